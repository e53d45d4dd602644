// Copying the bytes of one open file to another.
#pragma once

// Reads In to its end and writes everything to Out; false when a read or a write failed.
bool CopyAllBytes(int In, int Out);

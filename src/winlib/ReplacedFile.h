// Internal to the layer: what the writers that replace a whole file (the settings file, the PDF
// printer's document) share, so that a replaced file keeps its nature: a link stays a link and
// the file it points to is written, the permission bits stay, and a file the user may not write
// is refused as an editor refuses it.
#pragma once

#include <string>
#include <sys/types.h>

// Where a write to Path lands: the end of its chain of symbolic links, also when that end does
// not exist yet.
std::string LinkTarget(const std::string& Path);
// The permission bits of a new file: 0666 less the umask.
mode_t NewFileMode();
// 0 when the effective user may replace the existing file Target with a new one of its own
// making (the file may be written), else the errno that says why not.
int ReplaceRefusal(const std::string& Target);

// Internal to the layer: the part files a document is written to before it takes its target's
// place. Each has a short unique name in the target's folder (so any name that fits there as a
// target fits as a part file too) and is held with a lock while its job runs; one that no
// running copy of the program holds is left from a job that was killed, and is removed.
#pragma once

#include <string>

// Creates a new, empty part file in Folder and holds it: a descriptor open for reading and
// writing, whose lock lasts as long as it or a duplicate of it is open; -1 with errno set.
// Name receives the file's path.
int CreatePartFile(const std::string& Folder, std::string& Name);
// Removes the part files in Folder that no running copy of the program holds. Best effort.
void RemoveUnheldPartFiles(const std::string& Folder);

// Taking the database along into another folder.
#pragma once

#include "winlib/Classes.h"

// Copies the database From to To, where nothing is yet, as the file stands once what its
// journal or write-ahead log holds is settled: committed changes that are still in its -wal
// file come along, and a change that an ended run left uncommitted (a hot -journal) is undone.
// A copy cut short is never taken for the database: To appears whole or not at all.
void CopyDatabaseIfMissing(const AnsiString& From, const AnsiString& To);

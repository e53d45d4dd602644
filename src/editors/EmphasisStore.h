// Storing the per-line emphasis rows. Each change the user makes is one transaction; the rows
// held in memory and the list follow only once the file has taken it, and a change the file
// refuses is said, naming the cause, so that the list never shows a row that is not stored.
#pragma once

#include "shell/EmphasisRows.h"

#include <vector>

class TForm1;

namespace emphasis {

// Stores Row unless its number has one already (that row stays) and lists its number. False,
// after the message, when the file refused it.
bool Insert(TForm1* f, const TEmphasisRow& Row);
// Removes the rows of Numbers; false, after the message, when the file refused it.
bool Delete(TForm1* f, const std::vector<int>& Numbers);
// Removes the row of Current (when it has one) and the row of Row's number, and stores Row, as
// one change; false, after the message, when the file refused it.
bool Replace(TForm1* f, const int* Current, const TEmphasisRow& Row);

} // namespace emphasis

// The per-line emphasis rows of multi-line paper as the database last stored them. The preview,
// the print and the emphasis list read them here, so that drawing never waits for the file.
#pragma once

#include "winlib/Graphics.h"

#include <map>

struct TEmphasisRow {
    int No = 0;
    TColor Color = 0;
    double Size = 0;
    int Type = 0;
};

class TEmphasisRows {
  public:
    const TEmphasisRow* Find(int No) const {
        const auto it = rows_.find(No);
        return it == rows_.end() ? nullptr : &it->second;
    }
    void Put(const TEmphasisRow& Row) { rows_[Row.No] = Row; }
    void Remove(int No) { rows_.erase(No); }
    int Count() const { return static_cast<int>(rows_.size()); }

  private:
    std::map<int, TEmphasisRow> rows_;
};

// Internal: shapes of one colour repeated over a lattice, painted together row of pixels by row
// of pixels into a bitmap.
//
// Within one row of pixels, every column of a set paints the same pixels [a, b) from its left
// edge, for each row of the lattice that crosses it. The union over the lattice rows is found
// first, as runs of the shape's own columns; each run is then the column edges widened by its
// length (by doubling, kept per length) and moved into place. A page of overlapping shapes far
// larger than their pitch thus costs a few words a row of pixels, not one pass per pixel of every
// shape.
#pragma once

#include "Graphics.h"

#include <climits>
#include <cstdint>
#include <vector>

namespace cnv {

using LatticeWord = uint64_t;

// The left edges of a set of columns as bits from the leftmost.
class LatticeColumns {
  public:
    explicit LatticeColumns(std::vector<int> lefts); // not empty
    int Left() const { return left_; }
    int Right() const { return right_; }
    int WidestGap() const { return widestGap_; }
    // The edges widened to runs of N bits each (bit i set when an edge lies in (i - N, i]), made
    // when first asked for: a row of pixels of every column at once.
    const std::vector<LatticeWord>& Runs(int n);

  private:
    int left_ = 0, right_ = 0;                   // the first and the last left edge
    int widestGap_ = 0;                          // between neighbouring edges
    std::vector<std::vector<LatticeWord>> runs_; // by N; runs_[1] the edges themselves
};

// The pixels that the lattice rows crossing one row of pixels paint from a column's left edge,
// in the shape's own columns [0, Width).
class LatticeRowRuns {
  public:
    void Reset(int width);
    void Add(int a, int b);
    // A run centred on the same column as every other run given this way for this row: of such
    // nested runs only the widest counts.
    void AddCentred(int a, int b) {
        if (a < s_) s_ = a;
        if (b > e_) e_ = b;
    }
    bool Scattered() const { return any_; } // runs other than centred ones were given
    // Calls Visit(a, b) for each run of pixels [a, b), joined, left to right; false when none.
    template <class Visit> bool ForEach(Visit visit);

  private:
    int width_ = 0;
    std::vector<LatticeWord> bits_;
    bool any_ = false;
    int s_ = INT_MAX, e_ = INT_MIN;
};

// A shape as the lattice sees it: its height, and the runs of each of its rows.
class LatticeShape {
  public:
    virtual ~LatticeShape() = default;
    virtual int Height() const = 0;
    virtual void AddRow(int y, LatticeRowRuns& runs) = 0; // 0 <= y < Height()
};

// The shapes over the columns of one set: each lattice row puts one shape, its top at Top, at
// every column's left edge. Width bounds the runs of every shape of the group.
struct LatticeGroup {
    LatticeColumns* columns = nullptr;
    int width = 0;
    struct Row {
        int top;
        LatticeShape* shape;
    };
    std::vector<Row> rows;
};

// Paints the union of every group's shapes in Colour into the bitmap, inside Clip.
void PaintLattice(TBitmap& b, TColor colour, const TRect& clip, std::vector<LatticeGroup>& groups);

} // namespace cnv

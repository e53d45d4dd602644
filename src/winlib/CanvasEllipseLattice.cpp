// The ellipses of a lattice rasterised together: the union of RasterEllipse over every box, in
// one colour, painted by the lattice core with one group per column set and width.
#include "CanvasEllipse.h"
#include "CanvasLattice.h"

#include <algorithm>
#include <map>
#include <memory>

namespace cnv {

namespace {

// The rows of one size of ellipse, each worked out once when first needed. Whole rows go in as
// centred runs: every ellipse of one width is centred on the same column of its box.
class EllipseShape : public LatticeShape {
  public:
    EllipseShape(int w, int h, bool outlineOnly)
        : rows_(w, h), known_(h), done_(h, 0), outlineOnly_(outlineOnly) {}
    int Height() const override { return static_cast<int>(known_.size()); }
    void AddRow(int y, LatticeRowRuns& runs) override {
        if (!done_[y]) {
            known_[y] = rows_.At(y);
            done_[y] = 1;
        }
        const EllipseRows::Row& r = known_[y];
        if (r.s >= r.e) return;
        if (outlineOnly_ && r.inner) {
            runs.Add(r.s, r.is);
            runs.Add(r.ie, r.e);
        } else {
            runs.AddCentred(r.s, r.e);
        }
    }

  private:
    EllipseRows rows_;
    std::vector<EllipseRows::Row> known_;
    std::vector<char> done_;
    bool outlineOnly_;
};

} // namespace

void RasterEllipseLattice(TBitmap& b, const std::vector<Extents>& columnSets,
                          const std::vector<TEllipseRow>& rows, const TRect& clip,
                          const EllipsePaint& paint) {
    // The columns of each set by width: each width is a set of left edges of its own.
    std::vector<std::map<int, std::unique_ptr<LatticeColumns>>> sets;
    for (const Extents& set : columnSets) {
        std::map<int, std::vector<int>> lefts;
        for (auto [a, e] : set)
            if (a != e) lefts[std::abs(e - a)].push_back(std::min(a, e));
        auto& byWidth = sets.emplace_back();
        for (auto& [w, l] : lefts)
            byWidth[w] = std::make_unique<LatticeColumns>(std::move(l));
    }
    const bool outlineOnly = paint.outline && !paint.fill;
    std::map<std::pair<int, int>, std::unique_ptr<EllipseShape>> shapes;
    std::map<std::pair<int, int>, LatticeGroup> groups; // by set and width
    for (const TEllipseRow& row : rows) {
        if (row.Columns < 0 || row.Columns >= static_cast<int>(sets.size())) continue;
        const int top = std::min(row.Top, row.Bottom), h = std::abs(row.Bottom - row.Top);
        if (h == 0 || top >= clip.Bottom || top + h <= clip.Top) continue;
        for (auto& [w, columns] : sets[row.Columns]) {
            auto& shape = shapes[{w, h}];
            if (!shape) shape = std::make_unique<EllipseShape>(w, h, outlineOnly);
            LatticeGroup& g = groups[{row.Columns, w}];
            g.columns = columns.get();
            g.width = w;
            g.rows.push_back({top, shape.get()});
        }
    }
    std::vector<LatticeGroup> painted;
    for (auto& [key, g] : groups)
        painted.push_back(std::move(g));
    PaintLattice(b, paint.outline ? paint.pen : paint.brush, clip, painted);
}

} // namespace cnv

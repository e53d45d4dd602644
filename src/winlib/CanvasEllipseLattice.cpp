// The ellipses of a lattice rasterised together: the union of RasterEllipse over every box, in
// one colour, built as one bit set per row of pixels.
//
// Within one row of pixels, every column of one width paints the same pixels [a, b) from its left
// edge, for each row of the lattice that crosses it. The union over the lattice rows is found
// first, as runs of the shape's own columns; each run is then the column edges widened
// by its length (by doubling, kept per length) and moved into place. A page of overlapping discs
// far larger than their pitch thus costs a few words a row of pixels, not one pass per pixel of
// every disc.
#include "CanvasEllipse.h"
#include "RasterTarget.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <map>
#include <memory>

namespace cnv {

namespace {

using Word = uint64_t;
constexpr int kBits = 64;

int FloorDiv(int64_t a, int b) {
    return static_cast<int>(a >= 0 ? a / b : -((-a + b - 1) / b));
}

// Dst bit i |= Src bit (i - Shift), for the DstWords words of Dst.
void OrShifted(Word* dst, int dstWords, const std::vector<Word>& src, int64_t shift) {
    const int srcWords = static_cast<int>(src.size());
    const int64_t srcBits = static_cast<int64_t>(srcWords) * kBits;
    // Dst bits that can receive a source bit: [shift, shift + srcBits).
    const int first = std::max(0, FloorDiv(shift, kBits));
    const int last = std::min<int64_t>(dstWords - 1, FloorDiv(shift + srcBits - 1, kBits));
    if (first > last) return;
    // Dst word w takes source bits from w * 64 - Shift on: word q + (w - first), moved down by r.
    const int64_t from = int64_t(first) * kBits - shift;
    int q = FloorDiv(from, kBits);
    const int r = static_cast<int>(from - int64_t(q) * kBits);
    auto at = [&](int i) { return i >= 0 && i < srcWords ? src[i] : Word{0}; };
    for (int w = first; w <= last; ++w, ++q) {
        Word v = at(q) >> r;
        if (r) v |= at(q + 1) << (kBits - r);
        dst[w] |= v;
    }
}

// Bits |= Bits moved up by M bits (M >= 1); the top bits fall off.
void OrSelfShifted(std::vector<Word>& bits, int m) {
    const int q = m / kBits, r = m % kBits;
    // From the top down, so that every word read is still the one before the move.
    for (int w = static_cast<int>(bits.size()) - 1; w >= q; --w) {
        Word v = bits[w - q] << r;
        if (r && w - q - 1 >= 0) v |= bits[w - q - 1] >> (kBits - r);
        bits[w] |= v;
    }
}

// Sets bits [a, b) of Dst (clamped to [0, Bits)).
void SetRange(Word* dst, int bits, int64_t a, int64_t b) {
    a = std::max<int64_t>(a, 0);
    b = std::min<int64_t>(b, bits);
    for (int64_t i = a; i < b;) {
        const int w = static_cast<int>(i / kBits), o = static_cast<int>(i % kBits);
        const int n = static_cast<int>(std::min<int64_t>(kBits - o, b - i));
        dst[w] |= (n == kBits ? ~Word{0} : ((Word{1} << n) - 1) << o);
        i += n;
    }
}

// The columns of one width in one set: their left edges as bits from the leftmost, and the
// widest gap between neighbouring edges.
struct Columns {
    int left = 0, right = 0; // the first and the last left edge
    int widestGap = 0;
    std::vector<Word> edges;
    // The edges widened to runs of N bits each (bit i set when an edge lies in (i - N, i]), made
    // when first asked for: a row of pixels of every column at once.
    std::vector<std::vector<Word>> runs; // by N, empty until made
    const std::vector<Word>& Runs(int n) {
        if (static_cast<size_t>(n) >= runs.size()) runs.resize(static_cast<size_t>(n) + 1);
        std::vector<Word>& bits = runs[static_cast<size_t>(n)];
        if (!bits.empty()) return bits;
        bits = edges;
        bits.resize(edges.size() + static_cast<size_t>((n + kBits - 1) / kBits), 0);
        // Runs of Have bits, doubled while they can be, then widened by what is left: runs of
        // Have and of Have moved by up to Have overlap into one.
        int have = 1;
        for (; have * 2 <= n; have *= 2)
            OrSelfShifted(bits, have);
        if (have < n) OrSelfShifted(bits, n - have);
        return bits;
    }
};

std::map<int, Columns> ColumnsByWidth(const Extents& set) {
    std::map<int, std::vector<int>> lefts;
    for (auto [a, b] : set)
        if (a != b) lefts[std::abs(b - a)].push_back(std::min(a, b));
    std::map<int, Columns> byWidth;
    for (auto& [w, l] : lefts) {
        std::sort(l.begin(), l.end());
        l.erase(std::unique(l.begin(), l.end()), l.end());
        Columns& c = byWidth[w];
        c.left = l.front();
        c.right = l.back();
        c.edges.assign(static_cast<size_t>((int64_t(c.right) - c.left) / kBits + 1), 0);
        for (size_t i = 0; i < l.size(); ++i) {
            const int64_t bit = int64_t(l[i]) - c.left;
            c.edges[static_cast<size_t>(bit / kBits)] |= Word{1} << (bit % kBits);
            if (i > 0) c.widestGap = std::max(c.widestGap, l[i] - l[i - 1]);
        }
    }
    return byWidth;
}

// The rows of one size of ellipse, each worked out once when first needed.
class Shape {
  public:
    Shape(int w, int h) : rows_(w, h), known_(h), done_(h, 0) {}
    const EllipseRows::Row& At(int y) {
        if (!done_[y]) {
            known_[y] = rows_.At(y);
            done_[y] = 1;
        }
        return known_[y];
    }

  private:
    EllipseRows rows_;
    std::vector<EllipseRows::Row> known_;
    std::vector<char> done_;
};

// The ellipses of one width over the columns of one set: the lattice rows that use the set,
// ordered by their top.
struct Group {
    Columns* columns = nullptr;
    struct Row {
        int top, h;
        Shape* shape;
    };
    std::vector<Row> rows;
    int tallest = 0;
};

// The first bit of Bits (Words words) from X on that is set (On) or clear (!On); Words * 64 when
// there is none.
int NextBit(const Word* bits, int words, int x, bool on) {
    int w = x / kBits;
    if (w >= words) return words * kBits;
    Word v = (on ? bits[w] : ~bits[w]) & (~Word{0} << (x % kBits));
    while (!v) {
        if (++w == words) return w * kBits;
        v = on ? bits[w] : ~bits[w];
    }
    return w * kBits + __builtin_ctzll(v);
}

// Calls Visit(a, b) for each run [a, b) of set bits among the first N bits of Bits, left to right.
template <class Visit> void ForEachRunOfBits(const Word* bits, int n, Visit visit) {
    const int words = (n + kBits - 1) / kBits;
    for (int x = NextBit(bits, words, 0, true); x < n;) {
        const int e = std::min(n, NextBit(bits, words, x, false));
        visit(x, e);
        x = e < n ? NextBit(bits, words, e, true) : n;
    }
}

// The pixels of one row that the lattice rows crossing it paint from a column's left edge, as
// bits of the shape's own columns [0, W): marking them is cheaper than sorting the spans of a few
// hundred rows, and reading them back gives the spans joined.
class RowMask {
  public:
    void Reset(int w) {
        w_ = w;
        const size_t words = static_cast<size_t>((w + kBits - 1) / kBits);
        if (bits_.size() != words) bits_.resize(words);
        if (any_) std::fill(bits_.begin(), bits_.end(), Word{0});
        any_ = false;
    }
    void Add(int a, int b) {
        SetRange(bits_.data(), w_, a, b);
        any_ = true;
    }
    bool Any() const { return any_; }
    template <class Visit> void Runs(Visit visit) const { ForEachRunOfBits(bits_.data(), w_, visit); }

  private:
    int w_ = 0;
    std::vector<Word> bits_;
    bool any_ = false;
};

} // namespace

void RasterEllipseLattice(TBitmap& b, const std::vector<Extents>& columnSets,
                          const std::vector<TEllipseRow>& rows, const TRect& clip,
                          const EllipsePaint& paint) {
    const int width = clip.Width(), height = clip.Height();
    if (width <= 0 || height <= 0) return;
    const int words = (width + kBits - 1) / kBits;
    std::vector<Word> bits(static_cast<size_t>(words) * height, 0);
    const Word lastMask = width % kBits ? (Word{1} << (width % kBits)) - 1 : ~Word{0};
    auto isFull = [&](const Word* row) {
        for (int w = 0; w + 1 < words; ++w)
            if (row[w] != ~Word{0}) return false;
        return (row[words - 1] & lastMask) == lastMask;
    };

    std::vector<std::map<int, Columns>> sets;
    for (const Extents& set : columnSets)
        sets.push_back(ColumnsByWidth(set));
    std::map<std::pair<int, int>, std::unique_ptr<Shape>> shapes;
    std::map<std::pair<int, int>, Group> groups; // by set and width
    for (const TEllipseRow& row : rows) {
        if (row.Columns < 0 || row.Columns >= static_cast<int>(sets.size())) continue;
        const int top = std::min(row.Top, row.Bottom), h = std::abs(row.Bottom - row.Top);
        if (h == 0 || top >= clip.Bottom || top + h <= clip.Top) continue;
        for (auto& [w, columns] : sets[row.Columns]) {
            auto& shape = shapes[{w, h}];
            if (!shape) shape = std::make_unique<Shape>(w, h);
            Group& g = groups[{row.Columns, w}];
            g.columns = &columns;
            g.rows.push_back({top, h, shape.get()});
            g.tallest = std::max(g.tallest, h);
        }
    }
    for (auto& [key, g] : groups)
        std::stable_sort(g.rows.begin(), g.rows.end(),
                         [](const Group::Row& a, const Group::Row& b) { return a.top < b.top; });

    const bool outlineOnly = paint.outline && !paint.fill;
    RowMask mask;
    for (int y = clip.Top; y < clip.Bottom; ++y) {
        Word* out = bits.data() + static_cast<size_t>(y - clip.Top) * words;
        for (auto& [key, g] : groups) {
            // The rows that cross y: their tops lie in (y - tallest, y].
            auto from = std::upper_bound(g.rows.begin(), g.rows.end(), y - g.tallest,
                                         [](int v, const Group::Row& r) { return v < r.top; });
            mask.Reset(key.second);
            // Whole rows of ellipses of one width are centred on the same column, so of those only
            // the widest counts.
            int s = INT_MAX, e = INT_MIN;
            for (auto it = from; it != g.rows.end() && it->top <= y; ++it) {
                if (y >= it->top + it->h) continue;
                const EllipseRows::Row& r = it->shape->At(y - it->top);
                if (r.s >= r.e) continue;
                if (outlineOnly && r.inner) {
                    mask.Add(r.s, r.is);
                    mask.Add(r.ie, r.e);
                } else {
                    s = std::min(s, r.s);
                    e = std::max(e, r.e);
                }
            }
            if (s < e) mask.Add(s, e);
            if (!mask.Any()) continue;
            Columns& columns = *g.columns;
            mask.Runs([&](int a, int e) {
                // Pixels reaching from one edge to the next join every column's into one span.
                if (e - a >= columns.widestGap)
                    SetRange(out, width, int64_t(columns.left) + a - clip.Left,
                             int64_t(columns.right) + e - clip.Left);
                else
                    OrShifted(out, words, columns.Runs(e - a), int64_t(columns.left) + a - clip.Left);
            });
            if (isFull(out)) break;
        }
    }

    RasterTarget target(b, paint.outline ? paint.pen : paint.brush);
    for (int y = 0; y < height; ++y)
        ForEachRunOfBits(bits.data() + static_cast<size_t>(y) * words, width,
                         [&](int a, int e) { target.HSpan(clip.Left + a, clip.Left + e, clip.Top + y); });
}

} // namespace cnv

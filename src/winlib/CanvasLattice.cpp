// The lattice core: column edges as bit sets, the runs of one row joined, and the painting.
#include "CanvasLattice.h"
#include "RasterTarget.h"

#include <algorithm>

namespace cnv {

namespace {

using Word = LatticeWord;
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

} // namespace

LatticeColumns::LatticeColumns(std::vector<int> lefts) {
    std::sort(lefts.begin(), lefts.end());
    lefts.erase(std::unique(lefts.begin(), lefts.end()), lefts.end());
    left_ = lefts.front();
    right_ = lefts.back();
    runs_.resize(2);
    std::vector<Word>& edges = runs_[1];
    edges.assign(static_cast<size_t>((int64_t(right_) - left_) / kBits + 1), 0);
    for (size_t i = 0; i < lefts.size(); ++i) {
        const int64_t bit = int64_t(lefts[i]) - left_;
        edges[static_cast<size_t>(bit / kBits)] |= Word{1} << (bit % kBits);
        if (i > 0) widestGap_ = std::max(widestGap_, lefts[i] - lefts[i - 1]);
    }
}

const std::vector<Word>& LatticeColumns::Runs(int n) {
    if (static_cast<size_t>(n) >= runs_.size()) runs_.resize(static_cast<size_t>(n) + 1);
    std::vector<Word>& bits = runs_[static_cast<size_t>(n)];
    if (!bits.empty()) return bits;
    const std::vector<Word>& edges = runs_[1];
    bits = edges;
    bits.resize(edges.size() + static_cast<size_t>((n + kBits - 1) / kBits), 0);
    // Runs of Have bits, doubled while they can be, then widened by what is left: runs of Have
    // and of Have moved by up to Have overlap into one.
    int have = 1;
    for (; have * 2 <= n; have *= 2)
        OrSelfShifted(bits, have);
    if (have < n) OrSelfShifted(bits, n - have);
    return bits;
}

void LatticeRowRuns::Reset(int width) {
    width_ = width;
    const size_t words = static_cast<size_t>((width + kBits - 1) / kBits);
    if (bits_.size() != words) bits_.resize(words);
    if (any_) std::fill(bits_.begin(), bits_.end(), Word{0});
    any_ = false;
    s_ = INT_MAX;
    e_ = INT_MIN;
}

void LatticeRowRuns::Add(int a, int b) {
    SetRange(bits_.data(), width_, a, b);
    any_ = true;
}

template <class Visit> bool LatticeRowRuns::ForEach(Visit visit) {
    if (s_ < e_) Add(s_, e_);
    if (!any_) return false;
    ForEachRunOfBits(bits_.data(), width_, visit);
    return true;
}

void PaintLattice(TBitmap& b, TColor colour, const TRect& clip, std::vector<LatticeGroup>& groups) {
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

    // Each group's rows by their top, and the tallest of its shapes.
    std::vector<int> tallest(groups.size(), 0);
    for (size_t i = 0; i < groups.size(); ++i) {
        auto& rows = groups[i].rows;
        std::stable_sort(
            rows.begin(), rows.end(),
            [](const LatticeGroup::Row& a, const LatticeGroup::Row& b) { return a.top < b.top; });
        for (const LatticeGroup::Row& r : rows)
            tallest[i] = std::max(tallest[i], r.shape->Height());
    }

    LatticeRowRuns runs;
    // The runs of a few lattice rows at a time go onto the row of pixels, so that a row already
    // full (overlapping rings fill most rows after a few) ends the work on it. Centred runs keep
    // only the widest, so they wait for the whole row.
    constexpr int kRowsAtOnce = 16;
    for (int y = clip.Top; y < clip.Bottom; ++y) {
        Word* out = bits.data() + static_cast<size_t>(y - clip.Top) * words;
        bool full = false;
        for (size_t i = 0; i < groups.size() && !full; ++i) {
            LatticeGroup& g = groups[i];
            LatticeColumns& columns = *g.columns;
            auto paint = [&] {
                const bool any = runs.ForEach([&](int a, int e) {
                    // Pixels reaching from one edge to the next join every column's into one span.
                    if (e - a >= columns.WidestGap())
                        SetRange(out, width, int64_t(columns.Left()) + a - clip.Left,
                                 int64_t(columns.Right()) + e - clip.Left);
                    else
                        OrShifted(out, words, columns.Runs(e - a), int64_t(columns.Left()) + a - clip.Left);
                });
                full = any && isFull(out);
                runs.Reset(g.width);
            };
            // The rows that cross y: their tops lie in (y - tallest, y].
            auto from = std::upper_bound(g.rows.begin(), g.rows.end(), y - tallest[i],
                                         [](int v, const LatticeGroup::Row& r) { return v < r.top; });
            runs.Reset(g.width);
            int gathered = 0;
            for (auto it = from; it != g.rows.end() && it->top <= y && !full; ++it) {
                if (y >= it->top + it->shape->Height()) continue;
                it->shape->AddRow(y - it->top, runs);
                if (++gathered >= kRowsAtOnce && runs.Scattered()) {
                    paint();
                    gathered = 0;
                }
            }
            if (gathered > 0 && !full) paint();
        }
    }

    RasterTarget target(b, colour);
    for (int y = 0; y < height; ++y)
        ForEachRunOfBits(bits.data() + static_cast<size_t>(y) * words, width,
                         [&](int a, int e) { target.HSpan(clip.Left + a, clip.Left + e, clip.Top + y); });
}

} // namespace cnv

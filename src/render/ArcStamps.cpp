// Arc tiles that repeat in pixels, drawn once each and repeated over the canvas. Small circles
// by the thousand come in a few kinds only: a tile is fixed by the boxes of its rings and the
// points on the rim its division lines come from, counted from its first pixel, and a tile of a
// few pixels has only a few of each.
#include "render/ArcTile.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <unordered_map>

namespace arctile {

namespace {

// Along one axis: the first pixel a tile's marks take, how many they take, and the rings and the
// division ends (the centre first) counted from that pixel.
struct AxisShare {
    int base = 0, extent = 0;
    std::vector<int> rings, ends;
};

AxisShare ShareOf(const TileAxis& a) {
    AxisShare s;
    int lo = a.ends.centre, hi = a.ends.centre;
    for (int v : a.ends.at)
        lo = std::min(lo, v), hi = std::max(hi, v);
    for (auto [n, f] : a.rings.ends)
        lo = std::min({lo, n, f}), hi = std::max({hi, n, f});
    s.base = lo;
    s.extent = hi - lo + 1;
    for (size_t i = 0; i < a.rings.ends.size(); ++i)
        s.rings.insert(s.rings.end(),
                       {a.rings.first[i], a.rings.ends[i].first - lo, a.rings.ends[i].second - lo});
    s.ends.push_back(a.ends.centre - lo);
    for (int v : a.ends.at)
        s.ends.push_back(v - lo);
    return s;
}

TileAxis Moved(TileAxis a, int by) {
    a.ends.centre -= by;
    for (int& v : a.ends.at)
        v -= by;
    for (auto& [n, f] : a.rings.ends)
        n -= by, f -= by;
    return a;
}

struct KeyHash {
    size_t operator()(const std::vector<int>& key) const {
        uint64_t h = 1469598103934665603ull;
        for (int v : key)
            h = (h ^ static_cast<uint32_t>(v)) * 1099511628211ull;
        return static_cast<size_t>(h);
    }
};

// The columns (or rows) by kind: two of one kind draw the same pixels from their first pixel.
struct Kinds {
    std::vector<int> of, base;  // each one's kind and first pixel
    std::vector<size_t> sample; // one of each kind
    std::vector<int> extent;    // each kind's extent
};
Kinds KindsOf(const std::vector<TileAxis>& axes) {
    Kinds k;
    std::unordered_map<std::vector<int>, int, KeyHash> ids;
    for (size_t i = 0; i < axes.size(); ++i) {
        AxisShare s = ShareOf(axes[i]);
        // The rings, a separator no pixel can take, the division ends.
        s.rings.push_back(INT_MIN);
        s.rings.insert(s.rings.end(), s.ends.begin(), s.ends.end());
        const auto [it, added] = ids.try_emplace(std::move(s.rings), static_cast<int>(k.sample.size()));
        if (added) {
            k.sample.push_back(i);
            k.extent.push_back(s.extent);
        }
        k.of.push_back(it->second);
        k.base.push_back(s.base);
    }
    return k;
}

// What the tile of a column and a row (each moved to start at pixel 0) draws, as a key: its
// size, its centre, the boxes of its rings and the points its division lines come from. A box or
// a line drawn twice is the same pixels, so each counts once, in any order.
std::vector<int> TileKey(const TileAxis& x, const TileAxis& y, int width, int height) {
    std::vector<int> key = {width, height, x.ends.centre, y.ends.centre};
    // The rings, walked as DrawRings walks them.
    std::vector<std::array<int, 4>> boxes;
    for (size_t a = 0, b = 0; a < x.rings.first.size() && b < y.rings.first.size();) {
        boxes.push_back(
            {x.rings.ends[a].first, x.rings.ends[a].second, y.rings.ends[b].first, y.rings.ends[b].second});
        const int nextX = a + 1 < x.rings.first.size() ? x.rings.first[a + 1] : INT_MAX;
        const int nextY = b + 1 < y.rings.first.size() ? y.rings.first[b + 1] : INT_MAX;
        if (nextX == INT_MAX && nextY == INT_MAX) break;
        if (nextX <= nextY) ++a;
        if (nextY <= nextX) ++b;
    }
    std::sort(boxes.begin(), boxes.end());
    boxes.erase(std::unique(boxes.begin(), boxes.end()), boxes.end());
    key.push_back(static_cast<int>(boxes.size()));
    for (const auto& box : boxes)
        key.insert(key.end(), box.begin(), box.end());
    // The division lines, walked as DrawDivisions walks them.
    std::vector<std::pair<int, int>> points;
    size_t a = 0, b = 0;
    while (a < x.ends.changes.size() || b < y.ends.changes.size()) {
        const size_t p = a < x.ends.changes.size() ? x.ends.changes[a] : SIZE_MAX;
        const size_t q = b < y.ends.changes.size() ? y.ends.changes[b] : SIZE_MAX;
        const size_t d = std::min(p, q);
        points.emplace_back(x.ends.at[d], y.ends.at[d]);
        if (p == d) ++a;
        if (q == d) ++b;
    }
    std::sort(points.begin(), points.end());
    points.erase(std::unique(points.begin(), points.end()), points.end());
    for (auto [px, py] : points)
        key.insert(key.end(), {px, py});
    return key;
}

// A tile drawn alone and read back as runs of pixels.
TPixelShape TileShape(TBitmap& scratch, const ArcLayout& l, const TileAxis& column, const TileAxis& row,
                      int width, int height, int circleStyle, int divisionStyle) {
    scratch.SetSize(width, height);
    TCanvas* c = scratch.Canvas();
    c->Brush()->SetStyle(bsSolid);
    c->Brush()->SetColor(clWhite);
    c->FillRect(TRect(0, 0, width, height));
    c->Brush()->SetStyle(bsClear);
    c->Pen()->SetColor(clBlack);
    c->Pen()->SetWidth(1);
    c->Pen()->SetStyle(psSolid);
    DrawTileLines(c, l, column, row, circleStyle, divisionStyle);
    TPixelShape shape;
    shape.Rows.resize(static_cast<size_t>(height));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width;) {
            if (c->Pixel(x, y) == clWhite) {
                ++x;
                continue;
            }
            const int a = x;
            while (x < width && c->Pixel(x, y) != clWhite)
                ++x;
            shape.Rows[static_cast<size_t>(y)].emplace_back(a, x);
        }
    return shape;
}

} // namespace

bool StampTiles(TCanvas* c, const ArcLayout& l, const std::vector<TileAxis>& columns,
                const std::vector<TileAxis>& rows, int circleStyle, int divisionStyle) {
    if (c->Pen()->Mode() != pmCopy || c->Pen()->Width() != 1) return false;
    // Each kind of tile costs a drawing of its own: worth it only when tiles repeat often.
    const size_t tiles = columns.size() * rows.size(), most = tiles / 8;
    const Kinds across = KindsOf(columns), down = KindsOf(rows);
    if (across.sample.size() * down.sample.size() > tiles) return false;

    std::vector<TileAxis> movedColumns, movedRows;
    for (size_t col : across.sample)
        movedColumns.push_back(Moved(columns[col], across.base[col]));
    for (size_t row : down.sample)
        movedRows.push_back(Moved(rows[row], down.base[row]));
    // The kind of tile each column kind makes with each row kind.
    const size_t rowKinds = down.sample.size();
    std::vector<int> tileKind(across.sample.size() * rowKinds);
    std::unordered_map<std::vector<int>, int, KeyHash> tileIds;
    std::vector<std::pair<size_t, size_t>> tileSample;
    for (size_t i = 0; i < across.sample.size(); ++i)
        for (size_t j = 0; j < rowKinds; ++j) {
            const auto [it, added] =
                tileIds.try_emplace(TileKey(movedColumns[i], movedRows[j], across.extent[i], down.extent[j]),
                                    static_cast<int>(tileSample.size()));
            if (added) {
                if (tileSample.size() >= most) return false;
                tileSample.emplace_back(i, j);
            }
            tileKind[i * rowKinds + j] = it->second;
        }

    std::vector<TPixelShape> shapes;
    TBitmap scratch;
    scratch.SetPixelFormat(pf32bit);
    for (auto [i, j] : tileSample)
        shapes.push_back(TileShape(scratch, l, movedColumns[i], movedRows[j], across.extent[i],
                                   down.extent[j], circleStyle, divisionStyle));
    std::vector<TStamp> at;
    at.reserve(tiles);
    for (size_t col = 0; col < columns.size(); ++col)
        for (size_t row = 0; row < rows.size(); ++row)
            at.push_back({across.base[col], down.base[row],
                          tileKind[static_cast<size_t>(across.of[col]) * rowKinds +
                                   static_cast<size_t>(down.of[row])]});
    c->Stamps(shapes, at);
    return true;
}

} // namespace arctile

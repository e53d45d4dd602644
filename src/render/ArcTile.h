// What the arc paper's renderers share about one tile: where it lies along each axis, and how its
// rings and division lines are drawn.
#pragma once

#include "winlib/Graphics.h"

#include <cstddef>
#include <utility>
#include <vector>

namespace arctile {

// How one renderer places the tiles.
struct ArcLayout {
    float left = 0, top = 0;
    double scaleX = 0, scaleY = 0;
    bool fromCentre = false; // draw each division line outward instead of inward
    // Tiles whose rings or division lines lie closer together than a pixel are drawn as the
    // disc they fill (on a printed page, where each line costs its own bytes; see RingsFill and
    // LinesFill).
    bool discs = false;
    // Tiles that repeat in pixels are drawn once each and repeated (on a bitmap; see
    // StampTiles).
    bool stamps = false;
};

// The rings of the tiles of one column (or row) along that axis: where each ring starts and ends
// in pixels, for the first ring of every run of rings with the same two ends. The same for every
// tile of the column, so worked out once for it, however many rings there are.
struct RingEnds {
    std::vector<int> first;                // the ring that starts each run
    std::vector<std::pair<int, int>> ends; // its box along the axis, the far edge excluded
};

// The division ends of the tiles of one column (or row) along that axis: their pixel
// coordinates around the centre Centre, and the divisions at which the coordinate differs from
// the division before. The same for every tile of the column, so worked out once for it.
struct AxisEnds {
    int centre = 0;
    std::vector<int> at;
    std::vector<size_t> changes;
};

// What the tiles of one column (or of one row) share along that axis: where their division lines
// end and their rings lie, whether the rings fill the circle, and, where the division lines fill
// it, how far they reach.
struct TileAxis {
    AxisEnds ends;
    RingEnds rings;
    bool ringsFill = false;
    std::pair<int, int> reach{0, 0};
};

// The rings of one tile in the circles' line type, then its division lines in theirs.
void DrawTileLines(TCanvas* c, const ArcLayout& l, const TileAxis& column, const TileAxis& row,
                   int circleStyle, int divisionStyle);

// Every tile of Columns x Rows drawn line by line, in one colour with solid 1-pixel lines, each
// kind of tile that repeats in pixels drawn once and stamped wherever it lies: the same pixels as
// DrawTileLines on every tile. False, with nothing drawn, when too few tiles repeat for that to
// pay.
bool StampTiles(TCanvas* c, const ArcLayout& l, const std::vector<TileAxis>& columns,
                const std::vector<TileAxis>& rows, int circleStyle, int divisionStyle);

} // namespace arctile

// Arc paper: equal circles tiled at a pitch of one diameter, so neighbours touch. Each circle
// holds N concentric rings at equal radial steps (the outermost is the circle) and M radial
// division lines at equal angles from a base angle, counterclockwise with 0 pointing right.
#include "render/Unit4.h"

#include "render/ArcTile.h"

#include "render/RenderConventions.h"
#include "render/RepeatRange.h"
#include "shell/Unit1.h"
#include "shell/WholeNumbers.h"
#include "winlib/SysUtils.h"

#include <algorithm>
#include <cmath>
#include <climits>
#include <cstdint>
#include <utility>
#include <vector>

using namespace arctile;

namespace {
constexpr float kRadiansPerDegree = 0.017453292f;

// A line-type index 0 to 4 sets the pen style; any other value leaves the style as it is.
TPenStyle StyleAfter(TPenStyle current, int index) {
    return index >= 0 && index <= 4 ? PenStyleOf(index) : current;
}
void ApplyLineType(TCanvas* c, int index) {
    c->Pen()->SetStyle(StyleAfter(c->Pen()->Style(), index));
}

// Where the point at angle A degrees (0 to 360) lies on a circle of radius Rho, from its
// centre: each quadrant measured from its own axis in single precision.
struct Offset {
    double x, y;
};
Offset OffsetOnCircle(float a, float rho) {
    const float k = kRadiansPerDegree;
    if (a < 90)
        return {static_cast<double>(std::cos(a * k)) * rho,
                -(static_cast<double>(std::cos((90 - a) * k)) * rho)};
    if (a < 180)
        return {-(static_cast<double>(std::sin((a - 90) * k)) * rho),
                -(static_cast<double>(std::sin((90 - (a - 90)) * k)) * rho)};
    if (a < 270)
        return {-(static_cast<double>(std::cos((a - 180) * k)) * rho),
                static_cast<double>(std::cos((90 - (a - 180)) * k)) * rho};
    return {static_cast<double>(std::sin((a - 270) * k)) * rho,
            static_cast<double>(std::sin((90 - (a - 270)) * k)) * rho};
}

// The ends of the division lines on a circle of radius Rho, from its centre, in drawing order.
// The running angle is single precision: once a step no longer moves it, every further line is
// the one just drawn, and the list ends there. The same for every tile, so found once.
std::vector<Offset> DivisionEnds(int divisions, float rho) {
    std::vector<Offset> ends;
    if (divisions <= 0) return ends;
    const double step = 360.0 / divisions;
    float a = static_cast<float>(StrToFloat(Form1->ComboBoxCardinalPoint->Text()));
    for (int d = 0; d < divisions; ++d) {
        ends.push_back(OffsetOnCircle(a, rho));
        float next = static_cast<float>(a + step);
        if (next > 360) next = next - 360;
        if (next == a) break;
        a = next;
    }
    return ends;
}

// Ring k lies at Rho - k * Q from the centre: its outline takes the pixels that hold the points
// Centre - radius and Centre + radius, both included, so that it is as wide as its millimetres
// across wherever it lies.
RingEnds RingsAlong(double centre, double rho, double q, int rings) {
    RingEnds r;
    auto ends = [&](int k) {
        const double radius = std::fabs(rho - k * q);
        return std::pair(ToPixel(centre - radius), ToPixel(centre + radius) + 1);
    };
    ForEachRun(TIndexRange{0, rings}, ends, [&](int k, int) {
        r.first.push_back(k);
        r.ends.push_back(ends(k));
    });
    return r;
}

// Whether the rings along one axis fill their circle: from the outermost ring inwards each ring
// lies at most a pixel inside the one before (the outlines, a pixel wide, leave no gap between
// them), and the innermost, at most 2 pixels across, is solid. Rings a pixel or less apart always
// do, the innermost of N rings being 1/N of the diameter across.
bool RingsFill(const RingEnds& r) {
    if (r.ends.empty()) return false;
    for (size_t i = 0; i + 1 < r.ends.size(); ++i)
        if (std::abs(r.ends[i + 1].first - r.ends[i].first) > 1 ||
            std::abs(r.ends[i + 1].second - r.ends[i].second) > 1)
            return false;
    return std::abs(r.ends.back().second - r.ends.back().first) <= 2;
}

// Whether the division lines fill their circle: they go all round it, and the points where
// neighbours meet the rim lie at most a pixel apart. Their ends, truncated to pixels, then
// touch, and lines a pixel wide from one centre to touching ends cover everything between
// them; the outermost ring closes the rim.
bool LinesFill(const std::vector<Offset>& ends) {
    if (ends.size() < 3) return false;
    for (size_t d = 0; d < ends.size(); ++d) {
        const Offset a = ends[d], b = ends[(d + 1) % ends.size()];
        if (std::hypot(b.x - a.x, b.y - a.y) > 1.0) return false;
    }
    return true;
}

// A tile whose marks fill its circle, drawn as that disc: the ellipse filling Box.
void DrawDisc(TCanvas* c, const TRect& box) {
    c->Pen()->SetStyle(psSolid);
    c->Brush()->SetColor(c->Pen()->Color());
    c->Ellipse(box.Left, box.Top, box.Right, box.Bottom);
    c->Brush()->SetColor(clWhite);
    c->Brush()->SetStyle(bsClear);
}

// The rings of one tile; rings in the same pixels as the ring before are drawn once (the pixels
// change only where its column's or its row's ends change).
void DrawRings(TCanvas* c, const RingEnds& x, const RingEnds& y) {
    size_t i = 0, j = 0;
    while (i < x.first.size() && j < y.first.size()) {
        c->Ellipse(x.ends[i].first, y.ends[j].first, x.ends[i].second, y.ends[j].second);
        const int nextX = i + 1 < x.first.size() ? x.first[i + 1] : INT_MAX;
        const int nextY = j + 1 < y.first.size() ? y.first[j + 1] : INT_MAX;
        if (nextX == INT_MAX && nextY == INT_MAX) break;
        if (nextX <= nextY) ++i;
        if (nextY <= nextX) ++j;
    }
}

// The ends are measured across; Stretch turns a distance across into one along this axis.
AxisEnds EndsAlong(double centre, const std::vector<Offset>& ends, bool across, double stretch) {
    AxisEnds a;
    a.centre = ToPixel(centre);
    a.at.reserve(ends.size());
    for (size_t d = 0; d < ends.size(); ++d) {
        a.at.push_back(ToPixel(centre + (across ? ends[d].x : ends[d].y) * stretch));
        if (d == 0 || a.at[d] != a.at[d - 1]) a.changes.push_back(d);
    }
    return a;
}

// The division lines of one tile; a line to the same point as the line before is drawn once
// (the point moves only where its column's or its row's coordinate changes).
void DrawDivisions(TCanvas* c, const ArcLayout& l, const AxisEnds& x, const AxisEnds& y) {
    const TPoint centre(x.centre, y.centre);
    auto draw = [&](size_t d) {
        const TPoint p(x.at[d], y.at[d]);
        if (p == centre) return; // a line of no length: no pixel (the pen is a pixel wide)
        const TPoint from = l.fromCentre ? centre : p, to = l.fromCentre ? p : centre;
        c->MoveTo(from.x, from.y);
        c->LineTo(to.x, to.y);
    };
    size_t i = 0, j = 0;
    while (i < x.changes.size() || j < y.changes.size()) {
        const size_t a = i < x.changes.size() ? x.changes[i] : SIZE_MAX;
        const size_t b = j < y.changes.size() ? y.changes[j] : SIZE_MAX;
        const size_t d = std::min(a, b);
        draw(d);
        if (a == d) ++i;
        if (b == d) ++j;
    }
}

// The box of the outermost ring along both axes (right and bottom excluded).
TRect OuterRing(const RingEnds& x, const RingEnds& y) {
    return TRect(std::min(x.ends[0].first, x.ends[0].second), std::min(y.ends[0].first, y.ends[0].second),
                 std::max(x.ends[0].first, x.ends[0].second), std::max(y.ends[0].first, y.ends[0].second));
}

// The pixels the division lines of a tile reach along one axis, [first, last), drawn from the
// centre with the pixel on the rim left out.
std::pair<int, int> LinesReach(const AxisEnds& a) {
    const auto [lo, hi] = std::minmax_element(a.at.begin(), a.at.end());
    return {std::min(a.centre, *lo + 1), std::max(a.centre + 1, *hi)};
}

// How many tiles across and down: strict whole numbers (a text that is not one raises before
// anything is drawn), 0 counting as 1.
struct TileCounts {
    int across = 1, down = 1;
    bool None() const { return across < 0 || down < 0; } // a negative count draws nothing
};
TileCounts ReadTileCounts() {
    TileCounts n;
    n.across = StrToWhole(Form1->Edit37->Text());
    n.down = StrToWhole(Form1->Edit38->Text());
    if (n.across == 0) n.across = 1;
    if (n.down == 0) n.down = 1;
    return n;
}

// The sizes of a tile in pixels, the same for every tile, each axis at its own scale so that a
// circle stays round on a printer whose pixels are not square.
struct TileSize {
    double rhoX = 0, rhoY = 0; // the radius
    double qX = 0, qY = 0;     // the ring step
    float rho = 0;             // the radius the division ends are measured on, across
    double pitchX = 0, pitchY = 0;
};
TileSize TileSizeOf(const ArcLayout& l, float diameter, int rings) {
    TileSize t;
    t.rhoX = diameter * 0.5 * l.scaleX;
    t.rhoY = diameter * 0.5 * l.scaleY;
    t.rho = static_cast<float>(t.rhoX);
    // Fewer than one ring leaves only the division lines (the ring step would divide by zero).
    t.qX = rings > 0 ? t.rhoX / rings : 0.0;
    t.qY = rings > 0 ? t.rhoY / rings : 0.0;
    t.pitchX = diameter * l.scaleX;
    t.pitchY = diameter * l.scaleY;
    return t;
}

// The columns and rows of tiles that reach the canvas. Tiles wholly beyond it are skipped, so a
// huge count costs no more than a page.
struct TileRanges {
    TIndexRange columns, rows;
};
TileRanges TilesOnCanvas(const ArcLayout& l, const TileSize& t, const TileCounts& n, int width, int height) {
    const double loX = std::min(0.0, t.pitchX), hiX = std::max(0.0, t.pitchX) + 1;
    const double loY = std::min(0.0, t.pitchY), hiY = std::max(0.0, t.pitchY) + 1;
    constexpr double kMargin = 2.0;
    TileRanges r;
    r.columns = VisibleIndexes(
        n.across, t.pitchX, [&](int i) { return l.left + t.pitchX * i + loX; },
        [&](int i) { return l.left + t.pitchX * i + hiX; }, width, kMargin);
    r.rows = VisibleIndexes(
        n.down, t.pitchY, [&](int i) { return l.top + t.pitchY * i + loY; },
        [&](int i) { return l.top + t.pitchY * i + hiY; }, height, kMargin);
    return r;
}

TileAxis TileAxisAt(float band, double offset, const TileSize& t, int rings, const std::vector<Offset>& ends,
                    bool across, bool linesFill) {
    TileAxis a;
    const double rho = across ? t.rhoX : t.rhoY, centre = offset + band + rho;
    a.ends = EndsAlong(centre, ends, across, across || t.rhoX == 0 ? 1.0 : t.rhoY / t.rhoX);
    a.rings = RingsAlong(centre, rho, across ? t.qX : t.qY, std::max(rings, 0));
    a.ringsFill = RingsFill(a.rings);
    if (linesFill) a.reach = LinesReach(a.ends);
    return a;
}

// How a tile is drawn: line by line, or, on a printed page where its marks fill its circle, as a
// disc. Solid division lines that fill the circle inside a solid outermost ring cover the disc of
// the ring and of their own reach, with every other ring inside it; solid rings that fill the
// circle are the disc of the outermost ring, with the division lines drawn over it.
enum class TileDrawing { Lines, DiscOfRingAndLines, DiscUnderLines };
TileDrawing TileDrawingFor(const ArcLayout& l, TPenStyle current, int rings, int circleStyle,
                           int divisionStyle, bool linesFill, bool ringsFill) {
    if (!l.discs || rings < 1) return TileDrawing::Lines;
    // The styles the tile's rings and lines would be drawn in: a line type out of range keeps the
    // style in force.
    const TPenStyle ringStyle = StyleAfter(current, circleStyle);
    const TPenStyle lineStyle = StyleAfter(ringStyle, divisionStyle);
    if (ringStyle == psSolid && linesFill && lineStyle == psSolid) return TileDrawing::DiscOfRingAndLines;
    if (ringStyle == psSolid && ringsFill) return TileDrawing::DiscUnderLines;
    return TileDrawing::Lines;
}

void DrawTile(TCanvas* c, const ArcLayout& l, const TileAxis& column, const TileAxis& row, TileDrawing how,
              int circleStyle, int divisionStyle) {
    switch (how) {
    case TileDrawing::DiscOfRingAndLines: {
        const TRect ring = OuterRing(column.rings, row.rings);
        const auto [x0, x1] = column.reach;
        const auto [y0, y1] = row.reach;
        DrawDisc(c, TRect(std::min(ring.Left, x0), std::min(ring.Top, y0), std::max(ring.Right, x1),
                          std::max(ring.Bottom, y1)));
        return;
    }
    case TileDrawing::DiscUnderLines:
        DrawDisc(c, OuterRing(column.rings, row.rings));
        break;
    case TileDrawing::Lines:
        DrawTileLines(c, l, column, row, circleStyle, divisionStyle);
        return;
    }
    ApplyLineType(c, divisionStyle);
    DrawDivisions(c, l, column.ends, row.ends);
}

void DrawArcs(TCanvas* c, const ArcLayout& l, int width, int height, float diameter, int divisions, int rings,
              int circleStyle, int divisionStyle) {
    const TileCounts counts = ReadTileCounts();
    if (counts.None()) return;
    // A diameter of 0 gives empty rings and lines of no length: nothing to draw.
    if (diameter == 0) return;

    const TileSize size = TileSizeOf(l, diameter, rings);
    const TileRanges tiles = TilesOnCanvas(l, size, counts, width, height);
    const std::vector<Offset> ends = DivisionEnds(divisions, size.rho);
    const bool linesFill = l.discs && LinesFill(ends);
    std::vector<TileAxis> rowAxes, columnAxes;
    for (int row = tiles.rows.First; row < tiles.rows.Last; ++row)
        rowAxes.push_back(TileAxisAt(l.top, size.pitchY * row, size, rings, ends, false, linesFill));
    for (int col = tiles.columns.First; col < tiles.columns.Last; ++col)
        columnAxes.push_back(TileAxisAt(l.left, size.pitchX * col, size, rings, ends, true, linesFill));
    if (rowAxes.empty() || columnAxes.empty()) return;
    // Solid lines of one colour draw the same pixels in any order: repeated tiles may be stamped.
    const TPenStyle ringStyle = StyleAfter(c->Pen()->Style(), circleStyle);
    const TPenStyle lineStyle = StyleAfter(ringStyle, divisionStyle);
    if (l.stamps && ringStyle == psSolid && lineStyle == psSolid &&
        StampTiles(c, l, columnAxes, rowAxes, circleStyle, divisionStyle)) {
        c->Pen()->SetStyle(lineStyle);
        return;
    }
    for (const TileAxis& column : columnAxes) {
        for (const TileAxis& row : rowAxes) {
            const TileDrawing how = TileDrawingFor(l, c->Pen()->Style(), rings, circleStyle, divisionStyle,
                                                   linesFill, column.ringsFill && row.ringsFill);
            DrawTile(c, l, column, row, how, circleStyle, divisionStyle);
        }
    }
}
} // namespace

void arctile::DrawTileLines(TCanvas* c, const ArcLayout& l, const TileAxis& column, const TileAxis& row,
                            int circleStyle, int divisionStyle) {
    ApplyLineType(c, circleStyle);
    DrawRings(c, column.rings, row.rings);
    ApplyLineType(c, divisionStyle);
    DrawDivisions(c, l, column.ends, row.ends);
}

void PreviewArc(float Diameter, int Divisions, int Rings, int CircleStyle, int DivisionStyle) {
    TForm1* f = Form1;
    const float s = PreviewScaleSingle(f);
    const TPageSurface page = PreviewSurface(f, s, s);
    TCanvas* c = page.Canvas;
    c->Brush()->SetColor(clWhite);
    c->Pen()->SetColor(LineColor(f));
    c->Pen()->SetStyle(psSolid);
    c->Pen()->SetWidth(1);
    c->Brush()->SetStyle(bsClear);

    ArcLayout l;
    l.left = static_cast<float>(page.Left);
    l.top = static_cast<float>(page.Top);
    l.scaleX = l.scaleY = s;
    l.stamps = true;
    DrawArcs(c, l, page.Width, page.Height, Diameter, Divisions, Rings, CircleStyle, DivisionStyle);
}

void PrintArc(float Diameter, int Divisions, int Rings, int CircleStyle, int DivisionStyle) {
    TForm1* f = Form1;
    const TPageSurface page = PrintSurface(f);
    TCanvas* c = page.Canvas;
    c->Pen()->SetWidth(1);
    c->Pen()->SetStyle(psSolid);
    c->Brush()->SetColor(clWhite);
    c->Pen()->SetColor(LineColor(f));
    c->Brush()->SetStyle(bsClear);

    ArcLayout l;
    l.left = static_cast<float>(page.Left);
    l.top = static_cast<float>(page.Top);
    l.scaleX = f->PxPerMmX;
    l.scaleY = f->PxPerMmY;
    l.fromCentre = true;
    l.discs = true;
    DrawArcs(c, l, page.Width, page.Height, Diameter, Divisions, Rings, CircleStyle, DivisionStyle);
}

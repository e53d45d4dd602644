/*
 * Checks how TCanvas draws shapes on a small white TBitmap, by reading pixels back and comparing
 * them with expected pictures or with a second drawing. Each test makes a fresh bitmap with
 * MakeWhite, sets pen and brush state on its canvas, draws, and then reads the result with Pixel,
 * Picture or CountNonWhite. In the pictures each row ends in a newline and covers the rectangle
 * passed to Picture, with '.' for white pixels and '#' for drawn ones. The lattice test draws the
 * same ellipses twice, once through EllipseLattice and once one at a time, and needs every pixel
 * to match. The stamp test builds its expected grid from the shapes' own spans.
 */
#include "test_canvas_util.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

// Right and Bottom are exclusive: Rect(1,1,4,3) fills columns 1 to 3 and rows 1 to 2, which gives
// the two rows of three '#' in the first picture.
TEST(CanvasShapes, FillRectExcludesRightAndBottomAndSkipsEmptyOrInverted) {
    struct Case {
        TRect r;
        const char* picture; // 5 x 4 pixels
    } cases[] = {
        {Rect(1, 1, 4, 3), ".....\n.###.\n.###.\n.....\n"},
        {Rect(-3, -3, 1, 1), "#....\n.....\n.....\n.....\n"},
        {Rect(3, 1, 1, 3), ".....\n.....\n.....\n.....\n"},   // inverted
        {Rect(1, 3, 4, 1), ".....\n.....\n.....\n.....\n"},   // inverted
        {Rect(2, 1, 2, 3), ".....\n.....\n.....\n.....\n"},   // empty
        {Rect(4, 3, 99, 99), ".....\n.....\n.....\n....#\n"}, // clipped
    };
    // Clipping keeps only the part inside the 5 x 4 bitmap: Rect(-3,-3,1,1) leaves pixel (0,0),
    // and Rect(4,3,99,99) leaves pixel (4,3).
    for (const Case& c : cases) {
        TBitmap b;
        MakeWhite(b, 5, 4);
        b.Canvas()->Brush()->SetColor(clRed);
        b.Canvas()->FillRect(c.r);
        // The rectangle's four edges are streamed so that a failure shows which case it came from.
        EXPECT_EQ(Picture(b, Rect(0, 0, 5, 4)), c.picture)
            << c.r.Left << "," << c.r.Top << "," << c.r.Right << "," << c.r.Bottom;
    }
}

TEST(CanvasShapes, FillRectUsesBrushAndClearBrushFillsNothing) {
    TBitmap b;
    MakeWhite(b, 3, 1);
    TCanvas* c = b.Canvas();
    c->Brush()->SetColor(clBtnFace); // a system colour is resolved when drawn
    c->FillRect(Rect(0, 0, 1, 1));
    // ColorToRGB gives the colour clBtnFace resolves to, so the pixel must hold that colour and
    // not the system colour code.
    EXPECT_EQ(c->Pixel(0, 0), ColorToRGB(clBtnFace));
    // With bsClear the brush paints nothing, so pixel 1 stays white even though the brush colour
    // is still clBtnFace.
    c->Brush()->SetStyle(bsClear);
    c->FillRect(Rect(1, 0, 3, 1));
    EXPECT_EQ(c->Pixel(1, 0), clWhite);
}

TEST(CanvasShapes, RectangleOutlineWithPenAndInteriorWithBrush) {
    TBitmap b;
    MakeWhite(b, 6, 5);
    TCanvas* c = b.Canvas();
    c->Pen()->SetColor(clBlack);
    c->Brush()->SetColor(clBlue);
    // The pen outline covers columns 0 to 4 and rows 0 to 3, that is Right-1 and Bottom-1, and the
    // blue brush fills inside it.
    c->Rectangle(0, 0, 5, 4);
    for (int x = 0; x < 5; ++x) {
        EXPECT_EQ(c->Pixel(x, 0), clBlack);
        EXPECT_EQ(c->Pixel(x, 3), clBlack);
    }
    EXPECT_EQ(c->Pixel(0, 2), clBlack);
    EXPECT_EQ(c->Pixel(4, 2), clBlack);
    EXPECT_EQ(c->Pixel(2, 1), clBlue);
    EXPECT_EQ(c->Pixel(5, 0), clWhite); // right edge excluded
    EXPECT_EQ(c->Pixel(0, 4), clWhite); // bottom edge excluded

    // A clear brush keeps the blue interior and draws only the new red outline: (2,1) lies on its
    // top edge and (3,2) on its right edge, column 4-1.
    c->Brush()->SetStyle(bsClear);
    c->Pen()->SetColor(clRed);
    c->Rectangle(1, 1, 4, 3);
    EXPECT_EQ(c->Pixel(2, 1), clRed);
    EXPECT_EQ(c->Pixel(3, 2), clRed);
}

TEST(CanvasShapes, RectangleWithoutPenFillsOnePixelLess) {
    TBitmap b;
    MakeWhite(b, 5, 4);
    TCanvas* c = b.Canvas();
    c->Pen()->SetStyle(psClear);
    c->Brush()->SetColor(clBlack);
    // With psClear no outline is drawn and the fill stops one pixel short: Rect(0,0,4,3) fills
    // columns 0 to 2 and rows 0 to 1, as the picture shows.
    c->Rectangle(0, 0, 4, 3);
    EXPECT_EQ(Picture(b, Rect(0, 0, 5, 4)), "###..\n###..\n.....\n.....\n");
}

TEST(CanvasShapes, FrameRectIsOnePixelInBrushColour) {
    TBitmap b;
    MakeWhite(b, 6, 5);
    TCanvas* c = b.Canvas();
    c->Brush()->SetColor(clBlack);
    // FrameRect draws in the brush colour, not the pen colour: a one-pixel border on columns 1 to
    // 4 and rows 1 to 4, with row 4 being the last row of the bitmap.
    c->FrameRect(Rect(1, 1, 5, 5));
    EXPECT_EQ(Picture(b, Rect(0, 0, 6, 5)), "......\n.####.\n.#..#.\n.#..#.\n.####.\n");
}

TEST(CanvasShapes, EllipseStaysInsideItsBoundingBox) {
    // For every size the inked pixels must reach exactly columns 5 to 5+size-1 and rows 6 to
    // 6+size-1. They must touch each side of the bounding box and never cross it.
    for (int size : {2, 3, 4, 5, 8, 12, 25}) {
        TBitmap b;
        MakeWhite(b, 40, 40);
        TCanvas* c = b.Canvas();
        c->Brush()->SetColor(clBlack);
        c->Ellipse(5, 6, 5 + size, 6 + size);
        // The starting bounds lie outside the 40 x 40 bitmap, so the first inked pixel sets them.
        // If nothing is drawn they keep these values and all four checks fail.
        int minX = 99, maxX = -1, minY = 99, maxY = -1;
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 40; ++x)
                if (c->Pixel(x, y) != clWhite) {
                    minX = std::min(minX, x), maxX = std::max(maxX, x);
                    minY = std::min(minY, y), maxY = std::max(maxY, y);
                }
        EXPECT_EQ(minX, 5) << size;
        EXPECT_EQ(maxX, 5 + size - 1) << size;
        EXPECT_EQ(minY, 6) << size;
        EXPECT_EQ(maxY, 6 + size - 1) << size;
    }
}

TEST(CanvasShapes, SmallDotsAreSymmetric) {
    struct Case {
        int size;
        const char* picture;
    } cases[] = {{1, "#\n"}, {2, "##\n##\n"}, {3, ".#.\n###\n.#.\n"}, {4, ".##.\n####\n####\n.##.\n"}};
    for (const Case& c : cases) {
        TBitmap b;
        MakeWhite(b, 8, 8);
        b.Canvas()->Brush()->SetColor(clBlack);
        b.Canvas()->Ellipse(2, 2, 2 + c.size, 2 + c.size);
        EXPECT_EQ(Picture(b, Rect(2, 2, 2 + c.size, 2 + c.size)), c.picture) << c.size;
        // The non-white pixels of the whole bitmap are counted against the '#' in the picture, so
        // this also fails if anything is drawn outside the box.
        EXPECT_EQ(CountNonWhite(b),
                  static_cast<int>(std::count(c.picture, c.picture + strlen(c.picture), '#')));
    }
}

TEST(CanvasShapes, EllipseWithClearBrushIsHollow) {
    TBitmap b;
    MakeWhite(b, 30, 30);
    TCanvas* c = b.Canvas();
    c->Brush()->SetStyle(bsClear);
    // The pen keeps its starting colour, which these checks expect to be black. The 21 x 21
    // outline passes through (10,0) and (0,10), and the centre (10,10) stays white.
    c->Ellipse(0, 0, 21, 21);
    EXPECT_EQ(c->Pixel(10, 10), clWhite);
    EXPECT_EQ(c->Pixel(10, 0), clBlack);
    EXPECT_EQ(c->Pixel(0, 10), clBlack);
    // Setting a brush colour after bsClear makes the next ellipse filled again, as the red centre
    // shows, while the outline stays in the pen's black.
    c->Brush()->SetColor(clRed);
    c->Ellipse(0, 0, 21, 21);
    EXPECT_EQ(c->Pixel(10, 10), clRed);
    EXPECT_EQ(c->Pixel(10, 0), clBlack);
}

TEST(CanvasShapes, RoundRectFillsInsideItsBox) {
    TBitmap b;
    MakeWhite(b, 20, 12);
    TCanvas* c = b.Canvas();
    c->Brush()->SetColor(clBlack);
    // The shape covers columns 2 to 17 and rows 2 to 9. (10,9) is inked, (10,10) and (18,6) are
    // just outside, and the 5 x 5 rounding cuts off the corner (2,2).
    c->RoundRect(2, 2, 18, 10, 5, 5);
    EXPECT_EQ(c->Pixel(10, 2), clBlack);
    EXPECT_EQ(c->Pixel(10, 9), clBlack);
    EXPECT_EQ(c->Pixel(10, 10), clWhite);
    EXPECT_EQ(c->Pixel(18, 6), clWhite);
    EXPECT_EQ(c->Pixel(2, 2), clWhite); // rounded corner
}

TEST(CanvasShapes, StateStaysInTheCanvasBetweenCalls) {
    TBitmap b;
    MakeWhite(b, 4, 4);
    TCanvas* c = b.Canvas();
    c->Pen()->SetColor(clRed);
    c->Brush()->SetColor(clBlue);
    c->FillRect(Rect(0, 0, 1, 1));
    // The pen colour set before FillRect is still used by the lines. Each LineTo starts where the
    // last one ended, drawing along row 1 and then down column 3, and PenPos ends at the last
    // target.
    c->MoveTo(1, 1);
    c->LineTo(3, 1);
    c->LineTo(3, 3);
    EXPECT_EQ(c->Pixel(0, 0), clBlue);
    EXPECT_EQ(c->Pixel(2, 1), clRed);
    EXPECT_EQ(c->Pixel(3, 2), clRed);
    EXPECT_EQ(c->Pen()->Color(), clRed);
    EXPECT_EQ(c->PenPos(), Point(3, 3));
}

TEST(CanvasShapes, EllipseLatticeGivesThePictureOfEveryEllipse) {
    // Lattices of overlapping ellipses, partly off the bitmap on every side, in one or two column
    // sets, hollow, filled, or both in one colour; and those a bitmap cannot draw at once (a wide
    // or dashed pen, or two colours, where the order of the ellipses shows). Sizes from the
    // pitch itself to many times it; pitches a fraction over whole pixels. Sparse: the second set
    // holds only the first and the last column of the first, as merged dots draw their middle rows.
    struct Case {
        // size is both the number of columns and the number of rows. width and height are the
        // extent of each ellipse, pitchX and pitchY the whole-pixel spacing before the fractional
        // step, and shift moves the second column set right.
        int size, width, height, pitchX, pitchY, shift;
        TBrushStyle brush;
        TColor pen, fill;
        int penWidth;
        TPenStyle style;
        bool sparse = false;
    } cases[] = {
        {20, 30, 30, 4, 4, 2, bsClear, clBlack, clBlack, 1, psSolid},
        {20, 31, 24, 3, 5, 0, bsClear, clBlack, clBlack, 1, psSolid},
        {30, 9, 10, 8, 9, 3, bsSolid, clBlack, clBlack, 1, psSolid},
        {30, 2, 3, 3, 3, 1, bsClear, clBlack, clBlack, 1, psSolid},
        {25, 60, 55, 45, 40, 5, bsSolid, clRed, clRed, 1, psSolid},
        {20, 17, 17, -6, 6, 2, bsClear, clBlack, clBlack, 1, psSolid},
        {20, 17, 17, 14, 15, 2, bsSolid, clBlack, clBlack, 1, psClear},
        {15, 21, 21, 6, 6, 3, bsSolid, clBlack, clRed, 1, psSolid},
        {15, 21, 21, 6, 6, 3, bsClear, clBlack, clBlack, 3, psSolid},
        {15, 21, 21, 6, 6, 3, bsClear, clBlack, clBlack, 1, psDot},
        {30, 4, 4, 4, 4, 2, bsSolid, clBlack, clBlack, 1, psSolid},
        {30, 4, 5, 4, 4, 2, bsClear, clBlack, clBlack, 1, psSolid},
        {30, 5, 5, 4, 4, 2, bsSolid, clBlack, clBlack, 1, psSolid},
        {30, 5, 6, 4, 5, 1, bsClear, clBlack, clBlack, 1, psSolid},
        {12, 50, 47, 2, 2, 1, bsSolid, clBlack, clBlack, 1, psSolid},
        {12, 50, 47, 2, 2, 1, bsClear, clBlack, clBlack, 1, psSolid},
        {12, 47, 52, 3, 2, 1, bsClear, clBlack, clBlack, 1, psSolid},
        {12, 47, 52, 3, 2, 1, bsSolid, clBlack, clBlack, 1, psSolid, true},
        {12, 50, 47, 2, 2, 1, bsClear, clBlack, clBlack, 1, psSolid, true},
    };
    // The lattices start at -15 (or w+15) and at -12, so on a 90 x 70 bitmap they hang over every
    // edge.
    const int w = 90, h = 70;
    for (const Case& k : cases) {
        // Column and row extents as a renderer truncates them: widths and heights that differ
        // by a pixel here and there.
        std::vector<std::vector<std::pair<int, int>>> columns(2);
        for (int set = 0; set < 2; ++set)
            for (int j = 0; j < k.size; ++j) {
                // A negative pitchX starts at w+15 and runs leftwards. The 0.37 step makes
                // truncation give extents that vary by a pixel. For example, with pitchX 4, width
                // 30, j 1 and set 0: c = -15 + 4.37 = -10.63, left = int(-25.63) = -25 and right =
                // int(4.37) = 4.
                const double c = (k.pitchX < 0 ? w + 15 : -15) + j * (k.pitchX + 0.37) + set * k.shift;
                columns[set].push_back(
                    {static_cast<int>(c - k.width / 2.0), static_cast<int>(c + k.width / 2.0)});
            }
        if (k.sparse) columns[1] = {columns[0].front(), columns[0].back()};
        std::vector<TEllipseRow> rows;
        for (int i = 0; i < k.size; ++i) {
            // Rows use a 0.29 fractional step, and i % 2 makes them alternate between the two
            // column sets through TEllipseRow's column-set index.
            const double c = -12 + i * (k.pitchY + 0.29);
            rows.push_back(
                {static_cast<int>(c - k.height / 2.0), static_cast<int>(c + k.height / 2.0), i % 2});
        }
        // Both bitmaps get the same pen and brush. together is drawn by one EllipseLattice call,
        // and apart draws each ellipse on its own, row by row and left to right, which fixes the
        // order where two colours or wide or dashed pens make it show.
        TBitmap together, apart;
        for (TBitmap* b : {&together, &apart}) {
            MakeWhite(*b, w, h);
            TCanvas* c = b->Canvas();
            c->Pen()->SetColor(k.pen);
            c->Pen()->SetWidth(k.penWidth);
            c->Pen()->SetStyle(k.style);
            c->Brush()->SetColor(k.fill);
            c->Brush()->SetStyle(k.brush);
        }
        together.Canvas()->EllipseLattice(columns, rows);
        for (const TEllipseRow& row : rows)
            for (auto [left, right] : columns[row.Columns])
                apart.Canvas()->Ellipse(left, row.Top, right, row.Bottom);
        int differ = 0, ink = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // differ counts every pixel where the two drawings disagree. ink makes sure the
                // case draws something but does not fill the whole bitmap, so neither an empty nor
                // a fully inked result can pass by chance.
                differ += together.Canvas()->Pixel(x, y) != apart.Canvas()->Pixel(x, y);
                ink += apart.Canvas()->Pixel(x, y) != clWhite;
            }
        EXPECT_GT(ink, 0) << k.width << " x " << k.height;
        EXPECT_LT(ink, w * h) << k.width << " x " << k.height; // not so many that everything is inked
        EXPECT_EQ(differ, 0) << k.width << " x " << k.height << " at " << k.pitchX << ", " << k.pitchY;
    }
}

TEST(CanvasShapes, StampsPutEachShapeAtItsPlacesClippedByTheBitmap) {
    // A ring-like shape and a cross, overlapping each other and hanging over every edge.
    const std::vector<TPixelShape> shapes = {
        {{{{1, 4}}, {{0, 1}, {4, 5}}, {{0, 1}, {4, 5}}, {{1, 4}}}},
        {{{{2, 3}}, {{0, 5}}, {{2, 3}}}},
    };
    // Each TStamp holds X, Y and a shape index. Shape 0 is 5 wide and 4 high, shape 1 is a 5 x 3
    // cross, and the stamps at (-2,-1), (16,-2), (17,4) and (8,9) cross the left, top, right and
    // bottom of the 19 x 11 bitmap.
    const std::vector<TStamp> at = {{-2, -1, 0}, {3, 2, 1},   {5, 3, 0}, {17, 4, 1},
                                    {8, 9, 0},   {16, -2, 0}, {6, 6, 1}};
    const int w = 19, h = 11;
    TBitmap b;
    MakeWhite(b, w, h);
    // Stamps draws in the pen colour, so the expected inked pixels are red.
    b.Canvas()->Pen()->SetColor(clRed);
    b.Canvas()->Stamps(shapes, at);
    // The expected grid applies each stamp's half-open spans at its offset and drops pixels
    // outside the bitmap. Where stamps overlap a pixel is simply set twice.
    std::vector<std::vector<bool>> expected(h, std::vector<bool>(w, false));
    for (const TStamp& s : at)
        for (size_t y = 0; y < shapes[s.Shape].Rows.size(); ++y)
            for (auto [a, e] : shapes[s.Shape].Rows[y])
                for (int x = a; x < e; ++x) {
                    const int px = s.X + x, py = s.Y + static_cast<int>(y);
                    if (px >= 0 && py >= 0 && px < w && py < h) expected[py][px] = true;
                }
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            EXPECT_EQ(b.Canvas()->Pixel(x, y), expected[y][x] ? clRed : clWhite) << x << ", " << y;
}

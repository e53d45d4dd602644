// What differs between the preview's page and a printed sheet.
#include "SheetTargets.h"

#include "Abitmap.h"
#include "PixelMath.h"
#include "PrinterBorders.h"
#include "Unit1.h"
#include "editors/NumberText.h"
#include "render/RenderConventions.h"

#include <cmath>

namespace {
// A margin strip in printer pixels: the margin as typed, less 0.1 mm.
int Strip(const AnsiString& marginText, double pxPerMm) {
    return SaturatedPixels(SaturatedPixels(StrToFloat(marginText) * pxPerMm) - 0.1 * pxPerMm);
}

// A margin band in preview pixels: the millimetres truncated to whole ones, then scaled and
// truncated. Margins beyond any paper saturate, so the band covers the page instead of overflowing.
int BandPixels(double mm, float scale) {
    return SaturatedPixels(std::trunc(mm) * scale);
}

// The white strip that the print command lays over the picture along one edge, in preview pixels
// from the paper's edge: the margin as typed less 0.1 mm, at the printer's scale, and less the
// one pixel by which the strip stops short of it. The margin field stands in for a text that is
// no number or no longer the one the field was taken from.
double StripPixels(const AnsiString& marginText, double marginMm, double pxPerMm, double scale) {
    double mm;
    if (!TryStrToFloat(marginText, mm) || TwoDigitValue(mm) != marginMm) mm = marginMm;
    const double printerPx = SaturatedPixels(SaturatedPixels(mm * pxPerMm) - 0.1 * pxPerMm) - 1.0;
    return printerPx / pxPerMm * scale;
}
} // namespace

TPrintStrips PrintStripWidths(TForm1* f) {
    // The margins count from the paper's edges, the canvas from the printable area's: on a
    // printer with an unprintable border the strips end where the margins do, not a border
    // further in.
    TPrintStrips s;
    s.Top = Strip(f->eSpaceT->Text(), f->PxPerMmY) - f->PhysOffsetY;
    s.Left = Strip(f->eSpaceL->Text(), f->PxPerMmX) - f->PhysOffsetX;
    s.Right = Strip(f->eSpaceR->Text(), f->PxPerMmX) - f->PhysOffsetRight;
    s.Bottom = Strip(f->eSpaceB->Text(), f->PxPerMmY) - f->PhysOffsetBottom;
    return s;
}

TSheetTarget PrintSheetTarget(TForm1* f, const TPrintStrips& s) {
    TSheetTarget t;
    t.Canvas = f->PrinterRef->Canvas();
    t.Paper = clWhite; // sheets are white whatever the preview's paper colour
    t.PaperArea = TRect(0, 0, f->DrawableWidth, f->DrawableHeight);
    t.InkBeforePicture = true;
    t.Ink = f->ColorDialog1->Color();
    const int pw = f->PrinterRef->PageWidth(), ph = f->PrinterRef->PageHeight();
    t.Strips = {TRect(0, 0, pw, s.Top - 1), TRect(0, ph - s.Bottom + 1, pw, ph), TRect(0, 0, s.Left - 1, ph),
                TRect(pw - s.Right + 1, 0, pw, ph)};
    return t;
}

TSheetTarget PreviewSheetTarget(TForm1* f, float s) {
    TSheetTarget t;
    t.Preview = true;
    t.Canvas = f->PreviewBitmap->Canvas();
    t.Paper = f->PaperColor;
    const int W = f->PreviewBitmap->Width(), H = f->PreviewBitmap->Height();
    t.PaperArea = TRect(0, 0, W, H);
    // The paper's far edges, which the bitmap's size rounds.
    const double paperW = PreviewPaperWidth(f, s), paperH = PreviewPaperHeight(f, s);
    // The strips that hide the picture in the margins are those the print command lays.
    const double sT = StripPixels(f->eSpaceT->Text(), f->MarginTop, f->PxPerMmY, s);
    const double sL = StripPixels(f->eSpaceL->Text(), f->MarginLeft, f->PxPerMmX, s);
    const double sR = StripPixels(f->eSpaceR->Text(), f->MarginRight, f->PxPerMmX, s);
    const double sB = StripPixels(f->eSpaceB->Text(), f->MarginBottom, f->PxPerMmY, s);
    t.Strips = {TRect(0, 0, W, SaturatedPixels(sT)), TRect(0, SaturatedPixels(paperH - sB), W, H),
                TRect(0, 0, SaturatedPixels(sL), H), TRect(SaturatedPixels(paperW - sR), 0, W, H)};
    // The margin lines at the content rectangle's edges (margins, frame insets and what a frame
    // moved off the printer's border), truncated to whole millimetres, each from its own edge.
    const TContentBands bands = ContentBandsMm(f);
    t.MarginLines = f->SpaceLineView1->Checked();
    t.LineTop = BandPixels(bands.Top, s) - 1;
    t.LineLeft = BandPixels(bands.Left, s) - 1;
    t.LineRight = W - BandPixels(bands.Right, s);
    t.LineBottom = H - BandPixels(bands.Bottom, s);
    // Every pixel that lies wholly inside the printer's unprintable border stays bare paper.
    const TPageBorders border = PrinterBorderMm(f);
    t.HasBorder = border.Top > 0 || border.Left > 0 || border.Right > 0 || border.Bottom > 0;
    t.Border = {TRect(0, 0, W, SaturatedPixels(border.Top * s)),
                TRect(0, SaturatedPixels(std::ceil(paperH - border.Bottom * s)), W, H),
                TRect(0, 0, SaturatedPixels(border.Left * s), H),
                TRect(SaturatedPixels(std::ceil(paperW - border.Right * s)), 0, W, H)};
    return t;
}

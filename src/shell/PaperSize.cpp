/*
 * Gives the sheet's width and height in millimetres: the printable extent plus both unprintable
 * borders, converted from pixels.
 */
#include "PaperSize.h"

#include "Unit1.h"

#include <algorithm>
#include <cmath>

namespace {
// The printable extent in whole millimetres and the borders on both sides of it.
double SheetMm(const TForm1* Form, int extentIndex, int bordersPx, double pxPerMm) {
    if (!Form->PrinterRef) return 0;
    // Without a printer the length is 0. A zero scale leaves the borders out.
    return Form->PrinterRef->GetDeviceCaps(extentIndex) + (pxPerMm > 0 ? bordersPx / pxPerMm : 0.0);
}
} // namespace

double PaperWidthMm(const TForm1* Form) {
    return SheetMm(Form, HORZSIZE, Form->PhysOffsetX + Form->PhysOffsetRight, Form->PxPerMmX);
}

double PaperHeightMm(const TForm1* Form) {
    return SheetMm(Form, VERTSIZE, Form->PhysOffsetY + Form->PhysOffsetBottom, Form->PxPerMmY);
}

double PaperSideMm(const TForm1* Form) {
    return std::max(PaperWidthMm(Form), PaperHeightMm(Form));
}

bool WithinPaper(const TForm1* Form, double Mm) {
    // NaN and infinities fail, and a negative length is judged by its size.
    return std::isfinite(Mm) && std::fabs(Mm) <= PaperSideMm(Form);
}

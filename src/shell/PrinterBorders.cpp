#include "PrinterBorders.h"

#include "Unit1.h"
#include "editors/NumberText.h"

#include <cmath>

namespace {
double Mm(int px, double pxPerMm) {
    return pxPerMm > 0 ? px / pxPerMm : 0.0;
}
} // namespace

TPageBorders PrinterBorderMm(const TForm1* Form) {
    return {Mm(Form->PhysOffsetY, Form->PxPerMmY), Mm(Form->PhysOffsetX, Form->PxPerMmX),
            Mm(Form->PhysOffsetRight, Form->PxPerMmX), Mm(Form->PhysOffsetBottom, Form->PxPerMmY)};
}

double BorderMmOf(const TForm1* Form, const TEdit* box) {
    const TPageBorders b = PrinterBorderMm(Form);
    if (box == Form->eSpaceT) return b.Top;
    if (box == Form->eSpaceB) return b.Bottom;
    if (box == Form->eSpaceR) return b.Right;
    return b.Left;
}

double LeastMarginValue(double mm) {
    if (!(mm > 0)) return 0;
    // The unit of the second significant digit; a border that is already two digits (to a
    // hair of floating point) stays as it is.
    const double unit = std::pow(10.0, std::floor(std::log10(mm)) - 1);
    return std::ceil(mm / unit - 1e-9) * unit;
}

AnsiString LeastMarginText(double mm) {
    return TwoDigitText(LeastMarginValue(mm));
}

AnsiString LeastMarginCaption(const TForm1* Form) {
    const TPageBorders b = PrinterBorderMm(Form);
    const AnsiString t = LeastMarginText(b.Top), l = LeastMarginText(b.Left), r = LeastMarginText(b.Right),
                     d = LeastMarginText(b.Bottom);
    if (t == l && l == r && r == d) return "最低" + l + "mm";
    // Two lines, each as narrow as the group of margin boxes it stands in.
    return "最低 上" + t + " 左" + l + "\n右" + r + " 下" + d + "mm";
}

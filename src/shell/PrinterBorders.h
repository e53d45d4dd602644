// The printer's unprintable border along each edge of the page, and the smallest margins it
// leaves the margin boxes.
#pragma once

#include "winlib/System.h"

class TForm1;
class TEdit;

// Millimetres along each edge of the current page (0 on a printer that prints to the edges).
struct TPageBorders {
    double Top = 0, Left = 0, Right = 0, Bottom = 0;
};
TPageBorders PrinterBorderMm(const TForm1* Form);

// The border along the edge of one of the four margin boxes.
double BorderMmOf(const TForm1* Form, const TEdit* MarginBox);

// The text a margin box shows for a smallest margin of Mm: two significant digits, rounded up,
// so that the margin it gives never lies inside the border (12.02 -> "13", 6.35 -> "6.4").
AnsiString LeastMarginText(double Mm);
// The smallest margin of Mm as a number, as its text gives it.
double LeastMarginValue(double Mm);

// The caption of the smallest-margin label: one figure when every edge has the same border,
// else each edge's own, on two lines ("最低 上3.1 左5.1" and "右13 下6.4mm").
AnsiString LeastMarginCaption(const TForm1* Form);

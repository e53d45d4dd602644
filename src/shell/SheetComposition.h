// One composition of a page, the same for the preview and for every printed sheet: the paper,
// the background picture, the margin strips, the pattern, the margin lines, the page number, the
// mark and the frame, in that order, drawn onto a target that states what differs between the
// screen and the printer.
#pragma once

#include "winlib/Graphics.h"

#include <array>

class TForm1;

// Where a page is drawn and what is particular to that device.
struct TSheetTarget {
    // The preview's renderers at the screen's scale, or a sheet's at the printer's.
    bool Preview = false;
    TCanvas* Canvas = nullptr;
    // The paper: the preview's assumed paper colour, white on sheets.
    TColor Paper = clWhite;
    // What the paper fill covers, in canvas pixels.
    TRect PaperArea;
    // Before the picture a sheet takes the line colour for pen and brush; the preview's
    // renderers set their own.
    bool InkBeforePicture = false;
    TColor Ink = clBlack;
    // The margins kept clear of the picture (not of the pattern, which comes after them), each
    // as the device rounds it.
    std::array<TRect, 4> Strips{};
    // The dotted margin lines of the preview, when shown: from (Left, Top) along each edge of
    // the content rectangle to (Right, Bottom) within Width x Height.
    bool MarginLines = false;
    int LineTop = 0, LineLeft = 0, LineRight = 0, LineBottom = 0;
    // The printer's unprintable border, which the preview keeps as bare paper (sheets have none:
    // their canvas is the printable area).
    bool HasBorder = false;
    std::array<TRect, 4> Border{};
};

// Composes the current page onto Target. True when the paper kind's pattern was drawn and the
// sheet counts towards its print count (kinds 0 to 6, unless the blank option leaves it out).
bool ComposeSheet(TForm1* Form, const TSheetTarget& Target);

// Internal to the layer: a printer's page geometry in device pixels. The paper and the printable
// area are both measured from the paper's top-left corner; each edge of the paper has its own
// unprintable border.
#pragma once

#include "Classes.h"

struct TWSPageMetrics;

struct TPrinterGeometry {
    int dpiX = 600, dpiY = 600;
    TRect paper;     // (0, 0, paper width, paper height)
    TRect printable; // inside paper
    double printableWidthMm = 0, printableHeightMm = 0;
};

TPrinterGeometry PrinterGeometry(const TWSPageMetrics& Page);

// The unprintable borders along a sheet's four edges, in points.
struct TPaperBorders {
    double Left = 0, Top = 0, Right = 0, Bottom = 0;
};

// Where the borders of a portrait sheet lie on its landscape pages. A printer turns the portrait
// coordinates by Turn degrees for landscape (+90 counter-clockwise, -90 clockwise), so each
// border goes with its edge: at +90 the landscape page's top is the sheet's left edge, at -90
// its right edge.
TPaperBorders LandscapeBorders(const TPaperBorders& Portrait, int Turn);

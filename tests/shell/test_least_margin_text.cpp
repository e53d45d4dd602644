// The smallest margin a box shows for a printer's border: two significant digits, rounded up,
// so that the margin it gives never lies inside the border.
#include "shell/PrinterBorders.h"
#include "winlib/SysUtils.h"

#include <gtest/gtest.h>

TEST(LeastMarginText, RoundsUpToTheDigitsShown) {
    const struct {
        double borderMm;
        const char* text;
    } cases[] = {
        {12.02, "13"},     // rounded down it would be 12, inside the border
        {6.35, "6.4"},     // 18 pt
        {4.2333, "4.3"},   // 12 pt (100 pixels at 600 dpi)
        {4.2, "4.2"},      // already two digits: stays
        {9.95, "10"},      // into the next decade
        {0.0423, "0.043"}, // one pixel at 600 dpi
        {0, "0"},          // a printer that prints to the edge
        {-1, "0"},         // no border at all
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LeastMarginText(c.borderMm), c.text) << c.borderMm;
        EXPECT_GE(StrToFloat(LeastMarginText(c.borderMm)), c.borderMm) << c.borderMm;
    }
}

// Each margin from its own edge, and cell limits that a printer refresh takes by the editors' rule:
// faults that margins equal on opposite sides, or lengths of whole pixels, would hide.
#include "MainWindowFixture.h"

#include <cmath>

namespace {
struct Margins {
    const char *top, *left, *right, *bottom;
};

class LopsidedMarginsTest : public MainWindowTest {
  protected:
    void Paper(const char* name, TPrinterOrientation orientation = poPortrait) {
        DialogAnswer setup;
        setup.Kind = DialogKind::PrinterSetup;
        setup.PrinterName = PdfPrinterName;
        setup.PaperName = name;
        setup.Orientation = orientation;
        ScriptDialogAnswer(setup);
        f->PrintSetupExecute(f->PrintSetup);
    }
    // Each box its own margin, as typed, none coupled to another.
    void Type(const Margins& m) {
        f->CheckBox1->SetChecked(false);
        f->CheckBox9->SetChecked(false);
        f->CheckBox10->SetChecked(false);
        f->eSpaceT->UserSetText(m.top);
        f->eSpaceL->UserSetText(m.left);
        f->eSpaceR->UserSetText(m.right);
        f->eSpaceB->UserSetText(m.bottom);
    }
    double DevicePxPerMm() const { return Printer()->GetDeviceCaps(LOGPIXELSY) / 25.4; }
};

bool Blue(TABitmap* b, int x, int y) {
    return (b->Canvas()->Pixel(x, y) & 0xFFFFFF) == 0xFF0000;
}
// The columns (Across) or rows carrying a dotted blue line over most of the middle of the page.
std::vector<int> BlueLines(TABitmap* b, bool across) {
    const int length = across ? b->Height() : b->Width(), count = across ? b->Width() : b->Height();
    std::vector<int> lines;
    for (int i = 0; i < count; ++i) {
        int blue = 0;
        for (int j = length * 2 / 5; j < length * 3 / 5; ++j)
            blue += across ? Blue(b, i, j) : Blue(b, j, i);
        if (blue > length / 5 / 4) lines.push_back(i);
    }
    return lines;
}
} // namespace

TEST_F(LopsidedMarginsTest, EachMarginLineStandsFromItsOwnEdge) {
    struct Case {
        const char* paper;
        TPrinterOrientation orientation;
        int zoomIndex;
        double zoom;
        Margins margins;
    };
    const Case cases[] = {
        {"A4", poPortrait, 0, 1.0, {"12.6", "10", "30", "21.3"}},
        {"A4", poLandscape, 4, 0.5, {"7.7", "30.7", "10.4", "15.5"}},
        {"A3", poPortrait, 4, 0.5, {"33.3", "10.4", "30.7", "8.6"}},
        {"A3", poLandscape, 0, 1.0, {"21.3", "17.9", "5.5", "12.6"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.paper) + (c.orientation == poLandscape ? " landscape" : " portrait") +
                     " at " + std::to_string(c.zoom));
        Paper(c.paper, c.orientation);
        f->CheckBlank->SetChecked(true);
        f->ComboBox1->SetItemIndex(c.zoomIndex);
        f->ComboBox1Change(f->ComboBox1);
        Type(c.margins);
        f->UpdatePreview();
        TABitmap* b = f->PreviewBitmap;
        // A margin is kept to two significant digits (12.6 mm as 13, 7.7 as 7.7) and drawn in
        // whole millimetres at the screen's scale; the left and top lines stand a pixel inside,
        // the right and bottom ones count from the paper's far edges.
        const float s = static_cast<float>(ScreenPixelsPerInchX() / 25.4 * c.zoom);
        auto px = [&](const char* mm) {
            const double kept = StrToFloat(FloatToStrF(StrToFloat(mm), ffGeneral, 2, 2));
            return static_cast<int>(std::trunc(kept) * s);
        };
        EXPECT_EQ(BlueLines(b, true),
                  (std::vector<int>{px(c.margins.left) - 1, b->Width() - px(c.margins.right)}));
        EXPECT_EQ(BlueLines(b, false),
                  (std::vector<int>{px(c.margins.top) - 1, b->Height() - px(c.margins.bottom)}));
    }
}

TEST_F(LopsidedMarginsTest, APrinterRefreshKeepsTheCellSizesTheEditorsKeep) {
    struct Case {
        const char* paper;
        Margins margins;
        const char *across, *cellX, *down, *cellY;
    };
    // Down, the height is shared out in fractions of a pixel: 297 mm in 18 rows are 16.5 mm,
    // "17"; in whole pixels 16.47 mm, "16". With 7.7 and 10 mm margins (10.2 is kept as 10),
    // 15.52 mm, "16", against 15.50 mm, "15".
    const Case cases[] = {
        {"A4", {"0", "0", "0", "0"}, "13", "16", "18", "17"},
        {"A4", {"7.7", "10.4", "30.7", "10.2"}, "13", "13", "18", "16"},
        {"A3", {"12.6", "5.5", "17.9", "21.3"}, "7", "39", "20", "19"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.paper) + " " + c.margins.top + "/" + c.margins.bottom);
        Paper(c.paper);
        Type(c.margins);
        // The size first: the count typed next must fit cells of that size.
        f->eMmX->UserSetText(c.cellX);
        f->eDotX->UserSetText(c.across);
        f->eMmY->UserSetText(c.cellY);
        f->eDotY->UserSetText(c.down);
        ASSERT_EQ(f->eMmX->Text(), c.cellX) << "the editor keeps the size across";
        ASSERT_EQ(f->eDotX->Text(), c.across);
        ASSERT_EQ(f->eMmY->Text(), c.cellY) << "the editor keeps the size down";
        ASSERT_EQ(f->eDotY->Text(), c.down);
        // Opening and closing the print dialog measures the printer again.
        f->PrintDialog1Show(f->PrintDialog1);
        f->PrintDialog1Close(f->PrintDialog1);
        EXPECT_EQ(f->eMmX->Text(), c.cellX);
        EXPECT_EQ(f->eMmY->Text(), c.cellY);
        EXPECT_EQ(f->eDotX->Text(), c.across);
        EXPECT_EQ(f->eDotY->Text(), c.down);
    }
}

TEST_F(LopsidedMarginsTest, ASmallerPaperLowersTheCellsToWhatItsPrintableAreaHolds) {
    Paper("A3");
    Type({"7.7", "10.4", "30.7", "10.2"});
    f->eMmX->UserSetText("18");
    f->eDotX->UserSetText("13");
    f->eMmY->UserSetText("22");
    f->eDotY->UserSetText("18");
    ASSERT_EQ(f->eMmX->Text(), "18");
    ASSERT_EQ(f->eMmY->Text(), "22");
    Paper("A4");
    // Across, whole device pixels a cell; down, the printable height shared out exactly.
    const double ppm = DevicePxPerMm();
    // The margins as kept: 10.4 as 10, 30.7 as 31, 10.2 as 10.
    const double acrossMm = std::trunc(std::trunc((210 - 10 - 31) * ppm) / 13) / ppm;
    const double downMm = (297 - 7.7 - 10) / 18;
    EXPECT_EQ(f->eMmX->Text(), FloatToStrF(acrossMm, ffGeneral, 2, 2)) << acrossMm;
    EXPECT_EQ(f->eMmY->Text(), FloatToStrF(downMm, ffGeneral, 2, 2)) << downMm;
    EXPECT_EQ(f->eMmY->Text(), "16");
}

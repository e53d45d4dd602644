// The notebook header's date in the preview is as long as on the sheet, at every zoom: the
// preview's font is a whole number of pixels high, so the date is laid out at the height the
// sheet's font has and each character drawn where that puts it.
#include "SheetAgreement.h"
#include "render/HeaderDate.h"
#include "shell/MainWindowFixture.h"

#include <ctime>

namespace {
std::time_t Wednesday23Dec2026() {
    std::tm tm{};
    tm.tm_year = 2026 - 1900;
    tm.tm_mon = 11;
    tm.tm_mday = 23;
    tm.tm_hour = 12;
    tm.tm_isdst = -1;
    return std::mktime(&tm);
}

// The ink of the date between 8.5 and 13.7 mm from the top (above its underline at 14 mm), in
// the right half of a page W mm wide: its left and right ends in millimetres.
template <class Ink> std::pair<double, double> DateEnds(double pxPerMm, double widthMm, Ink ink) {
    int l = -1, r = -1;
    for (int y = static_cast<int>(8.5 * pxPerMm); y < static_cast<int>(13.7 * pxPerMm); ++y)
        for (int x = static_cast<int>(widthMm / 2 * pxPerMm); x < static_cast<int>(widthMm * pxPerMm); ++x)
            if (ink(x, y)) {
                if (l < 0 || x < l) l = x;
                if (x > r) r = x;
            }
    return {l / pxPerMm, (r + 1) / pxPerMm};
}
} // namespace

class NotebookDateLength : public MainWindowTest {
  protected:
    void TearDown() override {
        SetHeaderClock(nullptr);
        MainWindowTest::TearDown();
    }
};

TEST_F(NotebookDateLength, PreviewDateIsAsLongAsThePrintedOneAtEveryZoom) {
    SetHeaderClock(&Wednesday23Dec2026);
    for (TCheckBox* coupling : {f->CheckBox1, f->CheckBox9, f->CheckBox10})
        coupling->SetChecked(false);
    f->eSpaceL->SetText("12.5");
    f->eSpaceR->SetText("17.3");
    f->CheckBlank->SetChecked(true);
    f->Panel2->SetColor(clBlack);
    f->PaperColor = clWhite;
    f->FrameRadio1->SetChecked(true);
    f->CheckBoxHeader->SetChecked(true);
    f->HeadCheck1->SetChecked(true);

    const std::string pdf = PrintSheets("date.pdf");
    const printertest::GreyImage sheet = printertest::RenderPage(pdf, 1, sheet::kDpi);
    ASSERT_GT(sheet.width, 0);
    const double W = 210;
    const auto printed = DateEnds(sheet::kSheetPxPerMm, W, [&](int x, int y) {
        return x < sheet.width && y < sheet.height && sheet.At(x, y) < 128;
    });
    ASSERT_GT(printed.second, printed.first);
    // Right-aligned to the content's right edge, 17.3 mm from the paper's: a 5 mm text whose
    // field is the sample's width.
    EXPECT_LT(printed.second, W - 17.3);
    EXPECT_GT(printed.first, W / 2);

    const struct {
        int item;
        double zoom;
    } zooms[] = {{0, 1.0}, {4, 0.5}};
    for (const auto& z : zooms) {
        SCOPED_TRACE(z.zoom);
        f->ComboBox1->SetItemIndex(z.item);
        f->ComboBox1Change(f->ComboBox1);
        f->UpdatePreview();
        const double s = ScreenPixelsPerInchX() / 25.4 * z.zoom;
        TABitmap* b = f->PreviewBitmap;
        const auto shown = DateEnds(s, W, [&](int x, int y) {
            if (x >= b->Width() || y >= b->Height()) return false;
            const uint8_t* p = b->ScanLine(y) + 4 * x;
            return p[0] < 128 && p[1] < 128 && p[2] < 128;
        });
        // Both ends within a preview pixel, and a glyph's difference of a font a pixel lower.
        const double tol = 1 / s + 0.15;
        EXPECT_NEAR(shown.first, printed.first, tol);
        EXPECT_NEAR(shown.second, printed.second, tol);
    }
}

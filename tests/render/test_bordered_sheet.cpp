// The preview is the sheet, also on a printer that cannot print to the paper's edges: every
// decoration and item, printed through the print command on the built-in PDF printer acting as
// a printer with unprintable borders (the layer's stand-in for such a device, no CUPS needed),
// stands where its millimetres put it on the paper and where the preview shows it. The same
// cases run through CUPS queues with such borders in the CUPS suite.
#include "SheetCases.h"
#include "shell/MainWindowFixture.h"

#include "winlib/Printers.h"

namespace {

struct Border {
    const char* name;
    double left, top, right, bottom; // the unprintable borders of the portrait sheet, points
    bool landscape = false;
    // The borders as the page has them, points: the portrait sheet's, or in landscape the
    // edges' they print along (the sheet turned clockwise: the page's top is its right edge).
    double pageLeft = left, pageTop = top, pageRight = right, pageBottom = bottom;
};

int Px(double pt) {
    return static_cast<int>(std::ceil(pt * 600 / 72 - 1e-6));
}

class BorderedSheetTest : public MainWindowTest, public ::testing::WithParamInterface<Border> {
  protected:
    void SetUp() override {
        const Border& b = GetParam();
        SetPdfPrinterBordersForTest(b.left, b.top, b.right, b.bottom);
        MainWindowTest::SetUp();
        if (b.landscape) {
            ::Printer()->SetOrientation(poLandscape);
            f->RefreshPrinterMetrics();
        }
        ASSERT_EQ(f->PhysOffsetX, Px(b.pageLeft));
        ASSERT_EQ(f->PhysOffsetY, Px(b.pageTop));
        ASSERT_EQ(f->PhysOffsetRight, Px(b.pageRight));
        ASSERT_EQ(f->PhysOffsetBottom, Px(b.pageBottom));
    }
    void TearDown() override {
        MainWindowTest::TearDown();
        ::Printer()->SetOrientation(poPortrait);
        SetPdfPrinterBorderForTest(0, 0);
    }

    // A4 as the PDF printer prints it: 210 x 297 mm exactly, across in landscape.
    sheet::Paper A4() const {
        const Border& b = GetParam();
        const double w = 210 * 72 / 25.4, h = 297 * 72 / 25.4;
        return sheet::Paper::Points(b.landscape ? h : w, b.landscape ? w : h, b.pageLeft, b.pageTop,
                                    b.pageRight, b.pageBottom);
    }
    // One sheet through the print command onto the PDF printer; the document's path.
    sheet::PrintPage Printer() {
        return [this] {
            const std::string pdf = PrintSheets("sheet" + std::to_string(++printed_) + ".pdf");
            EXPECT_TRUE(ShownMessages().empty()) << ShownMessages().front().Text;
            return std::filesystem::exists(pdf) ? pdf : std::string();
        };
    }

  private:
    int printed_ = 0;
};

TEST_P(BorderedSheetTest, NotebookHeader) {
    sheet::NotebookHeader(f, A4(), Printer());
}
TEST_P(BorderedSheetTest, RulerScales) {
    sheet::RulerScales(f, A4(), Printer(), false);
}
TEST_P(BorderedSheetTest, RulerScalesKeepEveryRowOfTheGrid) {
    sheet::RulerScales(f, A4(), Printer(), true);
}
TEST_P(BorderedSheetTest, NamePlate) {
    sheet::NamePlate(f, A4(), Printer());
}
TEST_P(BorderedSheetTest, NameBox) {
    sheet::NameBox(f, A4(), Printer());
}
TEST_P(BorderedSheetTest, MarkInEachCorner) {
    sheet::Mark(f, A4(), Printer());
}
TEST_P(BorderedSheetTest, PageNumber) {
    sheet::PageNumber(f, A4(), Printer());
}
TEST_P(BorderedSheetTest, TextItemsNearEachEdge) {
    sheet::TextItemsNearTheEdges(f, A4(), Printer());
}
TEST_P(BorderedSheetTest, PictureFromTheContentOrigin) {
    sheet::Picture(f, A4(), Printer(), false);
}
TEST_P(BorderedSheetTest, PictureIgnoringTheMargins) {
    sheet::Picture(f, A4(), Printer(), true);
}
TEST_P(BorderedSheetTest, PictureOverThePageUnderLopsidedMargins) {
    sheet::PictureOverThePage(f, A4(), Printer(), false);
}
TEST_P(BorderedSheetTest, PictureOverThePageIgnoringTheMargins) {
    sheet::PictureOverThePage(f, A4(), Printer(), true);
}
TEST_P(BorderedSheetTest, PictureUnderTheNotebookHeader) {
    sheet::PictureUnderTheNotebook(f, A4(), Printer());
}

TEST_P(BorderedSheetTest, ManuscriptWithoutMarginsKeepsTheFrameOnThePaperEdge) {
    sheet::ManuscriptWithoutMargins(f, A4(), Printer(), "10", "20");
}
TEST_P(BorderedSheetTest, ManuscriptWithoutMarginsKeepsTheFrameOnTheRightEdge) {
    sheet::ManuscriptWithoutMargins(f, A4(), Printer(), "20", "5");
}

INSTANTIATE_TEST_SUITE_P(
    Printers, BorderedSheetTest,
    ::testing::Values(Border{"PdfPrinter", 0, 0, 0, 0}, Border{"Border4_23mm", 12, 12, 12, 12},
                      Border{"Sides6_35mmTopBottom12_7mm", 18, 36, 18, 36},
                      // An inkjet's: left 5.0, top 3.0, right 12.0, bottom 13.6 mm.
                      Border{"FourBordersPortrait", 14.2, 8.6, 34.1, 38.5},
                      Border{"FourBordersLandscape", 14.2, 8.6, 34.1, 38.5, true, 8.6, 34.1, 38.5, 14.2}),
    [](const ::testing::TestParamInfo<Border>& i) { return std::string(i.param.name); });

} // namespace

// A thick line reaches a printer page as one filled rectangle rather than as a line for every
// device row it covers. The sheet must come out the same: each page below is printed both ways
// through the print command, rendered at 600 dpi, and compared pixel for pixel.
#include "RenderTestUtil.h"
#include "shell/MainWindowFixture.h"

#include "render/StackPass.h"
#include "winlib/test_printer_util.h"

#include <functional>
#include <ostream>
#include <string>

namespace {

struct StackPage {
    const char* name;
    int kind; // the paper tab
    std::function<void(TForm1*)> setup;
};

void PrintTo(const StackPage& p, std::ostream* os) {
    *os << p.name;
}

// Lopsided margins, none a whole number of device pixels at 600 dpi.
void LopsidedMargins(TForm1* f) {
    f->eSpaceT->SetText("12.3");
    f->eSpaceL->SetText("7.9");
    f->eSpaceR->SetText("21.1");
    f->eSpaceB->SetText("16.4");
}

const StackPage kPages[] = {
    {"graph, thick solid lines and dashed emphasis", 0,
     [](TForm1* f) {
         f->eMmX->SetText("4.3");
         f->eMmY->SetText("3.7");
         f->eDotX->SetText("40");
         f->eDotY->SetText("60");
         f->Edit32->SetText("0.37");
         f->Edit33->SetText("0.93");
         f->CheckGraphPaper1->SetChecked(true);
         f->Edit1->SetText("5");
         f->Edit27->SetText("7");
         f->ComboBox8->SetItemIndex(1); // dashed emphasis: still drawn row by row
         f->ExColorPanel1->SetColor(clRed);
         f->ExColorPanel1Y->SetColor(clBlue);
     }},
    {"graph, lines thicker than their pitch", 0,
     [](TForm1* f) {
         f->eMmX->SetText("1.0");
         f->eMmY->SetText("1.3");
         f->eDotX->SetText("70");
         f->eDotY->SetText("90");
         f->Edit32->SetText("1.7");
         f->Edit33->SetText("2.45");
         f->CheckGraphPaper1->SetChecked(true);
         f->Edit1->SetText("3");
         f->Edit27->SetText("4");
     }},
    {"multi-line, thick lines with group emphasis", 3,
     [](TForm1* f) {
         f->EditLineSize->SetText("0.45");
         f->EditLineSizeEx->SetText("1.15");
         f->CheckMultiline1->SetChecked(true);
         f->Edit3->SetText("5"); // the interval equal to the lines of a group
         f->ExColorPanel2->SetColor(clGreen);
     }},
    {"log paper", 1, [](TForm1*) {}},
    {"manuscript paper", 2, [](TForm1*) {}},
    {"slanted paper", 4, [](TForm1*) {}},
    {"grid", 5, [](TForm1*) {}},
    {"arcs", 6, [](TForm1*) {}},
};

class StackRectanglesTest : public MainWindowTest, public ::testing::WithParamInterface<StackPage> {
  protected:
    void TearDown() override {
        TStackPass::DrawRowByRow(false);
        MainWindowTest::TearDown();
    }
};

} // namespace

TEST_P(StackRectanglesTest, TheSheetIsThePixelsTheRowsGave) {
    const StackPage& page = GetParam();
    LopsidedMargins(f);
    f->PageControl1->SetActivePageIndex(page.kind);
    page.setup(f);

    const std::string filled = PrintSheets("filled.pdf");
    TStackPass::DrawRowByRow(true);
    const std::string rows = PrintSheets("rows.pdf");
    TStackPass::DrawRowByRow(false);

    const rendertest::Image a = rendertest::RenderPdfPage(filled, 600);
    const rendertest::Image b = rendertest::RenderPdfPage(rows, 600);
    ASSERT_GT(a.width, 4000);
    ASSERT_EQ(a.width, b.width);
    ASSERT_EQ(a.height, b.height);
    long differing = 0, ink = 0;
    for (size_t i = 0; i < a.pixels.size(); ++i) {
        differing += a.pixels[i] != b.pixels[i];
        ink += b.pixels[i] != 255;
    }
    EXPECT_GT(ink, 0) << "nothing printed";
    EXPECT_EQ(differing, 0) << "of " << a.pixels.size() << " pixels";
    // A page of stacks is written smaller; other pages are not changed at all.
    const size_t filledBytes = printertest::ReadFile(filled).size();
    const size_t rowBytes = printertest::ReadFile(rows).size();
    if (page.kind == 0 || page.kind == 3)
        EXPECT_LT(filledBytes, rowBytes);
    else
        EXPECT_EQ(filledBytes, rowBytes);
}

INSTANTIATE_TEST_SUITE_P(EveryPaperKind, StackRectanglesTest, ::testing::ValuesIn(kPages),
                         [](const ::testing::TestParamInfo<StackPage>& i) {
                             std::string n;
                             for (const char* c = i.param.name; *c; ++c)
                                 n += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                             return n + "_" + std::to_string(i.index);
                         });

// Arc paper at true size: every ring printed through the print command to the PDF printer,
// rendered at 600 dpi, crosses the lines through its circle's centre where its radius puts it,
// millimetres x 600 / 25.4 from the paper's edge, within a device pixel; the preview at 100 %
// shows each within a preview pixel of the sheet.
#include "SheetAgreement.h"
#include "shell/MainWindowFixture.h"

#include "winlib/PrintDialogs.h"

#include <algorithm>
#include <vector>

namespace {

struct ArcSheet {
    const char* paper;
    double widthMm, heightMm; // as printed, orientation applied
    TPrinterOrientation orientation;
    const char* diameter;
    double diameterMm;
    int rings;
};

void PrintTo(const ArcSheet& s, std::ostream* os) {
    *os << s.paper << (s.orientation == poLandscape ? " landscape, " : " portrait, ") << s.diameter << " mm, "
        << s.rings << " rings";
}

class ArcTrueRadius : public MainWindowTest, public ::testing::WithParamInterface<ArcSheet> {};

// The ring crossings of a line through the centres of the first row (or column) of two tiles
// that touch, from the tiles' near edge Edge mm: each ring on either side of each centre, the
// two outermost rings where the tiles touch counted once.
std::vector<double> Crossings(double edge, double d, int rings) {
    std::vector<double> at;
    for (int tile = 0; tile < 2; ++tile) {
        const double centre = edge + d * (tile + 0.5);
        for (int k = 0; k < rings; ++k) {
            const double r = d / 2 * (1 - static_cast<double>(k) / rings);
            at.push_back(centre - r);
            at.push_back(centre + r);
        }
    }
    std::sort(at.begin(), at.end());
    at.erase(std::unique(at.begin(), at.end(), [](double a, double b) { return std::fabs(a - b) < 1e-9; }),
             at.end());
    return at;
}

TEST_P(ArcTrueRadius, EveryRingLiesWithinAPixelOfItsRadius) {
    const ArcSheet& p = GetParam();
    DialogAnswer setup;
    setup.Kind = DialogKind::PrinterSetup;
    setup.PrinterName = PdfPrinterName;
    setup.PaperName = p.paper;
    setup.Orientation = p.orientation;
    ScriptDialogAnswer(setup);
    f->PrintSetupExecute(f->PrintSetup);

    // A plain white page in black, margins that differ on every side and fall between pixels
    // (the boxes keep two digits).
    const double left = 9.7, top = 8.3;
    f->eSpaceL->SetText("9.7");
    f->eSpaceT->SetText("8.3");
    f->eSpaceR->SetText("21");
    f->eSpaceB->SetText("13");
    f->Panel2->SetColor(clBlack);
    f->ColorDialog1->SetColor(clBlack);
    f->PaperColor = clWhite;
    f->Panel1->SetColor(clWhite);
    f->SpaceLineView1->SetChecked(false);
    f->CheckBox2->SetChecked(false);
    f->MarkPos = 0;
    f->CheckBoxHeader->SetChecked(false);
    ASSERT_EQ(f->MarginLeft, left);
    ASSERT_EQ(f->MarginTop, top);
    ASSERT_EQ(f->FrameInsetLeft, 0);
    ASSERT_EQ(f->FrameInsetTop, 0);
    f->PageControl1->SetActivePageIndex(6);
    f->Edit24->SetText(p.diameter);
    f->Edit25->SetText(IntToStr(p.rings));
    f->Edit26->SetText("0");
    f->Edit37->SetText("2");
    f->Edit38->SetText("2");

    sheet::Capture c(f, sheet::Paper{p.widthMm, p.heightMm, 0, 0, p.widthMm, p.heightMm});
    ASSERT_TRUE(c.Take([&] {
        const std::string pdf = PrintSheets("arc.pdf");
        return std::filesystem::exists(pdf) ? pdf : std::string();
    })) << "no sheet printed";
    EXPECT_TRUE(ShownMessages().empty()) << ShownMessages().front().Text;

    const double d = p.diameterMm;
    const double devicePx = 25.4 / sheet::kDpi, previewPx = 1 / sheet::Capture::PreviewScale();
    struct Line {
        const char* what;
        bool down;
        double at, edge;
    };
    for (const Line& l : {Line{"across the first row's centres", false, top + d / 2, left},
                          Line{"down the first column's centres", true, left + d / 2, top}}) {
        SCOPED_TRACE(l.what);
        const std::vector<double> expected = Crossings(l.edge, d, p.rings);
        const std::vector<double> printed = c.SheetLines(l.down, l.at, l.edge - 2, l.edge + 2 * d + 2);
        const std::vector<double> shown = c.PreviewLines(l.down, l.at, l.edge - 2, l.edge + 2 * d + 2);
        ASSERT_EQ(printed.size(), expected.size()) << sheet::Capture::Join(printed);
        ASSERT_EQ(shown.size(), printed.size()) << sheet::Capture::Join(shown);
        for (size_t i = 0; i < expected.size(); ++i) {
            EXPECT_NEAR(printed[i], expected[i], devicePx) << "crossing " << i << " on the sheet";
            EXPECT_NEAR(shown[i], printed[i], previewPx) << "crossing " << i << " on the preview";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Papers, ArcTrueRadius,
                         ::testing::Values(ArcSheet{"A4", 210, 297, poPortrait, "37.3", 37.3, 5},
                                           ArcSheet{"A3", 420, 297, poLandscape, "91.7", 91.7, 7},
                                           ArcSheet{"A4", 297, 210, poLandscape, "23.45", 23.45, 3}),
                         [](const ::testing::TestParamInfo<ArcSheet>& i) {
                             return std::string(i.param.paper) +
                                    (i.param.orientation == poLandscape ? "Landscape" : "Portrait");
                         });

} // namespace

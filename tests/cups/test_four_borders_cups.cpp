// Queues whose sheets have a border of their own along each edge (their PPDs' imageable areas,
// tests/cups/private-cupsd.sh), at 600 and 1200 dpi, on A4, A3 and a sheet of the queue's own,
// portrait and landscape. The borders expected on each page are written out here from the PPDs'
// figures, turned by hand for landscape: +90 for the queue whose PPD says so (the page's top is
// the sheet's left edge), -90 for the one that says nothing (its top is the sheet's right edge).
//
// Every case takes the queue's page as the program sees it, puts the margins at their minimum
// and prints graph paper there: no ink may fall in any edge's border of the sheet cups-pdf
// writes, the grid starts at the margins' millimetres from the paper's edges, and the preview
// shows the sheet. On A4 every decoration is printed too, portrait and landscape.
#include "CupsWindowFixture.h"
#include "SheetCases.h"

namespace {

struct Page {
    const char* name;
    std::string PrivateCups::*queue;
    int dpi;
    const char* paper; // a paper name of the queue's; "Card" finds the queue's own sheet
    TPrinterOrientation orientation;
    double widthPt, heightPt;        // the page as it prints, across in landscape
    double left, top, right, bottom; // its borders, points
    int turn;                        // how cups-pdf's sheet holds a landscape page
};

class CupsFourBorders : public CupsMainWindow, public ::testing::WithParamInterface<Page> {
  protected:
    void SetUp() override {
        CupsMainWindow::SetUp();
        if (IsSkipped()) return;
        const Page& p = GetParam();
        const std::string queue = TheCups().*p.queue;
        ASSERT_FALSE(queue.empty());
        PickFromTheMenu(queue);
        std::string paper = p.paper;
        if (paper == "Card")
            for (const AnsiString& n : Printer()->PaperNames(Printer()->PrinterIndex()))
                if (n.find("Card") != AnsiString::npos) paper = n;
        DialogAnswer setup;
        setup.Kind = DialogKind::PrinterSetup;
        setup.PrinterName = queue;
        setup.PaperName = paper;
        setup.Orientation = p.orientation;
        ScriptDialogAnswer(setup);
        f->PrintSetupExecute(f->PrintSetup);
        ASSERT_EQ(Printer()->PaperName(), paper);
        ASSERT_EQ(Printer()->Orientation(), p.orientation);
    }
    // Device pixels of a border: never less than the border.
    int Px(double pt) const { return static_cast<int>(std::ceil(pt * GetParam().dpi / 72 - 1e-6)); }
    sheet::Paper ThePaper() const {
        const Page& p = GetParam();
        sheet::Paper paper =
            sheet::Paper::Points(p.widthPt, p.heightPt, p.left, p.top, p.right, p.bottom, p.dpi);
        paper.turn = p.turn;
        return paper;
    }
    sheet::PrintPage ThroughTheQueue() {
        return [this] {
            const std::string pdf = PrintOn(TheCups().*GetParam().queue);
            EXPECT_TRUE(ShownMessages().empty()) << ShownMessages().front().Text;
            return pdf;
        };
    }
    // A blank page with every margin box brought up to its own edge's border.
    void AtTheMinimumMargins() {
        sheet::BlankPage(f);
        for (TCheckBox* coupling : {f->CheckBox1, f->CheckBox9, f->CheckBox10})
            coupling->SetChecked(false);
        for (TEdit* e : {f->eSpaceT, f->eSpaceL, f->eSpaceR, f->eSpaceB})
            e->SetText("0");
        f->RefreshPrinterMetrics();
    }
    // Nothing in any edge's border (a twentieth of a millimetre off its inner edge, for the
    // smoothing of a line that ends there).
    static void ExpectNoInkInTheBorders(const sheet::Capture& c, const sheet::Paper& paper) {
        const double W = paper.widthMm, H = paper.heightMm, e = 0.05;
        const sheet::Box bands[] = {{0, 0, paper.borderLeftMm - e, H},
                                    {0, 0, W, paper.borderTopMm - e},
                                    {W - paper.borderRightMm + e, 0, W, H},
                                    {0, H - paper.borderBottomMm + e, W, H}};
        for (const sheet::Box& band : bands)
            EXPECT_TRUE(c.SheetBox(band).Empty())
                << "ink in the border " << sheet::Describe(band) << ": " << sheet::Describe(c.SheetBox(band));
    }
};

// The decorations, on the queue's A4 at 600 dpi, portrait and landscape.
class CupsFourBordersDecorations : public CupsFourBorders {};

TEST_P(CupsFourBorders, GraphPaperAtTheMinimumMarginsInksNoBorder) {
    const Page& p = GetParam();
    EXPECT_EQ(Printer()->Resolution(), p.dpi);
    // The page's borders, each from its own edge.
    EXPECT_EQ(f->PhysOffsetX, Px(p.left));
    EXPECT_EQ(f->PhysOffsetY, Px(p.top));
    EXPECT_EQ(f->PhysOffsetRight, Px(p.right));
    EXPECT_EQ(f->PhysOffsetBottom, Px(p.bottom));

    AtTheMinimumMargins();
    // Each box at its own edge's border, in two digits rounded up: never inside the border, and
    // less than a step of the second digit beyond it.
    const struct {
        TEdit* box;
        double borderPt;
    } boxes[] = {{f->eSpaceT, p.top}, {f->eSpaceL, p.left}, {f->eSpaceR, p.right}, {f->eSpaceB, p.bottom}};
    for (const auto& b : boxes) {
        const double shown = StrToFloat(b.box->Text()), borderMm = Px(b.borderPt) * 25.4 / p.dpi;
        EXPECT_GE(shown, borderMm) << b.box->Name() << " " << b.box->Text();
        EXPECT_LT(shown - borderMm, borderMm < 10 ? 0.1 : 1.0) << b.box->Name() << " " << b.box->Text();
    }
    const double top = StrToFloat(f->eSpaceT->Text()), left = StrToFloat(f->eSpaceL->Text());

    // Lines 0.2 mm thick, as many cells of 5 mm as the page takes: the grid reaches as near to
    // the far margins as whole cells go.
    f->Edit32->SetText("0.2");
    f->eMmX->SetText("5");
    f->eMmY->SetText("5");
    auto fitting = [](const AnsiString& label) { return label.substr(5, label.size() - 7); }; // "MaxX:Npx"
    f->eDotX->SetText(fitting(f->Label14->Caption()));
    f->eDotY->SetText(fitting(f->Label12->Caption()));
    f->PageControl1->SetActivePageIndex(0);
    f->CheckBlank->SetChecked(false);
    const sheet::Paper paper = ThePaper();
    sheet::Capture c(f, paper);
    ASSERT_TRUE(c.Take(ThroughTheQueue())) << "no sheet printed";
    const double W = paper.widthMm, H = paper.heightMm;
    ExpectNoInkInTheBorders(c, paper);
    // The grid's first column and row at the margins from the paper's left and top edges, across
    // the middle of a row of cells (and down the middle of a column).
    const std::vector<double> across = c.SheetLines(false, top + 22.5, 0, W / 2);
    const std::vector<double> down = c.SheetLines(true, left + 22.5, 0, H / 2);
    ASSERT_FALSE(across.empty());
    ASSERT_FALSE(down.empty());
    EXPECT_NEAR(across.front(), left, sheet::kSheetTolMm) << sheet::Capture::Join(across);
    EXPECT_NEAR(down.front(), top, sheet::kSheetTolMm) << sheet::Capture::Join(down);
    // The last ones within a cell of the far margins.
    const std::vector<double> all = c.SheetLines(false, top + 22.5, 0, W);
    const double right = StrToFloat(f->eSpaceR->Text()), bottom = StrToFloat(f->eSpaceB->Text());
    EXPECT_GT(all.back(), W - right - 5.2) << sheet::Capture::Join(all);
    EXPECT_GT(c.SheetLines(true, left + 22.5, 0, H).back(), H - bottom - 5.2);
    c.ExpectSameInk();
}

// Every other paper kind with its defaults at the minimum margins: nothing in any border, and the
// preview shows the sheet.
TEST_P(CupsFourBordersDecorations, EveryPaperKindAtTheMinimumMarginsInksNoBorder) {
    const char* kinds[] = {"graph", "log", "manuscript", "multi-line", "slanted", "grid", "arcs"};
    for (int kind = 1; kind <= 6; ++kind) {
        SCOPED_TRACE(kinds[kind]);
        AtTheMinimumMargins();
        f->PageControl1->SetActivePageIndex(kind);
        f->CheckBlank->SetChecked(false);
        const sheet::Paper paper = ThePaper();
        sheet::Capture c(f, paper);
        ASSERT_TRUE(c.Take(ThroughTheQueue())) << "no sheet printed";
        ASSERT_FALSE(c.SheetBox({0, 0, paper.widthMm, paper.heightMm}).Empty()) << "nothing printed";
        ExpectNoInkInTheBorders(c, paper);
        // The arcs' preview lies up to two preview pixels off their sheet, a matter of their own
        // renderer's; every other kind's preview is the sheet.
        if (kind != 6) c.ExpectSameInk();
    }
}

TEST_P(CupsFourBordersDecorations, RulerScales) {
    sheet::RulerScales(f, ThePaper(), ThroughTheQueue(), false);
}
TEST_P(CupsFourBordersDecorations, NotebookHeader) {
    sheet::NotebookHeader(f, ThePaper(), ThroughTheQueue());
}
TEST_P(CupsFourBordersDecorations, NamePlate) {
    sheet::NamePlate(f, ThePaper(), ThroughTheQueue());
}
TEST_P(CupsFourBordersDecorations, MarkInEachCorner) {
    sheet::Mark(f, ThePaper(), ThroughTheQueue());
}
TEST_P(CupsFourBordersDecorations, PageNumber) {
    sheet::PageNumber(f, ThePaper(), ThroughTheQueue());
}
TEST_P(CupsFourBordersDecorations, PictureOverThePageIgnoringTheMargins) {
    sheet::PictureOverThePage(f, ThePaper(), ThroughTheQueue(), true);
}

constexpr double kCardW = 425.2, kCardH = 623.6;

const Page kA4Portrait{
    "A4Portrait", &PrivateCups::bordersQueue, 600, "A4", poPortrait, 595, 842, 14.2, 8.6, 34.1, 38.5, 0};
const Page kA4Landscape{
    "A4Landscape", &PrivateCups::bordersQueue, 600, "A4", poLandscape, 842, 595, 38.5, 14.2, 8.6, 34.1, 90};

std::string PageName(const ::testing::TestParamInfo<Page>& i) {
    return i.param.name;
}

INSTANTIATE_TEST_SUITE_P(Queues, CupsFourBordersDecorations, ::testing::Values(kA4Portrait, kA4Landscape),
                         PageName);

INSTANTIATE_TEST_SUITE_P(Queues, CupsFourBorders,
                         ::testing::Values(kA4Portrait, kA4Landscape,
                                           Page{"A3Portrait", &PrivateCups::bordersQueue, 600, "A3",
                                                poPortrait, 842, 1191, 10.5, 16.4, 22.75, 30.25, 0},
                                           Page{"A3Landscape", &PrivateCups::bordersQueue, 600, "A3",
                                                poLandscape, 1191, 842, 30.25, 10.5, 16.4, 22.75, 90},
                                           Page{"CardPortrait", &PrivateCups::bordersQueue, 600, "Card",
                                                poPortrait, kCardW, kCardH, 20.3, 12.1, 7.7, 26.9, 0},
                                           Page{"CardLandscape", &PrivateCups::bordersQueue, 600, "Card",
                                                poLandscape, kCardH, kCardW, 26.9, 20.3, 12.1, 7.7, 90},
                                           Page{"A4At1200DpiPortrait", &PrivateCups::borders1200Queue, 1200,
                                                "A4", poPortrait, 595, 842, 9.3, 21.7, 15.1, 40.6, 0},
                                           Page{"A4At1200DpiLandscape", &PrivateCups::borders1200Queue, 1200,
                                                "A4", poLandscape, 842, 595, 21.7, 15.1, 40.6, 9.3, -90}),
                         PageName);

} // namespace

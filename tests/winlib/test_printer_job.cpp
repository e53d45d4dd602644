// Print jobs on the built-in PDF printer, checked with poppler's tools on the written file.
#include "ScopedEnv.h"
#include "test_printer_util.h"
#include "winlib/Graphics.h"
#include "winlib/Printers.h"
#include "winlib/SysUtils.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <pwd.h>
#include <unistd.h>

namespace {

using namespace printertest;

// Each test gets a fresh fixture: a new scratch folder and a TPrinter set to the PDF printer,
// titled "RuliformDocument" and writing out.pdf in that folder.
class PdfJob : public ::testing::Test {
  protected:
    void SetUp() override {
        // ASSERT stops the test here if the PDF printer cannot be chosen, so no test body runs on
        // some other printer.
        ASSERT_TRUE(p.SetPrinterByName(PdfPrinterName));
        p.SetTitle("RuliformDocument");
        p.SetOutputFileName(dir.File("out.pdf"));
    }
    // Vertical lines, one per page, at x = 600 * page.
    void PrintPages(int n) {
        // BeginDoc already opens page 1, so the loop calls NewPage only from page 2 on. For n = 2:
        // a cross at 600 on page 1, then NewPage, then a cross at 1200 on page 2. Each page also
        // gets a horizontal line at y = 600 * page.
        p.BeginDoc();
        for (int page = 1; page <= n; ++page) {
            if (page > 1) p.NewPage();
            p.Canvas()->MoveTo(600 * page, 100);
            p.Canvas()->LineTo(600 * page, 6000);
            p.Canvas()->MoveTo(100, 600 * page);
            p.Canvas()->LineTo(4000, 600 * page);
        }
        p.EndDoc();
    }
    ScratchDir dir;
    TPrinter p;
};

// Centre of the dark pixels of one rendered row (x) or column, -1 when there are none.
double DarkCentre(const GreyImage& img, bool alongRow, int index) {
    // Weighted mean of pixel positions with weight (255 - v) / 255: white adds nothing and black
    // adds 1. For two black pixels at 10 and 11, sum is 21 and weight 2, giving 10.5. A total
    // weight of 0.2 or less counts as no line and gives -1.
    double sum = 0, weight = 0;
    const int n = alongRow ? img.width : img.height;
    for (int i = 0; i < n; ++i) {
        const int v = alongRow ? img.At(i, index) : img.At(index, i);
        const double dark = (255 - v) / 255.0;
        sum += dark * i;
        weight += dark;
    }
    return weight > 0.2 ? sum / weight : -1;
}

// Counts the pixels darker than mid grey in one row, which is the drawn line's width in rendered
// pixels.
int DarkRun(const GreyImage& img, int row) {
    int n = 0;
    for (int x = 0; x < img.width; ++x)
        n += img.At(x, row) < 128;
    return n;
}

TEST_F(PdfJob, WritesOnePdfPagePerSheetWithTitleAndTheExactA4Size) {
    // All three runs print to the same out.pdf, so each replaces the file left by the one before.
    for (int pages : {1, 2, 5}) {
        SCOPED_TRACE(pages);
        PrintPages(pages);
        const std::string pdf = dir.File("out.pdf");
        ASSERT_TRUE(std::filesystem::exists(pdf));
        EXPECT_EQ(PdfInfo(pdf, "Pages"), std::to_string(pages));
        EXPECT_EQ(PdfInfo(pdf, "Title"), "RuliformDocument");
        // 210 x 297 mm, not the whole points 595 x 842 (209.9 x 297.0 mm).
        EXPECT_EQ(PdfInfo(pdf, "Page size"), "595.276 x 841.89 pts (A4)");
        EXPECT_EQ(dir.Names(), std::vector<std::string>{"out.pdf"}); // no partial file left over
    }
}

TEST_F(PdfJob, StartingAndEndingAJobAtOnceGivesOneEmptyPage) {
    // BeginDoc opens page 1 at once, so a job with nothing drawn still makes a one-page PDF rather
    // than an empty file.
    p.BeginDoc();
    EXPECT_EQ(p.PageNumber(), 1);
    p.EndDoc();
    EXPECT_EQ(PdfInfo(dir.File("out.pdf"), "Pages"), "1");
}

TEST_F(PdfJob, PageNumberCountsSheetsAndJobStateFollowsTheJob) {
    EXPECT_FALSE(p.Printing());
    // PageNumber is 0 outside a job. BeginDoc makes it 1 and each NewPage adds one, so it equals
    // the page count written.
    EXPECT_EQ(p.PageNumber(), 0);
    p.BeginDoc();
    EXPECT_TRUE(p.Printing());
    EXPECT_EQ(p.PageNumber(), 1);
    p.NewPage();
    EXPECT_EQ(p.PageNumber(), 2);
    p.NewPage();
    EXPECT_EQ(p.PageNumber(), 3);
    p.EndDoc();
    EXPECT_FALSE(p.Printing());
    EXPECT_FALSE(p.Aborted());
    EXPECT_EQ(PdfInfo(dir.File("out.pdf"), "Pages"), "3");
}

TEST_F(PdfJob, TitleAndFileNameMayBeJapanese) {
    // The title and file name are UTF-8 literals. The title must come back from the PDF metadata
    // unchanged, and the file must be found under its Japanese name.
    p.SetTitle("方眼紙");
    p.SetOutputFileName(dir.File("方眼紙.pdf"));
    PrintPages(1);
    EXPECT_EQ(PdfInfo(dir.File("方眼紙.pdf"), "Title"), "方眼紙");
}

TEST_F(PdfJob, ALineDrawnAtDevicePixelXLandsAtXOver600Inch) {
    p.BeginDoc();
    p.Canvas()->MoveTo(1200, 1000); // 2 inches from the left
    p.Canvas()->LineTo(1200, 5000);
    p.Canvas()->MoveTo(300, 2400); // 4 inches from the top
    p.Canvas()->LineTo(4000, 2400);
    p.EndDoc();
    const std::string pdf = dir.File("out.pdf");
    // At 600 dpi a device pixel is a rendered pixel.
    const GreyImage across = RenderPage(pdf, 1, 600, 1150, 2000, 100, 4);
    ASSERT_EQ(across.width, 100);
    EXPECT_NEAR(1150 + DarkCentre(across, true, 2), 1200.5, 1.0);
    // This is a 4 x 100 strip starting at (1000, 2350). Its column 2 is device x 1002, which
    // crosses only the horizontal line at 2400 and stays clear of the vertical one at 1200.
    const GreyImage down = RenderPage(pdf, 1, 600, 1000, 2350, 4, 100);
    ASSERT_EQ(down.height, 100);
    EXPECT_NEAR(2350 + DarkCentre(down, false, 2), 2400.5, 1.0);
    // At 100 dpi the same line sits 200 pixels in: true size, no scaling to fit.
    const GreyImage small = RenderPage(pdf, 1, 100);
    // 210 mm / 25.4 * 100 dpi = 826.8 pixels. Row 500 at 100 dpi is device y 3000: inside the
    // vertical line and clear of the horizontal one, which falls at row 400.
    ASSERT_NEAR(small.width, 827, 1); // 210 mm
    EXPECT_NEAR(DarkCentre(small, true, 500), 200, 1.0);
}

TEST_F(PdfJob, CanvasStateAndOriginCarryOverToTheNextPage) {
    // The pen width set before BeginDoc must still hold on page 2. The check on both pages is a
    // 12-pixel run centred at device x 1000.
    p.Canvas()->Pen()->SetWidth(12); // set before the job, as the program does
    p.BeginDoc();
    p.Canvas()->MoveTo(1000, 500);
    p.Canvas()->LineTo(1000, 3000);
    p.NewPage();
    p.Canvas()->MoveTo(1000, 500);
    p.Canvas()->LineTo(1000, 3000);
    p.EndDoc();
    for (int page : {1, 2}) {
        SCOPED_TRACE(page);
        // This is a 100 x 3 strip starting at (950, 1000). Row 1 is device y 1001, inside 500 to
        // 3000, and the line spans roughly 994 to 1006, so 950 + centre gives about 1000.
        const GreyImage img = RenderPage(dir.File("out.pdf"), page, 600, 950, 1000, 100, 3);
        ASSERT_EQ(img.width, 100);
        EXPECT_NEAR(DarkRun(img, 1), 12, 2);
        EXPECT_NEAR(950 + DarkCentre(img, true, 1), 1000, 1.5);
    }
}

TEST_F(PdfJob, PagesOfLinesFillsAndTextAreVectorGraphics) {
    p.BeginDoc();
    for (int page = 1; page <= 2; ++page) {
        if (page > 1) p.NewPage();
        TCanvas* c = p.Canvas();
        c->Brush()->SetColor(clWhite);
        c->FillRect(Rect(0, 0, p.PageWidth(), p.PageHeight()));
        c->Pen()->SetWidth(1);
        for (int x = 100; x < 4000; x += 118) {
            c->MoveTo(x, 100);
            c->LineTo(x, 6000);
        }
        c->Pen()->SetWidth(5);
        c->Rectangle(200, 200, 1000, 1000);
        c->Font()->SetHeight(-100);
        c->TextOut(300, 6200, "1");
    }
    p.EndDoc();
    // `pdfimages -list` prints a header and a separator line, then one line per image. Counting
    // newlines therefore counts images plus two. Quote keeps the scratch path as one shell word.
    const std::string list = RunCommand("pdfimages -list " + Quote(dir.File("out.pdf")));
    // Only the two header lines: no image on any page.
    ASSERT_FALSE(list.empty()) << "pdfimages did not run";
    EXPECT_EQ(std::count(list.begin(), list.end(), '\n'), 2) << list;
    EXPECT_EQ(PdfInfo(dir.File("out.pdf"), "Pages"), "2");
}

TEST_F(PdfJob, DashedLinesPrintTheSameDevicePixelsAsOnABitmap) {
    // Every styled line of a page, across and down, forwards and backwards, some continuing the
    // dash pattern of the line before.
    auto draw = [](TCanvas* c) {
        const TPenStyle styles[] = {psDash, psDot, psDashDot, psDashDotDot};
        for (int i = 0; i < 4; ++i) {
            c->Pen()->SetStyle(styles[i]);
            const int y = 1000 + 40 * i, x = 2000 + 40 * i;
            c->MoveTo(1000, y);
            c->LineTo(1700, y);
            c->MoveTo(1799 - 7 * i, y + 20);
            c->LineTo(1000, y + 20);
            c->MoveTo(x, 1000);
            c->LineTo(x, 1700);
            // This continues from the end of the vertical line without a MoveTo, so the short
            // horizontal piece carries on that line's pattern.
            c->LineTo(x + 11, 1700);
            c->MoveTo(x + 20, 1750);
            c->LineTo(x + 20, 1001 + 5 * i);
        }
    };
    p.BeginDoc();
    draw(p.Canvas());
    p.EndDoc();
    TBitmap b;
    b.SetSize(2400, 1800);
    b.Canvas()->Brush()->SetColor(clWhite);
    b.Canvas()->FillRect(Rect(0, 0, 2400, 1800));
    draw(b.Canvas());

    // At 600 dpi, rendered pixel (x, y) of this 1500 x 900 window starting at (900, 900) is device
    // pixel (900 + x, 900 + y). That is the bitmap pixel read below.
    const GreyImage page = RenderPage(dir.File("out.pdf"), 1, 600, 900, 900, 1500, 900);
    ASSERT_EQ(page.width, 1500);
    int differ = 0, ink = 0;
    for (int y = 0; y < page.height; ++y)
        for (int x = 0; x < page.width; ++x) {
            const bool printed = page.At(x, y) < 128;
            const bool drawn = b.Canvas()->Pixel(900 + x, 900 + y) != clWhite;
            differ += printed != drawn;
            ink += drawn;
        }
    // The ink count guards against both images being blank, which would make zero differences pass
    // without testing anything.
    EXPECT_GT(ink, 5000);
    EXPECT_EQ(differ, 0);
}

TEST_F(PdfJob, AbortLeavesNoFileAndKeepsAnEarlierOne) {
    p.BeginDoc();
    p.Canvas()->MoveTo(0, 0);
    p.Canvas()->LineTo(1000, 1000);
    p.NewPage();
    // The job is aborted on its second page. No file, not even a part file, may remain, and
    // PageNumber returns to 0.
    p.Abort();
    EXPECT_FALSE(p.Printing());
    EXPECT_TRUE(p.Aborted());
    EXPECT_EQ(p.PageNumber(), 0);
    EXPECT_TRUE(dir.Names().empty());

    const std::string pdf = dir.File("out.pdf");
    PrintPages(1);
    const std::string before = ReadFile(pdf);
    // A job aborted right after BeginDoc must leave the earlier out.pdf byte for byte as it was.
    p.BeginDoc();
    p.Abort();
    EXPECT_EQ(ReadFile(pdf), before);
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"out.pdf"});
    p.Abort(); // no job: nothing happens
    EXPECT_FALSE(p.Printing());
}

TEST_F(PdfJob, MisuseOfTheJobRaisesAndLeavesTheJobUsable) {
    // With no job, NewPage and EndDoc throw EPrinter. During a job, a second BeginDoc, a printer
    // change or an orientation change throws, while SetPaperName returns false instead. None of
    // these ends the job: it still finishes with one A4 page.
    EXPECT_THROW(p.NewPage(), EPrinter);
    EXPECT_THROW(p.EndDoc(), EPrinter);
    p.BeginDoc();
    EXPECT_THROW(p.BeginDoc(), EPrinter);
    EXPECT_THROW(p.SetPrinterIndex(0), EPrinter);
    EXPECT_THROW(p.SetOrientation(poLandscape), EPrinter);
    EXPECT_FALSE(p.SetPaperName("A3"));
    EXPECT_TRUE(p.Printing());
    p.EndDoc();
    EXPECT_EQ(PdfInfo(dir.File("out.pdf"), "Pages"), "1");
    EXPECT_EQ(p.PaperName(), "A4");
}

TEST_F(PdfJob, AFileThatCannotBeCreatedFailsAtTheStart) {
    p.SetOutputFileName(dir.File("missing-folder/out.pdf"));
    // BeginDoc must throw before leaving any file or job behind. The same printer then prints
    // normally once given a valid name.
    EXPECT_THROW(p.BeginDoc(), EPrinter);
    EXPECT_FALSE(p.Printing());
    EXPECT_TRUE(dir.Names().empty());
    p.SetOutputFileName("");
    EXPECT_THROW(p.BeginDoc(), EPrinter);
    p.SetOutputFileName(dir.File("out.pdf"));
    PrintPages(1);
    EXPECT_EQ(PdfInfo(dir.File("out.pdf"), "Pages"), "1");
}

TEST_F(PdfJob, CanvasDrawsNothingOutsideAJob) {
    // The default pen draws into nothing when no job is open. No file appears and Printing stays
    // false.
    p.Canvas()->MoveTo(0, 0);
    p.Canvas()->LineTo(100, 100); // no job: must not crash nor start one
    EXPECT_FALSE(p.Printing());
    EXPECT_TRUE(dir.Names().empty());
}

} // namespace

namespace {

// Works in another folder for the life of the object.
class ScopedFolder {
  public:
    // The current folder is process-wide state. The old one is saved before switching and restored
    // in the destructor, even when an assertion returns early. std::filesystem::current_path
    // throws if the switch fails.
    explicit ScopedFolder(const std::filesystem::path& p) : old_(std::filesystem::current_path()) {
        std::filesystem::current_path(p);
    }
    ~ScopedFolder() { std::filesystem::current_path(old_); }

  private:
    std::filesystem::path old_;
};

TEST(PdfPrinterOutput, TheDefaultFileLiesInTheDocumentsFolderWhereverTheProgramStarts) {
    ScratchDir home;
    ScopedEnv homeVar("HOME", home.Path().string());
    ScopedEnv config("XDG_CONFIG_HOME", home.File(".config"));
    // Running from "/" means a relative default name would land at the root instead of the home
    // folder.
    ScopedFolder root("/");

    // No documents folder yet: the home folder.
    EXPECT_EQ(TPrinter().OutputFileName(), home.File("RuliformDocument.pdf"));
    // The usual one.
    std::filesystem::create_directory(home.File("Documents"));
    // Each check builds a new TPrinter after changing the folders, so each reads the folder layout
    // as it then stands.
    EXPECT_EQ(TPrinter().OutputFileName(), home.File("Documents/RuliformDocument.pdf"));
    // The one the user's folder settings name.
    std::filesystem::create_directories(home.File(".config"));
    std::filesystem::create_directory(home.File("Papiere"));
    // The $HOME in the settings line must be expanded to the scratch home for the expected path to
    // match.
    std::ofstream(home.File(".config/user-dirs.dirs")) << "XDG_DOCUMENTS_DIR=\"$HOME/Papiere\"\n";
    TPrinter p;
    EXPECT_EQ(p.OutputFileName(), home.File("Papiere/RuliformDocument.pdf"));

    // Started from the root folder, the default file is still written where it says.
    ASSERT_TRUE(p.SetPrinterByName(PdfPrinterName));
    p.BeginDoc();
    p.EndDoc();
    EXPECT_EQ(PdfInfo(home.File("Papiere/RuliformDocument.pdf"), "Pages"), "1");
}

TEST(PdfPrinterOutput, WithoutHomeTheDefaultFileLiesInTheUsersHomeFromThePasswordDatabase) {
    // A program started with a cleared environment still writes into the user's own folder,
    // not "//RuliformDocument.pdf" at the root.
    const char* old = std::getenv("HOME");
    // The value is copied because the pointer getenv returns need not stay valid after unsetenv.
    const std::string saved = old ? old : "";
    ::unsetenv("HOME");
    const AnsiString file = TPrinter().OutputFileName();
    // HOME is restored before any assertion, so a failing check cannot leave it unset for later
    // tests.
    if (old) ::setenv("HOME", saved.c_str(), 1);
    const passwd* pw = ::getpwuid(::getuid());
    ASSERT_NE(pw, nullptr);
    const std::filesystem::path home = pw->pw_dir;
    // The expected folder follows the same rule as the previous test: Documents under the
    // password-database home when it exists, else that home itself.
    const std::filesystem::path folder =
        std::filesystem::is_directory(home / "Documents") ? home / "Documents" : home;
    EXPECT_EQ(file, (folder / "RuliformDocument.pdf").string());
}

} // namespace

// Sheets that repeat one drawing hold it once in the document: the document with shared drawing
// must show every page exactly as the document without, at a small cost a sheet, and keep the
// parts of a sheet that change (its page number) to that sheet.
#include "shell/MainWindowFixture.h"
#include "winlib/PdfSharedContent.h"
#include "winlib/test_printer_util.h"

#include <fcntl.h>
#include <string>
#include <unistd.h>

namespace {

class SharedContentTest : public MainWindowTest {
  protected:
    void TearDown() override {
        SetPageContentSharing(true);
        MainWindowTest::TearDown();
    }
    // Graph paper with lopsided margins, the page number, the corner mark and the notebook
    // header with its date: a drawing before the number and one after it.
    void DecoratedGraphPaper() {
        f->PageControl1->SetActivePageIndex(0);
        f->eSpaceT->SetText("12.3");
        f->eSpaceL->SetText("7.9");
        f->eSpaceR->SetText("21.1");
        f->eSpaceB->SetText("16.4");
        f->eMmX->SetText("2.7");
        f->Edit32->SetText("0.21");
        f->CheckBox2->SetChecked(true);
        f->HeadText1->SetText("Ag");
        f->FrameRadio1->SetChecked(true);
        f->CheckBoxHeader->SetChecked(true);
    }
    static size_t Size(const std::string& file) { return printertest::ReadFile(file).size(); }
};

} // namespace

TEST_F(SharedContentTest, EveryPageShowsWhatItShowedUnshared) {
    DecoratedGraphPaper();
    const int sheets = 7;
    const std::string shared = PrintSheets("shared.pdf", IntToStr(sheets));
    SetPageContentSharing(false);
    const std::string plain = PrintSheets("plain.pdf", IntToStr(sheets));
    ASSERT_EQ(printertest::PdfInfo(shared, "Pages"), std::to_string(sheets));
    ASSERT_EQ(printertest::PdfInfo(plain, "Pages"), std::to_string(sheets));
    EXPECT_LT(Size(shared), Size(plain));

    std::vector<unsigned char> first;
    for (int page = 1; page <= sheets; ++page) {
        SCOPED_TRACE("page " + std::to_string(page));
        const printertest::GreyImage a = printertest::RenderPage(shared, page, 150);
        const printertest::GreyImage b = printertest::RenderPage(plain, page, 150);
        ASSERT_GT(a.width, 1000);
        EXPECT_TRUE(a.pixels == b.pixels) << "the page differs from the unshared document's";
        // The page number is the sheet's own.
        if (page == 1)
            first = a.pixels;
        else
            EXPECT_FALSE(a.pixels == first) << "the same as page 1";
    }
}

TEST_F(SharedContentTest, ASheetMoreCostsAPageObjectNotADrawing) {
    DecoratedGraphPaper();
    const size_t one = Size(PrintSheets("one.pdf", "1"));
    const size_t two = Size(PrintSheets("two.pdf", "2"));
    const size_t many = Size(PrintSheets("many.pdf", "102"));
    // The first sheet carries the drawing; each further one a page object and its number.
    EXPECT_LT((many - two) / 100, 400u) << "one sheet alone: " << one << " bytes, 102 sheets: " << many;
    EXPECT_GT(one, 2000u);
}

// Documents qpdf cannot take apart, or with nothing to share, stay byte for byte as they were.
TEST(SharedContent, ADocumentWithNothingToShareIsLeftAsItIs) {
    const std::string folder = ::testing::TempDir();
    const std::string cases[] = {
        "not a document at all\n",
        "%PDF-1.4\n1 0 obj << /Type /Catalog /Pages 2 0 R >> endobj\n"
        "2 0 obj << /Type /Pages /Kids [3 0 R] /Count 1 >> endobj\n"
        "3 0 obj << /Type /Page /Parent 2 0 R /MediaBox [0 0 10 10] /Contents 4 0 R >> endobj\n"
        "4 0 obj << /Length 8 >> stream\n0 0 m S\n\nendstream endobj\n"
        "trailer << /Root 1 0 R >>\n%%EOF\n",
    };
    for (const std::string& text : cases) {
        const std::string file = folder + "/nothing-to-share.pdf";
        const int fd = open(file.c_str(), O_RDWR | O_CREAT | O_TRUNC, 0600);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(write(fd, text.data(), text.size()), static_cast<ssize_t>(text.size()));
        EXPECT_EQ(ShareRepeatedPageContent(fd), 0);
        close(fd);
        EXPECT_EQ(printertest::ReadFile(file), text);
    }
}

// The PDF printer's target keeps its nature when a print replaces it: a file the user may not
// write is refused before anything is drawn, the permission bits stay, a link is written
// through; and the part files it is written to first never stand in a print's way. The targets
// belong to an ordinary user, as a user's own files do.
#include "UnprivilegedScope.h"
#include "test_printer_util.h"
#include "winlib/Printers.h"
#include "winlib/SysUtils.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using namespace printertest;
namespace fs = std::filesystem;

std::string Bytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

mode_t ModeOf(const fs::path& file) {
    struct stat st {};
    ::stat(file.c_str(), &st);
    return st.st_mode & 07777;
}

class PdfTarget : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(p.SetPrinterByName(PdfPrinterName)); }
    // Prints Pages pages to File; the message of the EPrinter that ended the job, empty when it
    // printed.
    std::string Print(const fs::path& file, int pages = 1) {
        p.SetOutputFileName(file.string());
        try {
            p.BeginDoc();
            for (int page = 1; page <= pages; ++page) {
                if (page > 1) p.NewPage();
                p.Canvas()->MoveTo(100 * page, 100);
                p.Canvas()->LineTo(1000, 1000 + page);
            }
            p.EndDoc();
        } catch (const EPrinter& e) {
            return e.Message;
        }
        return "";
    }
    ScratchDir dir;
    TPrinter p;
};

TEST_F(PdfTarget, AFileTheUserMayNotWriteIsRefusedBeforeAnythingIsDrawn) {
    const fs::path out = dir.File("out.pdf");
    ASSERT_EQ(Print(out), "");
    const std::string before = Bytes(out);
    fs::permissions(out, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    std::string message;
    bool printing = true;
    {
        UnprivilegedScope user(dir.Path());
        p.SetOutputFileName(out.string());
        try {
            p.BeginDoc();
        } catch (const EPrinter& e) {
            message = e.Message;
        }
        printing = p.Printing();
        if (printing) p.Abort();
    }
    EXPECT_FALSE(printing) << "the job began on a read-only file";
    EXPECT_NE(message.find(out.string()), std::string::npos) << message;
    EXPECT_NE(message.find("書き込む権限がありません"), std::string::npos) << message;
    EXPECT_EQ(Bytes(out), before);
    EXPECT_EQ(ModeOf(out), 0444u);
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"out.pdf"});
}

TEST_F(PdfTarget, AReplacedFileKeepsItsPermissionBits) {
    const fs::path out = dir.File("private.pdf");
    ASSERT_EQ(Print(out), "");
    ::chmod(out.c_str(), 0600);
    std::string message;
    {
        UnprivilegedScope user(dir.Path());
        message = Print(out, 2);
    }
    EXPECT_EQ(message, "");
    EXPECT_EQ(PdfInfo(out.string(), "Pages"), "2");
    EXPECT_EQ(ModeOf(out), 0600u);
}

// A link to a file kept elsewhere, whether that file is there yet or not.
TEST_F(PdfTarget, ALinkIsWrittenThroughAndStaysALink) {
    for (const bool endExists : {true, false}) {
        SCOPED_TRACE(endExists ? "the link's end exists" : "the link's end is not there yet");
        const fs::path kept = dir.Path() / (endExists ? "kept" : "kept-new");
        fs::create_directory(kept);
        const fs::path end = kept / "doc.pdf", link = dir.Path() / (endExists ? "link.pdf" : "new-link.pdf");
        if (endExists) {
            ASSERT_EQ(Print(end), "");
            ::chmod(end.c_str(), 0640);
        }
        fs::create_symlink(fs::relative(end, dir.Path()), link);
        std::string message;
        {
            UnprivilegedScope user(dir.Path());
            message = Print(link, 3);
        }
        EXPECT_EQ(message, "");
        EXPECT_TRUE(fs::is_symlink(link));
        EXPECT_EQ(PdfInfo(end.string(), "Pages"), "3");
        if (endExists) {
            EXPECT_EQ(ModeOf(end), 0640u);
        }
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(kept))
            names.push_back(e.path().filename().string());
        EXPECT_EQ(names, std::vector<std::string>{"doc.pdf"}) << "no part file is left";
    }
}

// As the README says: the document takes the name's place as a new file, the other names of the
// old one keep the previous document.
TEST_F(PdfTarget, AHardLinkIsSplit) {
    const fs::path out = dir.File("out.pdf"), other = dir.File("other-name.pdf");
    ASSERT_EQ(Print(out), "");
    fs::create_hard_link(out, other);
    const std::string before = Bytes(other);
    std::string message;
    {
        UnprivilegedScope user(dir.Path());
        message = Print(out, 2);
    }
    EXPECT_EQ(message, "");
    EXPECT_EQ(PdfInfo(out.string(), "Pages"), "2");
    EXPECT_EQ(Bytes(other), before);
    EXPECT_EQ(fs::hard_link_count(out), 1u);
}

// 80 characters of three bytes and ".pdf": 244 of the 255 bytes a name may have.
TEST_F(PdfTarget, ANameThatFitsTheFolderPrints) {
    std::string name;
    for (int i = 0; i < 80; ++i)
        name += "罫";
    name += ".pdf";
    ASSERT_EQ(name.size(), 244u);
    const fs::path out = dir.Path() / name;
    EXPECT_EQ(Print(out), "");
    EXPECT_EQ(PdfInfo(out.string(), "Pages"), "1");
    EXPECT_EQ(dir.Names(), std::vector<std::string>{name});
}

// Part files left by jobs that were killed: those no running copy holds are removed, one a
// running copy holds is left alone, and none stands in the way, whatever its name.
TEST_F(PdfTarget, LeftOverPartFilesNeverBlockAPrintAndUnheldOnesAreRemoved) {
    const fs::path out = dir.File("out.pdf");
    const std::vector<std::string> leftOver = {".ruliform-a1B2c3.part", ".ruliform-zzzzzz.part"};
    for (const std::string& name : leftOver)
        std::ofstream(dir.File(name)) << "%PDF-1.4 cut short";
    // As an earlier run of the same process id named its part file.
    const std::string earlierRun = ".out.pdf." + std::to_string(::getpid()) + ".part";
    std::ofstream(dir.File(earlierRun)) << "%PDF-1.4 cut short";
    const std::string held = ".ruliform-HELD00.part";
    std::ofstream(dir.File(held)) << "%PDF-1.4 being written";
    const int holder = ::open(dir.File(held).c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(holder, 0);
    ASSERT_EQ(::flock(holder, LOCK_EX), 0);

    EXPECT_EQ(Print(out), "");
    EXPECT_EQ(PdfInfo(out.string(), "Pages"), "1");
    std::vector<std::string> names = dir.Names();
    std::sort(names.begin(), names.end());
    std::vector<std::string> expected = {earlierRun, held, "out.pdf"};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(names, expected);
    ::close(holder);
}

} // namespace

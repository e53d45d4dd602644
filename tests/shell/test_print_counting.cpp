// Counting printed sheets: each kind in its own row, one transaction for a job, a database that
// another program holds for a while, and one that cannot be used at all.
#include "FullDisk.h"
#include "MainWindowFixture.h"
#include "OtherProgram.h"
#include "PrintCounts.h"
#include "UnprivilegedScope.h"
#include "render/BackgroundPrint.h"
#include "winlib/test_printer_util.h"

#include <sqlite3.h>

#include <fstream>
#include <iterator>
#include <set>
#include <sstream>

namespace {

// Commit hook for sqlite3_commit_hook: each commit on the hooked connection adds one to the int
// that `n` points at, and returning zero lets the commit go through rather than turning it into a
// rollback.
int CountCommit(void* n) {
    ++*static_cast<int*>(n);
    return 0; // let the commit go on
}

// Whole-file contents, compared before and after a start or a job to show the database file was
// not written.
std::string FileBytes(const std::filesystem::path& p) {
    return printertest::ReadFile(p.string());
}

} // namespace

TEST_F(MainWindowTest, EachPaperKindCountsInItsOwnRowAndTheTextPageNowhere) {
    for (int kind = 0; kind <= 7; ++kind) {
        SCOPED_TRACE(kind);
        f->PageControl1->SetActivePageIndex(kind);
        // Each kind prints a different number of sheets (kind 3 prints 4), so a count that lands
        // in the wrong row shows up as a wrong number.
        f->Edit2->SetText(IntToStr(kind + 1));
        ScriptDialogAnswer(PrintTo(Path("kind" + std::to_string(kind) + ".pdf")));
        f->PrintOutExecute(f->PrintOut);
        ASSERT_TRUE(std::filesystem::exists(Path("kind" + std::to_string(kind) + ".pdf")));
    }
    // Kind K printed K + 1 sheets, each counted in row K only; the text page (7) is not counted.
    EXPECT_EQ(PrintCounts(Path("rulif.db3")), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 0, 0, 0}));
}

TEST_F(MainWindowTest, AJobOfTwoHundredSheetsIsOneCommit) {
    int commits = 0;
    // The hook goes on the program's own connection, so only commits made by the print job are
    // counted.
    sqlite3_commit_hook(f->DbHandle, CountCommit, &commits);
    f->Edit2->SetText("200");
    f->PageControl1->SetActivePageIndex(5);
    ScriptDialogAnswer(PrintTo(Path("many.pdf")));
    f->PrintOutExecute(f->PrintOut);
    // The hook is removed before `commits` goes out of scope, because sqlite keeps the pointer to
    // it.
    sqlite3_commit_hook(f->DbHandle, nullptr, nullptr);
    EXPECT_EQ(commits, 1) << "one transaction, so one synced commit, for the whole job";
    EXPECT_EQ(f->ReadPrintCount(5), 200) << "the same count as sheet by sheet";
    // Row 0 stays at zero, so the 200 sheets all went into row 5.
    EXPECT_EQ(f->ReadPrintCount(0), 0);
}

TEST_F(MainWindowTest, BlankSheetsOfAJobAddNothingAndCommitNothing) {
    int commits = 0;
    sqlite3_commit_hook(f->DbHandle, CountCommit, &commits);
    f->Edit2->SetText("4");
    // With the blank check box set, the four sheets must neither add to any row nor open a
    // transaction that commits.
    f->CheckBlank->SetChecked(true);
    ScriptDialogAnswer(PrintTo(Path("blank.pdf")));
    f->PrintOutExecute(f->PrintOut);
    sqlite3_commit_hook(f->DbHandle, nullptr, nullptr);
    EXPECT_EQ(commits, 0);
    EXPECT_EQ(PrintCounts(Path("rulif.db3")), std::vector<int>(10, 0));
}

TEST_F(MainWindowTest, SheetsPrintedWhileAnotherProgramHoldsTheFileAreAllCounted) {
    // A writer's lock keeps the job's transaction from starting, a reader's keeps its commit.
    const struct {
        const char *begin, *statement;
    } others[] = {{"begin immediate", "update PrintCount set time=0 where no=9"},
                  {"begin", "select count(*) from PrintCount"}};
    // The database file outlives each Restart, so row 0 keeps growing across both lock kinds: 3
    // after the first, 6 after the second.
    int counted = 0;
    for (const auto& o : others) {
        SCOPED_TRACE(o.begin);
        // The watch is made before Restart, because the program's connection is opened during
        // Restart.
        BusyWaitWatch watch;
        Restart(); // the program's connection through the watch
        OtherProgram other(Path("rulif.db3"), o.begin, o.statement);
        // The lock must already be held when the job starts; otherwise the job would never wait
        // and the test would prove nothing.
        ASSERT_TRUE(other.Locked());
        // The lock goes once the job's counting has waited for it.
        other.ReleaseOnceWaitedFor();
        f->Edit2->SetText("3");
        ScriptDialogAnswer(PrintTo(Path("busy.pdf")));
        f->PrintOutExecute(f->PrintOut);
        counted += 3;
        EXPECT_EQ(f->ReadPrintCount(0), counted);
        EXPECT_TRUE(ShownMessages().empty()) << "a lock that goes in time is no failure";
    }
}

namespace {
// Readable text, then 5000 copies of one byte, then four control bytes. The length-taking string
// constructor keeps the embedded zero byte, which a plain C-string constructor would cut off.
const std::string kGarbage = std::string("This is not a database; its bytes are the user's.\n") +
                             std::string(5000, '\x5A') + std::string("\0\1\2\3", 4);

void WriteGarbage(const std::filesystem::path& p) {
    // `trunc` replaces any earlier file completely, and `binary` writes the bytes without newline
    // translation.
    std::ofstream(p, std::ios::binary | std::ios::trunc) << kGarbage;
}

// The messages shown so far that tell of the database.
std::vector<ShownMessage> DatabaseMessages(const std::filesystem::path& db) {
    std::vector<ShownMessage> found;
    for (const ShownMessage& m : ShownMessages())
        if (m.Text.find(db.string()) != std::string::npos) found.push_back(m);
    return found;
}
} // namespace

TEST_F(MainWindowTest, AGarbageDatabaseAtStartIsReportedOnceLeftUntouchedAndPrintingGoesOn) {
    // The program is closed first, so the garbage is what the next start finds.
    Close();
    WriteGarbage(Path("rulif.db3"));
    ShownMessages().clear();
    Open();
    auto messages = DatabaseMessages(Path("rulif.db3"));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].Text.find("データベースのファイルではありません"), std::string::npos)
        << messages[0].Text;
    // No emphasis rows can come from a file that is not a database.
    EXPECT_EQ(f->ListBox1->ItemCount(), 0);

    for (const char* pdf : {"one.pdf", "two.pdf"}) {
        f->Edit2->SetText("2");
        ScriptDialogAnswer(PrintTo(Path(pdf)));
        f->PrintOutExecute(f->PrintOut);
        EXPECT_TRUE(std::filesystem::exists(Path(pdf))) << "the program carries on";
    }
    // Another preview build after the two prints must not report the file a second time.
    f->UpdatePreview();
    EXPECT_EQ(DatabaseMessages(Path("rulif.db3")).size(), 1u) << "reported once";
    EXPECT_EQ(FileBytes(Path("rulif.db3")), kGarbage) << "never overwritten";
    // Closing must not write to the file either.
    Close();
    EXPECT_EQ(FileBytes(Path("rulif.db3")), kGarbage);
    Open();
}

TEST_F(MainWindowTest, ADatabaseOverwrittenBetweenTwoPrintsIsReportedOnceAndLeftUntouched) {
    f->Edit2->SetText("2");
    ScriptDialogAnswer(PrintTo(Path("first.pdf")));
    f->PrintOutExecute(f->PrintOut);
    // The first job still counts normally, which shows the database worked before it was
    // overwritten.
    ASSERT_EQ(f->ReadPrintCount(0), 2);
    WriteGarbage(Path("rulif.db3"));
    for (const char* pdf : {"second.pdf", "third.pdf"}) {
        ScriptDialogAnswer(PrintTo(Path(pdf)));
        f->PrintOutExecute(f->PrintOut);
        EXPECT_TRUE(std::filesystem::exists(Path(pdf)));
    }
    const auto messages = DatabaseMessages(Path("rulif.db3"));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].Text.find("データベースのファイルではありません"), std::string::npos)
        << messages[0].Text;
    EXPECT_EQ(FileBytes(Path("rulif.db3")), kGarbage);
}

TEST_F(MainWindowTest, AReadOnlyDatabaseIsReportedOnceAndItsEmphasisRowsStayReadable) {
    // One emphasis row is inserted so that, once the file is read-only, ListBox1 can show that
    // reading still works.
    f->SqlText = "insert into MultiLine_individual(no,color,size,type) values(4,255,0.5,1)";
    sqlite3_exec(f->DbHandle, f->SqlText.c_str(), nullptr, nullptr, nullptr);
    // Row 0 now holds 1; the read-only job below must leave it at that value.
    f->AddPrintCount(0);
    Close();
    // The bytes are taken after Close, so they reflect the file as the program left it.
    const std::string before = FileBytes(Path("rulif.db3"));
    std::filesystem::permissions(Path("rulif.db3"), std::filesystem::perms::owner_read |
                                                        std::filesystem::perms::group_read |
                                                        std::filesystem::perms::others_read);
    {
        UnprivilegedScope nobody(Path(""));
        ShownMessages().clear();
        Open();
        ASSERT_EQ(f->ListBox1->ItemCount(), 1) << "the emphasis rows are still read";
        f->Edit2->SetText("2");
        ScriptDialogAnswer(PrintTo(Path("ro.pdf")));
        f->PrintOutExecute(f->PrintOut);
        EXPECT_TRUE(std::filesystem::exists(Path("ro.pdf")));
        // The two sheets could not be written, so row 0 still reads the 1 added before the file
        // was made read-only.
        EXPECT_EQ(f->ReadPrintCount(0), 1) << "the earlier count still shows";
        const auto messages = DatabaseMessages(Path("rulif.db3"));
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_NE(messages[0].Text.find("書き込めません"), std::string::npos) << messages[0].Text;
        Close();
    }
    EXPECT_EQ(FileBytes(Path("rulif.db3")), before);
    // Write permission is restored so the file can be used again after the test.
    std::filesystem::permissions(Path("rulif.db3"), std::filesystem::perms::owner_all);
    Open();
}

TEST_F(MainWindowTest, AStartThatCannotFinishTheTablesKeepsTheFileAsItWasAndSaysSoOnce) {
    // A database of an older start that has its emphasis table but no counters yet, on a disk
    // with no room left: the counters' table cannot be made, as its journal cannot be written.
    Close();
    FullDisk disk(Path("small"), 64 * 1024);
    const std::filesystem::path db = disk.Folder() / "rulif.db3";
    {
        sqlite3* c = nullptr;
        ASSERT_EQ(sqlite3_open(db.c_str(), &c), SQLITE_OK);
        for (const char* sql :
             {"create table MultiLine_individual(no Integer not null primary key,color,size,type)",
              "insert into MultiLine_individual(no,color,size,type) values(7,255,0.5,1)"})
            ASSERT_EQ(sqlite3_exec(c, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql;
        sqlite3_close(c);
    }
    const std::string before = FileBytes(db);
    disk.Fill();
    // On tmpfs a filler file is also written in 4096-byte blocks until the stream reports failure,
    // so no space is left at all.
    if (disk.Tmpfs()) {
        std::ofstream filler(disk.Folder() / "filler", std::ios::binary);
        const std::string block(4096, 'x');
        while (filler.write(block.data(), block.size()))
            filler.flush();
    }
    // Open now looks in the full disk's folder, so the program finds this database.
    SetProgramFolderForTest(disk.Folder().string());
    ShownMessages().clear();
    Open();

    const auto messages = DatabaseMessages(db);
    ASSERT_EQ(messages.size(), 1u) << "said once";
    // The disk-full wording is checked only on tmpfs; elsewhere only the single message is
    // required.
    if (disk.Tmpfs()) {
        EXPECT_NE(messages[0].Text.find("ディスクがいっぱいです"), std::string::npos) << messages[0].Text;
    }
    EXPECT_EQ(FileBytes(db), before) << "nothing of the unfinished start is kept";
    EXPECT_FALSE(std::filesystem::exists(db.string() + "-journal")) << "no transaction is left open";
    ASSERT_EQ(f->ListBox1->ItemCount(), 1) << "the emphasis rows are still read";
    EXPECT_EQ(f->ListBox1->Item(0), "7");
    // Counting a sheet and rebuilding the preview after this start must not bring a second
    // message.
    f->AddPrintCount(0);
    f->UpdatePreview();
    EXPECT_EQ(DatabaseMessages(db).size(), 1u) << "and not again";
    Close();
    EXPECT_EQ(FileBytes(db), before);
    // The program folder goes back to the test's folder before reopening.
    SetProgramFolderForTest(Path("").string());
    Open();
}

namespace {
// A picture whose bytes do not compress: a document that embeds it N times is N times its size.
void NoisePicture(TABitmap* b, int w, int h) {
    b->SetSize(w, h);
    // A fixed seed makes the picture the same on every run. Unsigned arithmetic wraps modulo 2^32,
    // giving a linear congruential sequence whose upper 24 bits become each pixel's colour.
    uint32_t x = 12345;
    for (int y = 0; y < h; ++y) {
        // Each row is written as 32-bit pixels, so the bitmap's scan lines must be four bytes per
        // pixel.
        auto* row = reinterpret_cast<uint32_t*>(b->ScanLine(y));
        for (int i = 0; i < w; ++i) {
            x = x * 1664525u + 1013904223u;
            row[i] = (x >> 8) & 0xFFFFFF;
        }
    }
}

// The object numbers of the images a PDF holds, from pdfimages's list.
std::set<std::string> ImageObjects(const std::filesystem::path& pdf) {
    const std::string list = printertest::RunCommand("pdfimages -list " + printertest::Quote(pdf.string()));
    // A set keeps distinct object numbers, so one stored image drawn on many pages counts once.
    std::set<std::string> objects;
    std::istringstream lines(list);
    std::string line;
    int n = 0;
    while (std::getline(lines, line)) {
        // The first two lines are skipped.
        if (n++ < 2) continue; // the heading and its rule
        std::istringstream words(line);
        std::vector<std::string> w{std::istream_iterator<std::string>(words), {}};
        if (w.size() > 11) objects.insert(w[10]); // page num type width height ... object
    }
    return objects;
}
} // namespace

TEST_F(MainWindowTest, AJobHoldsItsBackgroundPictureOnceHoweverManySheets) {
    // Returns the PDF's size, or 0 if the job wrote no file, so the size checks still run after a
    // failed existence check.
    auto print = [&](int sheets, const std::string& name) -> std::uintmax_t {
        f->Edit2->SetText(IntToStr(sheets));
        const auto pdf = Path(name);
        ScriptDialogAnswer(PrintTo(pdf));
        f->PrintOutExecute(f->PrintOut);
        EXPECT_FALSE(f->BGPrintBlend) << "the job's copy goes with the job";
        EXPECT_TRUE(std::filesystem::exists(pdf)) << name;
        return std::filesystem::exists(pdf) ? std::filesystem::file_size(pdf) : 0;
    };
    const double plain = static_cast<double>(print(1, "plain.pdf"));
    NoisePicture(f->BGBitmap, 600, 400);
    f->BGImage = "noise.png";
    f->BGAlpha = 200;
    f->BGLeft = f->BGTop = 0;
    f->BGWidth = 150;
    f->BGHeight = 100;
    const double one = static_cast<double>(print(1, "photo1.pdf"));
    const double ten = static_cast<double>(print(10, "photo10.pdf"));
    // The bytes the embedded picture adds to a one-sheet document.
    const double picture = one - plain;
    ASSERT_GT(picture, 50000) << "the picture is in the document";
    // If one picture adds, say, 700000 bytes, the nine extra sheets may add less than 70000, which
    // a second copy of the picture could not fit in.
    EXPECT_LT(ten - one, 0.1 * picture) << "nine more sheets cost far less than one more picture: " << plain
                                        << ", " << one << ", " << ten << " bytes";
    EXPECT_EQ(ImageObjects(Path("photo1.pdf")).size(), 1u);
    EXPECT_EQ(ImageObjects(Path("photo10.pdf")).size(), 1u) << "one image, drawn on every sheet";
}

TEST(PrintBackground, BlendsOnceUntilThePictureOrTheOpacityChanges) {
    TABitmap picture;
    picture.SetSize(8, 4);
    picture.FillBMP(10, 20, 30);
    TPrintBackground job;
    // `Get` returns the blended bitmap for a picture and opacity; repeating the same pair must
    // return the same object without blending again.
    TABitmap* first = job.Get(picture, 128);
    EXPECT_EQ(job.Get(picture, 128), first);
    EXPECT_EQ(job.Blends(), 1) << "every sheet of a job draws the one blend";
    // Revision shows the cached bitmap was not redrawn, so each sheet hands the document the same
    // unchanged image.
    const uint64_t drawn = first->Revision();
    job.Get(picture, 128);
    EXPECT_EQ(first->Revision(), drawn) << "the same image, so the document can hold it once";
    job.Get(picture, 64);
    EXPECT_EQ(job.Blends(), 2);
    // Changing one byte of the source picture must make the next `Get` blend again, even at the
    // same opacity.
    picture.ScanLine(0)[0] = 0xFF;
    job.Get(picture, 64);
    EXPECT_EQ(job.Blends(), 3) << "a changed picture is blended again";
    job.Get(picture, 300);
    job.Get(picture, 255);
    // 300 and 255 give one blend between them, taking the count from 3 to 4, because 300 is
    // treated as 255.
    EXPECT_EQ(job.Blends(), 4) << "an opacity beyond 255 is 255";
}

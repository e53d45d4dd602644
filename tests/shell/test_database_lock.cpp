// The database while another program holds it locked past the wait, and files of an older shape:
// nothing printed or stored goes missing in silence, and nothing the window draws waits for
// the file.
#include "EventWait.h"
#include "MainWindowFixture.h"
#include "OtherProgram.h"
#include "PrintCounts.h"

#include <sqlite3.h>

#include <fstream>

namespace {

// Runs the statements on a connection of its own, as an older version of the program left the
// file.
void Prepare(const std::filesystem::path& db, std::initializer_list<std::string> statements) {
    // Opens the file on a second connection (creating it if absent) so the table is in place
    // before the window opens it; a failed open or statement records a fatal failure and returns
    // from this helper only.
    sqlite3* c = nullptr;
    ASSERT_EQ(sqlite3_open(db.c_str(), &c), SQLITE_OK);
    for (const std::string& sql : statements)
        ASSERT_EQ(sqlite3_exec(c, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sql;
    // Closed at once, so this connection holds nothing on the file when the window opens it.
    sqlite3_close(c);
}

// The count of row Kind in the file, or -1 when there is none.
int StoredCount(const std::filesystem::path& db, int kind) {
    // Opened read-only, so the check never creates the file or writes to it; a file that will not
    // open leaves count at -1.
    sqlite3* c = nullptr;
    int count = -1;
    if (sqlite3_open_v2(db.c_str(), &c, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        // With no count column, prepare fails and leaves st null, so the result stays -1.
        const std::string sql = "select count from PrintCount where no=" + std::to_string(kind);
        sqlite3_prepare_v2(c, sql.c_str(), -1, &st, nullptr);
        // Only the first row is read; a kind with no row also leaves -1.
        if (st && sqlite3_step(st) == SQLITE_ROW) count = sqlite3_column_int(st, 0);
        // Both sqlite3_finalize and sqlite3_close accept null, so the failure paths need no
        // cleanup of their own.
        sqlite3_finalize(st);
    }
    sqlite3_close(c);
    return count;
}

// The messages shown so far whose text holds Part.
int MessagesWith(const std::string& part) {
    // Counts messages, not matches: a message holding Part twice adds one, as the comparison gives
    // 0 or 1.
    int n = 0;
    for (const ShownMessage& m : ShownMessages())
        n += m.Text.find(part) != std::string::npos;
    return n;
}

// Copies the items in order so a whole list can be compared in one expectation.
std::vector<AnsiString> Items(TListBox* l) {
    std::vector<AnsiString> out;
    for (int i = 0; i < l->ItemCount(); ++i)
        out.push_back(l->Item(i));
    return out;
}

// Each text is followed by a separator line, so a failing expectation prints every box shown.
std::string AllMessages() {
    std::string all;
    for (const ShownMessage& m : ShownMessages())
        all += m.Text + "\n---\n";
    return all;
}

} // namespace

// printed_ gives each job its own PDF name, so jobs within one test never write to the same file.
class DatabaseLockTest : public MainWindowTest {
  protected:
    // Kind is both the tab index of PageControl1 and the PrintCount row the tests read back; for
    // example, Print(5, 2) picks tab 5 and is expected to add 2 to row 5.
    void Print(int kind, int sheets) {
        f->PageControl1->SetActivePageIndex(kind);
        PrintSheets("sheets" + std::to_string(printed_++) + ".pdf", IntToStr(sheets));
    }
    // Types line No with size 0.5 and clicks Button14, which the tests expect to add that line to
    // ListBox1 as a stored emphasis row.
    void AddEmphasis(const char* no) {
        f->Edit31->SetText(no);
        f->Edit34->SetText("0.5");
        f->Button14->Click();
    }
    int printed_ = 0;
};

TEST_F(DatabaseLockTest, ACounterTableOfAnOlderShapeStillCountsEverySheet) {
    // Each case is a PrintCount table the window did not make itself: one without the time column,
    // one with an extra column. Seeded cases start rows 0 to 9 at 4 sheets each.
    const struct {
        const char* what;
        std::string table;
        bool seeded; // the older program put rows 0 to 9 in
    } cases[] = {
        {"no time column, no rows",
         "create table PrintCount(no Integer not null primary key,count Integer not null)", false},
        {"no time column, rows",
         "create table PrintCount(no Integer not null primary key,count Integer not null)", true},
        {"a column more, with a default",
         "create table PrintCount(no Integer not null primary key,count Integer not null,time Integer not "
         "null,note text not null default '')",
         false},
        {"a column more that takes no default, rows",
         "create table PrintCount(no Integer primary key,count Integer,owner text not null)", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Closes first so the window lets go of the file before it is deleted and rebuilt with
        // this case's table.
        Close();
        std::filesystem::remove(Path("rulif.db3"));
        Prepare(Path("rulif.db3"), {c.table});
        // The owner column is not null and has no default, so the seeding inserts must name it and
        // give it 'x'.
        const bool owner = c.table.find("owner") != std::string::npos;
        if (c.seeded)
            for (int n = 0; n <= 9; ++n)
                Prepare(Path("rulif.db3"),
                        {std::string("insert into PrintCount(no,count") + (owner ? ",owner" : "") +
                         ") values(" + std::to_string(n) + ",4" + (owner ? ",'x'" : "") + ")"});
        // Cleared before Open, so the check at the end sees only this case's open, prints and
        // restart.
        ShownMessages().clear();
        Open();
        Print(0, 3);
        Print(5, 2);
        // The restart between the prints shows the counts outlast the run: row 5 gets 2 sheets
        // before it and 1 after, 3 in all.
        Restart(); // a count the start seeds and the jobs add to outlives the run
        Print(5, 1);
        // Worked: when seeded, row 0 ends at 4 + 3 = 7 and row 5 at 4 + 2 + 1 = 7; when unseeded,
        // both end at 3.
        const int base = c.seeded ? 4 : 0;
        EXPECT_EQ(StoredCount(Path("rulif.db3"), 0), base + 3);
        EXPECT_EQ(StoredCount(Path("rulif.db3"), 5), base + 3);
        EXPECT_EQ(f->ReadPrintCount(5), base + 3);
        EXPECT_TRUE(ShownMessages().empty()) << AllMessages();
    }
}

TEST_F(DatabaseLockTest, ACounterTableWithoutACountColumnSaysTheSheetsWereNotCounted) {
    Close();
    std::filesystem::remove(Path("rulif.db3"));
    // With no count column, the sheets of a job cannot be counted, and exactly one message must
    // name the 3 sheets.
    Prepare(Path("rulif.db3"),
            {"create table PrintCount(no Integer not null primary key,time Integer not null)"});
    ShownMessages().clear();
    Open();
    Print(0, 3);
    EXPECT_EQ(MessagesWith("3枚 を数えられませんでした"), 1) << AllMessages();
}

TEST_F(DatabaseLockTest, SheetsALockKeptOutPastTheWaitAreWrittenOnceItGoes) {
    // Once at the next tick of the program, once at its end (no tick between the release and it).
    for (const bool atEnd : {false, true}) {
        // Two passes: the held sheets reach the file either at a later tick while the window runs,
        // or at Close.
        SCOPED_TRACE(atEnd ? "at the end" : "while it runs");
        BusyWaitWatch watch;
        Restart();
        ShownMessages().clear();
        // Taken from the file before the lock, since the first pass leaves sheets in row 0 for the
        // second.
        const int before = StoredCount(Path("rulif.db3"), 0);
        // Holds the file under an exclusive transaction from outside the window's connection; if
        // that fails, the pass stops here.
        OtherProgram other(Path("rulif.db3"), "begin exclusive", "select count(*) from PrintCount");
        ASSERT_TRUE(other.Locked());
        Print(0, 3); // waits its whole wait for the lock, in vain
        EXPECT_GE(watch.WaitedMs(), 4000) << "the job waited for the lock";
        EXPECT_TRUE(ShownMessages().empty()) << "a lock is no broken file:\n" << AllMessages();
        // The status bar already counts the held sheets even though the file does not yet hold
        // them.
        EXPECT_EQ(f->ReadPrintCount(0), before + 3) << "the status bar counts the sheets held";
        other.ReleaseAndWait();
        // At the end, Close alone must write the held sheets; the window is reopened afterwards
        // for the next pass.
        if (atEnd) {
            Close();
            EXPECT_EQ(StoredCount(Path("rulif.db3"), 0), before + 3);
            Open();
        } else {
            // Polls, because the write comes at a later tick rather than on the release itself.
            EXPECT_TRUE(eventwait::Until([&] { return StoredCount(Path("rulif.db3"), 0) == before + 3; }));
            Print(0, 1); // and the next job adds its own, not the held ones again
            // before + 4 is the 3 held sheets written once plus the new 1; writing the held ones
            // again would give before + 7.
            EXPECT_EQ(StoredCount(Path("rulif.db3"), 0), before + 4);
        }
        EXPECT_TRUE(ShownMessages().empty()) << AllMessages();
    }
}

// Still locked at Close: one message must name the 2 sheets and one must name the other program,
// and row 2 stays at 0 after the window opens again.
TEST_F(DatabaseLockTest, SheetsStillLockedOutAtTheEndAreSaidNotCounted) {
    BusyWaitWatch watch;
    Restart();
    ShownMessages().clear();
    OtherProgram other(Path("rulif.db3"), "begin exclusive", "select count(*) from PrintCount");
    ASSERT_TRUE(other.Locked());
    Print(2, 2);
    Close();
    EXPECT_EQ(MessagesWith("2 枚を印刷枚数に数えられませんでした"), 1) << AllMessages();
    EXPECT_EQ(MessagesWith("ほかのプログラム"), 1) << AllMessages();
    other.ReleaseAndWait();
    Open();
    EXPECT_EQ(StoredCount(Path("rulif.db3"), 2), 0);
}

// Two rows go in through the window's own handle, and row 3's count is raised, before the file is
// locked.
TEST_F(DatabaseLockTest, AStartUnderALockWaitsOnlyAMomentAndListsTheRowsOnceItGoes) {
    f->SqlText = "insert into MultiLine_individual(no,color,size,type) values(3,255,0.5,1)";
    sqlite3_exec(f->DbHandle, f->SqlText.c_str(), nullptr, nullptr, nullptr);
    f->SqlText = "insert into MultiLine_individual(no,color,size,type) values(12,65280,1.5,2)";
    sqlite3_exec(f->DbHandle, f->SqlText.c_str(), nullptr, nullptr, nullptr);
    f->AddPrintCount(3);
    Close();
    BusyWaitWatch watch;
    OtherProgram other(Path("rulif.db3"), "begin exclusive", "select count(*) from PrintCount");
    ASSERT_TRUE(other.Locked());
    ShownMessages().clear();
    Open();
    // The start under the lock must take under a second, with the list left empty and no box
    // shown.
    EXPECT_LT(watch.WaitedMs(), 1000) << "the start is not held up by the lock";
    EXPECT_EQ(f->ListBox1->ItemCount(), 0);
    EXPECT_TRUE(ShownMessages().empty()) << "a lock is no broken file:\n" << AllMessages();

    // Nothing the window draws or shows waits for the file meanwhile.
    const long long waited = watch.WaitedMs();
    // Setting the multi-line tab, margin, preview, paint and count reading must add no waiting to
    // the figure just taken.
    f->PageControl1->SetActivePageIndex(3);
    f->CheckMultiline2->SetChecked(true);
    f->eSpaceL->SetText("25");
    f->UpdatePreview();
    f->PreViewBoxPaint(f->PreViewBox);
    f->ReadPrintCount(3);
    EXPECT_EQ(watch.WaitedMs(), waited);

    other.ReleaseAndWait();
    // The list fills with no further call once the lock goes, so the test polls for two items,
    // expecting 12 before 3.
    ASSERT_TRUE(eventwait::Until([&] { return f->ListBox1->ItemCount() == 2; }));
    EXPECT_EQ(f->ListBox1->Item(0), "12");
    EXPECT_EQ(f->ListBox1->Item(1), "3");
    // The row read from the file keeps the colour it was inserted with.
    ASSERT_NE(f->EmphasisRows.Find(12), nullptr) << "the multi-line sheets draw the row";
    EXPECT_EQ(f->EmphasisRows.Find(12)->Color, 65280);
    EXPECT_EQ(f->ReadPrintCount(3), 1);
    EXPECT_TRUE(ShownMessages().empty()) << AllMessages();

    // A lock that comes while the rows are listed: the preview still draws them at once.
    OtherProgram again(Path("rulif.db3"), "begin exclusive", "select count(*) from PrintCount");
    // A second lock taken after the rows are listed: painting the preview and drawing item 0 must
    // use what was already read and not wait.
    ASSERT_TRUE(again.Locked());
    const long long before = watch.WaitedMs();
    f->eSpaceL->SetText("26");
    f->PreViewBoxPaint(f->PreViewBox);
    f->ListBox1DrawItem(f->ListBox1, 0, TRect(0, 0, 100, 13), 0);
    EXPECT_EQ(watch.WaitedMs(), before);
}

// The other program holds the file, so every change below waits in vain and must be refused with a
// box.
TEST_F(DatabaseLockTest, AnEmphasisChangeTheFileCannotTakeIsRefusedAndTheListKeepsTheFile) {
    AddEmphasis("4");
    ASSERT_EQ(f->ListBox1->ItemCount(), 1);
    BusyWaitWatch watch;
    OtherProgram other(Path("rulif.db3"), "begin exclusive", "select count(*) from PrintCount");
    ASSERT_TRUE(other.Locked());
    ShownMessages().clear();

    AddEmphasis("9"); // waits for the lock in vain
    EXPECT_EQ(MessagesWith("9本目の強調を保存できませんでした"), 1) << AllMessages();
    EXPECT_EQ(MessagesWith("ほかのプログラム"), 1) << AllMessages();
    // A refused add is neither listed nor put in EmphasisRows.
    EXPECT_EQ(f->ListBox1->IndexOfItem("9"), -1) << "not listed as stored";
    EXPECT_EQ(f->EmphasisRows.Find(9), nullptr);

    f->ListBox1->SetSelected(0, true);
    f->ListBox1->SetItemIndex(0);
    f->Button15->Click();
    EXPECT_EQ(MessagesWith("削除できませんでした"), 1) << AllMessages();
    EXPECT_EQ(f->ListBox1->IndexOfItem("4"), 0) << "the row is still in the file";

    f->Edit31->SetText("5"); // line 4's row becomes line 5's
    f->Button13->Click();
    EXPECT_EQ(MessagesWith("5本目の強調を保存できませんでした"), 1) << AllMessages();
    EXPECT_EQ(Items(f->ListBox1), std::vector<AnsiString>{"4"}) << "the list stays as the file is";
    ASSERT_NE(f->EmphasisRows.Find(4), nullptr);

    // Once the lock is released, the same add goes through with no box, and the restart lists both
    // rows from the file.
    other.ReleaseAndWait();
    ShownMessages().clear();
    AddEmphasis("9");
    EXPECT_TRUE(ShownMessages().empty()) << AllMessages();
    Restart();
    EXPECT_EQ(f->ListBox1->ItemCount(), 2);
    EXPECT_GE(f->ListBox1->IndexOfItem("9"), 0) << "stored, so listed at the next start";
}

TEST_F(DatabaseLockTest, AnEmphasisRowAReadOnlyDatabaseCannotTakeIsRefused) {
    Close();
    // 3000 'Z' bytes do not begin with SQLite's file header, so the file cannot take the row and
    // nothing is listed.
    std::ofstream(Path("rulif.db3"), std::ios::binary | std::ios::trunc) << std::string(3000, 'Z');
    Open();
    ShownMessages().clear();
    AddEmphasis("6");
    EXPECT_EQ(MessagesWith("6本目の強調を保存できませんでした"), 1) << AllMessages();
    EXPECT_EQ(f->ListBox1->ItemCount(), 0);
}

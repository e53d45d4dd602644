// Print counting: a job's sheets go to the database in one transaction. Sheets that another
// program's lock kept out of the file are held and written once the lock is gone (on the retry
// timer, at the next job, at the latest when the program ends); a count that can never be
// written is said, never dropped in silence.
#include "DatabaseAccess.h"
#include "Unit1.h"

using namespace dbaccess;

namespace {
int PendingSheets(const TPrintCounts& Pending) {
    int n = 0;
    for (int k : Pending)
        n += k;
    return n;
}
} // namespace

int TForm1::ReadPrintCount(int Kind) {
    const int held = Kind >= 0 && Kind < static_cast<int>(PendingCounts.size())
                         ? PendingCounts[static_cast<size_t>(Kind)]
                         : 0;
    if (Kind < 0 || Kind >= static_cast<int>(KnownCounts.size())) return 0;
    // Read without waiting: the status bar shows the count last read while the file is locked.
    WaitScope noWait(DbHandle, 0);
    SqlText = "select count from PrintCount where no=" + IntToStr(Kind);
    sqlite3_stmt* stmt = nullptr;
    int rc = DbHandle ? sqlite3_prepare(DbHandle, SqlText.c_str(), -1, &stmt, nullptr) : SQLITE_MISUSE;
    if (stmt) rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW)
        KnownCounts[static_cast<size_t>(Kind)] = sqlite3_column_int(stmt, 0);
    else if (rc == SQLITE_DONE)
        KnownCounts[static_cast<size_t>(Kind)] = 0;
    sqlite3_finalize(stmt);
    return KnownCounts[static_cast<size_t>(Kind)] + held;
}

void TForm1::AddPrintCount(int Kind) {
    TPrintCounts sheets{};
    if (Kind < 0 || Kind >= static_cast<int>(sheets.size())) return;
    sheets[static_cast<size_t>(Kind)] = 1;
    AddPrintCounts(sheets);
}

void TForm1::AddPrintCounts(const TPrintCounts& Sheets) {
    if (!DbHandle || DbReported) return;
    for (size_t k = 0; k < Sheets.size(); ++k)
        if (Sheets[k] > 0) PendingCounts[k] += Sheets[k];
    WritePendingCounts(kUserWaitMs);
    RetryDatabaseLater();
}

int TForm1::WritePendingCounts(int WaitMs) {
    if (PendingSheets(PendingCounts) == 0) return SQLITE_OK;
    if (!DbHandle || DbReported) {
        // The database was reported unusable: its box said that nothing more is counted.
        PendingCounts = {};
        return SQLITE_OK;
    }
    WaitScope wait(DbHandle, WaitMs);
    // One transaction, one commit (and so one sync of the file) for all the sheets held.
    SqlText = "begin immediate";
    int rc = Execute(this);
    if (Busy(rc)) return rc;
    AnsiString uncounted;
    for (size_t k = 0; k < PendingCounts.size() && rc == SQLITE_OK; ++k) {
        if (PendingCounts[k] <= 0) continue;
        // The counter row, should the start have been kept from seeding it.
        rc = SeedCounterRow(static_cast<int>(k));
        if (rc != SQLITE_OK && Expected(rc) && !Busy(rc)) rc = SQLITE_OK; // counted if the row is there
        if (rc != SQLITE_OK) break;
        SqlText = "update PrintCount set count=count+" + IntToStr(PendingCounts[k]) +
                  " where no=" + IntToStr(static_cast<int>(k));
        rc = Execute(this);
        // A table that has no row for the kind and takes none, or no count column: those sheets
        // cannot be counted in this file.
        if (rc == SQLITE_OK && sqlite3_changes(DbHandle) == 0) rc = SQLITE_NOTFOUND;
        if ((rc & 0xFF) == SQLITE_ERROR || rc == SQLITE_NOTFOUND) {
            uncounted += (uncounted.empty() ? "" : "、") + IntToStr(PendingCounts[k]) + "枚";
            PendingCounts[k] = 0;
            rc = SQLITE_OK;
        }
    }
    rc = EndTransaction(this, rc);
    if (!uncounted.empty())
        ShowMessage(
            "印刷した " + uncounted + " を数えられませんでした。\n" + DbFile +
            "\nPrintCount の表に数える行か列がなく、作ることもできません（形式の違うファイルです）。");
    if (Busy(rc)) return rc; // the rest is held again, the transaction undone
    // Written, or reported: the report says that nothing more is counted.
    PendingCounts = {};
    DatabaseResult(rc);
    return rc;
}

void TForm1::WriteHeldCountsAtEnd() {
    const int held = PendingSheets(PendingCounts);
    if (held == 0) return;
    const int rc = WritePendingCounts(kUserWaitMs);
    if (!Busy(rc)) return;
    PendingCounts = {};
    ShowMessage("印刷した " + IntToStr(held) + " 枚を印刷枚数に数えられませんでした。\n" + DbFile + "\n" +
                Cause(rc, DbFile) + "（終わるまで待ちましたが、使い終わりませんでした）");
}

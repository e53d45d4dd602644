// The database of print counters and per-line emphasis rows: opening, the tables and counter
// rows of the start, the listing of the emphasis rows, and the report of a file that cannot be
// used.
//
// A statement that fails in an expected way (a table or a counter row that exists) leaves the
// data as it was and nothing is shown. Another program's lock on the file delays the work: what
// the start could not do is tried again on a timer without waiting, until the lock is gone. A
// database that cannot be used at all (a file that is not a database or is damaged, a file or
// folder that cannot be written, a full disk) is reported once, naming the file and the cause;
// the connection then becomes read-only, so the file is never written again in this run and
// its per-line emphasis rows stay for the user to save.
#include "DatabaseAccess.h"
#include "Unit1.h"
#include "Yxfile.h"

#include <sys/stat.h>

#include <vector>

using namespace dbaccess;

namespace {
// How often work that a lock kept from being done is tried again.
constexpr int kRetryMs = 1000;

void OpenConnection(TForm1* f, int flags) {
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(f->DbFile.c_str(), &db, flags, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_close(db);
        db = nullptr;
    } else {
        sqlite3_busy_timeout(db, kUserWaitMs);
    }
    f->DbHandle = db;
}

bool RegularFile(const AnsiString& File) {
    struct stat st {};
    return ::stat(File.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// The tables and counter rows in one transaction: one wait for a lock and one commit. A table or
// counter row that exists already is refused, as expected, and the transaction goes on; any
// other failure ends it.
int CreateTables(TForm1* f) {
    f->SqlText = "begin immediate";
    int rc = Execute(f);
    if (rc != SQLITE_OK) return rc;
    for (const char* table :
         {"create table MultiLine_individual(no Integer not null primary key,color,size,type)",
          "create table PrintCount(no Integer not null primary key,count Integer not null ,time Integer "
          "not null)"}) {
        f->SqlText = table;
        rc = Execute(f);
        if (!Expected(rc) || Busy(rc)) return EndTransaction(f, rc);
    }
    for (int n = 0; n <= 9; ++n) {
        rc = f->SeedCounterRow(n);
        if (!Expected(rc) || Busy(rc)) return EndTransaction(f, rc);
    }
    return EndTransaction(f, SQLITE_OK);
}
} // namespace

int TForm1::SeedCounterRow(int Kind) {
    SqlText = "insert into PrintCount(no,count,time) values(" + IntToStr(Kind) + ",0,0)";
    int rc = Execute(this);
    // A table of an older file without the time column: the row takes what the counting needs.
    if ((rc & 0xFF) == SQLITE_ERROR) {
        SqlText = "insert into PrintCount(no,count) values(" + IntToStr(Kind) + ",0)";
        rc = Execute(this);
    }
    return (rc & 0xFF) == SQLITE_CONSTRAINT ? SQLITE_OK : rc;
}

bool TForm1::DatabaseResult(int Rc) {
    if (Expected(Rc)) return true;
    if (DbReported) return false;
    DbReported = true;
    // From now on nothing is written to the file: a damaged database is not made worse, and a
    // file that is not a database stays as it is.
    if (DbHandle) sqlite3_close_v2(DbHandle);
    OpenConnection(this, SQLITE_OPEN_READONLY);
    const bool fileThere = RegularFile(DbFile);
    ShowMessage(
        "印刷枚数と行ごとの強調を記録するデータベースを使えません。\n" + DbFile + "\n" + Cause(Rc, DbFile) +
        (fileThere ? "\n\nこのファイルには書き込まず、このあとの印刷枚数は数えません。\n"
                     "行ごとの強調を残すには、プログラムを終えてからこのファイルを別の場所へ移してください。"
                   : "\n\nこのあとの印刷枚数は数えず、行ごとの強調も記録しません。"));
    return false;
}

int TForm1::ListEmphasisRows() {
    SqlText = "select * from MultiLine_individual;";
    sqlite3_stmt* stmt = nullptr;
    int rc = DbHandle ? sqlite3_prepare_v2(DbHandle, SqlText.c_str(), -1, &stmt, nullptr) : SQLITE_MISUSE;
    while (stmt && (rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        TEmphasisRow row;
        row.No = sqlite3_column_int(stmt, 0);
        row.Color = static_cast<TColor>(sqlite3_column_int(stmt, 1));
        row.Size = sqlite3_column_double(stmt, 2);
        row.Type = sqlite3_column_int(stmt, 3);
        EmphasisRows.Put(row);
        const AnsiString item = IntToStr(row.No);
        if (ListBox1->IndexOfItem(item) < 0) ListBox1->AddItem(item);
    }
    sqlite3_finalize(stmt);
    DbListed = !Busy(rc);
    return rc;
}

void TForm1::OpenDatabase() {
    DbFile = ProgramDataFolder() + "/rulif.db3";
    SqlText = DbFile;
    OpenConnection(this, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    if (!DbHandle) {
        // Not even a connection: the folder is missing or closed to us. Reading may still work.
        const int rc = SQLITE_CANTOPEN;
        OpenConnection(this, SQLITE_OPEN_READONLY);
        DatabaseResult(rc);
    }
    {
        WaitScope wait(DbHandle, kStartWaitMs);
        const int rc = DbReported ? SQLITE_OK : CreateTables(this);
        DbSeeded = !Busy(rc);
        DatabaseResult(rc);
        ListEmphasisRows();
    }
    RetryDatabaseLater();
}

void TForm1::RetryDatabaseLater() {
    bool pending = !DbSeeded || !DbListed;
    for (int n : PendingCounts)
        pending = pending || n > 0;
    if (!pending) {
        if (DbRetry) DbRetry->SetEnabled(false);
        return;
    }
    if (!DbRetry) {
        DbRetry = new TTimer(this);
        DbRetry->SetInterval(kRetryMs);
        DbRetry->OnTimer = Bind(this, &TForm1::DbRetryTimer);
    }
    if (!DbRetry->Enabled()) DbRetry->SetEnabled(true);
}

void TForm1::DbRetryTimer(TObject*) {
    {
        WaitScope noWait(DbHandle, 0);
        if (!DbSeeded && !DbReported) {
            const int rc = CreateTables(this);
            DbSeeded = !Busy(rc);
            DatabaseResult(rc);
        }
        if (!DbListed && !Busy(ListEmphasisRows()) && EmphasisRows.Count() > 0) UpdatePreview();
    }
    WritePendingCounts(0);
    RetryDatabaseLater();
}

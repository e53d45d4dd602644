// What the database's units share: running a statement, how long a statement waits for another
// program's lock, and how SQLite's results are sorted.
#pragma once

#include "Unit1.h"

#include <sqlite3.h>

namespace dbaccess {

// The wait of a change the user asked for (a job's counts, an emphasis row): another program's
// short write goes by unnoticed.
constexpr int kUserWaitMs = 5000;
// The wait of the start: it must not hold up the window; what a lock keeps from it is done later.
constexpr int kStartWaitMs = 250;

// Runs f->SqlText; SQLITE_MISUSE without a connection.
int Execute(TForm1* f);

// Another connection holds the file: the statement did nothing and may be tried again later.
bool Busy(int rc);

// Results that leave the file usable: a statement refused (the table exists, the row exists), a
// lock that outlasted the wait, no connection at all.
bool Expected(int rc);

// The Japanese text of what is wrong for a result that is not expected, looking at the file
// itself where SQLite's code alone would mislead.
AnsiString Cause(int rc, const AnsiString& File);

// Sets the connection's wait for a lock for the life of the scope, then back to the user's wait.
// It follows the main window's connection, which a report of an unusable file replaces.
class WaitScope {
  public:
    WaitScope(sqlite3* const& db, int ms) : db_(db) {
        if (db_) sqlite3_busy_timeout(db_, ms);
    }
    ~WaitScope() {
        if (db_) sqlite3_busy_timeout(db_, kUserWaitMs);
    }
    WaitScope(const WaitScope&) = delete;
    WaitScope& operator=(const WaitScope&) = delete;

  private:
    sqlite3* const& db_;
};

// Ends the transaction begun with "begin immediate": committed when Rc is SQLITE_OK, else rolled
// back as a whole, so that nothing of it is kept half-way. The result of the whole.
int EndTransaction(TForm1* f, int rc);

} // namespace dbaccess

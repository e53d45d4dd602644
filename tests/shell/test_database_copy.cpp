// The database taken along from a read-only program folder into the configuration folder, as
// SQLite itself reads the file: what its write-ahead log holds comes along, what a hot journal
// says was never committed does not.
#include "UnprivilegedScope.h"
#include "shell/Yxfile.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

void Exec(sqlite3* c, const std::string& sql) {
    ASSERT_EQ(sqlite3_exec(c, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sql;
}

// "no:count" of every PrintCount row and the numbers of the emphasis rows, as a reader of Db
// finds them; "unreadable" when it cannot read them.
std::string Contents(const fs::path& db) {
    sqlite3* c = nullptr;
    std::string out;
    bool readable = sqlite3_open_v2(db.c_str(), &c, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK;
    for (const char* sql : {"select no||':'||count from PrintCount order by no",
                            "select 'line '||no from MultiLine_individual order by no"}) {
        sqlite3_stmt* st = nullptr;
        readable = readable && sqlite3_prepare_v2(c, sql, -1, &st, nullptr) == SQLITE_OK;
        while (st && sqlite3_step(st) == SQLITE_ROW)
            out += std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))) + " ";
        sqlite3_finalize(st);
    }
    sqlite3_close(c);
    return readable ? out : "unreadable";
}

// Copies the files of the database as they stand, beside Db in Folder, as a run that ended
// without closing the file leaves them.
void CopyAsTheyStand(const fs::path& db, const fs::path& folder,
                     std::initializer_list<const char*> suffixes) {
    for (const char* s : suffixes)
        fs::copy_file(db.string() + s, folder / (db.filename().string() + s));
}

class DatabaseCopy : public ::testing::Test {
  protected:
    void SetUp() override {
        home_ = fs::temp_directory_path() / ("ruliform-dbcopy-" + std::to_string(::getpid()) + "-" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(home_);
        fs::create_directories(home_ / "work");
        fs::create_directories(home_ / "ro");
        ::setenv("HOME", home_.c_str(), 1);
        ::unsetenv("XDG_CONFIG_HOME");
    }
    void TearDown() override {
        fs::permissions(home_ / "ro", fs::perms::owner_all);
        fs::remove_all(home_);
    }
    // The program folder made read-only, and the folder the program keeps its data in then, as
    // an ordinary user sees it.
    fs::path DataFolderOfReadOnlyProgramFolder() {
        UnprivilegedScope user(home_);
        for (const auto& e : fs::directory_iterator(home_ / "ro"))
            fs::permissions(e.path(), fs::perms::owner_read);
        fs::permissions(home_ / "ro", fs::perms::owner_read | fs::perms::owner_exec);
        return fs::path(ProgramDataFolder((home_ / "ro").string()));
    }
    fs::path home_;
};

} // namespace

TEST_F(DatabaseCopy, CommittedChangesStillInTheWriteAheadLogComeAlong) {
    const fs::path db = home_ / "work" / "rulif.db3";
    sqlite3* c = nullptr;
    ASSERT_EQ(sqlite3_open(db.c_str(), &c), SQLITE_OK);
    Exec(c, "pragma journal_mode=wal");
    Exec(c, "create table PrintCount(no Integer not null primary key,count Integer not null ,time Integer "
            "not null)");
    Exec(c, "create table MultiLine_individual(no Integer not null primary key,color,size,type)");
    Exec(c, "insert into PrintCount values(0,5,0)");
    Exec(c, "pragma wal_checkpoint(truncate)");
    // Committed, but only in the log: the program was ended before it wrote them back.
    Exec(c, "pragma wal_autocheckpoint=0");
    Exec(c, "update PrintCount set count=count+3 where no=0");
    Exec(c, "insert into PrintCount values(6,2,0)");
    Exec(c, "insert into MultiLine_individual values(4,255,0.5,1)");
    CopyAsTheyStand(db, home_ / "ro", {"", "-wal"});
    sqlite3_close(c);
    ASSERT_GT(fs::file_size(home_ / "ro" / "rulif.db3-wal"), 0u);

    const fs::path data = DataFolderOfReadOnlyProgramFolder();
    EXPECT_EQ(std::vector<fs::path>(fs::directory_iterator(data), {}),
              std::vector<fs::path>{data / "rulif.db3"})
        << "nothing of the copying is left";
    EXPECT_EQ(Contents(data / "rulif.db3"), "0:8 6:2 line 4 ");
}

TEST_F(DatabaseCopy, AChangeAHotJournalSaysWasNeverCommittedDoesNotComeAlong) {
    const fs::path db = home_ / "work" / "rulif.db3";
    sqlite3* c = nullptr;
    ASSERT_EQ(sqlite3_open(db.c_str(), &c), SQLITE_OK);
    Exec(c, "create table PrintCount(no Integer not null primary key,count Integer not null ,time Integer "
            "not null)");
    Exec(c, "create table MultiLine_individual(no Integer not null primary key,color,size,type)");
    Exec(c, "create table filler(x)");
    Exec(c, "insert into PrintCount values(0,5,0)");
    // A transaction large enough to be written into the file before its commit, and the run
    // ended in the middle of it.
    Exec(c, "pragma cache_size=2");
    Exec(c, "begin");
    Exec(c, "update PrintCount set count=999 where no=0");
    Exec(c, "insert into MultiLine_individual values(9,255,0.5,1)");
    for (int i = 0; i < 300; ++i)
        Exec(c, "insert into filler values(randomblob(2000))");
    CopyAsTheyStand(db, home_ / "ro", {"", "-journal"});
    Exec(c, "rollback");
    sqlite3_close(c);
    {
        // The fault this guards against: the file without its journal holds the change.
        const fs::path bare = home_ / "bare.db3";
        fs::copy_file(home_ / "ro" / "rulif.db3", bare);
        ASSERT_NE(Contents(bare), "0:5 ");
    }

    const fs::path data = DataFolderOfReadOnlyProgramFolder();
    EXPECT_EQ(std::vector<fs::path>(fs::directory_iterator(data), {}),
              std::vector<fs::path>{data / "rulif.db3"})
        << "nothing of the copying is left";
    EXPECT_EQ(Contents(data / "rulif.db3"), "0:5 ");
}

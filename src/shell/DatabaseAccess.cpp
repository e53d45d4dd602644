/*
 * Runs the form's SQL text on its connection, sorts SQLite result codes by their primary code, and
 * turns a code that is not expected into Japanese text for the user. For a file that cannot be
 * opened, that text comes from what stands on disk. EndTransaction overwrites SqlText, so a caller
 * cannot rely on it afterwards.
 */
#include "DatabaseAccess.h"

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace dbaccess {

int Execute(TForm1* f) {
    if (!f->DbHandle) return SQLITE_MISUSE;
    return sqlite3_exec(f->DbHandle, f->SqlText.c_str(), nullptr, nullptr, nullptr);
}

bool Busy(int rc) {
    // The low byte is the primary code, so extended codes count too: SQLITE_BUSY_SNAPSHOT, 517,
    // gives 517 & 0xFF = 5, which is SQLITE_BUSY.
    return (rc & 0xFF) == SQLITE_BUSY || (rc & 0xFF) == SQLITE_LOCKED;
}

bool Expected(int rc) {
    switch (rc & 0xFF) {
    case SQLITE_OK:
    case SQLITE_ROW:
    case SQLITE_DONE:
    case SQLITE_ERROR:
    case SQLITE_CONSTRAINT:
    case SQLITE_MISUSE:
        return true;
    default:
        return Busy(rc);
    }
}

namespace {
AnsiString Folder(const AnsiString& File) {
    const size_t slash = File.rfind('/');
    // "db" gives ".", "/db" gives "/", and "a/b/db" gives "a/b".
    return slash == AnsiString::npos ? AnsiString(".") : slash == 0 ? AnsiString("/") : File.substr(0, slash);
}

// Why the file cannot be opened, from what stands at its place and in its folder.
AnsiString CannotOpen(const AnsiString& File) {
    struct stat st {};
    // Something stands at the path, so its kind decides the text; otherwise the folder that should
    // hold it is examined.
    if (::stat(File.c_str(), &st) == 0) {
        if (S_ISDIR(st.st_mode)) return "同じ名前のフォルダーがあります（ファイルではないので開けません）";
        if (!S_ISREG(st.st_mode)) return "ふつうのファイルではありません";
        return "ファイルを開けません（読み書きが許されていません）";
    }
    const AnsiString folder = Folder(File);
    if (::stat(folder.c_str(), &st) != 0)
        return "フォルダー " + folder + " がありません（作ることもできませんでした）";
    if (!S_ISDIR(st.st_mode)) return folder + " はフォルダーではありません";
    return "フォルダー " + folder + " に書き込みが許されていないため、ファイルを作れません";
}
} // namespace

AnsiString Cause(int rc, const AnsiString& File) {
    switch (rc & 0xFF) {
    case SQLITE_NOTADB:
        return "データベースのファイルではありません（中身が別のものか、壊れています）";
    case SQLITE_CORRUPT:
        return "ファイルが壊れています";
    case SQLITE_READONLY:
        return "ファイルに書き込めません（読み取り専用です）";
    case SQLITE_PERM:
    case SQLITE_AUTH:
        return "書き込みが許されていません";
    case SQLITE_CANTOPEN:
        return CannotOpen(File);
    case SQLITE_FULL:
        return "ディスクがいっぱいです";
    case SQLITE_IOERR:
        return "ファイルの読み書きに失敗しました";
    case SQLITE_NOMEM:
        return "メモリーが足りません";
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return "ほかのプログラムがこのファイルを使っています";
    default:
        // Any other code shows its number with SQLite's own text for it.
        return "SQLite のエラー " + IntToStr(rc) + "（" + AnsiString(sqlite3_errstr(rc)) + "）";
    }
}

int EndTransaction(TForm1* f, int rc) {
    if (rc == SQLITE_OK) {
        f->SqlText = "commit";
        rc = Execute(f);
    }
    // A failed commit replaces rc with its own code and still rolls back; the rollback's result is
    // ignored so that the first failure is returned.
    if (rc == SQLITE_OK) return rc;
    f->SqlText = "rollback";
    Execute(f);
    return rc;
}

} // namespace dbaccess

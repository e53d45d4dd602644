// The source folder may be read-only, where SQLite can neither undo a hot journal nor read a
// write-ahead log without its shared-memory file. So the file and its journal or log are first
// copied as they are into a private folder beside the target; SQLite opens that copy, settles
// it as it settles any file at opening, and its online backup writes the result to the target.
#include "DatabaseCopy.h"
#include "FileBytes.h"

#include <sqlite3.h>

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool RegularFile(const AnsiString& p) {
    struct stat st {};
    return ::stat(p.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// A byte-for-byte copy of a regular file to a new file To; false on any failure.
bool CopyBytes(const AnsiString& from, const AnsiString& to) {
    const int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (in < 0) return false;
    struct stat st {};
    const int out = ::fstat(in, &st) == 0 && S_ISREG(st.st_mode)
                        ? ::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600)
                        : -1;
    bool ok = out >= 0 && CopyAllBytes(in, out);
    ::close(in);
    if (out >= 0 && ::close(out) != 0) ok = false;
    return ok;
}

// The file and what SQLite keeps beside it.
void RemoveDatabaseFiles(const AnsiString& db) {
    for (const char* suffix : {"", "-journal", "-wal", "-shm"})
        ::unlink((db + suffix).c_str());
}

// The online backup of the database From into the new file To.
bool Backup(const AnsiString& from, const AnsiString& to) {
    sqlite3* src = nullptr;
    sqlite3* dst = nullptr;
    bool ok =
        sqlite3_open_v2(from.c_str(), &src, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK &&
        sqlite3_open_v2(to.c_str(), &dst, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) == SQLITE_OK;
    if (ok) {
        sqlite3_backup* b = sqlite3_backup_init(dst, "main", src, "main");
        ok = b && sqlite3_backup_step(b, -1) == SQLITE_DONE;
        ok = sqlite3_backup_finish(b) == SQLITE_OK && ok;
    }
    ok = sqlite3_close(dst) == SQLITE_OK && ok;
    sqlite3_close(src);
    return ok;
}

} // namespace

void CopyDatabaseIfMissing(const AnsiString& From, const AnsiString& To) {
    struct stat st {};
    if (::lstat(To.c_str(), &st) == 0 || errno != ENOENT || !RegularFile(From)) return;
    const size_t slash = From.rfind('/');
    const AnsiString name = slash == AnsiString::npos ? From : From.substr(slash + 1);
    AnsiString staging = To + ".copy-XXXXXX";
    if (!::mkdtemp(staging.data())) return;
    const AnsiString staged = staging + "/" + name;
    bool ok = CopyBytes(From, staged);
    for (const char* suffix : {"-journal", "-wal"})
        if (ok && RegularFile(From + suffix)) ok = CopyBytes(From + suffix, staged + suffix);
    AnsiString tmp = To + ".XXXXXX";
    const int fd = ok ? ::mkostemp(tmp.data(), O_CLOEXEC) : -1;
    if (fd >= 0) {
        ::close(fd);
        const mode_t mask = ::umask(0);
        ::umask(mask);
        ok = Backup(staged, tmp) && ::chmod(tmp.c_str(), 0666 & ~mask) == 0;
        // link() puts the copy in place only while nothing is there yet.
        if (ok) [[maybe_unused]]
            const int linked = ::link(tmp.c_str(), To.c_str());
        RemoveDatabaseFiles(tmp);
    }
    RemoveDatabaseFiles(staged);
    ::rmdir(staging.c_str());
}

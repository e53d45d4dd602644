#include "PartFile.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr char Prefix[] = ".ruliform-";
constexpr char Suffix[] = ".part";
constexpr size_t UniqueChars = 6; // mkostemps' XXXXXX

bool IsPartFileName(const char* name) {
    const size_t length = std::strlen(name);
    const size_t prefix = sizeof Prefix - 1, suffix = sizeof Suffix - 1;
    return length == prefix + UniqueChars + suffix && std::strncmp(name, Prefix, prefix) == 0 &&
           std::strcmp(name + length - suffix, Suffix) == 0;
}

bool SameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

} // namespace

int CreatePartFile(const std::string& folder, std::string& name) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = folder + "/" + Prefix + "XXXXXX" + Suffix;
        // A fresh name whenever one is taken, whoever left it there.
        const int fd = mkostemps(name.data(), sizeof Suffix - 1, O_CLOEXEC);
        if (fd < 0) {
            name.clear();
            return -1;
        }
        flock(fd, LOCK_EX);
        // Between the creation and the lock another copy may have taken the file for a left-over
        // and removed it: then the name no longer leads to this file, and another is made.
        struct stat mine {
        }, named{};
        if (fstat(fd, &mine) == 0 && lstat(name.c_str(), &named) == 0 && SameFile(mine, named)) return fd;
        close(fd);
    }
    errno = EEXIST;
    name.clear();
    return -1;
}

void RemoveUnheldPartFiles(const std::string& folder) {
    DIR* dir = opendir(folder.c_str());
    if (!dir) return;
    const int dirFd = dirfd(dir);
    while (const dirent* entry = readdir(dir)) {
        if (!IsPartFileName(entry->d_name)) continue;
        const int fd = openat(dirFd, entry->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) continue;
        struct stat held {
        }, named{};
        // A lock taken at once means no running job holds the file.
        if (fstat(fd, &held) == 0 && S_ISREG(held.st_mode) && flock(fd, LOCK_EX | LOCK_NB) == 0 &&
            fstatat(dirFd, entry->d_name, &named, AT_SYMLINK_NOFOLLOW) == 0 && SameFile(held, named))
            unlinkat(dirFd, entry->d_name, 0);
        close(fd);
    }
    closedir(dir);
}

/*
 * Tests GetSpecialFolder, whose integer kind picks a folder (0 program, 3 current, 4 temporary, 8
 * documents, 9 desktop, 11 fonts; 1, 2 and 5 are non-empty; the others tried are empty), and
 * ProgramDataFolder, which returns the program folder or a Ruliform folder under the user's
 * configuration folder. Answers are read from HOME, TMPDIR and the XDG variables. Each test gets a
 * fresh fake home under the temporary directory, and ScopedEnv points those variables at it or
 * removes them, restoring them afterwards. Permission cases enter UnprivilegedScope before making
 * folders read-only, because root can write anywhere. Tests of ProgramDataFolder also cover
 * copying a read-only program folder's files into the configuration folder.
 */
#include "shell/Yxfile.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "UnprivilegedScope.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
  public:
    // A null value unsets the variable, so tests can check the defaults used when it is absent.
    // The old value is copied before setenv, since getenv's pointer may not survive the change.
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    // Puts back the value that was there, or unsets the variable if there was none, so later tests
    // see the environment as it was.
    ~ScopedEnv() {
        if (old_)
            ::setenv(name_, old_->c_str(), 1);
        else
            ::unsetenv(name_);
    }

  private:
    const char* name_;
    std::optional<std::string> old_;
};

class Yxfile : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id and test name keep concurrent runs and separate tests off each other's
        // folders. remove_all first clears anything a crashed run left behind.
        home_ = fs::temp_directory_path() / ("ruliform-home-" + std::to_string(::getpid()) + "-" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(home_);
        fs::create_directories(home_);
    }
    void TearDown() override { fs::remove_all(home_); }
    fs::path home_;
};

TEST_F(Yxfile, ProgramFolderIsTheExecutablesFolderWithoutSlash) {
    // /proc/self/exe links to the running binary, so kind 0 must equal that binary's folder, with
    // no trailing slash.
    const fs::path exe = fs::read_symlink("/proc/self/exe");
    EXPECT_EQ(GetSpecialFolder(0), exe.parent_path().string());
    EXPECT_NE(GetSpecialFolder(0).back(), '/');
}

TEST_F(Yxfile, CurrentAndTemporaryFolders) {
    EXPECT_EQ(GetSpecialFolder(3), fs::current_path().string());
    {
        // A trailing slash in TMPDIR is dropped: "/var/tmp/" gives "/var/tmp". With TMPDIR unset
        // the answer is "/tmp".
        ScopedEnv tmp("TMPDIR", "/var/tmp/");
        EXPECT_EQ(GetSpecialFolder(4), "/var/tmp");
    }
    ScopedEnv none("TMPDIR", nullptr);
    EXPECT_EQ(GetSpecialFolder(4), "/tmp");
}

TEST_F(Yxfile, UnknownKindsAreEmpty) {
    // Gaps between known kinds (6, 7, 10) and values past them (12, 1000) give "". A kind counts
    // as known only where the code lists it.
    for (int kind : {-1, 6, 7, 10, 12, 1000})
        EXPECT_EQ(GetSpecialFolder(kind), "") << kind;
    for (int kind : {1, 2, 5})
        EXPECT_FALSE(GetSpecialFolder(kind).empty()) << kind;
}

// Documents are looked up in this order: XDG_DOCUMENTS_DIR (slash dropped), then the entry in
// HOME/.config/user-dirs.dirs with $HOME expanded, then HOME/Documents if it exists, and finally
// HOME itself. XDG_CONFIG_HOME is unset so the file is looked for under HOME.
TEST_F(Yxfile, DocumentsFollowTheUsersFolderNames) {
    ScopedEnv home("HOME", home_.c_str());
    ScopedEnv config("XDG_CONFIG_HOME", nullptr);
    ScopedEnv docs("XDG_DOCUMENTS_DIR", nullptr);
    EXPECT_EQ(GetSpecialFolder(8), home_.string()); // no Documents folder: home
    fs::create_directory(home_ / "Documents");
    EXPECT_EQ(GetSpecialFolder(8), (home_ / "Documents").string());
    fs::create_directories(home_ / ".config");
    // The xdg-user-dirs format: a comment line to skip, and quoted values that start with $HOME.
    // The desktop entry is read from the same file.
    std::ofstream(home_ / ".config" / "user-dirs.dirs") << "# written by xdg-user-dirs-update\n"
                                                           "XDG_DESKTOP_DIR=\"$HOME/デスクトップ\"\n"
                                                           "XDG_DOCUMENTS_DIR=\"$HOME/ドキュメント\"\n";
    EXPECT_EQ(GetSpecialFolder(8), (home_ / "ドキュメント").string());
    EXPECT_EQ(GetSpecialFolder(9), (home_ / "デスクトップ").string());
    ScopedEnv direct("XDG_DOCUMENTS_DIR", "/srv/docs/");
    EXPECT_EQ(GetSpecialFolder(8), "/srv/docs");
}

TEST_F(Yxfile, FontsFolder) {
    ScopedEnv home("HOME", home_.c_str());
    ScopedEnv data("XDG_DATA_HOME", nullptr);
    // With XDG_DATA_HOME unset, fonts live under HOME/.local/share/fonts.
    EXPECT_EQ(GetSpecialFolder(11), (home_ / ".local/share/fonts").string());
}

TEST_F(Yxfile, DataFolderIsTheProgramFolderWhenWritable) {
    // A writable folder passed in comes back unchanged. The no-argument form uses the program
    // folder, and is checked only when that folder is writable, as an installed build may not be.
    EXPECT_EQ(ProgramDataFolder(home_.string()), home_.string());
    const std::string exeFolder = GetSpecialFolder(0);
    if (::access(exeFolder.c_str(), W_OK) == 0) {
        EXPECT_EQ(ProgramDataFolder(), exeFolder);
    }
}

TEST_F(Yxfile, DataFolderFallsBackToTheUsersConfigFolder) {
    ScopedEnv home("HOME", home_.c_str());
    // The path does not exist, so it cannot be written, and the fallback is taken. The fallback
    // folder is created with its parents, and a set XDG_CONFIG_HOME replaces HOME/.config.
    const std::string installed = "/nonexistent-ruliform/bin"; // stands for a folder we may not write
    {
        ScopedEnv config("XDG_CONFIG_HOME", nullptr);
        EXPECT_EQ(ProgramDataFolder(installed), (home_ / ".config/Ruliform").string());
        EXPECT_TRUE(fs::is_directory(home_ / ".config/Ruliform")); // created, parents included
    }
    ScopedEnv config("XDG_CONFIG_HOME", (home_ / "cfg").c_str());
    EXPECT_EQ(ProgramDataFolder(installed), (home_ / "cfg/Ruliform").string());
    EXPECT_TRUE(fs::is_directory(home_ / "cfg/Ruliform"));
}

TEST_F(Yxfile, DataFolderSkipsAReadOnlyProgramFolder) {
    const fs::path ro = home_ / "ro";
    fs::create_directory(ro);
    // Permissions are narrowed only after this, since a root process would write the read-only
    // folder anyway.
    UnprivilegedScope user(home_);
    fs::permissions(ro, fs::perms::owner_read | fs::perms::owner_exec);
    ScopedEnv home("HOME", home_.c_str());
    ScopedEnv config("XDG_CONFIG_HOME", nullptr);
    EXPECT_EQ(ProgramDataFolder(ro.string()), (home_ / ".config/Ruliform").string());
    // Write access comes back so TearDown's remove_all can delete the folder.
    fs::permissions(ro, fs::perms::owner_all);
}

TEST_F(Yxfile, AnInstalledCopyUsesTheConfigFolderWhateverItsPrefixAndWhoeverRunsIt) {
    // Root can write anywhere, and a prefix in the home folder is the user's own: a copy laid out
    // as installed (bin beside share/applications/ruliform.desktop) still keeps its data out of
    // the installed files. Any other writable folder stays the program's.
    ScopedEnv home("HOME", home_.c_str());
    ScopedEnv config("XDG_CONFIG_HOME", nullptr);
    const std::string data = (home_ / ".config/Ruliform").string();
    struct Case {
        const char* folder;  // the program's folder below home_
        const char* desktop; // a file made below home_ first, "" for none
        bool installed;
    } cases[] = {
        {"prefix/bin", "prefix/share/applications/ruliform.desktop", true},
        {"opt/x/bin", "opt/x/share/applications/ruliform.desktop", true},
        {"prefix2/bin", "", false},                                                // no desktop entry
        {"prefix3/bin", "prefix3/share/applications/other.desktop", false},        // another program's
        {"prefix4/libexec", "prefix4/share/applications/ruliform.desktop", false}, // not bin
        {"build", "share/applications/ruliform.desktop", false},                   // a build tree
        {"prefix5/bin", "prefix5/share/applications/ruliform.desktop/", false},    // a folder, no file
    };
    for (const Case& c : cases) {
        const fs::path folder = home_ / c.folder;
        fs::create_directories(folder);
        // An empty desktop path means no entry. A trailing slash makes a folder of that name
        // instead of a file, which must not count.
        if (*c.desktop) {
            const std::string d = c.desktop;
            if (d.back() == '/') {
                fs::create_directories(home_ / d);
            } else {
                fs::create_directories((home_ / d).parent_path());
                std::ofstream(home_ / d) << "[Desktop Entry]\n";
            }
        }
        // The cases share home_. For example, "build" sits beside
        // home_/share/applications/ruliform.desktop, but its name is not bin, so it keeps its own
        // folder.
        EXPECT_EQ(ProgramDataFolder(folder.string()), c.installed ? data : folder.string()) << c.folder;
    }
}

TEST_F(Yxfile, TheConfigFoldersMadeArePrivateToTheUser) {
    ScopedEnv home("HOME", home_.c_str());
    ScopedEnv config("XDG_CONFIG_HOME", (home_ / "cfg/deeper").c_str());
    // With umask 022 a plain mkdir would give 0755. Expecting 0700 for cfg, cfg/deeper and
    // Ruliform requires every folder made along the way to be made private. The umask is restored
    // at once so the rest of the process is unaffected.
    const mode_t old = ::umask(022);
    EXPECT_EQ(ProgramDataFolder("/nonexistent-ruliform/bin"), (home_ / "cfg/deeper/Ruliform").string());
    ::umask(old);
    for (const char* made : {"cfg", "cfg/deeper", "cfg/deeper/Ruliform"}) {
        struct stat st {};
        ASSERT_EQ(::stat((home_ / made).c_str(), &st), 0) << made;
        EXPECT_EQ(st.st_mode & 0777, 0700u) << made;
    }
}

TEST_F(Yxfile, AReadOnlyProgramFoldersSettingsAndCountsComeAlongTheFirstTime) {
    const fs::path ro = home_ / "ro";
    fs::create_directory(ro);
    // The ini uses CRLF line ends, and the copy must keep them byte for byte.
    std::ofstream(ro / "Ruliform.ini") << "[Ruliform]\r\nZoom=2\r\n";
    {
        sqlite3* c = nullptr;
        ASSERT_EQ(sqlite3_open((ro / "rulif.db3").c_str(), &c), SQLITE_OK);
        ASSERT_EQ(
            sqlite3_exec(c, "create table PrintCount(no,count,time); insert into PrintCount values(0,17,0)",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
        sqlite3_close(c);
    }
    // Opens read-only and returns -1 on any failure. sqlite3_finalize and sqlite3_close accept
    // null, so the cleanup runs on every path.
    auto counts = [](const fs::path& p) {
        sqlite3* c = nullptr;
        int n = -1;
        sqlite3_stmt* st = nullptr;
        if (sqlite3_open_v2(p.c_str(), &c, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
            sqlite3_prepare_v2(c, "select count from PrintCount where no=0", -1, &st, nullptr) == SQLITE_OK &&
            sqlite3_step(st) == SQLITE_ROW)
            n = sqlite3_column_int(st, 0);
        sqlite3_finalize(st);
        sqlite3_close(c);
        return n;
    };
    UnprivilegedScope user(home_);
    fs::permissions(ro, fs::perms::owner_read | fs::perms::owner_exec);
    ScopedEnv home("HOME", home_.c_str());
    ScopedEnv config("XDG_CONFIG_HOME", nullptr);
    const fs::path data = home_ / ".config/Ruliform";
    auto text = [](const fs::path& p) {
        std::ifstream in(p);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    EXPECT_EQ(ProgramDataFolder(ro.string()), data.string());
    EXPECT_EQ(text(data / "Ruliform.ini"), "[Ruliform]\r\nZoom=2\r\n");
    EXPECT_EQ(counts(data / "rulif.db3"), 17);
    // Exactly the two copied files may be regular files in the folder, so a temporary file used
    // while copying would make the count 3.
    int files = 0;
    for (const auto& e : fs::directory_iterator(data))
        files += e.is_regular_file();
    EXPECT_EQ(files, 2) << "no temporary copy is left behind";
    // Later the configuration folder's own files are the user's: nothing is copied over them.
    std::ofstream(data / "Ruliform.ini") << "[Ruliform]\r\nZoom=4\r\n";
    fs::remove(data / "rulif.db3");
    // The second call leaves the user's edited ini (Zoom=4) alone but brings back the deleted
    // database with its count of 17.
    EXPECT_EQ(ProgramDataFolder(ro.string()), data.string());
    EXPECT_EQ(text(data / "Ruliform.ini"), "[Ruliform]\r\nZoom=4\r\n");
    EXPECT_EQ(counts(data / "rulif.db3"), 17) << "a file gone from it comes again";
    fs::permissions(ro, fs::perms::owner_all);
}

TEST_F(Yxfile, OnlyRegularFilesComeAlongFromAReadOnlyProgramFolder) {
    const fs::path ro = home_ / "ro";
    fs::create_directory(ro);
    // A FIFO and a symlink to /dev/zero sit under the two names. Reading either could block or
    // never end, so only regular files may be copied.
    ASSERT_EQ(::mkfifo((ro / "Ruliform.ini").c_str(), 0644), 0);
    fs::create_symlink("/dev/zero", ro / "rulif.db3");
    UnprivilegedScope user(home_);
    fs::permissions(ro, fs::perms::owner_read | fs::perms::owner_exec);
    ScopedEnv home("HOME", home_.c_str());
    ScopedEnv config("XDG_CONFIG_HOME", nullptr);
    const fs::path data = home_ / ".config/Ruliform";
    EXPECT_EQ(ProgramDataFolder(ro.string()), data.string()); // returns: the pipe is not waited for
    EXPECT_FALSE(fs::exists(data / "Ruliform.ini"));
    EXPECT_FALSE(fs::exists(data / "rulif.db3"));
    fs::permissions(ro, fs::perms::owner_all);
}

} // namespace

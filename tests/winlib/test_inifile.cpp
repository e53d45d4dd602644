/*
 * Tests TIniFile against real files in a temporary folder made for each test, covering reading,
 * writing, the bytes on disk, and how failures are reported. Reads never create the file. Each
 * Write, DeleteKey or EraseSection replaces the file at once, except between BeginUpdate and
 * EndUpdate, where changes are kept in memory and EndUpdate replaces the file once. Names and
 * values are UTF-8 through the API and code page 932 on disk. A percent-encoded ".utf8" companion
 * key is added for values the code page cannot hold or that are longer than a read returns. The
 * fixture's Put and Get write and read raw bytes, so tests can check the exact file contents.
 */
#include "winlib/IniFiles.h"
#include "winlib/SysUtils.h"

#include <gtest/gtest.h>

#include "UnprivilegedScope.h"

#include <chrono>
#include <functional>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <future>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

class IniFile : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id and test name keep separate runs and tests from sharing a folder, and
        // remove_all clears anything left under that name before the folder is made.
        dir_ = fs::temp_directory_path() / ("ruliform-ini-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        path_ = (dir_ / "Ruliform.ini").string();
    }
    void TearDown() override {
        // Some tests take write or search permission away from the folder, so the owner's
        // permissions are added back first, or remove_all could not delete the entries.
        fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add);
        fs::remove_all(dir_);
    }
    // Binary mode lets CR LF pairs and code page bytes reach the disk unchanged.
    void Put(const std::string& bytes) const { std::ofstream(path_, std::ios::binary) << bytes; }
    std::string Get() const {
        std::ifstream in(path_, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    // Returns 0 when stat fails, and tests compare inodes to see whether the file was replaced by
    // a new one.
    ino_t StatInode() const {
        struct stat st {};
        return ::stat(path_.c_str(), &st) == 0 ? st.st_ino : 0;
    }
    fs::path dir_;
    std::string path_;
};

TEST_F(IniFile, MissingFileGivesDefaultsAndFirstWriteCreatesIt) {
    TIniFile ini(path_);
    EXPECT_EQ(ini.ReadInteger("Ruliform", "Width", 768), 768);
    EXPECT_EQ(ini.ReadString("Mark", "Char", "▼"), "▼");
    EXPECT_FALSE(ini.SectionExists("Ruliform"));
    EXPECT_FALSE(fs::exists(path_)); // reading creates nothing
    ini.WriteInteger("Ruliform", "Width", 800);
    ini.WriteInteger("Ruliform", "Height", -1);
    ini.WriteString("Space", "Top", "4.2");
    // New sections and keys are appended in the order they are written, and every line ends in CR
    // LF.
    EXPECT_EQ(Get(), "[Ruliform]\r\nWidth=800\r\nHeight=-1\r\n[Space]\r\nTop=4.2\r\n");
}

TEST_F(IniFile, NamesCompareWithoutAsciiCase) {
    Put("[LogPaper]\r\n定数=3\r\nType=1\r\n");
    TIniFile ini(path_);
    // Section and key names match without regard to ASCII case, and the non-ASCII key before Type
    // must not disturb the lookup.
    EXPECT_EQ(ini.ReadInteger("Logpaper", "Type", 0), 1);
    EXPECT_EQ(ini.ReadInteger("LOGPAPER", "type", 0), 1);
    EXPECT_EQ(ini.ReadInteger(" LogPaper ", " Type ", 0), 1); // blanks around names do not count
    // The write finds the existing Type line and changes only its value, so the file keeps the
    // spelling it already had.
    ini.WriteInteger("logpaper", "TYPE", 2);
    EXPECT_EQ(ini.ReadInteger("LogPaper", "Type", 0), 2);
    EXPECT_EQ(Get().find("TYPE"), std::string::npos) << "the stored spelling of the key is kept";
}

TEST_F(IniFile, FirstMatchWins) {
    // Keys that differ only in case, and sections that are equal without case, are both present.
    // Lookups take the first match, and the write changes only that line while turning the LF line
    // ends into CR LF.
    Put("[A]\nk=1\nK=2\n[a]\nk=3\nnew=4\n");
    TIniFile ini(path_);
    EXPECT_EQ(ini.ReadString("A", "k", ""), "1");
    EXPECT_EQ(ini.ReadString("A", "new", "none"), "none"); // only the first [A] is searched
    ini.WriteString("A", "k", "9");
    EXPECT_EQ(Get(), "[A]\r\nk=9\r\nK=2\r\n[a]\r\nk=3\r\nnew=4\r\n");
}

// What each read gives for one stored text. When the text does not parse, a read returns the
// default named in the field's comment.
struct ValueCase {
    const char* stored;
    int asInt;      // default -5
    bool asBool;    // default true
    double asFloat; // default 7.5
};

TEST_F(IniFile, ValueEncodingsOnRead) {
    // Integers accept decimal and the '$', '0x' and 'x' hex prefixes. Floats accept decimal and
    // exponent forms but not hex or a comma. 2147483648 does not fit an int, so ReadInteger gives
    // the default while ReadFloat reads it.
    const ValueCase cases[] = {
        {"12", 12, true, 12},     {"  12  ", 12, true, 12}, // the profile reader trims the value
        {"-3", -3, true, -3},     {"$FF", 255, true, 7.5},
        {"0x10", 16, true, 7.5},  {"x10", 16, true, 7.5},
        {"0", 0, false, 0},       {"2", 2, true, 2},
        {"yes", -5, true, 7.5},   {"true", -5, true, 7.5},
        {"12abc", -5, true, 7.5}, {"2147483648", -5, true, 2147483648.0},
        {"1.5", -5, true, 1.5},   {"100", 100, true, 100},
        {"1e3", -5, true, 1000},  {"1,5", -5, true, 7.5},
        {"", -5, true, 7.5},      {"\"42\"", 42, true, 42}, // one pair of quotes is removed
    };
    for (const ValueCase& c : cases) {
        Put(std::string("[S]\r\nv=") + c.stored + "\r\n");
        TIniFile ini(path_);
        EXPECT_EQ(ini.ReadInteger("S", "v", -5), c.asInt) << c.stored;
        // ReadBool follows ReadInteger: a value that parses is true unless it is 0, and one that
        // does not parse gives the default. That is why it is checked with both defaults; "yes",
        // for example, gives false with a false default.
        EXPECT_EQ(ini.ReadBool("S", "v", true), c.asBool) << c.stored;
        EXPECT_EQ(ini.ReadBool("S", "v", false), c.asInt == -5 ? false : c.asInt != 0) << c.stored;
        EXPECT_EQ(ini.ReadFloat("S", "v", 7.5), c.asFloat) << c.stored;
    }
}

TEST_F(IniFile, EmptyValueIsNotMissing) {
    Put("[Header]\r\nHeadText1=\r\n");
    TIniFile ini(path_);
    EXPECT_EQ(ini.ReadString("Header", "HeadText1", "default"), "");
    EXPECT_EQ(ini.ReadString("Header", "HeadText2", "default"), "default");
    EXPECT_TRUE(ini.ValueExists("Header", "headtext1"));
    EXPECT_FALSE(ini.ValueExists("Header", "HeadText2"));
    // An empty value is present for ReadString and ValueExists, but it does not parse as a number,
    // so ReadInteger returns its default 4.
    EXPECT_EQ(ini.ReadInteger("Header", "HeadText1", 4), 4);
}

TEST_F(IniFile, ReadStringStopsAt2047Bytes) {
    // The second value is 2046 single bytes followed by one two-byte character, which would end at
    // byte 2048, one past the limit.
    Put("[S]\r\nlong=" + std::string(3000, 'a') + "\r\nkanji=" + std::string(2046, 'b') + "\x82\xa0\r\n");
    TIniFile ini(path_);
    EXPECT_EQ(ini.ReadString("S", "long", ""), std::string(2047, 'a'));
    // a double-byte character that does not fit whole is left out, not cut in half
    EXPECT_EQ(ini.ReadString("S", "kanji", ""), std::string(2046, 'b'));
}

// A value longer than a key's value is read to comes back whole through its companion key, as
// one with characters code page 932 lacks does; one that fits has no companion.
TEST_F(IniFile, AValueLongerThanAKeyReadsComesBackWhole) {
    std::string title;
    // 5000 copies of one character make a value far over the 2047-byte read limit, so it can only
    // come back whole through its companion.
    for (int i = 0; i < 5000; ++i)
        title += "題";
    const std::string fits = std::string(2047, 'a');
    {
        // The writer goes out of scope before a new TIniFile reads, so the read sees only what
        // reached the file.
        TIniFile ini(path_);
        ini.WriteString("S", "title", title);
        ini.WriteString("S", "fits", fits);
        // fits+"b" is 2048 bytes, one more than a read returns, so of the two ASCII values only it
        // gets a companion.
        ini.WriteString("S", "over", fits + "b");
    }
    TIniFile ini(path_);
    EXPECT_EQ(ini.ReadString("S", "title", ""), title);
    EXPECT_EQ(ini.ReadString("S", "fits", ""), fits);
    EXPECT_EQ(ini.ReadString("S", "over", ""), fits + "b");
    EXPECT_FALSE(ini.ValueExists("S", "fits.utf8"));
    EXPECT_TRUE(ini.ValueExists("S", "over.utf8"));
}

TEST_F(IniFile, WrittenValuesReadBackUnchanged) {
    TIniFile ini(path_);
    const char* values[] = {"plain",   "  leading", "trailing  ", "\"quoted\"",      "'single'",      "\"",
                            "a\"b\"c", "",          "x=y",        "[not a section]", "ＭＳ ゴシック", "★"};
    // Each value is read by a new TIniFile, so blanks that reads trim, quotes that reads strip,
    // '=' and brackets must all survive the file itself.
    for (const char* v : values) {
        ini.WriteString("Header", "HeadText1", v);
        EXPECT_EQ(TIniFile(path_).ReadString("Header", "HeadText1", "?"), v) << v;
    }
}

TEST_F(IniFile, LineBreaksInAValueCannotAddLines) {
    TIniFile ini(path_);
    ini.WriteString("Header", "HeadText1", "a\r\n[Ruliform]\nSkin=6");
    EXPECT_FALSE(ini.SectionExists("Ruliform"));
    // CR and LF in a value become blanks when written, so "\r\n" gives two blanks and "\n" one,
    // the value stays on one line, and no [Ruliform] section appears.
    EXPECT_EQ(ini.ReadString("Header", "HeadText1", ""), "a  [Ruliform] Skin=6");
}

TEST_F(IniFile, NumbersAreWrittenAsTheirText) {
    TIniFile ini(path_);
    ini.WriteFloat("Ruliform", "BGWidth", 100.0);
    ini.WriteFloat("Ruliform", "BGLeft", -2.25);
    ini.WriteBool("Ruliform", "CriticalFocus", true);
    ini.WriteBool("Ruliform", "TransparentClose", false);
    ini.WriteInteger("Color", "Paper", 16777215);
    // 100.0 is written as 100 with no fraction, and true and false are written as 1 and 0.
    EXPECT_EQ(Get(), "[Ruliform]\r\nBGWidth=100\r\nBGLeft=-2.25\r\nCriticalFocus=1\r\nTransparentClose=0\r\n"
                     "[Color]\r\nPaper=16777215\r\n");
    EXPECT_EQ(ini.ReadFloat("Ruliform", "BGWidth", 0), 100.0);
}

TEST_F(IniFile, FileIsCodePage932OnDisk) {
    TIniFile ini(path_);
    ini.WriteString("ページ番号", "FontName", "ＭＳ ゴシック");
    EXPECT_EQ(Get(), "[\x83\x79\x81\x5b\x83\x57\x94\xd4\x8d\x86]\r\nFontName=\x82\x6c\x82\x72 "
                     "\x83\x53\x83\x56\x83\x62\x83\x4e\r\n");
    // and a file written elsewhere in the code page reads as UTF-8
    Put("[\x89\x7e\x8c\xca]\r\n\x92\xbc\x8c\x61=120\r\n"); // [円弧] 直径=120
    // The bytes written by Put are read by a second object and come back to the caller as UTF-8.
    TIniFile other(path_);
    EXPECT_EQ(other.ReadString("円弧", "直径", ""), "120");
}

TEST_F(IniFile, SecondBytesThatLookLikeBracketsDoNotConfuseTheParser) {
    // The second byte of "ゾ" (0x83 0x5D) is the code of ']'.
    Put("[\x83\x5d]\r\n\x83\x5d=1\r\n"); // [ゾ] ゾ=1
    TIniFile ini(path_);
    EXPECT_EQ(ini.ReadInteger("ゾ", "ゾ", 0), 1);
    Put("[\x83\x5d\r\nk=2\r\n"); // "[ゾ": the only ']' is half a character, so no section
    TIniFile broken(path_);
    // With no closing bracket, the line is no section header, so k is not found under that name
    // and the default 0 is returned.
    EXPECT_EQ(broken.ReadInteger("ゾ", "k", 0), 0);
}

TEST_F(IniFile, KeysGoAtTheEndOfTheirSectionAndUnknownLinesStay) {
    // A key added to an existing section goes after the section's last non-blank line, before the
    // blank line. A new section goes at the end. Text before any section, comments, lines without
    // '=' and bytes that do not convert are written back byte for byte.
    const std::string original = "top line without section\r\n"
                                 "[Ruliform]\r\n"
                                 "Skin=1\r\n"
                                 "; a comment\r\n"
                                 "Unknown = kept as is \r\n"
                                 "\r\n"
                                 "[Other]\r\n"
                                 "odd line\r\n"
                                 "\xed\x40\xff\x81=\x80 raw\r\n" // bytes that do not survive a round trip
                                 "Z=1\r\n";
    Put(original);
    TIniFile ini(path_);
    ini.WriteInteger("Ruliform", "Zoom", 5);
    ini.WriteString("Brand", "New", "x");
    EXPECT_EQ(Get(), "top line without section\r\n"
                     "[Ruliform]\r\n"
                     "Skin=1\r\n"
                     "; a comment\r\n"
                     "Unknown = kept as is \r\n"
                     "Zoom=5\r\n"
                     "\r\n"
                     "[Other]\r\n"
                     "odd line\r\n"
                     "\xed\x40\xff\x81=\x80 raw\r\n"
                     "Z=1\r\n"
                     "[Brand]\r\n"
                     "New=x\r\n");
    // Blanks around the value are trimmed on read, and a comment line cannot be read as a key.
    EXPECT_EQ(ini.ReadString("Ruliform", "Unknown", ""), "kept as is");
    EXPECT_EQ(ini.ReadString("Ruliform", "; a comment", "no"), "no");
}

TEST_F(IniFile, BinaryJunkReadsWithoutHarm) {
    std::string junk;
    for (int i = 0; i < 4096; ++i)
        junk += static_cast<char>((i * 131 + 7) % 256);
    const std::string before = junk + "\n[S]\nk=1\n";
    Put(before);
    TIniFile ini(path_);
    EXPECT_EQ(ini.ReadInteger("S", "k", 0), 1);
    EXPECT_EQ(ini.ReadString("nothing", "here", "d"), "d");
    ini.WriteInteger("S", "k", 2);
    EXPECT_EQ(ini.ReadInteger("S", "k", 0), 2);
    // every byte but the changed one is still there (a CR among the junk ends a line, and every
    // line is written with CR LF)
    auto withoutLineEnds = [](std::string t) {
        std::erase_if(t, [](char c) { return c == '\r' || c == '\n'; });
        return t;
    };
    std::string want = withoutLineEnds(before);
    // Once line ends are removed, the last character of before is the 1 of k=1, which the write
    // turned into 2.
    want.back() = '2';
    EXPECT_EQ(withoutLineEnds(Get()), want);
}

TEST_F(IniFile, SectionsAndKeysCanBeListedAndRemoved) {
    Put("[A]\r\nx=1\r\n; note\r\ny=2\r\n[Empty]\r\n[B]\r\nz=3\r\n");
    TIniFile ini(path_);
    TStringList keys;
    keys.Add("stale");
    // The list is cleared first, so "stale" is gone, and the keys come in file order with the
    // comment line skipped.
    ini.ReadSection("a", &keys);
    EXPECT_EQ(keys.Items(), (std::vector<AnsiString>{"x", "y"}));
    EXPECT_TRUE(ini.SectionExists("A"));
    EXPECT_FALSE(ini.SectionExists("Empty")); // a section without keys does not count
    ini.DeleteKey("A", "X");
    EXPECT_FALSE(ini.ValueExists("A", "x"));
    ini.EraseSection("a");
    // Erasing a section removes its header and all its lines.
    EXPECT_EQ(Get(), "[Empty]\r\n[B]\r\nz=3\r\n");
    ini.EraseSection("missing");
    ini.DeleteKey("B", "missing");
    // Erasing a missing section or deleting a missing key leaves the contents unchanged.
    EXPECT_EQ(Get(), "[Empty]\r\n[B]\r\nz=3\r\n");
}

TEST_F(IniFile, EveryWriteIsOnDiskAtOnceAndSeenByOthers) {
    // Two objects share one path, and each picks up the other's changes before it reads or writes,
    // so a's last write keeps b's key j.
    TIniFile a(path_), b(path_);
    EXPECT_EQ(b.ReadInteger("S", "k", 0), 0);
    a.WriteInteger("S", "k", 1);
    EXPECT_EQ(b.ReadInteger("S", "k", 0), 1); // b reads again because the file changed
    b.WriteInteger("S", "j", 2);
    EXPECT_EQ(a.ReadInteger("S", "j", 0), 2);
    a.WriteInteger("S", "k", 3);
    EXPECT_EQ(Get(), "[S]\r\nk=3\r\nj=2\r\n"); // a did not lose b's key
}

TEST_F(IniFile, ReplacingLeavesNoTemporaryFilesAndKeepsPermissions) {
    Put("[S]\r\nk=1\r\n");
    fs::permissions(path_, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    TIniFile ini(path_);
    for (int i = 0; i < 5; ++i)
        ini.WriteInteger("S", "k", i);
    int files = 0;
    // After five replacements the folder must hold only the settings file, with no temporary file
    // left beside it, and its mode must still be owner read-write plus group read.
    for (const auto& e : fs::directory_iterator(dir_)) {
        (void)e;
        ++files;
    }
    EXPECT_EQ(files, 1);
    EXPECT_EQ(fs::status(path_).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

TEST_F(IniFile, WritesThroughALinkReplaceItsTarget) {
    const std::string real = (dir_ / "real.ini").string();
    std::ofstream(real) << "[S]\r\nk=1\r\n";
    const std::string link = (dir_ / "link.ini").string();
    fs::create_symlink(real, link);
    TIniFile ini(link);
    // Writing through a symlink changes the file it points to, and the link stays a link.
    ini.WriteInteger("S", "k", 2);
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(TIniFile(real).ReadInteger("S", "k", 0), 2);

    // A link whose target is not there yet, by a path relative to the link's folder.
    fs::create_directory(dir_ / "kept");
    const std::string dangling = (dir_ / "dangling.ini").string();
    // The relative target is resolved from the link's folder, and the missing target file is
    // created there.
    fs::create_symlink("kept/settings.ini", dangling);
    TIniFile(dangling).WriteInteger("S", "k", 3);
    EXPECT_TRUE(fs::is_symlink(dangling));
    EXPECT_EQ(TIniFile((dir_ / "kept" / "settings.ini").string()).ReadInteger("S", "k", 0), 3);
}

TEST_F(IniFile, RefusedWriteRaisesAndLeavesTheFileWhole) {
    const std::string nowhere = (dir_ / "no-such-folder" / "Ruliform.ini").string();
    TIniFile ini(nowhere);
    try {
        // A path whose folder does not exist makes the write throw, with the path followed by a
        // fixed message. The value is not kept in memory either, so the next read gives the
        // default.
        ini.WriteInteger("Ruliform", "Width", 800);
        FAIL() << "no exception";
    } catch (const EIniFileException& e) {
        EXPECT_EQ(e.Message, nowhere + " に書き込めません");
    }
    EXPECT_EQ(ini.ReadInteger("Ruliform", "Width", 1), 1); // nothing pretends to be stored

    Put("[Ruliform]\r\nWidth=640\r\n");
    {
        UnprivilegedScope user(dir_);
        // With the folder reduced to read and search, the file cannot be replaced. The write
        // throws, and both the object's reads and the file keep the old value.
        fs::permissions(dir_, fs::perms::owner_read | fs::perms::owner_exec);
        TIniFile locked(path_);
        EXPECT_THROW(locked.WriteInteger("Ruliform", "Width", 800), EIniFileException);
        EXPECT_EQ(locked.ReadInteger("Ruliform", "Width", 0), 640);
        EXPECT_EQ(Get(), "[Ruliform]\r\nWidth=640\r\n");
        fs::permissions(dir_, fs::perms::owner_all);
    }
}

TEST_F(IniFile, ReadOnlyOrUnreadableFileIsNotReplaced) {
    Put("[S]\r\nk=1\r\n");
    UnprivilegedScope user(dir_);
    // A read-only file is not replaced even though its folder is writable.
    fs::permissions(path_, fs::perms::owner_read);
    TIniFile ro(path_);
    EXPECT_THROW(ro.WriteInteger("S", "k", 2), EIniFileException);
    EXPECT_EQ(ro.ReadInteger("S", "k", 0), 1);

    fs::permissions(path_, fs::perms::owner_write);
    // A write-only file reads as if its key were missing, and writing to it also throws, so
    // content that was never read is not overwritten, as the last check shows.
    TIniFile unreadable(path_);
    EXPECT_EQ(unreadable.ReadInteger("S", "k", 7), 7); // reading never fails
    EXPECT_THROW(unreadable.WriteInteger("S", "other", 2), EIniFileException);
    fs::permissions(path_, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(Get(), "[S]\r\nk=1\r\n");
}

TEST_F(IniFile, TextCodePage932CannotHoldReadsBackExactly) {
    const char* values[] = {
        "/home/u/café.png", "/pictures/Ünïcödé 😀.png", " é at both ends ", "100% é", "\"é\"", "ゾ and é"};
    for (const char* v : values) {
        {
            TIniFile ini(path_);
            ini.WriteString("Ruliform", "BGImage", v);
        }
        EXPECT_EQ(TIniFile(path_).ReadString("Ruliform", "BGImage", ""), v) << v;
        // The plain key still holds the nearest code page 932 text, for readers without companions.
        const std::string plain = Get().substr(0, Get().find("\r\nBGImage.utf8="));
        EXPECT_NE(plain.find("?"), std::string::npos) << v;
    }
    // The companion written by the last value is its UTF-8 bytes percent-encoded, with the blank
    // as %20.
    EXPECT_NE(Get().find("BGImage.utf8=%E3%82%BE%20and%20%C3%A9\r\n"), std::string::npos) << Get();
    // Text the code page holds needs no companion, and a stale one goes.
    TIniFile(path_).WriteString("Ruliform", "BGImage", "/home/u/写真.png");
    // Writing text the code page can hold removes the old companion line.
    EXPECT_EQ(Get(), "[Ruliform]\r\nBGImage=/home/u/\x8e\xca\x90\x5e.png\r\n");
}

TEST_F(IniFile, ACompanionIsBelievedOnlyBesideItsOwnPlainText) {
    struct Case {
        const char* file;
        const char* read;
    } cases[] = {
        {"[R]\r\nBGImage=caf?.png\r\nBGImage.utf8=caf%C3%A9.png\r\n", "café.png"},
        // The plain key changed by a program that does not know companions wins.
        {"[R]\r\nBGImage=other.png\r\nBGImage.utf8=caf%C3%A9.png\r\n", "other.png"},
        {"[R]\r\nBGImage=caf?.png\r\nBGImage.utf8=caf%C3%A.png\r\n", "caf?.png"}, // malformed
        {"[R]\r\nBGImage=caf?.png\r\nBGImage.utf8=caf%C3%A9.png%\r\n", "caf?.png"},
        {"[R]\r\nBGImage.utf8=caf%C3%A9.png\r\n", "missing"}, // no plain key: the default
    };
    for (const Case& c : cases) {
        Put(c.file);
        EXPECT_EQ(TIniFile(path_).ReadString("R", "BGImage", "missing"), c.read) << c.file;
    }
    Put("[R]\r\nBGImage=caf?.png\r\nBGImage.utf8=caf%C3%A9.png\r\nk=1\r\n");
    TIniFile ini(path_);
    // Deleting the plain key also removes its companion line.
    ini.DeleteKey("R", "BGImage");
    EXPECT_EQ(Get(), "[R]\r\nk=1\r\n");
}

TEST_F(IniFile, OnlyARegularFileOfSensibleSizeIsRead) {
    struct Case {
        const char* what;
        std::function<void(const std::string&)> make;
    } cases[] = {
        {"a pipe", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }},
        {"a link to an endless device", [](const std::string& p) { fs::create_symlink("/dev/zero", p); }},
        {"a folder", [](const std::string& p) { fs::create_directory(p); }},
        {"a file over 1 MiB",
         [](const std::string& p) {
             // 10 bytes of settings followed by 1 MiB of ';' puts the file just over the size
             // limit, and the final size check expects exactly these bytes.
             std::ofstream(p, std::ios::binary) << "[S]\r\nk=1\r\n" << std::string(1 << 20, ';');
         }},
    };
    for (const Case& c : cases) {
        // Clears what the previous case made, whether that is a pipe, a link, a folder or a file.
        fs::remove_all(path_);
        c.make(path_);
        // Read on a thread of its own: if it blocks on the pipe, a writer that opens and closes
        // the pipe releases it after the deadline, and the test fails instead of hanging.
        auto read = std::async(std::launch::async, [&] {
            TIniFile ini(path_);
            const int k = ini.ReadInteger("S", "k", 7);
            bool refused = false;
            try {
                ini.WriteInteger("S", "k", 2);
            } catch (const EIniFileException&) {
                refused = true;
            }
            return std::make_pair(k, refused);
        });
        if (read.wait_for(std::chrono::seconds(60)) != std::future_status::ready) {
            ADD_FAILURE() << c.what << ": reading blocked";
            ::close(::open(path_.c_str(), O_WRONLY | O_NONBLOCK));
        }
        // get waits for the thread whether it finished or was released, so the lambda's references
        // to this scope stay valid.
        const auto [k, refused] = read.get();
        EXPECT_EQ(k, 7) << c.what;
        EXPECT_TRUE(refused) << c.what << ": what is not a settings file is not replaced";
    }
    EXPECT_TRUE(fs::is_regular_file(path_)); // the big file is still there, whole
    EXPECT_EQ(fs::file_size(path_), 10u + (1u << 20));
}

// Line ends of other systems and editors, and a UTF-8 byte-order mark, read as the lines they
// end; a blank line stays a blank line.
TEST_F(IniFile, AnyLineEndsAndAByteOrderMarkRead) {
    struct Case {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"LF", "[S]\nk=1\n\n[T]\nname=\x92\x6c\n"},
        {"CR LF", "[S]\r\nk=1\r\n\r\n[T]\r\nname=\x92\x6c\r\n"},
        {"CR", "[S]\rk=1\r\r[T]\rname=\x92\x6c\r"},
        {"CR CR LF", "[S]\r\r\nk=1\r\r\n\r\r\n[T]\r\r\nname=\x92\x6c\r\r\n"},
        {"a byte-order mark, UTF-8", "\xEF\xBB\xBF[S]\r\nk=1\r\n\r\n[T]\r\nname=\xE5\x80\xA4\r\n"},
        {"a byte-order mark, no line end", "\xEF\xBB\xBF[S]\nk=1\n\n[T]\nname=\xE5\x80\xA4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Put(c.bytes);
        TIniFile ini(path_);
        EXPECT_EQ(ini.ReadInteger("S", "k", 0), 1);
        EXPECT_EQ(ini.ReadString("T", "name", ""), "値");
        EXPECT_EQ(ini.ReadFailure(), "");
        ini.WriteInteger("S", "k", 2);
        // Whatever the line ends or the mark were, the write produces code page 932 with CR LF and
        // no mark. CR CR LF counts as one line end, so the blank line stays a single blank line.
        EXPECT_EQ(Get(), "[S]\r\nk=2\r\n\r\n[T]\r\nname=\x92\x6c\r\n") << "written as always";
    }
}

TEST_F(IniFile, AFileThatCannotBeReadSaysWhyAndIsNotReplaced) {
    Put("[S]\r\nk=1\r\n");
    UnprivilegedScope user(dir_);
    fs::permissions(path_, fs::perms::owner_write);
    TIniFile ini(path_);
    // The reason is known right after construction, and the refused write uses the same text as
    // its message.
    const AnsiString why = ini.ReadFailure();
    EXPECT_EQ(
        why, path_ + " を読み込めません（読み取りが許可されていません）。このファイルには設定を保存しません");
    try {
        ini.WriteInteger("S", "k", 2);
        ADD_FAILURE() << "no exception";
    } catch (const EIniFileException& e) {
        EXPECT_EQ(e.Message, why);
    }
    fs::permissions(path_, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(Get(), "[S]\r\nk=1\r\n");
    // Once the file is readable, the same object reports no failure, and a missing file never
    // reports one.
    EXPECT_EQ(ini.ReadFailure(), "") << "readable again";
    EXPECT_EQ(TIniFile(path_).ReadFailure(), "");
    EXPECT_EQ(TIniFile((dir_ / "missing.ini").string()).ReadFailure(), "") << "a missing file is no failure";
}

TEST_F(IniFile, WritesBetweenBeginAndEndUpdateReplaceTheFileOnce) {
    Put("[S]\r\nk=1\r\nkeep=yes\r\n");
    TIniFile ini(path_);
    ini.BeginUpdate();
    ini.WriteInteger("S", "k", 2);
    ini.WriteString("T", "name", "値");
    ini.DeleteKey("S", "keep");
    // Reads between BeginUpdate and EndUpdate see the kept writes, while the file is left
    // untouched.
    EXPECT_EQ(ini.ReadInteger("S", "k", 0), 2) << "the kept writes are read back";
    EXPECT_EQ(Get(), "[S]\r\nk=1\r\nkeep=yes\r\n") << "nothing reaches the file before the end";
    // The inode is taken only if the path is a regular file, and is 0 otherwise. This lets the
    // later check show that EndUpdate put a new file in place instead of rewriting the old one.
    const auto inode = fs::status(path_).type() == fs::file_type::regular ? StatInode() : 0;
    ini.EndUpdate();
    EXPECT_EQ(Get(), "[S]\r\nk=2\r\n[T]\r\nname=\x92\x6c\r\n");
    EXPECT_NE(StatInode(), inode) << "replaced by a rename, as a single write is";
    EXPECT_EQ(TIniFile(path_).ReadInteger("S", "k", 0), 2);
}

TEST_F(IniFile, ARefusedEndUpdateRaisesAndLeavesTheFileWhole) {
    Put("[S]\r\nk=1\r\n");
    UnprivilegedScope user(dir_);
    TIniFile ini(path_);
    ini.BeginUpdate();
    ini.WriteInteger("S", "k", 2);
    fs::permissions(dir_, fs::perms::owner_read | fs::perms::owner_exec);
    // The folder is made read and search only after the kept write, so only EndUpdate can fail.
    EXPECT_THROW(ini.EndUpdate(), EIniFileException);
    fs::permissions(dir_, fs::perms::owner_all);
    EXPECT_EQ(Get(), "[S]\r\nk=1\r\n");
    // After the failed EndUpdate the kept writes are dropped, and reads return the file's 1 again.
    EXPECT_EQ(ini.ReadInteger("S", "k", 0), 1) << "what was not stored is not pretended";
}

} // namespace

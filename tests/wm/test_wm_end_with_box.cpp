// The built program on the private display, told to end (SIGTERM, SIGHUP) while one of its
// boxes waits for an answer: the box closes, the program ends as asked, its settings saved;
// and a box at start leaves the window's size and place as they were stored.
#include "FullDisk.h"
#include "WmSupport.h"
#include "shell/Cp932FileText.h"
#include "shell/RealProgram.h"
#include "shell/Unit1.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;

// The shown windows of process Pid.
std::vector<wm::Window> ShownWindows(pid_t pid) {
    const std::string cmd =
        "xdotool search --onlyvisible --pid " + std::to_string(pid) + " --name '^Ruliform$'";
    std::vector<wm::Window> found;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return found;
    unsigned long id = 0;
    while (std::fscanf(p, "%lu", &id) == 1)
        found.push_back(id);
    pclose(p);
    return found;
}

// The one shown window of the program that is framed, once there is exactly one: the box
// at start (the main window is not shown yet), or the main window.
wm::Window TheFramedWindow(pid_t pid) {
    const std::vector<wm::Window> shown = ShownWindows(pid);
    return shown.size() == 1 && wm::Framed(shown[0]) ? shown[0] : 0;
}

// Bytes that are no database: the program says so in a box at start.
void WriteGarbageDatabase(const fs::path& p) {
    std::ofstream(p, std::ios::binary) << "not a database " << std::string(4000, 'Z');
}

// The value of Key in the [Ruliform] section of the settings file.
std::string MainKey(const fs::path& ini, const std::string& key) {
    const std::string text = Cp932FileText(ini);
    const size_t at = text.find("\n" + key + "=", text.find("[Ruliform]"));
    if (at == std::string::npos) return "";
    const size_t from = at + key.size() + 2;
    return text.substr(from, text.find_first_of("\r\n", from) - from);
}

class WmEndWithBox : public wm::WmTest {
  protected:
    void SetUp() override {
        wm::WmTest::SetUp();
        if (IsSkipped()) return;
        folder_ = fs::temp_directory_path() / ("ruliform-box-" + std::to_string(::getpid()));
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        // No print server: the PDF printer is the only printer, whatever this machine has.
        setenv("CUPS_SERVER", (folder_ / "no-cups-server").c_str(), 1);
        // The test's own main window stays out of the way.
        Form1->Hide();
        ASSERT_TRUE(wm::WaitHidden(Form1));
    }
    void TearDown() override {
        unsetenv("CUPS_SERVER");
        if (Form1 && !IsSkipped()) {
            Form1->Show();
            EXPECT_TRUE(wm::WaitShownAndActive(Form1));
        }
        if (!folder_.empty()) fs::remove_all(folder_);
        wm::WmTest::TearDown();
    }
    static void ExpectEndedAsAsked(RealProgram& program) {
        const std::optional<int> status = program.WaitForExit();
        ASSERT_TRUE(status) << "the program did not end: its box waits for an answer";
        EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << "status " << *status;
    }
    fs::path folder_;
};

} // namespace

TEST_F(WmEndWithBox, AnEndSignalClosesTheBoxAtStartAndEndsTheProgramWithItsSettingsSaved) {
    for (int sig : {SIGTERM, SIGHUP}) {
        SCOPED_TRACE(strsignal(sig));
        RealProgram program(folder_ / strsignal(sig), true);
        std::ofstream(program.Path("Ruliform.ini"), std::ios::binary)
            << "[Ruliform]\r\nPrintTypeIndex=5\r\n[Grid]\r\nCountX=37\r\n";
        WriteGarbageDatabase(program.Path("rulif.db3"));
        program.Start(true);
        wm::Window box = 0;
        ASSERT_TRUE(wm::WaitUntil([&] { return (box = TheFramedWindow(program.Pid())) != 0; }))
            << "the database box did not come up";
        program.Signal(sig);
        ExpectEndedAsAsked(program);
        const std::string text = Cp932FileText(program.Path("Ruliform.ini"));
        EXPECT_NE(text.find("CountX=37"), std::string::npos) << text;
        EXPECT_NE(text.find("WindowState="), std::string::npos) << "the settings were written:\n" << text;
        std::ifstream log(program.Path("output.log"));
        const std::string said((std::istreambuf_iterator<char>(log)), {});
        EXPECT_NE(said.find("データベースのファイルではありません"), std::string::npos)
            << "what the closed box said is not lost:\n"
            << said;
    }
}

TEST_F(WmEndWithBox, AnEndSignalClosesTheBoxThatSaysTheSettingsCannotBeWritten) {
    RealProgram program(folder_ / "full", true);
    // The settings file lives on a disk that is full by the time the program ends.
    FullDisk disk(folder_ / "disk", 64 * 1024);
    if (!disk.Tmpfs()) GTEST_SKIP() << "needs a tmpfs of its own (root)";
    std::ofstream(disk.Folder() / "Ruliform.ini", std::ios::binary) << "[Ruliform]\r\nPrintTypeIndex=5\r\n";
    fs::create_symlink(disk.Folder() / "Ruliform.ini", program.Path("Ruliform.ini"));
    program.Start();
    ASSERT_TRUE(program.WaitUntilStarted());
    wm::Window main = 0;
    ASSERT_TRUE(wm::WaitUntil([&] { return (main = TheFramedWindow(program.Pid())) != 0; }));
    {
        std::ofstream filler(disk.Folder() / "filler", std::ios::binary);
        const std::string block(4096, 'x');
        while (filler.write(block.data(), block.size()))
            filler.flush();
    }
    // A person closes the window; the settings cannot be written, and a box says so.
    wm::Activate(main);
    ASSERT_TRUE(wm::WaitUntil([&] { return wm::ActiveWindow() == main; }));
    wm::Key("alt+F4");
    wm::Window box = 0;
    ASSERT_TRUE(wm::WaitUntil([&] {
        const std::vector<wm::Window> shown = ShownWindows(program.Pid());
        for (wm::Window w : shown)
            if (w != main && wm::Framed(w)) box = w;
        return box != 0;
    })) << "the box at the end did not come up";
    program.Signal(SIGTERM);
    ExpectEndedAsAsked(program);
}

TEST_F(WmEndWithBox, ABoxAtStartLeavesTheStoredSizeAndPlaceOfTheWindowAsTheyWere) {
    RealProgram program(folder_ / "sizes", true);
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        if (run == 0)
            std::ofstream(program.Path("Ruliform.ini"), std::ios::binary)
                << "[Ruliform]\r\nWidth=913\r\nHeight=687\r\nTop=31\r\nLeft=47\r\n";
        WriteGarbageDatabase(program.Path("rulif.db3"));
        program.Start(true);
        wm::Window box = 0;
        ASSERT_TRUE(wm::WaitUntil([&] { return (box = TheFramedWindow(program.Pid())) != 0; }));
        wm::Activate(box);
        ASSERT_TRUE(wm::WaitUntil([&] { return wm::ActiveWindow() == box; }));
        wm::Key("Return");
        wm::Window main = 0;
        ASSERT_TRUE(wm::WaitUntil([&] {
            return (main = TheFramedWindow(program.Pid())) != 0 && main != box;
        })) << "the main window did not come up";
        // The window comes up at the stored size once the window manager has framed it.
        EXPECT_TRUE(wm::WaitUntil([&] {
            const wm::XRect frame = wm::FrameGeometry(main);
            return frame.width == 913 && frame.height == 687;
        })) << wm::FrameGeometry(main);
        wm::Activate(main);
        ASSERT_TRUE(wm::WaitUntil([&] { return wm::ActiveWindow() == main; }));
        wm::Key("alt+F4");
        ExpectEndedAsAsked(program);
        EXPECT_EQ(MainKey(program.Path("Ruliform.ini"), "Width"), "913");
        EXPECT_EQ(MainKey(program.Path("Ruliform.ini"), "Height"), "687");
        EXPECT_EQ(MainKey(program.Path("Ruliform.ini"), "Top"), "31");
        EXPECT_EQ(MainKey(program.Path("Ruliform.ini"), "Left"), "47");
    }
}

TEST_F(WmEndWithBox, ASettingsFileThatIsAPipeIsSaidAtStartAndTheFirstCloseEndsTheProgram) {
    RealProgram program(folder_ / "pipe", true);
    ASSERT_EQ(::mkfifo(program.Path("Ruliform.ini").c_str(), 0644), 0);
    program.Start();
    ASSERT_TRUE(program.WaitUntilStarted());
    wm::Window box = 0;
    ASSERT_TRUE(wm::WaitUntil([&] { return (box = TheFramedWindow(program.Pid())) != 0; }))
        << "the box that says the file cannot be read did not come up";
    wm::Activate(box);
    ASSERT_TRUE(wm::WaitUntil([&] { return wm::ActiveWindow() == box; }));
    wm::Key("Return");
    wm::Window main = 0;
    ASSERT_TRUE(wm::WaitUntil([&] { return (main = TheFramedWindow(program.Pid())) != 0 && main != box; }));
    wm::Activate(main);
    ASSERT_TRUE(wm::WaitUntil([&] { return wm::ActiveWindow() == main; }));
    wm::Key("alt+F4");
    ExpectEndedAsAsked(program);
    struct stat st {};
    ASSERT_EQ(::lstat(program.Path("Ruliform.ini").c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode)) << "the pipe is left as it is";
}

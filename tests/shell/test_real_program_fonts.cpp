// The real program on a machine where fontconfig finds no font with Japanese glyphs: it says so
// once at start, in words that need none, and still starts and closes.
#include "Cp932FileText.h"
#include "RealProgram.h"
#include "ScopedEnv.h"

#include "shell/FontCheck.h"

#include <fstream>

namespace {

namespace fs = std::filesystem;

// Each test gets its own empty folder under the system temp folder, named from the process id and
// the test's name, so two runs or two tests never write into the same one.
class RealProgramFontTest : public ::testing::Test {
  protected:
    void SetUp() override {
        folder_ =
            fs::temp_directory_path() / ("ruliform-fonts-" + std::to_string(::getpid()) + "-" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clearing first drops anything left there by an earlier run that got the same process id
        // and test name.
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    // Removing the whole tree also takes the program folders that the tests create under it.
    void TearDown() override { fs::remove_all(folder_); }

    // Starts the program, waits until it stands, ends it; what it wrote to its output.
    std::string RunAndRead(RealProgram& program) {
        // The order matters: the program must stand before SIGTERM is sent. If it never starts,
        // the failure shows its log, read as code page 932 text.
        program.Start();
        EXPECT_TRUE(program.WaitUntilStarted()) << Cp932FileText(program.Path("output.log"));
        program.Signal(SIGTERM);
        const std::optional<int> status = program.WaitForExit();
        // WIFEXITED rules out death by the signal itself, so the program has to turn SIGTERM into
        // a normal exit with status 0. An empty status means the wait gave no result.
        EXPECT_TRUE(status && WIFEXITED(*status) && WEXITSTATUS(*status) == 0);
        std::ifstream in(program.Path("output.log"));
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    static size_t Count(const std::string& text, const std::string& what) {
        size_t n = 0;
        // Each search starts one past the last hit, so hits may overlap: Count("aaa", "aa") is 2.
        for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
            ++n;
        return n;
    }

    fs::path folder_;
};

// The fonts.conf lists only the DejaVu folder and puts the font cache inside the test folder.
// Fontconfig then sees no other font, and the user's own cache is not written. The test is skipped
// where the folder is absent.
TEST_F(RealProgramFontTest, OnlyDejaVuInstalledTheStartSaysSoOnceAndNamesThePackage) {
    const fs::path dejavu = "/usr/share/fonts/truetype/dejavu";
    if (!fs::is_directory(dejavu)) GTEST_SKIP() << "no " << dejavu;
    const fs::path conf = folder_ / "fonts.conf";
    std::ofstream(conf) << "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n"
                           "<fontconfig>\n  <dir>"
                        << dejavu.string() << "</dir>\n  <cachedir>" << (folder_ / "fc-cache").string()
                        << "</cachedir>\n</fontconfig>\n";
    RealProgram program(folder_ / "dejavu");
    std::string out;
    {
        // The variable is set only for the run; the block ends before any expectation is checked.
        ScopedEnv fonts("FONTCONFIG_FILE", conf.string());
        out = RunAndRead(program);
    }
    // The notice must appear exactly once, name the package to install, and consist only of bytes
    // below 0x80.
    EXPECT_EQ(Count(out, NoJapaneseFontNotice), 1u) << out;
    EXPECT_NE(out.find("fonts-ipafont-gothic"), std::string::npos);
    for (unsigned char c : std::string(NoJapaneseFontNotice))
        ASSERT_LT(c, 0x80) << "the notice must read without Japanese glyphs";
}

// This relies on the machine's usual fonts having Japanese glyphs; then no line mentioning
// Japanese may appear.
TEST_F(RealProgramFontTest, WithAJapaneseFontNothingIsSaid) {
    RealProgram program(folder_ / "usual");
    const std::string out = RunAndRead(program);
    EXPECT_EQ(out.find("Japanese"), std::string::npos) << out;
}

} // namespace

// What the database's box says when the file cannot be opened: the cause that stands in the
// file system, not a guess.
#include "MainWindowFixture.h"
#include "ScopedEnv.h"

#include <fstream>

namespace {
std::string DatabaseBox(const std::string& file) {
    for (const ShownMessage& m : ShownMessages())
        if (m.Text.find(file) != std::string::npos) return m.Text;
    return "";
}
} // namespace

TEST_F(MainWindowTest, AFolderWhereTheDatabaseBelongsIsNamedAsSuch) {
    Close();
    std::filesystem::remove(Path("rulif.db3"));
    std::filesystem::create_directories(Path("rulif.db3") / "inside");
    ShownMessages().clear();
    Open();
    const std::string box = DatabaseBox(Path("rulif.db3").string());
    EXPECT_NE(box.find("同じ名前のフォルダーがあります"), std::string::npos) << box;
    EXPECT_EQ(box.find("フォルダーがないか"), std::string::npos) << box;
    EXPECT_EQ(box.find("ファイルを別の場所へ移して"), std::string::npos) << "there is no file to move:\n"
                                                                         << box;
    EXPECT_TRUE(std::filesystem::is_directory(Path("rulif.db3") / "inside")) << "the folder is left alone";
}

TEST_F(MainWindowTest, AConfigurationFolderThatCannotBeMadeIsSaidWithoutAFileToMove) {
    Close();
    // The program folder is not there, so the configuration folder is used; a plain file stands
    // where that folder's parent belongs, so it cannot be made.
    std::ofstream(Path("not-a-folder")) << "x";
    ScopedEnv config("XDG_CONFIG_HOME", Path("not-a-folder").string() + "/config");
    SetProgramFolderForTest(Path("gone").string());
    ShownMessages().clear();
    Open();
    const std::string folder = Path("not-a-folder").string() + "/config/Ruliform";
    const std::string box = DatabaseBox(folder + "/rulif.db3");
    EXPECT_NE(box.find("フォルダー " + folder + " がありません"), std::string::npos) << box;
    EXPECT_EQ(box.find("ファイルを別の場所へ移して"), std::string::npos) << "there is no file to move:\n"
                                                                         << box;
    ShownMessages().clear();
    Close();
    SetProgramFolderForTest(Path("").string());
    Open();
}

// The print command under a file-size limit (ulimit -f), set for real on this process: the limit
// is a failure like a full disk, never the end of the program.
#include "FullDisk.h"
#include "MainWindowFixture.h"
#include "PrintCounts.h"
#include "winlib/test_printer_util.h"

#include <fstream>
#include <sstream>

namespace {

std::string Bytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string LastBox() {
    for (auto m = ShownMessages().rbegin(); m != ShownMessages().rend(); ++m)
        if (m->Kind == ShownMessageKind::Exception) return m->Text;
    return "";
}

// 200 blocks of 1 KiB, as "ulimit -f 200" sets it; a thousand sheets of graph paper need more.
TEST_F(MainWindowTest, AFileSizeLimitEndsTheJobWithAMessageAndTheProgramCarriesOn) {
    FullDisk limit(Path("out"), 200 * 1024, FullDisk::Kind::SizeLimit);
    const std::filesystem::path out = limit.Folder() / "sheets.pdf";
    ScriptDialogAnswer(PrintTo(out));
    f->Print1->Click();
    ASSERT_EQ(f->ReadPrintCount(0), 1);
    const std::string before = Bytes(out);
    ASSERT_FALSE(before.empty());
    f->eMmX->SetText("7");
    limit.Fill();

    f->Edit2->SetText("1000");
    ScriptDialogAnswer(PrintTo(out));
    f->Print1->Click();
    const std::string box = LastBox();
    EXPECT_NE(box.find("PDFファイルを書き込めませんでした"), std::string::npos) << box;
    EXPECT_NE(box.find(out.string()), std::string::npos) << box;
    EXPECT_NE(box.find("ファイルの大きさの上限を超えました"), std::string::npos) << box;
    EXPECT_FALSE(Printer()->Printing());
    EXPECT_EQ(Bytes(out), before) << "the previous document stays whole";
    EXPECT_EQ(f->ReadPrintCount(0), 1) << "nothing of the failed job is counted";
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(limit.Folder()))
        names.push_back(e.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"sheets.pdf"}) << "no part file is left";

    // The settings of the run are stored at the end, under the same limit.
    Close();
    EXPECT_NE(Bytes(Path("Ruliform.ini")).find("Xmm=7"), std::string::npos);
}

} // namespace

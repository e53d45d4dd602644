// A print server that stops answering (cupsd stopped with SIGSTOP, not ended) at each point the
// program asks it something: the program waits a few seconds at most, says in Japanese that the
// server does not answer and names it, keeps the printer, counts nothing and leaves no spool
// file; once the server goes on, printing goes on.
#include "CupsQueueAdmin.h"
#include "CupsWindowFixture.h"
#include "CursorWatch.h"
#include "EventWait.h"
#include "ScopedEnv.h"
#include "StalledCups.h"
#include "winlib/qt/PrinterChoiceWindow.h"
#include "winlib/widgetset/WSForms.h"

#include <QComboBox>
#include <QTimer>

#include <csignal>
#include <optional>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using cupsadmin::JobsEverSent;
using cupsadmin::LastErrorBox;

class CupsStalledServer : public CupsMainWindow {
  protected:
    void SetUp() override {
        CupsMainWindow::SetUp();
        if (IsSkipped()) return;
        if (StalledCups::ServerPid() <= 0) GTEST_SKIP() << "the private server's pid is not known";
    }
    // Prints Sheets sheets from the menu on the current printer, as a user does.
    void PrintFromTheMenu(int sheets) {
        DialogAnswer a;
        a.Kind = DialogKind::Print;
        a.PrinterName = Printer()->Printers()[Printer()->PrinterIndex()];
        ScriptDialogAnswer(a);
        f->Edit2->SetText(IntToStr(sheets));
        f->Print1->Click();
    }
    // The box says the server does not answer, and names it and Queue.
    static void ExpectNotAnswering(const std::string& box, const std::string& queue) {
        EXPECT_NE(box.find("印刷サーバーに接続できません"), std::string::npos) << box;
        EXPECT_NE(box.find("プリンター「" + queue + "」"), std::string::npos) << box;
        EXPECT_NE(box.find("サーバー: " + TheCups().socket), std::string::npos) << box;
        EXPECT_NE(box.find("サーバーが応答しません"), std::string::npos) << box;
    }
    // The spool folder of CUPS jobs, so a spool file left behind is seen; made before it is
    // named as the temporary folder.
    printertest::ScratchDir spool_;
};

TEST_F(CupsStalledServer, TheCheckBeforeAJobGivesUpAndThePrintGoesOnOnceTheServerDoes) {
    const std::string queue = TheCups().queue;
    ScopedEnv tmp("TMPDIR", spool_.Path().string());
    const size_t jobs = JobsEverSent();
    const int before = Printer()->PrinterIndex();
    {
        StalledCups stall;
        PrintFromTheMenu(2);
        EXPECT_FALSE(stall.Outlasted()) << "the program waited on the stalled server";
        ExpectNotAnswering(LastErrorBox(), queue);
        EXPECT_FALSE(Printer()->Printing());
        EXPECT_EQ(Printer()->PrinterIndex(), before);
        EXPECT_EQ(f->ReadPrintCount(0), 0);
    }
    EXPECT_TRUE(spool_.Names().empty());
    EXPECT_EQ(JobsEverSent(), jobs);
    f->Edit2->SetText("2");
    EXPECT_FALSE(PrintOn(queue).empty());
    EXPECT_EQ(f->ReadPrintCount(0), 2);
}

// The server stalls while the sheets are drawn: the hand-over waits for it with the window
// alive (events handled, the busy cursor), then gives up.
class CupsStalledHandOver : public CupsStalledServer {
  protected:
    // Prints Sheets sheets; the server is stalled once the job has begun, and Meanwhile runs on
    // every turn of the event loop the program makes during the hand-over.
    void PrintStallingAfterTheStart(int sheets, const std::function<void(StalledCups&)>& meanwhile) {
        QTimer tick;
        tick.setInterval(0);
        QObject::connect(&tick, &QTimer::timeout, [&] {
            if (!stall && Printer()->Printing())
                stall.emplace();
            else if (stall && !Printer()->Printing()) {
                ++handOverTurns;
                meanwhile(*stall);
            }
        });
        tick.start();
        CursorWatch cursor;
        PrintFromTheMenu(sheets);
        busySeen = cursor.Stop();
        tick.stop();
        if (stall) outlasted = stall->Outlasted();
    }
    std::optional<StalledCups> stall;
    int handOverTurns = 0;
    bool busySeen = false, outlasted = false;
};

TEST_F(CupsStalledHandOver, TheWindowStaysAliveThenTheJobIsDroppedAndNothingIsCounted) {
    const std::string queue = TheCups().queue;
    ScopedEnv tmp("TMPDIR", spool_.Path().string());
    const size_t jobs = JobsEverSent();
    PrintStallingAfterTheStart(3, [](StalledCups&) {});
    ASSERT_TRUE(stall.has_value()) << "the job never began";
    EXPECT_FALSE(outlasted) << "the program waited on the stalled server";
    EXPECT_GT(handOverTurns, 0) << "no event was handled during the hand-over";
    EXPECT_TRUE(busySeen);
    ExpectNotAnswering(LastErrorBox(), queue);
    EXPECT_EQ(f->ReadPrintCount(0), 0);
    EXPECT_TRUE(spool_.Names().empty()) << "the spool file is removed";

    // Going on, the server gets the cut-off request and makes no job of it; the next print prints.
    stall.reset();
    EXPECT_FALSE(PrintOn(queue).empty());
    EXPECT_EQ(JobsEverSent(), jobs + 1);
    EXPECT_EQ(f->ReadPrintCount(0), 3);
}

TEST_F(CupsStalledHandOver, AServerThatEndsDuringTheHandOverIsSaidToBeNotRunning) {
    const std::string queue = TheCups().queue;
    ScopedEnv tmp("TMPDIR", spool_.Path().string());
    struct Restart {
        ~Restart() {
            EXPECT_TRUE(StartTheCupsAgain()) << "the private server did not come back";
            // Killed, the server kept no record of its last job numbers and gives them again;
            // the documents already written under them are removed, so that the next one
            // written under a number is seen as new.
            std::error_code ec;
            for (const auto& e : std::filesystem::directory_iterator(TheCups().outDir, ec))
                std::filesystem::remove(e.path(), ec);
        }
    } restart;
    PrintStallingAfterTheStart(2, [](StalledCups& s) { s.Kill(); });
    ASSERT_TRUE(stall.has_value()) << "the job never began";
    const std::string box = LastErrorBox();
    EXPECT_NE(box.find("印刷サーバーに接続できません"), std::string::npos) << box;
    EXPECT_NE(box.find("サーバーが動いていません"), std::string::npos) << box;
    EXPECT_EQ(box.find("応答しません"), std::string::npos) << box;
    EXPECT_EQ(f->ReadPrintCount(0), 0);
    EXPECT_TRUE(spool_.Names().empty());
}

// An end signal during the hand-over ends the job at once, with no box. The signal is real
// (SIGTERM through the program's own handler), so this runs in a child process of its own,
// which reports what it saw in its exit status.
TEST_F(CupsStalledHandOver, AnEndSignalEndsTheHandOverAtOnce) {
    ScopedEnv tmp("TMPDIR", spool_.Path().string());
    const size_t jobs = JobsEverSent();
    enum : int { NoJob = 1, ABox = 2, Counted = 4, SpoolLeft = 8, Outlasted = 16, NoTurn = 32 };
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The program's own handler of the end signals, as its start installs it.
        ws::WatchEndOfSession([] {});
        bool raised = false;
        PrintStallingAfterTheStart(2, [&](StalledCups&) {
            if (!raised) ::raise(SIGTERM);
            raised = true;
        });
        int seen = 0;
        if (!stall) seen |= NoJob;
        if (!LastErrorBox().empty()) seen |= ABox;
        if (f->ReadPrintCount(0) != 0) seen |= Counted;
        if (!spool_.Names().empty()) seen |= SpoolLeft;
        if (outlasted) seen |= Outlasted;
        if (handOverTurns == 0) seen |= NoTurn;
        stall.reset();
        ::_exit(seen);
    }
    int status = 0;
    const bool ended = eventwait::Until([&] { return ::waitpid(child, &status, WNOHANG) == child; },
                                        eventwait::kDeadlineMs, 50);
    if (!ended) {
        ::kill(child, SIGKILL);
        ::waitpid(child, &status, 0);
    }
    ::kill(StalledCups::ServerPid(), SIGCONT);
    ASSERT_TRUE(ended) << "the printing child did not end";
    ASSERT_TRUE(WIFEXITED(status)) << "the printing child died of signal " << WTERMSIG(status);
    const int seen = WEXITSTATUS(status);
    EXPECT_FALSE(seen & NoJob) << "the job never began";
    EXPECT_FALSE(seen & NoTurn) << "no event was handled during the hand-over";
    EXPECT_FALSE(seen & ABox) << "the end of the program was reported as a failure";
    EXPECT_FALSE(seen & Counted);
    EXPECT_FALSE(seen & SpoolLeft);
    EXPECT_FALSE(seen & Outlasted) << "the hand-over went on after the signal";
    EXPECT_EQ(JobsEverSent(), jobs);
}

TEST_F(CupsStalledServer, ChoosingAPrinterGivesUpAndKeepsThePrinter) {
    const std::string spare = TheCups().spareQueue;
    const int before = Printer()->PrinterIndex();
    const int width = f->PreViewBox->Width();
    StalledCups stall;
    // From the status bar's menu.
    PickFromTheMenu(spare);
    ExpectNotAnswering(LastErrorBox(), spare);
    EXPECT_EQ(Printer()->PrinterIndex(), before);
    EXPECT_EQ(f->EditPrinterIndex, before);
    EXPECT_EQ(f->PreViewBox->Width(), width);
    // In the set-up dialog and in the print dialog.
    for (const DialogKind kind : {DialogKind::PrinterSetup, DialogKind::Print}) {
        ShownMessages().clear();
        DialogAnswer a;
        a.Kind = kind;
        a.PrinterName = spare;
        ScriptDialogAnswer(a);
        if (kind == DialogKind::Print)
            f->Print1->Click();
        else
            f->PrinterSetup1->Click();
        ExpectNotAnswering(LastErrorBox(), spare);
        EXPECT_EQ(Printer()->PrinterIndex(), before);
    }
    EXPECT_EQ(f->ReadPrintCount(0), 0);
    EXPECT_FALSE(stall.Outlasted()) << "the program waited on the stalled server";
    stall.Release();
    PickFromTheMenu(spare);
    EXPECT_EQ(Printer()->Printers()[Printer()->PrinterIndex()], spare);
}

TEST_F(CupsStalledServer, TheDialogsOpenAndTheProgramStartsWithThePdfPrinter) {
    StalledCups stall;
    // Both windows open on the current queue and follow a change of printer.
    for (const TPrinterChoiceKind kind : {TPrinterChoiceKind::Print, TPrinterChoiceKind::Setup}) {
        winlib::PrinterChoiceWindow window(kind, Printer());
        window.show();
        QComboBox* list = window.PrinterBox();
        list->setCurrentIndex(list->findText(QString::fromStdString(TheCups().spareQueue)));
    }
    // A start: the printer list without the server's queues, and the window.
    TPrinter printer;
    EXPECT_EQ(printer.Printers().Items(), std::vector<AnsiString>{PdfPrinterName});
    EXPECT_TRUE(printer.IsPdfPrinter());
    CloseWindow();
    Form1 = new TForm1(nullptr);
    Form1->DoCreate();
    f = Form1;
    EXPECT_FALSE(stall.Outlasted()) << "the program waited on the stalled server";
}

} // namespace

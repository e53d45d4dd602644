// One change, one build of the page: a key typed into a field, a zoom step, a tab or a check box
// builds the preview once, its paint only shows it, and panning moves it without building.
#include "MainWindowFixture.h"
#include "ScreenPixels.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QMouseEvent>

#include <sqlite3.h>

namespace {
class PreviewRebuildTest : public MainWindowTest {
  protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        ASSERT_TRUE(ShowActive(f));
        Settle();
    }
    // Lets every queued event through, the preview box's paints included.
    static void Settle() { ASSERT_TRUE(eventwait::UntilQuiet()); }
    // The builds that Action causes, counted once the event queue has gone quiet after it.
    template <class Action> long long BuildsOf(Action action) {
        Settle();
        const long long before = f->PreviewBuilds;
        action();
        Settle();
        return f->PreviewBuilds - before;
    }
    static QWidget* Widget(const TControl* c) { return c->Impl()->Widget(); }
    static void TypeKey(QWidget* w, Qt::Key key, const QString& text) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
        QApplication::sendEvent(w, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
        QApplication::sendEvent(w, &release);
    }
    static void Mouse(QWidget* w, QEvent::Type type, QPoint at, Qt::MouseButtons held) {
        const QPointF local(at), global(w->mapToGlobal(at));
        QMouseEvent e(type, local, global, type == QEvent::MouseMove ? Qt::NoButton : Qt::RightButton, held,
                      Qt::NoModifier);
        QApplication::sendEvent(w, &e);
    }
};
} // namespace

TEST_F(PreviewRebuildTest, AKeyTypedIntoAFieldBuildsThePreviewOnce) {
    struct Case {
        int page;
        TEdit* TForm1::*field;
    };
    const Case cases[] = {
        {0, &TForm1::eMmX},                               // graph cell size, which also sets the count across
        {0, &TForm1::eDotY},                              // graph count down, which also sets the cell size
        {0, &TForm1::eSpaceL},                            // a margin
        {2, &TForm1::Edit4},                              // manuscript cells across
        {3, &TForm1::EditLineSize}, {6, &TForm1::Edit24}, // arc diameter
        {1, &TForm1::Edit8},                              // log paper's smallest interval
    };
    for (const Case& c : cases) {
        TEdit* field = f->*c.field;
        f->PageControl1->UserSelectPage(c.page);
        ASSERT_TRUE(FocusOn(field)) << field->Name().c_str();
        const AnsiString before = field->Text();
        const long long builds = BuildsOf([&] {
            TypeKey(Widget(field), Qt::Key_End, "");
            TypeKey(Widget(field), Qt::Key_1, "1");
        });
        EXPECT_NE(field->Text(), before) << field->Name().c_str() << ": the key was typed";
        EXPECT_EQ(builds, 1) << field->Name().c_str();
    }
}

TEST_F(PreviewRebuildTest, AZoomStepBuildsThePreviewOnce) {
    f->ComboBox1->SetItemIndex(3);
    f->ComboBox1Change(f->ComboBox1);
    const int width = f->PreViewBox->Width();
    EXPECT_EQ(BuildsOf([&] { f->ToolZoomButton1->Click(); }), 1) << "zoom in";
    EXPECT_EQ(f->ComboBox1->ItemIndex(), 2);
    EXPECT_GT(f->PreViewBox->Width(), width);
    EXPECT_EQ(f->PreviewBitmap->Width(), f->PreViewBox->Width());
    EXPECT_EQ(BuildsOf([&] { f->ToolZoomButton2->Click(); }), 1) << "zoom out";
    EXPECT_EQ(f->ComboBox1->ItemIndex(), 3);
    // At the end of the list the selection stays; the preview is still built, once.
    f->ComboBox1->SetItemIndex(0);
    f->ComboBox1Change(f->ComboBox1);
    EXPECT_EQ(BuildsOf([&] { f->ToolZoomButton1->Click(); }), 1) << "zoom in at 100";
}

TEST_F(PreviewRebuildTest, ATabOrACheckBoxBuildsThePreviewOnce) {
    // Every paper page, also those whose own show handler builds the page (the log paper).
    for (int page = 1; page < f->PageControl1->PageCount(); ++page) {
        EXPECT_EQ(BuildsOf([&] { f->PageControl1->UserSelectPage(page); }), 1) << "page " << page;
        EXPECT_EQ(f->PageControl1->ActivePageIndex(), page);
    }
    f->PageControl1->UserSelectPage(0);
    // The check boxes whose click once went through the paint handler, and others.
    for (TCheckBox* box : {f->CheckGraphPaper1, f->CheckMultiline1, f->CheckMultiline2, f->HeadCheck1,
                           f->CheckBlank, f->BGImageCheckBox1}) {
        auto* button = qobject_cast<QAbstractButton*>(Widget(box));
        ASSERT_NE(button, nullptr);
        const bool was = box->Checked();
        EXPECT_EQ(BuildsOf([&] { button->click(); }), 1) << box->Name().c_str();
        EXPECT_NE(box->Checked(), was) << box->Name().c_str();
    }
}

TEST_F(PreviewRebuildTest, ARightDragMovesThePreviewWithoutBuildingIt) {
    f->ComboBox1->SetItemIndex(0); // 100 %: larger than the scroll box, so it can move
    f->ComboBox1Change(f->ComboBox1);
    Settle();
    QWidget* box = Widget(f->PreViewBox);
    const QPoint start(300, 300);
    const long long builds = BuildsOf([&] {
        Mouse(box, QEvent::MouseButtonPress, start, Qt::RightButton);
        for (int step = 1; step <= 5; ++step) {
            Mouse(box, QEvent::MouseMove, start - QPoint(7 * step, 11 * step), Qt::RightButton);
            Settle();
        }
        Mouse(box, QEvent::MouseButtonRelease, start - QPoint(35, 55), Qt::NoButton);
    });
    EXPECT_EQ(builds, 0);
    EXPECT_GT(f->ScrollBox1->VertPosition(), 0) << "the drag scrolled";
    EXPECT_GT(f->ScrollBox1->HorzPosition(), 0);
}

TEST_F(PreviewRebuildTest, ThePaintShowsTheBuiltPreview) {
    f->PaperColor = 0x00336699;
    f->UpdatePreview();
    Settle();
    // The page as built is what the box shows, without building it again.
    const QImage shown = GrabClient(f->PreViewBox);
    ASSERT_EQ(shown.width(), f->PreviewBitmap->Width());
    EXPECT_EQ(shown.pixelColor(2, 2), QColor(0x99, 0x66, 0x33));
    const long long before = f->PreviewBuilds;
    f->PreViewBox->Paint();
    EXPECT_EQ(f->PreviewBuilds, before);
}

TEST_F(PreviewRebuildTest, ThePrintCountShowsAtStartAndAfterAJob) {
    f->SqlText = "update PrintCount set count=7 where no=6";
    ASSERT_EQ(sqlite3_exec(f->DbHandle, f->SqlText.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    f->PageControl1->UserSelectPage(6);
    Restart();
    EXPECT_EQ(f->PageControl1->ActivePageIndex(), 6) << "the page is restored";
    EXPECT_EQ(f->PreviewBuilds, 1) << "every value restored, the page built once";
    EXPECT_EQ(f->StatusBar1->Panels(1)->Text, "総印刷枚数：7") << "at start";
    f->PageControl1->UserSelectPage(0);
    EXPECT_EQ(f->StatusBar1->Panels(1)->Text, "総印刷枚数：0") << "each kind its own";
    PrintSheets("three.pdf", "3");
    EXPECT_EQ(f->StatusBar1->Panels(1)->Text, "総印刷枚数：3") << "after a job";
    f->PageControl1->UserSelectPage(6);
    EXPECT_EQ(f->StatusBar1->Panels(1)->Text, "総印刷枚数：7");
    f->PageControl1->UserSelectPage(0);
    EXPECT_EQ(f->StatusBar1->Panels(1)->Text, "総印刷枚数：3");
}

TEST_F(PreviewRebuildTest, APrinterChangeBuildsThePreviewOnce) {
    DialogAnswer setup;
    setup.Kind = DialogKind::PrinterSetup;
    setup.PrinterName = PdfPrinterName;
    // Cells only A3 holds: going back to A4 lowers both sizes, each with its handler.
    auto onA3WithLargeCells = [&] {
        setup.PaperName = "A3";
        ScriptDialogAnswer(setup);
        f->PrintSetup->Execute();
        f->eMmX->UserSetText("250");
        f->eMmY->UserSetText("350");
        ASSERT_EQ(f->eMmY->Text(), "350");
    };
    onA3WithLargeCells();
    setup.PaperName = "A4";
    ScriptDialogAnswer(setup);
    EXPECT_EQ(BuildsOf([&] { f->PrintSetup->Execute(); }), 1) << "printer set-up";
    EXPECT_LT(StrToFloat(f->eMmY->Text()), 350) << "the cells were lowered";
    // Picking the printer from the status bar's menu starts from its default paper, A4.
    onA3WithLargeCells();
    TMenuItem* pdf = nullptr;
    for (int i = 0; i < f->PopupMenu2->Items()->Count(); ++i)
        if (f->PopupMenu2->Items()->Items(i)->Hint() == PdfPrinterName)
            pdf = f->PopupMenu2->Items()->Items(i);
    ASSERT_NE(pdf, nullptr);
    EXPECT_EQ(BuildsOf([&] { pdf->Click(); }), 1) << "printer menu";
    EXPECT_LT(StrToFloat(f->eMmY->Text()), 350) << "the cells were lowered";
}

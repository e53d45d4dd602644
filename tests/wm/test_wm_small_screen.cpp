// The main window on the screen it has (ctest runs these on 1024 x 768 and on 800 x 600): it
// fits with its frame and status bar, normal and maximised; a field the keyboard reaches is
// scrolled into view; the owner-drawn tab rows show the keyboard's focus; Ctrl+Tab and
// Ctrl+PgDn step through the paper kinds from anywhere in the window.
#include "WmSupport.h"

#include "shell/Unit1.h"
#include "winlib/ExtCtrls.h"
#include "winlib/StdCtrls.h"
#include "winlib/qt/ControlImpl.h"

#include <QApplication>
#include <QTabBar>

namespace {

using namespace wm;

class SmallScreen : public WmTest {};

bool Inside(const XRect& inner, const XRect& outer) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.Right() <= outer.Right() &&
           inner.Bottom() <= outer.Bottom();
}

XRect OnScreenRect(TControl* c) {
    const TPoint p = OnScreen(c, 0, 0);
    return XRect{p.x, p.y, c->Width(), c->Height()};
}

// The frame and the status bar, the printer's panel at its right end included, are on the screen.
void ExpectWholeWindowOnScreen(const std::string& state) {
    const Window w = WindowOf(Form1);
    const XRect screen = ScreenRect(), frame = FrameGeometry(w);
    EXPECT_TRUE(Inside(frame, screen)) << state << ": frame " << frame << " on a screen " << screen;
    ASSERT_TRUE(Form1->StatusBar1->Impl()->Widget()->isVisible()) << state;
    const XRect bar = OnScreenRect(Form1->StatusBar1);
    EXPECT_GT(bar.height, 0) << state;
    EXPECT_TRUE(Inside(bar, screen)) << state << ": status bar " << bar << " on a screen " << screen;
    EXPECT_TRUE(Inside(bar, ClientGeometry(w))) << state << ": status bar " << bar << " cut by the window";
}

TEST_F(SmallScreen, TheMainWindowFitsWithItsFrameAndStatusBarNormalAndMaximised) {
    ExpectWholeWindowOnScreen("normal");
    const Window w = WindowOf(Form1);
    const XRect normal = FrameGeometry(w);
    AskToMaximise(w);
    ASSERT_TRUE(WaitUntil([w] { return Maximised(w); }));
    // Once the window manager has sized it, the program's layout follows.
    const XRect screen = ScreenRect();
    EXPECT_TRUE(WaitUntil([&] { return Inside(FrameGeometry(w), screen); }))
        << "maximised frame " << FrameGeometry(w) << " on a screen " << screen;
    EXPECT_TRUE(WaitUntil([&] { return Inside(OnScreenRect(Form1->StatusBar1), ClientGeometry(w)); }));
    ExpectWholeWindowOnScreen("maximised");
    // Back to normal, where the window manager puts it back by itself.
    Form1->SetWindowState(wsNormal);
    EXPECT_TRUE(WaitUntil([&] { return !Maximised(w) && FrameGeometry(w) == normal; }))
        << FrameGeometry(w) << " after a maximised " << normal;
    EXPECT_TRUE(WaitUntil([&] { return Inside(OnScreenRect(Form1->StatusBar1), ClientGeometry(w)); }));
    ExpectWholeWindowOnScreen("normal again");
}

// The widget has the focus and all of it can be seen (no scrolled panel hides any of it).
bool WhollyInView(QWidget* w) {
    return w && w->isVisible() && w->visibleRegion().boundingRect() == w->rect();
}

TEST_F(SmallScreen, AFieldTheKeyboardReachesIsScrolledIntoView) {
    TScrollBox* panel = Form1->ScrollBox2;
    if (panel->VertRange() <= panel->ClientHeight()) GTEST_SKIP() << "the settings panel shows whole here";
    // From the top margin box, with the panel scrolled down to its end, Tab goes on to the next
    // field near the top: the panel brings it into view.
    Form1->eSpaceT->SetFocus();
    ASSERT_TRUE(WaitUntil([] { return Form1->eSpaceT->Focused(); }));
    panel->SetVertPosition(panel->VertRange());
    ASSERT_FALSE(WhollyInView(Form1->eSpaceT->Impl()->Widget())) << "the field did not scroll away";
    Key("Tab");
    QWidget* focus = nullptr;
    ASSERT_TRUE(WaitUntil([&] {
        focus = QApplication::focusWidget();
        return focus && focus != Form1->eSpaceT->Impl()->Widget();
    }));
    EXPECT_TRUE(WaitUntil([&] { return WhollyInView(QApplication::focusWidget()); }))
        << ControlOfWidget(QApplication::focusWidget())->Name() << " has the focus out of view";
    // And back with Shift+Tab to the top margin box.
    panel->SetVertPosition(panel->VertRange());
    Key("shift+Tab");
    EXPECT_TRUE(WaitUntil(
        [] { return Form1->eSpaceT->Focused() && WhollyInView(Form1->eSpaceT->Impl()->Widget()); }));
}

TEST_F(SmallScreen, CtrlTabAndCtrlPageKeysStepThroughThePaperKindsFromAnyField) {
    TPageControl* kinds = Form1->PageControl1;
    kinds->SetActivePageIndex(0);
    int last = -1;
    for (int i = 0; i < kinds->PageCount(); ++i)
        if (kinds->Pages(i)->TabVisible()) last = i;
    ASSERT_GT(last, 1);
    int changes = 0;
    const TNotifyEvent change = kinds->OnChange;
    kinds->OnChange = [&](TObject* s) {
        ++changes;
        if (change) change(s);
    };
    // The focus is in the settings panel, far from the paper tabs.
    Form1->eSpaceL->SetFocus();
    ASSERT_TRUE(WaitUntil([] { return Form1->eSpaceL->Focused(); }));
    const struct {
        const char* key;
        int page;
    } steps[] = {{"ctrl+Tab", 1},   {"ctrl+Next", 2},     {"ctrl+shift+Tab", 1},
                 {"ctrl+Prior", 0}, {"ctrl+Prior", last}, {"ctrl+Tab", 0}};
    int expectedChanges = 0;
    for (const auto& s : steps) {
        Key(s.key);
        ++expectedChanges;
        EXPECT_TRUE(WaitUntil([&] {
            return kinds->ActivePageIndex() == s.page && changes == expectedChanges;
        })) << s.key
            << ": page " << kinds->ActivePageIndex() << ", " << changes << " changes";
    }
    EXPECT_TRUE(Form1->eSpaceL->Focused()) << "the keys leave the focus where it was";
    kinds->OnChange = change;
}

// The screen pixels of the current tab of the page control.
std::vector<uint32_t> CurrentTabPixels(TPageControl* pc, QTabBar* bar) {
    const QRect r = bar->tabRect(bar->currentIndex());
    const QPoint p = bar->mapTo(pc->Impl()->Widget(), r.topLeft());
    const TPoint s = OnScreen(pc, p.x(), p.y());
    return Grab(XRect{s.x, s.y, r.width(), r.height()});
}

TEST_F(SmallScreen, TheOwnerDrawnTabRowsShowTheKeyboardsFocus) {
    for (TPageControl* pc : {Form1->PageControl1, Form1->PageControl2, Form1->PageControl4}) {
        SCOPED_TRACE(pc->Name());
        auto* bar = pc->Impl()->Widget()->findChild<QTabBar*>();
        ASSERT_TRUE(bar && bar->isVisible());
        Form1->eSpaceT->SetFocus();
        ASSERT_TRUE(WaitUntil([] { return Form1->eSpaceT->Focused(); }));
        std::vector<uint32_t> before;
        ASSERT_TRUE(WaitUntil([&] {
            std::vector<uint32_t> now = CurrentTabPixels(pc, bar);
            const bool same = now == before;
            before = std::move(now);
            return same;
        }));
        bar->setFocus(Qt::TabFocusReason);
        EXPECT_TRUE(WaitUntil([&] { return bar->hasFocus() && CurrentTabPixels(pc, bar) != before; }))
            << "the tab row took the focus and shows nothing of it";
        Form1->eSpaceT->SetFocus();
        EXPECT_TRUE(WaitUntil([&] { return CurrentTabPixels(pc, bar) == before; }))
            << "the focus left and its mark stayed";
    }
}

} // namespace

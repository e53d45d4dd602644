// The Qt side of page controls: a tab bar along one edge and the pages filling the rest. The
// tab row follows the pages without reporting; only the user's choice of a tab is reported.
#include "winlib/widgetset/WSComCtrls.h"

#include "ControlCanvas.h"
#include "ControlImpl.h"

#include <QShortcut>
#include <QStyleOptionTab>
#include <QStylePainter>
#include <QTabBar>

#include <algorithm>

namespace {
class TTabBarWidget : public QTabBar {
  public:
    explicit TTabBarWidget(TPageControl* pc, QWidget* parent) : QTabBar(parent), pc_(pc) {}
    TCanvas canvas;
    TLiveCanvasImpl* live = nullptr;

  protected:
    // Only an owner-drawn control with an OnDrawTab handler replaces the style's painting;
    // otherwise the stock tab bar paints itself. The live canvas surface is bound to this painter
    // only while the Scope lives, so handlers can draw on the control's canvas just during this
    // paint.
    void paintEvent(QPaintEvent* ev) override {
        if (!pc_->OwnerDraw() || !pc_->OnDrawTab) {
            QTabBar::paintEvent(ev);
            return;
        }
        QStylePainter p(this);
        TLiveCanvasImpl::Scope scope(live, &p);
        int tabIndex = 0; // handlers get the index among the tabs shown
        for (int i = 0; i < count(); ++i) {
            if (!isTabVisible(i)) continue;
            QStyleOptionTab opt;
            initStyleOption(&opt, i);
            // With the text cleared, the style draws only the tab's shape and the handler draws
            // what goes on it.
            opt.text.clear();
            p.drawControl(QStyle::CE_TabBarTabShape, opt);
            QRect r = tabRect(i);
            // Saving and restoring keeps a handler's pen, brush or clip from leaking into the next
            // tab or into the focus frame below.
            p.save();
            // QRect's right and bottom are inclusive, so one is added to make the exclusive TRect:
            // a tab at (0,0)-(79,23) becomes TRect(0,0,80,24). Selection is judged by the page
            // index i, not by the shown-tab index handed to the handler.
            wsevents::DrawTab(pc_, tabIndex++, TRect(r.left(), r.top(), r.right() + 1, r.bottom() + 1),
                              i == pc_->ActivePageIndex());
            p.restore();
        }
        // The owner draws the tabs but not the keyboard's focus: a frame of black and white
        // dots inside the current tab shows it, seen on a light face and a dark one alike.
        if (hasFocus() && currentIndex() >= 0 && isTabVisible(currentIndex())) {
            // The frame is inset from the tab's edges so it stays clear of the shape the style
            // drew.
            const QRect r = tabRect(currentIndex()).adjusted(3, 3, -4, -4);
            p.setBrush(Qt::NoBrush);
            // White is drawn solid first, then black dots over it, so the gaps between the dots
            // show white.
            p.setPen(QPen(Qt::white, 1));
            p.drawRect(r);
            p.setPen(QPen(Qt::black, 1, Qt::DotLine));
            p.drawRect(r);
        }
    }
    // The focus frame depends on hasFocus, so a focus change needs a repaint to add or remove it.
    void focusInEvent(QFocusEvent* ev) override {
        QTabBar::focusInEvent(ev);
        update();
    }
    void focusOutEvent(QFocusEvent* ev) override {
        QTabBar::focusOutEvent(ev);
        update();
    }

  private:
    TPageControl* pc_;
};

// The tab bar is a child of the control's widget; the pages are laid out beside it.
class TPageControlImpl : public TControlImpl {
  public:
    TPageControlImpl(TPageControl* pc, QWidget* w) : TControlImpl(pc, w), pc(pc) {
        tabs = new TTabBarWidget(pc, w);
        tabs->setDrawBase(true);
        tabs->setExpanding(false);
        tabs->setUsesScrollButtons(true);
        auto surface = std::make_unique<TLiveCanvasImpl>(tabs);
        tabs->live = surface.get();
        tabs->canvas.SetImpl(std::move(surface));
    }
    TPageControl* pc;
    TTabBarWidget* tabs;
    // Nonzero while this code changes the tab bar itself; the currentChanged handler reports
    // nothing then, so only the user's choices reach the page control.
    int writes = 0;

    void ApplyBounds(int l, int t, int w, int h) override {
        TControlImpl::ApplyBounds(l, t, w, h);
        Layout();
    }
    // The tab row's thickness comes from its size hint, so the layout is redone after the font is
    // applied.
    void ApplyFont(const TFont& f) override {
        TControlImpl::ApplyFont(f);
        Layout();
    }

    // The part of the control the pages fill.
    TRect PageArea() const {
        // Client 400x300 with a 24-pixel-high hint and tabs on top gives TRect(0,24,400,300). The
        // clamps give an empty area rather than a negative one when the client is smaller than the
        // hint.
        QSize s = ClientSize();
        QSize hint = tabs->sizeHint();
        switch (pc->TabPosition()) {
        case tpBottom:
            return TRect(0, 0, s.width(), std::max(0, s.height() - hint.height()));
        case tpLeft:
            return TRect(std::min(hint.width(), s.width()), 0, s.width(), s.height());
        case tpRight:
            return TRect(0, 0, std::max(0, s.width() - hint.width()), s.height());
        default:
            return TRect(0, std::min(hint.height(), s.height()), s.width(), s.height());
        }
    }

    // The bar takes its hinted thickness along its edge and the full length of that edge.
    void Layout() {
        QSize s = ClientSize();
        QSize hint = tabs->sizeHint();
        switch (pc->TabPosition()) {
        case tpBottom:
            tabs->setGeometry(0, std::max(0, s.height() - hint.height()), s.width(), hint.height());
            break;
        case tpLeft:
            tabs->setGeometry(0, 0, hint.width(), s.height());
            break;
        case tpRight:
            tabs->setGeometry(std::max(0, s.width() - hint.width()), 0, hint.width(), s.height());
            break;
        default:
            tabs->setGeometry(0, 0, s.width(), hint.height());
            break;
        }
        TRect a = PageArea();
        // Every page gets the same area, the hidden ones too.
        for (int i = 0; i < pc->PageCount(); ++i)
            pc->Pages(i)->SetBounds(a.Left, a.Top, a.Width(), a.Height());
    }

    void ShowCurrentTab() {
        ++writes;
        {
            QSignalBlocker block(tabs);
            int i = pc->ActivePageIndex();
            // With no visible tab for the active page, the bar keeps whatever tab it had as
            // current.
            if (i >= 0 && i < tabs->count() && tabs->isTabVisible(i)) tabs->setCurrentIndex(i);
        }
        --writes;
        // Owner-drawn tabs compare against ActivePageIndex, not the bar's current tab, so they are
        // repainted here either way.
        tabs->update();
    }
};

// Valid only for controls whose Impl was made by CreatePageControl.
TPageControlImpl* PagesImpl(const TPageControl* pc) {
    return static_cast<TPageControlImpl*>(pc->Impl());
}

QTabBar::Shape ShapeOf(TTabPosition p) {
    switch (p) {
    case tpBottom:
        return QTabBar::RoundedSouth;
    case tpLeft:
        return QTabBar::RoundedWest;
    case tpRight:
        return QTabBar::RoundedEast;
    default:
        return QTabBar::RoundedNorth;
    }
}
} // namespace

namespace ws {
std::unique_ptr<TWSControl> CreateTabSheet(TTabSheet* Sheet) {
    return std::make_unique<TControlImpl>(Sheet, new QWidget);
}

std::unique_ptr<TWSControl> CreatePageControl(TPageControl* Pages) {
    auto* w = new QWidget;
    auto impl = std::make_unique<TPageControlImpl>(Pages, w);
    // The raw pointer stays valid after impl is returned, since moving a unique_ptr does not move
    // the object it owns.
    TPageControlImpl* state = impl.get();
    // A click on a tab, also on the one that looks current while a page without a tab is shown.
    QObject::connect(impl->tabs, &QTabBar::tabBarClicked, w,
                     [Pages](int i) { wsevents::PageTabChosen(Pages, i); });
    QObject::connect(impl->tabs, &QTabBar::currentChanged, w, [Pages, state](int i) {
        if (!state->writes) wsevents::PageTabChosen(Pages, i);
    });
    return impl;
}

// The new tab is taken from the last page, so this must run after the page is appended.
void PageControlTabAdded(TPageControl* Pages) {
    TPageControlImpl* impl = PagesImpl(Pages);
    TTabSheet* s = Pages->Pages(Pages->PageCount() - 1);
    ++impl->writes;
    {
        QSignalBlocker block(impl->tabs);
        int i = impl->tabs->addTab(ToQString(s->Caption()));
        impl->tabs->setTabVisible(i, s->TabVisible());
    }
    --impl->writes;
    impl->ShowCurrentTab();
    impl->Layout();
}

// Tabs mirror pages one to one, so Index is both the removed page's and its tab's position.
void PageControlTabRemoved(TPageControl* Pages, int Index) {
    TPageControlImpl* impl = PagesImpl(Pages);
    ++impl->writes;
    {
        QSignalBlocker block(impl->tabs);
        impl->tabs->removeTab(Index);
    }
    --impl->writes;
    impl->ShowCurrentTab();
}

// A new caption can change the bar's size hint, hence the layout.
void PageControlTabCaptionChanged(TPageControl* Pages, int Index) {
    TPageControlImpl* impl = PagesImpl(Pages);
    impl->tabs->setTabText(Index, ToQString(Pages->Pages(Index)->Caption()));
    impl->Layout();
}

void PageControlTabVisibleChanged(TPageControl* Pages, int Index) {
    TPageControlImpl* impl = PagesImpl(Pages);
    ++impl->writes;
    {
        QSignalBlocker block(impl->tabs);
        impl->tabs->setTabVisible(Index, Pages->Pages(Index)->TabVisible());
    }
    --impl->writes;
    impl->ShowCurrentTab();
    impl->Layout();
}

void PageControlShowActivePage(TPageControl* Pages) {
    PagesImpl(Pages)->ShowCurrentTab();
}

void PageControlTabPositionChanged(TPageControl* Pages) {
    // Changing the shape turns the bar between a row and a column, so the layout follows.
    PagesImpl(Pages)->tabs->setShape(ShapeOf(Pages->TabPosition()));
    PagesImpl(Pages)->Layout();
}

void PageControlRedrawTabs(TPageControl* Pages) {
    PagesImpl(Pages)->tabs->update();
}

void PageControlTakeWindowKeys(TPageControl* Pages) {
    QWidget* w = PagesImpl(Pages)->Widget();
    // Qt reports Shift+Tab as Backtab, so both sequences are bound for stepping back.
    const std::pair<QKeySequence, bool> keys[] = {
        {QKeySequence(Qt::CTRL | Qt::Key_Tab), true},
        {QKeySequence(Qt::CTRL | Qt::Key_PageDown), true},
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab), false},
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab), false},
        {QKeySequence(Qt::CTRL | Qt::Key_PageUp), false}};
    for (const auto& [key, forward] : keys) {
        auto* shortcut = new QShortcut(key, w);
        // A window-wide context fires these wherever the focus lies in the control's window.
        shortcut->setContext(Qt::WindowShortcut);
        QObject::connect(shortcut, &QShortcut::activated, w,
                         [Pages, forward = forward] { wsevents::PageStepKey(Pages, forward); });
    }
}

TCanvas* PageControlCanvas(TPageControl* Pages) {
    // Handlers draw tabs on this canvas; it has a painter only during an owner-drawn paint of the
    // bar.
    return &PagesImpl(Pages)->tabs->canvas;
}
} // namespace ws

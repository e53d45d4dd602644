// Page controls and their sheets. The page index counts every page, also those whose tab is
// hidden; the program's choice of page runs the sheet's OnShow but not OnChange.
#include "ComCtrls.h"

#include "Forms.h"
#include "MessageBoxImpl.h"
#include "widgetset/WSComCtrls.h"

#include <algorithm>

TTabSheet::TTabSheet(TComponent* AOwner) : TWinControl(AOwner) {
    SetImpl(ws::CreateTabSheet(this));
    SetBounds(0, 0, 200, 200);
}

TTabSheet::~TTabSheet() {
    // Leaving the page control here removes the sheet from its pages, so the control never keeps a
    // pointer to a destroyed sheet.
    SetPageControl(nullptr);
}

void TTabSheet::SetParent(TWinControl* p) {
    if (auto* pc = dynamic_cast<TPageControl*>(p)) {
        SetPageControl(pc);
        return;
    }
    SetPageControl(nullptr);
    TWinControl::SetParent(p);
}

void TTabSheet::SetPageControl(TPageControl* pc) {
    // Reassigning the same control is a no-op, so a sheet never appears twice in one control's
    // pages.
    if (pc == pageControl_) return;
    if (TPageControl* old = pageControl_) {
        int i = PageIndex();
        old->pages_.erase(old->pages_.begin() + i);
        // Removing the active page leaves no page shown (-1), and no other page is activated.
        // Removing a page before it shifts the index down: active 3, removed 1, gives active 2.
        if (old->activeIndex_ == i)
            old->activeIndex_ = -1;
        else if (old->activeIndex_ > i)
            --old->activeIndex_;
        ws::PageControlTabRemoved(old, i);
        pageControl_ = nullptr;
    }
    // The sheet is reparented first; AddPage then hides it, so a newly added page shows only once
    // it is activated.
    TWinControl::SetParent(pc);
    if (pc) pc->AddPage(this);
}

int TTabSheet::PageIndex() const {
    if (!pageControl_) return -1;
    auto& pages = pageControl_->pages_;
    // A linear search over the pages, so the index follows every insertion and removal.
    return static_cast<int>(std::find(pages.begin(), pages.end(), this) - pages.begin());
}

void TTabSheet::SetTabVisible(bool v) {
    tabVisible_ = v;
    if (pageControl_) ws::PageControlTabVisibleChanged(pageControl_, PageIndex());
}

void TTabSheet::SetCaption(const AnsiString& c) {
    TWinControl::SetCaption(c);
    if (pageControl_) ws::PageControlTabCaptionChanged(pageControl_, PageIndex());
}

TPageControl::TPageControl(TComponent* AOwner) : TWinControl(AOwner) {
    SetImpl(ws::CreatePageControl(this));
    SetBounds(0, 0, 289, 193);
}

TPageControl::~TPageControl() {
    // Clearing each sheet's back pointer makes a sheet's later SetPageControl(nullptr) return
    // early instead of touching this control.
    for (TTabSheet* s : pages_)
        s->pageControl_ = nullptr;
    pages_.clear();
}

void TPageControl::AddPage(TTabSheet* s) {
    pages_.push_back(s);
    s->pageControl_ = this;
    s->SetVisible(false);
    ws::PageControlTabAdded(this);
}

namespace {
// Shows page i alone; true when that changed the active page.
bool Activate(TPageControl* pc, int& active, int i, const std::vector<TTabSheet*>& pages) {
    // An index out of range counts as -1: choosing page 7 of 3 hides the current page and shows
    // none.
    if (i < 0 || i >= static_cast<int>(pages.size())) i = -1;
    // Choosing the page already active changes nothing and runs no events.
    if (i == active) return false;
    if (active >= 0) pages[active]->SetVisible(false);
    active = i;
    if (i >= 0) {
        pages[i]->SetVisible(true);
        pages[i]->BringToFront();
    }
    ws::PageControlShowActivePage(pc);
    return true;
}
} // namespace

void TPageControl::SetActivePageIndex(int i) {
    // OnShow runs only when a page became active, not when the choice hid every page.
    if (Activate(this, activeIndex_, i, pages_) && activeIndex_ >= 0)
        Fire(pages_[activeIndex_]->OnShow, pages_[activeIndex_]);
}

void TPageControl::SetActivePage(TTabSheet* s) {
    auto it = std::find(pages_.begin(), pages_.end(), s);
    SetActivePageIndex(it == pages_.end() ? -1 : static_cast<int>(it - pages_.begin()));
}

void TPageControl::SetTabPosition(TTabPosition p) {
    tabPosition_ = p;
    ws::PageControlTabPositionChanged(this);
}

void TPageControl::SetOwnerDraw(bool o) {
    ownerDraw_ = o;
    ws::PageControlRedrawTabs(this);
}

TCanvas* TPageControl::Canvas() {
    return ws::PageControlCanvas(this);
}

void TPageControl::UserSelectPage(int i) {
    RunGuarded([&] {
        if (!Activate(this, activeIndex_, i, pages_)) return;
        if (activeIndex_ >= 0) Fire(pages_[activeIndex_]->OnShow, pages_[activeIndex_]);
        // OnChange runs after OnShow, and also when the user's choice left no page shown.
        Fire(OnChange, this);
    });
}

void TPageControl::UserSelectNextPage(bool Forward) {
    const int n = PageCount();
    // At most n steps, so with every other tab hidden the search comes back to the current page
    // and does nothing; with no pages the loop never runs, so the modulo never divides by zero.
    for (int step = 1; step <= n; ++step) {
        const int from = activeIndex_ < 0 ? (Forward ? -1 : n) : activeIndex_;
        // With 4 pages: forward from 3 gives (3+1)%4 = 0; backward from 0 gives (-1%4+4)%4 = 3;
        // with no active page, backward starts from 4, reaching 3.
        const int i = ((from + (Forward ? step : -step)) % n + n) % n;
        if (pages_[i]->TabVisible()) {
            if (i != activeIndex_) UserSelectPage(i);
            return;
        }
    }
}

void TPageControl::TakeWindowPageKeys() {
    if (WS()) ws::PageControlTakeWindowKeys(this);
}

namespace wsevents {
void PageStepKey(TPageControl* Pages, bool Forward) {
    Pages->UserSelectNextPage(Forward);
}

void PageTabChosen(TPageControl* Pages, int Index) {
    // A click on the tab that looks current while a page without a tab is shown still counts.
    if (Index >= 0 && Index != Pages->ActivePageIndex()) Pages->UserSelectPage(Index);
}

void DrawTab(TPageControl* Pages, int TabIndex, const TRect& Rect, bool Active) {
    // The handler is copied, so it keeps running even if it reassigns OnDrawTab.
    TDrawTabEvent handler = Pages->OnDrawTab;
    if (!handler) return;
    TCanvas* canvas = Pages->Canvas();
    // The canvas starts from the control's font and colour before the handler draws.
    canvas->Font()->Assign(Pages->Font());
    canvas->Brush()->SetColor(Pages->Color());
    RunPaintGuarded(Pages, [&] { handler(Pages, TabIndex, Rect, Active); });
}
} // namespace wsevents

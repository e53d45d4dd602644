// Every text of the main window as a person sees it on the screen: each edit's value, each
// label, each check box or radio button caption and the status bar's texts stand out from what is behind it,
// whatever palette the desktop's theme gives (ctest runs these also under a dark theme).
#include "WmMenus.h"
#include "WmSupport.h"

#include "shell/Unit1.h"
#include "winlib/ComCtrls.h"
#include "winlib/ExtCtrls.h"
#include "winlib/StdCtrls.h"
#include "winlib/qt/ControlImpl.h"

#include <QCheckBox>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>

#include <algorithm>
#include <cmath>
#include <map>
#include <sstream>

namespace {

using namespace wm;

class Readability : public WmTest {};

// The relative luminance of a colour 0xRRGGBB, and the contrast ratio of two (1 to 21), as the
// web's accessibility guidelines define them.
double Luminance(uint32_t c) {
    auto channel = [](int v) {
        const double s = v / 255.0;
        return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c >> 16 & 0xFF) + 0.7152 * channel(c >> 8 & 0xFF) + 0.0722 * channel(c & 0xFF);
}
double Contrast(uint32_t a, uint32_t b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The strongest contrast in the screen area between its commonest colour (the background) and
// any other pixel (the text's core; antialiased edges only lower it).
double TextContrast(const XRect& area, uint32_t* background) {
    const std::vector<uint32_t> px = Grab(area);
    std::map<uint32_t, int> counts;
    for (uint32_t c : px)
        ++counts[c];
    *background = std::max_element(counts.begin(), counts.end(), [](auto& a, auto& b) {
                      return a.second < b.second;
                  })->first;
    double best = 1;
    for (const auto& [c, n] : counts)
        best = std::max(best, Contrast(c, *background));
    return best;
}

// Where the control's text is drawn, in its own coordinates: an edit inside its frame, a check
// box or radio button right of its indicator, a label whole.
QRect TextArea(TControl* c) {
    QWidget* w = c->Impl()->Widget();
    if (dynamic_cast<TEdit*>(c)) return w->rect().adjusted(4, 4, -4, -4);
    if (auto* b = qobject_cast<QAbstractButton*>(w)) {
        QStyleOptionButton opt;
        opt.initFrom(b);
        const bool radio = qobject_cast<QRadioButton*>(w);
        return b->style()->subElementRect(
            radio ? QStyle::SE_RadioButtonContents : QStyle::SE_CheckBoxContents, &opt, b);
    }
    return w->rect();
}

bool HasText(TControl* c) {
    if (auto* e = dynamic_cast<TEdit*>(c)) return !e->Text().empty();
    return !c->Caption().empty();
}

bool Measured(TControl* c) {
    return dynamic_cast<TEdit*>(c) || dynamic_cast<TLabel*>(c) || dynamic_cast<TCheckBox*>(c) ||
           dynamic_cast<TRadioButton*>(c);
}

// Every enabled edit, label, check box and radio button of the window that shows a text, with
// the part of it that is on the screen (a scrolled panel shows only some).
void CollectTexts(TWinControl* parent, std::vector<std::pair<TControl*, XRect>>& out) {
    for (int i = 0; i < parent->ControlCount(); ++i) {
        TControl* c = parent->Controls(i);
        if (!c->Impl() || !c->Impl()->Widget()) continue;
        QWidget* w = c->Impl()->Widget();
        if (Measured(c) && w->isVisible() && w->isEnabled() && HasText(c)) {
            const QRect seen = w->visibleRegion().boundingRect() & TextArea(c);
            if (seen.width() >= 6 && seen.height() >= 8) {
                const TPoint p = OnScreen(c, seen.x(), seen.y());
                out.push_back({c, XRect{p.x, p.y, seen.width(), seen.height()}});
            }
        }
        if (auto* wc = dynamic_cast<TWinControl*>(c)) CollectTexts(wc, out);
    }
}

// All texts now on the screen read with a contrast of at least 3:1 (the guidelines' least for
// text of this size is 4.5:1 for body text; 3:1 leaves room for antialiasing of the small font
// and still fails light-on-light, which measures about 1.3:1).
void ExpectReadable(const std::string& where) {
    std::vector<std::pair<TControl*, XRect>> texts;
    CollectTexts(Form1, texts);
    EXPECT_GE(texts.size(), 10u) << where << ": too few texts found on the screen";
    std::ostringstream bad;
    for (const auto& [c, area] : texts) {
        uint32_t back = 0;
        const double contrast = TextContrast(area, &back);
        if (contrast < 3.0)
            bad << "\n  " << c->Name() << " \""
                << (dynamic_cast<TEdit*>(c) ? static_cast<TEdit*>(c)->Text() : c->Caption()) << "\" contrast "
                << contrast << " on #" << std::hex << back << std::dec;
    }
    // The status bar's print count and printer name (after the printer's 16-pixel image).
    TStatusBar* bar = Form1->StatusBar1;
    int left = 0;
    for (int i = 0; i < bar->PanelCount(); ++i) {
        const int width = i + 1 == bar->PanelCount() ? bar->Width() - left : bar->Panels(i)->Width;
        const int skip = i == 3 ? 19 : 3;
        if ((i == 1 || i == 3) && width > skip + 8) {
            const TPoint p = OnScreen(bar, left + skip, 4);
            uint32_t back = 0;
            const double contrast = TextContrast(XRect{p.x, p.y, width - skip - 3, bar->Height() - 7}, &back);
            if (contrast < 3.0)
                bad << "\n  status panel " << i << " contrast " << contrast << " on #" << std::hex << back
                    << std::dec;
        }
        left += width;
    }
    EXPECT_TRUE(bad.str().empty()) << where << ":" << bad.str();
}

TEST_F(Readability, EveryEditLabelAndCaptionOfTheMainWindowStandsOutFromItsBackground) {
    // The standard scheme leaves the panels to the button face, purple darkens them, silver (the
    // first start's) lightens them; the last one chosen stays for the tests after this one.
    for (TMenuItem* TForm1::*skin : {&TForm1::Skin0, &TForm1::Skin5, &TForm1::Skin1}) {
        ChooseScheme(Form1->*skin);
        for (int page = 0; page < Form1->PageControl1->PageCount(); ++page) {
            if (!Form1->PageControl1->Pages(page)->TabVisible()) continue;
            Form1->PageControl1->SetActivePageIndex(page);
            for (int scroll : {0, 100000}) {
                Form1->ScrollBox2->SetVertPosition(scroll);
                // The window has painted what changed once two looks at it in a row agree.
                const XRect client = ClientGeometry(WindowOf(Form1));
                std::vector<uint32_t> last;
                ASSERT_TRUE(WaitUntil([&] {
                    std::vector<uint32_t> now = Grab(client);
                    const bool same = now == last;
                    last = std::move(now);
                    return same;
                }));
                ExpectReadable((Form1->*skin)->Caption() + ", paper kind " + std::to_string(page) +
                               ", settings panel at " + std::to_string(scroll));
            }
        }
    }
    Form1->PageControl1->SetActivePageIndex(0);
    Form1->ScrollBox2->SetVertPosition(0);
}

} // namespace

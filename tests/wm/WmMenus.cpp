#include "WmMenus.h"

#include "shell/Unit1.h"
#include "shell/Yxdraw.h"
#include "winlib/qt/MenuImpl.h"

#include <QAction>
#include <QMenu>

namespace wm {

// The screen rectangle of the item's row in its open menu.
XRect RowOnScreen(QMenu* menu, TMenuItem* item) {
    const QRect r = menu->actionGeometry(winlib::ItemAction(item));
    const QPoint p = menu->mapToGlobal(r.topLeft());
    return XRect{p.x(), p.y(), r.width(), r.height()};
}

namespace {

// The button of the top-level item on the menu bar.
TToolButton* MenuButton(TMenuItem* item) {
    for (int i = 0; i < Form1->ToolBar2->ButtonCount(); ++i)
        if (Form1->ToolBar2->Buttons(i)->Caption() == item->Caption()) return Form1->ToolBar2->Buttons(i);
    return nullptr;
}

} // namespace

// A person points at the item's row and clicks once the menu has taken the pointer: a click
// before the popup is on the screen would land on the window below and close the menu.
void ClickRow(QMenu* menu, TMenuItem* item) {
    QAction* action = winlib::ItemAction(item);
    int nudge = 0;
    const bool pointed = WaitUntil([&] {
        if (menu->activeAction() == action) return true;
        const XRect row = RowOnScreen(menu, item);
        nudge = 1 - nudge; // a new position each time, so the popup gets a motion event
        Xdotool({"mousemove", "--sync", std::to_string(row.x + row.width / 2 + nudge),
                 std::to_string(row.y + row.height / 2)});
        return WaitUntil([&] { return menu->activeAction() == action; }, 2000);
    });
    EXPECT_TRUE(pointed) << item->Name() << " never took the pointer";
    Xdotool({"click", "1"});
}

// A person opens the top-level menu by its button on the menu bar.
QMenu* OpenMenu(TMenuItem* top) {
    TToolButton* b = MenuButton(top);
    EXPECT_TRUE(b) << top->Name() << " has no button";
    if (!b) return nullptr;
    ClickControl(b);
    QMenu* m = winlib::SubMenu(top);
    EXPECT_TRUE(WaitUntil([m] { return m->isVisible() && !m->geometry().isEmpty(); })) << top->Name();
    return m;
}

void CloseMenus() {
    Key("Escape");
    Key("Escape");
    EXPECT_TRUE(WaitUntil([] {
        return !winlib::SubMenu(Form1->MenuSettings)->isVisible() &&
               !winlib::SubMenu(Form1->MenuFile)->isVisible() && !winlib::SubMenu(Form1->Skin)->isVisible();
    }));
}

// A person chooses the scheme: 設定, then スキン, then the scheme's item.
void ChooseScheme(TMenuItem* item) {
    QMenu* settings = OpenMenu(Form1->MenuSettings);
    ASSERT_TRUE(settings);
    ClickRow(settings, Form1->Skin);
    QMenu* skins = winlib::SubMenu(Form1->Skin);
    ASSERT_TRUE(WaitUntil([skins] { return skins->isVisible() && !skins->geometry().isEmpty(); }));
    ClickRow(skins, item);
    ASSERT_TRUE(WaitUntil([item] { return Form1->CurrentSkin->SchemeId == item->Tag(); })) << item->Name();
    ASSERT_TRUE(WaitUntil([settings, skins] { return !settings->isVisible() && !skins->isVisible(); }));
    ASSERT_TRUE(WaitShownAndActive(Form1));
}

} // namespace wm

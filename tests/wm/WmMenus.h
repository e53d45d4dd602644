// A person's way through the main window's menus on the private display: open a top-level menu
// by its button on the menu bar, point at a row and click it, choose a colour scheme.
#pragma once

#include "WmSupport.h"

#include "winlib/Menus.h"

class QMenu;

namespace wm {

// The screen rectangle of the item's row in its open menu.
XRect RowOnScreen(QMenu* menu, TMenuItem* item);
// Points at the item's row once the menu has taken the pointer, and clicks.
void ClickRow(QMenu* menu, TMenuItem* item);
// Opens the top-level menu by its button on the menu bar; the open menu.
QMenu* OpenMenu(TMenuItem* top);
// Closes the open menus with Escape.
void CloseMenus();
// Chooses the scheme: 設定, then スキン, then the scheme's item; returns once the main window is
// shown and active again.
void ChooseScheme(TMenuItem* item);

} // namespace wm

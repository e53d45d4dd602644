// The font dialog's window.
#include "FontDialogWindow.h"
#include "AppImpl.h"
#include "winlib/widgetset/WSDialogs.h"

// Edits Font in a modal dialog capped at MaxSize points; Font is written, and true returned, only
// when OK closes it.
bool ws::RunFontDialog(TFont& Font, int MaxSize) {
    winlib::FontDialogWindow window(winlib::DialogParent());
    window.SetMaxSize(MaxSize);
    window.Load(Font);
    if (window.exec() != QDialog::Accepted) return false;
    window.Store(Font);
    return true;
}

// The message boxes as Qt's, centred on the window dialogs belong to.
#include "AppImpl.h"
#include "ControlImpl.h"
#include "JapaneseTexts.h"
#include "winlib/Dialogs.h"
#include "winlib/widgetset/WSDialogs.h"
#include "winlib/widgetset/WSForms.h"

#include <QMessageBox>
#include <QPushButton>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {
// The boxes open now, innermost last.
std::vector<QMessageBox*>& OpenBoxes() {
    static std::vector<QMessageBox*> boxes;
    return boxes;
}

// Runs the box, unless the program is asked to end; an end that comes while it is open closes
// it. The box then counts as closed by its frame, and what it says goes to the standard error
// output, so that it is not lost unsaid.
void Run(QMessageBox& box) {
    if (!ws::EndOfSessionAsked()) {
        OpenBoxes().push_back(&box);
        box.exec();
        OpenBoxes().erase(std::find(OpenBoxes().begin(), OpenBoxes().end(), &box));
        if (!ws::EndOfSessionAsked() || box.clickedButton()) return;
    }
    std::fprintf(stderr, "%s: %s\n", box.windowTitle().toUtf8().constData(), box.text().toUtf8().constData());
}

// A button captioned as the program's own forms caption theirs.
QPushButton* AddButton(QMessageBox& box, const char* text, QMessageBox::ButtonRole role) {
    return box.addButton(QString::fromUtf8(text), role);
}
} // namespace

void ws::ShowMessageBox(bool Error, const AnsiString& Caption, const AnsiString& Text) {
    QMessageBox box(Error ? QMessageBox::Critical : QMessageBox::NoIcon, ToQString(Caption), ToQString(Text),
                    QMessageBox::NoButton, winlib::DialogParent());
    QPushButton* ok = AddButton(box, winlib::kOkText, QMessageBox::AcceptRole);
    box.setDefaultButton(ok);
    box.setEscapeButton(ok);
    Run(box);
}

int ws::AskMessageBox(const AnsiString& Caption, const AnsiString& Text, unsigned Buttons) {
    QMessageBox box(QMessageBox::NoIcon, ToQString(Caption), ToQString(Text), QMessageBox::NoButton,
                    winlib::DialogParent());
    QPushButton* yes = nullptr;
    QPushButton* no = nullptr;
    QPushButton* ok = nullptr;
    QPushButton* cancel = nullptr;
    switch (Buttons) {
    case MB_YESNO:
        yes = AddButton(box, winlib::kYesText, QMessageBox::YesRole);
        no = AddButton(box, winlib::kNoText, QMessageBox::NoRole);
        box.setEscapeButton(no);
        break;
    case MB_YESNOCANCEL:
        yes = AddButton(box, winlib::kYesText, QMessageBox::YesRole);
        no = AddButton(box, winlib::kNoText, QMessageBox::NoRole);
        cancel = AddButton(box, winlib::kCancelText, QMessageBox::RejectRole);
        box.setEscapeButton(cancel);
        break;
    case MB_OKCANCEL:
        ok = AddButton(box, winlib::kOkText, QMessageBox::AcceptRole);
        cancel = AddButton(box, winlib::kCancelText, QMessageBox::RejectRole);
        box.setEscapeButton(cancel);
        break;
    default:
        ok = AddButton(box, winlib::kOkText, QMessageBox::AcceptRole);
        box.setEscapeButton(ok);
        break;
    }
    Run(box);
    QAbstractButton* pressed = box.clickedButton();
    if (!pressed) return 0;
    if (pressed == yes) return IDYES;
    if (pressed == no) return IDNO;
    if (pressed == ok) return IDOK;
    if (pressed == cancel) return IDCANCEL;
    return 0;
}

void ws::CloseMessageBoxes() {
    for (QMessageBox* box : OpenBoxes())
        box->done(0);
}

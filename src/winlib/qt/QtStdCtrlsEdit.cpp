// One-line edits on a QLineEdit.
#include "winlib/StdCtrls.h"
#include "winlib/widgetset/WSStdCtrls.h"

#include "ControlImpl.h"

#include <QLineEdit>
#include <QPalette>

namespace {
// Bridges a TEdit to its QLineEdit; programWrites is nonzero while the program itself edits the
// text, and the user-edit report skips those edits.
class TEditImpl : public TControlImpl {
  public:
    TEditImpl(TEdit* e, QLineEdit* w) : TControlImpl(e, w), edit(w) {
        // During TypeKey's own backspace or insert programWrites is raised, so this does not
        // report; TypeKey reports once itself, after the edit.
        QObject::connect(w, &QLineEdit::textEdited, w, [this, e](const QString& s) {
            if (!programWrites) wsevents::EditTextEdited(e, FromQString(s));
        });
    }
    QLineEdit* edit;

    // The program fixes the edit's background; its text colour is fixed to match, or a dark
    // theme's light text would vanish on the white.
    void ApplyColor(TColor c) override {
        QColor q = ToQColor(c);
        // A colour that has no QColor leaves the palette as the theme set it.
        if (!q.isValid()) return;
        QPalette pal = edit->palette();
        pal.setColor(QPalette::Base, q);
        edit->setPalette(pal);
        SetTextOn(edit, q, Control()->Font()->Color(), QPalette::Text);
    }
    void ApplyFont(const TFont& f) override {
        TControlImpl::ApplyFont(f);
        // The Base brush is only set once ApplyColor has fixed a background; until then the
        // theme's own text and base colours stay paired.
        if (edit->palette().isBrushSet(QPalette::Active, QPalette::Base))
            SetTextOn(edit, edit->palette().color(QPalette::Active, QPalette::Base), f.Color(),
                      QPalette::Text);
    }

    // Types one character as the user would (the key a handler chose instead of the pressed one).
    void TypeKey(char k) {
        // A read-only edit neither changes nor reports anything.
        if (edit->isReadOnly()) return;
        // 8 is backspace. Other codes below 32 are control characters and are dropped without a
        // report. Bytes 128 to 255 are taken as unsigned, so they become Latin-1 characters rather
        // than negative values.
        if (k == 8) {
            ++programWrites;
            edit->backspace();
            --programWrites;
        } else if (static_cast<unsigned char>(k) >= 32) {
            ++programWrites;
            edit->insert(QString(QChar(static_cast<unsigned char>(k))));
            --programWrites;
        } else {
            return;
        }
        // The report carries the whole text after the change, as a user edit would.
        wsevents::EditTextEdited(static_cast<TEdit*>(Control()), FromQString(edit->text()));
    }

    // Always claims the key, even when TypeKey typed nothing because the edit is read-only or the
    // key is a control code.
    bool ReplaceKey(char k) override {
        TypeKey(k);
        return true;
    }
};

TEditImpl* EditImpl(const TEdit* e) {
    return static_cast<TEditImpl*>(e->Impl());
}
} // namespace

std::unique_ptr<TWSControl> ws::CreateEdit(TEdit* Edit) {
    return std::make_unique<TEditImpl>(Edit, new QLineEdit);
}

void ws::EditShowText(TEdit* Edit, const AnsiString& Text) {
    TEditImpl* impl = EditImpl(Edit);
    impl->WriteQuietly(impl->edit, [&] { impl->edit->setText(ToQString(Text)); });
}

void ws::EditSelectAll(TEdit* Edit) {
    EditImpl(Edit)->edit->selectAll();
}

void ws::EditSetCaret(TEdit* Edit, int Pos) {
    EditImpl(Edit)->edit->setCursorPosition(Pos);
}

void ws::EditSetSelection(TEdit* Edit, int Start, int Length) {
    EditImpl(Edit)->edit->setSelection(Start, Length);
}

void ws::EditSetReadOnly(TEdit* Edit, bool ReadOnly) {
    EditImpl(Edit)->edit->setReadOnly(ReadOnly);
}

void ws::EditSetMaxLength(TEdit* Edit, int MaxLength) {
    // Zero or a negative length means no limit from the program, which falls back to 32767,
    // QLineEdit's own default maximum.
    EditImpl(Edit)->edit->setMaxLength(MaxLength > 0 ? MaxLength : 32767);
}

void ws::EditTypeKey(TEdit* Edit, char Key) {
    EditImpl(Edit)->TypeKey(Key);
}

// The font dialog's window: family, size in points, style and colour.
#include "FontDialogWindow.h"
#include "JapaneseTexts.h"

#include "winlib/Dialogs.h"
#include "winlib/Forms.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>

namespace winlib {

namespace {
// Turns the UTF-8 literals of the captions, kOkText and kCancelText included, into QString.
QString Q(const char* s) {
    return QString::fromUtf8(s);
}
} // namespace

// Every widget is parented to the dialog, which owns and deletes them; the size box starts at 1 to
// kLargestSize until SetMaxSize narrows it.
FontDialogWindow::FontDialogWindow(QWidget* parent) : QDialog(parent) {
    setWindowTitle(Q("フォント"));
    families_ = new QListWidget(this);
    size_ = new QSpinBox(this);
    size_->setRange(1, TFontDialog::kLargestSize);
    bold_ = new QCheckBox(Q("太字"), this);
    italic_ = new QCheckBox(Q("斜体"), this);
    underline_ = new QCheckBox(Q("下線"), this);
    strike_ = new QCheckBox(Q("取り消し線"), this);
    colorButton_ = new QPushButton(this);
    colorButton_->setFixedWidth(60);
    connect(colorButton_, &QPushButton::clicked, this, [this] { ChooseColor(); });
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(Q(kOkText), QDialogButtonBox::AcceptRole);
    buttons->addButton(Q(kCancelText), QDialogButtonBox::RejectRole);
    // OK goes through the size check rather than straight to accept, so a size typed out of range
    // keeps the window open.
    connect(buttons, &QDialogButtonBox::accepted, this, [this] { AcceptIfSizeHolds(); });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(Q("フォント名"), this), 0, 0);
    // The family list spans rows 1 to 6 of the first column, beside the size box, the four style
    // boxes and the colour row.
    grid->addWidget(families_, 1, 0, 6, 1);
    grid->addWidget(new QLabel(Q("サイズ"), this), 0, 1);
    grid->addWidget(size_, 1, 1);
    grid->addWidget(bold_, 2, 1);
    grid->addWidget(italic_, 3, 1);
    grid->addWidget(underline_, 4, 1);
    grid->addWidget(strike_, 5, 1);
    auto* colorRow = new QHBoxLayout;
    colorRow->addWidget(new QLabel(Q("色"), this));
    colorRow->addWidget(colorButton_);
    grid->addLayout(colorRow, 6, 1);
    grid->addWidget(buttons, 7, 0, 1, 2);
    // Gives the swatch a colour before Load is called.
    SetColor(clBlack);
}

void FontDialogWindow::SetMaxSize(int Size) {
    // setMaximum clamps a value already in the box, so this is called before Load, as
    // RunFontDialog does.
    size_->setMaximum(Size);
}

void FontDialogWindow::Load(const TFont& font) {
    families_->clear();
    const QString stored = QString::fromStdString(font.Name());
    const TStringList& installed = Screen->Fonts();
    // A stored name that is not installed goes first, so the match below finds it; an empty name
    // adds nothing and leaves no current item.
    if (!stored.isEmpty() && installed.IndexOf(font.Name()) < 0) families_->addItem(stored);
    for (int i = 0; i < installed.Count(); ++i)
        families_->addItem(QString::fromStdString(installed[i]));
    const QList<QListWidgetItem*> match = families_->findItems(stored, Qt::MatchExactly);
    if (!match.isEmpty()) families_->setCurrentItem(match.first());
    size_->setValue(font.Size());
    // The clamped value is kept, not font.Size(): a 96 pt font with a maximum of 72 shows 72, and
    // unless the user changes it Store leaves the font's size alone.
    loadedSize_ = size_->value();
    bold_->setChecked(font.Style() & fsBold);
    italic_->setChecked(font.Style() & fsItalic);
    underline_->setChecked(font.Style() & fsUnderline);
    strike_->setChecked(font.Style() & fsStrikeOut);
    SetColor(font.Color());
}

void FontDialogWindow::Store(TFont& font) const {
    // With no current item the font keeps its name.
    if (QListWidgetItem* item = families_->currentItem()) font.SetName(item->text().toStdString());
    // The height is left alone unless the size was changed, so a font whose height has no exact
    // point size comes back unchanged.
    if (size_->value() != loadedSize_) font.SetSize(size_->value());
    // The style is built from the four boxes alone, so each flag they cover is set or cleared to
    // match them.
    TFontStyles style = 0;
    if (bold_->isChecked()) style |= fsBold;
    if (italic_->isChecked()) style |= fsItalic;
    if (underline_->isChecked()) style |= fsUnderline;
    if (strike_->isChecked()) style |= fsStrikeOut;
    font.SetStyle(style);
    font.SetColor(color_);
}

// A size typed past the box's range ("0", "2000") stays in the box as typed while the box keeps
// its last good value: OK then says so instead of closing with the old size.
void FontDialogWindow::AcceptIfSizeHolds() {
    // The box's text is out of range or not a number, so its value is stale.
    if (!size_->hasAcceptableInput()) {
        ShowMessage("フォントのサイズは" + std::to_string(size_->minimum()) + "から" +
                    std::to_string(size_->maximum()) + "までの整数で入力してください（" +
                    size_->text().toStdString() + "）");
        // The dialog stays open with the bad text selected for retyping.
        size_->setFocus();
        size_->selectAll();
        return;
    }
    accept();
}

QCheckBox* FontDialogWindow::StyleBox(TFontStyle s) const {
    switch (s) {
    case fsBold:
        return bold_;
    case fsItalic:
        return italic_;
    case fsUnderline:
        return underline_;
    case fsStrikeOut:
        return strike_;
    }
    // Any other style has no box here.
    return nullptr;
}

void FontDialogWindow::SetColor(TColor c) {
    // The colour is kept as given, system colours included; only the swatch uses its RGB value.
    color_ = c;
    const TColor rgb = ColorToRGB(c);
    const QColor q(GetRValue(rgb), GetGValue(rgb), GetBValue(rgb));
    colorButton_->setStyleSheet(QString("background-color: %1").arg(q.name()));
}

void FontDialogWindow::ChooseColor() {
    const TColor rgb = ColorToRGB(color_);
    // Qt's own picker is used rather than the platform's, starting at the current colour.
    const QColor c = QColorDialog::getColor(QColor(GetRValue(rgb), GetGValue(rgb), GetBValue(rgb)), this,
                                            Q("色の設定"), QColorDialog::DontUseNativeDialog);
    // An invalid colour means the picker was cancelled, so the colour stays; a chosen one is
    // stored as plain RGB.
    if (c.isValid()) SetColor(RGB(c.red(), c.green(), c.blue()));
}

} // namespace winlib

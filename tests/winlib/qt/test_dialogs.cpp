// Message boxes, the colour, font and open-picture dialogs, answered through the dialog script.
#include "test_forms_support.h"

#include "winlib/Dialogs.h"
#include "winlib/qt/FontDialogWindow.h"
#include "winlib/qt/OpenPictureDialogImpl.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QListView>
#include <QListWidget>
#include <QLineEdit>
#include <QMenu>
#include <QSpinBox>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <memory>

namespace {

// Adds nothing to WinlibTest; each test runs under its setup and teardown.
class Dialogs : public WinlibTest {};

// Only Kind and Ok are set; every other field keeps its default, so a field a test leaves alone,
// such as the font name, reads as not given.
DialogAnswer Answer(DialogKind kind, bool ok) {
    DialogAnswer a;
    a.Kind = kind;
    a.Ok = ok;
    return a;
}

// ShowMessage takes no caption, so the title set first must come back as the recorded caption in
// ShownMessages.
TEST_F(Dialogs, ShowMessageUsesTheApplicationTitleAsCaption) {
    Application->SetTitle("Ruliform");
    ShowMessage("GraphiPaperの例外");
    ASSERT_EQ(ShownMessages().size(), 1u);
    EXPECT_EQ(ShownMessages()[0].Kind, ShownMessageKind::Message);
    EXPECT_EQ(ShownMessages()[0].Caption, "Ruliform");
    EXPECT_EQ(ShownMessages()[0].Text, "GraphiPaperの例外");
}

// With button 0 the result follows from ok alone: MB_YESNO gives IDYES for true and IDNO for
// false, MB_OK with true gives IDOK, and MB_OKCANCEL with false gives IDCANCEL.
struct BoxCase {
    unsigned flags;
    int button; // scripted button, 0 = only OK/Cancel given
    bool ok;
    int expected;
};

TEST_F(Dialogs, MessageBoxReturnsTheScriptedButton) {
    const BoxCase cases[] = {
        {MB_YESNO, IDYES, true, IDYES},
        {MB_YESNO, IDNO, true, IDNO},
        {MB_YESNO, 0, true, IDYES},
        {MB_YESNO, 0, false, IDNO},
        {MB_OK, 0, true, IDOK},
        {MB_OKCANCEL, 0, false, IDCANCEL},
        {MB_YESNOCANCEL, IDCANCEL, true, IDCANCEL},
    };
    // Each round clears ShownMessages first, so the size check counts only this case's box, and
    // scripts the one answer that box consumes.
    for (const BoxCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "flags " << c.flags << " button " << c.button);
        ShownMessages().clear();
        DialogAnswer a = Answer(DialogKind::MessageBox, c.ok);
        a.Button = c.button;
        ScriptDialogAnswer(a);
        EXPECT_EQ(
            MessageBox("プリンターが変更されています。印刷しますか？", "Ruliform - Printerエラー", c.flags),
            c.expected);
        ASSERT_EQ(ShownMessages().size(), 1u);
        EXPECT_EQ(ShownMessages()[0].Kind, ShownMessageKind::MessageBox);
        EXPECT_EQ(ShownMessages()[0].Caption, "Ruliform - Printerエラー");
    }
}

// Three boxes left without a usable answer, each raising EDialogScript instead of waiting: none
// scripted, one scripted for the colour dialog, and a button the box does not show.
TEST_F(Dialogs, UnansweredOrMisansweredMessageBoxFailsLoudly) {
    EXPECT_THROW(MessageBox("質問", "Ruliform", MB_YESNO), EDialogScript);
    ScriptDialogAnswer(Answer(DialogKind::Color, true));
    EXPECT_THROW(MessageBox("質問", "Ruliform", MB_YESNO), EDialogScript);
    // Cleared so the Color answer, if still queued, cannot be what the third box meets.
    ClearScriptedAnswers();
    DialogAnswer a = Answer(DialogKind::MessageBox, true);
    a.Button = IDOK; // a Yes/No box has no OK
    ScriptDialogAnswer(a);
    EXPECT_THROW(MessageBox("質問", "Ruliform", MB_YESNO), EDialogScript);
}

// A cancelled Execute returns false and leaves 0x123456; an accepted one takes the answer's Color
// field.
TEST_F(Dialogs, ColorDialogKeepsItsColourOnCancel) {
    TColorDialog dialog(nullptr);
    dialog.SetColor(0x123456);
    ScriptDialogAnswer(Answer(DialogKind::Color, false));
    EXPECT_FALSE(dialog.Execute());
    EXPECT_EQ(dialog.Color(), 0x123456);

    DialogAnswer ok = Answer(DialogKind::Color, true);
    ok.Color = clRed;
    ScriptDialogAnswer(ok);
    EXPECT_TRUE(dialog.Execute());
    EXPECT_EQ(dialog.Color(), clRed);
}

// Nothing is scripted, so Execute must throw rather than open a modal window that no one answers.
TEST_F(Dialogs, ColorDialogWithoutAnAnswerDoesNotWait) {
    TColorDialog dialog(nullptr);
    EXPECT_THROW(dialog.Execute(), EDialogScript);
}

// In a font answer, Value carries the size, Flags the style set and Color the colour; a cancel
// keeps name and size.
TEST_F(Dialogs, FontDialogStoresTheAnswerAndCancelKeepsTheFont) {
    TFontDialog dialog(nullptr);
    dialog.Font()->SetName("ＭＳ ゴシック");
    dialog.Font()->SetSize(6);
    ScriptDialogAnswer(Answer(DialogKind::Font, false));
    EXPECT_FALSE(dialog.Execute());
    EXPECT_EQ(dialog.Font()->Name(), "ＭＳ ゴシック");
    EXPECT_EQ(dialog.Font()->Size(), 6);

    DialogAnswer a = Answer(DialogKind::Font, true);
    a.Value = 12;
    a.Flags = fsBold | fsUnderline;
    a.Color = clBlue;
    ScriptDialogAnswer(a);
    EXPECT_TRUE(dialog.Execute());
    EXPECT_EQ(dialog.Font()->Name(), "ＭＳ ゴシック"); // no name given: kept
    EXPECT_EQ(dialog.Font()->Size(), 12);
    EXPECT_EQ(dialog.Font()->Style(), fsBold | fsUnderline);
    EXPECT_EQ(dialog.Font()->Color(), clBlue);
}

// Drives FontDialogWindow itself: Load fills the family list, size box and style boxes from a
// font, and Store writes them back. A height of -12 shows as size 9.
TEST_F(Dialogs, FontWindowGivesBackAStoredNameThatIsNotInstalled) {
    TFont font;
    font.SetName("ＭＳ Ｐゴシック"); // not a family of this system
    font.SetHeight(-12);
    font.SetStyle(fsItalic);
    font.SetColor(0x00A5FF);
    winlib::FontDialogWindow window;
    window.Load(font);
    // The family is not installed, yet Load still makes it the current row, so Store can give it
    // back.
    ASSERT_NE(window.Families()->currentItem(), nullptr);
    EXPECT_EQ(window.Families()->currentItem()->text().toStdString(), "ＭＳ Ｐゴシック");
    EXPECT_EQ(window.SizeBox()->value(), 9);
    EXPECT_TRUE(window.StyleBox(fsItalic)->isChecked());

    TFont out;
    out.Assign(&font);
    // Only strike-out is ticked here, so Store must add it to italic.
    window.StyleBox(fsStrikeOut)->setChecked(true);
    window.Store(out);
    EXPECT_EQ(out.Name(), "ＭＳ Ｐゴシック");
    EXPECT_EQ(out.Height(), -12); // size untouched: the height stays exact
    EXPECT_EQ(out.Style(), fsItalic | fsStrikeOut);
    EXPECT_EQ(out.Color(), 0x00A5FF);

    window.SizeBox()->setValue(18);
    // The last row is whatever family the system lists last, so its name is read back rather than
    // fixed in the test.
    window.Families()->setCurrentRow(window.Families()->count() - 1);
    const std::string chosen = window.Families()->currentItem()->text().toStdString();
    window.Store(out);
    // With the size box changed, Store writes size 18 instead of keeping height -12.
    EXPECT_EQ(out.Size(), 18);
    EXPECT_EQ(out.Name(), chosen);
}

// AcceptIfSizeHolds accepts only a whole number from 1 to the SetMaxSize value and otherwise shows
// one message naming the range and the text typed: with 1638, the values 0, 1639 and -5 are
// refused and 1 and 1638 accepted.
TEST_F(Dialogs, FontWindowRefusesASizeOutsideItsRangeWithAMessage) {
    struct Case {
        int max;
        const char* typed;
        bool accepted;
    } cases[] = {{1638, "0", false},   {1638, "1639", false}, {1638, "-5", false}, {1638, "1", true},
                 {1638, "1638", true}, {420, "421", false},   {420, "420", true}};
    for (const Case& c : cases) {
        ShownMessages().clear();
        winlib::FontDialogWindow window;
        window.SetMaxSize(c.max);
        TFont font;
        font.SetSize(12);
        window.Load(font);
        // The text goes into the spin box's line edit, not through setValue, which QSpinBox
        // clamps, so out-of-range text reaches the check.
        window.SizeBox()->findChild<QLineEdit*>()->setText(QString::fromUtf8(c.typed));
        window.AcceptIfSizeHolds();
        EXPECT_EQ(window.result() == QDialog::Accepted, c.accepted) << c.typed;
        if (c.accepted) {
            EXPECT_TRUE(ShownMessages().empty()) << c.typed;
            continue;
        }
        ASSERT_EQ(ShownMessages().size(), 1u) << c.typed;
        EXPECT_EQ(ShownMessages()[0].Text, "フォントのサイズは1から" + std::to_string(c.max) +
                                               "までの整数で入力してください（" + c.typed + "）");
    }
}

// Five description|patterns pairs; the first pattern list ends with a stray ';'.
const char* const kPictureFilter =
    "すべてのファイル (*.jpg;*.jpeg;*.png;*.bmp;)|*.jpg;*.jpeg;*.png;*.bmp;|JPEG イメージファイル "
    "(*.jpg)|*.jpg|"
    "JPEG イメージファイル (*.jpeg)|*.jpeg|ビットマップ (*.bmp)|*.bmp|Png Format (*.png)|*.png";

// The empty pattern after the first filter's trailing ';' is dropped. QtNameFilter appends the
// patterns in parentheses even when the description already shows them, hence '(*.jpg) (*.jpg)'.
TEST_F(Dialogs, PictureFilterBecomesQtNameFilters) {
    const std::vector<winlib::FileFilter> f = winlib::ParseFileFilter(kPictureFilter);
    ASSERT_EQ(f.size(), 5u);
    EXPECT_EQ(f[0].Description, "すべてのファイル (*.jpg;*.jpeg;*.png;*.bmp;)");
    EXPECT_EQ(f[0].Patterns, (std::vector<AnsiString>{"*.jpg", "*.jpeg", "*.png", "*.bmp"}));
    EXPECT_EQ(f[4].Patterns, std::vector<AnsiString>{"*.png"});
    EXPECT_EQ(winlib::QtNameFilter(f[1]), QString::fromUtf8("JPEG イメージファイル (*.jpg) (*.jpg)"));
    EXPECT_TRUE(winlib::ParseFileFilter("").empty());
}

TEST_F(Dialogs, PictureDialogMatchesPatternsWithoutRegardToCase) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const char* name : {"PHOTO.JPG", "scan.Bmp", "notes.txt", "logo.png"}) {
        QFile f(dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    TOpenPictureDialog source(nullptr);
    source.SetFilter(kPictureFilter);
    source.SetInitialDir(dir.path().toStdString());
    QFileDialog dialog;
    winlib::SetUpPictureDialog(dialog, source);
    EXPECT_EQ(dialog.directory().absolutePath(), QDir(dir.path()).absolutePath());
    EXPECT_EQ(dialog.nameFilters().size(), 5);

    // The dialog lists a folder through its filter flags and the selected name filter's patterns
    // (its file model does so in the background); list the folder the same way, at once.
    EXPECT_FALSE(dialog.filter() & QDir::CaseSensitive);
    const QString selected = dialog.nameFilters().first(); // the one the dialog opens with
    // Only the last parenthesised group holds the patterns QtNameFilter added; the description's
    // own group comes before it.
    const int open = selected.lastIndexOf('('), close = selected.lastIndexOf(')');
    ASSERT_GT(close, open);
    // Splitting on space or ';' accepts either separator; SkipEmptyParts drops empty pieces.
    const QStringList patterns =
        selected.mid(open + 1, close - open - 1).split(QRegularExpression("[ ;]"), Qt::SkipEmptyParts);
    // Without QDir::CaseSensitive, *.jpg matches PHOTO.JPG and *.bmp matches scan.Bmp, while
    // notes.txt matches nothing.
    QStringList shown = QDir(dir.path()).entryList(patterns, dialog.filter() | QDir::Files);
    // QStringList::sort is case-sensitive by default, so capital PHOTO.JPG sorts before logo.png.
    shown.sort();
    EXPECT_EQ(shown.join(", ").toStdString(), "PHOTO.JPG, logo.png, scan.Bmp");
}

// A cancel keeps the earlier FileName; an accepted answer's Text becomes the new one.
TEST_F(Dialogs, PictureDialogTakesTheScriptedFileOrKeepsItsNameOnCancel) {
    TOpenPictureDialog dialog(nullptr);
    dialog.SetFileName("/old/picture.png");
    ScriptDialogAnswer(Answer(DialogKind::OpenPicture, false));
    EXPECT_FALSE(dialog.Execute());
    EXPECT_EQ(dialog.FileName(), "/old/picture.png");
    DialogAnswer a = Answer(DialogKind::OpenPicture, true);
    a.Text = "/home/user/写真.jpg";
    ScriptDialogAnswer(a);
    EXPECT_TRUE(dialog.Execute());
    EXPECT_EQ(dialog.FileName(), "/home/user/写真.jpg");
}

// The menu the toolkit gives every edit field speaks the program's Japanese too.
TEST_F(Dialogs, TheToolkitsOwnMenusAreJapanese) {
    QLineEdit edit;
    edit.setText("10.0");
    // createStandardContextMenu hands the menu to the caller, so unique_ptr deletes it.
    std::unique_ptr<QMenu> editMenu(edit.createStandardContextMenu());
    int items = 0;
    ASSERT_TRUE(editMenu);
    for (QAction* a : editMenu->actions()) {
        if (a->isSeparator()) continue;
        ++items;
        // The caption, without its accelerator mark and the shortcut (Ctrl+Z) beside it.
        const QString caption = a->text().section('\t', 0, 0).remove('&');
        // A lone letter passes; only a run of two or more Latin letters counts as an untranslated
        // word.
        EXPECT_FALSE(caption.contains(QRegularExpression("[A-Za-z]{2,}"))) << caption.toStdString();
    }
    // At least six real items, so the loop had captions to check.
    EXPECT_GE(items, 6);
}

} // namespace

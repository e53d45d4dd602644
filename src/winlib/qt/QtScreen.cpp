// The Qt side of the screen: the screens' areas, depth and refresh rate, the font families, the
// active window and the cursor.
#include "AppImpl.h"

#include <QApplication>
#include <QCursor>
#include <QFontDatabase>
#include <QScreen>

namespace {

// Qt's QRect keeps the right and bottom edges inclusive (right = left + width - 1), so adding 1
// gives the exclusive edges TRect uses: a 1920-pixel-wide screen at x 0 becomes left 0, right
// 1920.
TRect RectOf(const QRect& r) {
    return TRect(r.left(), r.top(), r.right() + 1, r.bottom() + 1);
}

// Creates the application object first if needed, since screens can only be asked for once it
// exists; the result can still be null, which each caller turns into an empty rectangle or 0.
QScreen* PrimaryScreen() {
    ws::EnsureToolkit();
    return QGuiApplication::primaryScreen();
}

} // namespace

namespace ws {

std::vector<TScreenArea> ScreenAreas() {
    EnsureToolkit();
    QList<QScreen*> all = QGuiApplication::screens();
    // Removing the primary screen and then prepending it puts it first without listing it twice; a
    // null primary screen is prepended too and then skipped by the check in the loop.
    all.removeAll(QGuiApplication::primaryScreen());
    all.prepend(QGuiApplication::primaryScreen());
    std::vector<TScreenArea> areas;
    for (QScreen* s : all)
        if (s) areas.push_back({RectOf(s->geometry()), RectOf(s->availableGeometry())});
    return areas;
}

TRect PrimaryScreenRect() {
    QScreen* s = PrimaryScreen();
    return s ? RectOf(s->geometry()) : TRect();
}

int PrimaryScreenDepth() {
    QScreen* s = PrimaryScreen();
    return s ? s->depth() : 0;
}

double PrimaryScreenRefreshRate() {
    QScreen* s = PrimaryScreen();
    return s ? s->refreshRate() : 0;
}

std::vector<AnsiString> FontFamilies() {
    EnsureToolkit();
    std::vector<AnsiString> families;
    for (const QString& family : QFontDatabase::families())
        families.push_back(family.toStdString());
    return families;
}

bool JapaneseFontInstalled() {
    EnsureToolkit();
    return !QFontDatabase::families(QFontDatabase::Japanese).isEmpty();
}

TForm* ActiveForm() {
    // Without an application object there are no windows, so the answer is null; unlike its
    // neighbours, this call does not create the toolkit.
    if (!QCoreApplication::instance()) return nullptr;
    return winlib::FormOfWidget(QApplication::activeWindow());
}

void ShowScreenCursor(TCursor Cursor) {
    if (!QCoreApplication::instance()) return;
    // One cursor of the program's own over the windows' cursors: set, changed or taken away.
    if (Cursor == crDefault) {
        // Qt stacks override cursors, so each restore only pops one; popping until none is left
        // undoes every override, however many were pushed.
        while (QApplication::overrideCursor())
            QApplication::restoreOverrideCursor();
        return;
    }
    // Only crHourGlass maps to the wait cursor; any other TCursor apart from crDefault shows the
    // arrow.
    const QCursor shape(Cursor == crHourGlass ? Qt::WaitCursor : Qt::ArrowCursor);
    // Changing the top override instead of pushing another keeps Qt's stack one deep, so the loop
    // above always clears it.
    if (QApplication::overrideCursor())
        QApplication::changeOverrideCursor(shape);
    else
        QApplication::setOverrideCursor(shape);
}

TPoint CursorPos() {
    EnsureToolkit();
    QPoint p = QCursor::pos();
    return TPoint(p.x(), p.y());
}

} // namespace ws

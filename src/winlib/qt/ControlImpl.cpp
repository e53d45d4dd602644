// The Qt side shared by every control: geometry, visual state and event translation.
#include "ControlImpl.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPalette>
#include <QVariant>

#include <algorithm>
#include <cmath>

namespace {
// Name of the dynamic property each control's widget carries, holding a pointer back to its
// TControl; ControlOfWidget reads it.
const char* const kControlProperty = "winlibControl";

// NoButton, as on a move, and any extra button fall back to mbLeft.
TMouseButton ButtonOf(Qt::MouseButton b) {
    switch (b) {
    case Qt::RightButton:
        return mbRight;
    case Qt::MiddleButton:
        return mbMiddle;
    default:
        return mbLeft;
    }
}

} // namespace

// Reads the bytes of an AnsiString as UTF-8; FromQString encodes back the same way, so text
// round-trips as UTF-8.
QString ToQString(const AnsiString& s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

AnsiString FromQString(const QString& s) {
    return s.toUtf8().toStdString();
}

// clNone and clDefault become an invalid QColor, which the Apply methods and SetTextOn take as "no
// colour fixed by the program".
QColor ToQColor(TColor c) {
    if (c == clNone || c == clDefault) return QColor();
    TColor rgb = ColorToRGB(c);
    return QColor(GetRValue(rgb), GetGValue(rgb), GetBValue(rgb));
}

namespace {

// Relative luminance as the WCAG contrast formula defines it: each channel is linearised, then
// weighted, so black gives 0 and white 1.
double Luminance(const QColor& c) {
    auto channel = [](double s) { return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

// The contrast ratio of two colours, 1 (none) to 21 (black on white).
double Contrast(const QColor& a, const QColor& b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

} // namespace

// Keeps the font colour when it is valid and contrasts enough, otherwise picks whichever of black
// or white contrasts more. A mid grey (128,128,128) background has luminance about 0.216: black
// gives about 5.3 and white 3.9, so black is chosen. An invalid background returns the font
// colour, which may itself be invalid.
QColor ReadableTextOn(const QColor& Back, TColor FontColor) {
    const QColor font = ToQColor(FontColor);
    if (!Back.isValid()) return font;
    // 4.5:1 is what small text needs to be read comfortably.
    if (font.isValid() && Contrast(font, Back) >= 4.5) return font;
    const QColor black(0, 0, 0), white(255, 255, 255);
    return Contrast(black, Back) >= Contrast(white, Back) ? black : white;
}

// The disabled text colour is the midpoint of text and background, so black text on white becomes
// (127,127,127); without a valid background the palette is left as it is.
void SetTextOn(QWidget* W, const QColor& Back, TColor FontColor, QPalette::ColorRole Role) {
    if (!W || !Back.isValid()) return;
    const QColor text = ReadableTextOn(Back, FontColor);
    QPalette pal = W->palette();
    pal.setColor(QPalette::Active, Role, text);
    pal.setColor(QPalette::Inactive, Role, text);
    pal.setColor(QPalette::Disabled, Role,
                 QColor((text.red() + Back.red()) / 2, (text.green() + Back.green()) / 2,
                        (text.blue() + Back.blue()) / 2));
    W->setPalette(pal);
}

QFont ToQFont(const TFont& f) {
    QFont q(ToQString(f.Name()));
    q.setStyleHint(QFont::SansSerif);
    // A negative height is the em height; a positive one the cell, of which the em is about 80%.
    int px = f.Height() < 0 ? -f.Height() : (f.Height() * 4 + 2) / 5;
    // Height -12 gives 12 px and 15 gives (60 + 2) / 5 = 12 px, rounded to nearest; a zero height
    // leaves the family's default size.
    if (px > 0) q.setPixelSize(px);
    q.setBold(f.Style() & fsBold);
    q.setItalic(f.Style() & fsItalic);
    q.setUnderline(f.Style() & fsUnderline);
    q.setStrikeOut(f.Style() & fsStrikeOut);
    return q;
}

TShiftState ShiftStateOf(Qt::KeyboardModifiers mods, Qt::MouseButtons buttons) {
    TShiftState s = 0;
    if (mods & Qt::ShiftModifier) s |= ssShift;
    if (mods & Qt::AltModifier) s |= ssAlt;
    if (mods & Qt::ControlModifier) s |= ssCtrl;
    if (buttons & Qt::LeftButton) s |= ssLeft;
    if (buttons & Qt::RightButton) s |= ssRight;
    if (buttons & Qt::MiddleButton) s |= ssMiddle;
    return s;
}

// Only these keys become control characters; every other key yields 0, and KeyPressed then tries
// the key's typed text instead.
char ControlKeyChar(int QtKey) {
    switch (QtKey) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return 13;
    case Qt::Key_Escape:
        return 27;
    case Qt::Key_Backspace:
        return 8;
    default:
        return 0;
    }
}

// Climbs from the widget through its parents to the first one tagged with a control, so an inner
// part of a composite widget resolves to the control that owns it; an untagged chain gives null.
TControl* ControlOfWidget(QWidget* w) {
    for (; w; w = w->parentWidget()) {
        QVariant v = w->property(kControlProperty);
        if (v.isValid()) return static_cast<TControl*>(v.value<void*>());
    }
    return nullptr;
}

TControlImpl* TControl::Impl() const {
    // Every control's window on this toolkit is a TControlImpl.
    return static_cast<TControlImpl*>(impl_.get());
}

// Mouse tracking makes moves arrive with no button held, so MouseMove reaches the control for
// hovering as well as for drags.
TControlImpl::TControlImpl(TControl* control, QWidget* widget) : TWSControl(control), widget_(widget) {
    widget->setProperty(kControlProperty, QVariant::fromValue<void*>(control));
    widget->setMouseTracking(true);
    widget->installEventFilter(this);
}

// Deleting the widget also deletes its Qt children; the filter is removed first so widget_'s own
// teardown events no longer reach this object.
TControlImpl::~TControlImpl() {
    if (widget_) {
        widget_->removeEventFilter(this);
        delete widget_.data();
    }
}

// For extra child widgets whose mouse, key and focus events should come through this control's
// filter as well as widget_'s.
void TControlImpl::Watch(QWidget* w) {
    w->setMouseTracking(true);
    w->installEventFilter(this);
}

// left_ and top_ are kept in the parent's client-widget coordinates, which include the parent's
// ChildOffset; this subtracts it back. With an offset of (0, 20), a stored top of 25 is reported
// as 5.
TRect TControlImpl::Bounds() const {
    QPoint off = Control()->Parent() && Control()->Parent()->Impl()
                     ? Control()->Parent()->Impl()->ChildOffset()
                     : QPoint(0, 0);
    return TRect(left_ - off.x(), top_ - off.y(), left_ - off.x() + width_, top_ - off.y() + height_);
}

// The inverse of Bounds: the parent's ChildOffset is added before placing the widget, so (5, 5)
// under a (0, 20) offset puts the widget at (5, 25). The offset is read at call time and baked
// into left_ and top_.
void TControlImpl::ApplyBounds(int l, int t, int w, int h) {
    QPoint off = Control()->Parent() && Control()->Parent()->Impl()
                     ? Control()->Parent()->Impl()->ChildOffset()
                     : QPoint(0, 0);
    left_ = l + off.x();
    top_ = t + off.y();
    width_ = w;
    height_ = h;
    if (widget_) widget_->setGeometry(left_, top_, width_, height_);
}

// A client point is shifted by ChildOffset into client-widget coordinates before mapping; without
// a client widget the point is returned as given.
TPoint TControlImpl::ClientToScreen(TPoint p) const {
    if (!ClientWidget()) return p;
    QPoint q = ClientWidget()->mapToGlobal(QPoint(p.x, p.y) + ChildOffset());
    return TPoint(q.x(), q.y());
}

TPoint TControlImpl::ScreenToClient(TPoint p) const {
    if (!ClientWidget()) return p;
    QPoint q = ClientWidget()->mapFromGlobal(QPoint(p.x, p.y)) - ChildOffset();
    return TPoint(q.x(), q.y());
}

// The whole stored width and height, not reduced by ChildOffset.
QSize TControlImpl::ClientSize() const {
    return QSize(width_, height_);
}

// Goes through the control's own SetBounds, keeping the current left and top, so the change passes
// through the control rather than only resizing the widget.
void TControlImpl::SetClientSize(int w, int h) {
    TRect b = Bounds();
    Control()->SetBounds(b.Left, b.Top, w, h);
}

TRect TControlImpl::AlignRect() const {
    QSize s = ClientSize();
    return TRect(0, 0, s.width(), s.height());
}

void TControlImpl::ApplyVisible(bool v) {
    if (!widget_) return;
    // A control without a parent is not a window of its own: it stays hidden until parented.
    if (widget_->parentWidget())
        widget_->setVisible(v);
    else
        widget_->hide();
}

void TControlImpl::ApplyCaption(const AnsiString&) {}

// An invalid colour turns background filling off so the parent shows through; a valid one fills
// the Window role and then adjusts the text colour to stay readable on it.
void TControlImpl::ApplyColor(TColor c) {
    if (!widget_) return;
    QColor q = ToQColor(c);
    if (!q.isValid()) {
        widget_->setAutoFillBackground(false);
        return;
    }
    QPalette pal = widget_->palette();
    pal.setColor(QPalette::Window, q);
    widget_->setPalette(pal);
    widget_->setAutoFillBackground(true);
    SetTextOn(widget_, q, Control()->Font()->Color(), QPalette::WindowText);
}

// The font colour goes to all three text roles first; SetTextOn runs afterwards so that, on a
// filled background, a colour with too little contrast is overridden for window text.
void TControlImpl::ApplyFont(const TFont& f) {
    if (!widget_) return;
    widget_->setFont(ToQFont(f));
    QColor fc = ToQColor(f.Color());
    if (fc.isValid()) {
        QPalette pal = widget_->palette();
        pal.setColor(QPalette::WindowText, fc);
        pal.setColor(QPalette::Text, fc);
        pal.setColor(QPalette::ButtonText, fc);
        widget_->setPalette(pal);
    }
    // Text drawn on a background the program fixed stays readable on it.
    if (widget_->autoFillBackground())
        SetTextOn(widget_, ToQColor(Control()->Color()), f.Color(), QPalette::WindowText);
}

void TControlImpl::ApplyEnabled(bool e) {
    if (widget_) widget_->setEnabled(e);
}

// A null parent detaches the widget, which makes it top-level in Qt's terms; ApplyVisible keeps
// such a widget hidden.
void TControlImpl::PlaceIn(TWSControl* Parent) {
    if (!widget_) return;
    auto* parent = static_cast<TControlImpl*>(Parent);
    widget_->setParent(parent ? parent->ClientWidget() : nullptr);
}

// update() schedules a paint through the event loop, while Repaint's repaint() paints at once.
void TControlImpl::Invalidate() {
    if (widget_) widget_->update();
}

void TControlImpl::Repaint() {
    if (widget_) widget_->repaint();
}

void TControlImpl::BringToFront() {
    if (widget_) widget_->raise();
}

void TControlImpl::TakeFocus() {
    if (widget_) widget_->setFocus(Qt::OtherFocusReason);
}

bool TControlImpl::HasFocus() const {
    return widget_ && widget_->hasFocus();
}

// Clears focus held inside this widget's subtree without reporting FocusLeft: the owning control's
// filter is taken off the focused widget around clearFocus, so its FocusOut never reaches
// eventFilter, and is then put back. Focus outside the subtree is left alone.
void TControlImpl::DropFocusQuietly() {
    QWidget* focus = QApplication::focusWidget();
    if (!focus || !widget_ || !widget_->isAncestorOf(focus)) return;
    TControl* c = ControlOfWidget(focus);
    if (c) focus->removeEventFilter(c->Impl());
    focus->clearFocus();
    if (c) focus->installEventFilter(c->Impl());
}

void TControlImpl::MouseEvent(QWidget* from, QMouseEvent* ev, QEvent::Type type) {
    // Events from watched child widgets are mapped into widget_'s coordinates, so the control sees
    // a single coordinate space.
    QPoint p = from == widget_ ? ev->position().toPoint() : from->mapTo(widget_, ev->position().toPoint());
    TShiftState shift = ShiftStateOf(ev->modifiers(), ev->buttons());
    TMouseButton button = ButtonOf(ev->button());
    TControl* c = Control();
    switch (type) {
    case QEvent::MouseButtonPress:
        if (ev->button() == Qt::LeftButton) pressedInside_ = true;
        wsevents::MouseDown(c, button, shift, p.x(), p.y());
        break;
    case QEvent::MouseButtonDblClick:
        wsevents::DoubleClick(c, button, shift, p.x(), p.y());
        break;
    case QEvent::MouseButtonRelease: {
        // A click needs a left press that began on this control and a release still inside the
        // widget, so dragging out before releasing cancels it; it is also reported only when
        // genericClick is set.
        bool click = ev->button() == Qt::LeftButton && pressedInside_ && widget_->rect().contains(p);
        if (ev->button() == Qt::LeftButton) pressedInside_ = false;
        wsevents::MouseUp(c, button, shift, p.x(), p.y(), click && genericClick);
        break;
    }
    default:
        wsevents::MouseMove(c, shift, p.x(), p.y());
        break;
    }
}

// Only a TWinControl with an OnKeyPress handler sees keys; Tab and Backtab stay with Qt's focus
// chain, and text longer than one character or beyond ASCII passes through. True consumes the key:
// when the handler sets it to 0, or changes it and ReplaceKey accepts the new one; an unchanged
// key goes on to the widget.
bool TControlImpl::KeyPressed(QKeyEvent* ev) {
    auto* wc = dynamic_cast<TWinControl*>(Control());
    if (!wc || !wc->OnKeyPress) return false;
    if (ev->key() == Qt::Key_Tab || ev->key() == Qt::Key_Backtab) return false;
    char key = ControlKeyChar(ev->key());
    if (key == 0) {
        QString t = ev->text();
        if (t.size() != 1 || t[0].unicode() >= 128) return false;
        key = static_cast<char>(t[0].unicode());
    }
    if (key == 0) return false;
    char k = wsevents::KeyPress(wc, key);
    if (k == 0) return true;
    return k != key && ReplaceKey(k);
}

// Returns true only for a consumed key press; every other event continues to the widget after it
// has been reported.
bool TControlImpl::eventFilter(QObject* obj, QEvent* ev) {
    auto* from = qobject_cast<QWidget*>(obj);
    if (!from) return false;
    switch (ev->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove: {
        // Qt passes a mouse event a child left unused on to the parent; it is the child's alone.
        auto* me = static_cast<QMouseEvent*>(ev);
        QWidget* hit = from->childAt(me->position().toPoint());
        if (hit && ControlOfWidget(hit) != Control()) break;
        MouseEvent(from, me, ev->type());
        break;
    }
    // Enter and Leave from watched children are ignored, so moving between a control's own parts
    // reports nothing.
    case QEvent::Enter:
        if (from == widget_) wsevents::MouseEntered(Control());
        break;
    case QEvent::Leave:
        if (from == widget_) wsevents::MouseLeft(Control());
        break;
    case QEvent::FocusIn:
    case QEvent::FocusOut: {
        if (from != widget_) break;
        // A menu opening over the window and closing again does not move the focus. A window
        // shown, activated, deactivated or hidden does: its focused control is entered or left.
        if (static_cast<QFocusEvent*>(ev)->reason() == Qt::PopupFocusReason) break;
        if (ev->type() == QEvent::FocusIn)
            wsevents::FocusEntered(Control());
        else
            wsevents::FocusLeft(Control());
        break;
    }
    case QEvent::KeyPress:
        if (KeyPressed(static_cast<QKeyEvent*>(ev))) return true;
        break;
    // A resize of either widget_ or the client widget is reported, since either one can change the
    // client area.
    case QEvent::Resize:
        if (from == widget_ || from == ClientWidget()) wsevents::ClientSizeMaybeChanged(Control(), true);
        break;
    default:
        break;
    }
    return false;
}

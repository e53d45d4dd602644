// The Qt side of the timer: a QTimer whose ticks run the component's handler.
#include "winlib/ExtCtrls.h"
#include "winlib/HandlerCall.h"
#include "winlib/widgetset/WSForms.h"

#include <QPointer>
#include <QTimer>

struct TTimer::Impl {
    QTimer timer;
    // A tick waits for long work to end; ticks that fall meanwhile are the same tick.
    bool tickWaiting = false;
};

TTimer::TTimer(TComponent* AOwner) : TComponent(AOwner), impl_(std::make_unique<Impl>()) {
    impl_->timer.setInterval(interval_);
    QObject::connect(&impl_->timer, &QTimer::timeout, [this] {
        if (impl_->tickWaiting) return;
        impl_->tickWaiting = true;
        // The timer lives as long as this component; the held call may run after both are gone,
        // so it reaches the component only through the QTimer's own lifetime.
        QPointer<QTimer> alive(&impl_->timer);
        ws::RunUnlessHeld([this, alive] {
            if (!alive) return;
            impl_->tickWaiting = false;
            if (enabled_ && OnTimer) RunGuarded([this] { OnTimer(this); });
        });
    });
}

TTimer::~TTimer() = default;

void TTimer::SetInterval(int Ms) {
    interval_ = Ms > 0 ? Ms : 1;
    impl_->timer.setInterval(interval_);
}

void TTimer::SetEnabled(bool On) {
    enabled_ = On;
    if (On)
        impl_->timer.start();
    else
        impl_->timer.stop();
}

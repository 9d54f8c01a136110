#include "ModalDriver.h"

#include "widgets/MessageService.h"

#include <QDialog>
#include <QHash>
#include <QMetaObject>
#include <QScopeGuard>
#include <QSet>
#include <QTest>

namespace testkit {

namespace {

// One driver per window at a time. A driver made for a given window takes it from any earlier one
// that is still waiting for it (that one's call has returned, or its window was never shown: left
// polling, it would act on the next showing, which belongs to the newer driver). And while a driver
// runs its steps on a window, no other driver acts on that window.
QHash<const QWidget*, QPointer<QTimer>>& claims()
{
    static QHash<const QWidget*, QPointer<QTimer>> c;
    return c;
}

QSet<const QWidget*>& busy()
{
    static QSet<const QWidget*> b;
    return b;
}

void reject(QWidget* w)
{
    // done() is called directly, so a dialog's own reject() override gets no say.
    if (auto* d = qobject_cast<QDialog*>(w))
        d->done(QDialog::Rejected);
    else
        w->close();
}

void dealWithLeftOpen(QWidget* w, const ModalDriver::Options& options)
{
    using LeftOpen = ModalDriver::LeftOpen;
    if (options.answerNoOnClose)
        widgets::MessageService::setResponder([](const widgets::MessageRequest&) { return widgets::MsgButton::No; });
    switch (options.leftOpen) {
    case LeftOpen::Close:
        w->close();
        if (w->isVisible())
            reject(w);
        break;
    case LeftOpen::Reject:
        reject(w);
        break;
    case LeftOpen::RejectLater:
        QMetaObject::invokeMethod(w, "reject", Qt::QueuedConnection);
        break;
    case LeftOpen::FailLater:
        // With w as the context object, the shot is dropped if the window is destroyed within the
        // 3 seconds.
        QTimer::singleShot(3000, w, [w] {
            if (!w->isVisible())
                return;
            QTest::qFail("the window was left open", __FILE__, __LINE__);
            reject(w);
        });
        break;
    case LeftOpen::Stay:
        break;
    }
}

} // namespace

// m_state is declared before m_timer, so it already exists when poll() copies it here.
ModalDriver::ModalDriver(Find find, Steps steps, Options options)
    : m_timer(poll(std::move(find), std::move(steps), options, m_state, false))
{
}

ModalDriver::ModalDriver(QWidget* window, Steps steps, Options options)
    : ModalDriver(ModalDriver::window(window), std::move(steps), options)
{
    QPointer<QTimer>& claim = claims()[window];
    if (claim && claim != m_timer)
        claim->stop();
    claim = m_timer;
}

ModalDriver::Find ModalDriver::window(QWidget* w)
{
    return [p = QPointer<QWidget>(w)]() -> QWidget* { return p.data(); };
}

ModalDriver::~ModalDriver() { delete m_timer.data(); }

void ModalDriver::stop()
{
    if (m_timer)
        m_timer->stop();
}

QPointer<QTimer> ModalDriver::start(Find find, Steps steps, Options options)
{
    return poll(std::move(find), std::move(steps), options, std::make_shared<State>(), true);
}

QTimer* ModalDriver::poll(Find find, Steps steps, Options options, std::shared_ptr<State> state, bool once)
{
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, timer, [=] {
        QPointer<QWidget> w = find();
        if (!w || !w->isVisible() || busy().contains(w.data()))
            return;
        timer->stop();
        const QWidget* const acting = w.data();
        busy().insert(acting);
        const auto done = qScopeGuard([acting] { busy().remove(acting); });
        if (options.settleMs > 0)
            QTest::qWait(options.settleMs);
        if (w && w->isVisible()) {
            state->ran = true;
            steps(w);
        }
        if (w && w->isVisible() && options.leftOpen != LeftOpen::Stay) {
            state->leftOpen = true;
            dealWithLeftOpen(w, options);
        }
        if (options.everyShowing) {
            // this showing is over only once the window has gone (a key may close it a moment later)
            // a window still up after the wait is dealt with by the next poll
            (void)QTest::qWaitFor([&w] { return !w || !w->isVisible(); }, 1000);
            // unless a newer driver has taken the window meanwhile
            const QPointer<QTimer> owner = claims().value(acting);
            if (!owner || owner == timer)
                timer->start();
        }
        else if (once)
            timer->deleteLater();
    });
    timer->start();
    return timer;
}

} // namespace testkit

#pragma once
// Drives a modal window from inside its own loop, where exec() keeps the test waiting: it polls until
// the window is up, runs the test's steps on it, then deals with a window the steps left open (by
// default closes it), so that a failing check never hangs the run. Every test folder drives its
// modal windows with this one driver; what differs is only when it acts and how it closes. It lives
// in a namespace of its own: the search tests name their way of driving a dialog ModalDriver too.

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>

namespace testkit {

class ModalDriver {
public:
    using Find = std::function<QWidget*()>;
    using Steps = std::function<void(QWidget*)>;

    // What becomes of a window that the steps leave open.
    enum class LeftOpen {
        Close,       // closed as the user closes it; a dialog that refuses is rejected
        Reject,      // a dialog rejected at once, past its own close handling
        RejectLater, // a dialog rejected once the events the steps started have run
        FailLater,   // given a few seconds to close by itself; still open then, the test fails and it is rejected
        Stay,        // left open: the test closes it
    };

    struct Options {
        // Once the window is up, how long its own queued work on show (focus, a first search) may run
        // before the steps.
        int settleMs = 0;
        LeftOpen leftOpen = LeftOpen::Close;
        // Questions asked while a window left open is closed are answered No, so that closing saves nothing.
        bool answerNoOnClose = false;
        // Acts on every showing of the window while it lives, not only the first.
        bool everyShowing = false;
    };

    // Polls for the window that find() returns; the driver stops polling when it goes.
    ModalDriver(Find find, Steps steps, Options options);
    ModalDriver(Find find, Steps steps) : ModalDriver(std::move(find), std::move(steps), Options()) {}
    // The given window, once it is shown.
    ModalDriver(QWidget* window, Steps steps, Options options);
    ModalDriver(QWidget* window, Steps steps) : ModalDriver(window, std::move(steps), Options()) {}
    ~ModalDriver();
    ModalDriver(const ModalDriver&) = delete;
    ModalDriver& operator=(const ModalDriver&) = delete;

    // Whether the steps ran (the window was still up once its work on show was done).
    bool ran() const { return m_state->ran; }
    // Whether the steps left the window open (it was dealt with as the options say).
    bool leftOpen() const { return m_state->leftOpen; }
    // No window is expected after all: polling stops.
    void stop();

    // The given window, whenever it is shown.
    static Find window(QWidget* w);
    // The active modal window when it is a T for which ready holds; with activeWindow, only once it
    // is also the active window (keys, shortcuts and focus reach it only then).
    template <class T>
    static Find modal(std::function<bool(T&)> ready = {}, bool activeWindow = false)
    {
        return [ready, activeWindow]() -> QWidget* {
            auto* w = qobject_cast<T*>(QApplication::activeModalWidget());
            if (!w || (activeWindow && !w->isActiveWindow()) || (ready && !ready(*w)))
                return nullptr;
            return w;
        };
    }

    // Steps written for a T.
    template <class T>
    static Steps on(std::function<void(T&)> steps)
    {
        return [steps](QWidget* w) { steps(*static_cast<T*>(w)); };
    }

    // A driver bound to no scope: it goes once it has run. Deleting the timer it returns stops it
    // when the window is not expected after all.
    static QPointer<QTimer> start(Find find, Steps steps, Options options);
    static QPointer<QTimer> start(Find find, Steps steps) { return start(std::move(find), std::move(steps), Options()); }

    // The next modal window that is a T, active and ready, closed after the steps.
    template <class T>
    static QPointer<QTimer> onModal(std::function<bool(T&)> ready, std::function<void(T&)> steps)
    {
        return start(modal<T>(std::move(ready), true), on<T>(std::move(steps)));
    }

private:
    struct State {
        bool ran = false;
        bool leftOpen = false;
    };
    static QTimer* poll(Find find, Steps steps, Options options, std::shared_ptr<State> state, bool once);

    std::shared_ptr<State> m_state = std::make_shared<State>();
    QPointer<QTimer> m_timer;
};

} // namespace testkit

#pragma once
// Drives a modal window in a test: once the window is the active modal one and ready, runs the
// test's steps and closes it, also when a step failed, so that a failing check never hangs the run.

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <functional>

class ModalDriver {
public:
    // Polls until the active modal widget is a T that is the active window (keys, shortcuts and
    // focus reach it only then) and for which ready() holds, then runs steps on it
    // and closes it. The timer returned stops the polling when the window is not expected after all.
    template <class T>
    static QPointer<QTimer> onModal(std::function<bool(T&)> ready, std::function<void(T&)> steps)
    {
        auto* timer = new QTimer;
        timer->setInterval(10);
        QObject::connect(timer, &QTimer::timeout, [timer, ready, steps] {
            auto* w = qobject_cast<T*>(QApplication::activeModalWidget());
            if (!w || !w->isVisible() || !w->isActiveWindow() || !ready(*w))
                return;
            timer->stop();
            timer->deleteLater();
            steps(*w);
            w->close();
        });
        timer->start();
        return timer;
    }
};

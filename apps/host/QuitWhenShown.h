#pragma once
// For benchmarks: once the first window has been drawn, writes the moment on standard error
// ("shown-at-ns N", the system clock in nanoseconds) and closes the window. The host program and
// its bare baseline share it, so that both are timed to the same event.

#include <QEvent>
#include <QObject>
#include <QTextStream>
#include <QTimer>
#include <QWidget>

#include <ctime>

class QuitWhenShown : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* w = qobject_cast<QWidget*>(watched);
        if (!m_done && event->type() == QEvent::Paint && w && w->isWindow() && w->isVisible()) {
            m_done = true;
            // after this paint has finished
            QTimer::singleShot(0, w, [w] {
                timespec now{};
                clock_gettime(CLOCK_REALTIME, &now);
                QTextStream(stderr) << "shown-at-ns " << (qint64(now.tv_sec) * 1000000000 + now.tv_nsec) << '\n';
                w->close();
            });
        }
        return false;
    }

private:
    bool m_done = false;
};

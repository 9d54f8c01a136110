/*
 * Centres a window, frame included, within the part of its screen that task bars leave free.
 */
#include "ScreenPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace framework {

void centreOnScreen(QWidget* window)
{
    QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    const QSize frame = window->frameGeometry().size();
    // A centre of (959, 519) and an 800 by 600 frame put the top left corner at (559, 219).
    window->move(area.center() - QPoint(frame.width() / 2, frame.height() / 2));
}

} // namespace framework

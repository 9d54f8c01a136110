#include "KeyPreview.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace framework {

KeyPreview::KeyPreview(QWidget* form, Handler handler) : QObject(form), m_form(form), m_handler(std::move(handler))
{
    // The application sees a key before the focused control; a filter on the form alone would see
    // only the keys that the controls leave unused.
    qApp->installEventFilter(this);
}

KeyPreview::~KeyPreview()
{
    if (qApp)
        qApp->removeEventFilter(this);
}

bool KeyPreview::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress || !m_enabled || !m_form || !m_handler)
        return false;
    auto* w = qobject_cast<QWidget*>(watched);
    if (!w || w->window() != m_form)
        return false;
    // A key that no control uses travels up to the parents, through this filter again each time:
    // only its first delivery, to the focused control (or to the form when nothing has the focus),
    // is the one the screen previews.
    QWidget* focused = QApplication::focusWidget();
    const bool first = focused && focused->window() == m_form ? w == focused : w == m_form;
    if (!first)
        return false;
    auto& key = *static_cast<QKeyEvent*>(event);
    if (m_handler(key))
        return true;
    // Alt with a key that no command of the screen answers reaches the control as its plain text
    // under X11: the box would take the letter, over the text the focus had selected (Windows
    // beeps instead). A command's Alt key never gets here, its shortcut took it; AltGr, which
    // writes "/", "?" and "°" on a Brazilian keyboard, comes as another modifier.
    const Qt::KeyboardModifiers mods = key.modifiers();
    return (mods & Qt::AltModifier) && !(mods & Qt::ControlModifier) && !key.text().isEmpty() && key.text().at(0).isPrint();
}

} // namespace framework

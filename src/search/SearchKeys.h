#pragma once
// The keys every search dialog answers the same way: Enter confirms, Esc cancels, F3 searches,
// Ctrl+E exports the rows.

#include <QAction>
#include <QKeyEvent>

namespace search {

inline bool isEnter(const QKeyEvent* key)
{
    return (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
           && !(key->modifiers() & (Qt::AltModifier | Qt::ControlModifier));
}

inline bool isExportKey(const QKeyEvent* key)
{
    return key->key() == Qt::Key_E && (key->modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier;
}

// Triggers the action of the key and accepts it; false for any other key.
inline bool triggerSearchKey(QKeyEvent* event, QAction* ok, QAction* cancel, QAction* search)
{
    QAction* action = nullptr;
    if (isEnter(event))
        action = ok;
    else if (event->modifiers() == Qt::NoModifier && event->key() == Qt::Key_Escape)
        action = cancel;
    else if (event->modifiers() == Qt::NoModifier && event->key() == Qt::Key_F3)
        action = search;
    if (!action)
        return false;
    action->trigger();
    event->accept();
    return true;
}

} // namespace search

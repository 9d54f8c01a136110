/*
 * Opens a popup menu on a control and lets its entries answer keys there. A key passes the event
 * filter twice: first as a shortcut override, accepted when an enabled entry matches, then as a
 * key press, which triggers that entry. Both the popup and the key emit aboutToAct first, so
 * listeners know the control before an entry runs.
 */
#include "ContextMenuKeys.h"

#include "widgets/ErrorReporter.h"

#include <QAction>
#include <QKeyEvent>
#include <QMenu>
#include <QWidget>

namespace framework {

ContextMenuKeys::ContextMenuKeys(QMenu* menu, QWidget* target) : QObject(target), m_menu(menu), m_target(target)
{
    target->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(target, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        if (m_menu && m_target) {
            emit aboutToAct(m_target);
            m_menu->popup(m_target->mapToGlobal(pos));
        }
    });
    target->installEventFilter(this);
}

QAction* ContextMenuKeys::actionFor(const QKeyEvent& key) const
{
    if (!m_menu)
        return nullptr;
    const QKeySequence pressed(key.keyCombination());
    // Entries of submenus are not searched. pressed holds one chord, so a shortcut of two, such as
    // Ctrl+K, Ctrl+C, never matches.
    for (QAction* a : m_menu->actions())
        if (a->isEnabled() && !a->isSeparator() && !a->shortcut().isEmpty()
            && a->shortcut().matches(pressed) == QKeySequence::ExactMatch)
            return a;
    return nullptr;
}

ContextMenuKeys* ContextMenuKeys::takingKey(QWidget* focused, const QKeyEvent& key)
{
    // The nearest control wins; the window itself is still searched, but never its parent.
    for (QWidget* w = focused; w; w = w->isWindow() ? nullptr : w->parentWidget()) {
        const auto menus = w->findChildren<ContextMenuKeys*>(Qt::FindDirectChildrenOnly);
        for (ContextMenuKeys* m : menus)
            if (m->actionFor(key))
                return m;
    }
    return nullptr;
}

bool ContextMenuKeys::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_target)
        return false;
    if (event->type() == QEvent::ShortcutOverride) {
        // the control takes the key as a key press, so that the screen's shortcut does not fire
        if (actionFor(*static_cast<QKeyEvent*>(event)))
            event->accept();
        return false;
    }
    if (event->type() == QEvent::KeyPress) {
        if (QAction* a = actionFor(*static_cast<QKeyEvent*>(event))) {
            emit aboutToAct(m_target);
            widgets::ErrorReporter::guard([a] { a->trigger(); });
            // Consumes the press, or the control would handle the same key too.
            return true;
        }
    }
    return false;
}

} // namespace framework

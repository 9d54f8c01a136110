#pragma once
// A context menu given to one control (the detail screen's menu of child-grid commands): the menu
// opens on the control, and the shortcuts of its entries work while the control has the focus,
// ahead of the screen's own entries with the same keys (Ins adds a child row in the grid, and a
// new record elsewhere).

#include <QObject>
#include <QPointer>

class QAction;
class QKeyEvent;
class QMenu;
class QWidget;

namespace framework {

class ContextMenuKeys : public QObject {
    Q_OBJECT
public:
    // Attaches menu to target; the object belongs to target.
    ContextMenuKeys(QMenu* menu, QWidget* target);

    // The enabled entry whose shortcut is that key, or nullptr.
    QAction* actionFor(const QKeyEvent& key) const;
    // The attached menu of focused or of a parent of it that takes that key, or nullptr.
    static ContextMenuKeys* takingKey(QWidget* focused, const QKeyEvent& key);

signals:
    // The menu opens on the control, or one of its keys is pressed there: its entries act on it.
    void aboutToAct(QWidget* target);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QMenu> m_menu;
    QPointer<QWidget> m_target;
};

} // namespace framework

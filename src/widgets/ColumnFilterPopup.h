#pragma once
// The drop-down of a column's filter: the column's distinct texts, each with a tick, "(Todos)" to
// tick or clear them all, and OK / Cancelar. Space ticks, Enter confirms, Esc closes.

#include <QFrame>

class QListWidget;
class QListWidgetItem;

namespace widgets {

class ColumnFilterPopup : public QFrame {
    Q_OBJECT
public:
    // texts: every distinct text of the column; chosen: those ticked now (all when unfiltered).
    ColumnFilterPopup(const QStringList& texts, const QStringList& chosen, QWidget* parent = nullptr);

    QListWidget* list() const { return m_list; }
    // The texts ticked; all of them means no filter.
    QStringList chosen() const;
    bool allChosen() const;

    static QString blankCaption();

signals:
    void accepted();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void onItemChanged(QListWidgetItem* item);
    void accept();

    QListWidget* m_list;
    bool m_updating = false;
};

} // namespace widgets

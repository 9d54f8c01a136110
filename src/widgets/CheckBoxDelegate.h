#pragma once
// Draws a check-box cell (the box, and beside it the column's text for the ticked or clear state)
// and toggles it on a click on the box or on the space bar, through the model's check state.

#include <QStyledItemDelegate>

namespace widgets {

class CheckBoxDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit CheckBoxDelegate(QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    // Where the box and its text stand in a cell.
    QRect checkRect(const QStyleOptionViewItem& option, const QModelIndex& index) const;

protected:
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;

private:
    QStyleOptionButton buttonOption(const QStyleOptionViewItem& option, const QModelIndex& index) const;
};

} // namespace widgets

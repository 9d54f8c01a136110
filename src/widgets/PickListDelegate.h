#pragma once
// Edits a pick-list cell with a drop-down list of the column's items; the cell stores the value
// that stands for the item chosen.

#include <QStyledItemDelegate>

namespace widgets {

class QueryTableModel;

class PickListDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit PickListDelegate(QueryTableModel* table, QObject* parent = nullptr);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

private:
    QueryTableModel* m_table;
};

} // namespace widgets

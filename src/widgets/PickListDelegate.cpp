/*
 * Fills a combo box with the column's items, each carrying the stored value as its data, so that
 * loading a cell means finding its value among the data and saving means writing the current
 * entry's data back. Column numbers go straight to the table model, which must outlive the
 * delegate and number its columns as the edited model does.
 */
#include "PickListDelegate.h"

#include "QueryTableModel.h"

#include "db/Field.h"

#include <QComboBox>

namespace widgets {

PickListDelegate::PickListDelegate(QueryTableModel* table, QObject* parent) : QStyledItemDelegate(parent), m_table(table)
{
}

QWidget* PickListDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const
{
    const GridColumn c = m_table->column(index.column());
    auto* box = new QComboBox(parent);
    // Without separate values the items stand for themselves.
    const QStringList& values = c.pickValues.isEmpty() ? c.pickItems : c.pickValues;
    for (int i = 0; i < c.pickItems.size(); ++i)
        box->addItem(c.pickItems.at(i), values.value(i));
    return box;
}

void PickListDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    auto* box = static_cast<QComboBox*>(editor);
    const QVariant value = index.data(Qt::EditRole);
    const db::Field* f = m_table->field(index.column());
    const QString text = f ? db::Field::textOf(value, f->type()) : value.toString();
    // The entries hold strings, so the cell's value is looked up in its text form. A value outside
    // the list leaves nothing selected, and setModelData then writes nothing, keeping the cell as
    // it was.
    box->setCurrentIndex(box->findData(text));
}

void PickListDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    auto* box = static_cast<QComboBox*>(editor);
    if (box->currentIndex() >= 0)
        model->setData(index, box->currentData(), Qt::EditRole);
}

} // namespace widgets

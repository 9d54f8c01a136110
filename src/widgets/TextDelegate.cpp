/*
 * Shows the cell's EditTextRole in a frameless line edit and gives the typed text to the model
 * under Qt::EditRole, but only when it differs from what EditTextRole still returns, so closing an
 * untouched editor writes nothing.
 */
#include "TextDelegate.h"

#include "QueryTableModel.h"

#include <QLineEdit>

namespace widgets {

TextDelegate::TextDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

QWidget* TextDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const
{
    auto* edit = new QLineEdit(parent);
    edit->setFrame(false);
    edit->setAlignment(Qt::Alignment(index.data(Qt::TextAlignmentRole).toInt()));
    return edit;
}

void TextDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    // The unchecked cast holds because createEditor returns a QLineEdit.
    auto* edit = static_cast<QLineEdit*>(editor);
    edit->setText(index.data(QueryTableModel::EditTextRole).toString());
    edit->selectAll();
}

void TextDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    const QString text = static_cast<QLineEdit*>(editor)->text();
    if (text != index.data(QueryTableModel::EditTextRole).toString())
        model->setData(index, text, Qt::EditRole);
}

} // namespace widgets

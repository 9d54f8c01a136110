#pragma once
// Edits a text cell of the grid in a one-line edit with the field's plain text, whatever the
// field's type, so that a number or a date is typed as in the screens' edits and read by the field.

#include <QStyledItemDelegate>

namespace widgets {

class TextDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit TextDelegate(QObject* parent = nullptr);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
};

} // namespace widgets

#pragma once
// Draws a memo cell as wrapped lines that the cell's height cuts off (the whole text in the
// tooltip), and edits it in a box of several lines, where Enter breaks the line and Ctrl+Enter or
// leaving the cell takes the text.

#include <QStyledItemDelegate>

namespace widgets {

class MemoDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit MemoDelegate(QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;

protected:
    bool eventFilter(QObject* object, QEvent* event) override;
};

} // namespace widgets

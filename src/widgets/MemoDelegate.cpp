/*
 * Paints and edits cells that hold text of several lines. Painting is split in two: the style
 * draws the cell without its text, then the text is drawn over it, wrapped and cut to whole lines.
 * Editing follows the view's usual calls: the editor is created, filled from the model, placed,
 * and its text written back on commit. The event filter decides which Enter ends the edit.
 */
#include "MemoDelegate.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QPlainTextEdit>

namespace widgets {

MemoDelegate::MemoDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

void MemoDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem cell = option;
    initStyleOption(&cell, index);
    const QWidget* w = option.widget;
    QStyle* style = w ? w->style() : QApplication::style();
    const QString text = cell.text;
    // The style would draw the text in its own way; with the text cleared it draws only the rest,
    // such as the background and the selection.
    cell.text.clear();
    style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, w);

    QRect area = style->subElementRect(QStyle::SE_ItemViewItemText, &cell, w).adjusted(2, 1, -2, -1);
    // whole lines only: a line cut in half reads as garbage
    const int lineHeight = QFontMetrics(cell.font).lineSpacing();
    // With a line spacing of 16 an area 40 high becomes 32, two lines. At least one line is kept,
    // and the clip below stops it from running out of a lower cell.
    area.setHeight(std::max(1, area.height() / lineHeight) * lineHeight);
    painter->save();
    painter->setClipRect(area.intersected(option.rect));
    painter->setFont(cell.font);
    const QPalette::ColorRole role = option.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text;
    QColor colour = cell.palette.color(role);
    const QVariant own = index.data(Qt::ForegroundRole);
    // The model's own colour gives way in a selected cell, where it might not stand out from the
    // highlight.
    if (own.canConvert<QColor>() && !(option.state & QStyle::State_Selected))
        colour = own.value<QColor>();
    painter->setPen(colour);
    const Qt::Alignment h = cell.displayAlignment & Qt::AlignHorizontal_Mask;
    // the first lines, from the top, as many as the row's height holds
    painter->drawText(area, int(h | Qt::AlignTop | Qt::TextWordWrap), text);
    painter->restore();
}

QWidget* MemoDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const
{
    auto* editor = new QPlainTextEdit(parent);
    editor->setFrameShape(QFrame::NoFrame);
    // Tab leaves the cell instead of putting a tab character into the text.
    editor->setTabChangesFocus(true);
    return editor;
}

void MemoDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    auto* memo = static_cast<QPlainTextEdit*>(editor);
    memo->setPlainText(index.data(Qt::EditRole).toString());
    memo->selectAll();
}

void MemoDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    const QString text = static_cast<QPlainTextEdit*>(editor)->toPlainText();
    // Opening a cell and leaving it unchanged writes nothing to the model.
    if (text != index.data(Qt::EditRole).toString())
        model->setData(index, text, Qt::EditRole);
}

void MemoDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option, const QModelIndex&) const
{
    // a few lines even in a row of one: the box grows downwards over the rows below
    QRect r = option.rect;
    // With a font height of 15 the box is at least 15 * 4 + 8 = 68 pixels high; a taller row keeps
    // its own height.
    r.setHeight(std::max(r.height(), option.fontMetrics.height() * 4 + 8));
    editor->setGeometry(r);
}

bool MemoDelegate::eventFilter(QObject* object, QEvent* event)
{
    auto* editor = qobject_cast<QPlainTextEdit*>(object);
    if (editor && event->type() == QEvent::KeyPress) {
        const auto* e = static_cast<QKeyEvent*>(event);
        const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
        if (enter && (e->modifiers() & Qt::ControlModifier)) {
            // The commit comes first because closing lets the view dispose of the editor the text
            // is read from. Returning true keeps this Enter out of the text.
            emit commitData(editor);
            emit closeEditor(editor, QAbstractItemDelegate::NoHint);
            return true;
        }
        if (enter)
            return false; // a line break in the text
    }
    // The other keys and events, such as Escape and the loss of focus, keep the standard handling.
    return QStyledItemDelegate::eventFilter(object, event);
}

} // namespace widgets

/*
 * Draws a cell as a real check box with a label and toggles it through the model. buttonOption
 * works out the state, label and rectangle for both paint and checkRect, so the area that answers
 * a click is the area that was drawn. The delegate holds no state of its own: the tick is read
 * from the model's check state and written back to it.
 */
#include "CheckBoxDelegate.h"

#include "QueryTableModel.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace widgets {

CheckBoxDelegate::CheckBoxDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

QStyleOptionButton CheckBoxDelegate::buttonOption(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const QWidget* w = option.widget;
    QStyle* style = w ? w->style() : QApplication::style();
    QStyleOptionButton button;
    // Only the enabled bit is taken over from the cell, and it is dropped again for a cell the
    // user may not check, which then looks disabled.
    button.state = option.state & QStyle::State_Enabled;
    if (!(index.flags() & Qt::ItemIsUserCheckable))
        button.state &= ~QStyle::State_Enabled;
    button.state |= index.data(Qt::CheckStateRole).toInt() == Qt::Checked ? QStyle::State_On : QStyle::State_Off;
    button.text = index.data(QueryTableModel::CheckLabelRole).toString();
    button.fontMetrics = option.fontMetrics;
    button.palette = option.palette;
    button.direction = option.direction;
    const int indicator = style->pixelMetric(QStyle::PM_IndicatorWidth, &button, w);
    const int spacing = style->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, &button, w);
    int width = indicator;
    if (!button.text.isEmpty())
        width += spacing + option.fontMetrics.horizontalAdvance(button.text);
    // The box and label are limited to the cell and centred in it. An indicator of 13, a spacing
    // of 6 and a label of 40 make 59; a cell 50 wide cuts that to 50.
    width = std::min(width, option.rect.width());
    const int height = std::min(std::max(indicator, option.fontMetrics.height()), option.rect.height());
    button.rect = QStyle::alignedRect(option.direction, Qt::AlignCenter, QSize(width, height), option.rect);
    return button;
}

QRect CheckBoxDelegate::checkRect(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    return buttonOption(option, index).rect;
}

// Paints in two passes, the item's background first and the check box over it.
void CheckBoxDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem cell = option;
    initStyleOption(&cell, index);
    const QWidget* w = option.widget;
    QStyle* style = w ? w->style() : QApplication::style();
    // the cell's background and selection without its text or the item view's own indicator
    cell.text.clear();
    cell.features &= ~QStyleOptionViewItem::HasCheckIndicator;
    style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, w);

    QStyleOptionButton button = buttonOption(option, index);
    // Check box labels are drawn in the WindowText colour, so on a selected row it is replaced by
    // the one meant for the highlight.
    if (option.state & QStyle::State_Selected)
        button.palette.setColor(QPalette::WindowText, option.palette.color(QPalette::HighlightedText));
    style->drawControl(QStyle::CE_CheckBox, &button, painter, w);
}

// Returning true tells the view that the event has been dealt with; false leaves it to the view's
// usual handling. Cells that are disabled or not checkable always take the second way.
bool CheckBoxDelegate::editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                                   const QModelIndex& index)
{
    const Qt::ItemFlags flags = index.flags();
    if (!(flags & Qt::ItemIsUserCheckable) || !(flags & Qt::ItemIsEnabled))
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        // a click on the box toggles once, on its release; the press and a second click stay here
        const auto* e = static_cast<QMouseEvent*>(event);
        return e->button() == Qt::LeftButton && checkRect(option, index).contains(e->position().toPoint());
    }
    case QEvent::MouseButtonRelease: {
        const auto* e = static_cast<QMouseEvent*>(event);
        // The release must fall on the box as well, so dragging off it before letting go changes
        // nothing.
        if (e->button() != Qt::LeftButton || !checkRect(option, index).contains(e->position().toPoint()))
            return false;
        break;
    }
    case QEvent::KeyPress: {
        const auto* e = static_cast<QKeyEvent*>(event);
        if (e->key() != Qt::Key_Space && e->key() != Qt::Key_Select)
            return false;
        break;
    }
    default:
        return false;
    }
    // A state other than Checked counts as clear and becomes Checked. The change goes through the
    // model's setData, so the model decides what is stored, and the event counts as handled
    // whatever it answers.
    const bool checked = index.data(Qt::CheckStateRole).toInt() == Qt::Checked;
    model->setData(index, checked ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
    return true;
}

} // namespace widgets

/*
 * Shows a window of m_rowsShown query rows starting at m_topRow, with one live panel moved over
 * the current row and the others painted. Changes from the data source go through follow(), which
 * shifts m_topRow to keep the current row in view and then calls place() to put the panel there.
 * Scrolling runs the other way: the scroll bar sets m_topRow and pulls the query's current row
 * into view. m_placing keeps the two directions from answering each other.
 */
#include "DBCtrlGrid.h"

#include "db/Field.h"
#include "ErrorReporter.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionFrame>

#include <algorithm>

namespace widgets {

DBCtrlGrid::DBCtrlGrid(QWidget* parent)
    : QWidget(parent), m_panel(new QWidget(this)), m_scroll(new QScrollBar(Qt::Vertical, this))
{
    m_panel->setObjectName(QStringLiteral("Panel"));
    m_panel->setAutoFillBackground(true);
    m_panel->hide();
    setFocusPolicy(Qt::NoFocus);
    connect(m_scroll, &QScrollBar::valueChanged, this, [this](int value) {
        if (m_placing)
            return;
        // paging moves the current row with the view, as the rows under the panel go past
        m_topRow = value;
        db::Query* q = query();
        if (q && q->isOpen() && q->currentRow() >= 0) {
            // With m_topRow 5 and 8 rows shown the view is rows 5 to 12: a current row 2 becomes
            // 5, row 20 becomes 12, and row 7 stays.
            const int row = std::clamp(q->currentRow(), m_topRow, m_topRow + m_rowsShown - 1);
            if (row != q->currentRow() && row < q->recordCount())
                ErrorReporter::guard([&] { q->setCurrentRow(row); });
        }
        place();
    });
}

void DBCtrlGrid::setDataSource(DataSource* source)
{
    for (const auto& c : std::as_const(m_connections))
        disconnect(c);
    m_connections.clear();
    m_source = source;
    if (source) {
        m_connections << connect(source, &DataSource::dataChanged, this, [this] { follow(); })
                      << connect(source, &DataSource::rowsChanged, this, [this] { follow(); });
    }
    follow();
}

// The control must be a direct child of the panel, since its geometry() is read as a position
// within the panel. A destroyed control turns its QPointer null and is skipped from then on.
void DBCtrlGrid::addControl(QWidget* control, const QString& fieldName) { m_bound << Bound{control, fieldName}; }

void DBCtrlGrid::setRowsShown(int rows)
{
    // At least one row, or the upper bound of the clamp in the scroll handler would fall below its
    // lower bound, which std::clamp does not allow.
    m_rowsShown = std::max(1, rows);
    updateGeometry();
    follow();
}

void DBCtrlGrid::setPanelHeight(int height)
{
    // The lower limit also keeps mousePressEvent from dividing by zero.
    m_panelHeight = std::max(8, height);
    updateGeometry();
    follow();
}

db::Query* DBCtrlGrid::query() const { return m_source ? m_source->query() : nullptr; }

int DBCtrlGrid::rowAtSlot(int slot) const
{
    const db::Query* q = query();
    if (!q || !q->isOpen() || slot < 0 || slot >= m_rowsShown)
        return -1;
    const int row = m_topRow + slot;
    return row < q->recordCount() ? row : -1;
}

QRect DBCtrlGrid::slotRect(int slot) const
{
    return QRect(0, slot * m_panelHeight, width() - m_scroll->sizeHint().width(), m_panelHeight);
}

QSize DBCtrlGrid::sizeHint() const
{
    const int panel = std::max(m_panel->sizeHint().width(), m_panel->minimumWidth());
    return QSize(panel + m_scroll->sizeHint().width(), m_rowsShown * m_panelHeight);
}

QSize DBCtrlGrid::minimumSizeHint() const { return sizeHint(); }

void DBCtrlGrid::follow()
{
    const db::Query* q = query();
    const int rows = q && q->isOpen() ? q->recordCount() : 0;
    const int current = q && q->isOpen() ? q->currentRow() : -1;
    // the current row stays in view
    if (current >= 0) {
        // With 8 rows shown from row 0, a current row 10 gives m_topRow 3, so the view becomes
        // rows 3 to 10.
        if (current < m_topRow)
            m_topRow = current;
        else if (current >= m_topRow + m_rowsShown)
            m_topRow = current - m_rowsShown + 1;
    }
    // Rows may have gone: the view then moves up to keep the last page full, and fewer rows than
    // fit put the top back at 0.
    m_topRow = std::clamp(m_topRow, 0, std::max(0, rows - m_rowsShown));
    // setRange and setValue may emit valueChanged, whose handler would otherwise move the query's
    // current row.
    m_placing = true;
    m_scroll->setRange(0, std::max(0, rows - m_rowsShown));
    m_scroll->setPageStep(m_rowsShown);
    m_scroll->setValue(m_topRow);
    m_placing = false;
    place();
}

void DBCtrlGrid::place()
{
    const db::Query* q = query();
    const int current = q && q->isOpen() ? q->currentRow() : -1;
    const int slot = current - m_topRow;
    if (current >= 0 && slot >= 0 && slot < m_rowsShown) {
        m_panel->setGeometry(slotRect(slot));
        m_panel->show();
    } else {
        // Hiding a widget that has the focus makes Qt pass it on along the tab order, so the grid
        // takes it first.
        if (m_panel->isAncestorOf(focusWidget()))
            setFocus();
        m_panel->hide();
    }
    update();
}

void DBCtrlGrid::resizeEvent(QResizeEvent*)
{
    const int bar = m_scroll->sizeHint().width();
    m_scroll->setGeometry(width() - bar, 0, bar, height());
    place();
}

void DBCtrlGrid::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), palette().color(QPalette::Window));
    const db::Query* q = query();
    const int current = q && q->isOpen() ? q->currentRow() : -1;
    for (int slot = 0; slot < m_rowsShown; ++slot) {
        const QRect r = slotRect(slot);
        p.setPen(palette().color(QPalette::Mid));
        p.drawLine(r.bottomLeft(), r.bottomRight());
        const int row = rowAtSlot(slot);
        if (row < 0 || row == current)
            continue;
        for (const Bound& b : std::as_const(m_bound)) {
            // isVisibleTo asks about the control within the panel, so the other rows are still
            // drawn while the panel itself is hidden.
            if (!b.control || !b.control->isVisibleTo(m_panel))
                continue;
            const QRect box = b.control->geometry().translated(r.topLeft());
            QStyleOptionFrame frame;
            frame.initFrom(this);
            frame.rect = box;
            frame.lineWidth = 1;
            frame.state |= QStyle::State_Sunken;
            p.fillRect(box, palette().color(QPalette::Base));
            style()->drawPrimitive(QStyle::PE_FrameLineEdit, &frame, &p, this);
            // q is not null here, as rowAtSlot gave a row. The value is read by row number, so
            // painting does not move the query's current row.
            const db::Field* f = q->findField(b.fieldName);
            const QString text = f ? db::Field::textOf(q->value(row, f->index()), f->type()).trimmed() : QString();
            p.setPen(palette().color(QPalette::Text));
            p.drawText(box.adjusted(4, 0, -4, 0), Qt::AlignVCenter | Qt::AlignLeft, text);
        }
    }
}

void DBCtrlGrid::mousePressEvent(QMouseEvent* event)
{
    const int slot = int(event->position().y()) / m_panelHeight;
    const int row = rowAtSlot(slot);
    db::Query* q = query();
    if (row < 0 || !q) {
        QWidget::mousePressEvent(event);
        return;
    }
    if (!ErrorReporter::guard([&] { q->setCurrentRow(row); }) || q->currentRow() != row)
        return;
    // the control under the click takes the focus, as if the user had clicked it
    const QPoint inPanel = event->position().toPoint() - slotRect(slot).topLeft();
    for (const Bound& b : std::as_const(m_bound))
        if (b.control && b.control->geometry().contains(inPanel)) {
            b.control->setFocus(Qt::MouseFocusReason);
            break;
        }
    event->accept();
}

void DBCtrlGrid::wheelEvent(QWheelEvent* event)
{
    // 120 is one notch of a common wheel: a delta of -240 gives -2 steps and scrolls two rows
    // down.
    const int steps = event->angleDelta().y() / 120;
    if (steps != 0)
        m_scroll->setValue(m_scroll->value() - steps);
    event->accept();
}

} // namespace widgets

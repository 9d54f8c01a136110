/*
 * Paints a summary bar that lines up with a grid's header. Signals of the shown model and of the
 * header schedule a repaint, and paintEvent then asks text() for each visible column. The figures
 * are worked out again from the shown rows every time, so no total is stored that could go stale.
 * The header and both models are used without null checks and have to be there whenever the footer
 * paints.
 */
#include "GridFooter.h"

#include "QueryTableModel.h"

#include "db/NumberFormat.h"

#include <QAbstractProxyModel>
#include <QHeaderView>
#include <QPainter>
#include <QStyleOption>

namespace widgets {

GridFooter::GridFooter(QHeaderView* header, QAbstractItemModel* shown, QueryTableModel* table, QWidget* parent)
    : QWidget(parent), m_header(header), m_shown(shown), m_table(table)
{
    setObjectName(QStringLiteral("footer"));
    // update() only schedules a paint, so a burst of model signals ends in one repaint rather than
    // a recount for each.
    auto repaint = [this] { update(); };
    connect(shown, &QAbstractItemModel::rowsInserted, this, repaint);
    connect(shown, &QAbstractItemModel::rowsRemoved, this, repaint);
    connect(shown, &QAbstractItemModel::modelReset, this, repaint);
    connect(shown, &QAbstractItemModel::layoutChanged, this, repaint);
    connect(shown, &QAbstractItemModel::dataChanged, this, repaint);
    connect(header, &QHeaderView::sectionResized, this, repaint);
    connect(header, &QHeaderView::sectionMoved, this, repaint);
    connect(header, &QHeaderView::geometriesChanged, this, repaint);
    connect(header, &QHeaderView::sectionCountChanged, this, repaint);
}

QString GridFooter::text(int column) const
{
    const GridColumn c = m_table->column(column);
    double value = 0;
    switch (c.summary) {
    case GridColumn::Summary::None:
        return QString();
    case GridColumn::Summary::Count:
        // With ten rows shown, one of them still being inserted, the count is 9.
        value = m_shown->rowCount() - (unpostedRowShown() ? 1 : 0);
        break;
    case GridColumn::Summary::Sum: {
        const auto* proxy = qobject_cast<const QAbstractProxyModel*>(m_shown);
        for (int r = 0; r < m_shown->rowCount(); ++r) {
            const QModelIndex shown = m_shown->index(r, column);
            // The shown model may be a sorting or filtering proxy, so each row is mapped back to
            // the table model before its field value is read. A value that is no number adds 0.
            const QModelIndex source = proxy ? proxy->mapToSource(shown) : shown;
            value += source.data(QueryTableModel::FieldValueRole).toDouble();
        }
        break;
    }
    }
    // Without a mask a count has no decimals and a sum has two, in the default locale.
    if (c.summaryFormat.isEmpty())
        return QLocale().toString(value, 'f', c.summary == GridColumn::Summary::Count ? 0 : 2);
    return db::formatNumber(value, c.summaryFormat, QLocale());
}

bool GridFooter::unpostedRowShown() const
{
    // a row begun and not yet posted is no record yet: the count says what the table holds
    const db::Query* q = m_table->query();
    if (!q || q->state() != db::Query::State::Insert || q->currentRow() < 0)
        return false;
    // A filter can hide the row being inserted. Its mapped index is then invalid and rowCount()
    // has not counted it, so the count must not be lowered for it.
    const QModelIndex source = m_table->index(q->currentRow(), 0);
    const auto* proxy = qobject_cast<const QAbstractProxyModel*>(m_shown);
    return (proxy ? proxy->mapFromSource(source) : source).isValid();
}

QSize GridFooter::sizeHint() const { return QSize(100, fontMetrics().height() + 8); }

void GridFooter::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    QStyleOptionHeader bar;
    bar.initFrom(this);
    bar.rect = rect();
    style()->drawControl(QStyle::CE_HeaderSection, &bar, &p, this);
    // Section positions are relative to the header; this shifts them into the footer's
    // coordinates. With the header at 20 and the footer at 0, a section at 100 is drawn at 120. It
    // holds while both have the same parent.
    const int offset = m_header->geometry().left() - geometry().left();
    // i is a logical index, so a moved column keeps its summary and only its position changes.
    for (int i = 0; i < m_header->count(); ++i) {
        if (m_header->isSectionHidden(i))
            continue;
        const QString t = text(i);
        if (t.isEmpty())
            continue;
        const QRect cell(m_header->sectionViewportPosition(i) + offset, 1, m_header->sectionSize(i), height() - 2);
        if (!cell.intersects(rect()))
            continue;
        // a sunken cell under the column, as the summaries of the grids the plant knows
        QStyleOptionFrame frame;
        frame.initFrom(this);
        frame.rect = cell.adjusted(1, 1, -1, -1);
        frame.lineWidth = 1;
        frame.state |= QStyle::State_Sunken;
        style()->drawPrimitive(QStyle::PE_Frame, &frame, &p, this);
        // The 8 pixels taken off the width for eliding are the 4 left free on each side.
        p.drawText(cell.adjusted(4, 0, -4, 0), int(m_table->column(i).summaryAlignment | Qt::AlignVCenter),
                   fontMetrics().elidedText(t, Qt::ElideRight, cell.width() - 8));
    }
}

} // namespace widgets

/*
 * Writes and reads the ticks of a multiple-selection dialog as ordinary field values of its query.
 * changeTicks edits and posts the shown rows one at a time, which moves the query's current row,
 * while isTicked and valueText read a given row without moving it.
 */
#include "TickColumn.h"

#include "db/Field.h"
#include "db/Query.h"
#include "widgets/DBGrid.h"

namespace search {

void changeTicks(widgets::DBGrid& grid, db::Query& query, TickChange change)
{
    if (!query.isOpen() || query.isEmpty())
        return;
    query.checkBrowseMode();
    // The loop below moves the current row, so it is noted here and put back at the end if it is
    // still within the result.
    const int remembered = query.currentRow();
    db::Field* tick = query.fieldByName(kTickField);
    for (const int row : grid.shownRows()) {
        query.setCurrentRow(row);
        query.edit();
        switch (change) {
        case TickChange::SelectAll: tick->setValue(1); break;
        case TickChange::ClearAll: tick->setValue(0); break;
        // A value other than 0 counts as ticked here: 1 becomes 0, and 0 becomes 1.
        case TickChange::Invert: tick->setValue(tick->asInteger() != 0 ? 0 : 1); break;
        }
        query.post();
    }
    if (remembered >= 0 && remembered < query.recordCount())
        query.setCurrentRow(remembered);
}

bool isTicked(const db::Query& query, int row)
{
    const db::Field* tick = query.findField(kTickField);
    if (!tick)
        return false;
    // A null value counts as clear.
    const QVariant v = query.value(row, tick->index());
    return !v.isNull() && db::Field::textOf(v, tick->type()) == QLatin1String("1");
}

QString valueText(const db::Query& query, int row, int field)
{
    const db::Field* f = query.field(field);
    if (!f)
        return QString(QLatin1String(""));
    const QString text = db::Field::textOf(query.value(row, field), f->type());
    return text.isNull() ? QString(QLatin1String("")) : text;
}

} // namespace search

/*
 * Turns a report's design and data into a table in three passes. First the data texts of the group
 * headers and the detail band are gathered as columns, with captions found by comparing the
 * positions of labels. Then each column gets one kind from a scan of the values in its field, and
 * last the cells are filled row by row. The kind has to be settled before the cells, because it
 * decides whether a cell holds a typed value or the printed text.
 */
#include "ReportTable.h"

#include "Report.h"

#include <QDateTime>

#include <algorithm>

namespace printing {

namespace {

using Kind = widgets::ExportColumn::Kind;

// The element is borrowed from the report's bands, so a Source must not outlive them.
struct Source {
    const ReportElement* element;
    QString caption;
};

bool isDataText(const ReportElement& e) { return e.enabled && e.kind == ReportElement::Kind::DataText; }
bool isLabel(const ReportElement& e) { return e.enabled && e.kind == ReportElement::Kind::Label && !e.text.isEmpty(); }

// The first trim brings a trailing colon to the end of the text, and the second drops a space that
// stood before it: " &Total : " becomes "Total".
QString captionOf(QString text)
{
    text.remove(u'&');
    text = text.trimmed();
    while (text.endsWith(u':'))
        text.chop(1);
    return text.trimmed();
}

// The label printed before the element on its line, nearest to it.
QString labelBefore(const ReportBand& band, const ReportElement& field)
{
    // A label is on the field's line when its height spans this middle, so slightly different tops
    // do not matter. For a field from 10 to 14 the middle is 12: a label from 9 to 13 counts, one
    // from 5 to 11 does not.
    const qreal middle = field.geometry.center().y();
    const ReportElement* best = nullptr;
    for (const auto& e : band.elements()) {
        if (!isLabel(*e) || e->geometry.top() > middle || e->geometry.bottom() < middle
            || e->geometry.left() >= field.geometry.left())
            continue;
        // All candidates start left of the field, so the one reaching furthest right is the
        // nearest; on a tie the first in the band stays.
        if (!best || e->geometry.right() > best->geometry.right())
            best = e.get();
    }
    return best ? captionOf(best->text) : QString();
}

// The heading printed over the element: of the labels over its span, the one printed lowest on
// the band (a group header's column headings are its last line), covering most of it.
QString headingOver(const ReportBand* band, const ReportElement& field)
{
    if (!band)
        return {};
    const ReportElement* best = nullptr;
    qreal bestOverlap = 0;
    for (const auto& e : band->elements()) {
        if (!isLabel(*e))
            continue;
        // Width shared by both spans: a label from 10 to 30 over a field from 25 to 50 shares 5.
        // Zero or less means they only touch or stand apart.
        const qreal overlap = std::min(e->geometry.right(), field.geometry.right())
                              - std::max(e->geometry.left(), field.geometry.left());
        if (overlap <= 0)
            continue;
        // Height on the band decides first; the overlap only settles labels with exactly the same
        // top.
        if (!best || e->geometry.top() > best->geometry.top()
            || (e->geometry.top() == best->geometry.top() && overlap > bestOverlap)) {
            bestOverlap = overlap;
            best = e.get();
        }
    }
    return best ? captionOf(best->text) : QString();
}

// A null or disabled band gives an empty list, so callers need not check before iterating.
std::vector<const ReportElement*> dataTexts(const ReportBand* band, bool byLine)
{
    std::vector<const ReportElement*> found;
    if (!band || !band->enabled)
        return found;
    for (const auto& e : band->elements())
        if (isDataText(*e) && !e->fieldName.isEmpty())
            found.push_back(e.get());
    // Being stable, the sort keeps the band's order for elements at the same position.
    std::stable_sort(found.begin(), found.end(), [byLine](const ReportElement* a, const ReportElement* b) {
        if (byLine && a->geometry.top() != b->geometry.top())
            return a->geometry.top() < b->geometry.top();
        return a->geometry.left() < b->geometry.left();
    });
    return found;
}

// Nulls are skipped, and a field with nothing but nulls ends as Text. Identifiers are settled by
// field name before any value is read, so digits alone cannot make them numbers.
Kind kindOfValues(const ReportData& data, const ReportElement& field)
{
    if (widgets::isIdentifierField(field.fieldName))
        return Kind::Identifier;
    bool sawTime = false;
    int type = QMetaType::UnknownType;
    for (int row = 0; row < data.rowCount(); ++row) {
        const QVariant v = data.value(row, field.fieldName);
        if (v.isNull() || !v.isValid())
            continue;
        // The first value fixes the type, and exact type ids are compared: an Int beside a
        // LongLong already counts as mixed.
        if (type == QMetaType::UnknownType)
            type = v.typeId();
        else if (type != v.typeId())
            return Kind::Text; // mixed values: as printed
        if (v.typeId() == QMetaType::QDateTime && v.toDateTime().time() != QTime(0, 0))
            sawTime = true;
    }
    switch (type) {
    case QMetaType::LongLong:
    case QMetaType::Int:
        return Kind::Integer;
    case QMetaType::Double:
        return Kind::Number;
    case QMetaType::QDate:
        return Kind::Date;
    case QMetaType::QDateTime: {
        // A display format decides by its hour letters: "dd/MM/yyyy" gives Date even when the
        // values carry times. Without a format, one time other than midnight is enough for
        // DateTime.
        const QString& f = field.displayFormat;
        const bool timeShown = f.isEmpty() ? sawTime : (f.contains(u'h') || f.contains(u'H'));
        return timeShown ? Kind::DateTime : Kind::Date;
    }
    default:
        return Kind::Text;
    }
}

} // namespace

widgets::ExportTable ReportTable::of(const Report& report)
{
    widgets::ExportTable table;
    table.title = report.title;
    const ReportData* data = report.data();

    std::vector<Source> sources;
    const ReportBand* innermostHeader = nullptr;
    for (const auto& g : report.groups()) {
        for (const ReportElement* e : dataTexts(g->header, true)) {
            QString caption = labelBefore(*g->header, *e);
            sources.push_back({e, caption});
        }
        // The last enabled header wins, which is the innermost one as groups run from the outside
        // in.
        if (g->header && g->header->enabled)
            innermostHeader = g->header;
    }
    const ReportBand* columnHeader = report.band(ReportBand::Type::ColumnHeader);
    for (const ReportElement* e : dataTexts(report.band(ReportBand::Type::Detail), false)) {
        QString caption = headingOver(columnHeader && columnHeader->enabled ? columnHeader : nullptr, *e);
        if (caption.isEmpty())
            caption = headingOver(innermostHeader, *e);
        sources.push_back({e, caption});
    }

    for (const Source& s : sources) {
        widgets::ExportColumn column;
        // A field without a label or heading still gets a title, its field name.
        column.caption = s.caption.isEmpty() ? s.element->fieldName : s.caption;
        column.kind = data ? kindOfValues(*data, *s.element) : Kind::Text;
        if (column.kind == Kind::Number)
            column.takeDisplayMask(s.element->displayFormat);
        table.columns << column;
    }
    // Without data the table keeps its title and columns, all of kind Text, and has no rows.
    if (!data)
        return table;
    for (int row = 0; row < data->rowCount(); ++row) {
        QVariantList values;
        values.reserve(int(sources.size()));
        for (int c = 0; c < int(sources.size()); ++c) {
            const ReportElement& e = *sources[c].element;
            // Columns were appended in the order of the sources, so one index serves both lists.
            const Kind kind = table.columns[c].kind;
            if (kind == Kind::Text) {
                // as printed, through the element's own format
                const QString text = data->formattedText(row, e.fieldName, e.displayFormat);
                values << (text.isEmpty() ? QVariant() : QVariant(text));
            } else {
                values << widgets::ExportTable::cellValue(kind, data->value(row, e.fieldName));
            }
        }
        table.rows << values;
    }
    return table;
}

} // namespace printing

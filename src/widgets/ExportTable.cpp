/*
 * Turns field values and display masks into the form an export table holds. takeDisplayMask reads
 * a column's decimals and grouping out of its mask, cellValue converts a value to the type its
 * column's kind calls for, and isIdentifierField tells identifiers by the field's name. A value
 * that does not convert to its kind falls back to its text.
 */
#include "ExportTable.h"

#include <QDateTime>

namespace widgets {

void ExportColumn::takeDisplayMask(const QString& mask)
{
    if (mask.isEmpty())
        return;
    // Only the part before the first ';' counts: "#,##0.00;-#,##0.00" gives two decimals, grouped.
    // A mask without a point sets 0 decimals, not -1.
    const QString first = mask.section(u';', 0, 0);
    const qsizetype point = first.indexOf(u'.');
    int places = 0;
    if (point >= 0)
        for (qsizetype i = point + 1; i < first.size() && (first[i] == u'0' || first[i] == u'#'); ++i)
            ++places;
    decimals = places;
    grouping = first.left(point < 0 ? first.size() : point).contains(u',');
}

QVariant ExportTable::cellValue(ExportColumn::Kind kind, const QVariant& value)
{
    if (value.isNull() || !value.isValid())
        return {};
    switch (kind) {
    case ExportColumn::Kind::Text:
        return value.toString();
    case ExportColumn::Kind::Identifier:
        // a whole number as its digits, never through a locale's separators or a float's exponent
        if (value.typeId() == QMetaType::Double) {
            const double d = value.toDouble();
            if (d == double(qint64(d)))
                return QString::number(qint64(d));
        }
        if (value.typeId() == QMetaType::LongLong || value.typeId() == QMetaType::Int)
            return QString::number(value.toLongLong());
        return value.toString();
    case ExportColumn::Kind::Integer: {
        bool ok = false;
        // Text such as "12a" fails the conversion and stays text instead of becoming 0.
        const qlonglong n = value.toLongLong(&ok);
        return ok ? QVariant(n) : QVariant(value.toString());
    }
    case ExportColumn::Kind::Number: {
        bool ok = false;
        const double d = value.toDouble(&ok);
        return ok ? QVariant(d) : QVariant(value.toString());
    }
    case ExportColumn::Kind::Date:
        if (value.typeId() == QMetaType::QDate)
            return value;
        // canConvert only compares types, so the converted value is checked too.
        if (value.canConvert<QDateTime>() && value.toDateTime().isValid())
            return value.toDateTime().date();
        return value.toString();
    case ExportColumn::Kind::DateTime:
        if (value.canConvert<QDateTime>() && value.toDateTime().isValid())
            return value.toDateTime();
        return value.toString();
    }
    return value;
}

bool isIdentifierField(const QString& fieldName)
{
    // Case does not matter, but the prefixes count only at the start: "id_lote" matches,
    // "VALID_ATE" does not.
    const QString name = fieldName.toUpper();
    return name.startsWith(QLatin1String("NUMERO_")) || name.startsWith(QLatin1String("ID_"))
           || name.contains(QLatin1String("BRINCO"));
}

} // namespace widgets

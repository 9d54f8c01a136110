/*
 * Maps SQLite columns and values to field types and converts values to them. A type comes either
 * from the declared text of a column, by its keywords, or from the storage class of a value, where
 * text shaped like a date-time counts as one. convertToFieldType() then brings a value to a given
 * type, and hands back unchanged what does not convert, so that no stored data is lost.
 */
#include "SqliteFieldTypes.h"

#include <QByteArrayView>
#include <QList>
#include <QString>

#include <cmath>

namespace db {

namespace {

// Whether the type starts with the word, in any letter case.
bool startsWith(QByteArrayView type, QByteArrayView word)
{
    // The size is compared first because a view need not end in a zero byte. A longer type matches
    // too: "DATETIME" starts with "DATE".
    return type.size() >= word.size() && qstrnicmp(type.data(), word.data(), word.size()) == 0;
}

bool startsWithAny(QByteArrayView type, std::initializer_list<QByteArrayView> words)
{
    for (QByteArrayView w : words)
        if (startsWith(type, w))
            return true;
    return false;
}

// Looks at every position, so "BIGINT" and "UNSIGNED INT" match as well as "INTEGER"; SQLite's own
// affinity rule also looks for "INT" anywhere.
bool containsInt(QByteArrayView type)
{
    for (qsizetype i = 0; i + 3 <= type.size(); ++i)
        if (startsWith(type.sliced(i), "INT"))
            return true;
    return false;
}

// Whether "NUMERIC(p,s)" gives a scale above zero; nullopt when the type gives no precision.
std::optional<bool> hasScale(QByteArrayView type)
{
    const qsizetype open = type.indexOf('(');
    const qsizetype close = type.lastIndexOf(')');
    // Covers a missing closing bracket too, whose index is -1.
    if (open < 0 || close < open)
        return std::nullopt;
    bool anyNumber = false;
    int index = 0;
    int scale = 0;
    QByteArrayView rest = type.sliced(open + 1, close - open - 1);
    while (true) {
        const qsizetype comma = rest.indexOf(',');
        bool ok = false;
        const int v = (comma < 0 ? rest : rest.first(comma)).trimmed().toInt(&ok);
        if (ok) {
            anyNumber = true;
            // The second number is the scale. "NUMERIC(10,2)" gives true; "NUMERIC(10)" never sets
            // it, so it stays 0 and gives false.
            if (index++ == 1)
                scale = v;
        }
        if (comma < 0)
            break;
        rest = rest.sliced(comma + 1);
    }
    if (!anyNumber)
        return std::nullopt;
    return scale > 0;
}

} // namespace

std::optional<FieldType> fieldTypeOfDeclared(QByteArrayView declared)
{
    // once per column of every result: no copies of the text
    const QByteArrayView t = declared.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    if (containsInt(t) || startsWith(t, "BOOL"))
        return FieldType::Integer;
    if (startsWithAny(t, {"NUMERIC", "DECIMAL", "NUMBER"})) {
        // A scale of zero holds whole numbers only; without precision the column takes fractions.
        const std::optional<bool> scale = hasScale(t);
        // "NUMERIC" alone and "NUMERIC(10,2)" give Float, "NUMERIC(10)" gives Integer.
        return !scale || *scale ? FieldType::Float : FieldType::Integer;
    }
    if (startsWithAny(t, {"REAL", "FLOAT", "DOUBLE"}))
        return FieldType::Float;
    if (startsWithAny(t, {"DATE", "TIMESTAMP"}))
        return FieldType::DateTime;
    if (startsWithAny(t, {"BLOB", "BYTEA"}))
        return FieldType::Blob;
    // Character types and unknown names alike end up here.
    return FieldType::Text;
}

bool isIsoDateTimeText(const QString& text)
{
    // The length and shape tests turn away ordinary text before the costlier parse. They check
    // only digits and separators, so a month 13 gets through them and the parse decides.
    if (text.size() != 19)
        return false;
    for (int i = 0; i < 19; ++i) {
        const QChar c = text[i];
        switch (i) {
        case 4:
        case 7:
            if (c != u'-')
                return false;
            break;
        case 10:
            if (c != u' ')
                return false;
            break;
        case 13:
        case 16:
            if (c != u':')
                return false;
            break;
        default:
            if (c < u'0' || c > u'9')
                return false;
        }
    }
    return parseIsoDateTime(text).isValid();
}

FieldType fieldTypeOfValue(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::LongLong:
        return FieldType::Integer;
    case QMetaType::Double:
        return FieldType::Float;
    case QMetaType::QByteArray:
        return FieldType::Blob;
    case QMetaType::QString:
        return isIsoDateTimeText(value.toString()) ? FieldType::DateTime : FieldType::Text;
    default:
        // Nulls land here too, since they carry no storage class to judge by.
        return FieldType::Text;
    }
}

QVariant convertToFieldType(const QVariant& value, FieldType type)
{
    if (value.isNull())
        return QVariant();
    const int storage = value.typeId();
    switch (type) {
    case FieldType::Integer:
        if (storage == QMetaType::Double) {
            // The limit lies just below 2^63, about 9.22e18, so the cast stays in range. NaN fails
            // the first comparison and infinity the second; both are returned as doubles.
            const double d = value.toDouble();
            // a whole number kept as REAL still reads as an integer; a fraction is not cut off
            if (std::trunc(d) == d && std::fabs(d) < 9.2e18)
                return qint64(d);
            return d;
        }
        if (storage == QMetaType::QString) {
            bool ok = false;
            // Tried before the double, which would round whole numbers beyond 2^53.
            const qint64 i = value.toString().trimmed().toLongLong(&ok);
            if (ok)
                return i;
            const double d = value.toString().trimmed().toDouble(&ok);
            // "12.0" is no integer text but reads as the double 12.0, and the second pass makes it
            // 12; "12.5" stays the double 12.5.
            if (ok)
                return convertToFieldType(d, type);
        }
        return value;
    case FieldType::Float:
        if (storage == QMetaType::LongLong)
            return double(value.toLongLong());
        if (storage == QMetaType::QString) {
            bool ok = false;
            const double d = value.toString().trimmed().toDouble(&ok);
            if (ok)
                return d;
        }
        return value;
    case FieldType::Text:
        if (storage == QMetaType::LongLong)
            return QString::number(value.toLongLong());
        // Fifteen digits hide the binary remainder: the sum of 0.1 and 0.2 reads "0.3", not
        // 0.30000000000000004.
        if (storage == QMetaType::Double)
            return QString::number(value.toDouble(), 'g', 15);
        if (storage == QMetaType::QByteArray)
            return QString::fromUtf8(value.toByteArray());
        return value;
    case FieldType::DateTime:
        if (storage == QMetaType::QString) {
            const QDateTime dt = parseIsoDateTime(value.toString());
            // Text that does not parse as a date stays text, so the caller may get a string for a
            // DateTime field.
            if (dt.isValid())
                return dt;
        }
        return value;
    case FieldType::Blob:
        if (storage == QMetaType::QString)
            return value.toString().toUtf8();
        // Numbers become the bytes of their decimal text, not of their binary form: 12 gives the
        // two bytes "12".
        if (storage == QMetaType::LongLong || storage == QMetaType::Double)
            return convertToFieldType(value, FieldType::Text).toString().toUtf8();
        return value;
    }
    return value;
}

} // namespace db

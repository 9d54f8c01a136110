/*
 * Moves values between the variants a query stores and the typed or written forms that callers and
 * controls use. A field holds no value itself: reads ask the query for its current row at the
 * field's column index, and writes go through convert before they reach the query's edit buffer.
 * textOf and displayText go the other way, to plain text or through a display format. The typed
 * readers fall back on convert when a column holds text, so they can throw DbError as a write can.
 */
#include "Field.h"

#include "DbError.h"
#include "DbFailure.h"
#include "NumberFormat.h"
#include "Query.h"
#include "SqlParams.h"

#include <cmath>

namespace db {

namespace {

// Keeps the user's decimal sign but leaves out thousands separators: 1234.5 reads "1234,5" where
// the decimal sign is a comma, a form parseNumber takes back.
QLocale plainLocale()
{
    QLocale l;
    l.setNumberOptions(QLocale::OmitGroupSeparator);
    return l;
}

bool parseNumber(const QString& text, double& out)
{
    const QString t = text.trimmed();
    bool ok = false;
    out = QLocale::c().toDouble(t, &ok);
    if (!ok)
        out = QLocale().toDouble(t, &ok);
    return ok && std::isfinite(out);
}

// The fraction of a second is cut, not rounded: 10:15:30.999 becomes 10:15:30.
QDateTime toSecond(QDateTime dt)
{
    const QTime t = dt.time();
    dt.setTime(QTime(t.hour(), t.minute(), t.second()));
    return dt;
}

// Tries ISO first, then the day-first form, then one fixed ISO pattern. "05/03/2024 14:30" is
// split at the space and fails as HH:mm:ss before HH:mm takes it; without a space the time is
// midnight. An unreadable text comes back as an invalid date-time, which convert turns into an
// error.
QDateTime parseDateTimeText(const QString& text)
{
    const QString t = text.trimmed();
    QDateTime dt = parseIsoDateTime(t);
    if (dt.isValid())
        return dt;
    // "dd/MM/yyyy[ HH:mm[:ss]]", date and time read apart: a local time that the zone skips
    // (fromString moves it on, or gives nothing) is kept as the wall time typed
    const qsizetype space = t.indexOf(u' ');
    const QDate date = QDate::fromString(space < 0 ? t : t.left(space), QStringLiteral("dd/MM/yyyy"));
    if (date.isValid()) {
        QTime time(0, 0);
        if (space >= 0) {
            const QString rest = t.mid(space + 1);
            time = QTime::fromString(rest, QStringLiteral("HH:mm:ss"));
            if (!time.isValid())
                time = QTime::fromString(rest, QStringLiteral("HH:mm"));
        }
        if (time.isValid())
            return wallTimeOf(QDateTime(date, time));
    }
    return wallTimeOf(QDateTime::fromString(t, QStringLiteral("yyyy-MM-ddTHH:mm:ss")));
}

// A whole number by its type: the same rule that binds it as one.
bool isIntegral(const QVariant& v) { return paramTypeOf(v) == ParamType::Integer; }

} // namespace

Field::Field(Query* query, const QString& name, FieldType type, int index)
    : m_query(query), m_name(name), m_type(type), m_index(index)
{
}

QVariant Field::value() const { return m_query->currentValue(m_index); }

QVariant Field::oldValue() const { return m_query->oldValue(m_index); }

// The conversion runs before the query is called, so a refused value leaves the edit buffer as it
// was. The test that the query is editing comes second, in setFieldValue.
void Field::setValue(const QVariant& value) { m_query->setFieldValue(m_index, convert(value, m_type)); }

bool Field::isModified() const { return m_query->fieldModified(m_index); }

namespace {

// A refused value as its error message quotes it: a pasted page of text is not echoed whole.
QString echoed(const QVariant& value)
{
    constexpr qsizetype kEcho = 40;
    const QString text = value.toString();
    return text.size() > kEcho ? text.left(kEcho) + QChar(0x2026) : text;
}

} // namespace

// Each branch returns the one storage type of its field type, and null of any type becomes an
// invalid variant. Query::locate uses it too, so that searched values have the same form as stored
// ones.
QVariant Field::convert(const QVariant& value, FieldType type)
{
    if (value.isNull() || !value.isValid())
        return {};
    const bool isText = value.typeId() == QMetaType::QString;
    if (isText && value.toString().isEmpty())
        return {}; // empty text is null, as on the plant's database
    switch (type) {
    case FieldType::Text:
        if (value.typeId() == QMetaType::QByteArray)
            return QString::fromUtf8(value.toByteArray());
        if (value.typeId() == QMetaType::QDateTime || value.typeId() == QMetaType::QDate)
            return textOf(value, FieldType::DateTime);
        return value.toString();
    case FieldType::Integer: {
        if (isIntegral(value))
            return value.toLongLong();
        double d = 0;
        if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float)
            d = value.toDouble();
        else if (!(isText && parseNumber(value.toString(), d)))
            throw conversionError(Conversion::Integer, echoed(value));
        // Text must be a whole number, while a floating value is rounded half away from zero: the
        // text "12.0" gives 12 and "12.5" throws, but the double 12.5 gives 13.
        if (!isText || d == std::floor(d))
            return qint64(std::llround(d));
        throw conversionError(Conversion::Integer, echoed(value));
    }
    case FieldType::Float: {
        if (isIntegral(value) || value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float)
            return value.toDouble();
        double d = 0;
        if (!(isText && parseNumber(value.toString(), d)))
            throw conversionError(Conversion::Float, echoed(value));
        return d;
    }
    case FieldType::DateTime: {
        QDateTime dt;
        if (value.typeId() == QMetaType::QDateTime)
            dt = wallTimeOf(value.toDateTime());
        else if (value.typeId() == QMetaType::QDate)
            dt = midnightOf(value.toDate());
        else if (isText)
            dt = parseDateTimeText(value.toString());
        // A type with no branch above, such as a number, leaves dt invalid and is refused here
        // along with unreadable text.
        if (!dt.isValid())
            throw conversionError(Conversion::DateTime, echoed(value));
        return toSecond(dt);
    }
    case FieldType::Blob:
        if (isText)
            return value.toString().toUtf8();
        return value.toByteArray();
    }
    return value;
}

QString Field::textOf(const QVariant& value, FieldType type)
{
    if (value.isNull() || !value.isValid())
        return QString();
    switch (type) {
    case FieldType::Integer:
        return QString::number(value.toLongLong());
    case FieldType::Float:
        // Fifteen significant digits hide binary noise: 0.1 + 0.2 shows as 0.3 and not
        // 0.30000000000000004.
        return plainLocale().toString(value.toDouble(), 'g', 15);
    case FieldType::DateTime: {
        const QDateTime dt = value.typeId() == QMetaType::QString ? parseIsoDateTime(value.toString())
                                                                  : value.toDateTime();
        // Midnight stands for "no time given", so a value at exactly 00:00:00 shows its date
        // alone.
        if (dt.time() == QTime(0, 0))
            return dt.toString(QStringLiteral("dd/MM/yyyy"));
        return dt.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    }
    case FieldType::Blob:
        return QString::fromUtf8(value.toByteArray());
    case FieldType::Text:
        break;
    }
    return value.toString();
}

QString Field::asString() const { return textOf(value(), m_type); }

// A double is rounded here rather than left to the variant, by the same rule as convert: 2.5 gives
// 3. Text that is not a whole number throws.
qint64 Field::asInteger() const
{
    const QVariant v = value();
    if (v.isNull())
        return 0;
    if (v.typeId() == QMetaType::Double)
        return std::llround(v.toDouble());
    if (v.typeId() == QMetaType::QString)
        return convert(v, FieldType::Integer).toLongLong();
    return v.toLongLong();
}

double Field::asFloat() const
{
    const QVariant v = value();
    if (v.isNull())
        return 0.0;
    if (v.typeId() == QMetaType::QString)
        return convert(v, FieldType::Float).toDouble();
    return v.toDouble();
}

QDateTime Field::asDateTime() const
{
    const QVariant v = value();
    if (v.isNull())
        return {};
    if (v.typeId() == QMetaType::QString)
        return convert(v, FieldType::DateTime).toDateTime();
    return v.toDateTime();
}

QByteArray Field::asBytes() const
{
    const QVariant v = value();
    if (v.typeId() == QMetaType::QString)
        return v.toString().toUtf8();
    return v.toByteArray();
}

// Without a format a date shows its day only, whereas textOf adds a time other than midnight. Text
// and blob columns ignore the format.
QString Field::displayText(const QVariant& value, const QString& format) const
{
    if (value.isNull() || !value.isValid())
        return QString();
    switch (m_type) {
    case FieldType::Integer:
    case FieldType::Float:
        if (!format.isEmpty())
            return formatNumber(value.toDouble(), format, QLocale());
        return textOf(value, m_type);
    case FieldType::DateTime: {
        const QDateTime dt = value.typeId() == QMetaType::QString ? parseIsoDateTime(value.toString())
                                                                  : value.toDateTime();
        return dt.toString(format.isEmpty() ? QStringLiteral("dd/MM/yyyy") : format);
    }
    case FieldType::Blob:
        return QStringLiteral("(BLOB)");
    case FieldType::Text:
        break;
    }
    return value.toString();
}

} // namespace db

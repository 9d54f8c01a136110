#include "PgTypes.h"

#include "PgHandles.h"

#include <QTimeZone>
#include <vector>

namespace db::pg {

// The server folds unquoted names to lower case; the host's database to upper case, and the screens
// name fields that way. A name with no upper-case letter was an unquoted one: it reads in upper case.
static QString columnName(const char* name)
{
    QString n = QString::fromUtf8(name);
    for (QChar c : std::as_const(n))
        if (c.isUpper())
            return n;
    return n.toUpper();
}


FieldType fieldType(Oid type, int typmod)
{
    switch (type) {
    case oid::Bool:
    case oid::Int2:
    case oid::Int4:
    case oid::Int8:
    case oid::ObjectId:
        return FieldType::Integer;
    case oid::Float4:
    case oid::Float8:
        return FieldType::Float;
    case oid::Numeric: {
        // typmod is ((precision << 16) | scale) + 4; -1 when the column has no declared scale
        if (typmod < 4)
            return FieldType::Float;
        const int scale = (typmod - 4) & 0xffff;
        return scale == 0 ? FieldType::Integer : FieldType::Float;
    }
    case oid::Date:
    case oid::Timestamp:
    case oid::TimestampTz:
        return FieldType::DateTime;
    case oid::Bytea:
        return FieldType::Blob;
    default:
        return FieldType::Text;
    }
}

// ISO output of date, timestamp and timestamptz (DateStyle ISO): "YYYY-MM-DD[ HH:MM:SS[.ffffff]][+HH[:MM[:SS]]]".
// The fraction is dropped: dates are kept to the second. A value with an offset is turned into local time.
static QVariant decodeDateTime(const QByteArray& s)
{
    if (s.size() < 10)
        return QVariant();
    const QDate date = QDate::fromString(QString::fromLatin1(s.left(10)), QStringLiteral("yyyy-MM-dd"));
    if (!date.isValid() || s.endsWith(" BC"))
        return QVariant(); // infinity and dates before Christ have no QDateTime of ours
    QTime time(0, 0, 0);
    qsizetype pos = 10;
    if (s.size() >= 19 && s[10] == ' ') {
        time = QTime::fromString(QString::fromLatin1(s.mid(11, 8)), QStringLiteral("HH:mm:ss"));
        if (!time.isValid())
            return QVariant();
        pos = 19;
        if (pos < s.size() && s[pos] == '.') {
            ++pos;
            while (pos < s.size() && s[pos] >= '0' && s[pos] <= '9')
                ++pos;
        }
    }
    if (pos < s.size() && (s[pos] == '+' || s[pos] == '-')) {
        const int sign = s[pos] == '-' ? -1 : 1;
        const QList<QByteArray> parts = s.mid(pos + 1).split(':');
        int seconds = 0;
        static const int unit[] = {3600, 60, 1};
        for (qsizetype i = 0; i < parts.size() && i < 3; ++i)
            seconds += parts[i].toInt() * unit[i];
        return QDateTime(date, time, QTimeZone(sign * seconds)).toLocalTime();
    }
    return QDateTime(date, time);
}

QVariant decodeValue(FieldType fieldType, Oid type, const char* text, int length)
{
    const QByteArray raw = QByteArray::fromRawData(text, length);
    switch (fieldType) {
    case FieldType::Integer: {
        if (type == oid::Bool)
            return qint64(raw == "t" ? 1 : 0);
        bool ok = false;
        const qint64 v = raw.toLongLong(&ok);
        if (ok)
            return v;
        // a numeric(p, 0) wider than 64 bits
        return raw.toDouble();
    }
    case FieldType::Float:
        return raw.toDouble();
    case FieldType::DateTime:
        return decodeDateTime(raw);
    case FieldType::Blob: {
        size_t n = 0;
        const MemHandle bytes(PQunescapeBytea(reinterpret_cast<const unsigned char*>(text), &n));
        if (!bytes)
            return QByteArray();
        return QByteArray(reinterpret_cast<const char*>(bytes.get()), qsizetype(n));
    }
    case FieldType::Text:
        break;
    }
    return QString::fromUtf8(raw);
}

ResultSet readResult(PGresult* result)
{
    ResultSet rs;
    const int nFields = PQnfields(result);
    const int nRows = PQntuples(result);
    std::vector<Oid> oids(static_cast<size_t>(nFields));
    rs.columns.reserve(nFields);
    for (int c = 0; c < nFields; ++c) {
        oids[size_t(c)] = PQftype(result, c);
        rs.columns.append(Column{columnName(PQfname(result, c)), fieldType(oids[size_t(c)], PQfmod(result, c))});
    }
    rs.rows.reserve(nRows);
    for (int r = 0; r < nRows; ++r) {
        QList<QVariant> row;
        row.reserve(nFields);
        for (int c = 0; c < nFields; ++c) {
            if (PQgetisnull(result, r, c))
                row.append(QVariant());
            else
                row.append(decodeValue(rs.columns[c].type, oids[size_t(c)], PQgetvalue(result, r, c),
                                       PQgetlength(result, r, c)));
        }
        rs.rows.append(std::move(row));
    }
    return rs;
}

} // namespace db::pg

/*
 * Converts between SQLite's argument and result values and the program's own text, number, date
 * and variant types. The readers branch on the type SQLite reports for the value, and number() and
 * date() parse stored text through text(). The writers turn empty text and null variants into SQL
 * NULL. wholeNumber() reports bad input by throwing DbError, so a callback that uses it has to run
 * inside guarded().
 */
#include "SqliteValues.h"

#include "db/Value.h"

#include <cmath>

namespace db::sqlitevalues {

QString text(sqlite3_value* v)
{
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER:
        return QString::number(sqlite3_value_int64(v));
    case SQLITE_FLOAT:
        // Goes through OracleNumber because its text form is the host's, with .5 where Qt would
        // write 0.5.
        return OracleNumber::fromDouble(sqlite3_value_double(v)).toText();
    case SQLITE_NULL:
        return QString();
    default: {
        // sqlite3_value_text() has to come before sqlite3_value_bytes(): it may convert the value
        // to UTF-8, and the byte count must be that of the converted text. A blob takes this path
        // too.
        const auto* t = reinterpret_cast<const char*>(sqlite3_value_text(v));
        return QString::fromUtf8(t, sqlite3_value_bytes(v));
    }
    }
}

std::optional<OracleNumber> number(sqlite3_value* v)
{
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER:
        return OracleNumber::fromInteger(sqlite3_value_int64(v));
    case SQLITE_FLOAT:
        return OracleNumber::fromDouble(sqlite3_value_double(v));
    case SQLITE_TEXT:
        return OracleNumber::fromText(text(v));
    default:
        return std::nullopt;
    }
}

// NULL and blobs give no number and so throw "invalid number"; a caller that accepts NULL tests
// for it first.
qint64 wholeNumber(sqlite3_value* v)
{
    if (sqlite3_value_type(v) == SQLITE_INTEGER)
        return sqlite3_value_int64(v);
    const std::optional<OracleNumber> n = number(v);
    if (!n)
        throw DbError(QStringLiteral("invalid number: %1").arg(text(v)));
    // The fraction goes before the range check: 2.9 gives 2 and -2.9 gives -2, while a whole part
    // beyond 64 bits is reported as an overflow.
    const std::optional<qint64> whole = n->truncated(0).toInteger();
    if (!whole)
        throw DbError(QStringLiteral("numeric overflow: %1").arg(text(v)));
    return *whole;
}

std::optional<OracleDate> date(sqlite3_value* v)
{
    if (sqlite3_value_type(v) != SQLITE_TEXT)
        return std::nullopt;
    return OracleDate::fromText(text(v));
}

QVariant variant(sqlite3_value* v)
{
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER:
        return qint64(sqlite3_value_int64(v));
    case SQLITE_FLOAT:
        return sqlite3_value_double(v);
    case SQLITE_TEXT:
        return text(v);
    case SQLITE_BLOB:
        return QByteArray(static_cast<const char*>(sqlite3_value_blob(v)), sqlite3_value_bytes(v));
    default:
        return QVariant();
    }
}

void resultText(sqlite3_context* ctx, const QString& s)
{
    if (s.isEmpty()) {
        sqlite3_result_null(ctx);
        return;
    }
    const QByteArray utf8 = s.toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the bytes, since utf8 is gone when this function returns.
    sqlite3_result_text(ctx, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
}

void resultNumber(sqlite3_context* ctx, const OracleNumber& n)
{
    if (const std::optional<qint64> i = n.toInteger())
        sqlite3_result_int64(ctx, *i);
    else
        sqlite3_result_double(ctx, n.toDouble());
}

void resultVariant(sqlite3_context* ctx, const QVariant& v)
{
    if (v.isNull()) {
        sqlite3_result_null(ctx);
        return;
    }
    switch (v.typeId()) {
    case QMetaType::LongLong:
    case QMetaType::Int:
        sqlite3_result_int64(ctx, v.toLongLong());
        break;
    case QMetaType::Double:
        sqlite3_result_double(ctx, v.toDouble());
        break;
    case QMetaType::QByteArray: {
        const QByteArray b = v.toByteArray();
        sqlite3_result_blob(ctx, b.constData(), int(b.size()), SQLITE_TRANSIENT);
        break;
    }
    case QMetaType::QDateTime:
        resultText(ctx, isoDateTime(v.toDateTime()));
        break;
    // Strings and types without a case of their own leave as text, so an empty string becomes NULL
    // here as well.
    default:
        resultText(ctx, v.toString());
    }
}

} // namespace db::sqlitevalues

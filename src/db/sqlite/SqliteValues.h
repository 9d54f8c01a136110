#pragma once
// Reading arguments and setting results of the functions registered on a SQLite handle, with the
// host's conventions: numbers written as the host writes them, dates as ISO text, empty text as
// NULL. Every callback runs its body through guarded(), which turns an exception into the
// function's error: nothing may be thrown through SQLite's C frames.

#include "OracleDate.h"
#include "OracleNumber.h"
#include "db/DbError.h"

#include <sqlite3.h>

#include <QString>
#include <QVariant>

#include <exception>
#include <optional>

namespace db::sqlitevalues {

// NULL, or empty text: the host's database knows no empty text.
inline bool isNull(sqlite3_value* v)
{
    const int type = sqlite3_value_type(v);
    return type == SQLITE_NULL || (type == SQLITE_TEXT && sqlite3_value_bytes(v) == 0);
}

// The argument as text: numbers in the host's form ("12", ".5"), text as it is.
QString text(sqlite3_value* v);

// The argument as a number: integers, floats, or text that reads as a number.
std::optional<OracleNumber> number(sqlite3_value* v);

// The argument as a whole number (fractions cut toward zero, as the host does for lengths and
// positions); throws DbError("invalid number") when it is no number.
qint64 wholeNumber(sqlite3_value* v);

// The argument as a date: ISO text.
std::optional<OracleDate> date(sqlite3_value* v);

// The argument as SQLite holds it (qint64, double, QString, QByteArray, or null).
QVariant variant(sqlite3_value* v);

// Text result; empty text is NULL, as on the host's database.
void resultText(sqlite3_context* ctx, const QString& s);
// A number as an integer when it is whole and fits, else as a float.
void resultNumber(sqlite3_context* ctx, const OracleNumber& n);
void resultVariant(sqlite3_context* ctx, const QVariant& v);

template <typename Body>
void guarded(sqlite3_context* ctx, Body&& body)
{
    try {
        body();
    } catch (const DbError& e) {
        const QByteArray msg = e.message().toUtf8();
        sqlite3_result_error(ctx, msg.constData(), int(msg.size()));
    } catch (const std::bad_alloc&) {
        sqlite3_result_error_nomem(ctx);
    } catch (const std::exception& e) {
        sqlite3_result_error(ctx, e.what(), -1);
    }
}

} // namespace db::sqlitevalues

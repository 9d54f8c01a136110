#pragma once
// How SQLite's loosely typed values become the layer's field types. A column that comes straight
// from a table is typed by its declared type, as the schema scripts write them; an expression,
// which has none, by what it actually holds.

#include "db/Value.h"

#include <QByteArrayView>

#include <optional>

namespace db {

// The field type of a declared column type ("BIGINT", "NUMERIC(15,2)", "DATE", "VARCHAR(60)"...),
// or nothing for a column without one.
std::optional<FieldType> fieldTypeOfDeclared(QByteArrayView declared);

// The field type of an expression column, from its first non-null value as SQLite returns it
// (qint64, double, QString or QByteArray). Text of exactly the form "YYYY-MM-DD HH:MM:SS" is a
// date-time: that is how dates are kept.
FieldType fieldTypeOfValue(const QVariant& value);

// A value read from SQLite, in the form the field type wants: integers as qint64, floats as
// double, date-times as QDateTime. A value that does not fit its type is kept as it came, never
// lost.
QVariant convertToFieldType(const QVariant& value, FieldType type);

// True for text of exactly the form "YYYY-MM-DD HH:MM:SS" holding a valid date and time.
bool isIsoDateTimeText(const QString& text);

} // namespace db

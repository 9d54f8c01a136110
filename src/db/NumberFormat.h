#pragma once
// Display masks of numeric fields, in the syntax the screens use ("##,###,##0.00", "Total : 0,"):
//   0  a digit that is always shown        #  a digit shown only when significant
//   .  the decimal separator (the first one counts)
//   ,  anywhere among the integer digits: group the thousands
//   "text" or 'text'  literal text;  any other character is copied as it stands
// Up to three sections separated by ';': positive, negative (shown without a sign of its own) and
// zero. An empty section falls back to the first. Separators come from the locale given.

#include <QLocale>
#include <QString>

namespace db {

QString formatNumber(double value, const QString& mask, const QLocale& locale = QLocale());

} // namespace db

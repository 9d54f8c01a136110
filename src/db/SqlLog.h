#pragma once
// The statements a connection runs, for support staff who need to see what a slow screen does:
// logging category "tavro.sql", off by default, switched on with
//   QT_LOGGING_RULES="tavro.sql.debug=true"
// One line per statement: its time, the rows it returned or changed, the text as the server
// received it and the bound values by placeholder. Values of parameters named like a password or
// a secret, and the text after PASSWORD or IDENTIFIED BY, are never written.

#include <QElapsedTimer>
#include <QList>
#include <QLoggingCategory>
#include <QStringList>
#include <QVariant>

Q_DECLARE_LOGGING_CATEGORY(lcTavroSql)

namespace db::sqllog {

inline bool enabled() { return lcTavroSql().isDebugEnabled(); }

// The line written for a statement that ran (rows >= 0) or failed (error not empty).
QString line(const QString& text, const QStringList& names, const QList<QVariant>& values, qint64 nanoseconds,
             qint64 rows, const QString& error = QString());

// A bound value as the line shows it; "***" for a parameter whose name marks a secret.
QString shownValue(const QString& name, const QVariant& value);
// The text with what follows PASSWORD or IDENTIFIED BY hidden.
QString shownText(const QString& text);

} // namespace db::sqllog

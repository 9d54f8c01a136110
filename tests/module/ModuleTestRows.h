#pragma once
// Hand-over rows as a host leaves them in its session table, for the module tests.

#include "db/Connection.h"

#include <QStringList>

// Each row "name|value|order"; the value "<null>" writes a null.
inline void writeHandOver(db::Connection& c, const QStringList& rows)
{
    for (const QString& row : rows) {
        const QStringList p = row.split(QLatin1Char('|'));
        db::Params params;
        params.setText(QStringLiteral("n"), p.value(0)).setFloat(QStringLiteral("o"), p.value(2).toDouble());
        if (p.value(1) == QLatin1String("<null>"))
            params.setNull(QStringLiteral("v"), db::ParamType::Text);
        else
            params.setText(QStringLiteral("v"), p.value(1));
        c.execute(QStringLiteral("insert into tavro.tavro_session (name, c_value, n_value) values (:n, :v, :o)"), params);
    }
}

inline QStringList sessionRowNames(db::Connection& c)
{
    QStringList names;
    for (const QList<QVariant>& r : c.query(QStringLiteral("select name from tavro.tavro_session order by name")).rows)
        names << r.first().toString();
    return names;
}

/*
 * Joins the SQL scripts held in the Qt resources for one backend and runs them as a single script,
 * the connection's dialect name choosing the folder.
 */
#include "DevSchema.h"

#include "db/DbError.h"
#include "db/Dialect.h"

#include <QDir>
#include <QFile>

namespace devdb {

QString schemaScript(const QString& backend)
{
    QDir dir(QStringLiteral(":/devdb/") + backend);
    const QStringList files = dir.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name);
    if (files.isEmpty())
        throw db::DbError(QStringLiteral("No schema scripts for backend %1").arg(backend));
    QString script;
    for (const QString& f : files) {
        QFile file(dir.filePath(f));
        if (!file.open(QIODevice::ReadOnly))
            throw db::DbError(QStringLiteral("Cannot read %1").arg(file.fileName()));
        script += QString::fromUtf8(file.readAll());
        // Keeps a script that ends in a line comment from swallowing the next one's first line.
        script += QLatin1Char('\n');
    }
    return script;
}

void installSchema(db::Connection& conn)
{
    conn.executeNative(schemaScript(conn.dialect().name()));
}

} // namespace devdb

/*
 * Statements sent through Database1 pass the recorder and then reach testDb, while scalar(),
 * column() and serverToday() query testDb directly and so add nothing to recorder.statements.
 */
#include "ModuleSession.h"

ModuleSession::ModuleSession()
{
    recorder.attach(&testDb.db());
    dataModule.Database1().attach(&recorder);
    host::DataModule_Library = &dataModule;
}

ModuleSession::~ModuleSession()
{
    // Undone in the reverse order of the constructor, so no link outlasts the one it leads to.
    host::DataModule_Library = nullptr;
    dataModule.Database1().detach();
    recorder.detach();
}

QDate ModuleSession::serverToday()
{
    return scalar(QStringLiteral("SELECT SYSDATE D FROM DUAL")).toDateTime().date();
}

QVariant ModuleSession::scalar(const QString& sql, const db::Params& params)
{
    const db::ResultSet r = db().query(sql, params);
    return r.isEmpty() ? QVariant() : r.rows.first().first();
}

QList<QVariant> ModuleSession::column(const QString& sql, const db::Params& params)
{
    QList<QVariant> out;
    for (const QList<QVariant>& row : db().query(sql, params).rows)
        out << row.first();
    return out;
}

#pragma once
// Rendering for the embedded SQLite backend: schemas folded into table names ("TAVRO_PEC__GTA"),
// host routines and Oracle functions provided as functions that the backend registers.

#include "db/Dialect.h"

namespace db {

class SqliteDialect final : public Dialect {
public:
    QString name() const override;
    QString placeholder(int position) const override;
    QString tableName(QStringView schema, QStringView table) const override;
    QString nextSequenceValue(QStringView schema, QStringView sequence) const override;
    QString routineName(QStringView schema, QStringView package, QStringView routine) const override;
    QString inlinedRoutine(QStringView schema, QStringView package, QStringView routine,
                           const QList<QStringView>& columns) const override;
    QString currentDateTime() const override;
    QString currentUser() const override;
    QString rowLock() const override;
    QString listAggregate(QStringView value, QStringView separator, QStringView orderBy) const override;
    QString serverQuotedName(QStringView quoted) const override;
    QString roleStatement(QStringView role) const override;
};

// The one instance every SQLite connection renders with.
const Dialect& sqliteDialect();

} // namespace db

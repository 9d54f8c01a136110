#pragma once
// Rendering for the PostgreSQL server backend: host schemas are native schemas; host packages
// become functions named "package__routine" in the schema.

#include "db/Dialect.h"

namespace db {

class PostgresDialect final : public Dialect {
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

// The one instance every PostgreSQL connection renders with.
const Dialect& postgresDialect();

} // namespace db

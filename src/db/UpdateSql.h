#pragma once
// The update object of a query with cached updates: the insert, modify and delete statements that
// write one cached row to the database. A statement's parameters take the row's values: :NAME the
// value of field NAME as it stands now, :OLD_NAME the value as read. A statement that is empty or
// holds only comments writes nothing, which is how an in-memory row set keeps rows that never
// reach the database.

#include "Connection.h"

#include <QObject>
#include <QStringList>

namespace db {

class UpdateSql : public QObject {
    Q_OBJECT
public:
    enum class Kind { Modify, Insert, Delete };
    Q_ENUM(Kind)

    explicit UpdateSql(QObject* parent = nullptr);
    UpdateSql(const QStringList& modifySql, const QStringList& insertSql, const QStringList& deleteSql,
              QObject* parent = nullptr);

    const QStringList& sql(Kind kind) const;
    void setSql(Kind kind, const QStringList& lines);
    const QStringList& modifySql() const { return sql(Kind::Modify); }
    const QStringList& insertSql() const { return sql(Kind::Insert); }
    const QStringList& deleteSql() const { return sql(Kind::Delete); }
    void setModifySql(const QStringList& lines) { setSql(Kind::Modify, lines); }
    void setInsertSql(const QStringList& lines) { setSql(Kind::Insert, lines); }
    void setDeleteSql(const QStringList& lines) { setSql(Kind::Delete, lines); }

    // Parameters of the statement of that kind for one row, typed by the fields. A name that matches
    // no field is left out; running a statement that binds it then fails with "No value for parameter".
    Params params(Kind kind, const QList<Column>& fields, const QList<QVariant>& values,
                  const QList<QVariant>& oldValues) const;

    // Writes one row with the statement of that kind; returns false when the statement writes
    // nothing (empty or comments only). An INSERT, UPDATE or DELETE that changes no row fails: the
    // row was not where it had been read.
    bool apply(Kind kind, Connection& connection, const QList<Column>& fields, const QList<QVariant>& values,
               const QList<QVariant>& oldValues) const;

    // True when the text holds nothing but blanks and comments.
    static bool isEmptyStatement(const QString& sql);

private:
    QStringList m_sql[3];
};

} // namespace db

#pragma once
// Writes many rows into the host's tables quickly: rows are kept per table and written as
// multi-row INSERT statements whose text repeats (so the backends reuse the prepared statement),
// with every value bound. Tables are written in the order they were registered, so a table
// registered after its parents never sees a row whose parent is not there yet.

#include "db/Connection.h"

#include <QHash>
#include <QList>
#include <QVariant>

namespace devdb {

class BatchWriter {
public:
    struct Column {
        QString name;
        db::ParamType type;
    };

    // maxParams bounds the parameters of one statement; flushRows the rows kept before writing.
    // Binding looks each parameter up by name in a list, so the cost of a statement grows with the
    // square of its parameters: measured on SQLite, about 48 is where wider statements stop paying.
    explicit BatchWriter(db::Connection& conn, int maxParams = 48, int flushRows = 20000);

    // Registers a table (host name, e.g. "TAVRO_PEC.DIA"); returns its handle for add().
    int addTable(const QString& table, const QList<Column>& columns);

    // Keeps a row (one value per column, a null QVariant for NULL); writes everything when enough
    // rows are kept.
    void add(int table, QList<QVariant> row);

    // Writes every kept row, parents first, in one transaction.
    void flush();

    qint64 written(int table) const { return m_tables.at(table).written; }
    QString tableName(int table) const { return m_tables.at(table).name; }
    int tableCount() const { return int(m_tables.size()); }

private:
    struct Statement {
        QString sql;
        db::Params params;
    };
    struct Table {
        QString name;
        QList<Column> columns;
        QList<QList<QVariant>> rows;
        int rowsPerStatement = 1;
        qint64 written = 0;
        QHash<int, Statement> statements; // by number of rows
    };

    Statement& statementFor(Table& t, int rows);
    void writeTable(Table& t);

    db::Connection& m_conn;
    int m_maxParams;
    int m_flushRows;
    int m_kept = 0;
    QList<Table> m_tables;
};

} // namespace devdb

#include "BatchWriter.h"

#include "db/DbError.h"

namespace devdb {

namespace {

// Parameter names that differ in their first characters: the parameter list is searched by name
// for every placeholder, and a mismatch found at once keeps that search cheap.
QString paramName(int column, int row)
{
    QString name;
    int c = column;
    do {
        name.append(QChar(u'a' + c % 26));
        c /= 26;
    } while (c > 0);
    name.append(QLatin1Char('_'));
    name.append(QString::number(row));
    return name;
}

} // namespace

BatchWriter::BatchWriter(db::Connection& conn, int maxParams, int flushRows)
    : m_conn(conn), m_maxParams(maxParams), m_flushRows(flushRows)
{
}

int BatchWriter::addTable(const QString& table, const QList<Column>& columns)
{
    Table t;
    t.name = table;
    t.columns = columns;
    t.rowsPerStatement = qMax(1, m_maxParams / int(columns.size()));
    m_tables.append(std::move(t));
    return int(m_tables.size()) - 1;
}

void BatchWriter::add(int table, QList<QVariant> row)
{
    Table& t = m_tables[table];
    if (row.size() != t.columns.size())
        throw db::DbError(QStringLiteral("%1: %2 values for %3 columns")
                              .arg(t.name)
                              .arg(row.size())
                              .arg(t.columns.size()));
    t.rows.append(std::move(row));
    if (++m_kept >= m_flushRows)
        flush();
}

void BatchWriter::flush()
{
    if (m_kept == 0)
        return;
    const bool own = !m_conn.inTransaction();
    if (own)
        m_conn.startTransaction();
    try {
        for (Table& t : m_tables)
            writeTable(t);
        if (own)
            m_conn.commit();
    } catch (...) {
        if (own && m_conn.inTransaction())
            m_conn.rollback();
        throw;
    }
    m_kept = 0;
}

BatchWriter::Statement& BatchWriter::statementFor(Table& t, int rows)
{
    auto it = t.statements.find(rows);
    if (it != t.statements.end())
        return *it;

    QStringList names;
    for (const Column& c : t.columns)
        names << c.name;
    QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES ").arg(t.name, names.join(QStringLiteral(", ")));
    Statement st;
    for (int r = 0; r < rows; ++r) {
        QStringList values;
        for (int c = 0; c < t.columns.size(); ++c) {
            const QString name = paramName(c, r);
            values << QLatin1Char(':') + name;
            st.params.setNull(name, t.columns[c].type);
        }
        if (r > 0)
            sql += QStringLiteral(", ");
        sql += QLatin1Char('(') + values.join(QStringLiteral(", ")) + QLatin1Char(')');
    }
    st.sql = sql;
    return *t.statements.insert(rows, std::move(st));
}

void BatchWriter::writeTable(Table& t)
{
    const int width = int(t.columns.size());
    qsizetype done = 0;
    while (done < t.rows.size()) {
        // The rows left over after the full statements go one by one: two texts per table keep
        // every statement of a flush inside the backends' caches of prepared statements, where
        // texts for every possible remainder would push each other out.
        const int rows = t.rows.size() - done >= t.rowsPerStatement ? t.rowsPerStatement : 1;
        Statement& st = statementFor(t, rows);
        // The parameters stand in the list row by row, column by column, as statementFor made them.
        for (int r = 0; r < rows; ++r) {
            const QList<QVariant>& row = t.rows.at(done + r);
            for (int c = 0; c < width; ++c)
                st.params.at(r * width + c).value = row.at(c);
        }
        m_conn.execute(st.sql, st.params);
        done += rows;
    }
    t.written += t.rows.size();
    t.rows.clear();
}

} // namespace devdb

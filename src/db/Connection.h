#pragma once
// A connection of the plant's database: the host opens one and hands its pointer to the module;
// every query of the module runs on it. Statements are written in the host's Oracle-flavoured SQL
// and rendered for the backend that runs them.

#include "SqlParams.h"
#include "SqlRenderer.h"
#include "Value.h"

#include <QHash>
#include <QList>
#include <QStringList>
#include <memory>

namespace db {

class Dialect;

struct Column {
    QString name;
    FieldType type = FieldType::Text;
};

// Rows of one result, read whole.
class ResultSet {
public:
    QList<Column> columns;
    QList<QList<QVariant>> rows;
    qint64 rowsAffected = 0;

    int columnIndex(const QString& name) const; // case-insensitive; -1 when absent
    int rowCount() const { return int(rows.size()); }
    bool isEmpty() const { return rows.isEmpty(); }
    // Value of a column in a row; throws DbError when the column does not exist.
    QVariant value(int row, const QString& column) const;
};

class Connection {
public:
    // "sqlite:PATH" (optionally "sqlite:PATH?user=NAME"), or a PostgreSQL URI
    // ("postgresql://...") or key/value string ("host=... dbname=...").
    static std::unique_ptr<Connection> open(const QString& connectionString);

    virtual ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // Runs a statement (lines joined by line breaks) and returns the rows of its last statement.
    ResultSet query(const QString& sql, const Params& params = {});
    ResultSet query(const QStringList& lines, const Params& params = {});
    // Runs a statement; returns the rows it changed.
    qint64 execute(const QString& sql, const Params& params = {});
    qint64 execute(const QStringList& lines, const Params& params = {});

    virtual void startTransaction() = 0;
    virtual void commit() = 0;
    virtual void rollback() = 0;
    virtual bool inTransaction() const = 0;

    virtual bool isOpen() const = 0;
    virtual void close() = 0;

    // The database user of the session.
    QString databaseUser();

    // The parameter list the connection keeps ("name=value" lines).
    const QStringList& parameters() const { return m_parameters; }
    void setParameters(const QStringList& lines) { m_parameters = lines; }
    // Value of a parameter of the list, names matched without regard to case; null when absent.
    QString parameter(const QString& name) const;

    virtual const Dialect& dialect() const = 0;

    // Runs a script in the backend's own SQL as it stands (statements separated by semicolons),
    // without rendering or parameters: for creating development schemas.
    virtual void executeNative(const QString& script) = 0;

    // The statements the server receives for a text (what query() and execute() send).
    QStringList renderedText(const QString& sql) const;

protected:
    friend class ConnectionProxy;
    Connection() = default;

    // Forgets the renderings kept (the dialect changed).
    void clearRenderCache()
    {
        m_renderCache.clear();
        m_lastRendered = nullptr;
    }

    // Runs one rendered statement with its positional binds.
    virtual ResultSet run(const QString& sql, const QList<QVariant>& binds, const QList<ParamType>& types) = 0;

private:
    ResultSet runAll(const QString& sql, const Params& params);
    // The rendering of a statement text, kept: the screens run the same texts again and again.
    const QList<RenderedStatement>& rendered(const QString& sql);

    QStringList m_parameters;
    QHash<QString, QList<RenderedStatement>> m_renderCache;
    QString m_lastRenderedText;
    const QList<RenderedStatement>* m_lastRendered = nullptr; // in m_renderCache

};

} // namespace db

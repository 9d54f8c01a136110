#pragma once
// A fresh development database for one test, on the backend named by TAVRO_TEST_BACKEND
// ("sqlite" or "postgres"). SQLite: a file in a temporary folder. PostgreSQL: a database created
// from a template that holds the development schema, on the server that TAVRO_TEST_PG names (made
// ahead of the test by a thread of the process); dropped again, by that thread, once the TestDb is
// destroyed. A missing server fails the test: it never skips.

#include "db/Connection.h"

#include <QTemporaryDir>
#include <memory>

class TestDb {
public:
    TestDb();   // creates the database with the development schema (no demo rows)
    ~TestDb();

    db::Connection& db() { return *m_conn; }
    db::Connection* operator->() { return m_conn.get(); }
    // Connection string of the database, for a second connection to the same data.
    const QString& connectionString() const { return m_connStr; }
    // A further connection to the same database.
    std::unique_ptr<db::Connection> openAnother() const;

    static QString backend(); // "sqlite" or "postgres"
    // PostgreSQL: a connection to the server's maintenance database (postgres), from which the
    // test's own database can be altered.
    static std::unique_ptr<db::Connection> openServerAdmin();

private:
    QTemporaryDir m_dir;
    QString m_connStr;
    QString m_pgDatabase;
    std::unique_ptr<db::Connection> m_conn;
};

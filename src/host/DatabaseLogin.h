#pragma once
// How the module logs in by itself, from the parameter list of its connection, when it is not
// handed an open connection: "SERVER NAME" names the database ("sqlite:PATH", or a PostgreSQL
// key/value string or URI without credentials), "USER NAME" and "PASSWORD" the login. The password
// only ever goes into the connection string handed to the database layer; nothing here prints it.
//
// The host's role TAVRO_USER carries a password on the host's database. PostgreSQL grants a role
// by membership, not by password, so there the login takes the role with "SET ROLE tavro_user" and
// no role password exists anywhere; an embedded SQLite file has no roles at all.

#include <QString>
#include <QStringList>

namespace host {

class DatabaseLogin {
public:
    enum class Backend { Sqlite, Postgres };

    // Reads the login from a parameter list ("NAME=value" lines, names without regard to case).
    // Throws db::DbError when "SERVER NAME" is missing.
    static DatabaseLogin fromParameters(const QStringList& parameters);

    Backend backend() const { return m_backend; }
    // The string for db::Connection::open, credentials included; never to be shown or logged.
    const QString& connectionString() const { return m_connectionString; }
    // Statement that enables the host's role after the login; empty where the backend has none.
    QString roleStatement() const;

private:
    Backend m_backend = Backend::Sqlite;
    QString m_connectionString;
};

} // namespace host

#pragma once
// How the module logs in by itself, from the parameter list of its connection, when it is not
// handed an open connection: "SERVER NAME" names the database ("sqlite:PATH", or a PostgreSQL
// key/value string or URI without credentials), "USER NAME" and "PASSWORD" the login. The password
// only ever goes into the connection string handed to the database layer; nothing here prints it.
//
// The host's role TAVRO_USER carries a password on the host's database. PostgreSQL grants a role
// by membership, not by password, so there the login takes the role with "SET ROLE TAVRO_USER" and
// no role password exists anywhere; an embedded SQLite file has no roles at all. What the string
// means and how a backend takes a role is the database layer's knowledge (db::ConnectionString,
// db::Dialect); this class only reads the parameters.

#include "db/ConnectionString.h"

#include <QString>
#include <QStringList>

namespace host {

class DatabaseLogin {
public:
    // Reads the login from a parameter list ("NAME=value" lines, names without regard to case).
    // Throws db::DbError when "SERVER NAME" is missing or is not a valid address.
    static DatabaseLogin fromParameters(const QStringList& parameters);

    // The string for db::Connection::open, credentials included; never to be shown or logged.
    const QString& connectionString() const { return m_connection.text(); }
    // Statement that enables the host's role after the login; empty where the backend has none.
    QString roleStatement() const;

private:
    explicit DatabaseLogin(const QString& connectionString) : m_connection(connectionString) {}

    db::ConnectionString m_connection;
};

} // namespace host

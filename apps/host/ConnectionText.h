#pragma once
// What the host may show or hand over of a connection string: the same string without its password
// (which the host never prints and never writes into the database), and the login user it names.
// The string itself is read by the database layer (db::ConnectionString).

#include <QString>

class ConnectionText {
public:
    // The connection string with any password taken out: "password=..." of a key/value string, the
    // password of an address's user part and its "password" query item. SQLite strings have none.
    static QString withoutPassword(const QString& connectionString);
    // Whether the string carries a password (one that withoutPassword takes out).
    static bool hasPassword(const QString& connectionString);
    // The login user the string names ("user=", the address's user, "?user=" of SQLite); empty when
    // it names none.
    static QString user(const QString& connectionString);
};

#pragma once
// The connection strings of the database layer, read in one place: "sqlite:PATH" (optionally
// "sqlite:PATH?user=NAME", the database user of the session), a PostgreSQL address
// ("postgresql://..." or "postgres://...") or a libpq key/value string ("host=... dbname=...").
// Which backend a string names, the user it names, the string without its password (what may be
// shown or handed over), and the string with a login added.

#include <QString>

namespace db {

class Dialect;

enum class Backend { Sqlite, Postgres };

class ConnectionString {
public:
    explicit ConnectionString(const QString& text);

    const QString& text() const { return m_text; }
    Backend backend() const;
    // The dialect of that backend, for SQL text that must be known before a connection is open.
    const Dialect& dialect() const;
    // A PostgreSQL address rather than a key/value string.
    bool isAddress() const;

    // SQLite: the database file's path (the text before "?").
    QString sqlitePath() const;
    // The login user the string names ("?user=" of SQLite, "user=", the address's user or its
    // "user" query item); empty when it names none.
    QString user() const;
    // The string with any password taken out: "password=..." of a key/value string, the password of
    // an address's user part and its "password" query item. SQLite strings have none.
    QString withoutPassword() const;
    // Whether the string carries a password (in any of the places withoutPassword() takes it from).
    bool hasPassword() const;
    // The string with the user and password of a login (either may be empty: left as it is). A
    // database file has no password, only the session's user. Values are quoted or encoded, so that
    // a user name or password can never add a keyword of its own. Throws DbError on an address that
    // is not valid.
    QString withLogin(const QString& user, const QString& password) const;

private:
    // Where the options of a SQLite string ("?user=...") begin in the text; -1 without options. A
    // "?" that does not begin them is part of the file's name.
    qsizetype sqliteOptionsStart() const;

    QString m_text;
};

} // namespace db

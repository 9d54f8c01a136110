#pragma once
// The embedded demo database the host opens when no connection string is given: a SQLite file in
// a folder of its own in the user's data folder, made on first use by the demo generator tavro-devdb.

#include <QString>

class DemoDatabase {
public:
    // Where the demo database lives.
    static QString defaultPath();
    // Makes the database with the generator when the file does not exist; throws std::runtime_error
    // with the generator's output when it fails.
    static void ensureExists(const QString& path, const QString& generator);
};

#pragma once
// The files of the embedded (SQLite) databases this process holds open.
//
// SQLite's locks are POSIX record locks, and the kernel drops every such lock a process holds on a
// file as soon as the process closes *any* descriptor of that file. Code that opens one of these
// files behind SQLite's back (a file dialog reading a file to learn its type, a thumbnail, a copy)
// silently takes the connection's locks away; the next program that opens and closes the database
// then believes it is the last user and removes the write-ahead log, and later saves are lost.
// Whatever lists folders or writes files asks here first.

#include <QString>
#include <QStringList>

namespace db {

class OpenDatabaseFiles {
public:
    // A connection opened (add) or closed (remove) the database whose main file is path.
    static void add(const QString& path);
    static void remove(const QString& path);

    // Every file of the open databases: each main file with its "-wal", "-shm" and "-journal"
    // companions, as absolute paths with the folder's links resolved.
    static QStringList all();
    // Whether path names one of those files (also through a linked folder).
    static bool contains(const QString& path);
};

} // namespace db

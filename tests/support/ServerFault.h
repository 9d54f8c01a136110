#pragma once
// Faults of the PostgreSQL server, for the tests: the server process of a session ended in the
// middle of a unit of work, while one of its statements waits for a lock that a connection of the
// test holds; and the module's error dialog answering what reaches it, as a user would.

#include "TestDb.h"

#include "host/TF_Erro.h"
#include "widgets/ErrorReporter.h"

#include <QElapsedTimer>
#include <QStringList>
#include <QTimer>

#include <chrono>
#include <functional>
#include <memory>
#include <thread>

// A lock held (lockSql, the server's own SQL, run in a transaction of a connection of its own)
// while a thread asks, every few milliseconds on a second connection, whether the test's moment has
// come (done; it may act on the server through that connection); then, or after 20 seconds, the
// lock is let go.
class HeldLock {
public:
    using Done = std::function<bool(db::Connection& watcher, const QElapsedTimer& waited)>;
    HeldLock(const TestDb& database, const QString& lockSql, Done done, QString neverDone,
             std::chrono::milliseconds poll);
    ~HeldLock();
    HeldLock(const HeldLock&) = delete;
    HeldLock& operator=(const HeldLock&) = delete;

    // Waits for the lock to be let go; true when done said so in time.
    bool finish();
    // What went wrong in the watcher, if anything.
    const QString& failure() const { return m_failure; }

private:
    void watch();

    Done m_done;
    QString m_neverDone;
    std::chrono::milliseconds m_poll;
    std::unique_ptr<db::Connection> m_locker;
    std::unique_ptr<db::Connection> m_watcher;
    std::thread m_thread;
    bool m_wasDone = false;
    QString m_failure;
};

class SessionKill {
public:
    // Takes the lock and watches: as soon as the session of pid waits for a lock, the server ends
    // that session, and the lock is let go. Without a wait within 20 seconds the lock is let go and
    // nothing ended.
    SessionKill(const TestDb& database, qint64 pid, const QString& lockSql);

    // Waits for the watcher; true when the session was ended while it waited.
    bool finish() { return m_lock.finish(); }
    // The statement the session was waiting in when it was ended.
    const QString& waitedIn() const { return m_waitedIn; }
    // What went wrong in the watcher, if anything.
    const QString& failure() const { return m_lock.failure(); }

private:
    qint64 m_pid;
    QString m_waitedIn;
    HeldLock m_lock; // last: its watcher uses the members above
};

// Sessions made to start their statements at the same moment: the lock is held until every
// session of pids waits for it, or 20 seconds have passed; then it is let go and they all go on at
// once.
class LockGate {
public:
    LockGate(const TestDb& database, const QList<qint64>& pids, const QString& lockSql);

    // Waits for the lock to be let go; true when every session waited for it.
    bool finish() { return m_lock.finish(); }
    const QString& failure() const { return m_lock.failure(); }

private:
    HeldLock m_lock;
};

// The server process of a session (pg_backend_pid).
qint64 backendPid(db::Connection& connection);

// Every row of the tables, each as its values joined by "|", in the order of the first column:
// what a fault must leave as it found.
QStringList tableRows(db::Connection& connection, const QStringList& tables);

// The module's error dialog as the handler of every error while it lives: it shows each error as
// the module does, notes the message it shows and closes itself with its OK button.
class ErrorDialogShown {
public:
    ErrorDialogShown();
    ~ErrorDialogShown();
    ErrorDialogShown(const ErrorDialogShown&) = delete;
    ErrorDialogShown& operator=(const ErrorDialogShown&) = delete;

    QStringList messages;

private:
    host::TF_Erro m_dialog;
    QTimer m_timer;
    widgets::ErrorReporter::Handler m_previous;
};

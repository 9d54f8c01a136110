#pragma once
// Faults of the PostgreSQL server, for the tests: the server process of a session ended in the
// middle of a unit of work, while one of its statements waits for a lock that a connection of the
// test holds; and the module's error dialog answering what reaches it, as a user would.

#include "TestDb.h"

#include "host/TF_Erro.h"
#include "widgets/ErrorReporter.h"

#include <QStringList>
#include <QTimer>

#include <atomic>
#include <memory>
#include <thread>

class SessionKill {
public:
    // Takes the lock (lockSql, the server's own SQL, run in a transaction of a connection of its
    // own) and starts watching from a thread: as soon as the session of pid waits for a lock, the
    // server ends that session, and the lock is let go. Without a wait within 20 seconds the lock
    // is let go and nothing ended.
    SessionKill(const TestDb& database, qint64 pid, const QString& lockSql);
    ~SessionKill();
    SessionKill(const SessionKill&) = delete;
    SessionKill& operator=(const SessionKill&) = delete;

    // Waits for the watcher; true when the session was ended while it waited.
    bool finish();
    // The statement the session was waiting in when it was ended.
    const QString& waitedIn() const { return m_waitedIn; }
    // What went wrong in the watcher, if anything.
    const QString& failure() const { return m_failure; }

private:
    void watch();

    qint64 m_pid;
    std::unique_ptr<db::Connection> m_locker;
    std::unique_ptr<db::Connection> m_watcher;
    std::thread m_thread;
    bool m_killed = false;
    QString m_waitedIn;
    QString m_failure;
};

// Sessions made to start their statements at the same moment: a lock is held (lockSql, run in a
// transaction of a connection of its own) until every session of pids waits for it, or 20 seconds
// have passed; then it is let go and they all go on at once.
class LockGate {
public:
    LockGate(const TestDb& database, const QList<qint64>& pids, const QString& lockSql);
    ~LockGate();
    LockGate(const LockGate&) = delete;
    LockGate& operator=(const LockGate&) = delete;

    // Waits for the lock to be let go; true when every session waited for it.
    bool finish();
    const QString& failure() const { return m_failure; }

private:
    void watch();

    QList<qint64> m_pids;
    std::unique_ptr<db::Connection> m_locker;
    std::unique_ptr<db::Connection> m_watcher;
    std::thread m_thread;
    bool m_allWaited = false;
    QString m_failure;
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

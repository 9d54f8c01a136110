/*
 * Stages lock waits and ended sessions on a PostgreSQL server and collects what the error dialog
 * displays. HeldLock takes a lock on one connection, then starts a thread that polls a predicate
 * on a second one; when the predicate answers true, time runs out or the database reports an
 * error, the thread rolls the lock back. SessionKill and LockGate supply different predicates for
 * that loop. The thread writes its results without a mutex, so failure() and waitedIn() are to be
 * read after finish(), whose join puts those writes before the reads.
 */
#include "ServerFault.h"

#include "db/DbError.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QTest>
#include <QToolButton>

#include <chrono>

HeldLock::HeldLock(const TestDb& database, const QString& lockSql, Done done, QString neverDone,
                   std::chrono::milliseconds poll)
    : m_done(std::move(done)), m_neverDone(std::move(neverDone)), m_poll(poll),
      m_locker(database.openAnother()), m_watcher(database.openAnother())
{
    // The lock lives as long as this transaction; the rollback at the end of watch() is what
    // releases it. Both statements run on the calling thread, so the lock is already held when the
    // constructor returns.
    m_locker->startTransaction();
    m_locker->executeNative(lockSql);
    // Started in the body, not in the initializer list: m_wasDone and m_failure are declared after
    // m_thread and have to be initialized before watch() touches them.
    m_thread = std::thread([this] { watch(); });
}

// Destroying a std::thread that is still joinable ends the program, so the join also has to happen
// when a test returns early.
HeldLock::~HeldLock() { finish(); }

bool HeldLock::finish()
{
    // After the first join the thread is no longer joinable, so a later call returns the stored
    // answer at once.
    if (m_thread.joinable())
        m_thread.join();
    return m_wasDone;
}

void HeldLock::watch()
{
    // the connections are this thread's alone until it ends
    try {
        QElapsedTimer waited;
        waited.start();
        // The limit is checked between calls of m_done, so a predicate that loops by itself has to
        // look at waited too, as the one of SessionKill does.
        while (waited.elapsed() < 20000) {
            if (m_done(*m_watcher, waited)) {
                m_wasDone = true;
                break;
            }
            std::this_thread::sleep_for(m_poll);
        }
        if (!m_wasDone)
            m_failure = m_neverDone;
    } catch (const db::DbError& e) {
        m_failure = e.message();
    }
    // A try of its own, so that the lock is released even after the predicate threw; a second
    // message is appended to the first instead of replacing it.
    try {
        m_locker->rollback();
    } catch (const db::DbError& e) {
        m_failure += e.message();
    }
}

SessionKill::SessionKill(const TestDb& database, qint64 pid, const QString& lockSql)
    : m_pid(pid),
      m_lock(
          database, lockSql,
          [this](db::Connection& watcher, const QElapsedTimer& waited) {
              const db::Params p = db::Params().setInteger(QStringLiteral("pid"), m_pid);
              const db::ResultSet r = watcher.query(
                  QStringLiteral("select query Q from pg_stat_activity where pid = CAST(:pid AS integer)"
                                 " and wait_event_type = 'Lock'"),
                  p);
              // No row means the session is not blocked yet; the next poll asks again 5 ms later.
              if (r.isEmpty())
                  return false;
              // Kept before the session is ended, because its row in pg_stat_activity goes away
              // with it.
              m_waitedIn = r.value(0, QStringLiteral("Q")).toString();
              watcher.query(QStringLiteral("select pg_terminate_backend(CAST(:pid AS integer)) OK from dual"), p);
              // pg_terminate_backend only sends a signal. Waiting for the row to vanish holds back
              // the rollback, which could otherwise hand the lock to the statement before its
              // process has ended.
              while (waited.elapsed() < 20000
                     && watcher.query(QStringLiteral("select count(*) N from pg_stat_activity"
                                                     " where pid = CAST(:pid AS integer)"),
                                      p)
                                .value(0, QStringLiteral("N"))
                                .toLongLong()
                            > 0)
                  std::this_thread::sleep_for(std::chrono::milliseconds(5));
              return true;
          },
          QStringLiteral("the session never waited for the lock"), std::chrono::milliseconds(5))
{
}

namespace {

// The pids are numbers of the server's own: written into the text as integers.
QString waitingCount(const QList<qint64>& pids)
{
    QStringList ids;
    for (const qint64 pid : pids)
        ids << QString::number(pid);
    // Pids 11 and 12 give "pid in (11,12)". The list must not be empty, since PostgreSQL rejects
    // "in ()".
    return QStringLiteral("select count(*) N from pg_stat_activity where wait_event_type = 'Lock' and pid in (%1)")
        .arg(ids.join(QLatin1Char(',')));
}

} // namespace

LockGate::LockGate(const TestDb& database, const QList<qint64>& pids, const QString& lockSql)
    : m_lock(
          database, lockSql,
          [sql = waitingCount(pids), n = pids.size()](db::Connection& watcher, const QElapsedTimer&) {
              // Each pid has to be listed once: a repeated one raises n but not the count, and the
              // two would not meet before the time limit.
              return watcher.query(sql).value(0, QStringLiteral("N")).toLongLong() == n;
          },
          QStringLiteral("not every session waited for the lock"), std::chrono::milliseconds(1))
{
}

qint64 backendPid(db::Connection& connection)
{
    // pg_backend_pid() answers for the session that runs it, so this must be asked on the very
    // connection whose pid is wanted.
    return connection.query(QStringLiteral("select pg_backend_pid() PID from dual"))
        .value(0, QStringLiteral("PID"))
        .toLongLong();
}

// A row of TW_LISTA comes out as "TW_LISTA:10|Lote dez". Null is written as "<null>" so that it
// differs from an empty text when two snapshots are compared.
QStringList tableRows(db::Connection& connection, const QStringList& tables)
{
    QStringList out;
    for (const QString& table : tables) {
        for (const QList<QVariant>& row : connection.query(QStringLiteral("select * from %1 order by 1").arg(table)).rows) {
            QStringList cells;
            for (const QVariant& v : row)
                cells << (v.isNull() ? QStringLiteral("<null>") : v.toString());
            out << table + QLatin1Char(':') + cells.join(QLatin1Char('|'));
        }
    }
    return out;
}

ErrorDialogShown::ErrorDialogShown()
{
    m_timer.setInterval(10);
    QObject::connect(&m_timer, &QTimer::timeout, [this] {
        // Ticks pass without effect until this dialog is the visible, active modal widget, so no
        // click goes to another window.
        if (QApplication::activeModalWidget() != &m_dialog || !m_dialog.isVisible())
            return;
        messages << m_dialog.findChild<QPlainTextEdit*>(QStringLiteral("Memo1"))->toPlainText();
        QTest::mouseClick(m_dialog.findChild<QToolButton*>(QStringLiteral("SpeedButton1")), Qt::LeftButton);
    });
    m_timer.start();
    // The timer already runs when the handler is installed, so the first error finds it polling.
    // The handler replaced here is kept for the destructor to put back.
    m_previous = widgets::ErrorReporter::setHandler([this](std::exception_ptr e) { m_dialog.Translate(e); });
}

ErrorDialogShown::~ErrorDialogShown()
{
    // The timer's slot and the handler both capture this, so both are detached before the members
    // are destroyed.
    m_timer.stop();
    widgets::ErrorReporter::setHandler(std::move(m_previous));
}

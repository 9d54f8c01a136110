#include "ServerFault.h"

#include "db/DbError.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QTest>
#include <QToolButton>

#include <chrono>

SessionKill::SessionKill(const TestDb& database, qint64 pid, const QString& lockSql)
    : m_pid(pid), m_locker(database.openAnother()), m_watcher(database.openAnother())
{
    m_locker->startTransaction();
    m_locker->executeNative(lockSql);
    m_thread = std::thread([this] { watch(); });
}

SessionKill::~SessionKill() { finish(); }

bool SessionKill::finish()
{
    if (m_thread.joinable())
        m_thread.join();
    return m_killed;
}

void SessionKill::watch()
{
    // the connections are this thread's alone until it ends
    try {
        const db::Params p = db::Params().setInteger(QStringLiteral("pid"), m_pid);
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < 20000) {
            const db::ResultSet r = m_watcher->query(
                QStringLiteral("select query Q from pg_stat_activity where pid = CAST(:pid AS integer)"
                               " and wait_event_type = 'Lock'"),
                p);
            if (!r.isEmpty()) {
                m_waitedIn = r.value(0, QStringLiteral("Q")).toString();
                m_watcher->query(QStringLiteral("select pg_terminate_backend(CAST(:pid AS integer)) OK from dual"), p);
                while (waited.elapsed() < 20000
                       && m_watcher->query(QStringLiteral("select count(*) N from pg_stat_activity"
                                                          " where pid = CAST(:pid AS integer)"),
                                           p)
                                  .value(0, QStringLiteral("N"))
                                  .toLongLong()
                              > 0)
                    std::this_thread::sleep_for(std::chrono::milliseconds(5));
                m_killed = true;
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        if (!m_killed)
            m_failure = QStringLiteral("the session never waited for the lock");
    } catch (const db::DbError& e) {
        m_failure = e.message();
    }
    try {
        m_locker->rollback();
    } catch (const db::DbError& e) {
        m_failure += e.message();
    }
}

LockGate::LockGate(const TestDb& database, const QList<qint64>& pids, const QString& lockSql)
    : m_pids(pids), m_locker(database.openAnother()), m_watcher(database.openAnother())
{
    m_locker->startTransaction();
    m_locker->executeNative(lockSql);
    m_thread = std::thread([this] { watch(); });
}

LockGate::~LockGate() { finish(); }

bool LockGate::finish()
{
    if (m_thread.joinable())
        m_thread.join();
    return m_allWaited;
}

void LockGate::watch()
{
    try {
        QStringList ids;
        for (const qint64 pid : m_pids)
            ids << QString::number(pid);
        // the pids are numbers of the server's own: written into the text as integers
        const QString sql = QStringLiteral("select count(*) N from pg_stat_activity where wait_event_type = 'Lock'"
                                           " and pid in (%1)")
                                .arg(ids.join(QLatin1Char(',')));
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < 20000) {
            if (m_watcher->query(sql).value(0, QStringLiteral("N")).toLongLong() == m_pids.size()) {
                m_allWaited = true;
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        if (!m_allWaited)
            m_failure = QStringLiteral("not every session waited for the lock");
    } catch (const db::DbError& e) {
        m_failure = e.message();
    }
    try {
        m_locker->rollback();
    } catch (const db::DbError& e) {
        m_failure += e.message();
    }
}

qint64 backendPid(db::Connection& connection)
{
    return connection.query(QStringLiteral("select pg_backend_pid() PID from dual"))
        .value(0, QStringLiteral("PID"))
        .toLongLong();
}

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
        if (QApplication::activeModalWidget() != &m_dialog || !m_dialog.isVisible())
            return;
        messages << m_dialog.findChild<QPlainTextEdit*>(QStringLiteral("Memo1"))->toPlainText();
        QTest::mouseClick(m_dialog.findChild<QToolButton*>(QStringLiteral("SpeedButton1")), Qt::LeftButton);
    });
    m_timer.start();
    m_previous = widgets::ErrorReporter::setHandler([this](std::exception_ptr e) { m_dialog.Translate(e); });
}

ErrorDialogShown::~ErrorDialogShown()
{
    m_timer.stop();
    widgets::ErrorReporter::setHandler(std::move(m_previous));
}

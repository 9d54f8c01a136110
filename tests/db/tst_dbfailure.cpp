// The database failures a person can act on, from SQLite's result codes and PostgreSQL's SQLSTATEs
// and connection state; every other error stays the server's own text for the host to translate.

#include "db/DbFailure.h"
#include "db/postgres/PgErrors.h"
#include "db/sqlite/SqliteErrors.h"

#include <QtTest>

#include <optional>
#include <sqlite3.h>

// Test data travels through QVariant, which needs the optional declared as a meta type. An empty
// optional stands for a code that is not among the recognised failures.
Q_DECLARE_METATYPE(std::optional<db::Failure>)

class TestDbFailure : public QObject {
    Q_OBJECT

private slots:
    void sqliteCodes_data();
    void sqliteCodes();
    void postgresStates_data();
    void postgresStates();
};

void TestDbFailure::sqliteCodes_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<std::optional<db::Failure>>("failure");
    QTest::newRow("busy") << SQLITE_BUSY << std::optional(db::Failure::Locked);
    // Extended SQLite codes keep the primary code in their low byte: 517 & 0xFF is 5, SQLITE_BUSY.
    // The mapping has to accept both forms, so the table mixes them.
    QTest::newRow("busy snapshot") << SQLITE_BUSY_SNAPSHOT << std::optional(db::Failure::Locked);
    QTest::newRow("locked") << SQLITE_LOCKED << std::optional(db::Failure::Locked);
    QTest::newRow("full") << SQLITE_FULL << std::optional(db::Failure::DiskFull);
    QTest::newRow("read-only") << SQLITE_READONLY << std::optional(db::Failure::ReadOnly);
    QTest::newRow("read-only, file moved") << SQLITE_READONLY_DBMOVED << std::optional(db::Failure::ReadOnly);
    QTest::newRow("write error") << SQLITE_IOERR_WRITE << std::optional(db::Failure::IoError);
    QTest::newRow("cannot open") << SQLITE_CANTOPEN << std::optional(db::Failure::IoError);
    // 2067 reduces to 19, SQLITE_CONSTRAINT, which has to stay unmapped: a duplicate key is no
    // failure of the database itself.
    QTest::newRow("constraint") << SQLITE_CONSTRAINT_UNIQUE << std::optional<db::Failure>();
    QTest::newRow("syntax") << SQLITE_ERROR << std::optional<db::Failure>();
}

void TestDbFailure::sqliteCodes()
{
    QFETCH(int, code);
    QFETCH(std::optional<db::Failure>, failure);
    QCOMPARE(db::sqliteFailure(code), failure);
    const db::DbError e = db::sqliteError(code, QStringLiteral("raw text"));
    QCOMPARE(e.message(), QStringLiteral("raw text"));
    // The raw text is kept for recognised and unrecognised codes alike; only the user message
    // depends on the failure, and it is empty when there is none.
    QCOMPARE(e.userMessage(), failure ? db::failureMessage(*failure) : QString());
}

void TestDbFailure::postgresStates_data()
{
    QTest::addColumn<QByteArray>("sqlstate");
    QTest::addColumn<bool>("connectionBad");
    QTest::addColumn<std::optional<db::Failure>>("failure");
    // In the rows with a SQLSTATE the connection flag is false, so the state alone has to decide
    // the result.
    QTest::newRow("connection failure") << QByteArray("08006") << false << std::optional(db::Failure::ConnectionLost);
    QTest::newRow("server shut down") << QByteArray("57P01") << false << std::optional(db::Failure::ConnectionLost);
    // With an empty SQLSTATE only the connection flag can tell a lost connection. The last row has
    // the same empty state with the flag false and expects no failure, so an empty state by itself
    // must not count as a loss.
    QTest::newRow("no result, connection gone") << QByteArray() << true << std::optional(db::Failure::ConnectionLost);
    QTest::newRow("lock not available") << QByteArray("55P03") << false << std::optional(db::Failure::Locked);
    QTest::newRow("deadlock") << QByteArray("40P01") << false << std::optional(db::Failure::Locked);
    QTest::newRow("disk full") << QByteArray("53100") << false << std::optional(db::Failure::DiskFull);
    QTest::newRow("read-only transaction") << QByteArray("25006") << false << std::optional(db::Failure::ReadOnly);
    QTest::newRow("I/O error") << QByteArray("58030") << false << std::optional(db::Failure::IoError);
    QTest::newRow("unique violation") << QByteArray("23505") << false << std::optional<db::Failure>();
    QTest::newRow("no SQLSTATE") << QByteArray() << false << std::optional<db::Failure>();
}

void TestDbFailure::postgresStates()
{
    QFETCH(QByteArray, sqlstate);
    QFETCH(bool, connectionBad);
    QFETCH(std::optional<db::Failure>, failure);
    QCOMPARE(db::pgFailure(sqlstate, connectionBad), failure);
}

QTEST_GUILESS_MAIN(TestDbFailure)
#include "tst_dbfailure.moc"

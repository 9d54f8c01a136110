// What only the SQLite backend does: field types from declared column types and from values,
// prepared statements kept between runs, one database file shared by several connections that
// wait for each other's write lock, and the connection string's user.

#include "db/Connection.h"
#include "db/DbError.h"
#include "db/TextBlocks.h"
#include "db/sqlite/SqliteConnection.h"
#include "db/sqlite/SqliteSession.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>
#include <thread>

using db::FieldType;
using db::Params;

namespace {

QString failureOf(const std::function<void()>& f)
{
    try {
        f();
    } catch (const db::DbError& e) {
        return e.message();
    }
    return QString();
}

} // namespace

class TestSqliteBackend : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void declaredTypes_data();
    void declaredTypes();
    void expressionTypes_data();
    void expressionTypes();
    void textsReadAsStored();
    void textsOutliveTheirBlocks();
    void statementsAreKept();
    void statementsFollowSchemaChanges();
    void failedStatementRunsAgain();
    void oneStatementPerCall();
    void routineErrorsCarryTheirText();
    void sequencesInsideTransactions();
    void busyFileIsWaitedFor();
    void lockHeldTooLongFails();
    void closingDropsTheOpenTransaction();
    void openFailsWithSqliteText();
    void userOfTheConnectionString_data();
    void userOfTheConnectionString();

private:
    QString connectionString() const { return QStringLiteral("sqlite:") + m_dir.filePath(QStringLiteral("b.db")); }
    db::SqliteStatementCache& cacheOf(db::Connection& c)
    {
        return dynamic_cast<db::SqliteConnection&>(c).session()->statementCache();
    }

    QTemporaryDir m_dir;
    std::unique_ptr<db::Connection> m_db;
};

void TestSqliteBackend::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_db = db::Connection::open(connectionString());
    m_db->executeNative(QStringLiteral(
        "CREATE TABLE TIPOS (C_INT INTEGER, C_BIGINT BIGINT, C_SMALLINT SMALLINT, C_MONEY NUMERIC(15,2), "
        "C_NUM10 NUMERIC(10), C_NUM10_0 NUMERIC(10,0), C_NUMERIC NUMERIC, C_REAL REAL, C_DOUBLE DOUBLE PRECISION, "
        "C_DECIMAL DECIMAL(12,3), C_DATE DATE, C_TIMESTAMP TIMESTAMP, C_DATETIME DATETIME, C_BLOB BLOB, "
        "C_VARCHAR VARCHAR(10), C_TEXT TEXT, C_CHAR CHAR(1), C_LOWER_MONEY numeric( 9 , 2 ), "
        "C_LOWER_WHOLE numeric( 9 , 0 ), C_LOWER_INT unsigned big int);"
        "CREATE TABLE MARCAS (ID INTEGER PRIMARY KEY, NOME VARCHAR(20) NOT NULL UNIQUE);"));
}

void TestSqliteBackend::cleanupTestCase() { m_db.reset(); }

void TestSqliteBackend::declaredTypes_data()
{
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("literal");
    QTest::addColumn<int>("type");
    QTest::addColumn<QVariant>("expected");

    const int integer = int(FieldType::Integer);
    const int real = int(FieldType::Float);
    const int date = int(FieldType::DateTime);
    QTest::newRow("INTEGER") << "C_INT" << "42" << integer << QVariant(qint64(42));
    QTest::newRow("INTEGER from text") << "C_INT" << "'12'" << integer << QVariant(qint64(12));
    QTest::newRow("BIGINT") << "C_BIGINT" << "9007199254740993" << integer << QVariant(qint64(9007199254740993));
    QTest::newRow("SMALLINT") << "C_SMALLINT" << "1" << integer << QVariant(qint64(1));
    // SQLite stores a whole 10.00 as the integer 10; the column is still money
    QTest::newRow("NUMERIC(15,2) holding a whole number") << "C_MONEY" << "10.00" << real << QVariant(10.0);
    QTest::newRow("NUMERIC(15,2)") << "C_MONEY" << "1234.56" << real << QVariant(1234.56);
    QTest::newRow("NUMERIC(10)") << "C_NUM10" << "7" << integer << QVariant(qint64(7));
    QTest::newRow("NUMERIC(10,0)") << "C_NUM10_0" << "7" << integer << QVariant(qint64(7));
    QTest::newRow("NUMERIC without scale") << "C_NUMERIC" << "7" << real << QVariant(7.0);
    QTest::newRow("REAL") << "C_REAL" << "0.25" << real << QVariant(0.25);
    QTest::newRow("DOUBLE PRECISION") << "C_DOUBLE" << "2" << real << QVariant(2.0);
    QTest::newRow("DECIMAL(12,3)") << "C_DECIMAL" << "1.5" << real << QVariant(1.5);
    QTest::newRow("DATE") << "C_DATE" << "'2024-01-02 03:04:05'" << date
                          << QVariant(QDateTime(QDate(2024, 1, 2), QTime(3, 4, 5)));
    QTest::newRow("DATE without time") << "C_DATE" << "'2024-01-02'" << date
                                       << QVariant(QDateTime(QDate(2024, 1, 2), QTime(0, 0)));
    QTest::newRow("TIMESTAMP") << "C_TIMESTAMP" << "'2024-01-02 03:04:05'" << date
                               << QVariant(QDateTime(QDate(2024, 1, 2), QTime(3, 4, 5)));
    QTest::newRow("DATETIME") << "C_DATETIME" << "'2024-01-02 03:04:05'" << date
                              << QVariant(QDateTime(QDate(2024, 1, 2), QTime(3, 4, 5)));
    QTest::newRow("BLOB") << "C_BLOB" << "x'00ff'" << int(FieldType::Blob) << QVariant(QByteArray("\x00\xff", 2));
    QTest::newRow("VARCHAR holding a number") << "C_VARCHAR" << "123" << int(FieldType::Text)
                                              << QVariant(QStringLiteral("123"));
    // the declared type wins over text that looks like a date
    QTest::newRow("TEXT holding a date") << "C_TEXT" << "'2024-01-02 03:04:05'" << int(FieldType::Text)
                                         << QVariant(QStringLiteral("2024-01-02 03:04:05"));
    QTest::newRow("CHAR") << "C_CHAR" << "'M'" << int(FieldType::Text) << QVariant(QStringLiteral("M"));
    // as a hand-written script may spell them
    QTest::newRow("numeric( 9 , 2 )") << "C_LOWER_MONEY" << "3" << real << QVariant(3.0);
    QTest::newRow("numeric( 9 , 0 )") << "C_LOWER_WHOLE" << "3" << integer << QVariant(qint64(3));
    QTest::newRow("unsigned big int") << "C_LOWER_INT" << "5" << integer << QVariant(qint64(5));
}

void TestSqliteBackend::declaredTypes()
{
    QFETCH(QString, column);
    QFETCH(QString, literal);
    QFETCH(int, type);
    QFETCH(QVariant, expected);

    m_db->executeNative(QStringLiteral("DELETE FROM TIPOS; INSERT INTO TIPOS (%1) VALUES (%2)").arg(column, literal));
    // once straight from the table, once through a view, which keeps the declared type
    for (const QString& from : {QStringLiteral("TIPOS"), QStringLiteral("(select * from TIPOS) T")}) {
        const db::ResultSet r = m_db->query(QStringLiteral("select %1 from %2").arg(column, from));
        QCOMPARE(int(r.columns.first().type), type);
        const QVariant got = r.rows.first().first();
        QCOMPARE(got.typeId(), expected.typeId());
        QCOMPARE(got, expected);
    }
}

void TestSqliteBackend::expressionTypes_data()
{
    QTest::addColumn<QString>("select");
    QTest::addColumn<int>("type");
    QTest::addColumn<QVariantList>("expected");

    QTest::newRow("integer") << "select 1 X" << int(FieldType::Integer) << QVariantList{qint64(1)};
    QTest::newRow("float") << "select 1.5 X" << int(FieldType::Float) << QVariantList{1.5};
    QTest::newRow("text") << "select 'abc' X" << int(FieldType::Text) << QVariantList{QStringLiteral("abc")};
    QTest::newRow("ISO date-time text") << "select '2024-01-02 03:04:05' X" << int(FieldType::DateTime)
                                        << QVariantList{QDateTime(QDate(2024, 1, 2), QTime(3, 4, 5))};
    QTest::newRow("date-like text that is not a date") << "select '2024-13-02 03:04:05' X" << int(FieldType::Text)
                                                       << QVariantList{QStringLiteral("2024-13-02 03:04:05")};
    QTest::newRow("a day the month lacks") << "select '2023-02-29 10:00:00' X" << int(FieldType::Text)
                                           << QVariantList{QStringLiteral("2023-02-29 10:00:00")};
    QTest::newRow("an hour past the day") << "select '2024-01-02 24:00:00' X" << int(FieldType::Text)
                                          << QVariantList{QStringLiteral("2024-01-02 24:00:00")};
    QTest::newRow("date without time stays text") << "select '2024-01-02' X" << int(FieldType::Text)
                                                  << QVariantList{QStringLiteral("2024-01-02")};
    QTest::newRow("blob") << "select x'00ff' X" << int(FieldType::Blob) << QVariantList{QByteArray("\x00\xff", 2)};
    QTest::newRow("only nulls") << "select null X" << int(FieldType::Text) << QVariantList{QVariant()};
    QTest::newRow("first non-null value decides")
        << "select column1 X from (values (null), (2), (3))" << int(FieldType::Integer)
        << QVariantList{QVariant(), qint64(2), qint64(3)};
    QTest::newRow("integers mixed with fractions")
        << "select column1 X from (values (1), (2.5))" << int(FieldType::Float) << QVariantList{1.0, 2.5};
    QTest::newRow("integers, a number as text, then a fraction")
        << "select column1 X from (values (1), ('7'), (2.5))" << int(FieldType::Float) << QVariantList{1.0, 7.0, 2.5};
    QTest::newRow("date-times, then a date")
        << "select column1 X from (values ('2024-01-02 03:04:05'), ('2024-01-03'), ('2024-01-02 03:04:05'))"
        << int(FieldType::DateTime)
        << QVariantList{QDateTime(QDate(2024, 1, 2), QTime(3, 4, 5)), QDateTime(QDate(2024, 1, 3), QTime(0, 0)),
                        QDateTime(QDate(2024, 1, 2), QTime(3, 4, 5))};
}

void TestSqliteBackend::expressionTypes()
{
    QFETCH(QString, select);
    QFETCH(int, type);
    QFETCH(QVariantList, expected);

    const db::ResultSet r = m_db->query(select);
    QCOMPARE(int(r.columns.first().type), type);
    QCOMPARE(r.rowCount(), expected.size());
    for (int i = 0; i < r.rowCount(); ++i) {
        const QVariant got = r.rows[i].first();
        if (expected[i].isNull()) {
            QVERIFY(got.isNull());
            continue;
        }
        QCOMPARE(got.typeId(), expected[i].typeId());
        QCOMPARE(got, expected[i]);
    }
}

// Texts read back row after row as they were written: a repeat of the row before, a text of the
// same length that differs, the empty text, long texts, and texts beyond ASCII, among them one
// whose UTF-8 bytes read as Latin-1 are the text of the row before (U+00C3 U+00A9, then "é").
void TestSqliteBackend::textsReadAsStored()
{
    const QString longText(200, u'a');
    const QStringList texts = {QStringLiteral("SP"), QStringLiteral("SP"), QStringLiteral("SC"), QString(),
                               QStringLiteral(""), QStringLiteral("SC"), QStringLiteral("\u00c3\u00a9"),
                               QStringLiteral("\u00e9"), QStringLiteral("\u00e9"), QStringLiteral("ab"),
                               QStringLiteral("a\u00e9"), QStringLiteral("a\u00e9"), longText, longText,
                               longText.left(199) + u'b', QStringLiteral("ontem"), QStringLiteral("SP"),
                               // texts bound past the statement's kept room, at its edge, and short again
                               QString(5000, u'x'), QString(4096, u'y'), QString(4999, u'z') + u'\u00e9',
                               QString(4095, u'w') + u'\u00e9', QStringLiteral("SP")};
    m_db->executeNative(QStringLiteral("CREATE TABLE TEXTOS (N INTEGER, T VARCHAR(200), D DATE)"));
    for (int i = 0; i < texts.size(); ++i)
        m_db->execute(QStringLiteral("insert into TEXTOS (N, T, D) values (:n, :t, :t)"),
                      Params().setInteger(QStringLiteral("n"), i).setText(QStringLiteral("t"), texts[i]));
    const db::ResultSet r = m_db->query(QStringLiteral("select T, D from TEXTOS order by N"));
    QCOMPARE(r.rows.size(), texts.size());
    for (int i = 0; i < texts.size(); ++i) {
        const QString where = QStringLiteral("row %1").arg(i);
        // a date column holding what is not a date reads it as text
        for (int column : {0, 1}) {
            const QVariant v = r.rows[i][column];
            if (texts[i].isEmpty()) {
                QVERIFY2(v.isNull() || v.toString().isEmpty(), qPrintable(where));
                continue;
            }
            QVERIFY2(v.typeId() == QMetaType::QString, qPrintable(where));
            QVERIFY2(v.toString() == texts[i], qPrintable(where + QStringLiteral(": ") + v.toString()));
        }
    }
}

// A result's short texts share a few blocks: each text stays whole and independent after the
// result and the other texts are gone, and writing to one never shows in another.
void TestSqliteBackend::textsOutliveTheirBlocks()
{
    {
        db::TextBlocks blocks;
        QVERIFY(blocks.ascii("a\xc3\xa9", 3).isNull()); // not ASCII: the caller decodes it
        QVERIFY(blocks.ascii("", 0).isNull());
        QVERIFY(blocks.ascii(QByteArray(db::TextBlocks::kBlockChars, 'x').constData(), db::TextBlocks::kBlockChars)
                    .isNull());
    }
    QStringList kept;
    QString first, second;
    {
        db::TextBlocks blocks;
        first = blocks.ascii("SP", 2);
        second = blocks.ascii("SC", 2);
        // past the first blocks, and one text as long as a block can hold
        for (int i = 0; i < 3000; ++i) {
            const QByteArray t = QByteArray::number(i) + QByteArray(i % 50, '-');
            kept << blocks.ascii(t.constData(), t.size());
        }
        const QByteArray big(db::TextBlocks::kBlockChars - 1, 'b');
        kept << blocks.ascii(big.constData(), big.size());
    }
    QCOMPARE(kept.size(), 3001);
    for (int i = 0; i < 3000; ++i)
        QCOMPARE(kept[i], QString::number(i) + QString(i % 50, u'-'));
    QCOMPARE(kept.last(), QString(db::TextBlocks::kBlockChars - 1, u'b'));
    // ends in a null character, as any QString's data
    QCOMPARE(first.utf16()[2], u'\0');
    QCOMPARE(QString::fromUtf16(reinterpret_cast<const char16_t*>(kept[7].utf16())), kept[7]);
    // writing to a text that shares its block with others copies it first
    first.append(QStringLiteral("XYZ"));
    QCOMPARE(first, QStringLiteral("SPXYZ"));
    QCOMPARE(second, QStringLiteral("SC"));
    // the last text of its block may grow in place
    kept.clear();
    QString alone = second;
    second.clear();
    alone.append(QString(100, u'c'));
    QCOMPARE(alone, QStringLiteral("SC") + QString(100, u'c'));
    QCOMPARE(first, QStringLiteral("SPXYZ"));
}

void TestSqliteBackend::statementsAreKept()
{
    db::SqliteStatementCache& cache = cacheOf(*m_db);
    const QString sql = QStringLiteral("select count(*) N from TIPOS where C_INT = :x");
    const qint64 before = cache.hits();
    for (int i = 0; i < 3; ++i)
        m_db->query(sql, Params().setInteger(QStringLiteral("x"), i));
    QCOMPARE(cache.hits(), before + 2);

    // a bounded number of them
    for (int i = 0; i < cache.capacity() + 10; ++i)
        QCOMPARE(m_db->query(QStringLiteral("select %1 X").arg(i)).value(0, QStringLiteral("X")).toLongLong(), i);
    QCOMPARE(cache.size(), cache.capacity());
    // the least recently used went first
    const qint64 hits = cache.hits();
    m_db->query(QStringLiteral("select %1 X").arg(cache.capacity() + 9));
    QCOMPARE(cache.hits(), hits + 1);
    m_db->query(QStringLiteral("select 0 X"));
    QCOMPARE(cache.hits(), hits + 1);
}

// A kept statement describes the table as it is now, not as it was when it was first prepared.
void TestSqliteBackend::statementsFollowSchemaChanges()
{
    m_db->executeNative(QStringLiteral("CREATE TABLE MUDA (A INTEGER); INSERT INTO MUDA VALUES (1)"));
    const QString sql = QStringLiteral("select * from MUDA");
    QCOMPARE(m_db->query(sql).columns.size(), 1);

    m_db->executeNative(QStringLiteral("ALTER TABLE MUDA ADD COLUMN B VARCHAR(10)"));
    db::ResultSet r = m_db->query(sql);
    QCOMPARE(r.columns.size(), 2);
    QCOMPARE(r.columns[1].name, QStringLiteral("B"));

    m_db->executeNative(QStringLiteral("DROP TABLE MUDA; CREATE TABLE MUDA (Z DATE); INSERT INTO MUDA VALUES "
                                       "('2024-01-01 00:00:00')"));
    r = m_db->query(sql);
    QCOMPARE(r.columns.size(), 1);
    QCOMPARE(r.columns[0].name, QStringLiteral("Z"));
    QCOMPARE(r.columns[0].type, FieldType::DateTime);
}

void TestSqliteBackend::failedStatementRunsAgain()
{
    const QString insert = QStringLiteral("insert into MARCAS (ID, NOME) values (:id, :nome)");
    auto add = [&](qint64 id, const QString& nome) {
        return m_db->execute(insert, Params().setInteger(QStringLiteral("id"), id).setText(QStringLiteral("nome"), nome));
    };
    QCOMPARE(add(1, QStringLiteral("Nelore")), 1);
    QVERIFY(failureOf([&] { add(2, QStringLiteral("Nelore")); }).contains(QStringLiteral("UNIQUE constraint failed")));
    QVERIFY(failureOf([&] { add(3, QString()); }).contains(QStringLiteral("NOT NULL constraint failed")));
    QCOMPARE(add(4, QStringLiteral("Angus")), 1);
    QCOMPARE(m_db->query(QStringLiteral("select count(*) N from MARCAS")).value(0, QStringLiteral("N")).toLongLong(), 2);
}

void TestSqliteBackend::oneStatementPerCall()
{
    // the renderer hands over one statement at a time; a text with two is refused, not cut short
    db::SqliteSession& session = *dynamic_cast<db::SqliteConnection&>(*m_db).session();
    QVERIFY(failureOf([&] { session.run(QStringLiteral("select 1 X; select 2 X")); })
                .contains(QStringLiteral("More than one statement")));
    // trailing blanks and comments are no second statement
    QCOMPARE(session.run(QStringLiteral("select 1 X;  -- fim\n/* */")).rows.first().first(), QVariant(qint64(1)));
    QVERIFY(session.run(QStringLiteral("  -- nada")).columns.isEmpty());
    // native scripts run whole
    m_db->executeNative(QStringLiteral("CREATE TABLE DUAS (A INTEGER); INSERT INTO DUAS VALUES (1); "
                                       "INSERT INTO DUAS VALUES (2);"));
    QCOMPARE(m_db->query(QStringLiteral("select sum(A) S from DUAS")).value(0, QStringLiteral("S")).toLongLong(), 3);
}

// A routine that fails inside a statement fails the statement with the routine's own text.
void TestSqliteBackend::routineErrorsCarryTheirText()
{
    QVERIFY(failureOf([&] { m_db->query(QStringLiteral("select TAVRO_PEC.SQ_GTA.NEXTVAL S from dual")); })
                .contains(QStringLiteral("no such table: TAVRO_SEQUENCES")));
    m_db->executeNative(
        QStringLiteral("CREATE TABLE TAVRO_SEQUENCES (NAME TEXT PRIMARY KEY, VALUE INTEGER NOT NULL);"
                       "INSERT INTO TAVRO_SEQUENCES VALUES ('TAVRO_PEC.SQ_GTA', 41)"));
    QCOMPARE(m_db->query(QStringLiteral("select TAVRO_PEC.SQ_GTA.NEXTVAL S from dual")).value(0, QStringLiteral("S")),
             QVariant(qint64(42)));
    // a name as a statement may write it by hand: blanks around, lower case
    QCOMPARE(m_db->query(QStringLiteral("select tavro_nextval(' tavro_pec.sq_gta ') S from dual")).value(0, QStringLiteral("S")),
             QVariant(qint64(43)));
    QVERIFY(failureOf([&] { m_db->query(QStringLiteral("select TAVRO_PEC.SQ_NADA.NEXTVAL S from dual")); })
                .contains(QStringLiteral("no such sequence: TAVRO_PEC.SQ_NADA")));
}

// Inside a transaction a session draws sequence numbers ahead; whatever happens to the
// transaction, the table ends up holding the last number handed out, or more, and another
// session never gets a number that was handed out.
void TestSqliteBackend::sequencesInsideTransactions()
{
    m_db->executeNative(QStringLiteral(
        "CREATE TABLE IF NOT EXISTS TAVRO_SEQUENCES (NAME TEXT PRIMARY KEY, VALUE INTEGER NOT NULL);"
        "INSERT INTO TAVRO_SEQUENCES VALUES ('TAVRO_PEC.SQ_LOTE', 100);"
        "CREATE TABLE LINHAS (ID INTEGER PRIMARY KEY, N INTEGER NOT NULL UNIQUE)"));
    auto other = db::Connection::open(connectionString());
    const auto next = [](db::Connection& c) {
        return c.query(QStringLiteral("select TAVRO_PEC.SQ_LOTE.NEXTVAL S from dual")).value(0, QStringLiteral("S")).toLongLong();
    };
    const auto stored = [&] {
        return m_db->query(QStringLiteral("select VALUE from TAVRO_SEQUENCES where NAME = 'TAVRO_PEC.SQ_LOTE'"))
            .rows[0][0]
            .toLongLong();
    };
    const auto insert = [&](int n) {
        m_db->execute(QStringLiteral("insert into LINHAS (ID, N) values (TAVRO_PEC.SQ_LOTE.NEXTVAL, :N)"),
                      Params().setInteger(QStringLiteral("N"), n));
    };
    const auto idOf = [&](int n) {
        return m_db->query(QStringLiteral("select ID from LINHAS where N = :N"), Params().setInteger(QStringLiteral("N"), n))
            .rows[0][0]
            .toLongLong();
    };

    // one after another, and at the commit the table holds the last one handed out
    m_db->startTransaction();
    QCOMPARE(next(*m_db), 101);
    QCOMPARE(next(*m_db), 102);
    m_db->commit();
    QCOMPARE(stored(), 102);
    QCOMPARE(next(*other), 103);

    // a rollback takes its numbers back with its rows
    m_db->startTransaction();
    QCOMPARE(next(*m_db), 104);
    m_db->rollback();
    QCOMPARE(next(*m_db), 104);

    // a savepoint rolled back, with the draw made after it
    m_db->startTransaction();
    m_db->execute(QStringLiteral("SAVEPOINT S"));
    insert(3);
    m_db->execute(QStringLiteral("ROLLBACK TO S"));
    insert(4);
    m_db->commit();
    QCOMPARE(idOf(4), 105);
    QCOMPARE(stored(), 105);

    // a failed statement, a write of the table by a statement
    m_db->startTransaction();
    insert(1);
    QVERIFY(!failureOf([&] { insert(1); }).isEmpty());
    insert(2);
    m_db->execute(QStringLiteral("update TAVRO_SEQUENCES set VALUE = 500 where NAME = 'TAVRO_PEC.SQ_LOTE'"));
    insert(5);
    m_db->commit();
    QCOMPARE(idOf(5), 501);
    QCOMPARE(stored(), 501);
    for (const int n : {1, 2})
        QVERIFY(idOf(n) > 105 && idOf(n) < 501);
    QCOMPARE(next(*other), 502);

    // The first statement of a transaction draws its block and fails at its second row: SQLite
    // undoes the whole statement, the draw included.
    m_db->startTransaction();
    QVERIFY(!failureOf([&] {
                 m_db->execute(QStringLiteral("insert into LINHAS (ID, N) select TAVRO_PEC.SQ_LOTE.NEXTVAL, N from "
                                              "(select 8 N union all select 1 N)"));
             }).isEmpty());
    insert(6);
    m_db->commit();
    QCOMPARE(m_db->query(QStringLiteral("select count(*) from LINHAS where N = 8")).rows[0][0].toLongLong(), 0);
    QCOMPARE(stored(), idOf(6));
    QCOMPARE(next(*other), idOf(6) + 1);

    // a native script draws one number at a time and keeps none past its end
    m_db->startTransaction();
    QCOMPARE(next(*m_db), idOf(6) + 2);
    m_db->executeNative(QStringLiteral("INSERT INTO LINHAS (ID, N) VALUES (tavro_nextval('TAVRO_PEC.SQ_LOTE'), 7)"));
    m_db->commit();
    QCOMPARE(idOf(7), idOf(6) + 3);
    QCOMPARE(stored(), idOf(7));
}

// Several workstations on one file: a reader is never held up by a writer, and a second writer
// waits for the first one's commit instead of failing at once.
void TestSqliteBackend::busyFileIsWaitedFor()
{
    auto writer = db::Connection::open(connectionString());
    auto other = db::Connection::open(connectionString());
    const QString countSql = QStringLiteral("select count(*) N from MARCAS where ID >= 100");
    auto rows = [&](db::Connection& c) { return c.query(countSql).value(0, QStringLiteral("N")).toLongLong(); };
    const QString insert = QStringLiteral("insert into MARCAS (ID, NOME) values (:id, :nome)");

    writer->startTransaction();
    writer->execute(insert, Params().setInteger(QStringLiteral("id"), 100).setText(QStringLiteral("nome"), QStringLiteral("Gir")));
    QElapsedTimer read;
    read.start();
    QCOMPARE(rows(*other), 0);
    QVERIFY2(read.elapsed() < 1000, "a reader waited for the writer");

    QString failure;
    qint64 waited = 0;
    std::thread second([&] {
        QElapsedTimer t;
        t.start();
        failure = failureOf([&] {
            other->execute(insert, Params().setInteger(QStringLiteral("id"), 101).setText(QStringLiteral("nome"),
                                                                                         QStringLiteral("Guzerá")));
        });
        waited = t.elapsed();
    });
    QThread::msleep(400);
    writer->commit();
    second.join();
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    QVERIFY2(waited >= 300, qPrintable(QString::number(waited)));
    QCOMPARE(rows(*writer), 2);
}

void TestSqliteBackend::lockHeldTooLongFails()
{
    auto writer = db::Connection::open(connectionString());
    auto other = db::Connection::open(connectionString());
    writer->startTransaction();
    writer->execute(QStringLiteral("insert into MARCAS (ID, NOME) values (200, 'Brahman')"));

    QElapsedTimer t;
    t.start();
    const QString raw = failureOf([&] { other->execute(QStringLiteral("insert into MARCAS (ID, NOME) values (201, 'Sindi')")); });
    QVERIFY2(raw.contains(QStringLiteral("database is locked")), qPrintable(raw));
    QVERIFY2(t.elapsed() >= 4000, qPrintable(QString::number(t.elapsed()))); // it waited before giving up
    QVERIFY(!other->inTransaction());
    QCOMPARE(other->query(QStringLiteral("select tavro.pkg_erro.mensagem_erro(:1) M from dual"),
                          Params().setText(QStringLiteral("1"), raw))
                 .value(0, QStringLiteral("M"))
                 .toString(),
             QStringLiteral("Banco de dados em uso por outra estação. Tente novamente."));

    writer->rollback();
    QCOMPARE(other->execute(QStringLiteral("insert into MARCAS (ID, NOME) values (201, 'Sindi')")), 1);
}

void TestSqliteBackend::closingDropsTheOpenTransaction()
{
    auto c = db::Connection::open(connectionString());
    c->startTransaction();
    c->execute(QStringLiteral("insert into MARCAS (ID, NOME) values (300, 'Tabapuã')"));
    c->close();
    QVERIFY(!c->inTransaction());
    c->rollback(); // error handlers may still call it
    QVERIFY_THROWS_EXCEPTION(db::DbError, c->commit());
    QCOMPARE(m_db->query(QStringLiteral("select count(*) N from MARCAS where ID = 300")).value(0, QStringLiteral("N")),
             QVariant(qint64(0)));
    // and the file is free for the next writer
    QCOMPARE(m_db->execute(QStringLiteral("insert into MARCAS (ID, NOME) values (300, 'Tabapuã')")), 1);
}

void TestSqliteBackend::openFailsWithSqliteText()
{
    const QString raw = failureOf([&] {
        db::Connection::open(QStringLiteral("sqlite:") + m_dir.filePath(QStringLiteral("nao/existe/x.db")));
    });
    QVERIFY2(raw.contains(QStringLiteral("unable to open database file")), qPrintable(raw));
}

void TestSqliteBackend::userOfTheConnectionString_data()
{
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<QString>("expected");

    QTest::newRow("given in upper case") << "?user=TESTE" << "TESTE";
    QTest::newRow("given in lower case") << "?user=maria" << "MARIA";
    QTest::newRow("not given: the login name") << ""
                                               << qEnvironmentVariable("USER", qEnvironmentVariable("USERNAME", QStringLiteral("TAVRO")))
                                                      .toUpper();
}

void TestSqliteBackend::userOfTheConnectionString()
{
    QFETCH(QString, suffix);
    QFETCH(QString, expected);

    auto c = db::Connection::open(connectionString() + suffix);
    QCOMPARE(c->databaseUser(), expected);
}

QTEST_GUILESS_MAIN(TestSqliteBackend)
#include "tst_sqlite_backend.moc"

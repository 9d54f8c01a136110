// The connection as the module uses it, on each backend: values bound and read back with their
// types, transactions, the server's raw error texts, sequences, and statements in the host's SQL
// rendered and run by the real server.

#include "TestDb.h"
#include "db/DbError.h"
#include "db/Dialect.h"
#include "db/Field.h"
#include "db/Query.h"
#include "db/SqlLog.h"

#include <QScopeGuard>
#include <QtTest>

#include <ctime>

using db::FieldType;
using db::ParamType;
using db::Params;

namespace {

// A table of the tests' own in a host schema, reached through the same renaming as the host's tables.
const char* const kSqliteTable = "CREATE TABLE TAVRO__TESTE_VALORES (ID INTEGER NOT NULL PRIMARY KEY, INTEIRO BIGINT, "
                                 "VALOR NUMERIC(15,2), FRACAO DOUBLE PRECISION, TEXTO VARCHAR(200), DATA DATE, FOTO BLOB)";
// timestamp(0) rounds to the nearest second, so the 23:59:58.750 of boundValuesRoundTrip_data
// comes back as 58 only if the fraction is cut before the server stores it.
const char* const kPostgresTable = "CREATE TABLE tavro.teste_valores (id bigint NOT NULL PRIMARY KEY, inteiro bigint, "
                                   "valor numeric(15,2), fracao double precision, texto varchar(200), "
                                   "data timestamp(0), foto bytea)";

// Counts the rows of the tests' table that meet a condition. The condition is pasted into the
// statement as it stands; values go through p.
qint64 count(db::Connection& c, const QString& where, const Params& p = {})
{
    return c.query(QStringLiteral("select count(*) N from TAVRO.TESTE_VALORES where ") + where, p)
        .value(0, QStringLiteral("N"))
        .toLongLong();
}

// Runs a statement that should fail and returns the error text, or a null string if it succeeded,
// which callers detect with isEmpty. Exceptions other than DbError pass through.
QString failureOf(db::Connection& c, const QString& sql)
{
    try {
        c.execute(sql);
    } catch (const db::DbError& e) {
        // what() and message() are the same raw text
        if (QString::fromStdString(e.what()) != e.message())
            return QStringLiteral("what() differs from message()");
        return e.message();
    }
    return QString();
}

void insertText(db::Connection& c, qint64 id, const QVariant& inteiro, const QString& texto)
{
    Params p;
    p.setInteger(QStringLiteral("id"), id);
    // A null is bound with its type, so the server still learns that the parameter is an integer.
    if (inteiro.isNull())
        p.setNull(QStringLiteral("n"), ParamType::Integer);
    else
        p.setInteger(QStringLiteral("n"), inteiro.toLongLong());
    p.setText(QStringLiteral("t"), texto);
    c.execute(QStringLiteral("insert into TAVRO.TESTE_VALORES (ID, INTEIRO, TEXTO) values (:id, :n, :t)"), p);
}

} // namespace

// The tests share one database and mostly leave their rows behind, so each keeps to IDs of its
// own: 1-15, 100, 110, 200-202, 300, 400-402, 500-503, 600-602, 700-701, 900 and from 100000 up. A
// new test needs a free range, and one that filters on "ID >= 100000" sees whatever is above it.
class TestConnection : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void boundValuesRoundTrip_data();
    void boundValuesRoundTrip();
    void midnightSkippedBySummerTime();
    void emptyTextIsNull();
    void parameterUsedTwice();
    void transactions();
    void blockWithProcedureAndCommit();
    void serverErrorsCarryRawText_data();
    void serverErrorsCarryRawText();
    void sequences();
    void likeIsCaseSensitive();
    void renderedExpressions_data();
    void renderedExpressions();
    void sysdateAndUser();
    void listAggregateAndWindow();
    void deleteWithoutFrom();
    void closedConnection();
    void statementLog();
    void manyRowsReadWhole_data();
    void manyRowsReadWhole();

private:
    // Valid only between initTestCase and cleanupTestCase, while m_db is set.
    db::Connection& c() { return m_db->db(); }

    std::unique_ptr<TestDb> m_db;
};

// Makes the tests' table and one chain of host rows, parents before children: company, order,
// receipt, GTA, DIA. The DIA's number 1050000000000001 is used again by the unique-key error and
// by statementLog.
void TestConnection::initTestCase()
{
    m_db = std::make_unique<TestDb>();
    // The CREATE statements are already in each server's own SQL and names, so they go through
    // executeNative instead of being rendered.
    c().executeNative(QString::fromLatin1(c().dialect().name() == QLatin1String("postgres") ? kPostgresTable
                                                                                              : kSqliteTable));
    // one DIA, for the unique number
    for (const char* sql : {
             "insert into TAVRO_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) values (1, 'Frigorífico')",
             "insert into TAVRO_PEC.ORDEM_COMPRA_GADO (ID_ORDEM_COMPRA_GADO, CODIGO_EMPRESA) values (1, 1)",
             "insert into TAVRO_PEC.RECEBIMENTO_GADO (ID_RECEBIMENTO_GADO, ID_ORDEM_COMPRA_GADO) values (1, 1)",
             "insert into TAVRO_PEC.GTA (ID_GTA, ID_RECEBIMENTO_GADO) values (1, 1)",
             "insert into TAVRO_PEC.DIA (ID_DIA, NUMERO_DIA, ID_GTA) values (1, '1050000000000001', 1)",
         })
        c().execute(QString::fromUtf8(sql));
}

// Releases the database while the test application is still running, not when the test object is
// destroyed.
void TestConnection::cleanupTestCase() { m_db.reset(); }

void TestConnection::boundValuesRoundTrip_data()
{
    QTest::addColumn<qint64>("id");
    QTest::addColumn<QString>("column");
    QTest::addColumn<int>("paramType");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<int>("fieldType");
    QTest::addColumn<QVariant>("expected");

    // The two enums travel through the data table as int and are cast back or compared as int in
    // the test.
    const auto row = [](const char* name, qint64 id, const char* column, ParamType pt, const QVariant& value,
                        FieldType ft, const QVariant& expected) {
        QTest::newRow(name) << id << QString::fromLatin1(column) << int(pt) << value << int(ft) << expected;
    };
    // Includes the zero byte, at which a blob handled as C text would end, and the bytes above
    // 127, which are not valid UTF-8 in this order.
    QByteArray everyByte;
    for (int b = 0; b < 256; ++b)
        everyByte.append(char(b));
    // The quote, the semicolon and the "--" would break or cut the statement if the value were
    // pasted into it instead of bound.
    const QString text = QStringLiteral("Ação d'Água \"Mãe\" ç ü; -- fim");

    // beyond a double's 53 bits: an integer must not pass through floating point
    row("big integer", 1, "INTEIRO", ParamType::Integer, qint64(9007199254740993), FieldType::Integer,
        qint64(9007199254740993));
    row("negative integer", 2, "INTEIRO", ParamType::Integer, qint64(-42), FieldType::Integer, qint64(-42));
    // With the type left Unknown, the int inside the variant has to be enough to bind it; it comes
    // back as a 64-bit integer like any other.
    row("integer from an int variant", 3, "INTEIRO", ParamType::Unknown, 7, FieldType::Integer, qint64(7));
    row("money", 4, "VALOR", ParamType::Float, 1234.56, FieldType::Float, 1234.56);
    row("negative cents", 5, "VALOR", ParamType::Float, -0.01, FieldType::Float, -0.01);
    row("double", 6, "FRACAO", ParamType::Float, 3.141592653589793, FieldType::Float, 3.141592653589793);
    row("text with accents and quotes", 7, "TEXTO", ParamType::Text, text, FieldType::Text, text);
    // The 750 milliseconds must be dropped, not rounded up to 23:59:59.
    row("date-time kept to the second", 8, "DATA", ParamType::DateTime,
        QDateTime(QDate(2024, 2, 29), QTime(23, 59, 58, 750)), FieldType::DateTime,
        QDateTime(QDate(2024, 2, 29), QTime(23, 59, 58)));
    row("date at midnight", 9, "DATA", ParamType::DateTime, QDateTime(QDate(1999, 12, 31), QTime(0, 0)),
        FieldType::DateTime, QDateTime(QDate(1999, 12, 31), QTime(0, 0)));
    row("blob with every byte", 10, "FOTO", ParamType::Blob, everyByte, FieldType::Blob, everyByte);
    // For the null rows the column's type is checked too, so it must be known even when the only
    // row of the result holds no value.
    row("null integer", 11, "INTEIRO", ParamType::Integer, QVariant(), FieldType::Integer, QVariant());
    row("null money", 12, "VALOR", ParamType::Float, QVariant(), FieldType::Float, QVariant());
    row("null text", 13, "TEXTO", ParamType::Text, QVariant(), FieldType::Text, QVariant());
    row("null date-time", 14, "DATA", ParamType::DateTime, QVariant(), FieldType::DateTime, QVariant());
    row("null blob", 15, "FOTO", ParamType::Blob, QVariant(), FieldType::Blob, QVariant());
}

void TestConnection::boundValuesRoundTrip()
{
    QFETCH(qint64, id);
    QFETCH(QString, column);
    QFETCH(int, paramType);
    QFETCH(QVariant, value);
    QFETCH(int, fieldType);
    QFETCH(QVariant, expected);

    Params p;
    p.setInteger(QStringLiteral("id"), id);
    // Type and value are set directly, not through a typed setter, so that a row can also ask for
    // Unknown or for a null of a given type.
    db::Param& v = p[QStringLiteral("v")];
    v.type = ParamType(paramType);
    v.value = value;
    // The column name cannot be a parameter, so it is put into the text; it comes from the data
    // table above.
    QCOMPARE(c().execute(QStringLiteral("insert into TAVRO.TESTE_VALORES (ID, %1) values (:id, :v)").arg(column), p),
             1);

    const db::ResultSet r = c().query(QStringLiteral("select %1 from TAVRO.TESTE_VALORES where ID = :id").arg(column),
                                      Params().setInteger(QStringLiteral("id"), id));
    QCOMPARE(r.rowCount(), 1);
    // The letter case in which the server returns the name does not matter here.
    QCOMPARE(r.columns.first().name.toUpper(), column);
    QCOMPARE(int(r.columns.first().type), fieldType);
    const QVariant got = r.rows.first().first();
    // A null ends the test here: the last check compares with "=", which no null satisfies, so it
    // would count 0 rows.
    if (expected.isNull()) {
        QVERIFY2(got.isNull(), qPrintable(got.toString()));
        return;
    }
    // Compared first because QVariant's == converts between numeric types and would let an integer
    // pass for a double.
    QCOMPARE(got.typeId(), expected.typeId());
    QCOMPARE(got, expected);

    // the same value bound into a condition finds the row it wrote
    QCOMPARE(count(c(), QStringLiteral("ID = :id and %1 = :v").arg(column), p), 1);
}

// Brazil's summer time began at midnight until 2019, so a day like 4 November 2018 had no 00:00
// in local time. That day at midnight, bound in each way a screen binds a date and read back, is
// the day as typed: not refused, not NULL, not text.
void TestConnection::midnightSkippedBySummerTime()
{
    const bool hadTz = qEnvironmentVariableIsSet("TZ");
    const QByteArray oldTz = qgetenv("TZ");
    // the rule itself, so that no zone file is needed: UTC-3, summer time from the first Sunday of
    // November at 00:00 to the third Sunday of February
    qputenv("TZ", "BRT3BRST,M11.1.0/0,M2.3.0/0");
    // Makes the C library read TZ again; changing the variable alone may leave the old rule in
    // force.
    tzset();
    // A failed check returns from the function at once, so only a guard ensures that later tests
    // get their own time zone back.
    const auto restore = qScopeGuard([&] {
        if (hadTz)
            qputenv("TZ", oldTz);
        else
            qunsetenv("TZ");
        tzset();
    });
    const QDate day(2018, 11, 4);
    const QDateTime midnight(day, QTime(0, 0));
    // Checks the premise: if this midnight existed, the rest would pass without testing anything.
    QVERIFY2(!midnight.isValid(), "under this rule the day has no local midnight");

    Params p;
    p.setInteger(QStringLiteral("id"), 900);
    p.setDateTime(QStringLiteral("v"), midnight);
    QCOMPARE(c().execute(QStringLiteral("insert into TAVRO.TESTE_VALORES (ID, DATA) values (:id, :v)"), p), 1);
    // Declared after the time zone guard and so run before it: the row is deleted while the zone
    // is still the one set here.
    const auto cleanup = qScopeGuard([&] { c().execute(QStringLiteral("delete from TAVRO.TESTE_VALORES where ID = 900")); });
    const QVariant got = c().query(QStringLiteral("select DATA from TAVRO.TESTE_VALORES where ID = 900"))
                             .rows.first()
                             .first();
    // The type comes first, because toDateTime would also read a date that came back as text.
    QCOMPARE(got.typeId(), QMetaType::QDateTime);
    QVERIFY(got.toDateTime().isValid());
    QCOMPARE(got.toDateTime().date(), day);
    QCOMPARE(got.toDateTime().time(), QTime(0, 0));

    // as a plain value, the way the list binds its date
    Params plain;
    plain.setValue(QStringLiteral("v"), midnight);
    QCOMPARE(count(c(), QStringLiteral("ID = 900 and DATA = :v"), plain), 1);
    // A bare date must match the stored midnight just as the date-time did.
    plain.setValue(QStringLiteral("v"), day);
    QCOMPARE(count(c(), QStringLiteral("ID = 900 and DATA = :v"), plain), 1);
    // written into a dataset's field, as a value and as typed
    for (const QVariant& typed : {QVariant(midnight), QVariant(day), QVariant(QStringLiteral("04/11/2018")),
                                  QVariant(QStringLiteral("04/11/2018 00:00")),
                                  QVariant(QStringLiteral("2018-11-04 00:00:00"))}) {
        // "04/11/2018" has to be read day first, as 4 November. Read month first it would be 11
        // April, a day whose midnight exists, and the date check would fail.
        const QDateTime field = db::Field::convert(typed, FieldType::DateTime).toDateTime();
        QCOMPARE(field.date(), day);
        QCOMPARE(field.time(), QTime(0, 0));
    }
}

void TestConnection::emptyTextIsNull()
{
    c().execute(QStringLiteral("insert into TAVRO.TESTE_VALORES (ID, TEXTO) values (100, :t)"),
                Params().setText(QStringLiteral("t"), QString(QStringLiteral(""))));
    // The text was bound as a value, not as a null, yet the row has to be found by "is null".
    QCOMPARE(count(c(), QStringLiteral("ID = 100 and TEXTO is null")), 1);

    // The same rule inside an expression and with an untyped parameter: NVL has to fall through to
    // 'vazio'.
    const db::ResultSet r = c().query(QStringLiteral("select NVL(:t, 'vazio') R from dual"),
                                      Params().setValue(QStringLiteral("t"), QString(QStringLiteral(""))));
    QCOMPARE(r.value(0, QStringLiteral("R")).toString(), QStringLiteral("vazio"));
}

void TestConnection::parameterUsedTwice()
{
    // one parameter, named in two letter cases, bound once
    Params p;
    p.setInteger(QStringLiteral("id"), 110);
    p.setInteger(QStringLiteral("n"), 17);
    // INTEIRO takes :n and VALOR takes :N, but only n is set, so both columns receive 17 only if
    // names are matched without regard to case.
    QCOMPARE(c().execute(QStringLiteral("insert into TAVRO.TESTE_VALORES (ID, INTEIRO, VALOR) values (:id, :n, :N)"), p),
             1);
    // Here the one value is compared with an integer column and with a decimal one in the same
    // statement.
    const db::ResultSet r = c().query(
        QStringLiteral("select INTEIRO, VALOR from TAVRO.TESTE_VALORES where ID = :id and INTEIRO = :n and VALOR = :n"),
        p);
    QCOMPARE(r.rowCount(), 1);
    QCOMPARE(r.value(0, QStringLiteral("INTEIRO")).toLongLong(), 17);
    QCOMPARE(r.value(0, QStringLiteral("VALOR")).toDouble(), 17.0);
}

// Uses a second connection as the witness: it sees a row only once that row is committed, which
// the writing connection alone could not show.
void TestConnection::transactions()
{
    auto other = m_db->openAnother();
    const QString mine = QStringLiteral("ID between 200 and 299");
    QVERIFY(!c().inTransaction());

    c().startTransaction();
    QVERIFY(c().inTransaction());
    insertText(c(), 200, QVariant(), QStringLiteral("desfeito"));
    QCOMPARE(count(c(), mine), 1);
    QCOMPARE(count(*other, mine), 0); // not before the commit
    c().rollback();
    QVERIFY(!c().inTransaction());
    QCOMPARE(count(c(), mine), 0);

    c().startTransaction();
    // Transactions do not nest: a second start is an error and does not commit or undo the work in
    // progress.
    QVERIFY_THROWS_EXCEPTION(db::DbError, c().startTransaction());
    QVERIFY(c().inTransaction()); // the failed start leaves the open one alone
    insertText(c(), 201, QVariant(), QStringLiteral("gravado"));
    c().commit();
    QVERIFY(!c().inTransaction());
    // One row, not two: 200 was rolled back and only 201 was committed.
    QCOMPARE(count(*other, mine), 1);

    // outside a transaction every statement stands by itself
    insertText(c(), 202, QVariant(), QStringLiteral("sozinho"));
    QCOMPARE(count(*other, mine), 2);
    // Its reads must not leave a transaction open, or it could go on seeing old data or hold
    // locks.
    QVERIFY(!other->inTransaction());
}

// As the closing of a GTA runs its procedure: statements, a procedure call and COMMIT in one
// anonymous block, inside the transaction that a screen opened.
void TestConnection::blockWithProcedureAndCommit()
{
    auto other = m_db->openAnother();
    c().startTransaction();
    const QStringList block{
        QStringLiteral("BEGIN"),
        QStringLiteral("  insert into TAVRO.TESTE_VALORES (ID, TEXTO) values (:id, 'bloco');"),
        QStringLiteral("  update TAVRO.TESTE_VALORES set INTEIRO = 5 where ID = :id;"),
        QStringLiteral("  TAVRO.PKG_TAVRO.SET_EMPRESA(:empresa);"),
        QStringLiteral("  NULL;"),
        QStringLiteral("  COMMIT;"),
        QStringLiteral("END;"),
    };
    // The id serves two statements of the block, and the company goes in as a float although it is
    // read back as the integer 7.
    c().execute(block, Params().setInteger(QStringLiteral("id"), 300).setFloat(QStringLiteral("empresa"), 7));
    // The COMMIT inside the block has to be noticed by the connection, or it would still report an
    // open transaction.
    QVERIFY(!c().inTransaction());
    QCOMPARE(count(*other, QStringLiteral("ID = 300 and INTEIRO = 5 and TEXTO = 'bloco'")), 1);
    QCOMPARE(c().query(QStringLiteral("select TAVRO.PKG_TAVRO.Get_Empresa EMPRESA from dual"))
                 .value(0, QStringLiteral("EMPRESA"))
                 .toLongLong(),
             7);
    // The company set belongs to the session, so it is put back to 1, the company made in
    // initTestCase, before other tests use this connection.
    c().execute(QStringLiteral("BEGIN TAVRO.PKG_TAVRO.SET_EMPRESA(1); END;"));
}

// Gives a characteristic part of each server's message. Table names appear in it as the server
// knows them: TAVRO.NAO_EXISTE becomes TAVRO__NAO_EXISTE in SQLite and tavro.nao_existe in
// PostgreSQL.
void TestConnection::serverErrorsCarryRawText_data()
{
    QTest::addColumn<QString>("statement");
    QTest::addColumn<QString>("onSqlite");
    QTest::addColumn<QString>("onPostgres");

    QTest::newRow("syntax error") << QStringLiteral("select * frm TAVRO.TESTE_VALORES")
                                  << QStringLiteral("near \"frm\": syntax error")
                                  << QStringLiteral("syntax error at or near \"frm\"");
    // Reuses the number of the DIA from initTestCase under a new ID, so only the unique key on the
    // number can refuse it.
    QTest::newRow("unique DIA number")
        << QStringLiteral("insert into TAVRO_PEC.DIA (ID_DIA, NUMERO_DIA, ID_GTA) values (2, '1050000000000001', 1)")
        << QStringLiteral("UNIQUE constraint failed: TAVRO_PEC__DIA.NUMERO_DIA")
        << QStringLiteral("duplicate key value violates unique constraint");
    QTest::newRow("missing table") << QStringLiteral("select * from TAVRO.NAO_EXISTE")
                                   << QStringLiteral("no such table: TAVRO__NAO_EXISTE")
                                   << QStringLiteral("relation \"tavro.nao_existe\" does not exist");
}

void TestConnection::serverErrorsCarryRawText()
{
    QFETCH(QString, statement);
    QFETCH(QString, onSqlite);
    QFETCH(QString, onPostgres);

    const QString raw = failureOf(c(), statement);
    const QString expected = TestDb::backend() == QLatin1String("postgres") ? onPostgres : onSqlite;
    // Contained, not equal, since a server may put more around the expected part, such as the name
    // of the constraint.
    QVERIFY2(raw.contains(expected), qPrintable(raw));
    // the connection goes on working
    QCOMPARE(c().query(QStringLiteral("select 1 X from dual")).value(0, QStringLiteral("X")).toLongLong(), 1);
    QVERIFY(!c().inTransaction());
}

// Three calls on two connections must give n, n + 1 and n + 2. A sequence that handed out numbers
// in blocks per session would fail at the third.
void TestConnection::sequences()
{
    const QString next = QStringLiteral("SELECT TAVRO_PEC.SQ_GTA.NEXTVAL SEQUENCIAL FROM DUAL");
    const db::ResultSet first = c().query(next);
    QCOMPARE(first.columns.first().type, FieldType::Integer);
    const qint64 n = first.value(0, QStringLiteral("SEQUENCIAL")).toLongLong();
    QCOMPARE(c().query(next).value(0, QStringLiteral("SEQUENCIAL")).toLongLong(), n + 1);
    // one sequence for every session
    auto other = m_db->openAnother();
    QCOMPARE(other->query(next).value(0, QStringLiteral("SEQUENCIAL")).toLongLong(), n + 2);

    // inside an insert, as the import numbers its DIAs
    for (qint64 id : {700, 701})
        c().execute(QStringLiteral("insert into TAVRO.TESTE_VALORES (ID, INTEIRO) values (:id, TAVRO_PEC.SQ_DIA.NEXTVAL)"),
                    Params().setInteger(QStringLiteral("id"), id));
    // Ordered by ID so that row 0 is the first insert and row 1 the second, which must have
    // received the next number.
    const db::ResultSet r = c().query(
        QStringLiteral("select INTEIRO from TAVRO.TESTE_VALORES where ID in (700, 701) order by ID"));
    QCOMPARE(r.rowCount(), 2);
    QCOMPARE(r.rows[1][0].toLongLong(), r.rows[0][0].toLongLong() + 1);

    // An unknown sequence has to be an error; it must not be made on the fly or give null.
    QVERIFY(!failureOf(c(), QStringLiteral("SELECT TAVRO_PEC.SQ_NAO_EXISTE.NEXTVAL SEQUENCIAL FROM DUAL")).isEmpty());
}

// Of Boi, boi and BOI, 'b%' finds one, 'B%' two and '%oi' two; a LIKE that ignores case would find
// all three each time. SQLite's LIKE does so for ASCII letters unless told otherwise.
void TestConnection::likeIsCaseSensitive()
{
    insertText(c(), 400, QVariant(), QStringLiteral("Boi"));
    insertText(c(), 401, QVariant(), QStringLiteral("boi"));
    insertText(c(), 402, QVariant(), QStringLiteral("BOI"));
    const QString range = QStringLiteral("ID between 400 and 402 and ");
    QCOMPARE(count(c(), range + QStringLiteral("TEXTO like 'b%'")), 1);
    QCOMPARE(count(c(), range + QStringLiteral("TEXTO like :p"), Params().setText(QStringLiteral("p"), QStringLiteral("B%"))),
             2);
    QCOMPARE(count(c(), range + QStringLiteral("TEXTO like '%oi'")), 2);
}

void TestConnection::renderedExpressions_data()
{
    QTest::addColumn<QString>("expression");
    QTest::addColumn<QVariant>("expected");

    // Must stay equal to the date that renderedExpressions binds as :d, since the expected values
    // are worked out from it.
    const QDateTime d(QDate(2024, 3, 15), QTime(13, 45, 10));
    // From 1 January to 15 March 13:45:10 there are 2 whole months, then 14 days and 49510
    // seconds. The rest counts in months of 31 days: 14.573 / 31 = 0.4701, so the result is about
    // 2.4701.
    const double fraction = (14 + (13 * 3600 + 45 * 60 + 10) / 86400.0) / 31;

    QTest::newRow("NVL of null") << QStringLiteral("NVL(NULL, 'x')") << QVariant(QStringLiteral("x"));
    QTest::newRow("NVL of a value") << QStringLiteral("NVL('a', 'x')") << QVariant(QStringLiteral("a"));
    QTest::newRow("TRUNC of a number") << QStringLiteral("TRUNC(7.89)") << QVariant(qint64(7));
    // TRUNC cuts towards zero; rounding down would give -8.
    QTest::newRow("TRUNC of a negative number") << QStringLiteral("TRUNC(-7.89)") << QVariant(qint64(-7));
    QTest::newRow("TRUNC to decimals") << QStringLiteral("TRUNC(7.891, 2)") << QVariant(7.89);
    QTest::newRow("TRUNC of a date") << QStringLiteral("TRUNC(:d)") << QVariant(d.date().startOfDay());
    QTest::newRow("TRUNC of a date to the month")
        << QStringLiteral("TRUNC(:d, 'MM')") << QVariant(QDate(2024, 3, 1).startOfDay());
    QTest::newRow("MONTHS_BETWEEN") << QStringLiteral("MONTHS_BETWEEN(:d, TRUNC(:d, 'YYYY'))")
                                    << QVariant(2 + fraction);
    QTest::newRow("LPAD with zeros") << QStringLiteral("LPAD('7', 3, '0')") << QVariant(QStringLiteral("007"));
    // A text longer than the width loses its end, not its beginning.
    QTest::newRow("LPAD cuts a longer text") << QStringLiteral("LPAD('12345', 3)") << QVariant(QStringLiteral("123"));
    QTest::newRow("RPAD") << QStringLiteral("RPAD('ab', 4, '*')") << QVariant(QStringLiteral("ab**"));
    // In UTF-8 these four letters take six bytes, so counting bytes would cut inside the third
    // letter.
    QTest::newRow("SUBSTR counts letters") << QStringLiteral("SUBSTR('Ação bovina', 1, 4)")
                                           << QVariant(QStringLiteral("Ação"));
    // The bound number has 15 digits, so SUBSTR keeps them all and LPAD puts one zero in front to
    // make 16.
    QTest::newRow("DIA number of the import") << QStringLiteral("LPAD(SUBSTR(:n, 1, 16), 16, '0')")
                                              << QVariant(QStringLiteral("0123456789012345"));
    // A number format keeps a place for the sign, blank for a positive number, so two digits come
    // out as three characters.
    QTest::newRow("TO_CHAR keeps the sign blank") << QStringLiteral("to_char(5,'09')") << QVariant(QStringLiteral(" 05"));
    QTest::newRow("company list text") << QStringLiteral("to_char(12,'09')||' - '||'Frigorífico'")
                                       << QVariant(QStringLiteral(" 12 - Frigorífico"));
    // SQLite's own UPPER and LOWER change only ASCII letters, so these two rows fail unless
    // accented ones are handled as well.
    QTest::newRow("UPPER of accented text") << QStringLiteral("UPPER('ação é ü')") << QVariant(QStringLiteral("AÇÃO É Ü"));
    QTest::newRow("LOWER of accented text") << QStringLiteral("LOWER('AÇÃO')") << QVariant(QStringLiteral("ação"));
}

void TestConnection::renderedExpressions()
{
    QFETCH(QString, expression);
    QFETCH(QVariant, expected);

    // Both parameters are passed with every expression, though many use neither, so a parameter
    // that the statement does not name must be accepted.
    const Params p = Params()
                         .setDateTime(QStringLiteral("d"), QDateTime(QDate(2024, 3, 15), QTime(13, 45, 10)))
                         .setText(QStringLiteral("n"), QStringLiteral("123456789012345"));
    const db::ResultSet r = c().query(QStringLiteral("select %1 R from dual").arg(expression), p);
    QCOMPARE(r.rowCount(), 1);
    const QVariant got = r.value(0, QStringLiteral("R"));
    // The type of the expected value selects how strictly the result is compared.
    switch (expected.typeId()) {
    case QMetaType::QString:
        QCOMPARE(got.typeId(), int(QMetaType::QString));
        QCOMPARE(got.toString(), expected.toString());
        break;
    case QMetaType::QDateTime:
        QCOMPARE(r.columns.first().type, FieldType::DateTime);
        QCOMPARE(got.toDateTime(), expected.toDateTime());
        break;
    case QMetaType::LongLong:
        // A whole number may come back as an integer or as a float, depending on how the server
        // types the expression; only its value must be exact.
        QVERIFY2(r.columns.first().type == FieldType::Integer || r.columns.first().type == FieldType::Float,
                 qPrintable(got.toString()));
        QCOMPARE(got.toDouble(), expected.toDouble());
        break;
    default:
        QCOMPARE(r.columns.first().type, FieldType::Float);
        // The month fraction is calculated by the server and here in different ways, so the last
        // digits may differ.
        QVERIFY2(qAbs(got.toDouble() - expected.toDouble()) < 1e-9, qPrintable(got.toString()));
    }
}

void TestConnection::sysdateAndUser()
{
    const db::ResultSet now = c().query(QStringLiteral("select SYSDATE \"Data\" from DUAL"));
    QCOMPARE(now.columns.first().type, FieldType::DateTime);
    const QDateTime server = now.value(0, QStringLiteral("Data")).toDateTime();
    // The server's time must agree with the local clock to within a second. A time given in UTC
    // would fail wherever local time differs from it.
    QVERIFY2(qAbs(server.secsTo(QDateTime::currentDateTime())) <= 1, qPrintable(db::isoDateTime(server)));

    const db::ResultSet today = c().query(QStringLiteral("select TRUNC(SYSDATE) D from DUAL"));
    QCOMPARE(today.value(0, QStringLiteral("D")).toDateTime(), server.date().startOfDay());

    const QString user = c().query(QStringLiteral("select user \"USER\" from dual")).value(0, QStringLiteral("USER")).toString();
    QVERIFY(!user.isEmpty());
    // The name is expected in capitals on both backends, whatever the case in which the server
    // keeps its users.
    QCOMPARE(user, user.toUpper());
    QCOMPARE(c().databaseUser(), user);
    QCOMPARE(c().query(QStringLiteral("select TRIM(USER) U from dual")).value(0, QStringLiteral("U")).toString(), user);
    if (TestDb::backend() == QLatin1String("sqlite"))
        QCOMPARE(user, QStringLiteral("TESTE")); // the user of the connection string
}

// Four rows are enough to tell sorting from row order: by INTEIRO they run a, b, null, c, while by
// ID they start with c. VALOR then splits them into the groups 500-501 and 502-503.
void TestConnection::listAggregateAndWindow()
{
    insertText(c(), 500, qint64(3), QStringLiteral("c"));
    insertText(c(), 501, qint64(1), QStringLiteral("a"));
    insertText(c(), 502, qint64(2), QStringLiteral("b"));
    insertText(c(), 503, qint64(2), QString());
    c().execute(QStringLiteral("update TAVRO.TESTE_VALORES set VALOR = 1 where ID in (500, 501)"));
    c().execute(QStringLiteral("update TAVRO.TESTE_VALORES set VALOR = 2 where ID in (502, 503)"));

    // The common end of the statements below. It begins with a blank because it is joined straight
    // onto the select list.
    const QString range = QStringLiteral(" from TAVRO.TESTE_VALORES where ID between 500 and 503");
    // nulls are left out; the order is the one asked for, not the order of the rows
    QCOMPARE(c().query(QStringLiteral("select LISTAGG(TEXTO, ', ') WITHIN GROUP (ORDER BY INTEIRO) L") + range)
                 .value(0, QStringLiteral("L"))
                 .toString(),
             QStringLiteral("a, b, c"));
    // Numbers are listed as plain integers, without decimals, and the repeated 2 is kept.
    QCOMPARE(c().query(QStringLiteral("select LISTAGG(INTEIRO, '/') WITHIN GROUP (ORDER BY INTEIRO) L") + range)
                 .value(0, QStringLiteral("L"))
                 .toString(),
             QStringLiteral("1/2/2/3"));

    const db::ResultSet grouped = c().query(
        QStringLiteral("select VALOR, LISTAGG(TEXTO, '; ') WITHIN GROUP (ORDER BY INTEIRO) L") + range
        + QStringLiteral(" group by VALOR order by VALOR"));
    QCOMPARE(grouped.rowCount(), 2);
    // Row 500 holds c and comes first by ID, but a has the lower INTEIRO.
    QCOMPARE(grouped.value(0, QStringLiteral("L")).toString(), QStringLiteral("a; c"));
    // The null in this group leaves no separator behind.
    QCOMPARE(grouped.value(1, QStringLiteral("L")).toString(), QStringLiteral("b"));

    // Over no rows at all the list is null, not an empty text.
    QVERIFY(c().query(QStringLiteral("select LISTAGG(TEXTO, ', ') WITHIN GROUP (ORDER BY INTEIRO) L "
                                     "from TAVRO.TESTE_VALORES where ID = -1"))
                .value(0, QStringLiteral("L"))
                .isNull());

    // The window count repeats the total of the whole result on each row without grouping the
    // rows.
    const db::ResultSet window =
        c().query(QStringLiteral("select ID, COUNT(*) OVER () TOTAL") + range + QStringLiteral(" order by ID"));
    QCOMPARE(window.rowCount(), 4);
    for (int i = 0; i < window.rowCount(); ++i)
        QCOMPARE(window.value(i, QStringLiteral("TOTAL")).toLongLong(), 4);
}

// The host's SQL allows DELETE without FROM, which the backends' servers do not, so the statement
// has to be completed when it is rendered. The row counts show that the condition survived.
void TestConnection::deleteWithoutFrom()
{
    for (qint64 id : {600, 601, 602})
        insertText(c(), id, qint64(1), QStringLiteral("apagar"));
    QCOMPARE(c().execute(QStringLiteral("update TAVRO.TESTE_VALORES set INTEIRO = 2 where ID between 600 and 602")), 3);
    const Params range = Params().setInteger(QStringLiteral("a"), 600).setInteger(QStringLiteral("b"), 601);
    // The comment stands between DELETE and the table name, exactly where FROM has to be added.
    QCOMPARE(c().execute(QStringLiteral("DELETE /*PRG# 7386*/ TAVRO.TESTE_VALORES WHERE ID between :a and :b"), range), 2);
    QCOMPARE(count(c(), QStringLiteral("ID between 600 and 602")), 1);
    QCOMPARE(c().execute(QStringLiteral("delete TAVRO.TESTE_VALORES where ID = 602")), 1);
    // Deleting nothing is no error; it just reports 0 rows.
    QCOMPARE(c().execute(QStringLiteral("delete TAVRO.TESTE_VALORES where ID = 602")), 0);
}

// Works on a second connection so that the shared one stays open for the tests that follow.
void TestConnection::closedConnection()
{
    auto other = m_db->openAnother();
    QVERIFY(other->isOpen());
    other->close();
    QVERIFY(!other->isOpen());
    QVERIFY_THROWS_EXCEPTION(db::DbError, other->query(QStringLiteral("select 1 X from dual")));
    QVERIFY_THROWS_EXCEPTION(db::DbError, other->execute(QStringLiteral("delete TAVRO.TESTE_VALORES where ID = 0")));
    QVERIFY_THROWS_EXCEPTION(db::DbError, other->startTransaction());
    other->close(); // closing twice is harmless
    QVERIFY(c().isOpen());
}

// Category tavro.sql, when switched on: time, rows, the text as sent and the values by placeholder;
// never the value of a secret parameter, nor a failed statement left out.
QStringList g_logged;
// Qt takes a plain function as message handler, so the lines go to a global list. Messages of
// other categories are dropped while it is installed.
void keepLog(QtMsgType, const QMessageLogContext& context, const QString& message)
{
    if (qstrcmp(context.category, "tavro.sql") == 0)
        g_logged << message;
}

void TestConnection::statementLog()
{
    g_logged.clear();
    const QtMessageHandler previous = qInstallMessageHandler(keepLog);
    // Puts back both the filter rules and the handler even when a check fails, so that later tests
    // neither log nor lose their messages.
    const auto restore = qScopeGuard([&] {
        QLoggingCategory::setFilterRules(QString());
        qInstallMessageHandler(previous);
    });
    c().query(QStringLiteral("select ID from TAVRO.TESTE_VALORES where 1 = 0"));
    QVERIFY(g_logged.isEmpty()); // off by default

    QLoggingCategory::setFilterRules(QStringLiteral("tavro.sql.debug=true"));
    Params p;
    p.setText(QStringLiteral("NUMERO"), QStringLiteral("1050000000000001"));
    // Both parameters are bound as text and used in the same condition, so the line must show the
    // one and mask the other.
    p.setText(QStringLiteral("SENHA_USUARIO"), QStringLiteral("segredo-de-teste"));
    const db::ResultSet r = c().query(
        QStringLiteral("select NUMERO_DIA from TAVRO_PEC.DIA where NUMERO_DIA = :NUMERO and NUMERO_DIA <> :SENHA_USUARIO"), p);
    QCOMPARE(r.rowCount(), 1);
    // One statement gives exactly one line; the query made before the category was switched on
    // must not turn up late.
    QCOMPARE(g_logged.size(), 1);
    const QString line = g_logged.first();
    QVERIFY2(line.contains(QStringLiteral(" ms, 1 rows:")), qPrintable(line));
    // The log has to show the text as rendered for the backend, not the host's SQL passed to
    // query.
    QVERIFY2(line.contains(c().renderedText(QStringLiteral("select NUMERO_DIA from TAVRO_PEC.DIA where NUMERO_DIA = "
                                                           ":NUMERO and NUMERO_DIA <> :SENHA_USUARIO")).first()),
             qPrintable(line));
    QVERIFY2(line.contains(QStringLiteral("?1 NUMERO = '1050000000000001'")), qPrintable(line));
    QVERIFY2(line.contains(QStringLiteral("SENHA_USUARIO = ***")), qPrintable(line));
    QVERIFY2(!line.contains(QStringLiteral("segredo")), qPrintable(line));

    QVERIFY(!failureOf(c(), QStringLiteral("update TAVRO.TESTE_VALORES set NAO_EXISTE = 1")).isEmpty());
    // The failed update adds its own line, the second since logging was switched on.
    QCOMPARE(g_logged.size(), 2);
    QVERIFY2(g_logged.last().contains(QStringLiteral("failed:")), qPrintable(g_logged.last()));
    // A password written into the statement itself has no parameter to be masked by, so it has to
    // be cut out of the text.
    QCOMPARE(db::sqllog::shownText(QStringLiteral("ALTER USER X IDENTIFIED BY segredo")),
             QStringLiteral("ALTER USER X IDENTIFIED BY ***"));
}

// A result of many rows is kept in chunks of rows: each value, null and type must come back where
// it was, on both sides of every chunk's edge, through the connection, a copy of its rows and a
// query over it; an expression column that turns from integers to fractions late in the result
// turns its earlier values (in earlier chunks) into fractions too.
void TestConnection::manyRowsReadWhole_data()
{
    QTest::addColumn<QString>("through");
    QTest::newRow("connection") << QStringLiteral("connection");
    QTest::newRow("copy of the rows") << QStringLiteral("copy");
    QTest::newRow("query") << QStringLiteral("query");
}

// Reads the same 1500 rows by three routes into plain lists and then checks them all with one
// loop. Row i holds i in INTEIRO unless 5 divides it, i / 100 in VALOR, and a text unless 3
// divides it, so a value that slips by even one row is noticed.
void TestConnection::manyRowsReadWhole()
{
    QFETCH(QString, through);
    // The SQL below repeats these numbers as literals (1499, 100000, 101400), so they have to be
    // changed together.
    constexpr int kRows = 1500;
    constexpr qint64 kFirst = 100000;
    const bool postgres = c().dialect().name() == QLatin1String("postgres");
    // The test runs once per route but the rows stay in the table, so only the first run inserts
    // them.
    if (count(c(), QStringLiteral("ID >= %1").arg(kFirst)) == 0)
        c().executeNative(QString::fromUtf8(
            postgres ? "INSERT INTO tavro.teste_valores (id, inteiro, valor, texto, data) SELECT 100000 + i,"
                       " CASE WHEN i % 5 = 0 THEN NULL ELSE i END, i / 100.0,"
                       " CASE WHEN i % 3 = 0 THEN NULL ELSE 'Ação ' || i END,"
                       " TIMESTAMP '2024-01-01 06:30:15' + (i % 365) * INTERVAL '1 day'"
                       " FROM generate_series(0, 1499) i"
                     : "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 1499)"
                       " INSERT INTO TAVRO__TESTE_VALORES (ID, INTEIRO, VALOR, TEXTO, DATA) SELECT 100000 + i,"
                       " CASE WHEN i % 5 = 0 THEN NULL ELSE i END, i / 100.0,"
                       " CASE WHEN i % 3 = 0 THEN NULL ELSE 'Ação ' || i END,"
                       " strftime('%Y-%m-%d %H:%M:%S', '2024-01-01 06:30:15', '+' || (i % 365) || ' days') FROM n"));
    // MISTO takes INTEIRO for rows 0 to 1399 and VALOR for the last 100, so the first real
    // fraction, 14.01, comes at row 1401, long after the column began with integers.
    const QString sql = QStringLiteral(
        "select ID, INTEIRO, VALOR, TEXTO, DATA, case when ID < 101400 then INTEIRO else VALOR end MISTO "
        "from TAVRO.TESTE_VALORES where ID >= 100000 order by ID");

    QList<QList<QVariant>> rows;
    QList<db::Column> columns;
    if (through == QLatin1String("query")) {
        db::Query q(&c());
        q.setSql(sql);
        q.open();
        for (int f = 0; f < q.fieldCount(); ++f)
            columns << db::Column{q.field(f)->name(), q.field(f)->type()};
        // Reads by row and field number, without moving the query's current row, which only the
        // locate below has to set.
        for (int r = 0; r < q.recordCount(); ++r) {
            QList<QVariant> values;
            for (int f = 0; f < q.fieldCount(); ++f)
                values << q.value(r, f);
            rows << values;
        }
        // and the values found where they are
        QVERIFY(q.locate(QStringLiteral("TEXTO"), QStringLiteral("Ação 1498")));
        // The rows are ordered by ID from 100000 without gaps, so the text of row 1498 is found at
        // index 1498. That row has a text because 3 does not divide 1498.
        QCOMPARE(q.currentRow(), 1498);
    } else {
        db::ResultSet r = c().query(sql);
        if (through == QLatin1String("copy")) {
            const db::ResultSet copy = r;
            // The original is emptied before it is filled again from the copy, so the copy must
            // keep the rows alive by itself.
            r = db::ResultSet();
            r = copy;
            QVERIFY(r.rows == copy.rows);
        }
        columns = r.columns;
        // Each row is turned into a list of its own, which stays valid after the result goes out
        // of scope.
        for (const db::RowValues row : r.rows)
            rows << row.toList();
    }
    QCOMPARE(rows.size(), kRows);
    QCOMPARE(columns.size(), 6);
    QCOMPARE(int(columns[1].type), int(FieldType::Integer));
    QCOMPARE(int(columns[2].type), int(FieldType::Float));
    QCOMPARE(int(columns[3].type), int(FieldType::Text));
    QCOMPARE(int(columns[4].type), int(FieldType::DateTime));
    // The late fractions decide the type of the whole MISTO column, though most of its values are
    // integers.
    QCOMPARE(int(columns[5].type), int(FieldType::Float));
    for (int i = 0; i < kRows; ++i) {
        const QList<QVariant>& row = rows[i];
        // Goes into the failure message, so that a wrong value can be located among the 1500 rows.
        const QString where = QStringLiteral("row %1: %2").arg(i).arg(QVariant(row).toStringList().join(u'|'));
        QVERIFY2(row.size() == 6, qPrintable(where));
        QVERIFY2(row[0] == QVariant(kFirst + i), qPrintable(where));
        QVERIFY2(i % 5 == 0 ? row[1].isNull() : row[1] == QVariant(qint64(i)), qPrintable(where));
        QVERIFY2(row[2] == QVariant(i / 100.0), qPrintable(where));
        QVERIFY2(i % 3 == 0 ? row[3].isNull() : row[3] == QVariant(QStringLiteral("Ação %1").arg(i)), qPrintable(where));
        QVERIFY2(row[4] == QVariant(QDateTime(QDate(2024, 1, 1).addDays(i % 365), QTime(6, 30, 15))), qPrintable(where));
        // Row 7 expects 7.0, row 10 null, row 1399 still 1399.0 and row 1401 then 14.01.
        const QVariant misto = i < 1400 ? (i % 5 == 0 ? QVariant() : QVariant(double(i))) : QVariant(i / 100.0);
        // The early whole numbers must themselves have become doubles; a column marked Float that
        // still held integers would pass the check on the value alone.
        QVERIFY2(row[5].isNull() == misto.isNull() && (misto.isNull() || row[5].typeId() == QMetaType::Double),
                 qPrintable(where));
        QVERIFY2(misto.isNull() || row[5].toDouble() == misto.toDouble(), qPrintable(where));
    }
}

// The connection needs no window or font, so a core application is enough and the tests run
// without a display.
QTEST_GUILESS_MAIN(TestConnection)
#include "tst_connection.moc"

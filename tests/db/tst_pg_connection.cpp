// What only the PostgreSQL backend does: libpq values and types, statement atomicity inside a
// transaction, and the raw texts of a connection the server dropped.

#include "TestDb.h"
#include "db/DbError.h"
#include "db/Dialect.h"

#include <QtTest>

using db::FieldType;
using db::ParamType;
using db::Params;

namespace {

// The text the host's own translation gives for a lost connection, held as the UTF-8 bytes of the
// source and decoded with fromUtf8 before it is compared. It differs from the userMessage that
// DbError carries for the same loss, so the two cannot stand in for each other.
const char* const kLost = "Conexão com o banco de dados perdida. Feche a tela e entre novamente.";

// What this returns depends on the session passed: another connection sees committed rows only,
// which is how the tests tell written work from pending work. The condition is pasted into the SQL
// as it stands, so it must be a complete expression; an empty one counts the whole table.
qint64 count(db::Connection& c, const QString& where = QString())
{
    const QString sql = QStringLiteral("select count(*) N from TAVRO_PEC.MOTIVO_DESCLASSIFICACAO") +
                        (where.isEmpty() ? QString() : QStringLiteral(" where ") + where);
    return c.query(sql).value(0, QStringLiteral("N")).toLongLong();
}

// CODIGO is left out and so stays null, and DESCRICAO gets the fixed text 'x'.
// failedStatementInTransaction relies on both when it looks for traces of a failed update. Outside
// a transaction the row is committed at once.
void insertReason(db::Connection& c, const QString& sigla)
{
    c.execute(QStringLiteral("insert into TAVRO_PEC.MOTIVO_DESCLASSIFICACAO (SIGLA, DESCRICAO) values (:s, 'x')"),
              Params().setText(QStringLiteral("s"), sigla));
}

// Runs the statement through query(), inserts included, and turns the exception into its raw text.
// An empty result means that the statement succeeded, so callers must check for a non-empty text
// or for a known part of it.
QString failureOf(db::Connection& c, const QString& sql)
{
    try {
        c.query(sql);
    } catch (const db::DbError& e) {
        return e.message();
    }
    return QString();
}

// The error of a statement that must fail (an empty one when it does not).
db::DbError errorOf(db::Connection& c, const QString& sql)
{
    // The error is returned by value, so a caller can first put the server back in order and
    // compare message() and userMessage() afterwards. When nothing fails, the empty message makes
    // those later comparisons fail too.
    try {
        c.query(sql);
    } catch (const db::DbError& e) {
        return e;
    }
    return db::DbError(QString());
}

// Identifies the session: a different number later means that a new server process serves the
// connection. Asking is itself a statement, so the old number has to be read before the session is
// ended.
qint64 backendPid(db::Connection& c)
{
    return c.query(QStringLiteral("select pg_backend_pid() PID from dual")).value(0, QStringLiteral("PID")).toLongLong();
}

// Ends the server process of a session, from another one, and waits until it is gone.
void endSession(db::Connection& other, qint64 pid)
{
    // pg_terminate_backend takes a 32-bit integer while the pid is bound as a qint64, hence the
    // CAST in both statements.
    const Params p = Params().setInteger(QStringLiteral("pid"), pid);
    // A true answer means that the signal was sent, not that the process has gone, which is why
    // the wait below follows. A failing QVERIFY leaves this helper only; the calling test is
    // marked as failed but runs on.
    QVERIFY(other.query(QStringLiteral("select pg_terminate_backend(CAST(:pid AS integer)) OK from dual"), p)
                .value(0, QStringLiteral("OK"))
                .toBool());
    // The macro runs the query again on each try, for up to 10 seconds. Without the wait, the next
    // statement of the ended session could still find its server process alive and succeed.
    QTRY_COMPARE_WITH_TIMEOUT(
        other.query(QStringLiteral("select count(*) N from pg_stat_activity where pid = CAST(:pid AS integer)"), p)
            .value(0, QStringLiteral("N"))
            .toLongLong(),
        0, 10000);
}

// The key/value connection string as a URI, to open the same database the other way libpq knows.
QString asUri(const QString& keyValues)
{
    // Splits at blanks and at the first '=' of each part, so the values must hold no blanks or
    // quotes. A key given twice keeps its last value, because insert() replaces the earlier one.
    QMap<QString, QString> kv;
    for (const QString& part : keyValues.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const qsizetype eq = part.indexOf(QLatin1Char('='));
        kv.insert(part.left(eq), part.mid(eq + 1));
    }
    QUrlQuery q;
    q.addQueryItem(QStringLiteral("host"), kv.value(QStringLiteral("host")));
    q.addQueryItem(QStringLiteral("port"), kv.value(QStringLiteral("port"), QStringLiteral("5432")));
    // The arg() call with three arguments fills the places in one pass, so a percent sequence in
    // the encoded query is not mistaken for a place marker.
    return QStringLiteral("postgresql://%1@/%2?%3")
        .arg(kv.value(QStringLiteral("user")), kv.value(QStringLiteral("dbname")), q.toString(QUrl::FullyEncoded));
}

} // namespace

// Qt Test runs the slots in the order declared here, and a slot ending in _data supplies the rows
// for the one of the same name. The class has no fields: a test that needs a database makes its
// own TestDb, and several of them count on the reasons table being empty at the start.
class TestPgConnection : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void openFailsWithServerText();
    void noPasswordInFailures_data();
    void noPasswordInFailures();
    void failuresInTheClerksWords();
    void openByUri();
    void boundValues_data();
    void boundValues();
    void resultTypes_data();
    void resultTypes();
    void columnNamesAndRowsAffected();
    void failedStatementInTransaction_data();
    void failedStatementInTransaction();
    void rollbackAfterFailedStatement();
    void transactions();
    void nativeScripts();
    void lostConnection_data();
    void lostConnection();
    void sessionMadeAnew();
    void sessionNotMadeWhileServerAway();
    void preparedStatements_data();
    void preparedStatements();
    void preparedStatementsGiveWay();
    void resultColumnsFollowTheTable();
    void preparedStatementsPlannedOnce_data();
    void preparedStatementsPlannedOnce();
};

void TestPgConnection::initTestCase()
{
    // A failure in initTestCase makes Qt Test run none of the other slots, so against another
    // backend there is one clear failure instead of a long row of misleading ones.
    QCOMPARE(TestDb::backend(), QStringLiteral("postgres"));
}

void TestPgConnection::openFailsWithServerText()
{
    try {
        // libpq reads a host that starts with a slash as the directory of a Unix socket. As the
        // directory does not exist, opening fails at once and without the network, and the server
        // text names the path that the checks look for.
        db::Connection::open(QStringLiteral("host=/nonexistent-tavro-dir port=54329 dbname=plant connect_timeout=5"));
        QFAIL("opening should fail");
    } catch (const db::DbError& e) {
        QVERIFY2(e.message().contains(QLatin1String("/nonexistent-tavro-dir")), qPrintable(e.message()));
        QVERIFY2(e.message().contains(QLatin1String("connection to server")), qPrintable(e.message()));
    }
}

// Each row gives a connection string that cannot be opened, the pieces of its password, and the
// text the user should see. The pieces are listed separately because a parser may cut the password
// at a blank and quote just one half.
void TestPgConnection::noPasswordInFailures_data()
{
    QTest::addColumn<QString>("conninfo");
    QTest::addColumn<QStringList>("secrets");
    QTest::addColumn<QString>("userMessage");
    // Shared by the three rows whose string cannot be parsed. The last row parses and fails later,
    // when connecting, so it expects a different text.
    const QString unreadable = QStringLiteral("O endereço do banco de dados não pôde ser lido. Confira-o com o suporte.");
    // "%zz" is not a valid percent escape. libpq quotes the offending token in its complaint, and
    // here that token is part of the password.
    QTest::newRow("address with a bad percent sign")
        << QStringLiteral("postgresql://postgres:Secr3t%zz@/plant?host=/nonexistent-tavro-dir")
        << QStringList{QStringLiteral("Secr3t")} << unreadable;
    // Without quotes the password ends at the blank, and libpq takes "PartTwo" for a keyword that
    // lacks its '='. Its message would quote that second half, so hiding the value of password=
    // alone is not enough.
    QTest::newRow("password with a blank")
        << QStringLiteral("host=/nonexistent-tavro-dir password=Secr3t PartTwo")
        << QStringList{QStringLiteral("Secr3t"), QStringLiteral("PartTwo")} << unreadable;
    QTest::newRow("quoted password left open")
        << QStringLiteral("host=/nonexistent-tavro-dir password='Secr3t PartTwo")
        << QStringList{QStringLiteral("Secr3t"), QStringLiteral("PartTwo")} << unreadable;
    QTest::newRow("server not there")
        << QStringLiteral("host=/nonexistent-tavro-dir port=54329 password=Secr3tWord connect_timeout=5")
        << QStringList{QStringLiteral("Secr3tWord")}
        << QStringLiteral("Não foi possível conectar ao servidor do banco de dados. Confira se ele está no ar e se a "
                          "rede está ligada, e tente de novo.");
}

// Whatever libpq says of a connection string it cannot use, no piece of the password reaches the
// error's texts (shown to the user, kept for support, printed by the host program).
void TestPgConnection::noPasswordInFailures()
{
    QFETCH(QString, conninfo);
    QFETCH(QStringList, secrets);
    QFETCH(QString, userMessage);
    try {
        db::Connection::open(conninfo);
        QFAIL("opening should fail");
    } catch (const db::DbError& e) {
        // All three ways out of the exception are searched for each piece: the raw text, the
        // user's text and what(), whose bytes are decoded as UTF-8 first.
        for (const QString& secret : secrets) {
            QVERIFY2(!e.message().contains(secret), qPrintable(e.message()));
            QVERIFY2(!e.userMessage().contains(secret), qPrintable(e.userMessage()));
            QVERIFY2(!QString::fromUtf8(e.what()).contains(secret), e.what());
        }
        QCOMPARE(e.userMessage(), userMessage);
    }
}

// The failures of a server a clerk meets, each told in the clerk's words (the raw text kept for
// support): a lock another station holds (after a bounded wait), a statement past the database's
// time limit, the session ended by the server, a server that refuses the new session.
void TestPgConnection::failuresInTheClerksWords()
{
    TestDb t;
    auto other = t.openAnother();
    // Inserted outside a transaction, so the row is committed and both sessions can aim their
    // updates at it.
    insertReason(*other, QStringLiteral("L"));

    // The open transaction keeps the row locked after its update. Both sessions run in this one
    // thread, so the lock cannot be released while the second update waits: that update has to
    // give up by itself, or the test would hang.
    other->startTransaction();
    other->execute(QStringLiteral("update TAVRO_PEC.MOTIVO_DESCLASSIFICACAO set DESCRICAO = 'x' where SIGLA = 'L'"));
    QElapsedTimer waited;
    waited.start();
    const db::DbError locked =
        errorOf(t.db(), QStringLiteral("update TAVRO_PEC.MOTIVO_DESCLASSIFICACAO set DESCRICAO = 'y' where SIGLA = 'L'"));
    // The time is read before the rollback, so it covers just the wait for the lock.
    const qint64 ms = waited.elapsed();
    other->rollback();
    QCOMPARE(locked.userMessage(),
             QStringLiteral("O banco de dados está ocupado por outro usuário. Aguarde um instante e tente de novo."));
    // The lower limit shows that the statement really waited for the lock instead of failing at
    // once, the upper one that the wait is bounded.
    QVERIFY2(ms >= 4000 && ms < 10000, qPrintable(QString::number(ms)));

    // The setting is in milliseconds and pg_sleep takes seconds, so the two-second sleep is cut
    // after about 100 ms. Setting it back to 0 turns the limit off again for the statements that
    // follow.
    t->executeNative(QStringLiteral("SET statement_timeout = 100"));
    const db::DbError timeout = errorOf(t.db(), QStringLiteral("select pg_sleep(2) X from dual"));
    t->executeNative(QStringLiteral("SET statement_timeout = 0"));
    QVERIFY2(timeout.message().contains(QLatin1String("statement timeout")), qPrintable(timeout.message()));
    QCOMPARE(timeout.userMessage(), QStringLiteral("O banco de dados demorou demais para responder e a operação foi "
                                                   "interrompida. Nada foi gravado; tente de novo."));

    const QString name = other->query(QStringLiteral("select current_database() D from dual")).value(0, QStringLiteral("D")).toString();
    // PostgreSQL does not let a session bar connections to the database it is in, so this is done
    // from the "postgres" database. In a key/value string libpq takes the last value of a repeated
    // key, so the appended dbname wins over an earlier one.
    auto admin = db::Connection::open(qEnvironmentVariable("TAVRO_TEST_PG") + QStringLiteral(" dbname=postgres"));
    admin->executeNative(QStringLiteral("ALTER DATABASE \"%1\" ALLOW_CONNECTIONS false").arg(name));
    // Barring connections affects new sessions only: the one in `other` stays usable and can end
    // the session under test.
    endSession(*other, backendPid(t.db()));
    // The same statement fails twice for different reasons. The first run meets the dead session;
    // the second one tries to make a new session and is refused by the server, and so gets the
    // text for a server that cannot be reached.
    const db::DbError lost = errorOf(t.db(), QStringLiteral("select 1 X from dual"));
    const db::DbError refused = errorOf(t.db(), QStringLiteral("select 1 X from dual"));
    // Connections are allowed again before anything is compared, because a failing comparison
    // leaves the method at once and would leave the database barred.
    admin->executeNative(QStringLiteral("ALTER DATABASE \"%1\" ALLOW_CONNECTIONS true").arg(name));
    QCOMPARE(lost.userMessage(), QStringLiteral("A conexão com o banco de dados foi perdida. Confira os dados e tente de novo."));
    QVERIFY2(refused.message().contains(QLatin1String("not currently accepting connections")), qPrintable(refused.message()));
    QCOMPARE(refused.userMessage(), QStringLiteral("Não foi possível conectar ao servidor do banco de dados. Confira se ele "
                                                   "está no ar e se a rede está ligada, e tente de novo."));
    // Once the server accepts sessions again, the next statement succeeds on the same Connection
    // object, with no call to open it anew.
    QCOMPARE(t->query(QStringLiteral("select 1 X from dual")).value(0, QStringLiteral("X")).toLongLong(), 1);
}

void TestPgConnection::openByUri()
{
    TestDb t;
    // Runs outside a transaction and is therefore committed, so finding the row through the second
    // connection proves that the URI led to the same database.
    t->execute(QStringLiteral("insert into TAVRO_PEC.MOTIVO_DESCLASSIFICACAO (SIGLA) values ('UR')"));
    auto c = db::Connection::open(asUri(t.connectionString()));
    QCOMPARE(c->dialect().name(), QStringLiteral("postgres"));
    QCOMPARE(count(*c, QStringLiteral("SIGLA = 'UR'")), 1);
    // the session speaks UTF-8 and ISO dates whatever the server's defaults
    const db::ResultSet r = c->query(QStringLiteral(
        "select current_setting('client_encoding') ENC, current_setting('DateStyle') DS from dual"));
    QCOMPARE(r.value(0, QStringLiteral("ENC")).toString(), QStringLiteral("UTF8"));
    QVERIFY(r.value(0, QStringLiteral("DS")).toString().startsWith(QLatin1String("ISO")));
}

// Enum values cross the table as int and are cast back in the test. An invalid QVariant under
// "expected" stands for a null result.
void TestPgConnection::boundValues_data()
{
    QTest::addColumn<QString>("expression"); // over the parameter :v
    QTest::addColumn<int>("paramType");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<int>("fieldType");
    QTest::addColumn<QVariant>("expected");

    // This is 2^53 + 1. If the value passed through a double on its way, it would come back as
    // 9007199254740992.
    const qint64 big = 9007199254740993LL; // not representable as a double
    QTest::newRow("integer beyond double precision")
        << QStringLiteral(":v") << int(ParamType::Integer) << QVariant(big) << int(FieldType::Integer) << QVariant(big);
    QTest::newRow("integer in arithmetic") << QStringLiteral(":v + 1") << int(ParamType::Integer) << QVariant(41)
                                           << int(FieldType::Integer) << QVariant(qint64(42));
    // 0.1 + 0.2 is 0.30000000000000004 as a double. It takes 17 significant digits to carry it
    // exactly; written with 15 it would return as 0.3 and the comparison would fail.
    QTest::newRow("float keeps every digit") << QStringLiteral(":v") << int(ParamType::Float) << QVariant(0.1 + 0.2)
                                             << int(FieldType::Float) << QVariant(0.1 + 0.2);
    QTest::newRow("float against numeric column type")
        << QStringLiteral("CAST(:v AS numeric(15,2))") << int(ParamType::Float) << QVariant(1234.567)
        << int(FieldType::Float) << QVariant(1234.57);
    // The quotes, the semicolon and the two dashes would end or comment out part of a statement if
    // the value were pasted into it. Bound, they must come back unchanged.
    QTest::newRow("text with accents and quotes")
        << QStringLiteral(":v") << int(ParamType::Text) << QVariant(QStringLiteral("Suína 'B' \"ç\" ã;--"))
        << int(FieldType::Text) << QVariant(QStringLiteral("Suína 'B' \"ç\" ã;--"));
    // Binding an empty QString yields null, yet the result column must still be reported as Text:
    // the test checks the column type before it looks at the value.
    QTest::newRow("empty text is null") << QStringLiteral(":v") << int(ParamType::Text) << QVariant(QString())
                                        << int(FieldType::Text) << QVariant();
    // The 789 milliseconds are cut, not rounded: 23:59:58.789 comes back as 23:59:58, which also
    // keeps it from sliding towards the next day.
    QTest::newRow("date-time kept to the second")
        << QStringLiteral(":v") << int(ParamType::DateTime)
        << QVariant(QDateTime(QDate(2024, 2, 29), QTime(23, 59, 58, 789))) << int(FieldType::DateTime)
        << QVariant(QDateTime(QDate(2024, 2, 29), QTime(23, 59, 58)));
    QTest::newRow("date-time in a date function")
        << QStringLiteral("TRUNC(:v)") << int(ParamType::DateTime)
        << QVariant(QDateTime(QDate(2024, 2, 29), QTime(23, 59, 58))) << int(FieldType::DateTime)
        << QVariant(QDateTime(QDate(2024, 2, 29), QTime(0, 0)));
    // The explicit length is needed because the data starts with a zero byte, where a plain C
    // string would end. The backslash, 'x' and two zeros in it are four ordinary bytes that look
    // like an escape and must not be read as one.
    const QByteArray bytes("\x00\x01\xff'\\x00\"", 8);
    QTest::newRow("blob with zero bytes and escapes")
        << QStringLiteral(":v") << int(ParamType::Blob) << QVariant(bytes) << int(FieldType::Blob) << QVariant(bytes);
    QTest::newRow("blob length on the server")
        << QStringLiteral("length(:v)") << int(ParamType::Blob) << QVariant(bytes) << int(FieldType::Integer)
        << QVariant(qint64(8));
    // The null carries the type Integer, so COALESCE(null, 5) * 2 is worked out in integers and
    // gives 10 in an Integer column.
    QTest::newRow("null keeps its type") << QStringLiteral("COALESCE(:v, 5) * 2") << int(ParamType::Integer)
                                         << QVariant() << int(FieldType::Integer) << QVariant(qint64(10));
    QTest::newRow("null date-time") << QStringLiteral("NVL(:v, TRUNC(CAST('2024-05-17 10:11:12' AS timestamp)))")
                                    << int(ParamType::DateTime) << QVariant() << int(FieldType::DateTime)
                                    << QVariant(QDateTime(QDate(2024, 5, 17), QTime(0, 0)));
}

void TestPgConnection::boundValues()
{
    QFETCH(QString, expression);
    QFETCH(int, paramType);
    QFETCH(QVariant, value);
    QFETCH(int, fieldType);
    QFETCH(QVariant, expected);

    TestDb t;
    Params p;
    // setNull() creates the parameter with its type, and the next line writes the value straight
    // into it. A row with no value thus sends a null that still has a type.
    p.setNull(QStringLiteral("v"), ParamType(paramType));
    p[QStringLiteral("v")].value = value;
    const db::ResultSet r = t->query(QStringLiteral("select %1 X from dual").arg(expression), p);
    QCOMPARE(r.columns.size(), 1);
    // Checked before the null branch, so a null result has to carry the right column type as well.
    QCOMPARE(int(r.columns[0].type), fieldType);
    const QVariant got = r.value(0, QStringLiteral("X"));
    if (!expected.isValid()) {
        QVERIFY2(got.isNull(), qPrintable(got.toString()));
        return;
    }
    // QVariant compares numbers of different types by value, so an int 42 equals a qint64 42.
    // Comparing the type ids first makes the exact C++ type part of the check.
    QCOMPARE(got.typeId(), expected.typeId());
    QCOMPARE(got, expected);
}

// The rows spell out how server types map to the module's field types. For numeric the declared
// scale decides: scale 0, written or implied as in numeric(10), reads as Integer; a scale above 0,
// or none declared, reads as Float, even where the value happens to be whole.
void TestPgConnection::resultTypes_data()
{
    QTest::addColumn<QString>("expression");
    QTest::addColumn<int>("fieldType");
    QTest::addColumn<QVariant>("expected");

    const int integer = int(FieldType::Integer);
    const int real = int(FieldType::Float);
    const int dateTime = int(FieldType::DateTime);
    QTest::newRow("smallint") << QStringLiteral("CAST(7 AS smallint)") << integer << QVariant(qint64(7));
    QTest::newRow("integer") << QStringLiteral("CAST(-7 AS integer)") << integer << QVariant(qint64(-7));
    // dual has one row, so count(*) gives 1.
    QTest::newRow("count") << QStringLiteral("count(*)") << integer << QVariant(qint64(1));
    QTest::newRow("boolean") << QStringLiteral("1 = 1") << integer << QVariant(qint64(1));
    QTest::newRow("numeric without scale") << QStringLiteral("CAST(12 AS numeric(10))") << integer << QVariant(qint64(12));
    QTest::newRow("numeric of scale 0") << QStringLiteral("CAST(-12 AS numeric(12,0))") << integer << QVariant(qint64(-12));
    QTest::newRow("money") << QStringLiteral("CAST(12.5 AS numeric(15,2))") << real << QVariant(12.5);
    QTest::newRow("numeric of no declared scale") << QStringLiteral("CAST(1.25 AS numeric)") << real << QVariant(1.25);
    // sum() over numeric(15,2) returns a numeric without a declared scale, so this column falls
    // under the same rule as the row above it.
    QTest::newRow("sum of money") << QStringLiteral("sum(CAST(1.5 AS numeric(15,2)))") << real << QVariant(1.5);
    QTest::newRow("double") << QStringLiteral("CAST(-1.5e300 AS double precision)") << real << QVariant(-1.5e300);
    QTest::newRow("timestamp fraction dropped") << QStringLiteral("CAST('2024-01-02 03:04:05.999' AS timestamp)")
                                                << dateTime << QVariant(QDateTime(QDate(2024, 1, 2), QTime(3, 4, 5)));
    QTest::newRow("date") << QStringLiteral("CAST('2024-01-02' AS date)") << dateTime
                          << QVariant(QDateTime(QDate(2024, 1, 2), QTime(0, 0)));
    // 03:04:05 at offset -03 is 06:04:05 UTC. The expected value is built from UTC and converted,
    // so the row holds whatever time zone the machine is set to.
    QTest::newRow("timestamp with time zone in local time")
        << QStringLiteral("CAST('2024-01-02 03:04:05-03' AS timestamptz)") << dateTime
        << QVariant(QDateTime(QDate(2024, 1, 2), QTime(6, 4, 5), Qt::UTC).toLocalTime());
    // 03:04:05.5 minus 5 h 30 min is 21:34:05.5 on the day before in UTC, and the half second is
    // dropped. An offset read as whole hours would miss by 30 minutes.
    QTest::newRow("timestamp with time zone, fraction and half-hour offset")
        << QStringLiteral("CAST('2024-01-02 03:04:05.5+05:30' AS timestamptz)") << dateTime
        << QVariant(QDateTime(QDate(2024, 1, 1), QTime(21, 34, 5), Qt::UTC).toLocalTime());
    // Such a value has no QDateTime to match it. The column stays DateTime, and since the test
    // compares type ids, the value must be an invalid QVariant and not a null QDateTime.
    QTest::newRow("infinity has no date") << QStringLiteral("CAST('infinity' AS timestamp)") << dateTime << QVariant();
    QTest::newRow("a date before Christ has none") << QStringLiteral("CAST('0044-03-15 BC' AS date)") << dateTime
                                                   << QVariant();
    // The three bytes are a zero, 0xff and a backslash (0x5c). The length given to QByteArray
    // keeps the leading zero from ending the data.
    QTest::newRow("bytea") << QStringLiteral("decode('00ff5c', 'hex')") << int(FieldType::Blob)
                           << QVariant(QByteArray("\x00\xff\\", 3));
    QTest::newRow("varchar") << QStringLiteral("CAST('Fêmea' AS varchar(10))") << int(FieldType::Text)
                             << QVariant(QStringLiteral("Fêmea"));
}

void TestPgConnection::resultTypes()
{
    QFETCH(QString, expression);
    QFETCH(int, fieldType);
    QFETCH(QVariant, expected);

    TestDb t;
    const db::ResultSet r = t->query(QStringLiteral("select %1 X from dual").arg(expression));
    QCOMPARE(int(r.columns.at(0).type), fieldType);
    const QVariant got = r.value(0, QStringLiteral("X"));
    QCOMPARE(got.typeId(), expected.typeId());
    // Date-times are compared as instants in UTC, so a difference in how the two sides label their
    // time zone does not matter.
    if (expected.typeId() == QMetaType::QDateTime)
        QCOMPARE(got.toDateTime().toUTC(), expected.toDateTime().toUTC());
    else
        QCOMPARE(got, expected);
}

void TestPgConnection::columnNamesAndRowsAffected()
{
    TestDb t;
    const db::ResultSet names = t->query(QStringLiteral("select 1 CamelName, 2 \"Data\" from dual"));
    // the server folds the unquoted name to lower case; it reads in upper case, as the screens name it
    QCOMPARE(names.columns.at(0).name, QStringLiteral("CAMELNAME"));
    QCOMPARE(names.value(0, QStringLiteral("CAMELNAME")).toLongLong(), 1);
    QCOMPARE(names.columns.at(1).name, QStringLiteral("Data"));

    // The codes 1, 2 and 3 set here decide the counts below: "CODIGO >= 2" touches two rows and
    // "CODIGO > 3" none.
    QCOMPARE(t->execute(QStringLiteral("insert into TAVRO_PEC.MOTIVO_DESCLASSIFICACAO (SIGLA, CODIGO) "
                                       "select 'A', 1 from dual union all select 'B', 2 from dual "
                                       "union all select 'C', 3 from dual")),
             3);
    QCOMPARE(t->execute(QStringLiteral("update TAVRO_PEC.MOTIVO_DESCLASSIFICACAO set ATIVO = 0 where CODIGO >= :c"),
                        Params().setInteger(QStringLiteral("c"), 2)),
             2);
    // PostgreSQL's own grammar wants FROM after DELETE, so this text can only run because the
    // connection translates it first.
    QCOMPARE(t->execute(QStringLiteral("delete TAVRO_PEC.MOTIVO_DESCLASSIFICACAO where CODIGO > 3")), 0);
    // The table holds three rows at this point, but reading them affects none, so execute()
    // reports 0 for a select.
    QCOMPARE(t->execute(QStringLiteral("select SIGLA from TAVRO_PEC.MOTIVO_DESCLASSIFICACAO")), 0);
}

// The statements run while 'Z' is committed and 'A' has been inserted in the open transaction.
// Each fails in its own way, and the second column is a part of the server's raw text that must
// reach the caller.
void TestPgConnection::failedStatementInTransaction_data()
{
    QTest::addColumn<QString>("statement");
    QTest::addColumn<QString>("rawText");

    QTest::newRow("unique violation")
        << QStringLiteral("insert into TAVRO_PEC.MOTIVO_DESCLASSIFICACAO (SIGLA) values ('A')")
        << QStringLiteral("duplicate key value violates unique constraint");
    // 'P1' is a valid new row and 'A' collides with an existing one. The whole statement has to be
    // undone, so 'P1' must not show up in the final count of three.
    QTest::newRow("failure after some rows of the statement")
        << QStringLiteral("insert into TAVRO_PEC.MOTIVO_DESCLASSIFICACAO (SIGLA, DESCRICAO) "
                          "select 'P1', 'x' from dual union all select 'A', 'y' from dual")
        << QStringLiteral("duplicate key value violates unique constraint");
    // For 'Z' the CASE gives 1; for 'A' it computes 1 / (1 - 1) and fails. Whichever row the
    // server takes first, neither may keep DESCRICAO = 'mudou' or a CODIGO.
    QTest::newRow("update then failure")
        << QStringLiteral("update TAVRO_PEC.MOTIVO_DESCLASSIFICACAO set DESCRICAO = 'mudou', "
                          "CODIGO = CASE WHEN SIGLA = 'Z' THEN 1 ELSE 1 / (LENGTH(SIGLA) - 1) END")
        << QStringLiteral("division by zero");
    QTest::newRow("required column")
        << QStringLiteral("insert into TAVRO_PEC.MOTIVO_DESCLASSIFICACAO (SIGLA) values (null)")
        << QStringLiteral("null value in column");
    QTest::newRow("query error") << QStringLiteral("select NAO_EXISTE from dual")
                                 << QStringLiteral("column \"nao_existe\" does not exist");
}

// As on the host's database, a failed statement undoes its own work only: the transaction goes on
// and commits what came before and after it.
void TestPgConnection::failedStatementInTransaction()
{
    QFETCH(QString, statement);
    QFETCH(QString, rawText);

    TestDb t;
    auto other = t.openAnother();
    // Committed before the transaction starts, so it is the one row the other session can see
    // until the commit.
    insertReason(t.db(), QStringLiteral("Z"));
    t->startTransaction();
    insertReason(t.db(), QStringLiteral("A"));

    const QString raw = failureOf(t.db(), statement);
    QVERIFY2(raw.contains(rawText), qPrintable(raw));
    QVERIFY(t->inTransaction());

    // After an error PostgreSQL by itself refuses further statements until the transaction is
    // rolled back. This insert can succeed only because the connection has undone the failed
    // statement alone.
    insertReason(t.db(), QStringLiteral("B"));
    QCOMPARE(count(*other), 1); // nothing of the transaction is visible yet
    t->commit();
    QVERIFY(!t->inTransaction());

    // 'Z' from before the transaction, plus 'A' and 'B' from either side of the failed statement.
    QCOMPARE(count(*other), 3);
    QCOMPARE(count(*other, QStringLiteral("SIGLA in ('A', 'B', 'Z')")), 3);
    QCOMPARE(count(*other, QStringLiteral("DESCRICAO = 'mudou' or CODIGO is not null")), 0);
}

void TestPgConnection::rollbackAfterFailedStatement()
{
    TestDb t;
    t->startTransaction();
    insertReason(t.db(), QStringLiteral("A"));
    // The failure lies between the two inserts, so the rollback has to remove work done before it
    // and after it; undoing back to the failed statement would leave 'A' behind.
    QVERIFY(!failureOf(t.db(), QStringLiteral("select 1 / 0 X from dual")).isEmpty());
    insertReason(t.db(), QStringLiteral("B"));
    t->rollback();
    QVERIFY(!t->inTransaction());
    QCOMPARE(count(t.db()), 0);

    // many statements in one transaction, every other one failing
    t->startTransaction();
    // Each round inserts a new SIGLA, R0 to R199, and then the same one again, which breaks the
    // unique constraint. One transaction thus recovers from 200 failures, and exactly the 200
    // first inserts remain.
    for (int i = 0; i < 200; ++i) {
        insertReason(t.db(), QStringLiteral("R%1").arg(i));
        QVERIFY(!failureOf(t.db(), QStringLiteral("insert into TAVRO_PEC.MOTIVO_DESCLASSIFICACAO (SIGLA) values ('R%1')")
                                       .arg(i))
                     .isEmpty());
    }
    t->commit();
    QCOMPARE(count(t.db()), 200);
}

void TestPgConnection::transactions()
{
    TestDb t;
    auto other = t.openAnother();
    QVERIFY(!t->inTransaction());
    t->commit();   // nothing open: nothing happens
    t->rollback();

    t->startTransaction();
    QVERIFY(t->inTransaction());
    // Transactions do not nest: a second start throws and leaves the first one open, as the insert
    // and commit after it show.
    QVERIFY_THROWS_EXCEPTION(db::DbError, t->startTransaction());
    insertReason(t.db(), QStringLiteral("A"));
    QCOMPARE(count(*other), 0);
    t->commit();
    QCOMPARE(count(*other), 1);

    t->startTransaction();
    insertReason(t.db(), QStringLiteral("B"));
    t->rollback();
    QCOMPARE(count(*other), 1);

    // outside a transaction every statement stands by itself
    insertReason(t.db(), QStringLiteral("C"));
    QCOMPARE(count(*other), 2);
}

void TestPgConnection::nativeScripts()
{
    TestDb t;
    // Several statements go to the server in one text. The last one adds 11 and 12 to the rows 1
    // and 2, so the sum below is 1 + 2 + 11 + 12 = 26. The table is temporary and so is visible in
    // this session alone.
    t->executeNative(QStringLiteral("CREATE TEMP TABLE lista (a int); INSERT INTO lista VALUES (1), (2);\n"
                                    "INSERT INTO lista SELECT a + 10 FROM lista;"));
    QCOMPARE(t->query(QStringLiteral("select sum(a) S from lista")).value(0, QStringLiteral("S")).toLongLong(), 26);

    // a failing script inside a transaction leaves the transaction usable
    t->startTransaction();
    insertReason(t.db(), QStringLiteral("A"));
    QVERIFY_THROWS_EXCEPTION(db::DbError, t->executeNative(QStringLiteral("INSERT INTO lista VALUES ('x')")));
    insertReason(t.db(), QStringLiteral("B"));
    t->commit();
    QCOMPARE(count(t.db()), 2);

    // Closing on purpose is final: later statements throw. This differs from a session the server
    // dropped, where isOpen() stays true and a new session is made.
    t->close();
    QVERIFY(!t->isOpen());
    QVERIFY_THROWS_EXCEPTION(db::DbError, t->query(QStringLiteral("select 1 X from dual")));
}

void TestPgConnection::lostConnection_data()
{
    QTest::addColumn<bool>("inTransaction");
    QTest::newRow("autocommit") << false;
    QTest::newRow("inside a transaction") << true;
}

// The statement that meets the loss fails with libpq's text, which the host's translation knows, and
// is never run again. Outside a transaction the next statement makes the session anew; a transaction
// that was open stays its owner's, lost, until the owner rolls it back: its statements and its commit
// fail, nothing of it is written, and only then does the next unit of work get a new session.
void TestPgConnection::lostConnection()
{
    QFETCH(bool, inTransaction);

    TestDb t;
    auto other = t.openAnother();
    // Read while the session is alive; it is needed to end it and, later, to prove that another
    // process took its place.
    const qint64 pid = backendPid(t.db());
    if (inTransaction) {
        t->startTransaction();
        insertReason(t.db(), QStringLiteral("A"));
    }
    endSession(*other, pid);

    // Passes the raw text through the host's own translation function. It runs on `other`, because
    // the session under test is dead and asking it would change the state being examined.
    auto mapped = [&](const QString& raw) {
        return other->query(QStringLiteral("select tavro.pkg_erro.mensagem_erro(:1) mensagem from dual"),
                            Params().setText(QStringLiteral("1"), raw))
            .value(0, QStringLiteral("mensagem"))
            .toString();
    };

    const QString first = failureOf(t.db(), QStringLiteral("insert into TAVRO_PEC.MOTIVO_DESCLASSIFICACAO (SIGLA) values ('B')"));
    // Which text arrives depends on whether libpq still reads the server's farewell or merely
    // finds the socket closed, so both are accepted. The translation must turn either into kLost.
    QVERIFY2(first.contains(QLatin1String("server closed the connection unexpectedly")) ||
                 first.contains(QLatin1String("terminating connection")),
             qPrintable(first));
    QCOMPARE(mapped(first), QString::fromUtf8(kLost));
    QVERIFY(t->isOpen());

    if (inTransaction) {
        // The transaction still counts as open although its session is gone. If it were dropped
        // silently, the owner's remaining statements would each commit by themselves on a new
        // session.
        QVERIFY(t->inTransaction());
        QVERIFY(t->transactionLost());
        // no statement of the half-done work runs by itself on a new session
        const QString next = failureOf(t.db(), QStringLiteral("insert into TAVRO_PEC.MOTIVO_DESCLASSIFICACAO (SIGLA) values ('C')"));
        QCOMPARE(mapped(next), QString::fromUtf8(kLost));
        // Starting again is no way out of a lost transaction: it throws and the old state stays.
        // The rollback below is what clears it.
        QVERIFY_THROWS_EXCEPTION(db::DbError, t->startTransaction());
        QVERIFY(t->inTransaction());
        t->rollback();
        QVERIFY(!t->transactionLost());
    }
    QVERIFY(!t->inTransaction());
    // Asked through the other session: 'A' died with its transaction, and 'B' and 'C' were not
    // written either.
    QCOMPARE(count(*other), 0);

    // the next unit of work: a new server process, the failed statement not run again
    QCOMPARE(count(t.db()), 0);
    QVERIFY(backendPid(t.db()) != pid);
    insertReason(t.db(), QStringLiteral("D"));
    QCOMPARE(count(*other), 1);
    QCOMPARE(count(*other, QStringLiteral("SIGLA in ('A', 'B', 'C')")), 0);
}

// A session made anew gets what made the old one: encoding and date style, the kept session
// statements in their order (the latest of each key), and prepared statements made afresh.
void TestPgConnection::sessionMadeAnew()
{
    TestDb t;
    auto other = t.openAnother();
    // An ordinary table, because a temporary one would disappear together with the session that
    // this test ends.
    t->executeNative(QStringLiteral("CREATE TABLE lista (a int); INSERT INTO lista VALUES (1), (2);"));
    t->setSessionStatement(QStringLiteral("empresa"), QStringLiteral("BEGIN TAVRO.PKG_TAVRO.SET_EMPRESA(:e); END;"),
                           Params().setFloat(QStringLiteral("e"), 3));
    t->setSessionStatement(QStringLiteral("path"), QStringLiteral("SET search_path TO tavro_pec, public"));
    // Uses the key "empresa" a second time, so 7 replaces 3. Reading 7 after the loss shows that
    // the latest statement of the key was replayed, not the first.
    t->setSessionStatement(QStringLiteral("empresa"), QStringLiteral("BEGIN TAVRO.PKG_TAVRO.SET_EMPRESA(:e); END;"),
                           Params().setFloat(QStringLiteral("e"), 7));
    const QString sql = QStringLiteral("select * from lista where a >= :a");
    const Params p = Params().setInteger(QStringLiteral("a"), 2);
    QCOMPARE(t->query(sql, p).rowCount(), 1);
    QCOMPARE(t->query(sql, p).rowCount(), 1); // prepared now
    const QString settings = QStringLiteral(
        "select tavro.pkg_tavro__get_empresa() EMPRESA, current_setting('search_path') PATH,"
        " current_setting('DateStyle') DS, current_setting('client_encoding') ENC,"
        " current_setting('plan_cache_mode') PM from dual");
    // Taken on the old session, this is the yardstick: the values read from the new session must
    // equal it column by column.
    const db::ResultSet before = t->query(settings);
    QCOMPARE(before.value(0, QStringLiteral("EMPRESA")).toLongLong(), 7);

    const qint64 pid = backendPid(t.db());
    endSession(*other, pid);
    // This statement pays for the loss and fails; the query after it is the one that runs on the
    // new session.
    QVERIFY(!failureOf(t.db(), QStringLiteral("select * from lista")).isEmpty());

    const db::ResultSet after = t->query(settings);
    QVERIFY(backendPid(t.db()) != pid);
    for (const char* column : {"EMPRESA", "PATH", "DS", "ENC", "PM"})
        QCOMPARE(after.value(0, QString::fromLatin1(column)), before.value(0, QString::fromLatin1(column)));
    // the statement prepared on the old session runs again on the new one
    QCOMPARE(t->query(sql, p).rowCount(), 1);
    QCOMPARE(t->query(sql, p).rowCount(), 1);
    // The view lists just the statements of the session that asks, so the old session's entry
    // cannot be counted. This query starts with "select count" and so does not match its own
    // pattern.
    QCOMPARE(t->query(QStringLiteral("select count(*) N from pg_prepared_statements where statement like 'select * from lista%'"))
                 .value(0, QStringLiteral("N"))
                 .toLongLong(),
             1);
}

// A server that cannot be reached yet: the unit of work fails with libpq's text and the next one
// tries again.
void TestPgConnection::sessionNotMadeWhileServerAway()
{
    TestDb t;
    auto other = t.openAnother();
    // the test's database refuses new sessions for a moment (said from the server's own database)
    const QString name = other->query(QStringLiteral("select current_database() D from dual")).value(0, QStringLiteral("D")).toString();
    auto admin = db::Connection::open(qEnvironmentVariable("TAVRO_TEST_PG") + QStringLiteral(" dbname=postgres"));
    admin->executeNative(QStringLiteral("ALTER DATABASE \"%1\" ALLOW_CONNECTIONS false").arg(name));
    endSession(*other, backendPid(t.db()));
    QVERIFY(!failureOf(t.db(), QStringLiteral("select 1 X from dual")).isEmpty());
    // Having met the loss in the statement before, the connection now tries to make a session and
    // the server refuses it. A refusal must not be remembered: once connections are allowed again,
    // the next statement has to try afresh and succeed.
    const QString refused = failureOf(t.db(), QStringLiteral("select 1 X from dual"));
    QVERIFY2(refused.contains(QLatin1String("not currently accepting connections")), qPrintable(refused));
    admin->executeNative(QStringLiteral("ALTER DATABASE \"%1\" ALLOW_CONNECTIONS true").arg(name));
    QCOMPARE(t->query(QStringLiteral("select 1 X from dual")).value(0, QStringLiteral("X")).toLongLong(), 1);
}

void TestPgConnection::preparedStatements_data()
{
    QTest::addColumn<bool>("inTransaction");
    QTest::addColumn<QString>("change"); // what a native script does to the server's state
    QTest::addColumn<int>("columns");    // of the statement's result afterwards

    // The added column turns the result of "select *" from one column into two, and PostgreSQL
    // refuses to run a prepared statement whose result shape has changed.
    QTest::newRow("columns added") << false << QStringLiteral("ALTER TABLE lista ADD COLUMN b int DEFAULT 7") << 2;
    // Inside a transaction the recovery is harder, since the failed run would leave PostgreSQL
    // refusing further statements. The connection has to get over that without losing the
    // transaction.
    QTest::newRow("columns added, in a transaction")
        << true << QStringLiteral("ALTER TABLE lista ADD COLUMN b int DEFAULT 7") << 2;
    // The server drops its prepared statements while the client still counts on them, so running
    // one by its name would fail.
    QTest::newRow("statements discarded") << false << QStringLiteral("DEALLOCATE ALL") << 1;
    QTest::newRow("statements discarded, in a transaction") << true << QStringLiteral("DEALLOCATE ALL") << 1;
}

// Statements that run again are prepared on the server; one the server forgot, or whose result
// changed shape, is prepared anew instead of failing.
void TestPgConnection::preparedStatements()
{
    QFETCH(bool, inTransaction);
    QFETCH(QString, change);
    QFETCH(int, columns);

    TestDb t;
    t->executeNative(QStringLiteral("CREATE TABLE lista (a int); INSERT INTO lista VALUES (1), (2);"));
    const QString sql = QStringLiteral("select * from lista where a >= :a order by a");
    const Params p = Params().setInteger(QStringLiteral("a"), 2);
    // Counts the prepared statements of this session over the table. The counting text itself
    // starts with "select count", so it is not included however often it runs.
    auto prepared = [&] {
        return t->query(QStringLiteral("select count(*) N from pg_prepared_statements where statement like :s"),
                        Params().setText(QStringLiteral("s"), QStringLiteral("select * from lista%")))
            .value(0, QStringLiteral("N"))
            .toLongLong();
    };
    QCOMPARE(t->query(sql, p).rowCount(), 1);
    QCOMPARE(prepared(), 0); // a text seen once runs unnamed
    QCOMPARE(t->query(sql, p).rowCount(), 1);
    QCOMPARE(prepared(), 1);

    // Started after the statement was prepared, so that the change and the run that has to recover
    // from it fall within the same transaction.
    if (inTransaction)
        t->startTransaction();
    t->executeNative(change);
    // With 3 added, the condition a >= 2 matches 2 and 3. The order by makes 3 the second row, at
    // index 1, and shows that the new run reads current data.
    t->execute(QStringLiteral("insert into lista (a) values (3)"));
    const db::ResultSet r = t->query(sql, p);
    QCOMPARE(r.columns.size(), columns);
    QCOMPARE(r.rowCount(), 2);
    QCOMPARE(r.value(1, QStringLiteral("a")).toLongLong(), 3);
    if (inTransaction) {
        QVERIFY(t->inTransaction());
        t->commit();
    }
    QCOMPARE(t->query(sql, p).rowCount(), 2);
    // Still one: the statement prepared anew took the place of the old one and did not pile up
    // beside it.
    QCOMPARE(prepared(), 1);
}

void TestPgConnection::preparedStatementsGiveWay()
{
    TestDb t;
    t->startTransaction();
    // Gives 300 different texts, each run twice because a text is prepared on its second run. The
    // expected sum, say 5 + 1 = 6 for i = 5 and run = 1, would expose a statement run under
    // another one's name.
    for (int i = 0; i < 300; ++i)
        for (int run = 0; run < 2; ++run)
            QCOMPARE(t->query(QStringLiteral("select %1 + :n X from dual").arg(i), Params().setInteger(QStringLiteral("n"), run))
                         .value(0, QStringLiteral("X"))
                         .toLongLong(),
                     i + run);
    t->commit();
    const qint64 held =
        t->query(QStringLiteral("select count(*) N from pg_prepared_statements")).value(0, QStringLiteral("N")).toLongLong();
    // The upper limit shows that older statements are given up as new ones come, here within one
    // transaction. The lower one keeps the test from passing if nothing had been prepared at all.
    QVERIFY2(held > 0 && held <= 200, qPrintable(QString::number(held)));
}

// Results of the same shape share their column list; a column whose type or name changed is read
// as it is now, run after run of the same text.
void TestPgConnection::resultColumnsFollowTheTable()
{
    TestDb t;
    t->executeNative(QStringLiteral("CREATE TABLE lista (a int, \"B\" text); INSERT INTO lista VALUES (1, 'x');"));
    const QString sql = QStringLiteral("select * from lista");
    // Three runs take the same text through its first unnamed run, its preparation and a repeated
    // run; the columns must read the same each time.
    for (int run = 0; run < 3; ++run) {
        const db::ResultSet r = t->query(sql);
        QCOMPARE(r.columns[0].name, QStringLiteral("A"));
        QCOMPARE(r.columns[0].type, FieldType::Integer);
        QCOMPARE(r.columns[1].name, QStringLiteral("B"));
    }
    // From int to numeric(10,2) the column keeps its name but goes from Integer to Float, so a
    // column list kept from the earlier runs would give the wrong type.
    t->executeNative(QStringLiteral("ALTER TABLE lista ALTER COLUMN a TYPE numeric(10,2)"));
    db::ResultSet r = t->query(sql);
    QCOMPARE(r.columns[0].type, FieldType::Float);
    QCOMPARE(r.value(0, QStringLiteral("A")).toDouble(), 1.0);
    t->executeNative(QStringLiteral("ALTER TABLE lista RENAME COLUMN \"B\" TO b"));
    r = t->query(sql);
    QCOMPARE(r.columns[1].name, QStringLiteral("B")); // unquoted now: read in upper case as well
    // A name with mixed case is kept as it is, whereas the all-lower-case "b" before it was read
    // as "B".
    t->executeNative(QStringLiteral("ALTER TABLE lista RENAME COLUMN b TO \"Bx\""));
    r = t->query(sql);
    QCOMPARE(r.columns[1].name, QStringLiteral("Bx"));
    QCOMPARE(r.columns[0].type, FieldType::Float);
}

void TestPgConnection::preparedStatementsPlannedOnce_data()
{
    QTest::addColumn<QString>("options"); // added to the connection string
    QTest::addColumn<QString>("mode");
    QTest::addColumn<bool>("planEachRun");

    // PostgreSQL's own default is "auto", so finding force_generic_plan with no options given
    // shows that the connection sets it.
    QTest::newRow("the module's choice") << QString() << QStringLiteral("force_generic_plan") << false;
    // The leading blank separates this from the string it is appended to, and the quotes hold
    // together a value that contains a blank itself.
    QTest::newRow("the connection string's choice")
        << QStringLiteral(" options='-c plan_cache_mode=force_custom_plan'") << QStringLiteral("force_custom_plan") << true;
}

// A prepared statement keeps one plan for every value, unless the station asked otherwise.
void TestPgConnection::preparedStatementsPlannedOnce()
{
    QFETCH(QString, options);
    QFETCH(QString, mode);
    QFETCH(bool, planEachRun);

    TestDb t;
    // A connection of its own is needed, because the options take effect when a session is opened
    // and the one inside `t` already is.
    auto c = db::Connection::open(t.connectionString() + options);
    if (c->query(QStringLiteral("select current_setting('server_version_num') V from dual")).value(0, QStringLiteral("V")).toInt()
        < 140000)
        QSKIP("the server does not count its plans (before 14)");
    QCOMPARE(c->query(QStringLiteral("select current_setting('plan_cache_mode') M from dual")).value(0, QStringLiteral("M")).toString(),
             mode);
    const QString sql = QStringLiteral("select count(*) N from TAVRO_PEC.MOTIVO_DESCLASSIFICACAO where SIGLA >= :s");
    // The first of the seven runs goes unnamed, so six count for the prepared statement. Under
    // PostgreSQL's "auto" mode the first five would be planned for their values, so this many runs
    // tells that mode apart from one plan for every value.
    for (const char* s : {"A", "B", "C", "D", "E", "F", "G"})
        c->query(sql, Params().setText(QStringLiteral("s"), QString::fromLatin1(s)));
    // On the server the parameter :s reads as $1. This text contains the pattern as well, but it
    // runs once and so is not among the prepared statements; that is why exactly one row is
    // expected.
    const db::ResultSet plans = c->query(QStringLiteral(
        "select generic_plans G, custom_plans C from pg_prepared_statements where statement like '%SIGLA >= $1%'"));
    QCOMPARE(plans.rowCount(), 1);
    const qint64 generic = plans.value(0, QStringLiteral("G")).toLongLong();
    const qint64 custom = plans.value(0, QStringLiteral("C")).toLongLong();
    // One counter must hold all six runs and the other none, so a mix of both kinds of plan fails
    // in either mode.
    QVERIFY2(planEachRun ? custom == 6 && generic == 0 : custom == 0 && generic == 6,
             qPrintable(QStringLiteral("generic %1, custom %2").arg(generic).arg(custom)));
}

// Runs the tests under a QCoreApplication, so no display is needed. The .moc include after it is
// required because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestPgConnection)
#include "tst_pg_connection.moc"

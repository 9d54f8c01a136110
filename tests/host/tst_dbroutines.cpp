// The helper routines that ask the database, on each backend: what they return, the statement the
// server receives, how values are bound, and their failures.

#include "ModuleSession.h"
#include "host/DbRoutines.h"

#include <QBuffer>
#include <QImage>
#include <QtTest>

using db::Params;

namespace {

// Adds one company row for a test to read back. A null logo, which is what the default argument
// gives, is bound as a typed null blob, while an empty but non-null array would go in as a blob of
// zero bytes. Tests that compare the recorded statements call this before clearing the recorder,
// so that the insert does not count among them.
void insertCompany(db::Connection& c, qint64 code, const QString& name, const QByteArray& logo = {})
{
    Params p;
    p.setInteger(QStringLiteral("c"), code).setText(QStringLiteral("n"), name);
    if (logo.isNull())
        p.setNull(QStringLiteral("l"), db::ParamType::Blob);
    else
        p.setBlob(QStringLiteral("l"), logo);
    c.execute(QStringLiteral("insert into TAVRO_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, LOGOTIPO) values (:c, :n, :l)"),
              p);
}

// Encodes the picture in memory: the buffer writes straight into the byte array that is returned.
// The format has to be named because a buffer has no file suffix from which it could be taken.
QByteArray pngOf(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Changes the current company of the session behind this connection. EmpresaAtual and
// LogotipoEmpresa get no company as an argument, so this is how a test steers them.
void setCompany(db::Connection& c, double company)
{
    c.execute(QStringLiteral("BEGIN TAVRO.PKG_TAVRO.SET_EMPRESA(:e); END;"), Params().setFloat(QStringLiteral("e"), company));
}

// Runs the work and gives back the message of the DbError it throws. If nothing is thrown, the
// marker text comes back, so a comparison with an expected message fails with a readable
// difference. Exceptions of other types are not caught here and reach the test.
QString errorOf(const std::function<void()>& work)
{
    try {
        work();
    } catch (const db::DbError& e) {
        return e.message();
    }
    return QStringLiteral("<no error>");
}

// Takes the first column of the first row, so the statement must return at least one row. A
// count(*) without grouping does so even when the table is empty.
qint64 countOf(db::Connection& c, const QString& sql)
{
    return c.query(sql).rows.first().first().toLongLong();
}

// The user of the PostgreSQL login that the tests use, as the host's USER gives it.
QString expectedUser()
{
    // The SQLite backend has no login, so the name is a fixed one there.
    if (TestDb::backend() == QLatin1String("sqlite"))
        return QStringLiteral("TESTE");
    const QString pg = qEnvironmentVariable("TAVRO_TEST_PG");
    // Captures what follows "user=" up to the next blank: "host=x user=ana dbname=y" gives "ana",
    // which is then returned as "ANA". Without a match the capture, and so the expected name, is
    // empty.
    static const QRegularExpression user(QStringLiteral("user=([^ ]+)"));
    return user.match(pg).captured(1).toUpper();
}

} // namespace

// Qt Test runs the private slots in the order of declaration and calls a slot once per row of the
// table that its _data partner fills. The tests that need a database build their own ModuleSession
// on the stack, so each row starts with a new one. Only the last test does without it, because it
// needs the library's data module pointer to be null.
class TestDbRoutines : public QObject {
    Q_OBJECT

private slots:
    void dataServidor();
    void usuarioBanco();
    void empresaAtual();
    void nomeEmpresa_data();
    void nomeEmpresa();
    void logotipoEmpresa_data();
    void logotipoEmpresa();
    void proximoSequencial();
    void proximoSequencialFailures_data();
    void proximoSequencialFailures();
    void buscaValor_data();
    void buscaValor();
    void buscaRegistro();
    void clausulaIn_data();
    void clausulaIn();
    void clausulaInRejectsTypes_data();
    void clausulaInRejectsTypes();
    void clausulaInKeysAndSessions();
    void leParametrosSessao_data();
    void leParametrosSessao();
    void routinesWithoutDataModule();
};

void TestDbRoutines::dataServidor()
{
    ModuleSession s;
    // The server time comes in whole seconds, so it can lie before a local time taken earlier: at
    // 12:00:00.400 the server may answer 12:00:00.000. The margin of two seconds on both sides
    // absorbs this and a small difference between the two clocks.
    const QDateTime before = QDateTime::currentDateTime().addSecs(-2);
    const QDateTime server = host::DataServidor();
    const QDateTime after = QDateTime::currentDateTime().addSecs(2);
    QVERIFY2(server >= before && server <= after, qPrintable(server.toString(Qt::ISODate)));
    QCOMPARE(server.time().msec(), 0);
    // Compares the complete list, so the test also fails if the routine sends a second statement.
    QCOMPARE(s.recorder.statements, s.rendered(QStringLiteral("select sysdate \"Data\" from dual")));
}

void TestDbRoutines::usuarioBanco()
{
    ModuleSession s;
    QCOMPARE(host::UsuarioBanco(), expectedUser());
    QCOMPARE(s.recorder.statements, s.rendered(QStringLiteral("select user \"USER\" from dual")));
}

void TestDbRoutines::empresaAtual()
{
    ModuleSession s;
    const QVariant first = host::EmpresaAtual();
    // The exact type matters, not just the number: InsereClausulaIn accepts an int but refuses a
    // 64-bit integer, and the result is handed to it unchanged further down.
    QCOMPARE(first.typeId(), int(QMetaType::Int));
    // Company 1 is what a session has before anything sets another one.
    QCOMPARE(first.toLongLong(), 1);
    setCompany(s.db(), 7);
    QCOMPARE(host::EmpresaAtual().toLongLong(), 7);
    // Only the first entry is compared, because the change of company and the second call come
    // after it.
    QCOMPARE(s.recorder.statements.first(),
             s.rendered(QStringLiteral("select TAVRO.PKG_TAVRO.Get_Empresa EMPRESA from dual")).first());
    // the company goes into the selection list as any integer does
    host::LimpaClausulaIn(5);
    host::InsereClausulaIn(5, host::EmpresaAtual());
    QCOMPARE(countOf(s.db(), QStringLiteral("select count(*) from TAVRO.CLAUSULA_IN where CHAVE = 5 and NUMERO = 7")), 1);
}

void TestDbRoutines::nomeEmpresa_data()
{
    QTest::addColumn<double>("code");
    QTest::addColumn<QString>("expected");
    // Tells whether the code should reach the server at all. Zero and negative codes are answered
    // with the fixed text and no statement.
    QTest::addColumn<bool>("asksDatabase");
    QTest::newRow("zero: all companies") << 0.0 << QStringLiteral("<Todas>") << false;
    QTest::newRow("negative: all companies") << -1.0 << QStringLiteral("<Todas>") << false;
    // The row is stored as "Frigorífico Dois", and the expected select asks for the plain column.
    // The change to upper case is thus not part of the SQL, and it has to cover the accented
    // letter too, í to Í.
    QTest::newRow("accented name in upper case") << 2.0 << QStringLiteral("FRIGORÍFICO DOIS") << true;
    QTest::newRow("no such company") << 99.0 << QString() << true;
}

void TestDbRoutines::nomeEmpresa()
{
    QFETCH(double, code);
    QFETCH(QString, expected);
    QFETCH(bool, asksDatabase);
    ModuleSession s;
    insertCompany(s.db(), 2, QStringLiteral("Frigorífico Dois"));
    // Drops the insert from the record; otherwise the rows that expect no statement could not
    // check for an empty list.
    s.recorder.clear();
    QCOMPARE(host::NomeEmpresa(code), expected);
    // Must leave here when nothing was asked, since the checks below take the first element of a
    // list that would be empty.
    if (!asksDatabase) {
        QVERIFY(s.recorder.statements.isEmpty());
        return;
    }
    QCOMPARE(s.recorder.statements,
             s.rendered(QStringLiteral("select RAZAO_SOCIAL NOME from TAVRO_FIS.EMPRESA WHERE Codigo_Empresa=:empresa")));
    // The code travels as a float, the type of the argument, although the column holds a company
    // number.
    QCOMPARE(s.recorder.types.first(), QList<db::ParamType>{db::ParamType::Float});
}

// The logo is stored for company 1 in each row, and currentCompany chooses whose logo is asked
// for. With 5 the select finds no row. An expected size of QSize(), which is invalid, stands for a
// null image.
void TestDbRoutines::logotipoEmpresa_data()
{
    QTest::addColumn<QByteArray>("logo");
    QTest::addColumn<double>("currentCompany");
    QTest::addColumn<bool>("refuseStatement");
    QTest::addColumn<QSize>("expectedSize");
    // Width and height differ so that an exchange of the two would show in the size check.
    QImage picture(64, 32, QImage::Format_RGB32);
    picture.fill(Qt::darkBlue);
    const QByteArray png = pngOf(picture);
    QTest::newRow("picture of the current company") << png << 1.0 << false << QSize(64, 32);
    QTest::newRow("null picture") << QByteArray() << 1.0 << false << QSize();
    QTest::newRow("current company without a row") << png << 5.0 << false << QSize();
    // Here the row is found and its blob is not null, but decoding fails; the result is a null
    // image just as for a missing logo.
    QTest::newRow("bytes that are no picture") << QByteArray("not a picture") << 1.0 << false << QSize();
    QTest::newRow("statement fails") << png << 1.0 << true << QSize();
}

void TestDbRoutines::logotipoEmpresa()
{
    QFETCH(QByteArray, logo);
    QFETCH(double, currentCompany);
    QFETCH(bool, refuseStatement);
    QFETCH(QSize, expectedSize);
    ModuleSession s;
    insertCompany(s.db(), 1, QStringLiteral("Um"), logo);
    setCompany(s.db(), currentCompany);
    s.recorder.clear();
    // Set only after the setup, because the insert in insertCompany also contains the word
    // LOGOTIPO and would be refused as well.
    if (refuseStatement)
        s.recorder.failOn = QStringLiteral("LOGOTIPO");

    // Called without errorOf on purpose of the contract: when the statement is refused, the
    // routine must give a null image and let no exception out.
    const QImage image = host::LogotipoEmpresa();
    QCOMPARE(image.isNull(), !expectedSize.isValid());
    if (expectedSize.isValid())
        QCOMPARE(image.size(), expectedSize);
    // Holds for the refused statement too, so the recorder has to note a statement even when it
    // makes it fail.
    QCOMPARE(s.recorder.statements,
             s.rendered(QStringLiteral("SELECT LOGOTIPO FROM TAVRO_FIS.EMPRESA\n"
                                       " WHERE CODIGO_EMPRESA = TAVRO.PKG_TAVRO.GET_EMPRESA")));
}

void TestDbRoutines::proximoSequencial()
{
    ModuleSession s;
    // The expected numbers depend on sequences that start at 1 in a new ModuleSession. SQ_GTA
    // gives 1 and then 2, while SQ_DIA, which has its own counter, gives 1 again.
    QCOMPARE(host::ProximoSequencial(QStringLiteral("TAVRO_PEC.SQ_GTA")), 1.0);
    // blanks around the name are the caller's; the statement has the bare name
    QCOMPARE(host::ProximoSequencial(QStringLiteral("  TAVRO_PEC.SQ_GTA ")), 2.0);
    QCOMPARE(host::ProximoSequencial(QStringLiteral("TAVRO_PEC.SQ_DIA")), 1.0);
    // Index 1 is the second call, the one whose name had blanks around it.
    QCOMPARE(s.recorder.statements.at(1),
             s.rendered(QStringLiteral("SELECT TAVRO_PEC.SQ_GTA.NEXTVAL SEQUENCIAL FROM DUAL")).first());
}

// The statements column separates two kinds of failure with the same message. A well-formed name
// that does not exist is found out by the server, after one statement; text that cannot be a name
// is refused before anything is sent.
void TestDbRoutines::proximoSequencialFailures_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("statements");
    QTest::newRow("unknown sequence") << QStringLiteral("TAVRO_PEC.SQ_NADA")
                                      << QStringLiteral("Sequence TAVRO_PEC.SQ_NADA não existe!") << 1;
    // The message carries the trimmed name, like the statement does.
    QTest::newRow("unknown, with blanks") << QStringLiteral(" TAVRO_PEC.SQ_NADA  ")
                                          << QStringLiteral("Sequence TAVRO_PEC.SQ_NADA não existe!") << 1;
    // A sequence name becomes part of the SQL text and is not bound, so the routine has to check
    // its form first. The message still quotes the refused text in full.
    QTest::newRow("text that is not a name")
        << QStringLiteral("TAVRO_PEC.SQ_GTA.NEXTVAL X FROM DUAL; DELETE TAVRO_PEC.GTA --")
        << QStringLiteral("Sequence TAVRO_PEC.SQ_GTA.NEXTVAL X FROM DUAL; DELETE TAVRO_PEC.GTA -- não existe!") << 0;
    // Blanks alone are trimmed to nothing, which leaves two spaces in a row in the message.
    QTest::newRow("empty") << QStringLiteral("  ") << QStringLiteral("Sequence  não existe!") << 0;
}

void TestDbRoutines::proximoSequencialFailures()
{
    QFETCH(QString, name);
    QFETCH(QString, message);
    QFETCH(int, statements);
    ModuleSession s;
    QCOMPARE(errorOf([&] { host::ProximoSequencial(name); }), message);
    QCOMPARE(s.recorder.statements.size(), statements);
}

// The same company is looked up with the key as an int, a float and text. As the key is bound as
// text, 2, 2.0 and "2" all have to arrive in a form that matches code 2.
void TestDbRoutines::buscaValor_data()
{
    QTest::addColumn<QString>("extra");
    QTest::addColumn<QVariant>("key");
    QTest::addColumn<QVariant>("expected");
    QTest::addColumn<QString>("statement");
    const QString oneLine = QStringLiteral("SELECT RAZAO_SOCIAL FROM TAVRO_FIS.EMPRESA WHERE CODIGO_EMPRESA = :1");
    QTest::newRow("no extra condition") << QString() << QVariant(2) << QVariant(QStringLiteral("Dois")) << oneLine;
    QTest::newRow("key as a float") << QString() << QVariant(2.0) << QVariant(QStringLiteral("Dois")) << oneLine;
    QTest::newRow("key as text") << QString() << QVariant(QStringLiteral("2")) << QVariant(QStringLiteral("Dois"))
                                 << oneLine;
    // A missing row gives a null variant, not empty text and not an error.
    QTest::newRow("no row") << QString() << QVariant(9) << QVariant() << oneLine;
    // The condition goes on a line of its own and in brackets. The brackets keep it subordinate to
    // the key: with "A = 1 OR B = 2" the OR could otherwise let in rows with another key.
    QTest::newRow("extra condition kept")
        << QStringLiteral("RAZAO_SOCIAL LIKE 'D%'") << QVariant(2) << QVariant(QStringLiteral("Dois"))
        << oneLine + QStringLiteral("\nAND (RAZAO_SOCIAL LIKE 'D%')");
    // Company 3, "Três", does fit this condition but not the key 2, so a null result shows that
    // both must hold together.
    QTest::newRow("extra condition excludes")
        << QStringLiteral("RAZAO_SOCIAL LIKE 'T%'") << QVariant(2) << QVariant()
        << oneLine + QStringLiteral("\nAND (RAZAO_SOCIAL LIKE 'T%')");
}

void TestDbRoutines::buscaValor()
{
    QFETCH(QString, extra);
    QFETCH(QVariant, key);
    QFETCH(QVariant, expected);
    QFETCH(QString, statement);
    ModuleSession s;
    insertCompany(s.db(), 2, QStringLiteral("Dois"));
    insertCompany(s.db(), 3, QStringLiteral("Três"));
    s.recorder.clear();

    const QVariant v = host::BuscaValor(QStringLiteral("TAVRO_FIS.EMPRESA"), QStringLiteral("RAZAO_SOCIAL"),
                                        QStringLiteral("CODIGO_EMPRESA"), extra, key);
    // Nullness is compared on its own because a null variant converts to empty text, and a
    // comparison of strings could not tell the two apart.
    QCOMPARE(v.isNull(), expected.isNull());
    if (!expected.isNull())
        QCOMPARE(v.toString(), expected.toString());
    QCOMPARE(s.recorder.statements, s.rendered(statement));
    // the key travels as text, whatever its type
    QCOMPARE(s.recorder.types.first(), QList<db::ParamType>{db::ParamType::Text});
    QCOMPARE(s.recorder.binds.first().first().typeId(), int(QMetaType::QString));
}

void TestDbRoutines::buscaRegistro()
{
    ModuleSession s;
    insertCompany(s.db(), 2, QStringLiteral("Dois"));
    s.db().execute(QStringLiteral("insert into TAVRO_PEC.ORDEM_COMPRA_GADO (ID_ORDEM_COMPRA_GADO, CODIGO_EMPRESA) "
                                  "values (100, 2)"));
    s.db().execute(QStringLiteral("insert into TAVRO_PEC.RECEBIMENTO_GADO (ID_RECEBIMENTO_GADO, ID_ORDEM_COMPRA_GADO, "
                                  "DATA_EMISSAO) values (200, 100, :d)"),
                   Params().setDateTime(QStringLiteral("d"), QDateTime(QDate(2024, 3, 15), QTime(0, 0))));
    s.recorder.clear();

    // The record comes back as a parameter list with one entry for each selected column, in the
    // order of the select. It is owned by the caller, and a null pointer means that no row was
    // found.
    const std::unique_ptr<db::Params> row =
        host::BuscaRegistro(QStringLiteral("TAVRO_PEC.RECEBIMENTO_GADO R"),
                            QStringLiteral("R.ID_ORDEM_COMPRA_GADO ORDEM, R.DATA_EMISSAO, R.ID_PROPRIEDADE_RURAL"),
                            QStringLiteral("R.ID_RECEBIMENTO_GADO"), QVariant(qint64(200)), QString());
    QVERIFY(row);
    QCOMPARE(row->size(), 3);
    // The entry is named after the alias, not the column. The case is levelled before comparing,
    // so the test does not depend on how a backend spells it.
    QCOMPARE(row->at(0).name.toUpper(), QStringLiteral("ORDEM"));
    QCOMPARE(row->at(0).type, db::ParamType::Integer);
    // The values are text while the type entry keeps the column's type: the number 100 becomes
    // "100" with type Integer, and the date at midnight becomes "15/03/2024" without a time.
    QCOMPARE(row->at(0).value, QVariant(QStringLiteral("100")));
    QCOMPARE(row->at(1).type, db::ParamType::DateTime);
    QCOMPARE(row->at(1).value, QVariant(QStringLiteral("15/03/2024")));
    // a null column is there, with empty text
    QCOMPARE(row->at(2).name.toUpper(), QStringLiteral("ID_PROPRIEDADE_RURAL"));
    QCOMPARE(row->at(2).value, QVariant(QString()));
    // the key is bound in its own type
    QCOMPARE(s.recorder.types.first(), QList<db::ParamType>{db::ParamType::Integer});

    // The key is the same as above, but the row has an issue date, so the extra condition excludes
    // it and the result is a null pointer.
    QVERIFY(!host::BuscaRegistro(QStringLiteral("TAVRO_PEC.RECEBIMENTO_GADO R"), QStringLiteral("R.DATA_EMISSAO"),
                                 QStringLiteral("R.ID_RECEBIMENTO_GADO"), QVariant(qint64(200)),
                                 QStringLiteral("R.DATA_EMISSAO IS NULL")));
    QCOMPARE(s.recorder.statements.last(),
             s.rendered(QStringLiteral("SELECT R.DATA_EMISSAO FROM TAVRO_PEC.RECEBIMENTO_GADO R WHERE "
                                       "R.ID_RECEBIMENTO_GADO = :1\nAND (R.DATA_EMISSAO IS NULL)"))
                 .first());
}

// Each row names the column that the value's type selects, and secondLine repeats the statement's
// second line to the character. The blank after the bracket is there for NUMERO and CARACTER but
// not for DATA, and the comparison of statements depends on it.
void TestDbRoutines::clausulaIn_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("secondLine");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QVariant>("stored");
    QTest::newRow("integer") << QVariant(600) << QStringLiteral("NUMERO ) ") << QStringLiteral("NUMERO")
                             << QVariant(600.0);
    QTest::newRow("small integer") << QVariant::fromValue<short>(12) << QStringLiteral("NUMERO ) ")
                                   << QStringLiteral("NUMERO") << QVariant(12.0);
    QTest::newRow("byte") << QVariant::fromValue<uchar>(7) << QStringLiteral("NUMERO ) ") << QStringLiteral("NUMERO")
                          << QVariant(7.0);
    QTest::newRow("double") << QVariant(1234.5) << QStringLiteral("NUMERO ) ") << QStringLiteral("NUMERO")
                            << QVariant(1234.5);
    // 0.25 has an exact binary form, so going from single to double precision leaves the expected
    // number unchanged.
    QTest::newRow("single") << QVariant::fromValue<float>(0.25f) << QStringLiteral("NUMERO ) ")
                            << QStringLiteral("NUMERO") << QVariant(0.25);
    // A date without a time is stored as midnight of that day; the next row shows that a time of
    // day is kept to the second.
    QTest::newRow("date") << QVariant(QDate(2024, 3, 15)) << QStringLiteral("DATA )") << QStringLiteral("DATA")
                          << QVariant(QDateTime(QDate(2024, 3, 15), QTime(0, 0)));
    QTest::newRow("date and time") << QVariant(QDateTime(QDate(2024, 3, 15), QTime(13, 5, 9)))
                                   << QStringLiteral("DATA )") << QStringLiteral("DATA")
                                   << QVariant(QDateTime(QDate(2024, 3, 15), QTime(13, 5, 9)));
    QTest::newRow("text") << QVariant(QStringLiteral("FR")) << QStringLiteral("CARACTER ) ")
                          << QStringLiteral("CARACTER") << QVariant(QStringLiteral("FR"));
}

void TestDbRoutines::clausulaIn()
{
    QFETCH(QVariant, value);
    QFETCH(QString, secondLine);
    QFETCH(QString, column);
    QFETCH(QVariant, stored);
    ModuleSession s;
    host::InsereClausulaIn(10, value);
    QCOMPARE(s.recorder.statements,
             s.rendered(QStringLiteral("INSERT INTO TAVRO.CLAUSULA_IN ( CHAVE , \n") + secondLine
                        + QStringLiteral("\nVALUES ( :CHAVE , :DADOS )")));
    // The value is bound as text for each of these types, and only the chosen column differs. The
    // additional brackets are needed because the macro would otherwise take the comma between the
    // braces as a separator of its arguments.
    QCOMPARE(s.recorder.types.first(), (QList<db::ParamType>{db::ParamType::Integer, db::ParamType::Text}));

    // Read after the checks on the recorder, so that this select cannot disturb them.
    const db::ResultSet r = s.db().query(QStringLiteral("select CHAVE, NUMERO, DATA, CARACTER from TAVRO.CLAUSULA_IN"));
    QCOMPARE(r.rowCount(), 1);
    QCOMPARE(r.value(0, QStringLiteral("CHAVE")).toLongLong(), 10);
    // Looks at all three value columns: the one for the type must hold the value, and the other
    // two must be null.
    for (const QString& c : {QStringLiteral("NUMERO"), QStringLiteral("DATA"), QStringLiteral("CARACTER")}) {
        const QVariant v = r.value(0, c);
        if (c != column) {
            QVERIFY2(v.isNull(), qPrintable(c));
            continue;
        }
        // The expected value decides how the stored one is converted, so the check does not rely
        // on the variant type that a backend returns for the column.
        if (stored.typeId() == QMetaType::Double)
            QCOMPARE(v.toDouble(), stored.toDouble());
        else if (stored.typeId() == QMetaType::QDateTime)
            QCOMPARE(v.toDateTime(), stored.toDateTime());
        else
            QCOMPARE(v.toString(), stored.toString());
    }
}

// The type alone decides, not the value: 600 is accepted as an int but refused as a 64-bit or
// unsigned integer, and a ushort is refused although a short and a uchar are accepted. A caller
// with such a value has to convert it first.
void TestDbRoutines::clausulaInRejectsTypes_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::newRow("null") << QVariant();
    QTest::newRow("boolean") << QVariant(true);
    QTest::newRow("64-bit integer") << QVariant(qint64(600));
    QTest::newRow("unsigned 64-bit integer") << QVariant(quint64(600));
    QTest::newRow("unsigned integer") << QVariant(600u);
    QTest::newRow("word") << QVariant::fromValue<ushort>(6);
    QTest::newRow("bytes") << QVariant(QByteArray("FR"));
    QTest::newRow("list") << QVariant(QStringList{QStringLiteral("FR")});
}

void TestDbRoutines::clausulaInRejectsTypes()
{
    QFETCH(QVariant, value);
    ModuleSession s;
    QCOMPARE(errorOf([&] { host::InsereClausulaIn(1, value); }), QStringLiteral("Tipo de dado inválido!"));
    // The refusal comes before any statement, so nothing has to be undone.
    QVERIFY(s.recorder.statements.isEmpty());
    QCOMPARE(countOf(s.db(), QStringLiteral("select count(*) from TAVRO.CLAUSULA_IN")), 0);
}

void TestDbRoutines::clausulaInKeysAndSessions()
{
    ModuleSession s;
    // Key 0 gets two rows and key 1 gets one. Clearing key 0 must remove both of its rows and
    // leave the other list alone.
    host::InsereClausulaIn(0, 600);
    host::InsereClausulaIn(0, 601);
    host::InsereClausulaIn(1, 700);
    s.recorder.clear();
    host::LimpaClausulaIn(0);
    QCOMPARE(s.recorder.statements, s.rendered(QStringLiteral("DELETE TAVRO.CLAUSULA_IN WHERE CHAVE = :Chave")));
    QCOMPARE(s.recorder.types.first(), QList<db::ParamType>{db::ParamType::Integer});
    QCOMPARE(countOf(s.db(), QStringLiteral("select count(*) from TAVRO.CLAUSULA_IN where CHAVE = 0")), 0);
    QCOMPARE(countOf(s.db(), QStringLiteral("select count(*) from TAVRO.CLAUSULA_IN where CHAVE = 1")), 1);
    // another session of the same database has a list of its own
    auto other = s.testDb.openAnother();
    // The first session still has its row under key 1 at this point, so the zero comes from the
    // separation of the sessions and not from an empty list.
    QCOMPARE(countOf(*other, QStringLiteral("select count(*) from TAVRO.CLAUSULA_IN")), 0);
}

void TestDbRoutines::leParametrosSessao_data()
{
    QTest::addColumn<QStringList>("rows"); // name|value|order, value "<null>" for null
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QStringList>("left");
    QTest::newRow("one parameter")
        << QStringList{QStringLiteral("*BDE*USER NAME|SYSDBA|1")} << QStringLiteral("USER NAME=SYSDBA\n") << QStringList();
    // The rows are inserted in the order 2, 1 and expected in the order 1, 2, so the sequence of
    // insertion cannot produce the right result by chance.
    QTest::newRow("in order of n_value")
        << QStringList{QStringLiteral("*BDE*LANGUAGE|3|2"), QStringLiteral("*BDE*SERVER NAME|PLANTA|1")}
        << QStringLiteral("SERVER NAME=PLANTA\nLANGUAGE=3\n") << QStringList();
    // The marker is removed wherever it occurs in the name, not just at the start: "*BDE*DEFAULT
    // *BDE*COMPANY" becomes "DEFAULT COMPANY", with the blank kept.
    QTest::newRow("marker twice")
        << QStringList{QStringLiteral("*BDE*DEFAULT *BDE*COMPANY|2|1")} << QStringLiteral("DEFAULT COMPANY=2\n")
        << QStringList();
    // LIKE has to tell upper from lower case on each backend, for the delete as well as for the
    // select.
    QTest::newRow("lower-case marker neither read nor deleted")
        << QStringList{QStringLiteral("*bde*LANGUAGE|3|1"), QStringLiteral("*BDE*USER NAME|ANA|2")}
        << QStringLiteral("USER NAME=ANA\n") << QStringList{QStringLiteral("*bde*LANGUAGE")};
    QTest::newRow("marker not at the start") << QStringList{QStringLiteral("X*BDE*LANGUAGE|3|1")} << QString()
                                             << QStringList{QStringLiteral("X*BDE*LANGUAGE")};
    // A null value still gives a line, with nothing after the equals sign.
    QTest::newRow("null value") << QStringList{QStringLiteral("*BDE*PASSWORD|<null>|1")} << QStringLiteral("PASSWORD=\n")
                                << QStringList();
    QTest::newRow("no rows") << QStringList() << QString() << QStringList();
    QTest::newRow("other rows of the session stay")
        << QStringList{QStringLiteral("EMPRESA_PADRAO|1|1")} << QString() << QStringList{QStringLiteral("EMPRESA_PADRAO")};
}

void TestDbRoutines::leParametrosSessao()
{
    QFETCH(QStringList, rows);
    QFETCH(QString, expected);
    QFETCH(QStringList, left);
    ModuleSession s;
    for (const QString& row : rows) {
        // The bar separates the three fields, so a name or value in the table cannot contain one.
        const QStringList p = row.split(QLatin1Char('|'));
        Params params;
        params.setText(QStringLiteral("n"), p[0]).setFloat(QStringLiteral("o"), p[2].toDouble());
        if (p[1] == QLatin1String("<null>"))
            params.setNull(QStringLiteral("v"), db::ParamType::Text);
        else
            params.setText(QStringLiteral("v"), p[1]);
        s.db().execute(QStringLiteral("insert into tavro.tavro_session (name, c_value, n_value) values (:n, :v, :o)"),
                       params);
    }
    s.recorder.clear();
    // The routine consumes what it reads: the matching rows are deleted after the select, so a
    // second call would not see them again.
    QCOMPARE(host::LeParametrosSessao(), expected);
    // The same two statements are expected for each row of the table, so the delete is sent even
    // if the select found nothing.
    QCOMPARE(s.recorder.statements,
             s.rendered(QStringLiteral("select * from tavro.tavro_session where name like '*BDE*%' order by n_value"))
                 + s.rendered(QStringLiteral("delete tavro.tavro_session where name like '*BDE*%'")));
    QStringList remaining;
    // The names are read in sorted order, so the lists in the column left have to be sorted too if
    // they hold more than one name.
    for (const QList<QVariant>& r : s.db().query(QStringLiteral("select name from tavro.tavro_session order by name")).rows)
        remaining << r.first().toString();
    QCOMPARE(remaining, left);
}

void TestDbRoutines::routinesWithoutDataModule()
{
    // before start-up and after LibExit there is no connection to ask
    QVERIFY(!host::DataModule_Library);
    // With no data module at all, the routine has to report a DbError and must not follow the null
    // pointer.
    QCOMPARE(errorOf([] { host::DataServidor(); }), QStringLiteral("Database is not connected"));
    // a data module that no DBSync attached yet fails at its first statement
    host::TDataModule_Library dm;
    // The global pointer refers to a local object here, so it has to be null again before the
    // function ends. The message is kept in a variable and compared only after the reset, because
    // a failing QCOMPARE returns at once and would leave the pointer dangling.
    host::DataModule_Library = &dm;
    const QString error = errorOf([] { host::UsuarioBanco(); });
    host::DataModule_Library = nullptr;
    QCOMPARE(error, QStringLiteral("Database is not connected"));
}

// The class with Q_OBJECT is declared in this source file and not in a header, so the generated
// moc code has to be included below, after the class.
QTEST_MAIN(TestDbRoutines)
#include "tst_dbroutines.moc"

// The host's routines and per-session tables, called the way the module's screens call them:
// inside SELECT lists "... from dual" and in anonymous blocks. Runs on each backend.

#include "TestDb.h"
#include "db/DbError.h"

#include <QtTest>

using db::Params;

namespace {

// Asks through a select on dual, so the routine runs as a function inside a query. A null answer
// would read as 0, which no test here expects.
qint64 empresaAtual(db::Connection& c)
{
    return c.query(QStringLiteral("select TAVRO.PKG_TAVRO.Get_Empresa EMPRESA from dual"))
        .value(0, QStringLiteral("EMPRESA"))
        .toLongLong();
}

// Binds the code as a floating-point number on purpose: the routine has to accept 3.0 for company
// 3.
void setEmpresa(db::Connection& c, double empresa)
{
    c.execute(QStringLiteral("BEGIN TAVRO.PKG_TAVRO.SET_EMPRESA(:empresa); END;"),
              Params().setFloat(QStringLiteral("empresa"), empresa));
}

// Returns the QVariant itself, not its text, so that a caller can tell a null answer from an empty
// message.
QVariant mensagemErro(db::Connection& c, const QString& raw)
{
    return c.query(QStringLiteral("select tavro.pkg_erro.mensagem_erro(:1) mensagem from dual"),
                   Params().setText(QStringLiteral("1"), raw))
        .value(0, QStringLiteral("mensagem"));
}

// Runs the statements one by one in the order given; lists must name parent rows before the rows
// that refer to them.
void run(db::Connection& c, const QStringList& statements)
{
    for (const QString& s : statements)
        c.execute(s);
}

// Companies 1, 2 and 3 are what the permission tests count on. Tests that need a company without a
// row use another code, such as 5 or 99.
void insertCompanies(db::Connection& c)
{
    run(c, {QStringLiteral("insert into TAVRO_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) values (1, 'Frigorífico Um')"),
            QStringLiteral("insert into TAVRO_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) values (2, 'Frigorífico Dois')"),
            QStringLiteral("insert into TAVRO_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) values (3, 'Frigorífico Três')")});
}

// One order with three receipts: receipt 200 spread over lots of sequence 10 and 2 (lot 401 twice),
// with GTAs of two species; receipt 201 in lot 7 with a buffalo GTA; receipt 202 with neither lots
// nor GTAs. DIA 700 has two recorded reasons and its own single reason, DIA 701 its own reason
// equal to its one recorded reason, DIA 702 none; on GTA 601, DIA 703 only its own reason and DIA
// 704 only a recorded one.
void insertLots(db::Connection& c)
{
    // The purchase order below belongs to company 1, so the companies go in first.
    insertCompanies(c);
    // Receipts reach their lots through their items: receipt 200 has items 300 and 301, whose
    // LOTE_ABATE_CURRAL rows 500 to 502 name lots 400 (sequence 10), 401 and 401 (sequence 2). The
    // recorded reasons of DIA 700 go in as CT and then AB, so an answer in order of insertion
    // would not pass for one in order of code.
    run(c, {
        QStringLiteral("insert into TAVRO_PEC.ORDEM_COMPRA_GADO (ID_ORDEM_COMPRA_GADO, CODIGO_EMPRESA) values (100, 1)"),
        QStringLiteral("insert into TAVRO_PEC.RECEBIMENTO_GADO (ID_RECEBIMENTO_GADO, ID_ORDEM_COMPRA_GADO) values (200, 100)"),
        QStringLiteral("insert into TAVRO_PEC.RECEBIMENTO_GADO (ID_RECEBIMENTO_GADO, ID_ORDEM_COMPRA_GADO) values (201, 100)"),
        QStringLiteral("insert into TAVRO_PEC.RECEBIMENTO_GADO (ID_RECEBIMENTO_GADO, ID_ORDEM_COMPRA_GADO) values (202, 100)"),
        QStringLiteral("insert into TAVRO_PEC.ITEM_RECEBIMENTO_GADO (ID_ITEM_RECEBIMENTO_GADO, ID_RECEBIMENTO_GADO, QUANTIDADE) values (300, 200, 10)"),
        QStringLiteral("insert into TAVRO_PEC.ITEM_RECEBIMENTO_GADO (ID_ITEM_RECEBIMENTO_GADO, ID_RECEBIMENTO_GADO, QUANTIDADE) values (301, 200, 5)"),
        QStringLiteral("insert into TAVRO_PEC.ITEM_RECEBIMENTO_GADO (ID_ITEM_RECEBIMENTO_GADO, ID_RECEBIMENTO_GADO, QUANTIDADE) values (302, 201, 8)"),
        QStringLiteral("insert into TAVRO_PEC.LOTE_ABATE (ID_LOTE_ABATE, ID_ORDEM_COMPRA_GADO, SEQUENCIA) values (400, 100, 10)"),
        QStringLiteral("insert into TAVRO_PEC.LOTE_ABATE (ID_LOTE_ABATE, ID_ORDEM_COMPRA_GADO, SEQUENCIA) values (401, 100, 2)"),
        QStringLiteral("insert into TAVRO_PEC.LOTE_ABATE (ID_LOTE_ABATE, ID_ORDEM_COMPRA_GADO, SEQUENCIA) values (402, 100, 7)"),
        QStringLiteral("insert into TAVRO_PEC.LOTE_ABATE_CURRAL (ID_LOTE_ABATE_CURRAL, ID_LOTE_ABATE, ID_ITEM_RECEBIMENTO_GADO, QUANTIDADE, RASTREADO) values (500, 400, 300, 6, 1)"),
        QStringLiteral("insert into TAVRO_PEC.LOTE_ABATE_CURRAL (ID_LOTE_ABATE_CURRAL, ID_LOTE_ABATE, ID_ITEM_RECEBIMENTO_GADO, QUANTIDADE, RASTREADO) values (501, 401, 300, 4, 1)"),
        QStringLiteral("insert into TAVRO_PEC.LOTE_ABATE_CURRAL (ID_LOTE_ABATE_CURRAL, ID_LOTE_ABATE, ID_ITEM_RECEBIMENTO_GADO, QUANTIDADE, RASTREADO) values (502, 401, 301, 5, 0)"),
        QStringLiteral("insert into TAVRO_PEC.LOTE_ABATE_CURRAL (ID_LOTE_ABATE_CURRAL, ID_LOTE_ABATE, ID_ITEM_RECEBIMENTO_GADO, QUANTIDADE, RASTREADO) values (503, 402, 302, 8, 1)"),
        QStringLiteral("insert into TAVRO_PEC.GTA (ID_GTA, ID_RECEBIMENTO_GADO, ID_LOTE_ABATE, ESPECIE_ANIMAL, FECHADO) values (600, 200, 400, 'B', 0)"),
        QStringLiteral("insert into TAVRO_PEC.GTA (ID_GTA, ID_RECEBIMENTO_GADO, ID_LOTE_ABATE, ESPECIE_ANIMAL, FECHADO) values (601, 200, 401, 'S', 0)"),
        QStringLiteral("insert into TAVRO_PEC.GTA (ID_GTA, ID_RECEBIMENTO_GADO, ID_LOTE_ABATE, ESPECIE_ANIMAL, FECHADO) values (602, 200, null, 'B', 0)"),
        QStringLiteral("insert into TAVRO_PEC.GTA (ID_GTA, ID_RECEBIMENTO_GADO, ID_LOTE_ABATE, ESPECIE_ANIMAL, FECHADO) values (603, 201, 402, 'L', 0)"),
        QStringLiteral("insert into TAVRO_PEC.MOTIVO_DESCLASSIFICACAO (SIGLA, DESCRICAO) values ('AB', 'Abscesso')"),
        QStringLiteral("insert into TAVRO_PEC.MOTIVO_DESCLASSIFICACAO (SIGLA, DESCRICAO) values ('CT', 'Contusão')"),
        QStringLiteral("insert into TAVRO_PEC.MOTIVO_DESCLASSIFICACAO (SIGLA, DESCRICAO) values ('FR', 'Fratura')"),
        QStringLiteral("insert into TAVRO_PEC.DIA (ID_DIA, NUMERO_DIA, ID_GTA, MOTIVO_DESCLASSIFICACAO) values (700, '1050000000000001', 600, 'FR')"),
        QStringLiteral("insert into TAVRO_PEC.DIA (ID_DIA, NUMERO_DIA, ID_GTA, MOTIVO_DESCLASSIFICACAO) values (701, '1050000000000002', 600, 'AB')"),
        QStringLiteral("insert into TAVRO_PEC.DIA (ID_DIA, NUMERO_DIA, ID_GTA, MOTIVO_DESCLASSIFICACAO) values (702, '1050000000000003', 600, null)"),
        QStringLiteral("insert into TAVRO_PEC.DIA (ID_DIA, NUMERO_DIA, ID_GTA, MOTIVO_DESCLASSIFICACAO) values (703, '1050000000000004', 601, 'FR')"),
        QStringLiteral("insert into TAVRO_PEC.DIA (ID_DIA, NUMERO_DIA, ID_GTA, MOTIVO_DESCLASSIFICACAO) values (704, '1050000000000005', 601, null)"),
        QStringLiteral("insert into TAVRO_PEC.HISTORICO_ANOMALIA_DIA (ID_HISTORICO_ANOMALIA_DIA, ID_DIA, RESULTADO_CLASSIFICACAO, MOTIVO_DESCLASSIFICACAO) values (803, 704, 'EX', 'CT')"),
        QStringLiteral("insert into TAVRO_PEC.HISTORICO_ANOMALIA_DIA (ID_HISTORICO_ANOMALIA_DIA, ID_DIA, RESULTADO_CLASSIFICACAO, MOTIVO_DESCLASSIFICACAO) values (800, 700, 'EX', 'CT')"),
        QStringLiteral("insert into TAVRO_PEC.HISTORICO_ANOMALIA_DIA (ID_HISTORICO_ANOMALIA_DIA, ID_DIA, RESULTADO_CLASSIFICACAO, MOTIVO_DESCLASSIFICACAO) values (801, 700, 'EX', 'AB')"),
        QStringLiteral("insert into TAVRO_PEC.HISTORICO_ANOMALIA_DIA (ID_HISTORICO_ANOMALIA_DIA, ID_DIA, RESULTADO_CLASSIFICACAO, MOTIVO_DESCLASSIFICACAO) values (802, 701, 'EX', 'AB')"),
    });
}

} // namespace

// Each test makes its own TestDb and inserts the same fixed keys, so a TestDb has to start without
// those rows. Where a test is about sessions it opens a second connection to the same database
// with openAnother(). Qt Test runs a slot once for each row of the slot with the same name and the
// suffix _data.
class TestHostRoutines : public QObject {
    Q_OBJECT

private slots:
    void currentCompanyPerSession();
    void permissions_data();
    void permissions();
    void companyPermission_data();
    void companyPermission();
    void errorMessageOfRawText_data();
    void errorMessageOfRawText();
    void errorMessageOfBackendError_data();
    void errorMessageOfBackendError();
    void sessionPrivateTables_data();
    void sessionPrivateTables();
    void accountingInconsistencies();
    void concatenations_data();
    void concatenations();
    void concatenationsOverColumns();
    void perRowRoutinesInPlaceAnswerAsCalled();
    void speciesOfReceipt_data();
    void speciesOfReceipt();
    void closeAndReopenGta_data();
    void closeAndReopenGta();
    void oracleDateFunctions_data();
    void oracleDateFunctions();
};

// Follows the current company through two sessions: the default, a change in each, and its use
// inside a condition.
void TestHostRoutines::currentCompanyPerSession()
{
    TestDb t;
    // Before anything is set, a session's company is 1.
    QCOMPARE(empresaAtual(t.db()), 1);

    // the connection set-up of the module: formats first, then the default company
    t->execute(QStringLiteral("BEGIN TAVRO.SET_NLS_PARAMETERS; END;"));
    setEmpresa(t.db(), 3);
    QCOMPARE(empresaAtual(t.db()), 3);

    auto other = t.openAnother();
    // The first session is already at 3, yet the new one starts at the default: the value belongs
    // to the session and is not stored for the database.
    QCOMPARE(empresaAtual(*other), 1);
    // No company has been inserted at this point, so the setter has to take a code without looking
    // for its row.
    setEmpresa(*other, 5);
    QCOMPARE(empresaAtual(*other), 5);
    // Asked again after the other session's change, to show that the change went one way only.
    QCOMPARE(empresaAtual(t.db()), 3);

    // as the logo query of the listings uses it, without parentheses inside a condition
    insertCompanies(t.db());
    const db::ResultSet r = t->query(QStringList{QStringLiteral("SELECT RAZAO_SOCIAL FROM TAVRO_FIS.EMPRESA"),
                                                 QStringLiteral(" WHERE CODIGO_EMPRESA = TAVRO.PKG_TAVRO.GET_EMPRESA")});
    // The session was set to 3 above, so the condition has to pick company 3 alone out of the
    // three.
    QCOMPARE(r.rowCount(), 1);
    QCOMPARE(r.value(0, QStringLiteral("RAZAO_SOCIAL")).toString(), QStringLiteral("Frigorífico Três"));
}

// A flag counts only when its row belongs to the connected user and to the session's current
// company. Both flags and expected are in the order insert, update, delete, and 1 means refused.
void TestHostRoutines::permissions_data()
{
    QTest::addColumn<bool>("ownRow");
    QTest::addColumn<int>("rowCompany"); // 0: no permission row at all
    QTest::addColumn<QVariantList>("flags");
    QTest::addColumn<int>("currentCompany");
    QTest::addColumn<QList<int>>("expected");

    QTest::newRow("no row") << true << 0 << QVariantList{} << 1 << QList<int>{0, 0, 0};
    QTest::newRow("own row, current company")
        << true << 2 << QVariantList{1, 0, 1} << 2 << QList<int>{1, 0, 1};
    // The mirror image of the row before, so that two routines reading each other's column would
    // be caught.
    QTest::newRow("own row, only update refused")
        << true << 1 << QVariantList{0, 1, 0} << 1 << QList<int>{0, 1, 0};
    // The user's row is for company 2 while the session is at company 1, so its three refusals
    // must not count.
    QTest::newRow("own row of another company")
        << true << 2 << QVariantList{1, 1, 1} << 1 << QList<int>{0, 0, 0};
    QTest::newRow("another user's row") << false << 1 << QVariantList{1, 1, 1} << 1 << QList<int>{0, 0, 0};
    // Here the permission row exists but its columns are null, which has to read as no refusal,
    // like a missing row.
    QTest::newRow("null flags") << true << 1 << QVariantList{QVariant(), QVariant(), QVariant()} << 1
                                << QList<int>{0, 0, 0};
}

// Inserts at most one permission row, sets the session's company and then reads the three flags in
// one select.
void TestHostRoutines::permissions()
{
    QFETCH(bool, ownRow);
    QFETCH(int, rowCompany);
    QFETCH(QVariantList, flags);
    QFETCH(int, currentCompany);
    QFETCH(QList<int>, expected);

    TestDb t;
    insertCompanies(t.db());
    if (rowCompany > 0) {
        Params p;
        // The routines look for the name of the database user, so the user's own row has to carry
        // the name the connection reports.
        p.setText(QStringLiteral("usuario"), ownRow ? t->databaseUser() : QStringLiteral("OUTRO"));
        p.setInteger(QStringLiteral("empresa"), rowCompany);
        // The three flags begin as typed nulls, and only those with a value are set again below.
        // That way each placeholder of the insert has a value, even in the row with null flags.
        p.setNull(QStringLiteral("ins"), db::ParamType::Integer);
        p.setNull(QStringLiteral("upd"), db::ParamType::Integer);
        p.setNull(QStringLiteral("del"), db::ParamType::Integer);
        const QStringList names{QStringLiteral("ins"), QStringLiteral("upd"), QStringLiteral("del")};
        for (int i = 0; i < 3; ++i)
            if (!flags[i].isNull())
                p.setInteger(names[i], flags[i].toLongLong());
        t->execute(QStringLiteral("insert into TAVRO.USUARIO_PERMISSAO (USUARIO, CODIGO_EMPRESA, NO_INSERT, NO_UPDATE, "
                                  "NO_DELETE) values (:usuario, :empresa, :ins, :upd, :del)"),
                   p);
    }
    // Comes after the insert and before the select, since the flags are those of the company
    // current when they are asked for.
    setEmpresa(t.db(), currentCompany);

    // NVL makes 0 of a null answer, so this test accepts either from a routine when nothing is
    // refused.
    const db::ResultSet r = t->query(QStringLiteral(
        "SELECT NVL(tavro.pkg_tavro.get_NO_INSERT,0) NO_INSERT, NVL(tavro.pkg_tavro.get_NO_UPDATE,0) NO_UPDATE, "
        "NVL(tavro.pkg_tavro.get_NO_DELETE,0) NO_DELETE from DUAL"));
    QCOMPARE(r.rowCount(), 1);
    const QList<int> got{int(r.value(0, QStringLiteral("NO_INSERT")).toLongLong()),
                         int(r.value(0, QStringLiteral("NO_UPDATE")).toLongLong()),
                         int(r.value(0, QStringLiteral("NO_DELETE")).toLongLong())};
    QCOMPARE(got, expected);
}

// The list works as a restriction: a user without any row in it may see every company, and one
// with rows sees just those.
void TestHostRoutines::companyPermission_data()
{
    QTest::addColumn<QStringList>("rows"); // "SELF:n" or "OTHER:n"
    QTest::addColumn<QList<qint64>>("visible");

    QTest::newRow("no company list: every company") << QStringList{} << QList<qint64>{1, 2, 3};
    // Rows of another user must not switch the restriction on for this one.
    QTest::newRow("only another user restricted") << QStringList{QStringLiteral("OTHER:1")} << QList<qint64>{1, 2, 3};
    // The other user's row for company 2 is there to show that it does not widen this user's list
    // to 1, 2 and 3.
    QTest::newRow("restricted to two companies")
        << QStringList{QStringLiteral("SELF:1"), QStringLiteral("SELF:3"), QStringLiteral("OTHER:2")}
        << QList<qint64>{1, 3};
    QTest::newRow("restricted to one company") << QStringList{QStringLiteral("SELF:2")} << QList<qint64>{2};
}

// Checks the same permission twice: as a filter over the company table and then with one bound
// code at a time.
void TestHostRoutines::companyPermission()
{
    QFETCH(QStringList, rows);
    QFETCH(QList<qint64>, visible);

    TestDb t;
    insertCompanies(t.db());
    const QString self = t->databaseUser();
    // Without a user name the SELF rows would belong to nobody, so the test ends here rather than
    // at a puzzling comparison later.
    QVERIFY(!self.isEmpty());
    for (const QString& row : rows) {
        // "SELF:3" gives the parts "SELF" and "3": a row for the connected user and company 3.
        const QStringList parts = row.split(QLatin1Char(':'));
        t->execute(QStringLiteral("insert into TAVRO.USUARIO_EMPRESA (USUARIO, CODIGO_EMPRESA) values (:u, :e)"),
                   Params()
                       .setText(QStringLiteral("u"), parts[0] == QLatin1String("SELF") ? self : QStringLiteral("OUTRO"))
                       .setInteger(QStringLiteral("e"), parts[1].toLongLong()));
    }

    // the company list of the lot screen, the code coming from a column
    const db::ResultSet r = t->query(QStringLiteral(
        "select CODIGO_EMPRESA from TAVRO_FIS.EMPRESA where TAVRO.PERMISSAO_EMPRESA(CODIGO_EMPRESA) = 1 order by "
        "CODIGO_EMPRESA"));
    // Collected in the order of the query, which sorts by code, so the list can be compared
    // directly with the expected one.
    QList<qint64> got;
    for (int i = 0; i < r.rowCount(); ++i)
        got << r.value(i, QStringLiteral("CODIGO_EMPRESA")).toLongLong();
    QCOMPARE(got, visible);

    // and with the code bound as a floating-point number, as the module binds company codes
    for (qint64 e : {1, 2, 3}) {
        const db::ResultSet one = t->query(QStringLiteral("select TAVRO.PERMISSAO_EMPRESA(:empresa) P from dual"),
                                           Params().setFloat(QStringLiteral("empresa"), double(e)));
        // The answer has to be exactly 1 or 0. For the user restricted to 1 and 3, the three calls
        // give 1, 0 and 1.
        QCOMPARE(one.value(0, QStringLiteral("P")).toLongLong(), visible.contains(e) ? 1 : 0);
    }
}

// These messages are shared by the two tests of error messages and have to match the routine's
// text to the letter. They hold accented letters as UTF-8 bytes, so they are turned into strings
// with fromUtf8; reading them as Latin-1 would spoil the accents.
static const char* const kLost = "Conexão com o banco de dados perdida. Feche a tela e entre novamente.";
static const char* const kDuplicate = "Registro já cadastrado: a chave informada já existe.";
static const char* const kRequired = "Campo obrigatório não informado.";

// The routine sees nothing but a text, so the wordings of PostgreSQL and of SQLite are both tried
// on whichever backend the test runs.
void TestHostRoutines::errorMessageOfRawText_data()
{
    QTest::addColumn<QString>("raw");
    QTest::addColumn<QString>("expected"); // null: the function returns null

    // The message spans three lines with tabs, so the routine has to recognise it without
    // expecting a single line.
    QTest::newRow("server closed") << QStringLiteral(
        "server closed the connection unexpectedly\n\tThis probably means the server terminated abnormally\n\tbefore "
        "or while processing the request.") << QString::fromUtf8(kLost);
    QTest::newRow("no connection") << QStringLiteral("no connection to the server") << QString::fromUtf8(kLost);
    QTest::newRow("terminated by the administrator")
        << QStringLiteral("FATAL:  terminating connection due to administrator command") << QString::fromUtf8(kLost);
    // A failed first connection gives the same advice as a connection lost later, although the
    // text ends in a missing file.
    QTest::newRow("connection refused") << QStringLiteral(
        "connection to server on socket \"/tmp/x/.s.PGSQL.5432\" failed: No such file or directory")
                                        << QString::fromUtf8(kLost);
    QTest::newRow("sqlite unique") << QStringLiteral("UNIQUE constraint failed: TAVRO_PEC__DIA.NUMERO_DIA")
                                   << QString::fromUtf8(kDuplicate);
    QTest::newRow("sqlite not null") << QStringLiteral("NOT NULL constraint failed: TAVRO_PEC__DIA.NUMERO_DIA")
                                     << QString::fromUtf8(kRequired);
    // SQLite's text does not say which side of the relation failed, so the message has to cover
    // both: a missing parent and existing children.
    QTest::newRow("sqlite foreign key") << QStringLiteral("FOREIGN KEY constraint failed")
                                        << QStringLiteral("Violação de integridade: registro relacionado inexistente "
                                                          "ou com registros dependentes.");
    QTest::newRow("sqlite locked") << QStringLiteral("database is locked")
                                   << QStringLiteral("Banco de dados em uso por outra estação. Tente novamente.");
    // A text that is not recognised must come back whole, its code included, so that a message
    // already meant for the user is not lost.
    QTest::newRow("unknown text unchanged") << QStringLiteral("ORA-20001: Lote já fechado para abate")
                                            << QStringLiteral("ORA-20001: Lote já fechado para abate");
    // Both strings are null, not merely empty; the null in expected is what sends the test to its
    // check for a null answer.
    QTest::newRow("empty text is null") << QString() << QString();
}

void TestHostRoutines::errorMessageOfRawText()
{
    QFETCH(QString, raw);
    QFETCH(QString, expected);

    TestDb t;
    const QVariant got = mensagemErro(t.db(), raw);
    // Null needs its own branch: QCOMPARE holds a null QString equal to an empty one, so comparing
    // texts would let an empty message pass for null.
    if (expected.isNull())
        QVERIFY2(got.isNull(), qPrintable(got.toString()));
    else
        QCOMPARE(got.toString(), expected);
}

// Each statement breaks one constraint. There are two expected texts because PostgreSQL tells a
// missing parent from existing children, while SQLite reports both in the same words.
void TestHostRoutines::errorMessageOfBackendError_data()
{
    QTest::addColumn<QString>("statement");
    QTest::addColumn<QString>("onPostgres");
    QTest::addColumn<QString>("onSqlite");

    const QString integrity =
        QStringLiteral("Violação de integridade: registro relacionado inexistente ou com registros dependentes.");
    // Company 2 is already there from insertCompanies, so the key is a duplicate.
    QTest::newRow("unique violation")
        << QStringLiteral("insert into TAVRO_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) values (2, 'Outra')")
        << QString::fromUtf8(kDuplicate) << QString::fromUtf8(kDuplicate);
    // Company 99 is never inserted, so the row has no parent.
    QTest::newRow("child without parent")
        << QStringLiteral("insert into TAVRO.USUARIO_EMPRESA (USUARIO, CODIGO_EMPRESA) values ('ANA', 99)")
        << QStringLiteral("Registro relacionado não encontrado.") << integrity;
    // Depends on the row of user ANA for company 2, which the test inserts beforehand; without it
    // the delete would succeed. The statement has no FROM, as Oracle allows.
    QTest::newRow("parent with children")
        << QStringLiteral("delete TAVRO_FIS.EMPRESA where CODIGO_EMPRESA = 2")
        << QStringLiteral("Registro não pode ser excluído: existem registros dependentes.") << integrity;
    QTest::newRow("required column")
        << QStringLiteral("insert into TAVRO_PEC.MOTIVO_DESCLASSIFICACAO (SIGLA, DESCRICAO) values (null, 'Sem código')")
        << QString::fromUtf8(kRequired) << QString::fromUtf8(kRequired);
}

// Takes the text of a real failure from the backend and passes it through the routine, where the
// test before uses texts written by hand.
void TestHostRoutines::errorMessageOfBackendError()
{
    QFETCH(QString, statement);
    QFETCH(QString, onPostgres);
    QFETCH(QString, onSqlite);

    TestDb t;
    insertCompanies(t.db());
    t->execute(QStringLiteral("insert into TAVRO.USUARIO_EMPRESA (USUARIO, CODIGO_EMPRESA) values ('ANA', 2)"));

    // Stays empty if the statement goes through, which is how the check after the catch notices
    // that nothing failed.
    QString raw;
    try {
        t->execute(statement);
    } catch (const db::DbError& e) {
        raw = e.message();
    }
    QVERIFY2(!raw.isEmpty(), "the statement should have failed");
    // Any backend other than "postgres" is compared with the SQLite column.
    const QString expected = TestDb::backend() == QLatin1String("postgres") ? onPostgres : onSqlite;
    // Asked on the connection whose statement has just failed, so that connection must still be
    // able to answer.
    QCOMPARE(mensagemErro(t.db(), raw).toString(), expected);
}

// Each row names a table and an insert that gives only some of its columns. The test runs the same
// insert repeatedly, so these tables must accept identical rows.
void TestHostRoutines::sessionPrivateTables_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("insert");

    QTest::newRow("selection list") << QStringLiteral("TAVRO.CLAUSULA_IN")
                                    << QStringLiteral("insert into TAVRO.CLAUSULA_IN (CHAVE, NUMERO) values (0, 42)");
    QTest::newRow("hand-over") << QStringLiteral("tavro.tavro_session")
                               << QStringLiteral("insert into tavro.tavro_session (name, c_value, n_value) "
                                                 "values ('*BDE*USER NAME', 'ANA', 1)");
    QTest::newRow("pending inconsistencies")
        << QStringLiteral("TAVRO_FIS.INCONSISTENCIA_CONTABIL_PENDENTE")
        << QStringLiteral("insert into TAVRO_FIS.INCONSISTENCIA_CONTABIL_PENDENTE (ID_INCONSISTENCIA, DOCUMENTO) "
                          "values (1, 'NF 1')");
}

// Two sessions are open from the start and work on the same table name; each must find only its
// own rows.
void TestHostRoutines::sessionPrivateTables()
{
    QFETCH(QString, table);
    QFETCH(QString, insert);

    TestDb t;
    auto other = t.openAnother();
    // A table's name cannot be a bound parameter, so it is put into the text of the statement.
    const QString count = QStringLiteral("select count(*) N from %1").arg(table);
    auto rows = [&](db::Connection& c) { return c.query(count).value(0, QStringLiteral("N")).toLongLong(); };

    // Two rows here against one in the other session, so that the counts also show whose rows are
    // being read.
    t->execute(insert);
    t->execute(insert);
    QCOMPARE(rows(t.db()), 2);
    QCOMPARE(rows(*other), 0);

    other->execute(insert);
    QCOMPARE(rows(*other), 1);
    // execute() gives the number of rows affected: exactly 1 shows that the delete did not reach
    // the first session's two rows.
    QCOMPARE(other->execute(QStringLiteral("delete %1").arg(table)), 1);
    QCOMPARE(rows(*other), 0);
    QCOMPARE(rows(t.db()), 2);

    // a session that ends takes nothing of the others with it
    other.reset();
    QCOMPARE(rows(t.db()), 2);
    // A session opened after all this starts empty too, while the first one still holds its two
    // rows. The temporary connection lives until the end of this statement.
    QCOMPARE(rows(*t.openAnother()), 0);
}

// Follows the inconsistencies from the table private to a session into the common one, and then
// clears both. The second session's pending row must come through untouched.
void TestHostRoutines::accountingInconsistencies()
{
    TestDb t;
    auto other = t.openAnother();
    // Midnight, so that the value compares equal whether or not the column keeps a time of day.
    const QDateTime day(QDate(2024, 5, 17), QTime(0, 0));
    const QString pending = QStringLiteral(
        "insert into TAVRO_FIS.INCONSISTENCIA_CONTABIL_PENDENTE (ID_INCONSISTENCIA, CODIGO_EMPRESA, DATA, DOCUMENTO, "
        "DESCRICAO, VALOR) values (:id, 1, :data, :doc, :descr, :valor)");
    // Takes the connection as an argument so that the same insert can serve both sessions.
    auto addPending = [&](db::Connection& c, qint64 id, const QString& doc, double valor) {
        c.execute(pending, Params()
                               .setInteger(QStringLiteral("id"), id)
                               .setDateTime(QStringLiteral("data"), day)
                               .setText(QStringLiteral("doc"), doc)
                               .setText(QStringLiteral("descr"), QStringLiteral("Conta contábil não informada"))
                               .setFloat(QStringLiteral("valor"), valor));
    };
    addPending(t.db(), 1, QStringLiteral("NF 123"), 1234.56);
    addPending(t.db(), 2, QStringLiteral("NF 124"), 10.5);
    // The row that must not appear in the common table: it is pending in the other session when
    // this one records its own.
    addPending(*other, 3, QStringLiteral("NF 999"), 1);

    // Takes no arguments: what it records is whatever the calling session has pending.
    t->execute(QStringLiteral("BEGIN  TAVRO_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia;END;"));

    const db::ResultSet r = t->query(QStringLiteral(
        "select ID_INCONSISTENCIA, CODIGO_EMPRESA, DATA, DOCUMENTO, DESCRICAO, VALOR from "
        "TAVRO_FIS.INCONSISTENCIA_CONTABILIZACAO order by ID_INCONSISTENCIA"));
    QCOMPARE(r.rowCount(), 2); // only this session's
    QCOMPARE(r.value(0, QStringLiteral("DOCUMENTO")).toString(), QStringLiteral("NF 123"));
    // QCOMPARE allows doubles a tiny relative difference, so an amount that passed through a
    // decimal column still matches.
    QCOMPARE(r.value(0, QStringLiteral("VALOR")).toDouble(), 1234.56);
    QCOMPARE(r.value(0, QStringLiteral("DATA")).toDateTime(), day);
    QCOMPARE(r.value(0, QStringLiteral("DESCRICAO")).toString(), QStringLiteral("Conta contábil não informada"));
    QCOMPARE(r.value(1, QStringLiteral("DOCUMENTO")).toString(), QStringLiteral("NF 124"));
    QCOMPARE(r.value(1, QStringLiteral("VALOR")).toDouble(), 10.5);

    // One block with a routine call and a plain DELETE: the call empties the session's pending
    // rows, the DELETE the common table. Both have to run, as the two counts below check.
    t->execute(QStringLiteral("BEGIN  TAVRO_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia;  DELETE "
                              "TAVRO_FIS.INCONSISTENCIA_CONTABILIZACAO;END;"));
    auto count = [](db::Connection& c, const QString& table) {
        return c.query(QStringLiteral("select count(*) N from %1").arg(table)).value(0, QStringLiteral("N")).toLongLong();
    };
    QCOMPARE(count(t.db(), QStringLiteral("TAVRO_FIS.INCONSISTENCIA_CONTABILIZACAO")), 0);
    QCOMPARE(count(t.db(), QStringLiteral("TAVRO_FIS.INCONSISTENCIA_CONTABIL_PENDENTE")), 0);
    // Clearing is per session as well: NF 999 is still pending where it was inserted.
    QCOMPARE(count(*other, QStringLiteral("TAVRO_FIS.INCONSISTENCIA_CONTABIL_PENDENTE")), 1);
}

// Three routines that join the values of several rows into one text. The ids are those of
// insertLots: receipts 200 to 202 for the sequences, DIAs 700 to 704 for the reasons.
void TestHostRoutines::concatenations_data()
{
    QTest::addColumn<QString>("routine");
    QTest::addColumn<qint64>("id");
    QTest::addColumn<QString>("expected"); // null: the routine returns null

    const QString sequencia = QStringLiteral("TAVRO_PEC.PKG_GTA.CONCATENA_SEQUENCIA_LOTE");
    const QString motivos = QStringLiteral("TAVRO_PEC.PKG_GTA.CONCATENA_MOTIVOS_DESCLAS");
    const QString anomalias = QStringLiteral("tavro_pec.pkg_historico_anomalia_dia.concatena_anomalias_dia");

    // Receipt 200 meets sequences 10, 2 and 2. The repeated 2 appears once, and the order is that
    // of numbers; as text, "10" would come before "2".
    QTest::newRow("lot sequences: distinct, in numeric order") << sequencia << qint64(200) << QStringLiteral("2, 10");
    QTest::newRow("lot sequences: one lot") << sequencia << qint64(201) << QStringLiteral("7");
    // Receipt 202 has no items, hence no lots; the answer is null and not an empty list.
    QTest::newRow("lot sequences: none") << sequencia << qint64(202) << QString();
    // Recorded CT and AB together with the DIA's own FR give AB, CT, FR in order of code, shown by
    // their descriptions.
    QTest::newRow("reasons: recorded and own, by code")
        << motivos << qint64(700) << QStringLiteral("Abscesso, Contusão, Fratura");
    // AB is both recorded for DIA 701 and its own reason, and must be listed once.
    QTest::newRow("reasons: own reason already recorded") << motivos << qint64(701) << QStringLiteral("Abscesso");
    QTest::newRow("reasons: none") << motivos << qint64(702) << QString();
    QTest::newRow("reasons: own only") << motivos << qint64(703) << QStringLiteral("Fratura");
    QTest::newRow("reasons: recorded only") << motivos << qint64(704) << QStringLiteral("Contusão");
    // This routine reads only the recorded reasons, so FR, which DIA 700 has just as its own, is
    // left out. It also writes differently: the code before the description and a semicolon
    // between reasons.
    QTest::newRow("recorded reasons: code and description")
        << anomalias << qint64(700) << QStringLiteral("AB - Abscesso; CT - Contusão");
    QTest::newRow("recorded reasons: own reason not among them")
        << anomalias << qint64(701) << QStringLiteral("AB - Abscesso");
    QTest::newRow("recorded reasons: none") << anomalias << qint64(702) << QString();
}

void TestHostRoutines::concatenations()
{
    QFETCH(QString, routine);
    QFETCH(qint64, id);
    QFETCH(QString, expected);

    TestDb t;
    insertLots(t.db());
    // The routine's name goes into the text of the statement, since only values can be bound; the
    // id is bound.
    const QVariant got = t->query(QStringLiteral("select %1(:id) TEXTO from dual").arg(routine),
                                  Params().setInteger(QStringLiteral("id"), id))
                             .value(0, QStringLiteral("TEXTO"));
    if (expected.isNull())
        QVERIFY2(got.isNull(), qPrintable(got.toString()));
    else
        QCOMPARE(got.toString(), expected);
}

// As the grids call them: arguments taken from the columns of the rows.
void TestHostRoutines::concatenationsOverColumns()
{
    // The same routines as above, now run once for each row of a query with that row's id. A
    // result kept from one row to the next would show up as a wrong text.
    TestDb t;
    insertLots(t.db());
    const db::ResultSet dias = t->query(QStringLiteral(
        "select d.ID_DIA, substr(tavro_pec.pkg_historico_anomalia_dia.concatena_anomalias_dia(d.id_dia), 1, 70) "
        "MOTIVOS_DESCLAS, TAVRO_PEC.PKG_GTA.CONCATENA_MOTIVOS_DESCLAS(d.id_dia) MOTIVO_DESCLASSIFICACAO "
        "from TAVRO_PEC.DIA d where d.ID_GTA = :id_gta order by d.ID_DIA"),
        Params().setInteger(QStringLiteral("id_gta"), 600));
    // GTA 600 has DIAs 700, 701 and 702, in that order: two recorded reasons, one, and none.
    QCOMPARE(dias.rowCount(), 3);
    QCOMPARE(dias.value(0, QStringLiteral("MOTIVOS_DESCLAS")).toString(), QStringLiteral("AB - Abscesso; CT - Contusão"));
    QCOMPARE(dias.value(1, QStringLiteral("MOTIVO_DESCLASSIFICACAO")).toString(), QStringLiteral("Abscesso"));
    // SUBSTR of a null answer has to stay null, not become an empty text.
    QVERIFY(dias.value(2, QStringLiteral("MOTIVOS_DESCLAS")).isNull());

    const db::ResultSet gtas = t->query(QStringLiteral(
        "select g.ID_GTA, SUBSTR(TAVRO_PEC.PKG_ITEM_RECEBIMENTO_GADO.ESPECIE_GADO_RECEBIMENTO(g.ID_RECEBIMENTO_GADO, "
        "g.ID_LOTE_ABATE), 1, 100) ESPECIE, TAVRO_PEC.PKG_GTA.CONCATENA_SEQUENCIA_LOTE(g.ID_RECEBIMENTO_GADO) SEQUENCIA "
        "from TAVRO_PEC.GTA g order by g.ID_GTA"));
    QCOMPARE(gtas.rowCount(), 4);
    // In order of ID_GTA, 600 to 603. GTAs 600 and 601 name lots 400 and 401 and get the species
    // of that lot. GTA 602 has no lot, so it gets those of the whole receipt 200: B, S and B, each
    // named once.
    const QStringList especies{QStringLiteral("Bovina"), QStringLiteral("Suína"), QStringLiteral("Bovina, Suína"),
                               QStringLiteral("Bubalina")};
    // The sequences depend on the receipt alone, so the three GTAs of receipt 200 share one
    // answer.
    const QStringList sequencias{QStringLiteral("2, 10"), QStringLiteral("2, 10"), QStringLiteral("2, 10"),
                                 QStringLiteral("7")};
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(gtas.value(i, QStringLiteral("ESPECIE")).toString(), especies[i]);
        QCOMPARE(gtas.value(i, QStringLiteral("SEQUENCIA")).toString(), sequencias[i]);
    }

    // what changed since is seen by the next statement: no answer outlives its statement
    run(t.db(), {QStringLiteral("update TAVRO_PEC.GTA set ESPECIE_ANIMAL = 'O' where ID_GTA = 601"),
                 QStringLiteral("insert into TAVRO_PEC.LOTE_ABATE_CURRAL (ID_LOTE_ABATE_CURRAL, ID_LOTE_ABATE, "
                                "ID_ITEM_RECEBIMENTO_GADO, QUANTIDADE, RASTREADO) values (504, 400, 302, 1, 1)")});
    const db::ResultSet again = t->query(QStringLiteral(
        "select g.ID_GTA, SUBSTR(TAVRO_PEC.PKG_ITEM_RECEBIMENTO_GADO.ESPECIE_GADO_RECEBIMENTO(g.ID_RECEBIMENTO_GADO, "
        "g.ID_LOTE_ABATE), 1, 100) ESPECIE, TAVRO_PEC.PKG_GTA.CONCATENA_SEQUENCIA_LOTE(g.ID_RECEBIMENTO_GADO) SEQUENCIA "
        "from TAVRO_PEC.GTA g order by g.ID_GTA"));
    // GTA 601 is now 'O'. Its own lot shows the new species, and so does GTA 602, which covers the
    // whole receipt and so turns from "Bovina, Suína" to "Bovina, Ovina".
    QCOMPARE(again.value(1, QStringLiteral("ESPECIE")).toString(), QStringLiteral("Ovina"));
    QCOMPARE(again.value(2, QStringLiteral("ESPECIE")).toString(), QStringLiteral("Bovina, Ovina"));
    // The new row ties lot 400, of sequence 10, to item 302 of receipt 201, which had only lot 402
    // of sequence 7.
    QCOMPARE(again.value(3, QStringLiteral("SEQUENCIA")).toString(), QStringLiteral("7, 10"));
}

// With columns for arguments the routines are written into the statement; with an expression they
// are called. Both answer the same for every receipt and lot, none included.
void TestHostRoutines::perRowRoutinesInPlaceAnswerAsCalled()
{
    TestDb t;
    insertLots(t.db());
    // Adds the awkward cases to receipt 201: a species code without a name, and a GTA with neither
    // lot nor species.
    run(t.db(), {QStringLiteral("insert into TAVRO_PEC.GTA (ID_GTA, ID_RECEBIMENTO_GADO, ID_LOTE_ABATE, ESPECIE_ANIMAL, "
                                "FECHADO) values (604, 201, 402, 'X', 0)"),
                 QStringLiteral("insert into TAVRO_PEC.GTA (ID_GTA, ID_RECEBIMENTO_GADO, ID_LOTE_ABATE, ESPECIE_ANIMAL, "
                                "FECHADO) values (605, 201, null, null, 0)")});
    // Adding 0 leaves the value as it is but makes the argument an expression, so each pair of
    // columns asks the same question in both ways. The cross join pairs receipts also with lots
    // that are not theirs, and the added null row stands for no lot.
    const db::ResultSet r = t->query(QStringLiteral(
        "select R.ID_RECEBIMENTO_GADO, L.ID_LOTE_ABATE,"
        " TAVRO_PEC.PKG_GTA.CONCATENA_SEQUENCIA_LOTE(R.ID_RECEBIMENTO_GADO) SEQ_IN_PLACE,"
        " TAVRO_PEC.PKG_GTA.CONCATENA_SEQUENCIA_LOTE(R.ID_RECEBIMENTO_GADO + 0) SEQ_CALLED,"
        " TAVRO_PEC.PKG_ITEM_RECEBIMENTO_GADO.ESPECIE_GADO_RECEBIMENTO(R.ID_RECEBIMENTO_GADO, L.ID_LOTE_ABATE) ESP_IN_PLACE,"
        " TAVRO_PEC.PKG_ITEM_RECEBIMENTO_GADO.ESPECIE_GADO_RECEBIMENTO(R.ID_RECEBIMENTO_GADO + 0, L.ID_LOTE_ABATE + 0) ESP_CALLED"
        " from TAVRO_PEC.RECEBIMENTO_GADO R"
        " cross join (select ID_LOTE_ABATE from TAVRO_PEC.LOTE_ABATE union all select null from dual) L"
        " order by 1, 2"));
    // Three receipts by three lots and the null one. Without this check an empty result would pass
    // the loop unnoticed.
    QCOMPARE(r.rowCount(), 3 * 4);
    // Gathers the species texts met on the way, for the checks after the loop.
    QSet<QString> seen;
    for (int i = 0; i < r.rowCount(); ++i) {
        // Names the pair in a failure's message, as in "200/401"; when the lot is null nothing
        // follows the slash.
        const QString row = QStringLiteral("%1/%2").arg(r.value(i, QStringLiteral("ID_RECEBIMENTO_GADO")).toString(),
                                                          r.value(i, QStringLiteral("ID_LOTE_ABATE")).toString());
        // Compared as variants, so that a null on one side and a text on the other is not smoothed
        // over by converting both to strings.
        QCOMPARE(r.value(i, QStringLiteral("SEQ_IN_PLACE")), r.value(i, QStringLiteral("SEQ_CALLED")));
        QVERIFY2(r.value(i, QStringLiteral("ESP_IN_PLACE")) == r.value(i, QStringLiteral("ESP_CALLED")),
                 qPrintable(row + QStringLiteral(": ") + r.value(i, QStringLiteral("ESP_IN_PLACE")).toString()
                            + QStringLiteral(" / ") + r.value(i, QStringLiteral("ESP_CALLED")).toString()));
        seen.insert(r.value(i, QStringLiteral("ESP_IN_PLACE")).toString());
    }
    // the fixture reaches the answers that differ: a mix, an unknown code, a default, one lot's
    QVERIFY(seen.contains(QStringLiteral("Bovina, Suína")));
    // Lot 402 of receipt 201 holds GTAs of 'L' and 'X'; the code without a name is shown as it
    // stands.
    QVERIFY(seen.contains(QStringLiteral("Bubalina, X")));
    // Comes from lot 400, and also from receipt 202, which has no GTA and takes the default.
    QVERIFY(seen.contains(QStringLiteral("Bovina")));
    QVERIFY(seen.contains(QStringLiteral("Suína")));
}

// The second argument narrows the answer to the GTAs of one lot; without it those of the whole
// receipt count.
void TestHostRoutines::speciesOfReceipt_data()
{
    QTest::addColumn<qint64>("receipt");
    QTest::addColumn<qint64>("lot"); // 0: no lot (null)
    QTest::addColumn<QString>("expected");

    // GTAs 600, 601 and 602 are B, S and B, and the one without a lot counts too.
    QTest::newRow("whole receipt, two species, each once") << qint64(200) << qint64(0) << QStringLiteral("Bovina, Suína");
    QTest::newRow("one lot of the receipt") << qint64(200) << qint64(401) << QStringLiteral("Suína");
    QTest::newRow("buffalo") << qint64(201) << qint64(402) << QStringLiteral("Bubalina");
    // With no GTA to read, the routine falls back on cattle instead of returning null.
    QTest::newRow("receipt without GTA") << qint64(202) << qint64(0) << QStringLiteral("Bovina");
}

void TestHostRoutines::speciesOfReceipt()
{
    QFETCH(qint64, receipt);
    QFETCH(qint64, lot);
    QFETCH(QString, expected);

    TestDb t;
    insertLots(t.db());
    Params p;
    p.setInteger(QStringLiteral("receb"), receipt);
    // The 0 in the table of cases only marks the absence of a lot. What the routine has to receive
    // is a null, bound with its type, because 0 would be taken for a lot's id.
    if (lot > 0)
        p.setInteger(QStringLiteral("lote"), lot);
    else
        p.setNull(QStringLiteral("lote"), db::ParamType::Integer);
    const db::ResultSet r = t->query(
        QStringLiteral("select TAVRO_PEC.PKG_ITEM_RECEBIMENTO_GADO.ESPECIE_GADO_RECEBIMENTO(:receb, :lote) ESPECIE from dual"),
        p);
    QCOMPARE(r.value(0, QStringLiteral("ESPECIE")).toString(), expected);
}

// The same round is run with both kinds of number, because the routine must find GTA 601 whether
// the id arrives as 601 or as 601.0.
void TestHostRoutines::closeAndReopenGta_data()
{
    QTest::addColumn<bool>("idAsFloat");
    QTest::newRow("id bound as integer") << false;
    QTest::newRow("id bound as floating-point number") << true;
}

// Closes GTA 601, reads it from another session, then reopens it and reads it again. The state is
// read through the second connection, so what the test sees has been committed.
void TestHostRoutines::closeAndReopenGta()
{
    QFETCH(bool, idAsFloat);

    TestDb t;
    insertLots(t.db());
    auto other = t.openAnother();
    Params id;
    if (idAsFloat)
        id.setFloat(QStringLiteral("id_gta"), 601);
    else
        id.setInteger(QStringLiteral("id_gta"), 601);
    // Builds the block as a list of lines, padding included, with the routine's name put into the
    // second one. The commit inside the block is what makes the change visible to the other
    // session.
    auto block = [](const char* call) {
        return QStringList{QStringLiteral(" begin                                   "),
                           QStringLiteral("  tavro_pec.pkg_gta.%1(:id_gta); ").arg(QLatin1String(call)),
                           QStringLiteral("  commit ;                               "),
                           QStringLiteral(" end;                                    ")};
    };
    // Reads the database's clock, not the test's, so a difference between the two machines cannot
    // upset the comparison of times.
    auto serverTime = [&] {
        return t->query(QStringLiteral("select SYSDATE \"Data\" from DUAL")).value(0, QStringLiteral("Data")).toDateTime();
    };
    const QString state = QStringLiteral(
        "select FECHADO, DATA_FECHAMENTO, USUARIO_FECHAMENTO from TAVRO_PEC.GTA where ID_GTA = :id order by ID_GTA");
    auto gta = [&](db::Connection& c, qint64 gtaId) {
        return c.query(state, Params().setInteger(QStringLiteral("id"), gtaId));
    };

    // Taken just before and just after the call, the two readings enclose the time of closing. The
    // comparison allows equality, as all three can fall on the same reading of the clock.
    const QDateTime before = serverTime();
    t->execute(block("fechar_gta"), id);
    const QDateTime after = serverTime();

    const db::ResultSet closed = gta(*other, 601); // committed: another session sees it
    QCOMPARE(closed.value(0, QStringLiteral("FECHADO")).toLongLong(), 1);
    const QDateTime when = closed.value(0, QStringLiteral("DATA_FECHAMENTO")).toDateTime();
    QVERIFY2(when.isValid() && when >= before && when <= after,
             qPrintable(QStringLiteral("%1 not within %2 .. %3").arg(db::isoDateTime(when), db::isoDateTime(before),
                                                                     db::isoDateTime(after))));
    // The closing is signed with the user of the session that ran the block, not with one passed
    // as an argument.
    QCOMPARE(closed.value(0, QStringLiteral("USUARIO_FECHAMENTO")).toString(), t->databaseUser());
    // A neighbour on the same receipt stays open: only the GTA with the given id is closed.
    QCOMPARE(gta(*other, 600).value(0, QStringLiteral("FECHADO")).toLongLong(), 0);

    t->execute(block("reabrir_gta"), id);
    const db::ResultSet reopened = gta(*other, 601);
    QCOMPARE(reopened.value(0, QStringLiteral("FECHADO")).toLongLong(), 0);
    // Reopening must also clear when and by whom it was closed, not just the flag.
    QVERIFY(reopened.value(0, QStringLiteral("DATA_FECHAMENTO")).isNull());
    QVERIFY(reopened.value(0, QStringLiteral("USUARIO_FECHAMENTO")).isNull());
}

// The months are those of the calendar plus the difference of the days over 31, whatever the real
// length of the month. The result is whole when both dates fall on the same day number or both are
// the last day of their month. The whole months are that figure cut towards zero.
void TestHostRoutines::oracleDateFunctions_data()
{
    QTest::addColumn<QDateTime>("later");
    QTest::addColumn<QDateTime>("earlier");
    QTest::addColumn<double>("months");
    QTest::addColumn<qint64>("wholeMonths");

    auto at = [](int y, int m, int d, int h = 0) { return QDateTime(QDate(y, m, d), QTime(h, 0)); };
    // 8:00 against 20:00 makes no difference here: with equal day numbers the hours are left out.
    QTest::newRow("same day of the month, time ignored") << at(2024, 3, 15, 8) << at(2024, 1, 15, 20) << 2.0 << qint64(2);
    // 31 March and 29 February 2024 differ in day number, but both end their month, so the answer
    // is exactly 1.
    QTest::newRow("both last days of their months") << at(2024, 3, 31) << at(2024, 2, 29) << 1.0 << qint64(1);
    // One calendar month, less 14 days over 31: about 0.548, so no whole month yet.
    QTest::newRow("rest in 31-day months") << at(2024, 2, 1) << at(2024, 1, 15) << (1.0 - 14.0 / 31) << qint64(0);
    // One month, plus one day and a half over 31: about 1.048. Here the hours do count, as the day
    // numbers differ.
    QTest::newRow("time of day counts") << at(1995, 2, 2, 12) << at(1995, 1, 1) << (1.0 + 1.5 / 31) << qint64(1);
    // Three years less three months make 33; day 17 against day 20 takes off 3/31. That gives
    // about 32.903, and so 32 completed months.
    QTest::newRow("age of an animal") << at(2024, 5, 17) << at(2021, 8, 20) << (33.0 - 3.0 / 31) << qint64(32);
    // About -0.548. Cutting towards zero gives 0, where rounding down would give -1.
    QTest::newRow("negative when reversed") << at(2024, 1, 15) << at(2024, 2, 1) << -(1.0 - 14.0 / 31) << qint64(0);
}

// MONTHS_BETWEEN and TRUNC as the capture dialog computes an animal's age in months.
void TestHostRoutines::oracleDateFunctions()
{
    QFETCH(QDateTime, later);
    QFETCH(QDateTime, earlier);
    QFETCH(double, months);
    QFETCH(qint64, wholeMonths);

    TestDb t;
    // Each value is bound once by name although the statement uses it two or three times, so one
    // binding has to serve every occurrence.
    const Params p = Params()
                         .setDateTime(QStringLiteral("DATABASE"), later)
                         .setDateTime(QStringLiteral("DATA_NASCIMENTO"), earlier);
    const db::ResultSet r = t->query(
        QStringLiteral("SELECT TRUNC(months_between(:DATABASE, :DATA_NASCIMENTO)) MESES, "
                       "months_between(:DATABASE, :DATA_NASCIMENTO) FRACAO, TRUNC(:DATABASE) DIA FROM DUAL"),
        p);
    QCOMPARE(r.value(0, QStringLiteral("MESES")).toLongLong(), wholeMonths);
    // The fractions are thirty-firsts, which neither side holds exactly, so they are compared
    // within a small margin.
    QVERIFY2(qAbs(r.value(0, QStringLiteral("FRACAO")).toDouble() - months) < 1e-9,
             qPrintable(r.value(0, QStringLiteral("FRACAO")).toString()));
    // TRUNC of a date drops the time of day: 15 March at 8:00 has to come back as that day's
    // midnight.
    QCOMPARE(r.value(0, QStringLiteral("DIA")).toDateTime(), later.date().startOfDay());
}

// Runs on a QCoreApplication, so the test needs no display.
QTEST_GUILESS_MAIN(TestHostRoutines)
#include "tst_hostroutines.moc"

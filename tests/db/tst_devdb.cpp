// The development schema and the demo plant, on each backend: the schema installs on an empty
// database, the keys and the unique DIA number hold, and the demo plant has what the lot list
// needs to show on the day it opens on, the same plant every time.

#include "DemoPlant.h"
#include "DevSchema.h"
#include "TestDb.h"
#include "db/DbError.h"

#include <QCryptographicHash>
#include <QImage>
#include <QRegularExpression>
#include <QUuid>
#include <QtTest>

using db::Params;

namespace {

// The demo's today: a Monday, so that tomorrow and the days around are ordinary working days.
const QDate kToday(2025, 3, 10);
// Tuesday 2025-03-11, the slaughter date that the lot list tests ask for.
const QDate kTomorrow = kToday.addDays(1);

// Returns the first column of the first row. A query without rows gives an invalid QVariant, which
// isNull() does not tell apart from an SQL NULL.
QVariant scalar(db::Connection& c, const QString& sql, const Params& p = {})
{
    const db::ResultSet r = c.query(sql, p);
    return r.isEmpty() ? QVariant() : r.rows.first().first();
}

// No row, or a NULL such as MAX over an empty table, comes out as 0. Callers that need a real key
// therefore check that the result is greater than 0.
qint64 count(db::Connection& c, const QString& sql, const Params& p = {})
{
    return scalar(c, sql, p).toLongLong();
}

// Tables and columns of a schema script, in order: "TABLE: COL, COL, ...", with the SQLite
// spelling SCHEMA__TABLE turned back into SCHEMA.TABLE.
QStringList declaredTables(const QString& script)
{
    QStringList out;
    // The lazy group ends at the first line that starts with ");", so each CREATE TABLE in the
    // scripts has to close that way. The dot must match line breaks because the column list spans
    // several lines.
    static const QRegularExpression table(QStringLiteral(R"(CREATE TABLE (\S+) \((.*?)\n\);)"),
                                          QRegularExpression::DotMatchesEverythingOption);
    auto it = table.globalMatch(script);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        // Only a double underscore becomes a dot: tavro_pec__lote_abate turns into
        // TAVRO_PEC.LOTE_ABATE, with the single underscores kept. A name already written with a
        // dot is only put in upper case.
        QString name = m.captured(1).toUpper().replace(QStringLiteral("__"), QStringLiteral("."));
        // The table that holds sequence counters is left out, so a script that declares it can
        // still equal one that does not.
        if (name == QLatin1String("TAVRO_SEQUENCES"))
            continue;
        QStringList columns;
        for (const QString& line : m.captured(2).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
            // The first word of a line is taken as the column name, so "ID_GTA INTEGER NOT NULL,"
            // gives ID_GTA and types are not compared. A line starting with PRIMARY is the key
            // clause, not a column. This relies on the scripts having one column per line.
            const QString first = line.trimmed().section(QLatin1Char(' '), 0, 0).toUpper();
            if (!first.isEmpty() && first != QLatin1String("PRIMARY"))
                columns << first;
        }
        out << name + QStringLiteral(": ") + columns.join(QStringLiteral(", "));
    }
    return out;
}

// A database with nothing in it, on the backend of the test run.
class EmptyDb {
public:
    // On SQLite only a path inside the temporary directory is composed, and m_name stays empty. On
    // any other backend a database is created on the PostgreSQL server, and m_name records that it
    // has to be dropped again.
    EmptyDb()
    {
        if (TestDb::backend() == QLatin1String("sqlite")) {
            m_connStr = QStringLiteral("sqlite:%1?user=TESTE").arg(m_dir.filePath(QStringLiteral("empty.db")));
            return;
        }
        // Sixteen hex digits of a fresh UUID keep parallel or repeated runs apart. The name is all
        // lower case, so PostgreSQL's folding of unquoted identifiers in CREATE DATABASE leaves it
        // equal to the dbname used for connecting.
        m_name = QStringLiteral("tavro_e_") + QUuid::createUuid().toString(QUuid::Id128).left(16);
        admin()->executeNative(QStringLiteral("CREATE DATABASE %1").arg(m_name));
        m_connStr = qEnvironmentVariable("TAVRO_TEST_PG") + QStringLiteral(" dbname=") + m_name;
    }
    ~EmptyDb()
    {
        // Without a name there is no server database to drop; the SQLite file goes with m_dir.
        if (m_name.isEmpty())
            return;
        // Destructors are noexcept by default, so an exception leaving this one would end the
        // whole test program.
        try {
            // FORCE ends sessions still connected to the database, which would otherwise make the
            // DROP fail.
            admin()->executeNative(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(m_name));
        } catch (const std::exception&) {
            // the test server goes away with the run
        }
    }
    // Each call opens a connection of its own, which the caller owns and should close before this
    // object is destroyed.
    std::unique_ptr<db::Connection> open() const { return db::Connection::open(m_connStr); }

private:
    static std::unique_ptr<db::Connection> admin()
    {
        // The server's postgres database is used because a database can be neither created nor
        // dropped from a connection to itself.
        return db::Connection::open(qEnvironmentVariable("TAVRO_TEST_PG") + QStringLiteral(" dbname=postgres"));
    }
    QTemporaryDir m_dir;
    QString m_connStr;
    QString m_name;
};

// What identifies a generated plant: every permit and animal document with its main values.
QByteArray digest(db::Connection& c)
{
    // Two plants are compared through one hash instead of row by row. Each query is ordered by its
    // key, since the hash depends on the order of the rows. The '|' after each value keeps
    // neighbours apart: 1 and 23 give "1|23|", while 12 and 3 give "12|3|". A NULL is hashed like
    // an empty text.
    QCryptographicHash h(QCryptographicHash::Sha1);
    for (const QString& sql :
         {QStringLiteral("SELECT ID_GTA, ID_RECEBIMENTO_GADO, ID_LOTE_ABATE, NUMERO_GTA, MODELO, DATA_VALIDADE, "
                         "FAIXA2_M, FAIXA3_F, FECHADO, DESCLASSIFICADO FROM TAVRO_PEC.GTA ORDER BY ID_GTA"),
          QStringLiteral("SELECT ID_DIA, NUMERO_DIA, ID_GTA, SEXO, DATA_NASCIMENTO, ID_RACA FROM TAVRO_PEC.DIA "
                         "ORDER BY ID_DIA"),
          QStringLiteral("SELECT ID_LOTE_ABATE_CURRAL, ID_LOTE_ABATE, QUANTIDADE, RASTREADO "
                         "FROM TAVRO_PEC.LOTE_ABATE_CURRAL ORDER BY ID_LOTE_ABATE_CURRAL")}) {
        const db::ResultSet r = c.query(sql);
        for (const QList<QVariant>& row : r.rows)
            for (const QVariant& v : row)
                h.addData((v.toString() + QLatin1Char('|')).toUtf8());
    }
    return h.result().toHex();
}

// The lot list's receipts of a company for a slaughter date, each with at most one of its GTAs,
// filtered by whether the row has a GTA and by the traced mark.
const QString kReceiptsOfDay = QStringLiteral(R"(
SELECT COUNT(*) N
  FROM TAVRO_PEC.RECEBIMENTO_GADO R
  JOIN TAVRO_PEC.ORDEM_COMPRA_GADO O ON O.ID_ORDEM_COMPRA_GADO = R.ID_ORDEM_COMPRA_GADO
  LEFT JOIN TAVRO_PEC.GTA G ON G.ID_RECEBIMENTO_GADO = R.ID_RECEBIMENTO_GADO
 WHERE O.CODIGO_EMPRESA = :EMPRESA
   AND O.CODIGO_EMPRESA = NVL(G.CODIGO_EMPRESA, O.CODIGO_EMPRESA)
   AND EXISTS (SELECT 1 FROM TAVRO_PEC.LOTE_ABATE LO
                WHERE LO.ID_ORDEM_COMPRA_GADO = O.ID_ORDEM_COMPRA_GADO AND LO.DATA = :DATA)
   AND CASE WHEN G.ID_GTA IS NULL THEN 0 ELSE 1 END = :COM_GTA
   AND CASE WHEN (SELECT SUM(I.QUANTIDADE)
                    FROM TAVRO_PEC.ITEM_RECEBIMENTO_GADO I
                    JOIN TAVRO_PEC.LOTE_ABATE_CURRAL C ON C.ID_ITEM_RECEBIMENTO_GADO = I.ID_ITEM_RECEBIMENTO_GADO
                   WHERE I.ID_RECEBIMENTO_GADO = R.ID_RECEBIMENTO_GADO AND C.RASTREADO = 1) IS NULL
            THEN 'NR' ELSE 'R' END = :RASTREADO
)");

// The ten age bracket columns of a GTA, male and female, as one SQL expression. A query that uses
// it must give TAVRO_PEC.GTA the alias G.
const QString kBracketTotal = QStringLiteral(
    "(G.FAIXA1_M + G.FAIXA2_M + G.FAIXA3_M + G.FAIXA4_M + G.FAIXA5_M"
    " + G.FAIXA1_F + G.FAIXA2_F + G.FAIXA3_F + G.FAIXA4_F + G.FAIXA5_F)");

} // namespace

// The tests share one plant, generated once in initTestCase. Qt Test runs the slots in the order
// of declaration, and that order matters: sameDateAndSizeMakeTheSamePlant regenerates the plant
// and finally leaves one for another day, so it has to stay last. The tests that insert or delete
// rows roll back, which keeps the plant as generated for those after them.
class tst_DevDb : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();

    void scriptsDeclareTheSameTables();
    void generatorCreatesSchemaOnEmptyDatabase();

    void tomorrowHasEveryKindOfReceipt_data();
    void tomorrowHasEveryKindOfReceipt();
    void companyParameters_data();
    void companyParameters();
    void gtaPerLotLeavesALotWithoutGta();
    void headCountsAgree();
    void diaNumbers();
    void closingsAndDisqualifications();
    void companiesHaveLogosAndPermissions();
    void sequencesGoOnAfterTheDemoRows_data();
    void sequencesGoOnAfterTheDemoRows();

    void duplicateDiaNumberIsRefused();
    void foreignKeys_data();
    void foreignKeys();
    void parentWithChildrenCannotBeDeleted();

    void sameDateAndSizeMakeTheSamePlant();

private:
    // Created in initTestCase rather than with the test object, so a failure to set up the
    // database is reported as a test failure and the tests that need it are skipped.
    std::unique_ptr<TestDb> m_db;
    // Result of the first generation, kept as the baseline for the row counts of later ones.
    devdb::DemoSummary m_summary;
};

void tst_DevDb::initTestCase()
{
    m_db = std::make_unique<TestDb>();
    devdb::DemoOptions o;
    // A fixed date makes the plant independent of the day on which the tests run.
    o.today = kToday;
    m_summary = devdb::DemoPlant(m_db->db(), o).generate();
    // TestDb comes with the schema in place, so the generator only has to fill it. The opposite
    // case, where it installs the schema itself, is tested with EmptyDb.
    QVERIFY(!m_summary.schemaInstalled);
}

void tst_DevDb::scriptsDeclareTheSameTables()
{
    const QStringList sqlite = declaredTables(devdb::schemaScript(QStringLiteral("sqlite")));
    const QStringList postgres = declaredTables(devdb::schemaScript(QStringLiteral("postgres")));
    // If the pattern matched nothing in either script, two empty lists would compare equal; the
    // lower bound rules that out.
    QVERIFY(sqlite.size() >= 30);
    // The lists are compared in order, so tables and columns must be declared in the same sequence
    // in both scripts, not just under the same names.
    QCOMPARE(sqlite, postgres);
}

void tst_DevDb::generatorCreatesSchemaOnEmptyDatabase()
{
    // Declared before the connection and therefore destroyed after it: the connection is closed by
    // the time the file is removed or the database dropped.
    EmptyDb empty;
    auto conn = empty.open();
    devdb::DemoOptions o;
    o.today = kToday;
    const devdb::DemoSummary s = devdb::DemoPlant(*conn, o).generate();
    QVERIFY(s.schemaInstalled);
    // The counts cover what the generator reports as written, and the digest below covers the
    // values of the main tables. Together they show that a plant does not depend on who installed
    // the schema.
    QCOMPARE(s.rows, m_summary.rows);
    QCOMPARE(digest(*conn), digest(m_db->db()));
}

void tst_DevDb::tomorrowHasEveryKindOfReceipt_data()
{
    QTest::addColumn<int>("company");
    QTest::addColumn<int>("withGta");
    QTest::addColumn<QString>("traced");
    // Two companies, with and without GTA, traced and not traced, make eight rows. Company 3 is
    // not among them; it has no parameters row either.
    for (int company : {1, 2})
        for (int gta : {0, 1})
            for (const char* traced : {"R", "NR"})
                QTest::addRow("company %d, %s GTA, %s", company, gta ? "with" : "without", traced)
                    << company << gta << QString::fromLatin1(traced);
}

void tst_DevDb::tomorrowHasEveryKindOfReceipt()
{
    QFETCH(int, company);
    QFETCH(int, withGta);
    QFETCH(QString, traced);
    // The query compares the lot's date for equality, so the parameter has to be midnight exactly.
    const Params p = Params()
                         .setInteger(QStringLiteral("EMPRESA"), company)
                         .setDateTime(QStringLiteral("DATA"), QDateTime(kTomorrow, QTime(0, 0)))
                         .setInteger(QStringLiteral("COM_GTA"), withGta)
                         .setText(QStringLiteral("RASTREADO"), traced);
    // The query turns both filters into values to compare. A receipt without a GTA has NULL in the
    // left-joined columns, which gives 0 for COM_GTA, and NVL lets it past the company check. The
    // sum over traced pens is NULL when there are none, which gives 'NR'. The join yields a row
    // for each GTA of a receipt, so the number itself says little and only its being above 0 is
    // tested.
    QVERIFY(count(m_db->db(), kReceiptsOfDay, p) > 0);
}

void tst_DevDb::companyParameters_data()
{
    QTest::addColumn<int>("company");
    // The expected values are QVariant rather than int so that a null can say that the company has
    // no parameters row at all, which differs from a stored 0.
    QTest::addColumn<QVariant>("gtaPerLot");
    QTest::addColumn<QVariant>("mayAlterDia");
    QTest::newRow("one GTA per receipt, DIAs editable") << 1 << QVariant(0) << QVariant(1);
    QTest::newRow("one GTA per lot, DIAs fixed") << 2 << QVariant(1) << QVariant(0);
    QTest::newRow("no parameters row") << 3 << QVariant() << QVariant();
}

void tst_DevDb::companyParameters()
{
    QFETCH(int, company);
    QFETCH(QVariant, gtaPerLot);
    QFETCH(QVariant, mayAlterDia);
    const db::ResultSet r = m_db->db().query(
        QStringLiteral("SELECT CADASTRAR_GTA_LOTE_ABATE, PERMITE_ALTERAR_DIA FROM TAVRO_PEC.PARAMETROS "
                       "WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA"),
        Params().setInteger(QStringLiteral("CODIGO_EMPRESA"), company));
    // A null expectation asks for the absence of the row, not for a row holding NULLs.
    if (gtaPerLot.isNull()) {
        QCOMPARE(r.rowCount(), 0);
    } else {
        QCOMPARE(r.rowCount(), 1);
        QCOMPARE(r.rows[0][0].toInt(), gtaPerLot.toInt());
        QCOMPARE(r.rows[0][1].toInt(), mayAlterDia.toInt());
    }

    // Only a company that keeps one GTA per lot ties GTAs to lots.
    const qint64 tied = count(m_db->db(),
                              QStringLiteral("SELECT COUNT(*) FROM TAVRO_PEC.GTA G "
                                             "JOIN TAVRO_PEC.RECEBIMENTO_GADO R ON R.ID_RECEBIMENTO_GADO = G.ID_RECEBIMENTO_GADO "
                                             "JOIN TAVRO_PEC.ORDEM_COMPRA_GADO O ON O.ID_ORDEM_COMPRA_GADO = R.ID_ORDEM_COMPRA_GADO "
                                             "WHERE O.CODIGO_EMPRESA = :E AND G.ID_LOTE_ABATE IS NOT NULL"),
                              Params().setInteger(QStringLiteral("E"), company));
    // Both sides are booleans. A null QVariant converts to 0, so company 3, without parameters, is
    // expected to have no tied GTAs, just like company 1; only company 2 must have some.
    QCOMPARE(tied > 0, gtaPerLot.toInt() == 1);
}

void tst_DevDb::gtaPerLotLeavesALotWithoutGta()
{
    // Tomorrow, a receipt of the GTA-per-lot company has a GTA on one lot while another lot holding
    // its cattle has none yet: the lot list offers a further GTA on that row.
    const qint64 n = count(m_db->db(), QStringLiteral(R"(
SELECT COUNT(*) FROM TAVRO_PEC.GTA G
  JOIN TAVRO_PEC.ITEM_RECEBIMENTO_GADO I ON I.ID_RECEBIMENTO_GADO = G.ID_RECEBIMENTO_GADO
  JOIN TAVRO_PEC.LOTE_ABATE_CURRAL C ON C.ID_ITEM_RECEBIMENTO_GADO = I.ID_ITEM_RECEBIMENTO_GADO
  JOIN TAVRO_PEC.LOTE_ABATE L ON L.ID_LOTE_ABATE = C.ID_LOTE_ABATE
  JOIN TAVRO_PEC.ORDEM_COMPRA_GADO O ON O.ID_ORDEM_COMPRA_GADO = L.ID_ORDEM_COMPRA_GADO
 WHERE O.CODIGO_EMPRESA = 2 AND G.ID_LOTE_ABATE IS NOT NULL AND L.DATA = :DATA
   AND NOT EXISTS (SELECT 1 FROM TAVRO_PEC.GTA X WHERE X.ID_LOTE_ABATE = L.ID_LOTE_ABATE))"),
                           Params().setDateTime(QStringLiteral("DATA"), QDateTime(kTomorrow, QTime(0, 0))));
    // G is a GTA tied to some lot, and L is a lot reached from the same receipt through its items
    // and pens. L cannot be G's own lot, because G would then satisfy the NOT EXISTS part. The
    // joins repeat a pair for each pen they pass through, so the count is only good for telling
    // some from none.
    QVERIFY(n > 0);
}

// Each check selects the rows that break a rule and expects to find 0, which an empty plant would
// satisfy too. The two checks at the end make sure there is enough data for the zeros to mean
// something.
void tst_DevDb::headCountsAgree()
{
    db::Connection& c = m_db->db();
    // A GTA counts the receipt's head, or, when tied to a lot, the receipt's head in that lot.
    QCOMPARE(count(c, QStringLiteral("SELECT COUNT(*) FROM TAVRO_PEC.GTA G WHERE ") + kBracketTotal + QStringLiteral(R"( <>
  CASE WHEN G.ID_LOTE_ABATE IS NULL
       THEN (SELECT SUM(I.QUANTIDADE) FROM TAVRO_PEC.ITEM_RECEBIMENTO_GADO I
              WHERE I.ID_RECEBIMENTO_GADO = G.ID_RECEBIMENTO_GADO)
       ELSE (SELECT SUM(C.QUANTIDADE) FROM TAVRO_PEC.ITEM_RECEBIMENTO_GADO I
               JOIN TAVRO_PEC.LOTE_ABATE_CURRAL C ON C.ID_ITEM_RECEBIMENTO_GADO = I.ID_ITEM_RECEBIMENTO_GADO
              WHERE I.ID_RECEBIMENTO_GADO = G.ID_RECEBIMENTO_GADO AND C.ID_LOTE_ABATE = G.ID_LOTE_ABATE)
  END)")),
             qint64(0));
    // Never more DIAs of a sex than the GTA declares; all of them once the lot is slaughtered.
    QCOMPARE(count(c, QStringLiteral(R"(
SELECT COUNT(*) FROM TAVRO_PEC.GTA G
 WHERE (SELECT COUNT(*) FROM TAVRO_PEC.DIA D WHERE D.ID_GTA = G.ID_GTA AND D.SEXO = 'M')
         > G.FAIXA1_M + G.FAIXA2_M + G.FAIXA3_M + G.FAIXA4_M + G.FAIXA5_M
    OR (SELECT COUNT(*) FROM TAVRO_PEC.DIA D WHERE D.ID_GTA = G.ID_GTA AND D.SEXO = 'F')
         > G.FAIXA1_F + G.FAIXA2_F + G.FAIXA3_F + G.FAIXA4_F + G.FAIXA5_F)")),
             qint64(0));
    // One slaughtered DIA is enough to require the full set: a GTA whose brackets add up to 20 but
    // which has only 19 DIAs would be counted here, while one without slaughter records may still
    // be incomplete.
    QCOMPARE(count(c, QStringLiteral("SELECT COUNT(*) FROM TAVRO_PEC.GTA G WHERE EXISTS (SELECT 1 FROM "
                                     "TAVRO_PEC.DIA D JOIN TAVRO_PEC.REGISTRO_ABATE RA ON RA.ID_DIA = D.ID_DIA "
                                     "WHERE D.ID_GTA = G.ID_GTA) AND (SELECT COUNT(*) FROM TAVRO_PEC.DIA D "
                                     "WHERE D.ID_GTA = G.ID_GTA) <> ") + kBracketTotal),
             qint64(0));
    // DIAs belong to traced cattle only.
    QCOMPARE(count(c, QStringLiteral(R"(
SELECT COUNT(*) FROM TAVRO_PEC.DIA D JOIN TAVRO_PEC.GTA G ON G.ID_GTA = D.ID_GTA
 WHERE NOT EXISTS (SELECT 1 FROM TAVRO_PEC.ITEM_RECEBIMENTO_GADO I
                     JOIN TAVRO_PEC.LOTE_ABATE_CURRAL C ON C.ID_ITEM_RECEBIMENTO_GADO = I.ID_ITEM_RECEBIMENTO_GADO
                    WHERE I.ID_RECEBIMENTO_GADO = G.ID_RECEBIMENTO_GADO AND C.RASTREADO = 1))")),
             qint64(0));
    // Taken from the generator's own summary; a plant with few or no DIAs would let the checks
    // above pass without testing anything.
    QVERIFY(m_summary.rowsOf(QStringLiteral("TAVRO_PEC.DIA")) > 500);
    // Both permit models have to occur. COUNT(DISTINCT) skips NULLs, so a GTA without a model does
    // not add a third.
    QCOMPARE(count(c, QStringLiteral("SELECT COUNT(DISTINCT MODELO) FROM TAVRO_PEC.GTA")), qint64(2));
}

void tst_DevDb::diaNumbers()
{
    db::Connection& c = m_db->db();
    // A repeated number would make the distinct count smaller than the rows written. So would a
    // NULL, which COUNT(DISTINCT) leaves out, so this also shows that each DIA has a number.
    QCOMPARE(count(c, QStringLiteral("SELECT COUNT(DISTINCT NUMERO_DIA) FROM TAVRO_PEC.DIA")),
             m_summary.rowsOf(QStringLiteral("TAVRO_PEC.DIA")));
    QCOMPARE(count(c, QStringLiteral("SELECT COUNT(*) FROM TAVRO_PEC.DIA WHERE LENGTH(NUMERO_DIA) NOT IN (14, 16)")),
             qint64(0));
    const qint64 short14 = count(c, QStringLiteral("SELECT COUNT(*) FROM TAVRO_PEC.DIA WHERE LENGTH(NUMERO_DIA) = 14"));
    QVERIFY(short14 > 0);
    // Short numbers must exist but stay below a tenth of all. Multiplying avoids the rounding of
    // an integer division: of 600 DIAs, 59 short ones pass with 590 < 600, and 60 do not.
    QVERIFY(short14 * 10 < m_summary.rowsOf(QStringLiteral("TAVRO_PEC.DIA")));
}

void tst_DevDb::closingsAndDisqualifications()
{
    db::Connection& c = m_db->db();
    const Params tomorrow = Params().setDateTime(QStringLiteral("DATA"), QDateTime(kTomorrow, QTime(0, 0)));
    QVERIFY(count(c, QStringLiteral("SELECT COUNT(*) FROM TAVRO_PEC.GTA WHERE FECHADO = 1 "
                                    "AND DATA_FECHAMENTO IS NOT NULL AND USUARIO_FECHAMENTO IS NOT NULL")) > 0);
    // Some earlier schedule is closed; tomorrow's is open, so GTAs can be made there.
    QVERIFY(count(c, QStringLiteral("SELECT COUNT(*) FROM TAVRO_PEC.LOTE_ABATE WHERE DATA_FECHAMENTO IS NOT NULL")) > 0);
    QCOMPARE(count(c, QStringLiteral("SELECT COUNT(*) FROM TAVRO_PEC.LOTE_ABATE WHERE DATA = :DATA "
                                     "AND DATA_FECHAMENTO IS NOT NULL"), tomorrow),
             qint64(0));
    // Slaughter records must exist, since the check on HISTORICO_ANOMALIA below refers to them.
    QVERIFY(count(c, QStringLiteral("SELECT COUNT(*) FROM TAVRO_PEC.REGISTRO_ABATE")) > 0);

    // Recorded reasons go with the disqualified flag, and carry a known reason.
    QVERIFY(count(c, QStringLiteral("SELECT COUNT(*) FROM TAVRO_PEC.HISTORICO_ANOMALIA_GTA")) > 0);
    // The reason tables must have rows before the next checks, which count contradictions and
    // would find 0 in empty tables.
    QVERIFY(count(c, QStringLiteral("SELECT COUNT(*) FROM TAVRO_PEC.HISTORICO_ANOMALIA_DIA")) > 0);
    QCOMPARE(count(c, QStringLiteral("SELECT COUNT(*) FROM TAVRO_PEC.HISTORICO_ANOMALIA_GTA H "
                                     "JOIN TAVRO_PEC.GTA G ON G.ID_GTA = H.ID_GTA WHERE G.DESCLASSIFICADO <> 1")),
             qint64(0));
    QCOMPARE(count(c, QStringLiteral("SELECT COUNT(*) FROM TAVRO_PEC.HISTORICO_ANOMALIA_DIA H "
                                     "JOIN TAVRO_PEC.DIA D ON D.ID_DIA = H.ID_DIA WHERE D.DESCLASSIFICADO <> 1")),
             qint64(0));
    // A row is counted if any one of three things is wrong: another control point than 'CUR', a
    // slaughter record that does not exist, or a reason that is not in the list of reasons.
    QCOMPARE(count(c, QStringLiteral("SELECT COUNT(*) FROM TAVRO_PEC.HISTORICO_ANOMALIA H WHERE H.PONTO_CONTROLE <> 'CUR' "
                                     "OR NOT EXISTS (SELECT 1 FROM TAVRO_PEC.REGISTRO_ABATE R "
                                     "WHERE R.ID_REGISTRO_ABATE = H.ID_REGISTRO_ABATE) "
                                     "OR NOT EXISTS (SELECT 1 FROM TAVRO_PEC.MOTIVO_DESCLASSIFICACAO M "
                                     "WHERE M.SIGLA = H.MOTIVO_DESCLASSIFICACAO)")),
             qint64(0));
    // A GTA that keeps its single reason on itself has the reason's description as justification.
    QVERIFY(count(c, QStringLiteral("SELECT COUNT(*) FROM TAVRO_PEC.GTA G JOIN TAVRO_PEC.MOTIVO_DESCLASSIFICACAO M "
                                    "ON M.SIGLA = G.MOTIVO_DESCLASSIFICACAO WHERE G.JUSTIFICATIVA = M.DESCRICAO "
                                    "AND G.DESCLASSIFICADO = 1")) > 0);
}

void tst_DevDb::companiesHaveLogosAndPermissions()
{
    db::Connection& c = m_db->db();
    const db::ResultSet r = c.query(QStringLiteral("SELECT CODIGO_EMPRESA, RAZAO_SOCIAL, LOGOTIPO FROM TAVRO_FIS.EMPRESA "
                                                   "ORDER BY CODIGO_EMPRESA"));
    // The third company is present here even though it has no parameters row and the plant's user
    // does not work for it.
    QCOMPARE(r.rowCount(), 3);
    for (const QList<QVariant>& row : r.rows) {
        QVERIFY(!row[1].toString().isEmpty());
        QImage logo;
        // Decoding the stored bytes shows that the column holds a complete picture; an empty or
        // cut-off value would fail to load. The format is named, so the data has to be a PNG.
        QVERIFY(logo.loadFromData(row[2].toByteArray(), "PNG"));
        QCOMPARE(logo.size(), QSize(429, 164));
    }
    // The user who made the plant works for the first two companies, without restrictions.
    const db::ResultSet u = c.query(QStringLiteral("SELECT E.CODIGO_EMPRESA, P.NO_INSERT + P.NO_UPDATE + P.NO_DELETE "
                                                   "FROM TAVRO.USUARIO_EMPRESA E JOIN TAVRO.USUARIO_PERMISSAO P "
                                                   "ON P.USUARIO = E.USUARIO AND P.CODIGO_EMPRESA = E.CODIGO_EMPRESA "
                                                   "WHERE E.USUARIO = :U ORDER BY E.CODIGO_EMPRESA"),
                                    Params().setText(QStringLiteral("U"), c.databaseUser()));
    // Exactly two rows also means that company 3 is not open to this user. The query orders by
    // company, which the fixed row indexes below rely on.
    QCOMPARE(u.rowCount(), 2);
    QCOMPARE(u.rows[0][0].toInt(), 1);
    QCOMPARE(u.rows[1][0].toInt(), 2);
    // Each row holds the sum of three restriction flags. With flags of 0 or 1, a grand total of 0
    // means that none of the six is set.
    QCOMPARE(u.rows[0][1].toInt() + u.rows[1][1].toInt(), 0);
}

void tst_DevDb::sequencesGoOnAfterTheDemoRows_data()
{
    // Each row pairs a sequence with the table and key column it numbers. The plain literals
    // become QString in Qt Test's stream operator, which matches the column types.
    QTest::addColumn<QString>("sequence");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("key");
    QTest::newRow("GTA") << "TAVRO_PEC.SQ_GTA" << "TAVRO_PEC.GTA" << "ID_GTA";
    QTest::newRow("DIA") << "TAVRO_PEC.SQ_DIA" << "TAVRO_PEC.DIA" << "ID_DIA";
    QTest::newRow("GTA reasons") << "TAVRO_PEC.SQ_HISTORICO_ANOMALIA_GTA" << "TAVRO_PEC.HISTORICO_ANOMALIA_GTA"
                                 << "ID_HISTORICO_ANOMALIA_GTA";
    QTest::newRow("DIA reasons") << "TAVRO_PEC.SQ_HISTORICO_ANOMALIA_DIA" << "TAVRO_PEC.HISTORICO_ANOMALIA_DIA"
                                 << "ID_HISTORICO_ANOMALIA_DIA";
    QTest::newRow("slaughter reasons") << "TAVRO_PEC.SQ_HISTORICO_ANOMALIA" << "TAVRO_PEC.HISTORICO_ANOMALIA"
                                       << "ID_HISTORICO_ANOMALIA";
}

void tst_DevDb::sequencesGoOnAfterTheDemoRows()
{
    QFETCH(QString, sequence);
    QFETCH(QString, table);
    QFETCH(QString, key);
    db::Connection& c = m_db->db();
    // Table and column names cannot be bound as parameters, so they are put into the text. The
    // names come from the data rows above.
    const qint64 last = count(c, QStringLiteral("SELECT MAX(%1) FROM %2").arg(key, table));
    QVERIFY(last > 0);
    // If the largest key is 120, the sequence has to give 121; a lower value would collide with a
    // demo row on the next insert. Asking takes the value, so a second request would give 122 and
    // this check holds just once for each sequence.
    QCOMPARE(count(c, QStringLiteral("SELECT %1.NEXTVAL FROM DUAL").arg(sequence)), last + 1);
}

void tst_DevDb::duplicateDiaNumberIsRefused()
{
    db::Connection& c = m_db->db();
    const QString insert = QStringLiteral("INSERT INTO TAVRO_PEC.DIA (ID_DIA, NUMERO_DIA, ID_GTA, SEXO) "
                                          "VALUES (:ID, :NUMERO, :GTA, 'M')");
    const qint64 gta = count(c, QStringLiteral("SELECT MIN(ID_GTA) FROM TAVRO_PEC.DIA"));
    const QString taken = scalar(c, QStringLiteral("SELECT MIN(NUMERO_DIA) FROM TAVRO_PEC.DIA")).toString();
    // Far above the existing keys, so the first insert can be refused only for its number and not
    // for its key.
    const qint64 id = count(c, QStringLiteral("SELECT MAX(ID_DIA) FROM TAVRO_PEC.DIA")) + 1000;
    // Both inserts share one transaction, so the refused one must leave it usable. PostgreSQL on
    // its own rejects further statements after an error until a rollback, unless a savepoint is
    // restored.
    c.startTransaction();
    QVERIFY_THROWS_EXCEPTION(db::DbError, c.execute(insert, Params()
                                                                .setInteger(QStringLiteral("ID"), id)
                                                                .setText(QStringLiteral("NUMERO"), taken)
                                                                .setInteger(QStringLiteral("GTA"), gta)));
    // The same row with a number of its own goes in.
    QCOMPARE(c.execute(insert, Params()
                                   .setInteger(QStringLiteral("ID"), id)
                                   .setText(QStringLiteral("NUMERO"), QStringLiteral("0000000000000001"))
                                   .setInteger(QStringLiteral("GTA"), gta)),
             qint64(1));
    // Takes the accepted row out again; the last test compares digests of the DIA table.
    c.rollback();
}

void tst_DevDb::foreignKeys_data()
{
    // An insert whose parent key is taken from the plant, or made up.
    QTest::addColumn<QString>("insert");
    QTest::addColumn<QString>("parent"); // the largest existing parent key
    QTest::addColumn<bool>("orphan");
    // Each insert takes :ID and :PARENT, and only the key bound to :PARENT is under test. Other
    // parents that a row needs come from subselects on existing rows, and the DIA inserts carry
    // distinct numbers of their own, so no other constraint gets in the way. A new case needs the
    // same two parameters and a query for the largest parent key.
    const struct {
        const char* name;
        const char* insert;
        const char* parent;
    } cases[] = {
        {"GTA of a receipt", "INSERT INTO TAVRO_PEC.GTA (ID_GTA, ID_RECEBIMENTO_GADO) VALUES (:ID, :PARENT)",
         "SELECT MAX(ID_RECEBIMENTO_GADO) FROM TAVRO_PEC.RECEBIMENTO_GADO"},
        {"GTA of a lot",
         "INSERT INTO TAVRO_PEC.GTA (ID_GTA, ID_RECEBIMENTO_GADO, ID_LOTE_ABATE) "
         "VALUES (:ID, (SELECT MIN(ID_RECEBIMENTO_GADO) FROM TAVRO_PEC.RECEBIMENTO_GADO), :PARENT)",
         "SELECT MAX(ID_LOTE_ABATE) FROM TAVRO_PEC.LOTE_ABATE"},
        {"DIA of a GTA", "INSERT INTO TAVRO_PEC.DIA (ID_DIA, NUMERO_DIA, ID_GTA) VALUES (:ID, '0000000000000002', :PARENT)",
         "SELECT MAX(ID_GTA) FROM TAVRO_PEC.GTA"},
        {"DIA of a breed",
         "INSERT INTO TAVRO_PEC.DIA (ID_DIA, NUMERO_DIA, ID_GTA, ID_RACA) "
         "VALUES (:ID, '0000000000000003', (SELECT MIN(ID_GTA) FROM TAVRO_PEC.GTA), :PARENT)",
         "SELECT MAX(ID_RACA) FROM TAVRO_PEC.RACA"},
        {"receipt of an order",
         "INSERT INTO TAVRO_PEC.RECEBIMENTO_GADO (ID_RECEBIMENTO_GADO, ID_ORDEM_COMPRA_GADO) VALUES (:ID, :PARENT)",
         "SELECT MAX(ID_ORDEM_COMPRA_GADO) FROM TAVRO_PEC.ORDEM_COMPRA_GADO"},
        {"pen of a receipt item",
         "INSERT INTO TAVRO_PEC.LOTE_ABATE_CURRAL (ID_LOTE_ABATE_CURRAL, ID_LOTE_ABATE, ID_ITEM_RECEBIMENTO_GADO) "
         "VALUES (:ID, (SELECT MIN(ID_LOTE_ABATE) FROM TAVRO_PEC.LOTE_ABATE), :PARENT)",
         "SELECT MAX(ID_ITEM_RECEBIMENTO_GADO) FROM TAVRO_PEC.ITEM_RECEBIMENTO_GADO"},
        {"slaughter of a DIA",
         "INSERT INTO TAVRO_PEC.REGISTRO_ABATE (ID_REGISTRO_ABATE, ID_LOTE_ABATE, ID_DIA) "
         "VALUES (:ID, (SELECT MIN(ID_LOTE_ABATE) FROM TAVRO_PEC.LOTE_ABATE), :PARENT)",
         "SELECT MAX(ID_DIA) FROM TAVRO_PEC.DIA"},
        {"order of a company",
         "INSERT INTO TAVRO_PEC.ORDEM_COMPRA_GADO (ID_ORDEM_COMPRA_GADO, CODIGO_EMPRESA) VALUES (:ID, :PARENT)",
         "SELECT MAX(CODIGO_EMPRESA) FROM TAVRO_FIS.EMPRESA"},
    };
    for (const auto& k : cases) {
        // Each insert runs once with an existing parent and once without. The accepted run proves
        // that the statement is otherwise valid, so a refusal of the orphan is due to the parent
        // key.
        for (bool orphan : {false, true})
            QTest::addRow("%s%s", k.name, orphan ? ", orphan" : "")
                << QString::fromLatin1(k.insert) << QString::fromLatin1(k.parent) << orphan;
    }
}

void tst_DevDb::foreignKeys()
{
    QFETCH(QString, insert);
    QFETCH(QString, parent);
    QFETCH(bool, orphan);
    db::Connection& c = m_db->db();
    const qint64 key = count(c, parent);
    // An empty parent table would read as 0, and then the case with an existing parent would have
    // no parent.
    QVERIFY(key > 0);
    // The parent key is the largest in use, so adding to it cannot hit another row: 57 becomes
    // 1000057. The row's own key is a fixed number that all cases can share because each one rolls
    // back.
    const Params p = Params()
                         .setInteger(QStringLiteral("ID"), 900000000)
                         .setInteger(QStringLiteral("PARENT"), orphan ? key + 1000000 : key);
    c.startTransaction();
    // The Qt Test macros expand to a single statement, which is what lets them stand in an if and
    // else without braces.
    if (orphan)
        QVERIFY_THROWS_EXCEPTION(db::DbError, c.execute(insert, p));
    else
        QCOMPARE(c.execute(insert, p), qint64(1));
    // Frees the shared key 900000000 for the next case and leaves the plant unchanged.
    c.rollback();
}

void tst_DevDb::parentWithChildrenCannotBeDeleted()
{
    db::Connection& c = m_db->db();
    const QString del = QStringLiteral("DELETE FROM TAVRO_PEC.GTA WHERE ID_GTA = :ID");
    // A GTA id found in the DIA table has at least one child row, which must block its deletion.
    const qint64 withDias = count(c, QStringLiteral("SELECT MIN(ID_GTA) FROM TAVRO_PEC.DIA"));
    const qint64 bare = count(c, QStringLiteral("SELECT MIN(ID_GTA) FROM TAVRO_PEC.GTA G WHERE NOT EXISTS "
                                                "(SELECT 1 FROM TAVRO_PEC.DIA D WHERE D.ID_GTA = G.ID_GTA)"));
    // MIN over no rows reads as 0, so this makes sure that the plant has a GTA of both kinds
    // before anything is deleted.
    QVERIFY(withDias > 0 && bare > 0);
    c.startTransaction();
    QVERIFY_THROWS_EXCEPTION(db::DbError, c.execute(del, Params().setInteger(QStringLiteral("ID"), withDias)));
    // Deleting a GTA without DIAs shows that the statement itself works and that the refusal above
    // came from the child rows.
    QCOMPARE(c.execute(del, Params().setInteger(QStringLiteral("ID"), bare)), qint64(1));
    c.rollback();
}

void tst_DevDb::sameDateAndSizeMakeTheSamePlant()
{
    db::Connection& c = m_db->db();
    // The digest is taken now rather than in initTestCase, so it would also differ from a
    // regenerated plant if an earlier test had left changes behind.
    const QByteArray before = digest(c);
    devdb::DemoOptions o;
    o.today = kToday;
    // A database that holds a plant is left alone unless forced.
    QVERIFY_THROWS_EXCEPTION(db::DbError, devdb::DemoPlant(c, o).generate());
    // The refusal has to come before anything is written or cleared.
    QCOMPARE(digest(c), before);

    o.force = true;
    // The digest includes the key columns, so the forced run has to hand out the same ids again,
    // even though an earlier test has taken values from the sequences.
    const devdb::DemoSummary again = devdb::DemoPlant(c, o).generate();
    QCOMPARE(again.rows, m_summary.rows);
    QCOMPARE(digest(c), before);

    // One day later the plant has to differ; otherwise the date would be ignored and the equality
    // above would prove little. This run stays in m_db, where no later test reads it.
    o.today = kToday.addDays(1);
    devdb::DemoPlant(c, o).generate();
    QVERIFY(digest(c) != before);
}

// Unlike the GUILESS variant, this one creates a GUI application object when Qt Gui or Widgets is
// enabled for the test; the logo check uses QImage from Qt Gui.
QTEST_MAIN(tst_DevDb)
#include "tst_devdb.moc"

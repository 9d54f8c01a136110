// The routines over a dataset, on each backend: whether the row being edited holds changes, and
// the switching of a statement's optional fragments with the query that runs it.

#include "TestDb.h"
#include "host/AtivaClausulas.h"
#include "host/RegistroAlterado.h"
#include "db/Query.h"

#include <QtTest>

using db::Params;
using db::Query;

namespace {

// Names the situation a data row puts the query in before host::RegistroAlterado looks at it. The
// first four leave the query without a pending edit, the Edit values change company 1 in place,
// and the Insert values start a new row. A new value needs a row in registroAlterado_data and,
// unless it should fall to the default branch, a case in the switch of registroAlterado.
enum class Step {
    NoQuery,
    Closed,
    EmptyResult,
    Browse,
    EditUntouched,
    EditSameText,
    EditSameNumberAsText,
    EditChangedText,
    EditChangedNumber,
    EditToNull,
    EditBlobSameBytes,
    InsertEmpty,
    InsertOneValue,
    InsertBlobOnly,
};

// The list statement of the traced lots, cut down to its optional conditions: receipts of a company
// with a slaughter lot on a date, or with a GTA that holds a DIA number.
const QString ListSql = QStringLiteral(
    "select R.ID_RECEBIMENTO_GADO\n"
    "  from TAVRO_PEC.RECEBIMENTO_GADO R\n"
    "  join TAVRO_PEC.ORDEM_COMPRA_GADO O on O.ID_ORDEM_COMPRA_GADO = R.ID_ORDEM_COMPRA_GADO\n"
    "  left join TAVRO_PEC.GTA G on G.ID_RECEBIMENTO_GADO = R.ID_RECEBIMENTO_GADO\n"
    " where O.CODIGO_EMPRESA = :EMPRESA\n"
    "/*P_DATA_ABATE(I)*/\n"
    "   and exists (select 1 from TAVRO_PEC.LOTE_ABATE lo\n"
    "                where lo.ID_ORDEM_COMPRA_GADO = O.ID_ORDEM_COMPRA_GADO\n"
    "                  and lo.data = :DATA)/*P_DATA_ABATE(F)*/\n"
    "/*P_NUMERO_DIA(I)*/\n"
    "   and G.ID_GTA IN (SELECT D.ID_GTA FROM TAVRO_PEC.DIA D\n"
    "                     WHERE D.NUMERO_DIA = :NUMERO_DIA)/*P_NUMERO_DIA(F)*/\n"
    " order by R.ID_RECEBIMENTO_GADO");

// Builds two receipts of company 1 that the two optional conditions tell apart. Receipt 200 hangs
// on order 100, which gets a slaughter lot on 2024-03-15 but no GTA; receipt 201 hangs on order
// 101, which has no lot but whose GTA 600 holds DIA number 105. The date condition alone therefore
// yields 200, the number condition alone 201, and neither of them yields both.
void insertPlant(db::Connection& c)
{
    // Rows come after the ones they refer to: company, orders, receipts, GTA, DIA. Keep that order
    // when adding to the list.
    const QStringList sql{
        QStringLiteral("insert into TAVRO_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) values (1, 'Um')"),
        QStringLiteral("insert into TAVRO_PEC.ORDEM_COMPRA_GADO (ID_ORDEM_COMPRA_GADO, CODIGO_EMPRESA) values (100, 1)"),
        QStringLiteral("insert into TAVRO_PEC.ORDEM_COMPRA_GADO (ID_ORDEM_COMPRA_GADO, CODIGO_EMPRESA) values (101, 1)"),
        QStringLiteral("insert into TAVRO_PEC.RECEBIMENTO_GADO (ID_RECEBIMENTO_GADO, ID_ORDEM_COMPRA_GADO) values (200, 100)"),
        QStringLiteral("insert into TAVRO_PEC.RECEBIMENTO_GADO (ID_RECEBIMENTO_GADO, ID_ORDEM_COMPRA_GADO) values (201, 101)"),
        QStringLiteral("insert into TAVRO_PEC.GTA (ID_GTA, ID_RECEBIMENTO_GADO) values (600, 201)"),
        QStringLiteral("insert into TAVRO_PEC.DIA (ID_DIA, NUMERO_DIA, ID_GTA) values (700, '105', 600)"),
    };
    for (const QString& s : sql)
        c.execute(s);
    // The date is bound as midnight, the same QDateTime the tests later give to :DATA, because the
    // statement compares the two with plain equality.
    c.execute(QStringLiteral("insert into TAVRO_PEC.LOTE_ABATE (ID_LOTE_ABATE, ID_ORDEM_COMPRA_GADO, DATA) "
                             "values (400, 100, :d)"),
              Params().setDateTime(QStringLiteral("d"), QDateTime(QDate(2024, 3, 15), QTime(0, 0))));
}

// Opens the query itself and leaves it open at the end, which switchingSelectsTheCondition relies
// on when it checks that switching closes it. Parameters must be set before the call.
QList<qint64> idsOf(Query& q)
{
    QList<qint64> ids;
    q.open();
    for (q.first(); !q.eof(); q.next())
        ids << q.field(0)->asInteger();
    return ids;
}

// Upper-cases the names so that the comparisons don't depend on letter case; the order stays that
// of q.params().
QStringList paramNames(const Query& q)
{
    QStringList names;
    for (const db::Param& p : q.params())
        names << p.name.toUpper();
    return names;
}

} // namespace

// QTest keeps the data columns as QVariants, so Step has to be known to Qt's meta-type system. The
// macro specializes a Qt template and so must stand outside the anonymous namespace, before the
// first addColumn or QFETCH of Step.
Q_DECLARE_METATYPE(Step)

class TestQueryRoutines : public QObject {
    Q_OBJECT

private slots:
    // QTest pairs this slot with registroAlterado by the _data suffix and runs the test once for
    // each row it adds; renaming one means renaming both.
    void registroAlterado_data();
    void registroAlterado();
    void switchingOffDropsTheParameter();
    void switchingSelectsTheCondition();
    void switchingKeepsTheRestOfTheText();
    void malformedTextStaysAsItIs();
};

// The expected values state the rule: without a query, an open result, a current row or a pending
// edit the answer is false, and in an edit a value has to differ from the stored one, not merely
// be assigned.
void TestQueryRoutines::registroAlterado_data()
{
    QTest::addColumn<Step>("step");
    QTest::addColumn<bool>("changed");
    QTest::newRow("no query") << Step::NoQuery << false;
    QTest::newRow("closed") << Step::Closed << false;
    QTest::newRow("no current row") << Step::EmptyResult << false;
    QTest::newRow("browse") << Step::Browse << false;
    QTest::newRow("edit, nothing typed") << Step::EditUntouched << false;
    QTest::newRow("edit, same text typed again") << Step::EditSameText << false;
    QTest::newRow("edit, number typed as the same text") << Step::EditSameNumberAsText << false;
    QTest::newRow("edit, text changed") << Step::EditChangedText << true;
    QTest::newRow("edit, number changed") << Step::EditChangedNumber << true;
    QTest::newRow("edit, text cleared") << Step::EditToNull << true;
    // Blobs are the exception to comparing values: assigning one counts as a change even when the
    // bytes equal those stored.
    QTest::newRow("edit, picture written with the same bytes") << Step::EditBlobSameBytes << true;
    // A new row is measured against nulls, so beginning an insert is no change until some field
    // gets a value.
    QTest::newRow("insert, all null") << Step::InsertEmpty << false;
    QTest::newRow("insert, one value") << Step::InsertOneValue << true;
    QTest::newRow("insert, only a picture") << Step::InsertBlobOnly << true;
}

void TestQueryRoutines::registroAlterado()
{
    QFETCH(Step, step);
    QFETCH(bool, changed);
    TestDb db;
    // The length is given so that exactly four bytes are stored, 0x89 and the letters PNG.
    // EditBlobSameBytes later assigns the same four.
    db->execute(QStringLiteral("insert into TAVRO_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, LOGOTIPO) values (1, 'Um', :l)"),
                Params().setBlob(QStringLiteral("l"), QByteArray("\x89PNG", 4)));
    Query q(&db.db());
    q.setCachedUpdates(true);
    q.setSql(QStringLiteral("select CODIGO_EMPRESA, RAZAO_SOCIAL, LOGOTIPO from TAVRO_FIS.EMPRESA where CODIGO_EMPRESA = :c"));
    // The test inserts company 1, so asking for 9 opens a result with no current row.
    q.setParam(QStringLiteral("c"), step == Step::EmptyResult ? 9 : 1);
    // Passes a null pointer instead of the query, which must answer false rather than be
    // dereferenced.
    if (step == Step::NoQuery) {
        QCOMPARE(host::RegistroAlterado(nullptr), changed);
        return;
    }
    if (step != Step::Closed)
        q.open();
    auto field = [&](const char* name) { return q.fieldByName(QString::fromLatin1(name)); };
    // No branch posts its change: the row must still be in edit or insert state when
    // RegistroAlterado reads it below.
    switch (step) {
    case Step::EditUntouched: q.edit(); break;
    case Step::EditSameText: q.edit(); field("RAZAO_SOCIAL")->setValue(QStringLiteral("Um")); break;
    // The stored number 1 is assigned as the string "1", as an edit box would deliver it; the
    // difference in type must not count as a change.
    case Step::EditSameNumberAsText: q.edit(); field("CODIGO_EMPRESA")->setValue(QStringLiteral("1")); break;
    case Step::EditChangedText: q.edit(); field("RAZAO_SOCIAL")->setValue(QStringLiteral("Uno")); break;
    case Step::EditChangedNumber: q.edit(); field("CODIGO_EMPRESA")->setValue(2); break;
    case Step::EditToNull: q.edit(); field("RAZAO_SOCIAL")->clear(); break;
    case Step::EditBlobSameBytes: q.edit(); field("LOGOTIPO")->setValue(QByteArray("\x89PNG", 4)); break;
    case Step::InsertEmpty: q.insert(); break;
    case Step::InsertOneValue: q.insert(); field("RAZAO_SOCIAL")->setValue(QStringLiteral("Dois")); break;
    case Step::InsertBlobOnly: q.insert(); field("LOGOTIPO")->setValue(QByteArray("x")); break;
    // Closed, EmptyResult and Browse arrive here and leave the query as it is; NoQuery has already
    // returned.
    default: break;
    }
    QCOMPARE(host::RegistroAlterado(&q), changed);
}

// Follows one condition being switched off, from the parameter list through the rewritten text to
// the rows returned.
void TestQueryRoutines::switchingOffDropsTheParameter()
{
    TestDb db;
    insertPlant(db.db());
    Query q(&db.db());
    q.setSql(ListSql);
    // The names come in the order in which they appear in the statement, which the later
    // comparisons also count on.
    QCOMPARE(paramNames(q), (QStringList{QStringLiteral("EMPRESA"), QStringLiteral("DATA"), QStringLiteral("NUMERO_DIA")}));

    host::AtivaClausulas(q, {QStringLiteral("P_NUMERO_DIA")}, false);
    QCOMPARE(paramNames(q), (QStringList{QStringLiteral("EMPRESA"), QStringLiteral("DATA")}));
    // the condition is now a comment whose parameter is written with two colons
    QVERIFY(q.sqlText().contains(QStringLiteral("/*P_NUMERO_DIA(R)\n")));
    QVERIFY(q.sqlText().contains(QStringLiteral("D.NUMERO_DIA = ::NUMERO_DIA)P_NUMERO_DIA(R)*/")));

    q.setParam(QStringLiteral("EMPRESA"), 1);
    q.setParam(QStringLiteral("DATA"), QDateTime(QDate(2024, 3, 15), QTime(0, 0)));
    // Receipt 201 is of the same company but drops out, since its order has no slaughter lot. The
    // query runs although NUMERO_DIA never got a value.
    QCOMPARE(idsOf(q), QList<qint64>{200});
}

// Reuses one query for three searches in a row, so that text, parameters and open state left by
// one search are carried into the next.
void TestQueryRoutines::switchingSelectsTheCondition()
{
    TestDb db;
    insertPlant(db.db());
    Query q(&db.db());
    q.setSql(ListSql);
    q.setParam(QStringLiteral("EMPRESA"), 1);

    // as the list screen searches: both off, the one needed on, parameters, open
    host::AtivaClausulas(q, {QStringLiteral("P_DATA_ABATE"), QStringLiteral("P_NUMERO_DIA")}, false);
    host::AtivaClausulas(q, {QStringLiteral("P_NUMERO_DIA")}, true);
    QCOMPARE(paramNames(q), (QStringList{QStringLiteral("EMPRESA"), QStringLiteral("NUMERO_DIA")}));
    QCOMPARE(q.paramByName(QStringLiteral("EMPRESA")).value.toInt(), 1); // kept across the switch
    q.setParam(QStringLiteral("NUMERO_DIA"), QStringLiteral("105"));
    // Receipt 200 has no GTA, so the left join gives it a null ID_GTA and the IN condition rejects
    // it.
    QCOMPARE(idsOf(q), QList<qint64>{201});

    // switching closes the open query
    QVERIFY(q.isOpen());
    // P_DATA_ABATE is already off here; naming it again must do no harm, as the screen switches
    // both off before each search.
    host::AtivaClausulas(q, {QStringLiteral("P_DATA_ABATE"), QStringLiteral("P_NUMERO_DIA")}, false);
    QVERIFY(!q.isOpen());
    host::AtivaClausulas(q, {QStringLiteral("P_DATA_ABATE")}, true);
    q.setParam(QStringLiteral("DATA"), QDateTime(QDate(2024, 3, 15), QTime(0, 0)));
    QCOMPARE(idsOf(q), QList<qint64>{200});

    // both off: every receipt of the company
    host::AtivaClausulas(q, {QStringLiteral("P_DATA_ABATE")}, false);
    QCOMPARE(paramNames(q), QStringList{QStringLiteral("EMPRESA")});
    // The left join keeps receipt 200 although it has no GTA, and the order by in the statement
    // makes the sequence of the two ids certain.
    QCOMPARE(idsOf(q), (QList<qint64>{200, 201}));
}

// Works on a query without a connection: the text is rewritten but never opened.
void TestQueryRoutines::switchingKeepsTheRestOfTheText()
{
    Query q;
    q.setSql(ListSql);
    host::AtivaClausulas(q, {QStringLiteral("P_DATA_ABATE"), QStringLiteral("P_NUMERO_DIA")}, false);
    host::AtivaClausulas(q, {QStringLiteral("P_DATA_ABATE")}, true);
    // the text differs from the design only inside the fragment that is still off
    const QString off = q.sqlText();
    const qsizetype start = off.indexOf(QStringLiteral("/*P_NUMERO_DIA(R)"));
    // 17 is the length of the marker searched for, so end points just past it; the 19 below does
    // the same for the longer design marker.
    const qsizetype end = off.indexOf(QStringLiteral("P_NUMERO_DIA(R)*/")) + 17;
    const qsizetype designStart = ListSql.indexOf(QStringLiteral("/*P_NUMERO_DIA(I)*/"));
    const qsizetype designEnd = ListSql.indexOf(QStringLiteral("/*P_NUMERO_DIA(F)*/")) + 19;
    // The part before the fragment holds P_DATA_ABATE, switched off and on again, so this also
    // proves that its markers and colons came back unchanged.
    QCOMPARE(off.left(start), ListSql.left(designStart));
    QCOMPARE(off.mid(end), ListSql.mid(designEnd));
    // and on again gives the design text back, line by line
    host::AtivaClausulas(q, {QStringLiteral("P_NUMERO_DIA"), QStringLiteral("P_NUMERO_DIA")}, true);
    QCOMPARE(q.sql(), ListSql.split(QLatin1Char('\n')));
}

// Both parameters must survive: had the lone start marker been rewritten, the rest of the
// statement, with :B, would have become a comment.
void TestQueryRoutines::malformedTextStaysAsItIs()
{
    // an end marker before its start marker: the routine must return, and leave that name alone
    const QString text = QStringLiteral("select 1 from dual /*X(F)*/ where 1 = :A /*X(I)*/ and 2 = :B");
    Query q;
    q.setSql(text);
    host::AtivaClausulas(q, {QStringLiteral("X")}, false);
    QCOMPARE(q.sqlText(), text);
    QCOMPARE(paramNames(q), (QStringList{QStringLiteral("A"), QStringLiteral("B")}));
}

QTEST_MAIN(TestQueryRoutines)
#include "tst_queryroutines.moc"

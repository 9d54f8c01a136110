// The filter builder on both backends, over a browse statement with its own parameter and the two
// marker lines: the empty filter, "ENTRE" on text, date and number columns, the date message, values
// that make the trial fail, "NULO" and the other editing rules through the row's controls, connectors,
// two filters in a row, the browse statement's parameters, hostile values that stay bound, and the
// criteria handed over with a browse screen.
#include "HostileText.h"
#include "SearchTestSupport.h"

#include "search/SearchStatement.h"
#include "search/SharedSearchDialogs.h"
#include "search/TF_FiltroGlobal2.h"

#include "db/ConnectionProxy.h"
#include "db/Field.h"
#include "framework/TF_EntryGrid5.h"

#include <QRegularExpression>

using namespace search;
using namespace searchtest;

namespace {

// One criteria row, with its members in the order handOver writes them to the fields 0 to 4. The
// three pointers own nothing, so a test that takes its texts from data columns keeps the
// QByteArray in a local variable until filter() has returned. They are read as Latin-1.
struct Row {
    const char* conector;
    const char* campo;
    const char* operador;
    QString valor1;
    QString valor2;
};

// Each list item is one line of the statement, and the tests address them by index: 0 to 2 are the
// query, 3 the WHERE marker, 4 the ordering marker, 5 the ordering. The company condition sits
// inside the subselect, so an OR among the criteria outside cannot bring in another company's
// rows. The parameter's name can be replaced to make it collide with the names the filter gives
// its own.
QStringList browseStatement(const QString& parameter = QStringLiteral("EMPRESA"))
{
    return {QStringLiteral("SELECT * FROM ("),
            QStringLiteral("select ID_INCONSISTENCIA, DATA, DOCUMENTO, DESCRICAO, VALOR "
                           "from TAVRO_FIS.INCONSISTENCIA_CONTABILIZACAO where CODIGO_EMPRESA = :")
                + parameter,
            QStringLiteral(") I"),
            kWhereMarker,
            kOrderByMarker,
            QStringLiteral("ORDER BY ID_INCONSISTENCIA DESC")};
}

// The statement without its filter: what lies before the WHERE marker, then the ordering.
QStringList unfiltered(const QStringList& statement)
{
    // The WHERE marker at index 3 is dropped too, so the six lines of browseStatement() become
    // five.
    return statement.mid(0, 3) + statement.mid(statement.indexOf(kOrderByMarker));
}

// The expected ids in this file rest on these five rows. Rows 1 to 4 belong to company 1. Row 3
// has no document and is the one with a time of day; row 4 has a quote and a comma in its
// description. Row 5 repeats the document and value of row 1 under company 2, so it turns up in a
// result as soon as the browse statement's own parameter gets lost.
void fillInconsistencies(db::Connection& c)
{
    c.execute(QStringLiteral("DELETE FROM TAVRO_FIS.INCONSISTENCIA_CONTABILIZACAO"));
    const QString ins = QStringLiteral(
        "INSERT INTO TAVRO_FIS.INCONSISTENCIA_CONTABILIZACAO (ID_INCONSISTENCIA, CODIGO_EMPRESA, DATA, DOCUMENTO, "
        "DESCRICAO, VALOR) VALUES (:ID, :EMPRESA, :DATA, :DOCUMENTO, :DESCRICAO, :VALOR)");
    // The description is UTF-8 because it has accented letters; date and document are read as
    // Latin-1.
    struct R {
        int id, empresa;
        const char* data;
        const char* documento;
        const char* descricao;
        double valor;
    };
    const R rows[] = {{1, 1, "2024-03-01 00:00:00", "NF 100", "Conta sem centro de custo", 150.0},
                      {2, 1, "2024-03-05 00:00:00", "NF 200", "Histórico inválido", 20.5},
                      {3, 1, "2024-03-10 14:30:00", nullptr, "Lançamento sem documento", 999.99},
                      {4, 1, "2024-04-01 00:00:00", "NF 300", "It's quoted, with comma", 75.0},
                      {5, 2, "2024-03-02 00:00:00", "NF 100", "Outra empresa", 150.0}};
    for (const R& r : rows) {
        db::Params p;
        p.setInteger("ID", r.id).setInteger("EMPRESA", r.empresa)
            .setDateTime("DATA", db::parseIsoDateTime(QString::fromLatin1(r.data)))
            .setText("DESCRICAO", QString::fromUtf8(r.descricao)).setFloat("VALOR", r.valor);
        // The INSERT names :DOCUMENTO for every row, so a missing document still needs a binding.
        // A null has no value to show its type, which is why the type is given along with it.
        if (r.documento)
            p.setText("DOCUMENTO", QString::fromLatin1(r.documento));
        else
            p.setNull("DOCUMENTO", db::ParamType::Text);
        c.execute(ins, p);
    }
}

// The ids come in result order, so comparing them checks the ordering as well as the selection. A
// closed query gives an empty list, the same as a query without rows; a test that must tell them
// apart asks isOpen() itself.
QList<qint64> ids(db::Query& q)
{
    QList<qint64> out;
    if (!q.isOpen())
        return out;
    const db::Field* f = q.fieldByName(QStringLiteral("ID_INCONSISTENCIA"));
    for (int r = 0; r < q.recordCount(); ++r)
        out << q.value(r, f->index()).toLongLong();
    return out;
}

// The criteria rows as the browse screen hands them over: appended to the dialog's row set.
void handOver(TF_FiltroGlobal2& dlg, const QList<Row>& rows)
{
    // The row set is opened here even when there are no rows to add, so an empty list means an
    // open set without criteria. Tests that type their rows into the controls do not come through
    // here and open it themselves.
    db::Query& q = dlg.Q_Criterio();
    q.close();
    q.open();
    for (const Row& r : rows) {
        q.append();
        // The fields are addressed by position: connector, field, operator, first value, second
        // value. A change to that order in the dialog has to be followed here and in the calls of
        // text().
        q.field(0)->setValue(QString::fromLatin1(r.conector));
        q.field(1)->setValue(QString::fromLatin1(r.campo));
        q.field(2)->setValue(QString::fromLatin1(r.operador));
        q.field(3)->setValue(r.valor1);
        q.field(4)->setValue(r.valor2);
        q.post();
    }
}

// Reads by row number, and formats by the field's type, so a test can look at a criteria row
// without moving the current one.
QString text(db::Query& q, int row, int column)
{
    const db::Field* f = q.field(column);
    return db::Field::textOf(q.value(row, column), f->type());
}

// Chooses an item of a drop-down list by typing its start, as the user does.
void choose(QComboBox* combo, const QString& item)
{
    // Key clicks go to the list itself, so it takes the focus first, and leaving the previous
    // control is part of what is tried out.
    combo->setFocus();
    QTest::keyClicks(combo, item);
    // Qt's default interval is 400 ms; a shorter wait would join the next choice's letters to this
    // one's.
    QTest::qWait(450); // past the list's typing interval, so the next choice starts afresh
}

// The click comes first so that the box is entered as a user would enter it, and the selection
// makes the typed text replace the old one. An empty value types nothing and therefore does not
// clear the box.
void typeInto(QLineEdit* edit, const QString& value)
{
    QTest::mouseClick(edit, Qt::LeftButton);
    edit->selectAll();
    QTest::keyClicks(edit, value);
}

} // namespace

// The database is filled once and shared by all the tests, which works because they only read the
// table. The browse query and the dialog are built anew for each test, so a rewritten statement or
// leftover criteria do not reach the next one.
class TstFiltroGlobal2 : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void emptyFilterDropsTheCondition();
    void betweenOnEachFieldClass_data();
    void betweenOnEachFieldClass();
    void datesTypedFindTheirDays_data();
    void datesTypedFindTheirDays();
    void textThatIsNoDateStopsWithTheDateMessage_data();
    void textThatIsNoDateStopsWithTheDateMessage();
    void trialFailureLeavesTheBrowseQuery_data();
    void trialFailureLeavesTheBrowseQuery();
    void nuloNeedsNoValue();
    void editingRules();
    void connectorsAndTheFirstRow();
    void trialWithOrReadsNoRows();
    void twoFiltersInARowKeepTheOrdering();
    void browseParametersSurviveTheRewrite_data();
    void browseParametersSurviveTheRewrite();
    void hostileValuesAreOnlyBound_data();
    void hostileValuesAreOnlyBound();
    void criteriaHandOverWithTheBrowseScreen();

private:
    // Runs the filter with the rows handed over and OK pressed.
    bool filter(const QList<Row>& rows, const QString& picture = QString());

    // Declared first and so destroyed last: the query and the dialog below hold a pointer to its
    // connection.
    std::unique_ptr<TestDb> m_db;
    std::unique_ptr<db::Query> m_table;
    std::unique_ptr<TF_FiltroGlobal2> m_dlg;
};

void TstFiltroGlobal2::initTestCase()
{
    answerMessageBoxes();
    m_db = std::make_unique<TestDb>();
    fillInconsistencies(m_db->db());
}

void TstFiltroGlobal2::cleanupTestCase() { m_db.reset(); }

// Every test starts from an open browse query for company 1 with both marker lines still in place.
// Tests that need another statement or connection replace it before they call filter().
void TstFiltroGlobal2::init()
{
    m_table = std::make_unique<db::Query>(&m_db->db());
    m_table->setSql(browseStatement());
    m_table->setParam(QStringLiteral("EMPRESA"), qint64(1));
    m_table->open();
    m_dlg = std::make_unique<TF_FiltroGlobal2>(&m_db->db());
}

void TstFiltroGlobal2::cleanup()
{
    // The dialog goes before the query it was given, and both before the connection, which lives
    // until cleanupTestCase().
    m_dlg.reset();
    m_table.reset();
}

// True needs all three: the dialog appeared, it closed after OK was pressed, and it reports OK.
// False does not say which one failed, so the tests that expect a refusal also compare the message
// shown and the statement left behind. The dialog stays in m_dlg afterwards.
bool TstFiltroGlobal2::filter(const QList<Row>& rows, const QString& picture)
{
    // a dialog per use, as the browse screen makes it
    m_dlg = std::make_unique<TF_FiltroGlobal2>(&m_db->db());
    handOver(*m_dlg, rows);
    // Set up before Filtro(), which does not return until the dialog is closed; the callback runs
    // while that call is still waiting. References to the locals are therefore valid throughout.
    ModalDriver driver(m_dlg.get(), [&](QWidget* w) {
        // The picture has to be taken before OK, while the dialog is still on the screen.
        if (!picture.isEmpty())
            savePicture(w, picture);
        qobject_cast<TF_FiltroGlobal2*>(w)->B_OK->click();
    });
    m_dlg->Filtro(*m_table);
    return driver.ran() && !driver.leftOpen() && m_dlg->OK();
}

// A condition is put in first, so that the second call has something to remove; on a fresh
// statement an empty filter that did nothing to old conditions would pass unnoticed.
void TstFiltroGlobal2::emptyFilterDropsTheCondition()
{
    // Row 5 has the document "NF 100" too, but for company 2, so the single id 1 also shows that
    // the company parameter kept its value.
    QVERIFY(filter({{"E", "DOCUMENTO", "IGUAL", QStringLiteral("NF 100"), {}}}));
    QCOMPARE(ids(*m_table), QList<qint64>({1}));
    QCOMPARE(m_table->sql().count(kWhereMarker), 1);

    QVERIFY(filter({}));
    // Without criteria the WHERE marker disappears together with the condition, and the ordering
    // lines follow the query directly.
    QCOMPARE(m_table->sql(), unfiltered(browseStatement()));
    QCOMPARE(ids(*m_table), QList<qint64>({4, 3, 2, 1}));
}

// Each row gives the limits as typed and the values expected in the parameters after conversion,
// with both limits belonging to the range.
void TstFiltroGlobal2::betweenOnEachFieldClass_data()
{
    QTest::addColumn<QString>("campo");
    QTest::addColumn<QString>("low");
    QTest::addColumn<QString>("high");
    QTest::addColumn<QList<qint64>>("expected");
    QTest::addColumn<QVariant>("lowBound");
    QTest::addColumn<QVariant>("highBound");
    // The blanks around the limits must be gone from the bound values. Row 3 has no document, and
    // a null never lies between two values; "NF 300" of row 4 is above the range.
    QTest::newRow("text") << "DOCUMENTO" << " NF 100" << "NF 200 " << QList<qint64>{2, 1}
                          << QVariant(QStringLiteral("NF 100")) << QVariant(QStringLiteral("NF 200"));
    // Day and month may be typed with one digit: "1/3/2024" becomes 1 March at midnight. The upper
    // limit is midnight of 10 March, yet row 3 of that day at 14:30 belongs to the result, because
    // the column is cut to its day.
    QTest::newRow("date") << "DATA" << "1/3/2024" << "10/03/2024" << QList<qint64>{3, 2, 1}
                          << QVariant(QDateTime(QDate(2024, 3, 1), QTime(0, 0)))
                          << QVariant(QDateTime(QDate(2024, 3, 10), QTime(0, 0)));
    // A decimal point gives a floating value and a text of digits a whole number. 20.5 (row 2), 75
    // (row 4) and 150 (row 1) are inside, 999.99 (row 3) is not.
    QTest::newRow("number") << "VALOR" << "20.5" << "150" << QList<qint64>{4, 2, 1} << QVariant(20.5)
                            << QVariant(qint64(150));
}

void TstFiltroGlobal2::betweenOnEachFieldClass()
{
    QFETCH(QString, campo);
    QFETCH(QString, low);
    QFETCH(QString, high);
    QFETCH(QList<qint64>, expected);
    QFETCH(QVariant, lowBound);
    QFETCH(QVariant, highBound);
    // Keeps the text alive for the pointer in Row; a temporary would end before the rows are read
    // if it were stored ahead of the call.
    const QByteArray c = campo.toLatin1();
    QVERIFY(filter({{"E", c.constData(), "ENTRE", low, high}}));
    QCOMPARE(ids(*m_table), expected);
    // "WHERE " with its trailing blank is a list item of its own, and the first criterion is the
    // item after it. If it were missing, indexOf gives -1 and the line compared would be item 0,
    // the SELECT, which fails the comparison below.
    const QString line = m_table->sql().at(m_table->sql().indexOf(QStringLiteral("WHERE ")) + 1);
    // a date is compared by its day
    const QString column = QStringLiteral("\"%1\"").arg(m_table->findField(campo)->name());
    QCOMPARE(line, QStringLiteral("  %1 BETWEEN :FILTRO_1 AND :FILTRO_2")
                       .arg(campo == QLatin1String("DATA") ? QStringLiteral("TRUNC(%1)").arg(column) : column));
    const db::Param& p1 = m_table->paramByName(QStringLiteral("FILTRO_1"));
    const db::Param& p2 = m_table->paramByName(QStringLiteral("FILTRO_2"));
    QCOMPARE(p1.value, lowBound);
    QCOMPARE(p2.value, highBound);
}

// The operators compare whole days, while the last three treat the date as DD/MM/AAAA text and
// look for a piece of it.
void TstFiltroGlobal2::datesTypedFindTheirDays_data()
{
    QTest::addColumn<QString>("operador");
    QTest::addColumn<QString>("valor1");
    QTest::addColumn<QString>("valor2");
    QTest::addColumn<QList<qint64>>("expected");
    // row 3 was recorded on 10/03/2024 at 14:30, the others at midnight
    QTest::newRow("IGUAL") << "IGUAL" << "10/03/2024" << "" << QList<qint64>{3};
    QTest::newRow("DIFERENTE") << "DIFERENTE" << "10/03/2024" << "" << QList<qint64>{4, 2, 1};
    // Row 3 at 14:30 is later than midnight of the day typed, but it is the same day and so not
    // greater.
    QTest::newRow("MAIOR") << "MAIOR" << "10/03/2024" << "" << QList<qint64>{4};
    QTest::newRow("MAIOR IGUAL") << "MAIOR IGUAL" << "10/03/2024" << "" << QList<qint64>{4, 3};
    QTest::newRow("MENOR") << "MENOR" << "10/03/2024" << "" << QList<qint64>{2, 1};
    QTest::newRow("MENOR IGUAL") << "MENOR IGUAL" << "10/03/2024" << "" << QList<qint64>{3, 2, 1};
    QTest::newRow("ENTRE") << "ENTRE" << "05/03/2024" << "10/03/2024" << QList<qint64>{3, 2};
    // The list is typed as quoted dates with commas between them; each item is converted as a
    // date, and row 3 is found despite its time.
    QTest::newRow("DENTRO") << "DENTRO" << "'01/03/2024', '10/03/2024'" << "" << QList<qint64>{3, 1};
    QTest::newRow("CONTENDO") << "CONTENDO" << "10/03/2024" << "" << QList<qint64>{3};
    // "03/2024" is part of "01/03/2024", "05/03/2024" and "10/03/2024", but not of "01/04/2024".
    QTest::newRow("CONTENDO a month") << "CONTENDO" << "03/2024" << "" << QList<qint64>{3, 2, 1};
    // Cut off in the middle of the month: "01/0" begins both "01/03/2024" (row 1) and "01/04/2024"
    // (row 4).
    QTest::newRow("INICIADO") << "INICIADO" << "01/0" << "" << QList<qint64>{4, 1};
    QTest::newRow("FINALIZADO") << "FINALIZADO" << "04/2024" << "" << QList<qint64>{4};
}

void TstFiltroGlobal2::datesTypedFindTheirDays()
{
    QFETCH(QString, operador);
    QFETCH(QString, valor1);
    QFETCH(QString, valor2);
    QFETCH(QList<qint64>, expected);
    MessageAnswers messages;
    const QByteArray op = operador.toLatin1();
    // The texts of any message boxes go into the failure output, since filter() alone would just
    // say false.
    QVERIFY2(filter({{"E", "DATA", op.constData(), valor1, valor2}}), qPrintable(messages.texts().join(' ')));
    QCOMPARE(ids(*m_table), expected);
    QVERIFY(messages.texts().isEmpty());
}

// The first value has the right form but names no day in the calendar; the second is a real day in
// a form the filter does not take.
void TstFiltroGlobal2::textThatIsNoDateStopsWithTheDateMessage_data()
{
    QTest::addColumn<QString>("operador");
    QTest::addColumn<QString>("value");
    QTest::newRow("a day that does not exist") << "IGUAL" << "31/02/2024";
    QTest::newRow("ISO form") << "MAIOR" << "2024-03-01";
}

void TstFiltroGlobal2::textThatIsNoDateStopsWithTheDateMessage()
{
    QFETCH(QString, operador);
    QFETCH(QString, value);
    // Taken before the attempt, because a refusal must leave the browse query's statement exactly
    // as it was, markers included.
    const QStringList before = m_table->sql();
    MessageAnswers messages;
    const QByteArray op = operador.toLatin1();
    QVERIFY(!filter({{"E", "DATA", op.constData(), value, {}}}));
    // Comparing the whole list shows that this message came alone: the date is refused before the
    // trial could add its own error.
    QCOMPARE(messages.texts(), QStringList{QString::fromUtf8("Data Inválida!\n\rFormato válido : DD/MM/AAAA")});
    QCOMPARE(messages.asked.first().icon, widgets::MsgIcon::Error);
    QCOMPARE(m_table->sql(), before);
    QVERIFY(m_table->isOpen());
    QCOMPARE(ids(*m_table), QList<qint64>({4, 3, 2, 1}));
}

// These values all end in the same message, whether the conversion or the server is what refuses
// them.
void TstFiltroGlobal2::trialFailureLeavesTheBrowseQuery_data()
{
    QTest::addColumn<QString>("campo");
    QTest::addColumn<QString>("operador");
    QTest::addColumn<QString>("value");
    // A decimal comma is not taken, while "20.5" with a point is accepted in the other tests.
    QTest::newRow("number with a comma") << "VALOR" << "IGUAL" << "12,5";
    // The text operators work on a date, as the dates test shows, but not on a number.
    QTest::newRow("LIKE pattern on a number") << "VALOR" << "INICIADO" << "1";
    QTest::newRow("list item neither text nor number") << "VALOR" << "DENTRO" << "1, x";
    // The quote before NF 200 closes the first item early, so what follows is neither a comma nor
    // the end of the list.
    QTest::newRow("unclosed quote in a list") << "DOCUMENTO" << "DENTRO" << "'NF 100, 'NF 200'";
    QTest::newRow("column the server does not know") << "NAO_EXISTE" << "IGUAL" << "x";
}

void TstFiltroGlobal2::trialFailureLeavesTheBrowseQuery()
{
    QFETCH(QString, campo);
    QFETCH(QString, operador);
    QFETCH(QString, value);
    // A filter that works comes first, so the state to be preserved is a filtered one: its
    // condition and its bound pattern must both survive the failure, giving rows 4, 2 and 1 again.
    QVERIFY(filter({{"E", "DOCUMENTO", "INICIADO", QStringLiteral("NF"), {}}}));
    const QStringList before = m_table->sql();
    const QList<qint64> rowsBefore = ids(*m_table);
    MessageAnswers messages;
    const QByteArray c = campo.toLatin1();
    const QByteArray op = operador.toLatin1();
    QVERIFY(!filter({{"E", c.constData(), op.constData(), value, {}}}));
    QCOMPARE(messages.texts(), QStringList{QString::fromUtf8("Erro no Critério de Seleção!")});
    QCOMPARE(m_table->sql(), before);
    QCOMPARE(ids(*m_table), rowsBefore);
}

// The criterion is typed through the controls, because the clearing under test is a reaction to
// the operator changing there; rows put in by handOver would not show it.
void TstFiltroGlobal2::nuloNeedsNoValue()
{
    m_dlg->Q_Criterio().open();
    // What the callback sees is collected and checked after Filtro() returns. A failing QVERIFY
    // inside the callback would leave only the callback, with the dialog still open.
    QStringList valuesAfterNulo;
    ModalDriver driver(m_dlg.get(), [&](QWidget* w) {
        auto* d = qobject_cast<TF_FiltroGlobal2*>(w);
        QTest::mouseClick(d->nbInsert, Qt::LeftButton);
        choose(d->DBComboBox1, QStringLiteral("DOCUMENTO"));
        // "ENTRE" opens both value boxes, so there are two values for "NULO" to clear.
        choose(d->DBComboBox2, QStringLiteral("ENTRE"));
        typeInto(d->DBEdit1, QStringLiteral("NF 100"));
        typeInto(d->DBEdit2, QStringLiteral("NF 300"));
        choose(d->DBComboBox2, QStringLiteral("NULO"));
        db::Query& q = d->Q_Criterio();
        // Looks at the row and at the boxes separately, since a value could be gone from one and
        // still stand in the other.
        valuesAfterNulo << text(q, 0, 3) << text(q, 0, 4) << d->DBEdit1->text() << d->DBEdit2->text();
        savePicture(d, QStringLiteral("filtroglobal2_nulo"));
        d->B_OK->click();
    });
    m_dlg->Filtro(*m_table);
    QVERIFY(driver.ran());
    QVERIFY(m_dlg->OK());
    QCOMPARE(valuesAfterNulo, QStringList({QString(), QString(), QString(), QString()}));
    QCOMPARE(ids(*m_table), QList<qint64>({3}));
    // Matches a whole line of the statement: the column and IS NULL with its trailing blank, with
    // no parameter in it.
    QVERIFY(m_table->sql().contains(QStringLiteral("  \"%1\" IS NULL ")
                                        .arg(m_table->findField(QStringLiteral("DOCUMENTO"))->name())));
}

// One session walks through the operators in the order ENTRE, IGUAL, NULO, each step starting from
// what the one before left. It ends with Cancel, so these criteria never reach the browse query.
void TstFiltroGlobal2::editingRules()
{
    m_dlg->Q_Criterio().open();
    QStringList defaults;
    QString valor1AfterIgual, valor2AfterIgual;
    bool nuloLocksValue1 = false, entreOpensValue2 = false, igualLocksValue2 = false;
    ModalDriver driver(m_dlg.get(), [&](QWidget* w) {
        auto* d = qobject_cast<TF_FiltroGlobal2*>(w);
        db::Query& q = d->Q_Criterio();
        QTest::mouseClick(d->nbInsert, Qt::LeftButton);
        // Read straight after the insert, before anything is chosen. The field's name is taken
        // from the row and from the list, which have to agree.
        defaults << text(q, 0, 0) << text(q, 0, 1) << text(q, 0, 2) << d->DBComboBox1->currentText();

        choose(d->DBComboBox2, QStringLiteral("ENTRE"));
        typeInto(d->DBEdit1, QStringLiteral("1"));
        // The state is read after clicking into the box, as its lock and cursor are checked the
        // way a user meets them.
        QTest::mouseClick(d->DBEdit2, Qt::LeftButton);
        entreOpensValue2 = !d->DBEdit2->isReadOnly() && d->DBEdit2->cursor().shape() == Qt::IBeamCursor;
        QTest::keyClicks(d->DBEdit2, QStringLiteral("9"));
        // "IGUAL" takes one value: the "9" must be dropped from the second field and the "1" kept
        // in the first.
        choose(d->DBComboBox2, QStringLiteral("IGUAL"));
        valor1AfterIgual = text(q, 0, 3);
        valor2AfterIgual = text(q, 0, 4);
        QTest::mouseClick(d->DBEdit2, Qt::LeftButton);
        igualLocksValue2 = d->DBEdit2->isReadOnly() && d->DBEdit2->cursor().shape() == Qt::ForbiddenCursor;

        // "NULO" takes no value, so now the first box is locked as well.
        choose(d->DBComboBox2, QStringLiteral("NULO"));
        QTest::mouseClick(d->DBEdit1, Qt::LeftButton);
        nuloLocksValue1 = d->DBEdit1->isReadOnly() && d->DBEdit1->cursor().shape() == Qt::ForbiddenCursor;
        d->B_Cancela->click();
    });
    m_dlg->Filtro(*m_table);
    QVERIFY(driver.ran());
    QVERIFY(!m_dlg->OK());
    // A new row starts on the first column of the browse query, so the expected name is asked of
    // the query and not written out here.
    const QString first = m_table->field(0)->name();
    QCOMPARE(defaults, QStringList({"E", first, "IGUAL", first}));
    QVERIFY(entreOpensValue2);
    QCOMPARE(valor1AfterIgual, QStringLiteral("1"));
    QVERIFY(valor2AfterIgual.isEmpty());
    QVERIFY(igualLocksValue2);
    QVERIFY(nuloLocksValue1);
}

void TstFiltroGlobal2::connectorsAndTheFirstRow()
{
    // the first row's "OU" is ignored; the second joins with OR, the third with AND
    QVERIFY(filter({{"OU", "DOCUMENTO", "IGUAL", QStringLiteral("NF 300"), {}},
                    {"OU", "VALOR", "IGUAL", QStringLiteral("20.5"), {}},
                    {"E", "DATA", "MAIOR IGUAL", QStringLiteral("01/01/2024"), {}}},
                   QStringLiteral("filtroglobal2_rows")));
    const QStringList lines = m_table->sql();
    const qsizetype w = lines.indexOf(QStringLiteral("WHERE "));
    QVERIFY(w > 0);
    // The first criterion starts with two blanks where the others have their connector.
    QVERIFY(lines.at(w + 1).startsWith(QLatin1String("  \"")));
    QVERIFY(lines.at(w + 2).startsWith(QLatin1String("OR  \"")));
    QVERIFY(lines.at(w + 3).startsWith(QLatin1String("AND  TRUNC(\""))); // a date, by its day
    // All rows are later than 01/01/2024, so the third criterion takes nothing away: row 4 comes
    // from the document and row 2 from the value.
    QCOMPARE(ids(*m_table), QList<qint64>({4, 2}));
}

namespace {

// Keeps how many rows each statement returned.
class RowCounter : public db::ConnectionProxy {
public:
    // Passes everything on to the real connection; this class only listens, so the target must
    // outlive it.
    explicit RowCounter(db::Connection& target) { attach(&target); }
    QList<QPair<QString, int>> results;

protected:
    // The statement runs first and is recorded afterwards, so one that throws leaves no entry. The
    // result goes back unchanged.
    db::ResultSet run(const QString& sql, const QList<QVariant>& binds, const QList<db::ParamType>& types) override
    {
        db::ResultSet r = ConnectionProxy::run(sql, binds, types);
        results << qMakePair(sql, r.rowCount());
        return r;
    }
};

} // namespace

// The trial adds "1 = 0" to have the server check the criteria without fetching anything. AND
// binds tighter than OR, so without brackets around the criteria one side of the OR would escape
// that condition, and row 4 or row 2 would come back from the trial.
void TstFiltroGlobal2::trialWithOrReadsNoRows()
{
    RowCounter counter(m_db->db());
    // The browse query replaces the one from init() so that its statements pass through the
    // counter.
    m_table = std::make_unique<db::Query>(&counter);
    m_table->setSql(browseStatement());
    m_table->setParam(QStringLiteral("EMPRESA"), qint64(1));
    m_table->open();
    m_dlg = std::make_unique<TF_FiltroGlobal2>(&counter);
    // Drops the entry of the opening above, so that what is recorded from here on belongs to the
    // filter.
    counter.results.clear();
    QVERIFY(filter({{"E", "DOCUMENTO", "IGUAL", QStringLiteral("NF 300"), {}},
                    {"OU", "VALOR", "IGUAL", QStringLiteral("20.5"), {}}}));
    QCOMPARE(ids(*m_table), QList<qint64>({4, 2}));
    int trials = 0;
    for (const auto& [sql, rows] : std::as_const(counter.results))
        if (sql.contains(QLatin1String("1 = 0"))) {
            ++trials;
            QVERIFY2(rows == 0, qPrintable(sql));
        }
    // Without this the loop would also pass if no trial had been seen at all.
    QCOMPARE(trials, 1);
    m_table.reset(); // before the connection it runs on
    m_dlg.reset();
}

void TstFiltroGlobal2::twoFiltersInARowKeepTheOrdering()
{
    QVERIFY(filter({{"E", "VALOR", "MAIOR", QStringLiteral("50"), {}}}));
    QCOMPARE(ids(*m_table), QList<qint64>({4, 3, 1}));
    // The second filter replaces the first instead of narrowing it: row 2, with 20.5, was excluded
    // before and returns, while row 3 has no document and drops out.
    QVERIFY(filter({{"E", "DOCUMENTO", "INICIADO", QStringLiteral("NF"), {}}}));
    QCOMPARE(ids(*m_table), QList<qint64>({4, 2, 1}));
    const QStringList lines = m_table->sql();
    QCOMPARE(lines.count(kWhereMarker), 1);
    QCOMPARE(linesStartingWith(lines, QStringLiteral("WHERE")), 1);
    QCOMPARE(lines.size(), 3 + 3 + 2); // the query, the marker, WHERE and one row, the ordering
    QCOMPARE(lines.mid(lines.size() - 2), QStringList({kOrderByMarker, QStringLiteral("ORDER BY ID_INCONSISTENCIA DESC")}));
    // Index 5 follows the three query lines, the marker and WHERE. The parameter is number 1
    // again, so the numbering starts over with each rewrite.
    QCOMPARE(lines.at(5), QStringLiteral("  \"%1\" LIKE :FILTRO_1")
                              .arg(m_table->findField(QStringLiteral("DOCUMENTO"))->name()));
}

void TstFiltroGlobal2::browseParametersSurviveTheRewrite_data()
{
    QTest::addColumn<QString>("parameter");
    QTest::addColumn<QString>("criteriaParameter");
    QTest::newRow("own name") << "EMPRESA" << "FILTRO_1";
    // The browse statement already owns FILTRO_1, so the filter's parameter gets one more
    // underscore. Sharing the name would put the criterion's value in place of the company.
    QTest::newRow("a name like the filter's") << "FILTRO_1" << "FILTRO__1";
}

void TstFiltroGlobal2::browseParametersSurviveTheRewrite()
{
    QFETCH(QString, parameter);
    QFETCH(QString, criteriaParameter);
    // A new statement comes with its own parameter, so the company is set again, this time 2,
    // before the query is opened.
    m_table->setSql(browseStatement(parameter));
    m_table->setParam(parameter, qint64(2));
    m_table->open();
    QVERIFY(filter({{"E", "VALOR", "IGUAL", QStringLiteral("150"), {}}}));
    // Row 1 has the value 150 too, for company 1; it would appear here if the parameter had been
    // lost or overwritten.
    QCOMPARE(ids(*m_table), QList<qint64>({5})); // company 2's row only
    QCOMPARE(m_table->paramByName(parameter).value.toLongLong(), 2);
    QCOMPARE(m_table->paramByName(criteriaParameter).value.toLongLong(), 150);
    // and again: the names stay as they were
    QVERIFY(filter({{"E", "VALOR", "MENOR", QStringLiteral("1000"), {}}}));
    QCOMPARE(ids(*m_table), QList<qint64>({5}));
    // On this second run the statement already holds the filter's own parameter from the first. It
    // must not be taken for one of the browse statement's, or the name would change with every
    // use.
    QCOMPARE(m_table->paramByName(criteriaParameter).value.toLongLong(), 1000);
}

// An empty result means the value was compared as plain text, which no description equals. The
// texts are chosen so that running them as SQL would return rows or delete some.
void TstFiltroGlobal2::hostileValuesAreOnlyBound_data()
{
    QTest::addColumn<QString>("operador");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QList<qint64>>("expected");
    QTest::newRow("quote and OR") << "IGUAL" << "x' OR '1'='1" << QList<qint64>{};
    QTest::newRow("a second statement") << "IGUAL" << "'; DELETE FROM TAVRO_FIS.INCONSISTENCIA_CONTABILIZACAO; --"
                                        << QList<qint64>{};
    QTest::newRow("comment markers") << "CONTENDO" << "*/ OR 1=1 /*" << QList<qint64>{};
    QTest::newRow("parameter-like") << "IGUAL" << ":EMPRESA ::FILTRO_1" << QList<qint64>{};
    // A percent sign keeps its meaning inside a LIKE pattern: no description contains one, yet
    // every row of the company is found.
    QTest::newRow("percent") << "CONTENDO" << "%" << QList<qint64>{4, 3, 2, 1};
    QTest::newRow("very long") << "IGUAL" << QString(5000, QLatin1Char('A')) << QList<qint64>{};
    // what the value boxes cannot hand over (they take no control character and at most 40
    // characters) still stays bound when it reaches the filter: NUL aside, which the boxes drop and
    // PostgreSQL refuses in any text
    for (const auto& [name, value] : hostile::values())
        if (!value.contains(QChar(0)) && (hostile::hasControl(value) || value.size() > 5000 || value.contains(QChar(0x202E))))
            QTest::newRow(qPrintable(name)) << "IGUAL" << value << QList<qint64>{};
    // Within the quotes a doubled quote stands for one and a comma does not separate, so the first
    // item is "It's quoted, with comma", the description of row 4. The second item is a single
    // text that matches nothing.
    QTest::newRow("list with quotes and commas")
        << "DENTRO" << "'It''s quoted, with comma', 'x''); DROP TABLE TAVRO_FIS.EMPRESA; --'" << QList<qint64>{4};
}

void TstFiltroGlobal2::hostileValuesAreOnlyBound()
{
    QFETCH(QString, operador);
    QFETCH(QString, value);
    QFETCH(QList<qint64>, expected);
    const QByteArray op = operador.toLatin1();
    MessageAnswers messages;
    QVERIFY2(filter({{"E", "DESCRICAO", op.constData(), value, {}}}), qPrintable(messages.texts().join(' ')));
    QCOMPARE(ids(*m_table), expected);
    const QStringList lines = m_table->sql();
    const QString column = m_table->findField(QStringLiteral("DESCRICAO"))->name();
    // Describes the entire criterion line: two blanks, a quoted column, one of three operators,
    // then parameters and nothing else, as in IN (:FILTRO_1, :FILTRO_2). Any piece of a value
    // written into the statement would break the match.
    static const QRegularExpression criterion(
        QStringLiteral("^  \"(\\w+)\" (=|LIKE|IN) (:FILTRO_\\d+|\\(:FILTRO_\\d+(, :FILTRO_\\d+)*\\))$"));
    const QRegularExpressionMatch m = criterion.match(lines.at(lines.indexOf(QStringLiteral("WHERE ")) + 1));
    QVERIFY2(m.hasMatch(), qPrintable(lines.join('\n')));
    QCOMPARE(m.captured(1), column);
    QCOMPARE(lines.mid(0, 3), browseStatement().mid(0, 3));
    // Counts on the table itself, past the filter and the company condition, so all five rows
    // loaded at the start must still be there.
    const db::ResultSet left =
        m_db->db().query(QStringLiteral("select count(*) n from TAVRO_FIS.INCONSISTENCIA_CONTABILIZACAO"));
    QCOMPARE(left.rows.first().first().toLongLong(), 5);
}

namespace {

// The smallest browse screen: the inconsistencies of a company in MainTable.
class Browse : public framework::TF_EntryGrid5 {
public:
    // MainTable belongs to the base class; here it only gets its statement and company and is
    // opened, so the filter button finds a running query.
    explicit Browse(db::Connection* c) : TF_EntryGrid5(c)
    {
        MainTable->setSql(browseStatement());
        MainTable->setParam(QStringLiteral("EMPRESA"), qint64(1));
        MainTable->open();
    }
};

// The screen creates the dialog itself, so the driver cannot be given a pointer beforehand and
// asks this function instead. It gives null as long as the active modal window is not a filter
// dialog.
TF_FiltroGlobal2* shownFilter() { return qobject_cast<TF_FiltroGlobal2*>(QApplication::activeModalWidget()); }

} // namespace

void TstFiltroGlobal2::criteriaHandOverWithTheBrowseScreen()
{
    // Comes before the first click on the filter button, because the screen opens the dialog
    // without the test making one for it.
    registerFilterDialog();
    Browse screen(&m_db->db());
    MessageAnswers messages;

    // first use: one criterion typed in, confirmed
    ModalDriver first(shownFilter, [](QWidget* w) {
        auto* d = qobject_cast<TF_FiltroGlobal2*>(w);
        QTest::mouseClick(d->nbInsert, Qt::LeftButton);
        choose(d->DBComboBox1, QStringLiteral("VALOR"));
        choose(d->DBComboBox2, QStringLiteral("MENOR"));
        typeInto(d->DBEdit1, QStringLiteral("100"));
        d->B_OK->click();
    });
    screen.B_Filtro->click();
    QVERIFY(first.ran());
    QCOMPARE(ids(*screen.MainTable), QList<qint64>({4, 2}));
    // The criteria are now kept by the screen, which is what the next dialog starts from.
    QCOMPARE(screen.Q_Criterio_Filtro2->recordCount(), 1);
    QCOMPARE(text(*screen.Q_Criterio_Filtro2, 0, 2), QStringLiteral("MENOR"));

    // second use: the rows come back; a row added and then cancelled leaves everything as it was
    int rowsShown = -1;
    QString valueShown;
    ModalDriver second(shownFilter, [&](QWidget* w) {
        auto* d = qobject_cast<TF_FiltroGlobal2*>(w);
        rowsShown = d->Q_Criterio().recordCount();
        valueShown = d->DBEdit1->text();
        QTest::mouseClick(d->nbInsert, Qt::LeftButton);
        d->B_Cancela->click();
    });
    screen.B_Filtro->click();
    QVERIFY(second.ran());
    QCOMPARE(rowsShown, 1);
    QCOMPARE(valueShown, QStringLiteral("100"));
    QCOMPARE(screen.Q_Criterio_Filtro2->recordCount(), 1);
    QCOMPARE(ids(*screen.MainTable), QList<qint64>({4, 2}));

    // third use: a value the trial refuses; the stored rows stay those of the first use
    ModalDriver third(shownFilter, [](QWidget* w) {
        auto* d = qobject_cast<TF_FiltroGlobal2*>(w);
        // The dialog opens on the stored row, so this replaces its "100" with a text that is no
        // number.
        typeInto(d->DBEdit1, QStringLiteral("cem"));
        d->B_OK->click();
    });
    screen.B_Filtro->click();
    QVERIFY(third.ran());
    // The list covers all three uses, so the one message also shows that the first two went by
    // silently.
    QCOMPARE(messages.texts(), QStringList{QString::fromUtf8("Erro no Critério de Seleção!")});
    QCOMPARE(text(*screen.Q_Criterio_Filtro2, 0, 3), QStringLiteral("100"));
    QCOMPARE(ids(*screen.MainTable), QList<qint64>({4, 2}));
}

// Supplies main() with a QApplication, which the dialogs need. The moc file is included below
// because the test class is declared in this source file and not in a header.
QTEST_MAIN(TstFiltroGlobal2)
#include "tst_filtroglobal2.moc"

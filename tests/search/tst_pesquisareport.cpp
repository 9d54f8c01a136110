// The parameterised search on both backends, driven through its boxes and grid while it runs
// modally: the activity filter and its message, the red inactive rows, the first list that confirms
// itself, multiple selection in the order of the result, the empty single selection, the record put
// back after every use, and no list (and no message) on a failure.
#include "SearchTestSupport.h"

#include "search/TF_PesquisaGlobal5Report.h"
#include "search/TickColumn.h"

#include "db/Field.h"

using namespace search;
using namespace searchtest;

namespace {

// ATIVO has no quoted alias, so the case of its name is left to the backend. The ORDER BY fixes
// the order in which the tests expect the codes.
const QString kReasonsSql = QStringLiteral("select SIGLA \"Sigla\", DESCRICAO \"Descrição\", ATIVO "
                                           "from TAVRO_PEC.MOTIVO_DESCLASSIFICACAO order by SIGLA");
// For multiple selection the statement starts with a column of its own for the ticks, 0 meaning
// unticked. ResultField does not count it: with the default of 1, Sigla is returned from this
// statement as from the one above.
const QString kTickedReasonsSql = QStringLiteral("select 0 SEL, SIGLA \"Sigla\", DESCRICAO \"Descrição\", ATIVO "
                                                 "from TAVRO_PEC.MOTIVO_DESCLASSIFICACAO order by SIGLA");

TF_PesquisaGlobal5Report* dialogOf(QWidget* w) { return qobject_cast<TF_PesquisaGlobal5Report*>(w); }

// Codes in the order of the query, whatever the grid shows. A query that is not open gives an
// empty list before a field is looked up.
QStringList siglas(db::Query* q)
{
    QStringList out;
    if (!q->isOpen())
        return out;
    const db::Field* f = q->fieldByName(QStringLiteral("Sigla"));
    for (int r = 0; r < q->recordCount(); ++r)
        out << q->value(r, f->index()).toString();
    return out;
}

// Row in the query, or -1 when the code is not listed, for instance CIS while inactive reasons are
// filtered out.
int rowOf(db::Query* q, const QString& sigla) { return int(siglas(q).indexOf(sigla)); }

// Goes from the query's row to the grid's, which differ once the grid is sorted, and clicks the
// box in column 0.
void clickTick(widgets::DBGrid* grid, int queryRow)
{
    const QRect cell = grid->visualRect(grid->model()->index(grid->gridRow(queryRow), 0));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
}

} // namespace

// A single dialog serves all the tests, so this also exercises using it repeatedly. Each test
// fills the parameters first, because Open puts them back to their defaults when it ends.
class TstPesquisaReport : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();

    void activityFilter();
    void rowColours();
    void textHoldingAtivoWithoutTheColumn();
    void firstListOfOneRowConfirmsItself_data();
    void firstListOfOneRowConfirmsItself();
    void multipleSelectionFollowsTheResultOrder();
    void doubleClickTicksAndConfirms();
    void singleSelectionOnAnEmptyResult();
    void recordIsPutBackAfterEveryUse_data();
    void recordIsPutBackAfterEveryUse();
    void failureInsideOpenGivesNoList();
    void hostileWordIsOnlyBound();

private:
    void fill(const QString& sql, bool multiple);

    // Has to outlive the dialog, which is given a pointer to it; hence the order of these two
    // members and of the resets in cleanupTestCase().
    std::unique_ptr<TestDb> m_db;
    std::unique_ptr<TF_PesquisaGlobal5Report> m_dlg;
};

void TstPesquisaReport::initTestCase()
{
    answerMessageBoxes();
    m_db = std::make_unique<TestDb>();
    fillReasons(m_db->db());
    m_dlg = std::make_unique<TF_PesquisaGlobal5Report>(&m_db->db());
}

// The dialog goes first because it was given a pointer to the database.
void TstPesquisaReport::cleanupTestCase()
{
    m_dlg.reset();
    m_db.reset();
}

// Sets just the statement and the mode. The remaining parameters rely on the previous Open having
// put back ResultField 1, DefaultField 2 and DefaultOperator 3; a test wanting others sets them
// after this call. The word box is not part of the parameters, so it is cleared here to keep the
// last test's word out.
void TstPesquisaReport::fill(const QString& sql, bool multiple)
{
    m_dlg->parametrosPesquisa.Sql = sql;
    m_dlg->parametrosPesquisa.utilizaMultiplasSelecao = multiple;
    m_dlg->Word_Search->clear();
}

void TstPesquisaReport::activityFilter()
{
    fill(kReasonsSql, false);
    MessageAnswers messages;
    struct Step {
        QStringList rows;
        QString lastLine;
    };
    QList<Step> steps;
    QStringList messagesSeen;
    bool panelShown = false;
    QString activityName;
    ModalDriver driver(m_dlg.get(), [&](QWidget* w) {
        TF_PesquisaGlobal5Report* d = dialogOf(w);
        panelShown = d->pnlAtivo->isVisible();
        // The lookup ignores the case, but the condition has to quote the name exactly as the
        // query reports it, so that name is kept for the expected text.
        activityName = d->Query->fieldByName(QStringLiteral("ativo"))->name();
        // Copies the rows and the last line of the statement together, because the next click
        // changes both.
        auto record = [&] { steps << Step{siglas(d->Query), d->Query->sql().last()}; };
        record();                         // on show: "Ativos" only
        QTest::mouseClick(d->chkInativos, Qt::LeftButton);
        record();                         // both
        QTest::mouseClick(d->chkAtivos, Qt::LeftButton);
        record();                         // "Inativos" only
        savePicture(d, QStringLiteral("pesquisareport_inativos"));
        QTest::mouseClick(d->chkInativos, Qt::LeftButton);
        record();                         // neither: the message, the rows stay
        messagesSeen = messages.texts();
        d->B_Cancela->click();
    });
    const auto chosen = m_dlg->Open();
    QVERIFY(driver.ran());
    QVERIFY(!chosen.has_value());
    QVERIFY(panelShown);
    // Four steps are needed before at() is used below, since an index past the end of the list
    // would abort the test program.
    QCOMPARE(steps.size(), 4);
    // the activity column quoted as the query names it
    const QString ativo = QLatin1Char('"') + activityName + QLatin1Char('"');
    QCOMPARE(steps.at(0).rows, QStringList({"ABS", "CON", "HEM"}));
    QCOMPARE(steps.at(0).lastLine, QStringLiteral(" AND ") + ativo + QStringLiteral(" = 1 "));
    QCOMPARE(steps.at(1).rows, QStringList({"ABS", "CIS", "CON", "FRA", "HEM"}));
    QCOMPARE(steps.at(1).lastLine, QString());
    // With both boxes ticked there is nothing to restrict: the last line stays in the statement
    // but is empty, and the five reasons are listed.
    QCOMPARE(steps.at(2).rows, QStringList({"CIS", "FRA"}));
    QCOMPARE(steps.at(2).lastLine, QStringLiteral(" AND ") + ativo + QStringLiteral(" = 0 "));
    // Clearing the last box must not empty the list: the rows of the step before, CIS and FRA,
    // stay and the message asks for a choice.
    QCOMPARE(steps.at(3).rows, steps.at(2).rows);
    QCOMPARE(messagesSeen, QStringList{QStringLiteral("Informe uma das situações, \"Ativo\" ou \"Inativo\" !")});
    QCOMPARE(messages.asked.first().icon, widgets::MsgIcon::Information);
}

void TstPesquisaReport::rowColours()
{
    fill(kReasonsSql, false);
    QList<QColor> texts;
    QColor currentText, currentBackground;
    ModalDriver driver(m_dlg.get(), [&](QWidget* w) {
        TF_PesquisaGlobal5Report* d = dialogOf(w);
        QTest::mouseClick(d->chkInativos, Qt::LeftButton); // every row
        // The colours are read from the table model, whose rows are those of the query, so the row
        // numbers from rowOf() need no translation.
        widgets::QueryTableModel* model = d->cxGrid1->tableModel();
        const int column = d->cxGrid1->columnOfField(QStringLiteral("Sigla"));
        // The current row has colours of its own, which replace those for active and inactive.
        // Making ABS current keeps CIS and CON free to show theirs.
        d->Query->setCurrentRow(rowOf(d->Query, QStringLiteral("ABS")));
        for (const char* s : {"CIS", "CON"})
            texts << model->data(model->index(rowOf(d->Query, QString::fromLatin1(s)), column), Qt::ForegroundRole)
                         .value<QColor>();
        const QModelIndex current = model->index(d->Query->currentRow(), column);
        currentText = model->data(current, Qt::ForegroundRole).value<QColor>();
        currentBackground = model->data(current, Qt::BackgroundRole).value<QColor>();
        d->B_Cancela->click();
    });
    m_dlg->Open();
    QVERIFY(driver.ran());
    QCOMPARE(texts, QList<QColor>({QColor(Qt::red), QColor(Qt::black)})); // CIS inactive, CON active
    QCOMPARE(currentText, QColor(Qt::white));
    QCOMPARE(currentBackground, QColor(10, 36, 106));
}

// The filter must depend on a real column of the result and not on finding the word in the
// statement. Taken by mistake, it would add a condition on a column that the result lacks.
void TstPesquisaReport::textHoldingAtivoWithoutTheColumn()
{
    // "INATIVO" in a title and "CATIVO" in a condition, but no column ATIVO: no activity filter
    fill(QStringLiteral("select SIGLA \"Sigla\", DESCRICAO \"Inativo?\" from TAVRO_PEC.MOTIVO_DESCLASSIFICACAO "
                        "where DESCRICAO <> 'CATIVO'"),
         false);
    ErrorCapture errors;
    // Starts as true, the opposite of what is expected, so it passes only if the callback ran and
    // found the panel hidden.
    bool panelShown = true;
    QStringList listed;
    ModalDriver driver(m_dlg.get(), [&](QWidget* w) {
        TF_PesquisaGlobal5Report* d = dialogOf(w);
        panelShown = d->pnlAtivo->isVisible();
        listed = siglas(d->Query);
        d->B_Cancela->click();
    });
    const auto chosen = m_dlg->Open();
    QVERIFY(driver.ran());
    QVERIFY(!panelShown);
    QVERIFY2(errors.errors.isEmpty(), qPrintable(errors.errors.join(QLatin1Char('\n'))));
    // every row, the inactive ones too
    listed.sort();
    QCOMPARE(listed, QStringList({"ABS", "CIS", "CON", "FRA", "HEM"}));
    QVERIFY(!chosen.has_value());
}

void TstPesquisaReport::firstListOfOneRowConfirmsItself_data()
{
    QTest::addColumn<bool>("multiple");
    QTest::newRow("single selection") << false;
    QTest::newRow("multiple selection, unticked") << true;
}

void TstPesquisaReport::firstListOfOneRowConfirmsItself()
{
    QFETCH(bool, multiple);
    QString sql = multiple ? kTickedReasonsSql : kReasonsSql;
    // replace() changes the local copy, not the shared constant, giving "where SIGLA = 'HEM' order
    // by SIGLA". HEM is an active reason; an inactive one would be dropped by the filter set on
    // opening, leaving no row to confirm.
    fill(sql.replace(QStringLiteral("order by"), QStringLiteral("where SIGLA = 'HEM' order by")), multiple);
    ModalDriver driver(m_dlg.get(), [](QWidget*) {});
    const auto chosen = m_dlg->Open();
    QVERIFY(!driver.ran()); // closed before the user could act
    // The fallback "none" separates no list from a wrong one in the failure text. In the multiple
    // case the row comes back although its box was never ticked.
    QCOMPARE(chosen.value_or(QStringList{QStringLiteral("none")}), QStringList{QStringLiteral("HEM")});
}

void TstPesquisaReport::multipleSelectionFollowsTheResultOrder()
{
    fill(kTickedReasonsSql, true);
    bool tickColumnShown = false, panelShown = false;
    QStringList shownOrder;
    ModalDriver driver(m_dlg.get(), [&](QWidget* w) {
        TF_PesquisaGlobal5Report* d = dialogOf(w);
        tickColumnShown = !d->cxGrid1->isColumnHidden(0);
        panelShown = d->pnlMultiplasSelecao->isVisible();
        // Done before the ticks, because CIS is inactive and has no row to click until the
        // inactive reasons are listed.
        QTest::mouseClick(d->chkInativos, Qt::LeftButton); // every row
        clickTick(d->cxGrid1, rowOf(d->Query, QStringLiteral("HEM")));
        clickTick(d->cxGrid1, rowOf(d->Query, QStringLiteral("CIS")));
        clickTick(d->cxGrid1, rowOf(d->Query, QStringLiteral("ABS")));
        // the grid's own sort, descending; the list still follows the result
        const int sigla = d->cxGrid1->columnOfField(QStringLiteral("Sigla"));
        clickTitle(d->cxGrid1->horizontalHeader(), sigla);
        clickTitle(d->cxGrid1->horizontalHeader(), sigla);
        // shownRows() gives query rows in the order of the grid, so each is looked up in the
        // query's list of codes. This proves that the sort took effect; otherwise the final check
        // could pass without it.
        for (const int row : d->cxGrid1->shownRows())
            shownOrder << siglas(d->Query).at(row);
        savePicture(d, QStringLiteral("pesquisareport_multipla"));
        d->B_OK->click();
    });
    const auto chosen = m_dlg->Open();
    QVERIFY(driver.ran());
    QVERIFY(tickColumnShown);
    QVERIFY(panelShown);
    QCOMPARE(shownOrder, QStringList({"HEM", "FRA", "CON", "CIS", "ABS"}));
    // Ticked as HEM, CIS, ABS and shown in descending order, the codes still come back in the
    // order of the statement. The other pick list, TF_PesquisaMultiplaSelecao, returns the grid's
    // order instead.
    QCOMPARE(chosen.value_or(QStringList()), QStringList({"ABS", "CIS", "HEM"}));
}

void TstPesquisaReport::doubleClickTicksAndConfirms()
{
    fill(kTickedReasonsSql, true);
    ModalDriver driver(m_dlg.get(), [&](QWidget* w) {
        TF_PesquisaGlobal5Report* d = dialogOf(w);
        clickTick(d->cxGrid1, rowOf(d->Query, QStringLiteral("ABS")));
        widgets::DBGrid* grid = d->cxGrid1;
        // A text cell is used and not the tick box, so the tick on HEM has to come from the double
        // click and not from a toggle of the box.
        const int column = grid->columnOfField(QStringLiteral("Descrição"));
        const QRect cell = grid->visualRect(grid->model()->index(grid->gridRow(rowOf(d->Query, "HEM")), column));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
        // No button follows: the double click must tick HEM, keep the earlier tick on ABS and
        // close the dialog with both.
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    });
    const auto chosen = m_dlg->Open();
    QVERIFY(driver.ran());
    QVERIFY(!driver.leftOpen());
    QCOMPARE(chosen.value_or(QStringList()), QStringList({"ABS", "HEM"}));
}

// With single selection, OK on an empty result still gives a list, holding one empty string. A
// caller that checks only whether there is a list, or whether it is empty, would take this for a
// choice.
void TstPesquisaReport::singleSelectionOnAnEmptyResult()
{
    fill(kReasonsSql, false);
    QString column, op;
    ModalDriver driver(m_dlg.get(), [&](QWidget* w) {
        TF_PesquisaGlobal5Report* d = dialogOf(w);
        column = d->ComboBox1->currentText();
        op = d->ComboBox2->currentText();
        d->Word_Search->setFocus();
        typeText(d->Word_Search, QStringLiteral("zzz"));
        QTest::keyClick(d->Word_Search, Qt::Key_Return);
        d->B_OK->click();
    });
    const auto chosen = m_dlg->Open();
    QVERIFY(driver.ran());
    QCOMPARE(column, QStringLiteral("Descrição")); // DefaultField 2 of a list without the activity column
    QCOMPARE(op, QStringLiteral("Contendo"));
    QVERIFY(chosen.has_value());
    QCOMPARE(*chosen, QStringList{QString()});
}

void TstPesquisaReport::recordIsPutBackAfterEveryUse_data()
{
    QTest::addColumn<bool>("confirm");
    QTest::newRow("after OK") << true;
    QTest::newRow("after Cancel") << false;
}

void TstPesquisaReport::recordIsPutBackAfterEveryUse()
{
    QFETCH(bool, confirm);
    fill(kTickedReasonsSql, true);
    // Each parameter gets a value other than its default, so one that was not put back shows up
    // below: 2 against 1, 1 against 2, 1 against 3, a name against none, and multiple selection
    // against single.
    m_dlg->parametrosPesquisa.ResultField = 2;
    m_dlg->parametrosPesquisa.DefaultField = 1;
    m_dlg->parametrosPesquisa.DefaultOperator = 1;
    m_dlg->parametrosPesquisa.nomeCampoAtivo = QStringLiteral("ATIVO");
    ModalDriver driver(m_dlg.get(), [&](QWidget* w) {
        TF_PesquisaGlobal5Report* d = dialogOf(w);
        (confirm ? d->B_OK : d->B_Cancela)->click();
    });
    m_dlg->Open();
    QVERIFY(driver.ran());
    // A reference to the dialog's own record, read after Open has returned; the caller's values
    // are gone by then, whether the dialog was confirmed or cancelled.
    const TParametrosPesquisa& p = m_dlg->parametrosPesquisa;
    QVERIFY(p.Sql.isEmpty());
    QCOMPARE(p.ResultField.toInt(), 1);
    QCOMPARE(p.DefaultField.toInt(), 2);
    QCOMPARE(p.DefaultOperator.toInt(), 3);
    QVERIFY(p.nomeCampoAtivo.isEmpty());
    QVERIFY(!p.utilizaMultiplasSelecao);

    // used again without filling: an empty statement, no list, nothing shown
    MessageAnswers messages;
    ModalDriver again(m_dlg.get(), [](QWidget*) {});
    // The statement was emptied with the rest, so a forgotten fill cannot repeat the previous
    // search. Open returns no list without showing the dialog or a message.
    QVERIFY(!m_dlg->Open().has_value());
    QVERIFY(!again.ran());
    QVERIFY(messages.texts().isEmpty());
}

void TstPesquisaReport::failureInsideOpenGivesNoList()
{
    // The column does not exist, so the query fails while Open is preparing the list. Open has to
    // keep the exception to itself: one that escaped would end the test.
    fill(QStringLiteral("select NAO_EXISTE from TAVRO_PEC.MOTIVO_DESCLASSIFICACAO"), false);
    // Moved off its default of 2 so that the last check can tell that the parameters are put back
    // on this path as well.
    m_dlg->parametrosPesquisa.DefaultField = 1;
    MessageAnswers messages;
    ErrorCapture errors;
    ModalDriver driver(m_dlg.get(), [](QWidget*) {});
    QVERIFY(!m_dlg->Open().has_value());
    QVERIFY(!driver.ran());
    QVERIFY(messages.texts().isEmpty());
    QVERIFY(errors.errors.isEmpty());
    QCOMPARE(m_dlg->parametrosPesquisa.DefaultField.toInt(), 2);
}

void TstPesquisaReport::hostileWordIsOnlyBound()
{
    fill(kReasonsSql, false);
    const QString word = QStringLiteral("x'); DELETE FROM TAVRO_PEC.MOTIVO_DESCLASSIFICACAO; --");
    ErrorCapture errors;
    QStringList lines;
    QString bound;
    ModalDriver driver(m_dlg.get(), [&](QWidget* w) {
        TF_PesquisaGlobal5Report* d = dialogOf(w);
        d->Word_Search->setText(word);
        QTest::keyClick(d->Word_Search, Qt::Key_Return);
        lines = d->Query->sql();
        bound = d->Query->paramByName(QStringLiteral("WordSearch")).value.toString();
        d->B_Cancela->click();
    });
    m_dlg->Open();
    QVERIFY(driver.ran());
    QVERIFY(errors.errors.isEmpty());
    // The condition is the line after the marker. If the marker were missing, indexOf() would give
    // -1 and the line compared would be the first one, the select, which fails the check.
    QCOMPARE(lines.at(lines.indexOf(kWhereMarker) + 1), QStringLiteral("WHERE Upper(\"Descrição\") LIKE :WordSearch"));
    // Without the option for an identical match both sides are put in upper case: the column by
    // Upper in the statement, the word before it is bound. The leading x therefore arrives as X,
    // between the two % signs.
    QCOMPARE(bound, QStringLiteral("%X'); DELETE FROM TAVRO_PEC.MOTIVO_DESCLASSIFICACAO; --%"));
    for (const QString& l : lines)
        QVERIFY(!l.contains(QLatin1String("DELETE")));
    const db::ResultSet left = m_db->db().query(QStringLiteral("select count(*) n from TAVRO_PEC.MOTIVO_DESCLASSIFICACAO"));
    // The five reasons are still there, active and inactive, so the DELETE in the word was not
    // run.
    QCOMPARE(left.rows.first().first().toLongLong(), 5);
}

// Both test sources define a main of their own, so each has to be built as a separate program.
QTEST_MAIN(TstPesquisaReport)
#include "tst_pesquisareport.moc"

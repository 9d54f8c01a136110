// The GTA screen over a small plant, driven through its widgets from the lot list: what showing
// it arranges, the model pages and the bracket totals, the other exam and vaccination, the invoice
// and state checks with their searches, the series, the slaughter lot, the ways of leaving and a
// permit created, altered and deleted from the list.

#include "tst_lotesdetalhe_support.h"

#include "ServerFault.h"

#include "lots/GtaPermitPanel.h"

#include "db/Field.h"
#include "framework/ToolBarButton.h"
#include "search/TF_PesquisaGlobal5.h"
#include "widgets/DBCheckBox.h"
#include "widgets/DBDateEdit.h"
#include "widgets/DBEdit.h"
#include "widgets/DBLabel.h"
#include "widgets/DBLookupComboBox.h"
#include "widgets/DBRadioGroup.h"

#include <QDir>
#include <QLabel>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QToolButton>
#include <QtTest>

using detalhetest::Answers;
using detalhetest::OnModal;
using detalhetest::Plant;
using lots::TF_LotesRastreadosD7;
using lots::TF_LotesRastreadosD7Detalhe;

namespace {

// Both texts are compared character by character with what the message box showed, so the blanks
// at the end are part of them. A change of wording on the screen has to be repeated here.
const QString kNotaInvalida = QStringLiteral("É necessário selecionar uma nota fiscal válida para esta GTA !");
const QString kEstadoInvalido = QStringLiteral("Estado Inválido ou não cadastrado no Sistema! ");

// The controls of the GTA screen, found by name as a user's tools find them.
struct Detail {
    explicit Detail(TF_LotesRastreadosD7Detalhe& d) : screen(d) {}
    // Looks a control up by object name and by type, anywhere below the screen. A wrong name and a
    // right name with the wrong type both end in the warning and a null pointer, so the warning in
    // the test log tells which control the next step was after.
    template <class T = QWidget>
    T* w(const char* name) const
    {
        T* found = screen.findChild<T*>(QString::fromLatin1(name));
        if (!found)
            qWarning("no control %s", name);
        return found;
    }
    widgets::DBEdit* edit(const char* name) const { return w<widgets::DBEdit>(name); }
    QTabWidget* pages() const { return w<QTabWidget>("PageControlGTA"); }
    // A page that was taken out of the tab widget altogether counts as not shown too: indexOf then
    // gives -1, and isTabVisible answers false for an index out of range.
    bool tabShown(const char* page) const { return pages()->isTabVisible(pages()->indexOf(w(page))); }
    QString currentPage() const { return pages()->currentWidget()->objectName(); }
    QString caption(const char* button) const { return w<QToolButton>(button)->text(); }
    // This is the screen's live query, not the stored table: value() sees what has been typed and
    // written to the row before any save. To prove what was saved, the tests read through Plant
    // instead.
    db::Query& row() const { return *screen.MainTable; }
    QVariant value(const char* field) const { return row().fieldByName(QString::fromLatin1(field))->value(); }
    // The box in front of the user: the screen is activated as a click on it would.
    void activate() const
    {
        // Focus in Qt belongs to the active window. Without activation QApplication::focusWidget()
        // could stay null, and the checks on which box has the focus would fail for no reason of
        // the screen's. The events are processed so that the activation has arrived before the
        // first step.
        screen.activateWindow();
        QApplication::setActiveWindow(&screen);
        QApplication::processEvents();
    }
    void clickRadio(const char* group, int item) const
    {
        // The click goes 6 pixels from the left edge at half height, onto the round mark. A radio
        // button reacts only over its mark and caption, so the default click in the centre could
        // miss when the widget is wider than its text.
        QRadioButton* b = w<widgets::DBRadioGroup>(group)->button(item);
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2));
    }

    // Only a reference: the screen belongs to the list and outlives this helper, which exists for
    // the length of one driver callback.
    TF_LotesRastreadosD7Detalhe& screen;
};

// The lot list on the slaughter date with the plant, and the ways into the GTA screen.
struct Screen {
    Screen()
    {
        // The list has read its rows by the end of this constructor, so whatever a test arranges
        // in the Plant has to be written before its Screen is declared. Declaring the Plant first
        // also makes it the last to be destroyed, after the windows that use its data.
        list.show();
        QApplication::processEvents();
    }
    // The GTA screen exists before it is opened, and it is the object that the list later shows.
    // That lets a test plant leftovers in it beforehand, as showing() does.
    TF_LotesRastreadosD7Detalhe& detail() { return *list.F_LotesRastreadosD7Detalhe; }
    QToolButton* button(const char* name) { return list.findChild<QToolButton*>(QString::fromLatin1(name)); }
    bool goTo(const char* field, qint64 id) { return list.MainTable->locate(QString::fromLatin1(field), id); }
    // Opens the permit with "&Altera" and runs steps in the GTA screen; false when it did not open.
    bool alter(qint64 idGta, std::function<void(Detail&)> steps)
    {
        // The list must stand on the permit first, because the buttons are enabled according to
        // the current row. A disabled button ignores click(), so without this check the steps
        // would silently never run.
        if (!goTo("ID_GTA", idGta) || !button("B_Altera")->isEnabled())
            return false;
        return run(button("B_Altera"), std::move(steps));
    }
    // Begins a permit on the receipt with "&Novo" and runs steps in the GTA screen.
    bool create(qint64 recebimento, std::function<void(Detail&)> steps)
    {
        // Found by receipt and not by permit, since a receipt without a permit has no ID_GTA to
        // look for.
        if (!goTo("RECEBIMENTO", recebimento) || !button("B_Novo")->isEnabled())
            return false;
        return run(button("B_Novo"), std::move(steps));
    }
    // The click opens the screen modally and comes back only when it is closed, so the driver has
    // to be armed before it and does its work from inside. True means that the steps ran and that
    // they closed the screen themselves. Each set of steps therefore has to end by leaving, with
    // discard() or with a "&Grava" that succeeds.
    bool run(QToolButton* trigger, std::function<void(Detail&)> steps)
    {
        OnModal<TF_LotesRastreadosD7Detalhe> driver([&](TF_LotesRastreadosD7Detalhe& d) {
            Detail detail(d);
            detail.activate();
            steps(detail);
        });
        trigger->click();
        return driver.ran() && !driver.leftOpen();
    }

    TF_LotesRastreadosD7 list;
};

// Leaves the screen without keeping what the steps changed.
void discard(Detail& d, Answers& answers)
{
    // The answer has to be in place before the click, because the question is asked and answered
    // inside it. If nothing was changed no question comes and the answer goes unused. It stays set
    // to No afterwards, so a test that needs another answer later must set it again.
    answers.question = widgets::MsgButton::No;
    d.w<QToolButton>("B_Sair")->click();
}


} // namespace

// Each test slot builds its own Plant, Answers and Screen, so no test depends on what another one
// stored. A slot whose name ends in _data gives the rows for the slot of the same name without
// that ending, which Qt Test then runs once per row.
class TestLotesDetalhe : public QObject {
    Q_OBJECT

private slots:
    void showing_data();
    void showing();
    void modelPages();
    void bracketTotals_data();
    void bracketTotals();
    void otherDescription_data();
    void otherDescription();
    void invoiceExit_data();
    void invoiceExit();
    void invoiceSearch_data();
    void invoiceSearch();
    void stateExit_data();
    void stateExit();
    void stateSearch_data();
    void stateSearch();
    void series_data();
    void series();
    void seqLote_data();
    void seqLote();
    void seqLoteChoice();
    void leaving_data();
    void leaving();
    void sessionEndedWhileSaving();
    void saveWhileAnotherStationHoldsTheLock();
    void savedOverEmptyCountsAndFee();
    void newAlterDelete();
    void failedExitCheckStopsTheSave_data();
    void failedExitCheckStopsTheSave();
    void saveWithoutEditWritesTheRules_data();
    void saveWithoutEditWritesTheRules();
    void listOpensWithTheRowRule();
};

void TestLotesDetalhe::showing_data()
{
    // setup chooses what is prepared and how the screen is entered. The disqualified and closed
    // columns serve twice: they decide which flag is written to the permit and which controls are
    // expected to change.
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QString>("page");
    QTest::addColumn<bool>("diaPage");
    QTest::addColumn<bool>("disqualified");
    QTest::addColumn<bool>("closed");

    QTest::newRow("JUL/2006") << "gta" << "TabGuia072006" << true << false << false;
    QTest::newRow("JAN/1995") << "gta1995" << "TabGuia011995" << true << false << false;
    // A permit stored without MODELO is shown on the JUL/2006 page.
    QTest::newRow("no model") << "noModel" << "TabGuia072006" << true << false << false;
    // The only row that comes in through "&Novo": the receipt has no heads, and that is the case
    // in which TabSheet2 is hidden.
    QTest::newRow("no heads received") << "noHeads" << "TabGuia072006" << false << false << false;
    QTest::newRow("disqualified lot") << "disqualified" << "TabGuia072006" << true << true << false;
    QTest::newRow("closed permit") << "closed" << "TabGuia072006" << true << false << true;
}

void TestLotesDetalhe::showing()
{
    QFETCH(QString, setup);
    QFETCH(QString, page);
    QFETCH(bool, diaPage);
    QFETCH(bool, disqualified);
    QFETCH(bool, closed);
    Plant plant;
    Answers answers;
    // Only the JAN/1995 row uses the second permit. The others change the first one, and "no heads
    // received" does not open either, as it creates its own.
    const qint64 gta = setup == QLatin1String("gta1995") ? detalhetest::kGta1995 : detalhetest::kGta;
    if (setup == QLatin1String("noModel"))
        plant.setGta(gta, "MODELO", QVariant());
    if (disqualified)
        plant.setGta(gta, "DESCLASSIFICADO", 1);
    if (closed)
        plant.setGta(gta, "FECHADO", 1);
    Screen s;
    // what the last use left behind
    s.detail().vDesabilitaScroll = true;
    // Together with the scroll flag above, these are values that a fresh opening must not show.
    // Finding registroDIA empty later proves that showing the screen clears it, and not merely
    // that it was never filled.
    s.detail().registroDIA.sexo = QStringLiteral("M");
    s.detail().registroDIA.idDia = 77;

    QString current, title, desclassifica, fechar, focused;
    // Where the expected value is the same in every row, the variable starts at its opposite:
    // novoVisible, novo1 and scroll at true, transsacao and registroVazio at false. Steps that
    // never ran can then not pass as a good result.
    bool shown072006 = false, shown011995 = false, dia = false, motivos = false, panel4 = false, novoVisible = true,
         novo1 = true, readOnly = false, checkEnabled = true, dateEnabled = true, transsacao = false, scroll = true,
         registroVazio = false;
    // The steps only collect; the comparisons come after the screen has closed. A failed QVERIFY
    // or QCOMPARE inside a lambda normally returns from the lambda alone, which would skip
    // discard() and leave the modal screen open.
    const auto steps = [&](Detail& d) {
        current = d.currentPage();
        shown072006 = d.tabShown("TabGuia072006");
        shown011995 = d.tabShown("TabGuia011995");
        dia = d.tabShown("TabSheet2");
        motivos = d.tabShown("tabMotivos");
        title = d.screen.windowTitle();
        desclassifica = d.caption("b_Desclassifica");
        fechar = d.caption("btnFechar");
        panel4 = d.w("Panel4")->isVisible();
        novoVisible = d.w("B_Novo")->isVisible();
        novo1 = d.w<QAction>("Novo1")->isEnabled();
        readOnly = d.edit("DBEdit1")->isReadOnly();
        checkEnabled = d.w("DBCheckBoxBRUCELOSE")->isEnabled();
        // One flag stands for four controls and is false as soon as one of them is disabled, so
        // the rows with an open permit require all four to be enabled.
        dateEnabled = d.w("cxDBDataValidade")->isEnabled() && d.w("b_Nota")->isEnabled()
                      && d.w("SpeedButton1")->isEnabled() && d.w("DBRadioGroup3")->isEnabled();
        transsacao = d.screen.Q_Transsacao->isOpen();
        scroll = d.screen.vDesabilitaScroll;
        const lots::TRegistroDIA& r = d.screen.registroDIA;
        // isNull() is asked of each field, because a field reset to zero or to an empty text would
        // still count as a value left over.
        registroVazio = r.sexo.isNull() && r.dataNascimento.isNull() && r.idadeMeses.isNull() && r.idRaca.isNull()
                        && r.idDia.isNull() && r.transferir.isNull();
        if (QApplication::focusWidget())
            focused = QApplication::focusWidget()->objectName();
        // Pictures are kept only for the two states that change the look of the screen. The setup
        // name is part of the file name, so the rows do not overwrite each other.
        if (disqualified || closed)
            QVERIFY(savePicture(&d.screen, QStringLiteral("gta_") + setup));
        discard(d, answers);
    };
    // The same steps serve both entrances, so a new permit is held to the same rules on title,
    // focus and buttons as an existing one.
    if (setup == QLatin1String("noHeads"))
        QVERIFY(s.create(detalhetest::kSemCabecas, steps));
    else
        QVERIFY(s.alter(gta, steps));

    QCOMPARE(current, page);
    QCOMPARE(shown072006, page == QLatin1String("TabGuia072006"));
    QCOMPARE(shown011995, page == QLatin1String("TabGuia011995"));
    QCOMPARE(dia, diaPage);
    QCOMPARE(motivos, disqualified);
    QCOMPARE(panel4, disqualified);
    // Both captions name the action that the button would do next, not the present state: a
    // disqualified lot offers to classify it, a closed permit offers to reopen it.
    QCOMPARE(desclassifica, disqualified ? QStringLiteral("&Classificar Lote") : QStringLiteral("&Desclassificar Lote"));
    QCOMPARE(fechar, closed ? QStringLiteral("&Reabrir") : QStringLiteral("&Fechar"));
    QCOMPARE(readOnly, closed);
    QCOMPARE(checkEnabled, !closed);
    QCOMPARE(dateEnabled, !closed);
    QCOMPARE(title, QStringLiteral("Lotes Rastreados Detalhes"));
    QCOMPARE(focused, QStringLiteral("DBEdit1"));
    QVERIFY(!novoVisible);
    QVERIFY(!novo1);
    QVERIFY(transsacao);
    QVERIFY(!scroll);
    QVERIFY(registroVazio);
    QVERIFY2(answers.errors.isEmpty(), qPrintable(answers.errors.join(QLatin1Char('\n'))));
}

void TestLotesDetalhe::modelPages()
{
    Plant plant;
    Answers answers;
    Screen s;
    // Males 1 to 5, then females 1 to 5. The three readings below walk this one array, so their
    // lists can be compared as wholes, place by place.
    const char* faixas[] = {"FAIXA1_M", "FAIXA2_M", "FAIXA3_M", "FAIXA4_M", "FAIXA5_M",
                            "FAIXA1_F", "FAIXA2_F", "FAIXA3_F", "FAIXA4_F", "FAIXA5_F"};
    QList<QVariant> before, after2006, afterBack;
    QString page2006, page1995, modelo2006, modelo1995, quinta1995;
    QStringList labels1995, labels2006;
    bool hidden1995 = false, hidden2006 = false, quintaVisivel2006 = true, quintaVisivel1995 = false;
    // A hidden label is noted as an empty text, which keeps five places in the list for both
    // models and makes a hidden fifth label visible as a difference.
    const auto labels = [](Detail& d) {
        QStringList out;
        for (int i = 1; i <= 5; ++i) {
            // The temporary byte array lives until the end of the full expression, so the pointer
            // is still good while w() searches. Keeping the pointer in a variable for later use
            // would not be.
            auto* l = d.w<QLabel>(QStringLiteral("lblFaixa%1").arg(i).toLatin1().constData());
            out << (l->isVisible() ? l->text() : QString());
        }
        return out;
    };
    QVERIFY(s.alter(detalhetest::kGta1995, [&](Detail& d) {
        for (const char* f : faixas)
            before << d.value(f);
        labels1995 = labels(d);
        QVERIFY(savePicture(&d.screen, QStringLiteral("gta_jan1995")));

        // Item 1 is JUL/2006 and item 0 is JAN/1995. The click alone has to change the MODELO
        // field, the page in front and the labels; nothing is saved in between.
        d.clickRadio("DBRadioGroup3", 1); // JUL/2006
        page2006 = d.currentPage();
        hidden1995 = !d.tabShown("TabGuia011995");
        modelo2006 = d.value("MODELO").toString();
        labels2006 = labels(d);
        // The two edits are joined with "or" because the later check wants both hidden: a single
        // one left visible makes it fail.
        quintaVisivel2006 = d.edit("DBEditFAIXA5_M")->isVisible() || d.edit("DBEditFAIXA5_F")->isVisible();
        for (const char* f : faixas)
            after2006 << d.value(f);
        QVERIFY(savePicture(&d.screen, QStringLiteral("gta_jul2006")));

        d.clickRadio("DBRadioGroup3", 0); // back to JAN/1995
        page1995 = d.currentPage();
        hidden2006 = !d.tabShown("TabGuia072006");
        modelo1995 = d.value("MODELO").toString();
        quintaVisivel1995 = d.edit("DBEditFAIXA5_M")->isVisible();
        quinta1995 = d.edit("DBEditFAIXA5_M")->text();
        for (const char* f : faixas)
            afterBack << d.value(f);
        discard(d, answers);
    }));
    // First against the panel's own list, which catches labels that are not fed from it, then the
    // first and last text literally, which catches a change in that list itself.
    QCOMPARE(labels1995, lots::GtaPermitPanel::faixas(lots::GtaPermitPanel::Modelo::Jan1995));
    QCOMPARE(labels1995.first(), QStringLiteral("Até 4 meses"));
    QCOMPARE(labels1995.last(), QStringLiteral("+ 36 meses"));
    QCOMPARE(page2006, QStringLiteral("TabGuia072006"));
    QVERIFY(hidden1995);
    QCOMPARE(modelo2006, QStringLiteral("072006"));
    QCOMPARE(labels2006, (QStringList{QStringLiteral("Até 12 meses"), QStringLiteral("13 - 24 meses"),
                                      QStringLiteral("25 - 36 meses"), QStringLiteral("+ 36 meses"), QString()}));
    QVERIFY(!quintaVisivel2006);
    // Ten equal values mean that changing the model touches no count, not even bracket 5, whose
    // edits are hidden under JUL/2006. Otherwise a user who clicked the wrong model and went back
    // would lose heads, here the 3 males that are checked below.
    QCOMPARE(after2006, before);
    QCOMPARE(page1995, QStringLiteral("TabGuia011995"));
    QVERIFY(hidden2006);
    QCOMPARE(modelo1995, QStringLiteral("011995"));
    QVERIFY(quintaVisivel1995);
    QCOMPARE(quinta1995, QStringLiteral("3"));
    QCOMPARE(afterBack, before);
    QVERIFY(answers.errors.isEmpty());
}

void TestLotesDetalhe::bracketTotals_data()
{
    QTest::addColumn<qint64>("gta");
    QTest::addColumn<QString>("preset");
    QTest::addColumn<QStringList>("typed");
    QTest::addColumn<qint64>("machos");
    QTest::addColumn<qint64>("femeas");

    // The other male brackets of this permit hold 5, so typing 7 in the first gives 7 + 5 = 12.
    // The females are not touched and stay at 10.
    QTest::newRow("typed bracket") << detalhetest::kGta << QString() << QStringList{"FAIXA1_M=7"} << qint64(12)
                                   << qint64(10);
    // With both first brackets emptied only the 5 males of the other brackets remain, and the
    // females drop from 10 to 0. An empty bracket must not turn the whole total into null.
    QTest::newRow("emptied brackets count 0") << detalhetest::kGta << QString()
                                              << QStringList{"FAIXA1_M=", "FAIXA1_F="} << qint64(5) << qint64(0);
    QTest::newRow("bracket 5 of JAN/1995") << detalhetest::kGta1995 << QString() << QStringList{"FAIXA5_F=7"}
                                           << qint64(13) << qint64(22);
    // The 4 heads preset in the hidden bracket 5 are part of the 10 males; a total over the
    // visible brackets only would come to 6.
    QTest::newRow("bracket 5 kept under JUL/2006") << detalhetest::kGta << "FAIXA5_M" << QStringList{"FAIXA2_M=1"}
                                                   << qint64(10) << qint64(10);
}

void TestLotesDetalhe::bracketTotals()
{
    QFETCH(qint64, gta);
    QFETCH(QString, preset);
    QFETCH(QStringList, typed);
    QFETCH(qint64, machos);
    QFETCH(qint64, femeas);
    Plant plant;
    Answers answers;
    // Written to the table before the list opens, because under JUL/2006 there is no visible edit
    // in which to type it.
    if (!preset.isEmpty()) // out of sight on this model, still a head count
        plant.setGta(gta, preset.toLatin1().constData(), 4);
    Screen s;
    QVariant totalM, totalF;
    QString shownM, shownF;
    QVERIFY(s.alter(gta, [&](Detail& d) {
        for (const QString& t : typed) {
            // split keeps empty parts, so "FAIXA1_M=" gives the name and an empty text, and typing
            // that text empties the box.
            const QStringList kv = t.split(QLatin1Char('='));
            detalhetest::typeAndLeave(d.edit(("DBEdit" + kv[0]).toLatin1().constData()), kv[1]);
        }
        // The totals are read twice, from the row and from the edits that show them, so a total
        // that is computed but not displayed is noticed as well.
        totalM = d.value("TOTAL_MACHO");
        totalF = d.value("TOTAL_FEMEA");
        shownM = d.edit("DBEditTOTAL_MACHO")->text();
        shownF = d.edit("DBEditTOTAL_FEMEA")->text();
        discard(d, answers);
    }));
    QCOMPARE(totalM.toLongLong(), machos);
    QCOMPARE(totalF.toLongLong(), femeas);
    QCOMPARE(shownM, QString::number(machos));
    QCOMPARE(shownF, QString::number(femeas));
    QVERIFY(answers.errors.isEmpty());
}

void TestLotesDetalhe::otherDescription_data()
{
    QTest::addColumn<QString>("flag");
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("tick");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("expected");

    // The description decides, not the tick. Leaving the description empty takes a tick away
    // again, leaving it filled sets the tick without a click, and erasing a stored one clears it.
    // The same holds for the exam and for the vaccination.
    QTest::newRow("exam ticked, description left empty") << "OUTRO" << "OUTRO_DESCRICAO" << QString() << true
                                                         << QString() << 0;
    QTest::newRow("exam described") << "OUTRO" << "OUTRO_DESCRICAO" << QString() << false << "Raiva" << 1;
    QTest::newRow("exam description erased") << "OUTRO" << "OUTRO_DESCRICAO" << "Raiva" << false << QString() << 0;
    QTest::newRow("vaccination ticked, description left empty")
        << "VACINA_OUTRA" << "VACINA_OUTRA_DESCRICAO" << QString() << true << QString() << 0;
    QTest::newRow("vaccination described") << "VACINA_OUTRA" << "VACINA_OUTRA_DESCRICAO" << QString() << false
                                           << "Clostridiose" << 1;
}

void TestLotesDetalhe::otherDescription()
{
    QFETCH(QString, flag);
    QFETCH(QString, description);
    QFETCH(QString, stored);
    QFETCH(bool, tick);
    QFETCH(QString, typed);
    QFETCH(int, expected);
    Plant plant;
    Answers answers;
    // Flag and description are stored together, so the row starts in a consistent state and the
    // erased text is the only thing that can clear the flag.
    if (!stored.isEmpty()) {
        plant.setGta(detalhetest::kGta, flag.toLatin1().constData(), 1);
        plant.setGta(detalhetest::kGta, description.toLatin1().constData(), stored);
    }
    Screen s;
    int tickedBefore = -1;
    QVariant value;
    bool boxChecked = false;
    QVERIFY(s.alter(detalhetest::kGta, [&](Detail& d) {
        // The names of the controls are built from the field names, "DBCheckBox" or "DBEdit"
        // followed by the field, so a row of the data table needs only the two fields.
        auto* box = d.w<widgets::DBCheckBox>(("DBCheckBox" + flag).toLatin1().constData());
        if (tick) {
            QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
            // Read between the click and the exit. Without this middle value, a click that missed
            // the box would also end with 0 and look like a tick properly withdrawn.
            tickedBefore = d.value(flag.toLatin1().constData()).toInt();
        }
        // Entered and left even when there is nothing to type, since leaving the box is what
        // applies the rule.
        detalhetest::typeAndLeave(d.edit(("DBEdit" + description).toLatin1().constData()), typed);
        value = d.value(flag.toLatin1().constData());
        boxChecked = box->isChecked();
        discard(d, answers);
    }));
    if (tick)
        QCOMPARE(tickedBefore, 1);
    QCOMPARE(value.toInt(), expected);
    QCOMPARE(boxChecked, expected == 1);
    QVERIFY(answers.errors.isEmpty());
}

void TestLotesDetalhe::invoiceExit_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("refused");
    QTest::addColumn<QVariant>("idNota");
    QTest::addColumn<QStringList>("origem"); // PECUARISTA, PROPRIEDADE_RURAL, CIDADE, UF

    // The origin taken from the order, shown while the permit has no invoice. A valid invoice
    // replaces all four values with those of its own farm; a refused one empties them instead of
    // falling back to these.
    const QStringList ordem = {"João Pecuarista", "Fazenda Boa Vista", "Cuiabá", "MT"};
    QTest::newRow("invoice of the order") << "5001" << false << QVariant(51)
                                          << QStringList{"Maria Criadora", "Fazenda Santa Rita", "Rio Verde", "GO"};
    // An invoice number that exists is not enough: it must belong to the order of this permit, and
    // its farm must have a city, or the exit refuses it.
    QTest::newRow("invoice of another order") << "6001" << true << QVariant() << QStringList{"", "", "", ""};
    QTest::newRow("invoice whose farm has no city") << "5002" << true << QVariant() << QStringList{"", "", "", ""};
    QTest::newRow("left empty") << "" << false << QVariant() << ordem;
}

void TestLotesDetalhe::invoiceExit()
{
    QFETCH(QString, typed);
    QFETCH(bool, refused);
    QFETCH(QVariant, idNota);
    QFETCH(QStringList, origem);
    Plant plant;
    Answers answers;
    Screen s;
    QVariant id, numero;
    QStringList values, shown;
    QString focused;
    QVERIFY(s.alter(detalhetest::kGta, [&](Detail& d) {
        detalhetest::typeAndLeave(d.edit("DBEdit19"), typed);
        QTest::qWait(20); // the focus comes back once the exit is over
        id = d.value("ID_NOTA_FISCAL_PRODUTOR");
        numero = d.value("NUMERO_NOTA_FISCAL_PRODUTOR");
        // Each value is taken from the row and from its label, in the order of the origem column,
        // so both lists can be compared with it directly.
        for (const char* f : {"PECUARISTA", "PROPRIEDADE_RURAL", "CIDADE", "UF"}) {
            values << d.value(f).toString();
            shown << d.w<widgets::DBLabel>((QByteArray("DBText") + f).constData())->text();
        }
        if (QApplication::focusWidget())
            focused = QApplication::focusWidget()->objectName();
        discard(d, answers);
    }));
    // Comparing the two booleans covers both directions: the message has to come when the invoice
    // is refused and has to stay away when it is not.
    QCOMPARE(answers.texts().contains(kNotaInvalida), refused);
    if (refused) {
        // first() is the refusal, because the question that discard() brings up is asked later and
        // stands behind it in the list.
        QCOMPARE(answers.asked.first().icon, widgets::MsgIcon::Information);
        QCOMPARE(focused, QStringLiteral("DBEdit19"));
        QCOMPARE(numero.toString(), typed); // the typed number stays
    }
    // Null is compared before the number, since a null converted to a number would read as 0 and
    // hide the difference between no invoice and a wrong one.
    QCOMPARE(id.isNull(), idNota.isNull());
    if (!idNota.isNull())
        QCOMPARE(id.toLongLong(), idNota.toLongLong());
    QCOMPARE(values, origem);
    QCOMPARE(shown, origem);
    QVERIFY(answers.errors.isEmpty());
}

void TestLotesDetalhe::invoiceSearch_data()
{
    QTest::addColumn<bool>("byKey");
    QTest::addColumn<bool>("pick");
    QTest::newRow("button, chosen") << false << true;
    QTest::newRow("F3, chosen") << true << true;
    QTest::newRow("button, cancelled") << false << false;
    QTest::newRow("F3, cancelled") << true << false;
}

void TestLotesDetalhe::invoiceSearch()
{
    QFETCH(bool, byKey);
    QFETCH(bool, pick);
    Plant plant;
    Answers answers;
    Screen s;
    int listed = -1;
    QVariant cabecas;
    QVariant numero, id, pecuarista;
    bool modified = true;
    QVERIFY(s.alter(detalhetest::kGta, [&](Detail& d) {
        // A second driver inside the first: the search dialog is modal over the GTA screen, so it
        // too must be armed before the key or the button that opens it.
        OnModal<search::TF_PesquisaGlobal5> dialog([&](search::TF_PesquisaGlobal5& p) {
            listed = p.Query->recordCount();
            // Moves the dialog to invoice 5001, so that is the row B_OK takes. If the invoice is
            // not listed, cabecas stays null, reads as 0 and fails against the expected 20.
            if (p.Query->locate(QStringLiteral("Nota Fiscal"), 5001))
                cabecas = p.Query->fieldByName(QStringLiteral("Quantidade Cabeças"))->value();
            (pick ? p.B_OK : p.B_Cancela)->click();
        });
        if (byKey) {
            d.edit("DBEdit19")->setFocus(Qt::OtherFocusReason);
            QTest::keyClick(d.edit("DBEdit19"), Qt::Key_F3);
        } else {
            d.w<QToolButton>("b_Nota")->click();
        }
        // Makes sure that the dialog really opened. Without it, a dead button would look just like
        // a cancelled search, as both leave the row alone.
        QVERIFY(dialog.ran());
        numero = d.value("NUMERO_NOTA_FISCAL_PRODUTOR");
        id = d.value("ID_NOTA_FISCAL_PRODUTOR");
        pecuarista = d.value("PECUARISTA");
        // Starts as true and is read before discard(), so the cancelled rows prove that opening
        // and closing the search did not mark the permit as changed. Otherwise the user would be
        // asked to save nothing.
        modified = d.row().isModified();
        discard(d, answers);
    }));
    QCOMPARE(listed, 2); // the invoices of the permit's order only
    QCOMPARE(cabecas.toInt(), 20);
    if (pick) {
        QCOMPARE(numero.toLongLong(), qint64(5001));
        QCOMPARE(id.toLongLong(), qint64(51));
        QCOMPARE(pecuarista.toString(), QStringLiteral("Maria Criadora"));
    } else {
        QVERIFY(numero.isNull());
        QVERIFY(id.isNull());
        QCOMPARE(pecuarista.toString(), QStringLiteral("João Pecuarista"));
        QVERIFY(!modified);
    }
    // Opening the search takes the focus from the invoice box, and that must not bring up the
    // refusal message, whether the search ends in a choice or not.
    QVERIFY(!answers.texts().contains(kNotaInvalida));
    QVERIFY(answers.errors.isEmpty());
}

void TestLotesDetalhe::stateExit_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("refused");
    QTest::newRow("known state in lower case") << "go" << "GO" << false;
    // A refused state is still written to the row in upper case, so the user finds the wrong code
    // in the box and can correct it. What is refused is moving on, as the focus returns to the
    // box.
    QTest::newRow("unknown state") << "xx" << "XX" << true;
    QTest::newRow("left empty") << "" << "" << false;
}

void TestLotesDetalhe::stateExit()
{
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    QFETCH(bool, refused);
    Plant plant;
    Answers answers;
    Screen s;
    QString value, focused;
    QVERIFY(s.alter(detalhetest::kGta, [&](Detail& d) {
        detalhetest::typeAndLeave(d.edit("DBEdit35"), typed);
        // As with the invoice, the focus is given back after the exit has finished, so it can be
        // judged only once the event loop has run.
        QTest::qWait(20);
        value = d.value("UF_GTA").toString();
        if (QApplication::focusWidget())
            focused = QApplication::focusWidget()->objectName();
        discard(d, answers);
    }));
    QCOMPARE(value, stored);
    QCOMPARE(answers.texts().contains(kEstadoInvalido), refused);
    if (refused) {
        QCOMPARE(answers.asked.first().icon, widgets::MsgIcon::Information);
        QCOMPARE(focused, QStringLiteral("DBEdit35"));
    } else {
        QVERIFY(focused != QLatin1String("DBEdit35"));
    }
    QVERIFY(answers.errors.isEmpty());
}

void TestLotesDetalhe::stateSearch_data()
{
    QTest::addColumn<bool>("byKey");
    QTest::addColumn<bool>("pick");
    QTest::newRow("button, chosen") << false << true;
    QTest::newRow("F3, chosen") << true << true;
    QTest::newRow("F3, cancelled") << true << false;
}

void TestLotesDetalhe::stateSearch()
{
    QFETCH(bool, byKey);
    QFETCH(bool, pick);
    Plant plant;
    Answers answers;
    Screen s;
    QStringList order;
    QString value;
    QVERIFY(s.alter(detalhetest::kGta, [&](Detail& d) {
        OnModal<search::TF_PesquisaGlobal5> dialog([&](search::TF_PesquisaGlobal5& p) {
            // Reads column 0 row by row by index, in the order the dialog lists it. This has to
            // come before the choice, because the click closes the dialog.
            for (int r = 0; r < p.Query->recordCount(); ++r)
                order << p.Query->value(r, 0).toString();
            p.Query->locate(QStringLiteral("Sigla"), QStringLiteral("SP"));
            (pick ? p.B_OK : p.B_Cancela)->click();
        });
        if (byKey) {
            d.edit("DBEdit35")->setFocus(Qt::OtherFocusReason);
            QTest::keyClick(d.edit("DBEdit35"), Qt::Key_F3);
        } else {
            d.w<QToolButton>("SpeedButton1")->click();
        }
        QVERIFY(dialog.ran());
        value = d.value("UF_GTA").toString();
        discard(d, answers);
    }));
    QCOMPARE(order, (QStringList{"GO", "MT", "SP"}));
    // MT is the state the permit is stored with, so a cancelled search must leave exactly that.
    QCOMPARE(value, pick ? QStringLiteral("SP") : QStringLiteral("MT"));
    QVERIFY(answers.texts().isEmpty() || !answers.texts().contains(kEstadoInvalido));
    QVERIFY(answers.errors.isEmpty());
}

void TestLotesDetalhe::series_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("keys"); // '\b' is Backspace
    QTest::addColumn<QString>("expected");
    // The filter works key by key. Of "1a 2-b" the 1, the blank, the 2 and the hyphen are dropped,
    // and a and b become AB. Of "xyz" the third letter finds the box full and is ignored.
    QTest::newRow("lower case stored in upper case") << QString() << "ab" << "AB";
    QTest::newRow("digits, spaces and signs ignored") << QString() << "1a 2-b" << "AB";
    QTest::newRow("Backspace ignored") << "CD" << "\b\b" << "CD";
    QTest::newRow("two letters at most") << QString() << "xyz" << "XY";
}

void TestLotesDetalhe::series()
{
    QFETCH(QString, stored);
    QFETCH(QString, keys);
    QFETCH(QString, expected);
    Plant plant;
    Answers answers;
    // An empty text in the data table stands for a permit without a series and is stored as null,
    // not as an empty text.
    plant.setGta(detalhetest::kGta, "SERIE", stored.isEmpty() ? QVariant() : QVariant(stored));
    Screen s;
    QString value, shown;
    QVERIFY(s.alter(detalhetest::kGta, [&](Detail& d) {
        widgets::DBEdit* serie = d.edit("DBEdit34");
        serie->setFocus(Qt::OtherFocusReason);
        // Puts the cursor at the end with nothing selected. A selection would be replaced by the
        // first letter, and Backspace at the start would have nothing to delete, so the row
        // "Backspace ignored" would prove nothing.
        serie->end(false);
        for (const QChar c : keys) {
            if (c == QLatin1Char('\b'))
                QTest::keyClick(serie, Qt::Key_Backspace);
            else
                QTest::keyClick(serie, c.toLatin1());
        }
        // Taken before the box is left, which shows that the letters are filtered and raised while
        // typing and not only when the value is written to the row on exit.
        shown = serie->text();
        detalhetest::leave(serie);
        value = d.value("SERIE").toString();
        discard(d, answers);
    }));
    QCOMPARE(shown, expected);
    QCOMPARE(value, expected);
    QVERIFY(answers.errors.isEmpty());
}

void TestLotesDetalhe::seqLote_data()
{
    QTest::addColumn<bool>("porLote");
    QTest::addColumn<qint64>("gta"); // 0: a new permit on the receipt without one
    QTest::addColumn<QVariant>("ownLot");
    QTest::addColumn<bool>("visible");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QVariant>("lote");
    QTest::addColumn<int>("offered");

    // Without one permit per lot the label and the combo are hidden and no lots are offered. With
    // it, a single lot on the date is chosen for the user, while with two the choice stays open
    // unless the permit already has its own.
    QTest::newRow("one permit per receipt") << false << detalhetest::kGta << QVariant() << false << QString()
                                            << QVariant() << 0;
    QTest::newRow("one lot on the date: preselected") << true << detalhetest::kGta << QVariant() << true << "1"
                                                      << QVariant(detalhetest::kLote1) << 1;
    QTest::newRow("two lots on the date: none") << true << detalhetest::kGta1995 << QVariant() << true << QString()
                                                << QVariant() << 2;
    QTest::newRow("the permit's own lot") << true << detalhetest::kGta1995 << QVariant(detalhetest::kLote3) << true
                                          << "3" << QVariant(detalhetest::kLote3) << 2;
    QTest::newRow("new permit, one lot") << true << qint64(0) << QVariant() << true << "4"
                                         << QVariant(detalhetest::kLote4) << 1;
}

void TestLotesDetalhe::seqLote()
{
    QFETCH(bool, porLote);
    QFETCH(qint64, gta);
    QFETCH(QVariant, ownLot);
    QFETCH(bool, visible);
    QFETCH(QString, shown);
    QFETCH(QVariant, lote);
    QFETCH(int, offered);
    Plant plant;
    Answers answers;
    plant.setGtaPorLote(porLote);
    // The lot must be stored before the list opens, since the screen takes the permit's own lot
    // from the row it was opened with.
    if (!ownLot.isNull())
        plant.setGta(gta, "ID_LOTE_ABATE", ownLot);
    Screen s;
    // Both start at the opposite of what the row expects, so they can match only if the steps ran
    // and read the controls.
    bool lblVisible = !visible, comboVisible = !visible;
    QString text;
    QVariant value;
    int items = -1;
    const auto steps = [&](Detail& d) {
        lblVisible = d.w("lblSeqLote")->isVisible();
        auto* combo = d.w<widgets::DBLookupComboBox>("cmbSeqLote");
        comboVisible = combo->isVisible();
        text = combo->currentText();
        items = combo->count();
        value = d.value("ID_LOTE_ABATE");
        discard(d, answers);
    };
    // A gta of 0 counts as false here and leads to a new permit; no stored permit is opened with
    // that number.
    QVERIFY(gta ? s.alter(gta, steps) : s.create(detalhetest::kSemGta, steps));
    QCOMPARE(lblVisible, visible);
    QCOMPARE(comboVisible, visible);
    QCOMPARE(text, shown);
    QCOMPARE(items, offered);
    // A permit without a lot must hold null. Converted to a number it would read as 0, so the null
    // is compared first and the number only when there is one.
    QCOMPARE(value.isNull(), lote.isNull());
    if (!lote.isNull())
        QCOMPARE(value.toLongLong(), lote.toLongLong());
    QVERIFY(answers.errors.isEmpty());
}

void TestLotesDetalhe::seqLoteChoice()
{
    Plant plant;
    Answers answers;
    plant.setGtaPorLote(true);
    // the permit declares the 18 heads of the receipt that lot 3 holds (13 males, 5 females)
    for (const char* faixa : {"FAIXA1_F", "FAIXA2_F", "FAIXA3_F"})
        plant.setGta(detalhetest::kGta1995, faixa, 0);
    Screen s;
    QVariant chosen;
    QVERIFY(s.alter(detalhetest::kGta1995, [&](Detail& d) {
        auto* combo = d.w<widgets::DBLookupComboBox>("cmbSeqLote");
        combo->setFocus(Qt::OtherFocusReason);
        // Permit and date offer two lots with none preselected, as a row of seqLote shows, so the
        // value read next can only come from this key.
        QTest::keyClick(combo, Qt::Key_End); // the last lot: sequence 3
        chosen = d.value("ID_LOTE_ABATE");
        // Saves and closes in one step, so discard() is not needed. The brackets were lowered
        // above because a save is refused when males and females do not add up to the heads
        // received.
        d.w<QToolButton>("B_Grava")->click();
    }));
    QCOMPARE(chosen.toLongLong(), detalhetest::kLote3);
    // kept on saving while the company registers one permit per lot
    QCOMPARE(plant.gtaColumn(detalhetest::kGta1995, "ID_LOTE_ABATE").toLongLong(), detalhetest::kLote3);
    QVERIFY2(answers.errors.isEmpty(), qPrintable(answers.errors.join(QLatin1Char('\n'))));
}

void TestLotesDetalhe::leaving_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("typeNumber");
    QTest::addColumn<int>("answer"); // to the save question: MsgButton
    QTest::addColumn<bool>("stays");
    QTest::addColumn<int>("asked");  // questions asked
    QTest::addColumn<qint64>("storedNumber");

    const int no = int(widgets::MsgButton::No);
    const int cancel = int(widgets::MsgButton::Cancel);
    // "&Grava" and leaving without changes ask nothing, so their answer column has no effect.
    // storedNumber is what the table holds at the end: 777 only where the typed number was saved.
    QTest::newRow("Grava") << "B_Grava" << true << no << false << 0 << qint64(777);
    QTest::newRow("Sair without changes") << "B_Sair" << false << no << false << 0 << qint64(123456);
    QTest::newRow("Sair, changes discarded") << "B_Sair" << true << no << false << 1 << qint64(123456);
    QTest::newRow("Sair, changes saved") << "B_Sair" << true << int(widgets::MsgButton::Yes) << false << 1
                                         << qint64(777);
    // Cancel keeps the screen open with the typed number in the row. The table still holds 123456,
    // also after the test has left the screen for good.
    QTest::newRow("Sair, staying") << "B_Sair" << true << cancel << true << 1 << qint64(123456);
    QTest::newRow("Esc, staying") << "Esc" << true << cancel << true << 1 << qint64(123456);
    // the posting rules refuse the heads: the screen stays with the row in edit
    QTest::newRow("Grava refused") << "refused" << true << no << true << 1 << qint64(123456);
}

void TestLotesDetalhe::leaving()
{
    QFETCH(QString, how);
    QFETCH(bool, typeNumber);
    QFETCH(int, answer);
    QFETCH(bool, stays);
    QFETCH(int, asked);
    QFETCH(qint64, storedNumber);
    Plant plant;
    Answers answers;
    Screen s;
    // Created after the Screen, so the reads made while the list opened are not counted. What is
    // left is the reading that belongs to closing the GTA screen.
    QSignalSpy reads(s.list.MainTable, &db::Query::opened);
    bool open = false;
    int readsInside = -1, askedInside = -1;
    QVariant kept;
    db::Query::State state = db::Query::State::Inactive;
    QVERIFY(s.alter(detalhetest::kGta, [&](Detail& d) {
        if (typeNumber) {
            // typed and not left: closing writes it back before asking
            d.edit("DBEdit1")->setFocus(Qt::OtherFocusReason);
            d.edit("DBEdit1")->selectAll();
            QTest::keyClicks(d.edit("DBEdit1"), QStringLiteral("777"));
        }
        // Set before the way out is tried, because the save question is answered within that same
        // click or key.
        answers.question = widgets::MsgButton(answer);
        if (how == QLatin1String("refused")) {
            // With 6 in this bracket the permit declares 6 + 5 males in the other brackets + 10
            // females = 21 heads, which is not what was received, so the save is refused.
            detalhetest::typeAndLeave(d.edit("DBEditFAIXA1_M"), QStringLiteral("6"));
            d.edit("DBEdit1")->setFocus(Qt::OtherFocusReason);
            d.edit("DBEdit1")->selectAll();
            QTest::keyClicks(d.edit("DBEdit1"), QStringLiteral("777"));
            d.w<QToolButton>("B_Grava")->click();
        } else if (how == QLatin1String("Esc"))
            QTest::keyClick(d.edit("DBEdit1"), Qt::Key_Escape);
        else
            d.w<QToolButton>(how.toLatin1().constData())->click();
        QApplication::processEvents();
        // All of this is read before discard() below, which would close the screen, add a question
        // and read the list again.
        open = d.screen.isVisible();
        readsInside = reads.count();
        askedInside = answers.asked.count();
        kept = d.value("NUMERO_GTA");
        state = d.row().state();
        // A screen that stayed must still be left, or the modal click in run() would not come to a
        // proper end.
        if (open)
            discard(d, answers);
    }));
    QCOMPARE(open, stays);
    QCOMPARE(askedInside, asked);
    if (how == QLatin1String("refused"))
        QCOMPARE(answers.asked.first().text,
                 QStringLiteral("A somatória da quantidade de Machos e Fêmeas está diferente do Total Recebido! "));
    if (stays) {
        // The list is read again once when the screen closes and not at all while it stays. A
        // reading in between would replace the row that is still being edited.
        QCOMPARE(readsInside, 0);
        QCOMPARE(kept.toLongLong(), qint64(777));
        QCOMPARE(state, db::Query::State::Edit);
    } else {
        QCOMPARE(readsInside, 1);
    }
    // Read from the table itself. The list is compared next, so a save that worked but was not
    // shown there is caught too.
    QCOMPARE(plant.gtaColumn(detalhetest::kGta, "NUMERO_GTA").toLongLong(), storedNumber);
    // the list shows the permit as stored
    QVERIFY(s.goTo("ID_GTA", detalhetest::kGta));
    QCOMPARE(s.list.MainTable->fieldByName(QStringLiteral("NUMERO_GTA"))->asInteger(), storedNumber);
    QVERIFY2(answers.errors.isEmpty(), qPrintable(answers.errors.join(QLatin1Char('\n'))));
}

// The server ends the session while the save of the permit waits for a row lock that another
// station holds: nothing is written, the error dialog says that the connection was lost, the screen
// stays with what was typed, and "&Grava" saves it once the session is back.
void TestLotesDetalhe::sessionEndedWhileSaving()
{
    if (TestDb::backend() != QLatin1String("postgres"))
        QSKIP("a server that ends a session exists on PostgreSQL only");
    Plant plant;
    // A second session is needed because the first one is going to be ended by the server; through
    // it the tables can still be read after the failure.
    std::unique_ptr<db::Connection> outra = plant.testDb.openAnother();
    const QStringList tabelas = {QStringLiteral("TAVRO_PEC.GTA"), QStringLiteral("TAVRO_PEC.DIA")};
    // A snapshot of both tables that a save may touch, so that a half written permit would show
    // even in columns this test does not name.
    const QStringList antes = tableRows(*outra, tabelas);
    Answers answers;
    // Stands ready before the save, so that the error dialog is noted here. It is kept apart from
    // Answers, which collects the ordinary message boxes.
    ErrorDialogShown dialogo;
    Screen s;
    bool encerrada = false, abertaDepoisDaFalha = false, fechouDepois = false;
    QString esperou;
    QStringList depoisDaFalha, caixas;
    QVariant naTela;
    QVERIFY(s.alter(detalhetest::kGta, [&](Detail& d) {
        d.edit("DBEdit1")->setFocus(Qt::OtherFocusReason);
        d.edit("DBEdit1")->selectAll();
        QTest::keyClicks(d.edit("DBEdit1"), QStringLiteral("777"));
        {
            // The session is named by the process number of the connection the screen uses, and
            // the statement locks the permit's row so that the save has to wait. The inner block
            // ends before the second save, so the helper is gone by then.
            SessionKill kill(plant.testDb, backendPid(plant.db()),
                             QStringLiteral("SELECT 1 FROM tavro_pec.gta WHERE id_gta = 900001 FOR UPDATE"));
            d.w<QToolButton>("B_Grava")->click();
            encerrada = kill.finish();
            esperou = kill.waitedIn();
            QVERIFY2(kill.failure().isEmpty(), qPrintable(kill.failure()));
        }
        // State between the failure and the second try: the screen, the typed number, the boxes
        // shown and the tables. After the second click these would tell about the successful save
        // instead.
        abertaDepoisDaFalha = d.screen.isVisible();
        naTela = d.value("NUMERO_GTA");
        caixas = answers.texts();
        depoisDaFalha = tableRows(*outra, tabelas);
        // Nothing is typed again before this click, so a success proves both that the input
        // survived and that the screen can work with the database once more.
        d.w<QToolButton>("B_Grava")->click();
        fechouDepois = !d.screen.isVisible();
    }));
    QVERIFY(encerrada);
    // The statement in which the session was waiting has to be an UPDATE. That shows the
    // connection was lost in the middle of the write and not earlier, when there would have been
    // nothing to undo.
    QVERIFY2(esperou.contains(QLatin1String("UPDATE"), Qt::CaseInsensitive), qPrintable(esperou));
    QCOMPARE(dialogo.messages, QStringList{QStringLiteral("A conexão com o banco de dados foi perdida. Confira os dados e tente de novo.")});
    QVERIFY2(answers.errors.isEmpty(), qPrintable(answers.errors.join(QLatin1Char('\n'))));
    QCOMPARE(caixas, QStringList()); // no other box: neither a success nor a second error
    QCOMPARE(depoisDaFalha, antes);
    QVERIFY(abertaDepoisDaFalha);
    QCOMPARE(naTela.toLongLong(), 777);
    QVERIFY(fechouDepois);
    QCOMPARE(plant.gtaColumn(detalhetest::kGta, "NUMERO_GTA").toLongLong(), 777);
}

// Another station holds the permit's row (on SQLite, the database's one write lock) for 8 seconds
// while this one saves: the save waits no more than about 5 seconds, says that the database is busy,
// writes nothing and keeps what was typed; "&Grava" saves it once the other station is done.
void TestLotesDetalhe::saveWhileAnotherStationHoldsTheLock()
{
    Plant plant;
    const QString trava = TestDb::backend() == QLatin1String("postgres")
                              ? QStringLiteral("SELECT 1 FROM tavro_pec.gta WHERE id_gta = 900001 FOR UPDATE")
                              : QStringLiteral("SELECT 1"); // the transaction itself holds the write lock
    Answers answers;
    ErrorDialogShown dialogo;
    Screen s;
    qint64 esperou = -1;
    bool abertaNaEspera = false, soltou = false, fechouDepois = false;
    QVariant naTela, gravadoNaEspera;
    QVERIFY(s.alter(detalhetest::kGta, [&](Detail& d) {
        d.edit("DBEdit1")->setFocus(Qt::OtherFocusReason);
        d.edit("DBEdit1")->selectAll();
        QTest::keyClicks(d.edit("DBEdit1"), QStringLiteral("777"));
        {
            // The condition is asked again and again until 8000 ms have passed, and only then is
            // the lock given up. That is longer than the save may wait, so the save has to give up
            // by itself and cannot succeed by outlasting the other station.
            HeldLock outra(
                plant.testDb, trava, [](db::Connection&, const QElapsedTimer& waited) { return waited.elapsed() > 8000; },
                QString(), std::chrono::milliseconds(20));
            QElapsedTimer relogio;
            // Started after the other station was set up, so only the time spent in the click is
            // measured.
            relogio.start();
            d.w<QToolButton>("B_Grava")->click();
            esperou = relogio.elapsed();
            abertaNaEspera = d.screen.isVisible();
            naTela = d.value("NUMERO_GTA");
            soltou = outra.finish();
        }
        // Read after the other station has finished and before the second save, so 123456 here
        // means that the first attempt left nothing behind that was written late.
        gravadoNaEspera = plant.gtaColumn(detalhetest::kGta, "NUMERO_GTA");
        d.w<QToolButton>("B_Grava")->click();
        fechouDepois = !d.screen.isVisible();
    }));
    QVERIFY(soltou);
    QCOMPARE(dialogo.messages,
             QStringList{QStringLiteral("O banco de dados está ocupado por outro usuário. Aguarde um instante e tente de novo.")});
    // The lower bound shows that the save really waited for the lock, the upper one that it did
    // not wait until the lock was released after 8 seconds. An instant failure and an endless wait
    // both fall outside.
    QVERIFY2(esperou >= 4000 && esperou < 7500, qPrintable(QString::number(esperou)));
    QVERIFY(abertaNaEspera);
    QCOMPARE(naTela.toLongLong(), 777);
    QCOMPARE(gravadoNaEspera.toLongLong(), 123456);
    QVERIFY(fechouDepois);
    QCOMPARE(plant.gtaColumn(detalhetest::kGta, "NUMERO_GTA").toLongLong(), 777);
    QVERIFY2(answers.errors.isEmpty(), qPrintable(answers.errors.join(QLatin1Char('\n'))));
}

// Counts and a fee left empty are stored as 0, and a permit stored with them empty (another
// program's row) is saved like any other: empty stands for that 0, not for a change made by another
// station, also in a second save of the same opening.
void TestLotesDetalhe::savedOverEmptyCountsAndFee()
{
    Plant plant;
    plant.setGta(detalhetest::kGta, "VALOR_GTA", QVariant());
    Answers answers;
    Screen s;
    QVERIFY(s.alter(detalhetest::kGta, [&](Detail& d) {
        // Bracket 2 holds no females on this permit, as all 10 are in the first, so emptying it
        // leaves the sum of the heads right and the save is not refused for that.
        detalhetest::typeAndLeave(d.edit("DBEditFAIXA2_F"), QString());
        // Called directly and not through the button, which would close the screen. Altera() then
        // puts the row back into edit, so the second save works with what the first one left in
        // memory, where the empty values have become 0 in the table.
        d.screen.Grava();
        d.screen.Altera();
        d.edit("DBEdit1")->setFocus(Qt::OtherFocusReason);
        d.edit("DBEdit1")->selectAll();
        QTest::keyClicks(d.edit("DBEdit1"), QStringLiteral("778"));
        d.w<QToolButton>("B_Grava")->click();
    }));
    // No box at all may have come up, neither in the first save nor in the second. A comparison
    // that took empty and 0 for different values would report a change by another station here.
    QVERIFY2(answers.texts().isEmpty(), qPrintable(answers.texts().join(QLatin1Char('\n'))));
    QVERIFY2(answers.errors.isEmpty(), qPrintable(answers.errors.join(QLatin1Char('\n'))));
    QCOMPARE(plant.gtaColumn(detalhetest::kGta, "NUMERO_GTA").toLongLong(), 778);
    QCOMPARE(plant.gtaColumn(detalhetest::kGta, "FAIXA2_F").toLongLong(), 0);
    QCOMPARE(plant.gtaColumn(detalhetest::kGta, "VALOR_GTA").toDouble(), 0.0);
}

void TestLotesDetalhe::newAlterDelete()
{
    Plant plant;
    Answers answers;
    Screen s;
    const QDate emissao = plant.today.addDays(-1);
    const QDate validade = plant.abate().addDays(5);
    // Dates are typed as eight digits without separators, day first: 5 March 2024 would be typed
    // as 05032024.
    const auto typeDate = [](QWidget* w, const QDate& d) {
        detalhetest::typeAndLeave(w, d.toString(QStringLiteral("ddMMyyyy")));
    };

    // new: typed on the screen, saved with "&Grava"
    QVERIFY(s.create(detalhetest::kSemGta, [&](Detail& d) {
        detalhetest::typeAndLeave(d.edit("DBEdit1"), QStringLiteral("445566"));
        detalhetest::typeAndLeave(d.edit("DBEdit34"), QStringLiteral("ef"));
        detalhetest::typeAndLeave(d.edit("DBEdit35"), QStringLiteral("sp"));
        typeDate(d.w("cxDBDataEmissao"), emissao);
        typeDate(d.w("cxDBDataValidade"), validade);
        detalhetest::typeAndLeave(d.edit("DBEdit33"), QStringLiteral("12.50"));
        d.clickRadio("DBRadioGroupESPECIE_ANIMAL", 1); // Suína
        // 7 males and 5 females make 12 heads. The later change to 5 + 2 males keeps the sum at
        // 12, so both saves pass the check against the heads received.
        detalhetest::typeAndLeave(d.edit("DBEditFAIXA1_M"), QStringLiteral("7"));
        detalhetest::typeAndLeave(d.edit("DBEditFAIXA2_F"), QStringLiteral("5"));
        auto* brucelose = d.w<widgets::DBCheckBox>("DBCheckBoxBRUCELOSE");
        QTest::mouseClick(brucelose, Qt::LeftButton, {}, QPoint(6, brucelose->height() / 2));
        // The box for the other exam is not clicked: the description alone has to set OUTRO to 1,
        // which is checked in the stored row below.
        detalhetest::typeAndLeave(d.edit("DBEditOUTRO_DESCRICAO"), QStringLiteral("Raiva"));
        detalhetest::typeAndLeave(d.edit("DBEditMARCA_REBANHO"), QStringLiteral("JP"));
        d.w<QToolButton>("B_Grava")->click();
    }));
    QVERIFY2(answers.errors.isEmpty(), qPrintable(answers.errors.join(QLatin1Char('\n'))));
    QVERIFY2(answers.texts().isEmpty(), qPrintable(answers.texts().join(QLatin1Char('\n'))));
    // The new permit's number is assigned during the save, so it is looked up by its receipt,
    // which had no permit before. No row would give 0 and fail the next check.
    const qint64 novo = plant.scalar(QStringLiteral("SELECT ID_GTA FROM TAVRO_PEC.GTA WHERE ID_RECEBIMENTO_GADO = 3000"))
                            .toLongLong();
    QVERIFY(novo > 0);
    // The whole row is read once, straight from the table, and col() picks single columns from it.
    // The comparisons therefore do not depend on what the screen or the list holds.
    const db::ResultSet w = plant.db().query(QStringLiteral("SELECT * FROM TAVRO_PEC.GTA WHERE ID_GTA = :G"),
                                             db::Params().setInteger("G", novo));
    const auto col = [&w](const char* c) { return w.value(0, QString::fromLatin1(c)); };
    QCOMPARE(col("NUMERO_GTA").toLongLong(), qint64(445566));
    QCOMPARE(col("SERIE").toString(), QStringLiteral("EF"));
    QCOMPARE(col("UF").toString(), QStringLiteral("SP"));
    QCOMPARE(col("MODELO").toString(), QStringLiteral("072006"));
    QCOMPARE(col("ESPECIE_ANIMAL").toString(), QStringLiteral("S"));
    QCOMPARE(col("DATA_EMISSAO").toDateTime(), Plant::at(emissao));
    QCOMPARE(col("DATA_VALIDADE").toDateTime(), Plant::at(validade));
    QCOMPARE(col("VALOR_GTA").toDouble(), 12.5);
    QCOMPARE(col("FAIXA1_M").toInt(), 7);
    QCOMPARE(col("FAIXA2_F").toInt(), 5);
    // This bracket was never shown or typed under JUL/2006 and is still stored as 0.
    QCOMPARE(col("FAIXA5_M").toInt(), 0);
    QCOMPARE(col("BRUCELOSE").toInt(), 1);
    QCOMPARE(col("OUTRO").toInt(), 1);
    QCOMPARE(col("OUTRO_DESCRICAO").toString(), QStringLiteral("Raiva"));
    QCOMPARE(col("MARCA_REBANHO").toString(), QStringLiteral("JP"));
    QCOMPARE(col("CODIGO_EMPRESA").toInt(), 1);
    QCOMPARE(col("FECHADO").toInt(), 0);
    QVERIFY(col("ID_LOTE_ABATE").isNull());
    // and the list, read again on closing, shows it
    QVERIFY(s.goTo("ID_GTA", novo));

    // alter: the other model, a head moved into bracket 5
    QVERIFY(s.alter(novo, [&](Detail& d) {
        // The model has to be changed first, because the edit for bracket 5 is visible only under
        // JAN/1995.
        d.clickRadio("DBRadioGroup3", 0);
        detalhetest::typeAndLeave(d.edit("DBEditFAIXA1_M"), QStringLiteral("5"));
        detalhetest::typeAndLeave(d.edit("DBEditFAIXA5_M"), QStringLiteral("2"));
        detalhetest::typeAndLeave(d.edit("DBEdit1"), QStringLiteral("445567"));
        d.w<QToolButton>("B_Grava")->click();
    }));
    QVERIFY2(answers.errors.isEmpty(), qPrintable(answers.errors.join(QLatin1Char('\n'))));
    QCOMPARE(plant.gtaColumn(novo, "MODELO").toString(), QStringLiteral("011995"));
    QCOMPARE(plant.gtaColumn(novo, "FAIXA1_M").toInt(), 5);
    QCOMPARE(plant.gtaColumn(novo, "FAIXA5_M").toInt(), 2);
    QCOMPARE(plant.gtaColumn(novo, "NUMERO_GTA").toLongLong(), qint64(445567));
    // Altering must not move the permit to another receipt.
    QCOMPARE(plant.gtaColumn(novo, "ID_RECEBIMENTO_GADO").toLongLong(), detalhetest::kSemGta);

    // delete, confirmed
    QVERIFY(s.goTo("ID_GTA", novo));
    // The last leaving or the start value may have set another answer, and the confirmation is
    // asked inside the click, so Yes is put in place first.
    answers.question = widgets::MsgButton::Yes;
    s.button("B_Exclui")->click();
    QVERIFY(answers.texts().contains(QStringLiteral("Deseja excluir registro?")));
    // Counted in the table itself, because a row that merely vanished from the list would not
    // prove the deletion.
    QCOMPARE(plant.scalar(QStringLiteral("SELECT COUNT(*) FROM TAVRO_PEC.GTA WHERE ID_GTA = :G"),
                          db::Params().setInteger("G", novo))
                 .toInt(),
             0);
    QVERIFY(!s.goTo("ID_GTA", novo));
    QVERIFY(s.goTo("RECEBIMENTO", detalhetest::kSemGta)); // the receipt is listed again without permit
    QVERIFY(s.list.MainTable->fieldByName(QStringLiteral("ID_GTA"))->isNull());
    QVERIFY2(answers.errors.isEmpty(), qPrintable(answers.errors.join(QLatin1Char('\n'))));
}

void TestLotesDetalhe::failedExitCheckStopsTheSave_data()
{
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    // Each row names the box with the bad code and the message its exit check gives. They are the
    // same two checks as in stateExit and invoiceExit, here met through the save.
    QTest::newRow("unknown state") << "DBEdit35" << "zz" << kEstadoInvalido;
    QTest::newRow("invoice of another order") << "DBEdit19" << "6001" << kNotaInvalida;
}

void TestLotesDetalhe::failedExitCheckStopsTheSave()
{
    QFETCH(QString, edit);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    Plant plant;
    Answers answers;
    Screen s;
    bool open = false;
    QString focused;
    QVERIFY(s.alter(detalhetest::kGta, [&](Detail& d) {
        // the number changed and the bad code typed, still in its box, when "&Grava" is pressed
        detalhetest::typeAndLeave(d.edit("DBEdit1"), QStringLiteral("778899"));
        // This box is deliberately not left. click() on the button does not move the focus by
        // itself, so the save has to run the pending exit check on its own and stop when it fails.
        widgets::DBEdit* box = d.edit(edit.toLatin1().constData());
        box->setFocus(Qt::OtherFocusReason);
        box->selectAll();
        QTest::keyClicks(box, typed);
        d.w<QToolButton>("B_Grava")->click();
        QTest::qWait(20); // the focus comes back once the exit is over
        open = d.screen.isVisible();
        if (QApplication::focusWidget())
            focused = QApplication::focusWidget()->objectName();
        // The screen is expected to be still open with changes in it, and it must be left before
        // run() can report success. If it had closed, a click on its exit button would have no
        // meaning.
        if (open)
            discard(d, answers);
    }));
    QVERIFY(answers.texts().contains(message));
    QVERIFY(open);
    QCOMPARE(focused, edit);
    // nothing of the permit reached the table
    QCOMPARE(plant.gtaColumn(detalhetest::kGta, "NUMERO_GTA").toLongLong(), qint64(123456));
    // The changed number was valid and had been left properly, yet it is not stored either: one
    // failed check holds back the whole permit.
    QCOMPARE(plant.gtaColumn(detalhetest::kGta, "UF").toString(), QStringLiteral("MT"));
    QVERIFY2(answers.errors.isEmpty(), qPrintable(answers.errors.join(QLatin1Char('\n'))));
}

void TestLotesDetalhe::saveWithoutEditWritesTheRules_data()
{
    QTest::addColumn<QString>("rule");
    QTest::newRow("lot cleared where the company keeps none") << "lot";
    QTest::newRow("justification of a disqualified permit") << "justification";
}

void TestLotesDetalhe::saveWithoutEditWritesTheRules()
{
    QFETCH(QString, rule);
    Plant plant;
    Answers answers;
    // Both cases store a value that the save has to correct by itself: a lot that must be cleared,
    // or a justification that must become the description of the reason, here "Hematoma" in place
    // of "Texto antigo".
    if (rule == QLatin1String("lot")) {
        plant.setGta(detalhetest::kGta, "ID_LOTE_ABATE", detalhetest::kLote1);
    } else {
        // The reason must exist in its table, because the save takes the justification from its
        // description by way of the code HEM.
        plant.exec(QStringLiteral("INSERT INTO TAVRO_PEC.MOTIVO_DESCLASSIFICACAO (SIGLA, CODIGO, DESCRICAO) "
                                  "VALUES ('HEM', 20, 'Hematoma')"));
        plant.setGta(detalhetest::kGta, "DESCLASSIFICADO", 1);
        plant.setGta(detalhetest::kGta, "MOTIVO_DESCLASSIFICACAO", QStringLiteral("HEM"));
        plant.setGta(detalhetest::kGta, "JUSTIFICATIVA", QStringLiteral("Texto antigo"));
    }
    Screen s;
    // opened and saved with "&Grava", nothing typed
    QVERIFY(s.alter(detalhetest::kGta, [&](Detail& d) { d.w<QToolButton>("B_Grava")->click(); }));
    if (rule == QLatin1String("lot"))
        QVERIFY(plant.gtaColumn(detalhetest::kGta, "ID_LOTE_ABATE").isNull());
    else
        QCOMPARE(plant.gtaColumn(detalhetest::kGta, "JUSTIFICATIVA").toString(), QStringLiteral("Hematoma"));
    QVERIFY2(answers.texts().isEmpty(), qPrintable(answers.texts().join(QLatin1Char('\n'))));
    QVERIFY2(answers.errors.isEmpty(), qPrintable(answers.errors.join(QLatin1Char('\n'))));
}

void TestLotesDetalhe::listOpensWithTheRowRule()
{
    Plant plant;
    Answers answers;
    // no receipt of the day has a GTA: whichever row is current, only "&Novo" is offered
    plant.exec(QStringLiteral("DELETE FROM TAVRO_PEC.GTA"));
    Screen s;
    // Receipts are listed even when they have no permit, so deleting the permits leaves rows on
    // which the buttons can be judged; an empty list would disable them for another reason.
    QVERIFY(s.list.MainTable->recordCount() >= 3);
    // Nothing has been clicked or scrolled yet, so the state of the buttons has to come from the
    // opening of the list itself.
    QVERIFY(s.list.MainTable->fieldByName(QStringLiteral("ID_GTA"))->isNull());
    QVERIFY(s.button("B_Novo")->isEnabled());
    QVERIFY(!s.button("B_Altera")->isEnabled());
    QVERIFY(!s.button("B_Exclui")->isEnabled());
    // The menu action is separate from the button and has to follow the same rule, or a permit
    // could be deleted from the menu where the button refuses it.
    QVERIFY(!s.list.findChild<QAction*>(QStringLiteral("Exclui1"))->isEnabled());
    QVERIFY2(answers.errors.isEmpty(), qPrintable(answers.errors.join(QLatin1Char('\n'))));
}

// Supplies main() with an application object and runs the slots. The class is declared in this
// source file and not in a header, so the moc output has to be included after it for its signals,
// slots and meta-object to be compiled.
QTEST_MAIN(TestLotesDetalhe)
#include "tst_lotesdetalhe.moc"

// The detail screen base editing one reason of a list's query, on both backends: a new row saved
// in one transaction with OnCommit, a failed save rolled back with the row in edit and the screen
// open, ExcluiRegistro with and without asking, the read-only mode saved and restored, the
// unsaved-changes question with the typed value written back once before it, B_Novo saving and
// starting another row, the consultation, the child-grid keys, and the texts in three languages.
#include "ScreenFixtures.h"

#include "db/DbError.h"
#include "host/LangDispatcher.h"
#include "widgets/MessageService.h"

#include <QDir>
#include <QTest>

using namespace fixtures;
using widgets::MessageService;
using widgets::MsgButton;
using State = db::Query::State;

// The screens reach the database through m_conn, while the checks read through m_db->db(). Both
// end in the same session, so a row that is written but not committed would show in a check too;
// that is why the tests also look at inTransaction(). Only transactions begun through m_conn are
// counted. NovoRegistro, AlteraRegistro and ConsultaRegistro return once the screen is closed, so
// each test hands its user steps to whenShown first, copies what it sees during the steps into
// locals, and compares them afterwards.
class TstDetailGrid5 : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void newRowSavedInOneTransaction();
    void failedSaveRolledBack();
    void excluiRegistro_data();
    void excluiRegistro();
    void failedDeleteBringsTheRowBack();
    void readOnlyModeSavedAndRestored();
    void readOnlyModeFreezesPlainGridsOnly();
    void unsavedChangesQuestion_data();
    void unsavedChangesQuestion();
    void novoSavesAndStartsAnother();
    void consultaRegistro();
    void childGridKeys();
    void languages();

private:
    // Valid only between init() and cleanup(): the query belongs to m_owner and is made anew for
    // each test.
    db::Query& rows() { return *m_rows; }
    // Moves the cursor of the shared query. The screen's methods work on the current row, so this
    // must succeed before a row is altered, deleted or consulted.
    bool selectRow(const QString& sigla) { return m_rows->locate(QStringLiteral("SIGLA"), sigla); }
    // Reads the table rather than the query, so a value that is only held in the cached updates
    // does not pass for a saved one. A missing row gives an empty string, the same as an empty
    // description.
    QString descricaoInDb(const QString& sigla)
    {
        const db::ResultSet r = m_db->db().query(
            QStringLiteral("select DESCRICAO from TAVRO_PEC.MOTIVO_DESCLASSIFICACAO where SIGLA = :S"),
            db::Params().setText("S", sigla));
        return r.isEmpty() ? QString() : r.rows.first().first().toString();
    }
    // Types text into an edit of the open screen as the user does, replacing what it shows.
    static void type(QWidget* screen, widgets::DBEdit* edit, const QString& text)
    {
        // Keys reach an edit reliably only in the active window. When this check fails it leaves
        // type() alone: the failure is recorded, but the caller's next step still runs.
        QVERIFY(QTest::qWaitForWindowActive(screen));
        edit->setFocus();
        QTRY_VERIFY(edit->hasFocus());
        // The first key replaces the selection. An empty text sends no key, so the old value would
        // stay.
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }

    std::unique_ptr<TestDb> m_db;
    std::unique_ptr<CountingConnection> m_conn;
    // Parent of the query, its update statements and the data source, so one reset frees all
    // three. They use m_conn and must go before it.
    std::unique_ptr<QObject> m_owner;
    db::Query* m_rows = nullptr;
    widgets::DataSource* m_source = nullptr;
    std::unique_ptr<ErrorCapture> m_errors;
    std::unique_ptr<MessageAnswers> m_messages;
    QList<bool> m_commits; // OnCommit's argument, for each call made inside a transaction
};

void TstDetailGrid5::initTestCase()
{
    // One database serves the whole run; what separates the tests is the deleting and seeding in
    // init().
    m_db = std::make_unique<TestDb>();
    // languages() saves its pictures here, and saving an image does not create a directory. The
    // path is relative to the working directory.
    QDir().mkpath(QStringLiteral("screenshots"));
}

// Rebuilds rows, permissions, query and message capture before each test, since the screens really
// commit and one test's rows would otherwise reach the next. The rows must be seeded before the
// query opens.
void TstDetailGrid5::init()
{
    db::Connection& c = m_db->db();
    // The order matters: the link table goes first, because its row for FEB would stop the reasons
    // from being deleted.
    for (const char* t : {"TAVRO_PEC.DESTINO_ABATE_MOTIVO", "TAVRO_PEC.DESTINO_ABATE", "TAVRO_PEC.MOTIVO_DESCLASSIFICACAO",
                          "TAVRO.USUARIO_PERMISSAO", "TAVRO_FIS.EMPRESA"})
        c.execute(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
    seed(c);
    // Nothing is forbidden by default; a test of the read-only mode sets its own permissions
    // before it creates the screen.
    setPermissions(c, false, false, false);

    // the list's query as a browse screen holds it
    m_conn = std::make_unique<CountingConnection>(c);
    m_owner = std::make_unique<QObject>();
    m_rows = new db::Query(m_conn.get(), m_owner.get());
    m_rows->setSql(kMotivos);
    // Posted changes wait in the query until the screen applies them, which is what lets the tests
    // ask updatesPending() after a save, a refusal or a failure.
    m_rows->setCachedUpdates(true);
    auto* upd = new db::UpdateSql(m_owner.get());
    setUpdateStatements(upd);
    m_rows->setUpdateObject(upd);
    // Holds four rows, ANO, DEF, FEB and LES, because the query leaves out the inactive OLD. The
    // record counts in the tests start from this 4, while siglas() has no such filter and returns
    // five.
    m_rows->open();
    m_source = new widgets::DataSource(m_rows, m_owner.get());

    m_errors = std::make_unique<ErrorCapture>();
    m_commits.clear();
    // The history is static and outlives a test, so boxes from the previous one would spoil the
    // counts.
    MessageService::clearHistory();
    // unexpected boxes get OK, questions included; a test queues the answers it wants
    m_messages = std::make_unique<MessageAnswers>(widgets::MsgButton::Ok);
}

// Takes things down in the reverse order of init(): the query points to m_conn, so m_owner has to
// be reset before the connection is.
void TstDetailGrid5::cleanup()
{
    m_messages.reset();
    m_errors.reset();
    m_owner.reset();
    m_conn.reset();
}

void TstDetailGrid5::cleanupTestCase() { m_db.reset(); }

void TstDetailGrid5::newRowSavedInOneTransaction()
{
    TestDetail d(m_conn.get(), m_source);
    // Calls are recorded only while a transaction is open. The expected list {false} therefore
    // proves three things at once: one call, made before the commit, for a save and not a
    // deletion.
    d.OnCommit = [this](bool del) {
        if (m_conn->inTransaction())
            m_commits << del;
    };
    whenShown(&d, [&] {
        QCOMPARE(rows().state(), State::Insert);
        // The focus may arrive only after the window becomes active, so the check waits for it
        // instead of failing at the first look.
        QVERIFY(d.sigla->hasFocus() || QTest::qWaitFor([&] { return d.sigla->hasFocus(); }));
        type(&d, d.sigla, QStringLiteral("NOV"));
        type(&d, d.descricao, QStringLiteral("Nova"));
        d.B_Grava->click(); // while the description still has the focus
    });
    d.NovoRegistro(rows());

    QVERIFY(m_errors->errors.isEmpty());
    QVERIFY(!d.isVisible());
    QCOMPARE(descricaoInDb(QStringLiteral("NOV")), QStringLiteral("Nova"));
    QCOMPARE(m_commits, QList<bool>{false});
    QCOMPARE(m_conn->started, 1);
    QVERIFY(!m_conn->inTransaction());
    QCOMPARE(rows().state(), State::Browse);
    QVERIFY(!rows().updatesPending());
    // The click does not take the focus out of the description, so the save itself has to run the
    // exit handler. Exactly 1 also shows that closing the screen did not run it a second time.
    QCOMPARE(d.exits, 1);
    QVERIFY(MessageService::history().isEmpty());
}

// Saves a new row under the existing key FEB, then corrects the key to REP in the same modal
// session and saves again. The second save proves that the failure left a row that can still be
// edited and applied.
void TstDetailGrid5::failedSaveRolledBack()
{
    TestDetail d(m_conn.get(), m_source);
    QStringList before;
    bool openAfterFailure = false;
    State stateAfterFailure = State::Inactive;
    bool transactionAfterFailure = true;
    whenShown(&d, [&] {
        type(&d, d.sigla, QStringLiteral("FEB")); // a key that exists
        type(&d, d.descricao, QStringLiteral("Repetida"));
        // Read before the first click, to show that typing alone has put nothing in the table.
        before = siglas(m_db->db());
        d.B_Grava->click();
        openAfterFailure = d.isVisible();
        // Edit and not Insert: after the failure the row is already in the query and is being
        // corrected there.
        stateAfterFailure = rows().state();
        transactionAfterFailure = m_conn->inTransaction();
        // the user corrects the key and saves again
        type(&d, d.sigla, QStringLiteral("REP"));
        d.B_Grava->click();
    });
    d.NovoRegistro(rows());

    // Only the first save may report an error; a second entry would mean that REP failed too.
    QCOMPARE(m_errors->errors.size(), 1);
    QVERIFY(openAfterFailure);
    QCOMPARE(stateAfterFailure, State::Edit);
    QVERIFY(!transactionAfterFailure);
    QCOMPARE(before, (QStringList{"ANO", "DEF", "FEB", "LES", "OLD"}));
    QCOMPARE(siglas(m_db->db()), (QStringList{"ANO", "DEF", "FEB", "LES", "OLD", "REP"}));
    QCOMPARE(descricaoInDb(QStringLiteral("FEB")), QStringLiteral("Febre"));
    QCOMPARE(descricaoInDb(QStringLiteral("REP")), QStringLiteral("Repetida"));
    QVERIFY(!d.isVisible());
}

// retorno stands in for the answer when no question is asked: 6 deletes, 7 and 1 do not. The two
// asked rows pass the opposite of the user's answer, 7 with Yes and 6 with No, so they pass only
// if the answer overrides retorno.
void TstDetailGrid5::excluiRegistro_data()
{
    QTest::addColumn<bool>("pergunta");
    QTest::addColumn<int>("retorno");
    QTest::addColumn<int>("answer"); // the user's answer when asked
    QTest::addColumn<bool>("deleted");

    QTest::newRow("no question, 6: deleted") << false << 6 << int(MsgButton::None) << true;
    QTest::newRow("no question, 7: nothing") << false << 7 << int(MsgButton::None) << false;
    QTest::newRow("no question, 1: nothing") << false << 1 << int(MsgButton::None) << false;
    QTest::newRow("asked, yes: deleted") << true << 7 << int(MsgButton::Yes) << true;
    QTest::newRow("asked, no: nothing") << true << 6 << int(MsgButton::No) << false;
}

void TstDetailGrid5::excluiRegistro()
{
    QFETCH(bool, pergunta);
    QFETCH(int, retorno);
    QFETCH(int, answer);
    QFETCH(bool, deleted);

    TestDetail d(m_conn.get(), m_source);
    d.OnCommit = [this](bool del) {
        if (m_conn->inTransaction())
            m_commits << del;
    };
    QVERIFY(selectRow(QStringLiteral("DEF")));
    // Queued only when a question is due. An unexpected box would get the default OK and still
    // show up in the history count.
    if (pergunta)
        m_messages->next << MsgButton(answer);

    d.ExcluiRegistro(rows(), pergunta, retorno);

    QCOMPARE(MessageService::history().size(), pergunta ? 1 : 0);
    if (pergunta) {
        const widgets::MessageRequest& q = MessageService::history().first();
        QCOMPARE(q.text, QStringLiteral("Deseja excluir registro?"));
        QCOMPARE(q.icon, widgets::MsgIcon::Question);
        QCOMPARE(q.buttons, MsgButton::Yes | MsgButton::No);
    }
    // Checked in the table and then in the query, since a deletion could reach one and not the
    // other. With deleted true, DEF must be gone from both.
    QCOMPARE(siglas(m_db->db()).contains(QStringLiteral("DEF")), !deleted);
    QCOMPARE(rows().locate(QStringLiteral("SIGLA"), QStringLiteral("DEF")), !deleted);
    QCOMPARE(m_conn->started, deleted ? 1 : 0); // an answer No starts no transaction
    QCOMPARE(m_commits, deleted ? QList<bool>{true} : QList<bool>{});
    QVERIFY(!m_conn->inTransaction());
    QVERIFY(!rows().updatesPending());
}

// A direct call to ExcluiRegistro lets the database error through to its caller, unlike a failed
// save from the button, which ends up in m_errors. The row had already left the query's list, so
// the count of 4 and the successful locate show that it was put back.
void TstDetailGrid5::failedDeleteBringsTheRowBack()
{
    TestDetail d(m_conn.get(), m_source);
    QVERIFY(selectRow(QStringLiteral("FEB"))); // a slaughter destination uses it
    QVERIFY_THROWS_EXCEPTION(db::DbError, d.ExcluiRegistro(rows(), false, TestDetail::mrYes));
    QVERIFY(siglas(m_db->db()).contains(QStringLiteral("FEB")));
    QCOMPARE(rows().recordCount(), 4);
    QVERIFY(rows().locate(QStringLiteral("SIGLA"), QStringLiteral("FEB")));
    QVERIFY(!rows().updatesPending());
    QVERIFY(!m_conn->inTransaction());
}

void TstDetailGrid5::readOnlyModeSavedAndRestored()
{
    // Only altering is forbidden. Inserting stays allowed, which the new record at the end of the
    // test relies on.
    setPermissions(m_db->db(), false, true, false);
    TestDetail d(m_conn.get(), m_source);
    d.children->setEditingEnabled(true);
    QVERIFY(selectRow(QStringLiteral("DEF")));

    // Lists the object names of whatever is enabled, in a fixed order, so that one comparison
    // covers buttons, menu actions and the child grid together.
    const auto commands = [&d] {
        QStringList on;
        for (QObject* o : QList<QObject*>{d.B_Novo, d.B_Grava, d.B_Sair, d.extra, d.own})
            if (static_cast<QWidget*>(o)->isEnabled())
                on << o->objectName();
        for (QAction* a : {d.Novo1, d.Grava1, d.Sair1, d.Adiciona1, d.Modifica1, d.Exclui1, d.Exporta1})
            if (a->isEnabled())
                on << a->objectName();
        if (d.children->isEditingEnabled())
            on << d.children->objectName();
        return on;
    };
    // b_Extra is missing because the screen itself disables it. A restore that simply enabled
    // everything would add it to the list and fail the comparison.
    const QStringList designed{"B_Novo", "B_Grava", "B_Sair", "b_Proprio", "Novo1", "Grava1", "Sair1",
                               "Adiciona1", "Modifica1", "Exclui1", "Exporta1", "GridFilhos"};
    // leaving and exporting a child grid's rows read only: they stay
    const QStringList readOnly{"B_Sair", "b_Proprio", "Sair1", "Exporta1"};
    QCOMPARE(commands(), designed);

    // twice without the alter permission: the screen is read-only, the edits stay editable, and
    // closing after typing neither asks nor saves
    for (int use = 1; use <= 2; ++use) {
        QStringList during;
        whenShown(&d, [&] {
            during = commands();
            QVERIFY(d.descricao->isEnabled() && !d.descricao->isReadOnly());
            type(&d, d.descricao, QStringLiteral("Alterado"));
            d.B_Sair->click();
        });
        d.AlteraRegistro(rows());
        QCOMPARE(during, readOnly);
        QCOMPARE(d.shows, use); // the show handler is attached again for each alter
        QVERIFY(MessageService::history().isEmpty());
        QCOMPARE(rows().state(), State::Browse);
        QCOMPARE(descricaoInDb(QStringLiteral("DEF")), QStringLiteral("Defeito"));
    }
    // Closing does not end the read-only mode; the states come back only when the next new record
    // starts.
    QCOMPARE(commands(), readOnly);

    // the next new record has every state back as designed, and its show handler
    QStringList during;
    whenShown(&d, [&] {
        during = commands();
        d.B_Sair->click();
    });
    d.NovoRegistro(rows());
    QCOMPARE(during, designed);
    // Two alters and one new record, each running the show handler once.
    QCOMPARE(d.shows, 3);
    QCOMPARE(commands(), designed);
}

void TstDetailGrid5::readOnlyModeFreezesPlainGridsOnly()
{
    setPermissions(m_db->db(), false, true, false);
    TestDetail d(m_conn.get(), m_source);
    // beside the plain grid, a grid of the grid library's family
    auto* library = new widgets::DBGrid(d.clientArea());
    library->setObjectName(QStringLiteral("DTVLibrary"));
    library->setFamily(widgets::DBGrid::Family::GridLibrary);
    d.clientArea()->layout()->addWidget(library);
    library->setEditingEnabled(true);
    d.children->setEditingEnabled(true);
    QVERIFY(selectRow(QStringLiteral("DEF")));

    // Each flag starts as the opposite of what is expected, so the test fails if the action never
    // runs.
    bool plainDuring = true, libraryDuring = false;
    whenShown(&d, [&] {
        plainDuring = d.children->isEditingEnabled();
        libraryDuring = library->isEditingEnabled();
        d.B_Sair->click();
    });
    d.AlteraRegistro(rows());
    QVERIFY(!plainDuring);
    QVERIFY(libraryDuring);

    // a new record gives the plain grid its state back; the other was never touched
    whenShown(&d, [&] {
        plainDuring = d.children->isEditingEnabled();
        libraryDuring = library->isEditingEnabled();
        d.B_Sair->click();
    });
    d.NovoRegistro(rows());
    QVERIFY(plainDuring);
    QVERIFY(libraryDuring);
}

// The failing save types FEB into the key of DEF, which collides with the existing reason. In the
// rows where closes is false the screen must survive the answer, and inDb is still the seeded
// Defeito.
void TstDetailGrid5::unsavedChangesQuestion_data()
{
    QTest::addColumn<QString>("edit");   // the edit typed in, left with the focus in it
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("closes");
    QTest::addColumn<QString>("inDb");   // DESCRICAO of DEF afterwards

    QTest::newRow("yes: saved") << "DBEditDESCRICAO" << "Defeituoso" << int(MsgButton::Yes) << true << true << "Defeituoso";
    QTest::newRow("no: dropped") << "DBEditDESCRICAO" << "Defeituoso" << int(MsgButton::No) << true << true << "Defeito";
    QTest::newRow("cancel: stays open") << "DBEditDESCRICAO" << "Defeituoso" << int(MsgButton::Cancel) << true << false
                                        << "Defeito";
    QTest::newRow("yes, the save fails: stays open") << "DBEditSIGLA" << "FEB" << int(MsgButton::Yes) << true << false
                                                     << "Defeito";
    QTest::newRow("nothing typed: no question") << "DBEditDESCRICAO" << "" << int(MsgButton::None) << false << true
                                                << "Defeito";
}

void TstDetailGrid5::unsavedChangesQuestion()
{
    QFETCH(QString, edit);
    QFETCH(QString, typed);
    QFETCH(int, answer);
    QFETCH(bool, asked);
    QFETCH(bool, closes);
    QFETCH(QString, inDb);

    TestDetail d(m_conn.get(), m_source);
    QVERIFY(selectRow(QStringLiteral("DEF")));
    auto* e = d.findChild<widgets::DBEdit*>(edit);
    // what the question finds when it is asked
    QVariant valueWhenAsked;
    int exitsWhenAsked = -1;
    // Takes the place of the queued answers, because the field and the exit counter have to be
    // read at the moment the question appears. By the time the screen has closed, both could have
    // changed.
    MessageService::setResponder([&](const widgets::MessageRequest&) {
        valueWhenAsked = e->field()->value();
        exitsWhenAsked = d.exits;
        return MsgButton(answer);
    });
    bool open = false;
    State state = State::Inactive;
    bool focusBack = false;
    whenShown(&d, [&] {
        if (!typed.isEmpty())
            type(&d, e, typed);
        // Clicked with the focus still in the edit, so the typed value reaches the field only if
        // closing writes it back before asking.
        d.B_Sair->click();
        open = d.isVisible();
        state = rows().state();
        focusBack = e->hasFocus();
        // Without this second exit the modal loop would go on. It asks once more, so the history
        // then holds two questions; the checks below use the first.
        if (open) {
            // leave for good, dropping the changes
            MessageService::setResponder([](const widgets::MessageRequest&) { return MsgButton::No; });
            d.B_Sair->click();
        }
    });
    d.AlteraRegistro(rows());

    QCOMPARE(MessageService::history().isEmpty(), !asked);
    if (asked) {
        const widgets::MessageRequest& q = MessageService::history().first();
        QCOMPARE(q.text, QStringLiteral("Dados alterados. Deseja gravar o registro?"));
        QCOMPARE(q.icon, widgets::MsgIcon::Question);
        QCOMPARE(q.buttons, MsgButton::Yes | MsgButton::No | MsgButton::Cancel);
        // the typed value was in the field, and its exit checks had run once
        QCOMPARE(valueWhenAsked.toString(), typed);
        // TestDetail counts exits of the description only, so typing in the key edit leaves the
        // counter at 0.
        QCOMPARE(exitsWhenAsked, edit == QLatin1String("DBEditDESCRICAO") ? 1 : 0);
    }
    QCOMPARE(open, !closes);
    if (!closes) {
        QCOMPARE(state, State::Edit);
        QVERIFY(focusBack);
    }
    // One error is expected only when the user said yes and the screen stayed open, which is the
    // save under the key FEB.
    QCOMPARE(m_errors->errors.size(), answer == int(MsgButton::Yes) && !closes ? 1 : 0);
    QCOMPARE(descricaoInDb(QStringLiteral("DEF")), inDb);
    QVERIFY(!m_conn->inTransaction());
    QVERIFY(!rows().updatesPending());
    QCOMPARE(rows().state(), State::Browse);
    QVERIFY(!d.isVisible());
}

void TstDetailGrid5::novoSavesAndStartsAnother()
{
    TestDetail d(m_conn.get(), m_source);
    int showsAfterNovo = 0;
    State stateAfterNovo = State::Inactive;
    bool focusInFirst = false;
    whenShown(&d, [&] {
        type(&d, d.sigla, QStringLiteral("AAA"));
        type(&d, d.descricao, QStringLiteral("Primeira"));
        d.B_Novo->click();
        // Read straight after the click, inside the same modal loop: B_Novo must have saved AAA,
        // run the show handler a second time and begun the next row without closing the screen.
        showsAfterNovo = d.shows;
        stateAfterNovo = rows().state();
        focusInFirst = d.sigla->hasFocus();
        type(&d, d.sigla, QStringLiteral("BBB"));
        type(&d, d.descricao, QStringLiteral("Segunda"));
        // Saves the second row through the menu action, so that both ways of giving a command are
        // used.
        d.Grava1->trigger();
    });
    d.NovoRegistro(rows());

    QVERIFY(m_errors->errors.isEmpty());
    QCOMPARE(showsAfterNovo, 2);
    QCOMPARE(stateAfterNovo, State::Insert);
    QVERIFY(focusInFirst);
    QCOMPARE(descricaoInDb(QStringLiteral("AAA")), QStringLiteral("Primeira"));
    QCOMPARE(descricaoInDb(QStringLiteral("BBB")), QStringLiteral("Segunda"));
    // One transaction for AAA and one for BBB; with the four seeded reasons the query then holds 6
    // rows.
    QCOMPARE(m_conn->started, 2);
    QCOMPARE(rows().recordCount(), 6);
}

void TstDetailGrid5::consultaRegistro()
{
    TestDetail d(m_conn.get(), m_source);
    d.Novo1->setEnabled(false); // a state of the screen's own, given back as it was
    QVERIFY(selectRow(QStringLiteral("LES")));
    QList<bool> during;
    State stateDuring = State::Inactive;
    whenShown(&d, [&] {
        during = {d.B_Grava->isEnabled(), d.B_Novo->isEnabled(), d.Grava1->isEnabled(), d.Novo1->isEnabled(),
                  d.B_Sair->isEnabled()};
        stateDuring = rows().state();
        QTest::keyClick(&d, Qt::Key_Escape);
    });
    d.ConsultaRegistro(rows());

    QCOMPARE(during, (QList<bool>{false, false, false, false, true}));
    QCOMPARE(stateDuring, State::Browse);
    // Novo1 was switched off before the consultation and must come back switched off, while the
    // other three come back on. Enabling all of them on the way out would fail here.
    QCOMPARE((QList<bool>{d.B_Grava->isEnabled(), d.B_Novo->isEnabled(), d.Grava1->isEnabled(), d.Novo1->isEnabled()}),
             (QList<bool>{true, true, true, false}));
    QVERIFY(!d.isVisible());
    QVERIFY(MessageService::history().isEmpty());
}

void TstDetailGrid5::childGridKeys()
{
    TestDetail d(m_conn.get(), m_source);
    int modifica = 0;
    QObject::connect(d.Modifica1, &QAction::triggered, &d, [&] { ++modifica; });
    // A second query on the same connection gives the child grid rows of its own, so that moving
    // in it leaves the row being inserted alone.
    auto* childRows = new db::Query(m_conn.get(), &d);
    childRows->setSql(kMotivos);
    childRows->open();
    d.children->setDataSource(new widgets::DataSource(childRows, &d));
    int showsAfterGridKeys = -1, adicionaAfterGridKeys = -1, modificaAfterGridKeys = -1;
    int columnAfterEnter = -1;
    State stateAfterIns = State::Inactive;
    whenShown(&d, [&] {
        QVERIFY(QTest::qWaitForWindowActive(&d));
        d.children->setFocus();
        QTRY_VERIFY(d.children->hasFocus());
        // Starts in column 0, so columnAfterEnter is still 0 only if Enter did not move to the
        // next column.
        d.children->setCurrentIndex(d.children->model()->index(0, 0));
        // in the child grid: its menu's commands, not the screen's new record nor Enter's next column
        QTest::keyClick(d.children, Qt::Key_Insert);
        QTest::keyClick(d.children, Qt::Key_Return);
        // Taken before the second half of the action, where Ins in the key edit raises shows from
        // 1 to 2.
        showsAfterGridKeys = d.shows;
        adicionaAfterGridKeys = d.adiciona;
        modificaAfterGridKeys = modifica;
        columnAfterEnter = d.children->currentColumn();
        stateAfterIns = rows().state();
        // elsewhere Ins is the screen's new record: B_Novo saves KEY and begins another row
        type(&d, d.sigla, QStringLiteral("KEY"));
        QTest::keyClick(d.sigla, Qt::Key_Insert);
        QTest::keyClick(d.sigla, Qt::Key_Escape);
    });
    d.NovoRegistro(rows());

    QCOMPARE(adicionaAfterGridKeys, 1);
    QCOMPARE(modificaAfterGridKeys, 1);
    QCOMPARE(showsAfterGridKeys, 1);
    QCOMPARE(columnAfterEnter, 0);
    QCOMPARE(stateAfterIns, State::Insert);
    QCOMPARE(d.shows, 2);
    QVERIFY(siglas(m_db->db()).contains(QStringLiteral("KEY")));
    // Esc left the untouched new row without a question, and it is gone
    QVERIFY(MessageService::history().isEmpty());
    QVERIFY(!d.isVisible());
    QCOMPARE(rows().state(), State::Browse);
    // The four seeded rows and KEY; the empty row begun after it does not count.
    QCOMPARE(rows().recordCount(), 5);
}

void TstDetailGrid5::languages()
{
    host::LangDispatcher languages;
    TestDetail d(m_conn.get(), m_source);
    QVERIFY(selectRow(QStringLiteral("ANO")));

    struct Case {
        int language;
        QStringList texts; // B_Novo, B_Grava, B_Sair, Adiciona1, Modifica1, Exclui1
        QString deleteQuestion; // as the screens' design gives it, in each language
        const char* shot;
        QString hint; // B_Grava's
    };
    const Case cases[] = {
        {1, {"&Novo", "&Grava", "&Sair", "&Adiciona", "&Modifica", "&Exclui"}, "Deseja excluir registro?", "detailgrid5_pt.png",
         "Gravar e fechar a tela"},
        {3, {"&New", "&Save", "E&xit", "&Adds", "&Modify", "&Delete"}, "Do you delete record?", "detailgrid5_en.png",
         "Save and close the screen"},
        {2, {"&Nuevo", "&Graba", "&Salir", "&Añade", "&Modifica", "&Borra"}, "Desea borrar el registro?", nullptr,
         "Grabar y cerrar la pantalla"},
    };
    for (const Case& c : cases) {
        languages.setActiveLanguage(c.language);
        // The new texts may arrive through the event loop, so this waits for one of them. The exit
        // button suits the wait because its text changes at each switch, from &Sair to E&xit to
        // &Salir, whereas &Modifica is the same in two languages and could match too early.
        QTRY_COMPARE(d.B_Sair->text(), c.texts.at(2));
        QCOMPARE((QStringList{d.B_Novo->text(), d.B_Grava->text(), d.B_Sair->text(), d.Adiciona1->text(),
                              d.Modifica1->text(), d.Exclui1->text()}),
                 c.texts);
        QCOMPARE(d.Novo1->text(), c.texts.at(0));
        QCOMPARE(d.Sair1->text(), c.texts.at(2));
        QCOMPARE(d.B_Grava->toolTip(), c.hint);
        // The Spanish case has no picture and therefore skips opening the screen.
        if (c.shot) {
            QString saved;
            whenShown(&d, [&] {
                d.descricao->setFocus();
                saved = d.grab().save(QStringLiteral("screenshots/") + QLatin1String(c.shot)) ? "ok" : "failed";
                d.B_Sair->click();
            });
            d.AlteraRegistro(rows());
            QCOMPARE(saved, QStringLiteral("ok"));
        }
        // Leaves only this language's question in the history, so first() cannot return the one
        // asked in the previous round.
        MessageService::clearHistory();
        // Answering no keeps ANO in place, since the next round needs a current row to alter and
        // to ask about.
        m_messages->next << MsgButton::No;
        d.ExcluiRegistro(rows(), true);
        QCOMPARE(MessageService::history().first().text, c.deleteQuestion);
    }
    // Goes back to language 1, whose texts the other tests expect.
    languages.setActiveLanguage(1);
}

QTEST_MAIN(TstDetailGrid5)
#include "tst_detailgrid5.moc"

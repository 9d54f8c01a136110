// The flows of a clerk through the module's library loaded as the host program loads it: the
// application object first, then dlopen, DBSync with a fresh demo plant and its hand-over rows, the
// list opened through Ex_F_LotesRastreadosD7, and every window driven through its widgets by
// objectName. What only a library loaded after start-up shows (its load-time code running before the
// initialisers of its other parts) is caught here and nowhere else.

#include "DemoPlant.h"
#include "LoadedModule.h"
#include "PtyPair.h"
#include "TestDb.h"

#include "db/Connection.h"

#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

namespace {

using Shown = LoadedModule::Shown;

// These are objectNames, compared as text with those of the windows the library creates. A window
// renamed in the module has to be renamed here too, or the waits for it find nothing.
const QString kList = QStringLiteral("F_LotesRastreadosD7");
const QString kGtaScreen = QStringLiteral("F_LotesRastreadosD7Detalhe");
const QString kSearch = QStringLiteral("F_PesquisaGlobal5");
const QString kBox = QStringLiteral("MessageBox");
// This is the key ID_GTA, used to count the permit's animals. The grids show NUMERO_GTA, the
// constant below, so the two must not be swapped in a check.
constexpr qint64 kSiblingGta = 990001; // a second permit of the chosen permit's order, made by the set-up
constexpr qint64 kSiblingNumber = 9990001;
// The set-up inserts this many DIAs and picks a receipt of at least kDias + 5, that is 8, heads;
// the DIA grid is expected to show exactly this many rows.
constexpr int kDias = 3; // the animals of the chosen permit

// Gives null with a warning instead of failing: QVERIFY returns from the enclosing function
// without a value, so it cannot be used in one that returns a pointer. Callers check the result
// themselves.
template <class T = QWidget>
T* need(QWidget* root, const char* name)
{
    T* w = LoadedModule::child<T>(root, QString::fromLatin1(name));
    if (!w)
        qWarning("no %s in %s", name, root ? qPrintable(root->objectName()) : "(none)");
    return w;
}

// A missing button only warns, so the failure appears at the next check. A click runs the
// connected slots before it returns; clicks that open a modal window are therefore passed to
// LoadedModule::onModal as a function, not made directly.
void click(QWidget* root, const char* name)
{
    if (auto* b = need<QAbstractButton>(root, name))
        b->click();
}

// The column of a grid whose caption is caption, or -1.
int columnOf(QAbstractItemView* view, const QString& caption)
{
    // With a null view or a view without a model m stays null, the loop is never entered and the
    // result is -1.
    QAbstractItemModel* m = view ? view->model() : nullptr;
    for (int c = 0; m && c < m->columnCount(); ++c)
        if (m->headerData(c, Qt::Horizontal).toString() == caption)
            return c;
    return -1;
}

// Reads the text the grid displays, not the stored value. A null view or model gives an empty
// string, which callers must not mistake for an empty cell.
QString cell(QAbstractItemView* view, int row, int column)
{
    return view && view->model() ? view->model()->index(row, column).data().toString() : QString();
}

// In a search dialog: the first row chosen, as Enter on it chooses it; the value of its column
// caption is kept in chosen.
LoadedModule::Steps pickFirst(const QString& caption, QString* chosen)
{
    // The caption is copied because the steps run after pickFirst has returned; chosen is only a
    // pointer, so the caller's string must outlive the dialog. A QVERIFY that fails in here leaves
    // the steps, not the test, which is why the callers check chosen or the returned Shown
    // afterwards.
    return [caption, chosen](QWidget* dialog) {
        auto* grid = need<QAbstractItemView>(dialog, "DBGrid1");
        QVERIFY(grid);
        // The rows may arrive after the dialog is shown, so this keeps the event loop running
        // until there is at least one.
        QTRY_VERIFY(grid->model() && grid->model()->rowCount() > 0);
        const int column = columnOf(grid, caption);
        // Gathered only for the failure message, so that a caption that was renamed or translated
        // can be seen at once.
        QStringList captions;
        for (int c = 0; c < grid->model()->columnCount(); ++c)
            captions << grid->model()->headerData(c, Qt::Horizontal).toString();
        QVERIFY2(column >= 0, qPrintable(caption + QStringLiteral(" is not among ") + captions.join(QLatin1Char('|'))));
        // The row must be current before OK1 is triggered below, since the choice is made from the
        // current row.
        grid->setCurrentIndex(grid->model()->index(0, column));
        *chosen = cell(grid, 0, column);
        auto* ok = dialog->findChild<QAction*>(QStringLiteral("OK1"));
        QVERIFY(ok);
        ok->trigger();
    };
}

// Leaves a screen with its exit button; a question on the way (unsaved changes) is answered No.
void leave(QWidget* screen, const char* exitButton = "B_Sair")
{
    // A null or already closed screen is left alone, so leaving twice does no harm and a step that
    // closed the screen itself can still be followed by leave.
    if (!screen || !screen->isVisible())
        return;
    // Must exist before the click: the question would open inside it and hold it until answered.
    // Nobody waits for the question, because a screen without changes closes without one.
    // Answering No means that whatever the steps did not save is dropped.
    LoadedModule::Expect question(kBox, LoadedModule::answer(QMessageBox::No));
    click(screen, exitButton);
    QTRY_VERIFY(!screen->isVisible());
}

// In a file dialog: the path written in its name box, then "Abrir" or "Salvar". (selectFile leaves
// the box as it is once the box has the focus, which the dialog gives it a moment after it shows.)
LoadedModule::Steps chooseFile(const QString& path)
{
    return [path](QWidget* d) {
        auto* name = need<QLineEdit>(d, "fileNameEdit");
        QVERIFY(name);
        name->setText(path);
        // accept() is public in QDialog but protected in QFileDialog; called through the base it
        // still reaches the file dialog's own version, which checks the path.
        static_cast<QDialog*>(d)->accept(); // as the dialog's button does
        // A file dialog that does not take the path stays open, so being hidden is the sign that
        // it was accepted.
        QVERIFY(!d->isVisible());
    };
}

// In the reasons' chooser: every reason ticked and confirmed; how many were offered is kept.
LoadedModule::Steps chooseAllReasons(int* offered)
{
    return [offered](QWidget* d) {
        auto* grid = need<QAbstractItemView>(d, "cxGrid1");
        QVERIFY(grid);
        // Waiting matters for the count as well: taken before the rows are in, it would not match
        // the history rows compared with it later.
        QTRY_VERIFY(grid->model() && grid->model()->rowCount() > 0);
        *offered = grid->model()->rowCount();
        click(d, "b_SelecionarTodos");
        // OK1 is an action and not a button, so click() cannot press it; it is looked up and
        // triggered directly.
        auto* ok = d->findChild<QAction*>(QStringLiteral("OK1"));
        QVERIFY(ok);
        ok->trigger();
    };
}

// The GTA screen's DIA page, chosen as the clerk clicks its tab: the register is read then.
QWidget* diaPage(QWidget* screen)
{
    auto* tabs = need<QTabWidget>(screen, "PageControlGTA");
    QWidget* page = need(screen, "TabSheet2");
    // indexOf gives -1 for a page that is not in the tabs, and this is tested before isTabVisible
    // uses it. A hidden tab counts as missing, because a clerk could not click it.
    if (!tabs || !page || tabs->indexOf(page) < 0 || !tabs->isTabVisible(tabs->indexOf(page)))
        return nullptr;
    // The switch comes before the register is looked up, so callers get it on the page that is
    // showing.
    tabs->setCurrentWidget(page);
    return need(page, "DiaRegister");
}

// Gives the first column of the first row, or an invalid QVariant when there is none. Converted to
// a number that is 0, so a missing row and a stored 0 look alike to the callers.
QVariant scalar(db::Connection& c, const QString& sql, const db::Params& p = {})
{
    const db::ResultSet r = c.query(sql, p);
    return r.rows.isEmpty() ? QVariant() : r.rows.first().first();
}

} // namespace

// One library instance serves the whole run, while the database under it is replaced before each
// test. init() picks a permit, gives it known animals and leaves its key and number in the
// members; the tests reach it through openListOnGta() and inGtaScreen(). Windows are driven from
// steps run while they are open, and what was seen is kept in Shown values that are checked after
// the windows have closed. The database is then read directly to confirm what was saved.
class TestLoadedModule : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    // Qt Test calls init and cleanup around each data row, not just around each function. Both
    // rows of transferTarget thus start with three DIAs on the permit, although the first row
    // moves them all away.
    void init();
    void cleanup();
    void cleanupTestCase();

    void gtaScreenSearches_data();
    void gtaScreenSearches();
    void transferTarget_data();
    void transferTarget();
    void lotReasons();
    void diaReasons();
    void filterBuilder();
    void previewAndSave();
    void captureWithReader();
    void preSumarioImport();
    void closeAndReopen();
    void languages_data();
    void languages();

private:
    // The list on the screen, and the chosen permit selected in it.
    QWidget* openListOnGta();
    // Opens the chosen permit with "Altera" and runs steps in the GTA screen, then leaves it.
    Shown inGtaScreen(QWidget* list, const LoadedModule::Steps& steps);
    qint64 diasOf(qint64 idGta);
    // A permit's or a DIA's disqualification flag and the number of its history rows (reasons).
    QPair<int, int> disqualified(const char* table, qint64 id);

    // Members are destroyed in reverse order, which would take the database away before the module
    // that uses its connection. cleanupTestCase() therefore resets the module explicitly first.
    std::unique_ptr<LoadedModule> m_module;
    std::unique_ptr<TestDb> m_db;
    // Shared by all tests of the run and removed with the test object; the files in it carry the
    // backend in their names.
    QTemporaryDir m_files;
    // 0 means that no permit was found. This is the key for SQL; m_numeroGta below is what the
    // grids and the report show.
    qint64 m_idGta = 0;
    qint64 m_numeroGta = 0;
    QDate m_today; // the server's
};

void TestLoadedModule::initTestCase()
{
    // The module's widgets need a QApplication, and it has to exist before the library is loaded
    // on the next lines.
    QVERIFY(qobject_cast<QApplication*>(QCoreApplication::instance()));
    QVERIFY(m_files.isValid());
    m_module = std::make_unique<LoadedModule>(QStringLiteral(TAVRO_MODULE_PATH));
    // A failure here stops the run: Qt Test calls no test function once initTestCase has failed.
    QVERIFY2(m_module->isLoaded(), qPrintable(m_module->error()));
}

void TestLoadedModule::init()
{
    // A fresh plant for each test; the module adopts its connection before the old one goes, as a
    // host that hands over another connection does. LibExit comes only at the end: a module made
    // again by a later DBSync would hide what its first start-up left.
    auto fresh = std::make_unique<TestDb>();
    // The reference stays valid after fresh is moved into m_db further down: the move passes on
    // the pointer, the TestDb itself stays where it is.
    db::Connection& c = fresh->db();
    devdb::DemoOptions options;
    // The day comes from the database server and not from this machine's clock, so a different
    // time zone or a run around midnight does not put the plant's rows on another day than the
    // server's.
    options.today = scalar(c, QStringLiteral("SELECT SYSDATE D FROM DUAL")).toDateTime().date();
    m_today = options.today;
    devdb::DemoPlant(c, options).generate();
    m_module->dbSync(c, fresh->connectionString(), 1);
    // The previous test's database is destroyed by this assignment, so it must stay after dbSync:
    // before it, the module would still hold the old connection.
    m_db = std::move(fresh);
    // the permits the list shows on its day
    QStringList shown;
    {
        // Opened once just to read which permits it shows, then closed, so that each test opens it
        // anew after the rows below have been changed.
        QWidget* list = m_module->openList();
        QVERIFY(list);
        auto* grid = need<QAbstractItemView>(list, "cxGrid3DBBandedTableView1");
        QVERIFY(grid && grid->model());
        const int column = columnOf(grid, QStringLiteral("GTA"));
        for (int row = 0; row < grid->model()->rowCount(); ++row)
            shown << cell(grid, row, column);
        leave(list);
    }
    // The permit the flows work on: the first the list shows that is open, whose receipt has room for
    // a few more animals and none slaughtered yet. Its animals and its order's invoice are then the
    // test's own, whatever the plant of the day holds.
    const db::ResultSet gta = c.query(
        QStringLiteral("SELECT G.ID_GTA, G.NUMERO_GTA, R.ID_ORDEM_COMPRA_GADO FROM TAVRO_PEC.GTA G"
                       " JOIN TAVRO_PEC.RECEBIMENTO_GADO R ON R.ID_RECEBIMENTO_GADO = G.ID_RECEBIMENTO_GADO"
                       " WHERE G.FECHADO = 0 AND G.DESCLASSIFICADO = 0"
                       " AND (SELECT NVL(SUM(I.QUANTIDADE), 0) FROM TAVRO_PEC.ITEM_RECEBIMENTO_GADO I"
                       "      WHERE I.ID_RECEBIMENTO_GADO = R.ID_RECEBIMENTO_GADO) >= :CABECAS"
                       " AND NOT EXISTS (SELECT 1 FROM TAVRO_PEC.REGISTRO_ABATE RA"
                       "   JOIN TAVRO_PEC.LOTE_ABATE_CURRAL LC ON LC.ID_LOTE_ABATE = RA.ID_LOTE_ABATE"
                       "   JOIN TAVRO_PEC.ITEM_RECEBIMENTO_GADO IR ON IR.ID_ITEM_RECEBIMENTO_GADO = LC.ID_ITEM_RECEBIMENTO_GADO"
                       "   WHERE IR.ID_RECEBIMENTO_GADO = R.ID_RECEBIMENTO_GADO)"
                       " AND NOT EXISTS (SELECT 1 FROM TAVRO_PEC.REGISTRO_ABATE RA"
                       "   JOIN TAVRO_PEC.DIA D ON D.ID_DIA = RA.ID_DIA WHERE D.ID_GTA = G.ID_GTA)"
                       " ORDER BY G.ID_GTA"),
        db::Params().setInteger(QStringLiteral("CABECAS"), kDias + 5));
    // The same test object serves every test, so the permit of the previous one is still here;
    // without the reset a search that finds nothing would pass the check below.
    m_idGta = 0;
    qint64 ordem = 0;
    // The query knows which permits are suitable, the list which are visible; only one that is in
    // both can be selected on the screen later. They are matched by the number as text, as the
    // grid shows it.
    for (const QList<QVariant>& row : gta.rows)
        if (shown.contains(row.at(1).toString())) {
            m_idGta = row.at(0).toLongLong();
            m_numeroGta = row.at(1).toLongLong();
            ordem = row.at(2).toLongLong();
            break;
        }
    QVERIFY2(m_idGta != 0, "the list of the demo plant shows no open permit with room for animals");
    const db::Params doGta = db::Params().setInteger(QStringLiteral("G"), m_idGta);
    // Rows in these two tables refer to a DIA, so they go before the DIAs themselves. A table name
    // cannot be a bound parameter and is put into the text; the permit's key is bound.
    for (const char* table : {"HISTORICO_ANOMALIA_DIA", "REGISTRO_CURRAL"})
        c.execute(QStringLiteral("DELETE FROM TAVRO_PEC.%1 WHERE ID_DIA IN (SELECT ID_DIA FROM TAVRO_PEC.DIA WHERE ID_GTA = :G)")
                      .arg(QLatin1String(table)),
                  doGta);
    c.execute(QStringLiteral("DELETE FROM TAVRO_PEC.DIA WHERE ID_GTA = :G"), doGta);
    // i = 1 gives ID_DIA 990101 and a number ending in 0101. The birth date lies 30 months before
    // the server's day, so it agrees with the IDADE_MESES of 30 written beside it.
    for (int i = 1; i <= kDias; ++i)
        c.execute(QStringLiteral("INSERT INTO TAVRO_PEC.DIA (ID_DIA, NUMERO_DIA, ID_GTA, SEXO, DATA_NASCIMENTO,"
                                 " DESCLASSIFICADO, IDADE_MESES) VALUES (:ID, :NUMERO, :G, 'M', :NASCIMENTO, 0, 30)"),
                  db::Params()
                      .setInteger(QStringLiteral("ID"), 990100 + i)
                      .setText(QStringLiteral("NUMERO"), QStringLiteral("09900000000001%1").arg(i, 2, 10, QLatin1Char('0')))
                      .setInteger(QStringLiteral("G"), m_idGta)
                      .setDateTime(QStringLiteral("NASCIMENTO"), QDateTime(options.today.addMonths(-30), QTime(0, 0))));
    // an invoice of the producer for the order, for the invoice's search
    const db::Params daOrdem = db::Params().setInteger(QStringLiteral("O"), ordem);
    // Property and owner are copied from the order rather than made up, so the invoice belongs to
    // the producer of the chosen permit. Were the order not found, the select would yield no row
    // and no invoice would be inserted.
    c.execute(QStringLiteral("INSERT INTO TAVRO_PEC.NOTA_FISCAL_PRODUTOR (ID_NOTA_FISCAL_PRODUTOR,"
                             " NUMERO_NOTA_FISCAL_PRODUTOR, ID_ORDEM_COMPRA_GADO, ID_PROPRIEDADE_RURAL, ID_ENTIDADE)"
                             " SELECT 990201, 990201, ID_ORDEM_COMPRA_GADO, ID_PROPRIEDADE_RURAL, ID_ENTIDADE_PROPRIETARIO"
                             " FROM TAVRO_PEC.ORDEM_COMPRA_GADO WHERE ID_ORDEM_COMPRA_GADO = :O"),
              daOrdem);
    // The fixed keys can be used again in every test because each starts on a fresh plant.
    c.execute(QStringLiteral("INSERT INTO TAVRO_PEC.ITEM_NOTA_FISCAL_PRODUTOR (ID_ITEM_NOTA_FISCAL_PRODUTOR,"
                             " ID_NOTA_FISCAL_PRODUTOR, QUANTIDADE) VALUES (990301, 990201, 5)"));
    // the transfer's target: a second permit of the same receipt
    c.execute(QStringLiteral(
                  "INSERT INTO TAVRO_PEC.GTA (ID_GTA, CODIGO_EMPRESA, ID_RECEBIMENTO_GADO, NUMERO_GTA, SERIE, UF, MODELO,"
                  " DATA_EMISSAO, DATA_VALIDADE, VALOR_GTA, ESPECIE_ANIMAL, FAIXA1_M, FAIXA2_M, FAIXA3_M, FAIXA4_M,"
                  " FAIXA5_M, FAIXA1_F, FAIXA2_F, FAIXA3_F, FAIXA4_F, FAIXA5_F, BRUCELOSE, TUBERCULOSE, AIE, OUTRO,"
                  " VACINA_FEBRE_AFTOSA, VACINA_PESTE_SUINA, VACINA_MAREK, VACINA_BRUCELOSE, VACINA_OUTRA,"
                  " DESCLASSIFICADO, FECHADO)"
                  " SELECT :ID, CODIGO_EMPRESA, ID_RECEBIMENTO_GADO, :NUMERO, SERIE, UF, MODELO, DATA_EMISSAO,"
                  " DATA_VALIDADE, VALOR_GTA, ESPECIE_ANIMAL, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0"
                  " FROM TAVRO_PEC.GTA WHERE ID_GTA = :ORIGEM"),
              db::Params()
                  .setInteger(QStringLiteral("ID"), kSiblingGta)
                  .setInteger(QStringLiteral("NUMERO"), kSiblingNumber)
                  .setInteger(QStringLiteral("ORIGEM"), m_idGta));
}

void TestLoadedModule::cleanup()
{
    // whatever a failed check left open
    while (QWidget* w = QApplication::activeModalWidget()) {
        // close() can be turned down, for instance by a screen that asks first. A dialog that is
        // still visible after it is rejected.
        w->close();
        if (auto* d = qobject_cast<QDialog*>(w); d && d->isVisible())
            d->reject();
        // Lets the event loop of the closed dialog end and the window below it become the active
        // one, so that the next turn deals with that one. Stacked dialogs are closed from the top
        // down.
        QApplication::processEvents();
    }
    while (QWidget* list = LoadedModule::window(kList)) {
        leave(list);
        // If leave() gave up waiting, the list is hidden by force, so that one failed test does
        // not leave its window to the next.
        if (list->isVisible())
            list->hide();
    }
}

void TestLoadedModule::cleanupTestCase()
{
    // libExit runs while the library and its database connection are both still there; only then
    // is the module released, and the database last.
    m_module->libExit();
    // A window of this name still open after libExit fails the run.
    QVERIFY(!LoadedModule::window(QStringLiteral("F_Erro")));
    m_module.reset();
    m_db.reset();
}

qint64 TestLoadedModule::diasOf(qint64 idGta)
{
    return scalar(m_db->db(), QStringLiteral("SELECT COUNT(*) N FROM TAVRO_PEC.DIA WHERE ID_GTA = :G"),
                  db::Params().setInteger(QStringLiteral("G"), idGta))
        .toLongLong();
}

QPair<int, int> TestLoadedModule::disqualified(const char* table, qint64 id)
{
    // QString::arg replaces every %1 in the text, so "GTA" fills in the table, its key column
    // ID_GTA and the history table HISTORICO_ANOMALIA_GTA at once. This works only for tables that
    // follow that naming, as GTA and DIA do here.
    const QString t = QString::fromLatin1(table);
    const db::Params key = db::Params().setInteger(QStringLiteral("ID"), id);
    const int flag =
        scalar(m_db->db(), QStringLiteral("SELECT DESCLASSIFICADO FROM TAVRO_PEC.%1 WHERE ID_%1 = :ID").arg(t), key).toInt();
    const int history =
        scalar(m_db->db(), QStringLiteral("SELECT COUNT(*) N FROM TAVRO_PEC.HISTORICO_ANOMALIA_%1 WHERE ID_%1 = :ID").arg(t),
               key)
            .toInt();
    return {flag, history};
}

QWidget* TestLoadedModule::openListOnGta()
{
    QWidget* list = m_module->openList();
    if (!list)
        return nullptr;
    auto* grid = need<QAbstractItemView>(list, "cxGrid3DBBandedTableView1");
    if (!grid || !grid->model())
        return nullptr;
    const int column = columnOf(grid, QStringLiteral("GTA"));
    for (int row = 0; row < grid->model()->rowCount(); ++row)
        if (cell(grid, row, column) == QString::number(m_numeroGta)) {
            // Column 0 holds the tick for the report, so the current cell is put in column 1 to
            // select the row without touching the tick.
            grid->setCurrentIndex(grid->model()->index(row, 1));
            return list;
        }
    // The null result tells the caller to stop; the warning says which permit was missing.
    qWarning("permit %lld is not in the list", m_numeroGta);
    return nullptr;
}

Shown TestLoadedModule::inGtaScreen(QWidget* list, const LoadedModule::Steps& steps)
{
    // onModal returns after the screen has closed, so the steps may safely hold references to the
    // caller's local variables.
    return LoadedModule::onModal(kGtaScreen, [list] { click(list, "B_Altera"); },
                                 [steps](QWidget* screen) {
                                     steps(screen);
                                     // Runs even when a check inside the steps failed, since such
                                     // a check returns from the steps alone. Without it the screen
                                     // would stay open and the click on B_Altera would not return.
                                     // What the steps want kept must be saved before this point,
                                     // because leave() answers No.
                                     leave(screen);
                                 });
}

// ---- the GTA screen's searches

void TestLoadedModule::gtaScreenSearches_data()
{
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("button"); // empty: F3 in the edit
    QTest::addColumn<QString>("caption");
    // Each search is reached in two ways, by key and by button, and both must fill the same edit.
    QTest::newRow("UF by F3") << "DBEdit35" << QString() << "Sigla";
    QTest::newRow("UF by its button") << "DBEdit35" << "SpeedButton1" << "Sigla";
    QTest::newRow("NF. Produtor by F3") << "DBEdit19" << QString() << "Nota Fiscal";
    QTest::newRow("NF. Produtor by its button") << "DBEdit19" << "b_Nota" << "Nota Fiscal";
}

void TestLoadedModule::gtaScreenSearches()
{
    QFETCH(QString, edit);
    QFETCH(QString, button);
    QFETCH(QString, caption);
    QWidget* list = openListOnGta();
    QVERIFY(list);
    Shown search;
    QString chosen, shownAfter;
    const Shown screen = inGtaScreen(list, [&](QWidget* s) {
        auto* box = need<QLineEdit>(s, qPrintable(edit));
        QVERIFY(box);
        search = LoadedModule::onModal(
            kSearch,
            [&] {
                if (button.isEmpty()) {
                    // The focus goes to the edit first, as it would be when a clerk presses F3 in
                    // it.
                    box->setFocus(Qt::OtherFocusReason);
                    QTest::keyClick(box, Qt::Key_F3);
                } else {
                    click(s, qPrintable(button));
                }
            },
            pickFirst(caption, &chosen));
        // Read while the screen is still open; after inGtaScreen returns, the edit may no longer
        // exist.
        shownAfter = box->text();
    });
    // The outer window is checked before the inner one: if the GTA screen never opened, the search
    // could not have either, and this message names the real cause.
    QVERIFY2(screen.is(kGtaScreen), qPrintable(screen.describe()));
    QVERIFY2(search.is(kSearch), qPrintable(search.describe()));
    // Without this, two empty strings would compare equal below and a search that chose nothing
    // would pass.
    QVERIFY(!chosen.isEmpty());
    QCOMPARE(shownAfter, chosen);
}

// ---- the transfer of DIAs to another permit of the order

void TestLoadedModule::transferTarget_data()
{
    QTest::addColumn<bool>("byF3");
    QTest::newRow("F3 in the receipt") << true;
    QTest::newRow("\"...\"") << false;
}

void TestLoadedModule::transferTarget()
{
    QFETCH(bool, byF3);
    // Taken before the transfer, so that the end can show that all the animals left one permit and
    // arrived on the other: from 3 and 0 to 0 and 3.
    const qint64 dias = diasOf(m_idGta);
    QWidget* list = openListOnGta();
    QVERIFY(list);
    Shown transfer, search, done;
    QString chosen, receipt;
    const Shown screen = inGtaScreen(list, [&](QWidget* s) {
        QWidget* register_ = diaPage(s);
        QVERIFY(register_);
        // The transfer needs DIAs selected in the register, so they are all marked before its
        // button is clicked.
        click(register_, "b_SelecionarTodos");
        transfer = LoadedModule::onModal(
            QStringLiteral("F_LotesRastreadosTransferir"), [&] { click(register_, "b_tranferir"); },
            [&](QWidget* t) {
                auto* edit = need<QLineEdit>(t, "edtRecebimento");
                QVERIFY(edit);
                // Three windows deep: the GTA screen, the transfer dialog and its search. Each
                // level has its own onModal, and the inner one finishes before the outer steps go
                // on.
                search = LoadedModule::onModal(
                    kSearch,
                    [&] {
                        if (byF3) {
                            edit->setFocus(Qt::OtherFocusReason);
                            QTest::keyClick(edit, Qt::Key_F3);
                        } else {
                            click(t, "b_recebimento");
                        }
                    },
                    pickFirst(QStringLiteral("GTA"), &chosen));
                receipt = edit->text();
                done = LoadedModule::onModal(kBox, [&] { click(t, "B_CONFIRMA"); }, LoadedModule::answer(QMessageBox::Ok));
                // Does nothing when the confirmation has already closed the dialog.
                leave(t);
            });
    });
    QVERIFY2(screen.is(kGtaScreen), qPrintable(screen.describe()));
    QVERIFY2(transfer.is(QStringLiteral("F_LotesRastreadosTransferir")), qPrintable(transfer.describe()));
    QVERIFY2(search.is(kSearch), qPrintable(search.describe()));
    // pickFirst takes the first row, so this also shows that the search puts the second permit
    // first and not the one the animals come from.
    QCOMPARE(chosen, QString::number(kSiblingNumber));
    QVERIFY(!receipt.isEmpty());
    QVERIFY2(done.is(kBox), qPrintable(done.describe()));
    // Compared letter for letter in Portuguese, the language init() hands over.
    QCOMPARE(done.messageText, QStringLiteral("Transferência concluída!"));
    QCOMPARE(diasOf(m_idGta), 0);
    QCOMPARE(diasOf(kSiblingGta), dias);
}

// ---- the reasons of a disqualified lot

void TestLoadedModule::lotReasons()
{
    QWidget* list = openListOnGta();
    QVERIFY(list);
    Shown question, reasons;
    int offered = 0;
    const Shown screen = inGtaScreen(list, [&](QWidget* s) {
        // after the question, which the watcher below answers
        LoadedModule::Expect choose(QStringLiteral("F_PesquisaMultiplaSelecao"), chooseAllReasons(&offered),
                                    LoadedModule::Instead::ErrorOnly);
        // This answers only the question. The reasons' chooser is left to the watcher above, which
        // had to exist before the click because the chooser can open while the click is still
        // running.
        question = LoadedModule::onModal(kBox, [&] { click(s, "b_Desclassifica"); },
                                         LoadedModule::answer(QMessageBox::Yes));
        // The chooser may still be open or not yet there when the question is closed; its result
        // can be read only after this wait.
        QVERIFY(choose.wait());
        reasons = choose.shown();
    });
    QVERIFY2(screen.is(kGtaScreen), qPrintable(screen.describe()));
    QVERIFY2(question.is(kBox), qPrintable(question.describe()));
    QVERIFY2(reasons.is(QStringLiteral("F_PesquisaMultiplaSelecao")), qPrintable(reasons.describe()));
    // The flag is set and there is one history row for each reason offered, since all were ticked.
    // The extra parentheses keep the comma of the template arguments from splitting the macro's
    // arguments.
    QCOMPARE(disqualified("GTA", m_idGta), (QPair<int, int>(1, offered)));
}

// ---- the reasons of a disqualified DIA, chosen when its box is ticked

void TestLoadedModule::diaReasons()
{
    QWidget* list = openListOnGta();
    QVERIFY(list);
    Shown reasons;
    int offered = 0;
    qint64 idDia = 0;
    QString codes;
    const Shown screen = inGtaScreen(list, [&](QWidget* s) {
        QWidget* register_ = diaPage(s);
        QVERIFY(register_);
        auto* grid = need<QAbstractItemView>(register_, "DTVDia");
        QVERIFY(grid);
        // Waits for the exact count, so that the test starts on a fully read register holding only
        // the set-up's own animals.
        QTRY_VERIFY(grid->model() && grid->model()->rowCount() == kDias);
        grid->setCurrentIndex(grid->model()->index(0, 1));
        QApplication::processEvents(); // the row's rights settle
        // Found by caption and read from the model; a missing column would give 0, which is caught
        // after the screen has closed.
        idDia = cell(grid, 0, columnOf(grid, QStringLiteral("ID_DIA"))).toLongLong();
        const int disqualified = 2; // the column of the box, captioned by a picture
        // Setting the check state is what opens the chooser, so setData returns only after the
        // reasons have been confirmed. That is why it is passed as the trigger and not called on
        // its own.
        reasons = LoadedModule::onModal(
            QStringLiteral("F_PesquisaMultiplaSelecao"),
            [&] { grid->model()->setData(grid->model()->index(0, disqualified), Qt::Checked, Qt::CheckStateRole); },
            chooseAllReasons(&offered));
        codes = cell(grid, 0, columnOf(grid, QStringLiteral("Motivo")));
        // Saving has to be done here: inGtaScreen leaves the screen right after the steps and
        // answers No to unsaved changes.
        click(s, "B_Grava");
    });
    QVERIFY2(screen.is(kGtaScreen), qPrintable(screen.describe()));
    QVERIFY2(reasons.is(QStringLiteral("F_PesquisaMultiplaSelecao")), qPrintable(reasons.describe()));
    QVERIFY(idDia != 0);
    QVERIFY(!codes.isEmpty());
    QCOMPARE(disqualified("DIA", idDia), (QPair<int, int>(1, offered)));
}

// ---- the filter builder of the list

void TestLoadedModule::filterBuilder()
{
    QWidget* list = m_module->openList();
    QVERIFY(list);
    auto* grid = need<QAbstractItemView>(list, "cxGrid3DBBandedTableView1");
    QVERIFY(grid && grid->model());
    const int before = grid->model()->rowCount();
    // With a single row to begin with, the one row expected after filtering would prove nothing.
    QVERIFY(before > 1);
    const int column = columnOf(grid, QStringLiteral("GTA"));
    const Shown filter = LoadedModule::onModal(QStringLiteral("F_FiltroGlobal2"), [&] { click(list, "B_Filtro"); },
                                               [&](QWidget* d) {
                                                   auto* field = need<QComboBox>(d, "DBComboBox1");
                                                   auto* value = need<QLineEdit>(d, "DBEdit1");
                                                   QVERIFY(field && value);
                                                   const int numero = field->findText(QStringLiteral("NUMERO_GTA"));
                                                   QVERIFY2(numero >= 0, "no NUMERO_GTA among the criteria's columns");
                                                   // chosen with the arrow keys, as the clerk does
                                                   field->setFocus(Qt::OtherFocusReason);
                                                   // setCurrentIndex does not emit activated, a key
                                                   // press does. So the box is first put next to the
                                                   // wanted entry and one key makes the last step: for
                                                   // entry 4 it starts at 3 and goes down, for entry 0
                                                   // it starts at 1 and goes up.
                                                   field->setCurrentIndex(numero > 0 ? numero - 1 : 1);
                                                   QTest::keyClick(field, numero > 0 ? Qt::Key_Down : Qt::Key_Up);
                                                   QCOMPARE(field->currentIndex(), numero);
                                                   value->setFocus(Qt::OtherFocusReason);
                                                   // Selecting everything first makes the typed number
                                                   // replace what the box holds instead of being added
                                                   // to it.
                                                   value->selectAll();
                                                   QTest::keyClicks(value, QString::number(m_numeroGta));
                                                   click(d, "B_OK");
                                               });
    QVERIFY2(filter.is(QStringLiteral("F_FiltroGlobal2")), qPrintable(filter.describe()));
    // The list may be read again only after the dialog has closed, so the count is waited for.
    QTRY_COMPARE(grid->model()->rowCount(), 1);
    QCOMPARE(cell(grid, 0, column), QString::number(m_numeroGta));
}

// ---- the DIA report's preview, saved to a file

void TestLoadedModule::previewAndSave()
{
    QWidget* list = openListOnGta();
    QVERIFY(list);
    auto* grid = need<QAbstractItemView>(list, "cxGrid3DBBandedTableView1");
    // the permit ticked for the report
    QVERIFY(grid->model()->setData(grid->model()->index(grid->currentIndex().row(), 0), Qt::Checked, Qt::CheckStateRole));
    const QString file = m_files.filePath(QStringLiteral("dias_%1.pdf").arg(TestDb::backend()));
    // The path must be free, so that the file read below can only come from this save and no
    // question about overwriting comes up.
    QFile::remove(file);
    Shown save;
    const Shown preview = LoadedModule::onModal(QStringLiteral("F_Preview"), [&] { click(list, "B_Print"); },
                                                [&](QWidget* p) {
                                                    // The save dialog opens on top of the preview, so
                                                    // its steps are nested in those of the preview,
                                                    // which is left only afterwards.
                                                    save = LoadedModule::onModal(
                                                        QStringLiteral("SaveDialog"), [&] { click(p, "B_Salva"); },
                                                        chooseFile(file));
                                                    leave(p);
                                                });
    QVERIFY2(preview.is(QStringLiteral("F_Preview")), qPrintable(preview.describe()));
    QVERIFY2(save.is(QStringLiteral("SaveDialog")), qPrintable(save.describe()));
    QFile pdf(file);
    QVERIFY(pdf.open(QIODevice::ReadOnly));
    // A PDF begins with these five bytes; an empty file or one in another format fails here,
    // before it is searched for text.
    QVERIFY(pdf.read(5) == "%PDF-");
    QProcess text;
    // pdftotext must be installed where the test runs; "-" sends the text to standard output. The
    // number has to be in the report as text, a picture of it would not be found.
    text.start(QStringLiteral("pdftotext"), {file, QStringLiteral("-")});
    QVERIFY(text.waitForFinished(30000));
    QVERIFY2(QString::fromUtf8(text.readAllStandardOutput()).contains(QString::number(m_numeroGta)),
             "the permit is not in the saved report");
}

// ---- the capture dialog, with a reader on a serial line

void TestLoadedModule::captureWithReader()
{
    // Stands in for the serial cable: the module opens one end as its port, the test writes to the
    // other as the reader would.
    PtyPair pty;
    QString error;
    QVERIFY2(pty.start(&error), qPrintable(error));
    const QString numero = QStringLiteral("99000000000777");
    const db::Params lido = db::Params().setText(QStringLiteral("N"), numero).setInteger(QStringLiteral("G"), m_idGta);
    // A function and not a value, because QTRY_COMPARE below calls it again and again until the
    // row appears.
    const auto saved = [&] {
        return scalar(m_db->db(), QStringLiteral("SELECT COUNT(*) N FROM TAVRO_PEC.DIA WHERE NUMERO_DIA = :N AND ID_GTA = :G"),
                      lido)
            .toInt();
    };
    QWidget* list = openListOnGta();
    QVERIFY(list);
    Shown capture, setup;
    QString light;
    const Shown screen = inGtaScreen(list, [&](QWidget* s) {
        QWidget* register_ = diaPage(s);
        QVERIFY(register_);
        capture = LoadedModule::onModal(
            QStringLiteral("F_LotesRastreadosD7DetalheDia"), [&] { click(register_, "B_Adiciona"); },
            [&](QWidget* c) {
                setup = LoadedModule::onModal(QStringLiteral("SerialSetupDialog"), [&] { click(c, "b_porta"); },
                                              [&](QWidget* d) {
                                                  auto* port = need<QComboBox>(d, "cbPorta");
                                                  QVERIFY(port);
                                                  // The pseudo-terminal's path is typed in, so it does
                                                  // not have to be among the ports the box offers.
                                                  port->setEditText(pty.readerPath());
                                                  auto* buttons = need<QDialogButtonBox>(d, "buttonBox");
                                                  QVERIFY(buttons);
                                                  buttons->button(QDialogButtonBox::Ok)->click();
                                              });
                QWidget* led = need(c, "ComLed1");
                QVERIFY(led);
                // Wait for the port to be open before writing; a reading sent earlier could be
                // lost.
                QTRY_COMPARE(led->toolTip(), QStringLiteral("Leitor Ativado"));
                light = led->toolTip();
                // The blanks and the line end are sent as part of the reading, but saved() looks
                // for the bare number, so they must have been taken off before it was stored.
                QVERIFY(pty.write("  " + numero.toLatin1() + "  \r\n"));
                // The row is expected while the dialog is still open and without any button
                // pressed: the reading alone has to save it.
                QTRY_COMPARE(saved(), 1);
                leave(c);
            });
    });
    QVERIFY2(screen.is(kGtaScreen), qPrintable(screen.describe()));
    QVERIFY2(capture.is(QStringLiteral("F_LotesRastreadosD7DetalheDia")), qPrintable(capture.describe()));
    QVERIFY2(setup.is(QStringLiteral("SerialSetupDialog")), qPrintable(setup.describe()));
    // Counted once more after both windows have closed, to show that leaving them neither removed
    // the animal nor stored it a second time.
    QCOMPARE(saved(), 1);
}

// ---- a pre-summary in PDF, made by another program

void TestLoadedModule::preSumarioImport()
{
    // the document as the plant receives it: a heading, the animals, a total; printed by enscript
    QStringList lines{QStringLiteral("FRIGORIFICO EXEMPLO LTDA"), QStringLiteral("PRE-SUMARIO - ORDEM DE COMPRA"),
                      QStringLiteral("DIA            ID    SEXO NASC.     OBS."), QString(50, QLatin1Char('-'))};
    QStringList numbers;
    for (int n = 901; n <= 905; ++n) {
        // number in 1-15, age in months 18-19, sex 24, birth 28-35, a remark up to 48; the age agrees
        // with the birth date on the server's today
        const int age = 20 + n % 5;
        // 901 gives 076000000000901, of 15 digits; its age is 20 + 901 % 5 = 21 months and its sex
        // M, being odd.
        const QString number = QStringLiteral("0760000000%1").arg(n, 5, 10, QLatin1Char('0'));
        lines << QStringLiteral("%1  %2    %3   %4  SISBOV-%5")
                     .arg(number)
                     .arg(age)
                     .arg(n % 2 ? QLatin1Char('M') : QLatin1Char('F'))
                     .arg(m_today.addMonths(-age).addDays(-3).toString(QStringLiteral("dd/MM/yy")))
                     .arg(n, 4, 10, QLatin1Char('0'));
        // The document prints 15 digits and the register stores 16, so the later lookup uses
        // 0076000000000901.
        numbers << number.rightJustified(16, QLatin1Char('0'));
    }
    lines << QStringLiteral("Total geral de animais: 5");
    const QString base = m_files.filePath(QStringLiteral("presumario_%1").arg(TestDb::backend()));
    {
        QFile text(base + QStringLiteral(".src"));
        QVERIFY(text.open(QIODevice::WriteOnly));
        text.write(lines.join(QLatin1Char('\n')).toLatin1() + '\n');
    }
    QProcess enscript;
    enscript.start(QStringLiteral("enscript"), {QStringLiteral("-B"), QStringLiteral("-q"), QStringLiteral("-fCourier10"),
                                                QStringLiteral("-p"), base + QStringLiteral(".ps"), base + QStringLiteral(".src")});
    // enscript and ps2pdf must be installed. The exit code is looked at only when the program
    // finished in time.
    QVERIFY(enscript.waitForFinished(30000) && enscript.exitCode() == 0);
    QProcess ps2pdf;
    ps2pdf.start(QStringLiteral("ps2pdf"), {base + QStringLiteral(".ps"), base + QStringLiteral(".pdf")});
    QVERIFY(ps2pdf.waitForFinished(60000) && ps2pdf.exitCode() == 0);

    const qint64 dias = diasOf(m_idGta);
    QWidget* list = openListOnGta();
    QVERIFY(list);
    Shown open, result;
    QStringList refused; // the lines the import listed as not imported, with their reasons
    const Shown screen = inGtaScreen(list, [&](QWidget* s) {
        // This window comes up only if lines were turned down, so nothing waits for it. The
        // watcher collects each line with its reason, to be shown should the test fail.
        LoadedModule::Expect refusals(QStringLiteral("F_PreSumarioFalhas"), [&](QWidget* d) {
            auto* grid = need<QAbstractItemView>(d, "GridFalhas");
            for (int row = 0; grid && row < grid->model()->rowCount(); ++row)
                refused << cell(grid, row, 1) + QStringLiteral(" -> ") + cell(grid, row, 2);
        }, LoadedModule::Instead::ErrorOnly);
        // Created before the file dialog opens, because the import's message can come as soon as
        // the file has been chosen.
        LoadedModule::Expect answer(kBox, LoadedModule::answer(QMessageBox::Ok));
        open = LoadedModule::onModal(QStringLiteral("OpenDialog1"), [&] { click(s, "B_ImportarPreSumario"); },
                                     chooseFile(base + QStringLiteral(".pdf")));
        // onModal returned when the file dialog closed; the import and its message may come later,
        // so the result is read only after this wait.
        QVERIFY(answer.wait());
        result = answer.shown();
    });
    QVERIFY2(screen.is(kGtaScreen), qPrintable(screen.describe()));
    QVERIFY2(open.is(QStringLiteral("OpenDialog1")), qPrintable(open.describe()));
    QVERIFY2(result.is(kBox), qPrintable(result.describe()));
    // Checked before the message's text, so that a failed import reports the lines and their
    // reasons and not just a wrong total.
    QVERIFY2(refused.isEmpty(), qPrintable(refused.join(QLatin1Char('\n'))));
    // Compared letter for letter with what the module shows, so the two texts have to change
    // together.
    QVERIFY2(result.messageText.startsWith(QStringLiteral("DIA's impotados com sucesso!")), qPrintable(result.messageText));
    QVERIFY2(result.messageText.contains(QStringLiteral("Importadas: 5.")), qPrintable(result.messageText));
    // each animal once, on the permit of the screen while it has heads left, then on the order's others
    QVERIFY(diasOf(m_idGta) > dias);
    // Looks for each number on all permits of the order, not just the chosen one. A count of 0 is
    // a lost animal, 2 one that was imported twice.
    for (const QString& n : numbers)
        QCOMPARE(scalar(m_db->db(),
                        QStringLiteral("SELECT COUNT(*) N FROM TAVRO_PEC.DIA D"
                                       " JOIN TAVRO_PEC.GTA G ON G.ID_GTA = D.ID_GTA"
                                       " JOIN TAVRO_PEC.RECEBIMENTO_GADO R ON R.ID_RECEBIMENTO_GADO = G.ID_RECEBIMENTO_GADO"
                                       " WHERE D.NUMERO_DIA = :N AND R.ID_ORDEM_COMPRA_GADO = (SELECT R2.ID_ORDEM_COMPRA_GADO"
                                       "   FROM TAVRO_PEC.GTA G2 JOIN TAVRO_PEC.RECEBIMENTO_GADO R2"
                                       "   ON R2.ID_RECEBIMENTO_GADO = G2.ID_RECEBIMENTO_GADO WHERE G2.ID_GTA = :G)"),
                        db::Params().setText(QStringLiteral("N"), n).setInteger(QStringLiteral("G"), m_idGta))
                     .toInt(),
                 1);
}

// ---- the list closed and opened again, modeless and modal

void TestLoadedModule::closeAndReopen()
{
    // Returns the result of the first window that failed: that of the GTA screen if it did not
    // open properly, otherwise that of the search. One check by the caller then covers both.
    const auto searchOnce = [&](QWidget* list) {
        Shown search;
        QString chosen;
        const Shown screen = inGtaScreen(list, [&](QWidget* s) {
            search = LoadedModule::onModal(kSearch, [&] { click(s, "SpeedButton1"); },
                                           pickFirst(QStringLiteral("Sigla"), &chosen));
        });
        return screen.is(kGtaScreen) ? search : screen;
    };
    QWidget* first = openListOnGta();
    QVERIFY(first);
    Shown s = searchOnce(first);
    QVERIFY2(s.is(kSearch), qPrintable(s.describe()));
    leave(first);
    // The list must be gone before it is opened again, or the second round would only find the
    // first window.
    QVERIFY(!LoadedModule::window(kList));

    QWidget* second = openListOnGta();
    QVERIFY(second);
    s = searchOnce(second);
    QVERIFY2(s.is(kSearch), qPrintable(s.describe()));
    leave(second);

    // modal, as the host opens it by default: the call returns once the list is closed
    Shown inModal;
    // openListModal does not return while the list is open, so everything done with it has to
    // happen in the steps, including closing it at the end.
    const Shown modal = LoadedModule::onModal(kList, [&] { m_module->openListModal(); }, [&](QWidget* list) {
        auto* grid = need<QAbstractItemView>(list, "cxGrid3DBBandedTableView1");
        const int column = columnOf(grid, QStringLiteral("GTA"));
        // The permit is selected here by hand because openListOnGta() would open a list of its
        // own.
        for (int row = 0; grid && row < grid->model()->rowCount(); ++row)
            if (cell(grid, row, column) == QString::number(m_numeroGta))
                grid->setCurrentIndex(grid->model()->index(row, 1));
        inModal = searchOnce(list);
        leave(list);
    });
    QVERIFY2(modal.is(kList), qPrintable(modal.describe()));
    QVERIFY2(inModal.is(kSearch), qPrintable(inModal.describe()));
    QVERIFY(!LoadedModule::window(kList));
}

// ---- the languages the host hands over

void TestLoadedModule::languages_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("altera");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("sigla");
    // The texts include the & of the shortcut key. Only English gives the search column another
    // caption, so that row shows whether the search dialog follows the change of language.
    QTest::newRow("1 Portuguese") << 1 << "&Altera" << "Lotes Rastreados Detalhes" << "Sigla";
    QTest::newRow("2 Spanish") << 2 << "&Edita" << "Lotes Rastreados Detalles" << "Sigla";
    QTest::newRow("3 English") << 3 << "&Edit" << "Traced Lots Details" << "Code";
}

void TestLoadedModule::languages()
{
    QFETCH(int, language);
    QFETCH(QString, altera);
    QFETCH(QString, title);
    QFETCH(QString, sigla);
    // the state's search once in Portuguese: the dialog is kept when the host hands over another language
    const auto searchUf = [&](const QString& caption, QString* screenTitle) {
        QWidget* list = openListOnGta();
        Shown search;
        QString chosen;
        const Shown screen = inGtaScreen(list, [&](QWidget* s) {
            *screenTitle = s->windowTitle();
            search = LoadedModule::onModal(kSearch, [&] { click(s, "SpeedButton1"); }, pickFirst(caption, &chosen));
        });
        leave(list);
        // A check that fails inside pickFirst ends only its steps, so an empty choice is the one
        // trace left. It is marked on the result for the callers' check to see.
        if (chosen.isEmpty() && search.is(kSearch))
            search.stepsRan = false; // nothing was chosen
        return screen.is(kGtaScreen) ? search : screen;
    };
    QString shownTitle;
    Shown search = searchUf(QStringLiteral("Sigla"), &shownTitle);
    QVERIFY2(search.is(kSearch), qPrintable(search.describe()));

    // The same database is handed over again with another language, so nothing but the language
    // changes between the two searches.
    m_module->dbSync(m_db->db(), m_db->connectionString(), language);
    QWidget* list = openListOnGta();
    QVERIFY(list);
    auto* button = need<QAbstractButton>(list, "B_Altera");
    QVERIFY(button);
    QCOMPARE(button->text(), altera);
    leave(list);
    // The search dialog already opened once in Portuguese must now show its caption in the new
    // language, or pickFirst does not find the column.
    search = searchUf(sigla, &shownTitle);
    QVERIFY2(search.is(kSearch), qPrintable(search.describe()));
    QCOMPARE(shownTitle, title);
    // Back to Portuguese for whatever runs next. A failed check above skips this line, but init()
    // hands over language 1 before each test anyway.
    m_module->dbSync(m_db->db(), m_db->connectionString(), 1);
}

// Creates the QApplication before the test object, and so before initTestCase loads the library.
QTEST_MAIN(TestLoadedModule)
#include "tst_loadedmodule.moc"

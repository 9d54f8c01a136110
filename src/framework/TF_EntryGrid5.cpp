/*
 * Drives a list screen over one query: the constructor builds toolbar, popup menu and the queries,
 * showing the window reads the permissions and opens MainTable, and the table's open, post and
 * delete hooks refresh which commands are enabled. Most menu entries only click their toolbar
 * button, so one overridable handler serves both. The filter works on a dialog's copy of the
 * criteria, which comes back only when confirmed. Closing may be refused by FormClose; MainTable
 * itself stays open until the destructor.
 */
#include "TF_EntryGrid5.h"

#include "EnterKey.h"
#include "ListingReport.h"
#include "ScreenPlacement.h"
#include "TitleSort.h"
#include "UserPermissions.h"

#include "db/ConnectionProxy.h"
#include "host/Globals.h"
#include "host/TextRoutines.h"
#include "widgets/ErrorReporter.h"
#include "widgets/MessageService.h"
#include "widgets/SpreadsheetExport.h"

#include <QApplication>
#include <QCloseEvent>
#include <QScopeGuard>
#include <QVBoxLayout>

namespace framework {

namespace {

// The stored criteria: five text columns of the filter builder's widths and never a row, so that
// with cached updates and comment-only update statements the query keeps rows in memory only.
const QStringList kCriterioFiltro = {
    QStringLiteral("select  rpad(' ',2) conector, "),
    QStringLiteral("        rpad(' ',30) campo, "),
    QStringLiteral("        rpad(' ',15) operador, "),
    QStringLiteral("        rpad(' ',40) valor1, "),
    QStringLiteral("        rpad(' ',40) valor2 "),
    QStringLiteral("from dual "),
    QStringLiteral("where 1 = 0"),
};

// The action belongs to owner, while the menu only lists it. Entries appear in the order of these
// calls.
QAction* menuEntry(QWidget* owner, QMenu* menu, const char* name, const QKeySequence& shortcut)
{
    auto* a = new QAction(owner);
    a->setObjectName(QString::fromLatin1(name));
    a->setShortcut(shortcut);
    menu->addAction(a);
    owner->addAction(a); // the shortcut works wherever the focus is in the screen
    return a;
}

QAction* menuSeparator(QWidget* owner, QMenu* menu, const char* name)
{
    auto* a = new QAction(owner);
    a->setObjectName(QString::fromLatin1(name));
    a->setSeparator(true);
    menu->addAction(a);
    return a;
}

// Empties to (closing and opening it) and appends a copy of every row of from, column by position.
void copyRows(const db::Query& from, db::Query& to)
{
    // The whole source is read before the target is touched. For Q_Criterio_Filtro2 the close and
    // open below do the emptying, since its statement returns no row.
    QList<QList<QVariant>> rows;
    for (int r = 0; r < from.recordCount(); ++r) {
        QList<QVariant> values;
        for (int c = 0; c < from.fieldCount(); ++c)
            values << from.value(r, c);
        rows << values;
    }
    to.close();
    to.open();
    for (const QList<QVariant>& values : std::as_const(rows)) {
        to.append();
        // The shorter column count wins: five source values into a four-column target drop the
        // fifth, and target columns beyond the source stay as append left them.
        for (int c = 0; c < values.size() && c < to.fieldCount(); ++c)
            to.field(c)->setValue(values.at(c));
        to.post();
    }
}

} // namespace

TF_EntryGrid5::TF_EntryGrid5(QWidget* parent) : TF_EntryGrid5(&host::Database1(), parent) {}

// Members are initialised in the header's declaration order, not in the order written here. That
// order decides the menu's layout, because each entry appends itself to PopupMenu1, and it must
// keep PopupMenu1 ahead of its actions and MainTable ahead of DS_MainTable. The queries take the
// database parameter because m_database is declared after them and is still unset at that point.
TF_EntryGrid5::TF_EntryGrid5(db::Connection* database, QWidget* parent)
    : QDialog(parent, Qt::Window),
      B_Novo(new ToolBarButton(QStringLiteral("B_Novo"), Glyph::Novo)),
      B_Altera(new ToolBarButton(QStringLiteral("B_Altera"), Glyph::Altera)),
      B_Exclui(new ToolBarButton(QStringLiteral("B_Exclui"), Glyph::Exclui)),
      B_Localiza(new ToolBarButton(QStringLiteral("B_Localiza"), Glyph::Localiza)),
      B_Pesquisa_Principal(new ToolBarButton(QStringLiteral("B_Pesquisa_Principal"), Glyph::Pesquisa)),
      B_Filtro(new ToolBarButton(QStringLiteral("B_Filtro"), Glyph::Filtro)),
      B_Print(new ToolBarButton(QStringLiteral("B_Print"), Glyph::Imprime)),
      B_Sair(new ToolBarButton(QStringLiteral("B_Sair"), Glyph::Sair)),
      PopupMenu1(new QMenu(this)),
      Novo1(menuEntry(this, PopupMenu1, "Novo1", QKeySequence(Qt::Key_Insert))),
      Altera1(menuEntry(this, PopupMenu1, "Altera1", QKeySequence(Qt::ALT | Qt::Key_Return))),
      Exclui1(menuEntry(this, PopupMenu1, "Exclui1", QKeySequence(Qt::CTRL | Qt::Key_Delete))),
      N1(menuSeparator(this, PopupMenu1, "N1")),
      Filtro1(menuEntry(this, PopupMenu1, "Filtro1", QKeySequence(Qt::CTRL | Qt::Key_F))),
      Imprime1(menuEntry(this, PopupMenu1, "Imprime1", QKeySequence(Qt::CTRL | Qt::Key_P))),
      Exporta1(menuEntry(this, PopupMenu1, "Exporta1", QKeySequence(Qt::CTRL | Qt::Key_E))),
      N2(menuSeparator(this, PopupMenu1, "N2")),
      Sair1(menuEntry(this, PopupMenu1, "Sair1", QKeySequence(Qt::ALT | Qt::Key_F4))),
      MainTable(new db::Query(database, this)),
      DS_MainTable(new widgets::DataSource(MainTable, this)),
      UPD_MainTable(new db::UpdateSql(this)),
      Q_Criterio_Filtro2(new db::Query(database, this)),
      Upd_Criterio(new db::UpdateSql({QStringLiteral("/* inserido para permitir alterar */")},
                                     {QStringLiteral("/* inserido para permitir inserir */")},
                                     {QStringLiteral("/* inserido para permitir excluir */")}, this)),
      m_database(database)
{
    setObjectName(QStringLiteral("F_EntryGrid5"));
    setWindowTitle(QStringLiteral("EntryGrid5"));

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_templatePanel = new QWidget(this);
    m_templatePanel->setObjectName(QStringLiteral("Template_Panel1"));
    m_templatePanel->setFixedHeight(41);
    auto* top = new QVBoxLayout(m_templatePanel);
    top->setContentsMargins(0, 0, 0, 0);
    top->setSpacing(0);
    m_strip = new ToolBarStrip(m_templatePanel);
    top->addWidget(m_strip);
    top->addStretch(1);
    column->addWidget(m_templatePanel);
    m_client = new QWidget(this);
    m_client->setObjectName(QStringLiteral("ClientArea"));
    // The stretch gives the client area all the height the fixed panel leaves: at the initial 323
    // pixels that is 323 - 41 = 282.
    column->addWidget(m_client, 1);

    m_strip->addSeparator(QStringLiteral("Template_Separator1"), 5, false);
    m_strip->addWidget(B_Novo);
    m_strip->addWidget(B_Altera);
    m_strip->addWidget(B_Exclui);
    m_strip->addSeparator(QStringLiteral("Template_Separator2"), 8, true);
    m_strip->addWidget(B_Localiza);
    m_strip->addWidget(B_Pesquisa_Principal);
    m_strip->addWidget(B_Filtro);
    m_strip->addWidget(B_Print);
    m_strip->addSeparator(QStringLiteral("Template_Separator3"), 8, true);
    m_strip->addWidget(B_Sair);
    // Starts hidden and gets no handler below, unlike its neighbours; a derived screen that shows
    // it has to connect it as well.
    B_Pesquisa_Principal->hide();

    bindButton(B_Novo, &TF_EntryGrid5::B_NovoClick);
    bindButton(B_Altera, &TF_EntryGrid5::B_AlteraClick);
    bindButton(B_Exclui, &TF_EntryGrid5::B_ExcluiClick);
    bindButton(B_Localiza, &TF_EntryGrid5::B_LocalizaClick);
    bindButton(B_Filtro, &TF_EntryGrid5::B_FiltroClick);
    bindButton(B_Print, &TF_EntryGrid5::B_PrintClick);
    bindButton(B_Sair, &TF_EntryGrid5::B_SairClick);
    bindMenu(Novo1, &TF_EntryGrid5::Novo1Click);
    bindMenu(Altera1, &TF_EntryGrid5::Altera1Click);
    bindMenu(Exclui1, &TF_EntryGrid5::Exclui1Click);
    bindMenu(Filtro1, &TF_EntryGrid5::Filtro1Click);
    bindMenu(Imprime1, &TF_EntryGrid5::Imprime1Click);
    bindMenu(Exporta1, &TF_EntryGrid5::Exporta1Click);
    bindMenu(Sair1, &TF_EntryGrid5::Sair1Click);

    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    // A right-click that a child widget leaves unhandled travels up to the screen and opens the
    // same menu. The position arrives in the screen's own coordinates, hence the mapping to global
    // ones.
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { PopupMenu1->popup(mapToGlobal(pos)); });

    MainTable->setObjectName(QStringLiteral("MainTable"));
    MainTable->setCachedUpdates(true);
    MainTable->setUpdateObject(UPD_MainTable);
    // The hooks go through virtual methods, so a derived override is reached although the lambdas
    // are set here. Assigning another function to one of them would cut off the button refresh.
    MainTable->afterOpen = [this](db::Query& q) { MainTableAfterOpen(q); };
    MainTable->afterPost = [this](db::Query& q) { MainTableAfterPost(q); };
    MainTable->afterDelete = [this](db::Query& q) { MainTableAfterDelete(q); };
    DS_MainTable->setObjectName(QStringLiteral("DS_MainTable"));
    UPD_MainTable->setObjectName(QStringLiteral("UPD_MainTable"));

    Q_Criterio_Filtro2->setObjectName(QStringLiteral("Q_Criterio_Filtro2"));
    Q_Criterio_Filtro2->setSql(kCriterioFiltro);
    Q_Criterio_Filtro2->setCachedUpdates(true);
    Q_Criterio_Filtro2->setUpdateObject(Upd_Criterio);
    Upd_Criterio->setObjectName(QStringLiteral("Upd_Criterio"));

    // Built switched off; setKeyPreview turns it on. The lambda calls the virtual FormKeyPress, so
    // an override sees the keys too.
    m_keyPreview = new KeyPreview(this, [this](QKeyEvent& key) { return FormKeyPress(key); });
    m_keyPreview->setEnabled(false);

    resize(619, 323);
    // Inside a constructor this runs the base version even when a derived class overrides it, so a
    // derived screen sets its own first texts from its own constructor.
    retranslateUi();
}

TF_EntryGrid5::~TF_EntryGrid5()
{
    // FormDestroy: the derived screen is gone by now, so none of its handlers may run on the close
    MainTable->beforeClose = nullptr;
    MainTable->afterClose = nullptr;
    // An exception leaving a destructor would end the program, so the close runs under the guard.
    // MainTable is a child object and is deleted only later, by the QObject base, so it is still
    // valid here.
    widgets::ErrorReporter::guard([this] { MainTable->close(); });
}

// A pointer to a virtual member is resolved when it is called, so a click runs the derived
// screen's override even though the connection is made in the base constructor.
void TF_EntryGrid5::bindButton(ToolBarButton* button, void (TF_EntryGrid5::*handler)())
{
    connect(button, &QToolButton::clicked, this, widgets::ErrorReporter::guarded(this, handler));
}

void TF_EntryGrid5::bindMenu(QAction* action, void (TF_EntryGrid5::*handler)())
{
    connect(action, &QAction::triggered, this, widgets::ErrorReporter::guarded(this, handler));
}

// Sets each caption on both the button and its menu entry, so the two must be changed together.
// Runs at construction and again on every LanguageChange event.
void TF_EntryGrid5::retranslateUi()
{
    B_Novo->setText(tr("&Novo"));
    Novo1->setText(tr("&Novo"));
    B_Altera->setText(tr("&Altera"));
    Altera1->setText(tr("&Altera"));
    B_Exclui->setText(tr("&Exclui"));
    Exclui1->setText(tr("&Exclui"));
    B_Localiza->setText(tr("&Localiza"));
    B_Pesquisa_Principal->setText(tr("&Pesquisa"));
    B_Filtro->setText(tr("&Filtro"));
    Filtro1->setText(tr("&Filtro"));
    B_Print->setText(tr("&Imprime"));
    Imprime1->setText(tr("&Imprime"));
    // Exclui already holds E in this menu, so x keeps the two mnemonics apart.
    Exporta1->setText(tr("E&xporta"));
    B_Sair->setText(tr("&Sair"));
    Sair1->setText(tr("&Sair"));
    B_Novo->setToolTip(tr("Cria um novo registro"));
    B_Altera->setToolTip(tr("Altera o registro corrente"));
    B_Exclui->setToolTip(tr("Exclui o registro corrente"));
    B_Localiza->setToolTip(tr("Localiza um registro"));
    B_Pesquisa_Principal->setToolTip(tr("Localiza um registro"));
    B_Filtro->setToolTip(tr("Filtra os dados"));
    B_Print->setToolTip(tr("Imprime relatório de conferência"));
    B_Sair->setToolTip(tr("Fechar a janela"));
}

void TF_EntryGrid5::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
}

void TF_EntryGrid5::showEvent(QShowEvent* event)
{
    // Spontaneous show events come from the window system, for example on restoring a minimised
    // window. Skipping them here and below keeps the user's window position and avoids running
    // FormShow again.
    if (!event->spontaneous())
        centreOnScreen(this);
    QDialog::showEvent(event);
    if (!event->spontaneous())
        widgets::ErrorReporter::guard([this] { FormShow(); });
}

void TF_EntryGrid5::closeEvent(QCloseEvent* event)
{
    // not QDialog's: it would reject() and so come through B_Sair a second time
    CloseAction action = CloseAction::Hide;
    // FormClose may set the action to None to keep the screen open. A FormClose that fails has the
    // same effect, so an error never closes the window halfway through its clean-up.
    if (!widgets::ErrorReporter::guard([&] { FormClose(action); }))
        action = CloseAction::None;
    if (action == CloseAction::None)
        event->ignore();
    else
        event->accept();
}

void TF_EntryGrid5::keyPressEvent(QKeyEvent* event)
{
    // Esc is no command of a list screen; QDialog would close it
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        // Ignoring marks the key as unhandled instead of consuming it. Only a plain Esc is caught;
        // with a modifier it goes on to QDialog.
        event->ignore();
        return;
    }
    QDialog::keyPressEvent(event);
}

// Goes through closeEvent, so FormClose can refuse a reject as well. This does not recurse,
// because closeEvent never calls QDialog's version.
void TF_EntryGrid5::reject() { close(); }

// The order matters: the permission flags have to be set before MainTable opens, because its
// afterOpen hook already computes the button states from them.
void TF_EntryGrid5::FormShow()
{
    Q_Criterio_Filtro2->open();
    // Lets the new window paint before the database work starts. Clicks and keys stay queued
    // meanwhile, so no command can run before the permissions are known.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    const UserPermissions p = UserPermissions::read(*m_database);
    NO_Insert = p.NO_Insert;
    NO_Update = p.NO_Update;
    NO_Delete = p.NO_Delete;
    MainTable->open();
    // Repeats what the afterOpen hook does, so the states are right even if a derived
    // MainTableAfterOpen leaves out the base call.
    Ativa_Desativa_Botoes();
}

// Leaves the action at the caller's Hide, so the base never refuses to close. FormShow opens the
// criteria again, empty, at the next show.
void TF_EntryGrid5::FormClose(CloseAction&)
{
    // the criteria of the last filter live as long as the screen is open
    Q_Criterio_Filtro2->close();
}

bool TF_EntryGrid5::FormKeyPress(QKeyEvent& key)
{
    if (!isEnterKey(key))
        return false;
    // unlike the small dialogs, a multi-line box passes the focus on too
    return handleEnterKey(QApplication::focusWidget(), MultiLineEnter::NextField, [this] { focusNextChild(); });
}

void TF_EntryGrid5::Ativa_Desativa_Botoes()
{
    // Creating needs only the permission; the commands below also need a current row. On an open
    // but empty table currentRow() is below 0, so new stays available while alter, delete and
    // print are disabled.
    B_Novo->setEnabled(!NO_Insert);
    // a hidden button keeps its state: the derived screen has its own use for it
    if (MainTable->isOpen() && MainTable->currentRow() >= 0) {
        // isHidden() is true only for a button hidden explicitly, whereas isVisible() would also
        // be false for every button while the window is not yet shown.
        if (!B_Altera->isHidden())
            B_Altera->setEnabled(true);
        if (!B_Exclui->isHidden() && !NO_Delete)
            B_Exclui->setEnabled(true);
        if (!B_Print->isHidden())
            B_Print->setEnabled(true);
    } else {
        if (!B_Altera->isHidden())
            B_Altera->setEnabled(false);
        if (!B_Exclui->isHidden())
            B_Exclui->setEnabled(false);
        if (!B_Print->isHidden())
            B_Print->setEnabled(false);
    }
    // The menu copies the buttons' final states, including those a derived screen set on a hidden
    // button. It has to come last, after the buttons are settled.
    Novo1->setEnabled(B_Novo->isEnabled());
    Altera1->setEnabled(B_Altera->isEnabled());
    Exclui1->setEnabled(B_Exclui->isEnabled());
    Imprime1->setEnabled(B_Print->isEnabled());
}

void TF_EntryGrid5::MainTableAfterOpen(db::Query&) { Ativa_Desativa_Botoes(); }

void TF_EntryGrid5::MainTableAfterPost(db::Query&) { Ativa_Desativa_Botoes(); }

void TF_EntryGrid5::MainTableAfterDelete(db::Query&) { Ativa_Desativa_Botoes(); }

// Only a focused widget of this window is touched; focus in another window is left alone. An
// override that searches by typed values should call this first.
void TF_EntryGrid5::B_LocalizaClick()
{
    // the edit being typed in writes its value and runs its exit checks before the search
    if (QWidget* focused = QApplication::focusWidget(); focused && focused->window() == this)
        focused->clearFocus();
}

void TF_EntryGrid5::B_FiltroClick()
{
    F_FiltroGlobal2 = FilterDialog::create(this);
    if (!F_FiltroGlobal2) {
        widgets::MessageService::information(this, tr("O filtro não está disponível."));
        return;
    }
    // Destroys the dialog on every way out of the method, including an exception from the copying
    // or the filter.
    const auto release = qScopeGuard([this] { F_FiltroGlobal2.reset(); });
    if (!Q_Criterio_Filtro2->isOpen())
        Q_Criterio_Filtro2->open();
    // The dialog starts from the last confirmed criteria and edits its own copy. Without OK
    // nothing is copied back, so a cancelled dialog leaves the stored rows for next time.
    copyRows(*Q_Criterio_Filtro2, F_FiltroGlobal2->Q_Criterio());
    F_FiltroGlobal2->Filtro(*MainTable);
    if (F_FiltroGlobal2->OK())
        copyRows(F_FiltroGlobal2->Q_Criterio(), *Q_Criterio_Filtro2);
}

void TF_EntryGrid5::B_PrintClick()
{
    // These are QPointers, so a grid that has been deleted reads as null and the next one is
    // tried. With none left the command quietly does nothing.
    widgets::DBGrid* grid = Grid ? Grid.data() : cxGridTV ? cxGridTV.data() : cxGridBandTV.data();
    if (!grid)
        return;
    std::unique_ptr<ListingReport> listing = ListingReport::create();
    if (!listing) {
        widgets::MessageService::information(this, tr("A impressão não está disponível."));
        return;
    }
    listing->CriaRelatorio(*grid);
    QString prefix = tr("Listagem ");
    // the Portuguese prefix ends in a blank; the translations do not
    if (!prefix.isEmpty() && !prefix.endsWith(QLatin1Char(' ')))
        prefix += QLatin1Char(' ');
    // With the title "EntryGrid5" the Portuguese text gives "Listagem EntryGrid5"; a translation
    // "List" gets its blank above and gives "List EntryGrid5". An empty translation leaves the
    // bare window title.
    listing->setTitle(prefix + windowTitle());
    listing->preview();
}

void TF_EntryGrid5::B_SairClick() { close(); }

// click() has no effect on a disabled button, so a menu command or its shortcut obeys the same
// permission and row rules as the toolbar.
void TF_EntryGrid5::Novo1Click() { B_Novo->click(); }

void TF_EntryGrid5::Altera1Click() { B_Altera->click(); }

void TF_EntryGrid5::Exclui1Click() { B_Exclui->click(); }

void TF_EntryGrid5::Filtro1Click() { B_Filtro->click(); }

void TF_EntryGrid5::Imprime1Click() { B_Print->click(); }

void TF_EntryGrid5::Sair1Click() { B_Sair->click(); }

widgets::DBGrid* TF_EntryGrid5::exportedGrid() const
{
    if (widgets::DBGrid* registered = Grid ? Grid.data() : cxGridTV ? cxGridTV.data() : cxGridBandTV.data())
        return registered;
    // Searches all nesting levels of the client area and takes the first grid bound to
    // DS_MainTable, so a detail grid on another data source is passed over.
    const auto grids = m_client->findChildren<widgets::DBGrid*>();
    for (widgets::DBGrid* g : grids)
        if (g->dataSource() == DS_MainTable)
            return g;
    return nullptr;
}

// Does its work here rather than clicking a button, as the toolbar has no export button.
void TF_EntryGrid5::Exporta1Click()
{
    widgets::DBGrid* grid = exportedGrid();
    if (!grid)
        return;
    // the row being typed is written first, as leaving it would
    if (MainTable->isOpen())
        MainTable->checkBrowseMode();
    widgets::SpreadsheetExport::exportGrid(this, *grid, windowTitle());
}

// The empty direction leaves the ORDER BY without a keyword, which SQL sorts ascending, so
// repeated clicks never reverse it. The title is marked only if the sort ran.
void TF_EntryGrid5::CliqueTitulo(widgets::DBGrid* grid, int column)
{
    if (sortGridQuery(grid, column, QString(), WhereMarkerRule::WhenMissing))
        grid->setColumnSortOrder(column, Qt::AscendingOrder);
}

void TF_EntryGrid5::CliqueTituloCxGrid(widgets::DBGrid* pGrid, int column)
{
    if (!pGrid)
        return;
    // Read before the query runs again. Successive clicks on an unsorted column give ASC, DESC,
    // ASC: anything not currently shown ascending becomes ascending.
    const bool ascending = pGrid->columnSortOrder(column) == Qt::AscendingOrder;
    const QString direction = host::IIF(ascending, QStringLiteral("DESC"), QStringLiteral("ASC")).toString();
    // The title changes only after a successful sort, so the next click toggles from the order the
    // rows really have.
    if (sortGridQuery(pGrid, column, direction, WhereMarkerRule::WhenMissing))
        pGrid->setColumnSortOrder(column, ascending ? Qt::DescendingOrder : Qt::AscendingOrder);
}

} // namespace framework

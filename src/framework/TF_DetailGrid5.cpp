/*
 * Takes one row of a caller's query through insert, edit, delete or view, and keeps the commands,
 * the focus and the close question in step with it. Except for a delete, which shows no screen, an
 * entry operation stores the query in MainTable and blocks in exec() until the screen closes.
 * Saves and deletes share applyInTransaction, and leaving goes through closeEvent to FormClose.
 * The read-only mode is requested by AlteraRegistro through SaveObjectsNow, carried out by
 * FormActivate, and its saved control states are put back by the next NovoRegistro.
 */
#include "TF_DetailGrid5.h"

#include "ContextMenuKeys.h"
#include "DataControlExit.h"
#include "EnterKey.h"
#include "KeyPreview.h"
#include "ScreenPlacement.h"
#include "TitleSort.h"
#include "UserPermissions.h"

#include "db/Abort.h"
#include "db/DbFailure.h"
#include "db/DbError.h"
#include "db/ConnectionProxy.h"
#include "host/Globals.h"
#include "host/RegistroAlterado.h"
#include "widgets/DBGrid.h"
#include "widgets/ErrorReporter.h"
#include "widgets/MessageService.h"
#include "widgets/SpreadsheetExport.h"

#include <QApplication>
#include <QCloseEvent>
#include <QScopeGuard>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <typeinfo>

namespace framework {

namespace {

// The object name matters beyond lookup: isMenuEntry skips actions without one, so an unnamed
// entry would stay enabled in the read-only mode.
QAction* menuEntry(QObject* owner, QMenu* menu, const char* name, const QKeySequence& shortcut)
{
    auto* a = new QAction(owner);
    a->setObjectName(QString::fromLatin1(name));
    a->setShortcut(shortcut);
    menu->addAction(a);
    return a;
}

// Accepts null, which ExecutaOnExit and FormShow rely on when the control they held has been
// destroyed. A control on a screen not yet shown is not visible and so fails the test.
bool canTakeFocus(const QWidget* w)
{
    return w && w->isVisible() && w->isEnabled() && w->focusPolicy() != Qt::NoFocus;
}

// The kinds of component the read-only mode saves, by exact class as the screens create them:
// a button or a grid of a kind derived from these is left alone, and so is a grid of the grid
// library's family.
bool isToolBarButton(const QObject* o) { return typeid(*o) == typeid(ToolBarButton); }
bool isGrid(const QObject* o)
{
    return typeid(*o) == typeid(widgets::DBGrid)
           && static_cast<const widgets::DBGrid*>(o)->family() == widgets::DBGrid::Family::Plain;
}
bool isMenuEntry(const QObject* o)
{
    // the screen's own entries have names; Qt's internal actions (a line edit's clear button) are
    // not the screen's
    const QString name = o->objectName();
    return typeid(*o) == typeid(QAction) && !name.isEmpty() && !name.startsWith(QLatin1String("_q_"))
           && !name.startsWith(QLatin1String("qt_"));
}

} // namespace

TF_DetailGrid5::TF_DetailGrid5(QWidget* parent) : TF_DetailGrid5(&host::Database1(), parent) {}

// Members are initialised in the header's order, so each menu exists before menuEntry adds to it,
// and that order is also the order of the entries. The m_onShow lambda calls the virtual FormShow
// when it runs, so a derived screen's override is the one used.
TF_DetailGrid5::TF_DetailGrid5(db::Connection* database, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                          | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      B_Novo(new ToolBarButton(QStringLiteral("B_Novo"), Glyph::Novo)),
      B_Grava(new ToolBarButton(QStringLiteral("B_Grava"), Glyph::Grava)),
      B_Sair(new ToolBarButton(QStringLiteral("B_Sair"), Glyph::Sair)),
      PopupMenu1(new QMenu(this)),
      Novo1(menuEntry(this, PopupMenu1, "Novo1", QKeySequence(Qt::Key_Insert))),
      Grava1(menuEntry(this, PopupMenu1, "Grava1", QKeySequence(Qt::CTRL | Qt::Key_S))),
      N1(PopupMenu1->addSeparator()),
      Sair1(menuEntry(this, PopupMenu1, "Sair1", QKeySequence(Qt::Key_Escape))),
      PopupMenu2(new QMenu(this)),
      Adiciona1(menuEntry(this, PopupMenu2, "Adiciona1", QKeySequence(Qt::Key_Insert))),
      Modifica1(menuEntry(this, PopupMenu2, "Modifica1", QKeySequence(Qt::Key_Return))),
      Exclui1(menuEntry(this, PopupMenu2, "Exclui1", QKeySequence(Qt::CTRL | Qt::Key_Delete))),
      N2(PopupMenu2->addSeparator()),
      Exporta1(menuEntry(this, PopupMenu2, "Exporta1", QKeySequence(Qt::CTRL | Qt::Key_E))),
      OnCommit([](bool) {}), OnCancel([] {}), m_database(database), m_onShow([this] { FormShow(); })
{
    setObjectName(QStringLiteral("F_DetailGrid5"));
    setWindowTitle(QStringLiteral("F_DetailGrid5"));

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_strip = new ToolBarStrip(this);
    column->addWidget(m_strip);
    m_client = new QWidget(this);
    m_client->setObjectName(QStringLiteral("ClientArea"));
    column->addWidget(m_client, 1);

    m_strip->addSeparator(QStringLiteral("Template_Separator1"), 5, false);
    m_strip->addWidget(B_Novo);
    m_strip->addWidget(B_Grava);
    m_strip->addSeparator(QStringLiteral("Template_Separator2"), 8, true);
    m_strip->addWidget(B_Sair);

    // A pointer to a virtual member still dispatches virtually: a derived screen that overrides a
    // handler needs no connection of its own. The guard is where exceptions such as db::Abort from
    // ExecutaOnExit end up.
    const auto bind = [this](auto* sender, auto signal, void (TF_DetailGrid5::*handler)()) {
        connect(sender, signal, this, widgets::ErrorReporter::guarded(this, handler));
    };
    bind(B_Novo, &QToolButton::clicked, &TF_DetailGrid5::B_NovoClick);
    bind(B_Grava, &QToolButton::clicked, &TF_DetailGrid5::B_GravaClick);
    bind(B_Sair, &QToolButton::clicked, &TF_DetailGrid5::B_SairClick);
    bind(Novo1, &QAction::triggered, &TF_DetailGrid5::Novo1Click);
    bind(Grava1, &QAction::triggered, &TF_DetailGrid5::Grava1Click);
    bind(Sair1, &QAction::triggered, &TF_DetailGrid5::Sair1Click);
    bind(Exporta1, &QAction::triggered, &TF_DetailGrid5::Exporta1Click);

    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    N1->setObjectName(QStringLiteral("N1"));
    N1->setParent(this);
    N2->setObjectName(QStringLiteral("N2"));
    N2->setParent(this);
    // the screen's own entries work wherever the focus is; the child-grid entries only in a grid
    addActions({Novo1, Grava1, Sair1});
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { PopupMenu1->popup(mapToGlobal(pos)); });
    PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));

    // The form owns the preview object. Returning false lets the key go on to the control; without
    // the menu check, Return in a child grid would move to the next column instead of reaching
    // Modifica1.
    new KeyPreview(this, [this](QKeyEvent& key) {
        // a key that a child grid's menu takes is that menu's command, not a key to preview
        if (ContextMenuKeys::takingKey(QApplication::focusWidget(), key))
            return false;
        return FormKeyPress(key);
    });

    resize(525, 347);
    // Inside the constructor this virtual call runs this class's version only, so texts that a
    // derived screen adds in its override are not set here.
    retranslateUi();
}

TF_DetailGrid5::~TF_DetailGrid5() = default;

void TF_DetailGrid5::retranslateUi()
{
    B_Novo->setText(tr("&Novo"));
    Novo1->setText(tr("&Novo"));
    B_Grava->setText(tr("&Grava"));
    Grava1->setText(tr("&Grava"));
    B_Sair->setText(tr("&Sair"));
    Sair1->setText(tr("&Sair"));
    Adiciona1->setText(tr("&Adiciona"));
    Modifica1->setText(tr("&Modifica"));
    Exclui1->setText(tr("&Exclui"));
    Exporta1->setText(tr("E&xporta"));
    B_Novo->setToolTip(tr("Gravar e inserir um registro"));
    B_Grava->setToolTip(tr("Gravar e fechar a tela"));
    B_Sair->setToolTip(tr("Fechar a janela"));
}

void TF_DetailGrid5::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    // ActivationChange comes on losing the activation as well as on gaining it, hence the
    // isActiveWindow test. Repeated activations cost nothing, because FormActivate returns at once
    // unless SaveObjectsNow is set.
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    else if (event->type() == QEvent::ActivationChange && isActiveWindow())
        widgets::ErrorReporter::guard([this] { FormActivate(); });
}

void TF_DetailGrid5::showEvent(QShowEvent* event)
{
    // A spontaneous show comes from the window system, for example when a minimised window is
    // restored; it must not recentre the screen or run the show handler again.
    if (!event->spontaneous()) {
        setFixedSize(size()); // a single border: the user does not resize the screen
        centreOnScreen(this);
    }
    QDialog::showEvent(event);
    if (event->spontaneous())
        return;
    // The show handler runs before the read-only switch below, so whatever it enables is still
    // frozen afterwards. It is null once FormActivate has detached it.
    if (m_onShow)
        widgets::ErrorReporter::guard([this] { m_onShow(); });
    // the activation follows the show; where the platform activates late, the read-only mode must
    // not wait for it
    if (SaveObjectsNow)
        widgets::ErrorReporter::guard([this] { FormActivate(); });
}

void TF_DetailGrid5::closeEvent(QCloseEvent* event)
{
    // not QDialog's: it would reject() and so come through B_Sair a second time
    CloseAction action = CloseAction::Hide;
    // A close handler that fails counts as a refusal: when Grava throws inside FormClose the
    // screen stays open. An accepted close hides the dialog, which ends the exec() of the entry
    // operation.
    if (!widgets::ErrorReporter::guard([&] { FormClose(action); }))
        action = CloseAction::None;
    if (action == CloseAction::None)
        event->ignore();
    else
        event->accept();
}

void TF_DetailGrid5::reject() { Sair1Click(); }

void TF_DetailGrid5::attachChildGridMenu(QWidget* grid)
{
    auto* keys = new ContextMenuKeys(PopupMenu2, grid);
    // One menu serves several grids, so the grid is remembered before the command runs; menuGrid()
    // then tells the handler which one it acts on.
    connect(keys, &ContextMenuKeys::aboutToAct, this, [this](QWidget* target) { m_menuGrid = target; });
}

widgets::DBGrid* TF_DetailGrid5::menuGrid() const { return qobject_cast<widgets::DBGrid*>(m_menuGrid.data()); }

void TF_DetailGrid5::Exporta1Click()
{
    widgets::DBGrid* grid = menuGrid();
    if (!grid)
        return;
    const QString title = grid->accessibleName().isEmpty() ? windowTitle() : grid->accessibleName();
    widgets::SpreadsheetExport::exportGrid(this, *grid, title);
}

db::Query& TF_DetailGrid5::mainTable() const
{
    // MainTable is also null when the caller's query has been destroyed since the last entry
    // operation.
    if (!MainTable)
        throw db::DbError(QStringLiteral("The detail screen has no query to edit"));
    return *MainTable;
}

bool TF_DetailGrid5::isEditing() const
{
    using State = db::Query::State;
    return MainTable && (MainTable->state() == State::Edit || MainTable->state() == State::Insert);
}

void TF_DetailGrid5::readPermissions()
{
    const UserPermissions p = UserPermissions::read(*m_database);
    NO_Insert = p.NO_Insert;
    NO_Update = p.NO_Update;
    NO_Delete = p.NO_Delete;
}

int TF_DetailGrid5::askYesNo(const QString& text, bool withCancel)
{
    widgets::MessageRequest r;
    r.text = text;
    r.icon = widgets::MsgIcon::Question;
    r.buttons = widgets::MsgButton::Yes | widgets::MsgButton::No;
    if (withCancel)
        r.buttons |= widgets::MsgButton::Cancel;
    // A delete asks while the screen is hidden, so the question then belongs to the parent.
    // Anything but Yes or No gives 2, which deletes nothing in ExcluiRegistro and keeps the screen
    // open in FormClose.
    switch (widgets::MessageService::show(isVisible() ? this : parentWidget(), r)) {
    case widgets::MsgButton::Yes: return mrYes;
    case widgets::MsgButton::No: return mrNo;
    default: return 2; // cancel
    }
}

QWidget* TF_DetailGrid5::firstFocusable() const
{
    // The focus chain is a ring, so the walk ends on coming back to the screen itself. The
    // TabFocus test leaves out controls that take the focus only by a click.
    for (QWidget* w = nextInFocusChain(); w && w != this; w = w->nextInFocusChain())
        if (isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) && canTakeFocus(w))
            return w;
    return nullptr;
}

// ---- entry operations

void TF_DetailGrid5::restoreSavedObjects()
{
    for (std::size_t i = 0; i < SavedObjects.size(); ++i) {
        const TSavedObject& e = SavedObjects[i];
        if (i == 0) {
            m_onShow = e.OnShow;
            continue;
        }
        // A control destroyed since it was saved leaves a null pointer here and is skipped.
        if (!e.SavedObject)
            continue;
        if (auto* b = qobject_cast<ToolBarButton*>(e.SavedObject.data()); b && isToolBarButton(b))
            b->setEnabled(e.Enabled);
        else if (auto* a = qobject_cast<QAction*>(e.SavedObject.data()))
            a->setEnabled(e.Enabled);
        else if (auto* g = qobject_cast<widgets::DBGrid*>(e.SavedObject.data()))
            g->setEditingEnabled(!e.ReadOnly);
    }
    // An empty list makes the next read-only use save the states afresh.
    SavedObjects.clear();
    SaveObjectsNow = false;
}

void TF_DetailGrid5::NovoRegistro(db::Query& MTable)
{
    MainTable = &MTable;
    readPermissions();
    // The states come back before Novo and exec(), so a new row is never shown with the controls
    // that an earlier read-only use froze.
    restoreSavedObjects();
    m_readOnly = false;
    Novo();
    exec();
    // FormClose returns without touching the row when it finds nothing to save, so an untouched
    // new row can still be in insert here.
    if (isEditing())
        MainTable->cancel();
}

void TF_DetailGrid5::AlteraRegistro(db::Query& MTable)
{
    MainTable = &MTable;
    readPermissions();
    // An earlier read-only use detached the show handler and left it in entry 0. Without this it
    // would not run when the screen is shown again.
    if (!m_onShow && !SavedObjects.empty())
        m_onShow = SavedObjects.front().OnShow;
    SaveObjectsNow = NO_Update;
    m_readOnly = NO_Update;
    Altera();
    exec();
    // In read-only use Altera has still put the row in edit and FormClose leaves early, so the
    // edit ends here.
    if (isEditing())
        MainTable->cancel();
}

void TF_DetailGrid5::ExcluiRegistro(db::Query& MTable, bool Pergunta, int Retorno)
{
    // The user's answer replaces the Retorno passed in. With Pergunta false, mrYes (6) deletes
    // without asking and the default mrNo (7) returns below before anything is touched.
    if (Pergunta)
        Retorno = askYesNo(tr("Deseja excluir registro?"), false);
    if (Retorno != mrYes)
        return;
    // Must be set before the transaction: on failure the recovery calls Cancela, which works on
    // MainTable.
    MainTable = &MTable;
    applyInTransaction(MTable, true, [&] { MTable.deleteRecord(); }, [this] { Cancela(); });
}

void TF_DetailGrid5::ConsultaRegistro(db::Query& MTable)
{
    MainTable = &MTable;
    // The earlier states are saved rather than assumed to be on, since a read-only use may have
    // left these commands disabled. The scope guard puts them back even if exec() throws.
    const bool grava = B_Grava->isEnabled();
    const bool novo = B_Novo->isEnabled();
    const bool grava1 = Grava1->isEnabled();
    const bool novo1 = Novo1->isEnabled();
    const auto restore = qScopeGuard([&] {
        B_Grava->setEnabled(grava);
        B_Novo->setEnabled(novo);
        Grava1->setEnabled(grava1);
        Novo1->setEnabled(novo1);
    });
    B_Grava->setEnabled(false);
    B_Novo->setEnabled(false);
    Grava1->setEnabled(false);
    Novo1->setEnabled(false);
    exec();
}

// ---- steps

void TF_DetailGrid5::Novo() { mainTable().insert(); }

void TF_DetailGrid5::Altera() { mainTable().edit(); }

void TF_DetailGrid5::Cancela() { mainTable().cancelUpdates(); }

// A failure is thrown on after the recovery, so B_NovoClick does not start another row and
// B_GravaClick does not close the screen.
void TF_DetailGrid5::Grava()
{
    db::Query& table = mainTable();
    // on failure the row goes back into edit so that the user corrects it
    applyInTransaction(table, false, [&] { table.post(); }, [this] { Altera(); });
}

void TF_DetailGrid5::applyInTransaction(db::Query& table, bool exclusao, const std::function<void()>& change,
                                        const std::function<void()>& recover)
{
    db::Connection* conn = table.connection();
    if (!conn)
        throw db::failureError(db::Failure::NoConnection, QStringLiteral("Query without a database connection"));
    // A transaction already open is joined, and is then committed or rolled back here too.
    // Starting one stands outside the try: if it fails, nothing has changed and recover is not
    // run.
    if (!conn->inTransaction())
        conn->startTransaction();
    try {
        change();
        table.applyUpdates();
        // An exception from OnCommit takes the same path as a failed apply: the whole transaction
        // is rolled back.
        if (OnCommit)
            OnCommit(exclusao);
        if (conn->inTransaction())
            conn->commit();
    } catch (...) {
        // the failure the user sees is the first one, not one of the clean-up
        try {
            if (conn->inTransaction())
                conn->rollback();
        } catch (...) {
        }
        // Separate from the rollback's try, so the row is recovered even when the rollback itself
        // fails.
        try {
            recover();
        } catch (...) {
        }
        throw;
    }
    // Reached only after a successful commit; after a failure the cached updates are not
    // confirmed, so they are not taken as saved.
    table.commitUpdates();
}

// A shortcut such as Ctrl+S leaves the focus in the edit being typed in, so its value may not be
// in the row yet. Callers run this before saving; db::Abort means the value was refused and the
// save must not go on.
void TF_DetailGrid5::ExecutaOnExit()
{
    QWidget* c = QApplication::focusWidget();
    if (!c || c->window() != this)
        c = focusWidget();
    if (!c)
        return;
    const QPointer<QWidget> control = c;
    // Gives the focus back on every way out, including the Abort throws. The QPointer covers an
    // exit handler that destroys the control.
    const auto giveBack = qScopeGuard([control] {
        if (canTakeFocus(control))
            control->setFocus(Qt::OtherFocusReason);
    });
    if (!isDataBoundEdit(c)) {
        c->clearFocus();
        return;
    }
    // The edit writes its value now, whether or not its window has the focus; its exit handlers
    // are detached while the focus leaves it and then run once, here.
    if (!writeTypedValue(c))
        throw db::Abort(); // the edit has told the user why
    {
        const QSignalBlocker detached(c);
        c->clearFocus();
    }
    if (!runExitHandlers(c))
        throw db::Abort();
}

void TF_DetailGrid5::CliqueTitulo(widgets::DBGrid* grid, int column)
{
    // The sort mark is set only when the query was really sorted, so the title does not show an
    // order the rows lack.
    if (sortGridQuery(grid, column, QString(), WhereMarkerRule::WithoutOrderByMarker))
        grid->setColumnSortOrder(column, Qt::AscendingOrder);
}

// ---- handlers

void TF_DetailGrid5::FormShow()
{
    // A FirstTabField that is set but hidden or disabled is not replaced by another control; the
    // focus then stays where it was.
    QWidget* first = FirstTabField ? FirstTabField.data() : firstFocusable();
    if (canTakeFocus(first))
        first->setFocus(Qt::OtherFocusReason);
}

void TF_DetailGrid5::FormActivate()
{
    if (!SaveObjectsNow)
        return;
    // Entry 0 keeps the show handler. States saved by an earlier read-only use that no
    // NovoRegistro has restored yet are the ones to restore, so they are kept; controls that
    // the show handler enabled again are disabled again.
    if (SavedObjects.empty()) {
        TSavedObject e;
        e.OnShow = m_onShow;
        SavedObjects.push_back(e);
    }
    m_onShow = nullptr;
    // The first saved state wins. If B_Grava was enabled at a first read-only use, true is stored;
    // a second one finds it disabled, and storing false would make NovoRegistro leave it off.
    const auto keep = [this](QObject* o, bool enabled, bool readOnly) {
        for (std::size_t i = 1; i < SavedObjects.size(); ++i)
            if (SavedObjects[i].SavedObject == o)
                return;
        SavedObjects.push_back({o, QString::fromLatin1(o->metaObject()->className()), enabled, readOnly, {}});
    };
    const QList<QObject*> components = findChildren<QObject*>();
    for (QObject* o : components) {
        if (isToolBarButton(o)) {
            // B_Sair must stay enabled: Esc and Sair1 leave by calling its click(), which does
            // nothing on a disabled button.
            if (o == B_Sair)
                continue;
            auto* b = static_cast<ToolBarButton*>(o);
            keep(o, b->isEnabled(), false);
            b->setEnabled(false);
        } else if (isMenuEntry(o)) {
            if (o == Sair1 || o == Exporta1)
                continue;
            auto* a = static_cast<QAction*>(o);
            keep(o, a->isEnabled(), false);
            a->setEnabled(false);
        } else if (isGrid(o)) {
            auto* g = static_cast<widgets::DBGrid*>(o);
            // Only editing is switched off, so the grid itself stays enabled. ReadOnly holds the
            // inverse: a grid that allowed editing is saved as false and gets editing back on
            // restore.
            keep(o, g->isEnabled(), !g->isEditingEnabled());
            g->setEditingEnabled(false);
        }
    }
    SaveObjectsNow = false;
}

void TF_DetailGrid5::FormClose(CloseAction& action)
{
    if (!MainTable || NO_Update)
        return;
    // An exit check that refused the value being typed (it has told the user why) stops a save,
    // not the leaving: the changes can still be discarded.
    bool exitRefused = false;
    // The value still being typed is written first; otherwise a change made only in the focused
    // edit could be missed by the test for unsaved changes below.
    if (isEditing()) {
        try {
            ExecutaOnExit();
        } catch (const db::Abort&) {
            exitRefused = true;
        }
    }
    if (!MainTable->cachedUpdates() || !(MainTable->updatesPending() || host::RegistroAlterado(MainTable.data())))
        return;
    switch (askYesNo(tr("Dados alterados. Deseja gravar o registro?"), true)) {
    case mrYes:
        if (exitRefused) {
            action = CloseAction::None; // the screen stays, with the focus where the check put it
            break;
        }
        Grava(); // a failure keeps the screen open with the row in edit
        break;
    case mrNo: Cancela(); break;
    default: action = CloseAction::None; break;
    }
}

bool TF_DetailGrid5::FormKeyPress(QKeyEvent& key)
{
    // Other keys go on to the focused control unchanged.
    if (!isEnterKey(key))
        return false;
    return handleEnterKey(QApplication::focusWidget(), MultiLineEnter::NewLine, [this] { focusNextChild(); });
}

void TF_DetailGrid5::B_NovoClick()
{
    // The order matters: the typed value must be in the row before Grava posts it, and a throw
    // from either step keeps the current row instead of starting a new one.
    ExecutaOnExit();
    Grava();
    Novo();
    // the derived screen prepares itself for the new row as it does when the screen is shown
    FormShow();
}

void TF_DetailGrid5::B_GravaClick()
{
    ExecutaOnExit();
    Grava();
    // Still passes through closeEvent and FormClose, so a derived screen's close handler also runs
    // after a save.
    close();
}

void TF_DetailGrid5::B_SairClick() { close(); }

// Going through the button keeps menu and toolbar alike: while B_Novo is disabled, the entry does
// nothing either.
void TF_DetailGrid5::Novo1Click() { B_Novo->click(); }

void TF_DetailGrid5::Grava1Click() { B_Grava->click(); }

void TF_DetailGrid5::Sair1Click() { B_Sair->click(); }

} // namespace framework

/*
 * Wires a modal search dialog so that each button, menu entry, double click and key ends in a
 * small set of actions. Confirming passes through a click on B_OK, cancelling through one on
 * B_Cancela, and searching through the virtual runSearch() of the derived dialog. Keys arrive in
 * two stages: eventFilter() takes Enter and Ctrl+E before the word box, the grid or a registered
 * panel control sees them, and keyPressEvent() handles what the focused widget left over. The
 * constructor sets no texts, so a derived dialog has to call retranslateUi() once its own widgets
 * exist.
 */
#include "SearchShell.h"
#include "SearchKeys.h"

#include "widgets/ErrorReporter.h"
#include "widgets/PlainLineValidator.h"
#include "widgets/SpreadsheetExport.h"

#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QTimer>
#include <QVBoxLayout>

namespace search {

namespace {

// QMenu::addAction() does not take ownership of an action, so the owner passed as parent is what
// deletes the entry.
QAction* menuEntry(QObject* owner, QMenu* menu, const QString& name, const QKeySequence& key)
{
    auto* a = new QAction(owner);
    a->setObjectName(name);
    // the keys are the dialog's own (see keyPressEvent); the menu only shows them
    a->setShortcut(key);
    // Return is shown on two entries, OK1 and panelSearch, so the shortcut alone cannot tell which
    // is meant. Keeping it local to the widget leaves that choice to eventFilter() and
    // keyPressEvent(), which decide by where the key arrived.
    a->setShortcutContext(Qt::WidgetShortcut);
    menu->addAction(a);
    return a;
}

} // namespace

// Members are initialised in the order the header declares them, and several need an earlier one:
// Word_Search needs Panel1, the entries need their menu, m_source needs m_query. The entries also
// appear in their menu in that order, which is why the separator is added inside the initialiser
// of Exporta1.
SearchShell::SearchShell(db::Connection* database, const Names& names, QWidget* parent)
    : QDialog(parent),
      Panel_ToolBar(new framework::ToolBarStrip(this)),
      B_OK(new framework::ToolBarButton(QStringLiteral("B_OK"), framework::Glyph::Grava)),
      B_Cancela(new framework::ToolBarButton(QStringLiteral("B_Cancela"), framework::Glyph::Sair)),
      Panel1(new QWidget(this)),
      Word_Search(new QLineEdit(Panel1)),
      PopupMenu1(new QMenu(this)),
      Pesquisar1(menuEntry(this, PopupMenu1, QStringLiteral("Pesquisar1"), QKeySequence(Qt::Key_F3))),
      OK1(menuEntry(this, PopupMenu1, QStringLiteral("OK1"), QKeySequence(Qt::Key_Return))),
      Cancela1(menuEntry(this, PopupMenu1, QStringLiteral("Cancela1"), QKeySequence(Qt::Key_Escape))),
      Exporta1((PopupMenu1->addSeparator(),
                menuEntry(this, PopupMenu1, QStringLiteral("Exporta1"), QKeySequence(Qt::CTRL | Qt::Key_E)))),
      PopupMenu2(new QMenu(this)),
      panelSearch(menuEntry(this, PopupMenu2, names.panelSearch, QKeySequence(Qt::Key_Return))),
      m_query(new db::Query(database, this)),
      m_source(new widgets::DataSource(m_query, this)),
      m_grid(new widgets::DBGrid(this))
{
    setObjectName(names.form);
    m_query->setObjectName(names.query);
    m_grid->setObjectName(names.grid);
    m_grid->setDataSource(m_source);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Word_Search->setObjectName(QStringLiteral("Word_Search"));
    widgets::PlainLineValidator::install(Word_Search);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(Panel_ToolBar);
    Panel_ToolBar->addSeparator(QStringLiteral("Panel_Separator_1"), 1, false);
    Panel_ToolBar->addWidget(B_OK);
    Panel_ToolBar->addWidget(B_Cancela);

    // Word_Search is a child of Panel1 but is in no layout yet; the derived dialog places it in a
    // row of its own through panelLayout().
    m_panel = new QVBoxLayout(Panel1);
    m_panel->setContentsMargins(6, 6, 6, 4);
    column->addWidget(Panel1);

    auto* body = new QWidget(this);
    body->setObjectName(QStringLiteral("Body"));
    m_body = new QVBoxLayout(body);
    m_body->setContentsMargins(0, 0, 0, 0);
    m_body->setSpacing(0);
    m_body->addWidget(m_grid, 1);
    // Only the body stretches, so extra height goes to the grid and the search panel keeps its
    // own.
    column->addWidget(body, 1);

    QFont titles = m_grid->horizontalHeader()->font();
    titles.setBold(true);
    m_grid->horizontalHeader()->setFont(titles);

    connect(B_OK, &QAbstractButton::clicked, this, &QDialog::accept);
    connect(B_Cancela, &QAbstractButton::clicked, this, &QDialog::reject);
    // runSearch() is pure virtual here, so it may only be called after construction; the lambda
    // runs when the action is triggered, by which time the derived dialog is complete.
    connect(Pesquisar1, &QAction::triggered, this, [this] { runSearch(); });
    // Going through click() instead of accept() makes the button's state count: a disabled B_OK
    // also stops Enter and the double click.
    connect(OK1, &QAction::triggered, B_OK, &QAbstractButton::click);
    connect(Cancela1, &QAction::triggered, B_Cancela, &QAbstractButton::click);
    connect(panelSearch, &QAction::triggered, this, &SearchShell::searchThenFocusGrid);
    connect(Exporta1, &QAction::triggered, this, widgets::ErrorReporter::guarded(this, &SearchShell::Exporta1Click));
    connect(m_grid, &widgets::DBGrid::rowActivated, this, [this] { DBGrid1DblClick(); });

    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { PopupMenu1->popup(mapToGlobal(pos)); });
    m_grid->setContextMenuPolicy(Qt::CustomContextMenu);
    // A scroll area reports the position in the coordinates of its viewport; mapping it from the
    // grid itself would shift the menu by the size of the headers.
    connect(m_grid, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { PopupMenu1->popup(m_grid->viewport()->mapToGlobal(pos)); });
    // This replaces the line edit's standard cut, copy and paste menu by PopupMenu2.
    offerPanelMenu(Word_Search);

    Word_Search->installEventFilter(this);
    m_grid->installEventFilter(this);
    resize(600, 420);
}

SearchShell::~SearchShell() = default;

void SearchShell::retranslateUi()
{
    setWindowTitle(tr("Pesquisa "));
    B_OK->setText(tr("&OK"));
    B_Cancela->setText(tr("&Cancela"));
    Pesquisar1->setText(tr("&Localizar"));
    OK1->setText(tr("OK"));
    Cancela1->setText(tr("Cancela"));
    Exporta1->setText(tr("E&xporta"));
}

void SearchShell::Exporta1Click()
{
    widgets::SpreadsheetExport::exportGrid(this, *m_grid, windowTitle());
}

void SearchShell::changeEvent(QEvent* event)
{
    // The base class handles the event first; the virtual call then reaches the derived dialog's
    // override, so its own texts change with the shell's.
    QDialog::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
}

// Installing the filter is all the registration there is: eventFilter() treats every watched
// object other than the grid as a panel control. Such a control gives up Ctrl+E as well as Enter.
void SearchShell::searchOnEnter(QWidget* control) { control->installEventFilter(this); }

void SearchShell::offerPanelMenu(QWidget* control)
{
    control->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(control, &QWidget::customContextMenuRequested, this,
            [this, control](const QPoint& pos) { PopupMenu2->popup(control->mapToGlobal(pos)); });
}

void SearchShell::searchThenFocusGrid()
{
    runSearch();
    // The focus moves even when the search found no rows, but not when the dialog is no longer on
    // screen after it.
    if (isVisible())
        m_grid->setFocus(Qt::OtherFocusReason);
}

void SearchShell::DBGrid1DblClick() { B_OK->click(); }

void SearchShell::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A spontaneous show comes from the window system, for instance when a minimised window is
    // restored; the focus and the half-typed word then stay as the user left them.
    if (event->spontaneous())
        return;
    // once the dialog is up: the focus of a window being shown is set after its show event
    QTimer::singleShot(0, this, [this] {
        // The dialog may have been closed between the show event and this call.
        if (!isVisible())
            return;
        // False when the dialog hides Panel1, as TF_PesquisaGlobal does for a search without a
        // word; the focus then goes to the grid. Otherwise the old word is selected, so that
        // typing replaces it.
        if (Word_Search->isVisibleTo(this)) {
            Word_Search->setFocus(Qt::OtherFocusReason);
            Word_Search->selectAll();
        } else {
            m_grid->setFocus(Qt::OtherFocusReason);
        }
    });
}

// Sees the keys that the focused widget ignored. Enter and Esc are taken before QDialog gets them,
// since it would press its default button or reject directly, past OK1 and Cancela1.
void SearchShell::keyPressEvent(QKeyEvent* event)
{
    if (isExportKey(event)) {
        Exporta1->trigger();
        event->accept();
        return;
    }
    if (!triggerSearchKey(event, OK1, Cancela1, Pesquisar1))
        QDialog::keyPressEvent(event);
}

bool SearchShell::eventFilter(QObject* watched, QEvent* event)
{
    // The type is tested before the cast, because the filter receives events of every kind.
    if (event->type() == QEvent::KeyPress && isExportKey(static_cast<QKeyEvent*>(event))) {
        // before the word box, whose Ctrl+E moves to the end of the line
        Exporta1->trigger();
        return true;
    }
    if (event->type() == QEvent::KeyPress && isEnter(static_cast<QKeyEvent*>(event))) {
        // the grid would take Enter for itself; here it confirms the current row, also on an empty
        // list (its only editable cells are tick boxes, which take no Enter)
        if (watched == m_grid)
            OK1->trigger();
        else
            panelSearch->trigger(); // the word box or a panel control the dialog named
        // Returning true ends the key press here. If it went on, an ignored Enter could climb to
        // keyPressEvent(), which would confirm the dialog right after the search.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace search

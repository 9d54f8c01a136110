/*
 * Runs a caller's parameterised statement in a modal dialog and hands back one column of the
 * confirmed row. Open sets the pattern, opens Query and enters exec(); while the dialog is up, a
 * search or a title click closes Query, changes a parameter value or the statement, and opens it
 * again. Buttons, menu entries and keys end in the same few slots. Results is filled before Open's
 * scope guard closes Query, so GetResults still answers afterwards. The caller has to set the
 * statement, ResultField and WordSearch before calling Open.
 */
#include "TF_PesquisaGlobal.h"
#include "SearchKeys.h"

#include "SearchStatement.h"

#include "db/DbError.h"
#include "db/Field.h"
#include "framework/BusyCursor.h"
#include "widgets/ErrorReporter.h"
#include "widgets/MessageService.h"
#include "widgets/PlainLineValidator.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QScopeGuard>
#include <QTimer>
#include <QVBoxLayout>

namespace search {

namespace {

// The narrow shortcut context ties the key to the widget the action was added to, here the menu.
// OK1 and Pesquisar2 both carry Return, so the choice between them is left to eventFilter and
// keyPressEvent.
QAction* menuEntry(QObject* owner, QMenu* menu, const char* name, const QKeySequence& key)
{
    auto* a = new QAction(owner);
    a->setObjectName(QString::fromLatin1(name));
    a->setShortcut(key);
    a->setShortcutContext(Qt::WidgetShortcut);
    menu->addAction(a);
    return a;
}

// Returns the pointer it was given, with its own type, so that a widget can be created and named
// inside one initialiser.
template <class W>
W* named(W* w, const char* name)
{
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

} // namespace

// Cuts the text at the first "where" and the first "order by", in any letter case, and joins the
// pieces again. "select * from t where a = 1 order by b" gives the head "select * from t ", the
// condition "a = 1" and the old ordering "b"; the result keeps head and condition and ends in the
// new column with ASC. The condition is copied as it stands, so a parameter inside it survives the
// rewrite.
QString reorderedStatement(const QString& text, const QString& column)
{
    const QString quoted = quotedName(column);
    const QString lower = text.toLower();
    const qsizetype w = lower.indexOf(QLatin1String("where"));
    const qsizetype o = lower.indexOf(QLatin1String("order by"));
    // the text ends in a line break, which neither the condition nor the ordering keeps
    const qsizetype end = text.endsWith(QLatin1Char('\n')) ? text.size() - 1 : text.size();
    // A keyword at the very end of the text puts the start beyond the end; that counts as an empty
    // piece.
    auto piece = [&](qsizetype from, qsizetype to) { return from < to ? text.mid(from, to - from) : QString(); };

    const QString head = w >= 0 ? text.left(w) : o >= 0 ? text.left(o) : text;
    QString condition;
    // The offset 6 skips the five letters of "where" and one separator. The condition stops at
    // "order by" only when that follows the "where".
    if (w >= 0)
        condition = piece(w + 6, o > w ? o : end);
    // The offset 9 is the eight characters of "order by" plus one separator.
    const QString oldOrdering = o >= 0 ? piece(o + 9, end) : QString();

    QString out = head;
    if (!condition.isEmpty())
        out += QStringLiteral(" where ") + condition.trimmed();
    const QString ascending = QStringLiteral(" ASC /* ORDER ASC */");
    // The flip relies on finding the exact text an earlier call wrote, comment included. After ASC
    // the test succeeds and DESC is written; after DESC it fails and ASC comes back. Changing
    // either literal alone would stop the alternation.
    const QString direction = text.contains(QStringLiteral(" order by ") + quoted + ascending)
                                  ? QStringLiteral(" DESC /* ORDER DESC */")
                                  : ascending;
    if (oldOrdering != quoted)
        out += QStringLiteral(" order by ") + quoted + direction;
    return out;
}

TF_PesquisaGlobal::TF_PesquisaGlobal(db::Connection* database, QWidget* parent)
    : QDialog(parent),
      Panel_ToolBar(new framework::ToolBarStrip(this)),
      B_OK(new framework::ToolBarButton(QStringLiteral("B_OK"), framework::Glyph::Grava)),
      B_Cancela(new framework::ToolBarButton(QStringLiteral("B_Cancela"), framework::Glyph::Sair)),
      Panel1(named(new QWidget(this), "Panel1")),
      Word_Search(named(new QLineEdit(Panel1), "Word_Search")),
      Label1(named(new QLabel(Panel1), "Label1")),
      RadioButton1(named(new QRadioButton(Panel1), "RadioButton1")),
      RadioButton2(named(new QRadioButton(Panel1), "RadioButton2")),
      RadioButton3(named(new QRadioButton(Panel1), "RadioButton3")),
      B_Pesquisa(named(new QPushButton(Panel1), "B_Pesquisa")),
      PopupMenu1(named(new QMenu(this), "PopupMenu1")),
      Pesquisar1(menuEntry(this, PopupMenu1, "Pesquisar1", QKeySequence(Qt::Key_F3))),
      OK1(menuEntry(this, PopupMenu1, "OK1", QKeySequence(Qt::Key_Return))),
      Cancela1(menuEntry(this, PopupMenu1, "Cancela1", QKeySequence(Qt::Key_Escape))),
      PopupMenu2(named(new QMenu(this), "PopupMenu2")),
      Pesquisar2(menuEntry(this, PopupMenu2, "Pesquisar2", QKeySequence(Qt::Key_Return))),
      Query(named(new db::Query(database, this), "Query")),
      DataSource1(named(new widgets::DataSource(Query, this), "DataSource1")),
      DBGrid1(named(new widgets::DBGrid(this), "DBGrid1"))
{
    setObjectName(QStringLiteral("F_PesquisaGlobal"));
    widgets::PlainLineValidator::install(Word_Search);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(Panel_ToolBar);
    Panel_ToolBar->addSeparator(QStringLiteral("Panel_Separator_1"), 1, false);
    Panel_ToolBar->addWidget(B_OK);
    Panel_ToolBar->addWidget(B_Cancela);

    auto* panel = new QVBoxLayout(Panel1);
    panel->setContentsMargins(6, 6, 6, 4);
    auto* wordRow = new QHBoxLayout;
    wordRow->addWidget(Word_Search, 1);
    wordRow->addWidget(B_Pesquisa);
    panel->addLayout(wordRow);
    auto* modeRow = new QHBoxLayout;
    modeRow->addWidget(Label1);
    modeRow->addWidget(RadioButton1);
    modeRow->addWidget(RadioButton2);
    modeRow->addWidget(RadioButton3);
    modeRow->addStretch(1);
    panel->addLayout(modeRow);
    // One option has to be checked from the start; this one matches the last branch of
    // setWordPattern.
    RadioButton1->setChecked(true);
    // Push buttons in a QDialog are auto-default, so Enter could click this one by itself. Without
    // a focus policy, a mouse click also leaves the focus where it was.
    B_Pesquisa->setAutoDefault(false);
    B_Pesquisa->setFocusPolicy(Qt::NoFocus);
    column->addWidget(Panel1);
    column->addWidget(DBGrid1, 1);

    DBGrid1->setDataSource(DataSource1);
    DBGrid1->setEditingEnabled(false);
    QFont titles = DBGrid1->horizontalHeader()->font();
    titles.setBold(true);
    DBGrid1->horizontalHeader()->setFont(titles);

    connect(B_OK, &QAbstractButton::clicked, this, &QDialog::accept);
    connect(B_Cancela, &QAbstractButton::clicked, this, &QDialog::reject);
    connect(B_Pesquisa, &QAbstractButton::clicked, this, &TF_PesquisaGlobal::B_PesquisaClick);
    connect(Pesquisar1, &QAction::triggered, this, &TF_PesquisaGlobal::B_PesquisaClick);
    // Menu entries click the buttons instead of calling accept or reject, so a disabled button
    // blocks its menu entry too.
    connect(OK1, &QAction::triggered, B_OK, &QAbstractButton::click);
    connect(Cancela1, &QAction::triggered, B_Cancela, &QAbstractButton::click);
    connect(Pesquisar2, &QAction::triggered, this, &TF_PesquisaGlobal::searchThenFocusGrid);
    connect(DBGrid1, &widgets::DBGrid::rowActivated, B_OK, &QAbstractButton::click);
    connect(DBGrid1, &widgets::DBGrid::titleClicked, this, &TF_PesquisaGlobal::DBGrid1TitleClick);

    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { PopupMenu1->popup(mapToGlobal(pos)); });
    DBGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    // A scroll area reports this position in viewport coordinates, so mapping from the grid itself
    // would shift the menu by the header's height.
    connect(DBGrid1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { PopupMenu1->popup(DBGrid1->viewport()->mapToGlobal(pos)); });
    Panel1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(Panel1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { PopupMenu2->popup(Panel1->mapToGlobal(pos)); });
    // The line edit would otherwise show its own standard editing menu.
    Word_Search->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(Word_Search, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { PopupMenu2->popup(Word_Search->mapToGlobal(pos)); });

    // The focused widget receives a key before the dialog does, so Enter has to be caught here,
    // ahead of the widget's own handling.
    for (QWidget* w : std::initializer_list<QWidget*>{Word_Search, RadioButton1, RadioButton2, RadioButton3, DBGrid1})
        w->installEventFilter(this);

    resize(600, 420);
    retranslateUi();
}

TF_PesquisaGlobal::~TF_PesquisaGlobal() = default;

// Runs at the end of the constructor and again on every LanguageChange, so a caption set anywhere
// else would keep its old language.
void TF_PesquisaGlobal::retranslateUi()
{
    setWindowTitle(tr("Pesquisa "));
    B_OK->setText(tr("&OK"));
    B_Cancela->setText(tr("&Cancela"));
    Label1->setText(tr("Modo de Pesquisa:"));
    RadioButton1->setText(tr("Conteúdo"));
    RadioButton2->setText(tr("Iniciado por"));
    RadioButton3->setText(tr("Finalizado por"));
    RadioButton1->setToolTip(tr("Considera o conteúdo do campo para executar a pesquisa"));
    RadioButton2->setToolTip(tr("Considera o início do campo para executar a pesquisa"));
    RadioButton3->setToolTip(tr("Considera o final do campo para executar a pesquisa"));
    B_Pesquisa->setText(tr("&Pesquisar"));
    Pesquisar1->setText(tr("&Localizar"));
    OK1->setText(tr("OK"));
    Cancela1->setText(tr("Cancela"));
    Pesquisar2->setText(tr("&Localizar"));
}

void TF_PesquisaGlobal::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
}

// With the word ANA the three options give "%ANA%", "ANA%" and "%ANA". An empty word leaves only
// percent signs, which match any non-null text. The value takes effect at the next open of Query.
void TF_PesquisaGlobal::setWordPattern(const QString& word)
{
    QString pattern;
    if (RadioButton2->isChecked())
        pattern = word + QLatin1Char('%');
    else if (RadioButton3->isChecked())
        pattern = QLatin1Char('%') + word;
    else
        pattern = QLatin1Char('%') + word + QLatin1Char('%');
    Query->paramByName(kWordSearchParam).type = db::ParamType::Text;
    Query->paramByName(kWordSearchParam).value = pattern;
}

QVariant TF_PesquisaGlobal::Open()
{
    // Closes Query on every way out, exceptions included. A returned value is built before the
    // guard runs, so reading the field in the return statement is still in time.
    const auto closeQuery = qScopeGuard([this] { Query->close(); });
    // what the dialog does when it shows, done before it shows so that a statement the database
    // rejects leaves Open as its error
    Pesquisar1->setEnabled(WordSearch);
    Word_Search->clear();
    Panel1->setVisible(WordSearch);
    // The word is empty here but the option chosen last is kept. Without the search panel the
    // parameter stays as the caller set it.
    if (WordSearch)
        setWordPattern(QString());
    Query->close();
    Query->open();

    // Confirming is not enough: the last search may have failed and left Query closed, or it may
    // have found no row.
    if (exec() != QDialog::Accepted || !Query->isOpen() || Query->currentRow() < 0)
        return QVariant();
    // ResultField counts from 1 and field() from 0, so ResultField 2 reads field 1.
    const db::Field* f = Query->field(ResultField - 1);
    if (!f)
        throw db::DbError(tr("A coluna %1 não existe no resultado da pesquisa.").arg(ResultField));
    // Collected in a local list first, so that Results keeps the earlier row if reading a value
    // throws.
    QVariantList row;
    for (int i = 0; i < Query->fieldCount(); ++i)
        row << Query->field(i)->value();
    Results = row;
    return f->value();
}

// With three columns, 1 to 3 are valid while 0 and 4 throw. Before the first confirmed choice
// Results is empty and every index throws.
QVariant TF_PesquisaGlobal::GetResults(int index) const
{
    if (index < 1 || index > Results.size())
        throw db::DbError(tr("A coluna %1 não existe no resultado da pesquisa.").arg(index));
    return Results.at(index - 1);
}

// Word and option are read at the moment of the search; choosing another option does not search by
// itself. The guard keeps a database error from travelling through Qt's event loop.
void TF_PesquisaGlobal::B_PesquisaClick()
{
    widgets::ErrorReporter::guard([this] {
        framework::BusyCursor busy;
        setWordPattern(asciiUpper(trimmedText(Word_Search->text())));
        Query->close();
        Query->open();
    });
}

// With the focus on the grid, a second Enter confirms the current row, because eventFilter treats
// Enter there as OK1.
void TF_PesquisaGlobal::searchThenFocusGrid()
{
    B_PesquisaClick();
    DBGrid1->setFocus(Qt::OtherFocusReason);
}

// Sorts by running a rewritten statement, not by reordering the loaded rows. A column index
// outside the grid returns before anything has changed.
void TF_PesquisaGlobal::DBGrid1TitleClick(int column)
{
    widgets::ErrorReporter::guard([&] {
        framework::BusyCursor busy;
        if (column < 0 || column >= DBGrid1->columnCount())
            return;
        // A quoted name must match the database's spelling, so the field's own name replaces the
        // grid's where the query knows it.
        QString name = DBGrid1->column(column).fieldName;
        if (const db::Field* f = Query->findField(name))
            name = f->name();
        // Statement and parameters are copied before the change; they are what the failure path
        // below goes back to.
        const QStringList previous = Query->sql();
        const db::Params values = Query->params();
        const QString text = previous.join(QLatin1Char('\n')) + QLatin1Char('\n');
        // Needed after each setSql, which may build the parameters anew. Matching goes by name, so
        // a parameter that the new statement does not contain is skipped.
        auto restoreValues = [&] {
            for (const db::Param& p : values)
                if (db::Param* now = Query->params().find(p.name)) {
                    now->type = p.type;
                    now->value = p.value;
                }
        };
        Query->close();
        Query->setSql(QStringList{reorderedStatement(text, name)});
        restoreValues();
        // Only database errors bring the old statement back. If that one fails to open as well,
        // its error goes on to the guard around the whole slot.
        try {
            Query->open();
        } catch (const db::DbError&) {
            widgets::MessageService::error(this, tr("Erro no filtro!"));
            Query->setSql(previous);
            restoreValues();
            Query->open();
        }
    });
}

void TF_PesquisaGlobal::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A spontaneous show comes from the window system, for instance on restoring a minimised
    // window; the user's focus is left alone then.
    if (event->spontaneous())
        return;
    // Delayed until the event loop runs, so that the focus set here comes after the dialog's own
    // handling of the show. The dialog may have been closed by then, hence the visibility test.
    QTimer::singleShot(0, this, [this] {
        if (!isVisible())
            return;
        if (WordSearch)
            Word_Search->setFocus(Qt::OtherFocusReason);
        else
            DBGrid1->setFocus(Qt::OtherFocusReason);
    });
}

// Handles the keys that the focused widget and eventFilter let through. What is no search key goes
// to QDialog, which has its own meaning for Enter and Escape.
void TF_PesquisaGlobal::keyPressEvent(QKeyEvent* event)
{
    if (!triggerSearchKey(event, OK1, Cancela1, Pesquisar1))
        QDialog::keyPressEvent(event);
}

// Enter means confirm on the grid and search on the word field or the options. Returning true ends
// the key there; otherwise it could reach keyPressEvent and confirm the dialog as well.
bool TF_PesquisaGlobal::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && isEnter(static_cast<QKeyEvent*>(event))) {
        if (watched == DBGrid1) {
            OK1->trigger();
            return true;
        }
        // Enter in the search panel searches, then goes to the grid
        Pesquisar2->trigger();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace search

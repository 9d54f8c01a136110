/*
 * Lets the user tick rows of a caller's SELECT and returns one column of the ticked ones. Open
 * puts a constant SEL column before the caller's, so query field 0 holds the tick and field n is
 * the caller's column n; bindColumns, the search list and the reading of results all depend on
 * that shift. The statement is opened and its columns are counted and bound before the dialog
 * runs, and the chosen texts are collected before the query closes.
 */
#include "TF_PesquisaMultiplaSelecao.h"

#include "SearchError.h"
#include "TickColumn.h"
#include "TickGlyphs.h"

#include "db/Field.h"
#include "db/QuotedIdentifier.h"
#include "db/UpdateSql.h"
#include "widgets/ErrorReporter.h"
#include "widgets/ScopeExit.h"

#include <QHBoxLayout>

namespace search {

// A QPointer turns null by itself when the dialog is destroyed. With constinit it is initialised
// before any dynamic initialisation, so static initialisers elsewhere find it ready.
constinit QPointer<TF_PesquisaMultiplaSelecao> F_PesquisaMultiplaSelecao;

namespace {

SearchForm::Design designMultipla()
{
    SearchForm::Design d;
    d.formName = QStringLiteral("F_PesquisaMultiplaSelecao");
    d.queryName = QStringLiteral("QueryConsulta");
    d.gridName = QStringLiteral("cxGrid1");
    d.operators = operatorsIniciadoFirst();
    return d;
}

// The button gets its parent when it is added to the layout of the selection bar.
QToolButton* tickButton(const char* name, TickChange change)
{
    auto* b = new QToolButton;
    b->setObjectName(QString::fromLatin1(name));
    b->setIcon(tickGlyph(change));
    b->setAutoRaise(true);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

QString columnName(int n) { return QStringLiteral("cxGrid1DBTableView1Column%1").arg(n); }

} // namespace

TF_PesquisaMultiplaSelecao::TF_PesquisaMultiplaSelecao(db::Connection* database, QWidget* parent)
    : SearchForm(database, designMultipla(), parent),
      QueryConsulta(searchQuery()),
      UpdateSQL1(new db::UpdateSql(this)),
      cxGrid1(searchGrid()),
      b_SelecionarTodos(tickButton("b_SelecionarTodos", TickChange::SelectAll)),
      b_DesmarcarTodos(tickButton("b_DesmarcarTodos", TickChange::ClearAll)),
      b_InverterSelecao(tickButton("b_InverterSelecao", TickChange::Invert))
{
    UpdateSQL1->setObjectName(QStringLiteral("UpdateSQL1"));
    // the ticks are edits that stay in the cache: the update object writes nothing
    QueryConsulta->setCachedUpdates(true);
    QueryConsulta->setUpdateObject(UpdateSQL1);

    cxGrid1->setOwnSorting(true);
    cxGrid1->setOwnFiltering(true);

    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("PanelSelecao"));
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(4, 2, 4, 2);
    row->addWidget(b_SelecionarTodos);
    row->addWidget(b_DesmarcarTodos);
    row->addWidget(b_InverterSelecao);
    row->addStretch(1);
    bodyLayout()->addWidget(bar);

    connect(b_SelecionarTodos, &QAbstractButton::clicked, this, &TF_PesquisaMultiplaSelecao::b_SelecionarTodosClick);
    connect(b_DesmarcarTodos, &QAbstractButton::clicked, this, &TF_PesquisaMultiplaSelecao::b_DesmarcarTodosClick);
    connect(b_InverterSelecao, &QAbstractButton::clicked, this, &TF_PesquisaMultiplaSelecao::b_InverterSelecaoClick);
    retranslateUi();
}

TF_PesquisaMultiplaSelecao::~TF_PesquisaMultiplaSelecao() = default;

void TF_PesquisaMultiplaSelecao::retranslateUi()
{
    SearchForm::retranslateUi();
    b_SelecionarTodos->setToolTip(tr("Selecionar Todos"));
    b_DesmarcarTodos->setToolTip(tr("Desmarcar Todos"));
    b_InverterSelecao->setToolTip(tr("Inverter Seleção"));
}

// Builds ten columns, the tick box and nine for text, whatever the statement returns. With 3
// caller columns there are 4 fields: n = 1 to 4 are visible, and n = 5 to 10 are hidden with an
// empty field name. Only the tick column can be edited.
void TF_PesquisaMultiplaSelecao::bindColumns()
{
    const int fields = QueryConsulta->fieldCount();
    QList<widgets::GridColumn> columns;
    for (int n = 1; n <= kMaxColumns + 1; ++n) {
        const db::Field* f = QueryConsulta->field(n - 1);
        const QString fieldName = f ? f->name() : QString();
        // the caller's column names are captions in the register's words, shown in the user's language
        widgets::GridColumn c = n == 1 ? widgets::GridColumn::checkBox(fieldName, QString(), 41)
                                       : widgets::GridColumn::text(fieldName, columnCaption(fieldName));
        c.name = columnName(n);
        c.readOnly = n != 1;
        c.immediatePost = n == 1;
        c.visible = n <= fields;
        columns << c;
    }
    cxGrid1->setColumns(columns);
    cxGrid1->fitColumnsToContents();
    // Fitting changes every width, so the tick column's 41 is put back afterwards.
    cxGrid1->setColumnWidth(0, 41);
    // Here n is the 0-based grid index, so starting at 1 skips the ticks. A column fitted to 40 is
    // widened to 70, one fitted to 120 stays.
    for (int n = 1; n < fields && n < columns.size(); ++n)
        if (cxGrid1->columnWidth(n) < 70)
            cxGrid1->setColumnWidth(n, 70);
}

std::optional<QStringList> TF_PesquisaMultiplaSelecao::Open(const QString& SQL, int ResultField, int DefaultField,
                                                            int DefaultOperator, const QString& OrderField)
{
    const auto closeQuery = widgets::onScopeExit([this] { QueryConsulta->close(); });
    // The constant 0 makes every row start unticked. The alias V is what lets the outer SELECT add
    // SEL in front of all the caller's columns.
    QStringList lines{QStringLiteral("SELECT 0 SEL, V.* FROM ("), QStringLiteral("SELECT * FROM ("), SQL,
                      QStringLiteral(")) V"), kWhereMarker, kOrderByMarker};
    // OrderField is taken as a single column name: a list or a trailing DESC would end up inside
    // the quotes.
    if (!OrderField.trimmed().isEmpty())
        lines << QStringLiteral("ORDER BY V.") + db::quotedIdentifier(OrderField.trimmed());
    QueryConsulta->close();
    QueryConsulta->setSql(lines);
    cxGrid1->clearFilters();
    cxGrid1->setColumnSortOrder(-1, std::nullopt);
    QueryConsulta->open();

    // SEL is not the caller's column, so 10 fields count as 9 and still pass.
    const int callerColumns = QueryConsulta->fieldCount() - 1;
    if (callerColumns > kMaxColumns)
        throw SearchError(tr("A pesquisa de seleção múltipla mostra no máximo %1 colunas, e a consulta informada "
                             "tem %2.")
                              .arg(kMaxColumns)
                              .arg(callerColumns));
    bindColumns();

    // SEL is still the first item at this point, hence the + 1: DefaultField 2 selects item 3,
    // which is the caller's second column once SEL is removed.
    fillColumnList(QueryConsulta->fieldNames(), DefaultField + 1);
    ComboBox1->removeItem(0); // SEL: the ticks are no search column
    selectOperator(DefaultOperator);
    applyStyle(pgWordSearch);

    if (exec() != QDialog::Accepted || !QueryConsulta->isOpen())
        return std::nullopt;
    // Ends an edit still pending, so that the tick changed last counts.
    QueryConsulta->checkBrowseMode();
    QStringList chosen;
    // A search that finds one row confirms it at once, leaving no chance to tick it, so its tick
    // is not asked for.
    if (QueryConsulta->recordCount() == 1) {
        // ResultField needs no - 1: SEL occupies index 0, so the caller's column 1 is field 1.
        chosen << valueText(*QueryConsulta, 0, ResultField);
        return chosen;
    }
    // Follows the rows as the grid shows them, so its own sorting decides the order of the answer.
    // With nothing ticked the list is empty, unlike the missing list of a cancel.
    for (const int row : cxGrid1->shownRows())
        if (isTicked(*QueryConsulta, row))
            chosen << valueText(*QueryConsulta, row, ResultField);
    return chosen;
}

// The three tick slots differ only in the TickChange passed; guard keeps an error from leaving the
// slot.
void TF_PesquisaMultiplaSelecao::b_SelecionarTodosClick()
{
    widgets::ErrorReporter::guard([this] { changeTicks(*cxGrid1, *QueryConsulta, TickChange::SelectAll); });
}

void TF_PesquisaMultiplaSelecao::b_DesmarcarTodosClick()
{
    widgets::ErrorReporter::guard([this] { changeTicks(*cxGrid1, *QueryConsulta, TickChange::ClearAll); });
}

void TF_PesquisaMultiplaSelecao::b_InverterSelecaoClick()
{
    widgets::ErrorReporter::guard([this] { changeTicks(*cxGrid1, *QueryConsulta, TickChange::Invert); });
}

} // namespace search

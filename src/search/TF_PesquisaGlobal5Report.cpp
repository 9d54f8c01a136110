/*
 * Runs a word search set up by parametrosPesquisa and answers with a list of texts. Open wraps
 * openDialog, which opens the statement, lets bindColumns sort its fields into tick, activity and
 * data columns, runs the dialog and collects the values from the query's rows. Searches take their
 * base text from the same record and get the activity condition from decorateSearch, so the record
 * has to stay filled while the dialog is up. It is reset on every way out, and the caller fills it
 * again before the next Open.
 */
#include "TF_PesquisaGlobal5Report.h"

#include "SearchError.h"
#include "TickColumn.h"
#include "TickGlyphs.h"

#include "db/Field.h"
#include "db/QuotedIdentifier.h"
#include "db/UpdateSql.h"
#include "widgets/ErrorReporter.h"
#include "widgets/MessageService.h"
#include "widgets/Named.h"
#include "widgets/ScopeExit.h"

#include <QHBoxLayout>
#include <QShowEvent>
#include <QTimer>

namespace search {

namespace {

SearchForm::Design designReport()
{
    SearchForm::Design d;
    d.formName = QStringLiteral("F_PesquisaGlobal5Report");
    d.gridName = QStringLiteral("cxGrid1");
    d.operators = operatorsIniciadoFirst();
    return d;
}

// The button starts without a parent; adding it to the layout of pnlMultiplasSelecao gives it one.
// Without a focus policy it leaves the keyboard focus where it was when clicked.
QToolButton* tickButton(const char* name, TickChange change)
{
    auto* b = new QToolButton;
    b->setObjectName(QString::fromLatin1(name));
    b->setIcon(tickGlyph(change));
    b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

using widgets::named;

const QColor kCurrentRowBackground(10, 36, 106);

} // namespace

TF_PesquisaGlobal5Report::TF_PesquisaGlobal5Report(db::Connection* database, QWidget* parent)
    : SearchForm(database, designReport(), parent),
      Query(searchQuery()),
      UPD_Query(named(new db::UpdateSql(this), "UPD_Query")),
      cxGrid1(searchGrid()),
      pnlAtivo(named(new QWidget(this), "pnlAtivo")),
      chkAtivos(named(new QCheckBox(pnlAtivo), "chkAtivos")),
      chkInativos(named(new QCheckBox(pnlAtivo), "chkInativos")),
      pnlMultiplasSelecao(named(new QWidget(this), "pnlMultiplasSelecao")),
      b_SelecionarTodos(tickButton("b_SelecionarTodos", TickChange::SelectAll)),
      b_DesmarcarTodos(tickButton("b_DesmarcarTodos", TickChange::ClearAll)),
      b_InverterSelecao(tickButton("b_InverterSelecao", TickChange::Invert))
{
    // the ticks are edits that stay in the cache: the update object writes nothing
    Query->setCachedUpdates(true);
    Query->setUpdateObject(UPD_Query);
    // The grid sorts and filters by itself, so no title-click handler that rewrites the statement
    // is connected here.
    cxGrid1->setOwnSorting(true);
    cxGrid1->setOwnFiltering(true);
    // The highlight uses the colour that cellColours gives the current row, so selected cells look
    // like the rest of that row.
    QPalette pal = cxGrid1->palette();
    pal.setColor(QPalette::Highlight, kCurrentRowBackground);
    pal.setColor(QPalette::HighlightedText, Qt::white);
    cxGrid1->setPalette(pal);
    cxGrid1->setCellColourFunction([this](int row, int) { return cellColours(row); });

    auto* activity = new QHBoxLayout(pnlAtivo);
    activity->setContentsMargins(6, 2, 6, 2);
    activity->addWidget(chkAtivos);
    activity->addWidget(chkInativos);
    activity->addStretch(1);
    chkAtivos->setChecked(true);
    // Index 0 puts this panel ahead of what the base class placed in the body; the tick buttons go
    // to its end.
    bodyLayout()->insertWidget(0, pnlAtivo);

    auto* ticks = new QHBoxLayout(pnlMultiplasSelecao);
    ticks->setContentsMargins(4, 2, 4, 2);
    ticks->addWidget(b_SelecionarTodos);
    ticks->addWidget(b_DesmarcarTodos);
    ticks->addWidget(b_InverterSelecao);
    ticks->addStretch(1);
    bodyLayout()->addWidget(pnlMultiplasSelecao);
    // Both panels stay hidden until openDialog decides from the parameters which of them to show.
    pnlAtivo->hide();
    pnlMultiplasSelecao->hide();

    // the user's clicks only: the boxes set on show must not search each
    connect(chkAtivos, &QAbstractButton::clicked, this, &TF_PesquisaGlobal5Report::chkAtivosClick);
    connect(chkInativos, &QAbstractButton::clicked, this, &TF_PesquisaGlobal5Report::chkInativosClick);
    connect(b_SelecionarTodos, &QAbstractButton::clicked, this, &TF_PesquisaGlobal5Report::b_SelecionarTodosClick);
    connect(b_DesmarcarTodos, &QAbstractButton::clicked, this, &TF_PesquisaGlobal5Report::b_DesmarcarTodosClick);
    connect(b_InverterSelecao, &QAbstractButton::clicked, this, &TF_PesquisaGlobal5Report::b_InverterSelecaoClick);
    // Called here because a virtual call made while the base class is being constructed would not
    // reach this override, whose buttons do not exist by then.
    retranslateUi();
}

TF_PesquisaGlobal5Report::~TF_PesquisaGlobal5Report() = default;

void TF_PesquisaGlobal5Report::retranslateUi()
{
    SearchForm::retranslateUi();
    chkAtivos->setText(tr("Ativos"));
    chkInativos->setText(tr("Inativos"));
    b_SelecionarTodos->setText(tr("Selecionar Todos"));
    b_DesmarcarTodos->setText(tr("Desmarcar Todos"));
    b_InverterSelecao->setText(tr("Inverter Seleção"));
}

// The caller's SELECT becomes the subquery T, so conditions and orderings placed at the two
// markers work on its result columns and leave its own text alone. For "SELECT ID, NOME FROM X"
// the text is SELECT T.* FROM ( SELECT ID, NOME FROM X ) T, followed by the markers.
QStringList TF_PesquisaGlobal5Report::statementLines() const
{
    return {QStringLiteral("SELECT T.*  FROM ("), parametrosPesquisa.Sql, QStringLiteral(") T "), kWhereMarker,
            kOrderByMarker};
}

std::optional<QStringList> TF_PesquisaGlobal5Report::Open()
{
    try {
        return openDialog();
    } catch (...) {
        // the caller gets no list and no message: its own screen goes on
        resetParameters();
        // Guarded, so that a failure while closing cannot replace the empty answer with an
        // exception.
        widgets::ErrorReporter::guard([this] { Query->close(); });
        return std::nullopt;
    }
}

std::optional<QStringList> TF_PesquisaGlobal5Report::openDialog()
{
    const auto closeQuery = widgets::onScopeExit([this] { Query->close(); });
    m_multiple = parametrosPesquisa.utilizaMultiplasSelecao;
    pnlMultiplasSelecao->setVisible(m_multiple);
    // This is only a proposal, made when the caller named no activity column. The check after
    // open() withdraws it, along with a name given by the caller, if the result has no such field.
    if (parametrosPesquisa.nomeCampoAtivo.isEmpty() && parametrosPesquisa.Sql.toUpper().contains(QLatin1String("ATIVO")))
        parametrosPesquisa.nomeCampoAtivo = QStringLiteral("ATIVO");
    m_activityField = parametrosPesquisa.nomeCampoAtivo;

    Query->close();
    Query->setSql(statementLines());
    // Filters and sort marks set during an earlier Open would otherwise carry over to the new
    // rows.
    cxGrid1->clearFilters();
    cxGrid1->setColumnSortOrder(-1, std::nullopt);
    Query->open();
    // "ATIVO" in the text (INATIVO, CATIVO, a condition) is no activity column: the filter needs the
    // column in the result
    if (!m_activityField.isEmpty() && !Query->findField(m_activityField)) {
        parametrosPesquisa.nomeCampoAtivo.clear();
        m_activityField.clear();
    }
    pnlAtivo->setVisible(!m_activityField.isEmpty());
    applyStyle(pgWordSearch);
    bindColumns();

    // Needs bindColumns to have run: the list offers the data columns alone, so DefaultField
    // counts without the tick and activity columns.
    QStringList names;
    for (const int f : std::as_const(m_dataFields))
        names << Query->field(f)->name();
    fillColumnList(names, parametrosPesquisa.DefaultField.toInt());
    selectOperator(parametrosPesquisa.DefaultOperator.toInt());

    if (exec() != QDialog::Accepted || !Query->isOpen()) {
        resetParameters();
        return std::nullopt;
    }
    // Ends an edit still pending on the current row, so that the tick changed last is seen below.
    Query->checkBrowseMode();
    QStringList chosen;
    // One entry is returned even without a current row, which lets the caller tell OK on an empty
    // result from Cancel, which gives no list.
    if (!m_multiple) {
        chosen << (Query->currentRow() >= 0 ? resultText(Query->currentRow()) : QString(QLatin1String("")));
    } else if (Query->recordCount() == 1) {
        chosen << resultText(0);
    } else {
        // Goes through the query's rows and not the grid's, so the grid's sorting does not change
        // the order. With no row ticked the list is empty, which is still different from no list.
        for (int row = 0; row < Query->recordCount(); ++row)
            if (isTicked(*Query, row))
                chosen << resultText(row);
    }
    // Has to come after the values are collected, since resultText reads ResultField from the
    // record.
    resetParameters();
    return chosen;
}

// Splits the result's fields by role and rebuilds the grid's columns. With the fields tick, ID,
// activity, NOME, m_dataFields becomes {1, 3}, so position 2 in DefaultField or ResultField means
// NOME.
void TF_PesquisaGlobal5Report::bindColumns()
{
    int tickField = -1;
    int activityField = -1;
    m_dataFields.clear();
    for (int i = 0; i < Query->fieldCount(); ++i) {
        const QString name = Query->field(i)->name();
        // Only the first field with a matching name takes the role; a second one is listed as
        // data. In single selection a field with the tick name is plain data too.
        if (m_multiple && tickField < 0 && name.toUpper() == kTickField)
            tickField = i;
        else if (!m_activityField.isEmpty() && activityField < 0
                 && name.toUpper() == parametrosPesquisa.nomeCampoAtivo.toUpper())
            activityField = i;
        else
            m_dataFields << i;
    }
    if (m_dataFields.size() > kMaxDataColumns)
        throw SearchError(tr("A pesquisa mostra no máximo %1 colunas de dados, e a consulta informada tem %2.")
                              .arg(kMaxDataColumns)
                              .arg(m_dataFields.size()));
    // Takes the spelling of the result, because decorateSearch quotes the name and quoting can
    // make case count: a parameter "ativo" becomes ATIVO if the result calls it so.
    if (activityField >= 0)
        m_activityField = Query->field(activityField)->name();

    QList<widgets::GridColumn> columns;
    widgets::GridColumn tick =
        widgets::GridColumn::checkBox(tickField >= 0 ? Query->field(tickField)->name() : QString(), QString(), 41);
    tick.name = QStringLiteral("grdColunSelecionado");
    tick.immediatePost = true;
    tick.visible = m_multiple;
    columns << tick;
    // Nine text columns are created whatever the statement returns, so their names stay the same.
    // With 4 data fields, n = 2 to 5 show them and n = 6 to 10 stay hidden, bound to no field.
    for (int n = 2; n <= kMaxDataColumns + 1; ++n) {
        const int at = n - 2;
        const QString name = at < m_dataFields.size() ? Query->field(m_dataFields.at(at))->name() : QString();
        widgets::GridColumn c = widgets::GridColumn::text(name, columnCaption(name));
        c.name = QStringLiteral("cxGrid1DBTableView1Column%1").arg(n);
        c.readOnly = true;
        c.visible = at < m_dataFields.size();
        columns << c;
    }
    // Stays hidden: the user sees the activity only as the text colour that cellColours picks.
    widgets::GridColumn ativo = widgets::GridColumn::text(activityField >= 0 ? m_activityField : QString(), QString());
    ativo.name = QStringLiteral("grdAtivo");
    ativo.readOnly = true;
    ativo.visible = false;
    columns << ativo;
    cxGrid1->setColumns(columns);

    // a few columns share the grid's width; more are fitted to what they show
    const int listed = int(m_dataFields.size()) + (tickField >= 0 ? 1 : 0);
    // The tick column counts here: three data columns alone share the width, but with ticks they
    // make 4 and are fitted.
    if (listed > 3) {
        cxGrid1->setAutoWidth(false);
        cxGrid1->fitColumnsToContents();
    } else {
        cxGrid1->setAutoWidth(true);
    }
}

QString TF_PesquisaGlobal5Report::resultText(int row) const
{
    const int position = parametrosPesquisa.ResultField.toInt();
    // A ResultField that is no number becomes 0 and fails here. The error arises only after the
    // user has confirmed, and Open turns it into no list.
    if (position < 1 || position > m_dataFields.size())
        throw SearchError(tr("A coluna %1 não existe no resultado da pesquisa.").arg(position));
    return valueText(*Query, row, m_dataFields.at(position - 1));
}

QStringList TF_PesquisaGlobal5Report::searchBaseLines() const { return statementLines(); }

// Adds one line for the activity filter. It starts with AND, so the lines passed in must already
// end in a condition. With both boxes checked the line is empty and nothing is filtered, so rows
// whose activity is NULL, which match neither = 1 nor = 0, are listed as well.
QStringList TF_PesquisaGlobal5Report::decorateSearch(const QStringList& lines) const
{
    if (m_activityField.isEmpty())
        return lines;
    QStringList out = lines;
    const QString column = db::quotedIdentifier(m_activityField);
    if (chkAtivos->isChecked() && !chkInativos->isChecked())
        out << QStringLiteral(" AND ") + column + QStringLiteral(" = 1 ");
    else if (chkInativos->isChecked() && !chkAtivos->isChecked())
        out << QStringLiteral(" AND ") + column + QStringLiteral(" = 0 ");
    else
        out << QString();
    return out;
}

// Refuses a search with both boxes clear, a state decorateSearch would treat like both checked.
// Without an activity column the boxes do not matter.
bool TF_PesquisaGlobal5Report::canSearch()
{
    if (m_activityField.isEmpty() || chkAtivos->isChecked() || chkInativos->isChecked())
        return true;
    widgets::MessageService::information(this, tr("Informe uma das situações, \"Ativo\" ou \"Inativo\" !"));
    return false;
}

void TF_PesquisaGlobal5Report::showEvent(QShowEvent* event)
{
    SearchForm::showEvent(event);
    // Spontaneous show events come from the window system, for instance when a minimised window is
    // restored; they must not reset the boxes or search again.
    if (event->spontaneous())
        return;
    chkInativos->setChecked(false);
    chkAtivos->setChecked(true);
    // the first list honours the word typed last and the activity filter; run from the dialog's own
    // loop, so that a single row can confirm it
    QTimer::singleShot(0, this, [this] {
        // The dialog may have been closed before the timer fires, and a search would then run on a
        // query openDialog is done with.
        if (isVisible())
            B_LocalizaClick();
    });
}

void TF_PesquisaGlobal5Report::chkAtivosClick() { B_LocalizaClick(); }

void TF_PesquisaGlobal5Report::chkInativosClick() { B_LocalizaClick(); }

// Confirms the dialog with the current row. In multiple selection that row is ticked and posted
// first, so it is among the results next to the rows ticked before. If ticking throws, OK is not
// clicked and the dialog stays open.
void TF_PesquisaGlobal5Report::DBGrid1DblClick()
{
    widgets::ErrorReporter::guard([this] {
        if (!Query->isOpen() || Query->isEmpty())
            return;
        if (m_multiple && Query->currentRow() >= 0) {
            Query->edit();
            Query->fieldByName(kTickField)->setValue(1);
            Query->post();
        }
        B_OK->click();
    });
}

widgets::QueryTableModel::CellColours TF_PesquisaGlobal5Report::cellColours(int row) const
{
    // Tested first, so an inactive row shows white text, not red, while it is current.
    if (row == Query->currentRow())
        return {Qt::white, kCurrentRowBackground};
    QColor text = Qt::black;
    if (!m_activityField.isEmpty() && pnlAtivo->isVisibleTo(this)) {
        const db::Field* f = Query->findField(m_activityField);
        // Compares the text of the value, so whatever does not read as 1 is drawn as inactive.
        if (f && db::Field::textOf(Query->value(row, f->index()), f->type()) != QLatin1String("1"))
            text = Qt::red;
    }
    // An invalid QColor stands for no background of its own.
    return {text, QColor()};
}

// As in the other two tick slots, the change runs under guard because Qt does not support
// exceptions leaving a slot.
void TF_PesquisaGlobal5Report::b_SelecionarTodosClick()
{
    widgets::ErrorReporter::guard([this] { changeTicks(*cxGrid1, *Query, TickChange::SelectAll); });
}

void TF_PesquisaGlobal5Report::b_DesmarcarTodosClick()
{
    widgets::ErrorReporter::guard([this] { changeTicks(*cxGrid1, *Query, TickChange::ClearAll); });
}

void TF_PesquisaGlobal5Report::b_InverterSelecaoClick()
{
    widgets::ErrorReporter::guard([this] { changeTicks(*cxGrid1, *Query, TickChange::Invert); });
}

} // namespace search

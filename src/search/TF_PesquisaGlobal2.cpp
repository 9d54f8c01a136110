/*
 * Shows the rows of a caller's SELECT in a modal list and hands back one field of the row the user
 * confirms. Open wraps and opens the statement before the dialog runs, so a rejected statement
 * throws with no window shown. Word searches and title-click sorting then work on that same Query,
 * which is closed again when Open returns.
 */
#include "TF_PesquisaGlobal2.h"

#include "db/DbError.h"
#include "db/Field.h"
#include "widgets/ScopeExit.h"

namespace search {

namespace {

SearchForm::Design design2()
{
    SearchForm::Design d;
    d.formName = QStringLiteral("F_PesquisaGlobal2");
    d.operators = operatorsContendoFirst();
    d.toolbarSearchButton = false;
    d.panelEnterSearches = true;
    return d;
}

} // namespace

TF_PesquisaGlobal2::TF_PesquisaGlobal2(db::Connection* database, QWidget* parent)
    : SearchForm(database, design2(), parent), Query(searchQuery()), DBGrid1(searchGrid()), B_Pesquisa(searchButton)
{
    DBGrid1->setEditingEnabled(false);
    Query->afterOpen = [this](db::Query& q) { QueryAfterOpen(q); };
    connect(DBGrid1, &widgets::DBGrid::titleClicked, this, &TF_PesquisaGlobal2::DBGrid1TitleClick);
    retranslateUi();
}

void TF_PesquisaGlobal2::retranslateUi()
{
    SearchForm::retranslateUi();
    Localizar1->setText(tr("&Localizar"));
}

TF_PesquisaGlobal2::~TF_PesquisaGlobal2() = default;

QVariant TF_PesquisaGlobal2::Open(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator,
                                  pgStyle Style)
{
    // Closes the query on every way out, throws included. The returned QVariant is built before
    // this guard runs, so the field is still read from an open query.
    const auto closeQuery = widgets::onScopeExit([this] { Query->close(); });
    Query->close();
    Query->setSql(wrappedStatement(SQL));
    DBGrid1->setColumnSortOrder(-1, std::nullopt);
    Query->open();

    // Follows open() because the column names come from the result.
    if (Style == pgWordSearch) {
        fillColumnList(Query->fieldNames(), DefaultField);
        selectOperator(DefaultOperator);
    }
    applyStyle(Style);

    if (exec() != QDialog::Accepted || !Query->isOpen() || Query->currentRow() < 0)
        return QVariant();
    // ResultField counts from 1 and field() from 0, so 1 reads field(0).
    const db::Field* f = Query->field(ResultField - 1);
    if (!f)
        throw db::DbError(tr("A coluna %1 não existe no resultado da pesquisa.").arg(ResultField));
    return f->value();
}

void TF_PesquisaGlobal2::QueryAfterOpen(db::Query&) { showFieldColumns(false); }

void TF_PesquisaGlobal2::DBGrid1TitleClick(int column) { sortByColumn(column); }

} // namespace search

/*
 * Runs a caller's SELECT as a modal pick list and returns one field of the chosen row. Open builds
 * the wrapped statement with its initial ordering, opens it, fills the search controls from the
 * result's columns and only then runs the dialog. The searches made meanwhile use the same Query,
 * so its state is checked again before the value is read.
 */
#include "TF_PesquisaGlobal5.h"

#include "db/DbError.h"
#include "db/Field.h"
#include "widgets/ScopeExit.h"

namespace search {

namespace {

SearchForm::Design design5()
{
    SearchForm::Design d;
    d.formName = QStringLiteral("F_PesquisaGlobal5");
    d.operators = operatorsIniciadoFirst();
    return d;
}

} // namespace

TF_PesquisaGlobal5::TF_PesquisaGlobal5(db::Connection* database, QWidget* parent)
    : SearchForm(database, design5(), parent), Query(searchQuery()), DBGrid1(searchGrid())
{
    DBGrid1->setEditingEnabled(false);
    Query->afterOpen = [this](db::Query& q) { QueryAfterOpen(q); };
    connect(DBGrid1, &widgets::DBGrid::titleClicked, this, &TF_PesquisaGlobal5::DBGrid1TitleClick);
}

TF_PesquisaGlobal5::~TF_PesquisaGlobal5() = default;

QVariant TF_PesquisaGlobal5::Open(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator,
                                  pgStyle Style, const QString& OrderField)
{
    const auto closeQuery = widgets::onScopeExit([this] { Query->close(); });
    Query->close();
    Query->setSql(wrappedStatement(SQL, OrderField));
    DBGrid1->setColumnSortOrder(-1, std::nullopt);
    Query->open();

    if (Style == pgWordSearch) {
        // Filled with ROWID still included, so that DefaultField counts among all the result's
        // columns. The loop below goes from the last item down because removing one shifts those
        // after it.
        fillColumnList(Query->fieldNames(), DefaultField);
        // ROWID serves the caller only; the selection stays on the column it was on
        for (int i = ComboBox1->count() - 1; i >= 0; --i)
            if (ComboBox1->itemText(i).toUpper() == QLatin1String("ROWID"))
                ComboBox1->removeItem(i);
        selectOperator(DefaultOperator);
    }
    applyStyle(Style);

    // Accepted alone is no choice: the query must still be open and have a current row.
    if (exec() != QDialog::Accepted || !Query->isOpen() || Query->currentRow() < 0)
        return QVariant();
    const db::Field* f = Query->field(ResultField - 1);
    if (!f)
        throw db::DbError(tr("A coluna %1 não existe no resultado da pesquisa.").arg(ResultField));
    return f->value();
}

void TF_PesquisaGlobal5::QueryAfterOpen(db::Query&) { showFieldColumns(true); }

void TF_PesquisaGlobal5::DBGrid1TitleClick(int column) { sortByColumn(column); }

} // namespace search

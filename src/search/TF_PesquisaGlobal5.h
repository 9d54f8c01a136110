#pragma once
// The pick list that the module's screens call: the rows of a caller's SELECT in a read-only grid,
// narrowed by a word compared with one chosen column, re-sorted by a click on a column title, and
// the value of one column of the chosen row handed back. A search that finds exactly one row
// confirms it at once. A column named ROWID is neither listed nor shown.

#include "SearchForm.h"

#include <QVariant>

namespace search {

class TF_PesquisaGlobal5 : public SearchForm {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal5(db::Connection* database, QWidget* parent = nullptr);
    ~TF_PesquisaGlobal5() override;

    db::Query* const Query;
    widgets::DBGrid* const DBGrid1;

    // Shows the rows of SQL and returns column ResultField (1-based) of the row the user confirmed,
    // typed as the database gave it, or a null QVariant when the user cancelled (or confirmed an
    // empty list). DefaultField and DefaultOperator preselect the search column (counted among all
    // the result's columns) and the operator (1 = "Iniciado"); OrderField, when not empty, is the
    // initial ordering. A statement the database rejects leaves as its error.
    QVariant Open(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator, pgStyle Style,
                  const QString& OrderField = QString());

protected:
    void afterSearchOpened() override { confirmSingleRow(); }
    void QueryAfterOpen(db::Query& dataSet);
    void DBGrid1TitleClick(int column);
};

} // namespace search

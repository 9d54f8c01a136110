#pragma once
// The pick list that the host's own screens call: as TF_PesquisaGlobal5 without the single-row
// confirmation, the ROWID handling and the initial ordering. Its operator list starts with
// "Contendo" and its search button, B_Pesquisa, stands in the search panel, always enabled; Enter
// anywhere in the panel searches.

#include "SearchForm.h"

#include <QVariant>

namespace search {

class TF_PesquisaGlobal2 : public SearchForm {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal2(db::Connection* database, QWidget* parent = nullptr);
    ~TF_PesquisaGlobal2() override;

    db::Query* const Query;
    widgets::DBGrid* const DBGrid1;
    QAbstractButton* const B_Pesquisa;

    // As TF_PesquisaGlobal5::Open; DefaultOperator counts in this dialog's order (1 = "Contendo").
    QVariant Open(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator, pgStyle Style);

    void B_PesquisaClick() { B_LocalizaClick(); }

protected:
    void retranslateUi() override;
    void QueryAfterOpen(db::Query& dataSet);
    void DBGrid1TitleClick(int column);
};

} // namespace search

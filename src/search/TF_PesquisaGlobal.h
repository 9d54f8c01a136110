#pragma once
// The older pick list of the host's screens: the caller puts its own statement, holding the
// parameter WordSearch, into the dialog's Query, and the dialog fills that parameter with a LIKE
// pattern of the word typed (in upper case; containing, starting with or ending with it). A click on
// a column title rewrites the whole statement with an ascending or descending ordering by that
// column; a rewrite the database rejects is undone. After a confirmed choice, every column of the
// chosen row stays available through GetResults.

#include "SearchShell.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVariant>

namespace search {

class TF_PesquisaGlobal : public SearchShell {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal(db::Connection* database, QWidget* parent = nullptr);
    ~TF_PesquisaGlobal() override;

    QLabel* const Label1;
    QRadioButton* const RadioButton1;
    QRadioButton* const RadioButton2;
    QRadioButton* const RadioButton3;
    QPushButton* const B_Pesquisa;
    QAction* const Pesquisar2;
    db::Query* const Query;
    widgets::DataSource* const DataSource1;
    widgets::DBGrid* const DBGrid1;

    // Set by the caller before Open: the 1-based column returned, and whether the search panel shows.
    int ResultField = 1;
    bool WordSearch = true;
    // The values of every column of the row chosen last.
    QVariantList Results;

    // Shows the rows of Query's statement and returns column ResultField of the row the user
    // confirmed, or a null QVariant. A statement the database rejects leaves as its error.
    QVariant Open();
    // Column index (1-based) of the row chosen by the last Open that returned a value.
    QVariant GetResults(int index) const;

    void B_PesquisaClick();
    void DBGrid1TitleClick(int column);

protected:
    void runSearch() override { B_PesquisaClick(); }
    void retranslateUi() override;

private:
    // WordSearch from the word: "%" + word + "%", word + "%" or "%" + word, by the option chosen.
    void setWordPattern(const QString& word);
};

// The statement after a click on the title of column: the text up to "where" (or "order by"), the
// condition that followed "where", and an ordering by the quoted column that flips between
// ascending and descending on every click on the same column. No ordering at all when the old one
// was exactly the quoted column.
QString reorderedStatement(const QString& text, const QString& column);

} // namespace search

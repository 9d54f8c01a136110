#pragma once
// What the word-search dialogs share, in the search shell: the search panel (column, operator,
// word and the three case options) and the search itself, which puts one WHERE line between the
// statement's markers with the word bound as WordSearch and reopens the query. The dialogs built on
// it add their statement, their grid columns and what follows a search.
//
// Keys (see SearchShell): Enter in the word box searches and moves to the grid; Enter anywhere else
// confirms the current row; Esc cancels; F3 searches from anywhere. Typing never searches by itself.

#include "PgStyle.h"
#include "SearchShell.h"
#include "SearchStatement.h"

#include <QComboBox>
#include <QRadioButton>

namespace search {

class SearchForm : public SearchShell {
    Q_OBJECT
public:
    struct Design {
        QString formName;
        QString queryName = QStringLiteral("Query");
        QString gridName = QStringLiteral("DBGrid1");
        QStringList operators;
        // B_Localiza on the toolbar, enabled only with a word; otherwise B_Pesquisa in the panel,
        // always enabled
        bool toolbarSearchButton = true;
        // Enter in any control of the panel searches; otherwise only Enter in the word box
        bool panelEnterSearches = false;
    };

    SearchForm(db::Connection* database, const Design& design, QWidget* parent = nullptr);
    ~SearchForm() override;

    // B_Localiza (toolbar) or B_Pesquisa (panel), by the design
    QAbstractButton* const searchButton;
    QComboBox* const ComboBox1;
    QComboBox* const ComboBox2;
    QRadioButton* const RadioMaiuscula;
    QRadioButton* const RadioMinuscula;
    QRadioButton* const RadioIdentico;
    QAction* const Localizar1;

    // The comparison after the column expression, for the operator entry and the word; the value of
    // WordSearch is kept for the next search.
    QString Predicado(const QString& operador, const QString& valor);

    // Runs the search, reporting a failure to the error dialog; the dialog stays open.
    void B_LocalizaClick();

protected:
    void runSearch() override { B_LocalizaClick(); }
    // The statement lines the search starts from; the query's current statement by default.
    virtual QStringList searchBaseLines() const;
    // The lines after the WHERE line has been put in; unchanged by default.
    virtual QStringList decorateSearch(const QStringList& lines) const { return lines; }
    // Whether the search may run at all (a refusal tells the user why).
    virtual bool canSearch() { return true; }
    // After the search's statement opened.
    virtual void afterSearchOpened() {}

    // The style of the last Open: word search shows the panel and enables the search entries.
    void applyStyle(pgStyle style);
    pgStyle style() const { return m_style; }
    // Fills the column list with names, selecting the entry at the 1-based position.
    void fillColumnList(const QStringList& names, int defaultField);
    // Selects the operator at the 1-based position.
    void selectOperator(int defaultOperator);
    // The single-row confirmation: exactly one row confirms at once; more leave the first current.
    void confirmSingleRow();
    // One read-only column per field of the query, titled with the field's name; a field named
    // ROWID is hidden when asked.
    void showFieldColumns(bool hideRowId);
    // Re-runs the query ordered by the field of the clicked column, ascending; the condition stays.
    void sortByColumn(int column);

    void retranslateUi() override;

private:
    void Word_SearchChange(const QString& text);
    CaseOption caseOption() const;

    Design m_design;
    pgStyle m_style = pgWordSearch;
    QString m_wordSearch;
    QStringList m_shownColumns; // the fields the grid's columns were made for
};

} // namespace search

/*
 * Builds a word search from what the user picked in a panel and runs it by rewriting the text of
 * the dialog's query and reopening it. The helpers for column list, operator and style set the
 * panel up; a search then reads the lists' item data, never their captions, so changing the
 * language does not alter the SQL. The query's statement is the shared state: searching replaces
 * the condition in it, and sorting later replaces only the ordering of whatever text is there. The
 * word travels apart from the text, through m_wordSearch, which has to be filled before the
 * parameter is bound.
 */
#include "SearchForm.h"

#include "db/QuotedIdentifier.h"
#include "framework/BusyCursor.h"
#include "widgets/ErrorReporter.h"

#include <QHBoxLayout>
#include <QPushButton>

namespace search {

namespace {

// Called from the constructor's initialiser list, so it works from the design passed in, not from
// m_design, which is initialised last. The button gets no parent here; the toolbar or the panel's
// row takes it in afterwards.
QAbstractButton* makeSearchButton(const SearchForm::Design& design)
{
    if (design.toolbarSearchButton) {
        auto* b = new framework::ToolBarButton(QStringLiteral("B_Localiza"), framework::Glyph::Localiza);
        b->setEnabled(false); // until a word is typed
        return b;
    }
    auto* b = new QPushButton;
    b->setObjectName(QStringLiteral("B_Pesquisa"));
    // In a dialog, Enter can press an auto-default button; turning that off leaves Enter to the
    // shell's key handling. Without focus, a click on the button also leaves the cursor where the
    // user was typing.
    b->setAutoDefault(false);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

// Made without a parent: radio buttons exclude one another among siblings, which these three
// become once their row joins the panel's layout.
QRadioButton* radio(const char* name)
{
    auto* r = new QRadioButton;
    r->setObjectName(QString::fromLatin1(name));
    return r;
}

SearchShell::Names shellNames(const SearchForm::Design& design)
{
    SearchShell::Names names;
    names.form = design.formName;
    names.query = design.queryName;
    names.grid = design.gridName;
    return names;
}

} // namespace

SearchForm::SearchForm(db::Connection* database, const Design& design, QWidget* parent)
    : SearchShell(database, shellNames(design), parent),
      searchButton(makeSearchButton(design)),
      ComboBox1(new QComboBox(Panel1)),
      ComboBox2(new QComboBox(Panel1)),
      RadioMaiuscula(radio("RadioMaiuscula")),
      RadioMinuscula(radio("RadioMinuscula")),
      RadioIdentico(radio("RadioIdentico")),
      Localizar1(panelSearch),
      m_design(design)
{
    if (design.toolbarSearchButton)
        Panel_ToolBar->addWidget(searchButton);

    panelLayout()->setSpacing(4);
    auto* searchRow = new QHBoxLayout;
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox2->setObjectName(QStringLiteral("ComboBox2"));
    ComboBox1->setMinimumWidth(140);
    for (const QString& op : design.operators)
        ComboBox2->addItem(op, op); // the caption in the user's language comes with retranslateUi
    searchRow->addWidget(ComboBox1);
    searchRow->addWidget(ComboBox2);
    searchRow->addWidget(Word_Search, 1);
    if (!design.toolbarSearchButton)
        searchRow->addWidget(searchButton);
    panelLayout()->addLayout(searchRow);
    auto* caseRow = new QHBoxLayout;
    caseRow->addWidget(RadioMaiuscula);
    caseRow->addWidget(RadioMinuscula);
    caseRow->addWidget(RadioIdentico);
    caseRow->addStretch(1);
    panelLayout()->addLayout(caseRow);
    RadioMaiuscula->setChecked(true);

    connect(searchButton, &QAbstractButton::clicked, this, &SearchForm::B_LocalizaClick);
    connect(Word_Search, &QLineEdit::textChanged, this, &SearchForm::Word_SearchChange);

    if (design.panelEnterSearches)
        for (QWidget* w : std::initializer_list<QWidget*>{ComboBox1, ComboBox2, RadioMaiuscula, RadioMinuscula,
                                                         RadioIdentico})
            searchOnEnter(w);

    setTabOrder(ComboBox1, ComboBox2);
    setTabOrder(ComboBox2, Word_Search);
    setTabOrder(Word_Search, RadioMaiuscula);
    setTabOrder(RadioMaiuscula, searchGrid());

    // A virtual call made in a constructor stops at this class, so a derived dialog's own override
    // does not run here.
    retranslateUi();
}

SearchForm::~SearchForm() = default;

void SearchForm::retranslateUi()
{
    SearchShell::retranslateUi();
    if (m_design.toolbarSearchButton) {
        searchButton->setText(tr("&Localizar"));
        searchButton->setToolTip(tr("Localiza um registro"));
    } else {
        searchButton->setText(tr("&Pesquisar"));
    }
    RadioMaiuscula->setText(tr("&Maiúsculas"));
    RadioMinuscula->setText(tr("Mi&núsculas"));
    RadioIdentico->setText(tr("&Idêntico"));
    Localizar1->setText(tr("Localizar"));
    // Captions are derived from the item data each time, not from the text shown, so the language
    // can change repeatedly.
    for (int i = 0; i < ComboBox2->count(); ++i)
        ComboBox2->setItemText(i, operatorCaption(ComboBox2->itemData(i).toString()));
}

// Besides returning the SQL it replaces m_wordSearch, so a call made outside a search changes the
// value kept here.
QString SearchForm::Predicado(const QString& operador, const QString& valor)
{
    const Predicate p = predicado(operador, valor);
    m_wordSearch = p.wordSearch;
    return p.sql;
}

CaseOption SearchForm::caseOption() const
{
    if (RadioMaiuscula->isChecked())
        return CaseOption::Upper;
    if (RadioMinuscula->isChecked())
        return CaseOption::Lower;
    return CaseOption::AsStored;
}

// After a first search this text already holds that search's WHERE line, so withWhereLine is
// handed it again on the next one.
QStringList SearchForm::searchBaseLines() const { return searchQuery()->sql(); }

// The refusal check comes before the busy cursor, so a message to the user is not shown under it.
// If a step throws, the rest is skipped, afterSearchOpened included.
void SearchForm::B_LocalizaClick()
{
    widgets::ErrorReporter::guard([this] {
        if (!canSearch())
            return;
        const QStringList base = searchBaseLines();
        framework::BusyCursor busy;
        const QString column = ComboBox1->currentData().toString();
        // The same option shapes the word and the column expression, so both sides of the
        // comparison are folded alike: with RadioMaiuscula, "Silva" is searched as "SILVA".
        const CaseOption option = caseOption();
        QString word = Word_Search->text();
        if (option == CaseOption::Upper)
            word = asciiUpper(word);
        else if (option == CaseOption::Lower)
            word = asciiLower(word);
        // Must precede dateSearch and the binding below, since both read the m_wordSearch it sets.
        const QString comparison = Predicado(ComboBox2->currentData().toString(), word);
        const db::Field* f = searchQuery()->findField(column);
        // A column the query does not know counts as text.
        const bool textColumn = !f || f->type() == db::FieldType::Text;
        const bool like = comparison.startsWith(QLatin1String("LIKE"));
        QString expression;
        // Stays invalid unless dateSearch supplies a day; its validity decides below whether
        // WordSearch is bound as a date or as text.
        QDateTime day;
        if (f && f->type() == db::FieldType::DateTime) {
            const DateSearch d = dateSearch(column, option, like, m_wordSearch);
            expression = d.expression;
            day = d.day;
        } else {
            expression = columnExpression(column, option, textColumn, like);
        }
        const QString where = QStringLiteral("WHERE ") + expression + QLatin1Char(' ') + comparison;
        searchQuery()->close();
        searchQuery()->setSql(decorateSearch(withWhereLine(base, where)));
        if (day.isValid())
            searchQuery()->params().setDateTime(kWordSearchParam, day);
        else
            searchQuery()->params().setText(kWordSearchParam, m_wordSearch);
        searchQuery()->open();
        afterSearchOpened();
    });
}

void SearchForm::Word_SearchChange(const QString& text)
{
    // Only emptiness counts: a single space already enables the button.
    if (m_design.toolbarSearchButton)
        searchButton->setEnabled(!text.isEmpty());
}

void SearchForm::applyStyle(pgStyle style)
{
    m_style = style;
    const bool word = style == pgWordSearch;
    Panel1->setVisible(word);
    Pesquisar1->setEnabled(word);
    if (m_design.toolbarSearchButton) {
        searchButton->setVisible(word);
        // Brings the enabled state into line with the word already in the box, as no textChanged
        // signal comes with a change of style.
        Word_SearchChange(Word_Search->text());
    }
}

void SearchForm::fillColumnList(const QStringList& names, int defaultField)
{
    // The box's width follows each search's columns. The policy is set with the first list: setting
    // it builds the box's popup, which the dialog, made when the module loads, need not have before.
    if (ComboBox1->sizeAdjustPolicy() != QComboBox::AdjustToContents)
        ComboBox1->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    ComboBox1->clear();
    for (const QString& name : names)
        ComboBox1->addItem(columnCaption(name), name);
    // With three names, position 2 selects index 1, while 0 or 4 gives -1 and leaves no column
    // selected.
    ComboBox1->setCurrentIndex(defaultField >= 1 && defaultField <= names.size() ? defaultField - 1 : -1);
}

void SearchForm::selectOperator(int defaultOperator)
{
    ComboBox2->setCurrentIndex(defaultOperator >= 1 && defaultOperator <= ComboBox2->count() ? defaultOperator - 1
                                                                                             : -1);
}

// A closed or empty result confirms nothing. The click goes through the button, so a disabled B_OK
// ignores it.
void SearchForm::confirmSingleRow()
{
    if (!searchQuery()->isOpen() || searchQuery()->isEmpty())
        return;
    searchQuery()->first();
    if (searchQuery()->recordCount() > 1)
        return; // the first row stays current and the user goes on choosing
    B_OK->click();
}

void SearchForm::showFieldColumns(bool hideRowId)
{
    QList<widgets::GridColumn> columns;
    for (int i = 0; i < searchQuery()->fieldCount(); ++i) {
        const QString name = searchQuery()->field(i)->name();
        widgets::GridColumn c = widgets::GridColumn::text(name, columnCaption(name));
        c.name = name;
        c.readOnly = true;
        // Hidden columns stay in the list, which keeps grid column numbers equal to field
        // positions.
        c.visible = !(hideRowId && name.toUpper() == QLatin1String("ROWID"));
        columns << c;
    }
    // the caption counts too: a dialog kept from an earlier search shows the language handed over since
    QStringList now;
    // A visible field NOME captioned "Nome" gives "NOME+Nome"; a change of order, visibility or
    // caption therefore makes the lists differ.
    for (const widgets::GridColumn& c : std::as_const(columns))
        now << c.fieldName + QLatin1Char(c.visible ? '+' : '-') + c.caption;
    if (now == m_shownColumns)
        return; // the same columns in the same language: the grid keeps its widths
    m_shownColumns = now;
    searchGrid()->setColumns(columns);
    searchGrid()->fitColumnsToContents();
    // Fitting can leave short columns very narrow, so visible ones get at least 70.
    for (int i = 0; i < columns.size(); ++i)
        if (columns.at(i).visible && searchGrid()->columnWidth(i) < 70)
            searchGrid()->setColumnWidth(i, 70);
}

void SearchForm::sortByColumn(int column)
{
    widgets::ErrorReporter::guard([&] {
        framework::BusyCursor busy;
        if (column < 0 || column >= searchGrid()->columnCount())
            return;
        QString name = searchGrid()->column(column).fieldName;
        // Quoting makes an identifier's case significant, so the query's own spelling is preferred
        // to the grid's. The name is copied before the query closes.
        if (const db::Field* f = searchQuery()->findField(name))
            name = f->name();
        searchQuery()->close();
        searchQuery()->setSql(withOrderLine(searchQuery()->sql(), QStringLiteral("ORDER BY ") + db::quotedIdentifier(name)));
        searchGrid()->setColumnSortOrder(column, Qt::AscendingOrder);
        searchQuery()->open();
    });
}

} // namespace search

#include "SearchForm.h"
#include "SearchKeys.h"

#include "framework/BusyCursor.h"
#include "widgets/ErrorReporter.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace search {

namespace {

QAbstractButton* makeSearchButton(const SearchForm::Design& design)
{
    if (design.toolbarSearchButton) {
        auto* b = new framework::ToolBarButton(QStringLiteral("B_Localiza"), framework::Glyph::Localiza);
        b->setEnabled(false); // until a word is typed
        return b;
    }
    auto* b = new QPushButton;
    b->setObjectName(QStringLiteral("B_Pesquisa"));
    b->setAutoDefault(false);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

QAction* menuEntry(QObject* owner, QMenu* menu, const char* name, const QKeySequence& key)
{
    auto* a = new QAction(owner);
    a->setObjectName(QString::fromLatin1(name));
    // the keys are the dialog's own (see keyPressEvent); the menu only shows them
    a->setShortcut(key);
    a->setShortcutContext(Qt::WidgetShortcut);
    menu->addAction(a);
    return a;
}

QRadioButton* radio(const char* name)
{
    auto* r = new QRadioButton;
    r->setObjectName(QString::fromLatin1(name));
    return r;
}

} // namespace

SearchForm::SearchForm(db::Connection* database, const Design& design, QWidget* parent)
    : QDialog(parent),
      Panel_ToolBar(new framework::ToolBarStrip(this)),
      B_OK(new framework::ToolBarButton(QStringLiteral("B_OK"), framework::Glyph::Grava)),
      B_Cancela(new framework::ToolBarButton(QStringLiteral("B_Cancela"), framework::Glyph::Sair)),
      searchButton(makeSearchButton(design)),
      Panel1(new QWidget(this)),
      ComboBox1(new QComboBox(Panel1)),
      ComboBox2(new QComboBox(Panel1)),
      Word_Search(new QLineEdit(Panel1)),
      RadioMaiuscula(radio("RadioMaiuscula")),
      RadioMinuscula(radio("RadioMinuscula")),
      RadioIdentico(radio("RadioIdentico")),
      PopupMenu1(new QMenu(this)),
      Pesquisar1(menuEntry(this, PopupMenu1, "Pesquisar1", QKeySequence(Qt::Key_F3))),
      OK1(menuEntry(this, PopupMenu1, "OK1", QKeySequence(Qt::Key_Return))),
      Cancela1(menuEntry(this, PopupMenu1, "Cancela1", QKeySequence(Qt::Key_Escape))),
      PopupMenu2(new QMenu(this)),
      Localizar1(menuEntry(this, PopupMenu2, "Localizar1", QKeySequence(Qt::Key_Return))),
      m_design(design),
      m_query(new db::Query(database, this)),
      m_source(new widgets::DataSource(m_query, this)),
      m_grid(new widgets::DBGrid(this))
{
    setObjectName(design.formName);
    m_query->setObjectName(design.queryName);
    m_grid->setObjectName(design.gridName);
    m_grid->setDataSource(m_source);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(Panel_ToolBar);
    Panel_ToolBar->addSeparator(QStringLiteral("Panel_Separator_1"), 1, false);
    Panel_ToolBar->addWidget(B_OK);
    Panel_ToolBar->addWidget(B_Cancela);
    if (design.toolbarSearchButton)
        Panel_ToolBar->addWidget(searchButton);

    Panel1->setObjectName(QStringLiteral("Panel1"));
    auto* panel = new QVBoxLayout(Panel1);
    panel->setContentsMargins(6, 6, 6, 4);
    panel->setSpacing(4);
    auto* searchRow = new QHBoxLayout;
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox2->setObjectName(QStringLiteral("ComboBox2"));
    Word_Search->setObjectName(QStringLiteral("Word_Search"));
    ComboBox1->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    ComboBox1->setMinimumWidth(140);
    for (const QString& op : design.operators)
        ComboBox2->addItem(op, op); // the caption in the user's language comes with retranslateUi
    searchRow->addWidget(ComboBox1);
    searchRow->addWidget(ComboBox2);
    searchRow->addWidget(Word_Search, 1);
    if (!design.toolbarSearchButton)
        searchRow->addWidget(searchButton);
    panel->addLayout(searchRow);
    auto* caseRow = new QHBoxLayout;
    caseRow->addWidget(RadioMaiuscula);
    caseRow->addWidget(RadioMinuscula);
    caseRow->addWidget(RadioIdentico);
    caseRow->addStretch(1);
    panel->addLayout(caseRow);
    RadioMaiuscula->setChecked(true);
    column->addWidget(Panel1);

    auto* body = new QWidget(this);
    body->setObjectName(QStringLiteral("Body"));
    m_body = new QVBoxLayout(body);
    m_body->setContentsMargins(0, 0, 0, 0);
    m_body->setSpacing(0);
    m_body->addWidget(m_grid, 1);
    column->addWidget(body, 1);

    QFont titles = m_grid->horizontalHeader()->font();
    titles.setBold(true);
    m_grid->horizontalHeader()->setFont(titles);

    connect(B_OK, &QAbstractButton::clicked, this, &QDialog::accept);
    connect(B_Cancela, &QAbstractButton::clicked, this, &QDialog::reject);
    connect(searchButton, &QAbstractButton::clicked, this, &SearchForm::B_LocalizaClick);
    connect(Pesquisar1, &QAction::triggered, this, &SearchForm::B_LocalizaClick);
    connect(OK1, &QAction::triggered, B_OK, &QAbstractButton::click);
    connect(Cancela1, &QAction::triggered, B_Cancela, &QAbstractButton::click);
    connect(Localizar1, &QAction::triggered, this, &SearchForm::searchThenFocusGrid);
    connect(Word_Search, &QLineEdit::textChanged, this, &SearchForm::Word_SearchChange);
    connect(m_grid, &widgets::DBGrid::rowActivated, this, [this] { DBGrid1DblClick(); });

    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { PopupMenu1->popup(mapToGlobal(pos)); });
    m_grid->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_grid, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { PopupMenu1->popup(m_grid->viewport()->mapToGlobal(pos)); });
    Word_Search->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(Word_Search, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { PopupMenu2->popup(Word_Search->mapToGlobal(pos)); });

    Word_Search->installEventFilter(this);
    m_grid->installEventFilter(this);
    if (design.panelEnterSearches)
        for (QWidget* w : std::initializer_list<QWidget*>{ComboBox1, ComboBox2, RadioMaiuscula, RadioMinuscula,
                                                         RadioIdentico})
            w->installEventFilter(this);

    setTabOrder(ComboBox1, ComboBox2);
    setTabOrder(ComboBox2, Word_Search);
    setTabOrder(Word_Search, RadioMaiuscula);
    setTabOrder(RadioMaiuscula, m_grid);

    resize(600, 420);
    retranslateUi();
}

SearchForm::~SearchForm() = default;

void SearchForm::retranslateUi()
{
    setWindowTitle(tr("Pesquisa "));
    B_OK->setText(tr("&OK"));
    B_Cancela->setText(tr("&Cancela"));
    if (m_design.toolbarSearchButton) {
        searchButton->setText(tr("&Localizar"));
        searchButton->setToolTip(tr("Localiza um registro"));
    } else {
        searchButton->setText(tr("&Pesquisar"));
    }
    RadioMaiuscula->setText(tr("&Maiúsculas"));
    RadioMinuscula->setText(tr("Mi&núsculas"));
    RadioIdentico->setText(tr("&Idêntico"));
    Pesquisar1->setText(tr("&Localizar"));
    OK1->setText(tr("OK"));
    Cancela1->setText(tr("Cancela"));
    Localizar1->setText(tr("Localizar"));
    for (int i = 0; i < ComboBox2->count(); ++i)
        ComboBox2->setItemText(i, operatorCaption(ComboBox2->itemData(i).toString()));
}

void SearchForm::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
}

void SearchForm::setDatabase(db::Connection* database) { m_query->setConnection(database); }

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

QStringList SearchForm::searchBaseLines() const { return m_query->sql(); }

void SearchForm::B_LocalizaClick()
{
    widgets::ErrorReporter::guard([this] {
        if (!canSearch())
            return;
        const QStringList base = searchBaseLines();
        framework::BusyCursor busy;
        const QString column = ComboBox1->currentData().toString();
        const CaseOption option = caseOption();
        QString word = Word_Search->text();
        if (option == CaseOption::Upper)
            word = asciiUpper(word);
        else if (option == CaseOption::Lower)
            word = asciiLower(word);
        const QString comparison = Predicado(ComboBox2->currentData().toString(), word);
        const db::Field* f = m_query->findField(column);
        const bool textColumn = !f || f->type() == db::FieldType::Text;
        const bool like = comparison.startsWith(QLatin1String("LIKE"));
        QString expression;
        QDateTime day;
        if (f && f->type() == db::FieldType::DateTime) {
            const DateSearch d = dateSearch(column, option, like, m_wordSearch);
            expression = d.expression;
            day = d.day;
        } else {
            expression = columnExpression(column, option, textColumn, like);
        }
        const QString where = QStringLiteral("WHERE ") + expression + QLatin1Char(' ') + comparison;
        m_query->close();
        m_query->setSql(decorateSearch(withWhereLine(base, where)));
        if (day.isValid())
            m_query->params().setDateTime(kWordSearchParam, day);
        else
            m_query->params().setText(kWordSearchParam, m_wordSearch);
        m_query->open();
        afterSearchOpened();
    });
}

void SearchForm::searchThenFocusGrid()
{
    B_LocalizaClick();
    if (isVisible())
        m_grid->setFocus(Qt::OtherFocusReason);
}

void SearchForm::Word_SearchChange(const QString& text)
{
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
        Word_SearchChange(Word_Search->text());
    }
}

void SearchForm::fillColumnList(const QStringList& names, int defaultField)
{
    ComboBox1->clear();
    for (const QString& name : names)
        ComboBox1->addItem(columnCaption(name), name);
    ComboBox1->setCurrentIndex(defaultField >= 1 && defaultField <= names.size() ? defaultField - 1 : -1);
}

void SearchForm::selectOperator(int defaultOperator)
{
    ComboBox2->setCurrentIndex(defaultOperator >= 1 && defaultOperator <= ComboBox2->count() ? defaultOperator - 1
                                                                                             : -1);
}

void SearchForm::confirmSingleRow()
{
    if (!m_query->isOpen() || m_query->isEmpty())
        return;
    m_query->first();
    if (m_query->recordCount() > 1)
        return; // the first row stays current and the user goes on choosing
    B_OK->click();
}

void SearchForm::showFieldColumns(bool hideRowId)
{
    QList<widgets::GridColumn> columns;
    for (int i = 0; i < m_query->fieldCount(); ++i) {
        const QString name = m_query->field(i)->name();
        widgets::GridColumn c = widgets::GridColumn::text(name, columnCaption(name));
        c.name = name;
        c.readOnly = true;
        c.visible = !(hideRowId && name.toUpper() == QLatin1String("ROWID"));
        columns << c;
    }
    QStringList now;
    for (const widgets::GridColumn& c : std::as_const(columns))
        now << c.fieldName + QLatin1Char(c.visible ? '+' : '-');
    if (now == m_shownColumns)
        return; // the same columns: the grid keeps its widths
    m_shownColumns = now;
    m_grid->setColumns(columns);
    m_grid->fitColumnsToContents();
    for (int i = 0; i < columns.size(); ++i)
        if (columns.at(i).visible && m_grid->columnWidth(i) < 70)
            m_grid->setColumnWidth(i, 70);
}

void SearchForm::sortByColumn(int column)
{
    widgets::ErrorReporter::guard([&] {
        framework::BusyCursor busy;
        if (column < 0 || column >= m_grid->columnCount())
            return;
        QString name = m_grid->column(column).fieldName;
        if (const db::Field* f = m_query->findField(name))
            name = f->name();
        m_query->close();
        m_query->setSql(withOrderLine(m_query->sql(), QStringLiteral("ORDER BY ") + quotedName(name)));
        m_grid->setColumnSortOrder(column, Qt::AscendingOrder);
        m_query->open();
    });
}

void SearchForm::DBGrid1DblClick() { B_OK->click(); }

void SearchForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (event->spontaneous())
        return;
    // once the dialog is up: the focus of a window being shown is set after its show event
    QTimer::singleShot(0, this, [this] {
        if (!isVisible())
            return;
        if (m_style == pgWordSearch && Word_Search->isVisibleTo(this)) {
            Word_Search->setFocus(Qt::OtherFocusReason);
            Word_Search->selectAll();
        } else {
            m_grid->setFocus(Qt::OtherFocusReason);
        }
    });
}

void SearchForm::keyPressEvent(QKeyEvent* event)
{
    if (!triggerSearchKey(event, OK1, Cancela1, Pesquisar1))
        QDialog::keyPressEvent(event);
}

bool SearchForm::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (isEnter(key)) {
            if (watched == m_grid) {
                // the grid would take Enter for itself; here it confirms the current row, also on an
                // empty list (its only editable cells are tick boxes, which take no Enter)
                OK1->trigger();
                return true;
            } else {
                Localizar1->trigger();
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace search

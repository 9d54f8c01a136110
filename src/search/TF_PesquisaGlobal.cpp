/*
 * Shows the rows of the statement held in Query, lets the user narrow them by a word or reorder
 * them by a title click, and returns one column of the confirmed row. Open() runs the whole
 * exchange: it prepares the panel, opens the query, waits in exec() and copies the row into
 * Results before the query closes. While it waits, B_PesquisaClick() binds a new pattern to the
 * same statement and DBGrid1TitleClick() rewrites the ordering. Both close and reopen the query.
 */
#include "TF_PesquisaGlobal.h"

#include "SearchStatement.h"

#include "db/DbError.h"
#include "db/Field.h"
#include "db/QuotedIdentifier.h"
#include "framework/BusyCursor.h"
#include "widgets/ErrorReporter.h"
#include "widgets/MessageService.h"
#include "widgets/Named.h"
#include "widgets/ScopeExit.h"

#include <QHBoxLayout>

namespace search {

namespace {

using widgets::named;

// A free function, because the shell's constructor needs the names before any member of this class
// exists.
SearchShell::Names shellNames()
{
    SearchShell::Names names;
    names.form = QStringLiteral("F_PesquisaGlobal");
    names.panelSearch = QStringLiteral("Pesquisar2");
    return names;
}

} // namespace

QString reorderedStatement(const QString& text, const QString& column)
{
    const QString quoted = db::quotedIdentifier(column);
    const QString lower = text.toLower();
    const qsizetype w = lower.indexOf(QLatin1String("where"));
    const qsizetype o = lower.indexOf(QLatin1String("order by"));
    // the text ends in a line break, which neither the condition nor the ordering keeps
    const qsizetype end = text.endsWith(QLatin1Char('\n')) ? text.size() - 1 : text.size();
    // An empty range gives an empty string; mid() would read a negative length as everything up to
    // the end.
    auto piece = [&](qsizetype from, qsizetype to) { return from < to ? text.mid(from, to - from) : QString(); };

    const QString head = w >= 0 ? text.left(w) : o >= 0 ? text.left(o) : text;
    QString condition;
    if (w >= 0)
        condition = piece(w + 6, o > w ? o : end);
    const QString oldOrdering = o >= 0 ? piece(o + 9, end) : QString();

    QString out = head;
    if (!condition.isEmpty())
        out += QStringLiteral(" where ") + condition.trimmed();
    // The comment inside the SQL is the memory between clicks. When the text already orders by
    // this column with the ascending mark, the next click writes DESC; after that the ascending
    // text is no longer found and the click after writes ASC again. A different column starts
    // ascending.
    const QString ascending = QStringLiteral(" ASC /* ORDER ASC */");
    const QString direction = text.contains(QStringLiteral(" order by ") + quoted + ascending)
                                  ? QStringLiteral(" DESC /* ORDER DESC */")
                                  : ascending;
    if (oldOrdering != quoted)
        out += QStringLiteral(" order by ") + quoted + direction;
    return out;
}

// Pesquisar2, Query, DataSource1 and DBGrid1 are further names for objects the shell has already
// built, not new ones; deleting or replacing one would hit the shell's own.
TF_PesquisaGlobal::TF_PesquisaGlobal(db::Connection* database, QWidget* parent)
    : SearchShell(database, shellNames(), parent),
      Label1(named(new QLabel(Panel1), "Label1")),
      RadioButton1(named(new QRadioButton(Panel1), "RadioButton1")),
      RadioButton2(named(new QRadioButton(Panel1), "RadioButton2")),
      RadioButton3(named(new QRadioButton(Panel1), "RadioButton3")),
      B_Pesquisa(named(new QPushButton(Panel1), "B_Pesquisa")),
      Pesquisar2(panelSearch),
      Query(searchQuery()),
      DataSource1(named(searchSource(), "DataSource1")),
      DBGrid1(searchGrid())
{
    auto* wordRow = new QHBoxLayout;
    wordRow->addWidget(Word_Search, 1);
    wordRow->addWidget(B_Pesquisa);
    panelLayout()->addLayout(wordRow);
    auto* modeRow = new QHBoxLayout;
    modeRow->addWidget(Label1);
    modeRow->addWidget(RadioButton1);
    modeRow->addWidget(RadioButton2);
    modeRow->addWidget(RadioButton3);
    modeRow->addStretch(1);
    panelLayout()->addLayout(modeRow);
    RadioButton1->setChecked(true);
    // Push buttons in a QDialog are auto-default and would answer Enter themselves, which the
    // shell handles. Without a focus policy, a click on the button also leaves the focus in the
    // word box.
    B_Pesquisa->setAutoDefault(false);
    B_Pesquisa->setFocusPolicy(Qt::NoFocus);
    DBGrid1->setEditingEnabled(false);

    connect(B_Pesquisa, &QAbstractButton::clicked, this, &TF_PesquisaGlobal::B_PesquisaClick);
    connect(DBGrid1, &widgets::DBGrid::titleClicked, this, &TF_PesquisaGlobal::DBGrid1TitleClick);
    for (QWidget* w : std::initializer_list<QWidget*>{RadioButton1, RadioButton2, RadioButton3})
        searchOnEnter(w);
    // The label and radio buttons keep the default menu policy and pass a right click on to
    // Panel1, so this one call covers them.
    offerPanelMenu(Panel1);

    // Called here because the shell's constructor sets no texts, and a virtual call made there
    // would not reach this class.
    retranslateUi();
}

TF_PesquisaGlobal::~TF_PesquisaGlobal() = default;

void TF_PesquisaGlobal::retranslateUi()
{
    SearchShell::retranslateUi();
    Label1->setText(tr("Modo de Pesquisa:"));
    RadioButton1->setText(tr("Conteúdo"));
    RadioButton2->setText(tr("Iniciado por"));
    RadioButton3->setText(tr("Finalizado por"));
    RadioButton1->setToolTip(tr("Considera o conteúdo do campo para executar a pesquisa"));
    RadioButton2->setToolTip(tr("Considera o início do campo para executar a pesquisa"));
    RadioButton3->setToolTip(tr("Considera o final do campo para executar a pesquisa"));
    B_Pesquisa->setText(tr("&Pesquisar"));
    Pesquisar2->setText(tr("&Localizar"));
}

// For the word ANA the pattern is "ANA%" with RadioButton2, "%ANA" with RadioButton3 and "%ANA%"
// otherwise. An empty word leaves only wildcards, which match any text that is not null.
void TF_PesquisaGlobal::setWordPattern(const QString& word)
{
    QString pattern;
    if (RadioButton2->isChecked())
        pattern = word + QLatin1Char('%');
    else if (RadioButton3->isChecked())
        pattern = QLatin1Char('%') + word;
    else
        pattern = QLatin1Char('%') + word + QLatin1Char('%');
    Query->paramByName(kWordSearchParam).type = db::ParamType::Text;
    Query->paramByName(kWordSearchParam).value = pattern;
}

QVariant TF_PesquisaGlobal::Open()
{
    // Runs on every way out, including an exception. The returned value is copied before it runs,
    // so closing the query does not affect it.
    const auto closeQuery = widgets::onScopeExit([this] { Query->close(); });
    // what the dialog does when it shows, done before it shows so that a statement the database
    // rejects leaves Open as its error
    Pesquisar1->setEnabled(WordSearch);
    Word_Search->clear();
    Panel1->setVisible(WordSearch);
    // Without a word search the parameter is left alone, as the statement need not have one. With
    // it, the empty word makes the dialog start with the unfiltered list.
    if (WordSearch)
        setWordPattern(QString());
    Query->close();
    Query->open();

    // Cancelling, a query left closed by a failed search and a list without a current row all
    // return an invalid QVariant. Results then still holds the row of the last confirmed search,
    // so callers must check the return value before GetResults().
    if (exec() != QDialog::Accepted || !Query->isOpen() || Query->currentRow() < 0)
        return QVariant();
    // ResultField counts from 1, the fields from 0: ResultField 1 reads field(0).
    const db::Field* f = Query->field(ResultField - 1);
    if (!f)
        throw db::DbError(tr("A coluna %1 não existe no resultado da pesquisa.").arg(ResultField));
    QVariantList row;
    for (int i = 0; i < Query->fieldCount(); ++i)
        row << Query->field(i)->value();
    // Assigned only after the column was found, so an error leaves the earlier Results whole.
    Results = row;
    return f->value();
}

QVariant TF_PesquisaGlobal::GetResults(int index) const
{
    // Counts from 1 like ResultField: with three values, 1 to 3 are accepted and 3 reads at(2); 0
    // and 4 throw.
    if (index < 1 || index > Results.size())
        throw db::DbError(tr("A coluna %1 não existe no resultado da pesquisa.").arg(index));
    return Results.at(index - 1);
}

void TF_PesquisaGlobal::B_PesquisaClick()
{
    widgets::ErrorReporter::guard([this] {
        framework::BusyCursor busy;
        // With RadioButton1 checked, " ana " is trimmed, becomes ANA and is bound as "%ANA%".
        // Accented letters keep the case they were typed in.
        setWordPattern(asciiUpper(trimmedText(Word_Search->text())));
        Query->close();
        Query->open();
    });
}

void TF_PesquisaGlobal::DBGrid1TitleClick(int column)
{
    widgets::ErrorReporter::guard([&] {
        framework::BusyCursor busy;
        if (column < 0 || column >= DBGrid1->columnCount())
            return;
        QString name = DBGrid1->column(column).fieldName;
        // Takes the result's own spelling of the name, because a quoted identifier has to match
        // the column exactly.
        if (const db::Field* f = Query->findField(name))
            name = f->name();
        // The statement and the parameter values are copied before anything changes, so that the
        // list can be put back with the current word still bound.
        const QStringList previous = Query->sql();
        const db::Params values = Query->params();
        // The added line break is the one reorderedStatement() expects at the end and leaves out
        // of the condition and the ordering.
        const QString text = previous.join(QLatin1Char('\n')) + QLatin1Char('\n');
        auto restoreValues = [&] {
            for (const db::Param& p : values)
                if (db::Param* now = Query->params().find(p.name)) {
                    now->type = p.type;
                    now->value = p.value;
                }
        };
        Query->close();
        Query->setSql(QStringList{reorderedStatement(text, name)});
        // Values go back by name into the parameters of the new statement; one that the statement
        // no longer has is skipped.
        restoreValues();
        try {
            Query->open();
        } catch (const db::DbError&) {
            widgets::MessageService::error(this, tr("Erro no filtro!"));
            // Brings back the statement and values from before the click and reopens the query, so
            // the user returns to the previous list. An error in this second open() is not caught
            // here and goes out to the surrounding guard.
            Query->setSql(previous);
            restoreValues();
            Query->open();
        }
    });
}

} // namespace search

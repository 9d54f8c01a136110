/*
 * Lets the user edit filter criteria in a modal dialog and rewrites a browse query's statement
 * from them. Five controls are bound through one data source to the text columns of an in-memory
 * query, and the row's operator decides which value boxes can be typed in. Filtro loads the browse
 * query's column names, saves its parameters and runs the dialog; apply then collects the rows,
 * builds the statement, opens it as a trial and, if that works, puts it into the browse query. A
 * refused date, build or trial leaves the browse query untouched and m_ok false. The criteria
 * query is not closed in between, so its rows are there the next time.
 */
#include "TF_FiltroGlobal2.h"

#include "FilterCriteria.h"

#include "db/Field.h"
#include "framework/ScreenPlacement.h"
#include "widgets/ErrorReporter.h"
#include "widgets/MessageService.h"
#include "widgets/Named.h"

#include <QCoreApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QScopeGuard>
#include <QShowEvent>
#include <QVBoxLayout>

namespace search {

namespace {

// The connectors and operators as the user reads them; the criteria rows keep the words below.
[[maybe_unused]] const char* const kPalavras[] = {
    QT_TRANSLATE_NOOP("search::FilterWord", "E"),          QT_TRANSLATE_NOOP("search::FilterWord", "OU"),
    QT_TRANSLATE_NOOP("search::FilterWord", "CONTENDO"),   QT_TRANSLATE_NOOP("search::FilterWord", "DENTRO"),
    QT_TRANSLATE_NOOP("search::FilterWord", "DIFERENTE"),  QT_TRANSLATE_NOOP("search::FilterWord", "ENTRE"),
    QT_TRANSLATE_NOOP("search::FilterWord", "FINALIZADO"), QT_TRANSLATE_NOOP("search::FilterWord", "IGUAL"),
    QT_TRANSLATE_NOOP("search::FilterWord", "INICIADO"),   QT_TRANSLATE_NOOP("search::FilterWord", "MAIOR"),
    QT_TRANSLATE_NOOP("search::FilterWord", "MAIOR IGUAL"), QT_TRANSLATE_NOOP("search::FilterWord", "MENOR"),
    QT_TRANSLATE_NOOP("search::FilterWord", "MENOR IGUAL"), QT_TRANSLATE_NOOP("search::FilterWord", "NULO"),
};

// Translates for display only, with the stored word as the key; a word without a translation shows
// as it is. The rows must keep the untranslated word, because the handlers below compare the
// operator with texts such as "ENTRE" and "NULO".
QString legenda(const QString& palavra)
{
    return QCoreApplication::translate("search::FilterWord", palavra.toUtf8().constData());
}

// Five text columns of the criteria's widths and never a row: with cached updates and update
// statements that are comments, the query keeps its rows in memory only.
const QStringList kCriterio = {
    QStringLiteral("select  rpad(' ',2) conector, "),
    QStringLiteral("        rpad(' ',30) campo, "),
    QStringLiteral("        rpad(' ',15) operador, "),
    QStringLiteral("        rpad(' ',40) valor1, "),
    QStringLiteral("        rpad(' ',40) valor2 "),
    QStringLiteral("from dual "),
    QStringLiteral("where 1 = 0"),
};

// The columns of kCriterio by name. Bindings, the defaults of a new row and the reading in apply
// all go through these, so a change here must be matched by the aliases of the select.
const QString kConector = QStringLiteral("CONECTOR");
const QString kCampo = QStringLiteral("CAMPO");
const QString kOperador = QStringLiteral("OPERADOR");
const QString kValor1 = QStringLiteral("VALOR1");
const QString kValor2 = QStringLiteral("VALOR2");

using widgets::named;

// Where each control stands in a criteria row, so that the rows drawn match the live one.
constexpr int kRowHeight = 30;
constexpr int kTop = 4;
constexpr int kHeight = 22;
// Each box starts 4 pixels after the one before ends: 4 + 52 + 4 = 60, 60 + 170 + 4 = 234, 234 +
// 118 + 4 = 356, 356 + 150 + 4 = 510. The height leaves 4 above and below: 4 + 22 + 4 = 30, the
// row height.
const QRect kConectorBox(4, kTop, 52, kHeight);
const QRect kCampoBox(60, kTop, 170, kHeight);
const QRect kOperadorBox(234, kTop, 118, kHeight);
const QRect kValor1Box(356, kTop, 150, kHeight);
const QRect kValor2Box(510, kTop, 150, kHeight);

} // namespace

// The initialisers rely on the declaration order in the class: DBNavigator1 exists before its two
// buttons, DBCtrlGrid1 before the controls made on its panel, and the query before the data source
// that takes it.
TF_FiltroGlobal2::TF_FiltroGlobal2(db::Connection* database, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint),
      m_criterio(named(new db::Query(database, this), "Q_Criterio")),
      Panel_ToolBar(new framework::ToolBarStrip(this)),
      B_OK(new framework::ToolBarButton(QStringLiteral("B_OK"), framework::Glyph::Grava)),
      B_Cancela(new framework::ToolBarButton(QStringLiteral("B_Cancela"), framework::Glyph::Sair)),
      Label1(named(new QLabel(this), "Label1")),
      Label2(named(new QLabel(this), "Label2")),
      Label3(named(new QLabel(this), "Label3")),
      Label4(named(new QLabel(this), "Label4")),
      DBNavigator1(named(new QWidget(this), "DBNavigator1")),
      nbInsert(named(new QToolButton(DBNavigator1), "nbInsert")),
      nbDelete(named(new QToolButton(DBNavigator1), "nbDelete")),
      DBCtrlGrid1(named(new widgets::DBCtrlGrid(this), "DBCtrlGrid1")),
      DBComboBox3(named(new widgets::DBComboBox(DBCtrlGrid1->panel()), "DBComboBox3")),
      DBComboBox1(named(new widgets::DBComboBox(DBCtrlGrid1->panel()), "DBComboBox1")),
      DBComboBox2(named(new widgets::DBComboBox(DBCtrlGrid1->panel()), "DBComboBox2")),
      DBEdit1(named(new widgets::DBEdit(DBCtrlGrid1->panel()), "DBEdit1")),
      DBEdit2(named(new widgets::DBEdit(DBCtrlGrid1->panel()), "DBEdit2")),
      Upd_Criterio(new db::UpdateSql({QStringLiteral("/* inserido para permitir alterar */")},
                                     {QStringLiteral("/* inserido para permitir inserir */")},
                                     {QStringLiteral("/* inserido para permitir excluir */")}, this)),
      DS_Criterio(named(new widgets::DataSource(m_criterio, this), "DS_Criterio"))
{
    setObjectName(QStringLiteral("F_FiltroGlobal2"));
    Upd_Criterio->setObjectName(QStringLiteral("Upd_Criterio"));
    m_criterio->setSql(kCriterio);
    m_criterio->setCachedUpdates(true);
    m_criterio->setUpdateObject(Upd_Criterio);
    // Set before any row can be inserted, so that each new row gets its defaults.
    m_criterio->afterInsert = [this](db::Query& q) { Q_CriterioAfterInsert(q); };

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(Panel_ToolBar);
    Panel_ToolBar->addSeparator(QStringLiteral("Panel_Separator_1"), 1, false);
    Panel_ToolBar->addWidget(B_OK);
    Panel_ToolBar->addWidget(B_Cancela);

    // the title with the navigator beside it, then the column titles right over their controls
    auto* header = new QWidget(this);
    header->setObjectName(QStringLiteral("Panel1"));
    auto* headerColumn = new QVBoxLayout(header);
    headerColumn->setContentsMargins(0, 4, 0, 0);
    headerColumn->setSpacing(2);
    QFont bold = Label1->font();
    bold.setBold(true);
    Label1->setFont(bold);
    auto* titleRow = new QHBoxLayout;
    titleRow->setContentsMargins(6, 0, 6, 0);
    titleRow->addWidget(Label1);
    titleRow->addStretch(1);
    titleRow->addWidget(DBNavigator1);
    headerColumn->addLayout(titleRow);
    auto* titles = new QWidget(header);
    titles->setFixedHeight(18);
    // Moved from the dialog to the strip so that their geometry counts from the strip's left edge.
    // Strip and grid both sit at a left margin of 0, which lets the boxes of the criteria row
    // place the titles as well.
    Label2->setParent(titles);
    Label3->setParent(titles);
    Label4->setParent(titles);
    Label2->setGeometry(kCampoBox.left(), 0, kCampoBox.width(), 18);
    Label3->setGeometry(kOperadorBox.left(), 0, kOperadorBox.width(), 18);
    Label4->setGeometry(kValor1Box.left(), 0, kValor2Box.right() - kValor1Box.left(), 18);
    headerColumn->addWidget(titles);
    column->addWidget(header);

    auto* navigator = new QHBoxLayout(DBNavigator1);
    navigator->setContentsMargins(0, 0, 0, 0);
    navigator->setSpacing(2);
    nbInsert->setText(QStringLiteral("+"));
    nbDelete->setText(QStringLiteral("\u2212"));
    for (QToolButton* b : {nbInsert, nbDelete}) {
        b->setFixedSize(26, 22);
        // Without focus of their own, the buttons leave the cursor, and any text not yet stored,
        // in the box being edited; hence the updateRecord before an insert.
        b->setFocusPolicy(Qt::NoFocus);
        navigator->addWidget(b);
    }

    DBComboBox3->setCaption(legenda);
    DBComboBox2->setCaption(legenda);
    DBComboBox3->setItems({QStringLiteral("E"), QStringLiteral("OU")});
    DBComboBox2->setSorted(true);
    DBComboBox2->setItems(filterOperators());
    DBComboBox3->setGeometry(kConectorBox);
    DBComboBox1->setGeometry(kCampoBox);
    DBComboBox2->setGeometry(kOperadorBox);
    DBEdit1->setGeometry(kValor1Box);
    DBEdit2->setGeometry(kValor2Box);
    // 40 is the width of valor1 and valor2 in kCriterio; the limits have to change together.
    DBEdit1->setMaxLength(40);
    DBEdit2->setMaxLength(40);
    // Matches the defaults of a new row: its operator IGUAL takes a single value, so the second
    // box starts out as not available.
    DBEdit2->setCursor(Qt::ForbiddenCursor);
    DBCtrlGrid1->setPanelHeight(kRowHeight);
    DBCtrlGrid1->setRowsShown(8);
    // QRect::right() is left + width - 1, here 510 + 150 - 1 = 659, so the panel is 665 wide.
    DBCtrlGrid1->panel()->setFixedWidth(kValor2Box.right() + 6);
    // The numbers of the controls do not follow the row: DBComboBox3 is the connector, DBComboBox1
    // the column and DBComboBox2 the operator. The pairs stand in the order seen on screen, from
    // left to right.
    const std::pair<QWidget*, QString> bound[] = {{DBComboBox3, kConector}, {DBComboBox1, kCampo},
                                                  {DBComboBox2, kOperador}, {DBEdit1, kValor1},
                                                  {DBEdit2, kValor2}};
    for (const auto& [control, fieldName] : bound) {
        DBCtrlGrid1->addControl(control, fieldName);
        if (auto* combo = qobject_cast<widgets::DBComboBox*>(control)) {
            combo->setDataField(fieldName);
            combo->setDataSource(DS_Criterio);
        } else if (auto* edit = qobject_cast<widgets::DBEdit*>(control)) {
            edit->setDataField(fieldName);
            edit->setDataSource(DS_Criterio);
        }
    }
    DBCtrlGrid1->setDataSource(DS_Criterio);
    auto* gridRow = new QHBoxLayout;
    gridRow->setContentsMargins(0, 0, 0, 6);
    gridRow->addWidget(DBCtrlGrid1);
    column->addLayout(gridRow, 1);

    connect(B_OK, &QAbstractButton::clicked, this, &QDialog::accept);
    connect(B_Cancela, &QAbstractButton::clicked, this, &QDialog::reject);
    connect(nbInsert, &QAbstractButton::clicked, this, [this] {
        widgets::ErrorReporter::guard([this] {
            // Stores what is typed in the current row's box before the insert moves on to a new
            // row.
            DS_Criterio->updateRecord();
            m_criterio->insert();
        });
    });
    connect(nbDelete, &QAbstractButton::clicked, this, [this] {
        widgets::ErrorReporter::guard([this] {
            // A row just inserted can be removed even while the query still counts as empty, hence
            // the test of the state. On a closed query, or an empty one with no insert under way,
            // the click does nothing.
            if (m_criterio->isOpen() && (!m_criterio->isEmpty() || m_criterio->state() == db::Query::State::Insert))
                m_criterio->deleteRecord();
        });
    });
    connect(DBComboBox2, &widgets::DBComboBox::changed, this, &TF_FiltroGlobal2::DBComboBox2Change);
    // The filter sees an event before the box does, so read-only and cursor are already right when
    // the box handles the click.
    DBEdit1->installEventFilter(this);
    DBEdit2->installEventFilter(this);

    setTabOrder(DBComboBox3, DBComboBox1);
    setTabOrder(DBComboBox1, DBComboBox2);
    setTabOrder(DBComboBox2, DBEdit1);
    setTabOrder(DBEdit1, DBEdit2);

    resize(DBCtrlGrid1->sizeHint().width(), 430);
    retranslateUi();
}

// Spontaneous shows come from the window system, for example when a minimised window is restored,
// and leave the size alone. Other shows can only enlarge it: a height of 430 with a minimum hint
// of 450 becomes 450.
void TF_FiltroGlobal2::showEvent(QShowEvent* event)
{
    // a fixed border: the dialog keeps the size it is first shown with
    if (!event->spontaneous())
        setFixedSize(size().expandedTo(minimumSizeHint()));
    QDialog::showEvent(event);
}

TF_FiltroGlobal2::~TF_FiltroGlobal2() = default;

void TF_FiltroGlobal2::retranslateUi()
{
    setWindowTitle(tr("Filtro"));
    B_OK->setText(tr("&OK"));
    B_Cancela->setText(tr("&Cancela"));
    Label1->setText(tr("Critério de Seleção"));
    Label2->setText(tr("Campo"));
    Label3->setText(tr("Operador"));
    Label4->setText(tr("Valor"));
    nbInsert->setToolTip(tr("Inserir registro"));
    nbDelete->setToolTip(tr("Excluir registro"));
}

void TF_FiltroGlobal2::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
}

// The operator of the current row, trimmed so that padding cannot spoil the comparisons. Without
// the field the result is empty, which counts as neither ENTRE nor NULO: the first box is then
// editable and the second locked.
QString TF_FiltroGlobal2::operador() const
{
    const db::Field* f = m_criterio->findField(kOperador);
    return f ? f->asString().trimmed() : QString();
}

void TF_FiltroGlobal2::Q_CriterioAfterInsert(db::Query& dataSet)
{
    dataSet.fieldByName(kConector)->setValue(QStringLiteral("E"));
    dataSet.fieldByName(kOperador)->setValue(QStringLiteral("IGUAL"));
    // The default column goes in only while the column box has no selection; otherwise this
    // handler leaves the field alone. CampoDefault is empty when the browse query has no fields.
    if (DBComboBox1->currentIndex() < 0)
        dataSet.fieldByName(kCampo)->setValue(CampoDefault);
}

// Drops the values the new operator has no use for. ENTRE keeps both, NULO clears both, and the
// others clear the second: 10 and 20 under ENTRE become just 10 after a change to IGUAL. The
// operator is read from the row, not from the box, so the row must already hold the new word. When
// the row cannot be put into edit mode, nothing is cleared.
void TF_FiltroGlobal2::DBComboBox2Change()
{
    widgets::ErrorReporter::guard([this] {
        const QString op = operador();
        if (op == QLatin1String("ENTRE"))
            return; // both values stay
        if (!DS_Criterio->edit())
            return;
        if (op == QLatin1String("NULO"))
            m_criterio->fieldByName(kValor1)->clear();
        m_criterio->fieldByName(kValor2)->clear();
    });
}

// Decided anew at each press, since the same box serves whichever row is current and the operator
// differs from row to row. NULO takes no value, so the box is locked for it.
void TF_FiltroGlobal2::DBEdit1Click()
{
    const bool nulo = operador() == QLatin1String("NULO");
    DBEdit1->setReadOnly(nulo);
    DBEdit1->setCursor(nulo ? Qt::ForbiddenCursor : Qt::IBeamCursor);
}

// The counterpart for the second value, which ENTRE alone uses; under every other operator the box
// is read-only.
void TF_FiltroGlobal2::DBEdit2Click()
{
    const bool entre = operador() == QLatin1String("ENTRE");
    DBEdit2->setReadOnly(!entre);
    DBEdit2->setCursor(entre ? Qt::IBeamCursor : Qt::ForbiddenCursor);
}

// The second box is also checked on FocusIn, so reaching it with Tab sets its state as a click
// does. The event is not consumed here but passed to the base class.
bool TF_FiltroGlobal2::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type t = event->type();
    if (watched == DBEdit1 && t == QEvent::MouseButtonPress)
        DBEdit1Click();
    else if (watched == DBEdit2
             && (t == QEvent::MouseButtonPress || t == QEvent::MouseButtonDblClick || t == QEvent::FocusIn))
        DBEdit2Click();
    return QDialog::eventFilter(watched, event);
}

void TF_FiltroGlobal2::Filtro(db::Query& MTable)
{
    DBComboBox1->setItems(MTable.fieldNames());
    CampoDefault = MTable.fieldCount() > 0 ? MTable.field(0)->name() : QString();
    // A copy taken before the statement changes; apply puts these values back into the trial and
    // into the rewritten query.
    m_parametersValues = MTable.params();
    // Runs on every way out, including cancel and an exception, so that no values linger until the
    // next call.
    const auto clearValues = qScopeGuard([this] { m_parametersValues.clear(); });
    // Opened only when closed, so rows left from an earlier use or filled in by the browse screen
    // stay as they are.
    if (!m_criterio->isOpen())
        m_criterio->open();
    if (!m_criterio->isEmpty())
        m_criterio->first();
    // Reset before the dialog runs, so a cancel or a failed filter does not report the success of
    // an earlier call.
    m_ok = false;
    framework::centreOnScreen(this);
    if (exec() != QDialog::Accepted)
        return;
    apply(MTable);
}

// Runs after the dialog has closed, so an error message here does not bring it back; the rows stay
// in m_criterio for another try. The browse query is first changed at its close() below, after
// every check has passed.
void TF_FiltroGlobal2::apply(db::Query& MTable)
{
    // what is typed in a box and the row being edited count as they stand
    DS_Criterio->updateRecord();
    // Comes after updateRecord, which has to put the typed text into the row before the row leaves
    // its edit state.
    m_criterio->checkBrowseMode();
    if (!m_criterio->isEmpty())
        m_criterio->first();

    // Rows are read by number, so the loop does not move the current row. Each value becomes text
    // according to its field's type.
    QList<Criterion> criteria;
    const auto text = [this](int row, const QString& name) {
        const db::Field* f = m_criterio->fieldByName(name);
        return f->textOf(m_criterio->value(row, f->index()), f->type());
    };
    for (int row = 0; row < m_criterio->recordCount(); ++row)
        criteria << Criterion{text(row, kConector), text(row, kCampo), text(row, kOperador), text(row, kValor1),
                              text(row, kValor2)};

    // The callback looks a criterion's column up in the browse query and returns the field's own
    // name and type, or nothing for an unknown column. It needs the fields of MTable, which is one
    // reason MTable is closed only later.
    const FilterBuild build = buildFilter(MTable.sql(), criteria, [&MTable](const QString& name) {
        const db::Field* f = MTable.findField(name);
        return f ? std::optional<FieldInfo>(FieldInfo{f->name(), f->type()}) : std::nullopt;
    });
    if (build.outcome == FilterBuild::Outcome::InvalidDate) {
        widgets::MessageService::error(this, tr("Data Inválida!") + QStringLiteral("\n\r") +
                                                 tr("Formato válido : DD/MM/AAAA"));
        return; // the browse query stays as it was
    }

    // Saved parameters go in first and the criteria's values second, so on a shared name the
    // criterion wins. Names the statement does not contain are skipped. It has to follow setSql,
    // because it fills the parameters of the statement the query then holds.
    auto bindAll = [&](db::Query& q) {
        for (const db::Param& saved : std::as_const(m_parametersValues))
            if (db::Param* p = q.params().find(saved.name)) {
                p->type = saved.type;
                p->value = saved.value;
            }
        for (const db::Param& value : build.values)
            if (db::Param* p = q.params().find(value.name)) {
                p->type = value.type;
                p->value = value.value;
            }
    };

    bool opened = false;
    // Any other outcome skips the trial and ends in the same message as a refused one.
    if (build.outcome == FilterBuild::Outcome::Ok) {
        // The trial uses the browse query's connection, not that of the criteria rows, because
        // that is where the final statement will run.
        db::Query QryTeste(MTable.connection());
        QryTeste.setObjectName(QStringLiteral("QryTeste"));
        QryTeste.setSql(trialStatement(build));
        bindAll(QryTeste);
        try {
            QryTeste.open();
            opened = true;
        } catch (const std::exception&) {
            // the trial only asks whether the server takes the condition
        }
        QryTeste.close();
    }
    if (!opened) {
        widgets::MessageService::error(this, tr("Erro no Critério de Seleção!"));
        return;
    }
    MTable.close();
    MTable.setSql(build.lines + build.tail);
    bindAll(MTable);
    MTable.open();
    // Set last: if open() throws, OK() still answers false.
    m_ok = true;
}

} // namespace search

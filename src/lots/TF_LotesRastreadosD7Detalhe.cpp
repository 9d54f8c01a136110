/*
 * Edits one GTA over the row the lots list stands on, writing through the list's data source, so
 * both screens work on the same record. FormShow prepares each opening from that row: reasons,
 * slaughter lot, permit pages, disqualified state and, last, closed state. Exit checks that refuse
 * a value throw db::Abort, which also stops a save that took the focus out of the box. Register,
 * disqualification, closing and import sit in helper objects built on this screen. Saving posts
 * the DIA row first; a conflict with another station drops the local changes and reads the permit
 * again.
 */
#include "TF_LotesRastreadosD7Detalhe.h"

#include "Desclassificacao.h"
#include "GtaFechamento.h"
#include "GtaHeaderPanel.h"
#include "GtaPermitPanel.h"
#include "DiaRegister.h"
#include "TF_LotesRastreadosD7.h"
#include "TF_LotesRastreadosD7DetalheDia.h"
#include "PreSumarioImport.h"

#include "db/Abort.h"
#include "db/DbError.h"
#include "db/Query.h"
#include "host/ControlState.h"
#include "host/DbRoutines.h"
#include "search/SharedSearchDialogs.h"
#include "search/TF_PesquisaGlobal5.h"
#include "widgets/DBDateEdit.h"
#include "widgets/DBEdit.h"
#include "widgets/DBGrid.h"
#include "widgets/DBLookupComboBox.h"
#include "widgets/DBRadioGroup.h"
#include "widgets/DBTableView.h"
#include "widgets/DataSource.h"
#include "widgets/DateEdit.h"
#include "widgets/ErrorReporter.h"
#include "widgets/MessageService.h"

#include <QKeyEvent>
#include <QLabel>
#include <QApplication>
#include <QRegularExpressionValidator>
#include <QShortcut>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace lots {

namespace {

// The column names of the pick lists below, as the search dialog shows them in the user's language.
[[maybe_unused]] const char* const kColunasPesquisa[] = {QT_TRANSLATE_NOOP("search::Column", "Nota Fiscal"), QT_TRANSLATE_NOOP("search::Column", "Código"), QT_TRANSLATE_NOOP("search::Column", "Quantidade Cabeças"), QT_TRANSLATE_NOOP("search::Column", "Sigla"), QT_TRANSLATE_NOOP("search::Column", "Descricao")};

// The slaughter lots of the list's date that hold cattle of the receipt, and the permit's own lot
// whatever its date; QTDE_LOTES counts the rows of each branch. A lot that both branches return is
// offered once, with the receipt's head count in it (the smaller of the two: the permit's branch
// counts every receipt's cattle in the lot).
const QStringList kLoteAbate = {
    QStringLiteral("SELECT X.ID_LOTE_ABATE, X.SEQUENCIA, X.DATA, MIN(X.TOTAL_ANIMAIS) TOTAL_ANIMAIS,"),
    QStringLiteral("       MAX(X.QTDE_LOTES) QTDE_LOTES"),
    QStringLiteral("  FROM (SELECT /*PRG# 7387*/ LA.ID_LOTE_ABATE, LA.SEQUENCIA, LA.DATA,"),
    QStringLiteral("               SUM(NVL(LAC.QUANTIDADE, 0)) - SUM(NVL(LAC.QUANTIDADE_EMERGENCIA, 0)) TOTAL_ANIMAIS,"),
    QStringLiteral("               COUNT(1) OVER() QTDE_LOTES"),
    QStringLiteral("          FROM TAVRO_PEC.ITEM_RECEBIMENTO_GADO IRG"),
    QStringLiteral("          JOIN TAVRO_PEC.LOTE_ABATE_CURRAL LAC ON LAC.ID_ITEM_RECEBIMENTO_GADO = IRG.ID_ITEM_RECEBIMENTO_GADO"),
    QStringLiteral("          JOIN TAVRO_PEC.LOTE_ABATE LA ON LA.ID_LOTE_ABATE = LAC.ID_LOTE_ABATE"),
    QStringLiteral("         WHERE IRG.ID_RECEBIMENTO_GADO = :ID_RECEBIMENTO_GADO"),
    QStringLiteral("           AND LA.DATA = :DATA_ABATE"),
    QStringLiteral("         GROUP BY LA.ID_LOTE_ABATE, LA.SEQUENCIA, LA.DATA"),
    QStringLiteral("        UNION ALL"),
    QStringLiteral("        SELECT LA.ID_LOTE_ABATE, LA.SEQUENCIA, LA.DATA,"),
    QStringLiteral("               SUM(NVL(LAC.QUANTIDADE, 0)) - SUM(NVL(LAC.QUANTIDADE_EMERGENCIA, 0)) TOTAL_ANIMAIS,"),
    QStringLiteral("               COUNT(1) OVER() QTDE_LOTES"),
    QStringLiteral("          FROM TAVRO_PEC.GTA G, TAVRO_PEC.LOTE_ABATE_CURRAL LAC, TAVRO_PEC.LOTE_ABATE LA"),
    QStringLiteral("         WHERE LA.ID_LOTE_ABATE = LAC.ID_LOTE_ABATE"),
    QStringLiteral("           AND LAC.ID_LOTE_ABATE = G.ID_LOTE_ABATE"),
    QStringLiteral("           AND G.ID_GTA = :ID_GTA"),
    QStringLiteral("         GROUP BY LA.ID_LOTE_ABATE, LA.SEQUENCIA, LA.DATA) X"),
    QStringLiteral(" GROUP BY X.ID_LOTE_ABATE, X.SEQUENCIA, X.DATA"),
    QStringLiteral(" ORDER BY X.SEQUENCIA"),
};

// Only its connection matters: the disqualification runs its transactions on it.
const QString kTranssacao = QStringLiteral("select 1 from dual");

// The reasons of the permit's lot as recorded; a permit without any shows its single reason, if it
// has one, with the result "NE".
const QStringList kMotivos = {
    QStringLiteral("SELECT /*PRG# 7387*/ hg.motivo_desclassificacao, m.descricao, hg.resultado_classificacao"),
    QStringLiteral("  FROM tavro_pec.historico_anomalia_gta hg"),
    QStringLiteral("  JOIN tavro_pec.motivo_desclassificacao m ON m.sigla = hg.motivo_desclassificacao"),
    QStringLiteral(" WHERE hg.id_gta = :id_gta"),
    QStringLiteral("UNION ALL"),
    QStringLiteral("SELECT g.motivo_desclassificacao, m.descricao, 'NE' resultado_classificacao"),
    QStringLiteral("  FROM tavro_pec.gta g"),
    QStringLiteral("  JOIN tavro_pec.motivo_desclassificacao m ON m.sigla = g.motivo_desclassificacao"),
    QStringLiteral(" WHERE g.id_gta = :id_gta"),
    QStringLiteral("   AND NOT EXISTS (SELECT 1 FROM tavro_pec.historico_anomalia_gta h WHERE h.id_gta = g.id_gta)"),
    QStringLiteral(" ORDER BY 1"),
};

// The origin of the cattle as the producer invoice of the permit's order gives it.
const QStringList kProcedenciaNota = {
    QStringLiteral("SELECT /*PRG# 7387*/ CI.DESCRICAO CIDADE, CI.UF, PR.DESCRICAO, E.NOME, N.ID_NOTA_FISCAL_PRODUTOR"),
    QStringLiteral("  FROM TAVRO_PEC.NOTA_FISCAL_PRODUTOR N"),
    QStringLiteral("  JOIN TAVRO_PEC.PROPRIEDADE_RURAL PR ON PR.ID_PROPRIEDADE_RURAL = N.ID_PROPRIEDADE_RURAL"),
    QStringLiteral("  JOIN TAVRO_VEN.ENTIDADE E ON E.ID_ENTIDADE = N.ID_ENTIDADE"),
    QStringLiteral("  JOIN TAVRO_FIN.CEP C ON C.CEP = PR.CEP"),
    QStringLiteral("  JOIN TAVRO_FIN.CIDADE CI ON CI.ID_CIDADE = C.CODIGO_CIDADE"),
    QStringLiteral(" WHERE N.NUMERO_NOTA_FISCAL_PRODUTOR = :NOTA"),
    QStringLiteral("   AND N.ID_ORDEM_COMPRA_GADO = :ORDEM"),
};

// The pick list of the producer invoices of one purchase order, the order written as an integer.
QString notasDaOrdem(qint64 ordem)
{
    // The quoted aliases are the column texts listed in kColunasPesquisa, so renaming one here
    // needs the same change there or its translation is no longer found. The order number can be
    // joined to the text because a qint64 prints as digits with at most a minus sign. An invoice
    // without items shows an empty head count, as SUM over no rows is null.
    return QStringLiteral("SELECT /*PRG# 7387*/ N.NUMERO_NOTA_FISCAL_PRODUTOR \"Nota Fiscal\","
                          " N.ID_NOTA_FISCAL_PRODUTOR \"Código\","
                          " (SELECT SUM(I.QUANTIDADE) FROM TAVRO_PEC.ITEM_NOTA_FISCAL_PRODUTOR I"
                          " WHERE I.ID_NOTA_FISCAL_PRODUTOR = N.ID_NOTA_FISCAL_PRODUTOR) \"Quantidade Cabeças\""
                          " FROM TAVRO_PEC.NOTA_FISCAL_PRODUTOR N"
                          " WHERE N.ID_ORDEM_COMPRA_GADO = ")
           + QString::number(ordem);
}

// SpeedButton1Click passes the alias "Sigla" to the search dialog by name, so the alias and that
// call must change together.
const QString kEstados = QStringLiteral("SELECT UF \"Sigla\", NOME \"Descricao\" FROM TAVRO_MAT.ESTADO");

// isVisible() is false for a control on a tab page that is not the current one, so such a control
// is refused here even when it is enabled.
bool podeFocar(const QWidget* w) { return w && w->isVisible() && w->isEnabled() && w->focusPolicy() != Qt::NoFocus; }

// A field's value bound as a number: a whole one as an integer.
QVariant comoNumero(const db::Field* f)
{
    // A null field gives an invalid QVariant instead of 0, so an empty number is not searched as
    // the number zero.
    if (f->isNull())
        return QVariant();
    // The comparison with the value cut to an integer finds whole numbers in fields that are not
    // of integer type: 1234.0 equals 1234 and is bound as the integer 1234, while 12.5 differs
    // from 12 and stays a double.
    const double d = f->asFloat();
    if (f->type() == db::FieldType::Integer || d == double(qint64(d)))
        return QVariant(qint64(d));
    return QVariant(d);
}

// Takes the column by value and hands back the copy with only the caption changed, so
// retranslateUi can change a title while field name and width stay as the constructor set them.
widgets::GridColumn captioned(widgets::GridColumn c, const QString& caption)
{
    c.caption = caption;
    return c;
}

// The keypad flag is masked out before the test, as it says only where the key sits. Any other
// modifier makes the result false, so Shift+F3 or Ctrl+F3 does not open a pick list.
bool isF3(const QKeyEvent& key) { return key.key() == Qt::Key_F3 && !(key.modifiers() & ~Qt::KeypadModifier); }

// The page has no parent until addTab hands it to the tab widget, which then owns it. Its layout
// must exist from the start, because the constructor and AtualizaAbasModelo add widgets through
// layout() without testing it.
QWidget* pagina(const char* name)
{
    auto* w = new QWidget;
    w->setObjectName(QString::fromLatin1(name));
    auto* l = new QVBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    return w;
}

// Used in the constructor's initialiser list, so the strip has to be complete by then: the
// separator is looked up in it by object name on each call.
framework::ToolBarButton* botao(framework::ToolBarStrip* strip, const char* name, framework::Glyph glyph, int width)
{
    auto* b = new framework::ToolBarButton(QString::fromLatin1(name), glyph, strip);
    b->setFixedSize(width, framework::ToolBarButton::kHeight);
    // a button whose action the screen does not offer yet stays unusable; the screen enables the
    // ones it wires
    b->setEnabled(false);
    strip->insertWidget(strip->findChild<QWidget*>(QStringLiteral("Template_Separator2")), b);
    return b;
}

} // namespace

// C++ initialises members in the order the class declares them, not in the order written here, and
// many of them depend on earlier ones: DS_LoteAbate needs Q_LoteAbate, Panel1 needs DS_LoteAbate,
// the DBEdit and button pointers are copied out of Panel1, GuiaPermit needs its page, and the DIA
// detail needs RegistroDia. Moving a declaration can therefore hand an unset pointer to a later
// member.
TF_LotesRastreadosD7Detalhe::TF_LotesRastreadosD7Detalhe(TF_LotesRastreadosD7* lista)
    : framework::TF_DetailGrid5(lista->database(), lista),
      m_lista(lista),
      Q_Pesquisa(new db::Query(lista->database(), this)),
      Q_LoteAbate(new db::Query(lista->database(), this)),
      DS_LoteAbate(new widgets::DataSource(Q_LoteAbate, this)),
      Q_Transsacao(new db::Query(lista->database(), this)),
      b_Desclassifica(botao(Panel_ToolBar(), "b_Desclassifica", framework::Glyph::Exclui, 118)),
      B_ImportarPreSumario(botao(Panel_ToolBar(), "B_ImportarPreSumario", framework::Glyph::Novo, 124)),
      btnFechar(botao(Panel_ToolBar(), "btnFechar", framework::Glyph::Fecha, framework::ToolBarButton::kWidth)),
      Panel1(new GtaHeaderPanel(lista->DS_MainTable, lista->DS_Empresa, DS_LoteAbate, clientArea())),
      DBEdit1(Panel1->DBEdit1),
      DBEdit34(Panel1->DBEdit34),
      DBEdit35(Panel1->DBEdit35),
      SpeedButton1(Panel1->SpeedButton1),
      cxDBDataEmissao(Panel1->cxDBDataEmissao),
      cxDBDataValidade(Panel1->cxDBDataValidade),
      lblSeqLote(Panel1->lblSeqLote),
      cmbSeqLote(Panel1->cmbSeqLote),
      DBEdit19(Panel1->DBEdit19),
      b_Nota(Panel1->b_Nota),
      edtCodEstabelecimento(Panel1->edtCodEstabelecimento),
      DBRadioGroup3(Panel1->DBRadioGroup3),
      DBEdit33(Panel1->DBEdit33),
      Panel4(Panel1->Panel4),
      PageControlGTA(new QTabWidget(clientArea())),
      TabGuia072006(pagina("TabGuia072006")),
      TabGuia011995(pagina("TabGuia011995")),
      TabSheet2(pagina("TabSheet2")),
      tabMotivos(pagina("tabMotivos")),
      GuiaPermit(new GtaPermitPanel(lista->DS_MainTable, TabGuia072006)),
      RegistroDia(new DiaRegister(*this, TabSheet2)),
      F_LotesRastreadosD7DetalheDia(new TF_LotesRastreadosD7DetalheDia(*this, *RegistroDia)),
      PreSumario(new PreSumarioImport(*this)),
      Q_Motivos(new db::Query(lista->database(), this)),
      dsMotivos(new widgets::DataSource(Q_Motivos, this)),
      grdMotivo(new widgets::DBGrid(tabMotivos)),
      desclassificacao(new Desclassificacao(this))
{
    setObjectName(QStringLiteral("F_LotesRastreadosD7Detalhe"));
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    Q_Pesquisa->setObjectName(QStringLiteral("Q_Pesquisa"));
    Q_LoteAbate->setObjectName(QStringLiteral("Q_LoteAbate"));
    // The text is set once; CarregaSequenciaLote only changes the parameters and reopens the query
    // for each permit.
    Q_LoteAbate->setSql(kLoteAbate);
    DS_LoteAbate->setObjectName(QStringLiteral("DS_LoteAbate"));
    Q_Transsacao->setObjectName(QStringLiteral("Q_Transsacao"));
    Q_Transsacao->setSql(kTranssacao);
    Q_Motivos->setObjectName(QStringLiteral("Q_Motivos"));
    Q_Motivos->setSql(kMotivos);
    dsMotivos->setObjectName(QStringLiteral("dsMotivos"));
    b_Desclassifica->setEnabled(true);

    auto* column = new QVBoxLayout(clientArea());
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(Panel1);
    PageControlGTA->setObjectName(QStringLiteral("PageControlGTA"));
    // Titles are left empty here and come from retranslateUi, which finds each page with indexOf
    // and so does not depend on the order of these calls. The order does decide how the pages
    // follow each other on the bar and in mudaPagina.
    PageControlGTA->addTab(TabGuia072006, QString());
    PageControlGTA->addTab(TabGuia011995, QString());
    PageControlGTA->addTab(TabSheet2, QString());
    PageControlGTA->addTab(tabMotivos, QString());
    // There is a single permit panel for both models. It starts on the 2006 page, and
    // AtualizaAbasModelo moves it to the page of the model the permit uses.
    TabGuia072006->layout()->addWidget(GuiaPermit);
    TabSheet2->layout()->addWidget(RegistroDia);
    column->addWidget(PageControlGTA, 1);

    grdMotivo->setObjectName(QStringLiteral("grdMotivo"));
    grdMotivo->setDataSource(dsMotivos);
    // retranslateUi sets the captions by position 0, 1 and 2, so a column added or moved here must
    // be followed there.
    grdMotivo->setColumns({widgets::GridColumn::text(QStringLiteral("MOTIVO_DESCLASSIFICACAO"), QString(), 90),
                           widgets::GridColumn::text(QStringLiteral("DESCRICAO"), QString(), 400),
                           widgets::GridColumn::text(QStringLiteral("RESULTADO_CLASSIFICACAO"), QString(), 160)});
    grdMotivo->setEditingEnabled(false);
    grdMotivo->setAutoWidth(true);
    tabMotivos->layout()->addWidget(grdMotivo);
    attachChildGridMenu(grdMotivo);

    FirstTabField = DBEdit1;
    // the series holds letters only, also when they come by paste or drop
    DBEdit34->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[A-Za-z]{0,2}")), DBEdit34));
    // These three boxes get their key presses looked at first in eventFilter: the series for its
    // letters, the invoice and the state for F3.
    for (QWidget* w : {static_cast<QWidget*>(DBEdit34), static_cast<QWidget*>(DBEdit19), static_cast<QWidget*>(DBEdit35)})
        w->installEventFilter(this);

    // The wrapping matters because handlers such as b_NotaClick and SpeedButton1Click run the exit
    // checks, which may end in a db::Abort, and an exception must not travel out through Qt's
    // signal delivery.
    const auto guarded = [this](void (TF_LotesRastreadosD7Detalhe::*handler)()) {
        return widgets::ErrorReporter::guarded(this, handler);
    };
    // the exit signals of the data-bound edits and the group's clicks already come guarded
    connect(DBRadioGroup3, &widgets::DBRadioGroup::itemClicked, this, &TF_LotesRastreadosD7Detalhe::DBRadioGroup3Click);
    // Each of the bracket boxes, male or female, leads to the same slot, which adds up both sexes
    // again from the fields instead of adjusting a total by the difference.
    for (widgets::DBEdit* e : GuiaPermit->DBEditFaixaM)
        connect(e, &widgets::DBEdit::exited, this, &TF_LotesRastreadosD7Detalhe::CalculaTotaisSexo);
    for (widgets::DBEdit* e : GuiaPermit->DBEditFaixaF)
        connect(e, &widgets::DBEdit::exited, this, &TF_LotesRastreadosD7Detalhe::CalculaTotaisSexo);
    connect(GuiaPermit->DBEditOUTRO_DESCRICAO, &widgets::DBEdit::exited, this,
            &TF_LotesRastreadosD7Detalhe::DBEditOUTRO_DESCRICAOExit);
    connect(GuiaPermit->DBEditVACINA_OUTRA_DESCRICAO, &widgets::DBEdit::exited, this,
            &TF_LotesRastreadosD7Detalhe::DBEditVACINA_OUTRA_DESCRICAOExit);
    connect(DBEdit19, &widgets::DBEdit::exited, this, &TF_LotesRastreadosD7Detalhe::DBEdit19Exit);
    connect(DBEdit35, &widgets::DBEdit::exited, this, &TF_LotesRastreadosD7Detalhe::DBEdit35Exit);
    connect(b_Nota, &QToolButton::clicked, this, guarded(&TF_LotesRastreadosD7Detalhe::b_NotaClick));
    connect(SpeedButton1, &QToolButton::clicked, this, guarded(&TF_LotesRastreadosD7Detalhe::SpeedButton1Click));
    connect(cmbSeqLote, &widgets::DBLookupComboBox::closeUp, this,
            guarded(&TF_LotesRastreadosD7Detalhe::cmbSeqLoteCloseUp));
    connect(b_Desclassifica, &QToolButton::clicked, this, guarded(&TF_LotesRastreadosD7Detalhe::b_DesclassificaClick));
    // the "Desclassificado" box is the disqualification's: the grid does not write it by itself
    RegistroDia->DTVDia->setCellTakeOver([this](int, int column, const QVariant& pedido) {
        // The test of the column comes first, so for the other columns the handler is not called
        // and false goes back to the grid. For the "Desclassificado" column the answer is the one
        // the disqualification gives.
        return column == DiaRegister::ColDesclassificado && DTVDiaColumn2PropertiesChange(pedido);
    });
    // the pages the screen arranges itself block this signal: only the user's choice loads the register
    connect(PageControlGTA, &QTabWidget::currentChanged, this, guarded(&TF_LotesRastreadosD7Detalhe::PageControlGTAChange));
    connect(B_ImportarPreSumario, &QToolButton::clicked, this,
            [this] { widgets::ErrorReporter::guard([this] { PreSumario->B_ImportarPreSumarioClick(); }); });
    // Built before btnFechar is enabled and connected, since btnFecharClick uses the object
    // without testing it.
    m_fechamento = std::make_unique<GtaFechamento>(*this);
    btnFechar->setEnabled(true);
    connect(btnFechar, &QAbstractButton::clicked, this, guarded(&TF_LotesRastreadosD7Detalhe::btnFecharClick));

    // the pages go round from wherever the focus is, the header included
    const struct {
        // Going backwards is listed in three Tab spellings because Qt reports Shift+Tab as
        // Key_Backtab, with or without the Shift flag, so one sequence would not cover every form
        // of the same key press.
        QKeySequence keys;
        int passo;
    } trocas[] = {{QKeySequence(Qt::CTRL | Qt::Key_Tab), 1},
                  {QKeySequence(Qt::CTRL | Qt::Key_PageDown), 1},
                  {QKeySequence(Qt::CTRL | Qt::Key_Backtab), -1},
                  {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab), -1},
                  {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab), -1},
                  {QKeySequence(Qt::CTRL | Qt::Key_PageUp), -1}};
    for (const auto& t : trocas) {
        auto* atalho = new QShortcut(t.keys, this);
        atalho->setContext(Qt::WindowShortcut);
        // Copied into a local so that the lambda holds its own value: t refers to an element of
        // trocas, which is gone once the constructor returns and long before the shortcut fires.
        const int passo = t.passo;
        connect(atalho, &QShortcut::activated, this, [this, passo] {
            widgets::ErrorReporter::guard([this, passo] { mudaPagina(passo); });
        });
    }

    resize(992, 577);
    // Comes after the pages and grid columns are in place, because it looks pages up by index,
    // replaces existing columns and chains the tab order over the finished controls.
    retranslateUi();
}

// Defined in this file, where GtaFechamento is a complete type, as deleting the object held by
// m_fechamento requires.
TF_LotesRastreadosD7Detalhe::~TF_LotesRastreadosD7Detalhe() = default;

// The labels of the two state buttons are chosen from m_desclassificado and m_fechado, so a change
// of language while a permit is open keeps "Classificar" or "Reabrir" instead of falling back to
// the opposite command.
void TF_LotesRastreadosD7Detalhe::retranslateUi()
{
    TF_DetailGrid5::retranslateUi();
    setWindowTitle(tr("Lotes Rastreados Detalhes"));
    b_Desclassifica->setToolTip(tr("Desclassificar Lote"));
    B_ImportarPreSumario->setText(tr("&Importar Pré-Sumário"));
    B_ImportarPreSumario->setToolTip(tr("Importar Pré Sumário"));
    btnFechar->setToolTip(tr("Fechar / Reabrir GTA"));
    b_Desclassifica->setText(m_desclassificado ? tr("&Classificar Lote") : tr("&Desclassificar Lote"));
    btnFechar->setText(m_fechado ? tr("&Reabrir") : tr("&Fechar"));
    const QString guia = tr("Guia de Trânsito Animal");
    PageControlGTA->setTabText(PageControlGTA->indexOf(TabGuia072006), guia);
    PageControlGTA->setTabText(PageControlGTA->indexOf(TabGuia011995), guia);
    // The blanks belong to the text that the translation is looked up by, so trimming them here
    // would lose the existing translations of this title.
    PageControlGTA->setTabText(PageControlGTA->indexOf(TabSheet2), tr("              D.I.A.            "));
    PageControlGTA->setTabText(PageControlGTA->indexOf(tabMotivos), tr("Motivos Desclassificação Lote"));
    grdMotivo->setColumn(0, captioned(grdMotivo->column(0), tr("Motivo")));
    grdMotivo->setColumn(1, captioned(grdMotivo->column(1), tr("Desclassificação")));
    grdMotivo->setColumn(2, captioned(grdMotivo->column(2), tr("Resultado Desclassificação")));
    Panel1->retranslateUi();
    GuiaPermit->retranslateUi();
    ordenaTab();
}

// Rebuilds the whole chain from the header through the tab bar and the permit fields to the two
// grids. It must run again whenever the permit panel changes page, which is why AtualizaAbasModelo
// calls it as well as retranslateUi.
void TF_LotesRastreadosD7Detalhe::ordenaTab()
{
    QList<QWidget*> ordem = Panel1->ordemDeTab();
    // the tabs themselves, not the whole page control: Qt places what follows a compound widget
    // after all of its children, the pages included
    ordem << PageControlGTA->tabBar();
    ordem << GuiaPermit->ordemDeTab();
    ordem << RegistroDia->DTVDia << grdMotivo;
    // Chains neighbours pair by pair from the front: for A, B, C it sets A to B, then B to C. Each
    // call places the second widget right after the first, so going in another order would undo
    // links already made.
    for (int i = 0; i + 1 < ordem.size(); ++i)
        QWidget::setTabOrder(ordem.at(i), ordem.at(i + 1));
}

// ---- the permit row

db::Query& TF_LotesRastreadosD7Detalhe::gta() const { return MainTable ? *MainTable : *m_lista->MainTable; }

// Looks in the query gta() returns at that moment: this screen's own MainTable when it is set, the
// list's otherwise. Code here asks for the field by name at each use and keeps no field pointer
// between calls.
db::Field* TF_LotesRastreadosD7Detalhe::campo(const char* name) const
{
    return gta().fieldByName(QString::fromLatin1(name));
}

// Writes to the permit in this file first ask edit() of this source and give up when it answers
// false, so a row that cannot be edited keeps its values.
widgets::DataSource* TF_LotesRastreadosD7Detalhe::dsGta() const { return m_lista->DS_MainTable; }

// A row just begun counts as being edited too, which lets CarregaSequenciaLote propose the lot for
// a new permit.
bool TF_LotesRastreadosD7Detalhe::editando() const
{
    const db::Query::State s = gta().state();
    return s == db::Query::State::Edit || s == db::Query::State::Insert;
}

// The box is the timer's context object, so nothing runs if it is destroyed first. Whether it can
// take the focus is tested when the timer fires, not when it is set, since the page or the closed
// state may have changed by then.
void TF_LotesRastreadosD7Detalhe::devolveFoco(QWidget* w)
{
    // not while the focus is still leaving the edit: once that is over
    QTimer::singleShot(0, w, [w] {
        if (podeFocar(w))
            w->setFocus(Qt::OtherFocusReason);
    });
}

// Prefers the shared dialog while there is one. Otherwise a dialog of this screen's own is made on
// the first call, kept for the next ones and owned as a child. The shared one is looked for at
// each call, so it takes over as soon as it exists.
search::TF_PesquisaGlobal5& TF_LotesRastreadosD7Detalhe::pesquisa()
{
    if (search::TF_PesquisaGlobal5* shared = search::F_PesquisaGlobal5.get())
        return *shared;
    if (!m_pesquisa)
        m_pesquisa = new search::TF_PesquisaGlobal5(m_lista->database(), this);
    return *m_pesquisa;
}

// ---- showing

void TF_LotesRastreadosD7Detalhe::FormShow()
{
    TF_DetailGrid5::FormShow();
    vDesabilitaScroll = false;
    // The reasons and the slaughter lots are read anew at each showing because the screen object
    // is kept between openings, and the queries would otherwise still hold the rows of the permit
    // shown before.
    AbreMotivos();
    CarregaSequenciaLote();
    registroDIA.clear();
    // a second permit is begun from the list, never from here
    B_Novo->setVisible(false);
    Novo1->setEnabled(false);
    {
        // Hiding the page that is current makes the tab widget move to another one and emit
        // currentChanged, which would run PageControlGTAChange as if the user had chosen a page.
        // The blocker ends with this scope.
        const QSignalBlocker arrumando(PageControlGTA);
        // A receipt with no heads received has no DIA page at all, and mudaPagina then passes over
        // it.
        PageControlGTA->setTabVisible(PageControlGTA->indexOf(TabSheet2), campo("TOTAL_RECEBIDO")->asFloat() != 0);
    }
    AtualizaAbasModelo();
    mostraDesclassificacao();
    Q_Transsacao->close();
    Q_Transsacao->open();
    // Last in the order, because it locks or frees the controls that the steps above have filled
    // and arranged.
    AtualizaEstadoFechamento();
}

// Shows the page of the permit's model, hides the other and brings the shared panel to the one
// shown. The permit page becomes current unless mantemPagina is true and the user was on another
// page that is still visible.
void TF_LotesRastreadosD7Detalhe::AtualizaAbasModelo(bool mantemPagina)
{
    const QSignalBlocker arrumando(PageControlGTA);
    QWidget* antes = PageControlGTA->currentWidget();
    // Only index 0 means the 1995 form. Every other answer, also no choice at all, gives the 2006
    // form.
    const bool jan1995 = DBRadioGroup3->itemIndex() == 0;
    QWidget* shown = jan1995 ? TabGuia011995 : TabGuia072006;
    QWidget* hidden = jan1995 ? TabGuia072006 : TabGuia011995;
    // Adding the panel to the other page's layout makes that page its parent, so the parent tells
    // where the panel is now. The test avoids moving it and rebuilding the tab order when the
    // model has not changed.
    if (GuiaPermit->parentWidget() != shown) {
        shown->layout()->addWidget(GuiaPermit);
        ordenaTab(); // moved to the other page, its controls went to the end of the chain
    }
    GuiaPermit->setModelo(jan1995 ? GtaPermitPanel::Modelo::Jan1995 : GtaPermitPanel::Modelo::Jul2006);
    // The new page is made visible and current before the old one is hidden. In the opposite order
    // Qt would have to pick a substitute current page by itself.
    PageControlGTA->setTabVisible(PageControlGTA->indexOf(shown), true);
    PageControlGTA->setCurrentWidget(shown);
    PageControlGTA->setTabVisible(PageControlGTA->indexOf(hidden), false);
    PageControlGTA->setTabVisible(PageControlGTA->indexOf(tabMotivos), campo("DESCLASSIFICADO")->asInteger() == 1);
    const bool permitPage = antes == TabGuia072006 || antes == TabGuia011995;
    // For example, a user on the reasons page whose lot is classified again has DESCLASSIFICADO
    // other than 1: that page was hidden just above, the test fails and the permit page stays
    // current. With the flag still 1 the user is put back on the reasons.
    if (mantemPagina && antes && !permitPage && PageControlGTA->isTabVisible(PageControlGTA->indexOf(antes)))
        PageControlGTA->setCurrentWidget(antes);
}

void TF_LotesRastreadosD7Detalhe::mudaPagina(int passo)
{
    // a page hidden for the other model, or for a lot without heads or reasons, is never reached
    const int n = PageControlGTA->count();
    int pagina = PageControlGTA->currentIndex();
    for (int i = 0; i < n; ++i) {
        // Adding n keeps the number from going negative: with 4 pages, from page 0 with step -1,
        // (0 - 1 + 4) % 4 gives 3. From page 0 with step 1, a hidden page 1 is passed over and
        // page 2 is tried. The loop ends after n steps, back at the starting page, so it cannot
        // run on when nothing else is visible.
        pagina = (pagina + passo + n) % n;
        if (PageControlGTA->isTabVisible(pagina) && PageControlGTA->isTabEnabled(pagina)) {
            // No signal blocker here: the change counts as the user's choice, so reaching the DIA
            // page by keyboard loads the register just as a click does.
            PageControlGTA->setCurrentIndex(pagina);
            return;
        }
    }
}

// Takes the state from the permit's field, where only 1 means disqualified;
// mostraLoteDesclassificado shows a state handed to it without looking at the row.
void TF_LotesRastreadosD7Detalhe::mostraDesclassificacao()
{
    mostraLoteDesclassificado(campo("DESCLASSIFICADO")->asInteger() == 1);
}

void TF_LotesRastreadosD7Detalhe::mostraLoteDesclassificado(bool desclassificado)
{
    // Kept in the member so that retranslateUi can choose the same label later without reading the
    // row.
    m_desclassificado = desclassificado;
    b_Desclassifica->setText(m_desclassificado ? tr("&Classificar Lote") : tr("&Desclassificar Lote"));
    Panel4->setVisible(m_desclassificado);
}

void TF_LotesRastreadosD7Detalhe::AbreMotivos()
{
    // The query has to be closed before its parameter changes, since its rows belong to the id it
    // was opened with. FormShow and releGta both come through here, so the grid follows the permit
    // being shown.
    Q_Motivos->close();
    Q_Motivos->params().setInteger(QStringLiteral("id_gta"), campo("ID_GTA")->asInteger());
    Q_Motivos->open();
}

void TF_LotesRastreadosD7Detalhe::b_DesclassificaClick() { desclassificacao->b_DesclassificaClick(); }

// The result travels back through the take-over set in the constructor to the grid, so it must say
// truthfully whether the click on the box was dealt with here.
bool TF_LotesRastreadosD7Detalhe::DTVDiaColumn2PropertiesChange(const QVariant& pedido)
{
    return desclassificacao->DTVDiaColumn2PropertiesChange(pedido);
}

void TF_LotesRastreadosD7Detalhe::DTVDiaColumn3PropertiesButtonClick()
{
    desclassificacao->DTVDiaColumn3PropertiesButtonClick();
}

// Brings the button, the locks and the two commands in line with FECHADO, where 1 means closed.
// Call it after anything that changes that field or reads the row again; restauraBotoes is only
// passed on to the locking.
void TF_LotesRastreadosD7Detalhe::AtualizaEstadoFechamento(bool restauraBotoes)
{
    m_fechado = campo("FECHADO")->asInteger() == 1;
    btnFechar->setText(m_fechado ? tr("&Reabrir") : tr("&Fechar"));
    // the padlock shows what the button does: shut the permit, or open it again
    btnFechar->setIcon(framework::toolBarGlyph(m_fechado ? framework::Glyph::Reabre : framework::Glyph::Fecha));
    GtaFechamento::trava(*this, !m_fechado, restauraBotoes);
    const bool aberta = !m_fechado;
    b_Desclassifica->setEnabled(aberta);
    // botao leaves new buttons disabled and the constructor does not enable this one, so it is
    // here that an open permit first gets the import.
    B_ImportarPreSumario->setEnabled(aberta);
}

void TF_LotesRastreadosD7Detalhe::btnFecharClick() { m_fechamento->btnFecharClick(); }

void TF_LotesRastreadosD7Detalhe::PageControlGTAChange()
{
    // The other pages need no loading when they are chosen: the permit fields are bound to the
    // row, and the reasons were read by AbreMotivos.
    if (PageControlGTA->currentWidget() == TabSheet2)
        RegistroDia->PageControlGTAChange();
}

void TF_LotesRastreadosD7Detalhe::DBRadioGroup3Click() { AtualizaAbasModelo(); }

// ---- brackets, other exam, other vaccination

void TF_LotesRastreadosD7Detalhe::CalculaTotaisSexo()
{
    // Adds FAIXA1 to FAIXA5 for each sex from the row's fields. With male brackets 10, 0, 5, 0 and
    // 2 the male total becomes 17, whatever the total field held before.
    qint64 machos = 0;
    qint64 femeas = 0;
    for (int i = 1; i <= 5; ++i) {
        machos += gta().fieldByName(QStringLiteral("FAIXA%1_M").arg(i))->asInteger();
        femeas += gta().fieldByName(QStringLiteral("FAIXA%1_F").arg(i))->asInteger();
    }
    // A total that is already right is not written, so merely passing through a bracket box does
    // not put the row into edit or leave a change to save. A null total is always written, even
    // for a sum of 0, since null and 0 are different values in the row.
    const auto escreve = [this](db::Field* f, qint64 total) {
        if (!f->isNull() && f->asInteger() == total)
            return;
        if (dsGta()->edit())
            f->setValue(total);
    };
    escreve(campo("TOTAL_MACHO"), machos);
    escreve(campo("TOTAL_FEMEA"), femeas);
}

// Keeps a 0/1 flag in step with its free text: a null description gives 0, any other gives 1. As
// with the totals, an equal flag is left alone so that leaving the box unchanged does not start an
// edit, while a null flag is filled in.
void TF_LotesRastreadosD7Detalhe::marcaPelaDescricao(const char* flag, const char* descricao)
{
    db::Field* f = campo(flag);
    const qint64 valor = campo(descricao)->isNull() ? 0 : 1;
    if (!f->isNull() && f->asInteger() == valor)
        return;
    if (dsGta()->edit())
        f->setValue(valor);
}

void TF_LotesRastreadosD7Detalhe::DBEditOUTRO_DESCRICAOExit() { marcaPelaDescricao("OUTRO", "OUTRO_DESCRICAO"); }

void TF_LotesRastreadosD7Detalhe::DBEditVACINA_OUTRA_DESCRICAOExit()
{
    marcaPelaDescricao("VACINA_OUTRA", "VACINA_OUTRA_DESCRICAO");
}

// ---- producer invoice

void TF_LotesRastreadosD7Detalhe::b_NotaClick()
{
    if (DBEdit19->isReadOnly())
        return; // the edit of a closed permit: nothing to fill
    // The focus goes into the box before the dialog opens, so that leaving the box afterwards runs
    // its exit check on the number chosen.
    DBEdit19->setFocus(Qt::OtherFocusReason);
    const QVariant nota = pesquisa().Open(notasDaOrdem(campo("ID_ORDEM_COMPRA_GADO")->asInteger()), 1, 1, 1,
                                          search::pgWordSearch);
    // A null answer means no invoice was chosen; the permit then stays as it is, without even
    // entering edit.
    if (nota.isNull() || !dsGta()->edit())
        return;
    campo("NUMERO_NOTA_FISCAL_PRODUTOR")->setValue(nota);
    // Run directly, because setting the field from code is no leaving of the box: the owner, the
    // property and the city appear at once instead of when the user moves on.
    DBEdit19Exit();
}

bool TF_LotesRastreadosD7Detalhe::DBEdit19KeyDown(const QKeyEvent& key)
{
    if (!isF3(key))
        return false;
    // Guarded on its own, since this is reached from the event filter and not through a guarded
    // connection. The key is then reported as handled, so the edit does not see it.
    widgets::ErrorReporter::guard([this] { b_NotaClick(); });
    return true;
}

void TF_LotesRastreadosD7Detalhe::DBEdit19Exit()
{
    db::Field* numero = campo("NUMERO_NOTA_FISCAL_PRODUTOR");
    // Without a number there is nothing to check: no message comes up, and the origin columns are
    // not touched.
    if (numero->isNull())
        return;
    Q_Pesquisa->close();
    // Q_Pesquisa is a general-purpose query, so its text is set before each use and nothing should
    // count on what it held before.
    Q_Pesquisa->setSql(kProcedenciaNota);
    Q_Pesquisa->params().setValue(QStringLiteral("NOTA"), comoNumero(numero));
    Q_Pesquisa->params().setValue(QStringLiteral("ORDEM"), comoNumero(campo("ID_ORDEM_COMPRA_GADO")));
    Q_Pesquisa->open();
    // The query joins owner, property, postal code and city with inner joins, so an invoice that
    // lacks one of these counts as not found, just like a number that belongs to another order.
    if (!Q_Pesquisa->isEmpty()) {
        Q_Pesquisa->first();
        if (!dsGta()->edit())
            return;
        // The invoice's id is stored along with the origin columns, so the permit points to the
        // invoice row itself and not just to its number.
        campo("ID_NOTA_FISCAL_PRODUTOR")->setValue(Q_Pesquisa->fieldByName(QStringLiteral("ID_NOTA_FISCAL_PRODUTOR"))->value());
        campo("PECUARISTA")->setValue(Q_Pesquisa->fieldByName(QStringLiteral("NOME"))->value());
        campo("PROPRIEDADE_RURAL")->setValue(Q_Pesquisa->fieldByName(QStringLiteral("DESCRICAO"))->value());
        campo("CIDADE")->setValue(Q_Pesquisa->fieldByName(QStringLiteral("CIDADE"))->value());
        campo("UF")->setValue(Q_Pesquisa->fieldByName(QStringLiteral("UF"))->value());
        return;
    }
    widgets::MessageService::information(this, tr("É necessário selecionar uma nota fiscal válida para esta GTA !"));
    if (dsGta()->edit())
        for (const char* origem : {"PECUARISTA", "PROPRIEDADE_RURAL", "CIDADE", "UF"})
            campo(origem)->clear();
    // Has to be asked for before the throw, which ends the method. The focus itself moves only
    // later, once the event that left the box is finished.
    devolveFoco(DBEdit19);
    throw db::Abort(); // a save that left the box through here stops
}

// ---- issuing state

void TF_LotesRastreadosD7Detalhe::SpeedButton1Click()
{
    if (DBEdit35->isReadOnly())
        return; // the edit of a closed permit: nothing to fill
    DBEdit35->setFocus(Qt::OtherFocusReason);
    const QVariant uf = pesquisa().Open(kEstados, 1, 2, 3, search::pgWordSearch, QStringLiteral("Sigla"));
    if (uf.isNull() || !dsGta()->edit())
        return;
    campo("UF_GTA")->setValue(uf.toString());
    // As with the invoice, the exit check is called by hand because the value came from code and
    // not from typing.
    DBEdit35Exit();
}

bool TF_LotesRastreadosD7Detalhe::DBEdit35KeyDown(const QKeyEvent& key)
{
    if (!isF3(key))
        return false;
    widgets::ErrorReporter::guard([this] { SpeedButton1Click(); });
    return true;
}

void TF_LotesRastreadosD7Detalhe::DBEdit35Exit()
{
    const QString uf = campo("UF_GTA")->asString();
    if (uf.isEmpty())
        return;
    // Looks the typed code up in the state table and reads back the same column, so a null answer
    // means that no such state is registered. An empty code has already been let through above. A
    // refused code stays in the field for the user to correct.
    if (!host::BuscaValor(QStringLiteral("tavro_mat.estado"), QStringLiteral("UF"), QStringLiteral("UF"), QString(), uf)
             .isNull())
        return;
    widgets::MessageService::information(this, tr("Estado Inválido ou não cadastrado no Sistema! "));
    devolveFoco(DBEdit35);
    throw db::Abort(); // a save that left the box through here stops
}

// ---- series

bool TF_LotesRastreadosD7Detalhe::DBEdit34KeyPress(const QKeyEvent& key)
{
    if (key.key() == Qt::Key_Backspace)
        return true; // a character like any other to the series: not taken
    const QString text = key.text();
    if (text.isEmpty())
        return false; // no character: arrows, Delete, function keys
    // These keys carry a character in text(), such as a tab, a carriage return or an escape, so
    // the letter test below would swallow them and the user could not leave the box by keyboard.
    switch (key.key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
    case Qt::Key_Delete:
        return false; // moving on, closing and Delete are no characters typed into the series
    default: break;
    }
    // The limit below 0x80 is needed because isLetter() accepts letters of every alphabet: "Ç" is
    // a letter but lies above the limit and is refused, matching the A to Z of the validator. The
    // result is inverted since true means that the key is swallowed.
    const bool letra = text.size() == 1 && text.at(0).unicode() < 0x80 && text.at(0).isLetter();
    return !letra;
}

bool TF_LotesRastreadosD7Detalhe::eventFilter(QObject* watched, QEvent* event)
{
    // Returning true keeps the key from the edit. An event that is not a key press, or that comes
    // from any other object, goes to the base class, which may have filters of its own.
    if (event->type() == QEvent::KeyPress) {
        const auto& key = static_cast<const QKeyEvent&>(*event);
        if (watched == DBEdit34)
            return DBEdit34KeyPress(key);
        if (watched == DBEdit19)
            return DBEdit19KeyDown(key);
        if (watched == DBEdit35)
            return DBEdit35KeyDown(key);
    }
    return TF_DetailGrid5::eventFilter(watched, event);
}

// ---- slaughter lot

void TF_LotesRastreadosD7Detalhe::CarregaSequenciaLote()
{
    const qint64 lote = campo("ID_LOTE_ABATE")->asInteger();
    // Closed before the parameter is tested, so that the lots of the permit shown before do not
    // stay loaded when this company does not use slaughter lots.
    Q_LoteAbate->close();
    if (m_lista->cadastrarGtaLoteAbate() != 1) {
        lblSeqLote->setVisible(false);
        cmbSeqLote->setVisible(false);
        return;
    }
    const QDate abate = m_lista->edtDataAbateLote->date();
    Q_LoteAbate->params().setValue(QStringLiteral("ID_RECEBIMENTO_GADO"), campo("ID_RECEBIMENTO_GADO")->value());
    // With no valid date the parameter is bound as null. In SQL a comparison with null is never
    // true, so the first branch of the query finds nothing and only the permit's own lot can be
    // offered.
    if (abate.isValid())
        Q_LoteAbate->params().setDateTime(QStringLiteral("DATA_ABATE"), QDateTime(abate, QTime(0, 0)));
    else
        Q_LoteAbate->params().setNull(QStringLiteral("DATA_ABATE"), db::ParamType::DateTime);
    Q_LoteAbate->params().setValue(QStringLiteral("ID_GTA"), campo("ID_GTA")->value());
    Q_LoteAbate->open();
    // The key is set after the query has opened, when the rows that the key refers to are there.
    if (lote > 0) {
        cmbSeqLote->setKeyValue(lote);
    } else {
        // Emptied explicitly, or the box would go on showing the lot of the permit opened before.
        cmbSeqLote->setKeyValue(QVariant());
        // a closed permit is shown as it stands: it takes no lot by being opened
        const bool fechado = campo("FECHADO")->asInteger() == 1;
        if (editando() && !fechado && !Q_LoteAbate->isEmpty()) {
            Q_LoteAbate->first();
            // QTDE_LOTES is counted over the grouped rows, so each row carries the number of lots.
            // A receipt with cattle in two lots on the date has 2 in both rows and the choice is
            // left to the user; with a single lot it is 1, and that lot is taken.
            if (Q_LoteAbate->fieldByName(QStringLiteral("QTDE_LOTES"))->asInteger() == 1) {
                const QVariant unico = Q_LoteAbate->fieldByName(QStringLiteral("ID_LOTE_ABATE"))->value();
                cmbSeqLote->setKeyValue(unico);
                if (dsGta()->edit())
                    campo("ID_LOTE_ABATE")->setValue(unico);
            }
        }
    }
    lblSeqLote->setVisible(true);
    cmbSeqLote->setVisible(true);
}

void TF_LotesRastreadosD7Detalhe::cmbSeqLoteCloseUp()
{
    // Takes over the key when the drop-down closes. The value goes only into the row here and
    // reaches the database with the next save.
    if (dsGta()->edit())
        campo("ID_LOTE_ABATE")->setValue(cmbSeqLote->keyValue());
}

// ---- saving

void TF_LotesRastreadosD7Detalhe::Grava()
{
    // Only the conflict with another station is handled here; any other error passes through to
    // the caller unchanged.
    try {
        TF_DetailGrid5::Grava();
    } catch (const db::RowChangedError&) {
        // The permit is read again before the message appears, because the text tells the user
        // that the screen already shows the recorded data. The result also decides which of the
        // two messages is true.
        const bool existe = releGta();
        if (existe)
            widgets::MessageService::warning(
                this, tr("Esta GTA foi alterada por outra estação depois de aberta nesta tela, e nada foi gravado. "
                         "A tela mostra agora a GTA como está gravada; refaça as alterações que ainda couberem."));
        else
            widgets::MessageService::warning(
                this, tr("Esta GTA foi excluída por outra estação depois de aberta nesta tela, e nada foi gravado."));
        // With the row gone there is nothing left to edit, so the screen closes after the user has
        // read the message.
        if (!existe)
            close();
        // The user has been told already, but the caller must still learn that nothing was saved;
        // returning normally would let it carry on as after a successful save.
        throw db::Abort();
    }
}

bool TF_LotesRastreadosD7Detalhe::releGta()
{
    ++m_leituraDaGta;
    db::Query& q = gta();
    // Taken before the query is closed, since afterwards there is no current row to read the id
    // from.
    const QVariant id = campo("ID_GTA")->value();
    // The row's open edit is dropped first, then the changes held in the cache, and only then is
    // the query reopened. Everything the user typed and had not saved is lost on purpose, as the
    // message in Grava says.
    q.cancel();
    q.cancelUpdates();
    q.close();
    q.open();
    // The reopened list may no longer hold the permit. The method then stops before touching the
    // controls and leaves the closing of the screen to Grava.
    if (!q.locate(QStringLiteral("ID_GTA"), id))
        return false;
    // Follows the order of FormShow. Altera comes before CarregaSequenciaLote because the latter
    // proposes a single lot only while the row is being edited.
    Altera();
    AbreMotivos();
    CarregaSequenciaLote();
    AtualizaAbasModelo();
    mostraDesclassificacao();
    AtualizaEstadoFechamento(true);
    return true;
}

// ---- leaving

void TF_LotesRastreadosD7Detalhe::postaDia()
{
    // a cell being typed in the DIA grid is taken before its row is posted
    QWidget* focado = QApplication::focusWidget();
    // Only a focus inside the register is cleared. A header box being edited keeps its focus here,
    // so its exit check is not set off by this step.
    if (focado && RegistroDia->isAncestorOf(focado))
        focado->clearFocus();
    RegistroDia->PostaDiaEmEdicao();
}

void TF_LotesRastreadosD7Detalhe::B_GravaClick()
{
    // Done before the base class saves, so that a DIA row still being typed is part of what gets
    // saved.
    postaDia();
    TF_DetailGrid5::B_GravaClick();
}

void TF_LotesRastreadosD7Detalhe::B_SairClick()
{
    // The same step on the way out, so that the base class handles the leaving with the DIA row
    // already posted.
    postaDia();
    TF_DetailGrid5::B_SairClick();
}

void TF_LotesRastreadosD7Detalhe::FormClose(framework::CloseAction& action)
{
    // The base class goes first because it may change the action through the reference; the test
    // below must see its final answer.
    TF_DetailGrid5::FormClose(action);
    if (action != framework::CloseAction::Hide)
        return; // the user stays with the permit: the list keeps what it shows
    // the screen goes whatever the reading of the list comes to
    widgets::ErrorReporter::guard([this] { m_lista->PesquisaNaMesmaLinha(); });
}

} // namespace lots

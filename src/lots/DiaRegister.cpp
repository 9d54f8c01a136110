#include "DiaRegister.h"

#include "ConferenciaPanel.h"

#include "TagReading.h"
#include "DiaStatement.h"

#include "TF_LotesRastreadosD7.h"
#include "TF_LotesRastreadosD7Detalhe.h"
#include "TF_LotesRastreadosD7DetalheDia.h"
#include "TF_LotesRastreadosTransferir.h"
#include "TagReading.h"

#include "db/Abort.h"
#include "db/DbError.h"
#include "db/Field.h"
#include "db/Query.h"
#include "db/UpdateSql.h"
#include "framework/ToolBarGlyphs.h"
#include "host/DbRoutines.h"
#include "search/TickGlyphs.h"
#include "widgets/DBEdit.h"
#include "widgets/DBTableView.h"
#include "widgets/DataSource.h"
#include "widgets/DeferredIcon.h"
#include "widgets/ErrorReporter.h"
#include "widgets/GridFilterModel.h"
#include "widgets/GridFooter.h"
#include "widgets/MessageService.h"
#include "widgets/ScopeExit.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QScrollBar>
#include <QFontMetrics>
#include <QScopeGuard>
#include <QHBoxLayout>
#include <QLabel>
#include <QItemSelectionModel>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>

namespace lots {

namespace {

// The permit's DIAs with what the grid shows beside them.
const QString kDia = QStringLiteral(R"(SELECT /*PRG# 7387*/ D.*,
       CASE D.SEXO WHEN 'M' THEN 'Macho' WHEN 'F' THEN 'Femea' END DESCRICAO_SEXO,
       R.DESCRICAO DESCRICAO_RACA,
       G.NUMERO_GTA,
       MD.CODIGO, MD.DESCRICAO, MD.SIGLA,
       RC.RESULTADO_CLASSIFICACAO,
       0 TRANSFERIR,
       RE.ID_REGISTRO_ABATE, RE.SEQUENCIA_ABATE,
       COUNT(D.ID_DIA) OVER () QTDE,
       SUBSTR(tavro_pec.pkg_historico_anomalia_dia.concatena_anomalias_dia(d.id_dia), 1, 70) MOTIVOS_DESCLAS
  FROM TAVRO_PEC.DIA D
  JOIN TAVRO_PEC.GTA G ON G.ID_GTA = D.ID_GTA
  LEFT JOIN TAVRO_PEC.RACA R ON R.ID_RACA = D.ID_RACA
  LEFT JOIN TAVRO_PEC.MOTIVO_DESCLASSIFICACAO MD ON D.MOTIVO_DESCLASSIFICACAO = MD.SIGLA
  LEFT JOIN TAVRO_PEC.REGISTRO_CURRAL RC ON RC.ID_DIA = D.ID_DIA
  LEFT JOIN TAVRO_PEC.REGISTRO_ABATE RE ON RE.ID_DIA = D.ID_DIA
 WHERE D.ID_GTA = :GTA
 ORDER BY d.id_dia, d.id_sem_brinco)");

} // namespace

const QString& diaRegisterStatement() { return kDia; }

namespace {

// The row goes in only while its permit is open, as the database holds it at that moment: the
// permit's row is locked until the commit, so that a closing by another station waits for this DIA
// or comes first and leaves it out (no row written: the save is refused).
const QString kDiaInsert = QStringLiteral(R"(INSERT /*PRG# 7387*/ INTO TAVRO_PEC.DIA
  (ID_DIA, NUMERO_DIA, ID_GTA, SEXO, DATA_NASCIMENTO, IDADE_MESES, ID_IDADE, ID_RACA)
SELECT :ID_DIA, :NUMERO_DIA, G.ID_GTA, :SEXO, :DATA_NASCIMENTO, :IDADE_MESES, :ID_IDADE, :ID_RACA
  FROM TAVRO_PEC.GTA G
 WHERE G.ID_GTA = :ID_GTA
   AND NVL(G.FECHADO, 0) = 0
   FOR UPDATE)");

} // namespace

const QString& diaInsertStatement() { return kDiaInsert; }

namespace {

// ID_GTA is not among the columns set, so editing a row cannot move it to another permit.
// TRANSFERIR is left out too, so a tick is never stored.
const QString kDiaUpdate = QStringLiteral(R"(UPDATE /*PRG# 7387*/ TAVRO_PEC.DIA SET
  DESCLASSIFICADO = :DESCLASSIFICADO,
  NUMERO_DIA = :NUMERO_DIA,
  MOTIVO_DESCLASSIFICACAO = :MOTIVO_DESCLASSIFICACAO,
  SEXO = :SEXO,
  DATA_NASCIMENTO = :DATA_NASCIMENTO,
  IDADE_MESES = :IDADE_MESES,
  ID_IDADE = :ID_IDADE,
  ID_RACA = :ID_RACA
WHERE ID_DIA = :OLD_ID_DIA)");

const QString kDiaDelete = QStringLiteral(R"(DELETE /*PRG# 7387*/ FROM TAVRO_PEC.DIA
WHERE ID_DIA = :OLD_ID_DIA)");

// Every slaughter registration of the lots whose pens hold cattle of the receipt.
const QString kRastreabilidade = QStringLiteral(R"(SELECT /*PRG# 7387*/ R.*, D.FORMA_CLASSIFICACAO_CRONOLOGIA
  FROM TAVRO_PEC.REGISTRO_ABATE R
  JOIN TAVRO_PEC.LOTE_ABATE L ON R.ID_LOTE_ABATE = L.ID_LOTE_ABATE
  JOIN TAVRO_PEC.LOTE_ABATE_CURRAL LC ON LC.ID_LOTE_ABATE = L.ID_LOTE_ABATE
  JOIN TAVRO_PEC.ITEM_RECEBIMENTO_GADO IR ON LC.ID_ITEM_RECEBIMENTO_GADO = IR.ID_ITEM_RECEBIMENTO_GADO
  LEFT JOIN TAVRO_PEC.DESTINO_ABATE D ON L.ID_DESTINO_ABATE = D.ID_DESTINO_ABATE
 WHERE IR.ID_RECEBIMENTO_GADO = :ID_RECEBIMENTO_GADO)");

// Used as a yes or no question: a result row means the animal has a slaughter registration, and an
// empty result means it has none.
const QString kVerificaDiaAbate = QStringLiteral(R"(select 1
  from tavro_pec.registro_abate r, tavro_pec.dia d
 where r.id_dia = d.id_dia
   and d.id_dia = :id_dia)");

const QString kDescricaoRaca = QStringLiteral(" select r.descricao from tavro_pec.raca r where r.id_raca = :id_raca");

// Searches the whole table and not just the current permit, so a number already used under another
// permit is refused as well.
const QString kExisteDia = QStringLiteral("SELECT /*PRG# 7387*/ 1 FROM TAVRO_PEC.DIA WHERE NUMERO_DIA = :DIA");

// After a refused write: whether another DIA holds the number (the unique index was the judge).
const QString kOutroDiaComNumero =
    QStringLiteral("SELECT /*PRG# 7387*/ 1 FROM TAVRO_PEC.DIA WHERE NUMERO_DIA = :DIA AND ID_DIA <> :ID_DIA");

// The ear tags of the ticked DIAs (key 1 of the selection list) that have a slaughter registration.
const QStringList kDiasAbatidos = {
    QStringLiteral(" select LISTAGG(r.numero_brinco, ',') WITHIN GROUP(ORDER BY r.numero_brinco) DIA_ABATE "),
    QStringLiteral("   from tavro_pec.registro_abate r"),
    QStringLiteral("   join tavro.clausula_in c on c.numero = r.id_dia"),
    QStringLiteral("  where c.chave = 1"),
};

// The ticked DIAs of this permit, the permit written as an integer.
QStringList exclusaoDosMarcados(qint64 idGta)
{
    // An anonymous block over selection key 1, which CarregaDiasSelecionados must have filled just
    // before. The ID_GTA condition keeps the deletion inside this permit even if the list held
    // other ids.
    return {QStringLiteral("Begin"), QStringLiteral("DELETE FROM TAVRO_PEC.DIA D"),
            QStringLiteral("  WHERE ID_GTA =") + QString::number(idGta),
            QStringLiteral("  AND ID_DIA IN (SELECT NUMERO FROM TAVRO.CLAUSULA_IN WHERE CHAVE = 1);"),
            QStringLiteral("End;")};
}

// Two arrows passing each other: DIAs leaving for another permit. Drawn when the button is first
// painted.
QIcon drawnTransferir()
{
    // Drawn at 32 by 32 and shown at the 16 by 16 icon size set in botaoPainel, so the pen width
    // of 3 comes out at about 1.5 on a standard display.
    QPixmap pm(32, 32);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0, 0, 128), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawLine(5, 11, 25, 11);
    p.drawPolyline(QPolygon({QPoint(19, 5), QPoint(26, 11), QPoint(19, 17)}));
    p.setPen(QPen(QColor(0, 128, 0), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawLine(27, 22, 7, 22);
    p.drawPolyline(QPolygon({QPoint(13, 16), QPoint(6, 22), QPoint(13, 28)}));
    // The painter has to finish before the pixmap is handed to the icon, since a pixmap should not
    // be copied while it is still being painted on.
    p.end();
    return QIcon(pm);
}

// The button is made without a parent; the layout of Panel2 adopts it in the constructor. With
// NoFocus, a click leaves the keyboard focus where it was, for instance in the grid.
QToolButton* botaoPainel(const char* name, const QIcon& icon)
{
    auto* b = new QToolButton;
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoRaise(true);
    b->setIcon(icon);
    b->setIconSize(QSize(16, 16));
    b->setFixedSize(26, 26);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

// Starts from a text column and then replaces its name and kind, so check box and memo columns
// share the text column's other settings until the caller changes them.
widgets::GridColumn coluna(const char* name, const char* field, const QString& caption, int width,
                           widgets::GridColumn::Kind kind = widgets::GridColumn::Kind::Text)
{
    widgets::GridColumn c = widgets::GridColumn::text(QString::fromLatin1(field), caption, width);
    c.name = QString::fromLatin1(name);
    c.kind = kind;
    return c;
}

// The frame of the grid's current cell, drawn over the rows: the grid marks whole rows, and the
// keyboard's user must see which cell Space acts on (the "Desclassificado" box or the row's tick).
class MarcaCelula : public QWidget {
public:
    explicit MarcaCelula(widgets::DBGrid* grade) : QWidget(grade->viewport()), m_grade(grade)
    {
        setObjectName(QStringLiteral("MarcaCelula"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::NoFocus);
        grade->viewport()->installEventFilter(this);
        grade->installEventFilter(this);
        const auto segue = [this] { acompanha(); };
        connect(grade->verticalScrollBar(), &QScrollBar::valueChanged, this, segue);
        connect(grade->horizontalScrollBar(), &QScrollBar::valueChanged, this, segue);
        m_modelo = connect(grade->selectionModel(), &QItemSelectionModel::currentChanged, this, segue);
    }
    // The cell framed, in the viewport's coordinates; empty when none is shown.
    QRect celula() const { return isVisible() ? geometry() : QRect(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::Resize:
        case QEvent::FocusIn:
        case QEvent::FocusOut:
        case QEvent::Show:
        case QEvent::LayoutRequest: acompanha(); break;
        default: break;
        }
        if (watched == m_grade && event->type() == QEvent::FocusIn) {
            // the grid may have been given another model since: follow its current one
            disconnect(m_modelo);
            m_modelo = connect(m_grade->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { acompanha(); });
        }
        return false;
    }
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        QPen pen(palette().color(QPalette::HighlightedText), 2, Qt::DotLine);
        p.setPen(pen);
        p.drawRect(rect().adjusted(1, 1, -1, -1));
    }

private:
    void acompanha()
    {
        const QModelIndex atual = m_grade->currentIndex();
        const QRect r = atual.isValid() ? m_grade->visualRect(atual) : QRect();
        if (!m_grade->hasFocus() || r.isEmpty()) {
            hide();
            return;
        }
        setGeometry(r);
        raise();
        show();
        update();
    }

    widgets::DBGrid* m_grade;
    QMetaObject::Connection m_modelo;
};

// Accepts null, so callers may pass a widget that was never created. A hidden, disabled or NoFocus
// widget is refused as well.
bool podeFocar(const QWidget* w) { return w && w->isVisible() && w->isEnabled() && w->focusPolicy() != Qt::NoFocus; }

} // namespace

DiaRegister::DiaRegister(TF_LotesRastreadosD7Detalhe& tela, QWidget* parent)
    : QWidget(parent),
      Q_Dia(new db::Query(tela.lista()->database(), this)),
      upd_Dia(new db::UpdateSql(this)),
      ds_Dia(new widgets::DataSource(Q_Dia, this)),
      Q_Rastreabilidade(new db::Query(tela.lista()->database(), this)),
      Q_VerificaDiaAbate(new db::Query(tela.lista()->database(), this)),
      Q_Pesquisa(new db::Query(tela.lista()->database(), this)),
      DTVDia(new widgets::DBTableView(this)),
      Panel2(new QWidget(this)),
      B_Adiciona(botaoPainel("B_Adiciona", framework::toolBarGlyph(framework::Glyph::Novo))),
      B_AlteraDIA(botaoPainel("B_AlteraDIA", framework::toolBarGlyph(framework::Glyph::Altera))),
      B_Exclui(botaoPainel("B_Exclui", framework::toolBarGlyph(framework::Glyph::Exclui))),
      b_tranferir(botaoPainel("b_tranferir", widgets::deferredIcon(drawnTransferir))),
      b_SelecionarTodos(botaoPainel("b_SelecionarTodos", search::tickGlyph(search::TickChange::SelectAll))),
      b_DesmarcarTodos(botaoPainel("b_DesmarcarTodos", search::tickGlyph(search::TickChange::ClearAll))),
      b_InverterSelecao(botaoPainel("b_InverterSelecao", search::tickGlyph(search::TickChange::Invert))),
      lblQtdeDia(new QLabel(DTVDia->footer())),
      Q_Conferencia(new db::Query(tela.lista()->database(), this)),
      Conferencia(new ConferenciaPanel(Q_Conferencia, this)),
      m_tela(tela)
{
    setObjectName(QStringLiteral("DiaRegister"));
    Q_Dia->setObjectName(QStringLiteral("Q_Dia"));
    Q_Dia->setSql(kDia);
    Q_Dia->setCachedUpdates(true);
    upd_Dia->setObjectName(QStringLiteral("upd_Dia"));
    upd_Dia->setInsertSql({kDiaInsert});
    upd_Dia->setModifySql({kDiaUpdate});
    upd_Dia->setDeleteSql({kDiaDelete});
    Q_Dia->setUpdateObject(upd_Dia);
    ds_Dia->setObjectName(QStringLiteral("ds_Dia"));
    Q_Rastreabilidade->setObjectName(QStringLiteral("Q_Rastreabilidade"));
    Q_Rastreabilidade->setSql(kRastreabilidade);
    Q_VerificaDiaAbate->setObjectName(QStringLiteral("Q_VerificaDiaAbate"));
    Q_VerificaDiaAbate->setSql(kVerificaDiaAbate);
    Q_Pesquisa->setObjectName(QStringLiteral("Q_PesquisaDia"));

    Q_Dia->beforeInsert = [this](db::Query& q) { Q_DiaBeforeInsert(q); };
    Q_Dia->afterInsert = [this](db::Query& q) { Q_DiaAfterInsert(q); };
    Q_Dia->beforePost = [this](db::Query& q) { Q_DiaBeforePost(q); };
    Q_Dia->afterPost = [this](db::Query& q) { Q_DiaAfterPost(q); };
    Q_Dia->afterScroll = [this](db::Query& q) { Q_DiaAfterScroll(q); };

    // the grid: its own sorting and filtering, a footer, Enter to the next cell
    DTVDia->setObjectName(QStringLiteral("DTVDia"));
    using Kind = widgets::GridColumn::Kind;
    widgets::GridColumn transferir = coluna("DTVDiaTRANSFERIR", "TRANSFERIR", QStringLiteral(".."), 24, Kind::CheckBox);
    transferir.immediatePost = true;
    widgets::GridColumn numero =
        coluna("DTVDiaNUMERO_DIA", "NUMERO_DIA", tr("Documento de Identificação Animal"), 230);
    numero.readOnly = true;
    numero.summary = widgets::GridColumn::Summary::Count;
    numero.summaryFormat = QStringLiteral("Total : 0,");
    widgets::GridColumn desclassificado =
        coluna("DTVDiaColumn2", "DESCLASSIFICADO", tr("Desclassificado"), 100, Kind::CheckBox);
    desclassificado.immediatePost = true;
    widgets::GridColumn codigo = coluna("DTVDiaColumn3", "CODIGO", tr("Código"), 50);
    codigo.visible = false;
    widgets::GridColumn idDia = coluna("DTVDiaID_DIA", "ID_DIA", QStringLiteral("ID_DIA"), 50);
    idDia.visible = false;
    widgets::GridColumn seqAbate = coluna("DTVDiaSEQUENCIA_ABATE", "SEQUENCIA_ABATE", tr("Seq. Abate"), 80);
    seqAbate.readOnly = true;
    seqAbate.filterable = false;
    // the statement's words for the sex, in the user's language
    widgets::GridColumn sexoColuna = coluna("DTVDiaDESCRICAO_SEXO", "DESCRICAO_SEXO", tr("Sexo"), 75);
    sexoColuna.shownAs = {{QStringLiteral("Macho"), tr("Macho")}, {QStringLiteral("Femea"), tr("Fêmea")}};
    DTVDia->setColumns({
        transferir,
        numero,
        desclassificado,
        codigo,
        coluna("DTVDiaMOTIVOS_DESCLAS", "MOTIVOS_DESCLAS", tr("Motivo"), 120, Kind::Memo),
        coluna("DTVDiaDATA_NASCIMENTO", "DATA_NASCIMENTO", tr("Data Nascimento"), 115),
        coluna("DTVDiaIDADE_MESES", "IDADE_MESES", tr("Idade (Meses)"), 95),
        sexoColuna,
        coluna("DTVDiaDESCRICAO_RACA", "DESCRICAO_RACA", tr("Raça"), 90),
        coluna("DTVDiaRESULTADO_CLASSIFICACAO", "RESULTADO_CLASSIFICACAO", tr("Curral"), 60),
        idDia,
        seqAbate,
    });
    DTVDia->setDataSource(ds_Dia);
    DTVDia->setOwnSorting(true);
    DTVDia->setOwnFiltering(true);
    DTVDia->setFooterVisible(true);
    DTVDia->setAutoWidth(true);
    DTVDia->setEnterKey(widgets::DBGrid::EnterKey::NextCell);
    // editing in the grid waits for the permit's open state
    DTVDia->setEditingEnabled(false);

    // the count sits in the footer's free right-hand end
    lblQtdeDia->setObjectName(QStringLiteral("lblQtdeDia"));
    lblQtdeDia->setAlignment(Qt::AlignCenter);
    lblQtdeDia->setAttribute(Qt::WA_TransparentForMouseEvents);
    DTVDia->footer()->installEventFilter(this);
    DTVDia->installEventFilter(this);
    new MarcaCelula(DTVDia);

    Panel2->setObjectName(QStringLiteral("Panel2"));
    Panel2->setFixedWidth(30);
    auto* botoes = new QVBoxLayout(Panel2);
    botoes->setContentsMargins(2, 2, 2, 2);
    botoes->setSpacing(2);
    for (QToolButton* b : {B_Adiciona, B_AlteraDIA, B_Exclui, b_tranferir})
        botoes->addWidget(b);
    botoes->addStretch(1);
    for (QToolButton* b : {b_SelecionarTodos, b_DesmarcarTodos, b_InverterSelecao})
        botoes->addWidget(b);
    for (QToolButton* b : {B_Adiciona, B_AlteraDIA, B_Exclui, b_tranferir})
        b->setEnabled(false);

    auto* linha = new QHBoxLayout(this);
    linha->setContentsMargins(0, 0, 0, 0);
    linha->setSpacing(0);
    auto* coluna = new QVBoxLayout;
    coluna->setContentsMargins(0, 0, 0, 0);
    coluna->setSpacing(0);
    coluna->addWidget(DTVDia, 1);
    coluna->addWidget(Conferencia);
    linha->addLayout(coluna, 1);
    linha->addWidget(Panel2);
    Q_Conferencia->setObjectName(QStringLiteral("Q_Conferencia"));
    connect(Conferencia, &ConferenciaPanel::diaMostrado, this, [this](const QString& n) { vaiParaDia(n, false); });
    connect(Conferencia, &ConferenciaPanel::diaEscolhido, this, [this](const QString& n) { vaiParaDia(n, true); });

    B_Adiciona->setToolTip(tr("Adiciona D.I.A."));
    B_AlteraDIA->setToolTip(tr("Altera D.I.A."));
    B_Exclui->setToolTip(tr("Exclui D.I.A."));
    b_tranferir->setToolTip(tr("Transferir D.I.A."));
    b_SelecionarTodos->setToolTip(tr("Selecionar Todos"));
    b_DesmarcarTodos->setToolTip(tr("Desmarcar Todos"));
    b_InverterSelecao->setToolTip(tr("Inverter Seleção"));

    const auto guarded = [this](void (DiaRegister::*handler)()) {
        return widgets::ErrorReporter::guarded(this, handler);
    };
    connect(B_Adiciona, &QToolButton::clicked, this, guarded(&DiaRegister::B_AdicionaClick));
    connect(B_AlteraDIA, &QToolButton::clicked, this, guarded(&DiaRegister::B_AlteraDIAClick));
    connect(b_tranferir, &QToolButton::clicked, this, guarded(&DiaRegister::b_tranferirClick));
    connect(B_Exclui, &QToolButton::clicked, this, guarded(&DiaRegister::B_ExcluiClick));
    connect(b_SelecionarTodos, &QToolButton::clicked, this, guarded(&DiaRegister::b_SelecionarTodosClick));
    connect(b_DesmarcarTodos, &QToolButton::clicked, this, guarded(&DiaRegister::b_DesmarcarTodosClick));
    connect(b_InverterSelecao, &QToolButton::clicked, this, guarded(&DiaRegister::b_InverterSelecaoClick));

    // the grid's menu: the same three commands, Enter altering as the button does
    m_tela.attachChildGridMenu(DTVDia);
    connect(m_tela.Adiciona1, &QAction::triggered, this, guarded(&DiaRegister::B_AdicionaClick));
    connect(m_tela.Modifica1, &QAction::triggered, this, guarded(&DiaRegister::B_AlteraDIAClick));
    connect(m_tela.Exclui1, &QAction::triggered, this, guarded(&DiaRegister::B_ExcluiClick));

    // the count follows the rows of the register
    for (auto signal : {&db::Query::rowInserted, &db::Query::rowRemoved})
        connect(Q_Dia, signal, this, [this](int) { AtualizaContagem(); });
    connect(Q_Dia, &db::Query::rowsReset, this, &DiaRegister::AtualizaContagem);
    connect(Q_Dia, &db::Query::opened, this, &DiaRegister::AtualizaContagem);
    connect(Q_Dia, &db::Query::closed, this, &DiaRegister::AtualizaContagem);
    connect(Q_Dia, &db::Query::stateChanged, this, &DiaRegister::AtualizaContagem);
}

DiaRegister::~DiaRegister() = default;

bool DiaRegister::espacoNaGrade(const QKeyEvent& key)
{
    // a cell being typed in has the focus itself: its Space is a character
    if (key.key() != Qt::Key_Space || (key.modifiers() & ~Qt::KeypadModifier) || QApplication::focusWidget() != DTVDia)
        return false;
    const QModelIndex atual = DTVDia->currentIndex();
    if (!atual.isValid())
        return true;
    // the grid shows its rows whole, not the cell: Space ticks the row whatever cell is current,
    // and sets the "Desclassificado" box only on that box's own cell, reached with the arrows
    const int coluna = atual.column() == ColDesclassificado ? ColDesclassificado : ColTransferir;
    const QModelIndex alvo = DTVDia->model()->index(atual.row(), coluna);
    const Qt::ItemFlags flags = alvo.flags();
    if (!(flags & Qt::ItemIsUserCheckable) || !(flags & Qt::ItemIsEnabled))
        return true;
    const bool marcado = alvo.data(Qt::CheckStateRole).toInt() == Qt::Checked;
    widgets::ErrorReporter::guard(
        [&] { DTVDia->model()->setData(alvo, marcado ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole); });
    return true;
}

bool DiaRegister::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == DTVDia && event->type() == QEvent::KeyPress && espacoNaGrade(static_cast<QKeyEvent&>(*event)))
        return true;
    if (watched == DTVDia->footer() && (event->type() == QEvent::Resize || event->type() == QEvent::Show))
        posicionaContagem();
    return QWidget::eventFilter(watched, event);
}

void DiaRegister::posicionaContagem()
{
    // at the right-hand end of the footer, as wide as its text
    const QRect r = DTVDia->footer()->rect();
    // The width is measured in bold even when the text is plain, so the label does not change size
    // when the count reaches the number of heads and turns bold. A text 60 pixels wide gives a
    // label of 76, cut to the footer's width if that is smaller.
    QFont negrito = lblQtdeDia->font();
    negrito.setBold(true);
    const int largura = std::min(r.width(), QFontMetrics(negrito).horizontalAdvance(lblQtdeDia->text()) + 16);
    lblQtdeDia->setGeometry(r.right() - largura - 4, r.top() + 2, largura, r.height() - 4);
}

// ---- the permit

db::Field* DiaRegister::campo(const char* name) const
{
    return m_tela.MainTable->fieldByName(QString::fromLatin1(name));
}

qint64 DiaRegister::idGta() const { return campo("ID_GTA")->asInteger(); }

// FECHADO equal to 0 means the permit is open; any other value counts as closed.
bool DiaRegister::gtaAberta() const { return campo("FECHADO")->asInteger() == 0; }

bool DiaRegister::podeAlterar() const { return gtaAberta() && !m_tela.isReadOnly(); }

// Without an open parameter query holding a row the answer is 0, which PageControlGTAChange treats
// as no permission.
int DiaRegister::permiteAlterarDia() const
{
    const db::Query* parametros = m_tela.lista()->Q_Parametros;
    if (!parametros->isOpen() || parametros->isEmpty())
        return 0;
    return int(parametros->fieldByName(QStringLiteral("PERMITE_ALTERAR_DIA"))->asInteger());
}

// Runs before the capture dialog opens, and only while the permit itself is being edited or
// inserted. Grava comes first and Altera after it; in any other state neither is called.
void DiaRegister::gravaGta()
{
    const db::Query::State s = m_tela.MainTable->state();
    if (s != db::Query::State::Edit && s != db::Query::State::Insert)
        return;
    m_tela.Grava();
    m_tela.Altera();
}

// ---- loading and rights

void DiaRegister::abreDia()
{
    // The query is closed before its parameter changes and then read again. The statement selects
    // 0 as TRANSFERIR, so every reload clears the ticks.
    Q_Dia->close();
    Q_Dia->params().setInteger(QStringLiteral("GTA"), idGta());
    Q_Dia->open();
}

void DiaRegister::setColunaEditavel(int coluna, bool editavel)
{
    // The wish is stored at once and colunaEditavel answers from it, while the grid follows later.
    // Several calls in one pass share a single queued aplicaColunas, and the last value for a
    // column wins.
    m_editavel[coluna] = editavel;
    // the columns change once the grid has settled: a move of the current row may come from the
    // grid's own filtering, in the middle of which its model must not change
    if (m_colunasPendentes)
        return;
    m_colunasPendentes = true;
    QMetaObject::invokeMethod(this, &DiaRegister::aplicaColunas, Qt::QueuedConnection);
}

void DiaRegister::aplicaColunas()
{
    // Cleared first, so that a wish made from here on queues a new pass.
    m_colunasPendentes = false;
    for (auto it = m_editavel.cbegin(); it != m_editavel.cend(); ++it)
        if (DTVDia->column(it.key()).readOnly == it.value())
            DTVDia->setColumnReadOnly(it.key(), !it.value());
}

// Prefers the wish over the grid's present state, so the answer is right even before aplicaColunas
// has run. A column nobody has set falls back to its own readOnly.
bool DiaRegister::colunaEditavel(int coluna) const
{
    return m_editavel.contains(coluna) ? m_editavel.value(coluna) : !DTVDia->column(coluna).readOnly;
}

void DiaRegister::PageControlGTAChange()
{
    m_travadoPeloAbate = false;
    abreDia();
    // the name of the grid's rows when they are exported (the sheet and the file)
    DTVDia->setAccessibleName(tr("DIAs da GTA %1").arg(campo("NUMERO_GTA")->asString()).trimmed());
    const bool aberta = podeAlterar();
    if (aberta)
        B_Adiciona->setEnabled(true);
    setColunaEditavel(ColDesclassificado, true);
    setColunaEditavel(ColCodigo, true);
    Q_Rastreabilidade->close();
    Q_Rastreabilidade->params().setValue(QStringLiteral("ID_RECEBIMENTO_GADO"), campo("ID_RECEBIMENTO_GADO")->value());
    Q_Rastreabilidade->open();
    if (!Q_Rastreabilidade->isEmpty()) {
        const bool permite = permiteAlterarDia() == 1 && aberta;
        for (QToolButton* b : {B_Adiciona, B_Exclui, B_AlteraDIA})
            b->setEnabled(permite);
        m_tela.Adiciona1->setEnabled(permite);
        m_tela.Exclui1->setEnabled(permite);
        if (!permite) {
            setColunaEditavel(ColDesclassificado, false);
            setColunaEditavel(ColCodigo, false);
            m_travadoPeloAbate = true;
        }
    }
    direitosDaLinha(false);
    AtualizaContagem();
}

void DiaRegister::Q_DiaAfterScroll(db::Query&)
{
    // marca walks through many rows with this flag set; without the test each step would run the
    // slaughter query and switch the buttons.
    if (m_tela.vDesabilitaScroll)
        return;
    direitosDaLinha(true);
}

void DiaRegister::direitosDaLinha(bool tocaModifica)
{
    if (!Q_Dia->isOpen())
        return;
    Q_VerificaDiaAbate->close();
    Q_VerificaDiaAbate->params().setValue(QStringLiteral("id_dia"), Q_Dia->fieldByName(QStringLiteral("ID_DIA"))->value());
    Q_VerificaDiaAbate->open();
    const auto direitos = [&](bool on) {
        B_Exclui->setEnabled(on);
        B_AlteraDIA->setEnabled(on);
        if (tocaModifica)
            m_tela.Modifica1->setEnabled(on);
        m_tela.Exclui1->setEnabled(on);
    };
    if (!Q_VerificaDiaAbate->isEmpty()) {
        setColunaEditavel(ColCodigo, false);
        setColunaEditavel(ColDesclassificado, false);
        direitos(false);
        return;
    }
    // a closed permit, a screen shown read-only, or a page that the slaughter has locked, keeps what
    // it has
    if (!podeAlterar())
        return;
    if (m_travadoPeloAbate) {
        direitos(false);
        return;
    }
    setColunaEditavel(ColDesclassificado, true);
    direitos(true);
    setColunaEditavel(ColCodigo, Q_Dia->fieldByName(QStringLiteral("DESCLASSIFICADO"))->asInteger() == 1);
}

void DiaRegister::AtualizaEstadoFechamento(bool aberta)
{
    // a user who may not alter the permit changes none of its DIAs either: the grid and the panel
    // stay as the read-only screen shows everything else
    const bool altera = aberta && !m_tela.isReadOnly();
    DTVDia->setEditingEnabled(altera);
    // read only is not unreadable: the grid of a closed permit still scrolls, its rows can be gone
    // through and looked at; only its editing is off
    DTVDia->setEnabled(true);
    for (QToolButton* b : {B_Adiciona, B_AlteraDIA, B_Exclui, b_tranferir, b_SelecionarTodos, b_DesmarcarTodos,
                           b_InverterSelecao})
        b->setEnabled(altera);
}

// ---- the count beside the footer

void DiaRegister::AtualizaContagem()
{
    int dias = Q_Dia->isOpen() ? Q_Dia->recordCount() : 0;
    if (Q_Dia->state() == db::Query::State::Insert)
        --dias; // the row being typed is no DIA yet
    qint64 cabecas = 0;
    if (m_tela.MainTable)
        for (int i = 1; i <= 5; ++i)
            for (const char sexo : {'M', 'F'})
                if (const db::Field* f = m_tela.MainTable->findField(QStringLiteral("FAIXA%1_%2").arg(i).arg(QChar::fromLatin1(sexo))))
                    cabecas += f->asInteger();
    m_contagem = dias < cabecas ? Contagem::Menor : dias == cabecas ? Contagem::Igual : Contagem::Maior;
    lblQtdeDia->setText(tr("%1 de %2").arg(dias).arg(cabecas));
    QFont f = lblQtdeDia->font();
    f.setBold(m_contagem != Contagem::Menor);
    lblQtdeDia->setFont(f);
    posicionaContagem();
    pedeConferencia();
    switch (m_contagem) {
    case Contagem::Menor:
        lblQtdeDia->setStyleSheet(QString());
        lblQtdeDia->setToolTip(tr("D.I.A.s registrados e cabeças da GTA"));
        break;
    case Contagem::Igual:
        lblQtdeDia->setStyleSheet(QStringLiteral("color: #006400;"));
        lblQtdeDia->setToolTip(tr("Todos os D.I.A.s da GTA registrados"));
        break;
    case Contagem::Maior:
        lblQtdeDia->setStyleSheet(QStringLiteral("color: #b00000; background: #ffd8d8;"));
        lblQtdeDia->setToolTip(tr("Há mais D.I.A.s do que cabeças na GTA"));
        break;
    }
}

void DiaRegister::pedeConferencia()
{
    if (m_conferenciaPendente)
        return;
    m_conferenciaPendente = true;
    QMetaObject::invokeMethod(this, &DiaRegister::atualizaConferencia, Qt::QueuedConnection);
}

void DiaRegister::atualizaConferencia()
{
    m_conferenciaPendente = false;
    // the database knows the rows once they are written: a row being typed, or ticks being marked
    // one by one, wait for the register to settle
    if (m_tela.vDesabilitaScroll || m_gravacaoAdiada || Q_Dia->state() != db::Query::State::Browse) {
        if (!Q_Dia->isOpen())
            Conferencia->limpa();
        return;
    }
    if (!m_tela.MainTable || !m_tela.MainTable->isOpen() || m_tela.MainTable->isEmpty()) {
        Conferencia->limpa();
        return;
    }
    Conferencia->atualiza(idGta());
}

void DiaRegister::vaiParaDia(const QString& numero, bool foca)
{
    if (!Q_Dia->isOpen() || Q_Dia->state() != db::Query::State::Browse)
        return;
    if (Q_Dia->locate(QStringLiteral("NUMERO_DIA"), numero) && foca)
        DTVDia->setFocus(Qt::OtherFocusReason);
}

// ---- adding, altering, deleting

void DiaRegister::B_AdicionaClick()
{
    if (!B_Adiciona->isEnabled())
        return;
    gravaGta();
    const auto teclado = qScopeGuard([this] { retomaTeclado(); });
    m_tela.F_LotesRastreadosD7DetalheDia->NovoRegistro(*Q_Dia);
}

void DiaRegister::B_AlteraDIAClick()
{
    if (!B_AlteraDIA->isEnabled() || !Q_Dia->isOpen() || Q_Dia->isEmpty())
        return;
    gravaGta();
    const auto teclado = qScopeGuard([this] { retomaTeclado(); });
    m_tela.F_LotesRastreadosD7DetalheDia->AlteraRegistro(*Q_Dia);
}

void DiaRegister::retomaTeclado()
{
    // The capture dialog gone, however it was left (a question answered on the way out included),
    // the keyboard comes back to the register: a window manager does not always hand it back.
    QWidget* janela = window();
    if (!janela->isVisible())
        return;
    janela->raise();
    janela->activateWindow();
    if (DTVDia->isVisible() && DTVDia->isEnabled())
        DTVDia->setFocus(Qt::OtherFocusReason);
}

void DiaRegister::B_ExcluiClick()
{
    if (!B_Exclui->isEnabled())
        return;
    // nothing ticked is said before the question: there would be nothing to say yes to
    if (!CarregaDiasSelecionados()) {
        widgets::MessageService::warning(
            window(), tr("ATENÇÃO! É necessário selecionar o(s) D.I.A(s), para realizar esta operação."));
        return;
    }
    if (!widgets::MessageService::confirm(window(), tr("Deseja Excluir os Registros selecionados?")))
        return;
    Q_Pesquisa->close();
    Q_Pesquisa->setSql(exclusaoDosMarcados(idGta()));
    try {
        Q_Pesquisa->execute();
    } catch (...) {
        // the register is read again whatever the deletion came to: the ticks are gone with it.
        // The user hears of the deletion's failure; a reading that fails after it (the server
        // gone) has nothing to add to that.
        const std::exception_ptr falha = std::current_exception();
        try {
            abreDia();
        } catch (...) {
        }
        std::rethrow_exception(falha);
    }
    abreDia();
}

void DiaRegister::b_tranferirClick()
{
    // Fills selection key 1, which kDiasAbatidos reads next, so the two must stay in this order.
    if (!CarregaDiasSelecionados()) {
        widgets::MessageService::warning(window(), tr("Não há D.I.A. selecionados para transferência!"));
        return;
    }
    // an animal already registered at slaughter stays with the permit it was slaughtered under
    Q_Pesquisa->close();
    Q_Pesquisa->setSql(kDiasAbatidos);
    Q_Pesquisa->open();
    // LISTAGG without GROUP BY returns one row even when nothing matches, with a null text. An
    // empty text, not an empty result, is therefore what shows that none of the ticked animals was
    // slaughtered.
    const QString abatidos =
        Q_Pesquisa->isEmpty() ? QString() : Q_Pesquisa->fieldByName(QStringLiteral("DIA_ABATE"))->asString().trimmed();
    Q_Pesquisa->close();
    // One slaughtered animal refuses the whole transfer, and the message lists the ear tags to
    // untick.
    if (!abatidos.isEmpty()) {
        widgets::MessageService::warning(
            window(), tr("Atenção, Operação não permitida! D.I.A.(s) ( ") + abatidos
                          + tr(" ) já registrado(s) no Ponto de Controle #1"));
        return;
    }
    const qint64 lote = campo("ID_LOTE_ABATE")->asInteger();
    TF_LotesRastreadosTransferir dialogo(m_tela);
    dialogo.v_OrdemCompra = int(campo("ID_ORDEM_COMPRA_GADO")->asInteger());
    dialogo.v_Recebimento = int(campo("ID_RECEBIMENTO_GADO")->asInteger());
    dialogo.v_idGTAOrigem = int(idGta());
    // A permit without a lot, or with a value of zero or less, is passed to the dialog as 0.
    dialogo.v_IdLoteAbate = lote > 0 ? int(lote) : 0;
    dialogo.exec();
}

// ---- defaults, checks and writing of a row

void DiaRegister::Q_DiaBeforeInsert(db::Query&)
{
    // drawn before the row exists, so that a missing sequence leaves no empty row behind
    m_proximoId = qint64(host::ProximoSequencial(QStringLiteral("TAVRO_PEC.SQ_DIA")));
}

// Fills a new row with the id drawn in Q_DiaBeforeInsert, the current permit, and the birth date,
// age, sex and breed of the last row that passed the checks. Animals of one kind can so be typed
// in a series by changing little more than the number.
void DiaRegister::Q_DiaAfterInsert(db::Query& q)
{
    const TRegistroDIA& anterior = m_tela.registroDIA;
    q.fieldByName(QStringLiteral("ID_DIA"))->setValue(m_proximoId);
    q.fieldByName(QStringLiteral("ID_GTA"))->setValue(idGta());
    q.fieldByName(QStringLiteral("DESCLASSIFICADO"))->setValue(0);
    q.fieldByName(QStringLiteral("NUMERO_GTA"))->setValue(campo("NUMERO_GTA")->value());
    q.fieldByName(QStringLiteral("data_nascimento"))->setValue(anterior.dataNascimento);
    q.fieldByName(QStringLiteral("idade_meses"))->setValue(anterior.idadeMeses);
    q.fieldByName(QStringLiteral("sexo"))->setValue(anterior.sexo);
    q.fieldByName(QStringLiteral("id_raca"))->setValue(anterior.idRaca);
    q.fieldByName(QStringLiteral("TRANSFERIR"))->setValue(0);
}

void DiaRegister::focaNumeroNoDialogo()
{
    TF_LotesRastreadosD7DetalheDia* dialogo = m_tela.F_LotesRastreadosD7DetalheDia;
    if (dialogo && dialogo->isVisible() && podeFocar(dialogo->DBEdit3))
        dialogo->DBEdit3->setFocus(Qt::OtherFocusReason);
}

QWidget* DiaRegister::paiDasMensagens() const
{
    // the capture dialog, when the row is being entered there; the GTA screen otherwise
    TF_LotesRastreadosD7DetalheDia* dialogo = m_tela.F_LotesRastreadosD7DetalheDia;
    return dialogo && dialogo->isVisible() ? static_cast<QWidget*>(dialogo) : window();
}

void DiaRegister::recusa(const QString& texto)
{
    widgets::MessageService::warning(paiDasMensagens(), texto);
    focaNumeroNoDialogo();
    throw db::Abort();
}

void DiaRegister::Q_DiaBeforePost(db::Query& q)
{
    if (m_tela.vDesabilitaScroll)
        return;
    db::Field* numero = q.fieldByName(QStringLiteral("NUMERO_DIA"));
    // a number typed with blanks around it is stored without them
    QString limpo = numero->asString().trimmed();
    // A number given in one of the forms tag readers send (typed, scanned or read) is stored as the
    // tag's 15 digits, completed below; one whose digits were lost is never stored. A number as the
    // database had it is left alone.
    if (q.updateStatus() == db::Query::UpdateStatus::Inserted || numero->value() != numero->oldValue()) {
        const TagReading lido = TagReading::of(limpo);
        if (lido.form == TagReading::Form::Refused)
            recusa(lido.reason);
        if (lido.form == TagReading::Form::Tag)
            limpo = lido.number;
    }
    if (limpo.size() == 15)
        numero->setValue(QStringLiteral("0") + limpo);
    else if (limpo != numero->asString())
        numero->setValue(limpo.isEmpty() ? QVariant() : QVariant(limpo));

    const QString sexo = q.fieldByName(QStringLiteral("SEXO"))->asString();
    // The description the statement gives on reading the row again, so that one animal reads the
    // same before and after a reload; a DIA without a sex has none.
    db::Field* descricaoSexo = q.fieldByName(QStringLiteral("DESCRICAO_SEXO"));
    if (sexo == QLatin1String("F"))
        descricaoSexo->setValue(QStringLiteral("Femea"));
    else if (sexo == QLatin1String("M"))
        descricaoSexo->setValue(QStringLiteral("Macho"));
    else
        descricaoSexo->setValue(QVariant());

    db::Field* raca = q.fieldByName(QStringLiteral("ID_RACA"));
    if (!raca->isNull()) {
        Q_Pesquisa->close();
        Q_Pesquisa->setSql(kDescricaoRaca);
        Q_Pesquisa->params().setValue(QStringLiteral("id_raca"), raca->value());
        Q_Pesquisa->open();
        if (Q_Pesquisa->isEmpty())
            widgets::MessageService::warning(paiDasMensagens(), tr("Atenção! Raça não Cadastrada!"));
        else
            q.fieldByName(QStringLiteral("DESCRICAO_RACA"))
                ->setValue(Q_Pesquisa->fieldByName(QStringLiteral("descricao"))->value());
    }

    const QString dia = numero->asString();
    if (dia.size() != 14 && dia.size() != 16)
        recusa(tr("O D.I.A. deve ter um tamanho de 14 ou 16 caracteres ! "));

    if (q.updateStatus() == db::Query::UpdateStatus::Inserted) {
        Q_Pesquisa->close();
        Q_Pesquisa->setSql(kExisteDia);
        Q_Pesquisa->params().setText(QStringLiteral("DIA"), dia);
        Q_Pesquisa->open();
        if (!Q_Pesquisa->isEmpty())
            recusa(tr("Já existe este Documento de Identificação Animal !"));
    }

    db::Field* nascimento = q.fieldByName(QStringLiteral("DATA_NASCIMENTO"));
    if (!nascimento->isNull()) {
        const int meses = host::MesesEntreDatas(host::DataServidor().date(), nascimento->asDateTime().date());
        db::Field* idade = q.fieldByName(QStringLiteral("IDADE_MESES"));
        if (idade->isNull() || idade->asInteger() != meses) {
            widgets::MessageRequest r;
            r.title = tr(".:: Advertência ::.");
            r.icon = widgets::MsgIcon::Question;
            r.buttons = widgets::MsgButton::Yes | widgets::MsgButton::No;
            r.text = tr("A \"Idade Meses\" informada(%1) é diferente da quantidade de meses entre a data de "
                        "nascimento e hoje(%2).\nDeseja continuar?")
                         .arg(idade->displayText())
                         .arg(meses);
            if (widgets::MessageService::show(paiDasMensagens(), r) != widgets::MsgButton::Yes)
                throw db::Abort();
        }
    }

    TRegistroDIA& registro = m_tela.registroDIA;
    registro.dataNascimento = q.fieldByName(QStringLiteral("data_nascimento"))->value();
    registro.idadeMeses = q.fieldByName(QStringLiteral("IDADE_MESES"))->value();
    registro.sexo = q.fieldByName(QStringLiteral("sexo"))->value();
    registro.idRaca = q.fieldByName(QStringLiteral("id_raca"))->value();
    registro.idDia = q.fieldByName(QStringLiteral("id_dia"))->value();
    registro.transferir = q.fieldByName(QStringLiteral("Transferir"))->value();
}

void DiaRegister::Q_DiaAfterPost(db::Query& q)
{
    if (m_tela.vDesabilitaScroll || m_gravacaoAdiada)
        return;
    gravaDia();
    AtualizaContagem();
    emit diaGravado(q.fieldByName(QStringLiteral("NUMERO_DIA"))->asString(),
                    q.fieldByName(QStringLiteral("SEXO"))->asString());
}

void DiaRegister::gravaDia()
{
    db::Connection* conn = Q_Dia->connection();
    // inside the capture dialog's save its transaction holds the write; alone (a cell changed in
    // the grid) the row is written in one of its own
    const bool propria = !conn->inTransaction();
    if (propria)
        conn->startTransaction();
    try {
        Q_Dia->applyUpdates();
        if (propria)
            conn->commit();
    } catch (const db::RowChangedError&) {
        if (propria) {
            try {
                conn->rollback();
            } catch (...) {
            }
        }
        // the permit was closed (or the DIA taken away) by another station since it was read
        recusa(tr("O D.I.A. não foi gravado: a GTA foi fechada, ou o D.I.A. excluído, por outra estação. "
                  "Saia da GTA e abra-a de novo para ver como está."));
    } catch (const db::DbError&) {
        if (propria) {
            try {
                conn->rollback();
            } catch (...) {
            }
        }
        // two stations with the same number: the unique index refused the second one, which is
        // told as the check before the post tells it
        const db::Field* numero = Q_Dia->fieldByName(QStringLiteral("NUMERO_DIA"));
        if (!numero->isNull()) {
            Q_Pesquisa->close();
            Q_Pesquisa->setSql(kOutroDiaComNumero);
            Q_Pesquisa->params().setText(QStringLiteral("DIA"), numero->asString());
            Q_Pesquisa->params().setValue(QStringLiteral("ID_DIA"), Q_Dia->fieldByName(QStringLiteral("ID_DIA"))->value());
            bool outro = false;
            try {
                Q_Pesquisa->open();
                outro = !Q_Pesquisa->isEmpty();
            } catch (const db::DbError&) {
            }
            if (outro)
                recusa(tr("Já existe este Documento de Identificação Animal !"));
        }
        throw;
    }
    Q_Dia->commitUpdates();
}

void DiaRegister::gravaJunto(const std::function<void()>& work)
{
    db::Connection* conn = Q_Dia->connection();
    const bool propria = !conn->inTransaction();
    if (propria)
        conn->startTransaction();
    m_gravacaoAdiada = true;
    try {
        work();
        m_gravacaoAdiada = false;
        Q_Dia->applyUpdates();
        if (propria)
            conn->commit();
        pedeConferencia();
    } catch (...) {
        m_gravacaoAdiada = false;
        // the failure the user sees is the first one, not one of the clean-up
        if (propria) {
            try {
                conn->rollback();
            } catch (...) {
            }
        }
        try {
            Q_Dia->cancel();
            Q_Dia->cancelUpdates();
        } catch (...) {
        }
        throw;
    }
    Q_Dia->commitUpdates();
    AtualizaContagem();
}

// Posts a row being altered, with all the checks of Q_DiaBeforePost. A row being inserted is left
// as it is.
void DiaRegister::PostaDiaEmEdicao()
{
    if (Q_Dia->state() == db::Query::State::Edit)
        Q_Dia->post();
}

// ---- ticks

void DiaRegister::marca(int valor, bool inverte)
{
    if (!Q_Dia->isOpen() || Q_Dia->isEmpty())
        return;
    // a change under way is posted as any other first, checked and written
    Q_Dia->checkBrowseMode();
    const bool pendentes = Q_Dia->updatesPending();
    const int atual = Q_Dia->currentRow();
    // the user's place in the grid stays as it was: the same row current and the same rows in view,
    // so that the next click lands on the DIA he sees
    const int rolagemV = DTVDia->verticalScrollBar()->value();
    const int rolagemH = DTVDia->horizontalScrollBar()->value();
    m_tela.vDesabilitaScroll = true;
    const auto fim = widgets::onScopeExit([&] {
        if (atual >= 0 && atual < Q_Dia->recordCount())
            widgets::ErrorReporter::guard([&] { Q_Dia->setCurrentRow(atual); });
        DTVDia->verticalScrollBar()->setValue(rolagemV);
        DTVDia->horizontalScrollBar()->setValue(rolagemH);
        // the ticks live in the grid only: they stand as read and are never written
        if (!pendentes && Q_Dia->state() == db::Query::State::Browse)
            Q_Dia->commitUpdates();
        m_tela.vDesabilitaScroll = false;
    });
    db::Field* idDia = Q_Dia->fieldByName(QStringLiteral("ID_DIA"));
    const int colunaId = idDia->index();
    QVariantList ids;
    for (const int linha : DTVDia->shownRows())
        ids << Q_Dia->value(linha, colunaId);
    db::Field* tick = Q_Dia->fieldByName(QStringLiteral("TRANSFERIR"));
    for (const QVariant& id : ids) {
        if (!Q_Dia->locate(QStringLiteral("ID_DIA"), id))
            continue;
        Q_Dia->edit();
        if (inverte)
            tick->setValue(tick->asInteger() != 0 ? 0 : 1);
        else
            tick->setValue(valor);
        Q_Dia->post();
    }
}

void DiaRegister::MarcaTodosDia(int valor) { marca(valor, false); }

void DiaRegister::InverteSelecaoDia() { marca(0, true); }

bool DiaRegister::CarregaDiasSelecionados()
{
    // Emptied before anything else, so the list holds nothing from an earlier selection even when
    // the answer is false.
    host::LimpaClausulaIn(1);
    const db::Field* tick = Q_Dia->isOpen() ? Q_Dia->findField(QStringLiteral("TRANSFERIR")) : nullptr;
    if (!tick)
        return false;
    const int colunaId = Q_Dia->fieldByName(QStringLiteral("ID_DIA"))->index();
    bool algum = false;
    // Only rows the grid shows are read, so a ticked row hidden by the filter is neither deleted
    // nor transferred. The values are taken by row number, which leaves the current row where it
    // is.
    for (const int linha : DTVDia->shownRows()) {
        if (Q_Dia->value(linha, tick->index()).toInt() != 1)
            continue;
        host::InsereClausulaIn(1, QVariant(Q_Dia->value(linha, colunaId).toDouble()));
        algum = true;
    }
    return algum;
}

// Counts in the grid's filter model, so hidden rows do not count, and stops at the second tick. It
// leaves the selection list untouched, unlike CarregaDiasSelecionados.
bool DiaRegister::MaisDeUmDiaSelecionado() const
{
    int n = 0;
    for (int r = 0; r < DTVDia->filterModel()->rowCount(); ++r)
        if (DTVDia->filterModel()->index(r, ColTransferir).data(Qt::DisplayRole).toString() == QLatin1String("1")
            && ++n >= 2)
            return true;
    return false;
}

} // namespace lots

#include "TF_LotesRastreadosTransferir.h"

#include "DiaStatement.h"

#include "DiaRegister.h"
#include "TF_LotesRastreadosD7Detalhe.h"

#include "db/ConnectionProxy.h"
#include "db/Query.h"
#include "db/SqlParams.h"
#include "framework/ToolBarButton.h"
#include "host/DbRoutines.h"
#include "host/Globals.h"
#include "search/SharedSearchDialogs.h"
#include "search/TF_PesquisaGlobal5.h"
#include "widgets/ErrorReporter.h"
#include "widgets/MessageService.h"
#include "widgets/PlainLineValidator.h"

#include <QApplication>
#include <QGridLayout>
#include <QScopeGuard>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace lots {

namespace {

// The column names of the pick lists below, as the search dialog shows them in the user's language.
[[maybe_unused]] const char* const kColunasPesquisa[] = {QT_TRANSLATE_NOOP("search::Column", "GTA"), QT_TRANSLATE_NOOP("search::Column", "Recebimento"), QT_TRANSLATE_NOOP("search::Column", "Seq. Lote"), QT_TRANSLATE_NOOP("search::Column", "Emissão")};

// The permit with its receipt and, when it has one, its slaughter lot.
const QString kGtaRecebimentoLote = QStringLiteral(
    "TAVRO_PEC.GTA G"
    " JOIN TAVRO_PEC.RECEBIMENTO_GADO R ON R.ID_RECEBIMENTO_GADO = G.ID_RECEBIMENTO_GADO"
    " LEFT JOIN TAVRO_PEC.LOTE_ABATE LA ON LA.ID_LOTE_ABATE = G.ID_LOTE_ABATE");

// The lot's sequence, or the receipt's sequences when the permit has no lot: 30 characters at most.
const QString kSequencia = QStringLiteral(
    "SUBSTR(CASE WHEN G.ID_LOTE_ABATE IS NOT NULL THEN CAST(LA.SEQUENCIA AS VARCHAR(20))"
    " ELSE TAVRO_PEC.PKG_GTA.CONCATENA_SEQUENCIA_LOTE(R.ID_RECEBIMENTO_GADO) END, 1, 30)");

// Yields a single column such as "GTA: 123 Seq.Lote: 7". descreve reads it by position: index 0
// when it is selected alone, index 1 when the permit id comes before it.
QString descricao()
{
    // a permit whose receipt has no lot yet is still described, with an empty sequence
    return QStringLiteral("'GTA: ' || G.NUMERO_GTA || ' Seq.Lote: ' || NVL(") + kSequencia + QStringLiteral(", '') DESCRICAO");
}

// A permit that may take DIAs: open, and its lot not disqualified (a DIA with reasons of its own
// under a lot with reasons is the state the disqualification never allows).
const QString kRecebeDias = QStringLiteral(
    " AND NVL(G.FECHADO, 0) = 0 AND NVL(G.DESCLASSIFICADO, 0) = 0"
    " AND NOT EXISTS (SELECT 1 FROM TAVRO_PEC.HISTORICO_ANOMALIA_GTA HG WHERE HG.ID_GTA = G.ID_GTA)");

// The pick list of the other permits of the order that may take DIAs, both ids written as integers.
QString gtasDaOrdem(int ordem, int origem)
{
    return QStringLiteral("SELECT /*PRG# 7387*/ G.ID_GTA chave, G.NUMERO_GTA \"GTA\", R.ID_RECEBIMENTO_GADO \"Recebimento\", ")
           + kSequencia + QStringLiteral(" \"Seq. Lote\", R.DATA_EMISSAO \"Emissão\" FROM ") + kGtaRecebimentoLote
           + QStringLiteral(" WHERE R.ID_ORDEM_COMPRA_GADO = ") + QString::number(ordem)
           + QStringLiteral(" AND G.ID_GTA <> ") + QString::number(origem) + kRecebeDias;
}

// Every DIA of key 1 of the selection list to the target permit, written as an integer, while the
// target is open as the database holds it: its row is locked until the commit, so that a closing by
// another station either waits for the move or comes first and nothing moves.
QStringList transferencia(int idGta)
{
    const QString gta = QString::number(idGta);
    return {QStringLiteral("Begin"), QStringLiteral("UPDATE TAVRO_PEC.DIA D"),
            QStringLiteral("   SET ID_GTA =") + gta,
            QStringLiteral(" WHERE ID_DIA IN (SELECT NUMERO FROM TAVRO.CLAUSULA_IN WHERE CHAVE = 1)"),
            QStringLiteral("   AND EXISTS (SELECT 1 FROM TAVRO_PEC.GTA G WHERE G.ID_GTA = ") + gta
                + QStringLiteral(" AND NVL(G.FECHADO, 0) = 0 FOR UPDATE);"),
            QStringLiteral("End;")};
}

} // namespace

QStringList diaTransferStatement(int idGta) { return transferencia(idGta); }

namespace {

// F3 with Shift, Ctrl or Alt is not taken; the keypad flag is ignored.
bool isF3(const QKeyEvent& key) { return key.key() == Qt::Key_F3 && !(key.modifiers() & ~Qt::KeypadModifier); }

// Highlighted labels carry values, the order number and the description found; plain ones carry
// captions. The text is set later, by FormShow, retranslateUi or a lookup.
QLabel* rotulo(const char* name, bool destaque, QWidget* parent)
{
    auto* l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(name));
    if (destaque) {
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
        l->setStyleSheet(QStringLiteral("color: navy;"));
    }
    return l;
}

} // namespace

// The member widgets take clientArea() as parent already in the initialiser list, which works
// because the base class, constructed first, owns that area.
TF_LotesRastreadosTransferir::TF_LotesRastreadosTransferir(TF_LotesRastreadosD7Detalhe& tela)
    : framework::TF_Single_Form5(&tela),
      B_CONFIRMA(new framework::ToolBarButton(QStringLiteral("B_CONFIRMA"), framework::Glyph::Grava)),
      Label1(rotulo("Label1", false, clientArea())),
      Label2(rotulo("Label2", true, clientArea())),
      Label3(rotulo("Label3", false, clientArea())),
      edtRecebimento(new QLineEdit(clientArea())),
      b_recebimento(new QToolButton(clientArea())),
      txtRecebimento(rotulo("txtRecebimento", true, clientArea())),
      m_tela(tela)
{
    setObjectName(QStringLiteral("F_LotesRastreadosTransferir"));
    Panel_ToolBar()->insertWidget(findChild<QWidget*>(QStringLiteral("Panel_Separator_1")), B_CONFIRMA);
    edtRecebimento->setObjectName(QStringLiteral("edtRecebimento"));
    widgets::PlainLineValidator::install(edtRecebimento);
    b_recebimento->setObjectName(QStringLiteral("b_recebimento"));
    b_recebimento->setText(QStringLiteral("..."));
    b_recebimento->setFixedSize(22, 22);

    auto* grade = new QGridLayout(clientArea());
    grade->setContentsMargins(12, 12, 12, 12);
    grade->addWidget(Label1, 0, 0, Qt::AlignRight);
    grade->addWidget(Label2, 0, 1, 1, 2);
    grade->addWidget(Label3, 1, 0, Qt::AlignRight);
    grade->addWidget(edtRecebimento, 1, 1);
    grade->addWidget(b_recebimento, 1, 2);
    grade->addWidget(txtRecebimento, 2, 1, 1, 2);
    grade->setColumnStretch(1, 1);
    grade->setRowStretch(3, 1);

    // The filter sees keys and focus changes before the line edit does, so Enter and F3 can be
    // taken from it.
    edtRecebimento->installEventFilter(this);
    const auto guarded = [this](void (TF_LotesRastreadosTransferir::*handler)()) {
        return widgets::ErrorReporter::guarded(this, handler);
    };
    connect(B_CONFIRMA, &QAbstractButton::clicked, this, guarded(&TF_LotesRastreadosTransferir::B_CONFIRMAClick));
    connect(b_recebimento, &QAbstractButton::clicked, this, guarded(&TF_LotesRastreadosTransferir::b_recebimentoClick));
    // textEdited fires for the user's typing but not for setText, so b_recebimentoClick has to
    // clear m_conferido itself.
    connect(edtRecebimento, &QLineEdit::textEdited, this, [this] { m_conferido.clear(); });

    resize(430, 170);
    retranslateUi();
}

TF_LotesRastreadosTransferir::~TF_LotesRastreadosTransferir() = default;

// Label2 and txtRecebimento are left out because they show data, not captions.
void TF_LotesRastreadosTransferir::retranslateUi()
{
    TF_Single_Form5::retranslateUi();
    setWindowTitle(tr("Transferir D.I.A."));
    B_CONFIRMA->setText(tr("&Confirma"));
    B_CONFIRMA->setToolTip(tr("Confirma Transferência"));
    Label1->setText(tr("Ordem Compra:"));
    Label3->setText(tr("GTA Destino"));
}

// The shared dialog is looked for on each call and wins whenever it exists. Otherwise a private
// one is made on first need, kept for later calls and owned by this form.
search::TF_PesquisaGlobal5& TF_LotesRastreadosTransferir::pesquisa()
{
    if (search::TF_PesquisaGlobal5* shared = search::F_PesquisaGlobal5.get())
        return *shared;
    if (!m_pesquisa)
        m_pesquisa = new search::TF_PesquisaGlobal5(&host::Database1(), this);
    return *m_pesquisa;
}

void TF_LotesRastreadosTransferir::FormShow()
{
    TF_Single_Form5::FormShow();
    Label2->setText(QString::number(v_OrdemCompra));
    // Drops the target of an earlier showing, so confirming needs a new choice. With m_conferido
    // null again, whatever text stands in the box is looked up on the next exit.
    v_idGTA = 0;
    txtRecebimento->clear();
    m_conferido.clear();
}

// Enter may arrive here or through eventFilter. A second call for the same text does no harm, as
// edtRecebimentoExit returns when the text was already looked up.
bool TF_LotesRastreadosTransferir::FormKeyPress(QKeyEvent& key)
{
    // Enter in the box looks the receipt up where it is typed, instead of moving on
    if (QApplication::focusWidget() == edtRecebimento && (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter)) {
        widgets::ErrorReporter::guard([this] { edtRecebimentoExit(); });
        return true;
    }
    return TF_Single_Form5::FormKeyPress(key);
}

// Keys handled here are consumed, but a loss of focus is passed on so that the line edit still
// finishes its own handling.
bool TF_LotesRastreadosTransferir::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == edtRecebimento) {
        if (event->type() == QEvent::KeyPress && isF3(static_cast<const QKeyEvent&>(*event))) {
            widgets::ErrorReporter::guard([this] { b_recebimentoClick(); });
            return true;
        }
        if (event->type() == QEvent::KeyPress) {
            const int k = static_cast<const QKeyEvent*>(event)->key();
            if (k == Qt::Key_Return || k == Qt::Key_Enter) {
                widgets::ErrorReporter::guard([this] { edtRecebimentoExit(); });
                return true;
            }
        }
        // A lookup in progress can itself move the focus, by a warning or the search dialog; the
        // flag keeps that from starting a second lookup.
        if (event->type() == QEvent::FocusOut && !m_conferindo) {
            const auto reason = static_cast<const QFocusEvent*>(event)->reason();
            // a search or message box over the dialog is no leaving of the box
            if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason)
                widgets::ErrorReporter::guard([this] { edtRecebimentoExit(); });
        }
    }
    return TF_Single_Form5::eventFilter(watched, event);
}

void TF_LotesRastreadosTransferir::naoLocalizado()
{
    // With the target back at 0, B_CONFIRMAClick refuses to transfer until a valid one is found.
    v_idGTA = 0;
    txtRecebimento->clear();
    widgets::MessageService::warning(this, tr("ATENÇÃO! Recebimento não localizado. Por favor verifique."));
}

bool TF_LotesRastreadosTransferir::descreve(Forma forma)
{
    const QString daOrdem = QStringLiteral("R.ID_ORDEM_COMPRA_GADO = ") + QString::number(v_OrdemCompra);
    std::unique_ptr<db::Params> linha;
    if (forma == Forma::Pesquisa) {
        linha = host::BuscaRegistro(kGtaRecebimentoLote, descricao(), QStringLiteral("G.ID_GTA"), qint64(v_idGTA),
                                    daOrdem + QStringLiteral(" AND G.ID_GTA <> ") + QString::number(v_idGTAOrigem)
                                        + kRecebeDias);
        if (!linha) {
            naoLocalizado();
            return false;
        }
        txtRecebimento->setText(linha->at(0).value.toString());
        return true;
    }
    const QString texto = edtRecebimento->text().trimmed();
    bool numero = false;
    const qint64 recebimento = texto.toLongLong(&numero);
    if (!numero) {
        // never handed to the database: a receipt is a number
        v_idGTA = 0;
        txtRecebimento->clear();
        // a pasted page of text is not echoed whole: the start tells the user what went wrong
        constexpr qsizetype kEco = 40;
        const QString eco = texto.size() > kEco ? texto.left(kEco) + QChar(0x2026) : texto;
        widgets::MessageService::warning(
            this, tr("Recebimento inválido: \"%1\" não é um número. Informe somente os algarismos do recebimento.")
                      .arg(eco));
        return false;
    }
    const QString qualifica = daOrdem + QStringLiteral(" AND R.ID_RECEBIMENTO_GADO <> ") + QString::number(v_Recebimento)
                              + QStringLiteral(" AND NVL(G.ID_LOTE_ABATE, -1) <> ") + QString::number(v_IdLoteAbate);
    linha = host::BuscaRegistro(kGtaRecebimentoLote, QStringLiteral("G.ID_GTA, ") + descricao(),
                                QStringLiteral("G.ID_RECEBIMENTO_GADO"), recebimento, qualifica + kRecebeDias);
    if (!linha) {
        // the receipt is right but none of its permits may take DIAs: said as such
        if (host::BuscaRegistro(kGtaRecebimentoLote, QStringLiteral("G.ID_GTA"), QStringLiteral("G.ID_RECEBIMENTO_GADO"),
                                recebimento, qualifica)) {
            v_idGTA = 0;
            txtRecebimento->clear();
            widgets::MessageService::warning(
                this, tr("ATENÇÃO! A GTA deste recebimento está fechada ou tem o lote desclassificado e não pode "
                         "receber D.I.A.s. Por favor verifique."));
        } else {
            naoLocalizado();
        }
        return false;
    }
    v_idGTA = int(linha->at(0).value.toString().toDouble());
    txtRecebimento->setText(linha->at(1).value.toString());
    return true;
}

void TF_LotesRastreadosTransferir::edtRecebimentoExit()
{
    if (m_conferindo)
        return;
    const QString texto = edtRecebimento->text();
    // A null m_conferido means nothing has been looked up since the last reset, which is different
    // from an empty text that was.
    if (!m_conferido.isNull() && texto == m_conferido)
        return; // this text was looked up already and nothing was typed since
    m_conferindo = true;
    const auto fim = qScopeGuard([this] { m_conferindo = false; });
    // Remembered before the lookup, so a text that fails is not looked up again, and its warning
    // not repeated, until the user edits it.
    m_conferido = texto;
    // An emptied box is no error: the target is withdrawn without a warning.
    if (texto.trimmed().isEmpty()) {
        txtRecebimento->clear();
        v_idGTA = 0;
        return;
    }
    descreve(Forma::Digitada);
}

void TF_LotesRastreadosTransferir::b_recebimentoClick()
{
    // Held for the whole search, so the box losing the focus to the dialog does not look up the
    // old text.
    m_conferindo = true;
    const auto fim = qScopeGuard([this] { m_conferindo = false; });
    edtRecebimento->setFocus(Qt::OtherFocusReason);
    const QVariant escolhido =
        pesquisa().Open(gtasDaOrdem(v_OrdemCompra, v_idGTAOrigem), 1, 1, 1, search::pgWordSearch);
    // Leaving the search without a choice keeps the previous text and target.
    if (escolhido.isNull())
        return;
    v_idGTA = int(escolhido.toString().toDouble());
    // The search returns only the permit, while the box shows receipts, so the permit's receipt is
    // fetched separately.
    const QVariant recebimento = host::BuscaValor(QStringLiteral("TAVRO_PEC.GTA"), QStringLiteral("ID_RECEBIMENTO_GADO"),
                                                  QStringLiteral("ID_GTA"), QString(), qint64(v_idGTA));
    edtRecebimento->setText(recebimento.isNull() ? QString() : QString::number(qint64(recebimento.toDouble())));
    // the box now shows a chosen target, not a typed one: leaving it looks the receipt up again
    m_conferido.clear();
    // Fills in the description; if the permit is not found under the order, the target chosen
    // above goes back to 0.
    descreve(Forma::Pesquisa);
}

void TF_LotesRastreadosTransferir::B_CONFIRMAClick()
{
    if (v_idGTA == 0) {
        widgets::MessageService::warning(this, tr("É necessário informar um Recebimento Válido!"));
        edtRecebimento->setFocus(Qt::OtherFocusReason);
        return;
    }
    db::Query bloco(&host::Database1());
    bloco.setSql(transferencia(v_idGTA));
    if (bloco.execute() == 0) {
        // nothing moved: the ticked DIAs are gone, or the target was closed meanwhile
        const QVariant fechado = host::BuscaValor(QStringLiteral("TAVRO_PEC.GTA"), QStringLiteral("FECHADO"),
                                                  QStringLiteral("ID_GTA"), QString(), qint64(v_idGTA));
        if (fechado.isNull() || fechado.toDouble() != 0) {
            widgets::MessageService::warning(
                this, tr("A GTA de destino foi fechada, ou excluída, por outra estação: nenhum D.I.A. foi transferido."));
            return;
        }
    }
    widgets::MessageService::warning(this, tr("Transferência concluída!"));
    db::Query* dia = m_tela.RegistroDia->Q_Dia;
    dia->close();
    dia->open();
}

} // namespace lots

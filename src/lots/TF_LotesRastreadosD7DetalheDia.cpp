#include "TF_LotesRastreadosD7DetalheDia.h"

#include "DiaRegister.h"
#include "TF_LotesRastreadosD7.h"
#include "TF_LotesRastreadosD7Detalhe.h"

#include "db/Abort.h"
#include "db/Field.h"
#include "db/Query.h"
#include "host/DbRoutines.h"
#include "widgets/DBDateEdit.h"
#include "widgets/DBEdit.h"
#include "widgets/DBLabel.h"
#include "widgets/DBLookupComboBox.h"
#include "widgets/DBRadioGroup.h"
#include "widgets/DBSpinEdit.h"
#include "widgets/DataSource.h"
#include "widgets/ErrorReporter.h"
#include "widgets/MessageService.h"
#include "widgets/ReaderLog.h"
#include "widgets/ReadingSounds.h"
#include "widgets/ScannerInput.h"
#include "widgets/SerialIndicator.h"
#include "widgets/SerialReader.h"
#include "widgets/SerialSetupDialog.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTimer>

#include <pwd.h>
#include <unistd.h>

namespace lots {

namespace {

const QString kRaca = QStringLiteral("SELECT /*PRG# 7388*/ r.*\nFROM tavro_pec.raca r");

// Only whether a row comes back matters; the selected 1 is not read.
const QString kExisteDia = QStringLiteral("SELECT /*PRG# 7388*/ 1 FROM TAVRO_PEC.DIA WHERE NUMERO_DIA = :DIA");

// Doubles as the test that a field can be used at all: null, hidden and disabled controls all give
// false.
bool podeFocar(const QWidget* w) { return w && w->isVisible() && w->isEnabled(); }

// The keypad flag is ignored because the numeric pad's Enter carries it; with Shift, Ctrl or Alt
// held the key does not match.
bool isKey(const QKeyEvent& key, int code) { return key.key() == code && !(key.modifiers() & ~Qt::KeypadModifier); }

QStringList valoresDaLinha(const db::Query& q)
{
    QStringList valores;
    for (int i = 0; i < q.fieldCount(); ++i)
        valores << db::Field::textOf(q.field(i)->value(), q.field(i)->type());
    return valores;
}

} // namespace

TF_LotesRastreadosD7DetalheDia::TF_LotesRastreadosD7DetalheDia(TF_LotesRastreadosD7Detalhe& tela,
                                                               DiaRegister& registro)
    : framework::TF_DetailGrid5(tela.lista()->database(), &tela),
      Q_Raca(new db::Query(tela.lista()->database(), this)),
      ds_Raca(new widgets::DataSource(Q_Raca, this)),
      DBText1(new widgets::DBLabel(registro.ds_Dia, QStringLiteral("NUMERO_GTA"))),
      DBEdit3(new widgets::DBEdit(registro.ds_Dia, QStringLiteral("NUMERO_DIA"))),
      dbRgSexo(new widgets::DBRadioGroup(QString(), registro.ds_Dia, QStringLiteral("SEXO"))),
      dbDataNascimento(new widgets::DBDateEdit(registro.ds_Dia, QStringLiteral("DATA_NASCIMENTO"))),
      dbLkpRaca(new widgets::DBLookupComboBox),
      dbIdadeMeses(new widgets::DBSpinEdit(registro.ds_Dia, QStringLiteral("IDADE_MESES"))),
      b_porta(new framework::ToolBarButton(QStringLiteral("b_porta"), framework::Glyph::Pesquisa)),
      ComLed1(new widgets::SerialIndicator),
      ComPort1(new widgets::SerialReader(this)),
      m_tela(tela),
      m_registro(registro),
      m_existe(new db::Query(tela.lista()->database(), this)),
      m_scanner(new widgets::ScannerInput(DBEdit3)),
      m_sons(new widgets::ReadingSounds(this))
{
    m_relogio.start();
    setObjectName(QStringLiteral("F_LotesRastreadosD7DetalheDia"));
    Q_Raca->setObjectName(QStringLiteral("Q_Raca"));
    Q_Raca->setSql(kRaca);
    ds_Raca->setObjectName(QStringLiteral("ds_Raca"));
    m_existe->setSql(kExisteDia);
    ComPort1->setObjectName(QStringLiteral("ComPort1"));
    ComPort1->setSettings(m_settings);

    // the toolbar: the port's setup and its light after the screen's own buttons
    Panel_ToolBar()->insertWidget(Panel_ToolBar()->findChild<QWidget*>(QStringLiteral("Template_Separator2")), b_porta);
    ComLed1->setObjectName(QStringLiteral("ComLed1"));
    Panel_ToolBar()->addWidget(ComLed1);

    DBText1->setObjectName(QStringLiteral("DBText1"));
    QFont negrito = DBText1->font();
    negrito.setBold(true);
    DBText1->setFont(negrito);
    QPalette azul = DBText1->palette();
    azul.setColor(QPalette::WindowText, QColor(0, 0, 128));
    DBText1->setPalette(azul);
    DBEdit3->setObjectName(QStringLiteral("DBEdit3"));
    dbRgSexo->setObjectName(QStringLiteral("dbRgSexo"));
    dbRgSexo->setFlat(true);
    dbRgSexo->setStyleSheet(QStringLiteral("QGroupBox { border: none; margin: 0px; padding: 0px; }"));
    dbRgSexo->setColumns(2);
    dbRgSexo->setValues({QStringLiteral("M"), QStringLiteral("F")});
    dbDataNascimento->setObjectName(QStringLiteral("dbDataNascimento"));
    dbLkpRaca->setObjectName(QStringLiteral("dbLkpRaca"));
    dbLkpRaca->setListSource(ds_Raca);
    dbLkpRaca->setKeyField(QStringLiteral("ID_RACA"));
    dbLkpRaca->setListField(QStringLiteral("DESCRICAO"));
    dbLkpRaca->setDataField(QStringLiteral("ID_RACA"));
    dbLkpRaca->setDataSource(registro.ds_Dia);
    dbIdadeMeses->setObjectName(QStringLiteral("dbIdadeMeses"));

    auto* form = new QGridLayout(clientArea());
    form->setContentsMargins(12, 10, 12, 10);
    form->setHorizontalSpacing(8);
    form->setVerticalSpacing(6);
    const QList<QWidget*> campos = {DBText1, DBEdit3, dbRgSexo, dbDataNascimento, dbLkpRaca, dbIdadeMeses};
    for (int i = 0; i < campos.size(); ++i) {
        auto* rotulo = new QLabel;
        rotulo->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        rotulo->setBuddy(campos.at(i));
        m_rotulos << rotulo;
        form->addWidget(rotulo, i, 0);
        form->addWidget(campos.at(i), i, 1);
    }
    m_lblLeituras = new QLabel;
    m_lblLeituras->setObjectName(QStringLiteral("lblLeituras"));
    m_lblLeituras->setStyleSheet(QStringLiteral("color: #a04000; font-weight: bold;"));
    m_lblLeituras->setWordWrap(true);
    m_lblLeituras->setVisible(false);
    form->addWidget(m_lblLeituras, campos.size(), 0, 1, 2);
    m_lblSemSexo = new QLabel;
    m_lblSemSexo->setObjectName(QStringLiteral("lblSemSexo"));
    m_lblSemSexo->setStyleSheet(QStringLiteral("color: #a04000;"));
    m_lblSemSexo->setWordWrap(true);
    m_lblSemSexo->setVisible(false);
    form->addWidget(m_lblSemSexo, campos.size() + 1, 0, 1, 2);
    form->setColumnStretch(1, 1);
    form->setRowStretch(campos.size() + 2, 1);
    // a DIA saved without a sex is not passed over in silence; the next one saved with one clears it
    connect(&registro, &DiaRegister::diaGravado, this, [this](const QString& numero, const QString& sexo) {
        m_diaSemSexo = sexo.isEmpty() ? numero : QString();
        mostraSemSexo();
    });
    dbDataNascimento->setMaximumWidth(110);
    dbIdadeMeses->setMaximumWidth(80);
    setTabOrder(DBEdit3, dbRgSexo);
    setTabOrder(dbRgSexo, dbDataNascimento);
    setTabOrder(dbDataNascimento, dbLkpRaca);
    setTabOrder(dbLkpRaca, dbIdadeMeses);
    FirstTabField = DBEdit3;

    connect(ComPort1, &widgets::SerialReader::openChanged, this, &TF_LotesRastreadosD7DetalheDia::mostraPorta);
    connect(ComPort1, &widgets::SerialReader::reading, this, [this](const QString& packet) {
        widgets::ErrorReporter::guard([&] { ComDataPacket1Packet(packet); });
    });
    connect(b_porta, &QToolButton::clicked, this, [this] { b_portaClick(); });
    // the date box's exit comes guarded
    connect(dbDataNascimento, &widgets::DateEdit::exited, this, &TF_LotesRastreadosD7DetalheDia::dbDataNascimentoExit);
    // any closing of the breed list, with a choice or without
    dbLkpRaca->view()->window()->installEventFilter(this);

    mostraPorta(false);
    resize(470, 250);
    retranslateUi();
}

TF_LotesRastreadosD7DetalheDia::~TF_LotesRastreadosD7DetalheDia() = default;

void TF_LotesRastreadosD7DetalheDia::retranslateUi()
{
    TF_DetailGrid5::retranslateUi();
    setWindowTitle(tr("Lotes Rastreados Detalhe - D.I.A."));
    b_porta->setText(tr("&Configurar"));
    dbRgSexo->setItems({tr("Macho"), tr("Fêmea")});
    const QStringList rotulos = {tr("GTA"),
                                 tr("Documento de Identificação Animal (F2)"),
                                 tr("Sexo (F3)"),
                                 tr("Data de Nascimento (F4)"),
                                 tr("Raça (F5)"),
                                 tr("Idade Meses (F6)")};
    for (int i = 0; i < m_rotulos.size() && i < rotulos.size(); ++i)
        m_rotulos.at(i)->setText(rotulos.at(i));
    dbRgSexo->setToolTip(tr("F3: Macho; Shift+F3: Fêmea"));
    mostraSemSexo();
    mostraPorta(ComPort1->isOpen());
}

// Callers use the result without a null check, so the name has to be a column of Q_Dia.
db::Field* TF_LotesRastreadosD7DetalheDia::campo(const char* name) const
{
    return m_registro.Q_Dia->fieldByName(QString::fromLatin1(name));
}

// m_settings is the copy that counts: abrePorta hands it to the reader again before each opening.
void TF_LotesRastreadosD7DetalheDia::setSettings(const widgets::SerialSettings& settings)
{
    m_settings = settings;
    ComPort1->setSettings(settings);
}

void TF_LotesRastreadosD7DetalheDia::foca(QWidget* w)
{
    if (podeFocar(w))
        w->setFocus(Qt::OtherFocusReason);
}

// ---- work under way

auto TF_LotesRastreadosD7DetalheDia::ocupa()
{
    ++m_ocupado;
    return qScopeGuard([this] {
        // the readings that waited for this work are taken now, unless there is no DIA to take them
        if (--m_ocupado == 0 && !m_fila.isEmpty() && clientArea()->isEnabled())
            QTimer::singleShot(0, this, [this] { widgets::ErrorReporter::guard([this] { processaLeituras(); }); });
    });
}

bool TF_LotesRastreadosD7DetalheDia::ocupado() const
{
    if (m_ocupado > 0)
        return true;
    QWidget* modal = QApplication::activeModalWidget();
    return modal && modal != this;
}

// ---- the port

void TF_LotesRastreadosD7DetalheDia::mostraPorta(bool aberta)
{
    ComLed1->setLit(aberta);
    QString dica = aberta ? tr("Leitor Ativado") : tr("Leitor Desativado");
    // A port the user may not open does not mend itself: the hint says who mends it and how.
    if (!aberta && ComPort1->permissionDenied())
        dica += QLatin1Char('\n') + semPermissao(ComPort1->settings().portName);
    ComLed1->setToolTip(dica);
}

void TF_LotesRastreadosD7DetalheDia::abrePorta()
{
    ComPort1->setSettings(m_settings);
    m_fila.rearm(); // noise on the line is told again, once
    if (!ComPort1->open())
        mostraPorta(false); // the keyboard alone, then
}

QString TF_LotesRastreadosD7DetalheDia::semPermissao(const QString& porta)
{
    const passwd* conta = ::getpwuid(::geteuid());
    const QString usuario = conta && conta->pw_name ? QString::fromLocal8Bit(conta->pw_name) : tr("USUÁRIO");
    return tr("Sem permissão para abrir a porta %1: o usuário precisa pertencer ao grupo dialout. "
              "O administrador o inclui com \"adduser %2 dialout\"; vale a partir da próxima entrada no sistema.")
        .arg(porta, usuario);
}

void TF_LotesRastreadosD7DetalheDia::b_portaClick()
{
    // nothing here stops the dialog: the light tells whether the reader works
    try {
        ComPort1->close();
        // The dialog edits a copy, so an edit that is not accepted leaves m_settings as it was;
        // the port is opened again either way.
        widgets::SerialSettings s = m_settings;
        if (widgets::SerialSetupDialog::edit(this, s))
            m_settings = s;
        abrePorta();
    } catch (...) {
        mostraPorta(ComPort1->isOpen());
    }
}

// ---- showing and closing

void TF_LotesRastreadosD7DetalheDia::FormShow()
{
    // the fields are open whenever there is a DIA being entered or altered
    clientArea()->setEnabled(m_registro.Q_Dia->state() != db::Query::State::Browse);
    TF_DetailGrid5::FormShow();
    foca(DBEdit3);
    // a new row begun with "&Novo" keeps the reader as it is: reopening it would throw away a
    // reading already on its way
    if (!m_novo) {
        m_fila.clear();
        mostraFila();
        m_diaSemSexo.clear();
        mostraSemSexo();
        ComPort1->close();
        abrePorta();
    }
    Q_Raca->close();
    Q_Raca->open();
    lembraDiaNovo();
}

void TF_LotesRastreadosD7DetalheDia::Novo() { MainTable->append(); }

void TF_LotesRastreadosD7DetalheDia::B_NovoClick()
{
    const auto livre = ocupa();
    m_novo = true;
    const auto fim = qScopeGuard([this] { m_novo = false; });
    try {
        TF_DetailGrid5::B_NovoClick();
    } catch (...) {
        travaSemDia();
        throw;
    }
    foca(DBEdit3);
}

void TF_LotesRastreadosD7DetalheDia::B_GravaClick()
{
    const auto livre = ocupa();
    TF_DetailGrid5::B_GravaClick();
}

bool TF_LotesRastreadosD7DetalheDia::descartaLeituras()
{
    widgets::MessageRequest r;
    r.text = tr("O leitor enviou D.I.A. que ainda não foram gravados: %1.\nDeseja sair sem gravá-los?")
                 .arg(m_fila.waiting().join(QStringLiteral(", ")));
    r.icon = widgets::MsgIcon::Question;
    r.buttons = widgets::MsgButton::Yes | widgets::MsgButton::No;
    r.defaultButton = widgets::MsgButton::No;
    return widgets::MessageService::show(this, r) == widgets::MsgButton::Yes;
}

void TF_LotesRastreadosD7DetalheDia::FormClose(framework::CloseAction& action)
{
    const auto livre = ocupa();
    // a reading is never given up without a word
    if (!m_fila.isEmpty() && !descartaLeituras()) {
        action = framework::CloseAction::None;
        return;
    }
    ComPort1->close();
    // A row begun and left as it was begun holds nothing of the user's: there is nothing to offer
    // for saving. What is still in a box counts as typed.
    bool digitadoAceito = true;
    try {
        ExecutaOnExit();
    } catch (const db::Abort&) {
        digitadoAceito = false;
    }
    if (digitadoAceito && diaNovoIntocado())
        m_registro.Q_Dia->cancel();
    try {
        TF_DetailGrid5::FormClose(action);
    } catch (...) {
        // the save refused what the user asked to keep: the dialog stays, and so does the reader
        abrePorta();
        throw;
    }
    if (action == framework::CloseAction::None) {
        // the user stays: so does the reader
        abrePorta();
        return;
    }
    m_fila.clear();
    mostraFila();
}

// ---- keys

bool TF_LotesRastreadosD7DetalheDia::sexoPadrao()
{
    if (!podeFocar(dbRgSexo))
        return false;
    // A sex already chosen is kept. The result tells whether the sex control can be used, not
    // whether a value was written.
    if (campo("SEXO")->isNull() && m_registro.ds_Dia->edit())
        campo("SEXO")->setValue(QStringLiteral("M"));
    return true;
}

bool TF_LotesRastreadosD7DetalheDia::FormKeyPress(QKeyEvent& key)
{
    QWidget* focado = QApplication::focusWidget();
    if (isKey(key, Qt::Key_F2)) {
        foca(DBEdit3);
        return true;
    }
    if (key.key() == Qt::Key_F3 && (key.modifiers() & ~Qt::KeypadModifier) == Qt::ShiftModifier) {
        // Fêmea by one key, as F3 gives Macho; the typing goes on past the choice
        if (podeFocar(dbRgSexo) && m_registro.ds_Dia->edit()) {
            campo("SEXO")->setValue(QStringLiteral("F"));
            foca(dbDataNascimento);
        }
        return true;
    }
    if (isKey(key, Qt::Key_F3)) {
        // the sex takes its default and the typing goes on past it
        if (sexoPadrao())
            foca(dbDataNascimento);
        return true;
    }
    if (isKey(key, Qt::Key_F4)) {
        foca(dbDataNascimento);
        return true;
    }
    if (isKey(key, Qt::Key_F5)) {
        foca(dbLkpRaca);
        return true;
    }
    if (isKey(key, Qt::Key_F6)) {
        foca(dbIdadeMeses);
        return true;
    }
    const bool enter = isKey(key, Qt::Key_Return) || isKey(key, Qt::Key_Enter);
    if (enter && focado == DBEdit3 && m_scanner->endsScan(key)) {
        // a scanner typed the DIA's barcode: a reading like the serial reader's, which puts the
        // number in the box itself (or leaves it as it was, for a repeat)
        const QString lido = DBEdit3->text();
        widgets::ErrorReporter::guard([&] {
            DBEdit3->clear();
            DBEdit3->updateRecord();
            ComDataPacket1Packet(lido);
        });
        return true;
    }
    if (enter && focado == DBEdit3 && podeFocar(dbRgSexo)) {
        // Enter leaves the number, the sex takes its default, and the typing goes on with the
        // birth date: the sex choice is passed over as the screen's own Enter passes it
        widgets::ErrorReporter::guard([this] {
            sexoPadrao();
            foca(dbDataNascimento);
        });
        return true;
    }
    if (enter && focado && (focado == dbLkpRaca || dbLkpRaca->isAncestorOf(focado))) {
        widgets::ErrorReporter::guard([this] { FinalizaDia(); });
        return true;
    }
    return TF_DetailGrid5::FormKeyPress(key);
}

bool TF_LotesRastreadosD7DetalheDia::eventFilter(QObject* watched, QEvent* event)
{
    // A list closed under a box of a save already under way (the box takes the screen) is not the
    // user's choice: that save is the DIA's.
    if (event->type() == QEvent::Hide && watched == dbLkpRaca->view()->window() && isVisible() && !ocupado()) {
        // after the list has given its choice to the box
        QTimer::singleShot(0, this, [this] { widgets::ErrorReporter::guard([this] { FinalizaDia(); }); });
    }
    return TF_DetailGrid5::eventFilter(watched, event);
}

// ---- the row

void TF_LotesRastreadosD7DetalheDia::dbDataNascimentoExit()
{
    db::Field* nascimento = campo("DATA_NASCIMENTO");
    // Counted from the server's date, not the workstation's clock. An empty birth date gives 0,
    // which also replaces an age typed before.
    const int meses = nascimento->isNull()
                          ? 0
                          : host::MesesEntreDatas(host::DataServidor().date(), nascimento->asDateTime().date());
    db::Field* idade = campo("IDADE_MESES");
    // With 6 in the row and 6 computed nothing is written, so merely passing through the box does
    // not put the row in edit.
    if (!idade->isNull() && idade->asInteger() == meses)
        return;
    if (m_registro.ds_Dia->edit())
        idade->setValue(meses);
}

void TF_LotesRastreadosD7DetalheDia::FinalizaDia()
{
    if (!isVisible() || !MainTable || ocupado())
        return;
    const auto livre = ocupa();
    DBEdit3->updateRecord();
    db::Field* numero = campo("NUMERO_DIA");
    if (numero->asString().size() == 15 && m_registro.ds_Dia->edit())
        numero->setValue(QStringLiteral("0") + numero->asString());
    B_Novo->click();
    foca(DBEdit3);
}

void TF_LotesRastreadosD7DetalheDia::ComDataPacket1Packet(const QString& packet)
{
    switch (m_fila.push(packet, m_relogio.elapsed())) {
    case ReadingQueue::Outcome::Blank:
        return;
    case ReadingQueue::Outcome::Repeat:
        qCDebug(lcTavroReader) << "repeat, ignored:" << packet;
        return;
    case ReadingQueue::Outcome::Noise:
        qCDebug(lcTavroReader) << "no DIA number, ignored:" << packet;
        break;
    case ReadingQueue::Outcome::Dropped:
        qCDebug(lcTavroReader) << "dropped, the queue is full:" << packet;
        return;
    case ReadingQueue::Outcome::Queued:
        break;
    }
    processaLeituras();
}

void TF_LotesRastreadosD7DetalheDia::avisaLeitor()
{
    if (const qsizetype perdidas = m_fila.takeDropped()) {
        m_sons->play(widgets::ReadingSounds::Sound::Refused);
        widgets::MessageService::warning(
            this, tr("Enquanto outra janela estava aberta o leitor enviou mais leituras do que cabem na espera: "
                     "%1 leitura(s) não foi(ram) gravada(s). Confira os D.I.A. gravados e leia de novo os que "
                     "faltam.")
                      .arg(perdidas));
    }
    const QString ruido = m_fila.takeNoise();
    if (!ruido.isEmpty()) {
        m_sons->play(widgets::ReadingSounds::Sound::Refused);
        widgets::MessageService::warning(
            this, tr("O leitor enviou dados que não são um número de D.I.A. (%1). Confira a configuração da porta "
                     "(velocidade, bits de dados, paridade). Dados assim serão ignorados sem novo aviso até que "
                     "uma leitura seja gravada.")
                      .arg(TagReading::shortened(ruido)));
    }
}

void TF_LotesRastreadosD7DetalheDia::processaLeituras()
{
    mostraFila();
    // one reading at a time, in the order they came; not while a save or a question of this
    // dialog, or another window, waits for the user: the row may be in the middle of its save there
    if (!isVisible() || !MainTable || m_ocupado > 0)
        return; // the work under way takes them when it ends
    QWidget* modal = QApplication::activeModalWidget();
    if (modal && modal != this) {
        // one look again at a time, however many readings come meanwhile
        if (!m_esperaJanela) {
            m_esperaJanela = true;
            QTimer::singleShot(50, this, [this] {
                m_esperaJanela = false;
                widgets::ErrorReporter::guard([this] { processaLeituras(); });
            });
        }
        return;
    }
    // the readings' own work: its end takes nothing more (what waits, waits for a reason)
    ++m_ocupado;
    const auto fim = qScopeGuard([this] {
        --m_ocupado;
        mostraFila();
    });
    avisaLeitor();
    db::Query& dia = *m_registro.Q_Dia;
    while (!m_fila.isEmpty() && isVisible() && MainTable) {
        // never over a DIA already saved; when no new one can be begun the reading keeps waiting
        if (dia.state() == db::Query::State::Browse)
            comecaDia([&] { dia.append(); });
        ReadingQueue::Entry lido = m_fila.take();
        mostraFila();
        if (lido.reading.form == TagReading::Form::Refused) {
            qCDebug(lcTavroReader) << "refused:" << lido.packet;
            m_sons->play(widgets::ReadingSounds::Sound::Refused);
            widgets::MessageService::warning(this, lido.reading.reason);
            foca(DBEdit3);
            continue;
        }
        const QString texto = lido.reading.number;
        // what is still being typed in another box belongs to this DIA, as it does for "&Grava"
        bool digitadoAceito = true;
        try {
            ExecutaOnExit();
        } catch (const db::Abort&) {
            digitadoAceito = false; // the box has told the user why
        }
        if (!m_registro.ds_Dia->edit()) {
            m_fila.putBack(std::move(lido));
            return;
        }
        campo("NUMERO_DIA")->setValue(texto);
        if (!digitadoAceito)
            return; // the DIA waits, with the number read, for the value to be put right; the rest with it
        m_existe->close();
        m_existe->params().setText(QStringLiteral("DIA"), texto);
        m_existe->open();
        if (!m_existe->isEmpty()) {
            qCDebug(lcTavroReader) << "already in the database:" << texto;
            m_sons->play(widgets::ReadingSounds::Sound::Refused);
            widgets::MessageService::warning(this, tr("Já existe este Documento de Identificação Animal !"));
            campo("NUMERO_DIA")->clear();
            foca(DBEdit3);
            continue;
        }
        try {
            Grava();
        } catch (const db::Abort&) {
            // the row stays for correction; the next reading takes its place, as a reading
            // always takes the current row
            qCDebug(lcTavroReader) << "refused by the checks of the save:" << texto;
            m_sons->play(widgets::ReadingSounds::Sound::Refused);
            continue;
        }
        qCDebug(lcTavroReader) << "saved:" << texto;
        m_sons->play(widgets::ReadingSounds::Sound::Saved);
        if (!dia.isOpen())
            dia.open();
        comecaDia([&] { dia.append(); });
    }
}

void TF_LotesRastreadosD7DetalheDia::mostraSemSexo()
{
    m_lblSemSexo->setText(m_diaSemSexo.isEmpty()
                              ? QString()
                              : tr("D.I.A. %1 gravado sem sexo (F3: Macho; Shift+F3: Fêmea).").arg(m_diaSemSexo));
    m_lblSemSexo->setVisible(!m_diaSemSexo.isEmpty());
}

void TF_LotesRastreadosD7DetalheDia::mostraFila()
{
    if (m_fila.isEmpty()) {
        m_lblLeituras->clear();
        m_lblLeituras->setToolTip(QString());
        m_lblLeituras->setVisible(false);
        return;
    }
    const QStringList esperando = m_fila.waiting();
    constexpr int kMostradas = 4;
    QString lista = QStringList(esperando.mid(0, kMostradas)).join(QStringLiteral(", "));
    if (esperando.size() > kMostradas)
        lista += QStringLiteral(", …");
    m_lblLeituras->setText(tr("Leituras aguardando (%1): %2").arg(esperando.size()).arg(lista));
    m_lblLeituras->setToolTip(esperando.join(QLatin1Char('\n')));
    m_lblLeituras->setVisible(true);
}

void TF_LotesRastreadosD7DetalheDia::comecaDia(const std::function<void()>& comeca)
{
    const bool travado = !clientArea()->isEnabled();
    try {
        comeca();
    } catch (...) {
        travaSemDia();
        throw;
    }
    clientArea()->setEnabled(true);
    lembraDiaNovo();
    if (travado)
        foca(DBEdit3);
}

void TF_LotesRastreadosD7DetalheDia::lembraDiaNovo()
{
    const db::Query& dia = *m_registro.Q_Dia;
    m_diaNovo = dia.state() == db::Query::State::Insert ? valoresDaLinha(dia) : QStringList();
}

bool TF_LotesRastreadosD7DetalheDia::diaNovoIntocado() const
{
    const db::Query& dia = *m_registro.Q_Dia;
    return dia.state() == db::Query::State::Insert && !m_diaNovo.isEmpty() && valoresDaLinha(dia) == m_diaNovo;
}

void TF_LotesRastreadosD7DetalheDia::travaSemDia()
{
    // the row on the screen is a DIA already saved: typing must not change it. "&Novo" or the next
    // reading tries to begin the next one again.
    if (m_registro.Q_Dia->state() == db::Query::State::Browse)
        clientArea()->setEnabled(false);
}

} // namespace lots

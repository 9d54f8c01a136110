// The "D.I.A." page of the GTA screen and its capture dialog over the small plant of the GTA
// screen's tests, driven through their widgets: number lengths, the defaults of the next DIA, the
// age question, the rights, the ticks and the deletion, the duplicate that only the unique index
// catches, the count beside the footer, and the capture dialog's own edge cases.

#include "tst_lotesdetalhe_support.h"

#include "HostileText.h"
#include "PermissionBitsOnly.h"
#include "PtyPair.h"
#include "ServerFault.h"
#include "TagForms.h"

#include "db/ConnectionProxy.h"
#include "db/Field.h"
#include "db/QuotedIdentifier.h"
#include "lots/DiaRegister.h"
#include "lots/ReadingQueue.h"
#include "lots/TF_LotesRastreadosD7DetalheDia.h"
#include "lots/TagReading.h"
#include "widgets/DBDateEdit.h"
#include "widgets/DBEdit.h"
#include "widgets/DBGrid.h"
#include "widgets/GridFilterModel.h"
#include "widgets/DBLookupComboBox.h"
#include "widgets/DBRadioGroup.h"
#include "widgets/DBSpinEdit.h"
#include "widgets/DBTableView.h"
#include "widgets/ReadingSounds.h"
#include "widgets/SerialIndicator.h"
#include "widgets/SerialPacketSplitter.h"
#include "widgets/SerialReader.h"
#include "widgets/SerialSetupDialog.h"

#include <QAbstractItemView>
#include <QClipboard>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QProcess>
#include <QSet>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QSerialPort>
#include <QThread>
#include <QLabel>
#include <QMessageBox>
#include <QTabWidget>
#include <QToolButton>
#include <QtTest>

#include <atomic>
#include <memory>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

using detalhetest::Answers;
using detalhetest::OnModal;
using detalhetest::Plant;
using lots::DiaRegister;
using lots::TF_LotesRastreadosD7;
using lots::TF_LotesRastreadosD7Detalhe;
using lots::TF_LotesRastreadosD7DetalheDia;

namespace {

using Sound = widgets::ReadingSounds::Sound;

QList<Sound> sons(const QSignalSpy& spy)
{
    QList<Sound> out;
    for (const QList<QVariant>& args : spy)
        out << args.at(0).value<Sound>();
    return out;
}

const QString kRuido = QStringLiteral("O leitor enviou dados que não são um número de D.I.A.");
const QString kPerdidas = QStringLiteral("o leitor enviou mais leituras do que cabem na espera");

// Compared whole with the text of a shown message, so the blank before the exclamation mark and
// the one at the end count.
const QString kTamanho = QStringLiteral("O D.I.A. deve ter um tamanho de 14 ou 16 caracteres ! ");
const QString kJaExiste = QStringLiteral("Já existe este Documento de Identificação Animal !");
const QString kSemMarcados =
    QStringLiteral("ATENÇÃO! É necessário selecionar o(s) D.I.A(s), para realizar esta operação.");

// The lot list over the plant, with the way into the GTA screen and its D.I.A. page.
struct Tela : detalhetest::ListScreen {
    // The base part is built before this body runs, so dialogo() can already be reached here. The
    // capture dialog is a member of the GTA screen, and the settings given now are the ones it
    // opens with later.
    explicit Tela(Plant& p) : plant(p)
    {
        // no test reaches for a real serial port unless it says so
        widgets::SerialSettings s;
        // A path that does not exist makes the port fail to open, which leaves the reader's light
        // off. A test that wants a reader calls setSettings() again before it opens the capture
        // dialog.
        s.portName = QStringLiteral("/nonexistent/ttyDIA");
        dialogo().setSettings(s);
    }
    TF_LotesRastreadosD7Detalhe& gta() { return detail(); }
    DiaRegister& registro() { return *gta().RegistroDia; }
    TF_LotesRastreadosD7DetalheDia& dialogo() { return *gta().F_LotesRastreadosD7DetalheDia; }
    db::Query& dia() { return *registro().Q_Dia; }

    // Opens the permit with "&Altera", selects the D.I.A. page and runs steps there.
    bool abre(qint64 idGta, const std::function<void(TF_LotesRastreadosD7Detalhe&)>& steps)
    {
        return alter(idGta, [&](TF_LotesRastreadosD7Detalhe& d) {
            d.PageControlGTA->setCurrentWidget(d.TabSheet2);
            QApplication::processEvents();
            steps(d);
            if (d.isVisible())
                d.B_Sair->click();
        });
    }
    // Runs steps in the capture dialog opened by trigger; the steps close it.
    bool captura(QToolButton* trigger, const std::function<void(TF_LotesRastreadosD7DetalheDia&)>& steps)
    {
        OnModal<TF_LotesRastreadosD7DetalheDia> driver(
            [&](TF_LotesRastreadosD7DetalheDia& d) {
                d.activateWindow();
                QApplication::setActiveWindow(&d);
                QApplication::processEvents();
                steps(d);
                // steps that stopped early (a failed check) leave the dialog up: its loop must not
                // hold the run
                if (d.isVisible()) {
                    if (!QTest::currentTestFailed())
                        QTest::qFail("the capture dialog was left open", __FILE__, __LINE__);
                    d.done(QDialog::Rejected);
                }
            },
            true);
        trigger->click();
        return driver.ran();
    }

    // Held by reference, so the plant is declared before the Tela in each test and outlives it.
    Plant& plant;
};

// New DIAs are numbered from 1001 on, after the ones the tests put in.
void avancaSequencia(Plant& plant)
{
    // SQLite keeps the sequence as a row of a table, while PostgreSQL has a real one. There setval
    // with two arguments counts 1000 as already used, so the next number drawn is 1001.
    if (TestDb::backend() == QLatin1String("sqlite"))
        plant.exec(QStringLiteral("UPDATE TAVRO_SEQUENCES SET VALUE = 1000 WHERE NAME = 'TAVRO_PEC.SQ_DIA'"));
    else
        plant.db().executeNative(QStringLiteral("SELECT setval('tavro_pec.sq_dia', 1000)"));
}

// Puts a DIA straight into the database, past the screen and its checks. Sex is "M", and birth
// date, age and breed stay empty, so a test that needs those enters them through the dialog.
void insereDia(Plant& plant, qint64 id, const QString& numero, qint64 gta = detalhetest::kGta)
{
    // The sequence is moved for the first DIA of an empty table and left alone after that. Moving
    // it again once the screen has saved rows would hand out 1001 a second time. Tests that insert
    // no DIA but want this numbering call avancaSequencia() themselves.
    if (plant.scalar(QStringLiteral("SELECT COUNT(*) FROM TAVRO_PEC.DIA")).toInt() == 0)
        avancaSequencia(plant);
    plant.exec(QStringLiteral("INSERT INTO TAVRO_PEC.DIA (ID_DIA, NUMERO_DIA, ID_GTA, SEXO, DESCLASSIFICADO)"
                              " VALUES (:I, :N, :G, 'M', 0)"),
               db::Params().setInteger("I", id).setText("N", numero).setInteger("G", gta));
}

void insereRaca(Plant& plant, qint64 id, const QString& descricao)
{
    plant.exec(QStringLiteral("INSERT INTO TAVRO_PEC.RACA (ID_RACA, DESCRICAO) VALUES (:I, :D)"),
               db::Params().setInteger("I", id).setText("D", descricao));
}

// A slaughter registration of a DIA in lot 1, the lot of the plant's permit.
void registraAbate(Plant& plant, qint64 idRegistro, const QVariant& idDia)
{
    // The parameter R fills both the key and the slaughter sequence, so registration 1 is also
    // sequence 1 and has the ear tag "B1". The grid's sequence column is checked against that
    // number.
    plant.exec(QStringLiteral("INSERT INTO TAVRO_PEC.REGISTRO_ABATE (ID_REGISTRO_ABATE, ID_LOTE_ABATE, ID_DIA,"
                              " SEQUENCIA_ABATE, NUMERO_BRINCO) VALUES (:R, 1, :D, :R, :B)"),
               db::Params().setInteger("R", idRegistro).setValue("D", idDia).setText("B", QStringLiteral("B%1").arg(idRegistro)));
}

// Returns the stored numbers in the order of their keys. As the screen's new DIAs are numbered
// above the inserted ones, this is also the order of saving, and the tests compare whole lists by
// position.
QStringList numerosDoGta(Plant& plant, qint64 gta = detalhetest::kGta)
{
    const db::ResultSet r = plant.db().query(
        QStringLiteral("SELECT NUMERO_DIA FROM TAVRO_PEC.DIA WHERE ID_GTA = :G ORDER BY ID_DIA"),
        db::Params().setInteger("G", gta));
    QStringList out;
    for (const auto& row : r.rows)
        out << row.first().toString();
    return out;
}

// The capture dialog's reader on the reading end of a new pseudo-terminal pair.
bool leitorNaPty(PtyPair& pty, Tela& tela)
{
    QString erro;
    if (!pty.start(&erro)) {
        qWarning("%s", qPrintable(erro));
        return false;
    }
    widgets::SerialSettings s;
    s.portName = pty.readerPath();
    tela.dialogo().setSettings(s);
    return true;
}

// Types and then leaves the field, for values that have to reach the record before the next step.
// The age, for instance, is read right after the birth date was typed this way.
void digita(QWidget* w, const QString& text) { detalhetest::typeAndLeave(w, text); }


// Fills up with sevens on the left: numero(2, 14) is thirteen sevens and a 2. Different n can give
// the same text, as 1 and 71 do, which the unique index would refuse. The loops here stop at 21,
// where all the numbers differ.
QString numero(int n, int tamanho) { return QString::number(n).rightJustified(tamanho, QLatin1Char('7')); }

// A box as the user has it on the screen: while it waits for its answer the screen's events go on
// (readings arrive, a list closes under it). during runs in that time; the answer is the one the
// responder before it gives.
class CaixaAberta {
public:
    explicit CaixaAberta(std::function<void(const widgets::MessageRequest&)> durante)
    {
        m_anterior = widgets::MessageService::setResponder([this, durante](const widgets::MessageRequest& r) {
            durante(r);
            return m_anterior(r);
        });
    }
    ~CaixaAberta() { widgets::MessageService::setResponder(std::move(m_anterior)); }
    CaixaAberta(const CaixaAberta&) = delete;
    CaixaAberta& operator=(const CaixaAberta&) = delete;

private:
    widgets::MessageService::Responder m_anterior;
};

// Lets the events run until the condition holds (or ten seconds pass); whether it held.
bool esperaAte(const std::function<bool()>& condicao)
{
    QDeadlineTimer prazo(10000);
    while (!condicao() && !prazo.hasExpired())
        QTest::qWait(5);
    return condicao();
}

// The readings waiting in the capture dialog, as it shows them; empty when it shows none.
QString filaMostrada(TF_LotesRastreadosD7DetalheDia& c)
{
    auto* fila = c.findChild<QLabel*>(QStringLiteral("lblLeituras"));
    return fila && fila->isVisible() ? fila->text() : QString();
}

// The DIA sequence gone from the database: the next DIA row cannot be numbered.
void quebraSequencia(Plant& plant)
{
    if (TestDb::backend() == QLatin1String("sqlite"))
        plant.exec(QStringLiteral("DELETE FROM TAVRO_SEQUENCES WHERE NAME = 'TAVRO_PEC.SQ_DIA'"));
    else
        plant.db().executeNative(QStringLiteral("ALTER SEQUENCE tavro_pec.sq_dia RENAME TO sq_dia_fora"));
}

// The capture dialog over a reader on a pseudo-terminal.
struct Leitor {
    explicit Leitor(Tela& tela)
    {
        QString erro;
        iniciado = pty.start(&erro);
        if (!iniciado)
            qWarning("%s", qPrintable(erro));
        widgets::SerialSettings s;
        s.portName = pty.readerPath();
        tela.dialogo().setSettings(s);
    }
    PtyPair pty;
    bool iniciado = false;
};

} // namespace

class TestDiaRegister : public QObject {
    Q_OBJECT

private slots:
    void lengths_data();
    void lengths();
    void defaultsCarried();
    void ageQuestion_data();
    void ageQuestion();
    void rights_data();
    void rights();
    void slaughteredCurrentRow();
    void bulkTicksFiltered();
    void deleteTicked();
    void sessionEndedWhileDeleting_data();
    void sessionEndedWhileDeleting();
    void cellPostedByGrava();
    void duplicateAtTheIndex();
    void countBesideFooter_data();
    void countBesideFooter();
    void captureEdgeCases();
    void captureReaderNotPermitted();
    void captureKeysAndSetup();
    void readerThroughPty();
    void readerUnderNoise_data();
    void readerUnderNoise();
    void captureHostileNumbers_data();
    void captureHostileNumbers();
    void readingKeepsTypedValue_data();
    void readingKeepsTypedValue();
    void breedListClosedUnderBox();
    void readingsWhileBoxUp();
    void nextRowNotBegun();
    void leaveRefusedKeepsReader();
    void rightsAfterReopening_data();
    void rightsAfterReopening();
    void unknownBreedOverDialog();
    void readerForms();
    void readerRepeats();
    void readerComesBack();
    void scannerAtSpeed_data();
    void scannerAtSpeed();
    void readerWhileAWindowIsUp();
    void scannerTypedByXdotool();
    void boxForms_data();
    void boxForms();
    void sexShownOnce_data();
    void sexShownOnce();
    void femaleKeyAndNoSexWord();
    void footerCountsRecords();
    void keyboardBackAfterEscNo();
    void blankRowLeftInPeace_data();
    void blankRowLeftInPeace();
};

// Each row types one number and gives what the database should then hold.
void TestDiaRegister::lengths_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored"); // empty: refused with the length message

    QTest::newRow("13 refused") << "1234567890123" << "";
    QTest::newRow("14 as typed") << "12345678901234" << "12345678901234";
    // The one length that is completed: a zero in front turns 15 characters into 16.
    QTest::newRow("15 padded") << "123456789012345" << "0123456789012345";
    QTest::newRow("16 as typed") << "1234567890123456" << "1234567890123456";
    // One character too many has to be refused, not cut down to 16 by the box.
    QTest::newRow("17 refused") << "12345678901234567" << "";
    // The length counts after trimming: 17 characters are typed here, yet the number inside has 14
    // and is stored without its blanks.
    QTest::newRow("blanks around 14") << "  12345678901234 " << "12345678901234";
}

// Follows one typed number through the capture dialog's save. A good one is stored and closes the
// dialog; a bad one keeps the dialog open with the new row still being inserted, so the user can
// correct it.
void TestDiaRegister::lengths()
{
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    Plant plant;
    Answers answers;
    Tela tela(plant);
    bool ficouAberto = false, emEdicao = false;
    QVERIFY(tela.abre(detalhetest::kGta, [&](TF_LotesRastreadosD7Detalhe& d) {
        QVERIFY(tela.captura(d.RegistroDia->B_Adiciona, [&](TF_LotesRastreadosD7DetalheDia& c) {
            c.DBEdit3->setFocus();
            QTest::keyClicks(c.DBEdit3, typed);
            // click() moves no focus, so the cursor is still in the number box at this point. The
            // save has to work with text whose field was never left.
            c.B_Grava->click();
            // Visibility and state are read before "Sair", which closes the dialog and gives up
            // the row.
            ficouAberto = c.isVisible();
            emEdicao = tela.dia().state() == db::Query::State::Insert;
            if (c.isVisible()) {
                // Leaving with an unsaved row asks about it. No drops the row, which is why the
                // table can be expected empty below.
                answers.question = widgets::MsgButton::No;
                c.B_Sair->click();
            }
        }));
    }));
    if (stored.isEmpty()) {
        // The refusal comes first in the record; the question asked on leaving is recorded after
        // it.
        QCOMPARE(answers.texts().value(0), kTamanho);
        QVERIFY(ficouAberto);
        QVERIFY(emEdicao);
        QVERIFY(numerosDoGta(plant).isEmpty());
    } else {
        QVERIFY2(!answers.texts().contains(kTamanho), qPrintable(answers.texts().join('|')));
        QVERIFY(!ficouAberto);
        QCOMPARE(numerosDoGta(plant), QStringList{stored});
    }
    QVERIFY2(answers.errors.isEmpty(), qPrintable(answers.errors.join('|')));
}

// "Novo" saves the DIA and begins the next one with the same sex, birth date, age and breed but
// without a number. Those defaults last as long as the dialog stays open: the second half opens it
// again and expects empty fields.
void TestDiaRegister::defaultsCarried()
{
    Plant plant;
    Answers answers;
    insereRaca(plant, 7, QStringLiteral("Nelore"));
    Tela tela(plant);
    // Going two days past the anniversary gives 30 full months whatever the day of the test. On
    // the 15th this is the 13th, 30 months back, so 30 months are complete and the 31st is not.
    const QDate nascimento = plant.today.addMonths(-30).addDays(-2);
    QVariantList segundo;
    QVERIFY(tela.abre(detalhetest::kGta, [&](TF_LotesRastreadosD7Detalhe& d) {
        QVERIFY(tela.captura(d.RegistroDia->B_Adiciona, [&](TF_LotesRastreadosD7DetalheDia& c) {
            digita(c.DBEdit3, QStringLiteral("11111111111111"));
            // Index 1 is stored as "F", as the comparisons below show. It differs from the "M"
            // that the dialog fills in by itself on Enter, so a carried value cannot be mistaken
            // for that default.
            c.dbRgSexo->setItemIndex(1);
            digita(c.dbDataNascimento, nascimento.toString(QStringLiteral("ddMMyyyy")));
            c.dbLkpRaca->setKeyValue(7);
            c.B_Novo->click(); // saved, and the next one begun
            QVERIFY(c.isVisible());
            db::Query& q = tela.dia();
            QCOMPARE(q.state(), db::Query::State::Insert);
            // The new row is the current one now, so these are the values it was begun with. The
            // saved DIA is checked through its own query further down.
            segundo = {q.fieldByName("SEXO")->value(), q.fieldByName("DATA_NASCIMENTO")->asDateTime().date(),
                       q.fieldByName("IDADE_MESES")->value(), q.fieldByName("ID_RACA")->value(),
                       q.fieldByName("NUMERO_DIA")->value()};
            // The cursor has to be back in the number, the one field that differs from animal to
            // animal, so that typing can go straight on.
            QCOMPARE(c.focusWidget(), c.DBEdit3);
            // The second row was only begun. No discards it, and a single DIA stays in the
            // database.
            answers.question = widgets::MsgButton::No;
            c.B_Sair->click();
        }));
    }));
    QCOMPARE(segundo.value(0).toString(), QStringLiteral("F"));
    QCOMPARE(segundo.value(1).toDate(), nascimento);
    QCOMPARE(segundo.value(2).toInt(), 30);
    QCOMPARE(segundo.value(3).toInt(), 7);
    QVERIFY(segundo.value(4).isNull());
    QCOMPARE(numerosDoGta(plant), QStringList{QStringLiteral("11111111111111")});
    const db::ResultSet salvo = plant.db().query(QStringLiteral("SELECT SEXO, IDADE_MESES, ID_RACA FROM TAVRO_PEC.DIA"));
    QCOMPARE(salvo.value(0, QStringLiteral("SEXO")).toString(), QStringLiteral("F"));
    QCOMPARE(salvo.value(0, QStringLiteral("IDADE_MESES")).toInt(), 30);

    // opened again: the new DIA carries nothing
    QVariantList depois;
    // The same Tela and the same dialog object are used again, so defaults kept in the dialog
    // beyond its closing would show up here.
    QVERIFY(tela.abre(detalhetest::kGta, [&](TF_LotesRastreadosD7Detalhe& d) {
        QVERIFY(tela.captura(d.RegistroDia->B_Adiciona, [&](TF_LotesRastreadosD7DetalheDia& c) {
            db::Query& q = tela.dia();
            depois = {q.fieldByName("SEXO")->value(), q.fieldByName("DATA_NASCIMENTO")->value(),
                      q.fieldByName("IDADE_MESES")->value(), q.fieldByName("ID_RACA")->value()};
            c.B_Sair->click();
        }));
    }));
    for (const QVariant& v : depois)
        QVERIFY(v.isNull());
    QVERIFY2(answers.errors.isEmpty(), qPrintable(answers.errors.join('|')));
}

// Both answers to the question that appears when the typed age disagrees with the birth date.
void TestDiaRegister::ageQuestion_data()
{
    QTest::addColumn<bool>("yes");
    QTest::newRow("Yes keeps the typed age") << true;
    QTest::newRow("No refuses the post") << false;
}

// The birth date fills the age with 27, the user types 26 over it, and "Grava" asks before it
// saves. Yes stores 26. No keeps the dialog open with 26 still in the field and stores nothing.
void TestDiaRegister::ageQuestion()
{
    QFETCH(bool, yes);
    Plant plant;
    Answers answers;
    Tela tela(plant);
    const QDate nascimento = plant.today.addMonths(-27).addDays(-3);
    int calculada = -1;
    bool ficouAberto = false;
    QVERIFY(tela.abre(detalhetest::kGta, [&](TF_LotesRastreadosD7Detalhe& d) {
        QVERIFY(tela.captura(d.RegistroDia->B_Adiciona, [&](TF_LotesRastreadosD7DetalheDia& c) {
            digita(c.DBEdit3, QStringLiteral("22222222222222"));
            digita(c.dbDataNascimento, nascimento.toString(QStringLiteral("ddMMyyyy")));
            // Read once the date field has been left and before the age is typed over, so this is
            // the calculated value.
            calculada = tela.dia().fieldByName("IDADE_MESES")->asInteger();
            c.dbIdadeMeses->setFocus();
            // The calculated 27 is already in the field. Without the selection the new digits
            // would be added to it instead of replacing it.
            c.dbIdadeMeses->selectAll();
            QTest::keyClicks(c.dbIdadeMeses, QStringLiteral("26"));
            answers.question = yes ? widgets::MsgButton::Yes : widgets::MsgButton::No;
            c.B_Grava->click();
            ficouAberto = c.isVisible();
            if (c.isVisible()) {
                // Refusing the save must not put the calculated 27 back over what the user typed.
                QCOMPARE(tela.dia().fieldByName("IDADE_MESES")->asInteger(), 26); // as typed
                answers.question = widgets::MsgButton::No;
                c.B_Sair->click();
            }
        }));
    }));
    QCOMPARE(calculada, 27);
    const QString pergunta = QStringLiteral("A \"Idade Meses\" informada(26) é diferente da quantidade de meses entre a "
                                            "data de nascimento e hoje(27).\nDeseja continuar?");
    // The first question asked is the one about the age; in the No case the question on leaving is
    // recorded behind it.
    QCOMPARE(answers.asked.value(0).text, pergunta);
    QCOMPARE(answers.asked.value(0).title, QStringLiteral(".:: Advertência ::."));
    QCOMPARE(answers.asked.value(0).icon, widgets::MsgIcon::Question);
    QCOMPARE(ficouAberto, !yes);
    // The table starts out empty, so after No there is no row and the scalar comes back null.
    const QVariant idade = plant.scalar(QStringLiteral("SELECT IDADE_MESES FROM TAVRO_PEC.DIA"));
    if (yes)
        QCOMPARE(idade.toInt(), 26);
    else
        QVERIFY(idade.isNull());
    QVERIFY2(answers.errors.isEmpty(), qPrintable(answers.errors.join('|')));
}

void TestDiaRegister::rights_data()
{
    QTest::addColumn<bool>("abate");     // a slaughter registration in the receipt's lot
    QTest::addColumn<int>("permite");    // PERMITE_ALTERAR_DIA
    QTest::addColumn<bool>("fechada");   // the permit closed
    QTest::addColumn<bool>("comandos");  // add, alter and delete on the rows without registration
    QTest::addColumn<bool>("coluna");    // "Desclassificado" writable on those rows
    QTest::addColumn<bool>("leitura");   // the user may not alter: the screen is read-only

    QTest::newRow("no slaughter yet") << false << 0 << false << true << true << false;
    QTest::newRow("slaughter begun, not allowed") << true << 0 << false << false << false << false;
    QTest::newRow("slaughter begun, allowed") << true << 1 << false << true << true << false;
    QTest::newRow("closed permit") << false << 1 << true << false << false << false;
    QTest::newRow("user without the alter right") << false << 1 << false << false << false << true;
}

void TestDiaRegister::rights()
{
    QFETCH(bool, abate);
    QFETCH(int, permite);
    QFETCH(bool, fechada);
    QFETCH(bool, comandos);
    QFETCH(bool, coluna);
    QFETCH(bool, leitura);
    Plant plant;
    Answers answers;
    plant.exec(QStringLiteral("UPDATE TAVRO_PEC.PARAMETROS SET PERMITE_ALTERAR_DIA = :P"), db::Params().setInteger("P", permite));
    if (leitura)
        plant.exec(QStringLiteral("INSERT INTO TAVRO.USUARIO_PERMISSAO (USUARIO, CODIGO_EMPRESA, NO_INSERT, NO_UPDATE,"
                                  " NO_DELETE) VALUES (:U, 1, 0, 1, 0)"),
                   db::Params().setText("U", plant.db().databaseUser()));
    if (fechada)
        plant.setGta(detalhetest::kGta, "FECHADO", 1);
    insereDia(plant, 1, QStringLiteral("10000000000001"));
    insereDia(plant, 2, QStringLiteral("10000000000002"));
    insereDia(plant, 3, QStringLiteral("10000000000003"));
    // an animal of another permit in the same lot: the slaughter of the lot has begun
    insereDia(plant, 9, QStringLiteral("90000000000009"), detalhetest::kGta1995);
    if (abate)
        registraAbate(plant, 1, 9);
    Tela tela(plant);
    QList<bool> adiciona, altera, exclui, modifica, editavel, marcavel, menus;
    QVERIFY(tela.abre(detalhetest::kGta, [&](TF_LotesRastreadosD7Detalhe& d) {
        DiaRegister& r = *d.RegistroDia;
        QCOMPARE(r.Q_Dia->recordCount(), 3);
        for (int row = 0; row < 3; ++row) {
            r.Q_Dia->setCurrentRow(row);
            QApplication::processEvents();
            adiciona << r.B_Adiciona->isEnabled();
            altera << r.B_AlteraDIA->isEnabled();
            exclui << r.B_Exclui->isEnabled();
            modifica << d.Modifica1->isEnabled();
            menus << (d.Adiciona1->isEnabled() || d.Exclui1->isEnabled());
            const QModelIndex cell = r.DTVDia->tableModel()->index(row, DiaRegister::ColDesclassificado);
            editavel << bool(cell.flags() & Qt::ItemIsUserCheckable);
            const QModelIndex tick = r.DTVDia->tableModel()->index(row, DiaRegister::ColTransferir);
            marcavel << bool(tick.flags() & Qt::ItemIsUserCheckable);
        }
        QCOMPARE(r.b_tranferir->isEnabled(), !fechada && !leitura);
        for (QToolButton* b : {r.b_SelecionarTodos, r.b_DesmarcarTodos, r.b_InverterSelecao})
            QCOMPARE(b->isEnabled(), !fechada && !leitura);
        QCOMPARE(d.b_Desclassifica->isEnabled(), !fechada && !leitura);
        // a click that reaches a frozen button changes nothing
        if (leitura) {
            r.B_Adiciona->click();
            r.b_SelecionarTodos->click();
        }
    }));
    for (int row = 0; row < 3; ++row) {
        QCOMPARE(adiciona.at(row), comandos);
        QCOMPARE(altera.at(row), comandos);
        QCOMPARE(exclui.at(row), comandos);
        QCOMPARE(editavel.at(row), coluna);
        QCOMPARE(marcavel.at(row), !fechada && !leitura);
        if (leitura)
            QVERIFY(!menus.at(row));
    }
    QCOMPARE(plant.scalar(QStringLiteral("SELECT COUNT(*) FROM TAVRO_PEC.DIA WHERE ID_GTA = :G"),
                          db::Params().setInteger("G", detalhetest::kGta))
                 .toInt(),
             3);
    if (!fechada)
        QCOMPARE(modifica.at(2), comandos);
    QVERIFY2(answers.errors.isEmpty(), qPrintable(answers.errors.join('|')));
}

// The parameter allows changes after the slaughter has begun, so here it is the registration of
// the DIA itself that locks it. DIA 2 is slaughtered and DIA 1 is not, and moving between them has
// to switch the buttons.
void TestDiaRegister::slaughteredCurrentRow()
{
    Plant plant;
    Answers answers;
    plant.exec(QStringLiteral("UPDATE TAVRO_PEC.PARAMETROS SET PERMITE_ALTERAR_DIA = 1"));
    insereDia(plant, 1, QStringLiteral("10000000000001"));
    insereDia(plant, 2, QStringLiteral("10000000000002"));
    registraAbate(plant, 1, 2);
    Tela tela(plant);
    // Each flag starts with the opposite of the value expected, so a step that was never reached
    // fails the checks at the end.
    bool alteraAbatido = true, excluiAbatido = true, modificaAbatido = true, colunaAbatido = true;
    bool alteraOutro = false, excluiOutro = false;
    int alteracoes = 0;
    QVERIFY(tela.abre(detalhetest::kGta, [&](TF_LotesRastreadosD7Detalhe& d) {
        DiaRegister& r = *d.RegistroDia;
        QVERIFY(r.Q_Dia->locate(QStringLiteral("ID_DIA"), 2));
        QApplication::processEvents();
        alteraAbatido = r.B_AlteraDIA->isEnabled();
        excluiAbatido = r.B_Exclui->isEnabled();
        modificaAbatido = d.Modifica1->isEnabled();
        colunaAbatido = r.DTVDia->tableModel()->index(r.Q_Dia->currentRow(), DiaRegister::ColDesclassificado).flags()
                        & Qt::ItemIsUserCheckable;
        // The registration's sequence number appears in the grid, which proves that the current
        // row really is the slaughtered one.
        QCOMPARE(r.DTVDia->tableModel()->index(r.Q_Dia->currentRow(), DiaRegister::ColSequenciaAbate).data().toInt(), 1);
        // Enter in the grid is the menu's "&Modifica": refused on this row
        OnModal<TF_LotesRastreadosD7DetalheDia> nada([&](TF_LotesRastreadosD7DetalheDia& c) {
            ++alteracoes;
            c.B_Sair->click();
        });
        r.DTVDia->setFocus();
        QTest::keyClick(r.DTVDia, Qt::Key_Return);
        QApplication::processEvents();
        // Back on the DIA without registration the commands have to come on again.
        QVERIFY(r.Q_Dia->locate(QStringLiteral("ID_DIA"), 1));
        alteraOutro = r.B_AlteraDIA->isEnabled();
        excluiOutro = r.B_Exclui->isEnabled();
    }));
    QVERIFY(!alteraAbatido);
    QVERIFY(!excluiAbatido);
    QVERIFY(!modificaAbatido);
    QVERIFY(!colunaAbatido);
    QCOMPARE(alteracoes, 0);
    QVERIFY(alteraOutro);
    QVERIFY(excluiOutro);
    QVERIFY2(answers.errors.isEmpty(), qPrintable(answers.errors.join('|')));
}

// The bulk buttons work on the rows that the filter shows. With DIAs 2 and 4 shown, select-all
// ticks these two and invert unticks them. After the filter is cleared a tick by hand on DIA 1
// leaves exactly one; an invert over all rows would have left 1 and 3 ticked as well.
void TestDiaRegister::bulkTicksFiltered()
{
    Plant plant;
    Answers answers;
    for (int i = 1; i <= 4; ++i)
        insereDia(plant, i, numero(i, 14));
    Tela tela(plant);
    QList<int> marcados, invertidos;
    bool carregou = false, maisDeUm = false, doisMarcados = false;
    int pendentes = -1;
    QStringList escritas;
    QVERIFY(tela.abre(detalhetest::kGta, [&](TF_LotesRastreadosD7Detalhe& d) {
        DiaRegister& r = *d.RegistroDia;
        r.DTVDia->setColumnFilter(DiaRegister::ColNumeroDia, {numero(2, 14), numero(4, 14)});
        QCOMPARE(r.DTVDia->shownRows().size(), 2);
        // Ticks are read from the query by field position, which covers the rows hidden by the
        // filter too. The grid's model would show only part of them.
        const int tick = r.Q_Dia->fieldByName("TRANSFERIR")->index();
        const int id = r.Q_Dia->fieldByName("ID_DIA")->index();
        plant.recorder.clear(); // what the marks send, from here
        r.b_SelecionarTodos->click();
        // Taken while two rows are ticked; the same function is asked again at the end with a
        // single tick.
        doisMarcados = r.MaisDeUmDiaSelecionado();
        for (int row = 0; row < r.Q_Dia->recordCount(); ++row)
            if (r.Q_Dia->value(row, tick).toInt() == 1)
                marcados << r.Q_Dia->value(row, id).toInt();
        r.b_InverterSelecao->click();
        // With the filter on, the grid's first row would be DIA 2. It has to go before row 0 means
        // DIA 1 again.
        r.DTVDia->clearFilters();
        r.Q_Dia->setCurrentRow(0);
        r.DTVDia->model()->setData(r.DTVDia->model()->index(0, DiaRegister::ColTransferir), Qt::Checked,
                                   Qt::CheckStateRole); // a tick by hand is written as the row
        for (int row = 0; row < r.Q_Dia->recordCount(); ++row)
            if (r.Q_Dia->value(row, tick).toInt() == 1)
                invertidos << r.Q_Dia->value(row, id).toInt();
        pendentes = r.Q_Dia->updatesPending() ? 1 : 0;
        // Copied before CarregaDiasSelecionados() runs, so that nothing it may send is counted
        // among the writes of the ticks.
        const QStringList enviadas = plant.recorder.statements;
        for (const QString& s : enviadas)
            if (s.contains(QLatin1String("UPDATE"), Qt::CaseInsensitive)
                || s.contains(QLatin1String("INSERT"), Qt::CaseInsensitive))
                escritas << s;
        // One ticked DIA is enough to load a selection, but it is not more than one.
        carregou = r.CarregaDiasSelecionados();
        maisDeUm = r.MaisDeUmDiaSelecionado();
    }));
    QCOMPARE(marcados, (QList<int>{2, 4}));
    QCOMPARE(invertidos, (QList<int>{1}));
    QCOMPARE(pendentes, 0);
    // the bulk marks wrote nothing; the one tick by hand wrote its row once
    QCOMPARE(escritas.size(), 1);
    QVERIFY(escritas.first().contains(QLatin1String("DESCLASSIFICADO")));
    QVERIFY(carregou);
    QVERIFY(doisMarcados);
    QVERIFY(!maisDeUm);
    QVERIFY2(answers.errors.isEmpty(), qPrintable(answers.errors.join('|')));
}

void TestDiaRegister::deleteTicked()
{
    Plant plant;
    Answers answers;
    for (int i = 1; i <= 4; ++i)
        insereDia(plant, i, numero(i, 14));
    insereDia(plant, 9, numero(9, 14), detalhetest::kGta1995);
    Tela tela(plant);
    int depois = -1, marcadosDepois = -1;
    QStringList semMarca;
    QVERIFY(tela.abre(detalhetest::kGta, [&](TF_LotesRastreadosD7Detalhe& d) {
        DiaRegister& r = *d.RegistroDia;
        r.B_Exclui->click(); // nothing ticked
        semMarca = answers.texts();
        answers.asked.clear();
        // ticks on the second and fourth rows, the current row being the first
        for (const int row : {1, 3})
            r.DTVDia->model()->setData(r.DTVDia->model()->index(row, DiaRegister::ColTransferir), Qt::Checked,
                                       Qt::CheckStateRole);
        r.Q_Dia->setCurrentRow(0);
        r.B_Exclui->click();
        depois = r.Q_Dia->recordCount();
        marcadosDepois = 0;
        const int tick = r.Q_Dia->fieldByName("TRANSFERIR")->index();
        for (int row = 0; row < r.Q_Dia->recordCount(); ++row)
            marcadosDepois += r.Q_Dia->value(row, tick).toInt();
    }));
    // nothing ticked is said at once, with no question first
    QCOMPARE(semMarca, QStringList{kSemMarcados});
    QCOMPARE(answers.texts().value(0), QStringLiteral("Deseja Excluir os Registros selecionados?"));
    QCOMPARE(numerosDoGta(plant), (QStringList{numero(1, 14), numero(3, 14)}));
    QCOMPARE(numerosDoGta(plant, detalhetest::kGta1995), QStringList{numero(9, 14)});
    QCOMPARE(depois, 2);
    QCOMPARE(marcadosDepois, 0);
    QVERIFY2(answers.errors.isEmpty(), qPrintable(answers.errors.join('|')));
}

// The server ends the session while the deletion of the ticked DIAs waits for a row lock that
// another station holds on one of them: no DIA goes, the error dialog says once that the connection
// was lost, the process lives on, and the same deletion goes through once the session is back. The
// register is read again after the failure when the server takes the session back at once; when it
// refuses new sessions for a while, that reading fails too and adds nothing to the dialog.
void TestDiaRegister::sessionEndedWhileDeleting_data()
{
    QTest::addColumn<bool>("recusaSessoes");
    QTest::newRow("session made anew at once") << false;
    QTest::newRow("new sessions refused for a while") << true;
}

void TestDiaRegister::sessionEndedWhileDeleting()
{
    if (TestDb::backend() != QLatin1String("postgres"))
        QSKIP("a server that ends a session exists on PostgreSQL only");
    QFETCH(bool, recusaSessoes);
    Plant plant;
    for (int i = 1; i <= 4; ++i)
        insereDia(plant, i, numero(i, 14));
    std::unique_ptr<db::Connection> outra = plant.testDb.openAnother();
    const QString nomeDoBanco = db::quotedIdentifier(
        outra->query(QStringLiteral("SELECT current_database() N FROM DUAL")).value(0, QStringLiteral("N")).toString());
    // a database's connections are refused from another one
    std::unique_ptr<db::Connection> servidor = TestDb::openServerAdmin();
    const auto aceitaSessoes = [&](bool aceita) {
        servidor->executeNative(QStringLiteral("ALTER DATABASE %1 ALLOW_CONNECTIONS %2")
                                 .arg(nomeDoBanco, aceita ? QStringLiteral("true") : QStringLiteral("false")));
    };
    const QStringList tabelas = {QStringLiteral("TAVRO_PEC.DIA"), QStringLiteral("TAVRO_PEC.GTA")};
    const QStringList antes = tableRows(*outra, tabelas);
    Answers answers;
    ErrorDialogShown dialogo;
    Tela tela(plant);
    bool encerrada = false;
    QString esperou;
    QStringList depoisDaFalha, caixas;
    int linhasDepoisDaFalha = -1, linhasNoFim = -1;
    // a tick is posted and written at once: the rows are ticked before the lock is taken
    const auto marca = [](DiaRegister& r) {
        for (const int row : {1, 3})
            r.DTVDia->model()->setData(r.DTVDia->model()->index(row, DiaRegister::ColTransferir), Qt::Checked,
                                       Qt::CheckStateRole);
    };
    QVERIFY(tela.abre(detalhetest::kGta, [&](TF_LotesRastreadosD7Detalhe& d) {
        DiaRegister& r = *d.RegistroDia;
        marca(r);
        {
            SessionKill kill(plant.testDb, backendPid(plant.db()),
                             QStringLiteral("SELECT 1 FROM tavro_pec.dia WHERE id_dia = 4 FOR UPDATE"));
            // the sessions open now stay; no new one is let in until the failure has been shown
            if (recusaSessoes)
                aceitaSessoes(false);
            r.B_Exclui->click();
            if (recusaSessoes)
                aceitaSessoes(true);
            encerrada = kill.finish();
            esperou = kill.waitedIn();
            QVERIFY2(kill.failure().isEmpty(), qPrintable(kill.failure()));
        }
        caixas = answers.texts();
        depoisDaFalha = tableRows(*outra, tabelas);
        linhasDepoisDaFalha = r.Q_Dia->isOpen() ? r.Q_Dia->recordCount() : -1;
        // the user comes back to the page, which reads the register
        if (!r.Q_Dia->isOpen())
            r.PageControlGTAChange();
        marca(r);
        r.B_Exclui->click();
        linhasNoFim = r.Q_Dia->recordCount();
    }));
    QVERIFY2(encerrada, qPrintable(dialogo.messages.join('|') + QLatin1Char('#') + caixas.join('|')));
    QVERIFY2(esperou.contains(QLatin1String("DELETE"), Qt::CaseInsensitive), qPrintable(esperou));
    QCOMPARE(dialogo.messages, QStringList{QStringLiteral("A conexão com o banco de dados foi perdida. Confira os dados e tente de novo.")});
    QVERIFY2(answers.errors.isEmpty(), qPrintable(answers.errors.join('|')));
    QCOMPARE(caixas, QStringList{QStringLiteral("Deseja Excluir os Registros selecionados?")});
    QCOMPARE(depoisDaFalha, antes);
    // read again after the failure, as after any deletion, when the server lets the session back
    if (!recusaSessoes)
        QCOMPARE(linhasDepoisDaFalha, 4);
    QCOMPARE(linhasNoFim, 2);
    QCOMPARE(numerosDoGta(plant), (QStringList{numero(1, 14), numero(3, 14)}));
}

// A cell changed in the grid leaves the DIA in edit state without writing it. The permit's own
// "Grava" has to post that row before it saves and closes, or the change would be lost.
void TestDiaRegister::cellPostedByGrava()
{
    Plant plant;
    Answers answers;
    insereDia(plant, 1, QStringLiteral("10000000000001"));
    Tela tela(plant);
    db::Query::State antes = db::Query::State::Browse;
    bool fechou = false;
    QVERIFY(tela.abre(detalhetest::kGta, [&](TF_LotesRastreadosD7Detalhe& d) {
        DiaRegister& r = *d.RegistroDia;
        QVERIFY(r.DTVDia->isEditingEnabled());
        // The DIA was inserted without a birth date, so there is no calculated age that 33 could
        // contradict.
        QVERIFY(r.DTVDia->model()->setData(r.DTVDia->model()->index(0, DiaRegister::ColIdadeMeses), 33));
        // The edit state shows that the new age is still waiting to be posted when the button is
        // clicked.
        antes = r.Q_Dia->state();
        d.B_Grava->click(); // the altered DIA goes first, then the permit
        fechou = !d.isVisible();
    }));
    QCOMPARE(antes, db::Query::State::Edit);
    QVERIFY(fechou);
    QCOMPARE(plant.scalar(QStringLiteral("SELECT IDADE_MESES FROM TAVRO_PEC.DIA WHERE ID_DIA = 1")).toInt(), 33);
    QVERIFY2(answers.errors.isEmpty(), qPrintable(answers.errors.join('|')));
}

// The save looks for an equal number first, and only then asks about the age. Another row with
// that number slipped in during the question passes the first check, so the unique index has to
// refuse it. The user must get the usual message and keep everything entered.
void TestDiaRegister::duplicateAtTheIndex()
{
    Plant plant;
    Answers answers;
    insereDia(plant, 1, QStringLiteral("10000000000001"));
    const bool sqlite = TestDb::backend() == QLatin1String("sqlite");
    // A connection of its own commits the rival row independently of the save that is under way.
    // On SQLite it stays null and the responder uses the plant's connection.
    std::unique_ptr<db::Connection> outraEstacao = sqlite ? nullptr : plant.testDb.openAnother();
    Tela tela(plant);
    const QString disputado = QStringLiteral("55555555555555");
    const QDate nascimento = plant.today.addMonths(-20).addDays(-3);
    bool aberto = false;
    db::Query::State estado = db::Query::State::Browse;
    QString numeroNaTela, sexoNaTela;
    int linhasNaTela = -1;
    QVERIFY(tela.abre(detalhetest::kGta, [&](TF_LotesRastreadosD7Detalhe& d) {
        QVERIFY(tela.captura(d.RegistroDia->B_Adiciona, [&](TF_LotesRastreadosD7DetalheDia& c) {
            digita(c.DBEdit3, disputado);
            c.dbRgSexo->setItemIndex(1);
            digita(c.dbDataNascimento, nascimento.toString(QStringLiteral("ddMMyyyy")));
            c.dbIdadeMeses->setFocus();
            c.dbIdadeMeses->selectAll();
            // The birth date gives 20 months, so typing 19 makes sure that the question comes up.
            QTest::keyClicks(c.dbIdadeMeses, QStringLiteral("19"));
            // the age question comes after the duplicate check: while it waits for the user the
            // other station saves the same number
            widgets::MessageService::setResponder([&](const widgets::MessageRequest& q) {
                answers.asked << q;
                if (q.buttons.testFlag(widgets::MsgButton::Yes)) {
                    // Key 900 lies above the inserted DIA and below 1001, where the screen's own
                    // numbers begin, so the clash is on the number and not on the key.
                    const QString sql = QStringLiteral("INSERT INTO TAVRO_PEC.DIA (ID_DIA, NUMERO_DIA, ID_GTA, DESCLASSIFICADO)"
                                                       " VALUES (900, :N, :G, 0)");
                    const db::Params p = db::Params().setText("N", disputado).setInteger("G", detalhetest::kGta1995);
                    // SQLite lets one writer in at a time, and the save holds the write: the other
                    // row can only come through the session itself
                    if (outraEstacao)
                        outraEstacao->execute(sql, p);
                    else
                        plant.db().execute(sql, p);
                    return widgets::MsgButton::Yes;
                }
                return widgets::MsgButton::Ok;
            });
            c.B_Grava->click();
            // Replaced before "Sair", whose question also offers Yes. The first responder would
            // insert key 900 a second time and then agree to save the duplicate.
            widgets::MessageService::setResponder([&](const widgets::MessageRequest& q) {
                answers.asked << q;
                return q.buttons.testFlag(widgets::MsgButton::Yes) ? widgets::MsgButton::No : widgets::MsgButton::Ok;
            });
            aberto = c.isVisible();
            estado = tela.dia().state();
            numeroNaTela = c.DBEdit3->text();
            sexoNaTela = tela.dia().fieldByName("SEXO")->asString();
            // The DIA that was there and the one still being entered: the refused row stays in the
            // list.
            linhasNaTela = tela.dia().recordCount();
            if (c.isVisible())
                c.B_Sair->click();
        }));
    }));
    QVERIFY2(answers.errors.isEmpty(), qPrintable(answers.errors.join('|')));
    QVERIFY(answers.texts().contains(kJaExiste));
    QVERIFY(aberto);
    // Which of the two states the failed save leaves is not fixed; what counts is that the row can
    // still be corrected.
    QVERIFY(estado == db::Query::State::Edit || estado == db::Query::State::Insert);
    QCOMPARE(numeroNaTela, disputado);
    QCOMPARE(sexoNaTela, QStringLiteral("F"));
    QCOMPARE(linhasNaTela, 2);
    // nothing else lost: the first DIA as it was, the number only once
    QCOMPARE(numerosDoGta(plant), QStringList{QStringLiteral("10000000000001")});
    // Only a row committed by the other station is expected to outlive the failed save. On SQLite
    // it was written through the session that was saving.
    if (outraEstacao)
        QCOMPARE(numerosDoGta(plant, detalhetest::kGta1995), QStringList{disputado});
}

// The plant's permit is for 20 animals, and the rows lie below, at and above that number.
void TestDiaRegister::countBesideFooter_data()
{
    QTest::addColumn<int>("dias");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<int>("contagem");

    QTest::newRow("fewer") << 12 << "12 de 20" << int(DiaRegister::Contagem::Menor);
    QTest::newRow("equal") << 20 << "20 de 20" << int(DiaRegister::Contagem::Igual);
    QTest::newRow("more") << 21 << "21 de 20" << int(DiaRegister::Contagem::Maior);
}

// The label compares the DIAs entered with the number on the permit, and contagem() gives the same
// comparison as a value. The grid's footer counts the rows alone, so with 21 DIAs the label reads
// "21 de 20" and the footer "Total : 21".
void TestDiaRegister::countBesideFooter()
{
    QFETCH(int, dias);
    QFETCH(QString, texto);
    QFETCH(int, contagem);
    Plant plant;
    Answers answers;
    for (int i = 1; i <= dias; ++i)
        insereDia(plant, i, numero(i, 16));
    Tela tela(plant);
    QString mostrado, rodape;
    int estado = -1;
    bool visivel = false;
    QVERIFY(tela.abre(detalhetest::kGta, [&](TF_LotesRastreadosD7Detalhe& d) {
        DiaRegister& r = *d.RegistroDia;
        // Lets the label and the footer catch up with the rows before they are read.
        QApplication::processEvents();
        mostrado = r.lblQtdeDia->text();
        visivel = r.lblQtdeDia->isVisible();
        estado = int(r.contagem());
        rodape = r.DTVDia->footerText(DiaRegister::ColNumeroDia);
        // The picture is named after the data row, with blanks turned into underscores.
        QVERIFY(savePicture(&d, QStringLiteral("dia_page_") + QString::fromLatin1(QTest::currentDataTag()).replace(' ', '_')));
    }));
    QCOMPARE(mostrado, texto);
    QVERIFY(visivel);
    QCOMPARE(estado, contagem);
    QCOMPARE(rodape, QStringLiteral("Total : %1").arg(dias));
    QVERIFY2(answers.errors.isEmpty(), qPrintable(answers.errors.join('|')));
}

// Three things at once: the light and its hint with no reader, the age after the birth date is
// cleared, and the breed list, whose closing acts like a click on "Novo".
void TestDiaRegister::captureEdgeCases()
{
    Plant plant;
    Answers answers;
    insereRaca(plant, 7, QStringLiteral("Nelore"));
    Tela tela(plant);
    QStringList recusas;
    bool aindaInserindo = false;
    int idadeAntes = -1;
    QVariant idadeDepois;
    bool luzAcesa = true;
    QString dicaLuz;
    QVERIFY(tela.abre(detalhetest::kGta, [&](TF_LotesRastreadosD7Detalhe& d) {
        QVERIFY(tela.captura(d.RegistroDia->B_Adiciona, [&](TF_LotesRastreadosD7DetalheDia& c) {
            // The port named by the Tela does not exist, so the dialog opens with its light off
            // and no error shown.
            luzAcesa = c.ComLed1->isLit();
            dicaLuz = c.ComLed1->toolTip();
            QVERIFY(savePicture(&c, QStringLiteral("capture_reader_off")));
            // the birth date cleared: the age goes to 0
            digita(c.dbDataNascimento, plant.today.addMonths(-14).addDays(-1).toString(QStringLiteral("ddMMyyyy")));
            idadeAntes = tela.dia().fieldByName("IDADE_MESES")->asInteger();
            c.dbDataNascimento->setFocus();
            c.dbDataNascimento->selectAll();
            // With the whole text selected the key empties the field, and leaving it afterwards
            // hands the empty date to the record.
            QTest::keyClick(c.dbDataNascimento, Qt::Key_Delete);
            detalhetest::leave(c.dbDataNascimento);
            // Kept as a variant, because null also converts to 0. The two checks at the end
            // together tell an age of 0 from an empty one.
            idadeDepois = tela.dia().fieldByName("IDADE_MESES")->value();
            // the breed list closed with no number: "&Novo" is pressed and the length check refuses
            c.dbLkpRaca->setFocus();
            c.dbLkpRaca->showPopup();
            QApplication::processEvents();
            c.dbLkpRaca->hidePopup();
            // The save need not have happened when hidePopup() returns, so the message is waited
            // for.
            QTRY_VERIFY(answers.texts().contains(kTamanho));
            recusas = answers.texts();
            // The single row is the one being entered. A "Novo" that went through would have saved
            // it and begun another.
            aindaInserindo = tela.dia().state() == db::Query::State::Insert && tela.dia().recordCount() == 1;
            answers.question = widgets::MsgButton::No;
            c.B_Sair->click();
        }));
    }));
    QVERIFY(!luzAcesa);
    QCOMPARE(dicaLuz, QStringLiteral("Leitor Desativado"));
    QCOMPARE(idadeAntes, 14);
    QCOMPARE(idadeDepois.toInt(), 0);
    QVERIFY(!idadeDepois.isNull());
    // The whole list is compared, so closing the breed list must have tried to save once and not
    // twice.
    QCOMPARE(recusas, QStringList{kTamanho});
    QVERIFY(aindaInserindo);
    QVERIFY(numerosDoGta(plant).isEmpty());
    QVERIFY2(answers.errors.isEmpty(), qPrintable(answers.errors.join('|')));
}

void TestDiaRegister::captureReaderNotPermitted()
{
    // A reader's port whose permissions keep the user out, as a serial port of the group dialout
    // does a user outside it: the light's hint says which port, and how the administrator mends it.
    Plant plant;
    Answers answers;
    PtyPair pty;
    QString erro;
    QVERIFY2(pty.start(&erro), qPrintable(erro));
    QCOMPARE(::chmod(QFile::encodeName(pty.readerPath()).constData(), 0), 0);
    Tela tela(plant);
    widgets::SerialSettings s;
    s.portName = pty.readerPath();
    tela.dialogo().setSettings(s);
    bool luzAcesa = true;
    QString dicaLuz, dicaRetraduzida;
    QVERIFY(tela.abre(detalhetest::kGta, [&](TF_LotesRastreadosD7Detalhe& d) {
        const PermissionBitsOnly comoUsuario;
        QVERIFY2(comoUsuario.ok(&erro), qPrintable(erro));
        QVERIFY(tela.captura(d.RegistroDia->B_Adiciona, [&](TF_LotesRastreadosD7DetalheDia& c) {
            luzAcesa = c.ComLed1->isLit();
            dicaLuz = c.ComLed1->toolTip();
            // the texts put again in the language of the moment keep it
            QEvent mudou(QEvent::LanguageChange);
            QApplication::sendEvent(&c, &mudou);
            dicaRetraduzida = c.ComLed1->toolTip();
            answers.question = widgets::MsgButton::No;
            c.B_Sair->click();
        }));
    }));
    QVERIFY(!luzAcesa);
    const QStringList linhas = dicaLuz.split(QLatin1Char('\n'));
    QCOMPARE(linhas.size(), 2);
    QCOMPARE(linhas.at(0), QStringLiteral("Leitor Desativado"));
    QVERIFY2(linhas.at(1).contains(QStringLiteral("grupo dialout")), qPrintable(dicaLuz));
    QVERIFY2(linhas.at(1).contains(pty.readerPath()), qPrintable(dicaLuz));
    const passwd* conta = ::getpwuid(::geteuid());
    QVERIFY(conta);
    QVERIFY2(linhas.at(1).contains(QStringLiteral("adduser %1 dialout").arg(QString::fromLocal8Bit(conta->pw_name))),
             qPrintable(dicaLuz));
    QCOMPARE(dicaRetraduzida, dicaLuz);
    QVERIFY2(answers.errors.isEmpty(), qPrintable(answers.errors.join('|')));
}

void TestDiaRegister::captureKeysAndSetup()
{
    Plant plant;
    Answers answers;
    Tela tela(plant);
    QStringList focos;
    QString sexoEnter, sexoF3;
    bool setupVisto = false, luzDepois = true;
    QString portaDepois;
    QVERIFY(tela.abre(detalhetest::kGta, [&](TF_LotesRastreadosD7Detalhe& d) {
        QVERIFY(tela.captura(d.RegistroDia->B_Adiciona, [&](TF_LotesRastreadosD7DetalheDia& c) {
            const auto foco = [&] { return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(); };
            focos << foco(); // the number on opening
            for (const Qt::Key k : {Qt::Key_F6, Qt::Key_F5, Qt::Key_F4, Qt::Key_F2}) {
                QTest::keyClick(QApplication::focusWidget(), k);
                focos << foco();
            }
            // Enter in the number: the sex takes "M" and the typing goes on with the birth date (typed
            // at a person's pace: a burst as fast as a scanner's is a reading)
            QTest::keyClicks(c.DBEdit3, QStringLiteral("12345678901234"), Qt::NoModifier, 40);
            QTest::keyClick(c.DBEdit3, Qt::Key_Return);
            focos << foco();
            sexoEnter = tela.dia().fieldByName("SEXO")->asString();
            // F3 with a sex already chosen keeps it
            c.dbRgSexo->setItemIndex(1);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_F3);
            focos << foco();
            sexoF3 = tela.dia().fieldByName("SEXO")->asString();

            // "&Configurar": the setup dialog, cancelled; the port is tried again and stays off
            OnModal<widgets::SerialSetupDialog> setup([&](widgets::SerialSetupDialog& s) {
                setupVisto = true;
                s.reject();
            });
            c.b_porta->click();
            luzDepois = c.ComLed1->isLit();
            portaDepois = c.settings().portName;
            answers.question = widgets::MsgButton::No;
            c.B_Sair->click();
        }));
    }));
    QCOMPARE(focos, (QStringList{"DBEdit3", "dbIdadeMeses", "dbLkpRaca", "dbDataNascimento", "DBEdit3",
                                 "dbDataNascimento", "dbDataNascimento"}));
    QCOMPARE(sexoEnter, QStringLiteral("M"));
    QCOMPARE(sexoF3, QStringLiteral("F"));
    QVERIFY(setupVisto);
    QVERIFY(!luzDepois);
    QCOMPARE(portaDepois, QStringLiteral("/nonexistent/ttyDIA"));
    QVERIFY2(answers.errors.isEmpty(), qPrintable(answers.errors.join('|')));
}

// A pseudo terminal plays the part of the serial reader, so the readings take the real way through
// port, packets and dialog. Each reading that ends in a line break acts like a typed number
// followed by "Novo": it is saved and the next row begun, or it is refused and the row stays.
void TestDiaRegister::readerThroughPty()
{
    Plant plant;
    Answers answers;
    // Three known DIAs: one to be read again as it is, one equal to a 15-character reading after
    // padding, and one to be altered by a reading.
    insereDia(plant, 1, QStringLiteral("10000000000001"));
    insereDia(plant, 2, QStringLiteral("0123456789012345"));
    insereDia(plant, 3, QStringLiteral("30000000000003"));
    PtyPair pty;
    QString erro;
    QVERIFY2(pty.start(&erro), qPrintable(erro));
    Tela tela(plant);
    widgets::SerialSettings s;
    s.portName = pty.readerPath();
    // Replaces the port that the Tela's constructor set, before the dialog is opened and tries it.
    tela.dialogo().setSettings(s);

    QStringList lidos; // the numbers as they are to be saved, in order
    bool luzAcesa = false, luzApagadaAoFechar = true;
    QString dicaLuz;
    QStringList mensagens;
    QVariant numeroAlterado;
    db::Query::State depoisDaAlteracao = db::Query::State::Browse;
    QVERIFY(tela.abre(detalhetest::kGta, [&](TF_LotesRastreadosD7Detalhe& d) {
        DiaRegister& r = *d.RegistroDia;
        QVERIFY(tela.captura(r.B_Adiciona, [&](TF_LotesRastreadosD7DetalheDia& c) {
            luzAcesa = c.ComLed1->isLit();
            dicaLuz = c.ComLed1->toolTip();
            QVERIFY(savePicture(&c, QStringLiteral("capture_reader_on")));
            // Skips the three DIAs inserted above. This works because the list is ordered by key
            // and the screen numbers its own from 1001 on.
            const auto salvos = [&] { return numerosDoGta(plant).mid(3); };

            // surrounded by blanks: trimmed and saved, a new row begun
            pty.write("  11111111111111  \r\n");
            lidos << QStringLiteral("11111111111111");
            QTRY_COMPARE(salvos(), lidos);
            // The saved row can be seen in the database before the next one is begun, so the state
            // is waited for separately.
            QTRY_COMPARE(tela.dia().state(), db::Query::State::Insert);
            // blanks only: nothing at all
            pty.write("     \r\n");
            // already in the database: warned, the box cleared, nothing saved
            pty.write("10000000000001\r\n");
            QTRY_VERIFY(answers.texts().contains(kJaExiste));
            QVERIFY(c.DBEdit3->text().isEmpty());
            // 15 characters whose padded form exists: past the reading's test, refused by the save's
            pty.write("123456789012345\r\n");
            // The second message is counted because the first one is still in the record.
            QTRY_COMPARE(answers.texts().count(kJaExiste), 2);
            QCOMPARE(tela.dia().fieldByName("NUMERO_DIA")->asString(), QStringLiteral("0123456789012345"));
            // framed by STX/ETX, and two readings in one packet: the row being corrected takes the first
            pty.write("\x02" "22222222222222" "\x03\r\n" "33333333333331\r\n33333333333332\r\n");
            lidos << QStringLiteral("22222222222222") << QStringLiteral("33333333333331") << QStringLiteral("33333333333332");
            QTRY_COMPARE(salvos(), lidos);
            // Copied before the burst and before leaving, whose question would otherwise be in the
            // list.
            mensagens = answers.texts();
            // a burst
            QByteArray rajada;
            for (int i = 0; i < 200; ++i) {
                // A 4 and the counter filled up to 13 digits give 14 characters: for i = 7 the
                // number is 40000000000007.
                const QString n = QStringLiteral("4%1").arg(i, 13, 10, QLatin1Char('0'));
                rajada += n.toLatin1() + "\r\n";
                lidos << n;
            }
            pty.write(rajada);
            // The sizes are awaited first and the contents compared once afterwards, so a number
            // lost, doubled or out of order is reported by the second check.
            QTRY_COMPARE_WITH_TIMEOUT(salvos().size(), lidos.size(), 90000);
            QCOMPARE(salvos(), lidos);
            QCOMPARE(tela.dia().state(), db::Query::State::Insert);
            answers.question = widgets::MsgButton::No;
            c.B_Sair->click();
            // Read after "Sair": closing the dialog also has to switch the reader off.
            luzApagadaAoFechar = !c.ComLed1->isLit();
        }));
        // a reading while altering: the DIA takes the number read, and a new one is begun
        QVERIFY(r.Q_Dia->locate(QStringLiteral("ID_DIA"), 3));
        QVERIFY(tela.captura(r.B_AlteraDIA, [&](TF_LotesRastreadosD7DetalheDia& c) {
            // The port was closed with the dialog before, so the light shows that it has been
            // opened again.
            QTRY_VERIFY(c.ComLed1->isLit());
            pty.write("30000000000099\r\n");
            QTRY_COMPARE(plant.scalar(QStringLiteral("SELECT NUMERO_DIA FROM TAVRO_PEC.DIA WHERE ID_DIA = 3")).toString(),
                         QStringLiteral("30000000000099"));
            QTRY_COMPARE(tela.dia().state(), db::Query::State::Insert);
            depoisDaAlteracao = tela.dia().state();
            numeroAlterado = plant.scalar(QStringLiteral("SELECT NUMERO_DIA FROM TAVRO_PEC.DIA WHERE ID_DIA = 3"));
            answers.question = widgets::MsgButton::No;
            c.B_Sair->click();
        }));
    }));
    QVERIFY(luzAcesa);
    QCOMPARE(dicaLuz, QStringLiteral("Leitor Ativado"));
    QVERIFY(luzApagadaAoFechar);
    QCOMPARE(mensagens, (QStringList{kJaExiste, kJaExiste}));
    QCOMPARE(numeroAlterado.toString(), QStringLiteral("30000000000099"));
    QCOMPARE(depoisDaAlteracao, db::Query::State::Insert);
    // The three inserted, four single readings and the burst of 200. The altered DIA took a new
    // number but added no row.
    QCOMPARE(numerosDoGta(plant).size(), 3 + 4 + 200);
    QVERIFY2(answers.errors.isEmpty(), qPrintable(answers.errors.join('|')));
}

// Three kinds of noise: arbitrary bytes, packets far longer than any number, and a stream in which
// no packet ever ends.
void TestDiaRegister::readerUnderNoise_data()
{
    QTest::addColumn<QByteArray>("ruido");
    // A fixed seed gives the same bytes in every run, so a failure can be repeated.
    QRandomGenerator gerador(22);
    QByteArray aleatorio(1 << 20, Qt::Uninitialized);
    for (char& c : aleatorio)
        c = char(gerador.bounded(256));
    QTest::newRow("1 MB of random bytes") << aleatorio;
    QByteArray longos;
    for (int i = 0; i < 5; ++i)
        longos += QByteArray(100000, char('0' + i)) + "\r\n";
    QTest::newRow("packets of 100,000 characters") << longos;
    // Here the line end sent after the noise is the first one the port sees.
    QTest::newRow("1 MB without a line end") << QByteArray(1 << 20, '7');
}

// Noise on the reader's line while the capture dialog is open: nothing crashes, the screen keeps
// answering while the line is fed, the port never holds more than its buffer's bound, and no row
// is saved that the noise did not hand over as a tag or a packet of a DIA number's length; a
// reading after the noise is saved once.
void TestDiaRegister::readerUnderNoise()
{
    QFETCH(QByteArray, ruido);
    const QByteArray leitura("55555555555501");
    // what the noise itself can hand over as a reading: a packet in a tag's form, or one of 14 to
    // 16 characters
    widgets::SerialPacketSplitter referencia;
    QSet<QString> possiveis;
    for (const QString& p : referencia.feed(ruido + "\r\n")) {
        const lots::TagReading lido = lots::TagReading::of(p);
        const QString t = lido.number;
        if (lido.form == lots::TagReading::Form::Tag)
            possiveis << QStringLiteral("0") + t;
        else if (lido.form == lots::TagReading::Form::Other && t.size() >= 14 && t.size() <= 16)
            possiveis << (t.size() == 15 ? QStringLiteral("0") + t : t);
    }

    Plant plant;
    Answers answers;
    avancaSequencia(plant);
    PtyPair pty;
    QString erro;
    QVERIFY2(pty.start(&erro), qPrintable(erro));
    Tela tela(plant);
    widgets::SerialSettings s;
    s.portName = pty.readerPath();
    tela.dialogo().setSettings(s);

    qint64 maiorIntervalo = 0, maiorBuffer = 0, limite = 0;
    bool escritoInteiro = false;
    QStringList avisos;
    QVERIFY(tela.abre(detalhetest::kGta, [&](TF_LotesRastreadosD7Detalhe& d) {
        QVERIFY(tela.captura(d.RegistroDia->B_Adiciona, [&](TF_LotesRastreadosD7DetalheDia& c) {
            QTRY_VERIFY(c.ComLed1->isLit());
            auto* porta = c.ComPort1->findChild<QSerialPort*>();
            QVERIFY(porta);
            limite = porta->readBufferSize();
            // a heartbeat of the screen's event loop while the line is fed
            QElapsedTimer relogio;
            relogio.start();
            qint64 ultima = 0;
            QTimer batida;
            batida.setInterval(10);
            QObject::connect(&batida, &QTimer::timeout, [&] {
                maiorIntervalo = std::max(maiorIntervalo, relogio.elapsed() - ultima);
                ultima = relogio.elapsed();
                maiorBuffer = std::max(maiorBuffer, porta->bytesAvailable());
            });
            batida.start();
            std::atomic<bool> fim{false};
            std::atomic<bool> inteiro{true};
            std::unique_ptr<QThread> escritor(QThread::create([&] {
                for (qsizetype i = 0; i < ruido.size(); i += 4096)
                    inteiro = pty.write(ruido.mid(i, 4096)) && inteiro;
                inteiro = pty.write("\r\n" + leitura + "\r\n") && inteiro;
                fim = true;
            }));
            escritor->start();
            QTRY_VERIFY_WITH_TIMEOUT(fim.load(), 120000);
            QTRY_VERIFY_WITH_TIMEOUT(numerosDoGta(plant).contains(QString::fromLatin1(leitura)), 60000);
            escritor->wait();
            escritoInteiro = inteiro;
            batida.stop();
            avisos = answers.texts();
            answers.question = widgets::MsgButton::No;
            c.B_Sair->click();
        }));
    }));
    QVERIFY(escritoInteiro);
    const QStringList salvos = numerosDoGta(plant);
    qInfo("saved %d, longest pause of the event loop %lld ms, most bytes waiting in the port %lld (bound %lld)",
          int(salvos.size()), maiorIntervalo, maiorBuffer, limite);
    QCOMPARE(salvos.count(QString::fromLatin1(leitura)), 1);
    for (const QString& n : salvos)
        QVERIFY2(n == QString::fromLatin1(leitura) || possiveis.contains(n), qPrintable(n.left(80)));
    QVERIFY2(limite > 0, "the port's buffer has no bound");
    QVERIFY2(maiorBuffer <= limite, qPrintable(QString::number(maiorBuffer)));
    QVERIFY2(maiorIntervalo < 2000, qPrintable(QStringLiteral("the screen stood still for %1 ms").arg(maiorIntervalo)));
    // the noise is told once at most, never a box a packet
    const qsizetype ruidos = std::count_if(avisos.begin(), avisos.end(), [](const QString& t) { return t.startsWith(kRuido); });
    QVERIFY2(ruidos <= 1 && !avisos.contains(kTamanho), qPrintable(QStringLiteral("%1 warnings: %2").arg(avisos.size()).arg(avisos.mid(0, 3).join('|'))));
    QVERIFY2(answers.errors.isEmpty(), qPrintable(answers.errors.join('|').left(400)));
}

// Texts that could upset a statement or the display, most of them from the shared list.
void TestDiaRegister::captureHostileNumbers_data()
{
    QTest::addColumn<QString>("value");
    for (const auto& [name, value] : hostile::values())
        QTest::newRow(qPrintable(name)) << value;
    // of a DIA number's length: taken, and stored as given
    QTest::newRow("14 characters of SQL") << QStringLiteral("'; DROP--/**/%");
    // The length is counted in UTF-16 units: the direction mark, 13 digits, the letter e and its
    // combining accent make 16, although fewer characters can be seen.
    QTest::newRow("16 characters, right-to-left and combining")
        << QString::fromUtf16(u"\u202E0761234567890e\u0301");
}

// The capture dialog's number box, pasted into and saved with "&Grava": the save sends no statement
// that a plain number's save does not send; a number of the wrong length is refused with the
// length message and nothing is stored; one of the right length reads back as the box shows it.
void TestDiaRegister::captureHostileNumbers()
{
    QFETCH(QString, value);
    Plant plant;
    Answers answers;
    avancaSequencia(plant);
    Tela tela(plant);
    // Enters one number in a freshly opened dialog and returns the statements sent between the
    // paste and the end of the save. What the box made of the text is handed back through the
    // pointer.
    const auto grava = [&](const QString& texto, QString* mostrado) {
        QStringList enviados;
        const bool abriu = tela.abre(detalhetest::kGta, [&](TF_LotesRastreadosD7Detalhe& d) {
            QVERIFY(tela.captura(d.RegistroDia->B_Adiciona, [&](TF_LotesRastreadosD7DetalheDia& c) {
                // Emptied after the dialog is open, so the statements of the opening do not take
                // part in the comparison.
                plant.recorder.clear();
                // Pasting brings the whole text in at once, including characters for which there
                // is no key.
                QGuiApplication::clipboard()->setText(texto);
                c.DBEdit3->setFocus(Qt::OtherFocusReason);
                c.DBEdit3->selectAll();
                QTest::keyClick(c.DBEdit3, Qt::Key_V, Qt::ControlModifier);
                *mostrado = c.DBEdit3->text();
                c.B_Grava->click();
                QApplication::processEvents();
                // Taken before "Sair", so that the statements belong to the save alone.
                enviados = plant.recorder.statements;
                answers.question = widgets::MsgButton::No;
                if (c.isVisible())
                    c.B_Sair->click();
            }));
        });
        if (!abriu)
            qWarning("the GTA screen did not open");
        return enviados;
    };
    QString mostrado;
    // A plain number first, as the measure: its save sends the complete set of statements that any
    // later one may use.
    const QStringList simples = grava(QStringLiteral("07612345678901"), &mostrado);
    QCOMPARE(numerosDoGta(plant), QStringList{QStringLiteral("07612345678901")});
    QVERIFY2(answers.texts().isEmpty() && answers.errors.isEmpty(),
             qPrintable(answers.texts().join('|') + answers.errors.join('|')));

    const QStringList enviados = grava(value, &mostrado);
    const QSet<QString> conhecidos(simples.begin(), simples.end());
    // The values travel as parameters, so the text of a statement is the same for every number. A
    // value that had found its way into the text would make a statement missing from the set. A
    // refused number may send fewer.
    for (const QString& s : enviados)
        QVERIFY2(conhecidos.contains(s), qPrintable(s.left(400)));
    // Checked on the text of the box, where control characters from the clipboard must not arrive.
    QVERIFY2(!hostile::hasControl(mostrado), qPrintable(mostrado.left(80)));
    // Worked out from what the box shows and not from the value pasted, because the box may have
    // changed it. Trimming and the zero in front follow the save.
    QString numero = mostrado.trimmed();
    if (numero.size() == 15)
        numero.prepend(QLatin1Char('0'));
    const QStringList salvos = numerosDoGta(plant);
    if (numero.size() == 14 || numero.size() == 16) {
        // The number of the first run is still there, and the second stands behind it exactly as
        // shown in the box.
        QCOMPARE(salvos, (QStringList{QStringLiteral("07612345678901"), numero}));
        QVERIFY2(answers.texts().isEmpty(), qPrintable(answers.texts().join('|')));
    } else {
        QCOMPARE(salvos, QStringList{QStringLiteral("07612345678901")});
        // refused with the length message; leaving then asks about the row left unsaved
        QVERIFY2(!answers.texts().isEmpty() && answers.texts().first() == kTamanho,
                 qPrintable(answers.texts().join('|')));
        QVERIFY2(answers.texts().count(kTamanho) == 1, qPrintable(answers.texts().join('|')));
    }
    QVERIFY2(answers.errors.isEmpty(), qPrintable(answers.errors.join('|').left(300)));
}

// Every form of the shared table through a pseudo-terminal into the capture dialog, each with a tag
// of its own and the line ends taken in turn: a tag is saved as its 16 digits and sounds as saved;
// a number whose digits were lost is refused with its reason, sounds as refused, and saves nothing.
void TestDiaRegister::readerForms()
{
    Plant plant;
    Answers answers;
    avancaSequencia(plant);
    PtyPair pty;
    Tela tela(plant);
    QVERIFY(leitorNaPty(pty, tela));

    QStringList esperados, recusas, avisos;
    QList<Sound> sonsEsperados, sonsOuvidos;
    QVERIFY(tela.abre(detalhetest::kGta, [&](TF_LotesRastreadosD7Detalhe& d) {
        QVERIFY(tela.captura(d.RegistroDia->B_Adiciona, [&](TF_LotesRastreadosD7DetalheDia& c) {
            QTRY_VERIFY(c.ComLed1->isLit());
            QSignalSpy pedidos(c.sounds(), &widgets::ReadingSounds::asked);
            const QList<tagforms::Form>& formas = tagforms::forms();
            for (int i = 0; i < formas.size(); ++i) {
                const QByteArray pais = i % 2 ? "076" : "982";
                const QByteArray nacional = QByteArray::number(100000 + i).rightJustified(12, '0');
                const QByteArray pacote = formas.at(i).make(pais, nacional);
                QVERIFY(pty.write(pacote + tagforms::lineEnd(i)));
                if (formas.at(i).refused) {
                    const QString razao = lots::TagReading::of(QString::fromLatin1(pacote)).reason;
                    QVERIFY(!razao.isEmpty());
                    QTRY_VERIFY2(answers.texts().contains(razao), formas.at(i).name);
                    recusas << razao;
                    sonsEsperados << Sound::Refused;
                } else {
                    esperados << QStringLiteral("0") + QString::fromLatin1(pais + nacional);
                    QTRY_VERIFY2(numerosDoGta(plant).contains(esperados.last()), formas.at(i).name);
                    sonsEsperados << Sound::Saved;
                }
                QTRY_COMPARE(pedidos.size(), sonsEsperados.size());
            }
            sonsOuvidos = sons(pedidos);
            avisos = answers.texts();
            answers.question = widgets::MsgButton::No;
            c.B_Sair->click();
        }));
    }));
    QCOMPARE(numerosDoGta(plant), esperados);
    QCOMPARE(avisos, recusas);
    QCOMPARE(sonsOuvidos, sonsEsperados);
    QVERIFY2(answers.errors.isEmpty(), qPrintable(answers.errors.join('|')));
}

// A tag left in the reader's range is sent again and again: saved once, with no warning; read
// again a while later it meets the duplicate rule as any reading does.
void TestDiaRegister::readerRepeats()
{
    Plant plant;
    Answers answers;
    avancaSequencia(plant);
    PtyPair pty;
    Tela tela(plant);
    QVERIFY(leitorNaPty(pty, tela));

    QStringList avisosNaJanela, avisos;
    QList<Sound> sonsOuvidos;
    QVERIFY(tela.abre(detalhetest::kGta, [&](TF_LotesRastreadosD7Detalhe& d) {
        QVERIFY(tela.captura(d.RegistroDia->B_Adiciona, [&](TF_LotesRastreadosD7DetalheDia& c) {
            QTRY_VERIFY(c.ComLed1->isLit());
            QSignalSpy pedidos(c.sounds(), &widgets::ReadingSounds::asked);
            for (int i = 0; i < 6; ++i) {
                QVERIFY(pty.write(i % 2 ? "982 000001088420\r\n" : "982000001088420\r\n"));
                QTest::qWait(200);
            }
            QVERIFY(pty.write("982000001088421\r\n"));
            QTRY_COMPARE(numerosDoGta(plant).size(), 2);
            QTRY_COMPARE(pedidos.size(), 2);
            avisosNaJanela = answers.texts();
            // a while later: a reading again, refused as a DIA already there
            QTest::qWait(lots::ReadingQueue::RepeatMs + 300);
            QVERIFY(pty.write("982000001088420\r\n"));
            QTRY_VERIFY(answers.texts().contains(kJaExiste));
            QTRY_COMPARE(pedidos.size(), 3);
            sonsOuvidos = sons(pedidos);
            avisos = answers.texts();
            answers.question = widgets::MsgButton::No;
            c.B_Sair->click();
        }));
    }));
    QVERIFY2(avisosNaJanela.isEmpty(), qPrintable(avisosNaJanela.join('|')));
    QCOMPARE(numerosDoGta(plant), (QStringList{"0982000001088420", "0982000001088421"}));
    QCOMPARE(sonsOuvidos, (QList<Sound>{Sound::Saved, Sound::Saved, Sound::Refused}));
    QCOMPARE(avisos, QStringList{kJaExiste});
    QVERIFY2(answers.errors.isEmpty(), qPrintable(answers.errors.join('|')));
}

// The reader goes away with the dialog open and comes back: the light goes off and on again by
// itself, and the reading after it is saved.
void TestDiaRegister::readerComesBack()
{
    Plant plant;
    Answers answers;
    avancaSequencia(plant);
    PtyPair pty;
    Tela tela(plant);
    QVERIFY(leitorNaPty(pty, tela));

    QStringList dicas;
    QVERIFY(tela.abre(detalhetest::kGta, [&](TF_LotesRastreadosD7Detalhe& d) {
        QVERIFY(tela.captura(d.RegistroDia->B_Adiciona, [&](TF_LotesRastreadosD7DetalheDia& c) {
            QTRY_VERIFY(c.ComLed1->isLit());
            dicas << c.ComLed1->toolTip();
            QVERIFY(pty.write("076000000000001\r\n"));
            QTRY_COMPARE(numerosDoGta(plant).size(), 1);
            pty.stop();
            QTRY_VERIFY_WITH_TIMEOUT(!c.ComLed1->isLit(), 5000);
            dicas << c.ComLed1->toolTip();
            QString erro;
            QVERIFY2(pty.start(&erro), qPrintable(erro));
            QTRY_VERIFY_WITH_TIMEOUT(c.ComLed1->isLit(), 5000);
            dicas << c.ComLed1->toolTip();
            QVERIFY(pty.write("076000000000002\r\n"));
            QTRY_COMPARE(numerosDoGta(plant).size(), 2);
            answers.question = widgets::MsgButton::No;
            c.B_Sair->click();
        }));
    }));
    QCOMPARE(dicas, (QStringList{"Leitor Ativado", "Leitor Desativado", "Leitor Ativado"}));
    QCOMPARE(numerosDoGta(plant), (QStringList{"0076000000000001", "0076000000000002"}));
    QVERIFY2(answers.errors.isEmpty(), qPrintable(answers.errors.join('|')));
}

void TestDiaRegister::scannerAtSpeed_data()
{
    QTest::addColumn<QStringList>("codigos"); // what the scanner types, one DIA after the other
    QTest::addColumn<QStringList>("salvos");
    QTest::newRow("15 digits") << QStringList{"076000000123456"} << QStringList{"0076000000123456"};
    QTest::newRow("16 digits") << QStringList{"0982000001088420"} << QStringList{"0982000001088420"};
    QTest::newRow("three in a row")
        << QStringList{"076000000000011", "0076000000000012", "076000000000013"}
        << QStringList{"0076000000000011", "0076000000000012", "0076000000000013"};
    QTest::newRow("the same twice") << QStringList{"076000000000021", "076000000000021"}
                                    << QStringList{"0076000000000021"};
}

// A barcode scanner types the number on the DIA and Enter, 2 ms a key, into the number box: the DIA
// is saved as a reading of the serial reader would save it, and the next one is begun with the
// box empty; no key is lost between two DIAs.
void TestDiaRegister::scannerAtSpeed()
{
    QFETCH(QStringList, codigos);
    QFETCH(QStringList, salvos);
    Plant plant;
    Answers answers;
    avancaSequencia(plant);
    Tela tela(plant);
    QString caixaDepois;
    db::Query::State estadoDepois = db::Query::State::Browse;
    QList<Sound> sonsOuvidos;
    QStringList avisos;
    QVERIFY(tela.abre(detalhetest::kGta, [&](TF_LotesRastreadosD7Detalhe& d) {
        QVERIFY(tela.captura(d.RegistroDia->B_Adiciona, [&](TF_LotesRastreadosD7DetalheDia& c) {
            QSignalSpy pedidos(c.sounds(), &widgets::ReadingSounds::asked);
            QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(c.DBEdit3));
            for (const QString& codigo : codigos) {
                for (const QChar ch : codigo)
                    QTest::keyClick(QApplication::focusWidget(), ch.toLatin1(), Qt::NoModifier, 2);
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return, Qt::NoModifier, 2);
            }
            QTRY_COMPARE(numerosDoGta(plant).size(), salvos.size());
            caixaDepois = c.DBEdit3->text();
            estadoDepois = tela.dia().state();
            sonsOuvidos = sons(pedidos);
            avisos = answers.texts();
            answers.question = widgets::MsgButton::No;
            c.B_Sair->click();
        }));
    }));
    QCOMPARE(numerosDoGta(plant), salvos);
    QCOMPARE(caixaDepois, QString());
    QCOMPARE(estadoDepois, db::Query::State::Insert);
    QCOMPARE(sonsOuvidos, QList<Sound>(salvos.size(), Sound::Saved));
    QVERIFY2(avisos.isEmpty(), qPrintable(avisos.join('|')));
    QVERIFY2(answers.errors.isEmpty(), qPrintable(answers.errors.join('|')));
}

// While another window of the dialog waits for the user, the reader goes on: readings past the
// queue's bound are dropped and, once the window is closed, the user is told how many; a flood of
// noise is told once, not once a packet; the readings kept are saved in order.
void TestDiaRegister::readerWhileAWindowIsUp()
{
    Plant plant;
    Answers answers;
    avancaSequencia(plant);
    PtyPair pty;
    Tela tela(plant);
    QVERIFY(leitorNaPty(pty, tela));

    constexpr int leituras = 300;
    constexpr int ruidos = 2000;
    QStringList esperados, avisos;
    bool caixaViu = false;
    QVERIFY(tela.abre(detalhetest::kGta, [&](TF_LotesRastreadosD7Detalhe& d) {
        QVERIFY(tela.captura(d.RegistroDia->B_Adiciona, [&](TF_LotesRastreadosD7DetalheDia& c) {
            QTRY_VERIFY(c.ComLed1->isLit());
            QSignalSpy chegadas(c.ComPort1, &widgets::SerialReader::reading);
            QDialog caixa(&c);
            testkit::ModalDriver enquanto(&caixa, [&](QWidget*) {
                QByteArray fluxo;
                for (int i = 0; i < leituras; ++i) {
                    const QByteArray n = "076" + QByteArray::number(i).rightJustified(12, '0');
                    fluxo += n + "\r\n";
                    if (i < lots::ReadingQueue::Capacity)
                        esperados << QStringLiteral("0") + QString::fromLatin1(n);
                    // noise between the readings, of no DIA's length
                    for (int k = 0; k < ruidos / leituras + 1; ++k)
                        fluxo += "\xfe\x80" + QByteArray::number(i * 10 + k) + "#\r\n";
                }
                QVERIFY(pty.write(fluxo));
                QTRY_VERIFY_WITH_TIMEOUT(chegadas.size() >= leituras + ruidos, 30000);
                caixaViu = numerosDoGta(plant).isEmpty() && answers.texts().isEmpty();
                caixa.accept();
            });
            caixa.exec();
            QElapsedTimer depois;
            depois.start();
            QTRY_COMPARE_WITH_TIMEOUT(numerosDoGta(plant).size(), int(lots::ReadingQueue::Capacity), 60000);
            qInfo("%d readings saved %lld ms after the window closed", int(lots::ReadingQueue::Capacity),
                  depois.elapsed());
            avisos = answers.texts();
            answers.question = widgets::MsgButton::No;
            c.B_Sair->click();
        }));
    }));
    QVERIFY2(caixaViu, "readings were handled while the window was up");
    QCOMPARE(numerosDoGta(plant), esperados);
    QCOMPARE(avisos.size(), 2);
    QVERIFY2(avisos.at(0).contains(kPerdidas) && avisos.at(0).contains(QString::number(leituras - lots::ReadingQueue::Capacity)),
             qPrintable(avisos.at(0)));
    QVERIFY2(avisos.at(1).startsWith(kRuido), qPrintable(avisos.at(1)));
    QVERIFY2(answers.errors.isEmpty(), qPrintable(answers.errors.join('|')));
}

// The scanner as a real keyboard: xdotool types two DIAs' numbers and Enter, 2 ms a key, into the
// capture dialog on an X server (the run under xvfb-run, registered beside the others). Both are
// saved as readings, in order, with no key lost.
void TestDiaRegister::scannerTypedByXdotool()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs an X server: the run of this test under xvfb-run does this one");
    const QString xdotool = QStandardPaths::findExecutable(QStringLiteral("xdotool"));
    QVERIFY2(!xdotool.isEmpty(), "xdotool is not installed (scripts/install-deps.sh)");
    Plant plant;
    Answers answers;
    avancaSequencia(plant);
    Tela tela(plant);
    QStringList avisos;
    int saida = -1;
    QVERIFY(tela.abre(detalhetest::kGta, [&](TF_LotesRastreadosD7Detalhe& d) {
        QVERIFY(tela.captura(d.RegistroDia->B_Adiciona, [&](TF_LotesRastreadosD7DetalheDia& c) {
            c.raise();
            c.activateWindow();
            QTRY_VERIFY(c.isActiveWindow());
            QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(c.DBEdit3));
            QProcess digitador;
            // each DIA: its digits, then Enter, as the scanner's keyboard sends them
            QStringList teclas{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("2")};
            for (const char* codigo : {"0076000001234567", "076000000765432"}) {
                for (const char* k = codigo; *k; ++k)
                    teclas << QString(QLatin1Char(*k));
                teclas << QStringLiteral("Return");
            }
            digitador.start(xdotool, teclas);
            QVERIFY2(digitador.waitForStarted(5000), qPrintable(digitador.errorString()));
            QTRY_COMPARE_WITH_TIMEOUT(numerosDoGta(plant).size(), 2, 20000);
            QTRY_VERIFY(digitador.state() == QProcess::NotRunning);
            saida = digitador.exitCode();
            QTRY_COMPARE(c.DBEdit3->text(), QString());
            avisos = answers.texts();
            answers.question = widgets::MsgButton::No;
            c.B_Sair->click();
        }));
    }));
    QCOMPARE(saida, 0);
    QCOMPARE(numerosDoGta(plant), (QStringList{"0076000001234567", "0076000000765432"}));
    QVERIFY2(avisos.isEmpty(), qPrintable(avisos.join('|')));
    QVERIFY2(answers.errors.isEmpty(), qPrintable(answers.errors.join('|')));
}

void TestDiaRegister::boxForms_data()
{
    QTest::addColumn<QString>("digitado");
    QTest::addColumn<QString>("salvo"); // empty: refused with the reason
    QTest::newRow("country, blank, national number") << "982 000001088420" << "0982000001088420";
    QTest::newRow("underscore") << "982_000001088420" << "0982000001088420";
    QTest::newRow("long form") << "A0000000964000000123456" << "0964000000123456";
    QTest::newRow("hexadecimal") << "8000F58000109BA4" << "0982000001088420";
    QTest::newRow("an older layout, as typed") << "10000000000001" << "10000000000001";
    QTest::newRow("spreadsheet") << "9.82E+14" << QString();
    QTest::newRow("digits lost") << "982 00000108842" << QString();
}

// The number box typed by hand and saved with "&Grava" goes through the same normaliser as a
// reading: a tag's form is stored as its 16 digits, a number whose digits were lost is refused
// with its reason (not the length message) and nothing is stored.
void TestDiaRegister::boxForms()
{
    QFETCH(QString, digitado);
    QFETCH(QString, salvo);
    Plant plant;
    Answers answers;
    avancaSequencia(plant);
    Tela tela(plant);
    QStringList avisos;
    QVERIFY(tela.abre(detalhetest::kGta, [&](TF_LotesRastreadosD7Detalhe& d) {
        QVERIFY(tela.captura(d.RegistroDia->B_Adiciona, [&](TF_LotesRastreadosD7DetalheDia& c) {
            digita(c.DBEdit3, digitado);
            c.B_Grava->click();
            QApplication::processEvents();
            avisos = answers.texts();
            answers.question = widgets::MsgButton::No;
            if (c.isVisible())
                c.B_Sair->click();
        }));
    }));
    if (salvo.isEmpty()) {
        QVERIFY(numerosDoGta(plant).isEmpty());
        QCOMPARE(avisos, QStringList{lots::TagReading::of(digitado).reason});
    } else {
        QCOMPARE(numerosDoGta(plant), QStringList{salvo});
        QVERIFY2(avisos.isEmpty(), qPrintable(avisos.join('|')));
    }
    QVERIFY2(answers.errors.isEmpty(), qPrintable(answers.errors.join('|')));
}

void TestDiaRegister::readingKeepsTypedValue_data()
{
    QTest::addColumn<QString>("caixa"); // the box left with the focus in it
    QTest::newRow("birth date") << "dbDataNascimento";
    QTest::newRow("age in months") << "dbIdadeMeses";
}

// A value typed into a box that still has the focus when a reading arrives belongs to the DIA the
// reading saves, as it does for "&Grava" and "&Novo".
void TestDiaRegister::readingKeepsTypedValue()
{
    QFETCH(QString, caixa);
    Plant plant;
    Answers answers;
    avancaSequencia(plant);
    Tela tela(plant);
    Leitor leitor(tela);
    QVERIFY(leitor.iniciado);
    const QDate nascimento = plant.today.addMonths(-14).addDays(-1);
    const bool data = caixa == QLatin1String("dbDataNascimento");
    QString mostrado;
    QVERIFY(tela.abre(detalhetest::kGta, [&](TF_LotesRastreadosD7Detalhe& d) {
        QVERIFY(tela.captura(d.RegistroDia->B_Adiciona, [&](TF_LotesRastreadosD7DetalheDia& c) {
            QTRY_VERIFY(c.ComLed1->isLit());
            if (data) {
                c.dbDataNascimento->setFocus(Qt::OtherFocusReason);
                c.dbDataNascimento->selectAll();
                QTest::keyClick(c.dbDataNascimento, Qt::Key_Delete);
                QTest::keyClicks(c.dbDataNascimento, nascimento.toString(QStringLiteral("ddMMyyyy")));
            } else {
                c.dbIdadeMeses->setFocus(Qt::OtherFocusReason);
                c.dbIdadeMeses->selectAll();
                QTest::keyClicks(c.dbIdadeMeses, QStringLiteral("26"));
            }
            leitor.pty.write("76000000000001\r\n");
            QTRY_COMPARE(numerosDoGta(plant), QStringList{QStringLiteral("76000000000001")});
            QTRY_COMPARE(tela.dia().state(), db::Query::State::Insert);
            mostrado = c.dbDataNascimento->text();
            answers.question = widgets::MsgButton::No;
            c.B_Sair->click();
        }));
    }));
    const db::ResultSet salvo = plant.db().query(QStringLiteral("SELECT DATA_NASCIMENTO, IDADE_MESES FROM TAVRO_PEC.DIA"));
    if (data) {
        QCOMPARE(salvo.value(0, QStringLiteral("DATA_NASCIMENTO")).toDateTime().date(), nascimento);
        QCOMPARE(salvo.value(0, QStringLiteral("IDADE_MESES")).toInt(), 14);
        // the next DIA carries it, and the box shows it
        QCOMPARE(mostrado, nascimento.toString(QStringLiteral("dd/MM/yyyy")));
    } else {
        QVERIFY(salvo.value(0, QStringLiteral("DATA_NASCIMENTO")).isNull());
        QCOMPARE(salvo.value(0, QStringLiteral("IDADE_MESES")).toInt(), 26);
    }
    // nothing refused, nothing asked: the next DIA, begun with these values, holds nothing typed
    QVERIFY2(answers.texts().isEmpty(), qPrintable(answers.texts().join('|')));
    QVERIFY2(answers.errors.isEmpty(), qPrintable(answers.errors.join('|')));
}

// A reading's save asks about the age while the breed list is open: the box closes the list under
// it. That closing is no "finish the DIA" of the user's: the DIA is saved once, by the reading.
void TestDiaRegister::breedListClosedUnderBox()
{
    Plant plant;
    Answers answers;
    insereRaca(plant, 7, QStringLiteral("Nelore"));
    avancaSequencia(plant);
    Tela tela(plant);
    Leitor leitor(tela);
    QVERIFY(leitor.iniciado);
    const QDate nascimento = plant.today.addMonths(-27).addDays(-3);
    int perguntas = 0;
    QVERIFY(tela.abre(detalhetest::kGta, [&](TF_LotesRastreadosD7Detalhe& d) {
        QVERIFY(tela.captura(d.RegistroDia->B_Adiciona, [&](TF_LotesRastreadosD7DetalheDia& c) {
            QTRY_VERIFY(c.ComLed1->isLit());
            digita(c.dbDataNascimento, nascimento.toString(QStringLiteral("ddMMyyyy")));
            c.dbIdadeMeses->setFocus(Qt::OtherFocusReason);
            c.dbIdadeMeses->selectAll();
            QTest::keyClicks(c.dbIdadeMeses, QStringLiteral("26"));
            detalhetest::leave(c.dbIdadeMeses);
            c.dbLkpRaca->setFocus(Qt::OtherFocusReason);
            c.dbLkpRaca->showPopup();
            QApplication::processEvents();
            QVERIFY(c.dbLkpRaca->view()->isVisible());
            CaixaAberta caixa([&](const widgets::MessageRequest& r) {
                if (r.title != QStringLiteral(".:: Advertência ::."))
                    return;
                ++perguntas;
                c.dbLkpRaca->hidePopup();
                QTest::qWait(30);
            });
            answers.question = widgets::MsgButton::Yes;
            leitor.pty.write("76000000000002\r\n");
            QTRY_COMPARE(numerosDoGta(plant), QStringList{QStringLiteral("76000000000002")});
            QTRY_COMPARE(tela.dia().state(), db::Query::State::Insert);
            QTest::qWait(30);
            QCOMPARE(tela.dia().state(), db::Query::State::Insert);
            answers.question = widgets::MsgButton::No;
            c.B_Sair->click();
        }));
    }));
    QCOMPARE(numerosDoGta(plant), QStringList{QStringLiteral("76000000000002")});
    QCOMPARE(plant.scalar(QStringLiteral("SELECT IDADE_MESES FROM TAVRO_PEC.DIA")).toInt(), 26);
    QVERIFY2(perguntas == 1, qPrintable(answers.texts().join('|')));
    QVERIFY2(answers.errors.isEmpty(), qPrintable(answers.errors.join('|')));
}

// The reader sends while a box of the user's save is up: the readings wait, shown in the dialog,
// and are handled in order as soon as the box is gone, with no later reading to push them.
void TestDiaRegister::readingsWhileBoxUp()
{
    Plant plant;
    Answers answers;
    insereDia(plant, 1, QStringLiteral("10000000000001"));
    Tela tela(plant);
    Leitor leitor(tela);
    QVERIFY(leitor.iniciado);
    QString filaDuranteCaixa, filaDepois = QStringLiteral("?");
    QStringList mensagens;
    QVERIFY(tela.abre(detalhetest::kGta, [&](TF_LotesRastreadosD7Detalhe& d) {
        QVERIFY(tela.captura(d.RegistroDia->B_Adiciona, [&](TF_LotesRastreadosD7DetalheDia& c) {
            QTRY_VERIFY(c.ComLed1->isLit());
            c.DBEdit3->setFocus(Qt::OtherFocusReason);
            QTest::keyClicks(c.DBEdit3, QStringLiteral("1234567890123"));
            {
                CaixaAberta caixa([&](const widgets::MessageRequest& r) {
                    if (r.text != kTamanho || !filaDuranteCaixa.isEmpty())
                        return;
                    leitor.pty.write("10000000000001\r\n76000000000003\r\n76000000000004\r\n");
                    esperaAte([&] { return filaMostrada(c).contains(QLatin1String("76000000000004")); });
                    filaDuranteCaixa = filaMostrada(c);
                    savePicture(&c, QStringLiteral("capture_readings_waiting"));
                    if (filaDuranteCaixa.isEmpty())
                        filaDuranteCaixa = QStringLiteral("(not shown)");
                });
                c.B_Grava->click();
            }
            QTRY_COMPARE(numerosDoGta(plant).mid(1),
                         (QStringList{QStringLiteral("76000000000003"), QStringLiteral("76000000000004")}));
            QTRY_COMPARE(tela.dia().state(), db::Query::State::Insert);
            filaDepois = filaMostrada(c);
            mensagens = answers.texts();
            answers.question = widgets::MsgButton::No;
            c.B_Sair->click();
        }));
    }));
    QVERIFY2(filaDuranteCaixa.contains(QLatin1String("10000000000001"))
                 && filaDuranteCaixa.contains(QLatin1String("76000000000003")),
             qPrintable(filaDuranteCaixa));
    QVERIFY2(filaDepois.isEmpty(), qPrintable(filaDepois));
    QCOMPARE(mensagens, (QStringList{kTamanho, kJaExiste}));
    QVERIFY2(answers.errors.isEmpty(), qPrintable(answers.errors.join('|')));
}

// After a save the next DIA cannot be begun (its number cannot be drawn): nothing on the dialog
// edits the DIA just saved, the reading that came after it stays shown, and leaving asks before it
// is given up.
void TestDiaRegister::nextRowNotBegun()
{
    Plant plant;
    Answers answers;
    avancaSequencia(plant);
    Tela tela(plant);
    Leitor leitor(tela);
    QVERIFY(leitor.iniciado);
    QString fila;
    bool editavel = true, ficouAoGravar = false, saiu = false;
    QStringList mensagens;
    QVERIFY(tela.abre(detalhetest::kGta, [&](TF_LotesRastreadosD7Detalhe& d) {
        QVERIFY(tela.captura(d.RegistroDia->B_Adiciona, [&](TF_LotesRastreadosD7DetalheDia& c) {
            QTRY_VERIFY(c.ComLed1->isLit());
            quebraSequencia(plant);
            leitor.pty.write("76000000000005\r\n76000000000006\r\n");
            QTRY_COMPARE(numerosDoGta(plant), QStringList{QStringLiteral("76000000000005")});
            // the second reading tried the next row again, and failed as the first
            QTRY_COMPARE(answers.errors.size(), 2);
            fila = filaMostrada(c);
            // typing reaches no field of the saved DIA
            c.DBEdit3->setFocus(Qt::OtherFocusReason);
            QTest::keyClicks(c.DBEdit3, QStringLiteral("99"));
            editavel = c.DBEdit3->isEnabled() && c.DBEdit3->isVisibleTo(&c) && c.dbDataNascimento->isEnabled()
                       && tela.dia().state() != db::Query::State::Browse;
            answers.question = widgets::MsgButton::No; // keep the reading: stay
            c.B_Grava->click();
            ficouAoGravar = c.isVisible();
            mensagens = answers.texts();
            answers.question = widgets::MsgButton::Yes; // give it up and leave
            c.B_Sair->click();
            saiu = !c.isVisible();
        }));
    }));
    QVERIFY2(fila.contains(QLatin1String("76000000000006")), qPrintable(fila));
    QVERIFY(!editavel);
    QCOMPARE(numerosDoGta(plant), QStringList{QStringLiteral("76000000000005")});
    QVERIFY(ficouAoGravar);
    QVERIFY(saiu);
    QVERIFY2(!mensagens.isEmpty() && mensagens.first().contains(QLatin1String("76000000000006")),
             qPrintable(mensagens.join('|')));
    for (const QString& e : answers.errors)
        QVERIFY2(e.contains(QLatin1String("SQ_DIA"), Qt::CaseInsensitive), qPrintable(e));
}

// "&Sair" with an unsaved DIA, Yes to save it, and the save refuses: the dialog stays with the
// reader on, and the next reading is taken.
void TestDiaRegister::leaveRefusedKeepsReader()
{
    Plant plant;
    Answers answers;
    avancaSequencia(plant);
    Tela tela(plant);
    Leitor leitor(tela);
    QVERIFY(leitor.iniciado);
    bool ficou = false, ligado = false;
    QVERIFY(tela.abre(detalhetest::kGta, [&](TF_LotesRastreadosD7Detalhe& d) {
        QVERIFY(tela.captura(d.RegistroDia->B_Adiciona, [&](TF_LotesRastreadosD7DetalheDia& c) {
            QTRY_VERIFY(c.ComLed1->isLit());
            c.DBEdit3->setFocus(Qt::OtherFocusReason);
            QTest::keyClicks(c.DBEdit3, QStringLiteral("1234567890123"));
            answers.question = widgets::MsgButton::Yes;
            c.B_Sair->click();
            ficou = c.isVisible();
            ligado = c.ComPort1->isOpen() && c.ComLed1->isLit();
            leitor.pty.write("76000000000007\r\n");
            QTRY_COMPARE(numerosDoGta(plant), QStringList{QStringLiteral("76000000000007")});
            answers.question = widgets::MsgButton::No;
            c.B_Sair->click();
        }));
    }));
    QVERIFY(ficou);
    QVERIFY(ligado);
    QVERIFY2(answers.texts().contains(kTamanho), qPrintable(answers.texts().join('|')));
    QVERIFY2(answers.errors.isEmpty(), qPrintable(answers.errors.join('|')));
}

void TestDiaRegister::rightsAfterReopening_data()
{
    QTest::addColumn<int>("permite"); // PERMITE_ALTERAR_DIA
    QTest::newRow("not allowed after slaughter") << 0;
    QTest::newRow("allowed after slaughter") << 1;
}

// A closed permit whose receipt's slaughter has begun, reopened on the D.I.A. page: the page's
// rights are those of an open permit at once, as when it is opened open.
void TestDiaRegister::rightsAfterReopening()
{
    QFETCH(int, permite);
    Plant plant;
    Answers answers;
    plant.exec(QStringLiteral("UPDATE TAVRO_PEC.PARAMETROS SET PERMITE_ALTERAR_DIA = :P"), db::Params().setInteger("P", permite));
    plant.setGta(detalhetest::kGta, "FECHADO", 1);
    insereDia(plant, 1, QStringLiteral("10000000000001"));
    insereDia(plant, 2, QStringLiteral("10000000000002"));
    insereDia(plant, 9, QStringLiteral("90000000000009"), detalhetest::kGta1995);
    registraAbate(plant, 1, 9);
    Tela tela(plant);
    QList<bool> antes, depois;
    bool editavel = !permite;
    QVERIFY(tela.abre(detalhetest::kGta, [&](TF_LotesRastreadosD7Detalhe& d) {
        DiaRegister& r = *d.RegistroDia;
        antes = {r.B_Adiciona->isEnabled(), r.B_AlteraDIA->isEnabled(), r.B_Exclui->isEnabled()};
        answers.question = widgets::MsgButton::Yes;
        d.btnFechar->click(); // "&Reabrir"
        QCOMPARE(d.btnFechar->text(), QStringLiteral("&Fechar"));
        QApplication::processEvents();
        depois = {r.B_Adiciona->isEnabled(), r.B_AlteraDIA->isEnabled(), r.B_Exclui->isEnabled()};
        const QModelIndex cell = r.DTVDia->tableModel()->index(0, DiaRegister::ColDesclassificado);
        editavel = cell.flags() & Qt::ItemIsUserCheckable;
        answers.question = widgets::MsgButton::No;
    }));
    QCOMPARE(antes, (QList<bool>{false, false, false}));
    const bool livre = permite == 1;
    QCOMPARE(depois, (QList<bool>{livre, livre, livre}));
    QCOMPARE(editavel, livre);
    QVERIFY2(answers.errors.isEmpty(), qPrintable(answers.errors.join('|')));
}

// A breed removed by another station after it was chosen: the warning is the capture dialog's.
void TestDiaRegister::unknownBreedOverDialog()
{
    Plant plant;
    Answers answers;
    avancaSequencia(plant);
    insereRaca(plant, 7, QStringLiteral("Nelore"));
    Tela tela(plant);
    QString texto;
    QPointer<QWidget> pai;
    TF_LotesRastreadosD7DetalheDia* dialogo = &tela.dialogo();
    QVERIFY(tela.abre(detalhetest::kGta, [&](TF_LotesRastreadosD7Detalhe& d) {
        QVERIFY(tela.captura(d.RegistroDia->B_Adiciona, [&](TF_LotesRastreadosD7DetalheDia& c) {
            digita(c.DBEdit3, QStringLiteral("76000000000008"));
            c.dbLkpRaca->setKeyValue(7);
            plant.exec(QStringLiteral("DELETE FROM TAVRO_PEC.RACA WHERE ID_RACA = 7"));
            {
                // the box itself, on the screen
                const widgets::MessageService::Responder antes = widgets::MessageService::setResponder({});
                testkit::ModalDriver caixa(testkit::ModalDriver::modal<QMessageBox>(), testkit::ModalDriver::on<QMessageBox>([&](QMessageBox& m) {
                    texto = m.text();
                    pai = m.parentWidget();
                }), {.leftOpen = testkit::ModalDriver::LeftOpen::Reject});
                c.B_Grava->click();
                widgets::MessageService::setResponder(antes);
                QVERIFY(caixa.ran());
            }
            answers.question = widgets::MsgButton::No;
            if (c.isVisible())
                c.B_Sair->click();
        }));
    }));
    QCOMPARE(texto, QStringLiteral("Atenção! Raça não Cadastrada!"));
    QCOMPARE(pai.data(), static_cast<QWidget*>(dialogo));
}


void TestDiaRegister::sexShownOnce_data()
{
    QTest::addColumn<int>("item");
    QTest::addColumn<QString>("mostrado");

    QTest::newRow("none") << -1 << "";
    QTest::newRow("male") << 0 << "Macho";
    QTest::newRow("female") << 1 << "Fêmea";
}

void TestDiaRegister::sexShownOnce()
{
    // One animal, one description: the "Sexo" cell reads the same right after the capture and
    // after the page is loaded again.
    QFETCH(int, item);
    QFETCH(QString, mostrado);
    Plant plant;
    Answers answers;
    Tela tela(plant);
    const auto celula = [](DiaRegister& r) {
        QAbstractItemModel* m = r.DTVDia->tableModel();
        return m->rowCount() == 1 ? m->index(0, DiaRegister::ColSexo).data().toString() : QStringLiteral("?");
    };
    QString antes, depois;
    QVERIFY(tela.abre(detalhetest::kGta, [&](TF_LotesRastreadosD7Detalhe& d) {
        QVERIFY(tela.captura(d.RegistroDia->B_Adiciona, [&](TF_LotesRastreadosD7DetalheDia& c) {
            digita(c.DBEdit3, QStringLiteral("11111111111111"));
            if (item >= 0)
                c.dbRgSexo->setItemIndex(item);
            c.B_Grava->click();
            answers.question = widgets::MsgButton::No;
            c.B_Sair->click();
        }));
        antes = celula(*d.RegistroDia);
    }));
    QVERIFY(tela.abre(detalhetest::kGta, [&](TF_LotesRastreadosD7Detalhe& d) { depois = celula(*d.RegistroDia); }));
    QCOMPARE(antes, mostrado);
    QCOMPARE(depois, mostrado);
    QVERIFY2(answers.errors.isEmpty(), qPrintable(answers.errors.join('|')));
}

void TestDiaRegister::femaleKeyAndNoSexWord()
{
    Plant plant;
    Answers answers;
    Tela tela(plant);
    QString sexo, foco, palavra, palavraDepois;
    bool avisado = false, avisadoDepois = true;
    QVERIFY(tela.abre(detalhetest::kGta, [&](TF_LotesRastreadosD7Detalhe& d) {
        QVERIFY(tela.captura(d.RegistroDia->B_Adiciona, [&](TF_LotesRastreadosD7DetalheDia& c) {
            auto* semSexo = c.findChild<QLabel*>(QStringLiteral("lblSemSexo"));
            QVERIFY(semSexo);
            // the first DIA goes without a sex: the dialog says so
            digita(c.DBEdit3, QStringLiteral("11111111111111"));
            c.B_Novo->click();
            avisado = semSexo->isVisible();
            palavra = semSexo->text();
            // Shift+F3 gives Fêmea and the typing goes on with the birth date
            c.DBEdit3->setFocus();
            QTest::keyClick(c.DBEdit3, Qt::Key_F3, Qt::ShiftModifier);
            sexo = tela.dia().fieldByName("SEXO")->asString();
            foco = QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
            digita(c.DBEdit3, QStringLiteral("22222222222222"));
            c.B_Novo->click();
            avisadoDepois = semSexo->isVisible();
            palavraDepois = semSexo->text();
            answers.question = widgets::MsgButton::No;
            c.B_Sair->click();
        }));
    }));
    QVERIFY(avisado);
    QVERIFY2(palavra.contains(QStringLiteral("11111111111111")), qPrintable(palavra));
    QCOMPARE(sexo, QStringLiteral("F"));
    QCOMPARE(foco, QStringLiteral("dbDataNascimento"));
    QVERIFY(!avisadoDepois);
    QVERIFY(palavraDepois.isEmpty());
    const db::ResultSet salvo =
        plant.db().query(QStringLiteral("SELECT SEXO FROM TAVRO_PEC.DIA WHERE NUMERO_DIA = '22222222222222'"));
    QCOMPARE(salvo.value(0, QStringLiteral("SEXO")).toString(), QStringLiteral("F"));
    QVERIFY2(answers.errors.isEmpty(), qPrintable(answers.errors.join('|')));
}

void TestDiaRegister::blankRowLeftInPeace_data()
{
    QTest::addColumn<bool>("depoisDeUm");
    QTest::addColumn<QString>("digitado");
    QTest::addColumn<bool>("pergunta");

    QTest::newRow("opened, nothing typed") << false << "" << false;
    QTest::newRow("after a saved DIA, nothing typed") << true << "" << false;
    QTest::newRow("a number typed") << true << "33333333333333" << true;
}

void TestDiaRegister::blankRowLeftInPeace()
{
    // The blank row the dialog begins is not the user's: leaving it asks nothing. A number typed is.
    QFETCH(bool, depoisDeUm);
    QFETCH(QString, digitado);
    QFETCH(bool, pergunta);
    Plant plant;
    Answers answers;
    Tela tela(plant);
    int perguntas = -1;
    bool fechado = false;
    QVERIFY(tela.abre(detalhetest::kGta, [&](TF_LotesRastreadosD7Detalhe& d) {
        QVERIFY(tela.captura(d.RegistroDia->B_Adiciona, [&](TF_LotesRastreadosD7DetalheDia& c) {
            if (depoisDeUm) {
                digita(c.DBEdit3, QStringLiteral("11111111111111"));
                c.dbRgSexo->setItemIndex(0);
                c.B_Novo->click();
            }
            if (!digitado.isEmpty())
                QTest::keyClicks(c.DBEdit3, digitado, Qt::NoModifier, 40);
            answers.MessageAnswers::clear();
            answers.question = widgets::MsgButton::No;
            c.B_Sair->click();
            perguntas = int(answers.texts().count(QStringLiteral("Dados alterados. Deseja gravar o registro?")));
            fechado = !c.isVisible();
        }));
    }));
    QCOMPARE(perguntas, pergunta ? 1 : 0);
    QVERIFY(fechado);
    QCOMPARE(numerosDoGta(plant).size(), depoisDeUm ? 1 : 0);
    QVERIFY2(answers.errors.isEmpty(), qPrintable(answers.errors.join('|')));
}

void TestDiaRegister::footerCountsRecords()
{
    // The footer counts the permit's DIAs: the row begun in the capture dialog is none until saved.
    Plant plant;
    Answers answers;
    for (int i = 1; i <= 3; ++i)
        insereDia(plant, i, numero(i, 16));
    Tela tela(plant);
    QStringList rodapes;
    QVERIFY(tela.abre(detalhetest::kGta, [&](TF_LotesRastreadosD7Detalhe& d) {
        DiaRegister& r = *d.RegistroDia;
        QVERIFY(tela.captura(r.B_Adiciona, [&](TF_LotesRastreadosD7DetalheDia& c) {
            rodapes << r.DTVDia->footerText(DiaRegister::ColNumeroDia) << r.lblQtdeDia->text();
            digita(c.DBEdit3, QStringLiteral("11111111111111"));
            c.B_Novo->click();
            rodapes << r.DTVDia->footerText(DiaRegister::ColNumeroDia);
            c.B_Sair->click();
        }));
        rodapes << r.DTVDia->footerText(DiaRegister::ColNumeroDia);
    }));
    QCOMPARE(rodapes, (QStringList{"Total : 3", "3 de 20", "Total : 4", "Total : 4"}));
    QVERIFY2(answers.errors.isEmpty(), qPrintable(answers.errors.join('|')));
}

void TestDiaRegister::keyboardBackAfterEscNo()
{
    // Esc in the capture dialog, "Não" to keeping the DIA typed: the register has the keyboard again.
    Plant plant;
    Answers answers;
    Tela tela(plant);
    QString foco;
    bool ativa = false;
    QVERIFY(tela.abre(detalhetest::kGta, [&](TF_LotesRastreadosD7Detalhe& d) {
        QVERIFY(tela.captura(d.RegistroDia->B_Adiciona, [&](TF_LotesRastreadosD7DetalheDia& c) {
            QTest::keyClicks(c.DBEdit3, QStringLiteral("11111111111111"), Qt::NoModifier, 40);
            answers.question = widgets::MsgButton::No;
            QTest::keyClick(c.DBEdit3, Qt::Key_Escape);
        }));
        QVERIFY(answers.texts().contains(QStringLiteral("Dados alterados. Deseja gravar o registro?")));
        QTRY_VERIFY(QApplication::activeWindow() == &d);
        ativa = true;
        const auto focado = [] { return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(); };
        QTRY_COMPARE(focado(), QStringLiteral("DTVDia"));
        foco = focado();
    }));
    QVERIFY(ativa);
    QCOMPARE(foco, QStringLiteral("DTVDia"));
    QVERIFY(numerosDoGta(plant).isEmpty());
    QVERIFY2(answers.errors.isEmpty(), qPrintable(answers.errors.join('|')));
}

// Supplies the main function with the application object that the widgets need. The include after
// it brings in the generated code of the test class, which is declared in this source file and not
// in a header.
QTEST_MAIN(TestDiaRegister)
#include "tst_diaregister.moc"

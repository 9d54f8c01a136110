// Hostile text through the boxes of the traced-lots screens that reach a statement: the list's DIA
// number, the GTA screen's text and number edits, and the transfer dialog's receipt. Each value is
// pasted as a user would paste it; what the server receives is compared with what it receives for
// a plain value: only the bound values may differ. Nothing crashes, a refused value is told to the
// user, and an accepted one reads back from the database as the box shows it.

#include "tst_lotesdetalhe_support.h"

#include "HostileText.h"

#include "lots/TF_LotesRastreadosTransferir.h"
#include "widgets/DBEdit.h"

#include <QCheckBox>
#include <QLabel>
#include <QClipboard>
#include <QGuiApplication>
#include <QSet>
#include <QToolButton>
#include <QtTest>

using detalhetest::Answers;
using detalhetest::OnModal;
using detalhetest::Plant;
using lots::TF_LotesRastreadosD7;
using lots::TF_LotesRastreadosD7Detalhe;
using lots::TF_LotesRastreadosTransferir;

namespace {

const QString kNaoEncontrada =
    QStringLiteral("GTA não encontrada! Verifique se o Número do DIA foi digitado corretamente. ");

void hostileRows()
{
    QTest::addColumn<QString>("value");
    for (const auto& [name, value] : hostile::values())
        QTest::newRow(qPrintable(name)) << value;
}

// Pastes text over what the box holds, as Ctrl+V does.
void paste(QLineEdit* e, const QString& text)
{
    QGuiApplication::clipboard()->setText(text);
    e->setFocus(Qt::OtherFocusReason);
    e->selectAll();
    QTest::keyClick(e, Qt::Key_V, Qt::ControlModifier);
}

// Every statement of one run is one that the plain run sent as well.
QStringList strangers(const QStringList& odd, const QStringList& plain)
{
    const QSet<QString> known(plain.begin(), plain.end());
    QStringList out;
    for (const QString& s : odd)
        if (!known.contains(s))
            out << s;
    return out;
}

// Whether a run bound exactly this value somewhere.
bool bound(const RecordingConnection& r, const QString& value)
{
    for (const QList<QVariant>& b : r.binds)
        for (const QVariant& v : b)
            if (v.typeId() == QMetaType::QString && v.toString() == value)
                return true;
    return false;
}

struct List {
    List()
    {
        list.show();
        QApplication::processEvents();
    }
    // Opens the permit with "&Altera" and runs steps in the GTA screen; a screen the steps leave
    // open is left without saving.
    bool alter(qint64 idGta, const std::function<void(TF_LotesRastreadosD7Detalhe&)>& steps)
    {
        if (!list.MainTable->locate(QStringLiteral("ID_GTA"), idGta))
            return false;
        OnModal<TF_LotesRastreadosD7Detalhe> driver([&](TF_LotesRastreadosD7Detalhe& d) {
            d.activateWindow();
            QApplication::setActiveWindow(&d);
            QApplication::processEvents();
            steps(d);
            if (d.isVisible()) {
                widgets::MessageService::setResponder(
                    [](const widgets::MessageRequest&) { return widgets::MsgButton::No; });
                d.B_Sair->click();
            }
        });
        list.findChild<QToolButton*>(QStringLiteral("B_Altera"))->click();
        return driver.ran();
    }
    TF_LotesRastreadosD7 list;
};

} // namespace

class TestHostileInput : public QObject {
    Q_OBJECT

private slots:
    void listDiaNumber_data();
    void listDiaNumber();
    void gtaEdits_data();
    void gtaEdits();
    void transferReceipt_data();
    void transferReceipt();
};

void TestHostileInput::listDiaNumber_data() { hostileRows(); }

// The list's DIA number box (at most 17 characters): the search statement is the one a plain
// number gets, the number is bound as the box shows it, and the user is told nothing was found.
void TestHostileInput::listDiaNumber()
{
    QFETCH(QString, value);
    Plant plant;
    Answers answers;
    List l;
    auto* dia = l.list.findChild<QCheckBox*>(QStringLiteral("cb_DIA"));
    auto* edt = l.list.findChild<QLineEdit*>(QStringLiteral("edtDIA"));
    QVERIFY(dia && edt);
    dia->setChecked(true);
    QApplication::processEvents();
    const auto search = [&](const QString& text) {
        plant.recorder.clear();
        paste(edt, text);
        detalhetest::leave(edt);
        return plant.recorder.statements;
    };
    const QStringList plain = search(QStringLiteral("07612345678901"));
    QCOMPARE(answers.texts(), QStringList{kNaoEncontrada});
    answers.MessageAnswers::clear();

    const QStringList withValue = search(value);
    const QString shown = edt->text();
    QVERIFY2(!hostile::hasControl(shown), qPrintable(shown));
    QVERIFY(shown.size() <= 17);
    QCOMPARE(withValue, plain);
    QVERIFY2(bound(plant.recorder, shown.trimmed()), qPrintable(shown));
    QCOMPARE(answers.texts(), QStringList{kNaoEncontrada});
    QVERIFY2(answers.errors.isEmpty(), qPrintable(answers.errors.join('|').left(300)));
}

void TestHostileInput::gtaEdits_data()
{
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("plainValue");
    QTest::addColumn<QString>("value");
    struct E {
        const char* edit;
        const char* column;
        const char* plain;
    };
    const E edits[] = {{"DBEdit34", "SERIE", "XY"},
                       {"DBEdit35", "UF", "GO"},
                       {"edtCodEstabelecimento", "CODIGO_ESTAB_ORIGEM", "51.000.123"},
                       {"DBEditMARCA_REBANHO", "MARCA_REBANHO", "JP"},
                       {"DBEditGUIA_RECOLHIMENTO", "GUIA_RECOLHIMENTO", "GR-77"},
                       {"DBEditOUTRO_DESCRICAO", "OUTRO_DESCRICAO", "Leptospirose"},
                       {"DBEditVACINA_OUTRA_DESCRICAO", "VACINA_OUTRA_DESCRICAO", "Raiva"},
                       {"DBEdit1", "NUMERO_GTA", "777"},
                       {"DBEdit33", "VALOR_GTA", "12"}};
    for (const E& e : edits)
        for (const auto& [name, value] : hostile::values())
            QTest::newRow(qPrintable(QString::fromLatin1(e.edit) + QStringLiteral(", ") + name))
                << QString::fromLatin1(e.edit) << QString::fromLatin1(e.column) << QString::fromLatin1(e.plain) << value;
}

// The GTA screen's edits: the value is pasted, the box left and the permit saved with "&Grava".
// The save sends no statement that saving a plain value does not send; a value the permit takes
// reads back from the database as the box shows it (no control character, no more than the
// column holds); a value it refuses is told and leaves the stored permit as it was.
void TestHostileInput::gtaEdits()
{
    QFETCH(QString, edit);
    QFETCH(QString, column);
    QFETCH(QString, plainValue);
    QFETCH(QString, value);
    Plant plant;
    Answers answers;
    List l;
    const auto save = [&](const QString& text, QString* shown, bool* saved) -> QStringList {
        plant.recorder.clear();
        const bool opened = l.alter(detalhetest::kGta, [&](TF_LotesRastreadosD7Detalhe& d) {
            auto* e = d.findChild<widgets::DBEdit*>(edit);
            QVERIFY(e);
            paste(e, text);
            detalhetest::leave(e);
            *shown = e->text();
            d.B_Grava->click();
            QApplication::processEvents();
            *saved = !d.isVisible();
        });
        if (!opened)
            return {QStringLiteral("<the GTA screen did not open>")};
        return plant.recorder.statements;
    };
    QString shown;
    bool saved = false;
    const QStringList plain = save(plainValue, &shown, &saved);
    QVERIFY2(saved, qPrintable(answers.texts().join('|') + answers.errors.join('|')));
    QCOMPARE(plant.gtaColumn(detalhetest::kGta, column.toLatin1().constData()).toString(), plainValue);
    QVERIFY(answers.texts().isEmpty() && answers.errors.isEmpty());
    const QVariant before = plant.gtaColumn(detalhetest::kGta, column.toLatin1().constData());

    const QStringList withValue = save(value, &shown, &saved);
    QVERIFY2(strangers(withValue, plain).isEmpty(), qPrintable(strangers(withValue, plain).join('\n').left(2000)));
    QVERIFY2(!hostile::hasControl(shown), qPrintable(shown.left(80)));
    const QVariant after = plant.gtaColumn(detalhetest::kGta, column.toLatin1().constData());
    const QStringList told = answers.texts() + answers.errors;
    if (saved) {
        QVERIFY2(told.isEmpty(), qPrintable(told.join('|').left(300)));
        QCOMPARE(after.toString(), shown.trimmed().isEmpty() ? QString() : shown);
    } else {
        QVERIFY2(!told.isEmpty(), "a value refused without a word");
        QVERIFY2(told.join('|').size() < 1000, qPrintable(told.join('|').left(300)));
        QCOMPARE(after, before);
    }
    qInfo().noquote() << (saved ? "stored:" : "refused:") << (saved ? after.toString().left(60) : told.join('|').left(200));
}

void TestHostileInput::transferReceipt_data() { hostileRows(); }

// The transfer dialog's receipt box: a receipt is a number, so nothing that is not one is handed to
// the database; the user is told, in a message of a reasonable size.
void TestHostileInput::transferReceipt()
{
    QFETCH(QString, value);
    Plant plant;
    Answers answers;
    List l;
    QStringList told, sent;
    QString target;
    QVERIFY(l.alter(detalhetest::kGta, [&](TF_LotesRastreadosD7Detalhe& d) {
        TF_LotesRastreadosTransferir t(d);
        t.v_OrdemCompra = int(detalhetest::kOrdem);
        t.v_idGTAOrigem = int(detalhetest::kGta);
        t.show();
        QApplication::setActiveWindow(&t);
        QApplication::processEvents();
        plant.recorder.clear();
        answers.MessageAnswers::clear();
        paste(t.edtRecebimento, value);
        QTest::keyClick(t.edtRecebimento, Qt::Key_Return);
        QApplication::processEvents();
        told = answers.texts();
        sent = plant.recorder.statements;
        target = t.txtRecebimento->text();
        t.hide();
    }));
    QVERIFY2(sent.isEmpty(), qPrintable(sent.join('\n').left(1000)));
    QCOMPARE(told.size(), 1);
    QVERIFY2(told.first().startsWith(QStringLiteral("Recebimento inválido")), qPrintable(told.first().left(200)));
    QVERIFY2(told.first().size() < 300, qPrintable(told.first().left(300)));
    QVERIFY(target.isEmpty());
    QVERIFY2(answers.errors.isEmpty(), qPrintable(answers.errors.join('|').left(300)));
}

QTEST_MAIN(TestHostileInput)
#include "tst_hostileinput.moc"

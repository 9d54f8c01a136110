#pragma once
// What the search dialog tests share: rows in the development tables they search and the way they
// drive a modal dialog. Message boxes, reported errors and modal windows are handled with the test
// kit (MessageAnswers, ErrorCapture, ModalDriver).

#include "ErrorCapture.h"
#include "MessageAnswers.h"
#include "ModalDriver.h"
#include "Pictures.h"
#include "TestDb.h"

#include "db/DbError.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QHeaderView>
#include <QTest>
#include <QWidget>

#include <functional>

namespace searchtest {

// States: a mix of accented and plain names, two sharing a start ("Mato Grosso") and two whose
// order by name differs from their order by code ("Pará", "Paraná").
inline void fillStates(db::Connection& c)
{
    c.execute(QStringLiteral("DELETE FROM TAVRO_MAT.ESTADO"));
    const QString ins = QStringLiteral("INSERT INTO TAVRO_MAT.ESTADO (UF, NOME) VALUES (:UF, :NOME)");
    const char* rows[][2] = {{"SP", "São Paulo"},   {"SC", "Santa Catarina"},     {"PR", "Paraná"},
                             {"PA", "Pará"},        {"GO", "Goiás"},              {"MT", "Mato Grosso"},
                             {"MS", "Mato Grosso do Sul"}, {"AC", "Acre"}};
    for (const auto& r : rows)
        c.execute(ins, db::Params().setText("UF", QString::fromUtf8(r[0])).setText("NOME", QString::fromUtf8(r[1])));
}

inline const QString kStatesSql =
    QStringLiteral("select UF \"Sigla\", NOME \"Nome\" from TAVRO_MAT.ESTADO");

// Disqualification reasons with an activity column: three active, two inactive.
inline void fillReasons(db::Connection& c)
{
    c.execute(QStringLiteral("DELETE FROM TAVRO_PEC.MOTIVO_DESCLASSIFICACAO"));
    const QString ins = QStringLiteral("INSERT INTO TAVRO_PEC.MOTIVO_DESCLASSIFICACAO (SIGLA, CODIGO, DESCRICAO, "
                                       "VISIB_CURRAL, ATIVO) VALUES (:SIGLA, :CODIGO, :DESCRICAO, 1, :ATIVO)");
    struct R {
        const char* sigla;
        int codigo;
        const char* descricao;
        int ativo;
    };
    const R rows[] = {{"CON", 10, "Contusão", 1},
                      {"HEM", 20, "Hematoma", 1},
                      {"ABS", 30, "Abscesso", 1},
                      {"FRA", 40, "Fratura antiga", 0},
                      {"CIS", 50, "Cisticercose", 0}};
    for (const R& r : rows)
        c.execute(ins, db::Params()
                           .setText("SIGLA", QString::fromUtf8(r.sigla))
                           .setInteger("CODIGO", r.codigo)
                           .setText("DESCRICAO", QString::fromUtf8(r.descricao))
                           .setInteger("ATIVO", r.ativo));
}

// The kit's driver as the search dialogs need it: their own queued work on show (the focus, a first
// search) runs before the steps, and a dialog the steps leave open is rejected once the events they
// started have run. Lives for one call.
class ModalDriver : public testkit::ModalDriver {
public:
    template <class Target>
    ModalDriver(Target target, Steps steps)
        : testkit::ModalDriver(target, std::move(steps), {.settleMs = 30, .leftOpen = LeftOpen::RejectLater})
    {
    }
};

// Every message box of the test program answered instead of shown (a box nobody answers would
// hang the test); a test that reads them makes its own MessageAnswers for the time it reads.
inline void answerMessageBoxes()
{
    static MessageAnswers forTheWholeRun;
}

// Types a text key by key, accented letters included (keyClicks only knows Latin-1 keys by code).
inline void typeText(QWidget* w, const QString& text)
{
    for (const QChar c : text) {
        if (c.unicode() < 0x80)
            QTest::keyClick(w, char(c.unicode()));
        else
            QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

// Clicks the title of a grid's column.
inline void clickTitle(QHeaderView* header, int column)
{
    const int x = header->sectionViewportPosition(column) + header->sectionSize(column) / 2;
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(x, header->height() / 2));
}

// The lines of a statement that start with a text (after blanks).
inline int linesStartingWith(const QStringList& lines, const QString& start)
{
    int n = 0;
    for (const QString& l : lines)
        if (l.trimmed().startsWith(start, Qt::CaseInsensitive))
            ++n;
    return n;
}

} // namespace searchtest

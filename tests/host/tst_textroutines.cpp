/*
 * Checks the text routines on plain strings, with no database or query object. The main subject is
 * AtivaClausulasTexto, which turns marked SQL fragments into comments and back by rewriting their
 * markers and doubling or halving the colons inside. db::findParamNames serves as the second
 * witness: after a switch it must see the parameters of the active fragments and none of the
 * others. Round trips are compared character by character, because a lost colon or marker would
 * stay in the statement for all later switches.
 */
#include "db/SqlParams.h"
#include "host/TextRoutines.h"

#include <QTest>

using namespace host;

namespace {

// The list screen's statement shape: two fragments, each an AND condition whose start marker
// stands on a line of its own and whose end marker ends the condition's last line.
const QString kLista = QStringLiteral(
    "SELECT * FROM TAVRO_PEC.RECEBIMENTO_GADO R\n"
    "WHERE R.CODIGO_EMPRESA = :EMPRESA\n"
    "/*P_DATA_ABATE(I)*/\n"
    "AND EXISTS (SELECT 1 FROM TAVRO_PEC.LOTE_ABATE LO\n"
    "            WHERE LO.ID_ORDEM_COMPRA_GADO = R.ID_ORDEM_COMPRA_GADO AND LO.DATA = :DATA)/*P_DATA_ABATE(F)*/\n"
    "/*P_NUMERO_DIA(I)*/\n"
    "AND G.ID_GTA IN (SELECT D.ID_GTA FROM TAVRO_PEC.DIA D\n"
    "                 WHERE D.NUMERO_DIA = :NUMERO_DIA)/*P_NUMERO_DIA(F)*/\n");

} // namespace

class TstTextRoutines : public QObject {
    Q_OBJECT
private slots:
    void substituiTexto_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("searched");
        QTest::addColumn<QString>("replacement");
        QTest::addColumn<QString>("expected");
        QTest::newRow("two double colons") << "a::b::c" << "::" << ":" << "a:b:c";
        QTest::newRow("colon doubled once") << "a:b:c" << ":" << "::" << "a::b::c";
        // The search must go on after the inserted text. Looking again at the "aa" just written
        // would find "a" once more and never end.
        QTest::newRow("replacement holds searched") << "xax" << "a" << "aa" << "xaax";
        // An empty search text matches nothing and returns the text as it was.
        QTest::newRow("empty searched") << "abc" << "" << "z" << "abc";
        QTest::newRow("case-sensitive") << "Abc abc" << "abc" << "X" << "Abc X";
        QTest::newRow("none found") << "abc" << "z" << "y" << "abc";
        // Matches don't overlap: "aaaa" is taken as positions 0 and 2, giving two replacements
        // rather than three.
        QTest::newRow("adjacent") << "aaaa" << "aa" << "b" << "bb";
    }
    void substituiTexto()
    {
        QFETCH(QString, text);
        QFETCH(QString, searched);
        QFETCH(QString, replacement);
        QFETCH(QString, expected);
        QCOMPARE(SubstituiTexto(text, searched, replacement), expected);
    }

    void iif()
    {
        QCOMPARE(IIF(true, QStringLiteral("DESC"), QStringLiteral("ASC")).toString(), QStringLiteral("DESC"));
        QCOMPARE(IIF(false, QStringLiteral("DESC"), QStringLiteral("ASC")).toString(), QStringLiteral("ASC"));
        // The condition need not be a bool: 0 counts as false and selects the second value, 2.
        QCOMPARE(IIF(0, 1, 2).toInt(), 2);
    }

    void switchingOffRemovesTheFragmentParameters()
    {
        const QString off = AtivaClausulasTexto(kLista, {QStringLiteral("P_NUMERO_DIA")}, false);
        QCOMPARE(db::findParamNames(off), (QStringList{QStringLiteral("EMPRESA"), QStringLiteral("DATA")}));
        QVERIFY(off.contains(QStringLiteral("/*P_NUMERO_DIA(R)\nAND G.ID_GTA")));
        QVERIFY(off.contains(QStringLiteral("D.NUMERO_DIA = ::NUMERO_DIA)P_NUMERO_DIA(R)*/")));
    }

    // Goes from both on to both off, then brings the fragments back one at a time, checking that
    // the path taken to a given state leaves no trace in the text.
    void offThenOnRestoresTheText()
    {
        const QStringList both{QStringLiteral("P_DATA_ABATE"), QStringLiteral("P_NUMERO_DIA")};
        const QString off = AtivaClausulasTexto(kLista, both, false);
        QCOMPARE(db::findParamNames(off), QStringList{QStringLiteral("EMPRESA")});
        const QString data = AtivaClausulasTexto(off, {QStringLiteral("P_DATA_ABATE")}, true);
        QCOMPARE(db::findParamNames(data), (QStringList{QStringLiteral("EMPRESA"), QStringLiteral("DATA")}));
        // differs from the design-time text only inside the other fragment
        QCOMPARE(AtivaClausulasTexto(kLista, {QStringLiteral("P_NUMERO_DIA")}, false), data);
        QCOMPARE(AtivaClausulasTexto(data, {QStringLiteral("P_NUMERO_DIA")}, true), kLista);
    }

    void idempotentAndRepeatedNames()
    {
        const QStringList n{QStringLiteral("P_DATA_ABATE")};
        const QString off = AtivaClausulasTexto(kLista, n, false);
        // A second switch off must find nothing to do. Doubling the colons again would turn ::DATA
        // into ::::DATA, which one switch on could not undo.
        QCOMPARE(AtivaClausulasTexto(off, n, false), off);
        QCOMPARE(AtivaClausulasTexto(kLista, n, true), kLista);
        QCOMPARE(AtivaClausulasTexto(kLista, {n.first(), n.first()}, false), off);
    }

    void everyFragmentOfANameAndLiteralColons()
    {
        const QString s = QStringLiteral("A /*X(I)*/ and t = '10:30' /*X(F)*/ B :P /*X(I)*/ c = :C /*X(F)*/");
        const QString off = AtivaClausulasTexto(s, {QStringLiteral("X")}, false);
        // Colons are doubled throughout the fragment, quoted text included, so '10:30' becomes
        // '10::30' while it is off. The :P between the two fragments lies outside both and stays a
        // parameter.
        QCOMPARE(off, QStringLiteral("A /*X(R) and t = '10::30' X(R)*/ B :P /*X(R) c = ::C X(R)*/"));
        QCOMPARE(db::findParamNames(off), QStringList{QStringLiteral("P")});
        QCOMPARE(AtivaClausulasTexto(off, {QStringLiteral("X")}, true), s);
        // runs of colons survive a round trip
        const QString runs = QStringLiteral("/*X(I)*/a:::b/*X(F)*/");
        // Three colons become six and then three again, which holds only if each pair is halved
        // once, from left to right.
        QCOMPARE(AtivaClausulasTexto(AtivaClausulasTexto(runs, {QStringLiteral("X")}, false), {QStringLiteral("X")}, true),
                 runs);
    }

    void nameEndingWithAnotherName()
    {
        // switched off, "P_DIA(R)*/" ends with the end marker of DIA
        const QString s = QStringLiteral("A /*DIA(I)*/ :X /*DIA(F)*/ /*P_DIA(I)*/ :Y /*P_DIA(F)*/ /*DIA(I)*/ :Z /*DIA(F)*/");
        // DIA is handled before P_DIA in both directions, and its two fragments stand on either
        // side of the P_DIA one, so a marker matched by its tail would pair across the wrong
        // fragment.
        const QStringList names{QStringLiteral("DIA"), QStringLiteral("P_DIA")};
        const QString off = AtivaClausulasTexto(s, names, false);
        QVERIFY(db::findParamNames(off).isEmpty());
        QCOMPARE(AtivaClausulasTexto(off, names, true), s);
    }

    // The rows with unpaired markers expect the text back untouched; a marker changed without its
    // partner would open or close a comment in the wrong place.
    void malformedTextsNeverLoop_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ativa");
        QTest::addColumn<QString>("expected");
        QTest::newRow("end before start") << "/*X(F)*/ a /*X(I)*/ b" << false << "/*X(F)*/ a /*X(I)*/ b";
        QTest::newRow("start without end") << "/*X(I)*/ a :B" << false << "/*X(I)*/ a :B";
        QTest::newRow("on: end before start") << "X(R)*/ a /*X(R) b" << true << "X(R)*/ a /*X(R) b";
        // Both start markers change but just the first end marker does; the last one keeps its
        // (F).
        QTest::newRow("nested") << "/*X(I)*/ /*X(I)*/ a /*X(F)*/ /*X(F)*/" << false
                                << "/*X(R) /*X(R) a X(R)*/ /*X(F)*/";
        QTest::newRow("empty") << "" << true << "";
        QTest::newRow("name absent") << "select 1 from dual" << false << "select 1 from dual";
    }
    // A search that fails to advance would show up here as a test that hangs, not as a failed
    // comparison.
    void malformedTextsNeverLoop()
    {
        QFETCH(QString, text);
        QFETCH(bool, ativa);
        QFETCH(QString, expected);
        QCOMPARE(AtivaClausulasTexto(text, {QStringLiteral("X")}, ativa), expected);
    }
};

// A QCoreApplication is enough, since nothing here touches a window.
QTEST_GUILESS_MAIN(TstTextRoutines)
#include "tst_textroutines.moc"

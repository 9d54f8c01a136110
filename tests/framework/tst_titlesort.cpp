// The ordering that a click on a column title writes into a statement: everything after the last
// ORDER BY marker line is replaced, the WHERE marker goes in by the screen's rule, a repeated click
// leaves one marker and one ORDER BY, and the field name is quoted.
#include "framework/TitleSort.h"

#include <QTest>

using framework::WhereMarkerRule;

// Exercises framework::sortedStatement as a plain function from lines, field, direction and rule
// to new lines. One test compares whole results, the other feeds a result back in as a second
// click would.
class TstTitleSort : public QObject {
    Q_OBJECT
private slots:
    void sortedStatement_data();
    void sortedStatement();
    void secondClickReplacesTheOrdering_data();
    void secondClickReplacesTheOrdering();
};

void TstTitleSort::sortedStatement_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("direction");
    // The rule travels as an int, which QVariant holds without registering the enum, and is cast
    // back in sortedStatement().
    QTest::addColumn<int>("rule");
    QTest::addColumn<QStringList>("expected");

    const QString w = framework::kWhereMarker;
    const QString o = framework::kOrderByMarker;
    // The browse rule adds a WHERE marker when the statement has none; the detail rule adds one
    // whenever the ORDER BY marker is missing, without looking for a WHERE marker.
    const int browse = int(WhereMarkerRule::WhenMissing);
    const int detail = int(WhereMarkerRule::WithoutOrderByMarker);

    QTest::newRow("no markers: both appended")
        << QStringList{"select A, B", "  from T"} << "A" << "" << browse
        << QStringList{"select A, B", "  from T", w, o, "ORDER BY \"A\""};
    // Both old ordering lines go, "order by B" and ", C", because the cut runs from the marker to
    // the end.
    QTest::newRow("both markers: ordering replaced, no second WHERE marker")
        << QStringList{"select A", "  from T", w, " where A > 1", o, " order by B", " , C"} << "A" << "DESC" << browse
        << QStringList{"select A", "  from T", w, " where A > 1", o, "ORDER BY \"A\" DESC"};
    QTest::newRow("detail screen: ORDER BY marker found, no WHERE marker added")
        << QStringList{"select A", "  from T", o, " order by B"} << "B" << "" << detail
        << QStringList{"select A", "  from T", o, "ORDER BY \"B\""};
    QTest::newRow("browse screen: ORDER BY marker found, WHERE marker missing")
        << QStringList{"select A", "  from T", o, " order by B"} << "B" << "" << browse
        << QStringList{"select A", "  from T", w, o, "ORDER BY \"B\""};
    // The result holds two WHERE markers: the detail rule only sees that the ORDER BY marker is
    // absent and appends the pair.
    QTest::newRow("detail screen: WHERE marker present, no ORDER BY marker")
        << QStringList{"select A", "  from T", w, " where A = 1"} << "A" << "ASC" << detail
        << QStringList{"select A", "  from T", w, " where A = 1", w, o, "ORDER BY \"A\" ASC"};
    // The first marker belongs to the subquery. Cutting there would lose ") X" and leave the
    // parenthesis open, so only the text after the second is replaced, and the new WHERE marker
    // goes right before it.
    QTest::newRow("the last ORDER BY marker counts")
        << QStringList{"select A from (select A", o, " order by A) X", o, " order by A"} << "A" << "" << browse
        << QStringList{"select A from (select A", o, " order by A) X", w, o, "ORDER BY \"A\""};
    QTest::newRow("a marker on the first line counts as none")
        << QStringList{"select A /* Clausula ORDER BY */", "  from T"} << "A" << "" << detail
        << QStringList{"select A /* Clausula ORDER BY */", "  from T", w, o, "ORDER BY \"A\""};
    // The field A"B is written as "A""B", the SQL way to keep a quote inside a quoted name;
    // undoubled it would end the name early.
    QTest::newRow("double quote in the name doubled")
        << QStringList{"select 1 \"A\"\"B\" from T"} << "A\"B" << "" << browse
        << QStringList{"select 1 \"A\"\"B\" from T", w, o, "ORDER BY \"A\"\"B\""};
}

void TstTitleSort::sortedStatement()
{
    QFETCH(QStringList, lines);
    QFETCH(QString, field);
    QFETCH(QString, direction);
    QFETCH(int, rule);
    QFETCH(QStringList, expected);
    QCOMPARE(framework::sortedStatement(lines, field, direction, WhereMarkerRule(rule)), expected);
}

void TstTitleSort::secondClickReplacesTheOrdering_data()
{
    QTest::addColumn<int>("rule");
    QTest::newRow("browse") << int(WhereMarkerRule::WhenMissing);
    QTest::newRow("detail") << int(WhereMarkerRule::WithoutOrderByMarker);
}

void TstTitleSort::secondClickReplacesTheOrdering()
{
    QFETCH(int, rule);
    const QStringList start{"select A, B", "  from T", " where A > 0"};
    const QStringList once = framework::sortedStatement(start, "A", "", WhereMarkerRule(rule));
    // The first call turns the three lines into six: the start, both markers and the ordering. The
    // second finds both markers under either rule and swaps only the last line.
    const QStringList twice = framework::sortedStatement(once, "B", "DESC", WhereMarkerRule(rule));
    QCOMPARE(twice.count(framework::kOrderByMarker), 1);
    QCOMPARE(twice.count(framework::kWhereMarker), 1);
    // The quote in the pattern limits the count to written orderings; a marker line that mentions
    // ORDER BY would otherwise match too.
    QCOMPARE(twice.filter("ORDER BY \"").size(), 1);
    QCOMPARE(twice.last(), QStringLiteral("ORDER BY \"B\" DESC"));
    QCOMPARE(twice.mid(0, 3), start);
}

// Only string lists are handled, so no application object is needed.
QTEST_APPLESS_MAIN(TstTitleSort)
#include "tst_titlesort.moc"

// The kit's driver of modal windows: one driver per window at a time.
#include "ModalDriver.h"

#include <QDialog>
#include <QtTest>

using testkit::ModalDriver;

class TestModalDriver : public QObject {
    Q_OBJECT
private slots:
    void newerDriverTakesTheWindow_data();
    void newerDriverTakesTheWindow();
    void noSecondDriverInsideTheSteps();
};

// A driver whose window was never shown (the call it was made for refused before showing it) is
// still waiting when the next call shows the window for a newer driver: only the newer one acts,
// however the two drivers' timers fall.
void TestModalDriver::newerDriverTakesTheWindow_data()
{
    QTest::addColumn<int>("delayMs");
    QTest::newRow("newer made at once") << 0;
    QTest::newRow("newer made after the older polled") << 50;
}

void TestModalDriver::newerDriverTakesTheWindow()
{
    QFETCH(int, delayMs);
    QDialog dialog;
    QStringList acted;
    ModalDriver older(&dialog, [&](QWidget*) { acted << QStringLiteral("older"); });
    QTest::qWait(delayMs);
    ModalDriver newer(&dialog, [&](QWidget* w) {
        acted << QStringLiteral("newer");
        static_cast<QDialog*>(w)->accept();
    });
    QCOMPARE(dialog.exec(), int(QDialog::Accepted));
    QCOMPARE(acted, QStringList{QStringLiteral("newer")});
    QVERIFY(!older.ran());
    QVERIFY(newer.ran());
}

// Steps that wait inside the window (a nested event loop) do not let a second driver that finds
// the same window act on it meanwhile.
void TestModalDriver::noSecondDriverInsideTheSteps()
{
    QDialog dialog;
    QStringList acted;
    ModalDriver first(ModalDriver::window(&dialog), [&](QWidget* w) {
        acted << QStringLiteral("first");
        QTest::qWait(100);
        static_cast<QDialog*>(w)->accept();
    }, {});
    ModalDriver second(ModalDriver::window(&dialog), [&](QWidget*) { acted << QStringLiteral("second"); }, {});
    QCOMPARE(dialog.exec(), int(QDialog::Accepted));
    QCOMPARE(acted, QStringList{QStringLiteral("first")});
}

QTEST_MAIN(TestModalDriver)
#include "tst_modaldriver.moc"

// The date box typed through the dd/mm/yyyy mask: reading the mask's text, typing into it, and
// what leaving it does with a whole date, an empty box and a date that does not exist.
#include "ErrorCapture.h"

#include "widgets/DateEdit.h"

#include <QCalendarWidget>
#include <QLineEdit>
#include <QTableView>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

using widgets::DateEdit;

// Drives a DateEdit with simulated keys on a small form and checks its text, its date, its signals
// and the errors reported. The form has a second box that holds the focus at the start, so a test
// enters the date box, types, and leaves it by Tab, which is when the date is accepted or refused.
// The parse tests need no window: they call the static parser directly. An ErrorCapture made anew
// for every test and data row collects the messages, and the tests compare its list with what they
// expect.
class TstDateEdit : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void parse_data();
    void parse();
    void typingThroughTheMask_data();
    void typingThroughTheMask();
    void leavingTakesTheDateOnce();
    void impossibleDateKeepsTheFocus();
    void escapeRestoresTheDateTaken();
    void calendarPicksADate();
    void digitsTypedWhereverTheFocusCameFrom_data();
    void digitsTypedWhereverTheFocusCameFrom();

private:
    // The window owns both boxes as their Qt parent, so the two pointers are valid just as long as
    // the Form and must not be deleted by a test.
    struct Form {
        QWidget window;
        DateEdit* date = nullptr;
        QLineEdit* other = nullptr;
    };
    std::unique_ptr<Form> makeForm();
    // Puts the focus into the box as Tab does and types the keys.
    void type(Form& f, const QString& keys);

    std::unique_ptr<ErrorCapture> m_capture;
};

void TstDateEdit::init()
{
    // QTest calls this before every data row too, so errors expected in one row cannot leak into
    // the next.
    m_capture = std::make_unique<ErrorCapture>();
}

void TstDateEdit::cleanup() { m_capture.reset(); }

std::unique_ptr<TstDateEdit::Form> TstDateEdit::makeForm()
{
    auto f = std::make_unique<Form>();
    auto* layout = new QVBoxLayout(&f->window);
    // Created before the other box, which puts it first in the tab order: Shift+Tab from the other
    // box enters the date, and Tab from the date goes to the other box.
    f->date = new DateEdit(&f->window);
    f->date->setObjectName(QStringLiteral("edtDataAbateLote"));
    f->other = new QLineEdit(&f->window);
    f->other->setObjectName(QStringLiteral("edtDIA"));
    layout->addWidget(f->date);
    layout->addWidget(f->other);
    f->window.show();
    f->window.activateWindow();
    // Without an active window no widget has the keyboard focus, so the warning explains the
    // hasFocus() failures that would follow.
    if (!QTest::qWaitForWindowActive(&f->window))
        qWarning("window not active");
    // The tests begin outside the date box, so that entering it is a real change of focus.
    f->other->setFocus();
    return f;
}

// Expects the focus in the other box. By default a QVERIFY that fails here returns from this
// helper only; the calling test carries on.
void TstDateEdit::type(Form& f, const QString& keys)
{
    QTest::keyClick(f.other, Qt::Key_Backtab, Qt::ShiftModifier);
    QVERIFY(f.date->hasFocus());
    // From the first place the keys overwrite the mask: "0101" over 15/06/2024 gives 01/01/2024
    // and leaves the year alone.
    QTest::keyClick(f.date, Qt::Key_Home);
    QTest::keyClicks(f.date, keys);
}

void TstDateEdit::parse_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("result");
    QTest::addColumn<QDate>("date");

    const int valid = int(DateEdit::Parse::Valid);
    const int empty = int(DateEdit::Parse::Empty);
    const int invalid = int(DateEdit::Parse::Invalid);
    QTest::newRow("whole date") << "05/03/2024" << valid << QDate(2024, 3, 5);
    QTest::newRow("day and month of one digit") << "5_/3_/2024" << valid << QDate(2024, 3, 5);
    QTest::newRow("leap day") << "29/02/2024" << valid << QDate(2024, 2, 29);
    QTest::newRow("no leap day in 2023") << "29/02/2023" << invalid << QDate();
    QTest::newRow("31 February") << "31/02/2024" << invalid << QDate();
    QTest::newRow("month 13") << "05/13/2024" << invalid << QDate();
    QTest::newRow("day 0") << "00/03/2024" << invalid << QDate();
    QTest::newRow("blank mask") << "__/__/____" << empty << QDate();
    QTest::newRow("what an empty mask returns as text") << "//" << empty << QDate();
    QTest::newRow("nothing at all") << "" << empty << QDate();
    QTest::newRow("month missing") << "05/__/2024" << invalid << QDate();
    QTest::newRow("year of three digits") << "05/03/202_" << invalid << QDate();
    // With 2025 as the reference year, two digits fall between 1975 and 2074: 24 gives 2024, 75
    // gives 1975 and 74 gives 2074.
    QTest::newRow("two-digit year in this century") << "05/03/24" << valid << QDate(2024, 3, 5);
    QTest::newRow("two-digit year fifty years back") << "05/03/75" << valid << QDate(1975, 3, 5);
    QTest::newRow("two-digit year beyond the window") << "05/03/74" << valid << QDate(2074, 3, 5);
    QTest::newRow("letters") << "ab/03/2024" << invalid << QDate();
    QTest::newRow("a third slash") << "05/03/2024/1" << invalid << QDate();
    // The day is larger than a 32-bit int can hold (2147483647), so a failed number conversion has
    // to end as Invalid too.
    QTest::newRow("day past any number") << "99999999999/03/2024" << invalid << QDate();
    QTest::newRow("digits of another script") << QString::fromUtf8("05/03/\u0662\u0660\u0662\u0664") << invalid << QDate();
}

void TstDateEdit::parse()
{
    QFETCH(QString, text);
    QFETCH(int, result);
    QFETCH(QDate, date);
    // Starts as a real date that no row expects, so the comparison also proves that parse
    // overwrites it with a null date for empty and invalid text.
    QDate got(1900, 1, 1);
    // The fixed reference year keeps the two-digit rows independent of the day the test runs.
    QCOMPARE(int(DateEdit::parse(text, &got, 2025)), result);
    QCOMPARE(got, date);
}

void TstDateEdit::typingThroughTheMask_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QDate>("taken");

    QTest::newRow("eight digits fill the mask") << "05032024" << "05/03/2024" << QDate(2024, 3, 5);
    // After "05" the caret already stands on the month, so the typed slash must not skip a place:
    // the month still reads 03.
    QTest::newRow("the slashes typed are stepped over") << "05/03/2024" << "05/03/2024" << QDate(2024, 3, 5);
    QTest::newRow("letters go nowhere") << "0x5y0z3a2024" << "05/03/2024" << QDate(2024, 3, 5);
    QTest::newRow("a two-digit year") << "050324" << "05/03/2024" << QDate(2024, 3, 5);
    QTest::newRow("nothing typed over an empty box") << "" << "" << QDate();
}

void TstDateEdit::typingThroughTheMask()
{
    QFETCH(QString, keys);
    QFETCH(QString, shown);
    QFETCH(QDate, taken);

    auto f = makeForm();
    QSignalSpy changed(f->date, &DateEdit::dateChanged);
    type(*f, keys);
    QTest::keyClick(f->date, Qt::Key_Tab);
    QVERIFY(f->other->hasFocus());
    QCOMPARE(f->date->date(), taken);
    // An empty row in the table stands for "//", since QLineEdit drops the mask's blanks from
    // text() but keeps its separators.
    QCOMPARE(f->date->text(), shown.isEmpty() ? QStringLiteral("//") : shown);
    // Eight digits typed still make one signal, not one per key.
    QCOMPARE(changed.count(), taken.isValid() ? 1 : 0);
    QVERIFY2(m_capture->errors.isEmpty(), qPrintable(m_capture->errors.join(u'\n')));
}

void TstDateEdit::leavingTakesTheDateOnce()
{
    auto f = makeForm();
    // Set before the spies exist, so this change is not in their counts; the counts below add up
    // over all three visits.
    f->date->setDate(QDate(2024, 1, 10));
    QSignalSpy changed(f->date, &DateEdit::dateChanged);
    QSignalSpy exited(f->date, &DateEdit::exited);

    // a visit without typing: one exit, no change
    QTest::keyClick(f->other, Qt::Key_Backtab, Qt::ShiftModifier);
    QTest::keyClick(f->date, Qt::Key_Tab);
    QCOMPARE(exited.count(), 1);
    QCOMPARE(changed.count(), 0);

    // another date typed over the old one
    type(*f, QStringLiteral("11012024"));
    QCOMPARE(f->date->date(), QDate(2024, 1, 11)); // the typed date counts before the box is left
    QTest::keyClick(f->date, Qt::Key_Tab);
    QCOMPARE(exited.count(), 2);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.last().first().toDate(), QDate(2024, 1, 11));

    // emptied: no date
    QTest::keyClick(f->other, Qt::Key_Backtab, Qt::ShiftModifier);
    f->date->selectAll();
    QTest::keyClick(f->date, Qt::Key_Delete);
    QTest::keyClick(f->date, Qt::Key_Tab);
    QCOMPARE(f->date->date(), QDate());
    QCOMPARE(changed.count(), 2);
    QCOMPARE(exited.count(), 3);
}

void TstDateEdit::impossibleDateKeepsTheFocus()
{
    auto f = makeForm();
    f->date->setDate(QDate(2024, 2, 1));
    QSignalSpy changed(f->date, &DateEdit::dateChanged);
    QSignalSpy exited(f->date, &DateEdit::exited);
    type(*f, QStringLiteral("31022024"));
    QTest::keyClick(f->date, Qt::Key_Tab);
    // Comparing the whole list also proves that the refusal is reported once only.
    QCOMPARE(m_capture->errors, QStringList{QStringLiteral("'31/02/2024' não é uma data válida")});
    // Retries while events are processed, so the focus may also come back after the key event has
    // returned.
    QTRY_VERIFY(f->date->hasFocus());
    QCOMPARE(exited.count(), 0);
    QCOMPARE(changed.count(), 0);
    QCOMPARE(f->date->text(), QStringLiteral("31/02/2024")); // as typed, to be corrected
    // The text and the date differ here: the box shows the refused 31/02 while date() still gives
    // the last valid one.
    QCOMPARE(f->date->date(), QDate(2024, 2, 1));

    // corrected, it leaves normally
    QTest::keyClick(f->date, Qt::Key_Home);
    // Overwrites the day alone, turning 31/02/2024 into 28/02/2024. The focus never left, so
    // type(), which starts from the other box, is not used.
    QTest::keyClicks(f->date, QStringLiteral("28"));
    QTest::keyClick(f->date, Qt::Key_Tab);
    QVERIFY(f->other->hasFocus());
    QCOMPARE(exited.count(), 1);
    QCOMPARE(f->date->date(), QDate(2024, 2, 28));
}

void TstDateEdit::escapeRestoresTheDateTaken()
{
    auto f = makeForm();
    f->date->setDate(QDate(2024, 6, 15));
    type(*f, QStringLiteral("0101"));
    // Already a valid whole date, so Escape has to undo more than a half-typed text.
    QCOMPARE(f->date->text(), QStringLiteral("01/01/2024"));
    QTest::keyClick(f->date, Qt::Key_Escape);
    QCOMPARE(f->date->text(), QStringLiteral("15/06/2024"));
    QTest::keyClick(f->date, Qt::Key_Tab);
    QCOMPARE(f->date->date(), QDate(2024, 6, 15));
}

void TstDateEdit::calendarPicksADate()
{
    auto f = makeForm();
    f->date->setDate(QDate(2024, 5, 20));
    QSignalSpy changed(f->date, &DateEdit::dateChanged);
    QTest::keyClick(f->other, Qt::Key_Backtab, Qt::ShiftModifier);
    QTest::keyClick(f->date, Qt::Key_F4);
    auto* calendar = f->date->findChild<QCalendarWidget*>(QStringLiteral("calendar"));
    QVERIFY(calendar);
    QCOMPARE(calendar->selectedDate(), QDate(2024, 5, 20));
    // The calendar's inner table of days handles the arrow keys, so they are sent there.
    auto* days = calendar->findChild<QTableView*>();
    QVERIFY(days);
    QTest::keyClick(days, Qt::Key_Right);
    QTest::keyClick(days, Qt::Key_Right);
    QTest::keyClick(days, Qt::Key_Return);
    QCOMPARE(f->date->date(), QDate(2024, 5, 22));
    QCOMPARE(f->date->text(), QStringLiteral("22/05/2024"));
    // Moving over the 21st on the way to the 22nd must not count as a change.
    QCOMPARE(changed.count(), 1);
    // Waits, because the closed calendar may be deleted only once the event loop runs.
    QTRY_VERIFY(!f->date->findChild<QCalendarWidget*>(QStringLiteral("calendar")));
}

// Digits typed as soon as the box has the focus go into the date from its first figure, however the
// focus came (the caret is never left after the mask's last place, where typing is lost).
void TstDateEdit::digitsTypedWhereverTheFocusCameFrom_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("Tab") << QStringLiteral("tab");
    QTest::newRow("Shift+Tab") << QStringLiteral("backtab");
    QTest::newRow("sent by the screen") << QStringLiteral("program");
    QTest::newRow("sent back after a refused date") << QStringLiteral("refused");
}

// Each way of arriving ends with the focus in the date box; the same digits are then typed and
// must replace the whole date. A name not tested for in the chain runs as "refused".
void TstDateEdit::digitsTypedWhereverTheFocusCameFrom()
{
    QFETCH(QString, how);
    auto f = makeForm();
    f->date->setDate(QDate(2024, 5, 20));
    f->other->setFocus();
    QVERIFY(f->other->hasFocus());
    if (how == QLatin1String("tab")) {
        // the form's order is date, other: Tab from the other box wraps round to the date
        QTest::keyClick(f->other, Qt::Key_Tab);
    } else if (how == QLatin1String("backtab")) {
        QTest::keyClick(f->other, Qt::Key_Backtab, Qt::ShiftModifier);
    } else if (how == QLatin1String("program")) {
        f->date->setFocus(Qt::OtherFocusReason);
        // the caret where a previous visit left it
        f->date->setCursorPosition(f->date->text().size());
        f->other->setFocus(Qt::OtherFocusReason);
        f->date->setFocus(Qt::OtherFocusReason);
    } else {
        type(*f, QStringLiteral("31022024"));
        QTest::keyClick(f->date, Qt::Key_Tab);
        QTRY_VERIFY(f->date->hasFocus());
        // The refusal's own message is expected; cleared, it leaves the last check to see only
        // errors from the second typing.
        m_capture->errors.clear();
    }
    QTRY_VERIFY(f->date->hasFocus());
    // No Home is sent first, unlike in type(), so the digits land correctly only if the box itself
    // placed the caret at the start.
    QTest::keyClicks(f->date, QStringLiteral("25122026"));
    QCOMPARE(f->date->text(), QStringLiteral("25/12/2026"));
    QTest::keyClick(f->date, Qt::Key_Tab);
    QCOMPARE(f->date->date(), QDate(2026, 12, 25));
    QVERIFY2(m_capture->errors.isEmpty(), qPrintable(m_capture->errors.join('|')));
}

QTEST_MAIN(TstDateEdit)
#include "tst_dateedit.moc"

// The numeric box: reading and writing its value in the user's separators, the typing rules, the
// range kept on leaving, the select-all on entering and the number painted while it is not focused.
#include "widgets/NumEdit.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QLineEdit>
#include <QLocale>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <cmath>
#include <memory>

using widgets::NumEdit;

namespace {

// Counts the beeps instead of sounding them.
class CountingNumEdit : public NumEdit {
public:
    using NumEdit::NumEdit;
    // Counts from the making of the box. typingStopsAtTheVisibleWidth sets it back to 0 before its
    // paste, as the typing before it has already beeped.
    int beeps = 0;

protected:
    void beep() override { ++beeps; }
};

// Counts the focus-ins of the object it is installed on and passes the events along. It tells a
// focus that never arrived from one that arrived and was sent back, which hasFocus() cannot show
// afterwards.
class FocusInCounter : public QObject {
public:
    int count = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::FocusIn)
            ++count;
        return QObject::eventFilter(watched, event);
    }
};

// The window owns both boxes as its children, so the two pointers are good for as long as the Form
// lives.
struct Form {
    QWidget window;
    CountingNumEdit* box = nullptr;
    QLineEdit* other = nullptr;
};

// Gives a shown window with the focus in other, so that a test can set the box up first and then
// enter it with enter().
std::unique_ptr<Form> makeForm()
{
    auto f = std::make_unique<Form>();
    auto* layout = new QVBoxLayout(&f->window);
    f->box = new CountingNumEdit(&f->window);
    f->box->setObjectName(QStringLiteral("NumEdit1"));
    f->other = new QLineEdit(&f->window);
    layout->addWidget(f->box);
    layout->addWidget(f->other);
    f->window.resize(320, 90);
    f->window.show();
    f->window.activateWindow();
    // Focus moves only show in an active window. A failure here just warns, and the test goes on
    // to its own focus checks.
    if (!QTest::qWaitForWindowActive(&f->window))
        qWarning("window not active");
    // The box was made first and so comes before other in the tab order: Shift+Tab from other
    // reaches the box, and Tab from the box reaches other.
    f->other->setFocus();
    return f;
}

// Enters the box as Shift+Tab from the other box does.
void enter(Form& f)
{
    QTest::keyClick(f.other, Qt::Key_Backtab, Qt::ShiftModifier);
}

// Characters are typed as they stand; a few stand for keys:
//   \b Backspace  \x7f Delete  < Left  > Right
//   \x01 Ctrl+A  \x03 Ctrl+C  \x16 Ctrl+V  \x18 Ctrl+X  \x1a Ctrl+Z
void press(QWidget* w, const QString& keys)
{
    // In a string literal a hex escape takes in every hex digit after it, so a key such as \x16
    // followed by a digit or by a to f needs the literal split in two.
    for (const QChar c : keys) {
        switch (c.unicode()) {
        case '\b': QTest::keyClick(w, Qt::Key_Backspace); break;
        case 0x7f: QTest::keyClick(w, Qt::Key_Delete); break;
        case '<': QTest::keyClick(w, Qt::Key_Left); break;
        case '>': QTest::keyClick(w, Qt::Key_Right); break;
        case 0x01: QTest::keyClick(w, Qt::Key_A, Qt::ControlModifier); break;
        case 0x03: QTest::keyClick(w, Qt::Key_C, Qt::ControlModifier); break;
        case 0x16: QTest::keyClick(w, Qt::Key_V, Qt::ControlModifier); break;
        case 0x18: QTest::keyClick(w, Qt::Key_X, Qt::ControlModifier); break;
        case 0x1a: QTest::keyClick(w, Qt::Key_Z, Qt::ControlModifier); break;
        // toLatin1() gives 0 for a character outside Latin-1, so the key strings must keep to that
        // set. The characters < and > cannot be typed at all, as they stand for the arrows.
        default: QTest::keyClick(w, c.toLatin1()); break;
        }
    }
}

const QLocale brazil(QLocale::Portuguese, QLocale::Brazil);
const QLocale usa(QLocale::English, QLocale::UnitedStates);

} // namespace

// Qt Test runs each _data slot first and then its namesake once per row. The tests of typing,
// focus and painting work on a Form, while those of reading and writing need only a bare box.
class TstNumEdit : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanupTestCase();

    void readingTheText_data();
    void readingTheText();
    void writingTheValue_data();
    void writingTheValue();
    void decimalsRewriteTheText();

    void typing_data();
    void typing();
    void readOnlyBoxTypesNothing();
    void typingStopsAtTheVisibleWidth();

    void enteringSelectsTheText();
    void rangeOnLeaving_data();
    void rangeOnLeaving();
    void anotherWindowIsNoExit();

    void paintingWithoutTheFocus_data();
    void paintingWithoutTheFocus();
};

void TstNumEdit::init()
{
    // Runs before each test and each data row, so a row that switched to the American locale does
    // not affect the next. Tests without a locale column rely on it when they expect a comma, as
    // in 0,00.
    QLocale::setDefault(brazil);
}

void TstNumEdit::cleanupTestCase()
{
    QLocale::setDefault(QLocale::system());
}

// The rows fix the reading rule: a minus counts only as the very first character, the first
// decimal separator splits the number, and other characters that are not digits are skipped. So
// 12,3,4 reads as 12.34, and 3,25 as 325 where the comma only groups.
void TstNumEdit::readingTheText_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");

    QTest::newRow("thousands and decimals") << brazil << "-1.234,50" << -1234.5;
    QTest::newRow("empty") << brazil << "" << 0.0;
    QTest::newRow("no digits") << brazil << "abc" << 0.0;
    QTest::newRow("a lone minus") << brazil << "-" << 0.0;
    QTest::newRow("only the first separator counts") << brazil << "12,3,4" << 12.34;
    QTest::newRow("a minus inside is skipped") << brazil << "1-2" << 12.0;
    QTest::newRow("a minus after a blank is no sign") << brazil << " -5" << 5.0;
    QTest::newRow("currency and blanks skipped") << brazil << "R$ 7,5" << 7.5;
    QTest::newRow("separator first") << brazil << ",5" << 0.5;
    QTest::newRow("trailing separator") << brazil << "-12," << -12.0;
    QTest::newRow("point as decimal separator") << usa << "-1,234.50" << -1234.5;
    QTest::newRow("comma is no decimal separator there") << usa << "3,25" << 325.0;
}

void TstNumEdit::readingTheText()
{
    QFETCH(QLocale, locale);
    QFETCH(QString, text);
    QFETCH(double, value);
    QLocale::setDefault(locale);
    NumEdit box;
    box.setText(text);
    QCOMPARE(box.value(), value);
    // -0.0 compares equal to 0.0, so the comparison above would pass it; only the sign bit shows
    // the difference for a text such as a lone minus.
    QVERIFY(!std::signbit(box.value()) || value < 0); // no text without digits reads as -0
}

// The text column is what the user edits, without group separators; the painted column is the same
// number with them.
void TstNumEdit::writingTheValue_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("painted");

    QTest::newRow("millions") << brazil << 2 << 1234567.5 << "1234567,50" << "1.234.567,50";
    QTest::newRow("negative") << brazil << 2 << -1234.5 << "-1234,50" << "-1.234,50";
    QTest::newRow("three digits have no group") << brazil << 2 << 123.0 << "123,00" << "123,00";
    QTest::newRow("no decimals, half rounds up") << brazil << 0 << 1234.5 << "1235" << "1.235";
    QTest::newRow("negative half rounds away from zero") << brazil << 0 << -2.5 << "-3" << "-3";
    // The double nearest to 2.675 lies slightly below it, so rounding the stored value would give
    // 2,67. The box has to round the decimal number as it is written.
    QTest::newRow("rounded as written, not as stored") << brazil << 2 << 2.675 << "2,68" << "2,68";
    // Groups must be worked out after rounding: 999.995 has three integer digits before it and
    // four after it.
    QTest::newRow("rounding carries into a new group") << brazil << 2 << 999.995 << "1000,00" << "1.000,00";
    QTest::newRow("rounded to zero loses the sign") << brazil << 2 << -0.001 << "0,00" << "0,00";
    QTest::newRow("zero, three decimals") << brazil << 3 << 0.0 << "0,000" << "0,000";
    QTest::newRow("fifteen digits") << brazil << 2 << 1e15 << "1000000000000000,00" << "1.000.000.000.000.000,00";
    QTest::newRow("point and comma swapped") << usa << 2 << 1234567.5 << "1234567.50" << "1,234,567.50";
}

void TstNumEdit::writingTheValue()
{
    QFETCH(QLocale, locale);
    QFETCH(int, decimals);
    QFETCH(double, value);
    QFETCH(QString, text);
    QFETCH(QString, painted);
    QLocale::setDefault(locale);
    NumEdit box;
    box.setDecimals(decimals);
    box.setValue(value);
    QCOMPARE(box.text(), text);
    QCOMPARE(box.formattedText(), painted);
    // Turning the separators off must take effect without a new value being set, and
    // formattedText() is then the plain text.
    box.setShowSeparator(false);
    QCOMPARE(box.formattedText(), text);
}

void TstNumEdit::decimalsRewriteTheText()
{
    NumEdit box;
    QCOMPARE(box.decimals(), 2);
    QCOMPARE(box.text(), QStringLiteral("0,00"));
    box.setValue(12.345);
    QCOMPARE(box.text(), QStringLiteral("12,35"));
    // Rounding loses digits for good. The text goes from 12,35 to 12, so three decimals then give
    // 12,000 and not 12,350.
    box.setDecimals(0);
    QCOMPARE(box.text(), QStringLiteral("12"));
    box.setDecimals(3); // from the value the text holds now
    QCOMPARE(box.text(), QStringLiteral("12,000"));
}

// Each row sets the text, then the caret or selection, then perhaps the clipboard, and sends its
// keys. The beeps column is the total for the row, so 0 also states that nothing was refused.
void TstNumEdit::typing_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("before");
    QTest::addColumn<int>("caret");
    QTest::addColumn<int>("selected"); // characters selected from the caret on; -1 all
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("after");
    QTest::addColumn<int>("caretAfter");
    QTest::addColumn<int>("beeps");

    // A null string, not an empty one: typing() then leaves the clipboard alone.
    const QString none;
    // decimals
    QTest::newRow("the 5 beeps once the decimals are full") << brazil << 2 << "" << 0 << 0 << none << "12,345" << "12,34" << 5 << 1;
    // The caret is between 3 and 4. The 9 goes in there, making 12,394, and the 4 is dropped to
    // keep two decimals. At the very end there is nothing to push out, so the digit is refused, as
    // in the row above.
    QTest::newRow("a digit among full decimals pushes the last out") << brazil << 2 << "12,34" << 4 << 0 << none << "9" << "12,39" << 5 << 0;
    QTest::newRow("right after the separator") << brazil << 2 << "12,34" << 3 << 0 << none << "9" << "12,93" << 4 << 0;
    // The 9 takes the place of the selected 3, so the count of decimals stays at two and the 4 is
    // kept.
    QTest::newRow("over a selected decimal") << brazil << 2 << "12,34" << 3 << 1 << none << "9" << "12,94" << 4 << 0;
    QTest::newRow("integer digits are free") << brazil << 2 << "12,34" << 1 << 0 << none << "5" << "152,34" << 2 << 0;
    QTest::newRow("Backspace at the end of full decimals") << brazil << 2 << "12,34" << 5 << 0 << none << "\b" << "12,3" << 4 << 0;
    QTest::newRow("Backspace among full decimals deletes one character") << brazil << 2 << "12,34" << 4 << 0 << none << "\b" << "12,4" << 3 << 0;
    // Without the separator the decimals become integer digits: 12,34 turns into 1234, with the
    // caret where the separator was.
    QTest::newRow("Backspace right after the separator deletes it alone") << brazil << 2 << "12,34" << 3 << 0 << none << "\b" << "1234" << 2 << 0;
    QTest::newRow("three places") << brazil << 3 << "" << 0 << 0 << none << "0,1234" << "0,123" << 5 << 1;
    // the decimal separator
    QTest::newRow("a point types the decimal separator") << brazil << 2 << "" << 0 << 0 << none << "7.5" << "7,5" << 3 << 0;
    QTest::newRow("a comma types it where the point is the separator") << usa << 2 << "" << 0 << 0 << none << "7,5" << "7.5" << 3 << 0;
    QTest::newRow("the separator jumps to the one there") << brazil << 2 << "1234,5" << 1 << 0 << none << "," << "1234,5" << 5 << 0;
    // The selected 12 is neither replaced nor deleted. The caret goes behind the separator, to 5,
    // and the 9 is then added as the second decimal.
    QTest::newRow("the jump drops a partial selection") << brazil << 2 << "1234,5" << 0 << 2 << none << ".9" << "1234,95" << 6 << 0;
    // The new separator makes 1,2345, and the digits beyond two decimals are removed, leaving
    // 1,23.
    QTest::newRow("what follows is cut to the decimals") << brazil << 2 << "12345" << 1 << 0 << none << "," << "1,23" << 2 << 0;
    QTest::newRow("a short tail stays") << brazil << 2 << "12345" << 3 << 0 << none << "," << "123,45" << 4 << 0;
    // With everything selected there is no jump: the separator replaces the text, although that
    // text holds one already.
    QTest::newRow("the separator over the whole text") << brazil << 2 << "12,34" << 0 << -1 << none << "," << "," << 1 << 0;
    // With 0 decimals both the comma and the point are refused, one beep each, and only the 3 is
    // taken.
    QTest::newRow("no separator without decimals") << brazil << 0 << "12" << 2 << 0 << none << ",.3" << "123" << 3 << 2;
    // the sign
    QTest::newRow("minus toggles, the caret kept from the end") << brazil << 2 << "15,00" << 2 << 0 << none << "-" << "-15,00" << 3 << 0;
    // The caret stays three characters from the end: 2 of 5 becomes 3 of 6 with the sign, and goes
    // back to 2 without it.
    QTest::newRow("a second minus toggles back") << brazil << 2 << "15,00" << 2 << 0 << none << "--" << "15,00" << 2 << 0;
    // Zero has no sign to change, so the key is swallowed without a beep.
    QTest::newRow("minus on zero changes nothing") << brazil << 2 << "0,00" << 1 << 0 << none << "-" << "0,00" << 1 << 0;
    // A full selection means typing over, so the minus starts a new number instead of turning
    // 15,00 into -15,00.
    QTest::newRow("minus over the whole text replaces it") << brazil << 2 << "15,00" << 0 << -1 << none << "-5" << "-5" << 2 << 0;
    QTest::newRow("minus in an empty box is typed") << brazil << 2 << "" << 0 << 0 << none << "-5" << "-5" << 2 << 0;
    // The digit, the separator and Backspace are each refused at that place, which makes three
    // beeps. The next two rows show that the minus key and Delete still work there.
    QTest::newRow("nothing before the minus sign") << brazil << 2 << "-15,00" << 0 << 0 << none << "7,\b" << "-15,00" << 0 << 3;
    QTest::newRow("the minus at the start still toggles") << brazil << 2 << "-15,00" << 0 << 0 << none << "-" << "15,00" << 0 << 0;
    QTest::newRow("Delete is no typed character") << brazil << 2 << "-15,00" << 0 << 0 << none << "\x7f" << "15,00" << 0 << 0;
    // other keys
    QTest::newRow("letters, blanks, undo and select-all beep") << brazil << 2 << "" << 0 << 0 << none << "a 1\x1a\x01" << "1" << 1 << 4;
    QTest::newRow("arrows move the caret") << brazil << 2 << "12,34" << 5 << 0 << none << "<<<9" << "129,34" << 3 << 0;
    // The arrow drops the selection and leaves the caret behind the 5, so the paste adds a second
    // 5 instead of replacing the first.
    QTest::newRow("copy and paste") << brazil << 2 << "5" << 0 << -1 << none << "\x03>\x16" << "55" << 2 << 0;
    QTest::newRow("cut and paste back") << brazil << 2 << "12,34" << 0 << -1 << none << "\x18\x16" << "12,34" << 5 << 0;
    QTest::newRow("paste among full decimals pushes the last out") << brazil << 2 << "12,34" << 4 << 0 << "7" << "\x16" << "12,37" << 5 << 0;
    QTest::newRow("paste after full decimals beeps") << brazil << 2 << "12,34" << 5 << 0 << "7" << "\x16" << "12,34" << 5 << 1;
    // Pasted characters are not filtered as typed ones are; reading the value skips those that are
    // no part of a number.
    QTest::newRow("pasted text is taken as it is") << brazil << 2 << "" << 0 << 0 << "R$ 5" << "\x16" << "R$ 5" << 4 << 0;
}

void TstNumEdit::typing()
{
    QFETCH(QLocale, locale);
    QFETCH(int, decimals);
    QFETCH(QString, before);
    QFETCH(int, caret);
    QFETCH(int, selected);
    QFETCH(QString, clipboard);
    QFETCH(QString, keys);
    QFETCH(QString, after);
    QFETCH(int, caretAfter);
    QFETCH(int, beeps);

    QLocale::setDefault(locale);
    auto f = makeForm();
    f->box->setDecimals(decimals);
    // The box is entered before the row's text is set, since entering rewrites the text and
    // selects it. Done the other way round, 12345 would already be 12345,00 when the keys arrive.
    enter(*f);
    QVERIFY(f->box->hasFocus());
    f->box->setText(before);
    if (selected < 0)
        f->box->selectAll();
    else if (selected > 0)
        f->box->setSelection(caret, selected);
    else
        f->box->setCursorPosition(caret);
    if (!clipboard.isNull())
        QApplication::clipboard()->setText(clipboard);

    press(f->box, keys);
    QCOMPARE(f->box->text(), after);
    QCOMPARE(f->box->cursorPosition(), caretAfter);
    QCOMPARE(f->box->beeps, beeps);
}

// The keys are ignored in silence, unlike keys refused in a writable box, which beep. The minus is
// among them because it changes the sign without inserting at the caret.
void TstNumEdit::readOnlyBoxTypesNothing()
{
    auto f = makeForm();
    f->box->setValue(15);
    f->box->setReadOnly(true);
    enter(*f);
    f->box->setCursorPosition(2);
    press(f->box, QStringLiteral("-9,\b"));
    QCOMPARE(f->box->text(), QStringLiteral("15,00"));
    QCOMPARE(f->box->beeps, 0);
}

// How many digits fit in 70 pixels depends on the font and style, so the test asks only for more
// than 2 and fewer than all 16, and for one beep per digit refused.
void TstNumEdit::typingStopsAtTheVisibleWidth()
{
    const QString digits = QStringLiteral("1234567890123456");
    auto f = makeForm();
    f->box->setFixedWidth(70);
    // Lets the layout give the box its new width before any key is measured against it.
    QTest::qWait(0);
    enter(*f);
    press(f->box, digits);
    const QString typed = f->box->text();
    QVERIFY2(typed.size() > 2 && typed.size() < digits.size(), qPrintable(typed));
    QVERIFY(digits.startsWith(typed));
    QCOMPARE(f->box->beeps, int(digits.size() - typed.size()));

    // a wider box takes them all, and a paste that would not fit is refused whole
    f->box->setFixedWidth(300);
    QTest::qWait(0);
    f->box->selectAll();
    press(f->box, digits);
    QCOMPARE(f->box->text(), digits);
    f->box->setFixedWidth(70);
    QTest::qWait(0);
    // One digit leaves room for part of the clipboard, so an unchanged 1 shows that the paste was
    // not cut to fit. It costs one beep, not one per character.
    f->box->setText(QStringLiteral("1"));
    f->box->beeps = 0;
    QApplication::clipboard()->setText(digits);
    press(f->box, QStringLiteral("\x16"));
    QCOMPARE(f->box->text(), QStringLiteral("1"));
    QCOMPARE(f->box->beeps, 1);
}

void TstNumEdit::enteringSelectsTheText()
{
    auto f = makeForm();
    f->box->setText(QStringLiteral("1.234.567,5"));

    // by the keyboard: the plain text, all of it selected
    enter(*f);
    // Entering writes the value anew: the group points of 1.234.567,5 are gone and the decimals
    // are filled up to two.
    QCOMPARE(f->box->text(), QStringLiteral("1234567,50"));
    QCOMPARE(f->box->selectedText(), f->box->text());

    // by a click: the click that gives the focus selects all, the next one places the caret
    QTest::keyClick(f->box, Qt::Key_Tab);
    QVERIFY(f->other->hasFocus());
    // The point must fall on the number itself, since the second click has to put the caret
    // strictly between its first and last characters.
    const QPoint inside(f->box->width() - 30, f->box->height() / 2);
    QTest::mouseClick(f->box, Qt::LeftButton, {}, inside);
    QVERIFY(f->box->hasFocus());
    QCOMPARE(f->box->selectedText(), f->box->text());
    QTest::qWait(20); // the focused box is painted before the next click
    QTest::mouseClick(f->box, Qt::LeftButton, {}, inside);
    QVERIFY(!f->box->hasSelectedText());
    QVERIFY(f->box->cursorPosition() > 0 && f->box->cursorPosition() < f->box->text().size());

    // a value written or an alignment changed while focused selects all again
    f->box->setValue(3);
    QCOMPARE(f->box->selectedText(), QStringLiteral("3,00"));
    // Placing the caret clears the selection, so the one found below can only come from the change
    // of alignment.
    f->box->setCursorPosition(1);
    f->box->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    QCOMPARE(f->box->selectedText(), QStringLiteral("3,00"));
}

// Both limits at 0 mean no range. If only one is 0 it is a real limit: with 0 and 10 a value of -1
// is outside, and with -5 and 0 so is 1. Values equal to a limit are inside.
void TstNumEdit::rangeOnLeaving_data()
{
    QTest::addColumn<double>("minValue");
    QTest::addColumn<double>("maxValue");
    QTest::addColumn<double>("value");
    QTest::addColumn<bool>("byClick"); // else by Tab
    QTest::addColumn<bool>("handled"); // outOfRange has a receiver
    QTest::addColumn<QString>("correction");

    const QString leaves; // no correction: it must leave at once
    QTest::newRow("11 out of 1 to 10 beeps") << 1.0 << 10.0 << 11.0 << false << false << "5";
    QTest::newRow("11 out of 1 to 10, handled") << 1.0 << 10.0 << 11.0 << false << true << "5";
    QTest::newRow("clicking elsewhere") << 1.0 << 10.0 << 0.5 << true << false << "10";
    QTest::newRow("clicking elsewhere, handled") << 1.0 << 10.0 << 0.5 << true << true << "1";
    QTest::newRow("only a maximum: 0 is the minimum") << 0.0 << 10.0 << -1.0 << false << false << "3";
    QTest::newRow("only a minimum: 0 is the maximum") << -5.0 << 0.0 << 1.0 << false << true << "-5";
    QTest::newRow("the maximum is inside") << 1.0 << 10.0 << 10.0 << false << false << leaves;
    QTest::newRow("the minimum is inside") << 1.0 << 10.0 << 1.0 << true << false << leaves;
    QTest::newRow("no range, any value") << 0.0 << 0.0 << -5.0 << false << false << leaves;
    QTest::newRow("no range, a large value") << 0.0 << 0.0 << 1e9 << true << true << leaves;
}

void TstNumEdit::rangeOnLeaving()
{
    QFETCH(double, minValue);
    QFETCH(double, maxValue);
    QFETCH(double, value);
    QFETCH(bool, byClick);
    QFETCH(bool, handled);
    QFETCH(QString, correction);

    auto f = makeForm();
    f->box->setMinValue(minValue);
    f->box->setMaxValue(maxValue);
    f->box->setValue(value);
    QSignalSpy exited(f->box, &NumEdit::exited);
    QSignalSpy finished(f->box, &QLineEdit::editingFinished);
    int outOfRange = 0;
    // A value out of range is either signalled or beeped, depending on whether outOfRange has a
    // receiver. A spy on that signal would itself be a receiver, so the lambda is connected only
    // in the handled rows.
    if (handled)
        connect(f->box, &NumEdit::outOfRange, f->box, [&] { ++outOfRange; });
    FocusInCounter otherEntered;
    f->other->installEventFilter(&otherEntered);

    enter(*f);
    // Clears the selection made on entering, so that the full selection checked later is known to
    // come from the refused exit.
    f->box->setCursorPosition(0);
    // Used twice, so the corrected value leaves by the same way, click or Tab, as the refused one
    // tried.
    auto leave = [&] {
        if (byClick)
            QTest::mouseClick(f->other, Qt::LeftButton);
        else
            QTest::keyClick(f->box, Qt::Key_Tab);
    };
    leave();

    if (correction.isEmpty()) {
        QVERIFY(f->other->hasFocus());
        QCOMPARE(exited.count(), 1);
        QCOMPARE(f->box->beeps + outOfRange, 0);
        return;
    }
    QVERIFY(f->box->hasFocus());
    QCOMPARE(otherEntered.count, 0); // the other box never entered
    // Everything is selected again so that the correction replaces the old number: typing 5 over
    // 11,00 gives 5.
    QCOMPARE(f->box->selectedText(), f->box->text());
    QCOMPARE(exited.count(), 0);
    // A refused exit must also hold back the signal QLineEdit itself sends when editing ends.
    QCOMPARE(finished.count(), 0);
    QCOMPARE(outOfRange, handled ? 1 : 0);
    QCOMPARE(f->box->beeps, handled ? 0 : 1);

    // typed over, in range, it leaves
    press(f->box, correction);
    leave();
    QVERIFY(f->other->hasFocus());
    QCOMPARE(exited.count(), 1);
    // The one beep or signal is still that of the refused exit; leaving with a value in range adds
    // neither.
    QCOMPARE(outOfRange + f->box->beeps, 1);
}

// Switching to another window leaves the box neither checked nor rewritten: the visit goes on.
void TstNumEdit::anotherWindowIsNoExit()
{
    auto f = makeForm();
    f->box->setMinValue(1);
    f->box->setMaxValue(10);
    QSignalSpy exited(f->box, &NumEdit::exited);
    enter(*f);
    // Chosen to show both mistakes: 12 is above the maximum, so a check would beep, and a rewrite
    // would turn the unfinished text into 12,00.
    press(f->box, QStringLiteral("12,"));

    QWidget elsewhere;
    elsewhere.resize(100, 50);
    elsewhere.show();
    elsewhere.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&elsewhere));
    QVERIFY(!f->box->hasFocus());
    QCOMPARE(f->box->beeps, 0);
    QCOMPARE(exited.count(), 0);

    f->window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&f->window));
    QVERIFY(f->box->hasFocus());
    QCOMPARE(f->box->text(), QStringLiteral("12,")); // not rewritten as on entering
    QCOMPARE(f->box->cursorPosition(), 3);

    // leaving for real is checked
    QTest::keyClick(f->box, Qt::Key_Tab);
    QVERIFY(f->box->hasFocus());
    // The count covers the whole visit, so this single beep belongs to the Tab and none to the
    // change of window.
    QCOMPARE(f->box->beeps, 1);
}

void TstNumEdit::paintingWithoutTheFocus_data()
{
    QTest::addColumn<Qt::Alignment>("alignment");
    QTest::addColumn<bool>("separators");
    QTest::addColumn<bool>("enabled");

    QTest::newRow("right, separators") << Qt::Alignment(Qt::AlignRight | Qt::AlignVCenter) << true << true;
    QTest::newRow("right, plain") << Qt::Alignment(Qt::AlignRight | Qt::AlignVCenter) << false << true;
    QTest::newRow("left") << Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter) << true << true;
    QTest::newRow("centred") << Qt::Alignment(Qt::AlignHCenter | Qt::AlignVCenter) << true << true;
    QTest::newRow("centred, top") << Qt::Alignment(Qt::AlignHCenter | Qt::AlignTop) << true << true;
    QTest::newRow("disabled") << Qt::Alignment(Qt::AlignRight | Qt::AlignVCenter) << true << false;
}

// Without the focus the box paints its number where and as a line edit would paint that text.
void TstNumEdit::paintingWithoutTheFocus()
{
    QFETCH(Qt::Alignment, alignment);
    QFETCH(bool, separators);
    QFETCH(bool, enabled);

    auto f = makeForm();
    // Declared after f so that it is destroyed first and takes itself out of the window's
    // children. Otherwise the window would delete an object that lives on the stack.
    QLineEdit reference(&f->window);
    // Stands outside the layout and may lie over the other boxes. That does no harm, since grab()
    // renders only the widget it is called on.
    reference.setGeometry(0, 0, 160, f->box->sizeHint().height());
    f->box->setFixedSize(reference.size());
    f->box->setAlignment(alignment);
    f->box->setShowSeparator(separators);
    f->box->setEnabled(enabled);
    f->box->setValue(1234567.5);
    reference.setAlignment(alignment);
    reference.setEnabled(enabled);
    reference.setText(separators ? QStringLiteral("1.234.567,50") : QStringLiteral("1234567,50"));
    reference.show();
    QTest::qWait(0);
    // A focused box would add a caret or a selection to its picture and spoil the comparison.
    QVERIFY(!f->box->hasFocus() && !reference.hasFocus());

    const QImage painted = f->box->grab().toImage();
    QCOMPARE(painted, reference.grab().toImage());

    // focused, the line edit shows the plain text (all of it selected)
    if (enabled) {
        // A disabled box cannot take the focus, so its row ends with the comparison above.
        enter(*f);
        QCOMPARE(f->box->text(), QStringLiteral("1234567,50"));
        const QImage focused = f->box->grab().toImage();
        // In the row without separators the text is the same in both states, so the difference
        // there comes from the focus and the selection.
        QVERIFY(focused != painted);
        const QString dir = qEnvironmentVariable("TAVRO_SCREENSHOT_DIR");
        if (!dir.isEmpty()) {
            // The row's tag becomes part of the file name, so its comma and blank are replaced:
            // "centred, top" gives centred-top. The directory must exist already, as saving an
            // image does not create it.
            const QString name = QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1String(", "), QLatin1String("-"));
            painted.save(QDir(dir).filePath(QStringLiteral("numedit-%1-unfocused.png").arg(name)));
            focused.save(QDir(dir).filePath(QStringLiteral("numedit-%1-focused.png").arg(name)));
        }
    }
}

QTEST_MAIN(TstNumEdit)
#include "tst_numedit.moc"

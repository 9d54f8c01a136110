// The data-aware controls on both backends: an edit writes what was typed when it is left and
// runs its exit handler once, after the value is in the field; typing puts the query into edit
// state; a field set by the program shows in its controls without disturbing a text typed in
// another; check box, radio group, date box, spin edit, memo and lookup list write their values.
#include "ErrorCapture.h"
#include "TestDb.h"
#include "WidgetRows.h"

#include "widgets/DBCheckBox.h"
#include "widgets/DBDateEdit.h"
#include "widgets/DBEdit.h"
#include "widgets/DBLabel.h"
#include "widgets/DBLookupComboBox.h"
#include "widgets/DBMemo.h"
#include "widgets/DBRadioGroup.h"
#include "widgets/DBSpinEdit.h"
#include "widgets/DataSource.h"

#include "db/Field.h"

#include <QLineEdit>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

using namespace widgets;
using State = db::Query::State;

namespace {

// A screen with one control of each kind on TW_ROW, and a plain edit to move the focus to.
struct Form {
    // Owns everything else in the form: queries, data sources and controls are its children, and
    // the pointers below only borrow them.
    QWidget window;
    db::Query* rows = nullptr;
    db::Query* list = nullptr;
    DataSource* ds = nullptr;
    DataSource* dsList = nullptr;
    QLineEdit* other = nullptr;

    Form(db::Connection& c)
    {
        // The queries come before the data sources that are built on them. Neither query is open
        // yet; show() opens rows, and a test that needs the list opens it itself.
        rows = widgetrows::rowQuery(c, &window);
        list = widgetrows::listQuery(c, &window);
        ds = new DataSource(rows, &window);
        dsList = new DataSource(list, &window);
        auto* layout = new QVBoxLayout(&window);
        // Created before any control under test, so with a single control Tab wraps around from it
        // to this edit and the control is really left.
        other = new QLineEdit(&window);
        other->setObjectName(QStringLiteral("other"));
        layout->addWidget(other);
    }
    template <class W>
    W* add(W* w, const QString& name)
    {
        w->setObjectName(name);
        // The controls are made without a parent. Adding them to the layout makes them children of
        // window, which then deletes them and lets find() see them.
        window.layout()->addWidget(w);
        return w;
    }
    template <class W>
    W* find(const QString& name)
    {
        return window.findChild<W*>(name);
    }
    void show()
    {
        // Opened before the window appears, so the controls start on the first record, "Alfa".
        rows->open();
        window.show();
        window.activateWindow();
        // Focus events reach the controls only in an active window. A failure here ends this
        // helper and marks the test as failed, but does not return from the test itself.
        QVERIFY(QTest::qWaitForWindowActive(&window));
        // The focus waits in a neutral edit, so the first enter() of a test begins a new visit.
        other->setFocus();
    }
    db::Field* field(const char* name) { return rows->fieldByName(QString::fromLatin1(name)); }
};

// Moves the focus from `from` into `to` as the user would (a click).
void enter(QWidget* to)
{
    // Four pixels from the left edge at half height falls into the text part, even in a box with
    // buttons at its right. The click also moves the text cursor, so tests that append text press
    // End first.
    QTest::mouseClick(to, Qt::LeftButton, {}, QPoint(4, to->height() / 2));
    QTRY_VERIFY(to->hasFocus());
}

} // namespace

// One database serves all tests and is refilled before each of them, while the form and its
// queries are made anew in each test. The tests therefore do not depend on their order.
class TstDbControls : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void editWritesOnExitThenRunsExitOnce_data();
    void editWritesOnExitThenRunsExitOnce();
    void exitRunsOncePerVisit();
    void textTheFieldRefusesKeepsTheFocus();
    void typingInAReadOnlyQueryChangesNothing();
    void settingAFieldUpdatesItsControls();
    void editShowsDisplayFormatUnlessFocused();
    void escapeDropsTheTypedText();
    void updateRecordWritesWhatIsTyped();
    void checkBox_data();
    void checkBox();
    void radioGroup();
    void dateEditWritesTheDay_data();
    void dateEditWritesTheDay();
    void spinEdit();
    void memo();
    void lookupComboBound();
    void lookupComboUnboundFollowsItsList();

private:
    std::unique_ptr<TestDb> m_db;
    std::unique_ptr<ErrorCapture> m_capture;
};

void TstDbControls::initTestCase()
{
    // The expected texts depend on this locale: the comma as decimal sign and the point between
    // thousands, as in "1.234,50". It is set before any control exists.
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    m_db = std::make_unique<TestDb>();
    widgetrows::createTables(m_db->db());
}

void TstDbControls::init()
{
    // Qt Test calls init() before every data row as well, so each row of a table starts from the
    // original records.
    widgetrows::fill(m_db->db());
    m_capture = std::make_unique<ErrorCapture>();
}

void TstDbControls::cleanup() { m_capture.reset(); }

// Closes the connection and, on PostgreSQL, drops the database once the last test has run.
void TstDbControls::cleanupTestCase() { m_db.reset(); }

void TstDbControls::editWritesOnExitThenRunsExitOnce_data()
{
    QTest::addColumn<QString>("fieldName");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<QString>("shownAfter");

    QTest::newRow("text") << "NOME" << "Zeta" << QVariant(QStringLiteral("Zeta")) << "Zeta";
    // The stored value is compared as a QVariant, so the field must hold a 64-bit integer and not
    // the text "42".
    QTest::newRow("whole number") << "QTDE" << "42" << QVariant(qint64(42)) << "42";
    QTest::newRow("money with the decimal comma") << "VALOR" << "12,5" << QVariant(12.5) << "12,5";
    // A date alone is stored as that day at midnight, because the field holds a date with a time.
    QTest::newRow("date") << "DATA" << "02/01/2024" << QVariant(QDateTime(QDate(2024, 1, 2), QTime(0, 0)))
                          << "02/01/2024";
    // An emptied edit has to store null, not an empty string.
    QTest::newRow("emptied: null") << "NOME" << "" << QVariant() << "";
}

void TstDbControls::editWritesOnExitThenRunsExitOnce()
{
    QFETCH(QString, fieldName);
    QFETCH(QString, typed);
    QFETCH(QVariant, stored);
    QFETCH(QString, shownAfter);

    Form f(m_db->db());
    auto* edit = f.add(new DBEdit(f.ds, fieldName), QStringLiteral("DBEdit1"));
    f.show();
    QCOMPARE(f.rows->state(), State::Browse);

    QList<QVariant> seenByExit;
    // The value is read inside the handler, at the moment of the exit. Had the edit written after
    // the signal, the old value would be recorded here; the length of the list gives the number of
    // exits.
    connect(edit, &DBEdit::exited, this, [&] { seenByExit << f.rows->fieldByName(fieldName)->value(); });

    enter(f.find<DBEdit>(QStringLiteral("DBEdit1")));
    edit->selectAll();
    // keyClicks with an empty string sends no key, so the selected text has to be removed with
    // Delete to count as typing.
    if (typed.isEmpty())
        QTest::keyClick(edit, Qt::Key_Delete);
    else
        QTest::keyClicks(edit, typed);
    QCOMPARE(f.rows->state(), State::Edit); // the first key put the query into edit state
    QVERIFY2(!f.rows->fieldByName(fieldName)->isModified(), "nothing written before the edit is left");

    // This one key causes both steps, first the write to the field and then the exit signal.
    QTest::keyClick(edit, Qt::Key_Tab);
    QVERIFY(!edit->hasFocus());
    QCOMPARE(seenByExit.size(), 1);
    QCOMPARE(seenByExit.first(), stored); // the handler already sees the value in the field
    QCOMPARE(f.rows->fieldByName(fieldName)->value(), stored);
    QCOMPARE(edit->text(), shownAfter);
    QVERIFY(m_capture->errors.isEmpty());
}

void TstDbControls::exitRunsOncePerVisit()
{
    Form f(m_db->db());
    auto* edit = f.add(new DBEdit(f.ds, QStringLiteral("NOME")), QStringLiteral("DBEdit1"));
    f.show();
    QSignalSpy exited(edit, &DBEdit::exited);

    // a visit without typing: one exit, the query stays in browse state
    enter(edit);
    QTest::keyClick(edit, Qt::Key_Tab);
    QCOMPARE(exited.count(), 1);
    QCOMPARE(f.rows->state(), State::Browse);

    // a window coming to the front takes the focus, but the visit goes on
    enter(edit);
    // The click may have put the cursor anywhere in "Alfa"; End makes the x follow the last
    // letter.
    QTest::keyClick(edit, Qt::Key_End);
    QTest::keyClicks(edit, QStringLiteral("x"));
    {
        // Lives in a scope of its own, so this window is gone before the form is activated again.
        QWidget popupWindow;
        popupWindow.show();
        popupWindow.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&popupWindow));
        // The edit has lost the focus, yet it neither signals an exit nor writes: a change of
        // window alone does not end the visit.
        QVERIFY(!edit->hasFocus());
        QCOMPARE(exited.count(), 1);
        QVERIFY(!f.field("NOME")->isModified());
    }
    f.window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&f.window));
    // The focus has to return to the same edit by itself, as nothing here clicks on it.
    QTRY_VERIFY(edit->hasFocus());
    QCOMPARE(exited.count(), 1);

    // leaving for good: one exit for the whole visit, with the text typed before and after
    QTest::keyClicks(edit, QStringLiteral("y"));
    QTest::keyClick(edit, Qt::Key_Tab);
    QCOMPARE(exited.count(), 2);
    // "Alfa" with x and y added shows that the text typed before the interruption was kept.
    QCOMPARE(f.field("NOME")->asString(), QStringLiteral("Alfaxy"));
}

void TstDbControls::textTheFieldRefusesKeepsTheFocus()
{
    Form f(m_db->db());
    auto* edit = f.add(new DBEdit(f.ds, QStringLiteral("QTDE")), QStringLiteral("DBEdit2"));
    f.show();
    QSignalSpy exited(edit, &DBEdit::exited);

    enter(edit);
    edit->selectAll();
    // The word cannot be converted to a whole number, so the field refuses it when the edit is
    // left. The text stays to be corrected and the field keeps 10.
    QTest::keyClicks(edit, QStringLiteral("dez"));
    QTest::keyClick(edit, Qt::Key_Tab);
    QCOMPARE(m_capture->errors.size(), 1);
    QVERIFY2(m_capture->errors.first().contains(QStringLiteral("dez")), qPrintable(m_capture->errors.first()));
    // Retried while events are processed, because the focus may return only after the Tab key has
    // been handled.
    QTRY_VERIFY(edit->hasFocus());
    QCOMPARE(exited.count(), 0);
    QCOMPARE(edit->text(), QStringLiteral("dez"));
    QCOMPARE(f.field("QTDE")->value(), QVariant(qint64(10)));
    // The first key had already started the edit, and the refused text does not cancel it.
    QCOMPARE(f.rows->state(), State::Edit);

    edit->selectAll();
    QTest::keyClicks(edit, QStringLiteral("11"));
    QTest::keyClick(edit, Qt::Key_Tab);
    QCOMPARE(exited.count(), 1);
    QCOMPARE(f.field("QTDE")->value(), QVariant(qint64(11)));
}

void TstDbControls::typingInAReadOnlyQueryChangesNothing()
{
    Form f(m_db->db());
    // Without cached updates this query does not go into edit state, which is what makes it
    // read-only for its controls.
    f.rows->setCachedUpdates(false);
    auto* edit = f.add(new DBEdit(f.ds, QStringLiteral("NOME")), QStringLiteral("DBEdit1"));
    auto* box = f.add(new DBCheckBox(QStringLiteral("Flag"), f.ds, QStringLiteral("FLAG")), QStringLiteral("chk"));
    f.show();
    enter(edit);
    QTest::keyClicks(edit, QStringLiteral("xyz"));
    QCOMPARE(edit->text(), QStringLiteral("Alfa"));
    QTest::keyClick(edit, Qt::Key_Tab);
    // Eight pixels from the left hits the tick box itself. FLAG is 0 in the first record, so a
    // click that took effect would tick it.
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
    QVERIFY(!box->isChecked());
    QCOMPARE(f.rows->state(), State::Browse);
    QCOMPARE(f.field("NOME")->asString(), QStringLiteral("Alfa"));
    // The refusal is silent: keys and clicks are ignored without an error being reported.
    QVERIFY(m_capture->errors.isEmpty());
}

void TstDbControls::settingAFieldUpdatesItsControls()
{
    Form f(m_db->db());
    auto* nome = f.add(new DBEdit(f.ds, QStringLiteral("NOME")), QStringLiteral("DBEdit1"));
    auto* qtde = f.add(new DBEdit(f.ds, QStringLiteral("QTDE")), QStringLiteral("DBEdit2"));
    auto* label = f.add(new DBLabel(f.ds, QStringLiteral("NOME")), QStringLiteral("lblNome"));
    f.show();
    QCOMPARE(label->text(), QStringLiteral("Alfa"));

    // the user is typing in QTDE when the program sets NOME
    enter(qtde);
    qtde->selectAll();
    QTest::keyClicks(qtde, QStringLiteral("77"));
    // The query is already in edit state through the keys typed in QTDE, so the program can set
    // another field without calling edit().
    f.field("NOME")->setValue(QStringLiteral("Omega"));
    QCOMPARE(nome->text(), QStringLiteral("Omega"));
    QCOMPARE(label->text(), QStringLiteral("Omega"));
    // Setting NOME must not make the other edit read its field again: QTDE still holds 10 there,
    // and the 77 would be lost.
    QCOMPARE(qtde->text(), QStringLiteral("77"));
    QTest::keyClick(qtde, Qt::Key_Tab);
    QCOMPARE(f.field("QTDE")->asInteger(), 77);

    // a field set while its own edit has the focus shows at once
    enter(qtde);
    // The edit has the focus but no text waiting to be written, so the new value may replace what
    // it shows.
    f.field("QTDE")->setValue(5);
    QCOMPARE(qtde->text(), QStringLiteral("5"));

    // another row, a cancel: everything shows the row again
    f.rows->post();
    // Moving on requires the changed row to be posted first; "Beta" is next because the query is
    // sorted by ID.
    f.rows->next();
    QCOMPARE(nome->text(), QStringLiteral("Beta"));
    QCOMPARE(label->text(), QStringLiteral("Beta"));
    f.rows->edit();
    f.field("NOME")->setValue(QStringLiteral("Beta 2"));
    QCOMPARE(label->text(), QStringLiteral("Beta 2"));
    // Takes back a value that was set but not posted, and both controls have to follow the field
    // to its former text.
    f.rows->cancel();
    QCOMPARE(nome->text(), QStringLiteral("Beta"));
    QCOMPARE(label->text(), QStringLiteral("Beta"));
    // A closed query has no current row, so its controls go blank instead of keeping the last
    // text.
    f.rows->close();
    QCOMPARE(nome->text(), QString());
    QCOMPARE(label->text(), QString());
}

void TstDbControls::editShowsDisplayFormatUnlessFocused()
{
    Form f(m_db->db());
    auto* valor = f.add(new DBEdit(f.ds, QStringLiteral("VALOR")), QStringLiteral("DBEdit33"));
    f.show();
    QCOMPARE(valor->text(), QStringLiteral("1234,5"));
    f.field("VALOR")->setDisplayFormat(QStringLiteral("##,###,##0.00"));
    // The format is changed while the value is already on display; the refresh makes the controls
    // fetch their text again.
    f.ds->refresh();
    QCOMPARE(valor->text(), QStringLiteral("1.234,50"));
    // With the focus the edit shows the plain number, without thousands separator or padded
    // decimals, since that is the text the user changes.
    enter(valor);
    QCOMPARE(valor->text(), QStringLiteral("1234,5"));
    QTest::keyClick(valor, Qt::Key_Tab);
    QCOMPARE(valor->text(), QStringLiteral("1.234,50"));
    // Switching between the two texts must not be taken for typing, so a visit without keys leaves
    // the query in browse state.
    QCOMPARE(f.rows->state(), State::Browse);
    QVERIFY(valor->alignment() & Qt::AlignRight);
}

void TstDbControls::escapeDropsTheTypedText()
{
    Form f(m_db->db());
    auto* edit = f.add(new DBEdit(f.ds, QStringLiteral("NOME")), QStringLiteral("DBEdit1"));
    f.show();
    enter(edit);
    edit->selectAll();
    QTest::keyClicks(edit, QStringLiteral("Novo"));
    // Escape is pressed while "Novo" has not been written yet, so the edit can go back to the
    // value that the field still holds.
    QTest::keyClick(edit, Qt::Key_Escape);
    QCOMPARE(edit->text(), QStringLiteral("Alfa"));
    // Leaving afterwards must not write either text, which isModified() confirms.
    QTest::keyClick(edit, Qt::Key_Tab);
    QCOMPARE(f.field("NOME")->asString(), QStringLiteral("Alfa"));
    QVERIFY(!f.field("NOME")->isModified());
}

void TstDbControls::updateRecordWritesWhatIsTyped()
{
    Form f(m_db->db());
    auto* nome = f.add(new DBEdit(f.ds, QStringLiteral("NOME")), QStringLiteral("DBEdit1"));
    auto* obs = f.add(new DBMemo(f.ds, QStringLiteral("OBS")), QStringLiteral("DBMemo1"));
    auto* data = f.add(new DBDateEdit(f.ds, QStringLiteral("DATA")), QStringLiteral("cxDBDataEmissao"));
    QSignalSpy exited(nome, &DBEdit::exited);
    f.show();
    enter(nome);
    nome->selectAll();
    QTest::keyClicks(nome, QStringLiteral("Sigma"));
    // Entering the memo leaves the name edit, and that writes "Sigma"; entering the date box does
    // the same for the memo. Only the date is still unwritten after that.
    enter(obs);
    QTest::keyClicks(obs, QStringLiteral("nota "));
    enter(data);
    data->selectAll();
    QTest::keyClick(data, Qt::Key_Delete);
    // The mask is typed from its first place, so the cursor has to go back there after the old
    // date is deleted.
    QTest::keyClick(data, Qt::Key_Home);
    QTest::keyClicks(data, QStringLiteral("07082024"));
    // a post that comes from a key of the screen, with the focus still in the date box
    f.ds->updateRecord();
    QCOMPARE(f.field("NOME")->asString(), QStringLiteral("Sigma"));
    QCOMPARE(f.field("OBS")->asString(), QStringLiteral("nota Primeira linha\nsegunda linha"));
    QCOMPARE(f.field("DATA")->asDateTime(), QDateTime(QDate(2024, 8, 7), QTime(0, 0)));
    // The pending date was written without moving the focus, so the user can go on typing in the
    // box.
    QVERIFY(data->hasFocus());
    // The single exit comes from the click into the memo; updateRecord() adds none.
    QCOMPARE(exited.count(), 1);

    // an edit made read-only (a closed permit) takes no key
    f.rows->post();
    // Set after the post, when the query is back in browse state, so a key that got through would
    // show up as edit state below.
    nome->setReadOnly(true);
    enter(nome);
    QTest::keyClicks(nome, QStringLiteral("x"));
    QCOMPARE(nome->text(), QStringLiteral("Sigma"));
    QCOMPARE(f.rows->state(), State::Browse);
}

void TstDbControls::checkBox_data()
{
    QTest::addColumn<QString>("fieldName");
    QTest::addColumn<QString>("checkedValue");
    QTest::addColumn<QString>("uncheckedValue");
    // A position in the query, not an ID: 0 is "Alfa" with FLAG 0 and "R", 1 is "Beta" with FLAG 1
    // and "NR".
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("checkedAtFirst");
    QTest::addColumn<QString>("afterClick");

    QTest::newRow("1/0 flag, clear") << "FLAG" << "1" << "0" << 0 << false << "1";
    QTest::newRow("1/0 flag, ticked") << "FLAG" << "1" << "0" << 1 << true << "0";
    QTest::newRow("R/NR, ticked") << "RASTREADO" << "R" << "NR" << 0 << true << "NR";
    QTest::newRow("R/NR, clear") << "RASTREADO" << "R" << "NR" << 1 << false << "R";
    // ESPECIE holds "B" in the first record, which matches neither value. The box shows clear, and
    // the first click writes the checked value "X".
    QTest::newRow("a value that is neither shows clear") << "ESPECIE" << "X" << "Y" << 0 << false << "X";
}

void TstDbControls::checkBox()
{
    QFETCH(QString, fieldName);
    QFETCH(QString, checkedValue);
    QFETCH(QString, uncheckedValue);
    QFETCH(int, row);
    QFETCH(bool, checkedAtFirst);
    QFETCH(QString, afterClick);

    Form f(m_db->db());
    auto* box = f.add(new DBCheckBox(QStringLiteral("Brucelose"), f.ds, fieldName), QStringLiteral("chkBrucelose"));
    // Both values are set before the query opens, because the box compares the field with them to
    // decide whether it is ticked.
    box->setValueChecked(checkedValue);
    box->setValueUnchecked(uncheckedValue);
    f.show();
    f.rows->setCurrentRow(row);
    QCOMPARE(box->isChecked(), checkedAtFirst);
    QSignalSpy clicked(box, &QCheckBox::clicked);

    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
    QCOMPARE(f.rows->state(), State::Edit);
    QCOMPARE(f.rows->fieldByName(fieldName)->asString(), afterClick); // written at once
    QCOMPARE(box->isChecked(), !checkedAtFirst);
    QCOMPARE(clicked.count(), 1);

    // the space bar ticks back; a cancel shows the row as read
    QTest::keyClick(box, Qt::Key_Space);
    QCOMPARE(box->isChecked(), checkedAtFirst);
    // Toggled once more, so that the box differs from the record as read and the cancel has
    // something to undo.
    QTest::keyClick(box, Qt::Key_Space);
    f.rows->cancel();
    QCOMPARE(box->isChecked(), checkedAtFirst);
}

void TstDbControls::radioGroup()
{
    Form f(m_db->db());
    auto* group = f.add(new DBRadioGroup(QStringLiteral("Espécie Animal"), f.ds, QStringLiteral("ESPECIE")),
                        QStringLiteral("DBRadioGroup1"));
    group->setColumns(5);
    group->setItems({QStringLiteral("Bovina"), QStringLiteral("Suína"), QStringLiteral("Ovina"),
                     QStringLiteral("Equina"), QStringLiteral("Bubalina")});
    // Values and captions match by position: "Ovina" at index 2 stands for "O" in the field.
    group->setValues({QStringLiteral("B"), QStringLiteral("S"), QStringLiteral("O"), QStringLiteral("E"),
                      QStringLiteral("L")});
    f.show();
    QCOMPARE(group->itemIndex(), 0);
    // five columns: one row of buttons
    QCOMPARE(group->button(4)->geometry().top(), group->button(0)->geometry().top());
    QSignalSpy clicked(group, &DBRadioGroup::itemClicked);

    // The third button writes its value "O" at once, and the signal carries the index, 2, rather
    // than the value.
    QTest::mouseClick(group->button(2), Qt::LeftButton);
    QCOMPARE(f.field("ESPECIE")->asString(), QStringLiteral("O"));
    QCOMPARE(clicked.count(), 1);
    QCOMPARE(clicked.first().first().toInt(), 2);

    f.field("ESPECIE")->setValue(QStringLiteral("L"));
    QCOMPARE(group->itemIndex(), 4);
    // A value outside the list has to clear the choice. Keeping the former button checked would
    // show a species that the field does not hold.
    f.field("ESPECIE")->setValue(QStringLiteral("Z"));
    QCOMPARE(group->itemIndex(), -1);
    for (int i = 0; i < 5; ++i)
        QVERIFY(!group->button(i)->isChecked());
    // Undoes the click and both values set by the program, so the field is back at "B" and the
    // first button is checked.
    f.rows->cancel();
    QCOMPARE(group->itemIndex(), 0);
    // Still one signal: changes made by the program or by the cancel move the buttons without
    // counting as a click.
    QCOMPARE(clicked.count(), 1);
}

void TstDbControls::dateEditWritesTheDay_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QVariant>("stored");

    QTest::newRow("a whole date") << "05032024" << QVariant(QDateTime(QDate(2024, 3, 5), QTime(0, 0)));
    QTest::newRow("a two-digit year") << "050324" << QVariant(QDateTime(QDate(2024, 3, 5), QTime(0, 0)));
    // Here the Delete key alone does the work, as no keys follow; the blank mask is stored as
    // null.
    QTest::newRow("emptied") << "" << QVariant();
}

void TstDbControls::dateEditWritesTheDay()
{
    QFETCH(QString, keys);
    QFETCH(QVariant, stored);

    Form f(m_db->db());
    auto* date = f.add(new DBDateEdit(f.ds, QStringLiteral("DATA")), QStringLiteral("cxDBDataValidade"));
    QSignalSpy exited(date, &DBDateEdit::exited);
    f.show();
    QCOMPARE(date->text(), QStringLiteral("01/03/2024"));
    enter(date);
    date->selectAll();
    // Clearing the box already counts as typing and puts the query into edit state, while the
    // field is written when the box is left.
    QTest::keyClick(date, Qt::Key_Delete);
    QCOMPARE(f.rows->state(), State::Edit);
    QTest::keyClick(date, Qt::Key_Home);
    QTest::keyClicks(date, keys);
    QTest::keyClick(date, Qt::Key_Tab);
    QCOMPARE(f.field("DATA")->value(), stored);
    QCOMPARE(exited.count(), 1);

    // the next row shows its own date, a null one as an empty box
    f.rows->post();
    // "Gama" has no date, so the date just typed must not stay in the box.
    f.rows->setCurrentRow(2);
    QCOMPARE(date->date(), QDate());
    f.rows->setCurrentRow(3);
    QCOMPARE(date->date(), QDate(2023, 12, 31));
    QVERIFY(m_capture->errors.isEmpty());
}

void TstDbControls::spinEdit()
{
    Form f(m_db->db());
    auto* spin = f.add(new DBSpinEdit(f.ds, QStringLiteral("QTDE")), QStringLiteral("spinIdade"));
    // The upper limit decides how many digits the box takes further below.
    spin->setRange(0, 999);
    QSignalSpy exited(spin, &DBSpinEdit::exited);
    f.show();
    QCOMPARE(spin->text(), QStringLiteral("10"));

    enter(spin);
    // Each press adds one, so the box goes from 10 to 12 while the field still holds 10.
    QTest::keyClick(spin, Qt::Key_Up);
    QTest::keyClick(spin, Qt::Key_Up);
    QCOMPARE(f.rows->state(), State::Edit);
    QCOMPARE(f.field("QTDE")->asInteger(), 10); // written when the box is left
    QTest::keyClick(spin, Qt::Key_Tab);
    QCOMPARE(f.field("QTDE")->asInteger(), 12);
    QCOMPARE(exited.count(), 1);

    f.rows->post();
    f.rows->setCurrentRow(2); // QTDE null
    // A null quantity gives an empty box and not 0, which would be a value of its own within the
    // range.
    QCOMPARE(spin->text(), QString());
    enter(spin);
    // 123 still fits the range but 1234 exceeds 999, so the 4 is refused and 123 is what gets
    // written.
    QTest::keyClicks(spin, QStringLiteral("1234")); // over the maximum: the last digit does not fit
    QTest::keyClick(spin, Qt::Key_Tab);
    QCOMPARE(f.field("QTDE")->value(), QVariant(qint64(123)));
}

void TstDbControls::memo()
{
    Form f(m_db->db());
    auto* memo = f.add(new DBMemo(f.ds, QStringLiteral("OBS")), QStringLiteral("DBMemo1"));
    QSignalSpy exited(memo, &DBMemo::exited);
    f.show();
    QCOMPARE(memo->toPlainText(), QStringLiteral("Primeira linha\nsegunda linha"));
    enter(memo);
    // Control and End go behind the last line, wherever the click had put the cursor.
    QTest::keyClick(memo, Qt::Key_End, Qt::ControlModifier);
    // In a memo Return adds a line break instead of leaving the control, so the new word becomes a
    // third line.
    QTest::keyClick(memo, Qt::Key_Return);
    QTest::keyClicks(memo, QStringLiteral("terceira"));
    QCOMPARE(f.rows->state(), State::Edit);
    QTest::keyClick(memo, Qt::Key_Tab); // Tab leaves a memo of the screens
    QCOMPARE(f.field("OBS")->asString(), QStringLiteral("Primeira linha\nsegunda linha\nterceira"));
    QCOMPARE(exited.count(), 1);
}

void TstDbControls::lookupComboBound()
{
    Form f(m_db->db());
    auto* combo = f.add(new DBLookupComboBox, QStringLiteral("cmbSeqLote"));
    // Two separate bindings: the list source with its key and list fields supplies the items, and
    // the data source with its field holds the chosen key.
    combo->setListSource(f.dsList);
    combo->setKeyField(QStringLiteral("ID"));
    combo->setListField(QStringLiteral("DESCRICAO"));
    combo->setDataSource(f.ds);
    combo->setDataField(QStringLiteral("LISTA_ID"));
    f.list->open();
    f.show();
    // items in the list's order (by description): dez, trinta, vinte
    QCOMPARE(combo->count(), 3);
    QCOMPARE(combo->itemText(0), QStringLiteral("Lote dez"));
    QCOMPARE(combo->currentText(), QStringLiteral("Lote vinte")); // row 1 holds 20
    // The list query moves along with the combo box, so its other fields can be read for the entry
    // chosen.
    QCOMPARE(f.list->fieldByName(QStringLiteral("ID"))->asInteger(), 20);

    QSignalSpy closeUp(combo, &DBLookupComboBox::closeUp);
    // The focus is set directly because a click would drop the list down.
    combo->setFocus();
    QTest::keyClick(combo, Qt::Key_Up); // from "vinte" to "trinta"
    // A choice made with the keyboard on the closed box also raises closeUp, once.
    QCOMPARE(closeUp.count(), 1);
    QCOMPARE(f.rows->state(), State::Edit);
    // The key is written to the field at once, without waiting for the control to be left.
    QCOMPARE(f.field("LISTA_ID")->asInteger(), 30);
    QCOMPARE(f.list->fieldByName(QStringLiteral("ID"))->asInteger(), 30);

    // a key the list lacks shows no text; null neither
    f.field("LISTA_ID")->setValue(99);
    QCOMPARE(combo->currentIndex(), -1);
    QCOMPARE(combo->currentText(), QString());
    f.rows->cancel();
    // LISTA_ID is null in "Gama", so no entry may stay selected from the row before.
    f.rows->setCurrentRow(2);
    QCOMPARE(combo->currentIndex(), -1);
    f.rows->setCurrentRow(1);
    QCOMPARE(combo->currentText(), QStringLiteral("Lote dez"));
    // None of the changes made by the program, the cancel or the row moves raised the signal; the
    // count is still that of the one key press.
    QCOMPARE(closeUp.count(), 1);
}

void TstDbControls::lookupComboUnboundFollowsItsList()
{
    Form f(m_db->db());
    auto* combo = f.add(new DBLookupComboBox, QStringLiteral("DBLookupComboBox1"));
    combo->setListSource(f.dsList);
    combo->setKeyField(QStringLiteral("ID"));
    combo->setListField(QStringLiteral("DESCRICAO"));
    f.show();
    // Without a data source the combo box depends on its list alone, and that query is still
    // closed here.
    QCOMPARE(combo->count(), 0);
    f.list->open(); // the list fills when its query opens
    QCOMPARE(combo->count(), 3);

    combo->setKeyValue(30);
    QCOMPARE(combo->currentText(), QStringLiteral("Lote trinta"));
    // Key 30 is "Lote trinta", second by description, so the list query stands on position 1.
    QCOMPARE(f.list->currentRow(), 1);
    // a key that is not in the list: no text, the list stays on its row
    combo->setKeyValue(7);
    QCOMPARE(combo->currentText(), QString());
    QCOMPARE(f.list->currentRow(), 1);

    QSignalSpy closeUp(combo, &DBLookupComboBox::closeUp);
    combo->setFocus();
    // The text was blank after the unknown key, and Home has to select the first entry all the
    // same: "Lote dez", key 10, position 0.
    QTest::keyClick(combo, Qt::Key_Home);
    QCOMPARE(closeUp.count(), 1);
    // With no data field bound, the chosen key is kept by the combo box and read back through
    // keyValue().
    QCOMPARE(combo->keyValue().toLongLong(), 10);
    QCOMPARE(f.list->currentRow(), 0);
}

// Supplies main() with an application object, which widgets need. The generated moc code follows
// because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TstDbControls)
#include "tst_dbcontrols.moc"

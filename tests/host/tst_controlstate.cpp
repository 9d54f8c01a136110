// Locking and unlocking the controls of a container, as a closed permit's screen does: what turns
// read-only, what is disabled, and what keeps its state, at every depth.

#include "host/ControlState.h"
#include "widgets/DBCheckBox.h"
#include "widgets/DBDateEdit.h"
#include "widgets/DBEdit.h"
#include "widgets/DBGrid.h"
#include "widgets/DBLookupComboBox.h"
#include "widgets/DBMemo.h"
#include "widgets/DBRadioGroup.h"
#include "widgets/DBSpinEdit.h"
#include "widgets/DateEdit.h"
#include "widgets/NumEdit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtTest>

namespace {

// What locking does to a control. ReadOnly leaves it enabled but not editable, Disabled turns it
// off, and Unchanged means that neither property moves.
enum class Effect { ReadOnly, Disabled, Unchanged };

// Creates a named child owned by its parent and puts it in the parent's layout where there is one.
// A parent without a layout, such as the second page, simply gets the child. The typed pointer
// returned allows a further call, as with setItems() on the radio group.
template <class W>
W* add(QWidget* parent, const char* name)
{
    auto* w = new W(parent);
    w->setObjectName(QString::fromLatin1(name));
    if (parent->layout())
        parent->layout()->addWidget(w);
    return w;
}

// A panel holding a page control whose page holds the controls, one group box deeper for some, as
// the permit's header panel and pages are built.
struct Screen {
    // Root of the tree and the only member held by value; the other widgets are its descendants
    // and are deleted with it.
    QWidget panel;
    QTabWidget* tabs;
    QWidget* page;
    QGroupBox* group;

    Screen()
    {
        panel.setObjectName(QStringLiteral("Panel1"));
        new QVBoxLayout(&panel);
        tabs = add<QTabWidget>(&panel, "PageControl1");
        // Created without a parent because addTab() moves the page into the tab widget's own inner
        // container. The walk therefore has to pass through widgets that the screen did not create
        // itself.
        page = new QWidget;
        page->setObjectName(QStringLiteral("TabSheet1"));
        new QVBoxLayout(page);
        tabs->addTab(page, QStringLiteral("Guia"));
        // This page is not the current one, so the grid on it shows that locking also reaches
        // pages the user is not looking at.
        auto* second = new QWidget;
        second->setObjectName(QStringLiteral("TabSheet2"));
        tabs->addTab(second, QStringLiteral("D.I.A."));
        group = add<QGroupBox>(page, "GroupBox1");
        new QVBoxLayout(group);

        // The controls are spread over the page and the group box, so both depths are covered.
        // kinds_data() refers to them by these names.
        add<QLineEdit>(page, "Edit1");
        add<widgets::DBEdit>(group, "DBEdit1");
        add<QPlainTextEdit>(page, "Memo1");
        add<widgets::DBMemo>(group, "DBMemo1");
        add<widgets::NumEdit>(page, "NumEdit1");
        add<QPushButton>(page, "Button1");
        add<QToolButton>(group, "SpeedButton1");
        add<widgets::DBRadioGroup>(page, "DBRadioGroup1")->setItems({QStringLiteral("Sim"), QStringLiteral("Não")});
        add<QCheckBox>(page, "CheckBox1");
        add<widgets::DBCheckBox>(group, "DBCheckBox1");
        add<widgets::DateEdit>(page, "DateEdit1");
        add<widgets::DBDateEdit>(group, "DBDateEdit1");
        add<widgets::DBLookupComboBox>(page, "DBLookupComboBox1");
        add<widgets::DBGrid>(second, "DTVDia");
        add<QLabel>(page, "Label1");
        add<QComboBox>(page, "ComboBox1");
        add<widgets::DBSpinEdit>(page, "dbIdadeMeses");
        add<QFrame>(group, "Bevel1");
    }
};

} // namespace

// Lets QVariant carry the enum through addColumn() and QFETCH. The macro specialises a Qt
// template, so it has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(Effect)

class TestControlState : public QObject {
    Q_OBJECT

private slots:
    void kinds_data();
    void kinds();
    void partsOfControlsAreNotWalked();
    void onlyTheContainerIsWalked();
};

void TestControlState::kinds_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<Effect>("effect");
    QTest::newRow("single-line edit") << QStringLiteral("Edit1") << Effect::ReadOnly;
    QTest::newRow("data-bound edit, one level deeper") << QStringLiteral("DBEdit1") << Effect::ReadOnly;
    QTest::newRow("memo") << QStringLiteral("Memo1") << Effect::Disabled;
    QTest::newRow("data-bound memo") << QStringLiteral("DBMemo1") << Effect::Disabled;
    QTest::newRow("numeric edit") << QStringLiteral("NumEdit1") << Effect::Disabled;
    QTest::newRow("push button") << QStringLiteral("Button1") << Effect::Disabled;
    QTest::newRow("speed button") << QStringLiteral("SpeedButton1") << Effect::Disabled;
    QTest::newRow("radio group") << QStringLiteral("DBRadioGroup1") << Effect::Disabled;
    QTest::newRow("check box") << QStringLiteral("CheckBox1") << Effect::Disabled;
    QTest::newRow("data-bound check box") << QStringLiteral("DBCheckBox1") << Effect::Disabled;
    QTest::newRow("date edit") << QStringLiteral("DateEdit1") << Effect::Disabled;
    QTest::newRow("data-bound date edit") << QStringLiteral("DBDateEdit1") << Effect::Disabled;
    QTest::newRow("lookup combo box") << QStringLiteral("DBLookupComboBox1") << Effect::Disabled;
    QTest::newRow("grid on another page") << QStringLiteral("DTVDia") << Effect::Disabled;
    // From here on the rows must survive locking. For the page control, the page and the group box
    // this is essential: in Qt a disabled parent makes its children report disabled too, which
    // would also turn off the edits that should stay readable.
    QTest::newRow("label") << QStringLiteral("Label1") << Effect::Unchanged;
    QTest::newRow("plain combo box") << QStringLiteral("ComboBox1") << Effect::Unchanged;
    QTest::newRow("spin box of the grid library") << QStringLiteral("dbIdadeMeses") << Effect::Unchanged;
    QTest::newRow("bevel") << QStringLiteral("Bevel1") << Effect::Unchanged;
    QTest::newRow("page control") << QStringLiteral("PageControl1") << Effect::Unchanged;
    QTest::newRow("page") << QStringLiteral("TabSheet1") << Effect::Unchanged;
    QTest::newRow("group box") << QStringLiteral("GroupBox1") << Effect::Unchanged;
}

void TestControlState::kinds()
{
    QFETCH(QString, name);
    QFETCH(Effect, effect);
    // Each row gets a fresh screen, so no state carries over from another control.
    Screen s;
    QWidget* w = s.panel.findChild<QWidget*>(name);
    QVERIFY(w);
    // Null for anything that is not a line edit. The read-only checks below apply only where it is
    // set.
    auto* edit = qobject_cast<QLineEdit*>(w);

    // The screen starts unlocked, so the first pass locks it, the second must undo that fully, and
    // the third shows that it can be locked again.
    for (bool enable : {false, true, false}) {
        host::HabilitaControles(&s.panel, enable);
        // The container passed in is not switched itself; if it were, its children would report
        // disabled whatever was done to them.
        QVERIFY(s.panel.isEnabled());
        switch (effect) {
        case Effect::ReadOnly:
            QVERIFY(w->isEnabled()); // its text can still be selected and copied
            QCOMPARE(edit->isReadOnly(), !enable);
            break;
        case Effect::Disabled:
            QCOMPARE(w->isEnabled(), enable);
            // A disabled control that is also a line edit must not be made read-only as well: it
            // gets one treatment, not both.
            if (edit)
                QVERIFY(!edit->isReadOnly());
            break;
        case Effect::Unchanged:
            QVERIFY(w->isEnabled());
            if (edit)
                QVERIFY(!edit->isReadOnly());
            break;
        }
    }
}

void TestControlState::partsOfControlsAreNotWalked()
{
    Screen s;
    s.tabs->tabBar()->setUsesScrollButtons(true);
    QList<bool> arrows;
    // The arrows' state is recorded rather than assumed, because QTabBar disables an arrow when
    // there is nothing to scroll to in its direction.
    for (QToolButton* arrow : s.tabs->tabBar()->findChildren<QToolButton*>())
        arrows << arrow->isEnabled();
    // Without arrows the comparisons below would match two empty lists and prove nothing.
    QVERIFY(!arrows.isEmpty());
    // the pages of a locked screen can still be turned: the tab bar's scroll arrows stay as the tab
    // bar itself sets them, whichever way the walk goes
    for (bool enable : {false, true}) {
        // Both directions matter: a walk that entered the tab bar would disable working arrows on
        // false and enable idle ones on true.
        host::HabilitaControles(&s.panel, enable);
        QVERIFY(s.tabs->tabBar()->isEnabled());
        QList<bool> after;
        for (QToolButton* arrow : s.tabs->tabBar()->findChildren<QToolButton*>())
            after << arrow->isEnabled();
        QCOMPARE(after, arrows);
    }
    // a spin box keeps its own text box as it was
    auto* spin = s.panel.findChild<widgets::DBSpinEdit*>(QStringLiteral("dbIdadeMeses"));
    // The inner text box is a QLineEdit like those the walk does handle, so it would be an easy
    // target if the walk descended into the spin box.
    for (QLineEdit* inner : spin->findChildren<QLineEdit*>())
        QVERIFY(!inner->isReadOnly());
}

void TestControlState::onlyTheContainerIsWalked()
{
    Screen s;
    // the header panel alone: the page's controls keep their state
    host::HabilitaControles(s.group, false);
    // DBEdit1 and SpeedButton1 sit inside the group box and are locked. Edit1 and Button1 are its
    // siblings on the page, outside the container passed in, and stay as they were.
    QVERIFY(qobject_cast<QLineEdit*>(s.panel.findChild<QWidget*>(QStringLiteral("DBEdit1")))->isReadOnly());
    QVERIFY(!s.panel.findChild<QWidget*>(QStringLiteral("SpeedButton1"))->isEnabled());
    QVERIFY(!qobject_cast<QLineEdit*>(s.panel.findChild<QWidget*>(QStringLiteral("Edit1")))->isReadOnly());
    QVERIFY(s.panel.findChild<QWidget*>(QStringLiteral("Button1"))->isEnabled());
    QVERIFY(s.group->isEnabled());
    // A null container is accepted and the call simply returns; the test passes by getting past
    // this line.
    host::HabilitaControles(nullptr, false); // nothing to walk
}

QTEST_MAIN(TestControlState)
#include "tst_controlstate.moc"

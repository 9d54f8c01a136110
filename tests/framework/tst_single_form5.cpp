// The small dialog base: its toolbar strip, Enter moving as Tab (a new line in a multi-line box,
// the next column in a grid, wrapping), and Esc closing it from any field through B_Sair.
#include "framework/TF_Single_Form5.h"

#include "db/Connection.h"
#include "db/Query.h"
#include "widgets/DBGrid.h"
#include "widgets/DataSource.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include <memory>

namespace {

// A dialog with two edits, a memo and a grid on a small query. It counts the calls of B_SairClick
// and can keep them from closing the dialog.
class TestDialog : public framework::TF_Single_Form5 {
public:
    TestDialog(db::Connection* c, bool sairCloses = true) : m_sairCloses(sairCloses)
    {
        setWindowTitle(QStringLiteral("Diálogo de teste"));
        auto* layout = new QVBoxLayout(clientArea());
        // Qt's default Tab order follows the order in which the widgets are created: first,
        // second, memo, grid. The expected focus moves in enterKey rest on it, so a new field must
        // be added with that in mind.
        first = new QLineEdit(clientArea());
        first->setObjectName(QStringLiteral("EditPrimeiro"));
        second = new QLineEdit(clientArea());
        second->setObjectName(QStringLiteral("EditSegundo"));
        memo = new QPlainTextEdit(clientArea());
        memo->setObjectName(QStringLiteral("MemoObs"));
        query = new db::Query(c, this);
        query->setSql(QStringLiteral("select A, B, C from T order by A"));
        grid = new widgets::DBGrid(clientArea());
        grid->setObjectName(QStringLiteral("Grid"));
        grid->setDataSource(new widgets::DataSource(query, this));
        for (QWidget* w : {static_cast<QWidget*>(first), static_cast<QWidget*>(second),
                           static_cast<QWidget*>(memo), static_cast<QWidget*>(grid)})
            layout->addWidget(w);
        query->open();
        resize(400, 320);
    }
    QLineEdit* first;
    QLineEdit* second;
    QPlainTextEdit* memo;
    widgets::DBGrid* grid;
    db::Query* query;
    int sair = 0;

protected:
    void B_SairClick() override
    {
        // Counted before the base class may close the dialog, so the call is seen in both modes.
        // With m_sairCloses false the base is never reached and the dialog stays open.
        ++sair;
        if (m_sairCloses)
            framework::TF_Single_Form5::B_SairClick();
    }

private:
    bool m_sairCloses;
};

} // namespace

class TstSingleForm5 : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void toolbarStrip();
    void enterKey_data();
    void enterKey();
    void escapeLeavesThroughSair_data();
    void escapeLeavesThroughSair();
    void altKeyNoCommandTakesTypesNothing_data();
    void altKeyNoCommandTakesTypesNothing();

private:
    // Declared before m_db, so it is destroyed after it: the connection is closed before the
    // directory with its database file is removed.
    QTemporaryDir m_dir;
    std::unique_ptr<db::Connection> m_db;
};

void TstSingleForm5::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_db = db::Connection::open(QStringLiteral("sqlite:") + m_dir.filePath(QStringLiteral("t.db")));
    // Three columns, so the grid's column indexes run from 0 to 2. The table is created once and
    // shared, as the tests only read from it.
    m_db->executeNative(QStringLiteral("CREATE TABLE T (A INTEGER, B VARCHAR(10), C VARCHAR(10));"
                                       "INSERT INTO T VALUES (1, 'um', 'x'), (2, 'dois', 'y');"));
}

void TstSingleForm5::toolbarStrip()
{
    TestDialog d(m_db.get());
    d.show();
    QVERIFY(QTest::qWaitForWindowExposed(&d));
    auto* strip = d.findChild<QWidget*>(QStringLiteral("Panel_ToolBar"));
    auto* bar = d.findChild<QWidget*>(QStringLiteral("ToolBar1"));
    auto* sair = d.findChild<QToolButton*>(QStringLiteral("B_Sair"));
    auto* bevel = d.findChild<QWidget*>(QStringLiteral("Bevel_Panel"));
    QVERIFY(strip && bar && sair && bevel && d.findChild<QWidget*>(QStringLiteral("Panel_TopToolBar")));
    QCOMPARE(strip->geometry(), QRect(0, 0, d.width(), 37));
    QCOMPARE(strip->palette().color(QPalette::Window), QColor(Qt::white));
    // QRect::bottom() is top plus height minus 1, so a bevel ending on the strip's last pixel row
    // gives 36 for a strip 37 high.
    QCOMPARE(bevel->geometry().bottom(), strip->height() - 1);
    // the leave button first from the left, before the 1-pixel separator
    QCOMPARE(sair->size(), QSize(65, 26));
    QCOMPARE(sair->x(), 0);
    QVERIFY(sair->x() < d.findChild<QWidget*>(QStringLiteral("Panel_Separator_1"))->x());
    QCOMPARE(sair->text(), QStringLiteral("&Sair"));
    QCOMPARE(sair->toolTip(), QStringLiteral("Fechar a tela"));
    QCOMPARE(d.Sair1->shortcut(), QKeySequence(Qt::Key_Escape));
    // The action carrying the Esc shortcut is also an entry of the popup menu, so both lead to the
    // same command.
    QVERIFY(d.PopupMenu3->actions().contains(d.Sair1));
    // the dialog's own area starts under the strip
    QCOMPARE(d.clientArea()->y(), 37);
    QDir().mkpath(QStringLiteral("screenshots"));
    QVERIFY(d.grab().save(QStringLiteral("screenshots/single_form5.png")));
}

void TstSingleForm5::enterKey_data()
{
    QTest::addColumn<QString>("from");
    // -1 means that the grid plays no part in the row: no cell is selected beforehand and no
    // column is compared afterwards.
    QTest::addColumn<int>("gridColumn");    // the grid's column before the key, where it has the focus
    QTest::addColumn<QString>("focusAfter");
    QTest::addColumn<int>("gridColumnAfter");
    QTest::addColumn<QString>("memoAfter");

    QTest::newRow("single-line edit: next field") << "EditPrimeiro" << -1 << "EditSegundo" << -1 << "ab";
    QTest::newRow("last edit: on to the memo") << "EditSegundo" << -1 << "MemoObs" << -1 << "ab";
    QTest::newRow("multi-line box: a new line") << "MemoObs" << -1 << "MemoObs" << -1 << "ab\n";
    QTest::newRow("grid: next column") << "Grid" << 0 << "Grid" << 1 << "ab";
    // Column 2 is the last of A, B and C, so the move wraps to 0 and the focus stays in the grid
    // instead of going on to another field.
    QTest::newRow("grid, last column: first column") << "Grid" << 2 << "Grid" << 0 << "ab";
}

void TstSingleForm5::enterKey()
{
    QFETCH(QString, from);
    QFETCH(int, gridColumn);
    QFETCH(QString, focusAfter);
    QFETCH(int, gridColumnAfter);
    QFETCH(QString, memoAfter);

    TestDialog d(m_db.get());
    d.memo->setPlainText(QStringLiteral("ab"));
    d.memo->moveCursor(QTextCursor::End);
    d.show();
    QVERIFY(QTest::qWaitForWindowActive(&d));
    auto* w = d.findChild<QWidget*>(from);
    w->setFocus();
    QTRY_VERIFY(w->hasFocus());
    // Chooses the starting cell in the first row after the grid has the focus, so that taking the
    // focus cannot change it again.
    if (gridColumn >= 0)
        d.grid->setCurrentIndex(d.grid->model()->index(0, gridColumn));

    QTest::keyClick(w, Qt::Key_Return);

    QCOMPARE(QApplication::focusWidget()->objectName(), focusAfter);
    if (gridColumnAfter >= 0)
        QCOMPARE(d.grid->currentColumn(), gridColumnAfter);
    QCOMPARE(d.memo->toPlainText(), memoAfter);
    // In a dialog Enter can also press a default button. Here it may only move the focus or write
    // a new line, never close.
    QVERIFY(d.isVisible());
}

void TstSingleForm5::escapeLeavesThroughSair_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<bool>("sairCloses");
    QTest::newRow("from an edit") << "EditSegundo" << true;
    QTest::newRow("from the memo") << "MemoObs" << true;
    QTest::newRow("from the grid") << "Grid" << true;
    QTest::newRow("a B_Sair that does not close keeps Esc from closing") << "EditPrimeiro" << false;
}

void TstSingleForm5::escapeLeavesThroughSair()
{
    QFETCH(QString, from);
    QFETCH(bool, sairCloses);

    TestDialog d(m_db.get(), sairCloses);
    bool stillOpen = false;
    // exec() blocks until the dialog closes, so the steps are queued beforehand and run inside its
    // event loop.
    QTimer::singleShot(0, &d, [&] {
        QVERIFY(QTest::qWaitForWindowActive(&d));
        auto* w = d.findChild<QWidget*>(from);
        w->setFocus();
        QTRY_VERIFY(w->hasFocus());
        QTest::keyClick(w, Qt::Key_Escape);
        // Noted right after the key, because once exec() has returned the dialog is hidden in
        // either case.
        stillOpen = d.isVisible();
        // Without this exec() would not return when B_Sair refuses to close.
        if (stillOpen)
            d.close(); // the plain close still works
    });
    d.exec();
    // Exactly one call in each row. Where the dialog was still open this also shows that the plain
    // close() does not go through B_SairClick.
    QCOMPARE(d.sair, 1);
    QCOMPARE(stillOpen, !sairCloses);
    QVERIFY(!d.isVisible());
}

void TstSingleForm5::altKeyNoCommandTakesTypesNothing_data()
{
    QTest::addColumn<QString>("into");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("textAfter");
    const int alt = Qt::AltModifier;
    // the box's text is selected, as when the focus came to it by Tab
    QTest::newRow("Alt+letter in an edit") << "EditPrimeiro" << int(Qt::Key_A) << alt << "1046800";
    QTest::newRow("Alt+Shift+letter in an edit") << "EditPrimeiro" << int(Qt::Key_A) << int(alt | Qt::ShiftModifier) << "1046800";
    QTest::newRow("Alt+figure in the memo") << "MemoObs" << int(Qt::Key_7) << alt << "1046800";
    // The counterpart of the Alt rows: AltGr arrives as the group switch modifier, and its sign
    // must still replace the selected text.
    QTest::newRow("AltGr sign still written") << "EditPrimeiro" << int(Qt::Key_Slash) << int(Qt::GroupSwitchModifier) << "/";
    QTest::newRow("plain letter still written") << "EditPrimeiro" << int(Qt::Key_A) << 0 << "a";
}

// Alt with a key that no command takes types nothing (under X11 the focused box took the letter
// over its selected text); AltGr's signs and plain keys are written as before. (That the commands'
// Alt keys still run is seen on an X server: the offscreen platform answers no mnemonic.)
void TstSingleForm5::altKeyNoCommandTakesTypesNothing()
{
    QFETCH(QString, into);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, textAfter);

    TestDialog d(m_db.get());
    d.first->setText(QStringLiteral("1046800"));
    d.memo->setPlainText(QStringLiteral("1046800"));
    d.show();
    QVERIFY(QTest::qWaitForWindowActive(&d));
    auto* w = d.findChild<QWidget*>(into);
    w->setFocus();
    QTRY_VERIFY(w->hasFocus());
    // Selected after the focus has settled, so the selection is in place when the key arrives.
    // Both boxes are prepared, whichever one the row types into.
    d.first->selectAll();
    d.memo->selectAll();

    QTest::keyClick(w, Qt::Key(key), Qt::KeyboardModifiers(modifiers));

    const QString now = into == QLatin1String("MemoObs") ? d.memo->toPlainText() : d.first->text();
    QCOMPARE(now, textAfter);
}

QTEST_MAIN(TstSingleForm5)
#include "tst_single_form5.moc"

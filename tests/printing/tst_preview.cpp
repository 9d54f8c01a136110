// The preview window through its widgets: generation once per showing, the page box and its keys,
// the navigation buttons, the zoom list, the status line, printing through the print dialog and
// saving to PDF.

#include "ErrorCapture.h"
#include "ModalDriver.h"
#include "PdfReader.h"
#include "RowsData.h"
#include "SpreadsheetReader.h"

#include "printing/Report.h"
#include "printing/ReportViewer.h"
#include "printing/TF_Preview.h"
#include "widgets/ErrorReporter.h"
#include "widgets/NumEdit.h"

#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using testkit::ModalDriver;

using printing::Report;
using printing::ReportBand;
using printing::ReportElement;
using printing::ReportViewer;
using printing::TF_Preview;

namespace {

// Three pages: one group per page, a title and the page number on each.
void buildThreePages(Report& r)
{
    // The tests that search for or compare titles rely on the exact texts set here, so a change of
    // wording has to be carried into them.
    r.title = QStringLiteral("tres-paginas");
    // The group field G runs 1, 1, 2, 3. With a new page for each group, rows 10 and 11 share page
    // 1, row 20 is alone on page 2 and row 30 on page 3.
    r.setData(std::make_unique<RowsData>(QStringList{QStringLiteral("G"), QStringLiteral("N")},
                                         QList<QVariantList>{{1, 10}, {1, 11}, {2, 20}, {3, 30}}));
    ReportBand* header = r.addBand(ReportBand::Type::PageHeader, QStringLiteral("Cabecalho"));
    header->height = 12;
    ReportElement* title = header->add(ReportElement::Kind::Label);
    title->text = QStringLiteral("Listagem de teste");
    title->geometry = QRectF(0, 0, 100, 8);
    printing::ReportGroup* g = r.addGroup(QStringLiteral("Grupo"), QStringLiteral("G"));
    // Without this the four short rows would fit on one page and every "de 3" in the tests would
    // fail.
    g->newPage = true;
    g->header->height = 8;
    ReportElement* gh = g->header->add(ReportElement::Kind::DataText);
    gh->fieldName = QStringLiteral("G");
    gh->text = QString();
    gh->geometry = QRectF(0, 0, 30, 6);
    ReportBand* detail = r.addBand(ReportBand::Type::Detail, QStringLiteral("Detalhe"));
    detail->height = 6;
    ReportElement* n = detail->add(ReportElement::Kind::DataText);
    n->fieldName = QStringLiteral("N");
    n->geometry = QRectF(10, 0, 30, 5);
    ReportBand* footer = r.addBand(ReportBand::Type::PageFooter, QStringLiteral("Rodape"));
    footer->height = 6;
    ReportElement* page = footer->add(ReportElement::Kind::SystemData);
    page->systemData = ReportElement::SystemData::PageNumberOfCount;
    // This text is put before the computed part, so the footer of the second page reads "Página 2
    // de 3", which the print test looks for in the PDF.
    page->text = QStringLiteral("Página ");
    page->geometry = QRectF(0, 0, 60, 5);
}

// The ready condition of most tests: the steps start only once the report has been generated, so
// they can rely on the page count and the status line. It does not suit a test whose first
// generation fails.
bool generated(TF_Preview& p) { return p.Executed(); }

// The values travel through int columns of the test data and are cast back in pageKeys; -1 lies
// outside the enum and is free to mean something else there.
enum Scroll { Top, Middle, Bottom };

void scrollTo(QScrollBar* bar, Scroll where)
{
    // Middle is half of the maximum, which is the middle of the range as long as it begins at 0.
    bar->setValue(where == Top ? bar->minimum() : where == Bottom ? bar->maximum() : bar->maximum() / 2);
}

} // namespace

// Each test builds its own report and window and arms a ModalDriver before Execute, which returns
// only when the window is closed. A failing check inside the steps leaves just that lambda: the
// driver still closes the window, and the lines after Execute run as well.
class tst_Preview : public QObject {
    Q_OBJECT

private slots:
    // A failure here skips all tests, since those that write files need the directory.
    void initTestCase() { QVERIFY(m_dir.isValid()); }
    // Runs before every test and every data row, so a handler set in one of them does not reach
    // the next.
    void init() { widgets::ErrorReporter::setHandler({}); }

    void generatesOncePerShowing();
    void pageKeys_data();
    void pageKeys();
    void pageBoxAndButtons();
    void zoomList_data();
    void zoomList();
    void printsThroughThePrintDialog();
    void savesAsPdf();
    void exportsTheReportsRows();
    void generationErrorReachesTheErrorDialog();

private:
    // Shared by the tests that write files, so each uses a base name of its own (impresso, salvo,
    // exportado). The directory goes with the test object.
    QTemporaryDir m_dir;
};

void tst_Preview::generatesOncePerShowing()
{
    Report r;
    buildThreePages(r);
    int generations = 0;
    // Counts the generations from inside the report. The lambda holds a reference, so the counter
    // has to outlive both showings.
    r.beforePrint = [&] { ++generations; };
    TF_Preview preview;
    // Armed before Execute because the polling timer fires within the modal window's own event
    // loop; after Execute there would be no window left to drive.
    ModalDriver::onModal<TF_Preview>(generated, [&](TF_Preview& p) {
        QCOMPARE(p.windowTitle(), QStringLiteral("Visualização"));
        QVERIFY(p.windowState() & Qt::WindowMaximized);
        QCOMPARE(generations, 1);
        // The page box has to hold the focus from the start: taking the focus is what triggers the
        // generation, as the error test below shows.
        QCOMPARE(QApplication::focusWidget(), p.findChild<widgets::NumEdit*>(QStringLiteral("NumEdit1")));
        QCOMPARE(p.findChild<QLabel*>(QStringLiteral("L_Status"))->text(), QStringLiteral("Página 1 de 3"));
        QCOMPARE(p.findChild<widgets::NumEdit*>(QStringLiteral("NumEdit1"))->value(), 1.0);
        // the focus goes to the zoom list and comes back: no second generation
        auto* zoom = p.findChild<QComboBox*>(QStringLiteral("AdrockComboBox1"));
        zoom->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), zoom);
        // Ctrl+G sends the focus back to the page box, the same event that generated the report at
        // first. The count must stay at 1 because the report is already done.
        QTest::keyClick(&p, Qt::Key_G, Qt::ControlModifier);
        // Waits for the focus to arrive before the count is compared; checked earlier, a second
        // generation could be missed.
        QTRY_COMPARE(QApplication::focusWidget(), p.findChild<QWidget*>(QStringLiteral("NumEdit1")));
        QCOMPARE(generations, 1);
        QVERIFY(p.Executed());
        // Ctrl+Z in the page box is the window's zoom command, not the box's undo
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, Qt::ControlModifier);
        QTRY_COMPARE(QApplication::focusWidget(), zoom);
        // TAVRO_PRINTING_OUT keeps a picture of the window to look at
        const QString keep = qEnvironmentVariable("TAVRO_PRINTING_OUT");
        if (!keep.isEmpty())
            p.grab().save(QDir(keep).filePath(QStringLiteral("preview.png")));
    });
    preview.Execute(r);
    QCOMPARE(generations, 1);
    // a new showing generates again
    ModalDriver::onModal<TF_Preview>(generated, [&](TF_Preview&) { QCOMPARE(generations, 2); });
    // The same window and the same report are used again, so what the first showing left behind
    // must not suppress the new generation.
    preview.Execute(r);
    QCOMPARE(generations, 2);
}

void tst_Preview::pageKeys_data()
{
    QTest::addColumn<int>("startPage");
    QTest::addColumn<int>("startScroll");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("expectedPage");
    // Middle is used as well and means that the bar stays where it was, as when Ctrl+End changes
    // the page from 1 to 3 without scrolling.
    QTest::addColumn<int>("expectedScroll"); // Top, Bottom, or -1: ten increments from the start
    // QFETCH needs the exact type of the column, so keys and modifiers are stored as int and
    // turned back into Qt's types in the test.
    const int none = int(Qt::NoModifier);
    const int ctrl = int(Qt::ControlModifier);
    QTest::newRow("PgDn at the bottom goes to the next page's top") << 1 << int(Bottom) << int(Qt::Key_PageDown) << none << 2 << int(Top);
    // The only row with -1: from the top of page 2 the bar moves by ten single steps, and the page
    // stays 2.
    QTest::newRow("PgDn above the bottom scrolls") << 2 << int(Top) << int(Qt::Key_PageDown) << none << 2 << -1;
    QTest::newRow("PgDn at the bottom of the last page stays") << 3 << int(Bottom) << int(Qt::Key_PageDown) << none << 3 << int(Bottom);
    QTest::newRow("PgUp at the top goes to the previous page's bottom") << 2 << int(Top) << int(Qt::Key_PageUp) << none << 1 << int(Bottom);
    QTest::newRow("PgUp at the top of the first page stays") << 1 << int(Top) << int(Qt::Key_PageUp) << none << 1 << int(Top);
    QTest::newRow("Ctrl+End goes to the last page") << 1 << int(Middle) << int(Qt::Key_End) << ctrl << 3 << int(Middle);
    // Shift turns the page command into a scroll command: the page stays 1 while the bar goes to
    // its maximum.
    QTest::newRow("Ctrl+Shift+End scrolls to the bottom") << 1 << int(Top) << int(Qt::Key_End) << (ctrl | int(Qt::ShiftModifier)) << 1 << int(Bottom);
    QTest::newRow("End scrolls to the bottom") << 2 << int(Top) << int(Qt::Key_End) << none << 2 << int(Bottom);
    QTest::newRow("Ctrl+Home goes to the first page") << 3 << int(Middle) << int(Qt::Key_Home) << ctrl << 1 << int(Middle);
    QTest::newRow("Home scrolls to the top") << 2 << int(Bottom) << int(Qt::Key_Home) << none << 2 << int(Top);
}

void tst_Preview::pageKeys()
{
    QFETCH(int, startPage);
    QFETCH(int, startScroll);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, expectedPage);
    QFETCH(int, expectedScroll);
    Report r;
    buildThreePages(r);
    TF_Preview preview;
    ModalDriver::onModal<TF_Preview>(generated, [&](TF_Preview& p) {
        auto* viewer = p.findChild<ReportViewer*>(QStringLiteral("ppViewer1"));
        auto* box = p.findChild<widgets::NumEdit*>(QStringLiteral("NumEdit1"));
        QScrollBar* v = viewer->verticalScrollBar();
        // Ten steps down from the top must end short of the bottom, or the bar would stop at its
        // maximum and the -1 case would compare the wrong value. The range depends on the window's
        // size, hence the sizes in the message.
        QVERIFY2(v->maximum() > 12 * v->singleStep(),
                 qPrintable(QStringLiteral("range %1, viewport %2x%3, window %4x%5")
                                .arg(v->maximum())
                                .arg(viewer->viewport()->width())
                                .arg(viewer->viewport()->height())
                                .arg(p.width())
                                .arg(p.height())));
        // The page comes first and the scroll position second, so that the change of page cannot
        // disturb the starting position.
        viewer->gotoPage(startPage);
        scrollTo(v, Scroll(startScroll));
        // Read back from the bar, since it is the base for both the ten-step case and the
        // unchanged case.
        const int before = v->value();
        // The key goes to the page box, not to the viewer: the box has to pass paging and
        // scrolling on while it keeps the focus.
        QTest::keyClick(box, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(viewer->currentPage(), expectedPage);
        QCOMPARE(box->value(), double(expectedPage));
        // For -1 with a single step of 20, a start at 0 must end at 200. The last branch takes
        // Middle and expects no movement.
        if (expectedScroll == -1)
            QCOMPARE(v->value(), before + 10 * v->singleStep());
        else if (expectedScroll == Top)
            QCOMPARE(v->value(), v->minimum());
        else if (expectedScroll == Bottom)
            QCOMPARE(v->value(), v->maximum());
        else
            QCOMPARE(v->value(), before);
        QCOMPARE(p.findChild<QLabel*>(QStringLiteral("L_Status"))->text(), QStringLiteral("Página %1 de 3").arg(expectedPage));
    });
    preview.Execute(r);
}

void tst_Preview::pageBoxAndButtons()
{
    Report r;
    buildThreePages(r);
    TF_Preview preview;
    ModalDriver::onModal<TF_Preview>(generated, [&](TF_Preview& p) {
        auto* viewer = p.findChild<ReportViewer*>(QStringLiteral("ppViewer1"));
        auto* box = p.findChild<widgets::NumEdit*>(QStringLiteral("NumEdit1"));
        QTest::keyClick(box, Qt::Key_3);
        QTest::keyClick(box, Qt::Key_Return);
        QCOMPARE(viewer->currentPage(), 3);
        // beyond the last page: the viewer keeps to its pages and the box shows where it is
        box->selectAll();
        // With three pages, 9 must leave both the viewer and the box at 3, so the box may not keep
        // a number that is no page.
        QTest::keyClicks(box, QStringLiteral("9"));
        QTest::keyClick(box, Qt::Key_Return);
        QCOMPARE(viewer->currentPage(), 3);
        QCOMPARE(box->value(), 3.0);
        // leaving the box goes to the typed page
        box->selectAll();
        QTest::keyClicks(box, QStringLiteral("2"));
        // No Return is pressed: the loss of focus alone has to commit the typed 2, and the check
        // waits for it.
        p.findChild<QComboBox*>(QStringLiteral("AdrockComboBox1"))->setFocus();
        QTRY_COMPARE(viewer->currentPage(), 2);
        // The order matters, as each click starts from the page the one before it left. From page
        // 2: first page 1, next 2, last 3, previous 2, next 3, and next once more stays at 3.
        const QList<QPair<QString, int>> clicks{{QStringLiteral("SpeedButton3"), 1}, {QStringLiteral("SpeedButton5"), 2},
                                                {QStringLiteral("SpeedButton6"), 3}, {QStringLiteral("SpeedButton4"), 2},
                                                {QStringLiteral("SpeedButton5"), 3}, {QStringLiteral("SpeedButton5"), 3}};
        for (const auto& [button, page] : clicks) {
            QTest::mouseClick(p.findChild<QToolButton*>(button), Qt::LeftButton);
            QCOMPARE(viewer->currentPage(), page);
            QCOMPARE(box->value(), double(page));
            QCOMPARE(p.findChild<QLabel*>(QStringLiteral("L_Status"))->text(), QStringLiteral("Página %1 de 3").arg(page));
        }
        // Esc leaves
        QTest::keyClick(box, Qt::Key_Escape);
        // The driver closes the window again after the steps. That does no harm, because the
        // preview is a local of the test and lives until Execute has returned.
        QVERIFY(!p.isVisible());
    });
    preview.Execute(r);
}

void tst_Preview::zoomList_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("text");
    // A row with 0 has no fixed factor to compare, so zoomList picks its check by the index
    // instead.
    QTest::addColumn<double>("percent"); // 0: fitted to the window
    QTest::newRow("whole page") << 1 << QStringLiteral("Página Inteira") << 0.0;
    QTest::newRow("normal size") << 2 << QStringLiteral("Tamanho Normal") << 100.0;
    QTest::newRow("10%") << 3 << QStringLiteral("10%") << 10.0;
    QTest::newRow("75%") << 6 << QStringLiteral("75%") << 75.0;
    QTest::newRow("150%") << 8 << QStringLiteral("150%") << 150.0;
    // Entry 0 is also the one a new window starts with, so this row proves something only because
    // the test moves to another entry first.
    QTest::newRow("page width") << 0 << QStringLiteral("Largura da Página") << 0.0;
}

void tst_Preview::zoomList()
{
    QFETCH(int, index);
    QFETCH(QString, text);
    QFETCH(double, percent);
    Report r;
    buildThreePages(r);
    TF_Preview preview;
    ModalDriver::onModal<TF_Preview>(generated, [&](TF_Preview& p) {
        auto* viewer = p.findChild<ReportViewer*>(QStringLiteral("ppViewer1"));
        auto* zoom = p.findChild<QComboBox*>(QStringLiteral("AdrockComboBox1"));
        QCOMPARE(zoom->count(), 9);
        QCOMPARE(zoom->currentIndex(), 0);
        // start elsewhere, so that every entry is a change
        zoom->setCurrentIndex(index == 4 ? 5 : 4);
        zoom->setCurrentIndex(index);
        QCOMPARE(zoom->itemText(index), text);
        // Choosing a zoom hands the focus back to the page box, so that the paging keys work again
        // at once.
        QTRY_COMPARE(QApplication::focusWidget(), p.findChild<QWidget*>(QStringLiteral("NumEdit1")));
        // The dead space lies on both sides of the page, so it counts twice in each direction: a
        // viewport of 800 by 600 with a dead space of 10 would leave 780 by 580.
        const QSize area = viewer->viewport()->size() - QSize(2 * ReportViewer::kDeadSpace, 2 * ReportViewer::kDeadSpace);
        if (percent > 0) {
            // The scale is in pixels per millimetre: 75% at 96 dots per inch gives 0.75 * 96 /
            // 25.4, about 2.83.
            QCOMPARE(viewer->scale(), percent / 100.0 * viewer->logicalDpiX() / 25.4);
        } else if (index == 1) {
            // An A4 page, 210 by 297 mm, must fit in both directions; one pixel is allowed for
            // rounding.
            QVERIFY(210 * viewer->scale() <= area.width() + 1 && 297 * viewer->scale() <= area.height() + 1);
            QCOMPARE(viewer->verticalScrollBar()->maximum(), 0);
        } else {
            // Only the width is compared, to less than a pixel; the height may exceed the window
            // and scroll.
            QVERIFY(qAbs(210 * viewer->scale() - area.width()) < 1);
        }
    });
    preview.Execute(r);
}

void tst_Preview::printsThroughThePrintDialog()
{
    Report r;
    buildThreePages(r);
    const QString file = m_dir.filePath(QStringLiteral("impresso.pdf"));
    // With an output file set, the printer writes a PDF instead of needing a device. The name has
    // to be set before the showing, since the dialog is accepted unchanged.
    r.printer().setOutputFileName(file);
    TF_Preview preview;
    bool dialogSeen = false;
    ModalDriver::onModal<TF_Preview>(generated, [&](TF_Preview& p) {
        // Armed before the key is sent: the key press opens the modal dialog and does not return
        // until it is closed.
        ModalDriver::onModal<QPrintDialog>([](QPrintDialog&) { return true; }, [&](QPrintDialog& d) {
            dialogSeen = true;
            d.accept();
        });
        // Ctrl+P as the button
        QTest::keyClick(&p, Qt::Key_P, Qt::ControlModifier);
    });
    preview.Execute(r);
    // If no dialog had appeared, its steps would never have run and nothing in them could fail, so
    // the flag is checked separately.
    QVERIFY(dialogSeen);
    PdfReader printed(file);
    QCOMPARE(printed.pageCount(), 3);
    // Pages count from 0 in the reader, so index 1 is the second page.
    QVERIFY(printed.lines(1).contains(QStringLiteral("Página 2 de 3")));
}

void tst_Preview::savesAsPdf()
{
    Report r;
    buildThreePages(r);
    TF_Preview preview;
    // Has no suffix on purpose: the file is read back as salvo.pdf, so the suffix must be added on
    // the way.
    const QString base = m_dir.filePath(QStringLiteral("salvo"));
    QStringList filters;
    ModalDriver::onModal<TF_Preview>(generated, [&](TF_Preview& p) {
        ModalDriver::onModal<QFileDialog>([](QFileDialog&) { return true; }, [&](QFileDialog& d) {
            // Copied out because the dialog is gone by the time the filters are compared.
            filters = d.nameFilters();
            // typed as a user does, without the suffix
            auto* name = d.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            QVERIFY(name);
            name->setText(base);
            // QFileDialog makes accept protected while QDialog has it public. The call through the
            // base is virtual and still runs the file dialog's own version.
            static_cast<QDialog&>(d).accept();
        });
        QTest::mouseClick(p.findChild<QWidget*>(QStringLiteral("B_Salva")), Qt::LeftButton);
    });
    preview.Execute(r);
    QCOMPARE(filters.value(0), QStringLiteral("Arquivo PDF (*.pdf)"));
    PdfReader saved(base + QStringLiteral(".pdf"));
    QCOMPARE(saved.pageCount(), 3);
    // The title belongs to the page header, so it must be the first line of the third page too.
    QCOMPARE(saved.lines(2).value(0), QStringLiteral("Listagem de teste"));
}

void tst_Preview::exportsTheReportsRows()
{
    // a group header whose value follows its label, a detail line under its headings
    Report r;
    r.title = QStringLiteral("Relação de DIA's");
    // Both rows carry the same NUMERO_GTA and form one group: its header is printed once, yet the
    // export has to give the value in every row.
    r.setData(std::make_unique<RowsData>(
        QStringList{QStringLiteral("NUMERO_GTA"), QStringLiteral("NUMERO_DIA"), QStringLiteral("PESO"),
                    QStringLiteral("NASCIMENTO"), QStringLiteral("QTDE")},
        QList<QVariantList>{{qlonglong(123456), QStringLiteral("000123456789012"), 450.5,
                             QDateTime(QDate(2024, 3, 1), QTime(0, 0)), qlonglong(2)},
                            {qlonglong(123456), QStringLiteral("07601234567890123456"), 0.25,
                             QDateTime(QDate(2023, 12, 31), QTime(0, 0)), qlonglong(1)}}));
    // Puts the string into text for a label and into fieldName for anything else, and returns the
    // element so that the caller can set more on it.
    const auto add = [](ReportBand* band, ReportElement::Kind kind, const QString& textOrField, const QRectF& at) {
        ReportElement* e = band->add(kind);
        (kind == ReportElement::Kind::Label ? e->text : e->fieldName) = textOrField;
        e->geometry = at;
        return e;
    };
    printing::ReportGroup* g = r.addGroup(QStringLiteral("Grupo"), QStringLiteral("NUMERO_GTA"));
    g->header->height = 12;
    // The label stands on the same line as its value, which starts at 32. The export takes it as
    // the column's heading without the colon.
    add(g->header, ReportElement::Kind::Label, QStringLiteral("Número GTA:"), QRectF(0, 0, 30, 5));
    add(g->header, ReportElement::Kind::DataText, QStringLiteral("NUMERO_GTA"), QRectF(32, 0, 40, 5));
    // The second line of the header, at 6 mm, holds the detail's headings. Their left edges 0, 34,
    // 56 and 78 match those of the detail fields, and that position ties a column to its heading.
    add(g->header, ReportElement::Kind::Label, QStringLiteral("Número DIA"), QRectF(0, 6, 30, 5));
    add(g->header, ReportElement::Kind::Label, QStringLiteral("Peso"), QRectF(34, 6, 20, 5));
    add(g->header, ReportElement::Kind::Label, QStringLiteral("Nascimento"), QRectF(56, 6, 20, 5));
    add(g->header, ReportElement::Kind::Label, QStringLiteral("Qtde"), QRectF(78, 6, 20, 5));
    ReportBand* detail = r.addBand(ReportBand::Type::Detail, QStringLiteral("Detalhe"));
    detail->height = 6;
    // Added first although it stands furthest right: the exported columns must follow the position
    // on the page, not the order of adding.
    add(detail, ReportElement::Kind::DataText, QStringLiteral("QTDE"), QRectF(78, 0, 20, 5));
    add(detail, ReportElement::Kind::DataText, QStringLiteral("NUMERO_DIA"), QRectF(0, 0, 30, 5));
    add(detail, ReportElement::Kind::DataText, QStringLiteral("PESO"), QRectF(34, 0, 20, 5))->displayFormat =
        QStringLiteral("#,##0.00");
    add(detail, ReportElement::Kind::DataText, QStringLiteral("NASCIMENTO"), QRectF(56, 0, 20, 5));

    TF_Preview preview;
    const QString base = m_dir.filePath(QStringLiteral("exportado"));
    QString proposed;
    ModalDriver::onModal<TF_Preview>(generated, [&](TF_Preview& p) {
        // Must come before Ctrl+E, as the export dialog is answered while that key press is still
        // being handled.
        answerExportDialog(base, false, &proposed);
        // Ctrl+E, from the page box, as the button
        QTest::keyClick(p.NumEdit1, Qt::Key_E, Qt::ControlModifier);
    });
    preview.Execute(r);
    // The proposed name is the report's title, a space and today's ISO date; the file itself is
    // written under the name from base.
    QCOMPARE(proposed, QStringLiteral("Relação de DIA's ") + QDate::currentDate().toString(Qt::ISODate)
                           + QStringLiteral(".xlsx"));
    const XlsxSheet sheet = readXlsx(base + QStringLiteral(".xlsx"));
    // Checked before the rows are touched, so that an unreadable file shows its error message.
    QVERIFY2(sheet.error.isEmpty(), qPrintable(sheet.error));
    QCOMPARE(sheet.name, QStringLiteral("Relação de DIA's"));
    // One row of headings and two of data; this also guards the indexes 0 and 2 used below.
    QCOMPARE(sheet.rows.size(), 3);
    QStringList captions;
    for (const XlsxCell& c : sheet.rows[0])
        captions << c.value;
    // the group's value first, then the detail from left to right, each under its heading
    QCOMPARE(captions, (QStringList{QStringLiteral("Número GTA"), QStringLiteral("Número DIA"), QStringLiteral("Peso"),
                                    QStringLiteral("Nascimento"), QStringLiteral("Qtde")}));
    const QList<XlsxCell>& second = sheet.rows[2];
    // The field holds an integer, yet the cell is text: the number identifies a document and is
    // not a quantity.
    QCOMPARE(second[0].type, QStringLiteral("s"));
    QCOMPARE(second[0].value, QStringLiteral("123456"));
    QCOMPARE(second[1].type, QStringLiteral("s"));
    // As a number, these 20 digits would lose the leading zero and everything beyond about 15
    // significant digits.
    QCOMPARE(second[1].value, QStringLiteral("07601234567890123456"));
    QCOMPARE(second[2].type, QStringLiteral("n"));
    // The display format of the report element carries over to the cell, while the value stays a
    // number that can be summed.
    QCOMPARE(second[2].format, QStringLiteral("#,##0.00"));
    QCOMPARE(second[3].type, QStringLiteral("d"));
    // A date cell stores ISO 8601 text, with midnight written out because the field is a date and
    // time.
    QCOMPARE(second[3].value, QStringLiteral("2023-12-31T00:00:00"));
    QCOMPARE(second[4].type, QStringLiteral("n"));
    QCOMPARE(second[4].value, QStringLiteral("1"));
}

void tst_Preview::generationErrorReachesTheErrorDialog()
{
    Report r;
    buildThreePages(r);
    int attempts = 0;
    // Only the first attempt throws. The counter is raised before the throw, so failed attempts
    // count too.
    r.beforePrint = [&] {
        if (++attempts == 1)
            throw std::runtime_error("falha do relatório");
    };
    // Has to exist before Execute, as the error is raised during the first showing.
    ErrorCapture reported;
    TF_Preview preview;
    // Waiting for Executed() would never end here, since the first generation fails; an attempt
    // having been made is enough.
    ModalDriver::onModal<TF_Preview>([&](TF_Preview&) { return attempts > 0; }, [&](TF_Preview& p) {
        QCOMPARE(reported.errors, QStringList{QStringLiteral("falha do relatório")});
        // The error must not close the window, or the user could not try again.
        QVERIFY(p.isVisible());
        // the next time the page box takes the focus, the report is generated, and only then
        p.findChild<QComboBox*>(QStringLiteral("AdrockComboBox1"))->setFocus();
        // The focus returning to the page box starts the second attempt, which succeeds.
        QTest::keyClick(&p, Qt::Key_G, Qt::ControlModifier);
        QTRY_VERIFY(p.Executed());
        QCOMPARE(p.findChild<QLabel*>(QStringLiteral("L_Status"))->text(), QStringLiteral("Página 1 de 3"));
        // One more round of the focus after the success: it must not generate again, which the
        // final count of 2 confirms.
        p.findChild<QComboBox*>(QStringLiteral("AdrockComboBox1"))->setFocus();
        QTest::keyClick(&p, Qt::Key_G, Qt::ControlModifier);
    });
    preview.Execute(r);
    QCOMPARE(attempts, 2);
}

// Makes a QApplication before the tests run, which the widgets need.
QTEST_MAIN(tst_Preview)
#include "tst_preview.moc"

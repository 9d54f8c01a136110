// The listing of a browse screen's grid, printed through the screen's print button and read back
// from the PDF the preview saves: columns and captions, rows on every page, the logo from the
// database, the landscape turn and the columns left out, alignment and hidden columns per kind of
// grid.

#include "ModalDriver.h"
#include "PdfReader.h"
#include "PrintingSession.h"

#include "framework/TF_EntryGrid5.h"
#include "printing/ReportOutput.h"
#include "printing/ReportUnits.h"
#include "printing/ReportViewer.h"
#include "printing/TF_Listagem5.h"
#include "printing/TF_Preview.h"
#include "widgets/DBGrid.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTest>
#include <QVBoxLayout>

using testkit::ModalDriver;

using printing::TF_Listagem5;
using widgets::GridColumn;

namespace {

// A browse screen over the recorded inconsistencies, with one grid that the test registers.
class TelaDocumentos : public framework::TF_EntryGrid5 {
public:
    // The base class is built first, so clientArea() exists when the grid is created as its child.
    // The grid is not yet assigned to any of the screen's grid members: each test picks one, and
    // that choice decides how the listing treats the columns.
    explicit TelaDocumentos(const QList<GridColumn>& columns)
        : framework::TF_EntryGrid5(&host::Database1())
        , grade(new widgets::DBGrid(clientArea()))
    {
        // The printed heading is derived from this title: the tests expect "Listagem Documentos".
        setWindowTitle(QStringLiteral("Documentos"));
        resize(1000, 500);
        // Ordered by id, so grid row r holds id r + 1. The tests rely on this when they compare
        // printed lines with rows.
        MainTable->setSql(QStringLiteral("select ID_INCONSISTENCIA, CODIGO_EMPRESA, DATA, DOCUMENTO, VALOR, ESPECIE "
                                         "from TAVRO_FIS.INCONSISTENCIA_CONTABILIZACAO order by ID_INCONSISTENCIA"));
        grade->setObjectName(QStringLiteral("grade"));
        grade->setColumns(columns);
        grade->setDataSource(DS_MainTable);
        auto* layout = new QVBoxLayout(clientArea());
        layout->addWidget(grade);
    }
    widgets::DBGrid* grade;
};

GridColumn column(const char* field, const char* caption, int width, bool visible = true)
{
    // The caption is read as UTF-8 because captions such as "Espécie" carry accents; field names
    // are plain ASCII.
    GridColumn c = GridColumn::text(QLatin1String(field), QString::fromUtf8(caption), width);
    c.visible = visible;
    return c;
}

void addRows(db::Connection& c, int count)
{
    // Row i has id i and amount i * 10.5. Its date is 1 March plus i % 28 days, so it stays within
    // 1 to 28 March. Odd rows have a short document (D1) and even rows a long one (DOCUMENTO2),
    // which lets the alignment test compare their edges.
    for (int i = 1; i <= count; ++i)
        c.execute(QStringLiteral("insert into TAVRO_FIS.INCONSISTENCIA_CONTABILIZACAO "
                                 "(ID_INCONSISTENCIA, CODIGO_EMPRESA, DATA, DOCUMENTO, VALOR, ESPECIE) "
                                 "values (:id, 1, :d, :doc, :v, :e)"),
                  db::Params()
                      .setInteger(QStringLiteral("id"), i)
                      .setDateTime(QStringLiteral("d"), QDateTime(QDate(2024, 3, 1).addDays(i % 28), QTime(0, 0)))
                      .setText(QStringLiteral("doc"), i % 2 ? QStringLiteral("D%1").arg(i) : QStringLiteral("DOCUMENTO%1").arg(i))
                      .setFloat(QStringLiteral("v"), i * 10.5)
                      .setText(QStringLiteral("e"), QStringLiteral("OCULTA%1").arg(i)));
}

qreal pxToPoints(qreal px) { return px * 72.0 / 96.0; }
qreal mmToPoints(qreal mm) { return mm * 72.0 / 25.4; }

struct Printed {
    QString file;
    // Stays -1 when the preview did not open, so a check on the index fails instead of passing by
    // chance.
    int zoomIndex = -1;
    QString title;
};

// Presses the screen's print button and saves what the preview shows.
Printed printThroughTheScreen(TelaDocumentos& screen, const QString& file)
{
    Printed printed;
    printed.file = file;
    // Registered before the click because the preview is modal and holds it up. The callback waits
    // for Executed(), since there is no document to export until the report has been generated.
    ModalDriver::onModal<printing::TF_Preview>([](printing::TF_Preview& p) { return p.Executed(); },
                                               [&](printing::TF_Preview& p) {
                                                   printed.zoomIndex = p.AdrockComboBox1->currentIndex();
                                                   printed.title = p.windowTitle();
                                                   // Exports the document that the viewer is showing,
                                                   // so the PDF holds what the user sees in the
                                                   // preview.
                                                   p.ppViewer1->report()->exportPdf(file, p.ppViewer1->document());
                                               });
    screen.B_Print->click();
    // The kept copy is named after the data row and the file, for example
    // listing-fits_in_portrait-largura.pdf. Tests without data rows have no tag, which leaves that
    // part of the name empty.
    const QString keep = qEnvironmentVariable("TAVRO_PRINTING_OUT");
    if (!keep.isEmpty())
        QFile::copy(file, QDir(keep).filePath(QStringLiteral("listing-%1-%2")
                                                  .arg(QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('_')))
                                                  .arg(QFileInfo(file).fileName())));
    return printed;
}

} // namespace

class tst_Listing : public QObject {
    Q_OBJECT

private slots:
    // A new session for each test and each data row, because the ids start again at 1 and the row
    // counts are compared exactly.
    void init() { m_session = std::make_unique<PrintingSession>(); }
    void cleanup() { m_session.reset(); }

    void printsTheGridPageByPage();
    void valuesAsTheColumnShowsThem();
    void turnsToLandscapeAndLeavesColumnsOut_data();
    void turnsToLandscapeAndLeavesColumnsOut();
    void alignmentAndHiddenColumnsByGridKind_data();
    void alignmentAndHiddenColumnsByGridKind();
    void logoIsReadOncePerListing();
    void gridWithoutQueryPrintsHeaderAndFooterOnly();

private:
    // Data rows of one test ask for the same name, so each writes over the PDF of the row before.
    QString file(const QString& name) const { return m_dir.filePath(name); }

    std::unique_ptr<PrintingSession> m_session;
    QTemporaryDir m_dir;
};

void tst_Listing::printsTheGridPageByPage()
{
    // Enough rows for at least three pages, so that headings and row order are checked across page
    // breaks.
    addRows(m_session->db(), 120);
    TelaDocumentos screen({column("ID_INCONSISTENCIA", "Id", 60), column("DATA", "Data", 90),
                           column("DOCUMENTO", "Documento", 150), column("VALOR", "Valor", 100)});
    screen.Grid = screen.grade;
    screen.show();
    QVERIFY(QTest::qWaitForWindowExposed(&screen));
    QVERIFY(screen.B_Print->isEnabled());
    const Printed printed = printThroughTheScreen(screen, file(QStringLiteral("lista.pdf")));
    QCOMPARE(printed.title, QStringLiteral("Visualização"));
    QCOMPARE(printed.zoomIndex, 1); // the whole page

    PdfReader pdf(printed.file);
    QVERIFY(pdf.pageCount() >= 3);
    // The expected text comes from the query's own fields. They give the values of the current
    // row, so the query is moved along with the printed lines.
    db::Query* q = screen.MainTable;
    // Counts over all pages and is not reset, so the first line of a page must continue where the
    // last page stopped.
    int row = 0;
    for (int p = 0; p < pdf.pageCount(); ++p) {
        const QStringList lines = pdf.lines(p);
        const QString text = lines.join(QLatin1Char('\n'));
        QVERIFY2(pdf.pageSize(p).width() < pdf.pageSize(p).height(), "portrait");
        QCOMPARE(lines.value(0), QStringLiteral("Listagem Documentos"));
        QCOMPARE(lines.value(1), QStringLiteral("Id Data Documento Valor"));
        QVERIFY2(lines.last().startsWith(QStringLiteral("QUENTARO Software Emissão: ")), qPrintable(lines.last()));
        QVERIFY2(lines.last().endsWith(QStringLiteral("Página: %1").arg(p + 1)), qPrintable(lines.last()));
        // the rows follow one another over the pages, as the grid shows them
        for (int i = 2; i < lines.size() - 1; ++i, ++row) {
            q->setCurrentRow(row);
            const QString expected = QStringList{q->fieldByName(QStringLiteral("ID_INCONSISTENCIA"))->displayText(),
                                                 q->fieldByName(QStringLiteral("DATA"))->displayText(),
                                                 q->fieldByName(QStringLiteral("DOCUMENTO"))->displayText(),
                                                 q->fieldByName(QStringLiteral("VALOR"))->displayText()}
                                         .join(QLatin1Char(' '));
            QCOMPARE(lines[i], expected);
        }
        Q_UNUSED(text);
    }
    // The comparisons above show that the printed rows are right and in order; this shows that
    // none is missing at the end.
    QCOMPARE(row, 120);

    // the company's logo from the database, at the top left of every page
    printing::TF_Listagem5 listing;
    // Builds the listing directly, without the screen, because the logo is checked on a rendered
    // image rather than in the PDF text.
    listing.CriaRelatorio(*screen.grade);
    const printing::ReportDocument pages = listing.generate();
    // Takes the last page, since a logo drawn on the first page alone would pass a check there.
    // The scale is 4 image pixels per millimetre.
    const QImage page = printing::ReportOutput::toImage(pages, pages.pageCount() - 1, 4);
    // A point 70 px to the right and 30 px down from the 10 mm margins, converted to millimetres
    // and then to image pixels.
    const QPoint insideLogo(qRound((10 + printing::units::pxToMm(70)) * 4), qRound((10 + printing::units::pxToMm(30)) * 4));
    QCOMPARE(page.pixelColor(insideLogo), PrintingSession::kLogoColour);
    const QString keep = qEnvironmentVariable("TAVRO_PRINTING_OUT");
    if (!keep.isEmpty())
        printing::ReportOutput::toImage(pages, 0, 60 / 25.4).save(QDir(keep).filePath(QStringLiteral("listing-page1.png")));
}

void tst_Listing::valuesAsTheColumnShowsThem()
{
    // Set before the screen exists so that its values are formatted in this locale. The guard puts
    // the C locale back even when a failed comparison leaves the function early, so later tests
    // are not affected.
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    const auto restore = qScopeGuard([] { QLocale::setDefault(QLocale::c()); });
    // Row 111 is worth 1165.5, which brings the thousands separator into play as well as the
    // decimals.
    addRows(m_session->db(), 111);
    GridColumn valor = column("VALOR", "Valor", 100);
    // The pattern is written with a comma for thousands and a point for decimals; the locale swaps
    // them, giving 1.165,50.
    valor.displayFormat = QStringLiteral("#,##0.00");
    TelaDocumentos screen({column("ID_INCONSISTENCIA", "Id", 60), valor});
    screen.Grid = screen.grade;
    screen.show();
    QVERIFY(QTest::qWaitForWindowExposed(&screen));
    // the grid shows the money with two decimals in the user's locale
    QAbstractItemModel* m = screen.grade->model();
    QCOMPARE(m->index(0, 1).data().toString(), QStringLiteral("10,50"));
    QCOMPARE(m->index(1, 1).data().toString(), QStringLiteral("21,00"));
    QCOMPARE(m->index(110, 1).data().toString(), QStringLiteral("1.165,50"));

    // and the listing prints what the grid shows
    PdfReader pdf(printThroughTheScreen(screen, file(QStringLiteral("valores.pdf"))).file);
    QStringList printed;
    for (const QString& line : pdf.allLines()) {
        // Accepts a line made of a number and one more word, such as "1 10,50". The title, the
        // captions and the footer do not fit that form, so rows are picked out on any page.
        static const QRegularExpression row(QStringLiteral("^(\\d+) (\\S+)$"));
        const QRegularExpressionMatch match = row.match(line);
        if (match.hasMatch())
            printed << match.captured(2);
    }
    // Checked before the loop, which reads 111 entries by index.
    QCOMPARE(printed.size(), 111);
    for (int r = 0; r < 111; ++r)
        QCOMPARE(printed.at(r), m->index(r, 1).data().toString());
    QCOMPARE(printed.at(0), QStringLiteral("10,50"));
    QCOMPARE(printed.at(110), QStringLiteral("1.165,50"));
}

void tst_Listing::turnsToLandscapeAndLeavesColumnsOut_data()
{
    QTest::addColumn<QList<int>>("widths");
    QTest::addColumn<bool>("landscape");
    QTest::addColumn<QString>("captions");
    // columns 10 px apart from the left edge; 718 px fit across a portrait page, 1047 across a landscape one
    QTest::newRow("fits in portrait") << QList<int>{200, 200, 200, 88} << false << QStringLiteral("Id Data Documento Valor");
    // With three gaps of 10 px the row above needs 688 + 30 = 718 px and just fits. One pixel more
    // makes 719 and turns the page.
    QTest::newRow("the fourth passes the edge") << QList<int>{200, 200, 200, 89} << true << QStringLiteral("Id Data Documento Valor");
    // The first two columns and their gaps take 820 px, so 500 more would pass 1047 and the third
    // is dropped. The fourth then ends at 920. That it prints shows that a dropped column takes up
    // no room.
    QTest::newRow("a column too wide even then is left out")
        << QList<int>{400, 400, 500, 100} << true << QStringLiteral("Id Data Valor");
    // The three columns that remain need 320 px and would fit in portrait, yet the page is
    // expected to stay in landscape.
    QTest::newRow("the first column too wide") << QList<int>{1100, 100, 100, 100} << true << QStringLiteral("Data Documento Valor");
}

void tst_Listing::turnsToLandscapeAndLeavesColumnsOut()
{
    QFETCH(QList<int>, widths);
    QFETCH(bool, landscape);
    QFETCH(QString, captions);
    addRows(m_session->db(), 3);
    TelaDocumentos screen({column("ID_INCONSISTENCIA", "Id", widths[0]), column("DATA", "Data", widths[1]),
                           column("DOCUMENTO", "Documento", widths[2]), column("VALOR", "Valor", widths[3])});
    screen.Grid = screen.grade;
    screen.show();
    QVERIFY(QTest::qWaitForWindowExposed(&screen));
    // The cases depend on exact widths, so this makes sure that showing the window did not stretch
    // or shrink the columns.
    for (int i = 0; i < widths.size(); ++i)
        QCOMPARE(screen.grade->columnWidth(i), widths[i]);
    PdfReader pdf(printThroughTheScreen(screen, file(QStringLiteral("largura.pdf"))).file);
    QCOMPARE(pdf.pageCount(), 1);
    const QSizeF size = pdf.pageSize(0);
    QCOMPARE(size.width() > size.height(), landscape);
    const QStringList lines = pdf.lines(0);
    QCOMPARE(lines.value(1), captions);
    // what a left-out column holds is not printed either
    QCOMPARE(lines.join(QLatin1Char(' ')).contains(QStringLiteral("DOCUMENTO2")), captions.contains(QStringLiteral("Documento")));
    // the footer's issue date and page number moved with the turn: as far from the right edge as on a portrait page
    const QRectF issued = pdf.find(0, QStringLiteral("Emissão:"));
    // On a portrait page the date starts 385 px after the left margin of 10 mm. That leaves 566.9
    // - 288.75, about 278.2 points, to the right edge, and the same gap is expected in landscape.
    const qreal portraitGap = mmToPoints(210 - 10) - pxToPoints(385);
    QVERIFY2(qAbs(size.width() - issued.left() - portraitGap) < 2,
             qPrintable(QStringLiteral("%1 from the right edge").arg(size.width() - issued.left())));
    QRectF pageNumber; // the lowest "1" on the page
    // The id of the first row also prints as "1", so the first match could be a data cell. Taking
    // the lowest one finds the page number in the footer.
    for (const PdfReader::Word& w : pdf.words(0))
        if (w.text == QStringLiteral("1") && w.box.top() > pageNumber.top())
            pageNumber = w.box;
    QVERIFY(qAbs(pageNumber.right() - (size.width() - mmToPoints(10))) < 1.5);
}

void tst_Listing::alignmentAndHiddenColumnsByGridKind_data()
{
    QTest::addColumn<int>("kind"); // 0: Grid, 1: cxGridTV, 2: cxGridBandTV
    QTest::addColumn<bool>("hiddenPrinted");
    QTest::addColumn<bool>("textRight");
    QTest::newRow("plain grid") << 0 << true << false;
    // The two properties vary separately: the plain grid alone aligns text to the left, and the
    // banded view alone leaves hidden columns out.
    QTest::newRow("table view") << 1 << true << true;
    QTest::newRow("banded table view") << 2 << false << true;
}

void tst_Listing::alignmentAndHiddenColumnsByGridKind()
{
    QFETCH(int, kind);
    QFETCH(bool, hiddenPrinted);
    QFETCH(bool, textRight);
    addRows(m_session->db(), 4);
    // ESPECIE is the hidden column, and its values start with OCULTA so that they are easy to
    // find. The grid is then assigned to one of the three members; the other two are left alone.
    TelaDocumentos screen({column("ID_INCONSISTENCIA", "Id", 60), column("ESPECIE", "Espécie", 120, false),
                           column("DOCUMENTO", "Documento", 200), column("DATA", "Data", 120)});
    (kind == 0 ? screen.Grid : kind == 1 ? screen.cxGridTV : screen.cxGridBandTV) = screen.grade;
    screen.show();
    QVERIFY(QTest::qWaitForWindowExposed(&screen));
    PdfReader pdf(printThroughTheScreen(screen, file(QStringLiteral("tipo.pdf"))).file);
    const QString text = pdf.lines(0).join(QLatin1Char('\n'));
    QCOMPARE(text.contains(QStringLiteral("OCULTA1")), hiddenPrinted);
    QCOMPARE(pdf.lines(0).value(1), hiddenPrinted ? QStringLiteral("Id Espécie Documento Data") : QStringLiteral("Id Documento Data"));
    // "D1" and "DOCUMENTO2" share a left edge when left-aligned, a right edge when right-aligned
    const QRectF shortText = pdf.find(0, QStringLiteral("D1"));
    const QRectF longText = pdf.find(0, QStringLiteral("DOCUMENTO2"));
    // Without this, two texts that were not found would give two empty rectangles with equal
    // edges, and one of the comparisons below could pass by accident.
    QVERIFY(!shortText.isEmpty() && !longText.isEmpty());
    // Both edges are compared, so a column aligned the wrong way fails twice. Half a point allows
    // for rounding.
    QCOMPARE(qAbs(shortText.right() - longText.right()) < 0.5, textRight);
    QCOMPARE(qAbs(shortText.left() - longText.left()) < 0.5, !textRight);
    // numbers are right-aligned in every kind: ids 1 and 4 end at one edge
    QVERIFY(qAbs(pdf.find(0, QStringLiteral("1")).right() - pdf.find(0, QStringLiteral("4")).right()) < 0.5);
}

void tst_Listing::logoIsReadOncePerListing()
{
    addRows(m_session->db(), 2);
    TelaDocumentos screen({column("ID_INCONSISTENCIA", "Id", 60)});
    // The screen is not shown in this test, so the query is opened by hand to give the listing its
    // rows.
    screen.MainTable->open();
    TF_Listagem5 listing;
    int reads = 0;
    // The original source is saved first, because the counting wrapper calls it to fetch the real
    // logo.
    const auto database = listing.logoSource;
    listing.logoSource = [&] {
        ++reads;
        return database();
    };
    listing.CriaRelatorio(*screen.grade);
    listing.generate();
    listing.exportPdf(file(QStringLiteral("logo.pdf")));
    // generate() and exportPdf() both ran on this listing, so a single read means that the picture
    // is kept between them.
    QCOMPARE(reads, 1);
    QVERIFY(listing.logoLoaded());
    QVERIFY(!listing.QRImage1->image.isNull());

    // a logo that cannot be read prints an empty picture and no error
    TF_Listagem5 failing;
    // This listing has no grid either, and it must still produce its one page when the source
    // throws.
    failing.logoSource = []() -> QImage { throw std::runtime_error("sem logotipo"); };
    QCOMPARE(failing.generate().pageCount(), 1);
    QVERIFY(failing.QRImage1->image.isNull());

    // a disabled logo is never read
    TF_Listagem5 disabled;
    int disabledReads = 0;
    disabled.logoSource = [&] {
        ++disabledReads;
        return QImage();
    };
    disabled.QRImage1->enabled = false;
    disabled.generate();
    QCOMPARE(disabledReads, 0);
}

void tst_Listing::gridWithoutQueryPrintsHeaderAndFooterOnly()
{
    widgets::DBGrid grid;
    TF_Listagem5 listing;
    // The grid has neither columns nor a data source, and it belongs to no screen that could tell
    // its kind, so the kind is passed in.
    listing.CriaRelatorio(grid, TF_Listagem5::GridKind::TableView);
    listing.QRLabel1->text = QStringLiteral("Listagem Vazia");
    listing.exportPdf(file(QStringLiteral("vazia.pdf")));
    PdfReader pdf(file(QStringLiteral("vazia.pdf")));
    QCOMPARE(pdf.pageCount(), 1);
    const QStringList lines = pdf.lines(0);
    // Title and footer alone: without columns there is no caption line either.
    QCOMPARE(lines.size(), 2);
    QCOMPARE(lines.first(), QStringLiteral("Listagem Vazia"));
    QVERIFY(lines.last().endsWith(QStringLiteral("Página: 1")));
}

// The generated main() creates the application and runs the test slots, with init() and cleanup()
// around each.
QTEST_MAIN(tst_Listing)
#include "tst_listing.moc"

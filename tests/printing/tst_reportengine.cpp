// The banded report engine, read back from the PDF it writes: pages, orientation, texts per page,
// groups on new pages, stretched text across a page break, page numbers, alignment, printing.

#include "PdfReader.h"
#include "RowsData.h"

#include "printing/Report.h"
#include "printing/ReportOutput.h"
#include "printing/ReportUnits.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>

using printing::Report;
using printing::ReportBand;
using printing::ReportElement;

namespace {

using Kind = ReportElement::Kind;

// Adds a fixed text to the band at a rectangle in millimetres measured from the band's own corner.
// The element is returned so that the caller can go on to set its font, alignToBand or wrapping.
ReportElement* label(ReportBand* band, const QString& text, QRectF mm, Qt::Alignment a = Qt::AlignLeft)
{
    ReportElement* e = band->add(Kind::Label);
    e->text = text;
    e->geometry = mm;
    e->alignment = a;
    return e;
}

// Works like label(), but the text comes from the named column of the row being printed, so the
// name has to match one of the fields given to RowsData.
ReportElement* field(ReportBand* band, const QString& name, QRectF mm, Qt::Alignment a = Qt::AlignLeft)
{
    ReportElement* e = band->add(Kind::DataText);
    e->fieldName = name;
    e->geometry = mm;
    e->alignment = a;
    return e;
}

// Draws a rule as a shape 0.5 mm high. Its 190 mm are the width of an A4 page, 210 mm, less a 10
// mm margin on each side.
ReportElement* line(ReportBand* band, qreal y)
{
    ReportElement* e = band->add(Kind::Shape);
    e->geometry = QRectF(0, y, 190, 0.5);
    return e;
}

// A report laid out as the list of DIAs per GTA: a page header with logo and title, a group per
// GTA on a page of its own, a detail with a wrapped reason, the group's count and a page footer
// with the issue date and "x de y".
void buildDiaReport(Report& r, std::unique_ptr<RowsData> rows)
{
    // The report takes over the rows, and the caller's pointer is empty after the call.
    r.title = QStringLiteral("DIAs");
    r.setData(std::move(rows));
    ReportBand* header = r.addBand(ReportBand::Type::PageHeader, QStringLiteral("Cabecalho"));
    header->height = 19.05;
    ReportElement* logo = header->add(Kind::Image, QStringLiteral("Logo"));
    logo->geometry = QRectF(0, 0, 42.9, 16.4);
    QImage picture(120, 46, QImage::Format_RGB32);
    picture.fill(Qt::darkRed);
    logo->image = picture;
    ReportElement* title = label(header, QStringLiteral("Relação de DIA's"), QRectF(0, 4, 100, 8), Qt::AlignRight);
    // With alignToBand the right edge of the band places the title, not the rectangle's own x of 0
    // and width of 100.
    title->alignToBand = true;
    title->font = QFont(QStringLiteral("Arial"), 14, QFont::Bold);
    line(header, 17.5);

    // Rows are grouped by ID_GTA, while the header shows NUMERO_GTA. Here dia() derives both from
    // the same number, so they change together.
    printing::ReportGroup* gta = r.addGroup(QStringLiteral("GrupoGta"), QStringLiteral("ID_GTA"));
    gta->newPage = true;
    gta->header->height = 22.2;
    label(gta->header, QStringLiteral("Número GTA:"), QRectF(0, 1, 30, 5), Qt::AlignRight);
    field(gta->header, QStringLiteral("NUMERO_GTA"), QRectF(32, 1, 40, 5));
    line(gta->header, 12);
    label(gta->header, QStringLiteral("Número DIA"), QRectF(0, 14, 30, 5), Qt::AlignRight);
    label(gta->header, QStringLiteral("Sexo"), QRectF(35, 14, 20, 5));
    label(gta->header, QStringLiteral("Motivo de Desclassificação"), QRectF(60, 14, 120, 5));
    line(gta->header, 20.5);

    ReportBand* detail = r.addBand(ReportBand::Type::Detail, QStringLiteral("Detalhe"));
    detail->height = 4.2;
    field(detail, QStringLiteral("NUMERO_DIA"), QRectF(0, 0, 30, 4), Qt::AlignRight);
    field(detail, QStringLiteral("SEXO"), QRectF(35, 0, 20, 4));
    ReportElement* motivo = field(detail, QStringLiteral("MOTIVO"), QRectF(60, 0, 120, 4));
    // The two flags work together: the text wraps at the field's 120 mm, and the extra lines make
    // the band taller than its 4.2 mm. A long reason therefore reaches the next page.
    motivo->wordWrap = true;
    motivo->stretch = true;
    // This runs after the last field has been added, because an element added later would keep its
    // default font.
    for (const auto& e : detail->elements())
        e->font = QFont(QStringLiteral("Arial"), 8);

    gta->footer->height = 7.4;
    line(gta->footer, 0.5);
    label(gta->footer, QStringLiteral("Total de DIAs:"), QRectF(0, 1.5, 30, 5), Qt::AlignRight);
    // The count is tied to the group and starts again with each one: the groups 7, 8 and 9 in
    // groupsStartNewPages give 3, 2 and 4, not a running 3, 5, 9.
    ReportElement* count = gta->footer->add(Kind::Count);
    count->group = gta;
    count->fieldName = QStringLiteral("NUMERO_DIA");
    count->geometry = QRectF(32, 1.5, 20, 5);

    ReportBand* footer = r.addBand(ReportBand::Type::PageFooter, QStringLiteral("Rodape"));
    footer->height = 5.3;
    footer->frameTop = true;
    label(footer, QStringLiteral("QUENTARO Software"), QRectF(0, 0.8, 50, 4.5));
    ReportElement* issued = footer->add(Kind::SystemData);
    issued->systemData = ReportElement::SystemData::DateTime;
    // For system data the text is a prefix, printed in front of the value, as in "Emissão:
    // 05/03/2024 14:07:09".
    issued->text = QStringLiteral("Emissão: ");
    issued->geometry = QRectF(70, 0.8, 60, 4.5);
    ReportElement* page = footer->add(Kind::SystemData);
    // The "de y" part needs the total number of pages, which is known only once the last row has
    // been laid out.
    page->systemData = ReportElement::SystemData::PageNumberOfCount;
    page->text = QStringLiteral("Página ");
    page->alignment = Qt::AlignRight;
    page->alignToBand = true;
    page->geometry = QRectF(0, 0.8, 40, 4.5);
    // Only the point size changes here. The page header is left out of the list, so the title
    // keeps its 14 point bold.
    for (ReportBand* b : {gta->header, gta->footer, footer})
        for (const auto& e : b->elements())
            e->font.setPointSize(8);
}

// The order here must be the order of the values in dia(), since names and values are matched by
// position.
const QStringList kDiaFields{QStringLiteral("ID_GTA"), QStringLiteral("NUMERO_GTA"), QStringLiteral("NUMERO_DIA"),
                             QStringLiteral("SEXO"), QStringLiteral("MOTIVO")};

// Makes one row in the order of kDiaFields. Sex follows from the number, odd M and even F, so
// dia(9, 304, "Idade acima") gives 9, "G9", 304, "F" and the reason. An empty reason becomes a
// null value, not an empty string.
QVariantList dia(int gta, int number, const QString& motivo = QString())
{
    return {gta, QStringLiteral("G%1").arg(gta), number, number % 2 ? QStringLiteral("M") : QStringLiteral("F"),
            motivo.isEmpty() ? QVariant() : QVariant(motivo)};
}

// Makes words that carry their own position, so that a lost, repeated or swapped word can be told
// from the text alone. Three digits are a minimum: word 7 is "palavra007" and word 1800 is
// "palavra1800".
QString numberedWords(int count)
{
    QStringList words;
    for (int i = 1; i <= count; ++i)
        words.append(QStringLiteral("palavra%1").arg(i, 3, 10, QLatin1Char('0')));
    return words.join(QLatin1Char(' '));
}

// A PDF point is 1/72 inch and an inch is 25.4 mm, so 40 mm become about 113.4 points.
qreal mmToPoints(qreal mm) { return mm * 72.0 / 25.4; }

} // namespace

// Each test builds a report, exports it through pdf() and checks what PdfReader finds in the file.
// Qt Test runs the private slots in the order they are declared, and a slot ending in _data
// supplies the rows for its namesake.
class tst_ReportEngine : public QObject {
    Q_OBJECT

private slots:
    // Runs before each test and each data row, so a temporary folder that could not be made fails
    // there with a clear cause.
    void init() { QVERIFY(m_dir.isValid()); }

    void groupsStartNewPages();
    void stretchedBandContinuesOnNextPage_data();
    void stretchedBandContinuesOnNextPage();
    void bandThatDoesNotFitMovesWhole();
    void hookChangesElementsRowByRow();
    void pageSetup_data();
    void pageSetup();
    void emptyReportPrintsItsPageBands();
    void printerPrintsTheChosenPages();
    void unwritableFileIsReported();

private:
    // Exports the report to a new file and returns its path. An exception from exportPdf passes
    // through to the test.
    QString pdf(Report& r)
    {
        // The number rises with each export, so no test reads a file written by another. It also
        // goes into the kept copy's name, because the test function's name is the same for all its
        // data rows.
        const QString file = m_dir.filePath(QStringLiteral("%1.pdf").arg(++m_files));
        r.exportPdf(file);
        // TAVRO_PRINTING_OUT keeps the files to look at
        const QString keep = qEnvironmentVariable("TAVRO_PRINTING_OUT");
        if (!keep.isEmpty())
            QFile::copy(file, QDir(keep).filePath(QStringLiteral("engine-%1-%2.pdf")
                                                      .arg(QString::fromLatin1(QTest::currentTestFunction()))
                                                      .arg(m_files)));
        return file;
    }

    // The folder and the files in it are deleted together with the test object, which is why files
    // worth looking at have to be copied out.
    QTemporaryDir m_dir;
    int m_files = 0;
};

void tst_ReportEngine::groupsStartNewPages()
{
    // Three runs of ID_GTA, 7, 8 and 9, should give three pages, with group p + 7 on page index p.
    QList<QVariantList> rows{dia(7, 101), dia(7, 102), dia(7, 103), dia(8, 201), dia(8, 202),
                             dia(9, 301), dia(9, 302), dia(9, 303), dia(9, 304, QStringLiteral("Idade acima"))};
    Report r;
    buildDiaReport(r, std::make_unique<RowsData>(kDiaFields, rows));
    // A fixed time makes the footer text predictable. Its single digits, 5, 3, 7 and 9, also show
    // that the date and time are padded with zeros.
    r.printDateTime = QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9));
    PdfReader pdfFile(pdf(r));
    QVERIFY(pdfFile.isValid());
    QCOMPARE(pdfFile.pageCount(), 3);

    const QList<QStringList> expectedDias{{"101", "102", "103"}, {"201", "202"}, {"301", "302", "303", "304"}};
    for (int p = 0; p < 3; ++p) {
        // Texts at the same height are read as one line, so a label and the field beside it are
        // expected together, as in "Número GTA: G7".
        const QStringList lines = pdfFile.lines(p);
        // Joining with line breaks gives one text to show on failure, and lets the multiline
        // pattern below anchor a number to the start of a line.
        const QString text = lines.join(QLatin1Char('\n'));
        QVERIFY2(lines.contains(QStringLiteral("Número GTA: G%1").arg(p + 7)), qPrintable(text));
        QVERIFY2(lines.contains(QStringLiteral("Relação de DIA's")), qPrintable(text));
        QVERIFY2(lines.contains(QStringLiteral("Total de DIAs: %1").arg(expectedDias[p].size())), qPrintable(text));
        // The footer's three elements come back as a single last line, checked from its start for
        // the issue date and from its end for the page number.
        QVERIFY2(lines.last().startsWith(QStringLiteral("QUENTARO Software Emissão: 05/03/2024 14:07:09")), qPrintable(text));
        QVERIFY2(lines.last().endsWith(QStringLiteral("Página %1 de 3").arg(p + 1)), qPrintable(text));
        // each page holds its own group's DIAs and no other
        for (int q = 0; q < 3; ++q)
            for (const QString& n : expectedDias[q])
                QCOMPARE(text.contains(QRegularExpression(QStringLiteral("^%1 [MF]").arg(n),
                                                          QRegularExpression::MultilineOption)),
                         p == q);
    }
    QVERIFY(pdfFile.lines(2).contains(QStringLiteral("304 F Idade acima")));

    // numbers are right-aligned: their right edges agree; the sexes start at one left edge
    const QRectF a = pdfFile.find(2, QStringLiteral("301"));
    const QRectF b = pdfFile.find(2, QStringLiteral("304"));
    // Without this check two texts that were not found could pass the next comparison, since the
    // right edges of two empty rectangles agree.
    QVERIFY(!a.isEmpty() && !b.isEmpty());
    QVERIFY(qAbs(a.right() - b.right()) < 0.5);
    // The field starts at the 10 mm left margin and is 30 mm wide, so its right edge lies at 40
    // mm, about 113.4 points. The tolerance of 1.5 points is roughly half a millimetre.
    QVERIFY(qAbs(a.right() - (mmToPoints(10 + 30))) < 1.5);
}

void tst_ReportEngine::stretchedBandContinuesOnNextPage_data()
{
    QTest::addColumn<int>("rowsBefore");
    QTest::addColumn<int>("words");
    QTest::addColumn<int>("minimumPages");
    // the long reason starts near the foot of page 1 and goes on to page 2
    QTest::newRow("across one break") << 52 << 120 << 2;
    // a reason longer than two pages goes on over two breaks (how many more depends on the font the
    // machine has for the report's face)
    QTest::newRow("across two breaks") << 10 << 1800 << 3;
}

void tst_ReportEngine::stretchedBandContinuesOnNextPage()
{
    QFETCH(int, rowsBefore);
    QFETCH(int, words);
    QFETCH(int, minimumPages);
    // All the rows share GTA 1, so the group never causes a page break here. Any second page comes
    // from the rows or from the long reason.
    QList<QVariantList> rows;
    for (int i = 0; i < rowsBefore; ++i)
        rows.append(dia(1, 1000 + i));
    rows.append(dia(1, 5000, numberedWords(words)));
    rows.append(dia(1, 5001));
    Report r;
    buildDiaReport(r, std::make_unique<RowsData>(kDiaFields, rows));
    PdfReader pdfFile(pdf(r));
    QVERIFY2(pdfFile.pageCount() >= minimumPages, qPrintable(QString::number(pdfFile.pageCount())));

    // every word once, in order, over the pages; none printed over the page footer
    int next = 1;
    // The expected number is carried from page to page, not reset, so a word repeated or dropped
    // at a break fails on the first word that is out of step.
    for (int p = 0; p < pdfFile.pageCount(); ++p) {
        const QRectF footer = pdfFile.find(p, QStringLiteral("QUENTARO"));
        const QRectF header = pdfFile.find(p, QStringLiteral("Relação"));
        // Both texts must be on the page, because their boxes are the limits that the words are
        // measured against below.
        QVERIFY(!footer.isEmpty() && !header.isEmpty());
        int onPage = 0;
        for (const PdfReader::Word& w : pdfFile.words(p)) {
            if (!w.text.startsWith(QStringLiteral("palavra")))
                continue;
            QCOMPARE(w.text, QStringLiteral("palavra%1").arg(next, 3, 10, QLatin1Char('0')));
            ++next;
            ++onPage;
            // Vertical positions grow downwards, so a word lies above the footer when its bottom
            // is the smaller number. One point of clearance is required.
            QVERIFY2(w.box.bottom() < footer.top() - 1, qPrintable(w.text));
            QVERIFY2(w.box.top() > header.bottom(), qPrintable(w.text));
        }
        // the reason goes on on every following page until it has ended
        if (p > 0 && onPage == 0)
            QVERIFY2(next == words + 1, "a page without the rest of the reason");
    }
    // The counter stands one past the last word read: 120 words end at 121. This catches a reason
    // whose tail was cut off, which the loop alone would accept.
    QCOMPARE(next, words + 1);
    // the band began on page 1 (its fixed fields there), and the rows after it follow on the last page
    QVERIFY(pdfFile.lines(0).join(QLatin1Char('\n')).contains(QStringLiteral("5000 F palavra001")));
    const QStringList last = pdfFile.lines(pdfFile.pageCount() - 1);
    QVERIFY(last.contains(QStringLiteral("5001 M")));
    // The two added rows are the long one and the one after it, so 52 rows before give 54. A band
    // spread over several pages is still counted once.
    QVERIFY(last.contains(QStringLiteral("Total de DIAs: %1").arg(rowsBefore + 2)));
    // One arg() call fills both places marked %1, so on a last page numbered 2 the line must end
    // in "Página 2 de 2".
    QVERIFY(last.last().endsWith(QStringLiteral("Página %1 de %1").arg(pdfFile.pageCount())));
}

// The bands here have no stretching field. Six of them take 240 mm, and a seventh would need 280
// of the 277 mm, so it has to start page 2 as a whole.
void tst_ReportEngine::bandThatDoesNotFitMovesWhole()
{
    Report r;
    r.setData(std::make_unique<RowsData>(QStringList{QStringLiteral("N")},
                                         QList<QVariantList>{{1}, {2}, {3}, {4}, {5}, {6}, {7}, {8}, {9}, {10}}));
    ReportBand* detail = r.addBand(ReportBand::Type::Detail, QStringLiteral("Detalhe"));
    detail->height = 40;
    ReportElement* top = field(detail, QStringLiteral("N"), QRectF(0, 0, 20, 5));
    top->text = QString();
    label(detail, QStringLiteral("topo"), QRectF(30, 0, 20, 5));
    // This text sits near the foot of the 40 mm band. If the band were cut at the page end, "topo"
    // and "base" of row 7 would land on different pages.
    label(detail, QStringLiteral("base"), QRectF(30, 34, 20, 5));
    PdfReader pdfFile(pdf(r));
    // 277 mm of body hold six bands of 40 mm
    QCOMPARE(pdfFile.pageCount(), 2);
    QCOMPARE(pdfFile.lines(0).count(QStringLiteral("base")), 6);
    QCOMPARE(pdfFile.lines(1).count(QStringLiteral("base")), 4);
    // The first line of page 2 shows that row 7 moved with its upper part, and not just its lower
    // text.
    QCOMPARE(pdfFile.lines(1).first(), QStringLiteral("7 topo"));
}

// A report's hook may change an element before each band prints (its text, whether it prints,
// its wrapped text's width): each row prints the element as it was then, also when rows share the
// same texts and the same wrapped reason.
void tst_ReportEngine::hookChangesElementsRowByRow()
{
    Report r;
    QList<QVariantList> rows;
    for (int n = 1; n <= 6; ++n)
        rows.append({n, n <= 3 ? QStringLiteral("mesmo motivo longo que quebra a linha") : QStringLiteral("curto")});
    r.setData(std::make_unique<RowsData>(QStringList{QStringLiteral("N"), QStringLiteral("MOTIVO")}, rows));
    ReportBand* detail = r.addBand(ReportBand::Type::Detail, QStringLiteral("Detalhe"));
    detail->height = 5;
    field(detail, QStringLiteral("N"), QRectF(0, 0, 10, 5));
    ReportElement* paridade = label(detail, QString(), QRectF(12, 0, 20, 5));
    ReportElement* marca = label(detail, QStringLiteral("marca"), QRectF(34, 0, 20, 5));
    ReportElement* motivo = field(detail, QStringLiteral("MOTIVO"), QRectF(60, 0, 120, 5));
    motivo->wordWrap = true;
    motivo->stretch = true;
    // The hook captures this counter by reference, so it must live until pdf() has finished the
    // export below.
    int row = 0;
    // The hook is called for bands in general, so it compares addresses to pick out the detail
    // band and counts only those calls.
    r.beforeBandPrint = [&](ReportBand& band) {
        if (&band != detail)
            return;
        ++row;
        paridade->text = row % 2 ? QStringLiteral("impar") : QStringLiteral("par");
        // All rows print through the same element, so what is changed for row 2 has to be set back
        // for row 3. Assigning a value on every call does that, for this flag and for the width
        // below.
        marca->enabled = row != 2;
        // rows 1 and 3 give the same reason the same width: one line; row 2 a narrow one
        motivo->geometry.setWidth(row == 2 ? 25 : 120);
    };
    PdfReader pdfFile(pdf(r));
    // The whole page is compared, so a stale text or width from a neighbouring row would show. Row
    // 2 lacks "marca", and its 25 mm field breaks the reason into three lines.
    QCOMPARE(pdfFile.lines(0),
             (QStringList{QStringLiteral("1 impar marca mesmo motivo longo que quebra a linha"),
                          QStringLiteral("2 par mesmo motivo"), QStringLiteral("longo que"),
                          QStringLiteral("quebra a linha"),
                          QStringLiteral("3 impar marca mesmo motivo longo que quebra a linha"),
                          QStringLiteral("4 par marca curto"), QStringLiteral("5 impar marca curto"),
                          QStringLiteral("6 par marca curto")}));
}

void tst_ReportEngine::pageSetup_data()
{
    // Paper and orientation travel as plain integers and are cast back to their enums in
    // pageSetup().
    QTest::addColumn<int>("paper");
    QTest::addColumn<int>("orientation");
    QTest::addColumn<QSizeF>("points");
    // The expected size is the paper in points: 210 mm are 595.3 and 297 mm are 841.9. Letter, 8.5
    // by 11 inches, gives exactly 612 by 792.
    QTest::newRow("A4 portrait") << int(QPageSize::A4) << int(QPageLayout::Portrait) << QSizeF(595.3, 841.9);
    QTest::newRow("A4 landscape") << int(QPageSize::A4) << int(QPageLayout::Landscape) << QSizeF(841.9, 595.3);
    QTest::newRow("Letter portrait") << int(QPageSize::Letter) << int(QPageLayout::Portrait) << QSizeF(612, 792);
}

void tst_ReportEngine::pageSetup()
{
    QFETCH(int, paper);
    QFETCH(int, orientation);
    QFETCH(QSizeF, points);
    Report r;
    r.pageSize = QPageSize(QPageSize::PageSizeId(paper));
    r.orientation = QPageLayout::Orientation(orientation);
    // Left, top, right and bottom all differ, so two margins taken for each other would move a
    // text visibly.
    r.margins = QMarginsF(15, 20, 12, 10);
    ReportBand* title = r.addBand(ReportBand::Type::Title, QStringLiteral("Titulo"));
    title->height = 10;
    label(title, QStringLiteral("esquerda"), QRectF(0, 0, 40, 6));
    ReportElement* right = label(title, QStringLiteral("direita"), QRectF(0, 0, 40, 6), Qt::AlignRight);
    // The rectangle ends at 40 mm, but the text must end at the right margin: on A4 portrait 595.3
    // less 34.0 points, about 561.3.
    right->alignToBand = true;
    PdfReader pdfFile(pdf(r));
    QCOMPARE(pdfFile.pageCount(), 1);
    const QSizeF size = pdfFile.pageSize(0);
    QVERIFY2(qAbs(size.width() - points.width()) < 1 && qAbs(size.height() - points.height()) < 1,
             qPrintable(QStringLiteral("%1 x %2").arg(size.width()).arg(size.height())));
    // the margins in millimetres place the texts
    const QRectF left = pdfFile.find(0, QStringLiteral("esquerda"));
    const QRectF rightBox = pdfFile.find(0, QStringLiteral("direita"));
    QVERIFY(qAbs(left.left() - mmToPoints(15)) < 1.5);
    QVERIFY(qAbs(left.top() - mmToPoints(20)) < 3);
    QVERIFY(qAbs(rightBox.right() - (points.width() - mmToPoints(12))) < 1.5);
}

void tst_ReportEngine::emptyReportPrintsItsPageBands()
{
    Report r;
    // With no rows the page header and footer still print, on a single page numbered 1 of 1, while
    // the group's header and footer stay away.
    buildDiaReport(r, std::make_unique<RowsData>(kDiaFields, QList<QVariantList>()));
    PdfReader pdfFile(pdf(r));
    QCOMPARE(pdfFile.pageCount(), 1);
    const QStringList lines = pdfFile.lines(0);
    QVERIFY(lines.contains(QStringLiteral("Relação de DIA's")));
    QVERIFY(lines.last().endsWith(QStringLiteral("Página 1 de 1")));
    QVERIFY(!lines.join(QLatin1Char(' ')).contains(QStringLiteral("Número GTA")));
    QVERIFY(!lines.join(QLatin1Char(' ')).contains(QStringLiteral("Total de DIAs")));
}

void tst_ReportEngine::printerPrintsTheChosenPages()
{
    QList<QVariantList> rows{dia(1, 11), dia(2, 21), dia(3, 31), dia(4, 41)};
    Report r;
    buildDiaReport(r, std::make_unique<RowsData>(kDiaFields, rows));
    // The pages are laid out once, apart from any output, and toPrinter() then draws a selection
    // of them.
    const printing::ReportDocument pages = r.generate();
    QCOMPARE(pages.pageCount(), 4);
    QPrinter printer(QPrinter::HighResolution);
    const QString file = m_dir.filePath(QStringLiteral("printer.pdf"));
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file);
    printer.setPrintRange(QPrinter::PageRange);
    // The range counts from 1 and includes both ends, so it asks for the pages of GTA 2 and GTA 3.
    printer.setFromTo(2, 3);
    printing::ReportOutput::toPrinter(pages, printer);
    PdfReader pdfFile(file);
    QCOMPARE(pdfFile.pageCount(), 2);
    QVERIFY(pdfFile.lines(0).contains(QStringLiteral("Número GTA: G2")));
    // Page index 1 of the file is page 3 of the report. It keeps its own number and the full total
    // even though only two pages were printed.
    QVERIFY(pdfFile.lines(1).last().endsWith(QStringLiteral("Página 3 de 4")));
}

void tst_ReportEngine::unwritableFileIsReported()
{
    Report r;
    r.addBand(ReportBand::Type::Title, QStringLiteral("Titulo"))->height = 10;
    // The folder does not exist and exportPdf is not expected to create it. The failure has to
    // arrive as a std::runtime_error, or a class derived from it.
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, r.exportPdf(m_dir.filePath(QStringLiteral("no/such/folder/x.pdf"))));
}

// The macro creates the Qt application object before the tests run, which fonts and painting
// depend on.
QTEST_MAIN(tst_ReportEngine)
#include "tst_reportengine.moc"

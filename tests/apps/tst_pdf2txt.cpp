// The pre-summary converter: a pre-summary printed in a fixed-width font (headings, a table drawn
// cell by cell, page breaks, totals) comes back with every character in its column, in
// Windows-1252; a damaged, cut-off or foreign file ends with a message and no text file.
#include <QFile>
#include <QFileInfo>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include "PreSumarioPdf.h"

namespace {

// Path of the converter under test, set by the build through the PDF2TXT_PATH macro.
const QString Converter = QStringLiteral(PDF2TXT_PATH);

using presumariopdf::PrintedLine;
using presumariopdf::diaLine;
using presumariopdf::preSumario;
using presumariopdf::printPdf;

// Turns the converter's output back into text for comparison. Outside 0x80-0x9F the code page
// agrees with Latin-1, so those bytes are their own code points; another printed character from
// that range needs its own case here.
QString fromWindows1252(const QByteArray& bytes)
{
    // The code page's own characters between 0x80 and 0x9F that the printed text uses.
    QString text;
    for (const char c : bytes) {
        switch (static_cast<unsigned char>(c)) {
        case 0x93: text += QChar(0x201C); break;
        case 0x94: text += QChar(0x201D); break;
        case 0x96: text += QChar(0x2013); break;
        default: text += QChar(static_cast<unsigned char>(c));
        }
    }
    return text;
}

// The initial values stand for a failed run: if the program does not start or does not end in time
// they stay, and match none of the exit codes the tests expect.
struct Run {
    int exitCode = -1;
    QProcess::ExitStatus status = QProcess::CrashExit;
    QString errors;
};

Run convert(const QStringList& arguments)
{
    QProcess process;
    process.start(Converter, arguments);
    Run run;
    // Also false when the program could not be started. On a timeout the QProcess destructor kills
    // the child on the way out.
    if (!process.waitForFinished(60000))
        return run;
    run.exitCode = process.exitCode();
    run.status = process.exitStatus();
    run.errors = QString::fromUtf8(process.readAllStandardError());
    return run;
}

} // namespace

class TestPdf2Txt : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void columnsExact();
    void refused_data();
    void refused();
    void readable_data();
    void readable();
    void commandLine();

private:
    QTemporaryDir m_dir;
    QString m_pdf;
};

void TestPdf2Txt::initTestCase()
{
    QVERIFY2(QFileInfo(Converter).isExecutable(), qPrintable(Converter));
    QCOMPARE(QFileInfo(Converter).fileName(), QStringLiteral("Pdf2Txt"));
    QVERIFY(m_dir.isValid());
    m_pdf = m_dir.filePath(QStringLiteral("presumario.pdf"));
    QVERIFY(printPdf(m_pdf, preSumario()));
}

void TestPdf2Txt::columnsExact()
{
    const QString txt = m_dir.filePath(QStringLiteral("presumario.txt"));
    const Run run = convert({m_pdf, txt, QStringLiteral("S")});
    QCOMPARE(run.status, QProcess::NormalExit);
    QVERIFY2(run.exitCode == 0, qPrintable(run.errors));

    QFile file(txt);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    QVERIFY(bytes.endsWith("\r\n"));
    QVERIFY(bytes.contains("PR\xc9-SUM\xc1RIO \x96 ORDEM")); // Windows-1252, not UTF-8
    QStringList lines = fromWindows1252(bytes).split(QStringLiteral("\r\n"));
    lines.removeLast();

    QStringList expected;
    for (const auto& page : preSumario())
        for (const PrintedLine& line : page)
            expected << line.text;
    QCOMPARE(lines.size(), expected.size());
    for (qsizetype i = 0; i < lines.size(); ++i)
        QCOMPARE(lines[i], expected[i]);

    // What the import takes: 45 lines of 48 characters, each field in its place.
    int diaLines = 0;
    for (const QString& line : lines) {
        if (line.trimmed().size() != 48)
            continue;
        ++diaLines;
        QVERIFY(line.left(15).trimmed().startsWith(QLatin1String("0760000")));
        QVERIFY(line.mid(23, 1) == QLatin1String("M") || line.mid(23, 1) == QLatin1String("F"));
        QVERIFY(QDate::fromString(line.mid(27, 8), QStringLiteral("dd/MM/yy")).isValid());
    }
    QCOMPARE(diaLines, 45);
}

void TestPdf2Txt::refused_data()
{
    QTest::addColumn<QByteArray>("content");
    QFile pdf(m_pdf);
    QVERIFY(pdf.open(QIODevice::ReadOnly));
    const QByteArray good = pdf.readAll();

    QTest::newRow("text file") << QByteArray("0760000000000001  12    M   01/02/23  SISBOV-0001\r\n");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("cut in half") << good.left(good.size() / 2);
    // Takes away the %%EOF marker and the bytes just before it, while the pages themselves stay
    // whole.
    QTest::newRow("cut before the end") << good.left(good.size() - 20);
    QByteArray noise("%PDF-1.4\n");
    // The fixed seed gives the same bytes at each run. The scrambled row draws from the same
    // generator after the noise, so changing the noise length changes that row too.
    QRandomGenerator random(42);
    for (int i = 0; i < 20000; ++i)
        noise += char(random.bounded(256));
    noise += "\n%%EOF\n";
    QTest::newRow("noise in a PDF envelope") << noise;
    QByteArray scrambled = good;
    // Replaces one byte in every 97 but leaves the first and last 200, so the header and the end
    // of the file still look like a PDF.
    for (qsizetype i = 200; i < scrambled.size() - 200; i += 97)
        scrambled[i] = char(random.bounded(256));
    QTest::newRow("scrambled body") << scrambled;
    // One byte damaged in the text of the second page: the reader still finds the structure and
    // the other pages, and would give what it can.
    QByteArray damaged = good;
    {
        QList<QByteArray> contents;
        // Collects the object number of each page's content: from "/Contents 12 0 R" it takes
        // "12", the 10 being the length of "/Contents ".
        for (qsizetype at = good.indexOf("/Contents "); at >= 0; at = good.indexOf("/Contents ", at + 1))
            contents << good.mid(at + 10, good.indexOf(' ', at + 10) - at - 10);
        QCOMPARE(contents.size(), 3);
        // The leading line break keeps object 12 from being found inside "112 0 obj".
        const qsizetype object = good.indexOf("\n" + contents[1] + " 0 obj");
        const qsizetype stream = good.indexOf("stream\n", object) + 7;
        const qsizetype end = good.indexOf("endstream", stream);
        QVERIFY(object > 0 && stream > object && end > stream + 20);
        // Inverting the bits guarantees a different byte, and the middle of the stream is well
        // away from its markers.
        damaged[(stream + end) / 2] = char(~damaged[(stream + end) / 2]);
    }
    QTest::newRow("a few bytes damaged") << damaged;

    // A PDF that prints no text (a scanned pre-summary, say).
    const QString picture = m_dir.filePath(QStringLiteral("picture.pdf"));
    {
        // The painter and then the writer are destroyed at the end of this block, which completes
        // the file before it is read below.
        QPdfWriter writer(picture);
        QPainter painter(&writer);
        painter.fillRect(QRect(100, 100, 2000, 1000), Qt::black);
    }
    QFile pictureFile(picture);
    QVERIFY(pictureFile.open(QIODevice::ReadOnly));
    QTest::newRow("no text") << pictureFile.readAll();
}

void TestPdf2Txt::refused()
{
    QFETCH(QByteArray, content);
    const QString input = m_dir.filePath(QStringLiteral("input.pdf"));
    const QString txt = m_dir.filePath(QStringLiteral("input.txt"));
    // The rows share their file names, so a text left by an earlier row would look like output of
    // this one.
    QFile::remove(txt);
    {
        QFile file(input);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(file.write(content), content.size());
    }
    const Run run = convert({input, txt, QStringLiteral("S")});
    // Separates a refusal from a crash, which would also leave no text file.
    QCOMPARE(run.status, QProcess::NormalExit);
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.errors.startsWith(QLatin1String("Pdf2Txt: ")), qPrintable(run.errors));
    QVERIFY(!QFileInfo::exists(txt));
    // The unfinished output under the .part name must be gone as well.
    QVERIFY(!QFileInfo::exists(txt + QStringLiteral(".part")));
}

void TestPdf2Txt::readable_data()
{
    // Files that travelled: the reader finds every object of them, and so every animal.
    QTest::addColumn<QByteArray>("content");
    QFile pdf(m_pdf);
    QVERIFY(pdf.open(QIODevice::ReadOnly));
    const QByteArray good = pdf.readAll();
    QByteArray padded = good + "\r\n-- enviado pelo servidor de correio --\r\n" + QByteArray(3000, '\0');
    QTest::newRow("bytes after the end") << padded;
    // a line inserted after the header: every offset of the cross-reference table points 40
    // bytes early, and the reader finds the objects by reading the whole file
    const qsizetype header = good.indexOf('\n') + 1;
    QTest::newRow("cross-reference table shifted") << good.left(header) + "%" + QByteArray(39, 'x') + "\n" + good.mid(header);
}

void TestPdf2Txt::readable()
{
    QFETCH(QByteArray, content);
    const QString input = m_dir.filePath(QStringLiteral("travelled.pdf"));
    const QString txt = m_dir.filePath(QStringLiteral("travelled.txt"));
    {
        QFile file(input);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(file.write(content), content.size());
    }
    const Run run = convert({input, txt, QStringLiteral("S")});
    QVERIFY2(run.exitCode == 0, qPrintable(run.errors));
    QFile file(txt);
    QVERIFY(file.open(QIODevice::ReadOnly));
    int diaLines = 0;
    for (const QByteArray& line : file.readAll().split('\n'))
        diaLines += line.trimmed().size() == 48 && line.startsWith("0760000");
    QCOMPARE(diaLines, 45);
}

void TestPdf2Txt::commandLine()
{
    const QString txt = m_dir.filePath(QStringLiteral("out.txt"));
    // Wrong arguments end with 2, while a file that cannot be converted ends with 1.
    QCOMPARE(convert({m_pdf}).exitCode, 2);
    QCOMPARE(convert({m_pdf, txt, QStringLiteral("X")}).exitCode, 2);
    QVERIFY(!QFileInfo::exists(txt));
    const Run missing = convert({m_dir.filePath(QStringLiteral("none.pdf")), txt, QStringLiteral("S")});
    QCOMPARE(missing.exitCode, 1);
    QVERIFY(!missing.errors.isEmpty());
    QVERIFY(!QFileInfo::exists(txt));
    // Without the final "S" it converts all the same.
    QCOMPARE(convert({m_pdf, txt}).exitCode, 0);
    QVERIFY(QFileInfo(txt).size() > 0);
}

// Printing text needs fonts and so a GUI application, which QTEST_MAIN provides.
QTEST_MAIN(TestPdf2Txt)
#include "tst_pdf2txt.moc"

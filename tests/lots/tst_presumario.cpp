// The pre-summary's lines: which are DIA lines, the four fields cut by position, their conversions,
// and the text decoded and split into numbered lines as the converter writes it.
#include "lots/PreSumarioLine.h"
#include "lots/PreSumarioReader.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using lots::PreSumarioLine;
using lots::PreSumarioReader;

// Checks the pre-summary code from single fields up to a whole file, on fixed input and without a
// window. The table-driven tests take their rows from the slot with the same name plus _data, and
// QFETCH finds a column by its name, so renaming a column means changing both. split() works on
// text in memory, while read() goes through a real file and joins the decoding, the splitting and
// the DIA check.
class TestPreSumario : public QObject {
    Q_OBJECT
private slots:
    void lines_data();
    void lines();
    void idade_data();
    void idade();
    void nascimento_data();
    void nascimento();
    void decode_data();
    void decode();
    void split();
    void read();
};

void TestPreSumario::lines_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("dia");
    QTest::addColumn<QStringList>("fields"); // number, age, sex, birth date

    const QString line48 = QStringLiteral("076000000000123  24    M   01/02/23  SISBOV-0001");
    // The rows for 47, 49 and the outer blanks are made from this sample, so their expectations
    // hold only while it is exactly 48 long.
    QVERIFY(line48.size() == 48);
    QTest::newRow("DIA line") << line48 << true << QStringList{"076000000000123", "24", "M", "01/02/23"};
    QTest::newRow("short number, one-digit age")
        << QStringLiteral("07600000012       7    F     1/2/23  SISBOV-0002") << true
        << QStringList{"07600000012", "7", "F", "1/2/23"};
    // The length is judged without the outer blanks, but the cuts count them. With three in front,
    // positions 18-19 hold the sample's last digit and a blank, giving "3", and position 24 falls
    // in a gap, giving an empty sex.
    QTest::newRow("blanks around: a DIA line, the cuts shifted") << "   " + line48 + "\t " << true
                                            << QStringList{"076000000000", "3", "", "01/02"};
    // The cut does not depend on the DIA check: the last field ends at position 35, so losing the
    // 48th character leaves the four values whole.
    QTest::newRow("47") << line48.left(47) << false << QStringList{"076000000000123", "24", "M", "01/02/23"};
    QTest::newRow("49") << line48 + "X" << false << QStringList{"076000000000123", "24", "M", "01/02/23"};
    // Positions past the end of a short line give empty fields.
    QTest::newRow("blank") << QString() << false << QStringList{"", "", "", ""};
    QTest::newRow("heading") << QStringLiteral("PRÉ-SUMÁRIO – ORDEM DE COMPRA 12345") << false
                             << QStringList{"PRÉ-SUMÁRIO – O", "EM", "C", "RA 12345"};
    // Length alone makes a DIA line, so bad content has to come out later, when the fields are
    // converted.
    QTest::newRow("48 of dashes") << QString(48, QLatin1Char('-')) << true
                                  << QStringList{QString(15, QLatin1Char('-')), "--", "-", "--------"};
}

void TestPreSumario::lines()
{
    QFETCH(QString, line);
    QFETCH(bool, dia);
    QFETCH(QStringList, fields);
    QCOMPARE(PreSumarioLine::isDiaLine(line), dia);
    const PreSumarioLine cut = PreSumarioLine::cut(line);
    // The extra parentheses keep the commas inside the braces from being taken as separate macro
    // arguments.
    QCOMPARE((QStringList{cut.numeroDia, cut.idadeMeses, cut.sexo, cut.dataNascimento}), fields);
}

void TestPreSumario::idade_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("value"); // -1: refused
    QTest::newRow("two digits") << "24" << 24;
    QTest::newRow("one digit") << "7" << 7;
    QTest::newRow("zero") << "0" << 0;
    QTest::newRow("X1") << "X1" << -1;
    QTest::newRow("empty") << "" << -1;
    // The comma is the decimal separator of the Brazilian format, yet the age is refused, not cut
    // down to 1.
    QTest::newRow("fraction") << "1,5" << -1;
    QTest::newRow("sign") << "+3" << 3;
    QTest::newRow("past a whole number") << "99999999999" << -1;
}

void TestPreSumario::idade()
{
    QFETCH(QString, text);
    QFETCH(int, value);
    PreSumarioLine line;
    line.idadeMeses = text;
    // read through the number format, and directly where the format's digits are ASCII: the same
    for (const bool asciiDigits : {false, true}) {
        // Declared inside the loop, so the text of the first pass cannot satisfy or spoil the
        // second.
        QString error;
        const std::optional<int> idade = line.idade(QLocale(QLocale::Portuguese, QLocale::Brazil), &error, asciiDigits);
        QCOMPARE(idade.has_value(), value >= 0);
        if (value >= 0) {
            QCOMPARE(*idade, value);
            QVERIFY(error.isEmpty());
        } else {
            // The refusal must quote the field as it was read; for the empty row that means a bare
            // pair of quotes.
            QVERIFY2(error.contains("'" + text + "'"), qPrintable(error));
        }
    }
}

void TestPreSumario::nascimento_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDate>("date"); // invalid: refused
    QTest::newRow("dd/mm/yy") << "01/02/23" << QDate(2023, 2, 1);
    QTest::newRow("d/m/yy") << "1/2/23" << QDate(2023, 2, 1);
    // With the year 2026 that nascimento() passes, 80 is read as 1980, while the 23 of the rows
    // above is read as 2023.
    QTest::newRow("year window") << "15/06/80" << QDate(1980, 6, 15);
    QTest::newRow("no such day") << "31/02/23" << QDate();
    // Day and month are not swapped to rescue a date: 31 is no month, so it is refused.
    QTest::newRow("month first") << "12/31/23" << QDate();
    QTest::newRow("empty") << "" << QDate();
    QTest::newRow("text") << "NASC." << QDate();
}

void TestPreSumario::nascimento()
{
    QFETCH(QString, text);
    QFETCH(QDate, date);
    PreSumarioLine line;
    line.dataNascimento = text;
    QString error;
    // The reference year is fixed, so the expected centuries do not change with the day the test
    // runs.
    const std::optional<QDate> read = line.nascimento(&error, 2026);
    QCOMPARE(read.has_value(), date.isValid());
    if (date.isValid())
        QCOMPARE(*read, date);
    else
        QVERIFY2(error.contains("'" + text + "'"), qPrintable(error));
}

void TestPreSumario::decode_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    // The literal is broken after \x93 because a hex escape takes all the hex digits that follow,
    // and the 7 would become part of it.
    QTest::newRow("Windows-1252") << QByteArray("PR\xc9-SUM\xc1RIO \x96 \x93" "7\x94 \x80")
                                  << QString::fromUtf8("PRÉ-SUMÁRIO – “7” €");
    QTest::newRow("UTF-8 with its mark") << QByteArray("\xef\xbb\xbfPR\xc3\x89 \xe2\x80\x93")
                                         << QString::fromUtf8("PRÉ –");
    // The bytes C3 89 would be É in UTF-8; without the mark they stay two characters.
    QTest::newRow("UTF-8 without the mark is read as Windows-1252")
        << QByteArray("\xc3\x89") << QString::fromUtf8("Ã‰");
    // Bytes with no character in the code page keep their value as control characters and are not
    // replaced or dropped.
    QTest::newRow("the holes of the code page") << QByteArray("\x81\x8d\x8f\x90\x9d")
                                                << QString::fromUtf16(u"\u0081\u008d\u008f\u0090\u009d");
}

void TestPreSumario::decode()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QCOMPARE(PreSumarioReader::decode(bytes), text);
}

void TestPreSumario::split()
{
    // Mixes the three line endings: CR LF counts as one break, a lone LF or CR as one each, and
    // two in a row leave an empty line that still takes a number.
    const auto lines = PreSumarioReader::split(QStringLiteral("a\r\nb\n\nc\rd\r\n\r\ne"));
    QStringList texts;
    QList<int> numbers;
    for (const auto& line : lines) {
        texts << line.text;
        numbers << line.number;
    }
    QCOMPARE(texts, (QStringList{"a", "b", "", "c", "d", "", "e"}));
    QCOMPARE(numbers, (QList<int>{1, 2, 3, 4, 5, 6, 7}));
    // A break at the very end closes the last line and does not open an empty one; empty text has
    // no lines.
    QCOMPARE(PreSumarioReader::split(QStringLiteral("a\r\n")).size(), 1);
    QVERIFY(PreSumarioReader::split(QString()).isEmpty());
}

void TestPreSumario::read()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath("presumario.txt");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("PR\xc9-SUM\xc1RIO\r\n\r\n076000000000123  24    M   01/02/23  SISBOV-0001\r\n");
    file.close();

    QList<PreSumarioReader::Line> lines;
    QString error;
    QVERIFY(PreSumarioReader::read(path, &lines, &error));
    QCOMPARE(lines.size(), 3);
    QCOMPARE(lines[0].text, QString::fromUtf8("PRÉ-SUMÁRIO"));
    // The blank second line is kept, so the DIA line carries its real place in the file, 3.
    QCOMPARE(lines[2].number, 3);
    QVERIFY(PreSumarioLine::isDiaLine(lines[2].text));

    // A file that cannot be opened gives false and a reason.
    QVERIFY(!PreSumarioReader::read(dir.filePath("none.txt"), &lines, &error));
    QVERIFY(!error.isEmpty());
}

QTEST_GUILESS_MAIN(TestPreSumario)
#include "tst_presumario.moc"

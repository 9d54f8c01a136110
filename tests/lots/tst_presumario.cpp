// The pre-summary's lines: which are DIA lines, the four fields cut by position, their conversions,
// and the text decoded and split into numbered lines as the converter writes it.
#include "lots/PreSumarioLine.h"
#include "lots/PreSumarioReader.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using lots::PreSumarioLine;
using lots::PreSumarioReader;

// Drives the fixed-column cutter and the text reader with literal lines and bytes, comparing both
// the values taken and the Portuguese reasons for refusal. Slots ending in _data fill a table, and
// Qt Test runs the slot of the same name once for each row, fetching columns by name and type, so
// both halves must change together. The last three slots have no table and build their own input.
// The streamed check takes split and decode as its reference, so read a failure there only once
// those two pass.
class TestPreSumario : public QObject {
    Q_OBJECT
private slots:
    void lines_data();
    void lines();
    void idadeConfere_data();
    void idadeConfere();
    void idade_data();
    void idade();
    void nascimento_data();
    void nascimento();
    void decode_data();
    void decode();
    void split();
    void read();
    void streamed();
};

void TestPreSumario::lines_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("dia");
    QTest::addColumn<QStringList>("fields"); // number, age, sex, birth date
    QTest::addColumn<QString>("refused");    // the start of the reason, empty when the line is taken

    // Counting from 0, the number fills 0 to 14, the age 17 and 18, the sex 23, the birth date 27
    // to 34; the tag after two blanks ends the line at 48.
    const QString line48 = QStringLiteral("076000000000123  24    M   01/02/23  SISBOV-0001");
    // Rows below cut or lengthen this line to get 47 and 49 characters, so their expected reasons
    // hold only while it is exactly 48.
    QVERIFY(line48.size() == 48);
    const QString columns = QStringLiteral("A linha não está nas colunas");
    QTest::newRow("DIA line") << line48 << true << QStringList{"076000000000123", "24", "M", "01/02/23"} << QString();
    QTest::newRow("one-digit age, short date")
        << QStringLiteral("076000000000012   7    F     1/2/23  SISBOV-0002") << true
        << QStringList{"076000000000012", "7", "F", "1/2/23"} << QString();
    // Eleven digits still make a DIA line: the animal is refused with a reason instead of being
    // passed over as a heading.
    QTest::newRow("short number") << QStringLiteral("07600000012       7    F   01/02/23  SISBOV-0002") << true
                                  << QStringList{"07600000012", "7", "F", "01/02/23"}
                                  << QStringLiteral("O número do D.I.A. '07600000012' não tem 15 algarismos.");
    // Three leading blanks push the text right: position 17 now holds the number's last digit, so
    // the age reads 3, and the date loses its year.
    QTest::newRow("blanks around: the cuts would be shifted") << "   " + line48 + "\t " << true
                                            << QStringList{"076000000000", "3", "", "01/02"} << columns;
    // The cut takes positions 17 and 18 and leaves the 1 at 16, so 104 months would pass as 4 if
    // the neighbouring column were not looked at.
    QTest::newRow("3-digit age, right-aligned")
        << QStringLiteral("076000000000123 104    M   01/02/23  SISBOV-0001") << true
        << QStringList{"076000000000123", "04", "M", "01/02/23"}
        << QStringLiteral("A idade '104' não cabe nas colunas 18 a 19 do pré-sumário.");
    QTest::newRow("3-digit age, left-aligned")
        << QStringLiteral("076000000000123  120   M   01/02/23  SISBOV-0001") << true
        << QStringList{"076000000000123", "12", "M", "01/02/23"}
        << QStringLiteral("A idade '120' não cabe nas colunas 18 a 19 do pré-sumário.");
    // This line is 48 long as well, so its length gives nothing away: the cut yields 01/02/20, a
    // valid date in the wrong year.
    QTest::newRow("4-digit year") << QStringLiteral("076000000000123  24    M   01/02/2023  SISBOV-01") << true
                                  << QStringList{"076000000000123", "24", "M", "01/02/20"}
                                  << QStringLiteral("A data de nascimento '01/02/2023' não cabe nas colunas 28 a 35");
    // Only the tag's last character is missing and the four fields are whole, yet the length alone
    // refuses the line.
    QTest::newRow("47: an animal, refused with the reason")
        << line48.left(47) << true << QStringList{"076000000000123", "24", "M", "01/02/23"}
        << QStringLiteral("A linha tem 47 caracteres; uma linha de D.I.A. do pré-sumário tem 48.");
    QTest::newRow("49") << line48 + "X" << true << QStringList{"076000000000123", "24", "M", "01/02/23"}
                        << QStringLiteral("A linha tem 49 caracteres");
    // The line is 52 long, but the reason expected is the missing field, not the length.
    QTest::newRow("the sex not read (a scan's text)")
        << QStringLiteral("076013000000001    19         14/11/23   SISBOV-0001") << true
        << QStringList{"076013000000001", "", "", "14/11"}
        << QStringLiteral("A linha não traz os quatro campos do D.I.A. em ordem");
    QTest::newRow("blank") << QString() << false << QStringList{"", "", "", ""} << QString();
    // The cut judges nothing: it slices a heading by the same positions, and isDiaLine is what
    // keeps such pieces from being used.
    QTest::newRow("heading") << QStringLiteral("PRÉ-SUMÁRIO – ORDEM DE COMPRA 12345") << false
                             << QStringList{"PRÉ-SUMÁRIO – O", "EM", "C", "RA 12345"} << QString();
    // The right width is not enough to make a DIA line.
    QTest::newRow("48 of dashes") << QString(48, QLatin1Char('-')) << false
                                  << QStringList{QString(15, QLatin1Char('-')), "--", "-", "--------"} << QString();
    QTest::newRow("48-wide heading") << QStringLiteral("DIA            ID    SEXO NASC.     OBSERVACOES.") << false
                                     << QStringList{"DIA", "", "X", "ASC."} << QString();
}

void TestPreSumario::lines()
{
    QFETCH(QString, line);
    QFETCH(bool, dia);
    QFETCH(QStringList, fields);
    QFETCH(QString, refused);
    QCOMPARE(PreSumarioLine::isDiaLine(line), dia);
    const PreSumarioLine cut = PreSumarioLine::cut(line);
    QCOMPARE((QStringList{cut.numeroDia, cut.idadeMeses, cut.sexo, cut.dataNascimento}), fields);
    if (dia) {
        // The reason is asked for DIA lines only; an empty one means the line is taken. The table
        // may hold just its beginning, hence the comparison by prefix.
        const QString reason = PreSumarioLine::foraDasColunas(line);
        if (refused.isEmpty())
            QVERIFY2(reason.isEmpty(), qPrintable(reason));
        else
            QVERIFY2(reason.startsWith(refused), qPrintable(reason));
    }
}

void TestPreSumario::idadeConfere_data()
{
    QTest::addColumn<int>("idade");
    QTest::addColumn<QDate>("nascimento");
    QTest::addColumn<bool>("confere");
    const QDate dia(2025, 6, 15);
    QTest::newRow("exact") << 14 << QDate(2024, 4, 15) << true;
    QTest::newRow("a day short of the month") << 14 << QDate(2024, 4, 16) << true;
    // The birth date gives 14 months on the reference day; 26 is twelve more and still agrees, 27
    // is the first refused.
    QTest::newRow("a year older") << 26 << QDate(2024, 4, 15) << true;
    QTest::newRow("past a year") << 27 << QDate(2024, 4, 15) << false;
    // From October 2016 to June 2025 is 8 years and 8 months, 104 in all. The next row gives the
    // same animal the age a cut to two digits would leave, and it must not agree.
    QTest::newRow("104 months, born 2016") << 104 << QDate(2016, 10, 1) << true;
    QTest::newRow("the last two digits of 104") << 4 << QDate(2016, 10, 1) << false;
    QTest::newRow("born after the day") << 0 << QDate(2026, 8, 1) << false;
    Q_UNUSED(dia);
}

void TestPreSumario::idadeConfere()
{
    QFETCH(int, idade);
    QFETCH(QDate, nascimento);
    QFETCH(bool, confere);
    // The table's verdicts count from this fixed day, so they do not change with the clock.
    const QString reason = PreSumarioLine::idadeConfere(idade, nascimento, QDate(2025, 6, 15));
    QCOMPARE(reason.isEmpty(), confere);
    if (!confere)
        QVERIFY2(reason.startsWith(QStringLiteral("A idade de %1 meses não confere com o nascimento em ").arg(idade)),
                 qPrintable(reason));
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
    QTest::newRow("fraction") << "1,5" << -1;
    // A leading plus sign is accepted as part of a whole number.
    QTest::newRow("sign") << "+3" << 3;
    // Eleven nines exceed what an int holds; the text must be refused, not wrapped to another age.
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
        // Declared inside the loop so that a message left by the first pass cannot satisfy the
        // second.
        QString error;
        const std::optional<int> idade = line.idade(QLocale(QLocale::Portuguese, QLocale::Brazil), &error, asciiDigits);
        QCOMPARE(idade.has_value(), value >= 0);
        if (value >= 0) {
            QCOMPARE(*idade, value);
            QVERIFY(error.isEmpty());
        } else {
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
    QTest::newRow("year window") << "15/06/80" << QDate(1980, 6, 15);
    QTest::newRow("no such day") << "31/02/23" << QDate();
    // Read day first, 31 would be the month; the parts are not swapped to make a date.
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
    // With 2026 passed in, 23 becomes 2023 and 80 becomes 1980, whatever year the test runs in.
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
    // The literal is split before the 7 because a hex escape would otherwise take that digit too.
    QTest::newRow("Windows-1252") << QByteArray("PR\xc9-SUM\xc1RIO \x96 \x93" "7\x94 \x80")
                                  << QString::fromUtf8("PRÉ-SUMÁRIO – “7” €");
    QTest::newRow("UTF-8 with its mark") << QByteArray("\xef\xbb\xbfPR\xc3\x89 \xe2\x80\x93")
                                         << QString::fromUtf8("PRÉ –");
    QTest::newRow("UTF-8 without the mark, as Linux editors write")
        << QByteArray("GUZER\xc3\x81 TABAPU\xc3\x83") << QString::fromUtf8("GUZERÁ TABAPUÃ");
    // C3 81 alone would be a valid UTF-8 pair, but the lone C1 is not, so the whole text falls
    // back to Windows-1252: C3 gives Ã and 81, a hole, vanishes.
    QTest::newRow("not UTF-8: Windows-1252") << QByteArray("GUZER\xc1 \xc3\x81\xc9") << QString::fromUtf8("GUZERÁ ÃÉ");
    QTest::newRow("the holes of the code page and control codes go")
        << QByteArray("a\x81\x8d\x8f\x90\x9d\x1b\x7f\x0c" "b\r\n") << QStringLiteral("ab\r\n");
}

void TestPreSumario::decode()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QCOMPARE(PreSumarioReader::decode(bytes), text);
}

void TestPreSumario::split()
{
    // Mixes the three line ends. A CR LF pair counts once, while LF LF leaves an empty line that
    // keeps its number, so reported numbers match the file.
    const auto lines = PreSumarioReader::split(QStringLiteral("a\r\nb\n\nc\rd\r\n\r\ne"));
    QStringList texts;
    QList<int> numbers;
    for (const auto& line : lines) {
        texts << line.text;
        numbers << line.number;
    }
    QCOMPARE(texts, (QStringList{"a", "b", "", "c", "d", "", "e"}));
    QCOMPARE(numbers, (QList<int>{1, 2, 3, 4, 5, 6, 7}));
    // A line end closing the text does not open another, empty line.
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
    file.write("PR\xc9-SUM\xc1RIO\r\n\r\n076000000000123  24    M   01/02/23  SISBOV\x1b-0001\r\n");
    file.close();

    QList<PreSumarioReader::Line> lines;
    QString error;
    QVERIFY(PreSumarioReader::read(path, &lines, &error));
    QCOMPARE(lines.size(), 3);
    QCOMPARE(lines[0].text, QString::fromUtf8("PRÉ-SUMÁRIO"));
    QCOMPARE(lines[2].number, 3);
    // a control code inside a line is dropped, the line kept
    QVERIFY(PreSumarioLine::isDiaLine(lines[2].text));
    // With the ESC byte still in it the line would be 49 long and refused, so the drop must come
    // before the length is measured.
    QVERIFY(PreSumarioLine::foraDasColunas(lines[2].text).isEmpty());

    QVERIFY(!PreSumarioReader::read(dir.filePath("none.txt"), &lines, &error));
    QVERIFY(!error.isEmpty());

    // Far beyond a pre-summary's size: refused before a line is read, in the user's words.
    {
        QFile big(dir.filePath("grande.txt"));
        QVERIFY(big.open(QIODevice::WriteOnly));
        // Sets the size without writing content; one byte past the limit is the smallest file that
        // must be refused.
        QVERIFY(big.resize(PreSumarioReader::MaxBytes + 1));
    }
    lots::PreSumarioReader reader;
    QVERIFY(!reader.open(dir.filePath("grande.txt"), &error));
    QVERIFY2(error.contains(QStringLiteral("não parece um pré-sumário")), qPrintable(error));
}

void TestPreSumario::streamed()
{
    // Lines read a piece at a time come out as from the whole text, whatever falls on a piece's
    // edge (a CR LF split, a UTF-8 character split), with the position growing to the size.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QByteArray bytes;
    for (int i = 0; i < 6000; ++i)
        bytes += QByteArray("076000000") + QByteArray::number(100000 + i) + "  24    M   01/02/23  GUZER\xc3\x81-0001"
                 + (i % 3 == 0 ? "\r\n" : i % 3 == 1 ? "\n" : "\r");
    // No line end follows, so the reader must also hand over what remains at the end of the file:
    // 6000 lines plus this one.
    bytes += "last";
    const QString path = dir.filePath("longo.txt");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();
    const QList<PreSumarioReader::Line> whole = PreSumarioReader::split(PreSumarioReader::decode(bytes));
    lots::PreSumarioReader reader;
    QString error;
    QVERIFY(reader.open(path, &error));
    QVERIFY(reader.isUtf8());
    QCOMPARE(reader.size(), bytes.size());
    PreSumarioReader::Line line;
    qsizetype n = 0;
    qint64 last = -1;
    while (reader.next(&line)) {
        // Stops before whole is indexed past its end if the reader gives too many lines; the count
        // after the loop catches too few.
        QVERIFY(n < whole.size());
        QCOMPARE(line.number, whole[n].number);
        QCOMPARE(line.text, whole[n].text);
        // Strictly greater for each line, so a position that moved only when a new piece was read
        // would fail.
        QVERIFY(reader.position() > last);
        last = reader.position();
        ++n;
    }
    QVERIFY(reader.error().isEmpty());
    QCOMPARE(n, whole.size());
    QCOMPARE(n, 6001);
    QCOMPARE(reader.position(), reader.size());
}

// Needs no display: only a core application is created, which is enough for text and files.
QTEST_GUILESS_MAIN(TestPreSumario)
#include "tst_presumario.moc"

// The pre-summary's text reader and line reader: the bytes of a file are decoded and split into
// lines, and every line is cut into its fields and converted as the import does.

#include "FuzzCheck.h"
#include "lots/PreSumarioLine.h"
#include "lots/PreSumarioReader.h"

using lots::PreSumarioLine;
using lots::PreSumarioReader;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = fuzz::bytesFrom(data, size);
    const QString text = PreSumarioReader::decode(bytes);
    const QList<PreSumarioReader::Line> lines = PreSumarioReader::split(text);
    static const QLocale locales[] = {QLocale(QLocale::Portuguese, QLocale::Brazil), QLocale::c(),
                                      QLocale(QLocale::Arabic, QLocale::Egypt)};
    // The length of the input picks the format, so no byte of the file is spent on the choice: 10
    // bytes give index 1, the C locale.
    const QLocale& locale = locales[size % 3];

    qsizetype total = 0;
    int expected = 0;
    for (const PreSumarioReader::Line& line : lines) {
        // The count moves on inside the condition, so it has to be evaluated exactly once per
        // line.
        FUZZ_CHECK(line.number == ++expected, "lines numbered from 1 without gaps");
        FUZZ_CHECK(!line.text.contains(u'\n') && !line.text.contains(u'\r'), "no line end inside a line");
        total += line.text.size();

        const PreSumarioLine cut = PreSumarioLine::cut(line.text);
        const qsizetype n = line.text.size();
        // A line may end before or inside a field, hence the qMin: a line of 5 characters can give
        // at most 5 of the number.
        FUZZ_CHECK(cut.numeroDia.size() <= qMin<qsizetype>(15, n), "DIA number within its columns");
        FUZZ_CHECK(cut.idadeMeses.size() <= qMin<qsizetype>(2, n), "age within its columns");
        FUZZ_CHECK(cut.sexo.size() <= qMin<qsizetype>(1, n), "sex within its column");
        FUZZ_CHECK(cut.dataNascimento.size() <= qMin<qsizetype>(8, n), "birth date within its columns");
        if (PreSumarioLine::isDiaLine(line.text) && PreSumarioLine::foraDasColunas(line.text).isEmpty()) {
            // The length is checked before the fixed positions below are read, the last of them
            // being 35, counted from 0.
            FUZZ_CHECK(line.text.trimmed().size() == PreSumarioLine::DiaLineLength, "a line taken has its length");
            FUZZ_CHECK(cut.numeroDia.size() == PreSumarioLine::NumeroLength, "a line taken has a whole number");
            FUZZ_CHECK(line.text[16].isSpace() && line.text[19].isSpace(), "nothing of the age outside its columns");
            FUZZ_CHECK(line.text[26].isSpace() && line.text[35].isSpace(), "nothing of the date outside its columns");
        }

        QString error;
        const std::optional<int> age = cut.idade(locale, &error);
        FUZZ_CHECK(age.has_value() == error.isEmpty(), "an age or an error");
        if (age)
            FUZZ_CHECK(*age >= -9 && *age <= 99, "two columns give at most two digits");
        // Left out where the format has a zero of its own. Comparing the optionals asks for the
        // same refusals as well as the same numbers.
        if (locale.zeroDigit() == QLatin1String("0"))
            FUZZ_CHECK(cut.idade(locale, nullptr, true) == age, "plain digits read directly as the format reads them");
        // The string is shared with the age: a message left from a refused age would make a good
        // date look like an error.
        error.clear();
        const std::optional<QDate> born = cut.nascimento(&error, 2026);
        FUZZ_CHECK(born.has_value() == error.isEmpty(), "a date or an error");
        if (born)
            FUZZ_CHECK(born->isValid(), "a date read is a valid date");
    }
    // Line ends belong to no line, so the sum may fall short: "a\r\nb" has 4 characters, of which
    // its lines hold 2.
    FUZZ_CHECK(total <= text.size(), "lines never hold more than the text");
    return 0;
}

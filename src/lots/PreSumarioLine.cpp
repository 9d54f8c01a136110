/*
 * Tells the DIA lines of a pre-summary from its other lines by length, cuts their fields by
 * position and converts the age and the birth date, giving an empty result and an optional message
 * when a text does not convert.
 */
#include "lots/PreSumarioLine.h"

#include "widgets/DateEdit.h"

#include <QCoreApplication>

namespace lots {

namespace {

// 1-based positions, inclusive, as the pre-summary's layout counts them.
QString field(const QString& line, int first, int last)
{
    // Positions 18 to 19 become mid(17, 2); beyond the end of a short line mid gives an empty
    // text, so no length test is needed.
    return line.mid(first - 1, last - first + 1).trimmed();
}

QString tr(const char* text)
{
    return QCoreApplication::translate("lots::PreSumarioLine", text);
}

} // namespace

bool PreSumarioLine::isDiaLine(const QString& line)
{
    return line.trimmed().size() == DiaLineLength;
}

PreSumarioLine PreSumarioLine::cut(const QString& line)
{
    PreSumarioLine cut;
    cut.numeroDia = field(line, 1, 15);
    cut.idadeMeses = field(line, 18, 19);
    cut.sexo = field(line, 24, 24);
    cut.dataNascimento = field(line, 28, 35);
    return cut;
}

std::optional<int> PreSumarioLine::idade(const QLocale& locale, QString* error, bool asciiDigits) const
{
    // Nine digits reach 999999999 at most, which fits an int. Longer or empty texts, and those
    // with a sign or another character, go to the locale's own reading below.
    if (asciiDigits && !idadeMeses.isEmpty() && idadeMeses.size() <= 9) {
        int value = 0;
        bool digits = true;
        for (const QChar c : idadeMeses) {
            digits = c >= u'0' && c <= u'9';
            if (!digits)
                break;
            value = value * 10 + (c.unicode() - u'0');
        }
        if (digits)
            return value;
    }
    bool ok = false;
    const int value = locale.toInt(idadeMeses, &ok);
    if (ok)
        return value;
    if (error)
        *error = tr("'%1' não é um número inteiro válido").arg(idadeMeses);
    return std::nullopt;
}

std::optional<QDate> PreSumarioLine::nascimento(QString* error, int currentYear) const
{
    QDate date;
    if (widgets::DateEdit::parse(dataNascimento, &date, currentYear) == widgets::DateEdit::Parse::Valid)
        return date;
    if (error)
        *error = tr("'%1' não é uma data válida").arg(dataNascimento);
    return std::nullopt;
}

} // namespace lots

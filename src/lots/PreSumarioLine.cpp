/*
 * Recognises the lines of a pre-summary that carry an animal, gives the reason one cannot be
 * taken, cuts the four fields and converts and compares age and birth date. Recognition is
 * deliberately wider than acceptance, so a damaged line gets a reason instead of being skipped.
 * Cutting checks nothing: its fields are meaningful only once isDiaLine holds and foraDasColunas
 * returns an empty text. Reasons are translated texts, and an empty one means accepted.
 */
#include "lots/PreSumarioLine.h"

#include "widgets/DateEdit.h"

#include <QCoreApplication>

#include <cstdlib>

namespace lots {

namespace {

// 1-based positions, inclusive, as the pre-summary's layout counts them.
QString field(const QString& line, int first, int last)
{
    return line.mid(first - 1, last - first + 1).trimmed();
}

// The same without a copy, for the tests made on every line.
QStringView fieldView(const QString& line, int first, int last)
{
    // The view points into line, so it must not outlive that string.
    return QStringView(line).mid(first - 1, last - first + 1).trimmed();
}

QString tr(const char* text)
{
    return QCoreApplication::translate("lots::PreSumarioLine", text);
}

bool digits(QStringView s, qsizetype least, qsizetype most)
{
    // Only ASCII digits count; digits of other scripts are refused.
    if (s.size() < least || s.size() > most)
        return false;
    for (const QChar c : s)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

// d/m/yy up to dd/mm/yyyy
bool looksLikeDate(QStringView s)
{
    const qsizetype a = s.indexOf(u'/');
    const qsizetype b = a < 0 ? -1 : s.indexOf(u'/', a + 1);
    // Tests the shape only, so 99/99/99 passes. A third slash falls into the year part and fails
    // there.
    return b > 0 && digits(s.left(a), 1, 2) && digits(s.mid(a + 1, b - a - 1), 1, 2) && digits(s.mid(b + 1), 2, 4);
}

QList<QStringView> words(QStringView line, int most)
{
    // Stops after the requested number of words, so whatever follows them on the line goes unseen.
    QList<QStringView> out;
    qsizetype i = 0;
    while (i < line.size() && out.size() < most) {
        while (i < line.size() && line[i].isSpace())
            ++i;
        const qsizetype start = i;
        while (i < line.size() && !line[i].isSpace())
            ++i;
        if (i > start)
            out.append(line.mid(start, i - start));
    }
    return out;
}

bool blank(const QString& line, int first, int last)
{
    // Positions past the end of the line count as blank.
    for (int i = first - 1; i < last && i < line.size(); ++i)
        if (!line[i].isSpace())
            return false;
    return true;
}

// The text of the run of non-blanks that covers the 1-based position.
QString runAt(const QString& line, int position)
{
    qsizetype start = position - 1, end = position - 1;
    if (start >= line.size() || line[start].isSpace())
        return QString();
    // Widens to the left as well, so the message shows the whole value even when it begins before
    // the position.
    while (start > 0 && !line[start - 1].isSpace())
        --start;
    while (end + 1 < line.size() && !line[end + 1].isSpace())
        ++end;
    return line.mid(start, end - start + 1);
}

} // namespace

bool PreSumarioLine::isDiaLine(const QString& line)
{
    if (inLayout(line) || fourFields(line))
        return true;
    // A DIA number followed by a birth date, with a field missing between (a scan's text layer
    // that did not read the sex letter): an animal all the same, which must not go unnoticed.
    const QList<QStringView> w = words(line, 5);
    if (w.size() < 3 || !digits(w[0], NumeroLength, NumeroLength))
        return false;
    for (qsizetype i = 1; i < w.size(); ++i)
        if (looksLikeDate(w[i]))
            return true;
    return false;
}

bool PreSumarioLine::inLayout(const QString& line)
{
    // The length ignores blanks at both ends but the number is cut from the raw line, so an
    // indented line still counts here and is refused later with a reason.
    return QStringView(line).trimmed().size() == DiaLineLength && digits(fieldView(line, 1, 15), 1, 16);
}

bool PreSumarioLine::fourFields(const QString& line)
{
    const QList<QStringView> w = words(line, 4);
    // Numbers of 9 to 16 digits and ages of up to 4 are let in so that foraDasColunas can refuse
    // the wrong widths by name.
    return w.size() == 4 && digits(w[0], 9, 16) && digits(w[1], 1, 4) && w[2].size() == 1 && w[2][0].isLetter()
        && looksLikeDate(w[3]);
}

QString PreSumarioLine::foraDasColunas(const QString& line)
{
    if (!inLayout(line) && !fourFields(line))
        return tr("A linha não traz os quatro campos do D.I.A. em ordem (número, idade, sexo, nascimento).");
    // A leading blank shifts every column, so the checks below would examine the wrong characters.
    if (line.isEmpty() || line[0].isSpace())
        return tr("A linha não está nas colunas do pré-sumário (número 1 a 15, idade 18 a 19, sexo 24, nascimento 28 a 35).");
    // A DIA number has 15 digits: a shorter one is a number cut (a line break inside a table
    // cell) or misplaced, and would be stored as another animal's.
    const QStringView numero = fieldView(line, 1, 15);
    // When column 16 or 17 is occupied, the checks below refuse the line instead.
    if (!digits(numero, NumeroLength, NumeroLength) && blank(line, 16, 17))
        return tr("O número do D.I.A. '%1' não tem %2 algarismos.").arg(numero).arg(NumeroLength);
    if (!blank(line, 17, 17) || !blank(line, 20, 20))
        return tr("A idade '%1' não cabe nas colunas 18 a 19 do pré-sumário.").arg(runAt(line, 18).isEmpty() ? runAt(line, 17) : runAt(line, 18));
    // With 15/03/2019 starting at column 28, the cut would keep 15/03/20 and change the year; the
    // occupied column 36 gives it away.
    if (!blank(line, 27, 27) || !blank(line, 36, 36))
        return tr("A data de nascimento '%1' não cabe nas colunas 28 a 35 do pré-sumário.").arg(runAt(line, 28).isEmpty() ? runAt(line, 27) : runAt(line, 28));
    if (!blank(line, 16, 16) || !blank(line, 21, 23) || !blank(line, 25, 26))
        return tr("A linha não está nas colunas do pré-sumário (número 1 a 15, idade 18 a 19, sexo 24, nascimento 28 a 35).");
    const qsizetype length = QStringView(line).trimmed().size();
    if (length != DiaLineLength)
        return tr("A linha tem %1 caracteres; uma linha de D.I.A. do pré-sumário tem %2.").arg(length).arg(DiaLineLength);
    return QString();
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
    // Nine digits at most keep the value within an int. Anything else, a sign or an empty text
    // included, is left to the locale.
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

int PreSumarioLine::mesesEntre(const QDate& nascimento, const QDate& dia)
{
    int meses = (dia.year() - nascimento.year()) * 12 + dia.month() - nascimento.month();
    // From 20/01/2020 to 15/03/2021 the subtraction gives 14, but day 15 comes before day 20, so
    // 13 months are complete.
    if (dia.day() < nascimento.day())
        --meses;
    return meses;
}

QString PreSumarioLine::idadeConfere(int idade, const QDate& nascimento, const QDate& dia)
{
    const int meses = mesesEntre(nascimento, dia);
    // The limit is inclusive and works both ways: for a stated age of 24, 12 to 36 counted months
    // agree and 37 do not.
    if (std::abs(meses - idade) <= 12)
        return QString();
    return tr("A idade de %1 meses não confere com o nascimento em %2 (%3 meses em %4).")
        .arg(idade)
        .arg(nascimento.toString(QStringLiteral("dd/MM/yyyy")))
        .arg(meses)
        .arg(dia.toString(QStringLiteral("dd/MM/yyyy")));
}

} // namespace lots

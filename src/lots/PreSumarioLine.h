#pragma once
// One line of a pre-summary's text: whether it is a DIA line, the four fields cut from it by
// position, and their conversions. No database.
//
// A DIA line is 48 characters long once the blanks at both ends are removed; headings, totals and
// blank lines are not. The fields are cut by position in the line as read (blanks at its start
// count), each stripped of its own blanks:
//   1 to 15 DIA number, 18 to 19 age in months, 24 sex, 28 to 35 birth date.

#include <QDate>
#include <QLocale>
#include <QString>

#include <optional>

namespace lots {

struct PreSumarioLine {
    static constexpr int DiaLineLength = 48;

    QString numeroDia;      // as cut; the zeros in front are the insert's business
    QString idadeMeses;     // text of the age
    QString sexo;           // as read ("M" or "F" in a correct file)
    QString dataNascimento; // text of the birth date

    static bool isDiaLine(const QString& line);
    // Cuts the fields of a line (of any length: what is missing is empty).
    static PreSumarioLine cut(const QString& line);

    // The age read with the user's number format; empty (error set) when it is not a whole number.
    // asciiDigits tells that the format writes its digits as the ASCII ones (a caller reading many
    // lines asks once): an age of plain digits then reads the same in it, and is read directly.
    std::optional<int> idade(const QLocale& locale, QString* error, bool asciiDigits = false) const;
    // The birth date read as the short date dd/mm/yyyy (a two-digit year is taken within the fifty
    // years around currentYear); empty (error set) when it is no date.
    std::optional<QDate> nascimento(QString* error, int currentYear = QDate::currentDate().year()) const;
};

} // namespace lots

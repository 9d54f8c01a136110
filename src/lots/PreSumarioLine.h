#pragma once
// One line of a pre-summary's text: whether it is a DIA line, the four fields cut from it by
// position, their conversions, and why a DIA line cannot be taken as it stands. No database.
//
// The fields are cut by position in the line as read (blanks at its start count), each stripped
// of its own blanks: 1 to 15 DIA number, 18 to 19 age in months, 24 sex, 28 to 35 birth date. A
// line of the layout is 48 characters long once the blanks at both ends are removed.

#include <QDate>
#include <QLocale>
#include <QString>

#include <optional>

namespace lots {

struct PreSumarioLine {
    static constexpr int DiaLineLength = 48;
    static constexpr int NumeroLength = 15;

    QString numeroDia;      // as cut; the zeros in front are the insert's business
    QString idadeMeses;     // text of the age
    QString sexo;           // as read ("M" or "F" in a correct file)
    QString dataNascimento; // text of the birth date

    // A DIA line: 48 long with digits where the number goes (headings and rules of that length
    // are not), or any line that holds an animal's fields in their order (a number, an age, a sex,
    // a date) whatever its length, or a 15-digit number and a date with a field missing between,
    // so that such a line is never passed over without a word.
    static bool isDiaLine(const QString& line);
    // 48 long with digits where the number goes; the four fields in their order, whatever the line.
    static bool inLayout(const QString& line);
    static bool fourFields(const QString& line);
    // Empty when the DIA line stands in the layout's columns, else why it does not (a number not of
    // 15 digits, an age or a date wider than its columns, a field moved, its length): the line is
    // then refused whole.
    static QString foraDasColunas(const QString& line);
    // Cuts the fields of a line (of any length: what is missing is empty).
    static PreSumarioLine cut(const QString& line);

    // The age read with the user's number format; empty (error set) when it is not a whole number.
    // asciiDigits tells that the format writes its digits as the ASCII ones (a caller reading many
    // lines asks once): an age of plain digits then reads the same in it, and is read directly.
    std::optional<int> idade(const QLocale& locale, QString* error, bool asciiDigits = false) const;
    // The birth date read as the short date dd/mm/yyyy (a two-digit year is taken within the fifty
    // years around currentYear); empty (error set) when it is no date.
    std::optional<QDate> nascimento(QString* error, int currentYear = QDate::currentDate().year()) const;

    // Whole months from the birth to the day (the count a person makes: a month is complete on its
    // day of the month).
    static int mesesEntre(const QDate& nascimento, const QDate& dia);
    // Empty when an age and a birth date agree within a year on the day, else the reason.
    static QString idadeConfere(int idade, const QDate& nascimento, const QDate& dia);
};

} // namespace lots

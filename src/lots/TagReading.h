#pragma once
// What an animal tag reader (a stick, a panel, a barcode scanner) sent, read as a DIA number. The
// same tag arrives in many forms: "982 000001088420", "982_000001088420", "0982000001088420", with a
// prefix the reader adds ("LA 982 000001088420"), a greeting or a time stamp before it, the long
// form with the reserved field and flags ("A0000000964000000123456"), or 16 hexadecimal digits when
// the reader is set to hex. Each of these yields the tag's 15 digits (country + national number);
// a number a spreadsheet wrote in scientific notation ("9.82E+14") or one that lost digits is
// refused with its reason, never saved. Anything else is left as it came (blanks around it and
// control characters taken off), for the register's own checks to judge. No I/O.

#include <QCoreApplication>
#include <QString>
#include <QStringView>

namespace lots {

struct TagReading {
    Q_DECLARE_TR_FUNCTIONS(lots::TagReading)
public:
    enum class Form {
        Blank,   // nothing but blanks and control characters
        Tag,     // a tag in a known form: number holds its 15 digits
        Refused, // a tag whose digits are lost: reason says why, for the user
        Other,   // none of the known forms: number holds the text as it came, trimmed
    };

    Form form = Form::Blank;
    QString number;
    QString reason;

    static TagReading of(QStringView packet);
    // What a message shows of text the reader sent: long noise is cut.
    static QString shortened(const QString& text);

    // Digits of a tag's number: 3 of the country and 12 of the national number.
    static constexpr int TagDigits = 15;

private:
    static QString digitsLost(const QString& text);
};

} // namespace lots

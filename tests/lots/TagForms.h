#pragma once
// The forms in which tag readers, scanners and spreadsheets hand over one tag, made for any tag
// (country and national number), so that one table serves the normaliser's test and the capture
// dialog's through a pseudo-terminal (where every row needs a tag of its own). A form whose digits
// are lost is refused; every other form gives the tag's 15 digits.

#include <QByteArray>
#include <QList>
#include <QString>

namespace tagforms {

struct Form {
    const char* name;
    QByteArray (*make)(const QByteArray& country, const QByteArray& national);
    bool refused;
};

inline QByteArray hexOf(const QByteArray& country, const QByteArray& national)
{
    const quint64 code = (quint64(1) << 63) | (country.toULongLong() << 38) | national.toULongLong();
    return QByteArray::number(code, 16).rightJustified(16, '0').toUpper();
}

inline const QList<Form>& forms()
{
    using B = QByteArray;
    static const QList<Form> all = {
        {"country, blank, national number", [](const B& c, const B& n) { return c + ' ' + n; }, false},
        {"15 digits", [](const B& c, const B& n) { return c + n; }, false},
        {"underscore", [](const B& c, const B& n) { return c + '_' + n; }, false},
        {"16 digits, a leading 0", [](const B& c, const B& n) { return '0' + c + n; }, false},
        {"prefix of the reader", [](const B& c, const B& n) { return "LA " + c + ' ' + n; }, false},
        {"long form together", [](const B& c, const B& n) { return "A0000000" + c + n; }, false},
        {"long form spaced", [](const B& c, const B& n) { return "A 00000 0 " + c + ' ' + n; }, false},
        {"hexadecimal", [](const B& c, const B& n) { return hexOf(c, n); }, false},
        {"hexadecimal, lower case", [](const B& c, const B& n) { return hexOf(c, n).toLower(); }, false},
        {"STX and ETX", [](const B& c, const B& n) { return "\x02" + c + n + "\x03"; }, false},
        {"greeting before the number", [](const B& c, const B& n) { return "READER V2.1 READY " + c + n; }, false},
        {"time stamp before the number",
         [](const B& c, const B& n) { return "2024-03-05 07:41:12 " + c + ' ' + n; }, false},
        {"spreadsheet", [](const B& c, const B&) { return c.left(1) + '.' + c.mid(1) + "E+14"; }, true},
        {"spreadsheet, decimal comma", [](const B& c, const B&) { return c.left(1) + ',' + c.mid(1) + "E+14"; }, true},
        {"national number short", [](const B& c, const B& n) { return c + ' ' + n.left(11); }, true},
        {"long form short", [](const B& c, const B& n) { return "A0000000" + c + n.left(10); }, true},
    };
    return all;
}

// The line ends readers are set to, taken in turn.
inline QByteArray lineEnd(int i)
{
    static const QByteArray ends[] = {"\r\n", "\r", "\n"};
    return ends[i % 3];
}

} // namespace tagforms

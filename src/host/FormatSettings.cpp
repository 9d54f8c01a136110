#include "FormatSettings.h"

namespace host {

namespace {

QString& format()
{
    static QString f = QStringLiteral("dd/mm/yyyy");
    return f;
}

// The host writes the month as "m"; Qt reads "m" as minutes, so the letters are translated. Other
// characters are separators and are quoted so that Qt takes them literally.
QString qtPattern(const QString& hostFormat)
{
    QString out;
    for (const QChar c : hostFormat) {
        switch (c.toLower().unicode()) {
        case 'd': out += QLatin1Char('d'); break;
        case 'm': out += QLatin1Char('M'); break;
        case 'y': out += QLatin1Char('y'); break;
        default:
            out += QLatin1Char('\'');
            out += c == QLatin1Char('\'') ? QStringLiteral("''") : QString(c);
            out += QLatin1Char('\'');
        }
    }
    return out;
}

} // namespace

QString FormatSettings::shortDateFormat() { return format(); }

void FormatSettings::setShortDateFormat(const QString& f) { format() = f; }

QString FormatSettings::dateToText(const QDate& date) { return date.toString(qtPattern(format())); }

QString FormatSettings::dateTimeToText(const QDateTime& dateTime)
{
    QString text = dateToText(dateTime.date());
    if (dateTime.time() != QTime(0, 0))
        text += dateTime.time().toString(QStringLiteral(" HH:mm:ss"));
    return text;
}

} // namespace host

#pragma once
// The module's own date format: every date the module turns into text for the user (report
// headers, values shown as text) takes this form. Written with the host's letters: d day, m month,
// y year ("dd/mm/yyyy"); start-up sets it.

#include <QDateTime>
#include <QString>

namespace host {

class FormatSettings {
public:
    static QString shortDateFormat();
    static void setShortDateFormat(const QString& format);

    // The date in the short date format.
    static QString dateToText(const QDate& date);
    // The date, followed by " hh:mm:ss" when the time of day is not midnight.
    static QString dateTimeToText(const QDateTime& dateTime);
};

} // namespace host

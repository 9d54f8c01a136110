#pragma once
// Types of field and parameter values. Values travel as QVariant: QString for text, qint64 for
// integers, double for floats, QDateTime for date-times, QByteArray for large objects, and a
// null QVariant for NULL.

#include <QDateTime>
#include <QString>
#include <QVariant>

namespace db {

enum class FieldType { Integer, Float, Text, DateTime, Blob };

// Type of a bound parameter. Unknown takes the type from the QVariant at bind time.
enum class ParamType { Unknown, Text, Integer, Float, DateTime, Blob };

// Whether two texts share their data, and so are equal without reading them: a statement's text
// switched back and forth by a screen is the same shared string, kilobytes long, on every search.
inline bool sharesText(const QString& a, const QString& b)
{
    return a.constData() == b.constData() && a.size() == b.size();
}

// Whether two texts are equal, answered at once when they share their data.
inline bool sameText(const QString& a, const QString& b)
{
    return sharesText(a, b) || a == b;
}

// A local date and time that the time zone skips (the hour at which summer time begins; in Brazil
// it began at midnight until 2019, so such a day had no 00:00) makes an invalid local QDateTime,
// though its date and time are good. Such a value is kept as the wall time it was written in,
// zone-less (Qt::UTC, as the import's dates), so that it is bound and read back as written
// instead of refused or turned into text. Any other value comes back as it is.
inline QDateTime wallTimeOf(const QDateTime& dt)
{
    if (dt.isValid() || !dt.date().isValid() || !dt.time().isValid())
        return dt;
    return QDateTime(dt.date(), dt.time(), Qt::UTC);
}

// A day at its midnight: the local one, or where the zone skips it, the wall time 00:00 (the hour
// the day's dates are written at, which the day's start in local time, 01:00, is not). Invalid
// for an invalid day.
inline QDateTime midnightOf(const QDate& day)
{
    return day.isValid() ? wallTimeOf(QDateTime(day, QTime(0, 0))) : QDateTime();
}

// ISO text to the second: the form dates take where the backend has no date type of its own, and
// the form of a bound date. Written by hand for the years of four digits (every bound date goes
// through here; QDateTime::toString goes through the locale's formatter); empty when invalid.
// The 19 characters into out (char or char16_t); false, with nothing written, for an invalid date
// or a year that is not of four digits.
template <typename Char>
inline bool writeIsoDateTime(const QDateTime& dt, Char* out)
{
    if (!dt.isValid())
        return false;
    int year = 0, month = 0, day = 0;
    // one calendar computation for the three (each of year(), month(), day() makes its own)
    dt.date().getDate(&year, &month, &day);
    if (year < 1 || year > 9999)
        return false;
    const QTime t = dt.time();
    Char* p = out;
    const auto put = [&p](int value, int digits, char after) {
        for (int k = digits - 1; k >= 0; --k, value /= 10)
            p[k] = Char('0' + value % 10);
        p += digits;
        if (after)
            *p++ = Char(after);
    };
    put(year, 4, '-');
    put(month, 2, '-');
    put(day, 2, ' ');
    put(t.hour(), 2, ':');
    put(t.minute(), 2, ':');
    put(t.second(), 2, 0);
    return true;
}
inline QString isoDateTime(const QDateTime& dt)
{
    char16_t text[19];
    if (!writeIsoDateTime(dt, text))
        return dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    return QString(reinterpret_cast<const QChar*>(text), 19);
}
// Reads "yyyy-MM-dd HH:mm:ss" or "yyyy-MM-dd"; an invalid QDateTime for anything else. Called for
// every date value read from the embedded database, hence the hand-written parse.
inline QDateTime parseIsoDateTime(QStringView s)
{
    if (s.size() != 19 && s.size() != 10)
        return {};
    auto num = [&](qsizetype from, qsizetype len, int& out) {
        int v = 0;
        for (qsizetype i = from; i < from + len; ++i) {
            const char16_t c = s[i].unicode();
            if (c < u'0' || c > u'9')
                return false;
            v = v * 10 + (c - u'0');
        }
        out = v;
        return true;
    };
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, se = 0;
    if (!num(0, 4, y) || s[4] != u'-' || !num(5, 2, mo) || s[7] != u'-' || !num(8, 2, d))
        return {};
    if (s.size() == 19
        && (s[10] != u' ' || !num(11, 2, h) || s[13] != u':' || !num(14, 2, mi) || s[16] != u':' || !num(17, 2, se)))
        return {};
    const QDate date(y, mo, d);
    const QTime time(h, mi, se);
    if (!date.isValid() || !time.isValid())
        return {};
    return wallTimeOf(QDateTime(date, time));
}

} // namespace db

/*
 * Reads a date with an optional time from text, writes it back, cuts it down to a unit, formats it
 * by a mask and counts the months between two dates, with Oracle's names for units and mask
 * elements. fromText() returns nothing for text it cannot read, while truncated() and format()
 * throw DbError for a unit or element they do not know. truncated() returns a new value and leaves
 * its own alone. Month and day names come from fixed English tables, so the output does not follow
 * the machine's locale.
 */
#include "OracleDate.h"

#include "db/DbError.h"

#include <array>

namespace db {

namespace {

constexpr std::array<const char*, 12> kMonths = {"JANUARY", "FEBRUARY", "MARCH",     "APRIL",   "MAY",      "JUNE",
                                                 "JULY",    "AUGUST",   "SEPTEMBER", "OCTOBER", "NOVEMBER", "DECEMBER"};
// Monday comes first, so that Qt's dayOfWeek(), 1 for Monday to 7 for Sunday, less one is the
// index.
constexpr std::array<const char*, 7> kDays = {"MONDAY", "TUESDAY", "WEDNESDAY", "THURSDAY",
                                              "FRIDAY", "SATURDAY", "SUNDAY"};

// Takes exactly count digits, with no sign or space, and refuses a range that runs past the end.
// On a false return value may hold a part of the number.
bool digitsAt(QStringView s, qsizetype from, qsizetype count, int& value)
{
    if (from + count > s.size())
        return false;
    value = 0;
    for (qsizetype i = from; i < from + count; ++i) {
        if (s[i] < u'0' || s[i] > u'9')
            return false;
        value = value * 10 + (s[i].unicode() - u'0');
    }
    return true;
}

// An English name in the letter case of the element that asked for it: "MONTH" gives "MAY",
// "Month" gives "May", "month" gives "may".
QString nameInCaseOf(const char* upperName, QStringView element)
{
    const QString name = QString::fromLatin1(upperName);
    if (element.size() >= 2 && element[0].isUpper() && element[1].isUpper())
        return name;
    if (element[0].isUpper())
        return name.left(1) + name.mid(1).toLower();
    return name.toLower();
}

// With fill set, as after FM in a mask, the zeros are left out: 7 at width 2 gives "07" without it
// and "7" with it.
QString padded(int value, int width, bool fill)
{
    return fill ? QString::number(value) : QStringLiteral("%1").arg(value, width, 10, QLatin1Char('0'));
}

// Day of the week counted from Sunday = 1, as the host's American territory setting counts.
int sundayBasedDayOfWeek(QDate d) { return d.dayOfWeek() % 7 + 1; }

} // namespace

std::optional<OracleDate> OracleDate::fromText(QStringView text)
{
    const QStringView t = text.trimmed();
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    // The length test stands before t[4] and t[7] are read; the first digitsAt() vouches only for
    // four characters.
    if (!digitsAt(t, 0, 4, y) || t.size() < 10 || t[4] != u'-' || !digitsAt(t, 5, 2, mo) || t[7] != u'-'
        || !digitsAt(t, 8, 2, d))
        return std::nullopt;
    if (t.size() > 10) {
        // A time needs at least hours and minutes, so lengths 11 to 15 are refused. Without a time
        // part, h, mi and s stay 0 and the value means midnight.
        if ((t[10] != u' ' && t[10] != u'T') || !digitsAt(t, 11, 2, h) || t.size() < 16 || t[13] != u':'
            || !digitsAt(t, 14, 2, mi))
            return std::nullopt;
        if (t.size() > 16) {
            // Only the full length of 19 passes here, so fractions of a second or a time zone make
            // the text unreadable.
            if (t.size() != 19 || t[16] != u':' || !digitsAt(t, 17, 2, s))
                return std::nullopt;
        }
    }
    const QDate date(y, mo, d);
    const QTime time(h, mi, s);
    // The digits may still name no real day or time, such as 30 February or hour 24.
    if (!date.isValid() || !time.isValid())
        return std::nullopt;
    return OracleDate(date, time);
}

QString OracleDate::toText() const
{
    // Written by hand: TRUNC and the date arithmetic run once per row, and Qt's formatter parses
    // its pattern on every call.
    const int y = m_date.year();
    // The fixed layout below has room for four digits of year and none for a sign.
    if (y < 1 || y > 9999)
        return m_date.toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char(' ')
             + m_time.toString(QStringLiteral("HH:mm:ss"));
    char16_t out[19];
    // Fills the digits from the right, with leading zeros: put(5, 7, 2) writes '7' at 6 and then
    // '0' at 5.
    const auto put = [&out](int at, int value, int width) {
        for (int i = width - 1; i >= 0; --i, value /= 10)
            out[at + i] = char16_t(u'0' + value % 10);
    };
    put(0, y, 4);
    out[4] = u'-';
    put(5, m_date.month(), 2);
    out[7] = u'-';
    put(8, m_date.day(), 2);
    out[10] = u' ';
    put(11, m_time.hour(), 2);
    out[13] = u':';
    put(14, m_time.minute(), 2);
    out[16] = u':';
    put(17, m_time.second(), 2);
    // The buffer has no terminating zero, so the length is passed; the string takes its own copy.
    return QString(reinterpret_cast<const QChar*>(out), 19);
}

OracleDate OracleDate::truncated(const QString& unit) const
{
    const QString u = unit.trimmed().toUpper();
    const QTime midnight(0, 0, 0);
    if (u == QLatin1String("DD") || u == QLatin1String("DDD") || u == QLatin1String("J"))
        return OracleDate(m_date, midnight);
    if (u == QLatin1String("MM") || u == QLatin1String("MON") || u == QLatin1String("MONTH")
        || u == QLatin1String("RM"))
        return OracleDate(QDate(m_date.year(), m_date.month(), 1), midnight);
    if (u == QLatin1String("YYYY") || u == QLatin1String("SYYYY") || u == QLatin1String("YYY")
        || u == QLatin1String("YY") || u == QLatin1String("Y") || u == QLatin1String("YEAR")
        || u == QLatin1String("SYEAR"))
        return OracleDate(QDate(m_date.year(), 1, 1), midnight);
    if (u == QLatin1String("Q"))
        return OracleDate(QDate(m_date.year(), (m_date.month() - 1) / 3 * 3 + 1, 1), midnight);
    if (u == QLatin1String("HH") || u == QLatin1String("HH12") || u == QLatin1String("HH24"))
        return OracleDate(m_date, QTime(m_time.hour(), 0, 0));
    if (u == QLatin1String("MI"))
        return OracleDate(m_date, QTime(m_time.hour(), m_time.minute(), 0));
    if (u == QLatin1String("D") || u == QLatin1String("DY") || u == QLatin1String("DAY"))
        return OracleDate(m_date.addDays(1 - sundayBasedDayOfWeek(m_date)), midnight);
    if (u == QLatin1String("IW"))
        return OracleDate(m_date.addDays(1 - m_date.dayOfWeek()), midnight);
    throw DbError(QStringLiteral("bad precision specifier: %1").arg(unit));
}

// Walks the mask from left to right and takes the first element that matches. An element must
// therefore be tested before any shorter one that begins it: MONTH before MON, DDD before DD
// before D, HH24 before HH, SSSSS before SS. In another order "MONTH" would give the short name
// and then fail at "TH".
QString OracleDate::format(const QString& mask) const
{
    QString out;
    bool fill = false;
    qsizetype i = 0;
    const auto at = [&](const char* element) {
        return QStringView(mask).mid(i).startsWith(QLatin1String(element), Qt::CaseInsensitive);
    };
    while (i < mask.size()) {
        const QChar c = mask[i];
        const QStringView here = QStringView(mask).mid(i);
        // Hours 0 and 12 both read 12 on a twelve-hour clock, and 13 reads 1.
        const int hour12 = m_time.hour() % 12 == 0 ? 12 : m_time.hour() % 12;
        if (c == u'"') {
            // Quoted text is copied without its quotes and not searched for elements; a quote left
            // open is an error.
            const qsizetype end = mask.indexOf(u'"', i + 1);
            if (end < 0)
                throw DbError(QStringLiteral("date format not recognized: %1").arg(mask));
            out += mask.mid(i + 1, end - i - 1);
            i = end + 1;
        } else if (QStringLiteral(" -/,.;:").contains(c)) {
            out += c;
            ++i;
        } else if (at("FM")) {
            // FM is a switch: a second one in the mask brings the padding back for what follows.
            fill = !fill;
            i += 2;
        } else if (at("YYYY") || at("RRRR")) {
            out += fill ? QString::number(m_date.year()) : padded(m_date.year(), 4, false);
            i += 4;
        } else if (at("YYY")) {
            out += padded(m_date.year() % 1000, 3, fill);
            i += 3;
        } else if (at("YY") || at("RR")) {
            out += padded(m_date.year() % 100, 2, fill);
            i += 2;
        } else if (at("MONTH")) {
            // here runs to the end of the mask, but nameInCaseOf() looks only at its first two
            // letters, which belong to this element.
            const QString name = nameInCaseOf(kMonths[m_date.month() - 1], here);
            // Nine is the length of SEPTEMBER, the longest month name, so that columns line up:
            // MAY gets six spaces. After FM there are none.
            out += fill ? name : name.leftJustified(9);
            i += 5;
        } else if (at("MON")) {
            out += nameInCaseOf(kMonths[m_date.month() - 1], here).left(3);
            i += 3;
        } else if (at("MM")) {
            out += padded(m_date.month(), 2, fill);
            i += 2;
        } else if (at("MI")) {
            out += padded(m_time.minute(), 2, fill);
            i += 2;
        } else if (at("DDD")) {
            out += padded(m_date.dayOfYear(), 3, fill);
            i += 3;
        } else if (at("DAY")) {
            const QString name = nameInCaseOf(kDays[m_date.dayOfWeek() - 1], here);
            out += fill ? name : name.leftJustified(9);
            i += 3;
        } else if (at("DD")) {
            out += padded(m_date.day(), 2, fill);
            i += 2;
        } else if (at("DY")) {
            out += nameInCaseOf(kDays[m_date.dayOfWeek() - 1], here).left(3);
            i += 2;
        } else if (at("D")) {
            out += QString::number(sundayBasedDayOfWeek(m_date));
            i += 1;
        } else if (at("HH24")) {
            out += padded(m_time.hour(), 2, fill);
            i += 4;
        } else if (at("HH12")) {
            out += padded(hour12, 2, fill);
            i += 4;
        } else if (at("HH")) {
            out += padded(hour12, 2, fill);
            i += 2;
        } else if (at("SSSSS")) {
            // Whole seconds since midnight: 01:00:05 gives 03605, or 3605 after FM.
            out += padded(m_time.msecsSinceStartOfDay() / 1000, 5, fill);
            i += 5;
        } else if (at("SS")) {
            out += padded(m_time.second(), 2, fill);
            i += 2;
        } else if (at("A.M.") || at("P.M.")) {
            // The time decides which half of the day is written, whichever of the two the mask
            // names; the mask's first letter sets the case.
            const QString text = m_time.hour() < 12 ? QStringLiteral("A.M.") : QStringLiteral("P.M.");
            out += c.isUpper() ? text : text.toLower();
            i += 4;
        } else if (at("AM") || at("PM")) {
            const QString text = m_time.hour() < 12 ? QStringLiteral("AM") : QStringLiteral("PM");
            out += c.isUpper() ? text : text.toLower();
            i += 2;
        } else if (at("Q")) {
            out += QString::number((m_date.month() - 1) / 3 + 1);
            i += 1;
        } else if (at("J")) {
            out += QString::number(m_date.toJulianDay());
            i += 1;
        } else if (at("Y")) {
            out += QString::number(m_date.year() % 10);
            i += 1;
        } else {
            throw DbError(QStringLiteral("date format not recognized: %1").arg(mask));
        }
    }
    return out;
}

// Positive when a is the later date. Equal days of the month, or two last days such as 28 February
// 2023 and 31 January 2023, give a whole number and the times are ignored.
double OracleDate::monthsBetween(const OracleDate& a, const OracleDate& b)
{
    const QDate da = a.m_date;
    const QDate db = b.m_date;
    const int months = (da.year() - db.year()) * 12 + (da.month() - db.month());
    const bool bothLastDays = da.day() == da.daysInMonth() && db.day() == db.daysInMonth();
    if (da.day() == db.day() || bothLastDays)
        return months;
    const double seconds = (a.m_time.msecsSinceStartOfDay() - b.m_time.msecsSinceStartOfDay()) / 1000.0;
    // The rest counts in months of 31 days, whatever the real length: from 10 January 00:00 to 15
    // March 12:00 is 2 + 5.5 / 31, about 2.177. An earlier day in a takes away instead: 10 March
    // against 15 January gives 2 - 5 / 31, about 1.839.
    return months + (da.day() - db.day() + seconds / 86400.0) / 31.0;
}

} // namespace db

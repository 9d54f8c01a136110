/*
 * Turns ISO date text into local QDateTime values in two steps: the helpers read the digits at
 * fixed positions, then make() checks the fields against the calendar and builds the value. make()
 * looks in the small m_recent array first, then in the m_made table, and builds only what neither
 * holds. Both belong to the reader and change on lookups, so one reader must not be used from
 * several threads at once without a lock.
 */
#include "DateTimeReader.h"
#include "Value.h"

#include <QTimeZone>

namespace db {

namespace {

// Digits at p..p+n as a number; false when any is no digit.
bool digits(const char* p, int n, int& out)
{
    int v = 0;
    for (int i = 0; i < n; ++i) {
        // A character below '0' wraps round to a huge unsigned number, so one comparison rejects
        // both sides of the digit range.
        const unsigned d = unsigned(p[i]) - unsigned('0');
        if (d > 9)
            return false;
        v = v * 10 + int(d);
    }
    out = v;
    return true;
}

bool dateFields(const char* p, int& y, int& mo, int& d)
{
    return digits(p, 4, y) && p[4] == '-' && digits(p + 5, 2, mo) && p[7] == '-' && digits(p + 8, 2, d);
}

bool timeFields(const char* p, int& h, int& mi, int& s)
{
    return digits(p, 2, h) && p[2] == ':' && digits(p + 3, 2, mi) && p[5] == ':' && digits(p + 6, 2, s);
}

// The fields of "YYYY-MM-DD" or "YYYY-MM-DD HH:MM:SS" (the time zero for the first); false for
// any other text. The values are not checked against the calendar.
bool isoFields(const char* text, qsizetype length, int& y, int& mo, int& d, int& h, int& mi, int& s)
{
    // The length is tested first because the field readers look at fixed positions and check no
    // bounds. A date alone leaves the time fields untouched, so callers must set them to zero
    // beforehand.
    if ((length != 10 && length != 19) || !dateFields(text, y, mo, d))
        return false;
    return length == 10 || (text[10] == ' ' && timeFields(text + 11, h, mi, s));
}

} // namespace

QDateTime DateTimeReader::iso(const char* text, qsizetype length)
{
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    if (!isoFields(text, length, y, mo, d, h, mi, s))
        return {};
    return make(y, mo, d, h, mi, s, kLocal);
}

bool DateTimeReader::isIso(const char* text, qsizetype length)
{
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    // The calendar check matters: "2024-02-30" has the right shape but is no date.
    return isoFields(text, length, y, mo, d, h, mi, s) && QDate::isValid(y, mo, d) && QTime::isValid(h, mi, s);
}

QDateTime DateTimeReader::serverIso(const char* text, qsizetype length)
{
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    // infinity, and dates before Christ, have no QDateTime of ours
    if (length < 10 || !dateFields(text, y, mo, d)
        || (length >= 3 && text[length - 3] == ' ' && text[length - 2] == 'B' && text[length - 1] == 'C'))
        return {};
    qsizetype pos = 10;
    if (length >= 19 && text[10] == ' ') {
        if (!timeFields(text + 11, h, mi, s))
            return {};
        pos = 19;
        if (pos < length && text[pos] == '.') {
            ++pos;
            // The fraction is stepped over so that pos stands on the sign of an offset, if one
            // follows.
            while (pos < length && text[pos] >= '0' && text[pos] <= '9')
                ++pos;
        }
    }
    // kLocal cannot be mistaken for an offset read below: three two-digit parts reach at most
    // 362439 seconds, and kLocal is 1048576.
    int offset = kLocal;
    if (pos < length && (text[pos] == '+' || text[pos] == '-')) {
        const int sign = text[pos] == '-' ? -1 : 1;
        static const int unit[] = {3600, 60, 1};
        int seconds = 0;
        ++pos;
        // Hours, minutes and seconds are added up before the sign is applied: "-03:30" gives -(3 *
        // 3600 + 30 * 60) = -12600. The bound on pos keeps digits() inside the text.
        for (int part = 0; part < 3 && pos + 2 <= length; ++part) {
            int v = 0;
            if (!digits(text + pos, 2, v))
                break;
            seconds += v * unit[part];
            pos += 2;
            if (pos < length && text[pos] == ':')
                ++pos;
            else
                break;
        }
        offset = sign * seconds;
    }
    return make(y, mo, d, h, mi, s, offset);
}

QDateTime DateTimeReader::make(int year, int month, int day, int hour, int minute, int second, int offsetSeconds)
{
    // 14 bits of year, 4 of month, 5 of day, 5 of hour, 6 of minute, 6 of second, 22 of offset
    const quint64 key = quint64(year) | quint64(month) << 14 | quint64(day) << 18 | quint64(hour) << 23
                      | quint64(minute) << 28 | quint64(second) << 34 | quint64(offsetSeconds + (1 << 21)) << 40;
    // The multiplication mixes the key's bits and the shift keeps the top 6, giving a slot from 0
    // to 63. Keys that share a slot replace each other there but stay in m_made.
    Recent& recent = m_recent[(key * 0x9E3779B97F4A7C15ull) >> 58];
    if (recent.key == key)
        return recent.made;
    const auto found = m_made.constFind(key);
    if (found != m_made.constEnd()) {
        recent = Recent{key, *found};
        return *found;
    }
    const QDate date(year, month, day);
    const QTime time(hour, minute, second);
    // Stays invalid for fields outside the calendar, and is kept like any other value, so a
    // repeated bad date is answered from memory too.
    QDateTime made;
    if (date.isValid() && time.isValid())
        made = offsetSeconds == kLocal ? wallTimeOf(QDateTime(date, time))
                                       : QDateTime(date, time, QTimeZone(offsetSeconds)).toLocalTime();
    // Clearing before the insert holds the table to kMaxKept entries. m_recent may stay as it is,
    // since it holds its own copies.
    if (m_made.size() >= kMaxKept)
        m_made.clear();
    m_made.insert(key, made);
    recent = Recent{key, made};
    return made;
}

} // namespace db

#pragma once
// Reading the date values of a result: the ISO text both backends give ("YYYY-MM-DD" or
// "YYYY-MM-DD HH:MM:SS", on PostgreSQL also with a fraction and an offset) parsed by hand from
// the bytes, and each distinct value made into its local QDateTime once. Making a local QDateTime
// asks the C library for the time zone (mktime), which re-reads the zone file when TZ is unset;
// the dates of a plant's results are few and come back again and again, so one reader per
// connection answers the repeats from memory.

#include <QDateTime>
#include <QHash>

#include <array>

namespace db {

class DateTimeReader {
public:
    // The local date-time of an ISO text of exactly 10 or 19 characters ("YYYY-MM-DD[ HH:MM:SS]");
    // an invalid QDateTime for anything else.
    QDateTime iso(const char* text, qsizetype length);
    // Whether iso() reads the text as a valid date-time, without making it (no time-zone lookup).
    static bool isIso(const char* text, qsizetype length);

    // The server's ISO output of date, timestamp and timestamptz: "YYYY-MM-DD[ HH:MM:SS[.ffffff]]
    // [+HH[:MM[:SS]]][ BC]". The fraction is dropped (dates are kept to the second); a value with
    // an offset is turned into local time. An invalid QDateTime for infinity, dates before
    // Christ and anything unreadable.
    QDateTime serverIso(const char* text, qsizetype length);

private:
    // The local date-time of those fields, made once; offsetSeconds is the offset from UTC the
    // fields are written in, or kLocal for local fields.
    QDateTime make(int year, int month, int day, int hour, int minute, int second, int offsetSeconds);

    static constexpr int kLocal = 1 << 20;
    // A plain bound: past it the dates kept are forgotten and made afresh.
    static constexpr qsizetype kMaxKept = 1 << 16;
    QHash<quint64, QDateTime> m_made;
    // The values made last, found by their key's hash before the table: a result's dates are
    // mostly a few days read again and again.
    struct Recent {
        quint64 key = 0; // no key is 0
        QDateTime made;
    };
    std::array<Recent, 64> m_recent;
};

} // namespace db

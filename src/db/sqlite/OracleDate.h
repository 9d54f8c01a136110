#pragma once
// A date-time as the host's database computes with it: a calendar day and a time of day to the
// second, without time zone. SQLite keeps dates as ISO text ("2024-05-31 14:00:00"); this reads
// that text, truncates, formats and measures months the way the host's TRUNC, TO_CHAR and
// MONTHS_BETWEEN do.

#include <QDate>
#include <QString>
#include <QStringView>
#include <QTime>

#include <optional>

namespace db {

class OracleDate {
public:
    OracleDate() = default;
    OracleDate(QDate date, QTime time) : m_date(date), m_time(time) {}

    // "YYYY-MM-DD HH:MM:SS", "YYYY-MM-DD HH:MM", "YYYY-MM-DD" (also with "T" before the time).
    static std::optional<OracleDate> fromText(QStringView text);

    QDate date() const { return m_date; }
    QTime time() const { return m_time; }

    // ISO text to the second: what date columns hold.
    QString toText() const;

    // TRUNC(date, unit): "DD" (the default), "MM", "YYYY", "Q", "HH24", "MI", "D"/"DAY" (the
    // Sunday before), "IW" (the Monday before) and their synonyms. Throws DbError for another unit.
    OracleDate truncated(const QString& unit = QStringLiteral("DD")) const;

    // TO_CHAR(date, mask): "DD/MM/YYYY", "HH24:MI:SS" and the other usual elements, month and day
    // names in English with the letter case of the element, "FM" to drop the padding, literal
    // punctuation and "quoted text". Throws DbError for an element it does not know.
    QString format(const QString& mask) const;

    // MONTHS_BETWEEN(later, earlier): whole months when both fall on the same day of the month or
    // both on the last day of their months; otherwise the rest counts in 31-day months, time of day
    // included.
    static double monthsBetween(const OracleDate& a, const OracleDate& b);

private:
    QDate m_date;
    QTime m_time;
};

} // namespace db

#include "ReadingQueue.h"

#include <algorithm>
#include <utility>

namespace lots {

bool ReadingQueue::isNoise(const TagReading& reading)
{
    if (reading.form != TagReading::Form::Other)
        return false;
    const qsizetype n = reading.number.size();
    // a reader sends plain ASCII: anything else on the line is the line's own noise (a wrong speed
    // or parity), whatever its length
    const bool plain = std::all_of(reading.number.begin(), reading.number.end(),
                                   [](QChar c) { return c.unicode() >= 0x20 && c.unicode() < 0x7f; });
    return n < 14 || n > 16 || !plain;
}

ReadingQueue::Outcome ReadingQueue::push(const QString& packet, qint64 nowMs)
{
    TagReading reading = TagReading::of(packet);
    if (reading.form == TagReading::Form::Blank)
        return Outcome::Blank;
    if (isNoise(reading)) {
        if (m_noise.isEmpty() && !m_noiseTold)
            m_noise = reading.number;
        return Outcome::Noise;
    }

    // The window slides: a tag held in range stays a repeat for as long as it is sent. Times only
    // grow, so what has left the window is at the front of the list.
    while (!m_order.isEmpty() && nowMs - m_order.first().first > RepeatMs) {
        const auto [when, text] = m_order.takeFirst();
        if (m_seen.value(text) == when)
            m_seen.remove(text);
    }
    const bool repeat = m_seen.contains(reading.number);
    m_seen.insert(reading.number, nowMs);
    m_order.append({nowMs, reading.number});
    if (repeat)
        return Outcome::Repeat;

    if (m_entries.size() >= Capacity) {
        ++m_dropped;
        return Outcome::Dropped;
    }
    m_entries.append({packet, std::move(reading)});
    return Outcome::Queued;
}

qsizetype ReadingQueue::takeDropped()
{
    return std::exchange(m_dropped, 0);
}

QString ReadingQueue::takeNoise()
{
    if (m_noise.isEmpty())
        return QString();
    m_noiseTold = true;
    return std::exchange(m_noise, QString());
}

void ReadingQueue::rearm()
{
    m_noiseTold = false;
}

void ReadingQueue::clear()
{
    m_entries.clear();
    m_seen.clear();
    m_order.clear();
    m_dropped = 0;
    m_noise.clear();
    m_noiseTold = false;
}

QStringList ReadingQueue::waiting() const
{
    QStringList out;
    out.reserve(m_entries.size());
    for (const Entry& e : m_entries)
        out << (e.reading.number.isEmpty() ? e.packet : e.reading.number);
    return out;
}

} // namespace lots

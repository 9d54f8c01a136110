#pragma once
// The readings of the DIA reader waiting for the capture dialog, in the order they came. The
// dialog handles one at a time, and none while another window of it waits for the user, so
// readings may come faster than they are handled: the queue holds at most Capacity of them and
// counts the rest as dropped, for the dialog to say so. A tag that stays in the reader's range is
// sent again and again: the same text within RepeatMs of the last time it came is a repeat, not a
// reading. Text in no form of a DIA number (noise on the line, a reader's greeting) is never
// queued: the first of it is kept for one warning and the rest let go, until rearm() (the port
// opened again, say with other settings). No I/O; the time is the caller's.

#include "lots/TagReading.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <utility>

namespace lots {

class ReadingQueue {
public:
    static constexpr qsizetype Capacity = 100;
    static constexpr qint64 RepeatMs = 3000;

    enum class Outcome {
        Queued,  // waits for its turn
        Blank,   // nothing in it
        Repeat,  // the same text again within RepeatMs
        Noise,   // no form of a DIA number: not queued
        Dropped, // the queue was full
    };
    struct Entry {
        QString packet; // as it came
        TagReading reading;
    };

    Outcome push(const QString& packet, qint64 nowMs);

    bool isEmpty() const { return m_entries.isEmpty(); }
    qsizetype size() const { return m_entries.size(); }
    // The oldest reading; the queue must not be empty.
    Entry take() { return m_entries.takeFirst(); }
    // A reading taken whose turn did not come after all (no DIA could take it): first again.
    void putBack(Entry entry) { m_entries.prepend(std::move(entry)); }
    // The numbers waiting, oldest first, as the user would read them.
    QStringList waiting() const;

    // The readings dropped since the last call.
    qsizetype takeDropped();
    // The first noise since the last rearm(), the first time it is asked for; empty otherwise.
    QString takeNoise();
    // Noise that comes from now on is told again.
    void rearm();
    // Forgets the waiting readings and the counts, and what was seen lately.
    void clear();

    // Text that can never be a DIA number from a reader: of no known form, and of a length the
    // register refuses (neither 14 nor 15 nor 16 characters) or with characters other than plain
    // printable ASCII.
    static bool isNoise(const TagReading& reading);

private:
    QList<Entry> m_entries;
    QHash<QString, qint64> m_seen;             // text -> when it last came
    QList<std::pair<qint64, QString>> m_order; // what came, oldest first, for the window to slide
    qsizetype m_dropped = 0;
    QString m_noise;
    bool m_noiseTold = false;
};

} // namespace lots

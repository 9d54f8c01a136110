// The queue of the reader's readings: bounded, repeats of a tag held in range left out, noise
// never queued and told once until the queue is rearmed.
#include "lots/ReadingQueue.h"

#include <QTest>

using lots::ReadingQueue;
using Outcome = ReadingQueue::Outcome;

class TestReadingQueue : public QObject {
    Q_OBJECT
private slots:
    void boundedAndSaysHowManyWereDropped();
    void repeatsWithinTheWindow();
    void noiseToldOnce();
};

void TestReadingQueue::boundedAndSaysHowManyWereDropped()
{
    ReadingQueue q;
    qint64 t = 0;
    for (qsizetype i = 0; i < ReadingQueue::Capacity; ++i)
        QCOMPARE(q.push(QStringLiteral("982%1").arg(i, 12, 10, QLatin1Char('0')), t += 10), Outcome::Queued);
    for (int i = 0; i < 26000; ++i)
        QCOMPARE(q.push(QStringLiteral("076%1").arg(i, 12, 10, QLatin1Char('0')), t += 1), Outcome::Dropped);
    QCOMPARE(q.size(), ReadingQueue::Capacity);
    QCOMPARE(q.takeDropped(), qsizetype(26000));
    QCOMPARE(q.takeDropped(), qsizetype(0));
    // the oldest first, as it came
    const ReadingQueue::Entry first = q.take();
    QCOMPARE(first.reading.number, QStringLiteral("982000000000000"));
    QCOMPARE(first.packet, QStringLiteral("982000000000000"));
    QCOMPARE(q.push(QStringLiteral("0761234567890123"), t += 1), Outcome::Queued);
    q.clear();
    QVERIFY(q.isEmpty());
}

void TestReadingQueue::repeatsWithinTheWindow()
{
    ReadingQueue q;
    QCOMPARE(q.push(QStringLiteral("982 000001088420"), 1000), Outcome::Queued);
    // the same tag, in another form, while it stays in range: a repeat for as long as it is sent
    qint64 t = 1000;
    for (int i = 0; i < 20; ++i)
        QCOMPARE(q.push(QStringLiteral("982000001088420"), t += ReadingQueue::RepeatMs / 2), Outcome::Repeat);
    // another tag in between does not make the first one new
    QCOMPARE(q.push(QStringLiteral("982000001088421"), t += 10), Outcome::Queued);
    QCOMPARE(q.push(QStringLiteral("0982000001088420"), t += 10), Outcome::Repeat);
    // read again later: a reading again
    QCOMPARE(q.push(QStringLiteral("982000001088420"), t += ReadingQueue::RepeatMs + 1), Outcome::Queued);
    QCOMPARE(q.size(), 3);
    QCOMPARE(q.push(QStringLiteral("   "), t), Outcome::Blank);
    q.clear();
    QCOMPARE(q.push(QStringLiteral("982000001088420"), t), Outcome::Queued);
}

void TestReadingQueue::noiseToldOnce()
{
    ReadingQueue q;
    QCOMPARE(q.push(QStringLiteral("READER V2.1 READY"), 0), Outcome::Noise);
    for (int i = 0; i < 1910; ++i)
        QCOMPARE(q.push(QStringLiteral("\xff\xfe#%1").arg(i), i), Outcome::Noise);
    QVERIFY(q.isEmpty());
    QCOMPARE(q.takeNoise(), QStringLiteral("READER V2.1 READY"));
    QCOMPARE(q.takeNoise(), QString());
    QCOMPARE(q.push(QStringLiteral("garbage"), 5000), Outcome::Noise);
    QCOMPARE(q.takeNoise(), QString());
    // of a DIA number's length, but not what a reader sends
    QCOMPARE(q.push(QString::fromLatin1("\xde\xe6\xa5}<k3\xa1\xe1\xfe\xf6" "2!\xc6"), 5500), Outcome::Noise);
    QCOMPARE(q.takeNoise(), QString());
    // the port opened again: the next noise is told again
    q.rearm();
    QCOMPARE(q.push(QStringLiteral("more garbage"), 6000), Outcome::Noise);
    QCOMPARE(q.takeNoise(), QStringLiteral("more garbage"));
    // a refused reading and one of the register's lengths are readings, not noise
    QCOMPARE(q.push(QStringLiteral("9.82E+14"), 7000), Outcome::Queued);
    QCOMPARE(q.push(QStringLiteral("10000000000001"), 7000), Outcome::Queued);
}

QTEST_GUILESS_MAIN(TestReadingQueue)
#include "tst_readingqueue.moc"

// The packet splitter of the DIA reader: line ends, framing characters, packets across chunks and
// in one chunk, and noise that must neither grow memory nor make up a reading. Also the choice of
// the default port among the devices of /dev.
#include "widgets/SerialPacketSplitter.h"
#include "widgets/SerialSettings.h"

#include <QRandomGenerator>
#include <QTest>

using widgets::SerialPacketSplitter;

namespace {

// What the splitter must deliver for a whole stream, worked out the plain way: cut at every CR+LF,
// CR and LF, drop the control characters of each piece, leave out pieces past the bound and the
// unended tail.
QStringList expectedPackets(const QByteArray& stream)
{
    QByteArray lines = stream;
    lines.replace("\r\n", "\n");
    lines.replace('\r', '\n');
    QList<QByteArray> pieces = lines.split('\n');
    pieces.removeLast(); // the unended tail
    QStringList packets;
    for (const QByteArray& piece : pieces) {
        QByteArray kept;
        for (const char c : piece)
            if (!SerialPacketSplitter::isControl(static_cast<unsigned char>(c)))
                kept += c;
        if (kept.size() <= SerialPacketSplitter::MaxPacket)
            packets << QString::fromLatin1(kept);
    }
    return packets;
}

QStringList feedInChunks(SerialPacketSplitter& splitter, const QByteArray& stream, QList<int> cuts)
{
    QStringList packets;
    qsizetype at = 0;
    for (const int cut : cuts) {
        packets += splitter.feed(stream.mid(at, cut - at));
        at = cut;
    }
    packets += splitter.feed(stream.mid(at));
    return packets;
}

} // namespace

class TestSerialSplitter : public QObject {
    Q_OBJECT
private slots:
    void splits_data();
    void splits();
    void everyCutGivesTheSame();
    void randomNoise();
    void noLineEndKeepsMemoryBounded();
    void packetAtTheBound();
    void clearForgetsTheTail();
    void defaultPort_data();
    void defaultPort();
};

void TestSerialSplitter::splits_data()
{
    QTest::addColumn<QByteArray>("stream");
    QTest::addColumn<QList<int>>("cuts"); // chunk boundaries
    QTest::addColumn<QStringList>("packets");

    QTest::newRow("one reading") << QByteArray("0761234567890123\r\n") << QList<int>{}
                                 << QStringList{"0761234567890123"};
    QTest::newRow("no line end yet") << QByteArray("0761234567890123") << QList<int>{} << QStringList{};
    QTest::newRow("CR alone ends a packet") << QByteArray("123\r456\r") << QList<int>{}
                                            << QStringList{"123", "456"};
    QTest::newRow("LF alone ends a packet") << QByteArray("123\n456\n") << QList<int>{}
                                            << QStringList{"123", "456"};
    QTest::newRow("LF CR is two line ends") << QByteArray("12\n\r34\r\n") << QList<int>{}
                                            << QStringList{"12", "", "34"};
    QTest::newRow("CR CR LF") << QByteArray("12\r\r\n") << QList<int>{} << QStringList{"12", ""};
    QTest::newRow("CR, then LF in the next chunk")
        << QByteArray("12\r\n34\r") << QList<int>{3} << QStringList{"12", "34"};
    QTest::newRow("several in one chunk")
        << QByteArray("111\r\n222\r\n333\r\n4") << QList<int>{} << QStringList{"111", "222", "333"};
    QTest::newRow("split inside the number") << QByteArray("0761234\r\n0765") << QList<int>{4}
                                             << QStringList{"0761234"};
    QTest::newRow("split between CR and LF")
        << QByteArray("0761234\r\n999\r\n") << QList<int>{8} << QStringList{"0761234", "999"};
    QTest::newRow("byte by byte")
        << QByteArray("12\r\n34\r\n") << QList<int>{1, 2, 3, 4, 5, 6, 7} << QStringList{"12", "34"};
    QTest::newRow("STX/ETX framing")
        << QByteArray("\x02" "076123\x03\r\n\x02" "076124\x03\r\n") << QList<int>{} << QStringList{"076123", "076124"};
    QTest::newRow("framing across chunks")
        << QByteArray("\x02" "076\x03\r\n") << QList<int>{1, 4, 5, 6} << QStringList{"076"};
    QTest::newRow("other controls, DEL and C1 dropped")
        << QByteArray("\x00" "1\t2\x1b" "3\x7f" "4\x85\x9f" "5\r\n", 13) << QList<int>{} << QStringList{"12345"};
    QTest::newRow("blanks kept for the receiver")
        << QByteArray("  0761 \r\n   \r\n\r\n") << QList<int>{} << QStringList{"  0761 ", "   ", ""};
    QTest::newRow("Latin-1") << QByteArray("N\xba 12\xe7\r\n") << QList<int>{}
                             << QStringList{QString::fromUtf8("Nº 12ç")};
}

void TestSerialSplitter::splits()
{
    QFETCH(QByteArray, stream);
    QFETCH(QList<int>, cuts);
    QFETCH(QStringList, packets);
    SerialPacketSplitter splitter;
    QCOMPARE(feedInChunks(splitter, stream, cuts), packets);
    QCOMPARE(expectedPackets(stream), packets); // the reference of the noise tests agrees
}

void TestSerialSplitter::everyCutGivesTheSame()
{
    // However the port happens to cut the stream, the packets are the same.
    const QByteArray stream("\x02" "0761234567890123\x03\r\n  0761\r\n\r\n\x02" "999\r\n12");
    const QStringList whole = SerialPacketSplitter().feed(stream);
    QCOMPARE(whole, (QStringList{"0761234567890123", "  0761", "", "999"}));
    for (int a = 1; a < stream.size(); ++a)
        for (int b = a; b < stream.size(); ++b) {
            SerialPacketSplitter splitter;
            QCOMPARE(feedInChunks(splitter, stream, {a, b}), whole);
        }
}

void TestSerialSplitter::randomNoise()
{
    // 1 MB of noise with line ends here and there, in random chunks: only what stood between two
    // line ends (controls dropped, within the bound) comes out, and memory stays bounded.
    QRandomGenerator random(20261215);
    QByteArray stream(1 << 20, Qt::Uninitialized);
    for (char& c : stream)
        c = static_cast<char>(random.bounded(256));
    for (int i = 0; i < 300; ++i) { // line ends, some close together so short packets occur
        const qsizetype at = random.bounded(stream.size() - 2);
        stream[at] = '\r';
        stream[at + 1] = '\n';
    }
    SerialPacketSplitter splitter;
    QStringList packets;
    for (qsizetype at = 0; at < stream.size();) {
        const qsizetype size = 1 + random.bounded(9000);
        packets += splitter.feed(stream.mid(at, size));
        QVERIFY(splitter.pendingSize() <= SerialPacketSplitter::MaxPacket);
        at += size;
    }
    const QStringList expected = expectedPackets(stream);
    QVERIFY(!expected.isEmpty());
    QCOMPARE(packets, expected);
    for (const QString& packet : packets)
        QVERIFY(packet.size() <= SerialPacketSplitter::MaxPacket);
}

void TestSerialSplitter::noLineEndKeepsMemoryBounded()
{
    // A reader gone wild: 100,000 characters without a line end give nothing, hold at most the
    // bound, and the first line end after them delivers nothing either; the next reading is clean.
    SerialPacketSplitter splitter;
    const QByteArray digits = QByteArray("0123456789").repeated(10);
    for (int i = 0; i < 1000; ++i) {
        QVERIFY(splitter.feed(digits).isEmpty());
        QVERIFY(splitter.pendingSize() <= SerialPacketSplitter::MaxPacket);
    }
    QVERIFY(splitter.feed("\r\n").isEmpty());
    QCOMPARE(splitter.pendingSize(), 0);
    QCOMPARE(splitter.feed("0761\r\n"), QStringList{"0761"});
}

void TestSerialSplitter::packetAtTheBound()
{
    const QByteArray full(SerialPacketSplitter::MaxPacket, '7');
    SerialPacketSplitter splitter;
    QCOMPARE(splitter.feed(full + "\r\n"), QStringList{QString::fromLatin1(full)});
    // Controls do not count towards the bound.
    QCOMPARE(splitter.feed("\x02" + full + "\x03\r\n"), QStringList{QString::fromLatin1(full)});
    QVERIFY(splitter.feed(full + "7\r\n").isEmpty());
    QCOMPARE(splitter.feed("1\r\n"), QStringList{"1"});
}

void TestSerialSplitter::clearForgetsTheTail()
{
    SerialPacketSplitter splitter;
    QVERIFY(splitter.feed("0761").isEmpty());
    splitter.clear();
    QCOMPARE(splitter.pendingSize(), 0);
    QCOMPARE(splitter.feed("99\r\n"), QStringList{"99"});
    // A CR forgotten by clear(): the LF after it ends a (blank) packet of its own.
    QCOMPARE(splitter.feed("5\r"), QStringList{"5"});
    splitter.clear();
    QCOMPARE(splitter.feed("\n99\r\n"), (QStringList{"", "99"}));
}

void TestSerialSplitter::defaultPort_data()
{
    QTest::addColumn<QStringList>("devNames");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QStringList>("ordered");
    QTest::newRow("none") << QStringList{"tty0", "ttyAMA0", "null"} << QString() << QStringList{};
    QTest::newRow("ttyS by number")
        << QStringList{"ttyS10", "ttyS2", "ttyS3"} << QString("ttyS2") << QStringList{"ttyS2", "ttyS3", "ttyS10"};
    QTest::newRow("USB before the machine's own")
        << QStringList{"ttyS0", "ttyUSB3", "ttyUSB1", "tty1"} << QString("ttyUSB1")
        << QStringList{"ttyUSB1", "ttyUSB3", "ttyS0"};
    QTest::newRow("not a number") << QStringList{"ttySx", "ttyS", "ttyUSB7"} << QString("ttyUSB7")
                                  << QStringList{"ttyUSB7"};
    QTest::newRow("Bluetooth, USB, USB modem, the machine's own")
        << QStringList{"ttyS1", "ttyACM0", "rfcomm1", "ttyS0", "ttyUSB0", "rfcomm0", "console"}
        << QString("rfcomm0") << QStringList{"rfcomm0", "rfcomm1", "ttyUSB0", "ttyACM0", "ttyS0", "ttyS1"};
}

void TestSerialSplitter::defaultPort()
{
    QFETCH(QStringList, devNames);
    QFETCH(QString, first);
    QFETCH(QStringList, ordered);
    QCOMPARE(widgets::firstSerialDeviceName(devNames), first);
    QCOMPARE(widgets::serialDeviceNames(devNames), ordered);

    const widgets::SerialSettings settings;
    QVERIFY(settings.portName.startsWith(QLatin1String("/dev/")));
    QCOMPARE(settings.baudRate, 9600);
    QCOMPARE(settings.dataBits, QSerialPort::Data7);
    QCOMPARE(settings.parity, QSerialPort::NoParity);
    QCOMPARE(settings.stopBits, QSerialPort::OneStop);
    QCOMPARE(settings.flowControl, QSerialPort::NoFlowControl);
}

QTEST_GUILESS_MAIN(TestSerialSplitter)
#include "tst_serialsplitter.moc"

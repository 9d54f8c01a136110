// The serial reader's packet splitter: any bytes, delivered in any chunks. The first byte chooses
// the chunk sizes; the packets must not depend on how the bytes were chunked.

#include "FuzzCheck.h"
#include "widgets/SerialPacketSplitter.h"

using widgets::SerialPacketSplitter;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const unsigned seed = fuzz::firstByte(data, size);
    const QByteArray bytes = fuzz::bytesFrom(data, size, 1);

    SerialPacketSplitter whole;
    const QStringList all = whole.feed(bytes);

    SerialPacketSplitter chunked;
    QStringList pieces;
    qsizetype at = 0;
    unsigned step = seed;
    while (at < bytes.size()) {
        // Sizes run from 1 to 97, so the loop always advances, and the same seed repeats the same
        // cuts: seed 0 gives step 7 and 8 bytes, then step 238 and 45 bytes, as long as enough
        // bytes are left.
        step = step * 33 + 7;
        const qsizetype n = qMin<qsizetype>(bytes.size() - at, 1 + (step % 97));
        pieces += chunked.feed(bytes.mid(at, n));
        FUZZ_CHECK(chunked.pendingSize() <= SerialPacketSplitter::MaxPacket, "pending text stays bounded");
        at += n;
    }
    FUZZ_CHECK(pieces == all, "packets do not depend on the chunks");
    FUZZ_CHECK(whole.pendingSize() == chunked.pendingSize(), "same text pending");
    // A CR LF pair is in both counts and is taken off once: "1\r\n2\n" gives 1 + 2 - 1 = 2.
    FUZZ_CHECK(all.size() <= bytes.count('\r') + bytes.count('\n') - bytes.count("\r\n"),
               "a packet only per line end");
    for (const QString& p : all) {
        FUZZ_CHECK(p.size() <= SerialPacketSplitter::MaxPacket, "packet within its bound");
        // The range test comes first because the cast keeps only the low 8 bits.
        for (const QChar c : p)
            FUZZ_CHECK(c.unicode() < 256 && !SerialPacketSplitter::isControl(uchar(c.unicode())),
                       "no control character in a packet");
    }
    // The input may have ended inside a packet, and that pending text must not join the next
    // reading.
    chunked.clear();
    FUZZ_CHECK(chunked.pendingSize() == 0, "clear forgets");
    FUZZ_CHECK(chunked.feed(QByteArrayLiteral("12\r\n")) == QStringList{QStringLiteral("12")},
               "after clear a reading comes whole");
    return 0;
}

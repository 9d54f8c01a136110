#pragma once
// Cuts the characters a serial reader sends into packets: a carriage return + line feed ends one
// packet (without the pair), and so does a carriage return or a line feed alone, since readers are
// set to send any of the three. Other control characters (STX, ETX, ...) are dropped, so a reader
// that frames its readings still gives the plain number. Bytes are read as Latin-1. Blanks
// are kept; trimming and ignoring blank packets is the receiver's business. No I/O.

#include <QByteArray>
#include <QStringList>

namespace widgets {

class SerialPacketSplitter {
public:
    // A packet longer than this is noise, not a reading: once the text waiting for its line end
    // grows past it, it is thrown away and nothing is delivered until the next line end, so a
    // stream without line ends never grows memory and never yields a made-up packet.
    static constexpr qsizetype MaxPacket = 4096;

    // The packets completed by data, in order of arrival.
    QStringList feed(const QByteArray& data);
    // Forgets anything received and not yet ended.
    void clear();
    // Characters waiting for their line end (at most MaxPacket).
    qsizetype pendingSize() const { return m_pending.size(); }

    static bool isControl(unsigned char c) { return c < 0x20 || (c >= 0x7f && c < 0xa0); }

private:
    QByteArray m_pending;
    bool m_afterCr = false;    // the last byte received was a carriage return (a LF after it ends nothing)
    bool m_discarding = false; // the packet under way went past MaxPacket
};

} // namespace widgets

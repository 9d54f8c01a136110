/*
 * Cuts a byte stream into packets; pending text and both flags persist between feed() calls, so a
 * packet or a CR LF pair may arrive split.
 */
#include "widgets/SerialPacketSplitter.h"

namespace widgets {

QStringList SerialPacketSplitter::feed(const QByteArray& data)
{
    QStringList packets;
    for (const char ch : data) {
        const auto c = static_cast<unsigned char>(ch);
        // CR, LF and CR LF each end a packet: readers send any of the three
        if (c == '\n' && m_afterCr) {
            // Cleared so that a further LF counts: "A\r\n\n" gives "A" and then an empty packet.
            m_afterCr = false;
            continue;
        }
        m_afterCr = c == '\r';
        if (c == '\r' || c == '\n') {
            if (!m_discarding)
                packets << QString::fromLatin1(m_pending);
            m_pending.clear();
            m_discarding = false;
            continue;
        }
        if (isControl(c) || m_discarding)
            continue;
        // Exactly 4096 characters still make a packet; one more discards them all.
        if (m_pending.size() == MaxPacket) {
            m_pending.clear();
            m_discarding = true;
            continue;
        }
        m_pending.append(ch);
    }
    return packets;
}

void SerialPacketSplitter::clear()
{
    m_pending.clear();
    m_afterCr = false;
    m_discarding = false;
}

} // namespace widgets

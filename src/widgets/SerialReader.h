#pragma once
// The DIA reader on a serial port, opened by name with SerialSettings: incoming characters go
// through SerialPacketSplitter and every packet is emitted by reading(), on the thread the reader
// lives in (the user-interface thread). Opening applies the settings first, holds DTR and RTS off
// and discards whatever waits in the port's buffers.
//
// The framing is given to the port before it opens: a pseudo-terminal refuses 7 data bits once
// open, but takes them (and keeps working with 8) when they come with the open. A device that
// refuses the settings on open leaves the reader off with its reason in errorString(), as any other
// port that cannot be opened; the user picks a framing it takes in the setup dialog. DTR and RTS are
// lowered where the device has them; a port without modem lines (a pseudo-terminal) is not refused
// for that.
//
// A reader that goes away while open (a Bluetooth stick out of range or switched off, a USB cable
// pulled) closes the port, and the reader tries to open it again every ReopenIntervalMs until it
// opens or its owner closes it: the reader that comes back is read again without anyone pressing a
// button. What it receives is logged in the category "tavro.reader" (widgets/ReaderLog.h).

#include "widgets/SerialPacketSplitter.h"
#include "widgets/SerialSettings.h"

#include <QObject>
#include <QString>
#include <QStringList>

class QSerialPort;
class QTimer;

namespace widgets {

class SerialReader : public QObject {
    Q_OBJECT
public:
    // Bytes the port keeps at most before they are cut into packets: many readings, and many times
    // the longest packet the splitter accepts.
    static constexpr qint64 ReadBufferSize = 64 * 1024;
    // How often a port that was lost is tried again.
    static constexpr int ReopenIntervalMs = 1000;

    explicit SerialReader(QObject* parent = nullptr);
    ~SerialReader() override;

    // Takes effect on the next open().
    void setSettings(const SerialSettings& settings);
    const SerialSettings& settings() const { return m_settings; }

    // Closes the port if open and opens it with the settings; false (isOpen() false, errorString()
    // saying why) when it cannot be opened.
    bool open();
    // Closes the port and stops trying to reopen a lost one.
    void close();
    bool isOpen() const;
    // The port was lost and is being tried again.
    bool isReopening() const;
    // Why the last open() failed or the port was lost; empty after a good open().
    QString errorString() const { return m_error; }
    // Whether the last open() failed because the device's permissions keep this user out (on
    // Debian the serial ports belong to the group dialout), rather than for any other reason.
    bool permissionDenied() const { return m_permissionDenied; }

signals:
    // One packet, as SerialPacketSplitter cut it (untrimmed; may be blank). Packets come one at a
    // time: while a receiver is still handling one (a message box's own event loop, say), the
    // packets that arrive wait and follow in order once it returns; closing drops them.
    void reading(const QString& packet);
    // The port was opened or closed (also when it was lost, e.g. the adapter unplugged).
    void openChanged(bool open);

private:
    void onReadyRead();
    void onError(int error);
    void deliver();
    void closePort();
    void reopen();

    QSerialPort* m_port = nullptr;
    QTimer* m_reopen = nullptr;
    SerialSettings m_settings;
    SerialPacketSplitter m_splitter;
    QString m_error;
    bool m_permissionDenied = false;
    QStringList m_waiting;
    bool m_delivering = false;
};

} // namespace widgets

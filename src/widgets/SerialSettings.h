#pragma once
// The settings of the DIA reader's serial port. They live as long as the dialog that owns them and
// are stored nowhere: a change in the setup dialog lasts until that dialog is released.

#include <QSerialPort>
#include <QString>
#include <QStringList>

namespace widgets {

// The platform's first serial port: "COM1" on Windows; on Linux the first /dev/ttyS* or
// /dev/ttyUSB* that exists (ttyS before ttyUSB, in number order), "/dev/ttyS0" when none does.
QString defaultSerialPortName();
// The Linux choice over the names found in /dev (without the folder): the first ttyS<n>, else the
// first ttyUSB<n>, by number; empty when none is there.
QString firstSerialDeviceName(const QStringList& devNames);

struct SerialSettings {
    QString portName = defaultSerialPortName();
    qint32 baudRate = 9600;
    QSerialPort::DataBits dataBits = QSerialPort::Data7;
    QSerialPort::Parity parity = QSerialPort::NoParity;
    QSerialPort::StopBits stopBits = QSerialPort::OneStop;
    QSerialPort::FlowControl flowControl = QSerialPort::NoFlowControl;
    // DTR and RTS are held off whenever the port is open; they are not a setting.

    bool operator==(const SerialSettings&) const = default;
};

} // namespace widgets

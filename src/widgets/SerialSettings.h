#pragma once
// The settings of the DIA reader's serial port. They live as long as the dialog that owns them and
// are stored nowhere: a change in the setup dialog lasts until that dialog is released.

#include <QSerialPort>
#include <QString>
#include <QStringList>

namespace widgets {

// The platform's first serial port: "COM1" on Windows; on Linux the first of serialDevicePaths(),
// "/dev/ttyS0" when there is none.
QString defaultSerialPortName();
// The serial devices of /dev, most likely a DIA reader first: Bluetooth (rfcomm<n>), USB adapters
// (ttyUSB<n>), USB modems (ttyACM<n>), then the machine's own ports (ttyS<n>); by number within each.
QStringList serialDevicePaths();
// That order over names found in /dev (without the folder); names of no such kind are left out.
QStringList serialDeviceNames(const QStringList& devNames);
// The first of serialDeviceNames(devNames); empty when there is none.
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

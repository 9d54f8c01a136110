#include "widgets/SerialReader.h"

#include "widgets/ReaderLog.h"

#include <QFile>
#include <QPointer>
#include <QSerialPort>
#include <QTimer>

#include <sys/stat.h>
#include <unistd.h>

#include <vector>

namespace widgets {

namespace {

// The device file of a port name, as the port itself finds it: a path as given, a bare name in /dev.
QString deviceFile(const QString& portName)
{
    if (portName.startsWith(QLatin1Char('/')) || portName.startsWith(QLatin1String("./"))
        || portName.startsWith(QLatin1String("../")))
        return portName;
    return QStringLiteral("/dev/") + portName;
}

bool inGroup(gid_t gid)
{
    if (gid == ::getegid())
        return true;
    const int count = ::getgroups(0, nullptr);
    if (count <= 0)
        return false;
    std::vector<gid_t> groups(static_cast<size_t>(count));
    const int got = ::getgroups(count, groups.data());
    for (int i = 0; i < got; ++i)
        if (groups[size_t(i)] == gid)
            return true;
    return false;
}

// Whether the device's mode lets this process read it as the user and groups it runs with. The port
// reports a device that another program holds (its lock file) as a permission error too; only the
// mode tells the two apart. A user added to the device's group later has it from the next login.
bool modeKeepsOut(const QString& file)
{
    struct stat st {};
    if (::stat(QFile::encodeName(file).constData(), &st) != 0)
        return false;
    if (st.st_uid == ::geteuid())
        return (st.st_mode & S_IRUSR) == 0;
    if (inGroup(st.st_gid))
        return (st.st_mode & S_IRGRP) == 0;
    return (st.st_mode & S_IROTH) == 0;
}

} // namespace

SerialReader::SerialReader(QObject* parent)
    : QObject(parent)
    , m_port(new QSerialPort(this))
    , m_reopen(new QTimer(this))
{
    // Without a bound the port takes in whatever the line sends while a receiver waits in a
    // message box: a device streaming noise would grow memory for as long as the box stays open.
    // With it the port stops reading when full and the device's own buffer (or flow) takes over.
    m_port->setReadBufferSize(ReadBufferSize);
    connect(m_port, &QSerialPort::readyRead, this, &SerialReader::onReadyRead);
    connect(m_port, &QSerialPort::errorOccurred, this,
            [this](QSerialPort::SerialPortError error) { onError(error); });
    m_reopen->setInterval(ReopenIntervalMs);
    connect(m_reopen, &QTimer::timeout, this, &SerialReader::reopen);
}

SerialReader::~SerialReader()
{
    // Closed quietly: whoever listens to openChanged() may already be gone.
    m_port->close();
}

void SerialReader::setSettings(const SerialSettings& settings)
{
    m_settings = settings;
}

bool SerialReader::open()
{
    close();
    m_error.clear();
    m_reopen->stop();
    m_permissionDenied = false;
    m_splitter.clear();

    // Framing before the open: applied with it, as a pseudo-terminal requires.
    m_port->setPortName(m_settings.portName);
    m_port->setBaudRate(m_settings.baudRate);
    m_port->setDataBits(m_settings.dataBits);
    m_port->setParity(m_settings.parity);
    m_port->setStopBits(m_settings.stopBits);
    m_port->setFlowControl(m_settings.flowControl);
    m_port->clearError();
    if (m_settings.portName.isEmpty()) {
        m_error = tr("Nenhuma porta serial informada");
        return false;
    }
    if (!m_port->open(QIODevice::ReadOnly)) {
        m_error = m_port->errorString();
        m_permissionDenied = m_port->error() == QSerialPort::PermissionError
                             && modeKeepsOut(deviceFile(m_settings.portName));
        m_port->clearError();
        qCDebug(lcTavroReader).noquote() << "cannot open" << m_settings.portName << "-" << m_error;
        return false;
    }
    // Lines held off; a port without modem lines answers "not supported", which is no reason to
    // give up the reader. With hardware flow control RTS belongs to the driver.
    if (!m_port->setDataTerminalReady(false))
        m_port->clearError();
    if (m_settings.flowControl != QSerialPort::HardwareControl && !m_port->setRequestToSend(false))
        m_port->clearError();
    // Whatever came before the port was ours is no reading of this session.
    m_port->clear(QSerialPort::AllDirections);
    m_port->readAll();
    qCDebug(lcTavroReader).noquote() << "opened" << m_settings.portName << m_settings.baudRate << "bps";
    emit openChanged(true);
    return true;
}

void SerialReader::close()
{
    m_reopen->stop();
    closePort();
}

bool SerialReader::isReopening() const
{
    return m_reopen->isActive();
}

void SerialReader::reopen()
{
    // open() stops the retries; one that fails starts them again
    if (open()) {
        qCDebug(lcTavroReader).noquote() << "reopened" << m_settings.portName;
        return;
    }
    m_reopen->start();
}

void SerialReader::closePort()
{
    if (!m_port->isOpen())
        return;
    m_port->close();
    m_port->clearError();
    m_splitter.clear();
    m_waiting.clear();
    emit openChanged(false);
}

bool SerialReader::isOpen() const
{
    return m_port->isOpen();
}

void SerialReader::onReadyRead()
{
    deliver();
}

void SerialReader::deliver()
{
    // The port does not announce data again while a receiver of its announcement is still busy
    // (inside a message box, say): what arrives meanwhile waits in its buffer. So the delivery goes
    // on until both the port and the packets cut so far are drained, one packet at a time.
    if (m_delivering)
        return;
    m_delivering = true;
    const QPointer<SerialReader> self(this);
    for (;;) {
        if (m_waiting.isEmpty()) {
            if (!m_port->isOpen() || m_port->bytesAvailable() == 0)
                break;
            m_waiting = m_splitter.feed(m_port->readAll());
            continue;
        }
        const QString packet = m_waiting.takeFirst();
        qCDebug(lcTavroReader) << "packet" << packet;
        emit reading(packet);
        if (!self)
            return;
    }
    m_delivering = false;
}

void SerialReader::onError(int error)
{
    // A device that goes away (adapter unplugged, the other end of a pseudo-terminal closed) leaves
    // the port useless, and the port would report the failed read over and over, keeping the
    // user-interface thread busy: close it, so the owner's light goes off and the keyboard takes
    // over, and try it again now and then until the device is back.
    if ((error == QSerialPort::ResourceError || error == QSerialPort::ReadError) && m_port->isOpen()) {
        const QString reason = m_port->errorString();
        closePort();
        m_error = reason;
        qCDebug(lcTavroReader).noquote() << "lost" << m_settings.portName << "-" << reason << "- trying again every"
                                         << ReopenIntervalMs << "ms";
        m_reopen->start();
    }
}

} // namespace widgets

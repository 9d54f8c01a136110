/*
 * start() has socat create two linked terminals in a temporary folder, waits for both links and
 * then opens the writing end, which write() needs. Its failures after socat has started go through
 * stop(), which also serves the destructor and may be called repeatedly.
 */
#include "PtyPair.h"

#include <QDeadlineTimer>
#include <QFileInfo>
#include <QStandardPaths>
#include <QThread>

PtyPair::~PtyPair()
{
    // Runs before the members are destroyed, so socat is ended before m_dir removes the folder
    // holding its links.
    stop();
}

QString PtyPair::readerPath() const
{
    return m_dir.filePath(QStringLiteral("ttyReader"));
}

bool PtyPair::start(QString* error, int timeoutMs)
{
    const QString socat = QStandardPaths::findExecutable(QStringLiteral("socat"));
    if (socat.isEmpty()) {
        *error = QStringLiteral("socat not found on PATH");
        return false;
    }
    if (!m_dir.isValid()) {
        *error = QStringLiteral("no temporary folder: ") + m_dir.errorString();
        return false;
    }
    const QString writerPath = m_dir.filePath(QStringLiteral("ttyWriter"));
    m_socat.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_socat.start(socat, {QStringLiteral("pty,raw,echo=0,link=") + readerPath(),
                          QStringLiteral("pty,raw,echo=0,link=") + writerPath});
    if (!m_socat.waitForStarted(timeoutMs)) {
        *error = QStringLiteral("socat did not start: ") + m_socat.errorString();
        return false;
    }
    // The links get a fresh allowance after the wait for the process, so with 5000 ms start() can
    // take nearly 10 seconds before it gives up.
    const QDeadlineTimer deadline(timeoutMs);
    while (!(QFileInfo::exists(readerPath()) && QFileInfo::exists(writerPath))) {
        if (deadline.hasExpired() || m_socat.state() != QProcess::Running) {
            *error = QStringLiteral("socat made no terminals in time");
            stop();
            return false;
        }
        QThread::msleep(10);
    }
    m_writer.setFileName(writerPath);
    // Unbuffered, so bytes go to the terminal at once instead of waiting in QFile for a flush.
    if (!m_writer.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        *error = QStringLiteral("cannot open the writing end: ") + m_writer.errorString();
        stop();
        return false;
    }
    return true;
}

bool PtyPair::write(const QByteArray& data)
{
    return m_writer.isOpen() && m_writer.write(data) == data.size();
}

void PtyPair::stop()
{
    m_writer.close();
    if (m_socat.state() == QProcess::NotRunning)
        return;
    m_socat.terminate();
    // socat gets 3 seconds to end by itself before it is killed, which bounds the two waits
    // together at about 6 seconds.
    if (!m_socat.waitForFinished(3000)) {
        m_socat.kill();
        m_socat.waitForFinished(3000);
    }
}

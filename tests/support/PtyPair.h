#pragma once
// A pair of connected pseudo-terminals made by socat, standing in for a serial cable: a port opened
// on readerPath() receives what write() sends into the other end. socat runs for the life of the
// object. Any failure (socat missing, the links not appearing) is reported by start(); tests fail
// on it, they never skip.

#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

class PtyPair {
public:
    PtyPair() = default;
    ~PtyPair();
    PtyPair(const PtyPair&) = delete;
    PtyPair& operator=(const PtyPair&) = delete;

    // Starts socat and waits (up to timeoutMs) until both ends exist and the writing end is open.
    bool start(QString* error, int timeoutMs = 5000);
    // The end a reader opens (a symbolic link to the pseudo-terminal).
    QString readerPath() const;
    // Sends bytes from the other end; false when they could not all be written.
    bool write(const QByteArray& data);
    // Ends socat (the reader's end then hangs up).
    void stop();

private:
    QTemporaryDir m_dir;
    QProcess m_socat;
    QFile m_writer;
};

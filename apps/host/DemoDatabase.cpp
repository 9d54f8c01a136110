#include "DemoDatabase.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include <stdexcept>

QString DemoDatabase::defaultPath()
{
    // a folder of the database's own: nobody browses it for other files (see db/OpenDatabaseFiles.h)
    const QString dir = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    return QDir(dir).filePath(QStringLiteral("db/demo-plant.db"));
}

void DemoDatabase::ensureExists(const QString& path, const QString& generator)
{
    // The demo plant is dated around the day it was made (the screen opens on tomorrow's slaughters),
    // so a demo made on an earlier day is made again; the day is kept beside the file.
    const QString today = QDate::currentDate().toString(Qt::ISODate);
    QFile stamp(path + QStringLiteral(".day"));
    const bool exists = QFileInfo::exists(path);
    if (exists && stamp.open(QIODevice::ReadOnly) && QString::fromLatin1(stamp.readAll()).trimmed() == today)
        return;
    stamp.close();
    QDir().mkpath(QFileInfo(path).absolutePath());
    QStringList args{QStringLiteral("--db"), QStringLiteral("sqlite:") + path};
    if (exists)
        args << QStringLiteral("--force");
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(generator, args);
    if (!p.waitForStarted())
        throw std::runtime_error(QStringLiteral("cannot run %1: %2").arg(generator, p.errorString()).toStdString());
    p.waitForFinished(-1);
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        QFile::remove(path);
        throw std::runtime_error(QStringLiteral("%1 failed:\n%2")
                                     .arg(generator, QString::fromLocal8Bit(p.readAll()))
                                     .toStdString());
    }
    if (stamp.open(QIODevice::WriteOnly | QIODevice::Truncate))
        stamp.write(today.toLatin1());
}

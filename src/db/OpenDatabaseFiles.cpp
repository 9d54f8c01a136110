#include "OpenDatabaseFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QMutex>

namespace db {

namespace {

QMutex& mutex()
{
    static QMutex m;
    return m;
}

// one entry per open connection: two connections to one file leave it listed until both close
QStringList& mainFiles()
{
    static QStringList files;
    return files;
}

const char* const kCompanions[] = {"", "-wal", "-shm", "-journal"};

// The folder's links resolved (it exists while a database in it is open); the name as given, since
// the companions may not exist yet.
QString normalized(const QString& path)
{
    const QFileInfo info(path);
    const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
    return QDir(folder.isEmpty() ? info.absolutePath() : folder).filePath(info.fileName());
}

} // namespace

void OpenDatabaseFiles::add(const QString& path)
{
    if (path.isEmpty())
        return;
    const QString file = normalized(path);
    QMutexLocker lock(&mutex());
    mainFiles().append(file);
}

void OpenDatabaseFiles::remove(const QString& path)
{
    if (path.isEmpty())
        return;
    const QString file = normalized(path);
    QMutexLocker lock(&mutex());
    mainFiles().removeOne(file);
}

QStringList OpenDatabaseFiles::all()
{
    QStringList files;
    QMutexLocker lock(&mutex());
    for (const QString& main : mainFiles())
        for (const char* companion : kCompanions)
            if (!files.contains(main + QLatin1String(companion)))
                files.append(main + QLatin1String(companion));
    return files;
}

bool OpenDatabaseFiles::contains(const QString& path)
{
    if (path.isEmpty())
        return false;
    const QString file = normalized(path);
    return all().contains(file);
}

} // namespace db

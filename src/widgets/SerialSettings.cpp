#include "widgets/SerialSettings.h"

#include <algorithm>
#include <cstring>
#include <utility>

#ifndef Q_OS_WIN
#include <dirent.h>
#endif

namespace widgets {

QStringList serialDeviceNames(const QStringList& devNames)
{
    // A Bluetooth stick first, then a USB adapter or a reader that is a USB modem, then the
    // machine's own ports (which a PC has whether anything is plugged in or not); by number within
    // each kind, not by text: ttyS10 comes after ttyS2.
    static const QLatin1StringView stems[] = {QLatin1StringView("rfcomm"), QLatin1StringView("ttyUSB"),
                                              QLatin1StringView("ttyACM"), QLatin1StringView("ttyS")};
    QStringList out;
    for (const QLatin1StringView stem : stems) {
        QList<std::pair<qulonglong, QString>> found;
        for (const QString& name : devNames) {
            if (name.size() <= stem.size() || !name.startsWith(stem))
                continue;
            const QStringView digits = QStringView(name).mid(stem.size());
            if (!std::all_of(digits.begin(), digits.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
                continue;
            bool ok = false;
            const qulonglong n = digits.toULongLong(&ok);
            if (ok)
                found.append({n, name});
        }
        std::sort(found.begin(), found.end());
        for (const auto& [n, name] : std::as_const(found))
            if (!out.contains(name))
                out << name;
    }
    return out;
}

QString firstSerialDeviceName(const QStringList& devNames)
{
    const QStringList names = serialDeviceNames(devNames);
    return names.isEmpty() ? QString() : names.first();
}

QStringList serialDevicePaths()
{
#ifdef Q_OS_WIN
    return {};
#else
    // read with the C library, without patterns: the DIA screen makes settings when it is created
    QStringList names;
    if (DIR* dev = opendir("/dev")) {
        while (const dirent* entry = readdir(dev)) {
            if (entry->d_type != DT_DIR
                && (std::strncmp(entry->d_name, "tty", 3) == 0 || std::strncmp(entry->d_name, "rfcomm", 6) == 0))
                names << QString::fromLocal8Bit(entry->d_name);
        }
        closedir(dev);
    }
    QStringList paths;
    for (const QString& name : serialDeviceNames(names))
        paths << QStringLiteral("/dev/") + name;
    return paths;
#endif
}

QString defaultSerialPortName()
{
#ifdef Q_OS_WIN
    return QStringLiteral("COM1");
#else
    const QStringList paths = serialDevicePaths();
    return paths.isEmpty() ? QStringLiteral("/dev/ttyS0") : paths.first();
#endif
}

} // namespace widgets

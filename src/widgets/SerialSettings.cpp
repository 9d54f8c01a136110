/*
 * Finds the serial port name that new settings start with. On Windows it is fixed; elsewhere
 * defaultSerialPortName() lists /dev and leaves the choice to firstSerialDeviceName(), which works
 * on plain names and touches no device.
 */
#include "widgets/SerialSettings.h"

#include <algorithm>
#include <cstring>
#include <optional>

#ifndef Q_OS_WIN
#include <dirent.h>
#endif

namespace widgets {

// For ttyS10, ttyUSB0 and ttyS2 the result is ttyS2: the USB names are looked at only when no ttyS
// number is found.
QString firstSerialDeviceName(const QStringList& devNames)
{
    // By number, not by text: ttyS10 comes after ttyS2.
    const auto first = [&devNames](QLatin1StringView stem) -> QString {
        std::optional<qulonglong> best;
        for (const QString& name : devNames) {
            // Drops the bare stem too, so digits below is never empty; all_of would accept an
            // empty text.
            if (name.size() <= stem.size() || !name.startsWith(stem))
                continue;
            const QStringView digits = QStringView(name).mid(stem.size());
            if (!std::all_of(digits.begin(), digits.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
                continue;
            bool ok = false;
            const qulonglong n = digits.toULongLong(&ok);
            // A number too large for qulonglong leaves ok false and is passed over.
            if (ok && (!best || n < *best))
                best = n;
        }
        return best ? stem + QString::number(*best) : QString();
    };
    QString name = first(QLatin1StringView("ttyS"));
    if (name.isEmpty())
        name = first(QLatin1StringView("ttyUSB"));
    return name;
}

QString defaultSerialPortName()
{
#ifdef Q_OS_WIN
    return QStringLiteral("COM1");
#else
    // read with the C library, without patterns: the DIA screen makes settings when it is created
    QStringList names;
    if (DIR* dev = opendir("/dev")) {
        while (const dirent* entry = readdir(dev)) {
            // A coarse filter: tty or tty1 still gets through and is dropped by the stem and digit
            // checks later.
            if (entry->d_type != DT_DIR && std::strncmp(entry->d_name, "tty", 3) == 0)
                names << QString::fromLocal8Bit(entry->d_name);
        }
        closedir(dev);
    }
    const QString name = firstSerialDeviceName(names);
    return QStringLiteral("/dev/") + (name.isEmpty() ? QStringLiteral("ttyS0") : name);
#endif
}

} // namespace widgets

#include "widgets/SerialSettings.h"

#include <QDir>
#include <QRegularExpression>

#include <optional>

namespace widgets {

QString firstSerialDeviceName(const QStringList& devNames)
{
    // By number, not by text: ttyS10 comes after ttyS2.
    const auto first = [&devNames](const QString& stem) -> QString {
        const QRegularExpression pattern(QStringLiteral("^%1(\\d+)$").arg(stem));
        std::optional<qulonglong> best;
        for (const QString& name : devNames) {
            const auto match = pattern.match(name);
            if (!match.hasMatch())
                continue;
            const qulonglong n = match.captured(1).toULongLong();
            if (!best || n < *best)
                best = n;
        }
        return best ? stem + QString::number(*best) : QString();
    };
    QString name = first(QStringLiteral("ttyS"));
    if (name.isEmpty())
        name = first(QStringLiteral("ttyUSB"));
    return name;
}

QString defaultSerialPortName()
{
#ifdef Q_OS_WIN
    return QStringLiteral("COM1");
#else
    const QStringList names = QDir(QStringLiteral("/dev"))
                                  .entryList({QStringLiteral("ttyS*"), QStringLiteral("ttyUSB*")},
                                             QDir::System | QDir::Files | QDir::NoDotAndDotDot);
    const QString name = firstSerialDeviceName(names);
    return QStringLiteral("/dev/") + (name.isEmpty() ? QStringLiteral("ttyS0") : name);
#endif
}

} // namespace widgets

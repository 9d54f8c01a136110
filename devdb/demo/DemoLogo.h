#pragma once
// Logo pictures of the demo companies, drawn rather than shipped, as PNG bytes for
// TAVRO_FIS.EMPRESA.LOGOTIPO. Drawing text needs a QGuiApplication (the offscreen platform will do).

#include <QByteArray>
#include <QColor>
#include <QString>

namespace devdb {

QByteArray demoLogo(const QString& name, const QColor& colour);

} // namespace devdb

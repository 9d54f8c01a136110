#pragma once
// Pictures of widgets for a person to look at, kept beside the test's executable in pictures/, one
// per backend of the run.

#include "TestDb.h"

#include <QCoreApplication>
#include <QDir>
#include <QWidget>

// Saves a picture of w as pictures/<name>_<backend>.png; false when it could not be written.
inline bool savePicture(QWidget* w, const QString& name)
{
    const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/pictures");
    QDir().mkpath(dir);
    return w->grab().save(dir + QLatin1Char('/') + name + QLatin1Char('_') + TestDb::backend() + QStringLiteral(".png"));
}

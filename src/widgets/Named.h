#pragma once
// Gives an object the name the screen's design knows it by (tests and the control-state walk find
// widgets by objectName) and hands it back, so that a member is made and named in one expression:
// Panel1(named(new QWidget(this), "Panel1")).

#include <QObject>
#include <QString>

namespace widgets {

template <class T>
T* named(T* object, const QString& name)
{
    object->setObjectName(name);
    return object;
}

template <class T>
T* named(T* object, const char* name)
{
    return named(object, QString::fromLatin1(name));
}

} // namespace widgets

#pragma once
// Gives a control (or any object) its name, the objectName by which tests and
// code find it, and returns it:
//     cmdOk = named(new QPushButton(tr("&OK"), this), "cmdOk");

#include <QObject>
#include <QString>

template <class T>
T* named(T* object, const char* name)
{
    object->setObjectName(QString::fromLatin1(name));
    return object;
}

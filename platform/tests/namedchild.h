#pragma once

// Test support: a window's control by its objectName, the way language files
// name it, for windows that keep their controls private.

#include <QObject>
#include <QString>
#include <QtGlobal>

// The child (at any depth) of parent of type T named name. A missing one
// ends the test run with a message naming it, rather than a null pointer.
template <typename T> T *NamedChild(const QObject *parent, const char *name)
{
    T *child = parent->findChild<T *>(QLatin1String(name));
    if (!child)
        qFatal("%s has no child named %s of the expected type", qPrintable(parent->objectName()), name);
    return child;
}

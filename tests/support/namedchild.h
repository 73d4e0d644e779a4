#pragma once

#include <QLatin1String>
#include <QWidget>

// The child a test drives, found by its object name. A missing child means the form itself changed, so
// nothing after it could run: the test program stops there and says which name it missed.
template <class T>
T* Child(QWidget* parent, const char* name)
{
    T* child = parent->findChild<T*>(QLatin1String(name));
    if (!child)
        qFatal("no %s", name);
    return child;
}

// The child of that object name, or null when there is none (or no root) for the test to report.
template <class T>
T* Named(QWidget* root, const char* name)
{
    return root != nullptr ? root->findChild<T*>(QLatin1String(name)) : nullptr;
}

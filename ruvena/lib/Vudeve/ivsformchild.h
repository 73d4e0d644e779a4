#pragma once
#include <QLatin1String>
#include <QWidget>

// Finds a loaded form's child by its object name and type; null when the form lacks it (or there is no form),
// so that a page can tell an incomplete form by its null members.
template <typename T>
void FindFormChild(QWidget* form, T*& child, const char* name)
{
    child = form ? form->findChild<T*>(QLatin1String(name)) : nullptr;
}

#pragma once

#include <QString>

class QWidget;

namespace Os {

// The first visible top-level window of this program whose title is the given text (and, unless the
// class name is empty, whose class is that class); null when there is none.
QWidget* FindWindowW(const QString& className, const QString& windowTitle);

// Brings the top-level window of the given widget to the front and gives it the focus; altTab is kept for
// the callers' sake and changes nothing here. A null widget does nothing.
void SwitchToThisWindow(QWidget* widget, bool altTab);

} // namespace Os

#pragma once

#include <QString>

class QWidget;

namespace Os {

// The first visible top-level window of this program whose title is the given text (and, unless the
// class name is empty, whose class is that class); null when there is none.
QWidget* FindWindowW(const QString& className, const QString& windowTitle);

} // namespace Os

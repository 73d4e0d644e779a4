#pragma once

#include <limits>

#include <QHash>
#include <QList>

class QWidget;

// What the X server stacks, read on Qt's own connection (after the requests Qt sent before).
namespace X11Stacking {

constexpr int kNotStacked = std::numeric_limits<int>::max();

// Whether the client runs on an X server.
bool Available();
// Each window's place among the children of the root window (the window manager's frame around it, when one
// runs), bottom first; kNotStacked for a window the server does not show there (not mapped yet).
QHash<const QWidget*, int> Places(const QList<QWidget*>& windows);

} // namespace X11Stacking

#pragma once

#include <QPoint>

// Another program's window that takes the keyboard as a terminal does when the operator clicks into it: with
// a window manager, the manager gives it the keyboard on the click; without one, the window asks for nothing
// and has the keys because no window holds the keyboard (the server's pointer root, as at its start or once
// the window that held it has gone) and the pointer lies in it.
namespace PointerKeyboard {

// Leaves the keyboard to no window and clicks at that point of the screen, in the window; waits (running the
// event loop) until the keys go to it. False when they do not within the time.
bool ClickInto(unsigned long window, const QPoint& screenPoint);
// The keys typed now go to the window (or a window inside it).
bool GoesTo(unsigned long window);

} // namespace PointerKeyboard

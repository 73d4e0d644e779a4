#pragma once

class QWidget;

// The window system's own hide of a client window, as the operator's minimise through it gives it (a window
// manager's title bar or key, a desktop's "show desktop"): with a window manager, the ICCCM request to it;
// without one, which hides nothing of its own, the window's own minimise, which reaches the widget the same
// way. Waits (running the event loop) until the client holds the window minimised; false when it did not
// within the time.
bool MinimiseThroughWindowSystem(QWidget* window);

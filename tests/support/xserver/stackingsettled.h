#pragma once

// Waits (running the event loop) until the stacking order the X server keeps has settled: the placing that
// follows a showing runs from the event loop, and a window manager restacks a while after it was asked. For a
// check that a window stays where it is, which no condition to wait for can tell. Settled means unchanged
// over a few round trips through the server and the window manager (each of which has then handled what was
// asked before it) and for a moment on the clock; false when it still changed at the deadline.
bool WaitStackingSettled();

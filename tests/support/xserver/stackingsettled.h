#pragma once

// Waits (running the event loop) until the stacking order the X server keeps has not changed for a while:
// the placing that follows a showing runs from the event loop, and a window manager restacks a moment after
// it was asked. For a check that a window stays where it is, which no condition to wait for can tell.
void WaitStackingSettled();

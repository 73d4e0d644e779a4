#pragma once

class QWindow;

// Tells the X window manager the window a shown window lies over, its transient parent now. Qt writes
// WM_TRANSIENT_FOR only as a window maps, and for a dialog only: a pop-up that moves over another window
// while it is shown, or a plain window, would keep for the window manager the old one (or none), by which
// it stacks it, even when that one is gone. Without a transient parent the window names none; a parent
// destroyed later is no longer named either. Does nothing off X.
void WriteTransientFor(QWindow* window);
// Names another window than the transient parent to the window manager only: Qt's own transient parent
// (by which it decides what a modal window blocks) stays. A null one names the transient parent again.
void WriteTransientFor(QWindow* window, QWindow* named);

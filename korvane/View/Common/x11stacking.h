#pragma once

#include <cstdint>
#include <limits>

#include <QHash>
#include <QList>

class QWidget;
struct xcb_connection_t;

// What the X server stacks, read on Qt's own connection (after the requests Qt sent before), and the
// restacking of a window beneath another program's.
namespace X11Stacking {

constexpr int kNotStacked = std::numeric_limits<int>::max();

// Whether the client runs on an X server.
bool Available();

// The atom of that name on the connection (an xcb_atom_t); none (0) when the server gives none.
uint32_t Atom(xcb_connection_t* connection, const char* name);

struct Reading
{
    // Each window's place among the children of the root window (the window manager's frame around it, when
    // one runs), bottom first; kNotStacked for a window the server does not show there (not mapped yet).
    QHash<const QWidget*, int> places;
    // The window of another program that has the keyboard, shown on the screen; 0 when the client has it or
    // none has; while no window holds the keyboard (the root's, or the pointer's), the window under the
    // pointer, which the keys go to. Its place is that of its top-level window among the root's children.
    unsigned long other = 0;
    // Its top-level window (the window manager's frame around it, when one runs): which program's window
    // has the keyboard, wherever in it the focus lies.
    unsigned long otherTop = 0;
    int otherPlace = kNotStacked;
};
Reading Read(const QList<QWidget*>& windows);

// Puts the windows, bottom first, directly beneath the other program's window that Read named, in that
// order; the first inPlace of them lie so already. Without a window manager the others go there on the
// server itself. A window manager stacks the frames and may ignore a window named beside the one to move:
// there each of them, from the top one down, is lowered to the bottom, which leaves the other program's
// window above them all. Nothing is activated.
void PutBeneath(const QList<QWidget*>& windows, int inPlace, unsigned long other);

// Takes the server's time now as the time of the client's next requests. A request to give a window the
// keyboard carries the time of the last event the client heard (the operator's click): the server ignores
// it, and a window manager refuses it, once the keyboard moved later than that, as it does when the window
// that had it unmaps.
void TakeServerTime();

} // namespace X11Stacking

/*
 * Proves that a window manager has worked through its event queue by asking for the frame extents
 * of a throwaway window and waiting for the property to appear on it. The question is repeated
 * until IsAnswer accepts an event or the deadline passes. Other events read from this connection
 * meanwhile are dropped, so callers must not rely on them.
 */
#include "support/xserver/windowmanagerroundtrip.h"

#include <chrono>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <poll.h>

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kAskAgain = std::chrono::milliseconds(500);

bool IsAnswer(const XEvent& event, Window probe, Atom extents)
{
    return event.type == PropertyNotify && event.xproperty.window == probe && event.xproperty.atom == extents &&
           event.xproperty.state == PropertyNewValue;
}

} // namespace

bool WindowManagerRoundTrip(Display* display, int timeoutMs)
{
    if (display == nullptr)
        return false;
    const Window root = DefaultRootWindow(display);
    const Atom extents = XInternAtom(display, "_NET_FRAME_EXTENTS", False);
    XSetWindowAttributes attributes;
    // Selected as the window is created, so the property cannot be set before its change is being
    // watched.
    attributes.event_mask = PropertyChangeMask;
    attributes.override_redirect = False;
    const Window probe = XCreateWindow(display, root, -10, -10, 1, 1, 0, CopyFromParent, InputOnly, CopyFromParent,
                                       CWEventMask | CWOverrideRedirect, &attributes);
    XEvent request = {};
    request.xclient.type = ClientMessage;
    request.xclient.window = probe;
    request.xclient.message_type = XInternAtom(display, "_NET_REQUEST_FRAME_EXTENTS", False);
    request.xclient.format = 32;

    bool answered = false;
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    auto nextAsk = Clock::now();
    while (!answered) {
        // Asked again now and then: a manager that is still starting drops what came before its event loop.
        if (Clock::now() >= nextAsk) {
            XSendEvent(display, root, False, SubstructureRedirectMask | SubstructureNotifyMask, &request);
            XFlush(display);
            nextAsk = Clock::now() + kAskAgain;
        }
        // Emptied before the poll below: events Xlib has already read into its queue no longer
        // make the socket readable.
        while (!answered && XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            answered = IsAnswer(event, probe, extents);
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (answered || left <= 0)
            break;
        pollfd wait = {ConnectionNumber(display), POLLIN, 0};
        // Sleeps at most 50 ms, so the next asking and the deadline are noticed even when nothing
        // arrives.
        poll(&wait, 1, static_cast<int>(left < 50 ? left : 50));
    }
    XDestroyWindow(display, probe);
    XSync(display, False);
    return answered;
}

#pragma once

struct _XDisplay;

// Asks the window manager a question it answers from its event loop (the frame extents of a window of the
// caller's that is never mapped) and waits for the answer: the manager reads its events in the order the
// server made them, so once it has answered, it has handled every request the server took before (a window
// mapped, raised, made transient). False when no answer came within the time, or no manager runs.
bool WindowManagerRoundTrip(_XDisplay* display, int timeoutMs);

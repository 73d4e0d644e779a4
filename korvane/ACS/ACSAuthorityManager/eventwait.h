#pragma once

#include <functional>

// Keeps the GUI thread's events flowing for ms milliseconds, sleeping in the event loop between events
// rather than spinning; returns early once done() (checked after every batch of events) says so.
void WaitWithEvents(int ms, const std::function<bool()>& done = {});

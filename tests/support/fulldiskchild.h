#pragma once

#include <functional>
#include <sys/resource.h>

// Runs the work in a child process whose files cannot grow past the given size, with SIGXFSZ ignored: a
// write that crosses the limit returns a short count and the next one fails, as on a disk that fills up.
// The parent's own limit and files' handles are untouched, so what the child left on disk can be read
// afterwards byte for byte. The work must not wait on another thread: only the forking one goes on in the
// child.
enum class ChildOutcome {
    Succeeded,    // the work returned true
    Failed,       // the work returned false
    NoLimit,      // the limit could not be set: nothing was tried
    DidNotFinish, // it crashed or did not end within the time
};

ChildOutcome RunWithFileSizeLimit(rlim_t bytes, const std::function<bool()>& work, int timeoutMs = 60000);

const char* ChildOutcomeName(ChildOutcome outcome);

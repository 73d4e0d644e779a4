#pragma once

#include <QtGlobal>

// For a target whose reader lives in a page that needs the client's services: what the start-up sets up on
// the application object, over a small simulated site of its own (one recorder with two cameras and two
// alarm inputs, no scheduled events, so that nothing but the input reaches the stores).
namespace FuzzClient {

// From LLVMFuzzerInitialize, once, after FuzzEnv::InitGui: the site, the platform SDK and the device logic
// with the recorder added and logged in, its channels known. The recorder's device id.
qint64 StartWithRecorder();

// Lets the application handle what arrived (queued signals, timers) until done() or the deadline; false
// when the deadline passed first.
template <typename Done>
bool WaitFor(Done done, int milliseconds = 10000);
bool ProcessEventsFor(int milliseconds);

} // namespace FuzzClient

template <typename Done>
bool FuzzClient::WaitFor(Done done, int milliseconds)
{
    for (int waited = 0; waited < milliseconds; waited += 2) {
        if (done())
            return true;
        ProcessEventsFor(2);
    }
    return done();
}

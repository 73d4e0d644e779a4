#pragma once

#include <QtGlobal>

// The lock-out after failed logins, shared by the login dialog and the password reset: five failures in
// a row ("LoginFailedNum", "LoginFailedTime" of SystemConfig.ini) lock both for 300 seconds from the last
// failure. The counters are written at every change, so a restart does not lift a lock-out.
class LoginLockout
{
public:
    static constexpr int kMaxFailures = 5;
    static constexpr qint64 kLockMs = 300000;

    // Seconds left of a running lock-out (1 to 300), or 0 when no lock-out runs. A lock-out whose time
    // is up is cleared here.
    static int SecondsLeft(qint64 nowMs);
    // Counts one failure at nowMs; true when this failure starts the lock-out.
    static bool RecordFailure(qint64 nowMs);
    // Clears the counters (after a successful login or when a lock-out ended).
    static void Reset();
    static qint64 NowMs();
};

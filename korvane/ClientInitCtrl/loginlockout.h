#pragma once

#include <QBasicTimer>
#include <QObject>
#include <QString>
#include <QtGlobal>

#include <functional>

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

// The countdown a dialog shows while the lock-out runs: each second it hands the dialog the text to show,
// and an empty text once the lock-out is over.
class LockoutCountdown : public QObject
{
    Q_OBJECT
public:
    explicit LockoutCountdown(std::function<void(const QString& text)> show, QObject* parent = nullptr);
    // Shows the time left and keeps counting; false (and the text cleared once) when no lock-out runs.
    bool Update();

protected:
    void timerEvent(QTimerEvent* event) override;

private:
    std::function<void(const QString&)> m_show;
    QBasicTimer m_timer;
};

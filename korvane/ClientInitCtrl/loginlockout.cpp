#include "ClientInitCtrl/loginlockout.h"

#include <QTimerEvent>

#include <QDateTime>

#include "System/qsystem.h"
#include "facetta/cinifile.h"

namespace {
void Store(int count, qint64 time)
{
    QSystem* system = QSystem::GetInstance();
    system->m_SystemConfig.LoginFailedNum = count;
    system->m_SystemConfig.LoginFailedTime = time;
    if (system->m_SystemIni) {
        system->m_SystemIni->WriteValueNoSync(QStringLiteral("NormalConfig"), QStringLiteral("LoginFailedNum"), count);
        system->m_SystemIni->WriteValue(QStringLiteral("NormalConfig"), QStringLiteral("LoginFailedTime"), qlonglong(time));
    }
}
} // namespace

qint64 LoginLockout::NowMs()
{
    return QDateTime::currentMSecsSinceEpoch();
}

int LoginLockout::SecondsLeft(qint64 nowMs)
{
    const SystemConfigInfo_t& config = QSystem::GetInstance()->m_SystemConfig;
    if (config.LoginFailedNum != kMaxFailures)
        return 0;
    const qint64 elapsed = nowMs - config.LoginFailedTime;
    if (elapsed > kLockMs) {
        Reset();
        return 0;
    }
    return int(300 - qMax<qint64>(0, elapsed) / 1000);
}

bool LoginLockout::RecordFailure(qint64 nowMs)
{
    const int count = qMin(QSystem::GetInstance()->m_SystemConfig.LoginFailedNum + 1, int(kMaxFailures));
    Store(count, nowMs);
    return count == kMaxFailures;
}

void LoginLockout::Reset()
{
    Store(0, 0);
}

LockoutCountdown::LockoutCountdown(std::function<void(const QString& text)> show, QObject* parent)
    : QObject(parent)
    , m_show(std::move(show))
{
}

bool LockoutCountdown::Update()
{
    const int left = LoginLockout::SecondsLeft(LoginLockout::NowMs());
    if (left <= 0) {
        if (m_timer.isActive()) {
            m_timer.stop();
            m_show(QString());
        }
        return false;
    }
    if (!m_timer.isActive())
        m_timer.start(1000, this);
    m_show(tr("Please try again after %1 second.").arg(left));
    return true;
}

void LockoutCountdown::timerEvent(QTimerEvent* event)
{
    if (event->timerId() == m_timer.timerId())
        Update();
    else
        QObject::timerEvent(event);
}

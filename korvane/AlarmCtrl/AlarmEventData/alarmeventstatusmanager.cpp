/*
 * Keeps four on/off switches behind one mutex and announces real changes. Each setter hands its
 * own flag to Store, which compares and writes under the lock, and emits that switch's signal only
 * when Store reports a change. Each getter copies its flag out through Read under the same lock.
 */
#include "AlarmCtrl/AlarmEventData/alarmeventstatusmanager.h"

AlarmEventStatusManager::AlarmEventStatusManager(QObject* parent)
    : QObject(parent)
{
}

AlarmEventStatusManager::~AlarmEventStatusManager() = default;

bool AlarmEventStatusManager::Store(bool& flag, bool value)
{
    QMutexLocker locker(&m_mutex);
    // Comparing and writing under one lock means that of two threads setting the same new value
    // only one gets true, so the change is announced once.
    if (flag == value)
        return false;
    flag = value;
    return true;
}

bool AlarmEventStatusManager::Read(const bool& flag)
{
    QMutexLocker locker(&m_mutex);
    return flag;
}

// The signal goes out after the mutex is released, so a receiver may read or set any switch.
void AlarmEventStatusManager::SetStatus(bool stopped)
{
    if (Store(m_videoRefreshStopped, stopped))
        emit SignalVideoStatusChanged(stopped);
}

bool AlarmEventStatusManager::GetStatus()
{
    return Read(m_videoRefreshStopped);
}

void AlarmEventStatusManager::SetDisplayStopped(bool stopped)
{
    if (Store(m_displayStopped, stopped))
        emit SignalDisplayStoped(stopped);
}

bool AlarmEventStatusManager::IsDisplayStopped()
{
    return Read(m_displayStopped);
}

void AlarmEventStatusManager::SetSoundStatus(bool disabled)
{
    if (Store(m_soundDisabled, disabled))
        emit SignalSoundDisabled(disabled);
}

bool AlarmEventStatusManager::IsSoundDisabled()
{
    return Read(m_soundDisabled);
}

void AlarmEventStatusManager::SetPopupStatus(bool disabled)
{
    if (Store(m_linkVideoDisabled, disabled))
        emit SignalLinkVideoDisabled(disabled);
}

bool AlarmEventStatusManager::GetPopupStatus()
{
    return Read(m_linkVideoDisabled);
}

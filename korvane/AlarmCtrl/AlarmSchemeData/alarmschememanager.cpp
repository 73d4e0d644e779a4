#include "AlarmCtrl/AlarmSchemeData/alarmschememanager.h"

#include "AlarmCtrl/AlarmSchemeData/alarmschemedatabaseparser.h"
#include "AlarmCtrl/listenerlist.h"
#include "AlarmCtrl/sharedinstanceholder.h"

namespace {
SharedInstanceHolder<AlarmSchemeManager> g_instance;

// The device field of a source identifier, read as a 64-bit id (0 when it is no number).
qint64 DeviceIdOfSource(const QString& source)
{
    bool ok = false;
    const qint64 id = source.section(QLatin1Char('$'), 0, 0).toLongLong(&ok);
    return ok ? id : 0;
}
} // namespace

AlarmSchemeManager::AlarmSchemeManager(const QString& databasePath)
    : m_parser(new AlarmSchemeDatabaseParser(databasePath))
{
    QWriteLocker locker(&m_storeLock);
    m_parser->LoadAlarmSchemes(&m_schemes);
}

AlarmSchemeManager::~AlarmSchemeManager() = default;

void AlarmSchemeManager::Create()
{
    g_instance.Create([] { return new AlarmSchemeManager(); });
}

void AlarmSchemeManager::Destroy()
{
    // Let go outside the lock: the destructor may be the last holder's.
    g_instance.Take().reset();
}

QSharedPointer<AlarmSchemeManager> AlarmSchemeManager::GetInstance()
{
    if (QSharedPointer<AlarmSchemeManager> held = g_instance.Get())
        return held;
    return QSharedPointer<AlarmSchemeManager>(new AlarmSchemeManager());
}

int AlarmSchemeManager::AddListener(IAlarmSchemeListener* listener)
{
    return ListenerList::Add(m_listenerLock, m_listeners, listener);
}

int AlarmSchemeManager::RemoveListener(IAlarmSchemeListener* listener)
{
    return ListenerList::Remove(m_listenerLock, m_listeners, listener);
}

int AlarmSchemeManager::RemoveDeviceSchemes(qint64 deviceId)
{
    {
        QWriteLocker locker(&m_storeLock);
        QList<AlarmEventKey_t> keys;
        for (auto it = m_schemes.cbegin(); it != m_schemes.cend(); ++it) {
            if (DeviceIdOfSource(it.key().strEventSource) == deviceId)
                keys.append(it.key());
        }
        if (keys.isEmpty())
            return 0;
        for (const AlarmEventKey_t& key : keys)
            m_schemes.remove(key);
        m_parser->DeleteAlarmSchemes(keys);
    }
    NotifyListeners();
    return 1;
}

QMap<AlarmEventKey_t, AlarmScheme_t> AlarmSchemeManager::GetAllAlarmSchemes() const
{
    QReadLocker locker(&m_storeLock);
    return m_schemes;
}

void AlarmSchemeManager::NotifyListeners()
{
    QReadLocker locker(&m_listenerLock);
    for (IAlarmSchemeListener* listener : m_listeners)
        listener->OnAlarmSchemeChanged();
}

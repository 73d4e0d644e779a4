#include "AlarmCtrl/AlarmSchemeData/alarmschememanager.h"

#include "AlarmCtrl/AlarmEventData/alarmtypecatalogue.h"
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

QString DeviceField(const QString& source)
{
    return source.section(QLatin1Char('$'), 0, 0);
}

QString NumberField(const QString& source)
{
    return source.section(QLatin1Char('$'), -1);
}

// Arm-mode changes of an alarm host are set up once for the whole device.
bool IsArmModeType(int type)
{
    return type == 48 || type == 50 || type == 51;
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

const AlarmScheme_t* AlarmSchemeManager::FindDeviceWideScheme(const AlarmEventKey_t& key) const
{
    const QString device = DeviceField(key.strEventSource);
    for (auto it = m_schemes.cbegin(); it != m_schemes.cend(); ++it) {
        if (it.key().AlarmType == key.AlarmType && NumberField(it.key().strEventSource) == QLatin1String("0") &&
            DeviceField(it.key().strEventSource) == device)
            return &it.value();
    }
    return nullptr;
}

int AlarmSchemeManager::GetAlarmSchemeByEvent(const AlarmEventKey_t& key, AlarmScheme_t* scheme) const
{
    if (!scheme)
        return -1;
    QReadLocker locker(&m_storeLock);
    const auto it = m_schemes.constFind(key);
    if (it == m_schemes.cend())
        return -1;
    *scheme = it.value();
    if (IsArmModeType(key.AlarmType)) {
        if (const AlarmScheme_t* wide = FindDeviceWideScheme(key))
            *scheme = *wide;
    }
    return 0;
}

int AlarmSchemeManager::GetLinkVideoInfo(const AlarmEventKey_t& key, LinkVideoInfo_t* info) const
{
    if (!info)
        return -1;
    QReadLocker locker(&m_storeLock);
    const auto it = m_schemes.constFind(key);
    *info = it == m_schemes.cend() ? AlarmScheme_t().stLinkVideoInfo : it.value().stLinkVideoInfo;
    if (IsArmModeType(key.AlarmType)) {
        if (const AlarmScheme_t* wide = FindDeviceWideScheme(key))
            *info = wide->stLinkVideoInfo;
    }
    return 0;
}

int AlarmSchemeManager::GetLinkAlarmOutList(const AlarmEventKey_t& key, QList<LinkAlarmOut_t>& outputs) const
{
    QReadLocker locker(&m_storeLock);
    const auto it = m_schemes.constFind(key);
    if (it == m_schemes.cend())
        return -1;
    outputs = it.value().lstLinkAlarmOut;
    return 0;
}

bool AlarmSchemeManager::IsAlarmArmed(const AlarmEventKey_t& key) const
{
    QReadLocker locker(&m_storeLock);
    const AlarmScheme_t fresh;
    const AlarmScheme_t* chosen = nullptr;
    const auto own = m_schemes.constFind(key);
    if (own != m_schemes.cend() && own.value().bOpen) {
        chosen = &own.value();
    } else if (key.AlarmType == 28) {
        // One scheme serves both voltage alarms: the low-voltage record switches the high one on.
        const auto low = m_schemes.constFind(AlarmEventKey_t(key.strEventSource, 27));
        if (low == m_schemes.cend() || !low.value().bOpen)
            return false;
        chosen = own != m_schemes.cend() ? &own.value() : &fresh;
    } else if (IsArmModeType(key.AlarmType) || key.AlarmType == 52 || key.AlarmType == 53) {
        const QString device = DeviceField(key.strEventSource);
        for (auto it = m_schemes.cbegin(); it != m_schemes.cend(); ++it) {
            if (it.key().AlarmType == key.AlarmType && it.value().bOpen &&
                DeviceField(it.key().strEventSource) == device)
                return true;
        }
        return false;
    } else {
        return false;
    }
    if (!IsAlarmEventType(key.AlarmType) && !IsACSEventType(key.AlarmType))
        return false;
    return chosen->IsInDefenceTime();
}

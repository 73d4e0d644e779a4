#include "AlarmCtrl/AlarmSchemeData/alarmschememanager.h"

#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QThread>

#include "AlarmCtrl/AlarmEventData/alarmtypecatalogue.h"
#include "AlarmCtrl/AlarmSchemeData/alarmschemedatabaseparser.h"
#include "AlarmCtrl/AlarmSchemeData/alarmschemesavethread.h"
#include "AlarmCtrl/AlarmSchemeData/alarmsourceid.h"
#include "AlarmCtrl/listenerlist.h"
#include "AlarmCtrl/localtimeofsecs.h"
#include "AlarmCtrl/sharedinstanceholder.h"
#include "View/Common/vudevefunc.h"
#include "facetta/damagedstores.h"
#include "meridlogic/idevicemanager.h"
#include "qtalclientapp.h"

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

// A record as a new scheme has it; lookups run as alarms arrive, so it is built once.
const AlarmScheme_t& NewRecord()
{
    static const AlarmScheme_t fresh;
    return fresh;
}

// The low and the high voltage alarm share one scheme.
constexpr int kLowVoltage = 27;
constexpr int kHighVoltage = 28;
} // namespace

AlarmSchemeManager::AlarmSchemeManager(const QString& databasePath)
    : m_parser(new AlarmSchemeDatabaseParser(databasePath))
{
    {
        QWriteLocker locker(&m_storeLock);
        const QString path =
            databasePath.isEmpty() ? GetConfigFilePath(QStringLiteral("AlarmScheme.db")) : databasePath;
        // Held by another program, or not readable: alarms are handled without the schemes until the file
        // can be read, and nothing is written over them meanwhile. A folder in the file's place the store's
        // check has told, with what to do.
        if (!TakeInFileSchemes() && !QFileInfo(path).isDir())
            Facetta::DamagedStores::Note(
                tr("The alarm schemes in %1 could not be read (another program may hold the file). Alarms are "
                   "handled without them; the schemes are read again at the next save, and none of them is lost.")
                    .arg(QDir::toNativeSeparators(path)));
    }
    m_saveThread.reset(new AlarmSchemeSaveThread(this));
    connect(m_saveThread.get(), &AlarmSchemeSaveThread::SignalAddNotification, this,
            &AlarmSchemeManager::OnAddNotification, Qt::QueuedConnection);
}

AlarmSchemeManager::~AlarmSchemeManager()
{
    // The save in progress writes the latest store: let it finish.
    m_saveThread->wait();
    m_saveThread.reset();
    m_parser.reset();
}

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

void AlarmSchemeManager::NotifyListeners()
{
    QReadLocker locker(&m_listenerLock);
    for (IAlarmSchemeListener* listener : m_listeners)
        listener->OnAlarmSchemeChanged();
}

void AlarmSchemeManager::OnAddNotification(const QString& text)
{
    TalClientApp().AddNotification(tr("Tips"), text, 1);
}

// --- lookups -----------------------------------------------------------------------------------------------

int AlarmSchemeManager::GetAllAlarmSchemes(QMap<AlarmEventKey_t, AlarmScheme_t>& schemes) const
{
    QReadLocker locker(&m_storeLock);
    schemes = m_schemes;
    return 0;
}

int AlarmSchemeManager::GetAlarmScheme(const AlarmEventKey_t& key, AlarmScheme_t& scheme) const
{
    QReadLocker locker(&m_storeLock);
    const auto it = m_schemes.constFind(key);
    if (it == m_schemes.cend())
        return -1;
    scheme = it.value();
    return 0;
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
    *info = it == m_schemes.cend() ? NewRecord().stLinkVideoInfo : it.value().stLinkVideoInfo;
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

int AlarmSchemeManager::GetLinkDoorList(const AlarmEventKey_t& key, QList<LinkDoor_t>& doors) const
{
    QReadLocker locker(&m_storeLock);
    const auto it = m_schemes.constFind(key);
    if (it == m_schemes.cend())
        return -1;
    doors = it.value().lstLinkDoor;
    return 0;
}

bool AlarmSchemeManager::IsAlarmArmed(const AlarmEventKey_t& key) const
{
    // Arming periods are counted in whole seconds, so the local time of the current second answers as the
    // exact one would; it is converted once a second per thread rather than at every call (each conversion
    // takes a lock the alarm intake's threads share).
    thread_local LocalTimeOfSecs clock;
    return IsAlarmArmedAt(key, clock.At(QDateTime::currentSecsSinceEpoch()));
}

bool AlarmSchemeManager::IsAlarmArmedAt(const AlarmEventKey_t& key, const QDateTime& at) const
{
    QReadLocker locker(&m_storeLock);
    const AlarmScheme_t* chosen = nullptr;
    const auto own = m_schemes.constFind(key);
    if (own != m_schemes.cend() && own.value().bOpen) {
        chosen = &own.value();
    } else if (key.AlarmType == kHighVoltage) {
        // One scheme serves both voltage alarms: the low-voltage record switches the high one on.
        const auto low = m_schemes.constFind(AlarmEventKey_t(key.strEventSource, kLowVoltage));
        if (low == m_schemes.cend() || !low.value().bOpen)
            return false;
        chosen = own != m_schemes.cend() ? &own.value() : &NewRecord();
    } else if (IsArmModeType(key.AlarmType) || key.AlarmType == 52 || key.AlarmType == 53) {
        // Alarm host states are armed for the whole device, whatever the periods.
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
    return chosen->IsInDefenceTime(at);
}

// --- edits -------------------------------------------------------------------------------------------------

int AlarmSchemeManager::SetAlarmScheme(const AlarmEventKey_t& given, const AlarmScheme_t& scheme)
{
    const AlarmEventKey_t key(AlarmSourceId::Current(TalClientApp().m_pDeviceManager, given.strEventSource),
                              given.AlarmType);
    {
        QWriteLocker locker(&m_storeLock);
        const AlarmEventKey_t twin(key.strEventSource, kHighVoltage);
        if (scheme.bOpen) {
            m_schemes.insert(key, scheme);
            if (key.AlarmType == kLowVoltage)
                m_schemes.insert(twin, scheme);
            m_parser->SaveOpenState(key, scheme.bOpen);
            m_parser->SaveBaseInfo(key, scheme.stBaseInfo);
            m_parser->SaveLinkVideoInfo(key, scheme.stLinkVideoInfo);
            m_parser->SaveLinkDoors(key, scheme.lstLinkDoor);
            m_parser->SaveLinkAlarmOuts(key, scheme.lstLinkAlarmOut);
            m_parser->SaveDefenceTimes(key, scheme.lstDefenceTime);
        } else {
            // Switched off: out of the store; the file keeps its rows until the next full save.
            m_schemes.remove(key);
            if (key.AlarmType == kLowVoltage)
                m_schemes.remove(twin);
        }
    }
    NotifyListeners();
    return 0;
}

bool AlarmSchemeManager::TakeInFileSchemes()
{
    QMap<AlarmEventKey_t, AlarmScheme_t> onFile;
    if (!m_parser->EnsureOpen() || m_parser->LoadAlarmSchemes(&onFile) != 0)
        return false;
    // A single-channel camera's schemes set up on its channel were kept under the channel's id; its alarms
    // arrive under the camera's.
    AlarmSourceId::MoveToCurrent(TalClientApp().m_pDeviceManager, onFile);
    for (auto it = onFile.cbegin(); it != onFile.cend(); ++it) {
        if (!m_schemes.contains(it.key()))
            m_schemes.insert(it.key(), it.value());
    }
    m_fileRead = true;
    return true;
}

void AlarmSchemeManager::TidyStore()
{
    MeridLogic::IDeviceManager* devices = TalClientApp().m_pDeviceManager;
    AlarmSourceId::MoveToCurrent(devices, m_schemes);
    for (auto it = m_schemes.begin(); it != m_schemes.end();) {
        if (IsAlarmSchemeDefault(&it.value())) {
            it = m_schemes.erase(it);
            continue;
        }
        // Without a device manager nobody can tell which devices are gone: keep what the editor gave.
        MeridLogic::LogicDeviceInfo info;
        if (devices && devices->GetDeviceInfo(DeviceIdOfSource(it.key().strEventSource), info) != 0) {
            qDebug().noquote() << QStringLiteral("AlarmSchemeManager::ModifyAlarmScheme %1 %2 is deleted.")
                                      .arg(it.key().strEventSource)
                                      .arg(it.key().AlarmType);
            it = m_schemes.erase(it);
            continue;
        }
        ++it;
    }
    QList<AlarmEventKey_t> lowVoltage;
    for (auto it = m_schemes.cbegin(); it != m_schemes.cend(); ++it) {
        if (it.key().AlarmType == kLowVoltage)
            lowVoltage.append(it.key());
    }
    for (const AlarmEventKey_t& key : lowVoltage) {
        const AlarmEventKey_t twin(key.strEventSource, kHighVoltage);
        if (!m_schemes.contains(twin))
            m_schemes.insert(twin, m_schemes.value(key));
    }
}

int AlarmSchemeManager::ModifyAlarmScheme(const QMap<AlarmEventKey_t, AlarmScheme_t>& schemes)
{
    {
        QMutexLocker modifying(&m_modifyMutex);
        // The running save writes a store about to be replaced: cut it short (it rolls back) before locking.
        m_saveThread->StopAndWait();
        {
            QWriteLocker locker(&m_storeLock);
            m_schemes = schemes;
            // The operator edited without the schemes the file held at start-up: they come back beside the edits.
            if (!m_fileRead)
                TakeInFileSchemes();
            TidyStore();
        }
        m_saveThread->start(QThread::currentThread()->priority());
    }
    NotifyListeners();
    return 0;
}

int AlarmSchemeManager::DeleteDeviceSchemes(qint64 deviceId)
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

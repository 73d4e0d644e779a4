/*
 * Loads and saves the wall and plan files through the logic module, mirrors the state of wall
 * windows in m_vecWindowInfo and turns logic events into Qt signals. ResponseEvent and NotifyEvent
 * receive the events; where one changes records, this happens under m_pMutex and only for result
 * 0, and the signal goes out after the lock is released. SignalDeviceUpdateFinished and
 * SignalLoadAllWall lead back to this object's own slots, which ask the module to reload walls.
 * The module and device manager pointers are fetched for each use and checked for null, so without
 * them the calls quietly do nothing.
 */
#include "VideoWall/videowallmanager.h"

#include <algorithm>

#include "VideoWall/videowallmetatypes.h"
#include "View/Common/vudevefunc.h"
#include "meridlogic/idevice.h"
#include "meridlogic/idevicemanager.h"
#include "meridlogic/ilogicmodules.h"
#include "meridlogic/meridlogicevents.h"
#include "qtalclientapp.h"

namespace {
// Decides which devices have their walls reloaded, both after a change of device info and after
// the stored walls are loaded. A type of -1, used when no device is given, is not a wall type.
bool IsWallDeviceType(int type)
{
    return type == 7 || type == 8 || type == 9;
}
constexpr int kAlarmHostType = 15;
} // namespace

// The metatypes are registered first because signals carrying custom types can only be queued
// between threads once Qt knows those types. The files are handed to the module before this object
// registers as an observer.
VideoWallManager::VideoWallManager(QObject* parent)
    : QObject(parent)
    , m_pMutex(new wkl::DMutex)
{
    RegisterVideoWallMetaTypes();
    const QString folder = GetConfigDirectory();
    // The wall path goes to the module in the local 8-bit encoding and the plan path in UTF-8. The
    // save methods use the same encoding for the same file; if load and save differed, a folder
    // with non-ASCII characters could lead them to different paths.
    m_strWallFilePath = QStringLiteral("%1/%2").arg(folder).arg(QStringLiteral("VideoWall.xml"));
    m_strPlanFilePath = QStringLiteral("%1/%2").arg(folder).arg(QStringLiteral("VideoWallPlan.xml"));
    if (MeridLogic::IVideoWallManager* module = Module()) {
        module->LoadVideoWalls(m_strWallFilePath.toLocal8Bit().constData());
        module->LoadVideoWallPlans(m_strPlanFilePath.toUtf8().constData());
    }
    if (MeridLogic::IDeviceManager* devices = Devices())
        devices->AddObserver(this);
    if (MeridLogic::IVideoWallManager* module = Module())
        module->AddObserver(this);
    // These are automatic connections: a signal emitted on the library's thread is queued, and the
    // slot runs in the event loop of the thread this object lives in.
    connect(this, &VideoWallManager::SignalDeviceUpdateFinished, this, &VideoWallManager::OnDealWithDeviceUpdateFinished);
    connect(this, &VideoWallManager::SignalLoadAllWall, this, &VideoWallManager::OnDealWithLoadAllWall);
}

// Unregisters from both sources so that neither keeps a pointer to a destroyed observer. Each
// pointer is fetched again, as it may be null by now.
VideoWallManager::~VideoWallManager()
{
    if (MeridLogic::IDeviceManager* devices = Devices())
        devices->RemoveObserver(this);
    if (MeridLogic::IVideoWallManager* module = Module())
        module->RemoveObserver(this);
}

MeridLogic::IVideoWallManager* VideoWallManager::Module()
{
    return TalClientApp().m_pVideoWallManager;
}

MeridLogic::IDeviceManager* VideoWallManager::Devices()
{
    return TalClientApp().m_pDeviceManager;
}

void VideoWallManager::SaveVideoWallFile()
{
    if (MeridLogic::IVideoWallManager* module = Module())
        module->SaveVideoWalls(m_strWallFilePath.toLocal8Bit().constData());
}

void VideoWallManager::SavePlanFile()
{
    if (MeridLogic::IVideoWallManager* module = Module())
        module->SaveVideoWallPlans(m_strPlanFilePath.toUtf8().constData());
}

// ---- window records ------------------------------------------------------------------------------------

void VideoWallManager::AddWindowInfo(const VideoWallWindowInfo& info)
{
    // The first record for a device, composite and window stays as it is: adding the same window
    // again changes nothing, even if the other fields differ.
    wkl::DAutoLock lock(m_pMutex.get());
    for (const VideoWallWindowInfo& each : m_vecWindowInfo) {
        if (each.Matches(info.iDevID, info.strCompositeID, info.iWindowID))
            return;
    }
    m_vecWindowInfo.push_back(info);
}

void VideoWallManager::RemoveWindowInfo(int64_t iDevID, QString strCompositeID, int iWindowID)
{
    wkl::DAutoLock lock(m_pMutex.get());
    for (auto it = m_vecWindowInfo.begin(); it != m_vecWindowInfo.end(); ++it) {
        if (it->Matches(iDevID, strCompositeID, iWindowID)) {
            // Erasing invalidates the loop's iterator, so the method has to return here. Only the
            // first match is removed.
            m_vecWindowInfo.erase(it);
            return;
        }
    }
}

// Drops the device's records only if iLayoutID is the layout of the last successful scenes report.
// A call about another layout leaves the records alone, since they describe windows of the current
// one.
void VideoWallManager::RemoveDeviceWindowInfos(int64_t iDevID, int iLayoutID)
{
    wkl::DAutoLock lock(m_pMutex.get());
    if (iLayoutID != m_iCurrentLayoutID)
        return;
    m_vecWindowInfo.erase(std::remove_if(m_vecWindowInfo.begin(), m_vecWindowInfo.end(),
                                         [iDevID](const VideoWallWindowInfo& info) { return info.iDevID == iDevID; }),
                          m_vecWindowInfo.end());
}

// An unknown window reads as not cycling, so false does not tell a missing record from a stopped
// cycle.
bool VideoWallManager::GetWindowCycleStatus(int64_t iDevID, QString strCompositeID, int iWindowID)
{
    wkl::DAutoLock lock(m_pMutex.get());
    for (const VideoWallWindowInfo& info : m_vecWindowInfo) {
        if (info.Matches(iDevID, strCompositeID, iWindowID))
            return info.bCycle;
    }
    return false;
}

void VideoWallManager::SetWindowCycleStatus(int64_t iDevID, QString strCompositeID, int iWindowID, bool bCycle)
{
    wkl::DAutoLock lock(m_pMutex.get());
    for (VideoWallWindowInfo& info : m_vecWindowInfo) {
        if (info.Matches(iDevID, strCompositeID, iWindowID))
            info.bCycle = bCycle;
    }
}

// An unknown window reads as mode 1.
int VideoWallManager::GetWindowWorkMode(int64_t iDevID, QString strCompositeID, int iWindowID)
{
    wkl::DAutoLock lock(m_pMutex.get());
    for (const VideoWallWindowInfo& info : m_vecWindowInfo) {
        if (info.Matches(iDevID, strCompositeID, iWindowID))
            return info.iWorkMode;
    }
    return 1;
}

void VideoWallManager::SetWindowWorkMode(int64_t iDevID, QString strCompositeID, int iWindowID, int iWorkMode)
{
    wkl::DAutoLock lock(m_pMutex.get());
    SetWorkModeLocked(iDevID, strCompositeID, iWindowID, iWorkMode);
}

// The caller must hold m_pMutex, as this method takes no lock itself. A window without a record is
// ignored; nothing is added for it.
void VideoWallManager::SetWorkModeLocked(int64_t iDevID, const QString& strCompositeID, int iWindowID, int iWorkMode)
{
    for (VideoWallWindowInfo& info : m_vecWindowInfo) {
        if (info.Matches(iDevID, strCompositeID, iWindowID))
            info.iWorkMode = iWorkMode;
    }
}

bool VideoWallManager::GetWindowAudioStatus(int64_t iDevID, QString strCompositeID, int iWindowID)
{
    wkl::DAutoLock lock(m_pMutex.get());
    for (const VideoWallWindowInfo& info : m_vecWindowInfo) {
        if (info.Matches(iDevID, strCompositeID, iWindowID))
            return info.bAudio;
    }
    return false;
}

void VideoWallManager::SetWindowTourSources(int64_t iDevID, QString strCompositeID, int iWindowID,
                                            const std::vector<MeridLogic::VideoWallSource_t>& vecSources)
{
    wkl::DAutoLock lock(m_pMutex.get());
    for (VideoWallWindowInfo& info : m_vecWindowInfo) {
        if (!info.Matches(iDevID, strCompositeID, iWindowID))
            continue;
        info.vecTourSource = vecSources;
        // The device type is asked for with m_pMutex held, and is -1 when there is no device
        // manager, in which case the fallback below is not taken.
        MeridLogic::IDeviceManager* devices = Devices();
        const int type = devices ? devices->GetDeviceType(iDevID) : -1;
        // For types 7 and 9 an empty list is replaced by the bound source, if that is valid, and
        // the PTZ state starts over. On other types the list simply stays empty and the PTZ state
        // is kept.
        if (vecSources.empty() && (type == 7 || type == 9)) {
            // With no tour list the window still shows its bound source: that one is its list.
            info.vecTourSource.clear();
            info.stPtzState = PTZStateInfo();
            MeridLogic::VideoWallSource_t bound;
            // GetWindowSource takes m_pMutex again while this method holds it, so the mutex must
            // let its owning thread lock it a second time.
            GetWindowSource(iDevID, strCompositeID, iWindowID, bound);
            if (bound.bValid)
                info.vecTourSource.push_back(bound);
        }
    }
}

// Replaces vecSources with a copy of the window's list. Without a matching record vecSources is
// left untouched, so the caller should pass it in empty to recognise that case.
void VideoWallManager::GetWindowTourSources(int64_t iDevID, QString strCompositeID, int iWindowID,
                                            std::vector<MeridLogic::VideoWallSource_t>& vecSources)
{
    wkl::DAutoLock lock(m_pMutex.get());
    for (const VideoWallWindowInfo& info : m_vecWindowInfo) {
        if (info.Matches(iDevID, strCompositeID, iWindowID))
            vecSources = info.vecTourSource;
    }
}

// Empties the tour and resets the PTZ state but keeps the bound source in stSource. Unlike
// SetWindowTourSources with an empty list, it does not put that source back into the tour on any
// device type.
void VideoWallManager::ClearWindowTour(int64_t iDevID, QString strCompositeID, int iWindowID)
{
    wkl::DAutoLock lock(m_pMutex.get());
    for (VideoWallWindowInfo& info : m_vecWindowInfo) {
        if (info.Matches(iDevID, strCompositeID, iWindowID)) {
            info.vecTourSource.clear();
            info.stPtzState = PTZStateInfo();
        }
    }
}

void VideoWallManager::SetWindowSource(int64_t iDevID, QString strCompositeID, int iWindowID,
                                       const MeridLogic::VideoWallSource_t& stSource, bool bResetTour)
{
    wkl::DAutoLock lock(m_pMutex.get());
    for (VideoWallWindowInfo& info : m_vecWindowInfo) {
        if (!info.Matches(iDevID, strCompositeID, iWindowID))
            continue;
        info.stSource = stSource;
        // With bResetTour the tour becomes just the new source, or empty if that source is not
        // valid, and the PTZ state starts over. Without it only the bound source changes, so a
        // running tour keeps its list and PTZ state.
        if (bResetTour) {
            info.vecTourSource.clear();
            info.stPtzState = PTZStateInfo();
            if (stSource.bValid)
                info.vecTourSource.push_back(stSource);
        }
    }
}

// stSource is written only when a record matches; otherwise it keeps what the caller put in, so a
// default source there means "none" after the call.
void VideoWallManager::GetWindowSource(int64_t iDevID, QString strCompositeID, int iWindowID,
                                       MeridLogic::VideoWallSource_t& stSource)
{
    wkl::DAutoLock lock(m_pMutex.get());
    for (const VideoWallWindowInfo& info : m_vecWindowInfo) {
        if (info.Matches(iDevID, strCompositeID, iWindowID))
            stSource = info.stSource;
    }
}

// As with the source, state keeps the caller's value when the window has no record.
void VideoWallManager::GetWindowPtzState(int64_t iDevID, QString strCompositeID, int iWindowID, PTZStateInfo& state)
{
    wkl::DAutoLock lock(m_pMutex.get());
    for (const VideoWallWindowInfo& info : m_vecWindowInfo) {
        if (info.Matches(iDevID, strCompositeID, iWindowID))
            state = info.stPtzState;
    }
}

void VideoWallManager::SetWindowPtzState(int64_t iDevID, QString strCompositeID, int iWindowID,
                                         const PTZStateInfo& state)
{
    wkl::DAutoLock lock(m_pMutex.get());
    for (VideoWallWindowInfo& info : m_vecWindowInfo) {
        if (info.Matches(iDevID, strCompositeID, iWindowID))
            info.stPtzState = state;
    }
}

// The copy is made under the lock, so the caller can walk it freely; later changes to the records
// do not show in it.
std::vector<VideoWallWindowInfo> VideoWallManager::GetWindowInfos()
{
    wkl::DAutoLock lock(m_pMutex.get());
    return m_vecWindowInfo;
}

int VideoWallManager::GetCurrentLayoutID()
{
    wkl::DAutoLock lock(m_pMutex.get());
    return m_iCurrentLayoutID;
}

// ---- events (library's thread) ----------------------------------------------------------------------------

int VideoWallManager::ResponseEvent(const MeridLogic::LogicEvent* event)
{
    using namespace MeridLogic;
    // Events of module 3 are dropped before any cast. The casts below rely on the event id alone
    // to tell the concrete event type.
    if (!event || event->m_module == 3)
        return 0;
    const bool ok = event->m_result == 0;
    switch (event->m_eventId) {
    case EventDeviceDeleted:
        // The event id is not enough here: the deletion is passed on only when it comes from
        // module 1, the one NotifyEvent listens to as well.
        if (event->m_module == 1)
            emit SignalDeleteDevice(event->m_result, static_cast<const DeviceDeletedEvent*>(event)->m_deviceId);
        break;
    case EventVideoWallsLoaded:
        emit SignalLoadAllWall();
        break;
    case EventVideoWallReloaded:
        emit SignalUpdateAllWall(static_cast<const VideoWallEvent*>(event)->m_deviceId);
        break;
    case EventVideoWallStatusReported: {
        const auto* e = static_cast<const VideoWallStatusEvent*>(event);
        std::vector<VideoWallLayoutStatus_t> status;
        // The list is copied out of the event because the signal may be delivered later on another
        // thread. On failure the signal still goes out, with the error code and an empty list.
        if (ok && e->m_status)
            status = *e->m_status;
        emit SignalUpdateWallStatus(event->m_result, e->m_deviceId, status);
        break;
    }
    case EventVideoWallScenesReported: {
        const auto* e = static_cast<const VideoWallScenesEvent*>(event);
        std::vector<VideoWallScene_t> scenes;
        if (ok && e->m_scenes)
            scenes = *e->m_scenes;
        // A successful report replaces all the records, also those of other devices, and sets the
        // current layout. Only ids and the bound source come from the report; cycle, work mode,
        // audio, tour and PTZ state fall back to the defaults of VideoWallWindowInfo. A failed
        // report keeps the old records, while a successful one without a scene list leaves none.
        if (ok) {
            wkl::DAutoLock lock(m_pMutex.get());
            m_iCurrentLayoutID = e->m_layoutId;
            m_vecWindowInfo.clear();
            for (const VideoWallScene_t& scene : scenes) {
                for (const VideoWallWindow_t& window : scene.vecWindows) {
                    VideoWallWindowInfo info;
                    info.iDevID = e->m_deviceId;
                    info.strCompositeID = QString::fromUtf8(scene.strCompositeID.c_str());
                    info.iWindowID = window.iWindowID;
                    info.stSource = window.stSource;
                    m_vecWindowInfo.push_back(info);
                }
            }
        }
        // The block above has ended, so the lock is free when slots run; a directly connected slot
        // on another thread's data would otherwise hold up users of the records.
        emit SignalGetScene(event->m_result, e->m_deviceId, e->m_layoutId, scenes);
        break;
    }
    case EventVideoWallWindowCycleChanged: {
        const auto* e = static_cast<const VideoWallWindowFlagEvent*>(event);
        const QString composite = QString::fromUtf8(e->m_compositeId.c_str());
        // On failure the stored flag stays as it was, yet the signal is still emitted. It carries
        // neither result nor flag, so the state in force has to be read with GetWindowCycleStatus.
        if (ok)
            SetWindowCycleStatus(e->m_deviceId, composite, e->m_windowId, e->m_flag);
        emit SignalUpdateWindowCycleStatus(e->m_deviceId, composite, e->m_windowId);
        break;
    }
    case EventVideoWallWindowModeReported:
    case EventVideoWallWindowModeSet: {
        const auto* e = static_cast<const VideoWallWindowModeEvent*>(event);
        const QString composite = QString::fromUtf8(e->m_compositeId.c_str());
        // Both events store the mode, but only the answer to a set request is announced; a
        // reported mode changes the record silently.
        if (ok)
            SetWindowWorkMode(e->m_deviceId, composite, e->m_windowId, e->m_workMode);
        if (event->m_eventId == EventVideoWallWindowModeSet)
            emit SignalSetWindowWorkMode(event->m_result, e->m_deviceId, composite, e->m_windowId);
        break;
    }
    case EventVideoWallWindowAudioReported: {
        const auto* e = static_cast<const VideoWallAudioListEvent*>(event);
        const QString composite = QString::fromUtf8(e->m_compositeId.c_str());
        if (ok && e->m_audio) {
            // The list is copied before the lock is taken, which keeps the locked part to the
            // matching of entries to records. Windows missing from the list keep their audio flag,
            // and entries without a record are ignored.
            const std::vector<VideoWallWindowAudio_t> audio = *e->m_audio;
            wkl::DAutoLock lock(m_pMutex.get());
            for (const VideoWallWindowAudio_t& entry : audio) {
                for (VideoWallWindowInfo& info : m_vecWindowInfo) {
                    if (info.Matches(e->m_deviceId, composite, entry.iWindowID))
                        info.bAudio = entry.bAudio;
                }
            }
        }
        emit SignalUpdateWindowAudioStatus(event->m_result, e->m_deviceId, composite);
        break;
    }
    case EventVideoWallWindowAudioSet: {
        const auto* e = static_cast<const VideoWallWindowFlagEvent*>(event);
        const QString composite = QString::fromUtf8(e->m_compositeId.c_str());
        // The record changes only on success, whereas the signal below carries the event's flag
        // even on failure, so receivers have to check the result before using it.
        if (ok) {
            wkl::DAutoLock lock(m_pMutex.get());
            for (VideoWallWindowInfo& info : m_vecWindowInfo) {
                if (info.Matches(e->m_deviceId, composite, e->m_windowId))
                    info.bAudio = e->m_flag;
            }
        }
        emit SignalEnableWindowAudioStatus(event->m_result, e->m_deviceId, composite, e->m_windowId, e->m_flag);
        break;
    }
    default:
        break;
    }
    return 0;
}

int VideoWallManager::NotifyEvent(const MeridLogic::LogicEvent* event)
{
    using namespace MeridLogic;
    // Only device events, those of module 1, are handled here.
    if (!event || event->m_module != 1)
        return 0;
    if (event->m_eventId == EventDeviceOnlineStateChanged) {
        const auto* e = static_cast<const DeviceOnlineStateChangedEvent*>(event);
        // Going offline emits both signals. Coming online emits only SignalPreviewDeviceOffline,
        // with true as its second argument.
        if (!e->m_online)
            emit SignalDeviceOffline(e->m_deviceId);
        emit SignalPreviewDeviceOffline(e->m_deviceId, e->m_online);
    } else if (event->m_eventId == EventDeviceInfoChanged) {
        const auto* e = static_cast<const DeviceInfoChangedEvent*>(event);
        // An event without a device gives type -1, which matches neither branch, so nothing is
        // emitted.
        const int type = e->m_device ? e->m_device->GetDeviceType() : -1;
        if (IsWallDeviceType(type))
            emit SignalDeviceUpdateFinished(e->m_deviceId);
        else if (type == kAlarmHostType)
            emit SignalDealAlarmhostTree();
    }
    return 0;
}

// ---- GUI thread ----------------------------------------------------------------------------------------

void VideoWallManager::OnDealWithDeviceUpdateFinished(int64_t iDevID)
{
    // Asks for a reload of just the changed device's wall, on this object's thread rather than
    // inside the library's callback.
    if (MeridLogic::IVideoWallManager* module = Module())
        module->ReloadVideoWall(iDevID);
}

// Runs after the stored walls are loaded and asks for a reload of each wall device that is online
// at that moment. Offline devices are passed over, so their walls stay as loaded from the file.
void VideoWallManager::OnDealWithLoadAllWall()
{
    MeridLogic::IVideoWallManager* module = Module();
    MeridLogic::IDeviceManager* devices = Devices();
    if (!module || !devices)
        return;
    std::vector<MeridLogic::LogicDeviceInfo> map;
    devices->GetDeviceMap(map);
    for (const MeridLogic::LogicDeviceInfo& device : map) {
        const int type = devices->GetDeviceType(device.m_id);
        const bool online = devices->IsDeviceOnline(device.m_id);
        if (online && IsWallDeviceType(type))
            module->ReloadVideoWall(device.m_id);
    }
}

/*
 * Brings up a simulated site with two wall devices and keeps a record of the events the logic
 * library sends. The constructor goes in a fixed order: folder, environment, site, login, library,
 * then the devices, whose ids stay -1 when the site or the library did not start, so that Ready()
 * is false. Devices() and Module() ask the running library on each call and belong between its
 * Init and UnInstance. WallEventLog works on its own: Add turns an event into an Entry and stores
 * it under a mutex, because events arrive on the library's thread while tests read on theirs.
 */
#include "support/videowallsite.h"

#include <QtTest>

#include "meridlogic/idevicemanager.h"
#include "meridlogic/ilogicmodules.h"
#include "meridlogic/meridlogic.h"
#include "meridlogic/meridlogicevents.h"
#include "meridmodel/grouptreemodel.h"
#include "orbsdk/iorbsdkmodules.h"
#include "qtalclientapp.h"
#include "View/Common/userright.h"
#include "support/devicechannelkey.h"

namespace {

// The default site, or a copy of it whose split decoder drives several walls.
QString SitePath(bool multiWallDecoder, QTemporaryDir& dir)
{
    return multiWallDecoder ? VideoWallSite::MultiWallDecoderSite(dir) : QString();
}

} // namespace

QString VideoWallSite::MultiWallDecoderSite(QTemporaryDir& dir)
{
    QFile source(SimSiteFixture::DefaultSitePath());
    if (!source.open(QIODevice::ReadOnly))
        return QString();
    QByteArray xml = source.readAll();
    // Plain text replacement, with no XML parsing: the new attribute goes right behind the
    // decoder's serial attribute, and the rest of the file stays byte for byte as it was.
    xml.replace(QByteArray("serial=\"") + VideoWallSite::kDecoderSerial + '"',
                QByteArray("serial=\"") + VideoWallSite::kDecoderSerial + "\" multiWall=\"true\"");
    QFile copy(dir.filePath(QStringLiteral("SimSite.xml")));
    if (!copy.open(QIODevice::WriteOnly) || copy.write(xml) != xml.size())
        return QString();
    // The file is closed, and with that flushed, when copy goes out of scope, before the caller
    // can open the path.
    return copy.fileName();
}

// Members are initialised in the order the class declares them, so the folder exists before
// SitePath writes the site's copy into it.
VideoWallSite::VideoWallSite(bool multiWallDecoder)
    : m_siteDir(new QTemporaryDir)
    , m_env(new KorvaneTestEnv)
    , m_site(new SimSiteFixture(SitePath(multiWallDecoder, *m_siteDir)))
{
    m_login.reset(new AdministratorLogin);
    if (!m_site->Loaded() || MeridLogic::MeridLogic::Instance()->Init(nullptr, "key") != 0)
        return;
    MeridLogic::IDeviceManager* devices = Devices();
    devices->LoadOrganization((m_env->ConfigDir() + QStringLiteral("/Organization/Organization.xml")).toLocal8Bit().toStdString());
    devices->LoadDevices();
    // The module gets its device manager, and the application object both pointers, before the
    // first device is added.
    Module()->SetDeviceManager(devices);
    TalClientApp().m_pDeviceManager = devices;
    TalClientApp().m_pVideoWallManager = Module();
    m_decoder = AddOnline("192.168.1.150");
    m_controller = AddOnline("192.168.1.160");
}

// The model is built on Devices(), so the library must be running by now.
void VideoWallSite::UseGroupTreeModel()
{
    m_groupTree.reset(new MeridModel::GroupTreeModel(Devices(), 1));
    TalClientApp().m_pGroupTreeModel = m_groupTree.get();
}

// The application object's pointers are cleared before the library they lead into is shut down,
// and the tree model goes while its device manager is still there. Login, site and environment
// then follow in the reverse of their creation. The folder is left to the member destruction after
// this body, so it outlives the site that was loaded from it.
VideoWallSite::~VideoWallSite()
{
    TalClientApp().m_pDeviceManager = nullptr;
    TalClientApp().m_pVideoWallManager = nullptr;
    if (m_groupTree) {
        TalClientApp().m_pGroupTreeModel = nullptr;
        m_groupTree.reset();
    }
    MeridLogic::MeridLogic::UnInstance();
    m_login.reset();
    m_site.reset();
    m_env.reset();
}

bool VideoWallSite::WithdrawWallRight()
{
    OrbSdk::IORBSDKUserManager* users = TalClientApp().m_pSdkUserManager;
    int userId = -1;
    quint32 roleId = 0;
    uint32_t rights = 0;
    if (users == nullptr || !GetLoginUserAndRole(userId, roleId) || users->GetUserRights(userId, &rights) != 0)
        return false;
    // The rights are written back less one bit: if that bit were 0x4, rights of 0xD would become
    // 0x9 and the others stay. The last check asks the client's own right test, so true means that
    // the client sees the change as well.
    return users->SetUserMenuRights(userId, rights & ~kRightVideoWall) == 0 && !CheckUserRight(kRightVideoWall);
}

MeridLogic::IDeviceManager* VideoWallSite::Devices() const
{
    // The cast gives null when the library has no such module or one of another type.
    return dynamic_cast<MeridLogic::IDeviceManager*>(MeridLogic::MeridLogic::Instance()->GetLogicMdl(1));
}

MeridLogic::IVideoWallManager* VideoWallSite::Module() const
{
    return dynamic_cast<MeridLogic::IVideoWallManager*>(MeridLogic::MeridLogic::Instance()->GetLogicMdl(4));
}

// AddDevice hands back no id, so the new one is recognised by the list growing: with ids 5 and 6
// before and 5, 6, 7 after, the last one, 7, is taken. This relies on new ids standing at the end
// and on one device being added at a time.
int64_t VideoWallSite::AddOnline(const char* address)
{
    MeridLogic::IDeviceManager* devices = Devices();
    std::vector<int64_t> before;
    // Taken before the add, since the device may be listed as soon as that call returns.
    devices->GetAllDevices(before);
    if (devices->AddDevice(1, address, address, 37777, "admin", "Admin@1234", 1, 0) != 0)
        return -1;
    int64_t id = -1;
    const bool online = QTest::qWaitFor([&] {
        std::vector<int64_t> ids;
        devices->GetAllDevices(ids);
        if (ids.size() > before.size())
            id = ids.back();
        // Being online is not enough: the wait also covers the time until the device's type is
        // known.
        return id > 0 && devices->IsDeviceOnline(id) && devices->GetDeviceType(id) > 0;
    }, KorvaneTest::WaitMs(5000));
    return online ? id : -1;
}

int64_t VideoWallSite::VideoChannelOf(int64_t device, int number) const
{
    return DeviceChannelKey(Devices(), device, MeridLogic::ChannelVideo, number);
}

// Needs no running site; the source carries its device's address and login itself, and that device
// is not one the constructor adds.
MeridLogic::VideoWallSource_t VideoWallSite::CameraSource(int channel, int stayTime)
{
    MeridLogic::VideoWallSource_t source;
    source.bValid = true;
    source.strIP = "192.168.1.108";
    source.iPort = 37777;
    source.strUserName = "admin";
    source.strPassword = "Admin@1234";
    source.iChannel = channel;
    source.iStreamType = 0;
    source.iStayTime = stayTime;
    return source;
}

// The event's id decides which class the event is cast to. The casts are unchecked, so a new id
// must go to a case whose class really is the one the library sends with it. Fields an event does
// not carry keep the defaults of Entry. The Entry holds copies and none of the event's pointers,
// so it can be read after the event is gone.
int WallEventLog::Add(const MeridLogic::LogicEvent* event, int kind)
{
    using namespace MeridLogic;
    Entry entry;
    entry.kind = kind;
    entry.id = event->m_eventId;
    entry.result = event->m_result;
    const int id = event->m_eventId;
    // Takes the common base of the screen events, so each such case can pass its own event type.
    const auto screen = [&](const VideoWallScreenEvent* e) {
        entry.device = e->m_deviceId;
        entry.composite = e->m_compositeId;
    };
    switch (id) {
    case EventDeviceOnlineStateChanged: {
        const auto* e = static_cast<const DeviceOnlineStateChangedEvent*>(event);
        entry.device = e->m_deviceId;
        entry.online = e->m_online;
        break;
    }
    case EventVideoWallsLoaded:
    case EventVideoWallReloaded:
        entry.device = static_cast<const VideoWallEvent*>(event)->m_deviceId;
        break;
    case EventVideoWallAdded: {
        const auto* e = static_cast<const VideoWallAddedEvent*>(event);
        entry.device = e->m_deviceId;
        entry.layout = e->m_layoutId;
        // An added event without a wall still has its layout, and only the name stays empty.
        entry.name = e->m_wall ? e->m_wall->strName : std::string();
        break;
    }
    case EventVideoWallModified: {
        const auto* e = static_cast<const VideoWallModifiedEvent*>(event);
        entry.device = e->m_deviceId;
        // The layout comes from the wall itself here, so a missing wall gives -1, unlike the 0 of
        // an entry without a layout.
        entry.layout = e->m_wall ? e->m_wall->iLayoutID : -1;
        entry.name = e->m_wall ? e->m_wall->strName : std::string();
        // Two flags in one number: 1 for m_deleteSchemes, 2 for m_deleteSuccess, so both together
        // read 3.
        entry.value = (e->m_deleteSchemes ? 1 : 0) | (e->m_deleteSuccess ? 2 : 0);
        break;
    }
    case EventVideoWallDeleted:
    case EventVideoWallEnabled:
    case EventVideoWallWindowsCleared:
    case EventVideoWallPlanLoaded:
    case EventVideoWallPlanTourEnabled: {
        const auto* e = static_cast<const VideoWallLayoutEvent*>(event);
        entry.device = e->m_deviceId;
        entry.layout = e->m_layoutId;
        entry.value = e->m_enable;
        break;
    }
    case EventVideoWallScenesReported: {
        const auto* e = static_cast<const VideoWallScenesEvent*>(event);
        entry.device = e->m_deviceId;
        entry.layout = e->m_layoutId;
        // The list is read only from a successful answer. After a failure scenes is empty too, so
        // result has to be looked at before an empty list is taken for "no scenes".
        if (e->m_result == 0)
            entry.scenes = *e->m_scenes;
        break;
    }
    case EventVideoWallSplitCapsReported: {
        const auto* e = static_cast<const VideoWallSplitCapsEvent*>(event);
        screen(e);
        if (e->m_result == 0)
            entry.ints = *e->m_caps;
        break;
    }
    case EventVideoWallSplitModeSet: {
        const auto* e = static_cast<const VideoWallSplitModeEvent*>(event);
        screen(e);
        entry.value = e->m_splitMode;
        break;
    }
    case EventVideoWallWindowsOpened: {
        const auto* e = static_cast<const VideoWallWindowsOpenedEvent*>(event);
        screen(e);
        if (e->m_result == 0) {
            entry.ints = *e->m_replaced;
            entry.windows = *e->m_windows;
        }
        break;
    }
    case EventVideoWallWindowClosed:
    case EventVideoWallWindowSourcesCleared: {
        const auto* e = static_cast<const VideoWallWindowEvent*>(event);
        screen(e);
        entry.window = e->m_windowId;
        break;
    }
    case EventVideoWallWindowTourEnabled:
    case EventVideoWallWindowCycleChanged:
    case EventVideoWallWindowAudioSet: {
        const auto* e = static_cast<const VideoWallWindowFlagEvent*>(event);
        screen(e);
        entry.window = e->m_windowId;
        // The flag of tour, cycle or audio alike; the entry's id tells which one it is.
        entry.value = e->m_flag;
        break;
    }
    case EventVideoWallWindowModeReported:
    case EventVideoWallWindowModeSet: {
        const auto* e = static_cast<const VideoWallWindowModeEvent*>(event);
        screen(e);
        entry.window = e->m_windowId;
        entry.value = e->m_workMode;
        break;
    }
    case EventVideoWallWindowMoved: {
        const auto* e = static_cast<const VideoWallWindowMovedEvent*>(event);
        screen(e);
        entry.window = e->m_windowId;
        entry.rect = *e->m_rect;
        break;
    }
    case EventVideoWallWindowRaised:
    case EventVideoWallWindowLowered: {
        const auto* e = static_cast<const VideoWallZOrderEvent*>(event);
        screen(e);
        entry.window = e->m_windowId;
        if (e->m_result == 0) {
            for (const VideoWallZOrder_t& z : *e->m_order) {
                // Only the id and the z-order of these windows are filled in, in the order the
                // library gives; their other fields say nothing about the real window.
                VideoWallWindow_t w;
                w.iWindowID = z.iWindowID;
                w.iZOrder = z.iZOrder;
                entry.windows.push_back(w);
            }
        }
        break;
    }
    case EventVideoWallWindowSourceBound:
    case EventVideoWallWindowTourSourceChanged: {
        const auto* e = static_cast<const VideoWallSourceEvent*>(event);
        screen(e);
        entry.window = e->m_windowId;
        // A single source goes into the same list as the reported ones, so a test reads it as
        // sources[0].
        entry.sources.push_back(*e->m_source);
        break;
    }
    case EventVideoWallWindowSourcesReported:
    case EventVideoWallWindowTourListSet: {
        const auto* e = static_cast<const VideoWallSourceListEvent*>(event);
        screen(e);
        entry.window = e->m_windowId;
        if (e->m_result == 0)
            entry.sources = *e->m_sources;
        break;
    }
    case EventVideoWallPlanNamesLoaded:
    case EventVideoWallPlanTourReported:
    case EventVideoWallPlanTourSet: {
        const auto* e = static_cast<const VideoWallPlanListEvent*>(event);
        entry.device = e->m_deviceId;
        entry.layout = e->m_layoutId;
        entry.value = e->m_interval;
        if (e->m_result == 0)
            entry.names = *e->m_names;
        break;
    }
    case EventVideoWallPlanSaved:
    case EventVideoWallPlanRenamed:
    case EventVideoWallPlanDeleted:
    case EventVideoWallPlanChanged: {
        const auto* e = static_cast<const VideoWallPlanNameEvent*>(event);
        entry.device = e->m_deviceId;
        entry.layout = e->m_layoutId;
        entry.name = e->m_planName;
        entry.newName = e->m_newName;
        break;
    }
    case EventVideoWallPlanCycleChanged: {
        const auto* e = static_cast<const VideoWallPlanCycleEvent*>(event);
        entry.device = e->m_deviceId;
        entry.layout = e->m_layoutId;
        entry.name = e->m_planName;
        entry.value = e->m_enable;
        break;
    }
    // An id without a case is still recorded with its kind, id and result, so Count() and Last()
    // find it.
    default:
        break;
    }
    // Locked only for the append: the copying above works on local data and need not hold up a
    // reader.
    std::lock_guard<std::mutex> lock(m_mutex);
    m_entries.push_back(entry);
    return 0;
}

// Returns a copy made under the lock, so the caller can walk through it while further events
// arrive.
std::vector<WallEventLog::Entry> WallEventLog::Entries() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_entries;
}

// Answers and notifications count alike: one of each with the same id gives 2.
int WallEventLog::Count(int id) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return static_cast<int>(std::count_if(m_entries.begin(), m_entries.end(), [id](const Entry& e) { return e.id == id; }));
}

WallEventLog::Entry WallEventLog::Last(int id) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    for (auto it = m_entries.rbegin(); it != m_entries.rend(); ++it) {
        if (it->id == id)
            return *it;
    }
    // The empty entry has result 0 like a success, so the id is what tells that nothing was found.
    return Entry();
}

void WallEventLog::Clear()
{
    // An event still being copied in Add at this moment is appended after the clearing.
    std::lock_guard<std::mutex> lock(m_mutex);
    m_entries.clear();
}

#include "meridlogic/clogicmodules.h"

#include <algorithm>
#include <cstring>

#include <QDateTime>
#include <QDir>
#include <QImage>

#include "sim/simframe.h"

#include "meridcomponent/ccurrentstate.h"
#include "meridlogic/idevicemanager.h"
#include "sim/simframe.h"
#include "sim/simsite.h"
#include "wkl/dprintlog.h"
#include "os/oswholefile.h"

namespace MeridLogic {

int CAccessControl::SetDataPath(const std::string& utf8Folder, const std::string& reserved)
{
    (void)reserved;
    const QString folder = QString::fromUtf8(utf8Folder.c_str()).replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (folder.isEmpty() || !QDir().mkpath(folder)) {
        WKL_ERROR("Access-control data folder %s cannot be used", utf8Folder.c_str());
        return -1;
    }
    std::lock_guard<std::mutex> lock(m_mutex);
    m_dataPath = folder.toUtf8().toStdString();
    m_stopMonitorLoaded = false;
    ReadStoresLocked();
    return 0;
}

std::string CAccessControl::GetDataPath() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_dataPath;
}

int CAccessControl::OpenDoor(int64_t deviceId, int channel)
{
    return SendDoorCommand(deviceId, channel, true);
}

int CAccessControl::CloseDoor(int64_t deviceId, int channel)
{
    return SendDoorCommand(deviceId, channel, false);
}

// The device switches its door at once; the answer follows a little later, as from a real controller. The
// door's own report of its new state goes out by the site, to whoever listens for access-control events.
int CAccessControl::SendDoorCommand(int64_t deviceId, int channel, bool open)
{
    constexpr int kAnswerDelayMs = 5;
    IDeviceManager* devices = GetDeviceManager();
    LogicDeviceInfo info;
    if (devices == nullptr || devices->GetDeviceInfo(deviceId, info) != 0)
        return -1;
    // An open lets one person through: the controller shuts the door again after its open time.
    Sim::Site* site = Sim::Site::Instance();
    const bool done = devices->IsDeviceOnline(deviceId) && !info.m_serialNumber.empty() &&
                      (open ? site->OpenDoorForPassage(info.m_serialNumber, channel)
                            : site->SetDoorOpen(info.m_serialNumber, channel, false));
    auto event = ObserverHub::Make<DoorCommandEvent>();
    event->m_deviceId = deviceId;
    event->m_channel = channel;
    m_hub.Post(kAnswerDelayMs, event, LogicEventResponse, open ? EventDoorOpened : EventDoorClosed,
               done ? RequestOk : RequestFailed);
    return 0;
}

int CDevConfigManager::GetChannelAbility(int64_t deviceId, int channelNumber, int streamType, ChannelAbility_t* ability)
{
    IDeviceManager* devices = GetDeviceManager();
    if (!ability || !devices || streamType < 0 || streamType > 3 || !devices->IsDeviceOnline(deviceId))
        return -1;
    if (channelNumber < 0 || channelNumber >= devices->GetChannelCount(deviceId, ChannelVideo))
        return -1;
    // The main stream is the full picture; the assist streams are smaller and lighter.
    const bool main = streamType <= 1;
    ability->width = main ? 1920 : 704;
    ability->height = main ? 1080 : 576;
    ability->frameRate = 25;
    ability->bitRateKbps = main ? 4096 : 1024;
    return 0;
}

int CDevConfigManager::SetSnapshotFolder(const std::string& utf8Folder)
{
    QString folder = QString::fromUtf8(utf8Folder.c_str()).replace(QLatin1Char('\\'), QLatin1Char('/'));
    while (folder.size() > 1 && folder.endsWith(QLatin1Char('/')))
        folder.chop(1);
    if (folder.isEmpty() || !QDir().mkpath(folder))
        return -1;
    std::lock_guard<std::mutex> lock(m_mutex);
    m_snapshotFolder = folder.toUtf8().toStdString();
    return 0;
}

// The device takes the picture a little later, as a real one does; the file is the channel's frame of that
// moment. One file per device and channel, replaced whole, so that repeated requests do not fill the folder
// and a reader never sees half a picture.
int CDevConfigManager::RequestSnapshot(int64_t deviceId, int channelNumber)
{
    constexpr int kAnswerDelayMs = 20;
    IDeviceManager* devices = GetDeviceManager();
    std::string folder;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        folder = m_snapshotFolder;
    }
    LogicDeviceInfo info;
    const bool known = devices != nullptr && devices->GetDeviceInfo(deviceId, info) == 0;
    const bool takes = known && !folder.empty() && devices->IsDeviceOnline(deviceId) && channelNumber >= 0 &&
                       channelNumber < devices->GetChannelCount(deviceId, ChannelVideo);
    Sim::DeviceRecord site;
    const bool onSite = takes && Sim::Site::Instance()->FindBySerial(info.m_serialNumber, &site);
    const QString name = QString::fromStdString(onSite ? site.name : info.m_name);
    const QString serial = QString::fromStdString(info.m_serialNumber);
    m_hub.Run(kAnswerDelayMs, [this, deviceId, channelNumber, takes, folder, name, serial] {
        auto event = ObserverHub::Make<SnapshotEvent>();
        event->m_deviceId = deviceId;
        event->m_channel = channelNumber;
        bool stored = false;
        if (takes) {
            const QString path = QStringLiteral("%1/%2_%3.jpg").arg(QString::fromUtf8(folder.c_str())).arg(deviceId).arg(channelNumber);
            const QImage frame = Sim::RenderFrame(name, serial, channelNumber, QDateTime::currentDateTime(), QSize(640, 360));
            Os::WholeFile file(path);
            stored = file.Open() && frame.save(&file, "JPEG", 85) && file.Commit();
            if (stored)
                event->m_picturePath = path.toUtf8().toStdString();
        }
        m_hub.Deliver(event.get(), LogicEventNotify, EventSnapshotTaken, stored ? RequestOk : RequestFailed,
                      event->m_recordSize);
    });
    return 0;
}

namespace {
constexpr int kAlarmHostType = 15;
constexpr int kExternalAlarm = 2;
constexpr int kDefenceArmModeChange = 50;
} // namespace

CAlarmManager::CAlarmManager(Sim::Dispatcher* dispatcher)
    : CLogicModule(dispatcher)
{
    m_siteObserver = Sim::Site::Instance()->AddObserver([this](const Sim::SiteEvent& event) { OnSiteEvent(event); });
}

CAlarmManager::~CAlarmManager()
{
    Sim::Site::Instance()->RemoveObserver(m_siteObserver);
    WatchIntercom(nullptr);
}

void CAlarmManager::OnSiteEvent(const Sim::SiteEvent& event)
{
    if (event.kind == Sim::SiteEvent::SiteReloaded) {
        ForgetCentreCalls();
        return;
    }
    if (event.kind != Sim::SiteEvent::AlarmInputChanged && event.kind != Sim::SiteEvent::DeviceAlarm &&
        event.kind != Sim::SiteEvent::ArmStateChanged)
        return;
    IDeviceManager* devices = GetDeviceManager();
    if (!devices)
        return;
    std::vector<LogicDeviceInfo> map;
    devices->GetDeviceMap(map);
    if (event.kind == Sim::SiteEvent::DeviceAlarm && TakeStationAlarm(event, map))
        return;
    const auto device = std::find_if(map.begin(), map.end(), [&](const LogicDeviceInfo& info) {
        return info.m_serialNumber == event.serialNumber && info.m_typeCode == kAlarmHostType;
    });
    if (device == map.end())
        return;
    auto alarm = ObserverHub::Make<AlarmInputAlarmEvent>();
    alarm->m_deviceId = device->m_id;
    alarm->m_alarmTimeMs = event.timeMs;
    alarm->m_status = event.active ? 1 : 2;
    switch (event.kind) {
    case Sim::SiteEvent::AlarmInputChanged:
        alarm->m_alarmType = kExternalAlarm;
        alarm->m_inputNumber = event.index;
        break;
    case Sim::SiteEvent::DeviceAlarm:
        alarm->m_alarmType = event.alarm.type;
        alarm->m_inputNumber = std::max(0, event.alarm.channel);
        std::strncpy(alarm->m_extraText, event.alarm.extraText.c_str(), sizeof(alarm->m_extraText) - 1);
        break;
    default:
        CCurrentState::Instance()->SetType(event.armState);
        alarm->m_alarmType = kDefenceArmModeChange;
        alarm->m_inputNumber = 0;
        break;
    }
    m_hub.Post(0, alarm, LogicEventNotify, EventAlarmInputAlarm);
}

} // namespace MeridLogic

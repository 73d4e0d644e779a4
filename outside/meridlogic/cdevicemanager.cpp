/*
 * Keeps the device list and carries out what is asked of it: adding, changing, deleting, logging
 * in, searching, cloud queries and the e-map register. A request changes state under m_mutex,
 * saves it and posts an event, while logins and other slower work run later as tasks of m_hub.
 * DoLogin brings a device online, SetOffline and LogoutDevice take it down, and OnSiteEvent reacts
 * to what happens at the site. Methods ending in Locked need m_mutex held. The save mutex and the
 * e-map change mutex are taken before m_mutex, and a device's own lock after it. Tasks hold a
 * pointer to the manager, so Shutdown has to come before its end.
 */
#include "meridlogic/cdevicemanager.h"

#include <algorithm>
#include <atomic>
#include <set>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <pugixml.hpp>

#include "meridlogic/devicestore.h"
#include "meridlogic/emapstore.h"
#include "meridlogic/storefile.h"
#include "netsdk/qxnetsdk.h"
#include "koina/localnvrplace.h"
#include "orbsdk/localnvrlink.h"
#include "orbsdk/iorbsdkentity.h"
#include "sim/simdispatcher.h"
#include "sim/simsite.h"
#include "wkl/dprintlog.h"

namespace MeridLogic {

namespace {
constexpr int kAnswerDelayMs = 5;
constexpr int kModifyIpDelayMs = 40;
constexpr int kCloudDelayMs = 60;
constexpr int kLoginSpacingMs = 5;

std::mutex g_saveMutex;  // one writer of the device list at a time, whichever thread saves

bool SameEndpoint(const LogicDeviceInfo& a, const std::string& address, int port, int connectKind)
{
    // If either side is a cloud entry, both must be, and the serial number held in the address
    // decides alone; ports are ignored. So a cloud entry and a network entry are never taken for
    // the same endpoint, even if they lead to one device.
    if (a.m_connectKind == ConnectByCloudSerial || connectKind == ConnectByCloudSerial)
        return a.m_connectKind == connectKind && a.m_address == address;
    return a.m_address == address && a.m_port == port;
}

// A device is reached by address and port, or by its cloud serial alone.
bool IsReachable(const std::string& address, uint32_t port, int connectKind)
{
    if (address.empty())
        return false;
    // The port counts only for a network address: 0 and anything above 65535 are refused there,
    // while a cloud entry passes with any port.
    return connectKind == ConnectByCloudSerial || (port != 0 && port <= 65535);
}

// The record of one channel of the device; false when the device has no such channel.
bool ChannelOf(const DeviceData& data, int64_t channelId, ChannelRecord& channel)
{
    int64_t deviceId = 0;
    int kind = 0;
    int index = 0;
    // The device id must match as well, or an id of another device would be read against this
    // one's channels.
    if (!DeviceData::SplitChannelId(channelId, &deviceId, &kind, &index) || deviceId != data.info.m_id)
        return false;
    // The channel lists can shrink with a later login, so an id handed out earlier may name a
    // channel that is gone: index 7 of a kind that now has 4 gives false.
    if (index < 0 || index >= data.Count(kind))
        return false;
    channel.m_id = channelId;
    channel.m_deviceId = deviceId;
    channel.m_name = data.ChannelName(kind, index);
    channel.m_number = index;
    channel.m_deviceNumber = index;
    channel.m_kind = kind;
    return true;
}
} // namespace

// Runs inside Update during a login, with the device's lock held. It replaces the earlier values,
// so an ability the device no longer reports goes away.
void ApplyCapabilities(DeviceData& data, const Sim::DeviceRecord& device)
{
    DeviceCaps& caps = data.caps;
    caps.ptz = device.hasPtz;
    // The two focus flags exclude each other: a focus device with pan and tilt sets ptzFocus, one
    // without sets focus, and a device without focus sets neither.
    caps.focus = device.focus && !device.hasPtz;
    caps.ptzFocus = device.focus && device.hasPtz;
    caps.laser = device.laser;
    caps.fishLink = device.fisheye;
    caps.masterSlave = device.masterScenes > 0;
    caps.masterSlaveType = device.masterSlaveType;
    // A device reports an analysis kind only when it has analysis channels: on the others the rule editor
    // would find nothing to read.
    caps.analyseType = device.analyser.present ? device.analyseType : 0;
    caps.assistStreams = device.assistStreams;
    caps.multiPreviewSplits = device.multiPreviewSplits;
    caps.decoderBound = device.decoderBound;
    caps.multiWallDecoder = device.multiWallDecoder;
    caps.fingerprint = device.fingerprint;
    caps.channelValues = device.channelValues;
    data.boundChannels = device.boundChannels;
    data.building = device.building;
    data.unit = device.unit;
    data.buildingText = device.buildingText;
    data.unitText = device.unitText;
    // Emptied first, or each new login would append the same monitors again and raise the channel
    // count.
    data.monitorNames.clear();
    // The name of an indoor monitor is its room number as text, so room 101 becomes "101".
    for (const Sim::SimIndoorMonitor& monitor : device.monitors)
        data.monitorNames.push_back(std::to_string(monitor.room));
}

CDeviceManager::CDeviceManager(Sim::Dispatcher* dispatcher)
    : m_hub(1, dispatcher)
    , m_dispatcher(dispatcher)
{
    // Group 1 and region 1 exist from the start, so a device added before anything is loaded has a
    // group to fall into. SetDefaultName finds them by these ids and names.
    m_organization.push_back({1, -1, "DefaultGroup"});
    RegionInfo_t defaultRegion;
    defaultRegion.m_id = 1;
    defaultRegion.m_name = "DefaultRegion";
    m_regions.push_back(defaultRegion);
    // The site's notification only queues a task, with its own copy of the event because the
    // reference may be gone when the task runs. OnSiteEvent then does its work on the hub.
    m_siteObserver = Sim::Site::Instance()->AddObserver([this](const Sim::SiteEvent& event) {
        m_hub.Run(0, [this, event] { OnSiteEvent(event); });
    });
}

CDeviceManager::~CDeviceManager()
{
    // First stops the tasks and observers that use the list; only then are the list's references
    // dropped. A device someone else still holds lives on until that holder releases it.
    Shutdown();
    std::lock_guard<std::mutex> lock(m_mutex);
    for (CDevice* device : m_devices)
        device->Release();
    m_devices.clear();
}

// The order matters: the observer goes first so that no new site tasks are queued, then the flag
// turns requests away, then the searches stop, and last the hub drops its tasks. A second call
// finds no observer and no searches, so the destructor can call it again.
void CDeviceManager::Shutdown()
{
    if (m_siteObserver) {
        Sim::Site::Instance()->RemoveObserver(m_siteObserver);
        m_siteObserver = 0;
    }
    std::set<int64_t> searches;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_shutdown = true;
        m_sdkEntity = nullptr;
        // Taking the handles out under the lock does two things: answers already queued no longer
        // find their search and are dropped, and the searches can be stopped below without holding
        // m_mutex.
        searches.swap(m_searches);
    }
    // A search's answers reach this object from the site's thread: each is stopped (which waits for an
    // answer being delivered) before the object may go.
    for (const int64_t handle : searches)
        Sim::Site::Instance()->StopSearch(handle);
    // The queued tasks capture this object, so they must not outlive it.
    m_hub.Clear();
}

void CDeviceManager::SetSdkEntity(OrbSdk::IORBSDKEntity* entity)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Devices may have been listed while there was no SDK entity; they are registered now. With a
    // null entity RegisterLocked returns at once.
    m_sdkEntity = entity;
    for (CDevice* device : m_devices)
        RegisterLocked(device->Data());
}

OrbSdk::IORBSDKDevManager* CDeviceManager::SdkDevicesLocked() const
{
    // Null without an entity, and also when the module is absent or of another type, since
    // dynamic_cast then yields null. Both callers test for it.
    return m_sdkEntity ? dynamic_cast<OrbSdk::IORBSDKDevManager*>(
                             m_sdkEntity->GetModule(OrbSdk::ORBSDK_MODULE_DEVMANAGER))
                       : nullptr;
}

// Called when a device is listed, changed or has logged in, and for the whole list when the SDK
// entity arrives. The same device id is therefore handed over repeatedly, each time with the
// latest address, credentials and channels.
void CDeviceManager::RegisterLocked(const DeviceData& data)
{
    OrbSdk::IORBSDKDevManager* sdkDevices = SdkDevicesLocked();
    if (!sdkDevices)
        return;
    const LogicDeviceInfo& info = data.info;
    OrbSdk::SdkDevice_Info login;
    login.nDeviceID = info.m_id;
    login.strAddress = info.m_address;
    login.nPort = info.m_port;
    login.bConnectKind19 = info.m_connectKind == ConnectByCloudSerial;
    // A cloud device is addressed by its serial number, known before any login.
    login.strSerialNumber = info.m_serialNumber.empty() && login.bConnectKind19 ? info.m_address
                                                                                 : info.m_serialNumber;
    login.strUser = info.m_userName;
    login.strPassword = info.m_password;
    // The channel number of video channel i is i, the device's own channel i.
    for (int index = 0; index < data.Count(ChannelVideo); ++index)
        login.vecVideoChannelIDs.push_back(index);
    sdkDevices->AddDevice(login);
}

void CDeviceManager::UnregisterLocked(int64_t deviceId)
{
    if (OrbSdk::IORBSDKDevManager* sdkDevices = SdkDevicesLocked())
        sdkDevices->RemoveDevice(deviceId);
}

void CDeviceManager::SetLimits(int maxOnlineDevices, int maxVideoChannels)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Negative limits become 0. A limit of 0 devices refuses each login, because DoLogin compares
    // with "at least".
    m_maxOnlineDevices = std::max(0, maxOnlineDevices);
    m_maxVideoChannels = std::max(0, maxVideoChannels);
}

void CDeviceManager::SetStorePath(const QString& path)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // LoadDevices and SaveList read this path anew at each call and use the default path while it
    // is empty, so it has to be set before the list is loaded.
    m_storePath = path;
}

// --- start-up ------------------------------------------------------------------------------------------

void CDeviceManager::SetDefaultName(const std::string& key, const std::string& utf8Name)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_defaultNames[key] = utf8Name;
    if (key == "DefaultGroup") {
        for (OrganizationNode& node : m_organization) {
            // Only a node that still has the built-in name is renamed; a name the operator gave is
            // kept. The region below follows the same rule.
            if (node.m_id == 1 && node.m_name == "DefaultGroup")
                node.m_name = utf8Name;
        }
    }
    if (key == "DefaultRegion") {
        for (RegionInfo_t& node : m_regions) {
            if (node.m_id == 1 && node.m_name == "DefaultRegion")
                node.m_name = utf8Name;
        }
    }
}

// A key without a name set for it is returned as it stands. The method takes m_mutex itself, so it
// must not be called with that lock held.
std::string CDeviceManager::DefaultName(const std::string& key) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const auto it = m_defaultNames.find(key);
    return it == m_defaultNames.end() ? key : it->second;
}

void CDeviceManager::SetP2PServer(const std::string& address)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_p2pServer = address;
}

void CDeviceManager::SetNimboServer(const std::string& address)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_nimboServer = address;
}

void CDeviceManager::SetForeignLanguage(bool foreign)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_foreignLanguage = foreign;
}

void CDeviceManager::SetDeviceVersionFilter(const std::string& supported, const std::string& notSupported)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_versionSupported = supported;
    m_versionNotSupported = notSupported;
}

int CDeviceManager::LoadDevices()
{
    QString path;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // The list is loaded once; a later call answers 0 without reading again.
        if (m_loaded)
            return 0;
        path = m_storePath.isEmpty() ? DeviceStore::DefaultPath() : m_storePath;
    }
    std::vector<DeviceData> stored;
    int64_t nextId = 1;
    QString setAside;
    DeviceListState state = DeviceListLoaded;
    {
        // Taken alone, without m_mutex, so queries are not held up while the list is read. Where
        // both are needed, this one comes first, as in SaveList.
        std::lock_guard<std::mutex> saving(g_saveMutex);  // opening may put the list back from its copy
        state = DeviceStore::Open(path, &stored, &nextId, &setAside);
    }
    std::vector<int64_t> toLogin;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_loaded = true;
        m_listState = state;
        m_listSetAside = setAside;
        // The next id never goes down: it is the highest of the current value, the stored one and
        // each loaded device id plus 1. A stored next id of 5 beside a device 9 ends at 10.
        m_nextId = std::max(m_nextId, nextId);
        for (const DeviceData& data : stored) {
            // A device already listed under this id stays, be it one added before loading or an
            // earlier entry of the same list.
            if (FindLocked(data.info.m_id))
                continue;
            // A new device starts with one reference, which from here on belongs to the list.
            m_devices.push_back(new CDevice(data));
            RegisterLocked(data);
            m_nextId = std::max(m_nextId, data.info.m_id + 1);
            if (m_autoLogin)
                toLogin.push_back(data.info.m_id);
        }
    }
    LoadRegionsAndMaps();
    // Queued after the lock is released, by id, so a device deleted before its turn is simply not
    // found.
    QueueLogins(toLogin);
    // Any state other than a normally loaded list answers -1, though the devices that could be
    // read are listed all the same. GetDeviceListState tells which state it was.
    return state == DeviceListLoaded ? 0 : -1;
}

int CDeviceManager::GetDeviceListState(std::string& setAsidePath)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    setAsidePath = m_listSetAside.toLocal8Bit().toStdString();
    return m_listState;
}

void CDeviceManager::SetAutoLogin(bool autoLogin)
{
    std::vector<int64_t> toLogin;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Only the change from off to on queues logins, so setting it again does nothing. Before
        // the list is loaded there is nothing to queue, as LoadDevices looks at the flag itself.
        const bool switchedOn = autoLogin && !m_autoLogin;
        m_autoLogin = autoLogin;
        if (switchedOn && m_loaded) {
            for (CDevice* device : m_devices) {
                // Devices already online are left alone; their ids are gathered under the lock and
                // queued after it.
                if (!device->IsOnline())
                    toLogin.push_back(device->GetId());
            }
        }
    }
    QueueLogins(toLogin);
}

int CDeviceManager::LoadOrganization(const std::string& path)
{
    // Backslashes become slashes, so "a\b.xml" is opened as "a/b.xml".
    const QString file = QString::fromLocal8Bit(path.c_str()).replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QByteArray native = QFile::encodeName(file);
    std::vector<OrganizationNode> nodes;
    bool ok = true;
    if (QFileInfo::exists(file)) {
        pugi::xml_document document;
        // A failed parse and a document without an Organization element both end as an empty node,
        // which the test below treats as unreadable.
        const pugi::xml_node root = document.load_file(native.constData()) ? document.child("Organization")
                                                                           : pugi::xml_node();
        if (!root) {
            // Keep the operator's file as it is; work with the default group until it is mended.
            WKL_ERROR("Organisation file %s cannot be read; using the default group", native.constData());
            ok = false;
        }
        for (const pugi::xml_node group : root.children("Group")) {
            OrganizationNode node;
            node.m_id = group.attribute("id").as_llong(-1);
            node.m_parentId = group.attribute("parent").as_llong(-1);
            node.m_name = group.attribute("name").as_string();
            // A group without an id reads as -1 and is skipped, like any id that is not positive.
            if (node.m_id > 0)
                nodes.push_back(node);
        }
    }
    // Separates "nothing there yet" from "there but unreadable". Only the first leads to writing a
    // new document below; otherwise a damaged one would be overwritten.
    const bool missing = ok && nodes.empty();
    // DefaultName locks m_mutex, so this has to happen before the lock is taken further down.
    if (nodes.empty())
        nodes.push_back({1, -1, DefaultName("DefaultGroup")});
    if (missing) {
        pugi::xml_document document;
        FillOrganizationDocument(document, nodes);
        if (!WriteXmlWhole(document, file)) {
            WKL_ERROR("Organisation file %s cannot be written", native.constData());
            ok = false;
        }
    }
    std::lock_guard<std::mutex> lock(m_mutex);
    // The tree is replaced even after a read or write failure, so there is at least the default
    // group to work with; the result -1 reports the failure.
    m_organization = nodes;
    m_organizationPath = file.toStdString();
    return ok ? 0 : -1;
}

int CDeviceManager::GetOrganizationTree(std::vector<OrganizationNode>& nodes)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    nodes = m_organization;
    return 0;
}

// --- LAN search ----------------------------------------------------------------------------------------

int CDeviceManager::BeginSearch(bool byList, const std::vector<std::string>& addresses)
{
    // The callback must exist before the search starts, yet the handle is known only after the
    // start. The shared holder lets the callback read the handle later, and it lives as long as
    // the last copy of the callback.
    auto holder = std::make_shared<std::atomic<int64_t>>(0);
    auto callback = [this, holder](const Sim::FoundDevice& device) {
        m_hub.Run(0, [this, holder, device] {
            {
                // The handle is registered under this lock before any answer can pass it.
                std::lock_guard<std::mutex> lock(m_mutex);
                // Once StopSearchDevice or Shutdown has taken the handle out, answers still on
                // their way are dropped here.
                if (!m_searches.count(holder->load()))
                    return;
            }
            auto event = ObserverHub::Make<DeviceFoundEvent>();
            event->m_serialNumber = device.serialNumber;
            // The type text stands in when the device gives no model.
            event->m_deviceType = device.model.empty() ? device.typeText : device.model;
            event->m_name = device.name;
            event->m_typeCode = device.typeCode;
            event->m_ip = device.address;
            event->m_port = device.port;
            event->m_subnetMask = device.subnetMask;
            event->m_gateway = device.gateway;
            event->m_mac = device.mac;
            m_hub.Deliver(event.get(), LogicEventNotify, EventDeviceFound, 0, event->m_recordSize);
        });
    };
    int64_t handle = 0;
    {
        // Held from the start of the search until its handle is in the set. Without that, a quick
        // answer would read handle 0 or miss it in the set and be lost; now it waits for the lock.
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_shutdown)
            return -1;
        handle = byList ? Sim::Site::Instance()->StartSearchByAddressList(addresses, callback)
                        : Sim::Site::Instance()->StartSearch(callback);
        holder->store(handle);
        m_searches.insert(handle);
    }
    // The caller learns the handle for StopSearchDevice from this event; the return value only
    // says that the search was started.
    auto event = ObserverHub::Make<DeviceSearchStartedEvent>();
    event->m_searchHandle = handle;
    m_hub.Post(kAnswerDelayMs, event, LogicEventResponse, EventDeviceSearchStarted, 0);
    return 0;
}

int CDeviceManager::StartSearchDevice()
{
    return BeginSearch(false, {});
}

int CDeviceManager::StopSearchDevice(int64_t searchHandle)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // An unknown handle answers -1, and so does stopping the same search twice.
        if (!m_searches.erase(searchHandle))
            return -1;
    }
    // Called after m_mutex is released, as in Shutdown, because it may wait for an answer that is
    // being delivered.
    Sim::Site::Instance()->StopSearch(searchHandle);
    return 0;
}

int CDeviceManager::SearchDeviceByIPList(const std::string& localAddress, const std::vector<std::string>& addresses)
{
    (void)localAddress;  // every simulated device answers a unicast probe, whichever interface sends it
    return BeginSearch(true, addresses);
}

int CDeviceManager::ModifyDeviceIP(const std::string& currentIp, uint32_t port, const std::string& userName,
                                   const std::string& password, const DeviceNetConfig& newConfig)
{
    // The arguments are captured by value because the caller's strings may be gone when the task
    // runs. The method answers 0 at once, and the real outcome travels in the event.
    m_hub.Run(kModifyIpDelayMs, [this, currentIp, port, userName, password, newConfig] {
        // Only the site is asked to change the address. The record of a listed device is not
        // touched here; OnSiteEvent handles the address change the site reports.
        const int result = Sim::Site::Instance()->ChangeAddress(newConfig.m_mac, currentIp, static_cast<int>(port),
                                                                userName, password, newConfig.m_ip,
                                                                newConfig.m_subnetMask, newConfig.m_gateway);
        DeviceIPModifiedEvent event;
        event.m_requestIp = currentIp;
        event.m_mac = newConfig.m_mac;
        event.m_userName = userName;
        event.m_port = port;
        event.m_newConfigData = newConfig;
        // Points into the event itself, so it is valid only while this local event exists.
        event.m_newConfig = &event.m_newConfigData;
        m_hub.Deliver(&event, LogicEventResponse, EventDeviceIPModified, result,
                      static_cast<int32_t>(sizeof(DeviceIPModifiedEvent)));
    });
    return 0;
}

// --- the device list -----------------------------------------------------------------------------------

CDevice* CDeviceManager::FindLocked(int64_t deviceId) const
{
    // Needs m_mutex. The pointer returned carries no reference of its own: to use the device after
    // unlocking, call AddRef before the lock goes, as DoLogin does.
    for (CDevice* device : m_devices) {
        if (device->GetId() == deviceId)
            return device;
    }
    return nullptr;
}

// Also used for refusals, when the device may not be listed at all; that is why the values come
// from the record passed in and not from the list.
void CDeviceManager::PostChanged(int eventId, int result, const DeviceData& data)
{
    auto event = ObserverHub::Make<DeviceChangedEvent>();
    event->m_deviceId = data.info.m_id;
    event->m_name = data.info.m_name;
    event->m_organizationId = data.info.m_groupId;
    event->m_address = data.info.m_address;
    event->m_port = data.info.m_port;
    event->m_connectKind = data.info.m_connectKind;
    m_hub.Post(kAnswerDelayMs, event, LogicEventResponse, eventId, result);
}

// Checks the request, lists the device under a new id, saves, then queues the login. A result of 0
// means the device is listed; whether it can be logged in follows as an online-state event. A
// refusal posts the same event type with its result code, except after Shutdown, when only -1 is
// returned.
int CDeviceManager::AddDevice(int64_t organizationId, const std::string& name, const std::string& address,
                              uint32_t port, const std::string& userName, const std::string& password, int protocol,
                              int connectKind)
{
    DeviceData data;
    // A device without a name is listed under its address.
    data.info.m_name = name.empty() ? address : name;
    data.info.m_address = address;
    data.info.m_port = static_cast<int>(port);
    data.info.m_userName = userName;
    data.info.m_password = password;
    data.info.m_protocol = protocol;
    data.info.m_connectKind = connectKind;
    data.info.m_groupId = organizationId;

    int result = RequestOk;
    if (!IsReachable(address, port, connectKind))
        result = RequestFailed;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_shutdown)
            return -1;
        if (result == RequestOk) {
            for (CDevice* device : m_devices) {
                if (SameEndpoint(device->Data().info, address, data.info.m_port, connectKind))
                    result = RequestAlreadyExists;
            }
        }
        // Every id up to the last one a channel id can hold has been given out.
        if (result == RequestOk && m_nextId > DeviceData::kMaxDeviceId)
            result = RequestFailed;
        if (result == RequestOk) {
            // An unknown group is replaced by the first one in the tree, so the device does not
            // hang under a node that does not exist.
            const bool groupKnown = std::any_of(m_organization.begin(), m_organization.end(),
                                                [&](const OrganizationNode& n) { return n.m_id == organizationId; });
            if (!groupKnown)
                data.info.m_groupId = m_organization.empty() ? 1 : m_organization.front().m_id;
            // The id is used up only by an accepted device; a refused request leaves the counter
            // alone.
            data.info.m_id = m_nextId++;
            // Set before any login has worked, so that a device which is switched off now is
            // logged in when the site reports it online.
            data.wantOnline = true;
            m_devices.push_back(new CDevice(data));
            RegisterLocked(data);
        }
    }
    if (result != RequestOk) {
        WKL_INFO("AddDevice refused for %s:%u, result %d", address.c_str(), port, result);
        PostChanged(EventDeviceAdded, result, data);
        return -1;
    }
    // SaveList takes m_mutex itself, so the block above has to be left first.
    SaveList();
    PostChanged(EventDeviceAdded, RequestOk, data);
    QueueLogin(data.info.m_id, Sim::Site::LoginDelayMs());
    return 0;
}

int CDeviceManager::ModifyDevice(int64_t deviceId, const std::string& name, const std::string& address, uint32_t port,
                                 const std::string& userName, const std::string& password, int protocol,
                                 int connectKind)
{
    // Filled from the request first, so that a refusal can name what was asked for even when the
    // device is unknown. On success it is replaced by the changed record.
    DeviceData answer;
    answer.info.m_id = deviceId;
    answer.info.m_name = name;
    answer.info.m_address = address;
    answer.info.m_port = static_cast<int>(port);
    answer.info.m_connectKind = connectKind;

    bool relogin = false;
    int result = RequestOk;
    if (!IsReachable(address, port, connectKind))
        result = RequestFailed;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_shutdown)
            return -1;
        CDevice* target = FindLocked(deviceId);
        if (!target)
            result = RequestFailed;
        for (CDevice* device : m_devices) {
            // The device itself is left out of the comparison, or keeping its address while
            // changing the name would count as a duplicate. A clash answers RequestFailed here,
            // unlike in AddDevice.
            if (result == RequestOk && device != target
                && SameEndpoint(device->Data().info, address, static_cast<int>(port), connectKind))
                result = RequestFailed;
        }
        if (result == RequestOk) {
            // The target cannot be null at this point, since a missing one has already turned the
            // result into RequestFailed.
            target->Update([&](DeviceData& data) {
                LogicDeviceInfo& info = data.info;
                // Has to be worked out before the new values are written, as the comparison needs
                // the old ones. The connect kind counts too: the same text can be an address or a
                // serial number.
                const bool endpointChanged = info.m_address != address || info.m_port != static_cast<int>(port)
                    || info.m_connectKind != connectKind;
                // An online device whose name or protocol alone changed stays logged in. An
                // offline one is tried again whatever was changed.
                relogin = endpointChanged || info.m_userName != userName || info.m_password != password
                    || !data.online;
                info.m_name = name.empty() ? address : name;
                info.m_address = address;
                info.m_port = static_cast<int>(port);
                info.m_userName = userName;
                info.m_password = password;
                info.m_protocol = protocol;
                // The serial number belonged to what answered at the old endpoint; the next login tells
                // the one there now.
                if (endpointChanged)
                    info.m_serialNumber.clear();
                info.m_connectKind = connectKind;
                if (relogin) {
                    data.online = false;
                    data.wantOnline = true;
                }
                // Copied last, so the SDK registration and the event below carry the new values.
                answer = data;
            });
            // Hands the new address and credentials to the SDK under the same id.
            RegisterLocked(answer);
        }
    }
    if (result != RequestOk) {
        PostChanged(EventDeviceModified, result, answer);
        return -1;
    }
    SaveList();
    PostChanged(EventDeviceModified, RequestOk, answer);
    if (relogin)
        QueueLogin(deviceId, Sim::Site::LoginDelayMs());
    return 0;
}

int CDeviceManager::DeleteDevice(int64_t deviceId)
{
    CDevice* removed = nullptr;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_shutdown)
            return -1;
        const auto it = std::find_if(m_devices.begin(), m_devices.end(),
                                     [&](CDevice* device) { return device->GetId() == deviceId; });
        // Once out of the list the device is not found by id any more, which ends logins and watch
        // tasks still queued for it. The list's reference passes to the local pointer.
        if (it != m_devices.end()) {
            removed = *it;
            m_devices.erase(it);
            UnregisterLocked(deviceId);
        }
    }
    auto event = ObserverHub::Make<DeviceDeletedEvent>();
    event->m_deviceId = deviceId;
    // Deleting an unknown id is answered with a failed event as well as -1.
    if (!removed) {
        m_hub.Post(kAnswerDelayMs, event, LogicEventResponse, EventDeviceDeleted, RequestFailed);
        return -1;
    }
    // For those who still hold the object: it now reads as offline. This must come before the
    // release, which may delete it.
    removed->Update([](DeviceData& data) {
        data.online = false;
        data.wantOnline = false;
    });
    removed->Release();  // holders of GetDevice keep theirs
    SaveList();
    m_hub.Post(kAnswerDelayMs, event, LogicEventResponse, EventDeviceDeleted, RequestOk);
    return 0;
}

int CDeviceManager::LoginDevice(int64_t deviceId)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Only checks that the device is listed. The login itself runs later on the hub, and its
        // result arrives as an event, not through this return value.
        if (!FindLocked(deviceId) || m_shutdown)
            return -1;
    }
    QueueLogin(deviceId, Sim::Site::LoginDelayMs());
    return 0;
}

int CDeviceManager::LogoutDevice(int64_t deviceId)
{
    bool wasOnline = false;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        CDevice* device = FindLocked(deviceId);
        if (!device || m_shutdown)
            return -1;
        device->Update([&wasOnline](DeviceData& data) {
            wasOnline = data.online;
            data.online = false;
            // This sets a logout apart from a lost connection: without the wish to be online,
            // OnSiteEvent does not log the device in again, and the local NVR watch ends.
            data.wantOnline = false;
            // Closing the session and clearing the handle happen in one Update, so no getter hands
            // out a handle that has already been closed.
            NetSdk_Logout(data.loginHandle);
            data.loginHandle = 0;
        });
    }
    PostOnline(deviceId, false, LoginErrorNone, 0);
    // Channel events report a switch of state, so they are sent only if the device really was
    // online; the device event above goes out in either case.
    if (wasOnline)
        PostChannelStates(deviceId);
    return 0;
}

// The task carries the id and not a pointer, so DoLogin looks the device up again and stops if it
// has been deleted meanwhile.
void CDeviceManager::QueueLogin(int64_t deviceId, int delayMs)
{
    m_hub.Run(delayMs, [this, deviceId] { DoLogin(deviceId); });
}

// With a spacing of 5 ms the third device in the list starts 10 ms after the first.
void CDeviceManager::QueueLogins(const std::vector<int64_t>& deviceIds)
{
    // A little apart, so the devices do not all answer in the same instant.
    for (size_t i = 0; i < deviceIds.size(); ++i)
        QueueLogin(deviceIds[i], Sim::Site::LoginDelayMs() + static_cast<int>(i) * kLoginSpacingMs);
}

// Works on a copy of the record: looks it up under the lock, talks to the site without it, then
// looks the device up again to write the result. The device can be deleted or changed between the
// two, so nothing found in the first step may be taken for granted in the last.
void CDeviceManager::DoLogin(int64_t deviceId)
{
    DeviceData data;
    int maxOnline = 0;
    int maxChannels = 0;
    int onlineDevices = 0;
    int64_t onlineChannels = 0;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        CDevice* device = FindLocked(deviceId);
        if (!device || m_shutdown)
            return;
        data = device->Data();
        maxOnline = m_maxOnlineDevices;
        maxChannels = m_maxVideoChannels;
        for (CDevice* other : m_devices) {
            // The device itself is not counted, so a repeated login of one that is already online
            // does not weigh twice against the limits.
            if (other != device && other->IsOnline()) {
                ++onlineDevices;
                onlineChannels += other->GetChannelCount(ChannelVideo);
            }
        }
    }

    Sim::Site* site = Sim::Site::Instance();
    Sim::DeviceRecord simDevice;
    std::string address = data.info.m_address;
    int port = data.info.m_port;
    // The starting value covers a cloud serial number the site cannot find: it counts as a device
    // that does not answer and may be retried.
    int code = Sim::LoginTimeout;
    int left = 0;
    if (data.info.m_connectKind == ConnectByCloudSerial) {
        // The cloud service leads to the device by its serial number.
        if (site->FindBySerial(data.info.m_address, &simDevice)) {
            // From here on address and port are those the serial number led to; they are stored as
            // the reached ones, and the configured entry stays as it was.
            address = simDevice.address;
            port = simDevice.port;
            code = site->CheckLogin(address, port, data.info.m_userName, data.info.m_password, &left);
        }
    } else {
        code = site->CheckLogin(address, port, data.info.m_userName, data.info.m_password, &left);
    }
    if (code != Sim::LoginOk) {
        WKL_INFO("Login of device %lld at %s:%d failed with %d", static_cast<long long>(deviceId), address.c_str(),
                 port, code);
        // A device that does not answer is tried again when it comes back; a refused login is not.
        const bool retry = code == Sim::LoginTimeout || code == Sim::LoginHostNotFound;
        // Takes m_mutex itself, so it comes before the lock below and not inside it.
        SetOffline(deviceId, code, left);
        std::lock_guard<std::mutex> lock(m_mutex);
        if (CDevice* device = FindLocked(deviceId)) {
            device->Update([&](DeviceData& d) {
                // A failure can only withdraw the wish to be online, not create it. After a wrong
                // password it becomes false, so the device coming back online starts no further
                // attempt with the same credentials.
                d.wantOnline = d.wantOnline && retry;
                d.reachedAddress = address;
                d.reachedPort = port;
            });
        }
        return;
    }
    // The login and this lookup are two separate calls to the site. If the device is gone in
    // between, it is treated as one that stopped answering.
    if (!site->FindByAddress(address, port, &simDevice)) {
        SetOffline(deviceId, LoginErrorTimeout, 0);
        return;
    }

    // Devices are refused at the limit, channels only above it. With 2 devices allowed and 2
    // others online, a third is refused. With 64 channels allowed and 56 in use, a device with 8
    // fits, while one with 9 does not.
    const bool deviceLimit = onlineDevices >= maxOnline;
    if (deviceLimit || onlineChannels + simDevice.VideoChannelCount() > maxChannels) {
        auto event = ObserverHub::Make<DeviceLimitExceededEvent>();
        event->m_deviceId = deviceId;
        event->m_deviceLimit = deviceLimit;
        event->m_deviceName = data.info.m_name;
        // If both limits are hit, the device limit is the one reported.
        event->m_limit = deviceLimit ? maxOnline : maxChannels;
        m_hub.Deliver(event.get(), LogicEventNotify, EventDeviceLimitExceeded, 0, event->m_recordSize);
        // No login error is given, because the credentials were right; the limit event has already
        // told the reason.
        SetOffline(deviceId, LoginErrorNone, left);
        return;
    }

    // Stays empty for any other device or when the NVR gives no answer. IsBound then goes by the
    // number of bound channels the device reported.
    std::vector<bool> nvrBindings;
    const bool localNvr = OrbSdk::LocalNvrLink::IsLocalNvr(address, port);
    // Done before the lock is taken, as the exchange may take up to a second and would hold up
    // each query of the list.
    if (localNvr)
        ReadLocalNvrBindings(data.info.m_userName, data.info.m_password, &nvrBindings);

    CDevice* device = nullptr;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        device = FindLocked(deviceId);
        if (!device)
            return;  // deleted meanwhile
        // The device is used after the lock is released, when a deletion could drop the list's
        // reference. PostInfoChanged later takes this reference over.
        device->AddRef();
        // One Update for the whole result, so no reader sees the device online with the channels
        // of an earlier login.
        device->Update([&](DeviceData& d) {
            d.online = true;
            d.wantOnline = true;
            d.reachedAddress = address;
            d.reachedPort = port;
            d.info.m_typeCode = simDevice.typeCode;
            d.info.m_model = simDevice.model;
            d.info.m_serialNumber = simDevice.serialNumber;
            d.info.m_mac = simDevice.mac;
            d.typeText = simDevice.typeText;
            d.version = simDevice.version;
            d.videoNames = simDevice.videoChannelNames;
            d.videoOutputs = simDevice.videoOutputs;
            d.alarmInNames = simDevice.alarmInputNames;
            d.alarmOutNames = simDevice.alarmOutputNames;
            // Rebuilt from nothing, for the same reason as the monitor names: a second login must
            // not double the doors.
            d.doorNames.clear();
            for (const Sim::SimDoor& door : simDevice.doors)
                d.doorNames.push_back(door.name);
            ApplyCapabilities(d, simDevice);
            d.boundIndexes = nvrBindings;
            // A session that is still open is kept; a new one is opened only if there is none.
            if (d.loginHandle == 0)
                d.loginHandle = NetSdk_Login(address.c_str(), port, d.info.m_userName.c_str(),
                                             d.info.m_password.c_str(), nullptr);
        });
        // The login told the serial number and the channels the SDK needs to route this device's messages.
        RegisterLocked(device->Data());
    }
    // Stores the channel names just learned, so the channels are known after a restart even while
    // the device is offline.
    SaveList();
    PostOnline(deviceId, true, LoginErrorNone, left);
    PostInfoChanged(device);  // takes over the reference
    PostChannelStates(deviceId);
    // Only the local NVR is watched by polling; changes at other devices arrive through
    // OnSiteEvent.
    if (localNvr)
        WatchLocalNvr(deviceId);
}

bool CDeviceManager::ReadLocalNvrBindings(const std::string& user, const std::string& password,
                                          std::vector<bool>* bound)
{
    const int kAnswerMs = 1000;
    QJsonObject fields;
    const OrbSdk::LocalNvrLink::Request request =
        OrbSdk::LocalNvrLink::For(user, password, QStringLiteral("DevConfigEx_RemoteSetting"));
    // On failure the output is left untouched, so the caller keeps what it had before.
    if (OrbSdk::LocalNvrLink::ExchangeAt(Koina::LocalNvrSocketPath(), request, &fields, kAnswerMs) != 0)
        return false;
    // The clamp keeps a wild number from sizing the list: a missing count reads as 0, and nothing
    // goes beyond the 10000 channels an id can name.
    const int count = std::clamp(fields.value(QStringLiteral("count")).toInt(0), 0, DeviceData::kMaxChannels);
    // A program that has bound nothing still answers: every channel free.
    bound->assign(size_t(std::max(count, 1)), false);
    for (const QJsonValue& value : fields.value(QStringLiteral("channels")).toArray()) {
        const int index = value.toObject().value(QStringLiteral("index")).toInt(-1);
        // An entry without an index reads as -1 and is skipped, as is one past the count. A count
        // of 4 with the indexes 0 and 2 gives {true, false, true, false}; an index named twice
        // changes nothing.
        if (index >= 0 && index < count)
            (*bound)[size_t(index)] = true;
    }
    return true;
}

void CDeviceManager::WatchLocalNvr(int64_t deviceId)
{
    const int kWatchMs = 1000;
    const int kAnswerMs = 1000;
    // Each run does one check and then queues the next by calling this method again. The chain
    // ends when the device is deleted, logged out or handed to a new login, or when the manager
    // shuts down. DoLogin starts a new chain after a successful login.
    m_hub.Run(kWatchMs, [this, deviceId] {
        DeviceData data;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            CDevice* device = FindLocked(deviceId);
            if (!device || m_shutdown)
                return;
            data = device->Data();
        }
        // Covers a logout and a refused login: in both cases nobody wants the device online, so
        // there is nothing left to watch.
        if (!data.wantOnline)
            return;
        // If the reached endpoint is no longer that of the local NVR, no question is sent and this
        // value stands, which takes an online device offline with a timeout.
        int result = OrbSdk::LocalNvrLink::kNoAnswer;
        if (OrbSdk::LocalNvrLink::IsLocalNvr(data.reachedAddress, data.reachedPort)) {
            const OrbSdk::LocalNvrLink::Request request = OrbSdk::LocalNvrLink::For(
                data.info.m_userName, data.info.m_password, QStringLiteral("DevConfig_Online"));
            result = OrbSdk::LocalNvrLink::ExchangeAt(Koina::LocalNvrSocketPath(), request, nullptr, kAnswerMs);
        }
        if (data.online && result != 0) {
            // No answer is reported as a timeout; an answer with any other failure code is
            // reported as a password error.
            SetOffline(deviceId, result == OrbSdk::LocalNvrLink::kNoAnswer ? LoginErrorTimeout : LoginErrorPassword, 0);
        } else if (!data.online && result == 0) {
            // Returns without queuing another check, because the login starts its own watch when
            // it succeeds. Carrying on here as well would leave two chains running.
            QueueLogin(deviceId, 0);
            return;
        } else if (data.online) {
            // Cameras bound or freed on the NVR's channel page show in the trees as the program takes them.
            std::vector<bool> bound;
            // Events are sent only if the bindings differ from the known ones; otherwise the trees
            // would be refreshed each second for nothing.
            if (ReadLocalNvrBindings(data.info.m_userName, data.info.m_password, &bound) && bound != data.boundIndexes)
                ApplyLocalNvrBindings(deviceId, bound);
        }
        WatchLocalNvr(deviceId);
    });
}

void CDeviceManager::ApplyLocalNvrBindings(int64_t deviceId, const std::vector<bool>& bound)
{
    CDevice* device = nullptr;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        device = FindLocked(deviceId);
        if (!device)
            return;
        device->Update([&bound](DeviceData& d) { d.boundIndexes = bound; });
        // Taken while the lock still protects the pointer, for use in the event after it is
        // released.
        device->AddRef();
    }
    PostInfoChanged(device);  // takes over the reference
    auto updated = ObserverHub::Make<DeviceChannelsUpdatedEvent>();
    updated->m_deviceId = deviceId;
    m_hub.Post(0, updated, LogicEventResponse, EventDeviceChannelsUpdated, RequestOk);
    // Sent although the device did not go on or off line: the bindings decide which channels
    // answer.
    PostChannelStates(deviceId);
}

// For a connection that was lost or a login that failed. The wish to be online is left alone, so
// OnSiteEvent can bring the device back; LogoutDevice withdraws it.
void CDeviceManager::SetOffline(int64_t deviceId, int errorCode, int attemptsLeft)
{
    bool wasOnline = false;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        CDevice* device = FindLocked(deviceId);
        if (!device)
            return;
        device->Update([&wasOnline](DeviceData& d) {
            wasOnline = d.online;
            d.online = false;
            NetSdk_Logout(d.loginHandle);
            d.loginHandle = 0;
        });
    }
    // Posted even if the device was offline already, because a failed login has to report its
    // error code and the attempts left.
    PostOnline(deviceId, false, errorCode, attemptsLeft);
    if (wasOnline)
        PostChannelStates(deviceId);
}

void CDeviceManager::PostChannelStates(int64_t deviceId)
{
    // Called on a change of the device's state only: each video channel went from the other state to this.
    const bool online = IsDeviceOnline(deviceId);
    // At least one event is sent, for number 0, even for a device without video channels. An
    // unknown device counts -1 and ends at 1 as well.
    const int count = std::max(1, GetChannelCount(deviceId, ChannelVideo));
    for (int number = 0; number < count; ++number) {
        auto event = ObserverHub::Make<ChannelStatusEvent>();
        event->m_deviceId = deviceId;
        event->m_no = number;
        event->m_type = ChannelVideo;
        // The old state is not remembered anywhere; it is taken to be the opposite of the present
        // one. This is why LogoutDevice and SetOffline call this only after a real change.
        event->m_oldStatus = online ? ChannelStatusOffline : ChannelStatusOnline;
        event->m_newStatus = online ? ChannelStatusOnline : ChannelStatusOffline;
        m_hub.Post(0, event, LogicEventNotify, EventChannelStateChanged, 0);
    }
}

void CDeviceManager::PostOnline(int64_t deviceId, bool online, int errorCode, int attemptsLeft)
{
    auto event = ObserverHub::Make<DeviceOnlineStateChangedEvent>();
    event->m_deviceId = deviceId;
    event->m_online = online;
    event->m_errorCode = errorCode;
    event->m_loginAttemptsLeft = attemptsLeft;
    m_hub.Post(0, event, LogicEventNotify, EventDeviceOnlineStateChanged, 0);
}

// The caller must bring a reference of its own, which passes to the event. Without it, a deletion
// before delivery could leave the event pointing at a destroyed device.
void CDeviceManager::PostInfoChanged(CDevice* device)
{
    // The record owns one reference to the device for as long as it lives.
    std::shared_ptr<DeviceInfoChangedEvent> event(new DeviceInfoChangedEvent, [](DeviceInfoChangedEvent* e) {
        if (e->m_device)
            e->m_device->Release();
        delete e;
    });
    // This event is built with its own deleter and not through ObserverHub::Make, so its size is
    // filled in by hand.
    event->m_recordSize = static_cast<int32_t>(sizeof(DeviceInfoChangedEvent));
    event->m_deviceId = device->GetId();
    event->m_device = device;
    m_hub.Post(0, event, LogicEventNotify, EventDeviceInfoChanged, 0);
}

void CDeviceManager::OnSiteEvent(const Sim::SiteEvent& event)
{
    // The ids are gathered under the lock and handled after it, because SetOffline locks m_mutex
    // itself.
    std::vector<int64_t> goneOffline;
    std::vector<int64_t> toLogin;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_shutdown)
            return;
        for (CDevice* device : m_devices) {
            const DeviceData data = device->Data();
            // Two different questions: where the last login led, and where the configuration
            // points. A device going away is matched by the first, a device coming back by the
            // second, which for a cloud entry means its serial number.
            const bool reachedHere = data.reachedAddress == event.address && data.reachedPort == event.port;
            const bool addressedHere = (data.info.m_address == event.address && data.info.m_port == event.port)
                || (data.info.m_connectKind == ConnectByCloudSerial && data.info.m_address == event.serialNumber);
            switch (event.kind) {
            case Sim::SiteEvent::DeviceOffline:
                if (data.online && reachedHere)
                    goneOffline.push_back(data.info.m_id);
                break;
            case Sim::SiteEvent::DeviceOnline:
                // Only devices wanted online are tried, so one that was logged out by request
                // stays offline.
                if (!data.online && data.wantOnline && addressedHere)
                    toLogin.push_back(data.info.m_id);
                break;
            case Sim::SiteEvent::AddressChanged:
                // A device logged in at the old address is lost when the address moves away. A
                // cloud device is not, as its serial number still leads to it. An offline device
                // whose configured address is the new one gets a login instead.
                if (data.online && data.reachedAddress == event.oldAddress && data.reachedPort == event.port
                    && data.info.m_connectKind != ConnectByCloudSerial)
                    goneOffline.push_back(data.info.m_id);
                else if (!data.online && data.wantOnline && addressedHere)
                    toLogin.push_back(data.info.m_id);
                break;
            case Sim::SiteEvent::SiteReloaded: {
                Sim::DeviceRecord there;
                // A reload names no single device, so each one is checked: those online but no
                // longer answering go offline, and those offline but wanted are tried again.
                const bool answers = Sim::Site::Instance()->FindByAddress(data.reachedAddress, data.reachedPort, &there)
                    && there.online;
                if (data.online && !answers)
                    goneOffline.push_back(data.info.m_id);
                else if (!data.online && data.wantOnline)
                    toLogin.push_back(data.info.m_id);
                break;
            }
            default:
                break;
            }
        }
    }
    for (int64_t id : goneOffline)
        SetOffline(id, LoginErrorTimeout, 0);
    // Login attempts start after the lost devices have been marked offline, so these no longer
    // count against the limits.
    QueueLogins(toLogin);
}

void CDeviceManager::SaveList()
{
    // Taken before the list is copied and held until it is written. If two threads copied first
    // and then queued to write, the older copy could land last and undo the newer one.
    std::lock_guard<std::mutex> saving(g_saveMutex);
    std::vector<DeviceData> devices;
    QString path;
    int64_t nextId = 1;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        for (CDevice* device : m_devices)
            devices.push_back(device->Data());
        // Path, next id and devices are read under one lock, so they belong to the same moment.
        // The write below happens without m_mutex.
        path = m_storePath.isEmpty() ? DeviceStore::DefaultPath() : m_storePath;
        nextId = m_nextId;
        // The change still holds in memory, but nothing is written for as long as this state
        // lasts.
        if (m_listState == DeviceListNotSetAside) {
            // The devices of the damaged file are not known here; writing would lose them for good.
            const QByteArray native = QFile::encodeName(path);
            WKL_ERROR("Device list %s was not read; the change is not saved", native.constData());
            return;
        }
    }
    DeviceStore::Save(path, devices, nextId);
}

// --- cloud service -------------------------------------------------------------------------------------

int CDeviceManager::QueryNimboDevices(const std::string& userName, const std::string& password)
{
    // The call answers 0 at once. Success or failure arrives with the event, and the devices are
    // fetched with GetNimboDevices.
    m_hub.Run(kCloudDelayMs, [this, userName, password] {
        std::vector<Sim::CloudDevice> cloud;
        const bool ok = Sim::Site::Instance()->CloudAccountDevices(userName, password, &cloud);
        std::vector<NimboDeviceInfo> devices;
        for (const Sim::CloudDevice& item : cloud) {
            NimboDeviceInfo info;
            info.m_serialNumber = item.serialNumber;
            info.m_port = item.port;
            info.m_name = item.name;
            info.m_userName = item.userName;
            info.m_password = item.password;
            devices.push_back(info);
        }
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            // Stored before the event is delivered, so an observer that asks for the list on
            // receiving it gets the new one.
            m_nimboReady = ok;
            // A failed query empties the list, so devices from an earlier account are not shown as
            // the answer to this one.
            m_nimboDevices = ok ? devices : std::vector<NimboDeviceInfo>();
        }
        auto event = ObserverHub::Make<NimboDevicesQueriedEvent>();
        event->m_deviceCount = static_cast<int32_t>(devices.size());
        m_hub.Deliver(event.get(), LogicEventResponse, EventNimboDevicesQueried, ok ? RequestOk : RequestFailed,
                      event->m_recordSize);
    });
    return 0;
}

int CDeviceManager::GetNimboDevices(std::vector<NimboDeviceInfo>& devices)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    devices = m_nimboDevices;
    // After a failed query the list is empty and the result -1; an account without devices gives
    // an empty list and 0.
    return m_nimboReady ? 0 : -1;
}

// --- queries -------------------------------------------------------------------------------------------

int CDeviceManager::GetDeviceInfo(int64_t deviceId, LogicDeviceInfo& info)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    CDevice* device = FindLocked(deviceId);
    if (!device)
        return -1;
    const DeviceData data = device->Data();
    info = data.info;
    // The ids are worked out on request, since they follow from the device id and the current
    // channel counts. An unknown device leaves the output untouched.
    info.m_channelIds = data.ChannelIds();
    return 0;
}

int CDeviceManager::GetDeviceMap(std::vector<LogicDeviceInfo>& devices)
{
    devices.clear();
    std::lock_guard<std::mutex> lock(m_mutex);
    for (CDevice* device : m_devices) {
        const DeviceData data = device->Data();
        devices.push_back(data.info);
        // Filled in on the copy in the output list; the record of the device itself stays as it
        // is.
        devices.back().m_channelIds = data.ChannelIds();
    }
    return 0;
}

int CDeviceManager::GetAllDevices(std::vector<int64_t>& deviceIds)
{
    deviceIds.clear();
    std::lock_guard<std::mutex> lock(m_mutex);
    for (CDevice* device : m_devices)
        deviceIds.push_back(device->GetId());
    return 0;
}

int CDeviceManager::GetDeviceType(int64_t deviceId)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    CDevice* device = FindLocked(deviceId);
    // An unknown device answers -1, which sets it apart from any type a listed device has stored.
    return device ? device->GetType() : -1;
}

std::string CDeviceManager::GetDeviceTypeText(int64_t deviceId)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    CDevice* device = FindLocked(deviceId);
    return device ? device->Data().typeText : std::string();
}

bool CDeviceManager::IsDecoderBound(int64_t deviceId)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    CDevice* device = FindLocked(deviceId);
    // An unknown device answers true here, in line with the default of the flag, while the two
    // questions below answer false for it.
    return !device || device->Data().caps.decoderBound;
}

bool CDeviceManager::IsMultiWallDecoder(int64_t deviceId)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    CDevice* device = FindLocked(deviceId);
    return device && device->Data().caps.multiWallDecoder;
}

bool CDeviceManager::IsSupportFingerprint(int64_t deviceId)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    CDevice* device = FindLocked(deviceId);
    return device && device->Data().caps.fingerprint;
}

bool CDeviceManager::IsDeviceOnline(int64_t deviceId)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    CDevice* device = FindLocked(deviceId);
    return device && device->IsOnline();
}

int CDeviceManager::GetDeviceChannels(int64_t deviceId, std::vector<int64_t>& channelIds)
{
    channelIds.clear();
    std::lock_guard<std::mutex> lock(m_mutex);
    CDevice* device = FindLocked(deviceId);
    if (!device)
        return -1;
    channelIds = device->Data().ChannelIds();
    return 0;
}

int CDeviceManager::GetChannel(int64_t channelId, ChannelRecord& channel)
{
    int64_t deviceId = 0;
    int kind = 0;
    int index = 0;
    // The id alone tells the device; whether that device has the channel is checked by ChannelOf
    // below, against its current lists.
    if (!DeviceData::SplitChannelId(channelId, &deviceId, &kind, &index))
        return -1;
    std::lock_guard<std::mutex> lock(m_mutex);
    CDevice* device = FindLocked(deviceId);
    if (!device)
        return -1;
    bool found = false;
    // Read hands over the record without copying it, which matters here as a copy would take all
    // names along for a single channel.
    device->Read([&](const DeviceData& data) { found = ChannelOf(data, channelId, channel); });
    return found ? 0 : -1;
}

int CDeviceManager::GetChannelMap(std::vector<ChannelRecord>& channels)
{
    channels.clear();
    std::lock_guard<std::mutex> lock(m_mutex);
    for (CDevice* device : m_devices) {
        // The ids and the names come from the same locked look at the device, so they fit together
        // even if a login changes the channels right afterwards.
        device->Read([&](const DeviceData& data) {
            for (int64_t channelId : data.ChannelIds()) {
                ChannelRecord record;
                if (ChannelOf(data, channelId, record))
                    channels.push_back(record);
            }
        });
    }
    return 0;
}

int CDeviceManager::GetAllChannels(std::vector<int64_t>& channelIds)
{
    channelIds.clear();
    std::lock_guard<std::mutex> lock(m_mutex);
    for (CDevice* device : m_devices) {
        device->Read([&](const DeviceData& data) {
            const auto ids = data.ChannelIds();
            channelIds.insert(channelIds.end(), ids.begin(), ids.end());
        });
    }
    return 0;
}

int CDeviceManager::GetChannelCount(int64_t deviceId, int kind)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    CDevice* device = FindLocked(deviceId);
    // -1 stands for an unknown device, 0 for a known one without channels of that kind.
    return device ? device->GetChannelCount(kind) : -1;
}

int CDeviceManager::GetChannelState(int64_t deviceId, int channelNumber)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    CDevice* device = FindLocked(deviceId);
    if (!device)
        return -1;
    bool online = false;
    device->Read([&](const DeviceData& data) {
        // A video input with no camera bound does not answer.
        online = data.online && channelNumber >= 0 && channelNumber < data.Count(ChannelVideo) && data.IsBound(channelNumber);
    });
    // 2 is online and 1 is not; a number out of range also answers 1, and -1 is kept for an
    // unknown device.
    return online ? 2 : 1;
}

IDevice* CDeviceManager::GetDevice(int64_t deviceId)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    CDevice* device = FindLocked(deviceId);
    if (!device)
        return nullptr;
    // Taken under the lock, so a deletion cannot drop the last reference first. The caller has to
    // release it, and the device stays usable for that caller after it has left the list.
    device->AddRef();
    return device;
}

int64_t CDeviceManager::OpenDeviceWeb()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Each call gives a new number, one higher than the last.
    return ++m_webToken;
}

int CDeviceManager::GetWebPort()
{
    return 80;
}

// The site is addressed by serial number, and an offline device is refused. The serial is copied
// out so that the callers can talk to the site without holding m_mutex.
bool CDeviceManager::OnlineSerial(int64_t deviceId, std::string& serial) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    CDevice* device = FindLocked(deviceId);
    if (!device || !device->IsOnline())
        return false;
    serial = device->GetSerialNumber();
    return true;
}

int CDeviceManager::SetDeviceTime(int64_t deviceId, int64_t msSinceEpoch)
{
    std::string serial;
    // The site is asked only if the device is online. An unknown device, an offline one and a
    // refusal by the site all answer -1; the time zone and the reboot work the same way.
    return OnlineSerial(deviceId, serial) && Sim::Site::Instance()->SetClock(serial, msSinceEpoch) ? 0 : -1;
}

int CDeviceManager::SetDeviceTimeZone(int64_t deviceId, int timeZone)
{
    std::string serial;
    return OnlineSerial(deviceId, serial) && Sim::Site::Instance()->SetTimeZone(serial, timeZone) ? 0 : -1;
}

int CDeviceManager::RebootDevice(int64_t deviceId)
{
    std::string serial;
    return OnlineSerial(deviceId, serial) && Sim::Site::Instance()->Reboot(serial) ? 0 : -1;
}

} // namespace MeridLogic

// --- e-maps ---------------------------------------------------------------------------------------------------

namespace MeridLogic {

int CDeviceManager::GetEmapListState(std::string& setAsidePath)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    setAsidePath = m_emapSetAside.toLocal8Bit().toStdString();
    return m_emapState;
}

int CDeviceManager::GetEmapInfo(int64_t mapId, EmapInfo_t& info)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const auto it = m_emaps.find(mapId);
    if (it == m_emaps.end())
        return -1;
    info = it->second;
    return 0;
}

// Adds the map in memory, saves the register and takes the change back if saving fails. The result
// is the request number that the later event carries too, or -1 on failure, in which case no event
// follows.
int CDeviceManager::AddEmapItem(int64_t parentId, int64_t groupId, int64_t regionId, const std::string& name,
                                const std::string& mapPath, const std::string& picturePath)
{
    // Held over both the change and the save. The rollback puts the whole earlier map back, which
    // would wipe out another thread's change if one could come in between.
    std::lock_guard<std::mutex> changing(m_emapChangeMutex);
    auto event = ObserverHub::Make<EmapEvent>();
    std::map<int64_t, EmapInfo_t> before;
    int64_t nextBefore = 0;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // A parent of -1 means a top-level map; any other parent must exist. Nothing is changed
        // while a damaged register could not be set aside, because a save would replace it.
        if (m_shutdown || m_emapState == DeviceListNotSetAside || (parentId != -1 && m_emaps.count(parentId) == 0))
            return -1;
        before = m_emaps;
        nextBefore = m_nextEmapId;
        // A new map never takes the id of one in use, nor an id past the last one. Once the ids above are
        // used up (a register, or what was made out of a damaged one, names the last id), the lowest id
        // that neither a map nor the set-aside register names is given instead.
        int64_t id = m_nextEmapId;
        // In the normal case the counter gives the id and moves on by one. The search for a gap
        // starts only when the counter is not positive, has reached the end of the range, or names
        // a map in use.
        if (id <= 0 || id >= EmapStore::kNoIdLeft || m_emaps.count(id) != 0) {
            std::set<int64_t> named;
            QByteArray damaged;
            // The ids named in the set-aside register are kept out of reach, so a new map does not
            // take one that belonged to a map in there.
            if (!m_emapSetAside.isEmpty() && StoreFile::ReadWhole(m_emapSetAside, &damaged))
                named = EmapStore::SalvagedIds(damaged);
            id = EmapStore::LowestFreeId(m_emaps, named);
            // 0 stands for "no free id", which works because map ids start above it. Nothing has
            // been changed yet, so there is nothing to take back.
            if (id == 0) {
                WKL_ERROR("AddEmapItem refused: no map id left to give");
                return -1;
            }
        } else {
            // Only this branch moves the counter; an id found in a gap leaves it where it is.
            ++m_nextEmapId;
        }
        EmapInfo_t map;
        map.m_id = id;
        map.m_parentId = parentId;
        map.m_name = name;
        map.m_mapPath = mapPath;
        map.m_picturePath = picturePath;
        // A map below another hangs under the same nodes.
        map.m_groupId = parentId != -1 ? m_emaps[parentId].m_groupId : groupId;
        // As with the group, the parent's region replaces the one passed in, so the arguments
        // count for top-level maps only.
        map.m_regionId = parentId != -1 ? m_emaps[parentId].m_regionId : regionId;
        // The link is kept on both sides: the parent lists the child, and the child names the
        // parent. RemoveEmapItem undoes the parent's side.
        if (parentId != -1)
            m_emaps[parentId].m_children.insert(map.m_id);
        m_emaps[map.m_id] = map;
        event->m_mapId = map.m_id;
        // The request counter is not set back when saving fails, so numbers can be skipped but are
        // not given twice.
        event->m_requestId = m_nextEmapRequest++;
    }
    // m_mutex is free during the save, so other queries can already see the new map; if the save
    // fails, it disappears again.
    if (!SaveEmaps()) {
        WKL_ERROR("AddEmapItem refused: the map register could not be saved");
        std::lock_guard<std::mutex> lock(m_mutex);
        m_emaps = std::move(before);
        // The id goes back together with the maps, so a refused request does not use one up.
        m_nextEmapId = nextBefore;
        return -1;
    }
    m_hub.Post(kAnswerDelayMs, event, LogicEventResponse, EventEmapAdded, RequestOk);
    return event->m_requestId;
}

int CDeviceManager::RemoveEmapItem(int64_t mapId)
{
    std::lock_guard<std::mutex> changing(m_emapChangeMutex);
    std::map<int64_t, EmapInfo_t> before;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        const auto it = m_emaps.find(mapId);
        if (it == m_emaps.end() || m_emapState == DeviceListNotSetAside)
            return -1;
        before = m_emaps;
        // A top-level map has parent -1, which is not found, so there is no link to remove.
        const auto parent = m_emaps.find(it->second.m_parentId);
        if (parent != m_emaps.end())
            parent->second.m_children.erase(mapId);
        // Comes last, as the parent is looked up through the entry that is erased here.
        m_emaps.erase(it);
    }
    if (!SaveEmaps()) {
        WKL_ERROR("RemoveEmapItem refused: the map register could not be saved");
        std::lock_guard<std::mutex> lock(m_mutex);
        // Puts back the map and the parent's link to it in one step. The change mutex, still held,
        // keeps other additions and removals out until then.
        m_emaps = std::move(before);
        return -1;
    }
    auto event = ObserverHub::Make<EmapEvent>();
    event->m_mapId = mapId;
    m_hub.Post(kAnswerDelayMs, event, LogicEventResponse, EventEmapDeleted, RequestOk);
    return 0;
}

int CDeviceManager::SaveEmapInfo(int64_t mapId, const std::string& name, const std::string& mapPath,
                                 const std::string& picturePath)
{
    std::lock_guard<std::mutex> changing(m_emapChangeMutex);
    EmapInfo_t before;
    bool unchanged = false;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        const auto it = m_emaps.find(mapId);
        if (it == m_emaps.end() || m_emapState == DeviceListNotSetAside)
            return -1;
        before = it->second;
        // Compared before the new texts are written. If all three are the same, the save is
        // skipped, but the call still succeeds and the event is still posted.
        unchanged = before.m_name == name && before.m_mapPath == mapPath && before.m_picturePath == picturePath;
        it->second.m_name = name;
        it->second.m_mapPath = mapPath;
        it->second.m_picturePath = picturePath;
    }
    // The register holds what is stored: texts that stay as they are need no save.
    if (!unchanged && !SaveEmaps()) {
        WKL_ERROR("SaveEmapInfo refused: the map register could not be saved");
        std::lock_guard<std::mutex> lock(m_mutex);
        // Looked up again because m_mutex was released during the save, so the earlier iterator
        // may no longer be valid.
        const auto it = m_emaps.find(mapId);
        if (it != m_emaps.end()) {
            // Only the three texts are put back; the links, group and region were not changed by
            // this call.
            it->second.m_name = before.m_name;
            it->second.m_mapPath = before.m_mapPath;
            it->second.m_picturePath = before.m_picturePath;
        }
        return -1;
    }
    auto event = ObserverHub::Make<EmapEvent>();
    event->m_mapId = mapId;
    m_hub.Post(kAnswerDelayMs, event, LogicEventResponse, EventEmapChanged, RequestOk);
    return 0;
}

} // namespace MeridLogic

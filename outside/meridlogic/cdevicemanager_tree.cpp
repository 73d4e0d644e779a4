// Groups, regions, channel options and the e-map register of the device manager, with their files.
#include "meridlogic/cdevicemanager.h"

#include <algorithm>
#include <iterator>
#include <memory>
#include <set>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <pugixml.hpp>

#include "facetta/damagedstores.h"
#include "meridlogic/devicestore.h"
#include "meridlogic/emapstore.h"
#include "sim/simsite.h"
#include "wkl/dprintlog.h"

namespace MeridLogic {

namespace {
// Delay handed to the hub for the change events and queued tasks below. The calls return first and
// report through events, so a return value of 0 often means "accepted" and the event tells the
// rest.
constexpr int kChangeDelayMs = 5;
// Id 1 is the default node of both trees. It can be renamed but is refused by delete and move, and
// as a region it keeps no channel list of its own: its members are worked out in
// RegionChannelsLocked.
constexpr int64_t kDefaultNode = 1;

// Where both locks are needed, this one is taken first and m_mutex second. Taking it while m_mutex
// is held could deadlock against a running save. It is held across the disk write, so m_mutex
// stays free while the file is written.
std::mutex g_treeSaveMutex;  // one writer of the group, region and map files at a time

// Linear search over groups or regions; null when the id is unknown. The result points into the
// vector, so it holds only while m_mutex is held (for the member lists) and until an element is
// added or removed.
template <typename Node>
Node* FindNode(std::vector<Node>& nodes, int64_t id)
{
    const auto it = std::find_if(nodes.begin(), nodes.end(), [id](const Node& node) { return node.m_id == id; });
    return it == nodes.end() ? nullptr : &*it;
}

// Above the highest id in use; -1 when the highest is the last a 64-bit id holds.
template <typename Node>
int64_t NextId(const std::vector<Node>& nodes)
{
    // Starting at the default id means that even an empty list yields 2, so a new node cannot take
    // id 1. With ids 1, 2 and 5 the answer is 6: gaps are not filled. Once 5 is deleted the next
    // answer is 3, so the id of a deleted node can come back.
    int64_t highest = kDefaultNode;
    for (const Node& node : nodes)
        highest = std::max(highest, node.m_id);
    // The test comes before the addition because INT64_MAX + 1 would be signed overflow, which is
    // undefined. Callers treat the -1 as a refusal to add.
    return highest < INT64_MAX ? highest + 1 : -1;
}

// The device id and index are meant for use only when this returns true; a door or alarm channel
// id splits well but still answers false.
bool IsVideoChannelId(int64_t channelId, int64_t* deviceId, int* index)
{
    int kind = 0;
    return DeviceData::SplitChannelId(channelId, deviceId, &kind, index) && kind == ChannelVideo;
}

// Regions hold video channels and doors.
bool IsRegionChannelId(int64_t channelId, int64_t* deviceId, int* kind, int* index)
{
    return DeviceData::SplitChannelId(channelId, deviceId, kind, index) &&
           (*kind == ChannelVideo || *kind == ChannelDoor);
}

// Shared end of the organisation, region and export writes: a failure is logged here with the
// file's role, and the caller gets just the yes or no. Callers hold g_treeSaveMutex.
bool WriteDocument(const pugi::xml_document& document, const QString& path, const char* what)
{
    if (WriteXmlWhole(document, path))
        return true;
    const QByteArray native = QFile::encodeName(path);
    WKL_ERROR("%s %s cannot be written", what, native.constData());
    return false;
}

// Gives a null node for a file that does not exist, cannot be parsed or has another root element;
// only the last two are logged, since a missing file is normal on a first run. Iterating the
// children of a null pugixml node yields nothing, so callers need no check. The node refers into
// the document, which has to outlive it.
pugi::xml_node LoadRoot(pugi::xml_document& document, const QString& path, const char* rootName)
{
    if (!QFileInfo::exists(path))
        return pugi::xml_node();
    // load_file takes a narrow path, so the name is converted to the encoding the file system
    // expects; names outside ASCII depend on it.
    const QByteArray native = QFile::encodeName(path);
    const pugi::xml_node root = document.load_file(native.constData()) ? document.child(rootName) : pugi::xml_node();
    if (!root)
        WKL_ERROR("%s cannot be read; it is kept as it is", native.constData());
    return root;
}
} // namespace

// Used for two purposes: collecting everything below a node, and refusing moves that would create
// a loop. The root comes first in the result, even when no such node is in the list. The root's
// parent is not looked at.
template <typename Node>
std::vector<int64_t> CDeviceManager::SubtreeOf(const std::vector<Node>& nodes, int64_t rootId)
{
    // Breadth would change the order the trees show: go depth first, children in list order.
    std::vector<int64_t> ordered;
    // An explicit stack replaces recursion, so a deep tree cannot exhaust the call stack. For
    // nodes 1, 2 (under 1), 3 (under 1) and 4 (under 2), starting at 1: 1 pushes 3 then 2, 2 is
    // popped and pushes 4, and the result is 1, 2, 4, 3.
    std::vector<int64_t> stack{rootId};
    while (!stack.empty()) {
        const int64_t id = stack.back();
        stack.pop_back();
        if (std::find(ordered.begin(), ordered.end(), id) != ordered.end())
            continue;  // a loop in a damaged file
        ordered.push_back(id);
        // Children are pushed in reverse so that the first in the list ends on top of the stack
        // and is visited first. A node that names itself as parent is not pushed again.
        for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
            if (it->m_parentId == id && it->m_id != id)
                stack.push_back(it->m_id);
        }
    }
    return ordered;
}

// The caller holds m_mutex, which guards m_storePath. The path is worked out anew on each call, so
// it follows a changed store path: with the list at /data/list.xml, "Region.xml" becomes
// /data/Region.xml.
QString CDeviceManager::SideFileLocked(const char* name) const
{
    const QString list = m_storePath.isEmpty() ? DeviceStore::DefaultPath() : m_storePath;
    return QFileInfo(list).absolutePath() + QLatin1Char('/') + QString::fromLatin1(name);
}

// Both events are posted with the same delay, the detailed one first. Each gets its own event
// object carrying the same node id. Callers have released m_mutex and already changed the tree, so
// an observer that reads it back finds the new state.
void CDeviceManager::PostNodeChanged(int eventId, int64_t nodeId, int detailEventId)
{
    auto detail = ObserverHub::Make<GroupRegionEvent>();
    detail->m_nodeId = nodeId;
    m_hub.Post(kChangeDelayMs, detail, LogicEventNotify, detailEventId, RequestOk);
    auto event = ObserverHub::Make<GroupRegionEvent>();
    event->m_nodeId = nodeId;
    m_hub.Post(kChangeDelayMs, event, LogicEventNotify, eventId, RequestOk);
}

// --- files -------------------------------------------------------------------------------------------------

void CDeviceManager::LoadRegionsAndMaps()
{
    QString regionPath;
    QString mapPath;
    {
        // Only the paths are taken under the lock. Reading and parsing then run without it, into
        // local lists, and the results are put in place together at the end, so other threads do
        // not see a half-loaded tree.
        std::lock_guard<std::mutex> lock(m_mutex);
        regionPath = SideFileLocked("Region.xml");
        mapPath = SideFileLocked("Emap.xml");
    }
    std::vector<RegionInfo_t> regions;
    pugi::xml_document regionDocument;
    for (const pugi::xml_node node : LoadRoot(regionDocument, regionPath, "Regions").children("Region")) {
        RegionInfo_t region;
        // A missing id or parent attribute reads as -1. For the parent that means top level; for
        // the id it makes the entry fail the check below.
        region.m_id = node.attribute("id").as_llong(-1);
        region.m_parentId = node.attribute("parent").as_llong(-1);
        region.m_name = node.attribute("name").as_string();
        for (const pugi::xml_node channel : node.children("Channel")) {
            const int64_t id = channel.attribute("id").as_llong(-1);
            int64_t deviceId = 0;
            int kind = 0;
            int index = 0;
            // Ids that do not split, or that name something other than a video channel or door,
            // are dropped. Whether the channel still exists is not asked here, as
            // RegionChannelsLocked filters that at each query.
            if (IsRegionChannelId(id, &deviceId, &kind, &index))
                region.m_channelIds.push_back(id);
        }
        // Ids must be positive and unique, since every lookup goes by id. Of two entries with the
        // same id the first one is kept.
        if (region.m_id > 0 && !FindNode(regions, region.m_id))
            regions.push_back(region);
    }
    std::map<int64_t, EmapInfo_t> maps;
    int64_t nextMap = 1;
    QString mapsAside;
    DeviceListState mapState = DeviceListLoaded;
    {
        std::lock_guard<std::mutex> saving(g_treeSaveMutex);  // opening may put the register back from its copy
        mapState = EmapStore::Open(mapPath, &maps, &nextMap, &mapsAside);
    }
    Facetta::DamagedStores::Note(EmapStore::StateText(mapState, mapsAside));

    std::lock_guard<std::mutex> lock(m_mutex);
    // Without any usable stored region the list already in memory stays, so a missing file does
    // not empty the tree.
    if (!regions.empty()) {
        // A stored list lacking id 1 gets the first region held in memory put in front of it. This
        // needs m_regions to be non-empty before loading.
        if (!FindNode(regions, kDefaultNode)) {
            RegionInfo_t defaultRegion = m_regions.front();
            regions.insert(regions.begin(), defaultRegion);
        }
        m_regions = regions;
    }
    m_emapState = mapState;
    m_emapSetAside = mapsAside;
    if (!maps.empty())
        m_emaps = maps;
    // The counter only moves forward: if 5 is the next id here and the file says 3, it stays 5, so
    // ids already given out in this run are not handed out again.
    m_nextEmapId = std::max(m_nextEmapId, nextMap);
}

// Parents are stored as ids and not as nested elements, so the list order survives a save and no
// order of parent before child is needed. ExportDevices adds its devices to the root made here.
void FillOrganizationDocument(pugi::xml_document& document, const std::vector<OrganizationNode>& nodes)
{
    pugi::xml_node root = document.append_child("Organization");
    root.append_attribute("version") = "1";
    for (const OrganizationNode& node : nodes) {
        pugi::xml_node group = root.append_child("Group");
        // The cast selects pugixml's long long overload whichever built-in type int64_t is on the
        // platform.
        group.append_attribute("id") = static_cast<long long>(node.m_id);
        group.append_attribute("parent") = static_cast<long long>(node.m_parentId);
        group.append_attribute("name") = node.m_name.c_str();
    }
}

bool CDeviceManager::SaveOrganization()
{
    // The save lock is taken before the groups are copied. Taken after, a thread holding an older
    // copy could write last and put stale groups over newer ones.
    std::lock_guard<std::mutex> saving(g_treeSaveMutex);
    pugi::xml_document document;
    QString path;
    {
        // m_mutex covers just the copying into the document; it is released before the disk is
        // touched. Callers must not hold it, as std::mutex cannot be locked twice by one thread.
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_organizationPath.empty())
            return true;  // no organisation file in use: the groups live for this run only
        path = QString::fromStdString(m_organizationPath);
        FillOrganizationDocument(document, m_organization);
    }
    return WriteDocument(document, path, "Organisation file");
}

// Answers with a request id, or -1 for an empty path or after shutdown. Whether the file was
// written is told later by EventDevicesExported, which carries the same id. The path arrives in
// the local 8-bit encoding, unlike m_organizationPath, which is UTF-8.
int CDeviceManager::ExportDevices(const std::string& path)
{
    const QString file = QString::fromLocal8Bit(path.c_str()).replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (file.isEmpty())
        return -1;
    // What the file holds is taken now: changes made after the call are not in it.
    auto document = std::make_shared<pugi::xml_document>();
    int32_t request = 0;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_shutdown)
            return -1;
        FillOrganizationDocument(*document, m_organization);
        pugi::xml_node root = document->child("Organization");
        for (CDevice* device : m_devices) {
            // Devices follow the groups as siblings under the same root and refer to their group
            // by id. The id is written as the device holds it, without the fallback to the first
            // group that the queries apply.
            device->Read([&root](const DeviceData& data) {
                const LogicDeviceInfo& info = data.info;
                pugi::xml_node node = root.append_child("Device");
                node.append_attribute("id") = static_cast<long long>(info.m_id);
                node.append_attribute("group") = static_cast<long long>(info.m_groupId);
                DeviceStore::WriteLogin(node, info);
                node.append_attribute("typeCode") = info.m_typeCode;
            });
        }
        request = m_nextExportRequest++;
    }
    // The document is shared because an xml_document cannot be copied, while the task has to keep
    // it alive after this function has returned.
    m_hub.Run(kChangeDelayMs, [this, document, file, request] {
        bool written = false;
        {
            // The save lock ends with this block, before the event is delivered. An observer may
            // answer the event with a call such as AddGroup, which needs the same lock for its own
            // save.
            std::lock_guard<std::mutex> saving(g_treeSaveMutex);
            written = WriteDocument(*document, file, "Organisation export");
        }
        LogicEvent event;
        event.m_requestId = request;
        m_hub.Deliver(&event, LogicEventResponse, EventDevicesExported, written ? RequestOk : RequestFailed,
                      static_cast<int32_t>(sizeof(LogicEvent)));
    });
    return request;
}

// Same lock order as SaveOrganization. What is written is the stored ids of each region, including
// those of channels that do not exist at the moment, so a channel that comes back finds its region
// again. The default region's derived members are not written out.
bool CDeviceManager::SaveRegions()
{
    std::lock_guard<std::mutex> saving(g_treeSaveMutex);
    pugi::xml_document document;
    QString path;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        path = SideFileLocked("Region.xml");
        pugi::xml_node root = document.append_child("Regions");
        root.append_attribute("version") = "1";
        for (const RegionInfo_t& region : m_regions) {
            pugi::xml_node node = root.append_child("Region");
            node.append_attribute("id") = static_cast<long long>(region.m_id);
            node.append_attribute("parent") = static_cast<long long>(region.m_parentId);
            node.append_attribute("name") = region.m_name.c_str();
            for (const int64_t channel : region.m_channelIds)
                node.append_child("Channel").append_attribute("id") = static_cast<long long>(channel);
        }
    }
    return WriteDocument(document, path, "Region file");
}

// The register is copied under m_mutex and written from the copy, so the map list stays usable
// during the write. The next id is saved along with the maps and so does not depend on which maps
// are left.
bool CDeviceManager::SaveEmaps()
{
    std::lock_guard<std::mutex> saving(g_treeSaveMutex);
    QString path;
    std::map<int64_t, EmapInfo_t> maps;
    int64_t nextId = 1;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_emapState == DeviceListNotSetAside)
            return false;  // the damaged register is all there is of the maps: never written over
        path = SideFileLocked("Emap.xml");
        maps = m_emaps;
        nextId = m_nextEmapId;
    }
    return EmapStore::Save(path, maps, nextId);
}

// --- channels ------------------------------------------------------------------------------------------------

int CDeviceManager::SetChannelOption(int64_t deviceId, bool onlyBoundChannels)
{
    CDevice* device = nullptr;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        device = FindLocked(deviceId);
        if (!device)
            return -1;
        device->Update([onlyBoundChannels](DeviceData& data) { data.onlyBoundChannels = onlyBoundChannels; });
        // The reference is taken while the lock still protects the list; afterwards another thread
        // could delete the device. PostInfoChanged takes that reference over, so it is not
        // released here and the pointer is not used after it.
        device->AddRef();
    }
    PostInfoChanged(device);
    return 0;
}

bool CDeviceManager::GetChannelOption(int64_t deviceId)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    CDevice* device = FindLocked(deviceId);
    // An unknown device answers true, the same as one that shows only its bound channels.
    bool only = true;
    if (device)
        device->Read([&](const DeviceData& data) { only = data.onlyBoundChannels; });
    return only;
}

// The caller holds m_mutex. An id that does not split, an unknown device and an index past the
// device's count all answer false.
bool CDeviceManager::IsChannelShownLocked(int64_t channelId) const
{
    int64_t deviceId = 0;
    int kind = 0;
    int index = 0;
    if (!DeviceData::SplitChannelId(channelId, &deviceId, &kind, &index))
        return false;
    CDevice* device = FindLocked(deviceId);
    bool shown = false;
    if (device) {
        device->Read([&](const DeviceData& data) {
            // The bound-only option concerns video channels alone; doors and alarm channels are
            // shown as soon as they exist. With 4 video channels, the option on and channels 0 and
            // 2 bound, index 1 is hidden, and index 4 fails the count.
            shown = index < data.Count(kind) && (kind != ChannelVideo || !data.onlyBoundChannels || data.IsBound(index));
        });
    }
    return shown;
}

bool CDeviceManager::IsChannelShown(int64_t channelId)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return IsChannelShownLocked(channelId);
}

// Needs an online device; 0 means that the refresh is queued. The address and port of the last
// login are copied out because the query runs later and without the lock.
int CDeviceManager::UpdateDeviceChannels(int64_t deviceId)
{
    std::string address;
    int port = 0;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        CDevice* device = FindLocked(deviceId);
        if (!device || !device->IsOnline() || m_shutdown)
            return -1;
        device->Read([&](const DeviceData& data) {
            address = data.reachedAddress;
            port = data.reachedPort;
        });
    }
    m_hub.Run(kChangeDelayMs, [this, deviceId, address, port] {
        Sim::DeviceRecord site;
        // The device may have left the site since the call; the task then ends without a response
        // event and the record stays as it was.
        if (!Sim::Site::Instance()->FindByAddress(address, port, &site) || !site.online)
            return;
        CDevice* device = nullptr;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            // Looked up again by id, as the device can have been deleted or gone offline while the
            // site was asked. A pointer kept from the first lookup might no longer be valid.
            device = FindLocked(deviceId);
            if (!device || !device->IsOnline())
                return;
            device->Update([&](DeviceData& d) {
                d.videoNames = site.videoChannelNames;
                d.videoOutputs = site.videoOutputs;
                d.alarmInNames = site.alarmInputNames;
                d.alarmOutNames = site.alarmOutputNames;
                // Names the operator gave stay for the channels that are still there.
                for (auto it = d.renamedVideo.begin(); it != d.renamedVideo.end();)
                    it = it->first < d.Count(ChannelVideo) ? std::next(it) : d.renamedVideo.erase(it);
                ApplyCapabilities(d, site);
            });
            device->AddRef();
        }
        SaveList();
        PostInfoChanged(device);
        auto updated = ObserverHub::Make<DeviceChannelsUpdatedEvent>();
        updated->m_deviceId = deviceId;
        m_hub.Post(0, updated, LogicEventResponse, EventDeviceChannelsUpdated, RequestOk);
    });
    return 0;
}

// The name is kept in this library's own record, apart from the names the device reports, so the
// device need not be online and is not told. Empty names and ids of other channel kinds are
// refused.
int CDeviceManager::SetChannelName(int64_t channelId, const std::string& name)
{
    int64_t deviceId = 0;
    int index = 0;
    if (name.empty() || !IsVideoChannelId(channelId, &deviceId, &index))
        return -1;
    CDevice* device = nullptr;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        device = FindLocked(deviceId);
        if (!device || index >= device->GetChannelCount(ChannelVideo))
            return -1;
        device->Update([&](DeviceData& data) { data.renamedVideo[index] = name; });
        device->AddRef();
    }
    PostChannelRenamed(deviceId, channelId, name, device);
    return 0;
}

void CDeviceManager::PostChannelRenamed(int64_t deviceId, int64_t channelId, const std::string& name,
                                        CDevice* device)
{
    // The list is saved before the events are posted, so an observer reacts to a name that has
    // already been through the save. Callers have released m_mutex by then. The device reference
    // is passed on in the last line, after which the pointer must not be used.
    SaveList();
    auto modified = ObserverHub::Make<ChannelModifiedEvent>();
    modified->m_deviceId = deviceId;
    modified->m_channelId = channelId;
    modified->m_name = name;
    m_hub.Post(kChangeDelayMs, modified, LogicEventResponse, EventChannelModified, RequestOk);
    PostInfoChanged(device);
}

// Renames a door, and only a door. Unlike a video channel's name, the new one must first be
// accepted by the controller; if it refuses, nothing changes in the record.
int CDeviceManager::SetDeviceParam(int64_t channelId, const std::string& name)
{
    int64_t deviceId = 0;
    int kind = 0;
    int index = 0;
    if (name.empty() || !DeviceData::SplitChannelId(channelId, &deviceId, &kind, &index) || kind != ChannelDoor)
        return -1;
    std::string serial;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        CDevice* device = FindLocked(deviceId);
        if (!device || index >= device->GetChannelCount(ChannelDoor))
            return -1;
        // The serial number is copied because the call to the site runs with the lock released.
        // The device is then looked up a second time, since it may be gone by that point.
        serial = device->Data().info.m_serialNumber;
    }
    // The controller keeps its doors' names; the list follows once it has taken the new one.
    if (!Sim::Site::Instance()->SetDoorName(serial, index, name))
        return -1;
    CDevice* device = nullptr;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        device = FindLocked(deviceId);
        if (!device)
            return -1;
        device->Update([&](DeviceData& data) {
            // The size is tested again because a channel refresh may have replaced the door list
            // while the lock was free.
            if (index < static_cast<int>(data.doorNames.size()))
                data.doorNames[index] = name;
        });
        device->AddRef();
    }
    PostChannelRenamed(deviceId, channelId, name, device);
    return 0;
}

int CDeviceManager::SwitchAlarmOut(int64_t deviceId, int outputNumber, bool on)
{
    std::string serial;
    // OnlineSerial comes first, so an unknown or offline device is refused before the output is
    // looked at. Outputs count from 0: with 2 outputs, 0 and 1 pass and 2 is refused.
    if (!OnlineSerial(deviceId, serial) || outputNumber < 0 || outputNumber >= GetChannelCount(deviceId, ChannelAlarmOutput))
        return -1;
    return Sim::Site::Instance()->SetAlarmOutput(serial, outputNumber, on) ? 0 : -1;
}

int CDeviceManager::ControlAlarmOut(int64_t deviceId, int outputNumber, bool open)
{
    return SwitchAlarmOut(deviceId, outputNumber, open);
}

// The caller puts the output number into state.m_number and the rest is filled in. Name and state
// are read from the site at each call, not from the stored record, and the device name is the
// site's as well. On failure the structure is left untouched.
int CDeviceManager::GetAlarmOutState(int64_t deviceId, AlarmOutState_t& state)
{
    std::string serial;
    Sim::DeviceRecord device;
    if (!OnlineSerial(deviceId, serial) || !Sim::Site::Instance()->FindBySerial(serial, &device))
        return -1;
    if (state.m_number < 0 || state.m_number >= device.AlarmOutputCount())
        return -1;
    state.m_name = device.alarmOutputNames[static_cast<size_t>(state.m_number)];
    state.m_deviceName = device.name;
    // 1 stands for an active output and 2 for an inactive one. SetAlarmOutState reads it the same
    // way: 1 switches on and any other value switches off, so a state that was read can be passed
    // back unchanged.
    state.m_state = device.alarmOutputActive[static_cast<size_t>(state.m_number)] ? 1 : 2;
    return 0;
}

int CDeviceManager::SetAlarmOutState(int64_t deviceId, const AlarmOutState_t& state)
{
    return SwitchAlarmOut(deviceId, state.m_number, state.m_state == 1) == 0 ? 0 : -1;
}

// --- groups --------------------------------------------------------------------------------------------------

int64_t CDeviceManager::AddGroup(int64_t parentId, const std::string& name)
{
    int64_t id = -1;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // A parent of -1 puts the group at the top level; any other parent must exist, or the new
        // node could not be reached from the tree.
        if (name.empty() || m_shutdown || (parentId != -1 && !FindNode(m_organization, parentId)))
            return -1;
        id = NextId(m_organization);
        if (id < 0)
            return -1;
        m_organization.push_back({id, parentId, name});
    }
    // Saving comes after the block because SaveOrganization locks m_mutex itself; calling it
    // inside would deadlock. The other tree changes below follow the same pattern: change under
    // the lock, then save, then post the events.
    SaveOrganization();
    PostNodeChanged(EventGroupChanged, id, EventGroupAdded);
    return id;
}

// Only an empty group can go: subgroups, devices or e-maps that name it would be left pointing at
// an id that no longer exists. All three checks and the removal happen under one lock, so nothing
// can be added in between.
int CDeviceManager::DeleteGroup(int64_t groupId)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (groupId == kDefaultNode || !FindNode(m_organization, groupId))
            return -1;
        const bool holdsGroups = std::any_of(m_organization.begin(), m_organization.end(),
                                             [&](const OrganizationNode& node) { return node.m_parentId == groupId; });
        const bool holdsDevices = std::any_of(m_devices.begin(), m_devices.end(), [&](CDevice* device) {
            bool here = false;
            device->Read([&](const DeviceData& data) { here = data.info.m_groupId == groupId; });
            return here;
        });
        const bool holdsMaps = std::any_of(m_emaps.begin(), m_emaps.end(),
                                           [&](const auto& entry) { return entry.second.m_groupId == groupId; });
        if (holdsGroups || holdsDevices || holdsMaps)
            return -1;
        m_organization.erase(std::remove_if(m_organization.begin(), m_organization.end(),
                                            [&](const OrganizationNode& node) { return node.m_id == groupId; }),
                             m_organization.end());
    }
    SaveOrganization();
    // By now the id is no longer in the tree, so an observer can use it to drop its own entry but
    // not to ask for the group's name.
    PostNodeChanged(EventGroupChanged, groupId, EventGroupDeleted);
    return 0;
}

int CDeviceManager::RenameGroup(int64_t groupId, const std::string& name)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        OrganizationNode* node = FindNode(m_organization, groupId);
        if (!node || name.empty())
            return -1;
        node->m_name = name;
    }
    SaveOrganization();
    PostNodeChanged(EventGroupChanged, groupId, EventGroupModified);
    return 0;
}

int CDeviceManager::MoveGroup(int64_t groupId, int64_t newParentId)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        OrganizationNode* node = FindNode(m_organization, groupId);
        if (!node || groupId == kDefaultNode || (newParentId != -1 && !FindNode(m_organization, newParentId)))
            return -1;
        // The list includes the group itself, so moving it under itself is refused along with
        // moving it under a descendant. With 2 under 1 and 4 under 2, moving 2 under 4 would cut
        // both off in a loop. The top level, -1, passes this test.
        const std::vector<int64_t> below = SubtreeOf(m_organization, groupId);
        if (std::find(below.begin(), below.end(), newParentId) != below.end())
            return -1;
        // The pointer from the lookup is still good: the lock has been held throughout and nothing
        // was added to or removed from the list.
        node->m_parentId = newParentId;
    }
    SaveOrganization();
    PostNodeChanged(EventGroupChanged, groupId, EventGroupMoved);
    return 0;
}

// Group membership is part of the device's record, so the device list is saved and not the
// organisation file, and observers get a device event in place of a group event.
int CDeviceManager::MoveDeviceToGroup(int64_t deviceId, int64_t groupId)
{
    DeviceData data;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        CDevice* device = FindLocked(deviceId);
        if (!device || !FindNode(m_organization, groupId))
            return -1;
        device->Update([groupId](DeviceData& d) { d.info.m_groupId = groupId; });
        // A full copy is taken under the lock, so the event can be built afterwards without
        // holding a reference to the device.
        data = device->Data();
    }
    SaveList();
    PostChanged(EventDeviceModified, RequestOk, data);
    return 0;
}

int CDeviceManager::GetGroupInfo(int64_t groupId, GroupInfo_t& info)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    OrganizationNode* node = FindNode(m_organization, groupId);
    if (!node)
        return -1;
    info = *node;
    return 0;
}

// Covers direct children only; GetGroupStreamChannels goes through the whole subtree. The result
// is cleared first, so an unknown group leaves it empty.
int CDeviceManager::GetGroupChildCount(int64_t groupId, NodeChildren_t& children)
{
    children = NodeChildren_t();
    std::lock_guard<std::mutex> lock(m_mutex);
    const OrganizationNode* node = FindNode(m_organization, groupId);
    if (!node)
        return -1;
    children.m_name = node->m_name;
    for (const OrganizationNode& group : m_organization) {
        if (group.m_parentId == groupId && group.m_id != groupId)
            children.m_childIds.insert(group.m_id);
    }
    // The group was found above, so the list has a first element. A device whose group id is
    // unknown counts as a member of that first group: with groups 1 and 2 listed in that order, a
    // device of group 9 appears under 1.
    const int64_t fallback = m_organization.front().m_id;
    for (CDevice* device : m_devices) {
        device->Read([&](const DeviceData& data) {
            const int64_t group = FindNode(m_organization, data.info.m_groupId) ? data.info.m_groupId : fallback;
            if (group == groupId)
                children.m_memberIds.insert(data.info.m_id);
        });
    }
    // E-maps have no such fallback; one is counted only where its group id matches exactly.
    for (const auto& entry : m_emaps) {
        if (entry.second.m_groupId == groupId)
            children.m_emapIds.insert(entry.first);
    }
    return 0;
}

int CDeviceManager::GetGroupStreamChannels(int64_t groupId, std::vector<int64_t>& channelIds)
{
    channelIds.clear();
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!FindNode(m_organization, groupId))
        return -1;
    const int64_t fallback = m_organization.empty() ? kDefaultNode : m_organization.front().m_id;
    // Channels come out in tree order, then in device list order, then by index. After the
    // fallback a device belongs to exactly one group, so no channel is listed twice.
    for (const int64_t id : SubtreeOf(m_organization, groupId)) {
        for (CDevice* device : m_devices) {
            device->Read([&](const DeviceData& data) {
                // A device of an unknown group shows under the first group.
                const int64_t group = FindNode(m_organization, data.info.m_groupId) ? data.info.m_groupId : fallback;
                if (group != id)
                    return;
                // Video channels only, and unbound ones are left out when the device is set to
                // show just its bound channels, the same rule as in IsChannelShownLocked.
                for (int index = 0; index < data.Count(ChannelVideo); ++index) {
                    if (!data.onlyBoundChannels || data.IsBound(index))
                        channelIds.push_back(DeviceData::ChannelId(data.info.m_id, ChannelVideo, index));
                }
            });
        }
    }
    return 0;
}

// --- regions -------------------------------------------------------------------------------------------------

std::vector<int64_t> CDeviceManager::RegionChannelsLocked(int64_t regionId) const
{
    std::vector<int64_t> channels;
    // Stored ids can outlive their device or channel. They are filtered at each query and not
    // erased, so index 6 of a device that now has 4 channels is hidden and reappears once it has 7
    // or more.
    const auto exists = [this](int64_t channelId) {
        int64_t deviceId = 0;
        int kind = 0;
        int index = 0;
        CDevice* device = IsRegionChannelId(channelId, &deviceId, &kind, &index) ? FindLocked(deviceId) : nullptr;
        return device && index < device->GetChannelCount(kind);
    };
    if (regionId != kDefaultNode) {
        // The search is written out because FindNode takes a modifiable list and this method is
        // const.
        for (const RegionInfo_t& region : m_regions) {
            if (region.m_id == regionId) {
                std::copy_if(region.m_channelIds.begin(), region.m_channelIds.end(), std::back_inserter(channels), exists);
                break;
            }
        }
        return channels;
    }
    // The default region is worked out as a remainder: first every id stored in another region,
    // then each device's video channels that are not among them. A newly added device's cameras
    // therefore appear there without any region being changed or saved.
    std::set<int64_t> elsewhere;
    for (const RegionInfo_t& region : m_regions) {
        if (region.m_id != kDefaultNode)
            elsewhere.insert(region.m_channelIds.begin(), region.m_channelIds.end());
    }
    for (CDevice* device : m_devices) {
        device->Read([&](const DeviceData& data) {
            for (int index = 0; index < data.Count(ChannelVideo); ++index) {
                const int64_t id = DeviceData::ChannelId(data.info.m_id, ChannelVideo, index);
                if (id >= 0 && elsewhere.count(id) == 0)
                    channels.push_back(id);
            }
        });
    }
    return channels;
}

int CDeviceManager::GetRegionTree(std::vector<RegionInfo_t>& regions)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    regions = m_regions;
    // Only the caller's copy gets the filtered or derived lists; m_regions keeps the stored ids,
    // which SaveRegions depends on.
    for (RegionInfo_t& region : regions)
        region.m_channelIds = RegionChannelsLocked(region.m_id);
    return 0;
}

// Same rules as AddGroup: -1 for the top level, an existing parent otherwise, and no empty name.
// The region starts without channels; MoveChannelToRegion fills it.
int64_t CDeviceManager::AddRegion(int64_t parentId, const std::string& name)
{
    int64_t id = -1;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (name.empty() || m_shutdown || (parentId != -1 && !FindNode(m_regions, parentId)))
            return -1;
        id = NextId(m_regions);
        if (id < 0)
            return -1;
        RegionInfo_t region;
        region.m_id = id;
        region.m_parentId = parentId;
        region.m_name = name;
        m_regions.push_back(region);
    }
    SaveRegions();
    PostNodeChanged(EventRegionChanged, id, EventRegionAdded);
    return id;
}

int CDeviceManager::DeleteRegion(int64_t regionId)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (regionId == kDefaultNode || !FindNode(m_regions, regionId))
            return -1;
        const bool holdsRegions = std::any_of(m_regions.begin(), m_regions.end(),
                                              [&](const RegionInfo_t& node) { return node.m_parentId == regionId; });
        const bool holdsMaps = std::any_of(m_emaps.begin(), m_emaps.end(),
                                           [&](const auto& entry) { return entry.second.m_regionId == regionId; });
        // Only channels that exist now block the deletion. Stored ids of vanished channels go with
        // the region, and should such a video channel return, it shows up in the default region.
        if (holdsRegions || holdsMaps || !RegionChannelsLocked(regionId).empty())
            return -1;
        m_regions.erase(std::remove_if(m_regions.begin(), m_regions.end(),
                                       [&](const RegionInfo_t& node) { return node.m_id == regionId; }),
                        m_regions.end());
    }
    SaveRegions();
    PostNodeChanged(EventRegionChanged, regionId, EventRegionDeleted);
    return 0;
}

int CDeviceManager::RenameRegion(int64_t regionId, const std::string& name)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        RegionInfo_t* node = FindNode(m_regions, regionId);
        if (!node || name.empty())
            return -1;
        node->m_name = name;
    }
    SaveRegions();
    PostNodeChanged(EventRegionChanged, regionId, EventRegionModified);
    return 0;
}

int CDeviceManager::MoveRegion(int64_t regionId, int64_t newParentId)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        RegionInfo_t* node = FindNode(m_regions, regionId);
        if (!node || regionId == kDefaultNode || (newParentId != -1 && !FindNode(m_regions, newParentId)))
            return -1;
        // As for groups, the subtree contains the region itself, so it can be moved neither under
        // itself nor under one of its descendants.
        const std::vector<int64_t> below = SubtreeOf(m_regions, regionId);
        if (std::find(below.begin(), below.end(), newParentId) != below.end())
            return -1;
        node->m_parentId = newParentId;
    }
    SaveRegions();
    PostNodeChanged(EventRegionChanged, regionId, EventRegionMoved);
    return 0;
}

int CDeviceManager::MoveChannelToRegion(int64_t channelId, int64_t regionId)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        int64_t deviceId = 0;
        int kind = 0;
        int index = 0;
        CDevice* device = IsRegionChannelId(channelId, &deviceId, &kind, &index) ? FindLocked(deviceId) : nullptr;
        // Everything is checked before the first list is touched, so a refused move leaves the
        // channel where it was.
        if (!device || index >= device->GetChannelCount(kind) || !FindNode(m_regions, regionId))
            return -1;
        // Removing the id from every region first keeps a channel in one region at most, and
        // moving it to the region it is already in just puts it at the end of that list.
        for (RegionInfo_t& region : m_regions) {
            auto& ids = region.m_channelIds;
            ids.erase(std::remove(ids.begin(), ids.end(), channelId), ids.end());
        }
        // For the default region the removal is the whole move, as its members are those that no
        // other region holds. For another target the lookup cannot fail: it succeeded above under
        // the same lock.
        if (regionId != kDefaultNode)
            FindNode(m_regions, regionId)->m_channelIds.push_back(channelId);
    }
    SaveRegions();
    PostNodeChanged(EventRegionChanged, regionId, EventRegionModified);
    return 0;
}

int CDeviceManager::GetRegionInfo(int64_t regionId, RegionInfo_t& info)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    RegionInfo_t* node = FindNode(m_regions, regionId);
    if (!node)
        return -1;
    info = *node;
    // The stored list is replaced by the resolved one; for the default region this is what makes
    // its cameras visible at all.
    info.m_channelIds = RegionChannelsLocked(regionId);
    return 0;
}

int CDeviceManager::GetRegionChildCount(int64_t regionId, NodeChildren_t& children)
{
    children = NodeChildren_t();
    std::lock_guard<std::mutex> lock(m_mutex);
    const RegionInfo_t* node = FindNode(m_regions, regionId);
    if (!node)
        return -1;
    children.m_name = node->m_name;
    for (const RegionInfo_t& region : m_regions) {
        if (region.m_parentId == regionId && region.m_id != regionId)
            children.m_childIds.insert(region.m_id);
    }
    const std::vector<int64_t> channels = RegionChannelsLocked(regionId);
    // Members are channel ids here, while in GetGroupChildCount they are device ids, although both
    // fill the same structure.
    children.m_memberIds.insert(channels.begin(), channels.end());
    for (const auto& entry : m_emaps) {
        if (entry.second.m_regionId == regionId)
            children.m_emapIds.insert(entry.first);
    }
    return 0;
}

int CDeviceManager::GetRegionStreamChannels(int64_t regionId, std::vector<int64_t>& channelIds)
{
    channelIds.clear();
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!FindNode(m_regions, regionId))
        return -1;
    for (const int64_t id : SubtreeOf(m_regions, regionId)) {
        for (const int64_t channel : RegionChannelsLocked(id)) {
            int64_t deviceId = 0;
            int index = 0;
            // Regions can hold doors as well, which are left out here, so the result has video
            // channels only, in tree order. The other two outputs are needed just for the call.
            if (IsVideoChannelId(channel, &deviceId, &index))
                channelIds.push_back(channel);
        }
    }
    return 0;
}

int CDeviceManager::GetEmapList(std::vector<EmapInfo_t>& maps)
{
    maps.clear();
    std::lock_guard<std::mutex> lock(m_mutex);
    // The register is a map keyed by id, so the list comes out in ascending id order whatever
    // order the maps were added in.
    for (const auto& entry : m_emaps)
        maps.push_back(entry.second);
    return 0;
}

} // namespace MeridLogic

/*
 * Turns the site file's platform element into a flat list of groups and a flat list of devices
 * that refer to each other by code, and answers lookups, logins and stream addresses from them.
 * Read is static and touches no shared state; only Apply puts its result in force, replacing the
 * previous platform as a whole. One mutex guards the data, and lookups hand out copies, so callers
 * keep nothing that a later Apply could invalidate.
 */
#include "sim/simplatform.h"

#include <algorithm>
#include <set>

#include <QUrl>
#include <QUrlQuery>

#include <pugixml.hpp>

namespace Sim {

namespace {

const char kRootGroup[] = "001";
// The port that ResolveRtsp demands in stream addresses, separate from the platform's own login
// port.
const int kRtspPort = 9090;

// Reads one group and, by recursion, everything below it, appending to the flat lists in out. On
// failure it leaves out half filled, which is harmless because Read passes a local Data and drops
// it.
bool ReadGroup(const pugi::xml_node& node, const std::vector<DeviceRecord>& devices, SitePlatform::Data* out,
               std::set<std::string>* codes, QString* error)
{
    PlatformGroup group;
    group.code = node.attribute("code").as_string();
    group.name = node.attribute("name").as_string();
    // The set is shared by the whole tree and by groups and devices alike, so a failed insert
    // means the code is already taken somewhere.
    if (group.code.empty() || !codes->insert(group.code).second) {
        *error = QStringLiteral("platform group code \"%1\" empty or used twice").arg(QString::fromStdString(group.code));
        return false;
    }
    for (const pugi::xml_node child : node.children()) {
        const std::string tag = child.name();
        if (tag == "Group") {
            // The link is stored before the child is read; if the child turns out bad, the whole
            // read fails and no dangling code remains.
            group.groups.push_back(child.attribute("code").as_string());
            if (!ReadGroup(child, devices, out, codes, error))
                return false;
        } else if (tag == "PlatformDevice") {
            PlatformDevice device;
            device.code = child.attribute("code").as_string();
            device.serial = child.attribute("serial").as_string();
            device.maker = child.attribute("maker").as_int(1);
            if (device.code.empty() || !codes->insert(device.code).second) {
                *error = QStringLiteral("platform device code \"%1\" empty or used twice")
                             .arg(QString::fromStdString(device.code));
                return false;
            }
            const auto site = std::find_if(devices.begin(), devices.end(),
                                           [&](const DeviceRecord& d) { return d.serialNumber == device.serial; });
            if (site == devices.end()) {
                *error = QStringLiteral("platform device %1 names no device of the site")
                             .arg(QString::fromStdString(device.code));
                return false;
            }
            device.name = child.attribute("name").as_string(site->name.c_str());
            // Address, port, account and channel names are copied now, so later changes to the
            // device record do not show here until the site is read and applied again.
            device.address = site->address;
            device.port = site->port;
            // A device without accounts leaves user name and password empty.
            if (!site->users.empty()) {
                device.userName = site->users.front().name;
                device.password = site->users.front().password;
            }
            for (size_t i = 0; i < site->videoChannelNames.size(); ++i) {
                PlatformChannel channel;
                // The third video channel of device 1000 gets the id "1000$1$0$2".
                channel.id = device.code + "$1$0$" + std::to_string(i);
                channel.name = site->videoChannelNames[i];
                channel.serial = device.serial;
                channel.index = int(i);
                device.channels.push_back(channel);
            }
            group.devices.push_back(device.code);
            out->devices.push_back(device);
        }
    }
    // A group is added after its children, so Groups lists 001001 before 001. Look groups up by
    // code instead of relying on the root coming first.
    out->groups.push_back(group);
    return true;
}

} // namespace

SitePlatform* SitePlatform::Instance()
{
    static SitePlatform platform;
    return &platform;
}

bool SitePlatform::Read(const pugi::xml_node& root, const std::vector<DeviceRecord>& devices, Data* out,
                        QString* error)
{
    *out = Data();
    // A site file without a platform is valid: the result is true with exists false.
    const pugi::xml_node node = root.child("Platform");
    if (!node)
        return true;
    // Everything is collected in a local object and moved to out only at the end, so a failed Read
    // leaves out empty.
    Data data;
    data.exists = true;
    data.address = node.attribute("address").as_string();
    data.port = node.attribute("port").as_int(9000);
    data.userName = node.attribute("user").as_string();
    data.password = node.attribute("password").as_string();
    data.online = node.attribute("online").as_bool(true);
    if (data.address.empty()) {
        *error = QStringLiteral("platform without address");
        return false;
    }
    std::set<std::string> codes;
    // Only groups count at this level; a device must sit inside a group to be read.
    for (const pugi::xml_node group : node.children("Group")) {
        if (!ReadGroup(group, devices, &data, &codes, error))
            return false;
    }
    if (!codes.count(kRootGroup)) {
        *error = QStringLiteral("platform without its root group \"001\"");
        return false;
    }
    *out = std::move(data);
    return true;
}

void SitePlatform::Apply(const Data& data)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_data = data;
}

void SitePlatform::Clear()
{
    // Takes no lock itself: Apply locks the mutex, which is not recursive.
    Apply(Data());
}

bool SitePlatform::Exists() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_data.exists;
}

std::string SitePlatform::Address() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_data.address;
}

int SitePlatform::Port() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_data.port;
}

int SitePlatform::CheckLogin(const std::string& address, int port, const std::string& userName,
                             const std::string& password) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Port 0 matches any port. Reachability is checked before the account, so an offline platform
    // gives -1 even for a wrong password.
    if (!m_data.exists || !m_data.online || address != m_data.address || (port != 0 && port != m_data.port))
        return -1;
    if (userName != m_data.userName || password != m_data.password)
        return -2;
    return 0;
}

bool SitePlatform::FindGroup(const std::string& code, PlatformGroup* out) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    for (const PlatformGroup& group : m_data.groups) {
        if (group.code == code) {
            *out = group;
            return true;
        }
    }
    return false;
}

// The caller must hold m_mutex and keep it while using the pointer, which points into a vector
// that Apply replaces.
const PlatformDevice* SitePlatform::DeviceLocked(const std::string& code) const
{
    for (const PlatformDevice& device : m_data.devices) {
        if (device.code == code)
            return &device;
    }
    return nullptr;
}

bool SitePlatform::FindDevice(const std::string& code, PlatformDevice* out) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const PlatformDevice* device = DeviceLocked(code);
    // Copies while the lock is still held; out stays untouched when the code is unknown.
    if (device)
        *out = *device;
    return device != nullptr;
}

std::vector<PlatformGroup> SitePlatform::Groups() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_data.groups;
}

bool SitePlatform::FindChannel(const std::string& channelId, PlatformDevice* device, int* index) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Compares complete ids instead of taking them apart. On a miss, device and index keep their
    // old values.
    for (const PlatformDevice& candidate : m_data.devices) {
        for (const PlatformChannel& channel : candidate.channels) {
            if (channel.id == channelId) {
                *device = candidate;
                *index = channel.index;
                return true;
            }
        }
    }
    return false;
}

bool SitePlatform::ResolveRtsp(const std::string& url, PlatformStream* out) const
{
    const QUrl parsed(QString::fromStdString(url), QUrl::StrictMode);
    // The port must be written out: QUrl reports -1 for an address without one, which does not
    // match.
    if (!parsed.isValid() || parsed.scheme() != QLatin1String("rtsp") || parsed.port() != kRtspPort ||
        parsed.path() != QLatin1String("/trel/monitor/param"))
        return false;
    const QUrlQuery query(parsed);
    // The camera id is "<device code>$<index>" with the "$" sent as %24.
    const QString camera = query.queryItemValue(QStringLiteral("cameraid"), QUrl::FullyDecoded);
    bool typeOk = false;
    const int streamType = query.queryItemValue(QStringLiteral("substream")).toInt(&typeOk);
    // For "1000$2" the dollar is at position 4, giving device 1000 and index 2. A position of 0 or
    // -1 means an empty device code or no dollar at all. The longer channel id "1000$1$0$2" is
    // refused, since "1$0$2" is no number.
    const int dollar = camera.indexOf(QLatin1Char('$'));
    if (!typeOk || streamType < 1 || streamType > 3 || dollar <= 0)
        return false;
    bool indexOk = false;
    const int index = camera.mid(dollar + 1).toInt(&indexOk);
    if (!indexOk)
        return false;
    std::lock_guard<std::mutex> lock(m_mutex);
    // The online flag is not consulted here; it affects logins only.
    if (!m_data.exists || parsed.host().toStdString() != m_data.address)
        return false;
    // DeviceLocked is used because the mutex is already held; FindDevice would try to lock it a
    // second time.
    const PlatformDevice* device = DeviceLocked(camera.left(dollar).toStdString());
    if (!device || index < 0 || index >= int(device->channels.size()))
        return false;
    out->serial = device->serial;
    out->channel = index;
    out->streamType = streamType;
    return true;
}

void SitePlatform::SetOnline(bool online)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Groups and devices stay in place while offline. The flag lasts until the next Apply or Clear
    // brings its own value.
    m_data.online = online;
}

} // namespace Sim

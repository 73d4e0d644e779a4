/*
 * Keeps the simulated devices of a site file in memory and answers logins, network searches and
 * state changes against them. LoadFile gathers and checks everything in local variables and swaps
 * it in under m_mutex, so a refused file leaves the loaded site running. The drivers that change a
 * device follow one path: find the record and change it under m_mutex, build a SiteEvent from it,
 * release the lock, then call Notify. Notify stamps the time and queues the delivery on the
 * dispatcher thread, where search answers run too. m_mutex is not recursive, so nothing that takes
 * it may be called while it is held; methods ending in Locked expect it held already.
 */
#include "sim/simsite.h"

#include <QDateTime>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <iterator>
#include <set>
#include <sstream>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <pugixml.hpp>

#include "facetta/damagedstores.h"
#include "orbsdk/localnvrlink.h"
#include "sim/simaccesslog.h"
#include "sim/simdevicestate.h"
#include "sim/simframedrawer.h"
#include "sim/simintercomhistory.h"
#include "sim/simivsscenes.h"
#include "sim/simkeptpersons.h"
#include "sim/simplatform.h"
#include "wkl/dprintlog.h"

namespace Sim {

// A search in progress. The list of running searches and each queued answer share it by
// shared_ptr, so it stays alive for tasks that run after StopSearch or Reset took it off the list.
// Its mutex is recursive because a found callback may stop its own search while the dispatcher
// thread already holds that mutex for the delivery.
struct Site::Search
{
    int64_t handle = 0;
    std::recursive_mutex mutex;  // held while an answer is delivered
    bool stopped = false;
    // Hits not delivered yet. With three hits it goes 3, 2, 1, 0, and the answer that brings it to
    // 0 also calls done, whatever order the delays put the answers in.
    size_t remaining = 0;
    FoundCallback found;
    std::function<void()> done;
};

// An observer as the list holds it. Notify delivers from a copy of the list, so an entry can
// outlive its removal; the removed flag then keeps that copy from calling it. The flag is atomic
// because the delivery reads it without m_observerMutex.
struct Site::ObserverEntry
{
    int id = 0;
    Observer observer;
    std::atomic<bool> removed{false};
};

namespace {
// The section of a device's own state that holds its walls and their plans.
const char kWallSection[] = "Walls";

// The device's kept state, read in one pass of its file: its walls, and on a controller or a door station
// the cards the client gave it. A list of persons past what the device has room for is damage (the store
// puts back the last good copy); passwords that no longer decode are told. True when the list kept
// passwords in clear, and is to be written again.
bool ReadKeptState(DeviceRecord* device)
{
    // Other kinds of device may have the section in their file as well, but it is ignored for
    // them: ReadKeptPersons runs only for a controller or a door station.
    const bool keepsPersons = device->kind == DeviceKind::DoorController || IsIntercomDoorStation(*device);
    KeptPersonsRead persons;
    DeviceStateStore::Instance()->ReadWith(device->serialNumber, [&](const pugi::xml_node& root) {
        const pugi::xml_node section = root.child(KeptPersonsSection());
        if (keepsPersons && section) {
            persons = ReadKeptPersons(section, device);
            if (persons.result == KeptPersonsRead::TooMany) {
                WKL_ERROR("Simulated device %s keeps more persons than it has room for", device->serialNumber.c_str());
                return false;
            }
        }
        // The section replaces the walls the site file gave, it does not add to them. A section
        // that is there but empty therefore leaves the device without walls, while a missing
        // section keeps those of the site file. Several walls are printed one behind the other
        // without a common root element.
        if (const pugi::xml_node walls = root.child(kWallSection)) {
            std::ostringstream text;
            for (const pugi::xml_node child : walls.children())
                child.print(text, "", pugi::format_raw);
            device->wallXml = text.str();
        }
        return true;
    });
    if (persons.lostPasswords > 0) {
        WKL_ERROR("Simulated device %s: %zu kept passwords do not decode", device->serialNumber.c_str(),
                  persons.lostPasswords);
        Facetta::DamagedStores::Note(
            QCoreApplication::translate("SimSite", "%n card or door password(s) that the simulated device %1 keeps "
                                                   "could not be read from its state file %2. They are kept without "
                                                   "their passwords: download the persons to the device again.",
                                        nullptr, int(persons.lostPasswords))
                .arg(QString::fromStdString(device->serialNumber),
                     QDir::toNativeSeparators(DeviceStateStore::FileOf(device->serialNumber))));
    }
    // Only a list that was read whole may be written again. A list with too many persons answers
    // false here even if it held clear passwords, so LoadFile does not write over it.
    return persons.result == KeptPersonsRead::Read && persons.clearPasswords > 0;
}

// Milliseconds from a change to its delivery. Observers run later and on the dispatcher thread,
// not inside the call that made the change, so a caller must not count on their effects when a
// driver returns.
constexpr int kNotifyDelayMs = 8;

int64_t WallClockMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

bool IsIpv4(const std::string& text)
{
    QHostAddress address;
    return address.setAddress(QString::fromStdString(text))
        && address.protocol() == QAbstractSocket::IPv4Protocol
        && address.toString() == QString::fromStdString(text);
}

std::string Lower(std::string text)
{
    // The parameter is an unsigned char because tolower is undefined for negative values, which a
    // plain char can give for bytes above 127. Such bytes occur in UTF-8 text.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// Compares exactly, so the caller lowers the text first. On an unknown kind it returns false and
// leaves *kind as it was.
bool ParseKind(const std::string& text, DeviceKind* kind)
{
    static const std::pair<const char*, DeviceKind> kinds[] = {
        {"recorder", DeviceKind::Recorder},         {"ipcamera", DeviceKind::IpCamera},
        {"speeddome", DeviceKind::SpeedDome},       {"fisheye", DeviceKind::Fisheye},
        {"doorcontroller", DeviceKind::DoorController}, {"doorstation", DeviceKind::DoorStation},
        {"alarmhost", DeviceKind::AlarmHost},       {"decoder", DeviceKind::Decoder},
        {"softwarenvr", DeviceKind::SoftwareNvr},   {"iothost", DeviceKind::IotHost},
    };
    for (const auto& entry : kinds) {
        if (text == entry.first) {
            *kind = entry.second;
            return true;
        }
    }
    return false;
}

// Channels, outputs and doors a device may have; a file that says more is refused rather than cut short.
constexpr int kMaxPerDevice = 1024;

std::ptrdiff_t DoorCount(const pugi::xml_node& device)
{
    // Both ends of the count come from one range.
    const auto doors = device.children("Door");
    return std::distance(doors.begin(), doors.end());
}

// Names of a channel group: <VideoChannels count="n" prefix="Camera"/> gives "Camera 1".."Camera n";
// <VideoChannel name="..."/> children add named ones after them. False when the count is not a number
// from 0 to kMaxPerDevice, or the group holds more than that in all.
bool ReadNames(const pugi::xml_node& device, const char* groupTag, const char* itemTag, const char* defaultPrefix,
               std::vector<std::string>* names)
{
    names->clear();
    const pugi::xml_node group = device.child(groupTag);
    if (group) {
        // Read as 64 bits so that a count far past the range of int keeps its size and fails the
        // range check, instead of turning into a small number that passes.
        const long long count = group.attribute("count").as_llong(0);
        if (count < 0 || count > kMaxPerDevice)
            return false;
        const std::string prefix = group.attribute("prefix").as_string(defaultPrefix);
        // Names count from 1 while channels, inputs and outputs are addressed from 0: with count 3
        // and prefix "Camera", index 0 is "Camera 1" and index 2 is "Camera 3".
        for (long long i = 0; i < count; ++i)
            names->push_back(prefix + " " + std::to_string(i + 1));
    }
    for (const pugi::xml_node item : device.children(itemTag)) {
        // Tested before each addition, so generated and named entries share one limit: a count of
        // 1024 followed by a single named item is refused, a count of 1023 with one named item is
        // accepted.
        if (names->size() >= size_t(kMaxPerDevice))
            return false;
        names->push_back(item.attribute("name").as_string());
    }
    return true;
}

// Blank parts are dropped and the rest trimmed: " a, ,b " gives "a" and "b". Order and repeated
// names are kept.
std::vector<std::string> ReadNameList(const char* text)
{
    std::vector<std::string> names;
    for (const QString& part : QString::fromUtf8(text).split(QLatin1Char(','), Qt::SkipEmptyParts))
        if (!part.trimmed().isEmpty())
            names.push_back(part.trimmed().toStdString());
    return names;
}

// Parts that are not whole numbers, and negative ones, are dropped without an error: "1, x, -2, 4"
// gives 1 and 4. In a list read by position the later values move up, here 4 to the second place.
// Because nothing negative gets through, callers only have to check the upper end before they use
// a value as an index.
std::vector<int> ReadNumberList(const char* text)
{
    std::vector<int> numbers;
    for (const QString& part : QString::fromUtf8(text).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool ok = false;
        const int number = part.trimmed().toInt(&ok);
        if (ok && number >= 0)
            numbers.push_back(number);
    }
    return numbers;
}

// Needs device->kind set already, since several defaults depend on it. Values out of range are
// brought to the nearest limit rather than refused, so this step cannot fail a site file.
void ReadCapabilities(const pugi::xml_node& node, DeviceRecord* device)
{
    const bool camera = device->kind == DeviceKind::IpCamera || device->kind == DeviceKind::SpeedDome ||
                        device->kind == DeviceKind::Fisheye;
    device->focus = node.attribute("focus").as_bool(device->kind == DeviceKind::SpeedDome);
    // Without the attribute a camera of one of the three kinds gets 2 assist streams, a recorder 1
    // and other devices 0. A value in the file is held between 0 and 2.
    device->assistStreams = std::max(0, std::min(node.attribute("assistStreams")
                                                     .as_int(camera ? 2 : device->kind == DeviceKind::Recorder ? 1 : 0),
                                                 2));
    device->analyseType = node.attribute("ivs").as_int(0);
    // Only 7 and 6 come out of this: a missing or different value counts as 6.
    device->ivsDrawType = node.attribute("ivsDrawType").as_int(6) == 7 ? 7 : 6;
    // A missing attribute and masterSlave="0" both give type 0 here. What tells them apart is
    // masterScenes below: 0 without the attribute, from 1 to 16 with it.
    device->masterSlaveType = node.attribute("masterSlave").as_int(0);
    // Kind 0 is a master too (the older calibration): a master is a camera that names its kind.
    device->masterScenes = node.attribute("masterSlave") ? std::max(1, std::min(node.attribute("masterScenes").as_int(1), 16)) : 0;
    device->multiPreviewSplits = ReadNumberList(
        node.attribute("multiPreview").as_string(device->kind == DeviceKind::Recorder ? "1,4,9,16" : ""));
    device->boundChannels = node.attribute("boundChannels").as_int(-1);
    device->ivsRunning = ReadNumberList(node.attribute("ivsRunning").as_string());
    device->channelValues = ReadNumberList(node.attribute("channelValues").as_string());
    device->ivsMaxChannels = std::max(0, node.attribute("ivsMaxChannels").as_int(0));
    // Whether the attribute is present decides, not whether it has content: ivsScenes="" gives a
    // device with no scenes, while leaving it out gives the default ones.
    device->ivsScenes = node.attribute("ivsScenes") ? ReadNameList(node.attribute("ivsScenes").as_string())
                                                    : DefaultIvsScenes();
    device->ivsMaxRules = std::max(1, std::min(node.attribute("ivsMaxRules").as_int(10), 64));
    device->ivsSubScenes = ReadNameList(node.attribute("ivsSubScenes").as_string());
    device->ivsMaxPoints = std::max(2, std::min(node.attribute("ivsMaxPoints").as_int(20), 64));
    device->ivsMaxExcludeRegions = std::max(0, std::min(node.attribute("ivsMaxExcludeRegions").as_int(10), 64));
    // One word sets three flags. "short", also the default, gives short and full; "none" gives
    // neither; "garbled" gives full and garbled; any other word gives full alone.
    const std::string eventCaps = node.attribute("eventCaps").as_string("short");
    device->shortEventCaps = eventCaps == "short";
    device->fullEventCaps = eventCaps != "none";
    device->garbledEventCaps = eventCaps == "garbled";
    device->thermal = node.attribute("thermal").as_bool(false);
    device->temperature = node.attribute("temperature").as_float(36.5f);
    device->temperatureSpread = node.attribute("temperatureSpread").as_float(10.0f);
    // Comes after the device's own temperature is read, because a rule without a temperature takes
    // that value.
    for (const pugi::xml_node rule : node.children("RadiometryRule")) {
        SimRadiometryRule entry;
        entry.channel = rule.attribute("channel").as_int(0);
        entry.key1 = rule.attribute("key1").as_int(0);
        entry.key2 = rule.attribute("key2").as_int(0);
        entry.meterType = rule.attribute("type").as_int(1);
        entry.name = rule.attribute("name").as_string();
        entry.temperature = rule.attribute("temperature").as_float(device->temperature);
        device->radiometryRules.push_back(entry);
    }
    device->laser = node.attribute("laser").as_bool(false);
    device->laserDistance = std::max(0.0, node.attribute("laserDistance").as_double(0.0));
    device->ptzChannels = ReadNumberList(node.attribute("ptzChannels").as_string());
    device->focusChannels = ReadNumberList(node.attribute("focusChannels").as_string());
    device->laserChannels = ReadNumberList(node.attribute("laserChannels").as_string());
    device->peopleCountChannels = ReadNumberList(node.attribute("peopleCount").as_string());
    device->heatMapChannels = ReadNumberList(node.attribute("heatMap").as_string());
    device->heatMapRefusedChannels = ReadNumberList(node.attribute("heatMapRefused").as_string());
    device->decoderBound = node.attribute("decoderBound").as_bool(true);
    device->multiWallDecoder = node.attribute("multiWall").as_bool(false);
    device->splitCaps = ReadNumberList(node.attribute("splitCaps").as_string());
}

// Fills the record from its element and refuses it at the first thing wrong, with the reason in
// *error. The kind comes first, as later defaults depend on it. On false the record is half
// filled, so the caller has to drop it; LoadFile passes a fresh one for each element.
bool ReadDevice(const pugi::xml_node& node, DeviceRecord* device, QString* error)
{
    const std::string kindText = Lower(node.attribute("kind").as_string());
    if (!ParseKind(kindText, &device->kind)) {
        *error = QStringLiteral("device with unknown kind \"%1\"").arg(QString::fromStdString(kindText));
        return false;
    }
    device->serialNumber = node.attribute("serial").as_string();
    device->address = node.attribute("address").as_string();
    device->port = node.attribute("port").as_int(37777);
    device->subnetMask = node.attribute("mask").as_string("255.255.255.0");
    device->gateway = node.attribute("gateway").as_string();
    device->mac = Lower(node.attribute("mac").as_string());
    device->typeCode = node.attribute("typeCode").as_int(0);
    device->typeText = node.attribute("typeText").as_string();
    device->model = node.attribute("model").as_string();
    device->name = node.attribute("name").as_string();
    device->version = node.attribute("version").as_string(device->version.c_str());
    // At least 1, so that the count of attempts left in CheckLogin starts above zero. With 1, the
    // first wrong password already locks the device.
    device->maxWrongPasswords = std::max(1, node.attribute("maxWrongPasswords").as_int(5));
    // How long after the start of a search this device answers, from 0 to 5000 ms. A search is
    // over only after its slowest device answered, so the upper limit also bounds the length of a
    // search.
    device->searchDelayMs = std::max(0, std::min(node.attribute("searchDelayMs").as_int(30), 5000));
    device->downloadFps = std::max(1, std::min(node.attribute("downloadFps").as_int(25), 25));
    device->online = node.attribute("online").as_bool(true);
    device->hasPtz = node.attribute("ptz").as_bool(device->kind == DeviceKind::SpeedDome);
    device->fisheye = device->kind == DeviceKind::Fisheye;
    device->fishLinkData = device->fisheye && node.attribute("fishLinkData").as_bool(false);
    ReadCapabilities(node, device);
    std::string analyserError;
    // The analyser is read before the tracking, which is handed the analyser just filled. If the
    // analyser fails, the tracking is not read at all, so analyserError still holds the first
    // reason. Both take the serial number, which therefore has to be read above.
    if (!ReadAnalyser(node, device->serialNumber, &device->analyser, &analyserError)
        || !ReadTracking(node, device->serialNumber, &device->analyser, &device->tracking, &analyserError)) {
        *error = QString::fromStdString(analyserError);
        return false;
    }
    // The walls are kept as XML text, each printed whole with its VideoWall element. They are the
    // starting plan: walls kept in the device's own state replace them when LoadFile calls
    // ReadKeptState.
    for (const pugi::xml_node wall : node.children("VideoWall")) {
        std::ostringstream text;
        wall.print(text, "", pugi::format_raw);
        device->wallXml += text.str();
    }
    // Base 0 lets the file write the version in decimal or in hexadecimal: "16" and "0x10" both
    // give 16. It also means that a leading zero makes the number octal, so "010" gives 8.
    device->nvrVersion = static_cast<int>(std::strtol(node.attribute("nvrVersion").as_string("0"), nullptr, 0));
    // A device that lists any process counts as a program of this workstation, and both kinds of
    // search leave it out.
    for (const QString& name : QString::fromUtf8(node.attribute("processes").as_string()).split(QLatin1Char(','))) {
        if (!name.trimmed().isEmpty())
            device->processes.push_back(name.trimmed().toStdString());
    }
    const long long videoOutputs = node.child("VideoOutputs").attribute("count").as_llong(0);

    const QString label = QString::fromStdString(device->serialNumber);
    if (device->serialNumber.empty()) {
        *error = QStringLiteral("device without serial number");
        return false;
    }
    // A missing port was read as 37777 above, so this refuses only a port that is written in the
    // file and lies outside 1 to 65535.
    if (device->address.empty() || device->port <= 0 || device->port > 65535) {
        *error = QStringLiteral("device %1 without a valid address and port").arg(label);
        return false;
    }
    if (device->typeCode <= 0) {
        *error = QStringLiteral("device %1 without a type code").arg(label);
        return false;
    }
    // Users without a name are passed over, and the check below counts only those that remain. A
    // device whose users all lack a name is therefore refused like one with none, since nobody
    // could log in to it.
    for (const pugi::xml_node user : node.children("User")) {
        SimUser entry{user.attribute("name").as_string(), user.attribute("password").as_string(),
                      user.attribute("thermalData").as_bool(true)};
        if (!entry.name.empty())
            device->users.push_back(entry);
    }
    if (device->users.empty()) {
        *error = QStringLiteral("device %1 without a user").arg(label);
        return false;
    }

    // ReadNames fills the three name lists as a side effect of this condition, and the terms stop
    // at the first failure. The lists are complete only once the whole condition is false, which
    // is why the state lists are sized after it.
    if (videoOutputs < 0 || videoOutputs > kMaxPerDevice
        || !ReadNames(node, "VideoChannels", "VideoChannel", "Channel", &device->videoChannelNames)
        || !ReadNames(node, "AlarmInputs", "AlarmInput", "Alarm In", &device->alarmInputNames)
        || !ReadNames(node, "AlarmOutputs", "AlarmOutput", "Alarm Out", &device->alarmOutputNames)
        || DoorCount(node) > kMaxPerDevice) {
        *error = QStringLiteral("device %1 with a count of channels, outputs or doors outside 0 to %2")
                     .arg(label)
                     .arg(kMaxPerDevice);
        return false;
    }
    device->videoOutputs = static_cast<int>(videoOutputs);
    // One state for each name, all at rest. The setters for inputs, outputs and motion index these
    // lists, so they must keep the length of the name lists for as long as the device exists.
    device->alarmInputActive.assign(device->alarmInputNames.size(), false);
    device->alarmOutputActive.assign(device->alarmOutputNames.size(), false);
    device->motionActive.assign(device->videoChannelNames.size(), false);
    // A site file may start with inputs raised or motion seen, so that a program of this workstation
    // that reads the file again when it changes follows the camera's events.
    for (const int index : ReadNumberList(node.attribute("activeAlarmInputs").as_string())) {
        // An index past the last input is ignored rather than refused; negative ones were already
        // dropped by ReadNumberList, so the cast cannot turn one into a huge index.
        if (index < device->AlarmInputCount())
            device->alarmInputActive[size_t(index)] = true;
    }
    for (const int index : ReadNumberList(node.attribute("motionChannels").as_string())) {
        if (index < device->VideoChannelCount())
            device->motionActive[size_t(index)] = true;
    }

    for (const pugi::xml_node doorNode : node.children("Door")) {
        SimDoor door;
        // The index is the position in the file, taken before the door is added: the first door is
        // 0. Readers are numbered the same way within their door, and SwipeCard and SetDoorOpen
        // use these numbers as positions in the lists.
        door.index = static_cast<int>(device->doors.size());
        door.name = doorNode.attribute("name").as_string();
        for (const pugi::xml_node readerNode : doorNode.children("Reader")) {
            SimReader reader;
            reader.index = static_cast<int>(door.readers.size());
            reader.name = readerNode.attribute("name").as_string();
            reader.entry = readerNode.attribute("entry").as_bool(true);
            door.readers.push_back(reader);
        }
        door.enabled = doorNode.attribute("enabled").as_bool(true);
        door.subControl = std::max(0, doorNode.attribute("subControl").as_int(0));
        door.cameraSerial = doorNode.attribute("camera").as_string();
        door.cameraChannel = std::max(0, doorNode.attribute("cameraChannel").as_int(0));
        door.remoteCheck = doorNode.attribute("remoteCheck").as_bool(false);
        device->doors.push_back(door);
    }
    for (const pugi::xml_node cardNode : node.children("Card")) {
        SimCard card;
        card.cardNo = cardNode.attribute("no").as_string();
        card.personId = cardNode.attribute("personId").as_string();
        card.personName = cardNode.attribute("person").as_string();
        card.valid = cardNode.attribute("valid").as_bool(true);
        card.password = cardNode.attribute("password").as_string();
        card.cardType = cardNode.attribute("type").as_int(0);
        card.fingerprints = std::clamp(cardNode.attribute("fingerprints").as_int(0), 0, 3);
        // 810 is taken as it is; any other size, or none, becomes 256.
        card.fingerprintSize = cardNode.attribute("fingerprintSize").as_int(256) == 810 ? 810 : 256;
        card.photo = cardNode.attribute("photo").as_bool(false);
        card.face = cardNode.attribute("face").as_bool(false);
        card.room = cardNode.attribute("room").as_string();
        card.status = cardNode.attribute("status").as_int(0);
        // A card without a number gets record number 0 and is left out below. TakeRecordNo is not
        // called for it, so it uses up no record number of the device.
        card.recordNo = card.cardNo.empty() ? 0 : TakeRecordNo(device->authority);
        if (card.recordNo != 0) {
            device->cards.push_back(card);
        }
    }
    device->accessClass = node.attribute("accessClass").as_string();
    // Has to follow the loop over the cards: without the attribute, the device has a fingerprint
    // reader when at least one card carries fingerprints. An attribute in the file wins either
    // way.
    device->fingerprint = node.attribute("fingerprint").as_bool(
        std::any_of(device->cards.begin(), device->cards.end(), [](const SimCard& card) { return card.fingerprints > 0; }));
    for (const pugi::xml_node subNode : node.children("SubControl")) {
        SimSubControl sub;
        // A sub-controller without a number gets its place in the file counted from 1, so the
        // third one gets 3. Numbers given in the file are not compared with each other.
        sub.number = subNode.attribute("number").as_int(static_cast<int>(device->subControls.size()) + 1);
        sub.name = subNode.attribute("name").as_string();
        sub.online = subNode.attribute("online").as_bool(true);
        sub.bidirectional = subNode.attribute("bidirectional").as_bool(true);
        device->subControls.push_back(sub);
    }
    device->building = std::max(0, node.attribute("building").as_int(0));
    device->unit = std::max(0, node.attribute("unit").as_int(0));
    // Building and unit are kept as number and as text, because the number loses how it was
    // written: building="03" gives 3 and "03".
    device->buildingText = node.attribute("building").as_string();
    device->unitText = node.attribute("unit").as_string();
    device->intercomCode = node.attribute("code").as_string();
    device->intercomRegistered = node.attribute("registered").as_bool(true);
    const std::string cardRequests = node.attribute("cardRequests").as_string();
    // Only the exact words "refuse" and "never" change the behaviour. A missing attribute or
    // another word means the station answers.
    device->intercomCardAnswer = cardRequests == "refuse"  ? IntercomCardAnswer::Refuse
                                 : cardRequests == "never" ? IntercomCardAnswer::Never
                                                           : IntercomCardAnswer::Answer;
    for (const pugi::xml_node monitorNode : node.children("IndoorMonitor")) {
        SimIndoorMonitor monitor;
        monitor.room = monitorNode.attribute("room").as_int(0);
        monitor.name = monitorNode.attribute("name").as_string();
        monitor.phone = monitorNode.attribute("phone").as_string();
        monitor.address = monitorNode.attribute("address").as_string();
        monitor.registered = monitorNode.attribute("registered").as_bool(true);
        // The room is what tells the monitors of a station apart, so each needs its own. Room 0
        // means the station itself in calls and alarms, and a missing attribute also reads as 0,
        // so only positive rooms are accepted.
        const bool taken = std::any_of(device->monitors.begin(), device->monitors.end(),
                                       [&](const SimIndoorMonitor& other) { return other.room == monitor.room; });
        if (monitor.room <= 0 || taken) {
            *error = QStringLiteral("device %1 with an indoor monitor without a room of its own").arg(label);
            return false;
        }
        device->monitors.push_back(monitor);
    }
    for (const pugi::xml_node sensorNode : node.children("Sensor")) {
        SimSensor sensor;
        sensor.accessPoint = std::max(0, sensorNode.attribute("accessPoint").as_int(0));
        sensor.key = sensorNode.attribute("key").as_int(0);
        sensor.type = sensorNode.attribute("type").as_int(SensorTemperature);
        sensor.previewChannel = std::max(0, sensorNode.attribute("preview").as_int(0));
        sensor.name = sensorNode.attribute("name").as_string();
        // The type has to be read before the defaults are chosen. A humidity sensor starts from 50
        // with a swing of 15 and limits of 40 and 60; other types use the temperature values 22,
        // 6, 18 and 26.
        const bool humidity = sensor.type == SensorHumidity;
        sensor.base = sensorNode.attribute("base").as_int(humidity ? 50 : 22);
        sensor.swing = sensorNode.attribute("swing").as_int(humidity ? 15 : 6);
        sensor.low = sensorNode.attribute("low").as_int(humidity ? 40 : 18);
        sensor.high = sensorNode.attribute("high").as_int(humidity ? 60 : 26);
        device->sensors.push_back(sensor);
    }
    return true;
}

// Copies the fields as they are when the search starts. A search answer that is still queued keeps
// the old address if the device's address is changed meanwhile.
FoundDevice ToFound(const DeviceRecord& device)
{
    FoundDevice found;
    found.serialNumber = device.serialNumber;
    found.typeText = device.typeText;
    found.model = device.model;
    found.name = device.name;
    found.typeCode = device.typeCode;
    found.address = device.address;
    found.port = device.port;
    found.subnetMask = device.subnetMask;
    found.gateway = device.gateway;
    found.mac = device.mac;
    return found;
}

// An event about one device, naming it as the site knows it now.
SiteEvent DeviceEvent(SiteEvent::Kind kind, const DeviceRecord& device)
{
    SiteEvent event;
    event.kind = kind;
    event.serialNumber = device.serialNumber;
    event.address = device.address;
    event.port = device.port;
    // Notify adds this offset to the time of the event, so a controller's events carry the time of
    // its own clock: with an offset of 60000 they are stamped one minute ahead of the workstation.
    // Events of other devices are built without it.
    if (device.kind == DeviceKind::DoorController)
        event.clockOffsetMs = device.clockOffsetMs;
    return event;
}

} // namespace

// The first call creates the site and loads the default file inside the initialiser of the static,
// so other threads that call it meanwhile wait for the load to end. Code that the load runs on the
// same thread must not call Instance(), because entering the initialiser again is undefined. The
// result of the load is not checked here: after a refused file the site is empty and LastError has
// the reason.
Site* Site::Instance()
{
    static Site* site = [] {
        Site* created = new Site();  // lives to the end of the process: stand-ins call it from their threads
        created->LoadDefault();
        return created;
    }();
    return site;
}

Site::Site()
    : m_dispatcher("sim-site")
{
}

Site::~Site() = default;

// The environment variable comes first and is not checked for existence. Next is the file under
// the working directory, then the one beside the program. applicationDirPath needs an application
// object, so without one the working directory's path is returned even if no file is there, and
// LoadFile reports it.
QString Site::DefaultPath()
{
    const QByteArray env = qgetenv("KORVANE_SIM_SITE");
    if (!env.isEmpty())
        return QString::fromLocal8Bit(env);
    const QString current = QDir::currentPath() + QStringLiteral("/BackupCfgFiles/SimSite.xml");
    if (QFileInfo::exists(current) || !QCoreApplication::instance())
        return current;
    return QCoreApplication::applicationDirPath() + QStringLiteral("/BackupCfgFiles/SimSite.xml");
}

bool Site::LoadDefault()
{
    return LoadFile(DefaultPath());
}

bool Site::LoadFile(const QString& path)
{
    // What the controllers were given last is in their files before the file's devices are read with it.
    KeepChangedPersons();
    // Everything read from the file goes into these locals first. Members are written only after
    // the last check, so no reader sees half of a new site and an error needs no undoing.
    QString error;
    std::vector<DeviceRecord> devices;
    std::vector<Account> accounts;
    std::string clientAddress;
    std::vector<ScheduledEvent> schedule;
    bool scheduleEnabled = false;
    int sdkLatencyMs = 0;
    bool picturesChangeEveryFrame = true;
    bool hasIdentityReader = false;
    SimIdentityReader identityReader;
    int ringSecs = 30;
    int talkSecs = 120;
    SitePlatform::Data platform;

    pugi::xml_document document;
    const QByteArray nativePath = QFile::encodeName(path);
    const pugi::xml_parse_result parsed = document.load_file(nativePath.constData());
    const pugi::xml_node root = document.child("SimSite");
    // The file was already handed to the parser, but a missing file, bad XML and a wrong root all
    // end with no root node. Testing in this order names the actual cause, with the byte position
    // for bad XML.
    if (!QFileInfo::exists(path)) {
        error = QStringLiteral("site file not found");
    } else if (!parsed) {
        error = QStringLiteral("site file is not well-formed XML: %1 at byte %2")
                    .arg(QString::fromUtf8(parsed.description()))
                    .arg(parsed.offset);
    } else if (!root) {
        error = QStringLiteral("site file has no <SimSite> root element");
    } else {
        sdkLatencyMs = std::max(0, root.attribute("sdkLatencyMs").as_int(0));
        const std::string pictureChange = Lower(root.attribute("pictureChange").as_string("frame"));
        if (pictureChange == "second")
            picturesChangeEveryFrame = false;
        else if (pictureChange != "frame")
            error = QStringLiteral("pictureChange \"%1\" is neither \"frame\" nor \"second\"")
                        .arg(QString::fromStdString(pictureChange));
        // An absent Intercom element gives the defaults, since pugixml answers an attribute of an
        // empty node with the default value. Ringing lasts at least one second; a talk time of 0
        // is accepted.
        ringSecs = std::max(1, root.child("Intercom").attribute("ringTime").as_int(30));
        talkSecs = std::max(0, root.child("Intercom").attribute("talkTime").as_int(120));
        clientAddress = root.child("Client").attribute("address").as_string();
        // The Client element may be left out, which leaves the address empty. Once it is there it
        // must hold a plain IPv4 address.
        if (root.child("Client") && !IsIpv4(clientAddress))
            error = QStringLiteral("client address \"%1\" is not an IPv4 address").arg(QString::fromStdString(clientAddress));
        if (const pugi::xml_node node = root.child("IdentityReader")) {
            hasIdentityReader = true;
            identityReader.address = node.attribute("address").as_string();
            identityReader.port = node.attribute("port").as_int(37777);
            identityReader.userName = node.attribute("user").as_string();
            identityReader.password = node.attribute("password").as_string();
            identityReader.online = node.attribute("online").as_bool(true);
            if (error.isEmpty() && identityReader.address.empty())
                error = QStringLiteral("identity reader without address");
        }
        std::set<std::string> serials;
        std::set<std::string> endpoints;
        for (const pugi::xml_node node : root.children("Device")) {
            // Stops at an error found in the elements before the devices, and so keeps that
            // message from being replaced by one about a device.
            if (!error.isEmpty())
                break;
            DeviceRecord device;
            if (!ReadDevice(node, &device, &error))
                break;
            if (!serials.insert(device.serialNumber).second) {
                error = QStringLiteral("serial number %1 used twice").arg(QString::fromStdString(device.serialNumber));
                break;
            }
            if (!endpoints.insert(device.address + ":" + std::to_string(device.port)).second) {
                error = QStringLiteral("address %1 used twice").arg(QString::fromStdString(device.address));
                break;
            }
            devices.push_back(device);
        }
        // Read after the devices because its entries are checked against the finished list. The
        // platform data below needs the same list.
        if (error.isEmpty())
            SiteSchedule::Read(root, devices, &schedule, &scheduleEnabled, &error);
        if (error.isEmpty())
            SitePlatform::Read(root, devices, &platform, &error);
        for (const pugi::xml_node node : root.children("CloudAccount")) {
            if (!error.isEmpty())
                break;
            Account account;
            account.userName = node.attribute("user").as_string();
            account.password = node.attribute("password").as_string();
            for (const pugi::xml_node item : node.children("CloudDevice")) {
                CloudDevice cloud;
                cloud.serialNumber = item.attribute("serial").as_string();
                cloud.port = item.attribute("port").as_int(37777);
                cloud.name = item.attribute("name").as_string();
                cloud.userName = item.attribute("user").as_string();
                cloud.password = item.attribute("password").as_string();
                account.devices.push_back(cloud);
            }
            if (account.userName.empty())
                error = QStringLiteral("cloud account without user name");
            else
                accounts.push_back(account);
        }
    }

    // The only member a refused file changes is m_lastError. The devices, accounts and schedule of
    // the file loaded before go on as they were, and no SiteReloaded event is sent.
    if (!error.isEmpty()) {
        const QByteArray where = QFile::encodeName(path);
        WKL_ERROR("Simulated site %s refused: %s", where.constData(), error.toUtf8().constData());
        std::lock_guard<std::shared_mutex> lock(m_mutex);
        m_lastError = error;
        return false;
    }

    // What a device composed since it was installed stands in place of what the site file seeds it with.
    std::vector<const DeviceRecord*> clearPasswords;
    // The order of the two steps matters. historyCards takes the cards the site file gave, before
    // ReadKeptState can put the persons from the device's own state in their place. The pointers
    // collected here refer to elements of devices, so nothing may be added to or removed from that
    // vector until they have been used.
    for (DeviceRecord& device : devices) {
        if (IsIntercomDoorStation(device) || device.kind == DeviceKind::DoorController)
            device.historyCards = device.cards.All();
        if (ReadKeptState(&device))
            clearPasswords.push_back(&device);
    }
    // A list an earlier version kept with its passwords in clear is written again at once, scrambled.
    for (const DeviceRecord* device : clearPasswords) {
        // A failed write is only logged. The passwords are in memory by now, so the load goes on,
        // and the old list is found and tried again at the next load.
        if (!DeviceStateStore::Instance()->Write(device->serialNumber, KeptPersonsSection(), KeptPersonsXml(*device)))
            WKL_ERROR("Simulated controller %s: its kept passwords could not be written scrambled",
                      device->serialNumber.c_str());
    }
    {
        // The devices are replaced together with what was recorded about the old ones, such as
        // their logs and talk partners. These are kept by device, so leaving them would show the
        // history of a former device under a new one with the same serial number.
        std::lock_guard<std::shared_mutex> lock(m_mutex);
        m_devices = std::move(devices);
        ++m_devicesLayout;
        m_deviceLogs.clear();
        m_masterSlave.clear();
        m_refusedWallChanges.clear();
        m_passageTurns.clear();
        m_talkPeers.clear();
        m_peopleCountQueries.clear();
        m_accounts = std::move(accounts);
        m_clientAddress = std::move(clientAddress);
        m_hasIdentityReader = hasIdentityReader;
        m_identityReader = identityReader;
        m_loadedPath = path;
        m_lastError.clear();
    }
    // Kept in microseconds: an sdkLatencyMs of 5 becomes 5000.
    m_sdkLatencyUs = sdkLatencyMs * 1000;
    FrameDrawer::SetChangingEveryFrame(picturesChangeEveryFrame);
    SetIntercomTimes(ringSecs, talkSecs);
    SitePlatform::Instance()->Apply(platform);
    // Started only now because its entries name devices of the new file, which have to be in
    // m_devices before the first event is raised.
    m_schedule.Start(schedule, scheduleEnabled);
    SiteEvent event;
    event.kind = SiteEvent::SiteReloaded;
    Notify(event);
    return true;
}

// Empties the site and puts its settings back to their defaults, without reading a file. Running
// searches are ended without their done callback being called.
void Site::Reset()
{
    KeepChangedPersons();
    std::vector<std::shared_ptr<Search>> searches;
    {
        std::lock_guard<std::mutex> lock(m_searchMutex);
        // The list is taken out first so that m_searchMutex is free while the loop below waits for
        // each search's own mutex. A finishing search holds its own mutex and then takes
        // m_searchMutex; holding them here in the opposite order could lock both threads for good.
        searches.swap(m_searches);
    }
    for (const auto& search : searches) {
        std::lock_guard<std::recursive_mutex> searchLock(search->mutex);
        search->stopped = true;
    }
    // Stopped before the devices go, so that no scheduled event is raised on a site that is being
    // emptied.
    m_schedule.Stop();
    SitePlatform::Instance()->Clear();
    FrameDrawer::SetChangingEveryFrame(true);
    {
        std::lock_guard<std::shared_mutex> lock(m_mutex);
        m_devices.clear();
        ++m_devicesLayout;
        m_deviceLogs.clear();
        m_masterSlave.clear();
        m_talkPeers.clear();
        m_peopleCountQueries.clear();
        m_accounts.clear();
        // The same values LoadFile uses for a file without an Intercom element, so a site after
        // Reset and one loaded without that element ring and talk equally long.
        m_intercomRingSecs = 30;
        m_intercomTalkSecs = 120;
        m_clientAddress.clear();
        m_hasIdentityReader = false;
        m_identityReader = SimIdentityReader();
        m_loadedPath.clear();
        m_lastError.clear();
    }
    SiteEvent event;
    event.kind = SiteEvent::SiteReloaded;
    Notify(event);
}

QString Site::LoadedPath() const
{
    std::lock_guard<std::shared_mutex> lock(m_mutex);
    return m_loadedPath;
}

QString Site::LastError() const
{
    std::lock_guard<std::shared_mutex> lock(m_mutex);
    return m_lastError;
}

std::string Site::ClientAddress() const
{
    std::lock_guard<std::shared_mutex> lock(m_mutex);
    return m_clientAddress;
}

// The whole list is copied, so changing a returned record does not change the site. To read a
// single device, FindBySerial copies only that one.
std::vector<DeviceRecord> Site::Devices() const
{
    std::lock_guard<std::shared_mutex> lock(m_mutex);
    return m_devices;
}

// With out null this only tells whether the device exists. FindByAddress does the same.
bool Site::FindBySerial(const std::string& serialNumber, DeviceRecord* out) const
{
    return FindCopy([&serialNumber](const DeviceRecord& device) { return device.serialNumber == serialNumber; }, out);
}

bool Site::FindByAddress(const std::string& address, int port, DeviceRecord* out) const
{
    return FindCopy(
        [&address, port](const DeviceRecord& device) {
            // Port 0 matches any port; if several devices share the address, the first one in the
            // order of the file is taken.
            return device.address == address && (port == 0 || device.port == port);
        },
        out);
}

// Copies the first device that matches. Most kinds are copied at once under the shared lock; a
// door controller takes a second pass that also holds the lock of its line. The match may
// therefore run twice and must have no side effects.
bool Site::FindCopy(const std::function<bool(const DeviceRecord&)>& match, DeviceRecord* out) const
{
    std::string lineAddress;
    {
        // Readers only: the recorders of many channels look their cameras up side by side.
        std::shared_lock<std::shared_mutex> lock(m_mutex);
        const auto found = std::find_if(m_devices.begin(), m_devices.end(), match);
        if (found == m_devices.end())
            return false;
        if (out == nullptr)
            return true;
        if (found->kind != DeviceKind::DoorController) {
            *out = *found;
            return true;
        }
        // Only the address is carried out of this block. The line's lock has to be taken before
        // m_mutex, so m_mutex is given up first and taken again afterwards; locking the line from
        // inside the block could deadlock with a call being answered.
        lineAddress = found->address;
    }
    // A controller's records change while the site is held only shared, by the call its line is answering:
    // the copy waits for that call, taking the line before the site as the call does.
    ControllerLine_t& line = const_cast<Site*>(this)->ControllerLine(lineAddress);
    std::lock_guard<std::mutex> answering(line.workMutex);
    std::shared_lock<std::shared_mutex> lock(m_mutex);
    // Searched again because no lock was held in between: a reload or Reset may have removed the
    // device or moved the list, so what the first search found is no longer valid. If the device
    // is gone, *out stays untouched.
    const auto found = std::find_if(m_devices.begin(), m_devices.end(), match);
    if (found == m_devices.end())
        return false;
    *out = *found;
    return true;
}

// The caller holds m_mutex, and the pointer is good only as long as it does: a reload replaces the
// vector behind it. Null when no device has the serial number.
DeviceRecord* Site::FindLocked(const std::string& serialNumber)
{
    for (DeviceRecord& device : m_devices) {
        if (device.serialNumber == serialNumber)
            return &device;
    }
    return nullptr;
}

// Checks a login the way the device would and keeps its count of wrong passwords. The count
// belongs to the device, not to the user, so wrong passwords for different users add up.
// attemptsLeft may be null; it is 0 when the device does not answer or is locked.
int Site::CheckLogin(const std::string& address, int port, const std::string& userName,
                     const std::string& password, int* attemptsLeft)
{
    // The local NVR's program keeps its own users: it decides, and it answers only while it runs.
    int localNvrAttempts = -1;
    {
        // Only the number of attempts leaves this block, with -1 meaning that no software NVR has
        // this address and port. The exchange with the NVR's program below waits for another
        // process, so it runs without the site's lock.
        std::lock_guard<std::shared_mutex> lock(m_mutex);
        for (const DeviceRecord& candidate : m_devices) {
            if (candidate.address == address && candidate.port == port && candidate.kind == DeviceKind::SoftwareNvr)
                localNvrAttempts = candidate.maxWrongPasswords;
        }
    }
    if (localNvrAttempts >= 0 && OrbSdk::LocalNvrLink::IsLocalNvr(address, port)) {
        const int answer = OrbSdk::LocalNvrLink::Exchange(
            OrbSdk::LocalNvrLink::For(userName, password, QStringLiteral("DevConfig_Online")), nullptr);
        if (attemptsLeft)
            *attemptsLeft = answer == 0 ? localNvrAttempts : 0;
        // An answer of 0 is a good login and no answer counts as a timeout. Every other answer is
        // reported as a wrong password.
        return answer == 0 ? LoginOk : answer == OrbSdk::LocalNvrLink::kNoAnswer ? LoginTimeout : LoginPasswordError;
    }
    SiteEvent locked;
    int result = LoginOk;
    int left = 0;
    {
        std::lock_guard<std::shared_mutex> lock(m_mutex);
        DeviceRecord* device = nullptr;
        for (DeviceRecord& candidate : m_devices) {
            if (candidate.address == address && candidate.port == port)
                device = &candidate;
        }
        if (!device) {
            // With no device behind it, a numeric address times out as an unused one would, while
            // any other text is treated as a host name that cannot be resolved.
            result = IsIpv4(address) ? LoginTimeout : LoginHostNotFound;
        } else if (!IsAnswering(*device)) {
            result = LoginTimeout;
        } else if (device->locked) {
            // Checked before user and password, so on a locked device even the right password is
            // refused until Unlock is called.
            result = LoginLocked;
        } else {
            const auto user = std::find_if(device->users.begin(), device->users.end(),
                                           [&](const SimUser& u) { return u.name == userName; });
            if (user == device->users.end()) {
                // An unknown user does not raise the count; only the attempts still left are
                // reported.
                result = LoginUserNotExist;
                left = device->maxWrongPasswords - device->wrongPasswordCount;
            } else if (user->password != password) {
                // With a limit of 5, the first four wrong passwords leave 4, 3, 2 and 1 attempts.
                // The fifth leaves 0, locks the device and is itself answered with LoginLocked. A
                // good login in between sets the count back to 0.
                ++device->wrongPasswordCount;
                left = device->maxWrongPasswords - device->wrongPasswordCount;
                if (left <= 0) {
                    left = 0;
                    device->locked = true;
                    result = LoginLocked;
                    locked = DeviceEvent(SiteEvent::DeviceLocked, *device);
                    locked.active = true;
                } else {
                    result = LoginPasswordError;
                }
            } else {
                device->wrongPasswordCount = 0;
                left = device->maxWrongPasswords;
                AppendDeviceLogLocked(*device, "Account.Login", userName,
                                      "{\"Address\":\"" + m_clientAddress + "\",\"Type\":\"Remote\"}");
            }
        }
    }
    if (attemptsLeft)
        *attemptsLeft = left;
    // The event is filled only in the branch that locked the device, so its kind tells whether
    // there is something to send. An attempt on a device that was locked before sends nothing.
    if (locked.kind == SiteEvent::DeviceLocked)
        Notify(locked);
    return result;
}

// Takes a snapshot of the devices that are online now and hands it to BeginSearch once the lock is
// released. A device that goes offline before its delay has passed is still reported.
int64_t Site::StartSearch(FoundCallback found, std::function<void()> done)
{
    std::vector<FoundDevice> hits;
    std::vector<int> delays;
    {
        std::lock_guard<std::shared_mutex> lock(m_mutex);
        for (const DeviceRecord& device : m_devices) {
            // A program of this workstation is not found on the site's network.
            if (!device.online || !device.processes.empty())
                continue;
            hits.push_back(ToFound(device));
            delays.push_back(device.searchDelayMs);
        }
    }
    return BeginSearch(std::move(hits), std::move(delays), std::move(found), std::move(done));
}

int64_t Site::StartSearchByAddressList(const std::vector<std::string>& addresses, FoundCallback found,
                                       std::function<void()> done)
{
    // A set, so an address asked for twice is still answered once. An address without a device
    // gives no answer, and the search ends without it.
    const std::set<std::string> wanted(addresses.begin(), addresses.end());
    std::vector<FoundDevice> hits;
    std::vector<int> delays;
    {
        std::lock_guard<std::shared_mutex> lock(m_mutex);
        for (const DeviceRecord& device : m_devices) {
            if (!device.online || !device.processes.empty() || !wanted.count(device.address))
                continue;
            hits.push_back(ToFound(device));
            // Unicast probes go out one after the other, so later addresses answer later.
            delays.push_back(device.searchDelayMs + 10);
        }
    }
    return BeginSearch(std::move(hits), std::move(delays), std::move(found), std::move(done));
}

// Queues one task for each hit and returns before they have all run. The callbacks come on the
// dispatcher thread, and with a delay of 0 the first may come before the caller has stored the
// returned handle.
int64_t Site::BeginSearch(std::vector<FoundDevice> hits, std::vector<int> delays, FoundCallback found,
                          std::function<void()> done)
{
    auto search = std::make_shared<Search>();
    search->found = std::move(found);
    search->done = std::move(done);
    search->remaining = hits.size();
    {
        // The search is on the list before its first task is queued. Otherwise a quick search
        // could finish and try to remove itself before it was added, and would then stay on the
        // list.
        std::lock_guard<std::mutex> lock(m_searchMutex);
        search->handle = m_nextSearch++;
        m_searches.push_back(search);
    }
    // Runs with the search's mutex held. It calls done first and removes the search afterwards, so
    // SearchesRunning still counts the search while done runs.
    auto finish = [this, search] {
        if (search->done)
            search->done();
        std::lock_guard<std::mutex> lock(m_searchMutex);
        m_searches.erase(std::remove(m_searches.begin(), m_searches.end(), search), m_searches.end());
    };
    // A search without hits also ends through the dispatcher, after 50 ms. The caller thus gets
    // done in the same way as after a search with hits, and not inside StartSearch.
    if (hits.empty()) {
        m_dispatcher.Post(50, [search, finish] {
            std::lock_guard<std::recursive_mutex> lock(search->mutex);
            if (!search->stopped)
                finish();
        });
        return search->handle;
    }
    for (size_t i = 0; i < hits.size(); ++i) {
        m_dispatcher.Post(delays[i], [search, finish, hit = hits[i]] {
            // Held for the whole callback, which is what lets StopSearch wait for a delivery in
            // progress. A task that gets the lock after the search was stopped returns without
            // calling anything.
            std::lock_guard<std::recursive_mutex> lock(search->mutex);
            if (search->stopped)
                return;
            if (search->found)
                search->found(hit);
            // stopped is tested again because the found callback may just have stopped this
            // search. In that case done must not follow, even after the last hit.
            if (--search->remaining == 0 && !search->stopped)
                finish();
        });
    }
    return search->handle;
}

// Once this returns, neither found nor done is called for the search any more, unless it was
// called from inside one of them. A caller must not hold a lock that its callbacks need, because
// this waits for them. An unknown handle or that of a finished search does nothing.
void Site::StopSearch(int64_t handle)
{
    // The search is carried out of the block so that m_searchMutex is released before the search's
    // own mutex is taken, the same order as in Reset.
    std::shared_ptr<Search> search;
    {
        std::lock_guard<std::mutex> lock(m_searchMutex);
        for (auto it = m_searches.begin(); it != m_searches.end(); ++it) {
            if ((*it)->handle == handle) {
                search = *it;
                m_searches.erase(it);
                break;
            }
        }
    }
    if (!search)
        return;
    // Taking the search's lock waits for an answer being delivered on the dispatcher thread.
    std::lock_guard<std::recursive_mutex> lock(search->mutex);
    search->stopped = true;
}

size_t Site::SearchesRunning() const
{
    std::lock_guard<std::mutex> lock(m_searchMutex);
    return m_searches.size();
}

int Site::ChangeAddress(const std::string& mac, const std::string& currentAddress, int port,
                        const std::string& userName, const std::string& password, const std::string& newAddress,
                        const std::string& subnetMask, const std::string& gateway)
{
    std::string serial;
    std::string address;
    int devicePort = 0;
    {
        std::lock_guard<std::shared_mutex> lock(m_mutex);
        // A MAC address decides alone when one is given; address and port are used only without
        // it. It is lowered here because ReadDevice keeps the devices' MAC addresses in lower
        // case.
        const std::string wantedMac = Lower(mac);
        for (const DeviceRecord& device : m_devices) {
            if ((!wantedMac.empty() && device.mac == wantedMac)
                || (wantedMac.empty() && device.address == currentAddress && device.port == port)) {
                serial = device.serialNumber;
                address = device.address;
                devicePort = device.port;
                break;
            }
        }
    }
    if (serial.empty())
        return LoginTimeout;
    // CheckLogin takes m_mutex itself, so the block above had to end first. A wrong password here
    // counts like any other and can lock the device. The login comes before the new address is
    // looked at, so someone without access learns nothing about which addresses are valid or
    // taken.
    const int login = CheckLogin(address, devicePort, userName, password);
    if (login != LoginOk)
        return login;
    if (!IsIpv4(newAddress) || (!subnetMask.empty() && !IsIpv4(subnetMask))
        || (!gateway.empty() && !IsIpv4(gateway)))
        return IpChangeInvalidAddress;

    SiteEvent event;
    {
        std::lock_guard<std::shared_mutex> lock(m_mutex);
        for (const DeviceRecord& other : m_devices) {
            // Compares the address without the port, which is stricter than LoadFile: two devices
            // may share an address by the site file, but none can be moved to an address another
            // one has. Setting a device's own address again is allowed, as it is left out by its
            // serial number.
            if (other.serialNumber != serial && other.address == newAddress)
                return IpChangeAddressInUse;
        }
        // Looked up again because the lock was free during the login and the site may have been
        // reloaded. A device that has gone is reported as not answering.
        DeviceRecord* device = FindLocked(serial);
        if (!device)
            return LoginTimeout;
        const std::string oldAddress = device->address;
        device->address = newAddress;
        if (!subnetMask.empty())
            device->subnetMask = subnetMask;
        if (!gateway.empty())
            device->gateway = gateway;
        // Built after the change, so the event names the device by its new address; the old one is
        // added beside it for observers that know the device by it.
        event = DeviceEvent(SiteEvent::AddressChanged, *device);
        event.oldAddress = oldAddress;
    }
    Notify(event);
    return IpChangeOk;
}

bool Site::CloudAccountDevices(const std::string& userName, const std::string& password,
                               std::vector<CloudDevice>* devices) const
{
    std::lock_guard<std::shared_mutex> lock(m_mutex);
    for (const Account& account : m_accounts) {
        if (account.userName == userName) {
            // A wrong password and an unknown account both give false, so the caller cannot tell
            // them apart. *devices is written only on success.
            if (account.password != password)
                return false;
            if (devices)
                *devices = account.devices;
            return true;
        }
    }
    return false;
}

bool Site::IsOnline(const std::string& serialNumber) const
{
    // Read by every live stream several times a second: readers do not hold each other up.
    std::shared_lock<std::shared_mutex> lock(m_mutex);
    for (const DeviceRecord& device : m_devices) {
        // Asks IsAnswering, as CheckLogin does, rather than reading the online flag directly, so
        // both agree on whether a device can be reached.
        if (device.serialNumber == serialNumber)
            return IsAnswering(device);
    }
    return false;
}

bool Site::SetOnline(const std::string& serialNumber, bool online)
{
    SiteEvent event;
    {
        std::lock_guard<std::shared_mutex> lock(m_mutex);
        DeviceRecord* device = FindLocked(serialNumber);
        if (!device)
            return false;
        // Setting the state it already has counts as success but sends no event, so observers hear
        // only of real changes. The setters for inputs, outputs, motion and doors do the same.
        if (device->online == online)
            return true;
        device->online = online;
        event = DeviceEvent(online ? SiteEvent::DeviceOnline : SiteEvent::DeviceOffline, *device);
        event.active = online;
    }
    Notify(event);
    return true;
}

bool Site::SetClock(const std::string& serialNumber, int64_t msSinceEpoch)
{
    std::lock_guard<std::shared_mutex> lock(m_mutex);
    DeviceRecord* device = FindLocked(serialNumber);
    if (!device || !device->online)
        return false;
    // The old time is worked out before the offset changes, since it can no longer be derived
    // afterwards.
    const QString before = QDateTime::fromMSecsSinceEpoch(QDateTime::currentMSecsSinceEpoch() + device->clockOffsetMs)
                               .toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    // The difference to the workstation's clock is kept instead of the time itself, so the
    // device's clock goes on running. At 12:00:00 on the workstation, setting 12:05:00 stores
    // 300000. The log entry below is stamped with the new offset, so it shows the time after the
    // change.
    device->clockOffsetMs = msSinceEpoch - QDateTime::currentMSecsSinceEpoch();
    AppendDeviceLogLocked(*device, "System.SetTime", "admin",
                          "{\"Before\":\"" + before.toStdString() + "\"}");
    return true;
}

// The caller holds m_mutex. Entries are stamped in seconds of the device's own clock, which
// SetClock can move back, so the list is in the order of recording and not always in order of
// time.
void Site::AppendDeviceLogLocked(const DeviceRecord& device, const std::string& type, const std::string& user,
                                 const std::string& detail)
{
    // A device keeps a bounded log; the oldest entries it recorded itself make room.
    const size_t kKept = 2000;
    std::vector<DeviceLogEntry>& log = m_deviceLogs[device.serialNumber];
    // Makes room for the one entry about to be added: at 2000 entries, 2000 - 2000 + 1 = 1 is
    // dropped, and the list is back at 2000 after the addition.
    if (log.size() >= kKept)
        log.erase(log.begin(), log.begin() + std::ptrdiff_t(log.size() - kKept + 1));
    DeviceLogEntry entry;
    entry.timeSecs = (QDateTime::currentMSecsSinceEpoch() + device.clockOffsetMs) / 1000;
    entry.type = type;
    entry.user = user;
    entry.detail = detail;
    log.push_back(std::move(entry));
}

// Joins the entries that ScheduledDeviceLog gives for the span with those the site recorded for
// the device. Both ends of the span count for the recorded ones. An unknown serial number gives an
// empty list.
std::vector<DeviceLogEntry> Site::DeviceLog(const std::string& serialNumber, int64_t fromSecs, int64_t toSecs,
                                            const std::string& keyword) const
{
    std::vector<DeviceLogEntry> found;
    std::vector<DeviceLogEntry> own;
    {
        std::lock_guard<std::shared_mutex> lock(m_mutex);
        if (std::none_of(m_devices.begin(), m_devices.end(),
                         [&](const DeviceRecord& device) { return device.serialNumber == serialNumber; }))
            return found;
        const auto it = m_deviceLogs.find(serialNumber);
        if (it != m_deviceLogs.end())
            own = it->second;
    }
    // Runs on copies with the lock released, so building and filtering the entries holds up no
    // other caller of the site.
    for (DeviceLogEntry& entry : ScheduledDeviceLog(fromSecs, toSecs)) {
        if (DeviceLogTypeMatches(entry.type, keyword))
            found.push_back(std::move(entry));
    }
    for (DeviceLogEntry& entry : own) {
        if (entry.timeSecs >= fromSecs && entry.timeSecs <= toSecs && DeviceLogTypeMatches(entry.type, keyword))
            found.push_back(std::move(entry));
    }
    // Sorted because the two sources are simply joined, and the recorded entries may be out of
    // order after the clock was set. The sort is stable: within one second the scheduled entries
    // stay before the recorded ones, and these stay in the order they were recorded.
    std::stable_sort(found.begin(), found.end(),
                     [](const DeviceLogEntry& a, const DeviceLogEntry& b) { return a.timeSecs < b.timeSecs; });
    return found;
}

bool Site::SetTimeZone(const std::string& serialNumber, int timeZone)
{
    std::lock_guard<std::shared_mutex> lock(m_mutex);
    DeviceRecord* device = FindLocked(serialNumber);
    if (!device || !device->online)
        return false;
    device->timeZone = timeZone;
    return true;
}

bool Site::Unlock(const std::string& serialNumber)
{
    SiteEvent event;
    {
        std::lock_guard<std::shared_mutex> lock(m_mutex);
        DeviceRecord* device = FindLocked(serialNumber);
        if (!device)
            return false;
        // The count of wrong passwords is cleared even if the device was not locked, which gives
        // it its full number of attempts again. The event is sent only when a lock was really
        // taken off.
        const bool wasLocked = device->locked;
        device->locked = false;
        device->wrongPasswordCount = 0;
        if (!wasLocked)
            return true;
        event = DeviceEvent(SiteEvent::DeviceUnlocked, *device);
    }
    Notify(event);
    return true;
}

bool Site::SetAlarmInput(const std::string& serialNumber, int index, bool active)
{
    return SetAlarm(serialNumber, index, active, SiteEvent::AlarmInputChanged);
}

bool Site::SetAlarmOutput(const std::string& serialNumber, int index, bool active)
{
    return SetAlarm(serialNumber, index, active, SiteEvent::AlarmOutputChanged);
}

bool Site::SetMotion(const std::string& serialNumber, int channel, bool active)
{
    SiteEvent event;
    {
        std::lock_guard<std::shared_mutex> lock(m_mutex);
        DeviceRecord* device = FindLocked(serialNumber);
        if (!device || channel < 0 || channel >= device->VideoChannelCount())
            return false;
        if (device->motionActive[size_t(channel)] == active)
            return true;
        device->motionActive[size_t(channel)] = active;
        event = DeviceEvent(SiteEvent::MotionChanged, *device);
        event.index = channel;
        event.active = active;
    }
    Notify(event);
    return true;
}

// Serves inputs and outputs alike: the kind of event chooses both the list and its length. Any
// kind other than AlarmInputChanged is treated as an output, so callers pass only one of the two.
bool Site::SetAlarm(const std::string& serialNumber, int index, bool active, SiteEvent::Kind kind)
{
    SiteEvent event;
    {
        std::lock_guard<std::shared_mutex> lock(m_mutex);
        DeviceRecord* device = FindLocked(serialNumber);
        if (!device)
            return false;
        const bool input = kind == SiteEvent::AlarmInputChanged;
        const int count = input ? device->AlarmInputCount() : device->AlarmOutputCount();
        if (index < 0 || index >= count)
            return false;
        std::vector<bool>& states = input ? device->alarmInputActive : device->alarmOutputActive;
        if (states[index] == active)
            return true;
        states[index] = active;
        event = DeviceEvent(kind, *device);
        event.index = index;
        event.active = active;
    }
    Notify(event);
    return true;
}

// Plays a card held to a reader. True means that the card was read, not that it was accepted; a
// refused card also gives true and a CardSwiped event. False means an unknown device, door or
// reader, or comes from the remote check.
bool Site::SwipeCard(const std::string& serialNumber, int door, int reader, const std::string& cardNo,
                     int doorOpenMs)
{
    SiteEvent event;
    AccessCardEntry passage;
    bool controller = false;
    bool remoteCheck = false;
    {
        std::lock_guard<std::shared_mutex> lock(m_mutex);
        DeviceRecord* device = FindLocked(serialNumber);
        if (!device || door < 0 || door >= static_cast<int>(device->doors.size()))
            return false;
        if (reader < 0 || reader >= static_cast<int>(device->doors[door].readers.size()))
            return false;
        // Only noted here and acted on after the block, so that RequestRemoteVerification is
        // called without m_mutex held. On that path the decision is made elsewhere: the code below
        // neither looks at the card list nor opens the door.
        remoteCheck = device->doors[door].remoteCheck && device->kind == DeviceKind::DoorController;
    }
    if (remoteCheck)
        return RequestRemoteVerification(serialNumber, door, reader, cardNo);
    {
        std::lock_guard<std::shared_mutex> lock(m_mutex);
        DeviceRecord* device = FindLocked(serialNumber);
        if (!device)
            return false;
        event = DeviceEvent(SiteEvent::CardSwiped, *device);
        event.index = door;
        event.reader = reader;
        event.cardNo = cardNo;
        // A door station opens only for a normal card it holds; a frozen one stays listed but is refused.
        const bool station = device->typeCode == 10 || (device->kind == DeviceKind::DoorStation && device->typeCode != 11);
        bool listed = false;
        // The loop goes on after a match, so if a number is listed twice the last card decides. A
        // number that is not listed leaves listed false, which gives a refusal code of its own
        // below, apart from that of a listed card without the right.
        for (const SimCard& card : device->cards) {
            if (card.cardNo == cardNo) {
                event.granted = card.valid && (!station || card.status == 0);
                event.personName = card.personName;
                passage.userId = card.personId;
                passage.cardType = card.cardType;
                listed = true;
            }
        }
        controller = device->kind == DeviceKind::DoorController;
        passage.cardNo = cardNo;
        passage.door = door;
        passage.reader = ReaderNumberOf(*device, door, reader);
        passage.openMethod = 3;
        // As the controller's own records give a refusal: a card without the right, or one it does not know.
        passage.errorCode = event.granted ? 0 : listed ? 16 : 17;
        passage.verified = event.granted;
    }
    // Notify returns the time it gave the event, and the record takes the same one. Reading the
    // clock a second time could leave the two a little apart, and a client could not match them.
    passage.timeMs = Notify(event);
    // A controller keeps every passage in its records, whether a client listened or not.
    if (controller)
        KeepRaisedCard(serialNumber, passage);
    if (event.granted) {
        // Opening goes through SetDoorOpen, so a door that is disabled or held closed stays shut
        // although the card was granted. The closing is queued after doorOpenMs, with a negative
        // value taken as 0: 5000 closes the door five seconds later.
        SetDoorOpen(serialNumber, door, true);
        m_dispatcher.Post(std::max(0, doorOpenMs), [this, serialNumber, door] { SetDoorOpen(serialNumber, door, false); });
    }
    return true;
}

bool Site::SetDoorOpen(const std::string& serialNumber, int door, bool open)
{
    SiteEvent event;
    {
        std::lock_guard<std::shared_mutex> lock(m_mutex);
        DeviceRecord* device = FindLocked(serialNumber);
        if (!device || door < 0 || door >= static_cast<int>(device->doors.size()))
            return false;
        // A disabled door refuses both directions. In alwaysState 1 the door cannot be closed and
        // in alwaysState 2 it cannot be opened. This is tested before the check for no change, so
        // asking a disabled door for the state it already has gives false, not true.
        const SimDoor& kept = device->doors[door];
        if (!kept.enabled || (kept.alwaysState == 1 && !open) || (kept.alwaysState == 2 && open))
            return false;
        if (device->doors[door].open == open)
            return true;
        device->doors[door].open = open;
        event = DeviceEvent(SiteEvent::DoorStateChanged, *device);
        event.index = door;
        event.active = open;
    }
    Notify(event);
    return true;
}

// Changes nothing in the device; a ring is only an event. putThrough travels in the event's active
// field, which for this kind does not mean on or off.
bool Site::RingDoorStation(const std::string& serialNumber, bool putThrough)
{
    SiteEvent event;
    {
        std::lock_guard<std::shared_mutex> lock(m_mutex);
        DeviceRecord* device = FindLocked(serialNumber);
        if (!device || device->kind != DeviceKind::DoorStation || !device->online)
            return false;
        event = DeviceEvent(SiteEvent::DoorStationRing, *device);
        event.active = putThrough;
    }
    Notify(event);
    return true;
}

// The observer is called on the dispatcher thread. Since Notify reads the list at delivery, an
// observer can also receive an event that was raised shortly before it was added.
int Site::AddObserver(Observer observer)
{
    auto entry = std::make_shared<ObserverEntry>();
    entry->observer = std::move(observer);
    std::lock_guard<std::mutex> lock(m_observerMutex);
    entry->id = m_nextObserver++;
    m_observers.push_back(entry);
    return entry->id;
}

// After this returns the observer is not called again, so what it refers to may be destroyed. The
// exception is a call from inside the observer itself, which returns while that call is still
// running. A caller must not hold a lock the observer needs, as this waits for the delivery to
// end.
void Site::RemoveObserver(int observerId)
{
    {
        // Released before the wait below. An observer that adds or removes another one needs
        // m_observerMutex during a delivery, so waiting with it held could block both threads.
        std::lock_guard<std::mutex> lock(m_observerMutex);
        for (auto it = m_observers.begin(); it != m_observers.end(); ++it) {
            if ((*it)->id == observerId) {
                (*it)->removed = true;
                m_observers.erase(it);
                break;
            }
        }
    }
    // Waits for a delivery in progress on the dispatcher thread (re-entrant from inside a delivery).
    std::lock_guard<std::recursive_mutex> wait(m_deliveryMutex);
}

int64_t Site::Notify(const SiteEvent& change)
{
    SiteEvent event = change;
    event.timeMs = WallClockMs() + change.clockOffsetMs;
    const int64_t timeMs = event.timeMs;
    m_dispatcher.Post(kNotifyDelayMs, [this, event] {
        // Delivers from a copy of the list, so m_observerMutex is free while observers run. They
        // can add or remove observers, themselves included, without a deadlock and without
        // disturbing the loop.
        std::vector<std::shared_ptr<ObserverEntry>> observers;
        {
            std::lock_guard<std::mutex> lock(m_observerMutex);
            observers = m_observers;
        }
        std::lock_guard<std::recursive_mutex> delivering(m_deliveryMutex);
        for (const auto& entry : observers) {
            // Tested just before each call, because an earlier observer of the same delivery may
            // have removed this one after the copy was made.
            if (!entry->removed)
                entry->observer(event);
        }
    });
    return timeMs;
}

void Site::Flush()
{
    m_dispatcher.Flush(200);
}

} // namespace Sim

namespace Sim {

// An unknown device and a device without walls both give an empty text.
std::string Site::WallXml(const std::string& serialNumber) const
{
    std::lock_guard<std::shared_mutex> lock(m_mutex);
    for (const DeviceRecord& device : m_devices) {
        if (device.serialNumber == serialNumber)
            return device.wallXml;
    }
    return std::string();
}

// False means an unknown device or a state file that could not be written. In the second case the
// new walls stay in memory and hold until the next load. The file is written with m_mutex held, so
// two changes at once reach it in the same order as they reach the memory.
bool Site::SetWallXml(const std::string& serialNumber, const std::string& xml)
{
    std::lock_guard<std::shared_mutex> lock(m_mutex);
    DeviceRecord* device = FindLocked(serialNumber);
    if (!device)
        return false;
    device->wallXml = xml;
    // The device keeps its walls across restarts of the client.
    return DeviceStateStore::Instance()->Write(serialNumber, kWallSection, xml);
}

bool Site::RefuseNextWallChange(const std::string& serialNumber)
{
    std::lock_guard<std::shared_mutex> lock(m_mutex);
    if (!FindLocked(serialNumber))
        return false;
    // A set, so several calls before the next change still refuse only one. A loaded site file
    // drops a refusal that was not used.
    m_refusedWallChanges.insert(serialNumber);
    return true;
}

bool Site::TakeWallChangeRefusal(const std::string& serialNumber)
{
    std::lock_guard<std::shared_mutex> lock(m_mutex);
    // Asking uses the refusal up: the first call after RefuseNextWallChange gives true, the next
    // one false.
    return m_refusedWallChanges.erase(serialNumber) > 0;
}

} // namespace Sim

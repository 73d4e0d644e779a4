#include "sim/simaccesslog.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <mutex>
#include <sstream>

#include <QString>
#include <pugixml.hpp>

#include "sim/simclockmark.h"
#include "sim/simdevicestate.h"

namespace Sim {

namespace {
const int kRecordDays = 30;
const int64_t kCardStepSecs = 6 * 3600;
const int64_t kLogStepSecs = 8 * 3600;
const int64_t kLogShiftSecs = 3600;
const int64_t kDaySecs = 24 * 3600;
const char kRaisedSection[] = "AccessCardLog";
constexpr size_t kMostRaised = 5000;

// The raised cards of each controller as its state file holds them, by that file (so by configuration
// folder and serial number), read on first use.
std::mutex g_raisedMutex;
std::map<QString, std::vector<AccessCardEntry>>& RaisedByFile()
{
    static auto* raised = new std::map<QString, std::vector<AccessCardEntry>>();
    return *raised;
}

std::vector<AccessCardEntry>& RaisedLocked(const std::string& serialNumber)
{
    const QString file = DeviceStateStore::FileOf(serialNumber);
    auto found = RaisedByFile().find(file);
    if (found != RaisedByFile().end())
        return found->second;
    std::vector<AccessCardEntry>& entries = RaisedByFile()[file];
    std::string xml;
    pugi::xml_document document;
    if (!DeviceStateStore::Instance()->Read(serialNumber, kRaisedSection, &xml) ||
        !document.load_buffer(xml.data(), xml.size()))
        return entries;
    for (const pugi::xml_node node : document.children("Card")) {
        AccessCardEntry entry;
        entry.timeMs = node.attribute("time").as_llong();
        entry.cardNo = node.attribute("card").as_string();
        entry.userId = node.attribute("user").as_string();
        entry.cardType = node.attribute("type").as_int();
        entry.door = node.attribute("door").as_int();
        entry.reader = node.attribute("reader").as_int();
        entry.errorCode = node.attribute("error").as_int();
        entry.verified = entry.errorCode == 0;
        entry.openMethod = node.attribute("method").as_int();
        entries.push_back(entry);
    }
    return entries;
}

void WriteRaisedLocked(const std::string& serialNumber, const std::vector<AccessCardEntry>& entries)
{
    pugi::xml_document document;
    for (const AccessCardEntry& entry : entries) {
        pugi::xml_node node = document.append_child("Card");
        node.append_attribute("time") = static_cast<long long>(entry.timeMs);
        node.append_attribute("card") = entry.cardNo.c_str();
        node.append_attribute("user") = entry.userId.c_str();
        node.append_attribute("type") = entry.cardType;
        node.append_attribute("door") = entry.door;
        node.append_attribute("reader") = entry.reader;
        node.append_attribute("error") = entry.errorCode;
        node.append_attribute("method") = entry.openMethod;
    }
    std::ostringstream text;
    for (const pugi::xml_node node : document.children())
        node.print(text, "", pugi::format_raw);
    // A controller that could not write keeps its records in memory for this run.
    DeviceStateStore::Instance()->Write(serialNumber, kRaisedSection, text.str());
}

// Slots k with shift + k * step inside [fromSecs, toSecs], in order.
std::vector<int64_t> SlotsBetween(int64_t step, int64_t shift, int64_t fromSecs, int64_t toSecs)
{
    std::vector<int64_t> found;
    if (toSecs < fromSecs)
        return found;
    int64_t k = (fromSecs - shift) / step;
    while (shift + k * step < fromSecs)
        ++k;
    for (; shift + k * step <= toSecs; ++k)
        found.push_back(k);
    return found;
}

// The window a controller answers: what it still keeps (the last kRecordDays days) and what was asked. What it
// keeps starts just after the moment kRecordDays days back, so that a window whose both ends fall on a record's
// time holds as many records as any other.
void Window(int64_t nowMs, int64_t fromMs, int64_t toMs, int64_t* fromSecs, int64_t* toSecs)
{
    const int64_t nowSecs = nowMs / 1000;
    *fromSecs = std::max(nowSecs - kRecordDays * kDaySecs + 1, (fromMs + 999) / 1000);
    *toSecs = std::min(nowSecs, toMs / 1000);
}

std::string Hex(const std::string& decimal)
{
    if (decimal.empty() || !std::all_of(decimal.begin(), decimal.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::string();
    char text[24];
    std::snprintf(text, sizeof text, "%llX", std::stoull(decimal));
    return text;
}

int Slot(int64_t k, int64_t modulus)
{
    return static_cast<int>(((k % modulus) + modulus) % modulus);
}

// The cards the controller's past names are those the site file gives it: a download of other cards later
// changes what it holds, never what it recorded.
const SimCard* CardOf(const DeviceRecord& device, int64_t turn)
{
    if (device.historyCards.empty())
        return nullptr;
    return &device.historyCards[size_t(Slot(turn, int64_t(device.historyCards.size())))];
}

std::string PersonOf(const DeviceRecord& device, int64_t turn)
{
    const SimCard* card = CardOf(device, turn);
    return card ? card->personId : std::string();
}

int DoorOf(const DeviceRecord& device, int64_t k)
{
    return device.doors.empty() ? 0 : Slot(k, int64_t(device.doors.size()));
}
} // namespace

int AccessRecordDays()
{
    return kRecordDays;
}

int64_t AccessCardStepSecs()
{
    return kCardStepSecs;
}

int64_t AccessLogStepSecs()
{
    return kLogStepSecs;
}

std::vector<AccessCardEntry> AccessCardRecords(const DeviceRecord& device, int64_t nowMs, int64_t fromMs,
                                               int64_t toMs)
{
    NoteClockScheduleRead();
    std::vector<AccessCardEntry> entries;
    if (device.doors.empty())
        return entries;
    int64_t fromSecs = 0;
    int64_t toSecs = 0;
    Window(nowMs, fromMs, toMs, &fromSecs, &toSecs);
    for (const int64_t k : SlotsBetween(kCardStepSecs, 0, fromSecs, toSecs)) {
        AccessCardEntry entry;
        entry.timeMs = k * kCardStepSecs * 1000;
        const SimDoor& door = device.doors[size_t(DoorOf(device, k))];
        entry.door = door.index;
        const int readers = std::max<int>(1, int(door.readers.size()));
        entry.reader = Slot(k / int64_t(device.doors.size()), readers) + 1;
        for (const SimDoor& before : device.doors) {
            if (before.index < door.index)
                entry.reader += std::max<int>(1, int(before.readers.size()));
        }
        const SimCard* card = CardOf(device, k / 10);
        const int outcome = Slot(k, 10);
        if (card) {
            entry.cardNo = card->cardNo;
            entry.userId = card->personId;
            entry.cardType = card->cardType;
        }
        switch (outcome) {
        case 0: entry.openMethod = 3; break;
        case 1: entry.openMethod = 4; break;
        case 2:
            // A password names no card: the controller reports the person ID in hexadecimal instead.
            entry.openMethod = 2;
            entry.cardNo = card ? Hex(card->personId) : std::string();
            entry.userId.clear();
            break;
        case 3:
            entry.openMethod = 15;
            entry.picturePath = "/mnt/appdata1/snapshot/" + device.serialNumber + "_" + std::to_string(k) + ".jpg";
            break;
        case 4: entry.openMethod = 3; entry.errorCode = 16; break;
        case 5: entry.openMethod = 11; break;
        case 6: entry.openMethod = 3; entry.errorCode = 32; break;
        case 7:
            entry.openMethod = 5;
            entry.cardNo.clear();
            entry.userId.clear();
            entry.cardType = 0;
            break;
        case 8: entry.openMethod = 14; break;
        default:
            entry.openMethod = 3;
            entry.errorCode = 17;
            entry.cardNo = "EE" + std::to_string(100000 + Slot(k, 900000));
            entry.userId.clear();
            entry.cardType = 0;
            break;
        }
        if (!card && outcome != 7) {
            // A controller without cards only knows its button and strangers at its readers.
            entry.openMethod = outcome % 2 ? 5 : 3;
            entry.errorCode = outcome % 2 ? 0 : 17;
            entry.cardNo = outcome % 2 ? std::string() : "EE" + std::to_string(100000 + Slot(k, 900000));
        } else if (card && !card->valid && entry.errorCode == 0 && !entry.cardNo.empty() && outcome != 2) {
            entry.errorCode = 17;
        }
        entry.verified = entry.errorCode == 0;
        entries.push_back(entry);
    }
    for (const AccessCardEntry& raised : RaisedCards(device.serialNumber)) {
        const int64_t secs = raised.timeMs / 1000;
        if (secs >= fromSecs && secs <= toSecs)
            entries.push_back(raised);
    }
    std::stable_sort(entries.begin(), entries.end(),
                     [](const AccessCardEntry& a, const AccessCardEntry& b) { return a.timeMs < b.timeMs; });
    return entries;
}

std::vector<AccessLogLine> AccessLogLines(const DeviceRecord& device, int64_t nowMs, int64_t fromMs, int64_t toMs)
{
    NoteClockScheduleRead();
    std::vector<AccessLogLine> lines;
    int64_t fromSecs = 0;
    int64_t toSecs = 0;
    Window(nowMs, fromMs, toMs, &fromSecs, &toSecs);
    for (const int64_t k : SlotsBetween(kLogStepSecs, kLogShiftSecs, fromSecs, toSecs)) {
        const std::string door = std::to_string(DoorOf(device, k));
        const std::string input =
            std::to_string(device.alarmInputNames.empty() ? 0 : Slot(k, int64_t(device.alarmInputNames.size())));
        const std::string person = PersonOf(device, k / 8);
        AccessLogLine line;
        line.timeMs = (kLogShiftSecs + k * kLogStepSecs) * 1000;
        switch (Slot(k, 8)) {
        case 0: line.text = "AlarmType:\"DoorNotClose\",Channel:" + door + ",USERID:"; break;
        case 1: line.text = "AlarmType:BreakIn,Channel:" + door + ",USERID:"; break;
        case 2: line.text = "AlarmType:Duress,Channel:" + door + ",USERID:" + person; break;
        case 3: line.text = "AlarmType:AlarmLocal,Channel:" + input + ",USERID:"; break;
        case 4: line.text = "Operate:Reboot"; break;
        case 5: line.text = "AlarmType:ChassisIntruded,Channel:-1,USERID:"; break;
        case 6: line.text = "AlarmType:TamperCheck,Channel:" + door + ",USERID:"; break;
        default: line.text = "AlarmType:Repeatenter,Channel:" + door + ",USERID:" + person; break;
        }
        lines.push_back(line);
    }
    return lines;
}

std::vector<AccessAlarmEntry> AccessAlarmRecords(const DeviceRecord& device, int64_t nowMs, int64_t fromMs,
                                                 int64_t toMs)
{
    NoteClockScheduleRead();
    std::vector<AccessAlarmEntry> entries;
    int64_t fromSecs = 0;
    int64_t toSecs = 0;
    Window(nowMs, fromMs, toMs, &fromSecs, &toSecs);
    for (const int64_t k : SlotsBetween(kLogStepSecs, kLogShiftSecs, fromSecs, toSecs)) {
        AccessAlarmEntry entry;
        entry.timeMs = (kLogShiftSecs + k * kLogStepSecs) * 1000;
        entry.alarmType = Slot(k, 7) + 1;
        entry.channel = DoorOf(device, k);
        if (entry.alarmType == 5)
            entry.channel = device.alarmInputNames.empty() ? 0 : Slot(k, int64_t(device.alarmInputNames.size()));
        else if (entry.alarmType == 6)
            entry.channel = -1;
        if (entry.alarmType == 3 || entry.alarmType == 4)
            entry.userId = PersonOf(device, k / 7);
        entries.push_back(entry);
    }
    return entries;
}

void KeepRaisedCard(const std::string& serialNumber, const AccessCardEntry& entry)
{
    std::lock_guard<std::mutex> lock(g_raisedMutex);
    std::vector<AccessCardEntry>& entries = RaisedLocked(serialNumber);
    entries.push_back(entry);
    if (entries.size() > kMostRaised)
        entries.erase(entries.begin(), entries.begin() + std::ptrdiff_t(entries.size() - kMostRaised));
    WriteRaisedLocked(serialNumber, entries);
}

std::vector<AccessCardEntry> RaisedCards(const std::string& serialNumber)
{
    std::lock_guard<std::mutex> lock(g_raisedMutex);
    return RaisedLocked(serialNumber);
}

size_t AccessRaisedCardsKept()
{
    return kMostRaised;
}

} // namespace Sim

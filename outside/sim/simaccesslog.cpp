#include "sim/simaccesslog.h"

#include <algorithm>
#include <cstdio>

namespace Sim {

namespace {
const int kRecordDays = 30;
const int64_t kCardStepSecs = 6 * 3600;
const int64_t kLogStepSecs = 8 * 3600;
const int64_t kLogShiftSecs = 3600;
const int64_t kDaySecs = 24 * 3600;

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

// The window a controller answers: what it still keeps (the last kRecordDays days) and what was asked.
void Window(int64_t nowMs, int64_t fromMs, int64_t toMs, int64_t* fromSecs, int64_t* toSecs)
{
    const int64_t nowSecs = nowMs / 1000;
    *fromSecs = std::max(nowSecs - kRecordDays * kDaySecs, (fromMs + 999) / 1000);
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

const SimCard* CardOf(const DeviceRecord& device, int64_t turn)
{
    if (device.cards.empty())
        return nullptr;
    return &device.cards[size_t(Slot(turn, int64_t(device.cards.size())))];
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
    return entries;
}

std::vector<AccessLogLine> AccessLogLines(const DeviceRecord& device, int64_t nowMs, int64_t fromMs, int64_t toMs)
{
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

} // namespace Sim

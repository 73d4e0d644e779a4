// Access controllers of the site: kept door states, what they answer of their doors, card and face data,
// sub-controllers, restarts and the controller's own events.
#include "sim/simsite.h"

#include "sim/simkeptpersons.h"

#include <algorithm>
#include <atomic>

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QCryptographicHash>
#include <QImage>
#include <QPainter>

namespace Sim {

namespace {
// Deterministic bytes of a seed text, as long as asked.
std::vector<char> BytesOf(const std::string& seed, size_t size)
{
    // Each round hashes the block before it, so the same seed gives the same bytes every time. A
    // size of 810 takes 26 rounds of 32 bytes, 832 in all, and is then cut back; a size of 0 gives
    // an empty vector.
    std::vector<char> bytes;
    // The last block can overshoot the size by up to 31 bytes, so the extra 32 spare a
    // reallocation.
    bytes.reserve(size + 32);
    QByteArray block = QByteArray::fromStdString(seed);
    while (bytes.size() < size) {
        block = QCryptographicHash::hash(block, QCryptographicHash::Sha256);
        bytes.insert(bytes.end(), block.begin(), block.end());
    }
    bytes.resize(size);
    return bytes;
}

// Gives the first match in list order, also when a person holds several cards. An empty person id
// matches nothing, or it would find cards that belong to nobody. The pointer leads into the record
// passed in and is good only while that record and its card list stay unchanged.
const SimCard* CardOfPerson(const DeviceRecord& device, const std::string& personId)
{
    for (const SimCard& card : device.cards) {
        if (!personId.empty() && card.personId == personId)
            return &card;
    }
    return nullptr;
}
} // namespace

// Takes 0 for normal, 1 for kept open and 2 for kept closed. An offline controller, an unknown
// door or a disabled door refuses. The new state is stored under the lock, and the door is moved
// only after the lock is released.
bool Site::SetDoorAlwaysState(const std::string& serialNumber, int door, int state)
{
    if (state < 0 || state > 2)
        return false;
    int previous = 0;
    {
        std::lock_guard<std::shared_mutex> lock(m_mutex);
        DeviceRecord* device = FindLocked(serialNumber);
        if (!device || !device->online || door < 0 || door >= static_cast<int>(device->doors.size()))
            return false;
        SimDoor& kept = device->doors[size_t(door)];
        if (!kept.enabled)
            return false;
        // The old state decides what a return to 0 does: from 1 the door is shut, while from 2 or
        // 0 its position is left as it is.
        previous = kept.alwaysState;
        kept.alwaysState = state;
    }
    // The kept state lets exactly this change through; the door reports it like any other. A door kept
    // open shuts once it is back to normal, as its lock is no longer held.
    if (state != 0)
        SetDoorOpen(serialNumber, door, state == 1);
    else if (previous == 1)
        SetDoorOpen(serialNumber, door, false);
    return true;
}

// Opens the door and shuts it after its configured hold time, unless a later passage has taken
// over. With a hold of 3000 ms and passages at 0 and 2000 ms, the timer at 3000 finds turn 2
// instead of its own 1 and does nothing; the one at 5000 shuts the door.
bool Site::OpenDoorForPassage(const std::string& serialNumber, int door)
{
    // A door without a configuration record of its own (not a controller's) keeps the default open time.
    SimDoorConfig config;
    DoorConfig(serialNumber, door, &config);
    if (!SetDoorOpen(serialNumber, door, true))
        return false;
    uint64_t turn = 0;
    {
        std::lock_guard<std::shared_mutex> lock(m_mutex);
        // A door's first passage creates its entry at 0, so turns count from 1.
        turn = ++m_passageTurns[{serialNumber, door}];
    }
    m_dispatcher.Post(std::max(0, int(config.unlockHoldMs)), [this, serialNumber, door, turn] {
        {
            // The lock covers only the comparison of turns and is gone again before SetDoorOpen is
            // called, since a shared_mutex must not be locked twice by one thread.
            std::lock_guard<std::shared_mutex> lock(m_mutex);
            const auto kept = m_passageTurns.find({serialNumber, door});
            if (kept == m_passageTurns.end() || kept->second != turn)
                return;
        }
        SetDoorOpen(serialNumber, door, false);
    });
    return true;
}

// False means that the controller is unknown or offline or has no such door; the outputs are then
// left untouched. Either output pointer may be null.
bool Site::DoorState(const std::string& serialNumber, int door, int* state, bool* open) const
{
    std::lock_guard<std::shared_mutex> lock(m_mutex);
    for (const DeviceRecord& device : m_devices) {
        if (device.serialNumber != serialNumber)
            continue;
        if (!device.online || door < 0 || door >= static_cast<int>(device.doors.size()))
            return false;
        const SimDoor& kept = device.doors[size_t(door)];
        // The order of the tests matters: a disabled door answers 7 even if it is still marked
        // open, and an open door answers 1 whatever its kept state. A door kept open that is shut
        // at the moment answers 0, as only a kept state of 2 shows here.
        if (state)
            *state = !kept.enabled ? 7 : kept.open ? 1 : kept.alwaysState == 2 ? 2 : 0;
        if (open)
            *open = kept.enabled && kept.open;
        return true;
    }
    return false;
}

// Works on its own copy of the record, so no lock is held while the bytes are made. They depend on
// controller and person, so repeated calls agree while two controllers give different data for one
// person. A null data pointer just asks whether there is a face.
bool Site::FaceData(const std::string& serialNumber, const std::string& personId, std::vector<char>* data) const
{
    DeviceRecord device;
    if (!FindBySerial(serialNumber, &device) || !device.online)
        return false;
    const SimCard* card = CardOfPerson(device, personId);
    if (!card || !card->face)
        return false;
    if (data)
        *data = BytesOf("face:" + serialNumber + ":" + personId, 1024);
    return true;
}

// Slots run from 0 to one below the card's fingerprint count; others give an empty result. The
// seed holds no serial number, so the same card and slot give the same bytes whichever controller
// holds the card.
std::vector<char> Site::FingerprintOf(const SimCard& card, int slot)
{
    if (slot < 0 || slot >= card.fingerprints)
        return {};
    return BytesOf("finger:" + card.cardNo + ":" + std::to_string(slot), size_t(card.fingerprintSize));
}

std::vector<char> Site::PhotoOf(const SimCard& card)
{
    if (!card.photo)
        return {};
    // A small portrait card that names the person, so a picture shown tells whose it is.
    QImage image(120, 160, QImage::Format_RGB32);
    // The remainder keeps the hue within 0 to 359, the range fromHsv takes, and ties the
    // background colour to the person id.
    const uint hue = qHash(QString::fromStdString(card.personId)) % 360;
    image.fill(QColor::fromHsv(int(hue), 90, 200));
    QPainter painter(&image);
    painter.setBrush(QColor(60, 60, 70));
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(QRect(35, 25, 50, 60));
    painter.drawRoundedRect(QRect(20, 90, 80, 60), 20, 20);
    painter.setPen(Qt::white);
    painter.drawText(QRect(0, 140, 120, 20), Qt::AlignCenter, QString::fromStdString(card.personName));
    // Painting has to be finished before the image is saved, as the painter would otherwise stay
    // active on it until the function returns.
    painter.end();
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG", 80);
    return std::vector<char>(jpeg.begin(), jpeg.end());
}

// Works on an offline controller too. The open flag and the kept state stay as they were and count
// again once the door is enabled.
bool Site::SetDoorEnabled(const std::string& serialNumber, int door, bool enabled)
{
    std::lock_guard<std::shared_mutex> lock(m_mutex);
    DeviceRecord* device = FindLocked(serialNumber);
    if (!device || door < 0 || door >= static_cast<int>(device->doors.size()))
        return false;
    device->doors[size_t(door)].enabled = enabled;
    return true;
}

bool Site::SetMonitored(const std::string& serialNumber, bool monitored)
{
    std::lock_guard<std::shared_mutex> lock(m_mutex);
    DeviceRecord* device = FindLocked(serialNumber);
    if (!device || !device->online)
        return false;
    device->monitored = monitored;
    return true;
}

// Needs both the controller and the sub-controller online, and refuses an empty name.
bool Site::SetSubControlName(const std::string& serialNumber, int number, const std::string& name)
{
    std::lock_guard<std::shared_mutex> lock(m_mutex);
    DeviceRecord* device = FindLocked(serialNumber);
    if (!device || !device->online || name.empty())
        return false;
    for (SimSubControl& sub : device->subControls) {
        if (sub.number == number && sub.online) {
            sub.name = name;
            return true;
        }
    }
    return false;
}

// Unlike renaming, this does not need the controller to be online. While a sub-controller is
// offline, CaptureFingerprint refuses the doors that belong to it.
bool Site::SetSubControlOnline(const std::string& serialNumber, int number, bool online)
{
    std::lock_guard<std::shared_mutex> lock(m_mutex);
    DeviceRecord* device = FindLocked(serialNumber);
    if (!device)
        return false;
    for (SimSubControl& sub : device->subControls) {
        if (sub.number == number) {
            sub.online = online;
            return true;
        }
    }
    return false;
}

// Returns the card's record number, with 0 for failure, so 0 can never be the number of a stored
// card.
int Site::InsertCard(const std::string& serialNumber, const SimCard& card)
{
    std::lock_guard<std::shared_mutex> lock(m_mutex);
    DeviceRecord* device = FindLocked(serialNumber);
    if (!device || !device->online || card.cardNo.empty())
        return 0;
    NotePersonsChangedLocked(*device);
    // A controller keeps one record per card number: a card written again replaces the one it held.
    SimCard written = card;
    if (SimCard* same = device->cards.FindCardNo(card.cardNo)) {
        // The number is taken over before the replacement, so whoever remembers the record number
        // still finds the card under it.
        written.recordNo = same->recordNo;
        device->cards.Replace(*same, written);
    } else {
        // The limit holds for new cards only; a full controller still accepts a rewrite of a card
        // it has. No record number is drawn when the list is full.
        written.recordNo = device->cards.size() < kControllerMostCards ? TakeRecordNo(device->authority) : 0;
        if (written.recordNo == 0)
            return 0;
        device->cards.push_back(written);
    }
    return written.recordNo;
}

// Every call adds a record: the same password written twice is kept twice, under two record
// numbers. Returns 0 when the controller is unknown, offline or full.
int Site::InsertDoorPassword(const std::string& serialNumber, const SimDoorPassword& password)
{
    std::lock_guard<std::shared_mutex> lock(m_mutex);
    DeviceRecord* device = FindLocked(serialNumber);
    if (!device || !device->online)
        return 0;
    NotePersonsChangedLocked(*device);
    const int recordNo =
        device->doorPasswords.size() < kControllerMostDoorPasswords ? TakeRecordNo(device->authority) : 0;
    if (recordNo == 0)
        return 0;
    device->doorPasswords.push_back(password);
    device->doorPasswords.back().recordNo = recordNo;
    return recordNo;
}

// Searches all devices, offline ones included, and stops at the first that holds the card.
bool Site::HoldsCard(const std::string& cardNo)
{
    // Exclusive: a look-up may make a list's index again.
    std::lock_guard<std::shared_mutex> lock(m_mutex);
    return std::any_of(m_devices.begin(), m_devices.end(),
                       [&](DeviceRecord& device) { return device.cards.FindCardNo(cardNo) != nullptr; });
}

bool Site::ClearCards(const std::string& serialNumber)
{
    std::lock_guard<std::shared_mutex> lock(m_mutex);
    DeviceRecord* device = FindLocked(serialNumber);
    if (!device || !device->online)
        return false;
    NotePersonsChangedLocked(*device);
    device->cards.clear();
    return true;
}

// Returns the number of cards removed, or -1 if the controller is unknown or offline, so that
// "nothing matched" (0) can be told from "not reached". When both keys are given, the card number
// alone decides.
int Site::RemoveCards(const std::string& serialNumber, const std::string& cardNo, const std::string& personId)
{
    std::lock_guard<std::shared_mutex> lock(m_mutex);
    DeviceRecord* device = FindLocked(serialNumber);
    if (!device || !device->online)
        return -1;
    NotePersonsChangedLocked(*device);
    // Without this check two empty keys would compare person ids with the empty string and remove
    // every card that has no person.
    if (cardNo.empty() && personId.empty())
        return 0;
    // The count has to be read before erasing: with 5 cards of which 2 match, the result is 5 - 3
    // = 2.
    const auto before = device->cards.size();
    std::vector<SimCard>& cards = device->cards.Edit();
    cards.erase(std::remove_if(cards.begin(), cards.end(),
                               [&](const SimCard& card) {
                                   return cardNo.empty() ? card.personId == personId : card.cardNo == cardNo;
                               }),
                cards.end());
    return static_cast<int>(before - device->cards.size());
}

bool Site::ClearDoorPasswords(const std::string& serialNumber)
{
    std::lock_guard<std::shared_mutex> lock(m_mutex);
    DeviceRecord* device = FindLocked(serialNumber);
    if (!device || !device->online)
        return false;
    NotePersonsChangedLocked(*device);
    device->doorPasswords.clear();
    return true;
}

// Takes the controller offline at once and brings it back after downMs, a negative time counting
// as 0. A second restart during the down time is refused, because the controller is offline then,
// and is not counted.
bool Site::Reboot(const std::string& serialNumber, int downMs)
{
    {
        std::lock_guard<std::shared_mutex> lock(m_mutex);
        DeviceRecord* device = FindLocked(serialNumber);
        if (!device || !device->online)
            return false;
        ++device->reboots;
    }
    SetOnline(serialNumber, false);
    m_dispatcher.Post(std::max(0, downMs), [this, serialNumber] { SetOnline(serialNumber, true); });
    return true;
}

// Only raises the event for the door; the door's kept state is not written here, and the result is
// that of RaiseAlarm.
bool Site::ForceDoor(const std::string& serialNumber, int door)
{
    DeviceRecord device;
    if (!FindBySerial(serialNumber, &device) || door < 0 || door >= static_cast<int>(device.doors.size()))
        return false;
    SiteAlarm alarm;
    alarm.type = 102;
    alarm.channel = door;
    return RaiseAlarm(serialNumber, alarm);
}

// Only door controllers take this. The event goes out on channel 0, and active tells whether the
// condition begins or ends.
bool Site::SetTamper(const std::string& serialNumber, bool active)
{
    DeviceRecord device;
    if (!FindBySerial(serialNumber, &device) || device.kind != DeviceKind::DoorController)
        return false;
    SiteAlarm alarm;
    alarm.type = 22;
    alarm.channel = 0;
    alarm.active = active;
    return RaiseAlarm(serialNumber, alarm);
}

// The inputs are counted from 0 by the list of input names: a controller with 4 names accepts 0 to
// 3.
bool Site::RaiseExternalAlarm(const std::string& serialNumber, int input, bool active)
{
    DeviceRecord device;
    if (!FindBySerial(serialNumber, &device) || device.kind != DeviceKind::DoorController || input < 0 ||
        input >= static_cast<int>(device.alarmInputNames.size()))
        return false;
    SiteAlarm alarm;
    alarm.type = 2;
    alarm.channel = input;
    alarm.active = active;
    return RaiseAlarm(serialNumber, alarm);
}

// True says that the press was reported, not that the door opened: an unknown person also raises
// an event and returns true.
bool Site::PressFingerprint(const std::string& serialNumber, int door, int reader, const std::string& personId)
{
    DeviceRecord device;
    if (!FindBySerial(serialNumber, &device) || door < 0 || door >= static_cast<int>(device.doors.size()))
        return false;
    if (reader < 0 || reader >= static_cast<int>(device.doors[size_t(door)].readers.size()))
        return false;
    const SimCard* card = CardOfPerson(device, personId);
    // Access needs a card of that person which is valid and has at least one fingerprint. A card
    // that fails this is still named in the refusal event.
    const bool granted = card && card->valid && card->fingerprints > 0;
    SiteAlarm alarm;
    alarm.type = granted ? 110 : 23;
    alarm.channel = door;
    alarm.reader = reader;
    alarm.personId = personId;
    if (card)
        alarm.cardNo = card->cardNo;
    if (!RaiseAlarm(serialNumber, alarm))
        return false;
    // The event goes out before the door moves. The door shuts after a fixed 3000 ms, and the
    // timer is set only if the opening was accepted.
    if (granted && SetDoorOpen(serialNumber, door, true))
        m_dispatcher.Post(3000, [this, serialNumber, door] { SetDoorOpen(serialNumber, door, false); });
    return true;
}

namespace {
// The access event of a card held to a door's reader, naming the card's person when the controller holds it.
SiteAlarm CardAlarm(const DeviceRecord& device, int type, int door, int reader, const std::string& cardNo)
{
    SiteAlarm alarm;
    alarm.type = type;
    alarm.channel = door;
    alarm.reader = reader;
    alarm.cardNo = cardNo;
    for (const SimCard& card : device.cards) {
        if (card.cardNo == cardNo)
            alarm.personId = card.personId;
    }
    return alarm;
}

// The door is checked first, since the readers are looked up by that index.
bool HasReader(const DeviceRecord& device, int door, int reader)
{
    return door >= 0 && door < static_cast<int>(device.doors.size()) && reader >= 0 &&
           reader < static_cast<int>(device.doors[size_t(door)].readers.size());
}
} // namespace

// Reports the request and leaves the door as it is.
bool Site::RequestRemoteVerification(const std::string& serialNumber, int door, int reader, const std::string& cardNo)
{
    DeviceRecord device;
    if (!FindBySerial(serialNumber, &device) || !device.online || !HasReader(device, door, reader) || cardNo.empty())
        return false;
    return RaiseAlarm(serialNumber, CardAlarm(device, 143, door, reader, cardNo));
}

// Reports the start with the first card, then each card in turn, and opens the door after the
// last. With three cards and wrongAt 1 the types are 142 and 109 for the first card and 141 for
// the second; the third is never shown and the door stays as it was. A wrongAt outside the list,
// such as -1, means that no card is wrong.
bool Site::PresentCombination(const std::string& serialNumber, int door, int reader,
                              const std::vector<std::string>& cardNos, int wrongAt, int doorOpenMs)
{
    DeviceRecord device;
    if (!FindBySerial(serialNumber, &device) || !device.online || !HasReader(device, door, reader) || cardNos.empty())
        return false;
    if (!RaiseAlarm(serialNumber, CardAlarm(device, 142, door, reader, cardNos.front())))
        return false;
    for (size_t i = 0; i < cardNos.size(); ++i) {
        if (static_cast<int>(i) == wrongAt)
            return RaiseAlarm(serialNumber, CardAlarm(device, 141, door, reader, cardNos[i]));
        if (!RaiseAlarm(serialNumber, CardAlarm(device, 109, door, reader, cardNos[i])))
            return false;
    }
    if (SetDoorOpen(serialNumber, door, true))
        m_dispatcher.Post(std::max(0, doorOpenMs), [this, serialNumber, door] { SetDoorOpen(serialNumber, door, false); });
    return true;
}

// Numbers start at 1, and 0 means no such reader. Without sub-controllers, reader 1 of two-way
// door 2 is 2 * 2 + 1 + 1 = 6, and the reader of one-way door 2 is 3.
int Site::ReaderNumberOf(const DeviceRecord& device, int door, int reader)
{
    if (door < 0 || door >= static_cast<int>(device.doors.size()) || reader < 0 ||
        reader >= static_cast<int>(device.doors[size_t(door)].readers.size()))
        return 0;
    if (device.subControls.empty()) {
        const bool twoWay = device.doors[size_t(door)].readers.size() > 1;
        return twoWay ? 2 * door + 1 + reader : door + 1;
    }
    // Doors of one-way and two-way sub-controllers would otherwise share numbers.
    int next = 1;
    // Counts through the doors, one sub-controller after another. If the first is one-way and the
    // second two-way, with two doors each, the first has numbers 1 and 2 and the second has 3 and
    // 4, then 5 and 6. The order of both lists therefore fixes the numbers.
    for (const SimSubControl& control : device.subControls) {
        const int perDoor = control.bidirectional ? 2 : 1;
        for (const SimDoor& other : device.doors) {
            if (other.subControl != control.number)
                continue;
            if (other.index == door)
                return reader < perDoor ? next + reader : 0;
            next += perDoor;
        }
    }
    // Reached when the door belongs to none of the listed sub-controllers.
    return 0;
}

// The script stays with the device and serves every later capture until another one is set; the
// controller may be offline.
bool Site::SetFingerprintCapture(const std::string& serialNumber, const FingerprintCaptureScript& script)
{
    std::lock_guard<std::shared_mutex> lock(m_mutex);
    DeviceRecord* device = FindLocked(serialNumber);
    if (!device)
        return false;
    device->fingerprintCapture = script;
    return true;
}

// True means only that the capture has begun; the fingerprint follows as an event after the
// script's delay. The reader is given by its number as ReaderNumberOf counts it, not by its index
// at the door.
bool Site::CaptureFingerprint(const std::string& serialNumber, int door, int readerNumber)
{
    DeviceRecord device;
    if (!FindBySerial(serialNumber, &device) || !device.online || door < 0 ||
        door >= static_cast<int>(device.doors.size()))
        return false;
    const SimDoor& target = device.doors[size_t(door)];
    if (!device.subControls.empty()) {
        const auto control = std::find_if(device.subControls.begin(), device.subControls.end(),
                                          [&target](const SimSubControl& sub) { return sub.number == target.subControl; });
        if (control == device.subControls.end() || !control->online)
            return false;
    }
    int reader = -1;
    for (const SimReader& candidate : target.readers) {
        // The test for above 0 is needed because ReaderNumberOf answers 0 for a reader without a
        // number, which a requested 0 would match.
        if (readerNumber > 0 && ReaderNumberOf(device, door, candidate.index) == readerNumber)
            reader = candidate.index;
    }
    if (reader < 0)
        return false;

    // Made on a copy, so bytes generated here are not kept in the device's script and the next
    // capture makes new ones.
    FingerprintCaptureScript capture = device.fingerprintCapture;
    if (capture.bytes.empty()) {
        // Every capture gives another finger, so that two enrolments never look the same.
        static std::atomic<int> captures{0};
        // With a packet length of 256 the size follows the packet count, so 3 packets give 768
        // bytes; any other length gives 810.
        const size_t size = capture.packetLength == 256 ? size_t(256) * size_t(std::max(0, capture.packetCount)) : 810;
        capture.bytes = BytesOf("capture:" + serialNumber + ":" + std::to_string(readerNumber) + ":" +
                                    std::to_string(++captures),
                                size);
    }
    m_dispatcher.Post(std::max(0, capture.delayMs), [this, serialNumber, door, reader, capture] {
        SiteEvent event;
        {
            std::lock_guard<std::shared_mutex> lock(m_mutex);
            // Looked up afresh because the record copied at the start is outdated by now; address,
            // port and clock offset are those of the moment of sending.
            DeviceRecord* held = FindLocked(serialNumber);
            // A reader whose controller stopped answering meanwhile sends nothing.
            if (!held || !held->online)
                return;
            event.kind = SiteEvent::FingerprintCaptured;
            event.serialNumber = held->serialNumber;
            event.address = held->address;
            event.port = held->port;
            event.clockOffsetMs = held->clockOffsetMs;
        }
        event.index = door;
        event.reader = reader;
        event.capture = capture;
        // Sent after the lock is released, so a receiver can call back into the site without
        // blocking on it.
        Notify(event);
    });
    return true;
}

} // namespace Sim

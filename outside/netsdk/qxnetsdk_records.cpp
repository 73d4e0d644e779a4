// The controller's card, password and holiday records: inserts, updates, removals, clears and searches.
#include "netsdk/qxnetsdk.h"

#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "netsdk/qxnetsdk_ivs.h"
#include "netsdk/qxnetsdkivssession.h"
#include "netsdk/qxnetsdksession.h"
#include "sim/simkeptpersons.h"
#include "sim/simsite.h"

using NetSdkSession::Fail;
using NetSdkSession::FieldText;
using NetSdkSession::PutField;

namespace {

// Copies a raw array field of a record into a std::array, which can be assigned as a whole. N is
// deduced from the argument, so a record field whose length differs from the kept field's fails to
// compile.
template <size_t N>
std::array<int32_t, N> ArrayOf(const int32_t (&values)[N])
{
    std::array<int32_t, N> out{};
    std::copy(values, values + N, out.begin());
    return out;
}

// The door and schedule lists in use: the extended ones when the record says so.
void TakeDoors(bool extended, int32_t count, const int32_t* doors, int32_t sections, const int32_t* schedules,
               int32_t extCount, const int32_t* extDoors, int32_t extSections, const int32_t* extSchedules,
               std::vector<int>* outDoors, std::vector<int>* outSchedules)
{
    // The counts come from the caller, so they are clamped to the capacity of the chosen list
    // before they serve as pointer offsets: a plain count of 40 takes 32 entries, and -1 takes
    // none. Without this, assign would read past the list or get a reversed range.
    const int32_t doorCount = extended ? std::clamp(extCount, 0, 128) : std::clamp(count, 0, 32);
    const int32_t scheduleCount = extended ? std::clamp(extSections, 0, 128) : std::clamp(sections, 0, 32);
    const int32_t* doorList = extended ? extDoors : doors;
    const int32_t* scheduleList = extended ? extSchedules : schedules;
    outDoors->assign(doorList, doorList + doorCount);
    outSchedules->assign(scheduleList, scheduleList + scheduleCount);
}

// Takes only what the caller may decide. The record number, photo and face are left unset here,
// because WriteCard fills them from the held card or from the controller's own data.
Sim::SimCard CardOf(const NetSdkCardRecord& record)
{
    Sim::SimCard card;
    card.cardNo = FieldText(record.szCardNo);
    card.personId = FieldText(record.szUserID);
    card.personName = FieldText(record.szCardName);
    card.password = FieldText(record.szPassword);
    card.cardType = record.nCardType;
    // Only status 0 counts as valid. Other status values are not kept, so PutCard later hands out
    // 1 for every invalid card.
    card.valid = record.nStatus == 0;
    // Templates count only when the flag is set and a data pointer is given; the number is then
    // held to 0 to 3, so 5 packets are kept as 3. The bytes themselves are not copied, just their
    // count and size.
    card.fingerprints = record.nHasFingerprint && record.pFingerprintData ? std::clamp(record.nFingerprintPackets, 0, 3) : 0;
    // A packet length other than 810 is kept as 256. WriteCard's check of the data length still
    // uses the length the caller gave.
    card.fingerprintSize = record.nFingerprintPacketLen == 810 ? 810 : 256;
    card.extended = record.nExtended != 0;
    // The extended flag picks which pair of lists is read, and it is kept with the card so that
    // PutCard writes the lists back into the same pair.
    TakeDoors(card.extended, record.nDoorCount, record.doors, record.nTimeSectionCount, record.timeSections,
              record.nExtDoorCount, record.extDoors, record.nExtTimeSectionCount, record.extTimeSections,
              &card.doors, &card.timeSections);
    card.validFrom = ArrayOf(record.validFrom);
    card.validTo = ArrayOf(record.validTo);
    card.useCount = record.nUseCount;
    card.firstEnter = record.nFirstEnter;
    card.handicapped = record.nHandicapped;
    card.identityCard = FieldText(record.szIdentityCard);
    card.antiPassDoors.assign(record.antiPassDoors, record.antiPassDoors + std::clamp(record.nAntiPassDoorCount, 0, 3));
    card.antiPassResetSecs = record.nAntiPassResetSecs;
    return card;
}

// A card as a search hands it out: the fields the controller keeps, no fingerprint data.
void PutCard(const Sim::SimCard& card, NetSdkCardRecord* record)
{
    *record = NetSdkCardRecord();
    // The record is reset first, so the door and schedule lists not chosen below keep their
    // default values.
    record->nRecordNo = card.recordNo;
    record->nInnerSize = 24;
    PutField(record->szCardNo, card.cardNo);
    PutField(record->szUserID, card.personId);
    PutField(record->szCardName, card.personName);
    PutField(record->szPassword, card.password);
    record->nCardType = card.cardType;
    record->nStatus = card.valid ? 0 : 1;
    record->nExtended = card.extended ? 1 : 0;
    int32_t* doors = card.extended ? record->extDoors : record->doors;
    int32_t* schedules = card.extended ? record->extTimeSections : record->timeSections;
    // The room must match the list picked above, 128 entries for the extended form and 32 for the
    // plain one. A longer kept list is cut to it, and the count written is the cut one, so count
    // and entries agree.
    const size_t room = card.extended ? 128 : 32;
    const auto doorCount = std::min(card.doors.size(), room);
    const auto scheduleCount = std::min(card.timeSections.size(), room);
    std::copy_n(card.doors.begin(), doorCount, doors);
    std::copy_n(card.timeSections.begin(), scheduleCount, schedules);
    (card.extended ? record->nExtDoorCount : record->nDoorCount) = static_cast<int32_t>(doorCount);
    (card.extended ? record->nExtTimeSectionCount : record->nTimeSectionCount) = static_cast<int32_t>(scheduleCount);
    std::copy(card.validFrom.begin(), card.validFrom.end(), record->validFrom);
    std::copy(card.validTo.begin(), card.validTo.end(), record->validTo);
    record->nUseCount = card.useCount;
    record->nFirstEnter = card.firstEnter;
    // A search reports only whether templates exist: a card with 3 of them answers 1.
    record->nHasFingerprint = card.fingerprints > 0 ? 1 : 0;
}

Sim::SimDoorPassword PasswordOf(const NetSdkPasswordRecord& record)
{
    Sim::SimDoorPassword password;
    password.userId = FieldText(record.szUserID);
    password.password = FieldText(record.szPassword);
    password.extended = record.nExtended != 0;
    TakeDoors(password.extended, record.nDoorCount, record.doors, record.nTimeSectionCount, record.timeSections,
              record.nExtDoorCount, record.extDoors, record.nExtTimeSectionCount, record.extTimeSections,
              &password.doors, &password.timeSections);
    password.validFrom = ArrayOf(record.validFrom);
    password.validTo = ArrayOf(record.validTo);
    return password;
}

// The answer carries the record number, the person and the password; the other fields keep their
// defaults.
void PutPassword(const Sim::SimDoorPassword& password, NetSdkPasswordRecord* record)
{
    *record = NetSdkPasswordRecord();
    record->nRecordNo = password.recordNo;
    PutField(record->szUserID, password.userId);
    PutField(record->szPassword, password.password);
}

// The record number is left for WriteHoliday to set. The door count is clamped to the 32 entries
// read from the list, so a negative count gives a holiday without doors.
Sim::SimHoliday HolidayOf(const HolidayRecord_t& record)
{
    Sim::SimHoliday holiday;
    holiday.doors.assign(record.doors, record.doors + std::clamp(record.nDoorCount, 0, 32));
    holiday.start = ArrayOf(record.start);
    holiday.end = ArrayOf(record.end);
    holiday.enable = record.nEnable != 0;
    holiday.number = FieldText(record.szHolidayNo);
    holiday.name = FieldText(record.szName);
    return holiday;
}

void PutHoliday(const Sim::SimHoliday& holiday, HolidayRecord_t* record)
{
    *record = HolidayRecord_t();
    record->nRecordNo = holiday.recordNo;
    PutField(record->szHolidayNo, holiday.number);
    PutField(record->szName, holiday.name);
    record->nEnable = holiday.enable ? 1 : 0;
}

// The pointer returned points into the vector, so it holds only until the vector grows or loses an
// element. Callers use it for the write at hand and do not keep it.
template <typename T>
T* ByRecordNo(std::vector<T>& records, int recordNo)
{
    const auto it = std::find_if(records.begin(), records.end(), [recordNo](const T& r) { return r.recordNo == recordNo; });
    return it == records.end() ? nullptr : &*it;
}

// A write (or a removal) of a card the test told the controller to refuse uses up one refusal.
bool RefusedByFault(std::map<std::string, int>& refused, const std::string& cardNo)
{
    // The map holds how many refusals are left per card number. With 2 set, two calls return true,
    // the second one also drops the entry, and a third returns false.
    const auto it = refused.find(cardNo);
    if (it == refused.end() || it->second <= 0)
        return false;
    if (--it->second == 0)
        refused.erase(it);
    return true;
}

// Fingerprints travel only with the fingerprint variants of insert and update; the plain ones leave the
// card's templates as they were (none for a new card).
bool WriteCard(Sim::DeviceRecord& device, NetSdkCardRecord* record, bool insert, bool withFingerprint)
{
    // Checks come before any change, so a refused write leaves the card list as it was. The
    // refusal is looked up by the number in the new record, and it is used up even if a later
    // check then fails the call.
    Sim::SimCard card = CardOf(*record);
    if (card.cardNo.empty() || RefusedByFault(device.authority.faults.refusedCards, card.cardNo))
        return Fail(kNetSdkErrorRecordRefused);
    // The data must cover every packet that counts after clamping: 2 packets of 810 bytes need
    // 1620, so a length of 1619 is refused.
    if (withFingerprint && card.fingerprints > 0
        && record->nFingerprintDataLen < card.fingerprints * record->nFingerprintPacketLen)
        return Fail(kNetSdkErrorBadBlock);
    // An insert ignores the record number the caller passed in; an update must name a card that
    // exists.
    Sim::SimCard* held = insert ? nullptr : device.cards.FindRecordNo(record->nRecordNo);
    if (!insert && !held)
        return Fail(kNetSdkErrorNoRecord);
    // The templates are settled before the card number is looked up below, so they come from the
    // card the update names, not from another card that holds the same number.
    if (!withFingerprint) {
        card.fingerprints = held ? held->fingerprints : 0;
        card.fingerprintSize = held ? held->fingerprintSize : 256;
    }
    if (Sim::SimCard* other = device.cards.FindCardNo(card.cardNo, held)) {
        // Unless told to refuse, a controller keeps one record per card number: the record written takes
        // the place of the one that held the number.
        if (device.authority.faults.refuseHeldCardNumbers)
            return Fail(kNetSdkErrorCardNoInUse);
        // The insert turns into a replacement: if record 7 holds the number, the new data goes
        // into record 7 and the caller gets 7 back, with no new record number used.
        if (insert) {
            held = other;
        } else {
            // Erasing the other card moves the later elements down, so held may no longer point at
            // its card. With records 3, 7 and 9, giving 9 the number of 3 moves 9 from index 2 to
            // index 1. The record number is therefore saved first and the card looked up again.
            const int keptNo = held->recordNo;
            device.cards.erase(device.cards.All().begin() + (other - device.cards.All().data()));
            held = device.cards.FindRecordNo(keptNo);
        }
    }
    // A replacement keeps the record number, photo and face, none of which the caller's record
    // supplies. It returns before the capacity check, so a full controller still accepts updates
    // and inserts over a held card number.
    if (held) {
        card.recordNo = held->recordNo;
        card.photo = held->photo;
        card.face = held->face;
        device.cards.Replace(*held, card);
        record->nRecordNo = card.recordNo;
        return true;
    }
    // A full controller refuses the card, as it refuses one past its last record number.
    if (device.cards.size() >= Sim::kControllerMostCards)
        return Fail(kNetSdkErrorRecordRefused);
    // Taken only after the capacity check, so a card refused by a full controller uses up no
    // number. A result of 0 means that no number could be given.
    card.recordNo = Sim::TakeRecordNo(device.authority);
    if (card.recordNo == 0)
        return Fail(kNetSdkErrorRecordRefused);
    // Face data is kept by person, apart from the cards, and may be there before the card is. A
    // new card takes its two flags from it: features present sets the face, photos present sets
    // the photo.
    const auto face = device.authority.faces.find(card.personId);
    if (face != device.authority.faces.end()) {
        card.face = !face->second.features.empty();
        card.photo = !face->second.photos.empty();
    }
    device.cards.push_back(card);
    record->nRecordNo = card.recordNo;
    return true;
}

// Follows the same course as WriteCard, but a clash is refused instead of replacing the other
// entry.
bool WritePassword(Sim::DeviceRecord& device, NetSdkPasswordRecord* record, bool insert)
{
    Sim::SimDoorPassword password = PasswordOf(*record);
    if (password.userId.empty())
        return Fail(kNetSdkErrorRecordRefused);
    Sim::SimDoorPassword* held = insert ? nullptr : ByRecordNo(device.doorPasswords, record->nRecordNo);
    if (!insert && !held)
        return Fail(kNetSdkErrorNoRecord);
    // A controller keeps one door password per person.
    const bool personTaken = std::any_of(device.doorPasswords.begin(), device.doorPasswords.end(),
                                         [&](const Sim::SimDoorPassword& other) {
                                             // The comparison by address lets an update keep its
                                             // own person. For an insert held is null, so any
                                             // entry of that person counts as taken.
                                             return other.userId == password.userId && &other != held;
                                         });
    if (personTaken)
        return Fail(kNetSdkErrorRecordRefused);
    // The caller's record number needs no writing back here, since it is the one that found the
    // entry.
    if (held) {
        password.recordNo = held->recordNo;
        *held = password;
        return true;
    }
    if (device.doorPasswords.size() >= Sim::kControllerMostDoorPasswords)
        return Fail(kNetSdkErrorRecordRefused);
    password.recordNo = Sim::TakeRecordNo(device.authority);
    if (password.recordNo == 0)
        return Fail(kNetSdkErrorRecordRefused);
    device.doorPasswords.push_back(password);
    record->nRecordNo = password.recordNo;
    return true;
}

// Holiday numbers are not checked for duplicates: two holidays with the same number get separate
// record numbers, and a search by that number returns both.
bool WriteHoliday(Sim::DeviceRecord& device, HolidayRecord_t* record, bool insert)
{
    Sim::SimHoliday holiday = HolidayOf(*record);
    Sim::SimHoliday* held = insert ? nullptr : ByRecordNo(device.authority.holidays, record->nRecordNo);
    if (!insert && !held)
        return Fail(kNetSdkErrorNoRecord);
    if (held) {
        holiday.recordNo = held->recordNo;
        *held = holiday;
        return true;
    }
    holiday.recordNo = Sim::TakeRecordNo(device.authority);
    if (holiday.recordNo == 0)
        return Fail(kNetSdkErrorRecordRefused);
    device.authority.holidays.push_back(holiday);
    record->nRecordNo = holiday.recordNo;
    return true;
}

// Type and size must both match before the untyped pointer is cast, so a known type with the wrong
// size ends in the same bad block error as an unknown type. The fingerprint choice matters for
// cards only; passwords and holidays are written the same way with either control.
bool WriteRecord(Sim::DeviceRecord& device, const NetSdkRecordDescriptor& in, bool insert, bool withFingerprint)
{
    if (in.nSize != static_cast<int32_t>(sizeof(NetSdkRecordDescriptor)) || !in.pRecord)
        return Fail(kNetSdkErrorBadBlock);
    if (in.nRecordType == kNetSdkRecordCard && in.nRecordSize == static_cast<int32_t>(sizeof(NetSdkCardRecord)))
        return WriteCard(device, static_cast<NetSdkCardRecord*>(in.pRecord), insert, withFingerprint);
    if (in.nRecordType == kNetSdkRecordPassword && in.nRecordSize == static_cast<int32_t>(sizeof(NetSdkPasswordRecord)))
        return WritePassword(device, static_cast<NetSdkPasswordRecord*>(in.pRecord), insert);
    if (in.nRecordType == kNetSdkRecordHoliday && in.nRecordSize == static_cast<int32_t>(sizeof(HolidayRecord_t)))
        return WriteHoliday(device, static_cast<HolidayRecord_t*>(in.pRecord), insert);
    return Fail(kNetSdkErrorBadBlock);
}

// Unlike the whole-record removal of cards, a record number that is not there is an error.
template <typename T>
bool EraseRecordNo(std::vector<T>& records, int recordNo)
{
    const auto it = std::find_if(records.begin(), records.end(), [recordNo](const T& r) { return r.recordNo == recordNo; });
    if (it == records.end())
        return Fail(kNetSdkErrorNoRecord);
    records.erase(it);
    return true;
}

bool RemoveRecord(Sim::DeviceRecord& device, const NetSdkRecordDescriptor& in)
{
    if (in.nSize != static_cast<int32_t>(sizeof(NetSdkRecordDescriptor)) || !in.pRecord)
        return Fail(kNetSdkErrorBadBlock);
    // The record size tells the two removal forms apart: a full card record means removal by its
    // texts, while the size of one int32_t means the pointer leads to a bare record number.
    if (in.nRecordType == kNetSdkRecordCard && in.nRecordSize == static_cast<int32_t>(sizeof(NetSdkCardRecord))) {
        // Whole-record form: by card number, or every card of the person ID.
        const auto* record = static_cast<const NetSdkCardRecord*>(in.pRecord);
        const std::string cardNo = FieldText(record->szCardNo);
        const std::string personId = FieldText(record->szUserID);
        // With neither text given the call succeeds and removes nothing. Going on would match
        // every card whose person ID is empty.
        if (cardNo.empty() && personId.empty())
            return true;
        // Only a removal by card number is checked against the refusals; one by person ID takes
        // out the person's cards without using any up.
        if (!cardNo.empty() && RefusedByFault(device.authority.faults.refusedRemovals, cardNo))
            return Fail(kNetSdkErrorRecordRefused);
        std::vector<Sim::SimCard>& cards = device.cards.Edit();
        cards.erase(std::remove_if(cards.begin(), cards.end(),
                                   [&](const Sim::SimCard& card) {
                                       // The card number wins when both texts are given, and the
                                       // person ID is then ignored. Finding no match still counts
                                       // as success.
                                       return cardNo.empty() ? card.personId == personId : card.cardNo == cardNo;
                                   }),
                    cards.end());
        return true;
    }
    if (in.nRecordSize != static_cast<int32_t>(sizeof(int32_t)))
        return Fail(kNetSdkErrorBadBlock);
    const int recordNo = *static_cast<const int32_t*>(in.pRecord);
    if (in.nRecordType == kNetSdkRecordCard) {
        // Refusals are kept by card number, so the card is looked up first. A record number
        // without a card uses up no refusal and gets the no-record error from EraseRecordNo.
        const Sim::SimCard* held = device.cards.FindRecordNo(recordNo);
        if (held && RefusedByFault(device.authority.faults.refusedRemovals, held->cardNo))
            return Fail(kNetSdkErrorRecordRefused);
        return EraseRecordNo(device.cards.Edit(), recordNo);
    }
    if (in.nRecordType == kNetSdkRecordPassword)
        return EraseRecordNo(device.doorPasswords, recordNo);
    if (in.nRecordType == kNetSdkRecordHoliday)
        return EraseRecordNo(device.authority.holidays, recordNo);
    return Fail(kNetSdkErrorBadBlock);
}

bool ClearRecords(Sim::DeviceRecord& device, const NetSdkRecordDescriptor& in)
{
    // The record pointer is not checked, as a clear never reads it. The refusals set for single
    // cards are not consulted either.
    if (in.nSize != static_cast<int32_t>(sizeof(NetSdkRecordDescriptor)))
        return Fail(kNetSdkErrorBadBlock);
    if (in.nRecordType == kNetSdkRecordCard)
        device.cards.clear();
    else if (in.nRecordType == kNetSdkRecordPassword)
        device.doorPasswords.clear();
    else if (in.nRecordType == kNetSdkRecordHoliday)
        device.authority.holidays.clear();
    else
        return Fail(kNetSdkErrorBadBlock);
    return true;
}

// ---- searches ----

// The records a search found, handed out by the next calls; by find handle.
struct Search
{
    int recordType = 0;
    // Each entry is one complete record as raw bytes, so one type of search serves cards,
    // passwords and holidays. They are copies made when the search starts, so later writes or
    // removals do not change what it hands out.
    std::vector<std::vector<char>> records;
    size_t next = 0;
};
// Guards both the map of searches and the handle counter below; the functions that touch either
// take it first.
std::mutex g_searchMutex;
std::map<int64_t, Search> g_searches;
int64_t g_nextSearch = 0x7100;

// Copies the object's bytes as they lie in memory, which is right only for plain record structs. A
// member such as std::string would leave dangling pointers in the copy.
template <typename T>
std::vector<char> BytesOf(const T& record)
{
    const auto* bytes = reinterpret_cast<const char*>(&record);
    return std::vector<char>(bytes, bytes + sizeof record);
}

bool FindRecords(const Sim::DeviceRecord& device, const NetSdkFindStartIn& in, Search* search)
{
    if (!in.pCondition)
        return Fail(kNetSdkErrorBadBlock);
    search->recordType = in.nRecordType;
    if (in.nRecordType == kNetSdkRecordCard) {
        const auto* condition = static_cast<const NetSdkCardCondition*>(in.pCondition);
        if (condition->nSize != static_cast<int32_t>(sizeof(NetSdkCardCondition)))
            return Fail(kNetSdkErrorBadBlock);
        const std::string cardNo = FieldText(condition->szCardNo);
        const std::string userId = FieldText(condition->szUserID);
        for (const Sim::SimCard& card : device.cards) {
            // Each condition counts only when its flag is set, and a card must meet all that are.
            // With both flags at 0 every card is returned.
            if ((condition->nMatchCardNo && card.cardNo != cardNo) || (condition->nMatchUserID && card.personId != userId))
                continue;
            auto record = std::make_unique<NetSdkCardRecord>();
            PutCard(card, record.get());
            search->records.push_back(BytesOf(*record));
        }
        return true;
    }
    const auto* condition = static_cast<const NetSdkTextCondition*>(in.pCondition);
    if (condition->nSize != static_cast<int32_t>(sizeof(NetSdkTextCondition)))
        return Fail(kNetSdkErrorBadBlock);
    // Passwords are looked up by person and holidays by number. Both need an exact match, and
    // unlike for cards there is no flag that asks for all.
    const std::string key = FieldText(condition->szText);
    if (in.nRecordType == kNetSdkRecordPassword) {
        for (const Sim::SimDoorPassword& password : device.doorPasswords) {
            if (password.userId != key)
                continue;
            NetSdkPasswordRecord record;
            PutPassword(password, &record);
            search->records.push_back(BytesOf(record));
        }
        return true;
    }
    if (in.nRecordType == kNetSdkRecordHoliday) {
        for (const Sim::SimHoliday& holiday : device.authority.holidays) {
            if (holiday.number != key)
                continue;
            HolidayRecord_t record;
            PutHoliday(holiday, &record);
            search->records.push_back(BytesOf(record));
        }
        return true;
    }
    return Fail(kNetSdkErrorBadBlock);
}

// These sizes must stay those of the structs FindRecords stores, because NetSdk_FindRecordNext
// copies that many bytes from each entry. Its default is not met there, since a search of an
// unknown type is never registered.
size_t RecordSizeOf(int recordType)
{
    switch (recordType) {
    case kNetSdkRecordCard: return sizeof(NetSdkCardRecord);
    case kNetSdkRecordPassword: return sizeof(NetSdkPasswordRecord);
    case kNetSdkRecordHoliday: return sizeof(HolidayRecord_t);
    default: return 0;
    }
}

} // namespace

int NetSdk_ControlDevice(int64_t loginHandle, int controlType, void* block, int)
{
    if (!block) {
        NetSdkSession::SetLastError(kNetSdkErrorBadBlock);
        return 0;
    }
    // Branches off before OnController, which would run the call on the session's access
    // controller; this one concerns analysis devices and checks the handle on its own path.
    if (controlType == kNetSdkCtrlRestoreDefault)
        return NetSdkIvs::RestoreDefault(loginHandle, block);
    return NetSdkSession::OnController(loginHandle, [controlType, block](Sim::DeviceRecord& device) {
        switch (controlType) {
        case kNetSdkCtrlRecordInsert:
        case kNetSdkCtrlRecordInsertFingerprint: {
            auto* insert = static_cast<NetSdkRecordInsert*>(block);
            if (insert->nSize != static_cast<int32_t>(sizeof(NetSdkRecordInsert)))
                return Fail(kNetSdkErrorBadBlock);
            // On failure the caller's block keeps the record number it had.
            if (!WriteRecord(device, insert->stuIn, true, controlType == kNetSdkCtrlRecordInsertFingerprint))
                return false;
            // Reads the new number at byte 4 of the record without knowing its type. This relies
            // on nRecordNo lying there in the card, password and holiday records alike; moving it
            // in one of them would report a wrong number. WriteRecord has already checked that the
            // pointer is not null.
            insert->nRecordNo = *static_cast<const int32_t*>(
                static_cast<const void*>(static_cast<const char*>(insert->stuIn.pRecord) + 4));
            return true;
        }
        // Updates, removals and clears pass the descriptor itself as the block, while an insert
        // wraps it in a larger struct with room for the new record number.
        case kNetSdkCtrlRecordUpdate:
        case kNetSdkCtrlRecordUpdateFingerprint:
            return WriteRecord(device, *static_cast<const NetSdkRecordDescriptor*>(block), false,
                               controlType == kNetSdkCtrlRecordUpdateFingerprint);
        case kNetSdkCtrlRecordRemove:
            return RemoveRecord(device, *static_cast<const NetSdkRecordDescriptor*>(block));
        case kNetSdkCtrlRecordClear:
            return ClearRecords(device, *static_cast<const NetSdkRecordDescriptor*>(block));
        default:
            return Fail(kNetSdkErrorBadBlock);
        }
    }) ? 1 : 0;
}

int NetSdk_FindRecordStart(int64_t loginHandle, NetSdkFindStartIn* in, NetSdkFindStartOut* out, int)
{
    if (!in || !out || in->nSize != static_cast<int32_t>(sizeof(NetSdkFindStartIn))
        || out->nSize != static_cast<int32_t>(sizeof(NetSdkFindStartOut))) {
        NetSdkSession::SetLastError(kNetSdkErrorBadBlock);
        return 0;
    }
    // Filled in a local object while the device call runs, without holding the search lock. A
    // failed search is dropped with it and leaves no handle behind.
    Search search;
    if (!NetSdkSession::OnController(loginHandle, [&](Sim::DeviceRecord& device) { return FindRecords(device, *in, &search); }))
        return 0;
    std::lock_guard<std::mutex> lock(g_searchMutex);
    // The counter goes up before use, so the first handle is 0x7101 and none is given twice. A
    // search that found nothing gets a handle too, and its first next call returns 0.
    out->lFindHandle = ++g_nextSearch;
    g_searches[out->lFindHandle] = std::move(search);
    return 1;
}

int NetSdk_FindRecordNext(const NetSdkFindNextIn* in, NetSdkFindNextOut* out, int)
{
    if (!in || !out || in->nSize != static_cast<int32_t>(sizeof(NetSdkFindNextIn))
        || out->nSize != static_cast<int32_t>(sizeof(NetSdkFindNextOut)) || !out->pRecords) {
        NetSdkSession::SetLastError(kNetSdkErrorBadBlock);
        return -1;
    }
    // Held through the copying, so two threads reading the same handle get different records, and
    // a close cannot free the entries midway.
    std::lock_guard<std::mutex> lock(g_searchMutex);
    const auto it = g_searches.find(in->lFindHandle);
    if (it == g_searches.end()) {
        NetSdkSession::SetLastError(kNetSdkErrorInvalidHandle);
        return -1;
    }
    Search& search = it->second;
    const size_t size = RecordSizeOf(search.recordType);
    // The smaller of the two limits applies, and the caller's buffer must hold that many records.
    // A limit of zero or less copies nothing and returns 0.
    const int wanted = std::min(in->nMaxCount, out->nMaxCount);
    int found = 0;
    auto* into = static_cast<char*>(out->pRecords);
    // The position stays in the search between calls: 5 records read with a limit of 2 give 2, 2,
    // 1 and then 0. Records are packed without gaps, so the second one starts at byte offset size.
    for (; found < wanted && search.next < search.records.size(); ++found, ++search.next)
        std::copy_n(search.records[search.next].data(), size, into + size_t(found) * size);
    out->nFound = found;
    return found;
}

// A search stays in memory until it is closed here, even after its last record was handed out.
// Closing an unknown handle, or the same one twice, returns 0 and does not set the last error.
int NetSdk_FindRecordClose(int64_t findHandle)
{
    std::lock_guard<std::mutex> lock(g_searchMutex);
    return g_searches.erase(findHandle) > 0 ? 1 : 0;
}

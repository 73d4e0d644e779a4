#include "ACS/ACSAuthorityManager/Download/acsrightdownloaddevice.h"

#include <algorithm>
#include <cstring>

#include <QDateTime>
#include <QThread>

#include "ACS/ACSAuthorityManager/Download/acsrightdownloaddevicelog.h"
#include "ACS/ACSAuthorityManager/Download/acsrightdownloadthread.h"
#include "ACS/ACSAuthorityManager/Download/acsrightdownloaddevice_workoff.h"
#include "ACS/ACSAuthorityManager/doormask.h"
#include "View/Common/vudevefunc.h"
#include "wkl/dbase64.h"

namespace {

constexpr int kRemoveOperation = 3;
constexpr int kSetOperation = 1;
constexpr int kRecordWaitMs = 3000;
constexpr int kFingerprintPacketWaitMs = 8000;
constexpr int kRetryPauseMs = 100;
constexpr int kStandardDoors = 32;
constexpr int kExtendedDoors = 128;
constexpr int kHexFingerprintChars = 512;
constexpr int kHexFingerprintBytes = 256;
constexpr int kBase64FingerprintMinChars = 810;
constexpr int kBase64FingerprintChars = 1080;
constexpr int kBase64FingerprintBytes = 810;
constexpr int kBase64FingerprintRoom = 816;

enum FingerprintForm { NoFingerprint, HexFingerprint, Base64Fingerprint };

FingerprintForm FormOf(const QString& text)
{
    if (text.size() == kHexFingerprintChars)
        return HexFingerprint;
    if (text.size() > kBase64FingerprintMinChars)
        return Base64Fingerprint;
    return NoFingerprint;
}

// The device schedule of a card's door from the slot of the door group's time zone: no slot (0) and the
// all-day slot 255 give the all-day schedule, the device counts the other slots from 0.
int CardScheduleOfSlot(int slot)
{
    return (slot == 0 || slot == 255) ? 255 : slot - 1;
}

QString FieldText(const char* field, size_t size)
{
    return QString::fromLatin1(field, static_cast<int>(strnlen(field, size)));
}

void FillFingerprints(const UserRightItem_t& item, CardRecord_t& card)
{
    FingerprintForm form = NoFingerprint;
    QString collected;
    int count = 0;
    for (const QString* text : {&item.strFingerPrint1, &item.strFingerPrint2, &item.strFingerPrint3}) {
        const FingerprintForm textForm = FormOf(*text);
        if (textForm == NoFingerprint)
            continue;
        if (form == NoFingerprint)
            form = textForm;
        else if (textForm != form)
            continue;
        if (form == Base64Fingerprint && count >= 2)
            continue;
        collected += *text;
        ++count;
    }
    if (count == 0)
        return;
    if (form == HexFingerprint) {
        card.pFingerprintData = reinterpret_cast<char*>(
            ACSRightDownloadDevice::HexToBytes(collected, count * kHexFingerprintBytes));
        card.nFingerprintPacketLen = kHexFingerprintBytes;
        card.nFingerprintDataLen = count * kHexFingerprintBytes + 1;
    } else {
        const int room = count * kBase64FingerprintRoom;
        auto* data = new char[room]();
        const QByteArray chars = collected.left(count * kBase64FingerprintChars).toLatin1();
        const int decoded = wkl::DBase64::Decode(chars.constData(), chars.size(),
                                                 reinterpret_cast<unsigned char*>(data), room);
        if (decoded < kBase64FingerprintBytes) {
            delete[] data;
            return;
        }
        card.pFingerprintData = data;
        card.nFingerprintPacketLen = kBase64FingerprintBytes;
        card.nFingerprintDataLen = count * kBase64FingerprintBytes + 1;
    }
    card.nFingerprintPackets = count;
    card.nHasFingerprint = 1;
}

} // namespace

unsigned char* ACSRightDownloadDevice::HexToBytes(const QString& text, int n)
{
    auto* bytes = new unsigned char[n + 1]();
    for (int i = 0; i < n; ++i)
        bytes[i] = static_cast<unsigned char>(text.midRef(2 * i, 2).toUInt(nullptr, 16));
    return bytes;
}

CardDownInfo_t* ACSRightDownloadDevice::TranslateCard(const UserRightItem_t& item)
{
    auto* entry = new CardDownInfo_t;
    CardRecord_t& card = entry->Card();
    entry->strOwnerName = item.strOwnerName;
    entry->UserID = item.UserID;
    int cardRecNo = -1;
    int passwordRecNo = -1;
    bool doorRight = false;
    if (m_pJob)
        m_pJob->GetDeviceRecNo(static_cast<uint32_t>(item.UserID), cardRecNo, passwordRecNo, doorRight);
    card.nRecordNo = cardRecNo;
    entry->CardRecNo = cardRecNo;
    entry->bDoorRight = doorRight ? 1 : 0;

    CopyLatin1Field(card.szCardNo, sizeof(card.szCardNo), item.strCardNumber);
    CopyLatin1Field(card.szUserID, sizeof(card.szUserID), item.strOwnerID);
    SplitRecordTimeNow(card.createTime);
    QStringToAnsiBuffer(item.strOwnerName, card.szCardName, sizeof(card.szCardName));
    card.nStatus = item.CardState == 1 ? 1 : 0;
    card.nCardType = item.CardType;
    card.nBlacklisted = item.CardType == 4 ? 1 : 0;
    CopyLatin1Field(card.szPassword, sizeof(card.szPassword), item.strPassword);
    card.nUseCount = item.UseNumber;
    SplitRecordTime(item.StartDate, card.validFrom);
    SplitRecordTime(item.EndDate, card.validTo);
    if (!item.strIdentityCard.isEmpty())
        CopyLatin1Field(card.szIdentityCard, sizeof(card.szIdentityCard), item.strIdentityCard);

    if (m_pJob && m_pJob->bSupportFingerprint)
        FillFingerprints(item, card);
    else
        entry->bDoorRight = 0;

    if (!item.strPicPath.isEmpty())
        entry->strPicPath = item.strPicPath;
    else if (m_nDownMode == 4)
        entry->strFaceData = item.strFaceData;
    return entry;
}

void ACSRightDownloadDevice::PushCardEntry(CardDownInfo_t* entry, int operation)
{
    if (!entry)
        return;
    const CardRecord_t& card = entry->Card();
    if (card.nDoorCount == 0 && card.nExtDoorCount == 0)
        operation = kRemoveOperation;
    if (operation != kRemoveOperation) {
        (card.nRecordNo == -1 ? m_cardInserts : m_cardUpdates).append(entry);
        entry->Pack();
        return;
    }
    // An unknown record number does not mean the controller holds nothing: the number may have been lost
    // with the client before it was stored. A card number to look for is enough to queue the removal.
    const QString cardNumber = FieldText(card.szCardNo, sizeof(card.szCardNo));
    if (card.nRecordNo != -1 || !cardNumber.isEmpty()) {
        auto* removal = new RecordRemoveInfo_t;
        removal->strOwnerName = entry->strOwnerName;
        removal->strCardNumber = cardNumber;
        removal->strOwnerID = FieldText(card.szUserID, sizeof(card.szUserID));
        removal->UserID = entry->UserID;
        removal->RecNo = card.nRecordNo;
        removal->bDelPerson = entry->bDelPerson;
        m_cardRemovals.append(removal);
    }
    delete entry;
}

void ACSRightDownloadDevice::ClearEntryLists()
{
    qDeleteAll(m_cardRemovals);
    m_cardRemovals.clear();
    qDeleteAll(m_cardUpdates);
    m_cardUpdates.clear();
    qDeleteAll(m_cardInserts);
    m_cardInserts.clear();
    qDeleteAll(m_passwordInserts);
    m_passwordInserts.clear();
    qDeleteAll(m_passwordUpdates);
    m_passwordUpdates.clear();
    qDeleteAll(m_passwordRemovals);
    m_passwordRemovals.clear();
}

void ACSRightDownloadDevice::TranslateGroupUser(DeviceDownJob_t& job, std::vector<UserRightItem_t>& persons)
{
    TranslateGroupUser(job, persons.cbegin(), persons.cend());
}

void ACSRightDownloadDevice::TranslateGroupUser(DeviceDownJob_t& job, PersonIt first, PersonIt last)
{
    TakeJob(job);
    ClearEntryLists();
    const bool extended = m_nDownMode == 2;
    CardDownInfo_t* card = nullptr;
    PasswordDownInfo_t* password = nullptr;
    int cardAction = kSetOperation;
    int passwordAction = kSetOperation;
    int32_t currentUser = 0;
    bool taken[kExtendedDoors + 1] = {};

    auto finishPerson = [&]() {
        PushCardEntry(card, cardAction);
        PushPasswordEntry(password, passwordAction);
        card = nullptr;
        password = nullptr;
    };

    for (PersonIt it = first; it != last; ++it) {
        const UserRightItem_t& item = *it;
        if (!job.HasDoorGroup(static_cast<uint32_t>(item.DoorGroupID)) || item.UserID == 0)
            continue;
        if (!card || item.UserID != currentUser) {
            if (card)
                finishPerson();
            currentUser = item.UserID;
            std::fill(std::begin(taken), std::end(taken), false);
            card = TranslateCard(item);
            CardRecord_t& record = card->Card();
            record.nHandicapped = item.Handicapped;
            if (extended) {
                record.nAntiPassDoorCount = 3;
                std::fill(std::begin(record.antiPassDoors), std::end(record.antiPassDoors), -1);
            } else {
                record.nAntiPassDoorCount = 0;
            }
            record.nAntiPassResetSecs = 0;
            const auto antiPassBack = job.mapAntiPassBackUsers.constFind(static_cast<uint32_t>(item.UserID));
            if (antiPassBack != job.mapAntiPassBackUsers.constEnd()) {
                const int count = std::max(0, std::min(antiPassBack->nDoorCount, 3));
                for (int i = 0; i < count; ++i)
                    record.antiPassDoors[i] = antiPassBack->nDoorIndex[i];
                record.nAntiPassDoorCount = count;
                record.nAntiPassResetSecs = antiPassBack->nResetTime * 60;
            }
            password = TranslatePassword(item);
            cardAction = item.CardWithdrawn() ? kRemoveOperation : kSetOperation;
            passwordAction = item.CardState == 1 ? kRemoveOperation : cardAction;
        }
        if (item.MembershipRemoved())
            continue;

        CardRecord_t& record = card->Card();
        PasswordRecord_t& pwd = password->stuPassword;
        record.nExtended = extended ? 1 : 0;
        pwd.nExtended = extended ? 1 : 0;
        const QString mask = DoorMask::FromStored(job.mapDoorGroupDoors.value(static_cast<uint32_t>(item.DoorGroupID)));
        const int section = CardScheduleOfSlot(job.TimeZoneSlot(static_cast<uint32_t>(item.TimeZoneID)));
        for (int k = 0; k < DoorMask::kDoors; ++k) {
            if (mask.at(k) != QLatin1Char('1') || taken[k])
                continue;
            if (extended) {
                record.extTimeSections[record.nExtTimeSectionCount++] = section;
                record.extDoors[record.nExtDoorCount++] = k;
            } else {
                if (record.nDoorCount >= kStandardDoors || record.nTimeSectionCount >= kStandardDoors)
                    break;
                record.timeSections[record.nTimeSectionCount++] = section;
                record.doors[record.nDoorCount++] = k;
            }
            if (record.nFirstEnter == 0)
                record.nFirstEnter = job.IsFirstCardDoor(static_cast<uint32_t>(item.UserID), k) ? 1 : 0;
            if (extended) {
                if (pwd.nExtDoorCount < kExtendedDoors)
                    pwd.extDoors[pwd.nExtDoorCount++] = k;
                if (pwd.nExtTimeSectionCount < kExtendedDoors)
                    pwd.extTimeSections[pwd.nExtTimeSectionCount++] = section;
            } else {
                if (pwd.nDoorCount < kStandardDoors)
                    pwd.doors[pwd.nDoorCount++] = k;
                if (pwd.nTimeSectionCount < kStandardDoors)
                    pwd.timeSections[pwd.nTimeSectionCount++] = section;
            }
            taken[k] = true;
        }
    }
    if (card)
        finishPerson();
}

// ---- the device's card records ----

int ACSRightDownloadDevice::InsertCard(CardRecord_t* record)
{
    const int packets = record->nFingerprintPackets;
    const int control = packets > 0 ? kNetSdkCtrlRecordInsertFingerprint : kNetSdkCtrlRecordInsert;
    const int waitMs = packets > 0 ? kFingerprintPacketWaitMs * packets : kRecordWaitMs;
    if (InsertRecord(control, kNetSdkRecordCard, record, sizeof(CardRecord_t), waitMs, record->nRecordNo)) {
        DOWNLOAD_DEVICE_LOG(2, "InsertCard", "%s InsertCard ok", record->szUserID);
        return 1;
    }
    DOWNLOAD_DEVICE_LOG(6, "InsertCard", "InsertCard card failed: %s",
                        WithLastError(FieldText(record->szCardNo, sizeof(record->szCardNo))).constData());
    return 2;
}

int ACSRightDownloadDevice::UpdateCard(CardRecord_t* record, bool withFingerprint)
{
    const int packets = record->nFingerprintPackets;
    const bool fingerprintControl = withFingerprint || packets > 0;
    const int control = fingerprintControl ? kNetSdkCtrlRecordUpdateFingerprint : kNetSdkCtrlRecordUpdate;
    const int waitMs = (fingerprintControl && packets > 0) ? kFingerprintPacketWaitMs * packets : kRecordWaitMs;
    if (UpdateRecord(control, kNetSdkRecordCard, record, sizeof(CardRecord_t), waitMs)) {
        DOWNLOAD_DEVICE_LOG(2, "UpdateCard", "%s UpdateCard ok", record->szUserID);
        return 1;
    }
    DOWNLOAD_DEVICE_LOG(6, "UpdateCard", "UpdateCard card failed: %s(%lu)",
                        FieldText(record->szCardNo, sizeof(record->szCardNo)).toLocal8Bit().constData(),
                        static_cast<unsigned long>(NetSdk_GetLastError()));
    return 2;
}

int ACSRightDownloadDevice::RemoveCard(int recordNo)
{
    return RemoveNumbered(kNetSdkRecordCard, recordNo, "RemoveCard", "RemoveCard card failed", 6);
}

int ACSRightDownloadDevice::ClearCardAndPassword()
{
    const int64_t handle = LoginHandle();
    if (handle == 0)
        return 2;
    NetSdkRecordDescriptor descriptor;
    descriptor.nRecordType = kNetSdkRecordCard;
    if (!NetSdk_ControlDevice(handle, kNetSdkCtrlRecordClear, &descriptor, kRecordWaitMs)) {
        DOWNLOAD_DEVICE_LOG(5, "ClearCardAndPassword", "ClearCard failed: %s",
                            QByteArray::number(NetSdk_GetLastError()).constData());
        return 2;
    }
    if (m_worker)
        m_worker->EmitDelPersonDownResult(m_lDeviceID, 0, 2);
    descriptor.nRecordType = kNetSdkRecordPassword;
    if (!NetSdk_ControlDevice(handle, kNetSdkCtrlRecordClear, &descriptor, kRecordWaitMs)) {
        DOWNLOAD_DEVICE_LOG(5, "ClearCardAndPassword", "ClearPassword failed: %s",
                            QByteArray::number(NetSdk_GetLastError()).constData());
        return 2;
    }
    if (m_nDownMode == 3 || m_nDownMode == 4)
        ClearFacePictureInfo();
    if (m_worker)
        m_worker->EmitDelPersonDownResult(m_lDeviceID, 0, 3);
    return 1;
}

// ---- the card lists ----

bool ACSRightDownloadDevice::RecoverCardWrite(CardRecord_t* record, bool updateWithFingerprint)
{
    QThread::msleep(kRetryPauseMs);
    const int byNumber = GetCardRecordRecNo(FieldText(record->szCardNo, sizeof(record->szCardNo)));
    const int byUser = GetCardRecordRecNoByUserID(record->szUserID);
    if (byNumber == -1) {
        if (byUser != -1) {
            RemoveCard(byUser);
            QThread::msleep(kRetryPauseMs);
        }
        return InsertCard(record) == 1;
    }
    if (byUser != -1 && byUser != byNumber) {
        RemoveCard(byUser);
        QThread::msleep(kRetryPauseMs);
    }
    record->nRecordNo = byNumber;
    return UpdateCard(record, updateWithFingerprint) == 1;
}

void ACSRightDownloadDevice::DownTranslatedRemoveCard()
{
    WorkOff(m_cardRemovals, true, [this](RecordRemoveInfo_t* entry) {
        // Without a stored number the controller is asked which record holds the card. Only a controller
        // that answered "no such card" has nothing to remove: one that did not answer may still hold it.
        bool answered = true;
        const int recordNo = entry->RecNo != -1 ? entry->RecNo : GetCardRecordRecNo(entry->strCardNumber, &answered);
        bool removed = answered && RemoveCard(recordNo) == 1;
        // A session found gone leaves the entry in the list. Whether the device manager has heard of the
        // loss yet, when asked, is a matter of timing: the failed removal is reported either way.
        bool sessionGone = false;
        if (!removed) {
            sessionGone = !StillOnline(false);
            if (!sessionGone) {
                const int found = GetCardRecordRecNo(entry->strCardNumber, &answered);
                removed = answered && (found == -1 || RemoveCard(found) == 1);
            }
        }
        if (removed && (m_nDownMode == 3 || m_nDownMode == 4))
            RemoveFacePictureInfo(entry->strOwnerID.toLatin1().constData());
        if (!removed)
            m_nSuccess = 0;
        if (m_worker)
            m_worker->EmitDelPersonDownResult(m_lDeviceID, static_cast<ulong>(entry->UserID), removed ? 0 : 6);
        return !sessionGone;
    });
}

void ACSRightDownloadDevice::DownTranslatedUpdateCard()
{
    const QByteArray name = m_strDeviceName.toLocal8Bit();
    DOWNLOAD_DEVICE_LOG(2, "DownTranslatedUpdateCard", "%s Start", name.constData());
    const WorkOffEnd end = WorkOff(m_cardUpdates, true, [this](CardDownInfo_t* entry) {
        CardRecord_t* record = &entry->Card();
        bool written = UpdateCard(record, entry->bDoorRight != 0) == 1;
        if (!written) {
            if (!StillOnline(true))
                return false;
            written = RecoverCardWrite(record, true);
        }
        const ulong user = static_cast<ulong>(entry->UserID);
        const uint fingerprint = static_cast<uint>(record->nHasFingerprint);
        if (written) {
            int faceCode = 5;
            if (AddFacePictureInfo(entry, &faceCode, 1) == 2) {
                written = false;
                if (m_worker)
                    m_worker->EmitAddPersonDownResult(m_lDeviceID, user, faceCode, fingerprint, record->nRecordNo);
            } else if (m_worker) {
                m_worker->EmitUpdatePersonDownResult(m_lDeviceID, user, 0, fingerprint, record->nRecordNo);
            }
        } else if (m_worker) {
            m_worker->EmitAddPersonDownResult(m_lDeviceID, user, 6, fingerprint, record->nRecordNo);
        }
        if (!written)
            m_nSuccess = 0;
        return true;
    });
    if (end != WorkOffEnd::SessionGone)
        DOWNLOAD_DEVICE_LOG(2, "DownTranslatedUpdateCard", "%s End", name.constData());
}

void ACSRightDownloadDevice::DownTranslatedAddCard()
{
    const QByteArray name = m_strDeviceName.toLocal8Bit();
    DOWNLOAD_DEVICE_LOG(2, "DownTranslatedAddCard", "%s Start", name.constData());
    const WorkOffEnd end = WorkOff(m_cardInserts, true, [this](CardDownInfo_t* entry) {
        CardRecord_t* record = &entry->Card();
        record->nListCount = 1;
        record->list[0] = 255;
        bool written = InsertCard(record) == 1;
        if (!written) {
            if (!StillOnline(true))
                return false;
            written = RecoverCardWrite(record, m_pJob && m_pJob->bSupportFingerprint);
        }
        int code = 6;
        if (written) {
            code = 5;
            if (AddFacePictureInfo(entry, &code, 0) == 1)
                code = 0;
        }
        if (code != 0)
            m_nSuccess = 0;
        if (m_worker)
            m_worker->EmitAddPersonDownResult(m_lDeviceID, static_cast<ulong>(entry->UserID), code,
                                              static_cast<uint>(record->nHasFingerprint), record->nRecordNo);
        return true;
    });
    if (end == WorkOffEnd::SessionGone)
        DOWNLOAD_DEVICE_LOG(2, "DownTranslatedAddCard", "%s disconnect", name.constData());
    else
        DOWNLOAD_DEVICE_LOG(2, "DownTranslatedAddCard", "%s End", name.constData());
}

#include "ACS/ACSAuthorityManager/Download/acsrightdownloaddevice.h"

#include <cstring>

#include <QDateTime>

#include "ACS/ACSAuthorityManager/Download/acsrightdownloaddevicelog.h"
#include "ACS/ACSAuthorityManager/Download/acsrightdownloadthread.h"
#include "ACS/ACSAuthorityManager/Download/acsrightdownloaddevice_workoff.h"

namespace {

constexpr int kRemoveOperation = 3;
constexpr int kRecordWaitMs = 3000;

QString UserIdOf(const PasswordRecord_t& record)
{
    return QString::fromLatin1(record.szUserID, static_cast<int>(strnlen(record.szUserID, sizeof(record.szUserID))));
}

// Password results carry no door right of their own.
constexpr uint kPasswordDoorRight = 0;

} // namespace

PasswordDownInfo_t* ACSRightDownloadDevice::TranslatePassword(const UserRightItem_t& item)
{
    auto* entry = new PasswordDownInfo_t;
    PasswordRecord_t& record = entry->stuPassword;
    entry->strOwnerName = item.strOwnerName;
    entry->strOpenDoorPwd = item.strOpenDoorPwd;
    entry->UserID = item.UserID;
    int cardRecNo = -1;
    int passwordRecNo = -1;
    bool doorRight = false;
    if (m_pJob)
        m_pJob->GetDeviceRecNo(static_cast<uint32_t>(item.UserID), cardRecNo, passwordRecNo, doorRight);
    entry->PasswordRecNo = passwordRecNo;
    record.nRecordNo = passwordRecNo;
    CopyLatin1Field(record.szPassword, sizeof(record.szPassword), item.strOpenDoorPwd);
    // Controllers that read the card chip first know the person by the card number.
    const qlonglong number = (!item.strCardNumber.isEmpty() && m_pJob && m_pJob->bFirstChipBsc)
                                 ? item.strCardNumber.toULongLong(nullptr, 16)
                                 : item.strOwnerID.toLongLong(nullptr, 10);
    CopyLatin1Field(record.szUserID, sizeof(record.szUserID), QString::number(static_cast<int32_t>(number)));
    SplitRecordTimeNow(record.createTime);
    SplitRecordTime(item.StartDate, record.validFrom);
    SplitRecordTime(item.EndDate, record.validTo);
    return entry;
}

void ACSRightDownloadDevice::PushPasswordEntry(PasswordDownInfo_t* entry, int operation)
{
    if (!entry)
        return;
    // A face-photo device takes no door passwords.
    if (m_nDownMode == DeviceDownJob_t::kFacePhotoMode) {
        delete entry;
        return;
    }
    const PasswordRecord_t& record = entry->stuPassword;
    if (entry->strOpenDoorPwd.isEmpty() || (record.nDoorCount == 0 && record.nExtDoorCount == 0))
        operation = kRemoveOperation;
    if (operation != kRemoveOperation) {
        (record.nRecordNo == -1 ? m_passwordInserts : m_passwordUpdates).append(entry);
        return;
    }
    // As for cards: a number lost before it was stored is looked for on the controller by the user id, when
    // the person has a password the controller could hold.
    if (record.nRecordNo != -1 || !entry->strOpenDoorPwd.isEmpty()) {
        auto* removal = new RecordRemoveInfo_t;
        removal->strOwnerName = entry->strOwnerName;
        removal->strOwnerID = UserIdOf(record);
        removal->UserID = entry->UserID;
        removal->RecNo = record.nRecordNo;
        removal->bDelPerson = entry->bDelPerson;
        m_passwordRemovals.append(removal);
    }
    delete entry;
}

// ---- the device's password records ----

int ACSRightDownloadDevice::InsertOpenDoorPassword(PasswordRecord_t* record)
{
    if (InsertRecord(kNetSdkCtrlRecordInsert, kNetSdkRecordPassword, record, sizeof(PasswordRecord_t), kRecordWaitMs,
                     record->nRecordNo)) {
        DOWNLOAD_DEVICE_LOG(2, "InsertOpenDoorPassword", "%s InsertOpenDoorPassword ok", record->szUserID);
        return 1;
    }
    if (UpdateOpenDoorPassword(record) == 1) {
        record->nRecordNo = UserIdOf(*record).toInt();
        return 1;
    }
    DOWNLOAD_DEVICE_LOG(2, "InsertOpenDoorPassword", "InsertOpenDoorPassword failed: %s",
                        WithLastError(UserIdOf(*record)).constData());
    return 2;
}

int ACSRightDownloadDevice::UpdateOpenDoorPassword(PasswordRecord_t* record)
{
    if (UpdateRecord(kNetSdkCtrlRecordUpdate, kNetSdkRecordPassword, record, sizeof(PasswordRecord_t),
                     kRecordWaitMs)) {
        DOWNLOAD_DEVICE_LOG(2, "UpdateOpenDoorPassword", "%s UpdateOpenDoorPassword ok", record->szUserID);
        return 1;
    }
    DOWNLOAD_DEVICE_LOG(2, "UpdateOpenDoorPassword", "UpdateOpenDoorPassword failed: %s",
                        WithLastError(UserIdOf(*record)).constData());
    return 2;
}

int ACSRightDownloadDevice::RemoveOpenDoorPassword(int recordNo)
{
    return RemoveNumbered(kNetSdkRecordPassword, recordNo, "RemoveOpenDoorPassword", "RemoveOpenDoorPassword failed", 2);
}

// ---- the password lists ----

bool ACSRightDownloadDevice::RecoverPasswordWrite(PasswordRecord_t* record)
{
    const int found = GetPasswordRecordRecNo(UserIdOf(*record));
    if (found == -1)
        return InsertOpenDoorPassword(record) == 1;
    record->nRecordNo = found;
    return UpdateOpenDoorPassword(record) == 1;
}

void ACSRightDownloadDevice::DownTranslatedAddPassword()
{
    WorkOff(m_passwordInserts, false, [this](PasswordDownInfo_t* entry) {
        PasswordRecord_t* record = &entry->stuPassword;
        bool written = InsertOpenDoorPassword(record) == 1;
        if (!written) {
            if (!StillOnline(true))
                return false;
            written = RecoverPasswordWrite(record);
        }
        if (!written)
            m_nSuccess = 0;
        if (m_worker)
            m_worker->EmitAddPersonDownResult(m_lDeviceID, static_cast<ulong>(entry->UserID), written ? 1 : 7,
                                              kPasswordDoorRight, written ? record->nRecordNo : 0);
        return true;
    });
}

void ACSRightDownloadDevice::DownTranslatedUpdatePassword()
{
    WorkOff(m_passwordUpdates, true, [this](PasswordDownInfo_t* entry) {
        PasswordRecord_t* record = &entry->stuPassword;
        const ulong user = static_cast<ulong>(entry->UserID);
        bool written = UpdateOpenDoorPassword(record) == 1;
        if (!written) {
            if (!StillOnline(true))
                return false;
            written = RecoverPasswordWrite(record);
            if (!written) {
                m_nSuccess = 0;
                if (m_worker)
                    m_worker->EmitAddPersonDownResult(m_lDeviceID, user, 7, kPasswordDoorRight, 0);
            }
        }
        if (written && record->nRecordNo != entry->PasswordRecNo && m_worker)
            m_worker->EmitUpdatePersonDownResult(m_lDeviceID, user, 1, kPasswordDoorRight, record->nRecordNo);
        return true;
    });
}

void ACSRightDownloadDevice::DownTranslatedRemovePassword()
{
    WorkOff(m_passwordRemovals, true, [this](RecordRemoveInfo_t* entry) {
        // As for cards, only a controller that answered "no such password" has nothing left to remove.
        bool answered = true;
        const int recordNo =
            entry->RecNo != -1 ? entry->RecNo : GetPasswordRecordRecNo(entry->strOwnerID, &answered);
        bool removed = answered && RemoveOpenDoorPassword(recordNo) == 1;
        // As for cards, a session found gone leaves the entry, and the failed removal is reported whether
        // the device manager had heard of the loss yet or not.
        bool sessionGone = false;
        if (!removed) {
            sessionGone = !StillOnline(true);
            if (!sessionGone) {
                // A password is known on the device by its user id: the removal entry carries no card number.
                const int found = GetPasswordRecordRecNo(entry->strOwnerID, &answered);
                removed = answered && (found == -1 || RemoveOpenDoorPassword(found) == 1);
            }
        }
        if (!removed)
            m_nSuccess = 0;
        if (m_worker)
            m_worker->EmitDelPersonDownResult(m_lDeviceID, static_cast<ulong>(entry->UserID), removed ? 1 : 7);
        return !sessionGone;
    });
}

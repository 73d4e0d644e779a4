#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QString>

#include "ACS/ACSAuthorityManager/Download/acsdownrecords.h"
#include "ACS/ACSAuthorityManager/acsmultidoorlock.h"
#include "ACS/ACSAuthorityManager/acsschedulerecords.h"
#include "ACS/ACSAuthorityManager/devicedownjob.h"
#include "ACS/ACSAuthorityManager/userrightitem.h"
#include "wkl/dmutex.h"

class ACSRightDownloadThread;

// The device downloader of one worker: serves one device at a time on the worker's thread, in up to three
// phases the worker calls in this order: clear the device, write the persons as card and password records,
// write the rule records. Every outcome leaves through the worker's signals; IsDownloadOk tells the worker
// whether the device took everything.
class ACSRightDownloadDevice : public QObject
{
    Q_OBJECT
public:
    explicit ACSRightDownloadDevice(ACSRightDownloadThread* worker);
    // A downloader made on the thread of one device stream, which owns it.
    ACSRightDownloadDevice(ACSRightDownloadThread* worker, QObject* parent);
    ~ACSRightDownloadDevice() override;

    // From the GUI thread: the phase in progress stops at its next entry.
    void Cancel();
    // While bound to a pass of its worker, the downloader has no session once that pass is reset: no phase
    // started after the reset, nor a handle fetched again after a failure, revives it.
    void BindPass(uint32_t generation);
    void UnbindPass();
    bool IsDownloadOk() const { return m_nSuccess != 0; }

    void ClearRightData(DeviceDownJob_t& job);
    // persons sorted by the worker (UserID ascending, KeyID descending for one UserID).
    void DownGroupUser(DeviceDownJob_t& job, std::vector<UserRightItem_t>& persons);
    void DownRuleData(DeviceDownJob_t& job, std::map<int, std::vector<void*>>& ruleRecords);

    // ===== cards and passwords, frame =====
    // Each record operation answers 1 for success and 2 for failure.
    int InsertCard(CardRecord_t* record);
    int UpdateCard(CardRecord_t* record, bool withFingerprint);
    int RemoveCard(int recordNo);
    int InsertOpenDoorPassword(PasswordRecord_t* record);
    int UpdateOpenDoorPassword(PasswordRecord_t* record);
    int RemoveOpenDoorPassword(int recordNo);
    int ClearCardAndPassword();
    // n bytes from the 2n hexadecimal digits of the text, in a new array of n + 1 bytes the caller frees
    // with delete[]; the last byte is not set.
    static unsigned char* HexToBytes(const QString& text, int n);

    // Sorts the persons the device's door groups hold into the six entry lists.
    void TranslateGroupUser(DeviceDownJob_t& job, std::vector<UserRightItem_t>& persons);
    using PersonIt = std::vector<UserRightItem_t>::const_iterator;
    // The items from first to last, which begin and end with whole persons.
    void TranslateGroupUser(DeviceDownJob_t& job, PersonIt first, PersonIt last);
    CardDownInfo_t* TranslateCard(const UserRightItem_t& item);
    PasswordDownInfo_t* TranslatePassword(const UserRightItem_t& item);
    // Take ownership of the entry; operation 3 removes.
    void PushCardEntry(CardDownInfo_t* entry, int operation);
    void PushPasswordEntry(PasswordDownInfo_t* entry, int operation);
    void ClearEntryLists();

    const QList<CardDownInfo_t*>& CardInserts() const { return m_cardInserts; }
    const QList<CardDownInfo_t*>& CardUpdates() const { return m_cardUpdates; }
    const QList<RecordRemoveInfo_t*>& CardRemovals() const { return m_cardRemovals; }
    const QList<PasswordDownInfo_t*>& PasswordInserts() const { return m_passwordInserts; }
    const QList<PasswordDownInfo_t*>& PasswordUpdates() const { return m_passwordUpdates; }
    const QList<RecordRemoveInfo_t*>& PasswordRemovals() const { return m_passwordRemovals; }

    // First-card door settings of the job's device (first-card rule records).
    void DownFirstEnter(const std::vector<void*>& records);
    // The door configuration of one door; false when the device does not give or take it.
    bool ReadDoorCfg(int doorIndex, DoorCfg_t& cfg);
    bool WriteDoorCfg(int doorIndex, const DoorCfg_t& cfg);
    // The device's door count from its capabilities; 0 when it does not answer.
    int GetDoorCount();

    // ===== rules, holidays, schedules and door configuration =====
    // Each rule operation takes the records of its task type and handles those of the job's device (holidays
    // and time zones are not the device's own); a failure clears the success flag.
    void DownMulitiCard(const std::vector<void*>& records, int taskType);
    void DownMultiDoor(const std::vector<void*>& records, int taskType);
    void DownRemoteCheck(const std::vector<void*>& records, int taskType);
    void DownHoliday(const std::vector<void*>& records, int taskType);
    // Week time zones go to their slot's schedule; a week day's end second is settled in the record itself.
    void DownTimeSchedule(const std::vector<void*>& records, int taskType);
    // The interlock of the device built from the rule; a one-door device has none and takes it at once.
    bool WriteDoorLockCfg(const Nexa::AcsMultiDoorLock_t& lock);
    // Whether the device keeps holidays as holiday groups; false when it does not answer.
    bool IsSupportHolidayGroup();
    // Every holiday record of the device goes; a one-door device then gets its 128 slots blanked.
    void ClearHoliday();

    // ===== look-ups, faces and capabilities =====
    // Record numbers on the device, -1 when it has no such record or does not answer; answered, when given,
    // tells the two apart (false: the search failed, so nothing is known of the record).
    int GetCardRecordRecNo(const QString& cardNumber, bool* answered = nullptr);
    int GetCardRecordRecNoByUserID(const char* userId);
    int GetPasswordRecordRecNo(const QString& userId, bool* answered = nullptr);
    int GetHolidayRecordRecNo(int holidayNumber);
    // Sends the entry's face (mode 0 add, 1 update): 1 sent or nothing to send, 2 failed with the result
    // code set.
    int AddFacePictureInfo(const CardDownInfo_t* entry, int* resultCode, int mode);
    int RemoveFacePictureInfo(const char* userId);
    // The bytes of a person's photo file, read once per download for all the coordinator's devices; false
    // for a file outside the persons' picture folder or one that cannot be read.
    bool ReadFacePhoto(const QString& path, QByteArray* photo);
    void ClearFacePictureInfo();

private:
    // ----- cards, passwords and look-ups -----
    // The login handle; 0 once cancelled or once the bound pass was reset.
    int64_t LoginHandle();
    bool IsPassReset() const;
    // After a failed operation: asks the worker for the handle again, keeps it when storeNew; true while the
    // device is still reachable, else the success flag is cleared.
    bool StillOnline(bool storeNew);
    void TakeJob(DeviceDownJob_t& job);
    // One record call of the session (insert: the number the device gave goes to recordNo).
    bool InsertRecord(int control, int recordType, void* record, int32_t size, int waitMs, int32_t& recordNo);
    bool UpdateRecord(int control, int recordType, void* record, int32_t size, int waitMs);
    bool RemoveRecord(int recordType, int recordNo);
    // RemoveCard and RemoveOpenDoorPassword: record number -1 is nothing to remove; 1 removed, 2 failed,
    // logged as the operation with its failure text and level.
    int RemoveNumbered(int recordType, int recordNo, const char* operation, const char* failure, int failureLevel);
    // "text(last SDK error)" as the failure lines give it.
    static QByteArray WithLastError(const QString& text);
    void EmitProgress();
    // Finds at most one record of the type by the condition into the zeroed record. A device answering with
    // an error is logged as failing to find what.
    enum class FindAnswer { Found, None, NoAnswer };
    FindAnswer FindOneRecord(int recordType, void* condition, void* record, const char* what);
    enum class WorkOffEnd { Done, SessionGone, Left };
    template <typename Entry, typename Handle>
    WorkOffEnd WorkOff(QList<Entry*>& list, bool progress, Handle handle);
    void DownTranslatedRemoveCard();
    void DownTranslatedUpdateCard();
    void DownTranslatedAddCard();
    void DownTranslatedAddPassword();
    void DownTranslatedUpdatePassword();
    void DownTranslatedRemovePassword();
    // Inserts, or updates under the number of the card record holding its card number, once a first write
    // was refused; a different card of the same user id is removed first.
    bool RecoverCardWrite(CardRecord_t* record, bool updateWithFingerprint);
    // Once a password write was refused: updates the password the device holds for the user id, or inserts.
    bool RecoverPasswordWrite(PasswordRecord_t* record);

    QList<CardDownInfo_t*> m_cardInserts;
    QList<CardDownInfo_t*> m_cardUpdates;
    QList<RecordRemoveInfo_t*> m_cardRemovals;
    QList<PasswordDownInfo_t*> m_passwordInserts;
    QList<PasswordDownInfo_t*> m_passwordUpdates;
    QList<RecordRemoveInfo_t*> m_passwordRemovals;
    int32_t m_nCardTotal = 0;
    int32_t m_nHandled = 0;
    // When the last progress of a long list went out.
    QElapsedTimer m_progressClock;
    std::vector<char> m_textBuffer;

    wkl::DMutex m_mutex;
    // Written by Cancel from the GUI thread, read and written by the worker.
    std::atomic<int64_t> m_lLoginID{0};
    // Set and read on the worker's thread only.
    bool m_passBound = false;
    uint32_t m_passGeneration = 0;
    int64_t m_lDeviceID = 0;
    QString m_strDeviceName;
    int32_t m_nDoorCount = 0;
    int32_t m_nDownMode = 0;
    int32_t m_nSuccess = 0;
    // The device's face-photo capability as it answered in this download: -1 not asked (or no answer), 0
    // no, 1 yes.
    int m_facePhotoSupport = -1;
    // The face block of the device's uploads, made blank again after each (42 KB, for every person).
    std::unique_ptr<NetSdkFaceBlock> m_faceBlock;
    DeviceDownJob_t* m_pJob = nullptr;
    ACSRightDownloadThread* m_worker = nullptr;

    // ----- rule download -----
    // The device schedule of a door setting from the slot of its time zone: 255 (all day) stays, the
    // device counts the other slots from 0, so no slot gives -1.
    static int ScheduleOfSlot(int slot);
    bool ReadCaps(AcsCaps_t& caps);
    // Packs the record under the configuration's name into the text buffer and writes it to the channel:
    // the SDK's answer, 0 when the record does not pack.
    int WriteConfig(const char* name, int channel, const void* record, uint32_t size, int waitMs);
    // The handle as the device manager gives it now, for the calls made outside the job's session.
    int64_t FreshLoginHandle();
    bool SendHolidayGroup(const Nexa::AcsHoliday_t& holiday);
    // 1 sent, 0 failed, -1 the device's holidays were cleared instead.
    int SendHolidayRecord(const Nexa::AcsHoliday_t& holiday);
    bool DownWeekSchedule(Nexa::AcsTimeZone_t& timeZone);
    bool DownSpecialDaySchedule(const Nexa::AcsTimeZone_t& timeZone);
    // The doors in use of the device, for a special-day schedule; false without the device's information.
    bool SpecialDayDoors(std::vector<int32_t>& doors);
};

#pragma once

#include <array>
#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <boost/container/flat_map.hpp>

#include <QDateTime>
#include <QElapsedTimer>
#include <QHash>
#include <QList>
#include <QMap>
#include <QMutex>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTime>

#include <functional>

namespace Koina {
struct SqliteStoreRule;
}

#include "ACS/ACSAuthorityManager/Download/persondownbatch.h"
#include "ACS/ACSAuthorityManager/Download/personconfirmations.h"
#include "ACS/ACSAuthorityManager/Download/persondownresult.h"
#include "ACS/ACSAuthorityManager/acsantipassbackuser.h"
#include "ACS/ACSAuthorityManager/acsmultidoorlock.h"
#include "ACS/ACSAuthorityManager/acsrulerecords.h"
#include "ACS/ACSAuthorityManager/acssqlite3db.h"
#include "ACS/ACSAuthorityManager/acsschedulerecords.h"
#include "ACS/ACSAuthorityManager/devicedownjob.h"
#include "ACS/ACSAuthorityManager/devicepersonwriter.h"
#include "ACS/ACSAuthorityManager/doorgrouprecords.h"
#include "ACS/ACSAuthorityManager/rightconfigure.h"
#include "ACS/ACSAuthorityManager/rightdowntask.h"
#include "ACS/ACSAuthorityManager/userrightitem.h"
#include "meridmodel/acsperson.h"
#include "meridmodel/acsreaderinfo.h"
#include "meridlogic/imeridlogic.h"
#include "meridmodel/iuserdatachangelistener.h"

struct sqlite3;
class QTimer;
class QWidget;
class ACSRightDownload;
class AcsRuleAnswerWait;
class AcsDoorSetParameter;
class RightDownProcessWidget;
namespace MeridLogic {
class IAccessControl;
class IDeviceManager;
struct AbLockConfig;
struct AcsCentralAntiPassBack_t;
}
namespace Nexa {
struct AcsAntiPassBack_t;
struct AcsMultiDoorLock_t;
}
namespace OrbSdk {
class IORBSDKDevConfig;
}
namespace MeridModel {
class ACSTreeModelExpand;
class ACSUserDataManager;
}

// The access-control authority database: the authority tables live in the person store's database, beside
// the persons they refer to; which person records each device holds lives in ACSRightDeviceDbFile.db.
// Everything here runs on the GUI thread; a download runs on the coordinator's six workers while the
// caller waits with the event loop running. It listens to the person store: persons changed there are
// downloaded to the controllers their door groups reach; to the device manager, whose renamed
// controllers it passes on to the rule pages (SignalDeviceNameChange); and to the access-control module,
// whose answers tell whether a controller took the anti-passback rules sent to it.
class RightManagerAnalyse : public QObject,
                            public MeridModel::IUserDataChangeListener,
                            public MeridLogic::IMeridLogicObserver
{
    Q_OBJECT
public:
    // The services are the application's and none is owned; a null one leaves out what needs it. The
    // manager registers with the person store for its person changes.
    explicit RightManagerAnalyse(MeridLogic::IDeviceManager* deviceManager = nullptr,
                                 MeridModel::ACSTreeModelExpand* treeExpand = nullptr,
                                 MeridModel::ACSUserDataManager* personStore = nullptr,
                                 MeridLogic::IAccessControl* accessControl = nullptr);
    ~RightManagerAnalyse() override;

    // Opens the device database and, on the given connection (the person store's when null), creates the
    // missing authority tables and adds the newer columns to older ones. Without a person-store connection
    // only the device database is opened, and the authority stores then find nothing and store nothing.
    // The person store's connection stays the store's to close.
    void InitDatabase(sqlite3* personStore);

    sqlite3* PersonStoreHandle() const { return m_db.Handle(); }
    sqlite3* DeviceDatabaseHandle() const { return m_devicePersonDb.Handle(); }
    static QString DeviceDatabasePath();
    // What makes a database the store of what the controllers hold, of which a last good copy is kept.
    static Koina::SqliteStoreRule DeviceStoreRule();

    // --- full re-synchronisation of a controller (download) ---
    // Clears what the controller holds and writes its authority again. True when every step succeeded;
    // otherwise errorText holds one line per failed step, joined by "\r\n".
    bool RightDataDownDevice(QWidget* parent, qlonglong deviceId, QString& errorText);

    // Door readers: the reader records of the person store, with the reader names a door's device gives.
    int InitDoorReaderInfo();
    // 0 stored, -1 not. A stored change of the door's enable state is announced by SignalRefreshMainControl.
    int AddDoorReader(int64_t doorId, const MeridModel::_AcsReaderInfo& reader);
    int RemoveDoorReader(int64_t doorId);
    bool GetAllDoorReaderInfo(QMap<qint64, MeridModel::_AcsReaderInfo>& readers) const;
    // 1 when the device manager knows the door (and a controller with listed sub-controllers has it), 0 not.
    int GetDoorReaderInfo(uint64_t doorId, MeridModel::_AcsReaderInfo& reader) const;

    // Authority download: stops a running one.
    void StopDownload();

    // --- person download ---
    // Sends what the operation changed of the persons to every controller their door groups reach, one job
    // per controller, and waits with the event loop running. True when every job succeeded and the person
    // store took the change, or at once when no controller is concerned; false when a job failed, the
    // download was stopped, or it ran for 24 hours. parent owns the progress window.
    bool RightDataDownPerson(QWidget* parent, unsigned long personCode, MeridModel::RightUserOperatorType_e type);
    bool RightDataDownPersons(QWidget* parent, const std::vector<unsigned long>& personCodes,
                              MeridModel::RightUserOperatorType_e type);
    bool RightDataDownPersons(QWidget* parent, const QList<unsigned long>& personCodes,
                              MeridModel::RightUserOperatorType_e type);
    // Takes back the card-lost download sent before a person ID change that the store then refused: the
    // store holds the stored record again (its card state among it) and the controllers get it back. True
    // when both took it; false leaves the person reported lost.
    bool RevertCardLostDownload(QWidget* parent, const MeridModel::_PERSON& stored);
    // Failed person downloads kept in the exception table.
    int GetExceptionCount();

    // --- rule download ---
    // The rule records of one task type (first-card 8, multi-card 10, interlock 11, remote check 13, time
    // zone 15) to every controller (deviceId -1) or to one; the records stay the caller's. True at once for
    // an empty list, else whether the task finished successfully.
    bool RightDataDownRules(QWidget* parent, const std::vector<void*>& rules, int taskType, qlonglong deviceId);
    bool RightDataDownRule(QWidget* parent, void* rule, int taskType, qlonglong deviceId);

    // --- person-store listener ---
    // Kinds 0 to 8 are downloaded without a parent window; any other kind is true and does nothing.
    bool OnPersonsChanged(const std::vector<unsigned long>& personCodes, MeridModel::RightUserOperatorType_e type) override;
    bool OnPersonChanged(unsigned long personCode, MeridModel::RightUserOperatorType_e type) override;

    // --- device-manager observer (the logic library's thread) ---
    // A modified device (1018) reaches the rule pages as SignalDeviceNameChange with its name.
    int ResponseEvent(const MeridLogic::LogicEvent* event) override;
    int NotifyEvent(const MeridLogic::LogicEvent* event) override;

    // --- progress window ---
    // One window per parent widget, reused. Empty texts take the defaults; with show false no window opens
    // and the progress calls that follow go nowhere.
    bool BeginDownloadProgress(QWidget* parent, const QString& finishText, const QString& titleText, bool show);
    void UpdateDownloadProgress(int done, int total, const QString& message);
    void EndDownloadProgress(const QString& message);
    // The window of that parent, null when none was opened (tests, and a parent asking for its own).
    RightDownProcessWidget* GetDownloadProgress(QWidget* parent) const;

    // ===== manager, schema and person-change listener =====

    // ===== identifiers, default names and pending-authority queries =====
    // Object kinds: 0 holiday, 1 time zone, 2 week section, 3 door group, 4 first-card rule, 5 multi-card
    // rule, 6 anti-passback rule, 7 multi-door interlock, 8 remote check, 9 multi-card user group, 10 its
    // member. The next identifier of the kind, not reserved (the store that inserts notes it as given).
    // Holidays, time zones, door groups and the rules of kinds 4, 6, 7 and 9 take one that no row of any
    // table names and that was never given before (a holiday asked again before its row is stored gets the
    // same one, the others the next); the other kinds one above their table's largest. 0 for an unknown
    // kind, or when none is left or the store cannot be read.
    uint32_t GetNewKeyID(int kind);
    // prefix1, prefix2, ...: the first that no other object of the kind has.
    QString MakeDefaultName(int kind, const QString& prefix, const QString& ownId);
    // Whether an object of the kind other than ownId has exactly that name (time zones, door groups and
    // multi-card user groups; any other kind has no names to clash).
    bool IsNameExist(int kind, const QString& name, const QString& ownId);

    // The pending items of the coming download: each query empties the list, then appends one item per
    // membership row it selects, in the order the database gives them. True also when the statement
    // fails (nothing loaded); an empty id list runs nothing.
    bool QueryUserRights(uint32_t personId, MeridModel::RightUserOperatorType_e mode);
    // An empty list leaves the items as they are.
    bool QueryUsersRights(const std::vector<uint32_t>& personIds, MeridModel::RightUserOperatorType_e mode);
    // Pending only unset: all the group's devices must know of its members; set: the memberships of the
    // persons whose membership of the group is pending, in every group with a door on such a device.
    bool QueryDoorGroupRights(uint32_t doorGroupId, bool pendingOnly);
    bool QueryDoorGroupsRights(const std::vector<uint32_t>& doorGroupIds, bool pendingOnly);
    // Everything the device must hold: nothing deleted.
    bool QueryDeviceRights(int64_t deviceId);
    bool QueryDevicesUsersRights(const std::vector<int64_t>& deviceIds, const std::vector<uint32_t>& personIds);
    bool QueryUsersDoorGroupRights(const std::vector<uint32_t>& personIds, uint32_t doorGroupId);
    bool QueryDoorGroupDevicesRights(const std::vector<int64_t>& deviceIds, uint32_t doorGroupId);
    bool QueryFirstEnterDevicesRights(const std::vector<int64_t>& deviceIds, uint32_t firstEnterId);
    bool QueryAntiPassBackDevicesRights(const std::vector<int64_t>& deviceIds, uint32_t antiPassBackId);
    // Runs a select of the membership columns (bound by the caller) and appends its rows as items.
    bool LoadUserRightItems(ACSSQLite3Statement& select, MeridModel::RightUserOperatorType_e mode);
    const std::vector<UserRightItem_t>& UserRightItems() const { return m_vecUserRightItems; }

    // The next key of an authority table: one above the last handed out in this run, else one above the
    // table's largest (1 for an empty or unreadable table); 0 when the last int32 key is taken. Not reserved
    // until AdvanceTableKey.
    int32_t NextTableKey(const QString& table, const QString& column);
    // Whether count keys from first on are all keys (none is 0, none passes the last int32 key); true for none.
    static bool KeyRunFits(int32_t first, size_t count);
    void AdvanceTableKey(const QString& table, int32_t step);
    // The first two fields of the first row (empty texts when there is no row, a NULL or no such field).
    void QueryFirstRow(ACSSQLite3Statement& select, QString& first, QString& second);

    // ===== device jobs, slot tables and time-zone reading =====
    // The job list of the coming download: one job per device with its time-zone slots and door masks.
    const std::vector<DeviceDownJob_t>& GetDeviceJobs() const { return m_vecDeviceJobs; }
    // Replace the job list with the jobs of every device the device manager knows (resp. of the listed
    // ones, matched by the low 32 bits of their ids), in ascending device id. Always true.
    bool BuildAllDeviceJobs(int32_t mode);
    bool BuildListedDeviceJobs(const std::vector<uint32_t>& deviceIds);
    // Appends the job of one device to jobs; nothing for a device the device manager does not know. With
    // device records the person records an online controller holds come along. Always true.
    bool BuildDeviceJob(std::vector<DeviceDownJob_t>& jobs, int64_t deviceId, int32_t mode, bool withDeviceRecords);
    // Fills the slot tables and door masks of the jobs from two passes over the tables and appends the
    // jobs to the job list. Always true.
    bool LoadDeviceSyncState(std::map<int64_t, DeviceDownJob_t>& jobs);
    static void SetJobsClearFirst(std::vector<DeviceDownJob_t>& jobs, int32_t value);
    // Sends the holidays to one device, each stamped with the device's door bits and the operation (4
    // clears the device's holidays), and waits for the download. True for an empty list and for a device
    // the device manager does not know; otherwise whether the download succeeded.
    bool DownHolidaysToDevice(QList<Nexa::AcsHoliday_t>& holidays, int64_t deviceId, int32_t slotValue,
                              int32_t operation);
    // Keeps the jobs whose device has a door of at least one of the door groups, in their order.
    static void KeepJobsOfDoorGroups(std::vector<DeviceDownJob_t>& jobs, const std::vector<uint32_t>& doorGroupIds);
    // The person records the device holds, from the device-person file, into the job.
    void LoadDevicePersons(qlonglong deviceId, DeviceDownJob_t& job);
    // Time zones with their days, from a select of TimeZoneID, TimeZoneName, TimeZoneType, HolidayIndex and
    // SpecialDayScheduleEnable; always 0. Every read ends with the clean-up of removed devices.
    int ReadTimeZones(const QString& select, QList<Nexa::AcsTimeZone_t>& zones);
    // The time zones the door groups use; false for an empty id list (zones left as they were).
    bool ReadDoorGroupTimeZones(const std::vector<uint32_t>& doorGroupIds, QList<Nexa::AcsTimeZone_t>& zones);

    // ===== tasks, dispatch, waiting and progress =====
    // Hooks the coordinator's reports to the slots that take them; the constructor calls it once the
    // coordinator exists.
    void ConnectDownload();
    // A running task for the object of a download, kept until its wait ends, and made the current one.
    // source is the record the task type names: DoorGroup_t (5), PersonDownTask_t (6, 7), the first-card
    // rule (8, 9), Nexa::AcsMultiCard_t (10), Nexa::AcsMultiDoorLock_t (11), Nexa::AcsAntiPassBack_t (12),
    // Nexa::AcsRemoteCheck_t (13), Nexa::AcsHoliday_t (14), Nexa::AcsTimeZone_t (15). Returns the TaskID.
    int32_t CreateDownTask(void* source, int taskType);
    void FillDownTask(void* source, int taskType, RightDownTask_t& task);
    // The running task of that id, null when it is not (or no longer) in the map.
    const RightDownTask_t* RunningTask(int32_t taskId) const;
    // The end of a download: the task's state, then the commit of the objects it covered.
    void FinishDownTask(RightDownTask_t& task, bool success);
    // Waits, with the event loop running, for the task to end: true only when it succeeded. The task then
    // leaves the map and no task is current.
    bool WaitTaskFinish(int32_t taskId);
    // Keeps the interface alive for that long, or until a stop request.
    void ProcessEventsFor(unsigned milliseconds);
    // From a progress window's destructor: forgets it, and stops the download that showed in it.
    void OnProgressWidgetDestroyed(QObject* parent);
    // How long a wait gives a running task before giving it up (24 hours).
    void SetTaskWaitLimit(qint64 milliseconds) { m_nTaskWaitLimitMs = milliseconds; }
    // Deletes the windows opened without a parent widget (they have no one else to close them).
    void ReleaseProgressWindows();

    // ===== device person records, results, pictures and sync commit =====
    // Settling the rows of a finished task's objects (ok: the download collected no failure). ids is one
    // decimal id, or with listForm several separated by ",". Each commit is applied whole or not at all.
    void CommitPersonTask(bool ok, int operationType, bool listForm, const QString& ids);
    // Not ok: only the persons every answering device confirmed are settled.
    void CommitDoorGroupTask(bool ok, int operationType, bool listForm, const QString& ids);
    void CommitPersonDoorGroupTask(bool ok, int operationType, bool listForm, const QString& ids);
    // Over the whole first-card (anti-passback) user table; not ok rolls the pending rows back.
    void CommitFirstEnterTask(bool ok, int operationType, bool listForm);
    void CommitAntiPassBackTask(bool ok, int operationType, bool listForm);
    // Gives up the door groups' pending changes. False, and nothing changed, when a statement failed.
    bool DiscardDoorGroupChanges(bool listForm, const QString& doorGroupIds);
    // Removes slot, holiday and door-schedule rows of devices and doors the device manager no longer lists,
    // and slot rows of time zones nothing uses. True when the last step succeeded.
    bool CleanUpDeletedDevices();
    // Copies the pictures of the persons whose face data the last download refused into "ErrorPersonPic"
    // (emptied first) and opens that folder when something was copied.
    void ExportErrorPersonPictures();
    // Writes the device-person rows of the reports received so far.
    void CommitDevicePersonWrites();

    // ===== failures, retry and right configuration =====
    // One row of ACS_RIGHT_CONFIGURE per type; false (record untouched) when the type has no row.
    bool GetRightConfigure(RightConfigure_t& record, int type);
    // Inserts the type's row the first time, updates it afterwards; false when the statement failed.
    bool SetRightConfigure(const RightConfigure_t& record);

    // The outcome of a finished person or door-group task (object types 0, 1, 2; others store nothing): a
    // success removes the object's failure row, a failure adds or refreshes it. 0, or -1 when the
    // statement failed.
    int SaveDownTaskResult(const RightDownTask_t& task);
    // A bound select of the thirteen task columns (TaskID ... TaskExtendInfo). ReadDownTask reads the
    // first row into task (TaskID and object id 0 without one); ReadDownTasks one fresh record per row.
    bool ReadDownTask(ACSSQLite3Statement& select, RightDownTask_t& task);
    bool ReadDownTasks(ACSSQLite3Statement& select, std::vector<RightDownTask_t>& tasks);
    // Kinds are object types 0, 1, 2, or 10 for all of them.
    int CountDownFailures(int kind);
    // At most count rows from offset: all kinds ordered by object type, else the kind's in table order.
    void QueryDownFailurePage(int kind, std::vector<RightDownTask_t>& tasks, int offset, int count);
    bool ReadObjectFailure(int kind, uint32_t objectId, RightDownTask_t& task);
    // Door groups among the rows give up their pending changes first; when that fails the rows stay.
    bool DeleteDownFailures(const std::vector<uint32_t>& taskIds);
    // Runs the failures again (kind 10: persons, membership changes, then door groups, under one
    // progress); several rows of a kind become one download. False when a download failed.
    bool RetryDownFailures(int kind, const std::vector<uint32_t>& taskIds, bool show);
    bool RetryDownFailuresOfKind(int kind, bool show);
    bool RunDownloadTask(RightDownTask_t task, bool show);
    // The daily retry: its time of day and whether it runs. Get is false (outputs untouched) while
    // nothing is stored; Set is false, and nothing changes, when the setting could not be written.
    bool GetFailureRetryTime(QTime& time, bool& enabled);
    bool SetFailureRetryTime(const QTime& time, bool enabled);
    // The one-second timer of the daily retry, made on first use.
    void StartExceptionTimer();
    QDateTime NextFailureRetry() const { return m_dtNextRetry; }
    // What the daily retry takes as "now"; the real clock unless replaced.
    void SetClock(std::function<QDateTime()> clock) { m_clock = std::move(clock); }

    // ===== door channels and door time groups =====
    // The door channel a device numbers doorIndex (from 0, as the device manager counts its doors), the
    // first in the device's channel order; -1 when the device has none.
    int64_t GetDoorChannelId(int64_t deviceId, int doorIndex) const;
    // That channel's name, empty when there is none; channelId is written only when it is found.
    std::string GetDoorChannelName(int64_t deviceId, int doorIndex, int64_t& channelId) const;
    // The device and door index of a door channel; both left alone for an unknown or non-door channel.
    void GetDoorOfChannel(int64_t channelId, int64_t& deviceId, int& doorIndex) const;
    // The holiday, always-open and always-closed time zones of a door (0 none). All three 0 removes the
    // door's row. 0 stored, -1 a failed statement.
    int SetDoorTimeGroups(int64_t doorId, unsigned holidayTimeZone, int alwaysOpenTimeZone, int alwaysCloseTimeZone);
    // 0, 0, 0 for a door without a row (or when it cannot be read).
    void GetDoorTimeGroups(int64_t doorId, unsigned& holidayTimeZone, int& alwaysOpenTimeZone,
                           int& alwaysCloseTimeZone);

    // ===== anti-passback to one device and rule records of centralised controllers =====
    // Hands the rule to the access-control logic: one record for a device of the expand list, else its
    // routes followed by the switch of every door. False when the device is offline or unknown, when there
    // is no logic module, or when the rule's AntiPassBackType does not fit the device (1 belongs to the
    // expand list, 0 to every other device), and false when the controller refused a write of the rule or
    // did not answer one. The waits between the calls run the event loop; a stop ends the per-door
    // switching.
    bool DownAntiPassBackToDevice(const Nexa::AcsAntiPassBack_t& rule);
    // The doors (index from 0) of a device with doorCount doors that the rule's routes concern.
    static void GetAntiPassBackDoorFlags(const Nexa::AcsAntiPassBack_t& rule, int doorCount,
                                         std::array<bool, 32>& flags);
    void ToAntiPassBackConfig(const Nexa::AcsAntiPassBack_t& rule, MeridLogic::AcsCentralAntiPassBack_t& out);
    void ToMultiDoorConfig(const Nexa::AcsMultiDoorLock_t& interlock, MeridLogic::AbLockConfig& out);

    // ===== time zones, holidays and device time-zone slots =====
    // Time zones 0 and 255 are the all-day zone: never stored, never cached, no slot on any device; every
    // operation accepts them and does nothing with them. Stores give 0, or -1 when a statement failed; a
    // save of several statements is kept whole or not at all, and the cache follows only a kept save.
    // The cache of time zones in load order, loaded on first use.
    void GetTimeZoneList(QList<TimeZone_t>& zones);
    // Reloads the cache from the tables (then the rows of removed devices are cleaned up); always 0.
    int LoadTimeZones();
    int AddTimeZone(const TimeZone_t& zone);
    // Inserts or updates; the days get new TimeIDs.
    int SaveTimeZone(const TimeZone_t& zone);
    // -2, and nothing changes, when a live device slot uses the zone and force is not set.
    int DeleteTimeZone(uint32_t timeZoneId, bool force);
    // These two read the cache only: before the first load they find nothing.
    QString GetTimeZoneName(uint32_t timeZoneId) const;
    // Valid until the cache next changes.
    TimeZone_t* FindTimeZone(uint32_t timeZoneId);
    // Whether a cached zone other than timeZoneId takes the holiday as its special days.
    bool IsHolidayUsedByOtherTimeZone(uint32_t timeZoneId, uint32_t holidayId) const;
    // The zones that took the holiday as their special days take none; -1 for holiday 0.
    int ClearTimeZoneHoliday(uint32_t holidayId);

    // Holidays are read from the table every time; always 0.
    int QueryHolidayList(QList<Holiday_t>& holidays);
    int AddHoliday(const Holiday_t& holiday);
    // Inserts or updates; the devices' rows of the holiday are marked changed.
    int SaveHoliday(const Holiday_t& holiday);
    // withDeviceRows: the devices' rows of the holiday go too.
    int DeleteHoliday(uint32_t holidayId, bool withDeviceRows);

    // Device slots: a controller holds 128 time zones, slot numbers 1 to 128, addressed as number - 1.
    // A reference on the zone's slot of the device: its row counts one more, else a released slot of the
    // device (lowest first) or the next number is taken. -1 when a statement failed or the device is full.
    int AddDeviceTimeZoneRef(uint32_t timeZoneId, int64_t deviceId);
    // As AddDeviceTimeZoneRef, appending "zone,slot;" to slotList when the zone holds a slot afterwards.
    int AddDoorTimeZoneRef(uint32_t timeZoneId, int64_t deviceId, QString& slotList);
    // One reference per device of the group's doors not marked deleted; the result of the last device (0
    // when the group has none). A full device does not stop the others.
    int AddDoorGroupTimeZoneRef(uint32_t timeZoneId, uint32_t doorGroupId);
    // One reference less; the last one leaves the slot free (count 0, marked released) for reuse.
    void ReleaseDeviceTimeZone(uint32_t timeZoneId, int64_t deviceId);
    // One reference less on every device of the group's doors, deleted ones included.
    int ReleaseTimeZoneUse(uint32_t timeZoneId, uint32_t doorGroupId);
    // True when the device has no slot left for the zone: the caller refuses the setting.
    bool CheckDeviceTimeZoneSlot(uint32_t timeZoneId, int64_t deviceId);
    bool CheckDoorsTimeZoneSlot(uint32_t timeZoneId, const std::vector<DoorGroupDoor_t>& doors);
    // The slot (1 to 128) the time zone holds on the device, or the one it would receive there; 0 for the
    // all-day zones 0 and 255.
    int GetDeviceTimeZoneSeq(uint32_t timeZoneId, int64_t deviceId);
    // The slots of the two zones on the device; an output whose zone has no row there stays as it was.
    void GetDoorTimeZoneSeqs(int64_t deviceId, uint32_t firstZone, uint32_t secondZone, int& firstSeq,
                             int& secondSeq);
    // 1 when some device counts a reference on the zone, else 0; rows of devices the device manager no
    // longer lists are removed first.
    int IsTimeZoneInUse(uint32_t timeZoneId);

    // ===== multi-door interlocks and remote checks =====
    // The interlock store: a rule row and its door-queue rows, saved together or not at all. 0 or -1; the
    // cache follows a save only once it is in the table.
    int AddMultiDoor(const Nexa::AcsMultiDoorLock_t& rule);
    // Inserts a rule the table does not hold (without taking its key from the counter), else updates it;
    // its queues are replaced.
    int SaveMultiDoor(const Nexa::AcsMultiDoorLock_t& rule);
    // 0 also when no row has the key.
    int DeleteMultiDoor(uint32_t keyId);
    // Reads the cache afresh from the tables; always 0.
    int LoadMultiDoors();
    // The whole cache, loaded first when empty.
    void GetMultiDoors(std::vector<Nexa::AcsMultiDoorLock_t>& rules);
    // The first cached rule of the device with that lock index: 1 found, 0 none. Does not load the cache.
    int FindMultiDoorLock(uint64_t deviceId, int32_t lockIndex, Nexa::AcsMultiDoorLock_t& rule) const;
    // The lowest of the lock indexes 0, 1, 2 the device's cached rules leave free; -1 when none is.
    int GetFreeMultiDoorLockIdx(uint64_t deviceId) const;
    int CountMultiDoors() const { return static_cast<int>(m_vecMultiDoors.size()); }
    // Page from 1, wrapping around the cache; appended to rules up to perPage entries.
    void GetMultiDoorPage(int perPage, int page, std::vector<Nexa::AcsMultiDoorLock_t>& rules) const;
    // An interlock of a device in the expand list, handed to the access-control logic as one record. False
    // when the device is offline or unknown, there is no logic module, or the controller refused the record
    // or did not answer it.
    bool DownMultiDoorToDevice(const Nexa::AcsMultiDoorLock_t& rule);

    // The remote-check store, one row per rule. 0 or -1; the cache follows a save only once it is stored.
    int AddRemoteCheck(const Nexa::AcsRemoteCheck_t& rule);
    // A stored rule changes only its Enable and time zone; one the table lacks is inserted whole.
    int SaveRemoteCheck(const Nexa::AcsRemoteCheck_t& rule);
    int DeleteRemoteCheck(uint32_t keyId);
    // Reads the cache afresh, in ascending key order; always 0.
    int LoadRemoteChecks();
    void GetRemoteChecks(std::vector<Nexa::AcsRemoteCheck_t>& rules);
    // The cached rule of a door channel: 1 found, 0 none. Does not load the cache.
    int FindRemoteCheckByDoor(int64_t doorUniqueId, Nexa::AcsRemoteCheck_t& rule) const;
    int CountRemoteChecks() const { return static_cast<int>(m_vecRemoteChecks.size()); }
    void GetRemoteCheckPage(int perPage, int page, std::vector<Nexa::AcsRemoteCheck_t>& rules) const;

    // ===== anti-passback rule store and doors used by rules =====
    // Rules of one controller with their reader routes; the rule pages send a rule to its controller
    // themselves and then store it here. Add and save write the rule with its routes as one transaction:
    // 0, or -1 with table, key counter and cache as before. Delete takes the rule's persons along.
    int AddAntiPassBack(const Nexa::AcsAntiPassBack_t& rule);
    int SaveAntiPassBack(const Nexa::AcsAntiPassBack_t& rule);
    int DeleteAntiPassBack(uint32_t keyId);
    // Refills the cache from the tables; always 0.
    int LoadAntiPassBacks();
    // The whole cache, loaded first when it is empty.
    void GetAntiPassBacks(std::vector<Nexa::AcsAntiPassBack_t>& rules);
    // From the cache as it is (not loaded here).
    bool FindAntiPassBack(Nexa::AcsAntiPassBack_t& rule, uint32_t keyId) const;
    // The lowest of the indexes 0, 1, 2 the device's cached rules leave free; -1 when all three are taken.
    int GetFreeAntiPassBackIdx(int64_t deviceId) const;
    int CountAntiPassBacks() const { return static_cast<int>(m_vecAntiPassBacks.size()); }
    // Page 1 is the first; the pages wrap around (page 0 is the last one).
    void GetAntiPassBackPage(int perPage, int page, std::vector<Nexa::AcsAntiPassBack_t>& rules) const;

    // The persons of a rule, whatever their sync state, appended in table order with their person data.
    int QueryAntiPassBackUsers(uint32_t keyId, Nexa::AcsAntiPassBackUserVector& users);
    // Stores the entries marked 1 (added, their KeyIDs written back) and 3 (removed) as one transaction and
    // notes the persons the next RightDataDownAntiPassBack re-sends: the marked ones, and with
    // resetTimeChanged every listed one. False when the store refused the change (nothing kept).
    bool SaveAntiPassBackUsers(uint32_t keyId, Nexa::AcsAntiPassBackUserVector& users, bool resetTimeChanged);
    // 0 stored; -1 when the rule does not exist or a statement failed (then nothing is kept).
    int AddAntiPassBackUsers(uint32_t keyId, Nexa::AcsAntiPassBackUserVector& users);
    // Marks the entries' rows (by their KeyIDs) as waiting for deletion. 0, also for a rule that does not
    // exist (nothing marked); -1 when a statement failed (nothing kept).
    int MarkAntiPassBackUsersDeleted(uint32_t keyId, const Nexa::AcsAntiPassBackUserVector& users);
    int MarkAntiPassBackRuleUsersDeleted(uint32_t keyId);
    // Person codes of the device's rules not waiting for deletion; a person of two rules comes twice.
    int QueryDeviceAntiPassBackUserIds(int64_t deviceId, std::vector<uint32_t>& personCodes);
    // Per person of the device's rules: the largest reset time and up to three rule indexes. The map is
    // added to, not emptied. Always 1.
    int QueryAntiPassBackUserSummary(int64_t deviceId, QMap<uint32_t, AntiPassBackUserSummary>& summaries);
    // Re-sends the rule's persons to its controller with their anti-passback settings (all of them, or
    // those the last SaveAntiPassBackUsers noted) and waits. True when the download succeeded or the
    // device manager does not know the controller (the person rows are then settled at once).
    bool RightDataDownAntiPassBack(QWidget* parent, const Nexa::AcsAntiPassBack_t& rule, bool allPersons);

    // Doors (rule kinds 4 first-card, 5 multi-card, 8 remote check) or controllers (6 anti-passback,
    // 7 interlock) of the stored rules of a kind, one entry per rule, appended; other kinds add nothing.
    void GetRuleUsedDoors(int ruleKind, QList<qint64>& used);

    // ===== first-card and multi-card rules =====
    // First-card rules: one per door, kept in a cache ordered by KeyID. The stores answer 0, or -1 when a
    // statement failed; the cache follows only what was stored.
    int AddFirstEnter(const Nexa::AcsFirstEnterCard_t& rule);
    // Inserts a rule not stored yet; otherwise changes its time zone, switch and status.
    int SaveFirstEnter(const Nexa::AcsFirstEnterCard_t& rule);
    int DeleteFirstEnter(uint32_t keyId);
    int LoadFirstEnters();
    // The cache, loaded first when empty.
    void GetFirstEnters(std::vector<Nexa::AcsFirstEnterCard_t>& rules);
    // These read the cache as it is, without loading it.
    bool HasFirstEnterOnDoor(int64_t doorUniqueId) const;
    int FindFirstEnterByDoor(int64_t doorUniqueId, Nexa::AcsFirstEnterCard_t& rule) const;
    int CountFirstEnters() const { return int(m_vecFirstEnters.size()); }
    void GetFirstEnterPage(int perPage, int page, std::vector<Nexa::AcsFirstEnterCard_t>& rules) const;
    // The rule's persons in any state, appended, with their person-store texts.
    int QueryFirstEnterUsers(uint32_t ruleId, std::vector<Nexa::AcsFirstEnterCardUser_t>& users);
    // Stores the difference between the two lists and notes the persons concerned for the coming
    // UpdateFirstEnterFlags. Always 1.
    int SaveFirstEnterUsers(uint32_t ruleId, std::vector<Nexa::AcsFirstEnterCardUser_t>& newUsers,
                            const std::vector<Nexa::AcsFirstEnterCardUser_t>& oldUsers);
    // Adds the persons (their KeyIDs are written back) all together or not at all; -1 without the rule or
    // when an insert failed.
    int AddFirstEnterUsers(uint32_t ruleId, std::vector<Nexa::AcsFirstEnterCardUser_t>& users);
    // Marks the listed person rows (by their KeyID) deleted, all together or not at all; 0 also when the
    // rule does not exist (nothing changes), -1 when a statement failed.
    int MarkFirstEnterUsersDeleted(uint32_t ruleId, const std::vector<Nexa::AcsFirstEnterCardUser_t>& users);
    int MarkFirstEnterRuleUsersDeleted(uint32_t ruleId);
    int DeleteFirstEnterUsers(uint32_t ruleId);
    // Person code -> 128-character door mask of the device's first-card doors the person opens. Always 1.
    int QueryFirstEnterDoorMasks(int64_t deviceId, QMap<uint32_t, QString>& masks);
    // Sets the door-group FirstEnter flags from the rules' persons and downloads the rule with the persons
    // concerned to its controller. True when that succeeded or the controller is unknown (the person rows
    // are then settled as downloaded).
    bool UpdateFirstEnterFlags(QWidget* parent, const Nexa::AcsFirstEnterCard_t& rule);

    // Multi-card user groups: a save of several statements is kept whole or not at all, and the group
    // cache follows only what was kept.
    int AddMultiCardUserGroup(Nexa::AcsMultiCardOpenDoorUserGroup_t& group);
    // Stores the group with its members and downloads every cached rule that uses it.
    int SaveMultiCardUserGroup(Nexa::AcsMultiCardOpenDoorUserGroup_t& group, QWidget* parent);
    // 0, -1 a failed statement, -2 a cached rule uses the group (nothing changes).
    int DeleteMultiCardUserGroup(uint32_t keyId);
    bool IsMultiCardUserGroupUsed(uint32_t keyId) const;
    // Whether some cached rule with the group would then open with more than 200 persons.
    bool ExceedsMultiCardUserLimit(uint32_t keyId, int newCount) const;
    int LoadMultiCardUserGroups();
    void GetMultiCardUserGroups(std::vector<Nexa::AcsMultiCardOpenDoorUserGroup_t>& groups);
    // Every group whose name contains the filter (case-sensitive); the page arguments do not limit it.
    void QueryMultiCardUserGroups(int perPage, int page, const QString& nameFilter,
                                  std::vector<Nexa::AcsMultiCardOpenDoorUserGroup_t>& groups);
    int CountMultiCardUserGroups(const QString& nameFilter) const;
    // The members whose person still exists; the cached group takes their number.
    int QueryMultiCardGroupUsers(uint32_t groupId, Nexa::AcsMultiCardUserGroupUserVector& users);
    // Multi-card rules, keyed by "<DeviceID>|<DoorID>".
    int AddMultiCard(const Nexa::AcsMultiCard_t& rule);
    int SaveMultiCard(const Nexa::AcsMultiCard_t& rule);
    int DeleteMultiCard(const QString& keyId);
    int LoadMultiCards();
    void GetMultiCards(std::vector<Nexa::AcsMultiCard_t>& rules);
    bool FindMultiCardByDoor(int64_t deviceId, int32_t doorId, Nexa::AcsMultiCard_t& rule) const;
    // The rule's group list from its GroupID slots (the first 0 ends it), with the members when asked.
    int GetMultiCardGroupsOfRule(Nexa::AcsMultiCard_t& rule, bool withMembers);
    int CountMultiCards() const { return int(m_vecMultiCards.size()); }
    void GetMultiCardPage(int perPage, int page, std::vector<Nexa::AcsMultiCard_t>& rules) const;
    // 1 with the names of the group's members who hold no door group with the door, 0 when all do.
    int QueryMultiCardUserNames(uint32_t groupId, int64_t doorUniqueId, QString& text);
    // ===== door groups, their doors and persons =====
    // The door-group cache: every row of ACS_DOOR_GROUP (deleted ones too) after LoadDoorGroups, in
    // ascending id, with groups added later appended. Always 0.
    int LoadDoorGroups();
    const std::vector<DoorGroup_t>& GetDoorGroups() const { return m_vecDoorGroups; }
    // 0, or -1 when a statement failed: then table and cache stay as they were. Add and a Save that
    // inserts append to the cache and take the group's id; a Save that updates replaces the cached copy.
    int AddDoorGroup(const DoorGroup_t& group);
    int SaveDoorGroup(const DoorGroup_t& group);
    // Marks the group, its doors and its persons deleted until the download removes them; the cache keeps
    // the group.
    int DeleteDoorGroup(uint32_t doorGroupId);
    // Runs the store steps of one save of a group (the group, its doors, its time-zone slots) as one: they
    // are kept only when steps returns true. Otherwise nothing of them is kept and the door-group cache is
    // read again from the store, so that it holds only what was stored.
    bool RunDoorGroupChange(const std::function<bool()>& steps);
    // Whether another group of the same time zone already holds these doors in this order, or the list
    // has no live door while such a group exists.
    bool IsDoorGroupRepeat(const DoorGroup_t& group, const std::vector<DoorGroupDoor_t>& doors);
    // Over the cache: time zone 0 matches every group, 255 the all-day ones (0 and 255); the name filter
    // is a case-sensitive part of the name. The page is appended to an empty out list.
    int CountDoorGroups(const QString& nameFilter, uint32_t timeZoneId) const;
    void GetDoorGroupPage(int rowsPerPage, int page, const QString& nameFilter, uint32_t timeZoneId,
                          std::vector<DoorGroup_t>& groups) const;
    // After a change of the group (its OperatorType 3 for a deleted one): sends its persons to the devices
    // concerned and waits. True when nothing had to go or the download succeeded.
    bool RightDataDownDoorGroup(QWidget* parent, const DoorGroup_t& group, bool timeZoneChanged);

    // Doors of a group as the devices hold them: rows waiting to be added are left out. Appends; 0.
    int QueryDoorGroupDoors(uint32_t doorGroupId, std::vector<DoorGroupDoor_t>& doors);
    // inStep for a new group (its doors are written in step), else the doors are pending and the group's
    // persons must be sent again. Doors the group already has are skipped. -1 for an unknown group or a
    // failed statement, with nothing written.
    int AddDoorGroupDoors(uint32_t doorGroupId, const std::vector<DoorGroupDoor_t>& doors, bool inStep);
    // Marks the rows of the entries' KeyIDs deleted.
    void DeleteDoorGroupDoors(uint32_t doorGroupId, const std::vector<DoorGroupDoor_t>& doors);
    // Stores the difference of the two lists (doors compared by channel) in one transaction and notes the
    // devices concerned for the coming RightDataDownDoorGroup. False, with nothing written and nothing
    // noted, when a statement failed.
    bool SaveDoorGroupDoors(uint32_t doorGroupId, const std::vector<DoorGroupDoor_t>& newDoors,
                            const std::vector<DoorGroupDoor_t>& oldDoors);
    int AddDoorGroupDevices(uint32_t doorGroupId, const std::vector<int64_t>& deviceIds, bool inStep);
    void DeleteDoorGroupDevices(uint32_t doorGroupId, const std::vector<int64_t>& deviceIds);
    int DeleteAllDoorGroupDoors(uint32_t doorGroupId);
    // Removes the device's door rows of every group at once (the device is gone).
    int RemoveDeviceDoors(int64_t deviceId);

    // Persons of a group with a card and a person number, rows waiting to be added left out unless a
    // controller of the group holds the person already. Appends; 0.
    int QueryDoorGroupUsers(uint32_t doorGroupId, std::vector<DoorGroupUser_t>& users);
    // The devices of the group's doors that are not waiting to be added.
    std::vector<int64_t> HeldDoorGroupDevices(uint32_t doorGroupId);
    // Whether one of the devices holds a record of the person (the device person records).
    bool IsPersonOnAnyDevice(uint32_t personCode, const std::vector<int64_t>& deviceIds);
    // Persons already in the group are skipped; the others get their row's KeyID. -1 for an unknown group
    // or a failed statement, with nothing written.
    int AddDoorGroupUsers(uint32_t doorGroupId, std::vector<DoorGroupUser_t>& users);
    void DeleteDoorGroupUsers(uint32_t doorGroupId, const std::vector<DoorGroupUser_t>& users);
    // As SaveDoorGroupDoors for persons (compared by UserID).
    bool SaveDoorGroupUsers(uint32_t doorGroupId, const std::vector<DoorGroupUser_t>& newUsers,
                            const std::vector<DoorGroupUser_t>& oldUsers);
    int DeleteAllDoorGroupUsers(uint32_t doorGroupId);
    // The week time zones offered for the doors of a device, with the slot each holds there (0 none).
    void QueryDeviceTimeZones(std::vector<DeviceTimeZone_t>& zones, int64_t deviceId);
    // ===== device holidays and door schedules =====
    // The holidays to every device that has a door with the holiday function, one download per device in
    // ascending id (1 added or changed, 2 sent again, 3 deleted, 4 all removed); rows of devices the
    // device manager no longer lists go first. True when every device took them, and when no device has
    // such a door (then no progress is shown).
    bool RightDataDownHoliday(QWidget* parent, const QList<Holiday_t>& holidays, int operation);
    // What the door parameter dialog saves for door doorIndex of the device: with takeSlots the time zones
    // of the slot list ("zone,slot;" entries) take a slot reference and go to the device; with holidayOn the
    // door joins the device's holiday doors and every holiday is sent again, else it leaves them. The
    // outcome of the last download run, true when none ran.
    bool RightDataDownDoorSchedule(int64_t deviceId, int doorIndex, bool takeSlots, bool holidayOn,
                                   const QString& slotList);
    // The time zones of the slot list to the device, without taking references and without a progress.
    bool RightDataDownDoorTimeZones(int64_t deviceId, const QString& slotList);
    // Takes the door out of the device's holiday doors once the device took the holidays without it (the
    // last door clears the device's holidays and removes its rows). True unless that download failed.
    bool RemoveDoorHoliday(int64_t deviceId, int doorIndex);
    // A device reported holiday holidayId for that door: the holiday's first row, or one more reference on
    // its rows. 0, or -1 when the statement failed.
    int AddDeviceHolidayRef(int64_t deviceId, int doorIndex, uint32_t holidayId);
    // The door's bit in a device's holiday door mask: door 0 is the highest of 32 bits; 0 for a door the
    // mask has no room for.
    static uint32_t DoorHolidayBit(int doorIndex);

    // ===== a person's door groups =====
    // The person door-group cache: person code -> the door groups of the person's membership rows in
    // every state (pending additions and deletions too), as last loaded or saved. A person without an
    // entry has not been loaded. Loads give 0.
    int LoadUsersDoorGroups(uint32_t firstPersonId, uint32_t lastPersonId);
    int LoadUserDoorGroups(uint32_t personId);
    // Set creates the entry; Update replaces only one that exists. Both true.
    bool SetUserDoorGroupsCache(uint32_t personId, const std::vector<uint32_t>& doorGroupIds);
    bool UpdateUserDoorGroupsCache(uint32_t personId, const std::vector<uint32_t>& doorGroupIds);
    // The cached entry; false (ids emptied) for a person not loaded.
    bool FindUserDoorGroupsCache(uint32_t personId, std::vector<uint32_t>& doorGroupIds) const;
    // Appends the door groups in door-group cache order: the person's (bOtherGroup 0) and, with
    // includeOthers, every other one (1). Person 0 is nobody: every group, with 1.
    void GetUserDoorGroups(uint32_t personId, std::vector<DoorGroupRight_t>& groups, bool includeOthers);
    // Stores the chosen groups as the person's memberships: new ones added (1), dropped ones marked
    // deleted (3), and the in-step doors of every group concerned marked changed (2), so that the person
    // download that follows has them to send. A cached person changes only what differs; an uncached one
    // only gains the chosen groups. All or nothing: false, and table and cache as before, when a statement
    // failed.
    bool SaveUserDoorGroups(uint32_t personId, const std::vector<DoorGroupRight_t>& chosen);
    bool ChangeUserDoorGroups(uint32_t personId, const std::vector<uint32_t>& cached,
                              const std::vector<uint32_t>& chosen);
    // Membership rows added (groups the person has a row of in any state are left out) or marked deleted;
    // 0, or -1 when the statement failed. An empty list is 0.
    int AddUserDoorGroups(uint32_t personId, const std::vector<uint32_t>& doorGroupIds);
    int DeleteUserDoorGroups(uint32_t personId, const std::vector<uint32_t>& doorGroupIds);

    // ===== the door parameter dialog =====
    // What the dialog needs beside this manager's own services: the SDK's device-configuration module and
    // the desktop notifier (title, content, kind). Set once at start-up, before the first opening.
    void SetDoorDialogServices(OrbSdk::IORBSDKDevConfig* devConfig,
                               std::function<void(const QString&, const QString&, int)> notify);
    // The console's "Door Configuration": the dialog is created on first use with parent and kept; the
    // door channel's device time zones and the door go to it, and it reads the door from its controller.
    // Nothing shows for a channel the device manager does not know. True.
    bool ShowDoorParameterDialog(QWidget* parent, int64_t channelId);
    // The dialog's destructor: the next opening creates a new one.
    void ForgetDoorParameterDialog();
    AcsDoorSetParameter* DoorParameterDialog() const { return m_pDoorParameterDialog; }

signals:
    // A door's stored reader record changed its enable state.
    void SignalRefreshMainControl(int64_t iUniqueID);
    // --- person download ---
    // The download changed persons in the person store itself (deleted, lost, frozen, unfrozen).
    void SignalRefreshPerson();
    // Failure rows of that object type changed (10: of several kinds).
    void SignalRefreshException(const int objectType);

    // ===== signals of the stores and the download =====
    void SignalDownloadMessage(qlonglong lDeviceID, int iMsgType, QString strMessage, int iTaskType);
    void SignalRefreshDoorGroup();
    void SignalTimeZoneChange(qlonglong lTimeZoneID, QString strName);
    void SignalTimeZoneRefresh();
    // A controller's new name for the rule pages; nothing here emits it.
    void SignalDeviceNameChange(int64_t iUniqueID, QString strName);

private slots:
    // ===== coordinator slots: progress, messages and the three person results =====
    void SlotDownloadProgress(qlonglong lDeviceID, int iThreadID, int nProgress, int nTotalSize, QString strErrorMsg);
    // "Written to: <names>" of the devices that took the running task whole while another failed; empty
    // when none failed or none took it. Forgets the task's devices.
    QString TakeWrittenDevicesLine();
    void SlotDownloadMessage(qlonglong lDeviceID, int iMsgType, QString strMessage, int iTaskType);
    // A worker wrote (kinds 0 card, 1 password) or removed (2 every card, 3 every password with person 0)
    // a record; any other kind is the code of a failure.
    void OnAddPersonDownResult(qlonglong lDeviceID, ulong ulUserCode, int iMsgType, uint uDoorRight, int iDeviceRecNo);
    void OnUpdatePersonDownResult(qlonglong lDeviceID, ulong ulUserCode, int iMsgType, uint uDoorRight,
                                  int iDeviceRecNo);
    void OnDelPersonDownResult(qlonglong lDeviceID, ulong ulUserCode, int iMsgType);
    // The coordinator's batch: each result taken as its slot above takes it, all in one transaction; a
    // result of a pass no longer awaited only keeps what the device holds.
    void OnPersonDownResults(const PersonDownResults_t& results);
    // The same for a batch the device streams gathered: its records kept, and for a pass still awaited, its
    // devices' confirmations noted and its refusals reported.
    void OnPersonDownBatch(const PersonDownBatch_t& batch);
    // ===== daily retry =====
    void OnExceptionTimerRun();

private:
    // --- schema ---
    void CreateAuthorityTables();
    void CreateDevicePersonTable();
    void LoadTimedRetry();

    // The application's services, none owned; m_readerStore is the person store.
    MeridLogic::IDeviceManager* m_deviceManager = nullptr;
    MeridModel::ACSTreeModelExpand* m_treeExpand = nullptr;
    MeridModel::ACSUserDataManager* m_readerStore = nullptr;

    // ===== shared state of a download (read and written by several topic files) =====
    // The two connections: the person store's (attached, not closed here) and the device-person file.
    ACSSQLite3DB m_db;
    ACSSQLite3DB m_devicePersonDb;
    // Taken around every use of the device-person connection: the writer of the results and the job builders.
    mutable QMutex m_devicePersonMutex;
    // The logic module of the access controllers (rules of devices in the expand list); may be null.
    MeridLogic::IAccessControl* m_accessControl = nullptr;
    // The coordinator and its six workers, created by the constructor.
    ACSRightDownload* m_pDownload = nullptr;
    // The controllers' answers to the anti-passback writes of a re-synchronisation (the access-control
    // module's thread posts them): a refusal or a missing answer fails the write.
    AcsRuleAnswerWait* m_pRuleAnswers = nullptr;
    // The persons and the device jobs of the coming download.
    std::vector<UserRightItem_t> m_vecUserRightItems;
    std::vector<DeviceDownJob_t> m_vecDeviceJobs;
    // Table name -> last key handed out; empty at start.
    QMap<QString, int32_t> m_mapTableKeys;
    // The ids given by object kind over the store they were read from: an id is asked for before its row
    // exists, and a page may ask again before it stores one.
    std::map<int, std::set<qint64>> m_keysGiven;
    sqlite3* m_keysGivenStore = nullptr;
    // Tasks created and not yet waited for, and the one being waited for (0 when none).
    std::map<int32_t, RightDownTask_t> m_mapRunningTasks;
    int32_t m_nCurrentTaskID = 0;
    // Set by a stop request (and the destructor); the waits and the event pump end when it is set.
    bool m_bStop = false;
    // True only while a failed task is re-run: the commit then also applies the person changes.
    bool m_bRetrying = false;
    // Whether the running progress shows its window, and whether the end of the coming task ends it.
    bool m_bProgressShown = false;
    bool m_bEndOnCompletion = true;
    // Person code -> device id -> result code of the running download, and the devices that answered. A
    // large download reports a million of them on the GUI thread: a person's devices are one flat array.
    std::map<uint32_t, boost::container::flat_map<int64_t, int>> m_mapPersonResults;
    std::set<int64_t> m_setAnsweredDevices;
    // The confirmations of the batches, laid out into m_mapPersonResults only when the commit reads them:
    // until then m_mapPersonResults holds what the results one by one and the refusals gave.
    PersonConfirmations m_pendingConfirmations;
    // Devices whose part of the running task ended without and with a failure: with one away, the operator
    // is told which were written all the same.
    std::set<int64_t> m_setCleanDevices;
    std::set<int64_t> m_setFailedDevices;
    // Work lists of a download being prepared: device ids and person codes.
    std::vector<int64_t> m_vecChangedDevices;
    std::vector<uint32_t> m_vecChangedPersons;
    // The daily retry of failed downloads.
    QDateTime m_dtNextRetry;
    bool m_bTimingRetry = false;
    QTimer* m_pRetryTimer = nullptr;

    // ===== private state and helpers by topic =====

    // ----- manager and schema -----
    // The device jobs of a rule download: every device for -1, else the one device with its person records.
    void BuildRuleJobs(qlonglong deviceId);
    // The stored time zone a remote-check rule names, kept in m_ruleTimeZone while its download runs; null
    // for the all-day zone or one not stored.
    Nexa::AcsTimeZone_t* FindRuleTimeZone(uint32_t timeZoneId);
    Nexa::AcsTimeZone_t m_ruleTimeZone;

    // ----- identifiers and pending-authority queries -----
    // The memberships, in door groups with a door on one of the devices, of the persons that personsOf
    // (a select of user ids, ending where the id is bound) gives for the id; id 0 selects nothing.
    bool QueryPersonsOnDevices(const char* personsOf, uint32_t id, const std::vector<int64_t>& deviceIds);
    // Reads the largest value of a key column; false when the table cannot be read.
    bool ReadLargestKey(const QString& table, const QString& column, int64_t& largest);

    // ----- device jobs -----
    // A job with the device's mode, classes and, for an online controller when asked, its person records;
    // slot tables and door masks empty but for the all-day time zone.
    DeviceDownJob_t MakeDeviceJob(int64_t deviceId, int32_t mode, bool withDeviceRecords);
    void ReadTimeZoneRows(ACSSQLite3Query& rows, QList<Nexa::AcsTimeZone_t>& zones);

    // ----- tasks and waiting -----
    // The failure row of an object (person code or door-group id, with its object type) read into task;
    // without a row only TaskID and the object id are reset.
    bool ReadDownTaskOfObject(int32_t objectId, int objectType, RightDownTask_t& task);
    // Holds a download asked for during another's wait until that one has ended (or was stopped).
    void WaitForRunningDownload();
    // Ends the workers' pass of the task waited for; nothing it confirmed counts for a later download.
    void StopAwaitedPass();
    bool IsDownloadRunning() const;
    RightDownProcessWidget* CreateProgressWindow(QWidget* parent);
    // One window per parent widget (a null parent is a key too), and the window of the running progress.
    QHash<QWidget*, QPointer<RightDownProcessWidget>> m_progressWindows;
    QPointer<RightDownProcessWidget> m_currentProgress;
    // A worker's routine report (a device part-way, no message) reaches the window at most every 100 ms,
    // the latest of each row; any other report first paints what waits, so the rows keep their order.
    void PaintProgress(int nProgress, int iThreadID, int nTotalSize, const QString& message, qlonglong deviceId);
    void PaintPendingProgress();
    void DropPendingProgress();
    struct PendingProgress_t
    {
        int progress;
        int total;
        qlonglong deviceId;
    };
    std::map<int, PendingProgress_t> m_pendingProgress;
    QElapsedTimer m_progressPainted;
    QTimer* m_pProgressPaintTimer = nullptr;
    // ----- door parameter dialog -----
    AcsDoorSetParameter* m_pDoorParameterDialog = nullptr;
    OrbSdk::IORBSDKDevConfig* m_pDoorDialogDevConfig = nullptr;
    std::function<void(const QString&, const QString&, int)> m_doorDialogNotify;
    qint64 m_nTaskWaitLimitMs = 86400000;

    // ----- device person records and commit -----
    // They stand in for the download drivers: a current task, the retry flag, results of several devices.
    friend class TestAuthorityResults;
    friend class TestAuthorityCommit;
    static QString PersonDownFailureText(int code);
    void OnPersonDownFailure(const qint64& deviceId, const unsigned& personCode, const int& resultCode);
    // Notes a result for the running task (a current one) or its failure; true when it is a record the
    // device-person file is to keep.
    // Where the last result of a batch went: a device's results come in person order, so the next one is
    // found beside it.
    struct ConfirmHint_t
    {
        qlonglong deviceId = 0;
        bool placed = false;
        std::map<uint32_t, boost::container::flat_map<int64_t, int>>::iterator next;
    };
    bool TakePersonDownResult(const PersonDownResult_t& result, ConfirmHint_t* hint = nullptr);
    // Every confirmation of the running download into m_mapPersonResults.
    void SettlePersonResults();
    // The running download's results and answered devices forgotten.
    void ForgetPersonResults();
    void NotePersonConfirmed(qlonglong deviceId, ulong personCode, ConfirmHint_t* hint = nullptr);
    void CopyErrorPersonPicture(MeridModel::_PERSON& person, const QString& folder);
    void CopyFileW(const QString& source, const QString& destination);
    // Declared after the device-person connection, so that it has written all before the connection goes.
    DevicePersonWriter m_devicePersonWriter{m_devicePersonDb, m_devicePersonMutex};

    // ----- failures and retry -----
    friend class TestAuthorityFailures;
    // The start-up part of the daily retry: its moment and, when it runs, its timer.
    void StartTimedRetry();
    // A select of the thirteen task columns followed by rest (its WHERE, ORDER and LIMIT).
    ACSSQLite3Statement PrepareTaskSelect(const char* rest);
    // The failure rows of a finished task of several objects, one per object.
    void SaveObjectResults(const RightDownTask_t& task);
    // The failure rows of the kind (with the listed TaskIDs unless all) as one task to run again; false
    // when there is none.
    bool MakeRetryTask(int kind, const std::vector<uint32_t>* taskIds, RightDownTask_t& task);
    bool RetryAllKinds(const std::vector<uint32_t>* taskIds);
    // The retry moment at that time of day, on date, moved to the next day when its minute is past.
    QDateTime RetryMomentAt(const QDate& date, const QTime& time) const;
    std::function<QDateTime()> m_clock = [] { return QDateTime::currentDateTime(); };

    // ----- anti-passback to one device -----
    // The per-door switching of a rule for a device outside the expand list.
    void SwitchAntiPassBackDoors(int64_t deviceId, int doorCount, const std::array<bool, 32>* flags, bool enable);
    // The routes, then the door switches, of a rule for a device outside the expand list.
    void WriteAntiPassBackRoutes(const Nexa::AcsAntiPassBack_t& rule, int doorCount);
    // One write of the running rule, sent with the result sent: its answer (event answerEvent from the
    // device, about that index, -1 for any) is expected; a write that could not be sent fails the rule.
    void SendRuleWrite(int32_t answerEvent, int64_t deviceId, int sent, int32_t index = -1);
    // The end of the running rule: true when the controller took every write of it. A stop waits for no
    // answer: only a refusal already taken counts then.
    bool WaitRuleAnswers();

    // ----- interlocks and remote checks -----
    // The rule row of an interlock, and its queue rows (none for a rule without queues).
    bool InsertMultiDoorRow(const Nexa::AcsMultiDoorLock_t& rule, const QString& operatorTime);
    bool InsertMultiDoorQueues(const Nexa::AcsMultiDoorLock_t& rule, const QString& operatorTime);
    bool InsertRemoteCheckRow(const Nexa::AcsRemoteCheck_t& rule, const QString& operatorTime);
    // Whether the access-control logic can take a rule for the device now (online, known, a logic module);
    // doorCount is the device's number of doors then.
    bool CanSendRuleTo(int64_t deviceId, int& doorCount);
    // The rule caches; the download is handed pointers into them, so they stay put while it runs.
    std::vector<Nexa::AcsMultiDoorLock_t> m_vecMultiDoors;
    std::vector<Nexa::AcsRemoteCheck_t> m_vecRemoteChecks;

    // ----- anti-passback rules -----
    // The route rows of a rule, one multi-row insert; true also for a rule without routes.
    bool InsertAntiPassBackRoutes(const Nexa::AcsAntiPassBack_t& rule, const QString& operatorTime);
    bool InsertAntiPassBackRow(const Nexa::AcsAntiPassBack_t& rule, const QString& operatorTime);
    std::vector<Nexa::AcsAntiPassBack_t> m_vecAntiPassBacks;

    // ----- first-card and multi-card rules -----
    int InsertFirstEnterRow(const Nexa::AcsFirstEnterCard_t& rule);
    // Group row (insert or update) and its members, inside the caller's transaction; false on a failure.
    bool WriteMultiCardUserGroup(const Nexa::AcsMultiCardOpenDoorUserGroup_t& group, bool exists,
                                 const QString& now);
    bool InsertMultiCardMembers(const Nexa::AcsMultiCardUserGroupUserVector& members, const QString& now);
    int InsertMultiCardRow(const Nexa::AcsMultiCard_t& rule);
    std::vector<Nexa::AcsFirstEnterCard_t> m_vecFirstEnters;
    std::vector<Nexa::AcsMultiCard_t> m_vecMultiCards;
    std::vector<Nexa::AcsMultiCardOpenDoorUserGroup_t> m_vecMultiCardGroups;

    // ----- time zones and slots -----
    // The zone's row on the device: its key, count and slot; false when it has none.
    struct DeviceSlotRow
    {
        long long key = 0;
        int useNumber = 0;
        int seq = 0;
    };
    bool ReadDeviceSlotRow(uint32_t timeZoneId, int64_t deviceId, DeviceSlotRow& row);
    // The reference of AddDeviceTimeZoneRef; slot is the slot the zone then holds (0 when it holds none).
    int TakeDeviceSlot(uint32_t timeZoneId, int64_t deviceId, int& slot);
    // The lowest released slot of the device with its row's key (false when none), and the highest slot
    // in use (0 when none) among the rows of zones other than exceptZone (0: every zone).
    bool ReadFreeDeviceSlot(int64_t deviceId, int& seq, long long& key);
    int ReadHighestDeviceSlot(int64_t deviceId, uint32_t exceptZone);
    // The zone's days as new ACS_TIME rows with consecutive new TimeIDs, in one statement (none without days).
    bool InsertTimeZoneDays(const TimeZone_t& zone);
    static bool IsAllDayZone(uint32_t timeZoneId) { return timeZoneId == 0 || timeZoneId == 255; }
    // Runs a statement of one bound id (?1, read as often as needed); false when it failed.
    bool ExecuteWithId(const char* sql, long long id);
    QList<TimeZone_t> m_listTimeZones;

    // ----- door groups -----
    friend class TestAuthorityDoorGroups;
    // Now as the door-group tables store it.
    static QByteArray DoorGroupTimeStamp();
    bool DoorGroupExists(uint32_t doorGroupId);
    // The steps of one save in one transaction; the keys they used are taken from the table's counter
    // only when the save is kept. False, with nothing written, when a step or the commit failed.
    bool RunDoorGroupSave(const char* keyTable, const std::function<bool(int32_t& keysUsed)>& steps);
    int InsertDoorGroupRow(const DoorGroup_t& group);
    // The statements of the door and person saves, without a transaction of their own; each returns
    // false at the first failed statement and counts the keys it used.
    bool WriteDoorGroupDoors(uint32_t doorGroupId, const std::vector<DoorGroupDoor_t>& doors, bool inStep,
                             int32_t& keysUsed);
    bool MarkDoorGroupDoorsDeleted(uint32_t doorGroupId, const std::vector<DoorGroupDoor_t>& doors);
    bool WriteDoorGroupUsers(uint32_t doorGroupId, std::vector<DoorGroupUser_t>& users, int32_t& keysUsed);
    bool MarkDoorGroupUsersDeleted(uint32_t doorGroupId, const std::vector<DoorGroupUser_t>& users);
    // OperatorType 2 on the group's in-step person (door) rows.
    bool MarkDoorGroupRowsChanged(const char* table, uint32_t doorGroupId);
    std::vector<DoorGroup_t> m_vecDoorGroups;

    // ----- holiday download -----
    // The holiday door mask of the device's first row; false when the device has no row.
    bool ReadDeviceHolidayMask(int64_t deviceId, uint32_t& mask);
    bool StoreDeviceHolidayMask(int64_t deviceId, uint32_t mask);
    // A row with the next key; counted rows (holiday references) start at UseNumber 1, device rows have none.
    bool InsertDeviceHolidayRow(int64_t deviceId, uint32_t holidayId, uint32_t mask, bool counted);
    // DownHolidaysToDevice under a hidden progress, which the finished task ends (a failed one here).
    bool DownHolidaysUnderProgress(QList<Holiday_t> holidays, int64_t deviceId, uint32_t mask, int operation);
    // The stored time zones of the slot list's entries that hold a slot, copied; with takeSlots only those
    // that took a reference on the device.
    QList<Nexa::AcsTimeZone_t> SlotListTimeZones(int64_t deviceId, const QString& slotList, bool takeSlots);
    // The time zones to the device as one task of type 15; true when there is nothing to send.
    bool DownTimeZonesToDevice(int64_t deviceId, QList<Nexa::AcsTimeZone_t>& zones, bool withProgress);

    // ----- full re-synchronisation -----
    // The steps of a full re-synchronisation of the one job's controller, each true when it succeeded.
    // ResyncDevice is false only when a stop request ended it early; errorText takes a line per failure.
    bool ResyncDevice(std::vector<DeviceDownJob_t>& jobs, QString& errorText);
    bool ResyncPersons(std::vector<DeviceDownJob_t>& jobs);
    bool ResyncTimeZones(const std::vector<DeviceDownJob_t>& jobs);
    bool ResyncAntiPassBacks(qlonglong deviceId, bool expandList);
    bool ResyncInterlocks(const std::vector<DeviceDownJob_t>& jobs, bool expandList);
    bool ResyncFirstEnters(const std::vector<DeviceDownJob_t>& jobs);
    bool ResyncMultiCards(const std::vector<DeviceDownJob_t>& jobs);
    bool ResyncRemoteChecks(const std::vector<DeviceDownJob_t>& jobs);
    // One download of task type 0 of the records to the jobs, waited for.
    bool RunResyncStep(const std::vector<DeviceDownJob_t>& jobs, const std::vector<void*>& records, int jobType);

    // ----- a person's door groups -----
    // The in-step doors (0) of the door groups marked changed (2); false at the first failed statement.
    bool MarkDoorsOfGroupsChanged(const std::vector<uint32_t>& doorGroupIds);
    std::map<uint32_t, std::vector<uint32_t>> m_mapUserDoorGroups;
};

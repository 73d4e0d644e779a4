// The full re-synchronisation of one controller: what it holds is cleared and written again, its persons
// first, then the time zones it holds slots for and every rule kind it takes. Each step is a download of its
// own; a failed step leaves its line and the next one still runs, so the controller gets all it can.
#include "ACS/ACSAuthorityManager/rightmanageranalyse.h"

#include "ACS/ACSAuthorityManager/Download/acsrightdownload.h"
#include "ACS/ACSAuthorityManager/acsmultidoorlock.h"
#include "ACS/ACSAuthorityManager/acsrulerecords.h"
#include "meridlogic/ilogicmodules.h"
#include "meridlogic/meridlogicrecords.h"
#include "meridmodel/acstreemodelexpand.h"
#include "wkl/dprintlog.h"

namespace {
const QString kLineEnd = QStringLiteral("\r\n");
constexpr int32_t kDeletedOperation = 3;
// A centralised controller keeps three interlocks and three anti-passback groups.
constexpr int32_t kCentralRuleSlots = 3;
// The controller needs a moment after each interlock written through the logic.

// A switched-off record in place of the rules a controller may still hold.
Nexa::AcsAntiPassBack_t EmptyAntiPassBack(qlonglong deviceId, int32_t doorIndex, int32_t type)
{
    Nexa::AcsAntiPassBack_t rule;
    rule.DeviceID = deviceId;
    rule.DoorIdx = doorIndex;
    rule.AntiPassBackType = type;
    rule.Enable = 0;
    Nexa::AcsAntiPassBackRoute_t route;
    route.vecReaders.push_back(1);
    route.nReaderCount = 1;
    rule.vecRoutes.push_back(route);
    return rule;
}

Nexa::AcsMultiDoorLock_t EmptyInterlock(qlonglong deviceId, int32_t lockIndex, int32_t lockType)
{
    Nexa::AcsMultiDoorLock_t lock;
    lock.DeviceID = deviceId;
    lock.MultiDoorLockIdx = lockIndex;
    lock.Enable = 0;
    lock.OperatorType = kDeletedOperation;
    lock.LockType = lockType;
    return lock;
}

// The cached rules of that controller, copied: the editors may change the caches while a step waits.
template <typename Rule>
std::vector<Rule> RulesOfDevice(const std::vector<Rule>& cached, qlonglong deviceId)
{
    std::vector<Rule> rules;
    for (const Rule& rule : cached) {
        if (rule.DeviceID == deviceId)
            rules.push_back(rule);
    }
    return rules;
}

template <typename Record>
std::vector<void*> Pointers(std::vector<Record>& records)
{
    std::vector<void*> pointers;
    pointers.reserve(records.size());
    for (Record& record : records)
        pointers.push_back(&record);
    return pointers;
}
} // namespace

bool RightManagerAnalyse::RightDataDownDevice(QWidget* parent, qlonglong deviceId, QString& errorText)
{
    BeginDownloadProgress(parent, QString(), QString(), true);
    errorText.clear();
    std::vector<DeviceDownJob_t> jobs;
    BuildDeviceJob(jobs, deviceId, 0, false);
    if (jobs.empty() || !m_pDownload) {
        errorText += tr("Device Off") + kLineEnd;
        EndDownloadProgress(QString());
    } else if (!ResyncDevice(jobs, errorText)) {
        // Stopped: the steps not run leave no line.
        EndDownloadProgress(QString());
        if (errorText.endsWith(kLineEnd))
            errorText.chop(kLineEnd.size());
        return false;
    }

    if (errorText.isEmpty())
        return true;
    wkl::DPrintLog::instance()->Log(__FILE__, __LINE__, "RightManagerAnalyse::RightDataDownDevice", "", 6,
                                    "RightDataDownDevice failed, error = %s", errorText.toUtf8().constData());
    errorText.chop(kLineEnd.size());
    return false;
}

bool RightManagerAnalyse::ResyncDevice(std::vector<DeviceDownJob_t>& jobs, QString& errorText)
{
    const qlonglong deviceId = jobs.front().lDeviceID;
    const bool asg = m_treeExpand && m_treeExpand->IsAsg(deviceId);
    const bool expandList = m_treeExpand && m_treeExpand->DeviceIsInExpandList(deviceId);
    auto note = [&errorText](bool ok, const QString& line) {
        if (!ok)
            errorText += line + kLineEnd;
    };

    note(ResyncPersons(jobs), tr("Sync user right failure!"));
    if (m_bStop)
        return false;
    note(ResyncTimeZones(jobs), tr("Sync time group failure!"));
    if (m_bStop)
        return false;
    note(ResyncAntiPassBacks(deviceId, expandList), tr("Sync antipassback failure!"));
    if (m_bStop)
        return false;
    if (!asg) {
        note(ResyncInterlocks(jobs, expandList), tr("Sync multidoorlock failure!"));
        if (m_bStop)
            return false;
    }
    if (!asg && !expandList) {
        note(ResyncFirstEnters(jobs), tr("Sync firstentercard failure!"));
        if (m_bStop)
            return false;
    }
    if (!asg) {
        note(ResyncMultiCards(jobs), tr("Sync multicard failure!"));
        if (m_bStop)
            return false;
    }
    note(ResyncRemoteChecks(jobs), tr("Sync remotecheck failure!"));
    EndDownloadProgress(QString());
    return true;
}

bool RightManagerAnalyse::RunResyncStep(const std::vector<DeviceDownJob_t>& jobs, const std::vector<void*>& records,
                                        int jobType)
{
    // Type 0: the task's messages decide its end, and no failure row is kept for a re-synchronisation.
    const int32_t taskId = CreateDownTask(nullptr, 0);
    m_pDownload->RightDataDownData(jobs, records, jobType);
    return WaitTaskFinish(taskId);
}

bool RightManagerAnalyse::ResyncPersons(std::vector<DeviceDownJob_t>& jobs)
{
    // The worker wipes the controller's cards, passwords and faces before it writes the members.
    SetJobsClearFirst(jobs, 1);
    QueryDeviceRights(jobs.front().lDeviceID);
    const int32_t taskId = CreateDownTask(nullptr, 0);
    m_pDownload->RightDataDownPerson(jobs, m_vecUserRightItems);
    const bool ok = WaitTaskFinish(taskId);
    SetJobsClearFirst(jobs, 0);
    m_vecUserRightItems.clear();
    return ok;
}

bool RightManagerAnalyse::ResyncTimeZones(const std::vector<DeviceDownJob_t>& jobs)
{
    // Loaded when no editor did yet; copies, as the editors may change the cache while the step waits.
    QList<Nexa::AcsTimeZone_t> cached;
    GetTimeZoneList(cached);
    std::vector<Nexa::AcsTimeZone_t> zones;
    const QList<uint32_t> slotted = jobs.front().mapTimeZoneSeq.keys();
    for (uint32_t timeZoneId : slotted) {
        if (const Nexa::AcsTimeZone_t* zone = FindTimeZone(timeZoneId))
            zones.push_back(*zone);
    }
    if (zones.empty())
        return true;
    return RunResyncStep(jobs, Pointers(zones), RightDownTask_t::TypeTimeZone);
}

bool RightManagerAnalyse::ResyncAntiPassBacks(qlonglong deviceId, bool expandList)
{
    std::vector<Nexa::AcsAntiPassBack_t> cached;
    GetAntiPassBacks(cached);
    const std::vector<Nexa::AcsAntiPassBack_t> rules = RulesOfDevice(cached, deviceId);
    // Every rule is sent; one that did not go fails the step, whatever the rules after it did.
    bool ok = true;
    for (const Nexa::AcsAntiPassBack_t& rule : rules) {
        ok = DownAntiPassBackToDevice(rule) && ok;
        if (m_bStop)
            return ok;
    }
    if (!rules.empty())
        return ok;
    // Nothing of this controller is stored: switched-off records clear what it may still hold.
    if (!expandList)
        return DownAntiPassBackToDevice(EmptyAntiPassBack(deviceId, 0, 0));
    for (int32_t door = 0; door < kCentralRuleSlots && !m_bStop; ++door) {
        if (!DownAntiPassBackToDevice(EmptyAntiPassBack(deviceId, door, 1)))
            return false;
    }
    return true;
}

bool RightManagerAnalyse::ResyncInterlocks(const std::vector<DeviceDownJob_t>& jobs, bool expandList)
{
    const qlonglong deviceId = jobs.front().lDeviceID;
    std::vector<Nexa::AcsMultiDoorLock_t> cached;
    GetMultiDoors(cached);
    std::vector<Nexa::AcsMultiDoorLock_t> collected;
    bool sent = false;
    // A refused write through the logic fails the step too, not only the device download.
    bool ok = true;
    for (const Nexa::AcsMultiDoorLock_t& lock : cached) {
        if (lock.DeviceID != deviceId)
            continue;
        if (expandList && lock.LockType == 1) {
            ok = DownMultiDoorToDevice(lock) && ok;
            sent = true;
        } else if (!expandList && lock.LockType == 0) {
            collected.push_back(lock);
        }
        if (m_bStop)
            return ok;
    }
    if (!sent && collected.empty()) {
        if (expandList) {
            for (int32_t index = 0; index < kCentralRuleSlots && !m_bStop; ++index)
                ok = DownMultiDoorToDevice(EmptyInterlock(deviceId, index, 1)) && ok;
        } else {
            collected.push_back(EmptyInterlock(deviceId, 0, 0));
        }
    }
    if (collected.empty() || m_bStop)
        return ok;
    return RunResyncStep(jobs, Pointers(collected), RightDownTask_t::TypeMultiDoor) && ok;
}

bool RightManagerAnalyse::ResyncFirstEnters(const std::vector<DeviceDownJob_t>& jobs)
{
    std::vector<Nexa::AcsFirstEnterCard_t> cached;
    GetFirstEnters(cached);
    std::vector<Nexa::AcsFirstEnterCard_t> collected = RulesOfDevice(cached, jobs.front().lDeviceID);
    // Dispatched also without a rule: the step then ends at once, successfully.
    return RunResyncStep(jobs, Pointers(collected), RightDownTask_t::TypeFirstCard);
}

bool RightManagerAnalyse::ResyncMultiCards(const std::vector<DeviceDownJob_t>& jobs)
{
    std::vector<Nexa::AcsMultiCard_t> cached;
    GetMultiCards(cached);
    std::vector<Nexa::AcsMultiCard_t> collected = RulesOfDevice(cached, jobs.front().lDeviceID);
    for (Nexa::AcsMultiCard_t& rule : collected)
        GetMultiCardGroupsOfRule(rule, true);
    if (collected.empty())
        return true;
    return RunResyncStep(jobs, Pointers(collected), RightDownTask_t::TypeMultiCard);
}

bool RightManagerAnalyse::ResyncRemoteChecks(const std::vector<DeviceDownJob_t>& jobs)
{
    std::vector<Nexa::AcsRemoteCheck_t> cached;
    GetRemoteChecks(cached);
    std::vector<Nexa::AcsRemoteCheck_t> collected = RulesOfDevice(cached, jobs.front().lDeviceID);
    if (collected.empty())
        return true;
    return RunResyncStep(jobs, Pointers(collected), RightDownTask_t::TypeRemoteCheck);
}

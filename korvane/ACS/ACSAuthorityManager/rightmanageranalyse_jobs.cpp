#include "ACS/ACSAuthorityManager/rightmanageranalyse.h"

#include <algorithm>

#include <QMutexLocker>

#include "ACS/ACSAuthorityManager/Download/acsrightdownload.h"
#include "ACS/ACSAuthorityManager/doormask.h"
#include "meridlogic/idevicemanager.h"
#include "meridmodel/acstreemodelexpand.h"

namespace {

constexpr int kAccessControllerType = 12;
constexpr uint32_t kAllDayTimeZone = 255;
constexpr int kDeletedRow = 3;

QString SlotCode(int operatorType, int slot)
{
    return QStringLiteral("%1%2").arg(operatorType).arg(slot);
}

// The first row of a device and time zone wins: the all-day entry preset in every job is never replaced.
void EnterTimeZoneSlot(DeviceDownJob_t& job, const ACSSQLite3Query& row)
{
    const uint32_t timeZoneId = static_cast<uint32_t>(row.Int64At(0));
    if (!job.mapTimeZoneSeq.contains(timeZoneId))
        job.mapTimeZoneSeq.insert(timeZoneId, SlotCode(row.IntAt(3), row.IntAt(2)));
}

// Rows of one door in one group follow in table order, so the last row of a door decides it.
void EnterGroupDoor(DeviceDownJob_t& job, const ACSSQLite3Query& row)
{
    const int doorIndex = row.IntAt(2, -1);
    if (doorIndex < 0 || doorIndex >= DoorMask::kDoors)
        return;
    const uint32_t doorGroupId = static_cast<uint32_t>(row.Int64At(0));
    QString mask = DoorMask::FromStored(job.mapDoorGroupDoors.value(doorGroupId));
    DoorMask::SetDoor(mask, doorIndex, row.IntAt(3) != kDeletedRow);
    job.mapDoorGroupDoors.insert(doorGroupId, mask);
}

// Both passes read DeviceID in column 1.
const char kTimeZoneSlotColumns[] =
    "SELECT TimeZoneID, DeviceID, DeviceTimeZoneSEQ, OperatorType FROM ACS_DEVICE_TIMEGROUP WHERE UseNumber > 0";
const char kGroupDoorColumns[] =
    "SELECT IFNULL(g.DoorGroupID, 0), d.DeviceID, d.DoorID, d.OperatorType "
    "FROM ACS_DOOR_GROUP_DOOR d LEFT JOIN ACS_DOOR_GROUP g ON g.DoorGroupID = d.DoorGroupID";

} // namespace

DeviceDownJob_t RightManagerAnalyse::MakeDeviceJob(int64_t deviceId, int32_t mode, bool withDeviceRecords)
{
    DeviceDownJob_t job;
    job.mapTimeZoneSeq.insert(kAllDayTimeZone, SlotCode(0, kAllDayTimeZone));
    job.lDeviceID = deviceId;
    job.nDownMode = mode;
    if (m_treeExpand) {
        job.bFirstChipBsc = m_treeExpand->IsFirstChipBsc(deviceId);
        if (m_treeExpand->DeviceIsInExpandList(deviceId))
            job.nDownMode = 2;
        else if (m_treeExpand->IsSupportFacePhoto(deviceId))
            job.nDownMode = 3;
        else if (m_treeExpand->IsSupportFaceData(deviceId))
            job.nDownMode = 4;
    }
    if (m_deviceManager)
        job.bSupportFingerprint = m_deviceManager->IsSupportFingerprint(deviceId);
    if (withDeviceRecords && m_deviceManager && m_deviceManager->GetDeviceType(deviceId) == kAccessControllerType
        && m_deviceManager->IsDeviceOnline(deviceId))
        LoadDevicePersons(deviceId, job);
    return job;
}

bool RightManagerAnalyse::BuildAllDeviceJobs(int32_t mode)
{
    m_vecDeviceJobs.clear();
    if (!m_deviceManager)
        return true;
    std::vector<int64_t> deviceIds;
    m_deviceManager->GetAllDevices(deviceIds);
    std::map<int64_t, DeviceDownJob_t> jobs;
    for (const int64_t deviceId : deviceIds) {
        MeridLogic::LogicDeviceInfo info;
        if (m_deviceManager->GetDeviceInfo(deviceId, info) != 0)
            continue;
        jobs[deviceId] = MakeDeviceJob(deviceId, mode, true);
    }
    return LoadDeviceSyncState(jobs);
}

bool RightManagerAnalyse::BuildListedDeviceJobs(const std::vector<uint32_t>& deviceIds)
{
    m_vecDeviceJobs.clear();
    if (deviceIds.empty() || !m_deviceManager)
        return true;
    const std::set<uint32_t> listed(deviceIds.begin(), deviceIds.end());
    std::vector<int64_t> known;
    m_deviceManager->GetAllDevices(known);
    std::map<int64_t, DeviceDownJob_t> jobs;
    for (const int64_t deviceId : known) {
        if (!listed.count(static_cast<uint32_t>(deviceId)))
            continue;
        MeridLogic::LogicDeviceInfo info;
        if (m_deviceManager->GetDeviceInfo(deviceId, info) != 0)
            continue;
        jobs[deviceId] = MakeDeviceJob(deviceId, 0, true);
    }
    return LoadDeviceSyncState(jobs);
}

bool RightManagerAnalyse::BuildDeviceJob(std::vector<DeviceDownJob_t>& jobs, int64_t deviceId, int32_t mode,
                                         bool withDeviceRecords)
{
    MeridLogic::LogicDeviceInfo info;
    if (!m_deviceManager || m_deviceManager->GetDeviceInfo(deviceId, info) != 0)
        return true;
    DeviceDownJob_t job = MakeDeviceJob(deviceId, mode, withDeviceRecords);
    job.strDeviceName = QString::fromStdString(info.m_name);

    ACSSQLite3Statement slotRows = m_db.Prepare(
        (QByteArray(kTimeZoneSlotColumns) + " AND DeviceID = ? ORDER BY KID").constData());
    slotRows.BindInt64(1, deviceId);
    for (ACSSQLite3Query rows = slotRows.Query(); !rows.AtEnd(); rows.Next())
        EnterTimeZoneSlot(job, rows);

    ACSSQLite3Statement doors =
        m_db.Prepare((QByteArray(kGroupDoorColumns) + " WHERE d.DeviceID = ? ORDER BY d.KID").constData());
    doors.BindInt64(1, deviceId);
    for (ACSSQLite3Query rows = doors.Query(); !rows.AtEnd(); rows.Next())
        EnterGroupDoor(job, rows);

    jobs.push_back(job);
    return true;
}

bool RightManagerAnalyse::LoadDeviceSyncState(std::map<int64_t, DeviceDownJob_t>& jobs)
{
    const auto jobOfRow = [&jobs](const ACSSQLite3Query& row) -> DeviceDownJob_t* {
        const long long deviceId = row.Int64At(1, -1);
        if (deviceId < 0)
            return nullptr;
        const auto it = jobs.find(deviceId);
        return it == jobs.end() ? nullptr : &it->second;
    };
    if (!jobs.empty()) {
        for (ACSSQLite3Query rows = m_db.QueryText(
                 (QByteArray(kTimeZoneSlotColumns) + " ORDER BY DeviceID, KID").constData());
             !rows.AtEnd(); rows.Next()) {
            if (DeviceDownJob_t* job = jobOfRow(rows))
                EnterTimeZoneSlot(*job, rows);
        }
        for (ACSSQLite3Query rows =
                 m_db.QueryText((QByteArray(kGroupDoorColumns) + " ORDER BY d.DeviceID, d.KID").constData());
             !rows.AtEnd(); rows.Next()) {
            if (DeviceDownJob_t* job = jobOfRow(rows))
                EnterGroupDoor(*job, rows);
        }
    }
    for (const auto& entry : jobs)
        m_vecDeviceJobs.push_back(entry.second);
    return true;
}

void RightManagerAnalyse::SetJobsClearFirst(std::vector<DeviceDownJob_t>& jobs, int32_t value)
{
    for (DeviceDownJob_t& job : jobs)
        job.bClearFirst = value;
}

void RightManagerAnalyse::KeepJobsOfDoorGroups(std::vector<DeviceDownJob_t>& jobs,
                                               const std::vector<uint32_t>& doorGroupIds)
{
    jobs.erase(std::remove_if(jobs.begin(), jobs.end(),
                              [&doorGroupIds](const DeviceDownJob_t& job) {
                                  return std::none_of(doorGroupIds.begin(), doorGroupIds.end(),
                                                      [&job](uint32_t id) { return job.HasDoorGroup(id); });
                              }),
               jobs.end());
}

bool RightManagerAnalyse::DownHolidaysToDevice(QList<Nexa::AcsHoliday_t>& holidays, int64_t deviceId,
                                               int32_t slotValue, int32_t operation)
{
    if (holidays.isEmpty())
        return true;
    std::vector<void*> records;
    for (Nexa::AcsHoliday_t& holiday : holidays) {
        holiday.DeviceHolidaySEQ = slotValue;
        holiday.OperatorType = operation;
        records.push_back(&holiday);
    }
    std::vector<DeviceDownJob_t> jobs;
    if (!BuildDeviceJob(jobs, deviceId, 0, true) || jobs.empty())
        return true;
    // Without the coordinator the task could only run out its wait.
    if (!m_pDownload)
        return false;
    WaitForRunningDownload();
    const int32_t taskId = CreateDownTask(&holidays.first(), RightDownTask_t::TypeHoliday);
    m_pDownload->RightDataDownData(jobs, records, RightDownTask_t::TypeHoliday);
    return WaitTaskFinish(taskId);
}

void RightManagerAnalyse::LoadDevicePersons(qlonglong deviceId, DeviceDownJob_t& job)
{
    m_devicePersonWriter.Flush();
    QMutexLocker lock(&m_devicePersonMutex);
    ACSSQLite3Statement select = m_devicePersonDb.Prepare(
        "SELECT UserCode, MsgType, DeviceRecNo, DoorRight FROM ACS_DEVICE_PERSION WHERE DeviceID = ? "
        "ORDER BY UserCode");
    select.BindInt64(1, deviceId);
    uint32_t personCode = 0;
    int cardRecNo = -1;
    int passwordRecNo = -1;
    bool doorRight = false;
    for (ACSSQLite3Query rows = select.Query(); !rows.AtEnd(); rows.Next()) {
        const uint32_t code = static_cast<uint32_t>(rows.Int64At(0));
        // Rows without a person (code 0) are never handed over, and their record numbers must not pass to
        // the person that follows them.
        if (code != personCode) {
            if (personCode != 0)
                job.SetDeviceRecNo(personCode, cardRecNo, passwordRecNo, doorRight);
            cardRecNo = -1;
            passwordRecNo = -1;
            doorRight = false;
        }
        personCode = code;
        switch (rows.IntAt(1, -1)) {
        case 0:
            cardRecNo = rows.IntAt(2);
            doorRight = rows.Int64At(3) == 1;
            break;
        case 1:
            passwordRecNo = rows.IntAt(2);
            break;
        default:
            break;
        }
    }
    if (personCode != 0)
        job.SetDeviceRecNo(personCode, cardRecNo, passwordRecNo, doorRight);
}

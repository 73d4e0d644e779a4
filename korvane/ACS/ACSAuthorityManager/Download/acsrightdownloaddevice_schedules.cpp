/*
 * Sends time zones to one controller in two forms: a weekly timetable, stored under the slot the
 * job gives the time zone, and a special day, stored under the time zone's own ID together with
 * the doors it applies to. Both forms share the section conversion. They answer true also when the
 * device has nothing to receive, so DownTimeSchedule records a failure just for false, and then
 * goes on with the next record.
 */
#include "ACS/ACSAuthorityManager/Download/acsrightdownloaddevice.h"

#include <algorithm>
#include <mutex>

#include "ACS/ACSAuthorityManager/Download/acsrightdownload.h"
#include "ACS/ACSAuthorityManager/Download/acsrightdownloaddevicelog.h"
#include "ACS/ACSAuthorityManager/Download/acsrightdownloadthread.h"
#include "ACS/ACSAuthorityManager/rightmanageranalyse.h"
#include "meridlogic/idevicemanager.h"
#include "meridmodel/acstreemodelexpand.h"

namespace {

constexpr const char* kScheduleName = "AccessTimeSchedule";
constexpr int kScheduleWaitMs = 5000;
constexpr int kSpecialDayWaitMs = 3000;
constexpr int kWeekTimeZone = 0;
constexpr int kSpecialDayTimeZone = 1;
constexpr int kSpecialDayDoorRoom = 64;

// Seconds are ignored, so a section from 0:00 to 0:00 counts as unused whatever its seconds say.
bool IsEmptySection(const TimeZoneDay_t::Section& section)
{
    return section.nStartHour == 0 && section.nStartMinute == 0 && section.nEndHour == 0 && section.nEndMinute == 0;
}

void PutSection(AcsTimeSection_t& out, const TimeZoneDay_t::Section& section)
{
    out.nEnable = IsEmptySection(section) ? 0 : 1;
    out.nStartHour = section.nStartHour;
    out.nStartMinute = section.nStartMinute;
    out.nStartSecond = section.nStartSecond;
    out.nEndHour = section.nEndHour;
    out.nEndMinute = section.nEndMinute;
    out.nEndSecond = section.nEndSecond;
}

} // namespace

void ACSRightDownloadDevice::DownTimeSchedule(const std::vector<void*>& records, int)
{
    for (void* pointer : records) {
        // Not const, because the weekly form writes the seconds back into the record.
        auto* timeZone = static_cast<Nexa::AcsTimeZone_t*>(pointer);
        if (!timeZone)
            continue;
        // Stays true for a type that is neither of the two, so such a record is passed over
        // without failing the phase.
        bool sent = true;
        if (timeZone->TimeZoneType == kWeekTimeZone)
            sent = DownWeekSchedule(*timeZone);
        else if (timeZone->TimeZoneType == kSpecialDayTimeZone)
            sent = DownSpecialDaySchedule(*timeZone);
        if (!sent)
            m_nSuccess = 0;
    }
}

bool ACSRightDownloadDevice::DownWeekSchedule(Nexa::AcsTimeZone_t& timeZone)
{
    const int slot = m_pJob ? m_pJob->TimeZoneSlot(timeZone.TimeZoneID) : 0;
    // A time zone without a slot in this job is not written, and that is no failure.
    if (slot <= 0)
        return true;
    TimeScheduleCfg_t schedule;
    if (!timeZone.TimeZoneName.isEmpty()) {
        schedule.nNamePresent = 1;
        CopyLocal8BitField(schedule.szName, sizeof(schedule.szName), timeZone.TimeZoneName);
    }
    // The record is shared by the devices served at once, and each of them writes the seconds into it.
    {
        // One mutex for all downloaders, since it is static in the function. It covers the copying
        // as well as the change, and is released before the slow write to the device.
        static std::mutex recordsMutex;
        std::lock_guard<std::mutex> lock(recordsMutex);
        for (TimeZoneDay_t& day : timeZone.vecDays) {
            // The index selects the row in schedule.days, so a day outside 0 to 6 must be dropped.
            if (day.WeekIndex < 0 || day.WeekIndex > 6)
                continue;
            for (int k = 0; k < 4; ++k) {
                // The stored day keeps no seconds: a section runs to the end of its last minute.
                TimeZoneDay_t::Section& section = day.sections[k];
                // Must come before PutSection, which copies the seconds. An end of 18:30 becomes
                // 18:30:59, while an end of 0:00 keeps second 0.
                section.nEndSecond = section.nEndHour != 0 || section.nEndMinute != 0 ? 59 : 0;
                section.nStartSecond = 0;
                PutSection(schedule.days[day.WeekIndex][k], section);
            }
        }
    }
    // Slots count from 1 and the device's schedules from 0: slot 1 is written at index 0.
    return WriteConfig(kScheduleName, slot - 1, &schedule, sizeof(schedule), kScheduleWaitMs) != 0;
}

bool ACSRightDownloadDevice::DownSpecialDaySchedule(const Nexa::AcsTimeZone_t& timeZone)
{
    SpecialDayScheduleCfg_t schedule;
    CopyLocal8BitField(schedule.szName, sizeof(schedule.szName), timeZone.TimeZoneName);
    schedule.nEnable = timeZone.SpecialDayScheduleEnable ? 1 : 0;
    for (const TimeZoneDay_t& day : timeZone.vecDays)
        for (int k = 0; k < 4; ++k)
            PutSection(schedule.sections[k], day.sections[k]);
    std::vector<int32_t> doors;
    // False means that no door list could be made for this device, for example because it does not
    // support face photos; nothing is sent then.
    if (!SpecialDayDoors(doors))
        return true;
    schedule.nDoorCount = static_cast<int32_t>(doors.size());
    // Fits because SpecialDayDoors stops at kSpecialDayDoorRoom entries.
    std::copy(doors.begin(), doors.end(), schedule.doors);
    return NetSdk_SetDevConfigByType(FreshLoginHandle(), kNetSdkConfigSpecialDaySchedule,
                                     static_cast<int>(timeZone.TimeZoneID), &schedule, sizeof(schedule),
                                     kSpecialDayWaitMs, 0, nullptr) != 0;
}

// Collects the channel numbers of the device's doors whose reader is enabled. True with an empty
// list is possible, and the schedule is then sent with a door count of 0.
bool ACSRightDownloadDevice::SpecialDayDoors(std::vector<int32_t>& doors)
{
    ACSRightDownload* coordinator = m_worker ? m_worker->Coordinator() : nullptr;
    MeridLogic::IDeviceManager* devices = coordinator ? coordinator->DeviceManager() : nullptr;
    MeridModel::ACSTreeModelExpand* treeExpand = coordinator ? coordinator->TreeExpand() : nullptr;
    // Past this check the coordinator is known to exist, since both pointers come from it.
    if (!devices || !treeExpand || !treeExpand->IsSupportFacePhoto(m_lDeviceID))
        return false;
    MeridLogic::LogicDeviceInfo info;
    if (devices->GetDeviceInfo(m_lDeviceID, info) != 0)
        return false;
    const RightManagerAnalyse* authority = coordinator->Authority();
    for (int64_t channelId : info.m_channelIds) {
        MeridLogic::ChannelRecord channel;
        if (devices->GetChannel(channelId, channel) != 0 || channel.m_kind != MeridLogic::ChannelDoor)
            continue;
        MeridModel::_AcsReaderInfo reader;
        if (authority)
            static_cast<void>(authority->GetDoorReaderInfo(static_cast<uint64_t>(channel.m_id), reader));
        // Decides by the flag alone; the lookup's result is dropped, and without an authority the
        // reader keeps its initial value.
        if (!reader.bEnable)
            continue;
        // Tested after the filters, so exactly 64 matching doors pass without a warning and the
        // 65th ends the search; the first 64 are still used.
        if (static_cast<int>(doors.size()) == kSpecialDayDoorRoom) {
            DOWNLOAD_DEVICE_LOG(4, "DownTimeSchedule", "Device name:%s,more than %d doors for a special day.",
                                m_strDeviceName.toLocal8Bit().constData(), kSpecialDayDoorRoom);
            break;
        }
        doors.push_back(channel.m_number);
    }
    return true;
}

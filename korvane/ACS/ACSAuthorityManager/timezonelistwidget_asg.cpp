// Special-day zones sent straight to the gate-lane (ASG) devices and taken off them again, and the
// devices' answers counted as the zone's use on the device that answered.
#include "ACS/ACSAuthorityManager/timezonelistwidget.h"

#include <vector>

#include "ACS/ACSAuthorityManager/rightmanageranalyse.h"
#include "meridlogic/idevicemanager.h"
#include "meridlogic/meridlogicrecords.h"
#include "meridmodel/acstreemodelexpand.h"
#include "orbsdk/iorbsdkmodules.h"
#include "orbsdk/orbsdkacsconfig.h"

void TimeZoneListWidget::FillAsgTimeZone(OrbSdk::DevSetACSTimeZone* asg, const Nexa::AcsTimeZone_t& zone, bool enable)
{
    const int32_t on = enable ? 1 : 0;
    asg->nTimeZoneID = static_cast<int32_t>(zone.TimeZoneID);
    asg->strName = zone.TimeZoneName.toUtf8().toStdString();
    asg->nEnable = on;
    asg->nHolidayIndex = zone.HolidayIndex - 1;
    asg->nSectionMode = 1;
    for (int k = 0; k < OrbSdk::DevSetACSTimeZone::kSectionCount; ++k) {
        OrbSdk::ACSTimeSection& section = asg->stuSections[k];
        section.nEnable = on;
        // Only the first day reaches a gate lane: a special-day zone has no other.
        if (zone.vecDays.empty())
            continue;
        const TimeZoneDay_t::Section& day = zone.vecDays.front().sections[k];
        section.nStartHour = day.nStartHour;
        section.nStartMinute = day.nStartMinute;
        section.nStartSecond = day.nStartSecond;
        section.nEndHour = day.nEndHour;
        section.nEndMinute = day.nEndMinute;
        section.nEndSecond = day.nEndSecond;
    }
    asg->nDoorCount = 0;
}

namespace {
// The door indexes of the device's door channels.
std::vector<int32_t> DoorIndexes(MeridLogic::IDeviceManager* devices, int64_t deviceId)
{
    std::vector<int32_t> doors;
    std::vector<int64_t> channels;
    devices->GetDeviceChannels(deviceId, channels);
    for (int64_t channelId : channels) {
        MeridLogic::ChannelRecord channel;
        if (devices->GetChannel(channelId, channel) == 0 && channel.m_kind == MeridLogic::ChannelDoor)
            doors.push_back(channel.m_number);
    }
    return doors;
}
} // namespace

void TimeZoneListWidget::DownSpecialTimeZoneDirect(const Nexa::AcsTimeZone_t& stuTimeZone)
{
    if (!m_pDevConfig || !m_services.deviceManager || !m_services.treeExpand)
        return;
    std::vector<MeridLogic::LogicDeviceInfo> devices;
    m_services.deviceManager->GetDeviceMap(devices);
    for (const MeridLogic::LogicDeviceInfo& device : devices) {
        if (!m_services.treeExpand->IsAsg(device.m_id))
            continue;
        auto* asg = new OrbSdk::DevSetACSTimeZone;
        FillAsgTimeZone(asg, stuTimeZone, true);
        // The object's door list is fixed; doors beyond it are left out rather than written past its end.
        for (int32_t door : DoorIndexes(m_services.deviceManager, device.m_id)) {
            if (!asg->AppendDoor(door))
                break;
        }
        // Sent also without doors; the answer comes later.
        m_pDevConfig->DownloadTimeZone(device.m_id, asg);
        asg->Release();
    }
}

void TimeZoneListWidget::RemoveSpecialTimeZoneDirect(const Nexa::AcsTimeZone_t& zone)
{
    if (!m_pDevConfig || !m_services.deviceManager || !m_services.treeExpand)
        return;
    auto* asg = new OrbSdk::DevSetACSTimeZone;
    FillAsgTimeZone(asg, zone, false);
    std::vector<MeridLogic::LogicDeviceInfo> devices;
    m_services.deviceManager->GetDeviceMap(devices);
    for (const MeridLogic::LogicDeviceInfo& device : devices) {
        if (!m_services.treeExpand->IsAsg(device.m_id))
            continue;
        const size_t doors = DoorIndexes(m_services.deviceManager, device.m_id).size();
        for (size_t door = 0; door < doors; ++door) {
            asg->nDoorCount = 0;
            m_pDevConfig->DownloadTimeZone(device.m_id, asg);
        }
    }
    asg->Release();
}

int TimeZoneListWidget::OnDevConfigMessage(int /*reserved*/, OrbSdk::ORBSDKCBMessage* message, void* user)
{
    auto* page = static_cast<TimeZoneListWidget*>(user);
    if (!page || !message || message->nMsgType != OrbSdk::ORBSDK_MSG_DEVCONFIG_ACS_TIMEZONE)
        return 0;
    auto* answer = dynamic_cast<OrbSdk::ORBSDKDevConfigMsg*>(message);
    if (!answer || !answer->pConfig)
        return 0;
    OrbSdk::DevConfigEx_Base* copy = answer->pConfig->Clone();
    const auto* sent = dynamic_cast<const OrbSdk::DevSetACSTimeZone*>(copy);
    const int enable = sent ? sent->nEnable : 0;
    // The answer names its zone: the page may show another one by the time it arrives.
    const quint32 zoneId = sent ? static_cast<quint32>(sent->nTimeZoneID) : 0;
    copy->Release();
    // Nothing of the page or the database is touched on this thread.
    QMetaObject::invokeMethod(page, "OnAsgTimeZoneResult", Qt::QueuedConnection, Q_ARG(qint64, answer->DeviceId()),
                              Q_ARG(int, answer->nResult), Q_ARG(int, enable), Q_ARG(quint32, zoneId));
    return 0;
}

void TimeZoneListWidget::OnAsgTimeZoneResult(qint64 deviceId, int result, int enable, quint32 zoneId)
{
    if (result != 0 || enable == 0 || zoneId == 0 || !m_services.rightManager)
        return;
    m_services.rightManager->AddDeviceTimeZoneRef(zoneId, deviceId);
}

// A new holiday sent straight to the gate-lane (ASG) devices, and their answers recorded on the doors of
// the device that answered.
#include "ACS/ACSAuthorityManager/holidaylistwidget.h"

#include <vector>

#include "ACS/ACSAuthorityManager/rightmanageranalyse.h"
#include "meridlogic/idevicemanager.h"
#include "meridlogic/meridlogicrecords.h"
#include "meridmodel/acstreemodelexpand.h"
#include "orbsdk/iorbsdkmodules.h"
#include "orbsdk/orbsdkacsconfig.h"

namespace {
// A period's day and time of day as the device takes them.
void SetPeriodTime(OrbSdk::ACSDateTime& at, const QDate& date, int hour, int minute, int second)
{
    at.nYear = date.year();
    at.nMonth = date.month();
    at.nDay = date.day();
    at.nHour = hour;
    at.nMinute = minute;
    at.nSecond = second;
}
} // namespace

void HolidayListWidget::FillAsgHoliday(OrbSdk::DevSetACSHoliday* asg, const Nexa::AcsHoliday_t* holiday, bool enable)
{
    const std::string name = holiday->HolidayName.toUtf8().toStdString();
    asg->nHolidayIndex = static_cast<int32_t>(holiday->HolidayID) - 1;
    asg->nEnable = enable ? 1 : 0;
    asg->strName = name;
    asg->nPeriodCount = 1;
    OrbSdk::ACSHolidayPeriod& period = asg->stuPeriods[0];
    period.strName = name;
    SetPeriodTime(period.stuStart, holiday->HolidayStartDate, 0, 0, 0);
    SetPeriodTime(period.stuEnd, holiday->HolidayEndDate, 23, 59, 59);
}

void HolidayListWidget::DownHolidayToAsg(const Nexa::AcsHoliday_t* stuHoliday)
{
    if (!m_pDevConfig || !stuHoliday || !m_services.deviceManager)
        return;
    std::vector<MeridLogic::LogicDeviceInfo> devices;
    m_services.deviceManager->GetDeviceMap(devices);
    for (const MeridLogic::LogicDeviceInfo& device : devices) {
        if (!m_services.treeExpand || !m_services.treeExpand->IsAsg(device.m_id))
            continue;
        auto* asg = new OrbSdk::DevSetACSHoliday;
        FillAsgHoliday(asg, stuHoliday, true);
        // Only a request that went out gets an answer to wait for.
        if (m_pDevConfig->DownloadHoliday(device.m_id, asg) == 0)
            m_mapAsgPending[device.m_id].append(stuHoliday->HolidayID);
        // The module took its own copy during the call.
        asg->Release();
    }
}

int HolidayListWidget::OnDevConfigMessage(int /*reserved*/, OrbSdk::ORBSDKCBMessage* message, void* user)
{
    auto* page = static_cast<HolidayListWidget*>(user);
    if (!page || !message || message->nMsgType != OrbSdk::ORBSDK_MSG_DEVCONFIG_ACS_HOLIDAY)
        return 0;
    auto* answer = dynamic_cast<OrbSdk::ORBSDKDevConfigMsg*>(message);
    if (!answer)
        return 0;
    // The holiday the answer is about, when it carries the object sent; the page's thread falls back on
    // what it sent to the device otherwise.
    qint64 sentHolidayId = -1;
    if (const auto* sent = dynamic_cast<const OrbSdk::DevSetACSHoliday*>(answer->pConfig))
        sentHolidayId = qint64(sent->nHolidayIndex) + 1;
    // Nothing of the page is touched on this thread: the database and the page's state are the GUI
    // thread's.
    QMetaObject::invokeMethod(page, "OnAsgHolidayResult", Qt::QueuedConnection, Q_ARG(qint64, answer->DeviceId()),
                              Q_ARG(int, answer->nResult), Q_ARG(qint64, sentHolidayId));
    return 0;
}

void HolidayListWidget::OnAsgHolidayResult(qint64 deviceId, int result, qint64 sentHolidayId)
{
    QList<uint32_t>& pending = m_mapAsgPending[deviceId];
    uint32_t holidayId = 0;
    if (sentHolidayId > 0) {
        holidayId = static_cast<uint32_t>(sentHolidayId);
        pending.removeOne(holidayId);
    } else if (!pending.isEmpty()) {
        holidayId = pending.takeFirst();
    }
    if (pending.isEmpty())
        m_mapAsgPending.remove(deviceId);
    if (result != 0 || holidayId == 0 || !m_services.deviceManager || !m_services.rightManager)
        return;
    std::vector<int64_t> channels;
    m_services.deviceManager->GetDeviceChannels(deviceId, channels);
    for (int64_t channelId : channels) {
        MeridLogic::ChannelRecord channel;
        if (m_services.deviceManager->GetChannel(channelId, channel) != 0)
            continue;
        if (channel.m_kind == MeridLogic::ChannelDoor)
            m_services.rightManager->AddDeviceHolidayRef(deviceId, channel.m_number, holidayId);
    }
}

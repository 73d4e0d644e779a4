// The centres page's side of the logic modules: what their events say about the centres, and the statuses
// the cards take from it.
#include "VideoTalk/videotalksupervisorwidget.h"

#include <cstring>

#include "VideoTalk/videotalksupervisorcard.h"
#include "meridlogic/idevicemanager.h"
#include "meridlogic/ilogicmodules.h"
#include "meridlogic/meridlogicevents.h"
#include "meridlogic/videotalkrecords.h"
#include "meridlogic/videotalkserverrecords.h"

namespace {
constexpr int kDeviceModule = 1;
constexpr int kAlarmModule = 3;
constexpr int kIntercomModule = 5;

QString CallNumber(const MeridLogic::LogicEvent* event)
{
    return QString::fromStdString(static_cast<const MeridLogic::VideoTalkCallEvent*>(event)->m_number);
}
} // namespace

int VideoTalkSupervisorWidget::ResponseEvent(const MeridLogic::LogicEvent* event)
{
    if (event == nullptr || event->m_module != kDeviceModule)
        return 0;
    if (event->m_eventId == MeridLogic::EventDeviceModified && event->m_result == 0)
        emit SignalModifyDevice(static_cast<const MeridLogic::DeviceChangedEvent*>(event)->m_deviceId);
    return 0;
}

int VideoTalkSupervisorWidget::NotifyEvent(const MeridLogic::LogicEvent* event)
{
    if (event == nullptr)
        return 0;
    switch (event->m_module) {
    case kDeviceModule:
        if (event->m_eventId == MeridLogic::EventDeviceOnlineStateChanged) {
            const auto* state = static_cast<const MeridLogic::DeviceOnlineStateChangedEvent*>(event);
            emit SignalDeviceOnline(state->m_deviceId, state->m_online);
        }
        break;
    case kAlarmModule:
        if (event->m_eventId == MeridLogic::EventAlarmInputAlarm) {
            // Only a centre whose calls began or ended; door stations' and alarm hosts' alarms are not ours.
            const auto* alarm = static_cast<const MeridLogic::AlarmInputAlarmEvent*>(event);
            if (alarm->m_payloadKind == MeridLogic::kAlarmPayloadCentreIdle) {
                const size_t length = strnlen(alarm->m_extraText, sizeof(alarm->m_extraText));
                emit SignalUpdateIdleStatus(QString::fromUtf8(alarm->m_extraText, int(length)));
            }
        }
        break;
    case kIntercomModule:
        switch (event->m_eventId) {
        case MeridLogic::EventSupervisorsChanged:
            emit SignalUpdateSupervisor();
            break;
        case MeridLogic::EventUserRegistered:
            emit SignalUpdateRegisterStatus(CallNumber(event), true);
            break;
        case MeridLogic::EventUserUnregistered:
            emit SignalUpdateRegisterStatus(CallNumber(event), false);
            break;
        case MeridLogic::EventCallHungUp:
            emit SignalUpdateIdleStatus(CallNumber(event));
            break;
        default:
            break;
        }
        break;
    default:
        break;
    }
    return 0;
}

bool VideoTalkSupervisorWidget::IsRegistered(const QString& number) const
{
    return m_services.videoTalk && m_services.videoTalk->IsSupervisorRegistered(number.toStdString());
}

bool VideoTalkSupervisorWidget::IsDeviceOnline(int64_t deviceId) const
{
    return m_services.deviceManager && m_services.deviceManager->IsDeviceOnline(deviceId);
}

int64_t VideoTalkSupervisorWidget::DeviceOfNumber(const QString& number) const
{
    if (!m_services.videoTalk)
        return -1;
    return m_services.videoTalk->GetDeviceIdByNumber(MeridLogic::VideoTalkUserDevice, number.toStdString());
}

bool VideoTalkSupervisorWidget::DeviceName(int64_t deviceId, QString& name) const
{
    MeridLogic::LogicDeviceInfo info;
    if (!m_services.deviceManager || m_services.deviceManager->GetDeviceInfo(deviceId, info) != 0)
        return false;
    name = QString::fromStdString(info.m_name);
    return true;
}

int VideoTalkSupervisorWidget::StatusOfReachable(const QString& number, int64_t deviceId) const
{
    if (!IsDeviceOnline(deviceId))
        return VideoTalkSupervisorCard::StatusOffline;
    return m_services.videoTalk->IsUserIdle(number.toStdString()) ? VideoTalkSupervisorCard::StatusOnline
                                                                   : VideoTalkSupervisorCard::StatusBusy;
}

void VideoTalkSupervisorWidget::OnUpdateIdleStatus(QString number)
{
    int status = VideoTalkSupervisorCard::StatusOffline;
    if (IsRegistered(number))
        status = StatusOfReachable(number, DeviceOfNumber(number));
    for (VideoTalkSupervisorCard* card : m_listCards) {
        if (card->GetNumber() == number)
            card->SetStatus(status);
    }
}

void VideoTalkSupervisorWidget::OnUpdateRegisterStatus(QString number, bool registered)
{
    int status = VideoTalkSupervisorCard::StatusOffline;
    if (registered && m_services.videoTalk)
        status = StatusOfReachable(number, DeviceOfNumber(number));
    for (VideoTalkSupervisorCard* card : m_listCards) {
        if (card->GetNumber() == number)
            card->SetStatus(status);
    }
}

void VideoTalkSupervisorWidget::OnDeviceOnline(int64_t deviceId, bool online)
{
    for (VideoTalkSupervisorCard* card : m_listCards) {
        if (card->GetId() != deviceId)
            continue;
        int status = VideoTalkSupervisorCard::StatusOffline;
        if (online && IsRegistered(card->GetNumber()))
            status = m_services.videoTalk->IsUserIdle(card->GetNumber().toStdString())
                         ? VideoTalkSupervisorCard::StatusOnline
                         : VideoTalkSupervisorCard::StatusBusy;
        card->SetStatus(status);
    }
}

void VideoTalkSupervisorWidget::OnModifyDevice(int64_t deviceId)
{
    QString name;
    if (!DeviceName(deviceId, name))
        return;
    for (VideoTalkSupervisorCard* card : m_listCards) {
        if (card->GetId() == deviceId)
            card->SetName(name);
    }
}

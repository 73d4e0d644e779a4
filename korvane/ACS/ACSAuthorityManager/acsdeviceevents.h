#pragma once

#include <QString>

#include "meridlogic/meridlogicevents.h"

// The rule pages' part of the device manager's answers, heard on the library's thread and only re-emitted
// (queued): a deleted device as the page's SignalDelDevice, a renamed channel as its SignalModifyChannel.
// Failed answers and other events are dropped.
template <typename Page>
int ForwardDeviceEvent(Page* page, const MeridLogic::LogicEvent* event)
{
    if (!event || event->m_result != 0)
        return 0;
    if (event->m_eventId == MeridLogic::EventDeviceDeleted) {
        emit page->SignalDelDevice(static_cast<const MeridLogic::DeviceDeletedEvent*>(event)->m_deviceId);
    } else if (event->m_eventId == MeridLogic::EventChannelModified) {
        const auto* modified = static_cast<const MeridLogic::ChannelModifiedEvent*>(event);
        emit page->SignalModifyChannel(modified->m_channelId, QString::fromStdString(modified->m_name));
    }
    return 0;
}

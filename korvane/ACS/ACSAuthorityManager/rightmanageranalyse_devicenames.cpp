// Renamed controllers reach the rule pages from here: the device manager answers a modification with the
// device's record, name included, and the pages only need to hear the new name once. The access-control
// module's answers to rule writes go to the wait of the write that asked for them.
#include "ACS/ACSAuthorityManager/rightmanageranalyse.h"

#include "ACS/ACSAuthorityManager/acsruleanswerwait.h"
#include "meridlogic/meridlogicevents.h"

int RightManagerAnalyse::ResponseEvent(const MeridLogic::LogicEvent* event)
{
    if (!event)
        return 0;
    // The answers to rule writes of a re-synchronisation; taken on the GUI thread during its pauses.
    m_pRuleAnswers->Post(event);
    if (event->m_eventId != MeridLogic::EventDeviceModified || event->m_result != 0)
        return 0;
    const auto* changed = static_cast<const MeridLogic::DeviceModifiedEvent*>(event);
    // Emitted on the logic library's thread: the pages, living on the GUI thread, take it queued.
    emit SignalDeviceNameChange(changed->m_deviceId, QString::fromStdString(changed->m_name));
    return 0;
}

int RightManagerAnalyse::NotifyEvent(const MeridLogic::LogicEvent*)
{
    return 0;
}

#include "ACS/ACSAuthorityManager/doortimezonechoice.h"

#include "ACS/ACSAuthorityManager/rightmanageranalyse.h"
#include "lxgui/lxcombobox.h"
#include "meridlogic/idevicemanager.h"
#include "meridmodel/acstreemodelexpand.h"

void FillDoorTimeZones(LXGUI::LXComboBox* choice, const ACSServices& services, int64_t door, SpecialDayFamily family)
{
    choice->clear();
    RightManagerAnalyse* rights = services.rightManager;
    QList<TimeZone_t> zones;
    if (rights)
        rights->GetTimeZoneList(zones);
    MeridLogic::ChannelRecord channel;
    if (!rights || !services.deviceManager || services.deviceManager->GetChannel(door, channel) != 0)
        return;
    choice->addItem(rights->GetTimeZoneName(0), 0u);
    const bool specialDays = services.treeExpand && (services.treeExpand->*family)(channel.m_deviceId);
    for (const TimeZone_t& zone : zones) {
        if (zone.SpecialDayScheduleEnable == specialDays)
            choice->addItem(zone.TimeZoneName, zone.TimeZoneID);
    }
    choice->setCurrentIndex(0);
}

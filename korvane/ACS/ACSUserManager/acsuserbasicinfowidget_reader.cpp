// The basic information page's controller readers: the tree of online controllers, their sub-controllers,
// doors and readers to choose a card source from, and the card swipes the alarm hub brings from the chosen
// reader.
#include "ACS/ACSUserManager/acsuserbasicinfowidget.h"

#include <QTreeWidget>

#include "ACS/ACSAuthorityManager/rightmanageranalyse.h"
#include "ACS/ACSMainControl/acsaccessrecord.h"
#include "ACS/ACSUserManager/controllerreaderitems.h"
#include "ACS/ACSUserManager/acsuserbasicinfoform.h"
#include "AlarmCtrl/AlarmEventData/alarmevent.h"
#include "AlarmCtrl/AlarmEventData/alarmeventmanager.h"
#include "AlarmCtrl/AlarmSchemeData/alarmschememanager.h"
#include "meridlogic/idevice.h"
#include "meridlogic/idevicemanager.h"
#include "meridmodel/acstreemodelexpand.h"
#include "lxgui/lxlineedit.h"
#include "meridmodel/acsuserdatamanager.h"

void ACSUserBasicInfoWidget::LoadControllerTree()
{
    m_controllerTree->clear();
    if (m_deviceManager)
        ControllerReaderItems::AddOnlineControllers(m_controllerTree, m_deviceManager, m_treeExpand, m_rightManager);
}

int ACSUserBasicInfoWidget::RegisterACSListener(const QSharedPointer<AlarmEventManager>& alarmHub,
                                                const QSharedPointer<AlarmSchemeManager>& alarmSchemes)
{
    if (!alarmHub || !alarmSchemes)
        return -1;
    m_alarmHub = alarmHub;
    m_alarmSchemes = alarmSchemes;
    m_alarmHub->AddACSListener(this);
    return 0;
}

void ACSUserBasicInfoWidget::UnregisterACSListener()
{
    if (m_alarmHub)
        m_alarmHub->RemoveACSListener(this);
    m_alarmHub.reset();
    m_alarmSchemes.reset();
}

int ACSUserBasicInfoWidget::OnACSEventOccur(const AlarmEvent_t& event)
{
    AcsCardSwipe swipe;
    if (!ReadCardSwipe(event, swipe) || swipe.deviceId != m_controllerDeviceId || swipe.readerNo != m_controllerReaderNo)
        return 0;
    const QString& cardNo = swipe.cardNo;
    if (cardNo.isEmpty() || !ui->EditPersonCardNO->text().isEmpty())
        return 0;
    ui->EditPersonCardNO->setText(m_store ? m_store->GetShowCardNumber(cardNo) : cardNo);
    return 0;
}

int ACSUserBasicInfoWidget::OnACSEventDisappear(const AlarmEvent_t& event)
{
    Q_UNUSED(event)
    return 0;
}

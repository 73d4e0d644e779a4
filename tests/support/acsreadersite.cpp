#include "support/acsreadersite.h"

#include <QTreeWidget>
#include <QtTest>

#include "ACS/ACSAuthorityManager/rightmanageranalyse.h"
#include "AlarmCtrl/AlarmEventData/alarmsitefixture.h"
#include "meridmodel/acstreemodelexpand.h"

AcsReaderSite::AcsReaderSite(const std::vector<const char*>& deviceNames)
{
    m_site.reset(new AlarmSite(deviceNames));
    if (!m_site->Ready())
        return;
    m_site->Env().UseAsProgramFolder();
    auto* access = dynamic_cast<MeridLogic::IAccessControl*>(MeridLogic::MeridLogic::Instance()->GetLogicMdl(6));
    if (!access)
        return;
    access->SetDeviceManager(AlarmSite::Logic());
    m_expand.reset(new MeridModel::ACSTreeModelExpand(AlarmSite::Logic(), access, TalClientApp().m_pAlarmManager));
    m_rights.reset(new RightManagerAnalyse);
    m_rights->SetDoorServices(AlarmSite::Logic(), m_expand.get(), TalClientApp().m_pACSUserDataManager);
    m_services.deviceManager = AlarmSite::Logic();
    m_services.accessControl = access;
    m_services.treeExpand = m_expand.get();
    m_services.rightManager = m_rights.get();
    m_ready = true;
}

AcsReaderSite::~AcsReaderSite()
{
    m_rights.reset();
    m_expand.reset();
    m_site.reset();
}


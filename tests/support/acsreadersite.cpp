#include "support/acsreadersite.h"

#include <QtTest>

#include "ACS/ACSAuthorityManager/rightmanageranalyse.h"
#include "meridlogic/ilogicmodules.h"
#include "meridmodel/acstreemodelexpand.h"

AcsReaderSite::AcsReaderSite(const std::vector<const char*>& deviceNames) : AlarmSite(deviceNames)
{
    if (!AlarmSite::Ready())
        return;
    Env().UseAsProgramFolder();
    auto* access = dynamic_cast<MeridLogic::IAccessControl*>(MeridLogic::MeridLogic::Instance()->GetLogicMdl(6));
    if (!access)
        return;
    access->SetDeviceManager(Logic());
    m_expand.reset(new MeridModel::ACSTreeModelExpand(Logic(), access, TalClientApp().m_pAlarmManager));
    m_rights.reset(new RightManagerAnalyse(Logic(), m_expand.get(), TalClientApp().m_pACSUserDataManager));
    m_services.deviceManager = Logic();
    m_services.accessControl = access;
    m_services.treeExpand = m_expand.get();
    m_services.rightManager = m_rights.get();
    m_ready = true;
}

AcsReaderSite::~AcsReaderSite()
{
    m_rights.reset();
    m_expand.reset();
}

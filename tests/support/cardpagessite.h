#pragma once

#include <memory>

#include <QtTest>

#include "ACS/ACSAuthorityManager/rightmanageranalyse.h"
#include "AlarmCtrl/AlarmEventData/alarmsitefixture.h"
#include "meridlogic/ilogicmodules.h"
#include "meridmodel/acstreemodelexpand.h"

// The card pages' site: the alarm hub started over the default site's "Office Doors" and "Lab Doors", the
// access-control logic over the device logic, the tree model of centralised controllers and an authority
// manager over the person store, as the pages pick readers and download persons through them.
class CardPagesSite : public AlarmSite
{
public:
    CardPagesSite() : AlarmSite({"Office Doors", "Lab Doors"})
    {
        if (!AlarmSite::Ready())
            return;
        StartHub();
        m_access = dynamic_cast<MeridLogic::IAccessControl*>(MeridLogic::MeridLogic::Instance()->GetLogicMdl(6));
        QVERIFY(m_access);
        m_access->SetDeviceManager(Logic());
        m_expand.reset(new MeridModel::ACSTreeModelExpand(Logic(), m_access, TalClientApp().m_pAlarmManager));
        m_rights.reset(new RightManagerAnalyse);
        m_rights->SetDoorServices(Logic(), m_expand.get(), TalClientApp().m_pACSUserDataManager);
        m_cardReady = true;
    }

    ~CardPagesSite()
    {
        m_rights.reset();
        m_expand.reset();
    }

    bool Ready() const { return m_cardReady; }
    MeridLogic::IAccessControl* Access() const { return m_access; }
    MeridModel::ACSTreeModelExpand* Expand() const { return m_expand.get(); }
    RightManagerAnalyse* Rights() const { return m_rights.get(); }

private:
    MeridLogic::IAccessControl* m_access = nullptr;
    std::unique_ptr<MeridModel::ACSTreeModelExpand> m_expand;
    std::unique_ptr<RightManagerAnalyse> m_rights;
    bool m_cardReady = false;
};

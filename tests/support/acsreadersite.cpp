/*
 * Builds the access-control objects over the alarm site's device logic and switches the site's
 * devices between states. The constructor stops at the first thing missing, which leaves Ready
 * false and the services unfilled. The authority manager is built over the tree model's raw
 * pointer, so it is made after the model and freed before it.
 */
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

DoorGroupDoor_t AcsReaderSite::StoredDoor(const char* name, int index) const
{
    DoorGroupDoor_t door;
    door.DeviceID = Device(name);
    door.DoorID = index;
    door.DoorUniqueID = static_cast<uint64_t>(m_rights->GetDoorChannelId(door.DeviceID, index));
    door.OperatorType = 1;
    return door;
}

bool AcsReaderSite::SetOnline(const char* name, bool online) const
{
    if (!Site()->SetOnline(Serial(name), online))
        return false;
    const qint64 device = Device(name);
    return QTest::qWaitFor([&] { return Logic()->IsDeviceOnline(device) == online; }, KorvaneTest::WaitMs(10000));
}

bool AcsReaderSite::SetRefusing(const char* name, bool refusing) const
{
    Sim::SimAuthorityFaults faults;
    // With 0 no authority call goes through before the device drops off line; -1 takes the fault
    // away.
    faults.offlineAfterCalls = refusing ? 0 : -1;
    if (!Site()->SetAuthorityFaults(Serial(name), faults))
        return false;
    const qint64 device = Device(name);
    // A refusing device stays on line until its next authority call, so there is no change to wait
    // for. A negative id has no device in the logic whose state could be awaited.
    if (refusing || device < 0)
        return true;
    // The fault may already have taken the device off line, so it is brought back explicitly.
    Site()->SetOnline(Serial(name), true);
    return QTest::qWaitFor([&] { return Logic()->IsDeviceOnline(device); }, KorvaneTest::WaitMs(10000));
}

AcsReaderSite::~AcsReaderSite()
{
    // Both go here, ahead of the base class's destructor, since they were built over its device
    // logic.
    m_rights.reset();
    m_expand.reset();
}

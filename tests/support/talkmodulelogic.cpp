/*
 * Brings up the shared logic instance for one test and takes it down again, looking the device and
 * talk modules up by number through that instance on each use.
 */
#include "support/talkmodulelogic.h"

#include <algorithm>

#include <QByteArray>

#include "meridlogic/idevicemanager.h"
#include "meridlogic/ilogicmodules.h"
#include "meridlogic/meridlogic.h"
#include "support/onlinedeviceid.h"

TalkModuleLogic::TalkModuleLogic(MeridLogic::IMeridLogicObserver* observer, const char* addressPrefix,
                                 const std::vector<const char*>& devices)
    : m_observer(observer)
{
    MeridLogic::MeridLogic::Instance()->Init(nullptr, "key");
    Talk()->SetDeviceManager(Devices());
    Talk()->AddObserver(observer);
    for (const char* name : devices) {
        // The list grows by one per pass, so three devices get the prefix followed by 10, 20 and
        // 30.
        const QByteArray address = addressPrefix + QByteArray::number(10 * (int(m_ids.size()) + 1));
        m_ids.push_back(AddOnlineLogicDevice(Devices(), name, address.constData()));
    }
}

TalkModuleLogic::~TalkModuleLogic()
{
    // Has to come before UnInstance, because Talk() looks the module up in the instance which that
    // call ends.
    Talk()->RemoveObserver(m_observer);
    MeridLogic::MeridLogic::UnInstance();
}

MeridLogic::IDeviceManager* TalkModuleLogic::Devices()
{
    return dynamic_cast<MeridLogic::IDeviceManager*>(MeridLogic::MeridLogic::Instance()->GetLogicMdl(1));
}

MeridLogic::IVideoTalkManager* TalkModuleLogic::Talk()
{
    return dynamic_cast<MeridLogic::IVideoTalkManager*>(MeridLogic::MeridLogic::Instance()->GetLogicMdl(5));
}

bool TalkModuleLogic::Ready() const
{
    // With an empty device list this is true.
    return std::find(m_ids.begin(), m_ids.end(), -1) == m_ids.end();
}

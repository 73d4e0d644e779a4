/*
 * Starts and stops the logic singleton and the alarm hub for a console test, adds devices to the
 * running logic and reads the doors off the console's view. Devices and Access look their module
 * up in the singleton at each call and keep no pointer, so they and AddDevice belong between
 * StartLogic and StopLogic.
 */
#include "support/acsconsolesite.h"

#include <algorithm>
#include <vector>

#include <QTest>

#include "ACS/ACSMainControl/acsgraphicsview.h"
#include "ACS/ACSMainControl/acsmaincontrol.h"
#include "ACS/ACSMainControl/entranceguard.h"
#include "ACS/ACSMainControl/entranceguardgraphics.h"
#include "ACS/ACSMainControl/entranceguardwidget.h"
#include "AlarmCtrl/AlarmEventData/alarmeventmanager.h"
#include "meridlogic/idevicemanager.h"
#include "meridlogic/ilogicmodules.h"
#include "meridlogic/meridlogic.h"
#include "support/korvanetestenv.h"

namespace AcsConsoleSite {

MeridLogic::IDeviceManager* Devices()
{
    return dynamic_cast<MeridLogic::IDeviceManager*>(MeridLogic::MeridLogic::Instance()->GetLogicMdl(1));
}

MeridLogic::IAccessControl* Access()
{
    return dynamic_cast<MeridLogic::IAccessControl*>(MeridLogic::MeridLogic::Instance()->GetLogicMdl(6));
}

bool StartLogic(const KorvaneTestEnv& env)
{
    // Init gives 0 on success. A failure leaves here, before the hub exists and before a module is
    // used.
    if (MeridLogic::MeridLogic::Instance()->Init(nullptr, "key") != 0)
        return false;
    AlarmEventManager::CreateInstance();
    Access()->SetDeviceManager(Devices());
    Devices()->LoadOrganization((env.ConfigDir() + QStringLiteral("/Organization/Organization.xml")).toStdString());
    return true;
}

void StopLogic()
{
    // The hub goes first, in the reverse of the order StartLogic made them.
    AlarmEventManager::DestroyInstance();
    MeridLogic::MeridLogic::Instance()->UnInit();
    MeridLogic::MeridLogic::UnInstance();
}

qint64 AddDevice(const char* name, const char* address)
{
    // AddDevice gives a status and no id, so the new device is found as the id missing from this
    // list: with 3 and 5 before and 3, 5 and 8 after, id becomes 8.
    std::vector<int64_t> before;
    Devices()->GetAllDevices(before);
    if (Devices()->AddDevice(1, name, address, 37777, "admin", "Admin@1234", 1, 0) != 0)
        return -1;
    qint64 id = -1;
    const bool online = QTest::qWaitFor([&] {
        std::vector<int64_t> ids;
        Devices()->GetAllDevices(ids);
        for (int64_t candidate : ids) {
            if (std::find(before.begin(), before.end(), candidate) == before.end())
                id = candidate;
        }
        // A device that is listed but still off line keeps the wait going; when the time runs out
        // the result is -1 although an id was found.
        return id > 0 && Devices()->IsDeviceOnline(id);
    });
    return online ? id : -1;
}

EntranceGuardGraphics* Doors(const ACSMainControl& console)
{
    return console.GetDoorView()->View()->GetDoorGroup(0);
}

QStringList DoorNames(const ACSMainControl& console)
{
    QStringList names;
    EntranceGuardGraphics* doors = Doors(console);
    for (int i = 0; doors && i < doors->GetDoorCount(); ++i)
        names << doors->GetDoorItem(i)->GetName();
    return names;
}

} // namespace AcsConsoleSite

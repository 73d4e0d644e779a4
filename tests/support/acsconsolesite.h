#pragma once

#include <QStringList>
#include <QtGlobal>

class ACSMainControl;
class KorvaneTestEnv;
class EntranceGuardGraphics;
namespace MeridLogic {
class IAccessControl;
class IDeviceManager;
}

// The logic modules and the door view of an access-control console test over the simulated site.
namespace AcsConsoleSite {
// With the site loaded: starts the logic modules wired as the application object wires them, and the
// alarm hub, over the environment's organisation. False when the logic did not start. StopLogic ends both.
bool StartLogic(const KorvaneTestEnv& env);
void StopLogic();
MeridLogic::IDeviceManager* Devices();
MeridLogic::IAccessControl* Access();
// Adds the site's device with its login and waits until it answers: its id, -1 when it did not come.
qint64 AddDevice(const char* name, const char* address);
// The console's door view group and the names of the doors it shows, in order.
EntranceGuardGraphics* Doors(const ACSMainControl& console);
QStringList DoorNames(const ACSMainControl& console);
} // namespace AcsConsoleSite

#include "support/gatedoorstation.h"

#include "sim/simsite.h"

namespace GateDoorStation {

bool GateLockOpen()
{
    int state = -1;
    bool open = false;
    return Sim::Site::Instance()->DoorState(kStationSerial, kGateLock, &state, &open) && open;
}

} // namespace GateDoorStation

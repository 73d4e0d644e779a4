#pragma once

#include <cstdint>

#include "orbsdk/orbsdkdefine.h"
#include "sim/simtypes.h"

namespace OrbSdk {
class IORBSDKEntity;
}

namespace Nexa {

// What a channel identifier "<device id>$<kind>$0$<number>" names: the device as the SDK's device manager
// holds it, the device's record on the site, and where the number stands among the device's channels.
struct SiteChannel
{
    OrbSdk::SdkDevice_Info login;
    Sim::DeviceRecord record;
    int64_t number = 0;  // the channel number as the identifier gives it
    int index = -1;      // 0-based place of the number in the device's channels, -1 when it has no such channel
};

// False when the identifier is malformed or the SDK or the site does not know the device; a device that
// is known but lacks the channel still answers, with index -1, since some callers want the device alone.
bool FindSiteChannel(OrbSdk::IORBSDKEntity* entity, const char* channelId, SiteChannel* out);

} // namespace Nexa

/*
 * Resolves a channel identifier in stages: its text is parsed, the device id fetches the login
 * from the SDK's device manager, and the login's serial number finds the site record.
 */
#include "nexa/nexasitechannel.h"

#include <algorithm>

#include <QString>
#include <QStringList>

#include "orbsdk/iorbsdkentity.h"
#include "sim/simsite.h"

namespace Nexa {

bool FindSiteChannel(OrbSdk::IORBSDKEntity* entity, const char* channelId, SiteChannel* out)
{
    if (!entity || !channelId)
        return false;
    const QStringList parts = QString::fromUtf8(channelId).split(QLatin1Char('$'));
    if (parts.size() != 4)
        return false;
    bool okDevice = false;
    bool okChannel = false;
    const qint64 deviceId = parts.at(0).toLongLong(&okDevice);
    out->number = parts.at(3).toLongLong(&okChannel);
    if (!okDevice || !okChannel)
        return false;
    auto* devManager =
        dynamic_cast<OrbSdk::IORBSDKDevManager*>(entity->GetModule(OrbSdk::ORBSDK_MODULE_DEVMANAGER));
    // The order matters: FindBySerial reads the serial number that GetDevice has just put into
    // out->login.
    if (!devManager || devManager->GetDevice(deviceId, &out->login) != 0 ||
        !Sim::Site::Instance()->FindBySerial(out->login.strSerialNumber, &out->record))
        return false;
    const auto& channels = out->login.vecVideoChannelIDs;
    const auto it = std::find(channels.begin(), channels.end(), out->number);
    // With channel numbers 5, 6, 7, number 6 gives index 1 and number 9 gives -1.
    out->index = it == channels.end() ? -1 : int(it - channels.begin());
    return true;
}

} // namespace Nexa

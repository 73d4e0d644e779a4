// PTZ commands of the device network SDK: they steer the site's domes (Sim::PtzDomes).
#include "netsdk/qxnetsdk_ivs.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "netsdk/ivsbufferregistry.h"
#include "netsdk/qxnetsdksession.h"
#include "sim/simptz.h"
#include "sim/simsite.h"

using NetSdkSession::Fail;

namespace {

// Turns the PTZ requests of a login into calls on the shared Sim::PtzDomes, which addresses a dome
// by device serial number and channel. Each entry point resolves its dome through DomeOf before it
// steers, and nothing is remembered here between calls. The entry points return 1 when the command
// was carried out and 0 when it was refused. Picture offsets count from the centre, where 8192
// reaches the edge.
const double kHalfPicture = 8192.0;
const double kWideFieldOfView = 60.0;   // degrees across the picture at zoom 1
const int kMaxZoom = 30;                // times, the domes' longest lens

// The dome behind the session's channel: its serial number; false (error set) for a channel without PTZ.
bool DomeOf(int64_t loginHandle, int channel, std::string* serial)
{
    // The serial number is copied out, and only for a channel with PTZ, so the callers steer the
    // dome without holding on to the device record.
    return NetSdkSession::OnDevice(loginHandle, [&](Sim::DeviceRecord& device) {
        if (!device.ChannelHasPtz(channel))
            return Fail(kNetSdkErrorBadBlock);
        *serial = device.serialNumber;
        return true;
    });
}

// A speed of 0 becomes 1 and one of 12 becomes 8, so a started movement never asks for a
// standstill.
int Speed(int value)
{
    return std::clamp(value, 1, 8);
}

// False leaves both outputs untouched and tells NetSdk_PtzControl that the command is no movement,
// so it goes on to its second switch.
bool Direction(int command, int* pan, int* tilt)
{
    // Tilt grows downwards.
    switch (command) {
    case kNetSdkPtzUp: *pan = 0; *tilt = -1; return true;
    case kNetSdkPtzDown: *pan = 0; *tilt = 1; return true;
    case kNetSdkPtzLeft: *pan = -1; *tilt = 0; return true;
    case kNetSdkPtzRight: *pan = 1; *tilt = 0; return true;
    case kNetSdkPtzLeftUp: *pan = -1; *tilt = -1; return true;
    case kNetSdkPtzRightUp: *pan = 1; *tilt = -1; return true;
    case kNetSdkPtzLeftDown: *pan = -1; *tilt = 1; return true;
    case kNetSdkPtzRightDown: *pan = 1; *tilt = 1; return true;
    default: return false;
    }
}

// A zoom of 0 or less is handed on as 0.0, which leaves the lens where it is, instead of the
// converted value.
bool ExactPosition(const std::string& serial, int channel, int pan, int tilt, int zoom)
{
    const Sim::PtzPosition to = Sim::PtzDomes::FromLocation(pan, tilt, zoom);
    Sim::PtzDomes::Instance()->TurnTo(serial, channel, to.pan, to.tilt, zoom > 0 ? to.zoom : 0.0);
    return true;
}

} // namespace

int NetSdk_PtzControl(int64_t loginHandle, int channel, int command, int p1, int p2, int, bool stop,
                      void* extension)
{
    std::string serial;
    if (!DomeOf(loginHandle, channel, &serial))
        return 0;
    Sim::PtzDomes* domes = Sim::PtzDomes::Instance();
    int pan = 0;
    int tilt = 0;
    if (Direction(command, &pan, &tilt)) {
        // A diagonal takes the larger of the two speeds, a straight movement only p2: left-up with
        // p1 = 3 and p2 = 6 runs at 6, right with p1 = 7 and p2 = 2 runs at 2.
        if (stop)
            domes->Stop(serial, channel);
        else
            domes->Move(serial, channel, pan, tilt, Speed(pan != 0 && tilt != 0 ? std::max(p1, p2) : p2));
        return 1;
    }
    switch (command) {
    case kNetSdkPtzZoomIn:
    case kNetSdkPtzZoomOut:
        // The lens movement has a direction but no speed, so p1 and p2 play no part.
        if (stop)
            domes->Stop(serial, channel);
        else
            domes->MoveLens(serial, channel, Sim::PtzDomes::Zoom, command == kNetSdkPtzZoomIn ? 1 : -1);
        return 1;
    case kNetSdkPtzGotoPreset:
        // The preset number comes in p2. The comma expression sets the error first and then yields
        // the 0 that is returned.
        return domes->GotoPreset(serial, channel, p2) ? 1 : (Fail(kNetSdkErrorBadBlock), 0);
    case kNetSdkPtzSetPreset:
        return domes->SetPreset(serial, channel, p2, std::string()) ? 1 : (Fail(kNetSdkErrorBadBlock), 0);
    case kNetSdkPtzDeletePreset:
        return domes->DeletePreset(serial, channel, p2) ? 1 : (Fail(kNetSdkErrorBadBlock), 0);
    case kNetSdkPtzExactPosition: {
        if (!extension)
            return Fail(kNetSdkErrorBadBlock), 0;
        // The extension must hold at least three 32-bit integers: pan, tilt and zoom in the units
        // of FromLocation.
        const auto* values = static_cast<const int32_t*>(extension);
        return ExactPosition(serial, channel, values[0], values[1], values[2]) ? 1 : 0;
    }
    default:
        return Fail(kNetSdkErrorBadBlock), 0;
    }
}

int NetSdk_PtzControlEx(int64_t loginHandle, int channel, int command, int p1, int p2, int p3, int)
{
    // The command is tested before the login, so an unsupported one is refused whatever the
    // handle.
    if (command != kNetSdkPtzExCentre && command != kNetSdkPtzExExactPosition)
        return Fail(kNetSdkErrorBadBlock), 0;
    std::string serial;
    if (!DomeOf(loginHandle, channel, &serial))
        return 0;
    // A zoom beyond the lens (the master-slave calibration sends 128) keeps the zoom where it is.
    if (command == kNetSdkPtzExExactPosition)
        return ExactPosition(serial, channel, p1, p2, p3 > kMaxZoom ? 0 : p3) ? 1 : 0;
    Sim::PtzDomes* domes = Sim::PtzDomes::Instance();
    Sim::PtzPosition now;
    domes->Position(serial, channel, &now);
    // The picture spans the field of view across its width and 9/16 of it across its height; the multiple
    // is an area ratio, so the lens changes by its square root.
    const double field = kWideFieldOfView / now.zoom;
    // A p3 of 4 gives a factor of 2, -9 gives 1/3, and 0 gives 1, which turns the dome without
    // changing its zoom.
    const double factor = p3 > 0 ? std::sqrt(double(p3)) : p3 < 0 ? 1.0 / std::sqrt(double(-p3)) : 1.0;
    // At zoom 2 the field is 30 degrees, so p1 = 4096 pans 0.5 * 30 / 2 = 7.5 degrees, and p2 =
    // 8192 tilts 30 * 9 / 32 = 8.4375 degrees, half the picture's height.
    domes->Turn(serial, channel, p1 / kHalfPicture * field / 2, p2 / kHalfPicture * field * 9 / 32, factor);
    return 1;
}

int NetSdk_OperatePtzPreset(int64_t loginHandle, void* request, void* reply)
{
    if (!request || !reply)
        return Fail(kNetSdkErrorBadBlock), 0;
    // The request is six integers: its size, the channel, the operation, a buffer id, the size of
    // the preset entry and one that is not looked at. Copying them out asks no alignment of the
    // caller's memory.
    int32_t in[6] = {};
    std::memcpy(in, request, sizeof in);
    int32_t replySize = 0;
    std::memcpy(&replySize, reply, sizeof replySize);
    const char* block = IvsBufferRegistry::Data(IvsBufferId(in[3]));
    int32_t preset[2] = {};
    // A block shorter than the entry leaves the zeros in place, and the test of preset[0] below
    // then refuses it.
    if (block && IvsBufferRegistry::Size(IvsBufferId(in[3])) >= sizeof preset)
        std::memcpy(preset, block, sizeof preset);
    if (in[0] != 24 || replySize != 4 || (in[2] != 0 && in[2] != 1) || !block || preset[0] != 8 || in[4] != 8)
        return Fail(kNetSdkErrorBadBlock), 0;
    const int channel = in[1];
    std::string serial;
    if (!DomeOf(loginHandle, channel, &serial))
        return 0;
    Sim::PtzDomes* domes = Sim::PtzDomes::Instance();
    // Operation 1 goes to the preset and 0 stores the present position under its number, without a
    // name.
    const bool done = in[2] == 1 ? domes->GotoPreset(serial, channel, preset[1])
                                 : domes->SetPreset(serial, channel, preset[1], std::string());
    return done ? 1 : (Fail(kNetSdkErrorBadBlock), 0);
}

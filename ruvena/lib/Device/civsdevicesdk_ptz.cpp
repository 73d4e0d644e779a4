/*
 * Moves a dome, positions it and handles its presets, through the device SDK or, while
 * g_bPlatformMode is set, through the platform SDK. The methods that take a handle test that flag
 * on each call, so handle and channel must fit the mode in force at that moment. The methods that
 * take a login go to the device whatever the flag says. Device calls report success as non-zero
 * and platform calls as 0; both come out as true.
 */
#include "civsdevicesdk.h"

#include <algorithm>
#include <cstring>

#include "Device/ivsmethodrecords.h"
#include "netsdk/ivsdevicemethod.h"
#include "Entry/ivsglobals.h"
#include "netsdk/ivsbufferregistry.h"
#include "netsdk/qxnetsdk_ivs.h"

// Where long has 32 bits and pointers 64, as on 64-bit Windows, the build stops here instead of
// cutting the address short.
static_assert(sizeof(long) >= sizeof(const char*), "a PTZ channel carries the platform channel's text");

namespace {

// Device PTZ commands as the canvas sends them.
enum DevicePtzCommand
{
    kPtzUp = 0,
    kPtzDown = 1,
    kPtzLeft = 2,
    kPtzRight = 3,
    kPtzZoomIn = 4,
    kPtzZoomOut = 5,
    kPtzGotoPreset = 10,
    kPtzSetPreset = 11,
    kPtzRemovePreset = 12,
    kPtzLeftUp = 32,
    kPtzRightUp = 33,
    kPtzLeftDown = 34,
    kPtzRightDown = 35,
    kPtzPosition = 51,
    kPtzExtended67 = 67,
    kPtzExactGoto = 69,
};

// The platform's direction for a device command (up for anything it has no direction for).
int PlatformDirection(int command)
{
    // The two numberings differ in order: right-up comes before left-down on the device (33, 34)
    // but after it on the platform (7, 6), so adding an offset would not do.
    switch (command) {
    case kPtzUp: return 1;
    case kPtzDown: return 2;
    case kPtzLeft: return 3;
    case kPtzRight: return 4;
    case kPtzLeftUp: return 5;
    case kPtzRightUp: return 7;
    case kPtzLeftDown: return 6;
    case kPtzRightDown: return 8;
    default: return 1;
    }
}

int32_t PlatformHandle(long handle)
{
    return static_cast<int32_t>(handle);
}

const char* PlatformChannel(long channel)
{
    // The number is an address, so the text it points to must stay alive until the platform call
    // returns.
    return reinterpret_cast<const char*>(channel);
}

bool DevicePtz(long login, int channel, int command, int param1, int param2, bool stop)
{
    return NetSdk_PtzControl(login, channel, command, param1, param2, 0, stop, nullptr) != 0;
}

enum PlatformPresetOperation
{
    kPresetGoto = 1,
    kPresetSet = 2,
    kPresetRemove = 3,
};

bool PlatformPreset(long handle, long channel, int operation, int preset, const char* name)
{
    // The preset is narrowed to one byte, which gives a range of 0 to 255; 256 would arrive as 0.
    return ORBSDK_PtzPrePointOperation(PlatformHandle(handle), PlatformChannel(channel), operation,
                                       static_cast<unsigned char>(preset), name, CIvsDeviceSdk::kPlatformWaitMs)
           == 0;
}

} // namespace

bool CIvsDeviceSdk::PtzMove(long handle, long channel, int command, int param1, int param2, bool stop)
{
    if (!g_bPlatformMode) {
        // Up and down take their speed in the second parameter of the device call.
        const bool vertical = command == kPtzUp || command == kPtzDown;
        // Up with param1 5 and param2 0 is sent as 0 and 5, while left with the same values is
        // sent as 5 and 0.
        return DevicePtz(handle, int(channel), command, vertical ? param2 : param1, vertical ? param1 : param2, stop);
    }
    // The platform takes a single speed, so the larger of the two low bytes is used: 3 and 6 give
    // 6, and the result stays within 0 to 255.
    const int speed = std::max(param1 & 0xFF, param2 & 0xFF);
    const int32_t platform = PlatformHandle(handle);
    // Zoom has to branch off here, because PlatformDirection knows no zoom and would turn both
    // commands into up.
    if (command == kPtzZoomIn || command == kPtzZoomOut)
        return ORBSDK_PtzCameraOperation(platform, PlatformChannel(channel), command == kPtzZoomIn ? 0 : 3, speed,
                                         stop ? 1 : 0, kPlatformWaitMs)
               == 0;
    return ORBSDK_PtzDirection(platform, PlatformChannel(channel), PlatformDirection(command), speed, stop ? 1 : 0,
                               kPlatformWaitMs)
           == 0;
}

// The platform gets x and y unchanged. For the device 0 becomes -8192, 4096 becomes 0 and 8191
// becomes 8190.
bool CIvsDeviceSdk::PtzPosition(long handle, long channel, int x, int y, int zoom)
{
    if (g_bPlatformMode)
        return ORBSDK_PtzSit(PlatformHandle(handle), PlatformChannel(channel), x, y, zoom, kPlatformWaitMs) == 0;
    // The device takes the point relative to the picture's centre, on twice the scale.
    return NetSdk_PtzControlEx(handle, int(channel), kPtzPosition, 2 * x - 8192, 2 * y - 8192, zoom, 0) != 0;
}

bool CIvsDeviceSdk::PtzGotoPreset(long handle, long channel, int preset)
{
    if (g_bPlatformMode)
        return PlatformPreset(handle, channel, kPresetGoto, preset, nullptr);
    return DevicePtz(handle, int(channel), kPtzGotoPreset, 0, preset, false);
}

bool CIvsDeviceSdk::PtzPresetOperation(long handle, long channel, int preset, const char* name)
{
    // The name goes to the platform alone; the device call has no place for it.
    if (g_bPlatformMode)
        return PlatformPreset(handle, channel, kPresetSet, preset, name);
    return DevicePtz(handle, int(channel), kPtzSetPreset, 0, preset, false);
}

bool CIvsDeviceSdk::PtzRemovePreset(long handle, long channel, int preset)
{
    if (g_bPlatformMode)
        return PlatformPreset(handle, channel, kPresetRemove, preset, nullptr);
    return DevicePtz(handle, int(channel), kPtzRemovePreset, 0, preset, false);
}

bool CIvsDeviceSdk::GotoPreset(long login, int channel, int preset)
{
    return DevicePtz(login, channel, kPtzGotoPreset, 0, preset, false);
}

bool CIvsDeviceSdk::SetPreset(long login, int channel, int preset)
{
    return DevicePtz(login, channel, kPtzSetPreset, 0, preset, false);
}

bool CIvsDeviceSdk::PtzExactGoto(long login, int channel, int p1, int p2, int p3)
{
    // The position travels in this extension record, so the ordinary parameters of the call are 0;
    // the speed factors keep the record's defaults.
    IvsPtzExactGoto extra;
    extra.nPosition[0] = p1;
    extra.nPosition[1] = p2;
    extra.nPosition[2] = p3;
    return NetSdk_PtzControl(login, channel, kPtzExactGoto, 0, 0, 0, false, &extra) != 0;
}

bool CIvsDeviceSdk::PtzControlEx67(long login, int channel, int p1, int p2, int p3)
{
    return NetSdk_PtzControlEx(login, channel, kPtzExtended67, p1, p2, p3, 0) != 0;
}

bool CIvsDeviceSdk::OperateScenePreset(long login, int channel, int preset, int waitMs)
{
    return ScenePreset(login, channel, 1, preset, waitMs);
}

bool CIvsDeviceSdk::OperateScenePresetEx(long login, int channel, int preset, int waitMs)
{
    return ScenePreset(login, channel, 0, preset, waitMs);
}

bool CIvsDeviceSdk::ScenePreset(long login, int channel, int operation, int preset, int waitMs)
{
    // The preset block travels by its buffer id, so the request has the same layout on every machine.
    IvsOwnedBuffer block(sizeof(IvsScenePresetBlock));
    // Without memory for the block there is nothing the request could name, so no call is made.
    if (!block.Data())
        return false;
    IvsScenePresetBlock presetBlock;
    presetBlock.nPreset = preset;
    std::memcpy(block.Data(), &presetBlock, sizeof presetBlock);
    IvsScenePresetRequest request;
    request.nChannel = channel;
    request.nOperation = operation;
    // The request holds an id instead of the data, so block has to stay in scope until the call
    // below has returned.
    request.nPresetBlock = block.Id();
    // The wait is a field of the request here, not an argument of the SDK call.
    request.nWaitMs = waitMs;
    IvsMethodEmpty reply;
    return NetSdk_OperatePtzPreset(login, &request, &reply) != 0;
}

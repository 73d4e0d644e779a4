#include "orbsdk/orbsdk_c.h"

#include <algorithm>
#include <cmath>

#include "orbsdk/orbsdk_c_sessions.h"
#include "sim/simplatform.h"
#include "sim/simptz.h"
#include "sim/simsite.h"

using OrbSdk::CPlatformSessions;

namespace {

const double kHalfPicture = 4096.0;      // half the 0..8191 picture
const double kWideFieldOfView = 60.0;    // degrees across the picture at zoom 1
const int kPresetCount = 128;

struct Head
{
    std::string serial;
    int channel = -1;
};

// The online PTZ head behind a platform channel of a logged-in session; the PTZ error otherwise. Tests make
// a dome refuse the next call of an operation with Sim::PtzDomes::RefuseNext (the operation's name without
// the prefix).
int Admit(int32_t handle, const char* channelId, int waitMs, const char* operation, Head* head)
{
    bool loggedIn = false;
    if (!CPlatformSessions::Instance()->With(handle, [&](CPlatformSessions::Session& s) { loggedIn = s.loggedIn; }))
        return ORBSDK_ERR_HANDLE;
    if (!loggedIn)
        return ORBSDK_ERR_NOT_LOGIN;
    if (!channelId || waitMs < 0)
        return ORBSDK_ERR_PARAM;
    Sim::PlatformDevice device;
    int index = 0;
    if (!Sim::SitePlatform::Instance()->FindChannel(channelId, &device, &index))
        return ORBSDK_ERR_NOT_FOUND;
    Sim::DeviceRecord record;
    Sim::Site* site = Sim::Site::Instance();
    if (!site->FindBySerial(device.serial, &record) || !site->IsOnline(device.serial) || !record.ChannelHasPtz(index) ||
        Sim::PtzDomes::Instance()->TakeRefusal(operation))
        return ORBSDK_ERR_PTZ;
    head->serial = device.serial;
    head->channel = index;
    return ORBSDK_OK;
}

// Admit for a continuous move or lens drive; a stop ends the head's motion at once (*stopped set) and is
// answered as done.
int AdmitMove(int32_t handle, const char* channelId, int waitMs, const char* operation, int stop, Head* head,
              bool* stopped)
{
    const int admitted = Admit(handle, channelId, waitMs, operation, head);
    if (admitted == ORBSDK_OK && stop) {
        Sim::PtzDomes::Instance()->Stop(head->serial, head->channel);
        *stopped = true;
    }
    return admitted;
}

} // namespace

extern "C" {

int ORBSDK_PtzDirection(int32_t handle, const char* channelId, int direction, int speed, int stop, int waitMs)
{
    if (direction < 1 || direction > 8)
        return ORBSDK_ERR_PARAM;
    Head head;
    bool stopped = false;
    const int admitted = AdmitMove(handle, channelId, waitMs, "PtzDirection", stop, &head, &stopped);
    if (admitted != ORBSDK_OK || stopped)
        return admitted;
    Sim::PtzDomes* domes = Sim::PtzDomes::Instance();
    // Up, down, left, right, left-up, left-down, right-up, right-down.
    static const int pan[9] = {0, 0, 0, -1, 1, -1, -1, 1, 1};
    static const int tilt[9] = {0, -1, 1, 0, 0, -1, 1, -1, 1};
    domes->Move(head.serial, head.channel, pan[direction], tilt[direction], std::clamp(speed, 1, 8));
    return ORBSDK_OK;
}

int ORBSDK_PtzCameraOperation(int32_t handle, const char* channelId, int operation, int, int stop, int waitMs)
{
    if (operation < 0 || operation > 5)
        return ORBSDK_ERR_PARAM;
    Head head;
    bool stopped = false;
    const int admitted = AdmitMove(handle, channelId, waitMs, "PtzCameraOperation", stop, &head, &stopped);
    if (admitted != ORBSDK_OK || stopped)
        return admitted;
    Sim::PtzDomes* domes = Sim::PtzDomes::Instance();
    static const Sim::PtzDomes::Lens lens[3] = {Sim::PtzDomes::Zoom, Sim::PtzDomes::Focus, Sim::PtzDomes::Iris};
    domes->MoveLens(head.serial, head.channel, lens[operation % 3], operation < 3 ? 1 : -1);
    return ORBSDK_OK;
}

int ORBSDK_PtzSit(int32_t handle, const char* channelId, int x, int y, int zoom, int waitMs)
{
    Head head;
    const int admitted = Admit(handle, channelId, waitMs, "PtzSit", &head);
    if (admitted != ORBSDK_OK)
        return admitted;
    Sim::PtzDomes* domes = Sim::PtzDomes::Instance();
    Sim::PtzPosition now;
    domes->Position(head.serial, head.channel, &now);
    // The picture spans the field of view across its width and 9/16 of it across its height; the zoom is an
    // area ratio, so the lens changes by its square root.
    const double field = kWideFieldOfView / now.zoom;
    const double factor = zoom > 0 ? std::sqrt(double(zoom)) : zoom < 0 ? 1.0 / std::sqrt(double(-zoom)) : 1.0;
    const double dx = (x - kHalfPicture) / kHalfPicture;
    const double dy = (y - kHalfPicture) / kHalfPicture;
    domes->Turn(head.serial, head.channel, dx * field / 2, dy * field * 9 / 32, factor);
    return ORBSDK_OK;
}

int ORBSDK_PtzPrePointOperation(int32_t handle, const char* channelId, int operation, unsigned char preset,
                                const char* name, int waitMs)
{
    if (preset < 1 || preset > kPresetCount || operation < 1 || operation > 3)
        return ORBSDK_ERR_PARAM;
    Head head;
    const int admitted = Admit(handle, channelId, waitMs, "PtzPrePointOperation", &head);
    if (admitted != ORBSDK_OK)
        return admitted;
    Sim::PtzDomes* domes = Sim::PtzDomes::Instance();
    bool done = false;
    if (operation == 1)
        done = domes->GotoPreset(head.serial, head.channel, preset);
    else if (operation == 2)
        done = domes->SetPreset(head.serial, head.channel, preset, name ? name : "");
    else
        done = domes->DeletePreset(head.serial, head.channel, preset);
    return done ? ORBSDK_OK : ORBSDK_ERR_PTZ;
}

} // extern "C"

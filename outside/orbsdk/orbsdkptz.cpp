#include "orbsdk/orbsdkptz.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "orbsdk/orbsdkentityimpl.h"
#include "sim/simptz.h"
#include "sim/simsite.h"

namespace OrbSdk {

namespace {

const double kHalfPicture = 8192.0;
const double kWideFieldOfView = 60.0; // degrees across the picture at zoom 1
const int kDefaultSpeed = 4;

bool ParsePtzChannel(const char* channelId, int64_t* deviceId, int64_t* channelNo)
{
    long long device = 0;
    int kind = 0;
    int zero = 0;
    long long number = 0;
    char tail = 0;
    if (!channelId || std::sscanf(channelId, "%lld$%d$%d$%lld%c", &device, &kind, &zero, &number, &tail) != 4)
        return false;
    *deviceId = device;
    *channelNo = number;
    return true;
}

} // namespace

CORBSDKPtz::CORBSDKPtz(CORBSDKDevManager* devManager)
    : CModuleBase<IORBSDKPtz>(ORBSDK_MODULE_PTZ, "orbsdk-ptz"), m_devManager(devManager)
{
}

bool CORBSDKPtz::Admit(const char* channelId, const char* operation, Head* head) const
{
    int64_t deviceId = 0;
    int64_t channelNo = 0;
    SdkDevice_Info device;
    if (!ParsePtzChannel(channelId, &deviceId, &channelNo) || m_devManager->GetDevice(deviceId, &device) != 0)
        return false;
    const auto& channels = device.vecVideoChannelIDs;
    const auto it = std::find(channels.begin(), channels.end(), channelNo);
    if (it == channels.end())
        return false;
    Sim::DeviceRecord record;
    Sim::Site* site = Sim::Site::Instance();
    const int index = int(it - channels.begin());
    if (!site->FindBySerial(device.strSerialNumber, &record) || !site->IsOnline(device.strSerialNumber) ||
        !record.ChannelHasPtz(index))
        return false;
    if (Sim::PtzDomes::Instance()->TakeRefusal(operation))
        return false;
    head->serial = device.strSerialNumber;
    head->channel = index;
    return true;
}

int CORBSDKPtz::Speed(const char* channelId) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const auto it = m_speeds.find(channelId);
    return it == m_speeds.end() ? kDefaultSpeed : it->second;
}

int CORBSDKPtz::PtzDirection(int command, const char* channelId, int step, bool stop)
{
    Head head;
    if (command < 1 || command > 8 || !Admit(channelId, "PtzDirection", &head))
        return -1;
    Sim::PtzDomes* domes = Sim::PtzDomes::Instance();
    if (stop) {
        domes->Stop(head.serial, head.channel);
        return 0;
    }
    static const int pan[9] = {0, 0, 0, -1, 1, -1, -1, 1, 1};
    static const int tilt[9] = {0, -1, 1, 0, 0, -1, 1, -1, 1};
    const int speed = std::clamp(step, 1, 8);
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_speeds[channelId] = speed;
    }
    domes->Move(head.serial, head.channel, pan[command], tilt[command], speed);
    return 0;
}

int CORBSDKPtz::PtzCameraOperation(int command, const char* channelId, int, bool stop)
{
    Head head;
    if (command < 0 || command > 5 || !Admit(channelId, "PtzCameraOperation", &head))
        return -1;
    Sim::PtzDomes* domes = Sim::PtzDomes::Instance();
    if (stop) {
        domes->Stop(head.serial, head.channel);
        return 0;
    }
    static const Sim::PtzDomes::Lens lens[3] = {Sim::PtzDomes::Zoom, Sim::PtzDomes::Focus, Sim::PtzDomes::Iris};
    domes->MoveLens(head.serial, head.channel, lens[command % 3], command < 3 ? 1 : -1);
    return 0;
}

int CORBSDKPtz::PtzSit(const char* channelId, int x, int y, int multiple)
{
    Head head;
    if (!Admit(channelId, "PtzSit", &head))
        return -1;
    Sim::PtzDomes* domes = Sim::PtzDomes::Instance();
    Sim::PtzPosition now;
    domes->Position(head.serial, head.channel, &now);
    // The picture spans the field of view across its width and 9/16 of it across its height; the multiple
    // is an area ratio, so the lens changes by its square root.
    const double field = kWideFieldOfView / now.zoom;
    const double factor = multiple > 0   ? std::sqrt(double(multiple))
                          : multiple < 0 ? 1.0 / std::sqrt(double(-multiple))
                                         : 1.0;
    domes->Turn(head.serial, head.channel, x / kHalfPicture * field / 2, y / kHalfPicture * field * 9 / 32, factor);
    return 0;
}

int CORBSDKPtz::PtzPrePointOperation(int operation, const char* channelId, int preset, const char* name)
{
    Head head;
    if (preset < 1 || preset > kPresetCount || !Admit(channelId, "PtzPrePointOperation", &head))
        return -1;
    Sim::PtzDomes* domes = Sim::PtzDomes::Instance();
    switch (operation) {
    case 1:
        return domes->GotoPreset(head.serial, head.channel, preset) ? 0 : -1;
    case 2:
        return domes->SetPreset(head.serial, head.channel, preset, name ? name : "") ? 0 : -1;
    case 3:
        return domes->DeletePreset(head.serial, head.channel, preset) ? 0 : -1;
    default:
        return -1;
    }
}

int CORBSDKPtz::PtzExtendCommand(int command, const char* channelId, int parameter)
{
    Head head;
    if (!Admit(channelId, "PtzExtendCommand", &head))
        return -1;
    Sim::PtzDomes* domes = Sim::PtzDomes::Instance();
    const std::string& s = head.serial;
    const int c = head.channel;
    switch (command) {
    case 39:
    case 40:
        domes->AutoRotate(s, c, command == 39, Speed(channelId));
        return 0;
    case 41:
    case 42:
        return domes->SetScanLimit(s, c, command - 41) ? 0 : -1;
    case 43:
    case 44:
        domes->Scan(s, c, command == 43, Speed(channelId));
        return 0;
    case 45:
    case 46:
        return domes->MemorizePattern(s, c, command == 45, parameter) ? 0 : -1;
    case 47:
    case 48:
        return domes->RunPattern(s, c, command == 47, parameter) ? 0 : -1;
    case 52:
    case 53:
        return domes->SetAux(s, c, parameter, command == 52) ? 0 : -1;
    case 54:
    case 55:
        domes->OpenMenu(s, c, command == 54);
        return 0;
    case 56:
        return domes->ConfirmMenu(s, c) ? 0 : -1;
    case 58:
    case 59:
    case 60:
    case 61:
        return domes->MoveMenuCursor(s, c, command - 57) ? 0 : -1;
    default:
        return -1;
    }
}

} // namespace OrbSdk

#include "VideoWall/ptzcontrol.h"

#include "VideoWall/ptzbtntype.h"
#include "orbsdk/iorbsdkentity.h"
#include "qtalclientapp.h"

using namespace VideoWall;

PtzControl::PtzControl()
{
    OrbSdk::IORBSDKEntity* entity = TalClientApp().m_pSdkEntity;
    if (entity != nullptr)
        m_ptz = dynamic_cast<OrbSdk::IORBSDKPtz*>(entity->GetModule(OrbSdk::ORBSDK_MODULE_PTZ));
}

PtzControl::PtzControl(OrbSdk::IORBSDKPtz* ptz) : m_ptz(ptz) {}

PtzControl::~PtzControl() = default;

bool PtzControl::ContinuousControl(const std::string& channel, int code, int step, bool stop)
{
    if (m_ptz == nullptr)
        return false;
    if (code >= PTZ_BTN_UP && code <= PTZ_BTN_RIGHT_DOWN)
        return m_ptz->PtzDirection(code + 1, channel.c_str(), step, stop) >= 0;
    // The SDK numbers the three opening lens moves first and the closing ones three higher.
    static const int lens[6] = {0, 3, 1, 4, 2, 5};
    if (code >= PTZ_BTN_ZOOM_INC && code <= PTZ_BTN_APERTURE_DEC)
        return m_ptz->PtzCameraOperation(lens[code - PTZ_BTN_ZOOM_INC], channel.c_str(), step, stop) >= 0;
    return false;
}

bool PtzControl::Position3D(const std::string& channel, int x, int y, int multiple)
{
    return m_ptz != nullptr && m_ptz->PtzSit(channel.c_str(), x, y, multiple) >= 0;
}

bool PtzControl::PresetOperation(int operation, const std::string& channel, int preset)
{
    return m_ptz != nullptr && m_ptz->PtzPrePointOperation(operation, channel.c_str(), preset, "") >= 0;
}

bool PtzControl::LocatePreset(const std::string& channel, int preset)
{
    return PresetOperation(1, channel, preset);
}

bool PtzControl::SetPreset(const std::string& channel, int preset)
{
    return PresetOperation(2, channel, preset);
}

bool PtzControl::DeletePreset(const std::string& channel, int preset)
{
    return PresetOperation(3, channel, preset);
}

bool PtzControl::ExtendControl(const std::string& channel, int code, int value)
{
    if (m_ptz == nullptr)
        return false;
    struct Command
    {
        int command;
        bool takesValue;
    };
    static const Command table[] = {
        {58, false}, {59, false}, {60, false}, {61, false}, // menu up, down, left, right (16-19)
        {56, false}, {54, false}, {55, false},              // menu enter, open, close (20-22)
        {-1, false}, {-1, false}, {-1, false},              // presets have their own calls (23-25)
        {39, false}, {40, false},                           // auto-rotate (26, 27)
        {41, false}, {42, false}, {43, false}, {44, false}, // scan limits, scan (28-31)
        {45, true},  {46, true},  {47, true},  {48, true},  // pattern record and run (32-35)
        {52, true},  {53, true},                            // auxiliary command (36, 37)
    };
    if (code < PTZ_BTN_MENU_UP || code > PTZ_BTN_ASSTST_STOP)
        return false;
    const Command& c = table[code - PTZ_BTN_MENU_UP];
    if (c.command < 0)
        return false;
    int parameter = -1;
    if (c.takesValue)
        parameter = value;
    else if (code >= PTZ_BTN_SCAN_SET_LEFT)
        parameter = 0;
    return m_ptz->PtzExtendCommand(c.command, channel.c_str(), parameter) >= 0;
}

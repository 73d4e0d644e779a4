#pragma once

#include <string>

namespace OrbSdk {
class IORBSDKPtz;
}

// Turns the wall PTZ panel's event codes into commands of the SDK's PTZ module for one channel at a time.
// Holds nothing about cameras: every call names the channel and goes straight to the SDK. Each operation
// is true when the SDK took the command, false when it refused it or the code is not one it carries.
class PtzControl
{
public:
    PtzControl();
    // Tests hand in their own module.
    explicit PtzControl(OrbSdk::IORBSDKPtz* ptz);
    virtual ~PtzControl();

    bool ContinuousControl(const std::string& channel, int code, int step, bool stop);
    bool Position3D(const std::string& channel, int x, int y, int multiple);
    bool LocatePreset(const std::string& channel, int preset);
    bool SetPreset(const std::string& channel, int preset);
    bool DeletePreset(const std::string& channel, int preset);
    bool ExtendControl(const std::string& channel, int code, int value);

private:
    bool PresetOperation(int operation, const std::string& channel, int preset);

    OrbSdk::IORBSDKPtz* m_ptz = nullptr; // borrowed from the SDK entity
};

#pragma once

#include <map>
#include <mutex>
#include <string>

#include "orbsdk/iorbsdkmodules.h"
#include "orbsdk/orbsdkmodulebase.h"

namespace OrbSdk {

class CORBSDKDevManager;

// The PTZ module over the site's speed domes. A dome keeps 128 presets for this module; auto-rotation and
// scans run at the step of the channel's last direction command.
class CORBSDKPtz : public CModuleBase<IORBSDKPtz>
{
public:
    explicit CORBSDKPtz(CORBSDKDevManager* devManager);
    int PtzDirection(int command, const char* channelId, int step, bool stop) override;
    int PtzCameraOperation(int command, const char* channelId, int step, bool stop) override;
    int PtzSit(const char* channelId, int x, int y, int multiple) override;
    int PtzPrePointOperation(int operation, const char* channelId, int preset, const char* name) override;
    int PtzExtendCommand(int command, const char* channelId, int parameter) override;

    static constexpr int kPresetCount = 128;

private:
    struct Head
    {
        std::string serial;
        int channel = -1;
    };
    // The online dome behind the identifier; false for anything else. Tests make a dome refuse the next
    // call of an operation with Sim::PtzDomes::RefuseNext (operation names as the calls').
    bool Admit(const char* channelId, const char* operation, Head* head) const;
    int Speed(const char* channelId) const;

    CORBSDKDevManager* m_devManager;
    mutable std::mutex m_mutex;
    std::map<std::string, int> m_speeds;
};

} // namespace OrbSdk

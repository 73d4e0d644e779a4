#pragma once

#include <memory>
#include <mutex>
#include <string>

#include "meridlogic/idevicemanager.h"
#include "meridlogic/ilogicmodules.h"

namespace OrbSdk {
class IORBSDKEntity;
}

namespace Sim {
class Dispatcher;
}

namespace MeridLogic {

class CDeviceManager;
class CDevConfigManager;
class CAlarmManager;
class CVideoWallManager;
class CVideoTalkManager;
class CAccessControl;

// The client logic library: one process-wide object holding logic modules 1 to 6 and the thread their
// events are delivered on.
//   1 IDeviceManager, 2 IDevConfigManager, 3 IAlarmManager, 4 IVideoWallManager, 5 IVideoTalkManager,
//   6 IAccessControl.
// Instance() creates it; UnInit() stops its thread (no event is delivered after it returns); UnInstance()
// frees it and every module, after which Instance() starts a fresh library.
class MeridLogic
{
public:
    static MeridLogic* Instance();
    static void UnInstance();

    // The key text is the installation's key; it is kept for the modules and never logged. 0 success.
    int Init(OrbSdk::IORBSDKEntity* sdkEntity, const char* key);
    int UnInit();
    bool IsInitialized() const;
    OrbSdk::IORBSDKEntity* GetSdkEntity() const;

    // Logic module 1 to 6 (created on first use; null for any other number). Cast the result to the
    // module's interface.
    IMeridLogic* GetLogicMdl(int number);

    // A settings import hands the library's stored data (the device list under "MeridLogic" of the
    // configuration folder) from srcDir over to dstDir, from the old to the new installation key (Base64
    // key texts). Called while the library is not running. 0 done, also when there is nothing stored;
    // -1 when the stored data cannot be read or written.
    static int ImportData(const char* srcDir, const char* oldKey, const char* dstDir, const char* newKey);

    MeridLogic(const MeridLogic&) = delete;
    MeridLogic& operator=(const MeridLogic&) = delete;

private:
    MeridLogic();
    ~MeridLogic();

    mutable std::mutex m_mutex;
    bool m_initialized = false;
    OrbSdk::IORBSDKEntity* m_sdkEntity = nullptr;
    std::string m_key;
    std::unique_ptr<Sim::Dispatcher> m_dispatcher;
    std::unique_ptr<CDeviceManager> m_deviceManager;
    std::unique_ptr<CDevConfigManager> m_devConfigManager;
    std::unique_ptr<CAlarmManager> m_alarmManager;
    std::unique_ptr<CVideoWallManager> m_videoWallManager;
    std::unique_ptr<CVideoTalkManager> m_videoTalkManager;
    std::unique_ptr<CAccessControl> m_accessControl;
};

} // namespace MeridLogic

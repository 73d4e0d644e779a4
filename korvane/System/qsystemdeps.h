#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include <QByteArray>

namespace OrbSdk {
class IORBSDKGeneral;
}

// What the settings singleton needs of objects that are created after it (by the application object,
// the title bars, the user store). QSystem is created very early in start-up, long before those exist,
// and must not pull the whole client into every test that reads a setting, so it reaches them through
// these hooks. The owner of each object installs its hook when the object is created; QSystem skips the
// step while a hook is empty, exactly as it skips while the application object's member is still null.
//
//   hook                    installed by                            used by
//   SdkGeneral              application object: returns m_pSdkGeneral   QSystem::SaveNormalConfig
//   DeviceTime              application object: adapter over            QSystem::SyncAllDeviceTime
//                           m_pDeviceManager (null while it is null)
//   UnregisterAllShortcuts  title bar (QTalToolBar::UnregisterAllShortcuts)  SaveNormalConfig
//   RegisterAllShortcuts    title bar (QTalToolBar::RegisterAllShortcuts)    SaveNormalConfig
//   DecryptUserPwdV1        user store (UserPwdEncFactory "1.0" Decrypt)     LoadNormalConfig
//   SleepMs                 preset to QThread::msleep; tests replace it      QSystem::timerEvent

// The device manager's calls that the daily time synchronisation makes (logic module 1).
class IDeviceTimeTarget
{
public:
    virtual ~IDeviceTimeTarget() = default;
    // 0 with every device id; non-zero when the list could not be fetched.
    virtual int GetAllDevices(std::vector<int64_t>& deviceIds) = 0;
    // 1 when the device is online.
    virtual int IsDeviceOnline(int64_t deviceId) = 0;
    virtual int SetDeviceTime(int64_t deviceId, int64_t msSinceEpoch) = 0;
    virtual int SetDeviceTimeZone(int64_t deviceId, int zone) = 0;
};

struct QSystemDeps
{
    // Read at each use, so a released object is never reached through a stale copy.
    std::function<OrbSdk::IORBSDKGeneral*()> SdkGeneral;
    std::function<IDeviceTimeTarget*()> DeviceTime;
    std::function<int()> UnregisterAllShortcuts;
    std::function<int()> RegisterAllShortcuts;
    // Decodes a password stored under the user-password scheme "1.0"; 0 on success.
    std::function<int(const QByteArray& stored, QByteArray& plain)> DecryptUserPwdV1;
    std::function<void(int ms)> SleepMs;

    static QSystemDeps& Instance();
};

#include "meridlogic/meridlogic.h"

#include <QString>

#include "meridlogic/cdevicemanager.h"
#include "meridlogic/devicestore.h"
#include "meridlogic/passwordscrambler.h"
#include "meridlogic/clogicmodules.h"
#include "meridlogic/cvideotalkmanager.h"
#include "meridlogic/cvideowallmanager.h"
#include "sim/simdispatcher.h"

namespace MeridLogic {

namespace {
std::mutex g_instanceMutex;
MeridLogic* g_instance = nullptr;
} // namespace

MeridLogic* MeridLogic::Instance()
{
    std::lock_guard<std::mutex> lock(g_instanceMutex);
    if (!g_instance)
        g_instance = new MeridLogic();
    return g_instance;
}

void MeridLogic::UnInstance()
{
    MeridLogic* instance = nullptr;
    {
        std::lock_guard<std::mutex> lock(g_instanceMutex);
        instance = g_instance;
        g_instance = nullptr;
    }
    delete instance;
}

MeridLogic::MeridLogic()
    : m_dispatcher(new Sim::Dispatcher("meridlogic"))
{
}

MeridLogic::~MeridLogic()
{
    UnInit();
    // Modules go before the thread object they post to (members are destroyed in reverse order).
    m_accessControl.reset();
    if (m_alarmManager)
        m_alarmManager->WatchIntercom(nullptr);
    m_videoTalkManager.reset();
    m_videoWallManager.reset();
    m_alarmManager.reset();
    m_devConfigManager.reset();
    m_deviceManager.reset();
}

int MeridLogic::Init(OrbSdk::IORBSDKEntity* sdkEntity, const char* key)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_sdkEntity = sdkEntity;
    m_key = key ? key : "";
    PasswordScrambler::SetInstallationKey(m_key);
    m_initialized = true;
    if (m_deviceManager)
        m_deviceManager->SetSdkEntity(sdkEntity);
    return 0;
}

int MeridLogic::UnInit()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_initialized = false;
        m_sdkEntity = nullptr;
        m_key.clear();
        // The entity may be given back after this returns: no device reaches it from here on.
        if (m_deviceManager)
            m_deviceManager->SetSdkEntity(nullptr);
    }
    if (m_deviceManager)
        m_deviceManager->Shutdown();
    // Waits for the task being run; queued deliveries are dropped.
    m_dispatcher->Stop();
    return 0;
}

bool MeridLogic::IsInitialized() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_initialized;
}

OrbSdk::IORBSDKEntity* MeridLogic::GetSdkEntity() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_sdkEntity;
}

IMeridLogic* MeridLogic::GetLogicMdl(int number)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    Sim::Dispatcher* dispatcher = m_dispatcher.get();
    switch (number) {
    case 1:
        if (!m_deviceManager) {
            m_deviceManager.reset(new CDeviceManager(dispatcher));
            m_deviceManager->SetSdkEntity(m_sdkEntity);
        }
        return m_deviceManager.get();
    case 2:
        if (!m_devConfigManager)
            m_devConfigManager.reset(new CDevConfigManager(dispatcher));
        return m_devConfigManager.get();
    case 3:
        if (!m_alarmManager) {
            m_alarmManager.reset(new CAlarmManager(dispatcher));
            if (m_videoTalkManager)
                m_alarmManager->WatchIntercom(m_videoTalkManager.get());
        }
        return m_alarmManager.get();
    case 4:
        if (!m_videoWallManager)
            m_videoWallManager.reset(new CVideoWallManager(dispatcher));
        return m_videoWallManager.get();
    case 5:
        if (!m_videoTalkManager) {
            m_videoTalkManager.reset(new CVideoTalkManager(dispatcher));
            // The alarm module tells of the centres' calls.
            if (m_alarmManager)
                m_alarmManager->WatchIntercom(m_videoTalkManager.get());
        }
        return m_videoTalkManager.get();
    case 6:
        if (!m_accessControl)
            m_accessControl.reset(new CAccessControl(dispatcher));
        return m_accessControl.get();
    default:
        return nullptr;
    }
}

int MeridLogic::ImportData(const char* srcDir, const char* oldKey, const char* dstDir, const char* newKey)
{
    // Device passwords are scrambled the same way on every installation, so a new installation key leaves
    // them as they are: the stored list only has to reach the target folder, checked and written whole.
    if (!srcDir || !*srcDir || !dstDir || !*dstDir)
        return -1;
    const QString source = DeviceStore::PathIn(QString::fromLocal8Bit(srcDir));
    const QString target = DeviceStore::PathIn(QString::fromLocal8Bit(dstDir));
    if (!DeviceStore::Copy(source, target))
        return -1;
    // The wall plans' source passwords are scrambled under the installation key: they move to the new one.
    const std::string from = QString::fromLocal8Bit(srcDir).replace(QLatin1Char('\\'), QLatin1Char('/')).toStdString();
    const std::string to = QString::fromLocal8Bit(dstDir).replace(QLatin1Char('\\'), QLatin1Char('/')).toStdString();
    return PasswordScrambler::RekeyFile(from + "/VideoWallPlan.xml", oldKey ? oldKey : "",
                                        to + "/VideoWallPlan.xml", newKey ? newKey : "")
        ? 0 : -1;
}

} // namespace MeridLogic

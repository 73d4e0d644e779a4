#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <QTemporaryDir>
#include <QtTest>

#include "orbsdk/iorbsdkentity.h"
#include "orbsdk/orbsdkfactory.h"
#include "sim/simsite.h"
#include "support/korvanetestenv.h"
#include "support/sdkdevice.h"
#include "support/testfiles.h"

// What the tests of the nexa components stand on: their own simulated site and an SDK entity that knows the
// site's devices, as the client sets them up before it creates a component.
namespace NexaTest {

// Writes the site's text into the folder and loads it as the process-wide site. False, with the failure
// recorded against the running test, when either step fails.
inline bool LoadSite(const QTemporaryDir& dir, const char* siteXml)
{
    const QString path = dir.filePath(QStringLiteral("SimSite.xml"));
    if (!TestFiles::WriteAll(path, siteXml))
        return false;
    if (Sim::Site::Instance()->LoadFile(path))
        return true;
    const QByteArray message = QStringLiteral("the site %1 was refused: %2")
                                   .arg(QDir::toNativeSeparators(path), Sim::Site::Instance()->LastError())
                                   .toLocal8Bit();
    QTest::qFail(message.constData(), __FILE__, __LINE__);
    return false;
}

// A fresh configuration folder and an SDK entity made over it, for one test. The entity goes before the
// folder does; whatever uses the entity must go before this.
class SdkEntity
{
public:
    SdkEntity()
    {
        OrbSdk::ORBSDKFactory::SetConfigPath(m_env.ConfigDir().toLocal8Bit().constData());
        m_entity = OrbSdk::ORBSDKFactory::CreateSDKEntity();
    }
    ~SdkEntity() { OrbSdk::ORBSDKFactory::ReleaseSDKEntity(m_entity); }
    SdkEntity(const SdkEntity&) = delete;
    SdkEntity& operator=(const SdkEntity&) = delete;

    OrbSdk::IORBSDKEntity* Entity() const { return m_entity; }
    QString ConfigDir() const { return m_env.ConfigDir(); }

    // Logs a device into the entity's device manager, as the client does for each device of its list;
    // channels are the identifiers of its video channels in order.
    void AddDevice(qint64 id, const char* serial, const char* address, const std::vector<int64_t>& channels,
                   const std::string& user = std::string()) const
    {
        ::AddSdkDevice(m_entity, id, serial, address, channels, user);
    }

private:
    KorvaneTestEnv m_env;
    OrbSdk::IORBSDKEntity* m_entity = nullptr;
};

} // namespace NexaTest

#pragma once

#include <memory>

#include <QString>

namespace MeridLogic {
class IDeviceManager;
}
namespace OrbSdk {
class IORBSDKEntity;
}

// The client as start-up leaves it, for a benchmark against the simulated site: the site file loaded, the
// administrator logged in, a client log in the configuration folder, and the device logic logged into the
// site's one recorder. Needs the application object; Stop (or the end of the object) undoes it all.
class BenchClient
{
public:
    BenchClient();
    ~BenchClient();
    BenchClient(const BenchClient&) = delete;
    BenchClient& operator=(const BenchClient&) = delete;

    // Empty once the recorder of that name and address is online, else what went wrong.
    QString Start(const QString& configDir, const QString& sitePath, const char* recorderName,
                  const char* recorderAddress, int waitMs);
    void Stop();

    OrbSdk::IORBSDKEntity* Entity() const { return m_entity; }
    qint64 Recorder() const { return m_recorder; }
    static MeridLogic::IDeviceManager* Logic();

private:
    struct Parts;
    std::unique_ptr<Parts> m_parts;
    OrbSdk::IORBSDKEntity* m_entity = nullptr;
    qint64 m_recorder = -1;
};

#pragma once

#include <mutex>

#include <QSharedPointer>

namespace OrbSdk {
class IORBSDKEntity;
}

namespace Cardix {

// The ID reader singleton. It reads through the devices of the platform SDK entity it is given.
class ACHPersonIDReader
{
public:
    ~ACHPersonIDReader() = default;

    // The singleton, created on first use; it lives until UnInstance even when every copy is dropped.
    static QSharedPointer<ACHPersonIDReader> Instance();
    // Ends the singleton; holders of a copy keep their object until they drop it.
    static void UnInstance();
    // True while the singleton exists (Instance called and UnInstance not yet).
    static bool HasInstance();

    void SetSDKEntity(OrbSdk::IORBSDKEntity* entity);
    OrbSdk::IORBSDKEntity* GetSDKEntity() const;

private:
    ACHPersonIDReader() = default;

    mutable std::mutex m_mutex;
    OrbSdk::IORBSDKEntity* m_entity = nullptr;
};

} // namespace Cardix

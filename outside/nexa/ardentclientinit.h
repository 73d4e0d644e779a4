#pragma once

#include <memory>

namespace OrbSdk {
class IORBSDKEntity;
}

namespace Nexa {

// Client initialisation component: starts the client's side of the SDK entity (login control builds on it).
class IClientInitComponent
{
public:
    // 0 started; -1 without an entity.
    virtual int Init(OrbSdk::IORBSDKEntity* entity) = 0;
    virtual int UnInit() = 0;
    virtual bool IsInitialised() const = 0;
    virtual OrbSdk::IORBSDKEntity* GetSDKEntity() const = 0;

protected:
    virtual ~IClientInitComponent() = default;
};

class CClientInitComponentImp;

class CClientInitInstance
{
public:
    CClientInitInstance();
    virtual ~CClientInitInstance();

    // The component of this instance, owned by it; null when the library cannot start (see the test
    // switch below).
    IClientInitComponent* GetClientInitInstance();

    // Tests: while set, GetClientInitInstance hands out no component.
    static void SetFailForTest(bool fail);

private:
    std::unique_ptr<CClientInitComponentImp> m_component;
};

} // namespace Nexa

#pragma once

#include <memory>

namespace OrbSdk {
class IORBSDKEntity;
}

namespace Nexa {

// PTZ component: steers pan-tilt-zoom cameras through the SDK entity.
class IPtzComponent
{
public:
    virtual int Init(OrbSdk::IORBSDKEntity* entity) = 0;
    virtual int UnInit() = 0;
    virtual bool IsInitialised() const = 0;
    virtual OrbSdk::IORBSDKEntity* GetSDKEntity() const = 0;

protected:
    virtual ~IPtzComponent() = default;
};

class CPtzComponentImp;

class CPtzInstance
{
public:
    CPtzInstance();
    virtual ~CPtzInstance();
    // The component of this instance, owned by it.
    IPtzComponent* CreateIPtzComponent();

private:
    std::unique_ptr<CPtzComponentImp> m_component;
};

} // namespace Nexa

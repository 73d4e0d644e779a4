#pragma once

#include <mutex>

namespace OrbSdk {
class IORBSDKEntity;
}

namespace Nexa {

// The binding to the SDK entity that the entity-driven components share. m_mutex also guards the
// derived component's own state.
template <class Interface>
class CEntityComponent : public Interface
{
public:
    int Init(OrbSdk::IORBSDKEntity* entity) override
    {
        if (!entity)
            return -1;
        std::lock_guard<std::mutex> lock(m_mutex);
        m_entity = entity;
        return 0;
    }
    int UnInit() override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_entity = nullptr;
        return 0;
    }
    bool IsInitialised() const override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_entity != nullptr;
    }

protected:
    mutable std::mutex m_mutex;
    OrbSdk::IORBSDKEntity* m_entity = nullptr;
};

} // namespace Nexa

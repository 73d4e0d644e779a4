#include "nexa/tiltorptz.h"

#include <mutex>

namespace Nexa {

class CPtzComponentImp : public IPtzComponent
{
public:
    ~CPtzComponentImp() override = default;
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
    bool IsInitialised() const override { return GetSDKEntity() != nullptr; }
    OrbSdk::IORBSDKEntity* GetSDKEntity() const override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_entity;
    }

private:
    mutable std::mutex m_mutex;
    OrbSdk::IORBSDKEntity* m_entity = nullptr;
};

CPtzInstance::CPtzInstance() = default;
CPtzInstance::~CPtzInstance() = default;

IPtzComponent* CPtzInstance::CreateIPtzComponent()
{
    if (!m_component)
        m_component.reset(new CPtzComponentImp);
    return m_component.get();
}

} // namespace Nexa

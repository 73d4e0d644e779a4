#include "nexa/ardentclientinit.h"

#include <atomic>
#include <mutex>

namespace Nexa {

namespace {
std::atomic<bool> g_failForTest{false};
}

class CClientInitComponentImp : public IClientInitComponent
{
public:
    ~CClientInitComponentImp() override = default;

    int Init(OrbSdk::IORBSDKEntity* entity) override
    {
        if (!entity)
            return -1;
        std::lock_guard<std::mutex> lock(m_mutex);
        m_entity = entity;
        m_initialised = true;
        return 0;
    }
    int UnInit() override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_initialised = false;
        m_entity = nullptr;
        return 0;
    }
    bool IsInitialised() const override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_initialised;
    }
    OrbSdk::IORBSDKEntity* GetSDKEntity() const override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_entity;
    }

private:
    mutable std::mutex m_mutex;
    bool m_initialised = false;
    OrbSdk::IORBSDKEntity* m_entity = nullptr;
};

CClientInitInstance::CClientInitInstance() = default;
CClientInitInstance::~CClientInitInstance() = default;

IClientInitComponent* CClientInitInstance::GetClientInitInstance()
{
    if (g_failForTest)
        return nullptr;
    if (!m_component)
        m_component.reset(new CClientInitComponentImp);
    return m_component.get();
}

void CClientInitInstance::SetFailForTest(bool fail)
{
    g_failForTest = fail;
}

} // namespace Nexa

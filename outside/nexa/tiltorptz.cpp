#include "nexa/tiltorptz.h"

#include "nexa/nexaentitycomponent.h"

namespace Nexa {

class CPtzComponentImp : public CEntityComponent<IPtzComponent>
{
public:
    ~CPtzComponentImp() override = default;
    OrbSdk::IORBSDKEntity* GetSDKEntity() const override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_entity;
    }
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

#include "nexa/sketraivsdraw.h"

#include <cstring>
#include <mutex>

namespace Nexa {

class CIvsDrawComponentImp : public IIvsDrawComponent
{
public:
    ~CIvsDrawComponentImp() override = default;
    int SetEnterExitText(const char* enterText, const char* exitText) override
    {
        if (!enterText || !exitText)
            return -1;
        std::lock_guard<std::mutex> lock(m_mutex);
        m_enter.assign(enterText, strnlen(enterText, 255));
        m_exit.assign(exitText, strnlen(exitText, 255));
        return 0;
    }
    std::string GetEnterText() const override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_enter;
    }
    std::string GetExitText() const override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_exit;
    }

private:
    mutable std::mutex m_mutex;
    std::string m_enter;
    std::string m_exit;
};

CIvsDrawInstance::CIvsDrawInstance() = default;
CIvsDrawInstance::~CIvsDrawInstance() = default;

IIvsDrawComponent* CIvsDrawInstance::CreateIvsDrawInstance()
{
    if (!m_component)
        m_component.reset(new CIvsDrawComponentImp);
    return m_component.get();
}

} // namespace Nexa

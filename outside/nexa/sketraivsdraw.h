#pragma once

#include <memory>
#include <string>

namespace Nexa {

// IVS drawing component: paints analysis overlays over render ports.
class IIvsDrawComponent
{
public:
    // Texts drawn at the enter and exit sides of rules, ANSI, at most 255 bytes each (longer text is cut).
    // 0 stored; -1 when either is null.
    virtual int SetEnterExitText(const char* enterText, const char* exitText) = 0;
    virtual std::string GetEnterText() const = 0;
    virtual std::string GetExitText() const = 0;

protected:
    virtual ~IIvsDrawComponent() = default;
};

class CIvsDrawComponentImp;

class CIvsDrawInstance
{
public:
    CIvsDrawInstance();
    virtual ~CIvsDrawInstance();
    // The component of this instance, owned by it.
    IIvsDrawComponent* CreateIvsDrawInstance();

private:
    std::unique_ptr<CIvsDrawComponentImp> m_component;
};

} // namespace Nexa

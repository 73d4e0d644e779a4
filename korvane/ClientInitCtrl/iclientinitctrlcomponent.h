#pragma once

namespace Nexa {
class IClientInitComponent;
}

// The login dialog as the application object drives it.
class IClientInitCtrlComponent
{
public:
    // Stores the client-initialisation component; 0, or -1 for null.
    virtual int SetClientInitComponent(Nexa::IClientInitComponent* component) = 0;
    // The login skin folder (UTF-8); applies the dialog's look again. 0.
    virtual int SetSkinPath(const char* folder) = 0;
    // Shows the dialog modally; 1 when a login succeeded, else 0.
    virtual int ExecLogin() = 0;
    // Stores the login settings after a successful login and closes the dialog. 0.
    virtual int SaveLoginConfig() = 0;
    // The built-in administrator logged in while no security questions were stored.
    virtual bool IsNeedInitPassword() = 0;
    // Whether the password dialog that follows also asks for the current administrator password.
    virtual bool GetInitPasswordFlag() = 0;

protected:
    ~IClientInitCtrlComponent() = default;
};

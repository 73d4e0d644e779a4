#pragma once

namespace Nexa {
class IClientInitComponent;
}

// The login dialog as the application object drives it.
class IClientInitCtrlComponent
{
public:
    virtual ~IClientInitCtrlComponent() = default;
    // Registers the dialog with the client-initialisation component; 0, or -1 for null.
    virtual int SetClientInitComponent(Nexa::IClientInitComponent* component) = 0;
    // An observer told of every status report (0 initialised, 3 anything else). 0.
    virtual int SetContext(void* observer) = 0;
    // Shows the dialog modally; 1 when a login succeeded, else 0.
    virtual int ExecLogin() = 0;
    // Stores the remembered login and the login settings and closes the dialog. 0.
    virtual int SaveLoginConfig() = 0;
    // The login skin folder (UTF-8); fills the dialog from the remembered login and applies the skin. 0.
    virtual int SetSkinPath(const char* folder) = 0;
    // The built-in administrator logged in while no security questions were stored.
    virtual bool IsNeedInitPassword() = 0;
    // Whether the questions that follow also ask for the current administrator password (the login was
    // remembered with its password).
    virtual bool GetInitPasswordFlag() = 0;
};

// The observer given to SetContext: its second operation hears the codes.
class IClientInitCtrlObserver
{
public:
    virtual ~IClientInitCtrlObserver() = default;
    virtual void OnClientInitNotify(IClientInitCtrlObserver* self, int code) = 0;
};

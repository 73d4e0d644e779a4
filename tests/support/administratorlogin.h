#pragma once

#include "nexa/ardentclientinit.h"

namespace OrbSdk {
class IORBSDKEntity;
class IORBSDKUserManager;
}

// The built-in administrator logged in over the configuration folder in use, as a successful login leaves
// the client: the user store and the client-initialisation component handed to the application object, so
// that the operator's rights hold. What it handed is taken back when it ends.
class AdministratorLogin
{
public:
    AdministratorLogin();
    ~AdministratorLogin();
    AdministratorLogin(const AdministratorLogin&) = delete;
    AdministratorLogin& operator=(const AdministratorLogin&) = delete;

    bool LoggedIn() const { return m_loggedIn; }

private:
    OrbSdk::IORBSDKEntity* m_entity = nullptr;
    Nexa::CClientInitInstance m_clientInitInstance;
    Nexa::IClientInitComponent* m_clientInit = nullptr;
    bool m_loggedIn = false;
};

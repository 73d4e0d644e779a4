#pragma once

#include <cstdint>
#include <memory>

namespace OrbSdk {
class IORBSDKEntity;
}

namespace Nexa {

// What the login dialog implements to hear how a login goes. Called on the component's own thread; the
// first argument is the component that reports. Status 75 or more: the client is initialised ("Client Init
// OK"); 0: the login failed (text e.g. "Login Fail - Invalid Username"); 1 to 74: progress. Texts are
// English. Returns 0.
class IClientInitListener
{
public:
    virtual int OnInitStatus(void* user, int status, const char* text) = 0;

protected:
    virtual ~IClientInitListener() = default;
};

// The operator the component logged in last (220 bytes): the user's id in the SDK's user store, then the
// user name as NUL-terminated UTF-8.
struct LoginUserInfo
{
    int32_t nUserID = 0;
    char szUserName[216] = {};
};
static_assert(sizeof(LoginUserInfo) == 220, "login-user record layout");

// Client initialisation component: starts the client's side of the SDK entity and logs the operator in.
class IClientInitComponent
{
public:
    // 0 started; -1 without an entity.
    virtual int Init(OrbSdk::IORBSDKEntity* entity) = 0;
    // Stops the component's thread: no report is made once it returned (unless called from inside a
    // report), and requests not yet answered are dropped.
    virtual int UnInit() = 0;
    virtual bool IsInitialised() const = 0;
    virtual OrbSdk::IORBSDKEntity* GetSDKEntity() const = 0;

    // The listener hears every report from then on. 0 (also when already added); -1 for null.
    virtual int AddListener(IClientInitListener* listener) = 0;
    // No report reaches the listener once this returned (a report in progress is waited for, unless this is
    // called from inside it). 0; -1 for null or a listener not added.
    virtual int RemoveListener(IClientInitListener* listener) = 0;

    // Asks for a login of the user (UTF-8) at the service name and port. The password is not checked here:
    // the caller checks it against the SDK's user store before. 0: the request was taken and its outcome
    // comes as status reports, requests in the order they were taken; -1: refused (not initialised, a null
    // or empty name or user, a port outside 1 to 65535).
    virtual int Login(const char* name, int port, const char* user, const char* password) = 0;
    // Fills the record of the user whose login completed last (status 75 or more). 0; -1 for null or while
    // no login has completed.
    virtual int GetLoginUser(LoginUserInfo* info) = 0;

protected:
    virtual ~IClientInitComponent() = default;
};

class CClientInitComponentImp;

class CClientInitInstance
{
public:
    CClientInitInstance();
    virtual ~CClientInitInstance();

    // The component of this instance, owned by it; null when the library cannot start (see the test
    // switch below).
    IClientInitComponent* GetClientInitInstance();

    // Tests: while set, GetClientInitInstance hands out no component.
    static void SetFailForTest(bool fail);

private:
    std::unique_ptr<CClientInitComponentImp> m_component;
};

} // namespace Nexa

#pragma once

#include <cstdint>
#include <vector>

#include "orbsdk/orbsdkdefine.h"
#include "wkl/drefobj.h"
#include "wkl/dstr.h"

// Configuration records of the device-configuration module (IORBSDKDevConfig::GetDevConfigEx): the caller
// makes a record for a device's login, fills the request and sends it; the answer comes on the module's
// callback thread as an ORBSDK_MSG_DEVCONFIG message whose pData is the same record, filled.
namespace OrbSdk {

enum DevConfigExType : int {
    DevConfigEx_Type_Log = 57,
};

// Error codes a record carries after a failed request.
enum DevConfigExError : int32_t {
    DEVCONFIG_ERROR_NO_ANSWER = 0x11010001,      // the device did not answer, or the request was malformed
    DEVCONFIG_ERROR_NOT_AUTHORISED = 0x11010029, // the device refused the login
};

// Base of every configuration record: reference-counted, so that the module keeps the record alive while a
// request of it is on its way, whatever its owner does meanwhile. Its owner gives its reference back with
// Release().
class DevConfigEx_Base : public wkl::DRefObj
{
public:
    DevConfigEx_Base(const DevLogin_Info& login, bool flag) : stuLogin(login), bFlag(flag) {}
    virtual int GetType() const = 0;
    void Release() { release(); }

    int32_t nErrorCode = 0;   // 0, or a DevConfigExError of the last answer
    int32_t nBaseField = 2;
    DevLogin_Info stuLogin;
    bool bFlag = false;

protected:
    ~DevConfigEx_Base() override = default;
};

// One entry of a device's log, texts as the device reports them (UTF-8).
struct DevConfigEx_LogItem
{
    wkl::DStr strTime;    // "yyyy-MM-dd hh:mm:ss", the device's local time
    wkl::DStr strType;
    wkl::DStr strUser;
    wkl::DStr strDetail;
};

// A query of a device's own log, fetched in batches. State 0 starts the query and answers the first batch;
// state 1 answers the next one (a batch of 0 items: nothing is left); state 2 ends the query, and its
// answer carries state 2. Each answer fills nCount and the first nCount items.
class DevConfigEx_Log : public DevConfigEx_Base
{
public:
    static const int kMaxItems = 100;

    DevConfigEx_Log(const DevLogin_Info& login, bool flag) : DevConfigEx_Base(login, flag) {}
    int GetType() const override { return DevConfigEx_Type_Log; }

    wkl::DStr strStartTime;   // "yyyy-MM-dd hh:mm:ss" (Latin-1), local time, inclusive
    wkl::DStr strEndTime;
    wkl::DStr strLogType;     // the device's log category, empty for all
    int32_t nState = 0;
    int32_t nReserved = 0;
    int32_t nCount = 0;
    DevConfigEx_LogItem items[kMaxItems];

private:
    friend class CORBSDKDevConfig;
    // What the device found for the running query, and how much of it went out; the module's alone.
    std::vector<DevConfigEx_LogItem> m_found;
    size_t m_sent = 0;
    bool m_open = false;
};

} // namespace OrbSdk

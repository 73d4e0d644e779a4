#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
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

// The error detail every configuration record starts with.
struct ErrDetail
{
    int32_t nErrorCode = 0; // 0, or a DevConfigExError of the last answer
    int32_t nErrorReserved[2] = {};
};

// Base of every configuration record, the first 200 bytes of each: reference-counted, so that the module
// keeps the record alive while a request of it is on its way, whatever its owner does meanwhile. Its owner
// gives its reference back with Release(). Each derived constructor writes its record type and the value
// 2; the rest is the module's.
class DevConfigEx_Base : public wkl::DRefObj, public ErrDetail
{
public:
    DevConfigEx_Base(DevLogin_Info login, bool flag) : bFlag(flag), stuLogin(std::move(login)) {}
    int GetType() const { return nType; }
    void Release() { release(); }
    virtual void Init() {}
    virtual void UnInit() {}
    // A copy of the whole record holding one reference of its own (the caller releases it); every record
    // class answers with its own type, so a copy carries what the module put beyond the base.
    virtual DevConfigEx_Base* Clone() const { return new DevConfigEx_Base(*this); }

    int32_t nType = 0;
    bool bFlag = false;
    uint8_t byReserved1[47] = {};
    int32_t nBaseField = 0; // 2 in every record a derived constructor has built
    uint8_t byReserved2[4] = {};
    DevLogin_Info stuLogin;
    uint8_t byReserved3[40] = {};

protected:
    DevConfigEx_Base(const DevConfigEx_Base&) = default;
    DevConfigEx_Base& operator=(const DevConfigEx_Base&) = default;
    ~DevConfigEx_Base() override = default;
    // What every derived constructor writes, once its own fields are set.
    void Stamp(int type)
    {
        nType = type;
        nBaseField = 2;
    }
};

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
static_assert(sizeof(DevConfigEx_Base) == 200 && offsetof(DevConfigEx_Base, nType) == 28
                  && offsetof(DevConfigEx_Base, nBaseField) == 80,
              "extended record base");
#pragma GCC diagnostic pop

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

    DevConfigEx_Log(DevLogin_Info login, bool flag) : DevConfigEx_Base(std::move(login), flag)
    {
        Stamp(DevConfigEx_Type_Log);
    }
    DevConfigEx_Base* Clone() const override { return new DevConfigEx_Log(*this); }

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

#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Nexa {

// The log database handler shared by the client-log and device-log components.
class ILogDBHandler
{
public:
    // How many components were initialised over this handler and are not yet un-initialised.
    virtual int GetUserCount() const = 0;

protected:
    virtual ~ILogDBHandler() = default;
};

class CLogHandlerInstance
{
public:
    // The handler, made on the first call; the same one until UninitLogDBHandler.
    static ILogDBHandler* InitLogDBHandler();
    static void UninitLogDBHandler();
    static bool HasLogDBHandler();
};

// One client log entry. Texts are NUL-terminated UTF-8 (at most 63 bytes, or 255 for the long fields).
struct ClientLogInfo
{
    int32_t nReserved = 0;
    char szUserName[64] = {};
    int64_t nTime = 0;          // seconds since 1970
    int32_t nLogClass = 0;      // 1 system log, 2 operation log
    char szLogClass[64] = {};
    int32_t nLogType = 0;       // 1 user login, ...
    char szLogType[64] = {};
    char szDeviceName[256] = {};
    char szChannelName[256] = {};
    char szDetail[256] = {};
};

// Client log store. Made by CClientLogSearchImp::CreateClientLogSearchComponent; the caller deletes it
// after UnInit.
class IClientLogSearchComponent
{
public:
    virtual ~IClientLogSearchComponent() = default;
    // The log folder (local 8-bit code page), created when missing. 0 ready; -1 for an empty folder, a
    // folder that cannot be made, or a component without a handler.
    virtual int Init(const char* logFolder, int flag) = 0;
    virtual int UnInit() = 0;
    virtual bool IsInitialised() const = 0;
    virtual std::string GetLogFolder() const = 0;
    // Entries older than this time (seconds since 1970) are dropped.
    virtual int SetLogKeepTime(int64_t oldestSecs) = 0;
    // Stores a copy of the entry; 0, or -1 for null or a component not initialised.
    virtual int WriteLog(const ClientLogInfo* info) = 0;
    // The stored entries, oldest first.
    virtual std::vector<ClientLogInfo> GetLogs() const = 0;
};

class CClientLogSearchImp
{
public:
    // A new component over the handler; owned by the caller.
    static IClientLogSearchComponent* CreateClientLogSearchComponent(ILogDBHandler* handler);
};

// Device log search.
class IDevLogSearchComponent
{
public:
    virtual int Init(const char* logFolder, int flag) = 0;
    virtual int UnInit() = 0;
    virtual bool IsInitialised() const = 0;
    virtual std::string GetLogFolder() const = 0;

protected:
    virtual ~IDevLogSearchComponent() = default;
};

class CDevLogSearchComponentImp;

class CDevLogSearchInstance
{
public:
    CDevLogSearchInstance();
    virtual ~CDevLogSearchInstance();
    // The component of this instance over the handler, owned by the instance.
    IDevLogSearchComponent* CreateDevLogSearchComponent(ILogDBHandler* handler);

private:
    std::unique_ptr<CDevLogSearchComponentImp> m_component;
};

} // namespace Nexa

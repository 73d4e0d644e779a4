#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "wkl/dmessage.h"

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

// One client log entry, every field zeroed when made. Texts are NUL-terminated UTF-8 (at most 63 bytes, or
// 255 for the long fields).
struct ClientLogInfo : public wkl::DMessage
{
    ClientLogInfo() : wkl::DMessage(0) {}
    const char* GetObjInfo() const override { return "ClientLogInfo"; }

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

// Position (0, 1, ...) -> log type code: the types a query asks for.
using ClientLogTypeList = std::map<int32_t, int32_t>;
// Key (0, 1, ...) -> a record made by the store; the caller deletes the records.
using ClientLogResult = std::map<int32_t, ClientLogInfo*>;

// Client log store, kept on disk in its log folder so that the records of earlier runs stay searchable.
// Made by CClientLogSearchImp::CreateClientLogSearchComponent; the caller deletes it after UnInit.
class IClientLogSearchComponent
{
public:
    virtual ~IClientLogSearchComponent() = default;
    // The log folder (local 8-bit code page), created when missing; the store file lies in it. 0 ready; -1
    // for an empty folder, a folder or store that cannot be made, or a component without a handler.
    virtual int Init(const char* logFolder, int flag) = 0;
    virtual bool IsInitialised() const = 0;
    virtual int UnInit() = 0;
    virtual std::string GetLogFolder() const = 0;
    // Stores a copy of the entry; 0, or -1 for null, a component not initialised or a failed write.
    virtual int WriteLog(const ClientLogInfo* info) = 0;
    // Entries older than this time (seconds since 1970) are deleted from the store, now and whenever it
    // is opened again. 0, or -1 when the deletion failed.
    virtual int SetLogKeepTime(int64_t oldestSecs) = 0;
    // The entries with start <= time <= end, of the listed types (null: every type; empty: none), whose
    // user, type text, device, channel or detail holds the keyword (null or empty: any) as it is typed
    // ("%" and "_" included); newest first (by time, then by arrival). From the offset on, at most count of them
    // (0: all), as new records under the keys 0, 1, ... 0, or -1 for a negative offset or count, a
    // component not initialised or a failed read.
    virtual int QueryLog(int64_t start, int64_t end, const char* keyword, const ClientLogTypeList* types,
                         int32_t offset, int32_t count, ClientLogResult* result) = 0;
    // How many entries QueryLog with these conditions, offset 0 and count 0 would give.
    virtual int QueryLogCount(int64_t start, int64_t end, const char* keyword, const ClientLogTypeList* types,
                              int32_t* count) = 0;

    // Every kept entry, oldest first (a copy; for tools and checks that read the whole log).
    std::vector<ClientLogInfo> GetLogs();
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

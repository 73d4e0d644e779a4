#pragma once

#include <memory>
#include <string>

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

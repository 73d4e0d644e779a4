#pragma once

#include <memory>
#include <string>

namespace Nexa {

class IRenderComponent;

// The picture and record database handler shared by the picture-access and record-access components.
class IDBHandler
{
public:
    virtual int GetUserCount() const = 0;

protected:
    virtual ~IDBHandler() = default;
};

class CPicRecHandlerInstance
{
public:
    // The handler, made on the first call; the same one until UninitDBHandler.
    static IDBHandler* InitDBHandler();
    // Ends the handler, and with it a picture-access component still made over it.
    static void UninitDBHandler();
    static bool HasDBHandler();
};

// Picture access: snapshots and picture records.
class IPicAccessComponent
{
public:
    // The render component the pictures are taken from and the local resource folder (local 8-bit code
    // page), created when missing. 0 ready; -1 without a render component or folder.
    virtual int Init(IRenderComponent* render, const char* resourceFolder, int flag) = 0;
    virtual int UnInit() = 0;
    virtual bool IsInitialised() const = 0;
    virtual IRenderComponent* GetRenderComponent() const = 0;
    virtual std::string GetResourceFolder() const = 0;

protected:
    virtual ~IPicAccessComponent() = default;
};

class CPicAccessImp
{
public:
    // The one picture-access component over the handler, made on the first call. It is never deleted by
    // the caller: DestoryPicAccessComponent (or UninitDBHandler) ends it.
    static IPicAccessComponent* CreatePicAccessComponent(IDBHandler* handler);
    static void DestoryPicAccessComponent();
};

// Record access: local recordings.
class IRecordAccessComponent
{
public:
    // The local resource folder (local 8-bit code page), created when missing. 0 ready; -1 otherwise.
    virtual int Init(const char* resourceFolder, int flag) = 0;
    virtual int UnInit() = 0;
    virtual bool IsInitialised() const = 0;
    virtual std::string GetResourceFolder() const = 0;
    // Longest local record file, as the settings hold it. 0.
    virtual int SetMaxRecordTime(int value) = 0;
    virtual int GetMaxRecordTime() const = 0;

protected:
    virtual ~IRecordAccessComponent() = default;
};

class CRecordAccessComponentImp;

class CRecordAccessInstance
{
public:
    CRecordAccessInstance();
    virtual ~CRecordAccessInstance();
    // The component of this instance over the handler, owned by the instance; null without a handler or
    // while the test switch is set.
    IRecordAccessComponent* CreateRecordAccessComponent(IDBHandler* handler);

    // Tests: while set, CreateRecordAccessComponent makes no component.
    static void SetFailForTest(bool fail);

private:
    std::unique_ptr<CRecordAccessComponentImp> m_component;
};

} // namespace Nexa

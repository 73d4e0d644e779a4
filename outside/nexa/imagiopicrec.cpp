#include "nexa/imagiopicrec.h"

#include <atomic>
#include <mutex>

#include <QDir>
#include <QString>

namespace Nexa {

namespace {
class CDBHandlerImp : public IDBHandler
{
public:
    ~CDBHandlerImp() override = default;
    int GetUserCount() const override { return m_users; }
    std::atomic<int> m_users{0};
};

bool MakeFolder(const char* folder)
{
    return folder && *folder && QDir().mkpath(QString::fromLocal8Bit(folder));
}

class CPicAccessComponentImp : public IPicAccessComponent
{
public:
    explicit CPicAccessComponentImp(CDBHandlerImp* handler) : m_handler(handler) { ++m_handler->m_users; }
    ~CPicAccessComponentImp() override { --m_handler->m_users; }

    int Init(IRenderComponent* render, const char* resourceFolder, int) override
    {
        if (!render || !MakeFolder(resourceFolder))
            return -1;
        std::lock_guard<std::mutex> lock(m_mutex);
        m_render = render;
        m_folder = resourceFolder;
        return 0;
    }
    int UnInit() override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_render = nullptr;
        return 0;
    }
    bool IsInitialised() const override { return GetRenderComponent() != nullptr; }
    IRenderComponent* GetRenderComponent() const override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_render;
    }
    std::string GetResourceFolder() const override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_folder;
    }

private:
    CDBHandlerImp* m_handler;
    mutable std::mutex m_mutex;
    IRenderComponent* m_render = nullptr;
    std::string m_folder;
};

std::mutex g_imagioMutex;
std::unique_ptr<CDBHandlerImp> g_dbHandler;
std::unique_ptr<CPicAccessComponentImp> g_picAccess;
std::atomic<bool> g_recordFailForTest{false};
} // namespace

IDBHandler* CPicRecHandlerInstance::InitDBHandler()
{
    std::lock_guard<std::mutex> lock(g_imagioMutex);
    if (!g_dbHandler)
        g_dbHandler.reset(new CDBHandlerImp);
    return g_dbHandler.get();
}

void CPicRecHandlerInstance::UninitDBHandler()
{
    std::lock_guard<std::mutex> lock(g_imagioMutex);
    g_picAccess.reset();
    g_dbHandler.reset();
}

bool CPicRecHandlerInstance::HasDBHandler()
{
    std::lock_guard<std::mutex> lock(g_imagioMutex);
    return g_dbHandler != nullptr;
}

IPicAccessComponent* CPicAccessImp::CreatePicAccessComponent(IDBHandler* handler)
{
    std::lock_guard<std::mutex> lock(g_imagioMutex);
    if (!handler || handler != g_dbHandler.get())
        return nullptr;
    if (!g_picAccess)
        g_picAccess.reset(new CPicAccessComponentImp(g_dbHandler.get()));
    return g_picAccess.get();
}

void CPicAccessImp::DestoryPicAccessComponent()
{
    std::lock_guard<std::mutex> lock(g_imagioMutex);
    g_picAccess.reset();
}

class CRecordAccessComponentImp : public IRecordAccessComponent
{
public:
    ~CRecordAccessComponentImp() override = default;
    int Init(const char* resourceFolder, int) override
    {
        if (!MakeFolder(resourceFolder))
            return -1;
        std::lock_guard<std::mutex> lock(m_mutex);
        m_folder = resourceFolder;
        m_initialised = true;
        return 0;
    }
    int UnInit() override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_initialised = false;
        return 0;
    }
    bool IsInitialised() const override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_initialised;
    }
    std::string GetResourceFolder() const override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_folder;
    }
    int SetMaxRecordTime(int value) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_maxRecordTime = value;
        return 0;
    }
    int GetMaxRecordTime() const override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_maxRecordTime;
    }

private:
    mutable std::mutex m_mutex;
    bool m_initialised = false;
    std::string m_folder;
    int m_maxRecordTime = 30;
};

CRecordAccessInstance::CRecordAccessInstance() = default;
CRecordAccessInstance::~CRecordAccessInstance() = default;

IRecordAccessComponent* CRecordAccessInstance::CreateRecordAccessComponent(IDBHandler* handler)
{
    if (g_recordFailForTest || !handler)
        return nullptr;
    if (!m_component)
        m_component.reset(new CRecordAccessComponentImp);
    return m_component.get();
}

void CRecordAccessInstance::SetFailForTest(bool fail)
{
    g_recordFailForTest = fail;
}

} // namespace Nexa

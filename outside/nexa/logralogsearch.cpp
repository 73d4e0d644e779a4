#include "nexa/logralogsearch.h"

#include <algorithm>
#include <atomic>
#include <memory>
#include <mutex>

#include <QDir>
#include <QString>

namespace Nexa {

namespace {
class CLogDBHandlerImp : public ILogDBHandler
{
public:
    ~CLogDBHandlerImp() override = default;
    int GetUserCount() const override { return m_users; }
    void AddUser() { ++m_users; }
    void RemoveUser() { --m_users; }

private:
    std::atomic<int> m_users{0};
};

std::mutex g_handlerMutex;
std::shared_ptr<CLogDBHandlerImp> g_handler;

// The handler the pointer names while it is the current one; components hold it weakly, so that one
// outliving its handler (the device-log component does) never counts on a handler that ended, nor on a
// later one made at the same address.
std::weak_ptr<CLogDBHandlerImp> CurrentHandler(ILogDBHandler* handler)
{
    std::lock_guard<std::mutex> lock(g_handlerMutex);
    if (!handler || handler != g_handler.get())
        return {};
    return g_handler;
}

// Shared part of both log components: the folder and the handler registration.
class CLogStore
{
public:
    explicit CLogStore(ILogDBHandler* handler) : m_handler(CurrentHandler(handler)) {}

    int Init(const char* logFolder)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        const std::shared_ptr<CLogDBHandlerImp> handler = m_handler.lock();
        if (!handler || !logFolder || !*logFolder)
            return -1;
        const QString folder = QString::fromLocal8Bit(logFolder);
        if (!QDir().mkpath(folder))
            return -1;
        if (!m_initialised)
            handler->AddUser();
        m_folder = logFolder;
        m_initialised = true;
        return 0;
    }
    int UnInit()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_initialised) {
            if (const std::shared_ptr<CLogDBHandlerImp> handler = m_handler.lock())
                handler->RemoveUser();
        }
        m_initialised = false;
        return 0;
    }
    bool IsInitialised() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_initialised;
    }
    std::string Folder() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_folder;
    }

private:
    mutable std::mutex m_mutex;
    std::weak_ptr<CLogDBHandlerImp> m_handler;
    bool m_initialised = false;
    std::string m_folder;
};

class CClientLogSearchComponentImp : public IClientLogSearchComponent
{
public:
    explicit CClientLogSearchComponentImp(ILogDBHandler* handler) : m_store(handler) {}
    int Init(const char* logFolder, int) override { return m_store.Init(logFolder); }
    int UnInit() override { return m_store.UnInit(); }
    bool IsInitialised() const override { return m_store.IsInitialised(); }
    std::string GetLogFolder() const override { return m_store.Folder(); }
    int SetLogKeepTime(int64_t oldestSecs) override
    {
        std::lock_guard<std::mutex> lock(m_logMutex);
        m_keepFrom = oldestSecs;
        m_logs.erase(std::remove_if(m_logs.begin(), m_logs.end(),
                                    [&](const ClientLogInfo& entry) { return entry.nTime < m_keepFrom; }),
                     m_logs.end());
        return 0;
    }
    int WriteLog(const ClientLogInfo* info) override
    {
        if (!info || !m_store.IsInitialised())
            return -1;
        std::lock_guard<std::mutex> lock(m_logMutex);
        m_logs.push_back(*info);
        return 0;
    }
    std::vector<ClientLogInfo> GetLogs() const override
    {
        std::lock_guard<std::mutex> lock(m_logMutex);
        return m_logs;
    }

private:
    CLogStore m_store;
    mutable std::mutex m_logMutex;
    int64_t m_keepFrom = 0;
    std::vector<ClientLogInfo> m_logs;
};
} // namespace

ILogDBHandler* CLogHandlerInstance::InitLogDBHandler()
{
    std::lock_guard<std::mutex> lock(g_handlerMutex);
    if (!g_handler)
        g_handler = std::make_shared<CLogDBHandlerImp>();
    return g_handler.get();
}

void CLogHandlerInstance::UninitLogDBHandler()
{
    std::lock_guard<std::mutex> lock(g_handlerMutex);
    g_handler.reset();
}

bool CLogHandlerInstance::HasLogDBHandler()
{
    std::lock_guard<std::mutex> lock(g_handlerMutex);
    return g_handler != nullptr;
}

IClientLogSearchComponent* CClientLogSearchImp::CreateClientLogSearchComponent(ILogDBHandler* handler)
{
    return new CClientLogSearchComponentImp(handler);
}

class CDevLogSearchComponentImp : public IDevLogSearchComponent
{
public:
    explicit CDevLogSearchComponentImp(ILogDBHandler* handler) : m_store(handler) {}
    ~CDevLogSearchComponentImp() override = default;
    int Init(const char* logFolder, int) override { return m_store.Init(logFolder); }
    int UnInit() override { return m_store.UnInit(); }
    bool IsInitialised() const override { return m_store.IsInitialised(); }
    std::string GetLogFolder() const override { return m_store.Folder(); }

private:
    CLogStore m_store;
};

CDevLogSearchInstance::CDevLogSearchInstance() = default;
CDevLogSearchInstance::~CDevLogSearchInstance() = default;

IDevLogSearchComponent* CDevLogSearchInstance::CreateDevLogSearchComponent(ILogDBHandler* handler)
{
    if (!m_component)
        m_component.reset(new CDevLogSearchComponentImp(handler));
    return m_component.get();
}

} // namespace Nexa

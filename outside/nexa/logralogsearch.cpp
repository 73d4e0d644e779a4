/*
 * Puts the client-log and device-log components on top of one process-wide handler that counts the
 * components in use. InitLogDBHandler has to run before a component is created, because the
 * constructor ties the component to the handler of that moment, and Init fails without one. Both
 * components leave the folder and the counting to a shared helper. The client component also opens
 * a record store in that folder and passes writes and queries on to it, while the device component
 * does nothing beyond the shared part.
 */
#include "nexa/logralogsearch.h"

#include <atomic>
#include <limits>
#include <memory>
#include <mutex>

#include <QDir>
#include <QString>

#include "nexa/lograclientlogstore.h"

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
    // Atomic because each component changes the count under its own mutex, which gives no
    // exclusion between two components.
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
    // The pointer is only compared, never dereferenced, so a stale one is harmless here. It gives
    // an empty reference, and Init then returns -1.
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
        // The local shared_ptr keeps the handler alive until Init returns, even if
        // UninitLogDBHandler runs meanwhile.
        const std::shared_ptr<CLogDBHandlerImp> handler = m_handler.lock();
        if (!handler || !logFolder || !*logFolder)
            return -1;
        const QString folder = QString::fromLocal8Bit(logFolder);
        if (!QDir().mkpath(folder))
            return -1;
        // A repeated Init changes the folder but is counted once: Init on "a" and then on "b"
        // leaves one user and folder "b".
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
            // When the handler has already ended, its count went with it and there is nothing to
            // take back. The folder name stays readable after UnInit.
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
    int Init(const char* logFolder, int) override
    {
        if (m_store.Init(logFolder) != 0)
            return -1;
        // The folder must exist before the store file can be created in it. The store takes UTF-8,
        // hence the conversion from the local code page. If opening fails, the registration just
        // made is undone so that the user count stays right.
        if (!m_log.Open(QString::fromLocal8Bit(logFolder).toStdString())) {
            m_store.UnInit();
            return -1;
        }
        return 0;
    }
    bool IsInitialised() const override { return m_store.IsInitialised(); }
    int UnInit() override
    {
        m_log.Close();
        return m_store.UnInit();
    }
    std::string GetLogFolder() const override { return m_store.Folder(); }
    int WriteLog(const ClientLogInfo* info) override
    {
        if (!info || !m_store.IsInitialised())
            return -1;
        return m_log.Write(*info) ? 0 : -1;
    }
    // Needs no initialised component, unlike writing and querying: the cut-off also applies to
    // later opens of the store.
    int SetLogKeepTime(int64_t oldestSecs) override { return m_log.SetKeepFrom(oldestSecs) ? 0 : -1; }
    int QueryLog(int64_t start, int64_t end, const char* keyword, const ClientLogTypeList* types, int32_t offset,
                 int32_t count, ClientLogResult* result) override
    {
        if (!result || !m_store.IsInitialised())
            return -1;
        return m_log.Query(start, end, keyword, types, offset, count, *result) ? 0 : -1;
    }
    int QueryLogCount(int64_t start, int64_t end, const char* keyword, const ClientLogTypeList* types,
                      int32_t* count) override
    {
        if (!count || !m_store.IsInitialised())
            return -1;
        return m_log.Count(start, end, keyword, types, *count) ? 0 : -1;
    }

private:
    CLogStore m_store;
    CClientLogStore m_log;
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
    // Components already initialised still report so afterwards; only a new Init on them fails.
    g_handler.reset();
}

bool CLogHandlerInstance::HasLogDBHandler()
{
    std::lock_guard<std::mutex> lock(g_handlerMutex);
    return g_handler != nullptr;
}

std::vector<ClientLogInfo> IClientLogSearchComponent::GetLogs()
{
    std::vector<ClientLogInfo> logs;
    ClientLogResult found;
    // The widest time range, no keyword, no type list and count 0 together select every record. A
    // failed query gives an empty vector, just like an empty log.
    if (QueryLog(std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max(), nullptr, nullptr, 0, 0,
                 &found) == 0) {
        // A query gives the newest first.
        logs.reserve(found.size());
        // Keys 0, 1, 2 with times 30, 20, 10 are walked backwards and come out as 10, 20, 30.
        for (auto it = found.rbegin(); it != found.rend(); ++it)
            logs.push_back(*it->second);
    }
    // Stands outside the success branch so that records handed over before a failure are freed
    // too.
    for (auto& entry : found)
        delete entry.second;
    return logs;
}

IClientLogSearchComponent* CClientLogSearchImp::CreateClientLogSearchComponent(ILogDBHandler* handler)
{
    return new CClientLogSearchComponentImp(handler);
}

// Outside the unnamed namespace because the header declares this class for a unique_ptr member.
// Its public destructor lets that pointer delete it, while the interface's protected one keeps
// callers from doing so.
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
// Defined here, where the component type is complete, as unique_ptr needs that to delete it.
CDevLogSearchInstance::~CDevLogSearchInstance() = default;

IDevLogSearchComponent* CDevLogSearchInstance::CreateDevLogSearchComponent(ILogDBHandler* handler)
{
    // Only the first call uses its handler argument; later calls return the same component, still
    // tied to the first handler.
    if (!m_component)
        m_component.reset(new CDevLogSearchComponentImp(handler));
    return m_component.get();
}

} // namespace Nexa

#include "misc/cardixpersonidreader.h"

#include <algorithm>

namespace Cardix {

namespace {
std::mutex g_readerMutex;
QSharedPointer<ACHPersonIDReader> g_reader;

// The one simulated ACH terminal of the site.
struct SimTerminal
{
    std::mutex mutex;
    QString address;
    int port = 0;
    QString user;
    QString password;
    bool online = true;
};

SimTerminal& Terminal()
{
    static SimTerminal terminal;
    return terminal;
}
} // namespace

ACHPersonIDReader::ACHPersonIDReader()
    : m_worker([this] { WorkerLoop(); })
{
}

ACHPersonIDReader::~ACHPersonIDReader()
{
    {
        std::lock_guard<std::mutex> lock(m_queueMutex);
        m_stopping = true;
    }
    m_queueWake.notify_all();
    m_worker.join();
}

QSharedPointer<ACHPersonIDReader> ACHPersonIDReader::Instance()
{
    std::lock_guard<std::mutex> lock(g_readerMutex);
    if (!g_reader)
        g_reader.reset(new ACHPersonIDReader);
    return g_reader;
}

void ACHPersonIDReader::UnInstance()
{
    QSharedPointer<ACHPersonIDReader> ending;
    {
        std::lock_guard<std::mutex> lock(g_readerMutex);
        ending.swap(g_reader);
    }
    // Dropped outside the lock: the reader's worker is joined here.
}

bool ACHPersonIDReader::HasInstance()
{
    std::lock_guard<std::mutex> lock(g_readerMutex);
    return !g_reader.isNull();
}

void ACHPersonIDReader::SetSDKEntity(OrbSdk::IORBSDKEntity* entity)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_entity = entity;
}

OrbSdk::IORBSDKEntity* ACHPersonIDReader::GetSDKEntity() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_entity;
}

void ACHPersonIDReader::AddListener(IPersonEventListener* listener)
{
    if (!listener)
        return;
    std::lock_guard<std::mutex> lock(m_listenerMutex);
    if (std::find(m_listeners.begin(), m_listeners.end(), listener) == m_listeners.end())
        m_listeners.push_back(listener);
}

void ACHPersonIDReader::RemoveListener(IPersonEventListener* listener)
{
    std::lock_guard<std::mutex> lock(m_listenerMutex);
    m_listeners.erase(std::remove(m_listeners.begin(), m_listeners.end(), listener), m_listeners.end());
}

bool ACHPersonIDReader::AddDevice(const QString& address, int port, const QString& user, const QString& password)
{
    bool accepted = false;
    {
        SimTerminal& terminal = Terminal();
        std::lock_guard<std::mutex> lock(terminal.mutex);
        accepted = terminal.online && !address.isEmpty() && address == terminal.address && port == terminal.port
                   && user == terminal.user && password == terminal.password;
    }
    std::lock_guard<std::mutex> lock(m_mutex);
    if (accepted) {
        m_connected = true;
        m_address = address;
        m_port = port;
    }
    return accepted;
}

bool ACHPersonIDReader::IsDeviceConnect() const
{
    bool connected = false;
    QString address;
    int port = 0;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        connected = m_connected;
        address = m_address;
        port = m_port;
    }
    if (!connected)
        return false;
    SimTerminal& terminal = Terminal();
    std::lock_guard<std::mutex> lock(terminal.mutex);
    return terminal.online && terminal.address == address && terminal.port == port;
}

void ACHPersonIDReader::SimSetTerminal(const QString& address, int port, const QString& user, const QString& password)
{
    SimTerminal& terminal = Terminal();
    std::lock_guard<std::mutex> lock(terminal.mutex);
    terminal.address = address;
    terminal.port = port;
    terminal.user = user;
    terminal.password = password;
}

void ACHPersonIDReader::SimSetTerminalOnline(bool online)
{
    SimTerminal& terminal = Terminal();
    std::lock_guard<std::mutex> lock(terminal.mutex);
    terminal.online = online;
}

void ACHPersonIDReader::SimRaiseEvent(const PersonIDEvent_t& event)
{
    QSharedPointer<ACHPersonIDReader> reader;
    {
        std::lock_guard<std::mutex> lock(g_readerMutex);
        reader = g_reader;
    }
    if (!reader || !reader->IsDeviceConnect())
        return;
    {
        std::lock_guard<std::mutex> lock(reader->m_queueMutex);
        reader->m_queue.push_back(event);
    }
    reader->m_queueWake.notify_all();
}

void ACHPersonIDReader::WorkerLoop()
{
    for (;;) {
        PersonIDEvent_t event;
        {
            std::unique_lock<std::mutex> lock(m_queueMutex);
            m_queueWake.wait(lock, [this] { return m_stopping || !m_queue.empty(); });
            if (m_stopping)
                return;
            event = m_queue.front();
            m_queue.pop_front();
        }
        Deliver(event);
    }
}

void ACHPersonIDReader::Deliver(const PersonIDEvent_t& event)
{
    std::lock_guard<std::mutex> lock(m_listenerMutex);
    for (IPersonEventListener* listener : m_listeners)
        listener->OnPersonIDEvent(event);
}

} // namespace Cardix

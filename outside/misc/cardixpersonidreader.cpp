#include "misc/cardixpersonidreader.h"

#include <algorithm>

#include "sim/simsite.h"

namespace Cardix {

namespace {
std::mutex g_readerMutex;
QSharedPointer<ACHPersonIDReader> g_reader;

PersonIDEvent_t EventOfReadout(const Sim::SimIdentityReadout& readout, int64_t timeMs)
{
    PersonIDEvent_t event;
    event.kind = 1;
    event.time = QDateTime::fromMSecsSinceEpoch(timeMs);
    event.name = QString::fromStdString(readout.name);
    event.sex = readout.sex;
    event.birthday = QDate(readout.birthYear, readout.birthMonth, readout.birthDay);
    event.certificateNumber = QString::fromStdString(readout.certificateNumber);
    event.address = QString::fromStdString(readout.address);
    event.idPicturePath = QString::fromStdString(readout.cardPhotoFile);
    event.picturePath = QString::fromStdString(readout.snapshotFile);
    return event;
}
} // namespace

ACHPersonIDReader::ACHPersonIDReader()
    : m_worker([this] { WorkerLoop(); })
{
}

ACHPersonIDReader::~ACHPersonIDReader()
{
    int observer = 0;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        observer = m_siteObserver;
        m_siteObserver = 0;
    }
    // Returns after a delivery in progress: no site event reaches the queue from here on.
    if (observer > 0)
        Sim::Site::Instance()->RemoveObserver(observer);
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
    Sim::Site* site = Sim::Site::Instance();
    const bool accepted = !address.isEmpty()
                          && site->CheckIdentityReaderLogin(address.toStdString(), port, user.toStdString(),
                                                            password.toStdString())
                                 == Sim::LoginOk;
    bool observe = false;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_connected = accepted;
        m_address = accepted ? address : QString();
        m_port = accepted ? port : 0;
        observe = accepted && m_siteObserver == 0;
        if (observe)
            m_siteObserver = -1;   // taken: a second AddDevice racing this one adds no second observer
    }
    if (observe) {
        const int id = site->AddObserver([this](const Sim::SiteEvent& event) { OnSiteEvent(event); });
        std::lock_guard<std::mutex> lock(m_mutex);
        m_siteObserver = id;
    }
    return accepted;
}

bool ACHPersonIDReader::IsDeviceConnect() const
{
    std::string address;
    int port = 0;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (!m_connected)
            return false;
        address = m_address.toStdString();
        port = m_port;
    }
    Sim::SimIdentityReader reader;
    return Sim::Site::Instance()->IdentityReader(&reader) && reader.online && reader.address == address
           && reader.port == port;
}

void ACHPersonIDReader::OnSiteEvent(const Sim::SiteEvent& event)
{
    if (event.kind != Sim::SiteEvent::IdentityCardRead && event.kind != Sim::SiteEvent::IdentityReaderOnline
        && event.kind != Sim::SiteEvent::IdentityReaderOffline)
        return;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (!m_connected || m_address.toStdString() != event.address || m_port != event.port)
            return;
    }
    PersonIDEvent_t reported;
    if (event.kind == Sim::SiteEvent::IdentityCardRead) {
        reported = EventOfReadout(event.identity, event.timeMs);
    } else {
        reported.kind = event.kind == Sim::SiteEvent::IdentityReaderOnline ? 2 : 3;
        reported.time = QDateTime::fromMSecsSinceEpoch(event.timeMs);
    }
    Queue(reported);
}

void ACHPersonIDReader::Queue(const PersonIDEvent_t& event)
{
    {
        std::lock_guard<std::mutex> lock(m_queueMutex);
        m_queue.push_back(event);
    }
    m_queueWake.notify_all();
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

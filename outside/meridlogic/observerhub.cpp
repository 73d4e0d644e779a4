/*
 * Keeps a list of observers and passes each event to them one after another. Post queues a call of
 * Deliver through Run, and Deliver stamps the record's header and then calls the observers. One
 * mutex guards the list and is held only briefly, while a second is held for a whole delivery. No
 * method waits for the delivery mutex while it holds the list mutex.
 */
#include "meridlogic/observerhub.h"

#include <algorithm>
#include <chrono>

#include "sim/simdispatcher.h"

namespace MeridLogic {

namespace {
int64_t NowMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}
} // namespace

ObserverHub::ObserverHub(int moduleNumber, Sim::Dispatcher* dispatcher)
    : m_module(moduleNumber)
    , m_dispatcher(dispatcher)
{
}

int ObserverHub::Add(IMeridLogicObserver* observer)
{
    if (!observer)
        return -1;
    std::lock_guard<std::mutex> lock(m_listMutex);
    if (std::find(m_observers.begin(), m_observers.end(), observer) != m_observers.end())
        return -1;
    m_observers.push_back(observer);
    return 0;
}

int ObserverHub::Remove(IMeridLogicObserver* observer)
{
    bool found = false;
    {
        // The list mutex must be released before the wait below. Deliver takes it while holding
        // the delivery mutex, so waiting with it held would deadlock.
        std::lock_guard<std::mutex> lock(m_listMutex);
        const auto it = std::find(m_observers.begin(), m_observers.end(), observer);
        if (it != m_observers.end()) {
            m_observers.erase(it);
            found = true;
        }
    }
    // Wait for a delivery in progress: it may be calling this observer right now.
    std::lock_guard<std::recursive_mutex> wait(m_deliveryMutex);
    return found ? 0 : -1;
}

void ObserverHub::Clear()
{
    {
        std::lock_guard<std::mutex> lock(m_listMutex);
        m_observers.clear();
    }
    std::lock_guard<std::recursive_mutex> wait(m_deliveryMutex);
}

void ObserverHub::Post(int delayMs, std::shared_ptr<LogicEvent> event, LogicEventKind kind, int32_t eventId,
                       int32_t result)
{
    const int32_t size = event->m_recordSize;
    // The captured shared_ptr keeps the record alive until the delayed delivery has run; observers
    // get only a raw pointer.
    Run(delayMs, [this, event, kind, eventId, result, size] { Deliver(event.get(), kind, eventId, result, size); });
}

void ObserverHub::Run(int delayMs, std::function<void()> work)
{
    // Without a dispatcher the work is dropped, so Post then delivers nothing.
    if (m_dispatcher)
        m_dispatcher->Post(delayMs, std::move(work));
}

void ObserverHub::Deliver(LogicEvent* event, LogicEventKind kind, int32_t eventId, int32_t result,
                          int32_t recordSize)
{
    event->m_recordSize = recordSize;
    event->m_module = m_module;
    event->m_kind = kind;
    event->m_eventId = eventId;
    event->m_result = result;
    // The time of delivery, not of Post: an event posted with a delay of 500 ms is stamped about
    // 500 ms later.
    event->m_timeMs = NowMs();

    std::lock_guard<std::recursive_mutex> delivering(m_deliveryMutex);
    // The loop walks a copy, so observers may change the list from inside their calls. One added
    // during this delivery gets only later events.
    std::vector<IMeridLogicObserver*> observers;
    {
        std::lock_guard<std::mutex> lock(m_listMutex);
        observers = m_observers;
    }
    for (IMeridLogicObserver* observer : observers) {
        {
            // Removed by an earlier observer of this same delivery?
            std::lock_guard<std::mutex> lock(m_listMutex);
            if (std::find(m_observers.begin(), m_observers.end(), observer) == m_observers.end())
                continue;
        }
        if (kind == LogicEventResponse)
            observer->ResponseEvent(event);
        else
            observer->NotifyEvent(event);
    }
}

} // namespace MeridLogic

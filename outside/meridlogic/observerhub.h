#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "meridlogic/imeridlogic.h"

namespace Sim {
class Dispatcher;
}

namespace MeridLogic {

// The observer list of one logic module and the delivery of its events on the library's thread.
// Delivery holds a lock that RemoveObserver takes too, so once RemoveObserver has returned the observer
// is never called again. The lock is re-entrant: an observer may remove itself (or another) from inside
// its own call.
class ObserverHub
{
public:
    ObserverHub(int moduleNumber, Sim::Dispatcher* dispatcher);

    int Add(IMeridLogicObserver* observer);
    int Remove(IMeridLogicObserver* observer);
    void Clear();

    // Fills the header of the record and delivers it after delayMs on the library's thread.
    void Post(int delayMs, std::shared_ptr<LogicEvent> event, LogicEventKind kind, int32_t eventId,
              int32_t result = 0);
    // Runs work on the library's thread after delayMs (work that ends in Deliver).
    void Run(int delayMs, std::function<void()> work);
    // Delivers now, on the calling thread (the library's thread).
    void Deliver(LogicEvent* event, LogicEventKind kind, int32_t eventId, int32_t result, int32_t recordSize);
    // The library's thread, which outlives the modules.
    Sim::Dispatcher* GetDispatcher() const { return m_dispatcher; }

    template <class Event>
    static std::shared_ptr<Event> Make()
    {
        auto event = std::make_shared<Event>();
        event->m_recordSize = static_cast<int32_t>(sizeof(Event));
        return event;
    }

private:
    const int m_module;
    Sim::Dispatcher* m_dispatcher;
    std::mutex m_listMutex;
    std::vector<IMeridLogicObserver*> m_observers;
    std::recursive_mutex m_deliveryMutex;
};

} // namespace MeridLogic

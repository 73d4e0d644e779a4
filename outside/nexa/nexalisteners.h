#pragma once

#include <algorithm>
#include <functional>
#include <mutex>
#include <utility>
#include <vector>

namespace Nexa {

// A component's listeners, each with the state its caller registered it with. A report goes to a copy of
// the list, so a listener may add or remove listeners from inside a report; removal waits for a report under
// way on another thread, so a listener that was removed is not called afterwards.
template <class Listener>
class CListenerList
{
public:
    int Add(Listener* listener, void* state)
    {
        if (!listener)
            return -1;
        std::lock_guard<std::mutex> lock(m_listenerMutex);
        const auto pair = std::make_pair(listener, state);
        if (std::find(m_listeners.begin(), m_listeners.end(), pair) == m_listeners.end())
            m_listeners.push_back(pair);
        return 0;
    }

    int Remove(Listener* listener, void* state)
    {
        std::lock_guard<std::recursive_mutex> callLock(m_callMutex);
        std::lock_guard<std::mutex> lock(m_listenerMutex);
        const auto it = std::find(m_listeners.begin(), m_listeners.end(), std::make_pair(listener, state));
        if (it == m_listeners.end())
            return -1;
        m_listeners.erase(it);
        return 0;
    }

    void Notify(const std::function<void(Listener*)>& report)
    {
        std::lock_guard<std::recursive_mutex> callLock(m_callMutex);
        std::vector<std::pair<Listener*, void*>> listeners;
        {
            std::lock_guard<std::mutex> lock(m_listenerMutex);
            listeners = m_listeners;
        }
        for (const auto& entry : listeners)
            report(entry.first);
    }

    // Held while reports are delivered. A component holds it too around its other calls into its callers
    // (data it hands over, its own state changes), so that those never overlap a report.
    std::recursive_mutex& CallMutex() { return m_callMutex; }

private:
    std::mutex m_listenerMutex;
    std::recursive_mutex m_callMutex;
    std::vector<std::pair<Listener*, void*>> m_listeners;
};

} // namespace Nexa

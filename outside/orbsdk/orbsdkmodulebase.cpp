/*
 * Callback and user pairs are kept in a list, and each posted message is handed to them by one
 * dispatcher that the first accepted message creates. The list lock guards the pairs, the stop
 * flag and the dispatcher pointer; the call lock is held for a whole delivery. Code that needs
 * both takes the call lock first, and keeping that order prevents a deadlock between delivering
 * and unregistering.
 */
#include "orbsdk/orbsdkmodulebase.h"

#include <algorithm>

namespace OrbSdk {

CCallbackHub::CCallbackHub(const char* threadName) : m_threadName(threadName ? threadName : "orbsdk") {}

CCallbackHub::~CCallbackHub()
{
    Stop();
}

int CCallbackHub::Register(ORBSDKCallback callback, void* user)
{
    if (!callback)
        return -1;
    std::lock_guard<std::mutex> lock(m_listMutex);
    const auto pair = std::make_pair(callback, user);
    // A pair already listed is not added again but still reports 0, so one Unregister removes it
    // however often it was registered.
    if (std::find(m_callbacks.begin(), m_callbacks.end(), pair) == m_callbacks.end())
        m_callbacks.push_back(pair);
    return 0;
}

int CCallbackHub::Unregister(ORBSDKCallback callback, void* user)
{
    std::lock_guard<std::recursive_mutex> callLock(m_callMutex);
    std::lock_guard<std::mutex> lock(m_listMutex);
    const auto it = std::find(m_callbacks.begin(), m_callbacks.end(), std::make_pair(callback, user));
    if (it == m_callbacks.end())
        return -1;
    m_callbacks.erase(it);
    return 0;
}

void CCallbackHub::Post(std::shared_ptr<ORBSDKCBMessage> message, int delayMs, std::function<bool()> guard)
{
    if (!message)
        return;
    std::lock_guard<std::mutex> lock(m_listMutex);
    if (m_stopped)
        return;
    if (!m_dispatcher)
        m_dispatcher.reset(new Sim::Dispatcher(m_threadName.c_str()));
    m_dispatcher->Post(delayMs, [this, message, guard]() { Deliver(message, guard); });
}

void CCallbackHub::Deliver(const std::shared_ptr<ORBSDKCBMessage>& message, const std::function<bool()>& guard)
{
    std::lock_guard<std::recursive_mutex> callLock(m_callMutex);
    // Asked under the call lock, so that whoever makes the guard false and then takes the lock (a
    // cancel) knows that nothing of it is delivered afterwards.
    if (guard && !guard())
        return;
    std::vector<std::pair<ORBSDKCallback, void*>> callbacks;
    {
        std::lock_guard<std::mutex> lock(m_listMutex);
        if (m_stopped)
            return;
        // Calls run from a copy with the list lock released, so a callback can register,
        // unregister or post without blocking on itself. A pair added during a delivery first sees
        // the next message.
        callbacks = m_callbacks;
    }
    for (const auto& entry : callbacks) {
        {
            // A callback may have unregistered another pair meanwhile.
            std::lock_guard<std::mutex> lock(m_listMutex);
            if (std::find(m_callbacks.begin(), m_callbacks.end(), entry) == m_callbacks.end())
                continue;
        }
        entry.first(0, message.get(), entry.second);
    }
}

void CCallbackHub::WaitForDelivery()
{
    std::lock_guard<std::recursive_mutex> callLock(m_callMutex);
}

void CCallbackHub::Stop()
{
    Sim::Dispatcher* dispatcher = nullptr;
    {
        std::lock_guard<std::mutex> lock(m_listMutex);
        m_stopped = true;
        // The raw pointer stays valid after unlocking because the dispatcher is never replaced,
        // and the flag set above keeps Post from creating one later.
        dispatcher = m_dispatcher.get();
    }
    // Outside the lock: a callback being delivered may still take it.
    if (dispatcher)
        dispatcher->Stop();
}

} // namespace OrbSdk

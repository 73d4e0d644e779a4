#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "orbsdk/iorbsdkfuncbase.h"
#include "sim/simdispatcher.h"

namespace OrbSdk {

// Keeps a module's registered callbacks and calls them on the module's own callback thread.
class CCallbackHub
{
public:
    explicit CCallbackHub(const char* threadName);
    ~CCallbackHub();

    int Register(ORBSDKCallback callback, void* user);
    int Unregister(ORBSDKCallback callback, void* user);
    // Hands the message to every registered callback on the callback thread, after delayMs. The thread
    // starts with the first message: most modules never send one. A message with a guard goes out only
    // while the guard, asked on the callback thread just before, answers true (a cancelled query).
    void Post(std::shared_ptr<ORBSDKCBMessage> message, int delayMs = 0, std::function<bool()> guard = {});
    // Returns once a callback being delivered has ended (at once from inside one).
    void WaitForDelivery();
    // Stops the thread: queued messages are dropped, no callback runs afterwards.
    void Stop();

private:
    void Deliver(const std::shared_ptr<ORBSDKCBMessage>& message, const std::function<bool()>& guard);

    mutable std::mutex m_listMutex;
    // Held while callbacks run, so Unregister can wait for a running call (recursive: a callback may
    // unregister itself).
    std::recursive_mutex m_callMutex;
    std::vector<std::pair<ORBSDKCallback, void*>> m_callbacks;
    bool m_stopped = false;
    const std::string m_threadName;
    std::unique_ptr<Sim::Dispatcher> m_dispatcher;  // made once, under m_listMutex, and kept until the end
};

// Module base: the callback part of IORBSDKFuncBase over a CCallbackHub.
template <class Interface>
class CModuleBase : public Interface
{
public:
    CModuleBase(int moduleType, const char* threadName) : m_moduleType(moduleType), m_hub(threadName) {}

    int GetModuleType() const override { return m_moduleType; }
    int RegisterCallback(ORBSDKCallback callback, void* user) override { return m_hub.Register(callback, user); }
    int UnregisterCallback(ORBSDKCallback callback, void* user) override
    {
        return m_hub.Unregister(callback, user);
    }

    CCallbackHub& Hub() { return m_hub; }

private:
    int m_moduleType;
    CCallbackHub m_hub;
};

} // namespace OrbSdk

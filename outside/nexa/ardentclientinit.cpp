#include "nexa/ardentclientinit.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "orbsdk/iorbsdkentity.h"

namespace Nexa {

namespace {
std::atomic<bool> g_failForTest{false};

// Time the service takes for each step of a login, as a real one does.
constexpr std::chrono::milliseconds kStepDelay(10);

const int kStatusFailed = 0;

struct InitStep
{
    int status;
    const char* text;
};

// What the service reports once it knows the user; the last step completes the initialisation.
const InitStep kInitSteps[] = {
    {10, "Login OK"},
    {30, "Init DeviceInfo OK"},
    {45, "Get Fav XML OK"},
    {60, "Init AlarmCtrl OK"},
    {70, "Init PrePoint OK"},
    {100, "Client Init OK"},
};
} // namespace

class CClientInitComponentImp : public IClientInitComponent
{
public:
    ~CClientInitComponentImp() override
    {
        UnInit();
        // Left joinable only when UnInit ran inside a report; the thread ends right after it.
        if (m_thread.joinable()) {
            if (m_thread.get_id() == std::this_thread::get_id())
                m_thread.detach();
            else
                m_thread.join();
        }
    }

    int Init(OrbSdk::IORBSDKEntity* entity) override
    {
        if (!entity)
            return -1;
        std::thread finished;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            if (m_thread.joinable() && m_stop) {
                // A thread stopped from inside its own report is still ending.
                if (m_thread.get_id() == std::this_thread::get_id())
                    return -1;
                finished = std::move(m_thread);
            }
        }
        if (finished.joinable())
            finished.join();
        std::lock_guard<std::mutex> lock(m_mutex);
        m_entity = entity;
        m_initialised = true;
        if (!m_thread.joinable()) {
            m_stop = false;
            m_thread = std::thread([this] { Run(); });
        }
        return 0;
    }

    int UnInit() override
    {
        std::thread worker;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_initialised = false;
            m_entity = nullptr;
            m_stop = true;
            m_requests.clear();
            if (m_thread.joinable() && m_thread.get_id() != std::this_thread::get_id())
                worker = std::move(m_thread);
        }
        m_wake.notify_all();
        if (worker.joinable())
            worker.join();
        return 0;
    }

    bool IsInitialised() const override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_initialised;
    }

    OrbSdk::IORBSDKEntity* GetSDKEntity() const override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_entity;
    }

    int AddListener(IClientInitListener* listener) override
    {
        if (!listener)
            return -1;
        std::lock_guard<std::mutex> lock(m_mutex);
        if (std::find(m_listeners.begin(), m_listeners.end(), listener) == m_listeners.end())
            m_listeners.push_back(listener);
        return 0;
    }

    int RemoveListener(IClientInitListener* listener) override
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            const auto it = std::find(m_listeners.begin(), m_listeners.end(), listener);
            if (!listener || it == m_listeners.end())
                return -1;
            m_listeners.erase(it);
            // From inside a report there is nothing to wait for: the report checks membership per listener.
            if (m_thread.get_id() == std::this_thread::get_id())
                return 0;
        }
        std::lock_guard<std::mutex> waitForReport(m_deliveryMutex);
        return 0;
    }

    int Login(const char* name, int port, const char* user, const char* password) override
    {
        (void)password;  // checked by the caller against the user store; never kept here
        if (!name || !*name || !user || !*user || port <= 0 || port > 65535)
            return -1;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            if (!m_initialised)
                return -1;
            m_requests.emplace_back(user);
        }
        m_wake.notify_all();
        return 0;
    }

    int GetLoginUser(LoginUserInfo* info) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (!info || !m_hasLoginUser)
            return -1;
        *info = m_loginUser;
        return 0;
    }

private:
    void Run()
    {
        for (;;) {
            std::string user;
            {
                std::unique_lock<std::mutex> lock(m_mutex);
                m_wake.wait(lock, [this] { return m_stop || !m_requests.empty(); });
                if (m_stop)
                    return;
                user = m_requests.front();
                m_requests.pop_front();
            }
            Serve(user);
        }
    }

    void Serve(const std::string& user)
    {
        if (!Pause())
            return;
        int userId = -1;
        bool userStore = false;
        {
            // Under the lock, so that the entity is not used once UnInit returned.
            std::lock_guard<std::mutex> lock(m_mutex);
            if (!m_entity)
                return;
            auto* users = dynamic_cast<OrbSdk::IORBSDKUserManager*>(
                m_entity->GetModule(OrbSdk::ORBSDK_MODULE_USERMANAGER));
            userStore = users != nullptr;
            if (users)
                userId = users->GetUserIdByName(user.c_str());
        }
        if (!userStore) {
            Report(kStatusFailed, "Login Fail - Unknow");
            return;
        }
        if (userId < 0) {
            Report(kStatusFailed, "Login Fail - Invalid Username");
            return;
        }
        for (const InitStep& step : kInitSteps) {
            if (!Pause())
                return;
            if (step.status >= 75) {
                // Known before the listeners hear that the login completed.
                std::lock_guard<std::mutex> lock(m_mutex);
                m_loginUser = LoginUserInfo();
                m_loginUser.nUserID = userId;
                std::strncpy(m_loginUser.szUserName, user.c_str(), sizeof(m_loginUser.szUserName) - 1);
                m_hasLoginUser = true;
            }
            Report(step.status, step.text);
        }
    }

    // False when the component is stopped meanwhile.
    bool Pause()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        return !m_wake.wait_for(lock, kStepDelay, [this] { return m_stop; });
    }

    void Report(int status, const char* text)
    {
        std::lock_guard<std::mutex> delivery(m_deliveryMutex);
        std::vector<IClientInitListener*> listeners;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            if (m_stop)
                return;
            listeners = m_listeners;
        }
        void* self = static_cast<IClientInitComponent*>(this);
        for (IClientInitListener* listener : listeners) {
            {
                // A listener removed by an earlier one in this report hears no more.
                std::lock_guard<std::mutex> lock(m_mutex);
                if (m_stop || std::find(m_listeners.begin(), m_listeners.end(), listener) == m_listeners.end())
                    continue;
            }
            listener->OnInitStatus(self, status, text);
        }
    }

    mutable std::mutex m_mutex;  // everything below but the delivery lock
    std::condition_variable m_wake;
    std::mutex m_deliveryMutex;  // held while a report is delivered
    bool m_initialised = false;
    bool m_stop = false;
    OrbSdk::IORBSDKEntity* m_entity = nullptr;
    std::vector<IClientInitListener*> m_listeners;
    std::deque<std::string> m_requests;  // user names, in the order asked
    LoginUserInfo m_loginUser;
    bool m_hasLoginUser = false;
    std::thread m_thread;
};

CClientInitInstance::CClientInitInstance() = default;
CClientInitInstance::~CClientInitInstance() = default;

IClientInitComponent* CClientInitInstance::GetClientInitInstance()
{
    if (g_failForTest)
        return nullptr;
    if (!m_component)
        m_component.reset(new CClientInitComponentImp);
    return m_component.get();
}

void CClientInitInstance::SetFailForTest(bool fail)
{
    g_failForTest = fail;
}

} // namespace Nexa

#pragma once

#include <mutex>
#include <utility>
#include <vector>

#include "orbsdk/orbsdkdefine.h"

// What an SDK module's callback delivered: a copy of each message, made on the callback thread by the
// test's copy function and read by the test on its own. Registered with the module, the log as user data.
template <class Answer>
class SdkAnswerLog
{
public:
    using Copy = Answer (*)(const OrbSdk::ORBSDKCBMessage& message);

    explicit SdkAnswerLog(Copy copy) : m_copy(copy) {}

    static int Callback(int, OrbSdk::ORBSDKCBMessage* message, void* user)
    {
        if (!message || !user)
            return -1;
        auto* self = static_cast<SdkAnswerLog*>(user);
        Answer answer = self->m_copy(*message);
        std::lock_guard<std::mutex> lock(self->m_mutex);
        self->m_all.push_back(std::move(answer));
        return 0;
    }
    size_t Count()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_all.size();
    }
    Answer Last()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_all.back();
    }

private:
    Copy m_copy;
    std::mutex m_mutex;
    std::vector<Answer> m_all;
};

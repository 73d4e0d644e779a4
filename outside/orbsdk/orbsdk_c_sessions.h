#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <set>
#include <string>

namespace OrbSdk {

// The sessions behind the C interface's handles.
class CPlatformSessions
{
public:
    struct Session
    {
        int type = 0;
        bool loggedIn = false;
        bool loadedAll = false;             // the whole organisation was loaded
        std::set<std::string> loadedGroups; // groups whose children were loaded one level
    };

    static CPlatformSessions* Instance();

    int32_t Create(int type);
    bool Destroy(int32_t handle);
    // Runs fn on the session under the lock; false (fn not run) for an unknown handle.
    template <class Fn>
    bool With(int32_t handle, Fn fn)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        const auto it = m_sessions.find(handle);
        if (it == m_sessions.end())
            return false;
        fn(it->second);
        return true;
    }

private:
    std::mutex m_mutex;
    std::map<int32_t, Session> m_sessions;
    int32_t m_next = 1;
};

// Copies text into a field of capacity bytes, cut at a UTF-8 character boundary so that the terminator fits.
void CopyPlatformText(char* field, size_t capacity, const std::string& text);
// The text of a field of capacity bytes that the caller filled (not trusted to hold a terminator).
std::string PlatformFieldText(const char* field, size_t capacity);

} // namespace OrbSdk

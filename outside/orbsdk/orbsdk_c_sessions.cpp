#include "orbsdk/orbsdk_c_sessions.h"

#include <cstring>
#include <limits>

#include "wkl/dstr.h"

namespace OrbSdk {

CPlatformSessions* CPlatformSessions::Instance()
{
    static CPlatformSessions sessions;
    return &sessions;
}

int32_t CPlatformSessions::Create(int type)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Handles count up from 1; when the count wraps, those still held are skipped.
    while (m_sessions.count(m_next))
        m_next = m_next == std::numeric_limits<int32_t>::max() ? 1 : m_next + 1;
    const int32_t handle = m_next;
    m_next = m_next == std::numeric_limits<int32_t>::max() ? 1 : m_next + 1;
    Session session;
    session.type = type;
    m_sessions[handle] = session;
    return handle;
}

bool CPlatformSessions::Destroy(int32_t handle)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_sessions.erase(handle) > 0;
}

void CopyPlatformText(char* field, size_t capacity, const std::string& text)
{
    if (capacity == 0)
        return;
    std::memset(field, 0, capacity);
    wkl::DStr::strcpy_x(field, text.c_str(), capacity);
}

std::string PlatformFieldText(const char* field, size_t capacity)
{
    const void* end = std::memchr(field, 0, capacity);
    return std::string(field, end ? static_cast<const char*>(end) - field : capacity);
}

} // namespace OrbSdk

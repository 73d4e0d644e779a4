#include "netsdk/ivsbufferregistry.h"

#include <map>
#include <memory>
#include <mutex>
#include <new>

namespace {

struct Buffer
{
    std::unique_ptr<char[]> bytes;
    uint32_t size = 0;
};

std::mutex g_mutex;
std::map<IvsBufferId, Buffer> g_buffers;
IvsBufferId g_lastId = 0;

} // namespace

namespace IvsBufferRegistry {

IvsBufferId Allocate(uint32_t size)
{
    if (size == 0)
        return 0;
    std::unique_ptr<char[]> bytes(new (std::nothrow) char[size]());
    if (!bytes)
        return 0;
    std::lock_guard<std::mutex> lock(g_mutex);
    // Ids are not reused soon after a free, so a stale id in a record finds nothing rather than another
    // list; 0 is skipped when the counter wraps.
    do {
        ++g_lastId;
    } while (g_lastId == 0 || g_buffers.count(g_lastId));
    g_buffers[g_lastId] = Buffer{std::move(bytes), size};
    return g_lastId;
}

void Free(IvsBufferId id)
{
    if (id == 0)
        return;
    std::unique_ptr<char[]> freed;
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        const auto it = g_buffers.find(id);
        if (it == g_buffers.end())
            return;
        freed = std::move(it->second.bytes);
        g_buffers.erase(it);
    }
}

char* Data(IvsBufferId id)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    const auto it = g_buffers.find(id);
    return it == g_buffers.end() ? nullptr : it->second.bytes.get();
}

uint32_t Size(IvsBufferId id)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    const auto it = g_buffers.find(id);
    return it == g_buffers.end() ? 0 : it->second.size;
}

int LiveCount()
{
    std::lock_guard<std::mutex> lock(g_mutex);
    return static_cast<int>(g_buffers.size());
}

} // namespace IvsBufferRegistry

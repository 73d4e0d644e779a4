#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

namespace Stockra {

// The resource manager keeps the list of files the client stored (alarm pictures and the like) and
// refuses a new one when its disk runs short, so the caller can delete what it just wrote.
class CResourceManager
{
public:
    struct Resource
    {
        std::string path; // UTF-8
        int type = 0;
        int alarmType = 0;
    };

    // Creates the singleton (once) and returns it.
    static CResourceManager* Instance();
    // Frees the singleton; later InsertResource calls fail until Instance is called again.
    static void UnInstance();

    // Registers a stored file: 0 when registered; -1 without the singleton or without a path, -2 when the
    // file does not exist, -3 when the free space of its disk is below the reserve (disk full).
    static int InsertResource(const char* utf8Path, int type, int alarmType);

    // Free bytes the disk must keep; default 64 MiB.
    void SetMinFreeBytes(int64_t bytes);
    int64_t GetMinFreeBytes() const;
    std::vector<Resource> GetResources() const;

private:
    CResourceManager() = default;
    int Insert(const char* utf8Path, int type, int alarmType);

    mutable std::mutex m_mutex;
    int64_t m_minFreeBytes = 64LL * 1024 * 1024;
    std::vector<Resource> m_resources;
};

} // namespace Stockra

#include "wkl/dbaselib.h"

#include <mutex>

namespace wkl {

namespace {
std::mutex& Mutex()
{
    static std::mutex mutex;
    return mutex;
}
std::string& StoredName()
{
    static std::string name;
    return name;
}
bool& Initialized()
{
    static bool initialized = false;
    return initialized;
}
} // namespace

int DBaseLib::Init(const char* name)
{
    std::lock_guard<std::mutex> lock(Mutex());
    StoredName() = name ? name : "";
    Initialized() = true;
    return 0;
}

bool DBaseLib::IsInitialized()
{
    std::lock_guard<std::mutex> lock(Mutex());
    return Initialized();
}

std::string DBaseLib::Name()
{
    std::lock_guard<std::mutex> lock(Mutex());
    return StoredName();
}

} // namespace wkl

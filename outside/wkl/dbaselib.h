#pragma once

#include <string>

namespace wkl {

// Start-up of the base library. Init is idempotent; the name is what the process calls its log.
class DBaseLib
{
public:
    static int Init(const char* name);
    static bool IsInitialized();
    static std::string Name();
};

} // namespace wkl

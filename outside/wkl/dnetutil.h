#pragma once

#include <cstddef>

namespace wkl {

class DNetUtil
{
public:
    // Resolves a host text to an address text in out (at least 46 bytes for IPv6). Numeric IPv4 and
    // IPv6 addresses and "localhost" resolve; names are not looked up (this client asks no name
    // server). 0 on success, -1 otherwise (out then holds an empty text).
    static int ResolveAddr(const char* host, char* out, size_t outSize = 46);
};

} // namespace wkl

#pragma once

#include <cstddef>

namespace wkl {

class DNetUtil
{
public:
    // Resolves a host text to an address text in out (at least 46 bytes for IPv6). Numeric IPv4 and
    // IPv6 addresses resolve, and so do the names of the hosts file ("/etc/hosts", or the file
    // KORVANE_HOSTS_FILE names), case-insensitively, the first matching line winning. No name server is
    // asked: the client stays off the network, and a look-up never stalls the dialog that asks.
    // 0 on success, -1 otherwise (out then holds an empty text).
    static int ResolveAddr(const char* host, char* out, size_t outSize = 46);
};

} // namespace wkl

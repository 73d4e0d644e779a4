#include "wkl/dnetutil.h"

#include "wkl/dstr.h"

#include <arpa/inet.h>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <strings.h>

namespace wkl {

namespace {

// The numeric form of text, normalised the way the system prints it; empty when text is no address.
std::string NumericAddress(const char* text)
{
    char printed[INET6_ADDRSTRLEN] = {0};
    in_addr v4{};
    in6_addr v6{};
    if (inet_pton(AF_INET, text, &v4) == 1)
        inet_ntop(AF_INET, &v4, printed, sizeof printed);
    else if (inet_pton(AF_INET6, text, &v6) == 1)
        inet_ntop(AF_INET6, &v6, printed, sizeof printed);
    return printed;
}

std::string HostsFileAddress(const char* host)
{
    const char* path = std::getenv("KORVANE_HOSTS_FILE");
    std::ifstream hosts(path && *path ? path : "/etc/hosts");
    std::string line;
    while (std::getline(hosts, line)) {
        line = line.substr(0, line.find('#'));
        std::istringstream fields(line);
        std::string address;
        std::string name;
        if (!(fields >> address))
            continue;
        while (fields >> name) {
            if (strcasecmp(name.c_str(), host) == 0) {
                const std::string numeric = NumericAddress(address.c_str());
                if (!numeric.empty())
                    return numeric;
            }
        }
    }
    return std::string();
}

} // namespace

int DNetUtil::ResolveAddr(const char* host, char* out, size_t outSize)
{
    if (out && outSize > 0)
        out[0] = '\0';
    if (!host || !*host || !out || outSize == 0)
        return -1;
    std::string text = NumericAddress(host);
    if (text.empty())
        text = HostsFileAddress(host);
    // Localhost resolves even where no hosts file names it.
    if (text.empty() && strcasecmp(host, "localhost") == 0)
        text = "127.0.0.1";
    if (text.empty() || text.size() + 1 > outSize)
        return -1;
    DStr::strcpy_x(out, text.c_str(), outSize);
    return 0;
}

} // namespace wkl

#include "wkl/dnetutil.h"

#include "wkl/dstr.h"

#include <arpa/inet.h>
#include <cstring>
#include <strings.h>

namespace wkl {

int DNetUtil::ResolveAddr(const char* host, char* out, size_t outSize)
{
    if (out && outSize > 0)
        out[0] = '\0';
    if (!host || !out || outSize == 0)
        return -1;
    // Numeric forms, normalised the way the system prints them.
    char text[INET6_ADDRSTRLEN] = {0};
    in_addr v4{};
    in6_addr v6{};
    if (inet_pton(AF_INET, host, &v4) == 1) {
        inet_ntop(AF_INET, &v4, text, sizeof text);
    } else if (inet_pton(AF_INET6, host, &v6) == 1) {
        inet_ntop(AF_INET6, &v6, text, sizeof text);
    } else if (strcasecmp(host, "localhost") == 0) {
        strcpy(text, "127.0.0.1");
    } else {
        return -1;
    }
    if (strlen(text) + 1 > outSize)
        return -1;
    DStr::strcpy_x(out, text, outSize);
    return 0;
}

} // namespace wkl

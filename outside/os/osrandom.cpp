#include "os/osrandom.h"

#include <cerrno>
#include <sys/random.h>

namespace Os {

bool GenRandom(void* buffer, size_t length)
{
    if (!buffer && length > 0)
        return false;
    auto* out = static_cast<unsigned char*>(buffer);
    size_t done = 0;
    while (done < length) {
        const ssize_t n = ::getrandom(out + done, length - done, 0);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        done += size_t(n);
    }
    return true;
}

} // namespace Os

#include "misc/rivulet.h"

#include <mutex>

namespace {
std::mutex g_rtpMutex;
int g_rtpInitCount = 0;
} // namespace

int RTP_Init()
{
    std::lock_guard<std::mutex> lock(g_rtpMutex);
    ++g_rtpInitCount;
    return 0;
}

int RTP_UnInit()
{
    std::lock_guard<std::mutex> lock(g_rtpMutex);
    if (g_rtpInitCount == 0)
        return -1;
    --g_rtpInitCount;
    return 0;
}

bool RTP_IsInitialised()
{
    std::lock_guard<std::mutex> lock(g_rtpMutex);
    return g_rtpInitCount > 0;
}

#pragma once

#include <cstdint>
#include <string>

// What the tree menus hand to the launch of the IVS rule-settings host for one device or channel. Lives on
// the caller's stack for the call.
struct IvsLaunchParam
{
    int64_t deviceId = 0;
    std::string address;
    int port = 37777;
    std::string userName;
    std::string password;
    int channel = 0;      // 0 for a device node
    int deviceType = 0;
    int analysisKind = 0;
};

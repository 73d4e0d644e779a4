#pragma once

#include <cstdint>

// The control page's record of the local NVR as found in the device list; every configuration record's
// login is built from it. Texts are zero-terminated, in the system's 8-bit code page, cut to their size.
struct LocalVaultorInfo
{
    // The device manager's identifier, kept whole: records name the NVR by it in decimal.
    int64_t id = -1;
    char name[32] = {};
    char address[260] = {};
    int32_t port = -1;
    char userName[32] = {};
    char password[33] = {};
    int32_t online = 0;
    uint8_t found = 0;

    void Reset();
};

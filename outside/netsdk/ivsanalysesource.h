#pragma once

#include "netsdk/ivsrecordbase.h"

// What an analyser analyses: its remote devices ("RemoteDevice", channel -1, an array of IvsRemoteDevice of
// at most 256, the record size giving the number) and the source of each analysis channel
// ("VideoAnalyseSource", one IvsAnalyseSource per channel).

constexpr int kIvsMaxRemoteDevices = 256;

// A video input of a remote device (800 bytes); platform sources carry their RTSP address in it.
struct IvsVideoInput
{
    int32_t nSize = 800;               // 0x0
    int32_t bEnable = 0;               // 0x4
    char szName[128] = {};             // 0x8: local 8-bit
    char szDeviceId[128] = {};         // 0x88
    char szMainStreamUrl[260] = {};    // 0x108: up to 259 characters
    char szExtraStreamUrl[260] = {};   // 0x20c
    char reserved[800 - 0x310] = {};
};
static_assert(sizeof(IvsVideoInput) == 800, "video input layout");
static_assert(offsetof(IvsVideoInput, szExtraStreamUrl) == 0x20c, "video input layout");

// A remote device (996 bytes). Its video inputs are a registry buffer of IvsVideoInput: the reader sets the
// capacity (1 in the source pages), a read sets the count returned.
struct IvsRemoteDevice
{
    int32_t nSize = 996;               // 0x0
    int32_t bEnable = 0;               // 0x4
    char szDeviceId[128] = {};         // 0x8: the platform's device code
    char szName[128] = {};             // 0x88: local 8-bit; the key by which a source names its device
    char szIp[64] = {};                // 0x108
    int32_t nPort = 0;                 // 0x148
    char szUser[64] = {};              // 0x14c
    char szPassword[64] = {};          // 0x18c
    char szVendor[128] = {};           // 0x1cc: "" or the platform device's maker
    int32_t nVideoChannelCount = 0;    // 0x24c
    IvsListRef videoInputs;            // 0x250: capacity, returned, buffer
    char szProtocol[32] = {};          // 0x25c: "Halvern3", "ONVIF", "General", "GB2818"
    char szDeviceClass[32] = {};       // 0x27c: "IPC", "NVS", "SD", "DVR", "HDVR", "NVR", "SVR"
    char szAddress[128] = {};          // 0x29c: where the device stands, local 8-bit
    int32_t nDefinition = 0;           // 0x31c: 0 standard, 1 high
    int32_t bGB28181 = 0;              // 0x320: the GB28181 log-in below is used
    int32_t nLocalPort = 0;            // 0x324
    char szDeviceNumber[32] = {};      // 0x328: local 8-bit digits
    char reserved[996 - 0x348] = {};
};
static_assert(sizeof(IvsRemoteDevice) == 996, "remote device layout");
static_assert(offsetof(IvsRemoteDevice, szProtocol) == 0x25c, "remote device layout");
static_assert(offsetof(IvsRemoteDevice, szDeviceNumber) == 0x328, "remote device layout");
static_assert(offsetof(IvsRemoteDevice, nVideoChannelCount) == 0x24c, "remote device layout");
static_assert(offsetof(IvsRemoteDevice, videoInputs) == 0x250, "remote device layout");

// Source kinds.
constexpr int kIvsSourceRealTime = 0;
constexpr int kIvsSourceFile = 1;

// The source of one analysis channel (1560 bytes).
struct IvsAnalyseSource
{
    int32_t nSize = 1560;              // 0x0
    int32_t bEnable = 0;               // 0x4
    int32_t nSourceKind = 0;           // 0x8: 0 real-time stream, 1 stored file
    int32_t nSourceChannel = 0;        // 0xc: 0-based channel of the remote device
    int32_t nStreamType = 0;           // 0x10: 1 main, 2 first extra stream
    char szRemoteDevice[128] = {};     // 0x14: the remote device's name, up to 127 characters
    int32_t bDeviceInfo = 0;           // 0x94: set: the record carries its own device (platform sources)
    IvsRemoteDevice device;            // 0x98
    char szFilePath[260] = {};         // 0x47c: up to 259 characters
    int32_t nFileType = 0;             // 0x580: 2 for media type 1, 1 for the others
    char reserved[1560 - 0x584] = {};
};
static_assert(sizeof(IvsAnalyseSource) == 1560, "analysis source layout");
static_assert(offsetof(IvsAnalyseSource, device) == 0x98, "analysis source layout");
static_assert(offsetof(IvsAnalyseSource, szFilePath) == 0x47c, "analysis source layout");
static_assert(offsetof(IvsAnalyseSource, nFileType) == 0x580, "analysis source layout");

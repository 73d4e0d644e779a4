#pragma once

#include <cstdint>

// The device network SDK and the device configuration SDK, as the client imports them. Sessions are held
// with the simulated site's devices; nothing goes over a network.

// Opens a session with the device at address:port; the handle (above 0), or 0 with the site's login
// result in error (may be null).
int64_t NetSdk_Login(const char* address, int port, const char* userName, const char* password, int* error);
// Closes a session; false for an unknown handle.
bool NetSdk_Logout(int64_t loginHandle);
// Sends a method to the device of the session and leaves its reply text (UTF-8, zero-terminated) in the
// buffer. Nonzero on success; 0 for an unknown handle, a device that does not answer, a method the device
// does not support, or a reply that does not fit. The reply is ready at once, so waitMs only bounds it.
int NetSdk_QueryNewSystemInfo(int64_t loginHandle, const char* method, int channel, char* buffer, int bufferSize,
                              int* error, int waitMs);

// "devVideoAnalyse.getCaps": the capability record is an opaque block; the client reads two signed 32-bit
// integers of it.
constexpr uint32_t kCfgSdkVideoAnalyseCapsSize = 35101192;
// Analyses the channel may start now (0 when it must wait for another channel).
constexpr uint32_t kCfgSdkCapsFreeOffset = 0;
// Channels of the device whose analysis runs now.
constexpr uint32_t kCfgSdkCapsRunningOffset = 35101184;

// Turns a device's reply to the method into its record. Nonzero on success; 0 (record untouched) for an
// unknown method, a record too small, or a reply that does not parse.
int CfgSdk_ParseData(const char* method, const char* reply, void* record, uint32_t recordSize, int reserved);

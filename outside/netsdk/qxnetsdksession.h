#pragma once

#include <cstdint>
#include <algorithm>
#include <cstring>
#include <functional>
#include <string>

#include "sim/simtypes.h"

// What the SDK stand-in's files share: the session's controller and the calling thread's last error.
namespace NetSdkSession {

// Runs fn on the controller of the session as one device call (Sim::Site::WithController); fn answers
// whether the call succeeded and sets the last error when not. False, with the error set, for an unknown
// handle or a controller that does not answer.
bool OnController(int64_t loginHandle, const std::function<bool(Sim::DeviceRecord&)>& fn);
// The same on any device of the session (Sim::Site::WithDevice).
bool OnDevice(int64_t loginHandle, const std::function<bool(Sim::DeviceRecord&)>& fn);
void SetLastError(uint32_t error);
// Fails with the error: false, for the callers' one-line returns.
bool Fail(uint32_t error);

// The access controller's capability reply into its record (CfgSdk_ParseData).
int ParseAccessControlCaps(const char* reply, void* record, uint32_t recordSize, int* parsedSize);
// The access-control configurations' texts and records (CfgSdk_ParseData, CfgSdk_PacketData): 0 for a
// name that is not one of them.
int ParseAcsConfig(const char* name, const char* text, void* record, uint32_t recordSize, int* parsedSize);
int PacketAcsConfig(const char* name, const void* record, uint32_t recordSize, char* buffer, uint32_t bufferSize);

// A fixed-size text field of a record, up to its terminating zero.
template <size_t N>
std::string FieldText(const char (&field)[N])
{
    return std::string(field, strnlen(field, N));
}

// Puts a text into a fixed-size field, cut so that its terminating zero fits.
template <size_t N>
void PutField(char (&field)[N], const std::string& text)
{
    std::memset(field, 0, N);
    std::memcpy(field, text.data(), std::min(text.size(), N - 1));
}

} // namespace NetSdkSession

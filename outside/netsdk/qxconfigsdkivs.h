#pragma once

#include <cstdint>

// The video-analysis records' texts (formats in qxconfigsdk.h). Only the configuration SDK calls these.
namespace CfgSdkIvs {

// True for the names of analysis configurations and queries handled here.
bool Knows(const char* name);
// As CfgSdk_ParseData and CfgSdk_PacketData, for a name Knows takes.
int Parse(const char* name, const char* text, void* record, uint32_t recordSize, int* parsedSize);
int Packet(const char* name, const void* record, uint32_t recordSize, char* buffer, uint32_t bufferSize);

} // namespace CfgSdkIvs

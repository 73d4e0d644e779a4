#pragma once

#include "netsdk/ivsrecordbase.h"

// The analyser's voice files, as the network SDK's analyse-list query (request type 1) gives them (binary).
constexpr int kIvsAnalyseListVoiceFiles = 1;
constexpr int kIvsMaxVoiceFiles = 100;

struct IvsVoiceFileEntry
{
    int32_t nSize = 264;
    char szName[260] = {};             // local 8-bit file path on the device
};
static_assert(sizeof(IvsVoiceFileEntry) == 264, "voice file entry layout");

// The caller presets nSize and nMaxCount; the SDK fills entries and nReturned.
struct IvsVoiceFileList
{
    int32_t nSize = 12 + kIvsMaxVoiceFiles * 264;
    int32_t nMaxCount = kIvsMaxVoiceFiles;
    int32_t nReturned = 0;
    IvsVoiceFileEntry entries[kIvsMaxVoiceFiles];
};
static_assert(sizeof(IvsVoiceFileList) == 12 + 100 * 264, "voice file list layout");

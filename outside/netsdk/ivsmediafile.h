#pragma once

#include "netsdk/ivsrecordbase.h"

// The media files stored on an analyser, as the network SDK's file search (find type 4) gives them:
// the condition of FindFileStart and the entries FindFileNext fills (binary, each with its size preset).

constexpr int kIvsFindMediaFile = 4;
// Media types: 1 video, 2 analysis files (what the file-source page searches).
constexpr int kIvsMediaTypeVideo = 1;
constexpr int kIvsMediaTypeAnalyse = 2;

// Find condition (1060 bytes): directories to search ("" for all, several separated by ";"), media type,
// everything else zero.
struct IvsMediaFileCondition
{
    int32_t nSize = 1060;              // 0x0
    char szDirectories[1024] = {};     // 0x4: local 8-bit
    int32_t nMediaType = 0;            // 0x404
    int32_t nChannel = 0;              // 0x408: 0 all channels
    int32_t startTime[6] = {};         // unused here: zero
};
static_assert(sizeof(IvsMediaFileCondition) == 1060, "media file condition layout");

// One stored file (328 bytes).
struct IvsMediaFileInfo
{
    int32_t nSize = 328;               // 0x0
    int32_t nChannel = 0;              // 0x4
    char szFilePath[260] = {};         // 0x8: local 8-bit, "\" separators on the analyser
    int32_t nMediaType = 0;            // 0x10c
    uint32_t nFileSize = 0;            // 0x110: bytes
    int32_t startTime[6] = {};         // 0x114: year, month, day, hour, minute, second
    int32_t endTime[6] = {};           // 0x12c
    int32_t reserved = 0;
};
static_assert(sizeof(IvsMediaFileInfo) == 328, "media file layout");
static_assert(offsetof(IvsMediaFileInfo, nMediaType) == 0x10c, "media file layout");

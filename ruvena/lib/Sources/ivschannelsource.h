#pragma once

#include <cstdint>

#include "netsdk/ivsanalysesource.h"

// One analysis channel of the analyser as a source page holds it: the channel's "VideoAnalyseSource" record
// as read (and written back), and the source object the channel uses now. The link is owned by the page's
// lists (a remote-device record on the real-time page, a media-file record on the file page); null: none.
struct IvsChannelSource
{
    int32_t channel = 0;
    IvsAnalyseSource source;
    void* link = nullptr;
};

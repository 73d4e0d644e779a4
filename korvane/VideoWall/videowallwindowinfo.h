#pragma once

#include <cstdint>
#include <vector>
#include <QString>

#include "VideoWall/ptzstateinfo.h"
#include "meridlogic/videowallrecords.h"

// The state of one window of the wall layout the page shows; named by device, composite id (exact text)
// and window id.
struct VideoWallWindowInfo
{
    int64_t iDevID = -1;
    QString strCompositeID;
    int iWindowID = 0;
    bool bCycle = false;                                   // the window's source tour runs
    MeridLogic::VideoWallSource_t stSource;                // the bound source
    std::vector<MeridLogic::VideoWallSource_t> vecTourSource;
    int iWorkMode = 1;                                     // 1 live, 2 playback
    bool bAudio = false;
    PTZStateInfo stPtzState;

    bool Matches(int64_t devId, const QString& compositeId, int windowId) const
    {
        return iDevID == devId && iWindowID == windowId && strCompositeID == compositeId;
    }
};

#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include <QtGlobal>

class QEmapView;

// The play record of one window of a live-play engine. The engine owns one per window; everybody else
// reads a copy and writes a whole copy back. Flags are ints used as 0/1.
struct WndPlayInfo_t
{
    std::string strCameraId;        // channel identifier of the video, or map id of the e-map, shown
    int nSessionId = -1;            // stream session (live, or playback during instant replay); -1 none
    int nPlayPort = 0;              // render port; 0 none
    quint64 hPlayWnd = 0;           // handle of the pane's play surface; the e-map's parent for an e-map
    int nStreamType = 0;            // 1 main stream, 2 and 3 assist streams, 0 a multi-channel picture
    int nStreamArg1 = 0;            // extra integers of the stream request
    int nStreamArg2 = 0;
    int bSoundOpen = 0;             // sound of audio channel 0 wanted
    int bSound2Open = 0;            // sound of audio channel 1 wanted
    int nLinkFlagA = 0;             // kept for the fisheye-linkage and master-slave dialogs
    int bTalkOpen = 0;              // device talk of type 1 or video talk open
    int bTalk2Open = 0;             // device talk of type 2 open
    int bFisheyeOn = 0;
    int nLinkFlagB = 0;
    int bInstantReplay = 0;
    int nPlayMode = 0;              // render play mode of the port (the live-view module's play policy)
    int bRecording = 0;             // local recording runs
    int bEZoom = 0;                 // digital-zoom mode
    int nProvider = 0;              // provider given to the render at open
    int nState = 0;                 // 0 idle, 1 playing, 2 failed or broken, 3 requesting, 4 e-map shown
    int nOpenFailCode = 0;          // last open-failure code 17..22 reported
    int nPicWidth = 0;
    int nPicHeight = 0;
    int nWndIndex = 0;
    int bSwitchPending = 0;         // a stream-type switch waits for its first frame or failure
    bool bOpenFlag = false;         // first flag of the open (the live-view module's multi-preview flag)
    bool bOpenDirect = false;       // opened without the operator's right check (OpenVideoDirect)
    bool bCrowdMap = false;
    int nSplitKind = 0;             // picture split: 0 none, 1 "1+3", 2 "1+5"
    float fTemperature = -273.0f;
    int nDevType = 0;               // device type at open
    bool bTrackRegion = false;
    bool bTrackPoint = false;
    bool bTrackObject = false;
    bool bDevType10 = false;
    bool bIvsRule = true;           // IVS overlay kinds 1, 3 and 2 wanted
    bool bIvsKind3 = true;
    bool bIvsObject = true;
    int nTalkPort = -1;
    int nCloseReason = 0;           // 2: closed because the device went offline, to be reopened
    int nScaleType = 0;
    int nFishInstall = -1;
    int nFishMode = -1;
    int tReplayPos = 0;             // instant replay: start of the span, then the played position
    int tReplayLastEnd = 0;
    int tReplayEnd = 0;
    std::vector<std::pair<int32_t, int32_t>> vecReplayRecords;
    QEmapView* pEmapView = nullptr;
    // Kept by the live-view module's PTZ handling of the window.
    int bMousePtz = 0;              // mouse-PTZ mode
    int b3DPosition = 0;            // 3D-positioning mode
    int nLastPtzSpeed = 0;
    int nLastPtzDirection = 3;
};

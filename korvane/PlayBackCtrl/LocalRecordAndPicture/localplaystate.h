#pragma once

#include <QString>

// The state of the local record player's one window.
struct LocalPlayState
{
    enum State { Stopped = 0, Playing = 1, Paused = 2, SingleFrame = 3 };

    int nWndIndex = 0;
    int nOpenMode = 0;          // copied from the current record, handed over with the port request
    int nPort = 0;              // render port of the open file; 0 none
    quint64 hWnd = 0;           // native handle of window 0, where the render component draws
    QString strFilePath;        // folder, "/", file name
    int nState = Stopped;
    int nSpeedLevel = 3;        // 0 to 6; 3 is normal speed
    bool bSoundOff = true;
    int nVolume = 0;            // percent
    bool bFileIndexReady = false;
    int nBackward = 0;          // 1 while playing backward
    int nDigitalZoom = 0;       // 1 while digital zoom is on
    int nFishInstallType = -1;  // -1 fisheye de-warp off
    int nFishDisplayMode = -1;
    bool bFishOperatorChoice = false;
    int nPicWidth = 0;          // last size seen by the play tick
    int nPicHeight = 0;
    int nIvsRuleShow = 1;
    int nIvsObjShow = 1;
};

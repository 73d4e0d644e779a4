#pragma once

#include <QMap>

#include "TVWall/qtwndinfo.h"

// One wall as the client composes it: handed between the video wall page, the composition wizard, its layout
// page and the canvas. Plain value; whoever declares it owns it.
struct QTTVWALL_INFO
{
    int nWallId = -1;
    int nEnable = 0;                                  // 1: "Using Right Now"
    char szName[256] = {};                            // UTF-8, NUL-terminated
    QMap<int, QTSCREENTSHOW_INFO> mapScreens;         // ordinary screens by screen id
    QMap<int, QTCONNECTWND_INFO> mapConnectWnds;      // fused screens by fused id
    float fRatioX = 1.0f;                             // canvas extent over the layout viewport, at least 1
    float fRatioY = 1.0f;
    int nViewWidth = 660;
    int nViewHeight = 500;
    int nScaleX = 1;
    int nScaleY = 1;
    int nCellWidth = 33;
    int nCellHeight = 25;
    char szExtra[1024] = {};
};

#pragma once

#include <cstdint>

#include <QList>
#include <QString>

// One calibration point: a spot of the fisheye picture (in the point marker's coordinates) and the speed
// dome's position and zoom when it looked at that spot.
struct FishLinkPoint_t
{
    int32_t fx = 0;
    int32_t fy = 0;
    int32_t bx = 0;
    int32_t by = 0;
    int32_t bz = 0;
};

// One speed dome linked to a fisheye channel, with its calibration points and optional reference position.
struct FishBallInfo_t
{
    QString id;
    QList<FishLinkPoint_t> points;
    bool ptzenable = false;
    int32_t ptzx = 0;
    int32_t ptzy = 0;
    int32_t ptzz = 0;
};

// One link plan: a fisheye channel and the speed domes that follow it.
struct FishLinkInfo_t
{
    QString id;
    QList<FishBallInfo_t> balls;
};

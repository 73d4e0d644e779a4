#pragma once

#include <cstddef>
#include <cstdint>

namespace Nexa {

// The blocks a fisheye window's linkage hands to the render component. Their layouts are fixed (64-bit
// pointers): callers that fill them field by field rely on the offsets. Every field has a defined value, so
// a caller that leaves one alone still passes something the component can read.

// Travels with a point set and with a locate block: a value of the caller's own, a tolerance and the
// fisheye picture's width and height in pixels.
struct FisheyeLinkScale
{
    int32_t tag = 0;
    int32_t tolerance = 25;
    int32_t width = 0;
    int32_t height = 0;
};

// A speed dome as the linkage sees it: the size of its picture and the position (pan and tilt in tenths of a
// degree, zoom in times) it rests at and zooms from.
struct FisheyeLinkDome
{
    int32_t pictureWidth = 1920;
    int32_t pictureHeight = 1080;
    int32_t pan = 0;
    int32_t tilt = 370;
    int32_t zoom = 5;
};

// The fisheye picture (pixels), its centre and radius on the scale of 8192 and the speed domes in plan order.
struct FisheyeLinkParam
{
    static constexpr int MaxDomes = 3;
    int32_t width = 0;
    int32_t height = 0;
    int32_t centreX = 0;
    int32_t centreY = 0;
    int32_t radius = 0;
    int32_t domeCount = 0;
    FisheyeLinkDome domes[MaxDomes];
};

// The calibration pairs of one speed dome: spots of the fisheye picture (x, y on the scale of 8192 of the
// picture's width and height) and the dome's pan and tilt (tenths of a degree) when it looked at each. The
// arrays hold count values each and belong to the caller.
struct FisheyeLinkPointSet
{
    int32_t count = 0;
    const int32_t* x = nullptr;
    const int32_t* y = nullptr;
    const int32_t* pan = nullptr;
    const int32_t* tilt = nullptr;
    FisheyeLinkScale scale;
};

// A link description the component made: bytes that stay valid until the next call on the port. The caller
// keeps a copy and hands it back in a locate block.
struct FisheyeLinkRegion
{
    const uint8_t* data = nullptr;
    int32_t length = 0;
};

// A spot to steer a dome to: its link description and a rectangle on the scale of 8192 of the picture, in
// the order first corner's y and x, second corner's x and y.
struct FisheyeLinkLocateInfo
{
    const uint8_t* data = nullptr;
    int32_t length = 0;
    int32_t y1 = 0;
    int32_t x1 = 0;
    int32_t x2 = 0;
    int32_t y2 = 0;
    FisheyeLinkScale scale;
};

static_assert(sizeof(FisheyeLinkDome) == 20, "a dome takes five values");
static_assert(offsetof(FisheyeLinkParam, domes) == 24, "the domes follow six values");
static_assert(sizeof(void*) != 8 || offsetof(FisheyeLinkPointSet, scale) == 40, "point set layout");
static_assert(sizeof(void*) != 8 || sizeof(FisheyeLinkPointSet) == 56, "point set layout");
static_assert(sizeof(void*) != 8 || offsetof(FisheyeLinkRegion, length) == 8, "region layout");
static_assert(sizeof(void*) != 8 || offsetof(FisheyeLinkLocateInfo, y1) == 12, "locate block layout");
static_assert(sizeof(void*) != 8 || offsetof(FisheyeLinkLocateInfo, scale) == 28, "locate block layout");

} // namespace Nexa

#pragma once

#include <cstdint>
#include <vector>

#include "nexa/lumafishlinkblocks.h"

namespace Nexa {

// The fisheye linkage of one render port: the picture and speed domes it was given, and the link
// descriptions it makes from calibration pairs. A description holds a dome's pairs; a spot of the picture is
// turned into that dome's pan and tilt by interpolating them (inverse squared distance in picture pixels, the
// pan taken the short way round), and a rectangle's spread into a zoom that fits it into the dome's picture.
// Copies freely; used on the render component's thread.
class LumaFishLink
{
public:
    // Description kinds, tried in this order by callers: 0 interpolates three or more pairs that do not lie
    // on one line, 1 interpolates two or more distinct spots, 2 takes the nearest of one or more pairs.
    enum Mode { Interpolated = 0, Pairwise = 1, Nearest = 2 };
    static constexpr int MaxPairs = 16;

    // 0 taken; -1 for a null block, a picture of unknown size, or a block that does not describe that
    // picture (its size) or holds more than three domes.
    int SetParam(const FisheyeLinkParam* param, int pictureWidth, int pictureHeight);
    bool IsOn() const { return m_on; }
    void Stop();

    // 1 with the description in out (valid until the next call); 0 when the pairs do not make that mode;
    // -1 for a null argument or before SetParam.
    int MakeRegion(int mode, const FisheyeLinkPointSet* points, FisheyeLinkRegion* out);
    // Notes the picture size the following locations use. 0; -1 null, without size or before SetParam.
    int Locate(FisheyeLinkScale* scale);
    // 1 with the position of dome index (pan and tilt in tenths of a degree, zoom in times) that looks at the
    // block's rectangle; 0 when the description is empty or damaged or the dome is not linked; -1 for a null
    // argument or before SetParam.
    int LinkPoint(int index, const FisheyeLinkLocateInfo* locate, int32_t* pan, int32_t* tilt, int32_t* zoom) const;

    struct Pair
    {
        int32_t x = 0;
        int32_t y = 0;
        int32_t pan = 0;
        int32_t tilt = 0;
    };
    // A description's bytes and back; Decode is false for bytes that are not a whole description.
    static std::vector<uint8_t> Encode(int mode, const std::vector<Pair>& pairs);
    static bool Decode(const uint8_t* data, int length, int* mode, std::vector<Pair>* pairs);

private:
    // Pan and tilt (tenths of a degree) at the spot (scale of 8192) of a picture width x height.
    static void Aim(int mode, const std::vector<Pair>& pairs, double x, double y, int width, int height,
                    double* pan, double* tilt);

    bool m_on = false;
    FisheyeLinkParam m_param;
    FisheyeLinkScale m_scale;
    std::vector<uint8_t> m_region;
};

} // namespace Nexa

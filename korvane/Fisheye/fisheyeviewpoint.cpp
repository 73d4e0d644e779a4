#include "Fisheye/fisheyeviewpoint.h"

#include <cmath>

namespace {
constexpr float kScale = 8192.0f;
} // namespace

QPoint FisheyeViewPoint::Map(int mode, int region, const QSize& pane, float ratio, const QPoint& pointer,
                             const QSize& split)
{
    // A pane, or a picture split, without extent has no views to point into.
    const bool measured = mode >= 12 && mode <= 14 ? !split.isEmpty() : !pane.isEmpty();
    if (!measured)
        return QPoint(0, 0);
    const int W = pane.width();
    const int H = pane.height();
    const float R = ratio;
    const float x = float(pointer.x());
    const float y = float(pointer.y());
    const float WR = float(W) * R;
    const float HR = float(H) * R;
    float X = 0;
    float Y = 0;
    bool known = true;
    switch (mode) {
    case 1:
        // The one view fills the pane.
        if (region != 0) {
            known = false;
            break;
        }
        X = x * kScale / float(W);
        Y = y * kScale / float(H);
        break;
    case 2:
        X = x * kScale / float(W);
        if (region == 0)
            Y = y * kScale / HR;
        else if (region == 1)
            Y = (y - HR) * kScale / (float(H) * (1 - R));
        else
            known = false;
        break;
    case 4:
    case 5:
        if (region < 0 || region > 3) {
            known = false;
            break;
        }
        X = region % 2 == 0 ? x * kScale / WR : (x - WR) * kScale / (float(W) - WR);
        Y = region < 2 ? y * kScale / HR : (y - HR) * kScale / (float(H) - HR);
        break;
    case 6:
    case 7:
    case 8: {
        const float M = (float(W) - WR) / 2;
        if (region == 0) {
            X = x * kScale / WR;
            Y = y * kScale / float(H);
            break;
        }
        if (region < 1 || region > (mode == 6 ? 2 : 4)) {
            known = false;
            break;
        }
        X = region % 2 == 1 ? (x - WR) * kScale / M : (x - WR - M) * kScale / M;
        // Mode 6 has two views of the whole height beside the source, modes 7 and 8 two rows of two.
        const float half = float(H / 2);
        if (mode == 6)
            Y = y * kScale / float(H);
        else
            Y = region <= 2 ? y * kScale / half : (y - half) * kScale / half;
        break;
    }
    case 9: {
        const float T = float(W / 3);
        if (region >= 0 && region <= 5) {
            X = (x - float(region % 3) * T) * kScale / T;
            Y = region < 3 ? y * kScale / HR : (y - HR) * kScale / HR;
        } else if (region == 6) {
            X = x * kScale / float(W);
            Y = (y - 2 * HR) * kScale / (float(H) * (1 - 2 * R));
        } else {
            known = false;
        }
        break;
    }
    case 10:
    case 11: {
        const float T = float(W / 3);
        const float V = float(H / 3);
        if (region < 0 || region > 8) {
            known = false;
            break;
        }
        X = (x - float(region % 3) * T) / T * kScale;
        Y = (y - float(region / 3) * V) / V * kScale;
        break;
    }
    case 12:
    case 13:
    case 14:
        X = x * kScale / float(split.width());
        Y = y * kScale / float(split.height());
        break;
    default: known = false; break;
    }
    // A division by a size of 0 (or next to it) gives no point either.
    constexpr float kFar = 1e9f;
    if (!known || !(std::fabs(X) < kFar) || !(std::fabs(Y) < kFar))
        return QPoint(0, 0);
    return QPoint(int(X), int(Y));
}

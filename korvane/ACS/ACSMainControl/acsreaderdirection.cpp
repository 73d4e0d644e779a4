#include "ACS/ACSMainControl/acsreaderdirection.h"

namespace {
constexpr int kIn = 1;
constexpr int kOut = 2;
} // namespace

int AcsReaderDirection(int doorCount, int inputCount, bool twoWay, bool readerFlag, int directionCode)
{
    if (doorCount == 4) {
        // Four-door controllers number their readers one per door, or with eight inputs odd and even by side.
        if (inputCount == 0)
            return readerFlag ? kIn : kOut;
        if (inputCount == 8) {
            if (directionCode >= 1 && directionCode <= 8) {
                const bool odd = directionCode % 2 == 1;
                return (odd == readerFlag) ? kIn : kOut;
            }
        }
        return kOut;
    }
    if (twoWay) {
        const bool odd = directionCode % 2 != 0;
        return (odd == readerFlag) ? kIn : kOut;
    }
    return readerFlag ? kIn : kOut;
}

/*
 * The first differing field decides, and identical keys compare false both ways, as ordered
 * containers require.
 */
#include "PlayBackCtrl/Query/localqueryorderkey.h"

bool LocalQueryOrderKey::operator<(const LocalQueryOrderKey& other) const
{
    if (time != other.time)
        return time > other.time;
    if (text1 != other.text1)
        return text1 < other.text1;
    if (text2 != other.text2)
        return text2 < other.text2;
    return false;
}

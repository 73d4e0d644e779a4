#pragma once

#include <map>

namespace Nexa {
struct LocalPictureInfo_t;
}

// What a page learns of the local picture query: the list found and which picture to show.
class QueryLocalPictureObserver
{
public:
    // The list stays valid (it is refilled in place by later queries), so the page may keep the pointer.
    virtual void OnLocalPictureResult(std::map<int, Nexa::LocalPictureInfo_t>* pictures) = 0;
    // The picture to show; -1 for none.
    virtual void OnShowLocalPicture(int pictureNo) = 0;

protected:
    ~QueryLocalPictureObserver() = default;
};

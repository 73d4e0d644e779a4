#pragma once

#include <string>

// What a live-play control asks of the live-view page that embeds it. The control finds the page as its
// parent; a control whose parent is any other widget (the e-map, an alarm pop-up, the mini dialog) does
// none of these steps. The page implements it on its main widget; every call comes on the GUI thread.
class ILiveViewPage
{
public:
    virtual ~ILiveViewPage() = default;

    // Leaves full screen when the control is shown full screen, else puts it there.
    virtual void OnFullScreen() = 0;
    virtual bool IsFullScreen() const = 0;
    // Reads the fisheye status file again and, when the channel has a line, rewrites the file without it.
    // False when the channel had none or the file does not open.
    virtual bool RemoveFishStatusEntry(std::string channelId) = 0;
    // The open-video registry of the page's right bar, by window of the present page. 0, or -1 for a
    // window outside 0..63 (and for the empty identifier when adding).
    virtual int GetOpenVideoInfo(int wnd, std::string& channelId) = 0;
    virtual int AddOpenVideoInfo(int wnd, std::string channelId, int streamType) = 0;
    virtual int SwapOpenVideoInfo(int wndA, int wndB) = 0;
};

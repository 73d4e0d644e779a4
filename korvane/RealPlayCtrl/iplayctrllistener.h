#pragma once

// A page that wants to hear what happens in the windows of one window area. Every call comes on the GUI
// thread; ctx is the area's owner widget. The area ignores the results.
class IPlayCtrlListener
{
public:
    virtual ~IPlayCtrlListener() = default;
    virtual int OnClick(int wnd, int x, int y, void* ctx) = 0;
    virtual int OnDBClick(int wnd, int x, int y, void* ctx) = 0;
    virtual int OnRClick(int wnd, int x, int y, void* ctx) = 0;
    virtual int OnRangeSelect(int wnd, int xStart, int yStart, int xStop, int yStop, void* ctx) = 0;
    virtual int OnPlayCtrlCommand(int wnd, int btnType, void* ctx) = 0;
    // 0 first frame shown, 1 open failed, 2 closed, 4/5 main stream after a switch shown/failed, 6/7 assist
    // stream after a switch shown/failed.
    virtual int OnVideoStateChanged(const char* chnlId, int state) = 0;
    // data points to the dropped bytes (a QByteArray, valid during the call); kind points to 1 group tree
    // or 2 region tree.
    virtual int OnTreeItemDropped(void* data, void* kind) = 0;
    virtual int OnChangeWndOrder(int srcWnd, int dstWnd) = 0;
    virtual int OnMouseMove(int wnd, int xStart, int yStart, int xStop, int yStop, void* ctx) = 0;
    virtual int OnMousePress(int wnd, int x, int y, void* ctx) = 0;
    virtual int OnMouseRelease(int wnd, void* ctx) = 0;
    virtual int OnJustMoveMouse(int /*wnd*/, int /*xStart*/, int /*yStart*/, int /*xStop*/, int /*yStop*/,
                                void* /*ctx*/)
    {
        return 0;
    }
};

#pragma once

// What a page hears about the windows of one window area. Every page that shows video implements it and
// registers with the area (usually through its live-play control). The area calls the operations on the
// GUI thread, in registration order, and ignores their results; ctx is the area's owner widget, so a page
// embedding several areas can tell them apart. Pointer payloads are valid only during the call. An operation
// a page does not override does nothing and answers 0.
class IPlayCtrlListener
{
public:
    virtual ~IPlayCtrlListener() = default;

    // A window was clicked (x, y on its video surface); (wnd, 0, 0) when the area selected another window.
    virtual int OnClick(int, int, int, void*) { return 0; }
    virtual int OnDBClick(int, int, int, void*) { return 0; }
    virtual int OnRClick(int, int, int, void*) { return 0; }
    // wnd carries the flag 256 for a range reported by the pane's extended kind.
    virtual int OnRangeSelect(int, int, int, int, int, void*) { return 0; }
    // A button of the overlay bar was pressed over the selected window; btnType 0 to 42.
    virtual int OnPlayCtrlCommand(int, int, void*) { return 0; }
    // 0 first frame, 1 open failed, 2 closed, 4/5 switch to the main stream done/failed, 6/7 switch to an
    // assist stream done/failed.
    virtual int OnVideoStateChanged(const char*, int) { return 0; }
    // Tree nodes dropped on a window: data is the QByteArray of the nodes, kind the integer 1 (group tree)
    // or 2 (region tree).
    virtual int OnTreeItemDropped(void*, void*) { return 0; }
    // One window was dropped on another of the same area, before the two are exchanged.
    virtual int OnChangeWndOrder(int, int) { return 0; }
    virtual int OnMouseMove(int, int, int, int, int, void*) { return 0; }
    virtual int OnMousePress(int, int, int, void*) { return 0; }
    virtual int OnMouseRelease(int, void*) { return 0; }
    virtual int OnJustMoveMouse(int, int, int, int, int, void*) { return 0; }
};

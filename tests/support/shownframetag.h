#pragma once

class QRealPlayCtrl;
namespace Sim {
struct FrameTag;
}

// The frame tag of what a window of the control's present split shows, read from its pixels; false when the
// window is outside the split or shows no tagged frame.
bool ShownFrameTag(QRealPlayCtrl* ctrl, int wnd, Sim::FrameTag* tag);
// The channel of the device of that serial the window shows; -1 when it shows none of that device's frames.
int ShownChannelOf(QRealPlayCtrl* ctrl, int wnd, const char* serial);

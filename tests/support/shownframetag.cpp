/*
 * Finds out what a play window shows by grabbing its widget's pixels and decoding the frame tag in
 * them, then matches the tag's device hash against a serial.
 */
#include "support/shownframetag.h"

#include <QWidget>

#include "RealPlayCtrl/qrealplayctrl.h"
#include "RealPlayCtrl/qvideoplaydlg.h"
#include "sim/simframe.h"

bool ShownFrameTag(QRealPlayCtrl* ctrl, int wnd, Sim::FrameTag* tag)
{
    QVideoPlayDlg* area = ctrl->GetVideoPlayDlg();
    if (wnd < 0 || wnd >= area->GetWndCount())
        return false;
    auto* surface = reinterpret_cast<QWidget*>(quintptr(area->GetWndHandle(wnd)));
    return surface != nullptr && Sim::DecodeFrameTag(surface->grab().toImage(), tag);
}

int ShownChannelOf(QRealPlayCtrl* ctrl, int wnd, const char* serial)
{
    Sim::FrameTag tag;
    if (!ShownFrameTag(ctrl, wnd, &tag))
        return -1;
    // Another device's frame gives -1, just like no tag.
    return tag.deviceHash == Sim::DeviceHash(QString::fromLatin1(serial)) ? tag.channel : -1;
}

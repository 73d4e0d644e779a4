#include "Fisheye/fishpicturespot.h"

#include <QWidget>

#include "RealPlayCtrl/qvideoplaydlg.h"

namespace {
constexpr qint64 kPictureScale = 8192;
} // namespace

QRect ShownPictureRect(const QVideoPlayDlg* video, int wnd, const QWidget* frame)
{
    const auto* surface = video != nullptr ? reinterpret_cast<const QWidget*>(quintptr(video->GetWndHandle(wnd)))
                                           : nullptr;
    if (surface == nullptr)
        return QRect();
    const QPoint topLeft = surface->mapToGlobal(QPoint(0, 0));
    return QRect(frame != nullptr ? frame->mapFromGlobal(topLeft) : topLeft, surface->size());
}

QPoint PictureSpot(const QRect& picture, const QPoint& at)
{
    if (picture.isEmpty())
        return QPoint(-1, -1);
    return QPoint(int((at.x() - picture.left()) * kPictureScale / picture.width()),
                  int((at.y() - picture.top()) * kPictureScale / picture.height()));
}

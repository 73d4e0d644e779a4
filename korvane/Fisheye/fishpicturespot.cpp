#include "Fisheye/fishpicturespot.h"

#include <QWidget>

#include "RealPlayCtrl/qvideoplaydlg.h"
#include "nexa/lumarender.h"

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

LensCircle LensCircleOf(Nexa::IRenderComponent* render, int port)
{
    int r = 0, cx = 0, cy = 0, w = 0, h = 0;
    if (render == nullptr || render->GetFisheyeCircle(port, &r, &cx, &cy, &w, &h) != 0)
        return LensCircle();
    LensCircle lens;
    lens.width = w;
    lens.height = h;
    lens.radius = qint64(r) * h / kPictureScale;
    lens.centreX = qint64(cx) * w / kPictureScale;
    lens.centreY = qint64(cy) * h / kPictureScale;
    return lens;
}

QPoint LensSpotOnPicture(const LensCircle& lens, const QPoint& spot)
{
    if (lens.width <= 0 || lens.height <= 0)
        return spot;
    const qint64 half = kPictureScale / 2;
    return QPoint(int(((spot.x() * lens.radius) / half + lens.centreX - lens.radius) * kPictureScale / lens.width),
                  int(((spot.y() * lens.radius) / half + lens.centreY - lens.radius) * kPictureScale / lens.height));
}

QRect PictureRectInLensSquare(const LensCircle& lens, const QRect& picture)
{
    if (!lens.IsKnown())
        return picture;
    // Picture scale to pixels, then to the square's scale: 8192 across 2R pixels.
    auto onSquare = [&lens](qint64 at, qint64 size, qint64 centre) {
        return int((at * size - (centre - lens.radius) * kPictureScale) / (2 * lens.radius));
    };
    const QPoint topLeft(onSquare(picture.left(), lens.width, lens.centreX),
                         onSquare(picture.top(), lens.height, lens.centreY));
    const QPoint farEdge(onSquare(qint64(picture.left()) + picture.width(), lens.width, lens.centreX),
                         onSquare(qint64(picture.top()) + picture.height(), lens.height, lens.centreY));
    return QRect(topLeft, QSize(farEdge.x() - topLeft.x(), farEdge.y() - topLeft.y()));
}

/*
 * Sizes a loaded picture into the item's frame by strip kind, picture role and fit mode.
 * LoadPicture hands the path to the base class, Loader picks the background loader for the kind,
 * and SetLoadedPixmap receives the result and chooses between fitting by width, fitting by height
 * and plain stretching.
 */
#include "MasterSlave/qgraphicsdelayloadpixitem.h"

#include "MasterSlave/humantraitlanguage.h"
#include "MasterSlave/pixloadthread.h"

namespace {
const int kFrameWidth = 192;
const int kFrameHeight = 254;
const int kTraitKind = 3;
const int kFaceKind = 4;

QPixmap Scaled(const QPixmap& source, int width, int height)
{
    return source.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}
} // namespace

QGraphicsDelayLoadPixItem::QGraphicsDelayLoadPixItem(int kind, QGraphicsItem* parent)
    : QGraphicsDelayLoadPicItem(kind, parent)
{
}

int QGraphicsDelayLoadPixItem::LoadPicture(const QString& path)
{
    return SetPicturePath(path);
}

PicLoadThread* QGraphicsDelayLoadPixItem::Loader() const
{
    return PixLoadThread::GetLoaderThread(Kind());
}

void QGraphicsDelayLoadPixItem::FitToWidth(const QPixmap& source, int boxWidth)
{
    const double r = double(source.width()) / source.height();
    // A 400 x 800 source gives 127, which is scaled to 127 x 254 and shifted right by 32 in a 192
    // box. A width above the box is squeezed to it, so the aspect is lost there.
    const double width = kFrameHeight * r;
    if (width > boxWidth) {
        setPixmap(Scaled(source, boxWidth, kFrameHeight));
        setOffset(0, 0);
    } else {
        setPixmap(Scaled(source, int(width), kFrameHeight));
        setOffset(int((boxWidth - width) / 2), 0);
    }
}

void QGraphicsDelayLoadPixItem::FitToHeight(const QPixmap& source)
{
    const double q = double(source.height()) / source.width();
    // An 800 x 400 source gives 96, so it is drawn 192 x 96 and moved down by 79.
    const double height = kFrameWidth * q;
    if (height > kFrameHeight) {
        setPixmap(Scaled(source, kFrameWidth, kFrameHeight));
        setOffset(0, 0);
    } else {
        setPixmap(Scaled(source, kFrameWidth, int(height)));
        setOffset(0, int((kFrameHeight - height) / 2));
    }
}

void QGraphicsDelayLoadPixItem::SetLoadedPixmap(const QPixmap& source)
{
    const int kind = Kind();
    // Keeps a null picture away from the fitting methods, whose ratios would divide by zero.
    if (source.isNull() || (kind != kTraitKind && kind != kFaceKind)) {
        setPixmap(Scaled(source, kFrameWidth, kFrameHeight));
        return;
    }
    switch (m_role) {
    case RolePerson:
        if (m_fitMode == FitWide)
            FitToWidth(source, kFrameWidth);
        else if (m_fitMode == FitNarrow)
            FitToWidth(source, HumanTraitNarrowBoxWidth());
        return;
    case RoleFace:
        FitToHeight(source);
        return;
    case RoleOther:
        // On the trait strip the longer side decides the fit, and a square counts as wide. On the
        // face strip this role falls through to the plain stretch.
        if (kind == kTraitKind) {
            if (source.height() > source.width())
                FitToWidth(source, kFrameWidth);
            else
                FitToHeight(source);
            return;
        }
        break;
    default:
        break;
    }
    setPixmap(Scaled(source, kFrameWidth, kFrameHeight));
}

void QGraphicsDelayLoadPixItem::CentreInBox(int boxWidth)
{
    const QPixmap shown = pixmap();
    int offset = 0;
    if (!shown.isNull() && shown.width() >= 1 && shown.height() > 0) {
        // Works from the width the picture would have at full frame height, so a 127 x 254 pixmap
        // in a 192 box moves by 32. A wider one starts at 0.
        const double width = kFrameHeight * (double(shown.width()) / shown.height());
        if (width <= boxWidth)
            offset = int((boxWidth - width) / 2);
    }
    setOffset(offset, 0);
}

/*
 * Keeps a tinted picture lying over a pane's video. The mode decides the place, Refresh works it
 * out from the play surface and scales the picture to fit, and paintEvent lays the tint under the
 * label's pixmap. The pointer switches between hover and small, which share one place, while a
 * double click changes the geometry. SetShow(true) has to come first, because Refresh does nothing
 * while m_bShow is false.
 */
#include "RealPlayCtrl/ccrowddistriwgt.h"

#include <QPainter>

#include "RealPlayCtrl/qplaywnd.h"
#include "RealPlayCtrl/qsingleplaymnger.h"

CCrowdDistriWgt::CCrowdDistriWgt(QSinglePlayMnger* owner, QWidget* /*parent*/)
    : QLabel(nullptr, Qt::FramelessWindowHint | Qt::SubWindow)
    , m_pOwner(owner)
{
    setAttribute(Qt::WA_TranslucentBackground);
    hide();
}

void CCrowdDistriWgt::SetShow(bool on)
{
    if (!on) {
        m_bShow = false;
        hide();
        return;
    }
    m_bShow = true;
    // Only the first show picks a mode. A later show keeps the mode the overlay was hidden in, so
    // an enlarged one comes back enlarged.
    if (m_nMode == ModeNone)
        m_nMode = ModeSmall;
    show();
    Raise();
}

void CCrowdDistriWgt::SetImage(const QImage& image)
{
    m_image = image;
    Refresh(true);
}

void CCrowdDistriWgt::Raise()
{
    // The order keeps the overlay above the window it covers (it lies as a dialog shown when it showed).
    Refresh(true);
}

bool CCrowdDistriWgt::GetPlace(QRect& out) const
{
    QWidget* surface = m_pOwner != nullptr ? m_pOwner->GetPlayWnd() : nullptr;
    if (surface == nullptr)
        return false;
    const QPoint corner = surface->mapToGlobal(QPoint(0, 0));
    const int x = corner.x();
    const int y = corner.y();
    const int w = surface->width();
    const int h = surface->height();
    if (m_nMode == ModeHover || m_nMode == ModeSmall) {
        // With the surface at x = 100 and 900 wide, left is 100 + 900 - 300 = 700 and the width
        // 300, so the right edges meet.
        const int left = x + w - w / 3;
        const int top = y + h - h / 3;
        if (left <= 0 || top <= 0)
            return false;
        out = QRect(left, top, w / 3, h / 3);
        return true;
    }
    if (m_nMode == ModeLarge) {
        if (x <= 0 || y <= 0)
            return false;
        out = QRect(x, y, w, h);
        return true;
    }
    return false;
}

void CCrowdDistriWgt::Refresh(bool relayout)
{
    if (!m_bShow)
        return;
    if (!relayout) {
        update();
        return;
    }
    QRect place;
    // Without a place the earlier m_rect stays, and the picture is scaled to that size.
    if (GetPlace(place)) {
        m_rect = place;
        setGeometry(place);
    }
    if (m_image.isNull()) {
        update();
        return;
    }
    setPixmap(QPixmap::fromImage(
        m_image.scaled(m_rect.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)));
}

void CCrowdDistriWgt::mouseDoubleClickEvent(QMouseEvent* /*event*/)
{
    if (m_nMode == ModeHover || m_nMode == ModeSmall)
        m_nMode = ModeLarge;
    else if (m_nMode == ModeLarge)
        m_nMode = ModeSmall;
    else
        return;
    Refresh(true);
}

void CCrowdDistriWgt::enterEvent(QEvent* event)
{
    if (m_nMode == ModeSmall) {
        m_nMode = ModeHover;
        Refresh(false);
    }
    QLabel::enterEvent(event);
}

void CCrowdDistriWgt::leaveEvent(QEvent* event)
{
    if (m_nMode == ModeHover) {
        m_nMode = ModeSmall;
        Refresh(false);
    }
    QLabel::leaveEvent(event);
}

void CCrowdDistriWgt::paintEvent(QPaintEvent* event)
{
    if (!m_bShow)
        return;
    {
        // Opaque under the pointer, almost clear when it covers the whole video.
        const int alpha = m_nMode == ModeHover ? 255 : (m_nMode == ModeLarge ? 1 : 127);
        // The painter must be gone before QLabel::paintEvent opens its own on this widget, hence
        // the inner block.
        QPainter painter(this);
        painter.fillRect(rect(), QColor(0, 0, 255, alpha));
    }
    QLabel::paintEvent(event);
}

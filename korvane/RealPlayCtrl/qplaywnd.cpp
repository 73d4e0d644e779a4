/*
 * Paints a video pane's background and picture and keeps a child text layer on top of everything
 * else put on the surface. SetText hands the text to that layer, while the surface keeps a copy
 * for its getters. Child events and z-order events both lead to RaiseTextLayer, so a later sibling
 * cannot stay above the text.
 */
#include "RealPlayCtrl/qplaywnd.h"

#include <QChildEvent>
#include <QPainter>

#include "RealPlayCtrl/qplaywndtext.h"

QPlayWnd::QPlayWnd(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("PlayWnd"));
    setMouseTracking(true);
    m_pTextLayer = new QPlayWndText(this);
}

void QPlayWnd::SetText(const QString& text, const QColor& colour)
{
    // Stays true for an empty text until the next paint event, which clears it even while surface
    // painting is off.
    m_bShowText = true;
    m_strText = text;
    m_clrText = colour;
    m_pTextLayer->SetText(text, colour);
    RaiseTextLayer();
    update();
}

void QPlayWnd::SetPicture(const QPixmap& picture, bool stretch)
{
    m_bStretch = stretch;
    m_pixPicture = picture;
    update();
}

void QPlayWnd::SetBackColor(const QColor& colour)
{
    m_clrBack = colour;
}

void QPlayWnd::SetSurfaceUpdatesEnabled(bool enable)
{
    if (m_bSurfaceUpdates == enable)
        return;
    // Switching off asks for no repaint; switching on does, because background and picture may
    // have changed meanwhile.
    m_bSurfaceUpdates = enable;
    if (enable)
        update();
}

void QPlayWnd::paintEvent(QPaintEvent* /*event*/)
{
    // The text itself is the layer's.
    if (m_bShowText && m_strText.isEmpty())
        m_bShowText = false;
    if (!m_bSurfaceUpdates)
        return;
    QPainter painter(this);
    painter.setPen(m_clrBack);
    painter.setBrush(m_clrBack);
    painter.drawRect(rect());

    if (!m_pixPicture.isNull()) {
        if (m_bStretch) {
            painter.drawPixmap(rect(), m_pixPicture);
        } else {
            // Centred at its own size; a picture larger than the surface is cut on both sides.
            painter.drawPixmap((width() - m_pixPicture.width()) / 2, (height() - m_pixPicture.height()) / 2,
                               m_pixPicture);
        }
    }
}

void QPlayWnd::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_pTextLayer->setGeometry(rect());
}

void QPlayWnd::RaiseTextLayer()
{
    // Qt keeps child widgets in stacking order, the last on top, so a layer already last needs no
    // raise.
    if (m_pTextLayer != nullptr && !children().isEmpty() && children().last() != m_pTextLayer)
        m_pTextLayer->raise();
}

bool QPlayWnd::event(QEvent* event)
{
    // A child added later (the render's picture layer) would cover the text: watch it and stay above it.
    if (event->type() == QEvent::ChildAdded && m_pTextLayer != nullptr) {
        // The layer's own ChildAdded arrives during the constructor, when m_pTextLayer is still
        // null, and is passed over.
        QObject* child = static_cast<QChildEvent*>(event)->child();
        if (child != m_pTextLayer && child->isWidgetType()) {
            child->installEventFilter(this);
            RaiseTextLayer();
        }
    }
    return QWidget::event(event);
}

bool QPlayWnd::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::ZOrderChange && watched != m_pTextLayer && watched->parent() == this)
        RaiseTextLayer();
    return QWidget::eventFilter(watched, event);
}

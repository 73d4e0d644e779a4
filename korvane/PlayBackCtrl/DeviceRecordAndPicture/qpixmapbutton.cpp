/*
 * Keeps four state images, picked by enabled, hover and checked state, and paints the current one
 * over the finished base button. The image size has to be set before a strip is loaded, because
 * the strip is checked against it and cut by it.
 */
#include "PlayBackCtrl/DeviceRecordAndPicture/qpixmapbutton.h"

#include <QPainter>

QPixmapButton::QPixmapButton(QWidget* parent) : QPushButton(parent)
{
    setFocusPolicy(Qt::NoFocus);
}

QPixmapButton::~QPixmapButton() = default;

void QPixmapButton::SetIconSize(int width, int height)
{
    m_iWidth = width;
    m_iHeight = height;
    // The left padding leaves 10 pixels before the image, where paintEvent draws it, and 10 after:
    // an image 20 wide gives a padding of 40.
    setStyleSheet(QStringLiteral("QPushButton{padding-left:%1;padding-right:10;text-align: left;}").arg(width + 20));
}

void QPixmapButton::SetPixmapStrip(const QString& path)
{
    const QPixmap strip(path);
    if (strip.isNull() || strip.height() != m_iHeight || strip.width() != 4 * m_iWidth)
        return;
    if (!m_pStrip)
        m_pStrip.reset(new QPixmap);
    *m_pStrip = strip;
    for (int i = 0; i < StateCount; ++i)
        m_pixmaps[i] = strip.copy(i * m_iWidth, 0, m_iWidth, m_iHeight);
    update();
}

void QPixmapButton::SetPixmapFiles(const QStringList& paths)
{
    if (paths.size() != StateCount)
        return;
    // Here the pixmap stays empty: CurrentPixmap only tests that the pointer is set.
    if (!m_pStrip)
        m_pStrip.reset(new QPixmap);
    for (int i = 0; i < StateCount; ++i)
        m_pixmaps[i] = QPixmap(paths.at(i));
    update();
}

QPixmap QPixmapButton::CurrentPixmap() const
{
    if (!m_pStrip)
        return QPixmap();
    // The order is the precedence: a checked button under the pointer shows the hover image.
    if (!isEnabled())
        return m_pixmaps[Disabled];
    if (m_bHover)
        return m_pixmaps[Hover];
    if (isChecked())
        return m_pixmaps[Checked];
    return m_pixmaps[Normal];
}

void QPixmapButton::enterEvent(QEvent* event)
{
    m_bHover = true;
    QPushButton::enterEvent(event);
}

void QPixmapButton::leaveEvent(QEvent* event)
{
    m_bHover = false;
    QPushButton::leaveEvent(event);
}

void QPixmapButton::paintEvent(QPaintEvent* event)
{
    QPushButton::paintEvent(event);
    const QPixmap image = CurrentPixmap();
    if (image.isNull())
        return;
    QPainter painter(this);
    painter.drawPixmap(QRect(10, (height() - m_iHeight) / 2, m_iWidth, m_iHeight), image);
}

#include "PlayBackCtrl/DeviceRecordAndPicture/qpixmapbutton.h"

#include <QPainter>

QPixmapButton::QPixmapButton(QWidget* parent) : QPushButton(parent) {}

void QPixmapButton::SetIconSize(int width, int height)
{
    m_iconSize = QSize(width, height);
    setStyleSheet(QStringLiteral("QPushButton{padding-left:%1;padding-right:10;text-align: left;}").arg(width + 20));
}

void QPixmapButton::SetIconStrip(const QString& path)
{
    const QPixmap strip(path);
    if (strip.isNull() || strip.height() != m_iconSize.height() || strip.width() != 4 * m_iconSize.width())
        return;
    for (int i = 0; i < 4; ++i)
        m_states[i] = strip.copy(i * m_iconSize.width(), 0, m_iconSize.width(), m_iconSize.height());
    m_hasStrip = true;
    update();
}

void QPixmapButton::paintEvent(QPaintEvent* event)
{
    QPushButton::paintEvent(event);
    if (!m_hasStrip)
        return;
    const QPixmap& icon = !isEnabled() ? m_states[3] : m_hovered ? m_states[1] : isChecked() ? m_states[2] : m_states[0];
    QPainter painter(this);
    painter.drawPixmap(10, (height() - m_iconSize.height()) / 2, icon);
}

void QPixmapButton::enterEvent(QEvent* event)
{
    m_hovered = true;
    update();
    QPushButton::enterEvent(event);
}

void QPixmapButton::leaveEvent(QEvent* event)
{
    m_hovered = false;
    update();
    QPushButton::leaveEvent(event);
}

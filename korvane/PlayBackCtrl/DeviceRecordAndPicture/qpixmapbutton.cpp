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
    m_states.clear();
    for (int i = 0; i < 4; ++i)
        m_states.append(strip.copy(i * m_iconSize.width(), 0, m_iconSize.width(), m_iconSize.height()));
    update();
}

void QPixmapButton::paintEvent(QPaintEvent* event)
{
    QPushButton::paintEvent(event);
    if (!HasIconStrip())
        return;
    int state = 0;
    if (!isEnabled())
        state = 3;
    else if (underMouse())
        state = 1;
    else if (isChecked())
        state = 2;
    QPainter painter(this);
    painter.drawPixmap(10, (height() - m_iconSize.height()) / 2, m_states.at(state));
}

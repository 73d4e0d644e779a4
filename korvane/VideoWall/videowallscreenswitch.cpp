/*
 * Draws one wall cell as a framed tile with its state text, and turns a mouse press into a request
 * sent through sgnOnEnablePower. A press doesn't change the tile itself: the receiver of the
 * signal answers with SetState, which sets the text and redraws. States 1 and 2 alone react to the
 * mouse.
 */
#include "VideoWall/videowallscreenswitch.h"

#include <QPainter>
#include <QTextOption>

VideoWallScreenSwitch::VideoWallScreenSwitch(QWidget* parent, const std::string& screenId, int cellIndex)
    : QWidget(parent), m_screenId(screenId), m_cellIndex(cellIndex)
{
    setMouseTracking(true);
}

void VideoWallScreenSwitch::SetState(int state)
{
    if (state == m_state)
        return;
    m_state = state;
    switch (state) {
    case 0: m_strState = tr("Over Control"); break;
    case 1: m_strState = tr("Checked"); break;
    case 2: m_strState = tr("Unchecked"); break;
    case 3: m_strState = tr("Device Offline"); break;
    default: m_strState.clear(); break;
    }
    repaint();
}

void VideoWallScreenSwitch::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QPen pen(QColor(174, 182, 197), 2, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
    // The hover flag can outlast a change to a state that can't be marked, so the white frame
    // needs both conditions.
    if (Markable() && m_bHover)
        pen.setColor(QColor(255, 255, 255));
    painter.setPen(pen);
    painter.setBrush(m_state == 2 ? QColor(33, 34, 37) : QColor(42, 46, 51));
    painter.drawRect(rect());

    painter.setPen(Markable() ? QColor(254, 254, 254) : QColor(207, 207, 207));
    QFont textFont = font();
    // A height below 10 divides to 0, which is no valid point size, so the widget's own font size
    // stays; a height of 125 gives 12 points.
    if (height() / 10 > 0)
        textFont.setPointSize(height() / 10);
    painter.setFont(textFont);
    QTextOption option(Qt::AlignCenter);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    painter.drawText(QRectF(rect()), m_strState, option);
}

void VideoWallScreenSwitch::mousePressEvent(QMouseEvent*)
{
    // The signal carries the mark wanted next, the opposite of the present one.
    if (m_state == 1)
        emit sgnOnEnablePower(false);
    else if (m_state == 2)
        emit sgnOnEnablePower(true);
}

void VideoWallScreenSwitch::enterEvent(QEvent*)
{
    if (!m_bHover && Markable()) {
        m_bHover = true;
        repaint();
    }
}

void VideoWallScreenSwitch::leaveEvent(QEvent*)
{
    if (m_bHover) {
        m_bHover = false;
        repaint();
    }
}

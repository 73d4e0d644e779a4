#include "RealPlayCtrl/qplaywnd.h"

#include <QPainter>
#include <QTextOption>

QPlayWnd::QPlayWnd(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("PlayWnd"));
    setMouseTracking(true);
}

void QPlayWnd::SetText(const QString& text, const QColor& colour)
{
    m_bShowText = true;
    m_strText = text;
    m_clrText = colour;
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

void QPlayWnd::paintEvent(QPaintEvent* /*event*/)
{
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

    if (m_bShowText) {
        painter.setPen(m_clrText);
        QFont font = this->font();
        // A surface lower than 12 pixels still gets a valid (if tiny) font size.
        font.setPointSize(qMax(1, height() / 12));
        painter.setFont(font);
        QTextOption option(Qt::AlignCenter);
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        painter.drawText(QRectF(rect()), m_strText, option);
        if (m_strText.isEmpty())
            m_bShowText = false;
    }
}

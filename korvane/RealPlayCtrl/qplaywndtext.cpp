#include "RealPlayCtrl/qplaywndtext.h"

#include <QPainter>
#include <QTextOption>

QPlayWndText::QPlayWndText(QWidget* surface) : QWidget(surface)
{
    setObjectName(QStringLiteral("PlayWndText"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    hide();
}

void QPlayWndText::SetText(const QString& text, const QColor& colour)
{
    m_strText = text;
    m_clrText = colour;
    // An empty layer stays out of the paint of the video under it.
    setVisible(!text.isEmpty());
    update();
}

void QPlayWndText::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    painter.setPen(m_clrText);
    QFont font = this->font();
    // A surface lower than 12 pixels still gets a valid (if tiny) font size.
    font.setPointSize(qMax(1, height() / 12));
    painter.setFont(font);
    QTextOption option(Qt::AlignCenter);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    painter.drawText(QRectF(rect()), m_strText, option);
}

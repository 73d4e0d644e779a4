#include "FormView/FlowStatistics/myflowstatisticsinfo.h"

#include <utility>

#include <QPainter>

#include "View/Common/pixmapbuttonex.h"

MyFlowStatisticsInfo::MyFlowStatisticsInfo(QWidget* parent) : QWidget(parent)
{
    setContentsMargins(0, 0, 0, 0);
}

void MyFlowStatisticsInfo::SetInfo(const QColor& color, QString text, bool closable)
{
    m_color = color;
    m_strText = std::move(text);
    if (closable && m_pBtnClose == nullptr) {
        m_pBtnClose = new PixmapButtonEx(this);
        m_pBtnClose->SetPixmapStrip(QStringLiteral("./Skin/theme1/vudeve/close.png"), 5);
        m_pBtnClose->setGeometry(10, 5, 15, 15);
        connect(m_pBtnClose, &QPushButton::clicked, this, &MyFlowStatisticsInfo::sgnClickClose);
        m_pBtnClose->hide();
    } else if (!closable && m_pBtnClose != nullptr) {
        disconnect(m_pBtnClose, &QPushButton::clicked, this, &MyFlowStatisticsInfo::sgnClickClose);
        delete m_pBtnClose;
        m_pBtnClose = nullptr;
    }
}

void MyFlowStatisticsInfo::enterEvent(QEvent* /*event*/)
{
    if (m_pBtnClose != nullptr)
        m_pBtnClose->show();
    emit sgnHighLight();
}

void MyFlowStatisticsInfo::leaveEvent(QEvent* /*event*/)
{
    if (m_pBtnClose != nullptr)
        m_pBtnClose->hide();
    emit sgnClearHighLight();
}

void MyFlowStatisticsInfo::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    painter.setBrush(QBrush(m_color, Qt::SolidPattern));
    QPen pen(m_color);
    if (m_pBtnClose == nullptr || m_pBtnClose->isHidden()) {
        pen.setWidth(5);
        painter.setPen(pen);
        painter.drawLine(12, 12, 22, 12);
    }
    pen.setWidth(1);
    painter.setPen(pen);
    painter.drawText(QRect(35, 5, width() - 40, height() - 5), Qt::AlignLeft, m_strText);
}

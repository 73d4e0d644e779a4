#include "View/MainForm/modulebutton.h"

#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>

ModuleButton::ModuleButton(const QString& caption, QWidget* parent)
    : QPushButton(parent), m_caption(caption)
{
    setObjectName(caption);
    setFixedSize(100, 50);
    m_closeImage.load(QStringLiteral("./Skin/theme1/homepage/close_normal.png"));
    m_closeHoverImage.load(QStringLiteral("./Skin/theme1/homepage/close_hover.png"));
    setMouseTracking(true);
}

void ModuleButton::SetCaption(const QString& text)
{
    m_caption = text;
    setObjectName(text);
}

void ModuleButton::SetSelected(bool selected)
{
    m_selected = selected;
    update();
}

void ModuleButton::enterEvent(QEvent* /*event*/)
{
    m_hoverState = Hovered;
    emit SignalEnter();
    update();
}

void ModuleButton::leaveEvent(QEvent* /*event*/)
{
    m_hoverState = HoverNone;
    update();
}

void ModuleButton::mousePressEvent(QMouseEvent* event)
{
    // The push button's own press handling is skipped on purpose: a tab never emits clicked().
    m_pressPos = event->pos();
    emit SignalPressed(event);
}

void ModuleButton::mouseMoveEvent(QMouseEvent* event)
{
    const bool leftHeld = (event->buttons() & Qt::LeftButton) != 0;
    if (rect().contains(event->pos())) {
        if (leftHeld) {
            emit SignalMove(event);
            m_hoverState = Dragged;
        } else if (m_closable && CloseMarkRect().contains(event->pos())) {
            m_hoverState = HoverClose;
        } else {
            m_hoverState = Hovered;
        }
    } else if (leftHeld) {
        emit SignalMove(event);
    }
    update();
}

void ModuleButton::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->pos() == m_pressPos && event->button() == Qt::LeftButton) {
        if (m_closable && CloseMarkRect().contains(event->pos()))
            emit SignalClose();
        else
            emit SignalReleased();
        return;
    }
    emit SignalReleased();
    m_hoverState = Hovered;
    update();
}

void ModuleButton::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    const QRect closeRect = CloseMarkRect();
    if (m_closable) {
        switch (m_hoverState) {
        case Hovered:
            painter.fillRect(rect(), QColor(58, 62, 67));
            painter.drawPixmap(closeRect, m_closeImage);
            painter.setPen(QColor(11, 109, 220));
            break;
        case HoverClose:
            painter.fillRect(rect(), QColor(58, 62, 67));
            painter.drawPixmap(closeRect, m_closeHoverImage);
            painter.setPen(QColor(11, 109, 220));
            break;
        case Dragged:
            painter.fillRect(rect(), QColor(61, 143, 254));
            painter.drawPixmap(closeRect, m_closeImage);
            painter.setPen(QColor(254, 254, 254));
            break;
        default:
            painter.fillRect(rect(), QColor(58, 62, 67));
            painter.setPen(m_selected ? QColor(245, 245, 245) : QColor(163, 163, 163));
            break;
        }
    }

    QFont font(QStringLiteral("Microsoft YaHei"));
    font.setPointSize(10);
    font.setBold(true);
    painter.setFont(font);
    const QRect textRect(3, 10, 95, 25);
    const QFontMetrics metrics(font);
    if (metrics.horizontalAdvance(m_caption) < 95) {
        painter.drawText(textRect, Qt::AlignCenter, m_caption);
        if (!toolTip().isEmpty())
            setToolTip(QString());
    } else {
        painter.drawText(textRect, Qt::AlignCenter, metrics.elidedText(m_caption, Qt::ElideRight, 95));
        if (toolTip() != m_caption)
            setToolTip(m_caption);
    }

    QLinearGradient gradient(0, 49, 100, 49);
    if (m_selected) {
        gradient.setColorAt(0, QColor(0, 176, 255));
        gradient.setColorAt(0.2, QColor(5, 150, 213));
        gradient.setColorAt(0.5, QColor(5, 187, 255));
        gradient.setColorAt(0.8, QColor(5, 150, 213));
        gradient.setColorAt(1, QColor(0, 176, 255));
    } else {
        gradient.setColorAt(0, QColor(0, 176, 255));
        gradient.setColorAt(1, QColor(0, 176, 255));
    }
    painter.setPen(QPen(QBrush(gradient), 2, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    if (m_selected) {
        const QPoint points[] = {QPoint(0, 49), QPoint(48, 49), QPoint(50, 45), QPoint(52, 49), QPoint(100, 49)};
        painter.drawPolyline(points, 5);
    } else {
        painter.drawLine(0, 49, 100, 49);
    }
}

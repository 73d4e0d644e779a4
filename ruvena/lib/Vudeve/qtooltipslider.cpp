/*
 * Shows the slider's value in a tooltip at the mouse: the press, release and drag signals and
 * mouse moves over the handle all take their text from ValueText, so a subclass changes them
 * together.
 */
#include "qtooltipslider.h"

#include <QCursor>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QToolTip>

QToolTipSlider::QToolTipSlider(QWidget* parent)
    : QSlider(parent)
{
    // Without tracking, move events come only while a mouse button is held, and hovering would
    // show nothing.
    setMouseTracking(true);
    connect(this, &QSlider::sliderPressed, this, QOverload<>::of(&QToolTipSlider::showToolTip));
    connect(this, &QSlider::sliderReleased, this, QOverload<>::of(&QToolTipSlider::showToolTip));
    connect(this, &QSlider::sliderMoved, this, QOverload<int>::of(&QToolTipSlider::showToolTip));
}

QToolTipSlider::~QToolTipSlider() = default;

QString QToolTipSlider::ValueText(int value) const
{
    return QStringLiteral("%1").arg(value);
}

void QToolTipSlider::showToolTip()
{
    QToolTip::showText(QCursor::pos(), ValueText(value()), this);
}

// sliderMoved passes the position being dragged to, which can differ from value() when the
// slider's own tracking is off.
void QToolTipSlider::showToolTip(int value)
{
    QToolTip::showText(QCursor::pos(), ValueText(value), this);
}

void QToolTipSlider::mouseMoveEvent(QMouseEvent* event)
{
    if (IsOnHandle(event->pos()))
        QToolTip::showText(event->globalPos(), ValueText(value()), this);
    else
        QToolTip::hideText();
    QSlider::mouseMoveEvent(event);
}

bool QToolTipSlider::IsOnHandle(const QPoint& pos) const
{
    QStyleOptionSlider option;
    initStyleOption(&option);
    const QRect handle = style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this);
    return handle.contains(pos);
}

#include "VideoWall/videowallspeedctrlwidget.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <cmath>

#include "lxgui/lxslider.h"

namespace {
const int kMinStep = 0;
const int kMaxStep = 6;
const int kNormalStep = 3;
} // namespace

VideoWallSpeedCtrlWidget::VideoWallSpeedCtrlWidget(QWidget* parent) : QWidget(parent, Qt::Popup)
{
    setAttribute(Qt::WA_WindowPropagation);
    setFixedSize(14, 90);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 5, 0, 5);
    m_slider = new LXGUI::LXSlider(Qt::Vertical, this);
    m_slider->setObjectName(QStringLiteral("sliderSpeed"));
    m_slider->setRange(kMinStep, kMaxStep);
    m_slider->setValue(kNormalStep);
    layout->addWidget(m_slider);
    // Connected after the first position is set, so building the pop-up reports no speed.
    connect(m_slider, &QSlider::valueChanged, this, &VideoWallSpeedCtrlWidget::valueChanged);
}

void VideoWallSpeedCtrlWidget::SetSpeed(float speed)
{
    if (!(speed > 0.0f))
        return;
    // log2 is exact on powers of two, so each of them lands on its own step.
    double step = std::log2(double(speed)) + kNormalStep;
    if (!std::isfinite(step))
        step = step > 0 ? kMaxStep : kMinStep;
    step = qBound(double(kMinStep), step, double(kMaxStep));
    m_slider->setValue(int(step));
}

void VideoWallSpeedCtrlWidget::mousePressEvent(QMouseEvent* event)
{
    // A press on the button closes the pop-up; it must not reach the button again and reopen it.
    if (QWidget* button = parentWidget()) {
        const QRect buttonRect(button->mapToGlobal(QPoint(0, 0)), button->size());
        if (buttonRect.contains(event->globalPos()))
            setAttribute(Qt::WA_NoMouseReplay);
    }
    QWidget::mousePressEvent(event);
}

void VideoWallSpeedCtrlWidget::mouseReleaseEvent(QMouseEvent* /*event*/)
{
    emit resetButton();
}

void VideoWallSpeedCtrlWidget::hideEvent(QHideEvent* event)
{
    emit resetButton();
    QWidget::hideEvent(event);
}

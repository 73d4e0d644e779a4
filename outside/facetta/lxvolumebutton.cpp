/*
 * Keeps an on/off state and a volume in step with a pop-up slider. Dragging the slider and turning
 * the wheel both change the slider first; its valueChanged then leads to OnSliderMoved, which
 * stores the number and tells the owner. Values set from outside take the other direction, from
 * m_value to the slider, in silence.
 */
#include "facetta/lxvolumebutton.h"

#include <QContextMenuEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QSignalBlocker>
#include <QStyle>
#include <QWheelEvent>

#include "lxgui/lxslider.h"

namespace Facetta {

LXVolumeButton::LXVolumeButton(QWidget* parent)
    : QToolButton(parent)
{
    setFocusPolicy(Qt::NoFocus);
    m_popup = new QFrame(this, Qt::Popup);
    m_popup->setObjectName(QStringLiteral("volumePopup"));
    m_popup->setFixedSize(24, 100);
    auto* layout = new QHBoxLayout(m_popup);
    layout->setContentsMargins(0, 5, 0, 5);
    m_slider = new LXGUI::LXSlider(Qt::Vertical, m_popup);
    m_slider->setRange(0, 100);
    layout->addWidget(m_slider);
    connect(this, &QToolButton::clicked, this, &LXVolumeButton::OnClicked);
    connect(m_slider, &QSlider::valueChanged, this, &LXVolumeButton::OnSliderMoved);
    Repolish();
}

void LXVolumeButton::SetVolumeState(bool on)
{
    if (m_soundOn == on)
        return;
    m_soundOn = on;
    Repolish();
}

void LXVolumeButton::SetVolumeValue(int value)
{
    m_value = qBound(0, value, 100);
    // The slider still moves while blocked, but nobody connected to its valueChanged hears of a
    // value the owner set.
    const QSignalBlocker blocker(m_slider);
    m_slider->setValue(m_value);
}

void LXVolumeButton::ShowPopup()
{
    // Centred over the button with its lower edge at the button's top: a button 40 wide gives x =
    // (40 - 24) / 2 = 8 and y = -100.
    const QPoint topLeft = mapToGlobal(QPoint((width() - m_popup->width()) / 2, -m_popup->height()));
    m_popup->move(topLeft);
    m_popup->show();
}

void LXVolumeButton::contextMenuEvent(QContextMenuEvent* event)
{
    event->accept();
    if (isEnabled())
        ShowPopup();
}

void LXVolumeButton::wheelEvent(QWheelEvent* event)
{
    event->accept();
    if (!isEnabled())
        return;
    const int step = event->angleDelta().y() > 0 ? 5 : (event->angleDelta().y() < 0 ? -5 : 0);
    // The slider's range does the clamping: from 98 a step up asks for 103, the slider stops at
    // 100 and OnSliderMoved stores 100. At 100 already, nothing changes and nothing is emitted.
    if (step != 0)
        m_slider->setValue(m_value + step);
}

void LXVolumeButton::hideEvent(QHideEvent* event)
{
    // The pop-up is a window of its own, so Qt does not hide it along with its parent.
    m_popup->hide();
    QToolButton::hideEvent(event);
}

void LXVolumeButton::OnClicked()
{
    m_soundOn = !m_soundOn;
    Repolish();
    emit SignalSoundOpened(m_soundOn);
}

void LXVolumeButton::OnSliderMoved(int value)
{
    if (value == m_value)
        return;
    m_value = value;
    emit SignalVolumeValueChanged(value);
}

void LXVolumeButton::Repolish()
{
    setProperty("soundOn", m_soundOn);
    // Qt does not evaluate property selectors again when a dynamic property changes; polishing
    // anew makes the skin's rule for "soundOn" take effect.
    style()->unpolish(this);
    style()->polish(this);
    update();
}

} // namespace Facetta

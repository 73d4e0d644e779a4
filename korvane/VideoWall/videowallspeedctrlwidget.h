#pragma once

#include <QWidget>

namespace LXGUI {
class LXSlider;
}

// The pop-up of the wall-window speed button: a narrow vertical slider of seven steps, 1/8 to 8 in powers of
// two (position p is speed 2^(p - 3)).
class VideoWallSpeedCtrlWidget : public QWidget
{
    Q_OBJECT
public:
    explicit VideoWallSpeedCtrlWidget(QWidget* parent = nullptr);

    // Moves the slider to the step of the speed; speeds between steps land on the step below. A speed of 0
    // or below has no step and leaves the slider where it is.
    void SetSpeed(float speed);

    LXGUI::LXSlider* Slider() const { return m_slider; }

signals:
    void valueChanged(int value);
    void resetButton();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    LXGUI::LXSlider* m_slider = nullptr;
};

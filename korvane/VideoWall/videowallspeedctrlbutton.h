#pragma once

#include <QToolButton>

class VideoWallSpeedCtrlWidget;

// The playback speed button of a wall window: shows the speed as text (1X, 2X, 1/4X) and opens a slider
// pop-up above itself to choose another one.
class VideoWallSpeedCtrlButton : public QToolButton
{
    Q_OBJECT
public:
    explicit VideoWallSpeedCtrlButton(QWidget* parent = nullptr);

    // Text and tool tip for any speed; emits nothing. A speed of 0 or below has no text and changes nothing.
    void SetSpeedText(float speed);
    // Moves the pop-up's slider to the speed; a move reports the new speed as the operator's would.
    void SetSliderSpeed(float speed);

    VideoWallSpeedCtrlWidget* Popup() const { return m_popup; }

signals:
    void SgnSpeedChanged(float fSpeed);

protected slots:
    void OnSpeedChanged(int value);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private slots:
    void _q_resetButton();

private:
    void ShowSpeed(double speed);
    void PlacePopup();

    VideoWallSpeedCtrlWidget* m_popup = nullptr;
};

#pragma once

#include <QToolButton>

class QFrame;

namespace LXGUI {
class LXSlider;
}

namespace Facetta {

// The vudeve UI module's volume button: a click switches the sound on or off; the pop-up above it (opened by
// the wheel or the context-menu click) holds a slider for the volume, 0 to 100. The skin selects the look by
// the dynamic property "soundOn".
class LXVolumeButton : public QToolButton
{
    Q_OBJECT
public:
    explicit LXVolumeButton(QWidget* parent = nullptr);

    // Set by the owner; neither emits.
    void SetVolumeState(bool on);
    bool GetVolumeState() const { return m_soundOn; }
    void SetVolumeValue(int value);
    int GetVolumeValue() const { return m_value; }

    void ShowPopup();
    QFrame* Popup() const { return m_popup; }
    LXGUI::LXSlider* Slider() const { return m_slider; }

signals:
    void SignalSoundOpened(bool bOpened);
    void SignalVolumeValueChanged(int iValue);

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private slots:
    void OnClicked();
    void OnSliderMoved(int value);

private:
    void Repolish();

    QFrame* m_popup = nullptr;
    LXGUI::LXSlider* m_slider = nullptr;
    bool m_soundOn = false;
    int m_value = 0;
};

} // namespace Facetta

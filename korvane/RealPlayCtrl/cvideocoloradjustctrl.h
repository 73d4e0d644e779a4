#pragma once

#include <functional>

#include "RealPlayCtrl/iplayctrllistener.h"
#include "lxgui/lxcustomdialog.h"

class QKeyEvent;
class Ui_CVideoColorAdjustCtrl;

namespace LXGUI {
class LXSlider;
}
namespace Nexa {
class IRenderComponent;
}

// Brightness, contrast, saturation and hue of the live video in one window. The dialog follows the window the
// operator last clicked or right-clicked in its live-view control: for a window playing live video it shows
// that window's values and sends every slider step to the render component at once; otherwise its sliders are
// disabled. The values live in the render component per port; the dialog only remembers the port.
class CVideoColorAdjustCtrl : public LXGUI::LXCustomDialog, public IPlayCtrlListener
{
    Q_OBJECT
public:
    static constexpr int DefaultValue = 64;
    static constexpr int MaxValue = 128;

    // Reads the play state (1 playing) and render port of the selected window of the live-play control that
    // sent a click; 0 when it could, anything else when the control has no such window.
    using SelectedWndReader = std::function<int(void* control, int& state, int& port)>;

    explicit CVideoColorAdjustCtrl(QWidget* parent = nullptr);
    ~CVideoColorAdjustCtrl() override;

    // Not owned; the owner forgets it (ResetRenderComponent) before the component goes away. Both return 0.
    int SetRenderComponent(Nexa::IRenderComponent* render);
    int ResetRenderComponent();
    void SetSelectedWndReader(SelectedWndReader reader);
    // The render port being adjusted; -1 while the sliders are disabled.
    int GetPort() const { return m_port; }

    // Retarget to the control's selected window: -1 for a null control, else 0.
    int OnClick(int wnd, int x, int y, void* ctx) override;
    int OnDBClick(int wnd, int x, int y, void* ctx) override;
    int OnRClick(int wnd, int x, int y, void* ctx) override;
    int OnRangeSelect(int wnd, int xStart, int yStart, int xStop, int yStop, void* ctx) override;
    int OnPlayCtrlCommand(int wnd, int btnType, void* ctx) override;
    int OnVideoStateChanged(const char* chnlId, int state) override;
    int OnTreeItemDropped(void* data, void* kind) override;
    int OnChangeWndOrder(int srcWnd, int dstWnd) override;
    int OnMouseMove(int wnd, int xStart, int yStart, int xStop, int yStop, void* ctx) override;
    int OnMousePress(int wnd, int x, int y, void* ctx) override;
    int OnMouseRelease(int wnd, void* ctx) override;
    int OnJustMoveMouse(int wnd, int xStart, int yStart, int xStop, int yStop, void* ctx) override;

signals:
    // After the dialog has handled the key; the live-view page leaves full screen on Escape.
    void sgnKeyPressed(QKeyEvent* event);

public slots:
    // The four sliders back to 64, then the values are applied.
    void OnBnClickedBtnVideocolorAdjustDefault();
    void OnSliderValueChanged(int);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    int Retarget(void* control);
    void SetSlidersEnabled(bool enable);
    void ApplyColor();

    Ui_CVideoColorAdjustCtrl* m_ui;
    Nexa::IRenderComponent* m_render = nullptr;
    int m_port = -1;
    LXGUI::LXSlider* m_sldBrightness = nullptr;
    LXGUI::LXSlider* m_sldContrast = nullptr;
    LXGUI::LXSlider* m_sldSaturation = nullptr;
    LXGUI::LXSlider* m_sldHue = nullptr;
    SelectedWndReader m_readSelectedWnd;
};

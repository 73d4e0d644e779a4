#pragma once

#include <map>
#include <string>

#include <QWidget>

class QLabel;
class QSlider;
class PixmapButtonEx;
class PTZBtns;
class QAsststWidget;
class QCruiseWidget;
class QPresetWidget;
class QPtzFunc;

// The PTZ control panel of the live view's side bar: the direction pad with 3D positioning in its centre,
// zoom, focus and aperture, the step slider, mouse PTZ, the camera-menu mode and the advanced toggle.
// Its buttons are registered with its command object, which sends the commands.
class QPTZDlg : public QWidget
{
    Q_OBJECT
public:
    explicit QPTZDlg(QWidget* parent);
    ~QPTZDlg() override;

    // The command object, shared with the panel's children and the owner; it belongs to the panel's parent.
    QPtzFunc* PtzFunc() const { return m_ptzFunc; }

    void SetStep(int step);
    void StopPtz();
    void CancelPosition3D();
    void CancelMousePtz();
    bool SetMenuChannel(const std::string& channel);
    void SetAdvancedHidden(bool hidden);
    void ExecuteCommand(int buttonType, int value);
    void SetControlsEnabled(bool enabled);
    void SetFocusSwitchVisible(bool visible);
    void SetLaserMeasureSupported(bool supported);
    bool IsLaserMeasureSupported() const { return m_laserSupported; }
    bool IsMenuMode() const { return m_menuMode; }
    bool IsAdvancedMode() const { return m_advancedMode; }

    PTZBtns* Pad() const { return m_pad; }
    QSlider* StepSlider() const { return m_stepSlider; }
    QLabel* AdvancedLabel() const { return m_advancedLabel; }
    QLabel* SwitchFocusLabel() const { return m_switchFocusLabel; }
    PixmapButtonEx* MenuSwitch() const { return m_menuSwitch; }
    QAsststWidget* MenuContainer() const { return m_menuContainer; }
    QCruiseWidget* FunctionPanel() const { return m_functionPanel; }

signals:
    void sgnOnAdvanced(bool bAdvanced);
    void SignalSwitchFocus();

public slots:
    void OnShowErrorMsg(QString strErr);
    void OnSwitchToMenu();
    void OnSwitchToPtz();
    void OnNormal();
    void OnAdvanced();
    void OnSwitchFocus();
    void OnBtnDirectionPressed(int iDirection);
    void OnBtnDirectionReleased(int iDirection);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    static int PadButtonType(int direction);
    // The function panel's entry a command from outside selects; -1 to keep the selection.
    static int FunctionOfCommand(int buttonType);
    void SetPtzFaceVisible(bool visible);

    QPtzFunc* m_ptzFunc = nullptr;
    PixmapButtonEx* m_position3D = nullptr;
    PixmapButtonEx* m_directions[8] = {};
    PixmapButtonEx* m_menuSwitch = nullptr;
    PixmapButtonEx* m_rocker = nullptr;
    PixmapButtonEx* m_zoomIn = nullptr;
    PixmapButtonEx* m_zoomOut = nullptr;
    PixmapButtonEx* m_focusIn = nullptr;
    PixmapButtonEx* m_focusOut = nullptr;
    PixmapButtonEx* m_irisIn = nullptr;
    PixmapButtonEx* m_irisOut = nullptr;
    QLabel* m_advancedLabel = nullptr;
    PixmapButtonEx* m_collapse = nullptr;
    PixmapButtonEx* m_expand = nullptr;
    QLabel* m_switchFocusLabel = nullptr;
    QLabel* m_stepLabel = nullptr;
    QSlider* m_stepSlider = nullptr;
    PTZBtns* m_pad = nullptr;
    QPresetWidget* m_presetWidget = nullptr;
    QAsststWidget* m_menuContainer = nullptr;
    QCruiseWidget* m_functionPanel = nullptr;

    bool m_menuMode = false;
    bool m_advancedMode = false;
    std::map<std::string, bool> m_menuMemory;
    std::string m_channel;
    bool m_advancedOffered = true;
    bool m_switchFocusWish = false;
    bool m_laserSupported = false;
};

#pragma once

#include <QStringList>
#include <QVariant>
#include <QWidget>

#include "VideoWall/ptzbtntype.h"
#include "VideoWall/ptzstateinfo.h"

class PTZBtns;
class QLabel;
class QToolButton;
namespace LXGUI {
class LXComboBox;
class LXLineEdit;
class LXPushButton;
class LXSlider;
}

// The wall PTZ panel: direction pad, lens buttons, camera menu, 3D switch and the advanced area
// (presets, auto-rotate, scan, pattern, auxiliary command). It commands nothing itself: every gesture
// becomes a PTZ event for its owner.
class PTZWidget : public QWidget
{
    Q_OBJECT
public:
    explicit PTZWidget(QWidget* parent = nullptr);
    ~PTZWidget() override;

    void SetWidgetEnabled(bool enable, bool lock);
    void Set3DBtnVisible(bool visible);
    void StopPositionMode();
    void SetStepValue(int value);
    int GetStepValue() const;
    void ShowNormalView();

    // Advanced area.
    void SetPtzState(const PTZStateInfo& state);
    PTZStateInfo GetPtzState() const;
    // Preset index (0-based) to name.
    void SetPresetList(const QMap<int, QString>& names);
    void SetPresetName(int index, const QString& name);
    void ResetPresetMode();
    void LocatePresetAt(int index);
    void SavePresetAt(int index);
    void SetSelectionIndex(int index);
    void SwitchAutoRotate();
    void SetScanRunning(bool run);
    void SetPatternIndex(int index);
    void SetPatternRunning(bool run);

signals:
    // The value is the step, a preset item's text or a number, or invalid (see the event codes).
    void SignalPTZEvent(VideoWall::PTZBtnType_e enumType, QVariant vtValue = QVariant());
    void SignalStopPTZ(VideoWall::PTZBtnType_e enumType);
    void SignalExtensionBtnChange(bool);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private slots:
    void OnSwitchBtnClicked();
    void OnMenuEnterBtnClicked();
    void OnMenuDirectionBtnsClicked(int iIndex);
    void OnMenuBtnsClicked();
    void On3DSiteBtnClicked();
    void OnDirectionBtnsPressed(int iIndex);
    void OnDirectionBtnsReleased(int iIndex);
    void OnChangeBtnsPressed();
    void OnChangeBtnsReleased();
    void OnExtensionBtnClicked();

    void OnCurrentIndexChanged(const QString& text);
    void OnPositionBtnClicked();
    void OnPresetSetBtnClicked();
    void OnPresetSaveBtnClicked();
    void OnCmbPresetIndexChanged(int index);
    void OnAutoRotateBtnClicked();
    void OnScanBtnsClicked();
    void OnPatternBtnsClicked();
    void OnAsststBtnClicked();

private:
    void SetupUi();
    void SetupAdvancedUi();
    void SetupAdvanced();
    void SetBtnStyle(QWidget* widget, const QString& objectName, const QString& toolTip);
    static VideoWall::PTZBtnType_e GetBtnType(int index, bool menu);
    void Emit(VideoWall::PTZBtnType_e code, const QVariant& value = QVariant());
    void FillPresetNameEdit();
    void ScanStep(bool start);
    void PatternRunStep(bool start, int number);
    void ToggleAutoRotate(bool touchFlag);

    // Form
    QWidget* widget = nullptr;
    QWidget* wgtOperate = nullptr;
    QToolButton* m_pBtnSwitch = nullptr;
    PTZBtns* wgtPTZBtns = nullptr;
    PTZBtns* wgtMenuBtns = nullptr;
    QWidget* wgtMenuOnOffBtns = nullptr;
    LXGUI::LXPushButton* btnOpenMenu = nullptr;
    LXGUI::LXPushButton* btnCloseMenu = nullptr;
    QWidget* wgtStep = nullptr;
    QLabel* m_pLblStep = nullptr;
    LXGUI::LXSlider* m_pSldStep = nullptr;
    QWidget* wgtChangeBtns = nullptr;
    QToolButton* m_pBtnZoomInc = nullptr;
    QToolButton* m_pBtnZoomDec = nullptr;
    QToolButton* m_pBtnFocusInc = nullptr;
    QToolButton* m_pBtnFocusDec = nullptr;
    QToolButton* m_pBtnApertureInc = nullptr;
    QToolButton* m_pBtnApertureDec = nullptr;
    QLabel* m_pLblAdvanced = nullptr;
    QToolButton* m_pExtensionBtn = nullptr;
    QWidget* m_widgetAdvanced = nullptr;

    // Advanced area
    LXGUI::LXComboBox* pCmbSelection = nullptr;
    QWidget* PresetWidget = nullptr;
    LXGUI::LXComboBox* pCmbPreset = nullptr;
    LXGUI::LXLineEdit* editPresetName = nullptr;
    QToolButton* btnPosition = nullptr;
    QToolButton* btnSave = nullptr;
    QToolButton* btnPresetSet = nullptr;
    QWidget* wgtAutoRotate = nullptr;
    QToolButton* btnAutoRotate = nullptr;
    QWidget* ScanWidget = nullptr;
    QToolButton* btnLeftBoundary = nullptr;
    QToolButton* btnRightBoundary = nullptr;
    QToolButton* btnScan = nullptr;
    QWidget* PatternWidget = nullptr;
    LXGUI::LXComboBox* pCmbPattern = nullptr;
    QToolButton* btnPatternSet = nullptr;
    QToolButton* btnPattern = nullptr;
    QWidget* AsststWidget = nullptr;
    QLabel* labelAsstst = nullptr;
    LXGUI::LXLineEdit* lineEditAsstst = nullptr;
    QToolButton* btnAsstst = nullptr;

    QList<QToolButton*> m_changeBtns;
    QStringList m_changeBtnNames;
    QStringList m_functionNames;
    QToolButton* m_pBtnPosition3D = nullptr;
    QToolButton* m_pBtnEnter = nullptr;
    bool m_b3DAllowed = true;
    PTZStateInfo m_state;
};

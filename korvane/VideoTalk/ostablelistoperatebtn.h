#pragma once

#include <QWidget>

class PixmapButtonEx;

// The buttons of one resident row: Modify, Delete, report loss and the freeze/unfreeze toggle, centred in
// the row's operation cell. Modify and Delete are the owner's to connect; report loss and the toggle report
// through SignalClickLabelBtn with the number their object name carries at the moment of the click (0 loss,
// 2 freeze, 3 unfreeze). The widget holds no person data: the owner sets, row by row, what is usable.
class OstTableListOperateBtn : public QWidget
{
    Q_OBJECT
public:
    explicit OstTableListOperateBtn(QWidget* parent = nullptr);
    ~OstTableListOperateBtn() override;

    // Enabled: the strip's frames 0 to 3; disabled: its "off" frame in every state.
    void SetLossBtnEnabled(bool bEnable);
    // The toggle's text colour follows the face it shows when it is enabled; disabling clears it. The face
    // is not changed.
    void SetFreezeBtnEnabled(bool bEnable);
    // True: the Freeze face ("2"); false: the Unfreeze face ("3", the "off" frame in every state).
    void SetFreezeBtnState(bool bFreeze);

    PixmapButtonEx* pBtnModify = nullptr;
    PixmapButtonEx* pBtnDelete = nullptr;
    PixmapButtonEx* pBtnLoss = nullptr;
    PixmapButtonEx* pBtnFreeze = nullptr;

signals:
    void SignalClickLabelBtn(int iBtnType);

private slots:
    void OnClick();
};

#pragma once

#include <QPixmap>
#include <QStringList>

#include "TVWall/qttvwallinfo.h"
#include "lxgui/lxdialog.h"
#include "meridlogic/imeridlogic.h"

class PixmapButtonEx;
class QLabel;
class QtMatrixCompositionBaseInfo;
class QtMatrixWndComposition;
class QTreeWidgetCtrlEx;
namespace LXGUI {
class LXCheckBox;
class LXPushButton;
}

// The two-step wizard in which the operator composes one wall: its name and layout, then the binding of
// decoder outputs to its screens. Finish hands the wall to the video-wall module and closes accepted. A
// decoder that keeps a single wall is composed on one page.
class QtMatrxiCompositionConfigDlg : public LXGUI::LXDialog, public MeridLogic::IMeridLogicObserver
{
    Q_OBJECT
public:
    QtMatrxiCompositionConfigDlg(QWidget* parent, qint64 deviceId, bool onlyThisDevice);
    ~QtMatrxiCompositionConfigDlg() override;

    void SetExistingNames(const QStringList& names);
    void SetTVWallInfo(const QTTVWALL_INFO& wall, int layoutId, bool storeOnly);
    void GetTVWallInfo(QTTVWALL_INFO& wall);

    int ResponseEvent(const MeridLogic::LogicEvent* event) override;
    int NotifyEvent(const MeridLogic::LogicEvent* event) override;

    // What tests and the page read.
    int CurrentStep() const { return m_nCurrentStep; }
    bool IsSinglePage() const { return m_bSinglePage; }
    qint64 DeviceId() const { return m_nDeviceId; }
    QtMatrixWndComposition* LayoutPage() const { return m_pLayoutPage; }
    QtMatrixCompositionBaseInfo* BaseInfoPage() const { return m_pBaseInfoPage; }
    QTreeWidgetCtrlEx* DecoderTree() const { return m_pDecoderTree; }
    LXGUI::LXPushButton* NextButton() const { return m_btnNext; }
    LXGUI::LXPushButton* PreviousButton() const { return m_btnPrevious; }
    LXGUI::LXPushButton* FinishButton() const { return m_btnFinish; }
    LXGUI::LXPushButton* CancelButton() const { return m_btnCancel; }
    LXGUI::LXPushButton* ShowIdButton() const { return m_btnShowId; }
    LXGUI::LXPushButton* HideIdButton() const { return m_btnHideId; }
    PixmapButtonEx* Step1Button() const { return m_btnStep1; }
    PixmapButtonEx* Step2Button() const { return m_btnStep2; }
    LXGUI::LXCheckBox* UsingRightNow() const { return m_chkUsingRightNow; }

public slots:
    void OnBtnClicked();
    void OnCloseBtmClicked() override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    bool SwitchStep(int step);
    void PlaceScreenIdButtons(int x, int y);
    void ArrangeSinglePage();
    void Finish();
    void ConfirmCancel();
    void ShowStepNumbers(bool firstCurrent);

    // 64 bits: a device id is never narrowed.
    qint64 m_nDeviceId = 0;
    int m_nCurrentStep = 0;
    bool m_bSinglePage = false;
    QtMatrixWndComposition* m_pLayoutPage = nullptr;
    QtMatrixCompositionBaseInfo* m_pBaseInfoPage = nullptr;
    // The decoder tree the outputs are dragged from on the binding step.
    QTreeWidgetCtrlEx* m_pDecoderTree = nullptr;
    QPixmap m_pixNum1;
    QPixmap m_pixNum2;
    QTTVWALL_INFO m_stored;
    QLabel* m_lblStep1 = nullptr;
    QLabel* m_lblStep2 = nullptr;
    PixmapButtonEx* m_btnStep1 = nullptr;
    PixmapButtonEx* m_btnStep2 = nullptr;
    LXGUI::LXPushButton* m_btnCancel = nullptr;
    LXGUI::LXPushButton* m_btnNext = nullptr;
    LXGUI::LXPushButton* m_btnPrevious = nullptr;
    LXGUI::LXPushButton* m_btnShowId = nullptr;
    LXGUI::LXPushButton* m_btnHideId = nullptr;
    LXGUI::LXPushButton* m_btnFinish = nullptr;
    LXGUI::LXCheckBox* m_chkUsingRightNow = nullptr;
    bool m_bRegistered = false;
};

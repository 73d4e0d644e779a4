#pragma once

#include <QMetaObject>

#include "View/Common/qdlgskin.h"

class CustomSplit;
class PixmapButtonEx;
class QLabel;
class QPushButton;

namespace LXGUI {
class LXComboBox;
class LXSwitchButton;
}
namespace MeridComponent {
class SplitToolBar;
}

// The strip below the live view's video: save view, monitor plans, tour, timed plan switch, page control,
// picture scale, split bar with its layout popup, and full screen. It decides nothing about video: it turns
// the operator's clicks into its signals and keeps only the states that drive its own controls; the page
// connects the signals and updates it through the plain operations.
class QPreviewToolBar : public QDlgSkin
{
    Q_OBJECT
public:
    explicit QPreviewToolBar(QWidget* parent = nullptr);
    ~QPreviewToolBar() override;

    bool IsTouring() const { return m_touring; }
    bool IsSliceMode() const { return m_sliceMode; }
    bool IsSliceBarShown() const { return m_sliceMode && m_pageCount > 1; }
    // The selected scale entry's value; with none selected, 1 when "DefaultVideoScale" is 1, else 0.
    int GetCurrentScale() const;
    // Pages for total windows shown windowsPerPage at a time; either value 0 or less changes nothing.
    void SetPageCount(int windowsPerPage, int total);
    void ResetPageMode();
    void SetSliceMode(bool slice);
    void RefreshMonitorPlans();
    void SetMonitorPlanEnabled(bool enabled);

    int GetCurrentPage() const { return m_curPage; }
    int GetPageCount() const { return m_pageCount; }
    CustomSplit* GetSplitPopup() const { return m_splitPopup; }

signals:
    void sgnOnNormalSplit(int nIndex);
    void sgnOnCustomSplit(int nIndex);
    void sgnOnScaleChanged(int nScale);
    void sgnOnMonitorPlanChanged(int nPlanId);
    void sgnOnFullScreen();
    void sgnOnSaveView();
    void sgnOnTourStart();
    void sgnOnTourStop();
    void SignalShowSliceBar(bool bShow);
    void SignalSelectPage(int nPage);
    void SignalPrevPage();
    void SignalNextPage();
    void SignalTimedTaskPlanEnabl(bool bEnable);

public slots:
    void OnScaleChanged(int index);
    void OnMonitorPlanChanged(int index);
    void OnSaveView();
    void OnTourStart();
    void OnTourStop();
    void OnSetTimedTaskPlanName(const QString& name);
    void OnNormalSplit(int iSplit);
    void OnCustomSplit(int iIndex);
    void OnCustom();
    void OnEditSplit();
    void OnLikeSplit(int likeType, int windowCount);
    void OnPageClicked();
    void OnPageLeftClicked();
    void OnPageRightClicked();
    void OnGotoPage(int iPage);
    void OnTimedPlayBusy(bool busy);
    void OnTimedPlayEmpty(bool isEmpty);
    void OnBtnTimedTaskPlanClicked();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void SetupUi();
    void FillPlans();
    void RefreshPageLabel();
    void SetPageImages(bool slice);
    void ShowLikeSplits();

    static constexpr int kLikeCount = 3;

    PixmapButtonEx* m_btnSaveView = nullptr;
    LXGUI::LXComboBox* m_cmbPlans = nullptr;
    PixmapButtonEx* m_btnTourStop = nullptr;
    PixmapButtonEx* m_btnTourStart = nullptr;
    QWidget* m_wndTimedTaskPlan = nullptr;
    LXGUI::LXSwitchButton* m_btnTimedTaskPlan = nullptr;
    QWidget* m_wgtPage = nullptr;
    PixmapButtonEx* m_btnLeft = nullptr;
    QPushButton* m_btnPage = nullptr;
    PixmapButtonEx* m_btnRight = nullptr;
    LXGUI::LXComboBox* m_cmbScale = nullptr;
    MeridComponent::SplitToolBar* m_splitBar = nullptr;
    PixmapButtonEx* m_btnFullScreen = nullptr;

    CustomSplit* m_splitPopup = nullptr;
    int m_likeSplits[kLikeCount] = {4, 9, 16};
    int m_likeSlot = 0;
    int m_curPage = 0;
    int m_pageCount = 0;
    bool m_sliceMode = false;
    bool m_touring = false;
    QMetaObject::Connection m_lastConnections[6];
};

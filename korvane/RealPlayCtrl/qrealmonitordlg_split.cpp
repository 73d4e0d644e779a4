#include "RealPlayCtrl/qrealmonitordlg.h"

#include <QStringList>

#include "RealPlayCtrl/qpreviewtoolbar.h"
#include "RealPlayCtrl/qrealplayctrlwithpagebar.h"
#include "RealPlayCtrl/qrealplayfunction.h"
#include "RealPlayCtrl/qrealrightbar.h"
#include "RealPlayCtrl/qslicebar.h"
#include "RealPlayCtrl/taskplanplayerforreal.h"
#include "RealPlayCtrl/taskplanschememanager.h"
#include "Emap/qemapview.h"
#include "View/MainForm/qrecoversubwnd.h"
#include "View/wndsplitconfig.h"
#include "lxgui/lxmessagebox.h"
#include "nexa/lumarender.h"
#include "qtalclientapp.h"

// --- Calls into the preview toolbar and the monitor-plan player; a page without them (embedded) answers as
// one with nothing to show. ---

bool QRealMonitorDlg::ToolBarIsSliceMode() const
{
    return m_toolBar != nullptr && m_toolBar->IsSliceMode();
}

bool QRealMonitorDlg::ToolBarIsSliceBarShown() const
{
    return m_toolBar != nullptr && m_toolBar->IsSliceBarShown();
}

void QRealMonitorDlg::ToolBarSetPageCount(int windowsPerPage, int windowsUsed)
{
    if (m_toolBar != nullptr)
        m_toolBar->SetPageCount(windowsPerPage, windowsUsed);
}

void QRealMonitorDlg::ToolBarSetPlansEnabled(bool enabled)
{
    if (m_toolBar != nullptr) {
        m_toolBar->SetMonitorPlanEnabled(enabled);
        if (enabled)
            m_toolBar->RefreshMonitorPlans();
    }
}

void QRealMonitorDlg::ToolBarRefreshPlans()
{
    if (m_toolBar != nullptr)
        m_toolBar->RefreshMonitorPlans();
}

void QRealMonitorDlg::ToolBarLeaveSliceMode()
{
    if (m_toolBar != nullptr)
        m_toolBar->SetSliceMode(false);
}

int QRealMonitorDlg::PlanPlayerLoadAndStart(const QString& planName)
{
    if (m_taskPlanPlayer == nullptr || m_taskPlanPlayer->LoadPlan(planName) != 0)
        return -1;
    m_taskPlanPlayer->Start();
    return 0;
}

void QRealMonitorDlg::PlanPlayerStop()
{
    if (m_taskPlanPlayer != nullptr)
        m_taskPlanPlayer->Stop();
}

// --- Splits ---

namespace {

constexpr int kNormalSplits = 12;
constexpr int kFirstCustomSplit = 100;
constexpr int kLastCustomSplit = 111;

} // namespace

void QRealMonitorDlg::ResetPagesAfterSplit()
{
    // A tour lays its own pages out: neither the page nor the recordings are touched while it runs.
    if (m_touring)
        return;
    OnChangeCurrentWndPage(0);
    OnRefreshSliceBtn();
    SetSliceBarPage(0);
}

void QRealMonitorDlg::OnNormalSplit(int nIndex)
{
    const CWndSplitConfig* store = TalClientApp().m_pWndSplitConfig;
    if (nIndex < 0 || nIndex >= kNormalSplits || store == nullptr)
        return;
    m_playCtrl->SetCustomSplit(store->normalSplits[nIndex]);
    if (QRealPlayFunction* engine = m_playCtrl->GetRealPlayFunction()) {
        for (int wnd = 0; wnd < MaxWindows; ++wnd)
            engine->EnableIvsDraw(wnd, false);
    }
    ResetPagesAfterSplit();
}

void QRealMonitorDlg::OnCustomSplit(int id)
{
    const CWndSplitConfig* store = TalClientApp().m_pWndSplitConfig;
    if (id < kFirstCustomSplit || id > kLastCustomSplit || store == nullptr)
        return;
    m_playCtrl->SetCustomSplit(store->customSplits[id - kFirstCustomSplit]);
    ResetPagesAfterSplit();
}

void QRealMonitorDlg::OnSpecialSplit(int id)
{
    const CWndSplitConfig* store = TalClientApp().m_pWndSplitConfig;
    if (store == nullptr)
        return;
    if (id >= 200 && id <= 202)
        m_playCtrl->SetCustomSplit(store->specialSplits[id - 200]);
    else if (id == 101)
        m_playCtrl->SetCustomSplit(store->customSplits[id - kFirstCustomSplit]);
}

// --- Scale ---

void QRealMonitorDlg::OnScaleChanged(int nScale)
{
    Nexa::IRenderComponent* render = TalClientApp().m_pRenderComponent;
    QRealPlayFunction* engine = m_playCtrl->GetRealPlayFunction();
    for (int wnd = 0; wnd < MaxWindows; ++wnd) {
        WndPlayInfo_t record;
        if (m_playCtrl->GetWndPlayInfo(wnd, &record) != 0)
            continue;
        int width = record.nPicWidth;
        int height = record.nPicHeight;
        // Dewarped, split and the embedded page's main picture keep their own proportions whatever is chosen.
        const bool ownProportions = nScale == 0 || record.bFisheyeOn != 0 || record.nSplitKind != 0 ||
                                    (m_embedded && record.nWndIndex == 0);
        if (ownProportions) {
            if (render != nullptr)
                render->GetPictureSize(record.nPlayPort, &width, &height);
            m_playCtrl->SetWndScaleType(wnd, 0, width, height);
        } else {
            m_playCtrl->SetWndScaleType(wnd, nScale, width, height);
        }
        if (record.bFisheyeOn != 0 && engine != nullptr)
            engine->EnableIvsDraw(wnd, false);
    }
}

// --- Monitor plans and tours ---

int QRealMonitorDlg::OnMonitorPlanChange()
{
    emit sgnOnMonitorPlanChange();
    return 0;
}

void QRealMonitorDlg::OnMonitorPlanChanged(int nPlanId)
{
    m_planPosition = nPlanId;
}

void QRealMonitorDlg::OnMonitorPlanStoreChange()
{
    if (!m_touring)
        ToolBarRefreshPlans();
}

void QRealMonitorDlg::OnTourStart()
{
    TaskPlanSchemeManager* plans = TalClientApp().m_pTaskPlanSchemeManager;
    if (plans == nullptr) {
        emit sgnOnNoTour();
        return;
    }
    if (m_planPosition == -1) {
        LXGUI::LXMessageBox::ShowInformation(this, tr("Prompt"), tr("No monitor task plan has been created!"),
                                             LXGUI::LXMessageBox::Ok);
        emit sgnOnNoTour();
        return;
    }
    QStringList names;
    if (plans->GetAllPlanNames(&names) == 0 && m_planPosition >= 0 && m_planPosition < names.size() &&
        PlanPlayerLoadAndStart(names.at(m_planPosition)) == 0) {
        ToolBarSetPlansEnabled(false);
        m_touring = true;
        return;
    }
    emit sgnOnNoTour();
}

void QRealMonitorDlg::OnTourStop()
{
    PlanPlayerStop();
    m_touring = false;
    ToolBarSetPlansEnabled(true);
}

// --- Video notifications ---

void QRealMonitorDlg::OnOpenVideoNotify(int /*nWndId*/, std::string /*strCameraId*/, int /*nDevType*/)
{
}

void QRealMonitorDlg::OnCloseVideoNotify(int /*wnd*/, int /*devType*/, std::string channelId)
{
    if (m_rightBar == nullptr || channelId.empty())
        return;
    for (int wnd = 0; wnd < MaxWindows; ++wnd) {
        WndPlayInfo_t record;
        if (m_playCtrl->GetWndPlayInfo(wnd, &record) == 0 && record.strCameraId == channelId)
            return;
    }
    m_rightBar->ResetChannelAux(channelId.c_str());
}

// --- Pages ---

void QRealMonitorDlg::OnChangeCurrentWndPage(int page)
{
    if (m_rightBar == nullptr)
        return;
    if (page != m_rightBar->GetCurrentPage())
        StopPtzMouseModes();
    m_rightBar->ChangeCurrentWndPage(page);
}

void QRealMonitorDlg::OnRefreshSliceBtn()
{
    if (m_sliceBar == nullptr)
        return;
    const int perPage = m_playCtrl->GetWndCount();
    const int used = m_rightBar != nullptr ? m_rightBar->GetNextFreeWndIndex() : 0;
    m_sliceBar->UpdatePages(perPage, used);
    m_playCtrl->ShowSliceBar(perPage < used && ToolBarIsSliceMode());
    ToolBarSetPageCount(perPage, used);
}

void QRealMonitorDlg::OnRightbarInsertEmap()
{
    ToolBarLeaveSliceMode();
}

// --- Layout record ---

void QRealMonitorDlg::FillRecoverInfo(QRecoverSubWndReal& info)
{
    info.openChannelMap.clear();
    m_playCtrl->GetSplitInfo(&info.splitInfo);
    const int windows = m_playCtrl->GetWndCount();
    for (int wnd = 0; wnd < windows && wnd < MaxWindows; ++wnd) {
        int scale = 0;
        if (m_playCtrl->GetWndScaleType(wnd, &scale) == 0)
            info.wndScaleTypes[wnd] = scale;
    }
    info.isTourRunning = m_touring;
    // The windows of a tour are the plan's, not the operator's: they are not brought back.
    if (m_touring)
        return;
    for (int wnd = 0; wnd < MaxWindows; ++wnd) {
        WndPlayInfo_t record;
        if (m_playCtrl->GetWndPlayInfo(wnd, &record) != 0 || record.nState == 0 || record.strCameraId.empty())
            continue;
        RecoverChannelInfo entry;
        entry.channelId = QByteArray::fromStdString(record.strCameraId);
        if (record.nState == 4) {
            entry.emapId = record.pEmapView != nullptr ? record.pEmapView->GetMapId() : 0;
            entry.streamType = -2;
        } else {
            entry.streamType = record.nStreamType;
        }
        info.openChannelMap.insert(wnd, entry);
    }
}

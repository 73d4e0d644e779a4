// The video-wall page's plans and plan tour: the plan strip of the current wall, loading, saving, renaming
// and deleting plans, and the plan tour with the page's controls locked and the mask over the canvas while
// it runs. Every request goes to the current wall (the selected wall thumbnail); with none selected the
// requests are not sent.

#include "VideoWall/videowallwidget.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>

#include "VideoWall/addplandlg.h"
#include "VideoWall/planmanager.h"
#include "VideoWall/planmaskwidget.h"
#include "VideoWall/planthumbnailwidget.h"
#include "VideoWall/plantourconfigdlg.h"
#include "VideoWall/ptzleftbarwidget.h"
#include "VideoWall/qchnlview1.h"
#include "VideoWall/qtablechnimodel.h"
#include "VideoWall/videowallmanager.h"
#include "VideoWall/videowalloperatewidget.h"
#include "VideoWall/videowallthumbnailwidget.h"
#include "VideoWall/videowallwidgetform.h"
#include "View/Common/waitingwidget.h"
#include "lxgui/lxmessagebox.h"
#include "lxgui/lxmodalhook.h"
#include "meridlogic/ilogicmodules.h"
#include "qtalclientapp.h"

namespace {

// Goes to the waiting widget as its timeout when a plan load is sent, so a wall that does not
// answer holds the wait for at most this long.
constexpr int kPlanLoadWaitSeconds = 15;
// The button values are single bits and can be combined: kCancel | kOk gives 0x2400. The message
// box answers with one of them, which is compared by equality and not by mask.
constexpr int kOk = 0x400;
constexpr int kCancel = 0x2000;
constexpr int kNotice = 0x4000;

// The result can be null, so the callers test it before use. Requests go out through this module,
// while the answers reach the page as signals and carry the device and layout they belong to.
MeridLogic::IVideoWallManager* PlanModule()
{
    return TalClientApp().m_pVideoWallManager;
}

// Takes the untranslated text and looks it up in the "VideoWallWidget" context. Callers wrap their
// literals in QT_TRANSLATE_NOOP with that same context, because lupdate cannot collect a string
// that reaches translate() through a variable.
void PlanNotify(const char* text)
{
    TalClientApp().AddNotification(QString(), QCoreApplication::translate("VideoWallWidget", text), 1);
}

// Unlike PlanNotify, this expects text that is already translated; only the title is looked up
// here.
void PlanPrompt(QWidget* parent, const QString& text, int buttons)
{
    LXGUI::LXMessageBox::ShowInformation(parent, QCoreApplication::translate("VideoWallWidget", "Prompt"), text,
                                         buttons);
}

} // namespace

// Needs m_ui, m_pPlanManager and the canvas to exist already, since it connects to them. Run it
// once per page: a second run would connect each slot again, and one click would then send its
// request twice.
void VideoWallWidget::InitPlans()
{
    VideoWallWidgetForm* ui = m_ui.get();
    m_pPlanMaskWidget = new PlanMaskWidget(m_pPlanManager, ui->pTVWallOperateWnd);
    m_pPlanMaskWidget->setObjectName(QStringLiteral("PlanMaskWidget"));
    m_pPlanMaskWidget->hide();
    // Takes the canvas size of this moment only; the handlers that show the mask size it again
    // first.
    m_pPlanMaskWidget->resize(ui->pTVWallOperateWnd->size());
    connect(m_pPlanMaskWidget, &PlanMaskWidget::SignalStopPlanCycle, this, &VideoWallWidget::OnStopPlanCycle);

    connect(ui->wgtPlan, &PlanThumbnailWidget::SignalSelectPlan, this, &VideoWallWidget::OnPlanNamesChanged);
    connect(ui->wgtPlan, &PlanThumbnailWidget::SignalDeletePlan, this, &VideoWallWidget::OnBtnDeletePlan);
    connect(ui->wgtPlan, &PlanThumbnailWidget::SignalRenamePlan, this, &VideoWallWidget::OnRenamePlan);
    connect(ui->btnSavePlan, &QToolButton::clicked, this, &VideoWallWidget::OnSavePlanBtnClicked);
    connect(this, &VideoWallWidget::SignalLoadPlan, this, &VideoWallWidget::OnDealWithLoadPlan);
    connect(m_pPlanManager, &PlanManager::SignalLoadPlanNames, this, &VideoWallWidget::OnDealWithLoadPlanNames);
    connect(m_pPlanManager, &PlanManager::SignalSavePlan, this, &VideoWallWidget::OnDealWithSavePlan);
    connect(m_pPlanManager, &PlanManager::SignalDeletePlan, this, &VideoWallWidget::OnDealWithDeletePlan);
    connect(m_pPlanManager, &PlanManager::SignalRenamePlan, this, &VideoWallWidget::OnDealWithRenamePlan);

    // clicked is emitted for a user's click but not for setChecked(), so the handlers below can
    // correct the button without sending another request to the wall.
    connect(ui->pRotationControlBtn, &QToolButton::clicked, this, &VideoWallWidget::OnEnablePlanTourBtnClicked);
    connect(ui->pConfigRotationBtn, &QToolButton::clicked, this, &VideoWallWidget::OnPlanTourConfigBtnClicked);
    connect(m_pPlanManager, &PlanManager::SignalEnablePlanTour, this, &VideoWallWidget::OnDealWithEnablePlanTour);
    connect(m_pPlanManager, &PlanManager::SignalUpdatePlanCycleStatus, this,
            &VideoWallWidget::OnDealWithUpdatePlanCycleStatus);
    connect(m_pPlanManager, &PlanManager::SignalNotifyChangePlan, this,
            &VideoWallWidget::OnDealWithChangePlanWhileCycle);
    connect(m_pPlanManager, &PlanManager::SignalGetPlanTour, this, &VideoWallWidget::OnDealWithGetPlanTour);
}

// Answers arrive later than their requests, and the operator may have picked another wall by then,
// so the handlers ask this before touching the page. Device and layout must both match. With no
// wall selected the result is false, even for an answer carrying device 0 and layout 0, because
// the zeros are never compared.
bool VideoWallWidget::IsCurrentWall(int64_t iDevID, int iLayoutID) const
{
    int64_t device = 0;
    int layout = 0;
    return GetCurrentWall(device, layout) && device == iDevID && layout == iLayoutID;
}

void VideoWallWidget::ShowPlanOnButton(const QString& strName)
{
    QPushButton* button = m_ui->btnPlan;
    const QFontMetrics metrics(button->font());
    // Keeps 35 pixels of the button free of text: on a button 120 pixels wide the name is cut to
    // 85 with an ellipsis at its end. The tooltip carries the whole name, so a shortened one can
    // still be read.
    button->setText(metrics.elidedText(strName, Qt::ElideRight, button->width() - 35));
    button->setToolTip(strName);
}

// Called after a successful save, delete or rename and after an accepted tour configuration. For a
// device of another type it does nothing.
void VideoWallWidget::SavePlanFileOfType7(int64_t iDevID)
{
    if (m_pPlanManager->GetDeviceType(iDevID) == 7)
        m_pVideoWallManager->SavePlanFile();
}

// --- Plans -------------------------------------------------------------------------------------------

void VideoWallWidget::OnPlanNamesChanged(QString strPlanName)
{
    ShowPlanOnButton(strPlanName);
    // "Empty" stands for no plan, so it only changes the button and sends no request. The
    // comparison uses the translated text, so whoever passes this entry must pass tr("Empty") as
    // well, as the end of a tour does below.
    if (strPlanName == tr("Empty"))
        return;
    int64_t device = 0;
    int layout = 0;
    MeridLogic::IVideoWallManager* module = PlanModule();
    if (module == nullptr || !GetCurrentWall(device, layout))
        return;
    module->LoadPlan(device, layout, strPlanName.toStdString());
    // The wait started here is ended by OnDealWithLoadPlan when the answer comes, or else by the
    // timeout.
    m_pWaitingWidget->SetTimeout(kPlanLoadWaitSeconds);
    m_pWaitingWidget->StartWaiting();
}

// Only result 1 counts as failure; any other value is handled as a loaded plan. After a load the
// scene of the wall is requested anew, but only if that wall is still the current one.
void VideoWallWidget::OnDealWithLoadPlan(int iResult, int64_t iDevID, int iLayoutID)
{
    if (iResult == 1) {
        PlanNotify(QT_TRANSLATE_NOOP("VideoWallWidget", "Failed to load plan!"));
    } else if (IsCurrentWall(iDevID, iLayoutID)) {
        if (MeridLogic::IVideoWallManager* module = PlanModule())
            module->GetCurrentScene(iDevID, iLayoutID);
    }
    // Stands outside the branches so that the wait also ends after a failure and after an answer
    // for a wall that is no longer current. Inside one of them, the other cases would keep the
    // page waiting until the timeout.
    m_pWaitingWidget->StopWaiting(true);
}

void VideoWallWidget::OnDealWithLoadPlanNames(int iResult, int64_t iDevID, int iLayoutID)
{
    if (!IsCurrentWall(iDevID, iLayoutID))
        return;
    if (iResult == 0) {
        QStringList names;
        m_pPlanManager->GetPlanNames(names);
        // The strip's count is one higher than the number of named plans: three plans give 4. The
        // save and delete handlers move the count by one from here, so they rely on this offset.
        m_ui->wgtVideoConfig->SetPlanCount(iDevID, iLayoutID, names.size() + 1);
        for (const QString& name : names)
            m_ui->wgtPlan->AppendPlanItem(name);
    }
    // A keyboard wall-and-plan command switched to this wall without its scene: its plan is picked now
    // that the wall's plans are known.
    if (m_bKeyPlanPending && m_nKeyThumbIndex != -1 && m_nKeyPlanIndex != -1)
        SelectKeyPlan(m_nKeyThumbIndex, m_nKeyPlanIndex, false);
}

void VideoWallWidget::OnSavePlanBtnClicked()
{
    // The wall is read before the dialog opens, so the plan is saved for the wall that was current
    // at the click.
    int64_t device = 0;
    int layout = 0;
    MeridLogic::IVideoWallManager* module = PlanModule();
    if (module == nullptr || !GetCurrentWall(device, layout))
        return;
    AddPlanDlg dialog(m_pPlanManager, m_nWallDevId, this);
    if (LXGUI::LXModalHook::ExecDialog(&dialog) != QDialog::Accepted)
        return;
    module->SavePlan(device, layout, dialog.GetPlanName().toStdString());
}

// Tells a new plan from an overwritten one by whether its item is already on the strip. That test
// has to come before the append, or every plan would look overwritten and the count would never
// grow.
void VideoWallWidget::OnDealWithSavePlan(int iResult, int64_t iDevID, int iLayoutID, QString strName)
{
    if (iResult == 1) {
        PlanNotify(QT_TRANSLATE_NOOP("VideoWallWidget", "Failed to save plan!"));
        return;
    }
    // Comes before the current-wall test on purpose of order: the plan file concerns the device,
    // so it is written even when the page has moved on to another wall.
    SavePlanFileOfType7(iDevID);
    // An overwritten plan already has its thumbnail: nothing changes on the page.
    if (!IsCurrentWall(iDevID, iLayoutID) || m_ui->wgtPlan->HasPlanItem(strName))
        return;
    m_ui->wgtPlan->AppendPlanItem(strName);
    m_ui->wgtPlan->SelectPlanItem(strName);
    ShowPlanOnButton(strName);
    VideoWallThumbnailWidget* strip = m_ui->wgtVideoConfig;
    strip->SetPlanCount(iDevID, iLayoutID, strip->GetPlanCount(iDevID, iLayoutID) + 1);
}

// Only sends requests. The item stays on the strip until OnDealWithDeletePlan reports success, so
// a refused delete leaves the page as it was.
void VideoWallWidget::OnBtnDeletePlan(QString strPlanName)
{
    int64_t device = 0;
    int layout = 0;
    MeridLogic::IVideoWallManager* module = PlanModule();
    if (module == nullptr || !GetCurrentWall(device, layout))
        return;
    const int answer = LXGUI::LXMessageBox::ShowInformation(
        this, tr("Prompt"), tr("Are you sure to delete the plan?"), kCancel | kOk);
    // Anything but kOk, including whatever the box returns when it is dismissed, keeps the plan.
    if (answer != kOk)
        return;
    module->DeletePlan(device, layout, strPlanName.toStdString());
    // The deleted plan may have been part of the wall's plan tour.
    module->GetPlanTour(device, layout);
}

void VideoWallWidget::OnDealWithDeletePlan(int iResult, int64_t iDevID, int iLayoutID, QString strName)
{
    if (iResult == 1) {
        PlanNotify(QT_TRANSLATE_NOOP("VideoWallWidget", "Failed to delete plan!"));
        return;
    }
    SavePlanFileOfType7(iDevID);
    if (!IsCurrentWall(iDevID, iLayoutID))
        return;
    m_ui->wgtPlan->RemovePlanItem(strName);
    // Removing the selected item can leave the strip with no selection; this call covers that
    // case.
    m_ui->wgtPlan->SelectEmptyIfNone();
    VideoWallThumbnailWidget* strip = m_ui->wgtVideoConfig;
    // Undoes the step of one that a new plan adds: a wall with three plans goes from 4 to 3 when
    // one is deleted.
    strip->SetPlanCount(iDevID, iLayoutID, strip->GetPlanCount(iDevID, iLayoutID) - 1);
}

// The name is checked here before anything is sent, and the first failing check decides the
// message. The limit counts UTF-8 bytes, not characters: 32 ASCII letters pass, while 11
// characters of three bytes each make 33 and are refused. Entering the old name again is refused
// as a duplicate if the manager's list holds it.
void VideoWallWidget::OnRenamePlan(QString strPlanName, QString strNewPlanName)
{
    QStringList names;
    m_pPlanManager->GetPlanNames(names);
    QString refusal;
    if (strNewPlanName.isEmpty())
        refusal = tr("Task name cannot be empty!");
    else if (strNewPlanName.toUtf8().size() > 32)
        refusal = tr("The length of Task name is more than 32!");
    else if (names.contains(strNewPlanName))
        refusal = tr("The name has been existed!");
    if (!refusal.isEmpty()) {
        PlanPrompt(this, refusal, kNotice);
        // Old and new name are the same here, which puts the item back to its former name after
        // the refused edit.
        m_ui->wgtPlan->RenamePlanItem(strPlanName, strPlanName, true);
        return;
    }
    int64_t device = 0;
    int layout = 0;
    MeridLogic::IVideoWallManager* module = PlanModule();
    if (module == nullptr || !GetCurrentWall(device, layout))
        return;
    module->RenamePlan(device, layout, strPlanName.toStdString(), strNewPlanName.toStdString());
}

// The strip takes the new name only once the wall has confirmed it. The success message is outside
// the current-wall test, so the operator also hears about a rename on a wall he has since left.
void VideoWallWidget::OnDealWithRenamePlan(int iResult, int64_t iDevID, int iLayoutID, QString strName,
                                           QString strNewName)
{
    if (iResult == 1) {
        PlanNotify(QT_TRANSLATE_NOOP("VideoWallWidget", "Failed to rename plan!"));
        return;
    }
    SavePlanFileOfType7(iDevID);
    if (IsCurrentWall(iDevID, iLayoutID)) {
        m_ui->wgtPlan->RenamePlanItem(strName, strNewName, false);
        ShowPlanOnButton(strNewName);
    }
    PlanNotify(QT_TRANSLATE_NOOP("VideoWallWidget", "Rename plan successfully!"));
}

// --- Plan tour ---------------------------------------------------------------------------------------

void VideoWallWidget::RequestPlanTour(bool bEnable)
{
    // Shared by the rotation button and the mask's stop signal. It changes nothing on the page:
    // locking, unlocking and the mask wait for OnDealWithEnablePlanTour, so the page never shows a
    // tour the wall has refused.
    int64_t device = 0;
    int layout = 0;
    MeridLogic::IVideoWallManager* module = PlanModule();
    if (module == nullptr || !GetCurrentWall(device, layout))
        return;
    module->EnablePlanTour(device, layout, bEnable);
}

// Sets the rotation button and locks or unlocks the page's controls to match the tour. It sends no
// request and leaves the mask to its callers, so it can be used for an answer as well as for a
// status report.
void VideoWallWidget::SetRotationState(bool bRunning)
{
    VideoWallWidgetForm* ui = m_ui.get();
    QToolButton* rotation = ui->pRotationControlBtn;
    // setChecked() emits toggled when the state changes; blocking keeps this correction from
    // looking like user input. The former blocking state is restored, not simply cleared, so an
    // outer block survives.
    const bool blocked = rotation->blockSignals(true);
    rotation->setChecked(bRunning);
    rotation->blockSignals(blocked);
    // Unpolish and polish make the style evaluate the button afresh, so that its look follows the
    // checked state just set.
    rotation->style()->unpolish(rotation);
    rotation->style()->polish(rotation);
    rotation->update();
    rotation->setToolTip(bRunning ? tr("Close Rotation") : tr("Open Rotation"));

    ui->btnPlan->setEnabled(!bRunning);
    if (bRunning && ui->wgtNail->isVisible())
        ui->wgtNail->hide();
    ui->pConfigRotationBtn->setEnabled(!bRunning);
    // The end of a tour alone does not free the layout buttons: with a window still selected on
    // the canvas they stay disabled.
    SetLayoutButtonsEnabled(!bRunning && ui->pTVWallOperateWnd->GetSelectedWindowIndexs().isEmpty());
    for (QToolButton* button : {ui->pLayoutClearBtn, ui->pScreenSwitchBtn, ui->pReloadTVWallBtn,
                                ui->pMultiSelectBtn, ui->btnShowNum, ui->btnSupportMove})
        button->setEnabled(!bRunning);
    // These two are switched off in both directions, so ending a tour does not bring them back by
    // itself.
    ui->pDeleteWindowBtn->setEnabled(false);
    ui->pCycleWindowBtn->setEnabled(false);
}

void VideoWallWidget::OnEnablePlanTourBtnClicked()
{
    PlanTourInfo tour;
    // An empty tour is caught here, before any request. The click has already flipped the button,
    // so flipping it once more restores it: unchecked, checked by the click, unchecked again.
    m_pPlanManager->GetPlanTourInfo(tour);
    if (tour.lstPlanNames.isEmpty()) {
        PlanPrompt(this, tr("Please firstly config plan tour!"), kOk);
        // Nothing was asked of the wall: the button goes back to what the tour state says.
        const bool blocked = m_ui->pRotationControlBtn->blockSignals(true);
        m_ui->pRotationControlBtn->setChecked(!m_ui->pRotationControlBtn->isChecked());
        m_ui->pRotationControlBtn->blockSignals(blocked);
        return;
    }
    // When clicked arrives the button already has its new state, so isChecked() is what the
    // operator wants and not what the wall is doing.
    RequestPlanTour(m_ui->pRotationControlBtn->isChecked());
}

void VideoWallWidget::OnStopPlanCycle()
{
    RequestPlanTour(false);
}

// On success this is where the page really enters or leaves the tour. Starting locks the controls,
// shows the mask with the first plan's name and empties the source list; stopping unlocks them and
// loads the plan the manager names.
void VideoWallWidget::OnDealWithEnablePlanTour(int iResult, int64_t iDevID, int iLayoutID, bool bEnable)
{
    if (iResult == 1) {
        PlanNotify(bEnable ? QT_TRANSLATE_NOOP("VideoWallWidget", "Failed to start plan cycle!")
                           : QT_TRANSLATE_NOOP("VideoWallWidget", "Failed to stop plan cycle!"));
        // The click checked the button ahead of the answer; the tour is where it was, and so is the
        // button, or the next click would ask for the opposite of what the operator sees.
        if (IsCurrentWall(iDevID, iLayoutID)) {
            QToolButton* rotation = m_ui->pRotationControlBtn;
            const bool blocked = rotation->blockSignals(true);
            // The opposite of what was asked: a failed start (bEnable true) unchecks the button, a
            // failed stop checks it again.
            rotation->setChecked(!bEnable);
            rotation->blockSignals(blocked);
            rotation->style()->unpolish(rotation);
            rotation->style()->polish(rotation);
            rotation->update();
        }
        return;
    }
    if (!IsCurrentWall(iDevID, iLayoutID))
        return;
    VideoWallWidgetForm* ui = m_ui.get();
    SetRotationState(bEnable);
    m_pPlanMaskWidget->resize(ui->pTVWallOperateWnd->size());
    m_pPlanMaskWidget->setVisible(bEnable);
    // Puts the mask on top of the canvas's other child widgets, which would otherwise cover it.
    m_pPlanMaskWidget->raise();
    ui->m_pCameraSourceView->setEnabled(!bEnable);
    ui->btnSavePlan->setEnabled(!bEnable);
    if (!bEnable) {
        const QString shown = m_pPlanManager->GetCyclePlanName();
        ui->wgtPlan->SelectPlanItem(shown);
        // Goes through the same path as a pick on the strip, so a named plan is loaded again on
        // the wall and the wait starts. An empty name becomes tr("Empty"), which only sets the
        // button text.
        OnPlanNamesChanged(shown.isEmpty() ? tr("Empty") : shown);
        return;
    }
    m_pPlanMaskWidget->SetPlanName(m_pPlanManager->GetFirstTourPlan());
    m_pSourceModel->removeRows(0, m_pSourceModel->rowCount());
    SetLayoutButtonsEnabled(false);
    ui->wgtPTZ->SetWidgetEnabled(false, false);
    for (QToolButton* button : {ui->pLayoutClearBtn, ui->pDeleteWindowBtn, ui->pScreenSwitchBtn,
                                ui->pReloadTVWallBtn, ui->pMultiSelectBtn, ui->pCycleWindowBtn, ui->btnShowNum,
                                ui->btnSupportMove})
        button->setEnabled(false);
}

// Brings the page in line with a tour state reported by the manager. Unlike the answer to a start
// or stop request it loads no plan, and any result other than 0 is dropped without a message.
void VideoWallWidget::OnDealWithUpdatePlanCycleStatus(int iResult, int64_t iDevID, int iLayoutID, bool bEnable,
                                                      QString strPlanName)
{
    if (iResult != 0 || !IsCurrentWall(iDevID, iLayoutID))
        return;
    SetRotationState(bEnable);
    m_pPlanMaskWidget->resize(m_ui->pTVWallOperateWnd->size());
    m_pPlanMaskWidget->setVisible(bEnable);
    if (bEnable) {
        m_pPlanMaskWidget->raise();
        m_pPlanMaskWidget->SetPlanName(strPlanName);
    }
}

void VideoWallWidget::OnDealWithChangePlanWhileCycle(int64_t iDevID, int iLayoutID, QString strName)
{
    // Uses ShowPlanOnButton and not OnPlanNamesChanged, because the latter would send a load
    // request and start the wait at each plan change of the running tour.
    if (IsCurrentWall(iDevID, iLayoutID))
        ShowPlanOnButton(strName);
}

void VideoWallWidget::OnPlanTourConfigBtnClicked()
{
    int64_t device = 0;
    int layout = 0;
    if (!GetCurrentWall(device, layout))
        return;
    // Device and layout are fixed before the dialog runs, so the dialog and the file save after it
    // concern the same wall.
    PlanTourConfigDlg dialog(m_pPlanManager, device, layout, this);
    if (LXGUI::LXModalHook::ExecDialog(&dialog) == QDialog::Accepted)
        SavePlanFileOfType7(device);
}

// Makes the two tour buttons usable once the tour of the current wall is known. After a failure or
// an answer for another wall they keep the state they had.
void VideoWallWidget::OnDealWithGetPlanTour(int iResult, int64_t iDevID, int iLayoutID)
{
    if (iResult == 1) {
        PlanNotify(QT_TRANSLATE_NOOP("VideoWallWidget", "Failed to get plan tour!"));
        return;
    }
    if (!IsCurrentWall(iDevID, iLayoutID))
        return;
    m_ui->pConfigRotationBtn->setEnabled(true);
    m_ui->pRotationControlBtn->setEnabled(true);
}

// The video wall page and wall composition: its add button runs the composition wizard for a new wall, and
// the module's answers to adding and modifying a wall update the wall strip.
#include <QCoreApplication>
#include <QFontMetrics>
#include <QPushButton>

#include "TVWall/qtmatrxiconfigmaindlg.h"
#include "VideoWall/planmanager.h"
#include "VideoWall/planthumbnailwidget.h"
#include "VideoWall/videowallmanager.h"
#include "VideoWall/videowallthumbnailwidget.h"
#include "VideoWall/videowallwidget.h"
#include "VideoWall/videowallwidgetform.h"
#include "meridlogic/idevicemanager.h"
#include "meridlogic/ilogicmodules.h"
#include "meridlogic/meridlogicevents.h"
#include "qtalclientapp.h"

namespace {

// Gives 0 when there is no device manager, so the comparisons with 7 below fail and no file is
// saved.
int WallDeviceType(int64_t deviceId)
{
    MeridLogic::IDeviceManager* devices = TalClientApp().m_pDeviceManager;
    return devices ? devices->GetDeviceType(deviceId) : 0;
}

void Tell(const char* text)
{
    TalClientApp().AddNotification(QString(), QCoreApplication::translate("VideoWallWidget", text), 1);
}

} // namespace

// The type is registered because Qt must be able to copy a signal's arguments by type name when a
// connection is queued. The dialog is created once here and used again for each new wall.
void VideoWallWidget::InitWallComposeConnections()
{
    qRegisterMetaType<MeridLogic::VideoWallSingleWall_t>("MeridLogic::VideoWallSingleWall_t");
    m_pMatrixConfigDlg = new QtMatrxiConfigMainDlg(nullptr);
    connect(m_ui->wgtVideoConfig, &VideoWallThumbnailWidget::SignalBtnAddVideoWallClicked, this,
            &VideoWallWidget::OnAddVideoWallConfigBtnClicked);
    connect(this, &VideoWallWidget::SignalSendTVWallInfo, this, &VideoWallWidget::OnDealWithAddtvThumbnail);
    connect(this, &VideoWallWidget::SignalModifyVideoWall, this, &VideoWallWidget::OnModifyVideoWall);
}

// Turns the module's answers to adding and modifying a wall into signals of this widget. Returns
// true when the event was one of these two and false for any other.
bool VideoWallWidget::EmitWallComposeAnswer(const MeridLogic::LogicEvent* event)
{
    if (event->m_eventId == MeridLogic::EventVideoWallAdded) {
        // The cast holds only because the event id was compared first; a new branch needs the same
        // pairing of id and type.
        const auto* e = static_cast<const MeridLogic::VideoWallAddedEvent*>(event);
        const bool enable = e->m_result == 0 && e->m_wall != nullptr && e->m_wall->bEnable;
        emit SignalSendTVWallInfo(e->m_result, e->m_deviceId, e->m_layoutId, enable);
        return true;
    }
    if (event->m_eventId == MeridLogic::EventVideoWallModified) {
        const auto* e = static_cast<const MeridLogic::VideoWallModifiedEvent*>(event);
        // Copied by value, so the slot does not depend on the event's pointer. Without a wall in
        // the event, a default one is passed on.
        MeridLogic::VideoWallSingleWall_t wall;
        if (e->m_wall != nullptr)
            wall = *e->m_wall;
        emit SignalModifyVideoWall(e->m_result, e->m_deviceId, wall, e->m_deleteSchemes, e->m_deleteSuccess);
        return true;
    }
    return false;
}

void VideoWallWidget::OnAddVideoWallConfigBtnClicked()
{
    if (m_pMatrixConfigDlg != nullptr)
        m_pMatrixConfigDlg->AddTVWall(this);
}

// Any result other than 0 counts as failure and leaves the strip unchanged.
void VideoWallWidget::OnDealWithAddtvThumbnail(int iResult, int64_t iDevID, int iLayoutID, bool bEnable)
{
    if (iResult != 0) {
        Tell(QT_TRANSLATE_NOOP("VideoWallWidget", "Failed to add video wall!"));
        return;
    }
    MeridLogic::IVideoWallManager* module = TalClientApp().m_pVideoWallManager;
    if (module != nullptr)
        module->GetWallStatus(iDevID);
    if (WallDeviceType(iDevID) == 7)
        m_pVideoWallManager->SaveVideoWallFile();
    // The wall has to be in the strip before RefreshCurrentWall runs.
    m_ui->wgtVideoConfig->AddWall(iDevID, iLayoutID, bEnable);
    RefreshCurrentWall(false);
}

// Applies a changed wall to the strip and, if it is the one shown, to its plans and title. A
// failure to delete the plans is announced but does not hold back the rest, since the wall itself
// was modified.
void VideoWallWidget::OnModifyVideoWall(int iResult, int64_t iDevID, MeridLogic::VideoWallSingleWall_t videoWallModified,
                                        bool bDeleteSchemes, bool bDeleteSuccess)
{
    if (iResult != 0) {
        Tell(QT_TRANSLATE_NOOP("VideoWallWidget", "Failed to modify video wall!"));
        return;
    }
    if (bDeleteSchemes && !bDeleteSuccess)
        Tell(QT_TRANSLATE_NOOP("VideoWallWidget", "Failed to delete plans!"));
    if (WallDeviceType(iDevID) == 7) {
        m_pVideoWallManager->SaveVideoWallFile();
        m_pVideoWallManager->SavePlanFile();
    }
    MeridLogic::IVideoWallManager* module = TalClientApp().m_pVideoWallManager;
    if (module != nullptr)
        module->GetWallStatus(iDevID);
    const int layout = videoWallModified.iLayoutID;
    int64_t shownDevice = -1;
    int shownLayout = -1;
    QString shownName;
    const bool hasCurrent = m_ui->wgtVideoConfig->GetSelectedWallInfo(shownDevice, shownLayout, shownName);
    // Device and layout must both match, as one device can have several layouts: with layout 1
    // shown, a change to layout 2 of the same device leaves the plans alone.
    const bool isCurrent = hasCurrent && shownDevice == iDevID && shownLayout == layout;
    if (bDeleteSuccess && bDeleteSchemes && isCurrent) {
        // The wall's plans are gone on the device: none of their thumbnails may be clicked to load one.
        m_ui->btnPlan->setText(tr("Empty"));
        m_ui->wgtPlan->ClearPlanItems();
        m_pPlanManager->ClearPlanNames();
        if (module != nullptr)
            module->GetPlanTour(iDevID, layout);
        // Set only when the shown wall lost its plans; the device id is kept beside the flag to
        // tell which device the reload is for.
        m_bReloadPending = true;
        m_nReloadDevId = iDevID;
    }
    const QString name = QString::fromUtf8(videoWallModified.strName.c_str());
    // The name in the strip is renewed for any modified wall, while the button below changes only
    // for the selected one.
    m_ui->wgtVideoConfig->SetWallName(iDevID, layout, name);
    m_ui->wgtVideoConfig->RepaintWall(iDevID, layout);
    int64_t selectedDevice = -1;
    int selectedLayout = -1;
    m_ui->wgtVideoConfig->GetSelectedWall(selectedDevice, selectedLayout);
    if (selectedDevice == iDevID && selectedLayout == layout) {
        const QFontMetrics metrics(m_ui->btnVideoWall->font());
        // The text is cut to the button's width less 35 pixels: a button 200 wide leaves 165 for
        // the name. The tooltip carries the full name.
        m_ui->btnVideoWall->setText(metrics.elidedText(name, Qt::ElideRight, m_ui->btnVideoWall->width() - 35));
        m_ui->btnVideoWall->setToolTip(name);
    }
}

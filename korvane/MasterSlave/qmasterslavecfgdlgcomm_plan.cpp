/*
 * Plan-page handlers and the two requests sent to the master. OnSavePlan turns the plan rows into
 * m_slaves, fills the dome selector, opens page 1 and sends a prepare request; OnSetPlan goes the
 * other way and rebuilds the rows from the selector. SaveCalibration and OnConfirm send the points
 * gathered in m_slaves, and OnSaveFinished stores them or discards them according to the result.
 */
#include "MasterSlave/qmasterslavecfgdlgcomm.h"

#include <algorithm>

#include <QFontMetrics>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPixmap>
#include <QStackedWidget>
#include <QTableWidget>
#include <QToolTip>

#include "MasterSlave/qspcombox.h"
#include "RealPlayCtrl/qrealplayfunction.h"
#include "View/Common/pixmapbuttonex.h"
#include "View/MainForm/mywait.h"
#include "lxgui/lxcheckbox.h"
#include "lxgui/lxcombobox.h"
#include "lxgui/lxlineedit.h"
#include "lxgui/lxmessagebox.h"
#include "meridlogic/idevice.h"
#include "meridlogic/idevicemanager.h"

namespace {

constexpr int kPrepareKind = 4;
constexpr int kCalibrateKind = 1;
// A dome is marked as planned in the selector from three points, though a write needs four.
constexpr int kMarkedPoints = 3;

} // namespace

void QMasterSlaveCfgDlgComm::OnAddLinkPlan()
{
    // The size before the append is also the new row's index, so the rows get 0 to 3 and a fifth
    // call does nothing.
    if (m_listPlanRows.size() >= kMaxDomes)
        return;
    m_listPlanRows.append(MakePlanRow(m_listPlanRows.size()));
    ShowAddButton();
}

void QMasterSlaveCfgDlgComm::ShowAddButton()
{
    // A plan takes up to four domes: the button stays until the fourth row, or no second dome could ever
    // be linked.
    m_pAddPlanBtn->setVisible(m_listPlanRows.size() < kMaxDomes);
}

void QMasterSlaveCfgDlgComm::OnDeleteLinkPlan()
{
    // Every plan record goes, those of the rows that stay too: NextStep makes them anew.
    if (RemovePlanRowOf(sender()))
        m_slaves.clear();
}

void QMasterSlaveCfgDlgComm::OnSetPlan()
{
    // Must run while the selector still shows the dome: SelectedSlave finds the record to clear
    // through it, and the index goes to -1 below.
    OnClearLinkPoint(true);
    if (m_iSceneCount > 1) {
        UnzoomMaster();
        m_ui.m_pWidget->SetWndScaleType(0, 0, 0, 0);
    }
    FinishCurPoint(false);
    m_ui.comboBox->setCurrentIndex(-1);
    m_ui.stackedWidget->setCurrentIndex(0);
    SetButtonVisible(Ok, false);
    SetButtonVisible(Other, true);

    ClearPlanRows();
    // Each rebuilt row shows the dome it had, so NextStep takes the plan again as it was.
    for (int i = 0; i < m_ui.comboBox->count(); ++i) {
        LinkPlanRow row = MakePlanRow(i);
        const QByteArray channel = m_ui.comboBox->itemData(i, Qt::UserRole).toByteArray();
        row.picker->SetCurrentChannel(RowIcon(QString::fromUtf8(channel)), channel, m_ui.comboBox->itemText(i));
        m_listPlanRows.append(row);
    }
    ShowAddButton();
    UpdateHintText();
}

void QMasterSlaveCfgDlgComm::OnCancelPlan()
{
    // An empty selector means there is no calibration page to go back to, so cancelling closes the
    // dialog.
    if (m_ui.comboBox->count() == 0) {
        reject();
        return;
    }
    m_ui.stackedWidget->setCurrentIndex(1);
    if (m_ui.comboBox->currentIndex() == -1)
        m_ui.comboBox->setCurrentIndex(0);
    UpdateHintText();
}

SlaveInfo_t* QMasterSlaveCfgDlgComm::SelectedSlave()
{
    return SlaveOfCurrentDome(m_slaves);
}

// --- next step -------------------------------------------------------------------------------------------

void QMasterSlaveCfgDlgComm::OnSavePlan()
{
    if (!CheckFirstPlanRow())
        return;
    if (m_iSceneCount > 1)
        EnterScenes();

    if (!CheckTrackFields())
        return;
    m_ui.pushButton_5->setEnabled(m_ui.comboBox->count() > 0);

    // A failed check leaves before the page changes and before the request goes out.
    if (!CheckPlanRows())
        return;

    FinishCurPoint(false);
    // The count runs over all scenes: two points in scene 0 and one in scene 1 already mark the
    // dome.
    RebuildDomeList(m_slaves, false,
                    [](const SlaveInfo_t& slave) { return slave.points.size() >= size_t(kMarkedPoints); });

    m_ui.stackedWidget->setCurrentIndex(1);
    SetButtonVisible(Other, false);
    SetButtonVisible(Ok, true);
    UpdateHintText();

    MasterSlaveInfo_t prepare;
    prepare.role = uint32_t(m_iRole);
    prepare.id = m_strMasterId;
    prepare.slaveList = m_slaves;
    SendRequest(kPrepareKind, prepare);
}

// --- writing the calibration -----------------------------------------------------------------------------

void QMasterSlaveCfgDlgComm::SaveCalibration()
{
    ReadFieldsInto(m_stuMasterSlaveInfo);
    // Comes before TakeSlaveList so that a pending point is in m_slaves when the list is taken. If
    // the dome gives no position, the point is dropped and the write goes on with the others.
    FinishCurPoint(true);
    if (!TakeSlaveList(m_stuMasterSlaveInfo, m_slaves, kMinPoints))
        return;
    // A copy, so that the 0 sent as autoTrack does not get into the member.
    MasterSlaveInfo_t calibration = m_stuMasterSlaveInfo;
    calibration.autoTrack = 0;
    SendRequest(kCalibrateKind, calibration);
}

void QMasterSlaveCfgDlgComm::OnConfirm()
{
    FinishCurPoint(true);
    // Built from a new record, which is why the role is set here; m_stuMasterSlaveInfo stays as it
    // was.
    MasterSlaveInfo_t calibration;
    calibration.role = uint32_t(m_iRole);
    calibration.autoTrack = 0;
    ReadFieldsInto(calibration);
    if (!TakeSlaveList(calibration, m_slaves, kMinPoints))
        return;
    SendRequest(kCalibrateKind, calibration);
}

void QMasterSlaveCfgDlgComm::OnSaveFinished(bool ok)
{
    if (ok) {
        // The store gets the switch from m_bAutoTrack, not the 0 that the request carried.
        StoreCalibration(m_iRole, m_bAutoTrack, m_iSceneCount, false, m_slaves);
        BusyOverlay()->StopWait();
        // With several scenes the dialog stays open, so that the next scene can be calibrated.
        if (m_iSceneCount == 1)
            accept();
        else
            LXGUI::LXMessageBox::ShowInformation(this, tr("Prompt"), tr("calibrate success!"));
        return;
    }

    LXGUI::LXMessageBox::ShowInformation(this, tr("Prompt"), tr("Calibrate failed, need retry!"));
    if (m_iSceneCount == 1) {
        OnClearLinkPoint(true);
        if (m_services.store != nullptr)
            m_services.store->RemoveConfig(QString::fromStdString(m_strMasterId));
    } else {
        // The pending row goes first, while its table item still exists; then only this scene's
        // points are erased and the other scenes keep theirs.
        FinishCurPoint(false);
        EmptyPointTable();
        UpdateHintText();
        if (SlaveInfo_t* slave = SelectedSlave())
            ErasePointsOfScene(*slave, m_iCurScene);
    }
    BusyOverlay()->StopWait();
}

#include "MasterSlave/qmasterslavecfgdlgmultisensor.h"

#include <algorithm>

#include <QFrame>
#include <QStackedWidget>
#include <QTableWidget>
#include <QToolTip>

#include "MasterSlave/qspcombox.h"
#include "RealPlayCtrl/qrealplayfunction.h"
#include "RealPlayCtrl/qvideoplaydlg.h"
#include "RealPlayCtrl/wndplayinfo.h"
#include "View/Common/pixmapbuttonex.h"
#include "View/MainForm/mywait.h"
#include "lxgui/lxcombobox.h"
#include "lxgui/lxlineedit.h"
#include "lxgui/lxmessagebox.h"
#include "meridlogic/idevice.h"
#include "meridlogic/idevicemanager.h"
#include "meridlogic/ilogicmodules.h"
#include "nexa/lumarender.h"

namespace {

constexpr int kPrepareKind = 4;
constexpr int kCalibrateKind = 1;
// A stored scene's group counts as calibrated from three points.
constexpr size_t kCalibratedPoints = 3;

} // namespace

bool QMasterSlaveCfgDlgMultiSensor::IsCalibrated(const SlaveInfo_t& slave) const
{
    if (slave.groups.size() != size_t(m_iSceneCount))
        return false;
    return std::all_of(slave.groups.begin(), slave.groups.end(),
                       [](const MasterSlavePointPair_t& pair) { return pair.points.size() >= kCalibratedPoints; });
}

SlaveInfo_t* QMasterSlaveCfgDlgMultiSensor::CurrentSlaveEntry()
{
    return SlaveOfCurrentDome(m_vecSlave);
}

void QMasterSlaveCfgDlgMultiSensor::HandOverPointPair()
{
    SlaveInfo_t* slave = CurrentSlaveEntry();
    if (slave == nullptr)
        return;
    if (!m_curPointPair.points.empty()) {
        m_curPointPair.index = uint32_t(m_iCurScene);
        // A scene keeps one group: a second one would shift the groups the scenes are shown from and count
        // the scene twice at OK.
        auto held = std::find_if(slave->groups.begin(), slave->groups.end(), [this](const MasterSlavePointPair_t& pair) {
            return pair.index == uint32_t(m_iCurScene);
        });
        if (held != slave->groups.end())
            *held = m_curPointPair;
        else
            slave->groups.push_back(m_curPointPair);
    }
    m_curPointPair = MasterSlavePointPair_t();
}

// --- scenes ----------------------------------------------------------------------------------------------

int QMasterSlaveCfgDlgMultiSensor::SceneLeft(int scene) const
{
    return scene >= 0 && scene < kMaxScenes ? m_sceneRects.at(scene * 4) : 0;
}

int QMasterSlaveCfgDlgMultiSensor::SceneRight(int scene) const
{
    return scene >= 0 && scene < kMaxScenes ? m_sceneRects.at(scene * 4 + 2) : 0;
}

void QMasterSlaveCfgDlgMultiSensor::ShowScene(int scene)
{
    m_ui.label_index->setText(QStringLiteral("%1/%2").arg(m_iCurScene + 1).arg(m_iSceneCount));
    QRect window;
    QVideoPlayDlg* area = m_ui.m_pWidget->GetVideoPlayDlg();
    if (area == nullptr || !area->GetWndRect(0, window))
        return;
    m_ui.m_pWidget->GetRealPlayFunction()->EZoomByRect(0, 1, 1, 1, 1, 1, true);
    const qint64 span = window.width() - 1;
    m_ui.m_pWidget->ZoomToRect(0, int(span * SceneLeft(scene) / 8192), 0, int(span * SceneRight(scene) / 8192),
                               window.height() - 4);
    m_ui.m_pWidget->SetWndScaleType(0, 1, 0, 0);
}

void QMasterSlaveCfgDlgMultiSensor::ShowWholePicture()
{
    QRect window;
    QVideoPlayDlg* area = m_ui.m_pWidget->GetVideoPlayDlg();
    m_ui.m_pWidget->GetRealPlayFunction()->EZoomByRect(0, 1, 1, 1, 1, 1, true);
    if (area != nullptr && area->GetWndRect(0, window))
        m_ui.m_pWidget->ZoomToRect(0, 0, 0, window.width() - 1, window.height() - 4);
    WndPlayInfo_t info;
    int width = 0;
    int height = 0;
    if (m_ui.m_pWidget->QueryWndPlayInfo(0, &info) == 0) {
        width = info.nPicWidth;
        height = info.nPicHeight;
        int reportedWidth = 0;
        int reportedHeight = 0;
        Nexa::IRenderComponent* render = m_services.components.render;
        if (render != nullptr && info.nPlayPort != 0 &&
            render->GetStreamStatistics(info.nPlayPort, &reportedWidth, &reportedHeight) == 0) {
            width = reportedWidth;
            height = reportedHeight;
        }
    }
    m_ui.m_pWidget->SetWndScaleType(0, 0, width, height);
}

// --- plan page -------------------------------------------------------------------------------------------

void QMasterSlaveCfgDlgMultiSensor::OnAddLinkPlan()
{
    m_listPlanRows.append(MakePlanRow(m_listPlanRows.size()));
    m_pAddPlanBtn->hide();
}

void QMasterSlaveCfgDlgMultiSensor::OnDeleteLinkPlan()
{
    if (!RemovePlanRowOf(sender()))
        return;
    m_vecSlave.clear();
    m_curPointPair = MasterSlavePointPair_t();
}

void QMasterSlaveCfgDlgMultiSensor::OnSavePlan()
{
    if (!CheckFirstPlanRow())
        return;

    if (m_iSceneCount > 1) {
        m_iCurScene = 0;
        m_ui.label_index->setText(QStringLiteral("%1/%2").arg(1).arg(m_iSceneCount));
        m_ui.pushButton_prev->show();
        m_ui.label_index->show();
        m_ui.pushButton_next->show();
        QRect window;
        QVideoPlayDlg* area = m_ui.m_pWidget->GetVideoPlayDlg();
        if (area != nullptr && area->GetWndRect(0, window))
            m_ui.m_pWidget->ZoomToRect(0, 0, 0, int(qint64(window.width()) * SceneRight(0) / 8192),
                                       window.height() - 4);
        m_ui.m_pWidget->SetWndScaleType(0, 1, 0, 0);
    }

    if (!CheckTrackFields())
        return;

    if (m_ui.comboBox->count() == 0) {
        m_ui.pushButton_5->setEnabled(false);
        m_ui.pushButton_prev->setEnabled(false);
        m_ui.pushButton_next->setEnabled(false);
    } else {
        m_ui.pushButton_5->setEnabled(true);
        const size_t points = m_curPointPair.points.size();
        m_ui.pushButton_next->setEnabled(points >= size_t(kMinPoints) && points <= size_t(kMaxPoints));
    }

    if (!CheckPlanRows())
        return;

    FinishCurPoint(false);
    RebuildDomeList(
        m_vecSlave, true, [this](const SlaveInfo_t& slave) { return IsCalibrated(slave); },
        [this](const SlaveInfo_t& record) {
            m_curSlaveInfo = SlaveInfo_t();
            m_curSlaveInfo.id = record.id;
            m_curSlaveInfo.sn = record.sn;
            m_curSlaveInfo.userName = record.userName;
            m_curSlaveInfo.password = record.password;
        });

    m_ui.stackedWidget->setCurrentIndex(1);
    SetButtonVisible(Other, false);
    SetButtonVisible(Ok, true);
    SetButtonEnable(Ok, false);
    UpdateHintText();

    MasterSlaveInfo_t prepare;
    prepare.role = uint32_t(m_iRole);
    prepare.id = m_strMasterId;
    prepare.slaveList = m_vecSlave;
    SendRequest(kPrepareKind, prepare);

    m_curPointPair = MasterSlavePointPair_t();
    if (!m_bConfigLoaded) {
        for (SlaveInfo_t& slave : m_vecSlave) {
            if (slave.id == m_curSlaveInfo.id)
                slave.groups.clear();
        }
        // The dome's points of an earlier pass are gone: the table lists none of them either.
        if (CurrentSlaveEntry() != nullptr && CurrentSlaveEntry()->groups.empty() && m_ui.tableWidget->rowCount() > 0) {
            ClearPointTable();
            m_ui.pushButton->setEnabled(false);
            m_ui.pushButton_next->setEnabled(false);
            UpdateHintText();
        }
    }
}

void QMasterSlaveCfgDlgMultiSensor::OnComboCurrentIndexChanged(int index)
{
    ResetDomeVideo();
    FinishCurPoint(false);
    ClearPointTable();
    m_strSlaveId.clear();

    if (!ShowSelectedDome(index)) {
        if (index >= 0)
            UpdateHintText();
        return;
    }

    if (!ShowScenePoints()) {
        m_ui.pushButton->setEnabled(false);
        m_ui.pushButton_5->setEnabled(true);
        m_ui.pushButton->setText(tr("Expected Rate"));
    }

    m_ui.widget_ptzview->OpenVideo(-1, m_strSlaveId.toLocal8Bit().constData(), 1, 0, false, false, false, -1, -1);
    UpdateHintText();
}

void QMasterSlaveCfgDlgMultiSensor::OnSetPlan()
{
    OnClearLinkPoint(true);
    if (m_iSceneCount > 1)
        ShowWholePicture();
    FinishCurPoint(false);
    // The rows are built again from the list: each shows its speed dome, so NextStep takes them as they were.
    QList<QPair<QByteArray, QString>> listed;
    for (int i = 0; i < m_ui.comboBox->count(); ++i)
        listed.append(qMakePair(m_ui.comboBox->itemData(i, Qt::UserRole).toByteArray(), m_ui.comboBox->itemText(i)));
    m_ui.comboBox->setCurrentIndex(-1);
    m_ui.stackedWidget->setCurrentIndex(0);
    SetButtonVisible(Ok, false);
    SetButtonVisible(Other, true);

    ClearPlanRows();
    for (int i = 0; i < listed.size(); ++i) {
        LinkPlanRow row = MakePlanRow(i);
        const QString id = QString::fromUtf8(listed.at(i).first);
        row.picker->SetCurrentChannel(RowIcon(id), listed.at(i).first, listed.at(i).second);
        m_listPlanRows.append(row);
    }
    m_pAddPlanBtn->setVisible(m_listPlanRows.isEmpty());
    UpdateHintText();
}

// --- writing ---------------------------------------------------------------------------------------------

void QMasterSlaveCfgDlgMultiSensor::SaveCalibration()
{
    ReadFieldsInto(m_info);
    m_info.id = m_strMasterId;
    FinishCurPoint(true);
    HandOverPointPair();

    if (!TakeSlaveList(m_info, m_vecSlave, kMinPoints))
        return;
    MasterSlaveInfo_t calibration = m_info;
    calibration.autoTrack = 0;
    calibration.scenenum = uint32_t(m_iSceneCount);
    SendRequest(kCalibrateKind, calibration);
}

void QMasterSlaveCfgDlgMultiSensor::OnConfirm()
{
    if (m_mapMasterCover.size() < kMinPoints || m_mapSlaveCover.size() < kMinPoints)
        return;
    FinishCurPoint(true);
    MasterSlaveInfo_t calibration;
    calibration.role = uint32_t(m_iRole);
    calibration.autoTrack = 0;
    ReadFieldsInto(calibration);
    calibration.id = m_strMasterId;
    if (!TakeSlaveList(calibration, m_vecSlave, kMinPoints))
        return;
    SendRequest(kCalibrateKind, calibration);
}

void QMasterSlaveCfgDlgMultiSensor::OnSaveFinished(bool ok)
{
    BusyOverlay()->StopWait();
    if (ok) {
        StoreCalibration(m_iRole, m_bAutoTrack, m_iSceneCount, true, m_vecSlave);
        if (m_iSceneCount > 1)
            LXGUI::LXMessageBox::ShowInformation(this, tr("Prompt"), tr("calibrate success!"));
        accept();
        return;
    }

    LXGUI::LXMessageBox::ShowInformation(this, tr("Prompt"), tr("Calibrate failed, need retry!"));
    if (m_iSceneCount == 1) {
        OnClearLinkPoint(true);
        if (m_services.store != nullptr)
            m_services.store->RemoveConfig(QString::fromStdString(m_strMasterId));
        if (SlaveInfo_t* slave = CurrentSlaveEntry())
            slave->groups.clear();
        m_curPointPair = MasterSlavePointPair_t();
        return;
    }
    FinishCurPoint(false);
    ClearPointTable();
    m_ui.pushButton_5->setEnabled(true);
    m_ui.pushButton->setEnabled(false);
    SetCurrentListFlag(false);
    UpdateHintText();
    if (m_services.store != nullptr)
        m_services.store->RemoveConfig(QString::fromStdString(m_strMasterId));
    if (SlaveInfo_t* slave = CurrentSlaveEntry())
        slave->groups.clear();
    m_curPointPair = MasterSlavePointPair_t();
    accept();
}

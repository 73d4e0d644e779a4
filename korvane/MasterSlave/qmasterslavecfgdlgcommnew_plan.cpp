/*
 * Moves the dialog between its plan page and its calibration page and takes a finished calibration
 * to the master and the store. OnSavePlan checks the plan, rebuilds the speed dome list and opens
 * page 1; OnSetPlan undoes that and turns the list back into plan rows. The chosen speed dome is
 * known in two ways, by list position and by m_strSlaveId, and both lead to an entry of
 * m_vecSlave. Points being gathered stay in m_curGroup until they are pushed into that entry as a
 * group. Saving sends a request, and OnSaveFinished stores the result or resets for another try.
 */
#include "MasterSlave/qmasterslavecfgdlgcommnew.h"

#include <algorithm>

#include <QFontMetrics>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QStackedWidget>
#include <QTableWidget>
#include <QToolTip>

#include "MasterSlave/calibrationdomesteering.h"
#include "MasterSlave/qmasterslavecoverwidget.h"
#include "MasterSlave/qspcombox.h"
#include "RealPlayCtrl/qrealplayfunction.h"
#include "RealPlayCtrl/qvideoplaydlg.h"
#include "RealPlayCtrl/wndplayinfo.h"
#include "View/Common/pixmapbuttonex.h"
#include "lxgui/lxcheckbox.h"
#include "lxgui/lxcombobox.h"
#include "lxgui/lxlineedit.h"
#include "lxgui/lxmessagebox.h"
#include "meridlogic/idevice.h"
#include "meridlogic/idevicemanager.h"
#include "meridlogic/ilogicmodules.h"

namespace {

// Request kinds: 4 goes out when the calibration page opens, 1 when the calibration is saved.
constexpr int kPrepareKind = 4;
constexpr int kCalibrateKind = 1;
// A stored speed dome counts as calibrated with two groups of three points or more.
constexpr int kCalibratedGroups = 2;
constexpr int kCalibratedPoints = 3;

// For role 1 the first two groups decide and later ones are not looked at: groups of 3 and 3
// points count, groups of 8 and 2 do not. Other roles keep their points in one flat list, where
// three are enough. The size test comes first because it guards the two index accesses.
bool CountsAsCalibrated(const SlaveInfo_t& slave, int role)
{
    if (role != 1)
        return slave.points.size() >= size_t(kCalibratedPoints);
    return slave.groups.size() >= size_t(kCalibratedGroups) &&
           slave.groups[0].points.size() >= size_t(kCalibratedPoints) &&
           slave.groups[1].points.size() >= size_t(kCalibratedPoints);
}

} // namespace


void QMasterSlaveCfgDlgCommNew::OnAddLinkPlan()
{
    m_listPlanRows.append(MakePlanRow(m_listPlanRows.size()));
    m_pAddPlanBtn->hide();
}

void QMasterSlaveCfgDlgCommNew::OnDeleteLinkPlan()
{
    // The row is found through the button that sent the signal, so this works as a slot and not as
    // a plain call.
    if (!RemovePlanRowOf(sender()))
        return;
    // With one speed dome at most, removing its row empties the whole list. The group being
    // gathered belonged to that dome and goes too.
    m_vecSlave.clear();
    m_curGroup = MasterSlavePointPair_t();
}

void QMasterSlaveCfgDlgCommNew::ShowGroupCounter(int current, int total)
{
    m_ui.label_index->setText(QStringLiteral("%1/%2").arg(current).arg(total));
}

// Page 1 opens after three checks have passed: the first plan row, the tracking fields and the
// rows as a whole. A failed check returns with the plan page still showing.
void QMasterSlaveCfgDlgCommNew::OnSavePlan()
{
    if (!CheckFirstPlanRow())
        return;

    if (m_nSceneNum > 1) {
        m_nCurGroupIndex = 0;
        ShowGroupCounter(1, m_nSceneNum);
        m_ui.pushButton_prev->show();
        m_ui.label_index->show();
        m_ui.pushButton_next->show();
        const QRect window = PictureRectOf(m_ui.m_pWidget);
        // Scales the first scene's right edge from 0..8192 to the pane's width. In a pane 800
        // wide, an edge of 4096 gives 400 and the default 8192 gives the full 800.
        const int right = (window.width() * m_sceneData[0][2]) / 8192;
        m_ui.m_pWidget->ZoomToRect(0, 0, 0, right, window.height() - 4);
        m_ui.m_pWidget->SetWndScaleType(0, 1, 0, 0);
        // The device takes the scene's points in the scene's own picture: the view of it is their space.
        FrameMasterPoints(true);
    } else if (m_nRole == 1) {
        m_nCurGroupIndex = 0;
        ShowGroupCounter(1, kGroupsShown);
        m_ui.label_index->show();
        m_ui.pushButton_next->show();
    }

    if (!CheckTrackFields())
        return;

    // Looks at the list as the previous visit left it, since RebuildDomeList runs further down.
    if (m_ui.comboBox->count() == 0) {
        m_ui.pushButton_5->setEnabled(false);
        m_ui.pushButton_next->setEnabled(false);
    } else {
        m_ui.pushButton_5->setEnabled(true);
        const size_t points = m_curGroup.points.size();
        m_ui.pushButton_next->setEnabled(points >= size_t(kMinPoints) && points <= size_t(kMaxPoints));
    }

    if (!CheckPlanRows())
        return;

    // A point still pending is given up before the list it refers to is rebuilt.
    FinishLinkPoint(false);
    // Keeps the last record the rebuild reports, so that its entry in m_vecSlave can be found
    // again below.
    SlaveInfo_t lastBuilt;
    RebuildDomeList(
        m_vecSlave, true, [this](const SlaveInfo_t& slave) { return CountsAsCalibrated(slave, m_nRole); },
        [&lastBuilt](const SlaveInfo_t& record) { lastBuilt = record; });

    m_ui.stackedWidget->setCurrentIndex(1);
    SetButtonVisible(Other, false);
    SetButtonVisible(Ok, true);
    SetButtonEnable(Ok, false);
    UpdateTipText();

    // The master gets ready for calibration; the tracking times are the form's defaults, the rest zero.
    MasterSlaveInfo_t prepare;
    prepare.role = uint32_t(m_nRole);
    prepare.id = m_strMasterId;
    prepare.trackMinTime = 5;
    prepare.trackMaxTime = 300;
    prepare.slaveList = m_vecSlave;
    SendRequest(kPrepareKind, prepare);

    m_curGroup = MasterSlavePointPair_t();
    // When no configuration was loaded, calibration starts from nothing, so groups left in the
    // entry are dropped. A loaded configuration keeps them for ShowGroupOf to display. The request
    // above was filled before this and still carries the old groups.
    if (!m_bConfigLoaded && m_nRole == 1) {
        const auto found = std::find(m_vecSlave.begin(), m_vecSlave.end(), lastBuilt);
        if (found != m_vecSlave.end())
            found->groups.clear();
    }
}

void QMasterSlaveCfgDlgCommNew::OnComboCurrentIndexChanged(int index)
{
    // Everything belonging to the previous speed dome goes first, so an index of -1 or a failed
    // selection leaves no old picture, points or identifier behind.
    ResetDomeVideo();
    ClearPointTable();
    m_strSlaveId.clear();

    if (!ShowSelectedDome(index)) {
        if (index >= 0)
            UpdateTipText();
        return;
    }

    bool matched = false;
    const std::string id = m_strSlaveId.toStdString();
    for (size_t i = 0; i < m_vecSlave.size(); ++i) {
        if (m_vecSlave[i].id != id)
            continue;
        matched = true;
        const int rows = ShowGroupOf(m_vecSlave[i]);
        // Loaded groups are for viewing: no points can be added, but paging on is possible.
        // Otherwise pushButton_5 stays on until the table holds 20 rows.
        if (m_bConfigLoaded) {
            m_ui.pushButton_5->setEnabled(false);
            m_ui.pushButton_next->setEnabled(true);
        } else {
            m_ui.pushButton_5->setEnabled(rows < kMaxPoints);
            m_ui.pushButton_2->setEnabled(true);
        }
    }
    // A speed dome without an entry has no points yet, so nothing stands in the way of adding the
    // first.
    if (!matched)
        m_ui.pushButton_5->setEnabled(true);

    m_ui.widget_ptzview->OpenVideo(-1, m_strSlaveId.toLocal8Bit().constData(), 1, 0, false, false, false, -1, -1);
    UpdateTipText();
}

// Assumes that comboBox and m_vecSlave are in the same order. The result points into the vector,
// so use it at once: adding, removing or reassigning entries can leave it dangling.
SlaveInfo_t* QMasterSlaveCfgDlgCommNew::SlaveAtListPosition()
{
    const int position = m_ui.comboBox->currentIndex();
    if (position < 0 || size_t(position) >= m_vecSlave.size())
        return nullptr;
    return &m_vecSlave[size_t(position)];
}

// Does not depend on the list order, unlike SlaveAtListPosition. If two entries shared an
// identifier, the first would be returned. The pointer has the same short life.
SlaveInfo_t* QMasterSlaveCfgDlgCommNew::CurrentSlaveEntry()
{
    SlaveInfo_t wanted;
    wanted.id = m_strSlaveId.toStdString();
    const auto found = std::find(m_vecSlave.begin(), m_vecSlave.end(), wanted);
    return found == m_vecSlave.end() ? nullptr : &*found;
}

void QMasterSlaveCfgDlgCommNew::OnPresetComboChanged(int index)
{
    // The preset list is filled during construction, before there is a speed dome to receive a
    // preset.
    if (m_ui.comboBox->count() == 0)
        return;
    // Index 4 is stored as preset 5. No selection, index -1, is stored as 0, which ShowGroupOf
    // turns back into -1.
    if (SlaveInfo_t* slave = SlaveAtListPosition())
        slave->preset = index + 1;
}

void QMasterSlaveCfgDlgCommNew::OnRollBackStateChanged(int state)
{
    m_ui.lineEdit_IdleTime->setEnabled(state == Qt::Checked);
}

void QMasterSlaveCfgDlgCommNew::OnSetPlan()
{
    // Done while the list still has a selection; once the index is set to -1 below,
    // SlaveAtListPosition returns null and the groups could not be reached.
    if (m_nRole == 1) {
        if (SlaveInfo_t* slave = SlaveAtListPosition())
            slave->groups.clear();
        m_curGroup = MasterSlavePointPair_t();
    }
    OnClearLinkPoint(true);
    // Takes back the zoom, scaling and framing that OnSavePlan applied to the master's picture for
    // several scenes.
    if (m_nSceneNum > 1) {
        m_ui.m_pWidget->GetRealPlayFunction()->EZoomByRect(0, 1, 1, 1, 1, 1, true);
        m_ui.m_pWidget->SetWndScaleType(0, 0, 0, 0);
        FrameMasterPoints(false);
    }
    FinishLinkPoint(false);
    m_ui.comboBox->setCurrentIndex(-1);
    m_ui.stackedWidget->setCurrentIndex(0);
    SetButtonVisible(Ok, false);
    SetButtonVisible(Other, true);

    // Setting the index to -1 removed the selection but not the entries, so the plan rows can be
    // built anew from the list's identifiers and names.
    ClearPlanRows();
    for (int i = 0; i < m_ui.comboBox->count(); ++i) {
        LinkPlanRow row = MakePlanRow(i);
        row.picker->SetCurrentChannel(QIcon(QStringLiteral("./Skin/theme1/real/IPCOnline.png")),
                                      m_ui.comboBox->itemData(i, Qt::UserRole).toByteArray(),
                                      m_ui.comboBox->itemText(i));
        m_listPlanRows.append(row);
    }
    m_pAddPlanBtn->setVisible(m_listPlanRows.isEmpty());
    UpdateTipText();
}

void QMasterSlaveCfgDlgCommNew::SaveLinkConfig()
{
    ReadFieldsInto(m_info);
    m_info.id = m_strMasterId;
    // Comes before the group is stored, so that a pending point, if it passes, is saved with the
    // others. The save goes on with the confirmed points when it does not.
    FinishLinkPoint(true);

    if (SlaveInfo_t* slave = CurrentSlaveEntry()) {
        m_curGroup.index = uint32_t(m_nCurGroupIndex);
        if (!m_curGroup.points.empty())
            slave->groups.push_back(m_curGroup);
        // Emptied after the push, so that a second save cannot add the same group twice.
        m_curGroup = MasterSlavePointPair_t();
    }

    if (!TakeSlaveList(m_info, m_vecSlave, kMinPoints))
        return;
    // The calibration goes out with auto tracking off, in a copy that leaves m_info's own value
    // alone. The operator's setting, m_bAutoTrack, reaches the store in OnSaveFinished.
    MasterSlaveInfo_t calibration = m_info;
    calibration.autoTrack = 0;
    SendRequest(kCalibrateKind, calibration);
}

void QMasterSlaveCfgDlgCommNew::OnSaveFinished(bool ok)
{
    if (ok) {
        StoreCalibration(m_nRole, m_bAutoTrack, m_nSceneNum, true, m_vecSlave);
        if (m_nSceneNum != 1)
            LXGUI::LXMessageBox::ShowInformation(this, tr("Prompt"), tr("calibrate success!"));
        accept();
        return;
    }

    LXGUI::LXMessageBox::ShowInformation(this, tr("Prompt"), tr("Calibrate failed, need retry!"));
    // With one scene a failure discards the whole calibration, the stored configuration included,
    // and starts again at group 1. The groups are cleared explicitly because OnClearLinkPoint
    // keeps them unless a loaded configuration was on display.
    if (m_nSceneNum == 1) {
        OnClearLinkPoint(true);
        if (m_services.store != nullptr)
            m_services.store->RemoveConfig(QString::fromStdString(m_strMasterId));
        SlaveInfo_t* slave = SlaveAtListPosition();
        if (m_nRole == 1) {
            m_nCurGroupIndex = 0;
            ShowGroupCounter(1, kGroupsShown);
            if (slave != nullptr)
                slave->groups.clear();
            m_curGroup = MasterSlavePointPair_t();
            SetButtonEnable(Ok, false);
        } else if (slave != nullptr) {
            slave->points.clear();
        }
        return;
    }
    FinishLinkPoint(false);
    ClearPointTable();
    m_ui.pushButton_5->setEnabled(true);
    SetCurrentListFlag(false);
    UpdateTipText();
    if (SlaveInfo_t* slave = SlaveAtListPosition()) {
        auto& points = slave->points;
        // With several scenes just the current one is repeated: at index 2, points with sensorID 2
        // go and those of 0 and 1 stay.
        points.erase(std::remove_if(points.begin(), points.end(),
                                    [this](const MasterSlavePoint_t& p) { return p.sensorID == uint32_t(m_nCurGroupIndex); }),
                     points.end());
    }
}

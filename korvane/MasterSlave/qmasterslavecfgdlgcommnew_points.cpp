/*
 * Gathers the calibration points of the dialog and sorts them into groups. A point begins as a
 * pending pair of markers, one on each picture, and joins m_curGroup once the speed dome has
 * reported its position and the point has passed its check. OnNextArray moves a filled group into
 * the speed dome's entry and turns to the next index, where a stored group is shown or an empty
 * one begins. Table items are the keys of the marker maps, which ties each row to its markers. The
 * buttons and the hint line are brought up to date after these steps, and that is what leads the
 * operator through the required counts.
 */
#include "MasterSlave/qmasterslavecfgdlgcommnew.h"

#include <QLabel>
#include <QPixmap>
#include <QStackedWidget>
#include <QTableWidget>

#include "MasterSlave/qmasterslavecoverwidget.h"
#include "RealPlayCtrl/qvideoplaydlg.h"
#include "View/Common/pixmapbuttonex.h"
#include "lxgui/lxcombobox.h"
#include "lxgui/lxmessagebox.h"
#include "meridlogic/idevice.h"
#include "meridlogic/idevicemanager.h"

namespace {

// Holds a coordinate cell's point as a QPoint next to its text, so the numbers need not be parsed
// back out of the string.
constexpr int kPointRole = Qt::UserRole + 1;
constexpr int kFlagRole = Qt::UserRole + 1;
constexpr int kMaxGroupsStored = 10;
constexpr int kMinGroupsStored = 2;

enum PointColumn { ColumnNumber = 0, ColumnMaster, ColumnSlave, ColumnOperation };

QString PointText(int x, int y)
{
    return QStringLiteral("X%1 Y%2").arg(x).arg(y);
}

} // namespace

// --- markers ---------------------------------------------------------------------------------------------

void QMasterSlaveCfgDlgCommNew::OnCoverMoved(const QPoint& pos)
{
    // The map runs from table item to marker, so the moved marker is looked up by value and its
    // key is the cell to update. A sender that is not in the map changes nothing.
    for (auto it = m_mapMasterCover.begin(); it != m_mapMasterCover.end(); ++it) {
        if (it.value() == sender()) {
            UpdateItem(it.key(), PicturePoint(m_ui.m_pWidget, pos), it.value());
            return;
        }
    }
}

void QMasterSlaveCfgDlgCommNew::OnCoverMovedPtz(const QPoint& pos)
{
    for (auto it = m_mapSlaveCover.begin(); it != m_mapSlaveCover.end(); ++it) {
        if (it.value() == sender()) {
            UpdateItem(it.key(), PicturePoint(m_ui.widget_ptzview, pos), it.value());
            return;
        }
    }
}

// --- the pending point -----------------------------------------------------------------------------------

void QMasterSlaveCfgDlgCommNew::OnAddLinkPoint()
{
    // While a point is pending, this press is spent on confirming it, whether that succeeds or
    // not. The next press begins a new point.
    if (!FinishLinkPoint(true))
        return;
    // The cap is per table, that is per group: with 20 markers in place no further pair is
    // started.
    if (m_mapMasterCover.size() >= kMaxPoints)
        return;
    QMasterSlaveCoverWidget* masterMarker = nullptr;
    QMasterSlaveCoverWidget* domeMarker = nullptr;
    AddPendingPair(m_ui.comboBox->currentIndex(), kMaxPoints, &masterMarker, &domeMarker);
    connect(masterMarker, &QCalibrationCoverWidget::moved, this, &QMasterSlaveCfgDlgCommNew::OnCoverMoved);
    connect(domeMarker, &QCalibrationCoverWidget::moved, this, &QMasterSlaveCfgDlgCommNew::OnCoverMovedPtz);
}






// Returns true when nothing is pending afterwards without a confirmation having been tried, which
// is what lets OnAddLinkPoint go on. A confirmed point goes into m_curGroup and reaches the speed
// dome's entry later, through OnNextArray or SaveLinkConfig.
bool QMasterSlaveCfgDlgCommNew::FinishLinkPoint(bool accept)
{
    QTableWidgetItem* master = m_pCurMasterItem;
    QTableWidgetItem* slave = m_pCurDomeItem;
    if (master == nullptr || slave == nullptr)
        return true;
    if (!accept) {
        DropPendingPair();
        return true;
    }

    int x = -1;
    int y = -1;
    int z = -1;
    // Without the dome's device there is no position to ask for, and without its entry nowhere to keep
    // the point: the point is given up.
    if (CurrentSlaveEntry() == nullptr || QueryCurrentDome(&x, &y, &z) != DomeAnswer::Answered) {
        DropPendingPair();
        UpdateTipText();
        return false;
    }

    const MasterSlavePoint_t point = PointOfItems(master, slave, x, y, z, 0);
    // A point that fails the check is not added to the group, and the button states stay as they
    // were.
    if (!CheckPoint(point, true))
        return false;

    m_curGroup.index = uint32_t(m_nCurGroupIndex);
    m_curGroup.points.push_back(point);
    const int n = int(m_curGroup.points.size());
    // The third point leaves pushButton_next off, the fourth turns it on.
    const bool enough = n >= kMinPoints && n <= kMaxPoints;
    m_ui.pushButton_next->setEnabled(enough);
    const SlaveInfo_t* entry = CurrentSlaveEntry();
    // OK needs an earlier group in the entry besides this one. Four points in the first group
    // enable just pushButton_next; after moving on, the fourth point of the second group enables
    // OK.
    if (entry != nullptr && !entry->groups.empty() && enough)
        SetButtonEnable(Ok, true);

    SettlePendingPair(point, true);
    UpdateTipText();
    return false;
}

void QMasterSlaveCfgDlgCommNew::OnLinkPointOK()
{
    FinishLinkPoint(true);
}

void QMasterSlaveCfgDlgCommNew::OnLinkPointCancel()
{
    FinishLinkPoint(false);
}

// --- confirmed points ------------------------------------------------------------------------------------

void QMasterSlaveCfgDlgCommNew::SetOkEnabledFor(int points)
{
    // Unlike FinishLinkPoint, which can only switch OK on, this also switches it off: deleting one
    // of four points leaves three and disables it.
    const SlaveInfo_t* slave = SlaveAtListPosition();
    SetButtonEnable(Ok, slave != nullptr && !slave->groups.empty() && points >= kMinPoints);
}

void QMasterSlaveCfgDlgCommNew::OnDeleteLinkPoint()
{
    if (!RemoveDeletedPair(sender(), m_curGroup))
        return;
    UpdateTipText();
    const int n = int(m_curGroup.points.size());
    // The upper limit needs no test here, because a deletion cannot take the group above it.
    m_ui.pushButton_next->setEnabled(n >= kMinPoints);
    SetOkEnabledFor(n);
}


void QMasterSlaveCfgDlgCommNew::OnClearLinkPoint(bool silent)
{
    if (!ConfirmClearPoints(silent))
        return;
    // The pending pair goes first, while the table still has its row.
    FinishLinkPoint(false);
    ClearPointTable();
    SetCurrentListFlag(false);
    SlaveInfo_t* slave = SlaveAtListPosition();
    // Clearing a loaded configuration drops all its groups, returns to group 1 and ends the
    // view-only state, so new points can be gathered from scratch.
    if (m_bConfigLoaded) {
        m_nCurGroupIndex = 0;
        ShowGroupCounter(1, kGroupsShown);
        if (slave != nullptr)
            slave->groups.clear();
        m_curGroup = MasterSlavePointPair_t();
        SetButtonEnable(Ok, false);
        m_bConfigLoaded = false;
    } else {
        // Otherwise just the group in progress is lost. Groups already stored remain, and with 2
        // to 10 of them OK stays available.
        m_curGroup = MasterSlavePointPair_t();
        const size_t groups = slave != nullptr ? slave->groups.size() : 0;
        SetButtonEnable(Ok, groups >= size_t(kMinGroupsStored) && groups <= size_t(kMaxGroupsStored));
    }
    m_ui.pushButton_5->setEnabled(true);
    m_ui.pushButton_next->setEnabled(false);
    UpdateTipText();
}

// --- groups ----------------------------------------------------------------------------------------------

void QMasterSlaveCfgDlgCommNew::OnNextArray()
{
    FinishLinkPoint(true);
    SlaveInfo_t* entry = CurrentSlaveEntry();
    // Counted before the push below. The count is used when paging through a loaded configuration,
    // where nothing is pushed.
    const int groups = entry != nullptr ? int(entry->groups.size()) : 0;
    // In a loaded configuration the groups are already in the entry, so this step turns the page
    // without storing anything.
    if (entry != nullptr && !m_bConfigLoaded) {
        m_curGroup.index = uint32_t(m_nCurGroupIndex);
        if (!m_curGroup.points.empty())
            entry->groups.push_back(m_curGroup);
        m_curGroup = MasterSlavePointPair_t();
    }
    ++m_nCurGroupIndex;
    // The index counts from 0 and the counter from 1: moving on from the first group makes the
    // index 1 and shows 2/10.
    ShowGroupCounter(m_nCurGroupIndex + 1, kGroupsShown);
    ClearPointTable();
    m_ui.pushButton_5->setEnabled(true);
    SetButtonEnable(Ok, false);
    if (ShowStoredGroup()) {
        m_ui.pushButton_5->setEnabled(false);
        m_ui.pushButton_2->setEnabled(true);
        // Stops at the last stored group: with 3 groups, index 2 gives 3 and the button goes off.
        m_ui.pushButton_next->setEnabled(m_nCurGroupIndex + 1 != groups);
    } else {
        // No stored group here, so an empty one begins; pushButton_next stays off until it has
        // enough points.
        m_ui.pushButton_5->setEnabled(true);
        m_ui.pushButton_2->setEnabled(true);
        m_ui.pushButton_prev->setEnabled(true);
        m_ui.pushButton_next->setEnabled(false);
    }
    UpdateTipText();
}

bool QMasterSlaveCfgDlgCommNew::ShowStoredGroup()
{
    const SlaveInfo_t* entry = CurrentSlaveEntry();
    if (entry == nullptr)
        return false;
    return ShowGroupOf(*entry) > 0;
}

int QMasterSlaveCfgDlgCommNew::ShowGroupOf(const SlaveInfo_t& slave)
{
    // A copy: choosing the preset writes it back into the same list.
    const SlaveInfo_t shown = slave;
    m_ui.comboBox_Preset->setCurrentIndex(shown.preset - 1);
    // An index past the stored groups is normal when a new group begins, and yields no rows.
    if (m_nCurGroupIndex < 0 || size_t(m_nCurGroupIndex) >= shown.groups.size())
        return 0;
    const int colour = m_ui.comboBox->currentIndex();
    QTableWidget* table = m_ui.tableWidget;
    int k = 0;
    for (const MasterSlavePoint_t& point : shown.groups[size_t(m_nCurGroupIndex)].points) {
        if (point.sensorID != 0)
            continue;
        auto* master = new QTableWidgetItem(PointText(point.mx, point.my));
        master->setData(kPointRole, QPoint(point.mx, point.my));
        QMasterSlaveCoverWidget* marker = NewMarker(m_ui.m_pWidget, colour);
        // A point outside the coordinate range keeps its row and its marker, but the marker is not
        // moved to it.
        if (m_rcCoordinate.contains(QPoint(point.mx, point.my)))
            PlaceMarker(marker, m_ui.m_pWidget, QPoint(point.mx, point.my));
        marker->raise();
        marker->show();
        m_mapMasterCover.insert(master, marker);
        connect(marker, &QCalibrationCoverWidget::moved, this, &QMasterSlaveCfgDlgCommNew::OnCoverMoved);
        auto* dome = new QTableWidgetItem(PointText(point.wx, point.wy));
        dome->setData(kPointRole, QPoint(point.wx, point.wy));
        InsertPointRow(k, master, dome);
        // Counts the rows added, not the points read, so skipped points leave no gaps in the
        // table.
        ++k;
    }
    if (k > 0)
        table->setCurrentCell(0, ColumnMaster);
    return k;
}

// --- hint ------------------------------------------------------------------------------------------------

void QMasterSlaveCfgDlgCommNew::UpdateTipText()
{
    int kind = 0;
    if (m_ui.stackedWidget->currentIndex() == 1) {
        const bool pending = m_pCurMasterItem != nullptr;
        QMasterSlaveCoverWidget* pendingMarker = pending ? m_mapMasterCover.value(m_pCurMasterItem, nullptr) : nullptr;
        const int rows = m_ui.tableWidget->rowCount();
        // Tested first, so that pointing at the picture with a point pending outranks the hints
        // about counts. The marker is asked as well, since the mouse may be over it instead of the
        // pane.
        if (pending && (m_ui.m_pWidget->HasMouse() || (pendingMarker != nullptr && pendingMarker->HasMouse())))
            kind = 4;
        else if (rows == 0 || (rows == 1 && pending))
            kind = 1;
        else if ((rows >= 1 && rows <= 3) || (rows == 4 && pending))
            kind = 2;
        else
            kind = 3;
    }
    // The label is written on a change of kind, so repeated calls, such as those from mouse
    // changes, cost little.
    if (kind == m_nTipKind)
        return;
    m_nTipKind = kind;
    switch (kind) {
    case 1:
        m_ui.label->setText(tr("To ensure the linkage effect, choose distant fixed point of reference as the first "
                               "set of calibration points."));
        break;
    case 2:
        m_ui.label->setText(tr("To ensure the accuracy of the linkage, configure at least four calibration points, at "
                               "most twenty calibration points"));
        break;
    case 3:
        m_ui.label->setText(tr("To ensure the accuracy of the linkage, configure at least two calibration groups, at "
                               "most ten calibration groups"));
        break;
    case 4:
        m_ui.label->setText(tr("Please calibrate in the video area."));
        break;
    default:
        m_ui.label->setText(QString());
        break;
    }
}

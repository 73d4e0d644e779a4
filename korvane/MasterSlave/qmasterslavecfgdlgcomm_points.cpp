/*
 * Calibration-page handlers: they keep the point table, the markers on the master view and the
 * points in m_slaves in step. OnAddLinkPoint creates a pending row with a movable marker, and
 * FinishCurPoint either removes it or completes it with the dome's queried position and appends it
 * to the selected dome's record. Table rows follow the order of the current scene's points in that
 * record, which deletion relies on. Changing the dome or the scene gives up the pending point,
 * empties the table and reloads it from the record.
 */
#include "MasterSlave/qmasterslavecfgdlgcomm.h"

#include <algorithm>

#include <QFrame>
#include <QLabel>
#include <QPixmap>
#include <QStackedWidget>
#include <QTableWidget>

#include "MasterSlave/qmasterslavecoverwidget.h"
#include "RealPlayCtrl/qrealplayfunction.h"
#include "RealPlayCtrl/qvideoplaydlg.h"
#include "View/Common/pixmapbuttonex.h"
#include "lxgui/lxcombobox.h"
#include "lxgui/lxmessagebox.h"
#include "meridlogic/idevice.h"
#include "meridlogic/idevicemanager.h"

namespace {

// Has to equal the threshold OnSavePlan uses for its marks, or a dome's mark would change when the
// selector is rebuilt.
constexpr int kMarkedPoints = 3;

// The order is that of the table's columns; the form sets the header texts of columns 1 to 3 by
// number.
enum PointColumn { ColumnNumber = 0, ColumnMaster, ColumnDome, ColumnOperation };

QString DomeText(double x, double y, bool fixed)
{
    // Callers pass tenths divided by ten. A raw 120 gives "X12.0" in the fixed form and "X12" in
    // the other.
    if (fixed)
        return QStringLiteral("X%1 Y%2").arg(x, 0, 'f', 1).arg(y, 0, 'f', 1);
    return QStringLiteral("X%1 Y%2").arg(x).arg(y);
}

} // namespace

// --- dome selection --------------------------------------------------------------------------------------

void QMasterSlaveCfgDlgComm::OnComboCurrentIndexChanged(int index)
{
    ResetDomeVideo();
    // Given up, not confirmed: the selector already shows the new dome, and a confirmation would
    // add the point to that dome's record.
    FinishCurPoint(false);
    // The marks tell whose plans are complete; emptying the table for the next dome changes none of them.
    ClearPointTable();
    m_ui.pushButton_5->setEnabled(true);
    m_ui.pushButton->setEnabled(false);
    m_strSlaveId.clear();

    // With index -1, which OnSetPlan sets, the hint is left alone; OnSetPlan updates it itself
    // once its rows stand.
    if (!ShowSelectedDome(index)) {
        if (index >= 0)
            UpdateHintText();
        return;
    }

    if (const SlaveInfo_t* slave = SelectedSlave()) {
        m_ui.pushButton->setText(tr("Expected Rate"));
        // Presets count from 1 and combo entries from 0: preset 1 selects entry 0, and preset 0
        // gives -1, no selection.
        m_ui.comboBox_Preset->setCurrentIndex(slave->preset - 1);
        LoadScenePoints(*slave);
    } else {
        m_ui.pushButton->setEnabled(false);
        m_ui.pushButton_5->setEnabled(true);
    }
    m_ui.widget_ptzview->OpenVideo(-1, m_strSlaveId.toLocal8Bit().constData(), 1, 0, false, false, false, -1, -1);
    UpdateHintText();
}

void QMasterSlaveCfgDlgComm::LoadScenePoints(const SlaveInfo_t& slave)
{
    // Expects an empty table, since rows are inserted from 0; both callers clear it first.
    QTableWidget* table = m_ui.tableWidget;
    const int colour = m_ui.comboBox->currentIndex();
    int j = 0;
    for (const MasterSlavePoint_t& point : slave.points) {
        if (int(point.sensorID) != m_iCurScene)
            continue;
        auto* master = new QTableWidgetItem();
        QMasterSlaveCoverWidget* marker = NewMarker(m_ui.m_pWidget, colour);
        // Placed by its point of the picture: the screen position it was stored with is another window's.
        if (m_rcCoordinate.contains(point.mx, point.my))
            PlaceMarker(marker, m_ui.m_pWidget, QPoint(point.mx, point.my));
        marker->raise();
        marker->show();
        connect(marker, &QCalibrationCoverWidget::moved, this, &QMasterSlaveCfgDlgComm::OnCoverMoved);
        UpdateItem(master, QPoint(point.mx, point.my), marker);
        // The map lets OnCoverMoved find the item of a moved marker and RemoveRowOf delete the
        // marker with its row.
        m_mapMasterCover.insert(master, marker);

        // Stored positions are tenths: 1234 is shown as 123.4, while the item data keeps the
        // undivided numbers.
        auto* dome = new QTableWidgetItem(DomeText(point.sx / 10.0, point.sy / 10.0, true));
        dome->setData(Qt::UserRole, QPoint(point.sx, point.sy));
        InsertPointRow(j, master, dome);
        table->setCellWidget(j, ColumnOperation, ConfirmedPointCell(master));
        ++j;
    }
    if (j > 0)
        table->setCurrentCell(0, ColumnMaster);
    // Seven points leave room for one more; with eight the button goes off.
    m_ui.pushButton_5->setEnabled(j <= kMaxPoints - 1);
    m_ui.pushButton->setEnabled(j >= 1);
}

// --- placing a point -------------------------------------------------------------------------------------

void QMasterSlaveCfgDlgComm::OnAddLinkPoint()
{
    // True only when nothing was pending. Otherwise this call just settles the pending point, and
    // adding another takes a further call.
    if (!FinishCurPoint(true))
        return;
    const int colour = m_ui.comboBox->currentIndex();
    QTableWidget* table = m_ui.tableWidget;
    // The row count before the insertion is the new row's index, so the limits below are one
    // lower: n = 2 sets the mark for the third row, and n = 7 disables the button at the eighth.
    const int n = table->rowCount();

    auto* item = new QTableWidgetItem();
    m_pCurMasterItem = item;
    QMasterSlaveCoverWidget* marker = NewPendingMarker(m_ui.m_pWidget, colour);
    connect(marker, &QCalibrationCoverWidget::hasMouseChanged, this, &QMasterSlaveCfgDlgComm::OnHasMouseChange);
    m_mapMasterCover.insert(item, marker);
    // Fills the item from the marker's starting place, so a point confirmed without being moved
    // has its coordinates too.
    UpdateItem(item, PicturePoint(m_ui.m_pWidget, marker->GetCoordinatePos()), marker);
    connect(marker, &QCalibrationCoverWidget::moved, this, &QMasterSlaveCfgDlgComm::OnCoverMoved);

    InsertPointRow(n, item, new QTableWidgetItem());

    table->setCellWidget(n, ColumnOperation, PendingPointCell());

    table->setCurrentItem(item);
    SetCurrentListFlag(n >= kMarkedPoints - 1);
    if (n > kMaxPoints - 2)
        m_ui.pushButton_5->setEnabled(false);
    m_ui.pushButton->setEnabled(true);
}

void QMasterSlaveCfgDlgComm::OnCoverMoved(const QPoint& pos)
{
    for (auto it = m_mapMasterCover.begin(); it != m_mapMasterCover.end(); ++it) {
        if (it.value() == sender()) {
            UpdateItem(it.key(), PicturePoint(m_ui.m_pWidget, pos), it.value());
            return;
        }
    }
}

void QMasterSlaveCfgDlgComm::OnLinkPointOK()
{
    FinishCurPoint(true);
}

void QMasterSlaveCfgDlgComm::OnLinkPointCancel()
{
    FinishCurPoint(false);
}

QWidget* QMasterSlaveCfgDlgComm::ConfirmedPointCell(QTableWidgetItem* item)
{
    PixmapButtonEx* button = nullptr;
    QWidget* cell = DeleteButtonCell(&button);
    // The button is tied to the item, not to a row number, because rows move up when one above
    // them is removed.
    m_mapDelBtnMaster.insert(button, item);
    return cell;
}

void QMasterSlaveCfgDlgComm::RemoveRowOf(QTableWidgetItem* item)
{
    // Read before removeRow, which deletes the item. The marker, the button entries and the
    // pending pointer are dropped before that too, so nothing keeps pointing at a deleted item.
    const int row = item->row();
    delete m_mapMasterCover.take(item);
    for (auto it = m_mapDelBtnMaster.begin(); it != m_mapDelBtnMaster.end();) {
        if (it.value() == item)
            it = m_mapDelBtnMaster.erase(it);
        else
            ++it;
    }
    if (item == m_pCurMasterItem)
        m_pCurMasterItem = nullptr;
    m_ui.tableWidget->removeRow(row);
    m_ui.pushButton_5->setEnabled(true);
    SetCurrentListFlag(m_ui.tableWidget->rowCount() >= kMarkedPoints);
    // The rows from here on have moved up by one and need new numbers.
    RenumberRows(row);
}

bool QMasterSlaveCfgDlgComm::FinishCurPoint(bool accept)
{
    QTableWidgetItem* item = m_pCurMasterItem;
    if (item == nullptr)
        return true;
    if (!accept) {
        RemoveRowOf(item);
        m_ui.pushButton->setEnabled(m_ui.tableWidget->rowCount() > 0);
        return true;
    }

    int x = -1;
    int y = -1;
    int z = -1;
    // No device, no position to ask for: the point is given up rather than left half made.
    if (QueryCurrentDome(&x, &y, &z) != DomeAnswer::Answered) {
        RemoveRowOf(item);
        UpdateHintText();
        return false;
    }

    if (SlaveInfo_t* slave = SelectedSlave()) {
        // The item data holds four numbers joined by '$': "4096$2048$300$200" gives mx 4096, my
        // 2048, wx 300 and wy 200. A missing part reads as 0.
        const QStringList parts = item->data(Qt::UserRole).toString().split(QLatin1Char('$'), Qt::KeepEmptyParts);
        MasterSlavePoint_t point;
        point.mx = parts.value(0).toInt();
        point.my = parts.value(1).toInt();
        point.wx = parts.value(2).toInt();
        point.wy = parts.value(3).toInt();
        point.sx = x;
        point.sy = y;
        point.sz = z;
        point.sensorID = uint32_t(m_iCurScene);
        // A refused point leaves m_pCurMasterItem and its row in place, so it is still pending.
        if (!CheckPoint(point, false))
            return false;
        // Appended at the end, as its row is the last in the table; this keeps the two orders
        // equal.
        slave->points.push_back(point);
    }

    // The replaced cell goes later; its OK button must not show meanwhile.
    if (QWidget* pendingCell = m_ui.tableWidget->cellWidget(item->row(), ColumnOperation))
        pendingCell->hide();
    m_ui.tableWidget->setCellWidget(item->row(), ColumnOperation, ConfirmedPointCell(item));
    if (QTableWidgetItem* dome = m_ui.tableWidget->item(item->row(), ColumnDome)) {
        dome->setText(DomeText(x / 10.0, y / 10.0, false));
        dome->setData(Qt::UserRole, QPoint(x, y));
    }
    if (QMasterSlaveCoverWidget* marker = m_mapMasterCover.value(item, nullptr)) {
        // A confirmed marker no longer takes edits, and its hover signal is cut because only a
        // pending point affects the hint.
        marker->SetEditable(false);
        disconnect(marker, &QCalibrationCoverWidget::hasMouseChanged, this, &QMasterSlaveCfgDlgComm::OnHasMouseChange);
    }
    m_pCurMasterItem = nullptr;
    UpdateHintText();
    return false;
}

// --- removing points -------------------------------------------------------------------------------------



void QMasterSlaveCfgDlgComm::EmptyPointTable()
{
    // Clears the table, buttons and mark only. The stored points stay, and callers that want them
    // gone erase them separately.
    ClearPointTable();
    m_ui.pushButton_5->setEnabled(true);
    m_ui.pushButton->setEnabled(false);
    SetCurrentListFlag(false);
}

void QMasterSlaveCfgDlgComm::OnDeleteLinkPoint()
{
    QTableWidgetItem* item = m_mapDelBtnMaster.value(sender(), nullptr);
    if (item == nullptr)
        return;
    // The row is needed for the search below but cannot be read afterwards, since RemoveRowOf
    // destroys the item.
    const int row = item->row();
    RemoveRowOf(item);
    if (SlaveInfo_t* slave = SelectedSlave()) {
        int seen = 0;
        for (auto it = slave->points.begin(); it != slave->points.end(); ++it) {
            if (int(it->sensorID) != m_iCurScene)
                continue;
            // Counts only the points of this scene. With scene numbers 0, 1, 0 and scene 0 shown,
            // row 1 is the third stored point.
            if (seen++ == row) {
                slave->points.erase(it);
                break;
            }
        }
    }
    UpdateHintText();
    m_ui.pushButton->setEnabled(m_ui.tableWidget->rowCount() > 0);
}

void QMasterSlaveCfgDlgComm::OnClearLinkPoint(bool silent)
{
    if (!ConfirmClearPoints(silent))
        return;
    FinishCurPoint(false);
    EmptyPointTable();
    // The dome loses its points of all scenes here; ErasePointsOfScene is the one that takes a
    // single scene.
    if (SlaveInfo_t* slave = SelectedSlave())
        slave->points.clear();
    UpdateHintText();
}

void QMasterSlaveCfgDlgComm::ErasePointsOfScene(SlaveInfo_t& slave, int scene)
{
    // remove_if keeps the order of the remaining points, so they still match the table rows.
    auto& points = slave.points;
    points.erase(std::remove_if(points.begin(), points.end(),
                                [scene](const MasterSlavePoint_t& p) { return int(p.sensorID) == scene; }),
                 points.end());
}

// --- scenes ----------------------------------------------------------------------------------------------

void QMasterSlaveCfgDlgComm::ShowSceneCounter()
{
    // Scenes count from 0 inside and from 1 on screen: scene 0 of 3 shows "1/3".
    m_ui.label_index->setText(QStringLiteral("%1/%2").arg(m_iCurScene + 1).arg(m_iSceneCount));
}

void QMasterSlaveCfgDlgComm::UnzoomMaster()
{
    m_ui.m_pWidget->GetRealPlayFunction()->EZoomByRect(0, 1, 1, 1, 1, 1, true);
    FrameMasterPoints(false);
}

void QMasterSlaveCfgDlgComm::ZoomToScene(int scene, bool fromStart)
{
    QRect window;
    QVideoPlayDlg* area = m_ui.m_pWidget->GetVideoPlayDlg();
    // Without a view or a window rectangle the zoom and the point frame stay as they are.
    if (area == nullptr || !area->GetWndRect(0, window))
        return;
    // 64-bit values keep the product of width and band edge from overflowing before the division
    // by 8192.
    const qint64 left = m_sceneRects[scene][0];
    const qint64 right = m_sceneRects[scene][2];
    if (fromStart) {
        m_ui.m_pWidget->ZoomToRect(0, 0, 0, int(window.width() * right / 8192), window.height() - 4);
    } else {
        // The band is reckoned on the whole picture, so the previous scene's zoom is undone first.
        // In a window 801 wide, a band from 4096 to 8192 becomes 400 to 800.
        UnzoomMaster();
        m_ui.m_pWidget->ZoomToRect(0, int((window.width() - 1) * left / 8192), 0,
                                   int((window.width() - 1) * right / 8192), window.height() - 4);
    }
    // OnSetPlan sets the second argument back to 0 when it leaves the zoomed view.
    m_ui.m_pWidget->SetWndScaleType(0, 1, 0, 0);
    // The device takes a scene's points in the scene's own picture: the view of it is their space.
    FrameMasterPoints(true);
}

void QMasterSlaveCfgDlgComm::EnterScenes()
{
    m_iCurScene = 0;
    ShowSceneCounter();
    // These controls matter only for stepping; OnSavePlan calls this method only when there is
    // more than one scene.
    for (QWidget* shown : {static_cast<QWidget*>(m_ui.pushButton_prev), static_cast<QWidget*>(m_ui.label_index),
                           static_cast<QWidget*>(m_ui.pushButton_next), static_cast<QWidget*>(m_ui.pushButton_confirm)})
        shown->show();
    ZoomToScene(0, true);
}

void QMasterSlaveCfgDlgComm::OnNextScene()
{
    if (m_iCurScene < m_iSceneCount - 1)
        StepToScene(m_iCurScene + 1);
}

void QMasterSlaveCfgDlgComm::OnPrevScene()
{
    if (m_iCurScene > 0)
        StepToScene(m_iCurScene - 1);
}

void QMasterSlaveCfgDlgComm::StepToScene(int scene)
{
    // Set first, because the counter and LoadScenePoints read it. The pending point is then given
    // up, not confirmed: it would be stamped with the new scene although it was placed in the old
    // one.
    m_iCurScene = scene;
    ShowSceneCounter();
    ZoomToScene(m_iCurScene, false);
    FinishCurPoint(false);
    EmptyPointTable();
    UpdateHintText();
    // The stored points stay; the table shows the new scene's.
    if (const SlaveInfo_t* slave = SelectedSlave()) {
        m_ui.pushButton->setText(tr("Expected Rate"));
        m_ui.comboBox_Preset->setCurrentIndex(slave->preset - 1);
        LoadScenePoints(*slave);
    }
}

// --- tip line --------------------------------------------------------------------------------------------

void QMasterSlaveCfgDlgComm::UpdateHintText()
{
    // 0 is the plan page. On page 1, 3 means a point is pending with the mouse over the master
    // view or its marker, 1 that no point is confirmed, and 2 the rest. One confirmed and one
    // pending row with the mouse elsewhere give 2.
    int state = 0;
    if (m_ui.stackedWidget->currentIndex() == 1) {
        const QMasterSlaveCoverWidget* pending =
            m_pCurMasterItem != nullptr ? m_mapMasterCover.value(m_pCurMasterItem, nullptr) : nullptr;
        const int rows = m_ui.tableWidget->rowCount();
        if (m_pCurMasterItem != nullptr && (m_ui.m_pWidget->HasMouse() || (pending != nullptr && pending->HasMouse())))
            state = 3;
        else if (rows == 0 || (rows == 1 && m_pCurMasterItem != nullptr))
            state = 1;
        else
            state = 2;
    }
    // Called after nearly every step, so the text is shown anew only when the state changes.
    if (state == m_iHintState)
        return;
    m_iHintState = state;
    ShowPointHint(state);
}

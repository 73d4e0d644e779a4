// The lane page: lane rows with their lane shapes, the lane parameter dialog, and the global record shown.
#include <algorithm>

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QTableWidget>

#include "Dialogs/qconfigdialog.h"
#include "Drawing/qdrawwidget.h"
#include "Drawing/qshapelane.h"
#include "Drawing/qshaperegion.h"
#include "Records/ivslanenames.h"
#include "Traffic/lanerecordlines.h"
#include "Traffic/lanerows.h"
#include "Traffic/qivstrafficeventconfigwidget.h"
#include "Traffic/qlaneparamconfigwidget.h"
#include "Vudeve/ivsmessage.h"
#include "Vudeve/ivswidgethelpers.h"
#include "netsdk/ivsanalyseglobal.h"

namespace {
// Lanes are counted from 0 in the records and from 1 on screen: number 0 shows as "Lane1".
QString LaneName(int laneNo)
{
    return QStringLiteral("Lane%1").arg(laneNo + 1);
}
} // namespace

// Column 0 carries the lane's address as an integer under Qt::UserRole. A row that doesn't exist,
// such as the -1 of an empty selection, gives null, and callers rely on that.
TrafficLaneItem* QIvsTrafficEventConfigWidget::LaneOfRow(int row) const
{
    QTableWidgetItem* item = m_tblLaneLineWidget ? m_tblLaneLineWidget->item(row, 0) : nullptr;
    return item ? reinterpret_cast<TrafficLaneItem*>(quintptr(item->data(Qt::UserRole).toULongLong())) : nullptr;
}

// Makes a lane from a record entry, or a new default lane when entry is null, and ties together
// its item, shape and table row. The table holds a bare address, so whoever removes the row must
// also delete the item.
TrafficLaneItem* QIvsTrafficEventConfigWidget::AddLaneRow(const IvsLane* entry)
{
    auto* lane = new TrafficLaneItem;
    lane->pShape = LaneShapeOfRecord(m_videoWidget_Lane, entry);
    if (entry) {
        lane->nLaneNo = entry->nLaneNo;
        lane->nLeftLineType = entry->nLeftLineType;
        lane->nRightLineType = entry->nRightLineType;
        lane->nDriveDirection = entry->nDriveDirection;
        lane->strUpGoing = ReadLaneName(entry->szUpGoing);
        lane->strDownGoing = ReadLaneName(entry->szDownGoing);
        // The count comes from the record and is held to the array size, so a bad value can't run
        // past szDirections.
        const int directions = std::clamp(entry->nDirectionCount, 0, kIvsMaxLaneDirections);
        // The length is bounded because a name that fills its array may have no closing zero.
        for (int i = 0; i < directions; ++i)
            lane->directions << QString::fromLocal8Bit(
                entry->szDirections[i], int(qstrnlen(entry->szDirections[i], sizeof entry->szDirections[i])));
    } else {
        // The lowest number 0..7 that no lane row uses; -1 when all are.
        QList<int> used;
        // The new lane is not in the table yet, so its own number isn't among those collected.
        // With 0, 1 and 3 in use it gets 2.
        for (const TrafficLaneItem* other : LaneItems())
            used << other->nLaneNo;
        lane->nLaneNo = -1;
        for (int number = 0; number < kMaxLanes; ++number) {
            if (!used.contains(number)) {
                lane->nLaneNo = number;
                break;
            }
        }
        lane->directions = QStringList{QStringLiteral("Straight")};
    }

    const QString name = LaneName(lane->nLaneNo);
    lane->pShape->SetName(name);
    m_laneOperator.AddShape(lane->pShape);
    auto* item = new QTableWidgetItem(name);
    // The address is stored before the row becomes current, because the selection handler reads it
    // through LaneOfRow.
    item->setData(Qt::UserRole, QVariant::fromValue<qulonglong>(quintptr(lane)));
    const int row = m_tblLaneLineWidget->rowCount();
    m_tblLaneLineWidget->insertRow(row);
    m_tblLaneLineWidget->setItem(row, 0, item);
    m_tblLaneLineWidget->setCurrentCell(row, 0);
    return lane;
}

void QIvsTrafficEventConfigWidget::SelectLane(TrafficLaneItem* lane)
{
    if (!lane)
        return;
    m_laneOperator.SetCurrentShape(lane->pShape);
    // The parameter page follows the selection, so it edits the same lane that is current in the
    // drawing.
    if (m_pConfigDialog)
        if (auto* page = qobject_cast<QLaneParamConfigWidget*>(m_pConfigDialog->GetPage(1)))
            page->SetLaneInfo(lane);
}

void QIvsTrafficEventConfigWidget::on_m_btnAddLaneLine_clicked()
{
    if (!CheckUI() || m_laneOperator.IsDrawing())
        return;
    // With fewer than kMaxLanes rows at least one number is free, so a lane added here doesn't end
    // up with -1.
    if (m_tblLaneLineWidget->rowCount() < kMaxLanes) {
        AddLaneRow(nullptr);
        return;
    }
    ShowIvsMessage(2, tr("Outrun max lane number!"), parentWidget());
}

void QIvsTrafficEventConfigWidget::on_m_btnRedrawLaneLine_clicked()
{
    if (QIShapeBase* shape = m_laneOperator.GetCurrentShape())
        m_laneOperator.StartDrawShape(shape);
}

void QIvsTrafficEventConfigWidget::on_m_btnDeleteLaneLine_clicked()
{
    if (!CheckUI())
        return;
    const int row = m_tblLaneLineWidget->currentRow();
    TrafficLaneItem* lane = LaneOfRow(row);
    if (row < 0 || !lane)
        return;
    // Out of the table before the lane goes: the selection handlers read the rows.
    m_tblLaneLineWidget->removeRow(row);
    m_laneOperator.RemoveShape(lane->pShape);
    // The page is moved to the lane now current, or to null when no row is left, before the old
    // one is deleted; otherwise it would keep a pointer to freed memory.
    if (m_pConfigDialog)
        if (auto* page = qobject_cast<QLaneParamConfigWidget*>(m_pConfigDialog->GetPage(1)))
            page->SetLaneInfo(LaneOfRow(m_tblLaneLineWidget->currentRow()));
    delete lane;
}

void QIvsTrafficEventConfigWidget::on_m_btnLaneConfig_clicked()
{
    if (!CheckUI() || !m_pConfigDialog)
        return;
    const int row = m_tblLaneLineWidget->currentRow();
    TrafficLaneItem* lane = LaneOfRow(row);
    auto* page = qobject_cast<QLaneParamConfigWidget*>(m_pConfigDialog->GetPage(1));
    if (!lane || !page)
        return;
    // The page gets the lane and the full list before the dialog opens, since exec blocks until
    // the user closes it.
    page->SetLaneInfo(lane);
    page->SetLaneList(LaneItems());
    m_pConfigDialog->SetMode(1);
    m_pConfigDialog->ShowPage();
    // The dialog's result reaches the table through the shape's name. The row is looked up again
    // because it may be gone by the time exec returns.
    if (m_pConfigDialog->exec() == QDialog::Accepted && m_tblLaneLineWidget->item(row, 0))
        m_tblLaneLineWidget->item(row, 0)->setText(lane->pShape->GetName());
}

// Carries a choice in the table over to the drawing; CurLaneLineShapeChanged does the reverse.
// Each direction sets a flag that silences the other, so one click doesn't bounce between them.
void QIvsTrafficEventConfigWidget::on_m_tblLaneLineWidget_currentItemChanged(QTableWidgetItem* current,
                                                                             QTableWidgetItem* previous)
{
    if (!IsReady() || !m_bLaneTableEnabled || !CheckUI())
        return;
    if (m_laneOperator.IsDrawing()) {
        // The lane being drawn stays the current one.
        m_bLaneTableEnabled = false;
        // Setting the item back raises this same signal again, and the disabled flag makes that
        // nested call return at once.
        m_tblLaneLineWidget->setCurrentItem(previous);
        m_bLaneTableEnabled = true;
        // The table's selection can still move after the current item is restored, so
        // on_m_tblLaneLineWidget_itemSelectionChanged is left to finish the job.
        m_bLaneRestorePending = true;
        return;
    }
    // While this is set, CurLaneLineShapeChanged ignores the shape change that SelectLane causes,
    // and the table isn't written from inside its own signal.
    m_bLaneFromTable = true;
    if (current)
        SelectLane(LaneOfRow(current->row()));
    else
        m_laneOperator.SetCurrentShape(nullptr);
    m_bLaneFromTable = false;
}

void QIvsTrafficEventConfigWidget::on_m_tblLaneLineWidget_itemSelectionChanged()
{
    if (!m_bLaneRestorePending || !m_tblLaneLineWidget)
        return;
    // The request is dropped before the cell is set, so a selection signal raised by that call
    // finds nothing pending and doesn't recurse.
    m_bLaneRestorePending = false;
    m_bLaneTableEnabled = false;
    m_tblLaneLineWidget->setCurrentCell(m_tblLaneLineWidget->currentRow(), 0);
    m_bLaneTableEnabled = true;
}

void QIvsTrafficEventConfigWidget::CurLaneLineShapeChanged(QIShapeBase* current, QIShapeBase*)
{
    if (m_bLaneFromTable || !m_tblLaneLineWidget)
        return;
    m_bLaneTableEnabled = false;
    const int found =
        SelectLaneRowOfShape(m_tblLaneLineWidget, LaneRowShapes<TrafficLaneItem>(m_tblLaneLineWidget), current);
    m_bLaneTableEnabled = true;
    // The table handler was switched off during the selection and did not call SelectLane, so the
    // page is updated here.
    if (m_pConfigDialog)
        if (auto* page = qobject_cast<QLaneParamConfigWidget*>(m_pConfigDialog->GetPage(1)))
            page->SetLaneInfo(LaneOfRow(found));
}

// Returns both the lanes and the calibration area to empty, as both are shown from the same global
// record. The order matters: users of the pointers let go first, then the objects are deleted.
void QIvsTrafficEventConfigWidget::RemoveAllLanes()
{
    if (m_pConfigDialog)
        if (auto* page = qobject_cast<QLaneParamConfigWidget*>(m_pConfigDialog->GetPage(1))) {
            page->SetLaneInfo(nullptr);
            page->SetLaneList({});
        }
    // The operator lets go of the shapes without deleting them; they are deleted one by one below.
    m_laneOperator.Clear();
    // The list is taken before the table is cleared, because the table's items hold the lane
    // addresses and they would be lost with the rows.
    const QList<TrafficLaneItem*> lanes = LaneItems();
    ClearTableWidget(m_tblLaneLineWidget);
    for (TrafficLaneItem* lane : lanes) {
        delete lane->pShape;
        delete lane;
    }
    m_calibOperator.Clear();
    delete m_pCalibRegion;
    m_pCalibRegion = nullptr;
    m_bCalibChanged = false;
}

// Adds rows to whatever the table holds, so the old lanes must be gone first, or they would stand
// beside the new ones.
void QIvsTrafficEventConfigWidget::ShowGlobalRecord()
{
    const QString subType = QString::fromLocal8Bit(
        m_global->szSubSceneType, int(qstrnlen(m_global->szSubSceneType, sizeof m_global->szSubSceneType)));
    // A sub type the box doesn't list gives index -1, which leaves the box without a selection.
    m_cmbSubType->setCurrentIndex(m_cmbSubType->findData(subType, Qt::UserRole, Qt::MatchExactly | Qt::MatchCaseSensitive));

    const int lanes = std::clamp(m_global->nLaneCount, 0, kIvsMaxLanes);
    for (int i = 0; i < lanes; ++i)
        AddLaneRow(&m_global->lanes[i]);
    if (lanes > 0) {
        // Each added row made itself current, so the last lane is selected at this point and the
        // choice is moved to the first.
        m_tblLaneLineWidget->setCurrentCell(0, 0);
        // Called directly because the table handler returns early while the widget isn't ready,
        // and it gets no signal when row 0 is already current.
        SelectLane(LaneOfRow(0));
    }

    ShowCalibration();

    // CheckDayNight later reads the period boxes back, so the times it tests are those shown here
    // with the user's edits.
    SetComboCurrentData(m_cmbSwitchMode, m_global->nSwitchMode);
    SetComboCurrentData(m_cmbDayStartHour, m_global->dayPeriod.nStartHour);
    SetComboCurrentData(m_cmbDayStartMinute, m_global->dayPeriod.nStartMinute);
    SetComboCurrentData(m_cmbDayEndHour, m_global->dayPeriod.nEndHour);
    SetComboCurrentData(m_cmbDayEndMinute, m_global->dayPeriod.nEndMinute);
    SetComboCurrentData(m_cmbNightStartHour, m_global->nightPeriod.nStartHour);
    SetComboCurrentData(m_cmbNightStartMinute, m_global->nightPeriod.nStartMinute);
    SetComboCurrentData(m_cmbNightEndHour, m_global->nightPeriod.nEndHour);
    SetComboCurrentData(m_cmbNightEndMinute, m_global->nightPeriod.nEndMinute);
}

// The master-slave parking page's lanes: the lane table, its handlers, and scene 1's lanes of the global
// record.
#include "MasterSlave/qmasterslaveparkingwidget.h"

#include <algorithm>

#include <QTableWidget>

#include "Drawing/qdrawwidget.h"
#include "Drawing/qshapelane.h"
#include "Records/ivsscenefields.h"
#include "Traffic/lanerecordlines.h"
#include "Traffic/lanerows.h"
#include "Traffic/parkingpagesteps.h"
#include "Vudeve/ivsmessage.h"
#include "Vudeve/ivswidgethelpers.h"
#include "netsdk/ivsanalyseglobal.h"

// Both stored and new lanes are built here, so every row AddLaneRow fills holds a ParkingLaneItem.
// The cast in LaneOfItem relies on that.
ParkingLaneItem* QMasterSlaveParkingWidget::CreateLaneItem(const IvsLane* lane)
{
    return NewParkingLaneItem(m_videoWidget_Lane, lane, this);
}

ParkingLaneItem* QMasterSlaveParkingWidget::LaneOfItem(QTableWidgetItem* item) const
{
    return static_cast<ParkingLaneItem*>(LaneOfRowItem(item));
}

// A null lane means a new one with no stored data, as the Add button asks for; ShowLanes passes an
// entry of the record instead.
void QMasterSlaveParkingWidget::AddLaneRow(const IvsLane* lane)
{
    ParkingLaneItem* item = CreateLaneItem(lane);
    AppendLaneRow(m_tblLaneLineWidget, &m_laneOperator, item->pShape, item);
}

void QMasterSlaveParkingWidget::ShowLanes()
{
    if (!m_pGlobal)
        return;
    IvsSceneFields fields = GlobalSceneFields(m_pGlobal, 1);
    if (!fields.IsValid())
        return;
    // The count comes from the record, so it is bounded before it indexes pLanes: -1 gives no
    // rows, and anything above kMaxLanes stops at kMaxLanes.
    const int count = std::clamp(int(*fields.pLaneCount), 0, kMaxLanes);
    for (int i = 0; i < count; ++i)
        AddLaneRow(&fields.pLanes[i]);
    if (count == 0)
        return;
    m_tblLaneLineWidget->setCurrentCell(0, 0);
    // The table's own handler returns early while m_bReady is false, so the operator is given the
    // first lane's shape directly. m_bLaneFromTable keeps CurLaneShapeChanged from selecting a row
    // in answer.
    if (ParkingLaneItem* first = LaneOfItem(m_tblLaneLineWidget->item(0, 0))) {
        m_bLaneFromTable = true;
        m_laneOperator.SetCurrentShape(first->pShape);
        m_bLaneFromTable = false;
    }
}

void QMasterSlaveParkingWidget::ClearLanes()
{
    // The operator lets go of the shapes first, then the lanes are deleted while the rows can
    // still lead to them, and the rows go last.
    m_laneOperator.Clear();
    for (int r = 0; r < m_tblLaneLineWidget->rowCount(); ++r)
        delete LaneOfItem(m_tblLaneLineWidget->item(r, 0));
    // Emptying the table can move the current cell, and the handler would then read a lane that is
    // already deleted. The earlier value is put back, not a plain true, so a caller's own block
    // survives.
    const bool allowed = m_bLaneSwitchAllowed;
    m_bLaneSwitchAllowed = false;
    ClearTableWidget(m_tblLaneLineWidget);
    m_bLaneSwitchAllowed = allowed;
}

void QMasterSlaveParkingWidget::on_m_btnAddLaneLine_clicked()
{
    if (!MayAddParkingLane(m_laneOperator, m_tblLaneLineWidget->rowCount(), this))
        return;
    AddLaneRow(nullptr);
    m_tblLaneLineWidget->setCurrentCell(m_tblLaneLineWidget->rowCount() - 1, 0);
}

void QMasterSlaveParkingWidget::on_m_btnRedrawLaneLine_clicked()
{
    if (QIShapeBase* shape = m_laneOperator.GetCurrentShape())
        m_laneOperator.StartDrawShape(shape);
}

void QMasterSlaveParkingWidget::on_m_btnDeleteLaneLine_clicked()
{
    const int row = m_tblLaneLineWidget->currentRow();
    ParkingLaneItem* lane = LaneOfItem(m_tblLaneLineWidget->item(row, 0));
    if (lane)
        RemoveParkingLaneRow(m_tblLaneLineWidget, m_laneOperator, row, lane);
}

void QMasterSlaveParkingWidget::on_m_tblLaneLineWidget_currentItemChanged(QTableWidgetItem* current,
                                                                          QTableWidgetItem* previous)
{
    if (!m_bReady || !m_bLaneSwitchAllowed)
        return;
    // A lane cannot be left half drawn: the selection goes back to the previous item and the
    // operator keeps its shape.
    if (m_laneOperator.IsDrawing()) {
        PutBackItem(m_tblLaneLineWidget, previous, m_bLaneSwitchAllowed, m_bLaneRestore);
        return;
    }
    ParkingLaneItem* lane = LaneOfItem(current);
    m_bLaneFromTable = true;
    m_laneOperator.SetCurrentShape(lane ? lane->pShape : nullptr);
    m_bLaneFromTable = false;
}

void QMasterSlaveParkingWidget::on_m_tblLaneLineWidget_itemSelectionChanged()
{
    if (m_bReady)
        ReselectPutBackRow(m_tblLaneLineWidget, m_bLaneRestore);
}

void QMasterSlaveParkingWidget::CurLaneShapeChanged(QIShapeBase* current, QIShapeBase*)
{
    if (m_bLaneFromTable || !m_tblLaneLineWidget)
        return;
    // This is the opposite direction to the table handler: the operator chose the shape and the
    // row follows. Blocking the switch stops the row change from setting the operator's shape
    // again.
    const bool allowed = m_bLaneSwitchAllowed;
    m_bLaneSwitchAllowed = false;
    SelectLaneRowOfShape(m_tblLaneLineWidget, LaneRowShapes<ParkingLaneItem>(m_tblLaneLineWidget), current);
    m_bLaneSwitchAllowed = allowed;
}

void QMasterSlaveParkingWidget::GetLaneConfig(IvsAnalyseGlobal* global)
{
    if (!CheckUI() || !global)
        return;
    IvsSceneFields fields = GlobalSceneFields(global, 1);
    if (!fields.IsValid())
        return;
    CopyTextToField(QStringLiteral("Traffic"), fields.szSceneType, 128);
    QList<ParkingLaneItem*> lanes;
    // Rows without a lane are skipped, so the lanes are handed over in table order without gaps.
    for (int r = 0; r < m_tblLaneLineWidget->rowCount(); ++r)
        if (ParkingLaneItem* lane = LaneOfItem(m_tblLaneLineWidget->item(r, 0)))
            lanes << lane;
    WriteParkingLanes(m_videoWidget_Lane, lanes, fields.pLaneCount, fields.pLanes);
}

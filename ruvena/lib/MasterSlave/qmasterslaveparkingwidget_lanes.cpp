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
#include "Vudeve/ivsmessage.h"
#include "Vudeve/ivswidgethelpers.h"
#include "netsdk/ivsanalyseglobal.h"

ParkingLaneItem* QMasterSlaveParkingWidget::CreateLaneItem(const IvsLane* lane)
{
    ParkingLaneItem* item = new ParkingLaneItem;
    item->pShape = LaneShapeOfRecord(m_videoWidget_Lane, lane);
    if (lane) {
        item->nLeftLineType = lane->nLeftLineType;
        item->nRightLineType = lane->nRightLineType;
    }
    return item;
}

ParkingLaneItem* QMasterSlaveParkingWidget::LaneOfItem(QTableWidgetItem* item) const
{
    return static_cast<ParkingLaneItem*>(LaneOfRowItem(item));
}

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
    const int count = std::clamp(int(*fields.pLaneCount), 0, kMaxLanes);
    for (int i = 0; i < count; ++i)
        AddLaneRow(&fields.pLanes[i]);
    if (count == 0)
        return;
    m_tblLaneLineWidget->setCurrentCell(0, 0);
    if (ParkingLaneItem* first = LaneOfItem(m_tblLaneLineWidget->item(0, 0))) {
        m_bLaneFromTable = true;
        m_laneOperator.SetCurrentShape(first->pShape);
        m_bLaneFromTable = false;
    }
}

void QMasterSlaveParkingWidget::ClearLanes()
{
    m_laneOperator.Clear();
    for (int r = 0; r < m_tblLaneLineWidget->rowCount(); ++r)
        delete LaneOfItem(m_tblLaneLineWidget->item(r, 0));
    const bool allowed = m_bLaneSwitchAllowed;
    m_bLaneSwitchAllowed = false;
    ClearTableWidget(m_tblLaneLineWidget);
    m_bLaneSwitchAllowed = allowed;
}

void QMasterSlaveParkingWidget::on_m_btnAddLaneLine_clicked()
{
    if (m_laneOperator.IsDrawing())
        return;
    if (m_tblLaneLineWidget->rowCount() >= kMaxLanes) {
        ShowIvsMessage(2, tr("Outrun max lane number!"), this);
        return;
    }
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
    if (!lane)
        return;
    m_tblLaneLineWidget->removeRow(row);
    // The operator deletes the shape it removes.
    m_laneOperator.RemoveShape(lane->pShape);
    lane->pShape = nullptr;
    delete lane;
    RenumberLaneRows(m_tblLaneLineWidget, LaneRowShapes<ParkingLaneItem>(m_tblLaneLineWidget));
}

void QMasterSlaveParkingWidget::on_m_tblLaneLineWidget_currentItemChanged(QTableWidgetItem* current,
                                                                          QTableWidgetItem* previous)
{
    if (!m_bReady || !m_bLaneSwitchAllowed)
        return;
    if (m_laneOperator.IsDrawing()) {
        m_bLaneSwitchAllowed = false;
        m_tblLaneLineWidget->setCurrentItem(previous);
        m_bLaneSwitchAllowed = true;
        m_bLaneRestore = true;
        return;
    }
    ParkingLaneItem* lane = LaneOfItem(current);
    m_bLaneFromTable = true;
    m_laneOperator.SetCurrentShape(lane ? lane->pShape : nullptr);
    m_bLaneFromTable = false;
}

void QMasterSlaveParkingWidget::on_m_tblLaneLineWidget_itemSelectionChanged()
{
    if (!m_bReady || !m_bLaneRestore)
        return;
    m_bLaneRestore = false;
    m_tblLaneLineWidget->setCurrentCell(m_tblLaneLineWidget->currentRow(), 0);
}

void QMasterSlaveParkingWidget::CurLaneShapeChanged(QIShapeBase* current, QIShapeBase*)
{
    if (m_bLaneFromTable || !m_tblLaneLineWidget)
        return;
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
    *fields.pLaneCount = 0;
    for (int i = 0; i < kIvsMaxLanes; ++i)
        fields.pLanes[i] = IvsLane();
    for (int r = 0; r < m_tblLaneLineWidget->rowCount() && *fields.pLaneCount < kIvsMaxLanes; ++r) {
        const ParkingLaneItem* lane = LaneOfItem(m_tblLaneLineWidget->item(r, 0));
        if (!lane)
            continue;
        IvsLane& entry = fields.pLanes[*fields.pLaneCount];
        WriteLaneLines(m_videoWidget_Lane, lane->pShape, &entry);
        entry.nLeftLineType = lane->nLeftLineType;
        entry.nRightLineType = lane->nRightLineType;
        ++*fields.pLaneCount;
    }
}

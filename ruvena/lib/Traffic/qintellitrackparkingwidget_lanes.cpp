// The lanes of the parking page's scenes: the lane table, its handlers and the line types.
#include "Traffic/qintellitrackparkingwidget.h"

#include <algorithm>

#include <QComboBox>
#include <QTableWidget>

#include "Drawing/qdrawwidget.h"
#include "Drawing/qshapelane.h"
#include "Traffic/lanerecordlines.h"
#include "Traffic/lanerows.h"
#include "Traffic/parkingpagesteps.h"
#include "Vudeve/ivsmessage.h"
#include "Vudeve/ivswidgethelpers.h"
#include "netsdk/ivsanalyseglobal.h"

// A null lane makes a new one, as the add button does.
ParkingLaneItem* QIntelliTrackParkingWidget::CreateLaneItem(const IvsLane* lane)
{
    // Built on the host's load thread too.
    return NewParkingLaneItem(m_videoWidget_Lane, lane, this);
}

ParkingLaneItem* QIntelliTrackParkingWidget::LaneOfItem(QTableWidgetItem* item) const
{
    // The cast relies on AddLaneRow, which hands a ParkingLaneItem to each row it appends. Callers
    // must expect null, since a table without a current row has no item to pass.
    return static_cast<ParkingLaneItem*>(LaneOfRowItem(item));
}

QTableWidgetItem* QIntelliTrackParkingWidget::AddLaneRow(ParkingLaneItem* lane)
{
    return AppendLaneRow(m_tblLaneLineWidget, &m_operators[kOpLane], lane->pShape, lane);
}

void QIntelliTrackParkingWidget::ShowSceneLanes(int sceneId)
{
    // Only the view is emptied; the lanes stay in m_laneMap. The table flag is down meanwhile, so
    // that vanishing rows do not run the current-item handler.
    m_operators[kOpLane].Clear();
    m_bLaneTableHandler = false;
    ClearTableWidget(m_tblLaneLineWidget);
    m_bLaneTableHandler = true;
    // For no scene, or one without an entry in the map, the table and the operator stay empty.
    if (sceneId < 1 || !m_laneMap.contains(sceneId))
        return;
    for (ParkingLaneItem* lane : m_laneMap.value(sceneId))
        AddLaneRow(lane);
    // Making the first row current runs the table handler, which, if the page is ready, shows that
    // lane's shape and line types.
    m_tblLaneLineWidget->setCurrentCell(0, 0);
}

void QIntelliTrackParkingWidget::ShowLane(ParkingLaneItem* lane)
{
    if (!lane)
        return;
    m_operators[kOpLane].SetCurrentShape(lane->pShape);
    // Setting the choosers emits their index signals, and the handlers write into the lane of the
    // table's current row. The flag keeps this from being taken for a user's choice.
    m_bLineTypeHandler = false;
    SetComboCurrentData(m_cmbLeftLineType, lane->nLeftLineType);
    SetComboCurrentData(m_cmbRightLineType, lane->nRightLineType);
    m_bLineTypeHandler = true;
}

void QIntelliTrackParkingWidget::on_m_tblLaneLineWidget_currentItemChanged(QTableWidgetItem* current,
                                                                           QTableWidgetItem* previous)
{
    if (!m_bReady || !m_bLaneTableHandler)
        return;
    // A lane being drawn may not be left: the former row is put back, and m_bLaneRestore lets
    // itemSelectionChanged select it again.
    if (m_operators[kOpLane].IsDrawing()) {
        PutBackItem(m_tblLaneLineWidget, previous, m_bLaneTableHandler, m_bLaneRestore);
        return;
    }
    // SetCurrentShape can come back through CurLaneShapeChanged, which would select a row again.
    // The flag breaks that circle.
    m_bInsideLaneHandler = true;
    if (ParkingLaneItem* lane = LaneOfItem(current))
        ShowLane(lane);
    else
        m_operators[kOpLane].SetCurrentShape(nullptr);
    m_bInsideLaneHandler = false;
}

void QIntelliTrackParkingWidget::on_m_tblLaneLineWidget_itemSelectionChanged()
{
    if (m_bReady)
        ReselectPutBackRow(m_tblLaneLineWidget, m_bLaneRestore);
}

// The way back from canvas to table: a shape that becomes current on the canvas selects its row.
void QIntelliTrackParkingWidget::CurLaneShapeChanged(QIShapeBase* current, QIShapeBase*)
{
    if (!m_bReady || m_bInsideLaneHandler || !CheckUI())
        return;
    SelectLaneRowOfShape(m_tblLaneLineWidget, LaneRowShapes<ParkingLaneItem>(m_tblLaneLineWidget), current);
}

void QIntelliTrackParkingWidget::on_m_cmbLeftLineType_currentIndexChanged(int index)
{
    if (!m_bLineTypeHandler)
        return;
    if (ParkingLaneItem* lane = LaneOfItem(m_tblLaneLineWidget->currentItem()))
        lane->nLeftLineType = m_cmbLeftLineType->itemData(index).toInt();
}

void QIntelliTrackParkingWidget::on_m_cmbRightLineType_currentIndexChanged(int index)
{
    if (!m_bLineTypeHandler)
        return;
    if (ParkingLaneItem* lane = LaneOfItem(m_tblLaneLineWidget->currentItem()))
        lane->nRightLineType = m_cmbRightLineType->itemData(index).toInt();
}

void QIntelliTrackParkingWidget::on_m_btnAddLaneLine_clicked()
{
    if (m_nCurrentSceneId < 1 || !MayAddParkingLane(m_operators[kOpLane], m_tblLaneLineWidget->rowCount(), this))
        return;
    ParkingLaneItem* lane = CreateLaneItem(nullptr);
    // The position in this list is the lane number GetLaneShape takes, so new lanes go to the end
    // and keep the others' numbers.
    m_laneMap[m_nCurrentSceneId].append(lane);
    m_tblLaneLineWidget->setCurrentItem(AddLaneRow(lane));
    // Comes after the append, so that the scene's rules are attached with the new lane already in
    // the map.
    AttachUturnLanes(m_nCurrentSceneId, true);
}

void QIntelliTrackParkingWidget::on_m_btnDeleteLaneLine_clicked()
{
    const int row = m_tblLaneLineWidget->currentRow();
    // Without a current row, row is -1 and item returns null, which ends the slot below.
    ParkingLaneItem* lane = LaneOfItem(m_tblLaneLineWidget->item(row, 0));
    if (m_nCurrentSceneId < 1 || !lane)
        return;
    // The rules let go of the lanes before one is removed and are attached again afterwards,
    // because the numbers shift: of lanes 0, 1 and 2, deleting 1 turns lane 2 into lane 1.
    AttachUturnLanes(m_nCurrentSceneId, false);
    m_laneMap[m_nCurrentSceneId].removeOne(lane);
    RemoveParkingLaneRow(m_tblLaneLineWidget, m_operators[kOpLane], row, lane);
    AttachUturnLanes(m_nCurrentSceneId, true);
}

void QIntelliTrackParkingWidget::on_m_btnRedrawLaneLine_clicked()
{
    if (QIShapeBase* shape = m_operators[kOpLane].GetCurrentShape())
        m_operators[kOpLane].StartDrawShape(shape);
}

void QIntelliTrackParkingWidget::ClearLanes()
{
    // The operator and the table refer to the lanes' shapes and items, so both are emptied before
    // the lanes are deleted.
    m_operators[kOpLane].Clear();
    ClearTableWidget(m_tblLaneLineWidget);
    for (auto& lanes : m_laneMap)
        qDeleteAll(lanes);
    m_laneMap.clear();
}

void QIntelliTrackParkingWidget::RemoveSceneLanes(int sceneId)
{
    // Only the current scene's lanes are on show; for another scene the view stays as it is.
    if (sceneId == m_nCurrentSceneId) {
        m_operators[kOpLane].Clear();
        ClearTableWidget(m_tblLaneLineWidget);
    }
    AttachUturnLanes(sceneId, false);
    // take removes the entry and returns its list; an unknown scene gives an empty list and
    // nothing is deleted.
    qDeleteAll(m_laneMap.take(sceneId));
}

// Lane numbers count from 0: with three lanes, 2 is the last and 3 gives null, as does an unknown
// scene.
QIShapeBase* QIntelliTrackParkingWidget::GetLaneShape(int sceneId, int laneNumber) const
{
    const auto it = m_laneMap.constFind(sceneId);
    if (it == m_laneMap.constEnd() || laneNumber < 0 || laneNumber >= it->size())
        return nullptr;
    return it->at(laneNumber)->pShape;
}

bool QIntelliTrackParkingWidget::CheckLaneDrawing(bool showMessages)
{
    // Covers a drawing in progress as well as a shape left incomplete. The operator holds the
    // lanes of the shown scene, so other scenes are not looked at.
    if (m_operators[kOpLane].IsDrawing() || m_operators[kOpLane].HasIncompleteShape()) {
        Warn(tr("Please complete lane line drawing!"), this, showMessages);
        return false;
    }
    return true;
}

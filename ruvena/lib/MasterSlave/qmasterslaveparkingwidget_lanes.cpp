// The master-slave parking page's lanes: the lane table, its handlers, and scene 1's lanes of the global
// record.
#include "MasterSlave/qmasterslaveparkingwidget.h"

#include <algorithm>

#include <QTableWidget>

#include "Drawing/qdrawwidget.h"
#include "Drawing/qshapelane.h"
#include "Records/ivsscenefields.h"
#include "Vudeve/ivsmessage.h"
#include "Vudeve/ivsshapefactory.h"
#include "Vudeve/ivsshapereader.h"
#include "Vudeve/ivswidgethelpers.h"
#include "netsdk/ivsanalyseglobal.h"

namespace {
// Room for every point a shape may hold (a region's closing point included).
constexpr int kPointRoom = 64;
} // namespace

ParkingLaneItem* QMasterSlaveParkingWidget::CreateLaneItem(const IvsLane* lane)
{
    ParkingLaneItem* item = new ParkingLaneItem;
    if (lane) {
        item->pShape = CreateLaneShape(m_videoWidget_Lane, lane->leftLine,
                                       std::clamp(lane->nLeftLineCount, 0, int(kIvsMaxShapePoints)), lane->rightLine,
                                       std::clamp(lane->nRightLineCount, 0, int(kIvsMaxShapePoints)));
        item->nLeftLineType = lane->nLeftLineType;
        item->nRightLineType = lane->nRightLineType;
    } else {
        item->pShape = CreateLaneShape(m_videoWidget_Lane, nullptr, 0, nullptr, 0);
    }
    return item;
}

ParkingLaneItem* QMasterSlaveParkingWidget::LaneOfItem(QTableWidgetItem* item) const
{
    return item ? reinterpret_cast<ParkingLaneItem*>(quintptr(item->data(Qt::UserRole).toULongLong())) : nullptr;
}

void QMasterSlaveParkingWidget::AddLaneRow(const IvsLane* lane)
{
    ParkingLaneItem* item = CreateLaneItem(lane);
    const int index = m_laneOperator.AddShape(item->pShape);
    const QString name = tr("Lane%1").arg(index + 1);
    item->pShape->SetName(name);
    QTableWidgetItem* cell = new QTableWidgetItem(name);
    cell->setData(Qt::UserRole, QVariant::fromValue<qulonglong>(quintptr(item)));
    const int row = m_tblLaneLineWidget->rowCount();
    m_tblLaneLineWidget->insertRow(row);
    m_tblLaneLineWidget->setItem(row, 0, cell);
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
    for (int r = 0; r < m_tblLaneLineWidget->rowCount(); ++r) {
        QTableWidgetItem* item = m_tblLaneLineWidget->item(r, 0);
        const QString name = tr("Lane%1").arg(r + 1);
        item->setText(name);
        if (ParkingLaneItem* other = LaneOfItem(item); other && other->pShape)
            other->pShape->SetName(name);
    }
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
    int found = -1;
    for (int r = 0; r < m_tblLaneLineWidget->rowCount() && found < 0; ++r) {
        ParkingLaneItem* lane = LaneOfItem(m_tblLaneLineWidget->item(r, 0));
        if (current && lane && static_cast<QIShapeBase*>(lane->pShape) == current)
            found = r;
    }
    const bool allowed = m_bLaneSwitchAllowed;
    m_bLaneSwitchAllowed = false;
    if (found >= 0)
        m_tblLaneLineWidget->setCurrentCell(found, 0);
    else
        m_tblLaneLineWidget->setCurrentItem(nullptr);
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
        IvsPoint left[kPointRoom];
        IvsPoint right[kPointRoom];
        int leftCount = 0;
        int rightCount = 0;
        if (lane->pShape && lane->pShape->GetLeftLine().size() <= kPointRoom
            && lane->pShape->GetRightLine().size() <= kPointRoom)
            GetLanePoints(m_videoWidget_Lane, lane->pShape, left, &leftCount, right, &rightCount);
        entry.nLeftLineCount = std::clamp(leftCount, 0, int(kIvsMaxShapePoints));
        std::copy(left, left + entry.nLeftLineCount, entry.leftLine);
        entry.nRightLineCount = std::clamp(rightCount, 0, int(kIvsMaxShapePoints));
        std::copy(right, right + entry.nRightLineCount, entry.rightLine);
        entry.nLeftLineType = lane->nLeftLineType;
        entry.nRightLineType = lane->nRightLineType;
        ++*fields.pLaneCount;
    }
}

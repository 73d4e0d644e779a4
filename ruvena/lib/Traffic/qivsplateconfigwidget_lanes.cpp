/*
 * Keeps the rows of the lane list paired with the shapes on the lane canvas, and manages the
 * single detect region, which has no row. Each row's user data points to a heap record naming its
 * kind and shape. A row change reaches the canvas through SelectItemShape, and a shape change
 * reaches the list through CurLaneLineShapeChanged; m_bListGuard and m_bShapeGuard keep one from
 * echoing into the other. Adding, deleting and clearing must keep rows, records, shapes and counts
 * in step.
 */
#include "Traffic/qivsplateconfigwidget.h"

#include <algorithm>

#include <QListWidget>

#include "Drawing/qdrawwidget.h"
#include "Drawing/qshapelane.h"
#include "Drawing/qshapeline.h"
#include "Drawing/qshaperegion.h"
#include "Vudeve/ivsmessage.h"
#include "Vudeve/ivsshapefactory.h"
#include "netsdk/ivsanalysecaps.h"
#include "netsdk/ivsanalyseglobal.h"

// The pre-line, the lanes and the detect region: adding, redrawing, deleting, and keeping the lane list's
// row and the lane canvas's current shape together.

namespace {
constexpr int kMaxLanes = kIvsMaxLanes;
constexpr int kPreLinePoints = 2;
} // namespace

QIvsPlateConfigWidget::LaneLineRecord* QIvsPlateConfigWidget::RecordOf(QListWidgetItem* item)
{
    if (!item)
        return nullptr;
    // The pointer travels through the item data as a 64-bit integer. A row without data yields 0,
    // and so null.
    return reinterpret_cast<LaneLineRecord*>(static_cast<intptr_t>(item->data(Qt::UserRole).toLongLong()));
}

int QIvsPlateConfigWidget::MaxRegionPoints() const
{
    return std::min(m_caps->nMaxRegionPoints, kIvsMaxShapePoints);
}

void QIvsPlateConfigWidget::AddPreLineItem(const IvsPoint* points, int count)
{
    QShapeLine* line = CreateLineShape(m_videoWidget_Lane, points, count);
    line->SetName(tr("PreLine"));
    line->SetMaxPointCount(kPreLinePoints);
    m_laneOperator.AddShape(line);
    ++m_nPreLineCount;
    auto* record = new LaneLineRecord{KindPreLine, line};
    auto* item = new QListWidgetItem(tr("PreLine"));
    // The record must be attached before the item becomes current, because the slot that
    // setCurrentItem triggers looks up the shape through it.
    item->setData(Qt::UserRole, qlonglong(reinterpret_cast<intptr_t>(record)));
    // The pre-line goes in at row 0 while lanes are appended, so it stays on top whenever it is
    // added.
    m_listLaneLineWidget->insertItem(0, item);
    m_listLaneLineWidget->setCurrentItem(item);
}

void QIvsPlateConfigWidget::AddLaneItem(const IvsPoint* leftPoints, int leftCount, const IvsPoint* rightPoints,
                                        int rightCount)
{
    QShapeLane* lane = CreateLaneShape(m_videoWidget_Lane, leftPoints, leftCount, rightPoints, rightCount);
    m_laneOperator.AddShape(lane);
    ++m_nLaneCount;
    // The count is already raised, so the first lane is Lane1. The number cannot clash with an
    // existing row, because RenumberLanes closes the gaps after a deletion.
    const QString name = tr("Lane%1").arg(m_nLaneCount);
    lane->SetName(name);
    auto* record = new LaneLineRecord{KindLane, lane};
    auto* item = new QListWidgetItem(name);
    item->setData(Qt::UserRole, qlonglong(reinterpret_cast<intptr_t>(record)));
    m_listLaneLineWidget->addItem(item);
    m_listLaneLineWidget->setCurrentItem(item);
}

// The caller must make sure that no region is held, since the pointer is overwritten without
// freeing the old one; the add button checks this.
void QIvsPlateConfigWidget::AddDetectRegion(const IvsPoint* points, int count)
{
    QShapeRegion* region = CreateRegionShape(m_videoWidget_Detect, points, count);
    region->SetName(tr("Detect Region"));
    region->SetMaxPointCount(MaxRegionPoints());
    m_detectOperator.AddShape(region);
    m_pDetectRegion = region;
}

void QIvsPlateConfigWidget::ClearLanes()
{
    // The operator lets go of the shapes before they are deleted below, so it is not left with
    // dangling pointers.
    m_laneOperator.Clear();
    if (m_listLaneLineWidget) {
        // Emptying the list can change the current item, and the slot would then read records that
        // have just been freed.
        m_bListGuard = true;
        for (int row = 0; row < m_listLaneLineWidget->count(); ++row) {
            LaneLineRecord* record = RecordOf(m_listLaneLineWidget->item(row));
            if (record)
                delete record->pShape;
            delete record;
        }
        m_listLaneLineWidget->clear();
        m_bListGuard = false;
    }
    m_nPreLineCount = 0;
    m_nLaneCount = 0;
}

void QIvsPlateConfigWidget::ClearConfigUI()
{
    SetReady(false);
    ClearLanes();
    m_detectOperator.Clear();
    delete m_pDetectRegion;
    m_pDetectRegion = nullptr;
    SetReady(true);
}

// Numbers the lanes by row order and skips the pre-line. With rows PreLine, Lane1 and Lane3 left
// after a deletion, Lane3 becomes Lane2, both in the list and on the shape.
void QIvsPlateConfigWidget::RenumberLanes()
{
    int number = 0;
    for (int row = 0; row < m_listLaneLineWidget->count(); ++row) {
        QListWidgetItem* item = m_listLaneLineWidget->item(row);
        LaneLineRecord* record = RecordOf(item);
        if (!record || record->nKind != KindLane)
            continue;
        const QString name = tr("Lane%1").arg(++number);
        item->setText(name);
        record->pShape->SetName(name);
    }
}

void QIvsPlateConfigWidget::on_m_btnAddPreLine_clicked()
{
    if (!CheckUI() || m_laneOperator.IsDrawing())
        return;
    if (m_nPreLineCount > 0) {
        ShowIvsMessage(2, tr("Outrun max preline number!"), parentWidget());
        return;
    }
    AddPreLineItem(nullptr, 0);
}

void QIvsPlateConfigWidget::on_m_btnAddLaneLine_clicked()
{
    if (!CheckUI() || m_laneOperator.IsDrawing())
        return;
    if (m_nLaneCount >= kMaxLanes) {
        ShowIvsMessage(2, tr("Outrun max lane number!"), parentWidget());
        return;
    }
    AddLaneItem(nullptr, 0, nullptr, 0);
}

void QIvsPlateConfigWidget::on_m_btnRedrawLaneLine_clicked()
{
    if (QIShapeBase* shape = m_laneOperator.GetCurrentShape())
        m_laneOperator.StartDrawShape(shape);
}

void QIvsPlateConfigWidget::on_m_btnDeleteLaneLine_clicked()
{
    if (!CheckUI())
        return;
    QListWidgetItem* item = m_listLaneLineWidget->currentItem();
    if (!item)
        return;
    // Fetched before the item is deleted. The item holds only the address, so the record outlives
    // the row.
    LaneLineRecord* record = RecordOf(item);
    // The row goes first, quietly: the shape's removal then selects the first remaining shape, and its row
    // follows that.
    m_bListGuard = true;
    // takeItem hands the item over to the caller, who has to delete it.
    delete m_listLaneLineWidget->takeItem(m_listLaneLineWidget->row(item));
    m_bListGuard = false;
    if (record) {
        if (record->nKind == KindPreLine)
            --m_nPreLineCount;
        else
            --m_nLaneCount;
        // Any shape change signalled from here scans the list, where this record can no longer
        // turn up because its row is gone.
        m_laneOperator.RemoveShape(record->pShape);
        delete record;
    }
    RenumberLanes();
}

void QIvsPlateConfigWidget::on_m_btnAddDetect_clicked()
{
    if (!CheckUI() || m_detectOperator.IsDrawing() || m_pDetectRegion)
        return;
    AddDetectRegion(nullptr, 0);
}

void QIvsPlateConfigWidget::on_m_btnRedrawDetect_clicked()
{
    if (m_pDetectRegion)
        m_detectOperator.StartDrawShape(m_pDetectRegion);
}

void QIvsPlateConfigWidget::on_m_btnDeleteDetect_clicked()
{
    if (!m_pDetectRegion)
        return;
    m_detectOperator.RemoveShape(m_pDetectRegion);
    m_pDetectRegion = nullptr;
}

// Makes the row's shape the canvas's current one; a null item clears the current shape. The guard
// stops the resulting signal from setting the list's row again.
void QIvsPlateConfigWidget::SelectItemShape(QListWidgetItem* item)
{
    LaneLineRecord* record = RecordOf(item);
    m_bShapeGuard = true;
    m_laneOperator.SetCurrentShape(record ? record->pShape : nullptr);
    m_bShapeGuard = false;
}

void QIvsPlateConfigWidget::on_m_listLaneLineWidget_currentItemChanged(QListWidgetItem* current,
                                                                      QListWidgetItem* previous)
{
    if (m_bListGuard)
        return;
    if (m_laneOperator.IsDrawing()) {
        // A shape is being drawn: its row stays the current one.
        m_bListGuard = true;
        m_listLaneLineWidget->setCurrentItem(previous);
        m_bListGuard = false;
        // On a mouse click Qt moves the current item first and the selection afterwards. If Lane2
        // is clicked while Lane1 is being drawn, Lane1 is current again but the highlight still
        // lands on Lane2, so the selection slot has to finish the job.
        m_bReselectPending = true;
        return;
    }
    SelectItemShape(current);
}

void QIvsPlateConfigWidget::on_m_listLaneLineWidget_itemSelectionChanged()
{
    if (!m_bReselectPending || !m_listLaneLineWidget)
        return;
    // Reset before the row is set again, since that changes the selection and re-enters this slot;
    // the nested call then returns at once.
    m_bReselectPending = false;
    m_bListGuard = true;
    // Setting the row that is already current looks idle, but it moves the selection back onto it.
    m_listLaneLineWidget->setCurrentRow(m_listLaneLineWidget->currentRow());
    m_bListGuard = false;
}

// Finds the row by comparing shape addresses. A null shape, or one that has no row, leaves match
// null, and the list ends up with no current row.
void QIvsPlateConfigWidget::CurLaneLineShapeChanged(QIShapeBase* current, QIShapeBase* /*previous*/)
{
    if (m_bShapeGuard || !m_listLaneLineWidget)
        return;
    QListWidgetItem* match = nullptr;
    for (int row = 0; row < m_listLaneLineWidget->count() && current; ++row) {
        LaneLineRecord* record = RecordOf(m_listLaneLineWidget->item(row));
        if (record && record->pShape == current) {
            match = m_listLaneLineWidget->item(row);
            break;
        }
    }
    // Without the guard, the row change would push the same shape back to the operator.
    m_bListGuard = true;
    m_listLaneLineWidget->setCurrentItem(match);
    m_bListGuard = false;
}

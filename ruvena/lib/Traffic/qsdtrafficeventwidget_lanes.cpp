// The lanes of a scene: the lane page, its handlers, and the lanes of the global record.
#include "Traffic/qsdtrafficeventwidget.h"

#include <algorithm>
#include <cstring>

#include <QComboBox>
#include <QLineEdit>
#include <QTableWidget>

#include "Drawing/qdrawwidget.h"
#include "Drawing/qshapelane.h"
#include "Records/ivslanenames.h"
#include "Traffic/lanerecordlines.h"
#include "Traffic/lanerows.h"
#include "Vudeve/ivsmessage.h"
#include "Vudeve/ivswidgethelpers.h"
#include "netsdk/ivsanalyseglobal.h"

namespace {
// LoadLanes reaches this through CreateLane for both direction names of a stored lane.
// WriteLaneName is the way back when WriteLanes fills the record.
QString LaneText(const char* text)
{
    // A name that fills the 16 bytes has no terminator.
    return ReadLaneName(text);
}
} // namespace

// A null element gives a new lane that still has to be drawn, with its line types, direction and
// names left at the defaults of SDTrafficLane. With an element, the two line types travel through
// nValueA (left) and nValueB (right), and WriteLanes puts them back the same way round. The caller
// owns the lane and has to put it into m_lanes.
SDTrafficLane* QSDTrafficEventWidget::CreateLane(const IvsLane* element)
{
    SDTrafficLane* lane = new SDTrafficLane;
    lane->pShape = LaneShapeOfRecord(m_videoWidget_Lane, element);
    if (element) {
        lane->nValueA = element->nLeftLineType;
        lane->nValueB = element->nRightLineType;
        lane->nDriveDirection = element->nDriveDirection;
        lane->strUpGoing = LaneText(element->szUpGoing);
        lane->strDownGoing = LaneText(element->szDownGoing);
    }
    // Built on the host's load thread: the shape lives on the page's thread like the page.
    if (lane->pShape->thread() != thread())
        lane->pShape->moveToThread(thread());
    return lane;
}

// The first scene's lanes sit in the global record itself, those of later scenes in furtherScenes.
// For the third scene n is 3, so the preset comes from RecordScenePreset(2) and the lanes from
// furtherScenes[1].
void QSDTrafficEventWidget::LoadLanes(const IvsAnalyseGlobal* global)
{
    if (!CheckUI() || !global)
        return;
    for (int n = 1; RecordScenePreset(n - 1) > 0 && n <= 1 + kIvsMaxFurtherScenes; ++n) {
        const int preset = RecordScenePreset(n - 1);
        const int32_t count = n == 1 ? global->nLaneCount : global->furtherScenes[n - 2].nLaneCount;
        const IvsLane* elements = n == 1 ? global->lanes : global->furtherScenes[n - 2].lanes;
        // Lanes of an earlier load under this preset go first. For a preset without an entry
        // take() returns an empty list.
        qDeleteAll(m_lanes.take(preset));
        QList<SDTrafficLane*> lanes;
        for (int i = 0; i < std::clamp(count, 0, int(kIvsMaxLanes)); ++i)
            lanes << CreateLane(&elements[i]);
        // Inserted even when the scene has no lanes, because the add button refuses a scene that
        // m_lanes does not contain.
        m_lanes.insert(preset, lanes);
    }
}

void QSDTrafficEventWidget::AddLaneRow(SDTrafficLane* lane)
{
    AppendLaneRow(m_tblLaneLineWidget, &m_operators[kOpLane], lane->pShape, lane);
}

// The cast holds because AddLaneRow hands over the SDTrafficLane itself with each row. The table
// does not own the lane; m_lanes does.
SDTrafficLane* QSDTrafficEventWidget::LaneOfItem(QTableWidgetItem* item) const
{
    return static_cast<SDTrafficLane*>(LaneOfRowItem(item));
}

void QSDTrafficEventWidget::ShowLanes()
{
    // Clear only takes the shapes out of the operator. The lanes in m_lanes keep them, and the
    // same shapes are added again when their scene is shown the next time.
    m_operators[kOpLane].Clear();
    m_bLaneGuard = true;
    ClearTableWidget(m_tblLaneLineWidget);
    m_bLaneGuard = false;
    m_bDriveGuard = true;
    m_cmbDriveDirection->setCurrentIndex(0);
    m_bDriveGuard = false;
    m_edtUpGoing->clear();
    m_edtDownGoing->clear();
    const QList<SDTrafficLane*> lanes = m_lanes.value(m_nCurrentScene);
    for (SDTrafficLane* lane : lanes)
        AddLaneRow(lane);
    if (!lanes.isEmpty()) {
        // Shown directly: the page is inactive while a scene is shown.
        m_tblLaneLineWidget->setCurrentCell(0, 0);
        SDTrafficLane* lane = lanes.first();
        m_bLaneFromPage = true;
        m_operators[kOpLane].SetCurrentShape(lane->pShape);
        m_bLaneFromPage = false;
        // The combo's handler writes the shown direction into the current lane, so the guard is up
        // while the page itself sets the combo. The two name edits need no guard: QLineEdit does
        // not emit textEdited for setText.
        m_bDriveGuard = true;
        SetComboCurrentData(m_cmbDriveDirection, lane->nDriveDirection);
        m_bDriveGuard = false;
        m_edtUpGoing->setText(lane->strUpGoing);
        m_edtDownGoing->setText(lane->strDownGoing);
    }
}

// Table to operator: the chosen row's shape becomes the current shape and its direction and names
// are shown. CurLaneLineShapeChanged is the opposite way, and m_bLaneFromPage keeps one from
// answering the other.
void QSDTrafficEventWidget::on_m_tblLaneLineWidget_currentItemChanged(QTableWidgetItem* current,
                                                                      QTableWidgetItem* previous)
{
    if (!m_bActive || m_bLaneGuard)
        return;
    // While a shape is being drawn the row may not change, so the previous item is put back under
    // the guard. A click can still move the selection after this handler, hence m_bLaneReselect,
    // which lets itemSelectionChanged put the highlight back as well.
    if (m_operators[kOpLane].IsDrawing()) {
        m_bLaneGuard = true;
        m_tblLaneLineWidget->setCurrentItem(previous);
        m_bLaneGuard = false;
        m_bLaneReselect = true;
        return;
    }
    m_bLaneFromPage = true;
    SDTrafficLane* lane = LaneOfItem(current);
    m_operators[kOpLane].SetCurrentShape(lane ? lane->pShape : nullptr);
    m_bLaneFromPage = false;
    if (!lane)
        return;
    m_bDriveGuard = true;
    SetComboCurrentData(m_cmbDriveDirection, lane->nDriveDirection);
    m_bDriveGuard = false;
    m_edtUpGoing->setText(lane->strUpGoing);
    m_edtDownGoing->setText(lane->strDownGoing);
}

void QSDTrafficEventWidget::on_m_tblLaneLineWidget_itemSelectionChanged()
{
    if (!m_bLaneReselect)
        return;
    // Cleared before setCurrentCell, which can change the selection and call this handler again;
    // the nested call then returns at once.
    m_bLaneReselect = false;
    m_bLaneGuard = true;
    m_tblLaneLineWidget->setCurrentCell(m_tblLaneLineWidget->currentRow(), 0);
    m_bLaneGuard = false;
}

void QSDTrafficEventWidget::CurLaneLineShapeChanged(QIShapeBase* current, QIShapeBase*)
{
    if (!m_bActive || m_bLaneFromPage || !CheckUI())
        return;
    // m_bLaneGuard stays down here, so a row change made by this call still reaches
    // currentItemChanged, which fills the direction and the names.
    SelectLaneRowOfShape(m_tblLaneLineWidget, LaneRowShapes<SDTrafficLane>(m_tblLaneLineWidget), current);
}

void QSDTrafficEventWidget::on_m_cmbDriveDirection_currentIndexChanged(int)
{
    if (!m_bActive || m_bDriveGuard)
        return;
    if (SDTrafficLane* lane = LaneOfItem(m_tblLaneLineWidget->currentItem()))
        GetComboCurrentData(m_cmbDriveDirection, &lane->nDriveDirection);
}

void QSDTrafficEventWidget::on_m_edtUpGoing_textEdited(const QString& text)
{
    if (SDTrafficLane* lane = LaneOfItem(m_tblLaneLineWidget->currentItem()))
        lane->strUpGoing = text;
}

void QSDTrafficEventWidget::on_m_edtDownGoing_textEdited(const QString& text)
{
    if (SDTrafficLane* lane = LaneOfItem(m_tblLaneLineWidget->currentItem()))
        lane->strDownGoing = text;
}

void QSDTrafficEventWidget::on_m_btnAddLaneLine_clicked()
{
    if (m_operators[kOpLane].IsDrawing() || m_nCurrentScene < 1 || !m_lanes.contains(m_nCurrentScene))
        return;
    // With eight rows in the table a ninth lane is refused with a message.
    if (m_tblLaneLineWidget->rowCount() >= kMaxLanes) {
        ShowIvsMessage(2, tr("Outrun max lane number!"), this);
        return;
    }
    SDTrafficLane* lane = CreateLane(nullptr);
    m_lanes[m_nCurrentScene].append(lane);
    AddLaneRow(lane);
    // Making the new row current runs currentItemChanged, and that makes the new shape the
    // operator's current one, which the redraw button works on.
    m_tblLaneLineWidget->setCurrentCell(m_tblLaneLineWidget->rowCount() - 1, 0);
}

void QSDTrafficEventWidget::on_m_btnRedrawLaneLine_clicked()
{
    if (QIShapeBase* shape = m_operators[kOpLane].GetCurrentShape())
        m_operators[kOpLane].StartDrawShape(shape);
}

void QSDTrafficEventWidget::RenameLaneRows()
{
    RenumberLaneRows(m_tblLaneLineWidget, LaneRowShapes<SDTrafficLane>(m_tblLaneLineWidget));
}

void QSDTrafficEventWidget::on_m_btnDeleteLaneLine_clicked()
{
    const int row = m_tblLaneLineWidget->currentRow();
    SDTrafficLane* lane = LaneOfItem(m_tblLaneLineWidget->item(row, 0));
    if (m_nCurrentScene < 1 || !lane)
        return;
    // The guard keeps the row that becomes current on removal from being selected in the operator
    // while the old lane is only half removed.
    m_bLaneGuard = true;
    m_tblLaneLineWidget->removeRow(row);
    m_bLaneGuard = false;
    m_lanes[m_nCurrentScene].removeOne(lane);
    // The operator deletes the shape it removes.
    m_bLaneFromPage = true;
    m_operators[kOpLane].RemoveShape(lane->pShape);
    m_bLaneFromPage = false;
    // The shape is already gone with RemoveShape, so the lane must not keep a pointer to it when
    // it is deleted.
    lane->pShape = nullptr;
    delete lane;
    RenameLaneRows();
    // The operator chose its next current shape; the table follows it.
    CurLaneLineShapeChanged(m_operators[kOpLane].GetCurrentShape(), nullptr);
}

bool QSDTrafficEventWidget::CheckLaneDrawing()
{
    if (m_operators[kOpLane].IsDrawing() || m_operators[kOpLane].HasIncompleteShape()) {
        ShowIvsMessage(2, tr("Please complete lane line drawing!"), this);
        return false;
    }
    return true;
}

void QSDTrafficEventWidget::WriteLanes(const QList<SDTrafficLane*>& lanes, int32_t* laneCount, IvsLane* elements)
{
    *laneCount = 0;
    // Every slot is reset first, so a record that held five lanes keeps nothing of the last two
    // when only three are written now.
    for (int i = 0; i < kIvsMaxLanes; ++i)
        elements[i] = IvsLane();
    for (const SDTrafficLane* lane : lanes) {
        // Lanes beyond the record's room are left out without a message. The count goes up only
        // after a lane is written, so it is also the index of the next free slot.
        if (*laneCount >= kIvsMaxLanes)
            break;
        IvsLane& element = elements[*laneCount];
        WriteLaneLines(m_videoWidget_Lane, lane->pShape, &element);
        element.nLeftLineType = lane->nValueA;
        element.nRightLineType = lane->nValueB;
        element.nDriveDirection = lane->nDriveDirection;
        WriteLaneName(lane->strUpGoing, element.szUpGoing);
        WriteLaneName(lane->strDownGoing, element.szDownGoing);
        ++*laneCount;
    }
}

// The lane and calibration pages of the single-scene traffic page, and the global record they show and write.
#include "Traffic/qipctrafficeventwidget.h"

#include <algorithm>
#include <cstring>

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QTableWidget>

#include "Drawing/qdrawwidget.h"
#include "Drawing/qshapelane.h"
#include "Drawing/qshaperegion.h"
#include "Pages/calibteststaff.h"
#include "Pages/recordpolygon.h"
#include "Records/ivslanenames.h"
#include "Traffic/lanerecordlines.h"
#include "Traffic/lanerows.h"
#include "Traffic/trafficlaneitem.h"
#include "Vudeve/ivsmessage.h"
#include "Vudeve/ivsshapefactory.h"
#include "Vudeve/ivsshapereader.h"
#include "Vudeve/ivswidgethelpers.h"
#include "netsdk/ivsanalyseglobal.h"

namespace {
// Passed to MeasureStaffLength as its wait when a drawn test staff is measured.
constexpr int kTestCalibrateWaitMs = 2000;
constexpr int kStaffHorizontal = 1;
constexpr int kStaffVertical = 2;
// Room for every point a shape may report (its outline with the closing point), more than a record holds.
constexpr int kShapePointRoom = 64;
} // namespace

// ---- showing the global record ----------------------------------------------------------------------------

void QIPCTrafficEventWidget::ShowLanesAndCalibration()
{
    // Without a global record the page keeps its widgets as they are: no lanes are added, the test
    // staff is not set up and the period boxes are not touched.
    if (!m_pGlobal)
        return;
    // The count comes from the record, so it is forced into the array's range before it is used as
    // an index limit. A stored count of -3 gives 0 and no row is added.
    const int lanes = std::clamp(int(m_pGlobal->nLaneCount), 0, int(kIvsMaxLanes));
    for (int i = 0; i < lanes; ++i)
        AddLaneRow(&m_pGlobal->lanes[i]);
    if (lanes > 0) {
        // The loop leaves the last added row current. The first row is made current with the
        // selection slot switched off, and its lane is then shown by a direct call, so the result
        // does not depend on whether the table reports a change.
        m_bLaneSelectionEnabled = false;
        m_tblLaneLineWidget->setCurrentCell(0, 0);
        m_bLaneSelectionEnabled = true;
        if (TrafficLaneItem* first = LaneItemAt(0))
            ShowLane(first);
    }

    // The staff is a member of the page, not a heap object, so it outlives the operator's list of
    // shapes. It starts hidden, with both ends at the same point, and two points are its limit
    // because it is a single measured line.
    m_testStaff.SetLinePoints({QPoint(0, 0), QPoint(0, 0)});
    m_testStaff.SetMaxPointCount(2);
    m_testStaff.SetVisible(false);
    m_testStaff.SetName(QStringLiteral("0"));
    m_calibOperator.AddShape(&m_testStaff);

    bool horizontalSet = false;
    bool verticalSet = false;
    if (m_pGlobal->nCalibrateAreaCount > 0) {
        const IvsCalibrateArea& area = m_pGlobal->calibrateAreas[0];
        // Only the first calibration area is shown, which matches GetGlobalFromUI writing just
        // that one.
        CreateCalibRegion(area.points, std::clamp(int(area.nPointCount), 0, int(kIvsMaxShapePoints)));
        const int staffs = std::clamp(int(area.nStaffCount), 0, int(kIvsMaxStaffs));
        // The first staff of each kind wins, and the loop stops once both are found. With kinds 2,
        // 1, 2 the vertical length comes from entry 0, the horizontal from entry 1, and entry 2 is
        // not read.
        for (int i = 0; i < staffs && !(horizontalSet && verticalSet); ++i) {
            const IvsStaff& staff = area.staffs[i];
            if (staff.nKind == kStaffHorizontal && !horizontalSet) {
                m_dspHorRealLength->setValue(staff.fLength);
                horizontalSet = true;
            } else if (staff.nKind == kStaffVertical && !verticalSet) {
                m_dspVerRealLength->setValue(staff.fLength);
                verticalSet = true;
            }
        }
    }
    m_calibOperator.SetCurrentShape(m_pCalibArea);
    // A direction with no stored staff gets the length 1.0, so a value from an earlier record does
    // not stay in the box.
    if (!horizontalSet)
        m_dspHorRealLength->setValue(1.0);
    if (!verticalSet)
        m_dspVerRealLength->setValue(1.0);
    // Showing the stored area is no change of the calibration.
    m_bCalibrationChanged = false;

    SetComboCurrentData(m_cmbDayStartHour, m_pGlobal->dayPeriod.nStartHour);
    SetComboCurrentData(m_cmbDayStartMinute, m_pGlobal->dayPeriod.nStartMinute);
    SetComboCurrentData(m_cmbDayEndHour, m_pGlobal->dayPeriod.nEndHour);
    SetComboCurrentData(m_cmbDayEndMinute, m_pGlobal->dayPeriod.nEndMinute);
    SetComboCurrentData(m_cmbNightStartHour, m_pGlobal->nightPeriod.nStartHour);
    SetComboCurrentData(m_cmbNightStartMinute, m_pGlobal->nightPeriod.nStartMinute);
    SetComboCurrentData(m_cmbNightEndHour, m_pGlobal->nightPeriod.nEndHour);
    SetComboCurrentData(m_cmbNightEndMinute, m_pGlobal->nightPeriod.nEndMinute);
}

// Empties both pages and frees what they own. The operators are cleared before the shapes are
// deleted, so they do not go on holding pointers to freed shapes.
void QIPCTrafficEventWidget::ClearLanes()
{
    m_laneOperator.Clear();
    // The lane items can be reached only through their table rows, so they are collected before
    // the table is emptied and deleted after it.
    QList<TrafficLaneItem*> lanes;
    for (int row = 0; row < m_tblLaneLineWidget->rowCount(); ++row)
        if (TrafficLaneItem* lane = LaneItemAt(row))
            lanes.append(lane);
    // Emptying the table can change its current item. With the flag off, the selection slot does
    // not try to show a lane while the rows are going away.
    m_bLaneSelectionEnabled = false;
    ClearTableWidget(m_tblLaneLineWidget);
    m_bLaneSelectionEnabled = true;
    for (TrafficLaneItem* lane : qAsConst(lanes)) {
        delete lane->pShape;
        delete lane;
    }
    m_calibOperator.Clear();
    delete m_pCalibArea;
    m_pCalibArea = nullptr;
    m_bCalibrationChanged = false;
}

// ---- lanes ------------------------------------------------------------------------------------------------

TrafficLaneItem* QIPCTrafficEventWidget::LaneItemAt(int row) const
{
    // Callers pass currentRow() straight in. For -1 the table has no item, so the result depends
    // on the null cell and callers test the returned lane for null.
    QTableWidgetItem* cell = m_tblLaneLineWidget ? m_tblLaneLineWidget->item(row, 0) : nullptr;
    // The cast holds because AddLaneRow is what fills this table, and it stores a TrafficLaneItem
    // with each row. A row added with some other data would break each caller of this method.
    return static_cast<TrafficLaneItem*>(LaneOfRowItem(cell));
}

// Used both for stored lanes and for the Add button. A null entry leaves the line types, direction
// and names at the defaults of a new TrafficLaneItem. The lane then belongs to its row until
// ClearLanes or the delete slot frees it.
void QIPCTrafficEventWidget::AddLaneRow(const IvsLane* entry)
{
    auto* lane = new TrafficLaneItem;
    lane->nLaneNo = 0;
    lane->pShape = LaneShapeOfRecord(m_videoWidget_Lane, entry);
    if (entry) {
        lane->nLeftLineType = entry->nLeftLineType;
        lane->nRightLineType = entry->nRightLineType;
        lane->nDriveDirection = entry->nDriveDirection;
        lane->strUpGoing = ReadLaneName(entry->szUpGoing);
        lane->strDownGoing = ReadLaneName(entry->szDownGoing);
    }
    AppendLaneRow(m_tblLaneLineWidget, &m_laneOperator, lane->pShape, lane);
    // Making the new row current lets the selection slot show the lane, provided the page is ready
    // and selection is enabled.
    m_tblLaneLineWidget->setCurrentCell(m_tblLaneLineWidget->rowCount() - 1, 0);
}

// Puts one lane into the drawing and the edit fields. It must not write back into the lane, so the
// slots that listen to these widgets are held off while it runs.
void QIPCTrafficEventWidget::ShowLane(TrafficLaneItem* lane)
{
    if (!lane)
        return;
    // Making the shape current would otherwise call CurLaneLineShapeChanged, which selects a table
    // row, which in turn calls this method again.
    m_bLaneShapeGuard = true;
    m_laneOperator.SetCurrentShape(lane->pShape);
    m_bLaneShapeGuard = false;
    // This flag works the other way round from the shape guard: false means the direction slot
    // ignores the change. Without it, filling the box could store a value into whichever lane the
    // table has current.
    m_bLaneEdit = false;
    SetComboCurrentData(m_cmbDriveDirection, lane->nDriveDirection);
    m_bLaneEdit = true;
    // The names need no guard, because their slots listen to textEdited, which Qt sends for typing
    // by the user and not for setText.
    m_edtUpGoing->setText(lane->strUpGoing);
    m_edtDownGoing->setText(lane->strDownGoing);
}

void QIPCTrafficEventWidget::RenameLanes()
{
    RenumberLaneRows(m_tblLaneLineWidget, LaneRowShapes<TrafficLaneItem>(m_tblLaneLineWidget));
}

void QIPCTrafficEventWidget::on_m_tblLaneLineWidget_currentItemChanged(QTableWidgetItem* current,
                                                                       QTableWidgetItem* previous)
{
    if (!m_bReady || !m_bLaneSelectionEnabled)
        return;
    // A lane being drawn may not be left. The table has already moved, so the old item is made
    // current again with the slot switched off. The highlighted row is put right later, in the
    // itemSelectionChanged slot, for which m_bLaneReselect is raised.
    if (m_laneOperator.IsDrawing()) {
        m_bLaneSelectionEnabled = false;
        m_tblLaneLineWidget->setCurrentItem(previous);
        m_bLaneSelectionEnabled = true;
        m_bLaneReselect = true;
        return;
    }
    TrafficLaneItem* lane = current ? LaneItemAt(current->row()) : nullptr;
    if (lane) {
        ShowLane(lane);
    } else {
        // With no lane in the current row, the drawing must have no current shape either; the
        // guard keeps that change from coming back as a row selection.
        m_bLaneShapeGuard = true;
        m_laneOperator.SetCurrentShape(nullptr);
        m_bLaneShapeGuard = false;
    }
}

void QIPCTrafficEventWidget::on_m_tblLaneLineWidget_itemSelectionChanged()
{
    if (!m_bReady || !m_bLaneReselect)
        return;
    // The request is cleared before the selection is touched, because setCurrentCell can raise
    // this same signal again.
    m_bLaneReselect = false;
    const int row = m_tblLaneLineWidget->currentRow();
    if (row >= 0) {
        m_bLaneSelectionEnabled = false;
        m_tblLaneLineWidget->setCurrentCell(row, 0);
        m_bLaneSelectionEnabled = true;
    }
}

// The way back from the drawing to the table: picking a shape selects its row. The guard is up
// whenever the page itself changes the current shape, so only changes from elsewhere get through.
void QIPCTrafficEventWidget::CurLaneLineShapeChanged(QIShapeBase* current, QIShapeBase*)
{
    if (m_bLaneShapeGuard || !CheckUI())
        return;
    SelectLaneRowOfShape(m_tblLaneLineWidget, LaneRowShapes<TrafficLaneItem>(m_tblLaneLineWidget), current);
}

void QIPCTrafficEventWidget::on_m_cmbDriveDirection_currentIndexChanged(int)
{
    if (!m_bLaneEdit)
        return;
    // The lane is looked up from the current row at the time of the change, so nothing is stored
    // when no row is current.
    TrafficLaneItem* lane = LaneItemAt(m_tblLaneLineWidget->currentRow());
    if (lane)
        GetComboCurrentData(m_cmbDriveDirection, &lane->nDriveDirection);
}

void QIPCTrafficEventWidget::on_m_edtUpGoing_textEdited(const QString& text)
{
    if (TrafficLaneItem* lane = LaneItemAt(m_tblLaneLineWidget->currentRow()))
        lane->strUpGoing = text;
}

void QIPCTrafficEventWidget::on_m_edtDownGoing_textEdited(const QString& text)
{
    if (TrafficLaneItem* lane = LaneItemAt(m_tblLaneLineWidget->currentRow()))
        lane->strDownGoing = text;
}

void QIPCTrafficEventWidget::on_m_btnAddLaneLine_clicked()
{
    if (m_laneOperator.IsDrawing())
        return;
    if (m_tblLaneLineWidget->rowCount() >= kMaxLanes) {
        ShowIvsMessage(2, tr("Outrun max lane number!"), parentWidget());
        return;
    }
    AddLaneRow(nullptr);
}

void QIPCTrafficEventWidget::on_m_btnRedrawLaneLine_clicked()
{
    // The lane keeps its item and its row; only the points of its shape are drawn anew.
    if (QIShapeBase* shape = m_laneOperator.GetCurrentShape())
        m_laneOperator.StartDrawShape(shape);
}

// The order matters: the lane pointer is read while the row still exists, then the row and the
// shape go, and the lane is deleted last, when neither can lead to it any more.
void QIPCTrafficEventWidget::on_m_btnDeleteLaneLine_clicked()
{
    const int row = m_tblLaneLineWidget->currentRow();
    TrafficLaneItem* lane = LaneItemAt(row);
    if (!lane)
        return;
    // With selection off, the table's move to a neighbouring row does not show that lane in the
    // middle of the deletion. The last step shows it instead, and does nothing when the table is
    // now empty.
    m_bLaneSelectionEnabled = false;
    m_tblLaneLineWidget->removeRow(row);
    m_bLaneSelectionEnabled = true;
    m_bLaneShapeGuard = true;
    m_laneOperator.RemoveShape(lane->pShape);
    m_bLaneShapeGuard = false;
    delete lane;
    // The rows below have moved up by one, so they are numbered again.
    RenameLanes();
    // The row that takes the deleted one's place is the lane shown.
    if (TrafficLaneItem* shown = LaneItemAt(m_tblLaneLineWidget->currentRow()))
        ShowLane(shown);
}

// Fills one entry of the record from one table row. It does not clear the entry first, so the
// caller must hand in a reset one, as GetGlobalFromUI does.
void QIPCTrafficEventWidget::WriteLaneEntry(int row, IvsLane* entry)
{
    TrafficLaneItem* lane = LaneItemAt(row);
    if (!lane || !entry)
        return;
    WriteLaneLines(m_videoWidget_Lane, lane->pShape, entry);
    entry->nLeftLineType = lane->nLeftLineType;
    entry->nRightLineType = lane->nRightLineType;
    entry->nDriveDirection = lane->nDriveDirection;
    WriteLaneName(lane->strUpGoing, entry->szUpGoing);
    WriteLaneName(lane->strDownGoing, entry->szDownGoing);
    entry->nLaneNo = 0;
}

// ---- calibration ------------------------------------------------------------------------------------------

void QIPCTrafficEventWidget::CreateCalibRegion(const IvsPoint* points, int count)
{
    QShapeRegion* area = CreateRegionShape(m_videoWidget_Calib, points, count);
    // Equal limits mean that the area has exactly four corners, no more and no fewer.
    area->SetMaxPointCount(4);
    area->SetMinPointCount(4);
    area->SetTexts(10, 0, {tr("Length"), tr("Width")});
    // From here on, drawing the area marks the calibration as changed. That can include states
    // reported while a stored area is being set up, so ShowLanesAndCalibration lowers the flag
    // again at its end.
    connect(area, &QIShapeBase::DrawStateChanged, this, &QIPCTrafficEventWidget::CalibShapeDrawStateChanged);
    m_calibOperator.AddShape(area);
    m_pCalibArea = area;
}

void QIPCTrafficEventWidget::on_m_btnAddCalib_clicked()
{
    // The page holds one calibration area at a time; a second request is dropped without a
    // message.
    if (m_calibOperator.IsDrawing() || m_pCalibArea)
        return;
    CreateCalibRegion(nullptr, 0);
}

void QIPCTrafficEventWidget::on_m_btnRedrawCalib_clicked()
{
    if (m_pCalibArea && m_calibOperator.GetCurrentShape() == m_pCalibArea)
        m_calibOperator.StartDrawShape(m_pCalibArea);
}

void QIPCTrafficEventWidget::on_m_btnDeleteCalib_clicked()
{
    // The area must be the current shape, so the button does nothing while the test staff is the
    // one selected.
    if (!m_pCalibArea || m_calibOperator.GetCurrentShape() != m_pCalibArea)
        return;
    QShapeRegion* area = m_pCalibArea;
    // The member is cleared before the shape is removed, so a slot that runs during the removal
    // already finds no area.
    m_pCalibArea = nullptr;
    m_calibOperator.RemoveShape(area);
}

void QIPCTrafficEventWidget::CalibShapeDrawStateChanged(eDrawState current, eDrawState)
{
    // The flag stays up until the page is cleared or a record is shown again. While it is up,
    // on_m_btnTestCalib_clicked refuses to test.
    if (current == DrawStateReady || current == DrawStateDrawing || current == DrawStateDragging)
        m_bCalibrationChanged = true;
}

void QIPCTrafficEventWidget::CurCalibShapeChanged(QIShapeBase* current, QIShapeBase*)
{
    // The test staff is only of use while testing, so it is hidden as soon as the user turns to
    // the area itself.
    if (current && current == m_pCalibArea)
        m_testStaff.SetVisible(false);
}

void QIPCTrafficEventWidget::on_m_btnTestCalib_clicked()
{
    if (!CheckUI() || m_calibOperator.IsDrawing())
        return;
    if (!CheckCalibration())
        return;
    // The length is measured through the device, from the staff's points alone. The area on the
    // page is not sent along, so a test before saving would say nothing about the area just drawn.
    if (m_bCalibrationChanged) {
        ShowIvsMessage(2, tr("Please save calibration first!"), parentWidget());
        return;
    }
    // Only starts the test. The name is emptied so that the last result does not stay on the new
    // line, and the measuring happens in TestStaffDrawStateChanged once the line is placed.
    m_testStaff.SetVisible(true);
    m_testStaff.SetName(QString());
    m_calibOperator.StartDrawShape(&m_testStaff);
}

void QIPCTrafficEventWidget::TestStaffDrawStateChanged(eDrawState current, eDrawState previous)
{
    if (!TestStaffPlaced(current, previous) || !CheckUI())
        return;
    // GetShapePoints is not told how large the array is, so the room must cover the largest shape
    // it can be given.
    IvsPoint points[kShapePointRoom];
    int count = 0;
    GetShapePoints(m_videoWidget_Calib, &m_testStaff, points, &count);
    // A length needs two ends; with fewer points nothing is sent and no message appears.
    if (count < 2)
        return;
    double length = 0.0;
    if (!MeasureStaffLength(m_deviceSdk, m_loginHandle, m_channel, points, 0, kTestCalibrateWaitMs, &length)) {
        ShowIvsMessage(2, tr("Test Calibrate Failed!"), parentWidget());
        return;
    }
    // The result is shown as the staff's name on the drawing. With arg's default precision of six
    // digits, 3.14159265 appears as 3.14159.
    m_testStaff.SetName(QStringLiteral("%1").arg(length));
    // A call that succeeds but gives exactly zero is told apart from a failed call, and here the
    // user is asked to change the region.
    if (length == 0.0)
        ShowIvsMessage(2, tr("Test Calibrate Failed! Please modify region!"), parentWidget());
}

// ---- writing the global record ----------------------------------------------------------------------------

void QIPCTrafficEventWidget::GetGlobalFromUI(IvsAnalyseGlobal* global)
{
    if (!global || !CheckUI())
        return;
    // The whole field is zeroed first, so nothing of a longer old name remains behind the eight
    // bytes of the new one and its terminator.
    std::memset(global->szSceneType, 0, sizeof(global->szSceneType));
    std::strcpy(global->szSceneType, "Traffic");

    global->nLaneCount = 0;
    // The entries are all reset, not just the ones about to be filled. If five lanes were stored
    // and three remain, entries 3 and 4 no longer carry the old lanes.
    for (IvsLane& lane : global->lanes)
        lane = IvsLane();
    const int lanes = std::min(m_tblLaneLineWidget->rowCount(), int(kIvsMaxLanes));
    for (int row = 0; row < lanes; ++row) {
        WriteLaneEntry(row, &global->lanes[global->nLaneCount]);
        // The count rises even if WriteLaneEntry found no lane in the row. The entry then stays in
        // its reset state, and the later lanes keep the index of their row.
        ++global->nLaneCount;
    }

    global->nCalibrateAreaCount = 0;
    for (IvsCalibrateArea& area : global->calibrateAreas)
        area = IvsCalibrateArea();
    if (m_pCalibArea) {
        IvsCalibrateArea& area = global->calibrateAreas[0];
        // The outline is read into a polygon record first and then copied, because the area keeps
        // its points and count as fields of its own.
        IvsPolygon outline;
        ReadRecordPolygon(m_videoWidget_Calib, m_pCalibArea, &outline);
        area.nPointCount = outline.nPointCount;
        std::copy(outline.points, outline.points + outline.nPointCount, area.points);
        // The order of the two staffs is free as far as this page goes, since
        // ShowLanesAndCalibration looks for them by kind and not by position.
        area.staffs[0].nKind = kStaffVertical;
        area.staffs[0].fLength = float(m_dspVerRealLength->value());
        area.staffs[1].nKind = kStaffHorizontal;
        area.staffs[1].fLength = float(m_dspHorRealLength->value());
        area.nStaffCount = 2;
        global->nCalibrateAreaCount = 1;
    }

    GetComboCurrentData(m_cmbDayStartHour, &global->dayPeriod.nStartHour);
    GetComboCurrentData(m_cmbDayStartMinute, &global->dayPeriod.nStartMinute);
    GetComboCurrentData(m_cmbDayEndHour, &global->dayPeriod.nEndHour);
    GetComboCurrentData(m_cmbDayEndMinute, &global->dayPeriod.nEndMinute);
    GetComboCurrentData(m_cmbNightStartHour, &global->nightPeriod.nStartHour);
    GetComboCurrentData(m_cmbNightStartMinute, &global->nightPeriod.nStartMinute);
    GetComboCurrentData(m_cmbNightEndHour, &global->nightPeriod.nEndHour);
    GetComboCurrentData(m_cmbNightEndMinute, &global->nightPeriod.nEndMinute);
}

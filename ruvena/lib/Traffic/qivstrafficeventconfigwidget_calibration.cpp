// The calibration page: the four-point calibration area with the real lengths of its two staffs, saved on
// its own, and the test staff the device measures.
#include <algorithm>

#include <QDoubleSpinBox>

#include "Drawing/qdrawwidget.h"
#include "Drawing/qshapeline.h"
#include "Drawing/qshaperegion.h"
#include "Pages/calibteststaff.h"
#include "Traffic/qivstrafficeventconfigwidget.h"
#include "Vudeve/ivsmessage.h"
#include "Vudeve/ivsshapefactory.h"
#include "Vudeve/ivsshapereader.h"
#include "netsdk/ivsanalyseglobal.h"

namespace {
constexpr int kTestCalibrateWaitMs = 2000;
// The device gets up to 7000 ms to answer the calibration write, against 2000 ms for a test
// measurement.
constexpr int kWriteWaitMs = 7000;
// ShowCalibration compares these two with the staff's nKind to choose the length box; a staff of
// another kind is skipped.
constexpr int kStaffHorizontal = 1;
constexpr int kStaffVertical = 2;
// Edge marks of the calibration area: its sides are named.
constexpr int kCalibSegmentMark = 10;
} // namespace

// Builds the region from a stored record or, with null points and a count of 0, as an empty one
// still to be drawn. It registers the shape but leaves m_pCalibRegion to the caller, which must
// store the result.
QShapeRegion* QIvsTrafficEventConfigWidget::CreateCalibRegion(const IvsPoint* points, int count)
{
    // The count may come straight from the device record, so it is held to 0..kCalibPoints before
    // points are read: -1 becomes 0, and a larger count is cut to kCalibPoints.
    QShapeRegion* region = CreateRegionShape(m_videoWidget_Calib, points, std::clamp(count, 0, kCalibPoints));
    // Equal upper and lower limits mean that a finished area has exactly kCalibPoints points.
    region->SetMaxPointCount(kCalibPoints);
    region->SetMinPointCount(kCalibPoints);
    region->SetTexts(kCalibSegmentMark, 0, QStringList{tr("Length"), tr("Width")});
    connect(region, &QIShapeBase::DrawStateChanged, this, &QIvsTrafficEventConfigWidget::CalibShapeDrawStateChanged);
    m_calibOperator.AddShape(region);
    return region;
}

void QIvsTrafficEventConfigWidget::CreateTestStaff()
{
    // The staff is made and connected once, then reused. A second connect on the same object would
    // run the measurement twice for one drawing.
    if (!m_pTestStaff) {
        m_pTestStaff = new QShapeLine;
        connect(m_pTestStaff, &QIShapeBase::DrawStateChanged, this,
                &QIvsTrafficEventConfigWidget::TestStaffDrawStateChanged);
    }
    m_pTestStaff->SetMaxPointCount(2);
    m_pTestStaff->SetLinePoints({QPoint(0, 0), QPoint(0, 0)});
    m_pTestStaff->SetVisible(false);
    m_pTestStaff->SetName(QStringLiteral("0"));
    // Adding stands outside the creation branch because RemoveAllLanes clears the operator but
    // keeps the staff, so a reload has to register it again.
    m_calibOperator.AddShape(m_pTestStaff);
}

// Expects the earlier region to be gone, as RemoveAllLanes leaves it, because m_pCalibRegion is
// overwritten here without being freed.
void QIvsTrafficEventConfigWidget::ShowCalibration()
{
    CreateTestStaff();
    bool horSet = false;
    bool verSet = false;
    if (m_global->nCalibrateAreaCount > 0) {
        const IvsCalibrateArea& area = m_global->calibrateAreas[0];
        m_pCalibRegion = CreateCalibRegion(area.points, area.nPointCount);
        const int staffs = std::clamp(area.nStaffCount, 0, kIvsMaxStaffs);
        // The first staff of each kind wins and the loop stops once both are found. With the kinds
        // 1, 1, 2 the second entry is ignored and the third sets the vertical length.
        for (int i = 0; i < staffs && !(horSet && verSet); ++i) {
            const IvsStaff& staff = area.staffs[i];
            if (staff.nKind == kStaffHorizontal && !horSet) {
                m_dspHorRealLength->setValue(staff.fLength);
                horSet = true;
            } else if (staff.nKind == kStaffVertical && !verSet) {
                m_dspVerRealLength->setValue(staff.fLength);
                verSet = true;
            }
        }
    }
    m_calibOperator.SetCurrentShape(m_pCalibRegion);
    // A length the record doesn't supply falls back to 1.0, so no value from an earlier record
    // stays in the box.
    if (!horSet)
        m_dspHorRealLength->setValue(1.0);
    if (!verSet)
        m_dspVerRealLength->setValue(1.0);
    // Showing the loaded area is no change.
    m_bCalibChanged = false;
}

void QIvsTrafficEventConfigWidget::on_m_btnAddCalib_clicked()
{
    // There is at most one calibration area; an existing one has to be deleted or redrawn instead.
    if (!CheckUI() || m_calibOperator.IsDrawing() || m_pCalibRegion)
        return;
    m_pCalibRegion = CreateCalibRegion(nullptr, 0);
    m_calibOperator.SetCurrentShape(m_pCalibRegion);
}

void QIvsTrafficEventConfigWidget::on_m_btnRedrawCalib_clicked()
{
    if (m_pCalibRegion && m_calibOperator.GetCurrentShape() == m_pCalibRegion)
        m_calibOperator.StartDrawShape(m_pCalibRegion);
}

void QIvsTrafficEventConfigWidget::on_m_btnDeleteCalib_clicked()
{
    if (!m_pCalibRegion || m_calibOperator.GetCurrentShape() != m_pCalibRegion)
        return;
    QShapeRegion* region = m_pCalibRegion;
    // The member is cleared before the removal, so a handler that runs during RemoveShape no
    // longer finds the region through it.
    m_pCalibRegion = nullptr;
    m_calibOperator.RemoveShape(region);
}

void QIvsTrafficEventConfigWidget::on_m_btnSaveCalib_clicked()
{
    // The lanes are checked as well because the calibration has no record of its own: the whole
    // m_global structure is sent, lanes included.
    if (!CheckUI() || !CheckLaneLines() || !CheckCalibration())
        return;
    WriteGlobalRecord();
    if (DeviceSdk().SetConfig(long(m_login), "VideoAnalyseGlobal", m_channel, m_global.get(),
                              int(sizeof(IvsAnalyseGlobal)), nullptr, kWriteWaitMs)
        >= 1) {
        // Only a successful write clears the flag. After a failure it keeps its value, so edits
        // that did not reach the device still block the test.
        m_bCalibChanged = false;
        ShowIvsMessage(1, tr("Save Calibration Success!"), parentWidget());
    } else {
        ShowIvsMessage(1, tr("Save Calibration Failed!"), parentWidget());
    }
}

void QIvsTrafficEventConfigWidget::on_m_btnTestCalib_clicked()
{
    if (!CheckUI() || m_calibOperator.IsDrawing() || !CheckCalibration())
        return;
    // The device measures with the calibration it holds, so a test on unsaved edits would give a
    // length that doesn't match the area on screen.
    if (m_bCalibChanged) {
        ShowIvsMessage(2, tr("Please save calibration first!"), parentWidget());
        return;
    }
    if (!m_pTestStaff)
        CreateTestStaff();
    m_pTestStaff->SetVisible(true);
    // The name doubles as the result label, so the length of the previous test is wiped before the
    // new staff is drawn. TestStaffDrawStateChanged fills it in again.
    m_pTestStaff->SetName(QString());
    m_calibOperator.StartDrawShape(m_pTestStaff);
}

void QIvsTrafficEventConfigWidget::TestStaffDrawStateChanged(eDrawState current, eDrawState previous)
{
    if (!TestStaffPlaced(current, previous) || !m_pTestStaff)
        return;
    // The staff keeps at most 2 points; the array has room for any shape's outline.
    IvsPoint points[kIvsMaxShapePoints + 1] = {};
    int count = 0;
    GetShapePoints(m_videoWidget_Calib, m_pTestStaff, points, &count);
    // A length needs two end points; with fewer the device isn't asked.
    if (count < 2)
        return;
    double length = 0.0;
    if (!MeasureStaffLength(DeviceSdk(), long(m_login), m_channel, points, 0, kTestCalibrateWaitMs, &length)) {
        ShowIvsMessage(2, tr("Test Calibrate Failed!"), parentWidget());
        return;
    }
    // A measured 12.5 appears as "12.5" beside the staff. A length of 0 is written too, and then
    // gets its own warning, since the call succeeded but the area gave no usable scale.
    m_pTestStaff->SetName(QStringLiteral("%1").arg(length, 0, 'g'));
    if (length == 0.0)
        ShowIvsMessage(2, tr("Test Calibrate Failed! Please modify region!"), parentWidget());
}

void QIvsTrafficEventConfigWidget::CalibShapeDrawStateChanged(eDrawState current, eDrawState)
{
    // Loading a region can pass through these states as well, which is why ShowCalibration resets
    // the flag as its last step.
    if (current == DrawStateReady || current == DrawStateDrawing || current == DrawStateDragging)
        m_bCalibChanged = true;
}

void QIvsTrafficEventConfigWidget::CurCalibShapeChanged(QIShapeBase* current, QIShapeBase*)
{
    // Choosing the calibration region hides the staff and its last result;
    // on_m_btnTestCalib_clicked makes it visible again.
    if (current && current == m_pCalibRegion && m_pTestStaff)
        m_pTestStaff->SetVisible(false);
}

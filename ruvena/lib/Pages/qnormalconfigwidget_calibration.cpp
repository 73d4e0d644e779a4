// The calibration tab: areas with three vertical staffs and one horizontal staff each, and the test staffs
// the device measures.
#include <algorithm>

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QSpinBox>
#include <QTimer>
#include <QTreeWidget>

#include "Drawing/qdrawwidget.h"
#include "Drawing/qshapeline.h"
#include "Drawing/qshaperegion.h"
#include "Pages/calibareaedits.h"
#include "Pages/calibareatree.h"
#include "Pages/calibteststaff.h"
#include "Pages/qnormalconfigwidget.h"
#include "Pages/treeholdsitem.h"
#include "Vudeve/ivsmessage.h"
#include "Vudeve/ivsshapefactory.h"
#include "Vudeve/ivsshapereader.h"
#include "netsdk/ivsanalysecaps.h"
#include "netsdk/ivsanalyseglobal.h"

// Staff items sit one level below their area item, so an item with a parent is answered by the
// parent's area and one without by its own. A null item gives null.
CalibAreaItem* QNormalConfigWidget::AreaOfItem(QTreeWidgetItem* item) const
{
    if (!item)
        return nullptr;
    return CalibAreaOfItem(item->parent() ? item->parent() : item);
}

// Serves both the add button, which passes a null pointer and a count of 0 for an area still to be
// drawn, and the loading of stored areas, which passes their points.
QTreeWidgetItem* QNormalConfigWidget::AddCalibArea(const IvsPoint* points, int count)
{
    // The count is bounded before the points are used: -1 becomes 0, and a count above
    // kMaxRecordPoints is cut to it.
    QShapeRegion* region = CreateRegionShape(m_videoWidget_Calib, points, std::clamp(count, 0, kMaxRecordPoints));
    // No more points than an area of the global record holds.
    region->SetMaxPointCount(kMaxRecordPoints);
    connect(region, &QIShapeBase::DrawStateChanged, this, &QNormalConfigWidget::CalibShapeDrawStateChanged);
    QTreeWidgetItem* item = NewCalibAreaItem(m_calibOperator, region, tr("Region%1"));
    CreateTestStaffs(CalibAreaOfItem(item));
    m_trCalibDetail->addTopLevelItem(item);
    // Making the item current runs the tree's slot once the page is ready. The slot reads the area
    // and its region from the item, so both must be attached by now.
    m_trCalibDetail->setCurrentItem(item);
    return item;
}

// Test staffs report to their own slot instead of CalibShapeDrawStateChanged. Drawing one
// therefore starts a measurement and does not mark the calibration as changed, which would block
// the next test.
void QNormalConfigWidget::CreateTestStaffs(CalibAreaItem* area)
{
    AddTestStaffs(m_videoWidget_Calib, area, [this](QShapeLine* staff) {
        connect(staff, &QIShapeBase::DrawStateChanged, this, &QNormalConfigWidget::TestStaffDrawStateChanged);
    });
}

// A null staff asks for a new line still to be drawn, otherwise the line is made from the stored
// one. The length is passed separately because for a new staff it comes from a spin box.
QTreeWidgetItem* QNormalConfigWidget::AddStaff(QTreeWidgetItem* areaItem, double length, int type,
                                               const IvsStaff* staff)
{
    CalibAreaItem* area = CalibAreaOfItem(areaItem);
    if (!area)
        return nullptr;
    QShapeLine* line = NewStaffLine(m_videoWidget_Calib, staff, &type);
    connect(line, &QIShapeBase::DrawStateChanged, this, &QNormalConfigWidget::CalibShapeDrawStateChanged);
    // The line joins the operator as a child of the area's region before its item becomes current,
    // since the slot then hands the line to the operator as the current shape.
    m_calibOperator.AddChildShape(area->pRegion, line);
    QTreeWidgetItem* item =
        AddStaffItem(areaItem, line, type, length, tr("Horizontal Staff%1"), tr("Vertical Staff%1"));
    m_trCalibDetail->setCurrentItem(item);
    return item;
}

void QNormalConfigWidget::on_m_btnAddCalib_clicked()
{
    if (!CheckUI() || m_calibOperator.IsDrawing())
        return;
    // Without scene capabilities the limit is 0, so the click ends in the message and no area is
    // made.
    const int maxAreas = m_pSceneCaps ? m_pSceneCaps->nMaxCalibrateAreas : 0;
    if (m_trCalibDetail->topLevelItemCount() < maxAreas) {
        AddCalibArea(nullptr, 0);
        return;
    }
    ShowIvsMessage(2, tr("Outrun max calib number!"), this);
}

void QNormalConfigWidget::AddStaffToCurrentArea(int type)
{
    if (!CheckUI() || m_calibOperator.IsDrawing())
        return;
    QTreeWidgetItem* current = m_trCalibDetail->currentItem();
    if (!current)
        return;
    // With a staff selected, the new staff goes to the area that holds it, beside the selected
    // one.
    QTreeWidgetItem* areaItem = current->parent() ? current->parent() : current;
    const CalibAreaItem* area = CalibAreaOfItem(areaItem);
    const bool vertical = type == StaffItem::kVertical;
    // Vertical and horizontal staffs are counted separately within the area, so a full set of one
    // kind does not stop the other. At the limit the click is dropped without a message.
    const int count = vertical ? area->nVerStaffCount : area->nHorStaffCount;
    const int limit = vertical ? CalibAreaItem::kMaxVerticalStaffs : CalibAreaItem::kMaxHorizontalStaffs;
    if (count < limit)
        AddStaff(areaItem, (vertical ? m_dspVerRealLength : m_dspHorRealLength)->value(), type, nullptr);
}

void QNormalConfigWidget::on_m_btnAddVerStaff_clicked()
{
    AddStaffToCurrentArea(StaffItem::kVertical);
}

void QNormalConfigWidget::on_m_btnAddHorStaff_clicked()
{
    AddStaffToCurrentArea(StaffItem::kHorizontal);
}

void QNormalConfigWidget::on_m_btnRedrawCalib_clicked()
{
    if (!CheckUI())
        return;
    QTreeWidgetItem* current = m_trCalibDetail->currentItem();
    if (!current)
        return;
    // A selected staff is redrawn alone. A selected area is started over: its staffs go, because
    // they belonged to the old outline, and it gets new test staffs before drawing begins.
    if (current->parent()) {
        m_calibOperator.StartDrawShape(StaffOfItem(current)->pLine);
        return;
    }
    CalibAreaItem* area = CalibAreaOfItem(current);
    // The area is about to get new test staffs, so a test view on it is let go before the old ones
    // are dropped.
    if (m_pTestArea == area)
        m_pTestArea = nullptr;
    DropAreaStaffs(m_calibOperator, area);
    FreeStaffItems(current);
    CreateTestStaffs(area);
    m_calibOperator.StartDrawShape(area->pRegion);
}

void QNormalConfigWidget::on_m_btnDeleteCalib_clicked()
{
    if (!CheckUI())
        return;
    QTreeWidgetItem* current = m_trCalibDetail->currentItem();
    if (!current)
        return;
    // The callback compares addresses and clears m_pTestArea when the deleted area is the one
    // under test. Without it EndTestView and the tree's slot would follow a pointer to an area
    // that is gone.
    DeleteCalibItem(m_calibOperator, m_trCalibDetail, current, tr("Region%1"), tr("Vertical Staff%1"),
                    [this](const QTreeWidgetItem*, const CalibAreaItem* area) {
                        if (m_pTestArea == area)
                            m_pTestArea = nullptr;
                    });
}

void QNormalConfigWidget::CurCalibShapeChanged(QIShapeBase* current, QIShapeBase*)
{
    // The tree's slot sets m_bCalibTreeSelecting while it changes the canvas selection, so that
    // change is not sent back to the tree.
    if (!CheckUI() || m_bCalibTreeSelecting)
        return;
    // A test staff (or nothing) has no item.
    QTreeWidgetItem* item = FindCalibItem(m_trCalibDetail, current);
    // The flag tells the tree's slot that the canvas already has the right shape, and lets the
    // change through even while a shape is being drawn.
    m_bCalibFromOperator = true;
    m_trCalibDetail->setCurrentItem(item);
    m_bCalibFromOperator = false;
}

void QNormalConfigWidget::EndTestView()
{
    CalibAreaItem* area = m_pTestArea;
    if (!area)
        return;
    // The helper needs the area, so m_pTestArea is cleared after it has run.
    EndStaffTestView(m_calibOperator, area);
    m_pTestArea = nullptr;
}

void QNormalConfigWidget::on_m_trCalibDetail_currentItemChanged(QTreeWidgetItem* current, QTreeWidgetItem* previous)
{
    // setCurrentItem calls made to restore the selection re-enter this slot; m_bCalibRestoring
    // makes them pass without touching the canvas.
    if (!m_bReady || m_bCalibRestoring)
        return;
    if (!m_bCalibFromOperator && m_calibOperator.IsDrawing()) {
        // As on the detection tab: the shape being drawn keeps the selection.
        m_bCalibRestoring = true;
        m_trCalibDetail->setCurrentItem(previous);
        m_bCalibRestoring = false;
        // The item waits here until the event loop runs the timer. It may be deleted in the
        // meantime, so the later slot looks it up before using it.
        m_pCalibRestoreItem = previous;
        m_bCalibReselect = true;
        QTimer::singleShot(0, this, &QNormalConfigWidget::on_m_trCalibDetail_itemSelectionChanged);
        return;
    }
    if (current) {
        // Choosing an item while a test staff is on screen ends the test view first. If neither
        // staff is visible, m_pTestArea stays for a later test.
        if (m_pTestArea
            && ((m_pTestArea->pVerTestStaff && m_pTestArea->pVerTestStaff->IsSelfVisible())
                || (m_pTestArea->pHorTestStaff && m_pTestArea->pHorTestStaff->IsSelfVisible())))
            EndTestView();
        CalibAreaItem* area = AreaOfItem(current);
        QIShapeBase* shape = current->parent() ? static_cast<QIShapeBase*>(StaffOfItem(current)->pLine)
                                               : static_cast<QIShapeBase*>(area->pRegion);
        if (!m_bCalibFromOperator) {
            m_bCalibTreeSelecting = true;
            m_calibOperator.SetCurrentShape(shape);
            m_bCalibTreeSelecting = false;
        }
        ShowStaffLengths(area, m_dspHorRealLength, m_dspVerRealLength);
        return;
    }
    // With an area under test, losing the current item changes nothing: the canvas selection and
    // the shown lengths stay. This is the normal case when a test staff, which has no item,
    // becomes current.
    if (!m_pTestArea) {
        if (!m_bCalibFromOperator) {
            m_bCalibTreeSelecting = true;
            m_calibOperator.SetCurrentShape(nullptr);
            m_bCalibTreeSelecting = false;
        }
        ShowStaffLengths(nullptr, m_dspHorRealLength, m_dspVerRealLength);
    }
}

void QNormalConfigWidget::on_m_trCalibDetail_itemSelectionChanged()
{
    // Ordinary selection changes arrive here as well and are ignored. The signal or the timer,
    // whichever comes first, uses up the flag, and the other then does nothing.
    if (!m_bReady || !m_bCalibReselect)
        return;
    m_bCalibReselect = false;
    QTreeWidgetItem* item = m_pCalibRestoreItem;
    m_pCalibRestoreItem = nullptr;
    // A null item is valid and restores the state with nothing current. An item that has left the
    // tree must not be passed on.
    if (item && !TreeHoldsItem(m_trCalibDetail, item))
        return;
    m_bCalibRestoring = true;
    m_trCalibDetail->setCurrentItem(item);
    m_bCalibRestoring = false;
}

void QNormalConfigWidget::CalibShapeDrawStateChanged(eDrawState current, eDrawState)
{
    // These three states mark the calibration as changed, other states leave the flag as it is.
    // StartTestStaff then refuses to run until ClearCalibration or other code resets it.
    if (current == DrawStateReady || current == DrawStateDrawing || current == DrawStateDragging)
        m_bCalibrationChanged = true;
}

void QNormalConfigWidget::StartTestStaff(bool vertical)
{
    if (!CheckUI() || m_calibOperator.IsDrawing() || !CheckCalibration())
        return;
    if (m_bCalibrationChanged) {
        ShowIvsMessage(2, tr("Please save configuration first!"), this);
        return;
    }
    // Without a current item the area of the previous test is kept, so the second test staff can
    // be started after the first one has emptied the tree's selection.
    if (QTreeWidgetItem* current = m_trCalibDetail->currentItem())
        m_pTestArea = AreaOfItem(current);
    CalibAreaItem* area = m_pTestArea;
    if (!area)
        return;
    QShapeLine* staff = vertical ? area->pVerTestStaff : area->pHorTestStaff;
    if (!staff)
        return;
    BeginStaffTestView(m_calibOperator, area, staff);
}

void QNormalConfigWidget::on_m_btnTestVerCalib_clicked()
{
    StartTestStaff(true);
}

void QNormalConfigWidget::on_m_btnTestHorCalib_clicked()
{
    StartTestStaff(false);
}

void QNormalConfigWidget::TestStaffDrawStateChanged(eDrawState current, eDrawState previous)
{
    // The signal does not say which area the staff belongs to, so m_pTestArea supplies it. A null
    // result means there is nothing to report.
    if (const char* fault = MeasureDrawnTestStaff(m_deviceSdk, m_loginHandle, m_channel, m_videoWidget_Calib,
                                                  m_calibOperator, m_pTestArea, current, previous))
        ShowIvsMessage(2, tr(fault), this);
}

bool QNormalConfigWidget::CheckCalibration()
{
    const char* fault = CalibAreasFault(m_calibOperator, m_trCalibDetail);
    if (fault)
        ShowIvsMessage(2, tr(fault), this);
    return !fault;
}

void QNormalConfigWidget::UpdateGlobalConfigUI()
{
    if (!m_pGlobalConfig)
        return;
    m_spJitter->setValue(m_pGlobalConfig->nJitter);
    m_ckDejitter->setChecked(m_pGlobalConfig->nDejitter != 0);
    // Stored areas and staffs pass through the same AddCalibArea and AddStaff as the buttons, so
    // they get the same signals, point limit and test staffs. Their lengths come from the record,
    // not from the spin boxes.
    ShowCalibAreas(
        *m_pGlobalConfig, kMaxRecordCalibAreas, kMaxRecordPoints, m_trCalibDetail, m_calibOperator,
        m_bCalibTreeSelecting, [this](const IvsPoint* points, int count) { return AddCalibArea(points, count); },
        [this](QTreeWidgetItem* areaItem, const IvsStaff& staff) {
            AddStaff(areaItem, staff.fLength, staff.nKind, &staff);
        });
}

void QNormalConfigWidget::GetCalibrationFromUI(IvsAnalyseGlobal* global)
{
    // The record holds 10 areas and 20 staffs per area; areas beyond stay on screen only.
    ReadCalibAreas(m_videoWidget_Calib, m_trCalibDetail, kMaxRecordCalibAreas, global);
}

void QNormalConfigWidget::ClearCalibration()
{
    // The operator lets go of the shapes before the tree items are freed. With m_bCalibReselect
    // reset below, a timer still pending finds nothing to do and does not touch a freed item.
    m_calibOperator.Clear();
    FreeCalibTree(m_trCalibDetail);
    m_bCalibrationChanged = false;
    m_pTestArea = nullptr;
    m_bCalibReselect = false;
    m_pCalibRestoreItem = nullptr;
}

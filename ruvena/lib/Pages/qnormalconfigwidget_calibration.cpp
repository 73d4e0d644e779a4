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
#include "Pages/calibareatree.h"
#include "Pages/calibteststaff.h"
#include "Pages/qnormalconfigwidget.h"
#include "Pages/treeholdsitem.h"
#include "Vudeve/ivsmessage.h"
#include "Vudeve/ivsshapefactory.h"
#include "Vudeve/ivsshapereader.h"
#include "netsdk/ivsanalysecaps.h"
#include "netsdk/ivsanalyseglobal.h"

CalibAreaItem* QNormalConfigWidget::AreaOfItem(QTreeWidgetItem* item) const
{
    if (!item)
        return nullptr;
    return CalibAreaOfItem(item->parent() ? item->parent() : item);
}

QTreeWidgetItem* QNormalConfigWidget::AddCalibArea(const IvsPoint* points, int count)
{
    QShapeRegion* region = CreateRegionShape(m_videoWidget_Calib, points, std::clamp(count, 0, kMaxRecordPoints));
    // No more points than an area of the global record holds.
    region->SetMaxPointCount(kMaxRecordPoints);
    // Areas may neither cross nor lie inside one another.
    region->SetRelation(0);
    region->SetRelationShapes(&m_calibOperator.GetShapeList());
    connect(region, &QIShapeBase::DrawStateChanged, this, &QNormalConfigWidget::CalibShapeDrawStateChanged);
    const int index = m_calibOperator.AddShape(region);
    const QString name = tr("Region%1").arg(index + 1);
    region->SetName(name);

    CalibAreaItem* area = new CalibAreaItem;
    area->pRegion = region;
    CreateTestStaffs(area);
    QTreeWidgetItem* item = new QTreeWidgetItem(QStringList(name));
    SetCalibItemData(item, area);
    m_trCalibDetail->addTopLevelItem(item);
    m_trCalibDetail->setCurrentItem(item);
    return item;
}

void QNormalConfigWidget::CreateTestStaffs(CalibAreaItem* area)
{
    AddTestStaffs(m_videoWidget_Calib, area, [this](QShapeLine* staff) {
        connect(staff, &QIShapeBase::DrawStateChanged, this, &QNormalConfigWidget::TestStaffDrawStateChanged);
    });
}

QTreeWidgetItem* QNormalConfigWidget::AddStaff(QTreeWidgetItem* areaItem, double length, int type,
                                               const IvsStaff* staff)
{
    CalibAreaItem* area = CalibAreaOfItem(areaItem);
    if (!area)
        return nullptr;
    QShapeLine* line = nullptr;
    if (staff) {
        const IvsPoint ends[2] = {{staff->nX1, staff->nY1}, {staff->nX2, staff->nY2}};
        line = CreateLineShape(m_videoWidget_Calib, ends, 2);
        type = staff->nKind;
    } else {
        line = CreateLineShape(m_videoWidget_Calib, nullptr, 0);
    }
    connect(line, &QIShapeBase::DrawStateChanged, this, &QNormalConfigWidget::CalibShapeDrawStateChanged);
    m_calibOperator.AddChildShape(area->pRegion, line);

    QString text;
    if (type == StaffItem::kHorizontal) {
        line->SetMaxPointCount(2);
        ++area->nHorStaffCount;
        area->dHorRealLength = length;
        text = tr("Horizontal Staff%1").arg(area->nHorStaffCount);
    } else if (type == StaffItem::kVertical) {
        MakeVerticalStaff(line);
        line->SetMaxPointCount(2);
        ++area->nVerStaffCount;
        area->dVerRealLength = length;
        text = tr("Vertical Staff%1").arg(area->nVerStaffCount);
    }
    line->SetName(text);
    StaffItem* staffItem = new StaffItem;
    staffItem->nType = type;
    staffItem->dRealLength = length;
    staffItem->pLine = line;
    QTreeWidgetItem* item = new QTreeWidgetItem(QStringList(text));
    SetCalibItemData(item, staffItem);
    areaItem->addChild(item);
    m_trCalibDetail->setCurrentItem(item);
    return item;
}

void QNormalConfigWidget::on_m_btnAddCalib_clicked()
{
    if (!CheckUI() || m_calibOperator.IsDrawing())
        return;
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
    QTreeWidgetItem* areaItem = current->parent() ? current->parent() : current;
    const CalibAreaItem* area = CalibAreaOfItem(areaItem);
    const bool vertical = type == StaffItem::kVertical;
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
    if (current->parent()) {
        m_calibOperator.StartDrawShape(StaffOfItem(current)->pLine);
        return;
    }
    CalibAreaItem* area = CalibAreaOfItem(current);
    if (m_pTestArea == area)
        m_pTestArea = nullptr;
    area->nVerStaffCount = 0;
    area->nHorStaffCount = 0;
    area->pVerTestStaff = nullptr;
    area->pHorTestStaff = nullptr;
    m_calibOperator.RemoveChildShapes(area->pRegion);
    for (QTreeWidgetItem* child : current->takeChildren()) {
        delete StaffOfItem(child);
        delete child;
    }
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
    if (QTreeWidgetItem* areaItem = current->parent()) {
        CalibAreaItem* area = CalibAreaOfItem(areaItem);
        StaffItem* staff = StaffOfItem(current);
        const int type = staff->nType;
        if (type == StaffItem::kHorizontal)
            --area->nHorStaffCount;
        else if (type == StaffItem::kVertical)
            --area->nVerStaffCount;
        // The item's staff is read by the tree look-up that the operator's change signals run, so it
        // lives until its item has left the tree.
        QShapeLine* line = staff->pLine;
        m_calibOperator.RemoveChildShape(area->pRegion, line);
        m_calibOperator.SetCurrentShape(area->pRegion);
        areaItem->removeChild(current);
        delete current;
        delete staff;
        if (type == StaffItem::kVertical)
            RenameVerticalStaffs(areaItem, tr("Vertical Staff%1"));
        return;
    }
    CalibAreaItem* area = CalibAreaOfItem(current);
    // Out of the tree before its data is freed: the handlers that the change of current item runs read it.
    QTreeWidgetItem* taken = m_trCalibDetail->takeTopLevelItem(m_trCalibDetail->indexOfTopLevelItem(current));
    for (int c = 0; c < taken->childCount(); ++c)
        delete StaffOfItem(taken->child(c));
    delete taken;
    QIShapeBase* region = area->pRegion;
    if (m_pTestArea == area)
        m_pTestArea = nullptr;
    delete area;
    m_calibOperator.RemoveShape(region);
    if (m_trCalibDetail->topLevelItemCount() > 0)
        m_trCalibDetail->setCurrentItem(m_trCalibDetail->topLevelItem(0));
    RenameCalibAreas(m_trCalibDetail, tr("Region%1"));
}

void QNormalConfigWidget::CurCalibShapeChanged(QIShapeBase* current, QIShapeBase*)
{
    if (!CheckUI() || m_bCalibTreeSelecting)
        return;
    // A test staff (or nothing) has no item.
    QTreeWidgetItem* item = FindCalibItem(m_trCalibDetail, current);
    m_bCalibFromOperator = true;
    m_trCalibDetail->setCurrentItem(item);
    m_bCalibFromOperator = false;
}

void QNormalConfigWidget::EndTestView()
{
    CalibAreaItem* area = m_pTestArea;
    if (!area)
        return;
    EndStaffTestView(m_calibOperator, area);
    m_pTestArea = nullptr;
}

void QNormalConfigWidget::on_m_trCalibDetail_currentItemChanged(QTreeWidgetItem* current, QTreeWidgetItem* previous)
{
    if (!m_bReady || m_bCalibRestoring)
        return;
    if (!m_bCalibFromOperator && m_calibOperator.IsDrawing()) {
        // As on the detection tab: the shape being drawn keeps the selection.
        m_bCalibRestoring = true;
        m_trCalibDetail->setCurrentItem(previous);
        m_bCalibRestoring = false;
        m_pCalibRestoreItem = previous;
        m_bCalibReselect = true;
        QTimer::singleShot(0, this, &QNormalConfigWidget::on_m_trCalibDetail_itemSelectionChanged);
        return;
    }
    if (current) {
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
    if (!m_bReady || !m_bCalibReselect)
        return;
    m_bCalibReselect = false;
    QTreeWidgetItem* item = m_pCalibRestoreItem;
    m_pCalibRestoreItem = nullptr;
    if (item && !TreeHoldsItem(m_trCalibDetail, item))
        return;
    m_bCalibRestoring = true;
    m_trCalibDetail->setCurrentItem(item);
    m_bCalibRestoring = false;
}

void QNormalConfigWidget::CalibShapeDrawStateChanged(eDrawState current, eDrawState)
{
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
    const bool finished = previous == DrawStateDrawing && (current == DrawStateCompleted || current == DrawStateIdle);
    const bool dragged = previous == DrawStateDragging && current == DrawStateSelected;
    if (!(finished || dragged) || !m_pTestArea)
        return;
    QIShapeBase* shape = m_calibOperator.GetCurrentShape();
    const int kind = TestStaffKind(m_pTestArea, shape);
    if (kind < 0)
        return;
    double length = 0.0;
    const StaffTestResult result =
        MeasureTestStaff(m_deviceSdk, m_loginHandle, m_channel, m_videoWidget_Calib, shape, kind, &length);
    if (result == StaffTestResult::kFailed)
        ShowIvsMessage(2, tr("Test Calibrate Failed!"), this);
    else if (result == StaffTestResult::kMeasured && length == 0.0)
        ShowIvsMessage(2, tr("Test Calibrate Failed! Please modify staff!"), this);
}

bool QNormalConfigWidget::CheckCalibration()
{
    if (m_calibOperator.IsDrawing() || m_calibOperator.HasIncompleteShape()) {
        ShowIvsMessage(2, tr("Please complete calibration drawing!"), this);
        return false;
    }
    for (int i = 0; i < m_trCalibDetail->topLevelItemCount(); ++i) {
        const CalibAreaItem* area = CalibAreaOfItem(m_trCalibDetail->topLevelItem(i));
        const bool verticalOk = area->nVerStaffCount == CalibAreaItem::kMaxVerticalStaffs;
        const bool horizontalOk = area->nHorStaffCount == CalibAreaItem::kMaxHorizontalStaffs;
        if (verticalOk && horizontalOk)
            continue;
        if (!verticalOk && !horizontalOk)
            ShowIvsMessage(2, tr("Please Draw 3 Vertical Staff And 1 Horizontal Staff!"), this);
        else if (!verticalOk)
            ShowIvsMessage(2, tr("Please Draw 3 Vertical Staff!"), this);
        else
            ShowIvsMessage(2, tr("Please Draw 1 Horizontal Staff!"), this);
        return false;
    }
    return true;
}

void QNormalConfigWidget::UpdateGlobalConfigUI()
{
    if (!m_pGlobalConfig)
        return;
    m_spJitter->setValue(m_pGlobalConfig->nJitter);
    m_ckDejitter->setChecked(m_pGlobalConfig->nDejitter != 0);
    const int areas = std::clamp(m_pGlobalConfig->nCalibrateAreaCount, 0, kMaxRecordCalibAreas);
    for (int i = 0; i < areas; ++i) {
        const IvsCalibrateArea& record = m_pGlobalConfig->calibrateAreas[i];
        QTreeWidgetItem* areaItem = AddCalibArea(record.points, std::clamp(record.nPointCount, 0, kMaxRecordPoints));
        const int staffs = std::clamp(record.nStaffCount, 0, kIvsMaxStaffs);
        for (int s = 0; s < staffs; ++s)
            AddStaff(areaItem, record.staffs[s].fLength, record.staffs[s].nKind, &record.staffs[s]);
    }
    if (areas > 0) {
        QTreeWidgetItem* first = m_trCalibDetail->topLevelItem(0);
        m_trCalibDetail->setCurrentItem(first);
        m_bCalibTreeSelecting = true;
        m_calibOperator.SetCurrentShape(CalibAreaOfItem(first)->pRegion);
        m_bCalibTreeSelecting = false;
        m_trCalibDetail->expandAll();
    }
}

void QNormalConfigWidget::GetCalibrationFromUI(IvsAnalyseGlobal* global)
{
    // The record holds 10 areas and 20 staffs per area; areas beyond stay on screen only.
    ReadCalibAreas(m_videoWidget_Calib, m_trCalibDetail, kMaxRecordCalibAreas, global);
}

void QNormalConfigWidget::ClearCalibration()
{
    m_calibOperator.Clear();
    FreeCalibTree(m_trCalibDetail);
    m_bCalibrationChanged = false;
    m_pTestArea = nullptr;
    m_bCalibReselect = false;
    m_pCalibRestoreItem = nullptr;
}

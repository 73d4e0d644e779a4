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
#include "Pages/qnormalconfigwidget.h"
#include "Vudeve/ivsmessage.h"
#include "Vudeve/ivsshapefactory.h"
#include "Vudeve/ivsshapereader.h"
#include "netsdk/ivsanalysecaps.h"
#include "netsdk/ivsanalyseglobal.h"
#include "netsdk/ivsdevicemethod.h"

namespace {
constexpr int kTestCalibrateWaitMs = 1000;
} // namespace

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
    if (!area || !area->pRegion)
        return;
    QShapeLine* vertical = CreateLineShape(m_videoWidget_Calib, nullptr, 0);
    vertical->SetVisible(false);
    vertical->SetMaxPointCount(2);
    MakeVerticalStaff(vertical);
    QShapeLine* horizontal = CreateLineShape(m_videoWidget_Calib, nullptr, 0);
    horizontal->SetVisible(false);
    horizontal->SetMaxPointCount(2);
    connect(vertical, &QIShapeBase::DrawStateChanged, this, &QNormalConfigWidget::TestStaffDrawStateChanged);
    connect(horizontal, &QIShapeBase::DrawStateChanged, this, &QNormalConfigWidget::TestStaffDrawStateChanged);
    // Directly, not through the operator: they are drawn only when a test asks for them.
    area->pRegion->AddChildShape(vertical);
    area->pRegion->AddChildShape(horizontal);
    area->pVerTestStaff = vertical;
    area->pHorTestStaff = horizontal;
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
            RenumberVerticalStaffs(areaItem);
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
    RenumberCalibAreas();
}

void QNormalConfigWidget::RenumberCalibAreas()
{
    for (int i = 0; i < m_trCalibDetail->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = m_trCalibDetail->topLevelItem(i);
        const QString name = tr("Region%1").arg(i + 1);
        item->setText(0, name);
        CalibAreaOfItem(item)->pRegion->SetName(name);
    }
}

void QNormalConfigWidget::RenumberVerticalStaffs(QTreeWidgetItem* areaItem)
{
    int n = 0;
    for (int i = 0; i < areaItem->childCount(); ++i) {
        QTreeWidgetItem* child = areaItem->child(i);
        StaffItem* staff = StaffOfItem(child);
        if (staff->nType != StaffItem::kVertical)
            continue;
        const QString name = tr("Vertical Staff%1").arg(++n);
        child->setText(0, name);
        staff->pLine->SetName(name);
    }
}

QTreeWidgetItem* QNormalConfigWidget::FindCalibItem(QIShapeBase* shape) const
{
    if (!shape)
        return nullptr;
    for (int i = 0; i < m_trCalibDetail->topLevelItemCount(); ++i) {
        QTreeWidgetItem* top = m_trCalibDetail->topLevelItem(i);
        CalibAreaItem* area = CalibAreaOfItem(top);
        if (area->pRegion == shape)
            return top;
        if (shape->GetParentShape() != area->pRegion)
            continue;
        for (int c = 0; c < top->childCount(); ++c)
            if (StaffOfItem(top->child(c))->pLine == shape)
                return top->child(c);
    }
    return nullptr;
}

void QNormalConfigWidget::CurCalibShapeChanged(QIShapeBase* current, QIShapeBase*)
{
    if (!CheckUI() || m_bCalibTreeSelecting)
        return;
    // A test staff (or nothing) has no item.
    QTreeWidgetItem* item = FindCalibItem(current);
    m_bCalibFromOperator = true;
    m_trCalibDetail->setCurrentItem(item);
    m_bCalibFromOperator = false;
}

void QNormalConfigWidget::EndTestView()
{
    CalibAreaItem* area = m_pTestArea;
    if (!area)
        return;
    for (QIShapeBase* shape : m_calibOperator.GetShapeList())
        shape->SetVisible(true);
    area->pRegion->SetChildrenVisible(true);
    for (QShapeLine* staff : {area->pVerTestStaff, area->pHorTestStaff}) {
        if (!staff)
            continue;
        staff->SetVisible(false);
        staff->Reset();
        staff->SetDrawState(DrawStateIdle);
    }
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
        m_dspHorRealLength->setValue(area->dHorRealLength);
        m_dspHorRealLength->setEnabled(area->nHorStaffCount == 0);
        m_dspVerRealLength->setValue(area->dVerRealLength);
        m_dspVerRealLength->setEnabled(area->nVerStaffCount == 0);
        return;
    }
    if (!m_pTestArea) {
        if (!m_bCalibFromOperator) {
            m_bCalibTreeSelecting = true;
            m_calibOperator.SetCurrentShape(nullptr);
            m_bCalibTreeSelecting = false;
        }
        m_dspHorRealLength->setEnabled(true);
        m_dspVerRealLength->setEnabled(true);
        m_dspHorRealLength->setValue(1.0);
        m_dspVerRealLength->setValue(1.0);
    }
}

void QNormalConfigWidget::on_m_trCalibDetail_itemSelectionChanged()
{
    if (!m_bReady || !m_bCalibReselect)
        return;
    m_bCalibReselect = false;
    QTreeWidgetItem* item = m_pCalibRestoreItem;
    m_pCalibRestoreItem = nullptr;
    if (item && !TreeHolds(m_trCalibDetail, item))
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
    for (QIShapeBase* shape : m_calibOperator.GetShapeList())
        if (shape != area->pRegion)
            shape->SetVisible(false);
    area->pRegion->SetChildrenVisible(false);
    staff->SetVisible(true);
    staff->SetName(QString());
    m_calibOperator.StartDrawShape(staff);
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
    int kind = -1;
    if (shape && shape == m_pTestArea->pHorTestStaff)
        kind = 0;
    else if (shape && shape == m_pTestArea->pVerTestStaff)
        kind = 1;
    if (kind < 0)
        return;

    IvsPoint points[kMaxRecordPoints + 1];
    int count = 0;
    GetShapePoints(m_videoWidget_Calib, shape, points, &count);
    if (count < 2)
        return;
    IvsTestCalibrateIn request;
    request.nSize = sizeof(IvsTestCalibrateIn);
    request.start.nX = static_cast<int16_t>(points[0].nX);
    request.start.nY = static_cast<int16_t>(points[0].nY);
    request.end.nX = static_cast<int16_t>(points[1].nX);
    request.end.nY = static_cast<int16_t>(points[1].nY);
    request.nKind = kind;
    IvsTestCalibrateOut reply;
    reply.nSize = sizeof(IvsTestCalibrateOut);
    if (!m_deviceSdk.CallDeviceMethod(m_loginHandle, m_channel, "devVideoAnalyse.testCalibrateWithScreenPoints",
                                      &request, &reply, kTestCalibrateWaitMs)) {
        ShowIvsMessage(2, tr("Test Calibrate Failed!"), this);
        return;
    }
    shape->SetName(QStringLiteral("%1").arg(reply.dLength));
    if (reply.dLength == 0.0)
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

void QNormalConfigWidget::GetStaffFromUI(QTreeWidgetItem* areaItem, int childIndex, IvsStaff* staff)
{
    StaffItem* item = StaffOfItem(areaItem ? areaItem->child(childIndex) : nullptr);
    if (!item || !staff)
        return;
    staff->nKind = item->nType;
    staff->fLength = static_cast<float>(item->dRealLength);
    IvsPoint points[kMaxRecordPoints + 1];
    int count = 0;
    GetShapePoints(m_videoWidget_Calib, item->pLine, points, &count);
    if (count >= 2) {
        staff->nX1 = points[0].nX;
        staff->nY1 = points[0].nY;
        staff->nX2 = points[1].nX;
        staff->nY2 = points[1].nY;
    }
}

void QNormalConfigWidget::GetCalibrationFromUI(IvsAnalyseGlobal* global)
{
    global->nCalibrateAreaCount = 0;
    for (IvsCalibrateArea& area : global->calibrateAreas)
        area = IvsCalibrateArea();
    // The record holds 10 areas and 20 staffs per area; areas beyond stay on screen only.
    const int areas = std::min(m_trCalibDetail->topLevelItemCount(), kMaxRecordCalibAreas);
    for (int i = 0; i < areas; ++i) {
        QTreeWidgetItem* item = m_trCalibDetail->topLevelItem(i);
        IvsCalibrateArea& record = global->calibrateAreas[i];
        IvsPoint points[kMaxRecordPoints + 1];
        int count = 0;
        GetPolygonPoints(m_videoWidget_Calib, CalibAreaOfItem(item)->pRegion, points, &count);
        count = std::clamp(count, 0, kMaxRecordPoints);
        std::copy(points, points + count, record.points);
        record.nPointCount = count;
        record.nSaved = 1;
        const int staffs = std::min(item->childCount(), kIvsMaxStaffs);
        for (int s = 0; s < staffs; ++s) {
            GetStaffFromUI(item, s, &record.staffs[s]);
            ++record.nStaffCount;
        }
        ++global->nCalibrateAreaCount;
    }
}

void QNormalConfigWidget::ClearCalibration()
{
    m_calibOperator.Clear();
    while (m_trCalibDetail && m_trCalibDetail->topLevelItemCount() > 0) {
        QTreeWidgetItem* top = m_trCalibDetail->takeTopLevelItem(0);
        for (int c = 0; c < top->childCount(); ++c)
            delete StaffOfItem(top->child(c));
        CalibAreaItem* area = CalibAreaOfItem(top);
        if (area) {
            area->pRegion->ClearChildShapes();
            delete area->pRegion;
            delete area;
        }
        delete top;
    }
    m_bCalibrationChanged = false;
    m_pTestArea = nullptr;
    m_bCalibReselect = false;
    m_pCalibRestoreItem = nullptr;
}

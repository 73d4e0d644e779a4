// The calibration-area tab of the master-slave editor: areas on the master picture with three vertical and
// one horizontal staff each, saved on their own and tested against the device with a test line; and the
// scene part of the global configuration (scene type, jitter, dejitter).
#include <algorithm>
#include <cstring>

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLayout>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidget>

#include "Drawing/qdrawwidget.h"
#include "Drawing/qshapeline.h"
#include "Drawing/qshaperegion.h"
#include "MasterSlave/qivsmasterslaveconfigwidget.h"
#include "Pages/calibareaedits.h"
#include "Pages/calibareatree.h"
#include "Pages/calibteststaff.h"
#include "Pages/treeholdsitem.h"
#include "Vudeve/ivsmessage.h"
#include "Vudeve/ivsshapefactory.h"
#include "Vudeve/ivsshapereader.h"
#include "Vudeve/ivswidgethelpers.h"
#include "netsdk/ivsanalysecaps.h"
#include "netsdk/ivsanalyseglobal.h"

namespace {
constexpr int kSaveGlobalWaitMs = 7000;
constexpr int kSceneTypeBytes = 128;

// The area item of a tree item: the item itself or its parent.
QTreeWidgetItem* AreaItemOf(QTreeWidgetItem* item)
{
    return item && item->parent() ? item->parent() : item;
}

// A staff test shows one of the area's test lines.
bool StaffTestActive(const QTreeWidgetItem* testArea)
{
    const CalibAreaItem* area = CalibAreaOfItem(testArea);
    return area
           && ((area->pVerTestStaff && area->pVerTestStaff->IsVisible())
               || (area->pHorTestStaff && area->pHorTestStaff->IsVisible()));
}

// Lays out a widget and then its children with the sizes it has now: a widget that was never shown keeps
// the layout of the size it was built with until it is.
void LayOutNow(QWidget* widget)
{
    if (QLayout* layout = widget->layout()) {
        layout->invalidate();
        layout->setGeometry(widget->testAttribute(Qt::WA_LayoutOnEntireRect) ? widget->rect()
                                                                               : widget->contentsRect());
    }
    for (QWidget* child : widget->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (!child->isWindow())
            LayOutNow(child);
}

// The tab pages not shown yet given the shown page's geometry and laid out: their canvases then have the
// size they will be shown at, and shapes built there from device points keep their place (a canvas keeps
// shapes in its own pixels).
void FitHiddenPages(QTabWidget* tabs)
{
    QWidget* shown = tabs ? tabs->currentWidget() : nullptr;
    if (!shown)
        return;
    for (int i = 0; i < tabs->count(); ++i) {
        QWidget* page = tabs->widget(i);
        if (page == shown)
            continue;
        page->ensurePolished();
        page->setGeometry(shown->geometry());
        LayOutNow(page);
    }
}
} // namespace

QTreeWidgetItem* QIvsMasterSlaveConfigWidget::AddCalibArea(const IvsPoint* points, int count)
{
    QShapeRegion* region = CreateRegionShape(m_videoWidget_Calib, points, std::clamp(count, 0, kMaxRecordPoints));
    connect(region, &QIShapeBase::DrawStateChanged, this, &QIvsMasterSlaveConfigWidget::CalibShapeDrawStateChanged);
    QTreeWidgetItem* item = NewCalibAreaItem(m_calibOperator, region, tr("Region%1"));
    AddTestLines(item);
    m_trCalibDetail->addTopLevelItem(item);
    MakeNewCalibItemCurrent(item);
    return item;
}

void QIvsMasterSlaveConfigWidget::AddTestLines(QTreeWidgetItem* areaItem)
{
    AddTestStaffs(m_videoWidget_Calib, CalibAreaOfItem(areaItem), [this](QShapeLine* line) {
        connect(line, &QIShapeBase::DrawStateChanged, this, &QIvsMasterSlaveConfigWidget::TestStaffDrawStateChanged);
    });
}

void QIvsMasterSlaveConfigWidget::MakeNewCalibItemCurrent(QTreeWidgetItem* item)
{
    // A new area or staff is not drawn yet: its item becomes current as if its shape had been chosen on the
    // canvas, so that the refusal to leave an unfinished drawing does not send the tree back.
    m_bCalibFromOperator = true;
    m_trCalibDetail->setCurrentItem(item);
    m_bCalibFromOperator = false;
}

QTreeWidgetItem* QIvsMasterSlaveConfigWidget::AddStaff(QTreeWidgetItem* areaItem, double length, int kind,
                                                       const IvsStaff* staff)
{
    CalibAreaItem* area = CalibAreaOfItem(areaItem);
    if (!area)
        return nullptr;
    QShapeLine* line = NewStaffLine(m_videoWidget_Calib, staff, &kind);
    connect(line, &QIShapeBase::DrawStateChanged, this, &QIvsMasterSlaveConfigWidget::CalibShapeDrawStateChanged);
    m_calibOperator.AddChildShape(area->pRegion, line);
    // Two points for a staff of any kind, one the editor does not know included.
    line->SetMaxPointCount(2);
    QTreeWidgetItem* item =
        AddStaffItem(areaItem, line, kind, length, tr("Horizontal Staff%1"), tr("Vertical Staff%1"));
    MakeNewCalibItemCurrent(item);
    return item;
}

void QIvsMasterSlaveConfigWidget::ShowScene()
{
    FitHiddenPages(m_tabMainWidget);
    const IvsAnalyseGlobal* global = m_config.Global();
    const QString sceneType =
        QString::fromLocal8Bit(global->szSceneType, int(strnlen(global->szSceneType, kSceneTypeBytes)));
    const int index = m_cmbSceneType->findData(sceneType);
    m_bSceneComboReady = false;
    if (index >= 0)
        m_cmbSceneType->setCurrentIndex(index);
    m_bSceneComboReady = true;
    if (index < 0)
        return;

    m_spJitter->setValue(global->nJitter);
    m_ckDejitter->setChecked(global->nDejitter != 0);
    ShowCalibAreas(
        *global, kMaxRecordCalibAreas, kMaxRecordPoints, m_trCalibDetail, m_calibOperator, m_bCalibTreeHandling,
        [this](const IvsPoint* points, int count) { return AddCalibArea(points, count); },
        [this](QTreeWidgetItem* areaItem, const IvsStaff& staff) {
            AddStaff(areaItem, double(staff.fLength), staff.nKind, &staff);
        });
}

void QIvsMasterSlaveConfigWidget::GetGlobalFromUI()
{
    IvsAnalyseGlobal* global = m_config.Global();
    std::memset(global->szSceneType, 0, sizeof(global->szSceneType));
    CopyTextToField(m_cmbSceneType->currentData().toString(), global->szSceneType, kSceneTypeBytes);
    global->nJitter = m_spJitter->value();
    global->nDejitter = m_ckDejitter->isChecked() ? 1 : 0;

    ReadCalibAreas(m_videoWidget_Calib, m_trCalibDetail, kMaxRecordCalibAreas, global);
}

bool QIvsMasterSlaveConfigWidget::CheckCalibration()
{
    const char* fault = CalibAreasFault(m_calibOperator, m_trCalibDetail);
    if (fault)
        ShowIvsMessage(2, tr(fault), parentWidget());
    return !fault;
}

void QIvsMasterSlaveConfigWidget::ClearCalibration()
{
    m_calibOperator.Clear();
    m_bCalibFromOperator = true;
    FreeCalibTree(m_trCalibDetail);
    m_bCalibFromOperator = false;
    m_bCalibUnsaved = false;
    m_pTestArea = nullptr;
    m_bCalibReselect = false;
    m_pCalibRestoreItem = nullptr;
}

// ---- buttons ----------------------------------------------------------------------------------------------

void QIvsMasterSlaveConfigWidget::on_m_btnAddCalib_clicked()
{
    if (!CheckUI() || m_calibOperator.IsDrawing() || m_calibOperator.HasIncompleteShape())
        return;
    const int maxAreas = m_sceneCaps ? m_sceneCaps->nMaxCalibrateAreas : 0;
    if (m_trCalibDetail->topLevelItemCount() < maxAreas) {
        AddCalibArea(nullptr, 0);
        return;
    }
    ShowIvsMessage(2, tr("Outrun max calib number!"), parentWidget());
}

void QIvsMasterSlaveConfigWidget::on_m_btnAddVerStaff_clicked()
{
    if (!CheckUI() || m_calibOperator.IsDrawing() || m_calibOperator.HasIncompleteShape())
        return;
    QTreeWidgetItem* areaItem = AreaItemOf(m_trCalibDetail->currentItem());
    const CalibAreaItem* area = CalibAreaOfItem(areaItem);
    if (area && area->nVerStaffCount < CalibAreaItem::kMaxVerticalStaffs)
        AddStaff(areaItem, m_dspVerRealLength->value(), StaffItem::kVertical, nullptr);
}

void QIvsMasterSlaveConfigWidget::on_m_btnAddHorStaff_clicked()
{
    if (!CheckUI() || m_calibOperator.IsDrawing() || m_calibOperator.HasIncompleteShape())
        return;
    QTreeWidgetItem* areaItem = AreaItemOf(m_trCalibDetail->currentItem());
    const CalibAreaItem* area = CalibAreaOfItem(areaItem);
    if (area && area->nHorStaffCount < CalibAreaItem::kMaxHorizontalStaffs)
        AddStaff(areaItem, m_dspHorRealLength->value(), StaffItem::kHorizontal, nullptr);
}

void QIvsMasterSlaveConfigWidget::on_m_btnRedrawCalib_clicked()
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
    if (m_pTestArea == current)
        m_pTestArea = nullptr;
    DropAreaStaffs(m_calibOperator, area);
    if (m_pCalibRestoreItem && m_pCalibRestoreItem->parent() == current)
        m_pCalibRestoreItem = nullptr;
    m_bCalibFromOperator = true;
    FreeStaffItems(current);
    m_bCalibFromOperator = false;
    AddTestLines(current);
    m_calibOperator.StartDrawShape(area->pRegion);
}

void QIvsMasterSlaveConfigWidget::on_m_btnDeleteCalib_clicked()
{
    if (!CheckUI())
        return;
    QTreeWidgetItem* current = m_trCalibDetail->currentItem();
    if (!current)
        return;
    DeleteCalibItem(m_calibOperator, m_trCalibDetail, current, tr("Region%1"), tr("Vertical Staff%1"),
                    [this](const QTreeWidgetItem* taken, const CalibAreaItem*) {
                        if (m_pTestArea == taken)
                            m_pTestArea = nullptr;
                        if (m_pCalibRestoreItem == taken
                            || (m_pCalibRestoreItem && m_pCalibRestoreItem->parent() == taken))
                            m_pCalibRestoreItem = nullptr;
                    });
}

void QIvsMasterSlaveConfigWidget::on_m_btnSaveCalib_clicked()
{
    if (!CheckUI() || !CheckCalibration())
        return;
    GetGlobalFromUI();
    if (m_config.WriteGlobal(m_deviceSdk, m_login, m_channel, kSaveGlobalWaitMs)) {
        m_bCalibUnsaved = false;
        ShowIvsMessage(1, tr("Save Calibration Success!"), parentWidget());
    } else {
        ShowIvsMessage(1, tr("Save Calibration Failed!"), parentWidget());
    }
}

// ---- the staff test ---------------------------------------------------------------------------------------

void QIvsMasterSlaveConfigWidget::on_m_btnTestVerCalib_clicked()
{
    StartStaffTest(true);
}

void QIvsMasterSlaveConfigWidget::on_m_btnTestHorCalib_clicked()
{
    StartStaffTest(false);
}

void QIvsMasterSlaveConfigWidget::StartStaffTest(bool vertical)
{
    if (!CheckUI() || m_calibOperator.IsDrawing() || m_calibOperator.HasIncompleteShape())
        return;
    if (!CheckCalibration())
        return;
    if (m_bCalibUnsaved) {
        ShowIvsMessage(2, tr("Please save calibration first!"), parentWidget());
        return;
    }
    if (QTreeWidgetItem* current = m_trCalibDetail->currentItem())
        m_pTestArea = AreaItemOf(current);
    CalibAreaItem* area = CalibAreaOfItem(m_pTestArea);
    if (!area)
        return;
    QShapeLine* line = vertical ? area->pVerTestStaff : area->pHorTestStaff;
    if (!line)
        return;
    BeginStaffTestView(m_calibOperator, area, line);
}

void QIvsMasterSlaveConfigWidget::EndStaffTest()
{
    CalibAreaItem* area = CalibAreaOfItem(m_pTestArea);
    if (!area)
        return;
    EndStaffTestView(m_calibOperator, area);
    m_pTestArea = nullptr;
}

void QIvsMasterSlaveConfigWidget::TestStaffDrawStateChanged(eDrawState current, eDrawState previous)
{
    if (const char* fault = MeasureDrawnTestStaff(m_deviceSdk, m_login, m_channel, m_videoWidget_Calib,
                                                  m_calibOperator, CalibAreaOfItem(m_pTestArea), current, previous))
        ShowIvsMessage(2, tr(fault), parentWidget());
}

// ---- tree and canvas --------------------------------------------------------------------------------------

void QIvsMasterSlaveConfigWidget::CurCalibShapeChanged(QIShapeBase* current, QIShapeBase*)
{
    if (!CheckUI() || m_bCalibTreeHandling)
        return;
    // A test line (or nothing) has no item.
    QTreeWidgetItem* item = FindCalibItem(m_trCalibDetail, current);
    m_bCalibFromOperator = true;
    m_trCalibDetail->setCurrentItem(item);
    m_bCalibFromOperator = false;
}

void QIvsMasterSlaveConfigWidget::on_m_trCalibDetail_currentItemChanged(QTreeWidgetItem* current,
                                                                       QTreeWidgetItem* previous)
{
    if (!IsReady() || !m_bCalibTreeEnabled || !CheckUI())
        return;
    if (!m_bCalibFromOperator && (m_calibOperator.IsDrawing() || m_calibOperator.HasIncompleteShape())) {
        // The shape being drawn keeps the selection: the previous item comes back, and once the view has
        // settled its own selection it is made current once more.
        m_bCalibTreeEnabled = false;
        m_trCalibDetail->setCurrentItem(previous);
        m_bCalibTreeEnabled = true;
        m_pCalibRestoreItem = previous;
        m_bCalibReselect = true;
        QTimer::singleShot(0, this, &QIvsMasterSlaveConfigWidget::on_m_trCalibDetail_itemSelectionChanged);
        return;
    }
    m_bCalibTreeHandling = true;
    if (current) {
        if (StaffTestActive(m_pTestArea))
            EndStaffTest();
        QTreeWidgetItem* areaItem = AreaItemOf(current);
        const CalibAreaItem* area = CalibAreaOfItem(areaItem);
        QIShapeBase* shape = current->parent() ? static_cast<QIShapeBase*>(StaffOfItem(current)->pLine)
                                               : static_cast<QIShapeBase*>(area->pRegion);
        if (!m_bCalibFromOperator)
            m_calibOperator.SetCurrentShape(shape);
        ShowStaffLengths(area, m_dspHorRealLength, m_dspVerRealLength);
    } else if (!m_pTestArea) {
        if (!m_bCalibFromOperator)
            m_calibOperator.SetCurrentShape(nullptr);
        ShowStaffLengths(nullptr, m_dspHorRealLength, m_dspVerRealLength);
    }
    m_bCalibTreeHandling = false;
}

void QIvsMasterSlaveConfigWidget::on_m_trCalibDetail_itemSelectionChanged()
{
    if (!IsReady() || !m_bCalibReselect)
        return;
    m_bCalibReselect = false;
    QTreeWidgetItem* item = m_pCalibRestoreItem;
    m_pCalibRestoreItem = nullptr;
    if (item && !TreeHoldsItem(m_trCalibDetail, item))
        return;
    m_bCalibTreeEnabled = false;
    m_trCalibDetail->setCurrentItem(item);
    m_bCalibTreeEnabled = true;
}

void QIvsMasterSlaveConfigWidget::CalibShapeDrawStateChanged(eDrawState current, eDrawState)
{
    if (current == DrawStateReady || current == DrawStateDrawing || current == DrawStateDragging)
        m_bCalibUnsaved = true;
}

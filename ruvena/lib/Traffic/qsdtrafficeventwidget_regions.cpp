// The calibration area with its staffs and test, the detect region with its exclude regions and the
// reference sizes of a scene, read from and written to the global and module records.
#include "Traffic/qsdtrafficeventwidget.h"

#include <algorithm>

#include <QDoubleSpinBox>
#include <QTableWidget>
#include <QTreeWidget>

#include "Drawing/qdrawwidget.h"
#include "Drawing/qshapeimitater.h"
#include "Drawing/qshapeline.h"
#include "Drawing/qshaperectangular.h"
#include "Drawing/qshaperegion.h"
#include "Pages/calibteststaff.h"
#include "Pages/recordpolygon.h"
#include "Records/ivsrecordprep.h"
#include "Traffic/detectregiontree.h"
#include "Traffic/modulefilterdefaults.h"
#include "Traffic/moduleregions.h"
#include "Traffic/referencesizes.h"
#include "Vudeve/ivsmessage.h"
#include "Vudeve/ivsshapefactory.h"
#include "Vudeve/ivsshapereader.h"
#include "netsdk/ivsanalyseglobal.h"
#include "netsdk/ivsanalysemodule.h"

namespace {
constexpr int kTestCalibrateWaitMs = 1000;
constexpr int kStaffHorizontal = 1;
constexpr int kStaffVertical = 2;
// Room for every point a shape may hold, its closing point included.
constexpr int kPointRoom = 64;

// Counts from a record are limited before they index its point array: -1 becomes 0, and a count
// above kIvsMaxShapePoints becomes that maximum.
int RecordPointCount(int count)
{
    return std::clamp(count, 0, int(kIvsMaxShapePoints));
}
} // namespace

// --- calibration ---------------------------------------------------------------------------------------

SDTrafficCalibration* QSDTrafficEventWidget::CreateCalibration(const IvsCalibrateArea* area)
{
    // A null area gives an empty area to be drawn, with the default lengths of
    // SDTrafficCalibration. Either way the calibration gets its area and a hidden test staff, and
    // the caller has to put it into m_calibrations.
    SDTrafficCalibration* calibration = new SDTrafficCalibration;
    if (area) {
        calibration->pArea = CreateRegionShape(m_videoWidget_Calib, area->points, RecordPointCount(area->nPointCount));
        bool horizontal = false;
        bool vertical = false;
        // Staffs are told apart by kind, not by position, and the first of each kind counts. With
        // the kinds 1, 2, 1 the first sets the horizontal length, the second the vertical one, and
        // the third is ignored. A kind that is absent leaves its default length.
        for (int i = 0; i < std::clamp(area->nStaffCount, 0, int(kIvsMaxStaffs)); ++i) {
            const IvsStaff& staff = area->staffs[i];
            if (staff.nKind == kStaffHorizontal && !horizontal) {
                calibration->dHorLength = staff.fLength;
                horizontal = true;
            } else if (staff.nKind == kStaffVertical && !vertical) {
                calibration->dVerLength = staff.fLength;
                vertical = true;
            }
        }
    } else {
        calibration->pArea = CreateRegionShape(m_videoWidget_Calib, nullptr, 0);
    }
    // Minimum and maximum are both 4, so the area is complete with exactly four points.
    calibration->pArea->SetMaxPointCount(4);
    calibration->pArea->SetMinPointCount(4);
    calibration->pArea->SetTexts(10, 0, {tr("Length"), tr("Width")});
    connect(calibration->pArea, &QIShapeBase::DrawStateChanged, this,
            &QSDTrafficEventWidget::CalibShapeDrawStateChanged);
    calibration->pTestStaff = CreateLineShape(m_videoWidget_Calib, nullptr, 0);
    // The staff appears only during a test: on_m_btnTestCalib_clicked shows it, and selecting the
    // area hides it again.
    calibration->pTestStaff->SetVisible(false);
    calibration->pTestStaff->SetMaxPointCount(2);
    connect(calibration->pTestStaff, &QIShapeBase::DrawStateChanged, this,
            &QSDTrafficEventWidget::TestStaffDrawStateChanged);
    // Built on the host's load thread: the shapes live on the page's thread like the page.
    if (calibration->pArea->thread() != thread()) {
        // Both shapes were made one after the other on the same thread, so the test on the area
        // answers for the staff too. The connections made above stay valid, since Qt picks direct
        // or queued delivery when a signal is emitted.
        calibration->pArea->moveToThread(thread());
        calibration->pTestStaff->moveToThread(thread());
    }
    return calibration;
}

void QSDTrafficEventWidget::LoadCalibrations(const IvsAnalyseGlobal* global)
{
    if (!CheckUI() || !global)
        return;
    // The loop ends at the first index without a scene, where RecordScenePreset gives 0. The first
    // scene reads the record's own calibrateAreas, a later one its entry in calibrationList: the
    // third scene has n = 3 and reads entry 1.
    for (int n = 1; RecordScenePreset(n - 1) > 0; ++n) {
        const int preset = RecordScenePreset(n - 1);
        const IvsCalibrateArea* area = nullptr;
        if (n == 1) {
            if (global->nCalibrateAreaCount != 0)
                area = &global->calibrateAreas[0];
        } else if (const auto* entry = ListEntryAt<IvsSceneCalibration>(global->calibrationList, n - 2);
                   entry && entry->nAreaCount != 0) {
            area = &entry->areas[0];
        }
        delete m_calibrations.take(preset);
        // A scene without a stored area gets a null entry, which ShowCalibration shows as empty
        // and the add button takes as free.
        m_calibrations.insert(preset, area ? CreateCalibration(area) : nullptr);
        // What was just loaded equals the device's state, so the test is allowed until the area is
        // drawn or dragged.
        m_calibChanged.insert(preset, false);
    }
}

void QSDTrafficEventWidget::ShowCalibration()
{
    // Clear leaves the shapes alive, as m_calibrations owns them. The lengths fall back to 1.0 so
    // that a scene without calibration does not show those of the scene before. setValue does not
    // emit editingFinished, so nothing is written back into a calibration here.
    m_operators[kOpCalib].Clear();
    m_dspVerRealLength->setValue(1.0);
    m_dspHorRealLength->setValue(1.0);
    SDTrafficCalibration* calibration = m_calibrations.value(m_nCurrentScene, nullptr);
    if (!calibration)
        return;
    m_operators[kOpCalib].AddShape(calibration->pArea);
    // The redraw button works only while the area is the current shape.
    m_operators[kOpCalib].SetCurrentShape(calibration->pArea);
    // Both ends go to the origin and the staff is hidden, so the line of an earlier test does not
    // come back with the scene.
    calibration->pTestStaff->SetLinePoints({QPoint(0, 0), QPoint(0, 0)});
    calibration->pTestStaff->SetVisible(false);
    m_operators[kOpCalib].AddShape(calibration->pTestStaff);
    m_dspHorRealLength->setValue(calibration->dHorLength);
    m_dspVerRealLength->setValue(calibration->dVerLength);
}

void QSDTrafficEventWidget::CalibShapeDrawStateChanged(eDrawState current, eDrawState)
{
    // The page is inactive while a scene is shown, so draw states reported during that do not mark
    // the calibration as changed.
    if (!m_bActive || m_nCurrentScene < 1)
        return;
    // Once set, the flag blocks the test button for this scene. LoadCalibrations sets it back to
    // false.
    if (current == DrawStateReady || current == DrawStateDrawing || current == DrawStateDragging)
        m_calibChanged[m_nCurrentScene] = true;
}

void QSDTrafficEventWidget::CurCalibShapeChanged(QIShapeBase* current, QIShapeBase*)
{
    if (!m_bActive || m_nCurrentScene < 1)
        return;
    SDTrafficCalibration* calibration = m_calibrations.value(m_nCurrentScene, nullptr);
    // Going back to the area ends the test display, so the measured staff disappears.
    if (calibration && current == calibration->pArea)
        calibration->pTestStaff->SetVisible(false);
}

void QSDTrafficEventWidget::on_m_dspVerRealLength_editingFinished()
{
    if (SDTrafficCalibration* calibration = m_calibrations.value(m_nCurrentScene, nullptr))
        calibration->dVerLength = m_dspVerRealLength->value();
}

void QSDTrafficEventWidget::on_m_dspHorRealLength_editingFinished()
{
    if (SDTrafficCalibration* calibration = m_calibrations.value(m_nCurrentScene, nullptr))
        calibration->dHorLength = m_dspHorRealLength->value();
}

void QSDTrafficEventWidget::on_m_btnAddCalib_clicked()
{
    // One calibration per scene: a second click does nothing while the scene has one. A null
    // entry, as left by loading or deleting, counts as none.
    if (m_operators[kOpCalib].IsDrawing() || m_nCurrentScene < 1 || m_calibrations.value(m_nCurrentScene, nullptr))
        return;
    m_calibrations[m_nCurrentScene] = CreateCalibration(nullptr);
    ShowCalibration();
}

void QSDTrafficEventWidget::on_m_btnRedrawCalib_clicked()
{
    SDTrafficCalibration* calibration = m_calibrations.value(m_nCurrentScene, nullptr);
    // With the test staff as current shape the button does nothing, so a test never starts a new
    // drawing of the area.
    if (calibration && m_operators[kOpCalib].GetCurrentShape() == calibration->pArea)
        m_operators[kOpCalib].StartDrawShape(calibration->pArea);
}

void QSDTrafficEventWidget::on_m_btnDeleteCalib_clicked()
{
    if (m_nCurrentScene < 1)
        return;
    SDTrafficCalibration* calibration = m_calibrations.value(m_nCurrentScene, nullptr);
    if (!calibration)
        return;
    // The order matters: the map entry is emptied first, then ShowCalibration clears the operator
    // and finds nothing to add, and only then is the calibration deleted. Deleted earlier, its
    // shapes would still be held by the operator.
    m_calibrations[m_nCurrentScene] = nullptr;
    ShowCalibration();
    delete calibration;
}

void QSDTrafficEventWidget::on_m_btnTestCalib_clicked()
{
    if (m_operators[kOpCalib].IsDrawing() || m_nCurrentScene < 1)
        return;
    SDTrafficCalibration* calibration = m_calibrations.value(m_nCurrentScene, nullptr);
    if (!calibration || !CheckCalibration())
        return;
    // The default is true, so a scene without an entry in m_calibChanged counts as unsaved and is
    // not tested.
    if (m_calibChanged.value(m_nCurrentScene, true)) {
        ShowIvsMessage(2, tr("Please save calibration first!"), this);
        return;
    }
    calibration->pTestStaff->SetVisible(true);
    // The name shows the measured length, so the result of the last test is wiped before the new
    // staff is drawn. The test goes on in TestStaffDrawStateChanged once the staff is placed.
    calibration->pTestStaff->SetName(QString());
    m_operators[kOpCalib].StartDrawShape(calibration->pTestStaff);
}

void QSDTrafficEventWidget::TestStaffDrawStateChanged(eDrawState current, eDrawState previous)
{
    if (!m_bActive)
        return;
    // Each calibration connects its own staff to this slot, so the sender must be the staff of the
    // current scene. A signal from another scene's staff is ignored.
    SDTrafficCalibration* calibration = m_calibrations.value(m_nCurrentScene, nullptr);
    if (!TestStaffPlaced(current, previous) || !calibration || sender() != calibration->pTestStaff)
        return;
    IvsPoint points[kPointRoom];
    int count = 0;
    // A shape with more points than the buffer holds is not read at all; count then stays 0 and
    // the test ends without a message.
    if (calibration->pTestStaff->GetPoints().size() <= kPointRoom)
        GetShapePoints(m_videoWidget_Calib, calibration->pTestStaff, points, &count);
    if (count < 2)
        return;
    double length = 0.0;
    // The device gets up to 1000 ms for the measurement. On failure the staff keeps its empty
    // name.
    if (!MeasureStaffLength(m_deviceSdk, m_loginHandle, m_channel, points, 0, kTestCalibrateWaitMs, &length)) {
        ShowIvsMessage(2, tr("Test Calibrate Failed!"), this);
        return;
    }
    // A length of 12.5 is shown as "12.5". A length of 0 counts as an answer the area cannot
    // explain: the staff shows "0" and the message asks for another region.
    calibration->pTestStaff->SetName(QString("%1").arg(length));
    if (length == 0.0)
        ShowIvsMessage(2, tr("Test Calibrate Failed! Please modify region!"), this);
}

bool QSDTrafficEventWidget::CheckCalibration()
{
    // The drawing is tested before existence, and the first failure shows the only message.
    // Without a current scene no calibration is demanded. Both the save check and the test button
    // depend on this result.
    if (m_operators[kOpCalib].IsDrawing() || m_operators[kOpCalib].HasIncompleteShape()) {
        ShowIvsMessage(2, tr("Please complete calibration drawing!"), this);
        return false;
    }
    if (m_nCurrentScene >= 1 && !m_calibrations.value(m_nCurrentScene, nullptr)) {
        ShowIvsMessage(2, tr("Please draw calibration region!"), this);
        return false;
    }
    return true;
}

void QSDTrafficEventWidget::WriteCalibration(const SDTrafficCalibration* calibration, IvsCalibrateArea* area)
{
    *area = IvsCalibrateArea();
    // The calibration must not be null, since its area is read without a test. The area record was
    // reset just before, so points beyond the new count are blank.
    IvsPolygon polygon;
    ReadRecordPolygon(m_videoWidget_Calib, calibration->pArea, &polygon);
    area->nPointCount = polygon.nPointCount;
    std::copy(polygon.points, polygon.points + polygon.nPointCount, area->points);
    // Both staffs are written every time, vertical first. CreateCalibration finds them by kind, so
    // the order does not matter when they are read back. The lengths are double in the page and
    // float in the record.
    area->nStaffCount = 2;
    area->staffs[0].nKind = kStaffVertical;
    area->staffs[0].fLength = float(calibration->dVerLength);
    area->staffs[1].nKind = kStaffHorizontal;
    area->staffs[1].fLength = float(calibration->dHorLength);
}

// --- detect region and exclude regions -------------------------------------------------------------------

QShapeRegion* QSDTrafficEventWidget::CreateDetectRegion(const IvsAnalyseModuleEntry* module)
{
    // Three results: without a module an empty region to be drawn, for a module without points
    // null, which means the scene has no detect region, and otherwise the stored region with its
    // exclude regions as children.
    QShapeRegion* region = nullptr;
    if (!module) {
        region = CreateRegionShape(m_videoWidget_Detect, nullptr, 0);
    } else {
        if (module->detectRegion.nPointCount < 1)
            return nullptr;
        region = CreateRegionShape(m_videoWidget_Detect, module->detectRegion.points,
                                   RecordPointCount(module->detectRegion.nPointCount));
    }
    region->SetName(tr("Detect Region"));
    region->SetMaxPointCount(MaxRegionPoints());
    if (region->thread() != thread())
        region->moveToThread(thread());
    if (!module)
        return region;
    // Exclude regions are named from 1, so two stored ones become "Exclude Region1" and "Exclude
    // Region2" in the current language.
    for (int i = 0; i < std::clamp(module->nExcludeRegionCount, 0, int(kIvsMaxExcludeRegions)); ++i) {
        const IvsPolygon& exclude = module->excludeRegions[i];
        QShapeRegion* child = CreateRegionShape(m_videoWidget_Detect, exclude.points, RecordPointCount(exclude.nPointCount));
        child->SetMaxPointCount(MaxRegionPoints());
        child->SetName(tr("Exclude Region%1").arg(i + 1));
        // Moved before it is attached to the region: Qt refuses moveToThread for an object that
        // has a parent.
        if (child->thread() != thread())
            child->moveToThread(thread());
        region->AddChildShape(child);
    }
    return region;
}

void QSDTrafficEventWidget::LoadDetectRegions(const IvsAnalyseModule* module)
{
    if (!CheckUI() || !module)
        return;
    for (int i = 0; i < std::clamp(module->nModuleCount, 0, int(kIvsMaxModules)); ++i) {
        const int preset = module->modules[i].nPreset;
        // The first module of a scene wins.
        if (IsRecordScene(preset) && !m_detectRegions.contains(preset))
            m_detectRegions.insert(preset, CreateDetectRegion(&module->modules[i]));
    }
}

void QSDTrafficEventWidget::ShowDetectRegion()
{
    // Rebuilds the operator's shapes and the tree from the current scene's region, one top item
    // with the exclude regions below it. Each item carries its shape's pointer, through which the
    // handlers get from tree to shape. Region and children stay owned by the page while Clear
    // empties the operator.
    m_operators[kOpDetect].Clear();
    m_bDetectGuard = true;
    m_trDetectRegion->clear();
    m_bDetectGuard = false;
    QShapeRegion* region = m_detectRegions.value(m_nCurrentScene, nullptr);
    if (!region)
        return;
    m_operators[kOpDetect].AddShape(region);
    QTreeWidgetItem* top = new QTreeWidgetItem(QStringList(region->GetName()));
    DetectRegionTree::SetShapeOf(top, region);
    for (QIShapeBase* child : region->GetChildShapes()) {
        QTreeWidgetItem* item = new QTreeWidgetItem(QStringList(child->GetName()));
        DetectRegionTree::SetShapeOf(item, child);
        top->addChild(item);
    }
    // Two flags for two directions: m_bDetectGuard keeps a change of the tree from reaching the
    // operator, m_bDetectFromPage keeps a change of the operator's current shape from reaching the
    // tree.
    m_bDetectGuard = true;
    m_trDetectRegion->addTopLevelItem(top);
    m_trDetectRegion->setCurrentItem(top);
    m_bDetectGuard = false;
    m_bDetectFromPage = true;
    m_operators[kOpDetect].SetCurrentShape(region);
    m_bDetectFromPage = false;
    m_trDetectRegion->expandAll();
}

// Two levels are enough, as exclude regions have no children of their own in the tree. Null means
// no item carries the shape, and the caller's setCurrentItem(nullptr) then leaves the tree without
// a current item.
QTreeWidgetItem* QSDTrafficEventWidget::FindDetectItem(QIShapeBase* shape) const
{
    for (int i = 0; i < m_trDetectRegion->topLevelItemCount(); ++i) {
        QTreeWidgetItem* top = m_trDetectRegion->topLevelItem(i);
        if (DetectRegionTree::ShapeOf(top) == shape)
            return top;
        for (int c = 0; c < top->childCount(); ++c)
            if (DetectRegionTree::ShapeOf(top->child(c)) == shape)
                return top->child(c);
    }
    return nullptr;
}

// The helper is made anew for each call, so the guards and the pending reselection have to live in
// the page.
DetectRegionTree QSDTrafficEventWidget::DetectTree()
{
    return DetectRegionTree(m_trDetectRegion, m_operators[kOpDetect], m_bDetectGuard, m_bDetectFromPage,
                            m_bDetectReselect);
}

void QSDTrafficEventWidget::on_m_btnAddDetect_clicked()
{
    if (m_operators[kOpDetect].IsDrawing() || m_nCurrentScene < 1)
        return;
    // The map may hold a null entry for the scene, after a deletion for instance; only a real
    // region blocks the button.
    if (m_detectRegions.value(m_nCurrentScene, nullptr)) {
        ShowIvsMessage(2, tr("Only one detect region can be drawed!"), this);
        return;
    }
    QShapeRegion* region = CreateDetectRegion(nullptr);
    m_detectRegions[m_nCurrentScene] = region;
    m_operators[kOpDetect].AddShape(region);
    QTreeWidgetItem* top = new QTreeWidgetItem(QStringList(region->GetName()));
    DetectRegionTree::SetShapeOf(top, region);
    // Only the operator's answer is blocked. m_bDetectGuard stays down, so making the item current
    // still runs the tree's handler as a user's click would.
    m_bDetectFromPage = true;
    m_trDetectRegion->addTopLevelItem(top);
    m_trDetectRegion->setCurrentItem(top);
    m_bDetectFromPage = false;
    // The rules of the scene imitate the detect region, so they get the new one at once.
    ShowDetectRegionInRules(m_nCurrentScene, region);
}

void QSDTrafficEventWidget::on_m_btnAddExclude_clicked()
{
    QTreeWidgetItem* current = m_trDetectRegion->currentItem();
    if (m_operators[kOpDetect].IsDrawing() || !current)
        return;
    // The button works from the region or from one of its exclude regions: with an exclude item
    // selected its parent is taken, so new ones become siblings and never children of an exclude
    // region.
    QTreeWidgetItem* top = current->parent() ? current->parent() : current;
    QIShapeBase* region = DetectRegionTree::ShapeOf(top);
    if (!region)
        return;
    if (top->childCount() >= MaxExcludeRegions()) {
        ShowIvsMessage(2, tr("Outrun max exclude region number!"), this);
        return;
    }
    QShapeRegion* exclude = CreateRegionShape(m_videoWidget_Detect, nullptr, 0);
    // The operator returns a position counted from 0 and the names count from 1, so the third
    // exclude region has index 2 and the name "Exclude Region3".
    const int index = m_operators[kOpDetect].AddChildShape(region, exclude);
    const QString name = tr("Exclude Region%1").arg(index + 1);
    exclude->SetName(name);
    QTreeWidgetItem* item = new QTreeWidgetItem(QStringList(name));
    DetectRegionTree::SetShapeOf(item, exclude);
    m_bDetectFromPage = true;
    top->addChild(item);
    m_trDetectRegion->setCurrentItem(item);
    m_bDetectFromPage = false;
}

void QSDTrafficEventWidget::on_m_btnRedrawDetect_clicked()
{
    QTreeWidgetItem* current = m_trDetectRegion->currentItem();
    QIShapeBase* shape = DetectRegionTree::ShapeOf(current);
    if (!shape)
        return;
    // Only a top item, the detect region itself, loses its children. Redrawing an exclude region
    // leaves the others alone.
    if (!current->parent()) {
        // A new outline may not hold the old exclude regions.
        m_bDetectFromPage = true;
        m_operators[kOpDetect].RemoveChildShapes(shape);
        // takeChildren hands the items to the caller, so they are deleted here; their shapes were
        // removed through the operator just before.
        qDeleteAll(current->takeChildren());
        m_bDetectFromPage = false;
    }
    m_operators[kOpDetect].StartDrawShape(shape);
}

void QSDTrafficEventWidget::on_m_btnDeleteDetect_clicked()
{
    QTreeWidgetItem* current = m_trDetectRegion->currentItem();
    QIShapeBase* shape = DetectRegionTree::ShapeOf(current);
    if (!shape || m_nCurrentScene < 1)
        return;
    // The rules let go of the region before any of its shapes is deleted. The last line of this
    // method gives them what is left.
    ShowDetectRegionInRules(m_nCurrentScene, nullptr);
    m_bDetectFromPage = true;
    if (QTreeWidgetItem* top = current->parent()) {
        // Under the guard the tree's handler does not see the selection move to the parent, while
        // the operator still holds the shape that is about to go.
        m_bDetectGuard = true;
        top->removeChild(current);
        m_trDetectRegion->setCurrentItem(top);
        m_bDetectGuard = false;
        // removeChild takes the item out of the tree without deleting it. The shape pointer was
        // read at the top, so the item is no longer needed for it.
        delete current;
        m_operators[kOpDetect].RemoveChildShape(DetectRegionTree::ShapeOf(top), shape);
        // The names carry positions, so the remaining exclude regions are named again from the
        // same pattern.
        DetectRegionTree::RenameExcludes(top, tr("Exclude Region%1"));
    } else {
        m_bDetectGuard = true;
        // takeTopLevelItem gives up ownership, so the item is deleted here.
        delete m_trDetectRegion->takeTopLevelItem(m_trDetectRegion->indexOfTopLevelItem(current));
        if (m_trDetectRegion->topLevelItemCount() > 0)
            m_trDetectRegion->setCurrentItem(m_trDetectRegion->topLevelItem(0));
        m_bDetectGuard = false;
        // The entry stays in the map as null, which the add button and CheckDetectRegion both read
        // as no region. It is emptied before RemoveShape, so the map never points to a deleted
        // shape.
        m_detectRegions[m_nCurrentScene] = nullptr;
        m_operators[kOpDetect].RemoveShape(shape);
    }
    m_bDetectFromPage = false;
    // After an exclude region is deleted the rules get the same region back without it; after the
    // region itself is deleted the map gives null and they imitate nothing.
    ShowDetectRegionInRules(m_nCurrentScene, m_detectRegions.value(m_nCurrentScene, nullptr));
}

void QSDTrafficEventWidget::on_m_trDetectRegion_currentItemChanged(QTreeWidgetItem* current,
                                                                   QTreeWidgetItem* previous)
{
    // Skipped while the page rebuilds the tree or a scene is being shown; otherwise the helper
    // carries the new current item over to the operator.
    if (m_bActive && !m_bDetectGuard)
        DetectTree().CurrentItemChanged(current, previous);
}

void QSDTrafficEventWidget::on_m_trDetectRegion_itemSelectionChanged()
{
    DetectTree().RestoreSelection(false);
}

void QSDTrafficEventWidget::CurDetectShapeChanged(QIShapeBase* current, QIShapeBase*)
{
    // Operator to tree: a shape picked in the video window selects its item. It does nothing while
    // the page itself moves the operator's selection.
    if (!m_bActive || m_bDetectFromPage || !CheckUI())
        return;
    // The guard keeps this selection from going back to the operator, which already has the shape
    // as its current one.
    m_bDetectGuard = true;
    m_trDetectRegion->setCurrentItem(FindDetectItem(current));
    m_bDetectGuard = false;
}

bool QSDTrafficEventWidget::CheckDetectRegion()
{
    // An unfinished drawing is reported before a missing region. Without a current scene no region
    // is demanded.
    if (m_operators[kOpDetect].IsDrawing() || m_operators[kOpDetect].HasIncompleteShape()) {
        ShowIvsMessage(2, tr("Please complete detection drawing!"), this);
        return false;
    }
    if (m_nCurrentScene >= 1 && !m_detectRegions.value(m_nCurrentScene, nullptr)) {
        ShowIvsMessage(2, tr("Please draw detect region!"), this);
        return false;
    }
    return true;
}

bool QSDTrafficEventWidget::CheckRuleShapesInside()
{
    // Without a scene or a region there is nothing to compare with, so the result is true; a
    // missing region is reported by CheckDetectRegion.
    QShapeRegion* region = m_detectRegions.value(m_nCurrentScene, nullptr);
    if (m_nCurrentScene < 1 || !region)
        return true;
    for (SDTrafficRule* rule : m_rules.value(m_nCurrentScene)) {
        for (QIShapeBase* shape : rule->shapes) {
            // Relation 2 is the one accepted, with the region as first argument. The first shape
            // with another value ends the check, and the message names its rule.
            if (QIShapeBase::ShapeRelation(region, shape) != 2) {
                ShowIvsMessage(2, tr("%1 has shape over detect shape").arg(rule->strName), this);
                return false;
            }
        }
    }
    return true;
}

// --- reference sizes -------------------------------------------------------------------------------------

QShapeRectangular* QSDTrafficEventWidget::AddReferenceSize(QList<QShapeRectangular*>& list, const int* centre,
                                                           const float* size)
{
    // Without centre and size the rectangle is empty, to be drawn.
    QShapeRectangular* rectangle = CreateRectShape(m_videoWidget_ReferSize, centre, size);
    // On the page's own thread, as after the add button, nothing is moved; on the load thread the
    // rectangle goes over to the page's thread.
    if (rectangle->thread() != thread())
        rectangle->moveToThread(thread());
    return AppendReferSize(list, rectangle);
}

void QSDTrafficEventWidget::LoadReferenceSizes(const IvsAnalyseModule* module)
{
    if (!CheckUI() || !module)
        return;
    for (int i = 0; i < std::clamp(module->nModuleCount, 0, int(kIvsMaxModules)); ++i) {
        const IvsAnalyseModuleEntry& entry = module->modules[i];
        // As with the detect regions, the first module of a scene wins and presets outside the
        // record are skipped.
        if (!IsRecordScene(entry.nPreset) || m_referSizes.contains(entry.nPreset))
            continue;
        QList<QShapeRectangular*> list;
        // At most three are read, so a module that states five sizes gives the first three.
        for (int j = 0; j < std::clamp(entry.nReferSizeCount, 0, int(kMaxReferSizes)); ++j) {
            int centre[2] = {};
            float size[2] = {};
            ReadModuleReferSize(entry, j, centre, size);
            AddReferenceSize(list, centre, size);
        }
        // Inserted even when empty, because the add button refuses a scene that m_referSizes does
        // not contain.
        m_referSizes.insert(entry.nPreset, list);
    }
}

void QSDTrafficEventWidget::ShowReferenceSizes()
{
    // The rectangles stay owned by m_referSizes, and Clear only takes them out of the operator.
    // The first one becomes current, so the redraw button has a shape to work on.
    m_operators[kOpReferSize].Clear();
    const QList<QShapeRectangular*> list = m_referSizes.value(m_nCurrentScene);
    for (QShapeRectangular* rectangle : list)
        m_operators[kOpReferSize].AddShape(rectangle);
    if (!list.isEmpty())
        m_operators[kOpReferSize].SetCurrentShape(list.first());
}

void QSDTrafficEventWidget::on_m_btnAddReferSize_clicked()
{
    // A click that cannot be served is ignored without a message: during a drawing, without a
    // scene, or when the scene already has three sizes.
    if (m_operators[kOpReferSize].IsDrawing() || m_nCurrentScene < 1 || !m_referSizes.contains(m_nCurrentScene)
        || m_referSizes.value(m_nCurrentScene).size() >= kMaxReferSizes)
        return;
    // operator[] gives the list inside the map, so the rectangle is added to the scene's own list.
    // value() would give a copy and the rectangle would be missing when saving.
    QShapeRectangular* rectangle = AddReferenceSize(m_referSizes[m_nCurrentScene], nullptr, nullptr);
    m_operators[kOpReferSize].AddShape(rectangle);
}

void QSDTrafficEventWidget::on_m_btnRedrawReferSize_clicked()
{
    if (QIShapeBase* shape = m_operators[kOpReferSize].GetCurrentShape())
        m_operators[kOpReferSize].StartDrawShape(shape);
}

void QSDTrafficEventWidget::on_m_btnClearReferSize_clicked()
{
    if (m_nCurrentScene < 1)
        return;
    // The operator lets go of the rectangles before they are deleted; the other way round it would
    // hold pointers to deleted shapes. The list is emptied last but its entry stays, so new sizes
    // can be added.
    m_operators[kOpReferSize].Clear();
    qDeleteAll(m_referSizes[m_nCurrentScene]);
    m_referSizes[m_nCurrentScene].clear();
}

bool QSDTrafficEventWidget::CheckReferenceSizes()
{
    if (m_operators[kOpReferSize].IsDrawing() || m_operators[kOpReferSize].HasIncompleteShape()) {
        ShowIvsMessage(2, tr("Please complete reference size drawing!"), this);
        return false;
    }
    // None or one is too few. More than three need no test, since loading and the add button both
    // stop at three.
    if (m_nCurrentScene >= 1 && m_referSizes.value(m_nCurrentScene).size() < 2) {
        ShowIvsMessage(2, tr("Please draw 2~3 reference size shape!"), this);
        return false;
    }
    return true;
}

// --- module record -------------------------------------------------------------------------------------

void QSDTrafficEventWidget::GetModuleConfig(IvsAnalyseModule* module)
{
    if (!CheckUI() || !module)
        return;
    // One module per scene row, in the order of the table. Rows beyond the record's room are left
    // out, and entries from nModuleCount on are not touched.
    const int rows = std::min(m_tblSceneWidget->rowCount(), int(kIvsMaxModules));
    module->nModuleCount = rows;
    for (int row = 0; row < rows; ++row) {
        const SDTrafficScene* scene = SceneAtRow(row);
        // A row without a scene gets preset 0. Regions and sizes are then looked up under 0.
        const int preset = scene ? scene->nPreset : 0;
        IvsAnalyseModuleEntry& entry = module->modules[row];
        // The defaults go in first, so the preset, regions and sizes written after them have the
        // last word.
        WriteModuleFilterDefaults(&entry);
        entry.nPreset = preset;
        // Regions and sizes come from the per-scene maps, not from the operators, which hold only
        // the current scene. So scenes that are not shown are written too. A scene without a
        // region passes null, one without sizes an empty list.
        WriteModuleRegions(m_videoWidget_Detect, m_detectRegions.value(preset, nullptr), &entry);
        WriteModuleReferSizes(m_videoWidget_ReferSize, m_referSizes.value(preset), &entry);
    }
}

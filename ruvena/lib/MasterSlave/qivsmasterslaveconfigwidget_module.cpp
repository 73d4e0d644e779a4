// The detection tab of the master-slave editor: module 0 of the module configuration, with one detect region
// and its exclude regions on the master picture, the sensitivity, the balance and the global object filter;
// and the check that real-size object filters have a calibration area to work with.
#include <algorithm>

#include <QComboBox>
#include <QSlider>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTimer>
#include <QTreeWidget>

#include "Drawing/qdrawwidget.h"
#include "Drawing/qshaperegion.h"
#include "MasterSlave/qivsmasterslaveconfigwidget.h"
#include "Pages/detectregionitems.h"
#include "Pages/filtercalibration.h"
#include "Pages/normalruleitem.h"
#include "Pages/normalrulerows.h"
#include "Pages/qobjectfilterwidget.h"
#include "Pages/recordpolygon.h"
#include "Pages/treeholdsitem.h"
#include "Vudeve/ivsmessage.h"
#include "Vudeve/ivsrecordhelpers.h"
#include "Vudeve/ivsshapefactory.h"
#include "netsdk/ivsanalysecaps.h"
#include "netsdk/ivsanalysemodule.h"

namespace {
// A point count read from a record, kept within the record's field.
int RecordPointCount(int count)
{
    // A negative count becomes 0 and one above the limit becomes kIvsMaxShapePoints, so loops over
    // the points stay inside the record's array.
    return std::clamp(count, 0, int(kIvsMaxShapePoints));
}
} // namespace

// Serves both loading and drawing: ShowModule passes the stored points, the add button passes null
// and 0 for a region that has no points yet. The shape is given to the operator before the tree
// item that refers to it is made.
QTreeWidgetItem* QIvsMasterSlaveConfigWidget::AddDetectRegion(const IvsPoint* points, int count)
{
    QShapeRegion* region = CreateRegionShape(m_videoWidget_Detect, points, RecordPointCount(count));
    m_detectOperator.AddShape(region);
    region->SetName(tr("Detect Region"));
    return AddDetectItem(m_trDetectRegion, nullptr, region, tr("Detect Region"), m_bDetectFromOperator);
}

// Adds an exclude region below an existing detect item, on the canvas as a child shape and in the
// tree as a child item. Returns null and creates nothing when the detect item has no shape.
QTreeWidgetItem* QIvsMasterSlaveConfigWidget::AddExcludeRegion(QTreeWidgetItem* detectItem, const IvsPoint* points,
                                                               int count)
{
    QIShapeBase* detectShape = DetectItemShape(detectItem);
    if (!detectShape)
        return nullptr;
    QShapeRegion* region = CreateRegionShape(m_videoWidget_Detect, points, RecordPointCount(count));
    const int index = m_detectOperator.AddChildShape(detectShape, region);
    // The child index counts from 0 and the label from 1: index 0 gives "Exclude Region1", index 2
    // gives "Exclude Region3".
    const QString name = tr("Exclude Region%1").arg(index + 1);
    region->SetName(name);
    return AddDetectItem(m_trDetectRegion, detectItem, region, name, m_bDetectFromOperator);
}

// Only adds to the canvas and the tree and clears neither, so the regions of an earlier load must
// be gone first (ClearDetectRegions). With no module in the record the controls stay as they are.
void QIvsMasterSlaveConfigWidget::ShowModule()
{
    const IvsAnalyseModule* module = m_config.Module();
    if (module->nModuleCount <= 0)
        return;
    const IvsAnalyseModuleEntry& entry = module->modules[0];
    // findData gives -1 for a balance the combo does not offer. The current choice is then kept,
    // as setCurrentIndex(-1) would leave the combo blank.
    const int balance = m_cmbDetectBalance->findData(entry.nDetectBalance);
    if (balance >= 0)
        m_cmbDetectBalance->setCurrentIndex(balance);
    m_hSliderSensitivity->setValue(entry.bySensitivity);

    const int detectCount = RecordPointCount(entry.detectRegion.nPointCount);
    if (detectCount > 0) {
        QTreeWidgetItem* detectItem = AddDetectRegion(entry.detectRegion.points, detectCount);
        // The count comes from the device, so it is held to the size of the excludeRegions array
        // before it bounds the loop.
        const int excludes = std::clamp(entry.nExcludeRegionCount, 0, kIvsMaxExcludeRegions);
        for (int i = 0; i < excludes; ++i) {
            const IvsPolygon& region = entry.excludeRegions[i];
            AddExcludeRegion(detectItem, region.points, RecordPointCount(region.nPointCount));
        }
        // Tree and canvas are selected separately, each with the other side muted:
        // m_bDetectFromOperator stops on_m_trDetectRegion_currentItemChanged, m_bDetectFromTree
        // stops CurDetectShapeChanged. Without the flags each selection would call back into the
        // other.
        m_bDetectFromOperator = true;
        m_trDetectRegion->setCurrentItem(detectItem);
        m_bDetectFromOperator = false;
        m_bDetectFromTree = true;
        m_detectOperator.SetCurrentShape(DetectItemShape(detectItem));
        m_bDetectFromTree = false;
        m_trDetectRegion->expandAll();
    }

    IvsObjectFilter filter;
    ModuleFilterToObjectFilter(&entry, &filter);
    m_widObjFilterConfig->SetObjectFilter(filter);
    m_widObjFilterConfig->ShowObjectFilter();
}

// Writes the tab back into the record in place. The count is set to 1 even if the device reported
// no module, since ShowModule ignores the entry at a count of 0.
void QIvsMasterSlaveConfigWidget::GetModuleFromUI()
{
    IvsAnalyseModule* module = m_config.Module();
    module->nModuleCount = 1;
    IvsAnalyseModuleEntry& entry = module->modules[0];
    entry.nDetectBalance = m_cmbDetectBalance->currentData().toInt();
    // The value is cut to one byte, so the slider has to stay within 0 to 255; 256 would be stored
    // as 0.
    entry.bySensitivity = static_cast<uint8_t>(m_hSliderSensitivity->value());

    // What the record holds; further exclude regions stay on screen only.
    WriteDetectItems(m_videoWidget_Detect, m_trDetectRegion->topLevelItem(0), kMaxRecordExcludeRegions, &entry);

    const IvsObjectFilter filter = m_widObjFilterConfig->GetObjectFilter();
    ObjectFilterToModuleFilter(&filter, &entry);
}

// Returns true when the filters may be saved, otherwise shows the refusal and returns false. The
// custom filter being edited is first copied to its rule, because the check below reads the rule
// items and not the open page.
bool QIvsMasterSlaveConfigWidget::CheckObjectFilters()
{
    NormalRuleItem* current = CurrentRuleItem(m_tblRulesWidget);
    if (current && current->pObjectFilter && m_stackedRuleWidget->currentWidget() == m_customObjFilterPage)
        *current->pObjectFilter = m_widCustomObjFilterConfig->GetObjectFilter();

    // One calibration entry is enough to accept every filter; the filters are examined only when
    // there is none.
    const bool calibrated = m_trCalibDetail->topLevelItemCount() > 0;
    if (calibrated)
        return true;
    const QString refusal = FilterCalibrationRefusal(
        m_widObjFilterConfig->GetObjectFilter(), RuleItems(m_tblRulesWidget),
        tr("The object filter adopts the actual size. Please set calibration area first!"),
        tr("%1 customized object filter adopts the actual size. Please set calibration area first!"));
    if (!refusal.isEmpty())
        ShowIvsMessage(2, refusal, parentWidget());
    return refusal.isEmpty();
}

// Empties canvas and tree together. The flag is up while the items are freed, so a change of the
// current item does not reach the operator with a shape it has already dropped.
void QIvsMasterSlaveConfigWidget::ClearDetectRegions()
{
    m_detectOperator.Clear();
    m_bDetectFromOperator = true;
    FreeDetectItems(m_trDetectRegion);
    m_bDetectFromOperator = false;
    // A reselection still waiting on the timer now returns at its first test, and no pointer to a
    // freed item is kept.
    m_bDetectReselect = false;
    m_pDetectRestoreItem = nullptr;
}

// ---- buttons ----------------------------------------------------------------------------------------------

void QIvsMasterSlaveConfigWidget::on_m_btnAddDetect_clicked()
{
    if (!CheckUI() || m_detectOperator.IsDrawing() || m_detectOperator.HasIncompleteShape())
        return;
    if (m_trDetectRegion->topLevelItemCount() == 0) {
        AddDetectRegion(nullptr, 0);
        return;
    }
    ShowIvsMessage(2, tr("Only one detect region can be drawed!"), parentWidget());
}

void QIvsMasterSlaveConfigWidget::on_m_btnAddExclude_clicked()
{
    if (!CheckUI() || m_detectOperator.IsDrawing() || m_detectOperator.HasIncompleteShape())
        return;
    QTreeWidgetItem* current = m_trDetectRegion->currentItem();
    if (!current)
        return;
    // The tree has two levels only. With an exclude region selected the new one becomes its
    // sibling, with the detect region selected its child.
    QTreeWidgetItem* detectItem = current->parent() ? current->parent() : current;
    // With a limit of 5, the fifth region is added at a child count of 4 and the sixth is refused.
    if (detectItem->childCount() < RecordExcludeRegionLimit(m_caps.get())) {
        AddExcludeRegion(detectItem, nullptr, 0);
        return;
    }
    ShowIvsMessage(2, tr("Outrun max exclude region number!"), parentWidget());
}

void QIvsMasterSlaveConfigWidget::on_m_btnRedrawDetect_clicked()
{
    if (!CheckUI())
        return;
    QTreeWidgetItem* current = m_trDetectRegion->currentItem();
    QIShapeBase* shape = DetectItemShape(current);
    if (!shape)
        return;
    // An exclude region has a parent and is redrawn alone. Redrawing the detect region first drops
    // all its exclude regions, from the canvas and then from the tree.
    if (!current->parent()) {
        m_detectOperator.RemoveChildShapes(shape);
        m_bDetectFromOperator = true;
        qDeleteAll(current->takeChildren());
        m_bDetectFromOperator = false;
        // The remembered item may be one of the children just deleted.
        m_pDetectRestoreItem = nullptr;
    }
    m_detectOperator.StartDrawShape(shape);
}

void QIvsMasterSlaveConfigWidget::on_m_btnDeleteDetect_clicked()
{
    if (!CheckUI())
        return;
    QTreeWidgetItem* current = m_trDetectRegion->currentItem();
    if (!current)
        return;
    QTreeWidgetItem* parent = current->parent();
    // Fetched now because the item that leads to the shape is deleted before the canvas lets go of
    // the shape.
    QIShapeBase* shape = DetectItemShape(current);
    m_pDetectRestoreItem = nullptr;
    m_bDetectFromOperator = true;
    if (parent) {
        // removeChild only detaches the item, so it has to be deleted here by hand.
        parent->removeChild(current);
        m_trDetectRegion->setCurrentItem(parent);
        delete current;
        m_bDetectFromOperator = false;
        // The detect region is current on the canvas too, so the removal leaves it selected.
        m_bDetectFromTree = true;
        m_detectOperator.SetCurrentShape(DetectItemShape(parent));
        m_detectOperator.RemoveChildShape(DetectItemShape(parent), shape);
        m_bDetectFromTree = false;
        // The remaining regions are named anew from the pattern that AddExcludeRegion uses.
        RenameExcludeItems(parent, tr("Exclude Region%1"));
        return;
    }
    // Deleting the detached detect item deletes its exclude items with it. On an empty tree
    // topLevelItem(0) is null, which leaves no current item.
    delete m_trDetectRegion->takeTopLevelItem(m_trDetectRegion->indexOfTopLevelItem(current));
    m_trDetectRegion->setCurrentItem(m_trDetectRegion->topLevelItem(0));
    m_bDetectFromOperator = false;
    m_detectOperator.RemoveShape(shape);
}

// ---- tree and canvas --------------------------------------------------------------------------------------

void QIvsMasterSlaveConfigWidget::CurDetectShapeChanged(QIShapeBase* current, QIShapeBase*)
{
    // Canvas to tree. A change that the tree itself started is dropped here, otherwise the two
    // would keep answering each other.
    if (!CheckUI() || m_bDetectFromTree)
        return;
    QTreeWidgetItem* item = FindDetectItem(m_trDetectRegion, current);
    m_bDetectFromOperator = true;
    m_trDetectRegion->setCurrentItem(item);
    m_bDetectFromOperator = false;
}

void QIvsMasterSlaveConfigWidget::on_m_trDetectRegion_currentItemChanged(QTreeWidgetItem* current,
                                                                        QTreeWidgetItem* previous)
{
    if (!IsReady() || m_bDetectFromOperator || !CheckUI())
        return;
    if (m_detectOperator.IsDrawing() || m_detectOperator.HasIncompleteShape()) {
        // The shape being drawn keeps the selection: the previous item comes back, and once the view has
        // settled its own selection it is made current once more.
        m_bDetectFromOperator = true;
        m_trDetectRegion->setCurrentItem(previous);
        m_bDetectFromOperator = false;
        m_pDetectRestoreItem = previous;
        // Set only after the previous item is back, so the selection change caused by that step
        // does not use it up. The handler may be reached by the view's signal or by the timer; the
        // first call clears the flag and the second does nothing.
        m_bDetectReselect = true;
        QTimer::singleShot(0, this, &QIvsMasterSlaveConfigWidget::on_m_trDetectRegion_itemSelectionChanged);
        return;
    }
    m_bDetectFromTree = true;
    m_detectOperator.SetCurrentShape(DetectItemShape(current));
    m_bDetectFromTree = false;
}

void QIvsMasterSlaveConfigWidget::on_m_trDetectRegion_itemSelectionChanged()
{
    if (!IsReady() || !m_bDetectReselect)
        return;
    m_bDetectReselect = false;
    QTreeWidgetItem* item = m_pDetectRestoreItem;
    m_pDetectRestoreItem = nullptr;
    // The item may have been deleted between the refusal and this call, so it is made current only
    // if the tree still holds it.
    if (item && !TreeHoldsItem(m_trDetectRegion, item))
        return;
    m_bDetectFromOperator = true;
    m_trDetectRegion->setCurrentItem(item);
    m_bDetectFromOperator = false;
}

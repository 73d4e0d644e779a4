// The master-slave parking page's detect region with its exclude regions, the global object filter, and
// module 1 of the module record they are shown from and written to.
#include "MasterSlave/qmasterslaveparkingwidget.h"

#include <algorithm>

#include <QTreeWidget>

#include "Drawing/qdrawwidget.h"
#include "Drawing/qshaperegion.h"
#include "Pages/qobjectfilterwidget.h"
#include "Pages/recordpolygon.h"
#include "Traffic/detectregiontree.h"
#include "Traffic/moduleregions.h"
#include "Vudeve/ivsmessage.h"
#include "Vudeve/ivsrecordhelpers.h"
#include "Vudeve/ivsshapefactory.h"
#include "netsdk/ivsanalysecaps.h"
#include "netsdk/ivsanalysemodule.h"

// The helper is built anew on each call; the tree, the operator and the three flags belong to the
// page, so nothing should be kept in the returned object between calls.
DetectRegionTree QMasterSlaveParkingWidget::DetectTree()
{
    return DetectRegionTree(m_trDetectRegion, m_detectOperator, m_bTreeChanging, m_bRegionFromTree, m_bRegionRestore);
}

// With null points and a count of 0 the region starts empty, which is how the Add button uses it;
// ShowRegions passes stored points.
QTreeWidgetItem* QMasterSlaveParkingWidget::AddDetectRegion(const IvsPoint* points, int count)
{
    QShapeRegion* region = CreateRegionShape(m_videoWidget_Detect, points, count);
    m_detectOperator.AddShape(region);
    const QString name = tr("Detect Region");
    region->SetName(name);
    return DetectTree().AddItem(nullptr, region, name);
}

QTreeWidgetItem* QMasterSlaveParkingWidget::AddExcludeRegion(QTreeWidgetItem* parent, const IvsPoint* points,
                                                             int count)
{
    QIShapeBase* parentShape = DetectRegionTree::ShapeOf(parent);
    if (!parentShape)
        return nullptr;
    QShapeRegion* region = CreateRegionShape(m_videoWidget_Detect, points, count);
    // The number shown is the child index plus one, so a child added at index 0 is named with 1
    // and the next one with 2.
    const int index = m_detectOperator.AddChildShape(parentShape, region);
    const QString name = tr("Exclude Region%1").arg(index + 1);
    region->SetName(name);
    return DetectTree().AddItem(parent, region, name);
}

void QMasterSlaveParkingWidget::ShowRegions()
{
    if (!m_pModule || m_pModule->nModuleCount < 1)
        return;
    const IvsAnalyseModuleEntry& module = m_pModule->modules[0];
    // An entry without points counts as no detect region, and its exclude regions are then not
    // shown either, since they need a parent item. The object filter below is shown in both cases.
    if (module.detectRegion.nPointCount > 0) {
        QTreeWidgetItem* detect = AddDetectRegion(
            module.detectRegion.points, std::clamp(int(module.detectRegion.nPointCount), 0, int(kIvsMaxShapePoints)));
        // Both the number of exclude regions and each region's point count come from the record,
        // so each is limited to the size constant of its array before use.
        const int excludes = std::clamp(int(module.nExcludeRegionCount), 0, int(kIvsMaxExcludeRegions));
        for (int i = 0; i < excludes; ++i) {
            const IvsPolygon& region = module.excludeRegions[i];
            AddExcludeRegion(detect, region.points, std::clamp(int(region.nPointCount), 0, int(kIvsMaxShapePoints)));
        }
        DetectTree().SetCurrentQuietly(detect);
        // Tree and operator are set to the same region one after the other. The flag makes
        // CurDetectShapeChanged ignore the operator's signal, which would otherwise go back to the
        // tree.
        m_bRegionFromTree = true;
        m_detectOperator.SetCurrentShape(DetectRegionTree::ShapeOf(detect));
        m_bRegionFromTree = false;
        m_trDetectRegion->expandAll();
    }
    IvsObjectFilter filter;
    ModuleFilterToObjectFilter(&module, &filter);
    m_widObjFilterConfig->SetObjectFilter(filter);
    m_widObjFilterConfig->ShowObjectFilter();
}

void QMasterSlaveParkingWidget::ClearRegions()
{
    DetectTree().Clear();
}

void QMasterSlaveParkingWidget::on_m_trDetectRegion_currentItemChanged(QTreeWidgetItem* current,
                                                                       QTreeWidgetItem* previous)
{
    // m_bTreeChanging is set while items are being taken out, when the current item may be one the
    // operator should not follow yet.
    if (m_bReady && !m_bTreeChanging)
        DetectTree().CurrentItemChanged(current, previous);
}

void QMasterSlaveParkingWidget::on_m_trDetectRegion_itemSelectionChanged()
{
    if (m_bReady)
        DetectTree().RestoreSelection(true);
}

void QMasterSlaveParkingWidget::CurDetectShapeChanged(QIShapeBase* current, QIShapeBase*)
{
    if (!m_bRegionFromTree && m_trDetectRegion)
        DetectTree().ShapeChanged(current);
}

void QMasterSlaveParkingWidget::on_m_btnAddDetect_clicked()
{
    if (m_detectOperator.IsDrawing())
        return;
    if (m_trDetectRegion->topLevelItemCount() > 0) {
        ShowIvsMessage(2, tr("Only one detect region can be drawed!"), nullptr);
        return;
    }
    AddDetectRegion(nullptr, 0);
}

void QMasterSlaveParkingWidget::on_m_btnAddExclude_clicked()
{
    QTreeWidgetItem* current = m_trDetectRegion->currentItem();
    if (m_detectOperator.IsDrawing() || !current)
        return;
    // Exclude regions are one level deep: with an exclude region selected, the new one becomes its
    // sibling under the same detect region. With a limit of 4, a parent holding 4 children is
    // refused and one holding 3 gets its fourth.
    QTreeWidgetItem* parent = current->parent() ? current->parent() : current;
    if (parent->childCount() >= RecordExcludeRegionLimit(m_pAnalyseCaps)) {
        ShowIvsMessage(2, tr("Outrun max exclude region number!"), nullptr);
        return;
    }
    AddExcludeRegion(parent, nullptr, 0);
}

void QMasterSlaveParkingWidget::on_m_btnRedrawDetect_clicked()
{
    DetectTree().RedrawCurrent();
}

void QMasterSlaveParkingWidget::on_m_btnDeleteDetect_clicked()
{
    QTreeWidgetItem* current = m_trDetectRegion->currentItem();
    QIShapeBase* shape = DetectRegionTree::ShapeOf(current);
    if (!shape)
        return;
    if (QTreeWidgetItem* parent = current->parent()) {
        // Qt may choose another current item during the removal; the flag hides that step from
        // currentItemChanged.
        m_bTreeChanging = true;
        parent->removeChild(current);
        m_bTreeChanging = false;
        // The parent's shape becomes the operator's current one before the child's goes.
        m_trDetectRegion->setCurrentItem(parent);
        delete current;
        m_detectOperator.RemoveChildShape(DetectRegionTree::ShapeOf(parent), shape);
        // Names must follow the positions again. If 1, 2 and 3 lose the second, leaving 1 and 3
        // would let the next region, added at index 2, be named 3 as well.
        DetectRegionTree::RenameExcludes(parent, tr("Exclude Region%1"));
    } else {
        m_bTreeChanging = true;
        // Taking the item out of the tree passes it to this method, which deletes it together with
        // its exclude items. The shape pointer was read earlier, so it can still be used for the
        // operator afterwards.
        m_trDetectRegion->takeTopLevelItem(m_trDetectRegion->indexOfTopLevelItem(current));
        m_bTreeChanging = false;
        m_trDetectRegion->setCurrentItem(m_trDetectRegion->topLevelItem(0));
        delete current;
        m_detectOperator.RemoveShape(shape);
    }
}

void QMasterSlaveParkingWidget::GetModuleConfig(IvsAnalyseModule* record)
{
    if (!CheckUI() || !record)
        return;
    // The page edits a single module, so the count is set to 1 and only the first entry is filled,
    // whatever count the record had before.
    record->nModuleCount = 1;
    IvsAnalyseModuleEntry& module = record->modules[0];
    WriteModuleRegions(m_videoWidget_Detect, DetectRegionTree::ShapeOf(m_trDetectRegion->topLevelItem(0)), &module);
    const IvsObjectFilter filter = m_widObjFilterConfig->GetObjectFilter();
    ObjectFilterToModuleFilter(&filter, &module);
}

// The detect and reference-size pages of the single-scene traffic page, the module record they show and
// write, and the background redraw.
#include "Traffic/qipctrafficeventwidget.h"

#include <algorithm>

#include <QTreeWidget>

#include "Drawing/qdrawwidget.h"
#include "Drawing/qshaperectangular.h"
#include "Drawing/qshaperegion.h"
#include "Pages/recordpolygon.h"
#include "Traffic/detectregiontree.h"
#include "Traffic/modulefilterdefaults.h"
#include "Traffic/moduleregions.h"
#include "Traffic/referencesizes.h"
#include "Vudeve/ivsmessage.h"
#include "Vudeve/ivsshapefactory.h"
#include "netsdk/ivsanalysecaps.h"
#include "netsdk/ivsanalysemodule.h"

namespace {
// Passed to SetModuleState as its wait when the background redraw is requested.
constexpr int kBackgroundWaitMs = 1000;
} // namespace

// ---- detect and exclude regions ---------------------------------------------------------------------------

DetectRegionTree QIPCTrafficEventWidget::DetectTree()
{
    // The helper is made anew for each call from the page's widgets and flags. Nothing kept in the
    // helper alone lasts from one call to the next, so lasting state belongs in the page's
    // members.
    return DetectRegionTree(m_trDetectRegion, m_detectOperator, m_bDetectTreeGuard, m_bDetectShapeGuard,
                            m_bDetectReselect);
}

QIShapeBase* QIPCTrafficEventWidget::DetectRegionShape() const
{
    // The first top-level item stands for the detect region. The result is null when there is
    // none, and callers must allow for that: rule imitations, the rule shape check and the module
    // record all use it.
    return m_trDetectRegion && m_trDetectRegion->topLevelItemCount() > 0
               ? DetectRegionTree::ShapeOf(m_trDetectRegion->topLevelItem(0))
               : nullptr;
}

// Makes the shape, hands it to the operator and adds its tree item. It does not look for an
// existing detect region; on_m_btnAddDetect_clicked does that before calling.
QTreeWidgetItem* QIPCTrafficEventWidget::AddDetectRegionItem(const IvsPoint* points, int count)
{
    QShapeRegion* region = CreateRegionShape(m_videoWidget_Detect, points, count);
    region->SetMaxPointCount(MaxRegionPoints());
    region->SetName(tr("Detect Region"));
    m_detectOperator.AddShape(region);
    return DetectTree().AddItem(nullptr, region, tr("Detect Region"));
}

QTreeWidgetItem* QIPCTrafficEventWidget::AddExcludeRegionItem(QTreeWidgetItem* parent, const IvsPoint* points,
                                                              int count)
{
    // The parent is checked before a shape is made, so returning null leaves nothing to free.
    QIShapeBase* parentShape = DetectRegionTree::ShapeOf(parent);
    if (!parentShape)
        return nullptr;
    QShapeRegion* region = CreateRegionShape(m_videoWidget_Detect, points, count);
    region->SetMaxPointCount(MaxRegionPoints());
    // The exclude region becomes a child of the detect shape, not a shape beside it. The index
    // counts from 0 and the name from 1, so index 0 is shown as region 1.
    const int index = m_detectOperator.AddChildShape(parentShape, region);
    const QString name = tr("Exclude Region%1").arg(index + 1);
    region->SetName(name);
    return DetectTree().AddItem(parent, region, name);
}

void QIPCTrafficEventWidget::ClearRegions()
{
    DetectTree().Clear();
    m_referOperator.Clear();
    // The page owns the rectangles, so they are deleted here after the operator has let go of
    // them; emptying the list then leaves no stale pointers for the next load.
    qDeleteAll(m_referRects);
    m_referRects.clear();
}

void QIPCTrafficEventWidget::on_m_trDetectRegion_currentItemChanged(QTreeWidgetItem* current,
                                                                    QTreeWidgetItem* previous)
{
    // The guard is up while the page removes tree items itself, so that half-finished changes are
    // not taken for a choice by the user.
    if (m_bReady && !m_bDetectTreeGuard)
        DetectTree().CurrentItemChanged(current, previous);
}

void QIPCTrafficEventWidget::on_m_trDetectRegion_itemSelectionChanged()
{
    if (m_bReady)
        DetectTree().RestoreSelection(true);
}

void QIPCTrafficEventWidget::CurDetectShapeChanged(QIShapeBase* current, QIShapeBase*)
{
    if (!m_bDetectShapeGuard && CheckUI() && m_trDetectRegion->topLevelItemCount() > 0)
        DetectTree().ShapeChanged(current);
}

void QIPCTrafficEventWidget::on_m_btnAddDetect_clicked()
{
    if (m_detectOperator.IsDrawing())
        return;
    if (m_trDetectRegion->topLevelItemCount() > 0) {
        ShowIvsMessage(2, tr("Only one detect region can be drawed!"), parentWidget());
        return;
    }
    AddDetectRegionItem(nullptr, 0);
    // Rules created while there was no detect region imitate nothing. They are linked only now,
    // when the new shape can be found in the tree.
    AttachDetectImitations(true);
}

void QIPCTrafficEventWidget::on_m_btnAddExclude_clicked()
{
    QTreeWidgetItem* current = m_trDetectRegion->currentItem();
    if (m_detectOperator.IsDrawing() || !current)
        return;
    // The current item may be the detect region or one of its excludes. For an exclude its parent
    // is taken, so new excludes become siblings and the tree stays two levels deep.
    QTreeWidgetItem* parent = current->parent() ? current->parent() : current;
    if (parent->childCount() >= RecordExcludeRegionLimit(m_pAnalyseCaps)) {
        ShowIvsMessage(2, tr("Outrun max exclude region number!"), parentWidget());
        return;
    }
    AddExcludeRegionItem(parent, nullptr, 0);
}

void QIPCTrafficEventWidget::on_m_btnRedrawDetect_clicked()
{
    DetectTree().RedrawCurrent();
}

void QIPCTrafficEventWidget::on_m_btnDeleteDetect_clicked()
{
    QTreeWidgetItem* current = m_trDetectRegion->currentItem();
    QIShapeBase* shape = DetectRegionTree::ShapeOf(current);
    if (!shape)
        return;
    // The rules' imitations point at the detect shape, so they are unlinked before it can go. This
    // is done for an exclude as well, and the last line links them again to whatever detect region
    // is left, or to null.
    AttachDetectImitations(false);
    // The shape goes before its item's neighbour becomes current, so that the selection is not refused
    // for a region still being drawn.
    if (QTreeWidgetItem* parent = current->parent()) {
        m_bDetectTreeGuard = true;
        parent->removeChild(current);
        m_bDetectTreeGuard = false;
        // A tree item that has been taken out of its parent belongs to the caller, so it is
        // deleted here. The shape was read from it earlier and is removed separately.
        delete current;
        m_detectOperator.RemoveChildShape(DetectRegionTree::ShapeOf(parent), shape);
        // Renaming closes the gap in the numbers: after the second of three excludes is deleted,
        // the third becomes number 2.
        DetectRegionTree::RenameExcludes(parent, tr("Exclude Region%1"));
        m_trDetectRegion->setCurrentItem(parent);
    } else {
        m_bDetectTreeGuard = true;
        m_trDetectRegion->takeTopLevelItem(m_trDetectRegion->indexOfTopLevelItem(current));
        m_bDetectTreeGuard = false;
        // Deleting the detect item also deletes the items of its excludes, as Qt does for the
        // children of a tree item.
        delete current;
        m_detectOperator.RemoveShape(shape);
        // With no detect region left this passes null, which leaves the tree without a current
        // item.
        m_trDetectRegion->setCurrentItem(m_trDetectRegion->topLevelItem(0));
    }
    AttachDetectImitations(true);
}

// ---- reference sizes --------------------------------------------------------------------------------------

QShapeRectangular* QIPCTrafficEventWidget::AddReferSizeRect(const int* centre, const float* size)
{
    // The rectangle is added to the page's list only. Giving it to the operator is up to the
    // caller: the Add button does so at once, while ShowRegions hands over the whole batch at the
    // end.
    return AppendReferSize(m_referRects, CreateRectShape(m_videoWidget_ReferSize, centre, size));
}

void QIPCTrafficEventWidget::on_m_btnAddReferSize_clicked()
{
    // Both refusals are silent: one while a shape is being drawn, the other when the list has
    // reached its limit.
    if (m_referOperator.IsDrawing() || m_referRects.size() >= kMaxReferSizes)
        return;
    m_referOperator.AddShape(AddReferSizeRect(nullptr, nullptr));
}

void QIPCTrafficEventWidget::on_m_btnRedrawReferSize_clicked()
{
    if (QIShapeBase* shape = m_referOperator.GetCurrentShape())
        m_referOperator.StartDrawShape(shape);
}

void QIPCTrafficEventWidget::on_m_btnClearReferSize_clicked()
{
    m_referOperator.Clear();
    qDeleteAll(m_referRects);
    m_referRects.clear();
}

void QIPCTrafficEventWidget::on_m_btnRedrawBG_clicked()
{
    if (m_deviceSdk.SetModuleState(m_loginHandle, m_channel, 1, -1, kBackgroundWaitMs))
        ShowIvsMessage(1, tr("ReDraw Background Success!"), parentWidget());
    else
        ShowIvsMessage(2, tr("ReDraw BackGroud Failed!"), parentWidget());
}

// ---- the module record ------------------------------------------------------------------------------------

void QIPCTrafficEventWidget::ShowRegions()
{
    // The page shows one scene, so only the first module entry is read, and GetModuleFromUI writes
    // only that one.
    if (!m_pModule || m_pModule->nModuleCount < 1)
        return;
    const IvsAnalyseModuleEntry& module = m_pModule->modules[0];
    // Excludes hang on the detect item, so they are read only if there is one. A record with
    // excludes but no detect points shows none of them.
    if (module.detectRegion.nPointCount > 0) {
        QTreeWidgetItem* detect = AddDetectRegionItem(
            module.detectRegion.points, std::clamp(int(module.detectRegion.nPointCount), 0, int(kIvsMaxShapePoints)));
        const int excludes = std::clamp(int(module.nExcludeRegionCount), 0, int(kIvsMaxExcludeRegions));
        for (int i = 0; i < excludes; ++i) {
            const IvsPolygon& region = module.excludeRegions[i];
            AddExcludeRegionItem(detect, region.points,
                                 std::clamp(int(region.nPointCount), 0, int(kIvsMaxShapePoints)));
        }
        // The tree item and the shape are made current separately, each without its slot reacting,
        // so that neither side tries to select the other during loading.
        DetectTree().SetCurrentQuietly(detect);
        m_bDetectShapeGuard = true;
        m_detectOperator.SetCurrentShape(DetectRegionTree::ShapeOf(detect));
        m_bDetectShapeGuard = false;
        m_trDetectRegion->expandAll();
    }

    const int rects = std::clamp(int(module.nReferSizeCount), 0, int(kIvsMaxReferSizes));
    QList<QIShapeBase*> shapes;
    for (int i = 0; i < rects; ++i) {
        // The arrays are declared inside the loop so that each rectangle starts from zeros and
        // cannot take over values from the one before.
        int centre[2] = {};
        float size[2] = {};
        ReadModuleReferSize(module, i, centre, size);
        shapes.append(AddReferSizeRect(centre, size));
    }
    m_referOperator.AddShapes(shapes);
    m_referOperator.SetCurrentShape(m_referOperator.GetShape(0));
}

void QIPCTrafficEventWidget::GetModuleFromUI(IvsAnalyseModule* record)
{
    if (!record || !CheckUI())
        return;
    // The count is set to 1 whatever was stored, and only the first entry is filled.
    record->nModuleCount = 1;
    IvsAnalyseModuleEntry& module = record->modules[0];
    // The defaults go in before the regions and sizes, so that whatever those two write is what
    // stands in the end.
    WriteModuleFilterDefaults(&module);
    WriteModuleRegions(m_videoWidget_Detect, DetectRegionShape(), &module);
    WriteModuleReferSizes(m_videoWidget_ReferSize, m_referRects, &module);
}

// The region page (one detect region with its exclude regions), the reference-size page and the module
// record shown on them.
#include <algorithm>

#include <QTreeWidget>

#include "Drawing/qdrawwidget.h"
#include "Drawing/qshaperectangular.h"
#include "Drawing/qshaperegion.h"
#include "Pages/recordpolygon.h"
#include "Traffic/detectregiontree.h"
#include "Traffic/qivstrafficeventconfigwidget.h"
#include "Traffic/referencesizes.h"
#include "Vudeve/ivsmessage.h"
#include "Vudeve/ivsshapefactory.h"
#include "netsdk/ivsanalysecaps.h"
#include "netsdk/ivsanalysemodule.h"

namespace {
constexpr int kBackgroundWaitMs = 1000;

QString ExcludeNamePattern()
{
    // AddExcludeRegion fills %1 with the child index plus one; the same pattern goes to
    // RenameExcludes, which keeps both spellings alike.
    return QObject::tr("Exclude Region%1");
}
} // namespace

DetectRegionTree QIvsTrafficEventConfigWidget::DetectTree()
{
    // Built afresh for each call, so state that has to last between signals lives in the widget's
    // members, not in this object.
    return DetectRegionTree(m_trDetectRegion, m_detectOperator, m_bDetectTreeUpdating, m_bDetectFromTree,
                            m_bDetectRestorePending);
}

int QIvsTrafficEventConfigWidget::RegionPointLimit() const
{
    return RecordRegionPointLimit(m_analyseCaps.get());
}

QShapeRegion* QIvsTrafficEventConfigWidget::DetectRegion() const
{
    // Null means there is no detect region. Callers such as SetRuleImitatedShapes pass that null
    // on, so an empty tree is a normal case here.
    if (!m_trDetectRegion || m_trDetectRegion->topLevelItemCount() == 0)
        return nullptr;
    // The cast relies on AddDetectRegion, which gives its top-level items a QShapeRegion.
    return static_cast<QShapeRegion*>(DetectRegionTree::ShapeOf(m_trDetectRegion->topLevelItem(0)));
}

QTreeWidgetItem* QIvsTrafficEventConfigWidget::AddDetectRegion(const IvsPoint* points, int count)
{
    // The count can come straight from a device record, so it is limited to the size of the point
    // array: -1 becomes 0, and an excessive count becomes kIvsMaxShapePoints. The add button
    // passes null points with a count of 0.
    QShapeRegion* region = CreateRegionShape(m_videoWidget_Detect, points, std::clamp(count, 0, kIvsMaxShapePoints));
    const QString name = tr("Detect Region");
    region->SetName(name);
    m_detectOperator.AddShape(region);
    auto* item = new QTreeWidgetItem(QStringList(name));
    DetectRegionTree::SetShapeOf(item, region);
    m_trDetectRegion->addTopLevelItem(item);
    // setCurrentItem emits currentItemChanged at once, so the shape is already in the operator and
    // attached to the item by now.
    m_trDetectRegion->setCurrentItem(item);
    return item;
}

QTreeWidgetItem* QIvsTrafficEventConfigWidget::AddExcludeRegion(QTreeWidgetItem* detectItem, const IvsPoint* points,
                                                                int count)
{
    // The exclude region is added as a child of this shape, so without it nothing is created.
    QIShapeBase* detect = DetectRegionTree::ShapeOf(detectItem);
    if (!detect)
        return nullptr;
    QShapeRegion* region = CreateRegionShape(m_videoWidget_Detect, points, std::clamp(count, 0, kIvsMaxShapePoints));
    const int index = m_detectOperator.AddChildShape(detect, region);
    // The index counts from 0 and the name from 1: index 0 gives "Exclude Region1".
    const QString name = ExcludeNamePattern().arg(index + 1);
    region->SetName(name);
    auto* item = new QTreeWidgetItem(QStringList(name));
    DetectRegionTree::SetShapeOf(item, region);
    detectItem->addChild(item);
    m_trDetectRegion->setCurrentItem(item);
    return item;
}

void QIvsTrafficEventConfigWidget::on_m_btnAddDetect_clicked()
{
    if (!CheckUI() || m_detectOperator.IsDrawing())
        return;
    if (m_trDetectRegion->topLevelItemCount() > 0) {
        ShowIvsMessage(2, tr("Only one detect region can be drawed!"), parentWidget());
        return;
    }
    AddDetectRegion(nullptr, 0);
    // Rules that show a copy of the detect region held no region until now; this points them at
    // the new one.
    SetRuleImitatedShapes(true);
}

void QIvsTrafficEventConfigWidget::on_m_btnAddExclude_clicked()
{
    if (!CheckUI() || m_detectOperator.IsDrawing())
        return;
    QTreeWidgetItem* current = m_trDetectRegion->currentItem();
    if (!current)
        return;
    // The tree has two levels. With an exclude region selected, the new one becomes its sibling
    // under the same detect region, not its child.
    QTreeWidgetItem* detectItem = current->parent() ? current->parent() : current;
    // With a limit of 4, a region with 3 children still gets a fourth, and the next click shows
    // the message.
    if (detectItem->childCount() < RecordExcludeRegionLimit(m_analyseCaps.get())) {
        AddExcludeRegion(detectItem, nullptr, 0);
        return;
    }
    ShowIvsMessage(2, tr("Outrun max exclude region number!"), parentWidget());
}

void QIvsTrafficEventConfigWidget::on_m_btnRedrawDetect_clicked()
{
    if (!CheckUI())
        return;
    QTreeWidgetItem* current = m_trDetectRegion->currentItem();
    QIShapeBase* shape = DetectRegionTree::ShapeOf(current);
    if (!shape)
        return;
    // Redrawing an exclude region leaves its siblings and its parent alone.
    if (!current->parent()) {
        // A new detect region: the exclude regions inside the old one go with it.
        m_bDetectTreeUpdating = true;
        // The child shapes and their items go together, so no item is left carrying a removed
        // shape. The updating flag keeps the currentItemChanged slot from reacting to the
        // half-changed tree.
        m_detectOperator.RemoveChildShapes(shape);
        qDeleteAll(current->takeChildren());
        m_trDetectRegion->setCurrentItem(current);
        m_bDetectTreeUpdating = false;
    }
    m_detectOperator.StartDrawShape(shape);
}

void QIvsTrafficEventConfigWidget::on_m_btnDeleteDetect_clicked()
{
    if (!CheckUI())
        return;
    QTreeWidgetItem* current = m_trDetectRegion->currentItem();
    // Read before the item is deleted, because the item holds the pointer that the operator needs
    // afterwards.
    QIShapeBase* shape = DetectRegionTree::ShapeOf(current);
    if (!shape)
        return;
    // The rules' copies let go of the detect region before it may be removed below.
    SetRuleImitatedShapes(false);
    if (QTreeWidgetItem* detectItem = current->parent()) {
        detectItem->removeChild(current);
        m_trDetectRegion->setCurrentItem(detectItem);
        delete current;
        m_detectOperator.RemoveChildShape(DetectRegionTree::ShapeOf(detectItem), shape);
        // Names come from the child index, so a gap would lead to duplicates: after removing the
        // first of three, the next one added would be "Exclude Region3" again. Renaming the rest
        // prevents that.
        DetectRegionTree::RenameExcludes(detectItem, ExcludeNamePattern());
    } else {
        QTreeWidgetItem* taken = m_trDetectRegion->takeTopLevelItem(m_trDetectRegion->indexOfTopLevelItem(current));
        // topLevelItem(0) is null once the tree is empty, which leaves no current item.
        m_trDetectRegion->setCurrentItem(m_trDetectRegion->topLevelItem(0));
        delete taken;
        m_detectOperator.RemoveShape(shape);
    }
    // Looks the region up again: after an exclude region went it is the same one, after the detect
    // region went it is null.
    SetRuleImitatedShapes(true);
}

void QIvsTrafficEventConfigWidget::on_m_trDetectRegion_currentItemChanged(QTreeWidgetItem* current,
                                                                          QTreeWidgetItem* previous)
{
    // Ignores changes made by the code itself while m_bDetectTreeUpdating is set, so code that
    // sets the flag must select the right item and shape on its own.
    if (IsReady() && !m_bDetectTreeUpdating && CheckUI())
        DetectTree().CurrentItemChanged(current, previous);
}

void QIvsTrafficEventConfigWidget::on_m_trDetectRegion_itemSelectionChanged()
{
    if (m_trDetectRegion)
        DetectTree().RestoreSelection(false);
}

void QIvsTrafficEventConfigWidget::CurDetectShapeChanged(QIShapeBase* current, QIShapeBase*)
{
    // When the tree started the change, it is not sent back to the tree, which breaks the loop
    // between the two.
    if (!m_bDetectFromTree && m_trDetectRegion)
        DetectTree().ShapeChanged(current);
}

QShapeRectangular* QIvsTrafficEventConfigWidget::AddReferSizeRect(const int* centre, const float* size)
{
    QShapeRectangular* rect = nullptr;
    // Both values are needed for a placed rectangle; otherwise an empty one is made, as the add
    // button wants for a size still to be drawn.
    if (centre && size)
        rect = CreateRectShape(m_videoWidget_ReferSize, centre, size);
    else
        rect = new QShapeRectangular;
    return AppendReferSize(m_referRects, rect);
}

void QIvsTrafficEventConfigWidget::on_m_btnAddReferSize_clicked()
{
    if (!CheckUI() || m_referSizeOperator.IsDrawing() || m_referRects.size() >= kMaxReferRects)
        return;
    m_referSizeOperator.AddShape(AddReferSizeRect(nullptr, nullptr));
}

void QIvsTrafficEventConfigWidget::on_m_btnRedrawReferSize_clicked()
{
    if (QIShapeBase* shape = m_referSizeOperator.GetCurrentShape())
        m_referSizeOperator.StartDrawShape(shape);
}

void QIvsTrafficEventConfigWidget::on_m_btnClearReferSize_clicked()
{
    // The operator drops its shapes before they are deleted, so it does not keep dangling
    // pointers.
    m_referSizeOperator.Clear();
    qDeleteAll(m_referRects);
    m_referRects.clear();
}

void QIvsTrafficEventConfigWidget::on_m_btnRedrawBG_clicked()
{
    if (DeviceSdk().SetModuleState(long(m_login), m_channel, 1, -1, kBackgroundWaitMs))
        ShowIvsMessage(1, tr("ReDraw Background Success!"), parentWidget());
    else
        ShowIvsMessage(2, tr("ReDraw BackGroud Failed!"), parentWidget());
}

void QIvsTrafficEventConfigWidget::RemoveAllRegions()
{
    m_detectOperator.Clear();
    while (m_trDetectRegion && m_trDetectRegion->topLevelItemCount() > 0) {
        QTreeWidgetItem* item = m_trDetectRegion->takeTopLevelItem(0);
        // Taken from the item first, since deleting the item, which also deletes its child items,
        // loses the pointer.
        QIShapeBase* shape = DetectRegionTree::ShapeOf(item);
        delete item;
        if (shape) {
            shape->ClearChildShapes();
            delete shape;
        }
    }
    // The slot is called directly to empty the reference-size page as well.
    on_m_btnClearReferSize_clicked();
}

void QIvsTrafficEventConfigWidget::ShowModuleRecord()
{
    // Only the first module of the record is shown; with none, both pages stay as they are.
    if (m_module->nModuleCount < 1)
        return;
    const IvsAnalyseModuleEntry& module = m_module->modules[0];
    if (module.detectRegion.nPointCount > 0) {
        // Adding regions changes the current item each time, and the flag keeps the slot from
        // following along.
        m_bDetectTreeUpdating = true;
        QTreeWidgetItem* detectItem = AddDetectRegion(module.detectRegion.points, module.detectRegion.nPointCount);
        const int excludes = std::clamp(module.nExcludeRegionCount, 0, kIvsMaxExcludeRegions);
        for (int i = 0; i < excludes; ++i)
            AddExcludeRegion(detectItem, module.excludeRegions[i].points, module.excludeRegions[i].nPointCount);
        // Each exclude region made itself current, so the detect region is selected again. The
        // operator is set by hand on the next line because the slot is muted.
        m_trDetectRegion->setCurrentItem(detectItem);
        m_detectOperator.SetCurrentShape(DetectRegionTree::ShapeOf(detectItem));
        m_trDetectRegion->expandAll();
        m_bDetectTreeUpdating = false;
    }

    // The record's count is limited to what the page holds, the same maximum that the add button
    // respects.
    const int refers = std::clamp(module.nReferSizeCount, 0, kMaxReferRects);
    QList<QIShapeBase*> shapes;
    for (int i = 0; i < refers; ++i) {
        int centre[2] = {};
        float size[2] = {};
        ReadModuleReferSize(module, i, centre, size);
        shapes << AddReferSizeRect(centre, size);
    }
    if (!shapes.isEmpty()) {
        m_referSizeOperator.AddShapes(shapes);
        m_referSizeOperator.SetCurrentShape(shapes.first());
    }
}

// The master-slave parking page's detect region with its exclude regions, the global object filter, and
// module 1 of the module record they are shown from and written to.
#include "MasterSlave/qmasterslaveparkingwidget.h"

#include <algorithm>

#include <QTreeWidget>

#include "Drawing/qdrawwidget.h"
#include "Drawing/qshaperegion.h"
#include "Pages/qobjectfilterwidget.h"
#include "Vudeve/ivsmessage.h"
#include "Vudeve/ivsrecordhelpers.h"
#include "Vudeve/ivsshapefactory.h"
#include "Vudeve/ivsshapereader.h"
#include "netsdk/ivsanalysecaps.h"
#include "netsdk/ivsanalysemodule.h"

namespace {
constexpr int kPointRoom = 64;

void ReadRegionIntoPolygon(QDrawWidget* canvas, QIShapeBase* shape, IvsPolygon* polygon)
{
    *polygon = IvsPolygon();
    if (!shape || shape->GetPoints().size() > kPointRoom)
        return;
    IvsPoint points[kPointRoom];
    int n = 0;
    GetPolygonPoints(canvas, shape, points, &n);
    n = std::clamp(n, 0, int(kIvsMaxShapePoints));
    std::copy(points, points + n, polygon->points);
    polygon->nPointCount = n;
}
} // namespace

QIShapeBase* QMasterSlaveParkingWidget::ItemShape(QTreeWidgetItem* item) const
{
    return item ? reinterpret_cast<QIShapeBase*>(quintptr(item->data(0, Qt::UserRole).toULongLong())) : nullptr;
}

QTreeWidgetItem* QMasterSlaveParkingWidget::AddDetectRegion(const IvsPoint* points, int count)
{
    QShapeRegion* region = CreateRegionShape(m_videoWidget_Detect, points, count);
    m_detectOperator.AddShape(region);
    const QString name = tr("Detect Region");
    region->SetName(name);
    auto* item = new QTreeWidgetItem(QStringList(name));
    item->setData(0, Qt::UserRole, QVariant::fromValue<qulonglong>(quintptr(static_cast<QIShapeBase*>(region))));
    m_trDetectRegion->addTopLevelItem(item);
    m_bTreeChanging = true;
    m_trDetectRegion->setCurrentItem(item);
    m_bTreeChanging = false;
    return item;
}

QTreeWidgetItem* QMasterSlaveParkingWidget::AddExcludeRegion(QTreeWidgetItem* parent, const IvsPoint* points,
                                                             int count)
{
    QIShapeBase* parentShape = ItemShape(parent);
    if (!parentShape)
        return nullptr;
    QShapeRegion* region = CreateRegionShape(m_videoWidget_Detect, points, count);
    const int index = m_detectOperator.AddChildShape(parentShape, region);
    const QString name = tr("Exclude Region%1").arg(index + 1);
    region->SetName(name);
    auto* item = new QTreeWidgetItem(QStringList(name));
    item->setData(0, Qt::UserRole, QVariant::fromValue<qulonglong>(quintptr(static_cast<QIShapeBase*>(region))));
    parent->addChild(item);
    m_bTreeChanging = true;
    m_trDetectRegion->setCurrentItem(item);
    m_bTreeChanging = false;
    return item;
}

void QMasterSlaveParkingWidget::RenameExcludeRegions(QTreeWidgetItem* parent)
{
    for (int i = 0; parent && i < parent->childCount(); ++i) {
        const QString name = tr("Exclude Region%1").arg(i + 1);
        parent->child(i)->setText(0, name);
        if (QIShapeBase* shape = ItemShape(parent->child(i)))
            shape->SetName(name);
    }
}

void QMasterSlaveParkingWidget::ShowRegions()
{
    if (!m_pModule || m_pModule->nModuleCount < 1)
        return;
    const IvsAnalyseModuleEntry& module = m_pModule->modules[0];
    if (module.detectRegion.nPointCount > 0) {
        QTreeWidgetItem* detect = AddDetectRegion(
            module.detectRegion.points, std::clamp(int(module.detectRegion.nPointCount), 0, int(kIvsMaxShapePoints)));
        const int excludes = std::clamp(int(module.nExcludeRegionCount), 0, int(kIvsMaxExcludeRegions));
        for (int i = 0; i < excludes; ++i) {
            const IvsPolygon& region = module.excludeRegions[i];
            AddExcludeRegion(detect, region.points, std::clamp(int(region.nPointCount), 0, int(kIvsMaxShapePoints)));
        }
        m_bTreeChanging = true;
        m_trDetectRegion->setCurrentItem(detect);
        m_bTreeChanging = false;
        m_bRegionFromTree = true;
        m_detectOperator.SetCurrentShape(ItemShape(detect));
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
    m_detectOperator.Clear();
    m_bTreeChanging = true;
    while (m_trDetectRegion->topLevelItemCount() > 0) {
        QTreeWidgetItem* item = m_trDetectRegion->takeTopLevelItem(0);
        if (QIShapeBase* region = ItemShape(item)) {
            region->ClearChildShapes();
            delete region;
        }
        delete item;
    }
    m_bTreeChanging = false;
}

void QMasterSlaveParkingWidget::on_m_trDetectRegion_currentItemChanged(QTreeWidgetItem* current,
                                                                       QTreeWidgetItem* previous)
{
    if (!m_bReady || m_bTreeChanging)
        return;
    if (m_detectOperator.IsDrawing()) {
        m_bTreeChanging = true;
        m_trDetectRegion->setCurrentItem(previous);
        m_bTreeChanging = false;
        m_bRegionRestore = true;
        return;
    }
    m_bRegionFromTree = true;
    m_detectOperator.SetCurrentShape(ItemShape(current));
    m_bRegionFromTree = false;
}

void QMasterSlaveParkingWidget::on_m_trDetectRegion_itemSelectionChanged()
{
    if (!m_bReady || !m_bRegionRestore)
        return;
    m_bRegionRestore = false;
    if (QTreeWidgetItem* item = m_trDetectRegion->currentItem()) {
        m_bTreeChanging = true;
        m_trDetectRegion->setCurrentItem(item);
        item->setSelected(true);
        m_bTreeChanging = false;
    }
}

void QMasterSlaveParkingWidget::CurDetectShapeChanged(QIShapeBase* current, QIShapeBase*)
{
    if (m_bRegionFromTree || !m_trDetectRegion)
        return;
    QTreeWidgetItem* top = m_trDetectRegion->topLevelItem(0);
    QTreeWidgetItem* found = top;
    for (int i = 0; top && i < top->childCount(); ++i)
        if (current && ItemShape(top->child(i)) == current)
            found = top->child(i);
    m_bTreeChanging = true;
    m_trDetectRegion->setCurrentItem(found);
    m_bTreeChanging = false;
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
    QTreeWidgetItem* parent = current->parent() ? current->parent() : current;
    // The module record holds ten whatever the capability says.
    const int caps = m_pAnalyseCaps ? m_pAnalyseCaps->nMaxExcludeRegions : kMaxExcludeRegions;
    if (parent->childCount() >= std::min(caps, kMaxExcludeRegions)) {
        ShowIvsMessage(2, tr("Outrun max exclude region number!"), nullptr);
        return;
    }
    AddExcludeRegion(parent, nullptr, 0);
}

void QMasterSlaveParkingWidget::on_m_btnRedrawDetect_clicked()
{
    QTreeWidgetItem* current = m_trDetectRegion->currentItem();
    QIShapeBase* shape = ItemShape(current);
    if (!shape)
        return;
    if (!current->parent()) {
        m_detectOperator.RemoveChildShapes(shape);
        m_bTreeChanging = true;
        qDeleteAll(current->takeChildren());
        m_bTreeChanging = false;
    }
    m_detectOperator.StartDrawShape(shape);
}

void QMasterSlaveParkingWidget::on_m_btnDeleteDetect_clicked()
{
    QTreeWidgetItem* current = m_trDetectRegion->currentItem();
    QIShapeBase* shape = ItemShape(current);
    if (!shape)
        return;
    if (QTreeWidgetItem* parent = current->parent()) {
        m_bTreeChanging = true;
        parent->removeChild(current);
        m_bTreeChanging = false;
        // The parent's shape becomes the operator's current one before the child's goes.
        m_trDetectRegion->setCurrentItem(parent);
        delete current;
        m_detectOperator.RemoveChildShape(ItemShape(parent), shape);
        RenameExcludeRegions(parent);
    } else {
        m_bTreeChanging = true;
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
    record->nModuleCount = 1;
    IvsAnalyseModuleEntry& module = record->modules[0];
    module.detectRegion = IvsPolygon();
    module.nExcludeRegionCount = 0;
    for (IvsPolygon& region : module.excludeRegions)
        region = IvsPolygon();
    if (m_trDetectRegion->topLevelItemCount() > 0) {
        QTreeWidgetItem* detect = m_trDetectRegion->topLevelItem(0);
        ReadRegionIntoPolygon(m_videoWidget_Detect, ItemShape(detect), &module.detectRegion);
        const int n = std::min(detect->childCount(), int(kIvsMaxExcludeRegions));
        for (int i = 0; i < n; ++i)
            ReadRegionIntoPolygon(m_videoWidget_Detect, ItemShape(detect->child(i)), &module.excludeRegions[i]);
        module.nExcludeRegionCount = n;
    }
    const IvsObjectFilter filter = m_widObjFilterConfig->GetObjectFilter();
    ObjectFilterToModuleFilter(&filter, &module);
}

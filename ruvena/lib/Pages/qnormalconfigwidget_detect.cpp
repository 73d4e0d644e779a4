// The detection region tab: one detection region with its exclusion regions (children of its shape), and
// the module part of the configuration.
#include <algorithm>
#include <cstring>

#include <QCheckBox>
#include <QComboBox>
#include <QSlider>
#include <QTimer>
#include <QTreeWidget>

#include "Drawing/qdrawwidget.h"
#include "Drawing/qshaperegion.h"
#include "Pages/qnormalconfigwidget.h"
#include "Pages/qobjectfilterwidget.h"
#include "Pages/treeholdsitem.h"
#include "Vudeve/ivsmessage.h"
#include "Vudeve/ivsrecordhelpers.h"
#include "Vudeve/ivsshapefactory.h"
#include "Vudeve/ivsshapereader.h"
#include "netsdk/ivsanalysecaps.h"
#include "netsdk/ivsanalysemodule.h"

namespace {
QIShapeBase* ShapeOfItem(const QTreeWidgetItem* item)
{
    return item ? reinterpret_cast<QIShapeBase*>(item->data(0, Qt::UserRole).toULongLong()) : nullptr;
}

void SetShapeOfItem(QTreeWidgetItem* item, QIShapeBase* shape)
{
    item->setData(0, Qt::UserRole, QVariant::fromValue<qulonglong>(reinterpret_cast<quintptr>(shape)));
}

// A point count read from a record, kept within the record's field.
int RecordPointCount(int count)
{
    return std::clamp(count, 0, int(kIvsMaxShapePoints));
}
} // namespace

void QNormalConfigWidget::UpdateModuleConfigUI()
{
    if (!m_pModuleConfig || m_pModuleConfig->nModuleCount <= 0)
        return;
    const IvsAnalyseModuleEntry& entry = m_pModuleConfig->modules[0];
    m_ckAntiDisturbance->setChecked(entry.bAntiDisturbance != 0);
    const int balance = m_cmbDetectBalance->findData(entry.nDetectBalance);
    if (balance >= 0)
        m_cmbDetectBalance->setCurrentIndex(balance);
    m_hSliderSensitivity->setValue(entry.bySensitivity);

    const int detectCount = RecordPointCount(entry.detectRegion.nPointCount);
    if (detectCount > 0) {
        QTreeWidgetItem* detectItem = AddDetectRegion(entry.detectRegion.points, detectCount);
        const int excludeCount = std::clamp(entry.nExcludeRegionCount, 0, kIvsMaxExcludeRegions);
        for (int i = 0; i < excludeCount; ++i) {
            const IvsPolygon& region = entry.excludeRegions[i];
            AddExcludeRegion(detectItem, region.points, RecordPointCount(region.nPointCount));
        }
        m_bDetectFromOperator = true;
        m_trDetectRegion->setCurrentItem(detectItem);
        m_bDetectFromOperator = false;
        m_detectOperator.SetCurrentShape(ShapeOfItem(detectItem));
        m_trDetectRegion->expandAll();
    }

    IvsObjectFilter filter;
    ModuleFilterToObjectFilter(&entry, &filter);
    m_widObjFilterConfig->SetObjectFilter(filter);
    m_widObjFilterConfig->ShowObjectFilter();
}

void QNormalConfigWidget::GetModuleConfigFromUI(IvsAnalyseModule* module)
{
    if (!module || !CheckUI())
        return;
    module->nModuleCount = 1;
    IvsAnalyseModuleEntry& entry = module->modules[0];
    if (m_pSceneCaps && m_pSceneCaps->nObjectTypeCount > 0) {
        memset(entry.szObjectType, 0, sizeof(entry.szObjectType));
        memcpy(entry.szObjectType, m_pSceneCaps->szObjectTypes[0], sizeof(entry.szObjectType) - 1);
    }
    entry.bAntiDisturbance = m_ckAntiDisturbance->isChecked() ? 1 : 0;
    entry.bDetectBalanceValid = m_pSceneCaps && m_pSceneCaps->bDetectBalance ? 1 : 0;
    entry.nDetectBalance = m_cmbDetectBalance->currentData().toInt();
    entry.bySensitivity = static_cast<uint8_t>(m_hSliderSensitivity->value());

    entry.detectRegion = IvsPolygon();
    for (IvsPolygon& region : entry.excludeRegions)
        region = IvsPolygon();
    entry.nExcludeRegionCount = 0;
    if (QTreeWidgetItem* detectItem = m_trDetectRegion->topLevelItem(0)) {
        int count = 0;
        // A shape keeps its closing point besides at most 20 others; read into room for both.
        IvsPoint points[kIvsMaxShapePoints + 1];
        GetPolygonPoints(m_videoWidget_Detect, ShapeOfItem(detectItem), points, &count);
        count = RecordPointCount(count);
        std::copy(points, points + count, entry.detectRegion.points);
        entry.detectRegion.nPointCount = count;
        // Only what the record holds is written; further exclusion regions stay on screen.
        const int excludes = std::min(detectItem->childCount(), kMaxRecordExcludeRegions);
        for (int i = 0; i < excludes; ++i) {
            int n = 0;
            GetPolygonPoints(m_videoWidget_Detect, ShapeOfItem(detectItem->child(i)), points, &n);
            n = RecordPointCount(n);
            std::copy(points, points + n, entry.excludeRegions[i].points);
            entry.excludeRegions[i].nPointCount = n;
        }
        entry.nExcludeRegionCount = excludes;
    }

    const IvsObjectFilter filter = m_widObjFilterConfig->GetObjectFilter();
    ObjectFilterToModuleFilter(&filter, &entry);
}

QTreeWidgetItem* QNormalConfigWidget::AddDetectRegion(const IvsPoint* points, int count)
{
    QShapeRegion* region = CreateRegionShape(m_videoWidget_Detect, points, count);
    // No more points than the module record's field holds.
    region->SetMaxPointCount(kMaxRecordPoints);
    m_detectOperator.AddShape(region);
    region->SetName(tr("Detect Region"));
    QTreeWidgetItem* item = new QTreeWidgetItem(QStringList(tr("Detect Region")));
    SetShapeOfItem(item, region);
    m_bDetectFromOperator = true;
    m_trDetectRegion->addTopLevelItem(item);
    m_trDetectRegion->setCurrentItem(item);
    m_bDetectFromOperator = false;
    return item;
}

QTreeWidgetItem* QNormalConfigWidget::AddExcludeRegion(QTreeWidgetItem* detectItem, const IvsPoint* points,
                                                       int count)
{
    QIShapeBase* detectShape = ShapeOfItem(detectItem);
    if (!detectShape)
        return nullptr;
    QShapeRegion* region = CreateRegionShape(m_videoWidget_Detect, points, count);
    region->SetMaxPointCount(kMaxRecordPoints);
    const int index = m_detectOperator.AddChildShape(detectShape, region);
    const QString name = tr("Exclude Region%1").arg(index + 1);
    region->SetName(name);
    QTreeWidgetItem* item = new QTreeWidgetItem(QStringList(name));
    SetShapeOfItem(item, region);
    m_bDetectFromOperator = true;
    detectItem->addChild(item);
    m_trDetectRegion->setCurrentItem(item);
    m_bDetectFromOperator = false;
    return item;
}

void QNormalConfigWidget::RenumberExcludeRegions(QTreeWidgetItem* detectItem)
{
    for (int i = 0; i < detectItem->childCount(); ++i) {
        QTreeWidgetItem* child = detectItem->child(i);
        const QString name = tr("Exclude Region%1").arg(i + 1);
        child->setText(0, name);
        if (QIShapeBase* shape = ShapeOfItem(child))
            shape->SetName(name);
    }
}

void QNormalConfigWidget::on_m_btnAddDetect_clicked()
{
    if (!CheckUI() || m_detectOperator.IsDrawing())
        return;
    if (m_trDetectRegion->topLevelItemCount() == 0) {
        AddDetectRegion(nullptr, 0);
        return;
    }
    ShowIvsMessage(2, tr("Only one detect region can be drawed!"), this);
}

void QNormalConfigWidget::on_m_btnAddExclude_clicked()
{
    if (!CheckUI() || m_detectOperator.IsDrawing())
        return;
    QTreeWidgetItem* current = m_trDetectRegion->currentItem();
    if (!current)
        return;
    QTreeWidgetItem* detectItem = current->parent() ? current->parent() : current;
    if (detectItem->childCount() < MaxExcludeRegions()) {
        AddExcludeRegion(detectItem, nullptr, 0);
        return;
    }
    ShowIvsMessage(2, tr("Outrun max exclude region number!"), this);
}

void QNormalConfigWidget::on_m_btnRedrawDetect_clicked()
{
    if (!CheckUI())
        return;
    QTreeWidgetItem* current = m_trDetectRegion->currentItem();
    if (!current)
        return;
    if (!current->parent()) {
        QIShapeBase* shape = ShapeOfItem(current);
        m_detectOperator.RemoveChildShapes(shape);
        m_bDetectFromOperator = true;
        qDeleteAll(current->takeChildren());
        m_bDetectFromOperator = false;
        m_detectOperator.StartDrawShape(shape);
        return;
    }
    m_detectOperator.StartDrawShape(ShapeOfItem(current));
}

void QNormalConfigWidget::on_m_btnDeleteDetect_clicked()
{
    if (!CheckUI())
        return;
    QTreeWidgetItem* current = m_trDetectRegion->currentItem();
    if (!current)
        return;
    QTreeWidgetItem* parent = current->parent();
    QIShapeBase* shape = ShapeOfItem(current);
    m_bDetectFromOperator = true;
    if (parent) {
        parent->removeChild(current);
        delete current;
        m_trDetectRegion->setCurrentItem(parent);
        m_bDetectFromOperator = false;
        // The detection region is selected on the canvas too, so the removal leaves it current.
        m_detectOperator.SetCurrentShape(ShapeOfItem(parent));
        m_detectOperator.RemoveChildShape(ShapeOfItem(parent), shape);
        RenumberExcludeRegions(parent);
        return;
    }
    delete m_trDetectRegion->takeTopLevelItem(m_trDetectRegion->indexOfTopLevelItem(current));
    m_bDetectFromOperator = false;
    m_detectOperator.RemoveShape(shape);
}

QTreeWidgetItem* QNormalConfigWidget::FindDetectItem(QIShapeBase* shape) const
{
    if (!shape)
        return nullptr;
    for (int i = 0; i < m_trDetectRegion->topLevelItemCount(); ++i) {
        QTreeWidgetItem* top = m_trDetectRegion->topLevelItem(i);
        if (ShapeOfItem(top) == shape)
            return top;
        if (shape->GetParentShape() == ShapeOfItem(top)) {
            for (int c = 0; c < top->childCount(); ++c)
                if (ShapeOfItem(top->child(c)) == shape)
                    return top->child(c);
        }
    }
    return nullptr;
}

void QNormalConfigWidget::CurDetectShapeChanged(QIShapeBase* current, QIShapeBase*)
{
    if (!CheckUI())
        return;
    QTreeWidgetItem* item = FindDetectItem(current);
    if (!item)
        return;
    m_bDetectFromOperator = true;
    m_trDetectRegion->setCurrentItem(item);
    m_bDetectFromOperator = false;
}

void QNormalConfigWidget::on_m_trDetectRegion_currentItemChanged(QTreeWidgetItem* current,
                                                                  QTreeWidgetItem* previous)
{
    if (!m_bReady || m_bDetectFromOperator || m_bDetectRestoring)
        return;
    if (m_detectOperator.IsDrawing()) {
        // The shape being drawn keeps the selection: the previous item comes back, and once the view has
        // settled its selection it is made current once more so that the selection follows.
        m_bDetectRestoring = true;
        m_trDetectRegion->setCurrentItem(previous);
        m_bDetectRestoring = false;
        m_pDetectRestoreItem = previous;
        m_bDetectReselect = true;
        QTimer::singleShot(0, this, &QNormalConfigWidget::on_m_trDetectRegion_itemSelectionChanged);
        return;
    }
    m_detectOperator.SetCurrentShape(ShapeOfItem(current));
}

void QNormalConfigWidget::on_m_trDetectRegion_itemSelectionChanged()
{
    if (!m_bReady || !m_bDetectReselect)
        return;
    m_bDetectReselect = false;
    QTreeWidgetItem* item = m_pDetectRestoreItem;
    m_pDetectRestoreItem = nullptr;
    if (item && !TreeHoldsItem(m_trDetectRegion, item))
        return;
    m_bDetectRestoring = true;
    m_trDetectRegion->setCurrentItem(item);
    m_bDetectRestoring = false;
}

void QNormalConfigWidget::ClearDetectRegions()
{
    m_detectOperator.Clear();
    m_bDetectFromOperator = true;
    while (m_trDetectRegion && m_trDetectRegion->topLevelItemCount() > 0) {
        QTreeWidgetItem* top = m_trDetectRegion->takeTopLevelItem(0);
        // The exclusion regions are children of the detection shape and go with it.
        if (QIShapeBase* shape = ShapeOfItem(top)) {
            shape->ClearChildShapes();
            delete shape;
        }
        delete top;
    }
    m_bDetectFromOperator = false;
    m_bDetectReselect = false;
    m_pDetectRestoreItem = nullptr;
}

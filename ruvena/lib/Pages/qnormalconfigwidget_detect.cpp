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
#include "Pages/detectregionitems.h"
#include "Pages/qnormalconfigwidget.h"
#include "Pages/qobjectfilterwidget.h"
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
    // A count of -3 becomes 0, and one beyond kIvsMaxShapePoints becomes that limit, so the points
    // are not read past their array. The cast gives std::clamp three arguments of one type.
    return std::clamp(count, 0, int(kIvsMaxShapePoints));
}
} // namespace

void QNormalConfigWidget::UpdateModuleConfigUI()
{
    // The page shows the first module entry; without one the controls keep what they show.
    if (!m_pModuleConfig || m_pModuleConfig->nModuleCount <= 0)
        return;
    const IvsAnalyseModuleEntry& entry = m_pModuleConfig->modules[0];
    m_ckAntiDisturbance->setChecked(entry.bAntiDisturbance != 0);
    // findData gives -1 for a value the combo box does not offer. The box then keeps its current
    // choice instead of going blank.
    const int balance = m_cmbDetectBalance->findData(entry.nDetectBalance);
    if (balance >= 0)
        m_cmbDetectBalance->setCurrentIndex(balance);
    m_hSliderSensitivity->setValue(entry.bySensitivity);

    const int detectCount = RecordPointCount(entry.detectRegion.nPointCount);
    // Exclusion regions hang below the detection region's item and shape, so a record without
    // detection points shows none of them, even if it lists some.
    if (detectCount > 0) {
        QTreeWidgetItem* detectItem = AddDetectRegion(entry.detectRegion.points, detectCount);
        const int excludeCount = std::clamp(entry.nExcludeRegionCount, 0, kIvsMaxExcludeRegions);
        for (int i = 0; i < excludeCount; ++i) {
            const IvsPolygon& region = entry.excludeRegions[i];
            AddExcludeRegion(detectItem, region.points, RecordPointCount(region.nPointCount));
        }
        // The flag keeps the tree's slot from reacting, so the detection region is made current on
        // the canvas by the explicit call after it.
        m_bDetectFromOperator = true;
        m_trDetectRegion->setCurrentItem(detectItem);
        m_bDetectFromOperator = false;
        m_detectOperator.SetCurrentShape(DetectItemShape(detectItem));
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
    // The page edits one module, so the written list is cut to a single entry. Fields of that
    // entry not set here keep what the caller put in them.
    module->nModuleCount = 1;
    IvsAnalyseModuleEntry& entry = module->modules[0];
    if (m_pSceneCaps && m_pSceneCaps->nObjectTypeCount > 0) {
        // The field is zeroed and one byte less than its size is copied, so the text ends with a
        // null even if the source fills the field. Without object types the old text stays.
        memset(entry.szObjectType, 0, sizeof(entry.szObjectType));
        memcpy(entry.szObjectType, m_pSceneCaps->szObjectTypes[0], sizeof(entry.szObjectType) - 1);
    }
    entry.bAntiDisturbance = m_ckAntiDisturbance->isChecked() ? 1 : 0;
    entry.bDetectBalanceValid = m_pSceneCaps && m_pSceneCaps->bDetectBalance ? 1 : 0;
    // An empty combo box has no current data, which toInt turns into 0.
    entry.nDetectBalance = m_cmbDetectBalance->currentData().toInt();
    entry.bySensitivity = static_cast<uint8_t>(m_hSliderSensitivity->value());

    // Only what the record holds is written; further exclusion regions stay on screen.
    WriteDetectItems(m_videoWidget_Detect, m_trDetectRegion->topLevelItem(0), kMaxRecordExcludeRegions, &entry);

    const IvsObjectFilter filter = m_widObjFilterConfig->GetObjectFilter();
    ObjectFilterToModuleFilter(&filter, &entry);
}

QTreeWidgetItem* QNormalConfigWidget::AddDetectRegion(const IvsPoint* points, int count)
{
    QShapeRegion* region = CreateRegionShape(m_videoWidget_Detect, points, count);
    // No more points than the module record's field holds.
    region->SetMaxPointCount(kMaxRecordPoints);
    // The shape is known to the operator before its tree item is added, so an item that becomes
    // current refers to a shape the operator can select.
    m_detectOperator.AddShape(region);
    region->SetName(tr("Detect Region"));
    return AddDetectItem(m_trDetectRegion, nullptr, region, tr("Detect Region"), m_bDetectFromOperator);
}

QTreeWidgetItem* QNormalConfigWidget::AddExcludeRegion(QTreeWidgetItem* detectItem, const IvsPoint* points,
                                                       int count)
{
    QIShapeBase* detectShape = DetectItemShape(detectItem);
    // Checked before the region is created, so a missing detection shape leaves no region behind
    // without a parent.
    if (!detectShape)
        return nullptr;
    QShapeRegion* region = CreateRegionShape(m_videoWidget_Detect, points, count);
    region->SetMaxPointCount(kMaxRecordPoints);
    // The operator returns the child's index, and names count from one: index 2 gives "Exclude
    // Region3".
    const int index = m_detectOperator.AddChildShape(detectShape, region);
    const QString name = tr("Exclude Region%1").arg(index + 1);
    region->SetName(name);
    return AddDetectItem(m_trDetectRegion, detectItem, region, name, m_bDetectFromOperator);
}

// Needed after a deletion, because new names come from the child index. With the second of three
// regions gone, the names 1 and 3 would remain and the next addition, at index 2, would be a
// second "Exclude Region3".
void QNormalConfigWidget::RenumberExcludeRegions(QTreeWidgetItem* detectItem)
{
    RenameExcludeItems(detectItem, tr("Exclude Region%1"));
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
    // The button works from the detection region's item as well as from one of its exclusion
    // regions.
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
        QIShapeBase* shape = DetectItemShape(current);
        // Redrawing the detection region discards its exclusion regions, first from the operator,
        // then from the tree.
        m_detectOperator.RemoveChildShapes(shape);
        m_bDetectFromOperator = true;
        // takeChildren hands the items over without deleting them. Removing a current child moves
        // the tree's current item, and the flag keeps that from selecting another shape on the
        // canvas.
        qDeleteAll(current->takeChildren());
        m_bDetectFromOperator = false;
        m_detectOperator.StartDrawShape(shape);
        return;
    }
    m_detectOperator.StartDrawShape(DetectItemShape(current));
}

void QNormalConfigWidget::on_m_btnDeleteDetect_clicked()
{
    if (!CheckUI())
        return;
    QTreeWidgetItem* current = m_trDetectRegion->currentItem();
    if (!current)
        return;
    QTreeWidgetItem* parent = current->parent();
    // The shape is read while the item still exists, because the item is deleted before the shape
    // is removed from the operator.
    QIShapeBase* shape = DetectItemShape(current);
    m_bDetectFromOperator = true;
    if (parent) {
        // removeChild detaches the item without deleting it, hence the delete that follows.
        parent->removeChild(current);
        delete current;
        m_trDetectRegion->setCurrentItem(parent);
        m_bDetectFromOperator = false;
        // The detection region is selected on the canvas too, so the removal leaves it current.
        m_detectOperator.SetCurrentShape(DetectItemShape(parent));
        m_detectOperator.RemoveChildShape(DetectItemShape(parent), shape);
        RenumberExcludeRegions(parent);
        return;
    }
    delete m_trDetectRegion->takeTopLevelItem(m_trDetectRegion->indexOfTopLevelItem(current));
    m_bDetectFromOperator = false;
    // The item is already gone, so if the removal reports a shape change, CurDetectShapeChanged
    // cannot find an item for the removed shape.
    m_detectOperator.RemoveShape(shape);
}

QTreeWidgetItem* QNormalConfigWidget::FindDetectItem(QIShapeBase* shape) const
{
    return ::FindDetectItem(m_trDetectRegion, shape);
}

void QNormalConfigWidget::CurDetectShapeChanged(QIShapeBase* current, QIShapeBase*)
{
    if (!CheckUI())
        return;
    QTreeWidgetItem* item = FindDetectItem(current);
    // A shape without an item leaves the tree's selection alone. The calibration tab differs:
    // there the tree loses its current item.
    if (!item)
        return;
    m_bDetectFromOperator = true;
    m_trDetectRegion->setCurrentItem(item);
    m_bDetectFromOperator = false;
}

void QNormalConfigWidget::on_m_trDetectRegion_currentItemChanged(QTreeWidgetItem* current,
                                                                  QTreeWidgetItem* previous)
{
    // Changes that come from the canvas or from a restore must not be sent on to the operator.
    if (!m_bReady || m_bDetectFromOperator || m_bDetectRestoring)
        return;
    if (m_detectOperator.IsDrawing()) {
        // The shape being drawn keeps the selection: the previous item comes back, and once the view has
        // settled its selection it is made current once more so that the selection follows.
        m_bDetectRestoring = true;
        m_trDetectRegion->setCurrentItem(previous);
        m_bDetectRestoring = false;
        // Kept for the deferred second restore; ClearDetectRegions forgets it, so the timer cannot
        // bring back a freed item.
        m_pDetectRestoreItem = previous;
        m_bDetectReselect = true;
        QTimer::singleShot(0, this, &QNormalConfigWidget::on_m_trDetectRegion_itemSelectionChanged);
        return;
    }
    m_detectOperator.SetCurrentShape(DetectItemShape(current));
}

void QNormalConfigWidget::on_m_trDetectRegion_itemSelectionChanged()
{
    if (!m_bReady || !m_bDetectReselect)
        return;
    // Flag and pointer are reset before setCurrentItem, because that call can raise the selection
    // signal again and the second entry must return at once.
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
    // Freeing the items changes the current one several times; the flag keeps the slot from
    // looking up shapes the operator has already dropped.
    m_bDetectFromOperator = true;
    FreeDetectItems(m_trDetectRegion);
    m_bDetectFromOperator = false;
    m_bDetectReselect = false;
    m_pDetectRestoreItem = nullptr;
}

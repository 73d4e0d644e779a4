// The region page (one detect region with its exclude regions), the reference-size page and the module
// record shown on them.
#include <algorithm>

#include <QTreeWidget>

#include "Drawing/qdrawwidget.h"
#include "Drawing/qshapeimitater.h"
#include "Drawing/qshaperectangular.h"
#include "Drawing/qshaperegion.h"
#include "Traffic/qivstrafficeventconfigwidget.h"
#include "Vudeve/ivsmessage.h"
#include "Vudeve/ivsshapefactory.h"
#include "netsdk/ivsanalysecaps.h"
#include "netsdk/ivsanalysemodule.h"

namespace {
constexpr int kBackgroundWaitMs = 1000;

QIShapeBase* ShapeOfItem(const QTreeWidgetItem* item)
{
    return item ? reinterpret_cast<QIShapeBase*>(quintptr(item->data(0, Qt::UserRole).toULongLong())) : nullptr;
}

void SetShapeOfItem(QTreeWidgetItem* item, QIShapeBase* shape)
{
    item->setData(0, Qt::UserRole, QVariant::fromValue<qulonglong>(quintptr(shape)));
}

QString ExcludeName(int index)
{
    return QObject::tr("Exclude Region%1").arg(index + 1);
}
} // namespace

int QIvsTrafficEventConfigWidget::RegionPointLimit() const
{
    const int caps = m_analyseCaps->nMaxRegionPoints;
    return caps > 0 ? std::min(caps, kIvsMaxShapePoints) : kIvsMaxShapePoints;
}

QShapeRegion* QIvsTrafficEventConfigWidget::DetectRegion() const
{
    if (!m_trDetectRegion || m_trDetectRegion->topLevelItemCount() == 0)
        return nullptr;
    return static_cast<QShapeRegion*>(ShapeOfItem(m_trDetectRegion->topLevelItem(0)));
}

void QIvsTrafficEventConfigWidget::PointRuleDetectCopies(QIShapeBase* region)
{
    for (NormalRuleItem* rule : RuleItems())
        if (!rule->shapes.isEmpty())
            if (auto* copy = qobject_cast<QShapeImitater*>(rule->shapes.first()))
                copy->SetImitatedShape(region);
}

QTreeWidgetItem* QIvsTrafficEventConfigWidget::AddDetectRegion(const IvsPoint* points, int count)
{
    QShapeRegion* region = CreateRegionShape(m_videoWidget_Detect, points, std::clamp(count, 0, kIvsMaxShapePoints));
    const QString name = tr("Detect Region");
    region->SetName(name);
    m_detectOperator.AddShape(region);
    auto* item = new QTreeWidgetItem(QStringList(name));
    SetShapeOfItem(item, region);
    m_trDetectRegion->addTopLevelItem(item);
    m_trDetectRegion->setCurrentItem(item);
    return item;
}

QTreeWidgetItem* QIvsTrafficEventConfigWidget::AddExcludeRegion(QTreeWidgetItem* detectItem, const IvsPoint* points,
                                                                int count)
{
    QIShapeBase* detect = ShapeOfItem(detectItem);
    if (!detect)
        return nullptr;
    QShapeRegion* region = CreateRegionShape(m_videoWidget_Detect, points, std::clamp(count, 0, kIvsMaxShapePoints));
    const int index = m_detectOperator.AddChildShape(detect, region);
    const QString name = ExcludeName(index);
    region->SetName(name);
    auto* item = new QTreeWidgetItem(QStringList(name));
    SetShapeOfItem(item, region);
    detectItem->addChild(item);
    m_trDetectRegion->setCurrentItem(item);
    return item;
}

void QIvsTrafficEventConfigWidget::RenameExcludeRegions(QTreeWidgetItem* detectItem)
{
    for (int i = 0; i < detectItem->childCount(); ++i) {
        QTreeWidgetItem* child = detectItem->child(i);
        child->setText(0, ExcludeName(i));
        if (QIShapeBase* shape = ShapeOfItem(child))
            shape->SetName(ExcludeName(i));
    }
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
    PointRuleDetectCopies(DetectRegion());
}

void QIvsTrafficEventConfigWidget::on_m_btnAddExclude_clicked()
{
    if (!CheckUI() || m_detectOperator.IsDrawing())
        return;
    QTreeWidgetItem* current = m_trDetectRegion->currentItem();
    if (!current)
        return;
    QTreeWidgetItem* detectItem = current->parent() ? current->parent() : current;
    // The module record keeps at most 10 exclude regions, whatever the device offers.
    if (detectItem->childCount() < std::min(m_analyseCaps->nMaxExcludeRegions, kIvsMaxExcludeRegions)) {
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
    QIShapeBase* shape = ShapeOfItem(current);
    if (!shape)
        return;
    if (!current->parent()) {
        // A new detect region: the exclude regions inside the old one go with it.
        m_bDetectTreeUpdating = true;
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
    QIShapeBase* shape = ShapeOfItem(current);
    if (!shape)
        return;
    PointRuleDetectCopies(nullptr);
    if (QTreeWidgetItem* detectItem = current->parent()) {
        detectItem->removeChild(current);
        m_trDetectRegion->setCurrentItem(detectItem);
        delete current;
        m_detectOperator.RemoveChildShape(ShapeOfItem(detectItem), shape);
        RenameExcludeRegions(detectItem);
    } else {
        QTreeWidgetItem* taken = m_trDetectRegion->takeTopLevelItem(m_trDetectRegion->indexOfTopLevelItem(current));
        m_trDetectRegion->setCurrentItem(m_trDetectRegion->topLevelItem(0));
        delete taken;
        m_detectOperator.RemoveShape(shape);
    }
    PointRuleDetectCopies(DetectRegion());
}

void QIvsTrafficEventConfigWidget::on_m_trDetectRegion_currentItemChanged(QTreeWidgetItem* current,
                                                                          QTreeWidgetItem* previous)
{
    if (!IsReady() || m_bDetectTreeUpdating || !CheckUI())
        return;
    if (m_detectOperator.IsDrawing()) {
        m_bDetectTreeUpdating = true;
        m_trDetectRegion->setCurrentItem(previous);
        m_bDetectTreeUpdating = false;
        m_bDetectRestorePending = true;
        return;
    }
    m_bDetectFromTree = true;
    m_detectOperator.SetCurrentShape(ShapeOfItem(current));
    m_bDetectFromTree = false;
}

void QIvsTrafficEventConfigWidget::on_m_trDetectRegion_itemSelectionChanged()
{
    if (!m_bDetectRestorePending || !m_trDetectRegion)
        return;
    m_bDetectRestorePending = false;
    m_bDetectTreeUpdating = true;
    m_trDetectRegion->setCurrentItem(m_trDetectRegion->currentItem());
    m_bDetectTreeUpdating = false;
}

void QIvsTrafficEventConfigWidget::CurDetectShapeChanged(QIShapeBase* current, QIShapeBase*)
{
    if (m_bDetectFromTree || !m_trDetectRegion)
        return;
    m_bDetectTreeUpdating = true;
    QTreeWidgetItem* detectItem = m_trDetectRegion->topLevelItem(0);
    QTreeWidgetItem* found = detectItem;
    if (detectItem) {
        for (int i = 0; i < detectItem->childCount(); ++i)
            if (current && ShapeOfItem(detectItem->child(i)) == current)
                found = detectItem->child(i);
    }
    m_trDetectRegion->setCurrentItem(found);
    m_bDetectTreeUpdating = false;
}

QShapeRectangular* QIvsTrafficEventConfigWidget::AddReferSizeRect(const int* centre, const float* size)
{
    QShapeRectangular* rect = nullptr;
    if (centre && size)
        rect = CreateRectShape(m_videoWidget_ReferSize, centre, size);
    else
        rect = new QShapeRectangular;
    if (!m_referRects.isEmpty()) {
        QShapeRectangular* first = m_referRects.first();
        const QSize ratio = first->GetSize();
        if (m_referRects.size() == 1) {
            first->SetRatio(ratio.width(), ratio.height());
            first->SetDrawMode(1);
        }
        rect->SetRatio(ratio.width(), ratio.height());
        rect->SetDrawMode(1);
    }
    m_referRects.append(rect);
    return rect;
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
        QIShapeBase* shape = ShapeOfItem(item);
        delete item;
        if (shape) {
            shape->ClearChildShapes();
            delete shape;
        }
    }
    on_m_btnClearReferSize_clicked();
}

void QIvsTrafficEventConfigWidget::ShowModuleRecord()
{
    if (m_module->nModuleCount < 1)
        return;
    const IvsAnalyseModuleEntry& module = m_module->modules[0];
    if (module.detectRegion.nPointCount > 0) {
        m_bDetectTreeUpdating = true;
        QTreeWidgetItem* detectItem = AddDetectRegion(module.detectRegion.points, module.detectRegion.nPointCount);
        const int excludes = std::clamp(module.nExcludeRegionCount, 0, kIvsMaxExcludeRegions);
        for (int i = 0; i < excludes; ++i)
            AddExcludeRegion(detectItem, module.excludeRegions[i].points, module.excludeRegions[i].nPointCount);
        m_trDetectRegion->setCurrentItem(detectItem);
        m_detectOperator.SetCurrentShape(ShapeOfItem(detectItem));
        m_trDetectRegion->expandAll();
        m_bDetectTreeUpdating = false;
    }

    const int refers = std::clamp(module.nReferSizeCount, 0, kMaxReferRects);
    QList<QIShapeBase*> shapes;
    for (int i = 0; i < refers; ++i) {
        const IvsReferSize& refer = module.referSizes[i];
        const int centre[2] = {refer.nCenterX, refer.nCenterY};
        const float size[2] = {module.fBaseWidth * refer.fRatio, module.fBaseHeight * refer.fRatio};
        shapes << AddReferSizeRect(centre, size);
    }
    if (!shapes.isEmpty()) {
        m_referSizeOperator.AddShapes(shapes);
        m_referSizeOperator.SetCurrentShape(shapes.first());
    }
}

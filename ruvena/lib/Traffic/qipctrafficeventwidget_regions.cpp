// The detect and reference-size pages of the single-scene traffic page, the module record they show and
// write, and the background redraw.
#include "Traffic/qipctrafficeventwidget.h"

#include <algorithm>
#include <cstring>

#include <QTreeWidget>

#include "Drawing/qdrawwidget.h"
#include "Drawing/qshaperectangular.h"
#include "Drawing/qshaperegion.h"
#include "Vudeve/ivsmessage.h"
#include "Vudeve/ivsshapefactory.h"
#include "Vudeve/ivsshapereader.h"
#include "netsdk/ivsanalysecaps.h"
#include "netsdk/ivsanalysemodule.h"

namespace {
constexpr int kBackgroundWaitMs = 1000;
constexpr int kShapePointRoom = 64;

void ReadRegionIntoPolygon(QDrawWidget* canvas, QIShapeBase* shape, IvsPolygon* polygon)
{
    IvsPoint points[kShapePointRoom];
    int n = 0;
    GetPolygonPoints(canvas, shape, points, &n);
    n = std::clamp(n, 0, int(kIvsMaxShapePoints));
    std::copy(points, points + n, polygon->points);
    polygon->nPointCount = n;
}
} // namespace

// ---- detect and exclude regions ---------------------------------------------------------------------------

QIShapeBase* QIPCTrafficEventWidget::ItemShape(QTreeWidgetItem* item) const
{
    return item ? reinterpret_cast<QIShapeBase*>(quintptr(item->data(0, Qt::UserRole).toULongLong())) : nullptr;
}

QIShapeBase* QIPCTrafficEventWidget::DetectRegionShape() const
{
    return m_trDetectRegion && m_trDetectRegion->topLevelItemCount() > 0
               ? ItemShape(m_trDetectRegion->topLevelItem(0))
               : nullptr;
}

QTreeWidgetItem* QIPCTrafficEventWidget::AddDetectRegionItem(const IvsPoint* points, int count)
{
    QShapeRegion* region = CreateRegionShape(m_videoWidget_Detect, points, count);
    region->SetMaxPointCount(MaxRegionPoints());
    region->SetName(tr("Detect Region"));
    m_detectOperator.AddShape(region);
    auto* item = new QTreeWidgetItem(QStringList(tr("Detect Region")));
    item->setData(0, Qt::UserRole, QVariant::fromValue<qulonglong>(quintptr(static_cast<QIShapeBase*>(region))));
    m_trDetectRegion->addTopLevelItem(item);
    m_bDetectTreeGuard = true;
    m_trDetectRegion->setCurrentItem(item);
    m_bDetectTreeGuard = false;
    return item;
}

QTreeWidgetItem* QIPCTrafficEventWidget::AddExcludeRegionItem(QTreeWidgetItem* parent, const IvsPoint* points,
                                                              int count)
{
    QIShapeBase* parentShape = ItemShape(parent);
    if (!parentShape)
        return nullptr;
    QShapeRegion* region = CreateRegionShape(m_videoWidget_Detect, points, count);
    region->SetMaxPointCount(MaxRegionPoints());
    const int index = m_detectOperator.AddChildShape(parentShape, region);
    const QString name = tr("Exclude Region%1").arg(index + 1);
    region->SetName(name);
    auto* item = new QTreeWidgetItem(QStringList(name));
    item->setData(0, Qt::UserRole, QVariant::fromValue<qulonglong>(quintptr(static_cast<QIShapeBase*>(region))));
    parent->addChild(item);
    m_bDetectTreeGuard = true;
    m_trDetectRegion->setCurrentItem(item);
    m_bDetectTreeGuard = false;
    return item;
}

void QIPCTrafficEventWidget::RenameExcludeRegions(QTreeWidgetItem* parent)
{
    for (int i = 0; parent && i < parent->childCount(); ++i) {
        const QString name = tr("Exclude Region%1").arg(i + 1);
        parent->child(i)->setText(0, name);
        if (QIShapeBase* shape = ItemShape(parent->child(i)))
            shape->SetName(name);
    }
}

void QIPCTrafficEventWidget::ClearRegions()
{
    m_detectOperator.Clear();
    m_bDetectTreeGuard = true;
    while (m_trDetectRegion->topLevelItemCount() > 0) {
        QTreeWidgetItem* item = m_trDetectRegion->takeTopLevelItem(0);
        if (QIShapeBase* region = ItemShape(item)) {
            region->ClearChildShapes();
            delete region;
        }
        delete item;
    }
    m_bDetectTreeGuard = false;
    m_referOperator.Clear();
    qDeleteAll(m_referRects);
    m_referRects.clear();
}

void QIPCTrafficEventWidget::on_m_trDetectRegion_currentItemChanged(QTreeWidgetItem* current,
                                                                    QTreeWidgetItem* previous)
{
    if (!m_bReady || m_bDetectTreeGuard)
        return;
    if (m_detectOperator.IsDrawing()) {
        m_bDetectTreeGuard = true;
        m_trDetectRegion->setCurrentItem(previous);
        m_bDetectTreeGuard = false;
        m_bDetectReselect = true;
        return;
    }
    m_bDetectShapeGuard = true;
    m_detectOperator.SetCurrentShape(ItemShape(current));
    m_bDetectShapeGuard = false;
}

void QIPCTrafficEventWidget::on_m_trDetectRegion_itemSelectionChanged()
{
    if (!m_bReady || !m_bDetectReselect)
        return;
    m_bDetectReselect = false;
    if (QTreeWidgetItem* item = m_trDetectRegion->currentItem()) {
        m_bDetectTreeGuard = true;
        m_trDetectRegion->setCurrentItem(item);
        item->setSelected(true);
        m_bDetectTreeGuard = false;
    }
}

void QIPCTrafficEventWidget::CurDetectShapeChanged(QIShapeBase* current, QIShapeBase*)
{
    if (m_bDetectShapeGuard || !CheckUI() || m_trDetectRegion->topLevelItemCount() == 0)
        return;
    QTreeWidgetItem* top = m_trDetectRegion->topLevelItem(0);
    QTreeWidgetItem* found = top;
    for (int i = 0; i < top->childCount(); ++i)
        if (current && ItemShape(top->child(i)) == current)
            found = top->child(i);
    m_bDetectTreeGuard = true;
    m_trDetectRegion->setCurrentItem(found);
    m_bDetectTreeGuard = false;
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
    AttachDetectImitations(true);
}

void QIPCTrafficEventWidget::on_m_btnAddExclude_clicked()
{
    QTreeWidgetItem* current = m_trDetectRegion->currentItem();
    if (m_detectOperator.IsDrawing() || !current)
        return;
    QTreeWidgetItem* parent = current->parent() ? current->parent() : current;
    const int limit = m_pAnalyseCaps ? m_pAnalyseCaps->nMaxExcludeRegions : kIvsMaxExcludeRegions;
    if (parent->childCount() >= limit) {
        ShowIvsMessage(2, tr("Outrun max exclude region number!"), parentWidget());
        return;
    }
    AddExcludeRegionItem(parent, nullptr, 0);
}

void QIPCTrafficEventWidget::on_m_btnRedrawDetect_clicked()
{
    QTreeWidgetItem* current = m_trDetectRegion->currentItem();
    QIShapeBase* shape = ItemShape(current);
    if (!shape)
        return;
    if (!current->parent()) {
        m_detectOperator.RemoveChildShapes(shape);
        m_bDetectTreeGuard = true;
        qDeleteAll(current->takeChildren());
        m_bDetectTreeGuard = false;
    }
    m_detectOperator.StartDrawShape(shape);
}

void QIPCTrafficEventWidget::on_m_btnDeleteDetect_clicked()
{
    QTreeWidgetItem* current = m_trDetectRegion->currentItem();
    QIShapeBase* shape = ItemShape(current);
    if (!shape)
        return;
    AttachDetectImitations(false);
    // The shape goes before its item's neighbour becomes current, so that the selection is not refused
    // for a region still being drawn.
    if (QTreeWidgetItem* parent = current->parent()) {
        m_bDetectTreeGuard = true;
        parent->removeChild(current);
        m_bDetectTreeGuard = false;
        delete current;
        m_detectOperator.RemoveChildShape(ItemShape(parent), shape);
        RenameExcludeRegions(parent);
        m_trDetectRegion->setCurrentItem(parent);
    } else {
        m_bDetectTreeGuard = true;
        m_trDetectRegion->takeTopLevelItem(m_trDetectRegion->indexOfTopLevelItem(current));
        m_bDetectTreeGuard = false;
        delete current;
        m_detectOperator.RemoveShape(shape);
        m_trDetectRegion->setCurrentItem(m_trDetectRegion->topLevelItem(0));
    }
    AttachDetectImitations(true);
}

// ---- reference sizes --------------------------------------------------------------------------------------

QShapeRectangular* QIPCTrafficEventWidget::AddReferSizeRect(const int* centre, const float* size)
{
    QShapeRectangular* rect = CreateRectShape(m_videoWidget_ReferSize, centre, size);
    if (!m_referRects.isEmpty()) {
        QShapeRectangular* first = m_referRects.first();
        const QSize ratio = first->GetSize();
        rect->SetRatio(ratio.width(), ratio.height());
        rect->SetDrawMode(1);
        if (m_referRects.size() == 1) {
            first->SetRatio(ratio.width(), ratio.height());
            first->SetDrawMode(1);
        }
    }
    m_referRects.append(rect);
    return rect;
}

void QIPCTrafficEventWidget::on_m_btnAddReferSize_clicked()
{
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
    if (!m_pModule || m_pModule->nModuleCount < 1)
        return;
    const IvsAnalyseModuleEntry& module = m_pModule->modules[0];
    if (module.detectRegion.nPointCount > 0) {
        QTreeWidgetItem* detect = AddDetectRegionItem(
            module.detectRegion.points, std::clamp(int(module.detectRegion.nPointCount), 0, int(kIvsMaxShapePoints)));
        const int excludes = std::clamp(int(module.nExcludeRegionCount), 0, int(kIvsMaxExcludeRegions));
        for (int i = 0; i < excludes; ++i) {
            const IvsPolygon& region = module.excludeRegions[i];
            AddExcludeRegionItem(detect, region.points,
                                 std::clamp(int(region.nPointCount), 0, int(kIvsMaxShapePoints)));
        }
        m_bDetectTreeGuard = true;
        m_trDetectRegion->setCurrentItem(detect);
        m_bDetectTreeGuard = false;
        m_bDetectShapeGuard = true;
        m_detectOperator.SetCurrentShape(ItemShape(detect));
        m_bDetectShapeGuard = false;
        m_trDetectRegion->expandAll();
    }

    const int rects = std::clamp(int(module.nReferSizeCount), 0, int(kIvsMaxReferSizes));
    QList<QIShapeBase*> shapes;
    for (int i = 0; i < rects; ++i) {
        const IvsReferSize& refer = module.referSizes[i];
        const int centre[2] = {refer.nCenterX, refer.nCenterY};
        const float size[2] = {refer.fRatio * module.fBaseWidth, module.fBaseHeight * refer.fRatio};
        shapes.append(AddReferSizeRect(centre, size));
    }
    m_referOperator.AddShapes(shapes);
    m_referOperator.SetCurrentShape(m_referOperator.GetShape(0));
}

void QIPCTrafficEventWidget::GetModuleFromUI(IvsAnalyseModule* record)
{
    if (!record || !CheckUI())
        return;
    record->nModuleCount = 1;
    IvsAnalyseModuleEntry& module = record->modules[0];
    std::memset(module.szObjectType, 0, sizeof(module.szObjectType));
    std::strcpy(module.szObjectType, "Unknown");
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

    module.byFilterType = 1;
    module.byFilterMode = 2;
    module.wFilterFlag = 1;
    std::fill(std::begin(module.byFilterSwitches), std::end(module.byFilterSwitches), uint8_t(1));

    module.nReferSizeCount = m_referRects.size();
    for (IvsReferSize& refer : module.referSizes)
        refer = IvsReferSize();
    module.fBaseWidth = module.fBaseHeight = 0.0f;
    module.baseSizeCopy[0] = module.baseSizeCopy[1] = 0;
    float firstWidth = 0.0f;
    for (int i = 0; i < m_referRects.size() && i < kIvsMaxReferSizes; ++i) {
        int centre[2] = {};
        float size[2] = {};
        GetRectShapeInfo(m_videoWidget_ReferSize, m_referRects.at(i), centre, size);
        IvsReferSize& refer = module.referSizes[i];
        refer.nCenterX = centre[0];
        refer.nCenterY = centre[1];
        if (i == 0) {
            firstWidth = size[0];
            module.fBaseWidth = size[0];
            module.fBaseHeight = size[1];
            std::memcpy(&module.baseSizeCopy[0], &module.fBaseWidth, sizeof(float));
            std::memcpy(&module.baseSizeCopy[1], &module.fBaseHeight, sizeof(float));
            refer.fRatio = 1.0f;
        } else {
            refer.fRatio = firstWidth != 0.0f ? size[0] / firstWidth : 0.0f;
        }
    }
}

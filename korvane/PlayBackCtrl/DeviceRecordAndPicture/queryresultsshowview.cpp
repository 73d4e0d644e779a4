/*
 * Shows tiles placed by an installed layout and reports what the user does with them. Mouse events
 * go to the base class first, then the tile under the pointer is looked up in the layout and
 * signals are chosen by its dynamic type. Clearing, filtering and the item mode take effect only
 * with a GraphicsVerticalLayout; with another layout, or none, they leave the tiles as they are.
 * Tiles have their children arranged when they come near the visible area, on scrolling and on
 * showing.
 */
#include "PlayBackCtrl/DeviceRecordAndPicture/queryresultsshowview.h"

#include <QGraphicsScene>
#include <QMouseEvent>

#include "PlayBackCtrl/LocalRecordAndPicture/backgrounditem.h"
#include "PlayBackCtrl/LocalRecordAndPicture/devicerecorditem.h"
#include "PlayBackCtrl/LocalRecordAndPicture/graphicsverticallayout.h"
#include "PlayBackCtrl/LocalRecordAndPicture/localrecorditem.h"
#include "View/Common/userright.h"

namespace {
constexpr quint32 kExportRight = 128;

// The tiles a layout has made: one it only promised has its default state (unticked, hidden), which
// clearing, unticking and select-all over the shown tiles leave alone.
QList<QGraphicsItem*> MadeItems(const LXGUI::LXGraphicsLayout* layout)
{
    if (auto* column = qobject_cast<const GraphicsVerticalLayout*>(layout))
        return column->MadeItems();
    return layout->Items();
}
} // namespace

QueryResultsShowView::QueryResultsShowView(QWidget* parent)
    : QGraphicsView(parent)
{
    QGraphicsScene* scene = new QGraphicsScene(this);
    setScene(scene);
    scene->setBackgroundBrush(QColor(58, 62, 67));
    connect(scene, &QGraphicsScene::selectionChanged, this, &QueryResultsShowView::OnSelectionChanged);
    setRenderHint(QPainter::Antialiasing, false);
    setDragMode(QGraphicsView::NoDrag);
    setOptimizationFlag(QGraphicsView::DontSavePainterState, true);
    setViewportUpdateMode(QGraphicsView::SmartViewportUpdate);
    setTransformationAnchor(QGraphicsView::AnchorUnderMouse);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // These two signals are also inputs: emitting one on the view runs its own slot, which unticks
    // the matching tiles.
    connect(this, &QueryResultsShowView::SignalCancleChannelItemCheck, this,
            &QueryResultsShowView::OnCancleChooseChannelItems);
    connect(this, &QueryResultsShowView::SignalCancleAllCheckedLocalRecordItems, this,
            &QueryResultsShowView::OnCancleAllCheckedLocalRecordItems);
}

QueryResultsShowView::~QueryResultsShowView()
{
    // The tiles are found through the layout, so they have to go before it is deleted.
    ClearGraphicsViewItems();
    delete m_layout;
}

void QueryResultsShowView::SetGraphicsViewBackground(const QBrush& brush)
{
    scene()->setBackgroundBrush(brush);
}

void QueryResultsShowView::SetGraphicsViewLayout(LXGUI::LXGraphicsLayout* layout)
{
    if (!layout || layout == m_layout)
        return;
    // The stored item mode is not passed on here; ApplyItemMode hands it to the layout in place.
    m_layout = layout;
    m_layout->Relayout();
}

void QueryResultsShowView::SetItemMode(int mode)
{
    m_itemMode = mode;
    ApplyItemMode();
}

void QueryResultsShowView::ApplyItemMode()
{
    if (auto* layout = qobject_cast<GraphicsVerticalLayout*>(m_layout)) {
        layout->SetItemMode(m_itemMode);
        layout->Relayout();
    }
}

void QueryResultsShowView::ClearGraphicsViewItems()
{
    auto* layout = qobject_cast<GraphicsVerticalLayout*>(m_layout);
    if (!layout)
        return;
    // Deleting a selected tile can make the scene emit selectionChanged. The flag keeps
    // OnSelectionChanged from asking a half-deleted set of tiles for the current one and passing
    // it to receivers.
    m_reportSelection = false;
    const QList<QGraphicsItem*> items = layout->MadeItems();
    // The tiles are the only items this view's scene is given, so the scene drops them all at once: taking
    // them out one by one costs far more for a long result. A tile someone took out of the scene goes alone.
    QGraphicsScene* own = scene();
    // This loop must run before the scene is cleared: afterwards the pointers to the scene's own
    // tiles are dangling and their scene can no longer be asked for.
    for (QGraphicsItem* item : items) {
        if (item->scene() != own) {
            if (item->scene())
                item->scene()->removeItem(item);
            delete item;
        }
    }
    if (own && !items.isEmpty())
        own->clear();
    // Until this call the layout may still list deleted tiles, so nothing that uses its items may
    // be put between the two steps.
    layout->ClearItems();
    m_reportSelection = true;
}

void QueryResultsShowView::SetRecordTypeMask(int mask)
{
    // Sets the mask without laying out, so the caller can combine it with other changes;
    // FilterByRecordType does both at once.
    if (auto* layout = qobject_cast<GraphicsVerticalLayout*>(m_layout))
        layout->SetRecordTypeMask(mask);
}

void QueryResultsShowView::FilterByRecordType(int mask)
{
    if (auto* layout = qobject_cast<GraphicsVerticalLayout*>(m_layout)) {
        layout->SetRecordTypeMask(mask);
        layout->Relayout();
    }
}

void QueryResultsShowView::ShowCameraRecords(const QString& channelId)
{
    if (auto* layout = qobject_cast<GraphicsVerticalLayout*>(m_layout)) {
        layout->SetChannelId(channelId);
        layout->Relayout();
    }
}

int QueryResultsShowView::GetItemCount() const
{
    return m_layout ? m_layout->Count() : 0;
}

bool QueryResultsShowView::IsAllVisibleChecked() const
{
    auto* layout = qobject_cast<GraphicsVerticalLayout*>(m_layout);
    return layout && layout->IsAllChecked();
}

void QueryResultsShowView::OnSelectionChanged()
{
    if (!m_reportSelection)
        return;
    const QList<QGraphicsItem*> selected = scene()->selectedItems();
    if (selected.isEmpty()) {
        // Null tells receivers that nothing is selected any more.
        emit SignalCurrentChanged(nullptr);
        return;
    }
    // However many tiles are selected, a single one is reported, chosen by the layout. If it finds
    // none, no signal is sent and receivers keep their last current tile.
    if (QGraphicsItem* item = m_layout ? m_layout->FirstLaidOut(selected) : nullptr)
        emit SignalCurrentChanged(item);
}

void QueryResultsShowView::OnCancleChooseChannelItems(QString strCameraID)
{
    if (!m_layout)
        return;
    const QList<QGraphicsItem*> items = MadeItems(m_layout);
    for (QGraphicsItem* item : items) {
        auto* record = dynamic_cast<DeviceRecordItem*>(item);
        // Visibility is not tested, so tiles hidden by a filter are unticked too.
        if (record && record->GetCameraId() == strCameraID)
            record->SetChecked(false);
    }
}

void QueryResultsShowView::OnSelectAllDeviceRecords(bool bChecked)
{
    if (!m_layout)
        return;
    const QList<QGraphicsItem*> items = MadeItems(m_layout);
    for (QGraphicsItem* item : items) {
        auto* record = dynamic_cast<DeviceRecordItem*>(item);
        if (!record || !record->isVisible())
            continue;
        // A tile the operator may not tick by hand (no export right on its channel) is not ticked here either.
        bool state = bChecked;
        // An empty camera id skips the right check. The check matters only for ticking; unticking
        // is always allowed.
        if (state && !record->GetCameraId().isEmpty()
            && !CheckChannelRight(record->GetCameraId().toLocal8Bit().constData(), kExportRight))
            state = false;
        if (record->IsChecked() != state)
            record->SetChecked(state);
        // Sent for each shown record, even if its tick did not change, and with the state really
        // applied. Selecting all of three tiles, one of them without the right, reports true, true
        // and false, so receivers must cope with repeats.
        emit SignalCheckedDeviceRecordItem(record->GetCameraId(),
                                           const_cast<Nexa::TalRecordFile*>(record->GetRecordInfo()), state);
    }
}

void QueryResultsShowView::OnCancleAllCheckedLocalRecordItems()
{
    if (!m_layout)
        return;
    const QList<QGraphicsItem*> items = m_layout->Items();
    for (QGraphicsItem* item : items) {
        auto* record = dynamic_cast<LocalRecordItem*>(item);
        if (record && record->IsChecked())
            record->SetChecked(false);
    }
}

void QueryResultsShowView::OnSelectAllDevicePicture(bool bChecked)
{
    if (!m_layout)
        return;
    const QList<QGraphicsItem*> items = m_layout->Items();
    for (int i = 0; i < items.size(); ++i) {
        // The list position is what SignalCheckedItem carries, so it has to be counted over all
        // items, including those skipped. Unlike the device records, tiles already in the wanted
        // state send no signal, and hidden tiles are not left out.
        auto* tile = dynamic_cast<BackgroundItem*>(items.at(i));
        if (!tile || tile->IsLocal() != 0 || tile->IsPicture() != 1 || tile->IsChecked() == bChecked)
            continue;
        tile->SetChecked(bChecked);
        emit SignalCheckedItem(i, bChecked);
    }
}

QGraphicsItem* QueryResultsShowView::LayoutItemAt(const QPoint& viewPos, int* index) const
{
    *index = -1;
    if (!m_layout)
        return nullptr;
    // The hits come topmost first. Those for which the layout has no index are passed over, so the
    // search goes on to the tile beneath them. The view's transform is needed to hit items that
    // ignore transformations.
    const QList<QGraphicsItem*> under =
        scene()->items(mapToScene(viewPos), Qt::IntersectsItemShape, Qt::DescendingOrder, transform());
    for (QGraphicsItem* item : under) {
        const int at = m_layout->IndexOf(item);
        if (at >= 0) {
            *index = at;
            return item;
        }
    }
    return nullptr;
}

void QueryResultsShowView::mouseReleaseEvent(QMouseEvent* event)
{
    // The base class delivers the release to the tile first, so the tick read below is the one
    // left after the tile handled the click.
    QGraphicsView::mouseReleaseEvent(event);
    int index = -1;
    QGraphicsItem* item = LayoutItemAt(event->pos(), &index);
    if (!item)
        return;
    // The item is used again after this signal, so a directly connected receiver must not delete
    // the tile or clear the view.
    emit SignalClickedItem(item, index);
    auto* tile = dynamic_cast<BackgroundItem*>(item);
    if (!tile)
        return;
    const bool checked = tile->IsChecked();
    // The order of the tests decides which signal is sent: device record first, then device
    // picture, then local record. The state is reported on each release over a tile, whether or
    // not this click changed it.
    if (auto* record = dynamic_cast<DeviceRecordItem*>(tile))
        emit SignalCheckedDeviceRecordItem(record->GetCameraId(),
                                           const_cast<Nexa::TalRecordFile*>(record->GetRecordInfo()), checked);
    else if (tile->IsLocal() == 0 && tile->IsPicture() == 1)
        emit SignalCheckedItem(index, checked);
    else if (auto* record = dynamic_cast<LocalRecordItem*>(tile))
        emit SignalCheckedLocalRecordItem(record->GetRecordFileId(), checked);
}

void QueryResultsShowView::mouseDoubleClickEvent(QMouseEvent* event)
{
    QGraphicsView::mouseDoubleClickEvent(event);
    int index = -1;
    QGraphicsItem* item = LayoutItemAt(event->pos(), &index);
    if (!item)
        return;
    // Qt delivers a double click as press, release, double click, release, so SignalClickedItem is
    // normally sent both before and after this signal.
    emit SignalDoubleClickedItem(item, index);
    if (auto* record = dynamic_cast<DeviceRecordItem*>(item))
        emit SignalDoubleClickDeviceRecordItem(record->GetCameraId(), record->GetStartTime());
}

void QueryResultsShowView::resizeEvent(QResizeEvent* event)
{
    QGraphicsView::resizeEvent(event);
    if (m_layout)
        m_layout->Relayout();
}

void QueryResultsShowView::scrollContentsBy(int dx, int dy)
{
    QGraphicsView::scrollContentsBy(dx, dy);
    ArrangeTilesInSight();
}

void QueryResultsShowView::showEvent(QShowEvent* event)
{
    QGraphicsView::showEvent(event);
    ArrangeTilesInSight();
}

void QueryResultsShowView::ArrangeTilesInSight()
{
    // Work is skipped while the view is hidden; showEvent calls again and catches up.
    if (!m_layout || !isVisible())
        return;
    const QRectF seen = mapToScene(viewport()->rect()).boundingRect();
    // The area is widened by one view height above and below, so short scrolls meet tiles that are
    // ready. With y from 600 to 1000 in sight, tiles between 200 and 1400 are arranged.
    const QList<QGraphicsItem*> near =
        scene()->items(seen.adjusted(0, -seen.height(), 0, seen.height()), Qt::IntersectsItemBoundingRect);
    for (QGraphicsItem* item : near) {
        // The scene also returns children of tiles; only visible top-level tiles are wanted. The
        // hit list is a copy, so children added while arranging do not disturb the loop.
        auto* tile = dynamic_cast<BackgroundItem*>(item);
        if (tile && tile->parentItem() == nullptr && tile->isVisible())
            tile->ArrangeChildren();
    }
}

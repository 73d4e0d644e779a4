/*
 * Keeps a column of result tiles in m_items and works out which of them a view shows and where.
 * Tiles come in one by one, in a batch, or as a promise: a run of null places plus a function that
 * makes the tiles later. Relayout walks the column, tests each tile against the filters, stacks
 * the ones that pass and reports their indexes. Filters and mode are plain members that Relayout
 * reads, so set them before calling it. m_items, m_itemSet and m_deferred describe the same column
 * and must change together; they are mutable because const lookups such as ItemAt may fulfil a
 * promise.
 */
#include "PlayBackCtrl/LocalRecordAndPicture/graphicsverticallayout.h"

#include <algorithm>

#include <QGraphicsScene>
#include <QGraphicsView>

#include "PlayBackCtrl/LocalRecordAndPicture/backgrounditem.h"
#include "PlayBackCtrl/LocalRecordAndPicture/devicepictureitem.h"
#include "PlayBackCtrl/LocalRecordAndPicture/devicerecorditem.h"
#include "PlayBackCtrl/LocalRecordAndPicture/localpictureitem.h"
#include "PlayBackCtrl/LocalRecordAndPicture/localrecorditem.h"

GraphicsVerticalLayout::GraphicsVerticalLayout(QGraphicsView* view)
    : LXGUI::LXGraphicsLayout(view)
{
    // A queued connection copies its arguments by type name, so the vector carried by
    // SignalVisibleItemChange has to be registered before such a connection can deliver it.
    qRegisterMetaType<std::vector<int>>("std::vector<int>");
    // A column shorter than the view stays at its top.
    if (view)
        view->setAlignment(Qt::AlignTop);
}

// Only the bookkeeping goes: no tile is deleted here, and promises still open are dropped without
// being run, which releases whatever their functions captured.
GraphicsVerticalLayout::~GraphicsVerticalLayout()
{
    m_items.clear();
    m_itemSet.clear();
    m_deferred.clear();
}

// Returns the tile's place in the column. A tile already held gives its existing place, and a null
// tile or a view without a scene gives -1.
int GraphicsVerticalLayout::AddItem(QGraphicsItem* item)
{
    QRectF sceneRect;
    const int index = PlaceItem(item, &sceneRect);
    if (!sceneRect.isNull())
        View()->scene()->setSceneRect(sceneRect);
    return index;
}

void GraphicsVerticalLayout::AddItems(const QList<QGraphicsItem*>& items)
{
    // Every change of the scene's rectangle makes the view measure its scroll bars again: for a long
    // answer that is most of the cost of the fill, so the rectangle is set once, where the last tile left it.
    QRectF sceneRect;
    // Refused or repeated tiles leave a null rectangle, so they cannot overwrite the one from the
    // last tile really placed.
    for (QGraphicsItem* item : items) {
        QRectF placed;
        PlaceItem(item, &placed);
        if (!placed.isNull())
            sceneRect = placed;
    }
    if (!sceneRect.isNull())
        View()->scene()->setSceneRect(sceneRect);
}

// Reserves one null place per type bit. With 5 places taken and 3 bits given, first is 5, places 5
// to 7 become null and Count() returns 8. An empty list or an empty function adds nothing.
void GraphicsVerticalLayout::AddDeferredItems(const QString& channelId, std::vector<int> typeBits,
                                              std::function<QList<QGraphicsItem*>()> make)
{
    if (typeBits.empty() || !make)
        return;
    Deferred deferred;
    deferred.first = m_items.size();
    deferred.channelId = channelId;
    deferred.make = std::move(make);
    m_items.reserve(m_items.size() + int(typeBits.size()));
    for (size_t i = 0; i < typeBits.size(); ++i)
        m_items.append(nullptr);
    // Moved only now, because the loop above still reads its size.
    deferred.typeBits = std::move(typeBits);
    m_deferred.push_back(std::move(deferred));
}

// Finds the last promise starting at or before the index, then checks that it reaches that far.
// With promises at 0 (4 tiles) and 6 (3 tiles), index 7 steps back to the one at 6, and 7 < 9
// confirms it. A place left null by a promise already made still returns that promise, so callers
// look at the place again after MakeDeferred.
GraphicsVerticalLayout::Deferred* GraphicsVerticalLayout::DeferredAt(int index) const
{
    if (index < 0 || index >= m_items.size() || m_items.at(index) != nullptr)
        return nullptr;
    // Promises lie in column order.
    auto it = std::upper_bound(m_deferred.begin(), m_deferred.end(), index,
                               [](int at, const Deferred& deferred) { return at < deferred.first; });
    if (it == m_deferred.begin())
        return nullptr;
    --it;
    return index < it->first + int(it->typeBits.size()) ? &*it : nullptr;
}

void GraphicsVerticalLayout::MakeDeferred(Deferred& deferred) const
{
    if (deferred.made)
        return;
    // Set before make runs, so a make function that asks this layout for one of the same places
    // does not start a second round.
    deferred.made = true;
    const QList<QGraphicsItem*> made = deferred.make();
    deferred.make = nullptr;
    QGraphicsScene* scene = View() ? View()->scene() : nullptr;
    const int count = int(deferred.typeBits.size());
    for (int k = 0; k < count; ++k) {
        // A list that is too short, a null entry or a tile already in the column leaves its place
        // null; surplus tiles are ignored. The places after it keep their indexes either way.
        QGraphicsItem* item = k < made.size() ? made.at(k) : nullptr;
        if (item == nullptr || m_itemSet.contains(item))
            continue;
        // As a tile laid out in a column that does not show it.
        item->hide();
        // Hidden tiles can all share this spot; Relayout gives a tile its real position when it
        // shows it.
        item->setPos(LeftMargin(), TopMargin());
        if (m_laidOut) {
            if (auto* tile = dynamic_cast<BackgroundItem*>(item))
                tile->SetItemMode(m_mode);
        }
        if (scene != nullptr && item->scene() != scene)
            scene->addItem(item);
        m_items[deferred.first + k] = item;
        m_itemSet.insert(item);
    }
}

void GraphicsVerticalLayout::MakeAllDeferred() const
{
    for (Deferred& deferred : m_deferred)
        MakeDeferred(deferred);
}

QList<QGraphicsItem*> GraphicsVerticalLayout::MadeItems() const
{
    // Without promises no place can be null, since PlaceItem refuses null tiles, so the list can
    // be returned as it is.
    if (m_deferred.empty())
        return m_items;
    QList<QGraphicsItem*> made;
    made.reserve(m_itemSet.size());
    for (QGraphicsItem* item : m_items) {
        if (item != nullptr)
            made.append(item);
    }
    return made;
}

// Appends the tile below the last made one, whether that one is visible or not. If that tile sits
// at y 100 with height 80 and the spacing is 5, the new one goes to 185. This is a provisional
// position: the next Relayout stacks only the shown tiles.
int GraphicsVerticalLayout::PlaceItem(QGraphicsItem* item, QRectF* sceneRect)
{
    *sceneRect = QRectF();
    if (!item)
        return -1;
    // The set answers for new tiles at once; the walk through the column is paid only for a
    // repeated one.
    if (m_itemSet.contains(item))
        return m_items.indexOf(item);
    QGraphicsScene* scene = View() ? View()->scene() : nullptr;
    if (!scene)
        return -1;
    qreal y = TopMargin();
    // Below the last tile made: promised ones have no place on the scene yet.
    for (int i = m_items.size() - 1; i >= 0; --i) {
        const QGraphicsItem* last = m_items.at(i);
        if (last == nullptr)
            continue;
        y = last->scenePos().y() + Spacing() + last->boundingRect().height();
        break;
    }
    *sceneRect = QRectF(0, 0, View()->viewport()->width(), y + item->boundingRect().height() + TopMargin());
    m_items.append(item);
    m_itemSet.insert(item);
    if (item->scene() != scene)
        scene->addItem(item);
    item->setPos(LeftMargin(), y);
    return m_items.size() - 1;
}

int GraphicsVerticalLayout::InsertItem(const QPointF&, QGraphicsItem*)
{
    return 0;
}

// Asking for a promised place makes the tiles of that whole promise, not just one. An index
// outside the column gives null.
QGraphicsItem* GraphicsVerticalLayout::ItemAt(int index) const
{
    if (Deferred* deferred = DeferredAt(index))
        MakeDeferred(*deferred);
    return index >= 0 && index < m_items.size() ? m_items.at(index) : nullptr;
}

int GraphicsVerticalLayout::IndexAt(const QPointF&) const
{
    return 0;
}

int GraphicsVerticalLayout::IndexOf(QGraphicsItem* item) const
{
    return m_itemSet.contains(item) ? m_items.indexOf(item) : -1;
}

int GraphicsVerticalLayout::Count() const
{
    return m_items.size();
}

// Makes every promise, which can be costly for a long answer; MadeItems is the way to look without
// making.
QList<QGraphicsItem*> GraphicsVerticalLayout::Items() const
{
    MakeAllDeferred();
    return m_items;
}

bool GraphicsVerticalLayout::SwapItems(int first, int second)
{
    // A promise keeps its places: the tiles it stands for are made before one moves.
    if (Deferred* deferred = DeferredAt(first))
        MakeDeferred(*deferred);
    if (Deferred* deferred = DeferredAt(second))
        MakeDeferred(*deferred);
    // Both indexes must lie inside the column: DeferredAt tolerates a bad one, swapItemsAt does
    // not. The tiles move on the scene only at the next Relayout.
    m_items.swapItemsAt(first, second);
    return true;
}

QRectF GraphicsVerticalLayout::PlaceRect(const QPointF&) const
{
    return QRectF();
}

// One text containing the filter is enough, and case counts: "cam1" passes "cam12" but not "Cam1".
bool GraphicsVerticalLayout::PassesFilterText(const QStringList& texts) const
{
    if (m_filterText.isEmpty())
        return true;
    for (const QString& text : texts) {
        if (text.contains(m_filterText, Qt::CaseSensitive))
            return true;
    }
    return false;
}

void GraphicsVerticalLayout::Relayout()
{
    QGraphicsScene* scene = View() ? View()->scene() : nullptr;
    if (!scene)
        return;
    std::vector<int> shown;
    if (m_items.isEmpty()) {
        emit SignalVisibleItemChange(shown);
        return;
    }
    // Set before the loop, because MakeDeferred, called from inside it, gives new tiles the
    // display mode only when this is true.
    m_laidOut = true;
    const qreal x = LeftMargin();
    qreal y = TopMargin();
    for (int i = 0; i < m_items.size(); ++i) {
        QGraphicsItem* item = m_items.at(i);
        if (item == nullptr) {
            // A promise: made once its channel shows a tile of it; skipped whole otherwise (its tiles would
            // all stay hidden).
            Deferred* deferred = DeferredAt(i);
            if (deferred == nullptr)
                continue;
            bool shows = deferred->channelId == m_channelId;
            if (shows) {
                shows = false;
                for (const int bit : deferred->typeBits)
                    shows = shows || (bit & m_recordTypeMask) != 0;
            }
            if (!shows) {
                // Jumps to the promise's last place and leaves the step past it to the loop: first
                // 5 with 3 tiles sets i to 7, and the walk goes on at 8.
                i = deferred->first + int(deferred->typeBits.size()) - 1;
                continue;
            }
            MakeDeferred(*deferred);
            item = m_items.at(i);
            if (item == nullptr)
                continue;
        }
        // Hiding first means a tile that fails below stays hidden, so visibility equals having
        // passed the filters. IsAllChecked and GetCheckedIndexes rely on that.
        item->hide();
        BackgroundItem* tile = dynamic_cast<BackgroundItem*>(item);
        if (!tile)
            continue;
        bool show = false;
        if (auto* record = dynamic_cast<DeviceRecordItem*>(tile)) {
            // Device records are filtered by record type and by the one channel shown, not by text.
            tile->SetItemMode(m_mode);
            // A type bit of 4 passes a mask of 6, as 4 & 6 is 4. A type without a bit gives 0 and
            // stays hidden under every mask, even -1.
            show = (record->GetRecordTypeBit() & m_recordTypeMask) != 0 && record->GetCameraId() == m_channelId;
        } else if (tile->IsLocal() == 0 && tile->IsPicture() == 1) {
            QString t1, t2, t3;
            if (auto* picture = dynamic_cast<DevicePictureItem*>(tile))
                picture->GetTexts(t1, t2, t3);
            tile->SetItemMode(m_mode);
            show = PassesFilterText({t1, t2, t3});
        } else if (tile->IsLocal() == 1 && tile->IsPicture() == 0) {
            QString t1, t3;
            if (auto* record = dynamic_cast<LocalRecordItem*>(tile))
                record->GetTexts(t1, t3);
            tile->SetItemMode(m_mode);
            show = PassesFilterText({t1, t3});
        } else if (tile->IsLocal() == 1 && tile->IsPicture() == 1) {
            QString t1, t2, t3;
            if (auto* picture = dynamic_cast<LocalPictureItem*>(tile))
                picture->GetTexts(t1, t2, t3);
            // The mode has to be in place before the height is read below: a local picture is 184
            // tall in mode 1 and 80 otherwise.
            tile->SetItemMode(m_mode);
            show = PassesFilterText({t1, t2, t3});
        }
        if (!show)
            continue;
        const qreal height = tile->boundingRect().height();
        // The position comes before ArrangeChildren because a device record tile decides by its
        // nearness to the view whether to make its children.
        tile->setPos(x, y);
        tile->ArrangeChildren();
        tile->show();
        shown.push_back(i);
        y += height;
        // With a top margin of 10, spacing 5 and two tiles of height 80, the second lands at 95, y
        // ends at 175 and the scene becomes 185 tall.
        if (i != m_items.size() - 1)
            y += Spacing();
    }
    scene->update();
    emit SignalVisibleItemChange(shown);
    scene->setSceneRect(0, 0, View()->viewport()->width(), y + TopMargin());
}

QGraphicsItem* GraphicsVerticalLayout::ItemAtPos(const QPointF& scenePos) const
{
    QGraphicsScene* scene = View() ? View()->scene() : nullptr;
    if (!scene)
        return nullptr;
    // The scene returns visible items from the top down, including the texts and icons inside
    // tiles. Taking the first one found in the set turns a hit on such a child into its tile.
    const QList<QGraphicsItem*> under = scene->items(scenePos, Qt::IntersectsItemShape, Qt::DescendingOrder);
    for (QGraphicsItem* item : under) {
        if (m_itemSet.contains(item))
            return item;
    }
    return nullptr;
}

void GraphicsVerticalLayout::SetFilterText(const QString& text, bool relayout)
{
    m_filterText = text;
    if (relayout)
        Relayout();
}

void GraphicsVerticalLayout::SelectItem(int index)
{
    QGraphicsItem* item = ItemAt(index);
    QGraphicsScene* scene = View() ? View()->scene() : nullptr;
    if (!item || !scene)
        return;
    const QRectF bounds = item->boundingRect();
    QPainterPath area;
    // Combines the tile's position with its size, which holds for a tile without a parent whose
    // rectangle starts at its own origin.
    area.addRect(QRectF(item->pos(), bounds.size()));
    scene->setSelectionArea(area, Qt::ReplaceSelection, Qt::IntersectsItemShape);
}

// The tiles stay in the scene, so removing or deleting them is up to the caller.
void GraphicsVerticalLayout::ClearItems()
{
    m_items.clear();
    m_itemSet.clear();
    m_deferred.clear();
    m_laidOut = false;
    Relayout();
}

// Only device tiles take part in select-all; local tiles are checked one by one. A shown tile has passed
// the filters.
bool GraphicsVerticalLayout::IsAllChecked() const
{
    int counted = 0;
    // Walks m_items directly, since Items() would make every promised tile just to find it
    // unticked.
    for (QGraphicsItem* item : m_items) {
        // An unmade tile is hidden.
        const BackgroundItem* tile = dynamic_cast<const BackgroundItem*>(item);
        if (!tile || tile->IsLocal() != 0 || !tile->isVisible())
            continue;
        ++counted;
        if (!tile->IsChecked())
            return false;
    }
    // With no device tile shown the answer is false, so an empty list does not count as all
    // checked.
    return counted > 0;
}

// Reports column places in ascending order, for device pictures only. The vector is emptied first,
// and unmade places fail the cast and are skipped.
void GraphicsVerticalLayout::GetCheckedIndexes(std::vector<int>& indexes) const
{
    indexes.clear();
    for (int i = 0; i < m_items.size(); ++i) {
        const BackgroundItem* tile = dynamic_cast<const BackgroundItem*>(m_items.at(i));
        if (tile && tile->IsLocal() == 0 && tile->IsPicture() == 1 && tile->isVisible() && tile->IsChecked())
            indexes.push_back(i);
    }
}

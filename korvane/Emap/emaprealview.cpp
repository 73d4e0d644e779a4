/*
 * Shows a map with live cameras: an item's needRealPlay signal opens or closes a passing preview,
 * while a click pins a video pane to the item or closes the pinned one. m_pinnedPanes links each
 * item to its pane, and m_selection lists the channel ids of pinned panes with the latest choice
 * in front. That front id, or an empty text, is what SignalSelectVideoChanged reports. Zooming and
 * resizing put the pinned panes back at their items. Mouse events that miss the point items are
 * also left to the parent widget.
 */
#include "Emap/emaprealview.h"

#include <algorithm>
#include <cmath>

#include <QGraphicsItem>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QStringList>
#include <QWheelEvent>

#include "Emap/graphicsitems.h"
#include "Emap/mapmarker.h"
#include "Emap/pointitem.h"
#include "Emap/realplayformap.h"
#include "RealPlayCtrl/qsingleplaymnger.h"
#include "RealPlayCtrl/qvideowindow.h"
#include "View/Common/channelidfunc.h"
#include "meridlogic/idevicemanager.h"
#include "qtalclientapp.h"

namespace {

// Items of kinds 0 to 2 open a video pane when clicked; higher kinds, such as doors, do not.
const int kKindLastVideo = 2;
const int kKindDoor = 4;

} // namespace

QString EmapRealView::CurrentName(qint64 deviceId, int channel, int channelType)
{
    MeridLogic::IDeviceManager* devices = TalClientApp().m_pDeviceManager;
    if (devices == nullptr)
        return QString();
    if (channel < 0) {
        MeridLogic::LogicDeviceInfo device;
        return devices->GetDeviceInfo(deviceId, device) == 0 ? QString::fromUtf8(device.m_name.c_str()) : QString();
    }
    const qint64 channelId = GetChannelIdByNo(deviceId, channel, channelType);
    MeridLogic::ChannelRecord record;
    if (channelId <= 0 || devices->GetChannel(channelId, record) != 0)
        return QString();
    return QString::fromUtf8(record.m_name.c_str());
}

EmapRealView::EmapRealView(QWidget* parent) : QGraphicsView(parent)
{
    setObjectName(QStringLiteral("EmapRealView"));
    setDragMode(QGraphicsView::ScrollHandDrag);
    setCacheMode(QGraphicsView::CacheBackground);
    setViewportUpdateMode(QGraphicsView::BoundingRectViewportUpdate);
    setRenderHint(QPainter::Antialiasing);
    setTransformationAnchor(QGraphicsView::AnchorUnderMouse);
    setFrameShape(QFrame::NoFrame);
    viewport()->setCursor(Qt::ArrowCursor);
}

EmapRealView::~EmapRealView()
{
    // Nobody is told of a selection that goes with the canvas.
    m_selection.clear();
    ClearItems();
    delete m_hoverPane;
}

// Builds the id the panes play and the selection is kept by: device 1001 with channel 3 gives
// "1001$1$0$3". A whole-device item has a negative channel and gets 0, so it shares its id with an
// item for channel 0 of that device.
std::string EmapRealView::ChannelIdOf(const graphicsItems* item)
{
    const int channel = std::max(item->GetChannel(), 0);
    return QStringLiteral("%1$1$0$%2").arg(item->GetDeviceId()).arg(channel).toStdString();
}

void EmapRealView::ClearItems()
{
    m_highlightItem = nullptr;
    m_deviceItems.clear();
    // Each container is copied and emptied before its objects are deleted, so code that runs
    // during a deletion finds an empty list and not pointers to dead objects.
    const QList<graphicsItems*> items = m_items;
    m_items.clear();
    qDeleteAll(items);
    const QList<mapMarker*> markers = m_markers;
    m_markers.clear();
    qDeleteAll(markers);
    const QList<QWidget*> panes = m_pinnedPanes.values();
    m_pinnedPanes.clear();
    qDeleteAll(panes);
    // The preview belongs to an item that is gone too.
    delete m_hoverPane;
    m_hoverPane = nullptr;
    // Cameras of the map no longer shown must not be reported as chosen.
    if (!m_selection.empty()) {
        m_selection.clear();
        EmitSelection();
    }
}

graphicsItems* EmapRealView::NewItem(qint64 deviceId, int kind, int channel, int channelType,
                                     const QPointF& position, double start, double span, double length)
{
    auto* item = new graphicsItems(scene(), position, kind, deviceId, channel, channelType, false);
    item->SetViewAngle(length, start, span);
    item->SetSectorOpacity(m_itemOpacity);
    MeridLogic::IDeviceManager* devices = TalClientApp().m_pDeviceManager;
    // This is the state at the moment of adding; without a device manager the item starts as
    // offline.
    item->SetOnline(devices != nullptr && devices->IsDeviceOnline(deviceId));
    return item;
}

void EmapRealView::AddItem(qint64 deviceId, int kind, int channel, int channelType, const QPointF& position,
                           double start, double span, double length)
{
    graphicsItems* item = NewItem(deviceId, kind, channel, channelType, position, start, span, length);
    item->SetName(CurrentName(deviceId, channel, channelType), false);
    AppendItem(item);
}

void EmapRealView::AddNamedItem(qint64 deviceId, const QString& name, int kind, int channel, int channelType,
                                const QPointF& position, double start, double span, double length)
{
    graphicsItems* item = NewItem(deviceId, kind, channel, channelType, position, start, span, length);
    item->SetName(name, true);
    AppendItem(item);
}

void EmapRealView::AppendItem(graphicsItems* item)
{
    m_items.append(item);
    m_deviceItems.insert(item->GetDeviceId(), item);
    connect(item, &graphicsItems::needRealPlay, this, &EmapRealView::onRealPlay);
    connect(item, &graphicsItems::clicked, this, &EmapRealView::onItemClicked);
}

void EmapRealView::AddMarker(qint64 mapId, const QString& name, const QString& picturePath, const QPointF& position)
{
    auto* marker = new mapMarker(name, picturePath, false);
    marker->SetMapId(mapId);
    if (scene() != nullptr)
        scene()->addItem(marker);
    marker->setPos(position);
    connect(marker, &mapMarker::needEnter, this, &EmapRealView::onMarkerEnter);
    m_markers.append(marker);
}

void EmapRealView::SetItemOpacity(double opacity)
{
    // Remembered for NewItem, so that items added later look like those already on the map.
    m_itemOpacity = opacity;
    for (graphicsItems* item : m_items)
        item->SetSectorOpacity(opacity);
}

// Sets an absolute zoom, replacing the transform instead of multiplying it. Values out of range
// are clamped, whereas wheelEvent drops such a step.
void EmapRealView::SetZoom(double scale)
{
    scale = std::min(std::max(scale, kMinScale), kMaxScale);
    setTransform(QTransform::fromScale(scale, scale));
}

double EmapRealView::GetScale() const
{
    return transform().m11();
}

std::string EmapRealView::GetSelectedCamera() const
{
    return m_selection.empty() ? std::string() : m_selection.front();
}

void EmapRealView::SetPopupsVisible(bool visible)
{
    // Concerns pinned panes that are playing; others, and the passing preview, are left as they
    // are.
    for (QWidget* pane : m_pinnedPanes) {
        auto* video = qobject_cast<RealPlayFormap*>(pane);
        if (video != nullptr && video->IsPlaying())
            video->setVisible(visible);
    }
}

// Takes a text of at least four fields parted by "$", the first a device id and the fourth a
// channel id. For "12$1$0$345" channel 345 is looked up, and if its number is 2, each door item of
// device 12 with channel 2 is updated. Shorter texts and unknown channels are ignored.
void EmapRealView::onSetDoorStatus(const QString& source, bool open)
{
    const QStringList fields = source.split(QLatin1Char('$'));
    if (fields.size() < 4)
        return;
    MeridLogic::IDeviceManager* devices = TalClientApp().m_pDeviceManager;
    if (devices == nullptr)
        return;
    const qint64 deviceId = fields[0].toLongLong();
    MeridLogic::ChannelRecord record;
    if (devices->GetChannel(fields[3].toLongLong(), record) != 0)
        return;
    for (graphicsItems* item : GetDeviceItems(deviceId)) {
        if (item->GetKind() == kKindDoor && record.m_number == item->GetChannel())
            item->SetDoorOpen(open);
    }
}

// Goes from scene to viewport to screen coordinates, so the result holds only until the map is
// zoomed or scrolled or the window moves.
QPoint EmapRealView::ScreenPosOf(const graphicsItems* item) const
{
    return viewport()->mapToGlobal(mapFromScene(item->GetPosition()));
}

QWidget* EmapRealView::OpenPane(graphicsItems* item)
{
    auto* pane = new RealPlayFormap(this);
    pane->setFixedSize(kPaneWidth, kPaneHeight);
    // Placed before show(), so the pane does not first appear somewhere else.
    pane->move(ScreenPosOf(item));
    pane->PlayChannel(ChannelIdOf(item).c_str());
    pane->show();
    return pane;
}

void EmapRealView::onRealPlay(bool start)
{
    auto* item = qobject_cast<graphicsItems*>(sender());
    // A pinned item already shows its video, so it gets no preview on top, and a preview of
    // another item is left alone.
    if (item == nullptr || m_pinnedPanes.contains(item))
        return;
    // The old preview goes whether start is true or false, so there is at most one at a time.
    delete m_hoverPane;
    m_hoverPane = nullptr;
    if (!start)
        return;
    m_hoverPane = OpenPane(item);
}

// Climbs the parent chain in two stages: first to the play pane that holds this map, then on to
// the video area above it, which is told to select that pane. Does nothing when either is missing.
void EmapRealView::SelectMapWindow()
{
    QSinglePlayMnger* pane = nullptr;
    for (QWidget* w = parentWidget(); w != nullptr; w = w->parentWidget()) {
        if (pane == nullptr) {
            pane = qobject_cast<QSinglePlayMnger*>(w);
            continue;
        }
        if (auto* area = qobject_cast<QVideoWindow*>(w)) {
            area->SetSelectedWnd(pane->GetWndIndex(), true);
            return;
        }
    }
}

void EmapRealView::onItemClicked()
{
    // Comes before the kind check, so a click on a door selects the map's window too.
    SelectMapWindow();
    auto* item = qobject_cast<graphicsItems*>(sender());
    if (item == nullptr || item->GetKind() > kKindLastVideo)
        return;
    // A click on an item with a pinned pane closes it. Its id leaves the selection before the
    // signal goes out, so the camera reported is the next one in the list, or none.
    if (QWidget* pinned = m_pinnedPanes.value(item)) {
        auto* video = qobject_cast<RealPlayFormap*>(pinned);
        if (video != nullptr)
            RemoveFromSelection(video->GetChannelId());
        EmitSelection();
        m_pinnedPanes.remove(item);
        delete pinned;
        return;
    }
    const std::string channelId = ChannelIdOf(item);
    // The cast holds because OpenPane creates a RealPlayFormap each time.
    auto* pane = static_cast<RealPlayFormap*>(OpenPane(item));
    m_selection.push_front(channelId);
    EmitSelection();
    connect(pane, &RealPlayFormap::SignalVideoClosed, this, &EmapRealView::OnVideoClosed);
    connect(pane, &RealPlayFormap::SignalSelected, this, &EmapRealView::OnVideoSelected);
    m_pinnedPanes.insert(item, pane);
    delete m_hoverPane;
    m_hoverPane = nullptr;
}

void EmapRealView::onMarkerEnter()
{
    if (auto* marker = qobject_cast<mapMarker*>(sender()))
        emit enterMarker(marker);
}

// With B and A selected, in that order, closing B reports A, and closing A as well reports an
// empty text. The pane is just forgotten here, not deleted.
void EmapRealView::OnVideoClosed(std::string strCameraID)
{
    if (auto* pane = qobject_cast<RealPlayFormap*>(sender())) {
        for (auto it = m_pinnedPanes.begin(); it != m_pinnedPanes.end(); ++it) {
            if (it.value() == pane) {
                // erase() makes the iterator invalid, so the loop has to stop right after it.
                m_pinnedPanes.erase(it);
                break;
            }
        }
        RemoveFromSelection(strCameraID);
    }
    EmitSelection();
}

void EmapRealView::OnVideoSelected(std::string strCameraID)
{
    SelectMapWindow();
    // Removed first and then put in front, so choosing a pane again moves its id instead of adding
    // it twice.
    RemoveFromSelection(strCameraID);
    m_selection.push_front(strCameraID);
    emit SignalSelectVideoChanged(strCameraID);
}

// Takes out a single entry. Two items can share one channel id, and the other pane's entry must
// stay while that pane is open.
void EmapRealView::RemoveFromSelection(const std::string& channelId)
{
    const auto it = std::find(m_selection.begin(), m_selection.end(), channelId);
    if (it != m_selection.end())
        m_selection.erase(it);
}

void EmapRealView::EmitSelection()
{
    emit SignalSelectVideoChanged(GetSelectedCamera());
}

void EmapRealView::PlacePinnedPanes()
{
    for (auto it = m_pinnedPanes.cbegin(); it != m_pinnedPanes.cend(); ++it) {
        QWidget* pane = it.value();
        pane->setFixedSize(kPaneWidth, kPaneHeight);
        auto* video = qobject_cast<RealPlayFormap*>(pane);
        // A pane the operator moved stays where it was put.
        if (video != nullptr && video->GetDraggedPos() != QPoint(-1, -1))
            continue;
        pane->move(ScreenPosOf(it.key()));
    }
}

bool EmapRealView::PointItemUnder(const QPoint& pos) const
{
    // Looks at all items at this spot, so a point item lying beneath another item counts as well.
    const QList<QGraphicsItem*> under = items(pos);
    return std::any_of(under.cbegin(), under.cend(),
                       [](const QGraphicsItem* item) { return item->type() == PointItem::Type; });
}

void EmapRealView::mousePressEvent(QMouseEvent* event)
{
    // The base class goes first, to start panning or pass the press to an item. Ignoring the event
    // afterwards lets the parent widget see it too.
    QGraphicsView::mousePressEvent(event);
    if (!PointItemUnder(event->pos()))
        event->ignore();
}

void EmapRealView::mouseReleaseEvent(QMouseEvent* event)
{
    QGraphicsView::mouseReleaseEvent(event);
    viewport()->setCursor(Qt::ArrowCursor);
    if (!PointItemUnder(event->pos()))
        event->ignore();
}

void EmapRealView::mouseDoubleClickEvent(QMouseEvent* event)
{
    // With no item at this spot the double click is passed to the parent widget.
    if (items(event->pos()).isEmpty()) {
        event->ignore();
        return;
    }
    QGraphicsView::mouseDoubleClickEvent(event);
}

void EmapRealView::wheelEvent(QWheelEvent* event)
{
    // Unlike PointItemUnder, this looks at the topmost item alone. Over a point item the map does
    // not zoom and the parent gets the wheel.
    const QGraphicsItem* under = itemAt(event->position().toPoint());
    if (under != nullptr && under->type() == PointItem::Type) {
        event->ignore();
        return;
    }
    const double factor = std::pow(2.0, event->angleDelta().y() / 480.0);
    const double result = transform().map(QLineF(0, 0, 1, 0)).length() * factor;
    // A step beyond the range is dropped but still accepted, so the parent does not react to it.
    if (result < kMinScale || result > kMaxScale) {
        event->accept();
        return;
    }
    scale(factor, factor);
    PlacePinnedPanes();
    event->accept();
}

void EmapRealView::resizeEvent(QResizeEvent* event)
{
    const QSize oldSize = event->oldSize();
    // Without an old size (a size given while hidden, delivered at the first show) there is nothing to keep:
    // the view stays as it was fitted and centred.
    if (!oldSize.isValid()) {
        QGraphicsView::resizeEvent(event);
        PlacePinnedPanes();
        return;
    }
    // Read before the base class adapts the scroll bars to the new size; afterwards the same pixel
    // could stand for another point of the map.
    const QPointF centre = mapToScene(QRect(QPoint(0, 0), oldSize).center());
    QGraphicsView::resizeEvent(event);
    const QSize newSize = event->size();
    if (!oldSize.isEmpty() && !newSize.isEmpty()) {
        const double factor = std::sqrt((double(newSize.width()) / oldSize.width()) *
                                        (double(newSize.height()) / oldSize.height()));
        // Scales by the square root of the change in area: from 400x300 to 800x600 that is 2, so a
        // zoom of 0.5 becomes 1, within the limits.
        SetZoom(factor * GetScale());
    }
    centerOn(centre);
    PlacePinnedPanes();
}

void EmapRealView::dragEnterEvent(QDragEnterEvent* event)
{
    // The live map takes no drops. Each of the four drag handlers ignores its event, which leaves
    // the drag to the parent widget.
    event->ignore();
}

void EmapRealView::dragMoveEvent(QDragMoveEvent* event)
{
    event->ignore();
}

void EmapRealView::dragLeaveEvent(QDragLeaveEvent* event)
{
    event->ignore();
}

void EmapRealView::dropEvent(QDropEvent* event)
{
    event->ignore();
}

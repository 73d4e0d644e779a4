/*
 * Holds the device items and map markers of one map and lets the operator drop, delete, zoom and
 * pan. A tree node goes through KindOfNode twice, on entering, when a preview icon is made, and at
 * the drop, when the device manager supplies ids and name for the new item. m_items and m_markers
 * own what they hold: a delete request first takes the entry out of its list, and ClearItems
 * destroys the rest. A timer, the wheel and resizing keep the eagle eye's rectangle in step with
 * the visible part.
 */
#include "Emap/emapeditview.h"

#include <cmath>

#include <QDragEnterEvent>
#include <QIcon>
#include <QMimeData>
#include <QTimerEvent>
#include <QToolButton>
#include <QWheelEvent>

#include "Emap/graphicsitems.h"
#include "Emap/listparentemap.h"
#include "Emap/mapmarker.h"
#include "Emap/minimapwidget.h"
#include "Emap/pointitem.h"
#include "View/Common/channelidfunc.h"
#include "meridlogic/idevicemanager.h"
#include "meridmodel/grouptreemodel.h"
#include "qtalclientapp.h"

namespace {
constexpr double kMinScale = 0.14;
constexpr double kMaxScale = 2.0;
// Room for rounding, so that four notches up from 1 still reach 2.
constexpr double kScaleSlack = 1e-9;
constexpr int kMiniMapSize = 160;
constexpr int kButtonSize = 20;

MeridLogic::IDeviceManager* Devices()
{
    return TalClientApp().m_pDeviceManager;
}

// How many video channels the device has; a device that cannot be had counts as one (acceptable).
int VideoChannelCount(qint64 deviceId)
{
    MeridLogic::IDeviceManager* devices = Devices();
    if (devices == nullptr)
        return 1;
    MeridLogic::IDevice* device = devices->GetDevice(deviceId);
    if (device == nullptr)
        return 1;
    const int count = device->GetChannelCount(MeridLogic::ChannelVideo);
    // A device got from GetDevice has to be given back with Release, after its last use and on
    // each path where it is not null.
    device->Release();
    return count;
}

// A whole camera takes the look its device asks for.
int RefineDeviceKind(qint64 deviceId, int kind)
{
    MeridLogic::IDeviceManager* devices = Devices();
    if (devices == nullptr)
        return kind;
    MeridLogic::IDevice* device = devices->GetDevice(deviceId);
    if (device == nullptr)
        return kind;
    // Devices of other types keep the kind passed in. Attribute 50 is asked first and wins, so a
    // device with both attributes gets kind 2, not 1.
    if (devices->GetDeviceType(deviceId) == 1) {
        if (device->GetAttribute50())
            kind = 2;
        else if (device->GetAttribute51())
            kind = 1;
    }
    device->Release();
    return kind;
}

// A negative channel number asks for the device's own name. Otherwise number and type are first
// turned into a channel id, where 0 or less counts as not found. Each failure gives an empty name.
QString LookUpName(qint64 deviceId, int channelNo, int channelType)
{
    MeridLogic::IDeviceManager* devices = Devices();
    if (devices == nullptr)
        return QString();
    MeridLogic::LogicDeviceInfo info;
    if (devices->GetDeviceInfo(deviceId, info) != 0)
        return QString();
    if (channelNo < 0)
        return QString::fromStdString(info.m_name);
    const qint64 channelId = GetChannelIdByNo(deviceId, channelNo, channelType);
    MeridLogic::ChannelRecord channel;
    if (channelId > 0 && devices->GetChannel(channelId, channel) == 0)
        return QString::fromStdString(channel.m_name);
    return QString();
}
} // namespace

EmapEditView::EmapEditView(QWidget* parent) : QGraphicsView(parent)
{
    setDragMode(QGraphicsView::ScrollHandDrag);
    setCacheMode(QGraphicsView::CacheBackground);
    setViewportUpdateMode(QGraphicsView::BoundingRectViewportUpdate);
    setRenderHint(QPainter::Antialiasing);
    setTransformationAnchor(QGraphicsView::AnchorUnderMouse);
    setFrameShape(QFrame::NoFrame);
    setAcceptDrops(true);

    m_parentStrip = new listParentEmap(this);
    m_miniMap = new miniMapWidget(this);
    connect(m_miniMap, &miniMapWidget::gotoPoint, this, &EmapEditView::onGotoPoint);
    m_miniMapButton = new QToolButton(this);
    m_miniMapButton->setAutoRaise(true);
    m_miniMapButton->setCheckable(true);
    m_miniMapButton->setIconSize(QSize(kButtonSize, kButtonSize));
    m_miniMapButton->setStyleSheet(QStringLiteral("QToolButton{border:none}"));
    m_miniMapButton->setChecked(true);
    QIcon icon;
    const struct
    {
        const char* suffix;
        QIcon::Mode mode;
    } modes[] = {{"n", QIcon::Normal}, {"h", QIcon::Active}, {"p", QIcon::Selected}, {"d", QIcon::Disabled}};
    // While the eagle eye is shown the button offers to close it.
    for (const auto& m : modes) {
        icon.addFile(QStringLiteral("Skin/theme1/Emap/eagleEye_close_%1.png").arg(QLatin1String(m.suffix)), QSize(),
                     m.mode, QIcon::On);
        icon.addFile(QStringLiteral("Skin/theme1/Emap/eagleEye_open_%1.png").arg(QLatin1String(m.suffix)), QSize(),
                     m.mode, QIcon::Off);
    }
    m_miniMapButton->setIcon(icon);
    connect(m_miniMapButton, &QToolButton::clicked, this, &EmapEditView::onMiniMapButtonClicked);

    // Scroll-hand dragging puts an open hand on the viewport, so the arrow has to be set after
    // setDragMode.
    viewport()->setCursor(Qt::ArrowCursor);
    // Panning moves the view without calling updateMiniMap, so this timer brings the eagle eye up
    // to date about five times a second.
    m_refreshTimer = startTimer(200, Qt::CoarseTimer);
}

EmapEditView::~EmapEditView()
{
    ClearItems();
}

double EmapEditView::Scale() const
{
    return transform().mapRect(QRectF(0, 0, 1, 1)).width();
}

// Pointers got earlier from Items() or Markers() dangle afterwards. An item waiting for
// deleteLater has already left its list, so it is not deleted twice.
void EmapEditView::ClearItems()
{
    RemoveDragPreview();
    qDeleteAll(m_items);
    m_items.clear();
    qDeleteAll(m_markers);
    m_markers.clear();
}

// Shared by loading and dropping. The item is not yet in m_items: each caller must append it, or
// ClearItems and SetItemOpacity would not reach it and onItemDelete would ignore its request.
graphicsItems* EmapEditView::MakeItem(qint64 deviceId, int kind, int channelNo, int channelType, QPointF pos)
{
    auto* item = new graphicsItems(scene(), pos, kind, deviceId, channelNo, channelType, true);
    connect(item, &graphicsItems::needDelete, this, &EmapEditView::onItemDelete);
    item->SetSectorOpacity(m_opacity);
    return item;
}

graphicsItems* EmapEditView::AddItem(qint64 deviceId, int kind, int channelNo, int channelType, QPointF pos,
                                     double start, double span, double length)
{
    // The name is looked up at this moment, so a renamed camera shows its current name.
    // SetViewAngle takes the length first, unlike the parameters here.
    graphicsItems* item = MakeItem(deviceId, kind, channelNo, channelType, pos);
    item->SetViewAngle(length, start, span);
    item->SetName(LookUpName(deviceId, channelNo, channelType), false);
    m_items.append(item);
    return item;
}

graphicsItems* EmapEditView::AddNamedItem(qint64 deviceId, const QString& name, int kind, int channelNo,
                                          int channelType, QPointF pos, double start, double span, double length)
{
    graphicsItems* item = MakeItem(deviceId, kind, channelNo, channelType, pos);
    item->SetViewAngle(length, start, span);
    item->SetName(name, true);
    m_items.append(item);
    return item;
}

mapMarker* EmapEditView::AddMarker(qint64 mapId, const QString& name, const QString& picturePath, QPointF pos)
{
    auto* marker = new mapMarker(name, picturePath, true);
    marker->SetMapId(mapId);
    if (scene() != nullptr)
        scene()->addItem(marker);
    marker->setPos(pos);
    connect(marker, &mapMarker::needDelete, this, &EmapEditView::onMarkerDelete);
    connect(marker, &mapMarker::needEnter, this, &EmapEditView::onMarkerEnter);
    m_markers.append(marker);
    return marker;
}

void EmapEditView::SetItemOpacity(double opacity)
{
    // Kept as well as applied, because MakeItem gives it to items added later.
    m_opacity = opacity;
    for (graphicsItems* item : qAsConst(m_items))
        item->SetSectorOpacity(opacity);
}

void EmapEditView::SetMiniMapPixmap(const QPixmap& picture)
{
    m_miniMap->SetPixmap(picture);
}

void EmapEditView::onMiniMapButtonClicked(bool checked)
{
    m_miniMap->setVisible(checked);
}

void EmapEditView::updateMiniMap()
{
    m_miniMap->SetViewRect(mapToScene(contentsRect()).boundingRect().toRect());
}

void EmapEditView::onGotoPoint(QPoint point)
{
    centerOn(point);
}

void EmapEditView::onItemDelete()
{
    // sender() is null unless a signal is being delivered, so a direct call does nothing. Taking
    // the item out of m_items also turns a second request for it into a no-op.
    auto* item = qobject_cast<graphicsItems*>(sender());
    if (item == nullptr || !m_items.removeOne(item))
        return;
    // The request comes from within the item's own mouse handling: hide it now, destroy it afterwards.
    if (item->Icon() != nullptr)
        item->Icon()->hide();
    item->HideHandles(true);
    item->deleteLater();
}

void EmapEditView::onMarkerDelete()
{
    auto* marker = qobject_cast<mapMarker*>(sender());
    if (marker == nullptr || !m_markers.removeOne(marker))
        return;
    marker->hide();
    marker->deleteLater();
}

void EmapEditView::onMarkerEnter()
{
    auto* marker = qobject_cast<mapMarker*>(sender());
    if (marker != nullptr)
        emit enterMarker(marker);
}

void EmapEditView::timerEvent(QTimerEvent* event)
{
    if (event->timerId() == m_refreshTimer) {
        updateMiniMap();
        return;
    }
    QGraphicsView::timerEvent(event);
}

void EmapEditView::mouseReleaseEvent(QMouseEvent* event)
{
    QGraphicsView::mouseReleaseEvent(event);
    // Panning leaves the hand cursor behind otherwise.
    viewport()->setCursor(Qt::ArrowCursor);
}

void EmapEditView::wheelEvent(QWheelEvent* event)
{
    // A usual notch reports 120, so one step is 2^(120/480), about 1.19, and four notches double
    // the scale. Turning back undoes it exactly, apart from rounding. A purely horizontal turn
    // gives a factor of 1.
    const double factor = std::pow(2.0, event->angleDelta().y() / 480.0);
    // Tries the step on a copy of the transform. A step that would leave the range is dropped
    // whole, not cut down to the limit.
    const double candidate = transform().scale(factor, factor).mapRect(QRectF(0, 0, 1, 1)).width();
    if (candidate >= kMinScale - kScaleSlack && candidate <= kMaxScale + kScaleSlack) {
        scale(factor, factor);
        updateMiniMap();
    }
    // The wheel only zooms; it never scrolls the map.
    event->accept();
}

void EmapEditView::resizeEvent(QResizeEvent* event)
{
    QGraphicsView::resizeEvent(event);
    const QSize oldSize = event->oldSize();
    const QSize newSize = event->size();
    const QPointF centre = mapToScene(QRect(QPoint(0, 0), oldSize).center());
    if (!oldSize.isEmpty() && !newSize.isEmpty()) {
        // The map grows with the window's area, hence the square root below. From 400x300 to
        // 800x600 the ratio is 4 and the scale doubles; to 800x300 it is 2 and the scale grows by
        // about 1.41.
        const double ratio = (double(newSize.width()) / oldSize.width()) * (double(newSize.height()) / oldSize.height());
        double s = transform().m11() * std::sqrt(ratio);
        s = qBound(kMinScale, s, kMaxScale);
        setTransform(QTransform::fromScale(s, s));
    }
    // setTransform shifts the view according to its anchor, so centring has to come after it.
    centerOn(centre);
    const QRect area = contentsRect();
    m_parentStrip->AdjustGeometry(area);
    // QRect::right() is the last pixel inside. For an area 800 wide starting at 0 it is 799, so x
    // is 640 and the 160 pixels end exactly at the edge.
    m_miniMap->setGeometry(area.right() - (kMiniMapSize - 1), area.bottom() - (kMiniMapSize - 1), kMiniMapSize,
                           kMiniMapSize);
    m_miniMapButton->setGeometry(area.right() - (kButtonSize - 1), area.bottom() - (kButtonSize - 1), kButtonSize,
                                 kButtonSize);
    m_miniMapButton->raise();
    updateMiniMap();
}

// Works in two steps: node type and node kind settle whether an item is possible and give a first
// kind, then the device manager refines it. A channel under type 5 starts as 0 and one under type
// 12 as 4, while a device node under either gives -1 at once and is not looked up.
int EmapEditView::KindOfNode(qint64 id, int nodeKind, int nodeType, bool dropping) const
{
    int kind = -1;
    switch (nodeType) {
    case 1:
    case 18:
        if (nodeKind == 2)
            kind = (!dropping && VideoChannelCount(id) > 1) ? -1 : 0;
        else if (nodeKind == 3)
            kind = 0;
        else
            kind = dropping ? -1 : 0;
        break;
    case 2:
    case 3:
    case 5:
    case 14:
        kind = nodeKind == 3 ? 0 : -1;
        break;
    case 12:
        kind = nodeKind == 3 ? 4 : -1;
        break;
    default:
        break;
    }
    if (kind < 0)
        return -1;
    MeridLogic::IDeviceManager* devices = Devices();
    if (nodeKind == 3 && devices != nullptr) {
        MeridLogic::ChannelRecord channel;
        // Overrides the choice above, so an alarm input under type 12 ends as 3, not 4. If the
        // record cannot be read, the first kind stands.
        if (devices->GetChannel(id, channel) == 0 && channel.m_kind == MeridLogic::ChannelAlarmInput)
            kind = 3;
    } else if (nodeKind == 2) {
        kind = RefineDeviceKind(id, kind);
    }
    return kind;
}

// The view owns the preview. removeItem hands it back from the scene to this code, so the delete
// and the reset to null must follow.
void EmapEditView::RemoveDragPreview()
{
    if (m_dragItem == nullptr)
        return;
    if (m_dragItem->scene() != nullptr)
        m_dragItem->scene()->removeItem(m_dragItem);
    delete m_dragItem;
    m_dragItem = nullptr;
}

void EmapEditView::dragEnterEvent(QDragEnterEvent* event)
{
    MeridModel::GroupTreeModel::tagMimeData node;
    if (!event->mimeData()->hasFormat(MeridModel::GroupTreeModel::MimeType())) {
        QGraphicsView::dragEnterEvent(event);
        return;
    }
    MeridModel::GroupTreeModel::ParserMimeData(event->mimeData(), node);
    RemoveDragPreview();
    const int kind = KindOfNode(node.id, node.kind, node.type, false);
    // A refused node leaves m_dragItem null, which is why dragMoveEvent checks it before moving
    // the icon.
    if (kind < 0 || scene() == nullptr) {
        event->ignore();
        return;
    }
    m_dragItem = new PointItem(nullptr, kind, false);
    m_dragItem->SetEnlarged(true);
    scene()->addItem(m_dragItem);
    m_dragItem->setPos(mapToScene(event->pos()));
    event->setDropAction(Qt::CopyAction);
    event->accept();
}

void EmapEditView::dragMoveEvent(QDragMoveEvent* event)
{
    if (!event->mimeData()->hasFormat(MeridModel::GroupTreeModel::MimeType())) {
        QGraphicsView::dragMoveEvent(event);
        return;
    }
    if (m_dragItem != nullptr)
        m_dragItem->setPos(mapToScene(event->pos()));
    event->setDropAction(Qt::MoveAction);
    event->accept();
}

void EmapEditView::dragLeaveEvent(QDragLeaveEvent* event)
{
    RemoveDragPreview();
    event->accept();
}

void EmapEditView::dropEvent(QDropEvent* event)
{
    if (!event->mimeData()->hasFormat(MeridModel::GroupTreeModel::MimeType())) {
        QGraphicsView::dropEvent(event);
        return;
    }
    MeridModel::GroupTreeModel::tagMimeData node;
    MeridModel::GroupTreeModel::ParserMimeData(event->mimeData(), node);
    // The drop ends the drag, so the preview goes even when a check below turns the node down.
    RemoveDragPreview();
    event->setDropAction(Qt::CopyAction);
    event->accept();

    MeridLogic::IDeviceManager* devices = Devices();
    if (devices == nullptr || scene() == nullptr || (node.kind != 2 && node.kind != 3))
        return;
    int kind = KindOfNode(node.id, node.kind, node.type, true);
    if (kind < 0)
        return;
    qint64 deviceId = 0;
    int channelNo = -1;
    int channelType = -1;
    QString name;
    // A device node leaves channel number and type at -1, which marks an item for the whole
    // device. A channel node takes device, number and type from its record, and adds nothing if
    // that cannot be read.
    if (node.kind == 2) {
        deviceId = node.id;
        MeridLogic::LogicDeviceInfo info;
        if (devices->GetDeviceInfo(deviceId, info) == 0)
            name = QString::fromStdString(info.m_name);
    } else {
        MeridLogic::ChannelRecord channel;
        if (devices->GetChannel(node.id, channel) != 0)
            return;
        deviceId = channel.m_deviceId;
        channelNo = channel.m_number;
        channelType = channel.m_kind;
        name = QString::fromStdString(channel.m_name);
    }
    if (deviceId == 0)
        return;
    const QPointF at = mapToScene(event->pos());
    if (!sceneRect().contains(at))
        return;
    // Device, channel number and channel type together identify an item. The same channel dropped
    // twice is ignored, while a whole-device item (-1) and one for channel 0 can stand side by
    // side.
    for (graphicsItems* item : qAsConst(m_items)) {
        if (item->GetDeviceId() == deviceId && item->GetChannel() == channelNo && item->GetChannelType() == channelType)
            return;
    }
    // Unlike AddItem, this sets no view angle, so the item keeps the one it was constructed with.
    graphicsItems* item = MakeItem(deviceId, kind, channelNo, channelType, at);
    item->SetName(name, false);
    m_items.append(item);
}

#include "Emap/qemapview.h"

#include <QEvent>
#include <QResizeEvent>
#include <QFile>
#include <QStringList>
#include <QTimer>

#include "AlarmCtrl/AlarmEventData/alarmevent.h"
#include "AlarmCtrl/AlarmEventData/alarmeventmanager.h"
#include "AlarmCtrl/AlarmSchemeData/alarmscheme.h"
#include "AlarmCtrl/AlarmSchemeData/alarmschememanager.h"
#include "Emap/createemap.h"
#include "Emap/emapfile.h"
#include "Emap/emaprealview.h"
#include "Emap/emapscene.h"
#include "Emap/graphicsitems.h"
#include "Emap/mapmarker.h"
#include "Emap/mapshowvideowidget.h"
#include "Emap/maptvwall.h"
#include "meridlogic/idevicemanager.h"
#include "meridlogic/ilogicmodules.h"
#include "meridlogic/meridlogicevents.h"
#include "qtalclientapp.h"

namespace {

const int kAlarmExternal = 2;
const int kAlarmWholeDevice = 8;
const int kACSDoorOpen = 105;
const int kACSDoorClose = 106;
const int kKindAlarmInput = 3;
const int kDeviceTypeChecked = 1;
const int kRelightDelayMs = 100;

MeridLogic::IDeviceManager* Devices()
{
    return TalClientApp().m_pDeviceManager;
}

} // namespace

QEmapView::QEmapView(QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("EmapView"));
    setAutoFillBackground(true);
    m_canvas = new EmapRealView(this);
    m_scene = new EMapScene(this);
    m_scene->SetBackground(QPixmap());
    m_scene->setItemIndexMethod(QGraphicsScene::NoIndex);
    m_canvas->setScene(m_scene);
    m_canvas->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_canvas->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    qRegisterMetaType<AlarmEvent_t>("AlarmEvent_t");
    qRegisterMetaType<std::string>("std::string");
    // Entering a child map deletes the marker that asked for it: the call must come after the marker's own.
    connect(m_canvas, &EmapRealView::enterMarker, this, &QEmapView::onEnterMarker, Qt::QueuedConnection);
    connect(m_canvas, &EmapRealView::SignalSelectVideoChanged, this, &QEmapView::SignalSelectVideoChanged);
    connect(this, &QEmapView::sgnDoorEvent, this, &QEmapView::onDoorEvent);
    connect(this, &QEmapView::sgnDeviceStatusChanged, this, &QEmapView::onDeviceStatusChanged);
    connect(this, &QEmapView::sgnHandleAlarmNotify, this, &QEmapView::HandleAlarmNotify, Qt::QueuedConnection);

    m_observedDevices = TalClientApp().m_pDeviceManager;
    if (m_observedDevices != nullptr)
        m_observedDevices->AddObserver(this);
    // Door command answers come from the access-control module.
    m_observedDoors = TalClientApp().m_pAccessControl;
    if (m_observedDoors != nullptr)
        m_observedDoors->AddObserver(this);
    if (QSharedPointer<AlarmEventManager> alarms = AlarmEventManager::GetInstance()) {
        alarms->AddListener(this);
        alarms->AddACSListener(this);
    }

    if (parent != nullptr) {
        parent->installEventFilter(this);
        setGeometry(parent->rect());
    }
    // The map is fitted right after construction, before the view is first shown: the canvas takes its
    // size now.
    m_canvas->setGeometry(contentsRect());
    m_canvas->viewport()->installEventFilter(this);
}

QEmapView::~QEmapView()
{
    if (QSharedPointer<AlarmEventManager> alarms = AlarmEventManager::GetInstance()) {
        alarms->RemoveListener(this);
        alarms->RemoveACSListener(this);
    }
    if (m_observedDoors != nullptr)
        m_observedDoors->RemoveObserver(this);
    if (m_observedDevices != nullptr)
        m_observedDevices->RemoveObserver(this);
    delete m_tvWall;
    m_tvWall = nullptr;
    delete m_taskView;
    m_taskView = nullptr;
    if (parentWidget() != nullptr)
        parentWidget()->removeEventFilter(this);
    m_canvas->viewport()->removeEventFilter(this);
    delete m_canvas;
    m_canvas = nullptr;
}

void QEmapView::LoadMap(qint64 mapId)
{
    onCloseTaskView();
    MeridLogic::EmapInfo_t map;
    if (Devices() == nullptr || Devices()->GetEmapInfo(mapId, map) != 0)
        return;
    m_mapName = QString::fromUtf8(map.m_name.c_str());
    setWindowTitle(m_mapName);
    m_mapId = map.m_id;
    m_parentMapId = map.m_parentId;
    QFile file(EmapStoredPath(map.m_mapPath));
    if (!file.open(QIODevice::ReadOnly))
        return;
    ReadMapFile(&file);
    file.close();
    FitToWindow();
}

void QEmapView::onGotoMap(qint64 mapId)
{
    onCloseTaskView();
    if (mapId == -1)
        return;
    MeridLogic::EmapInfo_t map;
    if (Devices() == nullptr || Devices()->GetEmapInfo(mapId, map) != 0)
        return;
    QFile file(EmapStoredPath(map.m_mapPath));
    if (!file.open(QIODevice::ReadOnly))
        return;
    m_mapId = map.m_id;
    m_mapName = QString::fromUtf8(map.m_name.c_str());
    setWindowTitle(m_mapName);
    m_parentMapId = map.m_parentId;
    ReadMapFile(&file);
    file.close();
    FitToWindow();
}

void QEmapView::onEnterMarker(mapMarker* marker)
{
    // The marker may be gone with a map read in the meantime.
    if (marker == nullptr || !m_canvas->GetMarkers().contains(marker))
        return;
    onGotoMap(marker->GetMapId());
}

void QEmapView::ReadMapFile(QIODevice* file)
{
    m_canvas->ClearItems();
    m_scene->SetBackground(QPixmap());
    const EmapFileContent content = ReadEmapFile(file);
    m_backgroundPath = content.background;
    // The map file names the picture: it is checked by its header before it is decoded, as when it was added.
    m_scene->SetBackground(QPixmap::fromImage(LoadEmapPicture(m_backgroundPath)));
    m_canvas->centerOn(m_scene->sceneRect().center());
    m_canvas->SetItemOpacity(content.opacity / 100.0);
    m_scene->setItemIndexMethod(QGraphicsScene::NoIndex);
    for (const EmapFileChannel& channel : content.channels) {
        if (channel.hasName)
            m_canvas->AddNamedItem(channel.deviceId, channel.name, channel.kind, channel.channelNo,
                                   channel.channelType, channel.pos, channel.start, channel.span, channel.length);
        else
            m_canvas->AddItem(channel.deviceId, channel.kind, channel.channelNo, channel.channelType, channel.pos,
                              channel.start, channel.span, channel.length);
    }
    for (const EmapFileMarker& marker : content.markers) {
        // A hot zone whose map is gone is not shown.
        MeridLogic::EmapInfo_t child;
        if (Devices() == nullptr || Devices()->GetEmapInfo(marker.mapId, child) != 0)
            continue;
        m_canvas->AddMarker(marker.mapId, QString::fromUtf8(child.m_name.c_str()),
                            EmapStoredPath(child.m_picturePath),
                            marker.pos);
    }
}

void QEmapView::FitToWindow()
{
    const QSizeF scene = m_scene->sceneRect().size();
    m_fitPending = !isVisible() && !scene.isEmpty();
    const QSize view = m_canvas->size();
    if (scene.isEmpty() || view.isEmpty())
        return;
    m_canvas->SetZoom(qMin(view.width() / scene.width(), view.height() / scene.height()));
    m_canvas->centerOn(m_scene->sceneRect().center());
}

QString QEmapView::GetViewPosition() const
{
    const QPointF centre = m_canvas->mapToScene(m_canvas->viewport()->rect().center());
    return QStringLiteral("%1$%2$%3$%4")
        .arg(m_mapId)
        .arg(m_canvas->transform().m11(), 0, 'f', 3)
        .arg(centre.x(), 0, 'f', 2)
        .arg(centre.y(), 0, 'f', 2);
}

void QEmapView::SetViewPosition(const QString& view)
{
    if (view.isEmpty())
        return;
    const QStringList fields = view.split(QLatin1Char('$'));
    LoadMap(fields[0].toLongLong());
    if (fields.size() >= 2) {
        const double scale = fields[1].toDouble();
        m_canvas->setTransform(QTransform::fromScale(scale, scale));
        m_fitPending = false;
    }
    if (fields.size() >= 4)
        m_canvas->centerOn(fields[2].toDouble(), fields[3].toDouble());
}

std::string QEmapView::GetSelectedCamera() const
{
    return m_canvas->GetSelectedCamera();
}

void QEmapView::SetPopupsVisible(bool visible)
{
    m_canvas->SetPopupsVisible(visible);
}

int QEmapView::ResponseEvent(const MeridLogic::LogicEvent* event)
{
    if (event == nullptr)
        return 0;
    if (event->m_eventId != MeridLogic::EventDoorOpened && event->m_eventId != MeridLogic::EventDoorClosed)
        return 0;
    const auto* door = static_cast<const MeridLogic::DoorCommandEvent*>(event);
    if (door->m_deviceId == -1 || door->m_result != 0)
        return 0;
    emit sgnDoorEvent(event->m_eventId == MeridLogic::EventDoorOpened ? 0 : 1, door->m_deviceId, door->m_channel);
    return 0;
}

int QEmapView::NotifyEvent(const MeridLogic::LogicEvent* event)
{
    if (event == nullptr || event->m_eventId != MeridLogic::EventDeviceOnlineStateChanged)
        return 0;
    const auto* status = static_cast<const MeridLogic::DeviceOnlineStateChangedEvent*>(event);
    emit sgnDeviceStatusChanged(status->m_deviceId, status->m_online);
    return 0;
}

int QEmapView::OnEventOccur(const AlarmEvent_t& event)
{
    emit sgnHandleAlarmNotify(event);
    return 0;
}

int QEmapView::OnEventDisappear(const AlarmEvent_t&)
{
    return 0;
}

int QEmapView::OnACSEventOccur(const AlarmEvent_t& event)
{
    if (event.key.AlarmType == kACSDoorOpen)
        m_canvas->onSetDoorStatus(event.key.strEventSource, true);
    else if (event.key.AlarmType == kACSDoorClose)
        m_canvas->onSetDoorStatus(event.key.strEventSource, false);
    return 0;
}

int QEmapView::OnACSEventDisappear(const AlarmEvent_t&)
{
    return 0;
}

void QEmapView::onDeviceStatusChanged(qint64 deviceId, bool online)
{
    for (graphicsItems* item : m_canvas->GetDeviceItems(deviceId)) {
        item->SetOnline(online);
        if (online)
            item->SetName(EmapRealView::CurrentName(deviceId, item->GetChannel(), item->GetChannelType()), false);
        QTimer::singleShot(kRelightDelayMs, item, &graphicsItems::RefreshLight);
    }
}

void QEmapView::HandleAlarmNotify(const AlarmEvent_t& event)
{
    QSharedPointer<AlarmSchemeManager> schemes = AlarmSchemeManager::GetInstance();
    AlarmScheme_t scheme;
    if (schemes.isNull() || schemes->GetAlarmSchemeByEvent(event.key, &scheme) != 0)
        return;
    if (!scheme.stBaseInfo.bEmapTwinkle)
        return;
    const QStringList fields = event.strChannelText.split(QLatin1Char('$'));
    int channel = 0;
    if (fields.size() == 4) {
        channel = fields[3].toInt();
    } else if (event.key.AlarmType != kAlarmWholeDevice) {
        if (Devices() == nullptr || Devices()->GetDeviceType(fields[0].toLongLong()) != kDeviceTypeChecked)
            return;
    }
    const qint64 deviceId = fields[0].toLongLong();
    for (graphicsItems* item : m_canvas->GetDeviceItems(deviceId)) {
        bool flash = false;
        if (event.key.AlarmType == kAlarmExternal)
            flash = item->GetKind() == kKindAlarmInput && item->GetChannel() >= 0 && item->GetChannel() == channel;
        else
            flash = item->GetKind() != kKindAlarmInput &&
                    ((item->GetChannel() >= 0 && item->GetChannel() == channel) ||
                     (item->GetChannel() < 0 && channel == 0));
        if (flash)
            item->StartAlarmFlash(kAlarmFlashMs);
    }
}

void QEmapView::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    m_canvas->setGeometry(contentsRect());
    if (m_fitPending && isVisible())
        FitToWindow();
}

void QEmapView::showEvent(QShowEvent* event)
{
    QFrame::showEvent(event);
    if (m_fitPending) {
        m_canvas->setGeometry(contentsRect());
        FitToWindow();
        // Laid out later still, the window may grow again before the operator sees it.
        m_fitPending = true;
    }
}

bool QEmapView::eventFilter(QObject* watched, QEvent* event)
{
    if ((event->type() == QEvent::Wheel || event->type() == QEvent::MouseButtonPress) && m_canvas != nullptr &&
        watched == m_canvas->viewport())
        m_fitPending = false;
    if (watched == parentWidget() && event->type() == QEvent::Resize) {
        setGeometry(parentWidget()->rect());
        return false;
    }
    return QFrame::eventFilter(watched, event);
}

void QEmapView::dragEnterEvent(QDragEnterEvent* event)
{
    event->ignore();
}

void QEmapView::dragMoveEvent(QDragMoveEvent* event)
{
    event->ignore();
}

void QEmapView::dragLeaveEvent(QDragLeaveEvent* event)
{
    event->ignore();
}

void QEmapView::dropEvent(QDropEvent* event)
{
    event->ignore();
}

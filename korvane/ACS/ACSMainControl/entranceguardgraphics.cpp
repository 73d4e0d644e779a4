#include "entranceguardgraphics.h"

#include <vector>

#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>

#include "acsgraphicsview.h"
#include "entranceguard.h"
#include "meridlogic/idevicemanager.h"
#include "meridlogic/meridlogicevents.h"
#include "meridmodel/acstreemodelexpand.h"

namespace {
const int kAccessControllerType = 12;
} // namespace

EntranceGuardGraphics::EntranceGuardGraphics(ACSGraphicsView* view, const ACSDoorContext& context,
                                             QGraphicsItem* parent)
    : QGraphicsWidget(parent), m_view(view), m_context(context)
{
    if (scene())
        ConnectScene(scene(), true);
    connect(this, &EntranceGuardGraphics::SignalRefreshScene, this, &EntranceGuardGraphics::OnRefreshScene);
    connect(this, &EntranceGuardGraphics::SignalSetSceneHeight, this, &EntranceGuardGraphics::OnSetSceneHeight);
    qRegisterMetaType<int64_t>("int64_t");
    connect(this, &EntranceGuardGraphics::SignalRefreshACSInfo, this, &EntranceGuardGraphics::OnRefreshACSInfo);
    connect(this, &EntranceGuardGraphics::SignalModifyChannel, this, &EntranceGuardGraphics::OnModifyChannel);
    connect(this, &EntranceGuardGraphics::SignalUpdateDeviceFinshed, this,
            &EntranceGuardGraphics::OnUpdateDeviceFinshed);
    if (m_context.treeExpand)
        connect(m_context.treeExpand, &MeridModel::ACSTreeModelExpand::SignalRefreshDeviceStatusItem, this,
                &EntranceGuardGraphics::OnUpdateDeviceFinshed);
    LoadControllers();
    if (m_context.deviceManager)
        m_context.deviceManager->AddObserver(this);
}

EntranceGuardGraphics::~EntranceGuardGraphics()
{
    if (m_context.deviceManager)
        m_context.deviceManager->RemoveObserver(this);
}

bool EntranceGuardGraphics::BuildController(int64_t deviceId, bool doorOnlineFromLookup,
                                            ControllerGraphInfo_t& record) const
{
    MeridLogic::IDeviceManager* devices = m_context.deviceManager;
    if (devices->GetDeviceType(deviceId) != kAccessControllerType)
        return false;
    MeridLogic::TabDevice_t info;
    if (devices->GetDeviceInfo(deviceId, info) != 0)
        return false;
    const bool controllerOnline = devices->IsDeviceOnline(deviceId);
    record = ControllerGraphInfo_t();
    record.strDeviceName = QString::fromStdString(info.m_name);
    record.iDeviceId = deviceId;
    record.bOnline = controllerOnline;
    for (int64_t channelId : info.m_channelIds) {
        MeridLogic::ChannelRecord channel;
        bool online = false;
        if (!GetDoorChannel(channelId, channel, online) || channel.m_kind != MeridLogic::ChannelDoor)
            continue;
        DoorGraphInfo_t door;
        door.strName = QString::fromStdString(channel.m_name);
        door.iChannelId = channel.m_id;
        door.iDoorNo = channel.m_number;
        door.bOnline = doorOnlineFromLookup ? online : controllerOnline;
        door.iState = 3;
        record.vecDoors.append(door);
    }
    return true;
}

void EntranceGuardGraphics::LoadControllers()
{
    m_doorItems.clear();
    m_controllers.clear();
    if (!m_context.deviceManager)
        return;
    std::vector<int64_t> ids;
    m_context.deviceManager->GetAllDevices(ids);
    for (int64_t deviceId : ids) {
        ControllerGraphInfo_t record;
        if (!BuildController(deviceId, false, record))
            continue;
        m_controllers.insert(deviceId, record);
        emit SignalRefreshACSInfo(deviceId, true);
    }
}

bool EntranceGuardGraphics::GetDoorChannel(int64_t channelId, MeridLogic::ChannelRecord& channel,
                                           bool& online) const
{
    MeridLogic::IDeviceManager* devices = m_context.deviceManager;
    if (!devices || devices->GetChannel(channelId, channel) != 0)
        return false;
    online = devices->IsDeviceOnline(channel.m_deviceId);
    const MeridModel::ACSTreeModelExpand* expand = m_context.treeExpand;
    if (!expand || !expand->DeviceIsInExpandList(channel.m_deviceId))
        return true;
    if (!expand->IsExitsDoor(channel.m_deviceId, channel.m_number))
        return false;
    const int subControlNo = expand->GetSubControlNo(channel.m_deviceId, channel.m_number);
    online = expand->GetSubControlStatus(channel.m_deviceId, subControlNo);
    return true;
}

bool EntranceGuardGraphics::IsDoorEnabled(int64_t channelId) const
{
    return !m_context.doorEnabled || m_context.doorEnabled(channelId);
}

void EntranceGuardGraphics::SetScaleRect(const LXGUI::StructScaleRect& placement)
{
    m_placement = placement;
    emit SignalRefreshScene();
}

int EntranceGuardGraphics::AddDoorItem(const LXGUI::StructScaleRect& /*placement*/, const QVariant& /*data*/)
{
    auto* item = new EntranceGuard(this);
    m_doorItems.append(item);
    connect(item, &EntranceGuard::SignalOpenBtnClicked, this, &EntranceGuardGraphics::OnOpenBtnClicked);
    connect(item, &EntranceGuard::SignalCloseBtnClicked, this, &EntranceGuardGraphics::OnCloseBtnClicked);
    connect(item, &EntranceGuard::SignalCancelBtnClicked, this, &EntranceGuardGraphics::OnCancelBtnClicked);
    connect(item, &EntranceGuard::SignalACSClicked, this, &EntranceGuardGraphics::OnACSClicked);
    emit SignalRefreshScene();
    return m_doorItems.size() - 1;
}

bool EntranceGuardGraphics::RemoveDoorItem(int index)
{
    if (index < 0 || index >= m_doorItems.size())
        return false;
    delete m_doorItems.takeAt(index);
    return true;
}

void EntranceGuardGraphics::ClearDoorItems()
{
    while (!m_doorItems.isEmpty())
        delete m_doorItems.takeLast();
    if (scene())
        scene()->update();
    update();
}

EntranceGuard* EntranceGuardGraphics::GetDoorItem(int index) const
{
    return index >= 0 && index < m_doorItems.size() ? m_doorItems.at(index) : nullptr;
}

void EntranceGuardGraphics::ShowDevices(const QVector<int64_t>& ids, bool bDevice)
{
    ClearDoorItems();
    m_shownIds = ids;
    m_shownAreDevices = bDevice;
    for (int64_t id : ids)
        emit SignalRefreshACSInfo(id, bDevice);
}

void EntranceGuardGraphics::AddShownDoor(const ControllerGraphInfo_t& controller, const DoorGraphInfo_t& door)
{
    if (!IsDoorEnabled(door.iChannelId))
        return;
    const LXGUI::StructScaleRect placement{0.2, 0.2, 0.5, 0.4, true};
    EntranceGuard* item = GetDoorItem(AddDoorItem(placement, QVariant()));
    MeridLogic::ChannelRecord channel;
    bool online = false;
    const bool found = GetDoorChannel(door.iChannelId, channel, online);
    item->SetDeviceId(controller.iDeviceId);
    item->SetDoorNo(door.iDoorNo);
    item->SetOnline(found && online);
    item->SetName(found ? QString::fromStdString(channel.m_name) : door.strName);
    item->SetState(door.iState);
    item->SetLocated(m_locateActive && m_locatedDeviceId == controller.iDeviceId
                     && m_locatedDoorNo == door.iDoorNo);
}

void EntranceGuardGraphics::OnRefreshACSInfo(int64_t iUniqueID, bool bDevice)
{
    if (bDevice) {
        const auto found = m_controllers.constFind(iUniqueID);
        if (found != m_controllers.constEnd()) {
            const ControllerGraphInfo_t controller = found.value();
            for (const DoorGraphInfo_t& door : controller.vecDoors)
                AddShownDoor(controller, door);
        }
    } else {
        MeridLogic::ChannelRecord channel;
        const int64_t deviceId = m_context.deviceManager && m_context.deviceManager->GetChannel(iUniqueID, channel) == 0
                                     ? channel.m_deviceId
                                     : 0;
        const auto found = m_controllers.constFind(deviceId);
        if (found != m_controllers.constEnd()) {
            const ControllerGraphInfo_t controller = found.value();
            for (const DoorGraphInfo_t& door : controller.vecDoors) {
                if (door.iChannelId == iUniqueID && IsDoorEnabled(door.iChannelId)) {
                    AddShownDoor(controller, door);
                    break;
                }
            }
        }
    }
    emit SignalRefreshScene();
    update();
}

EntranceGuard* EntranceGuardGraphics::SendingItem(int& index) const
{
    auto* item = qobject_cast<EntranceGuard*>(sender());
    index = m_doorItems.indexOf(item);
    return index < 0 ? nullptr : item;
}

void EntranceGuardGraphics::PressItem(EntranceGuard* item, int index)
{
    if (index != m_lastPressed) {
        EntranceGuard* last = GetDoorItem(m_lastPressed);
        if (last && last->IsOnline())
            last->SetPressed(false);
        m_lastPressed = index;
    }
    item->SetPressed(!item->IsOnline());
}

void EntranceGuardGraphics::OnOpenBtnClicked()
{
    int index = -1;
    if (EntranceGuard* item = SendingItem(index)) {
        PressItem(item, index);
        emit SignalOpen(item->GetDoorNo(), item->GetDeviceId());
    }
}

void EntranceGuardGraphics::OnCloseBtnClicked()
{
    int index = -1;
    if (EntranceGuard* item = SendingItem(index)) {
        PressItem(item, index);
        emit SignalClose(item->GetDoorNo(), item->GetDeviceId());
    }
}

void EntranceGuardGraphics::OnCancelBtnClicked()
{
    int index = -1;
    if (EntranceGuard* item = SendingItem(index)) {
        PressItem(item, index);
        emit SignalCancel(item->GetDoorNo(), item->GetDeviceId());
    }
}

void EntranceGuardGraphics::OnACSClicked()
{
    int index = -1;
    if (EntranceGuard* item = SendingItem(index))
        emit SignalACSClicked(item->GetDoorNo(), item->GetDeviceId());
}

int EntranceGuardGraphics::ResponseEvent(const MeridLogic::LogicEvent* event)
{
    if (event && event->m_eventId == MeridLogic::EventChannelModified && event->m_result == 0)
        emit SignalModifyChannel(static_cast<const MeridLogic::ChannelModifiedEvent*>(event)->m_channelId);
    return 0;
}

int EntranceGuardGraphics::NotifyEvent(const MeridLogic::LogicEvent* event)
{
    if (event && event->m_eventId == MeridLogic::EventDeviceInfoChanged)
        emit SignalUpdateDeviceFinshed(static_cast<const MeridLogic::DeviceInfoChangedEvent*>(event)->m_deviceId);
    return 0;
}

void EntranceGuardGraphics::OnModifyChannel(int64_t iUniqueID)
{
    MeridLogic::ChannelRecord channel;
    if (!m_context.deviceManager || m_context.deviceManager->GetChannel(iUniqueID, channel) != 0)
        return;
    const auto found = m_controllers.constFind(channel.m_deviceId);
    if (found == m_controllers.constEnd())
        return;
    for (const DoorGraphInfo_t& door : found->vecDoors) {
        if (door.iChannelId == iUniqueID) {
            UpdateDoorName(iUniqueID, QString::fromStdString(channel.m_name));
            return;
        }
    }
}

void EntranceGuardGraphics::UpdateDoorName(int64_t channelId, const QString& name)
{
    MeridLogic::ChannelRecord channel;
    int64_t deviceId = 0;
    int doorNo = 0;
    if (m_context.deviceManager && m_context.deviceManager->GetChannel(channelId, channel) == 0) {
        deviceId = channel.m_deviceId;
        doorNo = channel.m_number;
    }
    for (EntranceGuard* item : qAsConst(m_doorItems)) {
        if (item->GetDeviceId() == deviceId && item->GetDoorNo() == doorNo) {
            item->SetName(name);
            break;
        }
    }
    auto found = m_controllers.find(deviceId);
    if (found != m_controllers.end()) {
        for (DoorGraphInfo_t& door : found->vecDoors) {
            if (door.iDoorNo == doorNo) {
                door.strName = name;
                break;
            }
        }
    }
    emit SignalRefreshScene();
    update();
}

void EntranceGuardGraphics::OnUpdateDeviceFinshed(int64_t iUniqueID)
{
    MeridLogic::IDeviceManager* devices = m_context.deviceManager;
    if (!devices || !devices->IsDeviceOnline(iUniqueID))
        return;
    ControllerGraphInfo_t record;
    if (!BuildController(iUniqueID, true, record))
        return;
    const bool known = m_controllers.contains(iUniqueID);
    m_controllers.insert(iUniqueID, record);
    if (!known)
        emit SignalRefreshACSInfo(iUniqueID, true);
}

void EntranceGuardGraphics::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget)
{
    QGraphicsWidget::paint(painter, option, widget);
}

bool EntranceGuardGraphics::sceneEventFilter(QGraphicsItem* watched, QEvent* event)
{
    return QGraphicsWidget::sceneEventFilter(watched, event);
}

void EntranceGuardGraphics::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    // A press on the empty area between the cells keeps the selection as it is.
    if (scene())
        scene()->itemAt(event->scenePos(), QTransform());
    event->accept();
}

void EntranceGuardGraphics::mouseMoveEvent(QGraphicsSceneMouseEvent* /*event*/)
{
}

void EntranceGuardGraphics::mouseReleaseEvent(QGraphicsSceneMouseEvent* /*event*/)
{
}

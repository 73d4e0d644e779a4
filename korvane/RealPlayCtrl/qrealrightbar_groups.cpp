#include <QAction>
#include <QCursor>
#include <QIcon>
#include <QPixmap>
#include <QPointer>

#include "Emap/addnewmapdlg.h"
#include "Emap/createemap.h"
#include "Emap/emapoperationright.h"
#include "QLogSearchCtrl/clientlogctrl.h"
#include "RealPlayCtrl/qrealrightbar.h"
#include "View/Common/addgroup.h"
#include "lxgui/lxmenu.h"
#include "lxgui/lxmessagebox.h"
#include "meridcomponent/grouptreectrl.h"
#include "meridcomponent/regiontreectrl.h"
#include "meridlogic/idevice.h"
#include "meridlogic/idevicemanager.h"
#include "meridmodel/devicetreemodelbase.h"
#include "qtalclientapp.h"

namespace {

// Codes of the empty-area menu, in the number space of the right-bar commands.
constexpr int kCommandNewGroup = 31;
constexpr int kCommandNewRegion = 41;
constexpr int kCommandSortByName = 52;
constexpr int kCommandSortByType = 53;
// Alarm-output entries carry the output channel's unique id plus this.
constexpr qint64 kAlarmOutBase = 1000000;

constexpr int kLogAddGroup = 11;
constexpr int kLogDeleteGroup = 12;
constexpr int kDialogKindGroup = 0;
constexpr int kDialogKindRegion = 1;

MeridLogic::IDeviceManager* Devices()
{
    return TalClientApp().m_pDeviceManager;
}

QIcon AlarmOutIcon(bool on)
{
    const QPixmap strip(on ? QStringLiteral("./Skin/theme1/real/AlarmOut_open.png")
                           : QStringLiteral("./Skin/theme1/real/AlarmOut_close.png"));
    return strip.isNull() ? QIcon() : QIcon(strip.copy(0, 0, 16, 16));
}

} // namespace

void QRealRightBar::ShowTreeBlankMenu(bool groupTree)
{
    LXGUI::LXMenu menu;
    QAction* create = menu.addAction(groupTree ? tr("New Group") : tr("New Region"));
    create->setData(groupTree ? kCommandNewGroup : kCommandNewRegion);
    menu.addAction(tr("Sort By Type"))->setData(kCommandSortByType);
    menu.addAction(tr("Sort By Name"))->setData(kCommandSortByName);
    QAction* chosen = menu.exec(QCursor::pos());
    if (chosen != nullptr)
        DealTreeBlankCommand(chosen->data().toInt());
}

void QRealRightBar::DealTreeBlankCommand(int command)
{
    switch (command) {
    case kCommandNewGroup:
        ShowNewGroupDialog(-1);
        break;
    case kCommandNewRegion:
        ShowNewRegionDialog(-1);
        break;
    case kCommandSortByName:
    case kCommandSortByType: {
        const int sortType = command == kCommandSortByType ? 1 : 0;
        if (m_groupTreeMode)
            m_groupTree->SetSortType(sortType);
        else
            m_regionTree->SetSortType(sortType);
        break;
    }
    default:
        break;
    }
}

void QRealRightBar::ShowNewGroupDialog(int64_t parentGroupId)
{
    m_newGroupName.clear();
    QPointer<AddGroup> dialog = new AddGroup(this, kDialogKindGroup);
    dialog->SetParentGroupID(parentGroupId);
    connect(dialog.data(), &Facetta::VoAddGroup::SignalNewName, this, &QRealRightBar::OnNewGroup);
    connect(dialog.data(), &Facetta::VoAddGroup::SignalSaveAndNew, this, &QRealRightBar::OnSaveAndNewGroup);
    dialog->exec();
    delete dialog.data();

    const QString name = m_newGroupName;
    m_newGroupName.clear();
    MeridLogic::IDeviceManager* devices = Devices();
    if (name.isEmpty() || devices == nullptr)
        return;
    ClientLogCtrl::GetInstance()->WriteOperateLog(kLogAddGroup, -1, -1, name.toStdString());
    devices->AddGroup(parentGroupId, name.toStdString());
}

void QRealRightBar::ShowNewRegionDialog(int64_t parentRegionId)
{
    m_newRegionName.clear();
    QPointer<AddGroup> dialog = new AddGroup(this, kDialogKindRegion);
    dialog->SetParentGroupID(parentRegionId);
    connect(dialog.data(), &Facetta::VoAddGroup::SignalNewName, this, &QRealRightBar::OnNewRegion);
    connect(dialog.data(), &Facetta::VoAddGroup::SignalSaveAndNew, this, &QRealRightBar::OnSaveAndNewRegion);
    dialog->exec();
    delete dialog.data();

    const QString name = m_newRegionName;
    m_newRegionName.clear();
    MeridLogic::IDeviceManager* devices = Devices();
    if (name.isEmpty() || devices == nullptr)
        return;
    devices->AddRegion(parentRegionId, name.toStdString());
}

void QRealRightBar::OnNewGroup(QString strName)
{
    m_newGroupName = strName;
}

void QRealRightBar::OnSaveAndNewGroup(qlonglong iUniqueID, QString strName)
{
    MeridLogic::IDeviceManager* devices = Devices();
    if (strName.isEmpty() || devices == nullptr)
        return;
    ClientLogCtrl::GetInstance()->WriteOperateLog(kLogAddGroup, -1, -1, strName.toStdString());
    devices->AddGroup(iUniqueID, strName.toStdString());
}

void QRealRightBar::OnNewRegion(QString strName)
{
    m_newRegionName = strName;
}

void QRealRightBar::OnSaveAndNewRegion(qlonglong iUniqueID, QString strName)
{
    MeridLogic::IDeviceManager* devices = Devices();
    if (strName.isEmpty() || devices == nullptr)
        return;
    devices->AddRegion(iUniqueID, strName.toStdString());
}

void QRealRightBar::RenameGroup(const QModelIndex& index)
{
    m_groupTree->EditItem(index);
}

void QRealRightBar::RenameRegion(const QModelIndex& index)
{
    m_regionTree->EditItem(index);
}

void QRealRightBar::DeleteGroup(int64_t groupId)
{
    if (LXGUI::LXMessageBox::ShowInformation(parentWidget(), tr("Prompt"), tr("Are you sure to delete the group?"),
                                             LXGUI::LXMessageBox::Ok | LXGUI::LXMessageBox::Cancel)
        != LXGUI::LXMessageBox::Ok)
        return;
    MeridLogic::IDeviceManager* devices = Devices();
    MeridLogic::GroupInfo_t group;
    if (devices == nullptr || devices->GetGroupInfo(groupId, group) != 0)
        return;
    devices->DeleteGroup(groupId);
    ClientLogCtrl::GetInstance()->WriteOperateLog(kLogDeleteGroup, -1, -1, group.m_name);
}

void QRealRightBar::DeleteRegion(int64_t regionId)
{
    if (LXGUI::LXMessageBox::ShowInformation(this, tr("Prompt"), tr("Are you sure to delete the region?"),
                                             LXGUI::LXMessageBox::Ok | LXGUI::LXMessageBox::Cancel)
        != LXGUI::LXMessageBox::Ok)
        return;
    if (MeridLogic::IDeviceManager* devices = Devices())
        devices->DeleteRegion(regionId);
}

void QRealRightBar::BuildAlarmOutMenu(QAction* alarmOutAction, QMenu* menu, int64_t deviceId,
                                      QList<QAction*>& actions)
{
    auto* outputs = new LXGUI::LXMenu(menu);
    actions.clear();
    std::vector<int64_t> channelIds;
    MeridLogic::IDeviceManager* devices = Devices();
    if (devices != nullptr)
        devices->GetDeviceChannels(deviceId, channelIds);
    for (int64_t channelId : channelIds) {
        if (QAction* entry = AddAlarmOutEntry(outputs, channelId))
            actions.append(entry);
    }
    alarmOutAction->setMenu(outputs);
    if (actions.isEmpty())
        alarmOutAction->setEnabled(false);
}

QAction* QRealRightBar::AddAlarmOutEntry(QMenu* menu, int64_t channelId)
{
    MeridLogic::IDeviceManager* devices = Devices();
    MeridLogic::ChannelRecord channel;
    if (devices == nullptr || devices->GetChannel(channelId, channel) != 0
        || channel.m_kind != MeridLogic::ChannelAlarmOutput)
        return nullptr;
    MeridLogic::IDevice* device = devices->GetDevice(channel.m_deviceId);
    if (device == nullptr)
        return nullptr;
    QAction* entry = nullptr;
    if (MeridLogic::IChannel* output = device->GetChannel(MeridLogic::ChannelAlarmOutput, channel.m_number)) {
        const bool on = output->GetState() == 1;
        entry = menu->addAction(AlarmOutIcon(on), QString::fromStdString(channel.m_name));
        entry->setData(qlonglong(channelId + kAlarmOutBase));
        entry->setCheckable(true);
        entry->setChecked(on);
        output->Release();
    }
    device->Release();
    return entry;
}

void QRealRightBar::ToggleAlarmOut(int64_t outputChannelId, bool on)
{
    MeridLogic::IDeviceManager* devices = Devices();
    MeridLogic::ChannelRecord channel;
    if (devices != nullptr && devices->GetChannel(outputChannelId, channel) == 0)
        devices->SwitchAlarmOut(channel.m_deviceId, channel.m_number, on);
}

void QRealRightBar::NewMap(int64_t groupOrRegionId, bool groupTree)
{
    if (!EmapOperationRight::MayChangeMap(this, EmapOperationRight::MapChange::Add, QString()))
        return;
    AddNewMapDLG dialog(this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    m_pendingEmapRequest = CreateEmap(dialog.GetName(), dialog.GetPicture(), -1, groupTree ? groupOrRegionId : 1,
                                      groupTree ? 1 : groupOrRegionId);
    if (m_pendingEmapRequest >= 0)
        EmapOperationRight::LogMapChange(EmapOperationRight::MapChange::Add, dialog.GetName());
}

QString QRealRightBar::MapName(int64_t mapId)
{
    MeridLogic::IDeviceManager* devices = Devices();
    MeridLogic::EmapInfo_t map;
    if (devices == nullptr || devices->GetEmapInfo(mapId, map) != 0)
        return QString::number(mapId);
    return QString::fromStdString(map.m_name);
}

void QRealRightBar::EditMap(int64_t mapId)
{
    const QString name = MapName(mapId);
    if (!EmapOperationRight::MayChangeMap(this, EmapOperationRight::MapChange::Modify, name))
        return;
    EmapOperationRight::LogMapChange(EmapOperationRight::MapChange::Modify, name);
    onInsertEmap(mapId, -1);
}

void QRealRightBar::RenameMap(const QModelIndex& index, bool groupTree)
{
    const QString name = MapName(index.data(MeridModel::TreeRoleNodeId).toLongLong());
    if (!EmapOperationRight::MayChangeMap(this, EmapOperationRight::MapChange::Modify, name))
        return;
    EmapOperationRight::LogMapChange(EmapOperationRight::MapChange::Modify, name);
    if (groupTree)
        m_groupTree->EditItem(index);
    else
        m_regionTree->EditItem(index);
}

bool QRealRightBar::MayDeleteMap(int64_t mapId)
{
    return EmapOperationRight::MayChangeMap(this, EmapOperationRight::MapChange::Delete, MapName(mapId));
}

void QRealRightBar::DeleteMap(int64_t mapId)
{
    if (!MayDeleteMap(mapId))
        return;
    EmapOperationRight::LogMapChange(EmapOperationRight::MapChange::Delete, MapName(mapId));
    DeleteEmapTree(mapId);
}

#include "UserMgrCtrl/usermgrgrouptree.h"

#include <cstring>
#include <vector>

#include <QDebug>
#include <QHBoxLayout>
#include <QStandardItem>

#include "UserMgrCtrl/grouptreewithchannelright.h"
#include "UserMgrCtrl/userrolevudeve.h"
#include "meridlogic/idevicemanager.h"
#include "meridmodel/devicetreemodelbase.h"
#include "orbsdk/iorbsdkmodules.h"
#include "qtalclientapp.h"

namespace {
OrbSdk::IORBSDKUserManager* Users()
{
    return TalClientApp().m_pSdkUserManager;
}

MeridLogic::IDeviceManager* Devices()
{
    return TalClientApp().m_pDeviceManager;
}

bool IsAdminName(const char* name, size_t size)
{
    return QString::fromUtf8(name, int(strnlen(name, size))) == UserRoleVudeve::AdminUserName();
}

constexpr int kKindDevice = 2;
constexpr int kKindChannel = 3;
} // namespace

UserMgrGroupTree::UserMgrGroupTree(QWidget* parent) : QWidget(parent)
{
    m_role.id = -1;
    m_tree = new GroupTreeWithChannelRight(this, ChannelRightTree::RightKindUserMgr);
    if (auto* validator = dynamic_cast<UsermgrChnlValidator*>(m_tree->GetValidator()))
        validator->SetValidator(this);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_tree);

    OrbSdk::UserInfo login;
    if (Users() && Users()->GetUserInfo(UserRoleVudeve::GetLoginUserId(), &login) == 0)
        m_user = login;
    else
        m_user.id = -1;

    m_columnBits = {{0, 16}, {1, 64}, {2, 128}, {3, 4}, {4, 256}};
    // The operator narrows the tree by name; nodes the search hid missed every column change and reload
    // meanwhile, so the marks are laid again whenever the search shows other nodes.
    m_tree->SetSearchVisible(true);
    connect(m_tree, &MeridComponent::DeviceTreeCtrl::SignalChecked, this, &UserMgrGroupTree::OnGroupTreeChkChanged);
    connect(m_tree, &MeridComponent::DeviceTreeCtrl::SignalSearchChanged, this, &UserMgrGroupTree::OnSearchChanged);
    Refresh();
}

int UserMgrGroupTree::SetUser(int userId)
{
    OrbSdk::UserInfo user;
    if (!Users() || Users()->GetUserInfo(userId, &user) != 0)
        return -1;
    m_user = user;
    m_mode = ModeUser;
    LoadRights(true);
    Refresh();
    return 0;
}

int UserMgrGroupTree::SetRole(int roleId)
{
    OrbSdk::RoleInfo role;
    if (!Users() || Users()->GetRoleInfo(roleId, &role) != 0)
        return -1;
    m_role = role;
    m_mode = ModeRole;
    LoadRights(true);
    Refresh();
    return 0;
}

int UserMgrGroupTree::SetRightIndex(int column)
{
    if (!m_columnBits.contains(column))
        return -1;
    m_column = column;
    LoadRights(false);
    Refresh();
    return 0;
}

void UserMgrGroupTree::SetEditable(bool editable)
{
    // The built-in administrator role and user, and the operator's own account, are never edited here.
    if (m_mode == ModeRole && IsAdminName(m_role.name, sizeof(m_role.name)))
        editable = false;
    if (m_mode == ModeUser &&
        (IsAdminName(m_user.name, sizeof(m_user.name)) || m_user.id == UserRoleVudeve::GetLoginUserId()))
        editable = false;
    m_editable = editable;
    LoadRights(true);
    Refresh();
}

int UserMgrGroupTree::OwnerId() const
{
    return m_mode == ModeUser ? m_user.id : m_role.id;
}

bool UserMgrGroupTree::IsValid(const QString& channelId)
{
    const int owner = OwnerId();
    if (owner < 0)
        return false;
    int bits = 0;
    if (m_mode == ModeUser)
        bits = m_editable ? UserRoleVudeve::QueryUserRoleChannelRight(owner, channelId)
                          : UserRoleVudeve::QueryUserChannelRight(owner, channelId);
    else
        bits = m_editable ? UserRoleVudeve::QueryAdminRoleChannelRight(owner, channelId)
                          : UserRoleVudeve::QueryRoleChannelRight(owner, channelId);
    return (bits & ColumnBit(m_column)) != 0;
}

void UserMgrGroupTree::LoadRights(bool reload)
{
    if (!m_editable) {
        m_rights.clear();
        return;
    }
    const int owner = OwnerId();
    auto read = [this, owner](const QString& key) {
        return m_mode == ModeUser ? UserRoleVudeve::QueryUserChannelRight(owner, key)
                                  : UserRoleVudeve::QueryRoleChannelRight(owner, key);
    };
    MeridLogic::IDeviceManager* manager = Devices();
    std::vector<int64_t> devices;
    std::vector<int64_t> channels;
    if (manager == nullptr || manager->GetAllDevices(devices) != 0 || manager->GetAllChannels(channels) != 0)
        return;
    QStringList keys;
    for (const int64_t device : devices) {
        if (manager->GetDeviceType(device) == 1)
            keys.append(QStringLiteral("%1$1$0$0").arg(device));
    }
    for (const int64_t key : channels) {
        MeridLogic::ChannelRecord channel;
        if (manager->GetChannel(key, channel) == 0)
            keys.append(QStringLiteral("%1$1$0$%2").arg(channel.m_deviceId).arg(channel.m_number));
    }
    for (const QString& key : keys) {
        if (!reload && m_rights.contains(key))
            continue;
        m_rights.insert(key, read(key));
    }
}

void UserMgrGroupTree::Refresh()
{
    m_tree->EnableCheckBox(m_editable);
    m_tree->RefreshNow();
    ApplyCheckStates();
}

QString UserMgrGroupTree::KeyOf(QStandardItem* item, bool videoOnly) const
{
    const int kind = item->data(MeridModel::TreeRoleNodeKind).toInt();
    const qint64 id = item->data(MeridModel::TreeRoleNodeId).toLongLong();
    if (kind == kKindDevice) {
        if (item->data(MeridModel::TreeRoleDeviceType).toInt() == 1)
            return QStringLiteral("%1$1$0$0").arg(id);
        return QString();
    }
    if (kind != kKindChannel || Devices() == nullptr)
        return QString();
    if (videoOnly && item->data(MeridModel::TreeRoleChannelType).toInt() != MeridLogic::ChannelVideo)
        return QString();
    MeridLogic::ChannelRecord channel;
    if (Devices()->GetChannel(id, channel) != 0)
        return QString();
    return QStringLiteral("%1$1$0$%2").arg(channel.m_deviceId).arg(channel.m_number);
}

void UserMgrGroupTree::ApplyCheckStates()
{
    if (!m_editable || OwnerId() < 0)
        return;
    std::vector<QStandardItem*> checked;
    std::vector<QStandardItem*> unchecked;
    m_tree->GetAllCheckedItem(checked);
    m_tree->GetAllUnCheckedItem(unchecked);
    // Every mark is cleared first, without carrying it over; then each granted node is marked and the nodes
    // above it settle, so a container mark from before never overrides the marks of its channels.
    std::vector<QStandardItem*> items(checked);
    items.insert(items.end(), unchecked.begin(), unchecked.end());
    for (QStandardItem* item : items)
        item->setCheckState(Qt::Unchecked);
    const int bit = ColumnBit(m_column);
    for (QStandardItem* item : items) {
        const QString key = KeyOf(item, false);
        if (key.isEmpty() || !m_rights.contains(key) || (m_rights.value(key) & bit) == 0)
            continue;
        item->setCheckState(Qt::Checked);
        m_tree->UpdateSelectedState(item, true);
    }
}

void UserMgrGroupTree::OnGroupTreeChkChanged(const QModelIndex& index, bool checked)
{
    QStandardItem* toggled = m_tree->GetItem(index);
    if (toggled == nullptr)
        return;
    m_tree->UpdateSelectedState(toggled, checked);
    std::vector<QStandardItem*> below;
    m_tree->GetVisibleItem(index, below);
    const int bit = ColumnBit(m_column);
    for (QStandardItem* item : below) {
        if (item->data(Qt::CheckStateRole).isNull())
            continue;
        const bool on = item->checkState() == Qt::Checked;
        const QString key = KeyOf(item, true);
        if (key.isEmpty())
            continue;
        auto it = m_rights.find(key);
        if (it == m_rights.end()) {
            if (!on)
                continue;
            if (m_mode == ModeRole) {
                m_rights.insert(key, bit);
            } else if ((UserRoleVudeve::QueryUserRoleChannelRight(OwnerId(), key) & bit) != 0) {
                m_rights.insert(key, bit);
            } else {
                qDebug() << "UserMgrGroupTree::OnGroupTreeChkChanged: Caused by delay-update.";
            }
            continue;
        }
        if (on)
            *it |= bit;
        else
            *it &= ~bit;
    }
}

void UserMgrGroupTree::OnSearchChanged()
{
    ApplyCheckStates();
}

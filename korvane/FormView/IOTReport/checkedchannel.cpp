/*
 * Reads the checked nodes of a device tree as channel identifiers and holds the selection to a
 * limit. KeepCheckedChannelsWithin is the path through it: it collects the checked channels, and
 * either remembers them all or tops up the remembered ones and has RestoreCheckedItems redraw the
 * checks. The map is keyed by identifier but also carries item pointers, so it must not be used
 * after those tree items are deleted.
 */
#include "FormView/IOTReport/checkedchannel.h"

#include <set>

#include <QObject>
#include <QStandardItem>

#include "FormView/IOTReport/inttostdstring.h"
#include "lxgui/lxmessagenotify.h"
#include "lxgui/lxsingleton.h"
#include "meridcomponent/grouptreectrl.h"
#include "meridlogic/idevicemanager.h"
#include "meridlogic/meridlogicrecords.h"
#include "meridmodel/devicetreemodelbase.h"

namespace {
// Node kinds of the group tree.
constexpr int kNodeDevice = 2;
constexpr int kNodeChannel = 3;
// A device whose single video channel its node stands for.
constexpr int kSingleChannelDeviceType = 1;
} // namespace

void GetCheckedChannelIds(MeridComponent::GroupTreeCtrl* tree, std::vector<CheckedChannel>& channels)
{
    // Cleared before the null test, so a caller never sees channels of an earlier call.
    channels.clear();
    if (!tree)
        return;
    MeridLogic::IDeviceManager* devices = tree->GetDeviceManager();
    std::vector<QStandardItem*> checked;
    tree->GetAllCheckedItem(checked);
    // A single-channel device's node and its channel's node name the same channel: it is listed once, or
    // a report would count it twice.
    std::set<std::string> listed;
    // The first node to give an identifier wins, with its item and kind. Device 7 as a node and
    // its channel number 0 both give "7$1$0$0", so the second one is dropped.
    const auto add = [&](QStandardItem* item, int kind, const std::string& channelId) {
        if (listed.insert(channelId).second)
            channels.push_back({item, kind, channelId});
    };
    for (QStandardItem* item : checked) {
        const int64_t id = item->data(MeridModel::TreeRoleNodeId).toLongLong();
        // A node without this role reads as 0, which is neither kind, and is passed over.
        const int kind = item->data(MeridModel::TreeRoleNodeKind).toInt();
        if (kind == kNodeDevice) {
            if (devices && devices->GetDeviceType(id) == kSingleChannelDeviceType)
                add(item, 0, Int64ToStdString(id) + "$1$0$0");
        } else if (kind == kNodeChannel) {
            // Only a camera is reported: an alarm input's number would name the camera of that number.
            MeridLogic::ChannelRecord record;
            if (devices && devices->GetChannel(id, record) == 0 && record.m_kind == MeridLogic::ChannelVideo)
                add(item, 1, Int64ToStdString(record.m_deviceId) + "$1$0$" + IntToStdString(record.m_number));
        }
    }
}

void SetCheckedItemsState(MeridComponent::GroupTreeCtrl* tree, bool state)
{
    if (!tree)
        return;
    // The checked items are gathered before any is changed, so the changes cannot disturb the
    // search.
    std::vector<QStandardItem*> checked;
    tree->GetAllCheckedItem(checked);
    for (QStandardItem* item : checked) {
        tree->CheckItem(item, state);
        tree->UpdateSelectedState(item, state);
    }
}

void RestoreCheckedItems(MeridComponent::GroupTreeCtrl* tree, const std::map<std::string, CheckedChannel>& remembered)
{
    if (!tree)
        return;
    // Checks beyond the remembered ones would stay on if they were not cleared first.
    SetCheckedItemsState(tree, false);
    for (const auto& entry : remembered) {
        if (entry.second.item)
            entry.second.item->setCheckState(Qt::Checked);
    }
}

void KeepCheckedChannelsWithin(MeridComponent::GroupTreeCtrl* tree, std::map<std::string, CheckedChannel>& remembered,
                               int limit)
{
    std::vector<CheckedChannel> checked;
    GetCheckedChannelIds(tree, checked);
    // A null tree yields an empty list and so empties the map too.
    if (checked.size() <= size_t(limit)) {
        remembered.clear();
        for (const CheckedChannel& channel : checked)
            remembered.emplace(channel.channelId, channel);
        return;
    }
    // With limit 3, A and B remembered and C, A, D, B checked in tree order, C fills the last
    // place and the loop stops; D loses its check. A channel already in the map takes no further
    // place.
    for (const CheckedChannel& channel : checked) {
        if (remembered.size() >= size_t(limit))
            break;
        remembered.emplace(channel.channelId, channel);
    }
    RestoreCheckedItems(tree, remembered);
    LXGUI::LXSingleton<LXGUI::LXMessageNotify>::Instance()->AddTextNotification(
        QObject::tr("Max checked channels cannot more than %1").arg(limit));
}

#pragma once

#include <map>
#include <string>
#include <vector>

class QStandardItem;

namespace MeridComponent {
class GroupTreeCtrl;
}

// One checked node of a device tree, as a channel: a device with a single video channel (kind 0, standing
// for its channel 0) or a channel node (kind 1). channelId is "<device id>$1$0$<channel number>".
struct CheckedChannel
{
    QStandardItem* item = nullptr;  // not owned
    int kind = 0;
    std::string channelId;
};

// The checked channels of the tree, in the tree's order, each once. Devices of other types, channels the device
// manager does not know and other nodes (groups) give nothing.
void GetCheckedChannelIds(MeridComponent::GroupTreeCtrl* tree, std::vector<CheckedChannel>& channels);
// Gives every checked node the state (false: clears the checks). A null tree does nothing.
void SetCheckedItemsState(MeridComponent::GroupTreeCtrl* tree, bool state);
// Clears the checks, then checks the remembered nodes.
void RestoreCheckedItems(MeridComponent::GroupTreeCtrl* tree, const std::map<std::string, CheckedChannel>& remembered);
// After a click in a tree with check boxes: remembers the checked channels while they are within the limit;
// beyond it, the channels remembered before stay and the new ones fill up to the limit in tree order, the
// tree shows exactly those and the operator is told of the limit.
void KeepCheckedChannelsWithin(MeridComponent::GroupTreeCtrl* tree, std::map<std::string, CheckedChannel>& remembered,
                               int limit);

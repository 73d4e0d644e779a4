#pragma once

#include <cstdint>
#include <functional>

namespace MeridLogic {
class IDeviceManager;
}
namespace MeridModel {
class ACSTreeModelExpand;
}

// What the door view needs from the application, handed down by the console that builds it.
struct ACSDoorContext
{
    MeridLogic::IDeviceManager* deviceManager = nullptr;
    // Whether the door channel is in use (its reader record's enable flag). Unset: a door without a stored
    // reader record, which counts as enabled.
    std::function<bool(int64_t channelId)> doorEnabled;
    // The application's access-control tree model: which controllers have their doors on sub-controllers,
    // which doors exist there and whether their sub-controller answers. It outlives the door view. Null: no
    // controller lists sub-controllers.
    MeridModel::ACSTreeModelExpand* treeExpand = nullptr;
};

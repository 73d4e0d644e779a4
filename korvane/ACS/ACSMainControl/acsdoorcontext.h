#pragma once

#include <cstdint>
#include <functional>

namespace MeridLogic {
class IDeviceManager;
}

// What the door view needs from the application, handed down by the console that builds it.
struct ACSDoorContext
{
    MeridLogic::IDeviceManager* deviceManager = nullptr;
    // Whether the door channel is in use (its reader record's enable flag). Unset: a door without a stored
    // reader record, which counts as enabled.
    std::function<bool(int64_t channelId)> doorEnabled;
    // For a controller whose doors sit on sub-controllers the tree model lists: whether the door exists
    // there, and its sub-controller's online state. Unset, or answering -1: the controller lists none.
    // Returns -1 not listed, 0 no such door, 1 listed door (online filled).
    std::function<int(int64_t deviceId, int doorNo, bool& online)> subControlDoor;
};

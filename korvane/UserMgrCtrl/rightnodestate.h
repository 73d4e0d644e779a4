#pragma once

#include <cstdint>
#include <vector>

#include <QMap>
#include <QSet>
#include <QtGlobal>

class IChannelRightValidator;

namespace MeridLogic {
class IDeviceManager;
struct LogicEvent;
}

// Whether a node of a right-filtered tree may be shown, and whether that differs from what the tree was
// last told.
struct RightNodeState
{
    qint64 key = 0;
    bool visible = false;
    bool changed = false;
};
using RightNodeStates = QMap<qint64, RightNodeState>;

// What the group and region trees with channel rights share.
namespace ChannelRightTree {

// The right kinds the trees are built with.
enum RightKind : int {
    RightKindLiveView = 0,
    RightKindPlayback = 1,
    RightKindUserMgr = 2,
};

// The logged-in operator bears the built-in administrator's name (exact case); false when nobody is.
bool IsLoginUserAdministrator();
// The device-manager events from 1002 to 1040, true for those that can change what the tree must hide.
QMap<int, bool> RefreshEventTable(bool groupTree);
// Whether an observer event asks for a refresh: a failed answer only for 1002.
bool NeedsRefresh(const QMap<int, bool>& table, const MeridLogic::LogicEvent* event, bool response);
// A new state is marked changed; an existing one when its visibility flips.
void RecordState(RightNodeStates& states, qint64 key, bool visible);
// A channel may be shown when it is a video channel the validator accepts.
void RecordChannelStates(MeridLogic::IDeviceManager* manager, IChannelRightValidator& validator,
                         const std::vector<int64_t>& channelKeys, RightNodeStates& states);
// When any state changed: the keys of every hidden state, all states marked handed over, and true.
bool TakeHiddenIfChanged(RightNodeStates& states, QSet<qint64>& hidden);

} // namespace ChannelRightTree

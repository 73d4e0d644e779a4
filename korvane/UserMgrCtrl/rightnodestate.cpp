#include "UserMgrCtrl/rightnodestate.h"

#include <QString>

#include "UserMgrCtrl/ichannelrightvalidator.h"
#include "UserMgrCtrl/userrolevudeve.h"
#include "meridlogic/idevicemanager.h"

namespace ChannelRightTree {

bool IsLoginUserAdministrator()
{
    const QString name = UserRoleVudeve::GetLoginUserName();
    return !name.isEmpty() && name == UserRoleVudeve::AdminUserName();
}

QMap<int, bool> RefreshEventTable(bool groupTree)
{
    QMap<int, bool> table;
    for (int id = 1002; id <= 1040; ++id)
        table.insert(id, false);
    const auto set = [&table](int first, int last, bool value) {
        for (int id = first; id <= last; ++id)
            table[id] = value;
    };
    set(1002, 1002, true);
    set(1004, 1007, groupTree);    // groups added, deleted, changed, moved
    set(1008, 1011, !groupTree);   // the same for regions
    set(1016, 1019, true);         // devices added, deleted, modified, moved
    set(1024, 1024, true);
    set(1028, 1028, true);         // channel modified
    set(1031, 1034, true);         // e-map items
    set(1036, 1038, true);         // online state, device information, channel state
    return table;
}

bool NeedsRefresh(const QMap<int, bool>& table, const MeridLogic::LogicEvent* event, bool response)
{
    if (event == nullptr)
        return false;
    if (response && event->m_result != 0)
        return event->m_eventId == 1002;
    return table.value(event->m_eventId, false);
}

void RecordState(RightNodeStates& states, qint64 key, bool visible)
{
    auto it = states.find(key);
    if (it == states.end()) {
        states.insert(key, RightNodeState{key, visible, true});
        return;
    }
    if (it->visible != visible)
        it->changed = true;
    it->visible = visible;
}

void RecordChannelStates(MeridLogic::IDeviceManager* manager, IChannelRightValidator& validator,
                         const std::vector<int64_t>& channelKeys, RightNodeStates& states)
{
    for (const int64_t key : channelKeys) {
        MeridLogic::ChannelRecord channel;
        bool visible = false;
        if (manager->GetChannel(key, channel) == 0 && channel.m_kind == MeridLogic::ChannelVideo) {
            const QString channelId = QStringLiteral("%1$1$0$%2").arg(channel.m_deviceId).arg(channel.m_number);
            visible = validator.IsValid(channelId);
        }
        RecordState(states, key, visible);
    }
}

bool TakeHiddenIfChanged(RightNodeStates& states, QSet<qint64>& hidden)
{
    bool changed = false;
    for (const RightNodeState& state : states)
        changed = changed || state.changed;
    if (!changed)
        return false;
    hidden.clear();
    for (RightNodeState& state : states) {
        state.changed = false;
        if (!state.visible)
            hidden.insert(state.key);
    }
    return true;
}

} // namespace ChannelRightTree

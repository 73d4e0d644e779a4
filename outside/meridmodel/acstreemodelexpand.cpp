/*
 * Builds the tree of access-control controllers with their doors and answers questions about the
 * sub-controllers those doors hang on. Build is the one place that fills m_subControls and
 * m_expandOrder; the door, reader and status queries work on that snapshot, so their answers are
 * as old as the last rebuild. The ability queries differ: they ask m_accessControl on each call.
 * Reader numbers are not stored but counted out by walking the snapshot in order, so a door can be
 * looked up from a reader and the other way round.
 */
#include "meridmodel/acstreemodelexpand.h"

#include <algorithm>

namespace MeridModel {

namespace {
const int kAccessControlType = 12;

// The four-iterator form of std::equal also compares the lengths, so an added or removed
// sub-controller counts as a difference. The order counts too, for the sub-controllers and for the
// doors of each, and it has to: reader numbers are counted in that order.
bool SameSubControls(const std::vector<MeridLogic::SubControlInfo>& a, const std::vector<MeridLogic::SubControlInfo>& b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](const MeridLogic::SubControlInfo& x, const MeridLogic::SubControlInfo& y) {
                          return x.nNumber == y.nNumber && x.bOnline == y.bOnline && x.doors == y.doors &&
                                 x.strName == y.strName && x.bBidirectional == y.bBidirectional;
                      });
}
}

ACSTreeModelExpand::ACSTreeModelExpand(MeridLogic::IDeviceManager* deviceManager,
                                       MeridLogic::IAccessControl* accessControl,
                                       MeridLogic::IAlarmManager* alarmManager, QObject* parent)
    : DeviceTreeModelBase(deviceManager, 0, parent), m_accessControl(accessControl), m_alarmManager(alarmManager)
{
    // The base constructor cannot reach this class's Build and ShowsChannelKind, as virtual calls
    // made there stop at the base. The first build therefore has to be started here, once the
    // members it reads are set.
    Refresh();
}

// Replaces the base's choice instead of widening it, so doors are the one kind let through.
bool ACSTreeModelExpand::ShowsChannelKind(int channelKind) const
{
    return channelKind == MeridLogic::ChannelDoor;
}

void ACSTreeModelExpand::Build()
{
    // The old snapshot is moved aside to compare against, which also leaves m_subControls empty,
    // so controllers that are gone or have no sub-controllers any more drop out of the expand
    // list.
    QHash<int64_t, std::vector<MeridLogic::SubControlInfo>> previous;
    previous.swap(m_subControls);
    m_expandOrder.clear();
    std::vector<int64_t> changed;

    std::vector<MeridLogic::LogicDeviceInfo> devices;
    m_deviceManager->GetDeviceMap(devices);
    for (const MeridLogic::LogicDeviceInfo& device : devices) {
        if (m_deviceManager->GetDeviceType(device.m_id) != kAccessControlType)
            continue;
        const bool online = m_deviceManager->IsDeviceOnline(device.m_id);
        QStandardItem* deviceItem = MakeItem(QString::fromStdString(device.m_name), 2, device.m_id);
        deviceItem->setData(online, TreeRoleOnline);
        deviceItem->setData(kAccessControlType, TreeRoleDeviceType);
        AppendChannelItems(deviceItem, device, 3, online);
        appendRow(deviceItem);

        // Without an access-control module the controllers and doors still appear in the tree; the
        // expand list just stays empty.
        if (!m_accessControl)
            continue;
        std::vector<MeridLogic::SubControlInfo> subControls = m_accessControl->GetSubControls(device.m_id);
        if (subControls.empty())
            continue;
        // A controller is reported when it was not in the last snapshot or differs from it. On the
        // first build that is each controller that has sub-controllers. The comparison must come
        // before the move below, which empties subControls.
        const auto before = previous.constFind(device.m_id);
        if (before == previous.constEnd() || !SameSubControls(*before, subControls))
            changed.push_back(device.m_id);
        m_subControls.insert(device.m_id, std::move(subControls));
        m_expandOrder.push_back(device.m_id);
    }
    // Sent only after the loop, so that a slot which queries this model finds both tables complete
    // and not half filled.
    for (const int64_t deviceId : changed)
        emit SignalRefreshDeviceStatusItem(deviceId);
}

bool ACSTreeModelExpand::DeviceIsInExpandList(int64_t deviceId) const
{
    return m_subControls.contains(deviceId);
}

void ACSTreeModelExpand::GetAllInExpandListDevice(std::vector<int64_t>& deviceIds) const
{
    deviceIds = m_expandOrder;
}

// Hands out a copy that stays valid across rebuilds, unlike the pointer SubControlOfDoor gives.
std::vector<MeridLogic::SubControlInfo> ACSTreeModelExpand::GetSubControls(int64_t deviceId) const
{
    return m_subControls.value(deviceId);
}

// The result points into m_subControls and is good only until the next Build, so callers read from
// it at once and do not keep it. If two sub-controllers list the same door, the first one wins.
const MeridLogic::SubControlInfo* ACSTreeModelExpand::SubControlOfDoor(int64_t deviceId, int doorNo) const
{
    const auto it = m_subControls.constFind(deviceId);
    if (it == m_subControls.constEnd())
        return nullptr;
    for (const MeridLogic::SubControlInfo& sub : *it) {
        if (std::find(sub.doors.begin(), sub.doors.end(), doorNo) != sub.doors.end())
            return &sub;
    }
    return nullptr;
}

bool ACSTreeModelExpand::IsExitsDoor(int64_t deviceId, int doorNo) const
{
    return SubControlOfDoor(deviceId, doorNo) != nullptr;
}

int ACSTreeModelExpand::GetSubControlNo(int64_t deviceId, int doorNo) const
{
    const MeridLogic::SubControlInfo* sub = SubControlOfDoor(deviceId, doorNo);
    return sub ? sub->nNumber : -1;
}

// Looks for the sub-controller's own number, not a door number as its neighbours do, and gives the
// state found at the last rebuild.
bool ACSTreeModelExpand::GetSubControlStatus(int64_t deviceId, int subControlNo) const
{
    const auto it = m_subControls.constFind(deviceId);
    if (it == m_subControls.constEnd())
        return false;
    return std::any_of(it->begin(), it->end(), [subControlNo](const MeridLogic::SubControlInfo& sub) {
        return sub.nNumber == subControlNo && sub.bOnline;
    });
}

bool ACSTreeModelExpand::SubControlIsBidirection(int64_t deviceId, int doorNo) const
{
    const MeridLogic::SubControlInfo* sub = SubControlOfDoor(deviceId, doorNo);
    return sub && sub->bBidirectional;
}

MeridLogic::ControllerAbility_t ACSTreeModelExpand::AbilityOf(int64_t deviceId) const
{
    MeridLogic::ControllerAbility_t ability;
    // Zero is the success code. On failure a fresh default record is returned, not the local one,
    // which the failed call may have filled in part.
    if (!m_accessControl || m_accessControl->GetControllerAbility(deviceId, ability) != 0)
        return MeridLogic::ControllerAbility_t();
    return ability;
}

bool ACSTreeModelExpand::IsBidirectionDevice(int64_t deviceId) const
{
    return AbilityOf(deviceId).bBidirectional;
}

bool ACSTreeModelExpand::IsSupportFaceData(int64_t deviceId) const
{
    return AbilityOf(deviceId).bFaceData;
}

bool ACSTreeModelExpand::IsSupportFacePhoto(int64_t deviceId) const
{
    return AbilityOf(deviceId).bFacePhoto;
}

bool ACSTreeModelExpand::IsFirstChipBsc(int64_t deviceId) const
{
    return AbilityOf(deviceId).bFirstChipBsc;
}

bool ACSTreeModelExpand::IsAsg(int64_t deviceId) const
{
    return AbilityOf(deviceId).bAsg;
}

bool ACSTreeModelExpand::IsPek(int64_t deviceId) const
{
    return AbilityOf(deviceId).bPek;
}

bool ACSTreeModelExpand::IsOldRuf(int64_t deviceId) const
{
    return AbilityOf(deviceId).bOldRuf;
}

// The match is case-sensitive and may lie anywhere in the type text.
bool ACSTreeModelExpand::IsZrn(int64_t deviceId) const
{
    return m_deviceManager && m_deviceManager->GetDeviceTypeText(deviceId).find("ZRN") != std::string::npos;
}

// ---- door readers ----

namespace {
// The reader numbers of each sub-controller door, counted from 1 over the controller in sub-controller
// order: two per door of a two-way sub-controller, else one. fn(sub-controller's index, door, readers) for
// every door.
template <typename Fn>
void ForEachSubControlDoor(const std::vector<MeridLogic::SubControlInfo>& subControls, Fn fn)
{
    // Two-way sub-controller with doors 1 and 2, then a one-way one with door 3: door 1 gets
    // readers 1 and 2, door 2 gets 3 and 4, door 3 gets 5. Offline sub-controllers are counted as
    // well, so numbers do not shift when one stops answering.
    int next = 1;
    for (size_t index = 0; index < subControls.size(); ++index) {
        const int perDoor = subControls[index].bBidirectional ? 2 : 1;
        for (int32_t door : subControls[index].doors) {
            std::vector<int> readers;
            for (int reader = 0; reader < perDoor; ++reader)
                readers.push_back(next + reader);
            next += perDoor;
            fn(index, door, readers);
        }
    }
}
} // namespace

std::vector<int> ACSTreeModelExpand::GetReadersOfSubControl(int64_t deviceId, int doorNo) const
{
    std::vector<int> found;
    const auto it = m_subControls.constFind(deviceId);
    if (it != m_subControls.constEnd()) {
        ForEachSubControlDoor(*it, [&](size_t, int32_t door, const std::vector<int>& readers) {
            // The walk cannot be stopped early, so the empty test keeps the first match, the same
            // door SubControlOfDoor would pick.
            if (door == doorNo && found.empty())
                found = readers;
        });
    }
    return found;
}

int ACSTreeModelExpand::GetCentralDoorNo(int64_t deviceId, int readerNo, bool& first) const
{
    first = false;
    int found = -1;
    const auto it = m_subControls.constFind(deviceId);
    if (it == m_subControls.constEnd())
        return found;
    // The reverse of GetReadersOfSubControl. With the readers 1 to 5 of the example above, reader
    // 4 gives door 2 with first false, and reader 5 gives door 3 with first true.
    ForEachSubControlDoor(*it, [&](size_t, int32_t door, const std::vector<int>& readers) {
        if (found >= 0)
            return;
        const auto reader = std::find(readers.begin(), readers.end(), readerNo);
        if (reader == readers.end())
            return;
        found = door;
        first = reader == readers.begin();
    });
    return found;
}

bool ACSTreeModelExpand::GetReadersOfSubControl(int64_t deviceId, int doorNo, std::vector<int>& readers) const
{
    readers = GetReadersOfSubControl(deviceId, doorNo);
    // A listed door has at least one reader, so an empty list can only mean that the door was not
    // found.
    return !readers.empty();
}

bool ACSTreeModelExpand::GetSubControlInfo(int64_t deviceId, std::vector<ACSSubControlInfo_t>& subControls) const
{
    subControls.clear();
    const auto it = m_subControls.constFind(deviceId);
    if (it == m_subControls.constEnd())
        return false;
    for (const MeridLogic::SubControlInfo& sub : *it) {
        ACSSubControlInfo_t info;
        info.number = sub.nNumber;
        info.name = QString::fromLocal8Bit(sub.strName.c_str());
        info.online = sub.bOnline;
        info.bidirectional = sub.bBidirectional;
        subControls.push_back(info);
    }
    // The index fits subControls because the loop before added exactly one entry per
    // sub-controller in the same order. Skipping an entry there would hang doors on the wrong
    // sub-controller.
    ForEachSubControlDoor(*it, [&](size_t index, int32_t door, const std::vector<int>& readers) {
        ACSSubControlDoor_t entry;
        entry.doorNo = door;
        for (int reader : readers)
            entry.readers << QString::number(reader);
        subControls[index].doors.push_back(entry);
    });
    return true;
}

} // namespace MeridModel

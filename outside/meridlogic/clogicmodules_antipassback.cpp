// Anti-passback and interlocks of the site's controllers: each request writes what the controller keeps
// and is answered by one event on the library's thread, unless the controller was made to stay silent.
// A controller keeps a switch per door and four routes; only a controller with sub-controllers
// (a centralised one) takes centralised rules and interlocks, three of each.
#include "meridlogic/clogicmodules.h"
#include "sim/simsite.h"

namespace MeridLogic {

namespace {
constexpr int kAnswerDelayMs = 5;
constexpr int32_t kRouteSlots = 4;
constexpr int32_t kCentralSlots = 3;

bool IsCentral(const Sim::DeviceRecord& controller)
{
    return !controller.subControls.empty();
}
} // namespace

// Returns -1 only when SerialOf cannot resolve the device, and then no event follows. A return of
// 0 does not say that the rule was written: the outcome comes as the result of the posted event,
// which carries the caller's index back unchanged, even one out of range.
int CAccessControl::WriteRule(int64_t deviceId, int32_t index, int32_t code,
                              const std::function<bool(Sim::DeviceRecord&)>& write)
{
    std::string serial;
    bool online = false;
    if (!SerialOf(deviceId, &serial, &online))
        return -1;
    // An offline controller is refused here without asking the site, so write never runs for it,
    // yet the caller still gets an event with RequestFailed.
    const Sim::SimConfigAnswer answer =
        online ? Sim::Site::Instance()->TakeAccessRule(serial, write) : Sim::SimConfigAnswer::Refuse;
    if (answer == Sim::SimConfigAnswer::Silent)
        return 0;
    auto event = ObserverHub::Make<AccessRuleEvent>();
    event->m_deviceId = deviceId;
    event->m_index = index;
    m_hub.Post(kAnswerDelayMs, event, LogicEventResponse, code,
               answer == Sim::SimConfigAnswer::Answer ? RequestOk : RequestFailed);
    return 0;
}

int CAccessControl::SetRuleEnable(int64_t deviceId, int32_t doorIndex, bool enable)
{
    return WriteRule(deviceId, doorIndex, EventRuleEnableSet, [doorIndex, enable](Sim::DeviceRecord& controller) {
        // The check comes before the write, so a refused index changes nothing. With two doors, 0
        // and 1 pass and 2 is refused.
        if (doorIndex < 0 || doorIndex >= int32_t(controller.doors.size()))
            return false;
        controller.authority.ruleEnable[doorIndex] = enable;
        return true;
    });
}

int CAccessControl::SetOpenDoorRoute(int64_t deviceId, int32_t routeIndex,
                                     const std::vector<std::vector<std::string>>& readerSets)
{
    // The readers are captured by reference, so write must not be run after this call has
    // returned. The same holds for the rule and the lock below.
    return WriteRule(deviceId, routeIndex, EventOpenDoorRouteSet,
                     [routeIndex, &readerSets](Sim::DeviceRecord& controller) {
                         if (routeIndex < 0 || routeIndex >= kRouteSlots)
                             return false;
                         // The whole route is replaced, not merged, so an empty list clears it.
                         controller.authority.openDoorRoutes[routeIndex] = readerSets;
                         return true;
                     });
}

int CAccessControl::SetCentralAntiPassBack(int64_t deviceId, const AcsCentralAntiPassBack_t& rule)
{
    return WriteRule(deviceId, static_cast<int32_t>(rule.nRuleIndex), EventCentralAntiPassBackSet,
                     [&rule](Sim::DeviceRecord& controller) {
                         // Compared as unsigned, the index needs no lower bound: a -1 would arrive
                         // as 4294967295 and be refused.
                         if (!IsCentral(controller) || rule.nRuleIndex >= uint32_t(kCentralSlots))
                             return false;
                         Sim::SimCentralAntiPassBack& written = controller.authority.centralAntiPassBacks[rule.nRuleIndex];
                         // Reset first, because the groups are appended: writing two groups over a
                         // rule that holds three would otherwise leave five.
                         written = Sim::SimCentralAntiPassBack();
                         for (const AcsCentralReaderGroup_t& group : rule.vecReaderGroups)
                             written.readerGroups.push_back(group.vecReaders);
                         written.timeZoneIndex = rule.nTimeZoneIndex;
                         written.enable = rule.bEnable;
                         written.name = rule.strName;
                         return true;
                     });
}

int CAccessControl::SetAbLock(int64_t deviceId, const AbLockConfig& lock)
{
    return WriteRule(deviceId, lock.nLockIndex, EventAbLockSet, [&lock](Sim::DeviceRecord& controller) {
        // This index is signed, so both ends are tested; 0 to 2 pass.
        if (!IsCentral(controller) || lock.nLockIndex < 0 || lock.nLockIndex >= kCentralSlots)
            return false;
        Sim::SimAbLock& written = controller.authority.abLocks[lock.nLockIndex];
        // As with the central rule, the reset keeps door groups of an earlier write from staying
        // in front of the new ones.
        written = Sim::SimAbLock();
        for (const AbLockDoorGroup& group : lock.vecDoorGroups)
            written.doorGroups.push_back(group.vecDoors);
        written.timeZoneIndex = lock.nTimeZoneIndex;
        written.enable = lock.bEnable;
        written.name = lock.strName;
        return true;
    });
}

} // namespace MeridLogic

// Anti-passback and interlocks of the site's controllers: each request writes what the controller keeps
// and is answered by one event on the library's thread.
#include "meridlogic/clogicmodules.h"
#include "sim/simsite.h"

namespace MeridLogic {

namespace {
constexpr int kAnswerDelayMs = 5;
} // namespace

int CAccessControl::WriteRule(int64_t deviceId, int32_t index, int32_t code,
                              const std::function<bool(Sim::SimAuthority&)>& write)
{
    std::string serial;
    bool online = false;
    if (!SerialOf(deviceId, &serial, &online))
        return -1;
    const bool done = online && Sim::Site::Instance()->WriteAccessRule(serial, write);
    auto event = ObserverHub::Make<AccessRuleEvent>();
    event->m_deviceId = deviceId;
    event->m_index = index;
    m_hub.Post(kAnswerDelayMs, event, LogicEventResponse, code, done ? RequestOk : RequestFailed);
    return 0;
}

int CAccessControl::SetRuleEnable(int64_t deviceId, int32_t doorIndex, bool enable)
{
    return WriteRule(deviceId, doorIndex, EventRuleEnableSet, [doorIndex, enable](Sim::SimAuthority& kept) {
        if (doorIndex < 0)
            return false;
        kept.ruleEnable[doorIndex] = enable;
        return true;
    });
}

int CAccessControl::SetOpenDoorRoute(int64_t deviceId, int32_t routeIndex,
                                     const std::vector<std::vector<std::string>>& readerSets)
{
    return WriteRule(deviceId, routeIndex, EventOpenDoorRouteSet, [routeIndex, readerSets](Sim::SimAuthority& kept) {
        if (routeIndex < 0)
            return false;
        kept.openDoorRoutes[routeIndex] = readerSets;
        return true;
    });
}

int CAccessControl::SetCentralAntiPassBack(int64_t deviceId, const AcsCentralAntiPassBack_t& rule)
{
    return WriteRule(deviceId, static_cast<int32_t>(rule.nRuleIndex), EventCentralAntiPassBackSet,
                     [&rule](Sim::SimAuthority& kept) {
                         Sim::SimCentralAntiPassBack& written = kept.centralAntiPassBacks[rule.nRuleIndex];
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
    return WriteRule(deviceId, lock.nLockIndex, EventAbLockSet, [&lock](Sim::SimAuthority& kept) {
        Sim::SimAbLock& written = kept.abLocks[lock.nLockIndex];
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

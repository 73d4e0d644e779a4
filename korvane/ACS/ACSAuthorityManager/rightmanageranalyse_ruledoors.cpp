// Which doors or controllers already carry a rule of a kind, for the rule editors that grey them out.
#include "ACS/ACSAuthorityManager/rightmanageranalyse.h"

namespace {
enum RuleKind { kFirstCard = 4, kMultiCard = 5, kAntiPassBack = 6, kInterlock = 7, kRemoteCheck = 8 };

// One entry per cached rule, after what the list already holds; the cache is read first when empty.
template <typename Cache, typename Load, typename Value>
void AppendUsed(Cache& cache, Load load, Value value, QList<qint64>& used)
{
    if (cache.empty())
        load();
    for (const auto& rule : cache)
        used.append(static_cast<qint64>(value(rule)));
}
} // namespace

void RightManagerAnalyse::GetRuleUsedDoors(int ruleKind, QList<qint64>& used)
{
    switch (ruleKind) {
    case kAntiPassBack:
        AppendUsed(m_vecAntiPassBacks, [this] { LoadAntiPassBacks(); },
                   [](const Nexa::AcsAntiPassBack_t& rule) { return rule.DeviceID; }, used);
        break;
    case kInterlock:
        AppendUsed(m_vecMultiDoors, [this] { LoadMultiDoors(); },
                   [](const Nexa::AcsMultiDoorLock_t& rule) { return rule.DeviceID; }, used);
        break;
    case kRemoteCheck:
        AppendUsed(m_vecRemoteChecks, [this] { LoadRemoteChecks(); },
                   [](const Nexa::AcsRemoteCheck_t& rule) { return rule.DoorUniqueID; }, used);
        break;
    default:
        break;
    }
}

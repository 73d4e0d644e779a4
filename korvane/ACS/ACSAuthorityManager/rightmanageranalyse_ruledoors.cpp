// Which doors or controllers already carry a rule of a kind, for the rule editors that grey them out.
#include "ACS/ACSAuthorityManager/rightmanageranalyse.h"

namespace {
enum RuleKind { kFirstCard = 4, kMultiCard = 5, kAntiPassBack = 6, kInterlock = 7, kRemoteCheck = 8 };
} // namespace

void RightManagerAnalyse::GetRuleUsedDoors(int ruleKind, QList<qint64>& used)
{
    switch (ruleKind) {
    case kAntiPassBack:
        if (m_vecAntiPassBacks.empty())
            LoadAntiPassBacks();
        for (const Nexa::AcsAntiPassBack_t& rule : m_vecAntiPassBacks)
            used.append(rule.DeviceID);
        break;
    default:
        break;
    }
}

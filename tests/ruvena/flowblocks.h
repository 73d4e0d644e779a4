#pragma once
// Flow-state rules seeded into a traffic-flow record as the speed-dome editors lay them out: one block of
// positions per scene in preset order, as long as its highest lane + 1, each rule's entry at its lane in its
// scene's block.
#include <algorithm>

#include <QList>
#include <QMap>

#include "Records/ivsflowentries.h"
#include "Records/ivsrulerecord.h"
#include "netsdk/ivsrulerecords.h"
#include "netsdk/ivstrafficflow.h"

namespace flowblocks {

// rules: each preset's flow-state seeds (each with its lane); ruleRecord(seed, preset) makes the seed's rule.
template <class Seed, class MakeRule>
void WriteFlowBlocks(IvsTrafficFlowStat* flow, const QMap<int, QList<Seed>>& rules, MakeRule ruleRecord)
{
    int total = 0;
    QMap<int, int> starts;
    for (auto it = rules.begin(); it != rules.end(); ++it) {
        int highest = 0;
        for (const Seed& rule : it.value())
            highest = std::max(highest, rule.lane);
        starts[it.key()] = total;
        total += highest + 1;
    }
    PrepareFlowWrite(flow, total);
    for (auto it = rules.begin(); it != rules.end(); ++it) {
        for (const Seed& rule : it.value()) {
            const IvsRuleRecord record = ruleRecord(rule, it.key());
            RuleToFlowEntry(*record.As<IvsTrafficFlowStateRule>(), FlowEntryAt(flow, starts[it.key()] + rule.lane));
        }
    }
}

} // namespace flowblocks

/*
 * Presents a flow record's inline array and overflow list as one run of positions, and converts
 * between its entries and rules. A write starts with PrepareFlowWrite, which clears the entries;
 * RuleToFlowEntry can then fill those that FlowEntryAt returns.
 */
#include "Records/ivsflowentries.h"

#include <algorithm>
#include <cstring>

#include "Records/ivsrecordprep.h"

int FlowPositionCount(const IvsTrafficFlowStat& flow)
{
    // Overflow entries keep their positions from 8 on, even after fewer inline entries (those between are
    // zero, not in use).
    const int overflow = ListEntryCount(flow.overflow, sizeof(IvsTrafficFlowEntry));
    // With 3 inline entries and 2 in overflow the result is 10, not 5; position 9 is then overflow
    // entry 1.
    if (overflow > 0)
        return kIvsInlineFlowEntries + overflow;
    return std::clamp(int(flow.nInlineCount), 0, kIvsInlineFlowEntries);
}

const IvsTrafficFlowEntry* FlowEntryAt(const IvsTrafficFlowStat* flow, int position)
{
    if (!flow || position < 0 || position >= FlowPositionCount(*flow))
        return nullptr;
    if (position < kIvsInlineFlowEntries)
        return &flow->entries[position];
    return ListEntryAt<IvsTrafficFlowEntry>(flow->overflow, position - kIvsInlineFlowEntries);
}

IvsTrafficFlowEntry* FlowEntryAt(IvsTrafficFlowStat* flow, int position)
{
    // The const overload does the lookup; casting const away is legitimate since the caller passed
    // a mutable record.
    return const_cast<IvsTrafficFlowEntry*>(FlowEntryAt(static_cast<const IvsTrafficFlowStat*>(flow), position));
}

bool PrepareFlowWrite(IvsTrafficFlowStat* flow, int count)
{
    if (!flow || count < 0 || count > kIvsMaxFlowPositions)
        return false;
    const int overflow = std::max(0, count - kIvsInlineFlowEntries);
    if (overflow > 0) {
        // The list is replaced before the inline part is touched, so a failure can return with the
        // entries still intact.
        if (!ReplaceListForWrite<IvsTrafficFlowEntry>(&flow->overflow, overflow))
            return false;
    } else {
        FreeRecordList(&flow->overflow);
    }
    std::memset(static_cast<void*>(flow->entries), 0, sizeof flow->entries);
    // For 10 positions this is 8, with the other 2 in the overflow list.
    flow->nInlineCount = std::min(count, kIvsInlineFlowEntries);
    return true;
}

void FlowEntryToRule(const IvsTrafficFlowEntry& entry, int lane, IvsTrafficFlowStateRule* rule)
{
    std::memcpy(rule->szName, entry.szName, sizeof rule->szName);
    // The copied name may fill its field, so the last byte is forced to zero.
    rule->szName[sizeof rule->szName - 1] = '\0';
    rule->bEnable = entry.bEnable;
    rule->nPreset = entry.nPreset;
    rule->nLane = lane;
    rule->nFlowParam = entry.nFlowParam;
    std::memcpy(rule->flowParams, entry.flowParams, sizeof rule->flowParams);
    // Copied as a raw block of the rule's size, so both layouts must stay equal.
    std::memcpy(static_cast<void*>(&rule->eventHandler), entry.eventHandler, sizeof rule->eventHandler);
    std::memcpy(static_cast<void*>(&rule->timeSections), &entry.timeSections, sizeof rule->timeSections);
}

void RuleToFlowEntry(const IvsTrafficFlowStateRule& rule, IvsTrafficFlowEntry* entry)
{
    // The rule's lane is not written here; it comes back as an argument of FlowEntryToRule.
    entry->bInUse = 1;
    entry->bEnable = rule.bEnable;
    std::memcpy(entry->szName, rule.szName, sizeof entry->szName);
    entry->szName[sizeof entry->szName - 1] = '\0';
    entry->nPreset = rule.nPreset;
    entry->nFlowParam = rule.nFlowParam;
    std::memcpy(entry->flowParams, rule.flowParams, sizeof entry->flowParams);
    std::memcpy(entry->eventHandler, static_cast<const void*>(&rule.eventHandler), sizeof entry->eventHandler);
    std::memcpy(static_cast<void*>(&entry->timeSections), &rule.timeSections, sizeof entry->timeSections);
}

#pragma once
// Positions of "TrafficFlowStat": 0..7 are the inline entries, 8 and on the overflow list (entry p-8; a read
// accepts 16, so 24 positions in all). A traffic-flow state rule (type 281) lives in memory as its own
// record and is copied to and from the entry at its position.
#include "netsdk/ivsrulerecords.h"
#include "netsdk/ivstrafficflow.h"

constexpr int kIvsMaxFlowPositions = kIvsInlineFlowEntries + kIvsOverflowFlowEntries;

// The positions the record holds: 8 + the overflow entries filled when there are any, else the inline
// count (0..8).
int FlowPositionCount(const IvsTrafficFlowStat& flow);
// The entry at a position below FlowPositionCount; null otherwise.
IvsTrafficFlowEntry* FlowEntryAt(IvsTrafficFlowStat* flow, int position);
const IvsTrafficFlowEntry* FlowEntryAt(const IvsTrafficFlowStat* flow, int position);

// Makes the record ready to be filled with count positions (0..24) before a write: the eight inline entries
// zeroed, the inline count min(count, 8), and the overflow list replaced by one of exactly count - 8 zeroed
// entries (none for 8 or fewer; both its count fields set). Copy anything you keep from the old entries
// first. False, the record unchanged, for a count outside 0..24 or when the memory cannot be had.
bool PrepareFlowWrite(IvsTrafficFlowStat* flow, int count);

// The rule's name, enabled flag, flow parameters, event-handler block and time sections from an entry; the
// preset is the entry's, the lane the given one.
void FlowEntryToRule(const IvsTrafficFlowEntry& entry, int lane, IvsTrafficFlowStateRule* rule);
// The rule into an entry, which becomes in use: name, enabled, preset, flow parameters, block and sections.
void RuleToFlowEntry(const IvsTrafficFlowStateRule& rule, IvsTrafficFlowEntry* entry);

#pragma once
// Defaults and copies of the analysis records that every editor shares.
#include <cstdint>

#include "Vudeve/ivsobjectfilter.h"
#include "netsdk/ivsanalysemodule.h"
#include "netsdk/ivseventhandler.h"
#include "netsdk/ivseventhandlercaps.h"
#include "netsdk/ivsrecordbase.h"
#include "netsdk/ivssplitcaps.h"

// The alarm linkage every new rule starts from: all zero, record and alarm-output latches 10 s, dejitter
// 5 s, and with caps listing split modes the first of them as the tour list's split mode.
void InitRuleBuffer(IvsEventHandler* record, const IvsSplitCaps* caps);

// For each of the first days (at most 7) its first sectionsPerDay sections (at most 10, the day's stride)
// become 00:00:00-23:59:59 disabled, then the day's first section is enabled.
void InitTimeSections(IvsTimeSection* week, int days, int sectionsPerDay);

// Copies count pairs of 32-bit values from first to second (firstToSecond) or back.
void CopyIntBlock(int32_t* first, int32_t* second, int count, bool firstToSecond);

// The full capability form from the short one the newer query gives: words 0-9 copied, the message word
// taken from the alarm-output word, everything else zero.
void WidenAlarmMessageCaps(const IvsEventHandlerCaps* in, AlarmMessageCaps* out);

// The object size filter between a detection module and the filter record, field for field; no other byte
// of either changes.
void ModuleFilterToObjectFilter(const IvsAnalyseModuleEntry* module, IvsObjectFilter* out);
void ObjectFilterToModuleFilter(const IvsObjectFilter* filter, IvsAnalyseModuleEntry* out);

#include "Vudeve/ivsrecordhelpers.h"

#include <algorithm>
#include <cstring>

#include "netsdk/ivsrulerecords.h"

// Rules carry the filter as its bytes; this record is what those bytes mean.
static_assert(sizeof(IvsCrossRegionDetectionRule::objectFilter) == sizeof(IvsObjectFilter),
              "a rule's object filter is the filter record");
static_assert(offsetof(IvsCrossRegionDetectionRule, objectFilter) % alignof(IvsObjectFilter) == 0,
              "a rule's object filter may be read in place");

namespace {
constexpr int kRuleLatchSeconds = 10;
constexpr int kRuleDejitterSeconds = 5;

// The module keeps the filter in four runs; the record holds the same bytes, the last run in two pieces.
struct FilterRun
{
    size_t moduleOffset;
    size_t filterOffset;
    size_t size;
};

constexpr size_t kAreaBlockSize = offsetof(IvsObjectFilter, bySizeValid) - offsetof(IvsObjectFilter, fMinArea);
constexpr size_t kExtraTailSize = sizeof(IvsObjectFilter) - offsetof(IvsObjectFilter, byAreaValid);
static_assert(kAreaBlockSize + kExtraTailSize == sizeof(IvsAnalyseModuleEntry::filterExtra),
              "the module's further filter fields are the record's area and ratio parts");

constexpr FilterRun kFilterRuns[] = {
    {offsetof(IvsAnalyseModuleEntry, byFilterType), offsetof(IvsObjectFilter, byMeasureValid), 2},
    {offsetof(IvsAnalyseModuleEntry, wFilterFlag), offsetof(IvsObjectFilter, bySizeValid),
     offsetof(IvsObjectFilter, filterGap) - offsetof(IvsObjectFilter, bySizeValid)},
    {offsetof(IvsAnalyseModuleEntry, nReferSizeCount), offsetof(IvsObjectFilter, nSizeRectCount),
     offsetof(IvsObjectFilter, byMeasureValid)},
    {offsetof(IvsAnalyseModuleEntry, filterGap), offsetof(IvsObjectFilter, filterGap),
     sizeof(IvsObjectFilter::filterGap)},
    {offsetof(IvsAnalyseModuleEntry, filterExtra), offsetof(IvsObjectFilter, fMinArea), kAreaBlockSize},
    {offsetof(IvsAnalyseModuleEntry, filterExtra) + kAreaBlockSize, offsetof(IvsObjectFilter, byAreaValid),
     kExtraTailSize},
};
static_assert(offsetof(IvsAnalyseModuleEntry, nExcludeRegionCount) - offsetof(IvsAnalyseModuleEntry, wFilterFlag) ==
                  offsetof(IvsObjectFilter, filterGap) - offsetof(IvsObjectFilter, bySizeValid),
              "the module's size block matches the record's");
static_assert(offsetof(IvsAnalyseModuleEntry, filterGap) - offsetof(IvsAnalyseModuleEntry, nReferSizeCount) ==
                  offsetof(IvsObjectFilter, byMeasureValid),
              "the module's reference sizes match the record's size rectangles");
} // namespace

void InitRuleBuffer(IvsEventHandler* record, const IvsSplitCaps* caps)
{
    if (!record)
        return;
    std::memset(static_cast<void*>(record), 0, sizeof(*record));
    record->nRecordLatch = kRuleLatchSeconds;
    record->nAlarmOutLatch = kRuleLatchSeconds;
    record->nDejitter = kRuleDejitterSeconds;
    if (caps && caps->nModeCount > 0)
        record->nTourListSplitMode = caps->modes[0];
}

void InitTimeSections(IvsTimeSection* week, int days, int sectionsPerDay)
{
    if (!week)
        return;
    days = std::min(days, kIvsWeekDays);
    sectionsPerDay = std::min(sectionsPerDay, kIvsSectionsPerDay);
    for (int day = 0; day < days; ++day) {
        IvsTimeSection* sections = week + day * kIvsSectionsPerDay;
        for (int i = 0; i < sectionsPerDay; ++i) {
            sections[i] = IvsTimeSection();
            sections[i].nEndHour = 23;
            sections[i].nEndMinute = 59;
            sections[i].nEndSecond = 59;
        }
        if (sectionsPerDay > 0)
            sections[0].nEnable = 1;
    }
}

void CopyIntBlock(int32_t* first, int32_t* second, int count, bool firstToSecond)
{
    if (!first || !second || count <= 0)
        return;
    const size_t bytes = size_t(count) * 2 * sizeof(int32_t);
    if (firstToSecond)
        std::memmove(second, first, bytes);
    else
        std::memmove(first, second, bytes);
}

void WidenAlarmMessageCaps(const IvsEventHandlerCaps* in, AlarmMessageCaps* out)
{
    if (!in || !out)
        return;
    *out = AlarmMessageCaps();
    std::copy(in->words, in->words + kIvsEventHandlerShortWords, out->words);
    out->words[kIvsCapsMessage] = in->words[kIvsCapsAlarmOut];
}

void ModuleFilterToObjectFilter(const IvsAnalyseModuleEntry* module, IvsObjectFilter* out)
{
    if (!module || !out)
        return;
    const auto* from = reinterpret_cast<const unsigned char*>(module);
    auto* to = reinterpret_cast<unsigned char*>(out);
    for (const FilterRun& run : kFilterRuns)
        std::memcpy(to + run.filterOffset, from + run.moduleOffset, run.size);
}

void ObjectFilterToModuleFilter(const IvsObjectFilter* filter, IvsAnalyseModuleEntry* out)
{
    if (!filter || !out)
        return;
    const auto* from = reinterpret_cast<const unsigned char*>(filter);
    auto* to = reinterpret_cast<unsigned char*>(out);
    for (const FilterRun& run : kFilterRuns)
        std::memcpy(to + run.moduleOffset, from + run.filterOffset, run.size);
}

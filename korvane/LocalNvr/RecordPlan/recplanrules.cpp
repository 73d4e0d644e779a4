/*
 * Applies a drawn or erased time range to a week plan by taking each affected day apart and
 * building it anew. SplitDay turns the day's sections into one item list per kind, CutRange and
 * MergeItems change those lists, CombineItems folds equal times together, and ItemToSection writes
 * the result back if it fits. Merged items stay in their lists with bLive false, and the later
 * steps skip them. Nothing is kept between calls: the edit runs on a local copy of the week, which
 * reaches the caller only when every changed day fits.
 */
#include "LocalNvr/RecordPlan/recplanrules.h"

#include <algorithm>

namespace RecPlanRules {

namespace {

// Same order as the cases of KindBit and as the list indexes 1, 2 and 3 written out in ApplyRange;
// changing one alone files items under the wrong kind.
const int kKindBits[kRecPlanKinds] = {kBitRegular, kBitMotion, kBitAlarm, kBitMdAlarm, kBitSmart};

void SetTimes(RecPlanSection& section, int begin, int end)
{
    // Takes seconds of the day: 5400 is stored as 1:30:00, 86399 as 23:59:59.
    section.nBeginHour = begin / 3600;
    section.nBeginMinute = begin / 60 % 60;
    section.nBeginSecond = begin % 60;
    section.nEndHour = end / 3600;
    section.nEndMinute = end / 60 % 60;
    section.nEndSecond = end % 60;
}

bool ApplyRange(const RecPlanWeek& week, int nDay, const QList<int>& linkedDays, int nKind, int nBegin, int nEnd,
                bool draw, RecPlanWeek& out)
{
    // Editing a copy lets week and out be the same object and keeps out untouched when a later day
    // fails.
    RecPlanWeek work;
    CopyWeek(work, week);

    // Flags rather than a list of days, so a day named twice is changed once; days outside 0 to 6
    // are ignored.
    bool change[kRecPlanDays] = {};
    if (nDay >= 0 && nDay < kRecPlanDays)
        change[nDay] = true;
    for (int day : linkedDays) {
        if (day >= 0 && day < kRecPlanDays)
            change[day] = true;
    }
    const int kind = (nKind >= 0 && nKind < kRecPlanKinds) ? nKind : 0;
    const int bit = KindBit(kind);

    for (int day = 0; day < kRecPlanDays; ++day) {
        if (!change[day])
            continue;
        PlanItemList lists[kRecPlanKinds];
        SplitDay(work.stSections[day], lists);
        if (draw) {
            lists[kind].append(PlanItem{true, bit, nBegin, nEnd});
            // Motion or Alarm and their combination exclude each other over the same time.
            if (bit == kBitMotion || bit == kBitAlarm) {
                // Motion drawn from 3600 to 5400 over MD&Alarm from 0 to 7200 leaves MD&Alarm at 0
                // to 3600 and 5400 to 7200, so one stroke can turn one section into three.
                CutRange(lists[3], kBitMdAlarm, nBegin, nEnd);
            } else if (bit == kBitMdAlarm) {
                CutRange(lists[1], kBitMotion, nBegin, nEnd);
                CutRange(lists[2], kBitAlarm, nBegin, nEnd);
            }
            for (PlanItemList& list : lists)
                MergeItems(list);
        } else {
            // Touches this kind's list alone: erasing Alarm from a section with mask 6 keeps its
            // Regular time.
            CutRange(lists[kind], bit, nBegin, nEnd);
        }
        // Has to run before the limit is checked, because kinds with equal times share one
        // section.
        CombineItems(lists);
        // One day that overflows refuses the whole stroke, on every day.
        if (!ItemToSection(lists, work.stSections[day]))
            return false;
    }
    out = work;
    return true;
}

} // namespace

int KindBit(int nKind)
{
    switch (nKind) {
    case 1: return kBitMotion;
    case 2: return kBitAlarm;
    case 3: return kBitMdAlarm;
    case 4: return kBitSmart;
    default: return kBitRegular;
    }
}

int SectionBegin(const RecPlanSection& section)
{
    return section.nBeginHour * 3600 + section.nBeginMinute * 60 + section.nBeginSecond;
}

int SectionEnd(const RecPlanSection& section)
{
    return section.nEndHour * 3600 + section.nEndMinute * 60 + section.nEndSecond;
}

int AlignDown(int nSecond)
{
    const int s = std::min(nSecond, kLastSecond);
    return s / kHalfHour * kHalfHour;
}

int AlignUp(int nSecond)
{
    const int s = std::min(nSecond, kLastSecond);
    // A second exactly on the grid moves on a whole half hour: 1799 gives 1800, but 1800 gives
    // 3600.
    const int up = (s / kHalfHour + 1) * kHalfHour;
    return up >= 86400 ? kLastSecond : up;
}

EditMode UpdateEditMode(const RecPlanSection (&day)[kRecPlanSectionsPerDay], int nKind, int nSecond)
{
    const int bit = KindBit(nKind);
    for (const RecPlanSection& section : day) {
        if ((section.nKindMask & bit) && SectionBegin(section) <= nSecond && nSecond <= SectionEnd(section))
            return EditErase;
    }
    return EditDraw;
}

bool DrawRange(const RecPlanWeek& week, int nDay, const QList<int>& linkedDays, int nKind, int nBegin, int nEnd,
               RecPlanWeek& out)
{
    return ApplyRange(week, nDay, linkedDays, nKind, nBegin, nEnd, true, out);
}

bool EraseRange(const RecPlanWeek& week, int nDay, const QList<int>& linkedDays, int nKind, int nBegin, int nEnd,
                RecPlanWeek& out)
{
    return ApplyRange(week, nDay, linkedDays, nKind, nBegin, nEnd, false, out);
}

void CopySection(RecPlanSection& dst, const RecPlanSection& src)
{
    dst = src;
    // The NVR writes the end of the day as 24:00:00; the editors know no hour 24.
    if (dst.nBeginHour == 24) {
        dst.nBeginHour = 23;
        dst.nBeginMinute = 59;
        dst.nBeginSecond = 59;
    }
    // Left at 24:00:00, the end would count as 86400, and a cut up to kLastSecond would leave a
    // one-second rest.
    if (dst.nEndHour == 24) {
        dst.nEndHour = 23;
        dst.nEndMinute = 59;
        dst.nEndSecond = 59;
    }
}

void CopyDay(RecPlanSection (&dst)[kRecPlanSectionsPerDay], const RecPlanSection (&src)[kRecPlanSectionsPerDay])
{
    for (int n = 0; n < kRecPlanSectionsPerDay; ++n)
        CopySection(dst[n], src[n]);
}

void CopyWeek(RecPlanWeek& dst, const RecPlanWeek& src)
{
    for (int day = 0; day < kRecPlanDays; ++day)
        CopyDay(dst.stSections[day], src.stSections[day]);
}

void ClearSection(RecPlanSection& section)
{
    // The mask alone marks a section as unused. Its times still span the whole day, so readers
    // must test the mask first, as SplitDay and UpdateEditMode do.
    section.nKindMask = 0;
    SetTimes(section, 0, kLastSecond);
}

void SplitDay(const RecPlanSection (&day)[kRecPlanSectionsPerDay], PlanItemList (&lists)[kRecPlanKinds])
{
    for (PlanItemList& list : lists)
        list.clear();
    for (const RecPlanSection& section : day) {
        for (int kind = 0; kind < kRecPlanKinds; ++kind) {
            if (section.nKindMask & kKindBits[kind])
                lists[kind].append(PlanItem{true, kKindBits[kind], SectionBegin(section), SectionEnd(section)});
        }
    }
}

void CutRange(PlanItemList& list, int nKindBits, int nCutBegin, int nCutEnd)
{
    // Rests are kept apart during the scan because appending to the list could move its elements
    // while item still refers to one of them.
    PlanItemList rests;
    for (int n = 0; n < list.size();) {
        PlanItem& item = list[n];
        if (item.nBegin >= nCutBegin && item.nEnd <= nCutEnd) {
            list.removeAt(n);
            continue;
        }
        if (item.nEnd > nCutBegin && item.nEnd <= nCutEnd) {
            item.nEnd = nCutBegin;
        } else if (item.nBegin >= nCutBegin && item.nBegin < nCutEnd) {
            item.nBegin = nCutEnd;
        } else if (item.nBegin <= nCutBegin && item.nEnd >= nCutEnd) {
            // An item from 0 to 7200 cut by 1800 to 3600 ends at 1800 and leaves a rest from 3600
            // to 7200; the border seconds stay with the pieces.
            rests.append(PlanItem{true, nKindBits, nCutEnd, item.nEnd});
            item.nEnd = nCutBegin;
        }
        ++n;
    }
    list.append(rests);
}

void MergeItems(PlanItemList& list)
{
    for (int i = 0; i < list.size(); ++i) {
        for (int j = i + 1; j < list.size(); ++j) {
            PlanItem& a = list[i];
            PlanItem& b = list[j];
            // Both tests are strict, so items that share just a border second are merged too.
            const bool before = a.nBegin < b.nBegin && a.nEnd < b.nBegin;
            const bool after = a.nBegin > b.nEnd && a.nEnd > b.nEnd;
            if (before || after)
                continue;
            // The later item grows, so the outer loop meets it again with its new range. With 0 to
            // 3600, 7200 to 9000 and 3600 to 7200, the third first becomes 0 to 7200, then 0 to
            // 9000.
            b.nBegin = std::min(a.nBegin, b.nBegin);
            b.nEnd = std::max(a.nEnd, b.nEnd);
            a.bLive = false;
        }
    }
}

void CombineItems(PlanItemList (&lists)[kRecPlanKinds])
{
    for (int m = 0; m < kRecPlanKinds; ++m) {
        for (int n = m + 1; n < kRecPlanKinds; ++n) {
            for (PlanItem& x : lists[m]) {
                for (PlanItem& y : lists[n]) {
                    // Regular and Alarm, both from 0 to 3600, become one item with mask 6 in the
                    // Regular list; times that merely overlap stay separate.
                    if (x.bLive && y.bLive && x.nBegin == y.nBegin && x.nEnd == y.nEnd) {
                        x.nKindBits |= y.nKindBits;
                        y.bLive = false;
                    }
                }
            }
        }
    }
}

int LiveItemCount(const PlanItemList (&lists)[kRecPlanKinds])
{
    int count = 0;
    for (const PlanItemList& list : lists)
        count += static_cast<int>(std::count_if(list.begin(), list.end(), [](const PlanItem& i) { return i.bLive; }));
    return count;
}

bool ItemToSection(const PlanItemList (&lists)[kRecPlanKinds], RecPlanSection (&day)[kRecPlanSectionsPerDay])
{
    // Counted before the first write, since the loop below overwrites the day slot by slot.
    if (LiveItemCount(lists) > kRecPlanSectionsPerDay)
        return false;
    int slot = 0;
    for (const PlanItemList& list : lists) {
        for (const PlanItem& item : list) {
            if (!item.bLive)
                continue;
            // Slots fill up kind by kind, so a day's sections need not be in order of time.
            day[slot].nKindMask = item.nKindBits;
            SetTimes(day[slot], item.nBegin, item.nEnd);
            ++slot;
        }
    }
    for (; slot < kRecPlanSectionsPerDay; ++slot)
        ClearSection(day[slot]);
    return true;
}

} // namespace RecPlanRules

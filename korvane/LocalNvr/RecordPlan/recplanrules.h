#pragma once

#include <QList>

#include "LocalNvr/RecordPlan/recplansection.h"

// How strokes change a channel's week record plan: the half-hour grid, the choice between drawing and
// erasing, and drawing or erasing one kind's range on a day and its linked days with cutting, merging and
// combining of sections, never more than six a day. Plain data in, plain data out; the record plan page
// keeps the plans and shows the results.
namespace RecPlanRules {

enum EditMode { EditDraw = 0, EditErase = 1 };

// Kind bits of a section's mask, by kind index (the order of the page's check boxes and the bar rows).
constexpr int kBitRegular = 4;
constexpr int kBitMotion = 1;
constexpr int kBitAlarm = 2;
constexpr int kBitMdAlarm = 8;
constexpr int kBitSmart = 16;

constexpr int kLastSecond = 86399;
constexpr int kHalfHour = 1800;

// The working element of the range rules: one kind's time range on a day (seconds of the day).
struct PlanItem
{
    bool bLive = true;
    int nKindBits = 0;
    int nBegin = 0;
    int nEnd = 0;
};
using PlanItemList = QList<PlanItem>;

// Kind index 0 Regular, 1 Motion, 2 Alarm, 3 MD&Alarm, 4 Smart to its bit; anything else counts as Regular.
int KindBit(int nKind);

int SectionBegin(const RecPlanSection& section);
int SectionEnd(const RecPlanSection& section);

// Start and end of the half hour a second of the day lies in; the last half hour ends at 23:59:59.
int AlignDown(int nSecond);
int AlignUp(int nSecond);

// Erase when the second lies in a section of that kind on the day (both ends count), else draw.
EditMode UpdateEditMode(const RecPlanSection (&day)[kRecPlanSectionsPerDay], int nKind, int nSecond);

// Draws (erases) kind nKind from nBegin to nEnd on the stroked day and on the linked days. On success the
// changed week is written to out and true returned; when a day would need more than six sections nothing
// is written to out and false returned.
bool DrawRange(const RecPlanWeek& week, int nDay, const QList<int>& linkedDays, int nKind, int nBegin, int nEnd,
               RecPlanWeek& out);
bool EraseRange(const RecPlanWeek& week, int nDay, const QList<int>& linkedDays, int nKind, int nBegin, int nEnd,
                RecPlanWeek& out);

// Copies with the hour-24 rule: a begin or an end at hour 24 becomes 23:59:59.
void CopySection(RecPlanSection& dst, const RecPlanSection& src);
void CopyDay(RecPlanSection (&dst)[kRecPlanSectionsPerDay], const RecPlanSection (&src)[kRecPlanSectionsPerDay]);
void CopyWeek(RecPlanWeek& dst, const RecPlanWeek& src);
// Unused: mask 0, 00:00:00 to 23:59:59.
void ClearSection(RecPlanSection& section);

// The steps of a range, also used by the time section dialog for its own lists.
// One list per kind index; a section with several kind bits gives one item in each of their lists.
void SplitDay(const RecPlanSection (&day)[kRecPlanSectionsPerDay], PlanItemList (&lists)[kRecPlanKinds]);
// Removes [nCutBegin, nCutEnd] from a list; an item that spans the cut leaves its rest at the list's end.
void CutRange(PlanItemList& list, int nKindBits, int nCutBegin, int nCutEnd);
// Each group of overlapping or touching items ends as one live item, at the place of its last member.
void MergeItems(PlanItemList& list);
// Live items of different kinds with exactly the same times become one item with both kinds.
void CombineItems(PlanItemList (&lists)[kRecPlanKinds]);
// The live items, kind by kind, as the day's sections; the rest unused. False, with the day untouched,
// when there are more than six.
bool ItemToSection(const PlanItemList (&lists)[kRecPlanKinds], RecPlanSection (&day)[kRecPlanSectionsPerDay]);
// Number of live items over all lists.
int LiveItemCount(const PlanItemList (&lists)[kRecPlanKinds]);

} // namespace RecPlanRules

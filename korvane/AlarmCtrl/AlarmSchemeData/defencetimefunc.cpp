#include "AlarmCtrl/AlarmSchemeData/defencetimefunc.h"

#include <algorithm>

namespace DefenceTimeFunc {

int SnapBegin(int second)
{
    // Floor, also for a negative second read from an old file.
    int snapped = second / QuarterHour * QuarterHour;
    if (snapped > second)
        snapped -= QuarterHour;
    return std::min(snapped, LastSecond);
}

int SnapEnd(int second)
{
    int snapped = SnapBegin(second);
    if (snapped != second && second <= LastSecond)
        snapped += QuarterHour;
    return std::min(snapped, LastSecond);
}

void AddToCount(QMap<int, int>& counts, int begin, int end)
{
    counts[begin] += 1;
    counts[end] -= 1;
}

QList<int> UnionBoundaries(const QMap<int, int>& counts)
{
    QList<int> bounds;
    int sum = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (sum == 0) {
            bounds.append(it.key());
            sum += it.value();
            // A one-second period (begin equal to end) opens and closes at one key; keep it as it was
            // rather than leave a begin without its end.
            if (sum == 0)
                bounds.append(it.key());
        } else {
            sum += it.value();
            if (sum == 0)
                bounds.append(it.key());
        }
    }
    return bounds;
}

} // namespace DefenceTimeFunc

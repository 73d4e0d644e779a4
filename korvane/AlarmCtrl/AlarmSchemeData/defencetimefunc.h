#pragma once

#include <QList>
#include <QMap>

// Arithmetic of the week plan shared by the day bar and the time-section dialog: quarter-hour snapping and
// the union of periods by counting boundaries.
namespace DefenceTimeFunc {

constexpr int LastSecond = 86399;
constexpr int QuarterHour = 900;

// A begin floored to the quarter hour, capped at the last second of the day.
int SnapBegin(int second);
// An end raised to the next quarter hour unless it is on one, capped at the last second of the day.
int SnapEnd(int second);

// Adds one period to a boundary count map: +1 at its begin, -1 at its end.
void AddToCount(QMap<int, int>& counts, int begin, int end);

// Walks a boundary count map in ascending order and writes the boundaries of the union: a key reached while
// no period is open begins one, a key that closes the last open one ends it.
QList<int> UnionBoundaries(const QMap<int, int>& counts);

} // namespace DefenceTimeFunc

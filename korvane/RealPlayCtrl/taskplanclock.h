#pragma once

#include <functional>

#include <QDateTime>

// The local date and time as the plan players read it. Tests put a clock of their own in its place, so
// that they step time instead of waiting for it.
namespace TaskPlanClock {

QDateTime Now();
// Null gives the system clock back.
void SetSource(std::function<QDateTime()> source);

} // namespace TaskPlanClock

#include "RealPlayCtrl/taskplanclock.h"

namespace {
std::function<QDateTime()>& Source()
{
    static std::function<QDateTime()> source;
    return source;
}
} // namespace

namespace TaskPlanClock {

QDateTime Now()
{
    const std::function<QDateTime()>& source = Source();
    return source ? source() : QDateTime::currentDateTime();
}

void SetSource(std::function<QDateTime()> source)
{
    Source() = std::move(source);
}

} // namespace TaskPlanClock

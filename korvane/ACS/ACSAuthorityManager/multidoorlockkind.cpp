#include "ACS/ACSAuthorityManager/multidoorlockkind.h"

#include <QStringList>

namespace MultiDoorLockKind {

QString QueueCode(const Nexa::AcsMultiDoorQueue_t& queue)
{
    QString code;
    for (int32_t door : queue.vecDoorIndex)
        code += QString::number(door).rightJustified(2, QLatin1Char('0'), true);
    return code;
}

bool KindOfQueues(const std::vector<Nexa::AcsMultiDoorQueue_t>& queues, Kind& kind)
{
    if (queues.size() >= 3)
        return false;
    if (queues.size() == 2) {
        kind = Lock12And34;
        return true;
    }
    kind = Lock12;
    if (queues.empty())
        return true;
    const QString code = QueueCode(queues.front());
    if (code == QLatin1String("0304"))
        kind = Lock34;
    else if (code == QLatin1String("010203"))
        kind = Lock123;
    else if (code == QLatin1String("01020304"))
        kind = Lock1234;
    return true;
}

std::vector<Nexa::AcsMultiDoorQueue_t> QueuesOf(Kind kind, uint32_t ruleKey)
{
    std::vector<std::vector<int32_t>> doors;
    switch (kind) {
    case Lock12: doors = {{1, 2}}; break;
    case Lock34: doors = {{3, 4}}; break;
    case Lock12And34: doors = {{1, 2}, {3, 4}}; break;
    case Lock123: doors = {{1, 2, 3}}; break;
    case Lock1234: doors = {{1, 2, 3, 4}}; break;
    }
    std::vector<Nexa::AcsMultiDoorQueue_t> queues;
    for (const auto& numbers : doors) {
        Nexa::AcsMultiDoorQueue_t queue;
        queue.MultiDoorLockID = static_cast<int32_t>(ruleKey);
        // The controller takes each fixed kind as one lock of its own doors.
        queue.DoorCount = 1;
        queue.vecDoorIndex = numbers;
        queues.push_back(queue);
    }
    return queues;
}

} // namespace MultiDoorLockKind

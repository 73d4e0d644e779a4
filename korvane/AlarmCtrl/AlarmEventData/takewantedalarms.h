#pragma once

#include <vector>

#include <QHash>

#include "AlarmCtrl/AlarmEventData/alarmevent.h"

// Hands take() each alarm of a batch that wanted() accepts for its source and type, in order. The schemes
// wanted() reads do not change within a batch, so it is asked once for each source and type.
template <class Wanted, class Take>
void TakeWantedAlarms(const std::vector<AlarmEvent_t>& batch, Wanted wanted, Take take)
{
    QHash<AlarmEventKey_t, bool> answers;
    for (const AlarmEvent_t& event : batch) {
        auto it = answers.find(event.key);
        if (it == answers.end())
            it = answers.insert(event.key, wanted(event.key));
        if (it.value())
            take(event);
    }
}

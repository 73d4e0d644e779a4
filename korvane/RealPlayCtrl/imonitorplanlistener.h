#pragma once

// Told by the monitor-plan store after plans were changed and before they are written to the plan file.
// The store calls it without holding its lock.
class IMonitorPlanListener
{
public:
    virtual ~IMonitorPlanListener() = default;
    virtual void OnMonitorPlanChange() = 0;
};

#pragma once

// Told by the monitor-plan store after every successful change and load, before the plan file is
// written. The store holds no lock while it tells, so a listener may read the store.
class IMonitorPlanListener
{
public:
    virtual ~IMonitorPlanListener() = default;
    // The store ignores the result; implementations return 0.
    virtual int OnMonitorPlanChange() = 0;
};

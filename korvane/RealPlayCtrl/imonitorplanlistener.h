#pragma once

// Told by the monitor plan store, synchronously and in registration order, after each change of the plans
// and after a load. An implementation returns 0.
class IMonitorPlanListener
{
public:
    virtual ~IMonitorPlanListener() = default;
    virtual int OnMonitorPlanChange() = 0;
};

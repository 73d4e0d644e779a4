#pragma once

struct AlarmEvent_t;

// Receives alarms from the alarm hub, always on the GUI thread. A listener must not add or remove
// listeners from inside these calls. Results are ignored; implementations return 0.
class IAlarmEventListener
{
public:
    virtual int OnEventOccur(const AlarmEvent_t& event) = 0;
    virtual int OnEventDisappear(const AlarmEvent_t& event) = 0;

protected:
    ~IAlarmEventListener() = default;
};

// The same for access-control events.
class IACSAlarmEventListener
{
public:
    virtual int OnACSEventOccur(const AlarmEvent_t& event) = 0;
    virtual int OnACSEventDisappear(const AlarmEvent_t& event) = 0;

protected:
    ~IACSAlarmEventListener() = default;
};

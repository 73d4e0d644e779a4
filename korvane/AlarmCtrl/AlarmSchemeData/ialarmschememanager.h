#pragma once

// Told after the scheme store changed, on the thread that changed it and after the store's lock was
// released. A listener must not add or remove listeners from inside the call.
class IAlarmSchemeListener
{
public:
    virtual void OnAlarmSchemeChanged() = 0;

protected:
    ~IAlarmSchemeListener() = default;
};

// The alarm scheme store as the rest of the client sees it.
class IAlarmSchemeManager
{
public:
    virtual ~IAlarmSchemeManager() = default;
    // -1 for null; a listener is kept once.
    virtual int AddListener(IAlarmSchemeListener* listener) = 0;
    virtual int RemoveListener(IAlarmSchemeListener* listener) = 0;
};

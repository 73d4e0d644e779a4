#pragma once

#include <QList>

#include "AlarmCtrl/AlarmEventData/alarmeventkey.h"
#include "AlarmCtrl/AlarmSchemeData/alarmscheme.h"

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
    // The record that applies to an event: the key's own, or for the arm-mode types (48, 50, 51) the
    // device-wide record of the same device when there is one. -1, record untouched, when the key has none.
    virtual int GetAlarmSchemeByEvent(const AlarmEventKey_t& key, AlarmScheme_t* scheme) const = 0;
    // The linked video that applies to an event; a new record's (empty layout) when the key has none. 0.
    virtual int GetLinkVideoInfo(const AlarmEventKey_t& key, LinkVideoInfo_t* info) const = 0;
    // The key's linked outputs; -1, list untouched, when the key has no record.
    virtual int GetLinkAlarmOutList(const AlarmEventKey_t& key, QList<LinkAlarmOut_t>& outputs) const = 0;
    // Whether an alarm of the key is armed now.
    virtual bool IsAlarmArmed(const AlarmEventKey_t& key) const = 0;
    // -1 for null; a listener is kept once.
    virtual int AddListener(IAlarmSchemeListener* listener) = 0;
    virtual int RemoveListener(IAlarmSchemeListener* listener) = 0;
};

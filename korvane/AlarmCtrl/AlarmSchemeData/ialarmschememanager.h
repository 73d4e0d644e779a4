#pragma once

#include <QList>
#include <QMap>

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

// The alarm scheme store as the rest of the client sees it. Lookups may come from any thread.
class IAlarmSchemeManager
{
public:
    virtual ~IAlarmSchemeManager() = default;
    // The map becomes a copy of the store. 0.
    virtual int GetAllAlarmSchemes(QMap<AlarmEventKey_t, AlarmScheme_t>& schemes) const = 0;
    // A copy of the key's record; -1, record untouched, when the key has none.
    virtual int GetAlarmScheme(const AlarmEventKey_t& key, AlarmScheme_t& scheme) const = 0;
    // The record that applies to an event: the key's own, or for the arm-mode types (48, 50, 51) the
    // device-wide record of the same device when there is one. -1, record untouched, when the key has none.
    virtual int GetAlarmSchemeByEvent(const AlarmEventKey_t& key, AlarmScheme_t* scheme) const = 0;
    // The linked video that applies to an event; a new record's (empty layout) when the key has none. 0.
    virtual int GetLinkVideoInfo(const AlarmEventKey_t& key, LinkVideoInfo_t* info) const = 0;
    // The key's linked outputs; -1, list untouched, when the key has no record.
    virtual int GetLinkAlarmOutList(const AlarmEventKey_t& key, QList<LinkAlarmOut_t>& outputs) const = 0;
    // Stores one record (a record that is off leaves the store); an open record is written to the file at
    // once. 0.
    virtual int SetAlarmScheme(const AlarmEventKey_t& key, const AlarmScheme_t& scheme) = 0;
    // Replaces the whole store by the map, less the records that hold nothing and those of devices that are
    // gone, and saves it in the background. 0.
    virtual int ModifyAlarmScheme(const QMap<AlarmEventKey_t, AlarmScheme_t>& schemes) = 0;
    // Whether an alarm of the key is armed now.
    virtual bool IsAlarmArmed(const AlarmEventKey_t& key) const = 0;
    // -1 for null; a listener is kept once.
    virtual int AddListener(IAlarmSchemeListener* listener) = 0;
    virtual int RemoveListener(IAlarmSchemeListener* listener) = 0;
};

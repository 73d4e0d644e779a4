#pragma once

#include "meridlogic/meridlogicevents.h"

namespace MeridLogic {

// What a client registers with a logic module to hear from it. Both operations are called on the module's
// own thread, one event record at a time, and return 0. A receiver copies what it needs and hands it on
// (a queued Qt signal); it never blocks waiting for the GUI thread.
class IMeridLogicObserver
{
public:
    virtual int ResponseEvent(const LogicEvent* event) = 0;
    virtual int NotifyEvent(const LogicEvent* event) = 0;

protected:
    ~IMeridLogicObserver() = default;
};

// Base of every logic module.
class IMeridLogic
{
public:
    virtual int GetModuleNumber() const = 0;
    virtual const char* GetModuleName() const = 0;
    // Events reach the observer from the call on; after RemoveObserver returns none does (a delivery in
    // progress is waited for, unless RemoveObserver is called from inside it). 0 success, -1 for null or a
    // repeated add / an unknown remove.
    virtual int AddObserver(IMeridLogicObserver* observer) = 0;
    virtual int RemoveObserver(IMeridLogicObserver* observer) = 0;

protected:
    ~IMeridLogic() = default;
};

} // namespace MeridLogic

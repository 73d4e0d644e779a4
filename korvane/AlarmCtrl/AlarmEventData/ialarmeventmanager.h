#pragma once

namespace OrbSdk {
class IORBSDKEntity;
}

class IAlarmEventListener;

// The alarm hub as the rest of the client sees it.
class IAlarmEventManager
{
public:
    virtual ~IAlarmEventManager() = default;
    // 0 on success, -1 on failure.
    virtual int Init(OrbSdk::IORBSDKEntity* entity) = 0;
    // Always 0.
    virtual int UnInit() = 0;
    // -1 for a null listener, else 0.
    virtual int AddListener(IAlarmEventListener* listener) = 0;
    virtual int RemoveListener(IAlarmEventListener* listener) = 0;
};

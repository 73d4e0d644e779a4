#pragma once

#include <vector>

#include <QtGlobal>

namespace MeridLogic {
class IDeviceManager;
class IMeridLogicObserver;
class IVideoTalkManager;
} // namespace MeridLogic

// The client logic over the loaded simulated site for a test of the intercom module: started, the intercom
// module given the device manager and the observer registered, then the named site devices added and
// online, the n-th at addressPrefix + 10 * (n + 1). The destructor takes the observer off and ends the logic.
class TalkModuleLogic
{
public:
    TalkModuleLogic(MeridLogic::IMeridLogicObserver* observer, const char* addressPrefix,
                    const std::vector<const char*>& devices);
    ~TalkModuleLogic();
    TalkModuleLogic(const TalkModuleLogic&) = delete;
    TalkModuleLogic& operator=(const TalkModuleLogic&) = delete;

    static MeridLogic::IDeviceManager* Devices();
    static MeridLogic::IVideoTalkManager* Talk();

    // True when every device came online.
    bool Ready() const;
    // The id of the device added n-th.
    qint64 Id(int device) const { return m_ids.at(size_t(device)); }

private:
    MeridLogic::IMeridLogicObserver* m_observer;
    std::vector<qint64> m_ids;
};

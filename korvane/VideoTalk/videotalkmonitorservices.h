#pragma once

#include <functional>

class CWndSplitConfig;
class QObject;
class QPicAccessCtrl;
class QString;

namespace MeridLogic {
class IDeviceManager;
class IDevConfigManager;
class IVideoTalkManager;
}
namespace MeridModel {
class GroupTreeModel;
}
namespace Nexa {
class IIvsDrawComponent;
class IRecordAccessComponent;
class IRealStreamComponent;
class IRenderComponent;
class ITalkStreamComponent;
}
namespace OrbSdk {
class IORBSDKEntity;
}

// What the door-station monitoring page borrows from the application, taken once by the intercom module
// frame. Nothing here is owned by the page; a null member is a service the application did not create,
// and the page leaves out what needs it.
struct VideoTalkMonitorServices
{
    MeridLogic::IDeviceManager* deviceManager = nullptr;        // logic module 1
    MeridLogic::IDevConfigManager* devConfig = nullptr;      // logic module 2
    MeridLogic::IVideoTalkManager* videoTalk = nullptr;         // logic module 5
    OrbSdk::IORBSDKEntity* sdkEntity = nullptr;
    Nexa::IRenderComponent* render = nullptr;
    Nexa::IRealStreamComponent* realStream = nullptr;
    Nexa::ITalkStreamComponent* talkStream = nullptr;
    Nexa::IIvsDrawComponent* ivsDraw = nullptr;
    Nexa::IRecordAccessComponent* recordAccess = nullptr;       // null unless a record-access instance exists
    QPicAccessCtrl* picAccessCtrl = nullptr;
    CWndSplitConfig* splitStore = nullptr;
    MeridModel::GroupTreeModel* groupTreeModel = nullptr;
    // The application's call dialog: its SignalCloseAllAudio() switches every window's sound and talk off.
    QObject* callDialog = nullptr;
    // Desktop notifications (title, text, kind); unset, none.
    std::function<void(const QString&, const QString&, int)> notify;
};

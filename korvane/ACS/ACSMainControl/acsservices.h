#pragma once

#include <functional>

class QString;

namespace Cardix {
class CardIssuer;
}
namespace MeridLogic {
class IAccessControl;
class IDeviceManager;
}
namespace MeridModel {
class ACSTreeModelExpand;
class ACSUserDataManager;
class GroupTreeModel;
}
namespace Nexa {
class CQueryComponent;
class IIvsDrawComponent;
class IRecordAccessComponent;
class IRealStreamComponent;
class IRenderComponent;
class ITalkStreamComponent;
}
namespace OrbSdk {
class IORBSDKDevConfig;
class IORBSDKEntity;
}
class ACSEventIntake;
class AlarmEventManager;
class CWndSplitConfig;
class QPicAccessCtrl;
class RightManagerAnalyse;

// What the access-control module borrows from the application: taken once by whoever creates the module
// frame and handed down to its pages. Nothing here is owned by the pages; a null member is a service the
// application did not create, and the page leaves out what needs it.
struct ACSServices
{
    MeridLogic::IDeviceManager* deviceManager = nullptr;
    MeridLogic::IAccessControl* accessControl = nullptr;
    OrbSdk::IORBSDKEntity* sdkEntity = nullptr;
    Nexa::IIvsDrawComponent* ivsDraw = nullptr;
    Nexa::IRenderComponent* render = nullptr;
    Nexa::IRealStreamComponent* realStream = nullptr;
    Nexa::ITalkStreamComponent* talkStream = nullptr;
    Nexa::CQueryComponent* query = nullptr;
    Nexa::IRecordAccessComponent* recordAccess = nullptr;   // null unless a record-access instance exists
    QPicAccessCtrl* picAccessCtrl = nullptr;
    RightManagerAnalyse* rightManager = nullptr;
    AlarmEventManager* alarmHub = nullptr;
    // Event list: persons of card numbers
    MeridModel::ACSUserDataManager* personStore = nullptr;
    // The application's access-control event intake, which stores the events from the login on; unset, a
    // console takes the hub's events itself while it lives.
    ACSEventIntake* eventIntake = nullptr;
    // Event intake: the desktop notifications (title, text, kind); unset, none.
    std::function<void(const QString&, const QString&, int)> notify;
    // --- console trees ---
    MeridModel::ACSTreeModelExpand* treeExpand = nullptr;
    // --- video windows ---
    CWndSplitConfig* splitStore = nullptr;
    // --- linked video: the application's shared device tree ---
    MeridModel::GroupTreeModel* groupTreeModel = nullptr;
    // --- desk card issuer ---
    Cardix::CardIssuer* cardIssuer = nullptr;
    // --- holiday and time-zone pages: straight downloads to gate lanes ---
    OrbSdk::IORBSDKDevConfig* sdkDevConfig = nullptr;
};

#pragma once

#include <functional>

class QString;

namespace MeridLogic {
class IDeviceManager;
class IVideoTalkManager;
}
namespace MeridModel {
class GroupTreeModel;
}

// What an intercom record query page (alarms, calls, unlocks) borrows from the application; nothing here
// is owned by the page. A page without the intercom logic module queries nothing; without the device
// manager it names no device.
struct VideoTalkRecordQueryServices
{
    MeridLogic::IDeviceManager* deviceManager = nullptr;     // logic module 1: device names
    MeridLogic::IVideoTalkManager* videoTalk = nullptr;      // logic module 5: the records
    MeridModel::GroupTreeModel* groupTreeModel = nullptr;    // the device picker's tree
    // Desktop notifications (title, text, kind); unset, none are shown.
    std::function<void(const QString&, const QString&, int)> notify;
};

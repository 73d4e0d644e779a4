#pragma once

#include <functional>

class QString;
class VideoTalkCommunicateDialog;

namespace MeridLogic {
class IDeviceManager;
class IVideoTalkManager;
}
namespace MeridModel {
class GroupTreeModel;
}

// What the intercom page borrows from the application, handed to it once at construction. Nothing here is
// owned by the page; a null member is a service the application did not create, and the page leaves out
// what needs it.
struct VideoTalkIntercomServices
{
    MeridLogic::IDeviceManager* deviceManager = nullptr;   // logic module 1
    MeridLogic::IVideoTalkManager* videoTalk = nullptr;    // logic module 5
    MeridModel::GroupTreeModel* groupTreeModel = nullptr;  // the application's group tree over the devices
    // The application's one call dialog, which runs every call and shout the page starts.
    VideoTalkCommunicateDialog* callDialog = nullptr;
    // Desktop notifications (title, text, kind); unset, none are shown.
    std::function<void(const QString&, const QString&, int)> notify;
};

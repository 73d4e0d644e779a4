#pragma once

#include "VideoTalk/videotalkservices.h"

class CWndSplitConfig;
class QObject;

namespace MeridModel {
class GroupTreeModel;
}

// What the door-station monitoring page borrows from the application, taken once by the intercom module
// frame.
struct VideoTalkMonitorServices : VideoTalkServices
{
    CWndSplitConfig* splitStore = nullptr;
    MeridModel::GroupTreeModel* groupTreeModel = nullptr;
    // The application's call dialog: its SignalCloseAllAudio() switches every window's sound and talk off.
    QObject* callDialog = nullptr;
};

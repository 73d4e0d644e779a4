#pragma once

namespace MeridLogic {
class IDeviceManager;
class IVideoTalkManager;
}
namespace Cardix {
class CardIssuer;
}

// What the resident store borrows from the application; none of it is owned. Any of them may be null
// (tests, or a start-up that failed): the store then does without that part.
struct VideoTalkPersonServices
{
    MeridLogic::IDeviceManager* deviceManager = nullptr;
    MeridLogic::IVideoTalkManager* videoTalk = nullptr;
    Cardix::CardIssuer* cardIssuer = nullptr;
};

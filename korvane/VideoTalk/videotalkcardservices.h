#pragma once

#include <functional>

#include <QString>

namespace MeridLogic {
class IVideoTalkManager;
}

// What the address-book card view borrows from its page; none is owned. Without the intercom module a
// card keeps an edited name or phone on screen only; without a notifier a refusal stays silent.
struct VideoTalkCardServices
{
    MeridLogic::IVideoTalkManager* videoTalk = nullptr;
    // Desktop notification: title, content, kind (1 text only).
    std::function<void(const QString&, const QString&, int)> notify;
};

#pragma once

#include <functional>

#include <QMap>

#include "AlarmCtrl/AlarmEventData/alarmevent.h"
#include "AlarmCtrl/AlarmSchemeData/alarmscheme.h"

class QRealPlayCtrl;
namespace MeridLogic {
class IDeviceManager;
}
namespace Nexa {
class IPtzComponent;
}

// The windows of an event pop-up's video area that play a scheme's linked video (the alarm pop-up's and the
// access-control one's): the link each window shows and how long it has left to play. Opening a window
// starts its link (the map or the live video, the dome turned to its preset) and its time; the owner's timer
// counts the times down.
class LinkedVideoWindows
{
public:
    LinkedVideoWindows() = default;
    void SetVideoArea(QRealPlayCtrl* video) { m_video = video; }

    // 0 opened, -1 refused (window, device manager, duration or switch), -2 the device is offline.
    // keepSamePlaying: the same link still playing in the window keeps playing and only its time starts
    // again. event: what a map the link opens is told of.
    int Open(int wnd, const LinkVideoChannel_t& link, bool force, bool keepSamePlaying,
             MeridLogic::IDeviceManager* devices, Nexa::IPtzComponent* ptz, const AlarmEvent_t& event);
    // Stops the window's video and its time; false when the video area has no such window.
    bool Close(int wnd);
    // The window keeps its link, switched off, with no time.
    void KeepStopped(int wnd, const LinkVideoChannel_t& link);
    // The window drops its link and its time.
    void Forget(int wnd);
    // One tick of ms on every playing window; expired is called for each window whose time runs out now.
    void Tick(int ms, const std::function<void(int)>& expired);

    const QMap<int, LinkVideoChannel_t>& Links() const { return m_links; }
    const QMap<int, int>& RemainMs() const { return m_remainMs; }

private:
    QRealPlayCtrl* m_video = nullptr;
    QMap<int, LinkVideoChannel_t> m_links;
    QMap<int, int> m_remainMs;
};

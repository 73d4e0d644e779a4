/*
 * Plays linked video in the windows of a video area and counts down how long each may stay. Open
 * stores the link and its remaining milliseconds under the window index, Tick takes time off and
 * reports a window that runs out, and Close stops the picture and sets the time to 0. A remaining
 * time of 0 or less means the window is not playing. Tick closes nothing itself: that is left to
 * its callback.
 */
#include "AlarmCtrl/AlarmLinks/linkedvideowindows.h"

#include <QList>

#include "AlarmCtrl/AlarmEventData/ialarmeventlistener.h"
#include "Emap/qemapview.h"
#include "RealPlayCtrl/qrealplayctrl.h"
#include "RealPlayCtrl/wndplayinfo.h"
#include "meridlogic/idevicemanager.h"
#include "nexa/tiltorptz.h"

namespace {
constexpr int kEmapStream = -2;
// The dome's step before it is sent to a preset.
constexpr int kPtzBeforePreset = 4;
} // namespace

int LinkedVideoWindows::Open(int wnd, const LinkVideoChannel_t& link, bool force, bool keepSamePlaying,
                             MeridLogic::IDeviceManager* devices, Nexa::IPtzComponent* ptz, const AlarmEvent_t& event)
{
    if (m_video == nullptr || wnd < 0 || wnd >= m_video->GetWndCount() || !devices || link.Time <= 0 ||
        (!force && !link.bOpen))
        return -1;
    bool same = false;
    const auto stored = m_links.constFind(wnd);
    if (stored == m_links.constEnd()) {
        m_remainMs.insert(wnd, 0);
    } else {
        // Compared before the insert below overwrites the stored link. A changed duration or
        // switch still counts as the same link.
        same = stored->strLinkDevID == link.strLinkDevID && stored->StreamType == link.StreamType &&
               stored->Preposition == link.Preposition;
    }
    m_links.insert(wnd, link);
    if (!(keepSamePlaying && same && m_remainMs.value(wnd) > 0)) {
        m_video->CloseVideo(wnd, true);
        // The first "$" field is the map's number for an e-map and the device's number otherwise:
        // "12$1$0" gives 12.
        const qint64 firstField = link.strLinkDevID.section(QLatin1Char('$'), 0, 0).toLongLong();
        if (link.StreamType == kEmapStream) {
            m_video->OpenEmap(firstField, wnd, false);
            // The map the event opened shows that event.
            WndPlayInfo_t record;
            if (!force && m_video->QueryWndPlayInfo(wnd, &record) == 0 && record.pEmapView != nullptr)
                static_cast<IAlarmEventListener*>(record.pEmapView)->OnEventOccur(event);
        } else {
            if (!devices->IsDeviceOnline(firstField))
                return -2;
            const QByteArray id = link.strLinkDevID.toUtf8();
            m_video->OpenVideo(1, id.constData(), link.StreamType, wnd, false, false, true, -1, -1);
            // The preset is sent only when the step before it returned 0 or more.
            if (link.StreamType != 0 && link.Preposition > 0 && ptz &&
                ptz->PtzControl(id.constData(), kPtzBeforePreset) >= 0)
                ptz->GotoPrePoint(id.constData(), link.Preposition, "");
        }
    }
    m_remainMs.insert(wnd, link.Time * 1000);
    return 0;
}

bool LinkedVideoWindows::Close(int wnd)
{
    if (m_video == nullptr || wnd < 0 || wnd >= m_video->GetWndCount())
        return false;
    m_video->CloseVideo(wnd, true);
    const auto remain = m_remainMs.find(wnd);
    if (remain != m_remainMs.end())
        remain.value() = 0;
    return true;
}

void LinkedVideoWindows::KeepStopped(int wnd, const LinkVideoChannel_t& link)
{
    m_links.insert(wnd, link);
    m_remainMs.insert(wnd, 0);
}

void LinkedVideoWindows::Forget(int wnd)
{
    m_links.remove(wnd);
    m_remainMs.remove(wnd);
}

void LinkedVideoWindows::Tick(int ms, const std::function<void(int)>& expired)
{
    // A copy of the keys, so the callback may change the maps through Close or Forget.
    const QList<int> windows = m_remainMs.keys();
    for (const int wnd : windows) {
        int& remain = m_remainMs[wnd];
        if (remain <= 0)
            continue;
        remain -= ms;
        // With 500 left and a tick of 1000 the rest is -500; later ticks skip the window, so it is
        // reported once.
        if (remain <= 0)
            expired(wnd);
    }
}

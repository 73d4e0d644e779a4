/*
 * Controls playback of a port and paints ports that show a recorded session. The control calls
 * mostly just set fields such as paused, stepping, pendingSteps and speedStep; PaintRecordPort
 * reads them on its next run and decides how many frames to take from the session's queue. A taken
 * picture goes to ShowRecorded, which updates the surface and the reported time. PaintRecordPort
 * also sends pause and resume notices that keep the queue between two marks. Ports with a file
 * pass speed, pause and buffer resets on to it.
 */
#include "nexa/lumarendercomponent.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <cmath>

#include <QDateTime>
#include <QImage>

namespace Nexa {

int CRenderComponentImp::GetPlayedTime(int port, int* year, int* month, int* day, int* hour, int* minute, int* second)
{
    Port* entry = Find(port);
    // kNoPlayedTime covers an unknown port, a missing output pointer and a port that has shown
    // nothing with a time yet.
    if (!entry || entry->shownTimeMs <= 0 || !year || !month || !day || !hour || !minute || !second)
        return kNoPlayedTime;
    const QDateTime time = QDateTime::fromMSecsSinceEpoch(entry->shownTimeMs);
    *year = time.date().year();
    *month = time.date().month();
    *day = time.date().day();
    *hour = time.time().hour();
    *minute = time.time().minute();
    *second = time.time().second();
    // The fields above are local time, while the return value is whole seconds since the epoch:
    // 1700000000500 ms returns 1700000000.
    return int(entry->shownTimeMs / 1000);
}

// Also ends a pause or frame stepping and drops frames still owed, so play goes on at once at
// single speed. flowPaused is left alone: PaintRecordPort sends the resume when the queue has run
// low.
int CRenderComponentImp::NormalSpeed(int port)
{
    Port* entry = Find(port);
    if (!entry)
        return -1;
    if (entry->file)
        entry->file->NormalSpeed();
    entry->speedStep = 0;
    entry->paused = false;
    entry->stepping = false;
    entry->pendingSteps = 0;
    entry->dueFrames = 0;
    return 0;
}

int CRenderComponentImp::Stop(int port)
{
    Port* entry = Find(port);
    if (!entry)
        return -1;
    entry->started = false;
    UpdateTimer();
    return 0;
}

int CRenderComponentImp::StepOneFrame(int port)
{
    Port* entry = Find(port);
    if (!entry)
        return -1;
    // stepping keeps the port from running on after the step, until RequestPause(false) or
    // NormalSpeed clears it. Steps are counted, so two calls before the next paint move two
    // frames.
    entry->stepping = true;
    ++entry->pendingSteps;
    WakeNow();
    return 0;
}

int CRenderComponentImp::EnableReverseRender(int port, int on)
{
    Port* entry = Find(port);
    if (!entry)
        return -1;
    entry->reverseRender = on != 0;
    return 0;
}

int CRenderComponentImp::ResetBuffer(int port)
{
    Port* entry = Find(port);
    if (!entry)
        return -1;
    if (entry->file)
        entry->file->ResetBuffer();
    entry->dueFrames = 0;
    entry->pendingSteps = 0;
    // Zero makes the next paint measure no elapsed time, so time before the reset is not played.
    entry->tickNs = 0;
    return 0;
}

int CRenderComponentImp::SetStreamOpenCallback(int port, RenderStreamOpenCallback callback, void* user)
{
    Port* entry = Find(port);
    if (!entry)
        return -1;
    entry->openCallback = callback;
    entry->openUser = user;
    // Makes ShowRecorded report the session again with its next picture, even if the previous
    // callback was already told of it.
    entry->openReported = -1;
    IssueCallbackToken(*entry);
    return 0;
}

int CRenderComponentImp::SetFileIndexCallback(int port)
{
    Port* entry = Find(port);
    if (!entry)
        return -1;
    entry->fileIndex = true;
    return 0;
}

int CRenderComponentImp::SetIvsDrawerEx(int port, void* portDrawer, void* ivsComponent)
{
    Port* entry = Find(port);
    if (!entry)
        return -1;
    entry->portDrawer = portDrawer;
    entry->portDrawerIvs = ivsComponent;
    return 0;
}

int CRenderComponentImp::SetVolume(int port, int volume)
{
    Port* entry = Find(port);
    if (!entry || volume < 0 || volume > 65535)
        return -1;
    entry->volume = volume;
    return 0;
}

// Zero is also the answer for an unknown or parked port, so it does not prove that the volume was
// set to 0.
int CRenderComponentImp::GetVolume(int port) const
{
    const auto it = m_ports.find(port);
    return it == m_ports.end() || it->second.parked ? 0 : it->second.volume;
}

int CRenderComponentImp::RequestPause(int port, bool pause)
{
    Port* entry = Find(port);
    if (!entry)
        return -1;
    if (entry->file) {
        // A file has no session to hold back: its clock alone stops.
        entry->file->SetPaused(pause);
        entry->paused = pause;
        return 0;
    }
    entry->paused = pause;
    // Kept equal to the pause sent below, so that PaintRecordPort does not send the same notice a
    // second time.
    entry->flowPaused = pause;
    if (!pause) {
        entry->stepping = false;
        entry->pendingSteps = 0;
    }
    // Without this, the time spent paused would count as played time at the next paint.
    entry->tickNs = 0;
    PostPause(port, pause);
    return 0;
}

// The step is a power of two from -4 to 4, so speeds run from 1/16 to 16. A change past the end is
// refused, not clamped: at step 3, adding 2 returns -1 and leaves 3.
int CRenderComponentImp::ChangeStep(int port, int by)
{
    Port* entry = Find(port);
    if (entry && entry->file)
        return entry->file->ChangeStep(by) ? 0 : -1;
    if (!entry || entry->speedStep + by < -4 || entry->speedStep + by > 4)
        return -1;
    entry->speedStep += by;
    return 0;
}

// Paints soon: a frame step shows at once, not at the next tick.
void CRenderComponentImp::WakeNow()
{
    // An active timer is left to run out, since starting it again would push the paint back with
    // each quick step.
    if (m_wakeTimer && !m_wakeTimer->isActive())
        m_wakeTimer->start();
}

bool CRenderComponentImp::IsRecordSession(long session) const
{
    std::lock_guard<std::shared_mutex> lock(m_frameMutex);
    const auto it = m_latest.find(session);
    return it != m_latest.end() && it->second.pictures != nullptr;
}

// A port bound to a recorded session moves its clock (or follows its group's) and shows the picture the
// clock stands at: drawn once, when it changes.
void CRenderComponentImp::PaintRecordPort(int portNumber, Port& port, int64_t nowNs)
{
    const auto groupIt = m_groups.find(port.syncGroup);
    const SyncGroup* group = groupIt == m_groups.end() ? nullptr : &groupIt->second;
    std::shared_ptr<IRecordPictureSource> pictures;
    int64_t shownMs = 0;
    int64_t taken = 0;
    int64_t held = 0;
    bool ended = false;
    bool fisheye = false;
    {
        // The lock covers the queue and the copies taken from it. The picture is fetched and shown
        // after it is released, and the shared_ptr copy keeps the source alive until then.
        std::lock_guard<std::shared_mutex> lock(m_frameMutex);
        const auto it = m_latest.find(port.session);
        if (it == m_latest.end())
            return;
        Latest& latest = it->second;
        if (latest.restarts != port.restarts) {
            // The session started over: what the port owed or was asked belongs to the old data.
            port.restarts = latest.restarts;
            port.shownInPass = false;
            port.dataOver = false;
            port.dueFrames = 0;
            port.pendingSteps = 0;
        }
        const double elapsedMs = port.tickNs > 0 ? (nowNs - port.tickNs) / 1e6 : 0.0;
        port.tickNs = nowNs;
        // The branches are in order of priority. A group with a time decides alone; otherwise the
        // first picture of a pass is shown even when paused, then requested steps, then the port's
        // own clock. That first picture gives a new group its starting time and uses up one
        // waiting step.
        if (group && group->hasTime) {
            taken = latest.queue.TakeUntil(group->timeMs, group->reverse, &shownMs);
        } else if (!port.shownInPass) {
            taken = latest.queue.Take(1, &shownMs);
            if (taken > 0 && port.pendingSteps > 0)
                --port.pendingSteps;
        } else if (port.pendingSteps > 0) {
            taken = latest.queue.Take(port.pendingSteps, &shownMs);
            // Steps the queue could not serve stay pending until more data arrives.
            port.pendingSteps -= taken;
        } else if (!port.paused && !port.stepping && !group) {
            // Fractions of a frame are carried over. At speedStep 1, a wait of 1.3 frame lengths
            // owes 2.6 frames: two are taken and 0.6 remains. If the queue held just one, 1.6
            // would remain and be cut to 1.0 below.
            port.dueFrames += elapsedMs * std::pow(2.0, port.speedStep) / double(RECORD_FRAME_MS);
            taken = latest.queue.Take(int64_t(port.dueFrames), &shownMs);
            port.dueFrames -= double(taken);
            // Time spent waiting for data is not made up for afterwards.
            if (latest.queue.Empty())
                port.dueFrames = std::min(port.dueFrames, 1.0);
        }
        held = latest.queue.Count();
        ended = latest.ended;
        fisheye = latest.fisheye;
        pictures = latest.pictures;
    }
    if (taken > 0 && pictures)
        ShowRecorded(portNumber, port, pictures->Picture(shownMs), shownMs, fisheye);

    const int64_t heldMs = held * RECORD_FRAME_MS;
    // Delivery is held at the high mark and resumed at the low one; the gap between them avoids a
    // notice at every paint. An ended session is not resumed, as it has no more to send.
    if (!port.flowPaused && heldMs >= PLAYBACK_BUFFER_HIGH_MS) {
        port.flowPaused = true;
        PostPause(portNumber, true);
    } else if (port.flowPaused && (!port.paused || port.pendingSteps > 0) && !ended &&
               heldMs <= PLAYBACK_BUFFER_LOW_MS) {
        // Frame steps of a paused port need data as much as play does.
        port.flowPaused = false;
        PostPause(portNumber, false);
    }
    // dataOver limits this to one notice per pass; a restart of the session clears it.
    if (ended && held == 0 && !port.dataOver) {
        port.dataOver = true;
        Notify(RENDER_NOTIFY_DATA_OVER, portNumber, 1);   // 1: everything rendered
    }
}

void CRenderComponentImp::ShowRecorded(int portNumber, Port& port, const QImage& frame, int64_t timeMs, bool fisheye)
{
    // From here on the port's own clock may run, and a sync group may take its time from this
    // port.
    port.shownInPass = true;
    port.shownTimeMs = timeMs;
    ++port.shownSequence;
    if (port.surface)
        port.surface->SetFrame(frame);
    AnnounceFrame(portNumber, port, frame, true);
    if (port.openCallback && port.openReported != port.session) {
        // Marked before posting, so later pictures of the same session do not report it again. The
        // callback and its user pointer are copied, so a later change does not alter a report
        // already posted.
        port.openReported = port.session;
        const RenderStreamOpenCallback callback = port.openCallback;
        void* user = port.openUser;
        PostPortCallback(port, [callback, portNumber, user]() { callback(portNumber, user); });
    }
    if (fisheye)
        ReportFisheyeDecoded(portNumber, port);
}

void CRenderComponentImp::PostPause(int portNumber, bool pause)
{
    Notify(RENDER_NOTIFY_PAUSE, portNumber, pause ? 1 : 0);
}

} // namespace Nexa

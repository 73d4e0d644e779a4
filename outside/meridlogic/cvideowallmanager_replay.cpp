#include "meridlogic/cvideowallmanager.h"

#include <algorithm>
#include <chrono>

#include <QDateTime>
#include <QTime>

#include "meridlogic/meridlogicevents.h"
#include "sim/simrecords.h"

// Playback on wall windows: the decoder plays the recordings of the window's source channel; the module
// keeps, per replay, what was searched and where the play stands. The recorded periods follow the
// simulated site's record schedule of that channel.

namespace MeridLogic {

namespace {

constexpr int64_t kDayMs = 86400000;
constexpr int64_t kFrameMs = 40;  // one step: a frame at 25 frames per second

int64_t SteadyMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// The module's record type bit of a site record kind; 0 for kinds a wall window does not play.
int32_t RecordTypeBit(int kind)
{
    switch (kind) {
    case 0: return 1;
    case 1: return 16;
    case 2: return 8;
    default: return 0;
    }
}

bool ValidSpeed(float speed)
{
    return speed >= 0.125f && speed <= 8.0f;
}

} // namespace

CVideoWallManager::Replay* CVideoWallManager::FindReplayLocked(int64_t deviceId, int64_t handle)
{
    const auto it = m_replays.find(handle);
    if (it == m_replays.end() || it->second.deviceId != deviceId)
        return nullptr;
    return &it->second;
}

int64_t CVideoWallManager::ReplayTimeLocked(Replay& replay)
{
    if (replay.status != 4)
        return replay.anchorMs;
    const int64_t elapsed = SteadyMs() - replay.anchorSteadyMs;
    int64_t now = replay.anchorMs + static_cast<int64_t>(static_cast<double>(elapsed) * replay.speed);
    if (now >= replay.condition.iEndTime) {
        // Played to the end of what was searched: the decoder stops there.
        now = replay.condition.iEndTime;
        replay.status = 2;
        replay.anchorMs = now;
    }
    return now;
}

void CVideoWallManager::ReanchorLocked(Replay& replay)
{
    replay.anchorMs = ReplayTimeLocked(replay);
    replay.anchorSteadyMs = SteadyMs();
}

void CVideoWallManager::AnswerReplay(int64_t deviceId, int64_t handle, int32_t eventId, bool ok, int64_t payload)
{
    auto event = ObserverHub::Make<VideoWallReplayEvent>();
    event->m_deviceId = deviceId;
    event->m_replayId = handle;
    event->m_time = payload;
    Answer(event, eventId, ok);
}

void CVideoWallManager::AnswerReplayValue(int64_t deviceId, int64_t handle, int32_t eventId, bool ok, int32_t value)
{
    auto event = ObserverHub::Make<VideoWallReplayEvent>();
    event->m_deviceId = deviceId;
    event->m_replayId = handle;
    event->m_value = value;
    Answer(event, eventId, ok);
}

void CVideoWallManager::AnswerReplaySpeed(int64_t deviceId, int64_t handle, bool ok, float speed)
{
    auto event = ObserverHub::Make<VideoWallReplayEvent>();
    event->m_deviceId = deviceId;
    event->m_replayId = handle;
    event->m_speed = speed;
    Answer(event, EventVideoWallReplaySpeedReported, ok);
}

void CVideoWallManager::ChangeReplay(int64_t deviceId, int64_t handle, int32_t eventId,
                                     const std::function<bool(Replay&)>& change)
{
    bool ok = false;
    {
        std::lock_guard<std::recursive_mutex> lock(m_wallMutex);
        Replay* replay = FindReplayLocked(deviceId, handle);
        ok = replay && change(*replay);
    }
    AnswerReplay(deviceId, handle, eventId, ok);
}

int CVideoWallManager::GetReplayInstance(int64_t deviceId, const std::string& screen, int windowId)
{
    const DeviceCheck check = Check(deviceId);
    auto event = WindowEvent<VideoWallReplayInstanceEvent>(deviceId, screen, windowId);
    bool ok = false;
    {
        std::lock_guard<std::recursive_mutex> lock(m_wallMutex);
        const Window* window = ReadyWindowLocked(deviceId, check, screen, windowId);
        // Only a window switched to playback has a replay; it keeps the same one while it stays there.
        if (window && window->workMode == 2) {
            for (const auto& entry : m_replays) {
                const Replay& replay = entry.second;
                if (replay.deviceId == deviceId && replay.screen == screen && replay.windowId == windowId)
                    event->m_handle = entry.first;
            }
            if (event->m_handle == 0) {
                Replay replay;
                replay.deviceId = deviceId;
                replay.screen = screen;
                replay.windowId = windowId;
                event->m_handle = m_nextReplayHandle++;
                m_replays[event->m_handle] = replay;
            }
            ok = true;
        }
    }
    Answer(event, EventVideoWallReplayInstance, ok);
    return 0;
}

int CVideoWallManager::OpenReplay(int64_t deviceId, int64_t handle, const VideoWallReplayCondition_t* condition)
{
    const DeviceCheck check = Check(deviceId);
    bool ok = false;
    {
        std::lock_guard<std::recursive_mutex> lock(m_wallMutex);
        Replay* replay = FindReplayLocked(deviceId, handle);
        const Window* window = replay ? ReadyWindowLocked(deviceId, check, replay->screen, replay->windowId) : nullptr;
        // One day at most, and a window that shows a source whose recordings can be fetched.
        const bool rangeOk = condition && condition->iBeginTime < condition->iEndTime
            && condition->iEndTime - condition->iBeginTime <= kDayMs;
        if (window && window->workMode == 2 && rangeOk && window->info.stSource.bValid
            && window->info.stSource.iChannel >= 0) {
            replay->condition = *condition;
            replay->channel = window->info.stSource.iChannel;
            replay->opened = true;
            replay->status = 3;
            replay->speed = 1.0f;
            replay->anchorMs = condition->iBeginTime;
            replay->anchorSteadyMs = SteadyMs();
            ok = true;
        }
    }
    AnswerReplay(deviceId, handle, EventVideoWallReplayOpened, ok);
    return 0;
}

int CVideoWallManager::GetReplayList(int64_t deviceId, int64_t handle)
{
    auto event = ObserverHub::Make<VideoWallReplayListEvent>();
    event->m_deviceId = deviceId;
    event->m_replayId = handle;
    bool ok = false;
    {
        std::lock_guard<std::recursive_mutex> lock(m_wallMutex);
        const Replay* replay = FindReplayLocked(deviceId, handle);
        if (replay && replay->opened) {
            const int64_t begin = replay->condition.iBeginTime / 1000;
            const int64_t end = replay->condition.iEndTime / 1000;
            // Only what has been recorded by now is listed.
            for (const Sim::RecordSpan& span : Sim::RecordedBetween(replay->channel, begin, end, Sim::DeviceNowSecs(0))) {
                const int32_t bit = RecordTypeBit(span.type);
                if (bit == 0 || (replay->condition.iRecordType & bit) == 0)
                    continue;
                const QTime from = QDateTime::fromSecsSinceEpoch(std::max(span.startSecs, begin)).time();
                const QTime to = QDateTime::fromSecsSinceEpoch(std::min(span.endSecs, end)).time();
                VideoWallReplayList_t period;
                period.iRecordType = bit;
                period.iStartHour = from.hour();
                period.iStartMinute = from.minute();
                period.iStartSecond = from.second();
                period.iEndHour = to.hour();
                period.iEndMinute = to.minute();
                period.iEndSecond = to.second();
                event->m_listData.push_back(period);
            }
            ok = true;
        }
    }
    Answer(event, EventVideoWallReplayListReported, ok);
    return 0;
}

int CVideoWallManager::StartReplay(int64_t deviceId, int64_t handle)
{
    ChangeReplay(deviceId, handle, EventVideoWallReplayStarted, [this](Replay& replay) {
        if (!replay.opened)
            return false;
        ReanchorLocked(replay);
        // From a stop or the end it plays the searched range from its beginning.
        if (replay.status == 3 || replay.status == 2)
            replay.anchorMs = replay.condition.iBeginTime;
        replay.status = 4;
        return true;
    });
    return 0;
}

int CVideoWallManager::StopReplay(int64_t deviceId, int64_t handle)
{
    ChangeReplay(deviceId, handle, EventVideoWallReplayStopped, [](Replay& replay) {
        if (!replay.opened)
            return false;
        replay.status = 3;
        replay.anchorMs = replay.condition.iBeginTime;
        return true;
    });
    return 0;
}

int CVideoWallManager::PauseReplay(int64_t deviceId, int64_t handle)
{
    ChangeReplay(deviceId, handle, EventVideoWallReplaySuspended, [this](Replay& replay) {
        if (!replay.opened)
            return false;
        ReanchorLocked(replay);
        if (replay.status != 4)
            return false;
        replay.status = 5;
        return true;
    });
    return 0;
}

int CVideoWallManager::ResumeReplay(int64_t deviceId, int64_t handle)
{
    ChangeReplay(deviceId, handle, EventVideoWallReplayResumed, [](Replay& replay) {
        if (!replay.opened || replay.status != 5)
            return false;
        replay.status = 4;
        replay.anchorSteadyMs = SteadyMs();
        return true;
    });
    return 0;
}

int CVideoWallManager::SeekReplay(int64_t deviceId, int64_t handle, int64_t timeMs)
{
    ChangeReplay(deviceId, handle, EventVideoWallReplaySeeked, [timeMs](Replay& replay) {
        if (!replay.opened || timeMs < replay.condition.iBeginTime || timeMs > replay.condition.iEndTime)
            return false;
        // A seek on a stopped replay starts it at that time; a paused one stays paused there.
        if (replay.status != 5)
            replay.status = 4;
        replay.anchorMs = timeMs;
        replay.anchorSteadyMs = SteadyMs();
        return true;
    });
    return 0;
}

int CVideoWallManager::StepReplay(int64_t deviceId, int64_t handle, int steps)
{
    ChangeReplay(deviceId, handle, EventVideoWallReplayStepped, [this, steps](Replay& replay) {
        if (!replay.opened || steps <= 0)
            return false;
        ReanchorLocked(replay);
        if (replay.status != 4 && replay.status != 5)
            return false;
        replay.status = 5;
        replay.anchorMs = std::min(replay.condition.iEndTime, replay.anchorMs + steps * kFrameMs);
        return true;
    });
    return 0;
}

int CVideoWallManager::GetReplayTime(int64_t deviceId, int64_t handle)
{
    bool ok = false;
    int64_t time = 0;
    {
        std::lock_guard<std::recursive_mutex> lock(m_wallMutex);
        Replay* replay = FindReplayLocked(deviceId, handle);
        if (replay && replay->opened) {
            time = ReplayTimeLocked(*replay);
            ok = true;
        }
    }
    AnswerReplay(deviceId, handle, EventVideoWallReplayTimeReported, ok, time);
    return 0;
}

int CVideoWallManager::GetReplayStatus(int64_t deviceId, int64_t handle)
{
    bool ok = false;
    int status = 0;
    {
        std::lock_guard<std::recursive_mutex> lock(m_wallMutex);
        Replay* replay = FindReplayLocked(deviceId, handle);
        if (replay) {
            ReplayTimeLocked(*replay);
            status = replay->status;
            ok = true;
        }
    }
    AnswerReplayValue(deviceId, handle, EventVideoWallReplayStatusReported, ok, status);
    return 0;
}

int CVideoWallManager::GetReplaySpeed(int64_t deviceId, int64_t handle)
{
    bool ok = false;
    float speed = 1.0f;
    {
        std::lock_guard<std::recursive_mutex> lock(m_wallMutex);
        if (const Replay* replay = FindReplayLocked(deviceId, handle)) {
            speed = replay->speed;
            ok = true;
        }
    }
    AnswerReplaySpeed(deviceId, handle, ok, speed);
    return 0;
}

int CVideoWallManager::SetReplaySpeed(int64_t deviceId, int64_t handle, float speed)
{
    ChangeReplay(deviceId, handle, EventVideoWallReplaySpeedSet, [this, speed](Replay& replay) {
        if (!ValidSpeed(speed))
            return false;
        ReanchorLocked(replay);
        replay.speed = speed;
        return true;
    });
    return 0;
}

int CVideoWallManager::GetReplayVolume(int64_t deviceId, int64_t handle)
{
    bool ok = false;
    int volume = 0;
    {
        std::lock_guard<std::recursive_mutex> lock(m_wallMutex);
        if (const Replay* replay = FindReplayLocked(deviceId, handle)) {
            volume = replay->volume;
            ok = true;
        }
    }
    AnswerReplayValue(deviceId, handle, EventVideoWallReplayVolumeReported, ok, volume);
    return 0;
}

int CVideoWallManager::SetReplayVolume(int64_t deviceId, int64_t handle, int volume)
{
    ChangeReplay(deviceId, handle, EventVideoWallReplayVolumeSet, [volume](Replay& replay) {
        if (volume < 0 || volume > 100)
            return false;
        replay.volume = volume;
        return true;
    });
    return 0;
}

bool CVideoWallManager::GetReplayCondition(int64_t handle, VideoWallReplayCondition_t* condition)
{
    std::lock_guard<std::recursive_mutex> lock(m_wallMutex);
    const auto it = m_replays.find(handle);
    if (it == m_replays.end() || !it->second.opened || !condition)
        return false;
    *condition = it->second.condition;
    return true;
}

} // namespace MeridLogic

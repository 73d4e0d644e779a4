#include "VideoWall/playbackmanager.h"

#include "VideoWall/videowallmetatypes.h"
#include "meridlogic/ilogicmodules.h"
#include "meridlogic/meridlogicevents.h"
#include "qtalclientapp.h"

PlayBackManager::PlayBackManager(QObject* parent)
    : QObject(parent)
{
    RegisterVideoWallMetaTypes();
    if (MeridLogic::IVideoWallManager* module = TalClientApp().m_pVideoWallManager)
        module->AddObserver(this);
}

PlayBackManager::~PlayBackManager()
{
    if (MeridLogic::IVideoWallManager* module = TalClientApp().m_pVideoWallManager)
        module->RemoveObserver(this);
}

int PlayBackManager::ResponseEvent(const MeridLogic::LogicEvent* event)
{
    using namespace MeridLogic;
    if (!event)
        return 0;
    const int result = event->m_result;
    const int id = event->m_eventId;
    if (id == EventVideoWallReplayInstance) {
        const auto* e = static_cast<const VideoWallReplayInstanceEvent*>(event);
        emit SignalGetReplayInstance(result, e->m_deviceId, QString::fromUtf8(e->m_compositeId.c_str()), e->m_windowId,
                                     e->m_handle);
        return 0;
    }
    if (id == EventVideoWallReplayListReported) {
        const auto* e = static_cast<const VideoWallReplayListEvent*>(event);
        std::vector<VideoWallReplayList_t> list;
        if (result == 0 && e->m_list)
            list = *e->m_list;
        emit SignalGetReplayList(result, e->m_deviceId, e->m_replayId, list);
        return 0;
    }
    const auto* e = static_cast<const VideoWallReplayEvent*>(event);
    switch (id) {
    case EventVideoWallReplayOpened: emit SignalOpenReplay(result, e->m_deviceId, e->m_replayId); break;
    case EventVideoWallReplayStarted: emit SignalReplayOperate(result, e->m_deviceId, e->m_replayId, 0); break;
    case EventVideoWallReplayStopped: emit SignalReplayOperate(result, e->m_deviceId, e->m_replayId, 1); break;
    case EventVideoWallReplaySuspended: emit SignalReplayOperate(result, e->m_deviceId, e->m_replayId, 2); break;
    case EventVideoWallReplayResumed: emit SignalReplayOperate(result, e->m_deviceId, e->m_replayId, 3); break;
    case EventVideoWallReplaySeeked: emit SignalSeekReplay(result, e->m_deviceId, e->m_replayId); break;
    case EventVideoWallReplayStepped: emit SignalStepReplay(result, e->m_deviceId, e->m_replayId); break;
    case EventVideoWallReplayTimeReported:
        emit SignallGetReplayTime(result, e->m_deviceId, e->m_replayId, e->m_time);
        break;
    case EventVideoWallReplayStatusReported:
        emit SignallGetReplayStatus(result, e->m_deviceId, e->m_replayId, e->m_value);
        break;
    case EventVideoWallReplaySpeedReported:
        emit SignallGetReplaySpeed(result, e->m_deviceId, e->m_replayId, e->m_speed);
        break;
    case EventVideoWallReplaySpeedSet: emit SignalSetReplaySpeed(result, e->m_deviceId, e->m_replayId); break;
    case EventVideoWallReplayVolumeReported:
        emit SignalGetReplayVolume(result, e->m_deviceId, e->m_replayId, e->m_value);
        break;
    case EventVideoWallReplayVolumeSet: emit SignalSetReplayVolume(result, e->m_deviceId, e->m_replayId); break;
    default: break;
    }
    return 0;
}

int PlayBackManager::NotifyEvent(const MeridLogic::LogicEvent* event)
{
    (void)event;
    return 0;
}

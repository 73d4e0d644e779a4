#pragma once

#include <cstdint>
#include <vector>
#include <QMetaType>

#include "meridlogic/videowallrecords.h"

Q_DECLARE_METATYPE(MeridLogic::VideoWallSource_t)
Q_DECLARE_METATYPE(MeridLogic::VideoWallRect_t)
Q_DECLARE_METATYPE(MeridLogic::VideoWallSingleWall_t)
Q_DECLARE_METATYPE(std::vector<int>)
Q_DECLARE_METATYPE(std::vector<MeridLogic::VideoWallSource_t>)
Q_DECLARE_METATYPE(std::vector<MeridLogic::VideoWallWindow_t>)
Q_DECLARE_METATYPE(std::vector<MeridLogic::VideoWallScene_t>)
Q_DECLARE_METATYPE(std::vector<MeridLogic::VideoWallLayoutStatus_t>)
Q_DECLARE_METATYPE(std::vector<MeridLogic::VideoWallZOrder_t>)
Q_DECLARE_METATYPE(std::vector<MeridLogic::VideoWallReplayList_t>)

// Registers the video-wall record types under the names the queued signals carry them by. Idempotent.
void RegisterVideoWallMetaTypes();

/*
 * Registers the three record list types with Qt under namespace-qualified names, because a queued
 * connection looks up an argument's type by the name in the signature.
 */
#include "meridlogic/videotalkhistorymetatypes.h"

#include <vector>

#include <QMetaType>

#include "meridlogic/videotalkhistoryrecords.h"

namespace MeridLogic {

void RegisterVideoTalkRecordMetaTypes()
{
    qRegisterMetaType<std::vector<VideoTalkAlarmInfo_t>>("std::vector<MeridLogic::VideoTalkAlarmInfo_t>");
    qRegisterMetaType<std::vector<VideoTalkLogInfo_t>>("std::vector<MeridLogic::VideoTalkLogInfo_t>");
    qRegisterMetaType<std::vector<VideoTalkUnlockInfo_t>>("std::vector<MeridLogic::VideoTalkUnlockInfo_t>");
}

} // namespace MeridLogic

#pragma once

// The lists of intercom records (videotalkhistoryrecords.h) travel in queued Qt signals under the names
// their signal and slot signatures spell: "std::vector<MeridLogic::VideoTalkAlarmInfo_t>",
// "std::vector<MeridLogic::VideoTalkLogInfo_t>" and "std::vector<MeridLogic::VideoTalkUnlockInfo_t>".
// Registers the three names; calling it again does no harm.
namespace MeridLogic {

void RegisterVideoTalkRecordMetaTypes();

} // namespace MeridLogic

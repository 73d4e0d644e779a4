#include "VideoWall/videowallmetatypes.h"

void RegisterVideoWallMetaTypes()
{
    qRegisterMetaType<int64_t>("int64_t");
    qRegisterMetaType<MeridLogic::VideoWallSource_t>("MeridLogic::VideoWallSource_t");
    qRegisterMetaType<MeridLogic::VideoWallRect_t>("MeridLogic::VideoWallRect_t");
    qRegisterMetaType<MeridLogic::VideoWallSingleWall_t>("MeridLogic::VideoWallSingleWall_t");
    qRegisterMetaType<std::vector<int>>("std::vector<int>");
    qRegisterMetaType<std::vector<MeridLogic::VideoWallSource_t>>("std::vector<MeridLogic::VideoWallSource_t>");
    qRegisterMetaType<std::vector<MeridLogic::VideoWallWindow_t>>("std::vector<MeridLogic::VideoWallWindow_t>");
    qRegisterMetaType<std::vector<MeridLogic::VideoWallScene_t>>("std::vector<MeridLogic::VideoWallScene_t>");
    qRegisterMetaType<std::vector<MeridLogic::VideoWallLayoutStatus_t>>(
        "std::vector<MeridLogic::VideoWallLayoutStatus_t>");
    qRegisterMetaType<std::vector<MeridLogic::VideoWallZOrder_t>>("std::vector<MeridLogic::VideoWallZOrder_t>");
    qRegisterMetaType<std::vector<MeridLogic::VideoWallReplayList_t>>(
        "std::vector<MeridLogic::VideoWallReplayList_t>");
}

#include "VideoTalk/CardManager/videotalkpersondatamanage.h"

VideoTalkPersonDataManage* VideoTalkPersonDataManage::s_instance = nullptr;

VideoTalkPersonDataManage::VideoTalkPersonDataManage() = default;
VideoTalkPersonDataManage::~VideoTalkPersonDataManage() = default;

VideoTalkPersonDataManage* VideoTalkPersonDataManage::GetInstance()
{
    if (!s_instance)
        s_instance = new VideoTalkPersonDataManage();
    return s_instance;
}

void VideoTalkPersonDataManage::DestroyInstance()
{
    delete s_instance;
    s_instance = nullptr;
}

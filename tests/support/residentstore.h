#pragma once

#include "VideoTalk/CardManager/videotalkpersondatamanage.h"

// The process's resident store for one test: created with the given services, released at the end.
class ResidentStore
{
public:
    explicit ResidentStore(const VideoTalkPersonServices& services)
        : m_store(VideoTalkPersonDataManage::Instance(services))
    {
    }
    ~ResidentStore() { VideoTalkPersonDataManage::ReleaseInstance(); }
    ResidentStore(const ResidentStore&) = delete;
    ResidentStore& operator=(const ResidentStore&) = delete;

    VideoTalkPersonDataManage* operator->() const { return m_store; }
    VideoTalkPersonDataManage* Get() const { return m_store; }

private:
    VideoTalkPersonDataManage* m_store;
};

#pragma once

#include <QObject>

// The intercom residents and their cards, one object per process.
class VideoTalkPersonDataManage : public QObject
{
    Q_OBJECT
public:
    // Created on the first call (no parent); never null.
    static VideoTalkPersonDataManage* GetInstance();
    static void DestroyInstance();

private:
    VideoTalkPersonDataManage();
    ~VideoTalkPersonDataManage() override;

    static VideoTalkPersonDataManage* s_instance;
};

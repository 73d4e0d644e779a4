#pragma once

#include <memory>

#include <QDateTime>
#include <QMap>
#include <QtTest>

#include "AlarmCtrl/AlarmEventData/alarmevent.h"
#include "AlarmCtrl/AlarmEventData/alarmeventmanager.h"
#include "AlarmCtrl/AlarmLinks/fakeschemes.h"
#include "RealPlayCtrl/monitorpagefixture.h"
#include "meridlogic/idevice.h"
#include "meridlogic/ilogicmodules.h"
#include "meridlogic/meridlogic.h"
#include "qtalclientapp.h"

// The key links the channels, each in a window of its own, with the record option.
inline void LinkRecorded(FakeSchemes& schemes, const AlarmEventKey_t& key, const QList<QByteArray>& channels,
                         int streamType, int seconds, int preset = -1)
{
    LinkVideoInfo_t info = schemes.video.value(key);
    for (const QByteArray& channel : channels) {
        LinkVideoChannel_t link = Link(QString::fromUtf8(channel), seconds, true, streamType);
        link.bRecord = true;
        link.Preposition = preset;
        info.mapLinkVideo.insert(info.mapLinkVideo.size(), link);
    }
    schemes.video[key] = info;
}

// The live-view components over the site's recorder ("Lobby Recorder", online) with the device
// configuration manager, the record path "Rec" in the configuration folder, an alarm hub that is not
// started, a scheme store of the test's own, and a clock the test moves.
struct RecordLinkFixture
{
    MonitorPageFixture page;
    QSharedPointer<AlarmEventManager> hub;
    QSharedPointer<FakeSchemes> schemes{new FakeSchemes};
    QDateTime now = QDateTime::currentDateTime();

    bool Start()
    {
        if (!page.Start())
            return false;
        TalClientApp().m_pDevConfigManager =
            dynamic_cast<MeridLogic::IDevConfigManager*>(MeridLogic::MeridLogic::Instance()->GetLogicMdl(2));
        AlarmEventManager::CreateInstance();
        hub = AlarmEventManager::GetInstance();
        return hub && TalClientApp().m_pDevConfigManager;
    }

    ~RecordLinkFixture()
    {
        hub.reset();
        AlarmEventManager::DestroyInstance();
        TalClientApp().m_pDevConfigManager = nullptr;
    }

    std::function<QDateTime()> Clock()
    {
        return [this] { return now; };
    }

    qint64 Recorder() const { return page.recorder; }
    QByteArray Channel(int number) const { return page.Channel(number); }

    // An alarm of the recorder's channel at the clock's time.
    AlarmEvent_t Alarm(int type, int number = 1) const
    {
        AlarmEvent_t alarm;
        alarm.key = AlarmEventKey_t(QStringLiteral("%1$1$0$%2").arg(page.recorder).arg(number), type);
        alarm.strChannelText = QStringLiteral("%1$1$0$%2").arg(page.recorder).arg(number);
        alarm.nStatus = 1;
        alarm.dtAlarmTime = now;
        return alarm;
    }

    // The site's "Entrance Bullet" camera online under the name, its first channel named too; its id, or -1.
    qint64 AddCamera(const char* deviceName, const char* channelName)
    {
        const qint64 id = page.live->AddOnlineDevice(deviceName, "192.168.1.64", "KVC4B0002", 1);
        if (id < 0)
            return -1;
        MeridLogic::IDevice* device = LivePlayFixture::Devices()->GetDevice(id);
        if (!device)
            return -1;
        MeridLogic::IChannel* channel = device->GetChannel(1, 0);
        const int64_t channelId = channel ? channel->GetId() : -1;
        if (channel)
            channel->Release();
        device->Release();
        return channelId >= 0 && LivePlayFixture::Devices()->SetChannelName(channelId, channelName) == 0 ? id : -1;
    }
};

/*
 * Builds and tears down one simulated installation per test, so that a download list can fetch
 * recordings from a simulated recorder. Reports from the download component reach the fake page,
 * which posts them to the list as queued calls, so the list changes state only while the test's
 * event loop runs. The constructor logs the recorder in, chains the components and then joins list
 * and page; the destructor starts with the list. Tests queue work through QueueSpan, which stores
 * the time segments with the list before it adds the task that needs them.
 */
#pragma once

#include <atomic>
#include <functional>
#include <memory>

#include <QtTest>

#include "PlayBackCtrl/DownLoad/cplaybackdownloadlistdlg.h"
#include "PlayBackCtrl/DownLoad/downloadlistowner.h"
#include "System/qsystem.h"
#include "lxgui/lxmessagenotify.h"
#include "lxgui/lxsingleton.h"
#include "meridlogic/idevicemanager.h"
#include "meridlogic/meridlogic.h"
#include "nexa/lumarender.h"
#include "nexa/repliocomponents.h"
#include "orbsdk/orbsdkfactory.h"
#include "qtalclientapp.h"
#include "sim/simrecords.h"
#include "support/korvanetestenv.h"
#include "support/noticetexts.h"
#include "support/simsitefixture.h"

// The record page as the download list sees it: its listener hands the component's reports to the list,
// queued to the GUI thread, and it consents to every redownload (counting the questions).
class FakeRecordPage : public DownloadListOwner, public Nexa::IDownloadListener
{
public:
    Nexa::IDownloadListener* GetDownloadListener() override { return this; }
    bool CheckPlaybackingByTime(const QString&) override
    {
        ++confirmations;
        return true;
    }
    int OnDownloadResult(int result, int command, int id, Nexa::IDownloadListener* listener) override
    {
        if (listener != this)
            return -1;
        // A failure is passed on for whatever command it belongs to, a success for command 82
        // alone; other successes are acknowledged with 0 and go no further. The slot is found by
        // name at run time, so the Q_ARG types must match its parameters exactly.
        if (result != 0 || command == 82)
            QMetaObject::invokeMethod(list, "OnRequestDownloadResponse", Qt::QueuedConnection,
                                      Q_ARG(long, result), Q_ARG(long, id));
        return 0;
    }
    int OnDownloadProgress(int percent, int64_t kb, int id, Nexa::IDownloadListener* listener) override
    {
        if (listener != this)
            return -1;
        if (beforeProgress)
            beforeProgress(percent);
        QMetaObject::invokeMethod(list, "OnDownLoadProgressNotify", Qt::QueuedConnection, Q_ARG(long, percent),
                                  Q_ARG(long, long(int32_t(kb))), Q_ARG(long, id));
        return 0;
    }
    int OnCancelDownload(int, int64_t, int, Nexa::IDownloadListener*) override { return 0; }
    int OnReDownLoadResult(int, int, Nexa::IDownloadListener*) override { return 0; }

    int confirmations = 0;
    QObject* list = nullptr;   // set before any download starts
    // Runs on the component's thread before a progress report is queued to the list, so that what it queues
    // itself reaches the list first.
    std::function<void(int percent)> beforeProgress;
};

// One test's installation: the default site's recorder logged in through the device logic module (which the
// watchdog asks whether the device is online), the download component over the SDK entity, a render component
// for conversions, and a download list with MaxDownloadNum 2 owned by a fake record page. The watchdog's clock
// is the test's.
class DownloadListFixture
{
public:
    static constexpr const char* kSerial = "KVN16A0001";

    DownloadListFixture()
    {
        QDir::setCurrent(env.ProgramDir());
        OrbSdk::ORBSDKFactory::SetConfigPath(env.ConfigDir().toLocal8Bit().constData());
        entity = OrbSdk::ORBSDKFactory::CreateSDKEntity();
        MeridLogic::MeridLogic::Instance()->Init(entity, "key");
        TalClientApp().m_pDeviceManager = Devices();
        // Login completes in the background, hence the wait. The id is taken only if exactly one
        // device exists and it came online; otherwise deviceId stays -1 and the test's init()
        // fails on it.
        if (Devices()->AddDevice(1, "Recorder", "192.168.1.108", 37777, "admin", "Admin@1234", 1, 0) == 0) {
            std::vector<int64_t> ids;
            Devices()->GetAllDevices(ids);
            if (ids.size() == 1 && QTest::qWaitFor([&] { return Devices()->IsDeviceOnline(ids[0]); }, KorvaneTest::WaitMs(5000)))
                deviceId = ids[0];
        }
        // The components form a chain: the query gets the entity, playback gets the entity and the
        // query, and the download component gets playback.
        query.SetPSdkPlayBack(entity);
        Nexa::IPlaybackComponent* playback = playbackInstance.CreatePlaybackInstance();
        playback->Init(entity, &query);
        download = downloadInstance.CreateDownloadInstance();
        download->Init(playback);
        // Twenty times the recording's own byte rate: a 20-second span takes about one second.
        // Tests that must catch a transfer half-way lower it.
        download->SetTransferRate(20 * Sim::RecordBytesPerSecond());

        QSystem::GetInstance()->m_SystemConfig.MaxDownloadNum = 2;
        list.reset(new CPlayBackDownLoadlistDlg);
        render = renderInstance.CreateRenderInstance();
        list->SetComponents(download, render);
        list->SetOwnerPage(&page);
        list->SetClock([this] { return now.load(); });
        // Must be set before a task is queued, because the page's callbacks use the pointer
        // without checking it.
        page.list = list.get();
        Notices()->ClearHistory();
    }

    ~DownloadListFixture()
    {
        // The list goes first, while the page and the components it was given still exist.
        list.reset();
        download->UnInit();
        TalClientApp().m_pDeviceManager = nullptr;
        MeridLogic::MeridLogic::UnInstance();
        OrbSdk::ORBSDKFactory::ReleaseSDKEntity(entity);
        // The simulated site is shared by the whole process, so a recorder that a test took
        // offline has to come back for the next test.
        Sim::Site::Instance()->SetOnline(kSerial, true);
        QSystem::DestroyInstance();
    }

    static MeridLogic::IDeviceManager* Devices()
    {
        return dynamic_cast<MeridLogic::IDeviceManager*>(MeridLogic::MeridLogic::Instance()->GetLogicMdl(1));
    }
    static LXGUI::LXMessageNotify* Notices() { return LXGUI::LXSingleton<LXGUI::LXMessageNotify>::Instance(); }
    QStringList NoticeTexts() const { return ::NoticeTexts(); }

    std::string ChannelId(int number) const
    {
        // Device 1, channel 3 gives "1$1$0$3".
        return std::to_string(deviceId) + "$1$0$" + std::to_string(number);
    }

    // Queues channel number's recorded segments (seconds since 1970) as one by-time task into name.
    Nexa::PlayBackCtrl_DownLoad_InfoPtr QueueSpan(int number, const std::vector<std::pair<qint64, qint64>>& segments,
                                                  const QString& name, int format = 0)
    {
        const auto local = [](qint64 secs) {
            const QDateTime at = QDateTime::fromSecsSinceEpoch(secs);
            return Nexa::TalRecordTime{at.date().year(), at.date().month(), at.date().day(),
                                       at.time().hour(), at.time().minute(), at.time().second()};
        };
        Nexa::TalRecordFile entry;
        entry.nChannel = number;
        // Needs at least one segment, in time order: the entry runs from the first start to the
        // last end, gaps included. Segments 10-14 and 30-36 give an entry of 10-36.
        entry.stStartTime = local(segments.front().first);
        entry.stEndTime = local(segments.back().second);
        ClipDownloadPlan request;
        request.strChannelId = ChannelId(number);
        for (const auto& segment : segments) {
            request.vecBeginTimes.push_back(segment.first);
            request.vecEndTimes.push_back(segment.second);
            request.vecTypes.push_back(0);
            // Only recorded seconds count towards the size, so 10-14 and 30-36 add up to ten
            // seconds, not 26. Each segment is cut to whole kilobytes before it is added.
            entry.nFileSizeKb += uint32_t((segment.second - segment.first) * Sim::RecordBytesPerSecond() / 1024);
        }
        request.nCount = int(segments.size());
        const std::string path = Path(name).toStdString();
        const Nexa::RecordfileInfoPtr record = Nexa::RecordfileInfoPtr::Create(ChannelId(number), 0, &entry);
        auto task = Nexa::PlayBackCtrl_DownLoad_InfoPtr::Create(0, path, record.get(), -1, "");
        task->nFormat = format;
        // The key comes from the task, so it can be filled in only now; all segments share it
        // because they go into one file.
        request.vecFileKeys.assign(segments.size(), task->MakeFileKey());
        task->nState = Nexa::DOWNLOAD_TASK_WAITING;
        // The segments are stored before the task is added, so they are in place when the list
        // comes to start it.
        list->SetTimeSpanRequest(task, request);
        list->AddTimeSpanTask(task);
        return task;
    }

    QString Path(const QString& name) const { return env.ConfigDir() + QStringLiteral("/") + name; }

    // An hour of channel number, a week ago, recorded whole.
    static qint64 WholeHour(int number)
    {
        // Searches forward from 168 hours ago, in hours aligned to the epoch, and ends only at an
        // hour that one record fills completely. The result depends on the current time, so
        // callers keep it rather than ask twice.
        for (qint64 hour = QDateTime::currentSecsSinceEpoch() / 3600 - 7 * 24;; ++hour) {
            const auto spans = Sim::RecordsBetween(number, hour * 3600, hour * 3600 + 3600);
            if (spans.size() == 1 && spans[0].endSecs - spans[0].startSecs == 3600)
                return hour * 3600;
        }
    }

    // Declared first, so the environment and the site exist before the constructor's body runs and
    // are destroyed after the other members.
    KorvaneTestEnv env;
    SimSiteFixture site;
    OrbSdk::IORBSDKEntity* entity = nullptr;
    qint64 deviceId = -1;
    Nexa::CQueryComponent query;
    Nexa::CPlaybackInstance playbackInstance;
    Nexa::CDownloadInstance downloadInstance;
    Nexa::IDownloadComponent* download = nullptr;
    Nexa::CRenderInstance renderInstance;
    Nexa::IRenderComponent* render = nullptr;
    FakeRecordPage page;
    // Stands still until a test adds to it, so a ten-second stall can be tested without waiting
    // ten seconds.
    std::atomic<int64_t> now{1700000000};
    std::unique_ptr<CPlayBackDownLoadlistDlg> list;
};

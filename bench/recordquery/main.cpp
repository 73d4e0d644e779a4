// Record query and seek on the device record page: a simulated recorder holds a year of records on 16
// channels; for spans of 1, 7, 31 and 366 days all 16 channels are queried through the query component into
// the playback host and its record page, then window 0 is moved by the time bar 20 times. Beside each figure
// stands its baseline, the recorder's own part of the work without the client around it, and the ratio of
// the two. The processors of a virtual machine differ in speed from one another and from one moment to the
// next, so each span's query and its baseline are taken in pairs, one right after the other (which of the two
// comes first alternates), R times; the query component's thread, where the recorder makes its answer in
// both, and the page's thread with the threads it fills a long answer on are kept to the same five
// processors, chosen at the start. One key=value line per figure:
//   query_to_shown_ms_<days>d  the query sent until the record tiles are listed and the time bar painted,
//                              the median of its R repeats
//   query_baseline_ms_<days>d  the same query sent to a subscriber that does nothing, until its answer
//                              arrives (the recorder's answer delay and its making of the records), the
//                              median of its R repeats
//   query_ratio_<days>d        the median over the R pairs of query_to_shown / query_baseline
//   rss_mb_<days>d             the resident set of the process once the first answer of the span is shown
//   seek_to_first_frame_ms     median over 20 time-bar seeks until window 0 shows the sought second
//   seek_baseline_ms           median over the same 20 seconds played straight from the playback component
//                              into a bare render port, until it shows the second
//   seek_ratio                 seek_to_first_frame_ms / seek_baseline_ms
//
// bench_recordquery [--seconds N] [--repeats R]
//   N: the longest wait for one step, default 30 seconds; R: pairs per span, default 9

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <functional>
#include <vector>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <QWidget>
#include <QWindow>

#include "os/oswholefile.h"
#include "PlayBackCtrl/DeviceRecordAndPicture/devicerecordmainwgt.h"
#include "PlayBackCtrl/DeviceRecordAndPicture/playbackctrldlg.h"
#include "PlayBackCtrl/DeviceRecordAndPicture/qvideoplaydlgex.h"
#include "PlayBackCtrl/DeviceRecordAndPicture/thumbnailwidget.h"
#include "PlayBackCtrl/DeviceRecordAndPicture/timeprogressbar.h"
#include "RealPlayCtrl/viewdatamanager.h"
#include "meridlogic/idevicemanager.h"
#include "meridlogic/meridlogic.h"
#include "nexa/ardentclientinit.h"
#include "nexa/logralogsearch.h"
#include "nexa/lumarender.h"
#include "nexa/repliocomponents.h"
#include "orbsdk/iorbsdkentity.h"
#include "orbsdk/iorbsdkmodules.h"
#include "orbsdk/orbsdkfactory.h"
#include "qtalclientapp.h"
#include "sim/simframe.h"
#include "support/benchclient.h"
#include "support/benchsupport.h"
#include "support/pairedfigures.h"
#include "sim/simsite.h"

namespace {

using Bench::Fail;
using Bench::Median;
using Bench::WaitFor;

const int kChannels = 16;
const int kSeeks = 20;
// Processors the recorder's answers and the page share: the page's thread and the few a long answer's
// windows and tiles are filled on.
const int kProcessors = 5;
const int kSpans[] = {1, 7, 31, 366};
const char kRecorderName[] = "Bench Recorder";
const char kRecorderAddress[] = "192.168.1.130";

bool WriteSite(const QString& path)
{
    const QString text = QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<SimSite version=\"1\">\n"
        "  <Client address=\"192.168.1.100\"/>\n"
        "  <Device kind=\"recorder\" name=\"%1\" serial=\"KVB16R0001\" address=\"%2\"\n"
        "          port=\"37777\" typeCode=\"3\" typeText=\"NVR\" model=\"KV-NVR5216\">\n"
        "    <User name=\"admin\" password=\"pw\"/>\n"
        "    <VideoChannels count=\"%3\" prefix=\"Camera\"/>\n"
        "  </Device>\n"
        "</SimSite>\n")
                             .arg(QLatin1String(kRecorderName), QLatin1String(kRecorderAddress))
                             .arg(kChannels);
    return Os::WriteWhole(path, text.toUtf8());
}

int SecondOfDay(uint32_t secs)
{
    return QDateTime::fromSecsSinceEpoch(secs).time().msecsSinceStartOfDay() / 1000;
}

// Takes an answer and does nothing with it: what the recorder costs without the client.
class BareSubscriber : public Nexa::IQuerySubsscriber
{
public:
    int OnQueryRecordResult(Nexa::QueryRecFileSet* /*set*/, int /*code*/, int /*timeOut*/) override
    {
        m_answers.fetch_add(1);
        return 0;
    }
    int Answers() const { return m_answers.load(); }

private:
    std::atomic<int> m_answers{0};
};

// Whether the port shows the sought second.
bool Shows(Nexa::IRenderComponent* render, int port, uint32_t t)
{
    if (port == 0 || render->GetShownTimeMs(port) / 1000 != int64_t(t))
        return false;
    Sim::FrameTag tag;
    return Sim::DecodeFrameTag(render->GetShownFrame(port), &tag) && int(tag.secondOfDay) == SecondOfDay(t);
}

int Run(int argc, char** argv, int seconds, int repeats)
{
    Bench::QuietHeadless();
    const int waitMs = seconds * 1000;
    QTemporaryDir root;
    if (!root.isValid())
        return Fail("no temporary folder");
    const QString configDir = root.path() + QStringLiteral("/config");
    const QString sitePath = root.path() + QStringLiteral("/BenchSite.xml");
    if (!QDir().mkpath(configDir) || !WriteSite(sitePath))
        return Fail("cannot write the configuration folder");
    qputenv("KORVANE_CONFIG_DIR", QFile::encodeName(configDir));
    qputenv("KORVANE_SIM_SITE", QFile::encodeName(sitePath));

    QApplication app(argc, argv);
    // The skin and the idle picture are read from the program folder.
    QDir::setCurrent(QCoreApplication::applicationDirPath());
    // Start-up as the client leaves it: the administrator logged in, a client log, the recorder logged into by
    // the device logic, and the query, playback and render components.
    BenchClient bench;
    const QString started = bench.Start(configDir, sitePath, kRecorderName, kRecorderAddress, waitMs);
    if (!started.isEmpty())
        return Fail(qPrintable(started));
    QTalClientApp& client = TalClientApp();
    OrbSdk::IORBSDKEntity* entity = bench.Entity();
    const qint64 recorder = bench.Recorder();
    Nexa::CQueryComponent query;
    query.SetPSdkPlayBack(entity);
    // The recorder makes its answers on the query component's thread, for the page and for the baseline
    // alike, and the page handles them on this thread and the few it starts: all of them on the same few
    // processors throughout.
    const std::vector<int> processors = Bench::ChooseProcessors(kProcessors);
    if (Bench::PinThreadsNamed("replio-query", processors) == 0 || !Bench::PinThread(0, processors))
        return Fail("cannot keep the query and the page to the chosen processors");
    client.m_pQueryComponent = &query;
    Nexa::CRenderInstance renderInstance;
    Nexa::IRenderComponent* render = renderInstance.CreateRenderInstance();
    render->Init();
    client.m_pRenderComponent = render;
    Nexa::CPlaybackInstance playbackInstance;
    Nexa::IPlaybackComponent* playback = playbackInstance.CreatePlaybackInstance();
    playback->Init(entity, &query);
    client.m_pPlaybackComponent = playback;

    int result = 0;
    {
        PlayBackCtrlDlg host;
        host.resize(1600, 900);
        host.show();
        if (!WaitFor([&]() { return host.windowHandle() != nullptr && host.windowHandle()->isExposed(); }, waitMs))
            return Fail("the playback host was not shown");
        DeviceRecordMainWgt* page = host.GetDeviceRecordWgt();
        ThumbnailWidget* tiles = page->GetVideoPlayDlg()->GetThumbnailWidget();
        TimeProgressBar* timeBar = page->GetTimeProgressBar();
        int answers = 0;
        QObject::connect(page, &DeviceRecordMainWgt::SignalShowCameraRecords, [&answers]() { ++answers; });

        for (const int days : kSpans) {
            const QDate today = QDate::currentDate();
            QueryCondtion_t condition;
            condition.iRecordType = 143;
            condition.iStreamType = 1;
            condition.uBeginTime = uint32_t(QDateTime(today.addDays(1 - days), QTime(0, 0)).toSecsSinceEpoch());
            condition.uEndTime = uint32_t(QDateTime(today, QTime(23, 59, 59)).toSecsSinceEpoch());
            std::vector<Nexa::QueryRecMsg> messages(kChannels);
            for (int k = 0; k < kChannels; ++k) {
                Nexa::QueryRecMsg& message = messages[size_t(k)];
                const QByteArray id = QByteArray::number(recorder) + "$1$0$" + QByteArray::number(k);
                std::strncpy(message.szCameraId, id.constData(), sizeof message.szCameraId - 1);
                message.nRecordType = -1;
                message.tBegin = condition.uBeginTime;
                message.tEnd = condition.uEndTime;
                message.pSubscriber = &host;
                message.nStreamType = 1;
            }
            // The record page shows the answer: until its tiles are listed and the time bar painted.
            auto shown = [&]() -> double {
                const int before = answers;
                for (Nexa::QueryRecMsg& message : messages)
                    message.pSubscriber = &host;
                page->OnGetQueryCondition(0, condition, ViewItemData());
                QElapsedTimer clock;
                clock.start();
                if (query.QueryRecordTal(messages.data(), kChannels, 0) != 0) {
                    Fail("the query component refused the query");
                    return -1;
                }
                if (!WaitFor([&]() { return answers > before && tiles->GetItemCount() > 0; }, waitMs, 200)) {
                    Fail("the answer was not shown");
                    return -1;
                }
                timeBar->Scene()->repaint();
                return double(clock.nsecsElapsed()) / 1e6;
            };
            // The recorder alone: until its answer arrives at a subscriber that does nothing with it.
            auto answered = [&]() -> double {
                BareSubscriber bare;
                for (Nexa::QueryRecMsg& message : messages)
                    message.pSubscriber = &bare;
                QElapsedTimer clock;
                clock.start();
                if (query.QueryRecordTal(messages.data(), kChannels, 0) != 0) {
                    Fail("the query component refused the bare query");
                    return -1;
                }
                if (!WaitFor([&]() { return bare.Answers() > 0; }, waitMs, 200)) {
                    Fail("the bare query was not answered");
                    return -1;
                }
                return double(clock.nsecsElapsed()) / 1e6;
            };
            Bench::PairedFigures figures;
            double rss = 0;
            for (int r = 0; r < repeats; ++r) {
                // Whichever comes first finds the caches and the heap as the other left them: they take turns.
                const bool baselineFirst = r % 2 == 1;
                const double baseline1 = baselineFirst ? answered() : 0.0;
                const double ms = shown();
                if (ms < 0 || baseline1 < 0)
                    return 1;
                if (r == 0)
                    rss = Bench::ProcStatusMb("VmRSS:");
                const double baseline = baselineFirst ? baseline1 : answered();
                if (baseline < 0)
                    return 1;
                figures.Add(ms, baseline);
            }
            std::printf("query_to_shown_ms_%dd=%.1f\n", days, figures.Subject());
            std::printf("query_baseline_ms_%dd=%.1f\n", days, figures.Baseline());
            std::printf("query_ratio_%dd=%.2f\n", days, figures.Ratio());
            std::printf("rss_mb_%dd=%.0f\n", days, rss);
            std::fflush(stdout);
        }

        // Seeks by the time bar to second 10 of record files spread over window 0's year.
        PlayBackCtrl_Wnd_Info* info = page->WndInfo(0);
        std::vector<uint32_t> targets;
        const size_t files = info->mapRecordFile.size();
        size_t index = 0;
        for (const auto& entry : info->mapRecordFile) {
            if (files >= size_t(kSeeks) && index++ % (files / kSeeks) != 0)
                continue;
            const Nexa::TalRecordFile* record = entry.second ? entry.second->pRecord : nullptr;
            if (record == nullptr)
                continue;
            const uint32_t start = uint32_t(
                QDateTime(QDate(record->stStartTime.year, record->stStartTime.month, record->stStartTime.day),
                          QTime(record->stStartTime.hour, record->stStartTime.minute, record->stStartTime.second))
                    .toSecsSinceEpoch());
            if (targets.size() < size_t(kSeeks) && start + 10 < uint32_t(QDateTime::currentSecsSinceEpoch()))
                targets.push_back(start + 10);
        }
        if (targets.size() < size_t(kSeeks))
            return Fail("window 0 holds too few record files");
        page->GetVideoPlayDlg()->SetSelectedWnd(0);
        std::vector<double> seeks;
        for (const uint32_t t : targets) {
            QElapsedTimer seek;
            seek.start();
            emit timeBar->SignalClicked(t);
            if (!WaitFor([&]() { return Shows(render, info->nPort, t); }, waitMs, 200))
                return Fail("a seek did not show the sought second");
            seeks.push_back(double(seek.nsecsElapsed()) / 1e6);
        }
        page->StopAllPlayback(false);

        // The same seconds from the playback component straight into a port of a bare window: the file key
        // and end of each are looked up before the clock starts.
        QWidget surface;
        surface.resize(640, 360);
        surface.show();
        std::vector<double> bareSeeks;
        for (const uint32_t t : targets) {
            uint32_t fileBegin = 0;
            uint32_t fileEnd = 0;
            int64_t recordNo = -1;
            if (!info->GetFileByTime(t, fileBegin, fileEnd, recordNo) || info->GetFileKey(recordNo) == nullptr)
                return Fail("window 0 lost a sought record file");
            const std::string key = info->GetFileKey(recordNo);
            QElapsedTimer seek;
            seek.start();
            int port = 0;
            const long session = playback->StartPlayback(key.c_str(), int64_t(t), int64_t(fileEnd),
                                                         render->GetPlaybackSink(), render, nullptr, 1, "", 0, 0);
            if (session < 0 || render->PreparePort(1, &surface, session, &port) != 0)
                return Fail("the bare playback did not start");
            const bool reached = WaitFor([&]() { return Shows(render, port, t); }, waitMs, 200);
            const double elapsed = double(seek.nsecsElapsed()) / 1e6;
            playback->StopPlayback(session);
            render->ClosePort(port);
            if (!reached)
                return Fail("the bare playback did not show the sought second");
            bareSeeks.push_back(elapsed);
        }
        const double seekMs = Median(seeks);
        const double seekBaseline = Median(bareSeeks);
        std::printf("seek_to_first_frame_ms=%.1f\n", seekMs);
        std::printf("seek_baseline_ms=%.1f\n", seekBaseline);
        std::printf("seek_ratio=%.2f\n", seekMs / seekBaseline);
        std::fflush(stdout);
    }
    playback->UnInit();
    client.m_pPlaybackComponent = nullptr;
    client.m_pRenderComponent = nullptr;
    render->UnInit();
    query.CanncelQueryRequest(0);
    client.m_pQueryComponent = nullptr;
    ViewDataManager::ReleaseInstance();
    bench.Stop();
    return result;
}

} // namespace

int main(int argc, char** argv)
{
    int seconds = 30;
    int repeats = 9;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--seconds") == 0 && i + 1 < argc) {
            seconds = std::atoi(argv[++i]);
        } else if (std::strcmp(argv[i], "--repeats") == 0 && i + 1 < argc) {
            repeats = std::atoi(argv[++i]);
        } else {
            std::fprintf(stderr, "usage: bench_recordquery [--seconds N] [--repeats R]\n");
            return 2;
        }
    }
    if (seconds < 1 || repeats < 1) {
        std::fprintf(stderr, "usage: bench_recordquery [--seconds N] [--repeats R]\n");
        return 2;
    }
    return Run(argc, argv, seconds, repeats);
}

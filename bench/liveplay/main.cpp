// Live view under load: the video area at 1920x1080 playing 1, 16 and 64 simulated main streams of its own 64-channel
// recorder, and 16 full-HD main streams, each with pictures that change every frame (the site's default) and again
// with pictures that change once a second (the site's pictureChange="second"). Each case runs in a child process of
// its own (a fresh configuration folder, nothing left from the case before) and prints one key=value line per figure,
// the keys led by the case ("p64_", "p16hd_"; "p64_still_" for the once-a-second pictures):
//   p64_fps_per_pane=25.0 p64_changed_fps_per_pane=25.0 p64_dropped_pct=0.0 p64_cores=0.07 p64_gui_cores=0.07
//   p64_peak_rss_mb=194 p64_sources_cores=0.01 p64_baseline_cores=0.058 p64_ratio=1.22
// fps_per_pane: pictures shown per second and pane, counted at the paint; a picture handed again in the very buffer the
// pane shows already puts nothing new on the screen, is shown as it stands and counts when the pane takes it.
// changed_fps_per_pane: the pictures among them that came in a new buffer (25 when every picture is new, 1 for
// once-a-second pictures). dropped_pct: pictures delivered to the render component that no paint showed (a picture
// replaced by its own buffer is shown all the same), in % of those delivered. cores: the client's CPU time over the
// wall time: the process's, less the simulated cameras' own (sources_cores); gui_cores: the GUI thread's own CPU time
// over the wall time; peak_rss_mb: the peak resident set of the process. sources_cores: the simulated cameras' CPU time
// over the wall time, read by the clocks of the threads that make the pictures around each camera's side of a picture
// (whether the channel answers, a buffer, the drawing), with the cost of those clock readings themselves (taken only
// for this count); a real camera makes its pictures on its own processor, so it is the client's work alone that cores
// counts. The cameras go on drawing as the site's do: nothing is drawn ahead.
// baseline_cores: the limit of the work: each changed picture scaled once into its pane's own place (the pane's part of
// an image of the area's size where the paint draws it, a buffer of the pane's size of its own where it is laid out
// ahead), as the panes scale it, by the cheapest means at hand (the panes' own layout of a plain view: each pixel takes
// the picture's pixel under it, as QPainter's nearest pixel does, the picture's rows read ahead of their use and an
// enlarged picture's repeated rows copied, about a third of the time QPainter takes for a picture drawn smaller; a pane
// draws it straight into the window's buffer, streamed past the processor's cache, or, for an enlarged or a 24-bit
// picture, into a buffer of its own that the paint copies; smooth scaling costs two to four times as much as QPainter's
// nearest pixel, QImage::scaled makes a new image each time and converts 24-bit pictures, libswscale is slower still
// for these pictures), and nothing else; ratio: cores over baseline_cores.
// How they are taken: this machine's processors differ in speed at the same moment and over time, so the playing and
// its baseline are taken in pairs on the same processors. The case's --seconds are shared out among 10 windows of
// playing (the machine's speed changes from one second to the next: a pair a second apart tells the work more
// nearly than one two seconds apart, and the median of ten pairs holds where that of five moved with one or two);
// right after each window its baseline draws as many pictures as that window handed new ones, while the
// streams go on. It draws them as the panes are handed them, so that it reads and writes what they do when they do it:
// - from the same memory: each pane's last two pictures in turn, the two buffers its camera draws into by turns (one
//   per pane would be half the memory the panes read, much of it still in the processor's cache where the panes find
//   none of theirs);
// - in the same rhythm: one picture for each pane together, as often as the window handed them (every 40 ms when every
//   picture is new), waiting between (drawn one after the other, the pictures find the processor warm from the one
//   before, which the panes' paint never does);
// - into the same places: each pane's own (drawn into one image of the pane's size, its writes would stay in the
//   processor's cache, where the panes' go to memory);
// - where the panes draw them: a picture the paint draws, by the GUI thread itself, on its processor, the panes one
//   after the other, painting nothing meanwhile (spread over several threads at once, the same drawing cost from two
//   thirds to one and a half times the paint's, window by window; on another thread beside the GUI thread on its
//   processor, the two drawings would share the processor's time and caches); a picture laid out ahead of the
//   paint, on as many threads as the streams have ticking threads, on their processors.
// The next window opens 200 ms later, once the streams it held back caught up (a case takes twice its --seconds and
// a few seconds more). From before the first window the GUI thread is kept to the processor it is on then, and the
// ticking threads to as many processors as there are of them, the next ones: the paint and its baseline run on one
// processor that no ticking thread shares (left to the system, the GUI thread could be moved onto a ticking thread's
// processor for a window and not for its baseline). cores, gui_cores, sources_cores and baseline_cores are the medians of the windows' figures, ratio the median of
// the windows' cores over their own baseline's; the picture rates and dropped_pct are taken over all the windows
// together, peak_rss_mb after the first window. With once-a-second pictures the baseline is small beside the
// streams' own fixed costs (each stream's picture is still taken 25 times a second, on the shared ticking threads),
// so that ratio grows with the panes.
//
// bench_liveplay [--seconds N]     (default 10 seconds of measurement per case, in its 10 windows)

#include <pthread.h>
#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <limits>
#include <thread>
#include <vector>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPainter>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QWindow>

#include "os/oswholefile.h"
#include "RealPlayCtrl/qrealplayctrl.h"
#include "RealPlayCtrl/wndplayinfo.h"
#include "nexa/ardentclientinit.h"
#include "nexa/fluviarealstream.h"
#include "nexa/fluviarealstreamticker.h"
#include "nexa/lumarender.h"
#include "nexa/lumarendernearest.h"
#include "nexa/lumarendersurface.h"
#include "orbsdk/iorbsdkentity.h"
#include "orbsdk/iorbsdkmodules.h"
#include "orbsdk/orbsdkfactory.h"
#include "qtalclientapp.h"
#include "sim/simmedia.h"
#include "support/benchsupport.h"
#include "support/pairedfigures.h"
#include "sim/simsite.h"
#include "sim/simsourcecpu.h"

namespace {

using Bench::Fail;
using Bench::WaitFor;
using Bench::PeakRssMb;

const int kDefaultSeconds = 10;
const int kChannels = 64;
const qint64 kRecorderId = 4001;
const char* const kRecorderSerial = "KVB64A0001";
const QSize kAreaSize(1920, 1080);
const QSize kFullHd(1920, 1080);
const int kFullHdKbps = 8192;
const int kStartTimeoutMs = 30000;
const int kWarmUpMs = 1000;
// Measuring windows of a case, each followed by its baseline; --seconds is shared out among them.
const int kRepeats = 10;
// Between a baseline and the next window.
const int kSettleMs = 200;

struct Case
{
    int panes = 1;
    bool fullHd = false;
    bool still = false;   // pictures that change once a second
};

double Seconds(const timeval& value)
{
    return double(value.tv_sec) + double(value.tv_usec) / 1e6;
}

double ProcessCpuSeconds()
{
    rusage usage;
    getrusage(RUSAGE_SELF, &usage);
    return Seconds(usage.ru_utime) + Seconds(usage.ru_stime);
}

double ThreadCpuSeconds(clockid_t clock)
{
    timespec now;
    clock_gettime(clock, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

// The bench's own site: one recorder with 64 channels.
bool WriteSite(const QString& path, bool still)
{
    const QString text = QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<SimSite version=\"1\" pictureChange=\"%3\">\n"
        "  <Client address=\"192.168.1.100\"/>\n"
        "  <Device kind=\"recorder\" name=\"Bench Recorder\" serial=\"%1\" address=\"192.168.1.120\"\n"
        "          port=\"37777\" mask=\"255.255.255.0\" gateway=\"192.168.1.1\" mac=\"3c:ef:8c:10:00:40\"\n"
        "          typeCode=\"3\" typeText=\"NVR\" model=\"KV-NVR5864\">\n"
        "    <User name=\"admin\" password=\"Admin@1234\"/>\n"
        "    <VideoChannels count=\"%2\" prefix=\"Camera\"/>\n"
        "  </Device>\n"
        "</SimSite>\n")
                             .arg(QLatin1String(kRecorderSerial))
                             .arg(kChannels)
                             .arg(still ? QStringLiteral("second") : QStringLiteral("frame"));
    return Os::WriteWhole(path, text.toUtf8());
}

QByteArray ChannelId(int channel)
{
    return QByteArray::number(kRecorderId) + "$1$0$" + QByteArray::number(channel);
}

int SplitFor(int panes)
{
    return panes <= 1 ? 1 : panes <= 4 ? 4 : panes <= 16 ? 16 : 64;
}

// The panes' last pictures, one per pane playing.
std::vector<QImage> ShownFrames(QRealPlayCtrl& ctrl, Nexa::IRenderComponent* render, int panes)
{
    std::vector<QImage> frames;
    for (int wnd = 0; wnd < panes; ++wnd) {
        WndPlayInfo_t record;
        if (ctrl.GetWndPlayInfo(wnd, &record) == 0 && record.nPlayPort != 0)
            frames.push_back(render->GetShownFrame(record.nPlayPort));
    }
    return frames;
}

// The pictures the baseline draws in turn: each pane's last picture and, once every pane shows a new one, that
// one too. A camera draws its pictures into two buffers by turns, so a pane reads each buffer again only after
// every other pane's two; drawn from one picture per pane, the baseline would read half the memory the panes
// read and find much of it still in the processor's cache, where the panes find none of theirs.
std::vector<QImage> BaselineFrames(QRealPlayCtrl& ctrl, Nexa::IRenderComponent* render, int panes, bool still)
{
    std::vector<QImage> frames = ShownFrames(ctrl, render, panes);
    const size_t first = frames.size();
    std::vector<QImage> next;
    const auto allNew = [&]() {
        next = ShownFrames(ctrl, render, panes);
        if (next.size() != first)
            return false;
        for (size_t i = 0; i < first; ++i) {
            if (next[i].cacheKey() == frames[i].cacheKey())
                return false;
        }
        return true;
    };
    // Pictures that change once a second are handed in a new buffer once a second.
    if (WaitFor(allNew, still ? 2500 : 1000))
        frames.insert(frames.end(), next.begin(), next.end());
    return frames;
}

// The CPU time, per second of a window of playing, of drawing as many pictures as the panes were handed new
// ones in it, each into its pane's own place, each pixel taken from the picture's pixel under it, by the very
// means the panes lay their pictures out with. A picture handed again in the same buffer needs no drawing: the
// pane keeps what it shows. The pictures are drawn as the panes are handed them: one for each pane together, as
// often as the window handed them (every 40 ms when every picture is new, once a second for once-a-second
// pictures), taking each pane's pictures in turn (BaselineFrames). They are drawn where the panes draw them:
// - a picture a pane draws in its paint (a smaller 32-bit one) over the pane's part of an image of the area's
//   size, by the GUI thread itself on its own processor, the panes one after the other as the paint takes them,
//   with the stores of the paint's drawing into the window; the GUI thread paints nothing meanwhile;
// - a picture laid out ahead of the paint (an enlarged or a 24-bit one) into a buffer of the pane's size of its
//   own, as a session lays it out, split over as many threads as the streams' ticking threads, each kept to the
//   ticking threads' processors.
double BaselineCores(const std::vector<QImage>& frames, int panes, uint64_t changed, double elapsed,
                     int threads, const std::vector<int>& processors)
{
    const int perSide = SplitFor(panes) == 1 ? 1 : SplitFor(panes) == 4 ? 2 : SplitFor(panes) == 16 ? 4 : 8;
    const QSize pane(kAreaSize.width() / perSide, kAreaSize.height() / perSide);
    if (frames.empty() || frames.front().isNull() || elapsed <= 0 || changed == 0)
        return 0;
    const bool inPaint = !Nexa::CRenderSurface::PlainAhead(frames.front(), QRect(), pane);
    threads = inPaint ? 1 : std::max(1, std::min(threads, panes));
    // Each pane writes its own place: drawn into one image of the pane's size, the baseline's writes would stay
    // in the processor's cache, where the panes' go to memory. The paint draws into the pane's part of the
    // window's buffer; a session lays its pictures out into a buffer of the pane's size of its own. The threads
    // own panes of their own, and every place is written once before the clocks run, so that no first touch of
    // its memory is counted.
    QImage area;
    if (inPaint) {
        area = QImage(kAreaSize, QImage::Format_RGB32);
        area.fill(Qt::black);
    }
    std::vector<QImage> own(static_cast<size_t>(panes));
    const auto draw = [&](const QImage& picture, int cell) {
        const QPoint at((cell % perSide) * pane.width(), (cell / perSide) * pane.height());
        if (inPaint &&
            Nexa::DrawNearest(picture, picture.rect(), &area, at, pane, Nexa::NearestStores::Streamed))
            return;
        QImage& buffer = own[size_t(cell)];
        if (buffer.isNull())
            buffer = QImage(pane, QImage::Format_RGB32);
        Nexa::CRenderSurface::ComposePlain(picture, QRect(), &buffer);
    };
    // A picture drawn hot from the processor's cache right after the one before it costs less than one drawn
    // when it comes: the panes draw theirs in a burst each time pictures come, and wait between.
    const uint64_t bursts = (changed + uint64_t(panes) - 1) / uint64_t(panes);
    const auto interval = std::chrono::nanoseconds(int64_t(elapsed * 1e9 / double(bursts)));
    const auto start = std::chrono::steady_clock::now();
    // Thread k's share of the panes, drawn burst by burst; its CPU time.
    const auto work = [&](int k) {
        const uint64_t first = uint64_t(panes) * uint64_t(k) / uint64_t(threads);
        const uint64_t last = uint64_t(panes) * uint64_t(k + 1) / uint64_t(threads);
        for (uint64_t cell = first; !inPaint && cell < last; ++cell) {
            own[size_t(cell)] = QImage(pane, QImage::Format_RGB32);
            own[size_t(cell)].fill(Qt::black);
        }
        double seconds = 0;
        for (uint64_t burst = 0; burst < bursts; ++burst) {
            const double before = ThreadCpuSeconds(CLOCK_THREAD_CPUTIME_ID);
            for (uint64_t i = burst * uint64_t(panes) + first; i < std::min(changed, burst * uint64_t(panes) + last);
                 ++i)
                draw(frames[i % frames.size()], int(i % uint64_t(panes)));
            seconds += ThreadCpuSeconds(CLOCK_THREAD_CPUTIME_ID) - before;
            std::this_thread::sleep_until(start + interval * int64_t(burst + 1));
        }
        return seconds;
    };
    // The paint's pictures are drawn by the GUI thread itself, on its own processor, as the paint draws them;
    // it paints nothing meanwhile, so that neither the two drawings nor their caches share the processor.
    if (inPaint)
        return work(0) / elapsed;
    std::vector<double> cpu(size_t(threads), 0.0);
    std::atomic<int> running(threads);
    std::vector<std::thread> workers;
    for (int k = 0; k < threads; ++k) {
        workers.emplace_back([&, k]() {
            pthread_setname_np(pthread_self(), "live-baseline");
            Bench::PinThread(0, processors);
            cpu[size_t(k)] = work(k);
            --running;
        });
    }
    WaitFor([&]() { return running == 0; }, std::numeric_limits<int>::max());
    for (std::thread& worker : workers)
        worker.join();
    double total = 0;
    for (const double seconds : cpu)
        total += seconds;
    return total / elapsed;
}

// One case, in this (child) process.
int RunCase(int argc, char** argv, const Case& measured, int seconds)
{
    Bench::QuietHeadless();
    QTemporaryDir root;
    if (!root.isValid())
        return Fail("no temporary folder");
    const QString configDir = root.path() + QStringLiteral("/config");
    const QString sitePath = root.path() + QStringLiteral("/BenchSite.xml");
    if (!QDir().mkpath(configDir) || !WriteSite(sitePath, measured.still))
        return Fail("cannot write the configuration folder");
    qputenv("KORVANE_CONFIG_DIR", QFile::encodeName(configDir));
    qputenv("KORVANE_SIM_SITE", QFile::encodeName(sitePath));

    QApplication app(argc, argv);
    Sim::SourceCpu::SetCounting(true);
    if (!Sim::Site::Instance()->LoadFile(sitePath))
        return Fail(qPrintable(Sim::Site::Instance()->LastError()));
    if (measured.fullHd)
        Sim::MediaRules::Instance()->SetStreamProfile(1, kFullHd, kFullHdKbps);

    // The SDK entity with its user store and the built-in administrator logged in, as start-up leaves them.
    OrbSdk::ORBSDKFactory::SetConfigPath(QFile::encodeName(configDir).constData());
    OrbSdk::IORBSDKEntity* entity = OrbSdk::ORBSDKFactory::CreateSDKEntity();
    auto* users = dynamic_cast<OrbSdk::IORBSDKUserManager*>(entity->GetModule(OrbSdk::ORBSDK_MODULE_USERMANAGER));
    auto* devices = dynamic_cast<OrbSdk::IORBSDKDevManager*>(entity->GetModule(OrbSdk::ORBSDK_MODULE_DEVMANAGER));
    if (users == nullptr || devices == nullptr)
        return Fail("the SDK entity has no user or device manager");
    TalClientApp().m_pSdkUserManager = users;
    Nexa::CClientInitInstance clientInitInstance;
    Nexa::IClientInitComponent* clientInit = clientInitInstance.GetClientInitInstance();
    // The application object forgets the components before they go, also when a step fails.
    struct ForgetComponents
    {
        ~ForgetComponents()
        {
            TalClientApp().m_pClientInitComponent = nullptr;
            TalClientApp().m_pSdkUserManager = nullptr;
        }
    } forgetComponents;
    clientInit->Init(entity);
    TalClientApp().m_pClientInitComponent = clientInit;
    Nexa::LoginUserInfo loginUser;
    if (clientInit->Login("orvessa", 9000, "admin", "") != 0 ||
        !WaitFor([&]() { return clientInit->GetLoginUser(&loginUser) == 0; }, kStartTimeoutMs))
        return Fail("the administrator did not log in");

    OrbSdk::SdkDevice_Info recorder;
    recorder.nDeviceID = kRecorderId;
    recorder.strSerialNumber = kRecorderSerial;
    recorder.strAddress = "192.168.1.120";
    recorder.nPort = 37777;
    for (int i = 0; i < kChannels; ++i)
        recorder.vecVideoChannelIDs.push_back(i);
    devices->AddDevice(recorder);

    Nexa::CRealStreamInstance streamInstance;
    Nexa::CRenderInstance renderInstance;
    Nexa::IRealStreamComponent* stream = streamInstance.CreateRealStreamInstance();
    Nexa::IRenderComponent* render = renderInstance.CreateRenderInstance();
    stream->Init(entity);
    render->Init();

    int result = 0;
    {
        QRealPlayCtrl ctrl;
        ctrl.SetSdkEntity(entity);
        ctrl.SetRealStreamComponent(stream);
        ctrl.SetRenderComponent(render);
        ctrl.SetSplitNum(SplitFor(measured.panes));
        ctrl.resize(kAreaSize);
        ctrl.show();
        if (!WaitFor([&]() { return ctrl.windowHandle() != nullptr && ctrl.windowHandle()->isExposed(); },
                     kStartTimeoutMs) ||
            ctrl.size() != kAreaSize)
            return Fail("the video area was not shown at 1920x1080");
        for (int wnd = 0; wnd < measured.panes; ++wnd) {
            if (ctrl.OpenVideo(1, ChannelId(wnd).constData(), 1, wnd) != 0)
                return Fail("a window refused its channel");
        }
        const auto allPlaying = [&]() {
            for (int wnd = 0; wnd < measured.panes; ++wnd) {
                WndPlayInfo_t record;
                if (ctrl.GetWndPlayInfo(wnd, &record) != 0 || record.nState != 1)
                    return false;
            }
            return true;
        };
        if (!WaitFor(allPlaying, kStartTimeoutMs))
            return Fail("not every window played within 30 seconds");
        WaitFor([]() { return false; }, kWarmUpMs);

        const clockid_t guiClock = [] {
            clockid_t clock = CLOCK_THREAD_CPUTIME_ID;
            pthread_getcpuclockid(pthread_self(), &clock);
            return clock;
        }();
        // The GUI thread keeps a processor of its own, where the paint's baseline draws too; the streams'
        // ticking threads and the laid-out pictures' baseline share the next ones, as many as there are ticking
        // threads, so that neither is measured on processors faster than the other's.
        const int tickThreads = std::max(1, int(Bench::ThreadsNamed(Nexa::CStreamTicker::kThreadName).size()));
        const std::vector<int> chosen = Bench::ChooseProcessors(tickThreads + 1);
        const int guiProcessor = chosen.front();
        const std::vector<int> processors =
            chosen.size() > 1 ? std::vector<int>(chosen.begin() + 1, chosen.end()) : chosen;
        Bench::PinThread(0, {guiProcessor});
        Bench::PinThreadsNamed(Nexa::CStreamTicker::kThreadName, processors);

        Bench::PairedFigures coresPairs;
        std::vector<double> cores, guiCores, sourcesCores;
        double paintedSum = 0, paintSpanSum = 0, deliveredSum = 0, droppedSum = 0, elapsedSum = 0;
        uint64_t changedSum = 0;
        // Whole seconds when --seconds allows, so that each window sees as many changes of once-a-second
        // pictures as the next.
        const int windowMs = std::max(100, seconds * 1000 / kRepeats);
        double peakRssMb = 0;
        for (int repeat = 0; repeat < kRepeats; ++repeat) {
            // The streams held back by the baseline's threads catch up before the window opens, so that it
            // counts no pictures of the time before.
            if (repeat > 0)
                WaitFor([]() { return false; }, kSettleMs);
            const Nexa::RenderFrameStatistics before = Nexa::GetRenderFrameStatistics();
            const double cpuBefore = ProcessCpuSeconds();
            const int64_t sourcesBefore = Sim::SourceCpu::TotalNs();
            const double guiBefore = ThreadCpuSeconds(guiClock);
            QElapsedTimer wall;
            wall.start();
            QEventLoop loop;
            QTimer::singleShot(windowMs, &loop, &QEventLoop::quit);
            loop.exec();
            const double elapsed = double(wall.nsecsElapsed()) / 1e9;
            const double guiCpu = ThreadCpuSeconds(guiClock) - guiBefore;
            const double sources = double(Sim::SourceCpu::TotalNs() - sourcesBefore) / 1e9;
            const double cpu = ProcessCpuSeconds() - cpuBefore - sources;
            const Nexa::RenderFrameStatistics after = Nexa::GetRenderFrameStatistics();

            paintedSum += double(after.painted - before.painted);
            // Pictures come in ticks of 40 ms: the rate is taken between the last paints before and inside
            // the window, so that a tick more or less at its edges does not count.
            paintSpanSum += double(after.paintedAtNs - before.paintedAtNs) / 1e9;
            deliveredSum += double(after.delivered - before.delivered);
            droppedSum += double(after.dropped - before.dropped);
            elapsedSum += elapsed;
            const uint64_t changed = after.changed - before.changed;
            changedSum += changed;
            cores.push_back(cpu / elapsed);
            guiCores.push_back(guiCpu / elapsed);
            sourcesCores.push_back(sources / elapsed);
            // Taken before the first baseline: it holds each pane's picture while the streams go on, so
            // that the cameras make more buffers than the live view itself needs.
            if (repeat == 0)
                peakRssMb = PeakRssMb();
            const double baseline =
                BaselineCores(BaselineFrames(ctrl, render, measured.panes, measured.still), measured.panes,
                              changed, elapsed, tickThreads, processors);
            coresPairs.Add(cpu / elapsed, baseline);
        }
        const QByteArray key = "p" + QByteArray::number(measured.panes) + (measured.fullHd ? "hd_" : "_") +
                               (measured.still ? "still_" : "");
        const struct {
            const char* name;
            double value;
            int decimals;
        } figures[] = {{"fps_per_pane", paintSpanSum > 0 ? paintedSum / paintSpanSum / measured.panes : 0.0, 1},
                       {"changed_fps_per_pane", double(changedSum) / elapsedSum / measured.panes, 1},
                       {"dropped_pct", deliveredSum > 0 ? droppedSum * 100.0 / deliveredSum : 0.0, 1},
                       {"cores", Bench::Median(cores), 2},
                       {"gui_cores", Bench::Median(guiCores), 2},
                       {"peak_rss_mb", peakRssMb, 0},
                       {"sources_cores", Bench::Median(sourcesCores), 2},
                       {"baseline_cores", coresPairs.Baseline(), 3},
                       {"ratio", coresPairs.Ratio(), 2}};
        for (const auto& figure : figures)
            std::printf("%s%s=%.*f\n", key.constData(), figure.name, figure.decimals, figure.value);
        std::fflush(stdout);
        if (ctrl.CloseAllVideo() != 0)
            result = 1;
        ctrl.DetachComponent();
    }
    stream->UnInit();
    render->UnInit();
    clientInit->UnInit();
    OrbSdk::ORBSDKFactory::ReleaseSDKEntity(entity);
    Sim::Site::Instance()->Reset();
    return result;
}

// Runs each case in a child process and passes its line on.
int RunAll(int argc, char** argv, int seconds)
{
    QCoreApplication app(argc, argv);
    const Case cases[] = {{1, false, false}, {16, false, false}, {64, false, false}, {16, true, false},
                          {1, false, true},  {16, false, true},  {64, false, true},  {16, true, true}};
    int result = 0;
    for (const Case& measured : cases) {
        QStringList arguments{QStringLiteral("--case"), QString::number(measured.panes),
                              QStringLiteral("--seconds"), QString::number(seconds)};
        if (measured.fullHd)
            arguments << QStringLiteral("--full-hd");
        if (measured.still)
            arguments << QStringLiteral("--still");
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        if (!environment.contains(QStringLiteral("QT_QPA_PLATFORM")))
            environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        child.setProcessEnvironment(environment);
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QCoreApplication::applicationFilePath(), arguments);
        if (!child.waitForFinished(-1) || child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0) {
            std::fprintf(stderr, "bench_liveplay: the case of %d panes failed\n", measured.panes);
            result = 1;
        }
        std::printf("%s", child.readAllStandardOutput().constData());
        std::fflush(stdout);
    }
    return result;
}

} // namespace

int main(int argc, char** argv)
{
    int seconds = kDefaultSeconds;
    Case measured;
    bool child = false;
    for (int i = 1; i < argc; ++i) {
        const bool hasValue = i + 1 < argc;
        if (std::strcmp(argv[i], "--seconds") == 0 && hasValue) {
            seconds = std::atoi(argv[++i]);
        } else if (std::strcmp(argv[i], "--case") == 0 && hasValue) {
            child = true;
            measured.panes = std::atoi(argv[++i]);
        } else if (std::strcmp(argv[i], "--full-hd") == 0) {
            measured.fullHd = true;
        } else if (std::strcmp(argv[i], "--still") == 0) {
            measured.still = true;
        } else {
            std::fprintf(stderr, "usage: bench_liveplay [--seconds N]\n");
            return 2;
        }
    }
    if (seconds < 1 || measured.panes < 1 || measured.panes > kChannels) {
        std::fprintf(stderr, "usage: bench_liveplay [--seconds N]\n");
        return 2;
    }
    return child ? RunCase(argc, argv, measured, seconds) : RunAll(argc, argv, seconds);
}

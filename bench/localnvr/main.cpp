// What recording costs the local NVR program: 1, 8 and 32 bound simulated cameras recording all day
// (Regular) at the program's default frame rate, and 32 at 25 pictures per second, every picture new (the
// site's cameras draw a picture that changes every frame). Each case runs the real
// program on a fresh configuration folder and site file, lets it record for N seconds, stops it with SIGTERM
// and then reads the record files it left. One key=value line per figure, the keys led by the case
// (channels and frame rate):
//   c32_f5_cpu_percent=41.2 c32_f5_peak_rss_mb=88.1 c32_f5_bytes_per_s=812345 c32_f5_files=32
//   c32_f5_frames_per_channel_per_s=5.00 c32_f5_dropped=0 c32_f5_baseline_cpu_percent=12.3 c32_f5_ratio=1.20
// cpu_percent: the program's user+sys CPU time over the wall time of the measured window (100 = one core);
// peak_rss_mb: its peak resident set (VmHWM) just before it is stopped; bytes_per_s: bytes of record files
// over the time their pictures span; files: record files left; frames_per_channel_per_s: pictures recorded
// within the window per channel and second; dropped: pictures the frame rate asks for within the window
// (every whole interval of it) minus those recorded in it, over all channels.
// baseline_cpu_percent is the limit of that work, measured once the program has ended: the pictures the
// program recorded within the window, at their times, of the same simulated cameras as their live streams
// draw them, written by the record-file writer alone (one file per channel, same picture size and bit
// rate, in time order over the channels as the program writes them) on this thread, without the program
// around it, over the same window; ratio is cpu_percent over it.
// The processors of a virtual machine differ in speed from one another and from one minute to the next, so
// the program and its baseline run on the same few processors chosen at the start (the program's threads
// where the system puts them among those, the baseline taking each of them in turn, one time step of its
// pictures on each), and a case is run R times, each run followed by its baseline. Each figure is the
// median of its runs, dropped the most of any run, and ratio the median of the runs' ratios.
//
// bench_localnvr [--seconds N] [--repeats R]     (default 10 seconds of measurement per run, 3 runs a case)

#include <signal.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include "os/oswholefile.h"
#include "koina/localnvrplace.h"
#include "media/vrxreader.h"
#include "media/vrxwriter.h"
#include "sim/simframedrawer.h"
#include "support/benchsupport.h"
#include "support/pairedfigures.h"
#include "meridlogic/passwordscrambler.h"

namespace {

using Bench::Fail;
using Bench::Median;

const int kDefaultSeconds = 10;
const int kDefaultRepeats = 3;
const int kStartTimeoutMs = 30000;
const int kStopTimeoutMs = 30000;
// The program's own rate when its state names none.
const int kDefaultFrameRate = 5;
// Processors the program and its baseline share: as many as the program's recording threads.
const int kProcessors = 4;

struct Case
{
    int channels = 1;
    int frameRate = 0;   // 0: the program's default
};

struct Sample
{
    qint64 wallMs = 0;     // since the epoch
    double cpuSeconds = 0; // user + sys of the program
};

bool WriteWhole(const QString& path, const QByteArray& data)
{
    return Os::WriteWhole(path, data);
}

QString CameraName(int camera)
{
    return QStringLiteral("Bench Camera %1").arg(camera + 1);
}

QString CameraSerial(int camera)
{
    return QStringLiteral("NVRB-IPC-%1").arg(camera + 1, 3, 10, QLatin1Char('0'));
}

// One camera per NVR channel, each with one video channel, all answering to "admin" / "cam-pw".
QByteArray SiteFile(int cameras)
{
    QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<SimSite version=\"1\">\n";
    for (int i = 0; i < cameras; ++i) {
        xml += QStringLiteral("  <Device kind=\"ipcamera\" name=\"%1\" serial=\"%2\" "
                              "address=\"10.77.0.%3\" port=\"37777\" typeCode=\"1\">\n"
                              "    <User name=\"admin\" password=\"cam-pw\"/>\n"
                              "    <VideoChannels count=\"1\" prefix=\"Bench %4\"/>\n"
                              "  </Device>\n")
                   .arg(CameraName(i), CameraSerial(i))
                   .arg(i + 10)
                   .arg(i + 1)
                   .toUtf8();
    }
    xml += "</SimSite>\n";
    return xml;
}

// The program's state as a configured NVR keeps it: its login, the cameras bound to channels 0..n-1, each
// recording Regular all day every day of the week, and the frame rate when the case names one.
QByteArray StateFile(const Case& c)
{
    const QJsonObject admin =
        Koina::LocalNvrUser(QStringLiteral("admin"), QStringLiteral("admin"), QStringLiteral("bench-salt"));
    QJsonArray days;
    for (int day = 0; day < 7; ++day)
        days.append(QJsonArray{QJsonArray{0x4, 0, 0, 0, 24, 0, 0}});
    const QJsonObject plan{{QStringLiteral("days"), days}};

    // Camera passwords are kept scrambled in the state.
    const QString cameraPassword = QString::fromStdString(MeridLogic::PasswordScrambler::Scramble("cam-pw"));
    QJsonObject channels;
    QJsonObject records;
    for (int n = 0; n < c.channels; ++n) {
        channels.insert(QString::number(n), QJsonObject{{QStringLiteral("address"), QStringLiteral("10.77.0.%1").arg(n + 10)},
                                                        {QStringLiteral("port"), 37777},
                                                        {QStringLiteral("user"), QStringLiteral("admin")},
                                                        {QStringLiteral("password"), cameraPassword},
                                                        {QStringLiteral("channel"), 0}});
        records.insert(QStringLiteral("DevConfigEx_RecordPlan#%1").arg(n), plan);
    }
    QJsonObject state{{QStringLiteral("users"), QJsonArray{admin}},
                      {QStringLiteral("version"), 0x30000},
                      {QStringLiteral("channels"), channels},
                      {QStringLiteral("records"), records}};
    if (c.frameRate > 0)
        state.insert(QStringLiteral("recordFrameRate"), c.frameRate);
    return QJsonDocument(state).toJson();
}

// The fields of /proc/<pid>/stat after the command name.
QList<QByteArray> StatFields(qint64 pid)
{
    QFile file(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray line = file.readAll();
    const int close = line.lastIndexOf(')');
    return close < 0 ? QList<QByteArray>() : line.mid(close + 2).split(' ');
}

bool TakeSample(qint64 pid, Sample* sample)
{
    const QList<QByteArray> fields = StatFields(pid);
    // utime and stime are fields 14 and 15 of the line, 12 and 13 after the state.
    if (fields.size() < 13)
        return false;
    const double ticks = double(sysconf(_SC_CLK_TCK));
    sample->wallMs = QDateTime::currentMSecsSinceEpoch();
    sample->cpuSeconds = (fields.at(11).toDouble() + fields.at(12).toDouble()) / ticks;
    return true;
}

struct RecordFile
{
    QString path;
    int channel = -1;
    qint64 size = 0;
};

std::vector<RecordFile> RecordFiles(const QString& disk)
{
    std::vector<RecordFile> files;
    QDirIterator it(disk + QStringLiteral("/media"), {QStringLiteral("*.vrx")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        RecordFile file;
        file.path = it.next();
        file.channel = it.fileInfo().dir().dirName().toInt();
        file.size = it.fileInfo().size();
        files.push_back(file);
    }
    return files;
}

// Channels with an open record file: every one of them records.
int RecordingChannels(const QString& disk)
{
    std::vector<bool> seen;
    for (const RecordFile& file : RecordFiles(disk)) {
        if (file.channel >= 0) {
            if (size_t(file.channel) >= seen.size())
                seen.resize(size_t(file.channel) + 1, false);
            seen[size_t(file.channel)] = true;
        }
    }
    return int(std::count(seen.begin(), seen.end(), true));
}

double ThreadCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

// What one channel recorded within the window: the pictures' times and the files' picture size and rate.
struct ChannelPictures
{
    std::vector<int64_t> times;
    QSize size;
    int kbps = 0;
};

// CPU seconds the writer alone takes for those pictures of those cameras, in time order over the channels as
// the program writes them; -1 when it cannot write them.
double BaselineCpuSeconds(const std::vector<ChannelPictures>& channels, const QString& folder,
                          const std::vector<int>& processors)
{
    struct Picture
    {
        int64_t timeMs;
        size_t channel;
        bool operator<(const Picture& other) const
        {
            return timeMs != other.timeMs ? timeMs < other.timeMs : channel < other.channel;
        }
    };
    std::vector<Picture> pictures;
    for (size_t n = 0; n < channels.size(); ++n) {
        for (const int64_t t : channels[n].times)
            pictures.push_back({t, n});
    }
    std::sort(pictures.begin(), pictures.end());

    const double begin = ThreadCpuSeconds();
    std::vector<std::unique_ptr<Sim::FrameDrawer>> cameras(channels.size());
    std::vector<std::unique_ptr<Media::VrxWriter>> writers(channels.size());
    for (size_t n = 0; n < channels.size(); ++n) {
        if (channels[n].times.empty())
            continue;
        cameras[n].reset(new Sim::FrameDrawer(CameraName(int(n)), CameraSerial(int(n)), 0, channels[n].size));
        writers[n].reset(new Media::VrxWriter);
        if (!writers[n]->Open(QStringLiteral("%1/%2.vrx").arg(folder).arg(n), channels[n].size, channels[n].kbps))
            return -1;
    }
    // Handed to the files once a second, as the program does.
    int64_t nextFlushMs = pictures.empty() ? 0 : pictures.front().timeMs + 1000;
    int64_t stepMs = -1;
    size_t step = 0;
    for (const Picture& picture : pictures) {
        // Each time step's pictures on the next of the program's processors.
        if (picture.timeMs != stepMs) {
            stepMs = picture.timeMs;
            Bench::PinThread(0, {processors[step++ % processors.size()]});
        }
        if (picture.timeMs >= nextFlushMs) {
            for (const auto& writer : writers) {
                if (writer)
                    writer->Flush();
            }
            nextFlushMs = picture.timeMs + 1000;
        }
        const QImage frame = cameras[picture.channel]->Frame(QDateTime::fromMSecsSinceEpoch(picture.timeMs));
        if (!writers[picture.channel]->WriteFrame(frame, picture.timeMs))
            return -1;
    }
    for (const auto& writer : writers) {
        if (writer && !writer->Close())
            return -1;
    }
    return ThreadCpuSeconds() - begin;
}

// The figures of one run of a case.
struct RunFigures
{
    double cpuPercent = 0;
    double baselinePercent = 0;
    double peakRssMb = 0;
    double bytesPerSecond = 0;
    double files = 0;
    double framesPerChannelPerSecond = 0;
    double dropped = 0;
};

int RunOnce(const Case& c, int seconds, const std::vector<int>& processors, RunFigures* out)
{
    QTemporaryDir config;
    if (!config.isValid())
        return Fail("cannot make a temporary folder");
    qputenv("KORVANE_CONFIG_DIR", QFile::encodeName(config.path()));
    const QString sitePath = config.path() + QStringLiteral("/BenchSite.xml");
    qputenv("KORVANE_SIM_SITE", QFile::encodeName(sitePath));
    const QString dataDir = Koina::LocalNvrDataDir();
    if (!WriteWhole(sitePath, SiteFile(c.channels)) || !WriteWhole(Koina::LocalNvrStatePath(), StateFile(c)))
        return Fail("cannot write the site or state file");

    QProcess program;
    program.setProgram(QCoreApplication::applicationDirPath() + QStringLiteral("/LocalVaultor"));
    program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    program.setStandardOutputFile(QProcess::nullDevice());
    // The program takes the processors from this thread when it starts, and its threads from it.
    const std::vector<int> own = Bench::AllowedProcessors();
    if (!Bench::PinThread(0, processors))
        return Fail("cannot keep the program to the chosen processors");
    program.start();
    const bool started = program.waitForStarted(kStartTimeoutMs);
    Bench::PinThread(0, own);
    if (!started)
        return Fail("the program does not start");
    const qint64 pid = program.processId();

    // Measured from the moment every bound channel records.
    QElapsedTimer waited;
    waited.start();
    while (RecordingChannels(dataDir) < c.channels) {
        if (program.state() == QProcess::NotRunning || waited.elapsed() > kStartTimeoutMs) {
            program.kill();
            program.waitForFinished();
            return Fail("not every channel started recording");
        }
        QThread::msleep(20);
    }
    Sample begin;
    Sample end;
    if (!TakeSample(pid, &begin))
        return Fail("cannot read the program's CPU time");
    QThread::msleep(unsigned(seconds) * 1000u);
    if (!TakeSample(pid, &end))
        return Fail("cannot read the program's CPU time");
    const double peakRssMb = Bench::ProcStatusMb("VmHWM:", pid);
    ::kill(pid_t(pid), SIGTERM);
    if (!program.waitForFinished(kStopTimeoutMs)) {
        program.kill();
        program.waitForFinished();
        return Fail("the program did not end on SIGTERM");
    }
    if (program.exitStatus() != QProcess::NormalExit || program.exitCode() != 0)
        std::fprintf(stderr, "bench_localnvr: the program ended with code %d\n", program.exitCode());

    // The files, closed and named by their end now.
    const std::vector<RecordFile> files = RecordFiles(dataDir);
    qint64 bytes = 0;
    qint64 framesInWindow = 0;
    qint64 firstMs = -1;
    qint64 lastMs = -1;
    std::vector<ChannelPictures> pictures(size_t(c.channels));
    for (const RecordFile& file : files) {
        bytes += file.size;
        Media::VrxReader reader;
        std::vector<int64_t> times;
        if (!reader.Open(file.path) || !reader.ReadPictureTimes(&times))
            continue;
        ChannelPictures* channel =
            file.channel >= 0 && file.channel < c.channels ? &pictures[size_t(file.channel)] : nullptr;
        for (const int64_t t : times) {
            if (t >= begin.wallMs && t < end.wallMs) {
                ++framesInWindow;
                if (channel)
                    channel->times.push_back(t);
            }
        }
        if (channel) {
            channel->size = reader.FrameSize();
            channel->kbps = reader.BitRateKbps();
        }
        if (!times.empty()) {
            firstMs = firstMs < 0 ? times.front() : qMin<qint64>(firstMs, times.front());
            lastMs = qMax<qint64>(lastMs, times.back());
        }
    }

    for (ChannelPictures& channel : pictures)
        std::sort(channel.times.begin(), channel.times.end());
    QTemporaryDir baselineFolder;
    const double baselineCpu =
        baselineFolder.isValid() ? BaselineCpuSeconds(pictures, baselineFolder.path(), processors) : -1;
    Bench::PinThread(0, own);
    if (baselineCpu < 0)
        return Fail("the writer alone cannot write the baseline files");

    const int fps = c.frameRate > 0 ? c.frameRate : kDefaultFrameRate;
    const double windowSeconds = double(end.wallMs - begin.wallMs) / 1000.0;
    const double spanSeconds = lastMs > firstMs ? double(lastMs - firstMs) / 1000.0 : 0.0;
    // Any window holds at least this many pictures of a steady frame rate, wherever its frames fall.
    const qint64 expected = (end.wallMs - begin.wallMs) * fps / 1000 * c.channels;
    const double cpuPercent = windowSeconds > 0 ? 100.0 * (end.cpuSeconds - begin.cpuSeconds) / windowSeconds : 0.0;
    const double baselinePercent = windowSeconds > 0 ? 100.0 * baselineCpu / windowSeconds : 0.0;
    out->cpuPercent = cpuPercent;
    out->baselinePercent = baselinePercent;
    out->peakRssMb = peakRssMb;
    out->bytesPerSecond = spanSeconds > 0 ? double(bytes) / spanSeconds : 0.0;
    out->files = double(files.size());
    out->framesPerChannelPerSecond = windowSeconds > 0 ? double(framesInWindow) / c.channels / windowSeconds : 0.0;
    out->dropped = double(qMax<qint64>(0, expected - framesInWindow));
    return 0;
}

int RunCase(const Case& c, int seconds, int repeats, const std::vector<int>& processors)
{
    Bench::PairedFigures cpu;
    std::vector<double> rss;
    std::vector<double> bytesPerSecond;
    std::vector<double> files;
    std::vector<double> frames;
    double dropped = 0;
    for (int r = 0; r < repeats; ++r) {
        RunFigures run;
        if (RunOnce(c, seconds, processors, &run) != 0)
            return 1;
        cpu.Add(run.cpuPercent, run.baselinePercent);
        rss.push_back(run.peakRssMb);
        bytesPerSecond.push_back(run.bytesPerSecond);
        files.push_back(run.files);
        frames.push_back(run.framesPerChannelPerSecond);
        dropped = std::max(dropped, run.dropped);
    }
    const int fps = c.frameRate > 0 ? c.frameRate : kDefaultFrameRate;
    const QByteArray key = "c" + QByteArray::number(c.channels) + "_f" + QByteArray::number(fps) + "_";
    const struct {
        const char* name;
        double value;
        int decimals;
    } figures[] = {
        {"cpu_percent", cpu.Subject(), 1},
        {"peak_rss_mb", Median(rss), 1},
        {"bytes_per_s", Median(bytesPerSecond), 0},
        {"files", Median(files), 0},
        {"frames_per_channel_per_s", Median(frames), 2},
        {"dropped", dropped, 0},
        {"baseline_cpu_percent", cpu.Baseline(), 1},
        {"ratio", cpu.Ratio(), 2}};
    for (const auto& figure : figures)
        std::printf("%s%s=%.*f\n", key.constData(), figure.name, figure.decimals, figure.value);
    std::fflush(stdout);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    Bench::QuietHeadless();
    // The baseline draws the cameras' pictures, text included.
    QGuiApplication app(argc, argv);
    int seconds = kDefaultSeconds;
    int repeats = kDefaultRepeats;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--seconds") == 0 && i + 1 < argc) {
            seconds = std::atoi(argv[++i]);
        } else if (std::strcmp(argv[i], "--repeats") == 0 && i + 1 < argc) {
            repeats = std::atoi(argv[++i]);
        } else {
            std::fprintf(stderr, "usage: bench_localnvr [--seconds N] [--repeats R]\n");
            return 2;
        }
    }
    if (seconds <= 0)
        return Fail("--seconds needs a positive number");
    if (repeats <= 0)
        return Fail("--repeats needs a positive number");
    if (!QFileInfo(QCoreApplication::applicationDirPath() + QStringLiteral("/LocalVaultor")).isExecutable())
        return Fail("no LocalVaultor beside the bench");

    const std::vector<int> processors = Bench::ChooseProcessors(kProcessors);
    const Case cases[] = {{1, 0}, {8, 0}, {32, 0}, {32, 25}};
    int result = 0;
    for (const Case& c : cases)
        result |= RunCase(c, seconds, repeats, processors);
    return result;
}

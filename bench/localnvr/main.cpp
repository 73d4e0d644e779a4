// What recording costs the local NVR program: 1, 8 and 32 bound simulated cameras recording all day
// (Regular) at the program's default frame rate, and 32 at 25 pictures per second. Each case runs the real
// program on a fresh configuration folder and site file, lets it record for N seconds, stops it with SIGTERM
// and then reads the record files it left. One key=value line per figure, the keys led by the case
// (channels and frame rate):
//   c32_f5_cpu_percent=41.2 c32_f5_peak_rss_mb=88.1 c32_f5_bytes_per_s=812345 c32_f5_files=32
//   c32_f5_frames_per_channel_per_s=5.00 c32_f5_dropped=0
// cpu_percent: the program's user+sys CPU time over the wall time of the measured window (100 = one core);
// peak_rss_mb: its peak resident set (VmHWM) just before it is stopped; bytes_per_s: bytes of record files
// over the time their pictures span; files: record files left; frames_per_channel_per_s: pictures recorded
// within the window per channel and second; dropped: pictures the frame rate asks for within the window
// minus those recorded in it, over all channels.
//
// bench_localnvr [--seconds N]     (default 10 seconds of measurement per case)

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QThread>

#include "koina/localnvrplace.h"
#include "media/vrxreader.h"
#include "support/benchsupport.h"
#include "meridlogic/passwordscrambler.h"

namespace {

using Bench::Fail;

const int kDefaultSeconds = 10;
const int kStartTimeoutMs = 30000;
const int kStopTimeoutMs = 30000;
// The program's own rate when its state names none.
const int kDefaultFrameRate = 5;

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
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(data);
    return file.commit();
}

// One camera per NVR channel, each with one video channel, all answering to "admin" / "cam-pw".
QByteArray SiteFile(int cameras)
{
    QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<SimSite version=\"1\">\n";
    for (int i = 0; i < cameras; ++i) {
        xml += QStringLiteral("  <Device kind=\"ipcamera\" name=\"Bench Camera %1\" serial=\"NVRB-IPC-%2\" "
                              "address=\"10.77.0.%3\" port=\"37777\" typeCode=\"1\">\n"
                              "    <User name=\"admin\" password=\"cam-pw\"/>\n"
                              "    <VideoChannels count=\"1\" prefix=\"Bench %1\"/>\n"
                              "  </Device>\n")
                   .arg(i + 1)
                   .arg(i + 1, 3, 10, QLatin1Char('0'))
                   .arg(i + 10)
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

int RunCase(const Case& c, int seconds)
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
    program.start();
    if (!program.waitForStarted(kStartTimeoutMs))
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
    for (const RecordFile& file : files) {
        bytes += file.size;
        Media::VrxReader reader;
        std::vector<int64_t> times;
        if (!reader.Open(file.path) || !reader.ReadPictureTimes(&times))
            continue;
        for (const int64_t t : times) {
            if (t >= begin.wallMs && t < end.wallMs)
                ++framesInWindow;
        }
        if (!times.empty()) {
            firstMs = firstMs < 0 ? times.front() : qMin<qint64>(firstMs, times.front());
            lastMs = qMax<qint64>(lastMs, times.back());
        }
    }

    const int fps = c.frameRate > 0 ? c.frameRate : kDefaultFrameRate;
    const double windowSeconds = double(end.wallMs - begin.wallMs) / 1000.0;
    const double spanSeconds = lastMs > firstMs ? double(lastMs - firstMs) / 1000.0 : 0.0;
    const qint64 expected = qint64(std::llround(windowSeconds * fps)) * c.channels;
    const QByteArray key = "c" + QByteArray::number(c.channels) + "_f" + QByteArray::number(fps) + "_";
    const struct {
        const char* name;
        double value;
        int decimals;
    } figures[] = {
        {"cpu_percent", windowSeconds > 0 ? 100.0 * (end.cpuSeconds - begin.cpuSeconds) / windowSeconds : 0.0, 1},
        {"peak_rss_mb", peakRssMb, 1},
        {"bytes_per_s", spanSeconds > 0 ? double(bytes) / spanSeconds : 0.0, 0},
        {"files", double(files.size()), 0},
        {"frames_per_channel_per_s", windowSeconds > 0 ? double(framesInWindow) / c.channels / windowSeconds : 0.0, 2},
        {"dropped", double(qMax<qint64>(0, expected - framesInWindow)), 0}};
    for (const auto& figure : figures)
        std::printf("%s%s=%.*f\n", key.constData(), figure.name, figure.decimals, figure.value);
    std::fflush(stdout);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    int seconds = kDefaultSeconds;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--seconds") == 0 && i + 1 < argc) {
            seconds = std::atoi(argv[++i]);
        } else {
            std::fprintf(stderr, "usage: bench_localnvr [--seconds N]\n");
            return 2;
        }
    }
    if (seconds <= 0)
        return Fail("--seconds needs a positive number");
    if (!QFileInfo(QCoreApplication::applicationDirPath() + QStringLiteral("/LocalVaultor")).isExecutable())
        return Fail("no LocalVaultor beside the bench");

    const Case cases[] = {{1, 0}, {8, 0}, {32, 0}, {32, 25}};
    int result = 0;
    for (const Case& c : cases)
        result |= RunCase(c, seconds);
    return result;
}

// The local NVR program recording the simulated cameras, on its own in a temporary configuration folder.
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QSaveFile>
#include <QStorageInfo>
#include <QThread>
#include <QtTest>

#include <algorithm>
#include <csignal>
#include <vector>

#include "koina/localnvrplace.h"
#include "media/vrxreader.h"
#include "orbsdk/localnvrlink.h"
#include "support/korvanetestenv.h"
#include "support/localnvrlogin.h"

using OrbSdk::LocalNvrLink;

namespace {
const QString kAllDay = QStringLiteral("24:00:00");

// One camera with two channels and one alarm input; the program reads the file again when it changes.
void WriteSite(const QString& path, bool alarm, const QString& more = QString())
{
    QSaveFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QStringLiteral(R"(<?xml version="1.0" encoding="UTF-8"?>
<SimSite version="1">
  <Device kind="ipcamera" name="Gate Camera" serial="REC-IPC-1" address="10.9.0.5" port="37777" typeCode="1"%1>
    <User name="admin" password="cam-pw"/>
    <VideoChannels count="2" prefix="Gate"/>
    <AlarmInputs count="1"/>
  </Device>
</SimSite>
)")
                   .arg((alarm ? QStringLiteral(" activeAlarmInputs=\"0\"") : QString()) + more)
                   .toUtf8());
    QVERIFY(file.commit());
}

LocalNvrLink::Request Put(const QString& record, int channel, const QJsonObject& fields)
{
    LocalNvrLink::Request request;
    request.user = QStringLiteral("admin");
    request.password = QStringLiteral("admin");
    request.set = true;
    request.record = record;
    request.channel = channel;
    request.fields = fields;
    return request;
}

int Ask(const QString& record, QJsonObject* fields, int channel = -1)
{
    LocalNvrLink::Request request;
    request.user = QStringLiteral("admin");
    request.password = QStringLiteral("admin");
    request.record = record;
    request.channel = channel;
    return LocalNvrLink::Exchange(request, fields);
}

// A week whose every day is one section of these kinds (0x4 Regular, 0x1 Motion, 0x2 Alarm, 0x8 MD&Alarm,
// 0x10 Smart), all day.
QJsonObject WeekPlan(int mask)
{
    QJsonArray days;
    for (int day = 0; day < 7; ++day)
        days.append(QJsonArray{QJsonArray{mask, 0, 0, 0, 24, 0, 0}});
    return QJsonObject{{QStringLiteral("days"), days}};
}

// The program's users as a fresh program keeps them, unless an earlier start left them.
void SeedLogin()
{
    if (!QFileInfo::exists(Koina::LocalNvrStatePath()))
        SeedLocalNvrLogin();
}

struct FileEntry
{
    QString path;
    int channel = -1;
    bool open = false;   // still named by its begin only
    qint64 size = 0;
};

std::vector<FileEntry> RecordFiles(const QString& disk)
{
    std::vector<FileEntry> files;
    QDirIterator it(disk + QStringLiteral("/media"), {QStringLiteral("*.vrx")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        FileEntry entry;
        entry.path = it.next();
        entry.channel = it.fileInfo().dir().dirName().toInt();
        const QString name = it.fileInfo().fileName();
        entry.open = name.left(6) == name.mid(7, 6);
        entry.size = it.fileInfo().size();
        files.push_back(entry);
    }
    return files;
}

qint64 Bytes(const std::vector<FileEntry>& files, int channel = -1)
{
    qint64 bytes = 0;
    for (const FileEntry& file : files) {
        if (channel < 0 || file.channel == channel)
            bytes += file.size;
    }
    return bytes;
}

// The recorded times of a file's pictures (empty when it cannot be read).
std::vector<int64_t> PictureTimes(const QString& path)
{
    Media::VrxReader reader;
    std::vector<int64_t> times;
    if (reader.Open(path))
        reader.ReadPictureTimes(&times);
    return times;
}

class Program
{
public:
    explicit Program(const KorvaneTestEnv& env)
    {
        m_process.setProgram(env.ProgramDir() + QStringLiteral("/LocalVaultor"));
    }
    ~Program()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(KorvaneTest::WaitMs(10000));
        }
    }
    bool Start()
    {
        SeedLogin();
        m_process.start();
        if (!m_process.waitForStarted(KorvaneTest::WaitMs(10000)))
            return false;
        QJsonObject fields;
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < 10000) {
            if (Ask(QStringLiteral("DevConfig_Online"), &fields) == 0)
                return true;
            if (m_process.state() == QProcess::NotRunning)
                return false;
            QTest::qWait(20);
        }
        return false;
    }
    void SetEnvironment(const QProcessEnvironment& environment) { m_process.setProcessEnvironment(environment); }
    void Signal(int signal) { ::kill(pid_t(m_process.processId()), signal); }
    bool End(int signal)
    {
        ::kill(pid_t(m_process.processId()), signal);
        return m_process.waitForFinished(KorvaneTest::WaitMs(10000));
    }

private:
    QProcess m_process;
};

// The test's own site file for the program (the environment variable the program inherits).
class SiteFile
{
public:
    explicit SiteFile(const KorvaneTestEnv& env, const QString& more = QString())
        : m_path(env.ConfigDir() + QStringLiteral("/RecorderSite.xml"))
    {
        WriteSite(m_path, false, more);
        m_old = qgetenv("KORVANE_SIM_SITE");
        qputenv("KORVANE_SIM_SITE", QFile::encodeName(m_path));
    }
    ~SiteFile() { qputenv("KORVANE_SIM_SITE", m_old); }
    void SetAlarm(bool alarm) { WriteSite(m_path, alarm); }

private:
    QString m_path;
    QByteArray m_old;
};

// Binds the camera's two channels to NVR channels 0 and 1: 0 records Regular all day, 1 on Alarm only,
// one second before the alarm and two after it.
bool Configure()
{
    QJsonObject fields;
    for (int channel = 0; channel < 2; ++channel) {
        const QJsonObject binding{{QStringLiteral("address"), QStringLiteral("10.9.0.5")},
                                  {QStringLiteral("port"), 37777},
                                  {QStringLiteral("user"), QStringLiteral("admin")},
                                  {QStringLiteral("password"), QStringLiteral("cam-pw")},
                                  {QStringLiteral("channel"), channel}};
        if (LocalNvrLink::Exchange(Put(QStringLiteral("Binding"), channel, binding), &fields) != 0)
            return false;
    }
    return LocalNvrLink::Exchange(Put(QStringLiteral("DevConfigEx_RecordPlan"), 0, WeekPlan(0x4)), &fields) == 0
           && LocalNvrLink::Exchange(Put(QStringLiteral("DevConfigEx_RecordPlan"), 1, WeekPlan(0x2)), &fields) == 0
           && LocalNvrLink::Exchange(Put(QStringLiteral("DevConfigEx_RecordControl"), 1,
                                         QJsonObject{{QStringLiteral("span"), 1}}),
                                     &fields) == 0
           && LocalNvrLink::Exchange(Put(QStringLiteral("DevConfigEx_RecordDelay"), -1,
                                         QJsonObject{{QStringLiteral("pairs"), QJsonArray{QJsonArray{1, 2}}}}),
                                     &fields) == 0;
}

// Gives disk 0 a quota in bytes and the strategy, in the state file of a stopped program.
void SetQuota(qint64 bytes, int strategy)
{
    QFile file(Koina::LocalNvrStatePath());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QJsonObject state = QJsonDocument::fromJson(file.readAll()).object();
    file.close();
    state.insert(QStringLiteral("disks"), QJsonArray{QJsonObject{{QStringLiteral("folder"), Koina::LocalNvrDataDir()},
                                                                 {QStringLiteral("quota"), double(bytes)}}});
    QJsonObject records = state.value(QStringLiteral("records")).toObject();
    records.insert(QStringLiteral("DevConfigEx_SettingNormal"), QJsonObject{{QStringLiteral("strategy"), strategy}});
    state.insert(QStringLiteral("records"), records);
    QSaveFile out(Koina::LocalNvrStatePath());
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write(QJsonDocument(state).toJson());
    QVERIFY(out.commit());
}
} // namespace

class TestLocalNvrRecorder : public QObject
{
    Q_OBJECT
private slots:
    void recordsRegularAlwaysAndAlarmWithSpanAndDelay();
    void reportsTheUnfilledPartOfTheQuota();
    void keepsToTheQuotaByItsStrategy_data();
    void keepsToTheQuotaByItsStrategy();
    void aKilledProgramsFileStaysReadableAndIsNamedAtTheNextStart();
    void motionAndSmartRecordWhileTheCameraSeesMotion();
    void aStalledRecorderKeepsEveryFrameOfTheStream();
    void recordingGoesOnWhenTheClockIsSetBack();
};

void TestLocalNvrRecorder::recordsRegularAlwaysAndAlarmWithSpanAndDelay()
{
    KorvaneTestEnv env;
    SiteFile site(env);
    Program program(env);
    QVERIFY(program.Start());
    QVERIFY(Configure());
    const QString disk = Koina::LocalNvrDataDir();

    // Channel 0 records and its file grows; channel 1 waits for its alarm.
    QTRY_VERIFY_WITH_TIMEOUT(Bytes(RecordFiles(disk), 0) > 0, 10000);
    const qint64 first = Bytes(RecordFiles(disk), 0);
    QTRY_VERIFY_WITH_TIMEOUT(Bytes(RecordFiles(disk), 0) > first, 10000);
    QCOMPARE(Bytes(RecordFiles(disk), 1), qint64(0));

    const qint64 raised = QDateTime::currentMSecsSinceEpoch();
    site.SetAlarm(true);
    QTRY_VERIFY_WITH_TIMEOUT(Bytes(RecordFiles(disk), 1) > 0, 10000);
    const qint64 cleared = QDateTime::currentMSecsSinceEpoch();
    site.SetAlarm(false);
    // Closed some time after the alarm ended: the file then carries its end in its name.
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
            for (const FileEntry& file : RecordFiles(disk)) {
                if (file.channel == 1 && file.open)
                    return false;
            }
            return true;
        }(),
        15000);
    // The record query finds each channel's files with their times and kinds.
    QJsonObject listed;
    QCOMPARE(Ask(QStringLiteral("RecordFiles"), &listed, 1), 0);
    const QJsonArray alarmFiles = listed.value(QStringLiteral("files")).toArray();
    QVERIFY(!alarmFiles.isEmpty());
    for (const QJsonValue& value : alarmFiles) {
        const QJsonObject file = value.toObject();
        QCOMPARE(file.value(QStringLiteral("channel")).toInt(), 1);
        QCOMPARE(file.value(QStringLiteral("kind")).toString(), QStringLiteral("A"));
        QVERIFY(QFileInfo::exists(file.value(QStringLiteral("path")).toString()));
        QVERIFY(file.value(QStringLiteral("end")).toDouble() >= file.value(QStringLiteral("begin")).toDouble());
        QVERIFY(file.value(QStringLiteral("begin")).toDouble() >= double(raised - 2000));
    }
    QVERIFY(program.End(SIGTERM));

    const std::vector<FileEntry> files = RecordFiles(disk);
    std::vector<int64_t> alarmTimes;
    for (const FileEntry& file : files) {
        QVERIFY2(!file.open, qPrintable(file.path));   // closed on SIGTERM
        const std::vector<int64_t> times = PictureTimes(file.path);
        QVERIFY2(!times.empty(), qPrintable(file.path));
        if (file.channel == 1) {
            QVERIFY(file.path.endsWith(QStringLiteral("A.vrx")));
            alarmTimes.insert(alarmTimes.end(), times.begin(), times.end());
        } else {
            QVERIFY(file.path.endsWith(QStringLiteral("R.vrx")));
        }
    }
    std::sort(alarmTimes.begin(), alarmTimes.end());
    QVERIFY(!alarmTimes.empty());
    // From the span before the alarm was seen (never before it was raised minus the span) ...
    QVERIFY(alarmTimes.front() >= raised - 1000);
    // ... to the delay after it ended (the program sees the end after the test clears it).
    QVERIFY2(alarmTimes.back() >= cleared + 2000 - 250, qPrintable(QString::number(alarmTimes.back() - cleared)));
}

void TestLocalNvrRecorder::reportsTheUnfilledPartOfTheQuota()
{
    KorvaneTestEnv env;
    SiteFile site(env);
    Program program(env);
    QVERIFY(program.Start());
    QVERIFY(Configure());
    QJsonObject fields;
    QCOMPARE(LocalNvrLink::Exchange(Put(QStringLiteral("DevConfig_HardDiskCtrl"), -1,
                                        QJsonObject{{QStringLiteral("disk"), 0}, {QStringLiteral("gigabytes"), 1}}),
                                    &fields),
             0);
    const QString disk = Koina::LocalNvrDataDir();
    // The NVR restarts for its new allocation: its socket goes and comes back.
    QTRY_VERIFY_WITH_TIMEOUT(!QFileInfo::exists(Koina::LocalNvrSocketPath()), 10000);
    QTRY_COMPARE_WITH_TIMEOUT(Ask(QStringLiteral("DevConfig_Online"), &fields), 0, 10000);
    QTRY_VERIFY_WITH_TIMEOUT(Bytes(RecordFiles(disk)) > 0, 10000);
    QCOMPARE(Ask(QStringLiteral("DevConfigEx_VAULTORHardDiskState"), &fields), 0);
    const QJsonObject entry = fields.value(QStringLiteral("disks")).toArray().first().toObject();
    const QStorageInfo storage(disk);
    QCOMPARE(qint64(entry.value(QStringLiteral("total")).toDouble()), storage.bytesTotal());
    // Free space moves while anything on the machine writes: within a few megabytes.
    QVERIFY(qAbs(qint64(entry.value(QStringLiteral("free")).toDouble()) - storage.bytesAvailable()) < (qint64(64) << 20));
    const qint64 quota = qint64(1) << 30;
    const qint64 unfilled = qint64(entry.value(QStringLiteral("unfilled")).toDouble());
    QVERIFY(unfilled < quota);
    QVERIFY(unfilled >= quota - Bytes(RecordFiles(disk)));

    // A release takes the disk's records with it, and nothing else of the folder.
    QVERIFY(QDir(disk).mkpath(QStringLiteral("keep")));
    const QDateTime released = QDateTime::currentDateTime();
    const std::vector<FileEntry> before = RecordFiles(disk);
    QVERIFY(!before.empty());
    QCOMPARE(LocalNvrLink::Exchange(Put(QStringLiteral("DevConfig_HardDiskCtrl"), -1,
                                        QJsonObject{{QStringLiteral("disk"), 0}, {QStringLiteral("gigabytes"), 0}}),
                                    &fields),
             0);
    QTRY_VERIFY_WITH_TIMEOUT(!QFileInfo::exists(before.front().path), 10000);
    QTRY_COMPARE_WITH_TIMEOUT(Ask(QStringLiteral("DevConfig_Online"), &fields), 0, 10000);
    for (const FileEntry& file : before)
        QVERIFY(!QFileInfo::exists(file.path));
    // What is there now was recorded after the restart.
    for (const FileEntry& file : RecordFiles(disk)) {
        const QString day = QFileInfo(file.path).dir().absolutePath().section(QLatin1Char('/'), -2, -2);
        if (day == released.date().toString(QStringLiteral("yyyy-MM-dd")))
            QVERIFY(QFileInfo(file.path).fileName().left(6) >= released.toString(QStringLiteral("hhmmss")));
    }
    QVERIFY(QFileInfo(disk + QStringLiteral("/keep")).isDir());
    QVERIFY(QFileInfo::exists(Koina::LocalNvrStatePath()));
}

void TestLocalNvrRecorder::keepsToTheQuotaByItsStrategy_data()
{
    QTest::addColumn<int>("strategy");
    QTest::newRow("Stop") << 0;
    QTest::newRow("Overwrite") << 1;
}

void TestLocalNvrRecorder::keepsToTheQuotaByItsStrategy()
{
    QFETCH(int, strategy);
    KorvaneTestEnv env;
    SiteFile site(env);
    const QString disk = Koina::LocalNvrDataDir();
    {
        Program program(env);
        QVERIFY(program.Start());
        QVERIFY(Configure());
        QVERIFY(program.End(SIGTERM));
    }
    for (const FileEntry& file : RecordFiles(disk))
        QFile::remove(file.path);
    // A few of the smallest files the program rotates at (64 KiB) and room for its margins of a few seconds'
    // recording: full after seconds, as a large quota would be after hours.
    const qint64 quota = 200 * 1024;
    SetQuota(quota, strategy);
    Program program(env);
    QVERIFY(program.Start());

    QTRY_VERIFY_WITH_TIMEOUT(!RecordFiles(disk).empty(), 10000);
    // A file is known by its begin: its end joins its name when it is closed.
    QString oldest = RecordFiles(disk).front().path;
    for (const FileEntry& file : RecordFiles(disk))
        oldest = qMin(oldest, file.path);
    oldest.chop(QStringLiteral("-hhmmssR.vrx").size());
    const auto oldestThere = [&] {
        const std::vector<FileEntry> files = RecordFiles(disk);
        return std::any_of(files.begin(), files.end(), [&](const FileEntry& f) { return f.path.startsWith(oldest); });
    };
    if (strategy == 0) {
        // Recording ends before the quota is full, and stays ended.
        QTRY_VERIFY_WITH_TIMEOUT(Bytes(RecordFiles(disk)) > quota / 2, 30000);
        // Stopped is told by nothing growing over more than a flush interval, not by the names: a file
        // rotated and closed within one second rightly carries the same begin and end. Each window starts
        // where the last one ended.
        QElapsedTimer waited;
        waited.start();
        bool settled = false;
        for (qint64 before = Bytes(RecordFiles(disk)); !settled && waited.elapsed() < 40000;) {
            QTest::qWait(2500);
            const qint64 now = Bytes(RecordFiles(disk));
            settled = now == before;
            before = now;
        }
        QVERIFY(settled);
        QTest::qWait(1500);
        const qint64 stopped = Bytes(RecordFiles(disk));
        QVERIFY(stopped <= quota);
        QVERIFY(oldestThere());
        QVERIFY(program.End(SIGTERM));
        QCOMPARE(Bytes(RecordFiles(disk)), stopped);
    } else {
        // The oldest file makes room, and the recording goes on within the quota.
        QTRY_VERIFY_WITH_TIMEOUT(!oldestThere(), 60000);
        QVERIFY(program.End(SIGTERM));
        const std::vector<FileEntry> files = RecordFiles(disk);
        QVERIFY(!files.empty());
        QVERIFY(Bytes(files) <= quota);
    }
}

void TestLocalNvrRecorder::aKilledProgramsFileStaysReadableAndIsNamedAtTheNextStart()
{
    KorvaneTestEnv env;
    SiteFile site(env);
    const QString disk = Koina::LocalNvrDataDir();
    {
        Program program(env);
        QVERIFY(program.Start());
        QVERIFY(Configure());
        // Long enough that the writer's buffers went to the file more than once.
        QTRY_VERIFY_WITH_TIMEOUT(Bytes(RecordFiles(disk), 0) > 100 * 1024, 20000);
        QVERIFY(program.End(SIGKILL));
    }
    std::vector<FileEntry> files = RecordFiles(disk);
    QCOMPARE(files.size(), size_t(1));
    QVERIFY(files.front().open);
    const std::vector<int64_t> times = PictureTimes(files.front().path);
    QVERIFY(times.size() > 2);

    Program program(env);
    QVERIFY(program.Start());
    // The killed program's file now ends where its last picture does.
    const QString killedEnd = QDateTime::fromMSecsSinceEpoch(times.back()).toString(QStringLiteral("hhmmss"));
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
            for (const FileEntry& file : RecordFiles(disk)) {
                if (QFileInfo(file.path).fileName().mid(7, 6) == killedEnd)
                    return true;
            }
            return false;
        }(),
        10000);
}

void TestLocalNvrRecorder::motionAndSmartRecordWhileTheCameraSeesMotion()
{
    KorvaneTestEnv env;
    // The camera's channel 0 sees motion and analyses its picture; channel 1 sees nothing.
    SiteFile site(env, QStringLiteral(" motionChannels=\"0\" ivsRunning=\"0\""));
    Program program(env);
    QVERIFY(program.Start());
    // NVR channel: camera channel, kind (Motion, Smart, Motion, MD&Alarm).
    const int setups[][2] = {{0, 0x1}, {0, 0x10}, {1, 0x1}, {0, 0x8}};
    QJsonObject fields;
    for (int channel = 0; channel < 4; ++channel) {
        const QJsonObject binding{{QStringLiteral("address"), QStringLiteral("10.9.0.5")},
                                  {QStringLiteral("user"), QStringLiteral("admin")},
                                  {QStringLiteral("password"), QStringLiteral("cam-pw")},
                                  {QStringLiteral("channel"), setups[channel][0]}};
        QCOMPARE(LocalNvrLink::Exchange(Put(QStringLiteral("Binding"), channel, binding), &fields), 0);
        QCOMPARE(LocalNvrLink::Exchange(Put(QStringLiteral("DevConfigEx_RecordPlan"), channel, WeekPlan(setups[channel][1])),
                                        &fields),
                 0);
    }
    const QString disk = Koina::LocalNvrDataDir();
    QTRY_VERIFY_WITH_TIMEOUT(Bytes(RecordFiles(disk), 0) > 0 && Bytes(RecordFiles(disk), 1) > 0, 10000);
    // Motion and an analysed picture record; without motion, or without the alarm MD&Alarm needs, nothing.
    QTRY_VERIFY_WITH_TIMEOUT(Bytes(RecordFiles(disk), 0) > 40 * 1024, 10000);
    QVERIFY(program.End(SIGTERM));
    for (const FileEntry& file : RecordFiles(disk)) {
        QVERIFY2(file.channel == 0 || file.channel == 1, qPrintable(file.path));
        QVERIFY(file.path.endsWith(file.channel == 0 ? QStringLiteral("M.vrx") : QStringLiteral("S.vrx")));
    }
}

void TestLocalNvrRecorder::aStalledRecorderKeepsEveryFrameOfTheStream()
{
    KorvaneTestEnv env;
    SiteFile site(env);
    const QString disk = Koina::LocalNvrDataDir();
    Program program(env);
    QVERIFY(program.Start());
    QVERIFY(Configure());
    auto channelFile = [&] {
        for (const FileEntry& file : RecordFiles(disk)) {
            if (file.channel == 0)
                return file.path;
        }
        return QString();
    };
    QTRY_VERIFY_WITH_TIMEOUT(!PictureTimes(channelFile()).empty(), 10000);

    // The program does not run for a while, as when the machine is busy; the camera keeps sending.
    const qint64 stalled = QDateTime::currentMSecsSinceEpoch();
    program.Signal(SIGSTOP);
    QThread::msleep(400);
    program.Signal(SIGCONT);
    const qint64 resumed = QDateTime::currentMSecsSinceEpoch();
    QTRY_VERIFY_WITH_TIMEOUT(!PictureTimes(channelFile()).empty() && PictureTimes(channelFile()).back() > resumed + 500,
                             10000);
    QVERIFY(program.End(SIGTERM));

    const std::vector<FileEntry> files = RecordFiles(disk);
    std::vector<int64_t> times;
    for (const FileEntry& file : files) {
        if (file.channel == 0) {
            const std::vector<int64_t> more = PictureTimes(file.path);
            times.insert(times.end(), more.begin(), more.end());
        }
    }
    std::sort(times.begin(), times.end());
    QVERIFY(!times.empty() && times.front() < stalled && times.back() > resumed);
    // The default frame rate, 5 a second: one picture every 200 ms, none missing across the stall.
    for (size_t i = 1; i < times.size(); ++i)
        QVERIFY2(times[i] - times[i - 1] <= 250, qPrintable(QStringLiteral("%1 ms without a picture at %2")
                                                                .arg(times[i] - times[i - 1])
                                                                .arg(times[i - 1] - stalled)));
}

void TestLocalNvrRecorder::recordingGoesOnWhenTheClockIsSetBack()
{
    // The program's wall clock follows an offset the test sets, as a clock set back by hand or by a time
    // server would; its steady clock stays as it is.
    const QString faketime = QStringLiteral("/usr/lib/x86_64-linux-gnu/faketime/libfaketime.so.1");
    if (!QFileInfo::exists(faketime))
        QSKIP("libfaketime is not installed");
    // The deadlines only bound a failure: on a loaded machine a second's flush can come many seconds late.
    constexpr int kLoadedWaitMs = 60000;
    KorvaneTestEnv env;
    SiteFile site(env);
    const QString offset = env.ConfigDir() + QStringLiteral("/clock-offset");
    auto setOffset = [&offset](const char* text) {
        QSaveFile file(offset);
        return file.open(QIODevice::WriteOnly) && file.write(text) > 0 && file.commit();
    };
    QVERIFY(setOffset("+0\n"));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    const QString preload = environment.value(QStringLiteral("LD_PRELOAD"));
    environment.insert(QStringLiteral("LD_PRELOAD"), preload.isEmpty() ? faketime : faketime + QLatin1Char(':') + preload);
    // A clock the whole run was given (scripts/test-at-times.sh) would win over the file: this program's clock
    // is the file's alone.
    environment.remove(QStringLiteral("FAKETIME"));
    environment.insert(QStringLiteral("FAKETIME_TIMESTAMP_FILE"), offset);
    environment.insert(QStringLiteral("FAKETIME_CACHE_DURATION"), QStringLiteral("1"));
    environment.insert(QStringLiteral("FAKETIME_DONT_FAKE_MONOTONIC"), QStringLiteral("1"));
    environment.insert(QStringLiteral("FAKETIME_FORCE_MONOTONIC_FIX"), QStringLiteral("0"));
    environment.insert(QStringLiteral("FAKETIME_DONT_RESET"), QStringLiteral("1"));
#if defined(__SANITIZE_ADDRESS__)
    // The instrumented program refuses to start with a library preloaded ahead of the sanitizer's own.
    const QString asan = environment.value(QStringLiteral("ASAN_OPTIONS"));
    environment.insert(QStringLiteral("ASAN_OPTIONS"),
                       (asan.isEmpty() ? QString() : asan + QLatin1Char(':')) + QStringLiteral("verify_asan_link_order=0"));
#endif
    Program program(env);
    program.SetEnvironment(environment);
    QVERIFY(program.Start());
    QVERIFY(Configure());
    const QString disk = Koina::LocalNvrDataDir();
    auto channelFiles = [&disk] {
        std::vector<FileEntry> files;
        for (const FileEntry& file : RecordFiles(disk)) {
            if (file.channel == 0)
                files.push_back(file);
        }
        return files;
    };
    QTRY_VERIFY_WITH_TIMEOUT(Bytes(RecordFiles(disk), 0) > 0, kLoadedWaitMs);
    QCOMPARE(int(channelFiles().size()), 1);
    const QString before = channelFiles().front().path;

    // Set back by two minutes: the recording goes on at once, in a file of its own from the new time on.
    QVERIFY(setOffset("-120\n"));
    QTRY_VERIFY_WITH_TIMEOUT(channelFiles().size() == 2, kLoadedWaitMs);
    // The earlier file was closed at the step, and renamed by its end once it spans more than a second: the
    // later one is the file that does not begin when the earlier one began.
    const QString beforeBegin = QFileInfo(before).fileName().left(6);
    QString after;
    for (const FileEntry& file : channelFiles()) {
        if (!QFileInfo(file.path).fileName().startsWith(beforeBegin))
            after = file.path;
    }
    QVERIFY(!after.isEmpty());
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(after).size() > 0, kLoadedWaitMs);
    const qint64 grown = QFileInfo(after).size();
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(after).size() > grown, kLoadedWaitMs);
    QVERIFY(program.End(SIGTERM));
    // Both files are whole, the later one's pictures from before the earlier one's last.
    std::vector<int64_t> first;
    std::vector<int64_t> second;
    for (const FileEntry& file : channelFiles()) {
        (QFileInfo(file.path).fileName().startsWith(beforeBegin) ? first : second) = PictureTimes(file.path);
    }
    QVERIFY(!first.empty() && !second.empty());
    QVERIFY(second.front() < first.back());
}

QTEST_GUILESS_MAIN(TestLocalNvrRecorder)
#include "tst_localnvrrecorder.moc"

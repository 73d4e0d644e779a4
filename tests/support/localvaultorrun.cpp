#include "support/localvaultorrun.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QSaveFile>
#include <QtTest>

#include "LocalNvr/localvaultorctrl.h"
#include "koina/localnvrplace.h"
#include "media/vrxreader.h"
#include "orbsdk/localnvrlink.h"
#include "support/korvanetestenv.h"
#include "support/processprobe.h"

namespace LocalVaultorRun {

void WriteSite(const QString& path)
{
    QSaveFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(R"(<?xml version="1.0" encoding="UTF-8"?>
<SimSite version="1">
  <Device kind="ipcamera" name="Yard Camera" serial="ORP-IPC-1" address="10.9.2.5" port="37777" typeCode="1">
    <User name="admin" password="cam-pw"/>
    <VideoChannels count="2" prefix="Yard"/>
  </Device>
</SimSite>
)");
    QVERIFY(file.commit());
}

void SeedState(qint64 quotaBytes, int strategy)
{
    const QJsonObject admin =
        Koina::LocalNvrUser(QStringLiteral("admin"), QStringLiteral("admin"), QStringLiteral("test-salt"));
    QJsonObject state{{QStringLiteral("users"), QJsonArray{admin}}, {QStringLiteral("recordFrameRate"), kFrameRate}};
    if (quotaBytes > 0) {
        state.insert(QStringLiteral("disks"), QJsonArray{QJsonObject{{QStringLiteral("folder"), Koina::LocalNvrDataDir()},
                                                                     {QStringLiteral("quota"), double(quotaBytes)}}});
        state.insert(QStringLiteral("records"),
                     QJsonObject{{QStringLiteral("DevConfigEx_SettingNormal"),
                                  QJsonObject{{QStringLiteral("strategy"), strategy}}}});
    }
    QSaveFile file(Koina::LocalNvrStatePathIn(Koina::LocalNvrDataDir()));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QJsonDocument(state).toJson());
    QVERIFY(file.commit());
}

int Exchange(const QString& record, int channel, const QJsonObject& fields, bool set)
{
    OrbSdk::LocalNvrLink::Request request = OrbSdk::LocalNvrLink::For("admin", "admin", record, channel);
    request.set = set;
    request.fields = fields;
    QJsonObject answer;
    return OrbSdk::LocalNvrLink::Exchange(request, &answer);
}

bool Online()
{
    return Exchange(QStringLiteral("DevConfig_Online"), -1, {}, false) == 0;
}

bool BindAndRecord()
{
    QJsonArray days;
    for (int day = 0; day < 7; ++day)
        days.append(QJsonArray{QJsonArray{0x4, 0, 0, 0, 24, 0, 0}});
    for (int channel = 0; channel < kBoundChannels; ++channel) {
        const QJsonObject binding{{QStringLiteral("address"), QStringLiteral("10.9.2.5")},
                                  {QStringLiteral("port"), 37777},
                                  {QStringLiteral("user"), QStringLiteral("admin")},
                                  {QStringLiteral("password"), QStringLiteral("cam-pw")},
                                  {QStringLiteral("channel"), channel}};
        if (Exchange(QStringLiteral("Binding"), channel, binding, true) != 0
            || Exchange(QStringLiteral("DevConfigEx_RecordPlan"), channel,
                        QJsonObject{{QStringLiteral("days"), days}}, true)
                   != 0)
            return false;
    }
    return true;
}

qint64 RecordedBytes(const QString& configFolder)
{
    qint64 bytes = 0;
    QDirIterator it(configFolder + QStringLiteral("/LocalVaultor/media"), {QStringLiteral("*.vrx")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        bytes += it.fileInfo().size();
    }
    return bytes;
}

QString EnvironmentValue(qint64 pid, const QByteArray& name)
{
    QFile environ(QStringLiteral("/proc/%1/environ").arg(pid));
    if (!environ.open(QIODevice::ReadOnly))
        return QString();
    for (const QByteArray& entry : environ.readAll().split('\0')) {
        if (entry.startsWith(name + '='))
            return QFile::decodeName(entry.mid(name.size() + 1));
    }
    return QString();
}

QList<qint64> ProgramsOf(const KorvaneTestEnv& env, const QString& configFolder)
{
    const QString prefix = QDir(configFolder).absolutePath();
    QList<qint64> found;
    for (qint64 pid : ProcessProbe::ProcessesRunningFrom(env.ProgramDir())) {
        const QString name = QFileInfo(ProcessProbe::ProgramOf(pid)).fileName();
        const QString config = EnvironmentValue(pid, "KORVANE_CONFIG_DIR");
        if ((name == LocalVaultorProgramName() || name == LocalVaultorServiceName())
            && (config == prefix || config.startsWith(prefix + QLatin1Char('/'))))
            found.append(pid);
    }
    return found;
}

QList<qint64> ProgramsNamed(const KorvaneTestEnv& env, const QString& configFolder, const QString& name)
{
    QList<qint64> found;
    for (qint64 pid : ProgramsOf(env, configFolder)) {
        if (QFileInfo(ProcessProbe::ProgramOf(pid)).fileName() == name)
            found.append(pid);
    }
    // The NVR program forks the service it starts beside itself: until the child runs the service's own file,
    // it is one more process of the same program, for as long as a loaded machine leaves it waiting.
    return ProcessProbe::WithoutForks(found);
}

qint64 StartAndBind(KorvaneTestEnv& env, qint64 quotaBytes, int strategy)
{
    const QString site = env.ConfigDir() + QStringLiteral("/FolderSite.xml");
    WriteSite(site);
    qputenv("KORVANE_SIM_SITE", QFile::encodeName(site));
    SeedState(quotaBytes, strategy);
    if (!QDir::setCurrent(env.ProgramDir()) || !StartLocalVaultor() || !QTest::qWaitFor(Online,
                                                                                        KorvaneTest::WaitMs(20000))
        || !BindAndRecord())
        return 0;
    const QList<qint64> programs = ProgramsNamed(env, env.ConfigDir(), LocalVaultorProgramName());
    return programs.size() == 1 ? programs.first() : 0;
}

qint64 StartRecording(KorvaneTestEnv& env, qint64 quotaBytes, int strategy)
{
    const qint64 pid = StartAndBind(env, quotaBytes, strategy);
    // It records, and the client has followed it meanwhile, as its running application does.
    if (pid == 0 || !QTest::qWaitFor([&] { return RecordedBytes(env.ConfigDir()) > 0; }, KorvaneTest::WaitMs(20000)))
        return 0;
    const qint64 first = RecordedBytes(env.ConfigDir());
    if (!QTest::qWaitFor([&] { return RecordedBytes(env.ConfigDir()) > first; }, KorvaneTest::WaitMs(20000)))
        return 0;
    return pid;
}

EndsWithTheCase::~EndsWithTheCase()
{
    StopLocalVaultor();
    WaitLocalVaultorEnded(15000);
}

QString ErrorOutput()
{
    QFile log(Koina::LocalNvrErrorOutputPath());
    return log.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(log.readAll()) : QString();
}

int GapsForWantOfRoom(const QString& logged, int channel, const QString& folder)
{
    const QRegularExpression gap(QStringLiteral("LocalVaultor log: channel %1 recorded nothing from [^\\n]* to [^\\n]*: "
                                                "its disk folder %2 had no room left\\.")
                                     .arg(channel + 1)
                                     .arg(QRegularExpression::escape(folder)));
    int gaps = 0;
    for (QRegularExpressionMatchIterator it = gap.globalMatch(logged); it.hasNext(); it.next())
        ++gaps;
    return gaps;
}

QList<RecordFile> RecordFiles(const QString& dataFolder)
{
    QList<RecordFile> files;
    QDirIterator it(dataFolder + QStringLiteral("/media"), {QStringLiteral("*.vrx")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        RecordFile file;
        file.path = it.next();
        file.name = it.fileInfo().fileName();
        file.channel = it.fileInfo().dir().dirName().toInt();
        Media::VrxReader reader;
        if (reader.Open(file.path))
            reader.ReadPictureTimes(&file.times);
        files << file;
    }
    return files;
}

bool NamedByWhatItHolds(const RecordFile& file)
{
    const auto text = [](int64_t ms) { return QDateTime::fromMSecsSinceEpoch(ms).toString(QStringLiteral("HHmmss")); };
    return !file.times.empty()
           && file.name.startsWith(text(file.times.front()) + QLatin1Char('-') + text(file.times.back()));
}

} // namespace LocalVaultorRun

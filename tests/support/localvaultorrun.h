#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>

#include <cstdint>
#include <vector>

class KorvaneTestEnv;

// The real local NVR program as tests drive it: a one-camera site, a login the test knows, its records over
// its socket, and its processes found by the configuration folder they run for.
namespace LocalVaultorRun {
constexpr int kBoundChannels = 2;
constexpr int kFrameRate = 25;

// A site of one camera with kBoundChannels channels at 10.9.2.5:37777.
void WriteSite(const QString& path);
// A fresh program's state with the login "admin" / "admin" and the highest frame rate; with a quota, its
// data folder is disk 0 with that many bytes allocated, kept by the disk strategy (0 stop, 1 overwrite).
void SeedState(qint64 quotaBytes = 0, int strategy = 0);
// One record exchanged with the program as "admin"; 0 when it answered.
int Exchange(const QString& record, int channel, const QJsonObject& fields, bool set);
// The program answers.
bool Online();
// The site's camera channels bound and recorded by a Regular plan all week.
bool BindAndRecord();
// The bytes of the record files in the data folder below configFolder.
qint64 RecordedBytes(const QString& configFolder);
// A process's environment entry, empty when it has none or cannot be read.
QString EnvironmentValue(qint64 pid, const QByteArray& name);
// The NVR programs (and services) run from the environment's program folder whose configuration folder,
// and so whose data folder, lies in configFolder.
QList<qint64> ProgramsOf(const KorvaneTestEnv& env, const QString& configFolder);
// Those of them named name that were started, not the fork of one that has not yet run its service's file.
QList<qint64> ProgramsNamed(const KorvaneTestEnv& env, const QString& configFolder, const QString& name);

// Starts the program the way the client does (a site of its own, a seeded state) and binds both channels to
// record all week; its pid, 0 when it did not start or answer.
qint64 StartAndBind(KorvaneTestEnv& env, qint64 quotaBytes = 0, int strategy = 0);
// The same, and waits until it records (its files grow); 0 when they do not.
qint64 StartRecording(KorvaneTestEnv& env, qint64 quotaBytes = 0, int strategy = 0);

// The program a case started ends with the case, also when a check failed half-way.
struct EndsWithTheCase
{
    ~EndsWithTheCase();
};

// What the program wrote to its error output (its notices and logged gaps).
QString ErrorOutput();
// The gaps logged of the channel (from 0) for want of room in the disk folder.
int GapsForWantOfRoom(const QString& logged, int channel, const QString& folder);

// Every record file below a data folder with the times of its pictures.
struct RecordFile
{
    QString path;
    QString name;
    int channel = -1;
    std::vector<int64_t> times;
};
QList<RecordFile> RecordFiles(const QString& dataFolder);
// A file's name begins with the times of its first and last pictures.
bool NamedByWhatItHolds(const RecordFile& file);
} // namespace LocalVaultorRun

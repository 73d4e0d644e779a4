#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>

class KorvaneTestEnv;

// The real local NVR program as tests drive it: a one-camera site, a login the test knows, its records over
// its socket, and its processes found by the configuration folder they run for.
namespace LocalVaultorRun {
constexpr int kBoundChannels = 2;
constexpr int kFrameRate = 25;

// A site of one camera with kBoundChannels channels at 10.9.2.5:37777.
void WriteSite(const QString& path);
// A fresh program's state with the login "admin" / "admin" and the highest frame rate.
void SeedState();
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
QList<qint64> ProgramsNamed(const KorvaneTestEnv& env, const QString& configFolder, const QString& name);
} // namespace LocalVaultorRun

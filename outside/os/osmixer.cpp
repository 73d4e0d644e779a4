#include "os/osmixer.h"

#include "facetta/cinifile.h"
#include "koina/cglobaldatacenter.h"

#include <QMutex>
#include <QStringList>

namespace Os {

namespace {
QMutex g_mutex;

QString MixerFile()
{
    return QString::fromLocal8Bit(Koina::CSingleton<Koina::CGlobalDataCenter>::GetInstance()->GetConfigDirPath().c_str())
        + QStringLiteral("/mixer.ini");
}

// Device 0 keeps the sections it always had; the others one of their own per line.
QString Section(int device, int lineKind)
{
    return device == 0 ? QStringLiteral("Line%1").arg(lineKind) : QStringLiteral("Device%1Line%2").arg(device).arg(lineKind);
}

// The lock is held.
QList<quint32> MaximaLocked()
{
    const Facetta::CIniFile ini(MixerFile());
    const QVariant stored = ini.ReadValue(QStringLiteral("Devices"), QStringLiteral("Maxima"));
    if (!stored.isValid())
        return {Mixer::kVolumeMaximum};
    QList<quint32> maxima;
    for (const QString& part : stored.toString().split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool ok = false;
        const quint32 maximum = part.trimmed().toUInt(&ok);
        if (ok && maximum > 0)
            maxima.append(maximum);
    }
    return maxima;
}

// The line exists on the device (the lock is held): a line of its own, or a source of a destination.
bool ReachableLocked(int device, int lineKind, quint32* maximum)
{
    const QList<quint32> maxima = MaximaLocked();
    if (device < 0 || device >= maxima.size())
        return false;
    *maximum = maxima[device];
    return Mixer::HasLine(device, lineKind) || Mixer::Sources(device, Mixer::kWaveInDestination).contains(lineKind);
}
} // namespace

int Mixer::DeviceCount()
{
    QMutexLocker lock(&g_mutex);
    return MaximaLocked().size();
}

quint32 Mixer::VolumeMaximum(int device)
{
    QMutexLocker lock(&g_mutex);
    const QList<quint32> maxima = MaximaLocked();
    return device >= 0 && device < maxima.size() ? maxima[device] : 0;
}

bool Mixer::SetDevices(const QList<quint32>& maxima)
{
    QStringList parts;
    for (quint32 maximum : maxima)
        parts.append(QString::number(maximum));
    QMutexLocker lock(&g_mutex);
    Facetta::CIniFile ini(MixerFile());
    ini.WriteValueNoSync(QStringLiteral("Devices"), QStringLiteral("Maxima"), parts.join(QLatin1Char(',')));
    return ini.Sync();
}

bool Mixer::HasLine(int device, int lineKind)
{
    return device >= 0 && lineKind != kMicrophoneSource;
}

QList<int> Mixer::Sources(int device, int destinationKind)
{
    if (device < 0 || destinationKind != kWaveInDestination)
        return {};
    return {kLineSource, kMicrophoneSource};
}

bool Mixer::GetVolume(int device, int lineKind, quint32* value)
{
    QMutexLocker lock(&g_mutex);
    quint32 maximum = 0;
    if (!value || !ReachableLocked(device, lineKind, &maximum))
        return false;
    const Facetta::CIniFile ini(MixerFile());
    bool ok = false;
    const quint32 stored = ini.ReadValue(Section(device, lineKind), QStringLiteral("Volume"), maximum).toUInt(&ok);
    *value = ok ? qMin(stored, maximum) : maximum;
    return true;
}

bool Mixer::SetVolume(int device, int lineKind, quint32 value)
{
    QMutexLocker lock(&g_mutex);
    quint32 maximum = 0;
    if (!ReachableLocked(device, lineKind, &maximum))
        return false;
    Facetta::CIniFile ini(MixerFile());
    ini.WriteValueNoSync(Section(device, lineKind), QStringLiteral("Volume"), qMin(value, maximum));
    return ini.Sync();
}

bool Mixer::GetMute(int device, int lineKind, bool* muted)
{
    QMutexLocker lock(&g_mutex);
    quint32 maximum = 0;
    if (!muted || !ReachableLocked(device, lineKind, &maximum))
        return false;
    const Facetta::CIniFile ini(MixerFile());
    *muted = ini.ReadValue(Section(device, lineKind), QStringLiteral("Mute"), 0).toBool();
    return true;
}

bool Mixer::SetMute(int device, int lineKind, bool muted)
{
    QMutexLocker lock(&g_mutex);
    quint32 maximum = 0;
    if (!ReachableLocked(device, lineKind, &maximum))
        return false;
    Facetta::CIniFile ini(MixerFile());
    ini.WriteValueNoSync(Section(device, lineKind), QStringLiteral("Mute"), muted ? 1 : 0);
    return ini.Sync();
}

} // namespace Os

#include "os/osmixer.h"

#include "facetta/cinifile.h"
#include "koina/cglobaldatacenter.h"

#include <QMutex>

namespace Os {

namespace {
QMutex g_mutex;

QString MixerFile()
{
    return QString::fromLocal8Bit(Koina::CSingleton<Koina::CGlobalDataCenter>::GetInstance()->GetConfigDirPath().c_str())
        + QStringLiteral("/mixer.ini");
}

QString Section(int lineKind)
{
    return QStringLiteral("Line%1").arg(lineKind);
}
} // namespace

bool Mixer::GetVolume(int device, int lineKind, quint32* value)
{
    if (device != 0 || !value)
        return false;
    QMutexLocker lock(&g_mutex);
    const Facetta::CIniFile ini(MixerFile());
    bool ok = false;
    const quint32 stored = ini.ReadValue(Section(lineKind), QStringLiteral("Volume"), kVolumeMaximum).toUInt(&ok);
    *value = ok ? qMin(stored, kVolumeMaximum) : kVolumeMaximum;
    return true;
}

bool Mixer::SetVolume(int device, int lineKind, quint32 value)
{
    if (device != 0)
        return false;
    QMutexLocker lock(&g_mutex);
    Facetta::CIniFile ini(MixerFile());
    ini.WriteValueNoSync(Section(lineKind), QStringLiteral("Volume"), qMin(value, kVolumeMaximum));
    return ini.Sync();
}

bool Mixer::GetMute(int device, int lineKind, bool* muted)
{
    if (device != 0 || !muted)
        return false;
    QMutexLocker lock(&g_mutex);
    const Facetta::CIniFile ini(MixerFile());
    *muted = ini.ReadValue(Section(lineKind), QStringLiteral("Mute"), 0).toBool();
    return true;
}

bool Mixer::SetMute(int device, int lineKind, bool muted)
{
    if (device != 0)
        return false;
    QMutexLocker lock(&g_mutex);
    Facetta::CIniFile ini(MixerFile());
    ini.WriteValueNoSync(Section(lineKind), QStringLiteral("Mute"), muted ? 1 : 0);
    return ini.Sync();
}

} // namespace Os

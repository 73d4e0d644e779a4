#include "support/foreignbackup.h"

#include <QDir>
#include <QFile>

#include "Encryption/encvudeveapi.h"
#include "Encryption/rander.h"
#include "System/qsystem.h"
#include "facetta/cinifile.h"
#include "support/settingsblock.h"
#include "support/testfiles.h"

namespace ForeignBackup {

namespace {
QString Scrambled(const QByteArray& plain, const QByteArray& key)
{
    QByteArray out;
    EncVudeveAPI::FastEnc(plain, key, out);
    return QString::fromUtf8(out);
}

Seen Expected(const char* side, int days)
{
    const QString prefix = QString::fromLatin1(side) + QLatin1Char('-');
    Seen seen;
    seen.logHoldTime = days;
    seen.mail = prefix + QStringLiteral("mail");
    seen.device = prefix + QStringLiteral("device");
    seen.archive = prefix + QStringLiteral("archive");
    seen.nvr = prefix + QStringLiteral("nvr");
    seen.markers = QStringList{prefix + QStringLiteral("marker.txt")};
    return seen;
}
} // namespace

QString Seen::Text() const
{
    return QStringLiteral("log %1, mail %2, device %3, archive %4, nvr %5, markers %6")
        .arg(logHoldTime)
        .arg(mail, device, archive, nvr, markers.join(QLatin1Char(',')));
}

QString NvrConfigFolder(const QString& configDir)
{
    return QDir::cleanPath(configDir + QStringLiteral("/../Vaultor/Config"));
}

void ResetNvrFolder(const QString& configDir)
{
    QDir(NvrConfigFolder(configDir)).removeRecursively();
    TestFiles::WriteAll(NvrConfigFolder(configDir) + QStringLiteral("/old-marker.txt"), "old");
}

bool SaveOwnSettings(const QString& configDir)
{
    QSystem* system = QSystem::GetInstance();
    const Seen own = Own();
    system->m_SystemConfig.LogHoldTime = own.logHoldTime;
    system->m_SystemConfig.SMTPPassword = own.mail;
    system->m_SystemConfig.DefaultDevPassWord = own.device;
    system->m_SystemConfig.BackupArchivePassword = own.archive;
    system->m_SystemConfig.LocalNvrLoginPassword = own.nvr;
    ResetNvrFolder(configDir);
    return system->SaveNormalConfig() && system->SaveAlarmConfig();
}

QString Write(const QString& folder)
{
    QByteArray keyBytes;
    if (!SecureRandomBytes(keyBytes, 20))
        return QString();
    const QByteArray key = keyBytes.toBase64();
    const QString settings = folder + QStringLiteral("/their-SystemConfig.ini");
    QFile::remove(settings);
    if (!QFile::copy(QSystem::GetInstance()->GetSystemConfigPath(), settings))
        return QString();
    {
        const Seen theirs = Backups();
        Facetta::CIniFile ini(settings);
        const QString normal = QStringLiteral("NormalConfig");
        ini.WriteValueNoSync(normal, QStringLiteral("LogHoldTime"), theirs.logHoldTime);
        ini.WriteValueNoSync(normal, QStringLiteral("DefaultDevPassWord"), Scrambled(theirs.device.toUtf8(), key));
        ini.WriteValueNoSync(normal, QStringLiteral("BackupArchivePassword"), Scrambled(theirs.archive.toUtf8(), key));
        ini.WriteValueNoSync(normal, QStringLiteral("LocalNvrLoginPassword"), Scrambled(theirs.nvr.toUtf8(), key));
        ini.WriteValueNoSync(QStringLiteral("AlarmConfig"), QStringLiteral("SMTPPassword"),
                             Scrambled(theirs.mail.toUtf8(), key));
        if (!ini.Sync())
            return QString();
    }
    const QString chosen = folder + QStringLiteral("/site.merid");
    const bool written = TestFiles::WriteAll(
        chosen, SettingsBlock("2.00.1") + SettingsBlock("SystemConfig.ini") + SettingsBlock(TestFiles::ReadAll(settings))
                    + SettingsBlock("../Vaultor/Config/new-marker.txt") + SettingsBlock("new")
                    + SettingsBlock("code.dat") + SettingsBlock(keyBytes));
    return written ? chosen : QString();
}

Seen Look(const QString& configDir)
{
    const SystemConfigInfo_t& c = QSystem::GetInstance()->m_SystemConfig;
    Seen seen;
    seen.logHoldTime = c.LogHoldTime;
    seen.mail = c.SMTPPassword;
    seen.device = c.DefaultDevPassWord;
    seen.archive = c.BackupArchivePassword;
    seen.nvr = c.LocalNvrLoginPassword;
    seen.markers = QDir(NvrConfigFolder(configDir)).entryList(QDir::Files, QDir::Name);
    return seen;
}

Seen Own()
{
    return Expected("old", 30);
}

Seen Backups()
{
    return Expected("new", 45);
}

Prepared::Prepared(const QString& configDir)
{
    if (SaveOwnSettings(configDir) && m_made.isValid())
        m_chosen = Write(m_made.path());
}

} // namespace ForeignBackup

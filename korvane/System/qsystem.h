#pragma once

#include <memory>

#include <QDateTime>
#include <QFont>
#include <QObject>
#include <QString>

#include "System/storedsecret.h"
#include "System/systemconfiginfo.h"

class QTimerEvent;

namespace Facetta {
class CIniFile;
}

// The one process-wide settings object. It reads SystemConfig.ini and Settings.ini once when it is
// created and keeps every value in public members that the subsystems read and change directly; a changed
// value reaches its file only through the save of its section. GUI thread only; no lock.
class QSystem : public QObject
{
    Q_OBJECT
public:
    static QSystem* GetInstance();
    static void DestroyInstance();

    ~QSystem() override;

    // Loading, run by the constructor only.
    void LoadSettingsIni();
    void LoadSystemConfig();
    void LoadNormalConfig();
    void LoadFileConfig();
    void LoadAlarmConfig();
    void LoadLikeSplits();

    // Section saves: each writes every key of its section and flushes once. false when the file could not
    // be written; the file then keeps its previous content and the members keep the new values.
    bool SaveNormalConfig();
    bool SaveFileConfig();
    bool SaveAlarmConfig();
    bool SaveLikeSplits();

    // The stored secrets of the settings file.
    enum class Secret { DevicePassword, ArchivePassword, NvrPassword, MailPassword };
    // The operator entered the secret's value in memory: the next save stores it, also when it is the value a
    // load took in place of a stored text it could not read (an empty mail password clears the one kept).
    void SecretEntered(Secret secret);

    QString GetSystemConfigPath() const;
    QString GetSettingsPath() const;

    // [SpecialSetting] "SupportedDevVerList" and "NotSupportedDevVerList", read afresh on every call.
    void GetDevVersionLists(QString& supported, QString& notSupported);
    void ParseAppFont(const QString& styleSheet);
    void SyncAllDeviceTime();
    void SyncIvsLanguage();
    void SyncVaultorLanguage();
    // The start-up question about record and capture paths a restricted user may not write.
    void CheckPathsForNonAdmin();

    // The daily trigger of the time synchronisation, for the wall-clock time now.
    void OnTimerTick(const QDateTime& now);

    // The screen lock begins or ends: m_ScreenLocked, told to whoever waits for it.
    void SetScreenLocked(bool locked)
    {
        if (m_ScreenLocked == locked)
            return;
        m_ScreenLocked = locked;
        emit SignalScreenLockChanged(locked);
    }

    // The program folder: the folder of the executable (or the one a test set).
    static QString ProgramDir();
    // Tests only: runs every later construction with this program folder (empty: the executable's).
    static void SetProgramDirForTest(const QString& dir);
    // Tests only: drops the instance and builds a fresh one from the files as they are now.
    static QSystem* ReloadForTest();

    std::unique_ptr<Facetta::CIniFile> m_SystemIni;
    std::unique_ptr<Facetta::CIniFile> m_SettingsIni;
    SystemConfigInfo_t m_SystemConfig;
    SettingsInfo_t m_SettingsInfo;
    QString m_AppDir;
    QFont m_AppFont;
    bool m_ScreenLocked = false;
    int m_TimerId = 0;

signals:
    void SignalScreenLockChanged(bool locked);

protected:
    void timerEvent(QTimerEvent* event) override;

private:
    QSystem();
    QString LanguageSoundFolder() const;
    QString ConfigSubfolder(const QString& name) const;

    static QSystem* s_instance;
    // The second of the last synchronisation: ticks come twice a second, devices are set once.
    QDateTime m_LastSyncSecond;
    // The secrets' stored texts as the loads found them, so that a save keeps those this run cannot read.
    StoredSecret m_DevPasswordStored;
    StoredSecret m_ArchivePasswordStored;
    StoredSecret m_NvrPasswordStored;
    StoredSecret m_MailPasswordStored;
    bool m_DevPasswordInOldForm = false;
};

// The device time-zone number of the workstation's current offset from UTC.
int GetDeviceTimeZoneIndex();
// The device time-zone number of an offset from UTC in minutes.
int DeviceTimeZoneIndexOfOffset(int offsetMinutes);
// A path inside the program folder as "./" and its relative form; any other path unchanged.
QString ToProgramRelativePath(const QString& path);
// True when the path lies where a user without elevated rights may not be able to write: on the system
// drive outside the user-writable configuration folder.
bool IsPathRestrictedForNonAdmin(const QString& path);

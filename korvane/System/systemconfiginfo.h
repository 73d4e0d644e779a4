#pragma once

#include <cstdint>

#include <QString>
#include <QStringList>

// Number of hot-key items ("ShortKey_ItemKey1" to "ShortKey_ItemKey11").
constexpr int kShortKeyCount = 11;
// Number of event sound indices; 0 to 54 belong to events, 55 to 60 to none.
constexpr int kEventSoundCount = 61;
// Number of favourite window splits ("LikeSplite1" to "LikeSplite3").
constexpr int kLikeSplitCount = 3;
// The USB fingerprint instrument's password when Settings.ini names none: the factory password.
constexpr uint32_t kDefaultFingerReaderPassword = 0;

// Every value of SystemConfig.ini. A member carries the name of its key; the working copy that the
// subsystems read and change, written back only by the section saves of QSystem.
struct SystemConfigInfo_t
{
    // [NormalConfig]
    int PrepointCount = 0;
    int NetAbility = 0;
    int DeviceTreeTypeInUse = 0; // the kind in force for this run (read from "DeviceTreeType", never saved)
    int DeviceTreeType = 0;      // the kind chosen for the next start
    int LogHoldTime = 0;
    bool IsAutoReg = false;
    bool IsResumePre = false;
    bool IsOpenChannelNumberSetting = false;
    bool IsAutoLoginTal = false;
    bool IsAutoCheckTime = false;
    QString AutoCheckTime;
    bool IsShortTime = false;
    bool UsingTTS = false;
    int InstantReplayTime = 0;
    int SnapShotNum = 0;
    int SnapShotInterval = 0;
    int CaptureFormat = 0;
    bool VideoWallAssist = false;
    int MaxRecordTime = 0;
    int MaxDownloadNum = 0;
    int DefaultRealWnd = 0;
    int ExchangeExtraStreamNum = 0;
    QString ProductName;
    int CaptureShowWnd = 0;
    int FullWndScale = 0;
    int StartVAULTOR = 0;
    int AutoLoginDevices = 0;
    int IvsFaceHomepageInterval = 0;
    int IvsFaceQueryInterval = 0;
    int IvsFaceQuerySimilarity = 0;
    QString ShortKey[kShortKeyCount]; // Qt key-sequence texts, index = item number - 1
    bool OpenDebugLog = false;

    // [FileConfig]; "/" is the only separator
    QString CapturePath;
    QString RecordPath;
    QString FacePath;
    QString HumanTraitPath;
    QString FaceGatherPath;
    QString IvsPath;
    QString ConfigPath;
    bool ModifyPathTip = false;
    QString TargetDetectPath;

    // [AlarmConfig], sounds
    bool OpenSound = false;
    bool Loop = false;
    bool EmapFlash = false;
    bool GlobalSoundConfig = false;
    int LinkVideoStreamType = 0;
    QString GlobalSoundPath;
    QString EventSoundPaths[kEventSoundCount];

    // [NormalConfig], device defaults
    QString DefaultDevUserName;
    QString DefaultDevPassWord; // plain in memory, scrambled in the file
    // MD5 (hex) of the built-in administrator's factory password; start-up refuses a store that still
    // holds it. Kept as a digest so the password itself is neither compared nor stored in clear.
    QString FactoryAdminPwdMd5;
    // Password of the ".taldata" backup archives; plain in memory, scrambled in the file.
    QString BackupArchivePassword;
    // Login of the local software NVR, used where the client adds it as a device; the password plain in
    // memory, scrambled in the file. Defaults: the NVR's factory login.
    QString LocalNvrLoginUser;
    QString LocalNvrLoginPassword;
    bool IsManualDefineChnlNum = false;
    int QueryRecordInterval = 0;
    int MaxMonitorTaskNum = 0;

    // [ACSConfig]
    int LikeSplite[kLikeSplitCount] = {0, 0, 0};

    // [NormalConfig], main window and playback
    int InitialPage = 0;
    int MaximumBehavior = 0;
    bool ShowFloatingWindow = false;
    int DefaultVideoScale = 0;
    bool AutoFillUserAndKey = false;
    bool RecordSaveDevSelection = false;
    bool FirstInstalled = false;
    int QueryPictureShowNum = 0;
    int UseD3D = 0;
    int AudioEnhanceLevel = 0;
    int DefaultStreamType = 0;
    int LoginFailedNum = 0;
    qint64 LoginFailedTime = 0;
    bool IsShowIVSRule = false;

    // [AlarmConfig], mail
    bool SMTPSwitch = false;
    QString SMTPServer;
    int SMTPPort = 0;
    QString SMTPUser;
    QString SMTPPassword; // plain in memory, scrambled in the file
    QString SMTPSender;
    QStringList SMTPRecieverList;
    int SMTPEncryptStyle = 0;
    int EmailSendInterval = 0;

    // [NormalConfig], face attributes and decoding
    bool AgeValid = false;
    bool SexValid = false;
    bool ExpressValid = false;
    bool GlassValid = false;
    bool MaskValid = false;
    bool RaceValid = false;
    bool BeardValid = false;
    int VideoDecodeType = 0;
};

// The values of Settings.ini and the paths derived from them.
struct SettingsInfo_t
{
    int LanguageCount = 0;
    int CurrentLanguage = 0;  // the language in force for this run (1-based)
    int SelectedLanguage = 0; // the language chosen on the settings pages, written back on save
    QStringList LanguageNames;
    QString LanguageCode;
    QString StyleSheetPath;
    QString HelpFilePath;
    int AutoStreamType = 0;
    int AutoSwitch = 0;
    int MaxDeviceCount = 0;
    int ShowIVSBtn = 0;
    QString P2PServer;
    QString NimboServer;
    bool AlarmType = false;
    QString SkinVersion;
    int SkinEnable = 0;
    bool EnableDevconfigLog = false;
    int MAXDEPID = 0;
    // [SpecialSetting] "FingerReaderPassword": the password the fingerprint page gives a USB fingerprint
    // instrument it resets (decimal, or hexadecimal with "0x"); a secret, never written to a log.
    uint32_t FingerReaderPassword = kDefaultFingerReaderPassword;
};

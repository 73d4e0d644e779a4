/*
 * Holds the client's settings in memory: a single QSystem object reads Settings.ini and
 * SystemConfig.ini when it is built, and its save methods write the settings back section by
 * section. Settings.ini has to be read first, because its language code selects the default
 * sounds, the server keys and the companion programs' language. A save method puts its values into
 * the shared ini object without touching the disk and then syncs once, so a change to the
 * in-memory structure reaches the file only through the save of its section. A half-second timer
 * compares the clock with the configured time and sets time and zone on the devices that are
 * online. The free functions at the end judge and shorten paths, and map a UTC offset to the
 * number the devices use.
 */
#include "System/qsystem.h"

#include <cstdlib>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QThread>
#include <QTimerEvent>

#include "Encryption/thispcsecret.h"
#include "System/qsystemdeps.h"
#include "System/qsystemfilerules.h"
#include "System/qsystemkeys.h"
#include "View/Common/vudevefunc.h"
#include "facetta/cinifile.h"
#include "facetta/vudevefun.h"
#include "lxgui/lxmessagebox.h"
#include "orbsdk/iorbsdkmodules.h"
#include "wkl/dprintlog.h"
#include "wkl/dtime.h"

namespace {

// Section names shared by the load and save methods, so that both sides address the same keys. The
// first four belong to SystemConfig.ini; Language is a section of Settings.ini and of the IVS
// program's own file.
const QString kNormal = QStringLiteral("NormalConfig");
const QString kFile = QStringLiteral("FileConfig");
const QString kAlarm = QStringLiteral("AlarmConfig");
const QString kAcs = QStringLiteral("ACSConfig");
const QString kLanguage = QStringLiteral("Language");

// Entry i is the default for the key numbered i + 1: "F2" belongs to ShortKey_ItemKey1 and
// "Ctrl+R" to ShortKey_ItemKey11. Changing the order here moves the defaults to other actions.
const char* const kDefaultShortKeys[kShortKeyCount] = {"F2", "F3", "F4", "F5", "F6", "F7",
                                                        "F8", "F9", "F10", "F11", "Ctrl+R"};

// The maker's cloud endpoints: one pair for the Chinese-language installation, one for all others.
const char kDefaultP2PServer1[] = "p2p.korvane-cloud.example";
const char kDefaultP2PServer2[] = "p2p-cn.korvane-cloud.example";
const char kDefaultNimboServer1[] = "cloud.korvane-cloud.example";
const char kDefaultNimboServer2[] = "cloud-cn.korvane-cloud.example";

// Values of the Encryption key, which tells how DefaultDevPassWord is to be read. A file without
// the key counts as the old form; a text other than the old mark selects the scrambled form.
const char kEncryptionVersion[] = "2.00.1";
const char kOldEncryption[] = "old version";

// Stays empty in a normal run, and ProgramDir() then answers with the application's own folder.
QString ProgramDirOverride;

// A settings file is whole when it reads as ini, keeps the section every saved copy has (the login's counters
// in the one, the servers written at the first load in the other) and passes its judgement (qsystemfilerules.h).
// A file that is not is put back from its backup copy before it is read, and never replaces that copy; one
// that only lacks keys of that copy (a hand edit took a line out) gets just those back and keeps its values.
[[maybe_unused]] const bool s_systemRule = Facetta::VudeveFun::SetConfigFileRule(
    QStringLiteral("SystemConfig.ini"),
    {{QStringLiteral("NormalConfig")}, QString(), IsWholeSystemConfig, false, 0, kMaxSettingsFileBytes, true});
// Both rules are registered as a side effect of initialising these constants, which is before the
// QSystem constructor looks for backup copies. The constants themselves are not read, hence the
// attribute.
[[maybe_unused]] const bool s_settingsRule = Facetta::VudeveFun::SetConfigFileRule(
    QStringLiteral("Settings.ini"),
    {{QStringLiteral("ServerSetting")}, QString(), IsWholeSettingsIni, false, 0, kMaxSettingsFileBytes, true});

// Gives back the text of a value that was split at its commas while being read: the list {"a",
// "b"} becomes "a,b" again. Without this, a setting that contains a comma would come out empty,
// because a list of several entries does not convert to a string.
QString Text(const QVariant& value)
{
    if (value.type() == QVariant::StringList)
        return value.toStringList().join(QLatin1Char(','));
    return value.toString();
}

// Numbers and flags as QVariant converts a text: a text that is not a number gives 0.
int Int(const QVariant& value)
{
    // A list goes through Text() first, since QVariant does not convert a string list to a number.
    // {"7"} so gives 7, while {"1", "2"} becomes "1,2" and gives 0.
    return value.type() == QVariant::StringList ? QVariant(Text(value)).toInt() : value.toInt();
}

qint64 Int64(const QVariant& value)
{
    return value.type() == QVariant::StringList ? QVariant(Text(value)).toLongLong() : value.toLongLong();
}

// Follows QVariant's rule for texts: empty, "0" and "false" are false and other texts are true. A
// list such as {"1", "2"} is therefore true here although Int() gives 0 for it.
bool Bool(const QVariant& value)
{
    return value.type() == QVariant::StringList ? QVariant(Text(value)).toBool() : value.toBool();
}

int LanguageCountOf(const Facetta::CIniFile& ini)
{
    return Int(ini.ReadValue(QStringLiteral("Language"), QStringLiteral("LanguageCount"), 0));
}

// Works on its own copy, so the caller's string stays as it is: "D:\rec\a" comes back as
// "D:/rec/a".
QString Slashed(QString path)
{
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return path;
}

// Builds the keys of numbered settings, for example "LanguageCode" and 2 give "LanguageCode2".
// Array positions start at 0 and these keys at 1, so callers that walk an array pass i + 1.
QString NumberedKey(const char* name, int n)
{
    return QLatin1String(name) + QString::number(n);
}

} // namespace

QSystem* QSystem::s_instance = nullptr;

// The table of replaceable functions, built on first use. SleepMs is the one filled in here; the
// others are empty until someone sets them, so the code in this class tests an entry before
// calling it.
QSystemDeps& QSystemDeps::Instance()
{
    static QSystemDeps deps = [] {
        QSystemDeps d;
        d.SleepMs = [](int ms) { QThread::msleep(ulong(ms)); };
        return d;
    }();
    return deps;
}

// --- Life cycle ----------------------------------------------------------------------------------------

QSystem* QSystem::GetInstance()
{
    // The first call runs the whole constructor: it needs the application object for the program
    // folder and a thread with an event loop for the timer. The check takes no lock, so that first
    // call must be over before other threads ask for the instance.
    if (!s_instance)
        s_instance = new QSystem();
    return s_instance;
}

// Clearing the pointer lets the next GetInstance() build a new object that reads the files again.
// Pointers obtained earlier are invalid from here on.
void QSystem::DestroyInstance()
{
    delete s_instance;
    s_instance = nullptr;
}

QString QSystem::ProgramDir()
{
    if (!ProgramDirOverride.isEmpty())
        return ProgramDirOverride;
    return QCoreApplication::applicationDirPath();
}

void QSystem::SetProgramDirForTest(const QString& dir)
{
    // The folder is stored absolute and clean, because the constructor later changes the current
    // folder and a relative one would then point elsewhere. An empty text removes the override. An
    // existing QSystem keeps the m_AppDir it was built with until ReloadForTest().
    ProgramDirOverride = dir.isEmpty() ? QString() : QDir::cleanPath(QDir(dir).absolutePath());
}

QSystem* QSystem::ReloadForTest()
{
    DestroyInstance();
    return GetInstance();
}

QSystem::QSystem()
    : QObject(nullptr)
{
    // Taken once per object; the help, style sheet and companion program paths are built from this
    // copy.
    m_AppDir = ProgramDir();
    // Every relative path the client uses from here on (skin, IVS and local NVR folders) starts here.
    QDir::setCurrent(m_AppDir);

    const QString configDir = GetConfigFilePath(QString());
    // A damaged file comes back from its backup copy before anything reads it, so defaults never get
    // written over the settings and then saved over the good copy at exit.
    m_SystemIni.reset(new Facetta::CIniFile(Facetta::VudeveFun::GetHasBackupConfigFileName(GetSystemConfigPath())));
    // The backup lookup runs before the ini object is made from the name it returns, so the object
    // reads the restored content and not the damaged one.
    m_SettingsIni.reset(new Facetta::CIniFile(Facetta::VudeveFun::GetHasBackupConfigFileName(GetSettingsPath())));
    WKL_INFO("load_IniFile %s ok.", configDir.toLocal8Bit().constData());

    // The [AlarmConfig] defaults depend on the language code of Settings.ini.
    LoadSettingsIni();
    LoadSystemConfig();

    // Two ticks per second make sure that the second named by AutoCheckTime is normally seen even
    // when the coarse timer drifts a little. OnTimerTick() sorts out the second hit within the
    // same second.
    m_TimerId = startTimer(500, Qt::CoarseTimer);
}

QSystem::~QSystem()
{
    // Timer id 0 means that no timer runs, which is also what startTimer() returns when it fails.
    // No save method is called here, so changes to the structures must have been saved before the
    // object goes.
    if (m_TimerId != 0) {
        killTimer(m_TimerId);
        m_TimerId = 0;
    }
    m_SystemIni.reset();
    m_SettingsIni.reset();
}

QString QSystem::GetSystemConfigPath() const
{
    return GetConfigFilePath(QString()) + QStringLiteral("/SystemConfig.ini");
}

QString QSystem::GetSettingsPath() const
{
    return GetConfigFilePath(QString()) + QStringLiteral("/Settings.ini");
}

// Builds the path without creating the folder.
QString QSystem::ConfigSubfolder(const QString& name) const
{
    return GetConfigFilePath(QString()) + QLatin1Char('/') + name;
}

// --- Settings.ini --------------------------------------------------------------------------------------

void QSystem::LoadSettingsIni()
{
    Facetta::CIniFile& ini = *m_SettingsIni;
    SettingsInfo_t& info = m_SettingsInfo;

    info.LanguageCount = LanguageCountOf(ini);
    // The limit bounds the loop that reads the language names below. A negative count passes the
    // test but does no harm, because that loop starts at 1 and then does not run.
    if (info.LanguageCount > kMaxLanguageCount) {
        // Only a damaged file without a good copy gets here: it lists no languages.
        WKL_ERROR("LoadSettingsIni: LanguageCount %d out of range", info.LanguageCount);
        info.LanguageCount = 0;
    }
    info.CurrentLanguage = Int(ini.ReadValue(kLanguage, QStringLiteral("CurrentLanguage"), 1));
    // SelectedLanguage is the user's choice for the next start, and SaveNormalConfig() writes it
    // to the CurrentLanguage key. CurrentLanguage and the values derived from it keep describing
    // the language of this run.
    info.SelectedLanguage = info.CurrentLanguage;

    // The language number starts at 1 and picks one set of numbered keys: 2 reads LanguageCode2,
    // HelpFile2 and StyleSheetFile2. A number without such keys gives an empty code, which the
    // rest of the class treats as not Chinese.
    const int n = info.CurrentLanguage;
    info.LanguageCode = Text(ini.ReadValue(kLanguage, NumberedKey("LanguageCode", n), QString()));
    // With no help file configured this is the program folder plus a slash and not an empty
    // string, so emptiness does not tell whether a help file exists.
    info.HelpFilePath = m_AppDir + QLatin1Char('/') + Text(ini.ReadValue(kLanguage, NumberedKey("HelpFile", n), QString()));

    info.SkinVersion = Text(ini.ReadValue(QStringLiteral("Skin"), QStringLiteral("Version"), QStringLiteral("DustyBlue")));
    info.SkinEnable = Int(ini.ReadValue(QStringLiteral("Skin"), QStringLiteral("Enable"), 0));

    const QString styleFile = Text(ini.ReadValue(kLanguage, NumberedKey("StyleSheetFile", n), QStringLiteral("Tal_Style.css")));
    info.StyleSheetPath = QStringLiteral("%1/Skin/theme1/%2").arg(m_AppDir, styleFile);

    // The names are appended, so the old list has to go first. The name with key number i ends up
    // at position i - 1.
    info.LanguageNames.clear();
    for (int i = 1; i <= info.LanguageCount; ++i)
        info.LanguageNames.append(Text(ini.ReadValue(kLanguage, NumberedKey("LanguageName", i), QString())));

    const QString function = QStringLiteral("Function");
    const QString special = QStringLiteral("SpecialSetting");
    info.AutoStreamType = Int(ini.ReadValue(function, QStringLiteral("AutoStreamType"), 0));
    info.AutoSwitch = Int(ini.ReadValue(function, QStringLiteral("AutoSwitch"), 0));
    info.ShowIVSBtn = Int(ini.ReadValue(function, QStringLiteral("ShowIVSBtn"), 0));
    info.MaxDeviceCount = Int(ini.ReadValue(special, QStringLiteral("MaxDeviceCount"), 256));
    info.AlarmType = Bool(ini.ReadValue(special, QStringLiteral("AlarmType"), true));

    // The comparison is exact and case-sensitive: a code other than "zh_cn" takes the settings for
    // all other languages.
    const bool chinese = info.LanguageCode == QLatin1String("zh_cn");
    const QString server = QStringLiteral("ServerSetting");
    const QString p2pKey = chinese ? QStringLiteral("P2PServer2") : QStringLiteral("P2PServer1");
    const QString nimboKey = chinese ? QStringLiteral("NimboServer2") : QStringLiteral("NimboServer1");
    // Only the key that fits the current language is looked at and filled in; the other one of the
    // pair stays untouched. An empty value counts as missing and is replaced in memory and in the
    // file, which also gives the file the ServerSetting section its rule asks for.
    info.P2PServer = Text(ini.ReadValue(server, p2pKey, QString()));
    if (info.P2PServer.isEmpty()) {
        info.P2PServer = QLatin1String(chinese ? kDefaultP2PServer2 : kDefaultP2PServer1);
        ini.WriteValue(server, p2pKey, info.P2PServer);
    }
    info.NimboServer = Text(ini.ReadValue(server, nimboKey, QString()));
    if (info.NimboServer.isEmpty()) {
        info.NimboServer = QLatin1String(chinese ? kDefaultNimboServer2 : kDefaultNimboServer1);
        ini.WriteValue(server, nimboKey, info.NimboServer);
    }

    info.EnableDevconfigLog = Bool(ini.ReadValue(QStringLiteral("DevconfigLog"), QStringLiteral("EnableDevconfigLog"), false));
    info.MAXDEPID = Int(ini.ReadValue(function, QStringLiteral("MAXDEPID"), 0));
    bool passwordOk = false;
    // Base 0 lets the prefix decide: "10" is 10, "0x10" is 16 and "010" is 8. An empty or
    // unreadable text takes the default, whereas an explicit 0 converts well and is kept.
    const uint password = Text(ini.ReadValue(special, QStringLiteral("FingerReaderPassword"), QString()))
                              .trimmed().toUInt(&passwordOk, 0);
    info.FingerReaderPassword = passwordOk ? password : kDefaultFingerReaderPassword;
}

void QSystem::LoadSystemConfig()
{
    // LoadSettingsIni() must have run: the sound defaults and the IVS language both depend on its
    // language code.
    LoadNormalConfig();
    LoadFileConfig();
    LoadAlarmConfig();
    LoadLikeSplits();
    SyncIvsLanguage();
}

void QSystem::GetDevVersionLists(QString& supported, QString& notSupported)
{
    const QString special = QStringLiteral("SpecialSetting");
    // Read from the ini object on each call and not kept in the structure. Text() puts the commas
    // back into a list that was split while being read.
    supported = Text(m_SettingsIni->ReadValue(special, QStringLiteral("SupportedDevVerList"), QString()));
    notSupported = Text(m_SettingsIni->ReadValue(special, QStringLiteral("NotSupportedDevVerList"), QString()));
}

// --- [NormalConfig] ------------------------------------------------------------------------------------

void QSystem::LoadNormalConfig()
{
    Facetta::CIniFile& ini = *m_SystemIni;
    SystemConfigInfo_t& c = m_SystemConfig;
    // The small readers below differ in how they convert a value, not in where they look: all of
    // them read the NormalConfig section with the given default.
    auto readInt = [&](const char* key, int def) { return Int(ini.ReadValue(kNormal, QLatin1String(key), def)); };
    auto readBool = [&](const char* key, bool def) { return Bool(ini.ReadValue(kNormal, QLatin1String(key), def)); };
    auto readText = [&](const char* key, const QString& def) { return Text(ini.ReadValue(kNormal, QLatin1String(key), def)); };
    // Read with a flag default, converted as a number: only a non-zero number is true.
    auto readFlagAsNumber = [&](const char* key, bool def) { return Int(ini.ReadValue(kNormal, QLatin1String(key), def ? 1 : 0)); };

    c.PrepointCount = readInt("PrepointCount", 128);
    c.NetAbility = readInt("NetAbility", 5);
    // The type in use stays fixed for this run, while DeviceTreeType may be changed and is the one
    // SaveNormalConfig() writes. A new choice so takes effect when the settings are next loaded.
    c.DeviceTreeTypeInUse = readInt("DeviceTreeType", 0);
    c.DeviceTreeType = c.DeviceTreeTypeInUse;
    c.LogHoldTime = readInt("LogHoldTime", 30);
    c.IsAutoReg = readBool("IsAutoReg", false);
    c.IsResumePre = readBool("IsResumePre", false);
    c.IsOpenChannelNumberSetting = readBool("IsOpenChannelNumberSetting", false);
    c.IsAutoLoginTal = readBool("IsAutoLoginTal", true);
    c.IsAutoCheckTime = readBool("IsAutoCheckTime", false);
    c.AutoCheckTime = readText("AutoCheckTime", QStringLiteral("08:00:00"));
    c.IsShortTime = readBool("IsShortTime", false);
    // Reset on each load without looking at the file, although the save writes the key.
    // IsManualDefineChnlNum below is handled the same way.
    c.UsingTTS = false;
    c.InstantReplayTime = readInt("InstantReplayTime", 300);
    c.SnapShotNum = int(Int64(ini.ReadValue(kNormal, QStringLiteral("SnapShotNum"), 3)));
    c.SnapShotInterval = int(Int64(ini.ReadValue(kNormal, QStringLiteral("SnapShotInterval"), 2)));
    c.CaptureFormat = readInt("CaptureFormat", 1);
    c.VideoWallAssist = readBool("VideoWallAssist", true);
    c.MaxRecordTime = readInt("MaxRecordTime", 1800);
    c.MaxDownloadNum = readInt("MaxDownloadNum", 10);
    c.DefaultRealWnd = readInt("DefaultRealWnd", 4);
    c.ExchangeExtraStreamNum = readInt("ExchangeExtraStreamNum", 5);
    c.ProductName = readText("ProductName", QStringLiteral("Korvane2.02.0"));
    c.CaptureShowWnd = readInt("CaptureShowWnd", 1);
    c.FullWndScale = readInt("FullWndScale", 1);
    c.StartVAULTOR = readInt("StartVAULTOR", 1);
    c.AutoLoginDevices = readInt("AutoLoginDevices", 1);
    c.IvsFaceHomepageInterval = readInt("IvsFaceHomepageInterval", 30);
    c.IvsFaceQueryInterval = readInt("IvsFaceQueryInterval", 604800);
    c.IvsFaceQuerySimilarity = readInt("IvsFaceQuerySimilarity", 70);
    for (int i = 0; i < kShortKeyCount; ++i)
        c.ShortKey[i] = Text(ini.ReadValue(kNormal, NumberedKey("ShortKey_ItemKey", i + 1), QLatin1String(kDefaultShortKeys[i])));
    c.OpenDebugLog = readBool("OpenDebugLog", false);

    c.DefaultDevUserName = readText("DefaultDevUserName", QString());
    c.FactoryAdminPwdMd5 = readText("FactoryAdminPwdMd5", QStringLiteral("083221b48918080b2ca1570bfc48bbee"));
    c.IsManualDefineChnlNum = false;
    c.QueryRecordInterval = readInt("QueryRecordInterval", 1);
    c.MaxMonitorTaskNum = readInt("MaxMonitorTaskNum", 50);

    c.InitialPage = readInt("InitialPage", 0);
    c.MaximumBehavior = readInt("MaximumBehavior", 0);
    c.ShowFloatingWindow = readBool("ShowFloatingWindow", false);
    c.DefaultVideoScale = readInt("DefaultVideoScale", 0);
    c.AutoFillUserAndKey = readBool("AutoFillUserAndKey", false);
    // These flags go through a number, so the word "true" in the file gives 0 and thus false here,
    // whereas readBool would take it as true. Saved files hold 1 or 0, which both ways read alike.
    c.RecordSaveDevSelection = readFlagAsNumber("RecordSaveDevSelection", false) != 0;
    // True as long as the key is missing. SaveNormalConfig() writes 0 whatever the member holds,
    // so the first successful save ends this state for later starts.
    c.FirstInstalled = readFlagAsNumber("FirstInstalled", true) != 0;
    c.QueryPictureShowNum = readInt("QueryPictureShowNum", 2000);
    c.UseD3D = readFlagAsNumber("UseD3D", false);
    c.AudioEnhanceLevel = readInt("AudioEnhanceLevel", -1);
    c.DefaultStreamType = readInt("DefaultStreamType", 0);
    c.LoginFailedNum = readInt("LoginFailedNum", 0);
    c.LoginFailedTime = Int64(ini.ReadValue(kNormal, QStringLiteral("LoginFailedTime"), qint64(0)));
    c.IsShowIVSRule = readBool("IsShowIVSRule", true);

    c.AgeValid = readBool("AgeValid", true);
    c.SexValid = readBool("SexValid", true);
    c.ExpressValid = readBool("ExpressValid", true);
    c.GlassValid = readBool("GlassValid", true);
    c.MaskValid = readBool("MaskValid", true);
    c.RaceValid = readBool("RaceValid", true);
    c.BeardValid = readBool("BeardValid", true);
    c.VideoDecodeType = readInt("VideoDecodeType", 0);

    // The backup archives' password: a setting, scrambled under this installation's key, whose default is
    // the value every installation has always used (archives of other installations must still open).
    c.BackupArchivePassword = m_ArchivePasswordStored.Read(readText("BackupArchivePassword", QString()),
                                                           QStringLiteral("kvqm19641105"));

    // The local software NVR's login: settings whose defaults are the NVR's factory login.
    c.LocalNvrLoginUser = readText("LocalNvrLoginUser", QStringLiteral("admin"));
    c.LocalNvrLoginPassword = m_NvrPasswordStored.Read(readText("LocalNvrLoginPassword", QString()), QStringLiteral("pelko"));

    // The default device password: scrambled under this installation's key, or in the old user-password form.
    const QString encryption = readText("Encryption", QLatin1String(kOldEncryption));
    // Three cases follow: an empty text is a known, empty password; a text under the old mark goes
    // to the old decoder; other text is tried as the scrambled form and otherwise taken as typed
    // by hand.
    const QString stored = readText("DefaultDevPassWord", QString());
    c.DefaultDevPassWord.clear();
    m_DevPasswordInOldForm = !stored.isEmpty() && encryption == QLatin1String(kOldEncryption);
    // Tells whether the password is really known. It separates an empty password from one that is
    // stored but could not be read, which look the same in DefaultDevPassWord.
    bool read = stored.isEmpty();
    if (m_DevPasswordInOldForm) {
        const auto& decrypt = QSystemDeps::Instance().DecryptUserPwdV1;
        QByteArray plain;
        // Without the old scheme's decoder the password cannot be known here; the stored text stays.
        if (decrypt && decrypt(stored.toUtf8(), plain) == 0) {
            // The decoded bytes may go on after a terminating zero; only the part before the first
            // one is the password. The bytes "ab", 0, 0 give "ab", and without a zero the whole
            // array is used.
            const int zero = plain.indexOf('\0');
            c.DefaultDevPassWord = QString::fromUtf8(zero < 0 ? plain : plain.left(zero));
            read = true;
        }
    } else if (!read) {
        QString plain;
        if (!UnscrambleForThisPc(stored, plain)) {
            // Not the scrambled form: a password typed into the file by hand. The next save scrambles it.
            c.DefaultDevPassWord = stored;
            read = true;
        } else {
            c.DefaultDevPassWord = plain;
            // A text in the scrambled form that yields nothing counts as not read, so that the
            // empty value is not mistaken for a password the user cleared.
            read = !plain.isEmpty();
        }
    }
    // Hands over the stored text, the value taken from it and whether that worked.
    // SaveNormalConfig() relies on this record when it asks Keeps() and ToStore() about the
    // password.
    m_DevPasswordStored.Loaded(stored, c.DefaultDevPassWord, read);
}

// Notes that the secret was entered, without receiving its value, which has to be put into the
// settings structure separately. The note is needed because the value alone cannot show the
// difference between an untouched password that could not be read and one entered on purpose. The
// mail password is written by SaveAlarmConfig(), the other three by SaveNormalConfig().
void QSystem::SecretEntered(Secret secret)
{
    switch (secret) {
    case Secret::DevicePassword:
        m_DevPasswordStored.Entered();
        break;
    case Secret::ArchivePassword:
        m_ArchivePasswordStored.Entered();
        break;
    case Secret::NvrPassword:
        m_NvrPasswordStored.Entered();
        break;
    case Secret::MailPassword:
        m_MailPasswordStored.Entered();
        break;
    }
}

// Writes the NormalConfig section and the chosen language, and on the way passes the network
// setting to the SDK and renews the shortcuts. Some members that are loaded, such as
// PrepointCount, CaptureFormat and UseD3D, are not written here, so changing them in memory does
// not reach the file.
bool QSystem::SaveNormalConfig()
{
    Facetta::CIniFile& ini = *m_SystemIni;
    const SystemConfigInfo_t& c = m_SystemConfig;
    // Values are collected in the ini object and go to disk with the single Sync() near the end,
    // so a put added after that call would not be part of this save.
    auto put = [&](const char* key, const QVariant& value) { ini.WriteValueNoSync(kNormal, QLatin1String(key), value); };
    // Flags are stored as 1 or 0 because some are read back through a number, where the word
    // "true" would count as 0.
    auto flag = [](bool value) { return QVariant(value ? 1 : 0); };

    put("NetAbility", c.NetAbility);
    put("DeviceTreeType", c.DeviceTreeType);
    put("LogHoldTime", c.LogHoldTime);
    put("IsAutoReg", flag(c.IsAutoReg));
    put("IsResumePre", flag(c.IsResumePre));
    put("IsOpenChannelNumberSetting", flag(c.IsOpenChannelNumberSetting));
    put("IsAutoLoginTal", flag(c.IsAutoLoginTal));
    put("IsAutoCheckTime", flag(c.IsAutoCheckTime));
    put("AutoCheckTime", c.AutoCheckTime);
    put("IsShortTime", flag(c.IsShortTime));
    put("UsingTTS", flag(c.UsingTTS));
    put("InstantReplayTime", c.InstantReplayTime);
    put("SnapShotNum", c.SnapShotNum);
    put("SnapShotInterval", c.SnapShotInterval);

    if (const auto& sdkGeneral = QSystemDeps::Instance().SdkGeneral) {
        if (OrbSdk::IORBSDKGeneral* general = sdkGeneral()) {
            // The stored setting and the SDK use different numbers: 4 becomes 2 and 5 becomes 3,
            // while other values pass unchanged. The default of 5 thus reaches the SDK as 3. The
            // file keeps the setting's own number.
            const int ability = c.NetAbility == 4 ? 2 : c.NetAbility == 5 ? 3 : c.NetAbility;
            general->SetSdkParam(0, ability);
            general->SetSdkParam(1, 0);
        }
    }

    put("MaxRecordTime", c.MaxRecordTime);
    put("MaxDownloadNum", c.MaxDownloadNum);
    put("DefaultRealWnd", c.DefaultRealWnd);
    put("ExchangeExtraStreamNum", c.ExchangeExtraStreamNum);
    put("ProductName", c.ProductName);
    put("CaptureShowWnd", c.CaptureShowWnd);
    put("FullWndScale", c.FullWndScale);
    put("StartVAULTOR", c.StartVAULTOR);
    put("AutoLoginDevices", c.AutoLoginDevices);

    const QSystemDeps& deps = QSystemDeps::Instance();
    // The shortcuts are released before the new keys go into the ini object and registered again
    // once the last of them is there. The two functions are tested separately, as either may be
    // unset.
    if (deps.UnregisterAllShortcuts)
        deps.UnregisterAllShortcuts();
    for (int i = 0; i < kShortKeyCount; ++i)
        ini.WriteValueNoSync(kNormal, NumberedKey("ShortKey_ItemKey", i + 1), c.ShortKey[i]);
    if (deps.RegisterAllShortcuts)
        deps.RegisterAllShortcuts();

    put("DefaultDevUserName", c.DefaultDevUserName);
    // A device password kept in the old form keeps the mark that tells how to read it.
    const bool oldFormKept = m_DevPasswordInOldForm && m_DevPasswordStored.Keeps(c.DefaultDevPassWord);
    put("DefaultDevPassWord", m_DevPasswordStored.ToStore(c.DefaultDevPassWord));
    put("BackupArchivePassword", m_ArchivePasswordStored.ToStore(c.BackupArchivePassword));
    put("LocalNvrLoginUser", c.LocalNvrLoginUser);
    put("LocalNvrLoginPassword", m_NvrPasswordStored.ToStore(c.LocalNvrLoginPassword));
    // The mark and the stored password have to change together. If the new mark were written
    // beside a text still in the old form, the next load would skip the old decoder and could take
    // that text for a password typed by hand.
    if (!oldFormKept)
        put("Encryption", QLatin1String(kEncryptionVersion));
    put("IsManualDefineChnlNum", flag(c.IsManualDefineChnlNum));
    put("QueryRecordInterval", c.QueryRecordInterval);
    put("MaxMonitorTaskNum", c.MaxMonitorTaskNum);

    put("InitialPage", c.InitialPage);
    put("MaximumBehavior", c.MaximumBehavior);
    put("ShowFloatingWindow", flag(c.ShowFloatingWindow));
    put("DefaultVideoScale", c.DefaultVideoScale);
    put("AutoFillUserAndKey", flag(c.AutoFillUserAndKey));
    put("RecordSaveDevSelection", flag(c.RecordSaveDevSelection));
    // Written as a constant; the member is left alone, so the rest of this run can still tell that
    // it is the first one.
    put("FirstInstalled", 0);
    put("AudioEnhanceLevel", c.AudioEnhanceLevel);
    put("DefaultStreamType", c.DefaultStreamType);
    put("LoginFailedNum", c.LoginFailedNum);
    put("LoginFailedTime", QVariant(qlonglong(c.LoginFailedTime)));
    put("IsShowIVSRule", flag(c.IsShowIVSRule));

    put("AgeValid", flag(c.AgeValid));
    put("SexValid", flag(c.SexValid));
    put("ExpressValid", flag(c.ExpressValid));
    put("GlassValid", flag(c.GlassValid));
    put("MaskValid", flag(c.MaskValid));
    put("RaceValid", flag(c.RaceValid));
    put("BeardValid", flag(c.BeardValid));

    m_SettingsIni->WriteValueNoSync(kLanguage, QStringLiteral("CurrentLanguage"), m_SettingsInfo.SelectedLanguage);
    // Settings.ini is synced by itself and its result kept for the end, so a failure here does not
    // stop SystemConfig.ini from being written.
    const bool settingsSaved = m_SettingsIni->Sync();
    // Both calls go by LanguageCode, which was set at load, so the companion programs get the
    // language of this run and not one just selected.
    SyncIvsLanguage();
    SyncVaultorLanguage();

    put("VideoDecodeType", c.VideoDecodeType);
    // Writes what was put into the object above, including VideoDecodeType, which therefore has to
    // come before this line.
    const bool saved = ini.Sync();
    if (!saved || !settingsSaved)
        WKL_ERROR("SaveNormalConfig: settings file not written (system %d, settings %d)", int(saved), int(settingsSaved));
    // True only when both files were written; after false, one of them may still hold the new
    // values.
    return saved && settingsSaved;
}

// --- [FileConfig] --------------------------------------------------------------------------------------

void QSystem::LoadFileConfig()
{
    Facetta::CIniFile& ini = *m_SystemIni;
    SystemConfigInfo_t& c = m_SystemConfig;
    // A missing key takes the named folder inside the configuration folder. The slashes are
    // unified after the read, so paths typed with backslashes and defaults end up in the same
    // form.
    auto readPath = [&](const char* key, const char* folder) {
        return Slashed(Text(ini.ReadValue(kFile, QLatin1String(key), ConfigSubfolder(QLatin1String(folder)))));
    };
    c.CapturePath = readPath("CapturePath", "Capture");
    c.RecordPath = readPath("RecordPath", "Record");
    c.FacePath = readPath("FacePath", "FacePictures");
    c.HumanTraitPath = readPath("HumanTraitPath", "HumanTraitPictures");
    c.FaceGatherPath = readPath("FaceGatherPath", "FaceGather");
    c.TargetDetectPath = readPath("TargetDetectPath", "TargetDetectPic");
    c.ModifyPathTip = Bool(ini.ReadValue(kFile, QStringLiteral("ModifyPathTip"), true));
    // Written on every save for other programs, but always taken from the configuration folder of this run.
    c.IvsPath = ConfigSubfolder(QStringLiteral("IvsPic"));
    // Like IvsPath, this is set from the current configuration folder and not read back from the
    // file, although the save writes it.
    c.ConfigPath = GetConfigFilePath(QString());
}

bool QSystem::SaveFileConfig()
{
    Facetta::CIniFile& ini = *m_SystemIni;
    SystemConfigInfo_t& c = m_SystemConfig;
    // Takes the member by reference: the unified path goes into memory as well as into the file,
    // so both hold the same text after a save.
    auto putPath = [&](const char* key, QString& member) {
        member = Slashed(member);
        ini.WriteValueNoSync(kFile, QLatin1String(key), member);
    };
    putPath("CapturePath", c.CapturePath);
    putPath("RecordPath", c.RecordPath);
    putPath("FacePath", c.FacePath);
    putPath("HumanTraitPath", c.HumanTraitPath);
    putPath("FaceGatherPath", c.FaceGatherPath);
    putPath("IvsPath", c.IvsPath);
    putPath("TargetDetectPath", c.TargetDetectPath);
    putPath("ConfigPath", c.ConfigPath);
    ini.WriteValueNoSync(kFile, QStringLiteral("ModifyPathTip"), c.ModifyPathTip ? 1 : 0);
    const bool saved = ini.Sync();
    if (!saved)
        WKL_ERROR("SaveFileConfig: %s not written", ini.FilePath().toLocal8Bit().constData());
    return saved;
}

// Asks once whether capture and record paths that this user may not be able to write to should go
// back to their defaults. The other picture folders are not checked.
void QSystem::CheckPathsForNonAdmin()
{
    SystemConfigInfo_t& c = m_SystemConfig;
    if (!c.ModifyPathTip)
        return;
    // Both paths are judged before the question is shown, because its wording and the reset depend
    // on which of them is affected.
    const bool captureRestricted = IsPathRestrictedForNonAdmin(c.CapturePath);
    const bool recordRestricted = IsPathRestrictedForNonAdmin(c.RecordPath);
    if (captureRestricted || recordRestricted) {
        QString question;
        if (captureRestricted && recordRestricted)
            question = tr("Current record path and capture path may not be valid for non-admin windows users. "
                          "Would you like to reset them to default? ");
        else if (captureRestricted)
            question = tr("Current capture path may not be valid for non-admin windows users. "
                          "Would you like to reset it to default? ");
        else
            question = tr("Current record path may not be valid for non-admin windows users. "
                          "Would you like to reset it to default? ");
        const int buttons = LXGUI::LXMessageBox::Ok | LXGUI::LXMessageBox::Cancel;
        // OK resets the affected paths and ends the loop. Cancel leads to a second question, where
        // OK leaves the paths as they are and another Cancel returns to the first question.
        for (;;) {
            if (LXGUI::LXMessageBox::ShowInformation(nullptr, tr("Prompt"), question, buttons) == LXGUI::LXMessageBox::Ok) {
                // A path that was not restricted keeps the user's value even when the other one is
                // reset.
                if (captureRestricted)
                    c.CapturePath = ConfigSubfolder(QStringLiteral("Capture"));
                if (recordRestricted)
                    c.RecordPath = ConfigSubfolder(QStringLiteral("Record"));
                break;
            }
            if (LXGUI::LXMessageBox::ShowInformation(nullptr, tr("Prompt"),
                                                     tr("It is recommended to reset them. Are you sure to quit?"),
                                                     buttons) == LXGUI::LXMessageBox::Ok)
                break;
        }
    }
    // Asked once per installation; a reset path reaches the file with the next save of the section.
    c.ModifyPathTip = false;
    // Reached also when neither path was restricted, so the check does not run again for paths
    // changed later. This key is written at once and does not wait for SaveFileConfig(), so the
    // question does not return if that save does not follow.
    m_SystemIni->WriteValue(kFile, QStringLiteral("ModifyPathTip"), 0);
}

// --- [AlarmConfig] -------------------------------------------------------------------------------------

QString QSystem::LanguageSoundFolder() const
{
    // The folder is relative and is resolved through the current folder, which the constructor
    // sets to the program folder.
    return m_SettingsInfo.LanguageCode == QLatin1String("zh_cn") ? QStringLiteral("./sound/zh_cn/")
                                                                  : QStringLiteral("./sound/en/");
}

void QSystem::LoadAlarmConfig()
{
    Facetta::CIniFile& ini = *m_SystemIni;
    SystemConfigInfo_t& c = m_SystemConfig;
    auto readBool = [&](const char* key, bool def) { return Bool(ini.ReadValue(kAlarm, QLatin1String(key), def)); };
    auto readInt = [&](const char* key, int def) { return Int(ini.ReadValue(kAlarm, QLatin1String(key), def)); };
    auto readText = [&](const char* key) { return Text(ini.ReadValue(kAlarm, QLatin1String(key), QString())); };
    // Slashes are unified first, then a path inside the program folder is shortened. With the
    // program in /opt/app, "/opt/app/sound/en/default.wav" becomes "./sound/en/default.wav", which
    // stays right when the program folder moves.
    auto readSound = [&](const QString& key, const QString& def) {
        return ToProgramRelativePath(Slashed(Text(ini.ReadValue(kAlarm, key, def))));
    };

    c.LinkVideoStreamType = readInt("LinkVideoStreamType", 1);
    c.OpenSound = readBool("OpenSound", true);
    c.Loop = readBool("Loop", false);
    c.EmapFlash = readBool("EmapFlash", true);
    c.GlobalSoundConfig = readBool("GlobalSoundConfig", false);

    const QString folder = LanguageSoundFolder();
    c.GlobalSoundPath = readSound(QStringLiteral("GlobalSoundPath"), folder + QStringLiteral("default.wav"));
    for (int i = 0; i < kEventSoundCount; ++i) {
        // The positions from kKeyedEventSounds on have no table entry; they are emptied so that
        // nothing from an earlier load remains and the table is not read past its keyed part.
        if (i >= kKeyedEventSounds) {
            c.EventSoundPaths[i].clear();
            continue;
        }
        const EventSound& sound = kEventSounds[i];
        const QString def = folder + QLatin1String(sound.file);
        // An entry without a key cannot be configured: it takes the language's default file, and
        // SaveAlarmConfig() passes over it.
        c.EventSoundPaths[i] = sound.key ? readSound(QLatin1String(sound.key), def) : def;
    }

    c.SMTPSwitch = readBool("SMTPSwitch", false);
    c.SMTPServer = readText("SMTPServer");
    c.SMTPPort = readInt("SMTPPort", 25);
    c.SMTPUser = readText("SMTPUser");
    c.SMTPPassword = m_MailPasswordStored.Read(readText("SMTPPassword"), QString());
    c.SMTPSender = readText("SMTPSender");
    // An empty text gives a list with one empty entry and not an empty list, so the size does not
    // show whether there are receivers. Spaces around commas stay part of the entries.
    c.SMTPRecieverList = readText("SMTPRecieverList").split(QLatin1Char(','));
    c.SMTPEncryptStyle = readInt("SMTPEncryptStyle", 0);
    c.EmailSendInterval = readInt("EmailSendInterval", 10);
}

bool QSystem::SaveAlarmConfig()
{
    Facetta::CIniFile& ini = *m_SystemIni;
    SystemConfigInfo_t& c = m_SystemConfig;
    auto put = [&](const QString& key, const QVariant& value) { ini.WriteValueNoSync(kAlarm, key, value); };
    auto flag = [](bool value) { return QVariant(value ? 1 : 0); };

    put(QStringLiteral("LinkVideoStreamType"), c.LinkVideoStreamType);
    put(QStringLiteral("OpenSound"), flag(c.OpenSound));
    put(QStringLiteral("Loop"), flag(c.Loop));
    put(QStringLiteral("EmapFlash"), flag(c.EmapFlash));
    put(QStringLiteral("GlobalSoundConfig"), flag(c.GlobalSoundConfig));

    // Unifies the paths in memory before they are written. They are not shortened to the program
    // folder here; that happens on the next load.
    c.GlobalSoundPath = Slashed(c.GlobalSoundPath);
    for (QString& path : c.EventSoundPaths)
        path = Slashed(path);
    put(QStringLiteral("GlobalSoundPath"), c.GlobalSoundPath);
    // Uses the same bound and the same key test as the load, so the keys written are exactly those
    // that are read back.
    for (int i = 0; i < kKeyedEventSounds; ++i) {
        if (kEventSounds[i].key)
            put(QLatin1String(kEventSounds[i].key), c.EventSoundPaths[i]);
    }

    put(QStringLiteral("SMTPSwitch"), flag(c.SMTPSwitch));
    put(QStringLiteral("SMTPServer"), c.SMTPServer);
    put(QStringLiteral("SMTPPort"), c.SMTPPort);
    put(QStringLiteral("SMTPUser"), c.SMTPUser);
    put(QStringLiteral("SMTPPassword"), m_MailPasswordStored.ToStore(c.SMTPPassword));
    put(QStringLiteral("SMTPSender"), c.SMTPSender);
    put(QStringLiteral("SMTPRecieverList"), c.SMTPRecieverList.join(QLatin1Char(',')));
    put(QStringLiteral("SMTPEncryptStyle"), c.SMTPEncryptStyle);
    put(QStringLiteral("EmailSendInterval"), c.EmailSendInterval);
    const bool saved = ini.Sync();
    if (!saved)
        WKL_ERROR("SaveAlarmConfig: %s not written", ini.FilePath().toLocal8Bit().constData());
    return saved;
}

// --- [ACSConfig] ---------------------------------------------------------------------------------------

void QSystem::LoadLikeSplits()
{
    // Defaults in key order: LikeSplite1 is 1, LikeSplite2 is 4 and LikeSplite3 is 5.
    const int defaults[kLikeSplitCount] = {1, 4, 5};
    for (int i = 0; i < kLikeSplitCount; ++i)
        m_SystemConfig.LikeSplite[i] = Int(m_SystemIni->ReadValue(kAcs, NumberedKey("LikeSplite", i + 1), defaults[i]));
}

bool QSystem::SaveLikeSplits()
{
    // Stores the values under the same numbers the load uses, position 0 as LikeSplite1, and then
    // syncs once for all of them.
    for (int i = 0; i < kLikeSplitCount; ++i)
        m_SystemIni->WriteValueNoSync(kAcs, NumberedKey("LikeSplite", i + 1), m_SystemConfig.LikeSplite[i]);
    const bool saved = m_SystemIni->Sync();
    if (!saved)
        WKL_ERROR("SaveLikeSplits: %s not written", m_SystemIni->FilePath().toLocal8Bit().constData());
    return saved;
}

// --- Style sheet font ----------------------------------------------------------------------------------

void QSystem::ParseAppFont(const QString& styleSheet)
{
    // The name must be followed by the brace, with nothing but white space between them, so
    // "QWidget {" matches and "QWidget:hover {" does not. The first such block is the one used;
    // without one the font stays as it is.
    static const QRegularExpression widgetBlock(QStringLiteral("QWidget\\s*\\{"));
    const QRegularExpressionMatch start = widgetBlock.match(styleSheet);
    if (!start.hasMatch())
        return;
    const int from = start.capturedEnd();
    // The search for size and family is limited to this block, so a font set for another widget
    // further down is not picked up. If the closing brace is missing, the rest of the text counts
    // as the block.
    const int close = styleSheet.indexOf(QLatin1Char('}'), from);
    const QString block = close < 0 ? styleSheet.mid(from) : styleSheet.mid(from, close - from);

    // Accepts whole pixels only: "font-size: 12px" gives 12, while a size in points is passed over
    // and the earlier size stays.
    static const QRegularExpression size(QStringLiteral("font-size:\\s*(\\d+)px"));
    const QRegularExpressionMatch sizeMatch = size.match(block);
    if (sizeMatch.hasMatch()) {
        bool ok = false;
        const int pixels = sizeMatch.captured(1).toInt(&ok);
        // A number too large for an int fails the conversion, and QFont takes only pixel sizes
        // above zero; in both cases the earlier size is kept.
        if (ok && pixels > 0)
            m_AppFont.setPixelSize(pixels);
    }
    // The family must stand in double quotes and contain no white space. Otherwise the font keeps
    // its earlier family, whatever was found for the size.
    static const QRegularExpression family(QStringLiteral("font-family:\\s*\"(\\S+)\""));
    const QRegularExpressionMatch familyMatch = family.match(block);
    if (familyMatch.hasMatch() && !familyMatch.captured(1).isEmpty())
        m_AppFont.setFamily(familyMatch.captured(1));
}

// --- Device time ---------------------------------------------------------------------------------------

void QSystem::timerEvent(QTimerEvent* event)
{
    if (event->timerId() != m_TimerId)
        return;
    // The time is passed in, so the decision in OnTimerTick() depends on its argument and not on
    // the clock.
    OnTimerTick(QDateTime::currentDateTime());
}

void QSystem::OnTimerTick(const QDateTime& now)
{
    if (!m_SystemConfig.IsAutoCheckTime)
        return;
    const QTime when = QTime::fromString(m_SystemConfig.AutoCheckTime, QStringLiteral("hh:mm:ss"));
    // A text that is not a time, such as an empty one or "25:00:00", turns the daily run off
    // without a message.
    if (!when.isValid())
        return;
    const QTime time = now.time();
    // A run needs a tick inside that very second. With 08:00:00 configured, a tick at 08:00:01
    // does not catch up, and the next chance is the following day.
    if (time.hour() != when.hour() || time.minute() != when.minute() || time.second() != when.second())
        return;
    // Dropping the milliseconds makes the ticks at 08:00:00.200 and 08:00:00.700 equal, so the
    // second one is passed over. The date is part of the value, so the same time tomorrow counts
    // as new.
    const QDateTime second(now.date(), QTime(time.hour(), time.minute(), time.second()));
    if (m_LastSyncSecond == second)
        return;
    // Marked before the devices are contacted, so a tick that arrives while they are being set
    // does not start a second run.
    m_LastSyncSecond = second;
    SyncAllDeviceTime();
    if (const auto& sleep = QSystemDeps::Instance().SleepMs)
        sleep(500);
}

void QSystem::SyncAllDeviceTime()
{
    // Worked out once, so the devices of one run get the same zone even if the local offset
    // changes meanwhile.
    const int zone = GetDeviceTimeZoneIndex();
    const auto& access = QSystemDeps::Instance().DeviceTime;
    IDeviceTimeTarget* devices = access ? access() : nullptr;
    if (!devices)
        return;
    std::vector<int64_t> ids;
    // A result other than 0 means that the list could not be had, and no device is touched.
    if (devices->GetAllDevices(ids) != 0)
        return;
    for (int64_t id : ids) {
        // Taken anew for each device, so the time spent on earlier ones does not make the later
        // clocks late.
        const int64_t now = wkl::DTime::GetTime();
        // Exactly 1 means online; a device with another answer is passed over and gets its time on
        // a later run.
        if (devices->IsDeviceOnline(id) != 1)
            continue;
        devices->SetDeviceTime(id, now);
        devices->SetDeviceTimeZone(id, zone);
    }
}

// Maps minutes east of UTC to the number the devices use for that zone: 330 gives 8 and -300 gives
// 25.
int DeviceTimeZoneIndexOfOffset(int offsetMinutes)
{
    struct Zone
    {
        int minutes;
        int number;
    };
    // The order matters for ties, because the entry that comes first wins: zero and the eastern
    // offsets in rising order, then the western ones moving away from zero.
    static const Zone zones[] = {
        {0, 0},         {60, 1},        {120, 2},       {180, 3},       {210, 4},       {240, 5},
        {270, 6},       {300, 7},       {330, 8},       {345, 9},       {360, 10},      {390, 11},
        {420, 12},      {480, 13},      {540, 14},      {570, 15},      {600, 16},      {660, 17},
        {720, 18},      {780, 19},      {-60, 20},      {-120, 21},     {-180, 22},     {-210, 23},
        {-240, 24},     {-300, 25},     {-360, 26},     {-420, 27},     {-480, 28},     {-540, 29},
        {-600, 30},     {-660, 31},
    };
    // Outside the range of the table the answer is 0, the same as for UTC, and not the nearest
    // end: 840 gives 0 and not 19.
    if (offsetMinutes < -660 || offsetMinutes > 780)
        return 0;
    // An offset the devices do not list takes the nearest one they do (the earlier one on a tie).
    const Zone* best = &zones[0];
    for (const Zone& zone : zones) {
        if (zone.minutes == offsetMinutes)
            return zone.number;
        // Strictly smaller keeps the first of two equally near entries. 630 lies 30 minutes from
        // both 600 and 660 and gets 16, the number of 600. 765 is 45 minutes from 720 but 15 from
        // 780 and gets 19.
        if (std::abs(zone.minutes - offsetMinutes) < std::abs(best->minutes - offsetMinutes))
            best = &zone;
    }
    return best->number;
}

int GetDeviceTimeZoneIndex()
{
    // The offset comes in seconds and includes daylight saving at this moment, so the number can
    // differ between summer and winter. For example, 19800 seconds are 330 minutes, which is
    // number 8.
    return DeviceTimeZoneIndexOfOffset(QDateTime::currentDateTime().offsetFromUtc() / 60);
}

// --- Companion programs' language files ----------------------------------------------------------------

void QSystem::SyncIvsLanguage()
{
    const QString path = GetConfigFilePath(QStringLiteral("./IVS/bin/IVSConfig.ini"));
    // The file belongs to another program and is changed only where it already exists; writing
    // without this test could leave a file holding nothing but the language.
    if (!QFileInfo(path).isFile())
        return;
    Facetta::CIniFile ivs(path);
    // These numbers are fixed for that program, 1 for Chinese and 2 for the rest, and are
    // independent of the language numbers in Settings.ini.
    ivs.WriteValue(kLanguage, QStringLiteral("CurrentLanguage"),
                   m_SettingsInfo.LanguageCode == QLatin1String("zh_cn") ? 1 : 2);
}

void QSystem::SyncVaultorLanguage()
{
    const QDir program(m_AppDir);
    const QString source = program.absoluteFilePath(m_SettingsInfo.LanguageCode == QLatin1String("zh_cn")
                                                        ? QStringLiteral("VAULTOR_Config/Chn/Lang.ini")
                                                        : QStringLiteral("VAULTOR_Config/Eng/Lang.ini"));
    // The target lies beside the program folder: with the program in /opt/app it is
    // /opt/Vaultor/Config/Lang.ini once the ".." is resolved.
    const QString target = QDir::cleanPath(program.absoluteFilePath(QStringLiteral("../Vaultor/Config/Lang.ini")));
    // Both files have to exist, so nothing is created where the companion program is not
    // installed.
    if (!QFileInfo(source).isFile() || !QFileInfo(target).isFile())
        return;
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return;
    // Replaced whole: a failed copy leaves the old language file rather than none.
    WriteFileWhole(target, in.readAll());
}

// --- Paths ---------------------------------------------------------------------------------------------

QString ToProgramRelativePath(const QString& path)
{
    // A relative path is returned as it is, without checking that it starts with "./" or stays
    // inside the program folder.
    if (!QDir::isAbsolutePath(path))
        return path;
    const QString relative = QDir(QSystem::ProgramDir()).relativeFilePath(path);
    // Outside the program folder the absolute path is kept. Testing for "../" with its slash lets
    // a folder whose name merely starts with two dots count as inside. An absolute result means
    // that no relative path exists, as between two drives.
    if (QDir::isAbsolutePath(relative) || relative == QLatin1String("..") || relative.startsWith(QLatin1String("../")))
        return path;
    return QStringLiteral("./") + relative;
}

namespace {

// Compares the texts of the paths and does not follow links. Cleaning comes first, so that
// "/cfg/x/../../etc" is judged as "/etc", which is outside "/cfg". The folder itself counts as
// inside.
bool IsInsideFolder(const QString& path, const QString& folder)
{
    const QString relative = QDir(folder).relativeFilePath(QDir::cleanPath(path));
    return !QDir::isAbsolutePath(relative) && !relative.startsWith(QLatin1String(".."));
}

// Whether this user may create the path: the nearest folder of it that exists must be writable.
bool CanCreateBelow(const QString& path)
{
    QFileInfo info(QDir::cleanPath(path));
    // Climbs towards the root until something exists: for /data/a/b with only /data present, /data
    // decides.
    while (!info.exists()) {
        const QString parent = info.absolutePath();
        // The root is its own parent, so without this test the loop would not end when nothing on
        // the way up exists.
        if (parent == info.absoluteFilePath())
            return false;
        info = QFileInfo(parent);
    }
    return info.isWritable();
}

} // namespace

// The order of the tests decides. "C:/Record" is restricted before the test for a leading slash
// could let it pass; "D:/Record", "//host/share" and relative paths are not restricted. Other
// absolute paths depend on the configuration folder and on write permission.
bool IsPathRestrictedForNonAdmin(const QString& path)
{
    const QString underC = GetConfigDirectoryUnderC();
    // Without an absolute configuration folder there is nothing to compare with, so no path is
    // reported.
    if (QDir::isRelativePath(underC))
        return false;
    // A Windows system-drive path (from settings of another installation) can never lie inside the
    // configuration folder here.
    if (path.startsWith(QLatin1String("C:")) || path.startsWith(QLatin1String("c:")))
        return true;
    // On this platform the system drive is the root file system: a local absolute path outside the
    // configuration folder is restricted when this user cannot create it. Network paths are never.
    if (!path.startsWith(QLatin1Char('/')) || path.startsWith(QLatin1String("//")))
        return false;
    // Decided by the path alone, so a default folder is accepted even before it exists and without
    // looking at its permissions.
    if (IsInsideFolder(path, underC))
        return false;
    return !CanCreateBelow(path);
}

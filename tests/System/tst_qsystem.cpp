/*
 * Exercises the settings object by playing program starts: a test writes INI files or leaves the
 * folder bare, loads QSystem, compares its members, then often changes them, saves, and loads
 * again to see what reached the disk. Most tests begin with a Fixture, which sets the program
 * folder before a load and undoes the process-wide state afterwards. That state is the QSystem
 * instance, the key held by PCValue and the hooks in QSystemDeps, through which tests slip in
 * recorders for devices, the SDK and shortcuts. Each load stands for a new start, so a test takes
 * the returned pointer again instead of going on with the earlier one.
 */
#include <QtTest>
#include <QCryptographicHash>

#include <algorithm>
#include <iterator>
#include <set>

#include <unistd.h>

#include "Encryption/encvudeveapi.h"
#include "Encryption/pcvalue.h"
#include "System/qsystem.h"
#include "System/qsystemdeps.h"
#include "View/Common/vudevefunc.h"
#include "facetta/cinifile.h"
#include "lxgui/lxmessagebox.h"
#include "orbsdk/orbsdkentityimpl.h"
#include "support/korvanetestenv.h"
#include "support/testfiles.h"

namespace {

using TestFiles::ReadAll;
using TestFiles::WriteAll;

// The settings folder of one test, with QSystem built over it; dropped again at the end.
class Fixture
{
public:
    // Relies on m_env, which as a member is complete before this body runs, so its program folder
    // can be handed on here. No QSystem is loaded yet; a test can write its files first and then
    // call Load.
    Fixture()
    {
        // PCValue is one object for the whole process, so whatever key an earlier test left in it
        // is dropped before this test loads anything.
        PCValue::Instance().Unload();
        QSystem::SetProgramDirForTest(m_env.ProgramDir());
    }
    // Takes the shared state down while m_env still exists, since members are destroyed after this
    // body. It also runs when a failed check returns early from a test, so the next test does not
    // inherit hooks or a key.
    ~Fixture()
    {
        QSystem::DestroyInstance();
        QSystem::SetProgramDirForTest(QString());
        // Replaces the whole set of hooks at once. Tests install lambdas that capture their own
        // locals by reference, and those must not stay behind for the next test to call.
        QSystemDeps::Instance() = QSystemDeps();
        // The assignment above also discarded the sleep hook set in initTestCase, which runs just
        // once, so the empty one has to be set again here.
        QSystemDeps::Instance().SleepMs = [](int) {};
        PCValue::Instance().Unload();
    }
    // Plays a program start: members then show what the files hold at this moment, and later edits
    // to a file show after another call. The key in force must be set before the call, because
    // stored secrets are read with it.
    QSystem* Load() { return QSystem::ReloadForTest(); }
    QString SystemIni() const { return m_env.ConfigDir() + QStringLiteral("/SystemConfig.ini"); }
    QString SettingsIni() const { return m_env.ConfigDir() + QStringLiteral("/Settings.ini"); }
    // Made absolute because the expected paths are compared as plain strings with the ones QSystem
    // builds.
    QString Config() const { return QDir(m_env.ConfigDir()).absolutePath(); }
    KorvaneTestEnv& Env() { return m_env; }

private:
    KorvaneTestEnv m_env;
};

// Takes the place of the device manager and notes what the synchronisation sends, so a test can
// check which devices were reached, in which order and with which values.
class FakeDevices : public IDeviceTimeTarget
{
public:
    int GetAllDevices(std::vector<int64_t>& ids) override
    {
        // The ids are handed out even when m_listResult reports a failure. A caller that ignored
        // the result would therefore still find devices, and the test would notice.
        ids = m_ids;
        return m_listResult;
    }
    int IsDeviceOnline(int64_t id) override { return m_offline.count(id) ? 0 : 1; }
    int SetDeviceTime(int64_t id, int64_t ms) override
    {
        m_timeSet.push_back({id, ms});
        return 0;
    }
    int SetDeviceTimeZone(int64_t id, int zone) override
    {
        m_zoneSet.push_back({id, zone});
        return 0;
    }

    std::vector<int64_t> m_ids;
    std::set<int64_t> m_offline;
    // Result of GetAllDevices: 0 for success; the test sets -1 to play a list that cannot be
    // fetched.
    int m_listResult = 0;
    // Pairs of device id and milliseconds in call order. They add up over a whole test, so the
    // expected sizes are running totals, 2 after the first day and 4 after the second.
    std::vector<std::pair<int64_t, int64_t>> m_timeSet;
    std::vector<std::pair<int64_t, int>> m_zoneSet;
};

} // namespace

// QtTest calls the private slots in the order declared, and a slot with a partner named _data once
// for each row of it. The slots share no members; what they could pass on to each other sits in
// process-wide objects, which Fixture resets.
class TestQSystem : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void freshFolderGivesEveryDefault();
    void sectionsRoundTripThroughFiles();
    void loadRulesOfSingleKeys();
    void settingsIniLanguagesAndServers();
    void garbageFilesFallBackToDefaults();
    void failedSaveIsReported();
    void defaultDevicePasswordForms();
    void mailPasswordAndReceivers();
    void secretSettingsNeverInClear();
    void secretsUnreadHereKeepTheirStoredText_data();
    void secretsUnreadHereKeepTheirStoredText();
    void anUnreadSecretEnteredAsTheValueTakenIsStored();
    void netAbilityGoesToSdkOnSave_data();
    void netAbilityGoesToSdkOnSave();
    void pathRestriction_data();
    void pathRestriction();
    void startupPathCheck_data();
    void startupPathCheck();
    void programRelativeSoundPaths();
    void companionLanguageFiles();
    void ivsLanguageLeavesAWrittenFileAsItIs();
    void appFontFromStyleSheet_data();
    void appFontFromStyleSheet();
    void dailyTimeSynchronisation();
    void deviceTimeZoneNumbers_data();
    void deviceTimeZoneNumbers();
};

void TestQSystem::initTestCase()
{
    // The daily synchronisation must never block a test.
    QSystemDeps::Instance().SleepMs = [](int) {};
}

// Loads with nothing written beforehand, so the members show their built-in defaults. The expected
// values are spelled out here rather than taken from the program's constants, so a changed default
// fails the test.
void TestQSystem::freshFolderGivesEveryDefault()
{
    Fixture f;
    QSystem* s = f.Load();
    QCOMPARE(QSystem::GetInstance(), s);
    const SystemConfigInfo_t& c = s->m_SystemConfig;
    const SettingsInfo_t& i = s->m_SettingsInfo;
    const QString config = f.Config();

    QCOMPARE(s->m_AppDir, QDir(f.Env().ProgramDir()).absolutePath());
    // Loading also makes the program folder the current directory, which is what lets relative
    // defaults such as ./sound/en/default.wav resolve.
    QCOMPARE(QDir::currentPath(), s->m_AppDir);
    QCOMPARE(s->GetSystemConfigPath(), config + QStringLiteral("/SystemConfig.ini"));
    QCOMPARE(s->GetSettingsPath(), config + QStringLiteral("/Settings.ini"));
    QVERIFY(s->m_TimerId != 0);
    QVERIFY(!s->m_ScreenLocked);

    // [NormalConfig]
    QCOMPARE(c.PrepointCount, 128);
    QCOMPARE(c.NetAbility, 5);
    QCOMPARE(c.DeviceTreeType, 0);
    QCOMPARE(c.LogHoldTime, 30);
    QVERIFY(c.IsAutoLoginTal);
    QVERIFY(!c.IsAutoCheckTime);
    QCOMPARE(c.AutoCheckTime, QStringLiteral("08:00:00"));
    QCOMPARE(c.InstantReplayTime, 300);
    QCOMPARE(c.SnapShotNum, 3);
    QCOMPARE(c.SnapShotInterval, 2);
    QCOMPARE(c.CaptureFormat, 1);
    QVERIFY(c.VideoWallAssist);
    QCOMPARE(c.MaxRecordTime, 1800);
    QCOMPARE(c.MaxDownloadNum, 10);
    QCOMPARE(c.DefaultRealWnd, 4);
    QCOMPARE(c.ExchangeExtraStreamNum, 5);
    QCOMPARE(c.ProductName, QStringLiteral("Korvane2.02.0"));
    QCOMPARE(c.StartVAULTOR, 1);
    QCOMPARE(c.AutoLoginDevices, 1);
    QCOMPARE(c.IvsFaceQueryInterval, 604800);
    QCOMPARE(c.IvsFaceQuerySimilarity, 70);
    // The defaults run on from F2 at index 0 to F10 at index 8, so the key number is the index
    // plus 2: index 4 is F6, which the round-trip test relies on.
    QCOMPARE(c.ShortKey[0], QStringLiteral("F2"));
    QCOMPARE(c.ShortKey[8], QStringLiteral("F10"));
    QCOMPARE(c.ShortKey[10], QStringLiteral("Ctrl+R"));
    QVERIFY(!c.OpenDebugLog);
    QVERIFY(c.DefaultDevUserName.isEmpty());
    QVERIFY(c.DefaultDevPassWord.isEmpty());
    QCOMPARE(c.QueryRecordInterval, 1);
    QCOMPARE(c.MaxMonitorTaskNum, 50);
    QVERIFY(c.FirstInstalled);
    QCOMPARE(c.QueryPictureShowNum, 2000);
    QCOMPARE(c.AudioEnhanceLevel, -1);
    QCOMPARE(c.LoginFailedTime, qint64(0));
    QVERIFY(c.IsShowIVSRule);
    QVERIFY(c.AgeValid && c.SexValid && c.ExpressValid && c.GlassValid && c.MaskValid && c.RaceValid && c.BeardValid);
    QCOMPARE(c.VideoDecodeType, 0);

    // [FileConfig]
    QCOMPARE(c.CapturePath, config + QStringLiteral("/Capture"));
    QCOMPARE(c.RecordPath, config + QStringLiteral("/Record"));
    QCOMPARE(c.FacePath, config + QStringLiteral("/FacePictures"));
    QCOMPARE(c.HumanTraitPath, config + QStringLiteral("/HumanTraitPictures"));
    QCOMPARE(c.FaceGatherPath, config + QStringLiteral("/FaceGather"));
    QCOMPARE(c.TargetDetectPath, config + QStringLiteral("/TargetDetectPic"));
    QCOMPARE(c.IvsPath, config + QStringLiteral("/IvsPic"));
    QCOMPARE(c.ConfigPath, config);
    QVERIFY(c.ModifyPathTip);
    QVERIFY(!QFileInfo::exists(c.CapturePath)); // loading creates no folder

    // [AlarmConfig]
    QVERIFY(c.OpenSound && !c.Loop && c.EmapFlash && !c.GlobalSoundConfig);
    QCOMPARE(c.LinkVideoStreamType, 1);
    QCOMPARE(c.GlobalSoundPath, QStringLiteral("./sound/en/default.wav"));
    QCOMPARE(c.EventSoundPaths[0], QStringLiteral("./sound/en/video lost.wav"));
    QCOMPARE(c.EventSoundPaths[6], QStringLiteral("./sound/en/low voltage.wav"));
    QCOMPARE(c.EventSoundPaths[12], QStringLiteral("./sound/en/Coaxial alarm.wav"));
    // Two events may share one default sound; indices 46 and 48 name the same file.
    QCOMPARE(c.EventSoundPaths[46], c.EventSoundPaths[48]);
    QCOMPARE(c.EventSoundPaths[54], QStringLiteral("./sound/en/THM smoking.wav"));
    QVERIFY(c.EventSoundPaths[55].isEmpty() && c.EventSoundPaths[60].isEmpty());
    QCOMPARE(c.SMTPPort, 25);
    // An absent list loads as one empty entry, not as a list without entries. Code that asks
    // isEmpty() on the list would therefore take it for filled.
    QCOMPARE(c.SMTPRecieverList, QStringList{QString()});
    QCOMPARE(c.EmailSendInterval, 10);
    QVERIFY(c.SMTPPassword.isEmpty());

    // [ACSConfig]
    QCOMPARE(c.LikeSplite[0], 1);
    QCOMPARE(c.LikeSplite[1], 4);
    QCOMPARE(c.LikeSplite[2], 5);

    // Settings.ini
    QCOMPARE(i.LanguageCount, 0);
    QCOMPARE(i.CurrentLanguage, 1);
    QCOMPARE(i.SelectedLanguage, 1);
    QVERIFY(i.LanguageNames.isEmpty());
    QCOMPARE(i.StyleSheetPath, s->m_AppDir + QStringLiteral("/Skin/theme1/Tal_Style.css"));
    // With no help file named for the language, only the program folder and its closing slash
    // remain.
    QCOMPARE(i.HelpFilePath, s->m_AppDir + QStringLiteral("/"));
    QCOMPARE(i.SkinVersion, QStringLiteral("DustyBlue"));
    QCOMPARE(i.MaxDeviceCount, 256);
    QVERIFY(i.AlarmType);
    QVERIFY(!i.EnableDevconfigLog);

    // Nothing reaches SystemConfig.ini before a save; only the server defaults go to Settings.ini at once.
    QVERIFY(!QFileInfo::exists(f.SystemIni()));
    // A separate reader on the same path shows what is stored on disk, independent of what the
    // members hold.
    Facetta::CIniFile settings(f.SettingsIni());
    QCOMPARE(settings.ReadValue(QStringLiteral("ServerSetting"), QStringLiteral("P2PServer1")).toString(), i.P2PServer);
    QCOMPARE(settings.ReadValue(QStringLiteral("ServerSetting"), QStringLiteral("NimboServer1")).toString(), i.NimboServer);
    QVERIFY(!i.P2PServer.isEmpty() && !i.NimboServer.isEmpty());
    QVERIFY(!settings.Contains(QStringLiteral("ServerSetting"), QStringLiteral("P2PServer2")));
    QVERIFY(!settings.Contains(QStringLiteral("ServerSetting"), QStringLiteral("NimboServer2")));
}

// Changes members in every section, saves the four sections, looks at the raw file and then loads
// it again. The raw text is checked too, since a wrong form that the loader happens to accept
// would pass a pure round trip.
void TestQSystem::sectionsRoundTripThroughFiles()
{
    Fixture f;
    QSystem* s = f.Load();
    SystemConfigInfo_t& c = s->m_SystemConfig;
    // Mixes a Latin umlaut with a Chinese character, so a file written in a narrow one-byte
    // encoding would not give the name back.
    const QString user = QString::fromUtf8("Bediener J\xC3\xBCrgen \xE4\xB8\xAD");
    const QString capture = QString::fromUtf8("/data/Schnappsch\xC3\xBCsse/Snap");
    c.NetAbility = 4;
    c.DeviceTreeType = 1;
    c.LogHoldTime = 999;
    c.IsAutoReg = true;
    c.IsAutoLoginTal = false;
    c.AutoCheckTime = QStringLiteral("23:59:30");
    c.ShortKey[3] = QStringLiteral("Ctrl+Shift+L");
    c.DefaultDevUserName = user;
    c.DefaultDevPassWord = QStringLiteral("s3cr3t!");
    // Far beyond 32 bits, so a conversion through int anywhere on the way would show.
    c.LoginFailedTime = Q_INT64_C(1700000000000123);
    c.BeardValid = false;
    c.VideoDecodeType = 2;
    c.UsingTTS = true;
    c.CapturePath = QStringLiteral("D:\\Pictures\\Snap");
    c.RecordPath = capture;
    c.ModifyPathTip = false;
    c.Loop = true;
    c.EventSoundPaths[20] = QStringLiteral("sound\\mine\\face.wav");
    c.SMTPServer = QStringLiteral("mail.example.org");
    c.LikeSplite[1] = 42; // outside 0 to 8: kept as it is
    // SelectedLanguage is the choice for the next start and CurrentLanguage the one in force.
    // SaveNormalConfig stores the choice, and the load further down finds it as CurrentLanguage 2.
    s->m_SettingsInfo.SelectedLanguage = 2;

    // Each call writes its own section and reports failure by returning false, so all four are
    // needed to store the changes above.
    QVERIFY(s->SaveNormalConfig());
    QVERIFY(s->SaveFileConfig());
    QVERIFY(s->SaveAlarmConfig());
    QVERIFY(s->SaveLikeSplits());
    // Saving converts separators in the members themselves.
    QCOMPARE(c.CapturePath, QStringLiteral("D:/Pictures/Snap"));
    QCOMPARE(c.EventSoundPaths[20], QStringLiteral("sound/mine/face.wav"));
    // The tree kind in force does not change before the next start.
    QCOMPARE(c.DeviceTreeTypeInUse, 0);

    // Flags are written as 0 and 1; secrets never in clear.
    const QByteArray file = ReadAll(f.SystemIni());
    // FirstInstalled was not touched by this test and loaded as true, so its 0 comes from the save
    // itself. The Encryption entry is the mark by which a later load knows in which form the
    // device password is stored.
    for (const char* line : {"IsAutoReg=1", "IsAutoLoginTal=0", "FirstInstalled=0", "UsingTTS=1", "ModifyPathTip=0",
                             "Loop=1", "OpenSound=1", "BeardValid=0", "Encryption=2.00.1", "LoginFailedTime=1700000000000123"})
        QVERIFY2(file.contains(line), line);
    QVERIFY(!file.contains("true") && !file.contains("false"));
    QVERIFY(!file.contains("s3cr3t!"));
    // Read-only keys are not written.
    QVERIFY(!file.contains("PrepointCount") && !file.contains("OpenDebugLog") && !file.contains("CaptureFormat"));

    QSystem* r = f.Load();
    QVERIFY(r != nullptr);
    const SystemConfigInfo_t& d = r->m_SystemConfig;
    QCOMPARE(d.NetAbility, 4);
    QCOMPARE(d.DeviceTreeType, 1);
    // The kind saved before this load has now come into force; until then DeviceTreeTypeInUse
    // stayed at 0 although DeviceTreeType was already 1.
    QCOMPARE(d.DeviceTreeTypeInUse, 1);
    QCOMPARE(d.LogHoldTime, 999);
    QVERIFY(d.IsAutoReg);
    QVERIFY(!d.IsAutoLoginTal);
    QCOMPARE(d.AutoCheckTime, QStringLiteral("23:59:30"));
    QCOMPARE(d.ShortKey[3], QStringLiteral("Ctrl+Shift+L"));
    // The neighbour of the changed entry, to show that the keys of the array are not shifted or
    // mixed up by saving.
    QCOMPARE(d.ShortKey[4], QStringLiteral("F6"));
    QCOMPARE(d.DefaultDevUserName, user);
    QCOMPARE(d.DefaultDevPassWord, QStringLiteral("s3cr3t!"));
    QCOMPARE(d.LoginFailedTime, Q_INT64_C(1700000000000123));
    QVERIFY(!d.BeardValid);
    QVERIFY(d.AgeValid);
    QCOMPARE(d.VideoDecodeType, 2);
    QVERIFY(!d.UsingTTS); // never read
    QVERIFY(!d.FirstInstalled);
    QCOMPARE(d.CapturePath, QStringLiteral("D:/Pictures/Snap"));
    QCOMPARE(d.RecordPath, capture);
    QVERIFY(!d.ModifyPathTip);
    QVERIFY(d.Loop);
    QCOMPARE(d.EventSoundPaths[20], QStringLiteral("sound/mine/face.wav"));
    QCOMPARE(d.SMTPServer, QStringLiteral("mail.example.org"));
    QCOMPARE(d.LikeSplite[0], 1);
    QCOMPARE(d.LikeSplite[1], 42);
    QCOMPARE(d.LikeSplite[2], 5);
    QCOMPARE(r->m_SettingsInfo.CurrentLanguage, 2);
}

// Flags and numbers are not all read the same way, and some keys in the file are ignored. Each
// entry below is chosen to differ from its default or to be in the wrong form, so the rule of its
// key becomes visible.
void TestQSystem::loadRulesOfSingleKeys()
{
    Fixture f;
    WriteAll(f.SystemIni(), "[NormalConfig]\n"
                            "UsingTTS=1\nIsManualDefineChnlNum=1\n"
                            "RecordSaveDevSelection=true\nFirstInstalled=0\nUseD3D=true\n"
                            "MaxDownloadNum=abc\nOpenDebugLog=true\n"
                            "[FileConfig]\nIvsPath=/elsewhere/Ivs\nConfigPath=/elsewhere\nModifyPathTip=false\n"
                            "CapturePath=D:\\Pictures\\Snap\n"
                            "[AlarmConfig]\nOpenSound=0\nLoop=true\n"
                            "[ACSConfig]\nLikeSplite2=seven\n");
    QSystem* s = f.Load();
    const SystemConfigInfo_t& c = s->m_SystemConfig;
    QVERIFY(!c.UsingTTS);
    QVERIFY(!c.IsManualDefineChnlNum);
    // Read as numbers: the text true is not a number.
    QVERIFY(!c.RecordSaveDevSelection);
    QVERIFY(!c.FirstInstalled);
    QCOMPARE(c.UseD3D, 0);
    // A number of no fixed range that does not read is 0 (one with a range makes the file damaged).
    QCOMPARE(c.MaxDownloadNum, 0);
    // This flag accepts the text true, whereas RecordSaveDevSelection above does not. Moving a key
    // from one way of reading to the other changes what existing files mean.
    QVERIFY(c.OpenDebugLog);
    // IvsPath and ConfigPath are derived from the configuration folder at each load; the
    // /elsewhere entries in the file have no effect on them.
    QCOMPARE(c.IvsPath, f.Config() + QStringLiteral("/IvsPic"));
    QCOMPARE(c.ConfigPath, f.Config());
    QVERIFY(!c.ModifyPathTip);
    QCOMPARE(c.CapturePath, QStringLiteral("D:/Pictures/Snap"));
    QVERIFY(!c.OpenSound);
    QVERIFY(c.Loop);
    // The keys count from 1 and the array from 0, so LikeSplite2 lands at index 1. Text that is no
    // number gives 0 here, not the default 4 that a missing key gives.
    QCOMPARE(c.LikeSplite[1], 0);

    // The same key with the number 1 is accepted, which shows that the earlier false came from the
    // text true and not from the key being ignored.
    WriteAll(f.SystemIni(), "[NormalConfig]\nRecordSaveDevSelection=1\n");
    QVERIFY(f.Load()->m_SystemConfig.RecordSaveDevSelection);
}

void TestQSystem::settingsIniLanguagesAndServers()
{
    Fixture f;
    // CurrentLanguage=3 chooses the keys ending in 3 for code, help file and style sheet. The
    // second language has no name, and the names are given as UTF-8 bytes.
    WriteAll(f.SettingsIni(), QByteArray("[Language]\nLanguageCount=3\nCurrentLanguage=3\n"
                                         "LanguageName1=English\nLanguageName3=\xE7\xAE\x80\xE4\xBD\x93\xE4\xB8\xAD\xE6\x96\x87\n"
                                         "LanguageCode3=zh_cn\nHelpFile3=Help/zh.chm\nStyleSheetFile3=Tal_Style_cn.css\n"
                                         "[Skin]\nVersion=Night\n"
                                         "[SpecialSetting]\nMaxDeviceCount=1024\nAlarmType=0\n"
                                         "SupportedDevVerList=\"2.0,2.1\"\n"
                                         "[ServerSetting]\nNimboServer2=cloud.local\n"
                                         "[DevconfigLog]\nEnableDevconfigLog=1\n"
                                         "[Function]\nAutoSwitch=1\nMAXDEPID=9\n"));
    QSystem* s = f.Load();
    const SettingsInfo_t& i = s->m_SettingsInfo;
    // The missing second name leaves an empty string in its place, so language n stays at index n
    // - 1 and the third name is at index 2.
    QCOMPARE(i.LanguageNames, (QStringList{QStringLiteral("English"), QString(), QString::fromUtf8("\xE7\xAE\x80\xE4\xBD\x93\xE4\xB8\xAD\xE6\x96\x87")}));
    QCOMPARE(i.LanguageCode, QStringLiteral("zh_cn"));
    QCOMPARE(i.HelpFilePath, s->m_AppDir + QStringLiteral("/Help/zh.chm"));
    QCOMPARE(i.StyleSheetPath, s->m_AppDir + QStringLiteral("/Skin/theme1/Tal_Style_cn.css"));
    QCOMPARE(i.SkinVersion, QStringLiteral("Night"));
    QCOMPARE(i.MaxDeviceCount, 1024);
    QVERIFY(!i.AlarmType);
    QVERIFY(i.EnableDevconfigLog);
    QCOMPARE(i.AutoSwitch, 1);
    QCOMPARE(i.MAXDEPID, 9);
    // No fingerprint reader password named: the factory one.
    QCOMPARE(i.FingerReaderPassword, kDefaultFingerReaderPassword);
    // Chinese installation: the …2 keys; a stored server is kept, an empty one takes its default.
    QCOMPARE(i.NimboServer, QStringLiteral("cloud.local"));
    QVERIFY(!i.P2PServer.isEmpty());
    Facetta::CIniFile settings(f.SettingsIni());
    QCOMPARE(settings.ReadValue(QStringLiteral("ServerSetting"), QStringLiteral("P2PServer2")).toString(), i.P2PServer);
    QVERIFY(!settings.Contains(QStringLiteral("ServerSetting"), QStringLiteral("P2PServer1")));
    // The language's sound folder follows the code, exactly.
    QCOMPARE(s->m_SystemConfig.EventSoundPaths[0], QStringLiteral("./sound/zh_cn/video lost.wav"));

    QString supported, notSupported;
    s->GetDevVersionLists(supported, notSupported);
    // The value is quoted in the file, so its comma belongs to the text and the list comes back as
    // one string without the quotes.
    QCOMPARE(supported, QStringLiteral("2.0,2.1"));
    QVERIFY(notSupported.isEmpty());
    // Written between two calls without a load in between: GetDevVersionLists reads the settings
    // anew each time, so the second call already sees the entry.
    s->m_SettingsIni->WriteValue(QStringLiteral("SpecialSetting"), QStringLiteral("NotSupportedDevVerList"), QStringLiteral("1.0"));
    s->GetDevVersionLists(supported, notSupported);
    QCOMPARE(notSupported, QStringLiteral("1.0"));

    // Saving keeps the non-ASCII names and writes back only the chosen language.
    s->m_SettingsInfo.SelectedLanguage = 1;
    QVERIFY(s->SaveNormalConfig());
    // Saving the new choice leaves the language in force alone; it becomes 1 with the next load.
    QCOMPARE(s->m_SettingsInfo.CurrentLanguage, 3);
    QSystem* r = f.Load();
    QCOMPARE(r->m_SettingsInfo.CurrentLanguage, 1);
    QCOMPARE(r->m_SettingsInfo.LanguageNames.value(2), QString::fromUtf8("\xE7\xAE\x80\xE4\xBD\x93\xE4\xB8\xAD\xE6\x96\x87"));

    // A code differing from zh_cn only in case is another language.
    WriteAll(f.SettingsIni(), "[Language]\nLanguageCode1=ZH_CN\n");
    // This file has no CurrentLanguage, so language 1 applies and LanguageCode1 is the key read.
    // The comparison with zh_cn respects case, hence the English sound folder.
    QCOMPARE(f.Load()->m_SystemConfig.EventSoundPaths[0], QStringLiteral("./sound/en/video lost.wav"));
}

// Both files hold bytes that are no INI text. The load must still finish and give the defaults,
// and a later save must not be spoilt by the old contents.
void TestQSystem::garbageFilesFallBackToDefaults()
{
    Fixture f;
    QByteArray garbage;
    // A fixed formula instead of random numbers, so a failure can be repeated. As 7919 is odd, any
    // 256 steps in a row give each byte value once: n = 0 gives 13, n = 1 gives 252. Zero bytes,
    // brackets and line ends are therefore all included.
    for (int n = 0; n < 4096; ++n)
        garbage.append(char((n * 7919 + 13) % 256));
    WriteAll(f.SystemIni(), garbage);
    WriteAll(f.SettingsIni(), garbage);
    QSystem* s = f.Load();
    QCOMPARE(s->m_SystemConfig.NetAbility, 5);
    QCOMPARE(s->m_SystemConfig.LikeSplite[2], 5);
    QCOMPARE(s->m_SystemConfig.CapturePath, f.Config() + QStringLiteral("/Capture"));
    QCOMPARE(s->m_SettingsInfo.CurrentLanguage, 1);
    QCOMPARE(s->m_SettingsInfo.MaxDeviceCount, 256);

    // The next save writes a clean file that reads back.
    s->m_SystemConfig.MaxDownloadNum = 7;
    QVERIFY(s->SaveNormalConfig());
    QCOMPARE(f.Load()->m_SystemConfig.MaxDownloadNum, 7);
}

// Plays two ways a save can fail, a folder that cannot be made and one that cannot be written.
// Loading must work with defaults all the same, and each save must return false instead of losing
// the settings silently.
void TestQSystem::failedSaveIsReported()
{
    Fixture f;
    // A configuration folder that cannot exist: a file stands where its parent should be.
    WriteAll(f.Env().ConfigDir() + QStringLiteral("/blocker"), "x");
    // Must be set before the load, which then takes its configuration folder from here. The path
    // runs through a plain file, so creating the folder fails for root as well.
    qputenv("KORVANE_CONFIG_DIR", (f.Env().ConfigDir() + QStringLiteral("/blocker/config")).toLocal8Bit());
    QSystem* s = f.Load();
    QCOMPARE(s->m_SystemConfig.NetAbility, 5);
    QVERIFY(!s->SaveNormalConfig());
    QVERIFY(!s->SaveFileConfig());
    QVERIFY(!s->SaveAlarmConfig());
    QVERIFY(!s->SaveLikeSplits());
    // The variable belongs to the whole process, so it is set back before the next load.
    qputenv("KORVANE_CONFIG_DIR", f.Env().ConfigDir().toLocal8Bit());

    // An unwritable folder keeps the previous file whole (root writes anywhere: nothing to see then).
    if (geteuid() == 0)
        return;
    s = f.Load();
    s->m_SystemConfig.MaxDownloadNum = 3;
    QVERIFY(s->SaveNormalConfig());
    const QByteArray before = ReadAll(f.SystemIni());
    // Takes away writing to the folder, not to the file. The file could still be overwritten in
    // place, but no new file can be created beside it, so the expected failure holds for a save
    // that writes a new file and then swaps it in.
    QFile::setPermissions(f.Env().ConfigDir(), QFile::ReadOwner | QFile::ExeOwner);
    s->m_SystemConfig.MaxDownloadNum = 9;
    const bool saved = s->SaveNormalConfig();
    // Permissions come back before the first check, because a failing QVERIFY returns from the
    // function at once and would leave a folder whose contents cannot be removed.
    QFile::setPermissions(f.Env().ConfigDir(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QVERIFY(!saved);
    QCOMPARE(ReadAll(f.SystemIni()), before);
}

// The device password can stand in the file scrambled with this installation's key, scrambled with
// another one, typed in clear, or in an older form. The load tells them apart by the Encryption
// entry and by the text itself.
void TestQSystem::defaultDevicePasswordForms()
{
    Fixture f;
    QSystem* s = f.Load();
    s->m_SystemConfig.DefaultDevPassWord = QString::fromUtf8("p\xC3\xA4ss");
    QVERIFY(s->SaveNormalConfig());
    QCOMPARE(f.Load()->m_SystemConfig.DefaultDevPassWord, QString::fromUtf8("p\xC3\xA4ss"));

    struct Case
    {
        const char* name;
        QByteArray encryption; // empty: no key
        // What stands after the equals sign in the file, exactly as given.
        QByteArray stored;
        // The member after loading; empty where the text is recognised as scrambled but cannot be
        // read.
        QString expected;
    };
    QByteArray foreign;
    // FastEnc returns 0 on success and puts the scrambled text into its last argument. The key
    // here differs from GetPCValue(), so the load cannot undo it.
    QVERIFY(EncVudeveAPI::FastEnc("pw", "ANOTHER-INSTALLATION-KEY", foreign) == 0);
    QByteArray ours;
    QVERIFY(EncVudeveAPI::FastEnc("pw", GetPCValue(), ours) == 0);
    const Case cases[] = {
        {"scrambled here", "2.00.1", ours, QStringLiteral("pw")},
        {"scrambled elsewhere", "2.00.1", foreign, QString()},
        {"typed in clear", "2.00.1", "plain", QStringLiteral("plain")},
        {"old form without decoder", QByteArray(), "olD", QString()},
    };
    for (const Case& test : cases) {
        QByteArray text = "[NormalConfig]\nDefaultDevPassWord=" + test.stored + "\n";
        // Leaving the entry out altogether is what marks the old form; an empty value would not be
        // the same file.
        if (!test.encryption.isEmpty())
            text += "Encryption=" + test.encryption + "\n";
        WriteAll(f.SystemIni(), text);
        // QVERIFY2 prints the case name on failure, which a plain comparison in a loop would not
        // tell.
        QVERIFY2(f.Load()->m_SystemConfig.DefaultDevPassWord == test.expected, test.name);
    }

    // Saved in a run without the old scheme's decoder, the old form and its mark stay for one that has it.
    WriteAll(f.SystemIni(), "[NormalConfig]\nDefaultDevPassWord=olD\n");
    QVERIFY(f.Load()->SaveNormalConfig());

    // A file without the key is decoded with the old user-password scheme, up to its first zero byte.
    QSystemDeps::Instance().DecryptUserPwdV1 = [](const QByteArray& stored, QByteArray& plain) {
        plain = QByteArray(stored).append('\0').append("tail");
        std::reverse(plain.begin(), plain.begin() + stored.size());
        return 0;
    };
    // Reads the file saved just before the decoder was installed. Dlo appears only if that save
    // kept both the stored text and the absence of the Encryption entry.
    QCOMPARE(f.Load()->m_SystemConfig.DefaultDevPassWord, QStringLiteral("Dlo"));
    WriteAll(f.SystemIni(), "[NormalConfig]\nDefaultDevPassWord=olD\n");
    QCOMPARE(f.Load()->m_SystemConfig.DefaultDevPassWord, QStringLiteral("Dlo"));
}

// Follows the archive password through default, save, reload and a wrong key. The default itself
// must not appear in clear in the file either.
void TestQSystem::secretSettingsNeverInClear()
{
    Fixture f;
    QSystem* s = f.Load();
    QCOMPARE(s->m_SystemConfig.BackupArchivePassword, QStringLiteral("kvqm19641105"));
    QCOMPARE(s->m_SystemConfig.FactoryAdminPwdMd5,
             QString::fromLatin1(QCryptographicHash::hash("pelko", QCryptographicHash::Md5).toHex()));

    s->m_SystemConfig.BackupArchivePassword = QStringLiteral("Wall-7 Secret");
    QVERIFY(s->SaveNormalConfig());
    QFile file(f.SystemIni());
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    // Proves that the key was written at all; without it the two checks below would also pass for
    // a file that simply lacks the entry.
    QVERIFY(text.contains("BackupArchivePassword="));
    QVERIFY(!text.contains("Wall-7 Secret"));
    QVERIFY(!text.contains("kvqm19641105"));
    QCOMPARE(f.Load()->m_SystemConfig.BackupArchivePassword, QStringLiteral("Wall-7 Secret"));

    // A value scrambled under another installation's key falls back to the default.
    QByteArray foreign;
    QVERIFY(EncVudeveAPI::FastEnc("other", "ANOTHER-INSTALLATION-KEY", foreign) == 0);
    WriteAll(f.SystemIni(), "[NormalConfig]\nBackupArchivePassword=" + foreign + "\n");
    // Unlike the device password, which becomes empty when it cannot be read, this one takes its
    // default.
    QCOMPARE(f.Load()->m_SystemConfig.BackupArchivePassword, QStringLiteral("kvqm19641105"));
}

namespace {
// The secrets of SystemConfig.ini, each with the section save that writes it.
struct SecretSetting
{
    // Used twice: in the row name of the data test and in the stored value, such as kept-mail, so
    // that a mix-up between two secrets shows.
    const char* name;
    // A pointer to member lets one loop set and compare every secret without a branch for each.
    QString SystemConfigInfo_t::*member;
    // The name under which QSystem::SecretEntered knows the same setting; it must match the member
    // beside it.
    QSystem::Secret secret;
};
// Both tests of unread secrets loop over this table, and the data function makes one row from each
// entry, so a new secret is covered by adding it here.
const SecretSetting kSecretSettings[] = {
    {"device", &SystemConfigInfo_t::DefaultDevPassWord, QSystem::Secret::DevicePassword},
    {"archive", &SystemConfigInfo_t::BackupArchivePassword, QSystem::Secret::ArchivePassword},
    {"nvr", &SystemConfigInfo_t::LocalNvrLoginPassword, QSystem::Secret::NvrPassword},
    {"mail", &SystemConfigInfo_t::SMTPPassword, QSystem::Secret::MailPassword},
};

// Stops at the first section that fails, leaving the rest unsaved; callers treat that as a failed
// test.
bool SaveEverySection(QSystem* s)
{
    return s->SaveNormalConfig() && s->SaveFileConfig() && s->SaveAlarmConfig() && s->SaveLikeSplits();
}
} // namespace

void TestQSystem::secretsUnreadHereKeepTheirStoredText_data()
{
    // Index into kSecretSettings of the secret that gets a new value, or -1 for none. With four
    // entries in the table this makes five rows.
    QTest::addColumn<int>("changed");
    QTest::newRow("none changed") << -1;
    for (int i = 0; i < int(std::size(kSecretSettings)); ++i)
        QTest::newRow(qPrintable(QStringLiteral("%1 changed").arg(QLatin1String(kSecretSettings[i].name)))) << i;
}

// A run on another key than the secrets' (an import stopped before its key was in place) saves its other
// settings, twice, and a secret the operator gave a new value; the right key back, the others read as before.
void TestQSystem::secretsUnreadHereKeepTheirStoredText()
{
    QFETCH(int, changed);
    Fixture f;
    QSystem* s = f.Load();
    // Taken before the other key is put in force, since it is needed again at the end to read the
    // kept secrets.
    const QByteArray ours = GetPCValue();
    for (const SecretSetting& secret : kSecretSettings)
        s->m_SystemConfig.*secret.member = QStringLiteral("kept-") + QLatin1String(secret.name);
    QVERIFY(SaveEverySection(s));

    const QByteArray other = PCValue::MakeKey(ours);
    // Changing the key does not touch members already loaded, so the load that follows is what
    // plays the run on the wrong key.
    PCValue::Instance().Restore(other);
    s = f.Load();
    // An unread secret shows its default in the member: empty for mail, a fixed word for the NVR.
    // The save cannot tell from the member alone that something else is stored, so it has to
    // remember that the text was not read.
    QCOMPARE(s->m_SystemConfig.SMTPPassword, QString());
    QCOMPARE(s->m_SystemConfig.LocalNvrLoginPassword, QStringLiteral("pelko"));
    s->m_SystemConfig.LogHoldTime = 44;
    if (changed >= 0)
        s->m_SystemConfig.*kSecretSettings[changed].member = QStringLiteral("new-value");
    // Saved twice because the first save must not use up that memory; a second one writing the
    // defaults would wipe out the stored secrets.
    QVERIFY(SaveEverySection(s));
    QVERIFY(SaveEverySection(s));

    // The new value was stored under the other key, so it can be checked only while that key is in
    // force. The extra save after a fresh load again has to carry the unread ones through.
    if (changed >= 0) {
        s = f.Load();
        QCOMPARE(s->m_SystemConfig.*kSecretSettings[changed].member, QStringLiteral("new-value"));
        QVERIFY(SaveEverySection(s));
    }

    PCValue::Instance().Restore(ours);
    s = f.Load();
    QCOMPARE(s->m_SystemConfig.LogHoldTime, 44);
    // The changed secret is left out: it was written under the other key, so the right key does
    // not give new-value back.
    for (int i = 0; i < int(std::size(kSecretSettings)); ++i) {
        if (i != changed)
            QCOMPARE(s->m_SystemConfig.*kSecretSettings[i].member,
                     QStringLiteral("kept-") + QLatin1String(kSecretSettings[i].name));
    }
}

// On another key than the secrets', the operator enters each secret as the value the load took in its place
// (the mail password cleared, the NVR's password its default): that is what the settings then hold, also
// once the right key is back.
void TestQSystem::anUnreadSecretEnteredAsTheValueTakenIsStored()
{
    Fixture f;
    QSystem* s = f.Load();
    const QByteArray ours = GetPCValue();
    for (const SecretSetting& secret : kSecretSettings)
        s->m_SystemConfig.*secret.member = QStringLiteral("kept-") + QLatin1String(secret.name);
    QVERIFY(SaveEverySection(s));

    PCValue::Instance().Restore(PCValue::MakeKey(ours));
    s = f.Load();
    // Remembers what each member showed under the wrong key, as that is the value the operator
    // confirms and the one expected at the end.
    QMap<QString, QString> taken;
    for (const SecretSetting& secret : kSecretSettings) {
        taken.insert(QLatin1String(secret.name), s->m_SystemConfig.*secret.member);
        // The member does not change here, so comparing it with the loaded value would not reveal
        // that it was entered on purpose. Without this call the saves would keep the old stored
        // text, as the test before this one demands.
        s->SecretEntered(secret.secret);
    }
    QVERIFY(SaveEverySection(s));

    PCValue::Instance().Restore(ours);
    s = f.Load();
    // Any kept- value showing up here would mean that the save had held on to the old text in
    // spite of the operator's entry.
    for (const SecretSetting& secret : kSecretSettings)
        QCOMPARE(s->m_SystemConfig.*secret.member, taken.value(QLatin1String(secret.name)));
}

// Covers two settings of the alarm section: the mail password, scrambled on each save, and the
// receivers, held as a list in the member and as comma-separated text in the file.
void TestQSystem::mailPasswordAndReceivers()
{
    Fixture f;
    QSystem* s = f.Load();
    SystemConfigInfo_t& c = s->m_SystemConfig;
    c.SMTPPassword = QStringLiteral("mail-pass");
    c.SMTPRecieverList = QStringList{QStringLiteral("a@x.org"), QStringLiteral("b@y.org")};
    QVERIFY(s->SaveAlarmConfig());
    // Reads the stored text straight from the file, still scrambled, to compare it with that of
    // the next save. Since the two differ for the same password, stored texts cannot be used to
    // tell whether a password changed.
    const QByteArray first = Facetta::CIniFile(f.SystemIni()).ReadValue(QStringLiteral("AlarmConfig"), QStringLiteral("SMTPPassword")).toByteArray();
    QVERIFY(s->SaveAlarmConfig());
    const QByteArray second = Facetta::CIniFile(f.SystemIni()).ReadValue(QStringLiteral("AlarmConfig"), QStringLiteral("SMTPPassword")).toByteArray();
    QVERIFY(first != second); // fresh seed on every save
    QVERIFY(!ReadAll(f.SystemIni()).contains("mail-pass"));
    QCOMPARE(f.Load()->m_SystemConfig.SMTPPassword, QStringLiteral("mail-pass"));
    QCOMPARE(QSystem::GetInstance()->m_SystemConfig.SMTPRecieverList, (QStringList{QStringLiteral("a@x.org"), QStringLiteral("b@y.org")}));

    struct Case
    {
        const char* name;
        QByteArray receivers;
        QStringList expected;
    };
    const Case cases[] = {
        {"unquoted list", "a@x.org,b@y.org", {QStringLiteral("a@x.org"), QStringLiteral("b@y.org")}},
        {"empty", "", {QString()}},
        {"empty entry between", "\"a@x.org,,b@y.org\"", {QStringLiteral("a@x.org"), QString(), QStringLiteral("b@y.org")}},
    };
    QByteArray foreign;
    QVERIFY(EncVudeveAPI::FastEnc("mail-pass", "ANOTHER-INSTALLATION-KEY", foreign) == 0);
    for (const Case& test : cases) {
        WriteAll(f.SystemIni(), "[AlarmConfig]\nSMTPRecieverList=" + test.receivers + "\nSMTPPassword=" + foreign + "\n");
        QSystem* r = f.Load();
        QVERIFY2(r->m_SystemConfig.SMTPRecieverList == test.expected, test.name);
        QVERIFY(r->m_SystemConfig.SMTPPassword.isEmpty());
    }

    // A single receiver is written without a comma; a password cleared as an empty value.
    QByteArray ours;
    QVERIFY(EncVudeveAPI::FastEnc("mail-pass", GetPCValue(), ours) == 0);
    WriteAll(f.SystemIni(), "[AlarmConfig]\nSMTPPassword=" + ours + "\n");
    s = f.Load();
    // The password has to be readable here, so that clearing it afterwards counts as a change. An
    // unread one is empty too, but would keep its stored text on saving.
    QCOMPARE(s->m_SystemConfig.SMTPPassword, QStringLiteral("mail-pass"));
    s->m_SystemConfig.SMTPRecieverList = QStringList{QStringLiteral("only@x.org")};
    s->m_SystemConfig.SMTPPassword.clear();
    QVERIFY(s->SaveAlarmConfig());
    const QByteArray file = ReadAll(f.SystemIni());
    // The line end is part of the search, so a trailing comma, or anything left after the equals
    // sign in the password line below, would fail it.
    QVERIFY(file.contains("SMTPRecieverList=only@x.org\n"));
    QVERIFY(file.contains("SMTPPassword=\n"));
}

void TestQSystem::netAbilityGoesToSdkOnSave_data()
{
    QTest::addColumn<int>("ability");
    // Value expected in SDK parameter 0. The setting is translated and not passed through: 4
    // becomes 2 and 5 becomes 3, while 0 stays 0.
    QTest::addColumn<int>("sent");
    QTest::newRow("low") << 0 << 0;
    QTest::newRow("medium") << 4 << 2;
    QTest::newRow("high") << 5 << 3;
}

// Saves once without an SDK and once with one, then reads the SDK object's parameters back to see
// what the save sent.
void TestQSystem::netAbilityGoesToSdkOnSave()
{
    QFETCH(int, ability);
    QFETCH(int, sent);
    Fixture f;
    QSystem* s = f.Load();
    // Before the SDK exists the save still writes the file.
    s->m_SystemConfig.NetAbility = ability;
    QVERIFY(s->SaveNormalConfig());

    OrbSdk::CORBSDKGeneral general;
    // Preset to something other than 0, so the 0 found after the save proves that SaveNormalConfig
    // writes parameter 1 as well.
    general.SetSdkParam(1, 77);
    QSystemDeps::Instance().SdkGeneral = [&general]() -> OrbSdk::IORBSDKGeneral* { return &general; };
    int shortcutCalls = 0;
    // Unregistering adds 1 and registering adds 10, so a total of 11 stands for one call of each,
    // whichever came first.
    QSystemDeps::Instance().UnregisterAllShortcuts = [&] { return ++shortcutCalls; };
    QSystemDeps::Instance().RegisterAllShortcuts = [&] { return shortcutCalls += 10; };
    QVERIFY(s->SaveNormalConfig());
    // Starts at a value that no row expects, so a call that left it untouched would be noticed.
    int32_t value = -1;
    QCOMPARE(general.GetSdkParam(0, &value), 0);
    QCOMPARE(int(value), sent);
    QCOMPARE(general.GetSdkParam(1, &value), 0);
    QCOMPARE(int(value), 0);
    QCOMPARE(shortcutCalls, 11);
    // The file keeps the operator's choice, not the SDK's value.
    QCOMPARE(f.Load()->m_SystemConfig.NetAbility, ability);
}

void TestQSystem::pathRestriction_data()
{
    // May hold the marks <config> and <tmp>, since the real folders do not exist yet when the rows
    // are built; the test puts them in.
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("restricted");
    QTest::newRow("drive D") << QStringLiteral("D:/Record") << false;
    QTest::newRow("drive C") << QStringLiteral("C:/Program Files/Record") << true;
    QTest::newRow("drive c") << QStringLiteral("c:/Record") << true;
    QTest::newRow("network") << QStringLiteral("//server/share/Record") << false;
    QTest::newRow("relative") << QStringLiteral("Record") << false;
    QTest::newRow("config folder") << QStringLiteral("<config>/Record") << false;
    // None of these folders exist. The answer has to come from the part of the path that does, and
    // the check must not demand that the folder is there already.
    QTest::newRow("writable elsewhere") << QStringLiteral("<tmp>/not/yet/made") << false;
    QTest::newRow("read-only system folder") << QStringLiteral("/proc/Korvane/Record") << true;
}

void TestQSystem::pathRestriction()
{
    QFETCH(QString, path);
    QFETCH(bool, restricted);
    // The check is a free function and needs no QSystem, so the environment is used without a
    // Fixture. Both it and the temporary folder must live until the comparison, because the answer
    // depends on real folders.
    KorvaneTestEnv env;
    QTemporaryDir tmp;
    path.replace(QStringLiteral("<config>"), GetConfigDirectoryUnderC());
    path.replace(QStringLiteral("<tmp>"), tmp.path());
    // Leaves out just the restricted row that starts with a slash, whose answer depends on write
    // permission. The drive C rows are still checked for root, as there the letter decides.
    if (restricted && path.startsWith(QLatin1Char('/')) && geteuid() == 0)
        QSKIP("root may write anywhere");
    QCOMPARE(IsPathRestrictedForNonAdmin(path), restricted);
}

void TestQSystem::startupPathCheck_data()
{
    QTest::addColumn<QString>("capture");
    QTest::addColumn<QString>("record");
    // Answers in the order the boxes appear. There is one for each expected box, as the counts in
    // the next column show.
    QTest::addColumn<QList<int>>("answers");
    QTest::addColumn<int>("boxes");
    QTest::addColumn<QString>("question");
    // True when the dialogue ends with a reset; that applies to the paths given in the row, while
    // an empty one already has its default.
    QTest::addColumn<bool>("reset");
    const int ok = LXGUI::LXMessageBox::Ok;
    const int cancel = LXGUI::LXMessageBox::Cancel;
    const QString both = QStringLiteral("Current record path and capture path may not be valid for non-admin windows users. "
                                        "Would you like to reset them to default? ");
    const QString captureOnly = QStringLiteral("Current capture path may not be valid for non-admin windows users. "
                                               "Would you like to reset it to default? ");
    const QString recordOnly = QStringLiteral("Current record path may not be valid for non-admin windows users. "
                                              "Would you like to reset it to default? ");
    QTest::newRow("nothing restricted") << QString() << QString() << QList<int>{} << 0 << QString() << false;
    QTest::newRow("capture reset") << QStringLiteral("C:\\Pictures\\Snap") << QString() << QList<int>{ok} << 1
                                   << captureOnly << true;
    QTest::newRow("record reset") << QString() << QStringLiteral("C:/Record") << QList<int>{ok} << 1 << recordOnly << true;
    // Cancel on the question brings up a second box asking whether to quit; OK there ends the
    // dialogue and both paths stay as they were.
    QTest::newRow("both kept") << QStringLiteral("C:/Snap") << QStringLiteral("c:/Record") << QList<int>{cancel, ok} << 2
                               << both << false;
    // Cancel on the second box leads back to the question, so the third box repeats the first
    // text, and OK then resets both paths.
    QTest::newRow("asked again") << QStringLiteral("C:/Snap") << QStringLiteral("c:/Record")
                                 << QList<int>{cancel, cancel, ok} << 3 << both << true;
}

// Loads the paths of the row, answers the boxes from a queue and checks texts, members and what a
// further start finds.
void TestQSystem::startupPathCheck()
{
    QFETCH(QString, capture);
    QFETCH(QString, record);
    QFETCH(QList<int>, answers);
    QFETCH(int, boxes);
    QFETCH(QString, question);
    QFETCH(bool, reset);
    Fixture f;
    QByteArray ini = "[FileConfig]\n";
    // An empty column means that the key is missing from the file, not that it stands there
    // without a value, so the path takes its default.
    if (!capture.isEmpty())
        ini += "CapturePath=" + capture.toUtf8() + "\n";
    if (!record.isEmpty())
        ini += "RecordPath=" + record.toUtf8() + "\n";
    WriteAll(f.SystemIni(), ini);
    QSystem* s = f.Load();
    // Kept as loaded, with separators already converted: C:\Pictures\Snap has become
    // C:/Pictures/Snap, which is the form the later comparisons need.
    const QString loadedCapture = s->m_SystemConfig.CapturePath;
    const QString loadedRecord = s->m_SystemConfig.RecordPath;
    // Queued before the check starts, because the boxes are answered while CheckPathsForNonAdmin
    // is still running.
    for (int answer : answers)
        f.Env().Boxes().QueueAnswer(answer);

    s->CheckPathsForNonAdmin();
    QCOMPARE(f.Env().Boxes().Shown().size(), boxes);
    if (boxes > 0) {
        QCOMPARE(f.Env().Boxes().Shown().first().text, question);
        QCOMPARE(f.Env().Boxes().Shown().first().title, QStringLiteral("Prompt"));
        QCOMPARE(f.Env().Boxes().Shown().first().buttons, 0x400 | 0x2000);
    }
    if (boxes > 1)
        QCOMPARE(f.Env().Boxes().Shown().at(1).text, QStringLiteral("It is recommended to reset them. Are you sure to quit?"));
    if (boxes > 2)
        QCOMPARE(f.Env().Boxes().Shown().at(2).text, question);
    const QString config = f.Config();
    // A path goes back to its default only if it was given and the answer was to reset. In the
    // capture reset row the capture path becomes the Capture folder under the configuration
    // folder, while the record path stays as loaded.
    QCOMPARE(s->m_SystemConfig.CapturePath,
             reset && !capture.isEmpty() ? config + QStringLiteral("/Capture") : loadedCapture);
    QCOMPARE(s->m_SystemConfig.RecordPath, reset && !record.isEmpty() ? config + QStringLiteral("/Record") : loadedRecord);

    // The flag is written at once; a reset path waits for the next save of the section.
    QSystem* r = f.Load();
    // Holds for every row, including the one without a box: the check clears the flag even when it
    // had nothing to ask.
    QVERIFY(!r->m_SystemConfig.ModifyPathTip);
    QCOMPARE(r->m_SystemConfig.CapturePath, loadedCapture);
    // Forgets the boxes of the first check, so the count below belongs to the second one. That one
    // stays silent although a restricted path may still be in the file.
    f.Env().Boxes().Clear();
    r->CheckPathsForNonAdmin();
    QCOMPARE(f.Env().Boxes().Shown().size(), 0);
}

// Sound files below the program folder are stored relative to it, so they still work when the
// folder moves. Other paths stay as they are.
void TestQSystem::programRelativeSoundPaths()
{
    Fixture f;
    const QString program = QDir(f.Env().ProgramDir()).absolutePath();
    QCOMPARE(ToProgramRelativePath(program + QStringLiteral("/Sound/a.wav")), QStringLiteral("./Sound/a.wav"));
    // cleanPath resolves the two dots, giving a file beside the program folder. It is outside that
    // folder, so it must stay absolute.
    const QString above = QDir::cleanPath(program + QStringLiteral("/../a.wav"));
    QCOMPARE(ToProgramRelativePath(above), above);
    QCOMPARE(ToProgramRelativePath(QStringLiteral("Sound/a.wav")), QStringLiteral("Sound/a.wav"));
    QCOMPARE(ToProgramRelativePath(QStringLiteral("D:/Sound/a.wav")), QStringLiteral("D:/Sound/a.wav"));

    // The load applies the same conversion to the entries of the file: VideoLost is event 0 and
    // FaceRecognition event 20.
    WriteAll(f.SystemIni(), ("[AlarmConfig]\nVideoLost=" + program + "/sound/my lost.wav\n"
                             "GlobalSoundPath=" + above + "\nFaceRecognition=sound/face.wav\n").toUtf8());
    QSystem* s = f.Load();
    QCOMPARE(s->m_SystemConfig.EventSoundPaths[0], QStringLiteral("./sound/my lost.wav"));
    QCOMPARE(s->m_SystemConfig.GlobalSoundPath, above);
    QCOMPARE(s->m_SystemConfig.EventSoundPaths[20], QStringLiteral("sound/face.wav"));
}

void TestQSystem::ivsLanguageLeavesAWrittenFileAsItIs()
{
    // A hand-edited IVS host's file with a stray carriage return at a line's end: the language written at one
    // start is written again at the next without changing a byte.
    Fixture f;
    const QString ivs = f.Config() + QStringLiteral("/IVS/bin/IVSConfig.ini");
    // A load makes these folders too, but here the file has to be in place before the first one.
    QVERIFY(QDir().mkpath(QFileInfo(ivs).absolutePath()));
    WriteAll(ivs, "[Main]\r\nHost=10.0.0.2\r\r\nPort=9100\r\n[Language]\r\nCurrentLanguage=1\r\n");
    f.Load();
    // The first load may change the file, as the language goes from 1 to 2. The bytes are
    // therefore taken after it and compared after the second, which has nothing new to write.
    const QByteArray once = ReadAll(ivs);
    QCOMPARE(Facetta::CIniFile(ivs).ReadValue(QStringLiteral("Language"), QStringLiteral("CurrentLanguage")).toInt(), 2);
    // The value comes back without the stray carriage return, so it takes no harm from the odd
    // line end.
    QCOMPARE(Facetta::CIniFile(ivs).ReadValue(QStringLiteral("Main"), QStringLiteral("Host")).toString(),
             QStringLiteral("10.0.0.2"));
    f.Load();
    QCOMPARE(ReadAll(ivs), once);
}

// Two companion programs keep language files of their own. The IVS host's entry is set on loading,
// the local NVR's file is replaced on saving, and neither is created when it does not exist.
void TestQSystem::companionLanguageFiles()
{
    Fixture f;
    const QString ivs = f.Config() + QStringLiteral("/IVS/bin/IVSConfig.ini");
    // Without the IVS host's file nothing is written, but its folders are made.
    f.Load();
    QVERIFY(QFileInfo(f.Config() + QStringLiteral("/IVS/bin")).isDir());
    QVERIFY(!QFileInfo::exists(ivs));

    WriteAll(ivs, "[Language]\nCurrentLanguage=1\n[Other]\nKeep=yes\n");
    const QString program = QDir(f.Env().ProgramDir()).absolutePath();
    // The target lies beside the program folder, not in it.
    const QString target = QDir::cleanPath(program + QStringLiteral("/../Vaultor/Config/Lang.ini"));
    WriteAll(program + QStringLiteral("/VAULTOR_Config/Eng/Lang.ini"), "english");
    WriteAll(program + QStringLiteral("/VAULTOR_Config/Chn/Lang.ini"), "chinese");
    WriteAll(target, "old");

    QSystem* s = f.Load();
    Facetta::CIniFile file(ivs);
    // The host's file has its own numbering, 2 for English and 1 for Chinese. It follows the
    // language code, not CurrentLanguage, which is 1 in both loads of this test.
    QCOMPARE(file.ReadValue(QStringLiteral("Language"), QStringLiteral("CurrentLanguage")).toInt(), 2);
    // Sections that are not the program's own must survive the write.
    QCOMPARE(file.ReadValue(QStringLiteral("Other"), QStringLiteral("Keep")).toString(), QStringLiteral("yes"));
    QCOMPARE(ReadAll(target), QByteArray("old")); // the local NVR's file changes on save only
    QVERIFY(s->SaveNormalConfig());
    QCOMPARE(ReadAll(target), QByteArray("english"));

    WriteAll(f.SettingsIni(), "[Language]\nLanguageCode1=zh_cn\n");
    s = f.Load();
    QCOMPARE(Facetta::CIniFile(ivs).ReadValue(QStringLiteral("Language"), QStringLiteral("CurrentLanguage")).toInt(), 1);
    QVERIFY(s->SaveNormalConfig());
    QCOMPARE(ReadAll(target), QByteArray("chinese"));

    // Without a target there is nothing to replace.
    QFile::remove(target);
    QVERIFY(s->SaveNormalConfig());
    QVERIFY(!QFileInfo::exists(target));
}

void TestQSystem::appFontFromStyleSheet_data()
{
    QTest::addColumn<QString>("sheet");
    QTest::addColumn<int>("pixelSize"); // -1: unchanged
    QTest::addColumn<QString>("family"); // empty: unchanged
    // The QLabel block comes first with 20px and is passed over; size and family are taken from
    // the QWidget block, blanks around the brace included.
    QTest::newRow("size and family") << QStringLiteral("QLabel{font-size:20px;}\nQWidget { font-size: 13px; font-family: \"Tahoma\"; }")
                                     << 13 << QStringLiteral("Tahoma");
    QTest::newRow("points") << QStringLiteral("QWidget{font-size:13pt;}") << -1 << QString();
    // A family name with a blank in it is not taken, but the size in the same block still is.
    QTest::newRow("family with blank") << QStringLiteral("QWidget{font-family:\"Microsoft YaHei\";font-size:12px}") << 12 << QString();
    QTest::newRow("unquoted family") << QStringLiteral("QWidget{font-family:Tahoma;}") << -1 << QString();
    // The search ends with the first QWidget block even though it names no size; the 30px of the
    // second is not used.
    QTest::newRow("first block only") << QStringLiteral("QWidget{color:red}QWidget{font-size:30px}") << -1 << QString();
    // Without a closing brace the rest of the text counts as the block, so the size is found.
    QTest::newRow("no closing brace") << QStringLiteral("QWidget{font-size:15px") << 15 << QString();
    QTest::newRow("no block") << QStringLiteral("QLabel{font-size:15px}") << -1 << QString();
}

void TestQSystem::appFontFromStyleSheet()
{
    QFETCH(QString, sheet);
    QFETCH(int, pixelSize);
    QFETCH(QString, family);
    Fixture f;
    QSystem* s = f.Load();
    // A copy, not a reference, because ParseAppFont changes the member. Rows marked unchanged are
    // compared with it instead of a fixed font, which would depend on the machine.
    const QFont before = s->m_AppFont;
    s->ParseAppFont(sheet);
    QCOMPARE(s->m_AppFont.pixelSize(), pixelSize < 0 ? before.pixelSize() : pixelSize);
    QCOMPARE(s->m_AppFont.family(), family.isEmpty() ? before.family() : family);
}

// Feeds made-up clock times to the timer handler, so a day's change needs no waiting. The
// configured time has to match to the second, and a day's synchronisation runs once.
void TestQSystem::dailyTimeSynchronisation()
{
    Fixture f;
    QSystem* s = f.Load();
    FakeDevices devices;
    const int64_t bigId = Q_INT64_C(5000000001); // beyond 32 bits
    devices.m_ids = {bigId, 7, 8};
    devices.m_offline = {7};
    int sleeps = 0;
    QSystemDeps::Instance().SleepMs = [&](int ms) { sleeps += ms; };
    const QDate day(2024, 3, 1);

    // Without a device manager nothing happens.
    s->SyncAllDeviceTime();
    QSystemDeps::Instance().DeviceTime = [&devices]() -> IDeviceTimeTarget* { return &devices; };

    s->m_SystemConfig.AutoCheckTime = QStringLiteral("08:00:00");
    s->m_SystemConfig.IsAutoCheckTime = false;
    // Exactly the configured second, so the switch alone is what prevents the synchronisation.
    s->OnTimerTick(QDateTime(day, QTime(8, 0, 0)));
    QVERIFY(devices.m_timeSet.empty());

    s->m_SystemConfig.IsAutoCheckTime = true;
    // Half a second early and one second late both do nothing. A missed second is not made up for,
    // so the timer has to tick at least once in every second.
    s->OnTimerTick(QDateTime(day, QTime(7, 59, 59, 500)));
    s->OnTimerTick(QDateTime(day, QTime(8, 0, 1)));
    QVERIFY(devices.m_timeSet.empty());
    // The devices get the real clock, not the time passed to the tick, which lies in March 2024.
    // The value sent can therefore not be smaller than this one.
    const qint64 before = QDateTime::currentMSecsSinceEpoch();
    s->OnTimerTick(QDateTime(day, QTime(8, 0, 0, 20)));
    s->OnTimerTick(QDateTime(day, QTime(8, 0, 0, 520))); // second tick of the same second
    // Two of the three devices: 7 is offline and is passed over, and the second tick added
    // nothing.
    QCOMPARE(devices.m_timeSet.size(), size_t(2));
    QCOMPARE(devices.m_timeSet[0].first, bigId);
    QCOMPARE(devices.m_timeSet[1].first, int64_t(8));
    QVERIFY(devices.m_timeSet[0].second >= before);
    QCOMPARE(devices.m_zoneSet.size(), size_t(2));
    QCOMPARE(devices.m_zoneSet[0].second, GetDeviceTimeZoneIndex());
    // The pauses of the whole run add up to 500 ms; the hook only sums them and returns at once.
    QCOMPARE(sleeps, 500);
    // The next day again.
    s->OnTimerTick(QDateTime(day.addDays(1), QTime(8, 0, 0)));
    QCOMPARE(devices.m_timeSet.size(), size_t(4));

    // A list that cannot be fetched, or a time that does not parse, sets nothing.
    devices.m_listResult = -1;
    s->SyncAllDeviceTime();
    s->m_SystemConfig.AutoCheckTime = QStringLiteral("8 o'clock");
    devices.m_listResult = 0;
    // A day not used before, so the once-a-day rule cannot be what holds it back; only the
    // unreadable time is.
    s->OnTimerTick(QDateTime(day.addDays(2), QTime(8, 0, 0)));
    QCOMPARE(devices.m_timeSet.size(), size_t(4));
}

void TestQSystem::deviceTimeZoneNumbers_data()
{
    // Offset from UTC in minutes, positive to the east.
    QTest::addColumn<int>("minutes");
    QTest::addColumn<int>("number");
    QTest::newRow("UTC") << 0 << 0;
    QTest::newRow("+03:30") << 210 << 4;
    QTest::newRow("+05:30") << 330 << 8;
    QTest::newRow("+05:45") << 345 << 9;
    QTest::newRow("+08:00") << 480 << 13;
    QTest::newRow("+13:00") << 780 << 19;
    // Numbers do not follow the offsets through zero: the eastern ones climb to 19 at +13:00, and
    // western ones come after them, 23 for -03:30 up to 31 for -11:00.
    QTest::newRow("-03:30") << -210 << 23;
    QTest::newRow("-06:00") << -360 << 26;
    QTest::newRow("-11:00") << -660 << 31;
    // Offsets beyond either end give 0, which is also the number of UTC, so a caller cannot tell
    // the two apart.
    QTest::newRow("above +13") << 840 << 0;
    QTest::newRow("below -11") << -720 << 0;
    // An offset between listed ones goes on to the next number, 14, and not back to the 13 of
    // +08:00.
    QTest::newRow("+08:45 unlisted") << 525 << 14;
}

// Checks the table with given offsets, so the result does not depend on the time zone of the
// machine running the test.
void TestQSystem::deviceTimeZoneNumbers()
{
    QFETCH(int, minutes);
    QFETCH(int, number);
    QCOMPARE(DeviceTimeZoneIndexOfOffset(minutes), number);
}

// Creates the application object, which the fonts and the timer of QSystem need, and runs the
// slots. The moc output is included below because the class with Q_OBJECT is declared in this
// source file and not in a header.
QTEST_MAIN(TestQSystem)
#include "tst_qsystem.moc"

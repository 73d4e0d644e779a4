
/*
 * Each test gets its own temporary program environment, puts values into the QSystem singleton or
 * its files, lets a page load them, acts on the page's widgets and reads the result back.
 * SaveConfig() of a page reaches the singleton in memory, QSystem's own save calls reach the file,
 * and ReloadForTest() builds the singleton anew from that file, so a check of stored values needs
 * all three in this order. Questions are answered by the environment's message box stub, which
 * must have its answer before the click that raises the box. The clock test swaps that stub for
 * the simulated device site's own.
 */
#include <QDir>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QtTest>

#include "DeviceManager/devicesitefixture.h"
#include "System/qsystem.h"
#include "System/qsystemdeps.h"
#include "LocalNvr/localvaultorlanguage.h"
#include "View/SystemConfig/CompUI/qsystemfacerecognition.h"
#include "View/SystemConfig/CompUI/qsystemfileeditor.h"
#include "View/SystemConfig/CompUI/qsystemfilepathcfg.h"
#include "View/SystemConfig/CompUI/qsystemsysandlangcfg.h"
#include "View/SystemConfig/qsystemconfigdlg.h"
#include "facetta/lxlineeditwithdirbutton.h"
#include "lxgui/lxcheckbox.h"
#include "lxgui/lxcombobox.h"
#include "lxgui/lxmessagebox.h"
#include "lxgui/lxpushbutton.h"
#include "lxgui/lxtimeedit.h"
#include "support/korvanetestenv.h"
#include "support/testfiles.h"
#include "support/filesizelimit.h"

namespace {
// Button bits of a message box request. Together they make 0x2400, and the path test spells the
// same pair as 1024 | 8192.
const int kConfirm = 0x400;
const int kCancel = 0x2000;
// Both the daily check box and btnTiming have to raise exactly this text.
const QString kTimeQuestion =
    QStringLiteral("The operation will change the device time as the PC time. Are you sure to continue?");

// The daily check's device calls, over the device logic module, as the application object wires them.
class LogicTimeTarget final : public IDeviceTimeTarget
{
public:
    int GetAllDevices(std::vector<int64_t>& ids) override { return DeviceSiteFixture::LogicDevices()->GetAllDevices(ids); }
    // The interface wants an int, so the module's answer is reduced to 1 or 0.
    int IsDeviceOnline(int64_t id) override { return DeviceSiteFixture::LogicDevices()->IsDeviceOnline(id) ? 1 : 0; }
    int SetDeviceTime(int64_t id, int64_t ms) override { return DeviceSiteFixture::LogicDevices()->SetDeviceTime(id, ms); }
    int SetDeviceTimeZone(int64_t id, int zone) override
    {
        return DeviceSiteFixture::LogicDevices()->SetDeviceTimeZone(id, zone);
    }
};

// Returns a copy of the simulator's record as it stands at the call. After a clock has been set,
// call it again; a record kept from before still holds the old offset.
Sim::DeviceRecord SimDevice(const char* serial)
{
    Sim::DeviceRecord record;
    Sim::Site::Instance()->FindBySerial(serial, &record);
    return record;
}
} // namespace

// The system and language page, the file path page and the face attribute page against the settings
// singleton: what a stored value shows, whether it counts as an edit, what a save stores, and what the
// pages do at once (device clocks, the local NVR's language file).
class TestSysAndPathPages : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs init() before and cleanup() after each test function and each data row, so the
    // three ability rows do not see one another's settings.
    void init();
    void cleanup();

    // Qt Test finds the rows by the _data suffix, so the two names must change together.
    void netAbilityAndDailyCheck_data();
    void netAbilityAndDailyCheck();
    void autoCheckAsksOnlyWhenSwitchedOn();
    void languageTakesEffectAfterRestartAndSwitchesTheNvrFile();
    void singleOrNoLanguage();
    void failedNvrLanguageCopyKeepsTheOldFile();
    void checkTimeSetsOnlineDevicesToThePcTime();
    void storageFoldersAskForRestrictedPaths();
    void storageFoldersLoadAndSave();
    void faceAttributes();
    void renderedForALook();

private:
    // Looks the singleton up at each call, because WriteLanguages() and ReloadForTest() replace
    // it. Do not keep the returned reference across either of them.
    SystemConfigInfo_t& Config() { return QSystem::GetInstance()->m_SystemConfig; }
    // The current number counts from 1, as the LanguageName keys do, while the language combo box
    // counts from 0.
    void WriteLanguages(const QStringList& names, int current);
    // cleanPath() folds the "..": with a ConfigDir() of /p/Config, "Cn/Lang.ini" becomes
    // /p/Vaultor/Config/Cn/Lang.ini. An empty name gives the folder itself, which the tests use to
    // list what lies in it.
    QString Nvr(const QString& name) const { return QDir::cleanPath(m_env->ConfigDir() + "/../Vaultor/Config/" + name); }

    // Owned by the test object, but alive only from init() to cleanup().
    KorvaneTestEnv* m_env = nullptr;
};

void TestSysAndPathPages::init()
{
    // The environment comes first, since both the program folder and the settings file written
    // below are taken from it.
    m_env = new KorvaneTestEnv;
    QSystem::SetProgramDirForTest(m_env->ProgramDir());
    // An installation lists its languages; without any the language row always differs from the stored one.
    WriteLanguages({QStringLiteral("English"), QStringLiteral("Chinese")}, 1);
}

void TestSysAndPathPages::cleanup()
{
    // The singleton goes before the environment, so that no instance outlives the folders it was
    // loaded from.
    QSystem::DestroyInstance();
    QSystem::SetProgramDirForTest(QString());
    delete m_env;
    // One test object serves all the test functions, so the pointer must not keep pointing at the
    // deleted environment.
    m_env = nullptr;
}

void TestSysAndPathPages::WriteLanguages(const QStringList& names, int current)
{
    // For English and Chinese with current 1 the text holds LanguageCount=2, CurrentLanguage=1,
    // LanguageName1=English and LanguageName2=Chinese. An empty list writes a count of 0 and no
    // names.
    QByteArray ini = "[Language]\nLanguageCount=" + QByteArray::number(names.size()) + "\nCurrentLanguage="
                     + QByteArray::number(current) + "\n";
    for (int i = 0; i < names.size(); ++i)
        ini += "LanguageName" + QByteArray::number(i + 1) + "=" + names[i].toUtf8() + "\n";
    // The old instance is dropped before the file is written and the new one is loaded after it,
    // so the settings in memory come from this text. Anything a test put into Config() earlier is
    // lost here.
    QSystem::DestroyInstance();
    // A failing QVERIFY leaves only this helper: the failure is recorded, the reload below is
    // skipped and the calling test runs on.
    QVERIFY(TestFiles::WriteAll(m_env->ConfigDir() + QStringLiteral("/Settings.ini"), ini));
    QSystem::ReloadForTest();
}

// --- system and language -------------------------------------------------------------------------------

void TestSysAndPathPages::netAbilityAndDailyCheck_data()
{
    // In order: NetAbility before loading, the text the combo box then shows, whether the page
    // calls itself changed without an edit, and NetAbility after a save.
    QTest::addColumn<int>("stored");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("changed");
    QTest::addColumn<int>("saved");

    // A value none of the items carries keeps the selection ("High" at the first load) and is replaced.
    QTest::newRow("ability 7") << 7 << "High" << true << 5;
    // The items stand for fixed numbers and not for their positions: "High" saves 5, "Medium" 4
    // and "Low" 0.
    QTest::newRow("ability 4") << 4 << "Medium" << false << 4;
    QTest::newRow("ability 0") << 0 << "Low" << false << 0;
}

void TestSysAndPathPages::netAbilityAndDailyCheck()
{
    QFETCH(int, stored);
    QFETCH(QString, shown);
    QFETCH(bool, changed);
    QFETCH(int, saved);

    Config().NetAbility = stored;
    Config().IsAutoCheckTime = false;
    Config().AutoCheckTime = QStringLiteral("23:15:30");
    // The page is built after the settings were filled, yet it must show its own defaults until
    // LoadConfig() is called.
    QSystemSysAndLangCfg page;
    // Before loading: the defaults.
    QCOMPARE(page.comboNetAbility->currentText(), QStringLiteral("High"));
    QVERIFY(page.chkAutoCheckTime->isChecked());
    QCOMPARE(page.timeEdit->time(), QTime(8, 0, 0));

    page.LoadConfig();
    QCOMPARE(page.comboNetAbility->currentText(), shown);
    QVERIFY(!page.chkAutoCheckTime->isChecked());
    // The time field follows the check box, but the stored time is still loaded into it while it
    // is disabled.
    QVERIFY(!page.timeEdit->isEnabled());
    QCOMPARE(page.timeEdit->time(), QTime(23, 15, 30));
    // With 7 stored the page shows "High", which is 5, and 5 differs from 7, so it counts as
    // changed before anyone touched it. With 4 stored both sides are 4.
    QCOMPARE(page.IsChanged(), changed);
    QVERIFY(page.CheckInput());
    QVERIFY(page.SaveConfig());
    QCOMPARE(Config().NetAbility, saved);
    // The time is kept even though the daily check is off.
    QCOMPARE(Config().AutoCheckTime, QStringLiteral("23:15:30"));
    // The save has brought both sides together; in the first row the stored 7 is now 5.
    QVERIFY(!page.IsChanged());

    // The daily check reads the saved values from memory at once; the file holds them after the save.
    page.RestoreDefault();
    // The row that already holds 5 differs here too, since the defaults also switch the check on
    // and set 08:00:00.
    QVERIFY(page.IsChanged());
    QVERIFY(page.SaveConfig());
    QVERIFY(QSystem::GetInstance()->SaveNormalConfig());
    // From here on the old instance is gone, so the values are read through the returned pointer.
    QSystem* reloaded = QSystem::ReloadForTest();
    QCOMPARE(reloaded->m_SystemConfig.NetAbility, 5);
    QCOMPARE(reloaded->m_SystemConfig.IsAutoCheckTime, true);
    QCOMPARE(reloaded->m_SystemConfig.AutoCheckTime, QStringLiteral("08:00:00"));
}

void TestSysAndPathPages::autoCheckAsksOnlyWhenSwitchedOn()
{
    Config().IsAutoCheckTime = false;
    QSystemSysAndLangCfg page;
    page.LoadConfig();
    // The test sends mouse events to the check box, so the page is shown and exposed first.
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    // In the check box's own coordinates, as QTest::mouseClick() expects them.
    const QPoint box = page.chkAutoCheckTime->rect().center();

    // Declined: stays off.
    m_env->Boxes().QueueAnswer(kCancel);
    QTest::mouseClick(page.chkAutoCheckTime, Qt::LeftButton, Qt::NoModifier, box);
    QCOMPARE(m_env->Boxes().Shown().size(), 1);
    QCOMPARE(m_env->Boxes().Shown().last().title, QStringLiteral("Prompt"));
    QCOMPARE(m_env->Boxes().LastText(), kTimeQuestion);
    QCOMPARE(m_env->Boxes().Shown().last().buttons, kConfirm | kCancel);
    QVERIFY(!page.chkAutoCheckTime->isChecked());
    QVERIFY(!page.timeEdit->isEnabled());
    // Neither press of a double click gets past a declined question.
    m_env->Boxes().SetPolicy([](const LXGUI::MessageBoxRequest&) { return kCancel; });
    // A policy answers however many questions the two presses raise, where a queued answer would
    // serve one.
    QTest::mouseDClick(page.chkAutoCheckTime, Qt::LeftButton, Qt::NoModifier, box);
    // The box declined above is still in the list, so more than 1 means that the double click has
    // asked at least once.
    QVERIFY(m_env->Boxes().Shown().size() > 1);
    QVERIFY(!page.chkAutoCheckTime->isChecked());
    // Policy and list are both reset, so the counts below start from 0 and the next answer comes
    // from the queue.
    m_env->Boxes().SetPolicy(nullptr);
    m_env->Boxes().Clear();

    // Confirmed: on, with the time editable.
    m_env->Boxes().QueueAnswer(kConfirm);
    QTest::mouseClick(page.chkAutoCheckTime, Qt::LeftButton, Qt::NoModifier, box);
    QCOMPARE(m_env->Boxes().Shown().size(), 1);
    QVERIFY(page.chkAutoCheckTime->isChecked());
    QVERIFY(page.timeEdit->isEnabled());
    QVERIFY(page.IsChanged());

    // Off again without a question.
    QTest::mouseClick(page.chkAutoCheckTime, Qt::LeftButton, Qt::NoModifier, box);
    // Still the one box from switching on, so switching off has asked nothing.
    QCOMPARE(m_env->Boxes().Shown().size(), 1);
    QVERIFY(!page.chkAutoCheckTime->isChecked());
    // The time was not touched, so with the box off again the page equals what is stored.
    QVERIFY(!page.IsChanged());
    // Loading a stored "on" asks nothing.
    Config().IsAutoCheckTime = true;
    // The question belongs to the operator's click. If loading raised it as well, opening the page
    // would ask each time the check is stored as on.
    page.LoadConfig();
    QVERIFY(page.chkAutoCheckTime->isChecked());
    QCOMPARE(m_env->Boxes().Shown().size(), 1);
}

void TestSysAndPathPages::languageTakesEffectAfterRestartAndSwitchesTheNvrFile()
{
    // Replaces the two languages that init() wrote, because the test needs a third number to reach
    // the "En" case.
    WriteLanguages({QStringLiteral("English"), QStringLiteral("Chinese"), QStringLiteral("Deutsch")}, 1);
    // The marker "old" matches neither language copy, so any copying shows in the file's content.
    QVERIFY(TestFiles::WriteAll(Nvr("Lang.ini"), "old"));
    QVERIFY(TestFiles::WriteAll(Nvr("Cn/Lang.ini"), "[Lang]\nName=cn\n"));
    QVERIFY(TestFiles::WriteAll(Nvr("En/Lang.ini"), "[Lang]\nName=en\n"));

    QSystemSysAndLangCfg page;
    page.LoadConfig();
    QCOMPARE(page.comboLanguage->count(), 3);
    QCOMPARE(page.comboLanguage->currentText(), QStringLiteral("English"));
    QVERIFY(page.comboLanguage->isEnabled());
    // isHidden() is asked and not isVisible(), which would be false for any child of a page that
    // is never shown.
    QVERIFY(!page.lblTip->isHidden());
    QVERIFY(!page.IsChanged());

    // Saving without a language change copies nothing.
    QVERIFY(page.SaveConfig());
    QCOMPARE(TestFiles::ReadAll(Nvr("Lang.ini")), QByteArray("old"));

    // Number 2: the NVR's "Cn" file at once; the client itself at the next start.
    page.comboLanguage->setCurrentIndex(1);
    // Index 1 in the combo box is language number 2.
    QVERIFY(page.IsChanged());
    QVERIFY(page.SaveConfig());
    QCOMPARE(TestFiles::ReadAll(Nvr("Lang.ini")), QByteArray("[Lang]\nName=cn\n"));
    // CurrentLanguage is the language the client runs in and stays 1 until the reload; the choice
    // waits in SelectedLanguage.
    QCOMPARE(QSystem::GetInstance()->m_SettingsInfo.CurrentLanguage, 1);
    // The page has to compare with the saved choice. Compared with the running language, 2 against
    // 1, it would stay changed until the next start.
    QVERIFY(!page.IsChanged());
    QVERIFY(QSystem::GetInstance()->SaveNormalConfig());
    // The reload plays the part of the next start. The page object lives on and has to work with
    // the new singleton below.
    QCOMPARE(QSystem::ReloadForTest()->m_SettingsInfo.CurrentLanguage, 2);
    // Nothing but the file is left beside it.
    QCOMPARE(QDir(Nvr(QString())).entryList(QDir::Files), QStringList{QStringLiteral("Lang.ini")});

    // Any other number takes the "En" file.
    page.LoadConfig();
    QCOMPARE(page.comboLanguage->currentText(), QStringLiteral("Chinese"));
    page.comboLanguage->setCurrentIndex(2);
    QVERIFY(page.SaveConfig());
    QCOMPARE(TestFiles::ReadAll(Nvr("Lang.ini")), QByteArray("[Lang]\nName=en\n"));

    // Without the copy for the new language the NVR keeps its file.
    QVERIFY(QFile::remove(Nvr("Cn/Lang.ini")));
    page.comboLanguage->setCurrentIndex(1);
    QVERIFY(page.SaveConfig());
    // The missing copy does not fail the save: the choice is stored as number 2 and only the NVR's
    // file stays behind.
    QCOMPARE(QSystem::GetInstance()->m_SettingsInfo.SelectedLanguage, 2);
    QCOMPARE(TestFiles::ReadAll(Nvr("Lang.ini")), QByteArray("[Lang]\nName=en\n"));
}

void TestSysAndPathPages::singleOrNoLanguage()
{
    WriteLanguages({QStringLiteral("English")}, 1);
    {
        // The inner scope ends this page before WriteLanguages() replaces the singleton again.
        QSystemSysAndLangCfg page;
        page.LoadConfig();
        QVERIFY(!page.comboLanguage->isEnabled());
        QVERIFY(page.lblTip->isHidden());
        QVERIFY(!page.IsChanged());
    }

    // No names at all: nothing selected, and the stored number stays as it is (never 0, which names no
    // language); the NVR's file is left alone. Likewise for a stored number the list does not hold.
    QVERIFY(TestFiles::WriteAll(Nvr("Lang.ini"), "current"));
    QVERIFY(TestFiles::WriteAll(Nvr("En/Lang.ini"), "en"));
    // Number 3 is outside both lists: the first has no entry at all, the second ends at 2.
    for (const QStringList& names : {QStringList(), QStringList({QStringLiteral("English"), QStringLiteral("Chinese")})}) {
        WriteLanguages(names, 3);
        QSystemSysAndLangCfg page;
        page.LoadConfig();
        QCOMPARE(page.comboLanguage->currentIndex(), -1);
        // With nothing selected there is no number to compare, and that must not count as an edit;
        // otherwise a client without a language list would report a change that nobody made.
        QVERIFY(!page.IsChanged());
        QVERIFY(page.SaveConfig());
        QCOMPARE(QSystem::GetInstance()->m_SettingsInfo.SelectedLanguage, 3);
        QCOMPARE(TestFiles::ReadAll(Nvr("Lang.ini")), QByteArray("current"));
    }
}

void TestSysAndPathPages::failedNvrLanguageCopyKeepsTheOldFile()
{
    const QString config = m_env->ConfigDir();
    QVERIFY(TestFiles::WriteAll(Nvr("Lang.ini"), "current"));
    // 64 KiB is sixteen times the limit of 4096 bytes set below, so the copy must break off
    // partway.
    QVERIFY(TestFiles::WriteAll(Nvr("Cn/Lang.ini"), QByteArray(64 * 1024, 'c')));

    // The copy cannot be written whole (a file-size limit stands in for a full disk): the NVR keeps its file.
    bool switched = true;
    {
        // The limit lasts only for this block, so the checks and the second copy further down run
        // without it.
        const FileSizeLimit limit(4096);
        // If the limit were not in force, the copy would succeed and the test would say nothing
        // about a failed write.
        QVERIFY(limit.IsSet());
        switched = SwitchLocalVaultorLanguage(config, 2);
    }

    QVERIFY(!switched);
    QCOMPARE(TestFiles::ReadAll(Nvr("Lang.ini")), QByteArray("current"));
    // A half-written file left beside the old one would show up in this list.
    QCOMPARE(QDir(Nvr(QString())).entryList(QDir::Files), QStringList{QStringLiteral("Lang.ini")});

    // The same call succeeds once the limit is gone, which shows that the limit alone made the
    // first one fail.
    QVERIFY(SwitchLocalVaultorLanguage(config, 2));
    QCOMPARE(TestFiles::ReadAll(Nvr("Lang.ini")).size(), 64 * 1024);
}

void TestSysAndPathPages::checkTimeSetsOnlineDevicesToThePcTime()
{
    // The site's own environment answers the boxes from here on.
    DeviceSiteFixture site;
    QVERIFY(site.Site().Loaded());
    // QSystem gets at the devices through this hook. The target is static because the returned
    // pointer is used after the lambda has ended.
    QSystemDeps::Instance().DeviceTime = [] {
        static LogicTimeTarget target;
        return &target;
    };
    const qint64 recorder = DeviceSiteFixture::Add("Lobby", "192.168.1.108");
    const qint64 camera = DeviceSiteFixture::Add("Entrance", "192.168.1.64");
    QVERIFY(recorder > 0 && camera > 0);
    // Devices come online some time after they were added, so the test polls instead of checking
    // once.
    QTRY_VERIFY(DeviceSiteFixture::LogicDevices()->IsDeviceOnline(recorder)
                && DeviceSiteFixture::LogicDevices()->IsDeviceOnline(camera));
    // 3600 * 1000 is 3600000 ms, one hour. The checks below allow 5000 ms either way for the time
    // the test itself takes.
    const qint64 hourAhead = QDateTime::currentMSecsSinceEpoch() + 3600 * 1000;
    QVERIFY(Sim::Site::Instance()->SetClock("KVN16A0001", hourAhead));
    QVERIFY(Sim::Site::Instance()->SetClock("KVC4B0002", hourAhead));
    QVERIFY(Sim::Site::Instance()->SetOnline("KVC4B0002", false));
    // The simulator is offline at once, the device module notices later. Clicking before it has
    // noticed could still reach the camera's clock.
    QTRY_VERIFY(!DeviceSiteFixture::LogicDevices()->IsDeviceOnline(camera));

    QSystemSysAndLangCfg page;
    page.LoadConfig();
    // Declined: no clock changes.
    site.Env().Boxes().QueueAnswer(kCancel);
    page.btnTiming->click();
    QCOMPARE(site.Env().Boxes().LastText(), kTimeQuestion);
    // The offset is the device clock minus the PC clock, so an untouched device still shows about
    // 3600000.
    QVERIFY(qAbs(SimDevice("KVN16A0001").clockOffsetMs - 3600 * 1000) < 5000);

    site.Env().Boxes().QueueAnswer(kConfirm);
    page.btnTiming->click();
    // One box for the declined click and one for the confirmed click; success is not reported in a
    // box of its own.
    QCOMPARE(site.Env().Boxes().Shown().size(), 2);
    const Sim::DeviceRecord online = SimDevice("KVN16A0001");
    QVERIFY2(qAbs(online.clockOffsetMs) < 5000, qPrintable(QString::number(online.clockOffsetMs)));
    // Setting the clock also sets the time zone, to the index worked out for this PC.
    QCOMPARE(online.timeZone, GetDeviceTimeZoneIndex());
    // The offline device is skipped.
    QVERIFY(qAbs(SimDevice("KVC4B0002").clockOffsetMs - 3600 * 1000) < 5000);

    // The daily check follows the page as soon as it has saved.
    QVERIFY(Sim::Site::Instance()->SetClock("KVN16A0001", hourAhead));
    // Stored as off, so that the click below switches the check on and the question appears.
    Config().IsAutoCheckTime = false;
    page.LoadConfig();
    site.Env().Boxes().QueueAnswer(kConfirm);
    QTest::mouseClick(page.chkAutoCheckTime, Qt::LeftButton, Qt::NoModifier, page.chkAutoCheckTime->rect().center());
    page.timeEdit->setTime(QTime(3, 4, 5));
    QVERIFY(page.SaveConfig());
    // The hooks are shared by the whole program, so the sleep function is kept here and put back
    // once the ticks are done.
    const std::function<void(int)> sleep = QSystemDeps::Instance().SleepMs;
    QSystemDeps::Instance().SleepMs = nullptr;
    // The tick takes the time as an argument, so nothing has to wait: 03:04:04 is one second early
    // and must leave the clock an hour ahead.
    QSystem::GetInstance()->OnTimerTick(QDateTime(QDate::currentDate(), QTime(3, 4, 4)));
    QVERIFY(qAbs(SimDevice("KVN16A0001").clockOffsetMs - 3600 * 1000) < 5000);
    // 03:04:05.500 lies within the chosen second and must trigger, so the match cannot depend on
    // milliseconds.
    QSystem::GetInstance()->OnTimerTick(QDateTime(QDate::currentDate(), QTime(3, 4, 5, 500)));
    QVERIFY(qAbs(SimDevice("KVN16A0001").clockOffsetMs) < 5000);
    QSystemDeps::Instance().SleepMs = sleep;
    // Taken out again because the device site behind it ends with this function.
    QSystemDeps::Instance().DeviceTime = nullptr;
}

// --- file paths ----------------------------------------------------------------------------------------

void TestSysAndPathPages::storageFoldersAskForRestrictedPaths()
{
    // Lies below the configuration folder, which must be accepted without a question wherever that
    // folder is.
    const QString inside = m_env->ConfigDir() + QStringLiteral("/Mine");
    struct Case
    {
        const char* name;
        QString picked;
        bool asks;
        // Queued only when the case asks; the 0 in the other rows is never used.
        int answer;
        QString shown; // empty: the previous path
    } cases[] = {
        {"other drive", QStringLiteral("D:/Pictures"), false, 0, QStringLiteral("D:/Pictures")},
        {"inside the configuration folder", inside, false, 0, inside},
        {"system drive declined", QStringLiteral("C:/Records"), true, kCancel, QString()},
        {"system drive confirmed", QStringLiteral("C:/Records"), true, kConfirm, QStringLiteral("C:/Records")},
        {"lower-case drive, backslashes", QStringLiteral("c:\\Data\\Pic"), true, kConfirm, QStringLiteral("c:/Data/Pic")},
    };

    QSystemFilepathCfg page;
    // The position in this list is the row number that the failure messages name.
    const QList<QSystemFileEditor*> editors = {page.filePic,           page.fileRecord,     page.faceDetectPicPath,
                                               page.HumanTraitPicPath, page.FaceGatherPath, page.targetDetectPath};
    for (int row = 0; row < editors.size(); ++row) {
        QSystemFileEditor* editor = editors[row];
        for (const Case& one : cases) {
            // Nothing is saved in this loop, so loading puts the stored path back and each case
            // starts from the same text, untouched by the one before.
            page.LoadConfig();
            m_env->Boxes().Clear();
            const QString before = editor->GetText();
            if (one.asks)
                m_env->Boxes().QueueAnswer(one.answer);
            // What the chooser does with a picked folder.
            editor->GetLineEdit()->setText(one.picked);
            const QString where = QStringLiteral("row %1, %2").arg(row).arg(QLatin1String(one.name));
            QVERIFY2(m_env->Boxes().Shown().size() == (one.asks ? 1 : 0), qPrintable(where));
            if (one.asks) {
                // The question shows the path with forward slashes: c:\Data\Pic appears as
                // c:/Data/Pic. Paths that already use them pass through unchanged.
                const QString normalised = QString(one.picked).replace(QLatin1Char('\\'), QLatin1Char('/'));
                QCOMPARE(m_env->Boxes().LastText(),
                         QStringLiteral("Path \"%1\" may be not valid for non-admin windows users. Are you sure to accept it?")
                             .arg(normalised));
                QCOMPARE(m_env->Boxes().Shown().last().buttons, 1024 | 8192);
            }
            const QString shown = one.shown.isEmpty() ? before : one.shown;
            QVERIFY2(editor->GetText() == shown, qPrintable(where + ": " + editor->GetText()));
            // A declined path puts the old text back, so the page must not count as changed
            // either.
            QVERIFY2(page.IsChanged() == (shown != before), qPrintable(where));
        }
    }

    // Picking what the editor already shows asks nothing and changes nothing.
    page.LoadConfig();
    m_env->Boxes().Clear();
    page.filePic->GetLineEdit()->setText(page.filePic->GetText());
    QVERIFY(m_env->Boxes().Shown().isEmpty());
    QVERIFY(!page.IsChanged());
}

void TestSysAndPathPages::storageFoldersLoadAndSave()
{
    const QString config = QDir(m_env->ConfigDir()).absolutePath();
    // In the same order as the editors in the loop below, since the two lists are compared
    // position by position.
    const QStringList defaults = {config + "/Capture",    config + "/Record",     config + "/FacePictures",
                                  config + "/HumanTraitPictures", config + "/FaceGather", config + "/TargetDetectPic"};
    // LoadConfig() is not called yet: the default folders must be there right after construction.
    QSystemFilepathCfg page;
    QStringList shown;
    for (QSystemFileEditor* editor : {page.filePic, page.fileRecord, page.faceDetectPicPath, page.HumanTraitPicPath,
                                      page.FaceGatherPath, page.targetDetectPath})
        shown << editor->GetText();
    QCOMPARE(shown, defaults);
    // Showing a default creates no folder.
    QVERIFY(!QFileInfo::exists(config + "/Capture"));

    // Stored restricted paths load without a question and show as stored.
    Config().RecordPath = QStringLiteral("C:/Records");
    // Here the stored side has moved and the page has not; IsChanged() only sees that the two
    // differ.
    QVERIFY(page.IsChanged());
    page.LoadConfig();
    QCOMPARE(page.fileRecord->GetText(), QStringLiteral("C:/Records"));
    QVERIFY(m_env->Boxes().Shown().isEmpty());
    QVERIFY(!page.IsChanged());

    page.targetDetectPath->GetLineEdit()->setText(QStringLiteral("/srv/targets"));
    QVERIFY(page.IsChanged());
    QVERIFY(page.SaveConfig());
    QVERIFY(!page.IsChanged());
    QCOMPARE(Config().TargetDetectPath, QStringLiteral("/srv/targets"));
    // The paths are written by SaveFileConfig(), while the other pages' values go through
    // SaveNormalConfig().
    QVERIFY(QSystem::GetInstance()->SaveFileConfig());
    QSystem* reloaded = QSystem::ReloadForTest();
    QCOMPARE(reloaded->m_SystemConfig.TargetDetectPath, QStringLiteral("/srv/targets"));
    QCOMPARE(reloaded->m_SystemConfig.RecordPath, QStringLiteral("C:/Records"));
    // A path nobody edited still comes back as its default after the save and reload.
    QCOMPARE(reloaded->m_SystemConfig.CapturePath, defaults[0]);
}

// --- face attributes -----------------------------------------------------------------------------------

void TestSysAndPathPages::faceAttributes()
{
    QSystemFaceRecognition page;
    // The age box must stay first, because mid(1) below stands for all the others, and the flags
    // are listed in this same order.
    const QList<LXGUI::LXCheckBox*> boxes = {page.chkAge,  page.chkSex,  page.chkExpress, page.chkGlass,
                                             page.chkMask, page.chkRace, page.chkBeard};
    for (LXGUI::LXCheckBox* box : boxes)
        QVERIFY(box->isChecked());

    // This reference is good only up to ReloadForTest() below; after that the values are read
    // through the new pointer.
    SystemConfigInfo_t& c = Config();
    c.AgeValid = false;
    page.LoadConfig();
    QVERIFY(!page.chkAge->isChecked());
    for (LXGUI::LXCheckBox* box : boxes.mid(1))
        QVERIFY(box->isChecked());
    QVERIFY(page.IsChanged()); // it never compares

    page.chkBeard->setChecked(false);
    QVERIFY(page.SaveConfig());
    const QList<bool> flags = {c.AgeValid, c.SexValid, c.ExpressValid, c.GlassValid, c.MaskValid, c.RaceValid, c.BeardValid};
    // The first false came from the stored setting and the last from the box cleared on the page;
    // the five between keep their default.
    QCOMPARE(flags, QList<bool>({false, true, true, true, true, true, false}));
    QVERIFY(QSystem::GetInstance()->SaveNormalConfig());
    QSystem* reloaded = QSystem::ReloadForTest();
    QCOMPARE(reloaded->m_SystemConfig.BeardValid, false);
    QCOMPARE(reloaded->m_SystemConfig.AgeValid, false);
    QCOMPARE(reloaded->m_SystemConfig.SexValid, true);

    page.RestoreDefault();
    for (LXGUI::LXCheckBox* box : boxes)
        QVERIFY(box->isChecked());
}

// --- look ----------------------------------------------------------------------------------------------

void TestSysAndPathPages::renderedForALook()
{
    // Relative to the current folder. Without the file the pictures are still taken, just
    // unstyled.
    QFile css(QStringLiteral("./Skin/theme1/Tal_Style.css"));
    if (css.open(QIODevice::ReadOnly))
        qApp->setStyleSheet(QString::fromUtf8(css.readAll()));
    {
        // The scope closes the dialog before the style sheet is taken away.
        QSystemConfigDlg dlg;
        dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        // The button names serve twice, to find the page and to name the picture, as in
        // sysconfig_btnFilePath.png.
        for (const char* button : {"btnSysAndLan", "btnFilePath"}) {
            const int index = dlg.IndexOfButton(QLatin1String(button));
            QVERIFY(index >= 0);
            dlg.ScrollToPage(index);
            // Polls until the scroll bar has reached the page's position, so the picture is not
            // taken halfway.
            QTRY_COMPARE(dlg.ScrollArea()->verticalScrollBar()->value(), dlg.PageScrollValue(index));
            QVERIFY(dlg.grab().save(KorvaneTestEnv::ArtefactDir() + QStringLiteral("/sysconfig_%1.png").arg(button)));
        }
    }
    {
        QSystemFaceRecognition face;
        face.resize(400, 120);
        QVERIFY(face.grab().save(KorvaneTestEnv::ArtefactDir() + QStringLiteral("/sysconfig_face_attributes.png")));
    }
    // The style sheet belongs to the application and would otherwise stay on after this test.
    qApp->setStyleSheet(QString());
}

// Supplies main() with a QApplication. The .moc include after it is needed because the Q_OBJECT
// class is defined in this .cpp.
QTEST_MAIN(TestSysAndPathPages)
#include "tst_sysandpathpages.moc"

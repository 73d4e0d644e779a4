// The control page drives the local NVR program of its configuration folder.

#include <set>
#include <utility>

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QCursor>
#include <QLabel>
#include <QMouseEvent>
#include <QElapsedTimer>
#include <QProcess>
#include <QThread>
#include <QPushButton>
#include <QStackedWidget>
#include <QtTest>

#include "LocalNvr/localnvrpagefixture.h"
#include "LocalNvr/RecordPlan/qrecplanconfig.h"
#include "LocalNvr/localvaultorctrl.h"
#include "LocalNvr/qchannelmanager.h"
#include "LocalNvr/qdiskinfoctrl30.h"
#include "LocalNvr/qdiskmgrex.h"
#include "LocalNvr/qvaultorctrlex.h"
#include "LocalNvr/qvaultormaindlg.h"
#include "LocalNvr/vaultormainframe.h"
#include "System/qsystem.h"
#include "View/Common/qtaluievent.h"
#include "View/MainForm/qrecoversubwnd.h"
#include "koina/localnvrplace.h"
#include "lxgui/lxmessagebox.h"
#include "lxgui/lxmessagenotify.h"
#include "lxgui/lxmodalhook.h"
#include "lxgui/lxswitchbutton.h"
#include "lxgui/lxsingleton.h"
#include "meridlogic/meridlogic.h"
#include "meridlogic/meridlogicevents.h"
#include "orbsdk/iorbsdkmodules.h"
#include "orbsdk/orbsdknvrconfig.h"
#include "qtalclientapp.h"
#include "support/korvanetestenv.h"

namespace {
using LocalNvrTest::Devices;
using LocalNvrTest::Listening;
using LocalNvrTest::NvrLogin;

// Copies the texts of the notification history in its order. The tests read last() as the newest
// notification and mid(n) as those added since the size was n.
QStringList Notifications()
{
    QStringList texts;
    for (const auto& notification : LXGUI::LXSingleton<LXGUI::LXMessageNotify>::Instance()->History())
        texts << notification.text;
    return texts;
}

// Searches the whole tree below the parent by object name and type. It yields null when nothing
// matches, and most callers use the result at once, so a renamed widget in the page has to be
// renamed here too.
template <class T>
T* Child(QWidget& parent, const char* name)
{
    return parent.findChild<T*>(QLatin1String(name));
}
} // namespace

// A taskbar with its notification area, as the desktop shows them.
class Shell_TrayWnd : public QWidget
{
    Q_OBJECT
};

// Q_OBJECT gives the class a meta-object name of its own, so className() reads "TrayNotifyWnd" and
// not "QWidget". The inherited constructors let a test place it inside the taskbar.
class TrayNotifyWnd : public QWidget
{
    Q_OBJECT
public:
    using QWidget::QWidget;
};

// Where the pointer went, whichever widget the moves reached: the switch's button still holds the mouse
// while its release runs the sweep.
class PointerTrail : public QObject
{
    Q_OBJECT
public:
    // Global positions as x, y pairs. A set drops repeats and the order of arrival, so a
    // comparison tells which points were passed, not how often or in which sequence.
    std::set<std::pair<int, int>> passed;

protected:
    // Installed on the application object, it sees an event before the receiving widget does. It
    // hands on the base class's result, which is false, so recording a move never swallows it.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::MouseMove)
            {
            // Screen coordinates, because positions relative to the receiving widget could not be
            // compared when the moves reach different widgets.
            const QPoint at = static_cast<QMouseEvent*>(event)->globalPos();
            passed.insert({at.x(), at.y()});
        }
        return QObject::eventFilter(watched, event);
    }
};

// Qt Test runs each private slot as a test, with init() and cleanup() around it and around each
// data row. A slot ending in _data fills the table for the test of the same name.
class TestQVaultorCtrlEx : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void theFrameFollowsTheNvrAndTheTabsExchangeItsConfiguration_data();
    void theFrameFollowsTheNvrAndTheTabsExchangeItsConfiguration();
    void onlineStateTexts_data();
    void onlineStateTexts();
    void aReleaseRemovesOnlyTheMediaFolderOfAReportedDisk();
    void aStrategyIsNotWrittenOverSettingsThatWereNotRead();
    void theLayoutIsKeptOnlyWhenTheClientResumesIt();
    void aWrongPasswordShowsOnThePage();
    void theFirstLocalDeviceIsTheNvrAndOnlyItsEventsCount();
    void theSwitchAsksBeforeItPowersTheNvrOffAndStartsItWithoutAsking();

private:
    LocalNvrTest::PageFixture m_nvr;
};

void TestQVaultorCtrlEx::init()
{
    m_nvr.Start();
}

void TestQVaultorCtrlEx::cleanup()
{
    m_nvr.Stop();
}

// The first column goes to the program through the environment, the second is what the page must
// report for it. The major version sits above the low 16 bits: 3 << 16 is 0x30000.
void TestQVaultorCtrlEx::theFrameFollowsTheNvrAndTheTabsExchangeItsConfiguration_data()
{
    QTest::addColumn<QString>("generation");
    QTest::addColumn<int>("version");
    QTest::newRow("3.x") << QStringLiteral("3") << 0x30000;
    QTest::newRow("2.x") << QStringLiteral("2") << 0x20000;
}

// One long scenario in which each step builds on the one before: the channels bound here are the
// ones the record plan tab lists, and the strategy chosen later has to survive the reallocation.
// Moving a step changes what the following ones find.
void TestQVaultorCtrlEx::theFrameFollowsTheNvrAndTheTabsExchangeItsConfiguration()
{
    QFETCH(QString, generation);
    QFETCH(int, version);
    // Chooses the set of structures used below: 0x30000 takes the per-channel Ex ones, 0x20000 the
    // older time plan.
    const bool newer = version >= 0x30000;
    // The program the link starts inherits this.
    qputenv("KORVANE_LOCAL_NVR_VERSION", generation.toUtf8());

    VAULTORMainFrame frame;
    frame.resize(1200, 700);
    frame.show();
    QVERIFY(QTest::qWaitForWindowExposed(&frame));
    QVaultorCtrlEx* page = frame.CtrlPage();
    QVERIFY(frame.MainDlg()->isVisible());
    QVERIFY(!page->isVisible());
    // The count before an NVR is connected. It becomes "2/32" once two channels are bound and
    // "--/--" after the program has died.
    QCOMPARE(Child<QLabel>(*page, "plblChannel")->text(), QStringLiteral("--/32"));

    // "here" starts the program and adds it; within the poll the control page takes over.
    QTest::mouseClick(Child<QLabel>(*frame.MainDlg(), "plblHere"), Qt::LeftButton);
    // Both halves are awaited together, so a moment in which both pages or neither of them is
    // visible does not pass.
    QTRY_VERIFY_WITH_TIMEOUT(page->isVisible() && !frame.MainDlg()->isVisible(), 20000);
    QCOMPARE(Child<QLabel>(*page, "plblName")->text(), QStringLiteral("Vaultor"));
    QCOMPARE(Child<QLabel>(*page, "plblIP")->text(), QStringLiteral("Local"));
    QCOMPARE(Child<QLabel>(*page, "plblPort")->text(), QStringLiteral("37777"));
    // Once reachable, the tabs load: the disk tab (the current one) shows the disks and learns the version.
    QTRY_VERIFY_WITH_TIMEOUT(page->DiskPage()->DiskCount() >= 1, 20000);
    QCOMPARE(page->DiskPage()->Version(), version);
    QCOMPARE(Child<QLabel>(*page, "plblState")->text(), QStringLiteral("Online"));
    QVERIFY(Child<QStackedWidget>(*page, "stackedWidget")->isVisible());
    QCOMPARE(page->VersionNumber(), version);
    QVERIFY(Listening());

    // The disk tab was loaded: the program's data folder is its disk 0.
    QVERIFY(page->DiskPage()->DiskCount() >= 1);
    QCOMPARE(page->DiskPage()->Version(), version);
    // An older NVR's empty plans come back completed: Regular all day, every day.
    if (!newer) {
        // The pointer is checked before the loop because the held plan is read through it. An end
        // hour of 24 closes the section at the end of the day, which hour 23 would not.
        const OrbSdk::DevConfig_TimeRecordPlan* plan = page->HeldPlan(7);
        QVERIFY(plan);
        for (const auto& day : plan->stuSections) {
            QCOMPARE(day[0].dwRecordMask, uint32_t(OrbSdk::RecordKind_Regular));
            QCOMPARE(day[0].iEndHour, 24);
        }
    } else {
        QVERIFY(page->HeldPlanEx(7));
    }

    // Two cameras are bound (as the channel page saves them); the channel tab shows the count.
    OrbSdk::IORBSDKDevConfig* config = TalClientApp().m_pSdkDevConfig;
    const int64_t id = page->DeviceId();
    // Created with new and given up through Release() instead of delete. The structures further
    // down that live on the stack need no such call.
    auto* remote = new OrbSdk::DevConfigEx_RemoteSetting(NvrLogin(id), true);
    // The complete setting is read before it is changed and written back, so the channels the loop
    // leaves alone are returned as they were read.
    QCOMPARE(config->GetDevConfigEx(remote), 0);
    // Channel numbers start at 0, so these are "Camera 1" and "Camera 5". The gap between them
    // keeps a channel's number apart from its place in the list: channel 4 is the second bound
    // one.
    for (int channel : {0, 4}) {
        remote->stuChannels[channel].byEnable = 1;
        remote->stuChannels[channel].strAddress = "10.1.0.20";
        remote->stuChannels[channel].nChannel = channel;
        remote->stuChannels[channel].strName = "Camera " + std::to_string(channel + 1);
    }
    QCOMPARE(config->SetDevConfigEx(remote), 0);
    remote->Release();
    QTest::mouseClick(Child<QPushButton>(*page, "pbtnChannel"), Qt::LeftButton);
    QCOMPARE(Child<QLabel>(*page, "plblChannel")->text(), QStringLiteral("2/32"));

    // The record plan tab lists the bound channels; a changed plan, span, stream and delay are saved.
    QTest::mouseClick(Child<QPushButton>(*page, "pbtnRecordPlan"), Qt::LeftButton);
    QRecPlanConfig* plans = page->RecordPlanPage();
    QCOMPARE(plans->ChannelCount(), 2);
    QVERIFY(plans->isEnabled());
    {
        OrbSdk::DevConfig_TimeRecordPlan edited(2, "0", true);
        edited.ClearSections();
        // Every section is zeroed, which leaves the one set next as the sole section with a record
        // kind. The checks further down that other days come back with 0 rest on this.
        std::memset(edited.stuSections, 0, sizeof(edited.stuSections));
        // Day index 3, first section: alarm recording from 06:00:00 to 07:30:00. The end minute of
        // 30 is looked for again in the 3.x read-back.
        edited.stuSections[3][0] = OrbSdk::DevConfig_TimeSection{OrbSdk::RecordKind_Alarm, 6, 0, 0, 7, 30, 0};
        edited.nRecordSpan = 15;
        edited.nStreamType = 1;
        plans->SetChannelPlan(4, &edited);
        OrbSdk::DevConfigEx_RecordDelay delays(NvrLogin(id), true);
        // A single entry, for channel 4. After the save the NVR returns two entries with channel 4
        // at index 1, so entries have to be matched by nChannels and not by the position used
        // here.
        delays.nCount = 1;
        delays.nChannels[0] = 4;
        delays.nDelays[0] = 20;
        plans->SetRecordDelay(&delays);
    }
    // A message box opened by the save would hold up the click until someone answered it, so an
    // answer is set beforehand. It is taken away after the click and does not reach later boxes.
    LXGUI::LXModalHook::SetMessageBoxAnswerer([](const LXGUI::MessageBoxRequest&) { return int(LXGUI::LXMessageBox::Ok); });
    QTest::mouseClick(Child<QPushButton>(*plans, "btnSave"), Qt::LeftButton);
    LXGUI::LXModalHook::SetMessageBoxAnswerer(nullptr);
    QCOMPARE(Notifications().last(), QStringLiteral("Save record info success!"));
    // The generation is part of the file name, so the picture of one data row does not overwrite
    // that of the other.
    QVERIFY(frame.grab().save(KorvaneTestEnv::ArtefactDir() + QStringLiteral("/localnvr_control_page_%1.png").arg(generation)));

    if (newer) {
        // The read fills the plan of the channel named in nChannel, so that field is set before
        // the call.
        OrbSdk::DevConfigEx_RecordPlan back(NvrLogin(id), true);
        back.nChannel = 4;
        QCOMPARE(config->GetDevConfigEx(&back), 0);
        // The newer plan keeps one flag per record kind where the older one has a mask: the alarm
        // section comes back with byKinds[2] set and byKinds[0] clear.
        QCOMPARE(int(back.Section(3, 0).byKinds[2]), 1);
        QCOMPARE(int(back.Section(3, 0).byKinds[0]), 0);
        QCOMPARE(back.Section(3, 0).iEndMin, 30);
        QCOMPARE(int(back.Section(2, 0).byKinds[0]), 0);
        OrbSdk::DevConfigEx_RecordControl control(NvrLogin(id), true);
        control.nChannel = 4;
        QCOMPARE(config->GetDevConfigEx(&control), 0);
        QCOMPARE(control.nRecordSpan, 15);
        // Stream type 1 from the edited plan arrives here as assist stream 2 and main stream 0.
        // The older NVR gives back the type itself, as its branch below checks.
        QCOMPARE(control.nAssistStream, 2);
        QCOMPARE(control.nMainStream, 0);
        OrbSdk::DevConfigEx_RecordDelay delay(NvrLogin(id), true);
        QCOMPARE(config->GetDevConfigEx(&delay), 0);
        QCOMPARE(delay.nCount, 2u);
        QCOMPARE(delay.nChannels[1], 4);
        QCOMPARE(delay.nDelays[1], 20);
    } else {
        // The older plan is read through the NVR service, which takes the device id as text, and
        // not through the device configuration interface used for the other settings.
        OrbSdk::DevConfig_TimeRecordPlan back(2, std::to_string(id).c_str(), true);
        back.ClearSections();
        back.nChannel = 4;
        QCOMPARE(TalClientApp().m_pSdkNvrService->GetNvrConfig(&back), 0);
        QCOMPARE(back.stuSections[3][0].dwRecordMask, uint32_t(OrbSdk::RecordKind_Alarm));
        QCOMPARE(back.stuSections[0][0].dwRecordMask, 0u);
        QCOMPARE(back.nRecordSpan, 15);
        QCOMPARE(back.nStreamType, 1);
    }

    // Back on the disk tab: the operator's strategy reaches the NVR.
    QTest::mouseClick(Child<QPushButton>(*page, "pbtnDiskmgr"), Qt::LeftButton);
    auto* strategy = page->DiskPage()->findChild<QComboBox*>(QStringLiteral("cmbDiskStrategy"));
    QVERIFY(strategy);
    // A combo box also signals a change made from code, but only when the index really differs.
    // The step therefore relies on the strategy not being 1 already.
    strategy->setCurrentIndex(1);
    OrbSdk::DevConfigEx_SettingNormal normal(NvrLogin(id), true);
    QCOMPARE(config->GetDevConfigEx(&normal), 0);
    QCOMPARE(int(normal.byDiskStrategy), 1);

    if (newer) {
        // A reallocation is reported and the NVR restarts for it: the page loads it again by itself once it
        // answers, the disk shows its allocation, the operator's strategy is still there and the expected
        // restart is reported as no failure.
        const int notices = Notifications().size();
        // value(0) gives a null pointer for an empty list instead of failing, which is why the
        // pointer is tested before the allocation state.
        QDiskInfoCtrl30* disk = page->DiskPage()->DiskControls().value(0);
        QVERIFY(disk && !disk->IsAllocated());
        // Emitting the control's signal stands in for the operator's click. The notification is
        // compared on the next line without waiting, so the page has to report before the emit
        // returns.
        emit disk->SingnalReallocDisk(0, 1);
        QCOMPARE(Notifications().last(),
                 QStringLiteral("Allocate harddisk successful!\nThe Vaultor is rebooting, please wait for a moment..."));
        // The disk control is fetched again on each try, and the pointer taken before the restart
        // is not used any more. The count is tested first, so the control is not touched while the
        // list is empty.
        QTRY_VERIFY_WITH_TIMEOUT(page->DiskPage()->DiskCount() >= 1 && page->DiskPage()->DiskControls().value(0)->IsAllocated()
                                     && Child<QStackedWidget>(*page, "stackedWidget")->isVisible(),
                                 20000);
        // Holds for exactly one new notification. With none, mid() is empty while the right side
        // still has an older text; with two, mid() is longer than the right side.
        QCOMPARE(Notifications().mid(notices), QStringList{Notifications().last()});
        QCOMPARE(strategy->currentIndex(), 1);
        OrbSdk::DevConfigEx_VAULTORHardDiskState disks(NvrLogin(id), true);
        QCOMPARE(config->GetDevConfigEx(&disks), 0);
        QCOMPARE(disks.stuDisks[0].dwAllocated, 1024u);
        QCOMPARE(config->GetDevConfigEx(&normal), 0);
        QCOMPARE(int(normal.byDiskStrategy), 1);
    }

    // The program dies (a crash, a kill): the operator is told, the tabs close and the count reads "--/--".
    m_nvr.Client().env.Boxes().Install();
    // The box recorder is installed before the kill, so the message about the stopped program is
    // caught and LastText() can be read below.
    m_nvr.Kill(QStringLiteral("LocalVaultor"));
    QTRY_COMPARE_WITH_TIMEOUT(Child<QLabel>(*page, "plblChannel")->text(), QStringLiteral("--/--"), 10000);
    QVERIFY(!Child<QStackedWidget>(*page, "stackedWidget")->isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(m_nvr.Client().env.Boxes().LastText().startsWith(
                                 QStringLiteral("The local NVR stopped: its program ended without closing down")),
                             10000);
}

// Code 1 stands in two rows: with online set it gives "Online", without it "Password Error", so
// the flag goes before the code. Code 11 has no text of its own and falls back to "Offline".
void TestQVaultorCtrlEx::onlineStateTexts_data()
{
    QTest::addColumn<bool>("online");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("text");
    QTest::newRow("online") << true << 1 << QStringLiteral("Online");
    QTest::newRow("password") << false << 1 << QStringLiteral("Password Error");
    QTest::newRow("timeout") << false << 3 << QStringLiteral("Offline(Timeout)");
    QTest::newRow("host 9") << false << 9 << QStringLiteral("Can Not Find the Network Host");
    QTest::newRow("max") << false << 10 << QStringLiteral("Maxconnect");
    QTest::newRow("other") << false << 11 << QStringLiteral("Offline");
}

// The page has found no device, yet the text for device 5 is shown. This method does not sort out
// other devices' events; through NotifyEvent() the same id changes nothing, as the last test
// checks.
void TestQVaultorCtrlEx::onlineStateTexts()
{
    QFETCH(bool, online);
    QFETCH(int, code);
    QFETCH(QString, text);
    QVaultorCtrlEx page;
    page.OnUpdateDeviceOnlineStatus(5, online, code);
    QCOMPARE(Child<QLabel>(page, "plblState")->text(), text);
}

void TestQVaultorCtrlEx::aReleaseRemovesOnlyTheMediaFolderOfAReportedDisk()
{
    qputenv("KORVANE_LOCAL_NVR_VERSION", "2");
    QVERIFY(StartLocalVaultor());
    QTRY_VERIFY_WITH_TIMEOUT(Listening(), 15000);
    Devices()->AddDevice(1, "Vaultor", "127.0.0.1", 37777, "admin", "pelko", 1, 0);

    VAULTORMainFrame frame;
    frame.show();
    QVaultorCtrlEx* page = frame.CtrlPage();
    // The version becomes known when the disk tab has loaded, so waiting for it also makes sure
    // that the disks are there for the release further down.
    QTRY_COMPARE_WITH_TIMEOUT(page->DiskPage()->Version(), 0x20000, 20000);
    QCOMPARE(page->VersionNumber(), 0x20000);
    QVERIFY(page->DiskPage()->DiskCount() >= 1);

    // A bound channel whose plan was never read is that channel's save failure; nothing is written.
    {
        auto* remote = new OrbSdk::DevConfigEx_RemoteSetting(NvrLogin(page->DeviceId()), true);
        QCOMPARE(TalClientApp().m_pSdkDevConfig->GetDevConfigEx(remote), 0);
        remote->stuChannels[2].byEnable = 1;
        remote->stuChannels[2].strAddress = "10.1.0.20";
        QCOMPARE(TalClientApp().m_pSdkDevConfig->SetDevConfigEx(remote), 0);
        remote->Release();
        // A second page that has loaded its channel tab and no plans. It knows that channel 2 is
        // bound but holds nothing to save for it, and the message counts from 1: channel 3.
        QVaultorCtrlEx fresh;
        QVERIFY(fresh.FindLocalVaultor());
        fresh.LoadChannelPage(false);
        QVERIFY(fresh.ChannelPage()->IsChannelBound(2));
        emit fresh.RecordPlanPage()->sgnOnSave();
        QCOMPARE(Notifications().last(), QStringLiteral("Save channel 3 record plan failed!"));
    }

    // The data folder is what the NVR reports as disk 0. A recording below media and a note beside
    // it are laid out to show where the removal stops.
    const QString disk = Koina::LocalNvrDataDir();
    QVERIFY(QDir().mkpath(disk + QStringLiteral("/media/2026-12-18/0")));
    QVERIFY(QDir().mkpath(disk + QStringLiteral("/keep")));
    for (const QString& name : {QStringLiteral("/media/2026-12-18/0/000000-000100R.vrx"), QStringLiteral("/keep/notes.txt")}) {
        QFile file(disk + name);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("x");
    }

    // A disk the NVR did not report: nothing is stopped, nothing removed.
    emit page->DiskPage()->SingnalReleaseDisk(9);
    QVERIFY(QFileInfo::exists(disk + QStringLiteral("/media")));
    QVERIFY(Listening());

    // The files are checked right after the emit, so the removal has to be finished before the
    // signal returns. Only the restart of the program is waited for.
    emit page->DiskPage()->SingnalReleaseDisk(0);
    QVERIFY(!QFileInfo::exists(disk + QStringLiteral("/media")));
    QVERIFY(QFileInfo::exists(disk + QStringLiteral("/keep/notes.txt")));
    QVERIFY(QFileInfo::exists(disk + QStringLiteral("/vaultor.json")));
    // The program is started again.
    QTRY_VERIFY_WITH_TIMEOUT(Listening(), 15000);
}

void TestQVaultorCtrlEx::aStrategyIsNotWrittenOverSettingsThatWereNotRead()
{
    // The test starts the program as its own child process, since it has to kill it, wait for its
    // end and start it again at chosen moments.
    QProcess nvr;
    const QString program = m_nvr.Client().env.ProgramDir() + QStringLiteral("/LocalVaultor");
    nvr.start(program, QStringList());
    QVERIFY(nvr.waitForStarted(KorvaneTest::WaitMs(10000)));
    QTRY_VERIFY_WITH_TIMEOUT(Listening(), 15000);
    Devices()->AddDevice(1, "Vaultor", "127.0.0.1", 37777, "admin", "pelko", 1, 0);
    QVaultorCtrlEx page;
    QTRY_VERIFY_WITH_TIMEOUT(page.FindLocalVaultor() && page.NvrInfo().online, 10000);

    // The program is gone while the disk tab loads: the normal settings are not read.
    nvr.kill();
    // Waiting for the end makes sure that the load on the next line finds no program to answer it.
    QVERIFY(nvr.waitForFinished(KorvaneTest::WaitMs(10000)));
    page.LoadDiskPage();
    nvr.start(program, QStringList());
    QVERIFY(nvr.waitForStarted(KorvaneTest::WaitMs(10000)));
    // Without running the event loop: the page's poll would reload the settings meanwhile.
    QElapsedTimer clock;
    clock.start();
    // Gives up after 15 seconds without a check of its own. If the program is still not listening,
    // reading the settings below fails the test.
    while (!Listening() && clock.elapsed() < 15000)
        QThread::msleep(50);
    // Choosing 1 makes a wrong write visible: the NVR must still report 0, as nothing was read
    // that the choice could be merged into.
    emit page.DiskPage()->SingnalStrategyChanged(1);
    OrbSdk::DevConfigEx_SettingNormal normal(NvrLogin(page.DeviceId()), true);
    QCOMPARE(TalClientApp().m_pSdkDevConfig->GetDevConfigEx(&normal), 0);
    QCOMPARE(int(normal.byDiskStrategy), 0);

    // Read once, the next choice is written.
    page.LoadDiskPage();
    emit page.DiskPage()->SingnalStrategyChanged(1);
    QCOMPARE(TalClientApp().m_pSdkDevConfig->GetDevConfigEx(&normal), 0);
    QCOMPARE(int(normal.byDiskStrategy), 1);
    nvr.kill();
    // Waits until the process is gone, so that it no longer holds the port when the next test
    // starts a program.
    nvr.waitForFinished(KorvaneTest::WaitMs(10000));
}

void TestQVaultorCtrlEx::theLayoutIsKeptOnlyWhenTheClientResumesIt()
{
    VAULTORMainFrame frame;
    frame.show();
    // A reference into the settings shared by the whole process: assigning to it changes the
    // client's start page. The old value is kept and put back after the loop.
    int& startPage = QSystem::GetInstance()->m_SystemConfig.InitialPage;
    const int before = startPage;
    for (int page : {0, 1, 4}) {
        startPage = page;
        // Reset on each pass, because the event reports through this pointer alone. It stays null
        // for start pages 0 and 1 and is filled for page 4, with the 3 passed in the event as its
        // tab position.
        QRecoverSubWndBase* record = nullptr;
        SendUIEvent<UIEVENT_RECOVER_RECORD>(&frame, 3, &record);
        QCOMPARE(record != nullptr, page == 4);
        if (record) {
            QCOMPARE(record->moduleIndex, int(STORAGE_MODULE));
            QCOMPARE(record->tabPos, 3);
            QVERIFY(record->isActive);
            // The record belongs to whoever asked for it, so the test deletes it.
            delete record;
        }
    }
    startPage = before;
}

void TestQVaultorCtrlEx::aWrongPasswordShowsOnThePage()
{
    QProcess nvr;
    nvr.start(m_nvr.Client().env.ProgramDir() + QStringLiteral("/LocalVaultor"), QStringList());
    QVERIFY(nvr.waitForStarted(KorvaneTest::WaitMs(10000)));
    QTRY_VERIFY_WITH_TIMEOUT(Listening(), 15000);
    Devices()->AddDevice(1, "Vaultor", "127.0.0.1", 37777, "admin", "not-the-password", 1, 0);
    QVaultorCtrlEx page;
    QTRY_VERIFY(page.FindLocalVaultor());
    // The device is found although it is not logged in: the search does not depend on the online
    // state.
    QVERIFY(!page.NvrInfo().online);
    // The program refuses the login: the device manager's event carries code 1.
    QCOMPARE(Devices()->LoginDevice(page.DeviceId()), 0);
    // LoginDevice() returned 0 although the password is wrong, so that result says nothing about
    // the login itself. The refusal comes later with the event, hence the wait.
    QTRY_COMPARE(Child<QLabel>(page, "plblState")->text(), QStringLiteral("Password Error"));
    nvr.kill();
    nvr.waitForFinished(KorvaneTest::WaitMs(10000));
}

void TestQVaultorCtrlEx::theSwitchAsksBeforeItPowersTheNvrOffAndStartsItWithoutAsking()
{
    QProcess nvr;
    nvr.start(m_nvr.Client().env.ProgramDir() + QStringLiteral("/LocalVaultor"), QStringList());
    QVERIFY(nvr.waitForStarted(KorvaneTest::WaitMs(10000)));
    QTRY_VERIFY_WITH_TIMEOUT(Listening(), 15000);
    Devices()->AddDevice(1, "Vaultor", "127.0.0.1", 37777, "admin", "pelko", 1, 0);
    VAULTORMainFrame frame;
    frame.show();
    QVaultorCtrlEx* page = frame.CtrlPage();
    QTRY_VERIFY_WITH_TIMEOUT(page->DiskPage()->DiskCount() >= 1, 20000);
    auto* onOff = Child<LXGUI::LXSwitchButton>(*page, "pbtnOn");
    QTRY_VERIFY(onOff->isChecked());

    // Cancelled: the switch stays on and the NVR runs on.
    QStringList asked;
    // The answerer holds this variable and the list of questions by reference. Assigning a new
    // answer later is enough to change its reply, and it has to be taken away before the two go
    // out of scope.
    int answer = LXGUI::LXMessageBox::Cancel;
    LXGUI::LXModalHook::SetMessageBoxAnswerer([&](const LXGUI::MessageBoxRequest& request) {
        asked << request.text;
        return answer;
    });
    QTest::mouseClick(onOff, Qt::LeftButton);
    QCOMPARE(asked, QStringList{QStringLiteral("Are you sure to close Vaultor service?")});
    QVERIFY(onOff->isChecked());
    QVERIFY(Listening());

    // Confirmed: the NVR is powered off and ends normally, and the pointer sweeps the notification area
    // (away from the frame) and comes back.
    Shell_TrayWnd taskbar;
    // The desktop's taskbar belongs to another program: the wait box does not block it.
    taskbar.setWindowFlags(Qt::ToolTip);
    taskbar.setGeometry(2000, 2000, 60, 20);
    auto* tray = new TrayNotifyWnd(&taskbar);
    // Placed at (10, 0) in a taskbar at (2000, 2000), the area covers x 2010 to 2017 and y 2000 to
    // 2005. Without its border that leaves x 2011 to 2016 and y 2001 to 2004.
    tray->setGeometry(10, 0, 8, 6);
    PointerTrail trail;
    qApp->installEventFilter(&trail);
    taskbar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&taskbar));
    // A known starting point outside the area. The sweep has to bring the pointer back here, so it
    // also belongs to the expected points.
    QCursor::setPos(3, 4);
    answer = LXGUI::LXMessageBox::Ok;
    QTest::mouseClick(onOff, Qt::LeftButton);
    // Every inner point of the area, none of its border.
    QTRY_VERIFY(trail.passed.count({2016, 2004}));
    qApp->removeEventFilter(&trail);
    // The expected trail is 6 by 4 inner points and the starting point, 25 in all. The sets must
    // be equal, so a missed point fails the test, and so does one on the border such as (2010,
    // 2000).
    std::set<std::pair<int, int>> inner{{3, 4}};
    for (int x = 2011; x <= 2016; ++x) {
        for (int y = 2001; y <= 2004; ++y)
            inner.insert({x, y});
    }
    QVERIFY(trail.passed == inner);
    QCOMPARE(QCursor::pos(), QPoint(3, 4));
    // It may have ended while the wait box ran the event loop.
    if (nvr.state() != QProcess::NotRunning)
        QVERIFY(nvr.waitForFinished(KorvaneTest::WaitMs(10000)));
    // A killed or crashed program would report CrashExit. NormalExit shows that the switch let the
    // NVR close down by itself.
    QCOMPARE(nvr.exitStatus(), QProcess::NormalExit);
    QTRY_VERIFY_WITH_TIMEOUT(!onOff->isChecked(), 5000);

    // Switched on again: nothing is asked, the program starts.
    QTRY_VERIFY_WITH_TIMEOUT(!IsLocalVaultorRunning(), 10000);
    QTest::mouseClick(onOff, Qt::LeftButton);
    // Still the two questions from switching off, the cancelled and the confirmed one. Switching
    // on has added none.
    QCOMPARE(asked.size(), 2);
    QTRY_VERIFY_WITH_TIMEOUT(Listening(), 15000);
    LXGUI::LXModalHook::SetMessageBoxAnswerer(nullptr);
}

// Covers two choices of the page: which events it takes as its own, and which of several devices
// it takes as the local NVR.
void TestQVaultorCtrlEx::theFirstLocalDeviceIsTheNvrAndOnlyItsEventsCount()
{
    QVaultorCtrlEx page;
    // Before any device is found the page's device is 0: another device's event changes nothing.
    MeridLogic::DeviceOnlineStateChangedEvent event;
    event.m_eventId = MeridLogic::EventDeviceOnlineStateChanged;
    event.m_deviceId = 5;
    event.m_online = true;
    page.NotifyEvent(&event);
    // Runs whatever the page may have queued for the event. Without it, the empty text could
    // merely mean that the update had not happened yet.
    QCoreApplication::processEvents();
    QVERIFY(Child<QLabel>(page, "plblState")->text().isEmpty());
    // Now the id equals the page's own 0, so the event counts and code 5 is shown as "Locked".
    event.m_deviceId = 0;
    event.m_online = false;
    event.m_errorCode = 5;
    page.NotifyEvent(&event);
    QTRY_COMPARE(Child<QLabel>(page, "plblState")->text(), QStringLiteral("Locked"));

    Devices()->AddDevice(1, "Remote", "10.9.9.9", 37777, "admin", "x", 1, 0);
    // Neither the name nor the usual port decides: "Remote" is passed over for its address, and
    // "First" on port 37778 wins over "Vaultor" on 37777 because it was added earlier.
    Devices()->AddDevice(1, "First", "127.0.0.1", 37778, "admin", "x", 1, 0);
    Devices()->AddDevice(1, "Vaultor", "127.0.0.1", 37777, "admin", "x", 1, 0);
    QTRY_VERIFY(page.FindLocalVaultor());
    QCOMPARE(QString::fromLatin1(page.NvrInfo().name), QStringLiteral("First"));
    QCOMPARE(page.NvrInfo().port, 37778);
    QCOMPARE(Child<QLabel>(page, "plblIP")->text(), QStringLiteral("Local"));
}

// Supplies main() with an application object for the widgets. The moc file included after it is
// needed because the Q_OBJECT classes are declared in this source file and not in a header.
QTEST_MAIN(TestQVaultorCtrlEx)
#include "tst_qvaultorctrlex.moc"

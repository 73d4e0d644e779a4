// The client starts the local NVR program of its configuration folder.
// End to end on the local NVR: the client starts its NVR program at start-up, the operator opens the storage
// module, adds the NVR through the main dialog's link, binds two channels of a site recorder on the Channel
// Manager page and saves a Regular all-day plan for both on the Record Plan page; the program then records
// both cameras into its disk, and the Disk Manager page shows that disk.
#include <QtTest>

#include <QComboBox>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLocalSocket>
#include <QMap>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>

#include "LocalNvr/RecordPlan/qrecplanconfig.h"
#include "PlayBackCtrl/DeviceRecordAndPicture/devicerecordmainwgt.h"
#include "PlayBackCtrl/DeviceRecordAndPicture/playbackctrl_wnd_info.h"
#include "PlayBackCtrl/DeviceRecordAndPicture/playbackctrldlg.h"
#include "PlayBackCtrl/DeviceRecordAndPicture/qvideoplaydlgex.h"
#include "PlayBackCtrl/Query/querycondition.h"
#include "PlayBackCtrl/Query/querydevicerecord.h"
#include "PlayBackCtrl/Query/querydevicetreeandview.h"
#include "PlayBackCtrl/Query/queryrecordctrl.h"
#include "View/MainForm/qplaybackdlg.h"
#include "LocalNvr/RecordPlan/recplanrules.h"
#include "LocalNvr/localvaultorctrl.h"
#include "LocalNvr/qchannelmanager.h"
#include "LocalNvr/qdiskmgrex.h"
#include "LocalNvr/qvaultorctrlex.h"
#include "LocalNvr/qvaultormaindlg.h"
#include "LocalNvr/vaultormainframe.h"
#include "System/qsystem.h"
#include "View/Common/qtaluievent.h"
#include "View/MainForm/homepagedlg.h"
#include "View/MainForm/qsinglemaindlg.h"
#include "View/MainForm/qtaltoolbar.h"
#include "View/MainForm/tabiteminfo.h"
#include "koina/localnvrplace.h"
#include "lxgui/lxmessagebox.h"
#include "lxgui/lxmessagenotify.h"
#include "lxgui/lxmodalhook.h"
#include "lxgui/lxsingleton.h"
#include "meridcomponent/grouptreectrl.h"
#include "meridlogic/idevicemanager.h"
#include "meridlogic/meridlogicrecords.h"
#include "qtalclientapp.h"
#include "support/e2eclient.h"
#include "support/foreignlocalnvr.h"
#include "support/korvanetestenv.h"
#include "support/namedchild.h"
#include "support/processprobe.h"
#include "support/treecheckbox.h"

namespace {
const char kRecorderName[] = "Lobby Recorder";
const char kRecorderAddress[] = "192.168.1.108";
const int kChannelNode = 3;
// A wait for what the NVR program does by itself once a save is in: it takes a second or two, and only a fault
// keeps it away, so the deadline lies far beyond what the busiest machine takes (the program's check, logins,
// first files and flushes all wait for their turn on a core shared with other test programs).
constexpr int kRecordingWaitMs = 120000;

bool Listening()
{
    QLocalSocket probe;
    probe.connectToServer(Koina::LocalNvrSocketPath());
    return probe.waitForConnected(200);
}

QString LastNotification()
{
    const auto history = LXGUI::LXSingleton<LXGUI::LXMessageNotify>::Instance()->History();
    return history.isEmpty() ? QString() : history.last().text;
}

// The record files on the NVR's disk 0: path and size, by path.
QMap<QString, qint64> RecordFiles()
{
    QMap<QString, qint64> files;
    const QString disk = Koina::LocalNvrDiskFolder(0);
    if (disk.isEmpty())
        return files;
    QDirIterator it(disk + QStringLiteral("/media"), {QStringLiteral("*.vrx")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        files.insert(it.filePath(), it.fileInfo().size());
    }
    return files;
}

// The NVR channels (the folder above each file) that have a non-empty Regular record file of today.
QSet<QString> RecordingChannels(const QMap<QString, qint64>& files)
{
    const QString today = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    QSet<QString> channels;
    for (auto it = files.cbegin(); it != files.cend(); ++it) {
        const QStringList parts = it.key().split(QLatin1Char('/'));
        if (parts.size() >= 3 && it.value() > 0 && it.key().endsWith(QLatin1String("R.vrx"))
            && parts.at(parts.size() - 3) == today)
            channels.insert(parts.at(parts.size() - 2));
    }
    return channels;
}

qint64 TotalSize(const QMap<QString, qint64>& files)
{
    qint64 total = 0;
    for (qint64 size : files)
        total += size;
    return total;
}

QList<qint64> NvrProgramsRunning(const QString& folder)
{
    QList<qint64> found;
    for (qint64 pid : ProcessProbe::ProcessesRunningFrom(folder)) {
        if (QFileInfo(ProcessProbe::ProgramOf(pid)).fileName() == QLatin1String("LocalVaultor"))
            found << pid;
    }
    return found;
}
} // namespace

class TestLocalNvr : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void twoBoundChannelsRecordByTheSavedPlan();
    void theBoundChannelsAreSearchedAndPlayedFromThePlaybackTab();

private:
    std::unique_ptr<ForeignLocalNvr> m_foreign;
    std::unique_ptr<E2EClient> m_client;
};

void TestLocalNvr::initTestCase()
{
    // Another installation's NVR runs on the machine: the client starts and talks to its own all the same.
    m_foreign.reset(new ForeignLocalNvr);
    QVERIFY(m_foreign->Start());
    m_client.reset(new E2EClient);
    const QString failure = m_client->Start();
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    LXGUI::LXModalHook::SetMessageBoxAnswerer([](const LXGUI::MessageBoxRequest&) { return int(LXGUI::LXMessageBox::Ok); });
}

void TestLocalNvr::cleanupTestCase()
{
    LXGUI::LXModalHook::SetMessageBoxAnswerer(nullptr);
    if (!m_client)
        return;
    // The client leaves its NVR program running on purpose; the test ends the one its client started.
    const QString programs = m_client->Env().ProgramDir();
    m_client->Stop();
    m_client->Env().StopProgramsStartedHere();
    QVERIFY(NvrProgramsRunning(programs).isEmpty());
    m_client.reset();
    QVERIFY(m_foreign->IsRunning());
    m_foreign.reset();
}

void TestLocalNvr::twoBoundChannelsRecordByTheSavedPlan()
{
    // The client started its NVR program at start-up, as the setting asks by default.
    QCOMPARE(QSystem::GetInstance()->m_SystemConfig.StartVAULTOR, 1);
    QTRY_VERIFY_WITH_TIMEOUT(Listening(), 60000);
    QCOMPARE(NvrProgramsRunning(m_client->Env().ProgramDir()).size(), 1);

    QSingleMainDlg* window = E2EClient::MainWindow();
    QVERIFY(window != nullptr);
    window->resize(1440, 900);
    const qint64 recorder = E2EClient::AddSiteDevice(kRecorderName, kRecorderAddress);
    QVERIFY(recorder >= 0);

    // Without a local NVR in the device list the module shows its main dialog; "here" adds the running one.
    auto* frame = qobject_cast<VAULTORMainFrame*>(E2EClient::OpenModule(STORAGE_MODULE));
    QVERIFY(frame != nullptr);
    QTRY_VERIFY(frame->MainDlg()->isVisible());
    QVaultorCtrlEx* page = frame->CtrlPage();
    QTest::mouseClick(Child<QLabel>(frame->MainDlg(), "plblHere"), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(page->isVisible() && !frame->MainDlg()->isVisible(), 20000);
    QCOMPARE(Child<QLabel>(page, "plblName")->text(), QStringLiteral("Vaultor"));
    QCOMPARE(Child<QLabel>(page, "plblIP")->text(), QStringLiteral("Local"));
    QCOMPARE(Child<QLabel>(page, "plblPort")->text(), QStringLiteral("37777"));
    QTRY_VERIFY_WITH_TIMEOUT(page->DiskPage()->DiskCount() >= 1, 20000);
    QTRY_COMPARE(Child<QLabel>(page, "plblState")->text(), QStringLiteral("Online"));
    QCOMPARE(NvrProgramsRunning(m_client->Env().ProgramDir()).size(), 1);

    // Channel Manager: cameras 1 and 2 of the site recorder go to the NVR's first two channels.
    QTest::mouseClick(Child<QPushButton>(page, "pbtnChannel"), Qt::LeftButton);
    QChannelManager* channels = page->ChannelPage();
    QTRY_VERIFY(channels->isVisible());
    for (int number : {0, 1}) {
        const qint64 key = E2EClient::ChannelKey(recorder, MeridLogic::ChannelVideo, number);
        QVERIFY(key >= 0);
        QTRY_VERIFY(TreeCheckBox::Shown(channels->GroupTree(), kChannelNode, key).isValid());
        QVERIFY(TreeCheckBox::Click(channels->GroupTree(), kChannelNode, key));
    }
    QCOMPARE(channels->PendingCount(), 2);
    QTest::mouseClick(Child<QPushButton>(channels, "pbtnPushChannel"), Qt::LeftButton);
    QCOMPARE(channels->BoundIndexes(), QList<int>({0, 1}));
    QTest::mouseClick(Child<QPushButton>(channels, "pbtnSave"), Qt::LeftButton);
    QTRY_COMPARE(LastNotification(), QStringLiteral("Save Vaultor channel config info success!"));
    QCOMPARE(Child<QLabel>(page, "plblChannel")->text(), QStringLiteral("2/32"));

    // Record Plan: both channels Regular all day, every day, then saved.
    QTest::mouseClick(Child<QPushButton>(page, "pbtnRecordPlan"), Qt::LeftButton);
    QRecPlanConfig* plans = page->RecordPlanPage();
    QTRY_VERIFY(plans->isVisible());
    QCOMPARE(plans->ChannelCount(), 2);
    auto* choice = Child<QComboBox>(plans, "cmbChannel");
    for (int channel : {0, 1}) {
        choice->setCurrentIndex(choice->findData(channel));
        QCOMPARE(plans->ShownChannel(), channel);
        QTest::mouseClick(Child<QPushButton>(plans, "btnReset"), Qt::LeftButton);
        const RecPlanSection& monday = plans->Week(channel).stSections[1][0];
        QCOMPARE(monday.nKindMask, RecPlanRules::kBitRegular);
        QCOMPARE(monday.nEndHour, 23);
    }
    QTest::mouseClick(Child<QPushButton>(plans, "btnSave"), Qt::LeftButton);
    QTRY_COMPARE(LastNotification(), QStringLiteral("Save record info success!"));

    // The program records both cameras into today's folders of its disk, and the files grow.
    QMap<QString, qint64> files;
    QTRY_VERIFY_WITH_TIMEOUT((files = RecordFiles(), RecordingChannels(files) == QSet<QString>({QStringLiteral("0"), QStringLiteral("1")})),
                             kRecordingWaitMs);
    const qint64 before = TotalSize(files);
    QTRY_VERIFY_WITH_TIMEOUT((files = RecordFiles(), TotalSize(files) > before), kRecordingWaitMs);

    // Disk Manager: disk 0 with its real figures.
    QTest::mouseClick(Child<QPushButton>(page, "pbtnDiskmgr"), Qt::LeftButton);
    QTRY_VERIFY(page->DiskPage()->isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(page->DiskPage()->DiskCount() >= 1, 10000);
    QTest::qWait(300);
    QVERIFY(window->grab().save(KorvaneTestEnv::ArtefactDir() + QStringLiteral("/e2e_localnvr.png")));

    files = RecordFiles();
    QFile list(KorvaneTestEnv::ArtefactDir() + QStringLiteral("/localnvr-records.txt"));
    QVERIFY(list.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text));
    for (auto it = files.cbegin(); it != files.cend(); ++it)
        list.write(QStringLiteral("%1 %2\n").arg(it.key()).arg(it.value()).toUtf8());
}

// The NVR recorded its channels 0 and 1 above: in the playback tab's tree it shows those channels as a recorder
// shows its own, a search of channel 0 finds the program's records and a click on the time bar plays them.
void TestLocalNvr::theBoundChannelsAreSearchedAndPlayedFromThePlaybackTab()
{
    MeridLogic::IDeviceManager* devices = TalClientApp().m_pDeviceManager;
    qint64 nvr = -1;
    std::vector<MeridLogic::LogicDeviceInfo> listed;
    devices->GetDeviceMap(listed);
    for (const MeridLogic::LogicDeviceInfo& device : listed) {
        if (devices->GetDeviceType(device.m_id) == 14)
            nvr = device.m_id;
    }
    QVERIFY2(nvr >= 0, "the local NVR is in the device list");
    const qint64 first = E2EClient::ChannelKey(nvr, MeridLogic::ChannelVideo, 0);
    const qint64 second = E2EClient::ChannelKey(nvr, MeridLogic::ChannelVideo, 1);
    const qint64 free = E2EClient::ChannelKey(nvr, MeridLogic::ChannelVideo, 2);

    auto* tab = qobject_cast<QPlayBackDlg*>(E2EClient::OpenModule(PLAYBACK_MODULE));
    QVERIFY(tab != nullptr);
    PlayBackCtrlDlg* host = tab->GetPlayBackCtrl();
    QTRY_VERIFY(host->isVisible());
    QueryRecordCtrl* panel = host->GetQueryRecordCtrl();
    QueryDeviceTreeAndView* tree = panel->m_pQueryDeviceRecord->GetDeviceTree();
    QTRY_VERIFY_WITH_TIMEOUT(TreeCheckBox::Shown(tree->GetTreeCtrl(), kChannelNode, first).isValid() &&
                                 TreeCheckBox::Shown(tree->GetTreeCtrl(), kChannelNode, second).isValid(),
                             10000);
    // A channel without a camera is not listed while the tree shows the bound ones.
    QVERIFY(!TreeCheckBox::Shown(tree->GetTreeCtrl(), kChannelNode, free).isValid());

    QVERIFY(TreeCheckBox::Click(tree->GetTreeCtrl(), kChannelNode, first));
    QSignalSpy answered(host, &PlayBackCtrlDlg::SignalQueryRecordNotify);
    QTest::mouseClick(Child<QAbstractButton>(panel->m_pQueryDeviceRecord->GetQueryCondition(), "btnSearch"),
                      Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(answered.count(), 1, 10000);
    DeviceRecordMainWgt* page = host->GetDeviceRecordWgt();
    QTRY_VERIFY(page->isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(!page->WndInfo(0)->mapRecordFile.empty(), 10000);

    // The program's records are a few seconds long: play from the first of them and see its pictures come.
    QTRY_VERIFY_WITH_TIMEOUT(page->WndInfo(0)->tFirstRecord != 0, 10000);
    const uint32_t from = page->WndInfo(0)->tFirstRecord;
    QVERIFY2(page->PlayByTime(0, QDateTime::fromSecsSinceEpoch(from), -1, false),
             qPrintable(page->WndInfo(0)->strWndMessage));
    QTRY_VERIFY_WITH_TIMEOUT(page->WndInfo(0)->tFirstDataTime != 0, 10000);
    QVERIFY(page->WndInfo(0)->strWndMessage.isEmpty());
    QTest::qWait(300);
    QVERIFY(page->grab().save(KorvaneTestEnv::ArtefactDir() + QStringLiteral("/e2e_newop-playback_localnvr.png")));
}

QTEST_MAIN(TestLocalNvr)
#include "tst_localnvr.moc"

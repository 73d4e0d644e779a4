#include <algorithm>
#include <memory>

#include <QDate>
#include <QDirIterator>
#include <QFileInfo>
#include <QSignalSpy>
#include <QToolButton>
#include <QtTest>

#include "RealPlayCtrl/monitorpagefixture.h"
#include "PlayBackCtrl/LocalRecordAndPicture/qpicaccessctrl.h"
#include "VideoTalk/videotalkcommunicatedialog.h"
#include "lxgui/lxmessagebox.h"
#include "lxgui/lxmodalhook.h"
#include "media/vrxreader.h"
#include "meridlogic/ilogicmodules.h"
#include "misc/rivulet.h"
#include "nexa/voxentalkstream.h"
#include "support/silentstreams.h"
#include "support/whenshown.h"

namespace {

const char kGateSerial[] = "KVVT0007";
const char kGateName[] = "Gate Door Station";
const char kGateCode[] = "8001";

MeridLogic::IVideoTalkManager* Talk()
{
    return dynamic_cast<MeridLogic::IVideoTalkManager*>(MeridLogic::MeridLogic::Instance()->GetLogicMdl(5));
}

// Streams whose sessions never deliver a picture, and which refuse new ones while told to.
class RefusableSilentStreams : public SilentStreams
{
public:
    long GetStream(const char* channelId, int streamType, Nexa::IStreamDataSink* sink, void* sinkOwner, void* state,
                   int arg1, int arg2) override
    {
        if (refuse)
            return -1;
        last = SilentStreams::GetStream(channelId, streamType, sink, sinkOwner, state, arg1, arg2);
        return last;
    }
    bool refuse = false;
    long last = -1;   // the latest session opened
};

bool GateDoorOpen()
{
    Sim::DeviceRecord gate;
    return Sim::Site::Instance()->FindBySerial(kGateSerial, &gate) && !gate.doors.empty() && gate.doors.front().open;
}

} // namespace

class TestVideoTalkDoorTools : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void aShoutRunsUntilEitherSideEndsIt();
    void anUnlockIsAskedForAndOpensTheLock();
    void aRecordWritesItsFileUntilStopped();
    void aHangUpEndsTheRecord();
    void aRefusedStreamIsToldAndTheNextClickTriesAgain();
    void aFailedFirstFrameLeavesNoStream();
    void aRecordThatCannotRunEndsItsSession_data();
    void aRecordThatCannotRunEndsItsSession();
    void aSnapshotOfThePlayingStationIsWritten();
    void theStationGoingOfflineAndBackFollowsInTheWindow();

private:
    // A dialog over the fixture's components, the real streams unless others are given.
    void NewDialog(Nexa::IRealStreamComponent* streams = nullptr, QPicAccessCtrl* snapshots = nullptr);
    // An outgoing session with the Gate station, shown without running modally.
    void OpenStationSession();
    QToolButton* Button(const char* name) const { return m_dialog->findChild<QToolButton*>(QLatin1String(name)); }
    QRealPlayCtrl* Video() const { return m_dialog->findChild<QRealPlayCtrl*>(QStringLiteral("wgtRealPlayCtrl")); }
    WndPlayInfo_t Window() const { return LivePlayFixture::Record(Video(), 0); }
    void Click(const char* name);

    std::unique_ptr<MonitorPageFixture> m_fx;
    std::unique_ptr<Nexa::CTalkStreamInstance> m_talkInstance;
    Nexa::ITalkStreamComponent* m_talk = nullptr;
    // Streams without pictures, for the tests that play the stream component's reports themselves.
    std::unique_ptr<RefusableSilentStreams> m_silent;
    // The application's snapshot control, for the test that lends it to the dialog.
    std::unique_ptr<QPicAccessCtrl> m_snapshots;
    std::unique_ptr<VideoTalkCommunicateDialog> m_dialog;
    qint64 m_gate = -1;
};

void TestVideoTalkDoorTools::initTestCase()
{
    // The application's part: the RTP library lives as long as the client.
    QCOMPARE(RTP_Init(), 0);
    // As the application's start does, before any dialog exists.
    qRegisterMetaType<int64_t>("int64_t");
}

void TestVideoTalkDoorTools::cleanupTestCase()
{
    RTP_UnInit();
}

void TestVideoTalkDoorTools::init()
{
    m_fx.reset(new MonitorPageFixture);
    QVERIFY(m_fx->Start());
    Talk()->SetDeviceManager(LivePlayFixture::Devices());
    m_gate = m_fx->live->AddOnlineDevice(kGateName, "192.168.1.130", kGateSerial, 1);
    QVERIFY(m_gate >= 0);
    m_talkInstance.reset(new Nexa::CTalkStreamInstance);
    m_talk = m_talkInstance->CreateTalkStreamInstance();
    QCOMPARE(m_talk->Init(m_fx->live->login.entity), 0);
    m_silent.reset(new RefusableSilentStreams);
}

void TestVideoTalkDoorTools::cleanup()
{
    LXGUI::LXModalHook::SetMessageBoxAnswerer(nullptr);
    m_dialog.reset();
    if (m_snapshots) {
        m_snapshots.reset();
        Nexa::CPicAccessImp::DestoryPicAccessComponent();
    }
    m_silent.reset();
    m_talkInstance.reset();
    m_talk = nullptr;
    m_fx.reset();
}

void TestVideoTalkDoorTools::NewDialog(Nexa::IRealStreamComponent* streams, QPicAccessCtrl* snapshots)
{
    VideoTalkCallServices services;
    services.deviceManager = LivePlayFixture::Devices();
    services.devConfig = dynamic_cast<MeridLogic::IDevConfigManager*>(MeridLogic::MeridLogic::Instance()->GetLogicMdl(2));
    services.videoTalk = Talk();
    services.sdkEntity = m_fx->live->login.entity;
    services.render = m_fx->live->render;
    services.realStream = streams != nullptr ? streams : m_fx->live->stream;
    services.talkStream = m_talk;
    services.ivsDraw = m_fx->ivs;
    services.recordAccess = m_fx->record;
    services.picAccessCtrl = snapshots;
    services.notify = [](const QString& title, const QString& text, int kind) {
        TalClientApp().AddNotification(title, text, kind);
    };
    m_dialog.reset(new VideoTalkCommunicateDialog(nullptr, services));
}

void TestVideoTalkDoorTools::OpenStationSession()
{
    m_dialog->SetIncoming(false);
    m_dialog->SetDeviceId(m_gate);
    QCOMPARE(m_dialog->PrepareCall(VideoTalkCommunicateDialog::ModeShout, QString::fromLatin1(kGateCode)), 0);
    m_dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_dialog.get()));
    QCOMPARE(QByteArray::fromStdString(Window().strCameraId), QByteArray::number(m_gate) + "$1$0$0");
}

void TestVideoTalkDoorTools::Click(const char* name)
{
    QToolButton* button = Button(name);
    QVERIFY2(button != nullptr && button->isVisible(), name);
    QTest::mouseClick(button, Qt::LeftButton);
}

void TestVideoTalkDoorTools::aShoutRunsUntilEitherSideEndsIt()
{
    NewDialog();
    QSignalSpy updates(m_dialog.get(), &VideoTalkCommunicateDialog::SignalUpdateRecordList);
    QSignalSpy answers(m_dialog.get(), &VideoTalkCommunicateDialog::SignalShoutResult);
    // An outgoing door-station session starts the shout at once; the station's audio end points open it.
    OpenStationSession();
    QTRY_COMPARE(Window().nState, 1);
    QTRY_COMPARE(Window().bTalkOpen, 1);
    QVERIFY(Button("btnStopShout")->isVisible());
    QVERIFY(!Button("btnShout")->isVisible());

    // The station ends it: the talk closes and the operator is told the station is busy.
    QVERIFY(Sim::Site::Instance()->HangUpIntercom(kGateSerial, 0));
    QTRY_VERIFY(MonitorPageFixture::Told(QStringLiteral("text"), QStringLiteral("The current device is busy now.")));
    QCOMPARE(Window().bTalkOpen, 0);
    QVERIFY(Button("btnShout")->isVisible());
    QVERIFY(!Button("btnStopShout")->isVisible());
    QCOMPARE(updates.size(), 1);
    QCOMPARE(updates.first().at(0).toString(), QString::fromLatin1(kGateCode));
    QCOMPARE(updates.first().at(1).toBool(), false);

    // The operator shouts again once the module's answer to the end of the first (nothing ran any more) has
    // reached the dialog, and ends it: nothing more is told.
    QTRY_VERIFY(std::any_of(answers.begin(), answers.end(), [](const QList<QVariant>& a) { return !a.at(1).toBool(); }));
    QCoreApplication::processEvents();
    MonitorPageFixture::Notices()->ClearHistory();
    Click("btnShout");
    QTRY_COMPARE(Window().bTalkOpen, 1);
    Click("btnStopShout");
    QCOMPARE(Window().bTalkOpen, 0);
    QVERIFY(Button("btnShout")->isVisible());
    // The station hears the end: a new shout is accepted again.
    Click("btnShout");
    QTRY_COMPARE(Window().bTalkOpen, 1);
    Click("btnStopShout");
    QTest::qWait(100);
    QVERIFY(MonitorPageFixture::Notices()->History().isEmpty());
    QCOMPARE(updates.size(), 1);
}

void TestVideoTalkDoorTools::anUnlockIsAskedForAndOpensTheLock()
{
    NewDialog();
    OpenStationSession();
    QStringList asked;
    int answer = LXGUI::LXMessageBox::Cancel;
    bool clickOnly = true;
    LXGUI::LXModalHook::SetMessageBoxAnswerer([&](const LXGUI::MessageBoxRequest& request) {
        asked << request.title + QLatin1Char('|') + request.text;
        clickOnly = clickOnly && request.clickOnly;
        return answer;
    });
    Click("btnUnlock");
    QCOMPARE(asked, QStringList{QStringLiteral("Prompt|Are you sure to unlock?")});
    // No key typed as the question comes answers it: only a click opens the door.
    QVERIFY(clickOnly);
    QTest::qWait(200);
    QVERIFY(!GateDoorOpen());

    answer = LXGUI::LXMessageBox::Ok;
    Click("btnUnlock");
    QTRY_VERIFY(GateDoorOpen());
    QTRY_VERIFY(MonitorPageFixture::Told(QStringLiteral("text"), QStringLiteral("Gate Door Stationunlock successful!")));
}

void TestVideoTalkDoorTools::aRecordWritesItsFileUntilStopped()
{
    NewDialog();
    OpenStationSession();
    QTRY_COMPARE(Window().nState, 1);
    const int sessions = m_fx->live->stream->GetSessionCount();
    const QDate before = QDate::currentDate();
    Click("btnRecord");
    QTRY_VERIFY(MonitorPageFixture::Told(QStringLiteral("text"), QStringLiteral("Local record start.")));
    QVERIFY(Button("btnStartRecord")->isVisible());
    QVERIFY(!Button("btnRecord")->isVisible());
    QTRY_COMPARE(Window().bRecording, 1);
    QCOMPARE(m_fx->live->stream->GetSessionCount(), sessions + 1);
    QTRY_VERIFY(!m_fx->RecordFiles().isEmpty() && QFileInfo(m_fx->RecordFiles().first()).size() > 0);

    Click("btnStartRecord");
    QTRY_COMPARE(MonitorPageFixture::RecordNotices().size(), 1);
    const QString path = MonitorPageFixture::RecordNotices().first();
    QVERIFY2(path.endsWith(QStringLiteral(".vrx")), qPrintable(path));
    const QString folder = QFileInfo(path).absolutePath();
    const QDate after = QDate::currentDate();
    QStringList expected;
    for (const QDate& day : {before, after})
        expected << m_fx->RecordPath() + QStringLiteral("/Gate Door Station_") + day.toString(QStringLiteral("yyyyMMdd"));
    QVERIFY2(expected.contains(folder), qPrintable(folder));
    Media::VrxReader reader;
    QVERIFY2(reader.Open(path), qPrintable(reader.ErrorString()));
    QImage frame;
    int64_t time = 0;
    QVERIFY(reader.ReadFrame(&frame, &time));

    QTRY_COMPARE(Window().bRecording, 0);
    QVERIFY(Button("btnRecord")->isVisible());
    QVERIFY(!Button("btnStartRecord")->isVisible());
    QCOMPARE(m_fx->live->stream->GetSessionCount(), sessions);
}

void TestVideoTalkDoorTools::aHangUpEndsTheRecord()
{
    NewDialog();
    const int sessions = m_fx->live->stream->GetSessionCount();
    bool ran = false;
    // The ringing call shows by itself.
    WhenShown ringing(m_dialog.get(), [&](QWidget*) {
        ran = true;
        QTRY_COMPARE(Window().nState, 1);
        Click("btnAccept");
        Click("btnRecord");
        QTRY_VERIFY(!m_fx->RecordFiles().isEmpty() && QFileInfo(m_fx->RecordFiles().first()).size() > 0);
        QCOMPARE(m_fx->live->stream->GetSessionCount(), sessions + 2);
        // A station call's hang-up closes the dialog at once, its video and the record's own session.
        Click("btnHangUp");
    });
    QVERIFY(Sim::Site::Instance()->RingDoorStation(kGateSerial));
    QTRY_VERIFY_WITH_TIMEOUT(ran, 20000);
    QTRY_VERIFY(!m_dialog->isVisible());
    QTRY_COMPARE(m_fx->live->stream->GetSessionCount(), sessions);
    Media::VrxReader reader;
    QVERIFY2(reader.Open(m_fx->RecordFiles().first()), qPrintable(reader.ErrorString()));
}

void TestVideoTalkDoorTools::aRefusedStreamIsToldAndTheNextClickTriesAgain()
{
    RefusableSilentStreams& streams = *m_silent;
    NewDialog(&streams);
    OpenStationSession();
    streams.refuse = true;
    Click("btnRecord");
    QTRY_VERIFY(MonitorPageFixture::Told(QStringLiteral("text"), QStringLiteral("Local record failed.")));
    // The buttons keep the operator's last action; the window does not record, so the next click starts.
    QVERIFY(Button("btnStartRecord")->isVisible());
    QVERIFY(!Button("btnRecord")->isVisible());
    QCOMPARE(Window().bRecording, 0);

    streams.refuse = false;
    const int sessions = streams.GetSessionCount();
    Click("btnStartRecord");
    QTRY_VERIFY(MonitorPageFixture::Told(QStringLiteral("text"), QStringLiteral("Local record start.")));
    QCOMPARE(streams.GetSessionCount(), sessions + 1);
}

void TestVideoTalkDoorTools::aFailedFirstFrameLeavesNoStream()
{
    RefusableSilentStreams& streams = *m_silent;
    NewDialog(&streams);
    OpenStationSession();
    const long video = streams.last;
    Click("btnRecord");
    const long session = streams.last;
    QVERIFY(session != video);

    // Another session's first frame is not the record's.
    QCOMPARE(m_dialog->OnFirstStreamOccur(1, session + 7, nullptr), -1);
    QVERIFY(!streams.closed.count(session));

    QCOMPARE(m_dialog->OnFirstStreamOccur(1, session, nullptr), -1);
    QVERIFY(streams.closed.count(session));
    QTRY_VERIFY(MonitorPageFixture::Told(QStringLiteral("text"), QStringLiteral("Local record failed.")));
    // Its entry is gone: a late picture of it starts nothing, and the window never recorded.
    QCOMPARE(m_dialog->OnFirstStreamOccur(0, session, nullptr), -1);
    QTest::qWait(50);
    QCOMPARE(Window().bRecording, 0);
    QCOMPARE(m_fx->RecordFiles(), QStringList());
}

void TestVideoTalkDoorTools::aRecordThatCannotRunEndsItsSession_data()
{
    QTest::addColumn<int>("failure");
    QTest::newRow("record refused") << 1;
    QTest::newRow("record not running") << 2;
    QTest::newRow("file fails at its first picture") << 3;
}

void TestVideoTalkDoorTools::aRecordThatCannotRunEndsItsSession()
{
    QFETCH(int, failure);
    NewDialog();
    OpenStationSession();
    QTRY_COMPARE(Window().nState, 1);
    const int sessions = m_fx->live->stream->GetSessionCount();
    Nexa::CRecordAccessInstance::SetRecordFailureForTest(failure);
    Click("btnRecord");
    QTRY_VERIFY(MonitorPageFixture::Told(QStringLiteral("text"), QStringLiteral("Local record failed.")));
    QTRY_COMPARE(m_fx->live->stream->GetSessionCount(), sessions);
    QTRY_COMPARE(Window().bRecording, 0);

    // Nothing is left to stop: the next click starts a record that runs.
    Nexa::CRecordAccessInstance::SetRecordFailureForTest(0);
    Click("btnStartRecord");
    QTRY_COMPARE(Window().bRecording, 1);
    QCOMPARE(m_fx->live->stream->GetSessionCount(), sessions + 1);
}

void TestVideoTalkDoorTools::aSnapshotOfThePlayingStationIsWritten()
{
    const QString shots = m_fx->live->login.env.ConfigDir() + QStringLiteral("/Shots");
    QSystem::GetInstance()->m_SystemConfig.CapturePath = shots;
    Nexa::IPicAccessComponent* pictures =
        Nexa::CPicAccessImp::CreatePicAccessComponent(Nexa::CPicRecHandlerInstance::InitDBHandler());
    QVERIFY(pictures);
    QCOMPARE(pictures->Init(m_fx->live->render,
                            QFile::encodeName(m_fx->live->login.env.ConfigDir() + QStringLiteral("/Pictures")), 0),
             0);
    const auto shotFiles = [&shots] {
        QStringList files;
        QDirIterator it(shots, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            files << it.next();
        return files;
    };
    m_snapshots.reset(new QPicAccessCtrl(nullptr));
    m_snapshots->SetPicAccessComponent(pictures);
    NewDialog(nullptr, m_snapshots.get());
    OpenStationSession();
    QTRY_COMPARE(Window().nState, 1);
    // A picture is taken of what the window shows.
    QTRY_VERIFY(LivePlayFixture::DeviceShown(Video(), 0) != 0);
    Click("btnSnapshot");
    QTRY_VERIFY_WITH_TIMEOUT(!shotFiles().isEmpty(), 10000);
    QVERIFY(!QImage(shotFiles().first()).isNull());
    m_dialog.reset();
    // The snapshot control is the application's: the dialog lends it to its video only.
    QVERIFY(!m_snapshots->parent());
}

void TestVideoTalkDoorTools::theStationGoingOfflineAndBackFollowsInTheWindow()
{
    NewDialog();
    OpenStationSession();
    QTRY_COMPARE(Window().bTalkOpen, 1);
    QTRY_COMPARE(Window().nState, 1);
    Click("btnRecord");
    QTRY_COMPARE(Window().bRecording, 1);
    const int sessions = m_fx->live->stream->GetSessionCount();

    // Offline: the window's recording flag and the shout go, the window waits for the station.
    QVERIFY(Sim::Site::Instance()->SetOnline(kGateSerial, false));
    QTRY_COMPARE(Window().nCloseReason, 2);
    QCOMPARE(Window().bRecording, 0);
    QCOMPARE(Window().bTalkOpen, 0);
    QVERIFY(Button("btnShout")->isVisible());
    QCOMPARE(QByteArray::fromStdString(Window().strCameraId), QByteArray::number(m_gate) + "$1$0$0");

    // Back online, its changed information reopens the video the way it was opened.
    QVERIFY(Sim::Site::Instance()->SetOnline(kGateSerial, true));
    QTRY_COMPARE_WITH_TIMEOUT(Window().nState, 1, 10000);
    QVERIFY(Window().bOpenDirect);
    QCOMPARE(Window().nCloseReason, 0);

    // The buttons show the operator's last action; the window no longer records, so its click starts a new
    // record, which replaces the one that ran on unseen: one record session at a time.
    QVERIFY(!Button("btnRecord")->isVisible());
    Click("btnStartRecord");
    QTRY_COMPARE(Window().bRecording, 1);
    QCOMPARE(m_fx->live->stream->GetSessionCount(), sessions);
}

QTEST_MAIN(TestVideoTalkDoorTools)
#include "tst_videotalkdoortools.moc"

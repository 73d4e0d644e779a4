// Alarm-linked local recording against the simulated site: a real ".vrx" recording of a linked channel in its
// per-day folder, extended by a repeat alarm and listed for both alarms; records that cannot start; the
// limit of 64 recordings; which links record at all.

#include <memory>
#include <set>

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QSignalSpy>
#include <QtTest>

#include "AlarmCtrl/AlarmLinks/alarmlinklocalrecord.h"
#include "PlayBackCtrl/LocalRecordAndPicture/picaccessforrecord.h"
#include "PlayBackCtrl/LocalRecordAndPicture/qpicaccessctrl.h"
#include "media/vrxreader.h"
#include "nexa/logralogsearch.h"
#include "nexa/tiltorptz.h"
#include "nexa/imagiolocalfiles.h"
#include "recordlinkfixture.h"
#include "sim/simframe.h"
#include "sim/simptz.h"
#include "support/silentstreams.h"

namespace {

// The recordings the record-access component lists for the alarm.
std::vector<Nexa::AlarmRecordInfo> RecordingsOf(const AlarmEvent_t& alarm)
{
    // The query takes whole seconds, the alarm type and the channel text, so it finds recordings
    // by the alarm that caused them and not by the channel recorded.
    std::vector<Nexa::AlarmRecordInfo> found;
    TalClientApp().m_pRecordAccessComponent->QueryAlarmRecord(uint32_t(alarm.dtAlarmTime.toSecsSinceEpoch()),
                                                              alarm.key.AlarmType,
                                                              alarm.strChannelText.toUtf8().constData(), &found);
    return found;
}

QString PathOf(const Nexa::AlarmRecordInfo& info)
{
    // szDirectory already ends in "/", so the two parts join without a separator.
    return QString::fromUtf8(info.szDirectory) + QString::fromUtf8(info.szFileName);
}

QStringList FilesIn(const QString& folder, const QString& pattern)
{
    QStringList files;
    // Subfolders are not searched, and a folder that does not exist yet gives an empty list, so
    // callers can poll this while a recording is being set up.
    QDirIterator it(folder, {pattern}, QDir::Files);
    while (it.hasNext())
        files << it.next();
    return files;
}

} // namespace

// An alarm turns each recordable link into a pending task, which becomes active when its recording
// gets a place and ends when its time is over or its stream or file fails. The tests follow both
// lists. Time is the fixture's clock: moving m_fx->now takes the place of waiting, while QTRY
// waits only let queued work and streams proceed.
class TestAlarmLinkLocalRecord : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void recordsTheLinkedChannelUntilItsTimeAfterTheLastAlarm();
    void recordThatCannotStartEndsTheTask_data();
    void recordThatCannotStartEndsTheTask();
    void sixtyFifthRecordingWaitsForAPlace();
    void onlyRecordableLinksMakeTasks_data();
    void onlyRecordableLinksMakeTasks();
    void clockSetBackEndsTheRecording();
    void operatorWithoutTheRecordRightGetsNoRecording();
    void linkedPresetIsCalledWhenTheRecordStarts();

private:
    // A linkage registered with the fixture's hub and clock.
    AlarmLinkLocalRecord* NewLinkage()
    {
        // The old linkage, if any, goes here. The clock is set before Init so that the linkage
        // works by the test's time from the start.
        m_linkage.reset(new AlarmLinkLocalRecord);
        m_linkage->SetClock(m_fx->Clock());
        // Null tells the caller that Init failed, which the tests check before going on.
        return m_linkage->Init(m_fx->hub, m_fx->schemes) == 0 ? m_linkage.get() : nullptr;
    }
    // The stream component of the linkage made next is one whose sessions stay silent.
    void UseSilentStreams() { TalClientApp().m_pRealStreamComponent = &m_silent; }

    std::unique_ptr<RecordLinkFixture> m_fx;
    // Its clock function reads m_fx, so it must be gone before the fixture is.
    std::unique_ptr<AlarmLinkLocalRecord> m_linkage;
    std::unique_ptr<QPicAccessCtrl> m_snapshots;
    SilentStreams m_silent;
};

void TestAlarmLinkLocalRecord::init()
{
    // The member lives through all the tests, so sessions closed in an earlier one must not count
    // in the next.
    m_silent.closed.clear();
    m_fx.reset(new RecordLinkFixture);
    QVERIFY(m_fx->Start());
}

void TestAlarmLinkLocalRecord::cleanup()
{
    // The linkage goes first, while the hub, the schemes and the clock it was given still exist.
    m_linkage.reset();
    // The application's pointer is cleared before the object behind it is deleted.
    TalClientApp().m_pPicAccessCtrl = nullptr;
    m_snapshots.reset();
    Nexa::CPicAccessImp::DestoryPicAccessComponent();
    // This setting is shared by the whole process; left on, it would make the recordings of the
    // following tests fail too.
    Nexa::CRecordAccessInstance::SetRecordFailureForTest(0);
    m_fx.reset();
}

void TestAlarmLinkLocalRecord::recordsTheLinkedChannelUntilItsTimeAfterTheLastAlarm()
{
    // Names that cannot stand in a folder name as they are.
    const qint64 camera = m_fx->AddCamera("A/B", "C:D");
    QVERIFY(camera >= 0);
    // A channel identifier has four fields: the device id, then 1, 0 and 0 for the camera's first
    // channel.
    const QByteArray channel = QByteArray::number(camera) + "$1$0$0";
    m_snapshots.reset(new QPicAccessCtrl(nullptr));
    // The picture taken beside the recording goes through this component, so it is set up and
    // entered in the application before the linkage is made.
    m_snapshots->SetPicAccessComponent(
        Nexa::CPicAccessImp::CreatePicAccessComponent(Nexa::CPicRecHandlerInstance::InitDBHandler()));
    TalClientApp().m_pPicAccessCtrl = m_snapshots.get();
    QSignalSpy pictures(m_snapshots->GetPicAccessForRecord(), &PicAccessForRecord::SignalCaptureResult);

    const AlarmEvent_t first = m_fx->Alarm(1);
    // Alarm stamps the clock's time, so the clock is moved 20 s ahead for this one and then back.
    // Its type and source channel differ from the first alarm's, which gives it a key of its own.
    const AlarmEvent_t second = [&] {
        m_fx->now = m_fx->now.addSecs(20);
        AlarmEvent_t alarm = m_fx->Alarm(3, 2);
        m_fx->now = m_fx->now.addSecs(-20);
        return alarm;
    }();
    // Both keys link the same channel with the same stream type, the condition for sharing one
    // recording.
    LinkRecorded(*m_fx->schemes, first.key, {channel}, 1, 30);
    LinkRecorded(*m_fx->schemes, second.key, {channel}, 1, 30);
    AlarmLinkLocalRecord* linkage = NewLinkage();
    QVERIFY(linkage);
    const QDateTime start = m_fx->now;

    linkage->OnDealWithEventOccur(first);
    // A task can be active before its file is begun; a record ID other than 0 shows that the
    // recording has started.
    QTRY_VERIFY(linkage->GetActiveTasks().size() == 1 && linkage->GetActiveTasks().first().nRecordID != 0);
    // The "/" and ":" of the two names become "_", so "A/B" and "C:D" on 5 March 2024 give
    // A_B_C_D_20240305@ followed by the camera's id.
    const QString folder = QStringLiteral("%1/A_B_C_D_%2@%3/")
                               .arg(m_fx->page.RecordPath(), start.toString(QStringLiteral("yyyyMMdd")))
                               .arg(camera);
    // One picture of the channel beside the recording; its hidden window is gone afterwards.
    QTRY_COMPARE(pictures.size(), 1);
    QVERIFY(pictures.first().at(1).toBool());
    QCOMPARE(QFileInfo(pictures.first().at(2).toString()).absolutePath() + "/", folder);
    // A render port is held only for taking the picture, so the list empties while the recording
    // goes on.
    QTRY_VERIFY(linkage->GetRenderPorts().isEmpty());

    // The second alarm 20 s later extends the same recording to 30 s after it.
    m_fx->now = start.addSecs(20);
    linkage->OnDealWithEventOccur(second);
    // Still one task, now carrying both alarms, and nothing pending: the repeat did not open a
    // second recording.
    QCOMPARE(linkage->GetActiveTasks().size(), 1);
    QCOMPARE(linkage->GetActiveTasks().first().listAlarms.size(), 2);
    QCOMPARE(linkage->GetPendingTasks().size(), 0);
    // Waits until data is on disk, so that there is something to play back later.
    QTRY_VERIFY(!FilesIn(folder, "*.vrx").isEmpty() && QFileInfo(FilesIn(folder, "*.vrx").first()).size() > 0);
    // The end is now 20 + 30 = 50 s after the start. At 49 s the check must keep the task, though
    // the first alarm's 30 s are long over.
    m_fx->now = start.addSecs(49);
    linkage->OnDealWithCloseRecordTimer();
    QCOMPARE(linkage->GetActiveTasks().size(), 1);
    m_fx->now = start.addSecs(50);
    // The check is not called by hand this time; the linkage has to notice the end by itself while
    // the event loop runs.
    QTRY_VERIFY(linkage->GetActiveTasks().isEmpty());
    // A finished task must also give back its stream; a session left open would show here.
    QTRY_COMPARE(m_fx->page.live->stream->GetSessionCount(), 0);

    // The recording is listed for both alarms, and it plays: pictures of the camera's channel.
    const std::vector<Nexa::AlarmRecordInfo> ofFirst = RecordingsOf(first);
    const std::vector<Nexa::AlarmRecordInfo> ofSecond = RecordingsOf(second);
    QCOMPARE(int(ofFirst.size()), 1);
    QCOMPARE(int(ofSecond.size()), 1);
    // One file, found through two alarms. The alarm type that comes with it is that of the alarm
    // asked for.
    QCOMPARE(PathOf(ofFirst[0]), PathOf(ofSecond[0]));
    QCOMPARE(ofSecond[0].nAlarmType, 3);
    QCOMPARE(QString::fromUtf8(ofFirst[0].szDirectory), folder);
    // The title keeps the name as it was given; only the folder name has its characters replaced.
    QCOMPARE(QString::fromUtf8(ofFirst[0].szTitle1), QStringLiteral("A/B"));
    Media::VrxReader reader;
    QVERIFY2(reader.Open(PathOf(ofFirst[0])), qPrintable(reader.ErrorString()));
    QImage frame;
    int64_t time = 0;
    QVERIFY(reader.ReadFrame(&frame, &time));
    // Each simulated picture carries a tag with its device and channel, which proves that the file
    // holds the linked camera and not the recorder that raised the alarm.
    Sim::FrameTag tag;
    QVERIFY(Sim::DecodeFrameTag(frame, &tag));
    QCOMPARE(tag.deviceHash, Sim::DeviceHash(QStringLiteral("KVC4B0002")));
    QCOMPARE(tag.channel, 0);

    // "Start Record" and "Stop Record" in the operation log, with the device's and the channel's names.
    QStringList entries;
    for (const Nexa::ClientLogInfo& entry : TalClientApp().m_pClientLogSearchComponent->GetLogs()) {
        // Other operations are logged too, so only types 5 and 6, start and stop, are kept.
        if (entry.nLogType == 5 || entry.nLogType == 6)
            entries << QStringLiteral("%1 %2 %3").arg(entry.nLogType).arg(entry.szDeviceName, entry.szChannelName);
    }
    // One pair for two alarms: the extension is not logged as a new start.
    QCOMPARE(entries, QStringList({"5 A/B C:D", "6 A/B C:D"}));
}

void TestAlarmLinkLocalRecord::recordThatCannotStartEndsTheTask_data()
{
    // The number goes to SetRecordFailureForTest and picks the point at which recording fails.
    QTest::addColumn<int>("failure");
    QTest::newRow("record refused") << 1;
    QTest::newRow("record not running when switched on") << 2;
    QTest::newRow("file fails at the first picture") << 3;
}

void TestAlarmLinkLocalRecord::recordThatCannotStartEndsTheTask()
{
    QFETCH(int, failure);
    // Set before the linkage exists, so its first recording already meets the failure.
    Nexa::CRecordAccessInstance::SetRecordFailureForTest(failure);
    const AlarmEvent_t alarm = m_fx->Alarm(1);
    LinkRecorded(*m_fx->schemes, alarm.key, {m_fx->Channel(2)}, 1, 30);
    AlarmLinkLocalRecord* linkage = NewLinkage();
    QVERIFY(linkage);
    // The spy is connected before the alarm, so an early first picture is not missed.
    QSignalSpy firstPictures(linkage, &AlarmLinkLocalRecord::SignalFirstStreamOccur);
    // The clock stands still in this test, so the task cannot end because its 30 s are over.
    linkage->OnDealWithEventOccur(alarm);
    // The first picture arrives in all three cases: the stream itself works and the failure lies
    // in the recording.
    QTRY_VERIFY(!firstPictures.isEmpty());
    // The task ends long before its time, with both its streams given back and nothing listed.
    QTRY_VERIFY(linkage->GetActiveTasks().isEmpty() && linkage->GetPendingTasks().isEmpty());
    QTRY_VERIFY(linkage->GetRenderPorts().isEmpty());
    QTRY_COMPARE(m_fx->page.live->stream->GetSessionCount(), 0);
    // A failed recording must not be offered for the alarm afterwards.
    QVERIFY(RecordingsOf(alarm).empty());
}

void TestAlarmLinkLocalRecord::sixtyFifthRecordingWaitsForAPlace()
{
    UseSilentStreams();
    const AlarmEvent_t alarm = m_fx->Alarm(1);
    QList<QByteArray> channels;
    // One more link than there are places, all under a single alarm.
    for (int i = 0; i < 65; ++i)
        channels << m_fx->Channel(i);
    LinkRecorded(*m_fx->schemes, alarm.key, channels, 2, 30);
    AlarmLinkLocalRecord* linkage = NewLinkage();
    QVERIFY(linkage);
    linkage->OnDealWithEventOccur(alarm);
    QTRY_COMPARE(linkage->GetActiveTasks().size(), 64);
    // The task without a place is kept, not dropped. Places go in the order of the links, so 0 to
    // 63 record and 64 waits.
    QCOMPARE(linkage->GetPendingTasks().size(), 1);
    QCOMPARE(linkage->GetPendingTasks().first().strChannelID, QString::fromUtf8(channels.last()));

    // The stream of the first recording breaks: it stops, and the waiting one takes its place.
    const int session = linkage->GetActiveTasks().first().nRecordSession;
    linkage->OnStreamRunState(2, session, nullptr);
    QTRY_VERIFY(linkage->GetPendingTasks().isEmpty());
    // 64 - 1 + 1: the freed place is filled again, and the task that waited stands at the end of
    // the list.
    QCOMPARE(linkage->GetActiveTasks().size(), 64);
    QCOMPARE(linkage->GetActiveTasks().last().strChannelID, QString::fromUtf8(channels.last()));
    // The broken recording's own session is closed, not merely forgotten.
    QVERIFY(m_silent.closed.count(session) == 1);
}

void TestAlarmLinkLocalRecord::onlyRecordableLinksMakeTasks_data()
{
    QTest::addColumn<bool>("camera");      // else the recorder (type 3)
    QTest::addColumn<QString>("suffix");   // appended to the channel identifier
    QTest::addColumn<int>("streamType");
    QTest::addColumn<int>("seconds");
    QTest::addColumn<bool>("record");
    // Pending and active tasks together.
    QTest::addColumn<int>("tasks");
    QTest::newRow("recorder, main stream") << false << "" << 1 << 30 << true << 1;
    // Stream type 0 makes no task on the recorder but does on a camera, as the next row shows; the
    // device type decides.
    QTest::newRow("recorder, multi-play picture") << false << "" << 0 << 30 << true << 0;
    QTest::newRow("camera, multi-play picture") << true << "" << 0 << 30 << true << 1;
    // A link with no time would end as it began, so it makes no task.
    QTest::newRow("time 0") << false << "" << 1 << 0 << true << 0;
    QTest::newRow("record option off") << false << "" << 1 << 30 << false << 0;
    QTest::newRow("identifier of 5 fields") << false << "$1" << 1 << 30 << true << 0;
}

void TestAlarmLinkLocalRecord::onlyRecordableLinksMakeTasks()
{
    QFETCH(bool, camera);
    QFETCH(QString, suffix);
    QFETCH(int, streamType);
    QFETCH(int, seconds);
    QFETCH(bool, record);
    QFETCH(int, tasks);
    // The recorder's channel unless the row asks for the camera.
    QByteArray channel = m_fx->Channel(1);
    if (camera) {
        const qint64 id = m_fx->AddCamera("Cam", "Lens");
        QVERIFY(id >= 0);
        channel = QByteArray::number(id) + "$1$0$0";
    }
    UseSilentStreams();
    const AlarmEvent_t alarm = m_fx->Alarm(1);
    LinkRecorded(*m_fx->schemes, alarm.key, {channel + suffix.toUtf8()}, streamType, seconds);
    // LinkRecorded switches the record option on, so the row's value is put in afterwards. The
    // link has index 0, the map having been empty.
    m_fx->schemes->video[alarm.key].mapLinkVideo[0].bRecord = record;
    AlarmLinkLocalRecord* linkage = NewLinkage();
    QVERIFY(linkage);
    linkage->OnDealWithEventOccur(alarm);
    // Counted over both lists, since a task may already have left the pending one. The count is
    // taken at once, so a refused link makes no task even for a moment.
    QCOMPARE(linkage->GetPendingTasks().size() + linkage->GetActiveTasks().size(), tasks);
    // The same channel linked again with another stream type is a recording of its own.
    if (tasks == 1) {
        QTRY_COMPARE(linkage->GetActiveTasks().size(), 1);
        // Another alarm type gives another key, so its link does not join the first one's.
        const AlarmEvent_t other = m_fx->Alarm(2);
        LinkRecorded(*m_fx->schemes, other.key, {channel}, 3, seconds);
        linkage->OnDealWithEventOccur(other);
        // Two active tasks for one channel: the stream type is part of what makes a recording the
        // same.
        QTRY_COMPARE(linkage->GetActiveTasks().size(), 2);
    }
}

void TestAlarmLinkLocalRecord::clockSetBackEndsTheRecording()
{
    UseSilentStreams();
    const AlarmEvent_t alarm = m_fx->Alarm(1);
    LinkRecorded(*m_fx->schemes, alarm.key, {m_fx->Channel(1)}, 1, 30);
    AlarmLinkLocalRecord* linkage = NewLinkage();
    QVERIFY(linkage);
    const QDateTime start = m_fx->now;
    // An access-control event reaches the intake as an alarm does.
    linkage->OnACSEventOccur(alarm);
    QTRY_COMPARE(linkage->GetActiveTasks().size(), 1);
    // The alarm now lies 30 s in the future, which the check still accepts; one second more, at
    // 31, and it ends the recording. Otherwise a clock set far back would keep it running until
    // the old time came round again.
    m_fx->now = start.addSecs(-30);
    linkage->OnDealWithCloseRecordTimer();
    QCOMPARE(linkage->GetActiveTasks().size(), 1);
    m_fx->now = start.addSecs(-31);
    linkage->OnDealWithCloseRecordTimer();
    QVERIFY(linkage->GetActiveTasks().isEmpty());
}

void TestAlarmLinkLocalRecord::operatorWithoutTheRecordRightGetsNoRecording()
{
    UseSilentStreams();
    // The logged-in operator keeps every right but the local-recording one.
    OrbSdk::IORBSDKUserManager* users = m_fx->page.live->login.users;
    // ~1u clears the lowest bit and leaves the others set.
    QCOMPARE(users->SetUserMenuRights(users->GetUserIdByName("admin"), ~1u), 0);
    const AlarmEvent_t alarm = m_fx->Alarm(1);
    LinkRecorded(*m_fx->schemes, alarm.key, {m_fx->Channel(1)}, 1, 30);
    AlarmLinkLocalRecord* linkage = NewLinkage();
    QVERIFY(linkage);
    linkage->OnDealWithEventOccur(alarm);
    // The right is not looked at when the alarm comes in: the task is made and waits like any
    // other.
    QCOMPARE(linkage->GetPendingTasks().size(), 1);
    // The task is dropped when its turn to start comes, so it leaves the pending list without
    // becoming active.
    QTRY_VERIFY(linkage->GetPendingTasks().isEmpty());
    QVERIFY(linkage->GetActiveTasks().isEmpty());
}

void TestAlarmLinkLocalRecord::linkedPresetIsCalledWhenTheRecordStarts()
{
    const char serial[] = "KVSD0004";
    // The domes are one shared instance, so positions and presets from elsewhere are cleared
    // before the test and again at its end.
    Sim::PtzDomes::Instance()->Reset();
    const qint64 dome = m_fx->page.live->AddOnlineDevice("Parking Speed Dome", "192.168.1.66", serial, 1);
    QVERIFY(dome >= 0);
    Nexa::CPtzInstance ptzInstance;
    Nexa::IPtzComponent* ptz = ptzInstance.CreateIPtzComponent();
    QCOMPARE(ptz->Init(m_fx->page.live->login.entity), 0);
    // Entered in the application before the linkage is made, so that the preset call has a
    // component to go through.
    TalClientApp().m_pPtzComponent = ptz;
    // Preset 5 looks 40 degrees to the right; the dome then turns back to 0.
    Sim::PtzDomes::Instance()->Turn(serial, 0, 40, 0, 1);
    QVERIFY(Sim::PtzDomes::Instance()->SetPreset(serial, 0, 5, "5"));
    // Turns by as much as before, the other way, so the dome no longer looks at the preset.
    Sim::PtzDomes::Instance()->Turn(serial, 0, -40, 0, 1);
    Sim::PtzPosition preset;
    QVERIFY(Sim::PtzDomes::Instance()->PresetPosition(serial, 0, 5, &preset));
    Sim::PtzPosition before;
    QVERIFY(Sim::PtzDomes::Instance()->Position(serial, 0, &before));
    // Without this the last position check would pass even if no preset were called.
    QVERIFY(before.pan != preset.pan);

    const AlarmEvent_t alarm = m_fx->Alarm(1);
    // The final 5 is the preset to call; in the other tests it keeps its default of -1.
    LinkRecorded(*m_fx->schemes, alarm.key, {QByteArray::number(dome) + "$1$0$0"}, 1, 30, 5);
    AlarmLinkLocalRecord* linkage = NewLinkage();
    QVERIFY(linkage);
    linkage->OnDealWithEventOccur(alarm);
    QTRY_VERIFY(linkage->GetActiveTasks().size() == 1 && linkage->GetActiveTasks().first().nRecordID != 0);
    // The position is read again at each try, because the dome gets to the preset some time after
    // the recording starts.
    QTRY_VERIFY(Sim::PtzDomes::Instance()->Position(serial, 0, &before) && before.pan == preset.pan);
    // The linkage goes before the PTZ component is withdrawn and shut down, so it cannot call it
    // afterwards. The reset in cleanup then finds nothing to do.
    m_linkage.reset();
    TalClientApp().m_pPtzComponent = nullptr;
    ptz->UnInit();
    Sim::PtzDomes::Instance()->Reset();
}

QTEST_MAIN(TestAlarmLinkLocalRecord)
#include "tst_alarmlinklocalrecord.moc"

// Instant replay of a live window against the simulated site's record schedule: the bar shows the recorded
// stretches and follows the played picture, seek, pause and resume steer the playback, and the window goes
// back to live video by itself after the last recording, on a refusal, and when the bar closes; nothing of
// a replay stays with the components after the window is closed.

#include <memory>

#include <QDateTime>
#include <QtTest>

#include "RealPlayCtrl/qinstantreplaycontrol.h"
#include "RealPlayCtrl/qrealplayfunction.h"
#include "RealPlayCtrl/qsingleplaymnger.h"
#include "System/qsystem.h"
#include "View/Common/pixmapbuttonex.h"
#include "liveplayfixture.h"
#include "lxgui/lxmessagenotify.h"
#include "lxgui/lxsingleton.h"
#include "nexa/repliocomponents.h"
#include "sim/simmedia.h"
#include "sim/simrecords.h"

namespace {
const int kChannel = 2;
const int kReplayWaitMs = 15000;

using Stretches = std::vector<std::pair<int32_t, int32_t>>;

bool IsGreen(const QColor& colour)
{
    return colour.green() > 150 && colour.red() < 120;
}

int SecondOfDay(qint64 secs)
{
    return QDateTime::fromSecsSinceEpoch(secs).time().msecsSinceStartOfDay() / 1000;
}

// The start of a recent clock hour in which the channel records nothing, while it recorded up to its start.
qint64 GapStart(int channel)
{
    for (qint64 hour = QDateTime::currentSecsSinceEpoch() / 3600 - 1;; --hour) {
        const qint64 start = hour * 3600;
        if (Sim::RecordsBetween(channel, start, start + 3600).empty() &&
            !Sim::RecordsBetween(channel, start - 1, start).empty())
            return start;
    }
}

QStringList NotificationTexts()
{
    QStringList texts;
    for (const auto& shown : LXGUI::LXSingleton<LXGUI::LXMessageNotify>::Instance()->History())
        texts << shown.text;
    return texts;
}
} // namespace

class TestReplay : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void replayFollowsTheRecordSchedule();
    void switchReplaysTheLastMinutesOfTheShownPicture();
    void replayStartsUnzoomed();
    void refusalsAreToldAndLiveGoesOn_data();
    void refusalsAreToldAndLiveGoesOn();
    void closeDuringReplayKeepsNothing_data();
    void closeDuringReplayKeepsNothing();
    void exchangedReplayWindowKeepsItsReplay();
    void signatureCheckOfARecordedPicture_data();
    void signatureCheckOfARecordedPicture();

private:
    QInstantReplayControl* Bar(int wnd) const { return m_ctrl->GetVideoPlayDlg()->GetVideoWindow()->GetReplayBar(wnd); }
    WndPlayInfo_t Record(int wnd) const { return LivePlayFixture::Record(m_ctrl.get(), wnd); }
    QRealPlayFunction* Engine() const { return m_ctrl->GetRealPlayFunction(); }
    // Opens the channel live in the window and waits for its pictures.
    void OpenLive(int wnd, int channel);
    // Replays the span in the window through the record query, and waits until it plays.
    void Replay(int wnd, qint64 begin, qint64 end);
    // The local second of day of the picture the window shows; -1 when it shows none of the channel's.
    int ShownSecond(int wnd, int channel) const;
    // The x of the bar where the seconds before its end lie.
    static int BarX(QInstantReplayControl* bar, int secondsBeforeEnd);
    // Waits until the window plays live video again and nothing of the replay is held.
    void VerifyBackToLive(int wnd, int channel);

    std::unique_ptr<LivePlayFixture> m_live;
    std::unique_ptr<Nexa::CQueryComponent> m_query;
    Nexa::CPlaybackInstance m_playbackInstance;
    Nexa::IPlaybackComponent* m_playback = nullptr;
    std::unique_ptr<QRealPlayCtrl> m_ctrl;
};

void TestReplay::init()
{
    qRegisterMetaType<uint64_t>("uint64_t");
    m_live.reset(new LivePlayFixture);
    QVERIFY(m_live->site.Loaded());
    Sim::MediaRules::Instance()->Reset();
    m_live->LogIn(true);
    m_live->login.env.UseAsProgramFolder(); // the bar's skin is read from the program folder
    LXGUI::LXSingleton<LXGUI::LXMessageNotify>::Instance()->ClearHistory();
    QSystem::GetInstance()->m_SystemConfig.InstantReplayTime = 300;

    m_query.reset(new Nexa::CQueryComponent);
    m_playback = m_playbackInstance.CreatePlaybackInstance();
    QCOMPARE(m_playback->Init(m_live->login.entity, m_query.get()), 0);

    m_ctrl.reset(new QRealPlayCtrl);
    m_live->Attach(m_ctrl.get());
    QCOMPARE(m_ctrl->SetQueryComponent(m_query.get()), 0);
    QCOMPARE(m_ctrl->SetPlaybackComponent(m_playback), 0);
    m_ctrl->SetSplitNum(4);
    m_ctrl->resize(800, 480);
    m_ctrl->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_ctrl.get()));
}

void TestReplay::cleanup()
{
    if (m_ctrl) {
        m_ctrl->CloseAllVideo();
        m_ctrl->DetachComponent();
    }
    m_ctrl.reset();
    m_playback->UnInit();
    m_query->DetachComponent();
    m_query.reset();
    Sim::MediaRules::Instance()->Reset();
    m_live.reset();
}

void TestReplay::OpenLive(int wnd, int channel)
{
    LivePlayFixture::Play(m_ctrl.get(), wnd, LivePlayFixture::Channel(channel));
    if (QTest::currentTestFailed())
        return;
    QTRY_COMPARE(LivePlayFixture::ChannelShown(m_ctrl.get(), wnd), channel);
}

void TestReplay::Replay(int wnd, qint64 begin, qint64 end)
{
    Engine()->QueryInstantReplay(wnd, Record(wnd).strCameraId, begin, end);
    QTRY_COMPARE(Record(wnd).bInstantReplay, 1);
    QVERIFY(Bar(wnd)->isVisible());
}

int TestReplay::ShownSecond(int wnd, int channel) const
{
    QWidget* surface = LivePlayFixture::Surface(m_ctrl.get(), wnd);
    Sim::FrameTag tag;
    if (surface == nullptr || !Sim::DecodeFrameTag(surface->grab().toImage(), &tag) || tag.channel != channel)
        return -1;
    return int(tag.secondOfDay);
}

int TestReplay::BarX(QInstantReplayControl* bar, int secondsBeforeEnd)
{
    const QRect line = bar->GetTimeLine();
    const double pixPerSec = double(line.width()) / bar->GetTotalTime();
    return line.left() + int((bar->GetTotalTime() - secondsBeforeEnd) * pixPerSec + 0.5);
}

void TestReplay::replayStartsUnzoomed()
{
    OpenLive(0, kChannel);
    m_ctrl->GetVideoPlayDlg()->SetSelectedWnd(0);
    QWidget* surface = LivePlayFixture::Surface(m_ctrl.get(), 0);
    QCOMPARE(Engine()->EZoomByRect(0, 10, 10, surface->width() / 2, surface->height() / 2, 1, true), 0);
    QRect rect;
    QSize size;
    QVERIFY(Engine()->GetEZoomRect(0, rect, size, 1));
    QVERIFY(!rect.isNull());

    // The recorded pictures fill the window whole; the live zoom does not carry over to them.
    const qint64 gap = GapStart(kChannel);
    Replay(0, gap - 120, gap + 180);
    QVERIFY(Engine()->GetEZoomRect(0, rect, size, 1));
    QVERIFY(rect.isNull());
    QCOMPARE(m_ctrl->SwitchInstantReplay(0, false), 0);
    VerifyBackToLive(0, kChannel);
}

void TestReplay::VerifyBackToLive(int wnd, int channel)
{
    QTRY_VERIFY_WITH_TIMEOUT(Record(wnd).bInstantReplay == 0 && Record(wnd).nState == 1, kReplayWaitMs);
    QVERIFY(!Bar(wnd)->isVisible());
    QCOMPARE(m_playback->GetSessionCount(), 0);
    // Live pictures again: the present time, not the recorded one.
    QTRY_VERIFY(qAbs(ShownSecond(wnd, channel) - SecondOfDay(QDateTime::currentSecsSinceEpoch())) <= 3);
}

void TestReplay::replayFollowsTheRecordSchedule()
{
    OpenLive(0, kChannel);
    OpenLive(1, kChannel + 1);
    const int liveSession = Record(0).nSessionId;
    // 120 recorded seconds, then a clock hour without recordings.
    const qint64 gap = GapStart(kChannel);
    const qint64 begin = gap - 120;
    const qint64 end = gap + 180;
    Replay(0, begin, end);

    WndPlayInfo_t record = Record(0);
    QCOMPARE(record.vecReplayRecords, Stretches({{int32_t(begin), int32_t(gap)}}));
    QCOMPARE(record.tReplayLastEnd, int(gap));
    QCOMPARE(record.tReplayEnd, int(end));
    QVERIFY(record.nSessionId != liveSession);
    QCOMPARE(m_playback->GetSessionCount(), 1);
    QCOMPARE(m_live->stream->GetSessionCount(), 1);   // window 1's
    QCOMPARE(m_live->render->GetPortCount(), 2);
    QCOMPARE(Bar(0)->GetEndTime(), quint64(end));
    QCOMPARE(Bar(0)->GetTotalTime(), 300);
    QVERIFY(!Bar(1)->isVisible());

    // The window shows the recorded pictures from the start of the span, and the bar follows them.
    QTRY_VERIFY(ShownSecond(0, kChannel) >= 0);
    QVERIFY(qAbs(ShownSecond(0, kChannel) - SecondOfDay(begin)) <= 10);
    QTRY_VERIFY(Record(0).tReplayPos > begin);
    QTRY_COMPARE(Bar(0)->GetRemainTime(), int(end - Record(0).tReplayPos));
    // Green over the recorded first 120 seconds, none over the hour without recordings.
    const QImage shot = Bar(0)->grab().toImage();
    QVERIFY(IsGreen(shot.pixelColor(BarX(Bar(0), 300 - 60), 10)));
    QVERIFY(!IsGreen(shot.pixelColor(BarX(Bar(0), 60), 10)));

    // Paused, the picture holds while live video goes on; resumed, it plays on.
    QTest::mouseClick(Bar(0)->PauseButton(), Qt::LeftButton);
    QVERIFY(Bar(0)->ResumeButton()->isVisible());
    QVERIFY(!Bar(0)->PauseButton()->isVisible());
    const qint64 liveBefore = Engine()->GetPlayedTime(1);
    QTRY_VERIFY(Engine()->GetPlayedTime(1) >= liveBefore + 1);
    const int pausedAt = Record(0).tReplayPos;
    QTRY_VERIFY(Engine()->GetPlayedTime(1) >= liveBefore + 3);
    QVERIFY(Record(0).tReplayPos <= pausedAt + 1);
    // A click into the time line is no seek while paused.
    const int pausedSession = Record(0).nSessionId;
    QTest::mouseClick(Bar(0), Qt::LeftButton, {}, QPoint(BarX(Bar(0), 300 - 100), 10));
    QCOMPARE(Record(0).nSessionId, pausedSession);
    QTest::mouseClick(Bar(0)->ResumeButton(), Qt::LeftButton);
    QVERIFY(Bar(0)->PauseButton()->isVisible());
    QTRY_VERIFY(Record(0).tReplayPos >= pausedAt + 2);

    // A click into the hour without recordings is no seek; one just before its start is.
    QTest::mouseClick(Bar(0), Qt::LeftButton, {}, QPoint(BarX(Bar(0), 100), 10));
    QCOMPARE(Record(0).nSessionId, pausedSession);
    QTest::mouseClick(Bar(0), Qt::LeftButton, {}, QPoint(BarX(Bar(0), 183), 10));
    record = Record(0);
    QVERIFY(record.nSessionId != pausedSession);
    QVERIFY(record.tReplayPos >= gap - 6 && record.tReplayPos < gap);
    QCOMPARE(m_playback->GetSessionCount(), 1);
    QCOMPARE(m_live->render->GetPortCount(), 2);

    // After the last recorded picture the window is live again by itself.
    VerifyBackToLive(0, kChannel);
    QCOMPARE(m_live->stream->GetSessionCount(), 2);
    QCOMPARE(m_live->render->GetPortCount(), 2);
    QTRY_COMPARE(LivePlayFixture::ChannelShown(m_ctrl.get(), 1), kChannel + 1);
}

void TestReplay::switchReplaysTheLastMinutesOfTheShownPicture()
{
    // A channel that recorded all of the last two minutes.
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    int channel = 0;
    while (Sim::RecordsBetween(channel, now - 120, now - 119).empty() || Sim::RecordsBetween(channel, now, now + 1).empty())
        ++channel;
    QSystem::GetInstance()->m_SystemConfig.InstantReplayTime = 60;
    OpenLive(0, channel);
    QCOMPARE(m_ctrl->SwitchInstantReplay(64, true), -7910);

    QCOMPARE(m_ctrl->SwitchInstantReplay(0, true), 0);
    QTRY_COMPARE(Record(0).bInstantReplay, 1);
    WndPlayInfo_t record = Record(0);
    QVERIFY(record.tReplayEnd >= now - 3 && record.tReplayEnd <= QDateTime::currentSecsSinceEpoch());
    QVERIFY(record.tReplayPos >= record.tReplayEnd - 60);
    QCOMPARE(record.vecReplayRecords.front().first, record.tReplayEnd - 60);
    // The record being written reaches the replay's end and no further than the present.
    QVERIFY(record.vecReplayRecords.back().second >= record.tReplayEnd);
    QVERIFY(record.vecReplayRecords.back().second <= QDateTime::currentSecsSinceEpoch());
    QCOMPARE(Bar(0)->GetTotalTime(), 60);
    QCOMPARE(Bar(0)->GetEndTime(), quint64(record.tReplayEnd));
    QTRY_VERIFY(ShownSecond(0, channel) >= 0);
    QVERIFY(qAbs(ShownSecond(0, channel) - SecondOfDay(record.tReplayEnd - 60)) <= 10);

    // A seek keeps the sound wishes; closing the bar forgets them and brings the live video back.
    record = Record(0);
    record.bSoundOpen = 1;
    record.bSound2Open = 1;
    QVERIFY(Engine()->SetWndPlayInfo(0, &record) == 0);
    QCOMPARE(m_ctrl->OnSeekInstantReplay(0, quint64(record.tReplayEnd - 30), quint64(record.tReplayEnd)), 0);
    QCOMPARE(Record(0).bSoundOpen, 1);
    QCOMPARE(Record(0).bSound2Open, 1);
    QCOMPARE(Record(0).tReplayPos, record.tReplayEnd - 30);
    QTest::mouseClick(Bar(0)->CloseButton(), Qt::LeftButton);
    QCOMPARE(Record(0).bSoundOpen, 0);
    QCOMPARE(Record(0).bSound2Open, 0);
    VerifyBackToLive(0, channel);
    QCOMPARE(m_live->stream->GetSessionCount(), 1);
    QCOMPARE(m_live->render->GetPortCount(), 1);
}

void TestReplay::refusalsAreToldAndLiveGoesOn_data()
{
    QTest::addColumn<QString>("refusal");
    QTest::addColumn<QString>("told");
    QTest::newRow("query unauthorized") << "query" << "Unauthorized!";
    QTest::newRow("no recordings") << "none" << "Window1 has no record!";
    QTest::newRow("query busy") << "busy" << "Query is busy, please wait!";
    QTest::newRow("playback unauthorized") << "playback" << "Unauthorized!";
}

void TestReplay::refusalsAreToldAndLiveGoesOn()
{
    QFETCH(QString, refusal);
    QFETCH(QString, told);
    OpenLive(0, kChannel);
    const qint64 gap = GapStart(kChannel);
    const std::string channel = Record(0).strCameraId;
    if (refusal == QLatin1String("query")) {
        Sim::MediaRules::Instance()->SetDenied(LivePlayFixture::kRecorderSerial, kChannel, "", true);
        Engine()->QueryInstantReplay(0, channel, gap - 120, gap + 180);
    } else if (refusal == QLatin1String("none")) {
        Engine()->QueryInstantReplay(0, channel, gap + 60, gap + 360);
    } else if (refusal == QLatin1String("busy")) {
        Engine()->QueryInstantReplay(0, channel, gap + 60, gap + 360);
        Engine()->QueryInstantReplay(0, channel, gap - 120, gap + 180);
    } else {
        Replay(0, gap - 120, gap + 180);
        Sim::MediaRules::Instance()->SetDenied(LivePlayFixture::kRecorderSerial, kChannel, "", true);
        QCOMPARE(m_ctrl->OnSeekInstantReplay(0, quint64(gap - 60), quint64(gap + 180)), 0);
    }
    QTRY_VERIFY(NotificationTexts().contains(told));
    QTRY_VERIFY(!m_query->IsQueryBusy());
    QTRY_COMPARE(m_playback->GetSessionCount(), 0);
    QTRY_COMPARE(Record(0).bInstantReplay, 0);
    QVERIFY(!Bar(0)->isVisible());
    if (refusal != QLatin1String("playback")) {
        // The live video never stopped.
        QCOMPARE(Record(0).nState, 1);
        QCOMPARE(m_live->stream->GetSessionCount(), 1);
        QTRY_COMPARE(LivePlayFixture::ChannelShown(m_ctrl.get(), 0), kChannel);
    }
}

void TestReplay::closeDuringReplayKeepsNothing_data()
{
    QTest::addColumn<bool>("all");
    QTest::newRow("close the window") << false;
    QTest::newRow("close all") << true;
}

void TestReplay::closeDuringReplayKeepsNothing()
{
    QFETCH(bool, all);
    OpenLive(0, kChannel);
    const qint64 gap = GapStart(kChannel);
    Replay(0, gap - 120, gap + 180);
    QTRY_VERIFY(ShownSecond(0, kChannel) >= 0);
    QCOMPARE(m_playback->GetSessionCount(), 1);

    QCOMPARE(all ? m_ctrl->CloseAllVideo() : m_ctrl->CloseVideo(0), 0);
    QCOMPARE(m_playback->GetSessionCount(), 0);
    QCOMPARE(m_live->render->GetPortCount(), 0);
    QCOMPARE(m_live->stream->GetSessionCount(), 0);
    QVERIFY(!Bar(0)->isVisible());
    const WndPlayInfo_t record = Record(0);
    QCOMPARE(record.nState, 0);
    QCOMPARE(record.bInstantReplay, 0);
    QCOMPARE(record.nSessionId, -1);
    QTRY_COMPARE(ShownSecond(0, kChannel), -1);
}

void TestReplay::exchangedReplayWindowKeepsItsReplay()
{
    OpenLive(0, kChannel);
    const qint64 gap = GapStart(kChannel);
    const qint64 end = gap + 180;
    Replay(0, gap - 120, end);
    QInstantReplayControl* bar = Bar(0);

    // The replaying window dragged onto window 1: record and bar go there.
    QSinglePlayMnger* pane0 = m_ctrl->GetVideoPlayDlg()->GetVideoWindow()->GetPane(0);
    int pair[2] = {0, 1};
    emit pane0->sgnChildActive(pane0, AT_EXCHANGE, qint64(quintptr(pair)));
    QTRY_COMPARE(Record(1).bInstantReplay, 1);
    QCOMPARE(Record(1).nWndIndex, 1);
    QCOMPARE(Record(0).nState, 0);
    QCOMPARE(Bar(1), bar);
    QVERIFY(bar->isVisible());
    QVERIFY(!Bar(0)->isVisible());
    // The timer moves the bar of the window now holding the replay.
    QTRY_VERIFY(Record(1).tReplayPos > gap - 120);
    QTRY_COMPARE(bar->GetRemainTime(), int(end - Record(1).tReplayPos));

    // The end of the recordings brings that window back to live; the other stays empty.
    QCOMPARE(m_ctrl->OnSeekInstantReplay(1, quint64(gap - 2), quint64(end)), 0);
    VerifyBackToLive(1, kChannel);
    QCOMPARE(Record(0).nState, 0);
    QCOMPARE(LivePlayFixture::ChannelShown(m_ctrl.get(), 0), -1);
    QCOMPARE(m_live->stream->GetSessionCount(), 1);
    QCOMPARE(m_live->render->GetPortCount(), 1);
}

void TestReplay::signatureCheckOfARecordedPicture_data()
{
    QTest::addColumn<int>("valid");
    QTest::newRow("checked out") << 1;
    QTest::newRow("did not check out") << 0;
}

void TestReplay::signatureCheckOfARecordedPicture()
{
    QFETCH(int, valid);
    OpenLive(0, kChannel);
    const qint64 gap = GapStart(kChannel);
    Replay(0, gap - 120, gap + 180);
    QTRY_VERIFY(ShownSecond(0, kChannel) >= 0);
    const int session = Record(0).nSessionId;

    emit Engine()->SignalDigitalSign(Record(0).nPlayPort, 1, valid);
    if (valid != 0) {
        // The render component's own report of the first picture has come and gone as well.
        QTRY_VERIFY(Record(0).tReplayPos > gap - 120);
        QCOMPARE(Record(0).bInstantReplay, 1);
        QCOMPARE(Record(0).nSessionId, session);
        QCOMPARE(m_playback->GetSessionCount(), 1);
        QVERIFY(ShownSecond(0, kChannel) >= 0);
        return;
    }
    QTRY_COMPARE(Record(0).nState, 0);
    QCOMPARE(Record(0).bInstantReplay, 0);
    QCOMPARE(m_playback->GetSessionCount(), 0);
    QCOMPARE(LivePlayFixture::Text(m_ctrl.get(), 0), QStringLiteral("Video decode failed!"));
}

QTEST_MAIN(TestReplay)
#include "tst_replay.moc"

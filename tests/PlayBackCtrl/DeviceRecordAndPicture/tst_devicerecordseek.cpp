// Moving the record page's windows in time against the simulated recorder: a click on the time bar and a
// double click on a record tile seek the selected window, synchronous play makes every window follow the
// selected one, backward play goes on with the previous record file, windows move on only once both the
// render and the device reported a file's end, and a synchronous start that cannot happen leaves the page
// as it was.

#include <memory>

#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

#include "lxgui/lxgraphicslayout.h"
#include "nexa/logralogsearch.h"
#include "nexa/lumarender.h"
#include "PlayBackCtrl/DeviceRecordAndPicture/devicerecordmainwgt.h"
#include "PlayBackCtrl/DeviceRecordAndPicture/playctrltoolbar.h"
#include "PlayBackCtrl/DeviceRecordAndPicture/queryresultsshowview.h"
#include "PlayBackCtrl/DeviceRecordAndPicture/qvideoplaydlgex.h"
#include "PlayBackCtrl/DeviceRecordAndPicture/recordpagefixture.h"
#include "PlayBackCtrl/DeviceRecordAndPicture/thumbnailwidget.h"
#include "PlayBackCtrl/DeviceRecordAndPicture/timeprogressbar.h"
#include "PlayBackCtrl/DownLoad/cplaybackdownloadlistdlg.h"
#include "lxgui/lxmessagebox.h"
#include "nexa/repliodownloadtask.h"
#include "sim/simframe.h"
#include "sim/simrecords.h"
#include "sim/simsite.h"

namespace {
const char kSite[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<SimSite version="1">
  <Device kind="recorder" name="Quay Recorder" serial="HST-NVR-12" address="10.8.0.12" port="37777" typeCode="3">
    <User name="admin" password="pw"/>
    <VideoChannels count="4" prefix="Quay"/>
  </Device>
</SimSite>
)";
const int kWaitMs = 10000;
} // namespace

class TestDeviceRecordSeek : public QObject, public RecordPagePlayback
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void timeBarClickPlaysTheClickedSecond();
    void tileDoubleClickPlaysItsFile();
    void seekTargetsTheWindowAndGrowsTheSplit();
    void synchronousWindowsFollowTheSelectedOne();
    void synchronousSeekRestartsEveryWindowAtTheClick();
    void synchronousStartThatCannotHappenStaysOff();
    void synchronousFollowUpLeavesAnExportingChannelAlone();
    void backwardPlayGoesOnWithThePreviousFile();
    void backwardSeekWithoutRecordChangesNothing();
    void windowsMoveOnOnlyAfterBothEndReports_data();
    void windowsMoveOnOnlyAfterBothEndReports();
    void synchronousDirectionSwitchRebuildsTheGroup();
    void tickedTilesAreKeptForDownload();

private:
    void Query(DeviceRecordMainWgt& page);
    std::unique_ptr<DeviceRecordMainWgt> ShownPage();
    // The pixel column of the page's time bar that shows second t.
    QPoint BarPoint(DeviceRecordMainWgt& page, int64_t t) const;

    int64_t m_from = 0;
    std::vector<Sim::RecordSpan> m_spans; // channel 0's records in the queried span
    int64_t m_common = 0;                 // a second from which all four channels record for two minutes
};

void TestDeviceRecordSeek::initTestCase()
{
    QVERIFY(StartPlayback(kSite, "Quay Recorder", "10.8.0.12"));
    const QDateTime morning(QDate::currentDate().addDays(-1), QTime(8, 0));
    m_from = morning.toSecsSinceEpoch();
    // An hour in which the recorder's four channels all record starts the span.
    while ((m_from / 3600) % 6 != 0)
        m_from += 3600;
    m_spans = Sim::RecordsBetween(0, m_from, m_from + 4 * 3600);
    QVERIFY(m_spans.size() >= 2);
    // Each channel's record holding [t, t + 120) decides whether the four play together at t.
    auto allRecord = [](int64_t t) {
        for (int k = 0; k < 4; ++k) {
            const std::vector<Sim::RecordSpan> spans = Sim::RecordsBetween(k, t, t + 120);
            if (spans.size() != 1 || spans.front().startSecs > t || spans.front().endSecs < t + 120)
                return false;
        }
        return true;
    };
    for (int64_t t = m_from + 60; t < m_from + 4 * 3600 - 120 && m_common == 0; t += 30) {
        if (allRecord(t))
            m_common = t;
    }
    QVERIFY(m_common != 0);
}

void TestDeviceRecordSeek::cleanupTestCase()
{
    StopPlayback();
}

void TestDeviceRecordSeek::init()
{
    Sim::MediaRules::Instance()->Reset();
    RecordQuerySite::Notices()->ClearHistory();
}

void TestDeviceRecordSeek::Query(DeviceRecordMainWgt& page)
{
    GiveAnswer(page, 4, m_from, m_from + 4 * 3600);
}

std::unique_ptr<DeviceRecordMainWgt> TestDeviceRecordSeek::ShownPage()
{
    std::unique_ptr<DeviceRecordMainWgt> page = NewShownPage(QSize(1200, 700));
    if (page)
        Query(*page);
    return page;
}

QPoint TestDeviceRecordSeek::BarPoint(DeviceRecordMainWgt& page, int64_t t) const
{
    // The bar's axis runs an hour ahead in summer time.
    const int64_t axis = t + (QDateTime::fromSecsSinceEpoch(t).isDaylightTime() ? 3600 : 0);
    return QPoint(int(page.GetTimeProgressBar()->Scene()->XOf(quint32(axis))), 34);
}

void TestDeviceRecordSeek::timeBarClickPlaysTheClickedSecond()
{
    auto page = ShownPage();
    QVERIFY(page);
    QCOMPARE(page->GetVideoPlayDlg()->SetSelectedWnd(0), 0);
    QSignalSpy clicked(page->GetTimeProgressBar(), &TimeProgressBar::SignalClicked);
    const int starts = LogCount(7);
    const Sim::RecordSpan& second = m_spans[1];
    const int64_t middle = second.startSecs + (second.endSecs - second.startSecs) / 2;
    QTest::mouseClick(page->GetTimeProgressBar()->Scene(), Qt::LeftButton, Qt::NoModifier, BarPoint(*page, middle));
    QCOMPARE(clicked.count(), 1);
    const uint sought = clicked.at(0).at(0).toUInt();
    QVERIFY(qAbs(int64_t(sought) - middle) < 120);
    QVERIFY(WaitPlaying(*page, 0));
    Sim::FrameTag tag;
    QVERIFY(ShownTag(*page, 0, &tag));
    QCOMPARE(tag.channel, 0);
    QCOMPARE(int(tag.secondOfDay), SecondOfDay(sought));
    QCOMPARE(LogCount(7), starts + 1);

    // A second click while it plays moves it again, logging the end of the first stream.
    const int stops = LogCount(8);
    const int64_t early = m_spans[0].startSecs + 30;
    QTest::mouseClick(page->GetTimeProgressBar()->Scene(), Qt::LeftButton, Qt::NoModifier, BarPoint(*page, early));
    QCOMPARE(clicked.count(), 2);
    QVERIFY(WaitPlaying(*page, 0));
    QTRY_VERIFY(ShownTag(*page, 0, &tag) && qAbs(int(tag.secondOfDay) - SecondOfDay(clicked.at(1).at(0).toUInt())) <= 1);
    QCOMPARE(LogCount(8), stops + 1);
    QCOMPARE(LogCount(7), starts + 2);
    QCOMPARE(m_playback->GetSessionCount(), 1);
}

void TestDeviceRecordSeek::tileDoubleClickPlaysItsFile()
{
    auto page = ShownPage();
    QVERIFY(page);
    QVideoPlayDlgEx* area = page->GetVideoPlayDlg();
    QCOMPARE(area->SetSelectedWnd(0), 0);
    ThumbnailWidget* tiles = area->GetThumbnailWidget();
    if (!tiles->isVisible()) {
        QTRY_VERIFY(area->GetThumbnailButton()->isEnabled());   // once the answer's tiles are in
        QTest::mouseClick(area->GetThumbnailButton(), Qt::LeftButton);
    }
    QTRY_VERIFY(tiles->isVisible());
    emit page->SignalShowCameraRecords(ChannelId(0));
    QueryResultsShowView* view = tiles->View();
    QTRY_VERIFY(view->GetLayout()->Items().size() >= 2);
    QGraphicsItem* tile = view->GetLayout()->Items().at(1);
    view->ensureVisible(tile);
    const QPoint at = view->mapFromScene(tile->mapToScene(tile->boundingRect().topLeft() + QPointF(100, 40)));
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    // By file: the window starts at the start of the tile's record file.
    QVERIFY(WaitPlaying(*page, 0));
    Sim::FrameTag tag;
    QVERIFY(ShownTag(*page, 0, &tag));
    QCOMPARE(int(tag.secondOfDay), SecondOfDay(m_spans[1].startSecs));
    QCOMPARE(page->WndInfo(0)->tFileBegin, uint32_t(m_spans[1].startSecs));

    // A tile of another channel than the selected window's plays nothing.
    page->StopAllPlayback(false);
    page->OnPlaybackRecordFileFromTime(ChannelId(1), uint(m_spans[1].startSecs));
    QCOMPARE(page->WndInfo(0)->iPlayState, 0);
    QCOMPARE(page->WndInfo(1)->iPlayState, 0);
    QCOMPARE(m_playback->GetSessionCount(), 0);
}

void TestDeviceRecordSeek::seekTargetsTheWindowAndGrowsTheSplit()
{
    auto page = ShownPage();
    QVERIFY(page);
    QVideoPlayDlgEx* area = page->GetVideoPlayDlg();
    QCOMPARE(area->GetWndCount(), 4);
    const Nexa::TalRecordTime t = DeviceTime(m_common);
    // Window 5 has no records: the split grows to show it and it is selected, but nothing plays.
    QCOMPARE(page->SeekWndToTime(5, t.year, t.month, t.day, t.hour, t.minute, t.second, false), -1);
    QCOMPARE(area->GetWndCount(), 6);
    int selected = -1;
    quint64 handle = 0;
    QCOMPARE(area->GetSelectedWnd(&selected, &handle), 0);
    QCOMPARE(selected, 5);
    QCOMPARE(page->SeekWndToTime(36, t.year, t.month, t.day, t.hour, t.minute, t.second, false), -1);
    QCOMPARE(m_playback->GetSessionCount(), 0);
    // Window 2 plays the time it was sent to.
    QCOMPARE(page->SeekWndToTime(2, t.year, t.month, t.day, t.hour, t.minute, t.second, false), 0);
    QVERIFY(WaitPlaying(*page, 2));
    Sim::FrameTag tag;
    QVERIFY(ShownTag(*page, 2, &tag));
    QCOMPARE(tag.channel, 2);
    QCOMPARE(int(tag.secondOfDay), SecondOfDay(m_common));
}

void TestDeviceRecordSeek::synchronousWindowsFollowTheSelectedOne()
{
    auto page = ShownPage();
    QVERIFY(page);
    QCOMPARE(page->GetVideoPlayDlg()->SetSelectedWnd(0), 0);
    QVERIFY(page->PlayByTime(0, QDateTime::fromSecsSinceEpoch(m_common), -1, false));
    QVERIFY(WaitPlaying(*page, 0));
    QPushButton* sync = page->GetPlayCtrlToolBar()->ui.btnSyncPlay;
    QTRY_VERIFY(sync->isEnabled());
    QTest::mouseClick(sync, Qt::LeftButton);
    QVERIFY(page->IsSyncPlay());
    QVERIFY(page->GetSyncGroup() != 0);
    QVERIFY(sync->isChecked());
    QCOMPARE(sync->toolTip(), QStringLiteral("Async"));
    const uint32_t reference = page->GetSyncRefTime();
    QVERIFY(reference >= uint32_t(m_common));
    for (int n = 1; n < 4; ++n)
        QVERIFY2(WaitPlaying(*page, n), qPrintable(QString::number(n)));
    // The followers started at the leader's time and the group keeps them on one clock.
    QTest::qWait(1000);
    const int64_t lead = ShownMs(*page, 0);
    for (int n = 1; n < 4; ++n) {
        Sim::FrameTag tag;
        QVERIFY(ShownTag(*page, n, &tag));
        QCOMPARE(tag.channel, n);
        QVERIFY2(qAbs(ShownMs(*page, n) - lead) <= 1000,
                 qPrintable(QStringLiteral("%1: %2 vs %3").arg(n).arg(ShownMs(*page, n)).arg(lead)));
    }
    // Pausing the group holds every window.
    QTest::mouseClick(page->GetPlayCtrlToolBar()->ui.btnPalyPause, Qt::LeftButton);
    QTest::qWait(KorvaneTest::WaitMs(200));   // pictures in flight at the pause land, late on a loaded machine
    const int64_t held = ShownMs(*page, 2);
    QTest::qWait(400);
    QCOMPARE(ShownMs(*page, 2), held);
    QTest::mouseClick(page->GetPlayCtrlToolBar()->ui.btnPalyPause, Qt::LeftButton);
    QTRY_VERIFY(ShownMs(*page, 2) > held);

    // Off again: the group goes, the windows play on alone.
    QTest::mouseClick(sync, Qt::LeftButton);
    QVERIFY(!page->IsSyncPlay());
    QCOMPARE(page->GetSyncGroup(), uint64_t(0));
    QVERIFY(!sync->isChecked());
    for (int n = 0; n < 4; ++n)
        QCOMPARE(page->WndInfo(n)->iPlayState, 1);
    const int64_t before = ShownMs(*page, 3);
    QTRY_VERIFY(ShownMs(*page, 3) > before);
}

void TestDeviceRecordSeek::synchronousSeekRestartsEveryWindowAtTheClick()
{
    auto page = ShownPage();
    QVERIFY(page);
    QCOMPARE(page->GetVideoPlayDlg()->SetSelectedWnd(0), 0);
    QVERIFY(page->PlayByTime(0, QDateTime::fromSecsSinceEpoch(m_common), 6, false));
    QVERIFY(WaitPlaying(*page, 0));
    page->OnPlayBackCtrlBtnSync();
    QVERIFY(page->IsSyncPlay());
    const uint64_t firstGroup = page->GetSyncGroup();
    const int64_t target = m_common + 60;
    const Nexa::TalRecordTime t = DeviceTime(target);
    QCOMPARE(page->SeekWndToTime(0, t.year, t.month, t.day, t.hour, t.minute, t.second, false), 0);
    QVERIFY(page->IsSyncPlay());
    QVERIFY(page->GetSyncGroup() != 0 && page->GetSyncGroup() != firstGroup);
    QCOMPARE(page->GetSyncRefTime(), uint32_t(target));
    // The selected window keeps its speed level; the others take it.
    QCOMPARE(page->WndInfo(0)->iSpeed, 6);
    for (int n = 0; n < 4; ++n) {
        QVERIFY2(WaitPlaying(*page, n), qPrintable(QString::number(n)));
        QCOMPARE(page->WndInfo(n)->iSpeed, 6);
    }
    for (int n = 0; n < 4; ++n) {
        // Everything restarted at the new time: nothing shows a picture from before it.
        QVERIFY2(ShownMs(*page, n) >= target * 1000, qPrintable(QString::number(n)));
    }
}

void TestDeviceRecordSeek::synchronousStartThatCannotHappenStaysOff()
{
    auto page = ShownPage();
    QVERIFY(page);
    PlayCtrlToolBarForm& bar = page->GetPlayCtrlToolBar()->ui;
    QCOMPARE(page->GetVideoPlayDlg()->SetSelectedWnd(0), 0);

    // The selected window does not play.
    page->OnPlayBackCtrlBtnSync();
    QVERIFY(!page->IsSyncPlay());
    QVERIFY(!bar.btnSyncPlay->isChecked());

    // It plays, but its first picture has not come: there is no time to line the others up on.
    Sim::MediaRules::Instance()->SetSilent("HST-NVR-12", 0, true);
    QVERIFY(page->PlayByTime(0, QDateTime::fromSecsSinceEpoch(m_common), -1, false));
    page->OnPlayBackCtrlBtnSync();
    QVERIFY(!page->IsSyncPlay());
    QCOMPARE(page->GetSyncGroup(), uint64_t(0));
    QVERIFY(!bar.btnSyncPlay->isChecked());
    QCOMPARE(bar.btnSyncPlay->toolTip(), QStringLiteral("Sync"));
    QVERIFY(RecordQuerySite::NoticeTexts().contains(QStringLiteral("Get frame time failed!")));
    // Pause then acts on the window alone.
    page->WndInfo(0)->bWaitStream = 0;
    page->OnPlayOrPauseVideo();
    QCOMPARE(page->WndInfo(0)->iPlayState, 2);

    // No group for a window without a port.
    QVERIFY(!page->StartSyncPlay(5, uint32_t(m_common)));
    QVERIFY(!page->IsSyncPlay());
    QCOMPARE(page->WndInfo(1)->iPlayState, 0);
}

void TestDeviceRecordSeek::synchronousFollowUpLeavesAnExportingChannelAlone()
{
    auto page = ShownPage();
    QVERIFY(page);
    QCOMPARE(page->GetVideoPlayDlg()->SetSelectedWnd(0), 0);
    QVERIFY(page->PlayByTime(0, QDateTime::fromSecsSinceEpoch(m_common), -1, false));
    QVERIFY(WaitPlaying(*page, 0));
    // Channel 1 is being exported by time.
    const std::string exporting = ChannelId(1).toStdString();
    auto task = Nexa::PlayBackCtrl_DownLoad_InfoPtr::Create(
        0, (m_site->Env().ProgramDir() + QStringLiteral("/clip.vrx")).toStdString(), nullptr, -1, std::string());
    task->strChannelId = exporting;
    task->nState = Nexa::DOWNLOAD_TASK_WAITING;
    page->GetDownLoadListDlg()->AddDownloadingRow(task, 2);
    MessageBoxAnswerer& boxes = m_site->Env().Boxes();
    boxes.SetPolicy([](const LXGUI::MessageBoxRequest&) { return int(LXGUI::LXMessageBox::Cancel); });
    boxes.Clear();

    QTest::mouseClick(page->GetPlayCtrlToolBar()->ui.btnSyncPlay, Qt::LeftButton);
    QVERIFY(page->IsSyncPlay());
    for (int n = 2; n < 4; ++n)
        QVERIFY2(WaitPlaying(*page, n), qPrintable(QString::number(n)));
    // The start asked once and the operator kept the export; the follow-up then leaves the channel
    // alone for as long as the group plays, instead of asking again at every status tick.
    const int64_t lead = ShownMs(*page, 0);
    QTRY_VERIFY_WITH_TIMEOUT(ShownMs(*page, 0) >= lead + 1500, kWaitMs);
    QCOMPARE(boxes.Shown().size(), 1);
    QVERIFY(boxes.Shown().front().text.contains(QStringLiteral("is exporting record by time")));
    QCOMPARE(page->WndInfo(1)->iPlayState, 0);
    QVERIFY(page->GetDownLoadListDlg()->HasActiveTimeTask(ChannelId(1)));
    boxes.SetPolicy(nullptr);
    page->StopAllPlayback(false);
}

void TestDeviceRecordSeek::backwardPlayGoesOnWithThePreviousFile()
{
    auto page = ShownPage();
    QVERIFY(page);
    QCOMPARE(page->GetVideoPlayDlg()->SetSelectedWnd(0), 0);
    const Sim::RecordSpan& first = m_spans[0];
    const Sim::RecordSpan& second = m_spans[1];
    QVERIFY(page->PlayByTime(0, QDateTime::fromSecsSinceEpoch(second.startSecs + 2), 7, false));
    QVERIFY(WaitPlaying(*page, 0));
    QPushButton* back = page->GetPlayCtrlToolBar()->ui.btnDaofang;
    QTRY_VERIFY(back->isEnabled());
    QTest::mouseClick(back, Qt::LeftButton);
    const PlayBackCtrl_Wnd_Info* info = page->WndInfo(0);
    QCOMPARE(int(info->bForward), 0);
    QCOMPARE(back->toolTip(), QStringLiteral("Playback"));
    QVERIFY(!page->GetPlayCtrlToolBar()->ui.btnSyncPlay->isEnabled());
    // At the start of the second file it goes on backwards from the last second of the first.
    QTRY_COMPARE_WITH_TIMEOUT(info->tFileBegin, uint32_t(first.startSecs), kWaitMs);
    QCOMPARE(int(info->bForward), 0);
    QCOMPARE(info->iSpeed, 7);
    QVERIFY(WaitPlaying(*page, 0));
    Sim::FrameTag tag;
    QVERIFY(ShownTag(*page, 0, &tag));
    QVERIFY(int(tag.secondOfDay) < SecondOfDay(first.endSecs));
    QVERIFY(int(tag.secondOfDay) > SecondOfDay(first.endSecs) - 60);
    const int64_t shown = ShownMs(*page, 0);
    QTRY_VERIFY(ShownMs(*page, 0) < shown);
    QCOMPARE(m_playback->GetSessionCount(), 1);

    // At the start of the earliest file it stops there.
    QVERIFY(page->SeekReversePlayback(0, uint32_t(first.startSecs + 2)));
    QTRY_VERIFY_WITH_TIMEOUT(info->iRenderDataOver == 1 && info->iDeviceFileOver == 1, kWaitMs);
    page->RefreshPlayStatus();
    QCOMPARE(info->tFileBegin, uint32_t(first.startSecs));
    QVERIFY(ShownMs(*page, 0) < (first.startSecs + 2) * 1000);
}

void TestDeviceRecordSeek::backwardSeekWithoutRecordChangesNothing()
{
    auto page = ShownPage();
    QVERIFY(page);
    QCOMPARE(page->GetVideoPlayDlg()->SetSelectedWnd(0), 0);
    QVERIFY(page->SeekReversePlayback(0, uint32_t(m_spans[1].startSecs + 30)));
    QVERIFY(WaitPlaying(*page, 0));
    const int session = page->WndInfo(0)->nSessionId;
    const Nexa::TalRecordTime t = DeviceTime(m_spans[0].startSecs - 600);
    QCOMPARE(page->SeekWndToTime(0, t.year, t.month, t.day, t.hour, t.minute, t.second, false), -1);
    QVERIFY(RecordQuerySite::NoticeTexts().contains(QStringLiteral("Current Time don't have record!")));
    QCOMPARE(page->WndInfo(0)->nSessionId, session);
    QCOMPARE(int(page->WndInfo(0)->bForward), 0);
    QCOMPARE(page->WndInfo(0)->iPlayState, 1);
}

void TestDeviceRecordSeek::windowsMoveOnOnlyAfterBothEndReports_data()
{
    QTest::addColumn<bool>("forward");
    QTest::newRow("forward into the next file") << true;
    QTest::newRow("backward into the previous file") << false;
}

void TestDeviceRecordSeek::windowsMoveOnOnlyAfterBothEndReports()
{
    QFETCH(bool, forward);
    auto page = ShownPage();
    QVERIFY(page);
    const Sim::RecordSpan& second = m_spans[1];
    const int64_t middle = second.startSecs + (second.endSecs - second.startSecs) / 2;
    if (forward)
        QVERIFY(page->PlayByTime(0, QDateTime::fromSecsSinceEpoch(middle), -1, false));
    else
        QVERIFY(page->SeekReversePlayback(0, uint32_t(middle)));
    QVERIFY(WaitPlaying(*page, 0));
    PlayBackCtrl_Wnd_Info* info = page->WndInfo(0);
    QVERIFY(m_spans.size() >= 3);
    const uint32_t expected = uint32_t(forward ? m_spans[2].startSecs : m_spans[0].startSecs);
    // One of the two reports alone keeps the window on its file.
    info->iRenderDataOver = 1;
    page->RefreshPlayStatus();
    QCOMPARE(info->tFileBegin, uint32_t(second.startSecs));
    info->iRenderDataOver = 0;
    info->iDeviceFileOver = 1;
    page->RefreshPlayStatus();
    QCOMPARE(info->tFileBegin, uint32_t(second.startSecs));
    info->iRenderDataOver = 1;
    page->RefreshPlayStatus();
    QCOMPARE(info->tFileBegin, expected);
    QCOMPARE(int(info->bForward), forward ? 1 : 0);
    QVERIFY(WaitPlaying(*page, 0));
    QCOMPARE(m_playback->GetSessionCount(), 1);
}

void TestDeviceRecordSeek::synchronousDirectionSwitchRebuildsTheGroup()
{
    auto page = ShownPage();
    QVERIFY(page);
    QCOMPARE(page->GetVideoPlayDlg()->SetSelectedWnd(0), 0);
    QVERIFY(page->PlayByTime(0, QDateTime::fromSecsSinceEpoch(m_common + 30), -1, false));
    QVERIFY(WaitPlaying(*page, 0));
    page->OnPlayBackCtrlBtnSync();
    QVERIFY(page->IsSyncPlay());
    for (int n = 1; n < 4; ++n)
        QVERIFY(WaitPlaying(*page, n));

    // A paused window does not switch.
    page->OnPlayOrPauseVideo();
    QCOMPARE(page->WndInfo(0)->iPlayState, 2);
    page->OnPlayBackCtrlBtnBack();
    QCOMPARE(int(page->WndInfo(0)->bForward), 1);
    QVERIFY(page->IsSyncPlay());
    page->OnPlayOrPauseVideo();
    QCOMPARE(page->WndInfo(0)->iPlayState, 1);

    // Backwards: the group goes; when the switched window's data flows it comes back at the stored time with
    // every window backwards.
    page->OnPlayBackCtrlBtnBack();
    const uint32_t reference = page->GetSyncRefTime();
    QVERIFY(reference >= uint32_t(m_common + 30));
    QCOMPARE(int(page->WndInfo(0)->bForward), 0);
    QTRY_VERIFY_WITH_TIMEOUT(page->IsSyncPlay() && page->GetSyncGroup() != 0, kWaitMs);
    QCOMPARE(page->GetPendingDirection(), 0);
    for (int n = 1; n < 4; ++n) {
        QVERIFY2(WaitPlaying(*page, n), qPrintable(QString::number(n)));
        QCOMPARE(int(page->WndInfo(n)->bForward), 0);
    }
    const int64_t shown = ShownMs(*page, 2);
    QVERIFY(shown <= int64_t(reference) * 1000 + 1000);
    QTRY_VERIFY(ShownMs(*page, 2) < shown);
}

void TestDeviceRecordSeek::tickedTilesAreKeptForDownload()
{
    auto page = ShownPage();
    QVERIFY(page);
    int a = 0;
    int b = 0;
    QVideoPlayDlgEx* area = page->GetVideoPlayDlg();
    emit area->SignalCheckedDeviceRecordItem(ChannelId(0), &a, true);
    emit area->SignalCheckedDeviceRecordItem(ChannelId(1), &b, true);
    emit area->SignalCheckedDeviceRecordItem(ChannelId(2), &a, true);
    emit area->SignalCheckedDeviceRecordItem(ChannelId(1), &b, false);
    emit area->SignalCheckedDeviceRecordItem(ChannelId(1), &b, false);
    const std::map<const void*, QString>& map = page->PrepareDownload();
    QCOMPARE(int(map.size()), 1);
    QCOMPARE(map.at(&a), ChannelId(0));
}

QTEST_MAIN(TestDeviceRecordSeek)
#include "tst_devicerecordseek.moc"
#include "support/testdeadline.h"

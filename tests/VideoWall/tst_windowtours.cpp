// The video-wall page's source table belongs to the selected window: a channel bound into another window
// (as a preview video dropped there is) binds that window and leaves the table and the next edit with the selected one; a tour list the
// wall refuses is told at once, the table goes back to what the wall still tours and the client's record
// keeps it; a late answer of another wall changes nothing, so the next delete sends the rest of the list.

#include <memory>

#include <QSignalSpy>
#include <QtTest>

#include "VideoWall/qchnlview1.h"
#include "VideoWall/qtablechnimodel.h"
#include "VideoWall/videowallmanager.h"
#include "VideoWall/videowalloperatewidget.h"
#include "VideoWall/videowallwidget.h"
#include "VideoWall/videowallwidgetform.h"
#include "View/Common/waitingwidget.h"
#include "lxgui/lxmessagenotify.h"
#include "lxgui/lxsingleton.h"
#include "meridlogic/idevicemanager.h"
#include "meridlogic/ilogicmodules.h"
#include "meridlogic/meridlogicevents.h"
#include "sim/simsite.h"
#include "support/testdeadline.h"
#include "support/videowallsite.h"
#include "VideoWall/wallpagedriving.h"

namespace {

using Sources = std::vector<MeridLogic::VideoWallSource_t>;

const char kScreen[] = "A";

QStringList NoticeTexts()
{
    QStringList texts;
    for (const auto& shown : LXGUI::LXSingleton<LXGUI::LXMessageNotify>::Instance()->History())
        texts << shown.text;
    return texts;
}

} // namespace

class TestWindowTours : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void aPreviewDroppedOnAnotherWindowLeavesTheSelectedOnesTable();
    void aRefusedTourListIsToldAndTheTourKept();
    void aLateAnswerOfAnotherWallChangesNothing();

private:
    VideoWallWidgetForm* Ui() const { return m_page->Form(); }
    VideoWallOperateWidget* Canvas() const { return Ui()->pTVWallOperateWnd; }
    QTableChniModel* Table() const { return m_page->GetSourceModel(); }
    // Two windows side by side on the controller's screen "A"; the left one selected. Their ids.
    QPair<int, int> OpenTwoWindows();
    // The window's tour list given on the wall, as another client or an earlier session left it, and shown.
    bool GiveTour(int window, const Sources& list);
    Sources RecordOf(int window) const;

    std::unique_ptr<VideoWallSite> m_site;
    std::unique_ptr<VideoWallWidget> m_page;
    WallEventLog m_log;
    int64_t m_recorder = -1;
};

void TestWindowTours::init()
{
    m_site.reset(new VideoWallSite);
    QVERIFY(m_site->Ready());
    m_recorder = m_site->AddOnline("192.168.1.108");
    QVERIFY(m_recorder > 0);
    m_log.Clear();
    QCOMPARE(m_site->Module()->AddObserver(&m_log), 0);
    LXGUI::LXSingleton<LXGUI::LXMessageNotify>::Instance()->ClearHistory();
}

void TestWindowTours::cleanup()
{
    m_site->Module()->RemoveObserver(&m_log);
    m_page.reset();
    m_site.reset();
}

QPair<int, int> TestWindowTours::OpenTwoWindows()
{
    MeridLogic::VideoWallRect_t left;
    left.left = 0;
    left.top = 0;
    left.right = 4096;
    left.bottom = 8192;
    MeridLogic::VideoWallRect_t right = left;
    right.left = 4096;
    right.right = 8192;
    m_log.Clear();
    m_site->Module()->OpenWindowsAt(m_site->Controller(), kScreen, {}, {left, right});
    const int screen = Canvas()->FindScreenIndex(QString::fromLatin1(kScreen));
    if (!QTest::qWaitFor([&] { return Canvas()->GetWindowCount(screen) == 2; }, KorvaneTest::WaitMs(5000)))
        return {-1, -1};
    LXGUI::StructScaleRect first;
    Canvas()->GetWindowScale(screen, 0, first);
    const int leftIndex = first.dLeft < 0.25 ? 0 : 1;
    Canvas()->SetSelectedWindowIndexs(screen, leftIndex, true);
    return {Canvas()->GetWindowUserData(screen, leftIndex).toInt(),
            Canvas()->GetWindowUserData(screen, 1 - leftIndex).toInt()};
}

bool TestWindowTours::GiveTour(int window, const Sources& list)
{
    Table()->removeRows(0, Table()->rowCount());
    m_site->Module()->SetWindowSourceList(m_site->Controller(), kScreen, window, list);
    return QTest::qWaitFor([&] { return Table()->rowCount() == int(list.size()); }, KorvaneTest::WaitMs(5000));
}

Sources TestWindowTours::RecordOf(int window) const
{
    Sources kept;
    m_page->GetVideoWallManager()->GetWindowTourSources(m_site->Controller(), QString::fromLatin1(kScreen), window,
                                                        kept);
    return kept;
}

void TestWindowTours::aPreviewDroppedOnAnotherWindowLeavesTheSelectedOnesTable()
{
    QVERIFY(WallPageDriving::OpenOnWall(*m_site, m_page, m_site->Controller(), 3));
    const QPair<int, int> windows = OpenTwoWindows();
    const int selected = windows.first;
    const int other = windows.second;
    QVERIFY(selected >= 0 && other >= 0);
    QVERIFY(GiveTour(selected, {VideoWallSite::CameraSource(0), VideoWallSite::CameraSource(1),
                                VideoWallSite::CameraSource(2)}));

    // A preview video dropped on the other window binds its channel there (the preview's stream is the live
    // view's, which this page alone does not open): the canvas binds that window, the selection stays.
    const int screen = Canvas()->FindScreenIndex(QString::fromLatin1(kScreen));
    const int otherIndex = Canvas()->FindWindowIndex(screen, other);
    const int64_t channel = m_site->VideoChannelOf(m_recorder, 2);
    QVERIFY(channel > 0);
    m_log.Clear();
    Canvas()->SetStreamType(0);
    Canvas()->BindChannel(otherIndex, channel);
    QTRY_COMPARE(m_log.Count(MeridLogic::EventVideoWallWindowSourceBound), 1);
    const WallEventLog::Entry bound = m_log.Last(MeridLogic::EventVideoWallWindowSourceBound);
    QCOMPARE(bound.window, other);
    QCOMPARE(bound.result, 0);
    QTRY_COMPARE(RecordOf(other).size(), size_t(1));

    // The selection stays, and so does its table.
    QCOMPARE(Canvas()->GetSelectedWindowIndexs(), QList<int>{Canvas()->FindWindowIndex(screen, selected)});
    QCOMPARE(Table()->rowCount(), 3);
    QCOMPARE(Table()->GetSource(2).iChannel, 2);

    // The next edit goes to the selected window with its own three sources; the other keeps its one.
    m_log.Clear();
    QVERIFY(Table()->setData(Table()->index(1, 4), 25, Qt::EditRole));
    QTRY_COMPARE(m_log.Count(MeridLogic::EventVideoWallWindowTourListSet), 1);
    const WallEventLog::Entry sent = m_log.Last(MeridLogic::EventVideoWallWindowTourListSet);
    QCOMPARE(sent.window, selected);
    QCOMPARE(sent.sources.size(), size_t(3));
    QCOMPARE(sent.sources[1].iStayTime, 25);
    QCOMPARE(m_log.Count(MeridLogic::EventVideoWallWindowSourceBound), 0);
    QCOMPARE(RecordOf(other).size(), size_t(1));
}

void TestWindowTours::aRefusedTourListIsToldAndTheTourKept()
{
    QVERIFY(WallPageDriving::OpenOnWall(*m_site, m_page, m_site->Controller(), 3));
    const int window = OpenTwoWindows().first;
    QVERIFY(window >= 0);
    const Sources tour = {VideoWallSite::CameraSource(0), VideoWallSite::CameraSource(1),
                          VideoWallSite::CameraSource(2)};
    QVERIFY(GiveTour(window, tour));
    WaitingWidget* busy = m_page->GetWaitingWidget();
    QSignalSpy timedOut(busy, &WaitingWidget::sgnUnNormalExit);

    // The wall refuses the edited list: the operator is told at once, not after the busy dialog's time.
    QVERIFY(m_site->Site().Site()->RefuseNextWallChange(VideoWallSite::kControllerSerial));
    m_log.Clear();
    QVERIFY(Table()->setData(Table()->index(1, 4), 25, Qt::EditRole));
    QVERIFY(!busy->IsWaiting());
    QCOMPARE(timedOut.count(), 0);
    QCOMPARE(m_log.Last(MeridLogic::EventVideoWallWindowTourListSet).result, 1);
    QTRY_VERIFY2(NoticeTexts().contains(QStringLiteral("Failed to bind source!")), qPrintable(NoticeTexts().join('|')));

    // The table shows what the wall still tours, and the client's record keeps it.
    QTRY_COMPARE(Table()->data(Table()->index(1, 4)).toString(), QStringLiteral("10s"));
    QCOMPARE(Table()->rowCount(), 3);
    const Sources kept = RecordOf(window);
    QCOMPARE(kept.size(), size_t(3));
    QCOMPARE(kept[1].iStayTime, 10);

    // A row deleted then sends the other two, not an empty window.
    m_log.Clear();
    emit Ui()->m_pCameraSourceView->SignalDelBtnClicked(0);
    QTRY_COMPARE(m_log.Count(MeridLogic::EventVideoWallWindowTourListSet), 1);
    QCOMPARE(m_log.Count(MeridLogic::EventVideoWallWindowSourceBound), 0);
    const WallEventLog::Entry sent = m_log.Last(MeridLogic::EventVideoWallWindowTourListSet);
    QCOMPARE(sent.result, 0);
    QCOMPARE(sent.sources.size(), size_t(2));
    QCOMPARE(sent.sources[0].iChannel, 1);
    QTRY_COMPARE(RecordOf(window).size(), size_t(2));

    // A window of one source, whose edit goes out as one bound source: refused alike.
    QVERIFY(GiveTour(window, {VideoWallSite::CameraSource(3)}));
    QVERIFY(m_site->Site().Site()->RefuseNextWallChange(VideoWallSite::kControllerSerial));
    m_log.Clear();
    QVERIFY(Table()->setData(Table()->index(0, 5), QStringLiteral("Assist Stream1"), Qt::EditRole));
    QCOMPARE(timedOut.count(), 0);
    QCOMPARE(m_log.Last(MeridLogic::EventVideoWallWindowSourceBound).result, 1);
    QTRY_COMPARE(Table()->data(Table()->index(0, 5)).toString(), QStringLiteral("Main Stream"));
    QCOMPARE(RecordOf(window).size(), size_t(1));
    QCOMPARE(RecordOf(window).front().iChannel, 3);
}

void TestWindowTours::aLateAnswerOfAnotherWallChangesNothing()
{
    const int64_t decoder = m_site->Decoder();
    QVERIFY(WallPageDriving::OpenOnWall(*m_site, m_page, decoder, 4));
    const int decoderScreen = Canvas()->FindScreenIndex(QStringLiteral("1"));
    QTRY_VERIFY(Canvas()->GetWindowCount(decoderScreen) > 0);
    const int decoderWindow = Canvas()->GetWindowUserData(decoderScreen, 0).toInt();

    // The operator goes over to the controller's wall and its window's tour.
    QVERIFY(WallPageDriving::ClickWallOf(m_page.get(), m_site->Controller()));
    QVERIFY(WallPageDriving::CanvasShows(m_page.get(), m_site->Controller(), 3));
    const int window = OpenTwoWindows().first;
    QVERIFY(window >= 0);
    QVERIFY(GiveTour(window, {VideoWallSite::CameraSource(0), VideoWallSite::CameraSource(1),
                              VideoWallSite::CameraSource(2)}));

    // Answers about the decoder's window come late: a report and a bound list.
    QSignalSpy reported(Canvas(), &VideoWallOperateWidget::SignalSendDataToTableView);
    QSignalSpy bound(Canvas(), &VideoWallOperateWidget::SignalWndSourceTableView);
    m_site->Module()->GetWindowSourceList(decoder, "1", decoderWindow);
    m_site->Module()->SetWindowSourceList(decoder, "1", decoderWindow,
                                          {VideoWallSite::CameraSource(3), VideoWallSite::CameraSource(0)});
    QTRY_VERIFY(reported.count() >= 1 && bound.count() >= 1);
    QCoreApplication::processEvents();
    QCOMPARE(Table()->rowCount(), 3);
    QCOMPARE(Table()->GetSource(0).iChannel, 0);

    // The next delete sends the selected window's other two sources.
    m_log.Clear();
    emit Ui()->m_pCameraSourceView->SignalDelBtnClicked(0);
    QTRY_COMPARE(m_log.Count(MeridLogic::EventVideoWallWindowTourListSet), 1);
    QCOMPARE(m_log.Count(MeridLogic::EventVideoWallWindowSourceBound), 0);
    const WallEventLog::Entry sent = m_log.Last(MeridLogic::EventVideoWallWindowTourListSet);
    QCOMPARE(sent.window, window);
    QCOMPARE(sent.sources.size(), size_t(2));
    QCOMPARE(Table()->rowCount(), 2);
}

QTEST_MAIN(TestWindowTours)
#include "tst_windowtours.moc"

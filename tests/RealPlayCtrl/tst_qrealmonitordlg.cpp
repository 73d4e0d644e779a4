// The live-view page over the simulated site: what it builds and registers, how it lays out its right bar
// and video area, its mouse-PTZ arithmetic and splits, that it closes its streams when it goes, and that
// the module factory and the restore of the last run give the Live View tab a page.

#include <memory>

#include <QtTest>

#include "RealPlayCtrl/crealplaycommand.h"
#include "RealPlayCtrl/qpreviewtoolbar.h"
#include "RealPlayCtrl/qrealmonitordlg.h"
#include "RealPlayCtrl/qrealplayctrlwithpagebar.h"
#include "RealPlayCtrl/qrealrightbar.h"
#include "RealPlayCtrl/qslicebar.h"
#include "RealPlayCtrl/taskplanplayerforreal.h"
#include "RealPlayCtrl/taskplanschememanager.h"
#include "RealPlayCtrl/timedplanplayerforreal.h"
#include "View/Common/qtaluievent.h"
#include "View/MainForm/openstartwindows.h"
#include "View/MainForm/qcontainmanager.h"
#include "View/MainForm/qrecoversubwnd.h"
#include "View/MainForm/qsinglemaindlg.h"
#include "View/MainForm/qtalhomepage.h"
#include "View/MainForm/qtaltoolbar.h"
#include "View/wndsplitconfig.h"
#include "liveapploan.h"
#include "liveplayfixture.h"
#include "taskschemefixture.h"
#include "support/korvanetestenv.h"

// Each test gets its own program folder, a logged-in simulated site and a loan that lends the
// application its split and plan stores. Some tests build the page directly and attach the bars
// themselves; the last two let the main window's module factory or the restore code create it
// inside tabs. Results are read from the page's parts and from the number of open stream sessions.
// A plan has to be stored before the page that should find it is created, and a main window made
// by a test is taken down before cleanup() removes the fixtures.
class TestQRealMonitorDlg : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void buildsItsParts();
    void layout_data();
    void layout();
    void mousePtzDirection_data();
    void mousePtzDirection();
    void splitByWindowCount();
    void toolBarAndPlanPlayersAreWired();
    void destroyingAPageClosesItsStreams();
    void moduleFactoryGivesLiveViewTabsAPage();
    void restoreBringsBackSplitAndChannels();

private:
    // Each fixture builds on the one before: the loan is given the live fixture and the
    // environment's program folder.
    std::unique_ptr<KorvaneTestEnv> m_env;
    std::unique_ptr<LivePlayFixture> m_live;
    std::unique_ptr<LiveAppLoan> m_loan;

    // One monitor plan in the store: a tour of channel 1 of the recorder in one window.
    void StoreOnePlan()
    {
        const QString task = TaskSchemeXml::Task(QStringLiteral("Gate"), 1, 10,
                                                 {TaskSchemeXml::Channel(LivePlayFixture::Channel(1))});
        const QString path = TaskSchemeFixture::Path();
        QVERIFY(TestFiles::WriteAll(path, TaskSchemeXml::Scheme({TaskSchemeXml::Plan(QStringLiteral("Tour"), {task})})));
        QCOMPARE(m_loan->Plans()->LoadScheme(QFile::encodeName(path).constData()), 0);
    }
};

void TestQRealMonitorDlg::init()
{
    m_env.reset(new KorvaneTestEnv);
    m_env->UseAsProgramFolder();
    m_live.reset(new LivePlayFixture);
    QVERIFY(m_live->site.Loaded());
    m_live->LogIn(true);
    m_loan.reset(new LiveAppLoan(*m_live, LiveAppLoan::SplitStore | LiveAppLoan::PlanStore, m_env->ProgramDir()));
    QVERIFY(m_loan->Loaded());
}

void TestQRealMonitorDlg::cleanup()
{
    // Reverse order of creation, so the loan goes while the live fixture and the environment it
    // was built from still exist.
    m_loan.reset();
    m_live.reset();
    m_env.reset();
}

void TestQRealMonitorDlg::buildsItsParts()
{
    QRealMonitorDlg page(nullptr);
    QRealPlayCtrlWithPageBar* video = page.GetPlayCtrl();
    QVERIFY(video != nullptr);
    QCOMPARE(video->parentWidget(), &page);
    QVERIFY(page.GetSliceBar() != nullptr);
    QCOMPARE(video->GetPageBar(), page.GetSliceBar());
    QCOMPARE(page.GetSliceBar()->parentWidget(), video);
    QVERIFY(page.GetRealPlayCommand() != nullptr);
    QVERIFY(page.GetRightBar() == nullptr);
    QVERIFY(page.GetPreviewToolBar() == nullptr);
    QVERIFY(!page.IsEmbedded());
    QVERIFY(!page.IsFullScreen());
    QCOMPARE(page.GetFishLinkCtrlMode(), 1);
    QCOMPARE(page.GetPlanPosition(), -1);
    // The video area finds the page as the live-view page it reports to.
    QCOMPARE(dynamic_cast<ILiveViewPage*>(video->parent()), static_cast<ILiveViewPage*>(&page));

    // The plan store tells the page of a change; the page hears it as its own signal.
    QSignalSpy planChanges(&page, &QRealMonitorDlg::sgnOnMonitorPlanChange);
    // Called through the listener interface, the way a plan store that knows only this interface
    // would do it.
    static_cast<IMonitorPlanListener&>(page).OnMonitorPlanChange();
    QCOMPARE(planChanges.count(), 1);

    page.SetRightBar(nullptr);
    QVERIFY(page.GetRightBar() == nullptr);
    QSignalSpy modes(&page, &QRealMonitorDlg::sgnFiskLinkCtrlModeChange);
    // The page starts in mode 1, so 0 is a real change and gives one signal.
    page.SetFishLinkCtrlMode(0);
    QCOMPARE(page.GetFishLinkCtrlMode(), 0);
    QCOMPARE(modes.count(), 1);
}

void TestQRealMonitorDlg::layout_data()
{
    QTest::addColumn<int>("kind"); // 0 module page with right bar, 1 embedded page, 2 page alone
    QTest::addColumn<QRect>("rightBar");
    QTest::addColumn<QRect>("video");
    QTest::addColumn<QRect>("toolBar");
    // The sizes are for a page of 1000 x 700. The right bar takes the first 198 pixels over the
    // full height, and the video starts where it ends. The toolbar's 50 pixels begin at 649,
    // directly under the video.
    QTest::newRow("module page") << 0 << QRect(0, 0, 198, 700) << QRect(198, 0, 800, 649)
                                 << QRect(198, 649, 801, 50);
    QTest::newRow("embedded page") << 1 << QRect(0, 0, 198, 700) << QRect(198, 0, 800, 700) << QRect();
    // Without a toolbar the video still ends at 649; only the embedded page lets it use the full
    // 700.
    QTest::newRow("no right bar") << 2 << QRect() << QRect(0, 0, 800, 649) << QRect();
}

void TestQRealMonitorDlg::layout()
{
    QFETCH(int, kind);
    QFETCH(QRect, rightBar);
    QFETCH(QRect, video);
    QFETCH(QRect, toolBar);
    QRealMonitorDlg page(nullptr);
    if (kind == 0) {
        page.SetRightBar(new QRealRightBar(&page));
        // Creating the right bar through the page itself is what makes the page count as embedded.
        // Bars handed in from outside, as above, do not.
        page.SetPreviewToolBar(new QPreviewToolBar(&page));
    } else if (kind == 1)
        page.CreateRightBar();
    QCOMPARE(page.IsEmbedded(), kind == 1);
    page.resize(1000, 700);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    if (kind == 2) {
        QVERIFY(page.GetRightBar() == nullptr);
    } else {
        QVERIFY(page.GetRightBar() != nullptr);
        QCOMPARE(page.GetRightBar()->geometry(), rightBar);
    }
    QCOMPARE(page.GetPlayCtrl()->geometry(), video);
    // An empty rectangle is invalid and marks the rows whose page has no toolbar to check.
    if (toolBar.isValid())
        QCOMPARE(page.GetPreviewToolBar()->geometry(), toolBar);
}

void TestQRealMonitorDlg::mousePtzDirection_data()
{
    QTest::addColumn<QSize>("window");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QPoint>("current");
    QTest::addColumn<QPoint>("first");
    QTest::addColumn<QPoint>("second");
    QTest::addColumn<bool>("anyMode");
    QTest::addColumn<int>("direction");
    QTest::addColumn<int>("speed");
    const QSize w(400, 300);
    // Directions are 0 up, 1 down, 2 left and 3 right. The results fit a speed of the longer
    // distance divided by an eighth of that window side, plus one: 100 pixels left with 400 / 8 =
    // 50 gives 100 / 50 + 1 = 3.
    QTest::newRow("mode 3 left") << w << 3 << QPoint(100, 160) << QPoint(200, 150) << QPoint() << false << 2 << 3;
    QTest::newRow("mode 3 up") << w << 3 << QPoint(205, 40) << QPoint(200, 150) << QPoint() << false << 0 << 3;
    // Shows that the eighth is a whole number: 300 / 8 becomes 37, and 149 / 37 + 1 = 5. With 37.5
    // the result would be 4.
    QTest::newRow("mode 3 down right") << w << 3 << QPoint(210, 299) << QPoint(200, 150) << QPoint() << false << 1
                                       << 5;
    // In a window 400 wide the last column is 399, so x = 400 is already outside. A stop is
    // reported as direction 3 with speed 0, so the speed has to be looked at to tell it from a
    // move to the right.
    QTest::newRow("mode 3 outside") << w << 3 << QPoint(400, 10) << QPoint(200, 150) << QPoint() << false << 3 << 0;
    QTest::newRow("mode 0 stops") << w << 0 << QPoint(10, 10) << QPoint(200, 150) << QPoint() << false << 3 << 0;
    // Modes 1 and 2 measure from the first point to the second and leave the current position
    // aside. With no distance at all the answer is left at the lowest speed, 1.
    QTest::newRow("mode 1 tie is left") << w << 1 << QPoint() << QPoint(10, 10) << QPoint(10, 10) << false << 2 << 1;
    QTest::newRow("mode 2 right") << w << 2 << QPoint() << QPoint(10, 10) << QPoint(210, 20) << false << 3 << 5;
    QTest::newRow("mode 1 up") << w << 1 << QPoint() << QPoint(10, 200) << QPoint(12, 50) << false << 0 << 5;
    QTest::newRow("mode 5 without anyMode") << w << 5 << QPoint() << QPoint(10, 10) << QPoint(210, 20) << false << 3
                                            << 0;
    // The mode is accepted only because anyMode is set. 290 / 37 + 1 = 8 is the highest speed in
    // these rows.
    QTest::newRow("mode 5 with anyMode") << w << 5 << QPoint() << QPoint(10, 10) << QPoint(10, 300) << true << 1
                                         << 8;
    // An eighth of 7 pixels is 0 in whole numbers and cannot be divided by. The whole window is
    // refused, although the distance in height would be large enough.
    QTest::newRow("window under 8 pixels") << QSize(7, 300) << 3 << QPoint(1, 1) << QPoint(5, 150) << QPoint()
                                           << false << 3 << 0;
    QTest::newRow("empty window") << QSize(0, 0) << 1 << QPoint() << QPoint(0, 0) << QPoint(5, 5) << false << 3 << 0;
}

void TestQRealMonitorDlg::mousePtzDirection()
{
    QFETCH(QSize, window);
    QFETCH(int, mode);
    QFETCH(QPoint, current);
    QFETCH(QPoint, first);
    QFETCH(QPoint, second);
    QFETCH(bool, anyMode);
    QFETCH(int, direction);
    QFETCH(int, speed);
    // No row expects -1, so a result that the function left unset would fail the comparison.
    int gotDirection = -1;
    int gotSpeed = -1;
    QRealMonitorDlg::GetMousePtzDirection(window.width(), window.height(), current.x(), current.y(), gotDirection,
                                          gotSpeed, mode, first.x(), first.y(), second.x(), second.y(), anyMode);
    QCOMPARE(gotDirection, direction);
    QCOMPARE(gotSpeed, speed);
}

void TestQRealMonitorDlg::splitByWindowCount()
{
    QRealMonitorDlg page(nullptr);
    QRealPlayCtrl* video = page.GetPlayCtrl();
    page.SetSplitByWindowCount(9);
    QCOMPARE(video->GetWndCount(), 9);
    // There is no layout with 7 windows, so the page keeps the 9 it had.
    page.SetSplitByWindowCount(7);
    QCOMPARE(video->GetWndCount(), 9);
    page.SetSplitByWindowCount(13);
    QCOMPARE(video->GetWndCount(), 13);
    SplitInfo_t split;
    QCOMPARE(video->GetSplitInfo(&split), 0);
    // The 13-window layout is entry 5 of the store's normal splits, so the control must report the
    // same count as that entry.
    QCOMPARE(split.count, m_loan->Splits()->normalSplits[5].count);
}

void TestQRealMonitorDlg::toolBarAndPlanPlayersAreWired()
{
    // Without plans the plan position stays -1 and the timed-plan switch is not offered.
    {
        QRealMonitorDlg page(nullptr);
        auto* toolBar = new QPreviewToolBar(&page);
        auto* timedSwitch = toolBar->findChild<QWidget*>(QStringLiteral("wndTimedTaskPlan"));
        QVERIFY(timedSwitch != nullptr);
        // The switch is made available first, so that finding it hidden below shows what attaching
        // the toolbar to a page without plans did. The page is never shown in this block, hence
        // isHidden().
        toolBar->OnTimedPlayEmpty(false);
        QVERIFY(!timedSwitch->isHidden());
        page.SetPreviewToolBar(toolBar);
        QCOMPARE(page.GetPreviewToolBar(), toolBar);
        QCOMPARE(page.GetPlanPosition(), -1);
        QVERIFY(timedSwitch->isHidden());
        // A null toolbar is ignored, and the one already attached stays.
        page.SetPreviewToolBar(nullptr);
        QCOMPARE(page.GetPreviewToolBar(), toolBar);
    }

    StoreOnePlan();
    QRealMonitorDlg page(nullptr);
    TaskPlanPlayerForReal* tour = page.GetTaskPlanPlayer();
    TimedPlanPlayerForReal* timed = page.GetTimedPlanPlayer();
    QVERIFY(tour != nullptr && timed != nullptr);
    QCOMPARE(tour->parent(), &page);
    QCOMPARE(timed->parent(), &page);
    QCOMPARE(timed->GetPartner(), tour);
    page.SetRightBar(new QRealRightBar(&page));
    auto* toolBar = new QPreviewToolBar(&page);
    page.SetPreviewToolBar(toolBar);
    // With one plan stored, attaching the toolbar moves the plan position from -1 to the first
    // plan.
    QCOMPARE(page.GetPlanPosition(), 0);

    // The timed-plan switch drives the timed player.
    emit toolBar->SignalTimedTaskPlanEnabl(true);
    QVERIFY(timed->IsOn());
    emit toolBar->SignalTimedTaskPlanEnabl(false);
    QVERIFY(!timed->IsOn());

    // Full screen from the toolbar, and back.
    page.resize(1000, 700);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    emit toolBar->sgnOnFullScreen();
    QVERIFY(page.IsFullScreen());
    // The same signal both enters and leaves full screen, depending on the state the page is in.
    emit toolBar->sgnOnFullScreen();
    QVERIFY(!page.IsFullScreen());

    // A tour the page cannot run puts the toolbar's tour buttons back.
    toolBar->OnTourStart();
    emit page.sgnOnNoTour();
    QVERIFY(!toolBar->IsTouring());

    // The page bar's page is the toolbar's, and close all leaves the toolbar's page mode.
    emit page.GetSliceBar()->sgnSliceCurrentWndPage(2);
    QCOMPARE(toolBar->GetCurrentPage(), 2);
    // 16 cameras at 4 per page give four pages; with a single page there would be no slice bar to
    // leave.
    toolBar->SetPageCount(4, 16);
    toolBar->SetSliceMode(true);
    QVERIFY(toolBar->IsSliceMode());
    page.ResetPtzStateAndPageMode();
    QVERIFY(!toolBar->IsSliceMode());
}

void TestQRealMonitorDlg::destroyingAPageClosesItsStreams()
{
    // Created with new so that the test decides when it is destroyed, while the stream component
    // is still there to be asked.
    auto* page = new QRealMonitorDlg(nullptr);
    page->SetRightBar(new QRealRightBar(page));
    page->resize(1000, 700);
    page->show();
    QVERIFY(QTest::qWaitForWindowExposed(page));
    page->SetSplitByWindowCount(4);
    QRealPlayCtrl* video = page->GetPlayCtrl();
    LivePlayFixture::Play(video, 0, LivePlayFixture::Channel(2));
    LivePlayFixture::Play(video, 3, LivePlayFixture::Channel(5));
    QTRY_COMPARE(LivePlayFixture::ChannelShown(video, 0), 2);
    QTRY_COMPARE(LivePlayFixture::ChannelShown(video, 3), 5);
    QCOMPARE(m_live->stream->GetSessionCount(), 2);
    delete page;
    // No event loop runs between the delete and this check, so the sessions must be closed during
    // destruction and not by a queued call.
    QCOMPARE(m_live->stream->GetSessionCount(), 0);
}

void TestQRealMonitorDlg::moduleFactoryGivesLiveViewTabsAPage()
{
    // Stored before the tabs are opened, because each page is expected to stand on plan position
    // 0.
    StoreOnePlan();
    QContainManager* manager = QContainManager::GetInstance();
    TalClientApp().m_pContainManager = manager;
    manager->NewMainDlg(false);
    QTalHomePage::CreateHomePageHolder();
    auto* window = qobject_cast<QSingleMainDlg*>(TalClientApp().m_pMainWnd);
    QVERIFY(window != nullptr);
    for (int i = 0; i < 4; ++i)
        TalClientApp().m_pHomePage->OpenModule(REALPLAY_MODULE, window, false);
    // Opening the module four times must give four separate tabs instead of returning to the first
    // one.
    const QList<TabItemInfo> tabs = window->GetToolBar()->GetTabs();
    QCOMPARE(tabs.size(), 4);
    for (const TabItemInfo& tab : tabs) {
        auto* page = qobject_cast<QRealMonitorDlg*>(tab.moduleWidget);
        QVERIFY(page != nullptr);
        QVERIFY(page->GetRightBar() != nullptr);
        QCOMPARE(page->GetRightBar()->parentWidget(), page);
        QVERIFY(page->GetPreviewToolBar() != nullptr);
        QCOMPARE(page->GetPreviewToolBar()->parentWidget(), page);
        QCOMPARE(page->GetPlanPosition(), 0);
    }

    // The tour hot key starts the current Live View tab's tour through its toolbar, and stops it again.
    TabItemInfo current;
    QCOMPARE(window->GetToolBar()->GetCurrentTab(current), 0);
    auto* currentPage = qobject_cast<QRealMonitorDlg*>(current.moduleWidget);
    QVERIFY(currentPage != nullptr);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    // Hot keys go to the active window, so the key press has to wait until this one is active.
    QApplication::setActiveWindow(window);
    QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(window));
    const QKeySequence tourKey = window->GetToolBar()->GetHotKey(5);
    QVERIFY(!tourKey.isEmpty());
    const auto pressTourKey = [&] {
        // The sequence holds key and modifiers in one number, while keyClick() wants them apart.
        // For Ctrl+T the first mask leaves T and the second leaves Ctrl.
        QTest::keyClick(window, Qt::Key(tourKey[0] & ~Qt::KeyboardModifierMask),
                        Qt::KeyboardModifiers(tourKey[0] & Qt::KeyboardModifierMask));
    };
    pressTourKey();
    QVERIFY(currentPage->GetPreviewToolBar()->IsTouring());
    pressTourKey();
    QVERIFY(!currentPage->GetPreviewToolBar()->IsTouring());
    // A moved window re-places the pages' windows; nothing breaks on it.
    window->move(window->pos() + QPoint(10, 10));

    // The window goes first, with its pages and their streams, then the home page and the manager.
    // The application's pointers are cleared so that the next test does not find the old objects.
    delete window;
    QTalClientApp& app = TalClientApp();
    delete app.m_pHomePage;
    app.m_pHomePage = nullptr;
    QContainManager::DestroyInstance();
    app.m_pContainManager = nullptr;
    app.m_pMainWnd = nullptr;
}

void TestQRealMonitorDlg::restoreBringsBackSplitAndChannels()
{
    QContainManager* manager = QContainManager::GetInstance();
    TalClientApp().m_pContainManager = manager;
    manager->NewMainDlg(false);
    QTalHomePage::CreateHomePageHolder();
    auto* window = qobject_cast<QSingleMainDlg*>(TalClientApp().m_pMainWnd);
    QVERIFY(window != nullptr);

    QRecoverSubWndReal record(0, REALPLAY_MODULE, "QRecoverSubWndReal", true);
    record.splitInfo = m_loan->Splits()->normalSplits[1]; // four windows
    record.wndScaleTypes[2] = 1;
    RecoverChannelInfo channel;
    channel.channelId = LivePlayFixture::Channel(7);
    channel.streamType = 1;
    // The key is the window's position, so the channel belongs in window 2, the third of four, the
    // same one that was given scale type 1.
    record.openChannelMap.insert(2, channel);
    RestoreRealPlay(window, &record);

    const QList<TabItemInfo> tabs = window->GetToolBar()->GetTabs();
    QCOMPARE(tabs.size(), 1);
    auto* page = qobject_cast<QRealMonitorDlg*>(tabs.first().moduleWidget);
    QVERIFY(page != nullptr);
    QRealPlayCtrl* video = page->GetPlayCtrl();
    QCOMPARE(video->GetWndCount(), 4);
    int scale = -1;
    QCOMPARE(video->GetWndScaleType(2, &scale), 0);
    QCOMPARE(scale, 1);
    // The channel id must be in place as soon as the restore returns. Only the playing state below
    // may take a while, as the stream has to open first.
    QCOMPARE(LivePlayFixture::Record(video, 2).strCameraId, LivePlayFixture::Channel(7).toStdString());
    QTRY_COMPARE(LivePlayFixture::Record(video, 2).nState, 1);

    // A tab that was touring starts its tour again through its toolbar.
    StoreOnePlan();
    QRecoverSubWndReal touring(1, REALPLAY_MODULE, "QRecoverSubWndReal", false);
    touring.isTourRunning = true;
    RestoreRealPlay(window, &touring);
    QCOMPARE(window->GetToolBar()->GetTabs().size(), 2);
    QRealMonitorDlg* touringPage = nullptr;
    for (const TabItemInfo& tab : window->GetToolBar()->GetTabs()) {
        // The tab that does not hold the first page is the newly restored one, whatever the order
        // of the tabs.
        if (tab.moduleWidget != page)
            touringPage = qobject_cast<QRealMonitorDlg*>(tab.moduleWidget);
    }
    QVERIFY(touringPage != nullptr);
    QVERIFY(touringPage->GetPreviewToolBar()->IsTouring());

    delete window;
    QTalClientApp& app = TalClientApp();
    delete app.m_pHomePage;
    app.m_pHomePage = nullptr;
    QContainManager::DestroyInstance();
    app.m_pContainManager = nullptr;
    app.m_pMainWnd = nullptr;
    // Closing the window must also have closed the session of the restored channel, again without
    // waiting for events.
    QCOMPARE(m_live->stream->GetSessionCount(), 0);
}

QTEST_MAIN(TestQRealMonitorDlg)
#include "tst_qrealmonitordlg.moc"

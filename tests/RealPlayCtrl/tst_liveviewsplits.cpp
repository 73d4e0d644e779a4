// The live-view page's splits, scales, tours and layout record over the simulated site, and its page bar:
// how many page buttons it shows, where, and how the arrows and buttons page through them.

#include <memory>

#include <QtTest>

#include "RealPlayCtrl/qrealmonitordlg.h"
#include "RealPlayCtrl/qrealplayctrlwithpagebar.h"
#include "RealPlayCtrl/qslicebar.h"
#include "RealPlayCtrl/taskplanschememanager.h"
#include "System/qsystem.h"
#include "View/Common/pixmapbuttonex.h"
#include "View/Common/qtaluievent.h"
#include "View/MainForm/qrecoversubwnd.h"
#include "View/wndsplitconfig.h"
#include "liveapploan.h"
#include "liveplayfixture.h"
#include "support/korvanetestenv.h"

// Tests the page bar on its own, then the page bar laid over the play control, and last the whole
// live page. The bar tests call UpdatePages, the arrows and the buttons, and check the page shown,
// the signal sent and the button positions. The page tests request splits, scales, tours and the
// layout record, and read the results from the play control or the filled record. init builds an
// environment, a logged-in site and an application loan for every run, and cleanup releases them.
class TestLiveViewSplits : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void pageCountFollowsWindows();
    void tenButtonsCentredAndPaged();
    void buttonsAndSelectionChooseThePage();
    void pageBarStaysOverTheGrid();
    void splitRequests_data();
    void splitRequests();
    void splitKeepsWhatStillFits();
    void scaleOfEveryWindow();
    void tourWithoutPlanIsRefused();
    void layoutRecord();

private:
    std::unique_ptr<KorvaneTestEnv> m_env;
    std::unique_ptr<LivePlayFixture> m_live;
    std::unique_ptr<LiveAppLoan> m_loan;
};

void TestLiveViewSplits::init()
{
    m_env.reset(new KorvaneTestEnv);
    m_env->UseAsProgramFolder();
    m_live.reset(new LivePlayFixture);
    QVERIFY(m_live->site.Loaded());
    m_live->LogIn(true);
    // Unlike a loan with the split store alone, this one also asks for the plan store, which the
    // tour test needs in order to look up a plan and later take the store away.
    m_loan.reset(new LiveAppLoan(*m_live, LiveAppLoan::SplitStore | LiveAppLoan::PlanStore, m_env->ProgramDir()));
    QVERIFY(m_loan->Loaded());
}

// Releases in the reverse order of init, since the loan was built on the fixture and on the
// environment's folder.
void TestLiveViewSplits::cleanup()
{
    m_loan.reset();
    m_live.reset();
    m_env.reset();
}

namespace {

// The page numbers of the visible buttons, left to right, with their x positions.
QList<QPair<int, int>> VisibleButtons(QSliceBar& bar)
{
    QList<QPair<int, int>> shown;
    for (int page = 0; page < QSliceBar::MaxPages; ++page) {
        PixmapButtonEx* button = bar.GetPageButton(page);
        // isHidden reads the button's own flag. isVisible would be false for every button of a bar
        // that is not on screen, and the check for an emptied bar would then pass whatever the
        // buttons did.
        if (!button->isHidden())
            shown.append({page, button->x()});
    }
    return shown;
}

} // namespace

void TestLiveViewSplits::pageCountFollowsWindows()
{
    QSliceBar bar;
    QSignalSpy pages(&bar, &QSliceBar::sgnSliceCurrentWndPage);
    // Accepted before any pages are counted, because a button for page 5 exists. It leaves a page
    // that the next update has to pull back.
    bar.SetCurrentPage(5);
    // The arguments are windows per page and windows in total. Nine windows at four a page need
    // three pages, so page 5 drops to the last one, 2, and that page is signalled.
    bar.UpdatePages(4, 9);
    QCOMPARE(bar.GetPageCount(), 3);
    QCOMPARE(bar.GetCurrentPage(), 2);
    QCOMPARE(pages.last().at(0).toInt(), 2);
    QVERIFY(bar.GetPageButton(2)->IsCheckedState());
    QVERIFY(!bar.GetPageButton(5)->IsCheckedState());

    bar.UpdatePages(16, 16);
    QCOMPARE(bar.GetPageCount(), 1);
    QCOMPARE(bar.GetCurrentPage(), 0);

    // Nothing to divide by: the bar empties instead.
    pages.clear();
    // Zero windows per page must not end in a division. The bar shows no buttons but still signals
    // page 0 once, so listeners are not left on an old page.
    bar.UpdatePages(0, 9);
    QCOMPARE(bar.GetPageCount(), 0);
    QCOMPARE(pages.count(), 1);
    QCOMPARE(pages.last().at(0).toInt(), 0);
    QVERIFY(VisibleButtons(bar).isEmpty());
    bar.UpdatePages(4, 0);
    QCOMPARE(bar.GetPageCount(), 0);
}

void TestLiveViewSplits::tenButtonsCentredAndPaged()
{
    QSliceBar bar;
    bar.resize(600, 60);
    bar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&bar));
    bar.UpdatePages(1, 25);
    QCOMPARE(bar.GetPageCount(), 25);
    QList<QPair<int, int>> shown = VisibleButtons(bar);
    QCOMPARE(shown.size(), 10);
    // Ten buttons 40 pixels apart take 400 of the 600 pixels, which leaves (600 - 400) / 2 = 80 on
    // the left.
    for (int i = 0; i < 10; ++i)
        QCOMPARE(shown.at(i), qMakePair(i, 80 + 40 * i));
    QCOMPARE(bar.GetPageButton(0)->text(), QStringLiteral("1"));

    // An arrow moves ten pages but stops at the ends. From 0 the right arrow goes to 10, then to
    // 15 instead of 20, since 25 - 10 = 15 still fills the bar. The left arrow goes to 5, then to
    // 0.
    bar.OnBtnRightClicked();
    QCOMPARE(bar.GetFirstVisiblePage(), 10);
    QCOMPARE(VisibleButtons(bar).first().first, 10);
    bar.OnBtnRightClicked();
    QCOMPARE(bar.GetFirstVisiblePage(), 15);
    shown = VisibleButtons(bar);
    QCOMPARE(shown.size(), 10);
    QCOMPARE(shown.last().first, 24);
    bar.OnBtnLeftClicked();
    QCOMPARE(bar.GetFirstVisiblePage(), 5);
    bar.OnBtnLeftClicked();
    QCOMPARE(bar.GetFirstVisiblePage(), 0);

    // Three pages sit in the middle of the bar.
    bar.UpdatePages(4, 9);
    QCOMPARE(bar.GetFirstVisiblePage(), 0);
    shown = VisibleButtons(bar);
    QCOMPARE(shown.size(), 3);
    QCOMPARE(shown.at(0).second, 240);
    QCOMPARE(shown.at(2).second, 320);
    // A wider bar moves them with its middle.
    bar.resize(800, 60);
    QCOMPARE(VisibleButtons(bar).at(0).second, 340);
}

void TestLiveViewSplits::buttonsAndSelectionChooseThePage()
{
    QSliceBar bar;
    bar.resize(600, 60);
    bar.UpdatePages(4, 16);
    bar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&bar));
    // The spy is attached after UpdatePages, so that the single signal counted below comes from
    // the click.
    QSignalSpy pages(&bar, &QSliceBar::sgnSliceCurrentWndPage);
    QTest::mouseClick(bar.GetPageButton(2), Qt::LeftButton);
    QCOMPARE(pages.count(), 1);
    QCOMPARE(pages.last().at(0).toInt(), 2);
    QCOMPARE(bar.GetCurrentPage(), 2);
    // Checks all four buttons, so a button left checked from an earlier page would fail the test.
    for (int page = 0; page < 4; ++page)
        QCOMPARE(bar.GetPageButton(page)->IsCheckedState(), page == 2);

    // Setting the page from code signals it and moves the checked state just as a click does.
    bar.SetCurrentPage(1);
    QCOMPARE(bar.GetCurrentPage(), 1);
    QCOMPARE(pages.last().at(0).toInt(), 1);
    QVERIFY(bar.GetPageButton(1)->IsCheckedState());
    QVERIFY(!bar.GetPageButton(2)->IsCheckedState());
    // Pages no button has are refused.
    pages.clear();
    bar.SetCurrentPage(-1);
    // MaxPages is the first index past the last button. Both refused calls must leave the page at
    // 1 and send no signal.
    bar.SetCurrentPage(QSliceBar::MaxPages);
    QCOMPARE(pages.count(), 0);
    QCOMPARE(bar.GetCurrentPage(), 1);
}

void TestLiveViewSplits::pageBarStaysOverTheGrid()
{
    QWidget host;
    host.resize(800, 600);
    auto* video = new QRealPlayCtrlWithPageBar(&host);
    video->setGeometry(100, 20, 640, 480);
    auto* bar = new QSliceBar;
    video->SetPageBar(bar);
    // The bar is a child of the play control and yet a window of its own, so its geometry is in
    // screen coordinates and Qt does not move it along with its parent.
    QCOMPARE(bar->parentWidget(), video);
    QVERIFY(bar->isWindow());
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    video->ShowSliceBar(true);
    QVERIFY(bar->isVisible());
    // The control is 480 high, so its last row is 479 and a bar 60 high starts at 419. The corner
    // is taken after the host is exposed, when its screen position is known.
    const QPoint corner = video->mapToGlobal(QPoint(0, 479 - 60));
    QTRY_COMPARE(bar->geometry(), QRect(corner, QSize(640, 60)));
    // The main window moves: the bar follows on the next tick.
    host.move(host.pos() + QPoint(30, 40));
    QTRY_COMPARE(bar->geometry().topLeft(), video->mapToGlobal(QPoint(0, 479 - 60)));
    // The bar follows the size as well: it takes the new width of 500 and starts at 299 - 60 =
    // 239.
    video->resize(500, 300);
    QTRY_COMPARE(bar->geometry(), QRect(video->mapToGlobal(QPoint(0, 299 - 60)), QSize(500, 60)));
    video->ShowSliceBar(false);
    QVERIFY(!bar->isVisible());
    // A null bar is ignored and the present one stays set.
    video->SetPageBar(nullptr);
    QCOMPARE(video->GetPageBar(), bar);
}

// Custom codes are the normal ones plus 100, and special codes start at 200. No accepted row ends
// with 16 windows, so a result of 16 proves that the request was ignored.
void TestLiveViewSplits::splitRequests_data()
{
    QTest::addColumn<int>("kind"); // 0 normal, 1 custom, 2 special
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("windows"); // after a 16-window start
    QTest::newRow("normal 0") << 0 << 0 << 1;
    QTest::newRow("normal 2") << 0 << 2 << 6;
    QTest::newRow("normal 11") << 0 << 11 << 64;
    QTest::newRow("normal 12 ignored") << 0 << 12 << 16;
    QTest::newRow("normal -1 ignored") << 0 << -1 << 16;
    QTest::newRow("custom 100") << 1 << 100 << 1;
    QTest::newRow("custom 102") << 1 << 102 << 6;
    QTest::newRow("custom 111") << 1 << 111 << 64;
    QTest::newRow("custom 99 ignored") << 1 << 99 << 16;
    QTest::newRow("custom 112 ignored") << 1 << 112 << 16;
    QTest::newRow("special 200") << 2 << 200 << 2;
    QTest::newRow("special 201") << 2 << 201 << 3;
    QTest::newRow("special 202") << 2 << 202 << 4;
    // A special request also takes a custom code: 101 is normal split 1, which has four windows.
    QTest::newRow("special 101 is custom 101") << 2 << 101 << 4;
    QTest::newRow("special 203 ignored") << 2 << 203 << 16;
}

// The page is never shown here, as the window count can be read without it.
void TestLiveViewSplits::splitRequests()
{
    QFETCH(int, kind);
    QFETCH(int, value);
    QFETCH(int, windows);
    QRealMonitorDlg page(nullptr);
    QRealPlayCtrl* video = page.GetPlayCtrl();
    // Sets the 16-window start explicitly and checks it, so the ignored rows do not depend on the
    // page's own default.
    page.OnNormalSplit(6);
    QCOMPARE(video->GetWndCount(), 16);
    if (kind == 0)
        page.OnNormalSplit(value);
    else if (kind == 1)
        page.OnCustomSplit(value);
    else
        page.OnSpecialSplit(value);
    QCOMPARE(video->GetWndCount(), windows);
}

void TestLiveViewSplits::splitKeepsWhatStillFits()
{
    QRealMonitorDlg page(nullptr);
    page.resize(1000, 700);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    QRealPlayCtrl* video = page.GetPlayCtrl();
    page.OnNormalSplit(6);
    // Windows 0 and 3 are the first and last that fit into four, so going from 16 to 4 windows
    // must keep both channels.
    LivePlayFixture::Play(video, 0, LivePlayFixture::Channel(1));
    LivePlayFixture::Play(video, 3, LivePlayFixture::Channel(4));
    page.OnNormalSplit(1);
    QCOMPARE(video->GetWndCount(), 4);
    QTRY_COMPARE(LivePlayFixture::ChannelShown(video, 0), 1);
    QTRY_COMPARE(LivePlayFixture::ChannelShown(video, 3), 4);
    // The bar's page goes back to the first page.
    QCOMPARE(page.GetSliceBar()->GetCurrentPage(), 0);
}

void TestLiveViewSplits::scaleOfEveryWindow()
{
    for (bool embedded : {false, true}) {
        QRealMonitorDlg page(nullptr);
        // The right bar is what makes the page embedded here. It is created before the page is
        // shown and before any scale is set.
        if (embedded)
            page.CreateRightBar();
        page.resize(1000, 700);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        QRealPlayCtrl* video = page.GetPlayCtrl();
        page.OnNormalSplit(1);
        LivePlayFixture::Play(video, 0, LivePlayFixture::Channel(2));
        page.OnScaleChanged(2);
        // Window 40 lies outside the four-window split, so the scale has to reach windows that are
        // not on show.
        for (int wnd : {0, 1, 3, 40}) {
            // Starts at -1, which matches no expected scale, so a call that leaves the value alone
            // fails the comparison.
            int scale = -1;
            QCOMPARE(video->GetWndScaleType(wnd, &scale), 0);
            // The embedded page's main window keeps the picture's own proportions.
            QCOMPARE(scale, embedded && wnd == 0 ? 0 : 2);
        }
        // With scale 0 the two kinds of page agree, so window 0 needs no exception here.
        page.OnScaleChanged(0);
        for (int wnd : {0, 1}) {
            int scale = -1;
            QCOMPARE(video->GetWndScaleType(wnd, &scale), 0);
            QCOMPARE(scale, 0);
        }
    }
}

// Each refusal sends sgnOnNoTour, but just the first, with no plan chosen, shows a message. The
// box count therefore stays at 1 while the signal count climbs to 3.
void TestLiveViewSplits::tourWithoutPlanIsRefused()
{
    QRealMonitorDlg page(nullptr);
    QSignalSpy refused(&page, &QRealMonitorDlg::sgnOnNoTour);

    page.OnTourStart();
    QCOMPARE(refused.count(), 1);
    QCOMPARE(m_live->login.env.Boxes().Shown().size(), 1);
    QCOMPARE(m_live->login.env.Boxes().Shown().last().title, QStringLiteral("Prompt"));
    QCOMPARE(m_live->login.env.Boxes().Shown().last().text, QStringLiteral("No monitor task plan has been created!"));
    QVERIFY(!page.IsTouring());

    // A chosen plan that the store does not hold, or no store at all: refused without a message.
    page.OnMonitorPlanChanged(3);
    // The position is kept as given, even though no such plan exists. The lookup fails later, when
    // the tour is started.
    QCOMPARE(page.GetPlanPosition(), 3);
    page.OnTourStart();
    QCOMPARE(refused.count(), 2);
    TalClientApp().m_pTaskPlanSchemeManager = nullptr;
    page.OnTourStart();
    QCOMPARE(refused.count(), 3);
    QCOMPARE(m_live->login.env.Boxes().Shown().size(), 1);
    QVERIFY(!page.IsTouring());
    // Stopping a tour that never started is allowed and leaves the page not touring.
    page.OnTourStop();
    QVERIFY(!page.IsTouring());
}

void TestLiveViewSplits::layoutRecord()
{
    QRealMonitorDlg page(nullptr);
    page.resize(1000, 700);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    QRealPlayCtrl* video = page.GetPlayCtrl();
    page.OnNormalSplit(1);
    LivePlayFixture::Play(video, 0, LivePlayFixture::Channel(3), 1);
    LivePlayFixture::Play(video, 2, LivePlayFixture::Channel(6), 2);
    page.OnScaleChanged(1);

    QRecoverSubWndReal record;
    // An entry for window 9, which the four-window split does not have. FillRecoverInfo must
    // replace the map's old contents instead of adding to them, or key 9 would turn up below.
    RecoverChannelInfo stale;
    stale.channelId = "stale";
    record.openChannelMap.insert(9, stale);
    page.FillRecoverInfo(record);
    QCOMPARE(record.splitInfo.count, 4);
    QCOMPARE(record.splitInfo.row, 2);
    for (int wnd = 0; wnd < 4; ++wnd)
        QCOMPARE(record.wndScaleTypes[wnd], 1);
    QVERIFY(!record.isTourRunning);
    // Windows 1 and 3 play nothing and get no entry, so the keys are window numbers and may have
    // gaps.
    QCOMPARE(record.openChannelMap.keys(), (QList<int>{0, 2}));
    QCOMPARE(record.openChannelMap.value(0).channelId, LivePlayFixture::Channel(3));
    QCOMPARE(record.openChannelMap.value(0).streamType, 1);
    QCOMPARE(record.openChannelMap.value(0).emapId, 0);
    QCOMPARE(record.openChannelMap.value(2).channelId, LivePlayFixture::Channel(6));
    QCOMPARE(record.openChannelMap.value(2).streamType, 2);

    // The main frame asks for it with code 106 only when the layout is brought back at the next start.
    SystemConfigInfo_t& config = QSystem::GetInstance()->m_SystemConfig;
    const SystemConfigInfo_t saved = config;
    QRecoverSubWndBase* answer = nullptr;
    config.InitialPage = 0;
    config.IsResumePre = false;
    // With IsResumePre off the page leaves the pointer alone, so it is still null afterwards.
    SendUIEvent<UIEVENT_RECOVER_RECORD>(&page, 2, &answer);
    QVERIFY(answer == nullptr);
    config.IsResumePre = true;
    SendUIEvent<UIEVENT_RECOVER_RECORD>(&page, 2, &answer);
    config = saved;
    QVERIFY(answer != nullptr);
    // The page allocates the record and the caller must delete it. Taking ownership before the
    // cast frees it even if a later check ends the test.
    std::unique_ptr<QRecoverSubWndBase> owned(answer);
    auto* real = dynamic_cast<QRecoverSubWndReal*>(answer);
    QVERIFY(real != nullptr);
    QCOMPARE(real->className, QByteArray("QRecoverSubWndReal"));
    // The tab position is the 2 sent with the event.
    QCOMPARE(real->tabPos, 2);
    QCOMPARE(real->moduleIndex, 0);
    QVERIFY(real->isActive);
    QCOMPARE(real->openChannelMap.size(), 2);
}

// This test is a program of its own, with its own main and moc file.
QTEST_MAIN(TestLiveViewSplits)
#include "tst_liveviewsplits.moc"

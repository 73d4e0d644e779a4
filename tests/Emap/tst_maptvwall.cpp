// The map's TV-wall dialog against the simulated site: the grid it chooses for the channel count, all
// channels of a page playing without overlay buttons, the page bar turning pages, and the close report.

#include <memory>

#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

#include "Emap/maptvwall.h"
#include "RealPlayCtrl/liveplayfixture.h"
#include "RealPlayCtrl/qrealplaybtns.h"
#include "RealPlayCtrl/qslicebar.h"
#include "View/Common/pixmapbuttonex.h"
#include "qtalclientapp.h"
#include "support/korvanetestenv.h"
#include "support/testfiles.h"

// Opens the wall with lists of different lengths and checks the grid, the sessions it opens and
// the way it closes. init() connects the application object to a simulated site with one online
// recorder, and every test then builds its wall as a local, so the wall is gone before cleanup()
// clears those pointers. Lists longer than the recorder's 16 channels repeat them, yet each window
// with a channel holds a session of its own. The number of open sessions therefore tells how many
// windows are playing, while the pictures tell which channel is where.
class TestMapTVWall : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void gridFollowsTheChannelCount_data();
    void gridFollowsTheChannelCount();
    void playsEveryChannelPageByPage();
    void closeButtonReportsAfterClosing();

private:
    // n channels of the recorder, numbered round its 16 channels.
    QList<QByteArray> Channels(int n) const;
    static QRealPlayCtrl* Ctrl(MapTVWall* wall) { return wall->GetRealPlayCtrl(); }

    std::unique_ptr<LivePlayFixture> m_live;
    qint64 m_recorder = -1;
};

void TestMapTVWall::init()
{
    m_live.reset(new LivePlayFixture);
    QVERIFY(m_live->site.Loaded());
    m_live->login.env.UseAsProgramFolder();
    m_live->LogIn(true);
    QVERIFY(LivePlayFixture::StartDeviceManager());
    TalClientApp().m_pRealStreamComponent = m_live->stream;
    TalClientApp().m_pRenderComponent = m_live->render;
    TalClientApp().m_pSdkEntity = m_live->login.entity;
    m_recorder = m_live->AddOnlineRecorder();
    QVERIFY(m_recorder >= 0);
}

void TestMapTVWall::cleanup()
{
    // The pointers are cleared before the fixture is torn down, so the application is not left
    // pointing at components that are going away.
    TalClientApp().m_pRealStreamComponent = nullptr;
    TalClientApp().m_pRenderComponent = nullptr;
    TalClientApp().m_pSdkEntity = nullptr;
    LivePlayFixture::TearDown(m_live);
}

QList<QByteArray> TestMapTVWall::Channels(int n) const
{
    QList<QByteArray> ids;
    for (int i = 0; i < n; ++i)
        ids << LivePlayFixture::Channel(i % 16, m_recorder);
    return ids;
}

// Each row expects the smallest grid of 1, 4, 6, 8, 9, 16 or 25 windows that holds the list, so 5
// channels get 6 windows and 10 get 16. An empty list still gets one window. From 26 on the grid
// stays at 25 and the page bar appears.
void TestMapTVWall::gridFollowsTheChannelCount_data()
{
    QTest::addColumn<int>("channels");
    QTest::addColumn<int>("windows");
    QTest::addColumn<bool>("pageBar");
    QTest::newRow("none") << 0 << 1 << false;
    QTest::newRow("1") << 1 << 1 << false;
    QTest::newRow("4") << 4 << 4 << false;
    QTest::newRow("5") << 5 << 6 << false;
    QTest::newRow("7") << 7 << 8 << false;
    QTest::newRow("9") << 9 << 9 << false;
    QTest::newRow("10") << 10 << 16 << false;
    QTest::newRow("17") << 17 << 25 << false;
    QTest::newRow("26") << 26 << 25 << true;
}

void TestMapTVWall::gridFollowsTheChannelCount()
{
    QFETCH(int, channels);
    QFETCH(int, windows);
    QFETCH(bool, pageBar);
    MapTVWall wall(Channels(channels));
    wall.show();
    QCOMPARE(wall.GetTitle(), QStringLiteral("TV Wall"));
    QCOMPARE(wall.GetWindowsPerPage(), windows);
    QCOMPARE(Ctrl(&wall)->GetWndCount(), windows);
    QCOMPARE(wall.GetSliceBar()->isVisible(), pageBar);
    // The bar has to be embedded in the dialog and not be a top-level window of its own.
    QCOMPARE(wall.GetSliceBar()->isWindow(), false);
    // The video area leaves 4 pixels at each side, 32 above and 78 - 32 = 46 below.
    QCOMPARE(Ctrl(&wall)->geometry(), QRect(4, 32, wall.width() - 8, wall.height() - 78));
    // Every window of the first page that has a channel opens it.
    QTRY_COMPARE(m_live->stream->GetSessionCount(), qMin(channels, windows));
}

void TestMapTVWall::playsEveryChannelPageByPage()
{
    MapTVWall wall(Channels(30));
    wall.show();
    QVERIFY(QTest::qWaitForWindowExposed(&wall));
    // 30 channels at 25 to a page make one full page and one of 5.
    QCOMPARE(wall.GetSliceBar()->GetPageCount(), 2);
    for (int wnd = 0; wnd < 25; ++wnd) {
        // Window 16 shows channel 0 again. The picture and the cleared message are waited for, and
        // the record is read only after both.
        QTRY_COMPARE(LivePlayFixture::ChannelShown(Ctrl(&wall), wnd), wnd % 16);
        QTRY_COMPARE(LivePlayFixture::Text(Ctrl(&wall), wnd), QString());
        QCOMPARE(LivePlayFixture::Record(Ctrl(&wall), wnd).nStreamType, 2);
    }
    qApp->setStyleSheet(QString::fromUtf8(TestFiles::ReadAll(QStringLiteral("./Skin/theme1/Tal_Style.css"))));
    QVERIFY(wall.grab().save(KorvaneTestEnv::ArtefactDir() + QStringLiteral("/emap_tvwall_page1.png")));

    // Resting on a playing window brings no overlay buttons.
    QVideoPlayDlg* area = Ctrl(&wall)->GetVideoPlayDlg();
    QRect window3;
    // The rectangle is in the video area's own coordinates, which is what mouseMove() on that area
    // expects.
    QVERIFY(area->GetWndGeometry(3, window3));
    QTest::mouseMove(area, window3.center());
    QRealPlayBtns* bar = area->GetPlayBtns();
    // Waiting until the bar has moved to window 3 proves that the hover was noticed. Without this,
    // the checks for missing buttons would pass before anything had happened.
    QTRY_COMPARE(bar->GetWnd(), 3);
    QVERIFY(bar->GetShowBtns().empty());
    for (int id = 0; id <= 42; ++id)
        QVERIFY(bar->GetBtn(id) == nullptr || !bar->GetBtn(id)->isVisible());

    // The second page: channels 25 to 29 in the first five windows, the rest empty.
    PixmapButtonEx* page2 = wall.GetSliceBar()->GetPageButton(1);
    QVERIFY(page2->isVisible());
    QTest::mouseClick(page2, Qt::LeftButton);
    for (int wnd = 0; wnd < 5; ++wnd) {
        // Windows 0 to 4 now show channels 9 to 13. On the first page they showed 0 to 4, so a
        // picture left over from it cannot satisfy the check.
        QTRY_COMPARE(LivePlayFixture::ChannelShown(Ctrl(&wall), wnd), (25 + wnd) % 16);
        QTRY_COMPARE(LivePlayFixture::Text(Ctrl(&wall), wnd), QString());
    }
    for (int wnd = 5; wnd < 25; ++wnd)
        QCOMPARE(LivePlayFixture::Record(Ctrl(&wall), wnd).nState, 0);
    // All 25 sessions of the first page have to be closed, leaving one for each of the five
    // channels here.
    QCOMPARE(m_live->stream->GetSessionCount(), 5);
    QVERIFY(wall.grab().save(KorvaneTestEnv::ArtefactDir() + QStringLiteral("/emap_tvwall_page2.png")));
    qApp->setStyleSheet(QString());

    // And back to the first page.
    QTest::mouseClick(wall.GetSliceBar()->GetPageButton(0), Qt::LeftButton);
    QTRY_COMPARE(m_live->stream->GetSessionCount(), 25);
    QTRY_COMPARE(LivePlayFixture::ChannelShown(Ctrl(&wall), 24), 24 % 16);
}

void TestMapTVWall::closeButtonReportsAfterClosing()
{
    MapTVWall wall(Channels(2));
    wall.show();
    QVERIFY(QTest::qWaitForWindowExposed(&wall));
    // Starts as true so that the last check fails unless the handler has run and found the wall
    // hidden.
    bool visibleWhenTold = true;
    int told = 0;
    connect(&wall, &MapTVWall::needClose, [&] {
        ++told;
        visibleWhenTold = wall.isVisible();
    });
    QTest::mouseClick(wall.findChild<QPushButton*>(QStringLiteral("LXDialogCloseButton")), Qt::LeftButton);
    QCOMPARE(told, 1);
    QVERIFY(!visibleWhenTold);
}

QTEST_MAIN(TestMapTVWall)
#include "tst_maptvwall.moc"

// The fisheye link window against the simulated site: its embedded page with the PTZ right bar shows the
// fisheye camera and its speed domes, follows the current speed dome and the link mode, and closes its
// windows when the operator closes it. Opened from the live view's right bar for a fisheye channel with a
// stored plan, it hands the plan to the render component once the fisheye picture runs; a rectangle drawn
// on the fisheye picture then turns the current speed dome alone onto the calibrated spot.

#include <memory>

#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QtTest>

#include "Fisheye/fishlinktestinput.h"
#include "Fisheye/qfisheyelinkdlg.h"
#include "Fisheye/qfishlinkcfgmanage.h"
#include "RealPlayCtrl/liveapploan.h"
#include "RealPlayCtrl/liveplayfixture.h"
#include "RealPlayCtrl/qrealmonitordlg.h"
#include "RealPlayCtrl/qrealplayctrlwithpagebar.h"
#include "RealPlayCtrl/qrealrightbar.h"
#include "RealPlayCtrl/realbarcommands.h"
#include "System/qsystem.h"
#include "View/Common/pixmapbuttonex.h"
#include "nexa/tiltorptz.h"
#include "sim/simptz.h"
#include "support/korvanetestenv.h"

namespace {

const std::string kDomeSerial = "KVSD0004";

// Where a dome looks, on the scale of a position query; false while no command reached it.
bool DomeAt(const std::string& serial, int channel, int* pan, int* tilt)
{
    Sim::PtzPosition position;
    if (!Sim::PtzDomes::Instance()->Position(serial, channel, &position))
        return false;
    Sim::PtzDomes::ToLocation(position, pan, tilt, nullptr);
    return true;
}

// Opens the link as live view does: the fisheye-link command of the live view's right bar on the channel.
// The dialog is the bar's; null when none opened.
QFisheyeLinkDlg* OpenFromRightBar(QRealMonitorDlg& live, const QByteArray& fisheyeChannel)
{
    auto* bar = new QRealRightBar(&live);
    live.SetRightBar(bar);
    live.resize(1000, 700);
    live.show();
    if (!QTest::qWaitForWindowExposed(&live))
        return nullptr;
    bar->DealChannelCommand(fisheyeChannel.constData(), REALBAR_COMMAND_FISHEYELINK);
    auto* dialog = qobject_cast<QFisheyeLinkDlg*>(bar->GetFishLinkWnd());
    if (dialog == nullptr || !QTest::qWaitForWindowExposed(dialog))
        return nullptr;
    return dialog;
}

} // namespace

class TestQFisheyeLinkDlg : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void opensFisheyeAndDomeIntoItsPage();
    void rectangleTurnsOnlyTheCurrentDome();
    void threeDomesAreShownBesideTheFisheye();

private:
    // Drags a rectangle on the dialog's window 0 around the point (surface pixels), as the operator does.
    static void DragRectangle(QRealPlayCtrl* video, const QPoint& centre, int half);

    std::unique_ptr<LivePlayFixture> m_live;
    std::unique_ptr<LiveAppLoan> m_loan;
    std::unique_ptr<QFishLinkCFGManage> m_fishLinks;
    Nexa::CPtzInstance m_ptzInstance;
    Nexa::IPtzComponent* m_ptz = nullptr;
};

void TestQFisheyeLinkDlg::init()
{
    m_live.reset(new LivePlayFixture);
    QVERIFY(m_live->site.Loaded());
    m_live->login.env.UseAsProgramFolder();
    m_live->LogIn(true);
    QVERIFY(LivePlayFixture::StartDeviceManager());
    m_loan.reset(new LiveAppLoan(*m_live, LiveAppLoan::SplitStore | LiveAppLoan::PlanStore | LiveAppLoan::TreeModels,
                                 m_live->login.env.ProgramDir()));
    QVERIFY(m_loan->Loaded());
    m_fishLinks.reset(new QFishLinkCFGManage);
    m_ptz = m_ptzInstance.CreateIPtzComponent();
    QCOMPARE(m_ptz->Init(m_live->login.entity), 0);
    QTalClientApp& app = TalClientApp();
    app.m_pFishLinkCFGManage = m_fishLinks.get();
    app.m_pPtzComponent = m_ptz;
    Sim::PtzDomes::Instance()->Reset();
}

void TestQFisheyeLinkDlg::cleanup()
{
    QTalClientApp& app = TalClientApp();
    app.m_pFishLinkCFGManage = nullptr;
    app.m_pPtzComponent = nullptr;
    m_fishLinks.reset();
    m_ptz->UnInit();
    m_loan.reset();
    LivePlayFixture::TearDown(m_live);
    Sim::PtzDomes::Instance()->Reset();
}

void TestQFisheyeLinkDlg::DragRectangle(QRealPlayCtrl* video, const QPoint& centre, int half)
{
    QSinglePlayMnger* pane = video->GetVideoPlayDlg()->GetVideoWindow()->GetPane(0);
    QWidget* surface = LivePlayFixture::Surface(video, 0);
    auto at = [&](const QPoint& p) { return pane->mapFromGlobal(surface->mapToGlobal(p)); };
    const QPoint from = centre - QPoint(half, half);
    const QPoint to = centre + QPoint(half, half);
    SendMouse(pane, QEvent::MouseButtonPress, at(from), Qt::LeftButton, Qt::LeftButton);
    SendMouse(pane, QEvent::MouseMove, at((from + to) / 2), Qt::NoButton, Qt::LeftButton);
    SendMouse(pane, QEvent::MouseMove, at(to), Qt::NoButton, Qt::LeftButton);
    SendMouse(pane, QEvent::MouseButtonRelease, at(to), Qt::LeftButton, Qt::NoButton);
}

void TestQFisheyeLinkDlg::opensFisheyeAndDomeIntoItsPage()
{
    const qint64 fisheye = m_live->AddOnlineDevice("Hall Fisheye", "192.168.1.67", "KVFE0005", 1);
    const qint64 dome = m_live->AddOnlineDevice("Parking Speed Dome", "192.168.1.66", "KVSD0004", 1);
    QVERIFY(fisheye >= 0 && dome >= 0);
    const QByteArray fisheyeChannel = LivePlayFixture::Channel(0, fisheye);
    const QByteArray domeChannel = LivePlayFixture::Channel(0, dome);
    FishLinkInfo_t plan;
    plan.id = QString::fromLatin1(fisheyeChannel);
    FishBallInfo_t ball;
    ball.id = QString::fromLatin1(domeChannel);
    plan.balls << ball;

    auto dialog = std::make_unique<QFisheyeLinkDlg>(nullptr);
    QRealMonitorDlg* page = dialog->GetMonitorDlg();
    QVERIFY(page != nullptr);
    QCOMPARE(page->parentWidget(), dialog.get());
    QVERIFY(page->IsEmbedded());
    QVERIFY(page->GetRightBar() != nullptr);
    QRealPlayCtrl* video = page->GetPlayCtrl();
    video->SetSplitNum(4);
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
    QCOMPARE(dialog->size(), QSize(1200, 600));

    dialog->OpenLink(200, {fisheyeChannel.toStdString(), domeChannel.toStdString()}, plan);
    QTRY_COMPARE(LivePlayFixture::Record(video, 0).nState, 1);
    QTRY_COMPARE(LivePlayFixture::Record(video, 1).nState, 1);
    QTRY_COMPARE(LivePlayFixture::DeviceShown(video, 0), Sim::DeviceHash(QStringLiteral("KVFE0005")));
    QTRY_COMPARE(LivePlayFixture::DeviceShown(video, 1), Sim::DeviceHash(QStringLiteral("KVSD0004")));
    QCOMPARE(LivePlayFixture::Record(video, 2).nState, 0);

    // The focused speed-dome window becomes the current one; the fisheye window never does.
    dialog->OnChangeCurrentIndex(-1, 1);
    QCOMPARE(dialog->GetCurrentIndex(), 1);
    dialog->OnChangeCurrentIndex(1, 0);
    QCOMPARE(dialog->GetCurrentIndex(), 1);

    // The right bar's link switch reaches the window through its page.
    page->SetFishLinkCtrlMode(0);
    QVERIFY(!dialog->GetLinkMode());
    page->SetFishLinkCtrlMode(1);
    QVERIFY(dialog->GetLinkMode());
    // The operator's click on the switch changes the page's own mode, which decides whether a drag on the
    // fisheye picture steers a dewarped view; the window follows it.
    PixmapButtonEx* linkSwitch = page->GetRightBar()->GetFishLinkSwitch();
    QVERIFY(linkSwitch != nullptr && linkSwitch->isVisible());
    QTest::mouseClick(linkSwitch, Qt::LeftButton);
    QCOMPARE(page->GetFishLinkCtrlMode(), 0);
    QVERIFY(!dialog->GetLinkMode());
    QTest::mouseClick(linkSwitch, Qt::LeftButton);
    QCOMPARE(page->GetFishLinkCtrlMode(), 1);
    QVERIFY(dialog->GetLinkMode());

    // A speed-dome window in rocker mode: its record says so and 3D positioning is off.
    dialog->SetWndRockerMode(1, true);
    QCOMPARE(LivePlayFixture::Record(video, 1).bMousePtz, 1);
    QCOMPARE(LivePlayFixture::Record(video, 1).b3DPosition, 0);

    // The focus panel's "Open PTZ" button stays clear of the Link/Fish switch and its captions.
    QRealRightBar* bar = page->GetRightBar();
    bar->OnSwitchFocus();
    PixmapButtonEx* openPtz = nullptr;
    for (PixmapButtonEx* button : bar->findChildren<PixmapButtonEx*>())
        if (button->text() == QStringLiteral("Open PTZ"))
            openPtz = button;
    QVERIFY(openPtz != nullptr && openPtz->isVisible());
    QRect switchArea;
    for (QLabel* caption : bar->findChildren<QLabel*>())
        if (caption->isVisible() &&
            (caption->text() == QStringLiteral("Link") || caption->text() == QStringLiteral("Fish")))
            switchArea |= caption->geometry();
    QVERIFY(!switchArea.isEmpty());
    QVERIFY2(openPtz->geometry().top() > switchArea.bottom() + 2,
             qPrintable(QStringLiteral("Open PTZ at y %1, switch ends at y %2")
                            .arg(openPtz->geometry().top())
                            .arg(switchArea.bottom())));

    QSignalSpy closed(dialog.get(), &QFisheyeLinkDlg::sgnOnClose);
    dialog->OnClose();
    QCOMPARE(closed.count(), 1);
    QTRY_COMPARE(LivePlayFixture::Record(video, 0).nState, 0);
    QCOMPARE(LivePlayFixture::Record(video, 1).nState, 0);
    dialog.reset();
}

void TestQFisheyeLinkDlg::rectangleTurnsOnlyTheCurrentDome()
{
    const qint64 fisheye = m_live->AddOnlineDevice("Hall Fisheye", "192.168.1.67", "KVFE0005", 1);
    const qint64 dome = m_live->AddOnlineDevice("Parking Speed Dome", "192.168.1.66", "KVSD0004", 1);
    const qint64 recorder = m_live->AddOnlineRecorder();
    QVERIFY(fisheye >= 0 && dome >= 0 && recorder >= 0);
    const QByteArray fisheyeChannel = LivePlayFixture::Channel(0, fisheye);

    // Two speed domes: the parking dome and the recorder's PTZ channel 1, each calibrated on three spots.
    FishLinkInfo_t plan;
    plan.id = QString::fromLatin1(fisheyeChannel);
    FishBallInfo_t first;
    first.id = QString::fromLatin1(LivePlayFixture::Channel(0, dome));
    first.points << Point(2048, 4096, 900, 300) << Point(6144, 4096, 2700, 300) << Point(4096, 2048, 1800, 600);
    FishBallInfo_t second;
    second.id = QString::fromLatin1(LivePlayFixture::Channel(1, recorder));
    second.points << Point(2048, 4096, 100, 100) << Point(6144, 4096, 500, 100) << Point(4096, 6144, 300, 500);
    plan.balls << first << second;
    QVERIFY(m_fishLinks->SetLinkPlan(plan));

    QRealMonitorDlg live(nullptr);
    QPointer<QFisheyeLinkDlg> dialog = OpenFromRightBar(live, fisheyeChannel);
    QVERIFY(dialog != nullptr);
    QRealPlayCtrl* video = dialog->GetMonitorDlg()->GetPlayCtrl();
    QCOMPARE(dialog->GetCurrentIndex(), 1);

    // After the fisheye's first frame the render component describes both domes.
    QTRY_COMPARE_WITH_TIMEOUT(dialog->GetLinkDescriptions().size(), 2, 10000);
    QVERIFY(!dialog->GetLinkDescriptions().at(0).isEmpty() && !dialog->GetLinkDescriptions().at(1).isEmpty());
    QTRY_COMPARE(LivePlayFixture::DeviceShown(video, 2), Sim::DeviceHash(QStringLiteral("KVN16A0001")));

    // The window pixel of the parking dome's first calibration spot.
    const WndPlayInfo_t fish = LivePlayFixture::Record(video, 0);
    int r = 0, cx = 0, cy = 0, W = 0, H = 0;
    QCOMPARE(TalClientApp().m_pRenderComponent->GetFisheyeCircle(fish.nPlayPort, &r, &cx, &cy, &W, &H), 0);
    const int R = r * H / 8192;
    QRect wnd;
    QVERIFY(video->GetVideoPlayDlg()->GetWndRect(0, wnd));
    const int px = 2048 * R / 4096 + cx * W / 8192 - R;
    const int py = 4096 * R / 4096 + cy * H / 8192 - R;
    const QPoint spot(px * wnd.width() / W, py * wnd.height() / H);

    int pan = -1, tilt = -1;
    QVERIFY(!DomeAt(kDomeSerial, 0, &pan, &tilt));
    DragRectangle(video, spot, 30);
    QVERIFY(DomeAt(kDomeSerial, 0, &pan, &tilt));
    QVERIFY2(qAbs(pan - 900) <= 20 && qAbs(tilt - 300) <= 20, qPrintable(QStringLiteral("%1 %2").arg(pan).arg(tilt)));
    const int firstPan = pan, firstTilt = tilt;
    // The other dome was not sent anywhere.
    QVERIFY(!DomeAt(LivePlayFixture::kRecorderSerial, 1, &pan, &tilt));

    // Focus on the second dome's window makes it the current one: a rectangle on its third spot turns it,
    // and the first dome stays where it was.
    video->SetSelectedWnd(2);
    QCOMPARE(dialog->GetCurrentIndex(), 2);
    const QPoint third((cx * W / 8192) * wnd.width() / W, (cy * H / 8192 + R / 2) * wnd.height() / H);
    DragRectangle(video, third, 30);
    QVERIFY(DomeAt(LivePlayFixture::kRecorderSerial, 1, &pan, &tilt));
    QVERIFY2(qAbs(pan - 300) <= 20 && qAbs(tilt - 500) <= 20, qPrintable(QStringLiteral("%1 %2").arg(pan).arg(tilt)));
    QVERIFY(DomeAt(kDomeSerial, 0, &pan, &tilt));
    QCOMPARE(QPoint(pan, tilt), QPoint(firstPan, firstTilt));

    QVERIFY(dialog->grab().save(KorvaneTestEnv::ArtefactDir() + QStringLiteral("/fisheyelink_window_steering.png")));

    // With the link mode switched off in the right bar, a rectangle turns nothing (a turn would have been
    // sent while the mouse was released).
    Sim::PtzDomes::Instance()->Reset();
    dialog->GetMonitorDlg()->GetRightBar()->OnSwapFishLinkMode();
    QVERIFY(!dialog->GetLinkMode());
    DragRectangle(video, spot, 30);
    QVERIFY(!DomeAt(kDomeSerial, 0, &pan, &tilt));

    dialog->OnCloseBtmClicked();
    QTRY_VERIFY(dialog.isNull());
}

void TestQFisheyeLinkDlg::threeDomesAreShownBesideTheFisheye()
{
    const qint64 fisheye = m_live->AddOnlineDevice("Hall Fisheye", "192.168.1.67", "KVFE0005", 1);
    const qint64 dome = m_live->AddOnlineDevice("Parking Speed Dome", "192.168.1.66", "KVSD0004", 1);
    const qint64 recorder = m_live->AddOnlineRecorder();
    QVERIFY(fisheye >= 0 && dome >= 0 && recorder >= 0);
    const QByteArray fisheyeChannel = LivePlayFixture::Channel(0, fisheye);
    FishLinkInfo_t plan;
    plan.id = QString::fromLatin1(fisheyeChannel);
    for (const QByteArray& channel : {LivePlayFixture::Channel(0, dome), LivePlayFixture::Channel(1, recorder),
                                      LivePlayFixture::Channel(2, recorder)}) {
        FishBallInfo_t ball;
        ball.id = QString::fromLatin1(channel);
        ball.points << Point(2048, 4096, 900, 300) << Point(6144, 4096, 2700, 300) << Point(4096, 2048, 1800, 600);
        plan.balls << ball;
    }
    QVERIFY(m_fishLinks->SetLinkPlan(plan));
    // Pages start with one window, whatever a link needs.
    SystemConfigInfo_t& config = QSystem::GetInstance()->m_SystemConfig;
    const auto defaultWindows = config.DefaultRealWnd;
    config.DefaultRealWnd = 1;
    const auto restore = qScopeGuard([&config, defaultWindows] { config.DefaultRealWnd = defaultWindows; });

    QRealMonitorDlg live(nullptr);
    QPointer<QFisheyeLinkDlg> dialog = OpenFromRightBar(live, fisheyeChannel);
    QVERIFY(dialog != nullptr);
    QRealPlayCtrl* video = dialog->GetMonitorDlg()->GetPlayCtrl();

    // The fisheye in a large window, each speed dome in one of its own beside it.
    QCOMPARE(video->GetVideoPlayDlg()->GetWndCount(), 4);
    QTRY_COMPARE_WITH_TIMEOUT(LivePlayFixture::DeviceShown(video, 0), Sim::DeviceHash(QStringLiteral("KVFE0005")),
                              10000);
    QTRY_COMPARE_WITH_TIMEOUT(LivePlayFixture::DeviceShown(video, 1), Sim::DeviceHash(QStringLiteral("KVSD0004")),
                              10000);
    QTRY_COMPARE_WITH_TIMEOUT(LivePlayFixture::ChannelShown(video, 2), 1, 10000);
    QTRY_COMPARE_WITH_TIMEOUT(LivePlayFixture::ChannelShown(video, 3), 2, 10000);
    QRect fish;
    QVERIFY(video->GetVideoPlayDlg()->GetWndRect(0, fish));
    for (int wnd = 1; wnd <= 3; ++wnd) {
        QRect domeWnd;
        QVERIFY(video->GetVideoPlayDlg()->GetWndRect(wnd, domeWnd));
        QVERIFY2(!domeWnd.isEmpty() && domeWnd.width() * domeWnd.height() < fish.width() * fish.height() &&
                     !domeWnd.intersects(fish),
                 qPrintable(QStringLiteral("dome window %1 at %2,%3 %4 x %5")
                                .arg(wnd)
                                .arg(domeWnd.x())
                                .arg(domeWnd.y())
                                .arg(domeWnd.width())
                                .arg(domeWnd.height())));
    }
    QCOMPARE(dialog->GetCurrentIndex(), 1);
    dialog->OnCloseBtmClicked();
    QTRY_VERIFY(dialog.isNull());
}

QTEST_MAIN(TestQFisheyeLinkDlg)
#include "tst_qfisheyelinkdlg.moc"

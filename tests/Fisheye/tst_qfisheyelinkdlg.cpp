// The fisheye link window against the simulated site: its embedded page with the PTZ right bar shows the
// fisheye camera and its speed dome in windows 0 and 1, follows the current speed dome and the link mode, and
// closes its windows when the operator closes it.

#include <memory>

#include <QSignalSpy>
#include <QtTest>

#include "Fisheye/qfisheyelinkdlg.h"
#include "RealPlayCtrl/liveapploan.h"
#include "RealPlayCtrl/liveplayfixture.h"
#include "RealPlayCtrl/qrealmonitordlg.h"
#include "RealPlayCtrl/qrealplayctrlwithpagebar.h"
#include "RealPlayCtrl/qrealrightbar.h"

class TestQFisheyeLinkDlg : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void opensFisheyeAndDomeIntoItsPage();

private:
    std::unique_ptr<LivePlayFixture> m_live;
    std::unique_ptr<LiveAppLoan> m_loan;
};

void TestQFisheyeLinkDlg::init()
{
    m_live.reset(new LivePlayFixture);
    QVERIFY(m_live->site.Loaded());
    m_live->login.env.UseAsProgramFolder();
    m_live->LogIn(true);
    m_loan.reset(new LiveAppLoan(*m_live, 0));
    QVERIFY(LivePlayFixture::StartDeviceManager());
}

void TestQFisheyeLinkDlg::cleanup()
{
    m_loan.reset();
    LivePlayFixture::TearDown(m_live);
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

    // A speed-dome window in rocker mode: its record says so and 3D positioning is off.
    dialog->SetWndRockerMode(1, true);
    QCOMPARE(LivePlayFixture::Record(video, 1).bMousePtz, 1);
    QCOMPARE(LivePlayFixture::Record(video, 1).b3DPosition, 0);

    QSignalSpy closed(dialog.get(), &QFisheyeLinkDlg::sgnOnClose);
    dialog->OnClose();
    QCOMPARE(closed.count(), 1);
    QTRY_COMPARE(LivePlayFixture::Record(video, 0).nState, 0);
    QCOMPARE(LivePlayFixture::Record(video, 1).nState, 0);
    dialog.reset();
}

QTEST_MAIN(TestQFisheyeLinkDlg)
#include "tst_qfisheyelinkdlg.moc"

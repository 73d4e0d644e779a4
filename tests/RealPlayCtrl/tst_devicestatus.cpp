// The live-view page follows its devices against the simulated site (offline, back online, deleted), shows
// a thermal camera's temperature where the operator clicked, and hands tips to the desktop notification.

#include <memory>

#include <QFileInfo>
#include <QImage>
#include <QRect>
#include <QtTest>

#include "RealPlayCtrl/qsingleplaymnger.h"
#include "RealPlayCtrl/qvideoplaydlg.h"
#include "RealPlayCtrl/qvideowindow.h"
#include "meridmodel/grouptreemodel.h"
#include "meridmodel/regiontreemodel.h"
#include "monitorpagefixture.h"

namespace {

// Pixels of the overlay's pure green in the rectangle of the image.
int GreenPixels(const QImage& image, const QRect& area)
{
    int count = 0;
    const QRect inside = area.intersected(image.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.green() > 200 && c.red() < 60 && c.blue() < 60)
                ++count;
        }
    }
    return count;
}

} // namespace

class TestDeviceStatus : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void windowsFollowTheirDevice();
    void thermalClickShowsTheTemperature();
    void tipsReachTheOperator();

private:
    std::unique_ptr<MonitorPageFixture> m_fx;
};

void TestDeviceStatus::init()
{
    m_fx.reset(new MonitorPageFixture);
    QVERIFY(m_fx->Start());
    QVERIFY(m_fx->NewPage());
}

void TestDeviceStatus::cleanup()
{
    m_fx.reset();
}

void TestDeviceStatus::windowsFollowTheirDevice()
{
    const qint64 camera = m_fx->live->AddOnlineDevice("Entrance Bullet", "192.168.1.64", "KVC4B0002", 1);
    QVERIFY(camera >= 0);
    QRealPlayCtrl* ctrl = m_fx->Ctrl();
    LivePlayFixture::Play(ctrl, 0, m_fx->Channel(3));
    LivePlayFixture::Play(ctrl, 1, m_fx->Channel(6));
    LivePlayFixture::Play(ctrl, 2, LivePlayFixture::Channel(0, camera));
    QCOMPARE(ctrl->SetSelectedWnd(1), 0);
    QCOMPARE(m_fx->page->ToggleLocalRecord(1), 0);
    QTRY_COMPARE(m_fx->Record(1).bRecording, 1);
    QTRY_VERIFY(!m_fx->RecordFiles().isEmpty() && QFileInfo(m_fx->RecordFiles().first()).size() > 0);
    QCOMPARE(m_fx->live->stream->GetSessionCount(), 4);

    // Offline: the recorder's windows keep their channels and say so; its recording stops and is told.
    QVERIFY(m_fx->live->site.Site()->SetOnline(LivePlayFixture::kRecorderSerial, false));
    QTRY_COMPARE_WITH_TIMEOUT(m_fx->Record(0).nState, 2, 5000);
    QTRY_COMPARE(m_fx->Record(1).nState, 2);
    for (int wnd : {0, 1})
        QVERIFY(LivePlayFixture::Text(ctrl, wnd).contains(QStringLiteral("Device offline!")));
    QCOMPARE(m_fx->Record(0).strCameraId, m_fx->Channel(3).toStdString());
    QTRY_COMPARE(m_fx->Record(1).bRecording, 0);
    QCOMPARE(MonitorPageFixture::RecordNotices().size(), 1);
    QCOMPARE(m_fx->Record(2).nState, 1);
    QCOMPARE(m_fx->live->stream->GetSessionCount(), 1);

    // Online again: the same channels play again.
    QVERIFY(m_fx->live->site.Site()->SetOnline(LivePlayFixture::kRecorderSerial, true));
    QTRY_COMPARE_WITH_TIMEOUT(m_fx->Record(0).nState, 1, 5000);
    QTRY_COMPARE(m_fx->Record(1).nState, 1);
    QTRY_COMPARE(LivePlayFixture::ChannelShown(ctrl, 0), 3);
    QTRY_COMPARE(LivePlayFixture::ChannelShown(ctrl, 1), 6);

    // Deleted: its windows are freed, the camera's window plays on.
    QCOMPARE(LivePlayFixture::Devices()->DeleteDevice(m_fx->recorder), 0);
    QTRY_COMPARE_WITH_TIMEOUT(m_fx->Record(0).nState, 0, 5000);
    QTRY_COMPARE(m_fx->Record(1).nState, 0);
    QVERIFY(m_fx->Record(0).strCameraId.empty());
    QVERIFY(m_fx->Record(1).strCameraId.empty());
    QCOMPARE(m_fx->Record(2).nState, 1);
    QCOMPARE(m_fx->live->stream->GetSessionCount(), 1);
}

void TestDeviceStatus::thermalClickShowsTheTemperature()
{
    QRealPlayCtrl* ctrl = m_fx->Ctrl();
    const qint64 camera = m_fx->live->AddOnlineDevice("Entrance Bullet", "192.168.1.64", "KVC4B0002", 1);
    QVERIFY(camera >= 0);
    LivePlayFixture::Play(ctrl, 0, m_fx->Channel(2));
    LivePlayFixture::Play(ctrl, 1, LivePlayFixture::Channel(0, camera));
    // The analysis overlay's object boxes are green too.
    ctrl->ShowIvsAll(0, false);
    QRect rect;
    QVERIFY(ctrl->GetVideoPlayDlg()->GetWndRect(0, rect));
    QWidget* surface = LivePlayFixture::Surface(ctrl, 0);
    const QPoint click(rect.width() / 2, rect.height() / 4);
    const QRect textArea(click.x() - 4, click.y() - 24, 140, 48);
    QCOMPARE(GreenPixels(surface->grab().toImage(), textArea), 0);

    // Refused: outside the window, a window without video, a camera that measures nothing.
    QCOMPARE(m_fx->page->QueryClickTemperature(0, rect.width() + 1, 10), -1);
    QCOMPARE(m_fx->page->QueryClickTemperature(0, 10, -1), -1);
    QCOMPARE(m_fx->page->QueryClickTemperature(2, 10, 10), -1);
    QCOMPARE(m_fx->page->QueryClickTemperature(1, 10, 10), -1);

    // The recorder is warmer to the right: 21.5 at the left edge, 10 more at the right; the middle is 26.5.
    QCOMPARE(m_fx->page->QueryClickTemperature(0, click.x(), click.y()), 0);
    QTRY_COMPARE(m_fx->Record(0).fTemperature, 26.5f);
    QTRY_VERIFY(GreenPixels(surface->grab().toImage(), textArea) > 20);

    // An answer without a reading takes the text away and keeps the last temperature.
    emit m_fx->page->SignalQueryTemperFinished(m_fx->recorder, 2, 0, 0, -273.0f, 1);
    QTRY_COMPARE(GreenPixels(surface->grab().toImage(), textArea), 0);
    QCOMPARE(m_fx->Record(0).fTemperature, 26.5f);

    // Answers for another channel of the device (or one never clicked) draw nothing.
    emit m_fx->page->SignalQueryTemperFinished(m_fx->recorder, 20, 0, 0, 30.0f, 1);
    m_fx->page->OnQueryTemperFinished(camera, 0, 0, 0, 30.0f, 1);
    QTest::qWait(100);
    QCOMPARE(m_fx->Record(0).fTemperature, 26.5f);
    QCOMPARE(m_fx->Record(1).fTemperature, 30.0f);
    QCOMPARE(GreenPixels(surface->grab().toImage(), textArea), 0);

    // The operator's own click on the playing window asks too: a quarter across is 24.
    QSinglePlayMnger* pane = ctrl->GetVideoPlayDlg()->GetVideoWindow()->GetPane(0);
    const QPoint quarter(rect.width() / 4, rect.height() / 2);
    QTest::mouseClick(pane, Qt::LeftButton, Qt::NoModifier, pane->mapFromGlobal(surface->mapToGlobal(quarter)));
    QTRY_VERIFY2(qAbs(m_fx->Record(0).fTemperature - 24.0f) < 0.1f,
                 qPrintable(QString::number(double(m_fx->Record(0).fTemperature))));
}

void TestDeviceStatus::tipsReachTheOperator()
{
    m_fx->page->OnShowTip(QStringLiteral("Group renamed."));
    emit m_fx->page->sgnNotification(QStringLiteral("Stop Record"), QStringLiteral("/r/a.vrx"), 3);
    QVERIFY(MonitorPageFixture::Told(QStringLiteral("text"), QStringLiteral("Group renamed.")));
    QCOMPARE(MonitorPageFixture::RecordNotices(), QStringList({QStringLiteral("/r/a.vrx")}));

    // What the group and region trees report of an operation is told as a tip as well.
    QTalClientApp& app = TalClientApp();
    MeridModel::GroupTreeModel groups(LivePlayFixture::Devices(), 1);
    MeridModel::RegionTreeModel regions(LivePlayFixture::Devices(), 1);
    app.m_pGroupTreeModel = &groups;
    app.m_pRegionTreeModel = &regions;
    QVERIFY(m_fx->NewPage());
    app.m_pGroupTreeModel = nullptr;
    app.m_pRegionTreeModel = nullptr;
    emit groups.sgnOperaMsg(QStringLiteral("Device moved."));
    emit regions.sgnOperaMsg(QStringLiteral("Region deleted."));
    QVERIFY(MonitorPageFixture::Told(QStringLiteral("text"), QStringLiteral("Device moved.")));
    QVERIFY(MonitorPageFixture::Told(QStringLiteral("text"), QStringLiteral("Region deleted.")));
    m_fx->page.reset();
}

QTEST_MAIN(TestDeviceStatus)
#include "tst_devicestatus.moc"

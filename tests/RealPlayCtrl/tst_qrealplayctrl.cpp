// The live-play control against the simulated site: the live-view right decides, an opened window shows
// the channel's own pictures, and closing stops them.

#include <memory>

#include <QtTest>

#include "liveplayfixture.h"

class TestQRealPlayCtrl : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void refusals_data();
    void refusals();
    void openShowsTheChannelAndCloseStopsIt();
    void offlineDeviceWindowsReopen();

private:
    std::unique_ptr<LivePlayFixture> m_live;
};

void TestQRealPlayCtrl::init()
{
    m_live.reset(new LivePlayFixture);
    QVERIFY(m_live->site.Loaded());
    m_live->LogIn(false);
}

void TestQRealPlayCtrl::cleanup()
{
    m_live.reset();
}

void TestQRealPlayCtrl::refusals_data()
{
    QTest::addColumn<bool>("attached");
    QTest::addColumn<bool>("granted");
    QTest::addColumn<int>("wnd");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("text");
    QTest::newRow("no components") << false << true << 0 << -7001 << "Video open failed!";
    QTest::newRow("no live-view right") << true << false << 1 << -7001
                                        << "Video open failed! No power to operate!";
    QTest::newRow("no such window") << true << true << 64 << -7910 << "";
}

void TestQRealPlayCtrl::refusals()
{
    QFETCH(bool, attached);
    QFETCH(bool, granted);
    QFETCH(int, wnd);
    QFETCH(int, code);
    QFETCH(QString, text);
    QRealPlayCtrl ctrl;
    ctrl.SetSplitNum(4);
    if (attached)
        m_live->Attach(&ctrl);
    if (granted)
        m_live->GrantLiveView(LivePlayFixture::Channel(3));
    QCOMPARE(ctrl.OpenVideo(1, LivePlayFixture::Channel(3).constData(), 1, wnd), code);
    QCOMPARE(m_live->stream->GetSessionCount(), 0);
    if (QVideoPlayWnd* pane = ctrl.GetVideoPlayDlg()->GetWnd(wnd))
        QCOMPARE(pane->Text(), text);
    QVERIFY(LivePlayFixture::Record(&ctrl, qBound(0, wnd, 63)).strCameraId.empty());
}

void TestQRealPlayCtrl::openShowsTheChannelAndCloseStopsIt()
{
    QRealPlayCtrl ctrl;
    m_live->Attach(&ctrl);
    ctrl.SetSplitNum(4);
    ctrl.resize(640, 360);
    ctrl.show();
    QVERIFY(QTest::qWaitForWindowExposed(&ctrl));
    const QByteArray channel = LivePlayFixture::Channel(2);
    m_live->GrantLiveView(channel);

    QCOMPARE(ctrl.OpenVideo(1, channel.constData(), 1, 3, true), 0);
    QCOMPARE(ctrl.GetVideoPlayDlg()->GetWnd(3)->Text(), QStringLiteral("Video requesting..."));
    WndPlayInfo_t record = LivePlayFixture::Record(&ctrl, 3);
    QCOMPARE(QByteArray::fromStdString(record.strCameraId), channel);
    QCOMPARE(record.nProvider, 1);
    QCOMPARE(record.nStreamType, 1);
    QTRY_COMPARE(LivePlayFixture::Record(&ctrl, 3).nState, 1);
    QVERIFY(ctrl.GetVideoPlayDlg()->GetWnd(3)->Text().isEmpty());
    QTRY_COMPARE(LivePlayFixture::ChannelShown(&ctrl, 3), 2);
    QCOMPARE(LivePlayFixture::ChannelShown(&ctrl, 0), -1);

    // -1 opens in the selected window; the selection had not moved past the last window.
    int selected = -1;
    QWidget* handle = nullptr;
    QCOMPARE(ctrl.GetVideoPlayDlg()->GetSelectedWnd(selected, handle), 0);
    QCOMPARE(selected, 0);
    QCOMPARE(handle, ctrl.GetVideoPlayDlg()->GetWnd(0)->PlaySurface());
    QCOMPARE(ctrl.OpenVideo(1, channel.constData(), 2, -1, true), 0);
    QCOMPARE(ctrl.GetVideoPlayDlg()->SelectedWnd(), 1);
    QTRY_COMPARE(LivePlayFixture::ChannelShown(&ctrl, 0), 2);
    QCOMPARE(m_live->stream->GetSessionCount(), 2);

    QCOMPARE(ctrl.CloseVideo(3), 0);
    QVERIFY(LivePlayFixture::Record(&ctrl, 3).strCameraId.empty());
    QCOMPARE(LivePlayFixture::Record(&ctrl, 3).nState, 0);
    QCOMPARE(m_live->stream->GetSessionCount(), 1);
    QTRY_COMPARE(LivePlayFixture::ChannelShown(&ctrl, 3), -1);

    QCOMPARE(ctrl.CloseAllVideo(), 0);
    QCOMPARE(m_live->stream->GetSessionCount(), 0);
    QCOMPARE(m_live->render->GetPortCount(), 0);
    QCOMPARE(ctrl.DetachComponent(), 0);
    QCOMPARE(ctrl.OpenVideo(1, channel.constData(), 1, 0), -7001);
    QCOMPARE(ctrl.CloseVideo(0), -7001);
    QCOMPARE(ctrl.GetWndPlayInfo(0, nullptr), -1);
}

void TestQRealPlayCtrl::offlineDeviceWindowsReopen()
{
    QRealPlayCtrl ctrl;
    m_live->Attach(&ctrl);
    ctrl.resize(320, 180);
    ctrl.show();
    QVERIFY(QTest::qWaitForWindowExposed(&ctrl));
    const QByteArray channel = LivePlayFixture::Channel(5);
    m_live->GrantLiveView(channel);
    QCOMPARE(ctrl.OpenVideo(1, channel.constData(), 1, 0), 0);
    QTRY_COMPARE(LivePlayFixture::ChannelShown(&ctrl, 0), 5);

    const QByteArray device = QByteArray::number(LivePlayFixture::kRecorderId);
    QCOMPARE(ctrl.CloseVideoByDevID("12", 2), 0); // another device: nothing changes
    QCOMPARE(m_live->stream->GetSessionCount(), 1);
    QCOMPARE(ctrl.CloseVideoByDevID(device.constData(), 2), 0);
    QCOMPARE(m_live->stream->GetSessionCount(), 0);
    QCOMPARE(LivePlayFixture::Record(&ctrl, 0).nState, 2);
    QVERIFY(ctrl.GetVideoPlayDlg()->GetWnd(0)->Text().contains(QStringLiteral("Device offline!")));

    QCOMPARE(ctrl.ReopenVideoByDevID(device.constData()), 0);
    QCOMPARE(QByteArray::fromStdString(LivePlayFixture::Record(&ctrl, 0).strCameraId), channel);
    QTRY_COMPARE(LivePlayFixture::Record(&ctrl, 0).nState, 1);
    QTRY_COMPARE(LivePlayFixture::ChannelShown(&ctrl, 0), 5);

    // Closed for another reason: the window says so and is not reopened.
    QCOMPARE(ctrl.CloseVideoByDevID(device.constData(), 0), 0);
    QCOMPARE(ctrl.GetVideoPlayDlg()->GetWnd(0)->Text(), QStringLiteral("Device exception!"));
    QCOMPARE(ctrl.ReopenVideoByDevID(device.constData()), 0);
    QCOMPARE(LivePlayFixture::Record(&ctrl, 0).nState, 2);
    QCOMPARE(m_live->stream->GetSessionCount(), 0);
}

QTEST_MAIN(TestQRealPlayCtrl)
#include "tst_qrealplayctrl.moc"

// The live-play control against the simulated site: the live-view right decides, an opened window shows
// the channel's own pictures, and closing stops them.

#include <memory>

#include <QtTest>

#include "RealPlayCtrl/qplaywndtext.h"
#include "RealPlayCtrl/qrealplaybtns.h"
#include "View/Common/pixmapbuttonex.h"
#include "liveplayfixture.h"
#include "support/korvanetestenv.h"

// Runs the live-play control against a simulated site and checks what a user would see and what
// the components still hold. Each test makes its own control, hands it the components through the
// fixture and grants the channel before opening it; without either step OpenVideo is refused.
// Results are read back from the window's text, its record and the channel recognised in its
// picture. What a call must have done on return is compared at once, while first pictures and
// vanishing pictures are waited for. The control is a local of each test, so it is destroyed
// before cleanup drops the fixture.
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
    void fourWindowsPlayTheirOwnChannels();

private:
    std::unique_ptr<LivePlayFixture> m_live;
};

void TestQRealPlayCtrl::init()
{
    // Qt calls init before each test function and again for each data row, so the three rows of
    // refusals() get a fixture of their own.
    m_live.reset(new LivePlayFixture);
    // A failure in init keeps Qt from running the test function, so no test goes on with a site
    // that did not load.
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
    // The rows stream plain literals into this column: QtTest stores a const char* as a QString,
    // so the column type has to be QString.
    QTest::addColumn<QString>("text");
    QTest::newRow("no components") << false << true << 0 << -7001 << "Video open failed!";
    // The code is the same as in the row above; only the text tells a missing right from missing
    // components.
    QTest::newRow("no live-view right") << true << false << 1 << -7001
                                        << "Video open failed! No power to operate!";
    // Windows are numbered 0 to 63, so 64 is the first number out of range. Components and right
    // are both given here, so neither can be the cause of the refusal.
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
    QCOMPARE(LivePlayFixture::Text(&ctrl, wnd), text);
    // The record is read at the nearest valid number: for window 64 that is 63, for the other rows
    // it is the window that was asked for.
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

    // A return of 0 means only that the request was accepted. Text and record must be in place by
    // then, so the next lines compare without waiting.
    QCOMPARE(ctrl.OpenVideo(1, channel.constData(), 1, 3, true), 0);
    QCOMPARE(LivePlayFixture::Text(&ctrl, 3), QStringLiteral("Video requesting..."));
    WndPlayInfo_t record = LivePlayFixture::Record(&ctrl, 3);
    QCOMPARE(QByteArray::fromStdString(record.strCameraId), channel);
    QCOMPARE(record.nProvider, 1);
    QCOMPARE(record.nStreamType, 1);
    // The first picture is reported later, so this waits with the event loop running, up to Qt's
    // default of five seconds.
    QTRY_COMPARE(LivePlayFixture::Record(&ctrl, 3).nState, 1);
    QVERIFY(LivePlayFixture::Text(&ctrl, 3).isEmpty());
    // Waited for separately, because the state can turn to 1 before the picture is visible in the
    // window.
    QTRY_COMPARE(LivePlayFixture::ChannelShown(&ctrl, 3), 2);
    // Window 0 was not opened: the pictures must reach window 3 alone.
    QCOMPARE(LivePlayFixture::ChannelShown(&ctrl, 0), -1);

    // -1 opens in the selected window; the selection had not moved past the last window.
    int selected = -1;
    quint64 handle = 0;
    // The handle is the surface's widget pointer carried as a number, which is why it can be
    // compared with the fixture's surface below.
    QCOMPARE(ctrl.GetVideoPlayDlg()->GetSelectedWnd(&selected, &handle), 0);
    QCOMPARE(selected, 0);
    QCOMPARE(reinterpret_cast<QWidget*>(quintptr(handle)), LivePlayFixture::Surface(&ctrl, 0));
    QCOMPARE(ctrl.OpenVideo(1, channel.constData(), 2, -1, true), 0);
    ctrl.GetVideoPlayDlg()->GetSelectedWnd(&selected, &handle);
    // Opening with -1 used window 0 and moved the selection on to window 1.
    QCOMPARE(selected, 1);
    QTRY_COMPARE(LivePlayFixture::ChannelShown(&ctrl, 0), 2);
    // The same channel in two windows takes two sessions, one for window 3 and one for window 0.
    QCOMPARE(m_live->stream->GetSessionCount(), 2);

    // Record and session are released before CloseVideo returns, so the count falls from 2 to 1 at
    // once; only the picture may vanish a little later.
    QCOMPARE(ctrl.CloseVideo(3), 0);
    QVERIFY(LivePlayFixture::Record(&ctrl, 3).strCameraId.empty());
    QCOMPARE(LivePlayFixture::Record(&ctrl, 3).nState, 0);
    QCOMPARE(m_live->stream->GetSessionCount(), 1);
    QTRY_COMPARE(LivePlayFixture::ChannelShown(&ctrl, 3), -1);

    QCOMPARE(ctrl.CloseAllVideo(), 0);
    QCOMPARE(m_live->stream->GetSessionCount(), 0);
    QCOMPARE(m_live->render->GetPortCount(), 0);
    QCOMPARE(ctrl.DetachComponent(), 0);
    // After the detach both opening and closing are refused with the code for missing components.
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
    // Reason 2 stands for an offline device: the stream is released, but the record keeps the
    // channel, which the reopening below needs.
    QCOMPARE(ctrl.CloseVideoByDevID(device.constData(), 2), 0);
    QCOMPARE(m_live->stream->GetSessionCount(), 0);
    QCOMPARE(LivePlayFixture::Record(&ctrl, 0).nState, 2);
    QVERIFY(LivePlayFixture::Text(&ctrl, 0).contains(QStringLiteral("Device offline!")));

    QCOMPARE(ctrl.ReopenVideoByDevID(device.constData()), 0);
    QCOMPARE(QByteArray::fromStdString(LivePlayFixture::Record(&ctrl, 0).strCameraId), channel);
    QTRY_COMPARE(LivePlayFixture::Record(&ctrl, 0).nState, 1);
    QTRY_COMPARE(LivePlayFixture::ChannelShown(&ctrl, 0), 5);

    // Closed for another reason: the window says so and is not reopened.
    QCOMPARE(ctrl.CloseVideoByDevID(device.constData(), 1), 0);
    QCOMPARE(LivePlayFixture::Text(&ctrl, 0), QStringLiteral("Device exception!"));
    // The call returns 0 although it reopens nothing, so the state and the session count have to
    // prove that the window was left alone.
    QCOMPARE(ctrl.ReopenVideoByDevID(device.constData()), 0);
    QCOMPARE(LivePlayFixture::Record(&ctrl, 0).nState, 2);
    QCOMPARE(m_live->stream->GetSessionCount(), 0);

    // Closed because the device is gone: the window is simply free, also from the failed state.
    QCOMPARE(ctrl.CloseVideoByDevID(device.constData(), 0), 0);
    QCOMPARE(LivePlayFixture::Record(&ctrl, 0).nState, 0);
    QCOMPARE(LivePlayFixture::Text(&ctrl, 0), QString());
    // The record was cleared with reason 0, so a later reopening finds nothing to bring back.
    QCOMPARE(ctrl.ReopenVideoByDevID(device.constData()), 0);
    QCOMPARE(LivePlayFixture::Record(&ctrl, 0).nState, 0);
    QCOMPARE(m_live->render->GetPortCount(), 0);
}

void TestQRealPlayCtrl::fourWindowsPlayTheirOwnChannels()
{
    // The client runs in its program folder: the bar finds its skin.
    m_live->login.env.UseAsProgramFolder();
    QRealPlayCtrl ctrl;
    m_live->Attach(&ctrl);
    QVideoPlayDlg* area = ctrl.GetVideoPlayDlg();
    // The area starts with the configured split: four windows.
    QCOMPARE(area->GetWndCount(), 4);
    ctrl.resize(960, 540);
    ctrl.show();
    QVERIFY(QTest::qWaitForWindowExposed(&ctrl));
    // The four channels differ from each other and from their window numbers, so a picture drawn
    // in the wrong window cannot pass by chance.
    const int channels[] = {1, 4, 7, 10};
    for (int wnd = 0; wnd < 4; ++wnd) {
        const QByteArray channel = LivePlayFixture::Channel(channels[wnd]);
        m_live->GrantLiveView(channel);
        QCOMPARE(ctrl.OpenVideo(1, channel.constData(), 1, wnd), 0);
    }
    // A second loop, so that all four streams are open together before any of them is checked.
    for (int wnd = 0; wnd < 4; ++wnd) {
        QTRY_COMPARE(LivePlayFixture::Record(&ctrl, wnd).nState, 1);
        QTRY_COMPARE(LivePlayFixture::ChannelShown(&ctrl, wnd), channels[wnd]);
        // The render draws into the window's own surface, an ordinary widget.
        QWidget* surface = LivePlayFixture::Surface(&ctrl, wnd);
        QCOMPARE(LivePlayFixture::Record(&ctrl, wnd).hPlayWnd, quint64(quintptr(surface)));
        // A native window here would mean the surface no longer takes part in the ordinary widget
        // painting that grab() reads.
        QVERIFY(!surface->testAttribute(Qt::WA_NativeWindow));
    }
    // Only the saving is checked; the picture is kept for looking at.
    QVERIFY(ctrl.grab().save(KorvaneTestEnv::ArtefactDir() + QStringLiteral("/live_grid_4split.png")));

    // A text set while the window plays lies over the picture.
    area->SetWndText(2, QStringLiteral("Video requesting..."));
    auto* surface2 = qobject_cast<QPlayWnd*>(LivePlayFixture::Surface(&ctrl, 2));
    QVERIFY(surface2->GetTextLayer()->isVisible());
    // Qt stacks sibling widgets in the order of children(), so the last child lies on top of the
    // others.
    QCOMPARE(surface2->children().last(), surface2->GetTextLayer());
    area->SetWndText(2, QString());

    // The pointer resting on a playing window brings the bar over it.
    QRect window1;
    QVERIFY(area->GetWndGeometry(1, window1));
    QTest::mouseMove(area, window1.center());
    // The bar does not have to appear within the mouse event itself, so its coming is waited for.
    QTRY_VERIFY(area->GetPlayBtns()->isVisible());
    QCOMPARE(area->GetPlayBtns()->GetWnd(), 1);
    QVERIFY(area->GetPlayBtns()->GetBtn(6)->isVisible());
    QVERIFY(ctrl.grab().save(KorvaneTestEnv::ArtefactDir() + QStringLiteral("/live_grid_4split_bar.png")));

    // Windows exchanged by dragging one onto another keep playing with their records.
    QSinglePlayMnger* pane0 = area->GetVideoWindow()->GetPane(0);
    // The two window numbers travel as the address of this array, so it has to live until the
    // receivers of the signal have read them.
    int pair[2] = {0, 3};
    emit pane0->sgnChildActive(pane0, AT_EXCHANGE, qint64(quintptr(pair)));
    QTRY_COMPARE(QByteArray::fromStdString(LivePlayFixture::Record(&ctrl, 3).strCameraId), LivePlayFixture::Channel(1));
    // The window number belongs to the place and is not exchanged: channel 1 came from window 0,
    // yet its record now says 3.
    QCOMPARE(LivePlayFixture::Record(&ctrl, 3).nWndIndex, 3);
    QCOMPARE(QByteArray::fromStdString(LivePlayFixture::Record(&ctrl, 0).strCameraId), LivePlayFixture::Channel(10));
    QTRY_COMPARE(LivePlayFixture::ChannelShown(&ctrl, 3), 1);
    QTRY_COMPARE(LivePlayFixture::ChannelShown(&ctrl, 0), 10);
    // Closing window 3 must end the stream that started in window 0. Channel 10 plays on in window
    // 0, and of four sessions three remain.
    QCOMPARE(ctrl.CloseVideo(3), 0);
    QTRY_COMPARE(LivePlayFixture::ChannelShown(&ctrl, 3), -1);
    QTRY_COMPARE(LivePlayFixture::ChannelShown(&ctrl, 0), 10);
    QCOMPARE(m_live->stream->GetSessionCount(), 3);
    // Closing with the buttons hidden takes the bar away.
    QVERIFY(area->GetPlayBtns()->isHidden());
}

// The Q_OBJECT class is declared in this source file, so its moc output is included after it.
QTEST_MAIN(TestQRealPlayCtrl)
#include "tst_qrealplayctrl.moc"

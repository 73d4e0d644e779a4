// A window's stream against the simulated site: switching between main and assist streams, quality and smooth
// play, the overlay bar's title with stream type, kbit/s and picture size, the engine's record
// pass-throughs, and digital zoom driven by the wheel, a drawn rectangle and a drag on the window.

#include <memory>

#include <QSignalSpy>
#include <QtTest>

#include "RealPlayCtrl/iplayctrllistener.h"
#include "RealPlayCtrl/qrealplaybtns.h"
#include "RealPlayCtrl/qrealplayfunction.h"
#include "liveplayfixture.h"
#include "meridlogic/idevicemanager.h"
#include "meridlogic/meridlogic.h"
#include "qtalclientapp.h"
#include "recordingrender.h"
#include "sim/simmedia.h"

namespace {
class StateListener : public QuietPlayCtrlListener
{
public:
    int OnVideoStateChanged(const char*, int state) override
    {
        states.append(state);
        return 0;
    }

    QList<int> states;
};

// The recording render, whose bit rate a test can replace.
class FactsRender : public RecordingRender
{
public:
    using RecordingRender::RecordingRender;
    double fakeKbps = -1.0;
    int GetBitrateInfo(int port, double* kbps) override
    {
        if (fakeKbps < 0.0)
            return RecordingRender::GetBitrateInfo(port, kbps);
        *kbps = fakeKbps;
        return 0;
    }
};
} // namespace

class TestStream : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void streamSwitchReopensWithTheOtherType();
    void streamSwitchRefusals_data();
    void streamSwitchRefusals();
    void playModeReachesTheRender();
    void barTitleShowsTheStream();
    void streamTypeNames_data();
    void streamTypeNames();
    void passThroughs();
    void zoomByWheelRectangleAndDrag();

private:
    static MeridLogic::IDeviceManager* Devices() { return LivePlayFixture::Devices(); }
    QRealPlayFunction* Engine() const { return m_ctrl->GetRealPlayFunction(); }
    QByteArray Channel(int number) const { return LivePlayFixture::Channel(number, m_recorder); }
    WndPlayInfo_t Record(int wnd) const { return LivePlayFixture::Record(m_ctrl.get(), wnd); }
    // Opens the channel in the window and waits for its first picture.
    bool Play(int wnd, int number, int streamType = 1)
    {
        LivePlayFixture::Play(m_ctrl.get(), wnd, Channel(number), streamType);
        return !QTest::currentTestFailed() && QTest::qWaitFor([&] { return PictureSize(wnd).isValid(); }, KorvaneTest::WaitMs(5000));
    }
    QSize PictureSize(int wnd) const
    {
        int width = 0;
        int height = 0;
        if (m_render->GetStreamStatistics(Record(wnd).nPlayPort, &width, &height) != 0)
            return QSize();
        return QSize(width, height);
    }
    QString Title() const { return m_ctrl->GetVideoPlayDlg()->GetPlayBtns()->GetTitle(); }
    QSinglePlayMnger* Pane(int wnd) const { return m_ctrl->GetVideoPlayDlg()->GetVideoWindow()->GetPane(wnd); }
    // The pane's mouse, in pane coordinates.
    void Mouse(QEvent::Type type, int wnd, const QPoint& at, Qt::MouseButtons buttons)
    {
        QMouseEvent event(type, at, Pane(wnd)->mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(Pane(wnd), &event);
    }
    void Wheel(int wnd, int angle)
    {
        const QPoint at = Pane(wnd)->rect().center();
        QWheelEvent event(at, Pane(wnd)->mapToGlobal(at), QPoint(), QPoint(0, angle), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(Pane(wnd), &event);
    }
    // Digital-zoom mode of the window, as the live-view module turns it on.
    void EZoomOn(int wnd)
    {
        WndPlayInfo_t record = Record(wnd);
        record.bEZoom = 1;
        Engine()->SetWndPlayInfo(wnd, &record);
        m_ctrl->GetVideoPlayDlg()->SetWndEZoom(wnd, true);
    }

    std::unique_ptr<LivePlayFixture> m_live;
    std::unique_ptr<FactsRender> m_render;
    std::unique_ptr<QRealPlayCtrl> m_ctrl;
    StateListener m_listener;
    qint64 m_recorder = -1;
};

void TestStream::init()
{
    m_live.reset(new LivePlayFixture);
    QVERIFY(m_live->site.Loaded());
    Sim::MediaRules::Instance()->Reset();
    m_live->LogIn(true);
    QVERIFY(LivePlayFixture::StartDeviceManager());
    // The recorder in the device manager (whose names the bar shows) and in the SDK under the same id.
    m_recorder = m_live->AddOnlineRecorder();
    QVERIFY(m_recorder >= 0);

    m_render.reset(new FactsRender(m_live->render));
    m_ctrl.reset(new QRealPlayCtrl);
    m_ctrl->SetSdkEntity(m_live->login.entity);
    m_ctrl->SetRealStreamComponent(m_live->stream);
    m_ctrl->SetRenderComponent(m_render.get());
    m_ctrl->SetSplitNum(4);
    m_ctrl->resize(640, 360);
    m_ctrl->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_ctrl.get()));
    m_listener.states.clear();
    m_ctrl->GetVideoPlayDlg()->AddPlayCtrlListener(&m_listener);
}

void TestStream::cleanup()
{
    if (m_ctrl) {
        m_ctrl->GetVideoPlayDlg()->RemovePlayCtrlListener(&m_listener);
        m_ctrl->CloseAllVideo();
        m_ctrl->DetachComponent();
    }
    m_ctrl.reset();
    m_render.reset();
    LivePlayFixture::TearDown(m_live);
}

void TestStream::streamSwitchReopensWithTheOtherType()
{
    QVERIFY(Play(1, 3));
    QCOMPARE(PictureSize(1), Sim::MediaRules::Instance()->StreamSize(1));
    const int mainSession = Record(1).nSessionId;
    // The stream it already shows: nothing reopens.
    QCOMPARE(Engine()->SwitchStreamType(1, 1, true), 0);
    QCOMPARE(Record(1).nSessionId, mainSession);
    m_listener.states.clear();

    QCOMPARE(Engine()->SwitchStreamType(1, 2, true), 0);
    QCOMPARE(Record(1).nStreamType, 2);
    QVERIFY(Record(1).nSessionId != mainSession);
    QVERIFY(Record(1).bOpenFlag);
    QTRY_COMPARE(Record(1).nState, 1);
    QTRY_COMPARE(PictureSize(1), Sim::MediaRules::Instance()->StreamSize(2));
    QVERIFY(Sim::MediaRules::Instance()->StreamSize(2) != Sim::MediaRules::Instance()->StreamSize(1));
    QTRY_COMPARE(LivePlayFixture::ChannelShown(m_ctrl.get(), 1), 3);
    // The close told the old channel gone (2); the first frame of the new stream is an assist switch (6).
    QCOMPARE(m_listener.states, QList<int>({2, 6}));
    QCOMPARE(Record(1).bSwitchPending, 0);
    // One stream and one port: the main stream went.
    QCOMPARE(m_live->stream->GetSessionCount(), 1);
    QCOMPARE(m_render->GetPortCount(), 1);

    QCOMPARE(Engine()->SwitchStreamType(1, 1, false), 0);
    QTRY_COMPARE(PictureSize(1), Sim::MediaRules::Instance()->StreamSize(1));
    QCOMPARE(m_listener.states.mid(2), QList<int>({2, 4}));
    QCOMPARE(m_live->stream->GetSessionCount(), 1);
}

void TestStream::streamSwitchRefusals_data()
{
    QTest::addColumn<bool>("attached");
    QTest::addColumn<int>("wnd");
    QTest::addColumn<int>("code");
    QTest::newRow("no components") << false << 0 << -7001;
    QTest::newRow("no such window") << true << 64 << -7900;
    QTest::newRow("idle window") << true << 2 << -7906;
}

void TestStream::streamSwitchRefusals()
{
    QFETCH(bool, attached);
    QFETCH(int, wnd);
    QFETCH(int, code);
    QRealPlayFunction bare;
    QRealPlayFunction* engine = attached ? Engine() : &bare;
    QCOMPARE(engine->SwitchStreamType(wnd, 2, true), code);
    QCOMPARE(m_live->stream->GetSessionCount(), 0);
}

void TestStream::playModeReachesTheRender()
{
    QVERIFY(Play(0, 2));
    const int port = Record(0).nPlayPort;
    int values[6] = {};
    QCOMPARE(m_render->GetDisplayInfo(port, values), 0);
    QCOMPARE(values[5], 0);

    QCOMPARE(Engine()->SwitchPlayMode(0, 1), 0);
    QCOMPARE(Record(0).nPlayMode, 1);
    QCOMPARE(m_render->GetDisplayInfo(port, values), 0);
    QCOMPARE(values[5], 1);
    QCOMPARE(Engine()->SwitchPlayMode(0, 1), 0);
    // A mode the render does not know is refused and the window keeps its mode.
    QCOMPARE(Engine()->SwitchPlayMode(0, 7), -7907);
    QCOMPARE(Record(0).nPlayMode, 1);
    QCOMPARE(Engine()->SwitchPlayMode(0, 0), 0);
    QCOMPARE(m_render->GetDisplayInfo(port, values), 0);
    QCOMPARE(values[5], 0);
    QCOMPARE(Engine()->SwitchPlayMode(64, 1), -7900);
    QRealPlayFunction bare;
    QCOMPARE(bare.SwitchPlayMode(0, 1), -7001);
    // A new stream starts in quality mode.
    QCOMPARE(Engine()->SwitchPlayMode(0, 1), 0);
    QCOMPARE(Engine()->SwitchStreamType(0, 2, false), 0);
    QCOMPARE(Record(0).nPlayMode, 0);
}

void TestStream::barTitleShowsTheStream()
{
    QSignalSpy sizes(Engine(), &QRealPlayFunction::sgnPictureSize);
    QVERIFY(Play(0, 3));
    const QSize main = Sim::MediaRules::Instance()->StreamSize(1);
    const int mainKbps = Sim::MediaRules::Instance()->StreamKbps(1);

    // The pointer comes onto the playing window: the bar, titled with the stream, comes over it.
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(Pane(0), &enter);
    const QString mainTitle =
        QStringLiteral("Main Stream(%1kbps, %2*%3)").arg(mainKbps).arg(main.width()).arg(main.height());
    QTRY_VERIFY(m_ctrl->GetVideoPlayDlg()->GetPlayBtns()->isVisible());
    QTRY_COMPARE(Title(), mainTitle);
    QCOMPARE(Record(0).nPicWidth, main.width());
    QCOMPARE(Record(0).nPicHeight, main.height());
    QVERIFY(sizes.contains(QVariantList({0, main.width(), main.height()})));

    // While the bar stays, its title follows the stream: now the assist stream.
    QCOMPARE(Engine()->SwitchStreamType(0, 2, true), 0);
    const QSize assist = Sim::MediaRules::Instance()->StreamSize(2);
    const QString assistTitle = QStringLiteral("Assist Stream(%1kbps, %2*%3)")
                                    .arg(Sim::MediaRules::Instance()->StreamKbps(2))
                                    .arg(assist.width())
                                    .arg(assist.height());
    QTRY_COMPARE_WITH_TIMEOUT(Title(), assistTitle, 5000);
    QCOMPARE(sizes.last(), QVariantList({0, assist.width(), assist.height()}));

    // Without details: the device and channel names; the bit rate alone; a fraction of a kbit/s is cut.
    WndPlayInfo_t record = Record(0);
    QCOMPARE(Engine()->ShowStreamInfo(&record, false), 0);
    QCOMPARE(Title(), QStringLiteral("Lobby Recorder - Camera 4"));
    m_render->fakeKbps = 1023.9;
    QCOMPARE(Engine()->ShowBitrateInfo(&record, true), 0);
    QCOMPARE(Title(), QStringLiteral("1023kbps, %1*%2").arg(assist.width()).arg(assist.height()));
    QCOMPARE(Engine()->ShowBitrateInfo(&record, false), 0);
    QCOMPARE(Title(), QStringLiteral("1023kbps, %1*%2").arg(assist.width()).arg(assist.height()));
    QCOMPARE(Engine()->ShowStreamInfo(nullptr, true), -1);
    QCOMPARE(Engine()->ShowBitrateInfo(nullptr, true), -1);
}

void TestStream::streamTypeNames_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("name");
    QTest::newRow("multi-play") << 0 << "Multiplay Stream";
    QTest::newRow("main") << 1 << "Main Stream";
    QTest::newRow("assist") << 2 << "Assist Stream";
    QTest::newRow("assist 2") << 3 << "Assist Stream2";
    QTest::newRow("unknown") << 5 << "Main Stream";
}

void TestStream::streamTypeNames()
{
    QFETCH(int, type);
    QFETCH(QString, name);
    QCOMPARE(QRealPlayFunction::GetStreamTypeName(type), name);
}

void TestStream::passThroughs()
{
    QRealPlayFunction bare;
    QVERIFY(!Engine()->IsAnyWndInUse());
    QCOMPARE(bare.GetDisplayInfo(1), 1);
    QCOMPARE(bare.SetDisplayRegion(1, 0, 0, 10, 10), -1);
    QCOMPARE(Engine()->GetFishLinkControlMode(), 1);
    Engine()->SetFishLinkControlMode(0);
    QCOMPARE(Engine()->GetFishLinkControlMode(), 0);

    QVERIFY(Play(3, 5));
    QVERIFY(Engine()->IsAnyWndInUse());
    const int port = Record(3).nPlayPort;
    QTRY_COMPARE(Engine()->GetDisplayInfo(port), 1);
    QCOMPARE(Engine()->SetDisplayRegion(port, 10, 20, 110, 120), 0);
    QCOMPARE(Engine()->SetDisplayRegion(port + 100, 10, 20, 110, 120), -1);
    m_ctrl->CloseVideo(3);
    QVERIFY(!Engine()->IsAnyWndInUse());
}

void TestStream::zoomByWheelRectangleAndDrag()
{
    QVERIFY(Play(0, 1));
    QVERIFY(Play(1, 2));
    const QSize picture = PictureSize(0);
    QWidget* surface = LivePlayFixture::Surface(m_ctrl.get(), 0);
    const int port = Record(0).nPlayPort;
    QCursor::setPos(surface->mapToGlobal(surface->rect().center()));
    QRect rect;
    QSize size;

    // Not in zoom mode, the wheel zooms nothing.
    m_ctrl->GetVideoPlayDlg()->SetSelectedWnd(0);
    Wheel(0, 120);
    QVERIFY(m_render->zooms.empty());

    // The wheel over the selected window zooms one level in, around the cursor.
    EZoomOn(0);
    EZoomOn(1);
    Wheel(0, 120);
    QCOMPARE(int(m_render->zooms.size()), 1);
    QCOMPARE(m_render->zooms[0].port, port);
    const QRect level1 = m_render->zooms[0].rect;
    QCOMPARE(level1.right() - level1.left(), picture.width() * 9 / 10);
    QVERIFY(level1.left() > 0 && level1.right() < picture.width());
    QVERIFY(Engine()->GetEZoomRect(0, rect, size, 1));
    QCOMPARE(rect, level1);
    QCOMPARE(size, picture);
    // Only the selected window zooms.
    Wheel(1, 120);
    QCOMPARE(int(m_render->zooms.size()), 1);
    QCOMPARE(Engine()->EZoomWheel(1, 1, 1, true), -1);
    QVERIFY(!Engine()->GetEZoomRect(1, rect, size, 1));
    // Back out to the whole picture.
    Wheel(0, -120);
    QCOMPARE(m_render->zooms.back().rect, QRect(QPoint(0, 0), QPoint(picture.width(), picture.height())));

    // A rectangle drawn on the window zooms to it.
    const QPoint from = surface->mapTo(Pane(0), QPoint(20, 20));
    const QPoint to = surface->mapTo(Pane(0), QPoint(surface->width() / 2, surface->height() / 2));
    Mouse(QEvent::MouseButtonPress, 0, from, Qt::LeftButton);
    Mouse(QEvent::MouseMove, 0, to, Qt::LeftButton);
    Mouse(QEvent::MouseButtonRelease, 0, to, Qt::NoButton);
    QCOMPARE(int(m_render->zooms.size()), 3);
    const QRect zoomed = m_render->zooms.back().rect;
    QVERIFY2(zoomed.width() < picture.width() / 2 + 2 && zoomed.left() > 0 && zoomed.top() > 0,
             qPrintable(QStringLiteral("%1,%2 %3x%4").arg(zoomed.left()).arg(zoomed.top()).arg(zoomed.width()).arg(zoomed.height())));

    // Zoomed in, a drag moves the view: down and to the right shows more of the top left of the picture.
    const QPoint grab = surface->mapTo(Pane(0), surface->rect().center());
    Mouse(QEvent::MouseButtonPress, 0, grab, Qt::LeftButton);
    Mouse(QEvent::MouseMove, 0, grab + QPoint(6, 3), Qt::LeftButton);
    QCOMPARE(int(m_render->zooms.size()), 4);
    const QRect moved = m_render->zooms.back().rect;
    QVERIFY(moved.left() < zoomed.left() && moved.top() < zoomed.top());
    QCOMPARE(moved.size(), zoomed.size());
    QVERIFY(Engine()->GetEZoomRect(0, rect, size, 1));
    QCOMPARE(rect, moved);
    // The release settles the moved view (nothing more is sent): the next drag goes on from there.
    Mouse(QEvent::MouseButtonRelease, 0, grab + QPoint(6, 3), Qt::NoButton);
    QCOMPARE(int(m_render->zooms.size()), 4);
    Mouse(QEvent::MouseButtonPress, 0, grab, Qt::LeftButton);
    Mouse(QEvent::MouseMove, 0, grab + QPoint(6, 3), Qt::LeftButton);
    Mouse(QEvent::MouseButtonRelease, 0, grab + QPoint(6, 3), Qt::NoButton);
    QCOMPARE(m_render->zooms.back().rect.topLeft() - moved.topLeft(), moved.topLeft() - zoomed.topLeft());

    // The reset rectangle shows the whole picture again.
    QCOMPARE(Engine()->EZoomByRect(0, 1, 1, 1, 1, 1, true), 0);
    QCOMPARE(m_render->zooms.back().rect, QRect());

    // A close forgets the window's zoom; the next video starts unzoomed.
    Wheel(0, 120);
    QCOMPARE(m_render->zooms.back().port, port);
    QCOMPARE(m_ctrl->CloseVideo(0), 0);
    QVERIFY(!Engine()->GetEZoomRect(0, rect, size, 1));
    QVERIFY(Play(0, 4));
    QVERIFY(Engine()->GetEZoomRect(0, rect, size, 1));
    QVERIFY(rect.isNull());
}

QTEST_MAIN(TestStream)
#include "tst_stream.moc"

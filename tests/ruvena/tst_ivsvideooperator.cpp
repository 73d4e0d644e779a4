// The video of an editor against the simulated site: the analyser's channel in two canvases, the shapes that
// the mouse draws and moves painted over every frame on the player's thread, play and pause shared by the
// windows' buttons, one window shown alone, a host's player shared, and no stream without a login.
#include <QtTest>

#include <QCheckBox>
#include <QHBoxLayout>
#include <QMutex>
#include <QTemporaryDir>
#include <QThread>

#include <memory>

#include "Drawing/qdrawwidget.h"
#include "Drawing/qivsvideooperator.h"
#include "Drawing/qshapeoperator.h"
#include "Drawing/qshaperectangular.h"
#include "netsdk/qxnetsdk.h"
#include "netsdk/qxnetsdk_ivs.h"
#include "sim/simframe.h"
#include "sim/simstreampacket.h"
#include "sim/simsite.h"
#include "sonara/csonaplayer.h"
#include "sonara/sonadisplaysurface.h"
#include "support/korvanetestenv.h"
#include "support/simsitefixture.h"
#include "support/testdeadline.h"

namespace {

const char* kAnalyserAddress = "192.168.1.90";
const char* kAnalyserSerial = "KVIV0051";
const QSize kCanvasSize(352, 288);

// A rectangle that notes the threads it is drawn on.
class WatchedRectangle : public QShapeRectangular {
public:
    void Draw(HDC dc) override
    {
        {
            QMutexLocker locker(&mutex);
            threads.insert(QThread::currentThread());
            ++draws;
        }
        QShapeRectangular::Draw(dc);
    }
    int Draws()
    {
        QMutexLocker locker(&mutex);
        return draws;
    }
    bool DrawnOnlyOffTheGuiThread()
    {
        QMutexLocker locker(&mutex);
        return !threads.isEmpty() && !threads.contains(qApp->thread());
    }

private:
    QMutex mutex;
    QSet<QThread*> threads;
    int draws = 0;
};

bool IsSelectedGreen(const QColor& c)
{
    return c.green() > 200 && c.red() < 60 && c.blue() < 60;
}

// Whether the canvas shows the selected colour all along the horizontal run at y from x0 to x1.
bool ShowsGreenRun(QWidget* canvas, int y, int x0, int x1)
{
    const QImage image = canvas->grab().toImage();
    for (int x = x0; x <= x1; ++x) {
        if (!IsSelectedGreen(image.pixelColor(x, y)))
            return false;
    }
    return true;
}

// The frame tag the canvas shows; false while it shows no frame of the analyser.
bool ShownTag(QWidget* canvas, Sim::FrameTag* tag)
{
    return Sim::DecodeFrameTag(canvas->grab().toImage(), tag) &&
           tag->deviceHash == Sim::DeviceHash(QString::fromLatin1(kAnalyserSerial));
}

Sonara::CSonaDisplaySurface* SurfaceOf(QWidget* window)
{
    return window->findChild<Sonara::CSonaDisplaySurface*>();
}

bool SurfaceShown(QWidget* window)
{
    Sonara::CSonaDisplaySurface* surface = SurfaceOf(window);
    return surface && surface->isVisible();
}

void SendMove(QWidget* widget, const QPoint& pos, Qt::MouseButtons buttons)
{
    QMouseEvent event(QEvent::MouseMove, pos, widget->mapToGlobal(pos), Qt::NoButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

// The rectangle's draws while the player decodes a number of frames, and the fewest and most frames that
// can have been composed meanwhile. The render thread counts a frame decoded and then composes it, one frame
// after the other, so at any moment at most one frame is counted and not yet drawn: reading the frame count
// on both sides of each draw count bounds the frames composed between the two draw counts.
struct FrameSpan
{
    bool reached = false;   // the frames were decoded before the deadline
    int draws = 0;
    unsigned long fewest = 0;
    unsigned long most = 0;
};

FrameSpan DrawsOverFrames(WatchedRectangle* rect, CSonaPlayer* player, unsigned long frames)
{
    FrameSpan span;
    const unsigned long before = player->GetDecodedFrames();
    const int firstDraws = rect->Draws();
    const unsigned long from = player->GetDecodedFrames();
    span.reached = QTest::qWaitFor([&] { return player->GetDecodedFrames() >= from + frames; }, KorvaneTest::WaitMs(20000));
    const unsigned long to = player->GetDecodedFrames();
    span.draws = rect->Draws() - firstDraws;
    const unsigned long after = player->GetDecodedFrames();
    span.fewest = to - from > 0 ? to - from - 1 : 0;
    span.most = after - before + 1;
    return span;
}

QByteArray Describe(const FrameSpan& span)
{
    return QStringLiteral("%1 draws for %2 to %3 frames").arg(span.draws).arg(span.fewest).arg(span.most).toUtf8();
}

void FeedSharedPlayer(int64_t, uint32_t, const uint8_t* buffer, uint32_t size, void* user)
{
    static_cast<CSonaPlayer*>(user)->inputData(buffer, size);
}

} // namespace

class TestIvsVideoOperator : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_configDir.isValid());
        qputenv("KORVANE_CONFIG_DIR", m_configDir.path().toUtf8());
    }

    void init()
    {
        m_site = std::make_unique<SimSiteFixture>();
        QVERIFY(m_site->Loaded());
        m_login = NetSdk_Login(kAnalyserAddress, 37777, "admin", "Admin@1234", nullptr);
        QVERIFY(m_login > 0);
        m_frame = std::make_unique<QWidget>();
        auto* layout = new QHBoxLayout(m_frame.get());
        for (int i = 0; i < 2; ++i) {
            m_canvases[i] = new QDrawWidget(m_frame.get());
            m_canvases[i]->setFixedSize(kCanvasSize);
            m_canvases[i]->SetShapeOperator(&m_ops[i]);
            m_buttons[i] = new QCheckBox(QStringLiteral("Pause"), m_frame.get());
            layout->addWidget(m_canvases[i]);
            layout->addWidget(m_buttons[i]);
        }
        m_frame->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_frame.get()));
        m_video = std::make_unique<QIvsVideoOperator>(3);
        for (int i = 0; i < 2; ++i)
            m_video->AddVideoWindow(m_canvases[i], &m_ops[i], m_buttons[i]);
    }

    void cleanup()
    {
        m_video->ClosePlayRegion();
        m_video->CloseVideo();
        m_video.reset();
        for (QShapeOperator& op : m_ops) {
            for (QIShapeBase* shape : op.GetShapeList())
                op.RemoveShape(shape);
        }
        m_frame.reset();
        NetSdk_Logout(m_login);
        m_site.reset();
    }

    void shapesArePaintedOverEveryFrameAsTheMouseEditsThem()
    {
        auto* rect = new WatchedRectangle;
        m_ops[0].AddShape(rect);
        m_ops[0].StartDrawShape(rect);
        m_video->OpenVideo(m_login, 0, nullptr, 0, true);
        QVERIFY(m_video->GetStreamPlayer().HasDeviceStream());
        QCOMPARE(m_video->GetStreamPlayer().GetPlayer()->port(), 3L);

        Sim::FrameTag tag;
        QTRY_VERIFY_WITH_TIMEOUT(ShownTag(m_canvases[0], &tag) && ShownTag(m_canvases[1], &tag), 5000);
        QCOMPARE(tag.channel, 0);

        // Drawn with the mouse through the video's layer, which lets the clicks through to the canvas.
        QTest::mouseClick(m_canvases[0], Qt::LeftButton, Qt::NoModifier, QPoint(100, 100));
        SendMove(m_canvases[0], QPoint(250, 180), Qt::NoButton);
        QTest::mouseClick(m_canvases[0], Qt::LeftButton, Qt::NoModifier, QPoint(250, 180));
        QCOMPARE(rect->GetDrawState(), DrawStateCompleted);
        QTest::mousePress(m_canvases[0], Qt::LeftButton, Qt::NoModifier, QPoint(175, 100));
        QTest::mouseRelease(m_canvases[0], Qt::LeftButton, Qt::NoModifier, QPoint(175, 100));
        QCOMPARE(rect->GetDrawState(), DrawStateSelected);
        QTRY_VERIFY_WITH_TIMEOUT(ShowsGreenRun(m_canvases[0], 100, 120, 230), 3000);
        QVERIFY(!ShowsGreenRun(m_canvases[1], 100, 120, 230));   // its operator holds no shape

        // Dragged 20 pixels down: the next frames show it there and no longer where it was.
        QTest::mousePress(m_canvases[0], Qt::LeftButton, Qt::NoModifier, QPoint(175, 100));
        SendMove(m_canvases[0], QPoint(175, 120), Qt::LeftButton);
        QTest::mouseRelease(m_canvases[0], Qt::LeftButton, Qt::NoModifier, QPoint(175, 120));
        QCOMPARE(rect->GetRectPoints(), (QList<QPoint>{QPoint(100, 120), QPoint(250, 200)}));
        QTRY_VERIFY_WITH_TIMEOUT(ShowsGreenRun(m_canvases[0], 120, 120, 230) &&
                                     !ShowsGreenRun(m_canvases[0], 100, 120, 230),
                                 3000);
        QVERIFY(m_frame->grab().save(KorvaneTestEnv::ArtefactDir() + QStringLiteral("/ruvena_video.png")));

        // Once per frame, neither skipped nor twice, and never on the GUI thread.
        const FrameSpan span = DrawsOverFrames(rect, m_video->GetStreamPlayer().GetPlayer(), 12);
        QVERIFY(span.reached);
        QVERIFY2(span.draws >= int(span.fewest) && span.draws <= int(span.most), Describe(span).constData());
        QVERIFY(rect->DrawnOnlyOffTheGuiThread());

        long width = 0;
        long height = 0;
        m_video->GetPictureSize(&width, &height);
        QVERIFY(width > 0 && height > 0);
    }

    void pauseFollowsEveryButtonAndShowsEditsOverTheFrozenPicture()
    {
        auto* rect = new WatchedRectangle;
        rect->SetRect(60, 60, 200, 160);
        rect->SetDrawState(DrawStateSelected);
        m_ops[1].AddShape(rect);
        m_ops[1].SetCurrentShape(rect);
        m_video->OpenVideo(m_login, 0, nullptr, 0, true);
        CSonaPlayer* player = m_video->GetStreamPlayer().GetPlayer();
        QTRY_VERIFY_WITH_TIMEOUT(player->GetDecodedFrames() > 2, 5000);

        QTest::mouseClick(m_buttons[1], Qt::LeftButton);
        QVERIFY(m_buttons[0]->isChecked() && m_buttons[1]->isChecked());
        QVERIFY(m_video->IsPaused());
        // Nothing is decoded after the pause but the frame under way when it came, while the stream goes on
        // arriving: frames queue up undecoded.
        const unsigned long frozen = player->GetDecodedFrames() + 1;
        QTRY_VERIFY_WITH_TIMEOUT(player->GetSourceBufferRemain() >= 3 * unsigned(Sim::kStreamPacketSize), 5000);
        QVERIFY(player->GetDecodedFrames() <= frozen);

        // While paused the canvases are composed again every 40 ms: a shape moved now is seen at once.
        const int draws = rect->Draws();
        QTRY_VERIFY_WITH_TIMEOUT(rect->Draws() >= draws + 5, 5000);
        QTest::mousePress(m_canvases[1], Qt::LeftButton, Qt::NoModifier, QPoint(130, 60));
        SendMove(m_canvases[1], QPoint(130, 160), Qt::LeftButton);
        QTest::mouseRelease(m_canvases[1], Qt::LeftButton, Qt::NoModifier, QPoint(130, 160));
        QCOMPARE(rect->GetRectPoints(), (QList<QPoint>{QPoint(60, 160), QPoint(200, 260)}));
        QTRY_VERIFY_WITH_TIMEOUT(ShowsGreenRun(m_canvases[1], 260, 80, 180) &&
                                     !ShowsGreenRun(m_canvases[1], 60, 80, 180),
                                 2000);
        QVERIFY(player->GetDecodedFrames() <= frozen);

        // Playing again drops what waited and decodes new frames.
        QTest::mouseClick(m_buttons[0], Qt::LeftButton);
        QVERIFY(!m_buttons[0]->isChecked() && !m_buttons[1]->isChecked());
        QVERIFY(!m_video->IsPaused());
        QVERIFY(player->GetSourceBufferRemain() <= unsigned(Sim::kStreamPacketSize));
        QTRY_VERIFY_WITH_TIMEOUT(player->GetDecodedFrames() > frozen + 2, 5000);
        // Playing, the canvases are composed with the frames only: a refresh timer left running would draw
        // between them as well.
        const FrameSpan span = DrawsOverFrames(rect, player, 12);
        QVERIFY(span.reached);
        QVERIFY2(span.draws >= int(span.fewest) && span.draws <= int(span.most), Describe(span).constData());
    }

    void oneWindowShownAloneAndRegionsClosed()
    {
        m_video->OpenVideo(m_login, 0, nullptr, 0, true);
        QVERIFY(SurfaceShown(m_canvases[0]) && SurfaceShown(m_canvases[1]));
        m_video->ShowOnlyVideoWindow(1);
        QVERIFY(!SurfaceShown(m_canvases[0]));
        QVERIFY(SurfaceShown(m_canvases[1]));
        m_video->ShowOnlyVideoWindow(2);    // past the end: nothing changes
        m_video->ShowOnlyVideoWindow(-1);
        QVERIFY(!SurfaceShown(m_canvases[0]) && SurfaceShown(m_canvases[1]));
        m_video->ShowOnlyVideoWindow(m_canvases[0]);
        QVERIFY(SurfaceShown(m_canvases[0]) && !SurfaceShown(m_canvases[1]));

        // A source rectangle is kept for the window: shown again, it still shows that part, here the
        // middle quarter of the picture at twice the size of the whole picture in the other window.
        long width = 0;
        long height = 0;
        QTRY_VERIFY_WITH_TIMEOUT((m_video->GetPictureSize(&width, &height), width > 0), 5000);
        const QRect middle(int(width / 4), int(height / 4), int(width / 2), int(height / 2));
        m_video->SetVideoRegion(m_canvases[1], &middle, false);
        QVERIFY(!SurfaceShown(m_canvases[1]));
        m_video->ShowVideoRegion(m_canvases[1], true);
        QVERIFY(SurfaceShown(m_canvases[0]) && SurfaceShown(m_canvases[1]));
        // Paused, both windows are composed from the one frozen frame (once the frame being composed when the
        // pause came is shown in both).
        m_video->SetPaused(true);
        int alike = 0;
        int samples = 0;
        const auto composedAlike = [&] {
            const QImage whole = m_canvases[0]->grab().toImage();
            const QImage zoomed = m_canvases[1]->grab().toImage();
            alike = 0;
            samples = 0;
            for (int y = 10; y < kCanvasSize.height(); y += 23) {
                for (int x = 10; x < kCanvasSize.width(); x += 29) {
                    const QColor a = zoomed.pixelColor(x, y);
                    const QColor b =
                        whole.pixelColor(kCanvasSize.width() / 4 + x / 2, kCanvasSize.height() / 4 + y / 2);
                    ++samples;
                    if (qAbs(a.red() - b.red()) + qAbs(a.green() - b.green()) + qAbs(a.blue() - b.blue()) < 60)
                        ++alike;
                }
            }
            return alike * 10 >= samples * 8;
        };
        QVERIFY2(QTest::qWaitFor(composedAlike, KorvaneTest::WaitMs(5000)), qPrintable(QStringLiteral("%1 of %2").arg(alike).arg(samples)));
        m_video->SetPaused(false);
        m_video->ClosePlayRegion();
        QVERIFY(!SurfaceShown(m_canvases[0]) && !SurfaceShown(m_canvases[1]));
        QVERIFY(m_video->GetStreamPlayer().HasDeviceStream());
        m_video->CloseVideo();
        QVERIFY(!m_video->GetStreamPlayer().HasDeviceStream());
        QVERIFY(!m_video->GetStreamPlayer().GetPlayer());
    }

    void sharedPlayerShownWithoutDeviceStreamAndKept()
    {
        // The host's player of the channel, fed by a stream the host opened.
        QWidget decodeWindow;
        auto shared = std::make_unique<CSonaPlayer>(9, 1);
        QVERIFY(shared->openStream(nullptr, 0, CIvsStreamPlayer::kStreamBufferSize));
        QVERIFY(shared->play(decodeWindow.winId()));
        const int64_t hostStream = NetSdk_RealPlay(m_login, 1, 0, 0);
        QVERIFY(hostStream > 0);
        QVERIFY(NetSdk_SetRealDataCallBack(hostStream, &FeedSharedPlayer, shared.get()));

        auto* rect = new WatchedRectangle;
        rect->SetRect(60, 60, 200, 160);
        rect->SetDrawState(DrawStateSelected);
        m_ops[0].AddShape(rect);
        m_ops[0].SetCurrentShape(rect);
        m_video->OpenVideo(m_login, 0, shared.get(), 0, true);
        QVERIFY(!m_video->GetStreamPlayer().HasDeviceStream());
        QCOMPARE(m_video->GetStreamPlayer().GetPlayer(), shared.get());
        Sim::FrameTag tag;
        QTRY_VERIFY_WITH_TIMEOUT(ShownTag(m_canvases[0], &tag), 5000);
        QCOMPARE(tag.channel, 1);   // the host's channel, not the one asked for
        QTRY_VERIFY_WITH_TIMEOUT(ShowsGreenRun(m_canvases[0], 60, 80, 180), 3000);

        m_video->CloseVideo();
        QVERIFY(!m_video->GetStreamPlayer().GetPlayer());
        // The host's player goes on, and no longer calls this video's shapes: the close waited for a draw
        // under way, so none comes with the frames after it.
        const int draws = rect->Draws();
        const unsigned long decoded = shared->GetDecodedFrames();
        QTRY_VERIFY_WITH_TIMEOUT(shared->GetDecodedFrames() > decoded + 5, 10000);
        QCOMPARE(rect->Draws(), draws);

        QVERIFY(NetSdk_StopRealPlay(hostStream));
        shared.reset();
    }

    void noLoginOpensNoDeviceStream()
    {
        m_video->OpenVideo(0, 0, nullptr, 0, true);
        QVERIFY(!m_video->GetStreamPlayer().HasDeviceStream());
        QVERIFY(m_video->GetStreamPlayer().GetPlayer());
        QVERIFY(SurfaceShown(m_canvases[0]));   // the regions are shown all the same, black
        QTest::qWait(200);
        QCOMPARE(m_video->GetStreamPlayer().GetPlayer()->GetDecodedFrames(), 0UL);
        QVERIFY(!m_video->GetStreamPlayer().HasData());
        long width = -1;
        long height = -1;
        m_video->GetPictureSize(&width, &height);
        QCOMPARE(width, -1L);
        // A channel the device does not have: refused, the player stays stopped.
        m_video->CloseVideo();
        m_video->OpenVideo(m_login, 99, nullptr, 0, true);
        QVERIFY(!m_video->GetStreamPlayer().HasDeviceStream());
        QVERIFY(m_video->GetStreamPlayer().GetPlayer());
    }

    void regionsClosedAfterTheFormIsGone()
    {
        m_video->OpenVideo(m_login, 0, nullptr, 0, true);
        QTRY_VERIFY_WITH_TIMEOUT(m_video->GetStreamPlayer().HasData(), 3000);
        m_frame.reset();
        m_video->ClosePlayRegion();
        m_video->SetVideoRegion(nullptr, nullptr, true);
        m_video->CloseVideo();
        QVERIFY(!m_video->GetStreamPlayer().GetPlayer());
    }

    void videoCheckReportsVideoAndItsLoss()
    {
        CIvsStreamPlayer stream;
        QVideoCheckThread check(&stream);
        QSignalSpy spy(&check, &QVideoCheckThread::CurrentVideoStateChanged);
        QWidget window;
        window.resize(kCanvasSize);
        stream.Open(int(m_login), 0, nullptr, {&window}, nullptr, nullptr, true);
        check.start();
        QTRY_COMPARE_WITH_TIMEOUT(spy.count(), 1, 3000);
        QCOMPARE(spy.at(0).at(0).toBool(), true);
        QVERIFY(check.HasVideo());
        stream.Close();
        QTRY_COMPARE_WITH_TIMEOUT(spy.count(), 2, 3000);
        QCOMPARE(spy.at(1).at(0).toBool(), false);
        QVERIFY(!check.HasVideo());
        check.Stop();
        QVERIFY(check.isFinished());
    }

private:
    QTemporaryDir m_configDir;
    std::unique_ptr<SimSiteFixture> m_site;
    int64_t m_login = 0;
    std::unique_ptr<QWidget> m_frame;
    QDrawWidget* m_canvases[2] = {};
    QCheckBox* m_buttons[2] = {};
    QShapeOperator m_ops[2];
    std::unique_ptr<QIvsVideoOperator> m_video;
};

QTEST_MAIN(TestIvsVideoOperator)
#include "tst_ivsvideooperator.moc"

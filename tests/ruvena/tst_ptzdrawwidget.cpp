// The PTZ canvas steering the site's speed dome with real mouse and wheel events offscreen, on the device
// and through the platform: the band along the edges, speeds, cursors, zoom bursts, panel buttons, leaving
// and centring on a right click.
#include <QtTest>

#include <QBuffer>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstring>
#include <memory>

#include "Device/civsdevicesdk.h"
#include "Drawing/qivsvideooperator.h"
#include "Drawing/qptzdrawwidget.h"
#include "Drawing/qshapeoperator.h"
#include "Entry/ivsglobals.h"
#include "Vudeve/qivsuiloader.h"
#include "netsdk/qxnetsdk.h"
#include "sim/simptz.h"
#include "ruvenaforms.h"
#include "sim/simframe.h"
#include "support/korvanetestenv.h"
#include "support/simsitefixture.h"

namespace {

const char* kDomeAddress = "192.168.1.66";
const std::string kDomeSerial = "KVSD0004";
const char* kPlatformDomeChannel = "1002$1$0$0";
const int kMaxSpeed = 8;

Sim::PtzPosition Dome()
{
    Sim::PtzPosition position;
    Sim::PtzDomes::Instance()->Position(kDomeSerial, 0, &position);
    return position;
}

bool DomeMoving()
{
    return Sim::PtzDomes::Instance()->IsMoving(kDomeSerial, 0);
}

// The pan moved since from, in degrees within -180..180 (positive: turned right).
double PannedSince(double from)
{
    double d = Dome().pan - from;
    while (d > 180.0)
        d -= 360.0;
    while (d < -180.0)
        d += 360.0;
    return d;
}

void Move(QWidget* widget, const QPoint& pos)
{
    QMouseEvent event(QEvent::MouseMove, pos, widget->mapToGlobal(pos), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

void Wheel(QWidget* widget, int delta)
{
    const QPointF pos(200, 150);
    QWheelEvent event(pos, QPointF(widget->mapToGlobal(pos.toPoint())), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(widget, &event);
}

void Leave(QWidget* widget)
{
    QEvent event(QEvent::Leave);
    QApplication::sendEvent(widget, &event);
}

} // namespace

class TestPtzDrawWidget : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_configDir.isValid());
        qputenv("KORVANE_CONFIG_DIR", m_configDir.path().toUtf8());
    }

    void init()
    {
        g_bPlatformMode = false;
        Sim::PtzDomes::Instance()->Reset();
        m_site = std::make_unique<SimSiteFixture>();
        QVERIFY(m_site->Loaded());
        m_login = NetSdk_Login(kDomeAddress, 37777, "admin", "Admin@1234", nullptr);
        QVERIFY(m_login > 0);
        Sim::PtzDomes::Instance()->TurnTo(kDomeSerial, 0, 180.0, 45.0, 1.0);
        m_canvas = std::make_unique<QPTZDrawWidget>();
        m_canvas->resize(400, 300);
        m_canvas->SetPtzDevice(int(m_login), 0, kMaxSpeed);
        m_canvas->SetBorderWidth(15);
        m_canvas->LoadCursors(RuvenaFormsDir());
        m_canvas->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_canvas.get()));
    }

    void cleanup()
    {
        m_canvas.reset();
        Sim::PtzDomes::Instance()->Stop(kDomeSerial, 0);
        NetSdk_Logout(m_login);
        m_site.reset();
        g_bPlatformMode = false;
    }

    void directionAndSpeedsOfAPoint_data()
    {
        QTest::addColumn<QPoint>("point");
        QTest::addColumn<bool>("inBand");
        QTest::addColumn<int>("direction");
        QTest::addColumn<int>("vertical");
        QTest::addColumn<int>("horizontal");
        QTest::newRow("left edge, middle") << QPoint(5, 150) << true << 2 << 0 << kMaxSpeed;
        QTest::newRow("centre") << QPoint(200, 150) << false << 1 << 0 << 0;
        QTest::newRow("top, middle") << QPoint(200, 2) << true << 0 << kMaxSpeed << 0;
        QTest::newRow("bottom, middle") << QPoint(200, 297) << true << 1 << kMaxSpeed << 0;
        QTest::newRow("right edge") << QPoint(395, 150) << true << 3 << 0 << kMaxSpeed;
        QTest::newRow("top-right corner") << QPoint(395, 5) << true << 33 << kMaxSpeed << kMaxSpeed;
        QTest::newRow("top, right of centre") << QPoint(300, 5) << true << 33 << kMaxSpeed << 4;
        QTest::newRow("bottom, left of centre") << QPoint(100, 295) << true << 34 << kMaxSpeed << 4;
        QTest::newRow("bottom-right corner") << QPoint(399, 299) << true << 35 << kMaxSpeed << kMaxSpeed;
        QTest::newRow("top-left corner") << QPoint(0, 0) << true << 32 << kMaxSpeed << kMaxSpeed;
        QTest::newRow("just inside the band") << QPoint(15, 150) << false << 2 << 0 << kMaxSpeed;
        QTest::newRow("band's inner edge") << QPoint(14, 150) << true << 2 << 0 << kMaxSpeed;
    }

    void directionAndSpeedsOfAPoint()
    {
        QFETCH(QPoint, point);
        QFETCH(bool, inBand);
        QFETCH(int, direction);
        QFETCH(int, vertical);
        QFETCH(int, horizontal);
        QCOMPARE(m_canvas->InBorder(point), inBand);
        m_canvas->TakeDirection(point);
        QCOMPARE(m_canvas->GetDirection(), direction);
        QCOMPARE(m_canvas->GetVerticalSpeed(), vertical);
        QCOMPARE(m_canvas->GetHorizontalSpeed(), horizontal);
    }

    void clicksAndMovesSteerTheDome()
    {
        QCOMPARE(m_canvas->cursor().shape(), Qt::ArrowCursor);
        const double from = Dome().pan;
        QElapsedTimer timer;
        timer.start();
        QTest::mouseClick(m_canvas.get(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 150));
        QVERIFY(m_canvas->IsActive() && !m_canvas->IsStopped());
        QCOMPARE(m_canvas->cursor().hotSpot(), QPoint(0, 16));   // the left cursor
        QVERIFY(DomeMoving());
        QTRY_VERIFY_WITH_TIMEOUT(PannedSince(from) <= -24.0, 3000);
        // At the maximum speed: 8 x 6 degrees a second.
        const double rate = -PannedSince(from) / (double(timer.nsecsElapsed()) / 1e9);
        QVERIFY2(rate > 30.0, qPrintable(QString::number(rate)));

        // Into the middle: the motion stops, the cursor shows every direction.
        Move(m_canvas.get(), QPoint(200, 150));
        QVERIFY(m_canvas->IsStopped());
        QVERIFY(!DomeMoving());
        QCOMPARE(m_canvas->cursor().hotSpot(), QPoint(16, 16));
        // Back into the band, on the right: it turns the other way.
        const double middle = Dome().pan;
        Move(m_canvas.get(), QPoint(395, 150));
        QCOMPARE(m_canvas->cursor().hotSpot(), QPoint(32, 16));
        QTRY_VERIFY_WITH_TIMEOUT(PannedSince(middle) >= 3.0, 3000);

        // A second left click in the band stops it and ends steering; moves then send nothing.
        QTest::mouseClick(m_canvas.get(), Qt::LeftButton, Qt::NoModifier, QPoint(395, 150));
        QVERIFY(!m_canvas->IsActive() && m_canvas->IsStopped());
        QVERIFY(!DomeMoving());
        QCOMPARE(m_canvas->cursor().shape(), Qt::ArrowCursor);
        Move(m_canvas.get(), QPoint(5, 150));
        Move(m_canvas.get(), QPoint(200, 2));
        QVERIFY(!DomeMoving());
        QCOMPARE(m_canvas->cursor().shape(), Qt::ArrowCursor);
    }

    void leavingStopsEvenWhenAlreadyStopped()
    {
        QTest::mouseClick(m_canvas.get(), Qt::LeftButton, Qt::NoModifier, QPoint(200, 150));
        QVERIFY(m_canvas->IsActive() && m_canvas->IsStopped());
        // A panel button moves the dome without touching the canvas's own state.
        m_canvas->PTZButtonPressed(2);
        QVERIFY(DomeMoving());
        QVERIFY(m_canvas->IsStopped());
        Leave(m_canvas.get());
        QVERIFY(!DomeMoving());

        // Steering off: leaving sends nothing.
        QTest::mouseClick(m_canvas.get(), Qt::LeftButton, Qt::NoModifier, QPoint(200, 150));
        QVERIFY(!m_canvas->IsActive());
        m_canvas->PTZButtonPressed(2);
        Leave(m_canvas.get());
        QVERIFY(DomeMoving());
        m_canvas->PTZButtonReleased(2);
        QVERIFY(!DomeMoving());
    }

    void wheelBurstZoomsForItsSteps()
    {
        Wheel(m_canvas.get(), 120);   // steering off: ignored
        QVERIFY(!DomeMoving());
        QTest::mouseClick(m_canvas.get(), Qt::LeftButton, Qt::NoModifier, QPoint(200, 150));

        const double zoom = Dome().zoom;
        QElapsedTimer timer;
        timer.start();
        for (int i = 0; i < 3; ++i)
            Wheel(m_canvas.get(), 120);
        QVERIFY(DomeMoving());
        QTRY_VERIFY_WITH_TIMEOUT(!DomeMoving(), 3000);
        QVERIFY2(timer.elapsed() >= 3 * 120 - 20, qPrintable(QString::number(timer.elapsed())));
        QVERIFY(Dome().zoom > zoom);

        const double zoomed = Dome().zoom;
        Wheel(m_canvas.get(), -120);
        QVERIFY(DomeMoving());
        QTRY_VERIFY_WITH_TIMEOUT(!DomeMoving(), 3000);
        QVERIFY(Dome().zoom < zoomed);
    }

    void panelButtons()
    {
        const double zoom = Dome().zoom;
        m_canvas->PTZButtonPressed(8);
        QVERIFY(DomeMoving());
        QTRY_VERIFY_WITH_TIMEOUT(Dome().zoom > zoom * 1.1, 3000);
        m_canvas->PTZButtonReleased(8);
        QVERIFY(!DomeMoving());

        const double tilt = Dome().tilt;
        m_canvas->PTZButtonPressed(4);   // down
        QTRY_VERIFY_WITH_TIMEOUT(Dome().tilt > tilt + 3.0, 3000);
        m_canvas->PTZButtonReleased(4);
        QVERIFY(!DomeMoving());

        m_canvas->PTZButtonPressed(10);
        m_canvas->PTZButtonPressed(-1);
        QVERIFY(!DomeMoving());
    }

    void rightClickCentresOnThePointWhileSteering()
    {
        const Sim::PtzPosition before = Dome();
        QTest::mouseClick(m_canvas.get(), Qt::RightButton, Qt::NoModifier, QPoint(300, 75));
        QCOMPARE(Dome().pan, before.pan);   // steering off: nothing sent

        QTest::mouseClick(m_canvas.get(), Qt::LeftButton, Qt::NoModifier, QPoint(200, 150));
        QTest::mouseClick(m_canvas.get(), Qt::RightButton, Qt::NoModifier, QPoint(300, 75));
        QVERIFY(m_canvas->IsActive());   // the right button does not toggle steering
        const Sim::PtzPosition after = Dome();
        QVERIFY(PannedSince(before.pan) > 0.5);   // right of the centre
        QVERIFY(after.tilt < before.tilt);        // above it
        QVERIFY(after.zoom > before.zoom);
    }

    void platformModeSteersThroughThePlatform()
    {
        CIvsDeviceSdk sdk;
        QCOMPARE(sdk.CreatePlatformSession(1), 0);
        tagLoginInfo info;
        std::memset(&info, 0, sizeof info);
        std::strcpy(info.szServerIp, "192.168.1.200");
        info.nPort = 9000;
        std::strcpy(info.szUserName, "system");
        std::strcpy(info.szPassword, "Plat@2024");
        QCOMPARE(sdk.PlatformLogin(info), 0);
        g_bPlatformMode = true;
        m_canvas->SetPtzDevice(sdk.GetPlatformHandle(), reinterpret_cast<long>(kPlatformDomeChannel), kMaxSpeed);

        const double tilt = Dome().tilt;
        QTest::mouseClick(m_canvas.get(), Qt::LeftButton, Qt::NoModifier, QPoint(200, 2));
        QVERIFY(DomeMoving());
        QTRY_VERIFY_WITH_TIMEOUT(Dome().tilt < tilt - 3.0, 3000);
        Leave(m_canvas.get());
        QVERIFY(!DomeMoving());
        // Centring goes to the platform too.
        const Sim::PtzPosition before = Dome();
        QTest::mouseClick(m_canvas.get(), Qt::RightButton, Qt::NoModifier, QPoint(100, 200));
        QVERIFY(PannedSince(before.pan) < -0.5);   // left of the centre
        QVERIFY(Dome().tilt > before.tilt);        // below it
        sdk.PlatformLogout();
        sdk.PlatformDestroy();
    }

    void steersThroughTheVideoItShows()
    {
        QShapeOperator op;
        m_canvas->SetShapeOperator(&op);
        QIvsVideoOperator video(1);
        video.AddVideoWindow(m_canvas.get(), &op, nullptr);
        video.OpenVideo(m_login, 0, nullptr, 0, true);
        Sim::FrameTag tag;
        QTRY_VERIFY_WITH_TIMEOUT(Sim::DecodeFrameTag(m_canvas->grab().toImage(), &tag) &&
                                     tag.deviceHash == Sim::DeviceHash(QString::fromStdString(kDomeSerial)),
                                 5000);
        // The video's layer lets the mouse through to the canvas.
        const double tilt = Dome().tilt;
        QTest::mouseClick(m_canvas.get(), Qt::LeftButton, Qt::NoModifier, QPoint(200, 297));
        QTRY_VERIFY_WITH_TIMEOUT(Dome().tilt > tilt + 3.0, 3000);
        QTest::mouseClick(m_canvas.get(), Qt::LeftButton, Qt::NoModifier, QPoint(200, 297));
        QVERIFY(!DomeMoving());
        QTest::qWait(120);   // a frame or more with the position it stopped at
        QVERIFY(m_canvas->grab().save(KorvaneTestEnv::ArtefactDir() + QStringLiteral("/ruvena_ptzcanvas.png")));
        video.ClosePlayRegion();
        video.CloseVideo();
    }

    void formLoaderBuildsTheCanvasesByClassName()
    {
        QTemporaryDir dir;
        QFile form(dir.filePath(QStringLiteral("ptz.ui")));
        QVERIFY(form.open(QIODevice::WriteOnly));
        form.write("<ui version=\"4.0\"><class>Form</class><widget class=\"QWidget\" name=\"Form\">"
                   "<widget class=\"QPTZDrawWidget\" name=\"m_videoWidget_PTZ\"/>"
                   "<widget class=\"QDrawWidget\" name=\"m_videoWidget_Rule\"/></widget></ui>");
        form.close();
        QIvsUiLoader loader;
        loader.SetUiPath(dir.path());
        std::unique_ptr<QWidget> root(loader.LoadUiFile(QStringLiteral("ptz.ui"), nullptr));
        QVERIFY(root);
        QVERIFY(root->findChild<QPTZDrawWidget*>(QStringLiteral("m_videoWidget_PTZ")));
        QDrawWidget* canvas = root->findChild<QDrawWidget*>(QStringLiteral("m_videoWidget_Rule"));
        QVERIFY(canvas && !qobject_cast<QPTZDrawWidget*>(canvas));
    }

private:
    QTemporaryDir m_configDir;
    std::unique_ptr<SimSiteFixture> m_site;
    int64_t m_login = 0;
    std::unique_ptr<QPTZDrawWidget> m_canvas;
};

QTEST_MAIN(TestPtzDrawWidget)
#include "tst_ptzdrawwidget.moc"

#include <QtTest>

#include "nexa/tiltorptz.h"
#include "nexatestsdk.h"
#include "sim/simframedrawer.h"
#include "sim/simptz.h"
#include "sim/simsite.h"
#include "support/korvanetestenv.h"

namespace {
const char kSite[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<SimSite version="1">
  <Device kind="speeddome" name="Yard dome" serial="PTZ-DOME-1" address="10.1.0.7" port="37777" typeCode="1">
    <User name="admin" password="pw"/>
    <VideoChannels count="1" prefix="Dome"/>
  </Device>
  <Device kind="ipcamera" name="Hall camera" serial="PTZ-CAM-1" address="10.1.0.8" port="37777" typeCode="1">
    <User name="admin" password="pw"/>
    <VideoChannels count="1" prefix="Cam"/>
  </Device>
</SimSite>
)";
const char kDome[] = "8589934599$1$0$701";
const char kCamera[] = "8589934600$1$0$801";
const std::string kDomeSerial = "PTZ-DOME-1";

Sim::PtzPosition DomePosition()
{
    Sim::PtzPosition position;
    Sim::PtzDomes::Instance()->Position(kDomeSerial, 0, &position);
    return position;
}
} // namespace

class TestTiltorPtz : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_siteDir;
    std::unique_ptr<NexaTest::SdkEntity> m_sdk;
    std::unique_ptr<Nexa::CPtzInstance> m_instance;
    Nexa::IPtzComponent* m_ptz = nullptr;

private slots:
    void initTestCase()
    {
        QVERIFY(NexaTest::LoadSite(m_siteDir, kSite));
    }

    void init()
    {
        m_sdk.reset(new NexaTest::SdkEntity);
        m_sdk->AddDevice(0x200000007LL, "PTZ-DOME-1", "10.1.0.7", {701});
        m_sdk->AddDevice(0x200000008LL, "PTZ-CAM-1", "10.1.0.8", {801});
        m_instance.reset(new Nexa::CPtzInstance);
        m_ptz = m_instance->CreateIPtzComponent();
        Sim::PtzDomes::Instance()->Reset();
    }

    void cleanup()
    {
        m_instance.reset();
        m_sdk.reset();
        Sim::PtzDomes::Instance()->Reset();
    }

    void capsAndRefusals()
    {
        QCOMPARE(m_ptz->GetPtzCaps(kDome), 0);  // not initialised
        QCOMPARE(m_ptz->PtzDirection(kDome, 1, false), -1);
        QCOMPARE(m_ptz->Init(m_sdk->Entity()), 0);
        QVERIFY(m_ptz->GetPtzCaps(kDome) != 0);
        for (const char* channel : {kCamera, "8589934599$1$0$702", "9$1$0$701", "garbage", ""})
            QVERIFY2(m_ptz->GetPtzCaps(channel) == 0 && m_ptz->PtzZoom(channel, 0, 0, 8) == -1, channel);
        QCOMPARE(m_ptz->GetPtzCaps(nullptr), 0);
        QCOMPARE(m_ptz->PtzDirection(kDome, 9, false), -1);
        QCOMPARE(m_ptz->PtzDirection(kCamera, 1, false), -1);
        QVERIFY(!Sim::PtzDomes::Instance()->Position(kDomeSerial, 0, nullptr));
    }

    void directionAndLensCommandsMoveTheDome()
    {
        QCOMPARE(m_ptz->Init(m_sdk->Entity()), 0);
        QCOMPARE(m_ptz->PtzControl(kDome, 8), 0);
        QCOMPARE(m_ptz->PtzDirection(kDome, 8, false), 0);  // down-right
        QTRY_VERIFY(DomePosition().pan > 3.0 && DomePosition().tilt > 3.0);
        QCOMPARE(m_ptz->PtzControl(kDome, -1), 0);  // a release keeps the move
        QVERIFY(Sim::PtzDomes::Instance()->IsMoving(kDomeSerial, 0));
        QCOMPARE(m_ptz->PtzDirection(kDome, 8, true), 0);
        QVERIFY(!Sim::PtzDomes::Instance()->IsMoving(kDomeSerial, 0));
        const Sim::PtzPosition stopped = DomePosition();
        QTest::qWait(100);
        QCOMPARE(DomePosition().pan, stopped.pan);

        // Left from there turns back; up does not tilt above level.
        QCOMPARE(m_ptz->PtzDirection(kDome, 5, false), 0);  // up-left
        QTRY_VERIFY(DomePosition().pan < stopped.pan);
        QTRY_COMPARE(DomePosition().tilt, 0.0);
        QCOMPARE(m_ptz->PtzDirection(kDome, 4, true), 0);

        // Lens: zoom in while pressed, out again; focus and iris move their own values.
        QCOMPARE(m_ptz->ZoomControl(kDome, 0, false), 0);
        QTRY_VERIFY(DomePosition().zoom > 1.5);
        QCOMPARE(m_ptz->ZoomControl(kDome, 0, true), 0);
        const double zoomed = DomePosition().zoom;
        QCOMPARE(m_ptz->ZoomControl(kDome, 1, false), 0);
        QTRY_VERIFY(DomePosition().zoom < zoomed);
        QCOMPARE(m_ptz->ZoomControl(kDome, 1, true), 0);
        QCOMPARE(m_ptz->FocusControl(kDome, 1, false), 0);
        QCOMPARE(m_ptz->IrisControl(kDome, 1, false), 0);
        QTRY_VERIFY(DomePosition().focus > 55.0 && DomePosition().iris < 45.0);
        QCOMPARE(m_ptz->FocusControl(kDome, 1, true), 0);
        QCOMPARE(m_ptz->IrisControl(kDome, 1, true), 0);
        QVERIFY(!Sim::PtzDomes::Instance()->IsMoving(kDomeSerial, 0));
    }

    // A speed set while the dome pans by hand reaches that pan at once (a drag that grows), and the moves
    // after it; once the pan has ended, by a stop or a preset call, a speed starts nothing, not even while
    // the lens still moves.
    void speedReachesTheRunningMove()
    {
        QCOMPARE(m_ptz->Init(m_sdk->Entity()), 0);
        QCOMPARE(m_ptz->SetPrePoint(kDome, 1, "Gate"), 0);
        QCOMPARE(m_ptz->SetPtzSpeed(kDome, 1), 0);
        QCOMPARE(m_ptz->PtzDirection(kDome, 4, false), 0);  // right, 6 degrees a second
        QTRY_VERIFY(DomePosition().pan > 0.3);

        // At the fastest, 48 degrees a second, eight times the first speed. The dome moves with the clock, so
        // the rate read over the turn is the speed however late the test looks.
        QCOMPARE(m_ptz->SetPtzSpeed(kDome, 8), 0);
        QElapsedTimer faster;
        faster.start();
        const double from = DomePosition().pan;
        QTRY_VERIFY(DomePosition().pan - from >= 4.8);
        const double rate = (DomePosition().pan - from) * 1000.0 / double(qMax<qint64>(1, faster.elapsed()));
        QVERIFY2(rate > 4 * 6.0, qPrintable(QString::number(rate)));
        QVERIFY(Sim::PtzDomes::Instance()->IsMoving(kDomeSerial, 0));

        QCOMPARE(m_ptz->PtzDirection(kDome, 4, true), 0);
        double stopped = DomePosition().pan;
        QCOMPARE(m_ptz->SetPtzSpeed(kDome, 3), 0);
        QVERIFY(!Sim::PtzDomes::Instance()->IsMoving(kDomeSerial, 0));
        QCOMPARE(DomePosition().pan, stopped);

        // The next move runs at the speed set while the dome stood; a preset call ends it for good.
        QCOMPARE(m_ptz->PtzDirection(kDome, 3, false), 0);  // left
        QTRY_VERIFY(DomePosition().pan < stopped - 0.3 || DomePosition().pan > 180.0);
        QCOMPARE(m_ptz->GotoPrePoint(kDome, 1, ""), 0);
        stopped = DomePosition().pan;
        QCOMPARE(m_ptz->ZoomControl(kDome, 0, false), 0);
        QCOMPARE(m_ptz->PtzControl(kDome, 5), 0);
        QCOMPARE(m_ptz->SetPtzSpeed(kDome, 6), 0);
        QTest::qWait(100);
        QCOMPARE(DomePosition().pan, stopped);
        QCOMPARE(m_ptz->ZoomControl(kDome, 0, true), 0);

        QCOMPARE(m_ptz->SetPtzSpeed(kCamera, 4), -1);
    }

    void positioningTurnsOntoThePointAndZooms()
    {
        QCOMPARE(m_ptz->Init(m_sdk->Entity()), 0);
        // The right edge's middle, four times the area: half the field of view to the right, zoom 2.
        QCOMPARE(m_ptz->PtzZoom(kDome, 8192, 0, 4), 0);
        QCOMPARE(DomePosition().pan, Nexa::IPtzComponent::WideFieldOfView / 2);
        QCOMPARE(DomePosition().zoom, 2.0);
        // Drawn right to left: zooms back out; the wheel's steps zoom in place.
        QCOMPARE(m_ptz->PtzPosition3D(kDome, 0, 0, -4), 0);
        QCOMPARE(DomePosition().zoom, 1.0);
        QCOMPARE(m_ptz->PtzZoom(kDome, 0, 0, 8), 0);
        QVERIFY(qAbs(DomePosition().zoom - std::sqrt(8.0)) < 1e-9);
        QCOMPARE(m_ptz->PtzZoom(kDome, 0, 0, -8), 0);
        QCOMPARE(m_ptz->PtzZoom(kDome, 0, 0, -8), 0);
        QCOMPARE(DomePosition().zoom, 1.0);  // not below the widest
        QCOMPARE(DomePosition().pan, Nexa::IPtzComponent::WideFieldOfView / 2);
    }

    // Absolute positioning on the scale a dome reports its position on: a move under way ends there, the pan
    // wraps, tilt and zoom stay in range, zoom 0 keeps the lens; a camera without a head is refused.
    void locateGoesToTheAbsolutePosition()
    {
        QCOMPARE(m_ptz->Init(m_sdk->Entity()), 0);
        QCOMPARE(m_ptz->PtzDirection(kDome, 4, false), 0);
        QCOMPARE(m_ptz->PtzLocate(kDome, 1234, 456, 7), 0);
        QVERIFY(!Sim::PtzDomes::Instance()->IsMoving(kDomeSerial, 0));
        int x = 0, y = 0, z = 0;
        Sim::PtzDomes::ToLocation(DomePosition(), &x, &y, &z);
        QCOMPARE(QVector<int>({x, y, z}), QVector<int>({1234, 456, 7}));

        QCOMPARE(m_ptz->PtzLocate(kDome, 3700, 1200, 0), 0);
        Sim::PtzDomes::ToLocation(DomePosition(), &x, &y, &z);
        QCOMPARE(QVector<int>({x, y, z}), QVector<int>({100, 900, 7}));
        QCOMPARE(m_ptz->PtzLocate(kDome, -100, -5, 99), 0);
        Sim::PtzDomes::ToLocation(DomePosition(), &x, &y, &z);
        QCOMPARE(QVector<int>({x, y, z}), QVector<int>({3500, 0, 30}));

        QCOMPARE(m_ptz->PtzLocate(kCamera, 100, 100, 1), -1);
        QCOMPARE(m_ptz->PtzLocate(nullptr, 100, 100, 1), -1);
    }

    void framesShowWhereTheDomeLooks()
    {
        QCOMPARE(m_ptz->Init(m_sdk->Entity()), 0);
        Sim::FrameDrawer drawer(QStringLiteral("Yard dome"), QString::fromStdString(kDomeSerial), 0, QSize(640, 360));
        Sim::FrameDrawer camera(QStringLiteral("Hall camera"), QStringLiteral("PTZ-CAM-1"), 0, QSize(640, 360));
        const QDateTime time(QDate(2026, 12, 16), QTime(10, 0, 0));
        const QImage rest = drawer.Frame(time).copy();
        const QImage cameraBefore = camera.Frame(time).copy();
        QCOMPARE(m_ptz->PtzZoom(kDome, 4096, 0, 0), 0);
        const QImage turned = drawer.Frame(time).copy();
        QVERIFY(turned != rest);
        QCOMPARE(m_ptz->PtzZoom(kDome, -4096, 0, 0), 0);
        const QImage back = drawer.Frame(time).copy();
        QVERIFY(back != turned);
        QVERIFY(back != rest);  // a dome that was steered shows its position from then on
        QCOMPARE(drawer.Frame(time), back);
        QCOMPARE(camera.Frame(time), cameraBefore);
        turned.save(KorvaneTestEnv::ArtefactDir() + QStringLiteral("/ptz_dome_turned.png"));
    }

    // Lens adjustments and state queries are answered to every listener on the component's thread; the
    // lens is busy for its drive time; a camera without a motorised lens is refused; a removed listener
    // hears nothing more.
    void lensAnswersReachListeners()
    {
        struct Listener : Nexa::IPtzListener
        {
            QStringList reports;
            QThread* thread = nullptr;
            std::mutex mutex;
            void Add(const QString& r)
            {
                std::lock_guard<std::mutex> lock(mutex);
                reports << r;
                thread = QThread::currentThread();
            }
            QStringList Reports()
            {
                std::lock_guard<std::mutex> lock(mutex);
                return reports;
            }
            int OnQueryPrePoint(Nexa::IPtzComponent*, std::vector<Nexa::PrePointInfo> presets) override
            {
                Add(QString("presets %1").arg(presets.size()));
                return 0;
            }
            int OnQueryCruise(Nexa::IPtzComponent*) override
            {
                Add("cruises");
                return 0;
            }
            int OnQueryFocusState(const char* id, int ret, int state, float zoom, float focus) override
            {
                Add(QString("state %1 %2 %3 %4 %5").arg(id).arg(ret).arg(state).arg(double(zoom)).arg(double(focus)));
                return 0;
            }
            int OnFocusControl(const char* id, int ret, int op, float zoom, float focus) override
            {
                Add(QString("control %1 %2 %3 %4 %5").arg(id).arg(ret).arg(op).arg(double(zoom)).arg(double(focus)));
                return 0;
            }
        } listener;
        QCOMPARE(m_ptz->Init(m_sdk->Entity()), 0);
        int handle = 0;
        QCOMPARE(m_ptz->AddListener(&listener, &handle), 0);
        QVERIFY(handle > 0);
        QCOMPARE(m_ptz->FocusAdjust(kDome, 0.5f, 0.25f, 0), 0);
        QCOMPARE(m_ptz->QueryFocusState(kDome, 0, 0, 0), 0);
        QTRY_COMPARE(listener.Reports().size(), 2);
        QCOMPARE(listener.Reports().value(0), QString("control %1 0 0 0.5 0.25").arg(kDome));
        QCOMPARE(listener.Reports().value(1), QString("state %1 0 1 0.5 0.25").arg(kDome)); // still driving
        QVERIFY(listener.thread != QThread::currentThread());
        QVERIFY(qAbs(DomePosition().zoom - 15.5) < 0.01 && qAbs(DomePosition().focus - 25.0) < 0.01);
        QTest::qWait(Nexa::IPtzComponent::LensDriveMs);
        m_ptz->QueryFocusState(kDome, 0, 0, 0);
        QTRY_COMPARE(listener.Reports().size(), 3);
        QCOMPARE(listener.Reports().value(2), QString("state %1 0 0 0.5 0.25").arg(kDome));

        m_ptz->FocusAdjust(kCamera, 0.5f, 0.5f, 0);
        m_ptz->QueryPrePoint(kDome);
        m_ptz->QueryCruise(kDome);
        QTRY_COMPARE(listener.Reports().size(), 6);
        QCOMPARE(listener.Reports().mid(3),
                 QStringList({QString("control %1 1 0 0 0").arg(kCamera), "presets 0", "cruises"}));

        QCOMPARE(m_ptz->RemoveListener(handle), 0);
        QCOMPARE(m_ptz->RemoveListener(handle), -1);
        m_ptz->QueryFocusState(kDome, 0, 0, 0);
        QTest::qWait(3 * Nexa::IPtzComponent::AnswerDelayMs);
        QCOMPARE(listener.Reports().size(), 6);
    }
};

QTEST_MAIN(TestTiltorPtz)
#include "tst_tiltorptz.moc"

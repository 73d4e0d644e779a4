// The master-slave calibration page in a small host that drives it as the master-slave editors do (the
// capability record, the slave's calibration points and the tracker record read from the site's
// master-slave device and handed in, the two video operators holding the page's views), against the
// device's tracker and the slave dome: points paired with dome positions, the calibration, the test press
// steering the dome, maximum zoom, presets, the self-tracking switch, the camera types, and the master
// view's zoom region and full screen.
#include <cmath>
#include <cstring>
#include <memory>
#include <string>

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QSlider>
#include <QTableWidget>
#include <QtTest>

#include "Drawing/qivsvideooperator.h"
#include "Drawing/qptzdrawwidget.h"
#include "Drawing/qshapedot.h"
#include "Drawing/qshaperectangular.h"
#include "MasterSlave/calibpointitem.h"
#include "MasterSlave/qmasterdrawwidget.h"
#include "MasterSlave/qmasterslavecalibwidget.h"
#include "Vudeve/qivsuiloader.h"
#include "netsdk/ivsmasterslave.h"
#include "ruvena/caseconfigdir.h"
#include "ruvena/domesite.h"
#include "ruvena/editorsite.h"
#include "ruvena/messagecatcher.h"
#include "ruvena/normalpagesite.h"
#include "sim/simptz.h"

using namespace normalpage;

namespace {

const char* kDevice = "192.168.1.98";
const std::string kSerial = "KVMS0098";
constexpr int kMaster = 0;
constexpr int kSlave = 1;

Sim::PtzPosition DomePosition()
{
    Sim::PtzPosition position;
    Sim::PtzDomes::Instance()->Position(kSerial, kSlave, &position);
    return position;
}

// The dome turned to (pan, tilt) degrees, as the operator steers it before completing a point.
void TurnDome(double pan, double tilt)
{
    Sim::PtzDomes::Instance()->TurnTo(kSerial, kSlave, pan, tilt, 1.0);
}

Sim::DeviceRecord Device()
{
    Sim::DeviceRecord device;
    Sim::Site::Instance()->FindBySerial(kSerial, &device);
    return device;
}

// The page as a master-slave editor holds it: built by the form loader, given the editor's first video
// operator and base mode, its views registered in the master and slave operators, then loaded.
class Host {
public:
    explicit Host(int baseMode = 5, const QString& formsDir = RuvenaFormsDir()) : master(1), slave(2)
    {
        login = editorsite::Login(kDevice);
        if (login <= 0)
            return;
        ForgetDevicePoints();
        QIvsUiLoader loader;
        loader.SetUiPath(formsDir);
        page = qobject_cast<QMasterSlaveCalibWidget*>(loader.createWidget(
            QStringLiteral("QMasterSlaveCalibWidget"), &window, QStringLiteral("m_widMasterSlaveCalib")));
        if (!page)
            return;
        page->SetVideoOperator(&master);
        page->SetBaseTrackMode(baseMode);
        master.AddVideoWindow(page->GetMasterVideoWidget(), page->GetMasterShapeOperator(), nullptr);
        slave.AddVideoWindow(page->GetSlaveVideoWidget(), page->GetSlaveShapeOperator(), nullptr);
        int error = 0;
        if (sdk.QuerySystemInfo(login, "capsManager.get&MasterSlaveTracker", kMaster, caps.get(),
                                int(sizeof(IvsMasterSlaveCaps)), &error, 1000)
            != 1)
            return;
        page->LoadCameraTypes(caps.get());
        window.resize(page->size());
        window.show();
        ready = true;
    }

    ~Host()
    {
        for (QIvsVideoOperator* video : {&master, &slave})
            domesite::CloseDomeVideo(*video);
        if (page)
            page->ClearCalibUI();
        delete page;
        if (login > 0) {
            ForgetDevicePoints();
            NetSdk_Logout(login);
        }
    }

    bool Ready() const { return site.Loaded() && ready && page->CheckUI(); }

    // Points other tests left on the device go, so every test starts from none.
    void ForgetDevicePoints()
    {
        IvsCalibratePointList points;
        if (!sdk.GetCalibratePoints(login, kSlave, &points, 3000))
            return;
        for (int i = 0; i < points.nCount; ++i) {
            const int point[2] = {points.points[i].master.nX, points.points[i].master.nY};
            sdk.RemoveCalibratePoint(login, kSlave, point, 3000);
        }
    }

    int DevicePointCount()
    {
        IvsCalibratePointList points;
        return sdk.GetCalibratePoints(login, kSlave, &points, 3000) ? points.nCount : -1;
    }

    bool WriteTrackMode(int mode)
    {
        IvsMasterSlaveGlobal config;
        int error = 0;
        if (sdk.GetConfig(login, "MasterSlaveTrackerGlobal", kMaster, &config, int(sizeof config), &error, 3000) != 1)
            return false;
        config.nTrackMode = mode;
        return sdk.SetConfig(login, "MasterSlaveTrackerGlobal", kMaster, &config, int(sizeof config), &error, 7000) == 1;
    }

    int DeviceTrackMode()
    {
        IvsMasterSlaveGlobal config;
        int error = 0;
        sdk.GetConfig(login, "MasterSlaveTrackerGlobal", kMaster, &config, int(sizeof config), &error, 3000);
        return config.nTrackMode;
    }

    // The editor's load: the page cleared, the records read, handed in and shown.
    bool Load()
    {
        page->ClearCalibUI();
        int error = 0;
        if (!sdk.GetCalibratePoints(login, kSlave, points.get(), 3000)
            || sdk.GetConfig(login, "MasterSlaveTrackerGlobal", kMaster, tracker.get(),
                             int(sizeof(IvsMasterSlaveGlobal)), &error, 3000)
                   != 1)
            return false;
        page->SetDevice(int(login), kMaster, kSlave, 4);
        page->SetCalibPoints(*points);
        page->SetTrackerConfig(*tracker);
        page->ShowCalibConfig();
        return true;
    }

    void OpenVideo()
    {
        master.OpenVideo(login, kMaster, nullptr, 0, false);
        slave.OpenVideo(login, kSlave, nullptr, 0, false);
        master.ShowVideoRegion(page->GetMasterVideoWidget(), true);
        slave.ShowVideoRegion(page->GetSlaveVideoWidget(), true);
    }

    template <typename T>
    T* Child(const char* name)
    {
        return page ? page->findChild<T*>(QLatin1String(name)) : nullptr;
    }

    void Click(const char* button)
    {
        auto* pressed = Child<QAbstractButton>(button);
        QVERIFY2(pressed, button);
        QVERIFY2(pressed->isEnabled(), button);
        pressed->click();
    }

    QWidget* MasterView() { return page->GetMasterVideoWidget(); }
    QTableWidget* Table() { return Child<QTableWidget>("m_tblCalibPointWidget"); }
    QString AddText() { return Child<QPushButton>("m_btnAddCalibPoint")->text(); }
    QString RowText(int row) { return Table()->item(row, 0) ? Table()->item(row, 0)->text() : QString(); }

    // "Add Calib", a press on the master view at pixel, "Complete", the dome at (pan, tilt) meanwhile.
    void AddPoint(const QPoint& pixel, double pan, double tilt)
    {
        Click("m_btnAddCalibPoint");
        TurnDome(pan, tilt);
        PaintFrame(page->GetMasterShapeOperator());
        LeftClick(MasterView(), pixel);
        Click("m_btnAddCalibPoint");
    }

    // The device point a pixel of the whole picture stands for.
    QPoint DevicePoint(const QPoint& pixel)
    {
        return QPoint(qRound(pixel.x() * 8191.0 / MasterView()->width()),
                      qRound(pixel.y() * 8191.0 / MasterView()->height()));
    }

    SimSiteFixture site;
    long login = 0;
    CIvsDeviceSdk sdk;
    std::unique_ptr<IvsMasterSlaveCaps> caps = std::make_unique<IvsMasterSlaveCaps>();
    std::unique_ptr<IvsCalibratePointList> points = std::make_unique<IvsCalibratePointList>();
    std::unique_ptr<IvsMasterSlaveGlobal> tracker = std::make_unique<IvsMasterSlaveGlobal>();
    QIvsVideoOperator master;
    QIvsVideoOperator slave;
    QWidget window;
    QMasterSlaveCalibWidget* page = nullptr;
    bool ready = false;
};

QString LongText(int row, const QPoint& device, int azimuth, int elevation)
{
    return QStringLiteral("Calib Point%1 X:%2 Y:%3 Az:%4 El:%5")
        .arg(row)
        .arg(device.x())
        .arg(device.y())
        .arg(azimuth)
        .arg(elevation);
}

} // namespace

class TestMasterSlaveCalib : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { m_configDir.Start(); }

    void init() { Sim::PtzDomes::Instance()->Reset(); }

    // A form without one of the page's children gives a page that leaves the host's calls alone.
    void incompleteFormIgnoresTheHost()
    {
        QTemporaryDir forms;
        QVERIFY(forms.isValid());
        QVERIFY(CopyFormsWith(forms, QStringLiteral("QMasterSlaveCalibWidget.ui"), "name=\"m_tblCalibPointWidget\"",
                              "name=\"m_tblRenamed\""));

        Host host(5, forms.path());
        QVERIFY(host.page);
        QVERIFY(!host.page->CheckUI());
        MessageCatcher messages;
        host.points->nCount = 2;
        host.page->SetCalibPoints(*host.points);
        host.page->ShowCalibConfig();
        host.page->ClearCalibUI();
        host.page->SetDevice(int(host.login), kMaster, kSlave, 4);
        IvsMasterSlaveGlobal record;
        record.nTrackMode = 2;
        host.page->GetTrackerConfig(&record);
        QCOMPARE(record.nTrackMode, 2);
        QCOMPARE(record.nCameraCount, 0);
        QVERIFY(messages.Texts().isEmpty());
    }

    // Points paired with the dome's positions, the refusals while one is being added, removal on the device
    // and the calibration's three-point rule; reopening shows the device's points.
    void pointsAddedRemovedAndCalibrated()
    {
        Host host;
        QVERIFY(host.Ready());
        QVERIFY(host.Load());
        MessageCatcher messages;
        const int calibrations = Device().analyser.calibrations;

        host.Click("m_btnCalibrate");
        QTRY_COMPARE(messages.Texts(), QStringList{QStringLiteral("Please calibrate three points at least!")});
        QCOMPARE(Device().analyser.calibrations, calibrations);
        messages.Clear();

        // Completing without a press on the master view.
        host.Click("m_btnAddCalibPoint");
        QCOMPARE(host.AddText(), QStringLiteral("Complete"));
        QCOMPARE(host.RowText(0), QStringLiteral("Calib Point1"));
        host.Click("m_btnAddCalibPoint");
        QTRY_COMPARE(messages.Texts(), QStringList{QStringLiteral("Please draw master calibrate point!")});
        QCOMPARE(host.AddText(), QStringLiteral("Complete"));
        messages.Clear();

        // The switch cannot change while a point is being added.
        auto* selfTrack = host.Child<QCheckBox>("m_ckSlaveSelfTrackEnable");
        selfTrack->click();
        QTRY_COMPARE(messages.Texts(), QStringList{QStringLiteral("Please complete calibrate!")});
        QVERIFY(selfTrack->isChecked());
        messages.Clear();

        // Dropping the point being added asks nothing of the device.
        host.Click("m_btnDeleteCalibPoint");
        QCOMPARE(host.Table()->rowCount(), 0);
        QCOMPARE(host.AddText(), QStringLiteral("Add Calib"));
        QVERIFY(!host.page->IsAddingPoint());

        const QPoint p1(60, 50), p2(290, 70), p3(170, 240);
        host.AddPoint(p1, 30.0, 10.0);
        QCOMPARE(host.RowText(0), LongText(1, host.DevicePoint(p1), 300, 100));
        QCOMPARE(host.AddText(), QStringLiteral("Add Calib"));
        host.AddPoint(p2, 60.0, 15.0);
        QCOMPARE(host.RowText(1), LongText(2, host.DevicePoint(p2), 600, 150));
        QCOMPARE(host.DevicePointCount(), 2);
        QVERIFY(messages.Texts().isEmpty());

        host.Click("m_btnCalibrate");
        QTRY_COMPARE(messages.Texts(), QStringList{QStringLiteral("Please calibrate three points at least!")});
        messages.Clear();

        // A third point being added: the calibration is asked for whatever the count (the device wants
        // three); leaving the row is refused, and the table stays on it.
        host.Click("m_btnAddCalibPoint");
        host.Click("m_btnCalibrate");
        QTRY_COMPARE(messages.Texts(), QStringList{QStringLiteral("Calibrate failed!")});
        messages.Clear();
        QCOMPARE(host.Table()->currentRow(), 2);
        host.Table()->setCurrentCell(0, 0);
        QTRY_COMPARE(messages.Texts(), QStringList{QStringLiteral("Please complete calibrate point config!")});
        QCOMPARE(host.Table()->currentRow(), 2);
        QTRY_VERIFY(host.Table()->item(2, 0)->isSelected());
        messages.Clear();

        TurnDome(45.0, 40.0);
        PaintFrame(host.page->GetMasterShapeOperator());
        LeftClick(host.MasterView(), p3);
        host.Click("m_btnAddCalibPoint");
        QCOMPARE(host.RowText(2), LongText(3, host.DevicePoint(p3), 450, 400));
        QCOMPARE(host.DevicePointCount(), 3);

        host.Click("m_btnCalibrate");
        QTRY_COMPARE(messages.Texts(), QStringList{QStringLiteral("Calibrate success!")});
        QCOMPARE(Device().analyser.calibrations, calibrations + 1);
        messages.Clear();

        // The first point removed on the device; the others renumbered.
        host.Table()->setCurrentCell(0, 0);
        host.Click("m_btnDeleteCalibPoint");
        QCOMPARE(host.DevicePointCount(), 2);
        QCOMPARE(host.Table()->rowCount(), 2);
        QCOMPARE(host.RowText(0), LongText(1, host.DevicePoint(p2), 600, 150));
        QCOMPARE(host.RowText(1), LongText(2, host.DevicePoint(p3), 450, 400));

        // A point the device no longer has stays in the table.
        const QPoint gone = host.DevicePoint(p3);
        const int point[2] = {gone.x(), gone.y()};
        QVERIFY(host.sdk.RemoveCalibratePoint(host.login, kSlave, point, 3000));
        host.Table()->setCurrentCell(1, 0);
        host.Click("m_btnDeleteCalibPoint");
        QTRY_COMPARE(messages.Texts(), QStringList{QStringLiteral("Remove calibrate point failed!")});
        QCOMPARE(host.Table()->rowCount(), 2);
        messages.Clear();

        QVERIFY(host.Load());
        QCOMPARE(host.Table()->rowCount(), 1);
        QCOMPARE(host.RowText(0), LongText(1, host.DevicePoint(p2), 600, 150));
        QVERIFY(messages.Texts().isEmpty());
    }

    // The device keeps 256 points: the page shows no more than that, and a point the full device refuses
    // stays being added with its master point.
    void pointLimits()
    {
        Host host;
        QVERIFY(host.Ready());
        for (int i = 0; i < kIvsMaxCalibratePoints; ++i) {
            const int master[2] = {10 + i * 30, 20 + i * 25};
            int slave[2] = {-1, -1};
            QVERIFY(host.sdk.AddCalibratePoint(host.login, kSlave, master, slave, false, 3000));
        }
        QVERIFY(host.Load());
        QCOMPARE(host.Table()->rowCount(), kIvsMaxCalibratePoints);
        QCOMPARE(host.RowText(255), LongText(256, QPoint(10 + 255 * 30, 20 + 255 * 25), 0, 0));

        MessageCatcher messages;
        host.AddPoint(QPoint(100, 120), 5.0, 5.0);
        QTRY_COMPARE(messages.Texts(), QStringList{QStringLiteral("Add calibrate points failed!")});
        QVERIFY(host.page->IsAddingPoint());
        QCOMPARE(host.AddText(), QStringLiteral("Complete"));
        CalibPointItem* refused = host.page->GetPointItem(256);
        QVERIFY(!refused->bComplete);
        QCOMPARE(QPoint(refused->nMasterX, refused->nMasterY), host.DevicePoint(QPoint(100, 120)));
        QCOMPARE(host.RowText(256), QStringLiteral("Calib Point257"));

        // Handed more entries than the list holds, the page shows the list's 256.
        host.points->nCount = 300;
        host.page->ClearCalibUI();
        host.page->SetCalibPoints(*host.points);
        host.page->ShowCalibConfig();
        QCOMPARE(host.Table()->rowCount(), kIvsMaxCalibratePoints);
    }

    // A complete point made current turns the dome back to its position (command 67 with azimuth,
    // elevation and 128); an incomplete one moves nothing.
    void selectingAPointReturnsTheDome()
    {
        Host host;
        QVERIFY(host.Ready());
        QVERIFY(host.Load());
        MessageCatcher messages;
        host.AddPoint(QPoint(80, 80), 20.0, 12.0);
        host.AddPoint(QPoint(250, 200), 75.0, 35.0);
        QCOMPARE(host.DevicePointCount(), 2);

        TurnDome(200.0, 60.0);
        host.Table()->setCurrentCell(0, 0);
        QTRY_COMPARE(qRound(DomePosition().pan * 10), 200);
        QCOMPARE(qRound(DomePosition().tilt * 10), 120);

        host.Click("m_btnAddCalibPoint");
        TurnDome(150.0, 5.0);
        QCOMPARE(host.Table()->currentRow(), 2);
        host.Click("m_btnDeleteCalibPoint");
        // The row removed left the table on a complete point, which turns the dome there.
        QTRY_COMPARE(qRound(DomePosition().pan * 10), 750);

        // Reopened: the first point is current and the dome is back there.
        TurnDome(300.0, 50.0);
        QVERIFY(host.Load());
        QCOMPARE(host.Table()->currentRow(), 0);
        QTRY_COMPARE(qRound(DomePosition().pan * 10), 200);
        QVERIFY(messages.Texts().isEmpty());
    }

    // After a calibration each test press on the master view sends the pressed point of the whole picture
    // to the tracker, and the slave dome turns toward it.
    void testPressSteersTheDome()
    {
        Host host;
        QVERIFY(host.Ready());
        QVERIFY(host.Load());
        host.OpenVideo();
        MessageCatcher messages;
        host.AddPoint(QPoint(40, 40), 10.0, 10.0);
        host.AddPoint(QPoint(310, 40), 70.0, 10.0);
        host.AddPoint(QPoint(40, 250), 10.0, 50.0);
        host.AddPoint(QPoint(310, 250), 70.0, 50.0);
        host.Click("m_btnCalibrate");
        QTRY_COMPARE(messages.Texts(), QStringList{QStringLiteral("Calibrate success!")});

        auto* view = dynamic_cast<QMasterDrawWidget*>(host.MasterView());
        QVERIFY(view);
        QVERIFY(view->IsDrawMode());
        host.Click("m_btnPointTrack");
        QCOMPARE(host.Child<QPushButton>("m_btnPointTrack")->text(), QStringLiteral("Stop Test"));
        QVERIFY(!view->IsDrawMode());
        QVERIFY(!host.Child<QPushButton>("m_btnAddCalibPoint")->isEnabled());
        QVERIFY(!host.Table()->isEnabled());

        TurnDome(0.0, 0.0);
        const QString before = Sim::PtzDomes::Instance()->Caption(kSerial, kSlave);
        const QPoint pressed(175, 145);
        LeftClick(host.MasterView(), pressed);
        const std::pair<int, int> sent = Device().analyser.trackedPoints[kMaster];
        QCOMPARE(QPoint(sent.first, sent.second), host.DevicePoint(pressed));
        // The middle of the four points: the dome halfway between their positions.
        QTRY_VERIFY(std::abs(DomePosition().pan - 40.0) < 3.0);
        QVERIFY(std::abs(DomePosition().tilt - 30.0) < 3.0);
        QVERIFY(Sim::PtzDomes::Instance()->Caption(kSerial, kSlave) != before);
        // The test press placed no marker and changed no point.
        QCOMPARE(host.Table()->rowCount(), 4);

        host.Click("m_btnPointTrack");
        QCOMPARE(host.Child<QPushButton>("m_btnPointTrack")->text(), QStringLiteral("Start Test"));
        QVERIFY(view->IsDrawMode());
        QVERIFY(host.Table()->isEnabled());
        QCOMPARE(messages.Texts(), QStringList{QStringLiteral("Calibrate success!")});
    }

    // The scene's maximum zoom and preset 1 of the dome.
    void maximumZoomAndPreset()
    {
        Host host;
        QVERIFY(host.Ready());
        QVERIFY(host.Load());
        MessageCatcher messages;
        host.Click("m_btnMarkMaxZoom");
        QVERIFY(messages.Texts().isEmpty());

        TurnDome(123.0, 33.0);
        host.Click("m_btnSetPresetID");
        QVERIFY(Sim::PtzDomes::Instance()->Presets(kSerial, kSlave).count(1) == 1);
        TurnDome(10.0, 5.0);
        host.Click("m_btnGotoPresetID");
        QTRY_COMPARE(qRound(DomePosition().pan), 123);
        QCOMPARE(qRound(DomePosition().tilt), 33);

        QVERIFY(host.site.Site()->SetOnline(kSerial, false));
        host.Click("m_btnMarkMaxZoom");
        QTRY_COMPARE(messages.Texts(), QStringList{QStringLiteral("Mark Max Zoom Failed!")});
        QVERIFY(host.site.Site()->SetOnline(kSerial, true));
    }

    void selfTracking_data()
    {
        QTest::addColumn<int>("baseMode");
        QTest::addColumn<int>("deviceMode");
        QTest::addColumn<QList<int>>("modesSent");   // after each click, the device's mode
        // The master-slave editor: a checked box cannot be cleared, an unchecked one writes 5.
        QTest::newRow("editor, self-tracking") << 5 << 5 << QList<int>{5, 5};
        QTest::newRow("editor, mix tracking") << 5 << 4 << QList<int>{5, 5};
        // The traffic editor: clearing writes its mode 1, checking writes 5.
        QTest::newRow("traffic, self-tracking") << 1 << 5 << QList<int>{1, 5};
    }

    // The self-tracking switch writes the tracker record at once; the calibration controls follow it.
    void selfTracking()
    {
        QFETCH(int, baseMode);
        QFETCH(int, deviceMode);
        QFETCH(QList<int>, modesSent);
        Host host(baseMode);
        QVERIFY(host.Ready());
        QVERIFY(host.WriteTrackMode(deviceMode));
        QVERIFY(host.Load());
        MessageCatcher messages;
        auto* box = host.Child<QCheckBox>("m_ckSlaveSelfTrackEnable");
        QCOMPARE(box->isChecked(), deviceMode == 5);
        QCOMPARE(host.Child<QPushButton>("m_btnAddCalibPoint")->isEnabled(), deviceMode == 5);
        for (int mode : modesSent) {
            box->click();
            QCOMPARE(host.DeviceTrackMode(), mode);
            QCOMPARE(host.page->GetCurrentTrackMode(), mode);
            QCOMPARE(box->isChecked(), mode == 5);
            QCOMPARE(host.Child<QPushButton>("m_btnAddCalibPoint")->isEnabled(), mode == 5);
            QCOMPARE(host.page->GetSlaveVideoWidget()->isEnabled(), mode == 5);
            QVERIFY(host.Child<QPushButton>("m_btnPointTrack")->isEnabled());
        }
        QVERIFY(messages.Texts().isEmpty());

        // A refused write leaves the box and the mode as they were.
        if (baseMode == 1) {
            QVERIFY(host.site.Site()->SetOnline(kSerial, false));
            box->click();
            QTRY_COMPARE(messages.Texts(), QStringList{QStringLiteral("Tracking mode config failed!")});
            QVERIFY(box->isChecked());
            QCOMPARE(host.page->GetCurrentTrackMode(), 5);
            QCOMPARE(host.page->GetKeptTrackerConfig().nTrackMode, 5);
            QVERIFY(host.site.Site()->SetOnline(kSerial, true));
        }
    }

    // Camera, scene and dome types from the capabilities, chosen from the record and written back; a speed
    // outside 1..8 keeps the slider's.
    void typesAndSpeed()
    {
        Host host;
        QVERIFY(host.Ready());
        auto* cameras = host.Child<QComboBox>("m_cmbCameraType");
        auto* scenes = host.Child<QComboBox>("m_cmbCameraSceneType");
        auto* domes = host.Child<QComboBox>("m_cmbDomeType");
        QCOMPARE(cameras->count(), 2);
        QCOMPARE(cameras->itemText(0), QStringLiteral("Box Camera"));
        QCOMPARE(cameras->itemText(1), QStringLiteral("Panoramic Camera"));
        QCOMPARE(scenes->count(), 2);
        QCOMPARE(scenes->itemData(1).toString(), QStringLiteral("Wide Angle"));
        QCOMPARE(domes->count(), 2);

        std::strcpy(host.tracker->cameras[0].szType, "Panoramic Camera");
        std::strcpy(host.tracker->cameras[0].szSecond, "Fisheye");
        host.tracker->nCameraCount = 1;
        std::strcpy(host.tracker->domes[0].szType, "Mini Dome");
        host.tracker->nDomeCount = 1;
        host.page->SetTrackerConfig(*host.tracker);
        host.page->ShowCalibConfig();
        QCOMPARE(cameras->currentText(), QStringLiteral("Panoramic Camera"));
        QCOMPARE(scenes->currentData().toString(), QStringLiteral("Fisheye"));
        QCOMPARE(domes->currentText(), QStringLiteral("Mini Dome"));
        IvsMasterSlaveGlobal written;
        written.cameras[5].szType[0] = 'x';
        host.page->SetTrackMode(4);
        host.page->GetTrackerConfig(&written);
        QCOMPARE(written.nTrackMode, 4);
        QCOMPARE(written.nCameraCount, 1);
        QCOMPARE(QByteArray(written.cameras[0].szType), QByteArray("Panoramic Camera"));
        QCOMPARE(QByteArray(written.cameras[0].szSecond), QByteArray("Fisheye"));
        QCOMPARE(written.cameras[5].szType[0], '\0');
        QCOMPARE(QByteArray(written.domes[0].szType), QByteArray("Mini Dome"));

        // A camera type the combo does not offer; no dome entry.
        std::strcpy(host.tracker->cameras[0].szType, "Bullet Camera");
        host.tracker->nDomeCount = 0;
        host.page->SetTrackerConfig(*host.tracker);
        host.page->ShowCalibConfig();
        QCOMPARE(cameras->currentIndex(), -1);
        QCOMPARE(domes->currentIndex(), -1);

        // Type names that fill their fields without a terminator are matched within the field.
        {
            auto full = std::make_unique<IvsMasterSlaveCaps>();
            full->nCameraCount = 1;
            std::memset(full->cameras[0].szType, 'C', sizeof full->cameras[0].szType);
            std::strcpy(full->cameras[0].szSecond, "Wide Angle");
            full->nDomeCount = 1;
            std::memset(full->domes[0].szType, 'D', sizeof full->domes[0].szType);
            std::strcpy(full->domes[0].szSecond, "Second");
            host.page->LoadCameraTypes(full.get());
            host.tracker->nCameraCount = 1;
            std::memcpy(host.tracker->cameras[0].szType, full->cameras[0].szType, sizeof full->cameras[0].szType);
            std::strcpy(host.tracker->cameras[0].szSecond, "Wide Angle");
            host.tracker->nDomeCount = 1;
            std::memcpy(host.tracker->domes[0].szType, full->domes[0].szType, sizeof full->domes[0].szType);
            std::strcpy(host.tracker->domes[0].szSecond, "Second");
            host.page->SetTrackerConfig(*host.tracker);
            host.page->ShowCalibConfig();
            QCOMPARE(cameras->currentText(), QString(64, QLatin1Char('C')));
            QCOMPARE(scenes->currentData().toString(), QStringLiteral("Wide Angle"));
            QCOMPARE(domes->currentText(), QString(64, QLatin1Char('D')));
        }

        // No entries at all.
        IvsMasterSlaveCaps empty;
        host.page->LoadCameraTypes(&empty);
        QCOMPARE(cameras->count(), 0);
        QCOMPARE(scenes->count(), 0);
        QCOMPARE(domes->count(), 0);

        auto* speed = host.Child<QSlider>("m_hsSpeed");
        host.page->SetDevice(int(host.login), kMaster, kSlave, 7);
        QCOMPARE(speed->value(), 7);
        for (int outside : {0, 9}) {
            host.page->SetDevice(int(host.login), kMaster, kSlave, outside);
            QCOMPARE(speed->value(), 7);
        }
    }

    // Points placed while the view shows a zoom region are kept for the whole picture; the overall view
    // puts every marker back where the whole picture has it.
    void zoomRegionMapsToTheWholePicture()
    {
        Host host;
        QVERIFY(host.Ready());
        QVERIFY(host.Load());
        host.OpenVideo();
        MessageCatcher messages;
        host.AddPoint(QPoint(100, 100), 15.0, 15.0);
        const QPoint firstDevice = host.DevicePoint(QPoint(100, 100));
        QWidget* view = host.MasterView();
        const int w = view->width();
        const int h = view->height();

        // The region drawn backwards, from (200, 180) to (88, 72): 112 x 108 from (88, 72).
        host.Click("m_btnShowRegion");
        QVERIFY(host.page->IsRegionDrawing());
        QVERIFY(!host.Child<QPushButton>("m_btnShowRegion")->isEnabled());
        // A test started now still draws the region.
        host.Click("m_btnPointTrack");
        auto* master = dynamic_cast<QMasterDrawWidget*>(view);
        QVERIFY(master->IsDrawMode());
        LeftClick(view, QPoint(200, 180));
        LeftClick(view, QPoint(88, 72));
        QVERIFY(!host.page->IsRegionDrawing());
        QVERIFY(host.page->IsRegionZoomed());
        QVERIFY(host.Child<QPushButton>("m_btnOverallView")->isEnabled());
        QCOMPARE(host.page->GetRegionRect()->GetTopLeft(), QPoint(88, 72));
        QCOMPARE(host.page->GetRegionRect()->GetWidth(), 112);
        QCOMPARE(host.page->GetRegionRect()->GetHeight(), 108);
        QVERIFY(Device().analyser.trackedPoints.empty());
        host.Click("m_btnPointTrack");

        // The first marker moved into the zoomed view: (100 - 88) x w / 112, (100 - 72) x h / 108.
        CalibPointItem* first = host.page->GetPointItem(0);
        QCOMPARE(first->pMarker->GetPoints().first(), QPoint(qRound(12.0 * w / 112), qRound(28.0 * h / 108)));

        // A point pressed in the middle of the zoomed view is the middle of the region in the picture.
        host.AddPoint(QPoint(w / 2, h / 2), 40.0, 20.0);
        CalibPointItem* second = host.page->GetPointItem(1);
        QVERIFY(second->bComplete);
        const QPoint middle(qRound((88 + 112.0 * (w / 2) / w) * 8191 / w), qRound((72 + 108.0 * (h / 2) / h) * 8191 / h));
        QCOMPARE(QPoint(second->nMasterX, second->nMasterY), middle);

        // Drawn the other way, the region maps the same.
        const QPoint backwards = host.page->DisplayToDevicePoint(QPoint(30, 40));
        host.page->GetRegionRect()->SetRect(88, 72, 200, 180);
        QCOMPARE(host.page->DisplayToDevicePoint(QPoint(30, 40)), backwards);

        host.Click("m_btnOverallView");
        QVERIFY(!host.page->IsRegionZoomed());
        QVERIFY(host.Child<QPushButton>("m_btnShowRegion")->isEnabled());
        QVERIFY(!host.Child<QPushButton>("m_btnOverallView")->isEnabled());
        QList<QPoint> expected = {firstDevice, middle};
        static_cast<QDrawWidget*>(view)->ConvertPoints(expected, 0);
        QCOMPARE(first->pMarker->GetPoints().first(), expected.at(0));
        QCOMPARE(second->pMarker->GetPoints().first(), expected.at(1));
        QCOMPARE(host.page->DisplayToDevicePoint(QPoint(176, 144)), host.DevicePoint(QPoint(176, 144)));
        QVERIFY(messages.Texts().isEmpty());
    }

    // A region of no width or height is not taken: the view stays whole and a press still maps to it.
    void zeroSizeRegionKeepsTheWholeView()
    {
        Host host;
        QVERIFY(host.Ready());
        QVERIFY(host.Load());
        host.OpenVideo();
        QWidget* view = host.MasterView();
        host.Click("m_btnShowRegion");
        LeftClick(view, QPoint(120, 90));
        LeftClick(view, QPoint(120, 200));
        QVERIFY(!host.page->IsRegionDrawing());
        QVERIFY(!host.page->IsRegionZoomed());
        QVERIFY(host.Child<QPushButton>("m_btnShowRegion")->isEnabled());
        QVERIFY(!host.Child<QPushButton>("m_btnOverallView")->isEnabled());
        QCOMPARE(host.page->GetRegionRect()->GetWidth(), view->width());
        QCOMPARE(host.page->GetRegionRect()->GetHeight(), view->height());
        const QPoint pixel(120, 90);
        QCOMPARE(host.page->DisplayToDevicePoint(pixel), host.DevicePoint(pixel));

        // The test press goes out for the whole picture.
        host.Click("m_btnPointTrack");
        LeftClick(view, pixel);
        const std::pair<int, int> sent = Device().analyser.trackedPoints[kMaster];
        QCOMPARE(QPoint(sent.first, sent.second), host.DevicePoint(pixel));
    }

    // Full screen grows both views alike, with the shapes; back again they have the form's sizes.
    void fullScreenAndBack()
    {
        Host host;
        QVERIFY(host.Ready());
        QVERIFY(host.Load());
        MessageCatcher messages;
        host.AddPoint(QPoint(176, 72), 25.0, 20.0);
        QWidget* masterView = host.MasterView();
        QWidget* slaveView = host.page->GetSlaveVideoWidget();
        const QSize normal = masterView->size();
        const QPoint centre(qRound(slaveView->width() * 0.5), qRound(slaveView->height() * 0.5));
        QCOMPARE(host.page->GetSlaveCenterMarker()->GetPoints().first(), centre);

        host.Click("m_btnFullScreenOper");
        QTRY_VERIFY(host.page->isFullScreen());
        QVERIFY(masterView->width() > normal.width());
        QCOMPARE(masterView->size(), slaveView->size());
        QCOMPARE(masterView->width() * 3, masterView->height() * 4);
        QCOMPARE(host.page->GetSlaveCenterMarker()->GetPoints().first(),
                 QPoint(qRound(slaveView->width() * 0.5), qRound(slaveView->height() * 0.5)));
        // The marker follows its point of the picture: the middle across, a quarter down.
        const QPoint marker = host.page->GetPointItem(0)->pMarker->GetPoints().first();
        QVERIFY(qAbs(marker.x() - masterView->width() / 2) <= 1);
        QVERIFY(qAbs(marker.y() - masterView->height() / 4) <= 1);
        QCOMPARE(host.page->GetRegionRect()->GetWidth(), masterView->width());

        host.Click("m_btnFullScreenOper");
        QTRY_VERIFY(!host.page->isFullScreen());
        QVERIFY(!host.page->isWindow());
        QCOMPARE(masterView->size(), normal);
        QCOMPARE(slaveView->size(), normal);
        QCOMPARE(host.page->GetSlaveCenterMarker()->GetPoints().first(), centre);
        QCOMPARE(host.page->GetPointItem(0)->pMarker->GetPoints().first(), QPoint(176, 72));
        QVERIFY(messages.Texts().isEmpty());
    }

private:
    CaseConfigDir m_configDir;
};

QTEST_MAIN(TestMasterSlaveCalib)
#include "tst_masterslavecalib.moc"

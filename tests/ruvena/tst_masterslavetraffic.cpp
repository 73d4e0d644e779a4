// The master-slave traffic editor on the site's master-slave traffic analyser: the channel's parity picks
// the page, and the slave dome's plate page writes the plate hint and its detect region, which a reopened
// editor shows again.
#include <QtTest>

#include <QComboBox>
#include <QPushButton>
#include <QSlider>
#include <QTabWidget>
#include <QTableWidget>
#include <QStackedWidget>
#include <QTemporaryDir>

#include <cstring>
#include <memory>

#include "Device/civsdevicesdk.h"
#include "Drawing/qdrawwidget.h"
#include "Drawing/qshaperegion.h"
#include "Entry/ruvenawidget.h"
#include "MasterSlave/qivsmasterslavetrafficeventconfigwidget.h"
#include "MasterSlave/qmasterslaveparkingwidget.h"
#include "MasterSlave/qslaveplatewidget.h"
#include "netsdk/ivsanalysecaps.h"
#include "netsdk/ivsanalyseglobal.h"
#include "netsdk/ivsanalysemodule.h"
#include "netsdk/ivsmasterslave.h"
#include "netsdk/qxnetsdk.h"
#include "Records/ivsrecordprep.h"
#include "ruvena/editorsite.h"
#include "ruvena/entrysite.h"
#include "ruvena/modalwatch.h"
#include "ruvena/normalpagesite.h"
#include "ruvena/ruvenaforms.h"
#include "sim/simptz.h"
#include "support/simsitefixture.h"

namespace {

const char* kTrafficTracker = "192.168.1.101";

// The entry widget on a fresh site (over a configuration folder of its own), showing the type-12 editor for
// a channel.
class TrafficEditor : public entrysite::EntrySite
{
public:
    TrafficEditor() : EntrySite(kTrafficTracker) {}

    // The editor for the channel, once its load ended with the form usable.
    bool Open(int channel)
    {
        if (!SiteLoaded())
            return false;
        if (editor) {
            widget->CloseIvsPlayRegion();
            widget->CloseIvsVideo();
            editor = nullptr;
        }
        watch.ClearMessages();
        widget->ShowIvsSettingWidget(login, IvsCfgMasterSlaveTrafficEvent, channel, nullptr, 0);
        if (!QTest::qWaitFor([this] { return widget->CurrentEditor() != nullptr; }, KorvaneTest::WaitMs(20000)))
            return false;
        editor = qobject_cast<QIvsMasterSlaveTrafficEventConfigWidget*>(widget->CurrentEditor());
        auto* apply = editor ? editor->findChild<QPushButton*>(QStringLiteral("m_btnApply")) : nullptr;
        return apply && QTest::qWaitFor([this, apply] { return !editor->IsLoading() && apply->isEnabled(); }, KorvaneTest::WaitMs(20000))
            && editor->CurrentChannel() == channel;
    }

    QStringList Save()
    {
        watch.ClearMessages();
        QTest::mouseClick(editor->findChild<QPushButton*>(QStringLiteral("m_btnSave")), Qt::LeftButton);
        if (!QTest::qWaitFor([this] { return !watch.Messages().isEmpty(); }, KorvaneTest::WaitMs(20000)))
            return {QStringLiteral("no message")};
        return watch.Messages();
    }

    QIvsMasterSlaveTrafficEventConfigWidget* editor = nullptr;
};

QString PlateHintText(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

} // namespace

class TstMasterSlaveTraffic : public QObject
{
    Q_OBJECT

private slots:
    void platePageRecords_data();
    void platePageRecords();
    void platePageIncompleteForm();
    void slaveChannelRoundTrip();
    void slaveDomeWithTwoScenesLoadsAndKeepsThem();
    void masterChannelSaveAndReopen();
};

void TstMasterSlaveTraffic::platePageRecords_data()
{
    QTest::addColumn<int>("flag");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("shown");

    QTest::newRow("known hint") << 1 << PlateHintText("粤") << PlateHintText("粤");
    QTest::newRow("unknown hint, none selected") << 1 << QStringLiteral("X") << QString();
    QTest::newRow("no hint flag, first item") << 0 << PlateHintText("粤") << PlateHintText("京");
}

// The page against records in memory: what it shows of the hint and what it writes back, with and without
// a detect region.
void TstMasterSlaveTraffic::platePageRecords()
{
    QFETCH(int, flag);
    QFETCH(QString, stored);
    QFETCH(QString, shown);

    auto caps = std::make_unique<IvsAnalyseCaps>();
    caps->nMaxRegionPoints = 64;
    auto global = std::make_unique<IvsAnalyseGlobal>();
    auto module = std::make_unique<IvsAnalyseModule>();
    std::strcpy(global->szSceneType, "Normal");
    global->nPlateHintFlag = flag;
    const QByteArray storedHint = stored.toLocal8Bit();
    std::memcpy(global->szPlateHint, storedHint.constData(), size_t(storedHint.size()));
    module->nModuleCount = 1;
    module->modules[0].detectRegion.nPointCount = 3;
    module->modules[0].detectRegion.points[0] = {1000, 1000};
    module->modules[0].detectRegion.points[1] = {7000, 1000};
    module->modules[0].detectRegion.points[2] = {4000, 7000};

    QSlavePlateWidget page;
    page.InitView(RuvenaFormsDir(), QString());
    QVERIFY(page.CheckUI());
    page.SetCapsRecord(caps.get());
    page.SetGlobalRecord(global.get());
    page.SetModuleRecord(module.get());
    page.ShowConfig();
    auto* hints = page.findChild<QComboBox*>(QStringLiteral("m_cmbPlateHints"));
    QCOMPARE(hints->count(), 31);
    QCOMPARE(hints->currentText(), shown);
    QVERIFY(page.DetectRegion());

    auto written = std::make_unique<IvsAnalyseGlobal>();
    auto writtenModule = std::make_unique<IvsAnalyseModule>();
    page.GetSceneFromUI(written.get());
    page.GetModuleFromUI(writtenModule.get());
    QCOMPARE(QByteArray(written->szSceneType), QByteArray("Traffic"));
    QCOMPARE(written->nPlateHintFlag, 1);
    QCOMPARE(QString::fromLocal8Bit(written->szPlateHint), shown);
    QCOMPARE(writtenModule->nModuleCount, 1);
    QCOMPARE(writtenModule->modules[0].detectRegion.nPointCount, 3);

    // Without a detect region the module is written with none.
    QTest::mouseClick(page.findChild<QPushButton*>(QStringLiteral("m_btnDeleteDetect")), Qt::LeftButton);
    QVERIFY(!page.DetectRegion());
    writtenModule->modules[0].detectRegion.points[5] = {9, 9};
    page.GetModuleFromUI(writtenModule.get());
    QCOMPARE(writtenModule->nModuleCount, 1);
    QCOMPARE(writtenModule->modules[0].detectRegion.nPointCount, 0);
    QCOMPARE(writtenModule->modules[0].detectRegion.points[5].nX, 0);
    page.ClearUI();
}

// A form without the hint combo leaves the page unusable: the host's calls touch neither the page nor the
// records.
void TstMasterSlaveTraffic::platePageIncompleteForm()
{
    QTemporaryDir forms;
    QVERIFY(CopyFormsWith(forms, QStringLiteral("QSlavePlateWidget.ui"), "name=\"m_cmbPlateHints\"",
                          "name=\"m_cmbOther\""));
    auto caps = std::make_unique<IvsAnalyseCaps>();
    auto global = std::make_unique<IvsAnalyseGlobal>();
    auto module = std::make_unique<IvsAnalyseModule>();
    std::strcpy(global->szSceneType, "Normal");
    module->nModuleCount = 1;
    module->modules[0].detectRegion.nPointCount = 3;

    QSlavePlateWidget page;
    page.InitView(forms.path(), QString());
    QVERIFY(!page.CheckUI());
    page.SetCapsRecord(caps.get());
    page.SetGlobalRecord(global.get());
    page.SetModuleRecord(module.get());
    page.ShowConfig();
    QVERIFY(!page.DetectRegion());
    QVERIFY(!page.CheckDetect());
    page.GetSceneFromUI(global.get());
    page.GetModuleFromUI(module.get());
    QCOMPARE(QByteArray(global->szSceneType), QByteArray("Normal"));
    QCOMPARE(module->modules[0].detectRegion.nPointCount, 3);
    QTest::mouseClick(page.findChild<QPushButton*>(QStringLiteral("m_btnAddDetect")), Qt::LeftButton);
    QVERIFY(!page.DetectRegion());
}

// Channel 1 is a slave dome: the editor shows the plate page, saves the hint and the drawn detect region, and
// a reopened editor shows both again.
void TstMasterSlaveTraffic::slaveChannelRoundTrip()
{
    TrafficEditor e;
    QVERIFY(e.Open(1));
    QVERIFY(!e.editor->IsMasterChannel());
    QCOMPARE(e.editor->ConfigStack()->currentWidget(), static_cast<QWidget*>(e.editor->PlatePage()));
    QSlavePlateWidget* page = e.editor->PlatePage();
    auto* hints = page->findChild<QComboBox*>(QStringLiteral("m_cmbPlateHints"));
    hints->setCurrentText(PlateHintText("鲁"));
    QCOMPARE(hints->currentText(), PlateHintText("鲁"));

    if (page->DetectRegion())
        QTest::mouseClick(page->findChild<QPushButton*>(QStringLiteral("m_btnDeleteDetect")), Qt::LeftButton);
    QTest::mouseClick(page->findChild<QPushButton*>(QStringLiteral("m_btnAddDetect")), Qt::LeftButton);
    auto* canvas = page->findChild<QDrawWidget*>(QStringLiteral("m_videoWidget_Detect"));
    // A region still being drawn is refused.
    QCOMPARE(e.Save(), QStringList{QStringLiteral("Please complete detection drawing!")});
    normalpage::DrawPolygon(canvas, page->DetectShapeOperator(), normalpage::Square(QPoint(350, 290), 100));
    QVERIFY(!page->DetectShapeOperator()->IsDrawing());
    QCOMPARE(e.Save(), QStringList{QStringLiteral("Save Success!")});

    // What the device keeps.
    CIvsDeviceSdk sdk;
    auto global = std::make_unique<IvsAnalyseGlobal>();
    auto module = std::make_unique<IvsAnalyseModule>();
    QVERIFY(sdk.GetConfig(e.login, "VideoAnalyseGlobal", 1, global.get(), int(sizeof(IvsAnalyseGlobal)), nullptr, 3000) >= 1);
    QVERIFY(sdk.GetConfig(e.login, "VideoAnalyseModule", 1, module.get(), int(sizeof(IvsAnalyseModule)), nullptr, 3000) >= 1);
    QCOMPARE(QByteArray(global->szSceneType), QByteArray("Traffic"));
    QCOMPARE(global->nPlateHintFlag, 1);
    QCOMPARE(QString::fromLocal8Bit(global->szPlateHint), PlateHintText("鲁"));
    QCOMPARE(module->nModuleCount, 1);
    const IvsPolygon saved = module->modules[0].detectRegion;
    QCOMPARE(saved.nPointCount, 4);

    QVERIFY(e.Open(1));
    page = e.editor->PlatePage();
    QCOMPARE(page->findChild<QComboBox*>(QStringLiteral("m_cmbPlateHints"))->currentText(), PlateHintText("鲁"));
    QVERIFY(page->DetectRegion());
    const IvsPolygon& reread = e.editor->ModuleConfig()->modules[0].detectRegion;
    QCOMPARE(reread.nPointCount, saved.nPointCount);
    for (int i = 0; i < saved.nPointCount; ++i) {
        QCOMPARE(reread.points[i].nX, saved.points[i].nX);
        QCOMPARE(reread.points[i].nY, saved.points[i].nY);
    }
}

// A slave dome that another editor gave a second scene: its global configuration carries that scene's
// day-night and calibration lists, outside the record. The editor reads them, and its save gives the device
// back the very lists it had.
void TstMasterSlaveTraffic::slaveDomeWithTwoScenesLoadsAndKeepsThem()
{
    TrafficEditor e;
    QVERIFY(e.SiteLoaded());
    CIvsDeviceSdk sdk;
    {
        const IvsOwnedGlobal global = NewOwnedGlobal();
        QVERIFY(PrepareGlobalRead(global.get()));
        QVERIFY(sdk.GetConfig(e.login, "VideoAnalyseGlobal", 1, global.get(), int(sizeof(IvsAnalyseGlobal)), nullptr,
                              3000) >= 1);
        std::strcpy(global->szSceneType, "Traffic");
        global->nFurtherSceneCount = 1;
        std::strcpy(global->furtherScenes[0].szSceneType, "Traffic");
        auto* times = ReplaceListForWrite<IvsDayNightEntry>(&global->dayNightList, 1);
        QVERIFY(times != nullptr);
        times[0].day = IvsTimePeriod{6, 30, 0, 18, 0, 0};
        times[0].night = IvsTimePeriod{18, 0, 0, 6, 30, 0};
        auto* calibration = ReplaceListForWrite<IvsSceneCalibration>(&global->calibrationList, 1);
        QVERIFY(calibration != nullptr);
        calibration[0].nAreaCount = 1;
        calibration[0].areas[0].nPointCount = 4;
        calibration[0].areas[0].nStaffCount = 1;
        calibration[0].areas[0].staffs[0] = IvsStaff{100, 200, 900, 200, 4.5f, 1};
        QCOMPARE(sdk.SetConfig(e.login, "VideoAnalyseGlobal", 1, global.get(), int(sizeof(IvsAnalyseGlobal)), nullptr,
                               7000), 1);
    }

    QVERIFY(e.Open(1));
    QVERIFY(!e.editor->IsMasterChannel());
    const IvsAnalyseGlobal* shown = e.editor->GlobalConfig();
    QCOMPARE(shown->nFurtherSceneCount, 1);
    QCOMPARE(shown->dayNightList.nFilled, 1);
    QCOMPARE(shown->calibrationList.nFilled, 1);
    QCOMPARE(e.Save(), QStringList{QStringLiteral("Save Success!")});

    const IvsOwnedGlobal kept = NewOwnedGlobal();
    QVERIFY(PrepareGlobalRead(kept.get()));
    QVERIFY(sdk.GetConfig(e.login, "VideoAnalyseGlobal", 1, kept.get(), int(sizeof(IvsAnalyseGlobal)), nullptr, 3000) >= 1);
    QCOMPARE(kept->nFurtherSceneCount, 1);
    QCOMPARE(kept->dayNightList.nFilled, 1);
    const auto* times = ListEntryAt<IvsDayNightEntry>(kept->dayNightList, 0);
    QVERIFY(times != nullptr);
    QCOMPARE(times->day.nStartHour, 6);
    QCOMPARE(times->day.nStartMinute, 30);
    QCOMPARE(times->night.nStartHour, 18);
    QCOMPARE(kept->calibrationList.nFilled, 1);
    const auto* calibration = ListEntryAt<IvsSceneCalibration>(kept->calibrationList, 0);
    QVERIFY(calibration != nullptr);
    QCOMPARE(calibration->areas[0].nStaffCount, 1);
    QCOMPARE(calibration->areas[0].staffs[0].fLength, 4.5f);
}

// Channel 0 is a master: the editor shows the parking page, reads the pair (the slave's calibration points
// from channel 1, the tracker record from channel 0), checks and saves its settings, and a reopened editor
// shows them again.
void TstMasterSlaveTraffic::masterChannelSaveAndReopen()
{
    TrafficEditor e;
    QVERIFY(e.Open(0));
    QVERIFY(e.editor->IsMasterChannel());
    QMasterSlaveParkingWidget* page = e.editor->ParkingPage();
    QVERIFY(page);
    QCOMPARE(e.editor->ConfigStack()->currentWidget(), static_cast<QWidget*>(page));
    QCOMPARE(e.editor->TrackerConfig()->nSize, 16460);
    {
        // The points are the slave dome's: channel 1's, not the master's.
        CIvsDeviceSdk sdk;
        auto slavePoints = std::make_unique<IvsCalibratePointList>();
        QVERIFY(sdk.GetCalibratePoints(e.login, 1, slavePoints.get(), 3000));
        QCOMPARE(e.editor->CalibPoints()->nCount, slavePoints->nCount);
    }

    auto* zoomLevel = page->findChild<QSlider*>(QStringLiteral("m_hsTrackZoomLevel"));
    auto* zoomType = page->findChild<QComboBox*>(QStringLiteral("m_cmbZoomType"));
    zoomLevel->setValue(3);
    zoomType->setCurrentIndex(zoomType->findData(2));
    // One lane for the rule, and the region of the one rule a fresh page offers.
    auto* tabs = page->findChild<QTabWidget*>(QStringLiteral("m_tabMainWidget"));
    auto* laneCanvas = page->findChild<QDrawWidget*>(QStringLiteral("m_videoWidget_Lane"));
    tabs->setCurrentIndex(1);
    if (page->findChild<QTableWidget*>(QStringLiteral("m_tblLaneLineWidget"))->rowCount() == 0) {
        QTest::mouseClick(page->findChild<QPushButton*>(QStringLiteral("m_btnAddLaneLine")), Qt::LeftButton);
        normalpage::PaintFrame(page->GetLaneOperator());
        for (const QPoint& point : {QPoint(300, 100), QPoint(300, 450), QPoint(400, 100), QPoint(400, 450)})
            normalpage::LeftClick(laneCanvas, point);
    }
    auto* ruleCanvas = page->findChild<QDrawWidget*>(QStringLiteral("m_videoWidget_Rule"));
    tabs->setCurrentIndex(tabs->count() - 1);
    QShapeOperator* rules = page->GetRuleOperator();
    for (int i = 0; i < 4 && (rules->IsDrawing() || rules->HasIncompleteShape()); ++i)
        normalpage::DrawPolygon(ruleCanvas, rules, normalpage::Square(QPoint(350, 290), 120 - 10 * i));
    QCOMPARE(e.Save(), QStringList{QStringLiteral("Save Success!")});
    const int lanes = e.editor->GlobalConfig()->nLaneCount;
    const QByteArray scene(e.editor->GlobalConfig()->szSceneType);

    QVERIFY(e.Open(0));
    page = e.editor->ParkingPage();
    QCOMPARE(e.editor->TrackerConfig()->nTrackZoomLevel, 3);
    QCOMPARE(e.editor->TrackerConfig()->nZoomType, 2);
    QCOMPARE(page->findChild<QSlider*>(QStringLiteral("m_hsTrackZoomLevel"))->value(), 3);
    QCOMPARE(page->findChild<QTableWidget*>(QStringLiteral("m_tblLaneLineWidget"))->rowCount(), 1);
    QCOMPARE(e.editor->GlobalConfig()->nLaneCount, lanes);
    QCOMPARE(QByteArray(e.editor->GlobalConfig()->szSceneType), scene);

    // The next channel pair's master is edited on the parking page again.
    QVERIFY(e.Open(2));
    QCOMPARE(e.editor->ConfigStack()->currentWidget(), static_cast<QWidget*>(e.editor->ParkingPage()));
}

QTEST_MAIN(TstMasterSlaveTraffic)
#include "tst_masterslavetraffic.moc"

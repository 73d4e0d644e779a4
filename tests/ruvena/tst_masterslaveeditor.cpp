// The master-slave editor over the site's master-slave tracker, opened through the entry widget: the master
// and its slave loaded, the tracking controls and the scene type, the checks before a save, Save and reopen,
// the reset of the analyser's defaults and the background redraw.
#include <cstring>
#include <memory>

#include <QComboBox>
#include <QLineEdit>
#include <QTableWidget>
#include <QSlider>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTreeWidget>
#include <QtTest>

#include "Drawing/qptzdrawwidget.h"
#include "Drawing/qshaperegion.h"
#include "MasterSlave/qmasterslavecalibwidget.h"
#include "Pages/qobjectfilterwidget.h"
#include "Records/ivsrecordprep.h"
#include "Records/ivsrulebuffer.h"
#include "netsdk/ivsanalysecaps.h"
#include "netsdk/ivsanalyseglobal.h"
#include "netsdk/ivsanalysemodule.h"
#include "netsdk/ivsmasterslave.h"
#include "ruvena/devicepolygons.h"
#include "ruvena/editorsite.h"
#include "ruvena/masterslaveeditor.h"
#include "ruvena/videosurface.h"
#include "sim/simsite.h"

using masterslave::MasterSlaveEditor;

namespace {

const std::string kTrackerSerial = "KVMS0098";

IvsMasterSlaveGlobal ReadTracker(long login, int channel)
{
    IvsMasterSlaveGlobal tracker;
    PrepareMasterSlaveGlobalRead(&tracker);
    CIvsDeviceSdk sdk;
    if (sdk.GetConfig(login, "MasterSlaveTrackerGlobal", channel, &tracker, int(sizeof tracker), nullptr, 3000) != 1)
        tracker.nSize = 0;
    return tracker;
}

bool WriteTracker(long login, int channel, const IvsMasterSlaveGlobal& tracker)
{
    CIvsDeviceSdk sdk;
    return sdk.SetConfig(login, "MasterSlaveTrackerGlobal", channel, &tracker, int(sizeof tracker), nullptr, 3000)
           == 1;
}

bool SameBytes(const void* a, const void* b, size_t size)
{
    return std::memcmp(a, b, size) == 0;
}

} // namespace

class TestMasterSlaveEditor : public QObject
{
    Q_OBJECT

private slots:
    // The entry widget makes the master-slave editor for type 7 with its style; the master is an even
    // channel and its slave the next one, whose calibration points are read. Choosing the other master
    // loads that pair.
    void OpensOnAMasterChannel()
    {
        MasterSlaveEditor e(0);
        QVERIFY(e.SiteLoaded());
        CIvsDeviceSdk sdk;
        const int first[2] = {1200, 3400};
        const int second[2] = {5000, 2100};
        int dome[2] = {-1, -1};
        QVERIFY(sdk.AddCalibratePoint(e.login, 3, first, dome, false, 3000));
        dome[0] = dome[1] = -1;
        QVERIFY(sdk.AddCalibratePoint(e.login, 3, second, dome, false, 3000));
        QVERIFY(e.Open());
        QCOMPARE(e.editor->styleSheet(), e.widget->StyleText(QStringLiteral("IvsMasterSlaveConfig")));
        QCOMPARE(e.Child<QTabWidget>("m_tabMainWidget")->count(), 5);
        QCOMPARE(e.editor->SlaveChannel(), 1);
        QCOMPARE(e.editor->CalibPoints()->nCount, 0);
        // The calibration tab shows the master's and the slave's video.
        QTRY_VERIFY_WITH_TIMEOUT(SurfaceShown(e.editor->CalibWidget()->GetMasterVideoWidget()), 20000);
        QTRY_VERIFY_WITH_TIMEOUT(SurfaceShown(e.editor->CalibWidget()->GetSlaveVideoWidget()), 20000);
        auto* channels = e.Child<QComboBox>("m_cmbChls");
        QCOMPARE(channels->count(), 2);
        QCOMPARE(channels->itemText(0), QStringLiteral("Channel1"));
        QCOMPARE(channels->itemText(1), QStringLiteral("Channel3"));
        QCOMPARE(channels->itemData(1).toInt(), 2);
        QCOMPARE(channels->currentIndex(), 0);

        channels->setCurrentIndex(1);
        auto* apply = e.Child<QPushButton>("m_btnApply");
        QTRY_VERIFY_WITH_TIMEOUT(!e.editor->IsLoading() && apply->isEnabled(), 20000);
        QCOMPARE(e.editor->CurrentChannel(), 2);
        QCOMPARE(e.editor->SlaveChannel(), 3);
        const IvsCalibratePointList* points = e.editor->CalibPoints();
        QCOMPARE(points->nCount, 2);
        QCOMPARE(int(points->points[0].master.nX), 1200);
        QCOMPARE(int(points->points[0].master.nY), 3400);
        QCOMPARE(int(points->points[1].master.nX), 5000);
        // The tracking modes the device offers, in the order of their flags.
        auto* modes = e.Child<QComboBox>("m_cmbTrackingMode");
        QStringList texts;
        QList<int> values;
        for (int i = 0; i < modes->count(); ++i) {
            texts << modes->itemText(i);
            values << modes->itemData(i).toInt();
        }
        QCOMPARE(texts, (QStringList{"Alarm Tracking", "Auto Object Tracking", "Mix Tracking", "Slave Self Tracking"}));
        QCOMPARE(values, (QList<int>{0, 2, 4, 5}));
        QVERIFY(e.watch.Messages().isEmpty());
    }

    // A stored scene type that the device's capabilities do not list fails the load at its last step.
    void UnknownSceneTypeFailsTheLoad()
    {
        MasterSlaveEditor e(0);
        QVERIFY(e.SiteLoaded());
        editorsite::ChannelRecords device;
        QVERIFY(device.Read(e.login, 0));
        std::memset(device.global->szSceneType, 0, sizeof device.global->szSceneType);
        std::strcpy(device.global->szSceneType, "NoSuchScene");
        QVERIFY(device.WriteGlobal(e.login, 0));
        e.widget->ShowIvsSettingWidget(e.login, IvsCfgMasterSlave, 0, nullptr, 0);
        const QString failed = QIIvsBaseConfigWidget::GetInfoItemName(5, true) + QStringLiteral(" failed!");
        QTRY_COMPARE_WITH_TIMEOUT(e.watch.Messages(), QStringList{failed}, 20000);
    }

    // Each tab shows its own master window (the rules tab the window of its shown page) and the slave's
    // video stays on.
    void TabsShowTheirVideoWindow()
    {
        MasterSlaveEditor e(0);
        QVERIFY(e.SiteLoaded());
        QVERIFY(e.Open());
        auto* filter = e.Child<QObjectFilterWidget>("m_widObjFilterConfig");
        auto* custom = e.Child<QObjectFilterWidget>("m_widCustomObjFilterConfig");
        const QList<QWidget*> windows = {e.editor->CalibWidget()->GetMasterVideoWidget(),
                                         e.Child<QWidget>("m_videoWidget_Detect"),
                                         e.Child<QWidget>("m_videoWidget_Calib"), filter->GetVideoWidget(),
                                         e.Child<QWidget>("m_videoWidget_Rule"), custom->GetVideoWidget()};
        auto shown = [&windows] {
            QList<int> indexes;
            for (int i = 0; i < windows.size(); ++i)
                if (SurfaceShown(windows.at(i)))
                    indexes << i;
            return indexes;
        };
        auto* tabs = e.Child<QTabWidget>("m_tabMainWidget");
        for (int tab : {1, 2, 3, 4, 0}) {
            tabs->setCurrentIndex(tab);
            QCOMPARE(shown(), QList<int>{tab});
            QVERIFY(SurfaceShown(e.editor->CalibWidget()->GetSlaveVideoWidget()));
        }
        tabs->setCurrentIndex(4);
        auto* stack = e.Child<QStackedWidget>("m_stackedRuleWidget");
        stack->setCurrentIndex(1);
        QCOMPARE(shown(), QList<int>{5});
        tabs->setCurrentIndex(0);
        tabs->setCurrentIndex(4);
        QCOMPARE(shown(), QList<int>{5});
        stack->setCurrentIndex(0);
        QCOMPARE(shown(), QList<int>{4});
    }

    // An odd channel is a slave: nothing is chosen in the master list.
    void OddChannelLeavesTheMasterListUnchosen()
    {
        MasterSlaveEditor e(1);
        QVERIFY(e.SiteLoaded());
        e.widget->ShowIvsSettingWidget(e.login, IvsCfgMasterSlave, 1, nullptr, 0);
        QTRY_VERIFY_WITH_TIMEOUT(e.widget->CurrentEditor() != nullptr, 20000);
        e.editor = qobject_cast<QIvsMasterSlaveConfigWidget*>(e.widget->CurrentEditor());
        QVERIFY(e.editor);
        auto* channels = e.Child<QComboBox>("m_cmbChls");
        QCOMPARE(channels->count(), 2);
        QCOMPARE(channels->currentIndex(), -1);
        QTRY_VERIFY_WITH_TIMEOUT(!e.editor->IsLoading(), 20000);
    }

    // Stored times are shown whole (12.9 s as 12) and written back as whole seconds; a zoom type or a
    // tracking mode that no item carries leaves its combo unchosen, and is written as 0.
    void TrackerValuesShownAndWrittenBack()
    {
        MasterSlaveEditor e(0);
        QVERIFY(e.SiteLoaded());
        IvsMasterSlaveGlobal stored = ReadTracker(e.login, 0);
        QVERIFY(stored.nSize != 0);
        stored.fPollTrackTime = 12.9f;
        stored.fSelectPointTrackTime = 6.5f;
        stored.nZoomType = 7;
        stored.nTrackMode = 3;
        stored.nTrackZoomLevel = -2;
        QVERIFY(WriteTracker(e.login, 0, stored));
        QVERIFY(e.Open());
        QVERIFY(e.DrawWaitingRuleShapes());
        QCOMPARE(e.Child<QSpinBox>("m_spPollTrackTime")->value(), 12);
        QCOMPARE(e.Child<QSpinBox>("m_spSelectPointTrackTime")->value(), 6);
        QCOMPARE(e.Child<QComboBox>("m_cmbZoomType")->currentIndex(), -1);
        QCOMPARE(e.Child<QComboBox>("m_cmbTrackingMode")->currentIndex(), -1);
        QCOMPARE(e.Child<QSlider>("m_hsTrackZoomLevel")->value(), -2);

        QCOMPARE(e.Save(), QStringList{"Save Success!"});
        const IvsMasterSlaveGlobal saved = ReadTracker(e.login, 0);
        QCOMPARE(saved.fPollTrackTime, 12.0f);
        QCOMPARE(saved.fSelectPointTrackTime, 6.0f);
        QCOMPARE(saved.nZoomType, 0);
        QCOMPARE(saved.nTrackMode, 0);
        QCOMPARE(saved.nTrackZoomLevel, -2);
    }

    // What the operator sets is saved; a new editor shows it again and holds the records the device keeps.
    void SaveReopenEqual()
    {
        MasterSlaveEditor e(0);
        QVERIFY(e.SiteLoaded());
        QVERIFY(e.Open());
        QVERIFY(e.DrawWaitingRuleShapes());
        auto* zoom = e.Child<QComboBox>("m_cmbZoomType");
        auto* mode = e.Child<QComboBox>("m_cmbTrackingMode");
        // The device tracks by the slave itself; the calibration page holds that mode too, and the mode
        // chosen here replaces it.
        QCOMPARE(mode->currentData().toInt(), 5);
        QCOMPARE(e.editor->CalibWidget()->GetCurrentTrackMode(), 5);
        zoom->setCurrentIndex(zoom->findData(2));
        mode->setCurrentIndex(mode->findData(4));
        e.Child<QSpinBox>("m_spPollTrackTime")->setValue(42);
        e.Child<QSpinBox>("m_spSelectPointTrackTime")->setValue(17);
        e.Child<QSlider>("m_hsTrackZoomLevel")->setValue(3);
        QCOMPARE(e.Save(), QStringList{"Save Success!"});

        const IvsMasterSlaveGlobal saved = ReadTracker(e.login, 0);
        QCOMPARE(saved.nZoomType, 2);
        QCOMPARE(saved.nTrackMode, 4);
        QCOMPARE(saved.fPollTrackTime, 42.0f);
        QCOMPARE(saved.fSelectPointTrackTime, 17.0f);
        QCOMPARE(saved.nTrackZoomLevel, 3);
        QCOMPARE(e.editor->CalibWidget()->GetCurrentTrackMode(), 4);
        QVERIFY(!e.editor->CalibWidget()->IsSelfTracking());

        QVERIFY(e.Reopen());
        QCOMPARE(e.Child<QComboBox>("m_cmbZoomType")->currentData().toInt(), 2);
        QCOMPARE(e.Child<QComboBox>("m_cmbTrackingMode")->currentData().toInt(), 4);
        QCOMPARE(e.Child<QSpinBox>("m_spPollTrackTime")->value(), 42);
        QCOMPARE(e.Child<QSpinBox>("m_spSelectPointTrackTime")->value(), 17);
        QCOMPARE(e.Child<QSlider>("m_hsTrackZoomLevel")->value(), 3);
        QVERIFY(SameBytes(e.editor->TrackerConfig(), &saved, sizeof saved));
        editorsite::ChannelRecords device;
        QVERIFY(device.Read(e.login, 0));
        QVERIFY(SameBytes(e.editor->ModuleConfig(), device.module.get(), sizeof(IvsAnalyseModule)));
        const QList<IvsStoredRule> shown = ReadRuleBuffer(*e.editor->RuleConfig());
        const QList<IvsStoredRule> kept = ReadRuleBuffer(device.rules);
        QCOMPARE(shown.size(), 1);
        QCOMPARE(kept.size(), 1);
        QCOMPARE(shown.first().nRuleType, kept.first().nRuleType);
        QCOMPARE(shown.first().stored, kept.first().stored);
    }

    // A new scene type discards the old scene's configuration at once, in the editor only: the tracker
    // configuration and the calibration points stay, and the device keeps its records until a save.
    void SceneTypeChangeStartsTheNewSceneAfresh()
    {
        MasterSlaveEditor e(0);
        QVERIFY(e.SiteLoaded());
        QVERIFY(e.Open());
        auto* scenes = e.Child<QComboBox>("m_cmbSceneType");
        QStringList keys;
        for (int i = 0; i < scenes->count(); ++i)
            keys << scenes->itemData(i).toString();
        QVERIFY2(keys.size() >= 2, qPrintable(keys.join(',')));
        const QString before = e.editor->SceneKey();
        const int other = keys.indexOf(before) == 0 ? 1 : 0;
        const IvsMasterSlaveGlobal tracker = *e.editor->TrackerConfig();
        editorsite::ChannelRecords device;
        QVERIFY(device.Read(e.login, 0));

        scenes->setCurrentIndex(other);
        QCOMPARE(e.editor->SceneKey(), keys.at(other));
        QCOMPARE(e.editor->GlobalConfig()->nJitter, 10);
        QCOMPARE(e.editor->GlobalConfig()->nDejitter, 1);
        QCOMPARE(e.editor->ModuleConfig()->nModuleCount, 1);
        QCOMPARE(int(e.editor->ModuleConfig()->modules[0].bySensitivity), 5);
        QCOMPARE(int(e.editor->ModuleConfig()->modules[0].detectRegion.nPointCount), 0);
        QCOMPARE(QByteArray(e.editor->CurrentSceneCaps()->szSceneType), keys.at(other).toLocal8Bit());
        QVERIFY(SameBytes(e.editor->TrackerConfig(), &tracker, sizeof tracker));
        // The new scene starts with one rule of its own.
        QCOMPARE(e.Child<QTableWidget>("m_tblRulesWidget")->rowCount(), 1);

        editorsite::ChannelRecords after;
        QVERIFY(after.Read(e.login, 0));
        QCOMPARE(after.texts, device.texts);
        QCOMPARE(QString::fromLocal8Bit(after.global->szSceneType), before);
    }

    // The checks run in order, the first that fails says why, and nothing is written: a half-drawn detect
    // region before a calibration area without staffs, that before a rule without a name.
    void ChecksStopTheSaveInOrder_data()
    {
        QTest::addColumn<bool>("halfDrawnDetect");
        QTest::addColumn<bool>("areaWithoutStaffs");
        QTest::addColumn<bool>("unnamedRule");
        QTest::addColumn<QString>("message");
        QTest::newRow("detect first") << true << true << true << "Please complete detection drawing!";
        QTest::newRow("calibration before rules")
            << false << true << true << "Please Draw 3 Vertical Staff And 1 Horizontal Staff!";
        QTest::newRow("rules") << false << false << true << "Rule name can't be empty!";
    }

    void ChecksStopTheSaveInOrder()
    {
        QFETCH(bool, halfDrawnDetect);
        QFETCH(bool, areaWithoutStaffs);
        QFETCH(bool, unnamedRule);
        QFETCH(QString, message);
        MasterSlaveEditor e(0);
        QVERIFY(e.SiteLoaded());
        QVERIFY(e.Open());
        const IvsMasterSlaveGlobal stored = ReadTracker(e.login, 0);
        editorsite::ChannelRecords device;
        QVERIFY(device.Read(e.login, 0));
        e.Child<QSpinBox>("m_spPollTrackTime")->setValue(int(stored.fPollTrackTime) + 100);
        QVERIFY(e.DrawWaitingRuleShapes());
        if (unnamedRule) {
            auto* name = e.Child<QLineEdit>("m_edtRuleName");
            e.ShowTabOf(name);
            QVERIFY(!name->text().isEmpty());
            name->setFocus();
            name->selectAll();
            QTest::keyClick(name, Qt::Key_Backspace);
            QVERIFY(name->text().isEmpty());
        }
        if (areaWithoutStaffs) {
            QCOMPARE(e.Press("m_btnAddCalib"), QStringList());
            normalpage::DrawPolygon(e.Child<QDrawWidget>("m_videoWidget_Calib"), e.editor->CalibShapeOperator(),
                                    normalpage::Square(QPoint(200, 180), 60));
            QVERIFY(!e.editor->CalibShapeOperator()->HasIncompleteShape());
        }
        QShapeRegion* region = nullptr;
        if (halfDrawnDetect) {
            region = new QShapeRegion(e.editor);
            e.editor->DetectShapeOperator()->AddShape(region);
            QVERIFY(e.editor->DetectShapeOperator()->IsDrawing()
                    || e.editor->DetectShapeOperator()->HasIncompleteShape());
        }
        QCOMPARE(e.Save(), QStringList{message});
        const IvsMasterSlaveGlobal after = ReadTracker(e.login, 0);
        QVERIFY(SameBytes(&stored, &after, sizeof stored));
        editorsite::ChannelRecords kept;
        QVERIFY(kept.Read(e.login, 0));
        QCOMPARE(kept.texts, device.texts);
        if (region)
            e.editor->DetectShapeOperator()->RemoveShape(region);
    }

    // Reset asks the analyser for its default parameters and shows them; a device that does not answer
    // leaves everything as it was.
    void ResetDefaultsReloadsTheConfiguration()
    {
        MasterSlaveEditor e(0);
        QVERIFY(e.SiteLoaded());
        editorsite::ChannelRecords device;
        QVERIFY(device.Read(e.login, 0));
        device.global->nJitter = 33;
        QVERIFY(device.WriteGlobal(e.login, 0));
        QVERIFY(e.Open());
        QCOMPARE(e.editor->GlobalConfig()->nJitter, 33);

        QCOMPARE(e.Press("m_btnResetDefaultParam"), QStringList{"Reset Default Params Success!"});
        QCOMPARE(e.editor->GlobalConfig()->nJitter, 10);
        QCOMPARE(e.Child<QTabWidget>("m_tabMainWidget")->currentIndex(), 0);

        QVERIFY(device.Read(e.login, 0));
        device.global->nJitter = 44;
        QVERIFY(device.WriteGlobal(e.login, 0));
        QVERIFY(Sim::Site::Instance()->SetOnline(kTrackerSerial, false));
        QCOMPARE(e.Press("m_btnResetDefaultParam"), QStringList{"Reset Default Params Failed!"});
        QCOMPARE(e.editor->GlobalConfig()->nJitter, 10);
        QVERIFY(Sim::Site::Instance()->SetOnline(kTrackerSerial, true));
    }

    // A tracker that says it takes twelve exclude regions still gets no more than the module record holds:
    // an eleventh would be drawn and then left out of the save.
    void ExcludeRegionsStopAtWhatTheRecordHolds()
    {
        MasterSlaveEditor e(0);
        QVERIFY(e.SiteLoaded());
        QVERIFY(Sim::Site::Instance()->WithDevice(masterslave::kTrackerAddress, 37777, [](Sim::DeviceRecord& device) {
            device.ivsMaxExcludeRegions = 12;
        }));
        editorsite::ChannelRecords device;
        QVERIFY(device.Read(e.login, 0));
        device.module->nModuleCount = 1;
        IvsAnalyseModuleEntry& module = device.module->modules[0];
        module.detectRegion = devicepolygons::Square(100, 100, 8000);
        module.nExcludeRegionCount = kIvsMaxExcludeRegions;
        for (int i = 0; i < kIvsMaxExcludeRegions; ++i)
            module.excludeRegions[i] = devicepolygons::Square(300 + 700 * i, 300, 400);
        QVERIFY(device.Write(e.login, 0));
        QVERIFY(e.Open());
        auto* tree = e.Child<QTreeWidget>("m_trDetectRegion");
        QVERIFY(tree);
        QCOMPARE(tree->topLevelItemCount(), 1);
        QCOMPARE(tree->topLevelItem(0)->childCount(), kIvsMaxExcludeRegions);
        QCOMPARE(e.Press("m_btnAddExclude"), QStringList{"Outrun max exclude region number!"});
        QCOMPARE(tree->topLevelItem(0)->childCount(), kIvsMaxExcludeRegions);
    }

    // A reset whose reload fails (here the tracker configuration no longer reads) leaves the display
    // cleared; Save must not put that empty display over the rules and regions the device keeps.
    void ResetWhoseReloadFailsSavesNothing()
    {
        MasterSlaveEditor e(0);
        QVERIFY(e.SiteLoaded());
        QVERIFY(e.Open());
        QVERIFY(e.DrawWaitingRuleShapes());
        QCOMPARE(e.Save(), QStringList{"Save Success!"});
        editorsite::ChannelRecords saved;
        QVERIFY(saved.Read(e.login, 0));
        QVERIFY(saved.rules.nRuleCount > 0);

        QVERIFY(Sim::Site::Instance()->WithDevice(masterslave::kTrackerAddress, 37777, [](Sim::DeviceRecord& device) {
            device.analyser.configs["MasterSlaveTrackerGlobal"][0] = "no record";
        }));
        QCOMPARE(e.Press("m_btnResetDefaultParam"),
                 (QStringList{"Reset Default Params Success!", "Get Configuration Information Failed!"}));
        editorsite::ChannelRecords reset;
        QVERIFY(reset.Read(e.login, 0));
        QCOMPARE(reset.rules.nRuleCount, saved.rules.nRuleCount);
        auto* save = e.Child<QPushButton>("m_btnSave");
        QVERIFY(save);
        QVERIFY(!save->isEnabled());
        e.watch.ClearMessages();
        QTest::mouseClick(save, Qt::LeftButton);
        QCoreApplication::processEvents();
        QCOMPARE(e.watch.Messages(), QStringList{});
        editorsite::ChannelRecords after;
        QVERIFY(after.Read(e.login, 0));
        QCOMPARE(after.texts, reset.texts);
    }

    // The redraw asks the analyser to learn its background anew (module state 1, -1) and says how it went.
    void RedrawBackground()
    {
        MasterSlaveEditor e(0);
        QVERIFY(e.SiteLoaded());
        QVERIFY(e.Open());
        QCOMPARE(e.Press("m_btnRedrawBG"), QStringList{"ReDraw Background Success!"});
        Sim::DeviceRecord record;
        QVERIFY(Sim::Site::Instance()->FindBySerial(kTrackerSerial, &record));
        QCOMPARE(record.analyser.moduleStates[0], std::make_pair(1, -1));
        QVERIFY(Sim::Site::Instance()->SetOnline(kTrackerSerial, false));
        QCOMPARE(e.Press("m_btnRedrawBG"), QStringList{"ReDraw BackGroud Failed!"});
        QVERIFY(Sim::Site::Instance()->SetOnline(kTrackerSerial, true));
    }
};

QTEST_MAIN(TestMasterSlaveEditor)
#include "tst_masterslaveeditor.moc"

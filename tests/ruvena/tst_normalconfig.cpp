// The general rules page against the site's analysers: its form and input limits, the detection region and
// its exclusion regions (drawn, renumbered, written within what the module record holds), a module record
// without modules, which canvas plays per tab with and without the calibration tab, and the reset of the
// analyser's internal options read back from the device.
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest>

#include "Drawing/qshaperegion.h"
#include "Pages/qobjectfilterwidget.h"
#include "Vudeve/qivsuiloader.h"
#include "ruvena/devicepolygons.h"
#include "ruvena/messagecatcher.h"
#include "ruvena/normalpagesite.h"
#include "sonara/sonadisplaysurface.h"

using namespace normalpage;

namespace {

// Device coordinates of a canvas point are within this of what was clicked (one pixel is about 14 units).
using devicepolygons::kTolerance;
using devicepolygons::SamePolygon;

// True when a display surface sits somewhere below the window and is visible. Qt's isVisible is
// false as soon as any ancestor is hidden, so a surface on a background tab or stack page counts
// as not shown. A window without a surface also gives false.
bool SurfaceShown(QWidget* window)
{
    auto* surface = window->findChild<Sonara::CSonaDisplaySurface*>();
    return surface && surface->isVisible();
}

// Column 0 of the item's direct children, in tree order. The item's own text is left out, so for
// the detection region the list holds its exclusion regions.
QStringList TreeTexts(QTreeWidgetItem* parent)
{
    QStringList texts;
    for (int i = 0; i < parent->childCount(); ++i)
        texts << parent->child(i)->text(0);
    return texts;
}

} // namespace

// Each test builds its own Channel, which holds the records, and a Page over it; m_configDir is
// the one thing the tests share. Records are changed before Page is made or loaded, and results
// are read either from the widgets or from a module record the page fills on request.
class TestNormalConfig : public QObject {
    Q_OBJECT

private slots:
    // QtTest runs this slot ahead of the tests, so the variable is set before any of them makes a
    // channel or page. If the folder could not be created, the failure here makes QtTest skip the
    // tests.
    void initTestCase()
    {
        QVERIFY(m_configDir.isValid());
        qputenv("KORVANE_CONFIG_DIR", m_configDir.path().toUtf8());
    }

    void formBindsItsChildrenAndLimitsInput()
    {
        Channel channel;
        QVERIFY(channel.Ready());
        Page page(channel);
        QVERIFY(page.page.CheckUI());

        // A form that names the class gets a page with its own form loaded.
        QIvsUiLoader loader;
        // The loader needs the forms folder before createWidget, since the page it builds by class
        // name loads its own form from there. The result must be ready without a call to InitView.
        loader.SetUiPath(RuvenaFormsDir());
        QWidget holder;
        auto* built = qobject_cast<QNormalConfigWidget*>(
            loader.createWidget(QStringLiteral("QNormalConfigWidget"), &holder, QStringLiteral("m_widNormal")));
        QVERIFY(built && built->CheckUI());
        QCOMPARE(built->objectName(), QStringLiteral("m_widNormal"));

        // A folder without the form leaves the page refused.
        QTemporaryDir empty;
        QNormalConfigWidget bare;
        // InitView reports nothing here; a host learns from CheckUI that the form was not found.
        bare.InitView(empty.path(), QString());
        QVERIFY(!bare.CheckUI());

        auto* vertical = page.Child<QDoubleSpinBox>("m_dspVerRealLength");
        auto* horizontal = page.Child<QDoubleSpinBox>("m_dspHorRealLength");
        // The minimum depends on the two decimals checked on the other box: a double spin box
        // rounds its limits to its decimals, so with one decimal 0.06 would turn into 0.1.
        QCOMPARE(vertical->minimum(), 0.06);
        QCOMPARE(vertical->maximum(), 10.0);
        QCOMPARE(horizontal->maximum(), 100.0);
        QCOMPARE(horizontal->decimals(), 2);
        QCOMPARE(page.Child<QSpinBox>("m_spJitter")->maximum(), 100);
        QCOMPARE(page.Child<QSlider>("m_hSliderSensitivity")->minimum(), 1);
        QCOMPARE(page.Child<QSlider>("m_hSliderSensitivity")->maximum(), 10);
        auto* name = page.Child<QLineEdit>("m_edtRuleName");
        QCOMPARE(name->maxLength(), 21);
        // validate takes the text and the cursor position by reference, so both have to be
        // variables. The space has to give Invalid, not Intermediate, because a line edit still
        // lets intermediate text be typed.
        QString text = QStringLiteral("Rule 1");
        int at = 0;
        QCOMPARE(name->validator()->validate(text, at), QValidator::Invalid);
        text = QStringLiteral("Rule_1");
        QCOMPARE(name->validator()->validate(text, at), QValidator::Acceptable);
        auto* balance = page.Child<QComboBox>("m_cmbDetectBalance");
        QCOMPARE(balance->count(), 3);
        QCOMPARE(balance->itemText(2), QStringLiteral("Less fail to report sth."));
        // The item data is what the other tests read through currentData, so the value is tied to
        // the entry and not just to its position.
        QCOMPARE(balance->itemData(2).toInt(), 2);
    }

    // Follows one region from drawing to saving. The steps build on each other: exclusion regions
    // need a finished detection region, and the coordinates checked in the record come from the
    // pixels clicked before.
    void detectionRegionWithExcludeRegions()
    {
        Channel channel;
        QVERIFY(channel.Ready());
        // A count of zero starts the page with an empty tree, so the items seen later come from
        // this test's own clicks.
        channel.module->nModuleCount = 0;
        Page page(channel);
        page.Load();
        MessageCatcher messages;
        auto* canvas = page.Child<QWidget>("m_videoWidget_Detect");
        auto* tree = page.Child<QTreeWidget>("m_trDetectRegion");
        QShapeOperator* op = page.page.GetDetectOperator();
        QCOMPARE(tree->topLevelItemCount(), 0);

        page.Click("m_btnAddDetect");
        QCOMPARE(tree->topLevelItemCount(), 1);
        QCOMPARE(tree->topLevelItem(0)->text(0), QStringLiteral("Detect Region"));
        // Half drawn, the configuration is refused.
        PaintFrame(op);
        // One click sets the first corner and leaves the shape unfinished. As before the other
        // first clicks in this test, a frame has been painted beforehand.
        LeftClick(canvas, QPoint(50, 50));
        QVERIFY(op->IsDrawing());
        QVERIFY(!page.page.CheckConfig());
        // The macro runs the event loop and compares again until the text is there or five seconds
        // have passed, so the message need not be up when CheckConfig returns.
        QTRY_COMPARE_WITH_TIMEOUT(messages.Texts(), QStringList{QStringLiteral("Please complete detection drawing!")},
                                  5000);
        LeftClick(canvas, QPoint(650, 50));
        LeftClick(canvas, QPoint(650, 520));
        LeftClick(canvas, QPoint(50, 520));
        // The right click ends the drawing and adds no corner of its own: the record checked
        // further down has four points for four left clicks.
        RightClick(canvas, QPoint(50, 520));
        QVERIFY(!op->IsDrawing());

        // The catcher collects texts, so the earlier one has to go before an exact comparison with
        // a single new message.
        messages.Clear();
        page.Click("m_btnAddDetect");
        QTRY_COMPARE_WITH_TIMEOUT(messages.Texts(), QStringList{QStringLiteral("Only one detect region can be drawed!")},
                                  5000);
        QCOMPARE(tree->topLevelItemCount(), 1);

        QTreeWidgetItem* detect = tree->topLevelItem(0);
        // An exclusion region starts only inside the detection region.
        page.Click("m_btnAddExclude");
        PaintFrame(op);
        // The detection region ends at x 650 and y 520, so (680, 560) lies outside it and the
        // waiting shape must stay without points.
        LeftClick(canvas, QPoint(680, 560));
        QVERIFY(op->GetCurrentShape()->GetPoints().isEmpty());
        // Deletion works on the tree's current item. That is the exclusion region just added, so
        // the waiting region goes and its parent stays.
        page.Click("m_btnDeleteDetect");
        QCOMPARE(detect->childCount(), 0);
        for (int i = 0; i < 3; ++i) {
            page.Click("m_btnAddExclude");
            // The square is given by its centre and half its side. The three cover x 110 to 190,
            // 290 to 370 and 470 to 550, so they stay apart from each other and inside the
            // detection region.
            DrawPolygon(canvas, op, Square(QPoint(150 + 180 * i, 280), 40));
            QVERIFY(!op->IsDrawing());
        }
        QCOMPARE(TreeTexts(detect),
                 (QStringList{"Exclude Region1", "Exclude Region2", "Exclude Region3"}));
        QCOMPARE(op->GetShape(0)->GetChildShapes().size(), 3);

        // Deleting the first numbers the other two 1 and 2 again, items and shapes alike.
        QIShapeBase* third = op->GetShape(0)->GetChildShapes().at(2);
        tree->setCurrentItem(detect->child(0));
        page.Click("m_btnDeleteDetect");
        QCOMPARE(TreeTexts(detect), (QStringList{"Exclude Region1", "Exclude Region2"}));
        QCOMPARE(op->GetShape(0)->GetChildShapes().size(), 2);
        QCOMPARE(third->GetName(), QStringLiteral("Exclude Region2"));
        // The parent becomes current after an exclusion region is deleted. The next click on the
        // delete button relies on this to hit the detection region.
        QCOMPARE(tree->currentItem(), detect);

        page.page.GetModuleConfigFromUI(channel.module.get());
        const IvsAnalyseModuleEntry& entry = channel.module->modules[0];
        QCOMPARE(channel.module->nModuleCount, 1);
        QCOMPARE(entry.detectRegion.nPointCount, 4);
        // Device coordinates spread 8192 units over the canvas width. Point 1 is the second click,
        // at x 650, and the tolerance takes up the rounding between pixels and units.
        QVERIFY(qAbs(entry.detectRegion.points[1].nX - 650 * 8192 / kCanvas.width()) <= kTolerance);
        QCOMPARE(entry.nExcludeRegionCount, 2);
        QCOMPARE(entry.excludeRegions[0].nPointCount, 4);
        // After the renumbering, index 1 is the square drawn third: its centre is 150 + 180 * 2 =
        // 510, and its first corner lies 40 to the left, at 470.
        QVERIFY(qAbs(entry.excludeRegions[1].points[0].nX - 470 * 8192 / kCanvas.width()) <= kTolerance);
        QCOMPARE(QString::fromLatin1(entry.szObjectType), QString::fromLatin1(channel.scene->szObjectTypes[0]));

        // Deleting the detection region takes its exclusion regions with it.
        page.Click("m_btnDeleteDetect");
        QCOMPARE(tree->topLevelItemCount(), 0);
        QCOMPARE(op->GetShapeCount(), 0);
    }

    // Two limits meet here, what the device claims and what the record's arrays hold, and the
    // smaller one has to win for loading, adding, drawing and saving.
    void recordsKeepWithinTheirFields()
    {
        // This analyser says it takes 32 points and 12 exclusion regions; a record holds 20 and 10.
        Channel channel("192.168.1.91");
        QVERIFY(channel.Ready());
        // Guards the premise: unless the device claims more than 20 points and 10 regions, the
        // checks below would pass without the record's own limits being used.
        QVERIFY(channel.caps->nMaxRegionPoints > 20 && channel.caps->nMaxExcludeRegions > 10);
        IvsAnalyseModuleEntry& entry = channel.module->modules[0];
        channel.module->nModuleCount = 1;
        entry.detectRegion = devicepolygons::Square(100, 100, 8000);
        entry.nExcludeRegionCount = 10;
        for (int i = 0; i < 10; ++i)
            entry.excludeRegions[i] = devicepolygons::Square(300 + 700 * i, 300, 400);
        Page page(channel);
        page.Load();
        MessageCatcher messages;
        auto* tree = page.Child<QTreeWidget>("m_trDetectRegion");
        auto* canvas = page.Child<QWidget>("m_videoWidget_Detect");
        QShapeOperator* op = page.page.GetDetectOperator();
        QCOMPARE(tree->topLevelItemCount(), 1);
        QCOMPARE(tree->topLevelItem(0)->childCount(), 10);
        // Index (0, 0) is the detection region; it has to be open after loading so that its
        // exclusion regions can be seen at once.
        QVERIFY(tree->isExpanded(tree->model()->index(0, 0)));

        // The device says 12 but the record holds 10: an eleventh is refused, since a save would drop it.
        QTreeWidgetItem* detect = tree->topLevelItem(0);
        page.Click("m_btnAddExclude");
        QTRY_COMPARE_WITH_TIMEOUT(messages.Texts(), QStringList{QStringLiteral("Outrun max exclude region number!")},
                                  5000);
        QCOMPARE(detect->childCount(), 10);
        QCOMPARE(op->GetShape(0)->GetChildShapes().size(), 10);

        // A freed place takes a region again; nothing while it waits to be drawn.
        tree->setCurrentItem(detect->child(9));
        page.Click("m_btnDeleteDetect");
        QCOMPARE(detect->childCount(), 9);
        page.Click("m_btnAddExclude");
        QCOMPARE(detect->childCount(), 10);
        QCOMPARE(detect->child(9)->text(0), QStringLiteral("Exclude Region10"));
        PaintFrame(op);
        messages.Clear();
        // Ten items exist again, the last one undrawn. Silence here means that the check for a
        // waiting shape comes before the limit check; the other way round the limit message would
        // appear.
        page.Click("m_btnAddExclude");
        QVERIFY(messages.Texts().isEmpty());
        DrawPolygon(canvas, op, Square(QPoint(350, 450), 30));
        QVERIFY(!op->IsDrawing());
        page.Click("m_btnAddExclude");
        QTRY_COMPARE_WITH_TIMEOUT(messages.Texts(), QStringList{QStringLiteral("Outrun max exclude region number!")},
                                  5000);
        QCOMPARE(detect->childCount(), 10);

        // Every region the tree shows is written.
        auto written = std::make_unique<IvsAnalyseModule>();
        // A separate record is filled, so the loaded entry stays available as the expected value.
        page.page.GetModuleConfigFromUI(written.get());
        QCOMPARE(written->modules[0].nExcludeRegionCount, 10);
        // The first nine regions were loaded and left alone, so they must come back as the same
        // polygons. The tenth was deleted and drawn anew, so just its number of points is
        // compared.
        for (int i = 0; i < 9; ++i)
            QVERIFY2(SamePolygon(written->modules[0].excludeRegions[i], entry.excludeRegions[i]), qPrintable(QString::number(i)));
        QCOMPARE(written->modules[0].excludeRegions[9].nPointCount, 4);

        // A region takes at most the 20 points a record field holds, whatever the device says.
        tree->setCurrentItem(tree->topLevelItem(0));
        // Drawing the detection region again drops its exclusion regions, which are bound to lie
        // inside the old outline.
        page.Click("m_btnRedrawDetect");
        QCOMPARE(tree->topLevelItem(0)->childCount(), 0);
        PaintFrame(op);
        // More clicks than the limit and no right click: the shape has to finish by itself at the
        // twentieth point, and the last five clicks must add nothing.
        for (int i = 0; i < 25; ++i)
            LeftClick(canvas, QPoint(20 + 26 * i, i % 2 ? 60 : 500));
        QVERIFY(!op->IsDrawing());
        // The same record is filled a second time, so the ten regions counted in it before must be
        // overwritten with zero.
        page.page.GetModuleConfigFromUI(written.get());
        QCOMPARE(written->modules[0].detectRegion.nPointCount, 20);
        QCOMPARE(written->modules[0].nExcludeRegionCount, 0);
    }

    // Counts in a module record come from outside and may be anything. Here two lie far above
    // their arrays and one is negative, and loading and saving must stay inside the arrays.
    void damagedCountsAreReadWithinTheRecord()
    {
        Channel channel;
        QVERIFY(channel.Ready());
        IvsAnalyseModuleEntry& entry = channel.module->modules[0];
        channel.module->nModuleCount = 1;
        entry.detectRegion = devicepolygons::Square(100, 100, 8000);
        entry.detectRegion.nPointCount = 4000;
        entry.nExcludeRegionCount = 4000;
        entry.excludeRegions[0] = devicepolygons::Square(300, 300, 400);
        entry.excludeRegions[1].nPointCount = -7;
        Page page(channel);
        page.Load();
        auto* tree = page.Child<QTreeWidget>("m_trDetectRegion");
        QCOMPARE(tree->topLevelItemCount(), 1);
        // The count of 4000 is cut to the ten slots of the array. Slots without usable points
        // still get an item, including the one whose point count is -7.
        QCOMPARE(tree->topLevelItem(0)->childCount(), 10);
        auto written = std::make_unique<IvsAnalyseModule>();
        page.page.GetModuleConfigFromUI(written.get());
        QVERIFY(written->modules[0].detectRegion.nPointCount <= 20);
        QCOMPARE(written->modules[0].nExcludeRegionCount, 10);
    }

    void moduleCountZeroShowsNoModule()
    {
        Channel channel;
        QVERIFY(channel.Ready());
        channel.module->nModuleCount = 0;
        // Slot 0 is filled on purpose although the count says there is no module. If the page read
        // it anyway, a region would appear and the slider would jump to 9.
        channel.module->modules[0].detectRegion = devicepolygons::Square(100, 100, 4000);
        channel.module->modules[0].bySensitivity = 9;
        Page page(channel);
        page.Load();
        // What the filter holds when the configuration is shown again stays.
        auto* filter = page.Child<QObjectFilterWidget>("m_widObjFilterConfig");
        IvsObjectFilter held;
        held.byMeasureMode = 1;
        held.bySizeEnable = 1;
        held.fMinWidth = 1.5f;
        held.fMaxWidth = 4.0f;
        filter->SetObjectFilter(held);
        filter->ShowObjectFilter();
        // Read back from the widget after showing, so that the later comparison sets the widget's
        // output against its own output and not against the values typed here.
        const IvsObjectFilter shown = filter->GetObjectFilter();
        // 3 differs from the 9 in the unused slot, so the check below tells a kept value from a
        // loaded one.
        page.Child<QSlider>("m_hSliderSensitivity")->setValue(3);
        page.page.ClearConfigUI();
        page.page.UpdateConfigUI();
        QCOMPARE(page.Child<QTreeWidget>("m_trDetectRegion")->topLevelItemCount(), 0);
        QCOMPARE(page.page.GetDetectOperator()->GetShapeCount(), 0);
        QCOMPARE(page.Child<QSlider>("m_hSliderSensitivity")->value(), 3);
        const IvsObjectFilter kept = filter->GetObjectFilter();
        // Compared byte by byte, so a change in any field of the filter counts, not just in the
        // four set above.
        QVERIFY(std::memcmp(&kept, &shown, sizeof kept) == 0);
        // Written back, it is one module.
        page.page.GetModuleConfigFromUI(channel.module.get());
        // Saving takes slot 0 into use, and the old polygon still lying there has to be replaced
        // by an empty region.
        QCOMPARE(channel.module->nModuleCount, 1);
        QCOMPARE(channel.module->modules[0].detectRegion.nPointCount, 0);
    }

    // The word filter stands for the canvas inside the object filter widget, which is reached
    // through GetVideoWidget and not by an object name.
    void eachTabPlaysItsCanvas_data()
    {
        QTest::addColumn<int>("calibAreas");
        QTest::addColumn<QStringList>("canvasPerTab");
        QTest::newRow("with calibration")
            << 5 << QStringList{"m_videoWidget_Detect", "m_videoWidget_Calib", "filter", "m_videoWidget_Rule"};
        QTest::newRow("without calibration")
            << 0 << QStringList{"m_videoWidget_Detect", "filter", "m_videoWidget_Rule"};
    }

    void eachTabPlaysItsCanvas()
    {
        QFETCH(int, calibAreas);
        QFETCH(QStringList, canvasPerTab);
        Channel channel;
        QVERIFY(channel.Ready());
        // Set before the page is made. With 0 the calibration tab is missing and the tabs behind
        // it move up, the filter from index 2 to 1, which is why each row lists its own order.
        channel.scene->nMaxCalibrateAreas = calibAreas;
        Page page(channel);
        page.Load();
        auto* tabs = page.Child<QTabWidget>("m_tabMainWidget");
        QCOMPARE(tabs->count(), canvasPerTab.size());
        // indexOf gives -1 for a widget that is not a page of the tab widget, so this holds just
        // when the tab is there exactly for a non-zero number of areas.
        QCOMPARE(tabs->indexOf(page.Child<QWidget>("m_wSceneCalib")) >= 0, calibAreas > 0);
        page.video.OpenVideo(channel.login, channel.number, nullptr, 0, false);
        page.page.OpenVideo();

        QList<QWidget*> windows = {page.Child<QWidget>("m_videoWidget_Detect"), page.Child<QWidget>("m_videoWidget_Calib"),
                                   page.Child<QObjectFilterWidget>("m_widObjFilterConfig")->GetVideoWidget(),
                                   page.Child<QWidget>("m_videoWidget_Rule"),
                                   page.Child<QObjectFilterWidget>("m_widCustomObjFilterConfig")->GetVideoWidget()};
        // Fails in both directions: when the expected window has no visible surface, and when any
        // other window has one.
        auto expectOnly = [&](QWidget* shown) {
            for (QWidget* window : windows)
                if (SurfaceShown(window) != (window == shown))
                    return false;
            return true;
        };
        QVERIFY(expectOnly(windows[0]));
        // Goes from the last tab to the first because tab 0 is current at the start. Going
        // upwards, the first step would select the tab already shown and cause no change, so
        // nothing would be tested by it.
        for (int tab = canvasPerTab.size() - 1; tab >= 0; --tab) {
            tabs->setCurrentIndex(tab);
            QWidget* expected = canvasPerTab[tab] == QLatin1String("filter") ? windows[2]
                                                                             : page.Child<QWidget>(qPrintable(canvasPerTab[tab]));
            QVERIFY2(expectOnly(expected), qPrintable(QStringLiteral("tab %1").arg(tab)));
        }
        // The rule tab's second page plays the rule's own filter canvas.
        tabs->setCurrentIndex(canvasPerTab.size() - 1);
        page.Child<QStackedWidget>("m_stackedRuleWidget")->setCurrentIndex(1);
        QVERIFY(expectOnly(windows[4]));
        // ResetUI has to bring back both levels, the outer tab and the page of the inner stack,
        // which stand on the last tab and on page 1 at this point.
        page.page.ResetUI();
        QCOMPARE(tabs->currentIndex(), 0);
        QCOMPARE(page.Child<QStackedWidget>("m_stackedRuleWidget")->currentIndex(), 0);
    }

    void resetDefaultsReadsTheDeviceBack()
    {
        Channel channel;
        QVERIFY(channel.Ready());
        // The device keeps values of its own choice first.
        channel.module->nModuleCount = 1;
        // Each value differs from the one expected after the reset (2 against 5, 0 against 1, 2
        // against 0, jitter 50 against 10), so a control that was not refreshed shows up.
        channel.module->modules[0].bySensitivity = 2;
        channel.module->modules[0].bAntiDisturbance = 0;
        channel.module->modules[0].nDetectBalance = 2;
        channel.global->nJitter = 50;
        QVERIFY(channel.WriteGlobal(*channel.global));
        QVERIFY(channel.WriteModule(*channel.module));
        // The host's records are read again after writing, so the page loads what the device
        // really stored.
        QVERIFY(channel.ReadConfigs());
        // Set after ReadConfigs and before the page is made, so the page finds the three options
        // offered.
        channel.scene->bJitter = channel.scene->bAntiDisturbance = channel.scene->bDetectBalance = 1;
        Page page(channel);
        page.Load();
        auto* jitter = page.Child<QSpinBox>("m_spJitter");
        auto* sensitivity = page.Child<QSlider>("m_hSliderSensitivity");
        auto* anti = page.Child<QCheckBox>("m_ckAntiDisturbance");
        auto* balance = page.Child<QComboBox>("m_cmbDetectBalance");
        QCOMPARE(jitter->value(), 50);
        QCOMPARE(sensitivity->value(), 2);
        QVERIFY(!anti->isChecked());
        QCOMPARE(balance->currentData().toInt(), 2);

        MessageCatcher messages;
        page.Click("m_btnResetDefaultParam");
        QTRY_COMPARE_WITH_TIMEOUT(messages.Texts(), QStringList{QStringLiteral("Reset Default Params Success!")}, 5000);
        QCOMPARE(jitter->value(), 10);
        QCOMPARE(sensitivity->value(), 5);
        QVERIFY(anti->isChecked());
        QCOMPARE(balance->currentData().toInt(), 0);
        // The host's records take the values only when the page writes back.
        QCOMPARE(channel.module->modules[0].bySensitivity, uint8_t(2));
        QCOMPARE(channel.global->nJitter, 50);
        // Damages the first letter of the scene type, so that finding Normal afterwards proves the
        // page wrote the field and did not just leave it.
        channel.global->szSceneType[0] = 'X';
        channel.scene->bDejitter = 0;
        page.page.GetGlobalConfigFromUI(channel.global.get());
        QCOMPARE(channel.global->nJitter, 10);
        QCOMPARE(QString::fromLatin1(channel.global->szSceneType), QStringLiteral("Normal"));
        QCOMPARE(channel.global->bJitterValid, uint8_t(1));
        QCOMPARE(channel.global->bDejitterValid, uint8_t(0));
        QCOMPARE(channel.global->nDejitter, 0);   // of the global values the reset shows the jitter only

        // Without a device behind it the reset fails and nothing changes.
        messages.Clear();
        // 33 is neither the old device value 50 nor the default 10, so either one being loaded in
        // spite of the failure would be noticed.
        jitter->setValue(33);
        page.page.SetDeviceInfo(0, channel.number);
        page.Click("m_btnResetDefaultParam");
        QTRY_COMPARE_WITH_TIMEOUT(messages.Texts(), QStringList{QStringLiteral("Reset Default Params Failed!")}, 5000);
        QCOMPARE(jitter->value(), 33);
    }

private:
    // Removed from disk together with the test object, so the folder named in the environment
    // variable exists for as long as tests run.
    QTemporaryDir m_configDir;
};

// Builds the QApplication the widgets need and runs the private slots. The class is declared in a
// source file, so the moc output has to be included behind it.
QTEST_MAIN(TestNormalConfig)
#include "tst_normalconfig.moc"

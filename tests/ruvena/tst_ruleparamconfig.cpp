/*
 * Drives the rule parameter page with made-up capabilities and raw rule records, and checks which
 * rows show, which ranges they have and which bytes are written. SceneWith builds a scene with a
 * single rule entry, ShowRule binds it and a record to the page and loads the values, and
 * SaveRuleParam writes the editors back into the same record. The larger tests are tables with one
 * line per rule type and config type, and the rest follow single rules such as hidden rows,
 * limited lists or target counts. The page works on the record by address, so caps and record have
 * to outlive its use of them.
 */
#include <cstring>
#include <memory>
#include <vector>

#include <QComboBox>
#include <QListWidget>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStackedWidget>
#include <QtTest>

#include "Dialogs/qruleparamconfigwidget.h"
#include "Vudeve/qtooltipslider.h"
#include "ruvena/messagecatcher.h"
#include "netsdk/ivsanalysecaps.h"
#include "netsdk/ivsrulerecords.h"
#include "support/viewcheckclick.h"

namespace {

// Every editor of both pages, by object name: what a row shows.
const char* const kEditors[] = {
    "m_listObjectTypeWidget", "m_listActionWidget", "m_listDetectTypeWidget", "m_listFaceTypeWidget",
    "m_listTriggerModeWidget", "m_cmbTriggerPos", "m_cmbLineDirection", "m_cmbRegionDirection", "m_cmbDetectMode",
    "m_cmbBedSide", "m_spMinTarget", "m_spMaxTarget", "m_spDecibel", "m_spMinDuration", "m_spReportInterval",
    "m_hsdSensitivity", "m_spLaneNum", "m_spSpeedLowerLimit", "m_spSpeedUpperLimit", "m_spJamLineMargin",
    "m_spDelayTime", "m_spTrafficReportInterval", "m_spParkingAllowedTime", "m_spTrafficMinDuration",
};

// Appends a name at *count and then raises the count: with a count of 2 it fills names[2] and
// leaves 3. At most 127 characters are copied, so the slot's last byte must already be zero to end
// a long name. The array's capacity is not checked, so the caller must leave room.
void PutName(char (*names)[128], int32_t* count, const char* name)
{
    strncpy(names[*count], name, 127);
    ++*count;
}

// A scene offering one rule entry of the given type, with two choices in each list.
std::unique_ptr<IvsSceneCaps> SceneWith(int ruleType, const char* sceneName = "Normal", bool triggerPos = true)
{
    auto scene = std::make_unique<IvsSceneCaps>();
    strncpy(scene->szSceneType, sceneName, 127);
    // One entry makes 0 the only valid index for SetRuleParam. noCapabilityMeansNoParameters uses
    // index 1 to go past it.
    scene->nRuleCount = 1;
    IvsRuleCaps& rule = scene->rules[0];
    rule.nRuleType = ruleType;
    // Two choices are the least that make a list row show. Tests that want the row hidden lower
    // the count to 1 afterwards, which leaves the second name in its slot but outside the count.
    PutName(rule.szObjectTypes, &rule.nObjectTypeCount, "Human");
    PutName(rule.szObjectTypes, &rule.nObjectTypeCount, "Vehicle");
    PutName(rule.szActions, &rule.nActionCount, "Appear");
    PutName(rule.szActions, &rule.nActionCount, "Cross");
    // The detect names are looked up per rule type. Type 9 needs movement names, as names meant
    // for another type would have no code there and would not be offered.
    PutName(rule.szDetectKinds, &rule.nDetectKindCount, ruleType == 9 ? "FastMove" : "Cover");
    PutName(rule.szDetectKinds, &rule.nDetectKindCount, ruleType == 9 ? "AbruptSlowdown" : "Blur");
    PutName(rule.szFaceTypes, &rule.nFaceTypeCount, "Normal");
    PutName(rule.szFaceTypes, &rule.nFaceTypeCount, "HideEye");
    // Decides whether the alarm position row shows for the types that have one.
    rule.nTriggerPosition = triggerPos ? 1 : 0;
    return scene;
}

// Copies the bytes instead of casting the pointer, which is valid for a byte buffer at an offset
// of any alignment. The four bytes from offset on must lie inside the record.
int32_t IntAt(const std::vector<uint8_t>& record, size_t offset)
{
    int32_t value = 0;
    memcpy(&value, record.data() + offset, sizeof value);
    return value;
}

// The counterpart of IntAt with the same need for room: it overwrites exactly four bytes and
// leaves the neighbours alone.
void SetIntAt(std::vector<uint8_t>& record, size_t offset, int32_t value)
{
    memcpy(record.data() + offset, &value, sizeof value);
}

// The page takes the record's address as a number. It takes a non-const record because
// SaveRuleParam writes through that address, and the address is good until the vector is resized
// or destroyed.
qlonglong Address(std::vector<uint8_t>& record)
{
    return qlonglong(reinterpret_cast<quintptr>(record.data()));
}

// Finds an item by its code or name, since the list order need not be the order in the
// capabilities: "Unknown" is put last in listClicksKeepAChoice and comes up first. The first match
// wins, and null means that the choice is not offered.
QListWidgetItem* ItemWithData(QListWidget* list, const QVariant& data)
{
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->data(Qt::UserRole) == data)
            return list->item(i);
    return nullptr;
}

// Clicks an item's check box, as the operator does.
void ClickChoice(QListWidget* list, QListWidgetItem* item)
{
    ViewCheckClick::ClickCheck(list, list->model()->index(list->row(item), 0));
}

// Gives the checked choices in list order, not in the order they were clicked. Integer codes come
// out as text, so a trigger mode 3 reads "3".
QStringList CheckedData(QListWidget* list)
{
    QStringList checked;
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->checkState() == Qt::Checked)
            checked << list->item(i)->data(Qt::UserRole).toString();
    return checked;
}

} // namespace

// Gives each test function a new page in a window that is really shown, because several tests send
// mouse and key events to it. Nothing is bound by init(), so a test starts with ShowRule or with
// the same calls made by hand.
class TstRuleParamConfig : public QObject
{
    Q_OBJECT

private:
    // Asking for QWidget finds an editor of whatever class, which the tables use, while a more
    // precise class also checks the form. A miss ends the run with the name.
    template <typename T>
    T* Child(QRuleParamConfigWidget& page, const char* name)
    {
        T* child = page.findChild<T*>(QLatin1String(name));
        if (!child)
            qFatal("no child %s", name);
        return child;
    }

    // Returns the names in the order of kEditors, so the expected lists in rowsPerType_data have
    // to keep that order too. An editor on the stacked page that is not current counts as hidden,
    // because the page around it is hidden.
    QStringList ShownEditors(QRuleParamConfigWidget& page)
    {
        QStringList shown;
        for (const char* name : kEditors)
            if (Child<QWidget>(page, name)->isVisibleTo(&page))
                shown << QLatin1String(name);
        return shown;
    }

    // Shows a page for a rule of the scene's single entry, bound to record.
    void ShowRule(QRuleParamConfigWidget& page, const IvsSceneCaps* scene, int ruleType, std::vector<uint8_t>& record,
                  int configType = 1)
    {
        // The order follows what depends on what: config type and scene first, then the rule's
        // entry in that scene, then the rows, and last the values from the record. A test has to
        // fill its record before this call, or the page loads the old bytes.
        page.SetConfigType(configType);
        page.SetRuleParamCaps(scene);
        page.SetRuleParam(0, ruleType, Address(record));
        page.ShowRuleParam();
        page.ShowRuleParamValues();
    }

private slots:
    void init()
    {
        m_page = std::make_unique<QRuleParamConfigWidget>();
        m_page->show();
        // Waits for the window because clicks and key presses into one that is not yet exposed may
        // get lost.
        QVERIFY(QTest::qWaitForWindowExposed(m_page.get()));
    }

    void cleanup() { m_page.reset(); }

    void rowsPerType_data()
    {
        // Each line names a rule type, the config type of the editor, the scene name, the stacked
        // page, the rows and whether the parameters tab is wanted. The page index counts only
        // where the last column is true.
        QTest::addColumn<int>("ruleType");
        QTest::addColumn<int>("configType");
        QTest::addColumn<QString>("scene");
        QTest::addColumn<int>("pageIndex");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<bool>("hasParam");

        const QString normal = QStringLiteral("Normal");
        // Splits a blank-separated list of names. The literals below are joined by the compiler,
        // so a blank at the end of a broken line is needed to keep two names apart.
        auto rows = [](const char* names) { return QString::fromLatin1(names).split(' ', Qt::SkipEmptyParts); };
        QTest::newRow("2 cross line") << 2 << 1 << normal << 0
                                      << rows("m_listObjectTypeWidget m_cmbTriggerPos m_cmbLineDirection") << true;
        QTest::newRow("3 general") << 3 << 1 << normal << 0
                                   << rows("m_listObjectTypeWidget m_listActionWidget m_cmbRegionDirection "
                                           "m_spMinTarget m_spMaxTarget m_spMinDuration m_spReportInterval")
                                   << true;
        // The scene name alone changes the rows: in "ATM" the region direction and both target
        // counts are gone, while actions, duration and interval stay.
        QTest::newRow("3 in an ATM scene") << 3 << 1 << QStringLiteral("ATM") << 0
                                           << rows("m_listObjectTypeWidget m_listActionWidget m_spMinDuration "
                                                   "m_spReportInterval")
                                           << true;
        // With config type 10 the same rule type has no rows left and so no tab. Several later
        // tests use this pair as their hidden case.
        QTest::newRow("3 traffic editor") << 3 << 10 << normal << 0 << QStringList() << false;
        QTest::newRow("9 move") << 9 << 1 << normal << 0
                                << rows("m_listObjectTypeWidget m_listDetectTypeWidget m_cmbTriggerPos "
                                        "m_spMinDuration m_hsdSensitivity")
                                << true;
        QTest::newRow("4 paste") << 4 << 1 << normal << 0 << rows("m_listObjectTypeWidget m_spMinDuration") << true;
        QTest::newRow("5 left") << 5 << 1 << normal << 0
                                << rows("m_listObjectTypeWidget m_cmbTriggerPos m_spMinDuration") << true;
        QTest::newRow("7 wander") << 7 << 1 << normal << 0
                                  << rows("m_listObjectTypeWidget m_cmbTriggerPos m_spMinDuration m_spReportInterval")
                                  << true;
        QTest::newRow("8 preservation") << 8 << 1 << normal << 0 << rows("m_listObjectTypeWidget m_spMinDuration")
                                        << true;
        QTest::newRow("11 rioter") << 11 << 1 << normal << 0
                                   << rows("m_listObjectTypeWidget m_spMinDuration m_spReportInterval "
                                           "m_hsdSensitivity")
                                   << true;
        QTest::newRow("12 fire") << 12 << 1 << normal << 0
                                 << rows("m_listObjectTypeWidget m_spMinDuration m_hsdSensitivity") << true;
        QTest::newRow("13 smoke") << 13 << 1 << normal << 0
                                  << rows("m_listObjectTypeWidget m_spMinDuration m_hsdSensitivity") << true;
        // The fight rule has no object type row, although the scene offers two object types.
        QTest::newRow("14 fight") << 14 << 1 << normal << 0 << rows("m_cmbDetectMode m_hsdSensitivity") << true;
        QTest::newRow("19 abnormal") << 19 << 1 << normal << 0
                                     << rows("m_listObjectTypeWidget m_listDetectTypeWidget m_hsdSensitivity")
                                     << true;
        QTest::newRow("26 face") << 26 << 1 << normal << 0
                                 << rows("m_listObjectTypeWidget m_listFaceTypeWidget m_spMinDuration") << true;
        QTest::newRow("286 prisoner") << 286 << 1 << normal << 0 << rows("m_cmbBedSide") << true;
        QTest::newRow("294 audio") << 294 << 1 << normal << 0 << rows("m_spDecibel m_spMinDuration") << true;
        // No rows, and so no tab: the empty list and false go together for the types the page
        // knows.
        QTest::newRow("296 climb") << 296 << 1 << normal << 0 << QStringList() << false;
        QTest::newRow("297 leave") << 297 << 1 << normal << 0
                                   << rows("m_listTriggerModeWidget m_spMinDuration m_spReportInterval") << true;
        QTest::newRow("275 retrograde") << 275 << 1 << normal << 0
                                        << rows("m_listObjectTypeWidget m_cmbTriggerPos m_hsdSensitivity") << true;
        QTest::newRow("277 taken away") << 277 << 1 << normal << 0
                                        << rows("m_listObjectTypeWidget m_cmbTriggerPos m_spMinDuration") << true;
        QTest::newRow("287 cross fence") << 287 << 1 << normal << 0
                                         << rows("m_listObjectTypeWidget m_cmbTriggerPos m_cmbLineDirection") << true;
        QTest::newRow("351 heat map") << 351 << 1 << normal << 0 << QStringList() << false;
        QTest::newRow("278 parking") << 278 << 1 << normal << 0
                                     << rows("m_listObjectTypeWidget m_cmbTriggerPos m_spMinDuration") << true;
        // Type 278 moves to the other stacked page under config type 12 and has a single row
        // there, while config type 1 shows three rows on page 0.
        QTest::newRow("278 master-slave traffic") << 278 << 12 << normal << 1 << rows("m_spParkingAllowedTime")
                                                  << true;
        QTest::newRow("23 u-turn") << 23 << 10 << normal << 1 << rows("m_spLaneNum") << true;
        QTest::newRow("27 jam") << 27 << 10 << normal << 1
                                << rows("m_spLaneNum m_spJamLineMargin m_spDelayTime m_spTrafficReportInterval")
                                << true;
        QTest::newRow("258 retrograde") << 258 << 10 << normal << 1 << rows("m_spLaneNum m_spTrafficMinDuration")
                                        << true;
        // Config type 11 takes the duration row away from type 258. valuesBetweenRecordAndRows
        // checks that the field then stays untouched.
        QTest::newRow("258 multi-scene") << 258 << 11 << normal << 1 << rows("m_spLaneNum") << true;
        QTest::newRow("262 over speed") << 262 << 10 << normal << 1
                                        << rows("m_spLaneNum m_spSpeedUpperLimit m_spTrafficMinDuration") << true;
        QTest::newRow("263 under speed") << 263 << 10 << normal << 1
                                         << rows("m_spLaneNum m_spSpeedLowerLimit m_spTrafficMinDuration") << true;
        QTest::newRow("264 parking") << 264 << 10 << normal << 1 << rows("m_spParkingAllowedTime") << true;
        // For type 264 it goes the other way: config type 11 adds the delay row that type 10
        // hides.
        QTest::newRow("264 multi-scene") << 264 << 11 << normal << 1 << rows("m_spDelayTime m_spParkingAllowedTime")
                                         << true;
        QTest::newRow("266 cross lane") << 266 << 10 << normal << 1 << rows("m_spLaneNum") << true;
        QTest::newRow("267 over yellow line") << 267 << 10 << normal << 1 << rows("m_spLaneNum") << true;
        QTest::newRow("270 yellow plate") << 270 << 10 << normal << 1 << rows("m_spLaneNum") << true;
        QTest::newRow("281 flow state") << 281 << 10 << normal << 1 << rows("m_spLaneNum") << true;
        QTest::newRow("283 vehicle in route") << 283 << 10 << normal << 1 << rows("m_spLaneNum") << true;
        // Lane is the one row type 267 has, so hiding it under config type 11 takes the tab away
        // as well.
        QTest::newRow("267 multi-scene") << 267 << 11 << normal << 1 << QStringList() << false;
        QTest::newRow("301 pedestrian") << 301 << 10 << normal << 1 << QStringList() << false;
        QTest::newRow("302 throw") << 302 << 10 << normal << 1 << rows("m_spTrafficMinDuration") << true;
    }

    void rowsPerType()
    {
        QFETCH(int, ruleType);
        QFETCH(int, configType);
        QFETCH(QString, scene);
        QFETCH(int, pageIndex);
        QFETCH(QStringList, shown);
        QFETCH(bool, hasParam);

        auto caps = SceneWith(ruleType, scene.toLatin1().constData());
        // One size for all types saves picking a struct for each line. It must cover the highest
        // offset the tests use, 0x537dc or 341980 plus four bytes, and be at least as long as the
        // record the page takes it for.
        std::vector<uint8_t> record(700000);
        ShowRule(*m_page, caps.get(), ruleType, record, configType);
        // Compares the complete list, so a row too many fails just like a missing one.
        QCOMPARE(ShownEditors(*m_page), shown);
        QCOMPARE(m_page->HasRuleParam(), hasParam);
        // Without parameters the page may stay wherever it was, so its index says nothing.
        if (hasParam)
            QCOMPARE(Child<QStackedWidget>(*m_page, "m_stackedRuleParamWidget")->currentIndex(), pageIndex);
    }

    // The ranges that depend on the rule type, with their unit labels.
    void rangesPerType_data()
    {
        // The same editor serves many rule types with different limits, so each line names the
        // spin box, its unit label and both ends expected for one type.
        QTest::addColumn<int>("ruleType");
        QTest::addColumn<int>("configType");
        QTest::addColumn<QString>("spin");
        QTest::addColumn<QString>("unit");
        QTest::addColumn<int>("minimum");
        QTest::addColumn<int>("maximum");
        const QString md = QStringLiteral("m_spMinDuration"), mdUnit = QStringLiteral("m_labMDSecond");
        const QString ri = QStringLiteral("m_spReportInterval"), riUnit = QStringLiteral("m_labRISecond");
        const QString tmd = QStringLiteral("m_spTrafficMinDuration"), tmdUnit = QStringLiteral("m_labTMDSecond");
        QTest::newRow("4") << 4 << 1 << md << mdUnit << 1 << 1800;
        QTest::newRow("5") << 5 << 1 << md << mdUnit << 6 << 1800;
        // Type 7 has both rows, and their limits differ: 600 for the duration and 1800 for the
        // interval. Setting one range for both would fail here.
        QTest::newRow("7 duration") << 7 << 1 << md << mdUnit << 1 << 600;
        QTest::newRow("7 interval") << 7 << 1 << ri << riUnit << 1 << 1800;
        QTest::newRow("8") << 8 << 1 << md << mdUnit << 6 << 1800;
        QTest::newRow("9") << 9 << 1 << md << mdUnit << 1 << 60;
        QTest::newRow("11 duration") << 11 << 1 << md << mdUnit << 5 << 600;
        QTest::newRow("11 interval") << 11 << 1 << ri << riUnit << 0 << 600;
        QTest::newRow("13") << 13 << 1 << md << mdUnit << 1 << 60;
        // The row is not shown for type 19, yet its range is widened to 65535 so that the stored
        // 0xffff used in the other tests fits without being clamped.
        QTest::newRow("19 hidden") << 19 << 1 << md << mdUnit << 1 << 65535;
        QTest::newRow("26") << 26 << 1 << md << mdUnit << 1 << 600;
        QTest::newRow("277") << 277 << 1 << md << mdUnit << 6 << 1800;
        QTest::newRow("278") << 278 << 1 << md << mdUnit << 6 << 180;
        QTest::newRow("294") << 294 << 1 << md << mdUnit << 0 << 30;
        QTest::newRow("297 duration") << 297 << 1 << md << mdUnit << 1 << 3600;
        QTest::newRow("297 interval") << 297 << 1 << ri << riUnit << 1 << 3600;
        // Under the traffic config types the duration has a spin box of its own with its own
        // label, separate from the one on the first page.
        QTest::newRow("262") << 262 << 10 << tmd << tmdUnit << 2 << 180;
        QTest::newRow("302") << 302 << 10 << tmd << tmdUnit << 2 << 180;
        QTest::newRow("delay") << 27 << 10 << "m_spDelayTime" << "m_labDTSecond" << 2 << 180;
        QTest::newRow("traffic interval") << 27 << 10 << "m_spTrafficReportInterval" << "m_labTRISecond" << 1 << 20;
        QTest::newRow("allowed time") << 264 << 10 << "m_spParkingAllowedTime" << "m_labPATSecond" << 6 << 1800;
    }

    void rangesPerType()
    {
        QFETCH(int, ruleType);
        QFETCH(int, configType);
        QFETCH(QString, spin);
        QFETCH(QString, unit);
        QFETCH(int, minimum);
        QFETCH(int, maximum);
        auto caps = SceneWith(ruleType);
        std::vector<uint8_t> record(700000);
        ShowRule(*m_page, caps.get(), ruleType, record, configType);
        auto* box = Child<QSpinBox>(*m_page, spin.toLatin1().constData());
        QCOMPARE(box->minimum(), minimum);
        QCOMPARE(box->maximum(), maximum);
        // The label is built from the same two numbers as the range: 6 and 1800 have to give
        // "Second(6-1800)". This catches a range changed without its label.
        QCOMPARE(Child<QLabel>(*m_page, unit.toLatin1().constData())->text(),
                 QStringLiteral("Second(%1-%2)").arg(minimum).arg(maximum));
    }

    // Each row reads and writes its field of the type record where the device keeps it: a value stored there
    // shows in the row, and the row's new value goes back to the same place.
    void fieldsAtTheirPlaces_data()
    {
        // The offset counts bytes from the start of the record and the width is 1 or 4. The last
        // four columns follow one value: stored in the record, shown in the editor, entered by the
        // operator and saved again. They differ where the page converts.
        QTest::addColumn<int>("ruleType");
        QTest::addColumn<int>("configType");
        QTest::addColumn<QString>("editor");
        QTest::addColumn<int>("offset");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("stored");
        QTest::addColumn<int>("shown");
        QTest::addColumn<int>("entered");
        QTest::addColumn<int>("saved");
        const QString md = QStringLiteral("m_spMinDuration");
        const QString ri = QStringLiteral("m_spReportInterval");
        const QString sens = QStringLiteral("m_hsdSensitivity");
        const QString pos = QStringLiteral("m_cmbTriggerPos");
        const QString lane = QStringLiteral("m_spLaneNum");
        const QString tmd = QStringLiteral("m_spTrafficMinDuration");
        QTest::newRow("2 direction") << 2 << 1 << "m_cmbLineDirection" << 0x888 << 4 << 2 << 2 << 0 << 0;
        // The position is a single byte. Writing it as a whole integer would also change the three
        // bytes after it.
        QTest::newRow("2 position") << 2 << 1 << pos << 0x537cc << 1 << 3 << 3 << 1 << 1;
        QTest::newRow("3 direction") << 3 << 1 << "m_cmbRegionDirection" << 0x888 << 4 << 2 << 2 << 1 << 1;
        QTest::newRow("3 min targets") << 3 << 1 << "m_spMinTarget" << 0x537d0 << 4 << 2 << 2 << 4 << 4;
        QTest::newRow("3 max targets") << 3 << 1 << "m_spMaxTarget" << 0x537d4 << 4 << 5 << 5 << 9 << 9;
        // Duration and interval lie next to each other, four bytes apart, so a mix-up of the two
        // would show 5 where 10 is stored in the interval's line.
        QTest::newRow("3 duration") << 3 << 1 << md << 0x537d8 << 4 << 5 << 5 << 30 << 30;
        QTest::newRow("3 interval") << 3 << 1 << ri << 0x537dc << 4 << 10 << 10 << 100 << 100;
        QTest::newRow("5 duration") << 5 << 1 << md << 0x888 << 4 << 6 << 6 << 60 << 60;
        // The position's offset depends on the type: 0x535e0 here, 0x537cc for type 2 and 0xbbc
        // for type 275. No common place can be assumed.
        QTest::newRow("5 position") << 5 << 1 << pos << 0x535e0 << 1 << 2 << 2 << 4 << 4;
        QTest::newRow("7 duration") << 7 << 1 << md << 0x888 << 4 << 5 << 5 << 9 << 9;
        QTest::newRow("7 interval") << 7 << 1 << ri << 0x535ec << 4 << 10 << 10 << 20 << 20;
        QTest::newRow("8 duration") << 8 << 1 << md << 0x888 << 4 << 6 << 6 << 7 << 7;
        QTest::newRow("9 duration") << 9 << 1 << md << 0x888 << 4 << 3 << 3 << 8 << 8;
        QTest::newRow("9 position") << 9 << 1 << pos << 0x535e4 << 1 << 1 << 1 << 2 << 2;
        QTest::newRow("9 sensitivity") << 9 << 1 << sens << 0x81 << 1 << 5 << 5 << 8 << 8;
        QTest::newRow("12 duration") << 12 << 1 << md << 0x888 << 4 << 5 << 5 << 40 << 40;
        QTest::newRow("12 sensitivity") << 12 << 1 << sens << 0x535dc << 4 << 5 << 5 << 9 << 9;
        // This row is hidden, but a value set in its spin box is still saved. Without such a
        // change the stored number goes back, as hiddenRowKeepsItsValue shows.
        QTest::newRow("19 duration") << 19 << 1 << md << 0x8b0 << 4 << 0xffff << 65535 << 100 << 100;
        QTest::newRow("275 position") << 275 << 1 << pos << 0xbbc << 1 << 4 << 4 << 0 << 0;
        QTest::newRow("275 sensitivity") << 275 << 1 << sens << 0x81 << 1 << 5 << 5 << 2 << 2;
        QTest::newRow("278 duration") << 278 << 1 << md << 0x888 << 4 << 10 << 10 << 100 << 100;
        QTest::newRow("287 direction") << 287 << 1 << "m_cmbLineDirection" << 0x88c << 4 << 2 << 2 << 1 << 1;
        QTest::newRow("287 position") << 287 << 1 << pos << 0xbc4 << 1 << 3 << 3 << 2 << 2;
        // Lanes count from 0 in the record and from 1 on the page: a stored 2 shows as 3, and an
        // entered 5 is saved as 4.
        QTest::newRow("23 lane") << 23 << 10 << lane << 0x888 << 4 << 2 << 3 << 5 << 4;
        QTest::newRow("27 lane") << 27 << 10 << lane << 0x88c << 4 << 0 << 1 << 3 << 2;
        // The same byte, 0x81, that types 9 and 275 use for the sensitivity holds the jam margin
        // here, so what it means depends on the rule type.
        QTest::newRow("27 jam") << 27 << 10 << "m_spJamLineMargin" << 0x81 << 1 << 1 << 1 << 50 << 50;
        QTest::newRow("27 delay") << 27 << 10 << "m_spDelayTime" << 0x890 << 4 << 2 << 2 << 30 << 30;
        QTest::newRow("27 interval") << 27 << 10 << "m_spTrafficReportInterval" << 0x894 << 4 << 10 << 10 << 15 << 15;
        QTest::newRow("258 lane") << 258 << 10 << lane << 0x88c << 4 << 1 << 2 << 8 << 7;
        QTest::newRow("258 duration") << 258 << 10 << tmd << 0x53684 << 4 << 10 << 10 << 60 << 60;
        QTest::newRow("262 speed") << 262 << 10 << "m_spSpeedUpperLimit" << 0x890 << 4 << 120 << 120 << 150 << 150;
        QTest::newRow("262 duration") << 262 << 10 << tmd << 0x898 << 4 << 10 << 10 << 20 << 20;
        QTest::newRow("263 speed") << 263 << 10 << "m_spSpeedLowerLimit" << 0x894 << 4 << 60 << 60 << 80 << 80;
        QTest::newRow("263 duration") << 263 << 10 << tmd << 0x898 << 4 << 10 << 10 << 20 << 20;
        // Config type 11 is needed for this line, since the delay row of type 264 is hidden under
        // type 10.
        QTest::newRow("264 delay") << 264 << 11 << "m_spDelayTime" << 0x890 << 4 << 30 << 30 << 40 << 40;
        QTest::newRow("264 allowed") << 264 << 11 << "m_spParkingAllowedTime" << 0x894 << 4 << 60 << 60 << 600 << 600;
        QTest::newRow("266 lane") << 266 << 10 << lane << 0x88c << 4 << 3 << 4 << 1 << 0;
        QTest::newRow("267 lane") << 267 << 10 << lane << 0x88c << 4 << 3 << 4 << 1 << 0;
        // The lane of type 281 sits near the start of the record, far from the 0x888 or 0x88c of
        // the other lane rows.
        QTest::newRow("281 lane") << 281 << 10 << lane << 0x88 << 4 << 7 << 8 << 2 << 1;
        QTest::newRow("302 duration") << 302 << 10 << tmd << 0x535dc << 4 << 10 << 10 << 20 << 20;
    }

    void fieldsAtTheirPlaces()
    {
        QFETCH(int, ruleType);
        QFETCH(int, configType);
        QFETCH(QString, editor);
        QFETCH(int, offset);
        QFETCH(int, width);
        QFETCH(int, stored);
        QFETCH(int, shown);
        QFETCH(int, entered);
        QFETCH(int, saved);
        auto caps = SceneWith(ruleType);
        std::vector<uint8_t> record(700000);
        // A one-byte field is stored as one byte, so the bytes beside it stay zero and a read of
        // the wrong width is not helped along by the test.
        if (width == 1)
            record[size_t(offset)] = uint8_t(stored);
        else
            SetIntAt(record, size_t(offset), stored);
        ShowRule(*m_page, caps.get(), ruleType, record, configType);

        // Fetched as a plain widget, because the table mixes spin boxes, combo boxes and the
        // slider. The casts below pick the way to read and set it.
        QWidget* control = Child<QWidget>(*m_page, editor.toLatin1().constData());
        if (auto* spin = qobject_cast<QSpinBox*>(control)) {
            QCOMPARE(spin->value(), shown);
            spin->setValue(entered);
        } else if (auto* combo = qobject_cast<QComboBox*>(control)) {
            // The record holds the item's code, not its position in the box, so both reading and
            // choosing go through the item data. The entered code has to be one the box offers, as
            // findData gives -1 otherwise.
            QCOMPARE(combo->currentData().toInt(), shown);
            combo->setCurrentIndex(combo->findData(entered));
        } else {
            auto* slider = qobject_cast<QAbstractSlider*>(control);
            // An editor of a fourth kind ends the test here instead of passing unchecked.
            QVERIFY(slider);
            QCOMPARE(slider->value(), shown);
            slider->setValue(entered);
        }
        m_page->SaveRuleParam();
        // Read with the same width as it was stored, from the same offset.
        QCOMPARE(width == 1 ? int(record[size_t(offset)]) : IntAt(record, size_t(offset)), saved);
    }

    // A type neither page knows: nothing shown, yet the tab stays, on the page that was current.
    void unknownTypeKeepsPageAndFlag()
    {
        std::vector<uint8_t> record(700000);
        auto traffic = SceneWith(23);
        // A traffic rule first, to bring up stacked page 1. Starting on page 0 would not show
        // whether the page was kept or reset.
        ShowRule(*m_page, traffic.get(), 23, record, 10);
        auto stay = SceneWith(6);
        ShowRule(*m_page, stay.get(), 6, record);
        QVERIFY(ShownEditors(*m_page).isEmpty());
        // Differs from types such as 296 or 351, which the page knows and for which it clears the
        // flag. For type 6 the flag stays true from the rule before.
        QVERIFY(m_page->HasRuleParam());
        QCOMPARE(Child<QStackedWidget>(*m_page, "m_stackedRuleParamWidget")->currentIndex(), 1);
    }

    void noCapabilityMeansNoParameters()
    {
        std::vector<uint8_t> record(sizeof(IvsCrossLineDetectionRule));
        // Without a scene there is no entry to look up, so not even a known type such as 2 has
        // parameters.
        ShowRule(*m_page, nullptr, 2, record);
        QVERIFY(!m_page->HasRuleParam());
        auto caps = SceneWith(2);
        m_page->SetRuleParamCaps(caps.get());
        m_page->SetRuleParam(1, 2, Address(record));  // past the scene's single entry
        // The values are not loaded here, since ShowRuleParam alone settles whether there is a
        // tab.
        m_page->ShowRuleParam();
        QVERIFY(!m_page->HasRuleParam());
    }

    // One page serves rule after rule: what an earlier rule checked never reaches the next rule's record, and a
    // rule without a capability entry keeps its record as it was.
    void earlierRulesLeaveNothingBehind()
    {
        auto line = SceneWith(2);
        std::vector<uint8_t> first(sizeof(IvsCrossLineDetectionRule));
        auto* firstHead = reinterpret_cast<IvsRuleHead*>(first.data());
        firstHead->nObjectTypeCount = 1;
        strcpy(firstHead->szObjectTypes[0], "Human");
        // Leaves "Human" checked in the object type list, which is the state that must not reach
        // the next record.
        ShowRule(*m_page, line.get(), 2, first);
        QCOMPARE(CheckedData(Child<QListWidget>(*m_page, "m_listObjectTypeWidget")), QStringList({"Human"}));

        auto region = SceneWith(3);
        std::vector<uint8_t> traffic(sizeof(IvsCrossRegionDetectionRule));
        // Type 3 under config type 10 hides the object list. Saving must then neither use the
        // items left in it nor fill the empty record.
        ShowRule(*m_page, region.get(), 3, traffic, 10);
        m_page->SaveRuleParam();
        QCOMPARE(reinterpret_cast<IvsRuleHead*>(traffic.data())->nObjectTypeCount, 0);

        auto leave = SceneWith(297);
        std::vector<uint8_t> leaving(sizeof(IvsLeaveDetectionRule));
        auto* leaveRule = reinterpret_cast<IvsLeaveDetectionRule*>(leaving.data());
        leaveRule->nTriggerModeCount = 2;
        leaveRule->triggerModes[0] = 1;
        // 0x103 has 0x03 as its low byte, so the mode is 3 and the expected list is "1" and "3".
        leaveRule->triggerModes[1] = 0x103;  // only the low byte counts
        ShowRule(*m_page, leave.get(), 297, leaving);
        auto* modes = Child<QListWidget>(*m_page, "m_listTriggerModeWidget");
        QCOMPARE(CheckedData(modes), QStringList({"1", "3"}));
        std::vector<uint8_t> noModes(sizeof(IvsLeaveDetectionRule));
        // The same type again, but with an empty record. Loading has to uncheck what the rule
        // before had checked, not just add to it.
        ShowRule(*m_page, leave.get(), 297, noModes);
        QVERIFY(CheckedData(modes).isEmpty());
        m_page->SaveRuleParam();
        QCOMPARE(reinterpret_cast<IvsLeaveDetectionRule*>(noModes.data())->nTriggerModeCount, 0);

        // Loads a full rule again so that the page holds something that could leak into the record
        // bound next.
        ShowRule(*m_page, line.get(), 2, first);
        std::vector<uint8_t> orphan(sizeof(IvsCrossLineDetectionRule));
        // A value other than zero, so that a page that wrote its defaults into the record would be
        // noticed.
        SetIntAt(orphan, offsetof(IvsCrossLineDetectionRule, base.nParam), 1);
        const std::vector<uint8_t> before = orphan;
        ShowRule(*m_page, nullptr, 2, orphan);
        m_page->SaveRuleParam();
        // Without a capability entry saving has to leave the whole record alone, which the byte
        // comparison covers for fields that have no row as well.
        QVERIFY(orphan == before);
    }

    void alarmPositionFollowsCapability()
    {
        // The last argument switches off the position support while the rule type stays 5, so the
        // capability alone makes the difference.
        auto caps = SceneWith(5, "Normal", false);
        std::vector<uint8_t> record(sizeof(IvsLeftDetectionRule));
        ShowRule(*m_page, caps.get(), 5, record);
        QVERIFY(!ShownEditors(*m_page).contains(QStringLiteral("m_cmbTriggerPos")));

        // Hidden or not, the position goes back as one position with the combo's code.
        auto withPos = SceneWith(5);
        // Set after the first ShowRule and before the second, which is the one that loads it.
        record[offsetof(IvsLeftDetectionRule, byEntryCode)] = 3;
        ShowRule(*m_page, withPos.get(), 5, record);
        auto* combo = Child<QComboBox>(*m_page, "m_cmbTriggerPos");
        QCOMPARE(combo->currentData().toInt(), 3);
        combo->setCurrentIndex(combo->findData(4));
        m_page->SaveRuleParam();
        // Two fields describe the position: the value next to the code has to become 1, and it was
        // 0 in this record. The code itself is stored in its own byte.
        QCOMPARE(IntAt(record, offsetof(IvsLeftDetectionRule, nEntryValue)), 1);
        QCOMPARE(int(record[offsetof(IvsLeftDetectionRule, byEntryCode)]), 4);
    }

    void unitLabelsCarryTheRange()
    {
        auto caps = SceneWith(3);
        std::vector<uint8_t> record(sizeof(IvsCrossRegionDetectionRule));
        ShowRule(*m_page, caps.get(), 3, record);
        QCOMPARE(Child<QLabel>(*m_page, "m_labMDSecond")->text(), QStringLiteral("Second(1-600)"));
        QCOMPARE(Child<QLabel>(*m_page, "m_labRISecond")->text(), QStringLiteral("Second(1-1800)"));
        // The speed limits are on the traffic page and do not belong to type 3. Their label is
        // filled in all the same, so it does not depend on the rule shown.
        QCOMPARE(Child<QLabel>(*m_page, "m_labSULUnit")->text(), QStringLiteral("km/h(60-180)"));
        // Read from the spin box itself, so the label above is known to match the real limit.
        QCOMPARE(Child<QSpinBox>(*m_page, "m_spMinDuration")->maximum(), 600);
    }

    // Values that a row shows differently from how the record keeps them, and rows that come and go with the
    // scenario.
    void valuesBetweenRecordAndRows()
    {
        {
            auto caps = SceneWith(294);
            std::vector<uint8_t> record(sizeof(IvsAudioAbnormalDetectionRule));
            // Kept in milliseconds but shown in whole seconds: 2500 shows as 2, as the remainder
            // is dropped, and is saved as 2000. A save without an edit can thus change this field.
            SetIntAt(record, offsetof(IvsAudioAbnormalDetectionRule, nMinDurationMs), 2500);
            SetIntAt(record, offsetof(IvsAudioAbnormalDetectionRule, nDecibel), 80);
            ShowRule(*m_page, caps.get(), 294, record);
            QCOMPARE(Child<QSpinBox>(*m_page, "m_spMinDuration")->value(), 2);
            QCOMPARE(Child<QSpinBox>(*m_page, "m_spDecibel")->value(), 80);
            m_page->SaveRuleParam();
            QCOMPARE(IntAt(record, offsetof(IvsAudioAbnormalDetectionRule, nMinDurationMs)), 2000);
        }
        {
            auto caps = SceneWith(23);
            std::vector<uint8_t> record(sizeof(IvsTrafficUturnRule));
            ShowRule(*m_page, caps.get(), 23, record, 10);
            auto* lane = Child<QSpinBox>(*m_page, "m_spLaneNum");
            // The record is zeroed, and lane 0 shows as 1.
            QCOMPARE(lane->value(), 1);
            lane->setValue(8);
            // The spy starts after loading and editing, so it counts just the signal that saving
            // sends.
            QSignalSpy changed(m_page.get(), &QRuleParamConfigWidget::RuleParamChanged);
            m_page->SaveRuleParam();
            QCOMPARE(IntAt(record, offsetof(IvsTrafficUturnRule, nLane)), 7);
            QCOMPARE(changed.count(), 1);
            QCOMPARE(changed.at(0).at(0).toLongLong(), 23);
            QCOMPARE(changed.at(0).at(1).toString(), QStringLiteral("nLane"));
            // The signal carries the value as the record keeps it, 7, and not the 8 the operator
            // sees.
            QCOMPARE(changed.at(0).at(2).toInt(), 7);
        }
        {
            auto caps = SceneWith(278);
            std::vector<uint8_t> record(sizeof(IvsParkingDetectionRule));
            // Under config type 12 the allowed time of type 278 is kept in base.nParam and goes
            // both ways unchanged, with 120 shown as 120.
            SetIntAt(record, offsetof(IvsParkingDetectionRule, base.nParam), 120);
            ShowRule(*m_page, caps.get(), 278, record, 12);
            auto* allowed = Child<QSpinBox>(*m_page, "m_spParkingAllowedTime");
            QCOMPARE(allowed->value(), 120);
            allowed->setValue(900);
            m_page->SaveRuleParam();
            QCOMPARE(IntAt(record, offsetof(IvsParkingDetectionRule, base.nParam)), 900);
        }
        // The same edit under both config types: with 10 the row shows and 30 is saved. With 11
        // the row is hidden and the stored 10 stays, although the spin box was changed to 30.
        for (int configType : {10, 11}) {
            auto caps = SceneWith(258);
            std::vector<uint8_t> record(sizeof(IvsTrafficRetrogradeRule));
            SetIntAt(record, offsetof(IvsTrafficRetrogradeRule, nParam), 10);
            ShowRule(*m_page, caps.get(), 258, record, configType);
            Child<QSpinBox>(*m_page, "m_spTrafficMinDuration")->setValue(30);
            m_page->SaveRuleParam();
            QCOMPARE(IntAt(record, offsetof(IvsTrafficRetrogradeRule, nParam)), configType == 11 ? 10 : 30);
        }
    }

    // A hidden row gives back what it loaded.
    void hiddenRowKeepsItsValue()
    {
        auto caps = SceneWith(19);
        std::vector<uint8_t> record(sizeof(IvsVideoAbnormalDetectionRule));
        // 0xffff is 65535, the upper end of the widened range for type 19, so the value survives
        // the spin box.
        SetIntAt(record, offsetof(IvsVideoAbnormalDetectionRule, nParam), 0xffff);
        // The sensitivity row is shown for type 19 and the duration is not, so one save covers
        // both kinds side by side.
        record[offsetof(IvsRuleHead, bySensitivity)] = 7;
        ShowRule(*m_page, caps.get(), 19, record);
        QCOMPARE(m_page->findChild<QToolTipSlider*>(QStringLiteral("m_hsdSensitivity"))->value(), 7);
        m_page->SaveRuleParam();
        QCOMPARE(IntAt(record, offsetof(IvsVideoAbnormalDetectionRule, nParam)), 0xffff);
        QCOMPARE(int(record[offsetof(IvsRuleHead, bySensitivity)]), 7);
    }

    // Rows the rule does not show give back exactly what the device gave, even where their editor would
    // clamp the value or has no item for it; a shown row puts it into its range.
    void hiddenRowsGiveBackTheDevicesValues_data()
    {
        // Most lines store a value that the editor cannot hold, so that a page which saved from
        // its editor would give itself away. Lines where stored and saved differ are the shown
        // rows.
        QTest::addColumn<int>("ruleType");
        QTest::addColumn<int>("configType");
        QTest::addColumn<QString>("scene");
        QTest::addColumn<bool>("triggerPos");
        QTest::addColumn<int>("offset");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("stored");
        QTest::addColumn<int>("saved");
        const QString normal = QStringLiteral("Normal");
        const QString atm = QStringLiteral("ATM");
        // Taken from the struct rather than written as numbers, and cast because the offset column
        // is an int.
        const int direction = int(offsetof(IvsCrossRegionDetectionRule, base.nParam));
        const int minTargets = int(offsetof(IvsCrossRegionDetectionRule, nParam1));
        const int maxTargets = int(offsetof(IvsCrossRegionDetectionRule, nParam2));
        const int duration = int(offsetof(IvsCrossRegionDetectionRule, nParam3));
        const int interval = int(offsetof(IvsCrossRegionDetectionRule, nParam4));
        // Type 3 in a traffic editor: no tab at all.
        QTest::newRow("3 traffic duration") << 3 << 10 << normal << true << duration << 4 << 0 << 0;
        // Another config type, 14, to show that hiding type 3 is not tied to 10.
        QTest::newRow("3 traffic interval") << 3 << 14 << normal << true << interval << 4 << 0 << 0;
        QTest::newRow("3 traffic direction") << 3 << 10 << normal << true << direction << 4 << 7 << 7;
        QTest::newRow("3 traffic max targets") << 3 << 10 << normal << true << maxTargets << 4 << 20 << 20;
        QTest::newRow("3 ATM direction") << 3 << 1 << atm << true << direction << 4 << 9 << 9;
        // -1 lies below what a count of targets can be set to, yet it has to come back unchanged
        // as the row is hidden in an ATM scene.
        QTest::newRow("3 ATM min targets") << 3 << 1 << atm << true << minTargets << 4 << -1 << -1;
        QTest::newRow("19 duration") << 19 << 1 << normal << true
                                     << int(offsetof(IvsVideoAbnormalDetectionRule, nParam)) << 4 << 0 << 0;
        // 0 is below the delay's lower limit of 2 and still goes back, because config type 10
        // hides the row. The shown line further down stores the same 0 and expects 2.
        QTest::newRow("264 delay") << 264 << 10 << normal << true << int(offsetof(IvsTrafficParkingRule, nParam1))
                                   << 4 << 0 << 0;
        // The position row is hidden by the missing capability here, not by the rule type, and
        // code 9 has no item in the combo box.
        QTest::newRow("5 position without support") << 5 << 1 << normal << false
                                                    << int(offsetof(IvsLeftDetectionRule, byEntryCode)) << 1 << 9 << 9;
        // Shown rows: what the operator sees is what goes back.
        QTest::newRow("3 shown duration") << 3 << 1 << normal << true << duration << 4 << 0 << 1;
        // With the row shown, the spin box lifts 0 to its lower limit of 2, and that is what the
        // operator sees and saves.
        QTest::newRow("264 shown delay") << 264 << 11 << normal << true
                                         << int(offsetof(IvsTrafficParkingRule, nParam1)) << 4 << 0 << 2;
        // No item has code 9, so the box shows another one, whose code is 0, and saving writes
        // that code.
        QTest::newRow("5 shown position") << 5 << 1 << normal << true
                                          << int(offsetof(IvsLeftDetectionRule, byEntryCode)) << 1 << 9 << 0;
    }

    void hiddenRowsGiveBackTheDevicesValues()
    {
        QFETCH(int, ruleType);
        QFETCH(int, configType);
        QFETCH(QString, scene);
        QFETCH(bool, triggerPos);
        QFETCH(int, offset);
        QFETCH(int, width);
        QFETCH(int, stored);
        QFETCH(int, saved);
        auto caps = SceneWith(ruleType, scene.toLatin1().constData(), triggerPos);
        std::vector<uint8_t> record(700000);
        if (width == 1)
            record[size_t(offset)] = uint8_t(stored);
        else
            SetIntAt(record, size_t(offset), stored);
        ShowRule(*m_page, caps.get(), ruleType, record, configType);
        // Nothing is edited between loading and saving, so a difference in the record comes from
        // the page alone.
        m_page->SaveRuleParam();
        QCOMPARE(width == 1 ? int(record[size_t(offset)]) : IntAt(record, size_t(offset)), saved);
    }

    // A list the rule does not show leaves the record's choices as they are, also those it does not offer.
    void hiddenListsKeepTheRecordsChoices()
    {
        {
            auto caps = SceneWith(2);
            // A list with a single choice is hidden. "Vehicle" is still in the second slot but no
            // longer offered.
            caps->rules[0].nObjectTypeCount = 1;  // "Human" alone
            std::vector<uint8_t> record(sizeof(IvsCrossLineDetectionRule));
            auto* head = reinterpret_cast<IvsRuleHead*>(record.data());
            head->nObjectTypeCount = 1;
            // The record names a type the scene does not offer, so no item can be checked for it.
            // Saving from the list would drop it.
            strcpy(head->szObjectTypes[0], "Vehicle");
            ShowRule(*m_page, caps.get(), 2, record);
            m_page->SaveRuleParam();
            QCOMPARE(head->nObjectTypeCount, 1);
            QCOMPARE(QByteArray(head->szObjectTypes[0]), QByteArray("Vehicle"));
        }
        {
            auto caps = SceneWith(9);
            caps->rules[0].nDetectKindCount = 1;  // "FastMove" alone
            std::vector<uint8_t> record(sizeof(IvsMoveDetectionRule));
            auto* move = reinterpret_cast<IvsMoveDetectionRule*>(record.data());
            move->nDetectKindCount = 1;
            // Code 1 is not that of "FastMove", which is 0, so here too the stored choice has no
            // item.
            move->detectKinds[0] = 1;
            ShowRule(*m_page, caps.get(), 9, record);
            m_page->SaveRuleParam();
            QCOMPARE(move->nDetectKindCount, 1);
            QCOMPARE(int(move->detectKinds[0]), 1);
        }
        {
            auto caps = SceneWith(26);
            caps->rules[0].nFaceTypeCount = 1;  // "Normal" alone
            std::vector<uint8_t> record(sizeof(IvsFaceDetectionRule));
            auto* face = reinterpret_cast<IvsFaceDetectionRule*>(record.data());
            face->nFaceTypeCount = 1;
            // Face types are stored as names like object types, with a count of their own.
            strcpy(face->szFaceTypes[0], "HideEye");
            ShowRule(*m_page, caps.get(), 26, record);
            m_page->SaveRuleParam();
            QCOMPARE(face->nFaceTypeCount, 1);
            QCOMPARE(QByteArray(face->szFaceTypes[0]), QByteArray("HideEye"));
        }
        {
            // A traffic editor's region rule has no parameters tab at all.
            auto caps = SceneWith(3);
            std::vector<uint8_t> record(sizeof(IvsCrossRegionDetectionRule));
            auto* region = reinterpret_cast<IvsCrossRegionDetectionRule*>(record.data());
            region->nActionCount = 1;
            region->actions[0] = 2;  // "Inside", which the entry does not offer
            // Config type 10 hides the action row although the entry offers two actions. The two
            // ways to hide a list, too few choices and the editor, are both covered this way.
            ShowRule(*m_page, caps.get(), 3, record, 10);
            m_page->SaveRuleParam();
            QCOMPARE(region->nActionCount, 1);
            QCOMPARE(int(region->actions[0]), 2);
        }
    }

    // Target counts the rule does not show cannot be corrected, so they never hold the dialog back.
    void hiddenTargetCountsAreNotChecked()
    {
        MessageCatcher messages;
        // Four combinations of scene and config type. The target rows show in just one of them,
        // "Normal" with 1.
        for (const char* scene : {"ATM", "Normal"}) {
            for (int configType : {1, 10}) {
                auto caps = SceneWith(3, scene);
                std::vector<uint8_t> record(sizeof(IvsCrossRegionDetectionRule));
                auto* region = reinterpret_cast<IvsCrossRegionDetectionRule*>(record.data());
                // 5 is above 2, so these counts would be refused if they were checked. Each round
                // gets a new record, so no result depends on the round before.
                region->nParam1 = 5;  // fewest targets
                region->nParam2 = 2;  // most targets
                ShowRule(*m_page, caps.get(), 3, record, configType);
                const bool shown = configType == 1 && strcmp(scene, "Normal") == 0;
                // The check fails exactly where the operator could put the counts right.
                QCOMPARE(m_page->CheckRuleParam(), !shown);
                if (!shown) {
                    m_page->SaveRuleParam();
                    // The wrong counts go back as they came, neither swapped nor clamped.
                    QCOMPARE(region->nParam1, 5);
                    QCOMPARE(region->nParam2, 2);
                }
            }
        }
        // One message after four rounds shows that the three hidden cases were silent too, not
        // merely accepted.
        QTRY_COMPARE_WITH_TIMEOUT(messages.Texts(),
                                  QStringList({"Max target count must more than min target count!"}), 5000);
    }

    void signalsAfterSaving_data()
    {
        // Each line is a rule type with the field name its signal has to carry, the combo box that
        // sets it and the code to choose.
        QTest::addColumn<int>("ruleType");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("combo");
        QTest::addColumn<int>("value");
        QTest::newRow("2") << 2 << "nDirection" << "m_cmbLineDirection" << 1;
        // Types 2 and 287 keep the direction at different offsets, 0x888 and 0x88c, yet report it
        // under one name.
        QTest::newRow("287") << 287 << "nDirection" << "m_cmbLineDirection" << 2;
        QTest::newRow("14") << 14 << "emDetectMode" << "m_cmbDetectMode" << 3;
    }

    void signalsAfterSaving()
    {
        QFETCH(int, ruleType);
        QFETCH(QString, name);
        QFETCH(QString, combo);
        QFETCH(int, value);
        auto caps = SceneWith(ruleType);
        std::vector<uint8_t> record(700000);
        ShowRule(*m_page, caps.get(), ruleType, record);
        auto* box = m_page->findChild<QComboBox*>(combo);
        box->setCurrentIndex(box->findData(value));
        // Created after the choice is made, so a signal sent while editing would not be counted.
        // What is tested is the one sent by saving.
        QSignalSpy changed(m_page.get(), &QRuleParamConfigWidget::RuleParamChanged);
        m_page->SaveRuleParam();
        QCOMPARE(changed.count(), 1);
        // The first argument is the rule type as a 64-bit number, hence the cast before comparing.
        QCOMPARE(changed.at(0).at(0).toLongLong(), qlonglong(ruleType));
        QCOMPARE(changed.at(0).at(1).toString(), name);
        QCOMPARE(changed.at(0).at(2).toInt(), value);
    }

    void singleObjectTypeIsHiddenButSaved()
    {
        auto caps = SceneWith(2);
        IvsRuleCaps& rule = caps->rules[0];
        rule.nObjectTypeCount = 1;  // "Human" alone
        // Both directions are needed: a stored "Human" must not get lost, and an empty record must
        // not gain it merely because it is the one choice.
        for (bool stored : {true, false}) {
            std::vector<uint8_t> record(sizeof(IvsCrossLineDetectionRule));
            auto* head = reinterpret_cast<IvsRuleHead*>(record.data());
            if (stored) {
                head->nObjectTypeCount = 1;
                strcpy(head->szObjectTypes[0], "Human");
            }
            ShowRule(*m_page, caps.get(), 2, record);
            QVERIFY(!ShownEditors(*m_page).contains(QStringLiteral("m_listObjectTypeWidget")));
            m_page->SaveRuleParam();
            // With nothing stored the count stays 0 and the name slot empty. This is also what the
            // dialog test relies on after OK.
            QCOMPARE(head->nObjectTypeCount, stored ? 1 : 0);
            QCOMPARE(QByteArray(head->szObjectTypes[0]), stored ? QByteArray("Human") : QByteArray());
        }
    }

    void listClicksKeepAChoice()
    {
        auto caps = SceneWith(3);
        IvsRuleCaps& rule = caps->rules[0];
        // Added last in the capabilities but expected as the first item, so the page sorts it to
        // the front.
        PutName(rule.szObjectTypes, &rule.nObjectTypeCount, "Unknown");
        std::vector<uint8_t> record(sizeof(IvsCrossRegionDetectionRule));
        auto* head = reinterpret_cast<IvsRuleHead*>(record.data());
        head->nObjectTypeCount = 2;
        strcpy(head->szObjectTypes[0], "Human");
        strcpy(head->szObjectTypes[1], "Vehicle");
        auto* regionRule = reinterpret_cast<IvsCrossRegionDetectionRule*>(record.data());
        regionRule->nActionCount = 1;
        // Code 3 belongs to "Cross", one of the two actions SceneWith offers, so its item starts
        // out checked.
        regionRule->actions[0] = 3;
        ShowRule(*m_page, caps.get(), 3, record);

        auto* objects = Child<QListWidget>(*m_page, "m_listObjectTypeWidget");
        QCOMPARE(objects->item(0)->data(Qt::UserRole).toString(), QStringLiteral("Unknown"));
        QCOMPARE(CheckedData(objects), QStringList({"Human", "Vehicle"}));
        // "Unknown" cannot stand beside a named type: checking it clears "Human" and "Vehicle",
        // and checking "Human" afterwards clears it again.
        ClickChoice(objects, objects->item(0));
        QCOMPARE(CheckedData(objects), QStringList({"Unknown"}));
        ClickChoice(objects, ItemWithData(objects, QStringLiteral("Human")));
        QCOMPARE(CheckedData(objects), QStringList({"Human"}));
        // Unchecking the last choice checks it again.
        ClickChoice(objects, ItemWithData(objects, QStringLiteral("Human")));
        QCOMPARE(CheckedData(objects), QStringList({"Human"}));

        auto* actions = Child<QListWidget>(*m_page, "m_listActionWidget");
        // Actions are kept as integer codes, so the item is looked up by 3 and not by its name.
        QListWidgetItem* cross = ItemWithData(actions, 3);
        QCOMPARE(cross->checkState(), Qt::Checked);
        ClickChoice(actions, cross);
        // The last checked action cannot be switched off either, so both lists keep to the same
        // rule.
        QCOMPARE(cross->checkState(), Qt::Checked);

        m_page->SaveRuleParam();
        QCOMPARE(head->nObjectTypeCount, 1);
        QCOMPARE(QByteArray(head->szObjectTypes[0]), QByteArray("Human"));
        // The record had "Vehicle" in this slot. Saving one name has to clear the slots after it
        // and not just lower the count.
        QCOMPARE(QByteArray(head->szObjectTypes[1]), QByteArray());
        QCOMPARE(regionRule->nActionCount, 1);
        QCOMPARE(int(regionRule->actions[0]), 3);
    }

    // An object type the page does not know is still offered, without a text: the record stores the name
    // itself. A detect type or action it does not know has no code to store and is not offered.
    void unknownNamesAndLongNames()
    {
        auto caps = SceneWith(9);
        IvsRuleCaps& rule = caps->rules[0];
        const QByteArray longName(200, 'x');
        // 127 characters fill the third slot up to its last byte, which stays free for the
        // terminator. PutName is not used, so the count is set by hand.
        memcpy(rule.szObjectTypes[2], longName.constData(), 127);
        rule.nObjectTypeCount = 3;
        PutName(rule.szDetectKinds, &rule.nDetectKindCount, "Teleport");
        std::vector<uint8_t> record(sizeof(IvsMoveDetectionRule));
        ShowRule(*m_page, caps.get(), 9, record);
        auto* objects = Child<QListWidget>(*m_page, "m_listObjectTypeWidget");
        QCOMPARE(objects->count(), 3);
        // The item is there without a text. Its name is in the item data, from which saving takes
        // it.
        QCOMPARE(objects->item(2)->text(), QString());
        auto* kinds = Child<QListWidget>(*m_page, "m_listDetectTypeWidget");
        // Three names are in the capabilities, but "Teleport" has no code, so two items remain.
        QCOMPARE(kinds->count(), 2);
        for (int i = 0; i < kinds->count(); ++i) {
            QVERIFY(!kinds->item(i)->text().isEmpty());
            // Set directly instead of by a click, as the test is about the saved codes and not
            // about the click rules.
            kinds->item(i)->setCheckState(Qt::Checked);
        }
        m_page->SaveRuleParam();
        const auto* move = reinterpret_cast<const IvsMoveDetectionRule*>(record.data());
        QCOMPARE(move->nDetectKindCount, 2);
        // The two movement names get the codes 0 and 2. The numbers are not the items' positions,
        // which would be 0 and 1.
        QCOMPARE(QList<int>({move->detectKinds[0], move->detectKinds[1]}), QList<int>({0, 2}));

        // A name as long as the device may send is cut to fit its slot with the terminator.
        objects->item(2)->setData(Qt::UserRole, QString::fromLatin1(longName));
        objects->item(2)->setCheckState(Qt::Checked);
        m_page->SaveRuleParam();
        auto* head = reinterpret_cast<IvsRuleHead*>(record.data());
        // The record started empty, so the item ticked above is the one checked object type.
        QCOMPARE(head->nObjectTypeCount, 1);
        // 127 characters and the terminator fill the slot of 128. A result of 128 would mean that
        // the end is missing.
        QCOMPARE(int(strnlen(head->szObjectTypes[0], 128)), 127);

        // With one known action beside one it does not know, there is nothing to pick: the row stays hidden.
        auto region = SceneWith(3);
        IvsRuleCaps& regionCaps = region->rules[0];
        // Starting again at 0 lets PutName write over the two names of SceneWith. strncpy fills
        // the rest of the copied range with zeros, so nothing of a longer old name remains.
        regionCaps.nActionCount = 0;
        PutName(regionCaps.szActions, &regionCaps.nActionCount, "Hover");
        PutName(regionCaps.szActions, &regionCaps.nActionCount, "Cross");
        std::vector<uint8_t> regionRecord(sizeof(IvsCrossRegionDetectionRule));
        ShowRule(*m_page, region.get(), 3, regionRecord);
        // What counts for showing the row is the number of items, 1, and not the two names in the
        // capabilities.
        QCOMPARE(Child<QListWidget>(*m_page, "m_listActionWidget")->count(), 1);
        QVERIFY(!ShownEditors(*m_page).contains(QStringLiteral("m_listActionWidget")));
    }

    // A face detection rule keeps at most 8 face types, so the page offers no more than that.
    void faceTypesUpToWhatARecordHolds()
    {
        auto caps = SceneWith(26);
        IvsRuleCaps& rule = caps->rules[0];
        for (const char* name : {"HideNose", "HideMouth", "AdjacentFace", "AbnormalFace", "Mask", "Hat", "Glasses",
                                 "Beard"})
            PutName(rule.szFaceTypes, &rule.nFaceTypeCount, name);
        // Two from SceneWith and eight added here make 10, two more than a record holds.
        QCOMPARE(rule.nFaceTypeCount, 10);
        std::vector<uint8_t> record(sizeof(IvsFaceDetectionRule));
        ShowRule(*m_page, caps.get(), 26, record);
        auto* faces = Child<QListWidget>(*m_page, "m_listFaceTypeWidget");
        QCOMPARE(faces->count(), 8);
        // The first eight are taken in the order of the capabilities: "Normal", "HideEye" and then
        // six of the added names up to "Hat". "Glasses" and "Beard" are left out.
        QCOMPARE(faces->item(7)->data(Qt::UserRole).toString(), QStringLiteral("Hat"));
        for (int i = 0; i < faces->count(); ++i)
            faces->item(i)->setCheckState(Qt::Checked);
        m_page->SaveRuleParam();
        const auto* face = reinterpret_cast<const IvsFaceDetectionRule*>(record.data());
        // With all the items checked the count is exactly the record's limit, and the last slot is
        // in use.
        QCOMPARE(face->nFaceTypeCount, 8);
        QCOMPARE(QByteArray(face->szFaceTypes[7]), QByteArray("Hat"));
    }

    // The device may offer more abnormal types than a rule keeps: a tick beyond the record's 8 is undone with a
    // word to the operator, so that what is saved is what the list shows.
    void abnormalTypesUpToWhatARecordHolds()
    {
        MessageCatcher messages;
        auto caps = SceneWith(19);
        IvsRuleCaps& rule = caps->rules[0];
        // Drops the two names of SceneWith, so the twelve below start in the first slot and none
        // appears twice.
        rule.nDetectKindCount = 0;
        for (const char* name : {"Loss", "Cover", "Frozen", "Light", "Dark", "SceneChange", "Striation", "Noise",
                                 "Unbalance", "Blur", "Contrast", "Motion"})
            PutName(rule.szDetectKinds, &rule.nDetectKindCount, name);
        std::vector<uint8_t> record(sizeof(IvsVideoAbnormalDetectionRule));
        ShowRule(*m_page, caps.get(), 19, record);
        auto* kinds = Child<QListWidget>(*m_page, "m_listDetectTypeWidget");
        // Unlike the face types, the full list is offered, and the limit applies to the ticks
        // instead.
        QCOMPARE(kinds->count(), 12);
        QVERIFY(ShownEditors(*m_page).contains(QStringLiteral("m_listDetectTypeWidget")));
        for (int code = 0; code < 8; ++code)
            ClickChoice(kinds, ItemWithData(kinds, code));
        // Eight ticks fill the record and are still allowed. The message has to wait for the
        // ninth.
        QVERIFY(messages.Texts().isEmpty());

        // Code 10 is the ninth tick, made while 0 to 7 are checked.
        QListWidgetItem* ninth = ItemWithData(kinds, 10);
        ClickChoice(kinds, ninth);
        QTRY_COMPARE_WITH_TIMEOUT(messages.Texts(), QStringList({"At most 8 can be chosen!"}), 5000);
        QCOMPARE(ninth->checkState(), Qt::Unchecked);
        // The refused tick must not cost one of the earlier eight.
        QCOMPARE(CheckedData(kinds), QStringList({"0", "1", "2", "3", "4", "5", "6", "7"}));
        // The space key ticks as well, and is held to the same.
        QListWidgetItem* motion = ItemWithData(kinds, 11);
        kinds->setFocus();
        // The space key acts on the current item, so it has to be set first. The refusal therefore
        // cannot depend on a mouse click.
        kinds->setCurrentItem(motion);
        QTest::keyClick(kinds, Qt::Key_Space);
        QTRY_COMPARE_WITH_TIMEOUT(messages.Texts().size(), 2, 5000);
        QCOMPARE(motion->checkState(), Qt::Unchecked);

        // With room made, the same choice is taken.
        ClickChoice(kinds, ItemWithData(kinds, 2));
        ClickChoice(kinds, ninth);
        QCOMPARE(ninth->checkState(), Qt::Checked);
        // Still two messages: taking code 2 off made it seven, so the eighth tick passes without a
        // word.
        QCOMPARE(messages.Texts().size(), 2);

        QVERIFY(m_page->CheckRuleParam());
        m_page->SaveRuleParam();
        const auto* abnormal = reinterpret_cast<const IvsVideoAbnormalDetectionRule*>(record.data());
        QCOMPARE(abnormal->nKindCount, 8);
        QList<int> saved;
        for (int i = 0; i < 8; ++i)
            saved << abnormal->kinds[i];
        // Code 2 is gone and code 10 has taken the free place at the end.
        QCOMPARE(saved, QList<int>({0, 1, 3, 4, 5, 6, 7, 10}));
    }

    void targetCountsAreChecked()
    {
        MessageCatcher messages;
        auto caps = SceneWith(3);
        std::vector<uint8_t> record(sizeof(IvsCrossRegionDetectionRule));
        ShowRule(*m_page, caps.get(), 3, record);
        auto* minTargets = Child<QSpinBox>(*m_page, "m_spMinTarget");
        auto* maxTargets = Child<QSpinBox>(*m_page, "m_spMaxTarget");
        // Equal counts are allowed: 3 and 3 pass, while 3 and 2 are refused, whatever the message
        // text says.
        minTargets->setValue(3);
        maxTargets->setValue(3);
        QVERIFY(m_page->CheckRuleParam());
        maxTargets->setValue(2);
        QVERIFY(!m_page->CheckRuleParam());
        QTRY_COMPARE_WITH_TIMEOUT(messages.Texts(),
                                  QStringList({"Max target count must more than min target count!"}), 5000);
        // Other types are never held back by the target rows.
        auto line = SceneWith(2);
        // The record of the region rule is used again for the line rule. What matters is that the
        // type now bound has no target rows, so the counts of 3 and 2 set just before no longer
        // hold anything back.
        ShowRule(*m_page, line.get(), 2, record);
        QVERIFY(m_page->CheckRuleParam());
    }

    // A type code with upper bits set is none the page knows: nothing is loaded or written.
    void widerTypeCodeTouchesNothing()
    {
        auto caps = SceneWith(23);
        std::vector<uint8_t> record(sizeof(IvsTrafficUturnRule));
        // Lane 4 would show as 5 if it were loaded, so the spin box can tell whether the record
        // was read.
        SetIntAt(record, offsetof(IvsTrafficUturnRule, nLane), 4);
        m_page->SetConfigType(10);
        m_page->SetRuleParamCaps(caps.get());
        // The code is 4294967319, whose lower 32 bits are 23. Cutting it to an int would turn it
        // into the u-turn rule that the scene offers. ShowRule takes an int, so its calls are made
        // by hand here.
        m_page->SetRuleParam(0, (qlonglong(1) << 32) | 23, Address(record));
        m_page->ShowRuleParam();
        m_page->ShowRuleParamValues();
        // 1 is the lowest lane and not the 5 that a load would give.
        QCOMPARE(Child<QSpinBox>(*m_page, "m_spLaneNum")->value(), 1);
        const std::vector<uint8_t> before = record;
        QSignalSpy changed(m_page.get(), &QRuleParamConfigWidget::RuleParamChanged);
        m_page->SaveRuleParam();
        QVERIFY(record == before);
        // No signal either, so a listener does not hear of a change that was not made.
        QCOMPARE(changed.count(), 0);
    }

private:
    // Made by init() and destroyed by cleanup(), so no rows, ticks or bound addresses pass from
    // one test function to the next.
    std::unique_ptr<QRuleParamConfigWidget> m_page;
};

// Supplies main() with a QApplication, which the widgets need. The moc file is included below
// because the class with Q_OBJECT is declared in this source file and not in a header.
QTEST_MAIN(TstRuleParamConfig)
#include "tst_ruleparamconfig.moc"

// The holiday page and its editor against simulated controllers: one controller with holiday doors, which
// the authority download writes, and one gate-lane (ASG) device, which gets a new holiday straight from the
// page and answers through the SDK's device-configuration module.
#include <sqlite3.h>

#include <QTextEdit>
#include <QtTest>

#include <memory>

#include "ACS/ACSAuthorityManager/acsstandarditemmodel.h"
#include "ACS/ACSAuthorityManager/acstableoperateitemwidget.h"
#include "ACS/ACSAuthorityManager/holidaylistwidget.h"
#include "ACS/ACSAuthorityManager/holidaywidget.h"
#include "ACS/ACSAuthorityManager/holidaywidgetform.h"
#include "ACS/ACSAuthorityManager/rightmanageranalyse.h"
#include "facetta/lximppushbutton.h"
#include "facetta/lxlineeditex.h"
#include "lxgui/lxbaseview.h"
#include "lxgui/lxdatecalendar.h"
#include "lxgui/lxpushbutton.h"
#include "meridlogic/idevicemanager.h"
#include "meridmodel/acstreemodelexpand.h"
#include "meridmodel/acsuserdatamanager.h"
#include "orbsdk/iorbsdkentity.h"
#include "orbsdk/iorbsdkmodules.h"
#include "sim/simsite.h"
#include "qtalclientapp.h"
#include "support/acsreadersite.h"
#include "support/headerboxclick.h"
#include "support/itemcheckclick.h"
#include "support/korvanetestenv.h"
#include "support/sqlitenumber.h"

namespace {

// The enum below indexes this array, so both must keep the same order. The names also identify the
// devices in the simulated site, and init() walks the whole array to reset each controller.
const char* const kNames[] = {"Office Doors", "Gate Lanes"};
enum { kHall, kLanes };

constexpr int kConfirm = 0x400;
// Queued as the answer to a confirmation box when a case needs the delete to be turned down.
constexpr int kRefuse = 0x2000;

// The names of the holidays a controller holds enabled, sorted.
QStringList HeldNames(int device)
{
    Sim::DeviceRecord record;
    AlarmSite::FindSiteDevice(kNames[device], &record);
    QStringList names;
    for (const Sim::SimHoliday& holiday : record.authority.holidays) {
        // A slot that exists but is not enabled counts as not held.
        if (holiday.enable)
            names << QString::fromLocal8Bit(holiday.name.c_str());
    }
    // Sorting makes the comparison independent of slot order: the store lists New Year before
    // Harvest, while the expected lists here read Harvest, New Year.
    names.sort();
    return names;
}

// The holidays a gate-lane controller was sent, "slot:name:start:end".
QStringList AsgHolidays(int device)
{
    Sim::DeviceRecord record;
    AlarmSite::FindSiteDevice(kNames[device], &record);
    QStringList held;
    // The three texts go in through a single arg() call, so a percent sequence inside a name would
    // not be substituted a second time.
    for (const auto& kept : record.authority.asgHolidays)
        held << QStringLiteral("%1:%2:%3:%4")
                    .arg(kept.first)
                    .arg(QString::fromStdString(kept.second.name), QString::fromStdString(kept.second.start),
                         QString::fromStdString(kept.second.end));
    return held;
}

// Unlike HeldNames, this keeps the model's row order, so comparing its result also checks where
// the page puts a new or renamed holiday.
QStringList ListedNames(const HolidayListWidget& page)
{
    QStringList names;
    for (int row = 0; row < page.Model()->rowCount(); ++row)
        names << page.Model()->index(row, HolidayListWidget::ColName).data().toString();
    return names;
}

} // namespace

// One simulated site serves all cases, while the stored and held holidays are reset before each of
// them. A case that changes the state of a controller relies on cleanup() to bring it back.
class TestHolidayListWidget : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    // Qt Test calls init and cleanup around every data row, not just around every function, so the
    // rows of a table cannot see each other's holidays.
    void init();
    void cleanup();

    void generatedNamesFillGaps_data();
    void generatedNamesFillGaps();
    void saveRefusesRepeatedNameOrDates_data();
    void saveRefusesRepeatedNameOrDates();
    void addStopsAt128();
    void addStoresAndWritesTheHolidayDoors();
    void modifyWritesHolidayDoorsOnly();
    void gateLanesAnswerRecordsTheHolidaySent();
    void deleteTickedUsesClearOrRemove_data();
    void deleteTickedUsesClearOrRemove();
    void failedDownloadDeletesNothing();
    void deleteFromRowLetsTimeZonesGo();
    void editorRefusesBadInput();
    void editorCutsTextsByBytes();
    void cancelStoresNothing();

private:
    // The application's own connection, borrowed and not to be closed here. The cases read and
    // write the same database as the page.
    sqlite3* Db() const { return TalClientApp().m_pACSUserDataManager->GetSqliteHandle(); }
    // QVERIFY returns only from this helper. A failed statement marks the case as failed, but the
    // caller carries on with its next line; the same holds for the other helpers that verify
    // something.
    void Exec(const QByteArray& sql) { QVERIFY(SqliteExec(Db(), sql)); }
    // This id is also the DeviceID value in the store's tables.
    qint64 Id(int device) const { return m_site->Device(kNames[device]); }
    MessageBoxAnswerer& Boxes() { return m_site->Env().Boxes(); }
    RightManagerAnalyse* Rights() const { return m_site->Rights(); }
    // Rows that a case adds with SQL go in before this call, since the new page lists the stored
    // holidays straight away.
    std::unique_ptr<HolidayListWidget> NewPage();
    // Add, type the name and dates in the editor, Save: what the operator does.
    void AddThroughEditor(HolidayListWidget& page, const QString& name, const QDate& start, const QDate& end);
    void Tick(HolidayListWidget& page, int row);
    void SetRefusing(int device, bool refusing);

    // Must outlive every page and m_services, which holds pointers into the site's modules.
    std::unique_ptr<AcsReaderSite> m_site;
    ACSServices m_services;
};

void TestHolidayListWidget::initTestCase()
{
    m_site.reset(new AcsReaderSite({kNames[kHall], kNames[kLanes]}));
    QVERIFY(m_site->Ready());
    // The cases depend on the two devices being of different kinds: if both took the same route,
    // the checks that one of them received nothing would prove little.
    QVERIFY(m_site->Expand()->IsAsg(Id(kLanes)));
    QVERIFY(!m_site->Expand()->IsAsg(Id(kHall)));
    // The rights object gets its database here, ahead of init(), which loads time zones and
    // downloads holidays through it.
    Rights()->InitDatabase(Db());
    m_services = m_site->Services();
    // The cast gives null if the module is absent or lacks this interface, so it is verified once
    // here, before any page is built with these services.
    m_services.sdkDevConfig =
        dynamic_cast<OrbSdk::IORBSDKDevConfig*>(m_site->Entity()->GetModule(OrbSdk::ORBSDK_MODULE_DEVCONFIG));
    QVERIFY(m_services.sdkDevConfig);
}

void TestHolidayListWidget::cleanupTestCase()
{
    m_site.reset();
}

void TestHolidayListWidget::init()
{
    // Controllers keep their holidays between cases. Without this, a Spring left on the gate lanes
    // would satisfy the wait in gateLanesAnswerRecordsTheHolidaySent before the page had sent
    // anything.
    for (const char* name : kNames) {
        QVERIFY(m_site->Site()->WriteAccessRule(AlarmSite::Serial(name), [](Sim::SimAuthority& kept) {
            kept.holidays.clear();
            kept.asgHolidays.clear();
            return true;
        }));
    }
    // Each case starts from a store whose holiday ids were never given.
    Exec("DELETE FROM ACS_HOLIDAY; DELETE FROM ACS_DEVICE_HOLIDAY; DELETE FROM ACS_TIME_GROUP; DELETE FROM ACS_TIME;"
         "DELETE FROM ACS_PERSON_CONFIG WHERE ConfigKey IN ('HolidayIdCounter', 'HolidayIdLowest');"
         "INSERT INTO ACS_HOLIDAY (HolidayID, HolidayName, HolidayStartDate, HolidayEndDate, SpecialDayGroupEnable) "
         "VALUES (2, 'New Year', '2027-01-01', '2027-01-02', 1), (5, 'Harvest', '2027-09-20', '2027-09-22', 1)");
    // Follows the deletes so that the time zones held in memory match the emptied tables.
    Rights()->LoadTimeZones();
    // The first door of the hall applies the holidays.
    QVERIFY(Rights()->RightDataDownDoorSchedule(Id(kHall), 0, false, true, QString()));
    // Proves the starting point: the hall holds both stored holidays, so a later difference comes
    // from the case itself.
    QCOMPARE(HeldNames(kHall), (QStringList{"Harvest", "New Year"}));
    // Drops any box the download raised, because several cases require that no box was shown.
    Boxes().Clear();
}

void TestHolidayListWidget::cleanup()
{
    for (int device : {kHall, kLanes}) {
        // The fault is lifted before the device goes back online; in the other order it could
        // knock the device off again.
        SetRefusing(device, false);
        m_site->Site()->SetOnline(AlarmSite::Serial(kNames[device]), true);
        // The application learns of the change through events, so this waits for it. The next
        // init() downloads to the hall and needs it online.
        QTRY_VERIFY(AlarmSite::Logic()->IsDeviceOnline(Id(device)));
    }
}

std::unique_ptr<HolidayListWidget> TestHolidayListWidget::NewPage()
{
    std::unique_ptr<HolidayListWidget> page(new HolidayListWidget(m_services));
    page->resize(1007, 788);
    // Needed for the isVisible() checks, since a child widget does not count as visible while its
    // window is hidden.
    page->show();
    return page;
}

void TestHolidayListWidget::SetRefusing(int device, bool refusing)
{
    Sim::SimAuthorityFaults faults;
    // 0 leaves the controller no successful call, and -1 switches the limit off.
    faults.offlineAfterCalls = refusing ? 0 : -1;
    QVERIFY(m_site->Site()->SetAuthorityFaults(AlarmSite::Serial(kNames[device]), faults));
}

// Runs the whole save inside the last click and does not judge the outcome, so a caller can use it
// for refused holidays too. The page must not be in add mode already, as the Add button is
// disabled then.
void TestHolidayListWidget::AddThroughEditor(HolidayListWidget& page, const QString& name, const QDate& start,
                                             const QDate& end)
{
    QTest::mouseClick(page.AddButton(), Qt::LeftButton);
    const HolidayWidgetForm* form = page.Editor()->Form();
    // A disabled field would ignore the typed keys, so this shows early that the click on Add did
    // not open the editor.
    QVERIFY(form->lineHolidayName->isEnabled());
    // Add has filled in a generated name, which would otherwise mix with the typed one.
    form->lineHolidayName->clear();
    QTest::keyClicks(form->lineHolidayName, name);
    form->dtHolidayStart->setDate(start);
    form->dtHolidayEnd->setDate(end);
    QTest::mouseClick(form->btnOk, Qt::LeftButton);
}

void TestHolidayListWidget::Tick(HolidayListWidget& page, int row)
{
    // On the check indicator, where the view's delegate takes the click.
    ClickItemCheck(page.Table(), page.Model()->index(row, HolidayListWidget::ColCheck));
    // Confirms that the click hit the box. The row has to be unticked beforehand, because a click
    // on a ticked one would untick it.
    QCOMPARE(page.Model()->item(row, HolidayListWidget::ColCheck)->checkState(), Qt::Checked);
}

void TestHolidayListWidget::generatedNamesFillGaps_data()
{
    QTest::addColumn<QByteArray>("names");
    QTest::addColumn<QString>("generated");
    QTest::newRow("none taken") << QByteArray("('a')") << "Holiday 1";
    // The lowest free number is taken, not the one after the highest: with 1 and 3 used the result
    // is 2, not 4.
    QTest::newRow("1 and 3 taken") << QByteArray("('Holiday 1'), ('Holiday 3')") << "Holiday 2";
    // Names differ by case: "holiday 1" does not take "Holiday 1".
    QTest::newRow("other case") << QByteArray("('holiday 1')") << "Holiday 1";
}

void TestHolidayListWidget::generatedNamesFillGaps()
{
    QFETCH(QByteArray, names);
    QFETCH(QString, generated);
    // The temporary table gives every name a rowid, from which its id and date are built: 'Holiday
    // 1' gets id 11 and 2027-01-01, 'Holiday 3' gets id 12 and 2027-02-01. The month has one digit
    // after the zero, so this works for up to nine names. Dropping the table lets the next data
    // row create it again.
    Exec("DELETE FROM ACS_HOLIDAY; CREATE TEMP TABLE n (name TEXT); INSERT INTO n VALUES " + names
         + "; INSERT INTO ACS_HOLIDAY (HolidayID, HolidayName, HolidayStartDate, HolidayEndDate) "
           "SELECT 10 + rowid, name, '2027-0' || rowid || '-01', '2027-0' || rowid || '-01' FROM n; DROP TABLE n");
    auto page = NewPage();
    QTest::mouseClick(page->AddButton(), Qt::LeftButton);
    QCOMPARE(page->Editor()->Form()->lineHolidayName->text(), generated);
    QCOMPARE(page->Mode(), Nexa::OperatorAdd);
    // With the table and the Add button locked, the operator cannot move to another row while a
    // new holiday is being edited.
    QVERIFY(!page->Table()->isEnabled());
    QVERIFY(!page->AddButton()->isEnabled());
}

void TestHolidayListWidget::saveRefusesRepeatedNameOrDates_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QDate>("start");
    QTest::addColumn<QDate>("end");
    QTest::addColumn<QString>("refusal");   // empty: saved
    // The dates of the stored New Year, which the rows below repeat in full or in part.
    const QDate nyStart(2027, 1, 1), nyEnd(2027, 1, 2);
    QTest::newRow("same dates") << "Winter" << nyStart << nyEnd << "Holiday date can't be repeat!";
    QTest::newRow("same name") << "Harvest" << QDate(2027, 3, 1) << QDate(2027, 3, 1) << "HolsidayName can not be repeat";
    QTest::newRow("name of other case") << "harvest" << QDate(2027, 3, 1) << QDate(2027, 3, 1) << "";
    // Only the pair of start and end counts as repeated. This range shares New Year's start and
    // covers all of it, yet is saved; the next one falls on New Year's last day and is saved as
    // well.
    QTest::newRow("overlapping range") << "Winter" << nyStart << QDate(2027, 1, 3) << "";
    QTest::newRow("single day") << "Winter" << nyEnd << nyEnd << "";
}

void TestHolidayListWidget::saveRefusesRepeatedNameOrDates()
{
    QFETCH(QString, name);
    QFETCH(QDate, start);
    QFETCH(QDate, end);
    QFETCH(QString, refusal);
    auto page = NewPage();
    AddThroughEditor(*page, name, start, end);
    if (!refusal.isEmpty()) {
        QCOMPARE(Boxes().LastText(), refusal);
        // The operator can correct and save again.
        QCOMPARE(page->Mode(), Nexa::OperatorAdd);
        QVERIFY(page->Editor()->Form()->btnOk->isVisible());
        // Just the two holidays from init() remain, so the refusal came before anything was
        // stored.
        QCOMPARE(SqliteNumber(Db(), "SELECT COUNT(*) FROM ACS_HOLIDAY"), 2);
        return;
    }
    QCOMPARE(page->Mode(), Nexa::OperatorNone);
    // Rows 0 and 1 are the stored holidays; the new one is appended as row 2 and becomes the
    // current row.
    QCOMPARE(page->CurrentRow(), 2);
    QCOMPARE(ListedNames(*page), (QStringList{"New Year", "Harvest", name}));
    // The name is spliced into the SQL text, so the data rows must not contain a quote. The start
    // date in the condition keeps the stored Harvest out of the count for 'harvest'. The enable
    // flag is set by the save, not by anything typed here.
    QCOMPARE(SqliteNumber(Db(), "SELECT COUNT(*) FROM ACS_HOLIDAY WHERE HolidayName = '" + name.toUtf8()
                                    + "' AND HolidayStartDate = '" + start.toString("yyyy-MM-dd").toUtf8()
                                    + "' AND SpecialDayGroupEnable = 1"),
             1);
}

void TestHolidayListWidget::addStopsAt128()
{
    // Numbers 10 to 134 make 125 rows, which with the two from init() gives 127, one short of the
    // limit. Each row gets its own day, such as 2030-01-11 for H10, so no dates repeat.
    Exec("WITH RECURSIVE k(i) AS (SELECT 10 UNION ALL SELECT i + 1 FROM k WHERE i < 134) "
         "INSERT INTO ACS_HOLIDAY (HolidayID, HolidayName, HolidayStartDate, HolidayEndDate) "
         "SELECT i, 'H' || i, date('2030-01-01', '+' || i || ' days'), date('2030-01-01', '+' || i || ' days') FROM k");
    auto page = NewPage();
    QCOMPARE(page->Holidays().size(), 127);
    // Holiday 128 is still accepted, on a day that no other row uses.
    AddThroughEditor(*page, "Last", QDate(2029, 6, 1), QDate(2029, 6, 1));
    QVERIFY(Boxes().Shown().isEmpty());
    QCOMPARE(page->Holidays().size(), 128);
    Boxes().Clear();
    // The limit is applied when Add is pressed: the editor never enters add mode, so nothing typed
    // is lost at Save.
    QTest::mouseClick(page->AddButton(), Qt::LeftButton);
    QCOMPARE(Boxes().LastText(), QString("The max count of holiday is 128!"));
    QCOMPARE(page->Mode(), Nexa::OperatorNone);
}

void TestHolidayListWidget::addStoresAndWritesTheHolidayDoors()
{
    auto page = NewPage();
    QCOMPARE(ListedNames(*page), (QStringList{"New Year", "Harvest"}));
    AddThroughEditor(*page, "Spring", QDate(2027, 4, 5), QDate(2027, 4, 7));
    QVERIFY(Boxes().Shown().isEmpty());
    // The next free id: one below the smallest stored.
    QCOMPARE(page->Holidays().last().HolidayID, 1u);
    // Read without waiting, because the save returns only after the download to the hall has
    // finished.
    QCOMPARE(HeldNames(kHall), (QStringList{"Harvest", "New Year", "Spring"}));
    QCOMPARE(page->Editor()->Form()->lineHolidayName->text(), QString("Spring"));
    QVERIFY(!page->Editor()->Form()->lineHolidayName->isEnabled());
    // What the operator sees: the new holiday last, shown read-only.
    QVERIFY(page->grab().save(KorvaneTestEnv::ArtefactDir() + QStringLiteral("/holidaylistwidget.png")));
}

void TestHolidayListWidget::modifyWritesHolidayDoorsOnly()
{
    auto page = NewPage();
    // The buttons in a row are found by object name, so renaming BtnEdit in the cell widget breaks
    // this lookup.
    QTest::mouseClick(page->OperationCell(1)->findChild<QPushButton*>("BtnEdit"), Qt::LeftButton);
    QCOMPARE(page->Mode(), Nexa::OperatorModify);
    QCOMPARE(page->CurrentRow(), 1);
    const HolidayWidgetForm* form = page->Editor()->Form();
    // Its own name and dates do not count as repeated.
    QTest::mouseClick(form->btnOk, Qt::LeftButton);
    QVERIFY(Boxes().Shown().isEmpty());
    QCOMPARE(page->Mode(), Nexa::OperatorNone);

    // visualRect() gives viewport coordinates, which is why the clicks below go to the viewport
    // and not to the table itself.
    const QPoint name = page->Table()->visualRect(page->Model()->index(1, HolidayListWidget::ColName)).center();
    // The first click of a double-click presses the row: view mode on it, then modify mode.
    QTest::mouseClick(page->Table()->viewport(), Qt::LeftButton, {}, name);
    QTest::mouseDClick(page->Table()->viewport(), Qt::LeftButton, {}, name);
    QCOMPARE(page->Mode(), Nexa::OperatorModify);
    // Selecting the old text first makes the typing replace it.
    form->lineHolidayName->selectAll();
    QTest::keyClicks(form->lineHolidayName, "Harvest Moon");
    QTest::mouseClick(form->btnOk, Qt::LeftButton);
    QCOMPARE(ListedNames(*page), (QStringList{"New Year", "Harvest Moon"}));
    QCOMPARE(page->CurrentRow(), 1);
    QCOMPARE(HeldNames(kHall), (QStringList{"Harvest Moon", "New Year"}));
    // The id is still 5: the stored row was updated in place, so anything that refers to the
    // holiday by id stays valid.
    QCOMPARE(SqliteNumber(Db(), "SELECT COUNT(*) FROM ACS_HOLIDAY WHERE HolidayID = 5 AND HolidayName = 'Harvest Moon'"), 1);
    // A changed holiday does not go to the gate lanes.
    QVERIFY(AsgHolidays(kLanes).isEmpty());
}

void TestHolidayListWidget::gateLanesAnswerRecordsTheHolidaySent()
{
    // Without holiday doors the save does not wait on a download: the gate lanes' answer can only come
    // once the test lets events run again.
    Exec("DELETE FROM ACS_DEVICE_HOLIDAY");
    auto page = NewPage();
    AddThroughEditor(*page, "Spring", QDate(2027, 4, 5), QDate(2027, 4, 7));
    QCOMPARE(page->Holidays().last().HolidayID, 1u);
    // Before the answer is handled the operator tries another holiday, refused (the page saw it last).
    AddThroughEditor(*page, "Harvest", QDate(2027, 10, 1), QDate(2027, 10, 1));
    QCOMPARE(Boxes().LastText(), QString("HolsidayName can not be repeat"));
    // The dates are sent with times, from the first second of the start day to the last second of
    // the end day, so the holiday includes all of April 7. It lands in slot 0 as the first one
    // this device received.
    QTRY_COMPARE(AsgHolidays(kLanes), QStringList{"0:Spring:2027-04-05 00:00:00:2027-04-07 23:59:59"});
    QVERIFY(AsgHolidays(kHall).isEmpty());
    // Both lane doors count, on the holiday sent.
    QTRY_COMPARE(SqliteNumber(Db(), "SELECT COUNT(*) FROM ACS_DEVICE_HOLIDAY"), 1);
    // Id 1 is Spring. The answer has to be booked on the holiday that was sent, even though the
    // page has dealt with the refused Harvest since.
    QCOMPARE(SqliteNumber(Db(), "SELECT HolidayID FROM ACS_DEVICE_HOLIDAY WHERE DeviceID = "
                                    + QByteArray::number(Id(kLanes))),
             1);
    // Polled separately, because the row can appear before the second door has been counted.
    QTRY_COMPARE(SqliteNumber(Db(), "SELECT UseNumber FROM ACS_DEVICE_HOLIDAY"), 2);
}

void TestHolidayListWidget::deleteTickedUsesClearOrRemove_data()
{
    QTest::addColumn<QList<int>>("ticked");
    QTest::addColumn<bool>("byHeader");
    QTest::addColumn<QStringList>("left");
    // Row 1 is Harvest, so New Year stays.
    QTest::newRow("some: removed") << QList<int>{1} << false << QStringList{"New Year"};
    QTest::newRow("all: cleared") << QList<int>{0, 1} << false << QStringList{};
    QTest::newRow("all by the header's box: cleared") << QList<int>{} << true << QStringList{};
}

void TestHolidayListWidget::deleteTickedUsesClearOrRemove()
{
    QFETCH(QList<int>, ticked);
    QFETCH(bool, byHeader);
    QFETCH(QStringList, left);
    auto page = NewPage();
    // With nothing ticked, Delete only shows a hint and asks for no confirmation.
    QTest::mouseClick(page->DeleteButton(), Qt::LeftButton);
    QCOMPARE(Boxes().LastText(), QString("Be true select one holiday"));
    for (int row : ticked)
        Tick(*page, row);
    if (byHeader) {
        // The box ticks every row and, clicked again, unticks them.
        QVERIFY(ClickHeaderBox(page->Table()));
        QCOMPARE(page->Model()->CheckedRows(HolidayListWidget::ColCheck), (QList<int>{0, 1}));
        QVERIFY(ClickHeaderBox(page->Table()));
        QVERIFY(page->Model()->CheckedRows(HolidayListWidget::ColCheck).isEmpty());
        // The second click left every row unticked, so a third one is needed to have something to
        // delete.
        QVERIFY(ClickHeaderBox(page->Table()));
    }
    // The queued answer serves one box only. The second press of Delete below has none queued and
    // goes through.
    Boxes().QueueAnswer(kRefuse);
    QTest::mouseClick(page->DeleteButton(), Qt::LeftButton);
    QCOMPARE(Boxes().LastText(), QString("Are you sure to delete the selected holiday?"));
    QCOMPARE(page->Holidays().size(), 2);

    QTest::mouseClick(page->DeleteButton(), Qt::LeftButton);
    QCOMPARE(ListedNames(*page), left);
    // HeldNames sorts while the expected list is in row order; the two can be compared directly
    // because at most one name is left.
    QCOMPARE(HeldNames(kHall), left);
    QCOMPARE(SqliteNumber(Db(), "SELECT COUNT(*) FROM ACS_HOLIDAY"), left.size());
    // The header's box has to fall back to unticked, or it would claim a full selection over rows
    // that are gone.
    QCOMPARE(page->Model()->headerData(HolidayListWidget::ColCheck, Qt::Horizontal, Qt::CheckStateRole).toInt(),
             int(Qt::Unchecked));
}

void TestHolidayListWidget::failedDownloadDeletesNothing()
{
    auto page = NewPage();
    // Set after the page is built, so that only the delete meets the failing controller.
    SetRefusing(kHall, true);
    Tick(*page, 0);
    QTest::mouseClick(page->DeleteButton(), Qt::LeftButton);
    QCOMPARE(Boxes().LastText(), QString("Down Holiday Failed."));
    QCOMPARE(ListedNames(*page), (QStringList{"New Year", "Harvest"}));
    // The failed delete also takes the tick away, so the operator has to choose the row again
    // before retrying.
    QCOMPARE(page->Model()->item(0, HolidayListWidget::ColCheck)->checkState(), Qt::Unchecked);
    QCOMPARE(SqliteNumber(Db(), "SELECT COUNT(*) FROM ACS_HOLIDAY"), 2);

    // A single delete that cannot be downloaded is silent and keeps the holiday too.
    Boxes().Clear();
    QTest::mouseClick(page->OperationCell(0)->findChild<QPushButton*>("BtnDelete"), Qt::LeftButton);
    // The download tells its own failure; the page adds none.
    QCOMPARE(Boxes().Shown().first().text, QString("Are you sure to delete this holiday?"));
    for (const ShownMessageBox& box : Boxes().Shown())
        QVERIFY2(!box.text.startsWith("Delete Holiday") && !box.text.startsWith("Down Holiday"), qPrintable(box.text));
    QCOMPARE(ListedNames(*page), (QStringList{"New Year", "Harvest"}));
    QCOMPARE(SqliteNumber(Db(), "SELECT COUNT(*) FROM ACS_HOLIDAY"), 2);
}

void TestHolidayListWidget::deleteFromRowLetsTimeZonesGo()
{
    // Zone 7 points to Harvest (id 5) and zone 8 to New Year (id 2), so the case can tell a reset
    // of the matching zones from a reset of all.
    Exec("INSERT INTO ACS_TIME_GROUP (TimeZoneID, TimeZoneName, TimeZoneType, HolidayIndex, SpecialDayScheduleEnable) "
         "VALUES (7, 'Harvest days', 1, 5, 1), (8, 'New Year days', 1, 2, 1)");
    // The rows were written behind the rights object's back, so it has to load them again before
    // the delete.
    Rights()->LoadTimeZones();
    auto page = NewPage();
    QCOMPARE(page->CurrentRow(), 0);
    QTest::mouseClick(page->OperationCell(1)->findChild<QPushButton*>("BtnDelete"), Qt::LeftButton);
    // The confirmation is still the last box, which means the successful delete reported nothing
    // further.
    QCOMPARE(Boxes().LastText(), QString("Are you sure to delete this holiday?"));
    QCOMPARE(ListedNames(*page), QStringList{"New Year"});
    QCOMPARE(HeldNames(kHall), QStringList{"New Year"});
    // 0 stands for no holiday: the time zone survives and only lets go of the deleted one.
    QCOMPARE(SqliteNumber(Db(), "SELECT HolidayIndex FROM ACS_TIME_GROUP WHERE TimeZoneID = 7"), 0);
    QCOMPARE(SqliteNumber(Db(), "SELECT HolidayIndex FROM ACS_TIME_GROUP WHERE TimeZoneID = 8"), 2);
    // The copy in memory must change together with the stored row, or later users of the time zone
    // would still see id 5.
    QCOMPARE(Rights()->FindTimeZone(7)->HolidayIndex, 0);
    // The editor showed row 0: it moves one up, to no row, and shows nothing.
    QCOMPARE(page->CurrentRow(), -1);
    QVERIFY(!page->Editor()->Form()->lineHolidayName->isVisible());
    QCOMPARE(page->Mode(), Nexa::OperatorNone);
}

void TestHolidayListWidget::editorRefusesBadInput()
{
    auto page = NewPage();
    const HolidayWidgetForm* form = page->Editor()->Form();
    QTest::mouseClick(page->AddButton(), Qt::LeftButton);
    form->lineHolidayName->clear();
    // Typed key by key: the nine characters between the letters are turned away, and the ten
    // letters remain.
    QTest::keyClicks(form->lineHolidayName, "a\\b/c:d*e?f\"g<h>i|j");
    QCOMPARE(form->lineHolidayName->text(), QString("abcdefghij"));

    // A blank name is empty: nothing is handed to the page.
    form->lineHolidayName->setText("   ");
    QTest::mouseClick(form->btnOk, Qt::LeftButton);
    QCOMPARE(page->Holidays().size(), 2);
    QVERIFY(Boxes().Shown().isEmpty());
    QCOMPARE(page->Mode(), Nexa::OperatorAdd);

    form->lineHolidayName->setText("Late");
    form->dtHolidayStart->setDate(QDate(2027, 5, 2));
    // One day before the start. Equal dates are fine, as the single-day row of
    // saveRefusesRepeatedNameOrDates shows.
    form->dtHolidayEnd->setDate(QDate(2027, 5, 1));
    QTest::mouseClick(form->btnOk, Qt::LeftButton);
    QCOMPARE(Boxes().LastText(), QString("The start can't later than the end date"));
    QCOMPARE(page->Holidays().size(), 2);
    QCOMPARE(page->Mode(), Nexa::OperatorAdd);
}

void TestHolidayListWidget::editorCutsTextsByBytes()
{
    auto page = NewPage();
    const HolidayWidgetForm* form = page->Editor()->Form();
    QTest::mouseClick(page->AddButton(), Qt::LeftButton);
    form->lineHolidayName->clear();
    // Three bytes each in UTF-8: the seventh would cross 20 bytes and goes whole.
    for (int typed = 0; typed < 8; ++typed)
        QTest::sendKeyEvent(QTest::Click, form->lineHolidayName, Qt::Key_unknown, QString(QChar(0x6625)), Qt::NoModifier);
    // Six characters take 18 bytes; a seventh would make 21, so the field stops at 18 instead of
    // splitting a character to fill 20.
    QCOMPARE(form->lineHolidayName->text(), QString(6, QChar(0x6625)));
    // This letter takes two bytes in UTF-8, so 40 of them are 80 bytes and pass unchanged. The 60
    // set next would be 120 bytes and are cut to 50, which is 100 bytes.
    form->textEditDescription->setPlainText(QString(40, QChar(0x00e9)));
    QCOMPARE(form->textEditDescription->toPlainText(), QString(40, QChar(0x00e9)));
    form->textEditDescription->setPlainText(QString(60, QChar(0x00e9)));
    QCOMPARE(form->textEditDescription->toPlainText(), QString(50, QChar(0x00e9)));
}

void TestHolidayListWidget::cancelStoresNothing()
{
    auto page = NewPage();
    // Picks row 1 because a new page starts on row 0: coming back to row 1 after Cancel shows that
    // the earlier selection was restored, not the default.
    QTest::mouseClick(page->Table()->viewport(), Qt::LeftButton, {},
                      page->Table()->visualRect(page->Model()->index(1, HolidayListWidget::ColName)).center());
    QCOMPARE(page->CurrentRow(), 1);
    QTest::mouseClick(page->AddButton(), Qt::LeftButton);
    QTest::mouseClick(page->Editor()->Form()->btnCancel, Qt::LeftButton);
    QCOMPARE(page->Mode(), Nexa::OperatorNone);
    QCOMPARE(page->CurrentRow(), 1);
    // The stored name replaces the generated one that Add had put in the field.
    QCOMPARE(page->Editor()->Form()->lineHolidayName->text(), QString("Harvest"));
    QVERIFY(!page->Editor()->Form()->btnOk->isVisible());
    QVERIFY(page->AddButton()->isEnabled());
    QCOMPARE(SqliteNumber(Db(), "SELECT COUNT(*) FROM ACS_HOLIDAY"), 2);
}

// The class with Q_OBJECT is declared in this .cpp, so its moc output has to be included after it;
// without that the meta-object code is not built and linking fails.
QTEST_MAIN(TestHolidayListWidget)
#include "tst_holidaylistwidget.moc"

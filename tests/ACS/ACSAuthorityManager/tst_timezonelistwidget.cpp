// The time-zone page against simulated controllers: one controller whose time zones the authority download
// writes, and one gate-lane (ASG) device, which gets special-day zones straight from the page and answers
// through the SDK's device-configuration module.
#include <sqlite3.h>

#include <QMutex>
#include <QtTest>

#include <memory>

#include "ACS/ACSAuthorityManager/acsstandarditemmodel.h"
#include "ACS/ACSAuthorityManager/acstableoperateitemwidget.h"
#include "ACS/ACSAuthorityManager/rightmanageranalyse.h"
#include "ACS/ACSAuthorityManager/timezonelistwidget.h"
#include "ACS/ACSAuthorityManager/timezonespecialdaywidget.h"
#include "ACS/ACSAuthorityManager/timezonetimeinputdlg.h"
#include "ACS/ACSAuthorityManager/timezonewidget.h"
#include "View/Common/pixmapbuttonex.h"
#include "facetta/lximppushbutton.h"
#include "facetta/lxlineeditex.h"
#include "lxgui/lxbaseview.h"
#include "lxgui/lxcheckbox.h"
#include "lxgui/lxcombobox.h"
#include "lxgui/lxtimeedit.h"
#include "lxgui/lxpushbutton.h"
#include "meridlogic/idevicemanager.h"
#include "meridmodel/acstreemodelexpand.h"
#include "meridmodel/acsuserdatamanager.h"
#include "orbsdk/iorbsdkentity.h"
#include "orbsdk/iorbsdkmodules.h"
#include "orbsdk/orbsdkacsconfig.h"
#include "sim/simsite.h"
#include "qtalclientapp.h"
#include "support/acsreadersite.h"
#include "support/checkboxclick.h"
#include "support/headerboxclick.h"
#include "support/itemcheckclick.h"
#include "support/korvanetestenv.h"
#include "support/mondayzone.h"
#include "support/productlook.h"
#include "support/sqlitenumber.h"

namespace {

// The names are looked up with the enum below, so both have to keep the same order.
const char* const kNames[] = {"Office Doors", "Gate Lanes"};
enum { kHall, kLanes };

// The answer queued for the question before a deletion; with it the tests expect the deletion to
// go ahead.
constexpr int kConfirm = 0x400;

// The time-zone sends the module answered, as (device, zone id, enable, door count).
struct SentZones
{
    struct Sent
    {
        qint64 device;
        int zone;
        int enable;
        int doors;
    };
    // Guards the list between the callback, which adds to it, and the test, which counts and
    // takes.
    QMutex lock;
    QList<Sent> sent;

    // Registered as a plain function, so it gets its object through the user pointer. Messages of
    // another type or with another content are passed over, and the return value is 0 in every
    // case.
    static int OnMessage(int, OrbSdk::ORBSDKCBMessage* message, void* user)
    {
        auto* answer = dynamic_cast<OrbSdk::ORBSDKDevConfigMsg*>(message);
        if (!answer || message->nMsgType != OrbSdk::ORBSDK_MSG_DEVCONFIG_ACS_TIMEZONE)
            return 0;
        const auto* zone = dynamic_cast<const OrbSdk::DevSetACSTimeZone*>(answer->pConfig);
        if (!zone)
            return 0;
        auto* self = static_cast<SentZones*>(user);
        QMutexLocker locker(&self->lock);
        // Numbers are copied out here, so the list holds nothing that points into the message once
        // the callback has returned.
        self->sent.append({answer->DeviceId(), zone->nTimeZoneID, zone->nEnable, zone->nDoorCount});
        return 0;
    }
    int Count()
    {
        QMutexLocker locker(&lock);
        return sent.size();
    }
    // Hands over what was collected and leaves the list empty, so it also serves to forget earlier
    // answers. The returned list is built before the lock is released.
    QList<Sent> Take()
    {
        QMutexLocker locker(&lock);
        return std::move(sent);
    }
};

// Reads the names from the page's model, row by row, so the result shows the order of the list as
// well as its content.
QStringList ListedNames(const TimeZoneListWidget& page)
{
    QStringList names;
    for (int row = 0; row < page.Model()->rowCount(); ++row)
        names << page.Model()->index(row, TimeZoneListWidget::ColName).data().toString();
    return names;
}

} // namespace

class TestTimeZoneListWidget : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void generatedNamesFillGaps_data();
    void generatedNamesFillGaps();
    void emptyPageBrowses();
    void saveRefusesAnotherZonesName();
    void addStopsAt128();
    void newSpecialZoneGoesToGateLanesOnce();
    void modifyDownloadsOnlyZoneInUse_data();
    void modifyDownloadsOnlyZoneInUse();
    void rowButtonTypesSectionsIntoDays();
    void deleteRefusedWhileInUse();
    void batchDeleteStopsAtRefusal();
    void headerBoxTicksEveryZone();
    void specialZoneLeavesEachLaneDoor();

private:
    sqlite3* Db() const { return TalClientApp().m_pACSUserDataManager->GetSqliteHandle(); }
    void Exec(const QByteArray& sql) { QVERIFY(SqliteExec(Db(), sql)); }
    // Takes one of the enum values above, not a channel or device id.
    qint64 Id(int device) const { return m_site->Device(kNames[device]); }
    MessageBoxAnswerer& Boxes() { return m_site->Env().Boxes(); }
    RightManagerAnalyse* Rights() const { return m_site->Rights(); }
    std::unique_ptr<TimeZoneListWidget> NewPage();
    void StoreWeekZones(const QStringList& names);
    void Tick(TimeZoneListWidget& page, int row);
    void SetRefusing(int device, bool refusing);
    int LaneDoors() const;

    std::unique_ptr<AcsReaderSite> m_site;
    ACSServices m_services;
    // The callback holds a raw pointer to this member, so it has to stay registered no longer than
    // the test object lives.
    SentZones m_sent;
};

void TestTimeZoneListWidget::initTestCase()
{
    m_site.reset(new AcsReaderSite({kNames[kHall], kNames[kLanes]}));
    QVERIFY(m_site->Ready());
    // Makes sure that the lanes count as an ASG device. Otherwise the page would have no device to
    // send special-day zones to and the tests would wait in vain.
    QVERIFY(m_site->Expand()->IsAsg(Id(kLanes)));
    Rights()->InitDatabase(Db());
    // The services are copied from the site and then completed with the configuration module, and
    // NewPage hands this copy to the pages.
    m_services = m_site->Services();
    m_services.sdkDevConfig =
        dynamic_cast<OrbSdk::IORBSDKDevConfig*>(m_site->Entity()->GetModule(OrbSdk::ORBSDK_MODULE_DEVCONFIG));
    QVERIFY(m_services.sdkDevConfig);
    m_services.sdkDevConfig->RegisterCallback(&SentZones::OnMessage, &m_sent);
}

void TestTimeZoneListWidget::cleanupTestCase()
{
    // Has to come before the site goes, because the module is reached through the site's entity.
    // The function and user pointer are the same pair as at registration.
    m_services.sdkDevConfig->UnregisterCallback(&SentZones::OnMessage, &m_sent);
    m_site.reset();
}

void TestTimeZoneListWidget::init()
{
    // The special-zone tests look into the simulated device for a zone id, so a zone left there by
    // an earlier test has to go first.
    QVERIFY(m_site->Site()->WriteAccessRule(AlarmSite::Serial(kNames[kLanes]), [](Sim::SimAuthority& kept) {
        kept.asgTimeZones.clear();
        return true;
    }));
    // Leaves one holiday group, which is enabled, so the special-day editor has exactly one to
    // offer. Zones and their device references start empty.
    Exec("DELETE FROM ACS_HOLIDAY; DELETE FROM ACS_TIME_GROUP; DELETE FROM ACS_TIME; DELETE FROM ACS_DEVICE_TIMEGROUP;"
         "INSERT INTO ACS_HOLIDAY (HolidayID, HolidayName, HolidayStartDate, HolidayEndDate, SpecialDayGroupEnable) "
         "VALUES (2, 'New Year', '2027-01-01', '2027-01-02', 1)");
    // The tables were changed by direct SQL, so the manager has to read them again before a page
    // asks it for zones.
    Rights()->LoadTimeZones();
    // Throws away answers that came in after the previous test had finished counting.
    m_sent.Take();
    Boxes().Clear();
}

void TestTimeZoneListWidget::cleanup()
{
    // Runs after a failed test too, so the refusing controller of one test can't spoil the next.
    // The simulated device is put back online, and the wait makes sure that the logic has noticed
    // it.
    SetRefusing(kHall, false);
    m_site->Site()->SetOnline(AlarmSite::Serial(kNames[kHall]), true);
    QTRY_VERIFY(AlarmSite::Logic()->IsDeviceOnline(Id(kHall)));
}

std::unique_ptr<TimeZoneListWidget> TestTimeZoneListWidget::NewPage()
{
    // A page lists the zones that were stored before it was built, so the tests fill the database
    // first. It is shown at a fixed size so that the mouse clicks find their buttons.
    std::unique_ptr<TimeZoneListWidget> page(new TimeZoneListWidget(m_services));
    page->resize(1107, 700);
    page->show();
    return page;
}

// Stores the zones under the ids 10, 11, 12 and so on in the order given. Later tests count on
// this: the zone at row n has the id 10 + n.
void TestTimeZoneListWidget::StoreWeekZones(const QStringList& names)
{
    uint32_t id = 10;
    for (const QString& name : names)
        QCOMPARE(Rights()->AddTimeZone(MondayZone(id++, name)), 0);
}

void TestTimeZoneListWidget::SetRefusing(int device, bool refusing)
{
    Sim::SimAuthorityFaults faults;
    // In the refusing state the device goes offline after 0 calls, so the very first one fails; -1
    // turns the fault off.
    faults.offlineAfterCalls = refusing ? 0 : -1;
    QVERIFY(m_site->Site()->SetAuthorityFaults(AlarmSite::Serial(kNames[device]), faults));
}

// Counts the door channels of the lane device, the number that a send for the whole device has to
// name and a removal door by door has to repeat.
int TestTimeZoneListWidget::LaneDoors() const
{
    std::vector<int64_t> channels;
    m_services.deviceManager->GetDeviceChannels(Id(kLanes), channels);
    int doors = 0;
    for (int64_t id : channels) {
        MeridLogic::ChannelRecord channel;
        // A channel whose record can't be read is not counted.
        if (m_services.deviceManager->GetChannel(id, channel) == 0 && channel.m_kind == MeridLogic::ChannelDoor)
            ++doors;
    }
    return doors;
}

// Ticks the box by a click as a user would, then checks the model, so a click that missed fails
// here and not later in the test.
void TestTimeZoneListWidget::Tick(TimeZoneListWidget& page, int row)
{
    ClickItemCheck(page.Table(), page.Model()->index(row, TimeZoneListWidget::ColCheck));
    QCOMPARE(page.Model()->item(row, TimeZoneListWidget::ColCheck)->checkState(), Qt::Checked);
}

void TestTimeZoneListWidget::generatedNamesFillGaps_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QString>("generated");
    // The first free number is used and not the highest plus one: with 1 and 3 taken the new zone
    // gets 2.
    QTest::newRow("1 and 3 taken") << QStringList{"TimeZone 1", "TimeZone 3"} << "TimeZone 2";
    // Names are compared with upper and lower case kept apart, so "timezone 1" leaves "TimeZone 1"
    // free.
    QTest::newRow("renamed does not block") << QStringList{"Office hours", "timezone 1"} << "TimeZone 1";
}

void TestTimeZoneListWidget::generatedNamesFillGaps()
{
    QFETCH(QStringList, names);
    QFETCH(QString, generated);
    StoreWeekZones(names);
    auto page = NewPage();
    QCOMPARE(ListedNames(*page), names);
    QTest::mouseClick(page->AddButton(), Qt::LeftButton);
    QCOMPARE(page->WeekEditor()->NameEdit()->text(), generated);
    QCOMPARE(page->Mode(), int(Nexa::OperatorAdd));
    // While a zone is being added the list and the Add button are locked, so no other row can be
    // opened over the unsaved one.
    QVERIFY(!page->Table()->isEnabled());
    QVERIFY(!page->AddButton()->isEnabled());
    // The buttons that choose the kind of zone take the place of the details label while adding.
    QVERIFY(page->NormalButton()->isVisible());
    QVERIFY(!page->DetailsLabel()->isVisible());
    // Cancel goes back to the first zone, nothing stored.
    QTest::mouseClick(page->WeekEditor()->CancelButton(), Qt::LeftButton);
    QCOMPARE(page->Mode(), int(Nexa::OperatorNone));
    QVERIFY(!page->NormalButton()->isVisible());
    QVERIFY(page->AddButton()->isEnabled());
    // The generated name was only shown in the editor: the table still has as many rows as were
    // stored at the start.
    QCOMPARE(SqliteNumber(Db(), "SELECT COUNT(*) FROM ACS_TIME_GROUP"), names.size());
}

void TestTimeZoneListWidget::emptyPageBrowses()
{
    auto page = NewPage();
    QCOMPARE(page->CurrentRow(), -1);
    QVERIFY(!page->WeekEditor()->isVisible());
    QVERIFY(!page->SpecialEditor()->isVisible());
    QVERIFY(page->Table()->isEnabled());
    QVERIFY(page->AddButton()->isEnabled());
    // Delete stays enabled on an empty list, and the click below gets a message instead of a
    // question.
    QVERIFY(page->DeleteButton()->isEnabled());
    QTest::mouseClick(page->DeleteButton(), Qt::LeftButton);
    QCOMPARE(Boxes().LastText(), QStringLiteral("Be true select one time zone"));
}

void TestTimeZoneListWidget::saveRefusesAnotherZonesName()
{
    StoreWeekZones({"Day", "Night"});
    auto page = NewPage();
    // Opens row 1, "Night", which has the id 11; the saves below carry the same id.
    page->SetTimeZoneData(1, Nexa::OperatorModify);
    QCOMPARE(page->SaveTimeZone(MondayZone(11, "Day"), Nexa::OperatorModify), -1);
    QCOMPARE(Boxes().LastText(), QStringLiteral("TimeZone name can't be repeat"));
    // After the refusal the page is still editing, so the operator can correct the name.
    QCOMPARE(page->Mode(), int(Nexa::OperatorModify));
    // Its own name is no repeat.
    QCOMPARE(page->SaveTimeZone(MondayZone(11, "Night"), Nexa::OperatorModify), 0);
    // The one box is that of the first save, so the second raised none. It would have if the zone
    // had been compared with itself.
    QCOMPARE(Boxes().Shown().size(), 1);
    QCOMPARE(page->Mode(), int(Nexa::OperatorNone));
}

void TestTimeZoneListWidget::addStopsAt128()
{
    QStringList names;
    // Fills the list right up to the page's own limit, so the next zone is the first one too many.
    for (int i = 0; i < TimeZoneListWidget::kMaxTimeZones; ++i)
        names << QStringLiteral("Zone %1").arg(i);
    StoreWeekZones(names);
    auto page = NewPage();
    QTest::mouseClick(page->AddButton(), Qt::LeftButton);
    QCOMPARE(Boxes().LastText(), QStringLiteral("The max count of timezone is 128!"));
    QCOMPARE(page->Mode(), int(Nexa::OperatorNone));
}

void TestTimeZoneListWidget::newSpecialZoneGoesToGateLanesOnce()
{
    auto page = NewPage();
    // A new week zone stays in the database.
    QTest::mouseClick(page->AddButton(), Qt::LeftButton);
    // Picks the week kind, whose editor then saves the zone under its generated name.
    QTest::mouseClick(page->NormalButton(), Qt::LeftButton);
    QTest::mouseClick(page->WeekEditor()->SaveButton(), Qt::LeftButton);
    QCOMPARE(ListedNames(*page), QStringList{"TimeZone 1"});
    // The newest zone is the last in the list, so its id is taken now, before another is added
    // behind it.
    const uint32_t weekId = page->TimeZones().back().TimeZoneID;

    QTest::mouseClick(page->AddButton(), Qt::LeftButton);
    QTest::mouseClick(page->SpecialButton(), Qt::LeftButton);
    QVERIFY(page->SpecialEditor()->isVisible());
    QCOMPARE(page->SpecialEditor()->HolidayCombo()->currentText(), QStringLiteral("New Year"));
    QTest::mouseClick(page->SpecialEditor()->SaveButton(), Qt::LeftButton);
    QCOMPARE(ListedNames(*page), (QStringList{"TimeZone 1", "TimeZone 2"}));
    // Copied on purpose: the save below changes the page's list, and the checks after it still
    // need the zone as it was sent.
    const Nexa::AcsTimeZone_t special = page->TimeZones().back();
    QCOMPARE(special.TimeZoneType, 1);
    // Before the lane answers, the page goes on to save the week zone: the answer still counts the zone
    // that was sent.
    QCOMPARE(page->SaveTimeZone(MondayZone(weekId, "Renamed"), Nexa::OperatorModify), 0);

    // The answer comes in while the event loop runs. Exactly one is expected: neither the week
    // zone nor its renaming may be sent to the lanes.
    QTRY_COMPARE(m_sent.Count(), 1);
    const auto sent = m_sent.Take();
    QCOMPARE(sent[0].device, Id(kLanes));
    QCOMPARE(sent[0].zone, int(special.TimeZoneID));
    QCOMPARE(sent[0].enable, 1);
    // One message covers the whole device, so it names all of its doors at once.
    QCOMPARE(sent[0].doors, LaneDoors());
    // The reference is recorded once the page has handled the lane's answer, so this has to be
    // waited for as well.
    QTRY_COMPARE(Rights()->IsTimeZoneInUse(special.TimeZoneID), 1);
    QCOMPARE(Rights()->IsTimeZoneInUse(weekId), 0);
    Sim::DeviceRecord record;
    AlarmSite::FindSiteDevice(kNames[kLanes], &record);
    QVERIFY(record.authority.asgTimeZones.count(int32_t(special.TimeZoneID)));
    // The lane stores index 1 for the holiday whose HolidayID is 2, so the two numbers must not be
    // taken for one another.
    QCOMPARE(record.authority.asgTimeZones.at(int32_t(special.TimeZoneID)).holidayIndex, 1);
}

void TestTimeZoneListWidget::modifyDownloadsOnlyZoneInUse_data()
{
    QTest::addColumn<bool>("inUse");
    QTest::addColumn<bool>("hallRefuses");
    QTest::addColumn<bool>("saved");
    // The controller would refuse here, and the save still succeeds, which proves that no download
    // was tried for a zone that no device uses.
    QTest::newRow("unused, no download") << false << true << true;
    QTest::newRow("in use, downloaded") << true << false << true;
    QTest::newRow("in use, download fails") << true << true << false;
}

void TestTimeZoneListWidget::modifyDownloadsOnlyZoneInUse()
{
    QFETCH(bool, inUse);
    QFETCH(bool, hallRefuses);
    QFETCH(bool, saved);
    StoreWeekZones({"Day"});
    // The reference marks the zone with id 10 as held by the controller, which makes the save
    // download it; a negative result means failure.
    if (inUse)
        QVERIFY(Rights()->AddDeviceTimeZoneRef(10, Id(kHall)) >= 0);
    SetRefusing(kHall, hallRefuses);
    auto page = NewPage();
    auto* cell = static_cast<ACSTableOperateItemWidget*>(page->OperationCell(0));
    QTest::mouseClick(cell->GetOperateButton(ACSTableOperateItemWidget::BtnEdit), Qt::LeftButton);
    QCOMPARE(page->Mode(), int(Nexa::OperatorModify));
    // The save depends on the download: if the controller refuses, it returns -1 and the zone
    // keeps its old name both in the table and in the list.
    QCOMPARE(page->SaveTimeZone(MondayZone(10, "Evening"), Nexa::OperatorModify), saved ? 0 : -1);
    QCOMPARE(SqliteNumber(Db(), "SELECT COUNT(*) FROM ACS_TIME_GROUP WHERE TimeZoneName = 'Evening'"), saved ? 1 : 0);
    QCOMPARE(ListedNames(*page), QStringList{saved ? "Evening" : "Day"});
    if (!saved) {
        QCOMPARE(Boxes().LastText(), QStringLiteral("Time zone save failure!"));
        // The page goes on editing after the failure, so Add stays locked.
        QVERIFY(!page->AddButton()->isEnabled());
    }
}

void TestTimeZoneListWidget::rowButtonTypesSectionsIntoDays()
{
    StoreWeekZones({"Day"});
    auto page = NewPage();
    auto* cell = static_cast<ACSTableOperateItemWidget*>(page->OperationCell(0));
    QTest::mouseClick(cell->GetOperateButton(ACSTableOperateItemWidget::BtnEdit), Qt::LeftButton);
    TimeZoneWidget* editor = page->WeekEditor();
    QString shownFirst;
    // Set up before the click, because the click on the row button does not return until the
    // dialog is closed. For the same reason the reference to shownFirst is still valid when the
    // timer fires.
    QTimer::singleShot(0, [&shownFirst] {
        auto* dlg = qobject_cast<TimeZoneTimeInputDlg*>(QApplication::activeModalWidget());
        QVERIFY(dlg);
        shownFirst = dlg->tmBegin_1->text() + QLatin1Char('-') + dlg->tmEnd_1->text();
        dlg->tmBegin_2->setTime(QTime(19, 0));
        dlg->tmEnd_2->setTime(QTime(20, 0));
        // The dialog was opened for day 1, so ticking Wednesday makes the sections apply to days 1
        // and 3.
        ClickCheckBox(dlg->chkWed);
        QTest::mouseClick(dlg->GetButton(LXGUI::LXCustomDialog::Ok), Qt::LeftButton);
    });
    QTest::mouseClick(editor->RowButton(1), Qt::LeftButton);
    QCOMPARE(shownFirst, QStringLiteral("08:00-18:00"));
    // The stored period of 8:00 to 18:00 is 480 to 1080 minutes, and the typed one of 19:00 to
    // 20:00 is 1140 to 1200.
    const TimePeriodList typed{TimePeriod(480, 1080), TimePeriod(1140, 1200)};
    QCOMPARE(editor->Periods(1), typed);
    QCOMPARE(editor->Periods(3), typed);
    QTest::mouseClick(editor->SaveButton(), Qt::LeftButton);
    QCOMPARE(page->Mode(), int(Nexa::OperatorNone));
    // In the database the times stand in separate hour columns per section, so the typed period is
    // looked for as hours 19 and 20. One row for each of the two days makes 2.
    QCOMPARE(SqliteNumber(Db(), "SELECT COUNT(*) FROM ACS_TIME WHERE TimeZoneID = 10 AND WeekIndex IN (1, 3) "
                                "AND Time2_StartHour = 19 AND Time2_EndHour = 20"),
             2);
}

void TestTimeZoneListWidget::deleteRefusedWhileInUse()
{
    StoreWeekZones({"Day", "Night"});
    // Row 0, "Day", has the id 10 and is now held by the controller, while "Night" is free.
    QVERIFY(Rights()->AddDeviceTimeZoneRef(10, Id(kHall)) >= 0);
    auto page = NewPage();
    auto* cell = static_cast<ACSTableOperateItemWidget*>(page->OperationCell(0));
    QTest::mouseClick(cell->GetOperateButton(ACSTableOperateItemWidget::BtnDelete), Qt::LeftButton);
    // The refusal comes without a question first, which is why no answer is queued for this click.
    QCOMPARE(Boxes().LastText(), QStringLiteral("TimeZone is used, can't be delete!"));
    QCOMPARE(ListedNames(*page), (QStringList{"Day", "Night"}));

    cell = static_cast<ACSTableOperateItemWidget*>(page->OperationCell(1));
    // The question opens and is answered within the click, so the answer has to be waiting
    // already.
    Boxes().QueueAnswer(kConfirm);
    QTest::mouseClick(cell->GetOperateButton(ACSTableOperateItemWidget::BtnDelete), Qt::LeftButton);
    QCOMPARE(Boxes().LastText(), QStringLiteral("Are you sure to delete this timezone?"));
    QCOMPARE(ListedNames(*page), QStringList{"Day"});
    QCOMPARE(SqliteNumber(Db(), "SELECT COUNT(*) FROM ACS_TIME_GROUP"), 1);
}

void TestTimeZoneListWidget::batchDeleteStopsAtRefusal()
{
    StoreWeekZones({"Z0", "Z1", "Z2", "Z3", "Z4", "Z5"});
    // Z3 holds a live slot: the database refuses it.
    QVERIFY(Rights()->AddDeviceTimeZoneRef(13, Id(kHall)) >= 0);
    auto page = NewPage();
    // Ticks a free zone above the one in use, that zone itself and a free one below it, so the
    // result tells in which order the page deletes.
    for (int row : {1, 3, 5})
        Tick(*page, row);
    Boxes().QueueAnswer(kConfirm);
    QTest::mouseClick(page->DeleteButton(), Qt::LeftButton);
    QCOMPARE(Boxes().LastText(), QStringLiteral("The timezone in use,cannot delete!"));
    // Deletion runs from the bottom up and stops at the first refusal: Z5 goes, Z3 is refused, and
    // Z1 stays although it was ticked and free. What was deleted before the refusal is not brought
    // back.
    QCOMPARE(ListedNames(*page), (QStringList{"Z0", "Z1", "Z2", "Z3", "Z4"}));
    QCOMPARE(page->Mode(), int(Nexa::OperatorNone));
}

void TestTimeZoneListWidget::headerBoxTicksEveryZone()
{
    StoreWeekZones({"Z0", "Z1", "Z2"});
    auto page = NewPage();
    // Reads the state of the header box from the model, so it can be compared with the ticks of
    // the rows.
    auto headerState = [&] {
        return page->Model()->headerData(TimeZoneListWidget::ColCheck, Qt::Horizontal, Qt::CheckStateRole).toInt();
    };
    QVERIFY(ClickHeaderBox(page->Table()));
    QCOMPARE(page->Model()->CheckedRows(TimeZoneListWidget::ColCheck), (QList<int>{0, 1, 2}));
    QCOMPARE(headerState(), int(Qt::Checked));
    QVERIFY(!page->styleSheet().isEmpty());   // the skin has the page's own sheet
    {
        // The look lives in a block of its own, so it is there for the picture and gone before the
        // clicks that follow.
        const ProductLook look;
        QVERIFY(look.Applied());
        page->grab().save(KorvaneTestEnv::ArtefactDir() + QStringLiteral("/timezone-list-all-ticked.png"));
    }
    // A row unticked by hand unticks the box; its next click ticks every row again.
    ClickItemCheck(page->Table(), page->Table()->model()->index(1, TimeZoneListWidget::ColCheck));
    QCOMPARE(page->Model()->CheckedRows(TimeZoneListWidget::ColCheck), (QList<int>{0, 2}));
    // With two of three rows ticked the box is unticked; there is no state in between.
    QCOMPARE(headerState(), int(Qt::Unchecked));
    QVERIFY(ClickHeaderBox(page->Table()));
    QCOMPARE(page->Model()->CheckedRows(TimeZoneListWidget::ColCheck), (QList<int>{0, 1, 2}));
    QCOMPARE(headerState(), int(Qt::Checked));
    // With every row ticked the next click clears them all, so the box has to be clicked once more
    // before the deletion.
    QVERIFY(ClickHeaderBox(page->Table()));
    QVERIFY(page->Model()->CheckedRows(TimeZoneListWidget::ColCheck).isEmpty());
    QCOMPARE(headerState(), int(Qt::Unchecked));

    QVERIFY(ClickHeaderBox(page->Table()));
    Boxes().QueueAnswer(kConfirm);
    QTest::mouseClick(page->DeleteButton(), Qt::LeftButton);
    QCOMPARE(Boxes().LastText(), QStringLiteral("Are you sure to delete the selected time zone?"));
    QVERIFY(ListedNames(*page).isEmpty());
    QCOMPARE(SqliteNumber(Db(), "SELECT COUNT(*) FROM ACS_TIME_GROUP"), 0);
    // With the last rows gone the header box has to drop its tick, or an empty list would look
    // fully selected.
    QCOMPARE(headerState(), int(Qt::Unchecked));
}

void TestTimeZoneListWidget::specialZoneLeavesEachLaneDoor()
{
    auto page = NewPage();
    QTest::mouseClick(page->AddButton(), Qt::LeftButton);
    QTest::mouseClick(page->SpecialButton(), Qt::LeftButton);
    QTest::mouseClick(page->SpecialEditor()->SaveButton(), Qt::LeftButton);
    const uint32_t id = page->TimeZones().back().TimeZoneID;
    // Waits until the lane's answer has been handled, so that the deletion below starts from a
    // zone that is in use.
    QTRY_COMPARE(Rights()->IsTimeZoneInUse(id), 1);
    // Drops the answer to the first send, so the count further down holds those of the deletion
    // alone.
    m_sent.Take();

    auto* cell = static_cast<ACSTableOperateItemWidget*>(page->OperationCell(0));
    Boxes().QueueAnswer(kConfirm);
    // A special-day zone can be deleted while it is in use, unlike the week zone in
    // deleteRefusedWhileInUse: the page takes it off the lanes.
    QTest::mouseClick(cell->GetOperateButton(ACSTableOperateItemWidget::BtnDelete), Qt::LeftButton);
    QCOMPARE(Boxes().LastText(), QStringLiteral("Are you sure to delete this timezone?"));
    QVERIFY(ListedNames(*page).isEmpty());
    QCOMPARE(SqliteNumber(Db(), "SELECT COUNT(*) FROM ACS_TIME_GROUP"), 0);
    // Adding took one message for the whole device, but removing takes one per door, each with
    // enable 0 and a door count of 0.
    QTRY_COMPARE(m_sent.Count(), LaneDoors());
    for (const auto& sent : m_sent.Take()) {
        QCOMPARE(sent.device, Id(kLanes));
        QCOMPARE(sent.enable, 0);
        QCOMPARE(sent.doors, 0);
    }
    Sim::DeviceRecord record;
    AlarmSite::FindSiteDevice(kNames[kLanes], &record);
    // The simulated device must have dropped the zone as well, not merely answered the messages.
    QVERIFY(!record.authority.asgTimeZones.count(int32_t(id)));
}

QTEST_MAIN(TestTimeZoneListWidget)
#include "tst_timezonelistwidget.moc"

// The door dialog's exchange with a simulated controller: the door's record read and shown, collected back
// with the time zones' slots on the controller, written, and the authority database brought in line.
#include <sqlite3.h>

#include <QAbstractItemView>
#include <QElapsedTimer>
#include <QPushButton>
#include <QtTest>

#include <functional>
#include <memory>

#include "support/comboitemclick.h"
#include "ACS/ACSAuthorityManager/acsdoorsetparameter.h"
#include "ACS/ACSAuthorityManager/acsdoorsetparameterform.h"
#include "ACS/ACSAuthorityManager/rightmanageranalyse.h"
#include "View/Common/waitingwidget.h"
#include "facetta/lxlineeditex.h"
#include "facetta/vocombobox.h"
#include "lxgui/lxcombobox.h"
#include "lxgui/lxspinbox.h"
#include "meridmodel/acsreaderinfo.h"
#include "meridmodel/acsuserdatamanager.h"
#include "netsdk/qxnetsdk.h"
#include "orbsdk/iorbsdkentity.h"
#include "orbsdk/iorbsdkmodules.h"
#include "orbsdk/orbsdkacsconfig.h"
#include "qtalclientapp.h"
#include "sim/simsite.h"
#include "meridmodel/acstreemodelexpand.h"
#include "support/acsreadersite.h"
#include "support/keptconfig.h"
#include "support/korvanetestenv.h"
#include "support/mondayzone.h"
#include "support/sqlitenumber.h"

namespace {

// Runs the door settings dialog against simulated controllers and checks three places after each
// step: the record on the controller, the slot table in the database and what the operator is
// told. A door record names time zones by slot, counted from 0 on the controller and from 1 in the
// database, so much of the checking is about that mapping and about use counts. Controller
// behaviour and database rows are prepared first, then the dialog is opened, which reads the
// record, then edited and confirmed. One site serves the whole run; each test starts from emptied
// zone tables and controller records.
const char kOffice[] = "Office Doors";
const char kPek[] = "Pek Doors";

// Week zones of every case: 5 holds slot 5 on the office controller where a case says so, 6 and 40 none.
constexpr uint32_t kZoneFive = 5;
constexpr uint32_t kZoneSix = 6;
constexpr uint32_t kZoneForty = 40;
// Slots a case fills with zones of other settings (ids from 1000), from slot 1 on.
constexpr uint32_t kForeignZones = 1000;
// What the cases of an unanswered read or write wait: the dialog's own twenty seconds, shortened, as the
// waiting is the same whatever its length.
constexpr int kShortWaitSeconds = 2;

// The outcome decides how far edgeCases goes: ReadTypeThree ends before any editing, Refused after
// the first OK, and WriteRefusedOnce adds a failed OK before joining the checks of Written.
enum class Outcome {
    Written,           // OK writes the record and closes the dialog
    Refused,           // the collection refuses with the 128 message: nothing sent
    ReadTypeThree,     // a reply of another configuration type ends the read: nothing shown
    WriteRefusedOnce,  // the controller refuses the first write; OK again writes
};

using Form = AcsDoorSetParameterForm;

struct ExchangeCase
{
    const char* name;
    const char* device;
    // Changes the controller's record before the dialog reads it; null leaves the record as init
    // left it.
    std::function<void(Sim::SimDoorConfig&)> preset;
    int foreignSlots;                                  // slots 1..n used by other settings
    bool zoneFiveOnSlotFive;
    std::function<void(Form&)> shown;                  // what the dialog shows once read
    std::function<void(Form&)> edit;                   // the operator's choices before OK
    Outcome outcome;
    // Called without a null check for Written and WriteRefusedOnce, so those cases must supply it.
    // The other two outcomes return earlier and may pass null.
    std::function<void(const Sim::SimDoorConfig&, const QString& pending)> written;
};

// Declared ahead because the lambdas in the table below already call it.
void ChooseZone(QComboBox* box, uint32_t zone);

const ExchangeCase kCases[] = {
    {"hold 2500 ms shows 2 s, writes 2000 ms", kOffice, [](Sim::SimDoorConfig& d) { d.unlockHoldMs = 2500; }, 0,
     false, [](Form& f) { QCOMPARE(f.spinHolderTime->value(), 2); }, nullptr, Outcome::Written,
     [](const Sim::SimDoorConfig& d, const QString&) { QCOMPARE(d.unlockHoldMs, 2000); }},
    {"holiday 255 shows Unopened", kOffice, [](Sim::SimDoorConfig& d) { d.holidayZone = 255; }, 0, false,
     [](Form& f) {
         // 255 in a record stands for no zone and maps to the first item; saving it untouched must
         // give 255 again, not 0.
         QCOMPARE(f.cmbHolidayTimeGroup->currentIndex(), 0);
         QCOMPARE(f.cmbHolidayTimeGroup->currentText(), QStringLiteral("Unopened"));
     },
     nullptr, Outcome::Written, [](const Sim::SimDoorConfig& d, const QString&) { QCOMPARE(d.holidayZone, 255); }},
    {"unknown holiday index kept", kOffice, [](Sim::SimDoorConfig& d) { d.holidayZone = 40; }, 0, true,
     [](Form& f) {
         // Index 40 means slot 41, which no zone holds here, so no item can be selected. The
         // number still has to survive a save the operator did not touch.
         QCOMPARE(f.cmbHolidayTimeGroup->currentIndex(), -1);
         QCOMPARE(f.cmbHolidayTimeGroup->currentText(), QStringLiteral("Unknown"));
     },
     nullptr, Outcome::Written, [](const Sim::SimDoorConfig& d, const QString&) { QCOMPARE(d.holidayZone, 40); }},
    {"no holiday support kept", kPek, [](Sim::SimDoorConfig& d) { d.holidayZone = 7; }, 0, false,
     [](Form& f) {
         // The box is disabled on this controller, yet the 7 already in its record must be written
         // back rather than replaced by 255.
         QVERIFY(!f.cmbHolidayTimeGroup->isEnabled());
         QCOMPARE(f.cmbHolidayTimeGroup->currentText(), QStringLiteral("Not Support"));
     },
     nullptr, Outcome::Written, [](const Sim::SimDoorConfig& d, const QString&) { QCOMPARE(d.holidayZone, 7); }},
    {"KeepClose writes no zones", kOffice,
     [](Sim::SimDoorConfig& d) {
         // Index 4 is slot 5, which zone 5 really holds in this case. The boxes are therefore
         // reset because of the door state, not because the zone is unknown.
         d.state = 1;
         d.alwaysOpenZone = 4;
         d.alwaysCloseZone = 4;
     },
     0, true,
     [](Form& f) {
         QCOMPARE(f.cmbDoorStatus->currentData().toInt(), 1);
         for (QComboBox* box : {static_cast<QComboBox*>(f.cmbOpenTimeGroup), static_cast<QComboBox*>(f.cmbCloseTimeGroup)}) {
             QVERIFY(!box->isEnabled());
             QCOMPARE(box->currentIndex(), 0);
         }
     },
     nullptr, Outcome::Written,
     [](const Sim::SimDoorConfig& d, const QString&) {
         // The state goes back as it was read, while both zone fields change from 4 to 255.
         QCOMPARE(d.state, 1);
         QCOMPARE(d.alwaysOpenZone, 255);
         QCOMPARE(d.alwaysCloseZone, 255);
     }},
    {"zone on slot 5 writes 4", kOffice, nullptr, 0, true, nullptr,
     [](Form& f) { ChooseZone(f.cmbOpenTimeGroup, kZoneFive); }, Outcome::Written,
     [](const Sim::SimDoorConfig& d, const QString& pending) {
         // Zone 5 sits on slot 5, and the record counts from 0, hence 4. The pending text pairs
         // zone and slot, so "5,5;" is zone 5 on slot 5.
         QCOMPARE(d.alwaysOpenZone, 4);
         QVERIFY2(pending.contains(QLatin1String("5,5;")), qPrintable(pending));
     }},
    {"new zone after slots 1-7 gets slot 8", kOffice, nullptr, 7, false, nullptr,
     [](Form& f) { ChooseZone(f.cmbOpenTimeGroup, kZoneForty); }, Outcome::Written,
     [](const Sim::SimDoorConfig& d, const QString& pending) {
         // Slots 1 to 7 are taken, so zone 40 gets slot 8: the record carries 7 and the pending
         // text keeps the 1-based 8.
         QCOMPARE(d.alwaysOpenZone, 7);
         QVERIFY2(pending.contains(QLatin1String("40,8;")), qPrintable(pending));
     }},
    {"all 128 slots used refuses", kOffice, nullptr, 128, false, nullptr,
     [](Form& f) { ChooseZone(f.cmbOpenTimeGroup, kZoneForty); }, Outcome::Refused, nullptr},
    {"read reply of type 3 ignored", kOffice, nullptr, 0, false, nullptr, nullptr, Outcome::ReadTypeThree, nullptr},
    {"refused write, OK again writes once", kOffice, nullptr, 7, false, nullptr,
     [](Form& f) { ChooseZone(f.cmbOpenTimeGroup, kZoneForty); }, Outcome::WriteRefusedOnce,
     [](const Sim::SimDoorConfig& d, const QString&) { QCOMPARE(d.alwaysOpenZone, 7); }},
};

// Picks the zone's item the way the operator does: the list opened and its row clicked.
void ChooseZone(QComboBox* box, uint32_t zone)
{
    ClickComboItem(box, zone);
}

} // namespace

// The site, the services and the notice list are shared by the tests. A test may change timeouts,
// controller answers and rows freely, as init and cleanup put them back; a changed door name it
// has to restore itself.
class TestAcsDoorExchange : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void edgeCases_data();
    void edgeCases();
    void unansweredReadGivesUp();
    void aLateAnswerIsRead_data();
    void aLateAnswerIsRead();
    void completionBringsDatabaseInLine();
    void nameFollowsTheWrittenRecord_data();
    void nameFollowsTheWrittenRecord();

private:
    sqlite3* Db() const { return TalClientApp().m_pACSUserDataManager->GetSqliteHandle(); }
    RightManagerAnalyse* Rights() const { return m_site->Rights(); }
    MessageBoxAnswerer& Boxes() { return m_site->Env().Boxes(); }
    qint64 Id(const char* device) const { return m_site->Device(device); }
    void Answer(const char* device, Sim::SimConfigAnswer answer, int delayMs = 0);
    void PresetDoor(const char* device, int door, const std::function<void(Sim::SimDoorConfig&)>& preset);
    Sim::SimDoorConfig DoorOnController(const char* device, int door) const;
    void FillSlots(const char* device, int count);
    // The device's slots in use as "zone/slot/uses", by slot (a slot given back stays as a free row).
    QStringList Slots(const char* device) const;
    std::unique_ptr<AcsDoorSetParameter> Open(const char* device, int door);
    QString DoorName(const char* device, int door) const;
    // A notice about the door, as the dialog names it: "<device>/<door>: <text>".
    QString Told(const char* device, int door, const char* text) const;
    static void PressOk(AcsDoorSetParameter& dialog);

    std::unique_ptr<AcsReaderSite> m_site;
    // Handed to each dialog on construction, so a test that shortens a timeout does so before it
    // opens the dialog.
    AcsDoorSetServices m_services;
    // Filled by the notify callback in order of arrival; comparing the whole list also catches a
    // notice too many.
    QStringList m_notices;
};

void TestAcsDoorExchange::initTestCase()
{
    m_site.reset(new AcsReaderSite({kOffice, kPek}));
    QVERIFY(m_site->Ready());
    // The case without holiday support relies on this controller being of that kind, so it is
    // checked once up front.
    QVERIFY(m_site->Expand()->IsPek(Id(kPek)));
    Rights()->InitDatabase(Db());
    m_services.rightManager = Rights();
    m_services.deviceManager = m_site->Services().deviceManager;
    m_services.treeExpand = m_site->Expand();
    m_services.devConfig =
        dynamic_cast<OrbSdk::IORBSDKDevConfig*>(m_site->Entity()->GetModule(OrbSdk::ORBSDK_MODULE_DEVCONFIG));
    QVERIFY(m_services.devConfig);
    // A failing QCOMPARE returns from this lambda only; the notice is then not recorded and the
    // test is marked as failed.
    m_services.notify = [this](const QString&, const QString& content, int kind) {
        QCOMPARE(kind, 1);
        m_notices << content;
    };
}

void TestAcsDoorExchange::cleanupTestCase()
{
    m_site.reset();
}

void TestAcsDoorExchange::init()
{
    // Zones, device slots, door assignments and holiday masks all go, because use counts left by
    // one test would shift the slots and counts expected by the next.
    QVERIFY(SqliteExec(Db(), "DELETE FROM ACS_TIME_GROUP; DELETE FROM ACS_TIME; DELETE FROM ACS_DEVICE_TIMEGROUP; "
                             "DELETE FROM ACS_DOOR_SET_TIMEGROUP; DELETE FROM ACS_DEVICE_HOLIDAY;"));
    // Loaded after the rows are deleted and before the zones are added, so the manager starts from
    // the emptied tables.
    Rights()->LoadTimeZones();
    for (const uint32_t zone : {kZoneFive, kZoneSix, kZoneForty})
        QCOMPARE(Rights()->AddTimeZone(MondayZone(zone, QStringLiteral("Zone %1").arg(zone))), 0);
    for (const char* device : {kOffice, kPek}) {
        // Door records and stored schedules are dropped on the controller too; otherwise a
        // schedule from an earlier test could satisfy a later check.
        QVERIFY(m_site->Site()->WriteAccessRule(AlarmSite::Serial(device), [](Sim::SimAuthority& kept) {
            kept.doorConfigs.clear();
            kept.configs.erase("AccessTimeSchedule");
            return true;
        }));
    }
    m_notices.clear();
    Boxes().Clear();
}

void TestAcsDoorExchange::cleanup()
{
    // A default-constructed services object supplies the normal timeouts, so the numbers need not
    // be repeated here.
    m_services.readTimeoutSeconds = AcsDoorSetServices().readTimeoutSeconds;
    m_services.writeTimeoutSeconds = AcsDoorSetServices().writeTimeoutSeconds;
    for (const char* device : {kOffice, kPek})
        Answer(device, Sim::SimConfigAnswer::Answer);
}

void TestAcsDoorExchange::Answer(const char* device, Sim::SimConfigAnswer answer, int delayMs)
{
    // Starts from default faults every time, so a call without a delay also removes the delay set
    // by an earlier one.
    Sim::SimAuthorityFaults faults;
    faults.configAnswer = answer;
    faults.configAnswerDelayMs = delayMs;
    QVERIFY(m_site->Site()->SetAuthorityFaults(AlarmSite::Serial(device), faults));
}

void TestAcsDoorExchange::PresetDoor(const char* device, int door,
                                     const std::function<void(Sim::SimDoorConfig&)>& preset)
{
    Sim::SimDoorConfig config;
    // The current record is read first and only then altered, so fields the preset does not
    // mention keep their values.
    QVERIFY(m_site->Site()->DoorConfig(AlarmSite::Serial(device), door, &config));
    preset(config);
    QVERIFY(m_site->Site()->SetDoorConfig(AlarmSite::Serial(device), door, config));
}

Sim::SimDoorConfig TestAcsDoorExchange::DoorOnController(const char* device, int door) const
{
    // QVERIFY cannot be used in a function that returns a value; the caller's comparisons judge
    // the record instead.
    Sim::SimDoorConfig config;
    m_site->Site()->DoorConfig(AlarmSite::Serial(device), door, &config);
    return config;
}

void TestAcsDoorExchange::FillSlots(const char* device, int count)
{
    // The recursive query counts k upwards to make one row per slot. With a count of 7 it adds row
    // ids 501 to 507, zones 1001 to 1007 and slots 1 to 7, each with one use.
    const QByteArray sql = QStringLiteral("WITH RECURSIVE n(k) AS (SELECT 1 UNION ALL SELECT k + 1 FROM n WHERE k < %1) "
                                          "INSERT INTO ACS_DEVICE_TIMEGROUP (DeviceTimeZoneID, TimeZoneID, DeviceID, "
                                          "DeviceTimeZoneSEQ, UseNumber, OperatorType) "
                                          "SELECT 500 + k, %2 + k, %3, k, 1, 1 FROM n")
                               .arg(count)
                               .arg(kForeignZones)
                               .arg(Id(device))
                               .toUtf8();
    QVERIFY(SqliteExec(Db(), sql));
}

QStringList TestAcsDoorExchange::Slots(const char* device) const
{
    // Rows with no uses left are skipped, so a slot that was given back looks the same as one
    // never taken. KID settles the order should two rows share a slot.
    return SqliteRows(Db(), QStringLiteral("SELECT TimeZoneID, DeviceTimeZoneSEQ, UseNumber FROM ACS_DEVICE_TIMEGROUP "
                                           "WHERE DeviceID = %1 AND UseNumber > 0 ORDER BY DeviceTimeZoneSEQ, KID")
                                .arg(Id(device))
                                .toUtf8());
}

std::unique_ptr<AcsDoorSetParameter> TestAcsDoorExchange::Open(const char* device, int door)
{
    std::unique_ptr<AcsDoorSetParameter> dialog(new AcsDoorSetParameter(m_services));
    std::vector<DeviceTimeZone_t> zones;
    Rights()->QueryDeviceTimeZones(zones, Id(device));
    // The zone list goes in before SetDoorInfo, which starts the read and returns only when it has
    // been answered or given up. Callers can therefore check visibility right after Open.
    dialog->SetTimeZoneList(zones, Id(device));
    int64_t channel = -1;
    // Also fills channel, which the dialog needs besides the name.
    const std::string name = Rights()->GetDoorChannelName(Id(device), door, channel);
    dialog->SetDoorInfo(door, channel, QString::fromStdString(name));
    return dialog;
}

QString TestAcsDoorExchange::DoorName(const char* device, int door) const
{
    int64_t channel = -1;
    return QString::fromStdString(Rights()->GetDoorChannelName(Id(device), door, channel));
}

QString TestAcsDoorExchange::Told(const char* device, int door, const char* text) const
{
    return QStringLiteral("%1/%2: %3").arg(QLatin1String(device), DoorName(device, door), QLatin1String(text));
}

void TestAcsDoorExchange::PressOk(AcsDoorSetParameter& dialog)
{
    // The click returns once the write has been answered or has timed out, which is why callers
    // compare notices directly after it. A failed check here leaves only this function, not the
    // test.
    QPushButton* ok = dialog.GetButton(LXGUI::LXCustomDialog::Ok);
    QVERIFY(ok && ok->isEnabled());
    QTest::mouseClick(ok, Qt::LeftButton);
}

void TestAcsDoorExchange::edgeCases_data()
{
    QTest::addColumn<int>("index");
    // Only the position is passed as test data, since the cases hold std::function members that
    // QTest has no column type for.
    for (size_t i = 0; i < sizeof kCases / sizeof kCases[0]; ++i)
        QTest::newRow(kCases[i].name) << int(i);
}

void TestAcsDoorExchange::edgeCases()
{
    QFETCH(int, index);
    const ExchangeCase& c = kCases[index];
    const int door = 0;
    if (c.preset)
        PresetDoor(c.device, door, c.preset);
    FillSlots(c.device, c.foreignSlots);
    // Row id 900 lies above the ids FillSlots can use, which end at 628 for 128 slots.
    if (c.zoneFiveOnSlotFive)
        QVERIFY(SqliteExec(Db(), QStringLiteral("INSERT INTO ACS_DEVICE_TIMEGROUP (DeviceTimeZoneID, TimeZoneID, "
                                                "DeviceID, DeviceTimeZoneSEQ, UseNumber, OperatorType) "
                                                "VALUES (900, %1, %2, 5, 1, 1)")
                                     .arg(kZoneFive)
                                     .arg(Id(c.device))
                                     .toUtf8()));

    if (c.outcome == Outcome::ReadTypeThree) {
        // The controller keeps quiet; the only reply is one of another configuration type.
        Answer(c.device, Sim::SimConfigAnswer::Silent);
        // Built step by step instead of through Open, because the false reply has to be scheduled
        // before SetDoorInfo begins to wait.
        std::unique_ptr<AcsDoorSetParameter> dialog(new AcsDoorSetParameter(m_services));
        std::vector<DeviceTimeZone_t> zones;
        Rights()->QueryDeviceTimeZones(zones, Id(c.device));
        dialog->SetTimeZoneList(zones, Id(c.device));
        int64_t channel = -1;
        const std::string name = Rights()->GetDoorChannelName(Id(c.device), door, channel);
        AcsDoorSetParameter* target = dialog.get();
        const qint64 device = Id(c.device);
        // Fires while SetDoorInfo is waiting. The dialog is the timer's context object, so nothing
        // is emitted if it has been destroyed by then.
        QTimer::singleShot(100, target, [target, device] {
            emit target->sgnGetInfo(3, device, 0, new OrbSdk::DevConfigEx_DoorCfg, 0);
        });
        QElapsedTimer elapsed;
        elapsed.start();
        dialog->SetDoorInfo(door, channel, QString::fromStdString(name));
        // Coming back in under half the read timeout shows that the reply ended the wait and not
        // the clock.
        QVERIFY(elapsed.elapsed() < m_services.readTimeoutSeconds * 1000 / 2);
        QVERIFY(!dialog->isVisible());
        QVERIFY(!dialog->HeldRecord());
        QVERIFY(Boxes().Shown().isEmpty());
        return;
    }

    auto dialog = Open(c.device, door);
    QVERIFY(dialog->isVisible());
    if (c.shown) {
        c.shown(*dialog->Form());
        // A failed comparison inside the case's lambda returns from the lambda alone, so the test
        // has to stop itself here.
        if (QTest::currentTestFailed())
            return;
    }
    if (c.edit) {
        c.edit(*dialog->Form());
        if (QTest::currentTestFailed())
            return;
    }
    // Taken after the edit and before OK, so any difference found later was caused by OK.
    const QStringList slotsBefore = Slots(c.device);
    const Sim::SimDoorConfig before = DoorOnController(c.device, door);

    if (c.outcome == Outcome::Refused) {
        PressOk(*dialog);
        QCOMPARE(Boxes().LastText(), QStringLiteral("The max timezone count of one device is 128!"));
        QVERIFY(dialog->isVisible());
        // Compares the record's bytes with those from before the press, to show that nothing
        // reached the controller.
        QCOMPARE(DoorOnController(c.device, door).otherBytes, before.otherBytes);
        QCOMPARE(Slots(c.device), slotsBefore);
        QVERIFY(m_notices.isEmpty());
        return;
    }
    if (c.outcome == Outcome::WriteRefusedOnce) {
        Answer(c.device, Sim::SimConfigAnswer::Refuse);
        PressOk(*dialog);
        QCOMPARE(m_notices, QStringList{Told(c.device, door, "Set door failed!")});
        QVERIFY(dialog->isVisible());
        QVERIFY(dialog->GetButton(LXGUI::LXCustomDialog::Ok)->isEnabled());
        // The refused write has to give its slot back, or the second OK would count the zone
        // twice.
        QCOMPARE(Slots(c.device), slotsBefore);
        Answer(c.device, Sim::SimConfigAnswer::Answer);
        // Emptied so that the comparison below sees only what the second press reports.
        m_notices.clear();
    }

    PressOk(*dialog);
    QCOMPARE(m_notices, QStringList{Told(c.device, door, "Set door success!")});
    QVERIFY(!dialog->isVisible());
    // The dialog is closed but still owned here, so its pending text can be read.
    c.written(DoorOnController(c.device, door), dialog->PendingSlotText());
    if (c.outcome == Outcome::WriteRefusedOnce) {
        // Two presses, one use of the new zone.
        QVERIFY(Slots(c.device).contains(QStringLiteral("40/8/1")));
        // Exactly one more row than before; had the refused attempt kept its use, the row above
        // would read 40/8/2.
        QCOMPARE(Slots(c.device).size(), slotsBefore.size() + 1);
    }
}

void TestAcsDoorExchange::unansweredReadGivesUp()
{
    m_services.readTimeoutSeconds = kShortWaitSeconds;
    // Silence has to be set before Open, as the read happens inside it.
    Answer(kOffice, Sim::SimConfigAnswer::Silent);
    QElapsedTimer elapsed;
    elapsed.start();
    auto dialog = Open(kOffice, 1);
    // With a wait of 2 seconds the lower bound is 1500 ms; the half second allows for timer
    // tolerance.
    QVERIFY(elapsed.elapsed() >= kShortWaitSeconds * 1000 - 500);
    QCOMPARE(Boxes().LastText(), QStringLiteral("Get door Cfg data failed!"));
    QVERIFY(!dialog->isVisible());
    QVERIFY(!dialog->Waiting()->IsWaiting());

    // The controller answers after all: the door still shows.
    auto* late = new OrbSdk::DevConfigEx_DoorCfg;
    // 7000 ms must show as 7 seconds, a value that can only have come from this late reply.
    late->SetUnlockHoldMs(7000);
    emit dialog->sgnGetInfo(OrbSdk::DevConfigEx_Type_DoorCfg, Id(kOffice), 1, late, 0);
    QTRY_VERIFY(dialog->isVisible());
    QCOMPARE(dialog->Form()->spinHolderTime->value(), 7);
    // A late answer for another door of the device does not replace it.
    dialog->Form()->spinHolderTime->setValue(9);
    // Hidden, with 9 in the box, so that accepting the other door's record would show up twice:
    // the window would reappear and the number would change.
    dialog->hide();
    emit dialog->sgnGetInfo(OrbSdk::DevConfigEx_Type_DoorCfg, Id(kOffice), 2, new OrbSdk::DevConfigEx_DoorCfg, 0);
    // Delivers queued slot calls now; without it the checks below could pass simply because the
    // reply had not been handled yet.
    QCoreApplication::sendPostedEvents(dialog.get(), QEvent::MetaCall);
    QVERIFY(!dialog->isVisible());
    QCOMPARE(dialog->Form()->spinHolderTime->value(), 9);
}

void TestAcsDoorExchange::aLateAnswerIsRead_data()
{
    QTest::addColumn<bool>("taken");
    QTest::newRow("taken after the wait") << true;
    QTest::newRow("refused after the wait") << false;
}

void TestAcsDoorExchange::aLateAnswerIsRead()
{
    QFETCH(bool, taken);
    const int door = 1;
    // The dialog waits 2 seconds while the controller answers after 7, so the answer surely falls
    // outside the wait.
    m_services.writeTimeoutSeconds = kShortWaitSeconds;
    auto dialog = Open(kOffice, door);
    QVERIFY(dialog->isVisible());
    ChooseZone(dialog->Form()->cmbOpenTimeGroup, kZoneForty);
    const QStringList slotsBefore = Slots(kOffice);

    // The controller takes (or refuses) the record a few seconds after the dialog stopped waiting.
    Answer(kOffice, taken ? Sim::SimConfigAnswer::Answer : Sim::SimConfigAnswer::Refuse,
           (kShortWaitSeconds + 5) * 1000);
    QElapsedTimer elapsed;
    elapsed.start();
    PressOk(*dialog);
    QVERIFY(elapsed.elapsed() >= kShortWaitSeconds * 1000 - 500);
    // Staying below the normal write timeout proves that the shortened one was in force.
    QVERIFY(elapsed.elapsed() < AcsDoorSetServices().writeTimeoutSeconds * 1000);
    const QString unanswered = QStringLiteral("The controller has not answered yet: the door may still take these "
                                              "settings. Its time zones keep their slots until it answers.");
    QCOMPARE(m_notices, QStringList{unanswered});
    QVERIFY(dialog->isVisible());
    QVERIFY(dialog->GetButton(LXGUI::LXCustomDialog::Ok)->isEnabled());
    // Meanwhile the zone the record names keeps its slot: no other zone is given the slot the door may follow.
    const QStringList reserved = Slots(kOffice);
    QCOMPARE(reserved.size(), slotsBefore.size() + 1);
    // The slot number is left open in the pattern and then taken from the middle field: "40/3/1"
    // would give slot 3.
    const QStringList forty = reserved.filter(QRegularExpression(QStringLiteral("^40/\\d+/1$")));
    QCOMPARE(forty.size(), 1);
    const int slot = forty.first().section(QLatin1Char('/'), 1, 1).toInt();

    // The second notice is due about 7 seconds after the write, well inside the 15 allowed.
    QTRY_COMPARE_WITH_TIMEOUT(m_notices.size(), 2, 15000);
    unsigned holiday = 0;
    // Starts at -1 so that the 0 expected after a refusal must come from the database call.
    int open = -1;
    int close = -1;
    Rights()->GetDoorTimeGroups(dialog->DoorId(), holiday, open, close);
    // Named by its door: the dialog may show another one by now.
    const QString named = QStringLiteral("%1/%2: ").arg(QLatin1String(kOffice), DoorName(kOffice, door));
    if (taken) {
        QCOMPARE(m_notices.last(), named + QStringLiteral("Set door success!"));
        QCOMPARE(DoorOnController(kOffice, door).alwaysOpenZone, slot - 1);
        // The late success turns the reservation into the final use without counting it again.
        QCOMPARE(Slots(kOffice), reserved);
        QCOMPARE(open, int(kZoneForty));
    } else {
        QCOMPARE(m_notices.last(), named + QStringLiteral("Set door failed!"));
        // The late refusal releases the reserved slot, and the door gets no always-open zone in
        // the database.
        QCOMPARE(Slots(kOffice), slotsBefore);
        QCOMPARE(open, 0);
    }
    // Either answer must settle the write; an entry left here would keep waiting for a reply that
    // has already come.
    QVERIFY(dialog->UnansweredWrites().empty());
}

void TestAcsDoorExchange::completionBringsDatabaseInLine()
{
    const int door = 1;
    // Zone 5 already has one use on slot 5 from elsewhere, so this door must raise the count to 2
    // instead of taking a new slot.
    QVERIFY(SqliteExec(Db(), QStringLiteral("INSERT INTO ACS_DEVICE_TIMEGROUP (DeviceTimeZoneID, TimeZoneID, DeviceID, "
                                            "DeviceTimeZoneSEQ, UseNumber, OperatorType) VALUES (900, %1, %2, 5, 1, 1)")
                                 .arg(kZoneFive)
                                 .arg(Id(kOffice))
                                 .toUtf8()));
    auto dialog = Open(kOffice, door);
    QVERIFY(dialog->isVisible());
    Form& form = *dialog->Form();
    // Holiday and always-close zones without a slot yet, always-open on slot 5; reader 1 becomes the exit.
    ChooseZone(form.cmbHolidayTimeGroup, kZoneSix);
    ChooseZone(form.cmbOpenTimeGroup, kZoneFive);
    ChooseZone(form.cmbCloseTimeGroup, kZoneForty);
    QTest::mouseClick(form.btnInIsIn, Qt::LeftButton);
    // The spaces around the name must be trimmed before it is stored, as the check on the reader
    // below shows.
    form.lineInReaderName->setText(QStringLiteral("  Hall in  "));
    PressOk(*dialog);
    QCOMPARE(m_notices, QStringList{Told(kOffice, door, "Set door success!")});
    QVERIFY(!dialog->isVisible());

    // Each zone counts one use of this door; the new ones took the next slots in order.
    QCOMPARE(Slots(kOffice), (QStringList{"5/5/2", "40/6/1", "6/7/1"}));
    const Sim::SimDoorConfig written = DoorOnController(kOffice, door);
    // The record holds the same slots counted from 0: 5, 6 and 7 become 4, 5 and 6.
    QCOMPARE(written.alwaysOpenZone, 4);
    QCOMPARE(written.alwaysCloseZone, 5);
    QCOMPARE(written.holidayZone, 6);

    unsigned holiday = 0;
    int open = 0;
    int close = 0;
    Rights()->GetDoorTimeGroups(dialog->DoorId(), holiday, open, close);
    // The database keeps zone ids here, not slots, so the holiday value is 6 although the record
    // also happens to say 6 for slot 7.
    QCOMPARE(holiday, unsigned(kZoneSix));
    QCOMPARE(open, int(kZoneFive));
    QCOMPARE(close, int(kZoneForty));

    QMap<qint64, MeridModel::_AcsReaderInfo> readers;
    QVERIFY(Rights()->GetAllDoorReaderInfo(readers));
    QVERIFY(readers.contains(dialog->DoorId()));
    QCOMPARE(readers[dialog->DoorId()].strFirstReader, QStringLiteral("Hall in"));
    QVERIFY(!readers[dialog->DoorId()].bDirection);

    // The door is among the controller's holiday doors.
    const qint64 mask = SqliteNumber(
        Db(), QStringLiteral("SELECT DeviceHolidaySEQ FROM ACS_DEVICE_HOLIDAY WHERE DeviceID = %1").arg(Id(kOffice)).toUtf8());
    QVERIFY(mask > 0);
    QVERIFY(uint32_t(mask) & RightManagerAnalyse::DoorHolidayBit(door));

    // The controller keeps the new zones' Monday in their slots.
    for (const int slot : {6, 7}) {
        TimeScheduleCfg_t schedule;
        // Schedules are stored under the 0-based slot, so slot 6 is looked up as 5.
        QVERIFY2(KeptConfig(AlarmSite::Serial(kOffice).c_str(), "AccessTimeSchedule", slot - 1, schedule),
                 qPrintable(QString::number(slot)));
        // The first period of Monday, day index 1, runs from 8 to 18 as in the zone added by init.
        QCOMPARE(schedule.days[1][0].nStartHour, 8);
        QCOMPARE(schedule.days[1][0].nEndHour, 18);
    }

    // Opened and saved again unchanged: the door still counts one use of each zone.
    dialog = Open(kOffice, door);
    QVERIFY(dialog->isVisible());
    // The record's 4 must lead back through slot 5 to zone 5; the item's data is the zone id.
    QCOMPARE(dialog->Form()->cmbOpenTimeGroup->currentData().toUInt(), kZoneFive);
    m_notices.clear();
    PressOk(*dialog);
    QCOMPARE(m_notices, QStringList{Told(kOffice, door, "Set door success!")});
    // Saving again replaces the door's earlier uses rather than adding to them: zone 5 stays at 2
    // instead of rising to 3.
    QCOMPARE(Slots(kOffice), (QStringList{"5/5/2", "40/6/1", "6/7/1"}));
}

void TestAcsDoorExchange::nameFollowsTheWrittenRecord_data()
{
    QTest::addColumn<bool>("slotLimit");
    QTest::addColumn<QString>("newName");
    // The two rows fail at different points: one before anything is sent, the other when the
    // controller answers.
    QTest::newRow("no slot left for the zone") << true << "Stock Room";
    QTest::newRow("controller refuses the record") << false << "Cellar";
}

void TestAcsDoorExchange::nameFollowsTheWrittenRecord()
{
    QFETCH(bool, slotLimit);
    QFETCH(QString, newName);
    const int door = 2;
    // Kept for the end, because init does not reset door names.
    const QString opened = DoorName(kOffice, door);
    QVERIFY(!opened.isEmpty());
    if (slotLimit)
        FillSlots(kOffice, 128);
    auto dialog = Open(kOffice, door);
    QVERIFY(dialog->isVisible());
    Form& form = *dialog->Form();
    if (slotLimit)
        ChooseZone(form.cmbOpenTimeGroup, kZoneForty);
    else
        Answer(kOffice, Sim::SimConfigAnswer::Refuse);
    // Selects the old name so that the typed keys replace it instead of being added to it.
    form.lineDoorName->selectAll();
    QTest::keyClicks(form.lineDoorName, newName);
    QCOMPARE(form.lineDoorName->text(), newName);

    PressOk(*dialog);
    if (slotLimit) {
        QCOMPARE(Boxes().LastText(), QStringLiteral("The max timezone count of one device is 128!"));
        QVERIFY(m_notices.isEmpty());
    } else {
        QCOMPARE(m_notices, QStringList{Told(kOffice, door, "Set door failed!")});
    }
    QVERIFY(dialog->isVisible());
    // The name is saved only along with the record, so a failed OK must leave the old one in
    // place.
    QCOMPARE(DoorName(kOffice, door), opened);

    // Once the record is written, the name goes with it.
    if (slotLimit)
        form.cmbOpenTimeGroup->setCurrentIndex(0);
    else
        Answer(kOffice, Sim::SimConfigAnswer::Answer);
    m_notices.clear();
    PressOk(*dialog);
    QCOMPARE(m_notices, QStringList{Told(kOffice, door, "Set door success!")});
    QCOMPARE(DoorName(kOffice, door), newName);
    // Puts the old name back; otherwise the next row would open the door under the name typed
    // here.
    QCOMPARE(m_services.deviceManager->SetDeviceParam(dialog->DoorId(), opened.toStdString()), 0);
}

QTEST_MAIN(TestAcsDoorExchange)
#include "tst_acsdoorexchange.moc"

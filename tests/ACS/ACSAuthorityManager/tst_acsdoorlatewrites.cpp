// Door writes the controller answers after the dialog stopped waiting, or never: the late outcome names its
// door, a success at the slot limit is no success, and the slot uses of a write never answered go back once
// the door's own record tells which one it follows, in the same run or a later one: judged on every field the
// write sent, read again while the read back goes unanswered, given back once only, and a kept write that
// cannot be read is told.
#include <sqlite3.h>

#include <QAbstractItemView>
#include <QPushButton>
#include <QtTest>

#include <atomic>
#include <functional>
#include <memory>

#include "support/comboitemclick.h"
#include "ACS/ACSAuthorityManager/acsdoorsetparameter.h"
#include "ACS/ACSAuthorityManager/acsdoorsetparameterform.h"
#include "ACS/ACSAuthorityManager/rightmanageranalyse.h"
#include "View/Common/waitingwidget.h"
#include "facetta/vocombobox.h"
#include "lxgui/lxmodalhook.h"
#include "meridmodel/acsuserdatamanager.h"
#include "orbsdk/iorbsdkentity.h"
#include "orbsdk/iorbsdkmodules.h"
#include "orbsdk/orbsdkacsconfig.h"
#include "qtalclientapp.h"
#include "sim/simsite.h"
#include "support/acsreadersite.h"
#include "support/korvanetestenv.h"
#include "support/mondayzone.h"
#include "support/sqlitenumber.h"

namespace {

const char kOffice[] = "Office Doors";
constexpr uint32_t kZoneForty = 40;
constexpr uint32_t kZoneFortyOne = 41;
constexpr uint32_t kForeignZones = 1000;
const char kUnanswered[] = "The controller has not answered yet: the door may still take these settings. Its time "
                           "zones keep their slots until it answers.";

// Picks the zone's item the way the operator does: the list opened and its row clicked.
void ChooseZone(QComboBox* box, uint32_t zone)
{
    ClickComboItem(box, zone);
}

// The module as a dialog reaches it, refusing the door records sent while refuseSets is set (as it does when it
// is stopping).
class RefusingDevConfig : public OrbSdk::IORBSDKDevConfig
{
public:
    explicit RefusingDevConfig(OrbSdk::IORBSDKDevConfig* real) : m_real(real) {}
    bool refuseSets = false;

    int GetModuleType() const override { return m_real->GetModuleType(); }
    int RegisterCallback(OrbSdk::ORBSDKCallback callback, void* user) override
    {
        return m_real->RegisterCallback(callback, user);
    }
    int UnregisterCallback(OrbSdk::ORBSDKCallback callback, void* user) override
    {
        return m_real->UnregisterCallback(callback, user);
    }
    void EnableConfigLog(bool enable) override { m_real->EnableConfigLog(enable); }
    bool IsConfigLogEnabled() const override { return m_real->IsConfigLogEnabled(); }
    int GetDevConfigEx(OrbSdk::DevConfigEx_Base* record) override { return m_real->GetDevConfigEx(record); }
    int SetDevConfigEx(OrbSdk::DevConfigEx_Base* record) override { return m_real->SetDevConfigEx(record); }
    int QueryConfig(int64_t deviceId, int channel, int cfgType) override
    {
        return m_real->QueryConfig(deviceId, channel, cfgType);
    }
    int SetConfig(int64_t deviceId, int channel, OrbSdk::DevConfigEx_Base* record) override
    {
        return refuseSets ? -1 : m_real->SetConfig(deviceId, channel, record);
    }
    int DownloadHoliday(int64_t deviceId, OrbSdk::DevSetACSHoliday* record) override
    {
        return m_real->DownloadHoliday(deviceId, record);
    }
    int DownloadTimeZone(int64_t deviceId, OrbSdk::DevSetACSTimeZone* record) override
    {
        return m_real->DownloadTimeZone(deviceId, record);
    }

private:
    OrbSdk::IORBSDKDevConfig* m_real;
};

int NoteReadOfDoorTwo(int, OrbSdk::ORBSDKCBMessage* message, void* user)
{
    const auto* answer = dynamic_cast<const OrbSdk::ORBSDKDevConfigMsg*>(message);
    if (answer && answer->nMsgType == OrbSdk::ORBSDK_MSG_DEVCONFIG_GET && answer->nChannel == 2)
        static_cast<std::atomic<bool>*>(user)->store(true);
    return 0;
}

// Waits until the module has done what was asked of it before: a read of another door, asked now, is answered
// after that. True when the answer came.
bool ModuleCaughtUp(OrbSdk::IORBSDKDevConfig* module, int64_t deviceId)
{
    std::atomic<bool> answered{false};
    if (module->RegisterCallback(&NoteReadOfDoorTwo, &answered) != 0)
        return false;
    const bool asked = module->QueryConfig(deviceId, 2, OrbSdk::DevConfigEx_Type_DoorCfg) == 0;
    const bool done = asked && QTest::qWaitFor([&answered] { return answered.load(); }, KorvaneTest::WaitMs(10000));
    module->UnregisterCallback(&NoteReadOfDoorTwo, &answered);
    return done;
}

// What becomes of a write of the door the operator sends while an earlier one is unanswered.
enum class Overtaking { Taken, RowKept, SendRefused };

} // namespace

Q_DECLARE_METATYPE(std::function<void(Sim::SimDoorConfig&)>)
Q_DECLARE_METATYPE(Overtaking)

class TestAcsDoorLateWrites : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void lateOutcomeNamesItsDoor_data();
    void lateOutcomeNamesItsDoor();
    void lateSuccessAtTheSlotLimitIsNoSuccess();
    void neverAnsweredWriteIsSettledByTheDoor_data();
    void neverAnsweredWriteIsSettledByTheDoor();
    void doorHoldingAnotherFieldDidNotTakeTheWrite_data();
    void doorHoldingAnotherFieldDidNotTakeTheWrite();
    void unansweredReadBackIsSentAgain();
    void settledWriteThatCannotBeStruckKeepsItsSlots();
    void overtakenWriteGivesItsSlotsBackOnce_data();
    void overtakenWriteGivesItsSlotsBackOnce();
    void keptWriteThatCannotBeReadIsTold();
    void writeKeptByTheEarlierFormIsJudgedOnItsSixFields();

private:
    sqlite3* Db() const { return TalClientApp().m_pACSUserDataManager->GetSqliteHandle(); }
    RightManagerAnalyse* Rights() const { return m_site->Rights(); }
    qint64 Id(const char* device) const { return m_site->Device(device); }
    void Answer(Sim::SimConfigAnswer answer, int delayMs = 0);
    QStringList Slots() const;
    QString Named(int door) const;
    std::unique_ptr<AcsDoorSetParameter> Open(int door, AcsDoorSetParameter* reused = nullptr);
    // OK pressed, and the wait for the controller's answer given up at once, as its time-out does.
    void PressOkAndGiveUp(AcsDoorSetParameter& dialog);
    int UnansweredRows() const { return SqliteNumber(Db(), "SELECT COUNT(*) FROM ACS_DOOR_WRITE_UNANSWERED"); }
    // The door's record as the controller keeps it, with what the write sent in the six fields.
    Sim::SimDoorConfig TakenSixFields(int door, const OrbSdk::DevConfigEx_DoorCfg& sent) const;
    // A write of zone 40 as the always-open zone of the door, never answered.
    std::unique_ptr<AcsDoorSetParameter> DroppedWrite(int door);

    std::unique_ptr<AcsReaderSite> m_site;
    AcsDoorSetServices m_services;
    QStringList m_notices;
};

void TestAcsDoorLateWrites::initTestCase()
{
    m_site.reset(new AcsReaderSite({kOffice}));
    QVERIFY(m_site->Ready());
    Rights()->InitDatabase(Db());
    m_services.rightManager = Rights();
    m_services.deviceManager = m_site->Services().deviceManager;
    m_services.treeExpand = m_site->Expand();
    m_services.devConfig =
        dynamic_cast<OrbSdk::IORBSDKDevConfig*>(m_site->Entity()->GetModule(OrbSdk::ORBSDK_MODULE_DEVCONFIG));
    QVERIFY(m_services.devConfig);
    m_services.notify = [this](const QString&, const QString& content, int) { m_notices << content; };
}

void TestAcsDoorLateWrites::cleanupTestCase()
{
    m_site.reset();
}

void TestAcsDoorLateWrites::init()
{
    QVERIFY(SqliteExec(Db(), "DELETE FROM ACS_TIME_GROUP; DELETE FROM ACS_TIME; DELETE FROM ACS_DEVICE_TIMEGROUP; "
                             "DELETE FROM ACS_DOOR_SET_TIMEGROUP; DELETE FROM ACS_DEVICE_HOLIDAY;"));
    SqliteExec(Db(), "DELETE FROM ACS_DOOR_WRITE_UNANSWERED");
    Rights()->LoadTimeZones();
    QCOMPARE(Rights()->AddTimeZone(MondayZone(kZoneForty, QStringLiteral("Zone 40"))), 0);
    QVERIFY(m_site->Site()->WriteAccessRule(AlarmSite::Serial(kOffice), [](Sim::SimAuthority& kept) {
        kept.doorConfigs.clear();
        return true;
    }));
    Answer(Sim::SimConfigAnswer::Answer);
    m_notices.clear();
    m_site->Env().Boxes().Clear();
}

void TestAcsDoorLateWrites::cleanup()
{
    // A test that stops half-way leaves no refusal behind.
    SqliteExec(Db(), "DROP TRIGGER IF EXISTS temp.keep_write");
    LXGUI::LXModalHook::SetDialogAnswerer(nullptr);
    Answer(Sim::SimConfigAnswer::Answer);
}

void TestAcsDoorLateWrites::Answer(Sim::SimConfigAnswer answer, int delayMs)
{
    Sim::SimAuthorityFaults faults;
    faults.configAnswer = answer;
    faults.configAnswerDelayMs = delayMs;
    QVERIFY(m_site->Site()->SetAuthorityFaults(AlarmSite::Serial(kOffice), faults));
}

QStringList TestAcsDoorLateWrites::Slots() const
{
    return SqliteRows(Db(), QStringLiteral("SELECT TimeZoneID, DeviceTimeZoneSEQ, UseNumber FROM ACS_DEVICE_TIMEGROUP "
                                           "WHERE DeviceID = %1 AND UseNumber > 0 ORDER BY DeviceTimeZoneSEQ, KID")
                                .arg(Id(kOffice))
                                .toUtf8());
}

QString TestAcsDoorLateWrites::Named(int door) const
{
    int64_t channel = -1;
    return QStringLiteral("%1/%2: ")
        .arg(QLatin1String(kOffice), QString::fromStdString(Rights()->GetDoorChannelName(Id(kOffice), door, channel)));
}

std::unique_ptr<AcsDoorSetParameter> TestAcsDoorLateWrites::Open(int door, AcsDoorSetParameter* reused)
{
    std::unique_ptr<AcsDoorSetParameter> dialog(reused ? nullptr : new AcsDoorSetParameter(m_services));
    AcsDoorSetParameter* shown = reused ? reused : dialog.get();
    std::vector<DeviceTimeZone_t> zones;
    Rights()->QueryDeviceTimeZones(zones, Id(kOffice));
    shown->SetTimeZoneList(zones, Id(kOffice));
    int64_t channel = -1;
    const std::string name = Rights()->GetDoorChannelName(Id(kOffice), door, channel);
    shown->SetDoorInfo(door, channel, QString::fromStdString(name));
    return dialog;
}

void TestAcsDoorLateWrites::PressOkAndGiveUp(AcsDoorSetParameter& dialog)
{
    LXGUI::LXModalHook::SetDialogAnswerer([](QDialog* shown) {
        auto* wait = qobject_cast<WaitingWidget*>(shown);
        if (wait == nullptr)
            return int(QDialog::Rejected);
        wait->StopWaiting(false);
        return wait->result();
    });
    QPushButton* ok = dialog.GetButton(LXGUI::LXCustomDialog::Ok);
    QVERIFY(ok && ok->isEnabled());
    QTest::mouseClick(ok, Qt::LeftButton);
    LXGUI::LXModalHook::SetDialogAnswerer(nullptr);
    QVERIFY2(m_notices == QStringList{QLatin1String(kUnanswered)}, qPrintable(m_notices.join('|')));
    QCOMPARE(dialog.UnansweredWrites().size(), size_t(1));
    m_notices.clear();
}

void TestAcsDoorLateWrites::lateOutcomeNamesItsDoor_data()
{
    QTest::addColumn<bool>("taken");
    QTest::newRow("taken") << true;
    QTest::newRow("refused") << false;
}

// By the time the answer comes the one dialog shows another door: the outcome names the door it is about.
void TestAcsDoorLateWrites::lateOutcomeNamesItsDoor()
{
    QFETCH(bool, taken);
    auto dialog = Open(1);
    QVERIFY(dialog->isVisible());
    ChooseZone(dialog->Form()->cmbOpenTimeGroup, kZoneForty);
    const QStringList before = Slots();
    Answer(taken ? Sim::SimConfigAnswer::Answer : Sim::SimConfigAnswer::Refuse, 1500);
    PressOkAndGiveUp(*dialog);
    if (taken)
        Open(2, dialog.get());
    QTRY_COMPARE_WITH_TIMEOUT(m_notices.size(), 1, 10000);
    QCOMPARE(m_notices.first(), Named(1) + (taken ? QStringLiteral("Set door success!") : QStringLiteral("Set door failed!")));
    if (taken) {
        QCOMPARE(dialog->DoorIndex(), 2);
        QVERIFY(Slots().filter(QRegularExpression(QStringLiteral("^40/\\d+/1$"))).size() == 1);
    } else {
        QCOMPARE(Slots(), before);
    }
    QVERIFY(dialog->UnansweredWrites().empty());
    QCOMPARE(UnansweredRows(), 0);
}

// The device's 128 slots are taken: the holiday zone chosen gets none, and the record names a slot it does not
// hold. Taken late, the database does not follow it, and the operator reads why instead of a success.
void TestAcsDoorLateWrites::lateSuccessAtTheSlotLimitIsNoSuccess()
{
    const int door = 1;
    auto dialog = Open(door);
    const QByteArray fill = QStringLiteral("WITH RECURSIVE n(k) AS (SELECT 1 UNION ALL SELECT k + 1 FROM n WHERE k < 128) "
                                           "INSERT INTO ACS_DEVICE_TIMEGROUP (DeviceTimeZoneID, TimeZoneID, DeviceID, "
                                           "DeviceTimeZoneSEQ, UseNumber, OperatorType) "
                                           "SELECT 500 + k, %1 + k, %2, k, 1, 1 FROM n")
                                .arg(kForeignZones)
                                .arg(Id(kOffice))
                                .toUtf8();
    QVERIFY(SqliteExec(Db(), fill));
    ChooseZone(dialog->Form()->cmbHolidayTimeGroup, kZoneForty);
    const QStringList before = Slots();
    Answer(Sim::SimConfigAnswer::Answer, 1500);
    PressOkAndGiveUp(*dialog);
    QTRY_COMPARE_WITH_TIMEOUT(m_notices.size(), 1, 10000);
    QCOMPARE(m_notices.first(), Named(door) + QStringLiteral("The max timezone count of one device is 128!"));
    QCOMPARE(Slots(), before);
    unsigned holiday = 0;
    int open = -1;
    int close = -1;
    Rights()->GetDoorTimeGroups(dialog->DoorId(), holiday, open, close);
    QCOMPARE(holiday, 0u);
    QCOMPARE(UnansweredRows(), 0);
}

void TestAcsDoorLateWrites::neverAnsweredWriteIsSettledByTheDoor_data()
{
    QTest::addColumn<bool>("tookIt");  // the door holds the record sent, though its answer was lost
    QTest::addColumn<bool>("restart"); // a later run's dialog takes the write over
    QTest::newRow("not taken, read back in the same run") << false << false;
    QTest::newRow("not taken, after a restart") << false << true;
    QTest::newRow("taken, after a restart") << true << true;
}

void TestAcsDoorLateWrites::neverAnsweredWriteIsSettledByTheDoor()
{
    QFETCH(bool, tookIt);
    QFETCH(bool, restart);
    const int door = 1;
    auto dialog = Open(door);
    ChooseZone(dialog->Form()->cmbOpenTimeGroup, kZoneForty);
    const QStringList before = Slots();
    Answer(Sim::SimConfigAnswer::SilentToDoorWrites);
    PressOkAndGiveUp(*dialog);
    const QStringList reserved = Slots();
    QCOMPARE(reserved.size(), before.size() + 1);
    QCOMPARE(UnansweredRows(), 1);
    QVERIFY(dialog->UnansweredCheckTimer()->isActive());
    const OrbSdk::DevConfigEx_DoorCfg sent = *dialog->HeldRecord();
    const int64_t doorId = dialog->DoorId();

    // The controller never answers this write; its door's record is read as ever.
    if (tookIt)
        QVERIFY(m_site->Site()->SetDoorConfig(AlarmSite::Serial(kOffice), door, TakenSixFields(door, sent)));
    if (restart) {
        dialog.reset();
        dialog.reset(new AcsDoorSetParameter(m_services));
        QCOMPARE(dialog->UnansweredWrites().size(), size_t(1));
    } else {
        dialog->hide();
        dialog->CheckUnansweredWrites();
    }
    QTRY_COMPARE_WITH_TIMEOUT(m_notices.size(), 1, 10000);
    QCOMPARE(m_notices.first(), Named(door) + (tookIt ? QStringLiteral("Set door success!") : QStringLiteral("Set door failed!")));
    // The read back shows no dialog.
    QVERIFY(!dialog->isVisible());
    QVERIFY(dialog->UnansweredWrites().empty());
    QVERIFY(!dialog->UnansweredCheckTimer()->isActive());
    QCOMPARE(UnansweredRows(), 0);
    unsigned holiday = 0;
    int open = -1;
    int close = -1;
    Rights()->GetDoorTimeGroups(doorId, holiday, open, close);
    if (tookIt) {
        QCOMPARE(Slots(), reserved);
        QCOMPARE(open, int(kZoneForty));
    } else {
        QCOMPARE(Slots(), before);
        QCOMPARE(open, 0);
    }
}

Sim::SimDoorConfig TestAcsDoorLateWrites::TakenSixFields(int door, const OrbSdk::DevConfigEx_DoorCfg& sent) const
{
    Sim::SimDoorConfig config;
    m_site->Site()->DoorConfig(AlarmSite::Serial(kOffice), door, &config);
    config.alwaysOpenZone = sent.AlwaysOpenZone();
    config.alwaysCloseZone = sent.AlwaysCloseZone();
    config.holidayZone = sent.HolidayZone();
    config.state = sent.DoorState();
    config.openMethod = sent.OpenMethod();
    config.unlockHoldMs = sent.UnlockHoldMs();
    return config;
}

std::unique_ptr<AcsDoorSetParameter> TestAcsDoorLateWrites::DroppedWrite(int door)
{
    auto dialog = Open(door);
    ChooseZone(dialog->Form()->cmbOpenTimeGroup, kZoneForty);
    Answer(Sim::SimConfigAnswer::SilentToDoorWrites);
    PressOkAndGiveUp(*dialog);
    return dialog;
}

void TestAcsDoorLateWrites::doorHoldingAnotherFieldDidNotTakeTheWrite_data()
{
    // The door holds what the write sent in the six fields of the zones, state, method and hold time, and
    // another value in one field more.
    QTest::addColumn<std::function<void(Sim::SimDoorConfig&)>>("differ");
    using Config = Sim::SimDoorConfig;
    QTest::newRow("close time-out") << std::function<void(Config&)>([](Config& c) { c.closeTimeoutS += 7; });
    QTest::newRow("break-in alarm")
        << std::function<void(Config&)>([](Config& c) { c.breakInAlarm = !c.breakInAlarm; });
    QTest::newRow("time-out alarm")
        << std::function<void(Config&)>([](Config& c) { c.timeOutAlarm = !c.timeOutAlarm; });
    QTest::newRow("duress alarm") << std::function<void(Config&)>([](Config& c) { c.duressAlarm = !c.duressAlarm; });
    QTest::newRow("sensor") << std::function<void(Config&)>([](Config& c) { c.sensorEnabled = !c.sensorEnabled; });
    QTest::newRow("lock tongue")
        << std::function<void(Config&)>([](Config& c) { c.lockTongueEnabled = !c.lockTongueEnabled; });
    QTest::newRow("interlock") << std::function<void(Config&)>([](Config& c) { c.interlockIndex += 2; });
    QTest::newRow("weekly sections") << std::function<void(Config&)>([](Config& c) {
        c.sections.resize(OrbSdk::DevConfigEx_DoorCfg::kSectionsSize);
        c.sections[30] ^= 0x5a;
    });
}

void TestAcsDoorLateWrites::doorHoldingAnotherFieldDidNotTakeTheWrite()
{
    QFETCH(std::function<void(Sim::SimDoorConfig&)>, differ);
    const int door = 1;
    const QStringList before = Slots();
    auto dialog = DroppedWrite(door);
    Sim::SimDoorConfig held = TakenSixFields(door, *dialog->HeldRecord());
    differ(held);
    QVERIFY(m_site->Site()->SetDoorConfig(AlarmSite::Serial(kOffice), door, held));
    dialog->CheckUnansweredWrites();
    QTRY_COMPARE_WITH_TIMEOUT(m_notices.size(), 1, 10000);
    QCOMPARE(m_notices.first(), Named(door) + QStringLiteral("Set door failed!"));
    QCOMPARE(Slots(), before);
    QCOMPARE(UnansweredRows(), 0);
}

void TestAcsDoorLateWrites::unansweredReadBackIsSentAgain()
{
    const int door = 1;
    auto dialog = DroppedWrite(door);
    // The controller goes silent: the read back is never answered, nor are those of the next checks.
    Answer(Sim::SimConfigAnswer::Silent);
    dialog->CheckUnansweredWrites();
    dialog->CheckUnansweredWrites();
    QVERIFY(m_notices.isEmpty());
    // It answers reads again: the next check reads the door anew and settles the write.
    Answer(Sim::SimConfigAnswer::SilentToDoorWrites);
    dialog->CheckUnansweredWrites();
    QTRY_COMPARE_WITH_TIMEOUT(m_notices.size(), 1, 10000);
    QCOMPARE(m_notices.first(), Named(door) + QStringLiteral("Set door failed!"));
    QVERIFY(dialog->UnansweredWrites().empty());
    // Many checks against a silent controller hold a few reads, not one per check.
    dialog.reset();
    m_notices.clear();
    auto again = DroppedWrite(door);
    Answer(Sim::SimConfigAnswer::Silent);
    for (int check = 0; check < 20; ++check)
        again->CheckUnansweredWrites();
    QCOMPARE(again->PendingReadBacks(), AcsDoorSetParameter::kMostReadsBack);
    // Settled before the controller answers as asked again, so that the write is never taken late.
    Answer(Sim::SimConfigAnswer::SilentToDoorWrites);
    again->CheckUnansweredWrites();
    QTRY_VERIFY_WITH_TIMEOUT(again->UnansweredWrites().empty(), 10000);
}

void TestAcsDoorLateWrites::settledWriteThatCannotBeStruckKeepsItsSlots()
{
    const int door = 1;
    const QStringList before = Slots();
    auto dialog = DroppedWrite(door);
    const QStringList reserved = Slots();
    QVERIFY(SqliteExec(Db(), "CREATE TEMP TRIGGER keep_write BEFORE DELETE ON ACS_DOOR_WRITE_UNANSWERED "
                             "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    dialog->CheckUnansweredWrites();
    QTRY_COMPARE_WITH_TIMEOUT(m_notices.size(), 1, 10000);
    const bool told = m_notices.first() ==
                      Named(door) + QStringLiteral("The door's answer could not be kept in the authority database: "
                                                   "its time zones keep their slots until it can be.");
    const QStringList whileKept = Slots();
    const int rows = UnansweredRows();
    SqliteExec(Db(), "DROP TRIGGER temp.keep_write");
    QVERIFY2(told, qPrintable(m_notices.first()));
    QCOMPARE(whileKept, reserved);
    QCOMPARE(rows, 1);
    // The next run settles it, and gives its slots back once.
    m_notices.clear();
    dialog.reset(new AcsDoorSetParameter(m_services));
    QTRY_COMPARE_WITH_TIMEOUT(m_notices.size(), 1, 10000);
    QCOMPARE(m_notices.first(), Named(door) + QStringLiteral("Set door failed!"));
    QCOMPARE(Slots(), before);
    QCOMPARE(UnansweredRows(), 0);
}

void TestAcsDoorLateWrites::overtakenWriteGivesItsSlotsBackOnce_data()
{
    QTest::addColumn<Overtaking>("overtaking");
    QTest::newRow("the second write taken") << Overtaking::Taken;
    QTest::newRow("the earlier row cannot be struck") << Overtaking::RowKept;
    QTest::newRow("the module refuses the second write") << Overtaking::SendRefused;
}

// Another door follows zone 40; door 1's write of it goes unanswered, and the operator, the dialog still open,
// sets door 1 again, to zone 41. Whatever becomes of that, a later run settles what is left, and zone 40 keeps
// the one use of the other door.
void TestAcsDoorLateWrites::overtakenWriteGivesItsSlotsBackOnce()
{
    QFETCH(Overtaking, overtaking);
    const int door = 1;
    QCOMPARE(Rights()->AddTimeZone(MondayZone(kZoneFortyOne, QStringLiteral("Zone 41"))), 0);
    QVERIFY(SqliteExec(Db(), QStringLiteral("INSERT INTO ACS_DEVICE_TIMEGROUP (DeviceTimeZoneID, TimeZoneID, DeviceID, "
                                            "DeviceTimeZoneSEQ, UseNumber, OperatorType) VALUES (700, %1, %2, 5, 1, 1)")
                                 .arg(kZoneForty)
                                 .arg(Id(kOffice))
                                 .toUtf8()));
    const QStringList otherDoor = Slots();
    RefusingDevConfig module(m_services.devConfig);
    struct Restore
    {
        AcsDoorSetServices& services;
        OrbSdk::IORBSDKDevConfig* real;
        ~Restore() { services.devConfig = real; }
    } restore{m_services, m_services.devConfig};
    m_services.devConfig = &module;
    auto dialog = DroppedWrite(door);
    QCOMPARE(Slots(), QStringList{QStringLiteral("%1/5/2").arg(kZoneForty)});

    if (overtaking == Overtaking::RowKept)
        QVERIFY(SqliteExec(Db(), "CREATE TEMP TRIGGER keep_write BEFORE DELETE ON ACS_DOOR_WRITE_UNANSWERED "
                                 "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    module.refuseSets = overtaking == Overtaking::SendRefused;
    // The controller answers again, once it has dropped the first write.
    QVERIFY(ModuleCaughtUp(restore.real, Id(kOffice)));
    Answer(Sim::SimConfigAnswer::Answer);
    // The dialog still shows the door: the operator picks another zone and presses OK again.
    ChooseZone(dialog->Form()->cmbOpenTimeGroup, kZoneFortyOne);
    QPushButton* ok = dialog->GetButton(LXGUI::LXCustomDialog::Ok);
    QVERIFY(ok && ok->isEnabled());
    QTest::mouseClick(ok, Qt::LeftButton);
    const QStringList told = m_notices;
    const int rows = UnansweredRows();
    SqliteExec(Db(), "DROP TRIGGER IF EXISTS temp.keep_write");
    switch (overtaking) {
    case Overtaking::Taken:
        QVERIFY2(told == (QStringList{Named(door) + QStringLiteral("Set door success!")}), qPrintable(told.join('|')));
        QCOMPARE(rows, 0);
        break;
    case Overtaking::RowKept:
        QVERIFY2(told == (QStringList{Named(door) + QStringLiteral(
                                       "The door's earlier write, still unanswered, could not be struck from the "
                                       "authority database: the door is not set again, and its time zones keep their "
                                       "slots until the controller answers.")}), qPrintable(told.join('|')));
        QCOMPARE(rows, 1);
        QCOMPARE(dialog->UnansweredWrites().size(), size_t(1));
        break;
    case Overtaking::SendRefused:
        QVERIFY2(told == (QStringList{Named(door) + QStringLiteral("Set door failed!")}), qPrintable(told.join('|')));
        QCOMPARE(rows, 1);
        QCOMPARE(dialog->UnansweredWrites().size(), size_t(1));
        break;
    }

    // A later run settles what is left by the door's record.
    module.refuseSets = false;
    m_notices.clear();
    dialog.reset(new AcsDoorSetParameter(m_services));
    if (overtaking != Overtaking::Taken)
        QTRY_COMPARE_WITH_TIMEOUT(m_notices, QStringList{Named(door) + QStringLiteral("Set door failed!")}, 10000);
    QTRY_VERIFY_WITH_TIMEOUT(dialog->UnansweredWrites().empty(), 10000);
    QCOMPARE(UnansweredRows(), 0);
    const QStringList after = Slots();
    if (overtaking == Overtaking::Taken) {
        QCOMPARE(after.size(), 2);
        QCOMPARE(after.first(), otherDoor.first());
        QVERIFY2(after.last().startsWith(QStringLiteral("%1/").arg(kZoneFortyOne)) && after.last().endsWith("/1"),
                 qPrintable(after.join(',')));
    } else {
        QCOMPARE(after, otherDoor);
    }
}

void TestAcsDoorLateWrites::keptWriteThatCannotBeReadIsTold()
{
    const int door = 1;
    auto dialog = DroppedWrite(door);
    dialog.reset();
    const QByteArray damaged = "INSERT INTO ACS_DOOR_WRITE_UNANSWERED (DeviceID, DoorIndex, WriteData) VALUES (" +
                               QByteArray::number(Id(kOffice)) + ", 2, '{\"doorId\": ')";
    QVERIFY(SqliteExec(Db(), damaged));
    dialog.reset(new AcsDoorSetParameter(m_services));
    QCOMPARE(dialog->UnansweredWrites().size(), size_t(1));
    QTRY_COMPARE_WITH_TIMEOUT(m_notices.size(), 2, 10000);
    QVERIFY2(m_notices.contains(Named(2) + QStringLiteral("A write of an earlier run whose answer never came cannot "
                                                          "be read: the time zones it held keep their slots. Read "
                                                          "the door and set it again.")),
             qPrintable(m_notices.join(QLatin1Char('|'))));
    QVERIFY(m_notices.contains(Named(door) + QStringLiteral("Set door failed!")));
    // The damaged row stays for the operator to see to; the readable one is settled.
    QCOMPARE(UnansweredRows(), 1);
    SqliteExec(Db(), "DELETE FROM ACS_DOOR_WRITE_UNANSWERED");
}

void TestAcsDoorLateWrites::writeKeptByTheEarlierFormIsJudgedOnItsSixFields()
{
    // The earlier form kept the six fields alone: nothing else of the door can be told from the write.
    const int door = 1;
    auto dialog = DroppedWrite(door);
    Sim::SimDoorConfig held = TakenSixFields(door, *dialog->HeldRecord());
    held.closeTimeoutS += 7;
    QVERIFY(m_site->Site()->SetDoorConfig(AlarmSite::Serial(kOffice), door, held));
    dialog.reset();
    QVERIFY(SqliteExec(Db(), "UPDATE ACS_DOOR_WRITE_UNANSWERED SET WriteData = json_set(WriteData, '$.sent', "
                             "json_object('holidayZone', json_extract(WriteData, '$.sent.holidayZone'), "
                             "'alwaysOpenZone', json_extract(WriteData, '$.sent.alwaysOpenZone'), "
                             "'alwaysCloseZone', json_extract(WriteData, '$.sent.alwaysCloseZone'), "
                             "'doorState', json_extract(WriteData, '$.sent.doorState'), "
                             "'openMethod', json_extract(WriteData, '$.sent.openMethod'), "
                             "'unlockHoldMs', json_extract(WriteData, '$.sent.unlockHoldMs')))"));
    dialog.reset(new AcsDoorSetParameter(m_services));
    QTRY_COMPARE_WITH_TIMEOUT(m_notices.size(), 1, 10000);
    QCOMPARE(m_notices.first(), Named(door) + QStringLiteral("Set door success!"));
    QCOMPARE(UnansweredRows(), 0);
}

QTEST_MAIN(TestAcsDoorLateWrites)
#include "tst_acsdoorlatewrites.moc"

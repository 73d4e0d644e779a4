// The door parameter dialog against the simulated site's controllers, opened as the console opens it: the
// reader rows, open methods, rows and heights each kind of controller gets, the interlocks a door is
// offered, and what its switches, boxes and name edits do while the operator edits.
#include <sqlite3.h>

#include <QPushButton>
#include <QToolTip>
#include <QtTest>

#include <memory>

#include "ACS/ACSAuthorityManager/acsdoorsectionmethodset.h"
#include "ACS/ACSAuthorityManager/acsdoorsetparameter.h"
#include "ACS/ACSAuthorityManager/acsdoorsetparameterform.h"
#include "ACS/ACSAuthorityManager/rightmanageranalyse.h"
#include "View/Common/waitingwidget.h"
#include "facetta/lxlineeditex.h"
#include "facetta/vocombobox.h"
#include "lxgui/lxcheckbox.h"
#include "lxgui/lxcombobox.h"
#include "lxgui/lxspinbox.h"
#include "lxgui/lxswitchbutton.h"
#include "meridlogic/meridlogicrecords.h"
#include "meridmodel/acstreemodelexpand.h"
#include "orbsdk/iorbsdkentity.h"
#include "orbsdk/iorbsdkmodules.h"
#include "orbsdk/orbsdkacsconfig.h"
#include "qtalclientapp.h"
#include "support/acsreadersite.h"
#include "support/sqlitenumber.h"
#include "support/typetext.h"

namespace {
const char kOffice[] = "Office Doors";  // four two-reader doors
const char kKiosk[] = "Kiosk Doors";    // four one-reader doors
const char kLab[] = "Lab Doors";        // sub-controllers: 1 two-way, 2 one-way
const char kFace[] = "Face Doors";      // face photos with the cards
const char kPek[] = "Pek Doors";        // the reduced door form
const char kRuf[] = "Ruf Doors";        // the older open-method list

// The codes come back in row order, so a comparison also catches items that merely changed places.
// A row whose data is no number reads as 0.
QList<int> Codes(const QComboBox* box)
{
    QList<int> codes;
    for (int i = 0; i < box->count(); ++i)
        codes << box->itemData(i).toInt();
    return codes;
}

// Like Codes this keeps the row order, so one QCOMPARE catches an extra, a missing and a moved
// item alike.
QStringList Texts(const QComboBox* box)
{
    QStringList texts;
    for (int i = 0; i < box->count(); ++i)
        texts << box->itemText(i);
    return texts;
}

// On the check indicator at the box's left, where a click toggles it.
void ClickBox(QCheckBox* box)
{
    // Without a position mouseClick aims at the widget's centre, and in a box wider than its
    // indicator and label that point does not react. Hence the fixed 8 pixels from the left edge,
    // at half the height.
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
}
} // namespace

// Qt Test runs init and cleanup around each test, and around each data row of a test that has
// rows. All tests share one simulated site and its authority database, which initTestCase builds
// once. Each run gets a new console window and emptied door tables, and since the dialog is a
// child of that console, no dialog lives on into the next run.
class TestAcsDoorSetParameter : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void opensReadAndShownForTheDoor();
    void readerRowsFollowTheDevice_data();
    void readerRowsFollowTheDevice();
    void openMethodsFollowTheDevice_data();
    void openMethodsFollowTheDevice();
    void rowsAndHeightFollowTheDevice_data();
    void rowsAndHeightFollowTheDevice();
    void namesAreCutByBytes();
    void alarmSwitchFollowsItsVisibleBoxes();
    void doorStatusDisablesTheZoneBoxes();
    void interlocksOfferedOnlyEnabledOfTypeOne();
    void sectionButtonFollowsTheOpenMethod();
    void sectionsGoWithTheirDoor();
    void zoneAndMethodBoxesOfferOnlyTheirItems();
    void readerDirectionAndDoorShownSwitch();
    void okRefusesEmptyNames_data();
    void okRefusesEmptyNames();
    void unknownDeviceStaysHidden();
    void destroyedDialogIsForgotten();

private:
    qint64 Id(const char* name) const { return m_site->Device(name); }
    // Doors count from 0, so door 1 is a controller's second one. Open takes a result of 0 or less
    // as a door that does not exist.
    qint64 Door(const char* name, int door) const { return m_site->Channel(name, MeridLogic::ChannelDoor, door); }
    RightManagerAnalyse* Rights() const { return m_site->Rights(); }
    // QVERIFY leaves only this helper. A failing statement marks the run as failed, but the caller
    // still goes on with its next line.
    void Exec(const QByteArray& sql)
    {
        QVERIFY(SqliteExec(TalClientApp().m_pACSUserDataManager->GetSqliteHandle(), sql));
    }
    // Opens the door as the console does; the dialog once its record was read (null when none opened).
    AcsDoorSetParameter* Open(const char* device, int door);

    std::unique_ptr<AcsReaderSite> m_site;
    // Parent and owner of the dialog under test: resetting it deletes the dialog as well, so a
    // pointer got from Open must not be used after cleanup.
    std::unique_ptr<QWidget> m_console;
};

void TestAcsDoorSetParameter::initTestCase()
{
    m_site.reset(new AcsReaderSite({kOffice, kKiosk, kLab, kFace, kPek, kRuf}));
    QVERIFY(m_site->Ready());
    // The manager works on the same SQLite handle that Exec uses, so the tables init empties are
    // the ones the dialog's data comes from.
    Rights()->InitDatabase(TalClientApp().m_pACSUserDataManager->GetSqliteHandle());
    auto* config =
        dynamic_cast<OrbSdk::IORBSDKDevConfig*>(m_site->Entity()->GetModule(OrbSdk::ORBSDK_MODULE_DEVCONFIG));
    QVERIFY(config);
    // The callback does nothing, as the tests read the dialog itself. The services are set here
    // once, before any test opens a door.
    Rights()->SetDoorDialogServices(config, [](const QString&, const QString&, int) {});
    // The sub-controllers are read once the controller is online.
    QTRY_VERIFY_WITH_TIMEOUT(m_site->Expand()->DeviceIsInExpandList(Id(kLab)), 10000);
    // The expected method lists and heights rest on these three traits: kPek gets the reduced
    // form, kRuf the older method list and kFace the holiday switch. If the site stopped
    // simulating one of them, it would show here rather than as a puzzling wrong list or height
    // later.
    QVERIFY(m_site->Expand()->IsPek(Id(kPek)));
    QVERIFY(m_site->Expand()->IsOldRuf(Id(kRuf)));
    QVERIFY(m_site->Expand()->IsSupportFacePhoto(Id(kFace)));
}

void TestAcsDoorSetParameter::cleanupTestCase()
{
    // The console goes first because its child dialog works with services that come from the site.
    // After a normal run cleanup has emptied it already, and resetting it again does nothing.
    m_console.reset();
    m_site.reset();
}

void TestAcsDoorSetParameter::init()
{
    m_console.reset(new QWidget);
    m_console->resize(800, 600);
    m_console->show();
    Exec("DELETE FROM ACS_DOOR_READER; DELETE FROM ACS_MULTIDOOR; DELETE FROM ACS_MULTIDOOR_QUEUE");
    // The rows were deleted with plain SQL, behind the manager's back, so it has to load the
    // interlocks again. Otherwise a lock added by an earlier test could still be offered to a
    // door.
    QCOMPARE(Rights()->LoadMultiDoors(), 0);
    m_site->Env().Boxes().Clear();
}

void TestAcsDoorSetParameter::cleanup()
{
    // The dialog goes with the console that opened it.
    m_console.reset();
    // The manager must notice that the console took the dialog with it. A pointer kept here would
    // make the next Open work on a deleted dialog.
    QVERIFY(!Rights()->DoorParameterDialog());
}

// Visibility is checked straight after the call, without waiting, so the door's record has to be
// read by the time ShowDoorParameterDialog returns. Null covers three cases: an unknown door, no
// dialog at all, and a dialog that stayed hidden. Callers therefore check the result before they
// use it.
AcsDoorSetParameter* TestAcsDoorSetParameter::Open(const char* device, int door)
{
    const qint64 channel = Door(device, door);
    if (channel <= 0)
        return nullptr;
    Rights()->ShowDoorParameterDialog(m_console.get(), channel);
    AcsDoorSetParameter* dialog = Rights()->DoorParameterDialog();
    return dialog && dialog->isVisible() ? dialog : nullptr;
}

void TestAcsDoorSetParameter::opensReadAndShownForTheDoor()
{
    AcsDoorSetParameter* dialog = Open(kOffice, 1);
    QVERIFY(dialog);
    QCOMPARE(dialog->parentWidget(), m_console.get());
    QCOMPARE(dialog->GetTitle(), QStringLiteral("Door Set-Office Door"));
    QCOMPARE(dialog->Form()->lineDoorName->text(), QStringLiteral("Office Door"));
    QCOMPARE(dialog->DeviceId(), Id(kOffice));
    QCOMPARE(dialog->DoorId(), Door(kOffice, 1));
    QCOMPARE(dialog->DoorIndex(), 1);
    // A held record together with an idle waiting widget shows that the read has ended, and not
    // just that the window was put up early.
    QVERIFY(dialog->HeldRecord());
    QVERIFY(!dialog->Waiting()->IsWaiting());
    QCOMPARE(dialog->width(), 660);
    QCOMPARE(Texts(dialog->Form()->cmbDoorStatus), (QStringList{"Normal", "KeepOpen", "KeepClose"}));
    // The codes do not follow the row numbers: row 1 is KeepOpen with code 2, row 2 is KeepClose
    // with code 1. Code that took the current index for the status would swap holding a door open
    // with holding it closed.
    QCOMPARE(Codes(dialog->Form()->cmbDoorStatus), (QList<int>{0, 2, 1}));

    // The same dialog serves the next door.
    dialog->close();
    AcsDoorSetParameter* again = Open(kKiosk, 0);
    // The pointer must be the same one, for closing only hides the dialog. The title and device id
    // checked next show that the old door's values were replaced.
    QCOMPARE(again, dialog);
    QCOMPARE(again->GetTitle(), QStringLiteral("Door Set-Kiosk 1"));
    QCOMPARE(again->DeviceId(), Id(kKiosk));
}

void TestAcsDoorSetParameter::readerRowsFollowTheDevice_data()
{
    QTest::addColumn<QString>("device");
    QTest::addColumn<int>("door");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");   // empty: the second row is hidden
    QTest::addColumn<bool>("interlock");
    // Readers are numbered across the whole controller. With two readers to a door, door 2 starts
    // at 2 * 2 + 1 = 5 and also has 6; with one reader to a door it has just 2 * 1 + 1 = 3.
    QTest::newRow("two-way controller door 2") << kOffice << 2 << "Reader5:" << "Reader6:" << false;
    QTest::newRow("one-way controller door 2") << kKiosk << 2 << "Reader3:" << "" << false;
    // On sub-controllers the numbers run over the sub-controllers' doors, and interlocks are offered.
    QTest::newRow("two-way sub-controller door 1") << kLab << 1 << "Reader3:" << "Reader4:" << true;
    // Doors 0 and 1 take two numbers each, 1 to 4, so the one-way door 2 goes on with 5. Counting
    // one reader per door would give 3, which already belongs to door 1.
    QTest::newRow("one-way sub-controller door 2") << kLab << 2 << "Reader5:" << "" << true;
}

void TestAcsDoorSetParameter::readerRowsFollowTheDevice()
{
    QFETCH(QString, device);
    QFETCH(int, door);
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(bool, interlock);
    AcsDoorSetParameter* dialog = Open(device.toLatin1().constData(), door);
    QVERIFY(dialog);
    const AcsDoorSetParameterForm* ui = dialog->Form();
    QCOMPARE(ui->lblInReaderName->text(), first);
    QCOMPARE(ui->lblOutReaderName->text(), second);
    // Label, edit and direction button of the second reader have to vanish together. isVisible
    // also depends on the window being shown, which Open has made sure of.
    for (QWidget* row : std::initializer_list<QWidget*>{ui->lblOutReaderName, ui->lineOutReaderName, ui->btnOutIsIn})
        QCOMPARE(row->isVisible(), !second.isEmpty());
    // No reader record is stored, since init emptied ACS_DOOR_READER, so the names are defaults
    // made from the labels: "Reader5:" gives "Reader5". In the one-way rows the second label is
    // empty, and so is its edit, although both are hidden.
    QCOMPARE(ui->lineInReaderName->text(), QString(first).remove(':'));
    QCOMPARE(ui->lineOutReaderName->text(), QString(second).remove(':'));
    QCOMPARE(ui->cmbMultiDoorRote->isVisible(), interlock);
    QCOMPARE(ui->lblMultiDoor->isVisible(), interlock);
}

void TestAcsDoorSetParameter::openMethodsFollowTheDevice_data()
{
    QTest::addColumn<QString>("device");
    QTest::addColumn<int>("door");
    QTest::addColumn<QList<int>>("codes");
    // The reduced form's first door has its nine methods in their own order; its other doors only the card.
    QTest::newRow("reduced form door 0") << kPek << 0 << QList<int>{2, 6, 13, 14, 18, 26, 22, 38, 37};
    QTest::newRow("reduced form door 1") << kPek << 1 << QList<int>{2};
    const QList<int> older{1, 2, 4, 6, 7, 8, 11, 13, 14, 15, 16, 17, 20, 24, 27, 38};
    QTest::newRow("older list") << kRuf << 1 << older;
    QTest::newRow("sub-controllers") << kLab << 0 << older;
    // The list has 34 methods: these eight and the 26 codes from 13 to 38. The codes 5, 9, 10 and
    // 12 are left out.
    QList<int> all{1, 2, 3, 4, 6, 7, 8, 11};
    for (int code = 13; code <= 38; ++code)
        all << code;
    QTest::newRow("every other controller") << kOffice << 0 << all;
}

void TestAcsDoorSetParameter::openMethodsFollowTheDevice()
{
    QFETCH(QString, device);
    QFETCH(int, door);
    QFETCH(QList<int>, codes);
    AcsDoorSetParameter* dialog = Open(device.toLatin1().constData(), door);
    QVERIFY(dialog);
    const Facetta::VoComboBox* methods = dialog->Form()->cmbDoorOpenStyle;
    QCOMPARE(Codes(methods), codes);
    // Code 2 is in each of the expected lists, so findData finds a row here. This ties a code to
    // its text, which comparing the codes alone would not do.
    QCOMPARE(methods->itemText(methods->findData(2)), QStringLiteral("Swipe Card"));
    QVERIFY(methods->isEditable());
    // The multi-card method is only ever shown, never offered.
    QCOMPARE(methods->findData(12), -1);
}

void TestAcsDoorSetParameter::rowsAndHeightFollowTheDevice_data()
{
    QTest::addColumn<QString>("device");
    QTest::addColumn<int>("height");
    QTest::addColumn<bool>("holidaySwitch");
    QTest::addColumn<bool>("reduced");
    QTest::newRow("face photos") << kFace << 588 << true << false;
    QTest::newRow("plain controller") << kOffice << 566 << false << false;
    QTest::newRow("reduced form") << kPek << 500 << false << true;
}

void TestAcsDoorSetParameter::rowsAndHeightFollowTheDevice()
{
    QFETCH(QString, device);
    QFETCH(int, height);
    QFETCH(bool, holidaySwitch);
    QFETCH(bool, reduced);
    AcsDoorSetParameter* dialog = Open(device.toLatin1().constData(), 0);
    QVERIFY(dialog);
    const AcsDoorSetParameterForm* ui = dialog->Form();
    QCOMPARE(dialog->FixedHeight(), height);
    QCOMPARE(dialog->height(), height);
    // Minimum and maximum equal to the height mean that the operator cannot drag the dialog taller
    // or shorter.
    QCOMPARE(dialog->minimumHeight(), height);
    QCOMPARE(dialog->maximumHeight(), height);
    // The holiday row comes in two forms that exclude each other: the switch with its own label,
    // or the time zone box with its label. Both pairs are checked, so neither a doubled nor a
    // missing row passes.
    QCOMPARE(ui->btnNewHolidayEnable->isVisible(), holidaySwitch);
    QCOMPARE(ui->lblNewHolidayTimeGroup->isVisible(), holidaySwitch);
    QCOMPARE(ui->cmbHolidayTimeGroup->isVisible(), !holidaySwitch);
    QCOMPARE(ui->lblHolidayTimeGroup->isVisible(), !holidaySwitch);
    // These nine widgets must all be gone in the reduced form. The duress box checked after the
    // loop is the one alarm box that each form keeps.
    for (QWidget* row : std::initializer_list<QWidget*>{ui->lblTimeOutTime, ui->spinTimeOutTime, ui->lblTimeOutTimeUnit,
                                                        ui->lblLockTongueEnable, ui->btnLockTongueEnable, ui->chbBreakIn,
                                                        ui->chbTimeOut, ui->lblSensorEnable, ui->btnSensorEnable})
        QCOMPARE(row->isVisible(), !reduced);
    QVERIFY(ui->chbDuress->isVisible());
}

void TestAcsDoorSetParameter::namesAreCutByBytes()
{
    AcsDoorSetParameter* dialog = Open(kOffice, 0);
    QVERIFY(dialog);
    const AcsDoorSetParameterForm* ui = dialog->Form();
    ui->lineDoorName->clear();
    // The names are typed because setText does not pass through a line edit's validator, so
    // setting them would not show what the operator is kept from entering.
    TypeText(ui->lineDoorName, QString(40, QLatin1Char('d')));
    QCOMPARE(ui->lineDoorName->text(), QString(31, QLatin1Char('d')));
    // Two bytes each in the 8-bit form: 15 fit in 31 bytes, the 16th would need 32.
    ui->lineDoorName->clear();
    TypeText(ui->lineDoorName, QString(20, QChar(0x03B1)));
    QCOMPARE(ui->lineDoorName->text(), QString(15, QChar(0x03B1)));
    // Reader names hold 20 bytes.
    ui->lineInReaderName->clear();
    TypeText(ui->lineInReaderName, QString(25, QLatin1Char('r')));
    QCOMPARE(ui->lineInReaderName->text(), QString(20, QLatin1Char('r')));
    ui->lineOutReaderName->clear();
    TypeText(ui->lineOutReaderName, QStringLiteral("ab") + QString(12, QChar(0x03B2)));
    // The two letters take 2 of the 20 bytes. The remaining 18 hold nine characters of two bytes
    // each, so the limit counts the encoded bytes of mixed text and not its characters.
    QCOMPARE(ui->lineOutReaderName->text(), QStringLiteral("ab") + QString(9, QChar(0x03B2)));

    // What the validators keep out.
    ui->lineDoorName->clear();
    TypeText(ui->lineDoorName, QStringLiteral("Gate #2/\"A\" (east)-1"));
    // The number sign, the slash and both quotes are dropped one by one while typing goes on.
    // Spaces, brackets and the hyphen stay.
    QCOMPARE(ui->lineDoorName->text(), QStringLiteral("Gate 2A (east)-1"));
    ui->lineInReaderName->clear();
    TypeText(ui->lineInReaderName, QStringLiteral("In:<1>|#"));
    // Reader names follow a different rule from door names: the number sign is kept here, while
    // the colon, the angle brackets and the bar are dropped.
    QCOMPARE(ui->lineInReaderName->text(), QStringLiteral("In1#"));
}

void TestAcsDoorSetParameter::alarmSwitchFollowsItsVisibleBoxes()
{
    AcsDoorSetParameter* dialog = Open(kOffice, 0);
    QVERIFY(dialog);
    const AcsDoorSetParameterForm* ui = dialog->Form();
    // From a record without alarms.
    for (LXGUI::LXCheckBox* box : {ui->chbBreakIn, ui->chbTimeOut, ui->chbDuress})
        QVERIFY(!box->isChecked());
    // One checked box is enough to turn the switch on, and unchecking the last one turns it off
    // again.
    ClickBox(ui->chbDuress);
    QVERIFY(ui->chbDuress->isChecked());
    QVERIFY(ui->btnAlarmEnable->isToggled());
    ClickBox(ui->chbDuress);
    QVERIFY(!ui->btnAlarmEnable->isToggled());

    // The switch on checks all three; off unchecks them.
    QTest::mouseClick(ui->btnAlarmEnable, Qt::LeftButton);
    QVERIFY(ui->btnAlarmEnable->isToggled());
    for (LXGUI::LXCheckBox* box : {ui->chbBreakIn, ui->chbTimeOut, ui->chbDuress})
        QVERIFY(box->isChecked());
    QTest::mouseClick(ui->btnAlarmEnable, Qt::LeftButton);
    QVERIFY(!ui->btnAlarmEnable->isToggled());
    for (LXGUI::LXCheckBox* box : {ui->chbBreakIn, ui->chbTimeOut, ui->chbDuress})
        QVERIFY(!box->isChecked());

    // The reduced form has only the duress box: a hidden box left checked does not hold the switch on.
    dialog = Open(kPek, 0);
    // The pointer ui from the first opening still serves, because the manager shows the next door
    // in the same dialog and form.
    QVERIFY(dialog);
    // The box is hidden in the reduced form and cannot be clicked, so it is checked by code. It
    // stays checked through both clicks on the duress box.
    ui->chbBreakIn->setChecked(true);
    ClickBox(ui->chbDuress);
    QVERIFY(ui->btnAlarmEnable->isToggled());
    ClickBox(ui->chbDuress);
    QVERIFY(!ui->btnAlarmEnable->isToggled());
}

void TestAcsDoorSetParameter::doorStatusDisablesTheZoneBoxes()
{
    AcsDoorSetParameter* dialog = Open(kOffice, 0);
    QVERIFY(dialog);
    const AcsDoorSetParameterForm* ui = dialog->Form();
    // A controller whose door has an always-open but no always-close time zone: its answer, arriving once
    // the dialog was closed, shows the door again.
    auto* record = static_cast<OrbSdk::DevConfigEx_DoorCfg*>(dialog->HeldRecord()->Clone());
    // Only the clone is changed; the record the dialog holds keeps its value until the answer is
    // delivered.
    record->SetBool(OrbSdk::DevConfigEx_DoorCfg::OffSupportAlwaysClose, false);
    dialog->close();
    emit dialog->sgnGetInfo(OrbSdk::DevConfigEx_Type_DoorCfg, dialog->DeviceId(), 0, record, 0);
    // Waiting lets the answer come through the event loop. The check of the held record after it
    // shows that the changed copy was taken over and that the window was not just shown again with
    // the old one.
    QTRY_VERIFY(dialog->isVisible());
    QVERIFY(dialog->HeldRecord() && !dialog->HeldRecord()->SupportsAlwaysClose());
    QVERIFY(ui->cmbOpenTimeGroup->isEnabled());
    QVERIFY(!ui->cmbCloseTimeGroup->isEnabled());
    QCOMPARE(ui->cmbDoorStatus->currentText(), QStringLiteral("Normal"));

    // The arrow key moves down one row, as the operator would. Unlike setCurrentIndex it also
    // makes the combo box emit activated, so handlers of either signal get to run.
    QTest::keyClick(ui->cmbDoorStatus, Qt::Key_Down);
    QCOMPARE(ui->cmbDoorStatus->currentText(), QStringLiteral("KeepOpen"));
    // A door held open or closed has no use for its zones: both boxes are disabled, whatever the
    // record supports.
    QVERIFY(!ui->cmbOpenTimeGroup->isEnabled());
    QVERIFY(!ui->cmbCloseTimeGroup->isEnabled());
    QTest::keyClick(ui->cmbDoorStatus, Qt::Key_Down);
    QCOMPARE(ui->cmbDoorStatus->currentText(), QStringLiteral("KeepClose"));
    QVERIFY(!ui->cmbOpenTimeGroup->isEnabled());
    QVERIFY(!ui->cmbCloseTimeGroup->isEnabled());
    // Back to normal: only the zone the door has comes back.
    QTest::keyClick(ui->cmbDoorStatus, Qt::Key_Home);
    QCOMPARE(ui->cmbDoorStatus->currentText(), QStringLiteral("Normal"));
    QVERIFY(ui->cmbOpenTimeGroup->isEnabled());
    QVERIFY(!ui->cmbCloseTimeGroup->isEnabled());
}

void TestAcsDoorSetParameter::interlocksOfferedOnlyEnabledOfTypeOne()
{
    // Stores an interlock with a single queue of doors. The queue's key is ten times the lock's,
    // so lock 2 gets queue 20 and no two queues share a key. The QCOMPARE at the end leaves only
    // the lambda, so after a failure the remaining locks are still added.
    const auto addLock = [&](uint32_t key, int index, const char* name, int enable, int lockType,
                             std::vector<int32_t> doors) {
        Nexa::AcsMultiDoorLock_t lock;
        lock.KeyID = key;
        lock.DeviceID = Id(kLab);
        lock.MultiDoorLockName = QString::fromLatin1(name);
        lock.MultiDoorLockIdx = index;
        lock.Enable = enable;
        lock.LockType = lockType;
        Nexa::AcsMultiDoorQueue_t queue;
        queue.KeyID = int32_t(key * 10);
        queue.MultiDoorLockID = int32_t(key);
        queue.vecDoorIndex = std::move(doors);
        lock.vecDoorQueue.push_back(queue);
        QCOMPARE(Rights()->AddMultiDoor(lock), 0);
    };
    // Door 1 is in the queue of all three locks, so the door cannot be why one is missing. The
    // second differs by being disabled and the third by its type. The indexes 2, 0 and 1 are
    // unlike the keys 1, 2 and 3 on purpose: a mix-up of the two shows.
    addLock(1, 2, "Wing lock", 1, 1, {0, 1});
    addLock(2, 0, "Disabled lock", 0, 1, {1});
    addLock(3, 1, "Other type", 1, 2, {1});

    AcsDoorSetParameter* dialog = Open(kLab, 1);
    QVERIFY(dialog);
    const LXGUI::LXComboBox* box = dialog->Form()->cmbMultiDoorRote;
    QCOMPARE(Texts(box), (QStringList{"Unopened", "Wing lock"}));
    // The item carries the lock's index, 2, and neither its key, 1, nor its row, also 1.
    QCOMPARE(box->itemData(1).toInt(), 2);
    QCOMPARE(box->currentIndex(), 0);

    // A door in no queue is offered nothing.
    dialog = Open(kLab, 2);
    QVERIFY(dialog);
    // The list must be rebuilt for each door: the box is the one that offered the wing lock a
    // moment ago, and that item has to be gone.
    QCOMPARE(Texts(box), (QStringList{"Unopened"}));
}

void TestAcsDoorSetParameter::sectionButtonFollowsTheOpenMethod()
{
    AcsDoorSetParameter* dialog = Open(kOffice, 0);
    QVERIFY(dialog);
    const AcsDoorSetParameterForm* ui = dialog->Form();
    Facetta::VoComboBox* methods = ui->cmbDoorOpenStyle;
    methods->setCurrentIndex(methods->findData(6));
    // isHidden asks only whether the button itself was hidden, independent of whether its window
    // is on screen.
    QVERIFY(!ui->btnSectionDetail->isHidden());
    QTest::mouseClick(ui->btnSectionDetail, Qt::LeftButton);
    QTRY_VERIFY(dialog->SectionsDialog()->isVisible());
    QCOMPARE(dialog->SectionsDialog()->parentWidget(), dialog);

    methods->setCurrentIndex(methods->findData(2));
    QVERIFY(ui->btnSectionDetail->isHidden());
    // Cancel closes the sections too, and writes nothing.
    QTest::mouseClick(dialog->GetButton(LXGUI::LXCustomDialog::Cancel), Qt::LeftButton);
    QTRY_VERIFY(!dialog->isVisible());
    // The sections were left open when the method changed, so it is the closing of the door dialog
    // that has to take them along.
    QVERIFY(!dialog->SectionsDialog()->isVisible());
}

// The week's sections belong to the door they were opened for: whichever way its dialog goes, or when the
// console opens another door in it, they go too, so that their OK cannot land in another door's record.
void TestAcsDoorSetParameter::sectionsGoWithTheirDoor()
{
    // Opens a door, picks method 6 so that the section button appears, and clicks it. The dialog
    // is returned only if the sections are showing, so comparing the result with the earlier
    // pointer checks both that they opened and that the same dialog is in use.
    const auto openSections = [this](const char* device, int door) -> AcsDoorSetParameter* {
        AcsDoorSetParameter* dialog = Open(device, door);
        if (!dialog)
            return nullptr;
        Facetta::VoComboBox* methods = dialog->Form()->cmbDoorOpenStyle;
        methods->setCurrentIndex(methods->findData(6));
        QTest::mouseClick(dialog->Form()->btnSectionDetail, Qt::LeftButton);
        return dialog->SectionsDialog()->isVisible() ? dialog : nullptr;
    };

    // The dialog's own close button.
    AcsDoorSetParameter* dialog = openSections(kOffice, 0);
    QVERIFY(dialog);
    // The button is found by its object name alone, so renaming it in the dialog class makes this
    // lookup return null.
    auto* closeButton = dialog->findChild<QPushButton*>(QStringLiteral("LXDialogCloseButton"));
    QVERIFY(closeButton);
    QTest::mouseClick(closeButton, Qt::LeftButton);
    QTRY_VERIFY(!dialog->isVisible());
    QVERIFY(!dialog->SectionsDialog()->isVisible());

    // Escape.
    QCOMPARE(openSections(kOffice, 0), dialog);
    QTest::keyClick(dialog, Qt::Key_Escape);
    QTRY_VERIFY(!dialog->isVisible());
    QVERIFY(!dialog->SectionsDialog()->isVisible());

    // Another door opened while the first one's sections are on screen.
    QCOMPARE(openSections(kOffice, 0), dialog);
    // The dialog is not closed in between. It must move to door 1 while it is on screen and drop
    // the sections of door 0 on the way.
    QCOMPARE(Open(kOffice, 1), dialog);
    QCOMPARE(dialog->DoorIndex(), 1);
    QVERIFY(!dialog->SectionsDialog()->isVisible());
}

// The zone and method boxes are editable only to name a value they have no item for: what the operator types
// never becomes an item (one without a zone or a method code, which the record would then take), and a press
// on the text opens the list.
void TestAcsDoorSetParameter::zoneAndMethodBoxesOfferOnlyTheirItems()
{
    AcsDoorSetParameter* dialog = Open(kOffice, 0);
    QVERIFY(dialog);
    const AcsDoorSetParameterForm* ui = dialog->Form();
    for (Facetta::VoComboBox* box :
         {ui->cmbHolidayTimeGroup, ui->cmbOpenTimeGroup, ui->cmbCloseTimeGroup, ui->cmbDoorOpenStyle}) {
        // The door's settings may have left a box disabled, and a disabled widget takes neither
        // keys nor clicks.
        box->setEnabled(true);
        const QStringList items = Texts(box);
        const int current = box->currentIndex();
        const QString shown = box->currentText();
        QTest::keyClicks(box->lineEdit(), QStringLiteral("Bogus"));
        // By default an editable combo box adds the typed text as a new item on Return. The three
        // comparisons that follow fail if that happens, if the selection moves, or if the typed
        // text stays in the box.
        QTest::keyClick(box->lineEdit(), Qt::Key_Return);
        QCOMPARE(Texts(box), items);
        QCOMPARE(box->currentIndex(), current);
        QCOMPARE(box->currentText(), shown);

        // In a plain editable combo box a click on the text only places the cursor, so the popup
        // opening here is behaviour of its own that has to be kept.
        QTest::mouseClick(box->lineEdit(), Qt::LeftButton);
        QTRY_VERIFY(box->view()->isVisible());
        // An open popup grabs the mouse, so it has to be gone before the next box is clicked.
        box->hidePopup();
        QTRY_VERIFY(!box->view()->isVisible());
    }
}

void TestAcsDoorSetParameter::readerDirectionAndDoorShownSwitch()
{
    AcsDoorSetParameter* dialog = Open(kOffice, 0);
    QVERIFY(dialog);
    const AcsDoorSetParameterForm* ui = dialog->Form();
    // Both buttons share one state but read oppositely. Unchecked means first reader in and second
    // out; checked means the reverse. One button changing alone would give two readers of the same
    // direction.
    QVERIFY(!ui->btnInIsIn->isChecked() && !ui->btnOutIsIn->isChecked());
    QCOMPARE(ui->btnInIsIn->toolTip(), QStringLiteral("In"));
    QCOMPARE(ui->btnOutIsIn->toolTip(), QStringLiteral("Out"));
    // Either button swaps both readers.
    QTest::mouseClick(ui->btnOutIsIn, Qt::LeftButton);
    QVERIFY(ui->btnInIsIn->isChecked() && ui->btnOutIsIn->isChecked());
    QCOMPARE(ui->btnInIsIn->toolTip(), QStringLiteral("Out"));
    QCOMPARE(ui->btnOutIsIn->toolTip(), QStringLiteral("In"));
    QTest::mouseClick(ui->btnInIsIn, Qt::LeftButton);
    QVERIFY(!ui->btnInIsIn->isChecked() && !ui->btnOutIsIn->isChecked());

    QVERIFY(ui->btnEnable->isToggled());
    // The tip names what a click will do and not the present state: a door that is shown offers
    // "Hide".
    QCOMPARE(ui->btnEnable->toolTip(), QStringLiteral("Hide"));
    QTest::mouseClick(ui->btnEnable, Qt::LeftButton);
    QVERIFY(!ui->btnEnable->isToggled());
    QCOMPARE(ui->btnEnable->toolTip(), QStringLiteral("Show"));

    // A stored record with the readers swapped and the door hidden opens that way.
    MeridModel::_AcsReaderInfo reader;
    // The stored flag runs opposite to the buttons: a direction of false opens with both checked.
    // The enable flag runs the same way as its switch.
    reader.bDirection = false;
    reader.bEnable = false;
    reader.strFirstReader = QStringLiteral("Lobby");
    reader.strSecondReader = QStringLiteral("Street");
    // The record has to be stored before door 3 is opened, since the dialog takes its reader names
    // and switches from it while opening.
    QCOMPARE(Rights()->AddDoorReader(Door(kOffice, 3), reader), 0);
    dialog = Open(kOffice, 3);
    QVERIFY(dialog);
    QVERIFY(ui->btnInIsIn->isChecked() && ui->btnOutIsIn->isChecked());
    QCOMPARE(ui->btnInIsIn->toolTip(), QStringLiteral("Out"));
    QVERIFY(!ui->btnEnable->isToggled());
    QCOMPARE(ui->btnEnable->toolTip(), QStringLiteral("Show"));
    QCOMPARE(ui->lineInReaderName->text(), QStringLiteral("Lobby"));
    QCOMPARE(ui->lineOutReaderName->text(), QStringLiteral("Street"));
}

void TestAcsDoorSetParameter::okRefusesEmptyNames_data()
{
    QTest::addColumn<QString>("device");
    QTest::addColumn<QString>("door");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<QString>("tip");
    // Two blanks count as empty, so the name has to be trimmed before it is tested. The reader
    // rows cover a blank as well as a truly empty text.
    QTest::newRow("door name blank") << kOffice << "  " << "In" << "Out" << "Please input door name!";
    QTest::newRow("first reader blank") << kOffice << "Door" << " " << "Out" << "Reader name can't be null";
    QTest::newRow("second reader blank") << kOffice << "Door" << "In" << "" << "Reader name can't be null";
}

void TestAcsDoorSetParameter::okRefusesEmptyNames()
{
    QFETCH(QString, device);
    QFETCH(QString, door);
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(QString, tip);
    AcsDoorSetParameter* dialog = Open(device.toLatin1().constData(), 0);
    QVERIFY(dialog);
    const AcsDoorSetParameterForm* ui = dialog->Form();
    ui->lineDoorName->setText(door);
    ui->lineInReaderName->setText(first);
    ui->lineOutReaderName->setText(second);
    // The spy has to exist before the click, or a write sent at once would go unseen.
    QSignalSpy written(dialog, &AcsDoorSetParameter::sgnSetInfo);
    QTest::mouseClick(dialog->GetButton(LXGUI::LXCustomDialog::Ok), Qt::LeftButton);
    QTRY_COMPARE(QToolTip::text(), tip);
    QVERIFY(dialog->isVisible());
    QVERIFY(!dialog->Waiting()->IsWaiting());
    // A write started by mistake may come a little later. The pause gives it time to reach the spy
    // before the count is taken.
    QTest::qWait(100);
    QCOMPARE(written.count(), 0);
    // Two rows expect the same text, so a tip left on screen could let the second one pass without
    // its own refusal.
    QToolTip::hideText();
}

void TestAcsDoorSetParameter::unknownDeviceStaysHidden()
{
    AcsDoorSetServices services;
    services.rightManager = Rights();
    services.deviceManager = AlarmSite::Logic();
    services.treeExpand = m_site->Expand();
    services.devConfig =
        dynamic_cast<OrbSdk::IORBSDKDevConfig*>(m_site->Entity()->GetModule(OrbSdk::ORBSDK_MODULE_DEVCONFIG));
    {
        // The dialog lives on the stack although it has a parent. The block destroys it before the
        // console goes, which also takes it off the console's list of children, so it is not
        // deleted twice.
        AcsDoorSetParameter dialog(services, m_console.get());
        dialog.SetTimeZoneList({}, 987654321);
        // Returns at once: nothing is asked of a device the device manager does not know.
        dialog.SetDoorInfo(0, 987654322, QStringLiteral("Nowhere"));
        QVERIFY(!dialog.isVisible());
        QVERIFY(!dialog.Waiting()->IsWaiting());
        QVERIFY(!dialog.HeldRecord());
        // Without a record there is nothing to write back, so OK must stay disabled.
        QVERIFY(!dialog.GetButton(LXGUI::LXCustomDialog::Ok)->isEnabled());
    }
    // Neither does the opener show anything for an unknown door.
    QVERIFY(Rights()->ShowDoorParameterDialog(m_console.get(), 987654322));
    // The opener does create the dialog and return it; it merely leaves it hidden. That is why
    // Open tests visibility and not just the pointer.
    QVERIFY(Rights()->DoorParameterDialog());
    QVERIFY(!Rights()->DoorParameterDialog()->isVisible());
}

void TestAcsDoorSetParameter::destroyedDialogIsForgotten()
{
    AcsDoorSetParameter* dialog = Open(kKiosk, 1);
    QVERIFY(dialog);
    delete dialog;
    // Deleting the dialog directly, with its console still alive, must clear the manager's pointer
    // too, or the next opening would use freed memory.
    QVERIFY(!Rights()->DoorParameterDialog());
    // The next opening makes a new one, which still reads its door.
    AcsDoorSetParameter* fresh = Open(kKiosk, 1);
    QVERIFY(fresh);
    QVERIFY(fresh->HeldRecord());
    QCOMPARE(fresh->DoorIndex(), 1);
}

QTEST_MAIN(TestAcsDoorSetParameter)
#include "tst_acsdoorsetparameter.moc"

// End to end: the operator changes one kind of a door's settings in its configuration from the console's
// tree, and the controller drops the write without a word. Whatever kind it was, the door read back without
// it is never told a success; once the door reads back what was sent, the write is told taken, by its door.
#include <QSpinBox>
#include <QtTest>

#include <functional>

#include "ACS/ACSAuthorityManager/acsdoorsectiondayset.h"
#include "ACS/ACSAuthorityManager/acsdoorsectionmethodset.h"
#include "ACS/ACSAuthorityManager/acsdoorsetparameter.h"
#include "ACS/ACSAuthorityManager/acsdoorsetparameterform.h"
#include "ACS/ACSAuthorityManager/rightmanageranalyse.h"
#include "ACS/ACSMainControl/acsmaincontrol.h"
#include "ACS/ACSMainControl/acsmainwidget.h"
#include "View/Common/qtaluievent.h"
#include "View/Common/waitingwidget.h"
#include "facetta/lximppushbutton.h"
#include "lxgui/lxcheckbox.h"
#include "lxgui/lxmessagenotify.h"
#include "lxgui/lxmodalhook.h"
#include "lxgui/lxsingleton.h"
#include "lxgui/lxspinbox.h"
#include "lxgui/lxswitchbutton.h"
#include "lxgui/lxtimeedit.h"
#include "lxgui/lxtoollistview.h"
#include "meridcomponent/grouptreectrl.h"
#include "orbsdk/orbsdkacsconfig.h"
#include "qtalclientapp.h"
#include "sim/simsite.h"
#include "support/checkboxclick.h"
#include "support/e2eclient.h"
#include "support/korvanetestenv.h"
#include "support/noticetexts.h"
#include "support/treenodemenu.h"

namespace {
const char kController[] = "Office Doors";
const char kAddress[] = "192.168.1.120";
const char kSerial[] = "KVAC0006";
const char kDoor[] = "Main Door";
// The open method the test gives the door before each row, so that the weekly sections belong to
// what the dialog writes.
constexpr int kSectionOpenMethod = 6;
constexpr int kMonday = 1;
// Compared as a whole entry of the notice list, so it has to match the client's wording to the
// last character.
const char kUnanswered[] = "The controller has not answered yet: the door may still take these settings. Its time "
                           "zones keep their slots until it answers.";

using Edit = std::function<void(AcsDoorSetParameter&)>;

// The door holds the record as sent, whatever its answer did.
Sim::SimDoorConfig Holding(const OrbSdk::DevConfigEx_DoorCfg& sent)
{
    // The raw record is copied whole into otherBytes, then its values are copied field by field.
    // The result owns its bytes, so it stays valid after the dialog replaces the record it was
    // made from.
    Sim::SimDoorConfig door;
    door.otherBytes.assign(sent.Data(), sent.Data() + OrbSdk::DevConfigEx_DoorCfg::kDataSize);
    door.supportsAlwaysOpen = sent.SupportsAlwaysOpen();
    door.supportsAlwaysClose = sent.SupportsAlwaysClose();
    door.supportsHoliday = sent.SupportsHoliday();
    door.state = sent.DoorState();
    door.openMethod = sent.OpenMethod();
    door.alwaysOpenZone = sent.AlwaysOpenZone();
    door.alwaysCloseZone = sent.AlwaysCloseZone();
    door.holidayZone = sent.HolidayZone();
    door.unlockHoldMs = sent.UnlockHoldMs();
    door.closeTimeoutS = sent.CloseTimeoutS();
    door.breakInAlarm = sent.BreakInAlarm();
    door.timeOutAlarm = sent.TimeOutAlarm();
    door.duressAlarm = sent.DuressAlarm();
    // Section(0, 0) points at the first section, and kSectionsSize bytes are read from there as
    // one block covering the whole week.
    const uint8_t* sections = sent.Section(0, 0);
    door.sections.assign(sections, sections + OrbSdk::DevConfigEx_DoorCfg::kSectionsSize);
    door.sensorEnabled = sent.SensorEnabled();
    door.lockTongueEnabled = sent.LockTongueEnabled();
    door.interlockIndex = sent.InterlockIndex();
    return door;
}

bool SetAnswer(Sim::SimConfigAnswer answer)
{
    // Starts from default faults each time, so only the way configuration is answered differs from
    // a healthy controller.
    Sim::SimAuthorityFaults faults;
    faults.configAnswer = answer;
    return Sim::Site::Instance()->SetAuthorityFaults(kSerial, faults);
}
} // namespace

// QTest stores column values as QVariant, so the function type must be a metatype before addColumn
// and QFETCH use it. The macro has to stand outside the namespaces.
Q_DECLARE_METATYPE(Edit)

class TestDoorWriteUnanswered : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void droppedWriteIsNeverTakenUntilTheDoorHoldsIt_data();
    void droppedWriteIsNeverTakenUntilTheDoorHoldsIt();

private:
    // Returns null when the menu entry, the dialog or the door's record does not come; callers
    // check before using it. The dialog belongs to the client, so the test closes it and does not
    // delete it.
    AcsDoorSetParameter* OpenDoor();
    // OK pressed; the wait for the answer ends as its time-out ends it.
    void PressOkUnanswered(AcsDoorSetParameter& dialog);

    std::unique_ptr<E2EClient> m_client;
    ACSMainControl* m_console = nullptr;
    // The door's index as the dialog knows it, used to address the same door in the simulated
    // site; -1 until initTestCase has opened the dialog once.
    int m_door = -1;
};

// Leaves the console page shown and initialised, which OpenDoor relies on for its right click in
// the tree.
void TestDoorWriteUnanswered::initTestCase()
{
    m_client.reset(new E2EClient);
    const QString failure = m_client->Start();
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    QVERIFY(E2EClient::AddSiteDevice(kController, kAddress) >= 0);
    auto* frame = qobject_cast<ACSMainWidget*>(E2EClient::OpenModule(ACS_MODULE));
    QVERIFY(frame != nullptr);
    QTest::mouseClick(frame->GetToolList(), Qt::LeftButton, Qt::NoModifier,
                      frame->GetToolList()->ItemRect(ACSMainWidget::PageConsole).center());
    m_console = frame->GetConsole();
    QTRY_VERIFY(m_console->isVisible() && m_console->IsInitialised());
    AcsDoorSetParameter* dialog = OpenDoor();
    QVERIFY(dialog != nullptr);
    m_door = dialog->DoorIndex();
    dialog->close();
    QTRY_VERIFY(!dialog->isVisible());
}

void TestDoorWriteUnanswered::cleanupTestCase()
{
    // The answerer and the site's fault outlive a single row, so both are put back before the
    // client goes.
    LXGUI::LXModalHook::SetDialogAnswerer(nullptr);
    SetAnswer(Sim::SimConfigAnswer::Answer);
    m_client.reset();
}

AcsDoorSetParameter* TestDoorWriteUnanswered::OpenDoor()
{
    QList<MenuEntry> entries;
    if (!RightClickNode(m_console->GetGroupTree(), QLatin1String(kDoor), entries, QStringLiteral("Door Configuration")))
        return nullptr;
    AcsDoorSetParameter* dialog = TalClientApp().m_pRightManagerAnalyse->DoorParameterDialog();
    // Being visible is not enough: the rows dereference HeldRecord(), so the wait lasts until the
    // record is there too.
    if (!dialog || !QTest::qWaitFor([dialog] { return dialog->isVisible() && dialog->HeldRecord(); }, KorvaneTest::WaitMs(10000)))
        return nullptr;
    // The door is read back soon after a write goes unanswered, not a minute later.
    dialog->UnansweredCheckTimer()->setInterval(100);
    return dialog;
}

void TestDoorWriteUnanswered::PressOkUnanswered(AcsDoorSetParameter& dialog)
{
    // The answerer is set only around the click, so the waiting dialog has to open and end inside
    // it. StopWaiting(false) ends the wait without an answer; any other dialog is rejected.
    LXGUI::LXModalHook::SetDialogAnswerer([](QDialog* shown) {
        auto* wait = qobject_cast<WaitingWidget*>(shown);
        if (wait == nullptr)
            return int(QDialog::Rejected);
        wait->StopWaiting(false);
        return wait->result();
    });
    QTest::mouseClick(dialog.GetButton(LXGUI::LXCustomDialog::Ok), Qt::LeftButton);
    LXGUI::LXModalHook::SetDialogAnswerer(nullptr);
    // Checked once without waiting: the notice must already be in the history when the click
    // returns.
    QVERIFY2(NoticeTexts().contains(QLatin1String(kUnanswered)), qPrintable(NoticeTexts().join('|')));
}

void TestDoorWriteUnanswered::droppedWriteIsNeverTakenUntilTheDoorHoldsIt_data()
{
    // Each row carries its edit as a function run on the open dialog, so one test body serves
    // every kind of setting.
    QTest::addColumn<Edit>("edit");
    QTest::newRow("alarms") << Edit([](AcsDoorSetParameter& d) { ClickCheckBox(d.Form()->chbBreakIn); });
    QTest::newRow("sensor") << Edit([](AcsDoorSetParameter& d) {
        QTest::mouseClick(d.Form()->btnSensorEnable, Qt::LeftButton);
    });
    QTest::newRow("lock tongue") << Edit([](AcsDoorSetParameter& d) {
        QTest::mouseClick(d.Form()->btnLockTongueEnable, Qt::LeftButton);
    });
    QTest::newRow("close time-out") << Edit([](AcsDoorSetParameter& d) {
        QSpinBox* spin = d.Form()->spinTimeOutTime;
        // With the old text selected, the typed digits replace it: a value of 30 becomes 45, where
        // typing without the selection would add digits to it.
        spin->selectAll();
        QTest::keyClicks(spin, QString::number(spin->value() + 15));
    });
    QTest::newRow("weekly sections") << Edit([](AcsDoorSetParameter& d) {
        QTest::mouseClick(d.Form()->btnSectionDetail, Qt::LeftButton);
        AcsDoorSectionMethodSet* sections = d.SectionsDialog();
        // A failed check here leaves only this function, which is why the test asks
        // currentTestFailed after running the edit.
        QTRY_VERIFY(sections->isVisible());
        AcsDoorSectionDaySet* day = sections->GetDaySet(kMonday);
        auto* enable = day->findChild<LXGUI::LXCheckBox*>(QStringLiteral("chkEnable_2"));
        QVERIFY(enable != nullptr);
        ClickCheckBox(enable);
        day->findChild<LXGUI::LXTimeEdit*>(QStringLiteral("tmBegin_2"))->setTime(QTime(19, 0));
        day->findChild<LXGUI::LXTimeEdit*>(QStringLiteral("tmEnd_2"))->setTime(QTime(21, 30));
        QTest::mouseClick(sections->GetButton(LXGUI::LXCustomDialog::Ok), Qt::LeftButton);
        QTRY_VERIFY(!sections->isVisible());
    });
}

void TestDoorWriteUnanswered::droppedWriteIsNeverTakenUntilTheDoorHoldsIt()
{
    QFETCH(Edit, edit);
    // The door opens by sections: its weekly sections are what the dialog writes of them.
    Sim::SimDoorConfig door;
    // The door's present configuration is read first so that only the open method changes. It
    // still holds what the previous row sent, and the edits work from that.
    QVERIFY(Sim::Site::Instance()->DoorConfig(kSerial, m_door, &door));
    door.openMethod = kSectionOpenMethod;
    QVERIFY(Sim::Site::Instance()->SetDoorConfig(kSerial, m_door, door));
    // Set before the dialog opens: door writes go unanswered, while reads must still work for
    // OpenDoor and for the later check.
    QVERIFY(SetAnswer(Sim::SimConfigAnswer::SilentToDoorWrites));
    // All rows expect the same texts for the same door, so a notice left from an earlier row would
    // pass for this one's.
    LXGUI::LXSingleton<LXGUI::LXMessageNotify>::Instance()->ClearHistory();

    AcsDoorSetParameter* dialog = OpenDoor();
    QVERIFY(dialog != nullptr);
    // Copied before the edit, because after OK the dialog's held record is the one sent.
    const Sim::SimDoorConfig before = Holding(*dialog->HeldRecord());
    edit(*dialog);
    if (QTest::currentTestFailed())
        return;
    PressOkUnanswered(*dialog);
    const Sim::SimDoorConfig sent = Holding(*dialog->HeldRecord());
    // Proves the edit reached the record. Were both equal, reading back the old settings would
    // look like a write that was taken.
    QVERIFY(sent.otherBytes != before.otherBytes);
    // Gives "Office Doors/Main Door: ", the prefix by which the result names its door.
    const QString named = QStringLiteral("%1/%2: ").arg(QLatin1String(kController), QLatin1String(kDoor));
    // Read back, the door holds its record of before: the write was not taken.
    QTRY_VERIFY_WITH_TIMEOUT(NoticeTexts().contains(named + QStringLiteral("Set door failed!")), 10000);
    // Looks for the word inside every notice, so a success in any wording that contains it fails
    // the row.
    QVERIFY(!NoticeTexts().filter(QStringLiteral("success")).size());
    QVERIFY(dialog->UnansweredWrites().empty());

    // Sent again and dropped again, but the door holds what was sent: taken.
    QVERIFY(Sim::Site::Instance()->SetDoorConfig(kSerial, m_door, sent));
    // Without this the first press's unanswered notice would satisfy the check in the second
    // press.
    LXGUI::LXSingleton<LXGUI::LXMessageNotify>::Instance()->ClearHistory();
    PressOkUnanswered(*dialog);
    QTRY_VERIFY_WITH_TIMEOUT(NoticeTexts().contains(named + QStringLiteral("Set door success!")), 10000);
    QVERIFY(dialog->UnansweredWrites().empty());
    if (QByteArray(QTest::currentDataTag()) == "weekly sections")
        QVERIFY(dialog->grab().save(KorvaneTestEnv::ArtefactDir() + QStringLiteral("/e2e_doorwriteunanswered.png")));
    dialog->close();
    // A dialog still visible with its record would end the next row's wait in OpenDoor at once,
    // before the door is read anew.
    QTRY_VERIFY(!dialog->isVisible());
}

QTEST_MAIN(TestDoorWriteUnanswered)
#include "tst_doorwriteunanswered.moc"

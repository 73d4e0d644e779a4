// The door and device picker over the simulated site: what the drop-down offers, what a click picks and
// what it refuses, the undo of a pick, and the read-only presentation.

#include <memory>

#include <QLabel>
#include <QtTest>

#include "ACS/ACSAuthorityManager/acscomboboxtreectrl.h"
#include "ACS/ACSAuthorityManager/acsdevicetree.h"
#include "ACS/ACSAuthorityManager/rightmanageranalyse.h"
#include "facetta/vocombobox.h"
#include "meridcomponent/grouptreectrl.h"
#include "meridlogic/idevicemanager.h"
#include "meridlogic/meridlogicrecords.h"
#include "meridmodel/acstreemodelexpand.h"
#include "meridmodel/acsuserdatamanager.h"
#include "support/acsconsolefixture.h"
#include "support/acsconsolesite.h"
#include "support/devicechannelkey.h"
#include "support/shownnode.h"
#include "support/treecheckbox.h"

// Operates the picker as a user would: press the combo box, wait for the popup, click or tick a
// node, then compare the selected id, the text and the signals. The simulated site with its
// devices lives for the whole class, while window, picker and tree expansion are made anew for
// each test. In SetTreeType the first argument chooses devices (1) or doors (0), and the second,
// for devices, the door controllers (0) or the door stations (1). Tree contents and online states
// arrive with a delay, so the tests poll for them before they act or check that something is
// absent.
class TestAcsComboBoxTreeCtrl : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void deviceTreeOffersControllersAndPicksOne();
    void refusedPicksChangeNothing();
    void doorTreePicksADoor();
    void readOnlyShowsTheLabelAndOpensNothing();
    void doorSwitchedOffIsNotOffered();
    void checkBoxesKeepIdsAndNames();
    void doorTreeFollowsTheControllerState();
    void undoRightAfterASelectionSetFromOutside();

private:
    // Presses the picker's combo box as the operator does and waits for the drop-down.
    bool OpenPopup();
    // Clicks the node with that text in the drop-down's tree.
    bool ClickNode(const QString& text, Qt::MouseButton button = Qt::LeftButton);
    // Asks the current picker each time, so it stays right in the test that replaces the picker.
    MeridComponent::GroupTreeCtrl* Tree() const { return m_picker->Popup()->GetTreeCtrl(); }

    std::unique_ptr<AcsConsoleFixture> m_site;
    std::unique_ptr<MeridModel::ACSTreeModelExpand> m_expand;
    std::unique_ptr<QWidget> m_window;
    // Not owned here: the picker is a child of m_window and is gone with it, so the pointer is
    // valid only until the window is reset.
    AcsComboBoxTreeCtrl* m_picker = nullptr;
    // The ids stay -1 until AddDevice has given one; a usable id is above 0.
    qint64 m_office = -1;
    qint64 m_lab = -1;
    qint64 m_gate = -1;
};

void TestAcsComboBoxTreeCtrl::initTestCase()
{
    // The picker's signal carries an int64_t, which is an alias; registering it under that name
    // lets the signal spy store the argument and hand it back.
    qRegisterMetaType<int64_t>("int64_t");
    m_site.reset(new AcsConsoleFixture);
    QVERIFY(m_site->Ready());
    m_office = AcsConsoleSite::AddDevice("Office Doors", "192.168.1.120");
    m_lab = AcsConsoleSite::AddDevice("Lab Doors", "192.168.1.121");
    QVERIFY(AcsConsoleSite::AddDevice("Entrance Bullet", "192.168.1.64") > 0);
    m_gate = AcsConsoleSite::AddDevice("Gate Door Station", "192.168.1.130");
    QVERIFY(m_gate > 0);
    QVERIFY(m_office > 0 && m_lab > 0);
}

void TestAcsComboBoxTreeCtrl::cleanupTestCase()
{
    m_site.reset();
}

void TestAcsComboBoxTreeCtrl::init()
{
    // The picker gets this as a plain pointer, so it's made before the picker and released after
    // it.
    m_expand.reset(new MeridModel::ACSTreeModelExpand(AcsConsoleSite::Devices(), AcsConsoleSite::Access(), nullptr));
    m_window.reset(new QWidget);
    m_window->resize(400, 200);
    m_picker = new AcsComboBoxTreeCtrl(m_window.get(), AcsConsoleSite::Devices(), m_expand.get());
    m_picker->setGeometry(20, 20, 275, 27);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
}

void TestAcsComboBoxTreeCtrl::cleanup()
{
    // The window goes first because the picker in it still points to the expansion.
    m_window.reset();
    m_expand.reset();
    // Two tests take this controller, Lab Doors, offline. Restoring it here covers the one that
    // doesn't do so itself, and a check that fails and leaves its test early.
    m_site->Site()->SetOnline("KVAC0023", true);
}

bool TestAcsComboBoxTreeCtrl::OpenPopup()
{
    // The press goes to the line edit inside the combo box, and no release is needed. The result
    // is false if the popup isn't visible before the wait runs out.
    QTest::mousePress(m_picker->Combo()->lineEdit(), Qt::LeftButton);
    return QTest::qWaitFor([&] { return m_picker->Popup()->isVisible(); });
}

bool TestAcsComboBoxTreeCtrl::ClickNode(const QString& text, Qt::MouseButton button)
{
    // The tree may still be filling, so the node is waited for; a name that doesn't appear gives
    // false.
    const QModelIndex index = WaitForShownNode(Tree()->model(), text);
    if (!index.isValid())
        return false;
    // A node in a collapsed branch has no rectangle, and scrolling moves the rectangles, so both
    // steps come before the place is read.
    Tree()->expandAll();
    Tree()->scrollTo(index);
    const QRect place = Tree()->visualRect(index);
    if (place.isEmpty())
        return false;
    // The viewport receives an item view's mouse events, and visualRect is in its coordinates.
    // True means only that the click was sent; whether it picked something is for the caller to
    // check.
    QTest::mouseClick(Tree()->viewport(), button, Qt::NoModifier, place.center());
    return true;
}

void TestAcsComboBoxTreeCtrl::deviceTreeOffersControllersAndPicksOne()
{
    QCOMPARE(m_picker->Combo()->currentText(), QStringLiteral("Select Door"));
    // An id of 0 stands for nothing picked.
    QCOMPARE(m_picker->GetSelectedId(), qint64(0));
    m_picker->SetTreeType(1, 0);
    m_picker->SetReadOnly(false);
    QCOMPARE(m_picker->Combo()->currentText(), QStringLiteral("Select Device"));
    QSignalSpy picks(m_picker, &AcsComboBoxTreeCtrl::SignalSeletedNode);

    QVERIFY(OpenPopup());
    QCOMPARE(m_picker->Popup()->height(), 330);
    QCOMPARE(m_picker->Popup()->width(), m_picker->Combo()->width());
    // Controllers only, without their doors.
    QVERIFY(WaitForShownNode(Tree()->model(), QStringLiteral("Lab Doors")).isValid());
    // Checked only after a controller has appeared: in a tree that's still empty, any name would
    // be missing and the check would prove nothing.
    QVERIFY(!ShownNode(Tree()->model(), QStringLiteral("Entrance Bullet")).isValid());
    QVERIFY(!ShownNode(Tree()->model(), QStringLiteral("Main Door")).isValid());

    // A right click picks nothing.
    QVERIFY(ClickNode(QStringLiteral("Office Doors"), Qt::RightButton));
    QVERIFY(m_picker->Popup()->isVisible());
    QCOMPARE(picks.count(), 0);

    QVERIFY(ClickNode(QStringLiteral("Office Doors")));
    QTRY_VERIFY(!m_picker->Popup()->isVisible());
    QCOMPARE(m_picker->GetSelectedId(), m_office);
    QCOMPARE(m_picker->Combo()->currentText(), QStringLiteral("Office Doors"));
    QCOMPARE(picks.count(), 1);
    QCOMPARE(picks.first().first().value<int64_t>(), int64_t(m_office));

    // A second pick, then its undo: the device and text from before it, and no signal.
    QVERIFY(OpenPopup());
    QVERIFY(ClickNode(QStringLiteral("Lab Doors")));
    // The text alone won't do as a sign here; the id has to have changed before the undo, or the
    // undo would start from the first pick.
    QTRY_COMPARE(m_picker->GetSelectedId(), m_lab);
    m_picker->RefreshText();
    QCOMPARE(m_picker->GetSelectedId(), m_office);
    QCOMPARE(m_picker->Combo()->currentText(), QStringLiteral("Office Doors"));
    // One signal for each of the two picks; the undo added none.
    QCOMPARE(picks.count(), 2);
}

void TestAcsComboBoxTreeCtrl::refusedPicksChangeNothing()
{
    m_picker->SetTreeType(1, 0);
    // A disabled device is still shown and can be clicked, but the click is refused and the popup
    // stays open.
    m_picker->SetDisabledIds({m_office});
    QVERIFY(OpenPopup());
    QVERIFY(ClickNode(QStringLiteral("Office Doors")));
    // A refusal gives nothing to wait for, so a wrong pick gets 50 ms to show itself before the
    // checks.
    QTest::qWait(50);
    QVERIFY(m_picker->Popup()->isVisible());
    QCOMPARE(m_picker->GetSelectedId(), qint64(0));

    QVERIFY(m_site->Site()->SetOnline("KVAC0023", false));
    // The site changes at once, the device manager learns of it later. A click before that could
    // still be accepted.
    QTRY_VERIFY(!AcsConsoleSite::Devices()->IsDeviceOnline(m_lab));
    QVERIFY(ClickNode(QStringLiteral("Lab Doors")));
    QTest::qWait(50);
    QVERIFY(m_picker->Popup()->isVisible());
    QCOMPARE(m_picker->GetSelectedId(), qint64(0));
    QCOMPARE(m_picker->Combo()->currentText(), QStringLiteral("Select Device"));
}

void TestAcsComboBoxTreeCtrl::doorTreePicksADoor()
{
    m_picker->SetTreeType(0, 0);
    QCOMPARE(m_picker->Combo()->currentText(), QStringLiteral("Select Door"));
    QVERIFY(OpenPopup());
    // The controller itself is no door.
    QVERIFY(ClickNode(QStringLiteral("Office Doors")));
    QTest::qWait(50);
    QCOMPARE(m_picker->GetSelectedId(), qint64(0));
    // The names differ by one letter: "Office Doors" is the controller, "Office Door" is its door
    // 1.
    QVERIFY(ClickNode(QStringLiteral("Office Door")));
    QTRY_VERIFY(!m_picker->Popup()->isVisible());
    // For a door the selected id is the key of the door channel, not the id of its controller.
    QCOMPARE(m_picker->GetSelectedId(),
             qint64(DeviceChannelKey(AcsConsoleSite::Devices(), m_office, MeridLogic::ChannelDoor, 1)));
    QCOMPARE(m_picker->Combo()->currentText(), QStringLiteral("Office Door"));
}

void TestAcsComboBoxTreeCtrl::readOnlyShowsTheLabelAndOpensNothing()
{
    m_picker->SetTreeType(1, 0);
    // Sets the text without selecting a device; the label must take it over from the combo box.
    m_picker->SetText(QStringLiteral("Office Doors"));
    m_picker->SetReadOnly(true);
    auto* label = m_picker->findChild<QLabel*>(QStringLiteral("lblName"));
    QVERIFY(label);
    QVERIFY(label->isVisible());
    QCOMPARE(label->text(), QStringLiteral("Office Doors"));
    QVERIFY(!m_picker->Combo()->isVisible());
    // While read-only the request to open is ignored. The same call further down opens the popup,
    // which shows that the read-only state was what held it back.
    m_picker->ShowTreePopup(true);
    QVERIFY(!m_picker->Popup()->isVisible());

    m_picker->SetReadOnly(false);
    QVERIFY(!label->isVisible());
    QVERIFY(m_picker->Combo()->isVisible());
    m_picker->ShowTreePopup(true);
    QVERIFY(m_picker->Popup()->isVisible());
    m_picker->ShowTreePopup(false);
    QVERIFY(!m_picker->Popup()->isVisible());
}

void TestAcsComboBoxTreeCtrl::doorSwitchedOffIsNotOffered()
{
    MeridModel::ACSUserDataManager store;
    // The store has to be ready before the rights object saves a door in it; here 0 means success,
    // while the next call returns true.
    QCOMPARE(store.InitDatabase(), 0);
    QVERIFY(store.InitDoorReaderInfo());
    RightManagerAnalyse rights(AcsConsoleSite::Devices(), m_expand.get(), &store);
    MeridModel::_AcsReaderInfo off;
    off.bEnable = false;
    // Door 2 of this controller is the one the tree shows as "Store Door".
    const qint64 storeDoor = DeviceChannelKey(AcsConsoleSite::Devices(), m_office, MeridLogic::ChannelDoor, 2);
    QCOMPARE(rights.AddDoorReader(storeDoor, off), 0);

    // The set is taken at each show of the picker.
    m_window.reset(new QWidget);
    // The picker from init was made without a rights object, so it's replaced by one that can ask
    // which doors are switched off.
    m_picker = new AcsComboBoxTreeCtrl(m_window.get(), AcsConsoleSite::Devices(), m_expand.get(), &rights);
    m_picker->SetTreeType(0, 0);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    QVERIFY(OpenPopup());
    QVERIFY(WaitForShownNode(Tree()->model(), QStringLiteral("Server Door")).isValid());
    // "Server Door" was waited for first, so the tree is filled and the missing name means the
    // door was left out.
    QVERIFY(!ShownNode(Tree()->model(), QStringLiteral("Store Door")).isValid());

    off.bEnable = true;
    // Saving the same door again replaces its earlier record.
    QCOMPARE(rights.AddDoorReader(storeDoor, off), 0);
    // The open tree still rests on the set taken before; hiding and showing makes the picker take
    // it anew.
    m_picker->hide();
    m_picker->show();
    QVERIFY(WaitForShownNode(Tree()->model(), QStringLiteral("Store Door")).isValid());
    // The picker points to the rights object, a local that ends with this function, so the window
    // is removed before it.
    m_window.reset();
}

void TestAcsComboBoxTreeCtrl::checkBoxesKeepIdsAndNames()
{
    m_picker->SetTreeType(1, 1);
    m_picker->SetCheckable(true);
    QSignalSpy picks(m_picker, &AcsComboBoxTreeCtrl::SignalSeletedNode);
    QVERIFY(OpenPopup());
    // The intercom family: door stations only.
    QVERIFY(WaitForShownNode(Tree()->model(), QStringLiteral("Gate Door Station")).isValid());
    QVERIFY(!ShownNode(Tree()->model(), QStringLiteral("Office Doors")).isValid());

    // Clicks pick nothing; ticks keep the ids and the names.
    QVERIFY(ClickNode(QStringLiteral("Gate Door Station")));
    // With check boxes on, the single id stays 0 and the selection is read through GetSelectedIds.
    QCOMPARE(m_picker->GetSelectedId(), qint64(0));
    QVERIFY(TreeCheckBox::Click(Tree(), 2, m_gate));
    QList<int64_t> ids;
    // The comma fills the list and then compares it, so each retry looks at fresh ids. The outer
    // parentheses keep the macro from taking this as two arguments.
    QTRY_VERIFY((m_picker->GetSelectedIds(ids), ids == QList<int64_t>{m_gate}));
    // Each name is followed by a semicolon, the last one too.
    QCOMPARE(m_picker->Combo()->currentText(), QStringLiteral("Gate Door Station;"));
    QVERIFY(TreeCheckBox::Click(Tree(), 2, m_gate));
    QTRY_VERIFY((m_picker->GetSelectedIds(ids), ids.isEmpty()));
    QCOMPARE(m_picker->Combo()->currentText(), QStringLiteral("Select Device"));
    QCOMPARE(picks.count(), 0);

    // Set from outside: the node is ticked and named; read-only shows the names in the line edit.
    m_picker->SetSelectedIds({m_gate});
    QCOMPARE(TreeCheckBox::Mark(Tree(), 2, m_gate), int(Qt::Checked));
    m_picker->SetReadOnly(true);
    // With check boxes the read-only text has a line edit of its own instead of the label used for
    // a single pick.
    auto* names = m_picker->findChild<QLineEdit*>(QStringLiteral("lineDataReadOnly"));
    QVERIFY(names && names->isVisible());
    QCOMPARE(names->text(), QStringLiteral("Gate Door Station;"));
    QCOMPARE(names->toolTip(), QStringLiteral("Gate Door Station;"));
}

void TestAcsComboBoxTreeCtrl::doorTreeFollowsTheControllerState()
{
    m_picker->SetTreeType(0, 0);
    QVERIFY(OpenPopup());
    // The doors are loaded while the controller is still online; it goes offline only under the
    // open tree.
    QVERIFY(WaitForShownNode(Tree()->model(), QStringLiteral("Lab Entrance")).isValid());
    QVERIFY(m_site->Site()->SetOnline("KVAC0023", false));
    QTRY_VERIFY(!AcsConsoleSite::Devices()->IsDeviceOnline(m_lab));

    // A door of an offline controller is refused, the popup stays.
    QVERIFY(ClickNode(QStringLiteral("Lab Entrance")));
    QTest::qWait(50);
    QVERIFY(m_picker->Popup()->isVisible());
    QCOMPARE(m_picker->GetSelectedId(), qint64(0));

    // A click on the controller greys it while it is offline and brings it back once it answers.
    auto controller = [&] { return Tree()->GetItem(WaitForShownNode(Tree()->model(), QStringLiteral("Lab Doors"))); };
    QVERIFY(ClickNode(QStringLiteral("Lab Doors")));
    QTRY_VERIFY(controller() && !controller()->isEnabled());
    QVERIFY(!controller()->isSelectable());
    QVERIFY(m_site->Site()->SetOnline("KVAC0023", true));
    // The click below acts on the state known at that moment, so it has to wait until the device
    // manager sees the controller again.
    QTRY_VERIFY(AcsConsoleSite::Devices()->IsDeviceOnline(m_lab));
    QVERIFY(ClickNode(QStringLiteral("Lab Doors")));
    QTRY_VERIFY(controller() && controller()->isEnabled());
    QVERIFY(controller()->isSelectable());
    // The same click that was refused above now picks the door and closes the popup.
    QVERIFY(ClickNode(QStringLiteral("Lab Entrance")));
    QTRY_VERIFY(!m_picker->Popup()->isVisible());
    QCOMPARE(m_picker->Combo()->currentText(), QStringLiteral("Lab Entrance"));
}

void TestAcsComboBoxTreeCtrl::undoRightAfterASelectionSetFromOutside()
{
    m_picker->SetTreeType(1, 0);
    m_picker->SetSelectedId(m_office);
    m_picker->SetText(QStringLiteral("Office Doors"));
    QCOMPARE(m_picker->GetSelectedId(), m_office);
    QSignalSpy picks(m_picker, &AcsComboBoxTreeCtrl::SignalSeletedNode);
    m_picker->RefreshText();
    // A selection set by the program isn't a pick that can be returned to. With no pick before it,
    // the undo ends at id 0 and an empty text, not at "Office Doors" or the placeholder.
    QCOMPARE(m_picker->GetSelectedId(), qint64(0));
    QCOMPARE(m_picker->Combo()->currentText(), QString());
    QCOMPARE(picks.count(), 0);
}

QTEST_MAIN(TestAcsComboBoxTreeCtrl)
#include "tst_acscomboboxtreectrl.moc"

// End to end: a person holds the entrance of the face-photo controller through one door group, and the
// operator picks the person for a second group, of the same controller's office door, in "Door Group" /
// "Person Select". The controller then holds the person's card with both doors: the two memberships reach
// it together although face controllers are served by two workers at once. The persons page lists the
// person afterwards.
#include <algorithm>

#include <QMenu>
#include <QtTest>

#include "ACS/ACSAuthorityManager/acsstandarditemmodel.h"
#include "ACS/ACSAuthorityManager/acstableoperateitemwidget.h"
#include "ACS/ACSAuthorityManager/acsuserselectwidget.h"
#include "ACS/ACSAuthorityManager/doorgroupdetailwidget.h"
#include "ACS/ACSAuthorityManager/doorgrouplistwidget.h"
#include "ACS/ACSAuthorityManager/doorgroupusersselectdlg.h"
#include "ACS/ACSAuthorityManager/rightmanageranalyse.h"
#include "ACS/ACSMainControl/acsmainwidget.h"
#include "ACS/ACSUserManager/acsusermanagerwidget.h"
#include "ACS/ACSUserManager/deptreewidget.h"
#include "View/MainForm/qcontainmanager.h"
#include "View/MainForm/qsinglemaindlg.h"
#include "View/Common/qtaluievent.h"
#include "lxgui/lxbaseview.h"
#include "lxgui/lxmodalhook.h"
#include "lxgui/lxsearchedit.h"
#include "lxgui/lxtoollistview.h"
#include "lxgui/lxtreeview.h"
#include "meridcomponent/taltableview.h"
#include "meridmodel/acsuserdatamanager.h"
#include "qtalclientapp.h"
#include "sim/simsite.h"
#include "support/acspersonspage.h"
#include "support/carddoorgroupstore.h"
#include "support/clickandtakefirstmenuentry.h"
#include "support/departmentclick.h"
#include "support/doorgrouprows.h"
#include "support/e2eclient.h"
#include "support/korvanetestenv.h"
#include "support/viewcheckclick.h"

namespace {

// Seeds the client's database while the client is stopped, drives the pages with mouse and
// keyboard, and judges the outcome by the card record that the simulated controller itself holds.
// initTestCase adds the device, reads its doors and writes the person and both groups inside a
// restart, so the test slot starts with the device online and its rows in place. The helpers share
// the constants below: the card number written when seeding is computed again when the controller
// is read.
const char kFaceName[] = "Face Doors";
const char kFaceAddress[] = "192.168.1.134";
// The client adds the device by its address, while HeldDoors looks it up by this serial. Both have
// to belong to the same simulated device, or the test would read another controller's cards.
const char kFaceSerial[] = "KVAC0034";
const char kDepartment[] = "Face Staff";
const char kCardPrefix[] = "8F";
const char kSecondGroup[] = "Face Office";
constexpr int kPersonId = 8601;
constexpr int kDoorGroupKind = 3;
// The navigation list: console, persons, visitors, then authority.
constexpr int kAuthorityEntry = 3;
const int kConfirm = 0x400;

// "doors" of the person's card on the face controller, "" when it holds none.
QString HeldDoors()
{
    Sim::DeviceRecord device;
    // An unknown serial gives the same null string as a card not held. Neither equals the expected
    // text, so a caller that polls simply goes on waiting.
    if (!Sim::Site::Instance()->FindBySerial(kFaceSerial, &device))
        return QString();
    // Index 0 is the first card of the prefix; one person is seeded, so it is that person's card.
    const std::string card = CardDoorGroupStore::CardNumber(QString::fromLatin1(kCardPrefix), 0).toStdString();
    for (const Sim::SimCard& held : device.cards) {
        if (held.cardNo != card)
            continue;
        // The controller keeps the doors in the order they were written, newest membership first.
        std::vector<int> sorted = held.doors;
        // Sorting makes the comparison independent of the order of writing: doors held as 1, 0 for
        // person 8601 read "8601:0,1".
        std::sort(sorted.begin(), sorted.end());
        QStringList doors;
        for (int door : sorted)
            doors << QString::number(door);
        return QString::fromStdString(held.personId) + QLatin1Char(':') + doors.join(QLatin1Char(','));
    }
    return QString();
}

// Clicks the authority entry of the navigation list and takes the menu entry with the given text.
// The result says only that a menu opened; that the right page came up shows when the caller waits
// for it to be visible.
bool ChooseAuthorityPage(ACSMainWidget* frame, const QString& text)
{
    LXGUI::LXToolListView* list = frame->GetToolList();
    const MenuAnswer seen = AnswerMenuOpenedBy(
        [list] { QTest::mouseClick(list, Qt::LeftButton, Qt::NoModifier, list->ItemRect(kAuthorityEntry).center()); },
        [&text](QMenu* menu) -> QAction* {
            for (QAction* action : menu->actions())
                if (action->text() == text)
                    return action;
            return nullptr;
        });
    return seen.opened;
}

// While the client is stopped: the person in a group of the entrance, and a second group of the office door
// without persons; the persons and door-group pages' work.
bool AddPersonAndGroups(const std::vector<DoorGroupDoor_t>& doors)
{
    // One person is asked for, so exactly one has to come back. Door 0 is the entrance, and this
    // first group gets no other door.
    if (CardDoorGroupStore::AddCardPersonsInDoorGroup(QString::fromLatin1(kDepartment), 1, kPersonId,
                                                      QString::fromLatin1(kCardPrefix), {doors.at(0)})
            .size()
        != 1)
        return false;
    MeridModel::ACSUserDataManager store;
    if (store.InitDatabase() != 0)
        return false;
    // Declared after the store whose pointer and SQLite handle it is given, so it is destroyed
    // before the store.
    RightManagerAnalyse rights(nullptr, nullptr, &store);
    rights.InitDatabase(store.GetSqliteHandle());
    const DoorGroup_t group =
        DoorGroupRows::Group(rights.GetNewKeyID(kDoorGroupKind), QString::fromLatin1(kSecondGroup));
    // The group row goes in first because the door row refers to its id. If the first call returns
    // non-zero, the door is not written.
    return rights.AddDoorGroup(group) == 0 && rights.AddDoorGroupDoors(group.DoorGroupID, {doors.at(1)}, true) == 0;
}

} // namespace

class TestFaceDownload : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void secondGroupKeepsTheDoorsOfBoth();

private:
    std::unique_ptr<E2EClient> m_client;
};

void TestFaceDownload::initTestCase()
{
    m_client.reset(new E2EClient);
    const QString failure = m_client->Start();
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    const qint64 face = E2EClient::AddSiteDevice(kFaceName, kFaceAddress);
    QVERIFY(face >= 0);
    // The doors are read through the running client and kept in a local vector, since the seeding
    // step needs them while the client is stopped. Element 0 goes to the first group and element 1
    // to the second.
    const std::vector<DoorGroupDoor_t> doors = DoorGroupRows::Doors(TalClientApp().m_pRightManagerAnalyse, face, 2);
    QCOMPARE(int(doors.size()), 2);
    bool added = false;
    // The callback only records its result: a QVERIFY inside the lambda would return from the
    // lambda and not from initTestCase.
    const QString restarted = m_client->Restart([&] { added = AddPersonAndGroups(doors); });
    QVERIFY2(restarted.isEmpty(), qPrintable(restarted));
    QVERIFY(added);
    QTRY_VERIFY_WITH_TIMEOUT(E2EClient::OnlineDeviceId(kFaceName) >= 0, 10000);
}

void TestFaceDownload::cleanupTestCase()
{
    // The answerers capture locals of the test slot by reference, and a failed check there returns
    // early with them still installed. They are removed before the client shuts down, so that no
    // late dialog calls into a dead stack frame.
    LXGUI::LXModalHook::SetDialogAnswerer(nullptr);
    LXGUI::LXModalHook::SetMessageBoxAnswerer(nullptr);
    m_client.reset();
}

void TestFaceDownload::secondGroupKeepsTheDoorsOfBoth()
{
    QStringList boxes;
    LXGUI::LXModalHook::SetMessageBoxAnswerer([&](const LXGUI::MessageBoxRequest& request) {
        boxes << request.text;
        return kConfirm;
    });
    QSingleMainDlg* window = E2EClient::MainWindow();
    QVERIFY(window != nullptr);
    window->resize(1400, 860);
    QContainManager* container = QContainManager::Existing();
    QVERIFY(container != nullptr);
    container->OpenModuleByIndex(ACS_MODULE, 0, false);
    auto* frame = qobject_cast<ACSMainWidget*>(E2EClient::CurrentPage());
    QVERIFY(frame != nullptr);
    QTRY_VERIFY(frame->GetToolList()->isVisible());
    QVERIFY(ChooseAuthorityPage(frame, QStringLiteral("Door Group")));
    DoorGroupListWidget* page = frame->GetDoorGroupPage();
    QTRY_VERIFY(page->isVisible());
    QTRY_COMPARE(page->Model()->rowCount(), 2);
    // The row is looked up by group name, so the test does not depend on the order in which the
    // groups are listed.
    int row = -1;
    for (int i = 0; i < page->Model()->rowCount(); ++i) {
        if (page->Model()->index(i, DoorGroupListWidget::ColName).data().toString() == QLatin1String(kSecondGroup))
            row = i;
    }
    QVERIFY(row >= 0);

    bool picked = false;
    // Installed before the click that opens the dialog, because picked is checked straight after
    // that click. The int casts give every return the type of dialog->result(), which the lambda's
    // deduced return type needs.
    LXGUI::LXModalHook::SetDialogAnswerer([&](QDialog* dialog) {
        if (!QTest::qWaitForWindowExposed(dialog))
            return int(QDialog::Rejected);
        auto* select = qobject_cast<DoorGroupUsersSelectDlg*>(dialog);
        if (!select)
            return int(QDialog::Rejected);
        auto* search = select->Picker()->findChild<LXGUI::LXSearchEdit*>(QStringLiteral("m_pSearchListBar"));
        auto* candidates = select->Picker()->findChild<LXGUI::LXTableView*>(QStringLiteral("tbvUnSelectedUsers"));
        if (!search || !candidates)
            return int(QDialog::Rejected);
        QTest::keyClicks(search, QStringLiteral("Staff"));
        QTest::keyClick(search, Qt::Key_Return);
        // Exactly one candidate must remain after the search; with none or several, nothing is
        // ticked and picked stays false.
        picked = QTest::qWaitFor([candidates] { return candidates->model()->rowCount() == 1; }, KorvaneTest::WaitMs(5000));
        if (picked)
            ViewCheckClick::ClickCheck(candidates, candidates->model()->index(0, 0));
        // OK is clicked even when nothing was picked, so the dialog is closed and the failure is
        // reported by the check on picked.
        QTest::mouseClick(select->GetButton(LXGUI::LXCustomDialog::Ok), Qt::LeftButton);
        return dialog->result();
    });
    auto* cell = qobject_cast<ACSTableOperateItemWidget*>(page->OperationCell(row));
    QVERIFY(cell != nullptr);
    QTest::mouseClick(cell->GetOperateButton(ACSTableOperateItemWidget::BtnUser), Qt::LeftButton);
    QVERIFY(picked);
    LXGUI::LXModalHook::SetDialogAnswerer(nullptr);
    QTRY_COMPARE(page->Detail()->UsersTitle()->text(), QStringLiteral("Person List(1)"));
    // Both memberships on the one card: the entrance of the first group and the office door of the second.
    QTRY_COMPARE_WITH_TIMEOUT(HeldDoors(), QStringLiteral("%1:0,1").arg(kPersonId), 10000);
    // Message boxes as such are allowed; one whose text contains "fail" in any letter case fails
    // the test, with all collected texts as the message.
    QVERIFY2(boxes.isEmpty() || !boxes.join('|').contains(QStringLiteral("fail"), Qt::CaseInsensitive),
             qPrintable(boxes.join('|')));

    ACSUserManagerWidget* persons = OpenPersonsPage();
    QVERIFY(persons != nullptr);
    auto* departments = persons->findChild<AccessControlUI::DepTreeWidget*>();
    QVERIFY(departments != nullptr);
    QVERIFY(ClickDepartment(departments->TreeView(), QString::fromLatin1(kDepartment)));
    auto* table = persons->findChild<MeridComponent::TalTableView*>(QStringLiteral("m_pPersonTablelist"));
    QVERIFY(table != nullptr);
    // Two group memberships must still give one row for the person.
    QTRY_COMPARE(table->GetQtableview()->model()->rowCount(), 1);
    QVERIFY(window->grab().save(KorvaneTestEnv::ArtefactDir() + QStringLiteral("/e2e_facedownload.png")));
}

QTEST_MAIN(TestFaceDownload)
#include "tst_facedownload.moc"

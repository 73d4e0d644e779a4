// End to end: the operator logs in, adds "Office Doors", opens the access-control module and, on "Multiple
// Cards", makes a user group of two persons from the reminder's button, then a multi-card rule of a door
// with that group; on "First Card" a first-card rule of another door with one person. The controller then
// holds both: the door's multi-card group with its persons and valid count, and the first-card door with
// the person's card marked.
#include <QMenu>
#include <QPushButton>
#include <QtTest>

#include "ACS/ACSAuthorityManager/acsstandarditemmodel.h"
#include "ACS/ACSAuthorityManager/acsuserselectwidget.h"
#include "ACS/ACSAuthorityManager/firstentereditwidget.h"
#include "ACS/ACSAuthorityManager/firstenterlistwidget.h"
#include "ACS/ACSAuthorityManager/multicarddetailwidget.h"
#include "ACS/ACSAuthorityManager/multicardeditwidget.h"
#include "ACS/ACSAuthorityManager/multicardlistwidget.h"
#include "ACS/ACSAuthorityManager/multicardusergroupeditwidget.h"
#include "ACS/ACSAuthorityManager/multicardusergrouplistwidget.h"
#include "ACS/ACSAuthorityManager/rightmanageranalyse.h"
#include "ACS/ACSMainControl/acsmainwidget.h"
#include "View/Common/qtaluievent.h"
#include "View/MainForm/qcontainmanager.h"
#include "facetta/lximppushbutton.h"
#include "lxgui/lxbaseview.h"
#include "lxgui/lxcustomdialog.h"
#include "lxgui/lxmodalhook.h"
#include "lxgui/lxsearchedit.h"
#include "lxgui/lxtoollistview.h"
#include "netsdk/qxnetsdk.h"
#include "qtalclientapp.h"
#include "sim/simsite.h"
#include "support/authoritypageopen.h"
#include "support/carddoorgroupstore.h"
#include "support/clickandtakefirstmenuentry.h"
#include "support/controllerpick.h"
#include "support/doorgrouprows.h"
#include "support/e2eclient.h"
#include "support/itemcheckclick.h"
#include "support/keptconfig.h"
#include "support/keptmulticardgroups.h"
#include "support/korvanetestenv.h"
#include "support/multicardeditdriving.h"
#include "support/namedchild.h"

namespace {
const char kOffice[] = "Office Doors";
const char kOfficeAddress[] = "192.168.1.120";
const char kOfficeSerial[] = "KVAC0006";
const char kCardPrefix[] = "66";
// The fixture numbers its three persons from here: 8101 and 8102 form the multi-card group, and
// 8103 is kept out of it for the first-card rule.
constexpr int kFirstPersonId = 8101;
constexpr int kOfficeDoors = 4;
// Door indexes count from zero and are used to read back what the controller holds. They have to
// stay in step with the door names picked in the dialogs: 1 goes with "Office Door" and 0 with
// "Main Door".
constexpr int kMultiCardDoor = 1;
constexpr int kFirstCardDoor = 0;

// Searches the picker for the person number and ticks the one candidate found.
bool TakeIn(ACSUserSelectWidget* picker, const QString& number)
{
    auto* box = Child<LXGUI::LXSearchEdit>(picker, "m_pSearchListBar");
    // The group editor's picker is searched twice, so the box is emptied first; otherwise the
    // second number would be typed after the first and the search would be for "81018102".
    box->clear();
    QTest::keyClicks(box, number);
    QTest::keyClick(box, Qt::Key_Return);
    auto* candidates = Child<QTreeView>(picker, "tbvUnSelectedUsers");
    // The search has to narrow the list to exactly one row before row 0 may be ticked. If that
    // does not happen within qWaitFor's default time, false goes back to the caller and nothing is
    // ticked.
    if (!QTest::qWaitFor([&] { return candidates->model()->rowCount() == 1; }))
        return false;
    ClickItemCheck(candidates, candidates->model()->index(0, 0));
    return true;
}

void Save(LXGUI::LXCustomDialog* dialog)
{
    QTest::mouseClick(dialog->GetButton(LXGUI::LXCustomDialog::Ok), Qt::LeftButton);
}
} // namespace

class TestMultiCard : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void groupAndRulesReachTheController();

private:
    // Created in initTestCase and kept for the whole run, so the test works on the client that the
    // fixture has already restarted.
    std::unique_ptr<E2EClient> m_client;
};

void TestMultiCard::initTestCase()
{
    m_client.reset(new E2EClient);
    const QString failure = m_client->Start();
    // Start and Restart report failure as text, so an empty string means success.
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    const qint64 office = E2EClient::AddSiteDevice(kOffice, kOfficeAddress);
    QVERIFY(office >= 0);
    const std::vector<DoorGroupDoor_t> doors =
        DoorGroupRows::Doors(TalClientApp().m_pRightManagerAnalyse, office, kOfficeDoors);
    QCOMPARE(int(doors.size()), kOfficeDoors);
    // The persons with cards and authority on the doors are the person and door-group pages' work.
    bool added = false;
    // The persons are added inside the restart. Its result and the number of persons added are
    // checked separately, because a restart that succeeds says nothing about whether three persons
    // were stored.
    const QString restarted = m_client->Restart([&] {
        added = CardDoorGroupStore::AddCardPersonsInDoorGroup(QStringLiteral("Office Staff"), 3, kFirstPersonId,
                                                              QLatin1String(kCardPrefix), doors)
                    .size()
                == 3;
    });
    QVERIFY2(restarted.isEmpty(), qPrintable(restarted));
    QVERIFY(added);
    // The rules are later read back from the controller, so the test waits up to 20 seconds for it
    // to be online again after the restart.
    QTRY_VERIFY_WITH_TIMEOUT(E2EClient::OnlineDeviceId(kOffice) >= 0, 20000);
}

void TestMultiCard::cleanupTestCase()
{
    // A failed check leaves the test function early, past its own reset of the answerer, whose
    // lambda refers to that function's locals. Clearing it here covers that path too.
    LXGUI::LXModalHook::SetDialogAnswerer(nullptr);
    LXGUI::LXModalHook::SetMessageBoxAnswerer(nullptr);
    m_client.reset();
}

void TestMultiCard::groupAndRulesReachTheController()
{
    auto* multiCards = OpenAuthorityPage<MultiCardListWidget>(QStringLiteral("Multiple Cards"), "pMultiCardListWidget");
    QVERIFY(multiCards);
    QVERIFY(multiCards->Reminder()->isVisible());

    // The reminder's button opens the manager; its Add opens the group editor.
    bool grouped = false;
    // Shared by the multi-card and first-card editors, which both report through it.
    bool ruled = false;
    // One answerer serves every dialog in the test and tells them apart by type. It is entered
    // again while still running: the click on the manager's Add button brings up the group editor,
    // which is answered by the same lambda.
    LXGUI::LXModalHook::SetDialogAnswerer([&](QDialog* dialog) {
        if (auto* manager = qobject_cast<MultiCardUserGroupListWidget*>(dialog)) {
            QTest::mouseClick(manager->AddButton(), Qt::LeftButton);
            return int(QDialog::Accepted);
        }
        if (auto* editor = qobject_cast<MultiCardUserGroupEditWidget*>(dialog)) {
            // The second person is not tried if the first was not found. Save is pressed either
            // way, and the failure shows up in the check of grouped after the click.
            grouped = TakeIn(editor->UserSelect(), QString::number(kFirstPersonId))
                      && TakeIn(editor->UserSelect(), QString::number(kFirstPersonId + 1));
            Save(editor);
            return editor->result();
        }
        if (auto* editor = qobject_cast<MultiCardEditWidget*>(dialog)) {
            // The valid count of 2 in row 0 equals the group's two members, and is the value later
            // compared with the controller's required count.
            ruled = MultiCardEditDriving::PickDoor(editor, QStringLiteral("Office Door"))
                    && MultiCardEditDriving::CheckGroup(editor, QStringLiteral("MultiCardUserGroup1"))
                    && MultiCardEditDriving::SetValidCount(editor, 0, 2);
            MultiCardEditDriving::PressSave(editor);
            return editor->result();
        }
        if (auto* editor = qobject_cast<FirstEnterEditWidget*>(dialog)) {
            ruled = PickTreeNode(editor->DoorPicker(), QStringLiteral("Main Door"))
                    && TakeIn(editor->PersonPicker(), QString::number(kFirstPersonId + 2));
            Save(editor);
            return editor->result();
        }
        // A dialog of any other type is turned down.
        return int(QDialog::Rejected);
    });
    QTest::mouseClick(multiCards->AddUserGroupButton(), Qt::LeftButton);
    QVERIFY(grouped);
    QVERIFY(!multiCards->Reminder()->isVisible());

    QTest::mouseClick(multiCards->AddButton(), Qt::LeftButton);
    QVERIFY(ruled);
    QTRY_COMPARE(multiCards->Model()->rowCount(), 1);
    const QList<KeptMultiCardGroup> groups = KeptMultiCardGroups(kOfficeSerial, kMultiCardDoor);
    QCOMPARE(groups.size(), 1);
    QCOMPARE(groups.front().required, 2);
    QCOMPARE(groups.front().members.size(), 2);
    QCOMPARE(multiCards->GroupsView()->Model()->rowCount(), 1);
    QVERIFY(multiCards->grab().save(KorvaneTestEnv::ArtefactDir() + QStringLiteral("/e2e_multicard_rules.png")));

    // Reset so that the success of the multi-card rule cannot satisfy the check on the first-card
    // rule.
    ruled = false;
    auto* firstCards = OpenAuthorityPage<FirstEnterListWidget>(QStringLiteral("First Card"), "pFirstEnterListWidget");
    QVERIFY(firstCards);
    QTest::mouseClick(firstCards->AddButton(), Qt::LeftButton);
    QVERIFY(ruled);
    QTRY_COMPARE(firstCards->Model()->rowCount(), 1);
    DoorCfg_t door;
    QVERIFY(KeptConfig(kOfficeSerial, "AccessControl", kFirstCardDoor, door));
    QCOMPARE(door.nFirstEnterEnable, 1);
    Sim::DeviceRecord controller;
    QVERIFY(Sim::Site::Instance()->FindBySerial(kOfficeSerial, &controller));
    // Counts the marked cards over the whole controller: with three persons added and one chosen,
    // the sum is 0 + 0 + 1 = 1.
    int marked = 0;
    for (const Sim::SimCard& card : controller.cards)
        marked += card.firstEnter ? 1 : 0;
    QCOMPARE(marked, 1);
    // The multi-card rule is still there beside it.
    QCOMPARE(KeptMultiCardGroups(kOfficeSerial, kMultiCardDoor).size(), 1);
    QVERIFY(firstCards->grab().save(KorvaneTestEnv::ArtefactDir() + QStringLiteral("/e2e_multicard_firstcard.png")));
    // The lambda holds references to grouped and ruled, so it is removed before they go out of
    // scope.
    LXGUI::LXModalHook::SetDialogAnswerer(nullptr);
}

QTEST_MAIN(TestMultiCard)
#include "tst_multicard.moc"

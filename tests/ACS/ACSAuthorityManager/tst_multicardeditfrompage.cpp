// Multi-card rules added and modified from the Multiple Cards page as the operator does it: the page's Add
// and a row's Modify open the editor, the operator picks the door and checks groups in, and Save leaves the
// rule, groups in the editor's order, on the simulated controller and in the store.
#include <sqlite3.h>

#include <QPushButton>
#include <QtTest>

#include <functional>
#include <memory>

#include "ACS/ACSAuthorityManager/acstableoperateitemwidget.h"
#include "ACS/ACSAuthorityManager/multicardeditwidget.h"
#include "ACS/ACSAuthorityManager/multicardlistwidget.h"
#include "ACS/ACSAuthorityManager/rightmanageranalyse.h"
#include "facetta/lximppushbutton.h"
#include "lxgui/lxmodalhook.h"
#include "meridlogic/meridlogicrecords.h"
#include "meridmodel/acsuserdatamanager.h"
#include "qtalclientapp.h"
#include "support/acsreadersite.h"
#include "support/keptmulticardgroups.h"
#include "support/korvanetestenv.h"
#include "support/multicardeditdriving.h"
#include "support/sqlitenumber.h"

namespace {
// The simulated controller's name; the device, channel and serial lookups below go through it, so
// it has to match the name the site is built with.
const char kOffice[] = "Office Doors";
} // namespace

class TestMultiCardEditFromPage : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();
    void addedAndModifiedRulesReachTheController();

private:
    // The application's own store, the one Rights() is initialised on, so the queries below read
    // what Save wrote.
    sqlite3* Db() const { return TalClientApp().m_pACSUserDataManager->GetSqliteHandle(); }
    RightManagerAnalyse* Rights() const { return m_site->Rights(); }
    // Lets the operator's steps drive the editor that pressing the button opens; false when none came.
    bool ThroughEditor(QPushButton* button, const std::function<void(MultiCardEditWidget*)>& steps);
    // Each group the controller keeps for the door: "required of members by open types".
    QStringList KeptGroups(int door) const;

    std::unique_ptr<AcsReaderSite> m_site;
};

void TestMultiCardEditFromPage::initTestCase()
{
    // Qt can carry a type by name through a queued signal only once that name is registered, so
    // this comes before the site starts.
    qRegisterMetaType<int64_t>("int64_t");
    m_site.reset(new AcsReaderSite({kOffice}));
    QVERIFY(m_site->Ready());
    Rights()->InitDatabase(Db());
    Rights()->SetTaskWaitLimit(30000);
    // Persons 1 to 5 hold every door of the controller through door group 1.
    const QByteArray device = QByteArray::number(m_site->Device(kOffice));
    // Rows left in the store would clash with the fixed ids used here, so the tables are emptied
    // in the same batch that adds door group 1.
    QByteArray sql = "DELETE FROM ACS_MULTICARD; DELETE FROM ACS_MULTICARD_USERGROUP; DELETE FROM ACS_MULTICARD_USER; "
                     "DELETE FROM ACS_DOOR_GROUP; DELETE FROM ACS_DOOR_GROUP_DOOR; DELETE FROM ACS_DOOR_GROUP_USER; "
                     "DELETE FROM ACM_owner; INSERT INTO ACS_DOOR_GROUP (DoorGroupID, DoorGroupName, TimeZoneID, "
                     "OperatorType) VALUES (1, 'Office', 0, 0);";
    // KeyID counts from 1 while DoorID counts from 0: door 1 gets KeyID 2, and its DoorUniqueID is
    // the channel id the site gave it.
    for (int door = 0; door < 4; ++door)
        sql += "INSERT INTO ACS_DOOR_GROUP_DOOR (KeyID, DoorGroupID, DeviceID, DoorUniqueID, DoorID, OperatorType) "
               "VALUES (" + QByteArray::number(door + 1) + ", 1, " + device + ", "
               + QByteArray::number(m_site->Channel(kOffice, MeridLogic::ChannelDoor, door)) + ", "
               + QByteArray::number(door) + ", 0);";
    // Code 3 becomes OWNER_ID '3003' with card 'BB000003'. The controller's groups are later
    // compared by these owner ids, not by the codes.
    for (int code = 1; code <= 5; ++code)
        sql += "INSERT INTO ACM_owner (OWNER_CODE, OWNER_ID, OWNER_Name, CARD_NUMBER) VALUES (" + QByteArray::number(code)
               + ", '300" + QByteArray::number(code) + "', 'Person " + QByteArray::number(code) + "', 'BB00000"
               + QByteArray::number(code) + "');"
               "INSERT INTO ACS_DOOR_GROUP_USER (KeyID, DoorGroupID, UserID, OperatorType) VALUES ("
               + QByteArray::number(code) + ", 1, " + QByteArray::number(code) + ", 0);";
    QVERIFY(SqliteExec(Db(), sql));
    // Keys follow the order of this array: Guards becomes group 1 with persons 1 and 2, Clerks
    // group 2 with persons 3 to 5. The GroupIDs expected in the store depend on it.
    const std::pair<const char*, QList<int>> groups[] = {{"Guards", {1, 2}}, {"Clerks", {3, 4, 5}}};
    uint32_t key = 0;
    for (const auto& entry : groups) {
        Nexa::AcsMultiCardOpenDoorUserGroup_t group;
        group.KeyID = ++key;
        group.UserGroupName = QString::fromLatin1(entry.first);
        group.OpenType = 1;
        for (int code : entry.second) {
            Nexa::AcsMultiCardUserGroupUser_t user;
            user.UserGroupID = key;
            user.UserCodeID = uint32_t(code);
            user.OperatorType = 1;
            group.vecUsers.push_back(user);
        }
        group.nUserCount = int32_t(entry.second.size());
        QCOMPARE(Rights()->AddMultiCardUserGroup(group), 0);
    }
    // Loaded after the SQL above, which changes the tables without going through the rights
    // manager.
    Rights()->LoadMultiCards();
}

void TestMultiCardEditFromPage::cleanupTestCase()
{
    m_site.reset();
}

// Runs after a failed test too, so no answerer outlives the test that set it.
void TestMultiCardEditFromPage::cleanup()
{
    LXGUI::LXModalHook::SetDialogAnswerer(nullptr);
}

// The answerer runs while the click is still being handled, so by the time mouseClick returns the
// editor has been opened, driven and answered. A QVERIFY that fails inside the steps leaves only
// the steps; the failure is recorded, but this still returns true.
bool TestMultiCardEditFromPage::ThroughEditor(QPushButton* button,
                                              const std::function<void(MultiCardEditWidget*)>& steps)
{
    bool opened = false;
    LXGUI::LXModalHook::SetDialogAnswerer([&](QDialog* shown) {
        auto* editor = qobject_cast<MultiCardEditWidget*>(shown);
        // Another kind of dialog is rejected without running the steps, and opened stays false.
        if (!editor)
            return int(QDialog::Rejected);
        opened = true;
        editor->show();
        if (!QTest::qWaitForWindowExposed(editor))
            qWarning("the editor did not show");
        steps(editor);
        // The steps decide the answer through the buttons they press. Steps that end before Save
        // leave the result at its initial 0, which is Rejected.
        return editor->result();
    });
    QTest::mouseClick(button, Qt::LeftButton);
    // The answerer holds opened and steps by reference, so it must be gone before this function
    // returns.
    LXGUI::LXModalHook::SetDialogAnswerer(nullptr);
    return opened;
}

QStringList TestMultiCardEditFromPage::KeptGroups(int door) const
{
    QStringList kept;
    for (const KeptMultiCardGroup& group : KeptMultiCardGroups(AlarmSite::Serial(kOffice).c_str(), door)) {
        QStringList types;
        for (int type : group.openTypes)
            types << QString::number(type);
        // A group that needs two of persons 3003 to 3005, each by type 2, reads "2 of
        // 3003,3004,3005 by 2,2,2": the types are listed per member, not per group.
        kept << QStringLiteral("%1 of %2 by %3").arg(group.required).arg(group.members.join(',')).arg(types.join(','));
    }
    return kept;
}

void TestMultiCardEditFromPage::addedAndModifiedRulesReachTheController()
{
    MultiCardListWidget page(m_site->Services());
    page.resize(1100, 600);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));

    // Rows follow the order of checking, so Clerks is row 0 and takes valid count 2 and Password,
    // which is stored as 2. Guards in row 1 keeps the defaults, 1 and 1.
    QVERIFY(ThroughEditor(page.AddButton(), [](MultiCardEditWidget* editor) {
        QVERIFY(MultiCardEditDriving::PickDoor(editor, QStringLiteral("Office Door")));
        QVERIFY(MultiCardEditDriving::CheckGroup(editor, QStringLiteral("Clerks")));
        QVERIFY(MultiCardEditDriving::CheckGroup(editor, QStringLiteral("Guards")));
        QVERIFY(MultiCardEditDriving::SetValidCount(editor, 0, 2));
        QVERIFY(MultiCardEditDriving::SetOpenType(editor, 0, QStringLiteral("Password")));
        MultiCardEditDriving::PressSave(editor);
    }));
    QCOMPARE(KeptGroups(1), (QStringList{"2 of 3003,3004,3005 by 2,2,2", "1 of 3001,3002 by 1,1"}));
    // A rule's key is the device id and the door number joined by a bar; the door number 1 is also
    // the one KeptGroups is asked for.
    const QByteArray key = QStringLiteral("%1|1").arg(m_site->Device(kOffice)).toLatin1();
    // Clerks is group 2 with count 2 and type 2, Guards group 1 with 1 and 1, so the three lists
    // read alike, '2,1'.
    QCOMPARE(SqliteNumber(Db(), "SELECT COUNT(*) FROM ACS_MULTICARD WHERE GroupIDs = '2,1' AND "
                                "GroupValidCounts = '2,1' AND GroupOpenTypes = '2,1' AND KeyID = '" + key + "'"),
             1);
    QCOMPARE(int(page.MultiCards().size()), 1);

    // Modify: the door stays, Clerks moves behind Guards with its valid count and open type.
    QWidget* cell = page.OperationCell(0);
    QVERIFY(cell);
    QVERIFY(ThroughEditor(cell->findChild<QPushButton*>(QStringLiteral("BtnEdit")), [](MultiCardEditWidget* editor) {
        QCOMPARE(editor->GetTitle(), QStringLiteral("MultiCard Edit"));
        QCOMPARE(MultiCardEditDriving::Chosen(editor), (QStringList{"Clerks", "Guards"}));
        // Moving row 0 down swaps it with row 1. Nothing else is edited, so the count and type
        // that end up behind Guards can only have come along with the row.
        QVERIFY(MultiCardEditDriving::PressRowButton(editor, 0, ACSTableOperateItemWidget::BtnDown));
        MultiCardEditDriving::PressSave(editor);
    }));
    QCOMPARE(KeptGroups(1), (QStringList{"1 of 3001,3002 by 1,1", "2 of 3003,3004,3005 by 2,2,2"}));
    QCOMPARE(SqliteNumber(Db(), "SELECT COUNT(*) FROM ACS_MULTICARD WHERE GroupIDs = '1,2' AND "
                                "GroupValidCounts = '1,2' AND GroupOpenTypes = '1,2' AND KeyID = '" + key + "'"),
             1);
    // QPixmap::save returns false when the file cannot be written, so a missing artefact directory
    // fails the test here.
    QVERIFY(page.grab().save(KorvaneTestEnv::ArtefactDir() + QStringLiteral("/multicardeditfrompage.png")));
}

QTEST_MAIN(TestMultiCardEditFromPage)
#include "tst_multicardeditfrompage.moc"

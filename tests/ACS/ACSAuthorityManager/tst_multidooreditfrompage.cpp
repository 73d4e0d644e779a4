// Interlocks added from the interlock page as the operator adds them: the page's Add opens the editor,
// the operator picks the controller and the lock kind or door groups, and OK leaves the rule on the
// simulated controller ("Office Doors" through the authority download, "Tower Doors" as an interlock
// configuration) and in the store.
#include <sqlite3.h>

#include <QtTest>

#include <memory>

#include "ACS/ACSAuthorityManager/multidooreditwidget.h"
#include "ACS/ACSAuthorityManager/multidooreditwidgetform.h"
#include "ACS/ACSAuthorityManager/multidoorlistwidget.h"
#include "ACS/ACSAuthorityManager/rightmanageranalyse.h"
#include "facetta/lximppushbutton.h"
#include "facetta/lxlineeditex.h"
#include "lxgui/lxmodalhook.h"
#include "lxgui/lxradiobutton.h"
#include "meridmodel/acsuserdatamanager.h"
#include "netsdk/qxnetsdk.h"
#include "qtalclientapp.h"
#include "sim/simsite.h"
#include "support/acsreadersite.h"
#include "support/keptconfig.h"
#include "support/multidooreditdriving.h"
#include "support/sqlitenumber.h"

namespace {
// Indexed by the enumerators below, so a name added here needs its enumerator at the same
// position.
const char* const kNames[] = {"Office Doors", "Tower Doors"};
enum { kOffice, kTower };
} // namespace

// One site serves the whole run. The single test adds two rules through the same page, and its
// last check reads both from the store in the order of their keys.
class TestMultiDoorEditFromPage : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();
    void plainAndCentralInterlocksReachTheControllers();

private:
    // The handle given to the rights manager in initTestCase(), so SQL run here and the editor's
    // saves work on the same store.
    sqlite3* Db() const { return TalClientApp().m_pACSUserDataManager->GetSqliteHandle(); }
    // Presses the page's Add and lets the operator's steps drive the editor it opens; false when no editor
    // came.
    bool AddThroughEditor(MultiDoorListWidget& page, const std::function<void(MultiDoorEditWidget*)>& steps);

    std::unique_ptr<AcsReaderSite> m_site;
};

void TestMultiDoorEditFromPage::initTestCase()
{
    m_site.reset(new AcsReaderSite({kNames[kOffice], kNames[kTower]}));
    QVERIFY(m_site->Ready());
    // The store is set up first, then emptied and seeded, and only then are zones and rules
    // loaded, so that loading starts from the seeded rows.
    m_site->Rights()->InitDatabase(Db());
    // Zone 5 is the only stored zone. The test never chooses a zone for the tower rule, yet
    // expects id 5 in its row.
    QVERIFY(SqliteExec(Db(), "DELETE FROM ACS_MULTIDOOR; DELETE FROM ACS_MULTIDOOR_QUEUE; "
                             "DELETE FROM ACS_DEVICE_TIMEGROUP; DELETE FROM ACS_TIME_GROUP; DELETE FROM ACS_TIME;"
                             "INSERT INTO ACS_TIME_GROUP (TimeZoneID, TimeZoneName, TimeZoneType) VALUES "
                             "(5, 'Night', 0)"));
    m_site->Rights()->LoadTimeZones();
    m_site->Rights()->LoadMultiDoors();
    m_site->Rights()->SetTaskWaitLimit(30000);
}

void TestMultiDoorEditFromPage::cleanupTestCase()
{
    m_site.reset();
}

void TestMultiDoorEditFromPage::cleanup()
{
    // The answerer holds references to locals of AddThroughEditor(), so it must not stay installed
    // once that call is over.
    LXGUI::LXModalHook::SetDialogAnswerer(nullptr);
}

bool TestMultiDoorEditFromPage::AddThroughEditor(MultiDoorListWidget& page,
                                                 const std::function<void(MultiDoorEditWidget*)>& steps)
{
    bool opened = false;
    LXGUI::LXModalHook::SetDialogAnswerer([&](QDialog* shown) {
        auto* editor = qobject_cast<MultiDoorEditWidget*>(shown);
        // Another dialog that comes up during the click is rejected, and the steps do not run for
        // it.
        if (!editor)
            return int(QDialog::Rejected);
        opened = true;
        steps(editor);
        // Passes on the result the editor ended with, so the page sees the outcome of the button
        // the steps pressed.
        return editor->result();
    });
    QTest::mouseClick(page.AddButton(), Qt::LeftButton);
    LXGUI::LXModalHook::SetDialogAnswerer(nullptr);
    return opened;
}

void TestMultiDoorEditFromPage::plainAndCentralInterlocksReachTheControllers()
{
    MultiDoorListWidget page(m_site->Services());
    page.resize(900, 480);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));

    // A QVERIFY that fails inside the steps leaves only the lambda: the failure is recorded, but
    // AddThroughEditor() still returns true and the test goes on.
    QVERIFY(AddThroughEditor(page, [&](MultiDoorEditWidget* editor) {
        QVERIFY(MultiDoorEditDriving::Pick(editor, QString::fromLatin1(kNames[kOffice])));
        QTest::keyClicks(editor->Form().EditName, QStringLiteral("Office pairs"));
        QTest::mouseClick(editor->Form().rdb12And34Lock, Qt::LeftButton);
        MultiDoorEditDriving::PressOk(editor);
    }));
    DoorLockCfg_t kept;
    QVERIFY(KeptConfig(AlarmSite::Serial(kNames[kOffice]).c_str(), "AccessControlGeneral", -1, kept));
    QCOMPARE(kept.nGroupCount, 2);
    // The controller counts doors from 0, so the pairs 1-2 and 3-4 arrive as 0,1 and 2,3.
    QCOMPARE(QVector<int>({kept.groups[0].doors[0], kept.groups[0].doors[1], kept.groups[1].doors[0],
                           kept.groups[1].doors[1]}),
             QVector<int>({0, 1, 2, 3}));

    QVERIFY(AddThroughEditor(page, [&](MultiDoorEditWidget* editor) {
        QVERIFY(MultiDoorEditDriving::Pick(editor, QString::fromLatin1(kNames[kTower])));
        QTest::keyClicks(editor->Form().EditName, QStringLiteral("Tower lobby"));
        // Door 0 goes into the group that is current when the editor opens. Group 1 has to be
        // selected before door 1 is ticked, or both doors would land in one group.
        QVERIFY(MultiDoorEditDriving::TickDoor(editor, 0));
        MultiDoorEditDriving::SelectGroup(editor, 1);
        QVERIFY(MultiDoorEditDriving::TickDoor(editor, 1));
        MultiDoorEditDriving::PressOk(editor);
    }));
    Sim::DeviceRecord tower;
    QVERIFY(AlarmSite::FindSiteDevice(kNames[kTower], &tower));
    QVERIFY(!tower.authority.abLocks.empty());
    QCOMPARE(tower.authority.abLocks.at(0).doorGroups, (std::vector<std::vector<int32_t>>{{0}, {1}}));
    // This is the controller's own index, not the stored zone id: the row checked below carries 5
    // for the same rule.
    QCOMPARE(tower.authority.abLocks.at(0).timeZoneIndex, 0);

    // Each row reads name:remark:type:zone. The tower rule was given no remark, hence its two
    // adjacent colons. In SQLite a NULL operand would make the whole concatenation NULL, so the
    // remark has to be stored as empty text.
    QCOMPARE(SqliteRows(Db(), "SELECT MultiDoorLockName || ':' || Remark || ':' || LockType || ':' || TimeZoneID "
                              "FROM ACS_MULTIDOOR ORDER BY KeyID"),
             (QStringList{"Office pairs:1-2 Two Door Lock;3-4 Two Door Lock:0:0", "Tower lobby::1:5"}));
}

QTEST_MAIN(TestMultiDoorEditFromPage)
#include "tst_multidooreditfrompage.moc"

// The door-group editor over two simulated controllers, an ordinary one and a centralized one: the name
// rules, the refusals of OK, what it hands to its page, and the doors it does not offer (switched off,
// controller offline) yet keeps in an edited group.
#include <sqlite3.h>

#include <QToolTip>
#include <QtTest>

#include <memory>

#include "ACS/ACSAuthorityManager/doorgroupedithost.h"
#include "ACS/ACSAuthorityManager/doorgroupeditwidget.h"
#include "ACS/ACSAuthorityManager/rightmanageranalyse.h"
#include "facetta/lxlineeditex.h"
#include "lxgui/lxcombobox.h"
#include "meridcomponent/grouptreectrl.h"
#include "meridlogic/idevicemanager.h"
#include "meridmodel/acstreemodelexpand.h"
#include "meridmodel/acsuserdatamanager.h"
#include "qtalclientapp.h"
#include "sim/simsite.h"
#include "support/acsreadersite.h"
#include "support/doorgrouprows.h"
#include "support/korvanetestenv.h"
#include "support/sqlitenumber.h"
#include "support/treecheckbox.h"
#include "support/typetext.h"

namespace {

// The ordinary controller. Its four doors are the ones chosen in most of the tests, and its
// time-zone slots are the ones init() fills up.
const char kOffice[] = "Office Doors";
// The centralized controller; initTestCase() checks that it is known as such.
const char kTower[] = "Tower Doors";
// Kinds of node in the editor's tree, passed to TreeCheckBox together with an id: a device id for
// kind 2, a door's channel id for kind 3.
constexpr int kKindDevice = 2;
constexpr int kKindDoor = 3;
// Zone 129 finds every slot of the office controller taken by zones 1 to 128.
constexpr uint32_t kFullZone = 129;

// The page's side of the editor: what it was handed.
struct RecordingHost : DoorGroupEditHost
{
    // One call of SaveDoorGroup(), held by value, so it can still be read after the editor has
    // closed or been given another group.
    struct Save
    {
        DoorGroup_t group;
        std::vector<DoorGroupDoor_t> newDoors;
        std::vector<DoorGroupDoor_t> oldDoors;
        int mode;
    };
    QList<Save> saves;
    int refreshes = 0;

    int SaveDoorGroup(DoorGroup_t& group, const std::vector<DoorGroupDoor_t>& newDoors,
                      const std::vector<DoorGroupDoor_t>& oldDoors, Nexa::OperatorRight_e mode) override
    {
        // Only records the call. Nothing reaches the database from here, so stored groups stay as
        // StoreGroup() left them.
        saves.append({group, newDoors, oldDoors, mode});
        return 0;
    }
    void RefreshCurrentDoorGroup() override { ++refreshes; }
};

// Reduces doors to their ids as a set, because the order in which the editor collects them does
// not matter. The cast brings the ids to the type that Door() returns.
QSet<qint64> DoorIds(const std::vector<DoorGroupDoor_t>& doors)
{
    QSet<qint64> ids;
    for (const DoorGroupDoor_t& door : doors)
        ids.insert(static_cast<qint64>(door.DoorUniqueID));
    return ids;
}

} // namespace

// A test usually stores a group through Rights(), opens an editor on it with Open(), clicks in its
// tree, presses OK and then looks at what m_host was handed. The site lives for the whole run,
// while init() rebuilds the tables and empties the host before each test. Editors are local to a
// test, so they are gone before the host they point to is reset.
class TestDoorGroupEditWidget : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void nameIsCutAndFiltered();
    void okRefusesOrHandsOver_data();
    void okRefusesOrHandsOver();
    void timeZonesOffered();
    void editShowsStoredDoorsChecked();
    void hiddenDoorsNotOfferedButKept();
    void cancelAndEscapeOnlyRefresh();

private:
    sqlite3* Db() const { return TalClientApp().m_pACSUserDataManager->GetSqliteHandle(); }
    RightManagerAnalyse* Rights() const { return m_site->Rights(); }
    qint64 Id(const char* name) const { return m_site->Device(name); }
    // Turns a controller's name and a door's index on it into the channel id. That id names the
    // door in the tree and equals DoorUniqueID in the stored rows.
    qint64 Door(const char* name, int index) const { return Rights()->GetDoorChannelId(Id(name), index); }
    DoorGroupDoor_t StoredDoor(const char* name, int index) const { return m_site->StoredDoor(name, index); }
    void StoreGroup(uint32_t id, const QString& name, uint32_t zone, const std::vector<DoorGroupDoor_t>& doors);
    std::unique_ptr<DoorGroupEditWidget> Open(uint32_t id, const QString& name, uint32_t zone, int mode);
    void PressOk(DoorGroupEditWidget& editor);
    void SetOffline(const char* name, bool offline);

    std::unique_ptr<AcsReaderSite> m_site;
    RecordingHost m_host;
};

void TestDoorGroupEditWidget::initTestCase()
{
    m_site.reset(new AcsReaderSite({kOffice, kTower}));
    QVERIFY(m_site->Ready());
    Rights()->InitDatabase(Db());
    // The tests with tower doors mean a centralized controller. Without this check they could pass
    // on an ordinary one and prove nothing about it.
    QVERIFY(m_site->Expand()->DeviceIsInExpandList(Id(kTower)));
}

void TestDoorGroupEditWidget::cleanupTestCase()
{
    m_site.reset();
}

void TestDoorGroupEditWidget::init()
{
    // The recursive query counts from 1 to 129 and makes "Zone 1" to "Zone 129". Zone 7 alone gets
    // type 1, which makes it the special zone that the editor does not offer.
    QVERIFY(SqliteExec(Db(), "DELETE FROM ACS_DOOR_GROUP; DELETE FROM ACS_DOOR_GROUP_DOOR; DELETE FROM ACS_TIME_GROUP;"
                             "DELETE FROM ACS_DEVICE_TIMEGROUP; DELETE FROM ACS_DOOR_GROUP_USER;"
                             "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 129) "
                             "INSERT INTO ACS_TIME_GROUP (TimeZoneID, TimeZoneName, TimeZoneType, HolidayIndex, "
                             "SpecialDayScheduleEnable) SELECT i, 'Zone ' || i, CASE i WHEN 7 THEN 1 ELSE 0 END, -1, "
                             "0 FROM n;"));
    // Needs the zones just inserted, and has to run before the slots are filled below.
    Rights()->LoadTimeZones();
    // After the load, whose clean-up drops slots no group uses.
    QVERIFY(SqliteExec(Db(), QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 128) "
                                            "INSERT INTO ACS_DEVICE_TIMEGROUP (DeviceTimeZoneID, TimeZoneID, DeviceID, "
                                            "DeviceTimeZoneSEQ, UseNumber, OperatorType) SELECT i, i, %1, i, 1, 0 FROM n")
                                 .arg(Id(kOffice))
                                 .toUtf8()));
    // The group table was emptied behind the back of Rights(), so the groups are loaded again;
    // otherwise a name or a door set of the last test could count as taken.
    Rights()->LoadDoorGroups();
    m_host = RecordingHost();
    // LastText() is also compared with an empty text to show that no box came up, so a text left
    // from an earlier test must go.
    m_site->Env().Boxes().Clear();
}

void TestDoorGroupEditWidget::cleanup()
{
    // A tip still on screen could satisfy the wait for the same text in the next data row.
    QToolTip::hideText();
    for (const char* name : {kOffice, kTower})
        SetOffline(name, false);
    // Undoes the switched-off door of hiddenDoorsNotOfferedButKept(). It runs after each test, so
    // the result is not checked: mostly there is no such entry.
    Rights()->RemoveDoorReader(Door(kOffice, 3));
}

void TestDoorGroupEditWidget::SetOffline(const char* name, bool offline)
{
    // A failed QVERIFY in a helper returns from the helper only. The test is marked as failed but
    // goes on.
    QVERIFY(m_site->SetOnline(name, !offline));
}

void TestDoorGroupEditWidget::StoreGroup(uint32_t id, const QString& name, uint32_t zone,
                                         const std::vector<DoorGroupDoor_t>& doors)
{
    // The group goes in before its doors, which refer to it by id.
    QCOMPARE(Rights()->AddDoorGroup(DoorGroupRows::Group(id, name, zone)), 0);
    QCOMPARE(Rights()->AddDoorGroupDoors(id, doors, true), 0);
}

// Opens an editor the way its page would and waits until it is on screen. Mode 1 adds a group, 2
// edits one and 0 only shows it. The caller owns the editor and has to check for null.
std::unique_ptr<DoorGroupEditWidget> TestDoorGroupEditWidget::Open(uint32_t id, const QString& name, uint32_t zone,
                                                                   int mode)
{
    std::unique_ptr<DoorGroupEditWidget> editor(new DoorGroupEditWidget(m_site->Services(), &m_host));
    // Lives only until Open() returns, so the pointer given to SetDoorGroup() is good for that
    // call alone.
    DoorGroup_t group = DoorGroupRows::Group(id, name, zone);
    // Fills the time-zone box first, so that SetDoorGroup() finds the group's zone among its rows.
    editor->InitTimeZones();
    editor->SetDoorGroup(&group, mode);
    editor->CenterOnScreen();
    editor->show();
    // QVERIFY cannot be used in a function that returns a value, so a window that does not appear
    // is passed on as null.
    if (!QTest::qWaitForWindowExposed(editor.get()))
        return nullptr;
    return editor;
}

void TestDoorGroupEditWidget::PressOk(DoorGroupEditWidget& editor)
{
    // Clicks the real button, so the editor's own checks run as they would for an operator.
    QTest::mouseClick(editor.GetButton(LXGUI::LXCustomDialog::Ok), Qt::LeftButton);
}

void TestDoorGroupEditWidget::nameIsCutAndFiltered()
{
    // A stored name over 20 bytes is cut as it is put in.
    auto editor = Open(1, QStringLiteral("Main entrance and lobby"), 0, 1);
    QVERIFY(editor);
    Facetta::LXLineEditEx* name = editor->NameEdit();
    // In plain ASCII one character is one byte, so the 23 characters lose the last three.
    QCOMPARE(name->text(), QStringLiteral("Main entrance and lo"));
    QCOMPARE(editor->GetTitle(), QStringLiteral("Add DoorGroup"));

    // Two-byte characters typed in the middle: the text loses characters from its end, the cursor stays.
    name->setText(QStringLiteral("Gate-A-east-wing-1"));   // 18 bytes
    // Puts the cursor behind "Gate", in the middle of the text, so typing there and cutting at the
    // end can be told apart.
    name->setCursorPosition(4);
    TypeText(name, QStringLiteral("\u00e9"));
    QCOMPARE(name->text(), QStringLiteral("Gate\u00e9-A-east-wing-1"));   // 20 bytes
    TypeText(name, QStringLiteral("\u00e9"));
    // The second two-byte letter makes 22 bytes, and the two plain characters "-1" at the end are
    // dropped to get back to 20.
    QCOMPARE(name->text(), QStringLiteral("Gate\u00e9\u00e9-A-east-wing"));   // cut back to 20 bytes from the end
    // The position counts characters, not bytes: four of "Gate" and the two letters typed.
    QCOMPARE(name->cursorPosition(), 6);

    // The nine characters a name cannot hold are refused as typed.
    name->clear();
    // Letters stand between the refused characters, which shows that a refusal does not stop what
    // is typed after it.
    QTest::keyClicks(name, QStringLiteral("a\\b/c:d*e?f\"g<h>i|j"));
    QCOMPARE(name->text(), QStringLiteral("abcdefghij"));
}

void TestDoorGroupEditWidget::okRefusesOrHandsOver_data()
{
    // At most one of tip and notice is set in a row. When both are empty, OK has to go through and
    // hand the group to the host.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QList<int>>("officeDoors");
    QTest::addColumn<int>("zoneRow");   // row of the time-zone box
    QTest::addColumn<QString>("tip");
    QTest::addColumn<QString>("notice");
    // Group 1 "Lobby" holds the office doors 0 and 1 all day.
    QTest::newRow("blank") << "   " << QList<int>{2} << 0 << "DoorGroup name can't be null" << "";
    // The name of group 1, exactly as stored.
    QTest::newRow("taken") << "Lobby" << QList<int>{2} << 0 << "DoorGroup name can't be repeat" << "";
    // Goes through because names are compared with their case. The blanks around it are dropped in
    // what is saved.
    QTest::newRow("case differs") << " lobby " << QList<int>{2} << 0 << "" << "";
    QTest::newRow("no door") << "Stores" << QList<int>{} << 0 << "" << "Please select door first.";
    // The name is new, but group 1 already has these two doors with the same zone, and that alone
    // is refused.
    QTest::newRow("same doors, same zone") << "Stores" << QList<int>{0, 1} << 0 << ""
                                           << "DoorGroup info can't be repeat";
    // Row 5 is zone 5. That zone already has a slot on the office controller, so the full slot
    // table does not stand in the way.
    QTest::newRow("same doors, other zone") << "Stores" << QList<int>{0, 1} << 5 << "" << "";
    // Row 128 of the box is zone 129 (zone 7 is special and not offered).
    QTest::newRow("129th zone") << "Stores" << QList<int>{2} << 128 << ""
                                << "The max timezone count of one device is 128!";
}

void TestDoorGroupEditWidget::okRefusesOrHandsOver()
{
    QFETCH(QString, name);
    QFETCH(QList<int>, officeDoors);
    QFETCH(int, zoneRow);
    QFETCH(QString, tip);
    QFETCH(QString, notice);
    // The group that the names and door sets of the rows are measured against.
    StoreGroup(1, QStringLiteral("Lobby"), 0, {StoredDoor(kOffice, 0), StoredDoor(kOffice, 1)});
    // Group 2 has no stored doors, so nothing is checked at the start and the clicks below make up
    // the whole choice.
    auto editor = Open(2, QStringLiteral("DoorGroup1"), 0, 1);
    QVERIFY(editor);
    editor->NameEdit()->setText(name);
    editor->TimeZoneBox()->setCurrentIndex(zoneRow);
    QSet<qint64> chosen;
    for (int index : officeDoors) {
        QVERIFY(TreeCheckBox::Click(editor->DoorTree(), kKindDoor, Door(kOffice, index)));
        chosen.insert(Door(kOffice, index));
    }
    PressOk(*editor);

    if (!tip.isEmpty())
        QTRY_COMPARE(QToolTip::text(), tip);
    QCOMPARE(m_site->Env().Boxes().LastText(), notice);
    // After a refusal the editor stays open with the name as typed, blanks included, and the host
    // has heard nothing, so the operator can correct the entry.
    if (!tip.isEmpty() || !notice.isEmpty()) {
        QVERIFY(editor->isVisible());
        QVERIFY(m_host.saves.isEmpty());
        QCOMPARE(editor->NameEdit()->text(), name);
        return;
    }
    QVERIFY(!editor->isVisible());
    QCOMPARE(m_host.saves.size(), 1);
    const RecordingHost::Save& save = m_host.saves.first();
    QCOMPARE(save.mode, 1);
    QCOMPARE(save.group.DoorGroupID, 2u);
    QCOMPARE(save.group.DoorGroupName, name.trimmed());
    // Row and zone number agree only up to row 6, because zone 7 is left out and row 7 is zone 8.
    // Of the rows that get this far only 0 and 5 occur; another above 6 would need a different sum
    // here.
    QCOMPARE(save.group.TimeZoneID, zoneRow == 0 ? 0u : uint32_t(zoneRow));
    QCOMPARE(save.group.TimeZoneName, zoneRow == 0 ? QStringLiteral("All Day Timezone") : QStringLiteral("Zone 5"));
    QCOMPARE(DoorIds(save.newDoors), chosen);
    // Each door handed over must already carry the id of the new group and its controller. The
    // channel id is worked out again from the door's index, which shows that the two belong to the
    // same door.
    for (const DoorGroupDoor_t& door : save.newDoors) {
        QCOMPARE(door.DoorGroupID, 2u);
        QCOMPARE(door.DeviceID, Id(kOffice));
        QCOMPARE(door.DoorUniqueID, uint64_t(Door(kOffice, door.DoorID)));
        QCOMPARE(door.OperatorType, 1);
    }
    // Group 2 is new, so there are no earlier doors to compare with.
    QVERIFY(save.oldDoors.empty());
    // After OK the editor leaves it at the save; the refresh call belongs to Cancel and Escape.
    QCOMPARE(m_host.refreshes, 0);
}

void TestDoorGroupEditWidget::timeZonesOffered()
{
    // The all-day zone first, the special zone 7 left out; 255 and a special zone open on the all-day one.
    for (uint32_t stored : {255u, 7u, 12u}) {
        auto editor = Open(3, QStringLiteral("Night"), stored, 2);
        QVERIFY(editor);
        LXGUI::LXComboBox* box = editor->TimeZoneBox();
        // Of the 129 stored zones the special one is left out, which leaves 128, and the all-day
        // entry comes on top.
        QCOMPARE(box->count(), 1 + 128);
        QCOMPARE(box->itemText(0), QStringLiteral("All Day Timezone"));
        QCOMPARE(box->itemData(0).toUInt(), 0u);
        QCOMPARE(box->findText(QStringLiteral("Zone 7")), -1);
        // Only 12 is both stored and offered, so only that one is selected; 255 and 7 fall back to
        // the value 0.
        QCOMPARE(box->currentData().toUInt(), stored == 12u ? 12u : 0u);
        QCOMPARE(editor->GetTitle(), QStringLiteral("Edit DoorGroup"));
    }
}

void TestDoorGroupEditWidget::editShowsStoredDoorsChecked()
{
    StoreGroup(4, QStringLiteral("Tower"), 0, {StoredDoor(kOffice, 1), StoredDoor(kTower, 0)});
    auto editor = Open(4, QStringLiteral("Tower"), 0, 2);
    QVERIFY(editor);
    MeridComponent::GroupTreeCtrl* tree = editor->DoorTree();
    QCOMPARE(TreeCheckBox::Mark(tree, kKindDoor, Door(kOffice, 1)), int(Qt::Checked));
    QCOMPARE(TreeCheckBox::Mark(tree, kKindDoor, Door(kOffice, 0)), int(Qt::Unchecked));
    QCOMPARE(TreeCheckBox::Mark(tree, kKindDoor, Door(kTower, 0)), int(Qt::Checked));
    // One of the controller's four doors is checked, so its own box is half checked.
    QCOMPARE(TreeCheckBox::Mark(tree, kKindDevice, Id(kOffice)), int(Qt::PartiallyChecked));
    QVERIFY(tree->isExpanded(TreeCheckBox::Shown(tree, kKindDevice, Id(kOffice))));

    // Checking the whole controller takes its four doors; unchecking one of the tower's drops it.
    QVERIFY(TreeCheckBox::Click(tree, kKindDevice, Id(kOffice)));
    QVERIFY(TreeCheckBox::Click(tree, kKindDoor, Door(kTower, 0)));
    PressOk(*editor);
    QCOMPARE(m_host.saves.size(), 1);
    QCOMPARE(DoorIds(m_host.saves.first().newDoors),
             (QSet<qint64>{Door(kOffice, 0), Door(kOffice, 1), Door(kOffice, 2), Door(kOffice, 3)}));
    // The old doors are those stored before the edit, whatever was clicked since, so the page can
    // work out what was added and what was removed.
    QCOMPARE(DoorIds(m_host.saves.first().oldDoors), (QSet<qint64>{Door(kOffice, 1), Door(kTower, 0)}));

    // Opened again for another group, no mark of the first is left.
    editor->SetDoorGroup(nullptr, 1);
    QCOMPARE(TreeCheckBox::Mark(tree, kKindDoor, Door(kOffice, 1)), int(Qt::Unchecked));
    // Without a group the name is emptied too, not only the marks.
    QCOMPARE(editor->NameEdit()->text(), QString());
}

void TestDoorGroupEditWidget::hiddenDoorsNotOfferedButKept()
{
    StoreGroup(5, QStringLiteral("Mixed"), 0, {StoredDoor(kOffice, 0), StoredDoor(kOffice, 3), StoredDoor(kTower, 1)});
    // An entry with bEnable false switches the door off; cleanup() takes it away again.
    MeridModel::_AcsReaderInfo switchedOff;
    switchedOff.bEnable = false;
    QCOMPARE(Rights()->AddDoorReader(Door(kOffice, 3), switchedOff), 0);
    // Has to happen before Open(), since the tree is filled when the editor gets its group.
    SetOffline(kTower, true);

    auto editor = Open(5, QStringLiteral("Mixed"), 0, 2);
    QVERIFY(editor);
    MeridComponent::GroupTreeCtrl* tree = editor->DoorTree();
    QVERIFY(!TreeCheckBox::Shown(tree, kKindDevice, Id(kTower)).isValid());
    QVERIFY(!TreeCheckBox::Shown(tree, kKindDoor, Door(kOffice, 3)).isValid());
    // A door that is on and online is still there, so the two missing nodes are not due to an
    // empty tree.
    QVERIFY(TreeCheckBox::Shown(tree, kKindDoor, Door(kOffice, 2)).isValid());

    // The operator swaps door 0 for door 1; the doors out of sight stay in the group.
    QVERIFY(TreeCheckBox::Click(tree, kKindDoor, Door(kOffice, 0)));
    QVERIFY(TreeCheckBox::Click(tree, kKindDoor, Door(kOffice, 1)));
    PressOk(*editor);
    QCOMPARE(m_host.saves.size(), 1);
    // Door 0 was offered and unchecked, so it goes. Office door 3 and tower door 1 had no box to
    // uncheck and are carried over from the stored group.
    QCOMPARE(DoorIds(m_host.saves.first().newDoors),
             (QSet<qint64>{Door(kOffice, 1), Door(kOffice, 3), Door(kTower, 1)}));
}

void TestDoorGroupEditWidget::cancelAndEscapeOnlyRefresh()
{
    StoreGroup(6, QStringLiteral("Kept"), 0, {StoredDoor(kOffice, 2)});
    auto editor = Open(6, QStringLiteral("Kept"), 0, 2);
    QVERIFY(editor);
    // Leaves a change that is not saved, so the checks at the end can show that closing the editor
    // throws it away.
    QVERIFY(TreeCheckBox::Click(editor->DoorTree(), kKindDoor, Door(kOffice, 1)));
    QTest::mouseClick(editor->GetButton(LXGUI::LXCustomDialog::Cancel), Qt::LeftButton);
    QVERIFY(!editor->isVisible());
    QCOMPARE(m_host.refreshes, 1);

    // Kept in a variable because the same group is handed in twice more, for Escape and for the
    // view-only mode.
    const DoorGroup_t kept = editor->Group();
    editor->SetDoorGroup(&kept, 2);
    editor->show();
    QVERIFY(QTest::qWaitForWindowExposed(editor.get()));
    QTest::keyClick(editor.get(), Qt::Key_Escape);
    QTRY_VERIFY(!editor->isVisible());
    QCOMPARE(m_host.refreshes, 2);
    QVERIFY(m_host.saves.isEmpty());
    // Read back through Rights(): the group still has door 2 alone, without the door 1 that was
    // checked before Cancel.
    std::vector<DoorGroupDoor_t> stored;
    Rights()->QueryDoorGroupDoors(6, stored);
    QCOMPARE(DoorIds(stored), QSet<qint64>{Door(kOffice, 2)});

    // A view-only editor offers neither the name nor the buttons.
    editor->SetDoorGroup(&kept, 0);
    QVERIFY(!editor->NameEdit()->isEnabled());
    QVERIFY(!editor->GetButton(LXGUI::LXCustomDialog::Ok)->isEnabled());
    QVERIFY(!editor->GetButton(LXGUI::LXCustomDialog::Cancel)->isEnabled());
}

QTEST_MAIN(TestDoorGroupEditWidget)
#include "tst_doorgroupeditwidget.moc"

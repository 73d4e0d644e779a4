// The door-group detail view over a simulated controller: its person model's removals and header, and
// what it shows of a group read back from the authority database (doors named by device and door, unknown
// devices left out, persons without a card left out, the counts in the titles).
#include <sqlite3.h>

#include <QLabel>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

#include "ACS/ACSAuthorityManager/acsstandarditemmodel.h"
#include "ACS/ACSAuthorityManager/doorgroupdetailwidget.h"
#include "ACS/ACSAuthorityManager/groupdetailusermodel.h"
#include "ACS/ACSAuthorityManager/rightmanageranalyse.h"
#include "lxgui/lxbaseview.h"
#include "meridmodel/acsuserdatamanager.h"
#include "qtalclientapp.h"
#include "support/acsreadersite.h"
#include "support/doorgrouprows.h"
#include "support/sqlitenumber.h"

namespace {

// Names the controller when the site is built and when its id is looked up, and is also the first
// half of each door text the view shows.
const char kOffice[] = "Office Doors";

// Makes a person whose department follows from the name, so Jon is in "Dept Jon". A row that mixes
// up two persons then shows in either column.
DoorGroupUser_t User(uint32_t id, const QString& name)
{
    DoorGroupUser_t user;
    user.UserID = id;
    user.OwnerName = name;
    user.Department = QStringLiteral("Dept ") + name;
    return user;
}

// Reads the names through the model as a view would, in row order, so a comparison also checks the
// order of the persons left.
QStringList Names(const GroupDetailUserModel& model)
{
    QStringList names;
    for (int row = 0; row < model.rowCount(); ++row)
        names << model.index(row, GroupDetailUserModel::ColName).data().toString();
    return names;
}

// Turns each value of one column into text, so ids can be compared like names. Another role reads
// what a cell carries besides its text, such as the person ids under Qt::UserRole.
QStringList Column(const QAbstractItemModel* model, int column, int role = Qt::DisplayRole)
{
    QStringList texts;
    for (int row = 0; row < model->rowCount(); ++row)
        texts << model->index(row, column).data(role).toString();
    return texts;
}

using DoorGroupRows::Group;

} // namespace

// One site with one controller serves the whole run, and there is no set-up for each test. The
// person model tests need neither site nor database. The view tests share the authority database:
// initTestCase() stores the one time zone, and groupShowsItsDoorsAndPersons() empties and fills
// the door and person tables itself.
class TestDoorGroupDetailWidget : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();

    void personModelRemoveRows_data();
    void personModelRemoveRows();
    void personModelHeaderAndInsertions();
    void emptyViewAndAllDayZone();
    void groupShowsItsDoorsAndPersons();

private:
    // Borrowed from the application's data manager, so the tests must not close it. Rows written
    // through it land in the database that Rights() was given.
    sqlite3* Db() const { return TalClientApp().m_pACSUserDataManager->GetSqliteHandle(); }
    RightManagerAnalyse* Rights() const { return m_site->Rights(); }

    std::unique_ptr<AcsReaderSite> m_site;
};

void TestDoorGroupDetailWidget::initTestCase()
{
    // The site has to be ready before Rights() and Device() are used, since both come from it.
    m_site.reset(new AcsReaderSite({kOffice}));
    QVERIFY(m_site->Ready());
    Rights()->InitDatabase(Db());
    // Zone 4 becomes the only stored zone, so 99 in emptyViewAndAllDayZone() is sure to be
    // unknown.
    QVERIFY(SqliteExec(Db(), "DELETE FROM ACS_TIME_GROUP; INSERT INTO ACS_TIME_GROUP (TimeZoneID, TimeZoneName, "
                             "TimeZoneType, HolidayIndex, SpecialDayScheduleEnable) VALUES (4, 'Office hours', 0, -1, 0)"));
    // Comes after the insert, so that the zones it reads include number 4.
    Rights()->LoadTimeZones();
}

void TestDoorGroupDetailWidget::cleanupTestCase()
{
    m_site.reset();
}

void TestDoorGroupDetailWidget::personModelRemoveRows_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("result");
    QTest::addColumn<QStringList>("left");
    QTest::addColumn<int>("announced");   // rows announced as removed
    // The full list is what the four rows that remove nothing expect to find unchanged.
    const QStringList all{"A", "B", "C", "D"};
    // Rows 1 and 2 are B and C, which leaves the first and the last person.
    QTest::newRow("middle two") << 1 << 2 << true << QStringList{"A", "D"} << 2;
    // A count that runs past the last row is cut to what is there: 9 from row 0 removes 4.
    QTest::newRow("count beyond the end") << 0 << 9 << true << QStringList{} << 4;
    // Row 4 is one past the last of four persons. It is accepted with true although nothing goes,
    // while row 5 is refused.
    QTest::newRow("at the end") << 4 << 1 << true << all << 0;
    QTest::newRow("past the end") << 5 << 1 << false << all << 0;
    QTest::newRow("negative row") << -1 << 1 << false << all << 0;
    // A count of zero is refused even though the row exists.
    QTest::newRow("no count") << 0 << 0 << false << all << 0;
}

void TestDoorGroupDetailWidget::personModelRemoveRows()
{
    QFETCH(int, row);
    QFETCH(int, count);
    QFETCH(bool, result);
    QFETCH(QStringList, left);
    QFETCH(int, announced);
    GroupDetailUserModel model;
    model.AddUsers({User(1, "A"), User(2, "B"), User(3, "C"), User(4, "D")});
    int removed = 0;
    // The range in the signal includes both ends, so rows 1 to 2 count as 2. Adding up the signals
    // gives the right sum whether the rows go in one block or in several.
    connect(&model, &QAbstractItemModel::rowsRemoved, this,
            [&](const QModelIndex&, int first, int last) { removed += last - first + 1; });
    // The result alone does not tell whether persons went, since removing at the end returns true
    // as well. The names left and the announced rows are therefore checked too.
    QCOMPARE(model.removeRows(row, count), result);
    QCOMPARE(Names(model), left);
    QCOMPARE(removed, announced);
}

void TestDoorGroupDetailWidget::personModelHeaderAndInsertions()
{
    GroupDetailUserModel model;
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    // Adding nobody must not announce an insertion, as there is no valid row range for it.
    model.AddUsers({});
    QCOMPARE(inserted.count(), 0);
    model.AddUsers({User(7, "Ines"), User(8, "Jon"), User(9, "Kim")});
    // Three persons arrive as one insertion of rows 0 to 2, so a view updates once for the batch.
    QCOMPARE(inserted.count(), 1);
    QCOMPARE(inserted.first().at(1).toInt(), 0);
    QCOMPARE(inserted.first().at(2).toInt(), 2);

    QVERIFY(!model.setHeaderData(1, Qt::Horizontal, QStringLiteral("DeptName")));
    // Setting one section leaves its neighbours without text.
    QCOMPARE(model.headerData(0, Qt::Horizontal).toString(), QString());
    QCOMPARE(model.headerData(1, Qt::Horizontal).toString(), QStringLiteral("DeptName"));
    QCOMPARE(model.headerData(2, Qt::Horizontal).toString(), QString());
    // The alignment does not depend on a text: section 2 has none and still answers.
    QCOMPARE(model.headerData(2, Qt::Horizontal, Qt::TextAlignmentRole).toInt(), 132);

    QCOMPARE(model.index(1, 0).data().toString(), QStringLiteral("Jon"));
    QCOMPARE(model.index(1, 1).data().toString(), QStringLiteral("Dept Jon"));
    // The person's id is kept in the department column under Qt::UserRole, and the name column has
    // no value there. Code that wants the id of a row has to ask column 1.
    QCOMPARE(model.index(1, 1).data(Qt::UserRole).toString(), QStringLiteral("8"));
    QVERIFY(!model.index(1, 0).data(Qt::UserRole).isValid());
    // The cells are read-only; persons change through AddUsers() and removeRows() only in these
    // tests.
    QVERIFY(!model.setData(model.index(1, 0), QStringLiteral("X")));
    QCOMPARE(int(model.flags(model.index(1, 0))), 33);
}

void TestDoorGroupDetailWidget::emptyViewAndAllDayZone()
{
    DoorGroupDetailWidget view(m_site->Services());
    // Before the first group the titles have no count.
    QCOMPARE(view.DoorsTitle()->text(), QStringLiteral("DoorGroup"));

    // One call of SetDoorGroupInfo() and the name and zone it should show. With given false the
    // view gets a null pointer and the group field is not used.
    struct Case
    {
        bool given;
        DoorGroup_t group;
        QString name;
        QString zone;
    };
    // Zones 255 and 0 both read as the all-day zone, 4 is the stored one, and 99 is unknown and
    // leaves the zone text empty. A group with id 0 is shown as no group at all, even though it
    // has a name and a valid zone.
    const Case cases[] = {
        {false, DoorGroup_t(), QString(), QString()},
        {true, Group(31, QStringLiteral("Night"), 255), QStringLiteral("Night"), QStringLiteral("All Day Timezone")},
        {true, Group(32, QStringLiteral("Day"), 0), QStringLiteral("Day"), QStringLiteral("All Day Timezone")},
        {true, Group(33, QStringLiteral("Office"), 4), QStringLiteral("Office"), QStringLiteral("Office hours")},
        {true, Group(34, QStringLiteral("Gone"), 99), QStringLiteral("Gone"), QString()},
        {true, Group(0, QStringLiteral("No id"), 4), QString(), QString()},
    };
    // The cases share one view, so each also checks that the texts of the case before are gone:
    // "Office hours" has to vanish for zone 99, and "Gone" for id 0.
    for (const Case& shown : cases) {
        view.SetDoorGroupInfo(shown.given ? &shown.group : nullptr, 0);
        QCOMPARE(view.NameLabel()->text(), shown.name);
        QCOMPARE(view.TimeZoneLabel()->text(), shown.zone);
        // Once SetDoorGroupInfo() has been called the titles carry a count, even when it is 0 and
        // no group was given.
        QCOMPARE(view.DoorsTitle()->text(), QStringLiteral("DoorGroup(0)"));
        QCOMPARE(view.UsersTitle()->text(), QStringLiteral("Person List(0)"));
        QCOMPARE(view.DoorModel()->rowCount(), 0);
        QCOMPARE(view.ShownGroup().DoorGroupID, shown.given ? shown.group.DoorGroupID : 0u);
    }
}

void TestDoorGroupDetailWidget::groupShowsItsDoorsAndPersons()
{
    const qint64 office = m_site->Device(kOffice);
    // Group 40 gets two doors of the office controller and one of a device that does not exist;
    // the fourth row belongs to group 41. Of its three persons, 502 has an empty card number. %1
    // is the device id and stands in several rows, %2 and %3 are the channel ids of doors 0 and 2.
    const QString doors = QStringLiteral(
        "DELETE FROM ACS_DOOR_GROUP_DOOR; DELETE FROM ACS_DOOR_GROUP_USER; DELETE FROM ACM_owner;"
        "DELETE FROM Department_table; INSERT INTO Department_table (DEPT_ID, DEPT_FULL_NAME) VALUES (1, 'Lab');"
        "INSERT INTO ACS_DOOR_GROUP_DOOR (KeyID, DoorGroupID, DeviceID, DoorUniqueID, DoorID, OperatorType) VALUES "
        "(1, 40, %1, %2, 0, 0), (2, 40, 987654321, 77, 0, 0), (3, 40, %1, %3, 2, 0), (4, 41, %1, %2, 0, 0);"
        "INSERT INTO ACS_DOOR_GROUP_USER (KeyID, DoorGroupID, UserID, OperatorType) VALUES "
        "(1, 40, 501, 0), (2, 40, 502, 0), (3, 40, 503, 0);"
        "INSERT INTO ACM_owner (OWNER_CODE, OWNER_ID, OWNER_Name, DEPT_ID, CARD_NUMBER) VALUES "
        "(501, 'P501', 'Ines Berg', 1, 'C501'), (502, 'P502', 'No Card', 1, ''), (503, 'P503', 'Kim Law', 1, 'C503');")
                              .arg(office)
                              .arg(Rights()->GetDoorChannelId(office, 0))
                              .arg(Rights()->GetDoorChannelId(office, 2));
    // The tables have to be filled before the view is given the group, as it reads them back in
    // SetDoorGroupInfo().
    QVERIFY(SqliteExec(Db(), doors.toUtf8()));

    DoorGroupDetailWidget view(m_site->Services());
    const DoorGroup_t group = Group(40, QStringLiteral("Front"), 0);
    view.SetDoorGroupInfo(&group, 0);
    QCOMPARE(Column(view.DoorModel(), 0), (QStringList{"Office Doors-Main Door", "Office Doors-Store Door"}));
    // Counts the doors shown, not the rows stored: three rows, of which the one with the unknown
    // device is left out.
    QCOMPARE(view.DoorsTitle()->text(), QStringLiteral("DoorGroup(2)"));
    QCOMPARE(Column(view.UserModel(), GroupDetailUserModel::ColName), (QStringList{"Ines Berg", "Kim Law"}));
    // The ids come from the department column, where the model keeps them, and show that 502 is
    // the person left out.
    QCOMPARE(Column(view.UserModel(), GroupDetailUserModel::ColDepartment, Qt::UserRole), (QStringList{"501", "503"}));
    QCOMPARE(view.UsersTitle()->text(), QStringLiteral("Person List(2)"));
    // The door list has a single column of texts and hides its header, while the person table
    // needs one for its columns.
    QVERIFY(view.DoorTable()->isHeaderHidden());
    QVERIFY(!view.UserTable()->isHeaderHidden());

    // Another group replaces everything.
    const DoorGroup_t other = Group(41, QStringLiteral("Back"), 0);
    view.SetDoorGroupInfo(&other, 0);
    QCOMPARE(Column(view.DoorModel(), 0), QStringList{"Office Doors-Main Door"});
    // Group 41 has no persons, so the two of group 40 must be gone and not merely added to.
    QCOMPARE(view.UsersTitle()->text(), QStringLiteral("Person List(0)"));
}

QTEST_MAIN(TestDoorGroupDetailWidget)
#include "tst_doorgroupdetailwidget.moc"

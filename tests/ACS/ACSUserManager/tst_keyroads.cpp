// Every road to a new person, department or authority object takes its key from the one allocator: over
// stores that still name keys whose own rows are gone (records, links, controllers' rights, door groups,
// faces, persons of a deleted department; a holiday's device rows, a door group's doors, members and failed
// downloads, a rule's members, routes and queues), each road's new rows take keys nothing names, never two
// alike, and never one given before and deleted at the top, also after a restart.
#include <functional>

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTextStream>
#include <QtTest>

#include "ACS/ACSAuthorityManager/acsmultidoorlock.h"
#include "ACS/ACSAuthorityManager/acsrulerecords.h"
#include "ACS/ACSAuthorityManager/acsschedulerecords.h"
#include "ACS/ACSAuthorityManager/doorgrouprecords.h"
#include "ACS/ACSMainControl/drawcardinfo.h"
#include "ACS/ACSUserManager/acsuserbasicinfowidget.h"
#include "ACS/ACSVisitor/visitordetailinfowidget.h"
#include "lxgui/lxmodalhook.h"
#include "meridmodel/deptreemodel.h"
#include "support/filedialoganswer.h"
#include "support/leftoverkeys.h"
#include "support/personlistsite.h"
#include "support/sqlitenumber.h"

using MeridModel::_PERSON;

namespace {

// What a road made: the codes of its new persons, the ids of its new departments and authority objects, and
// the object ids it left named by other rows while their own rows were gone.
struct NewKeys
{
    // A road appends each key it was given, and the test expects exactly the number named in its
    // data row, so a road that creates more rows must report all of them.
    QList<qint64> persons;
    QList<qint64> departments;
    QList<qint64> objects;
    // Ids the new object must not get. The restart roads also put the id here that was handed out
    // and then deleted, though no row names it any more.
    QList<qint64> named;
};
using Road = std::function<bool(PersonListSite& site, NewKeys& made)>;

// Looks a department up by its path, with a backslash between levels. Zero means it is not in the
// store; the test asks for ids above 1, so a road whose department was never created fails there.
qint64 DepartmentOf(PersonListSite& site, const QString& path)
{
    MeridModel::_DepartmentnodeInfo department = site.store.ChangeStringToDepStu(path);
    return site.store.CheckDepIsExist(department) ? department.id : 0;
}

// Holds pointers into the site, so the site must outlive any form built with these services.
ACSServices Services(PersonListSite& site)
{
    ACSServices services;
    services.personStore = &site.store;
    services.rightManager = &site.rights;
    return services;
}

bool ThroughPersonDialog(PersonListSite& site, NewKeys& made)
{
    ACSUserBasicInfoWidget basic(Services(site));
    basic.SetDepartmentID(1);
    // Number 21 stays clear of 31 to 34, which the import writes: one road runs both over the same
    // store, and the import's persons are looked up by number afterwards.
    basic.findChild<QLineEdit*>(QStringLiteral("EditPersonID"))->setText(QStringLiteral("21"));
    basic.findChild<QLineEdit*>(QStringLiteral("EditPersonName"))->setText(QStringLiteral("Dee Dialog"));
    _PERSON person;
    if (!basic.GetPersonInfo(person) || site.store.AddPersonInfoToDB(person) != 0)
        return false;
    // Read from the struct after both calls, so it is the code the person was saved under.
    made.persons << person.personCode;
    return true;
}

bool ThroughVisitorForm(PersonListSite& site, NewKeys& made)
{
    VisitorDetailInfoWidget form(Services(site));
    form.SetPersonInfo(_PERSON(), true, true);
    // Key clicks, unlike setText, make the line edit emit textEdited, as it does when an operator
    // types.
    QTest::keyClicks(form.findChild<QLineEdit*>(QStringLiteral("EditPersonName")), QStringLiteral("Vic Visitor"));
    QTest::keyClicks(form.findChild<QLineEdit*>(QStringLiteral("lineEditCetificateNO")), QStringLiteral("V1"));
    _PERSON visitor;
    if (!form.GetPersonInfo(visitor) || site.store.AddPersonInfoToDB(visitor) != 0)
        return false;
    made.persons << visitor.personCode;
    return true;
}

// Imports four persons through the page's own import handler. Each key is then looked up by person
// number or department path, since the import hands none back.
bool ThroughImport(PersonListSite& site, NewKeys& made)
{
    // The folder is removed with its file when this function returns, so the import has to be
    // finished by then.
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("persons.csv"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
        return false;
    QTextStream out(&file);
    // Odd numbers go to Hall 1 and even ones to Hall 0: row 31 reads "31,Imp 31,,,Works\Hall 1"
    // and then empty columns. Four rows thus need three departments, Works and its two halls, the
    // hall rows sharing them in pairs.
    out << PersonListFiles::Header().join(QLatin1Char(',')) << '\n';
    for (int id = 31; id <= 34; ++id)
        out << id << ",Imp " << id << ",,,Works\\Hall " << id % 2 << ",,,,,,,\n";
    // Closing also makes the text stream write out what it still buffers. Otherwise that would
    // wait for the stream's destructor, after the import has read the file.
    file.close();
    AnswerFileDialogs(path);
    site.page->OnClickImport();
    // The answerer is set for the whole process, so it is taken away before another road can open
    // a dialog.
    LXGUI::LXModalHook::SetDialogAnswerer(nullptr);
    for (int id = 31; id <= 34; ++id)
        made.persons << site.store.GetPersonCode(QString::number(id));
    made.departments << DepartmentOf(site, QStringLiteral("Works"))
                     << DepartmentOf(site, QStringLiteral("Works\\Hall 0"))
                     << DepartmentOf(site, QStringLiteral("Works\\Hall 1"));
    return true;
}

// The person dialog saves while an import goes through its rows: the import has offered its first codes and
// stored none yet when the dialog takes its code. Neither takes a code the other offered, and no row is refused.
bool ThroughImportWithDialogMeanwhile(PersonListSite& site, NewKeys& made)
{
    bool asked = false;
    bool saved = false;
    // The flag lets only the first call arm the timer. The dialog works on the same store, so its
    // own save could come back to this hook and start a further dialog.
    site.store.SetBeforeCodesRead([&] {
        if (asked)
            return;
        asked = true;
        // The import's run reads the stores first; the dialog's save comes with the next events it lets through.
        QTimer::singleShot(0, [&] { saved = ThroughPersonDialog(site, made); });
    });
    const bool imported = ThroughImport(site, made);
    // The hook refers to local variables of this function and must be gone before they are.
    site.store.SetBeforeCodesRead({});
    // If the import never let events through, the timer has not fired and saved is still false.
    // The road then fails instead of passing without any overlap.
    return imported && saved;
}

DrawCardRecord_t Drawn(const QString& job, const QString& card)
{
    DrawCardRecord_t record;
    record.jobNumber = job;
    record.name = QStringLiteral("Drawn ") + job;
    record.cardNumber = card;
    record.cardTypeName = QStringLiteral("Normal Card");
    return record;
}

// Draws two cards, selects their rows and turns them into persons. The job number becomes the
// person number, which is how the new codes are found afterwards.
bool ThroughCardExtraction(PersonListSite& site, NewKeys& made)
{
    DrawCardInfo cards(&site.store, nullptr);
    // A fixed day keeps the result independent of the date on which the test runs.
    cards.SetToday([] { return QDate(2026, 6, 1); });
    for (const DrawCardRecord_t& record : {Drawn("41", "10000041"), Drawn("42", "10000042")}) {
        cards.SetCardRecord(record);
        cards.AddCardRow();
    }
    cards.OnSelectAllRows(0, true);
    cards.OnPersonManager();
    made.persons << site.store.GetPersonCode(QStringLiteral("41")) << site.store.GetPersonCode(QStringLiteral("42"));
    return true;
}

// Adds two departments through the tree model, which needs its store set before it is initialised.
// Both are found again by a path of one level.
bool ThroughDepartmentTree(PersonListSite& site, NewKeys& made)
{
    MeridModel::DepTreeModel tree;
    tree.SetUserManager(&site.store);
    tree.InitDepTree(false);
    if (!tree.AddDep(0, QStringLiteral("Lab")) || !tree.AddDep(0, QStringLiteral("Yard")))
        return false;
    made.departments << DepartmentOf(site, QStringLiteral("Lab")) << DepartmentOf(site, QStringLiteral("Yard"));
    return true;
}

// How an authority page stores the new object it took the id for: 0 when stored.
using StoreObject = std::function<int(RightManagerAnalyse& rights, uint32_t id)>;

// One kind of authority object: how to ask for its id, how to store it, and where its own row lies
// so that a road can delete it behind the client's back.
struct ObjectKind
{
    int kind;  // of GetNewKeyID
    // Table and column are joined into a DELETE statement and must name the place that store
    // writes to. With another table the statement would still succeed but delete nothing, and the
    // restart roads would prove nothing.
    const char* ownTable;
    const char* ownColumn;
    StoreObject store;
};

ObjectKind Holidays()
{
    return {0, "ACS_HOLIDAY", "HolidayID", [](RightManagerAnalyse& rights, uint32_t id) {
                Holiday_t holiday;
                holiday.HolidayID = id;
                holiday.HolidayName = QStringLiteral("Holiday %1").arg(id);
                holiday.HolidayStartDate = holiday.HolidayEndDate = QDate(2026, 12, 24);
                return rights.AddHoliday(holiday);
            }};
}

ObjectKind DoorGroups()
{
    return {3, "ACS_DOOR_GROUP", "DoorGroupID", [](RightManagerAnalyse& rights, uint32_t id) {
                DoorGroup_t group;
                group.DoorGroupID = id;
                group.DoorGroupName = QStringLiteral("DoorGroup%1").arg(id);
                group.TimeZoneID = 255;
                return rights.AddDoorGroup(group);
            }};
}

ObjectKind FirstEnterRules()
{
    return {4, "ACS_FIRSTENTER", "KeyID", [](RightManagerAnalyse& rights, uint32_t id) {
                Nexa::AcsFirstEnterCard_t rule;
                rule.KeyID = id;
                rule.DeviceID = 1;
                // The door follows the id, so a new rule never falls on door 0 of device 1, where
                // the data row's existing rule stands.
                rule.DoorID = int32_t(id);
                return rights.AddFirstEnter(rule);
            }};
}

ObjectKind MultiCardUserGroups()
{
    return {9, "ACS_MULTICARD_USERGROUP", "KeyID", [](RightManagerAnalyse& rights, uint32_t id) {
                Nexa::AcsMultiCardOpenDoorUserGroup_t group;
                group.KeyID = id;
                group.UserGroupName = QStringLiteral("MultiCardUserGroup%1").arg(id);
                group.OpenType = 1;
                return rights.AddMultiCardUserGroup(group);
            }};
}

ObjectKind AntiPassBackRules()
{
    return {6, "ACS_ANTIPASS", "KeyID", [](RightManagerAnalyse& rights, uint32_t id) {
                Nexa::AcsAntiPassBack_t rule;
                rule.KeyID = id;
                rule.DeviceID = 1;
                return rights.AddAntiPassBack(rule);
            }};
}

ObjectKind MultiDoorRules()
{
    return {7, "ACS_MULTIDOOR", "KeyID", [](RightManagerAnalyse& rights, uint32_t id) {
                Nexa::AcsMultiDoorLock_t rule;
                rule.KeyID = id;
                rule.DeviceID = 1;
                return rights.AddMultiDoor(rule);
            }};
}

// Takes an id and stores an object under it. An id of 0 counts as none given and fails the road,
// as does a store that refuses the object.
bool NewObject(const ObjectKind& kind, RightManagerAnalyse& rights, NewKeys& made)
{
    const uint32_t id = rights.GetNewKeyID(kind.kind);
    made.objects << id;
    return id != 0 && kind.store(rights, id) == 0;
}

// Objects deleted outside the client: their rows are gone while rows of other tables still name their ids.
Road DeletedOutside(const ObjectKind& kind, const QByteArray& leftovers, const QList<qint64>& named)
{
    // Everything is captured by value: the road runs long after the data function's temporaries
    // are gone.
    return [kind, leftovers, named](PersonListSite& site, NewKeys& made) {
        made.named = named;
        // The leftovers must be in the tables before the id is asked for, or the allocator would
        // have nothing to avoid.
        return SqliteExec(site.store.GetSqliteHandle(), leftovers.constData()) && NewObject(kind, site.rights, made);
    };
}

// An object added in the client (over the rows given) and then deleted at the top, or at the bottom of a count
// down (its row gone, nothing else naming it), before a restart: the next run's new object does not take its id.
Road DeletedBeforeRestart(const ObjectKind& kind, const QByteArray& rows = QByteArray())
{
    return [kind, rows](PersonListSite& site, NewKeys& made) {
        // The first object is kept apart from made, because the data row counts only the one
        // created after the restart.
        NewKeys first;
        if ((!rows.isEmpty() && !SqliteExec(site.store.GetSqliteHandle(), rows.constData())) ||
            !NewObject(kind, site.rights, first))
            return false;
        made.named = first.objects;
        // For a holiday with id 7 this gives "DELETE FROM ACS_HOLIDAY WHERE HolidayID = 7".
        const QByteArray remove = QByteArray("DELETE FROM ") + kind.ownTable + " WHERE " + kind.ownColumn + " = " +
                                  QByteArray::number(first.objects.first());
        if (!SqliteExec(site.store.GetSqliteHandle(), remove.constData()))
            return false;
        // A second manager over the same database plays the next run. It has none of the first
        // one's members, so the last id must be asked of this one and not of site.rights.
        RightManagerAnalyse restarted;
        restarted.InitDatabase(site.store.GetSqliteHandle());
        return NewObject(kind, restarted, made);
    };
}

} // namespace

// Lets a Road travel through the test's data table. It has to stand outside the unnamed namespace
// and before the first addColumn or QFETCH that uses the type.
Q_DECLARE_METATYPE(Road)

class TestKeyRoads : public QObject
{
    Q_OBJECT
private slots:
    void newRowsTakeKeysNothingNames_data();
    void newRowsTakeKeysNothingNames();
};

// Each row gives a road and the number of persons, departments and objects it must report, in that
// order.
void TestKeyRoads::newRowsTakeKeysNothingNames_data()
{
    QTest::addColumn<Road>("road");
    QTest::addColumn<int>("persons");
    QTest::addColumn<int>("departments");
    QTest::addColumn<int>("objects");
    // The cast to Road matters: a bare function name would be stored as a function pointer, which
    // does not match the column's type.
    QTest::newRow("person dialog") << Road(ThroughPersonDialog) << 1 << 0 << 0;
    QTest::newRow("visitor form") << Road(ThroughVisitorForm) << 1 << 0 << 0;
    QTest::newRow("import, each row and its departments") << Road(ThroughImport) << 4 << 3 << 0;
    // Five persons are the import's four and the dialog's one.
    QTest::newRow("import, the person dialog saving meanwhile") << Road(ThroughImportWithDialogMeanwhile) << 5 << 3 << 0;
    QTest::newRow("cards drawn into persons") << Road(ThroughCardExtraction) << 2 << 0 << 0;
    QTest::newRow("department tree") << Road(ThroughDepartmentTree) << 0 << 2 << 0;

    // Holiday 1 has its own row, 2 is named by the device row and 3 only by the zone's
    // HolidayIndex. An allocator that looked at its own table alone would give 2.
    QTest::newRow("holiday above one named by a device row and a special-day zone")
        << DeletedOutside(Holidays(),
                          "INSERT INTO ACS_HOLIDAY (HolidayID, HolidayName) VALUES (1, 'One'); "
                          "INSERT INTO ACS_DEVICE_HOLIDAY (DeviceHolidayID, HolidayID, DeviceID, DeviceHolidaySEQ, "
                          "UseNumber) VALUES (1, 2, 1, 1, 1); "
                          "INSERT INTO ACS_TIME_GROUP (TimeZoneID, TimeZoneName, TimeZoneType, HolidayIndex) "
                          "VALUES (40, 'Special', 1, 3)",
                          {2, 3})
        << 0 << 0 << 1;
    // With own rows 5 and 6 the next id down would be 4, which the device row still names.
    QTest::newRow("holiday counting down, the one below named by a device row")
        << DeletedOutside(Holidays(),
                          "INSERT INTO ACS_HOLIDAY (HolidayID, HolidayName) VALUES (5, 'Five'), (6, 'Six'); "
                          "INSERT INTO ACS_DEVICE_HOLIDAY (DeviceHolidayID, HolidayID, DeviceID, DeviceHolidaySEQ, "
                          "UseNumber) VALUES (1, 4, 1, 1, 1)",
                          {4})
        << 0 << 0 << 1;
    // The ids are consecutive so that each table counts: group 3 has its row, a door names 4, a
    // member 5 and the failed download 6. Leaving out just the download table would give 6. The 90
    // is the member row's own key, not a group.
    QTest::newRow("door group named by doors, members and a failed download")
        << DeletedOutside(DoorGroups(),
                          "INSERT INTO ACS_DOOR_GROUP (DoorGroupID, DoorGroupName, TimeZoneID) VALUES (3, 'Three', 255); "
                          "INSERT INTO ACS_DOOR_GROUP_DOOR (KeyID, DoorGroupID, DeviceID, DoorID) VALUES (1, 4, 1, 0); "
                          "INSERT INTO ACS_DOOR_GROUP_USER (KeyID, DoorGroupID, UserID) VALUES (90, 5, 1); "
                          "INSERT INTO ACS_RIGHT_DOWN_EXCEPTION_TASK (TaskID, TaskObjectID, TaskObjectType) "
                          "VALUES (1, 6, 1)",
                          {4, 5, 6})
        << 0 << 0 << 1;
    QTest::newRow("first-card rule named by its persons")
        << DeletedOutside(FirstEnterRules(),
                          "INSERT INTO ACS_FIRSTENTER (KeyID, DeviceID, DoorID) VALUES (1, 1, 0); "
                          "INSERT INTO ACS_FIRSTENTER_USER (KeyID, FirstEnterCardID, UserID) VALUES (1, 2, 1)",
                          {2})
        << 0 << 0 << 1;
    // Id 3 appears only inside the text '1,3', so the list has to be taken apart; read as a
    // number, SQLite would make it 1.
    QTest::newRow("multi-card user group named by its persons and a rule's groups")
        << DeletedOutside(MultiCardUserGroups(),
                          "INSERT INTO ACS_MULTICARD_USERGROUP (KeyID, UserGroupName, OpenType) VALUES (1, 'G', 1); "
                          "INSERT INTO ACS_MULTICARD_USER (KeyID, UserGroupID, UserCodeID) VALUES (1, 2, 1); "
                          "INSERT INTO ACS_MULTICARD (KeyID, DeviceID, DoorID, GroupIDs) VALUES ('1|0', 1, 0, '1,3')",
                          {2, 3})
        << 0 << 0 << 1;
    // The two tables name different ids, 2 in the routes and 3 in the persons, so skipping either
    // one shows.
    QTest::newRow("anti-passback rule named by its routes and persons")
        << DeletedOutside(AntiPassBackRules(),
                          "INSERT INTO ACS_ANTIPASS (KeyID, DeviceID, DoorIdx) VALUES (1, 1, 0); "
                          "INSERT INTO ACS_ANTIPASS_ROUTE (KeyID, AntiPassBackID, ReadRoute) VALUES (1, 2, '1,2'); "
                          "INSERT INTO ACS_ANTIPASS_USER (AntiPassID, UserID) VALUES (3, 1)",
                          {2, 3})
        << 0 << 0 << 1;
    QTest::newRow("multi-door rule named by its queues")
        << DeletedOutside(MultiDoorRules(),
                          "INSERT INTO ACS_MULTIDOOR (KeyID, DeviceID) VALUES (1, 1); "
                          "INSERT INTO ACS_MULTIDOOR_QUEUE (KeyID, MultiDoorLockID, DoorQueue) VALUES (1, 2, '1,2')",
                          {2})
        << 0 << 0 << 1;
    QTest::newRow("holiday deleted before a restart") << DeletedBeforeRestart(Holidays()) << 0 << 0 << 1;
    // Rows 5 and 6 make the ids count down, so the deleted holiday was the lowest and not the
    // highest.
    QTest::newRow("holiday counting down, deleted before a restart")
        << DeletedBeforeRestart(Holidays(), "INSERT INTO ACS_HOLIDAY (HolidayID, HolidayName) VALUES (5, 'Five'), (6, 'Six')")
        << 0 << 0 << 1;
    QTest::newRow("door group deleted before a restart") << DeletedBeforeRestart(DoorGroups()) << 0 << 0 << 1;
    QTest::newRow("first-card rule deleted before a restart") << DeletedBeforeRestart(FirstEnterRules()) << 0 << 0 << 1;
    QTest::newRow("multi-card user group deleted before a restart")
        << DeletedBeforeRestart(MultiCardUserGroups()) << 0 << 0 << 1;
    QTest::newRow("anti-passback rule deleted before a restart")
        << DeletedBeforeRestart(AntiPassBackRules()) << 0 << 0 << 1;
    QTest::newRow("multi-door rule deleted before a restart") << DeletedBeforeRestart(MultiDoorRules()) << 0 << 0 << 1;
}

// Every data row gets a fresh site. Leftovers for persons and departments are written here, before
// the road; those for objects are written by the road itself.
void TestKeyRoads::newRowsTakeKeysNothingNames()
{
    QFETCH(Road, road);
    QFETCH(int, persons);
    QFETCH(int, departments);
    QFETCH(int, objects);
    PersonListSite site;
    QVERIFY(LeftoverKeys::Write(site.store, site.env.ConfigDir()));

    NewKeys made;
    QVERIFY(road(site, made));
    // The counts are compared first, because the loops below would pass over empty lists without
    // checking anything.
    QCOMPARE(made.persons.size(), persons);
    QCOMPARE(made.departments.size(), departments);
    QCOMPARE(made.objects.size(), objects);
    QSet<qint64> seen;
    for (const qint64 code : made.persons) {
        QVERIFY2(code > 1 && !LeftoverKeys::PersonCodes().contains(code), qPrintable(QString::number(code)));
        // The line above compares with the fixed list of leftover keys; this one searches the
        // stores and the settings folder for rows that name the code.
        QVERIFY2(LeftoverKeys::RowsNamingPerson(site.store, site.env.ConfigDir(), code).isEmpty(),
                 qPrintable(QString::number(code)));
        QVERIFY(!seen.contains(code));
        seen.insert(code);
    }
    // Persons and departments are numbered separately, so the same number may occur once in each.
    seen.clear();
    for (const qint64 id : made.departments) {
        QVERIFY2(id > 1 && !LeftoverKeys::DepartmentIds().contains(id), qPrintable(QString::number(id)));
        QVERIFY(!seen.contains(id));
        seen.insert(id);
    }
    // Objects may start at 1, unlike persons and departments. There is no check for duplicates, as
    // each object road reports a single id.
    for (const qint64 id : made.objects)
        QVERIFY2(id > 0 && !made.named.contains(id), qPrintable(QString::number(id)));
}

// Supplies main with the application object that the roads' widgets need.
QTEST_MAIN(TestKeyRoads)
#include "tst_keyroads.moc"

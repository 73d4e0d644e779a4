// Which memberships the pending-authority queries select from a small store of persons in door groups
// on two devices, what the row reader makes of each column, the keys of new rows, and the identifiers and
// first names of new objects.
#include <sqlite3.h>

#include <QDir>
#include <QtTest>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "ACS/ACSAuthorityManager/rightmanageranalyse.h"
#include "View/Common/vudevefunc.h"
#include "meridmodel/acsuserdatamanager.h"
#include "support/korvanetestenv.h"
#include "support/sqlitenumber.h"

namespace {
using Ids = std::vector<int>;

// A device id wider than 32 bits whose low half is another device's id: ids must not be narrowed.
constexpr int64_t kDeviceA = 0x100000001LL;
// The fixture's SQL writes this id out as 2002, so both have to change together.
constexpr int64_t kDeviceB = 2002;


// Returns a complete SQL literal with its own quotes, so callers paste it in as it is. Should the
// scrambled text contain a quote, doubling it keeps the literal in one piece.
QByteArray Scrambled(const char* plain)
{
    return "'" + ScrambleText(QString::fromUtf8(plain)).toUtf8().replace("'", "''") + "'";
}
using Query = std::function<bool(RightManagerAnalyse&)>;
} // namespace

// QTest data columns carry values as metatypes, so both aliases are declared to Qt, at global
// scope and outside the unnamed namespace.
Q_DECLARE_METATYPE(Ids)
Q_DECLARE_METATYPE(Query)

class TestAuthorityQueries : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void queriesSelectTheirMemberships_data();
    void queriesSelectTheirMemberships();
    void rowReaderFillsEveryField();
    void rowReaderReadsDatesAsTheDateParser_data();
    void rowReaderReadsDatesAsTheDateParser();
    void rowReaderUnscramblesRepeatedPasswords();
    void modesSetCardStateAndRemoval_data();
    void modesSetCardStateAndRemoval();
    void pictureStaysInPersonPic_data();
    void pictureStaysInPersonPic();
    void longIdListsSelectEveryRow();
    void emptyListsRunNothing();
    void tableKeys();
    void newKeyIdByKind_data();
    void newKeyIdByKind();
    void defaultNamesAndNameClashes();
    void withoutStoreConnectionNothingEnds();

private:
    sqlite3* Store() const { return m_persons->GetSqliteHandle(); }
    // Sorted, because no order is asked of the queries. Duplicates stay in, so a membership
    // selected twice makes the comparison fail.
    Ids KeysOfItems() const
    {
        Ids keys;
        for (const UserRightItem_t& item : m_rights->UserRightItems())
            keys.push_back(item.KeyID);
        std::sort(keys.begin(), keys.end());
        return keys;
    }
    // Points into the manager's own list and is good only until the next query fills that list
    // again; nullptr when no item has the key.
    const UserRightItem_t* Item(int keyId) const
    {
        for (const UserRightItem_t& item : m_rights->UserRightItems()) {
            if (item.KeyID == keyId)
                return &item;
        }
        return nullptr;
    }
    // The manager gets neither logic nor person store, only the connection; the queries and key
    // counters tested here need nothing more.
    void FreshManager()
    {
        m_rights.reset(new RightManagerAnalyse);
        m_rights->InitDatabase(Store());
    }

    std::unique_ptr<KorvaneTestEnv> m_env;
    std::unique_ptr<MeridModel::ACSUserDataManager> m_persons;
    std::unique_ptr<RightManagerAnalyse> m_rights;
};

void TestAuthorityQueries::init()
{
    // m_env is built first and taken down last: the managers run inside it, and picture paths are
    // expected below its config directory.
    m_env.reset(new KorvaneTestEnv);
    m_persons.reset(new MeridModel::ACSUserDataManager);
    QCOMPARE(m_persons->InitDatabase(), 0);
    FreshManager();
    // Group 10 on device A; 11 on B with a pending door; 12 deleted, on A; 13 with a deleted door on A
    // and a door on B. Person 4 has no person row; person 5 has no fingerprint or face rows.
    const QByteArray fixture =
        "INSERT INTO ACS_DOOR_GROUP (DoorGroupID, DoorGroupName, TimeZoneID, OperatorType) VALUES "
        "(10, 'DoorGroup1', 5, 0), (11, 'DoorGroup2', 255, 0), (12, 'Gone', 7, 3), (13, 'Mixed', 0, 0);"
        "INSERT INTO ACS_DOOR_GROUP_DOOR (KeyID, DoorGroupID, DeviceID, DoorID, OperatorType) VALUES "
        "(1, 10, " + QByteArray::number(qlonglong(kDeviceA)) + ", 0, 0), (2, 11, 2002, 0, 1), "
        "(3, 12, " + QByteArray::number(qlonglong(kDeviceA)) + ", 1, 0), (4, 13, " + QByteArray::number(qlonglong(kDeviceA)) + ", 2, 3), "
        "(5, 13, 2002, 1, 0);"
        "INSERT INTO ACS_DOOR_GROUP_USER (KeyID, DoorGroupID, UserID, FirstEnter, OperatorType, SyncDeviceOK) "
        "VALUES (1, 10, 1, 1, 0, 1), (2, 11, 1, 0, 1, 0), (3, 10, 2, 0, 2, 1), (4, 12, 3, 0, 0, 1), "
        "(5, 13, 4, 0, 0, 1), (6, 11, 5, 0, 3, 1), (7, 13, 2, 0, 0, 1);"
        "INSERT INTO ACM_owner (OWNER_CODE, OWNER_ID, OWNER_Name, IDENTITY_CARD, CARD_NUMBER, CARD_STATE, "
        "CARD_TYPE, USE_NUMBER, START_DATE, END_DATE, PASSSWORD, Handicapped, OPENDOORPWD, OWNER_PIC) VALUES "
        "(1, '3001', 'Inès Berg', 'ID-77', 'BB000001', 2, 1, 9, '2024-01-01 08:30:00', '2034-01-01 00:00:00', "
        + Scrambled("1234") + ", 1, " + Scrambled("9876") + ", '1.jpg'),"
        "(2, '3002', 'Jon Pike', NULL, 'BB000002', 3, 'abc', 0, 'soon', NULL, NULL, 0, NULL, 'Jon?2.jpg'),"
        "(3, '3003', 'Kim Law', NULL, 'BB000003', 0, 0, 0, NULL, NULL, NULL, '2', NULL, NULL),"
        "(5, '3005', 'Lee Moor', NULL, 'BB000005', 1, 0, 0, NULL, NULL, NULL, 0, NULL, NULL);"
        "INSERT INTO Finger_table (OWNER_CODE, FingerPrint1Property, FingerPrint2Property, FingerPrint3Property) "
        "VALUES (1, 'fp1', 'fp2', NULL), (2, 'fq1', NULL, NULL);"
        "INSERT INTO ACS_OWNER_FACEDATA (UserCode, FaceData) VALUES (1, 'face-1');"
        "INSERT INTO ACS_FIRSTENTER_USER (KeyID, FirstEnterCardID, UserID, OperatorType) VALUES (1, 40, 2, 0);"
        "INSERT INTO ACS_ANTIPASS_USER (AntiPassID, UserID, OperatorType) VALUES (50, 3, 1);";
    QVERIFY(SqliteExec(Store(), fixture));
}

void TestAuthorityQueries::cleanup()
{
    m_rights.reset();
    m_persons.reset();
    m_env.reset();
}

void TestAuthorityQueries::queriesSelectTheirMemberships_data()
{
    // To read the expected lists: group 10 has memberships 1 and 3, group 11 has 2 and 6, group 12
    // has 4, group 13 has 5 and 7. Person 1 holds 1 and 2, person 2 holds 3 and 7, persons 3, 4
    // and 5 hold 4, 5 and 6. Not at rest (OperatorType other than 0) are 2, 3 and 6.
    QTest::addColumn<Query>("query");
    QTest::addColumn<Ids>("keys");
    const auto changed = MeridModel::RightUserChanged;
    QTest::newRow("one person") << Query([=](RightManagerAnalyse& r) { return r.QueryUserRights(1, changed); })
                                << Ids{1, 2};
    QTest::newRow("persons, one without a person row")
        << Query([=](RightManagerAnalyse& r) { return r.QueryUsersRights({1, 4}, changed); }) << Ids{1, 2, 5};
    // Group 12 is deleted and group 13 has only a deleted door on A, so 4, 5 and 7 stay out and
    // the members of group 10 remain.
    QTest::newRow("device A: nothing deleted")
        << Query([](RightManagerAnalyse& r) { return r.QueryDeviceRights(kDeviceA); }) << Ids{1, 3};
    QTest::newRow("device with A's low 32 bits")
        << Query([](RightManagerAnalyse& r) { return r.QueryDeviceRights(1); }) << Ids{};
    // Groups 11 and 13 have doors on B, with members 2, 6, 5 and 7; 6 carries OperatorType 3 and
    // drops out.
    QTest::newRow("device B: deleted membership left out")
        << Query([](RightManagerAnalyse& r) { return r.QueryDeviceRights(kDeviceB); }) << Ids{2, 5, 7};
    // The members are persons 1 and 2, the device is A. Their memberships are selected if the
    // group has a door row on A: 1, 3 and also 7, because group 13's deleted door still counts
    // here. Membership 2 leads only to B.
    QTest::newRow("group 10: all its devices must know")
        << Query([](RightManagerAnalyse& r) { return r.QueryDoorGroupRights(10, false); }) << Ids{1, 3, 7};
    QTest::newRow("group 11 pending only")
        << Query([](RightManagerAnalyse& r) { return r.QueryDoorGroupRights(11, true); }) << Ids{2, 6};
    // Of 1 and 3 only 3 is pending, through OperatorType 2 although its SyncDeviceOK is 1. Its
    // person 2 brings in 7 through group 13's door row on A.
    QTest::newRow("group 10 pending only: every group of its pending member on A")
        << Query([](RightManagerAnalyse& r) { return r.QueryDoorGroupRights(10, true); }) << Ids{3, 7};
    // 7 must come once, though group 13 has door rows on both A and B.
    QTest::newRow("groups 10 and 11")
        << Query([](RightManagerAnalyse& r) { return r.QueryDoorGroupsRights({10, 11}, false); })
        << Ids{1, 2, 3, 6, 7};
    // Of the four memberships on B, 7 belongs to person 2, 2 and 6 are pending, and 5 is neither.
    // The deleted 6 is kept here, unlike in QueryDeviceRights().
    QTest::newRow("device B: listed person or pending")
        << Query([](RightManagerAnalyse& r) { return r.QueryDevicesUsersRights({kDeviceB}, {2}); }) << Ids{2, 6, 7};
    QTest::newRow("same with several devices listed")
        << Query([](RightManagerAnalyse& r) { return r.QueryDevicesUsersRights({999999, kDeviceB}, {2, 77}); })
        << Ids{2, 6, 7};
    // Group 13's deleted door keeps A among its devices: 1 and 3 lead only to A and are still
    // selected.
    QTest::newRow("persons on the devices of group 13")
        << Query([](RightManagerAnalyse& r) { return r.QueryUsersDoorGroupRights({1, 2}, 13); })
        << Ids{1, 2, 3, 7};
    QTest::newRow("pending members of group 10 on A")
        << Query([](RightManagerAnalyse& r) { return r.QueryDoorGroupDevicesRights({kDeviceA}, 10); }) << Ids{3, 7};
    QTest::newRow("first-card rule 40")
        << Query([](RightManagerAnalyse& r) { return r.QueryFirstEnterDevicesRights({kDeviceA, kDeviceB}, 40); })
        << Ids{3, 7};
    // Person 3 is only in the deleted group 12. This query still selects 4, which
    // QueryDeviceRights(kDeviceA) leaves out.
    QTest::newRow("anti-passback rule 50 on A")
        << Query([](RightManagerAnalyse& r) { return r.QueryAntiPassBackDevicesRights({kDeviceA}, 50); })
        << Ids{4};
    QTest::newRow("anti-passback rule 50 on B")
        << Query([](RightManagerAnalyse& r) { return r.QueryAntiPassBackDevicesRights({kDeviceB}, 50); })
        << Ids{};
}

void TestAuthorityQueries::queriesSelectTheirMemberships()
{
    QFETCH(Query, query);
    QFETCH(Ids, keys);
    // What an earlier query left is never mixed in.
    QVERIFY(m_rights->QueryDoorGroupsRights({10, 11, 12, 13}, false));
    // Makes sure there was something to leave behind; with an empty list the comparison below
    // could not show leftovers.
    QVERIFY(!m_rights->UserRightItems().empty());
    QVERIFY(query(*m_rights));
    QCOMPARE(KeysOfItems(), keys);
}

void TestAuthorityQueries::rowReaderFillsEveryField()
{
    // A key wider than 32 bits keeps its low half.
    QVERIFY(SqliteExec(Store(), "UPDATE ACS_DOOR_GROUP_USER SET KeyID = 4294967297 WHERE KeyID = 1"));
    QVERIFY(m_rights->QueryUsersRights({1, 2, 4}, MeridModel::RightUserChanged));
    QCOMPARE(m_rights->UserRightItems().size(), std::size_t(5));

    // 4294967297 is 2^32 + 1, so the changed row is found under 1 again.
    const UserRightItem_t* ines = Item(1);
    QVERIFY(ines);
    QCOMPARE(ines->DoorGroupID, 10);
    QCOMPARE(ines->UserID, 1);
    QCOMPARE(ines->OperatorType, 0);
    QCOMPARE(ines->SyncDeviceOK, 1);
    QCOMPARE(ines->FirstEnter, 1);
    // The zone comes from door group 10, not from the membership row.
    QCOMPARE(ines->TimeZoneID, 5);
    QCOMPARE(ines->strOwnerID, QStringLiteral("3001"));
    QCOMPARE(ines->strOwnerName, QStringLiteral("Inès Berg"));
    QCOMPARE(ines->strIdentityCard, QStringLiteral("ID-77"));
    QCOMPARE(ines->strCardNumber, QStringLiteral("BB000001"));
    QCOMPARE(ines->CardState, 0);  // the stored 2 keeps its lowest bit
    QCOMPARE(ines->CardType, 1);
    QCOMPARE(ines->UseNumber, 9);
    QCOMPARE(ines->StartDate, QDateTime(QDate(2024, 1, 1), QTime(8, 30)));
    QCOMPARE(ines->EndDate, QDateTime(QDate(2034, 1, 1), QTime(0, 0)));
    QCOMPARE(ines->strPassword, QStringLiteral("1234"));
    QCOMPARE(ines->strOpenDoorPwd, QStringLiteral("9876"));
    QCOMPARE(ines->Handicapped, 1);
    QCOMPARE(ines->strFingerPrint1, QStringLiteral("fp1"));
    QCOMPARE(ines->strFingerPrint2, QStringLiteral("fp2"));
    QVERIFY(ines->strFingerPrint3.isEmpty());
    QCOMPARE(ines->strFaceData, QStringLiteral("face-1"));
    QCOMPARE(ines->strPicPath, QDir(m_env->ConfigDir()).absolutePath() + QStringLiteral("/PersonPic/1.jpg"));
    // The person's second membership: its own membership fields, the same person fields.
    const UserRightItem_t* second = Item(2);
    QVERIFY(second);
    QCOMPARE(second->TimeZoneID, 255);
    QCOMPARE(second->DoorGroupID, 11);
    QCOMPARE(second->OperatorType, 1);
    QCOMPARE(second->SyncDeviceOK, 0);
    QCOMPARE(second->FirstEnter, 0);
    QCOMPARE(second->CardState, ines->CardState);
    QCOMPARE(second->CardType, ines->CardType);
    QCOMPARE(second->UseNumber, ines->UseNumber);
    QCOMPARE(second->StartDate, ines->StartDate);
    QCOMPARE(second->EndDate, ines->EndDate);
    QCOMPARE(second->Handicapped, ines->Handicapped);
    for (QString UserRightItem_t::*text :
         {&UserRightItem_t::strOwnerID, &UserRightItem_t::strOwnerName, &UserRightItem_t::strIdentityCard,
          &UserRightItem_t::strCardNumber, &UserRightItem_t::strPassword, &UserRightItem_t::strOpenDoorPwd,
          &UserRightItem_t::strFingerPrint1, &UserRightItem_t::strFingerPrint2, &UserRightItem_t::strFingerPrint3,
          &UserRightItem_t::strFaceData, &UserRightItem_t::strPicPath})
        QCOMPARE(second->*text, ines->*text);

    // Unreadable values fall back to defaults; the row is still there.
    const UserRightItem_t* jon = Item(3);
    QVERIFY(jon);
    // The stored card type is the text abc, the start date the word soon, and the end date NULL.
    QCOMPARE(jon->CardType, 0);
    QVERIFY(!jon->StartDate.isValid());
    QVERIFY(jon->EndDate.isNull());
    QVERIFY(jon->strPassword.isEmpty());
    // The stored 3 is binary 11, so its lowest bit gives 1, where person 1's 2 gives 0.
    QCOMPARE(jon->CardState, 1);

    // No person row: the membership's own fields, everything else at its default.
    const UserRightItem_t* nobody = Item(5);
    QVERIFY(nobody);
    QCOMPARE(nobody->UserID, 4);
    QCOMPARE(nobody->DoorGroupID, 13);
    QVERIFY(nobody->strOwnerID.isEmpty());
    QVERIFY(nobody->strCardNumber.isEmpty());
    QVERIFY(nobody->strPicPath.isEmpty());
    QCOMPARE(nobody->CardType, 0);
    QCOMPARE(nobody->Handicapped, 0);
    QVERIFY(nobody->StartDate.isNull());
}

void TestAuthorityQueries::rowReaderReadsDatesAsTheDateParser_data()
{
    // No result is listed: the test takes it from QDateTime::fromString(), so the reader must
    // agree with Qt's parser on every row, refused ones included.
    QTest::addColumn<QString>("stored");
    QTest::newRow("common") << "2024-01-01 08:30:00";
    QTest::newRow("leap day") << "2024-02-29 23:59:59";
    QTest::newRow("no leap day") << "2023-02-29 00:00:00";
    QTest::newRow("month 13") << "2024-13-01 00:00:00";
    QTest::newRow("hour 24") << "2024-01-01 24:00:00";
    QTest::newRow("minute 60") << "2024-01-01 10:60:00";
    QTest::newRow("year 0") << "0000-01-01 00:00:00";
    QTest::newRow("last day") << "9999-12-31 23:59:59";
    QTest::newRow("short month") << "2024-1-01 00:00:00";
    QTest::newRow("leading space") << " 2024-01-01 00:00:00";
    QTest::newRow("trailing text") << "2024-01-01 00:00:00x";
    QTest::newRow("T between") << "2024-01-01T00:00:00";
    // A converter such as QString::toInt() reads +1 as 1; the reader must treat the sign the way
    // fromString() does.
    QTest::newRow("sign in digits") << "2024-+1-01 00:00:00";
    QTest::newRow("date only") << "2024-01-01";
    QTest::newRow("empty") << "";
    // In Central European time 02:30 does not exist on this day, and on the October day in the
    // next row it comes twice. In other zones both can be ordinary times.
    QTest::newRow("spring clock change") << "2025-03-30 02:30:00";
    QTest::newRow("autumn clock change") << "2025-10-26 02:30:00";
}

void TestAuthorityQueries::rowReaderReadsDatesAsTheDateParser()
{
    QFETCH(QString, stored);
    const QByteArray literal = "'" + stored.toUtf8().replace("'", "''") + "'";
    QVERIFY(SqliteExec(Store(), "UPDATE ACM_owner SET START_DATE = " + literal + ", END_DATE = " + literal
                                    + " WHERE OWNER_CODE = 1"));
    QVERIFY(m_rights->QueryUserRights(1, MeridModel::RightUserChanged));
    const UserRightItem_t* ines = Item(1);
    QVERIFY(ines);
    const QDateTime expected = QDateTime::fromString(stored, QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    for (const QDateTime& read : {ines->StartDate, ines->EndDate}) {
        QCOMPARE(read.isValid(), expected.isValid());
        QCOMPARE(read.isNull(), expected.isNull());
        QCOMPARE(read, expected);
        if (expected.isValid()) {
            QCOMPARE(read.toMSecsSinceEpoch(), expected.toMSecsSinceEpoch());
            // Comparing with == looks at the moment in time, so a value with another time spec
            // could pass it; the spec is therefore checked on its own.
            QCOMPARE(read.timeSpec(), expected.timeSpec());
        }
    }
}

void TestAuthorityQueries::rowReaderUnscramblesRepeatedPasswords()
{
    // Many rows with the same few passwords, and some of their own: each row gets its own in clear.
    QByteArray rows;
    QByteArray members;
    // 600 persons: 102 divides by 3 and has the password 102, while 100 has shareda and 101 has
    // sharedb. So 200 rows have a password of their own and 400 share two.
    for (int code = 100; code < 700; ++code) {
        const QByteArray password = code % 3 == 0 ? QByteArray::number(code) : QByteArray("shared") + char('a' + code % 2);
        rows += (rows.isEmpty() ? "" : ",") + QByteArray("(") + QByteArray::number(code) + ", '" + QByteArray::number(code)
                + "', 'P', 'C" + QByteArray::number(code) + "', " + Scrambled(password.constData()) + ", "
                + (code % 5 == 0 ? QByteArray("NULL") : Scrambled("")) + ")";
        // Each person gets one membership, in group 10, so the query must return as many items as
        // there are codes.
        members += (members.isEmpty() ? "" : ",") + QByteArray("(") + QByteArray::number(code) + ", 10, "
                   + QByteArray::number(code) + ", 0, 0, 0)";
    }
    QVERIFY(SqliteExec(Store(), "INSERT INTO ACM_owner (OWNER_CODE, OWNER_ID, OWNER_Name, CARD_NUMBER, PASSSWORD, "
                                "OPENDOORPWD) VALUES " + rows + ";"
                                "INSERT INTO ACS_DOOR_GROUP_USER (KeyID, DoorGroupID, UserID, FirstEnter, "
                                "OperatorType, SyncDeviceOK) VALUES " + members));
    std::vector<uint32_t> codes;
    for (uint32_t code = 100; code < 700; ++code)
        codes.push_back(code);
    QVERIFY(m_rights->QueryUsersRights(codes, MeridModel::RightUserChanged));
    QCOMPARE(m_rights->UserRightItems().size(), codes.size());
    for (const UserRightItem_t& item : m_rights->UserRightItems()) {
        // The expected password is worked out again from the item's own UserID, so a password
        // given to the wrong row shows, in whatever order the rows come.
        const int code = item.UserID;
        const QString password = code % 3 == 0 ? QString::number(code) : QStringLiteral("shared") + QChar('a' + code % 2);
        QCOMPARE(item.strPassword, password);
        QVERIFY(item.strOpenDoorPwd.isEmpty());
    }
}

void TestAuthorityQueries::modesSetCardStateAndRemoval_data()
{
    // The number is cast straight to RightUserOperatorType_e, so these rows have to follow that
    // enum's values.
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("lostPersonState");   // person 1, stored 2
    QTest::addColumn<int>("frozenPersonState"); // person 2, stored 3
    QTest::addColumn<int>("operatorType");      // of person 1's pending membership, stored 1
    // Only the lowest bit of the stored state is kept: 2 becomes 0 and 3 becomes 1. Modes 5 and 8
    // do the same.
    QTest::newRow("changed") << 2 << 0 << 1 << 1;
    QTest::newRow("deleted: card state as stored") << 3 << 2 << 3 << 3;
    // This mode sets 2 whatever was stored; modes 6 and 7 likewise set 1 and 0.
    QTest::newRow("card lost") << 4 << 2 << 2 << 1;
    QTest::newRow("id changed") << 5 << 0 << 1 << 1;
    QTest::newRow("frozen") << 6 << 1 << 1 << 1;
    QTest::newRow("unfrozen") << 7 << 0 << 0 << 1;
    QTest::newRow("door groups changed") << 8 << 0 << 1 << 1;
}

void TestAuthorityQueries::modesSetCardStateAndRemoval()
{
    QFETCH(int, mode);
    QFETCH(int, lostPersonState);
    QFETCH(int, frozenPersonState);
    QFETCH(int, operatorType);
    QVERIFY(m_rights->QueryUsersRights({1, 2}, static_cast<MeridModel::RightUserOperatorType_e>(mode)));
    // The mode changes what the items carry, not which ones are selected. The check also has to
    // stand before the lines below, which use Item() without testing for nullptr.
    QCOMPARE(KeysOfItems(), (Ids{1, 2, 3, 7}));
    QCOMPARE(Item(1)->CardState, lostPersonState);
    QCOMPARE(Item(2)->CardState, lostPersonState);
    QCOMPARE(Item(3)->CardState, frozenPersonState);
    QCOMPARE(Item(2)->OperatorType, operatorType);
    // A deletion removes every membership of the person, whatever its own state.
    QCOMPARE(Item(1)->OperatorType, mode == 3 ? 3 : 0);
}

void TestAuthorityQueries::pictureStaysInPersonPic_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("file");  // below PersonPic; empty: no picture
    QTest::newRow("plain name") << "p1.jpg" << "p1.jpg";
    QTest::newRow("name after ?") << "old name?p2.jpg" << "p2.jpg";
    // With nothing after the question mark, the whole text stays the name.
    QTest::newRow("ending in ?") << "p3.jpg?" << "p3.jpg?";
    QTest::newRow("backslashes") << "sub\\p4.jpg" << "sub/p4.jpg";
    QTest::newRow("name in UTF-8") << QStringLiteral("Inès.jpg") << QStringLiteral("Inès.jpg");
    QTest::newRow("up and out") << "../../etc/passwd" << "";
    // The part after the question mark becomes the path, so that part has to be held to the folder
    // as well.
    QTest::newRow("out after ?") << "x?../secret.jpg" << "";
    // PersonPicX begins with the same letters as PersonPic, so comparing paths without the
    // separating slash would let it in.
    QTest::newRow("into a sibling") << "../PersonPicX/a.jpg" << "";
    // Resolves to PersonPic itself, which is a folder and no picture.
    QTest::newRow("the folder itself") << "sub/.." << "";
    QTest::newRow("absolute elsewhere") << "/etc/passwd" << "";
}

void TestAuthorityQueries::pictureStaysInPersonPic()
{
    QFETCH(QString, stored);
    QFETCH(QString, file);
    sqlite3_stmt* update = nullptr;
    QCOMPARE(sqlite3_prepare_v2(Store(), "UPDATE ACM_owner SET OWNER_PIC = ? WHERE OWNER_CODE = 3", -1, &update,
                                nullptr),
             SQLITE_OK);
    const QByteArray text = stored.toUtf8();
    // Bound as a parameter, the text needs no quoting. The length is in bytes, not characters:
    // Inès.jpg has 8 characters but 9 bytes in UTF-8.
    sqlite3_bind_text(update, 1, text.constData(), text.size(), SQLITE_TRANSIENT);
    QCOMPARE(sqlite3_step(update), SQLITE_DONE);
    sqlite3_finalize(update);

    QVERIFY(m_rights->QueryUserRights(3, MeridModel::RightUserChanged));
    QCOMPARE(m_rights->UserRightItems().size(), std::size_t(1));
    const QString expected =
        file.isEmpty() ? QString() : QDir(m_env->ConfigDir()).absolutePath() + QStringLiteral("/PersonPic/") + file;
    QCOMPARE(m_rights->UserRightItems().front().strPicPath, expected);
}

void TestAuthorityQueries::longIdListsSelectEveryRow()
{
    // More ids than one statement takes as parameters.
    QVERIFY(SqliteExec(Store(), "WITH RECURSIVE n(i) AS (SELECT 1000 UNION ALL SELECT i + 1 FROM n WHERE i < 2999) "
                          "INSERT INTO ACS_DOOR_GROUP_USER (KeyID, DoorGroupID, UserID, OperatorType) "
                          "SELECT i, 10, i, 0 FROM n"));
    // 2,000 ids exceed SQLite's older default limit of 999 parameters, 40,000 the later one of
    // 32,766. Both lists must find the same 2,000 rows, as the ids from 3000 up belong to nobody.
    for (std::size_t count : {std::size_t(2000), std::size_t(40000)}) {
        std::vector<uint32_t> persons;
        for (uint32_t id = 1000; persons.size() < count; ++id)
            persons.push_back(id);
        QVERIFY(m_rights->QueryUsersRights(persons, MeridModel::RightUserChanged));
        QCOMPARE(m_rights->UserRightItems().size(), std::size_t(2000));
        // If the list is split over several statements, a pending membership matches in each of
        // them and must still be returned once.
        QVERIFY(m_rights->QueryDevicesUsersRights({kDeviceA, kDeviceB}, persons));
        // The 2,000 plus the pending memberships 2, 3 and 6.
        QCOMPARE(m_rights->UserRightItems().size(), std::size_t(2003));
    }
}

void TestAuthorityQueries::emptyListsRunNothing()
{
    QVERIFY(m_rights->QueryUserRights(1, MeridModel::RightUserChanged));
    // An empty person list keeps what the previous query loaded.
    QVERIFY(m_rights->QueryUsersRights({}, MeridModel::RightUserChanged));
    QCOMPARE(KeysOfItems(), (Ids{1, 2}));

    // Unlike the empty person list above, these calls succeed and leave the result empty, be it
    // for an empty list or for an id of 0.
    const std::vector<std::function<bool()>> emptied = {
        [&] { return m_rights->QueryDoorGroupsRights({}, false); },
        [&] { return m_rights->QueryDevicesUsersRights({}, {1}); },
        [&] { return m_rights->QueryDevicesUsersRights({kDeviceA}, {}); },
        [&] { return m_rights->QueryUsersDoorGroupRights({1}, 0); },
        [&] { return m_rights->QueryDoorGroupDevicesRights({kDeviceA}, 0); },
        [&] { return m_rights->QueryFirstEnterDevicesRights({kDeviceA}, 0); },
        [&] { return m_rights->QueryAntiPassBackDevicesRights({}, 50); },
    };
    for (const auto& query : emptied) {
        // Loaded again before each call, so an empty result is the work of this call and not of
        // the one before.
        QVERIFY(m_rights->QueryUserRights(1, MeridModel::RightUserChanged));
        QVERIFY(query());
        QVERIFY(m_rights->UserRightItems().empty());
    }
}

void TestAuthorityQueries::tableKeys()
{
    // An empty table starts at 1, and the counter moves on with the next call although no row is
    // written in between.
    QCOMPARE(m_rights->NextTableKey("ACS_DEVICE_TIMEGROUP", "DeviceTimeZoneID"), 1);
    QCOMPARE(m_rights->NextTableKey("ACS_DEVICE_TIMEGROUP", "DeviceTimeZoneID"), 2);
    m_rights->AdvanceTableKey(" ACS_DEVICE_TIMEGROUP ", 1);
    // After 1 and 2, the answer 3 shows two things: the name with blanks given to
    // AdvanceTableKey() moved no counter, and NextTableKey() ignores blanks around its names, or
    // it would have read the empty table again and given 1.
    QCOMPARE(m_rights->NextTableKey("ACS_DEVICE_TIMEGROUP ", " DeviceTimeZoneID"), 3);
    // The first use reads the table; afterwards only the counter counts.
    QCOMPARE(m_rights->NextTableKey("ACS_DOOR_GROUP", "DoorGroupID"), 14);
    QVERIFY(SqliteExec(Store(), "INSERT INTO ACS_DOOR_GROUP (DoorGroupID) VALUES (14), (15), (16)"));
    m_rights->AdvanceTableKey("ACS_DOOR_GROUP", 3);
    // 14 was handed out above and three more are added, which makes 17, so 18 is next. The table's
    // highest key is 16: it was not read again.
    QCOMPARE(m_rights->NextTableKey("ACS_DOOR_GROUP", "DoorGroupID"), 18);
    // Keys held as text still count as numbers.
    QVERIFY(SqliteExec(Store(), "INSERT INTO ACS_MULTICARD (KeyID) VALUES ('9'), ('10')"));
    // Compared as text, 9 ranks above 10 and the answer would be 10.
    QCOMPARE(m_rights->NextTableKey("ACS_MULTICARD", "KeyID"), 11);

    // An unreadable table gives 1 and is read again next time; a name that is no name is not run.
    QCOMPARE(m_rights->NextTableKey("ACS_NOT_THERE", "KeyID"), 1);
    QVERIFY(SqliteExec(Store(), "CREATE TABLE ACS_NOT_THERE (KeyID INTEGER); INSERT INTO ACS_NOT_THERE VALUES (41)"));
    // The failed read left no counter behind, so the new table is read: 41 + 1.
    QCOMPARE(m_rights->NextTableKey("ACS_NOT_THERE", "KeyID"), 42);
    QCOMPARE(m_rights->NextTableKey("ACS_TIME; DROP TABLE ACS_TIME", "TimeID"), 1);
    QCOMPARE(m_rights->NextTableKey("ACS_TIME", "TimeID) FROM ACS_TIME; --"), 1);


    ACSSQLite3DB db;
    db.Attach(Store());
    // Filled beforehand so that the checks can tell an output that was overwritten or cleared from
    // one never touched.
    QString first = "stale";
    QString second = "stale";
    // The third column has no output to go to and must be ignored.
    ACSSQLite3Statement select = db.Prepare("SELECT DoorGroupName, TimeZoneID, 1 FROM ACS_DOOR_GROUP WHERE DoorGroupID = ?");
    select.BindInt(1, 11);
    m_rights->QueryFirstRow(select, first, second);
    QCOMPARE(first, QStringLiteral("DoorGroup2"));
    QCOMPARE(second, QStringLiteral("255"));
    // With only one column the second output has to be emptied, not kept.
    ACSSQLite3Statement one = db.Prepare("SELECT DoorGroupName FROM ACS_DOOR_GROUP WHERE DoorGroupID = 13");
    second = "stale";
    m_rights->QueryFirstRow(one, first, second);
    QCOMPARE(first, QStringLiteral("Mixed"));
    QVERIFY(second.isEmpty());
    ACSSQLite3Statement none = db.Prepare("SELECT DoorGroupName, TimeZoneID FROM ACS_DOOR_GROUP WHERE 0");
    m_rights->QueryFirstRow(none, first, second);
    QVERIFY(first.isEmpty() && second.isEmpty());
}

void TestAuthorityQueries::newKeyIdByKind_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QByteArray>("rows");
    QTest::addColumn<uint>("first");
    QTest::addColumn<uint>("second");
    QTest::newRow("no door group") << 3 << QByteArray("DELETE FROM ACS_DOOR_GROUP") << 1u << 2u;
    // The gap from 3 to 6 is not filled: counting goes on from the highest id.
    QTest::newRow("door groups 1, 2, 7")
        << 3 << QByteArray("DELETE FROM ACS_DOOR_GROUP; INSERT INTO ACS_DOOR_GROUP (DoorGroupID) VALUES (1), (2), (7)")
        << 8u << 9u;
    // Holidays follow another rule: one below the lowest id where that is at least 1, otherwise
    // one above the highest. {5, 6, 9} gives 4 and {1, 2, 9} gives 10. The second call repeats the
    // answer, since no row was added and no counter moves.
    QTest::newRow("holidays 5, 6, 9")
        << 0 << QByteArray("INSERT INTO ACS_HOLIDAY (HolidayID) VALUES (5), (6), (9)") << 4u << 4u;
    QTest::newRow("holidays 1, 3") << 0 << QByteArray("INSERT INTO ACS_HOLIDAY (HolidayID) VALUES (1), (3)") << 4u
                                   << 4u;
    QTest::newRow("holidays 5 to 9") << 0 << QByteArray("INSERT INTO ACS_HOLIDAY (HolidayID) VALUES (5), (6), (7), (8), (9)")
                                     << 4u << 4u;
    QTest::newRow("holidays 1, 2, 9") << 0 << QByteArray("INSERT INTO ACS_HOLIDAY (HolidayID) VALUES (1), (2), (9)")
                                      << 10u << 10u;
    QTest::newRow("no holiday") << 0 << QByteArray() << 1u << 1u;
    // A door group of the fixture names zone 5: the second new zone passes over it.
    QTest::newRow("time zones") << 1 << QByteArray("INSERT INTO ACS_TIME_GROUP (TimeZoneID) VALUES (3)") << 4u << 6u;
    QTest::newRow("user group members")
        << 10 << QByteArray("INSERT INTO ACS_MULTICARD_USER (KeyID) VALUES (20)") << 21u << 22u;
    // Kinds the manager does not serve get 0 instead of a key.
    QTest::newRow("kind 11") << 11 << QByteArray() << 0u << 0u;
    QTest::newRow("kind -1") << -1 << QByteArray() << 0u << 0u;
}

void TestAuthorityQueries::newKeyIdByKind()
{
    QFETCH(int, kind);
    QFETCH(QByteArray, rows);
    QFETCH(uint, first);
    QFETCH(uint, second);
    if (!rows.isEmpty())
        QVERIFY(SqliteExec(Store(), rows));
    QCOMPARE(m_rights->GetNewKeyID(kind), first);
    QCOMPARE(m_rights->GetNewKeyID(kind), second);
}

void TestAuthorityQueries::defaultNamesAndNameClashes()
{
    // The fixture already has DoorGroup1 and DoorGroup2, so 3 is the first free number.
    QCOMPARE(m_rights->MakeDefaultName(3, "DoorGroup", "0"), QStringLiteral("DoorGroup3"));
    // Once DoorGroup1 is gone its number is used again; names fill gaps, unlike door group ids.
    QVERIFY(SqliteExec(Store(), "DELETE FROM ACS_DOOR_GROUP WHERE DoorGroupID = 10"));
    QCOMPARE(m_rights->MakeDefaultName(3, "DoorGroup", "0"), QStringLiteral("DoorGroup1"));
    // Its own name is free for the group itself.
    QCOMPARE(m_rights->MakeDefaultName(3, "DoorGroup", "11"), QStringLiteral("DoorGroup1"));
    // The third argument is the id of the object being named: group 11 does not clash with itself,
    // group 13 does, and 0 excludes no group.
    QVERIFY(!m_rights->IsNameExist(3, "DoorGroup2", "11"));
    QVERIFY(m_rights->IsNameExist(3, "DoorGroup2", "13"));
    QVERIFY(m_rights->IsNameExist(3, "DoorGroup2", "0"));
    // Another case makes another name, and so does the trailing blank below.
    QVERIFY(!m_rights->IsNameExist(3, "doorgroup2", "0"));
    QVERIFY(!m_rights->IsNameExist(3, "DoorGroup2 ", "0"));

    QVERIFY(SqliteExec(Store(), "INSERT INTO ACS_TIME_GROUP (TimeZoneID, TimeZoneName) VALUES (3, 'Night');"
                          "INSERT INTO ACS_MULTICARD_USERGROUP (KeyID, UserGroupName) VALUES "
                          "(1, 'MultiCardUserGroup1'), (2, 'Gate''s \"crew\"')"));
    QVERIFY(m_rights->IsNameExist(1, "Night", "0"));
    QVERIFY(!m_rights->IsNameExist(1, "Night", "3"));
    // The apostrophe and the double quotes must reach the lookup unchanged.
    QVERIFY(m_rights->IsNameExist(9, "Gate's \"crew\"", "1"));
    QCOMPARE(m_rights->MakeDefaultName(9, "MultiCardUserGroup", "0"), QStringLiteral("MultiCardUserGroup2"));
    // Kinds without names never clash.
    QVERIFY(!m_rights->IsNameExist(5, "Night", "0"));
    QVERIFY(!m_rights->IsNameExist(0, "Night", "0"));
}

void TestAuthorityQueries::withoutStoreConnectionNothingEnds()
{
    // InitDatabase() is not called, so this manager has no connection. The queries still report
    // success, with no items, and the table key falls back to 1.
    RightManagerAnalyse rights;
    QVERIFY(rights.QueryUserRights(1, MeridModel::RightUserChanged));
    QVERIFY(rights.QueryDeviceRights(kDeviceA));
    QVERIFY(rights.UserRightItems().empty());
    QCOMPARE(rights.NextTableKey("ACS_DOOR_GROUP", "DoorGroupID"), 1);
    // Without the store no id is known to be free.
    QCOMPARE(rights.GetNewKeyID(0), 0u);
    // No name can be looked up, so the first candidate is given.
    QCOMPARE(rights.MakeDefaultName(3, "DoorGroup", "0"), QStringLiteral("DoorGroup1"));
}

// Nothing here opens a window, so a core application object is enough.
QTEST_GUILESS_MAIN(TestAuthorityQueries)
#include "tst_authorityqueries.moc"

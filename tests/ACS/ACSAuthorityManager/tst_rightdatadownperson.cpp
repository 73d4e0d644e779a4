// The person download against a simulated controller whose four doors form a door group in the authority
// tables: what each operation leaves on the controller and in the store, a controller that is away, and
// nothing to send.
#include <sqlite3.h>

#include <QSignalSpy>
#include <QWidget>
#include <QtTest>

#include <memory>

#include "ACS/ACSAuthorityManager/Download/rightdownprocesswidget.h"
#include "ACS/ACSAuthorityManager/rightmanageranalyse.h"
#include "meridlogic/idevicemanager.h"
#include "meridmodel/acsuserdatamanager.h"
#include "sim/simsite.h"
#include "support/korvanetestenv.h"
#include "support/logicsite.h"
#include "support/sqlitenumber.h"
#include "support/officedoorsite.h"

namespace {
using MeridModel::RightUserOperatorType_e;
using OfficeDoorSite::Cards;
using OfficeDoorSite::Controller;
using OfficeDoorSite::kSerial;

} // namespace

// The started logic and its controller last for the whole run, while init() builds a new person
// store and a new RightManagerAnalyse for each test and sends two persons. Each test thus begins
// with two cards on the controller, calls the download, and compares the controller's cards, the
// stored card state, the memberships and the signals sent.
class TestRightDataDownPerson : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void freezeRefusesAndUnfreezeAccepts();
    void lossAndDeleteTakeTheCardOff_data();
    void lossAndDeleteTakeTheCardOff();
    void changeAfterLostNumbersFindsTheRecord();
    void controllerAwayFailsAndStoreStays();
    void nothingToSendIsTrueAtOnce();
    void oneProgressWindowPerParent();

private:
    // The stored state is a set of bits: freezing sets bit 0 and a loss sets bit 1. Person 1
    // starts at 2, reads 3 while frozen and is back at 2 once unfrozen.
    int CardState(qint64 code) const
    {
        return SqliteNumber(m_persons->GetSqliteHandle(), "SELECT CARD_STATE FROM ACM_owner WHERE OWNER_CODE = "
                                                         + QByteArray::number(code));
    }
    // Passes m_page as parent each time, so these downloads share one progress window. The result
    // is false when the controller could not be written.
    bool Down(qint64 code, RightUserOperatorType_e type)
    {
        return m_rights->RightDataDownPerson(&m_page, static_cast<unsigned long>(code), type);
    }

    LogicSite m_site;
    QWidget m_page;
    // Declared before m_rights, which holds a raw pointer to it and its database handle. Members
    // are destroyed in reverse order, so the store outlives its user here as well.
    std::unique_ptr<MeridModel::ACSUserDataManager> m_persons;
    std::unique_ptr<RightManagerAnalyse> m_rights;
};

void TestRightDataDownPerson::initTestCase()
{
    QVERIFY(m_site.StartLogic(OfficeDoorSite::kSiteXml, {{"Office Doors", OfficeDoorSite::kAddress}}, false));
}

void TestRightDataDownPerson::cleanupTestCase()
{
    m_site.StopLogic();
}

void TestRightDataDownPerson::init()
{
    // The simulated controller lives through the whole run and would otherwise keep the cards of
    // the test before, which would upset the comparison at the end of init().
    QVERIFY(Sim::Site::Instance()->ClearCards(kSerial));
    m_persons.reset(new MeridModel::ACSUserDataManager);
    QCOMPARE(m_persons->InitDatabase(), 0);
    // The store must have its database open by now, since its handle is passed on in the next
    // statement.
    m_rights.reset(new RightManagerAnalyse(LogicSite::Logic(), nullptr, m_persons.get()));
    m_rights->InitDatabase(m_persons->GetSqliteHandle());
    sqlite3* db = m_persons->GetSqliteHandle();
    // Persons 1 and 2 hold the four doors through one group; person 3 is in no group.
    const char kPersons[] =
        "DELETE FROM ACM_owner; DELETE FROM ACS_DOOR_GROUP; DELETE FROM ACS_DOOR_GROUP_DOOR; "
        "DELETE FROM ACS_DOOR_GROUP_USER; DELETE FROM ACS_RIGHT_DOWN_EXCEPTION_TASK;"
        "INSERT INTO ACM_owner (OWNER_CODE, OWNER_ID, OWNER_Name, CARD_NUMBER, CARD_STATE, START_DATE, END_DATE) "
        "VALUES (1, '3001', 'Ines Berg', 'BB000001', 2, '2024-01-01 00:00:00', '2034-01-01 00:00:00'),"
        "(2, '3002', 'Jon Pike', 'BB000002', 0, '2024-01-01 00:00:00', '2034-01-01 00:00:00'),"
        "(3, '3003', 'Kim Law', 'BB000003', 0, '2024-01-01 00:00:00', '2034-01-01 00:00:00');";
    QCOMPARE(sqlite3_exec(db, kPersons, nullptr, nullptr, nullptr), SQLITE_OK);
    // Gives persons 1 and 2 their four doors. The count of two memberships, which later tests
    // compare with, comes from here.
    QVERIFY(OfficeDoorSite::AddDoorGroup(db, m_site.Id(0), {1, 2}));
    // Both members are on the controller, as a changed person is sent.
    QVERIFY(m_rights->RightDataDownPersons(&m_page, std::vector<unsigned long>{1, 2}, MeridModel::RightUserChanged));
    // Each entry reads card number, person's number and 1 for accepted or 0 for frozen. Person 1
    // is accepted although the stored state is 2, because only the frozen bit counts when a
    // changed person is sent.
    QCOMPARE(Cards(), (QStringList{"BB000001/3001/1", "BB000002/3002/1"}));
}

void TestRightDataDownPerson::cleanup()
{
    Sim::Site::Instance()->SetOnline(kSerial, true);
    // Going online takes effect in the logic layer a little later. Without the wait the next
    // init() could send its persons to a controller still held to be offline, and fail there.
    QTRY_VERIFY(LogicSite::Logic()->IsDeviceOnline(m_site.Id(0)));
    // Goes before the store it points to.
    m_rights.reset();
    m_persons.reset();
}

void TestRightDataDownPerson::freezeRefusesAndUnfreezeAccepts()
{
    // Created before the first download, since a spy records only what is emitted during its life.
    QSignalSpy refreshed(m_rights.get(), &RightManagerAnalyse::SignalRefreshPerson);
    QVERIFY(Down(1, MeridModel::RightUserCardFrozen));
    QCOMPARE(Cards(), (QStringList{"BB000001/3001/0", "BB000002/3002/1"}));
    QCOMPARE(CardState(1), 3);  // the lost bit stays
    QCOMPARE(refreshed.count(), 1);
    // A granted swipe opens the door before SwipeCard returns; a refused one leaves it shut.
    QVERIFY(Sim::Site::Instance()->SwipeCard(kSerial, 2, 0, "BB000001", 5000));
    // Door 2 is the one just swiped, and the swipe has been fully handled by then, so a shut door
    // means that it was refused.
    QVERIFY(!Controller().doors.at(2).open);

    QVERIFY(Down(1, MeridModel::RightUserCardUnfrozen));
    QCOMPARE(Cards(), (QStringList{"BB000001/3001/1", "BB000002/3002/1"}));
    QCOMPARE(CardState(1), 2);
    QCOMPARE(refreshed.count(), 2);
    // Uses door 3, which no earlier swipe has touched, so an open door can only come from this
    // one.
    QVERIFY(Sim::Site::Instance()->SwipeCard(kSerial, 3, 0, "BB000001", 5000));
    QVERIFY(Controller().doors.at(3).open);

    // A changed person keeps only the stored frozen bit on the controller.
    QVERIFY(Down(2, MeridModel::RightUserCardFrozen));
    QVERIFY(Down(2, MeridModel::RightUserChanged));
    QCOMPARE(Cards(), (QStringList{"BB000001/3001/1", "BB000002/3002/0"}));
    // Freezing person 2 raises the count from 2 to 3, and sending the same person as changed adds
    // nothing, so that operation emits no refresh.
    QCOMPARE(refreshed.count(), 3);
}

void TestRightDataDownPerson::lossAndDeleteTakeTheCardOff_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("cardState");
    QTest::addColumn<int>("memberships");
    // Numbers lost: the client ended before the record numbers the controller gave were stored.
    QTest::addColumn<bool>("numbersLost");
    // Person 2 starts at state 0 with two memberships stored in all. A loss sets the state to 2
    // and leaves both memberships.
    QTest::newRow("loss") << int(MeridModel::RightUserCardLost) << 2 << 2 << false;
    // A deletion leaves the lost bit unset and removes one membership, so that person 1's is the
    // one that remains.
    QTest::newRow("delete") << int(MeridModel::RightUserDeleted) << 0 << 1 << false;
    QTest::newRow("loss, numbers lost") << int(MeridModel::RightUserCardLost) << 2 << 2 << true;
    QTest::newRow("delete, numbers lost") << int(MeridModel::RightUserDeleted) << 0 << 1 << true;
}

void TestRightDataDownPerson::lossAndDeleteTakeTheCardOff()
{
    QFETCH(int, type);
    QFETCH(int, cardState);
    QFETCH(int, memberships);
    QFETCH(bool, numbersLost);
    if (numbersLost) {
        // init() has just sent both cards and stored their record numbers. Emptying the table
        // leaves the cards on the controller with nothing in the store that says which records
        // they are, so the download has to find them some other way.
        QCOMPARE(sqlite3_exec(m_rights->DeviceDatabaseHandle(), "DELETE FROM ACS_DEVICE_PERSION", nullptr, nullptr,
                              nullptr),
                 SQLITE_OK);
    }
    QSignalSpy refreshed(m_rights.get(), &RightManagerAnalyse::SignalRefreshPerson);
    QVERIFY(Down(2, static_cast<RightUserOperatorType_e>(type)));
    // Only person 1's card may be left: the operation takes off one card, with or without the
    // stored number.
    QCOMPARE(Cards(), QStringList{"BB000001/3001/1"});
    QCOMPARE(CardState(2), cardState);
    QCOMPARE(SqliteNumber(m_persons->GetSqliteHandle(), "SELECT COUNT(*) FROM ACS_DOOR_GROUP_USER"), memberships);
    QCOMPARE(refreshed.count(), 1);
}

void TestRightDataDownPerson::changeAfterLostNumbersFindsTheRecord()
{
    // Looks through the controller's cards afresh at each call, so it can be used before and after
    // the change. It returns -1 when no card has the number.
    const auto recordOf = [](const char* cardNo) {
        for (const Sim::SimCard& card : Controller().cards)
            if (card.cardNo == cardNo)
                return card.recordNo;
        return -1;
    };
    const int held = recordOf("BB000002");
    // Makes sure that the card is there at the start; otherwise two results of -1 would later pass
    // as the same record.
    QVERIFY(held > 0);
    // The client ended before the numbers of the last burst were stored: the next change writes the card
    // the controller holds, not a second one, and the number is known again afterwards.
    QCOMPARE(sqlite3_exec(m_rights->DeviceDatabaseHandle(), "DELETE FROM ACS_DEVICE_PERSION", nullptr, nullptr, nullptr),
             SQLITE_OK);
    QVERIFY(Down(2, MeridModel::RightUserCardFrozen));
    QCOMPARE(Cards(), (QStringList{"BB000001/3001/1", "BB000002/3002/0"}));
    // The same number before and after means that the existing record was changed. A card written
    // anew would have come with a record of its own.
    QCOMPARE(recordOf("BB000002"), held);
    QCOMPARE(SqliteNumber(m_rights->DeviceDatabaseHandle(),
                          "SELECT DeviceRecNo FROM ACS_DEVICE_PERSION WHERE UserCode = 2 AND MsgType = 0"),
             held);
}

void TestRightDataDownPerson::controllerAwayFailsAndStoreStays()
{
    QSignalSpy refreshed(m_rights.get(), &RightManagerAnalyse::SignalRefreshPerson);
    QSignalSpy failures(m_rights.get(), &RightManagerAnalyse::SignalRefreshException);
    QVERIFY(Sim::Site::Instance()->SetOnline(kSerial, false));
    // The downloads below must meet a controller already known to be offline, so the test waits
    // until the logic layer has noticed.
    QTRY_VERIFY(!LogicSite::Logic()->IsDeviceOnline(m_site.Id(0)));

    QVERIFY(!Down(2, MeridModel::RightUserCardFrozen));
    QVERIFY(!Down(2, MeridModel::RightUserDeleted));
    // The store follows the controller: as neither the freeze nor the deletion arrived, the state
    // stays 0 and both memberships stay.
    QCOMPARE(CardState(2), 0);
    QCOMPARE(SqliteNumber(m_persons->GetSqliteHandle(), "SELECT COUNT(*) FROM ACS_DOOR_GROUP_USER"), 2);
    QCOMPARE(refreshed.count(), 0);
    // One failure signal for each of the two calls, and no refresh from either.
    QCOMPARE(failures.count(), 2);
    QCOMPARE(failures.at(1).at(0).toInt(), 0);
    // One failure row per person: the later deletion replaced the freeze.
    QCOMPARE(m_rights->GetExceptionCount(), 1);
    QCOMPARE(SqliteNumber(m_persons->GetSqliteHandle(),
                          "SELECT TaskObjectOperType FROM ACS_RIGHT_DOWN_EXCEPTION_TASK WHERE TaskObjectID = 2 "
                          "AND TaskObjectType = 0"),
             3);
    // Asking with the same parent returns the window the failed downloads used. It must exist and
    // be hidden again, as a failure also ends the progress display.
    RightDownProcessWidget* window = m_rights->GetDownloadProgress(&m_page);
    QVERIFY(window && !window->isVisible());
    QCOMPARE(m_site.Env().Boxes().Shown().last().title, QStringLiteral("Prompt"));
    // The worker names the controller it could not reach.
    QCOMPARE(m_site.Env().Boxes().LastText(),
             QStringLiteral("Office Doors: offline, nothing was written to it;\r\n"));

    Sim::Site::Instance()->SetOnline(kSerial, true);
    // Both cards are as init() sent them, so nothing was held back to be written once the
    // controller returned.
    QCOMPARE(Cards(), (QStringList{"BB000001/3001/1", "BB000002/3002/1"}));
}

void TestRightDataDownPerson::nothingToSendIsTrueAtOnce()
{
    // A parent that no download has used. m_page would not do, because init() has already given it
    // a progress window.
    QWidget other;
    QSignalSpy refreshed(m_rights.get(), &RightManagerAnalyse::SignalRefreshPerson);
    // With the controller offline, a call that tried to reach it would fail, so a result of true
    // shows that it was not needed.
    QVERIFY(Sim::Site::Instance()->SetOnline(kSerial, false));
    // Seen offline before the test ends, so that the clean-up's wait for the way back means something.
    QTRY_VERIFY(!LogicSite::Logic()->IsDeviceOnline(m_site.Id(0)));
    // Person 3 is in no door group, and a code of 0 names nobody: no controller is asked.
    QVERIFY(m_rights->RightDataDownPersons(&other, std::vector<unsigned long>{3, 0}, MeridModel::RightUserDeleted));
    QVERIFY(m_rights->RightDataDownPersons(&other, std::vector<unsigned long>(), MeridModel::RightUserCardFrozen));
    // No window for this parent means that the calls returned before any progress was begun.
    QVERIFY(!m_rights->GetDownloadProgress(&other));
    QCOMPARE(refreshed.count(), 0);
    QCOMPARE(CardState(3), 0);
}

void TestRightDataDownPerson::oneProgressWindowPerParent()
{
    const QString start = QStringLiteral("Start operation, please wait for a moment...");
    // The window is there already from the download in init(), which is why it rests at its
    // finished text with 100%.
    RightDownProcessWidget* first = m_rights->GetDownloadProgress(&m_page);
    QVERIFY(first);
    QVERIFY(!first->isVisible());
    QCOMPARE(first->RowText(0), QStringLiteral("Down Right Finshed:100%"));

    // The same parent gets its window back, restarted; another parent gets its own.
    QVERIFY(m_rights->BeginDownloadProgress(&m_page, QString(), QString(), true));
    QCOMPARE(m_rights->GetDownloadProgress(&m_page), first);
    QVERIFY(first->isVisible());
    QCOMPARE(first->RowText(0), start);
    m_rights->UpdateDownloadProgress(1, 4, QStringLiteral("Office Doors"));
    // Step 1 of 4 is shown as 25%.
    QCOMPARE(first->RowText(0), QStringLiteral("Down Right:25%"));
    QCOMPARE(first->Messages(), QStringList{QStringLiteral("Office Doors")});
    m_site.Env().Boxes().Clear();
    // With no closing text of its own, the box shows the messages collected on the way, each ended
    // by a semicolon and a line break.
    m_rights->EndDownloadProgress(QString());
    QVERIFY(!first->isVisible());
    QCOMPARE(m_site.Env().Boxes().LastText(), QStringLiteral("Office Doors;\r\n"));
    m_rights->UpdateDownloadProgress(2, 4, QStringLiteral("late"));  // ended: goes nowhere
    QVERIFY(!first->isVisible());
    QVERIFY(first->Messages().isEmpty());

    QWidget other;
    // The first text is used for the finished line and the second as the prefix while running. The
    // prefix is taken as it is, so "Sending" gives "Sending50%" without a colon, while the
    // finished line gets one: "Done here:100%".
    QVERIFY(m_rights->BeginDownloadProgress(&other, QStringLiteral("Done here"), QStringLiteral("Sending"), true));
    RightDownProcessWidget* second = m_rights->GetDownloadProgress(&other);
    // A window of its own for the second parent, so the texts of one page do not appear on the
    // other.
    QVERIFY(second && second != first);
    QCOMPARE(second->RowText(0), start);
    m_rights->UpdateDownloadProgress(1, 2, QString());
    QCOMPARE(second->RowText(0), QStringLiteral("Sending50%"));
    m_rights->EndDownloadProgress(QStringLiteral("all sent"));
    QCOMPARE(second->RowText(0), QStringLiteral("Done here:100%"));
    // The empty message of the single update leaves no entry, so the closing text stands alone in
    // the box.
    QCOMPARE(m_site.Env().Boxes().LastText(), QStringLiteral("all sent;\r\n"));
}

QTEST_MAIN(TestRightDataDownPerson)
#include "tst_rightdatadownperson.moc"
